// Filling a combo's list at once.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <utility>
#include <vector>

class QComboBox;

namespace tv::common {

// Replaces the entries of a combo by these texts, each with its item data (Qt::UserRole), in
// one insertion into the combo's model: a list of 10^4 accounts is one change of the list,
// not 10^4. No entry is current afterwards.
void ZetComboItems(QComboBox* combo, const std::vector<std::pair<QString, QVariant>>& items);

} // namespace tv::common
