/*
 * Builds the window that the backup and restore wizards share and drives it from choice to run.
 * The derived class supplies the texts, browse() and starten(); the constructor lays out both
 * pages and wires the three buttons to them. A click on Verder_ moves WizardStap from 0 to 1,
 * shows the progress page and calls starten() inside the click handler, so the run reports through
 * voortgang() while that handler is still on the stack. Nothing here sets Bezig or enables
 * Verder_: the derived class has to do both.
 */
#include "settings/OnderhoudWizard.h"

#include "common/Schermregels.h"
#include "common/SessieKern.h"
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

// The widgets are held as plain pointers and never deleted here, since each gets a Qt parent that
// deletes it with the window. The constructor calls neither browse() nor starten(), which are pure
// virtual at this point; they run only from clicks.
OnderhoudWizard::OnderhoudWizard(Session& s, const Teksten& t, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setWindowTitle(t.caption);
    auto* hoofd = new QVBoxLayout(this);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    QFont vet = lblStatus_->font();
    vet.setBold(true);
    lblStatus_->setFont(vet);
    lblStatusDetail_ = new QLabel(this);
    lblStatusDetail_->setObjectName(QStringLiteral("lblStatusDetail"));
    hoofd->addWidget(lblStatus_);
    hoofd->addWidget(lblStatusDetail_);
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
    UserText_ = new QLineEdit(p0);
    UserText_->setObjectName(QStringLiteral("UserText"));
    UserText_->setReadOnly(true);
    cmdBrowse_ = new QPushButton(QStringLiteral("&Bladeren"), p0);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    rij->addWidget(UserText_, 1);
    rij->addWidget(cmdBrowse_);
    l0->addLayout(rij);
    lblVolgende1_ = new QLabel(t.volgende, p0);
    lblVolgende1_->setObjectName(QStringLiteral("lblVolgende1"));
    HoudRuimteVrij(lblVolgende1_);
    lblVolgende1_->hide();
    l0->addWidget(lblVolgende1_);
    auto* groep = new QGroupBox(QStringLiteral("Gegevens laatst gemaakte backup"), p0);
    auto* g = new QGridLayout(groep);
    // The order of these labels is the order in which ShowLaatsteBackup() fills txtUser_: 0 the
    // date, 1 the user, 2 the location.
    const char* labels[3] = {"Datum:", "Door:", "Locatie:"};
    for (int i = 0; i < 3; ++i) {
        txtUser_[i] = new QLineEdit(groep);
        txtUser_[i]->setObjectName(QStringLiteral("txtUser%1").arg(i));
        txtUser_[i]->setReadOnly(true);
        g->addWidget(new QLabel(QString::fromLatin1(labels[i]), groep), i, 0);
        g->addWidget(txtUser_[i], i, 1);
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

    // The progress page.
    auto* p1 = new QWidget(paginas_);
    p1->setObjectName(QStringLiteral("WizardPanel1"));
    auto* l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(t.voortgang, p1));
    auto* frame = new QGroupBox(p1);
    auto* f = new QGridLayout(frame);
    lblBestandsnaam_ = new QLabel(frame);
    lblBestandsnaam_->setObjectName(QStringLiteral("lblBestandsnaam"));
    ProgressBarOnderdeel_ = new QProgressBar(frame);
    ProgressBarOnderdeel_->setObjectName(QStringLiteral("ProgressBarOnderdeel"));
    ProgressBarTotaal_ = new QProgressBar(frame);
    ProgressBarTotaal_->setObjectName(QStringLiteral("ProgressBarTotaal"));
    for (QProgressBar* b : {ProgressBarOnderdeel_, ProgressBarTotaal_}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    f->addWidget(new QLabel(QStringLiteral("Bestand:"), frame), 0, 0);
    f->addWidget(lblBestandsnaam_, 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Progressie:"), frame), 1, 0);
    f->addWidget(ProgressBarOnderdeel_, 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Totaal:"), frame), 2, 0);
    f->addWidget(ProgressBarTotaal_, 2, 1);
    l1->addWidget(frame);
    l1->addStretch();
    paginas_->addWidget(p1);
    hoofd->addWidget(paginas_);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    Cancel_ = new QPushButton(QStringLiteral("&Annuleren"), this);
    Cancel_->setObjectName(QStringLiteral("Cancel"));
    Verder_ = new QPushButton(QStringLiteral("&Starten"), this);
    Verder_->setObjectName(QStringLiteral("Verder"));
    // Stays disabled until a derived class has something to start with. Since a disabled button
    // gives no clicks, starten() cannot run before that.
    Verder_->setEnabled(false);
    // Without this, Qt makes push buttons in a dialog auto-default, and Enter could start or
    // cancel while the focus is elsewhere.
    Verder_->setAutoDefault(false);
    Cancel_->setAutoDefault(false);
    knoppen->addWidget(Cancel_);
    knoppen->addWidget(Verder_);
    hoofd->addLayout(knoppen);

    connect(cmdBrowse_, &QPushButton::clicked, this, [this] {
        cmdBrowse_->setFocus();
        browse();
    });
    connect(Verder_, &QPushButton::clicked, this, [this] {
        Verder_->setFocus();
        // A wizard object runs once: WizardStap is raised before starten() and not put back here,
        // so a click that arrives while the run pumps events, or after it, does nothing.
        if (WizardStap != 0)
            return;
        WizardStap = 1;
        toonPagina(1);
        Verder_->setEnabled(false);
        Cancel_->setEnabled(false);
        starten();
    });
    connect(Cancel_, &QPushButton::clicked, this, [this] {
        Cancel_->setFocus();
        reject();
    });
    toonPagina(0);
    setTabOrder(cmdBrowse_, Verder_);
    cmdBrowse_->setFocus();
}

void OnderhoudWizard::toonPagina(int i)
{
    paginas_->setCurrentIndex(i);
}

// Fills the three fields from the record of the session's administration. The free function has
// the same name, so the call needs its namespace; unqualified, it would find this method instead.
void OnderhoudWizard::ShowLaatsteBackup()
{
    const LaatsteBackupTekst t = tv::settings::ShowLaatsteBackup(s_);
    txtUser_[0]->setText(t.datum);
    txtUser_[1]->setText(t.door);
    txtUser_[2]->setText(t.locatie);
}

// Shows one report of the run. With pb 40 and pt 70 the bars stand at 40 and 70; with pb -1
// (DeelControle) both turn busy and pt is not used. The result is always true, so a report never
// asks the run to stop.
bool OnderhoudWizard::voortgang(const QString& omschrijving, int pb, int pt)
{
    lblBestandsnaam_->setText(omschrijving);
    // A part DeelControle: the bars show that work goes on, without a fraction.
    const bool fractie = pb != DeelControle;
    // Qt draws a bar with minimum and maximum both 0 as busy. The range goes back to 0..100 before
    // the values are set, so the first report after a check shows a fraction again.
    for (QProgressBar* b : {ProgressBarOnderdeel_, ProgressBarTotaal_})
        b->setRange(0, fractie ? 100 : 0);
    if (fractie) {
        ProgressBarOnderdeel_->setValue(qBound(0, pb, 100));
        ProgressBarTotaal_->setValue(qBound(0, pt, 100));
    }
    pomp_(0); // the window paints at most every 50 ms
    return true;
}

} // namespace tv::settings
