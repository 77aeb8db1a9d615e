/*
 * Checks the open items of debtors and creditors against their two control accounts and reports
 * where they differ. Form_Load puts the account balances in boxes 7 and 8; a run puts the computed
 * totals in boxes 5 and 9, keeps the differing relations in verschillen_ and compares the boxes in
 * pairs. The status report is printed from verschillen_. While bezig_ is set, a new run, printing
 * and closing are refused. Without control accounts the dialog opens only to say so and then
 * closes itself.
 */
#include "relations/frmRelatiesControleSubadm.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/RelatiesControleSubadmRapport.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace tv::relations {

using namespace tv::common;

void OpenFrmRelatiesControleSubadm(Session& s, QWidget* parent)
{
    frmRelatiesControleSubadm f(s, parent);
    f.exec();
}

namespace {
const QString NietAanwezig = QStringLiteral("niet aanwezig!");
}

frmRelatiesControleSubadm::frmRelatiesControleSubadm(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmRelatiesControleSubadm"));
    setWindowTitle(s_.MeldingTitel);
    setFixedSize(TwipsNaarPixels(this, 9000), TwipsNaarPixels(this, 6900));
    auto* titel = new QLabel(QStringLiteral("Saldocontrole sub-administratie debiteuren/crediteuren met grootboekrekening"), this);
    titel->setObjectName(QStringLiteral("lblTitel"));
    QFont vet = titel->font();
    vet.setBold(true);
    titel->setFont(vet);
    PlaatsTwips(titel, 120, 60, 8700, 300);
    auto label = [&](const QString& tekst, int x, int y, bool isVet = false) {
        auto* l = new QLabel(tekst, this);
        if (isVet)
            l->setFont(vet);
        PlaatsTwips(l, x, y, 1600, 285);
    };
    // The number is both the object name and the place in ut_. Numbers 11 to 19 are not created,
    // so usertext() gives a null pointer for them.
    auto veld = [&](int i, int x, int y, int w = 1500) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        PlaatsTwips(e, x, y, w, 285);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        ZetAchtergrond(e, Knopvlak());
        ut_[std::size_t(i)] = e;
        return e;
    };
    label(QStringLiteral("Relatiegegevens"), 120, 450, true);
    label(QStringLiteral("Relatienr.:"), 120, 780);
    veld(0, 1800, 780);
    label(QStringLiteral("NAW-gegevens:"), 120, 1110);
    TxtAdres_ = new QPlainTextEdit(this);
    TxtAdres_->setObjectName(QStringLiteral("TxtAdres"));
    TxtAdres_->setReadOnly(true);
    PlaatsTwips(TxtAdres_, 1800, 1110, 3500, 800);
    label(QStringLiteral("Openst. saldo:"), 120, 2010);
    veld(6, 1800, 2010);
    label(QStringLiteral("Factuurgegevens"), 5600, 450, true);
    // Each pair ties a box number to its caption. The rows are 330 twips apart, so the five boxes
    // stand at 780, 1110, 1440, 1770 and 2100.
    const std::array<std::pair<int, const char*>, 5> factuur{
        {{1, "Factuurnr.:"}, {2, "Fact. datum:"}, {3, "Fact. bedrag:"}, {4, "Reeds betaald:"}, {10, "Factuur saldo:"}}};
    int y = 780;
    for (const auto& [i, tekst] : factuur) {
        label(QLatin1String(tekst), 5600, y);
        veld(i, 7200, y);
        y += 330;
    }
    label(QStringLiteral("Grootboekgegevens"), 120, 2550, true);
    label(QStringLiteral("Debiteuren:"), 120, 2880);
    veld(7, 1800, 2880);
    label(QStringLiteral("Berekend saldo:"), 120, 3210);
    veld(5, 1800, 3210);
    label(QStringLiteral("Crediteuren:"), 5600, 2880);
    veld(8, 7200, 2880);
    label(QStringLiteral("Berekend saldo:"), 5600, 3210);
    veld(9, 7200, 3210);
    // The computed totals, 5 for debtors and 9 for creditors, stand out in red against the account
    // balances above them.
    for (int i : {5, 9}) {
        QPalette p = ut_[std::size_t(i)]->palette();
        p.setColor(QPalette::Text, Kleuren::Rood);
        ut_[std::size_t(i)]->setPalette(p);
    }
    veld(20, 0, 0, 1335)->hide();
    ControleCheck_ = new QCheckBox(QStringLiteral("Gegevens controleren en wijzigingen OPSLAAN"), this);
    ControleCheck_->setObjectName(QStringLiteral("ControleCheck"));
    PlaatsTwips(ControleCheck_, 120, 3800, 6000, 285);
    label(QStringLiteral("Progressie:"), 120, 4300);
    ProgressBar_ = new QProgressBar(this);
    ProgressBar_->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar_->setRange(0, 100);
    ProgressBar_->setValue(0);
    PlaatsTwips(ProgressBar_, 1800, 4300, 7000, 285);
    cmdExecute_ = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute_->setObjectName(QStringLiteral("cmdExecute"));
    PlaatsTwips(cmdExecute_, 120, 6300, 1500, 375);
    cmdPrint_ = new QPushButton(QStringLiteral("Af&drukken statusrapport"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    PlaatsTwips(cmdPrint_, 1800, 6300, 2500, 375);
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    PlaatsTwips(cmdClose_, 7380, 6300, 1500, 375);
    // Qt makes push buttons in a dialog auto-default, which lets Enter press one; here that could
    // start a run that saves.
    for (QPushButton* b : {cmdExecute_, cmdPrint_, cmdClose_})
        b->setAutoDefault(false);
    // Builds a new error handler at each use. The button handlers keep their own copy of this
    // lambda, because they run long after the constructor has ended.
    const auto fout = [this] { return MeldOnbekendeFout(s_, this, {QStringLiteral("Controle subadministratie"), {}}); };
    auto* regels = new Veldregels(s_, this, cmdClose_);
    regels->knop(cmdExecute_, [this, fout] { MetFoutafhandeling([this] { cmdExecute_Click(); }, fout()); });
    regels->knop(cmdPrint_, [this, fout] { MetFoutafhandeling([this] { cmdPrint_Click(); }, fout()); });
    regels->knop(cmdClose_, [this] { cmdClose_Click(); });
    MetFoutafhandeling([this] { Form_Load(); }, fout());
}

// Saving starts unchecked, so correcting balances takes a deliberate choice. Without control
// accounts the run button is disabled and the message is left to showEvent, because the
// constructor is still running and a reject() now would not keep exec() from opening the dialog.
void frmRelatiesControleSubadm::Form_Load()
{
    SetBusyPointer();
    cmdPrint_->setEnabled(false);
    ControleCheck_->setChecked(false);
    ControleCheck_->setEnabled(tabellen::HeeftRekeningen(s_.database()));
    const Controlerekeningen r = LeesControlerekeningen(s_);
    if (r.aanwezig()) {
        if (const auto d = Controlesaldo(s_, r.debiteuren))
            ut_[7]->setText(FormatBedrag(s_, *d));
        // The creditor balance is shown without its sign: an account at -500 appears as 500 and
        // then agrees with a computed 500.
        if (const auto c = Controlesaldo(s_, r.crediteuren))
            ut_[8]->setText(FormatBedrag(s_, c->abs()));
        bezig_ = false;
    } else {
        timerAan_ = true;
        SetDefaultPointer();
        cmdExecute_->setEnabled(false);
        cmdPrint_->setEnabled(false);
        ut_[7]->setText(NietAanwezig);
        ut_[8]->setText(NietAanwezig);
    }
    SetDefaultPointer();
}

void frmRelatiesControleSubadm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The flag is dropped before the timer starts, so showing the dialog again does not repeat the
    // message. The timer lets the show event finish first.
    if (timerAan_) {
        timerAan_ = false;
        QTimer::singleShot(1, this, [this] { Timer1_Timer(); });
    }
}

