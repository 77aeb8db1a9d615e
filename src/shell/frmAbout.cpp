#include "shell/frmAbout.h"

#include "common/Datum.h"

#include "common/Session.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

frmAbout::frmAbout(Session& s, QWidget* parent) : QDialog(parent)
{
    Q_UNUSED(s);
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* logo = new QLabel(ProductNaam, this);
    logo->setObjectName(QStringLiteral("pictLogo"));
    QFont f = logo->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    logo->setFont(f);
    lblVersie_ = new QLabel(this);
    lblVersie_->setObjectName(QStringLiteral("lblVersie"));
    lblBuild_ = new QLabel(this);
    lblBuild_->setObjectName(QStringLiteral("lblBuild"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    auto* lijn = new QFrame(this);
    lijn->setFrameShape(QFrame::HLine);
    auto* l = new QVBoxLayout(this);
    l->addWidget(logo);
    l->addWidget(lijn);
    l->addWidget(lblVersie_);
    l->addWidget(lblBuild_);
    auto* knop = new QHBoxLayout;
    knop->addStretch();
    knop->addWidget(cmdOK_);
    l->addLayout(knop);
    lblVersie_->setText(QStringLiteral("Versie : ") + ProgrammaVersie);
    lblBuild_->setText(QStringLiteral("Build datum : ") + FormatLangeDatum(ProgrammaDatum));
    setWindowTitle(QStringLiteral("Over ") + ProductNaam);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    QApplication::restoreOverrideCursor();
}

} // namespace tv::shell
