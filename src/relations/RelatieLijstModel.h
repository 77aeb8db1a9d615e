// The model of the relation list: one row per relation with its number ("Relnr.") and its
// trimmed name ("Naam"), the number as the row's tag (Qt::UserRole). Filled at once from one
// ordered query; a header click sorts on the shown text, and the direction flips on every
// click, whichever column.
#pragma once

#include "relations/Relatie.h"

#include <QtCore/QAbstractTableModel>
#include <vector>

namespace tv::relations {

class RelatieLijstModel : public QAbstractTableModel {
public:
    explicit RelatieLijstModel(QObject* parent = nullptr);

    void vul(std::vector<RelatieRegel> regels);
    void leeg() { vul({}); }
    const RelatieRegel& regel(int rij) const { return regels_[size_t(rij)]; }
    const std::vector<RelatieRegel>& regels() const { return regels_; }
    // The row of the relation, or -1.
    int rijVan(const QString& relnr) const;

    // The header click: the next direction (the first click descends).
    void sorteerKlik(int kolom);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<RelatieRegel> regels_;
    bool oplopend_ = true;
};

} // namespace tv::relations
