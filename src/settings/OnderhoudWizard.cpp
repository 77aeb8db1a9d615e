#include "settings/OnderhoudWizard.h"

#include "common/Schermregels.h"
#include "common/Session.h"
#include "settings/Onderhoud.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::settings {

using namespace tv::common;

OnderhoudWizard::OnderhoudWizard(Session& s, const Teksten& t, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setWindowTitle(t.caption);
    auto* hoofd = new QVBoxLayout(this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont vet = lblStatus->font();
    vet.setBold(true);
    lblStatus->setFont(vet);
    lblStatusDetail = new QLabel(this);
    lblStatusDetail->setObjectName(QStringLiteral("lblStatusDetail"));
    hoofd->addWidget(lblStatus);
    hoofd->addWidget(lblStatusDetail);
    auto* lijn = new QFrame(this);
    lijn->setFrameShape(QFrame::HLine);
    lijn->setFrameShadow(QFrame::Sunken);
    hoofd->addWidget(lijn);

    // The two pages lie on one another: the window has the room of the larger from the start,
    // so it keeps its size when the run shows the progress page.
    paginas_ = new QStackedWidget(this);
    paginas_->setObjectName(QStringLiteral("WizardPaginas"));

    // The choice page.
    auto* p0 = new QWidget(paginas_);
    p0->setObjectName(QStringLiteral("WizardPanel0"));
    auto* l0 = new QVBoxLayout(p0);
    auto* uitleg = new QLabel(t.uitleg, p0);
    uitleg->setWordWrap(true);
    l0->addWidget(uitleg);
    l0->addWidget(new QLabel(t.prompt, p0));
    auto* rij = new QHBoxLayout;
    UserText = new QLineEdit(p0);
    UserText->setObjectName(QStringLiteral("UserText"));
    UserText->setReadOnly(true);
    cmdBrowse = new QPushButton(QStringLiteral("&Bladeren"), p0);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    rij->addWidget(UserText, 1);
    rij->addWidget(cmdBrowse);
    l0->addLayout(rij);
    lblVolgende1 = new QLabel(t.volgende, p0);
    lblVolgende1->setObjectName(QStringLiteral("lblVolgende1"));
    HoudRuimteVrij(lblVolgende1);
    lblVolgende1->hide();
    l0->addWidget(lblVolgende1);
    auto* groep = new QGroupBox(QStringLiteral("Gegevens laatst gemaakte backup"), p0);
    auto* g = new QGridLayout(groep);
    const char* labels[3] = {"Datum:", "Door:", "Locatie:"};
    for (int i = 0; i < 3; ++i) {
        txtUser[i] = new QLineEdit(groep);
        txtUser[i]->setObjectName(QStringLiteral("txtUser%1").arg(i));
        txtUser[i]->setReadOnly(true);
        g->addWidget(new QLabel(QString::fromLatin1(labels[i]), groep), i, 0);
        g->addWidget(txtUser[i], i, 1);
    }
    l0->addWidget(groep);
    if (t.metGebruikersNoot) {
        auto* noot = new QFrame(p0);
        noot->setObjectName(QStringLiteral("pictMultiUser"));
        noot->setFrameShape(QFrame::StyledPanel);
        auto* nl = new QHBoxLayout(noot);
        auto* letop = new QLabel(QStringLiteral("Let op:"), noot);
        letop->setFont(vet);
        nl->addWidget(letop);
        nl->addWidget(new QLabel(QStringLiteral("Andere gebruikers mogen niet ingelogd zijn als u een backup maakt!"), noot), 1);
        l0->addWidget(noot);
    }
    paginas_->addWidget(p0);
    WizardPanel[0] = p0;

    // The progress page.
    auto* p1 = new QWidget(paginas_);
    p1->setObjectName(QStringLiteral("WizardPanel1"));
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(t.voortgang, p1));
    auto* frame = new QGroupBox(p1);
    auto* f = new QGridLayout(frame);
    lblBestandsnaam = new QLabel(frame);
    lblBestandsnaam->setObjectName(QStringLiteral("lblBestandsnaam"));
    ProgressBarOnderdeel = new QProgressBar(frame);
    ProgressBarOnderdeel->setObjectName(QStringLiteral("ProgressBarOnderdeel"));
    ProgressBarTotaal = new QProgressBar(frame);
    ProgressBarTotaal->setObjectName(QStringLiteral("ProgressBarTotaal"));
    for (QProgressBar* b : {ProgressBarOnderdeel, ProgressBarTotaal}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    f->addWidget(new QLabel(QStringLiteral("Bestand:"), frame), 0, 0);
    f->addWidget(lblBestandsnaam, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Progressie:"), frame), 1, 0);
    f->addWidget(ProgressBarOnderdeel, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Totaal:"), frame), 2, 0);
    f->addWidget(ProgressBarTotaal, 2, 1);
    l1->addWidget(frame);
    l1->addStretch();
    paginas_->addWidget(p1);
    WizardPanel[1] = p1;
    hoofd->addWidget(paginas_);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    Cancel = new QPushButton(QStringLiteral("&Annuleren"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Verder = new QPushButton(QStringLiteral("&Starten"), this);
    Verder->setObjectName(QStringLiteral("Verder"));
    Verder->setEnabled(false);
    Verder->setAutoDefault(false);
    Cancel->setAutoDefault(false);
    knoppen->addWidget(Cancel);
    knoppen->addWidget(Verder);
    hoofd->addLayout(knoppen);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        cmdBrowse->setFocus();
        browse();
    });
    connect(Verder, &QPushButton::clicked, this, [this] {
        Verder->setFocus();
        if (WizardStap != 0)
            return;
        WizardStap = 1;
        toonPagina(1);
        Verder->setEnabled(false);
        Cancel->setEnabled(false);
        starten();
    });
    connect(Cancel, &QPushButton::clicked, this, [this] {
        Cancel->setFocus();
        reject();
    });
    toonPagina(0);
    setTabOrder(cmdBrowse, Verder);
    cmdBrowse->setFocus();
}

void OnderhoudWizard::toonPagina(int i)
{
    paginas_->setCurrentIndex(i);
}

void OnderhoudWizard::ShowLaatsteBackup()
{
    const LaatsteBackupTekst t = tv::settings::ShowLaatsteBackup(s_);
    txtUser[0]->setText(t.datum);
    txtUser[1]->setText(t.door);
    txtUser[2]->setText(t.locatie);
}

bool OnderhoudWizard::voortgang(const QString& omschrijving, int pb, int pt)
{
    lblBestandsnaam->setText(omschrijving);
    ProgressBarOnderdeel->setValue(qBound(0, pb, 100));
    ProgressBarTotaal->setValue(qBound(0, pt, 100));
    pomp_(0); // the window paints at most every 50 ms
    return true;
}

} // namespace tv::settings
