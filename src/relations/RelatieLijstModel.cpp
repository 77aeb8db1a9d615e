/*
 * Keeps the relations in memory as a flat table of two columns and answers the view from that
 * vector. Filling resets the model and sorting reorders the vector in place, so a row number kept
 * from before may stand for another relation; rijVan finds the row again by its number.
 */
#include "relations/RelatieLijstModel.h"

#include <algorithm>

namespace tv::relations {

RelatieLijstModel::RelatieLijstModel(QObject* parent) : QAbstractTableModel(parent) {}

void RelatieLijstModel::vul(std::vector<RelatieRegel> regels)
{
    beginResetModel();
    regels_ = std::move(regels);
    // Trimmed once here, so that display and sorting use the same text. The sort direction is not
    // reset by a new filling.
    for (auto& r : regels_)
        r.bedrijfsnaam = r.bedrijfsnaam.trimmed();
    endResetModel();
}

int RelatieLijstModel::rijVan(const QString& relnr) const
{
    for (size_t i = 0; i < regels_.size(); ++i)
        if (regels_[i].relnr == relnr)
            return int(i);
    return -1;
}

void RelatieLijstModel::sorteerKlik(int kolom)
{
    // Returns before the flip, so a click on an empty list does not use up a direction.
    if (regels_.empty())
        return;
    oplopend_ = !oplopend_;
    const bool op = oplopend_;
    auto tekst = [kolom](const RelatieRegel& r) -> const QString& { return kolom == 0 ? r.relnr : r.bedrijfsnaam; };
    emit layoutAboutToBeChanged();
    // Descending swaps the comparison instead of reversing the result, so equal texts keep their
    // earlier order both ways. Numbers are compared as text: "10" comes before "9" when ascending.
    std::stable_sort(regels_.begin(), regels_.end(), [&](const RelatieRegel& a, const RelatieRegel& b) {
        const int c = QString::compare(tekst(a), tekst(b), Qt::CaseInsensitive);
        return op ? c < 0 : c > 0;
    });
    emit layoutChanged();
}

int RelatieLijstModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no children; a table model must answer 0 there or a view could take it
    // for a tree.
    return parent.isValid() ? 0 : int(regels_.size());
}

int RelatieLijstModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant RelatieLijstModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(regels_.size()))
        return {};
    const auto& r = regels_[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? r.relnr : r.bedrijfsnaam;
    if (role == Qt::UserRole)
        return r.relnr;
    return {};
}

QVariant RelatieLijstModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Relnr.") : QStringLiteral("Naam");
}

} // namespace tv::relations
