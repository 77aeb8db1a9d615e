// The ledger balance check: every account's balance recomputed from its ledger mutations
// and compared with the balance stored in the account's row; on request the stored
// balance fields of every differing account are rewritten from the mutations.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::ledger {

using common::Session;

// One account whose stored balance differs from its mutations.
struct SaldoVerschil {
    QString GrootboekReknr;
    Currency berekend;  // from the mutations (debit less credit)
    Currency werkelijk; // stored (opening + accumulated + running, debit less credit)
    Currency verschil;  // berekend - werkelijk
};

struct GrootboekControleResultaat {
    int verwerkt = 0;      // account rows, subtotal lines included
    int gecontroleerd = 0; // accounts checked (no subtotal lines)
    int correct = 0;
    int onjuist = 0;
    bool gecorrigeerd = false;
    // Every differing account, in account-number order (no limit).
    std::vector<SaldoVerschil> verschillen;
};

// The sums of one account's mutations.
struct MutatieSommen {
    Currency debet;
    Currency credit;
    Currency beginDebet;  // period 0 only
    Currency beginCredit; // period 0 only
};

// The mutation sums of every account, in one aggregate over the mutations, folded by the
// trimmed account number. A DCKode other than "D" or "C" counts on neither side.
std::vector<std::pair<QString, MutatieSommen>> MutatieSommenPerRekening(Session& s);

// Runs the check over the whole chart. With `corrigeren` every differing account gets
// its opening balance from the period-0 mutations, its accumulated amounts from the
// others and running amounts 0 — all inside one transaction that also holds the sums, so
// a failure leaves every account as it was (the exception is passed on) and no posting of
// another computer can slip in between. Subtotal lines ("*") are never checked.
// `voortgang` is told the share of the account rows read so far (0..100) whenever it grows;
// it runs inside the transaction, so it must not let events run.
GrootboekControleResultaat ControleerGrootboek(Session& s, bool corrigeren,
                                               const std::function<void(int)>& voortgang = {});
GrootboekControleResultaat ControleerGrootboek(db::Database& d, bool corrigeren,
                                               const std::function<void(int)>& voortgang = {});

// Brings the stored balance fields in line with the mutations: every account (no subtotal
// line) whose stored net or opening fields differ from its mutations gets its opening
// balance from the period-0 mutations, its accumulated amounts from the others and running
// amounts 0; the others keep all six fields. Runs inside the caller's transaction when there
// is one. Returns the number of accounts rewritten.
int BrengSaldiInLijn(db::Database& d);

} // namespace tv::ledger

#include "printing/Report.h"

namespace tv::ledger {

using printing::PrintService;
using printing::Report;

// The status report of the last run: every differing account with the balance computed
// from the mutations, the balance stored before the run and their difference.
class GrootboekControleReport : public Report {
public:
    explicit GrootboekControleReport(Session& s) : s_(s) {}
    QString reportKey() const override { return QStringLiteral("grootboekcontrole"); }
    QStringList layouts() const override { return {QStringLiteral("Statusrapport grootboekcontrole")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    std::vector<SaldoVerschil> verschillen;

private:
    Session& s_;
};

} // namespace tv::ledger
