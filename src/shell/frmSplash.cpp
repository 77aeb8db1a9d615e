/*
 * Builds a frameless start window and shows it while the PC's local settings are read into the
 * session. Constructing it only lays out the widgets; Form_Load() registers the window, shows it
 * and does the reading. The file-level pointer and SplashActief are set together there and cleared
 * together by Form_Unload() or the destructor, whichever comes first.
 */
#include "shell/frmSplash.h"

#include "common/Run.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Schermschaal.h"
#include "shell/Opstart.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

namespace {
frmSplash* geladen = nullptr;
}

frmSplash::frmSplash(Session& s, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), s_(s)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(ProductNaam);

    auto* pictSplash = new QFrame(this);
    pictSplash->setObjectName(QStringLiteral("pictSplash"));
    pictSplash->setFrameShape(QFrame::Box);
    pictSplash->setAutoFillBackground(true);
    QPalette p = pictSplash->palette();
    p.setColor(QPalette::Window, QColor(230, 232, 250));
    pictSplash->setPalette(p);

    auto* naam = new QLabel(ProductNaam, pictSplash);
    QFont f = naam->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2.5);
    naam->setFont(f);
    naam->setAlignment(Qt::AlignCenter);
    auto* versie = new QLabel(QStringLiteral("Versie ") + ProgrammaVersie, pictSplash);
    versie->setAlignment(Qt::AlignCenter);

    lblStatus_ = new QLabel(pictSplash);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));

    auto* binnen = new QVBoxLayout(pictSplash);
    binnen->addStretch();
    binnen->addWidget(naam);
    binnen->addWidget(versie);
    binnen->addStretch();
    binnen->addWidget(lblStatus_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pictSplash);
    // A twip is 1/1440 inch, so 6300 by 3900 stands for 4.375 by about 2.7 inch.
    setFixedSize(TwipsNaarPixels(this, 6300), TwipsNaarPixels(this, 3900));
}

frmSplash::~frmSplash()
{
    // Only the registered window may clear the shared state; one already unloaded, or replaced by
    // a newer splash, leaves it alone.
    if (geladen == this) {
        geladen = nullptr;
        s_.venster.SplashActief = false;
    }
}

void frmSplash::Form_Load()
{
    geladen = this;
    s_.venster.SplashActief = true;
    PlaatsOpEenDerde(this);
    show();
    raise();
    for (int i = 0; i < 2; ++i)
        common::Bijwerken();
    SetSplashStatus(QStringLiteral("Lokale instellingen van de PC verzamelen..."));
    VerzamelLokaleInstellingen(s_, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    SetSplashStatus(QStringLiteral("Programma starten..."));
}

void frmSplash::SetSplashStatus(const QString& tekst)
{
    lblStatus_->setText(tekst);
    // repaint() draws at once, where update() would wait for the event loop, to which Form_Load()
    // does not return between its texts.
    lblStatus_->repaint();
}

void frmSplash::Form_Unload()
{
    // Hides without deleting; the object stays with its owner.
    hide();
    if (geladen == this) {
        geladen = nullptr;
        s_.venster.SplashActief = false;
    }
}

frmSplash* frmSplash::huidige() { return geladen; }

void frmSplash::Unload(Session& s)
{
    if (geladen)
        geladen->Form_Unload();
    // Also clears the flag when no splash is loaded.
    s.venster.SplashActief = false;
}

} // namespace tv::shell
