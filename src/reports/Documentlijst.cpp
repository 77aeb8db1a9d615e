/*
 * Links the rows of a report list to the details of their document. The click functions enable the
 * button but never disable it, and need a filled list with a selected current row. The document
 * number travels as the row's tag through the session's DialoogContext, so it is set before the
 * form opens.
 */
#include "reports/Documentlijst.h"

#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::reports {

void DocumentrijKlik(const QTableView* lijst, const common::RapportLijstModel& model, QPushButton* details)
{
    if (model.aantal() > 0 && common::HuidigeRijGeselecteerd(lijst))
        details->setEnabled(true);
}

bool DocumentrijDubbelKlik(const QTableView* lijst, const common::RapportLijstModel& model, QPushButton* details)
{
    if (model.aantal() == 0 || !common::HuidigeRijGeselecteerd(lijst))
        return false;
    details->setEnabled(true);
    return true;
}

bool OpenDocumentDetails(common::Session& s, QWidget* scherm, const QTableView* lijst,
                         const common::RapportLijstModel& model, const QString& geenSpecificatie)
{
    const QModelIndex i = lijst->currentIndex();
    // Without a current row this stores an empty text, so a number left by an earlier call cannot
    // pass the check below.
    s.overdracht.DialoogContext = i.isValid() ? model.rij(i.row()).tag : QString();
    if (s.overdracht.DialoogContext.isEmpty()) {
        s.MsgBox(geenSpecificatie, ui::vbInformation, s.MeldingTitel, scherm);
        return false;
    }
    common::SetBusyPointer();
    s.openForm(QStringLiteral("frmBoekstukDetails"), scherm);
    common::SetDefaultPointer();
    return true;
}

} // namespace tv::reports
