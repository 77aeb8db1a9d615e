/*
 * Shows a modal window that checks the stored ledger balances against the mutations and, if
 * ticked, corrects the balances that differ. The constructor builds the controls, and
 * cmdExecute_Click runs ControleerGrootboek on a worker thread and keeps its outcome in
 * resultaat_. From there the counts go to the status fields and the list of differences to
 * report_, which the print button hands to the print screen. While bezig_ is set, neither the
 * close button, Escape nor the window frame can close the form, because the running check still
 * uses its members.
 */
#include "ledger/frmGrootboekControle.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Voortgang.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The field is read-only whatever aan says; aan decides only whether it looks enabled. Giving Base
// the button colour shows the user that nothing can be typed here.
void alleenLezen(QLineEdit* e, bool aan)
{
    e->setReadOnly(true);
    e->setEnabled(aan);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    e->setPalette(pal);
}

} // namespace

frmGrootboekControle::frmGrootboekControle(Session& s, QWidget* parent) : QDialog(parent), s_(s), report_(s)
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmGrootboekControle"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QLabel(QStringLiteral("Controle grootboekrekening / mutaties"), this);
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    hoofd->addWidget(kop);
    for (const char* t : {"Dit onderdeel zal de saldo's berekenen via het grootboek en de grootboekmutaties.",
                          "Eventuele saldoverschillen worden hiermee opgespoord.",
                          "Indien u wilt dat de saldoverschillen worden aangepast aan het berekende saldo via de "
                          "grootboekmutaties, dan kunt u dat hier aangeven:"}) {
        auto* l = new QLabel(QString::fromUtf8(t), this);
        l->setWordWrap(true);
        hoofd->addWidget(l);
    }
    chkControle_ = new QCheckBox(QStringLiteral("Bij het controleren eventuele saldoverschillen aanpassen en OPSLAAN."), this);
    chkControle_->setObjectName(QStringLiteral("chkControle"));
    hoofd->addWidget(chkControle_);

    auto* status = new QGroupBox(QStringLiteral("Status controle"), this);
    auto* grid = new QGridLayout(status);
    // The index is also the number in the object name and the key used by the table below and by
    // toonTellers, so these must stay in step.
    for (int i = 0; i < 11; ++i) {
        UserText[size_t(i)] = new QLineEdit(status);
        UserText[size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
        alleenLezen(UserText[size_t(i)], true);
    }
    const struct {
        const char* label;
        int veld;
    } regels[] = {{"Bedrag DEBET:", 2},           {"Bedrag CREDIT:", 3},          {"Saldo grootboek:", 4},
                  {"Bedrag mutaties DEBET:", 5}, {"Bedrag mutaties CREDIT:", 6}, {"Saldo mutaties:", 7},
                  {"Gecontroleerd:", 8},          {"Correct saldo:", 9},           {"Onjuist saldo:", 10}};
    grid->addWidget(new QLabel(QStringLiteral("Grootboeknr.:"), status), 0, 0);
    grid->addWidget(UserText[0], 0, 1);
    grid->addWidget(UserText[1], 0, 2);
    // Row 0 holds the account fields 0 and 1 side by side. The rest start at row 1 in table order,
    // so field 2 lands on row 1 and field 10 on row 9.
    int rij = 1;
    for (const auto& r : regels) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), status), rij, 0);
        grid->addWidget(UserText[size_t(r.veld)], rij, 1);
        ++rij;
    }
    pictLetOp_ = new QLabel(status);
    pictLetOp_->setObjectName(QStringLiteral("pictLetOp"));
    pictLetOp_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    pictLetOp_->setVisible(false);
    grid->addWidget(pictLetOp_, 8, 2);
    hoofd->addWidget(status);

    auto* voortgang = new QHBoxLayout;
    voortgang->addWidget(new QLabel(QStringLiteral("Progressie:"), this));
    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    voortgang->addWidget(progressBar_, 1);
    hoofd->addLayout(voortgang);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute_ = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute_->setObjectName(QStringLiteral("cmdExecute"));
    cmdPrinten_ = new QPushButton(QStringLiteral("Af&drukken"), this);
    cmdPrinten_->setObjectName(QStringLiteral("cmdPrinten"));
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdExecute_, cmdPrinten_, cmdClose_}) {
        // Qt makes push buttons in a dialog auto-default, which lets Enter press one from another
        // control. Turned off, a stray Enter does not start a check that may store corrections.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    hoofd->addLayout(knoppen);
    auto* veldregels = new common::Veldregels(s_, this);
    veldregels->knop(cmdExecute_, [this] { cmdExecute_Click(); });
    veldregels->knop(cmdPrinten_, [this] { cmdPrinten_Click(); });
    veldregels->knop(cmdClose_, [this] { cmdClose_Click(); });

    // Printing stays off until a run has found differences, as report_ has nothing to show before
    // that.
    cmdPrinten_->setEnabled(false);
    chkControle_->setChecked(false);
    // Without accounts there is nothing to check, so only the close button stays usable.
    if (!tabellen::HeeftRekeningen(s_.database())) {
        for (QLineEdit* e : UserText)
            e->setEnabled(false);
        chkControle_->setEnabled(false);
        cmdExecute_->setEnabled(false);
    }
    // Centred across, its top at one third of the height the form leaves free.
    adjustSize();
    if (QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect vrij = scherm->availableGeometry();
        // With 1080 pixels free and a form 480 high, the top comes at (1080 - 480) / 3 = 200,
        // leaving 400 below.
        move(vrij.left() + (vrij.width() - width()) / 2, vrij.top() + (vrij.height() - height()) / 3);
    }
    SetDefaultPointer();
}

