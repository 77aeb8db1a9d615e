// Correcting a posted document, as logic without widgets: taking a document back out of the
// ledger by its number, the rules for choosing its lines, the document's balance, reposting
// it, removing it when the correction is abandoned, and rebuilding the account balances from
// the ledger mutations afterwards.
//
// A document under correction has no ledger mutations, while the account balances still hold
// its old amounts until the rebuild. So that no crash can leave it that way unnoticed, every
// action that changes the mutations records, in the same transaction, a claim on the document
// (who corrects it, where, since when) and a mark that the balances must be rebuilt; the
// rebuild clears the mark. Opening an administration settles a mark that no running program
// still holds (SettleOnderbrokenCorrecties).
//
// Lines themselves are stored and deleted by the journal-entry functions
// (SaveJournaalpostRegel, DeleteJournaalpostRegel); each function here that writes runs in
// one transaction, so a failure leaves every table as it was.
#pragma once

#include "common/Veldregels.h"
#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::db { class Claimant; class Database; }

namespace tv::entry {

// The fields of the correction screen, by name: the header with its totals, and the line.
enum class CorrectieVeld {
    Dagboek, DagboekNaam, Beginsaldo, Geboekt, BoekstukNr, Boekdatum, Periode, Eindsaldo, NogTeBoeken, TeBoeken,
    AantalPosten, Rekening, Kostenplaats, Omschrijving, BtwKode, Relatie, Bedrag, DC, BtwBedrag,
};



// The running program's hold on the documents it corrects: a claim file of its own in the
// year folder ("TresvanaCorrectie-<token>.lck", see db::Claimant), whose token the claims in
// the database carry.
class CorrectieClaimant {
public:
    // Makes and locks the file in `dataPad`; nullptr when it cannot be made or locked.
    static std::unique_ptr<CorrectieClaimant> neem(const QString& dataPad);
    ~CorrectieClaimant();
    CorrectieClaimant(const CorrectieClaimant&) = delete;
    CorrectieClaimant& operator=(const CorrectieClaimant&) = delete;
    const QString& token() const;

private:
    explicit CorrectieClaimant(std::unique_ptr<db::Claimant> c);
    std::unique_ptr<db::Claimant> claim_;
};
// True when a running program (this one included) holds the claim file of `token`.
bool ClaimantLeeft(const QString& dataPad, const QString& token);

// True when Journaal holds a line of the (zero-filled) document number.
bool BoekstukBestaat(Session& s, const QString& boekstukNr);

struct BoekstukLading {
    enum class Status {
        Geladen,
        NietGevonden,      // no line of the number: nothing changed
        ZonderEersteRegel, // lines of the number, but no line 1: nothing changed, nothing listed
        EldersInCorrectie, // a running program elsewhere corrects it: nothing changed
        Fout,              // a database failure: nothing changed
    };
    Status status = Status::NietGevonden;
    QString melding;                 // the message to show (EldersInCorrectie, Fout)
    std::vector<JournaalRegel> regels; // the document's lines in line order, as now stored
    bool ok() const { return status == Status::Geladen; }
};

// Takes the document out of the ledger, in one transaction: every line marked unposted, the
// ledger mutations of the document's own journal (line 1's) deleted, the claim recorded and
// the rebuild marked. Balances, journal counters and sub-administration rows stay as they
// are. Reloading a document this program already corrects is allowed; a claim of a program
// that no longer runs is taken over.
BoekstukLading LaadBoekstuk(Session& s, const CorrectieClaimant& claimant, const QString& boekstukNr);

// Why a line cannot be chosen for change or deletion (line 1, a line with a relation or
// sub-administration reference), or nothing when it can.
std::optional<common::Weigering> KiesRegel(int positie, const QString& relnr);

// The totals of a document: its lines' amounts including VAT (each rounded to cents), posted
// and unposted alike, from line 1 on.
struct Evenwicht {
    Currency geboekt;     // "Geboekt:": debit minus credit
    Currency nogTeBoeken; // "Nog te boeken:": credit minus debit
    int aantalPosten = 0; // "Aantal posten:": the lines listed
    bool inEvenwicht = false;
};
// Nothing when Journaal holds no rows at all (the totals stay as they are).
std::optional<Evenwicht> ControleerEvenwicht(Session& s, const QString& boekstukNr, int aantalPosten);

// The header fields as the screen shows them, for the checks before reposting.
struct HerboekKop {
    QString dagboekKode, boekstukNr, boekingsDatum, periode;
};
// The message of the first empty header field, or of a period that is no period of the year;
// nothing when the header can be reposted.
std::optional<QString> HerboekKopFout(const HerboekKop& kop);

// Reposts the document's unposted lines as mutations (line and VAT mutation, as posting
// writes them), sets each posted line's account's MutatieDatum and marks every line posted
// today, in one transaction that also ends the claim and marks the rebuild. Balances, journal
// counters and sub-administration rows are not touched. Refused like any posting (an account
// or journal that is gone, a document that does not balance) with nothing written. With a
// period, every line takes it (a document loaded with a period outside the year's).
PostResult HerboekBoekstuk(Session& s, const QString& boekstukNr, std::optional<int> periode = std::nullopt);

// True when a line of the document carries a relation or sub-administration reference; such
// a document is not removed when the correction is abandoned.
bool HeeftVerwijzingsregels(Session& s, const QString& boekstukNr);
inline const QString NietVerwijderbaarMelding = QStringLiteral(
    "Deze journaalpost bevat boekingen in de subadministratie en kan niet worden verwijderd.\r\n"
    "Sla de journaalpost op met 'Opslaan'.");

struct Verwijdering {
    bool ok = false;
    QString melding; // when not ok
    QString logFout; // the log line could not be written (the removal stands)
};
// Abandons the correction of a document: its unposted lines are deleted and the claim ended,
// in one transaction; posted lines of the number and lines of other documents stay. After
// the commit the removal is written to the log.
Verwijdering VerwijderOngeboekteRegels(Session& s, const QString& boekstukNr);

// Rebuilds every account's balance from its ledger mutations (the rule of the ledger balance
// check), clears the rebuild mark and ends the claims of `claimant` (when given), in one
// transaction. Throws on a database failure, leaving everything as it was. `voortgang` gets
// the share of the chart done (0..100) and runs inside the transaction.
void HerberekenSaldi(Session& s, const CorrectieClaimant* claimant, const std::function<void(int)>& voortgang = {});
// The same rule on another database (a next fiscal year's), without mark or claims.
void RecalcGrootboekRekening(db::Database& d);

// True when the rebuild mark is set.
bool HerberekenenNodig(Session& s);

// What opening an administration found of corrections that no running program holds.
struct OnderbrokenCorrecties {
    bool herberekend = false;              // the balances were rebuilt
    std::vector<QString> nietOpgeslagen;   // documents left unposted, by number
    QString melding;                       // the message to show; empty when nothing to tell
};
// Ends the claims of programs that no longer run and, when the rebuild mark is set and no
// running program holds a claim, rebuilds the balances; all in one transaction. Shows nothing.
OnderbrokenCorrecties SettleOnderbrokenCorrecties(Session& s);

} // namespace tv::entry
