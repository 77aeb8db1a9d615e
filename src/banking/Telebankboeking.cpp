#include "banking/Telebankboeking.h"

#include "banking/Bankkenmerken.h"
#include "banking/Telebankkoppeling.h"
#include "banking/Buurjaren.h"
#include "banking/Verrekening.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QDate>
#include <algorithm>
#include <map>

namespace tv::banking {

using namespace tv::common;
using St = Telebankboeking::Status;

QString MaakMutatieOmschrijving(const QString& oms1, const QString& oms2, const QString& oms3)
{
    QString r;
    for (const QString& t : {oms1.trimmed(), oms2.trimmed(), oms3.trimmed()}) {
        if (t.isEmpty())
            continue;
        if (!r.isEmpty())
            r += u'/';
        r += t;
    }
    return r.left(30);
}

namespace {

constexpr int Periodeveld = 3;
constexpr int Datumveld = 4;
constexpr int Boekstukveld = 5;
constexpr int Lijst = -1;

Telebankboeking Weiger(const QString& melding, int focus)
{
    Telebankboeking r;
    r.status = St::Geweigerd;
    r.melding = melding;
    r.focus = focus;
    return r;
}

int Periode(const QString& tekst) { return int(leadingNumber(tekst)); }

QString BoekjaarVan(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT Boekjaar FROM AdminGegevens ORDER BY rowid LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

// A line as the posting takes it, found while the mutations are built.
struct Regelplan {
    QString zijde;
    QString reknr;
    QString relnr;            // empty: no relation number
    std::optional<int> soort; // the relation's kind when it exists
    QString faktuurnr;
    // The line books on a control account: only then may it settle an open item.
    bool opControlerekening = false;
    // Its open item was found: the line settles `deel` of it (a return takes `deel` back); what
    // the item cannot take goes on the suspense account.
    bool verrekenen = false;
    bool terug = false;
    Currency deel;
    // A return: what it took of its own line besides the item.
    Terugname terugname;
    // What is kept with the line of an own collection or payment: what it settled on the item
    // (took back, for a return) and what of it is on the suspense account with the item named
    // (came off it, for a return).
    std::optional<std::pair<Currency, Currency>> eigen;
};

// Each line that settles an open item gets its part, in the file's own order (Boekverdeling).
void VerdeelOverPosten(db::Database& d, const std::vector<Afschriftregel>& regels, std::vector<Regelplan>& plan,
                       const QString& uitzoeken)
{
    Boekverdeling verdeling(d);
    for (const std::size_t i : Bestandsvolgorde(regels)) {
        Regelplan& p = plan[i];
        const Afschriftregel& r = regels[i];
        const bool eigen = p.soort && IsEigenId(r.eindeTotEinde, p.relnr);
        if (p.soort && !p.opControlerekening && eigen && !p.faktuurnr.trimmed().isEmpty() && NumeriekeWaarde(p.reknr) != 0
            && NumeriekeWaarde(p.reknr) == NumeriekeWaarde(uitzoeken)) {
            // An own line on the suspense account with its item named: a return takes it off; a
            // return there takes off what its own line put there.
            if (IsTerugboeking(r.zijde, *p.soort)) {
                p.terugname = verdeling.terugVanUitzoeken(p.relnr, *p.soort, r.eindeTotEinde, r.bedrag);
                p.eigen = {Currency(), p.terugname.vanUitzoeken};
            } else {
                verdeling.onthoud(p.relnr, r.eindeTotEinde, Currency(), r.bedrag);
                p.eigen = {Currency(), r.bedrag};
            }
        }
        if (!p.soort || !p.opControlerekening)
            continue;
        const bool terug = IsTerugboeking(r.zijde, *p.soort);
        Terugname terugname;
        const auto deel = verdeling.deel(p.relnr, p.faktuurnr, r.bedrag, terug, int(i) + 1, r.eindeTotEinde, &terugname);
        if (!deel)
            continue;
        p.verrekenen = true;
        p.terug = terug;
        p.deel = *deel;
        p.terugname = terugname;
        if (eigen) {
            if (!terug)
                verdeling.onthoud(p.relnr, r.eindeTotEinde, *deel, r.bedrag - *deel);
            p.eigen = {*deel, terug ? terugname.vanUitzoeken : r.bedrag - *deel};
        }
    }
}

} // namespace

QString BoekingsdatumOpslag(const QString& tekst)
{
    const QString d = ConvertDatum(ParseDatum(tekst), true);
    if (d.size() != 8 || !QDate::fromString(d, QStringLiteral("yyyyMMdd")).isValid())
        return {};
    return d;
}

QString RegelZonderRekening(int regel, const QString& reknr)
{
    return QStringLiteral("Grootboekrekening %1 van regel %2 komt niet voor in het rekeningschema; er is niets geboekt.")
        .arg(reknr)
        .arg(regel);
}

QString RegelZonderZijde(int regel)
{
    return QStringLiteral("Regel %1 heeft geen debet/credit-kenmerk; er is niets geboekt.").arg(regel);
}

std::optional<Telebankboeking> ControleerBoekingsvelden(const Boekingsinvoer& in)
{
    if (in.periode.isEmpty())
        return Weiger(GeenPeriodeMelding, Periodeveld);
    if (Periode(in.periode) == 0)
        return Weiger(QStringLiteral("Er is nog geen geldige boekingsperiode ingegeven."), Periodeveld);
    if (!LeesBoekingsperiode(in.periode))
        return Weiger(OnjuistePeriodeMelding(), Periodeveld);
    if (in.datum.isEmpty())
        return Weiger(QStringLiteral("Er is nog geen boekingsdatum ingegeven."), Datumveld);
    if (in.boekstukNr.isEmpty())
        return Weiger(GeenBoekstuknummerMelding, Boekstukveld);
    if (BoekingsdatumOpslag(in.datum).isEmpty())
        return Weiger(OnjuisteBoekingsdatumMelding, Datumveld);
    return std::nullopt;
}

Telebankboeking BoekTelebankregels(Session& s, const Boekingsinvoer& in)
{
    if (auto w = ControleerBoekingsvelden(in))
        return *w;
    const QString datum = BoekingsdatumOpslag(in.datum);
    const int periode = Periode(in.periode);
    const QString boekstukNr = in.boekstukNr.trimmed();
    const int kode = in.dagboekKode;

    Telebankboeking res;
    std::vector<Regelplan> plan;
    QString boekjaar;

    // The years before and after are held from before this year's write lock to the end of the
    // transaction: a line they booked meanwhile refuses the statement as one booked here does.
    Buurjaren buren(s);
    entry::MutatiePostRequest req;
    req.voorTransactie = [&] { buren.houdVorig(); };
    req.naTransactie = [&] { buren.laatGaan(); };
    req.mutatieDatumIsBoekingsdatum = true;
    req.nietGeboektTekst = NietsGeboektTekst;
    req.herkomst = {QStringLiteral("Telebanking"), QStringLiteral("cmdExecute_Click")};
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        QString bankReknr;
        if (QString fout = DagboekBankrekening(d, kode, bankReknr); !fout.isEmpty())
            return fout;

        // A line posted meanwhile (from another window or program) refuses the whole statement.
        if (const int geboekt = EersteGeboekteRegel(d, in.regels); geboekt >= 0)
            return AlGeboektMelding(geboekt + 1);
        buren.houdVolgend();
        if (const std::optional<QString>& w = buren.weigering())
            return *w;
        if (const auto geboekt = buren.eersteGeboekt(in.regels))
            return AlInAnderJaarGeboektMelding(geboekt->regel + 1, geboekt->jaar);
        // A line the bank reissued with another amount is posted only as the treasurer agreed.
        if (!in.gewijzigdBevestigd)
            for (std::size_t i = 0; i < in.regels.size(); ++i)
                if (in.regels[i].gewijzigd)
                    return GewijzigdNietGeboektMelding(int(i) + 1);

        // The lines first: their checks come before anything is written.
        boekjaar = BoekjaarVan(d);
        Bankregels regels(d, {.boekjaar = boekjaar, .periode = periode, .dagboekKode = kode,
                              .boekstukNr = boekstukNr, .datum = datum});
        plan.clear();
        res.resten.clear();
        Verrekenrekeningen controle(d);
        const QString uitzoeken = KoppelRekeningenVan(s).uitzoeken;
        for (std::size_t i = 0; i < in.regels.size(); ++i) {
            const Afschriftregel& r = in.regels[i];
            const int nr = int(i) + 1;
            Regelplan p;
            p.zijde = ZijdeTekst(r.zijde);
            if (p.zijde.isEmpty())
                return RegelZonderZijde(nr);
            p.reknr = r.koppeling.stand == Afschriftkoppeling::Stand::Open ? QString() : r.koppeling.grootboek.trimmed();
            if (p.reknr.isEmpty() || common::IsSubtotaalRegel(p.reknr) || !regels.bestaat(p.reknr))
                return RegelZonderRekening(nr, AfschriftKolom(s, r, Kol::Grbrek).trimmed());
            // A relation number is one that reads as a number other than 0.
            if (leadingNumber(r.koppeling.relnr) != 0)
                p.relnr = r.koppeling.relnr.trimmed();
            if (!p.relnr.isEmpty())
                p.soort = tabellen::RelatieSoortVan(d, p.relnr);
            p.faktuurnr = r.koppeling.faktuurnr;
            p.opControlerekening = controle.bevat(p.reknr);
            plan.push_back(std::move(p));
        }
        VerdeelOverPosten(d, in.regels, plan, uitzoeken);

        // The lines' rows in list order: on the line's account what it books there, the rest of
        // a line its open item cannot take on the suspense account.
        for (std::size_t i = 0; i < in.regels.size(); ++i) {
            const Afschriftregel& r = in.regels[i];
            const Regelplan& p = plan[i];
            const int nr = int(i) + 1;
            const QString oms = MaakMutatieOmschrijving(r.omschrijving[0], r.omschrijving[1], r.omschrijving[2]);
            const QString tekst = oms.isEmpty() ? QStringLiteral("(geen omschrijving)") : oms;
            const Currency rest = p.verrekenen ? r.bedrag - p.deel : Currency();
            if (!p.verrekenen || !p.deel.isZero()) {
                entry::GrootboekMutatie& m = regels.regel(p.reknr, p.zijde, r.bedrag - rest, tekst);
                m.Subadministratie = p.soort.has_value();
                m.RelatieNr = p.relnr;
                m.Relsoort = p.soort;
                m.Faktuurnr = p.faktuurnr;
            }
            // A line the matching put on the suspense account with its invoice named is named too.
            if (!p.verrekenen && p.soort && !p.faktuurnr.trimmed().isEmpty() && NumeriekeWaarde(p.reknr) != 0
                && NumeriekeWaarde(p.reknr) == NumeriekeWaarde(uitzoeken))
                res.resten.push_back({nr, p.faktuurnr, p.relnr, r.bedrag, r.bedrag, IsTerugboeking(r.zijde, *p.soort),
                                      p.terugname.vanUitzoeken, p.terugname.eigen});
            if (rest > Currency()) {
                if (uitzoeken.trimmed().isEmpty() || !regels.bestaat(uitzoeken))
                    return RegelZonderRekening(nr, uitzoeken.trimmed());
                entry::GrootboekMutatie& m = regels.regel(uitzoeken, p.zijde, rest, tekst);
                m.RelatieNr = p.relnr;
                m.Relsoort = p.soort;
                m.Faktuurnr = p.faktuurnr;
                res.resten.push_back({nr, p.faktuurnr, p.relnr, r.bedrag, rest, p.terug, p.terugname.vanUitzoeken,
                                      p.terugname.eigen});
            }
        }

        if (regels.teGroot())
            return TeGrootTotaalBoekingMelding;
        // The bank account's one mutation: the net amount, "D" also for 0.
        regels.sluitAf(mutaties, bankReknr, TelebankMutatieOmschrijving, regels.netto());
        return {};
    };
    req.binnenTransactie = [&](db::Database& d) {
        std::vector<EigenRegel> eigen(in.regels.size());
        for (std::size_t i = 0; i < in.regels.size(); ++i)
            if (plan[i].eigen)
                eigen[i] = {in.regels[i].eindeTotEinde.trimmed(), plan[i].eigen->first, plan[i].eigen->second};
        BewaarRegels(d, in.regels, kode, boekstukNr, boekjaar, eigen);
        res.nietVerrekend.clear();
        for (const std::size_t i : Bestandsvolgorde(in.regels)) {
            const Regelplan& p = plan[i];
            // A line booked on another account (the suspense account of a paid invoice, a
            // cost account chosen in the detail) leaves the open items alone: the control
            // account and the open items move together or not at all.
            if (!p.soort || !p.opControlerekening)
                continue;
            if (!p.verrekenen || p.deel.isZero()) {
                res.nietVerrekend.push_back(int(i));
                continue;
            }
            const Afschriftregel& r = in.regels[i];
            Betaling b;
            b.relnr = p.relnr;
            b.Relsoort = *p.soort;
            b.faktuurnr = p.faktuurnr;
            b.betaaldatum = r.boekdatum;
            b.bedrag = p.deel;
            b.terug = p.terug;
            b.tegenrekening = r.tegenrekening;
            b.regel = BankNummerRegel::Telebank;
            b.boekstukNr = in.boekstukNr;
            b.periodenr = in.periode;
            b.dagboekcode = QString::number(kode);
            b.boekjaar = s.HuidigBoekjaar;
            if (!VerrekenBetaling(d, b))
                res.nietVerrekend.push_back(int(i));
        }
    };

