// What the screens of the contribution claims and of their write-off fill and check alike: the
// sales-journal list with the proposal of the only journal, the list of profit-and-loss
// accounts, and the booking-date fields (digits while being edited, the display form after).
#pragma once

#include "common/Weigering.h"

#include <QtCore/QString>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tv::common { class Session; }
namespace tv::tabellen { struct DagboekRij; }

namespace tv::members {

// Fills `lijst` with the sales journals, nothing chosen; with exactly one, chooses it and
// shows its period and its next document number; with none, the list says what it needs (its
// text and its tip). The journals in the list's order.
std::vector<tabellen::DagboekRij> VulVerkoopdagboeken(common::Session& s, QComboBox* lijst, QLineEdit* periode,
                                                      QLineEdit* boekstukNr);
// Fills `lijst` with the profit-and-loss accounts, nothing chosen.
void VulResultaatrekeningen(common::Session& s, QComboBox* lijst);

// Entering a date field (common::DatumveldBinnen) with the screen's flag `omzetten` set while
// the text changes: its handlers take no typing then.
void DatumveldBinnen(QLineEdit* veld, bool& omzetten);
// Leaving it: the accepted date shown in display form (up to 11 characters), or the refusal
// (error icon, the product name as title) that empties the field.
std::optional<common::Weigering> DatumveldVerlaten(const common::Session& s, QLineEdit* veld, bool leegMag);

} // namespace tv::members
