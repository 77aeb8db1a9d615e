// The Dutch VAT return: the eleven kinds an account can be tied to, the mapping table
// BTWAangifteReknrs, and the return computed from the posted ledger mutations.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

inline constexpr int AantalBTWSoorten = 11;

// The caption of every kind 0..10 (the option texts of the screen, printed on the return).
const std::array<QString, AantalBTWSoorten>& BTWSoortTeksten();
// The kind whose caption equals the trimmed text exactly; nothing when none does.
std::optional<int> GetBTWSoort(const QString& tekst);

// One row of the mapping: an account and its kind (nothing: a stored value outside 0..10).
struct BTWAangifteRekening {
    QString GrootboekReknr;
    std::optional<int> BTWsoort;
};
// The mapping in key order.
std::vector<BTWAangifteRekening> LeesBTWAangifteReknrs(db::Database& d);
// Replaces the whole mapping by these rows, in this order, in one transaction: on failure
// the old mapping stays (the error is thrown). Rows without a kind are not stored.
void SaveBTWAangifteReknrs(db::Database& d, const std::vector<BTWAangifteRekening>& rijen);
// Deletes the mapping of one account at once.
void DeleteBTWAangifteReknr(db::Database& d, const QString& grootboekReknr);

// The periods of a return: from and to, both 1..12, from <= to.
struct BTWPeriode {
    int vanaf = 1;
    int tm = 12;
};

// The check of the period boxes of a period return (the value of a box is its leading
// number, 0 for an empty box).
enum class BTWPeriodeFout { Geen, BuitenBereik, TmVoorVanaf };
int PeriodeWaarde(const QString& tekst);
BTWPeriodeFout ControleerBTWPeriode(const QString& vanaf, const QString& tm);

struct BTWAangifteResultaat {
    // Per kind: the debit and credit of the counted mutations, and credit - debit.
    std::array<Currency, AantalBTWSoorten> BTWDebet{};
    std::array<Currency, AantalBTWSoorten> BTWCredit{};
    std::array<Currency, AantalBTWSoorten> BTWSaldo{};
    // Per mapped account with at least one counted mutation: credit - debit.
    QHash<QString, Currency> perRekening;
};

// The return over all periods (opening balances, period 0, included) or over a range of
// periods: the mutations of every account in BTWAangifteReknrs, in one grouped query. A
// mutation whose DCKode is "D" is a debit, any other a credit. An account whose stored kind
// is outside 0..10 counts for its own amount only.
BTWAangifteResultaat BerekenBTWAangifte(db::Database& d, std::optional<BTWPeriode> periode);

// The figures of the return's boxes, in whole units.
struct BTWVakken {
    std::int64_t omzet1a = 0, btw1a = 0;
    std::int64_t omzet1b = 0, btw1b = 0;
    std::int64_t omzet1c = 0, btw1c = 0;
    std::int64_t omzet1d = 0, btw1d = 0;
    std::int64_t omzet1e = 0;
    std::int64_t v5a = 0; // VAT due: the four VAT figures, each rounded before adding
    std::int64_t v5b = 0; // input VAT: the debit balance of the input-VAT accounts
    std::int64_t v5g = 0; // 5a - 5b: 0 or more to pay, below 0 to reclaim
    bool teBetalen() const { return v5g >= 0; }
};
// Reads the result; it changes nothing in it.
BTWVakken BerekenBTWVakken(const BTWAangifteResultaat& r);

} // namespace tv::ledger
