// Posting a document: its unposted lines become ledger mutations (one of the amount
// excluding VAT, one of the VAT amount on the line's VAT account), the amounts are added to
// the account balances, the journal's counters are set, the document's sub-administration
// lines are processed once, and every line of the document is marked posted with today's
// date.
//
// It all happens in one transaction: every check runs before the first write, and any
// refusal or failure leaves every table as it was, so the document stays unposted and can be
// posted again. Balances change by relative updates under the transaction's write lock, so
// two computers posting to one account never lose an amount.
#pragma once

#include "common/Foutafhandeling.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::entry {

using common::Session;

struct JournaalRegel;

// One GrootboekMutaties row, its fields in their written order.
struct GrootboekMutatie {
    QString GrootboekReknr;
    int Kostenplaats = -1;
    QString Boekingsjaar;
    int Periode = 0;
    int DagboekKode = 0;
    QString BoekstukNr;
    QString BoekingsDatum;
    QString Omschrijving;
    QString DCKode;
    Currency Bedrag;
    bool Subadministratie = false;
    QString RelatieNr;
    QString Faktuurnr;
    QString BTWRekNr;
    int BTWKODE = -1;
    Currency BtwBedrag;
    Currency BTWEXBedrag;
    std::optional<int> Relsoort; // the VAT mutation leaves it at its default
    QString grbkstplindex;
    QString DagboekBoekdatum;
    QString GrbrekBoekdatum;
};

// The stored keys of a mutation.
QString GrbKstplIndex(const QString& grootboekReknr, int kostenplaats);
QString DagboekBoekdatumSleutel(int dagboekKode, const QString& boekingsDatum);

// A line is posted when it is not posted yet, has RecordKode 1 and an account whose numeric
// value is not 0.
bool WordtGeboekt(const JournaalRegel& regel);
// The line mutation of a line, and its VAT mutation when the line has a VAT account.
GrootboekMutatie RegelMutatie(const JournaalRegel& regel);
std::optional<GrootboekMutatie> BtwMutatie(const JournaalRegel& regel);

// The sub-administration step of a posting: runs inside the posting's transaction, with the
// document's lines not yet marked. Both calls return an empty text when all is well, or the
// Dutch message of the problem; the posting is then refused and rolled back.
class SubAdminVerwerker {
public:
    virtual ~SubAdminVerwerker() = default;
    // Before anything is written: whether this document can be processed.
    virtual QString controleer(Session& s, const QString& boekstukNr) = 0;
    // Once per posting, after the writes of the first posted line (the document's number and
    // that line's booking date "yyyymmdd").
    virtual QString VerwerkSubAdministratie(Session& s, const QString& boekstukNr, const QString& boekingsDatum) = 0;
};

// The step of a program without sub-administration processing: a document without
// sub-administration lines passes; one with them is refused, so no payment is silently
// dropped.
class GeenSubAdministratie : public SubAdminVerwerker {
public:
    QString controleer(Session& s, const QString& boekstukNr) override;
    QString VerwerkSubAdministratie(Session&, const QString&, const QString&) override { return {}; }
};
// True when the document has a line with a sub-administration reference, or unposted
// sub-administration lines.
bool HeeftSubAdminRegels(Session& s, const QString& boekstukNr);

struct PostRequest {
    QString boekstukNr;           // zero-filled, as the lines are stored
    bool regelInWijziging = false; // a line of the document is being changed on the screen
    bool enkelzijdig = false;     // the explicit one-sided memorial booking: no balance check
    bool saldiBijwerken = true;   // add the amounts to the account balances (without: only each
                                  // posted line's own account gets its MutatieDatum)
    bool dagboekBijwerken = true; // set the journal's last number, date and period
    // The opening balance: one mutation per line of the line's amount (also as its amount
    // excluding VAT), no VAT mutation, no relation kind, and only the journal's last number
    // and date set (its period stays).
    bool beginbalans = false;
    // Post (and mark) only these line numbers; all lines of the document when not given.
    std::optional<std::set<int>> regels;
    // The period every posted line takes, on its mutations and on the line itself (a corrected
    // document whose stored period was no period of the year); each line's own when not given.
    std::optional<int> periode;
    // Runs inside the posting's transaction after the last write, before the commit: what the
    // caller must store together with the posting. Throwing rolls the posting back.
    std::function<void(db::Database&)> binnenTransactie;
    // The screen and handler that asked for the posting, named in the message of an
    // unexpected failure (the entry screen's save button: "Journalisering", "cmdSave_Click").
    common::FoutPlaats herkomst;
};

