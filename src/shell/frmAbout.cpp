#include "shell/frmAbout.h"

#include "common/Session.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv {

QString LangeDatumTekst(const QString& d)
{
    static const char* maanden[] = {"januari", "februari", "maart", "april",   "mei",      "juni",
                                    "juli",    "augustus", "september", "oktober", "november", "december"};
    if (d.size() != 8)
        return {};
    const int jaar = d.left(4).toInt();
    const int maand = d.mid(4, 2).toInt();
    const int dag = d.mid(6, 2).toInt();
    if (maand < 1 || maand > 12 || dag < 1)
        return {};
    return QString::number(dag) + u' ' + QLatin1String(maanden[maand - 1]) + u' ' + QString::number(jaar);
}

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
    lblBuild_->setText(QStringLiteral("Build datum : ") + LangeDatumTekst(ProgrammaDatum));
    setWindowTitle(QStringLiteral("Over ") + ProductNaam);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    QApplication::restoreOverrideCursor();
}

} // namespace tv