    const entry::PostResult p = entry::postMutaties(s, req);
    if (!p.ok()) {
        Telebankboeking w = Weiger(p.melding, Lijst);
        if (p.status == entry::PostResult::Status::DatabaseError)
            w.status = St::Mislukt;
        return w;
    }
    res.mutaties = p.mutaties;
    return res;
}

QString TelebankGeboektTekst(const common::Session& s, const Telebankboeking& b)
{
    if (b.resten.empty())
        return TelebankGeboektMelding;
    return TelebankGeboektMelding + CrLf + CrLf + UitzoekrestZinnen(s, b.resten);
}

entry::GrootboekMutatie Bankregels::mutatie(const QString& reknr) const
{
    entry::GrootboekMutatie m;
    m.GrootboekReknr = reknr;
    m.Kostenplaats = -1;
    m.Boekingsjaar = doc_.boekjaar;
    m.Periode = doc_.periode;
    m.DagboekKode = doc_.dagboekKode;
    m.BoekstukNr = doc_.boekstukNr;
    m.BoekingsDatum = doc_.datum;
    m.BTWKODE = -1;
    m.grbkstplindex = entry::GrbKstplIndex(reknr, -1);
    m.GrbrekBoekdatum = reknr + doc_.datum;
    m.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(doc_.dagboekKode, doc_.datum);
    return m;
}

bool Bankregels::bestaat(const QString& reknr)
{
    auto [it, nieuw] = gezien_.try_emplace(reknr, false);
    if (nieuw)
        it->second = tabellen::LeesRekening(d_, reknr).has_value();
    return it->second;
}

entry::GrootboekMutatie& Bankregels::regel(const QString& reknr, const QString& zijde, Currency bedrag,
                                           const QString& omschrijving)
{
    entry::GrootboekMutatie m = mutatie(reknr);
    m.Omschrijving = omschrijving;
    m.DCKode = zijde;
    m.Bedrag = bedrag;
    m.BTWEXBedrag = bedrag;
    // The document's two sides each add up to the larger of the lines' credits and debits:
    // both sums, and so the net, must be amounts the program keeps.
    Currency& kant = zijde == u"C" ? somC_ : somD_;
    const auto som = BedragSom(kant, bedrag);
    const auto n = BedragSom(netto_, zijde == u"C" ? bedrag : -bedrag);
    if (som && n) {
        kant = *som;
        netto_ = *n;
    } else {
        teGroot_ = true;
    }
    regels_.push_back(std::move(m));
    return regels_.back();
}

void Bankregels::sluitAf(std::vector<entry::GrootboekMutatie>& mutaties, const QString& bankReknr,
                         const QString& omschrijving, Currency bedrag)
{
    entry::GrootboekMutatie bank = mutatie(bankReknr);
    bank.Omschrijving = omschrijving;
    bank.DCKode = bedrag < Currency() ? QStringLiteral("C") : QStringLiteral("D");
    bank.Bedrag = bedrag < Currency() ? -bedrag : bedrag;
    bank.BTWEXBedrag = bank.Bedrag;
    mutaties.push_back(std::move(bank));
    for (auto& m : regels_)
        mutaties.push_back(std::move(m));
    regels_.clear();
}

QString DagboekBankrekening(db::Database& d, int kode, QString& reknr)
{
    const auto dagboek = tabellen::LeesDagboek(d, kode);
    if (!dagboek)
        return entry::OntbrekendDagboekTekst(kode, NietsGeboektTekst);
    reknr = dagboek->GrootboekReknr.trimmed();
    if (NumeriekeWaarde(reknr) == 0 || !tabellen::LeesRekening(d, reknr))
        return DagboekrekeningOntbreekt;
    return {};
}

} // namespace tv::banking
