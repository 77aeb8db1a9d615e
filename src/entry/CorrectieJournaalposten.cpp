/*
 * Takes a posted document out of the ledger, lets its lines be checked, and posts it again or
 * deletes it. A caller first obtains a CorrectieClaimant, since LaadBoekstuk writes its token into
 * the claim; HerboekBoekstuk or VerwijderOngeboekteRegels then ends that claim, and
 * HerberekenSaldi brings the account balances back in line. The table CorrectieInBehandeling ties
 * these steps together, holding both the claims and the rebuild mark. SettleOnderbrokenCorrecties
 * uses the same rows to finish what an interrupted program left behind.
 */
#include "entry/CorrectieJournaalposten.h"

#include "common/Boekingsperiode.h"
#include "common/Foutafhandeling.h"
#include "common/Logbestand.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "entry/JournaalRegel.h"
#include "ledger/GrootboekControle.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QSysInfo>

namespace tv::entry {

using namespace tv::common;
using db::Value;

namespace {

// The Soort column separates two kinds of row in CorrectieInBehandeling: a C row claims one
// document for a claimant token, an H row marks that the balances must be rebuilt. Deletes must
// name the Soort, or ending a claim could remove the mark as well.
const QString ClaimSoort = QStringLiteral("C");
const QString MarkSoort = QStringLiteral("H");
// The kind of the claim files (db::Claimant).
const QString ClaimBestandSoort = QStringLiteral("Correctie");

// The rebuild and the settling at opening ask this first, because a query on a table that does not
// exist would fail.
bool heeftCorrectieTabel(db::Database& d) { return d.hasTable(QStringLiteral("CorrectieInBehandeling")); }

// OR IGNORE makes a uniqueness conflict with a mark already set a silent no-op, so callers can set
// it without looking first. It opens no transaction: callers run it inside the one that changes
// the mutations.
void markeerHerberekenen(db::Database& d)
{
    d.execute(QStringLiteral("INSERT OR IGNORE INTO CorrectieInBehandeling (Soort, BoekstukNr) VALUES (?, '')"),
              {Value(MarkSoort)});
}

// The module the correction's unexpected-failure messages name.
const QString CorrectieModule = QStringLiteral("corrigeren journaalposten");

QString foutMelding(const QString& procedure, const QString& gevolg, const std::exception& e)
{
    return OnbekendeFoutTekst({CorrectieModule, procedure}, gevolg, &e);
}

// Marks nothing as already done: the lines being reposted were processed in the
// sub-administration when they were first posted.
class AlVerwerkt : public SubAdminVerwerker {
public:
    QString controleer(Session&, const QString&) override { return {}; }
    QString VerwerkSubAdministratie(Session&, const QString&, const QString&) override { return {}; }
};

} // namespace

// ---- the claim file --------------------------------------------------------------------

CorrectieClaimant::CorrectieClaimant(std::unique_ptr<db::Claimant> c) : claim_(std::move(c)) {}

// Defined here and not in the header, where db::Claimant is only forward declared: unique_ptr
// needs the complete type to delete it.
CorrectieClaimant::~CorrectieClaimant() = default;

std::unique_ptr<CorrectieClaimant> CorrectieClaimant::neem(const QString& dataPad)
{
    auto c = db::Claimant::neem(dataPad, ClaimBestandSoort);
    if (!c)
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<CorrectieClaimant>(new CorrectieClaimant(std::move(c)));
}

const QString& CorrectieClaimant::token() const { return claim_->token(); }

bool ClaimantLeeft(const QString& dataPad, const QString& token)
{
    return db::Claimant::leeft(dataPad, ClaimBestandSoort, token);
}

// ---- loading ---------------------------------------------------------------------------

bool BoekstukBestaat(Session& s, const QString& boekstukNr)
{
    return BoekstukNrInGebruik(s, boekstukNr);
}

// Every refusal returns before the first write. The checks and the changes share one transaction,
// so the lines, the mutations, the claim and the mark change together or not at all.
BoekstukLading LaadBoekstuk(Session& s, const CorrectieClaimant& claimant, const QString& boekstukNr)
{
    using St = BoekstukLading::Status;
    BoekstukLading res;
    db::Database& d = s.database();
    try {
        db::Transaction tx(d);
        std::vector<JournaalRegel> regels = LeesBoekstukRegels(s, boekstukNr);
        if (regels.empty()) {
            res.status = St::NietGevonden;
            return res;
        }
        if (regels.front().RecordTeller != 1) {
            res.status = St::ZonderEersteRegel;
            return res;
        }
        {
            auto q = d.query(QStringLiteral("SELECT Claimant FROM CorrectieInBehandeling WHERE Soort = ? AND BoekstukNr = ?"),
                             {Value(ClaimSoort), Value(boekstukNr)});
            if (q.next()) {
                const QString ander = q.value(0).toString();
                // The program's own token passes, which permits a reload, and so does a token
                // whose program has ended. For example, a claim left by a crashed program does not
                // block the document; the INSERT OR REPLACE below records the new token.
                if (ander != claimant.token() && ClaimantLeeft(s.DataPad, ander)) {
                    res.status = St::EldersInCorrectie;
                    res.melding = QStringLiteral("Deze journaalpost wordt op een andere computer gecorrigeerd.");
                    return res;
                }
            }
        }
        d.execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 0, DatumMutatieGeboekt = '00000000' "
                                 "WHERE BoekstukNr = ?"),
                  {Value(boekstukNr)});
        // Other bookings (a bank statement, an invoice) may carry the same number in their own
        // journal: only this document's journal loses its mutations.
        d.execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE BoekstukNr = ? AND DagboekKode = ?"),
                  {Value(boekstukNr), Value(regels.front().DagboekKode)});
        d.execute(QStringLiteral("INSERT OR REPLACE INTO CorrectieInBehandeling "
                                 "(Soort, BoekstukNr, DagboekKode, Gebruiker, Computer, Start, Claimant) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {Value(ClaimSoort), Value(boekstukNr), Value(regels.front().DagboekKode), Value(s.GebruikerNaam),
                   Value(QSysInfo::machineHostName()),
                   Value(s.klok.nu().toString(QStringLiteral("yyyyMMddHHmmss"))), Value(claimant.token())});
        markeerHerberekenen(d);
        tx.commit();
        // The lines were read before the UPDATE, so the copies in memory still carry the old
        // posting state and are brought level with the table here.
        for (JournaalRegel& r : regels) {
            r.MutatieGeboekt = false;
            r.DatumMutatieGeboekt = QStringLiteral("00000000");
        }
        res.regels = std::move(regels);
        res.status = St::Geladen;
    } catch (const std::exception& e) {
        // Clears whatever was filled in before the failure. The status must be set afterwards,
        // since a fresh result starts as NietGevonden.
        res = {};
        res.status = St::Fout;
        res.melding = foutMelding(QStringLiteral("LaadBoekstuk"),
                                  QStringLiteral("De journaalpost is niet geladen; er is niets gewijzigd."), e);
    }
    return res;
}

