#include "invoicing/DoorboekenFaktuurmutaties.h"

#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "invoicing/FaktuurDocument.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace tv::invoicing {

using namespace tv::common;
using db::Value;

// ---- the working table

void RekeningTabel::voegToe(const QString& reknr, const QString& omschrijving)
{
    const double w = NumeriekeWaarde(reknr);
    if (w != 0 && !index_.contains(w))
        index_.insert(w, int(rijen.size()));
    rijen.push_back({reknr, omschrijving, Currency()});
}

int RekeningTabel::zoek(const QString& reknr) const
{
    const double w = NumeriekeWaarde(reknr.trimmed());
    if (w == 0)
        return -1;
    return index_.value(w, -1);
}

RekeningTabel VulRekeningTabel(db::Database& d)
{
    RekeningTabel t;
    tabellen::LeesRekeningNamen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder,
                                [&](tabellen::RekeningNaam&& r) { t.voegToe(r.GrootboekReknr, r.Omschrijving); });
    return t;
}

// ---- the queue

Faktuurwachtrij LeesFaktuurwachtrij(db::Database& d)
{
    Faktuurwachtrij w;
    // Line rows and closing rows apart: a closing row carries the article "0".
    auto q = d.query(QStringLiteral(
        "SELECT COALESCE(GrootboekReknr, ''), TRIM(COALESCE(ArtikelNr, '')) <> '0', "
        "COALESCE(SUM(Faktuurbedrag), 0), COALESCE(SUM(Nettobedrag), 0), COALESCE(SUM(KortingBedragHoog), 0), "
        "COALESCE(SUM(KortingBedragLaag), 0), COALESCE(SUM(KortingBedragNul), 0), COALESCE(SUM(BTWBedragLaag), 0), "
        "COALESCE(SUM(BTWBedragHoog), 0), COUNT(*), SUM(COALESCE(Nettobedrag, 0) <> 0), MIN(TRIM(Faktuurnr)), "
        "MAX(rowid) FROM FaktuurMutaties GROUP BY 1, 2"));
    while (q.next()) {
        FaktuurmutatieGroep g;
        g.GrootboekReknr = q.value(0).toString();
        g.regelrij = q.integer(1) != 0;
        g.Faktuurbedrag = q.currency(2);
        g.Nettobedrag = q.currency(3);
        g.KortingBedragHoog = q.currency(4);
        g.KortingBedragLaag = q.currency(5);
        g.KortingBedragNul = q.currency(6);
        g.BTWBedragLaag = q.currency(7);
        g.BTWBedragHoog = q.currency(8);
        g.aantal = q.integer(9);
        g.nettoNietNul = q.integer(10);
        g.Faktuurnr = q.value(11).toString();
        w.aantal += g.aantal;
        w.maxRowid = std::max(w.maxRowid, q.integer(12));
        w.groepen.push_back(std::move(g));
    }
    return w;
}

// ---- the accounts of the roles

bool BoekingsInstellingen::onvolledig() const { return !ontbrekend().isEmpty(); }

BoekingsInstellingen LeesBoekingsInstellingen(db::Database& d)
{
    BoekingsInstellingen i;
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
    i.Boekjaar = u.Boekjaar;
    i.GrbRekDebiteuren = u.GrbRekDebiteuren;
    i.GrbrekKortingHoog = u.GrbrekKortingHoog;
    i.GrbrekKortingLaag = u.GrbrekKortingLaag;
    i.GrbrekKortingNul = u.GrbrekKortingNul;
    return i;
}

QStringList BoekingsInstellingen::ontbrekend() const
{
    QStringList l;
    const std::pair<const QString*, const char*> rollen[] = {{&GrbRekDebiteuren, "DEBITEUREN"},
                                                             {&GrbrekKortingHoog, "KORTINGHOOG"},
                                                             {&GrbrekKortingLaag, "KORTINGLAAG"},
                                                             {&GrbrekKortingNul, "KORTINGNUL"}};
    for (const auto& [reknr, naam] : rollen)
        if (NumeriekeWaarde(reknr->trimmed()) == 0)
            l << QString::fromLatin1(naam);
    return l;
}

QString OntbrekendeInstellingenMelding(const BoekingsInstellingen& i)
{
    QString m = QStringLiteral("De volgende grootboekrekeningen zijn niet ingevoerd bij de gebruikersgegevens:") + CrLf;
    for (const QString& naam : i.ontbrekend())
        m += CrLf + QStringLiteral("* grootboekrekening ") + naam;
    return m;
}