void frmRelatiesControleSubadm::Timer1_Timer()
{
    SetDefaultPointer();
    s_.MsgBox(QStringLiteral("Sorry - deze bewerking kan niet worden uitgevoerd!\r\n\r\n"
                             "U dient eerst via 'beheer' de grootboeknummers kenbaar te maken."),
              ui::vbInformation, {}, this);
    QDialog::reject();
}

// Runs the check once at a time.
void frmRelatiesControleSubadm::cmdExecute_Click()
{
    if (bezig_)
        return;
    bezig_ = true;
    // Resets bezig_ on leaving, also after an exception. If it stayed set, the dialog would refuse
    // to close as well as to run.
    struct Klaar {
        bool& b;
        ~Klaar() { b = false; }
    } klaar{bezig_};
    ControleerSubadministratie(ControleCheck_->isChecked());
}

void frmRelatiesControleSubadm::ControleerSubadministratie(bool opslaan)
{
    SetBusyPointer();
    ProgressBar_->setValue(0);
    // Emptied before the check, so that a run that fails halfway does not leave the differences of
    // an earlier run to be printed.
    verschillen_.clear();
    // The qualified name is needed: the member function of the same name hides the free function
    // that does the work.
    const SubadmControle c = relations::ControleerSubadministratie(s_, opslaan);
    verschillen_ = c.verschillen;
    ut_[5]->setText(FormatBedrag(s_, c.debiteuren));
    ut_[9]->setText(FormatBedrag(s_, c.crediteuren));
    if (!verschillen_.empty())
        cmdPrint_->setEnabled(true);
    // Clears the relation and invoice boxes. Boxes 5, 7, 8 and 9 are left out because the
    // comparison below reads them.
    for (int i : {0, 1, 2, 3, 4, 6, 10})
        ut_[std::size_t(i)]->clear();
    TxtAdres_->clear();
    ProgressBar_->setValue(100);
    SetDefaultPointer();
    // Both sides are compared as formatted text, so what counts is the amount as displayed. The
    // two comparisons are separate, and one run can give both messages.
    if (FormatBedrag(s_, ut_[7]->text()) != FormatBedrag(s_, ut_[5]->text()))
        s_.MsgBox(QStringLiteral("Er is een verschil geconstateerd tussen de subadministratie debiteuren en de grootboekrekening!"),
                  ui::vbExclamation, {}, this);
    if (FormatBedrag(s_, ut_[8]->text()) != FormatBedrag(s_, ut_[9]->text()))
        s_.MsgBox(QStringLiteral("Er is een verschil geconstateerd tussen de subadministratie crediteuren en de grootboekrekening!"),
                  ui::vbExclamation, {}, this);
}

void frmRelatiesControleSubadm::cmdPrint_Click()
{
    if (bezig_)
        return;
    PrintStatusrapport(true);
}

// With a preview, the first call shows the report and its result decides whether the second call
// prints the same report. Without a preview, the first call is the print itself and the second is
// skipped.
void frmRelatiesControleSubadm::PrintStatusrapport(bool voorbeeld)
{
    RelatiesControleSubadmRapport rapport(s_, verschillen_);
    printing::PrintService& p = printing::printService(s_);
    SetBusyPointer();
    const bool afdrukken = p.Afdrukken(rapport, 1, 1, voorbeeld, this);
    SetDefaultPointer();
    if (voorbeeld && afdrukken) {
        SetBusyPointer();
        p.Afdrukken(rapport, 1, 1, false, this);
        SetDefaultPointer();
    }
}

void frmRelatiesControleSubadm::cmdClose_Click()
{
    if (bezig_)
        return;
    QDialog::reject();
}

// QDialog sends Escape and the close box here, so these are held back during a run just like the
// close button.
void frmRelatiesControleSubadm::reject()
{
    if (bezig_)
        return;
    QDialog::reject();
}

} // namespace tv::relations
