/*
 * Compares budget with posted amounts for a period that the user enters, and offers the shown rows
 * for printing. The constructor builds the screen and allows a selection only if the tables hold
 * data to compare. cmdExecute_Click checks the period, has BerekenBudgetPeriode work out the rows
 * and puts them in the list as text. Printing takes its content from that list and from the locked
 * selection fields, without calculating again, so a run has to come first.
 */
#include "budget/frmBudgetPeriode.h"

#include "budget/BudgetPeriode.h"
#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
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

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::budget {

using namespace tv::common;

// Only a CodeLijstFout is turned into a message here. Any other exception passes on to the caller,
// which for this screen is the handler around Form_Load.
void FillListbox(Session& s, reports::BalansSelectie& lijst, QWidget* scherm, const QString& bestand, int aantal)
{
    try {
        lijst.vul(bestand, aantal);
    } catch (const CodeLijstFout& e) {
        s.MsgBox(e.melding(), ui::vbExclamation | ui::vbOKOnly, {}, scherm);
    }
}

frmBudgetPeriode::frmBudgetPeriode(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    Wachtpointer wacht;
    setObjectName(QStringLiteral("frmBudgetPeriode"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    Titelregel(this, v, QStringLiteral("Budget/mutatie periode vergelijking"));
    v->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Soort overzicht:"), this), 0, 0);
    auto* opties = new QHBoxLayout;
    auto* groep = new QButtonGroup(this);
    // The button is passed as a reference to the member pointer, so that the call fills the member
    // itself. All three buttons join one group, which keeps at most one of them on.
    auto optie = [&](QRadioButton*& o, const char* naam, const QString& tekst) {
        o = new QRadioButton(tekst, this);
        o->setObjectName(QString::fromLatin1(naam));
        groep->addButton(o);
        opties->addWidget(o);
    };
    optie(Option1, "Option1", QStringLiteral("Balans"));
    optie(Option2, "Option2", QStringLiteral("Verlies/winst"));
    optie(Option3, "Option3", QStringLiteral("Balans+V/W"));
    opties->addStretch();
    g->addLayout(opties, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Verslagperiode:"), this), 1, 0);
    Usertext0 = new QLineEdit(this);
    Usertext0->setObjectName(QStringLiteral("Usertext0"));
    Usertext0->setMaxLength(2);
    Usertext0->setMaximumWidth(TwipsNaarPixels(this, 600));
    g->addWidget(Usertext0, 1, 1, Qt::AlignLeft);
    listKostenplaats = new reports::BalansSelectie(this, reports::BalansSelectie::Keuze::Aanvinken);
    g->addWidget(listKostenplaats->label(), 2, 0, Qt::AlignTop);
    g->addWidget(listKostenplaats->lijst(), 2, 1);
    v->addLayout(g);

    v->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    const auto bedrag = [](const char* kop) { return LijstKolom{QString::fromUtf8(kop), 1200, true}; };
    // The eight columns must stay in the order of the cells of BudgetPeriodeRegel, and afdruk
    // reads the same eight by index. The first three amounts are for the period, the last three
    // for the periods up to and including it.
    budget = new RapportLijstModel(s_,
                                   {{QStringLiteral("Grbrek."), 800},
                                    {QStringLiteral("Omschrijving"), 3250},
                                    bedrag("Periode"),
                                    bedrag("Budget"),
                                    bedrag("Afwijking"),
                                    bedrag("t/m periode"),
                                    bedrag("Budget"),
                                    bedrag("Afwijking")},
                                   this);
    lvwBudget = NieuweLijst(this, "lvwBudget", budget);
    lvwBudget->setMinimumHeight(200);
    BreedteVoorKolommen(lvwBudget);
    v->addWidget(lvwBudget, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    v->addLayout(knoppen);
    SetFormLines(this);

    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdExecute, handel_.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels->knop(cmdPrinten, handel_.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels->knop(cmdClose, [this] { accept(); });
    // Coming in with Tab selects the text, so that typing replaces the old period. Any other way
    // in leaves the text unselected.
    BijBinnenkomst(Usertext0, [this](bool tab) {
        if (tab)
            Usertext0->selectAll();
        else
            Usertext0->deselect();
    });

    // There is nothing to print until a run has filled the list.
    cmdPrinten->setEnabled(false);
    handel_("Form_Load", [this] {
        db::Database& d = s_.database();
        // Accounts, postings and budgets must all be present; if one of them is missing, the whole
        // selection is disabled. The default option and the cost centres are set only when a run
        // makes sense.
        if (tabellen::HeeftRekeningen(d) && tabellen::HeeftMutaties(d) && tabellen::HeeftBudgetten(d)) {
            Option2->setChecked(true);
            FillListbox(s_, *listKostenplaats, this, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
        } else {
            DisableSelectie();
        }
    });
    // The period first in the tab order.
    QWidget* volgorde[] = {Usertext0, Option1, Option2, Option3, listKostenplaats->lijst(), lvwBudget, cmdExecute,
                                 cmdPrinten, cmdClose};
    // Links each control to the one before it, so nine controls take eight calls. The loop starts
    // at 1 because the first has no predecessor.
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
    Usertext0->setFocus();
}

// Leaves cmdClose alone, so that the screen can still be closed. The two input fields also get the
// colour of a button face, to show that they are locked.
void frmBudgetPeriode::DisableSelectie()
{
    Usertext0->setEnabled(false);
    ZetAchtergrond(Usertext0, Knopvlak());
    listKostenplaats->lijst()->setEnabled(false);
    ZetAchtergrond(listKostenplaats->lijst(), Knopvlak());
    // The element type is written out because the list mixes several widget classes, from which
    // the compiler cannot deduce one common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{lvwBudget, Option1, Option2, Option3, cmdExecute, cmdPrinten})
        w->setEnabled(false);
}

// Runs the comparison once. Both checks on the period come before anything is locked, so that
// after a message the user can correct it and try again.
void frmBudgetPeriode::cmdExecute_Click()
{
    const double p = LeesVerslagperiode(Usertext0->text());
    if (p == 0) {
        s_.MsgBox(GeenVerslagperiodeMelding, ui::vbCritical | ui::vbOKOnly, {}, this);
        return;
    }
    // A second test, for input that gave a number other than 0 but is not a valid booking period.
    // Here the focus goes back to the field.
    if (!LeesBoekingsperiode(Usertext0->text())) {
        s_.MsgBox(OnjuistePeriodeMelding(), ui::vbExclamation | ui::vbOKOnly, {}, this);
        Usertext0->setFocus();
        return;
    }
    // From here on the input is accepted, and the button is not enabled again by this screen.
    cmdExecute->setEnabled(false);
    Wachtpointer wacht;
    // Profit and loss is the remaining case, chosen when neither Option1 nor Option3 is on.
    const RekeningSoort soort = Option1->isChecked()   ? RekeningSoort::Balans
                                : Option3->isChecked() ? RekeningSoort::Beide
                                                       : RekeningSoort::VerliesWinst;
    std::vector<LijstRij> rijen;
    for (const BudgetPeriodeRegel& r : BerekenBudgetPeriode(s_, p, soort, listKostenplaats->selectie())) {
        // The account number goes along as the tag of the row, apart from the cells that are
        // shown.
        LijstRij rij{.tag = r.HuidigRekNr};
        for (const QString& c : r.cellen())
            rij.cellen.push_back(LijstWaarde::tekst(c));
        rijen.push_back(std::move(rij));
    }
    budget->zet(std::move(rijen));
    cmdPrinten->setEnabled(true);
    // afdruk reads the period and the cost centres from these fields at the time of printing. Left
    // open, they could be changed after the run and no longer fit the rows.
    for (QWidget* w : std::initializer_list<QWidget*>{Usertext0, listKostenplaats->lijst(), Option1, Option2, Option3})
        w->setEnabled(false);
}

// Copies the texts as the list holds them, row by row, so the print repeats the amounts exactly as
// shown. A run without rows gives an empty `rijen`, with the period and the cost centres still
// filled in.
BudgetPeriodeAfdruk frmBudgetPeriode::afdruk() const
{
    BudgetPeriodeAfdruk a;
    for (int r = 0; r < budget->aantal(); ++r) {
        std::array<QString, 8> cellen;
        for (int c = 0; c < 8; ++c)
            cellen[std::size_t(c)] = budget->tekst(r, c);
        a.rijen.push_back(std::move(cellen));
    }
    a.periode = Usertext0->text();
    a.kostenplaatsen = listKostenplaats->selectie().Omschrijving(QStringLiteral(" - "));
    return a;
}

void frmBudgetPeriode::cmdPrinten_Click()
{
    // `rapport_` was built on this member, so it must be refreshed before the print screen opens.
    afdruk_ = afdruk();
    printing::ToonAfdrukbeheer(s_, rapport_, this);
}

// Opens the screen modally; the local object, and with it the report it owns, lasts until the
// screen is closed.
void OpenFrmBudgetPeriode(Session& s, QWidget* parent)
{
    frmBudgetPeriode f(s, parent);
    f.exec();
}

} // namespace tv::budget