struct PostResult {
    enum class Status {
        Posted,           // committed (possibly with no line to post: every line marked)
        NoLines,          // Journaal holds no rows at all: nothing happens
        LineBeingChanged, // refused: a line of the document is being changed
        DocumentNotFound, // no row of the document
        AccountMissing,   // a mutation's account is not in the chart of accounts
        JournalMissing,   // the journal of a posted line does not exist
        VatWithoutAccount, // a VAT amount on a line without a VAT account
        Unbalanced,       // the mutations' debit and credit differ
        SubAdminFailed,   // the sub-administration step refused
        Geweigerd,        // the caller's own check refused (postMutaties)
        Busy,             // another posting is running in this program, or the database stays locked
        DatabaseError,
    };
    Status status = Status::Posted;
    QString melding;       // the message to show; empty when posted
    int linesPosted = 0;   // lines that became mutations
    int mutaties = 0;      // mutations written
    bool ok() const { return status == Status::Posted; }
};

// Posts one document. Shows nothing and lets no window events run while it posts; the caller
// shows `melding` after it returns. After a posting into a year whose balance was already
// carried into the next year it asks whether to carry it again (NaBoekingInOvergebrachtJaar).
PostResult postDocument(Session& s, const PostRequest& request, SubAdminVerwerker& subAdmin);

// A document posted straight from its ledger mutations, without Journaal lines (the
// automatic bookings): the same writes, balance rule, checks and transaction as a posting
// of lines.
struct MutatiePostRequest {
    // Runs first inside the transaction, with the write lock held, so it sees the tables as
    // the posting writes them: fills the mutations to post, or returns the message of a
    // refusal (nothing is then written).
    std::function<QString(db::Database&, std::vector<GrootboekMutatie>&)> opbouw;
    // Period 0 goes to the running mutations like any other period, not to the opening
    // balance.
    bool periode0Lopend = false;
    // Set the journal's last number, date and period from the first mutation.
    bool dagboekBijwerken = true;
    // Each account's MutatieDatum takes its mutation's booking date instead of today (the
    // bank statements).
    bool mutatieDatumIsBoekingsdatum = false;
    // The amount is taken off the running column of the opposite side instead of added to its
    // own (a credit lowers MutatieLopendDebet, a debit MutatieLopendCredit): the account's
    // balance comes out the same (the write-off of contributions).
    bool tegenkolomVerlagen = false;
    // The sentence that closes the message of a refusal by the engine or of a failure;
    // "De journaalpost is niet verwerkt." when empty.
    QString nietGeboektTekst;
    // As in PostRequest: what must be stored in the same transaction, after the last write.
    std::function<void(db::Database&)> binnenTransactie;
    // Other databases the posting holds beside its own (the years beside the open one, whose
    // statement lines it checks; every program takes years in their order): `voorTransactie`
    // takes those that come before this year, before the posting's own write lock (`opbouw`
    // takes the others); `naTransactie` lets them go once the transaction has ended, committed
    // or not, before the question after it. A busy one refuses the posting with the busy text.
    std::function<void()> voorTransactie;
    std::function<void()> naTransactie;
    common::FoutPlaats herkomst;
    // Each account's MutatieDatum is set with its balance; without, only the balance columns
    // change (the mutation file of the member administration).
    bool mutatieDatumBijwerken = true;
    // Told after each mutation written, with the number written and the number to write:
    // a progress bar set and painted inside the transaction, never letting events run.
    std::function<void(int geschreven, int totaal)> voortgang;
    // The message of an unexpected failure (a busy database keeps the busy message); the
    // unexpected-failure text of `herkomst` when empty.
    std::function<QString(const std::exception&)> foutTekst;
};
// Status Posted with `mutaties` 0 when `opbouw` gave none (nothing is written then);
// Geweigerd carries the refusal of `opbouw`. The same question as postDocument after it.
PostResult postMutaties(Session& s, const MutatiePostRequest& request);

// The refusal of a posting whose journal no longer exists, closed by `gevolg` ("De
// journaalpost is niet verwerkt." when empty).
QString OntbrekendDagboekTekst(int dagboekKode, const QString& gevolg = {});

} // namespace tv::entry
