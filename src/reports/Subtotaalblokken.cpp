/*
 * Adds up amounts per leading one or two characters of the account number and hands each finished
 * group to blok_. Call stap() for each account in number order, then slot() once for the groups
 * still open; a group returning later would give a second block.
 */
#include "reports/Subtotaalblokken.h"

namespace tv::reports {

SubtotaalGroepen::SubtotaalGroepen(int breedte, Blok blok, bool slotZonderRekening)
    : breedte_(breedte), blok_(std::move(blok)), slotZonderRekening_(slotZonderRekening)
{
}

void SubtotaalGroepen::stap(const QString& reknr, const SubtotaalBedragen& b)
{
    // Pads or cuts to ten characters, so a short number still has a two-character prefix: "4"
    // groups under "4" and a space.
    const QString nummer = reknr.leftJustified(10, u' ', true);
    if (!eersteGehad_) {
        VorigeReknr_ = nummer;
        eersteGehad_ = true;
    }
    if (breedte_ == 1) {
        if (nummer.left(1) != VorigeReknr_.left(1)) {
            blok_(prefix(1), SubtotaalNiveau1_, true);
            VorigeReknr_ = nummer;
            SubtotaalNiveau1_ = {};
        }
        TelSubtotaal(1, b);
    } else if (breedte_ == 2) {
        if (nummer.left(2) != VorigeReknr_.left(2)) {
            blok_(prefix(2), SubtotaalNiveau1_, true);
            SubtotaalNiveau1_ = {};
            // From 4010 to 4100 only group "40" closes; from 4900 to 5000 both "49" and "4" do.
            // VorigeReknr_ is replaced last because this comparison still needs the old number.
            if (nummer.left(1) != VorigeReknr_.left(1)) {
                blok_(prefix(1), SubtotaalNiveau2_, true);
                SubtotaalNiveau2_ = {};
            }
            VorigeReknr_ = nummer;
        }
        TelSubtotaal(1, b);
        TelSubtotaal(2, b);
    }
}

void SubtotaalGroepen::slot()
{
    // Without any account, blocks with zero sums appear only when slotZonderRekening_ asks for
    // them.
    if (!eersteGehad_ && !slotZonderRekening_)
        return;
    if (breedte_ == 1) {
        blok_(prefix(1), SubtotaalNiveau1_, true);
    } else if (breedte_ == 2) {
        blok_(prefix(2), SubtotaalNiveau1_, true);
        blok_(prefix(1), SubtotaalNiveau2_, false);
    }
}

void SubtotaalGroepen::TelSubtotaal(int niveau, const SubtotaalBedragen& b)
{
    SubtotaalBedragen* doel = niveau == 1 ? &SubtotaalNiveau1_ : niveau == 2 ? &SubtotaalNiveau2_ : nullptr;
    if (!doel)
        return;
    for (std::size_t i = 0; i < b.size(); ++i)
        (*doel)[i] += b[i];
}

} // namespace tv::reports
