/*
 * Lets the user pick a budget year and one of four ways to reorganise the budget table, then runs
 * it. The constructor builds the screen and fills the list. A click on a year and the choice of an
 * option together decide what cmdExecute_Click hands to Reorganiseer, which does the actual work
 * on the table. After a run the list is read again and the options are locked, which leaves
 * closing as the way on.
 */
#include "budget/frmBudgetOverzet.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::budget {

using namespace tv::common;

namespace {

// The place of a text is also the id of its button, and cmdExecute_Click casts that id to
// Reorganisatie. The order here must therefore follow the values of that type.
const char* const OptieTeksten[] = {"Budgetgegevens voorgaand jaar overnemen.", "Budgetgegevens gekozen budgetjaar verwijderen.",
                                    "Budgetgegevens voorgaand jaar verwijderen.", "Budgetgegevens integraal verwijderen."};

} // namespace

// Lays out the screen, connects the handlers and then loads the years. The handlers are in place
// before the data is read, and the read itself runs through `handel_`.
frmBudgetOverzet::frmBudgetOverzet(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    Wachtpointer wacht;
    setObjectName(QStringLiteral("frmBudgetOverzet"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    Titelregel(this, v, QStringLiteral("Reorganiseren van budgetgegevens"));
    v->addWidget(VetLabel(this, QStringLiteral("Selecteer budgetjaar")));
    jaren = new RapportLijstModel(s_, {{QStringLiteral("Budgetjaar"), 2100}}, this);
    jaren->zetVasteVolgorde();
    lvwBudgetJaren = NieuweLijst(this, "lvwBudgetJaren", jaren);
    lvwBudgetJaren->setMinimumHeight(140);
    v->addWidget(lvwBudgetJaren, 1);
    auto* jaar = new QHBoxLayout;
    jaar->addWidget(new QLabel(QStringLiteral("Gekozen budgetjaar:"), this));
    Usertext0 = new QLineEdit(this);
    Usertext0->setObjectName(QStringLiteral("Usertext0"));
    // The field only shows the year; it is filled by a click in the list and takes neither typing
    // nor focus.
    Usertext0->setReadOnly(true);
    Usertext0->setFocusPolicy(Qt::NoFocus);
    Usertext0->setMaxLength(4);
    ZetAchtergrond(Usertext0, Knopvlak());
    jaar->addWidget(Usertext0);
    jaar->addStretch();
    v->addLayout(jaar);

    auto* groep = new QGroupBox(QStringLiteral("Selecteer wijze van reorganiseren"), this);
    auto* g = new QVBoxLayout(groep);
    opties_ = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        BudgetOption[std::size_t(i)] = new QRadioButton(QString::fromUtf8(OptieTeksten[i]), groep);
        BudgetOption[std::size_t(i)]->setObjectName(QStringLiteral("BudgetOption%1").arg(i));
        opties_->addButton(BudgetOption[std::size_t(i)], i);
        g->addWidget(BudgetOption[std::size_t(i)]);
        // The signal also comes when a button goes off, for instance because another one was
        // chosen, so only the change to on is acted upon.
        connect(BudgetOption[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan)
                BudgetOption_Click(i);
        });
    }
    v->addWidget(groep);
    auto* voortgang = new QHBoxLayout;
    voortgang->addWidget(new QLabel(QStringLiteral("Progressie:"), this));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    voortgang->addWidget(ProgressBar1, 1);
    v->addLayout(voortgang);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    v->addLayout(knoppen);
    // "&Sluiten" first in the tab order.
    setTabOrder(cmdClose, lvwBudgetJaren);
    setTabOrder(lvwBudgetJaren, BudgetOption[0]);
    setTabOrder(BudgetOption[0], cmdExecute);

    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdExecute, handel_.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels->knop(cmdClose, [this] { accept(); });
    connect(lvwBudgetJaren, &QTableView::clicked, this, handel_.wikkel("lvwBudgetJaren_Click", [this] { lvwBudgetJaren_Click(); }));

    // Starts disabled, and only BudgetOption_Click enables it. With an empty budget table the
    // options are disabled as well, so a run cannot be started.
    cmdExecute->setEnabled(false);
    handel_("Form_Load", [this] {
        if (!tabellen::HeeftBudgetten(s_.database()))
            for (QRadioButton* o : BudgetOption)
                o->setEnabled(false);
        FillBudgetJaren();
    });
    cmdClose->setFocus();
}

// Replaces the rows by the years now in the table. The year is kept in the tag, from which
// gekozenJaar reads it back. With the selection cleared, no year counts as chosen until the next
// click.
void frmBudgetOverzet::FillBudgetJaren()
{
    std::vector<LijstRij> rijen;
    for (const QString& j : tabellen::LeesBudgetjaren(s_.database()))
        rijen.push_back({.cellen = {LijstWaarde::tekst(j)}, .tag = j});
    jaren->zet(std::move(rijen));
    lvwBudgetJaren->clearSelection();
}

