/*
 * Lets the user pick a budget year and tick cost centres, then opens the print dialog for the
 * budget overview. The constructor builds the screen, wires the checks and fills the cost-centre
 * list, or locks the input when there are no accounts or no budgets. Leaving the year field
 * updates BudgetJaarKeuze, ticking an item updates the print button, and printing joins the year
 * and the ticked centres in keuze_ just before the dialog opens.
 */
#include "budget/frmBudgetoverzicht.h"

#include "budget/frmBudgetPeriode.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "reports/BalansSelectie.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::budget {

using namespace tv::common;

frmBudgetoverzicht::frmBudgetoverzicht(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    Wachtpointer wacht;
    setObjectName(QStringLiteral("frmBudgetoverzicht"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    Titelregel(this, v, QStringLiteral("Budgetoverzicht"));
    v->addWidget(VetLabel(this, QStringLiteral("Selecteer budgetjaar")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Budgetjaar:"), this), 0, 0);
    Usertext0 = new QLineEdit(this);
    Usertext0->setObjectName(QStringLiteral("Usertext0"));
    Usertext0->setMaxLength(4);
    Usertext0->setMaximumWidth(TwipsNaarPixels(this, 900));
    g->addWidget(Usertext0, 0, 1, Qt::AlignLeft);
    listKostenplaats = new reports::BalansSelectie(this, reports::BalansSelectie::Keuze::Aanvinken);
    listKostenplaats->label()->setText(QStringLiteral("Kostenplaats:"));
    g->addWidget(listKostenplaats->label(), 1, 0, Qt::AlignTop);
    g->addWidget(listKostenplaats->lijst(), 1, 1);
    v->addLayout(g);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    v->addLayout(knoppen);
    SetFormLines(this);

    // The access key runs the year check first too: the button takes the focus before it acts.
    auto* regels = new Veldregels(s_, this);
    regels->knop(cmdPrinten, handel_.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels->knop(cmdClose, [this] { accept(); });
    // The verdict leaves the guarded lambda through w, which is captured by reference; an empty w
    // means the year was accepted.
    regels->bijVerlaten(Usertext0, [this] {
        std::optional<Weigering> w;
        handel_("Usertext_Validate", [&] { w = Usertext_Validate(); });
        return w;
    });
    connect(listKostenplaats->lijst(), &QListWidget::itemChanged, this,
            [this] { handel_("listKostenplaats_Click", [this] { listKostenplaats_Click(); }); });

    // Both tests must hold; if either fails, the input is locked and only closing remains.
    handel_("Form_Load", [this] {
        db::Database& d = s_.database();
        if (tabellen::HeeftRekeningen(d) && tabellen::HeeftBudgetten(d))
            FillListbox(s_, *listKostenplaats, this, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
        else
            DisableSelectie();
    });
    // Setting the text from code does not run the leave check, so the chosen year is set beside
    // the field; an untouched screen prints the current year.
    BudgetJaarKeuze = s_.klok.vandaag().year();
    Usertext0->setText(QString::number(BudgetJaarKeuze));
    Usertext0->setFocus();
}

void frmBudgetoverzicht::DisableSelectie()
{
    listKostenplaats->lijst()->setEnabled(false);
    ZetAchtergrond(listKostenplaats->lijst(), Knopvlak());
    Usertext0->setEnabled(false);
    cmdPrinten->setEnabled(false);
}

// A year the reports do not take is said and replaced by this year; the focus goes on.
std::optional<Weigering> frmBudgetoverzicht::Usertext_Validate()
{
    if (std::optional<Weigering> w = JaarWeigering(Usertext0->text())) {
        Usertext0->setText(QString::number(s_.klok.vandaag().year()));
        return w;
    }
    BudgetJaarKeuze = JaarVanTekst(Usertext0->text());
    return std::nullopt;
}

// Counts the ticks afresh at each item change. No tick disables printing and one tick enables it;
// from two on the button is left as it is, because the step from one to two finds it already
// enabled.
void frmBudgetoverzicht::listKostenplaats_Click()
{
    const QListWidget* l = listKostenplaats->lijst();
    int aangevinkt = 0;
    for (int i = 0; i < l->count(); ++i)
        aangevinkt += l->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (aangevinkt < 2)
        cmdPrinten->setEnabled(aangevinkt == 1);
}

void frmBudgetoverzicht::cmdPrinten_Click()
{
    // The year comes from BudgetJaarKeuze and not from the field, so the report gets a year that
    // passed the check or the starting year.
    keuze_ = {BudgetJaarKeuze, listKostenplaats->selectie()};
    printing::ToonAfdrukbeheer(s_, rapport_, this);
}

// The dialog lives on the stack and exec() blocks until it is closed, so s and parent must outlive
// this call.
void OpenFrmBudgetoverzicht(Session& s, QWidget* parent)
{
    frmBudgetoverzicht f(s, parent);
    f.exec();
}

} // namespace tv::budget
