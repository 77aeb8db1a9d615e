/*
 * Turns the records of the mutation file into ledger mutations and hands them to the general
 * posting routine. BoekVvbMutaties fills a request whose opbouw callback looks up the journal and
 * both accounts in the database it is given, and then lets VvbMutaties build the list. VvbMutaties
 * works from its arguments alone and does not touch the database. The outcome of the posting is
 * translated into a VvbBoeking for the caller.
 */
#include "members/VerwerkenVVBmutaties.h"

#include "common/Foutafhandeling.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "entry/posting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv::members {

using namespace tv::common;

QString VvbProductNaam(const Session& s)
{
    if (s.koppeling.ZorbelKoppeling)
        return QStringLiteral("Zorbel");
    if (s.koppeling.TiskelKoppeling)
        return QStringLiteral("Tiskel");
    return QStringLiteral("onbekend");
}

// Tests the links in another order than VvbProductNaam: with both switches on the two functions
// give different names, and with neither on this one still names a product.
QString VvbTitelNaam(const Session& s) { return s.koppeling.TiskelKoppeling ? QStringLiteral("Tiskel") : QStringLiteral("Zorbel"); }

QString VvbBoekstukNr(const QString& boekstukNr, int posities)
{
    // QString::left returns the whole text for a negative length, so a negative number of
    // positions is raised to 0 first.
    const QString s = boekstukNr.trimmed().left(std::max(posities, 0));
    const double waarde = leadingNumber(s);
    // Only the exact text "0" goes on to be zero-filled; "00" and an empty text have the leading
    // number 0 too and come back unchanged. "12A" has 12 as its leading number, so at five
    // positions it becomes "00012" and loses its letter.
    if (s != u"0" && waarde == 0)
        return s;
    // Converting a double outside the range of qint32 is undefined in C++, hence the limits before
    // the cast: "9999999999" at ten positions ends as 2147483647.
    const double heel = std::clamp(std::nearbyint(waarde), double(std::numeric_limits<qint32>::min()),
                                   double(std::numeric_limits<qint32>::max()));
    return PadLeftZeros(qint32(heel), posities);
}

std::vector<entry::GrootboekMutatie> VvbMutaties(const Session& s, const std::vector<VVBMutatieRecord>& records,
                                                 const VvbBoekingKeuze& keuze, const QString& dagboekRekening)
{
    const int kode = int(leadingNumber(keuze.dagboekKode));
    // Fills what both kinds of mutation share; description, side and amount are left to the
    // caller. The combined keys must follow the separate fields: account "1300" on "20240131"
    // gives GrbrekBoekdatum "130020240131".
    auto mutatie = [&](const QString& reknr, const VVBMutatieRecord& r) {
        entry::GrootboekMutatie m;
        m.GrootboekReknr = reknr;
        m.Kostenplaats = -1;
        m.Boekingsjaar = s.HuidigBoekjaar;
        m.Periode = int(leadingNumber(r.periode));
        m.DagboekKode = kode;
        m.BoekstukNr = VvbBoekstukNr(r.boekstukNr, s.PositiesBoeknr);
        m.BoekingsDatum = r.boekingsDatum;
        m.BTWKODE = -1;
        m.Relsoort = 0;
        m.grbkstplindex = entry::GrbKstplIndex(reknr, -1);
        m.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(kode, r.boekingsDatum);
        m.GrbrekBoekdatum = reknr + r.boekingsDatum;
        return m;
    };

    std::vector<entry::GrootboekMutatie> mutaties;
    // The collective mutation below reads records.back(), which needs at least one record.
    if (records.empty())
        return mutaties;
    mutaties.reserve(records.size() + 1);
    const QString tegen = keuze.tegenrekening.trimmed();
    Currency netto; // credit positive
    for (const VVBMutatieRecord& r : records) {
        entry::GrootboekMutatie m = mutatie(tegen, r);
        m.Omschrijving = r.omschrijving;
        m.DCKode = r.dcKode;
        m.Bedrag = r.bedrag;
        m.BTWEXBedrag = r.bedrag;
        m.RelatieNr = r.relatieNr.trimmed();
        // Every side other than "C" counts as debit here; readVvbMutaties lets only "D" and "C"
        // through.
        netto += r.dcKode == u"C" ? r.bedrag : -r.bedrag;
        mutaties.push_back(std::move(m));
    }
    // Period, document number and booking date of the collective mutation are those of the last
    // record, also when the records differ in them.
    entry::GrootboekMutatie totaal = mutatie(dagboekRekening, records.back());
    totaal.Omschrijving = (QStringLiteral("Collectief vanuit ") + VvbProductNaam(s)).left(30);
    // The opposite side balances the records: C 100 and D 30 leave a net of 70, booked as D 70; a
    // net of -70 is booked as C 70. A net of zero still gives a mutation, D with amount 0.
    totaal.DCKode = netto < Currency() ? QStringLiteral("C") : QStringLiteral("D");
    totaal.Bedrag = netto.abs();
    totaal.BTWEXBedrag = totaal.Bedrag;
    mutaties.push_back(std::move(totaal));
    return mutaties;
}