JournaalpostRollen LeesRollen(Session& s, const tabellen::DagboekRij& dagboek)
{
    JournaalpostRollen r;
    r.dagboekReknr = dagboek.GrootboekReknr;
    r.btwOptie = s.BTWOptie;
    if (r.btwOptie) {
        const std::vector<tabellen::BTWKoderingRij> codes = tabellen::LeesBTWKoderingen(s.database());
        if (codes.size() >= 3)
            r.btwRekeningLaag = codes[2].GrootboekreknrVerkoop;
        if (codes.size() >= 5)
            r.btwRekeningHoog = codes[4].GrootboekreknrVerkoop;
    }
    const BoekingsInstellingen i = LeesBoekingsInstellingen(s.database());
    r.kortingHoog = i.GrbrekKortingHoog;
    r.kortingLaag = i.GrbrekKortingLaag;
    r.kortingNul = i.GrbrekKortingNul;
    return r;
}

// ---- the entry

JournaalpostOpbouw BouwJournaalpost(const Faktuurwachtrij& w, RekeningTabel tabel, const JournaalpostRollen& rollen)
{
    using St = JournaalpostOpbouw::Status;
    JournaalpostOpbouw o;
    auto weiger = [&](const QString& m) {
        o.status = St::Geweigerd;
        o.melding = m;
        o.post = {};
        return o;
    };

    Currency btwLaag, btwHoog, kortingHoog, kortingLaag, kortingNul, netto;
    bool teBoeken = false;
    for (const FaktuurmutatieGroep& g : w.groepen)
        if (NumeriekeWaarde(g.GrootboekReknr.trimmed()) != 0 && g.nettoNietNul > 0)
            teBoeken = true;
    if (!teBoeken) {
        o.status = St::NietsTeBoeken;
        return o;
    }

    // Every account the entry needs and the chart lacks is named in one message.
    QStringList ontbreekt;
    const int dagboekRij = tabel.zoek(rollen.dagboekReknr);
    if (dagboekRij < 0)
        ontbreekt << QStringLiteral("De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema.");
    for (const FaktuurmutatieGroep& g : w.groepen) {
        if (rollen.btwOptie) {
            btwLaag += g.BTWBedragLaag;
            btwHoog += g.BTWBedragHoog;
        }
        const bool metRekening = NumeriekeWaarde(g.GrootboekReknr.trimmed()) != 0;
        if (!metRekening && !g.regelrij)
            continue; // a closing row brings its VAT only
        kortingHoog += g.KortingBedragHoog;
        kortingLaag += g.KortingBedragLaag;
        kortingNul += g.KortingBedragNul;
        netto += g.Nettobedrag;
        const int rij = metRekening ? tabel.zoek(g.GrootboekReknr) : -1;
        if (rij < 0) {
            ontbreekt << QStringLiteral("Grootboekrekening ") + g.GrootboekReknr.trimmed() + QStringLiteral(" van factuur ")
                             + g.Faktuurnr + QStringLiteral(" ontbreekt in het rekeningschema.");
            continue;
        }
        tabel.rijen[std::size_t(rij)].bedrag -= g.Faktuurbedrag;
    }
    if (dagboekRij >= 0)
        tabel.rijen[std::size_t(dagboekRij)].bedrag += netto + btwLaag + btwHoog;

    // Every role adds its amount, so an account that plays two roles carries both. A role
    // without an amount needs no account.
    struct Rol {
        const QString& reknr;
        Currency bedrag; // debit positive
        QString ontbreekt;
    };
    const Rol rollenLijst[] = {
        {rollen.btwRekeningLaag, -btwLaag,
         QStringLiteral("De BTW-rekening (verkoop) van BTW-code 3 ontbreekt in het rekeningschema.")},
        {rollen.btwRekeningHoog, -btwHoog,
         QStringLiteral("De BTW-rekening (verkoop) van BTW-code 5 ontbreekt in het rekeningschema.")},
        {rollen.kortingHoog, kortingHoog,
         QStringLiteral("De grootboekrekening KORTINGHOOG ontbreekt in het rekeningschema.")},
        {rollen.kortingLaag, kortingLaag,
         QStringLiteral("De grootboekrekening KORTINGLAAG ontbreekt in het rekeningschema.")},
        {rollen.kortingNul, kortingNul, QStringLiteral("De grootboekrekening KORTINGNUL ontbreekt in het rekeningschema.")},
    };
    for (const Rol& r : rollenLijst) {
        if (r.bedrag.isZero())
            continue;
        const int rij = tabel.zoek(r.reknr);
        if (rij < 0)
            ontbreekt << r.ontbreekt;
        else
            tabel.rijen[std::size_t(rij)].bedrag += r.bedrag;
    }
    if (ontbreekt.size() == 1)
        return weiger(ontbreekt.front());
    if (!ontbreekt.isEmpty()) {
        QString m = QStringLiteral("De journaalpost kan niet worden opgebouwd:") + CrLf;
        for (const QString& regel : ontbreekt)
            m += CrLf + QStringLiteral("* ") + regel;
        return weiger(m);
    }

    for (const RekeningTabelRij& r : tabel.rijen) {
        if (r.bedrag.isZero())
            continue;
        const bool debet = r.bedrag > Currency();
        o.post.regels.push_back({r.GrootboekReknr, r.Omschrijving, debet ? QStringLiteral("D") : QStringLiteral("C"),
                                 r.bedrag.abs()});
        (debet ? o.post.debet : o.post.credit) += r.bedrag.abs();
    }
    return o;
}