frmGrootboekControle::~frmGrootboekControle() = default;

// Shows the totals of the last finished run. Call it only after resultaat_ has been filled; the
// warning icon follows from the same counts, so it disappears again after a run without
// differences.
void frmGrootboekControle::toonTellers()
{
    for (int i = 0; i <= 7; ++i)
        UserText[size_t(i)]->clear();
    UserText[8]->setText(QString::number(resultaat_.gecontroleerd));
    UserText[9]->setText(QString::number(resultaat_.correct));
    UserText[10]->setText(QString::number(resultaat_.onjuist));
    pictLetOp_->setVisible(resultaat_.onjuist > 0);
}

void frmGrootboekControle::cmdExecute_Click()
{
    // The window keeps handling events during the check, so a second start must be refused here.
    if (bezig_)
        return;
    SetBusyPointer();
    bezig_ = true;
    // Results of an earlier run must not be printed while a new one is busy. If the new run fails,
    // the button stays off, and the older differences still in report_ stay out of reach.
    cmdPrinten_->setEnabled(false);
    cmdExecute_->setEnabled(false);
    chkControle_->setEnabled(false);
    pictLetOp_->setVisible(false);
    progressBar_->setValue(0);
    // Read once, before the worker starts: the thread then needs no widget, and the check, the
    // error name and the final message all follow the same choice.
    const bool corrigeren = chkControle_->isChecked();
    // On a failure nothing was stored: the transaction was rolled back.
    // The check sums every mutation, most of a second on a book of 10^6: it runs on a worker
    // thread with a connection of its own, its transaction there, while the window paints and
    // the bar follows it.
    const QString pad = s_.database().path();
    const bool gelukt = common::MetFoutafhandeling(
        [&] {
            Werkdraad draad;
            draad.draai(
                [&] {
                    // Only the path crosses to the worker; the connection is opened, used and
                    // closed on that thread, apart from the one the session holds.
                    const auto d = db::Database::open(pad);
                    // The worker leaves the progress bar alone and passes its value through meld.
                    // The function below takes the last number and ignores the text and the first
                    // number.
                    resultaat_ = ControleerGrootboek(*d, corrigeren, [&](int v) { draad.meld({}, v, v); });
                },
                [this](const QString&, int, int v) {
                    progressBar_->setValue(v);
                    return true;
                });
        },
        common::MeldOnbekendeFout(s_, this,
                                  {QStringLiteral("Grootboekcontrole"),
                                   corrigeren ? QStringLiteral("RepairGrootboek") : QStringLiteral("CheckGrootboek")}));
    SetDefaultPointer();
    if (gelukt) {
        // Fills the bar whatever value was reported last.
        progressBar_->setValue(100);
        // The report gets its differences before the print button is enabled further down.
        report_.verschillen = resultaat_.verschillen;
        toonTellers();
        if (resultaat_.onjuist > 0) {
            cmdPrinten_->setEnabled(true);
            const QString eerste = corrigeren ? QStringLiteral("LET OP: Er zijn verschillen aangetroffen en aangepast.")
                                              : QStringLiteral("LET OP: Er zijn verschillen aangetroffen !");
            s_.MsgBox(eerste + CrLf + CrLf + QStringLiteral("Klik op 'Afdrukken' om het statusrapport te printen."),
                      ui::vbExclamation | ui::vbOKOnly, s_.MeldingTitel, this);
            // Focus comes after enabling, since a disabled button cannot take it, and after the
            // message, so that the user returns to the button it mentions.
            cmdPrinten_->setFocus();
        } else {
            s_.MsgBox(QStringLiteral("Er zijn geen verschillen aangetroffen."), ui::vbInformation | ui::vbOKOnly,
                      s_.MeldingTitel, this);
        }
    }
    // Reached after success and failure alike, so that the user can try again. The print button is
    // left as the run set it.
    cmdExecute_->setEnabled(true);
    chkControle_->setEnabled(true);
    bezig_ = false;
}

void frmGrootboekControle::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, report_, this);
}

void frmGrootboekControle::cmdClose_Click()
{
    // Calls the base class directly: the form's own reject() leads back here and would recurse
    // without end.
    if (!bezig_)
        QDialog::reject();
}

void frmGrootboekControle::reject()
{
    // Escape is the close button.
    cmdClose_Click();
}

void frmGrootboekControle::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the form open during a run. Otherwise the base class calls
    // reject(), which takes the same route as the close button.
    if (bezig_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void OpenFrmGrootboekControle(Session& s, QWidget* parent)
{
    // The form lives on the stack and exec() returns only once it is closed, so the session must
    // outlast this call.
    frmGrootboekControle f(s, parent);
    f.exec();
}

} // namespace tv::ledger
