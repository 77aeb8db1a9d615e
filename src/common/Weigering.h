// A refused value or action, as a check function returns it and a screen shows it.
#pragma once

#include "platform/ui/Ui.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common {

// A refused field or action: the message with its icon and title (empty: MeldingTitel) and
// the field that gets the focus (the form's own number of it; -1: the field being left, or
// for an action the control that has the focus). Check functions return
// std::optional<Weigering>, nothing when the value passes: the one shape of a refusal (no bool
// after a message of its own, no text to compare, no exception). A field's check hands it to
// the screen's Veldregels (common/Veldregels.h), which shows it and keeps the focus in the
// field; an action shows it with ToonWeigering.
struct Weigering {
    QString melding; // empty: nothing is shown (a failure of the check has been reported)
    int icoon = ui::vbExclamation;
    QString titel{};
    int veld = -1;
    // The fields emptied once the message is shown, by the form's numbers (-1: the field
    // being left).
    std::vector<int> legen{};
    // The message says what is wrong and the focus goes on all the same: the field is left as
    // when its value passes, and then comes to `veld` when it names one.
    bool verder = false;
};

} // namespace tv::common
