/*
 * Finds the debtors to remind, with their unpaid items, and lays them out as list rows.
 * CollectReminders starts WandelHerinneringen, which reads one joined query, gathers consecutive
 * rows of the same relation and passes each relation that meets the selection to a callback; there
 * HerinneringRijen makes the cells. The chosen sort order decides both the ORDER BY column and the
 * field that the range is compared with.
 */
#include "relations/Herinneringen.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "relations/OpenstaandePosten.h"

namespace tv::relations {

using namespace tv::common;

// HerinneringLijstNaam looks a text up by the number of the enum value, so the order here has to
// follow that of Sorteervolgorde.
const QStringList& SorteervolgordeTeksten()
{
    static const QStringList t{QStringLiteral("Alfabetisch"), QStringLiteral("Relatienummer"), QStringLiteral("Postcode"),
                               QStringLiteral("Woonplaats")};
    return t;
}

QString SorteerIndex(Sorteervolgorde v)
{
    switch (v) {
    case Sorteervolgorde::Alfabetisch: return QStringLiteral("Bedrijfsnaam");
    case Sorteervolgorde::Relatienummer: return QStringLiteral("PrimaryKey");
    case Sorteervolgorde::Postcode: return QStringLiteral("BedrijfsPostkode");
    case Sorteervolgorde::Woonplaats: return QStringLiteral("BedrijfsWoonplaats");
    }
    return {};
}

// The result is placed as a quoted column name in the ORDER BY of WandelHerinneringen, so it must
// name a column of RelatieGegevens.
QString SorteerVeld(Sorteervolgorde v)
{
    switch (v) {
    case Sorteervolgorde::Alfabetisch: return QStringLiteral("bedrijfsnaam");
    case Sorteervolgorde::Relatienummer: return QStringLiteral("relnr");
    case Sorteervolgorde::Postcode: return QStringLiteral("Bedrijfspostkode");
    case Sorteervolgorde::Woonplaats: return QStringLiteral("Bedrijfswoonplaats");
    }
    return {};
}

BereikInvoer BereikInvoerVoor(Sorteervolgorde v, int positiesRelnr)
{
    switch (v) {
    case Sorteervolgorde::Relatienummer: return {QStringLiteral("numeriek"), positiesRelnr};
    case Sorteervolgorde::Postcode: return {QString(), common::PostcodeAlsGeschrevenLengte};
    default: return {QString(), 10};
    }
}

// The complete rule for one relation. Without a minimum, a negative balance passes as well, since
// only a zero balance is turned away; a minimum is inclusive, so 50.00 passes a minimum of 50.00.
// The range is tested last, on the field of the sort order.
bool passesReminderSelection(const HerinneringRelatie& r, const HerinneringSelectie& sel)
{
    if (r.RecordKode == 9 || r.Relsoort != 0 || r.SALDO.isZero())
        return false;
    if (sel.minimum && r.SALDO < *sel.minimum)
        return false;
    if (!sel.bereik)
        return true;
    QString veld;
    bool kleineLetters = false;
    switch (sel.volgorde) {
    case Sorteervolgorde::Alfabetisch: veld = r.bedrijfsnaam; kleineLetters = true; break;
    case Sorteervolgorde::Relatienummer: veld = r.relnr; break;
    // Postcodes leave the switch here because they are compared by their key, not as stored.
    case Sorteervolgorde::Postcode: return PostcodeInBereik(r.Bedrijfspostkode, sel.van, sel.tot);
    case Sorteervolgorde::Woonplaats: veld = r.Bedrijfswoonplaats; kleineLetters = true; break;
    }
    return KopInBereik(veld, sel.van, sel.tot, kleineLetters);
}

// Cuts the field to the length of the trimmed lower bound and compares that head, as text, with
// both bounds. From "B" to "D" the field "Dekker" becomes "D" and is included, where the full name
// would sort after "D". An empty lower bound leaves an empty head, which lets any field through.
// Relation numbers are compared as text too.
bool KopInBereik(const QString& veld, const QString& vanaf, const QString& tm, bool kleineLetters)
{
    QString van = vanaf.trimmed();
    QString tot = tm.trimmed();
    QString kop = veld.left(van.size());
    if (kleineLetters) {
        kop = kop.toLower();
        van = van.toLower();
        tot = tot.toLower();
    }
    return kop.compare(van, Qt::CaseSensitive) >= 0 && kop.compare(tot, Qt::CaseSensitive) <= 0;
}

// The field and both bounds go through the same key function, so that like is compared with like;
// letter case is not folded afterwards.
bool PostcodeInBereik(const QString& postcode, const QString& van, const QString& tot)
{
    return KopInBereik(common::PostcodeSleutel(postcode), common::PostcodeSleutel(van), common::PostcodeSleutel(tot), false);
}

// Calls `bijRelatie` once for each relation that passes, in sort order. The relation and the item
// vector are reused for the next one, so a callback must copy what it wants to keep.
void WandelHerinneringen(db::Database& db, const HerinneringSelectie& sel,
                         const std::function<void(const HerinneringRelatie&, const std::vector<HerinneringPost>&)>& bijRelatie,
                         const std::function<void(int)>& voortgang)
{
    // The cheap part of the selection narrows the query; the whole rule is applied below.
    QString waar = QStringLiteral("IFNULL(r.RecordKode, 0) <> 9 AND IFNULL(r.Relsoort, 0) = 0 AND IFNULL(r.SALDO, 0) <> 0");
    // The count and the main query share this WHERE text and these parameters, so a question mark
    // added to the text needs its value added here in the same order.
    std::vector<db::Value> param;
    if (sel.minimum) {
        waar += QStringLiteral(" AND r.SALDO >= ?");
        param.push_back(*sel.minimum);
    }
    // The number of relations, counted without the join, is the total for the progress percentage;
    // joined rows would count a debtor once per item.
    std::int64_t aantal = 0;
    {
        auto q = db.query(QStringLiteral("SELECT COUNT(*) FROM RelatieGegevens r WHERE ") + waar, param);
        if (q.next())
            aantal = q.integer(0);
    }
    // The test for an unpaid item stands in the ON clause: in the WHERE it would drop debtors who
    // have a balance but no such item. Sorting on r.rowid after the sort column keeps the rows of
    // one relation together; without it, two relations with the same name could mix their rows and
    // be handed on in pieces.
    auto q = db.query(QStringLiteral("SELECT r.rowid, r.relnr, r.bedrijfsnaam, r.BedrijfsKontakt, r.Bedrijfsadres1,"
                                     " r.bedrijfshuisnr, r.Bedrijfspostkode, r.Bedrijfswoonplaats, r.Relsoort,"
                                     " r.RecordKode, r.SALDO, o.Faktuurnr, o.Faktuurdatum, o.Betaaldatum,"
                                     " o.Faktuurbedrag, o.bedragbetaald"
                                     " FROM RelatieGegevens r LEFT JOIN OpenstaandePosten o ON o.relnr = r.relnr"
                                     " AND o.Faktuurbedrag <> o.bedragbetaald WHERE ") +
                          waar + QStringLiteral(" ORDER BY r.\"%1\", r.rowid, o.rowid").arg(SorteerVeld(sel.volgorde)),
                      param);
    // -1 means that no relation has been read yet, so the first call of `klaar` hands nothing on.
    std::int64_t vorige = -1;
    std::int64_t ordinaal = 0;
    int procent = -1;
    HerinneringRelatie r;
    std::vector<HerinneringPost> posten;
    // Closes the relation gathered so far. The items are cleared even when the selection rejects
    // it, otherwise they would end up with the next relation.
    auto klaar = [&] {
        if (vorige >= 0 && passesReminderSelection(r, sel))
            bijRelatie(r, posten);
        posten.clear();
    };
    while (q.next()) {
        const std::int64_t rowid = q.integer(0);
        if (rowid != vorige) {
            // Must come before the fields of `r` are overwritten below, as it still needs the
            // previous relation.
            klaar();
            vorige = rowid;
            ++ordinaal;
            // With 200 relations, the second gives 200 / 200 = 1 and the third 300 / 200 = 1, so
            // the third is not reported again. Relations that the range rejects later count too. A
            // total of zero gives 100 and avoids the division.
            const int nu = aantal > 0 ? int(ordinaal * 100 / aantal) : 100;
            if (voortgang && nu != procent) {
                procent = nu;
                voortgang(nu);
            }
            r.relnr = q.value(1).toString();
            r.bedrijfsnaam = q.value(2).toString();
            r.BedrijfsKontakt = q.value(3).toString();
            r.Bedrijfsadres1 = q.value(4).toString();
            r.bedrijfshuisnr = q.value(5).toString();
            r.Bedrijfspostkode = q.value(6).toString();
            r.Bedrijfswoonplaats = q.value(7).toString();
            r.Relsoort = q.value(8).toInt32();
            r.RecordKode = q.value(9).toInt32();
            r.SALDO = q.currency(10);
        }
        if (q.value(11).isNull() && q.value(14).isNull())
            continue; // a debtor without an item to remind
        posten.push_back({q.value(11).toString(), q.value(12).toString(), q.value(13).toString(), q.currency(14),
                          q.currency(15)});
    }
    // The last relation has no following row to close it; after an empty result this does nothing.
    klaar();
}

// Eleven columns, matching the 11 cells that HerinneringRijen gives a row; a new column means
// changing both.
std::vector<LijstKolom> HerinneringKolommen()
{
    return {{QStringLiteral("relnr."), 750},       {QStringLiteral("naam"), 2250},
            {QStringLiteral("adres"), 2250},        {QStringLiteral("postcode/woonplaats"), 2250},
            {QStringLiteral("factuurnr."), 1150},   {QStringLiteral("fact.datum"), 1150},
            {QStringLiteral("fact.bedrag"), 1150, true}, {QStringLiteral("bet.datum"), 1150},
            {QStringLiteral("betaald"), 1150, true}, {QStringLiteral("saldo"), 1150, true},
            {QStringLiteral("dgn."), 550}};
}

QString HerinneringBedrag(const Session& s, Currency c) { return FormatBedrag(s, c); }

// The first item shares the row with the relation's name and address, and later items get rows
// with the item cells alone. Three items make three rows; no items still make one. The tag holds
// the relation number on all of them, so a continuation row can be traced to its relation.
std::vector<LijstRij> HerinneringRijen(const Session& s, const HerinneringRelatie& r,
                                       const std::vector<HerinneringPost>& posten, const QDate& laadDatum)
{
    std::vector<LijstRij> rijen;
    LijstRij eerste;
    eerste.cellen.resize(11);
    eerste.cellen[HKolRelnr] = LijstWaarde::tekst(r.relnr);
    eerste.cellen[HKolNaam] = LijstWaarde::tekst(JoinVoorvoegsel(r.bedrijfsnaam));
    eerste.cellen[HKolAdres] = LijstWaarde::tekst(JoinVoorvoegsel(r.Bedrijfsadres1) + Spatie + r.bedrijfshuisnr);
    eerste.cellen[HKolPlaats] =
        LijstWaarde::tekst((FormatPostcode(r.Bedrijfspostkode) + Spatie + r.Bedrijfswoonplaats).trimmed());
    eerste.tag = r.relnr;
    rijen.push_back(std::move(eerste));
    bool inGebruik = false;
    for (const HerinneringPost& p : posten) {
        if (inGebruik) {
            LijstRij verder;
            verder.cellen.resize(11);
            verder.tag = r.relnr;
            rijen.push_back(std::move(verder));
        }
        // Taken after the possible push_back, which may move the rows and would leave an earlier
        // reference dangling.
        auto& c = rijen.back().cellen;
        c[HKolFaktuurnr] = LijstWaarde::tekst(p.Faktuurnr);
        c[HKolDatum] = LijstWaarde::tekst(FormatDatum(p.Faktuurdatum));
        c[HKolBedrag] = LijstWaarde::tekst(HerinneringBedrag(s, p.Faktuurbedrag));
        c[HKolBetaaldatum] = LijstWaarde::tekst(FormatDatum(p.Betaaldatum));
        c[HKolBetaald] = LijstWaarde::tekst(HerinneringBedrag(s, p.bedragbetaald));
        c[HKolSaldo] = LijstWaarde::tekst(HerinneringBedrag(s, p.Faktuurbedrag - p.bedragbetaald));
        // Days are counted up to `laadDatum`; when no number of days comes back, the cell keeps
        // its default value.
        const auto dagen = DagenSinds(p.Faktuurdatum, laadDatum);
        c[HKolDagen] = dagen ? LijstWaarde::tekst(QString::number(*dagen)) : LijstWaarde();
        inGebruik = true;
    }
    return rijen;
}

std::vector<LijstRij> CollectReminders(const Session& s, db::Database& db, const HerinneringSelectie& sel,
                                       const QDate& laadDatum, const std::function<void(int)>& voortgang)
{
    std::vector<LijstRij> rijen;
    WandelHerinneringen(
        db, sel,
        [&](const HerinneringRelatie& r, const std::vector<HerinneringPost>& posten) {
            // The rows are built per relation and then moved to the end of the result, which keeps
            // the order of the walk.
            auto erbij = HerinneringRijen(s, r, posten, laadDatum);
            rijen.insert(rijen.end(), std::make_move_iterator(erbij.begin()), std::make_move_iterator(erbij.end()));
        },
        voortgang);
    return rijen;
}

// Sorting by name gives "Overzicht herinneringen/aanmaningen - (alfabetisch)"; a value outside the
// list leaves the brackets empty.
QString HerinneringLijstNaam(Sorteervolgorde v)
{
    return QStringLiteral("Overzicht herinneringen/aanmaningen - (") +
           SorteervolgordeTeksten().value(int(v)).toLower() + QStringLiteral(")");
}

} // namespace tv::relations
