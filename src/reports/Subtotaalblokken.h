// The subtotal blocks of the plain account lists (the trial balance, the final balance):
// listed accounts are grouped by the first one or two characters of their number; the first
// listed account of another prefix closes the group, and the list gets a block with the group's
// sums before that account's line. With width 2 the first character makes a second, coarser
// level whose block follows the fine one when that character changes too. Any other width
// gives no blocks. The caller draws a block (its spacers and its subtotal line).
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>

namespace tv::reports {

// The six amount columns of a list line.
using SubtotaalBedragen = std::array<Currency, 6>;

class SubtotaalGroepen {
public:
    // A block of the group `prefix` with its sums; `leegErna` is false only for the last block
    // of the list.
    using Blok = std::function<void(const QString& prefix, const SubtotaalBedragen& som, bool leegErna)>;
    // `slotZonderRekening`: the closing blocks are written also when no account was listed
    // (their prefix then empty).
    SubtotaalGroepen(int breedte, Blok blok, bool slotZonderRekening = false);

    bool actief() const { return breedte_ == 1 || breedte_ == 2; }
    // Before the line of a listed account, with its six amounts.
    void stap(const QString& reknr, const SubtotaalBedragen& b);
    // After the last account.
    void slot();
    // Adds the amounts to the sums of a level (1 or 2; any other adds nothing): the totals of
    // the lines' own columns, never a net figure.
    void TelSubtotaal(int niveau, const SubtotaalBedragen& b);

private:
    QString prefix(int n) const { return VorigeReknr_.left(n); }

    int breedte_;
    Blok blok_;
    bool slotZonderRekening_;
    bool eersteGehad_ = false;
    QString VorigeReknr_ = QString(10, u' '); // the number that opened the group, 10 characters
    SubtotaalBedragen SubtotaalNiveau1_{}, SubtotaalNiveau2_{};
};

} // namespace tv::reports
