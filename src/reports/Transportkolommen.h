// The six amount columns of the balance prints (the trial balance, the balance list): three
// debit and credit pairs at fixed x, every amount ending where "Proefbalans" printed at its
// column's x would end, with the running totals of the account rows, the vertical rules
// between the pairs, the carry-over line at the foot of a page and at the head of the next
// ("Transporteren", "Transport"), and the totals line with its double rule.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::printing {
class PageCanvas;
class PrintService;
} // namespace tv::printing

namespace tv::reports {

class Transportkolommen {
public:
    // The x of each amount column on the page, and the template its amounts end on. The last
    // stands at 10040 instead of the layout's 10100: in the report font its amounts, rules and
    // head would end past the right margin of an A4 sheet with a quarter inch it cannot print.
    static constexpr std::array<int, 6> X{3700, 4900, 6200, 7400, 8700, 10040};
    static QString Sjabloon() { return QStringLiteral("Proefbalans"); }

    // `scheidingen`: the x of the vertical rules, drawn from the top of the column heads
    // (set `top` there on every page) down to the pen; `x`: the columns' x when a report
    // places them elsewhere.
    Transportkolommen(common::Session& s, printing::PrintService& p, std::vector<int> scheidingen,
                      std::array<int, 6> x = X);

    // An amount of column b on the current line. A bold amount (a subtotal, a carry-over or
    // a total) ends on the same edge as a normal one: the template is measured in normal weight.
    void bedrag(std::size_t b, const QString& waarde, bool vet, bool eindeRegel = false);
    // Adds an account row's amount, as shown, to its column's running total.
    void tel(std::size_t b, const QString& waarde);
    const std::array<Currency, 6>& som() const { return som_; }
    // The totals carried forward, for a report that keeps its own running totals.
    void zetSom(const std::array<Currency, 6>& som) { som_ = som; }
    // True when the running totals of a pair differ as shown (two decimals).
    bool nietInEvenwicht() const;

    // The carry-over line: at the foot of a page under short rules ("Transporteren"), or at
    // the head of the next page ("Transport") followed by an empty line.
    void transport(bool voet);
    // The totals line under short rules, in bold, with the double rule under it.
    void totaalregel(const QString& label);
    // The warning under the totals that the pairs are not in balance: two lines lower, in bold
    // at the margin, on a line of its own. With `nieuwBlad`, a warning that would run off the
    // foot of the page starts the next page (which `nieuwBlad` begins) instead.
    void waarschuwing(const QString& tekst, const std::function<void()>& nieuwBlad = {});
    // The vertical rules from `top` to the pen.
    void scheidingen();

    double top = 0;

private:
    void strepen(int voor);
    void sommen();

    common::Session& s_;
    printing::PrintService& p_;
    printing::PageCanvas& o_;
    std::vector<int> scheidingen_;
    std::array<int, 6> x_;
    std::array<Currency, 6> som_{};
};

} // namespace tv::reports
