#include "banking/Interpayboeking.h"

#include "banking/Telebankboeking.h"
#include "banking/Verrekening.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "entry/posting.h"

#include <optional>

namespace tv::banking {

using namespace tv::common;
using St = Interpayboeking::Status;

namespace {

Interpayboeking Weiger(const QString& melding, St status = St::Geweigerd)
{
    Interpayboeking r;
    r.status = status;
    r.melding = melding;
    return r;
}

// A payment as the posting takes it, found while the mutations are built.
struct Regelplan {
    QString relnr;             // empty: the line names no relation
    std::optional<int> soort;  // the relation kind: the line's tag, else the relation's own
    bool relatieBestaat = false;
    QString faktuurnr;
    bool opControlerekening = false; // only then may the line settle its invoice
    // Its open item was found: the line settles `deel` of it; what the item cannot take goes on
    // the suspense account.
    bool verrekenen = false;
    Currency deel;
};

} // namespace

QString InterpayFactuurnr(const Gmuregel& r)
{
    const QString nr = r[GmuKol::Factuurnr].trimmed();
    return nr == NietGekoppeld || nr == u"nee" ? QString() : nr;
}

Interpayboeking BoekInterpay(Session& s, const Interpayinvoer& in)
{
    if (in.periode.trimmed().isEmpty())
        return Weiger(GeenPeriodeMelding);
    if (!LeesBoekingsperiode(in.periode))
        return Weiger(OnjuistePeriodeMelding());
    if (in.boekstukNr.trimmed().isEmpty())
        return Weiger(GeenBoekstuknummerMelding);
    const QString datum = BoekingsdatumOpslag(in.datum);
    if (datum.isEmpty())
        return Weiger(OnjuisteBoekingsdatumMelding);
    const int periode = int(leadingNumber(in.periode.trimmed()));
    const QString boekstukNr = in.boekstukNr.trimmed();
    const int kode = in.dagboekKode;

    Interpayboeking res;
    std::vector<Regelplan> plan;

    entry::MutatiePostRequest req;
    req.mutatieDatumIsBoekingsdatum = true;
    req.nietGeboektTekst = NietsGeboektTekst;
    req.herkomst = {QStringLiteral("GMUverkeer"), QStringLiteral("cmdExecute_Click")};
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        QString bankReknr;
        if (QString fout = DagboekBankrekening(d, kode, bankReknr); !fout.isEmpty())
            return fout;
        const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
        const QString uitzoeken = u.GrbRekUitzoeken.trimmed();

        // The lines first: their checks come before anything is written.
        Bankregels regels(d, {.boekjaar = s.HuidigBoekjaar, .periode = periode, .dagboekKode = kode,
                              .boekstukNr = boekstukNr, .datum = datum});
        plan.clear();
        res.resten.clear();
        Verrekenrekeningen controle(d);
        for (std::size_t i = 0; i < in.regels.size(); ++i) {
            const Gmuregel& r = in.regels[i];
            const int nr = int(i) + 1;
            const QString zijde = r[GmuKol::DC].trimmed().toUpper();
            if (zijde != u"D" && zijde != u"C")
                return RegelZonderZijde(nr);
            Regelplan p;
            // A line that matching could not place (no reference, or an invoice of another
            // kind than debtor or creditor) waits on the suspense account, as an unmatched one.
            const bool onbekend = r[GmuKol::Grbrek].trimmed() == NietGekoppeld;
            const QString reknr = onbekend ? uitzoeken : r[GmuKol::Grbrek].trimmed();
            if (reknr.isEmpty() || !regels.bestaat(reknr))
                return RegelZonderRekening(nr, reknr);
            p.opControlerekening = controle.bevat(reknr);
            if (!onbekend) {
                if (leadingNumber(r[GmuKol::Relatienr]) != 0) {
                    p.relnr = r[GmuKol::Relatienr].trimmed();
                    const std::optional<int> eigen = tabellen::RelatieSoortVan(d, p.relnr);
                    p.relatieBestaat = eigen.has_value();
                    // A line tied in the detail has the chosen relation's kind as its tag; a tag
                    // that is empty takes the relation's own.
                    p.soort = r.tag.trimmed().isEmpty() ? eigen : std::optional<int>(int(leadingNumber(r.tag)));
                }
                p.faktuurnr = InterpayFactuurnr(r);
            }
            plan.push_back(std::move(p));
        }
        // Each invoice settled in the file's own order, never beyond what is open of it.
        Boekverdeling verdeling(d);
        for (const std::size_t i : GmuBestandsvolgorde(in.regels)) {
            Regelplan& p = plan[i];
            if (!p.relatieBestaat || !p.soort || !p.opControlerekening)
                continue;
            if (const auto deel = verdeling.deel(p.relnr, p.faktuurnr, in.regels[i].bedrag, false, int(i) + 1)) {
                p.verrekenen = true;
                p.deel = *deel;
            }
        }
        // The lines' rows in list order: on the line's account what it settles there, the rest
        // of a line its invoice cannot take on the suspense account, the relation and invoice named.
        for (std::size_t i = 0; i < in.regels.size(); ++i) {
            const Gmuregel& r = in.regels[i];
            const Regelplan& p = plan[i];
            const QString zijde = r[GmuKol::DC].trimmed().toUpper();
            const bool onbekend = r[GmuKol::Grbrek].trimmed() == NietGekoppeld;
            const QString reknr = onbekend ? uitzoeken : r[GmuKol::Grbrek].trimmed();
            const QString naam = r[GmuKol::Naam].left(30).trimmed();
            const Currency rest = p.verrekenen ? r.bedrag - p.deel : Currency();
            if (!p.verrekenen || !p.deel.isZero()) {
                entry::GrootboekMutatie& m = regels.regel(reknr, zijde, r.bedrag - rest, naam);
                m.Subadministratie = !p.relnr.isEmpty();
                m.RelatieNr = p.relnr;
                m.Relsoort = p.soort;
                m.Faktuurnr = p.faktuurnr;
            }
            if (rest > Currency()) {
                if (uitzoeken.isEmpty() || !regels.bestaat(uitzoeken))
                    return RegelZonderRekening(int(i) + 1, uitzoeken);
                entry::GrootboekMutatie& m = regels.regel(uitzoeken, zijde, rest, naam);
                m.RelatieNr = p.relnr;
                m.Relsoort = p.soort;
                m.Faktuurnr = p.faktuurnr;
                res.resten.push_back({int(i) + 1, p.faktuurnr, p.relnr, r.bedrag, rest, false});
            }
        }
        // The bank account's mutation is the file's total; the lines must add up to it.
        if (regels.netto() != in.mutatie)
            return QStringLiteral("Het totaal van de regels (%1) is niet gelijk aan het totaal van het bestand (%2); "
                                  "er is niets geboekt.")
                .arg(FormatBedrag(s, regels.netto()), FormatBedrag(s, in.mutatie));

        regels.sluitAf(mutaties, bankReknr, InterpayMutatieOmschrijving, in.mutatie);
        return {};
    };
    req.binnenTransactie = [&](db::Database& d) {
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const Regelplan& p = plan[i];
            if (!p.verrekenen || p.deel.isZero())
                continue;
            const Gmuregel& r = in.regels[i];
            Betaling b;
            b.relnr = p.relnr;
            b.Relsoort = *p.soort;
            b.faktuurnr = p.faktuurnr;
            b.betaaldatum = r.datum;
            b.bedrag = p.deel;
            b.tegenrekening = r[GmuKol::Tegenrekening];
            b.regel = BankNummerRegel::Interpay;
            b.boekstukNr = in.boekstukNr;
            b.periodenr = QStringLiteral("-1");
            b.dagboekcode = QStringLiteral("-1");
            b.boekjaar = s.HuidigBoekjaar;
            VerrekenBetaling(d, b);
        }
    };

    const entry::PostResult p = entry::postMutaties(s, req);
    if (!p.ok())
        return Weiger(p.melding, p.status == entry::PostResult::Status::DatabaseError ? St::Mislukt : St::Geweigerd);
    res.mutaties = p.mutaties;
    return res;
}

QString InterpayGeboektTekst(const common::Session& s, const Interpayboeking& b)
{
    if (b.resten.empty())
        return {};
    return QStringLiteral("De Interpay-gegevens zijn geboekt.") + CrLf + CrLf + UitzoekrestZinnen(s, b.resten);
}

} // namespace tv::banking