VvbBoeking BoekVvbMutaties(Session& s, const std::vector<VVBMutatieRecord>& records, const VvbBoekingKeuze& keuze,
                           const std::function<void(int)>& voortgang)
{
    VvbBoeking res;
    if (records.empty()) {
        res.status = VvbBoeking::Status::Geweigerd;
        res.melding = GeenMutatiesMelding;
        return res;
    }
    entry::MutatiePostRequest req;
    req.periode0Lopend = true;
    req.dagboekBijwerken = false;
    req.mutatieDatumBijwerken = false;
    req.herkomst = {QStringLiteral("VerwerkenVVBmutaties"), QStringLiteral("cmdExecute_Click")};
    req.foutTekst = [](const std::exception& e) { return OnverwachteFoutTekst(&e); };
    // A returned text refuses the posting, an empty one lets it go on. The callback holds
    // references to the arguments of BoekVvbMutaties, so it may not outlive this call.
    req.opbouw = [&](db::Database& d, std::vector<entry::GrootboekMutatie>& mutaties) -> QString {
        // The journal, its own account and the counter account as they are now.
        const auto dagboek = keuze.dagboekKode.trimmed().isEmpty() ? std::nullopt
                                                                    : tabellen::LeesDagboek(d, int(leadingNumber(keuze.dagboekKode)));
        const QString dagboekRekening = dagboek ? dagboek->GrootboekReknr.trimmed() : QString();
        const QString tegen = keuze.tegenrekening.trimmed();
        // The tests run from left to right: the account is looked up only once the journal is
        // known to exist and its account number has a leading number other than 0.
        if (!dagboek || leadingNumber(dagboekRekening) == 0 || !tabellen::LeesRekening(d, dagboekRekening)
            || tegen.isEmpty() || !tabellen::LeesRekening(d, tegen))
            return GeenTegenrekeningMelding;
        mutaties = VvbMutaties(s, records, keuze, dagboekRekening);
        return {};
    };
    // Starts below 0 so that 0 percent is reported as well.
    int procent = -1;
    if (voortgang)
        req.voortgang = [&](int geschreven, int totaal) {
            // Multiplied in 64 bits, since a count above 21474836 times 100 no longer fits in 32.
            // The division rounds down: 3 of 301 is still 0, 4 of 301 is 1.
            const int p = int(std::int64_t(geschreven) * 100 / totaal);
            if (p != procent) {
                procent = p;
                voortgang(p);
            }
        };
    const entry::PostResult p = entry::postMutaties(s, req);
    res.mutaties = p.mutaties;
    if (p.ok())
        return res;
    res.melding = p.melding;
    // Only a database error counts as failed; every other outcome that is not ok is passed on as a
    // refusal with its message.
    res.status = p.status == entry::PostResult::Status::DatabaseError ? VvbBoeking::Status::Mislukt
                                                                       : VvbBoeking::Status::Geweigerd;
    return res;
}

} // namespace tv::members
