/*
 * Refuses to close the form while bezig() is true, both on reject() and on a close event, and
 * otherwise leaves closing to QDialog.
 */
#include "common/BezigDialoog.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

namespace tv::common {

void BezigDialoog::maakUitvoerKnoppen(QBoxLayout* knoppen, QPushButton*& cmdExecute, QPushButton*& cmdClose)
{
    cmdExecute = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    cmdClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter in a field would
    // then press one of them.
    cmdExecute->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    knoppen->addWidget(cmdExecute);
    knoppen->addWidget(cmdClose);
}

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

} // namespace tv::common
