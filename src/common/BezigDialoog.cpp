#include "common/BezigDialoog.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>

namespace tv {

void BezigDialoog::reject()
{
    if (!bezig())
        QDialog::reject();
}

void BezigDialoog::closeEvent(QCloseEvent* e)
{
    if (bezig()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

BezigRun::BezigRun(bool& vlag, bool wachtPointer) : vlag_(vlag), wachtPointer_(wachtPointer)
{
    vlag_ = true;
    if (wachtPointer_)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BezigRun::~BezigRun()
{
    if (wachtPointer_)
        QApplication::restoreOverrideCursor();
    vlag_ = false;
}

} // namespace tv
