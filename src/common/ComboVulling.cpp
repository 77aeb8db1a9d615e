/*
 * Gives a combo a new list by building every row first and handing them to the standard item model
 * in one call, with addItem per entry as the fallback for another kind of model.
 */
#include "common/ComboVulling.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>

namespace tv::common {

void ZetComboItems(QComboBox* combo, const std::vector<std::pair<QString, QVariant>>& items)
{
    combo->clear();
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    if (!model) {
        for (const auto& [tekst, data] : items)
            combo->addItem(tekst, data);
    } else if (!items.empty()) {
        QList<QStandardItem*> rijen;
        rijen.reserve(qsizetype(items.size()));
        for (const auto& [tekst, data] : items) {
            auto* it = new QStandardItem(tekst);
            it->setData(data, Qt::UserRole);
            rijen.append(it);
        }
        model->invisibleRootItem()->appendRows(rijen);
    }
    // Inserting into an empty combo can make the first entry current, so the selection is dropped
    // last.
    combo->setCurrentIndex(-1);
}

} // namespace tv::common
