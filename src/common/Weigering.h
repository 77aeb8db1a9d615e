// A refused value or action, as a check function returns it and a screen shows it.
#pragma once

#include "platform/ui/Ui.h"

#include <QtCore/QString>

namespace tv::common {

// A refused field or action: the message with its icon and title (empty: MeldingTitel) and
// the field that gets the focus (the form's own number of it; -1: the field being left, or
// for an action the control that has the focus). Check functions return
// std::optional<Weigering>, nothing when the value passes: the one shape of a refusal for new
// and changed checks (no bool after a message of its own, no text to compare, no exception).
// A field's check hands it to the screen's Veldregels (common/Veldregels.h), which shows it
// and keeps the focus in the field; an action shows it with ToonWeigering.
struct Weigering {
    QString melding;
    int icoon = ui::vbExclamation;
    QString titel{};
    int veld = -1;
};

} // namespace tv::common
