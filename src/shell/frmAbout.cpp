/*
 * Builds a modal about box with the product name in doubled bold type, the version, the build date
 * and, when the session has a root folder, the place where the books are kept. Everything is put
 * together in the constructor, which reads the session without keeping it. The OK button accepts
 * and so closes the dialog.
 */
#include "shell/frmAbout.h"

#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "shell/wizIntroductie.h"

#include <QtCore/QDir>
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
    // Where the books are kept.
    if (!s.RootPad.isEmpty()) {
        auto* kop = new QLabel(GegevensmapTekst(), this);
        auto* map = new QLabel(QDir::toNativeSeparators(MetSlash(s.RootPad)), this);
        map->setObjectName(QStringLiteral("lblGegevensmap"));
        map->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->insertWidget(l->indexOf(lblBuild_) + 1, kop);
        l->insertWidget(l->indexOf(kop) + 1, map);
    }
    setWindowTitle(QStringLiteral("Over ") + ProductNaam);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    QApplication::restoreOverrideCursor();
}

} // namespace tv::shell