JournaalpostOpbouw BouwJournaalpost(Session& s, int dagboekKode)
{
    db::Database& d = s.database();
    const auto dagboek = tabellen::LeesDagboek(d, dagboekKode);
    if (!dagboek) {
        JournaalpostOpbouw o;
        o.status = JournaalpostOpbouw::Status::Geweigerd;
        o.melding = DagboekWegMelding;
        return o;
    }
    return BouwJournaalpost(LeesFaktuurwachtrij(d), VulRekeningTabel(d), LeesRollen(s, *dagboek));
}

std::vector<JournaalLijstRegel> JournaalLijst(const Session& s, const Journaalpost& post)
{
    std::vector<JournaalLijstRegel> l;
    for (const JournaalpostRegel& r : post.regels) {
        const QString b = FormatBedrag(s, r.bedrag);
        l.push_back({r.GrootboekReknr, r.Omschrijving, r.DCKode == u"D" ? b : QString(), r.DCKode == u"D" ? QString() : b});
    }
    const QString streep = QStringLiteral("-------------");
    l.push_back({QString(), QString(), streep, streep});
    l.push_back({QString(), QStringLiteral("Totaal"), FormatBedrag(s, post.debet), FormatBedrag(s, post.credit)});
    return l;
}

// ---- the header

namespace {

bool alleenCijfers(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The typed date (digits, or the display form) as "yyyymmdd" when it is a whole date; empty
// otherwise.
QString HeleDatum(const Session& s, const QString& tekst)
{
    const QString t = tekst.trimmed();
    QString invoer = alleenCijfers(t) ? t : ParseDatum(t);
    QString resultaat;
    if (invoer.isEmpty() || !CheckDatum(s, invoer, resultaat, true))
        return {};
    return ConvertDatum(resultaat, true);
}

bool NummerInGebruik(Session& s, const QString& nr)
{
    const QString voluit = entry::BoekstukNrVoluit(nr, s.PositiesBoeknr);
    const QString tweede = voluit.isEmpty() ? nr : voluit;
    auto q = s.database().query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM GrootboekMutaties WHERE BoekstukNr IN (?1, ?2))"
                                               " OR EXISTS(SELECT 1 FROM Journaal WHERE BoekstukNr IN (?1, ?2))"),
                                {Value(nr), Value(tweede)});
    return q.next() && q.integer(0) != 0;
}

} // namespace

std::optional<QString> BoekdatumNaVerlaten(const Session& s, const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return QString();
    const QString datum = HeleDatum(s, tekst);
    if (datum.isEmpty())
        return std::nullopt;
    return FormatDatum(datum);
}

KopOordeel ControleerKop(Session& s, const DoorboekKopTekst& t)
{
    KopOordeel o;
    auto weiger = [&](int veld, const QString& m, int icoon = ui::vbExclamation) {
        o.weigering = Weigering{m, icoon, {}, veld};
        return o;
    };
    const QString dagboek = t.dagboek.trimmed(), nr = t.boekstukNr.trimmed(), datum = t.boekdatum.trimmed(),
                  periode = t.periode.trimmed();
    if (dagboek.isEmpty())
        return weiger(0, QStringLiteral("Het dagboek is nog niet gekozen."));
    if (nr.isEmpty())
        return weiger(1, QStringLiteral("Er is nog geen boekstuknummer ingegeven."));
    if (datum.isEmpty())
        return weiger(2, QStringLiteral("Er is nog geen boekstukdatum ingegeven."));
    if (periode.isEmpty())
        return weiger(3, QStringLiteral("Er is nog geen periode ingegeven."));
    o.kop.boekingsDatum = HeleDatum(s, datum);
    if (o.kop.boekingsDatum.isEmpty())
        return weiger(2, OnjuisteDatumMelding, ui::vbCritical);
    const std::optional<int> p = LeesBoekingsperiode(periode);
    if (!p)
        return weiger(3, OnjuistePeriodeMelding());
    o.kop.periode = *p;
    if (!alleenCijfers(nr) || (nr.toLongLong() == 0 && nr != u"0"))
        return weiger(1, QStringLiteral("Er is nog geen correct boekstuknummer ingegeven."));
    if (NummerInGebruik(s, nr))
        return weiger(1, QStringLiteral("Het boekstuknummer '") + nr + QStringLiteral("' is reeds in gebruik."));
    o.kop.boekstukNr = nr;
    o.kop.dagboekKode = int(NumeriekeWaarde(dagboek));
    return o;
}

