// The check of the debtor and creditor sub-administration: every relation's open items added
// up and compared with its stored balance, and the open items of debtors and of creditors
// added up for the comparison with the two control accounts. Optionally the stored balances
// are set to the sums found.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// A relation whose stored balance differs from its open items.
struct SaldoVerschil {
    QString relnr;
    Currency opgeslagen; // SALDO as it was
    Currency berekend;   // the sum of its open items
    Currency verschil() const { return berekend - opgeslagen; }
};

struct SubadmControle {
    Currency debiteuren;  // the open amounts of debtor items
    Currency crediteuren; // the open amounts of creditor items
    std::vector<SaldoVerschil> verschillen; // in relation-number order
    int relaties = 0;
};

// One ordered pass over the relations (in relnr order) with their open items: an item is open
// when its amount less paid less written off is not 0; it counts for its relation with its
// amount less paid rounded to cents, and unrounded for the debtor total (kind 0) or the
// creditor total (kind 1). With `opslaan` every differing relation's SALDO becomes its sum,
// read and written in one transaction.
SubadmControle ControleerSubadministratie(Session& s, bool opslaan);

// The balance of a control account as the check shows it: BeginsaldoDebet +
// MutatieCumDebet + MutatieLopendDebet - (MutatieCumCredit + MutatieLopendCredit +
// BeginsaldoCredit); nothing when the account does not exist.
std::optional<Currency> Controlesaldo(Session& s, const QString& reknr);

// The two control accounts of the settings; a number that is empty, not numeric or 0 counts
// as missing.
struct Controlerekeningen {
    QString debiteuren, crediteuren;
    bool aanwezig() const;
};
Controlerekeningen LeesControlerekeningen(Session& s);

} // namespace tv::relations
