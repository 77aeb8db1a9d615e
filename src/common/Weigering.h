// A refused value or action, as a check function returns it and a screen shows it.
#pragma once

#include "platform/ui/Ui.h"

#include <QtCore/QString>

namespace tv::common {

// A refused field or action: the message with its icon and title (empty: MeldingTitel) and
// the field that gets the focus (the form's own number of it; -1: the field being left, or
// for an action the control that has the focus). Check functions return
// std::optional<Weigering>, nothing when the value passes.
struct Weigering {
    QString melding;
    int icoon = ui::vbExclamation;
    QString titel{};
    int veld = -1;
};

} // namespace tv::common