// ---- lines and totals ------------------------------------------------------------------

std::optional<common::Weigering> KiesRegel(int positie, const QString& relnr)
{
    if (positie == 1)
        return common::Weigering{QStringLiteral("De dagboekregel kan niet gecorrigeerd worden.")};
    // A relnr of spaces counts as no reference, the same test HeeftVerwijzingsregels makes in SQL.
    if (!relnr.trimmed().isEmpty())
        return common::Weigering{QStringLiteral("Met deze boeking is er in de subadministratie een boeking aangebracht\r\n"
                                                "\r\n"
                                                "Het wijzigen van een subadministratie boeking is niet mogelijk.")};
    return std::nullopt;
}

std::optional<Evenwicht> ControleerEvenwicht(Session& s, const QString& boekstukNr, int aantalPosten)
{
    {
        // Tests the whole table, not this document. When other documents have lines but this
        // number has none, the result is zero totals with inEvenwicht true.
        auto q = s.database().query(QStringLiteral("SELECT 1 FROM Journaal LIMIT 1"));
        if (!q.next())
            return std::nullopt;
    }
    Currency debet, credit;
    auto q = s.database().query(QStringLiteral("SELECT DCKode, BTWEXBedrag, BtwBedrag FROM Journaal WHERE BoekstukNr = ?"),
                                {Value(boekstukNr)});
    while (q.next()) {
        // Rounding happens per line, before adding: two lines of 10.005 count as 10.01 each and
        // total 20.02, where rounding the sum would give 20.01. A line whose code is neither D nor
        // C counts on neither side.
        const Currency bedrag = (q.currency(1) + q.currency(2)).roundedHalfAwayFromZero(2);
        const QString dc = q.value(0).toString();
        if (dc == u"D")
            debet += bedrag;
        else if (dc == u"C")
            credit += bedrag;
    }
    Evenwicht e;
    e.geboekt = debet - credit;
    e.nogTeBoeken = credit - debet;
    e.aantalPosten = aantalPosten;
    e.inEvenwicht = credit == debet;
    return e;
}

