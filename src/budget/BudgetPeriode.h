// The budget against the realisation: for one period of the open fiscal year, per ledger
// account, the amounts posted in that period and in the periods up to it beside the budget of
// the same span, over every cost centre together ("integraal") or over the chosen ones. The
// cell texts of the comparison list and of its print, and the picture of the budget overview.
#pragma once

#include "platform/db/Currency.h"
#include "reports/Rapportselectie.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tv::common { class Session; }

namespace tv::budget {

using common::Session;

// An amount as the budget reports print it: in whole units, a half away from zero, both signs
// alike. What is printed adds up as a reader checks it: a deviation is the difference of the
// printed amounts beside it, and a total the sum of the printed amounts above it (so a total
// is the sum of its column's amounts, each rounded, never the rounded exact sum).
Currency HeleEenheden(Currency bedrag);
// An amount cell of the comparison: the amount in whole units as digits, "" when that is 0, and
// a negative amount as "<", its digits and ">" (-1234,56 gives "<1235>", -0,40 "").
QString celBedrag(Currency bedrag);
// A cell read back as the totals of the print read it: the leading digits, negated when the
// cell starts with "<"; "" and a text without digits give 0.
std::int64_t leesCel(const QString& cel);
// The budget overview's picture "####,###": whole units as HeleEenheden rounds them, grouped
// with the session's thousands separator, "" for 0, a leading "-" for a negative amount.
QString budgetBedrag(const Session& s, Currency bedrag);

// The period typed: its leading number ("" or a letter gives 0, which is refused).
double LeesVerslagperiode(const QString& tekst);
inline const QString GeenVerslagperiodeMelding = QStringLiteral("U dient nog een verslagperiode in te geven!");

// Which accounts take part: "Balans", "Verlies/winst" or "Balans+V/W".
enum class RekeningSoort { Balans, VerliesWinst, Beide };

// One listed account.
struct BudgetPeriodeRegel {
    QString HuidigRekNr;
    QString tekst;         // "4100-03", or "4100-" for "integraal"
    QString omschrijving;
    Currency realisatie;   // period P
    Currency realisatieTm; // periods 1 up to and including P
    Currency BudgetPeriode, BudgetTmPeriode;
    bool KostenplaatsGevonden = false;

    // The eight cells of the list, the account text first; each deviation the difference of
    // the two amounts printed beside it.
    std::array<QString, 8> cellen() const;
};

// The comparison for period p: the accounts of the kind in chart order, without subtotal
// lines, accounts numbered 0 and accounts without any figure; in cost-centre mode only the
// accounts budgeted on a chosen cost centre. One read of the chart, one aggregate over the
// mutations and one read of the year's budget rows, in one read snapshot.
std::vector<BudgetPeriodeRegel> BerekenBudgetPeriode(Session& s, double p, RekeningSoort soort,
                                                     const reports::KostenplaatsSelectie& selectie);

} // namespace tv::budget