// ---- the posting

namespace {

entry::GrootboekMutatie Mutatie(const JournaalpostRegel& r, const DoorboekKop& kop, const QString& boekjaar)
{
    entry::GrootboekMutatie m;
    m.GrootboekReknr = r.GrootboekReknr;
    m.Kostenplaats = -1;
    m.Boekingsjaar = boekjaar;
    m.Periode = kop.periode;
    m.DagboekKode = kop.dagboekKode;
    m.BoekstukNr = kop.boekstukNr;
    m.BoekingsDatum = kop.boekingsDatum;
    m.Omschrijving = AutomatischeFaktuurboeking;
    m.DCKode = r.DCKode;
    m.Bedrag = r.bedrag;
    m.Subadministratie = false;
    m.BTWKODE = 0;
    m.BTWEXBedrag = r.bedrag;
    m.grbkstplindex = entry::GrbKstplIndex(r.GrootboekReknr, -1);
    m.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(kop.dagboekKode, kop.boekingsDatum);
    m.GrbrekBoekdatum = r.GrootboekReknr + kop.boekingsDatum;
    return m;
}

} // namespace

FaktuurDoorboeking DoorboekFaktuurmutaties(Session& s, const DoorboekKop& kop)
{
    FaktuurDoorboeking res;
    bool niets = false;
    std::int64_t totRowid = 0;
    entry::MutatiePostRequest req;
    req.periode0Lopend = true;
    req.herkomst = {QStringLiteral("DoorboekenFaktuurmutaties"), QStringLiteral("cmdDoorboeken_Click")};
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        // Under the write lock: the number, the journal, the chart and the queue as they are now.
        if (NummerInGebruik(s, kop.boekstukNr))
            return QStringLiteral("Het boekstuknummer '") + kop.boekstukNr + QStringLiteral("' is reeds in gebruik.");
        const auto dagboek = tabellen::LeesDagboek(d, kop.dagboekKode);
        if (!dagboek)
            return DagboekWegMelding;
        const Faktuurwachtrij w = LeesFaktuurwachtrij(d);
        const JournaalpostOpbouw o = BouwJournaalpost(w, VulRekeningTabel(d), LeesRollen(s, *dagboek));
        if (o.status == JournaalpostOpbouw::Status::NietsTeBoeken) {
            niets = true;
            return {};
        }
        if (o.status == JournaalpostOpbouw::Status::Geweigerd)
            return o.melding;
        if (!o.post.inEvenwicht())
            return NietInEvenwichtMelding;
        const QString boekjaar = LeesBoekingsInstellingen(d).Boekjaar;
        for (const JournaalpostRegel& r : o.post.regels)
            mutaties.push_back(Mutatie(r, kop, boekjaar));
        totRowid = w.maxRowid;
        return {};
    };
    // Exactly the rows read: nobody can add one while the write lock is held.
    req.binnenTransactie = [&](db::Database& d) {
        d.execute(QStringLiteral("DELETE FROM FaktuurMutaties WHERE rowid <= ?"), {Value(totRowid)});
    };
    const entry::PostResult p = entry::postMutaties(s, req);
    if (niets) {
        res.status = FaktuurDoorboeking::Status::NietsTeBoeken;
        return res;
    }
    if (!p.ok()) {
        using PS = entry::PostResult::Status;
        res.status = FaktuurDoorboeking::Status::Geweigerd;
        res.melding = p.status == PS::Unbalanced ? NietInEvenwichtMelding : p.melding;
        res.icoon = p.status == PS::DatabaseError ? ui::vbCritical : ui::vbExclamation;
        return res;
    }
    res.mutaties = p.mutaties;
    return res;
}

QString DoorgeboektMelding(const DoorboekKop& kop, int mutaties)
{
    return QStringLiteral("De factuurmutaties zijn doorgeboekt in dagboek %1, boekstuk %2 (%3 boekingsregels).")
        .arg(PadLeftZeros(kop.dagboekKode, 2), kop.boekstukNr)
        .arg(mutaties);
}

} // namespace tv::invoicing