// ---- reposting -------------------------------------------------------------------------

std::optional<QString> HerboekKopFout(const HerboekKop& kop)
{
    const auto fout = [](const char* veld) {
        return QStringLiteral("%1 is niet ingevoerd - correctie van deze journaalpost wordt gestopt!").arg(QLatin1String(veld));
    };
    // The first failing check decides the message. The period is tested for being empty before it
    // is parsed, so a blank field is reported as missing and not as a wrong period.
    if (kop.dagboekKode.trimmed().isEmpty())
        return fout("De dagboekcode");
    if (kop.boekstukNr.trimmed().isEmpty())
        return fout("Het boekstuknummer");
    if (kop.boekingsDatum.trimmed().isEmpty())
        return fout("De boekingsdatum");
    if (kop.periode.trimmed().isEmpty())
        return fout("De periode");
    if (!LeesBoekingsperiode(kop.periode))
        return OnjuistePeriodeMelding();
    return std::nullopt;
}

PostResult HerboekBoekstuk(Session& s, const QString& boekstukNr, std::optional<int> periode)
{
    PostRequest req;
    req.boekstukNr = boekstukNr;
    req.periode = periode;
    // The balances still hold the amounts of the first posting. If an account's 100 is corrected
    // to 120, adding now would give 220; left alone it stays 100 until the rebuild derives 120
    // from the mutations.
    req.saldiBijwerken = false;
    req.dagboekBijwerken = false;
    req.herkomst = {CorrectieModule, QStringLiteral("cmdSave_Click")};
    // Passed along to run within the posting's transaction, so the claim ends together with the
    // reposting; if the posting is rolled back, the document stays claimed. The lambda captures by
    // reference and must not outlive this call.
    req.binnenTransactie = [&](db::Database& d) {
        d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ? AND BoekstukNr = ?"),
                  {Value(ClaimSoort), Value(boekstukNr)});
        markeerHerberekenen(d);
    };
    AlVerwerkt subAdmin;
    return postDocument(s, req, subAdmin);
}

// ---- abandoning ------------------------------------------------------------------------

bool HeeftVerwijzingsregels(Session& s, const QString& boekstukNr)
{
    // COALESCE is needed because a NULL relnr compared with <> yields NULL, and spelling it out
    // keeps NULL, empty and blank references alike.
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM Journaal WHERE BoekstukNr = ? "
                                               "AND TRIM(COALESCE(relnr, '')) <> '' LIMIT 1"),
                                {Value(boekstukNr)});
    return q.next();
}

