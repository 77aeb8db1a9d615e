// What the report screens whose list rows are tagged with their document number do alike
// (the booking overview, the journal entries print): a click on a row offers "Details...",
// and the details open that document, or tell that the row has none.
#pragma once

#include <QtCore/QString>

class QPushButton;
class QTableView;
class QWidget;

namespace tv::common {
class RapportLijstModel;
class Session;
} // namespace tv::common

namespace tv::reports {

// A click on a row: once pending events have run, "Details..." is offered when the list has
// a selected current row.
void DocumentrijKlik(const QTableView* lijst, const common::RapportLijstModel& model, QPushButton* details);

// A double click on a row: with a selected current row "Details..." is offered and true comes
// back, for the details to open.
bool DocumentrijDubbelKlik(const QTableView* lijst, const common::RapportLijstModel& model, QPushButton* details);

// "Details...": the document of the current row (DialoogContext) in frmBoekstukDetails; a row
// without a document number gets the information message `geenSpecificatie`. True when the
// details opened.
bool OpenDocumentDetails(common::Session& s, QWidget* scherm, const QTableView* lijst,
                         const common::RapportLijstModel& model, const QString& geenSpecificatie);

} // namespace tv::reports
