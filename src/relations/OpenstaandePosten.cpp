/*
 * Fills the open-items dialog and deletes one item from it. Items are read per relation and become
 * list rows that carry their invoice number and rowid; a delete goes by rowid and relation number.
 * Each row's age comes from OuderdomTotBetaling, which picks the end date and leaves the parsing
 * and counting to OpgeslagenDatum and DagenSinds. These return nothing for an unusable date, and
 * the age cell then stays empty.
 */
#include "relations/OpenstaandePosten.h"

#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::relations {

using namespace tv::common;

RelatieVakken VulRelatieVakken(db::Database& db, const OpenstaandePostenAanroep& a, const DialoogVeldenLijst& velden)
{
    DialoogVeldenLijst eigen;
    // A pointer chooses between the caller's values and the relation's own row. When that row is
    // not found, eigen stays as constructed and the boxes are filled from that.
    const DialoogVeldenLijst* v = &velden;
    if (a.modus == AanroepRelatiesFakturen) {
        if (const auto r = tabellen::LeesRelatie(db, a.relnr))
            VulDialoogVelden(eigen, *r);
        v = &eigen;
    }
    const DialoogVeldenLijst& d = *v;
    RelatieVakken b;
    b[0] = d[0];
    b[1] = d[6];
    b[2] = d[1] + Spatie + d[2];
    b[3] = d[4] + QStringLiteral("  ") + d[5];
    b[4] = d[12];
    b[5] = d[13];
    b[6] = d[14];
    b[7] = d[9].trimmed();
    b[8] = d[10].trimmed();
    b[9] = d[11].trimmed();
    if (a.modus == AanroepRelaties) {
        b[12] = a.relnr;
        b[11] = a.saldo;
        b[10] = a.limiet;
    } else if (a.modus == AanroepBeginbalansRelaties) {
        b[12] = a.relnr;
    } else if (a.modus == AanroepRelatiesFakturen) {
        b[12] = a.relnr;
        b[11] = NietBeschikbaar;
        b[10] = NietBeschikbaar;
    }
    return b;
}

std::vector<LijstKolom> OpenstaandePostenKolommen(int scrollbalkBreedte)
{
    // The order must match the cells built in VulOpenstaandePosten and the enum OpenstaandKolom.
    // The first column gives up the width of the scroll bar: with 240 it becomes 1080, and columns
    // plus scroll bar still come to 8875.
    return {{QStringLiteral("factuurnr."), 1320 - scrollbalkBreedte},
            {QStringLiteral("fact. datum"), 1080},
            {QStringLiteral("fact. bedrag"), 1500, true},
            {QStringLiteral("datum betaald"), 1250},
            {QStringLiteral("bedrag betaald"), 1500, true},
            {QStringLiteral("saldo"), 1500, true},
            {QStringLiteral("dagen"), 725, true}};
}

OpenstaandePostenVulling VulOpenstaandePosten(const Session& s, db::Database& db, const QString& relnr, bool actueel,
                                              const QDate& vandaag)
{
    OpenstaandePostenVulling v;
    if (relnr.isEmpty())
        return v;
    for (const tabellen::OpenstaandePostRij& p : tabellen::OpenstaandePostenVan(db, relnr)) {
        // Set before the filter, so the kind is known even when every item is left out of the
        // current view.
        v.relsoort = p.Relsoort;
        const Currency open = p.openBedrag();
        // The current view leaves out what shows as no amount at all (0,00).
        if (actueel && OpCentenAfgerond(open).isZero())
            continue;
        LijstRij r;
        r.tag = p.Faktuurnr;
        r.id = p.rowid;
        const auto dagen = OuderdomTotBetaling(p, vandaag);
        r.cellen = {LijstWaarde::tekst(p.Faktuurnr),
                    LijstWaarde::datum(p.Faktuurdatum),
                    LijstWaarde::bedrag(p.Faktuurbedrag),
                    p.Betaaldatum.trimmed().isEmpty() ? LijstWaarde() : LijstWaarde::datum(p.Betaaldatum),
                    LijstWaarde::bedrag(p.bedragbetaald),
                    LijstWaarde::bedrag(open),
                    dagen ? LijstWaarde::getal(*dagen) : LijstWaarde()};
        v.rijen.push_back(std::move(r));
    }
    return v;
}

QString VerwijderVraag(const QString& faktuurnr)
{
    return QStringLiteral("Weet u zeker dat u de openstaande post met factuurnr ") + faktuurnr +
           QStringLiteral(" wilt verwijderen ?") + CrLf + CrLf +
           QStringLiteral("LET OP: Alleen de openstaande post wordt verwijderd!");
}

PostVerwijdering VerwijderOpenstaandePost(db::Database& db, const QString& relnr, std::int64_t rowid,
                                          const QString& vandaag)
{
    // The check and the delete share one transaction; the early return leaves it without a commit,
    // before anything is written.
    db::Transaction t(db);
    const auto post = tabellen::LeesOpenstaandePost(db, rowid);
    // The item of that relation only (relation numbers compare as the stored keys do).
    if (!post || post->relnr.compare(relnr, Qt::CaseInsensitive) != 0)
        return PostVerwijdering::NietAanwezig;
    tabellen::VerwijderOpenstaandePost(db, *post, vandaag);
    t.commit();
    return PostVerwijdering::Verwijderd;
}

std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd)
{
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    // Eight digits read by hand: this runs for every item of a selection.
    int cijfers[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        cijfers[i] = c - u'0';
    }
    // "20240229" gives 2024, 2 and 29; "20230229" passes the digit test and is turned away by
    // isValid.
    const QDate d(cijfers[0] * 1000 + cijfers[1] * 100 + cijfers[2] * 10 + cijfers[3], cijfers[4] * 10 + cijfers[5],
                  cijfers[6] * 10 + cijfers[7]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot)
{
    const auto van = OpgeslagenDatum(yyyymmdd);
    if (!van)
        return std::nullopt;
    // From "20240228" to 1 March 2024 is 2 days, because of the leap day.
    return int(van->daysTo(tot));
}

std::optional<int> OuderdomTotBetaling(const tabellen::OpenstaandePostRij& p, const QDate& vandaag)
{
    // A payment date counts when its leading number is not zero ("00000000" is none).
    bool betaald = false;
    // Only the leading digits count, and the first one that is not 0 settles it.
    for (QChar c : p.Betaaldatum.trimmed()) {
        if (!c.isDigit())
            break;
        if (c != u'0') {
            betaald = true;
            break;
        }
    }
    if (!betaald)
        return DagenSinds(p.Faktuurdatum, vandaag);
    // A payment date that is present but invalid gives no age rather than one up to today. An
    // invoice of "20240101" paid on "20240131" is 30 days old, whatever vandaag is.
    const auto eind = OpgeslagenDatum(p.Betaaldatum);
    if (!eind)
        return std::nullopt;
    return DagenSinds(p.Faktuurdatum, *eind);
}

} // namespace tv::relations