int frmBudgetOverzet::gekozen() const { return opties_->checkedId(); }

// A list can have a current row that is not selected, for instance after clearSelection, so the
// selection is tested before the tag is read.
QString frmBudgetOverzet::gekozenJaar() const
{
    if (!HuidigeRijGeselecteerd(lvwBudgetJaren))
        return {};
    return jaren->rij(HuidigeRij(lvwBudgetJaren)).tag;
}

void frmBudgetOverzet::lvwBudgetJaren_Click()
{
    if (jaren->aantal() == 0 || !HuidigeRijGeselecteerd(lvwBudgetJaren))
        return;
    Usertext0->setText(gekozenJaar());
    // The last row is taken as the highest year, which relies on the years being listed in
    // ascending order. If there is only one year, that row is the last one too.
    if (HuidigeRij(lvwBudgetJaren) == jaren->aantal() - 1) {
        // The highest year has no year after it to take over into, nor one before to keep.
        hoogsteGekozen_ = true;
        // An exclusive group does not let its checked button be switched off without another
        // taking over. The rule is lifted while options 0 and 2 are cleared and restored directly
        // after, so that gekozen can return -1.
        opties_->setExclusive(false);
        for (int i : {0, 2}) {
            BudgetOption[std::size_t(i)]->setChecked(false);
            BudgetOption[std::size_t(i)]->setEnabled(false);
        }
        opties_->setExclusive(true);
    }
}

// Option 0 can run without a chosen year; the other three need one. The test is made when the
// option is switched on, with the selection of that moment.
void frmBudgetOverzet::BudgetOption_Click(int index)
{
    cmdExecute->setEnabled(index == 0 || !gekozenJaar().isEmpty());
}

// Asks for confirmation where budgets would be lost, runs the chosen way, reports the outcome and
// locks the screen. The question comes before anything is changed, so a refusal can simply return.
void frmBudgetOverzet::cmdExecute_Click()
{
    const int wijze = gekozen();
    // Budgets that would be lost are named first; "Nee" leaves the screen as it was.
    if (wijze >= 0 && tabellen::HeeftBudgetten(s_.database()))
        if (const auto vraag = ReorganisatieVraag(s_.database(), Reorganisatie(wijze), gekozenJaar(), s_.HuidigBoekjaar))
            if (s_.MsgBox(*vraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes)
                return;
    // Disabled before the work starts, so that the run cannot be started a second time.
    cmdExecute->setEnabled(false);
    if (!tabellen::HeeftBudgetten(s_.database()))
        return;
    ProgressBar1->setValue(0);
    if (wijze >= 0) {
        // Stays empty when Reorganiseer throws, and that is how the code below knows whether there
        // is a result to report.
        std::optional<ReorganisatieUitkomst> uitkomst;
        // Taken once, so that the run and the message afterwards speak of the same year.
        const QString jaar = gekozenJaar();
        {
            // The inner block ends the wait pointer before the closing message is shown.
            Wachtpointer wacht;
            MetFoutafhandeling(
                [&] { uitkomst = Reorganiseer(s_.database(), Reorganisatie(wijze), jaar, s_.HuidigBoekjaar); },
                [this](const std::exception* fout) {
                    // The error message appears while the wait pointer is still in force, so the
                    // normal pointer is put back first.
                    SetDefaultPointer();
                    s_.MsgBox(ReorganisatieFoutTekst(fout), ui::vbCritical | ui::vbOKOnly, {}, this);
                });
        }
        // What went, or what came over, is said once it is done.
        if (uitkomst) {
            // Set before the message, which holds up the code until it is closed, so that the bar
            // is already full behind it.
            ProgressBar1->setValue(100);
            s_.MsgBox(ReorganisatieGedaanTekst(Reorganisatie(wijze), *uitkomst, jaar, s_.HuidigBoekjaar),
                      ui::vbInformation | ui::vbOKOnly, {}, this);
        }
    }
    ProgressBar1->setValue(100);
    // Read again because the run may have added or removed years.
    FillBudgetJaren();
    cmdExecute->setEnabled(false);
    // With the options disabled, no choice can enable the run button again.
    for (QRadioButton* o : BudgetOption)
        o->setEnabled(false);
}

// Opens the screen modally: exec returns only once it is closed, so the local object lives long
// enough.
void OpenFrmBudgetOverzet(Session& s, QWidget* parent)
{
    frmBudgetOverzet f(s, parent);
    f.exec();
}

} // namespace tv::budget