// The rebuild mark set by LaadBoekstuk stays: the mutations are gone, but the balances keep the
// old amounts until the rebuild.
Verwijdering VerwijderOngeboekteRegels(Session& s, const QString& boekstukNr)
{
    Verwijdering res;
    db::Database& d = s.database();
    try {
        db::Transaction tx(d);
        d.execute(QStringLiteral("DELETE FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt = 0"), {Value(boekstukNr)});
        d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ? AND BoekstukNr = ?"),
                  {Value(ClaimSoort), Value(boekstukNr)});
        tx.commit();
    } catch (const std::exception& e) {
        res.melding = foutMelding(QStringLiteral("VerwijderOngeboekteRegels"),
                                  QStringLiteral("De journaalpost is niet verwijderd."), e);
        return res;
    }
    res.ok = true;
    // Logged after the commit, so the log never reports a removal that was rolled back. A failure
    // to write it lands in logFout while ok remains true.
    WriteLogRegel(s,
                  QStringLiteral("CORR. : Journaalpost NIET opgeslagen bij correctie journaalposten, boekstuknr.: ")
                      + boekstukNr,
                  &res.logFout);
    return res;
}

// ---- the rebuild -----------------------------------------------------------------------

void HerberekenSaldi(Session& s, const CorrectieClaimant* claimant, const std::function<void(int)>& voortgang)
{
    db::Database& d = s.database();
    db::Transaction tx(d);
    ledger::ControleerGrootboek(d, true, voortgang);
    if (heeftCorrectieTabel(d)) {
        d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ?"), {Value(MarkSoort)});
        if (claimant)
            d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ? AND Claimant = ?"),
                      {Value(ClaimSoort), Value(claimant->token())});
    }
    tx.commit();
}

// Starts no transaction here, in contrast to HerberekenSaldi; a caller that needs one around more
// work opens it itself.
void RecalcGrootboekRekening(db::Database& d)
{
    ledger::ControleerGrootboek(d, true);
}

bool HerberekenenNodig(Session& s)
{
    if (!heeftCorrectieTabel(s.database()))
        return false;
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM CorrectieInBehandeling WHERE Soort = ? LIMIT 1"),
                                {Value(MarkSoort)});
    return q.next();
}

OnderbrokenCorrecties SettleOnderbrokenCorrecties(Session& s)
{
    OnderbrokenCorrecties res;
    db::Database& d = s.database();
    if (!heeftCorrectieTabel(d))
        return res;
    struct Claim { QString nr, token; };
    // Abandoned claims are collected first and deleted after the block has closed the query, so no
    // rows are removed from the table while it is being read.
    std::vector<Claim> verlaten;
    bool levend = false;
    db::Transaction tx(d);
    {
        auto q = d.query(QStringLiteral("SELECT BoekstukNr, Claimant FROM CorrectieInBehandeling WHERE Soort = ? "
                                        "ORDER BY BoekstukNr"),
                         {Value(ClaimSoort)});
        while (q.next()) {
            Claim c{q.value(0).toString(), q.value(1).toString()};
            if (ClaimantLeeft(s.DataPad, c.token))
                levend = true;
            else
                verlaten.push_back(c);
        }
    }
    for (const Claim& c : verlaten) {
        d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ? AND BoekstukNr = ?"),
                  {Value(ClaimSoort), Value(c.nr)});
        res.nietOpgeslagen.push_back(c.nr);
    }
    // One living claim postpones the rebuild, because that document has no mutations at the moment
    // and its amounts would drop out of the balances. With one dead and one living claim, the dead
    // one is ended and reported, and the mark stays for later.
    if (!levend && HerberekenenNodig(s)) {
        ledger::ControleerGrootboek(d, true);
        d.execute(QStringLiteral("DELETE FROM CorrectieInBehandeling WHERE Soort = ?"), {Value(MarkSoort)});
        res.herberekend = true;
    }
    tx.commit();
    // The files of the claims ended, and any other that no running program holds.
    db::Claimant::ruimOp(s.DataPad);
    QStringList regels;
    for (const QString& nr : res.nietOpgeslagen)
        regels << QStringLiteral("Bij een onderbroken correctie is journaalpost %1 niet opnieuw opgeslagen. "
                                 "U kunt deze via 'Journaalposten corrigeren' opnieuw laden en opslaan.")
                      .arg(nr);
    // Joining an empty list gives an empty text, so a rebuild without abandoned documents shows no
    // message; herberekend still reports it.
    res.melding = regels.join(QStringLiteral("\r\n\r\n"));
    return res;
}

} // namespace tv::entry
