/*
 * Lets the user select the debtor invoices to collect by direct debit and fills the shared list
 * with them. The constructor builds the widgets, makes the report on that list and then runs
 * Form_Load for the starting values. Each date field goes through veldBinnen on entry and
 * veldVerlaten on leaving, so the date texts are checked before a run reads them. cmdExecute_Click
 * gathers the screen into Criteria, has them checked and gives the actual selection as a function
 * to voerSelectieUit of the base class. The base class gets back the button states and the report
 * through the two overrides at the end.
 */
#include "relations/frmRelatiesIncasso.h"

#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"
#include "common/tabellen/Tellingen.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"
#include "relations/RelatiesIncasso.h"
#include "relations/RelatiesIncassoRapport.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

void OpenFrmRelatiesIncasso(Session& s, QWidget* parent)
{
    frmRelatiesIncasso f(s, parent);
    f.exec();
}

// bouw has to come first: the report is given the list and reads Usertext5, and Form_Load fills
// the fields that bouw has placed.
frmRelatiesIncasso::frmRelatiesIncasso(Session& s, QWidget* parent)
    : Selectiescherm(s, ClieopSoort::Incasso, "lvwIncasso", QStringLiteral("Incasso-overzicht"), parent)
{
    setObjectName(QStringLiteral("frmRelatiesIncasso"));
    bouw();
    // The report gets a function and not the text itself, so it sees what Usertext5 holds at the
    // moment it asks.
    rapport_ = std::make_unique<RelatiesIncassoRapport>(s_, *lijst, [this] { return Usertext5->text(); });
    rapport_->formatText = [this](const QString& t) { FormatText->setText(t); };
    handel("Form_Load", [this] { Form_Load(); });
}

// Defined here because the header only declares RelatiesIncassoRapport, and the unique_ptr needs
// the complete type to delete it.
frmRelatiesIncasso::~frmRelatiesIncasso() = default;

// The array numbers do not follow the rows on screen: Usertext[2] is today's date in row 1,
// Usertext[0] the from-date in row 2 and Usertext[1] the to-date in row 3.
void frmRelatiesIncasso::bouw()
{
    const auto [hoofd, boven, g] = bouwBoven(QStringLiteral("Overzicht incassoposten relaties "));
    g->addWidget(Usercombo0, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Huidige datum:"), this), 1, 0);
    g->addWidget(Usertext[2], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("vanaf factuurdatum:"), this), 2, 0);
    g->addWidget(Usertext[0], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m factuurdatum:"), this), 3, 0);
    g->addWidget(Usertext[1], 3, 1);
    lstBetaalwijzen->setMaximumHeight(TwipsNaarPixels(this, 1400));
    boven->addWidget(lstBetaalwijzen, 1);
    boven->addLayout(bouwKnoppen());
    hoofd->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    bouwLijst(hoofd);
    bouwOnderbalk(hoofd, QStringLiteral("Totaal bedrag openstaand:"));
    FormatText = new QLineEdit(this);
    FormatText->setObjectName(QStringLiteral("FormatText"));
    FormatText->hide();

    Usertext[2]->setReadOnly(true);
    Usertext[2]->setFocusPolicy(Qt::NoFocus);
    // Only the two range fields get entry and leave rules, as today's date is read-only. The
    // handlers run long after this loop, so they hold i by value.
    for (int i : {0, 1}) {
        installDatumFilter(s_, Usertext[std::size_t(i)]); // typed with dashes too, as every date field
        regels_->bijBinnenkomst(Usertext[std::size_t(i)],
                                [this, i](bool tab) { handel("Usertext_GotFocus", [&] { veldBinnen(i, tab); }); });
        regels_->bijVerlaten(Usertext[std::size_t(i)],
                             [this, i] { return handel.check("Usertext_LostFocus", [&] { return veldVerlaten(i); }); });
    }
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    // The list keeps the order of the run: the report and the export read it so.
    lijst->zetVasteVolgorde();
}

void frmRelatiesIncasso::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    gelezen_ = 0;
    cmdPrinten->setEnabled(false);
    cmdExport->setEnabled(false);
    if (!tabellen::HeeftRelaties(s_.database()))
        DisableSelectie();
    FillBetaalwijzen(true);
    Usercombo0->addItems(BetaalSorteervolgordeTeksten());
    // Qt selects the first item when an empty combo is filled. Index -1 undoes that, so that a run
    // can tell whether an order was chosen.
    Usercombo0->setCurrentIndex(-1);
    Usertext[2]->setText(FormatDatum(Vandaag(s_)));
    SetDefaultPointer();
}

// With no order chosen the index is -1, which becomes 0 here to give a valid enum value. The
// missing choice can't be seen in the result, so cmdExecute_Click passes it to the check
// separately.
IncassoCriteria frmRelatiesIncasso::Criteria() const
{
    IncassoCriteria c;
    c.volgorde = Sorteervolgorde(qMax(0, Usercombo0->currentIndex()));
    c.betaalwijzen = gekozenBetaalwijzen();
    c.vanaf = Usertext[0]->text();
    c.tm = Usertext[1]->text();
    return c;
}

// An empty to-date is filled with today once there is a from-date. Entry by tab selects the text
// so that typing replaces it; any other entry leaves it unselected.
void frmRelatiesIncasso::veldBinnen(int i, bool tab)
{
    QLineEdit* e = Usertext[std::size_t(i)];
    if (!e->text().isEmpty())
        e->setText(ParseDatum(e->text()));
    else if (i == 1 && !Usertext[0]->text().isEmpty())
        e->setText(ConvertDatum(Vandaag(s_), false));
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// A refusal by keurDatum ends the method at once. Otherwise resultaat holds the checked date, and
// the range test and the display use that instead of the raw text of the field.
std::optional<Weigering> frmRelatiesIncasso::veldVerlaten(int i)
{
    QLineEdit* e = Usertext[std::size_t(i)];
    QString resultaat;
    if (std::optional<Weigering> w = keurDatum(e, resultaat))
        return w;
    if (i == 1) {
        // A range that ends before it begins: the to-date is emptied, the focus goes on.
        if (std::optional<Weigering> m = ControleerDatumbereik(Usertext[0]->text(), resultaat)) {
            SetDefaultPointer();
            m->legen = {-1};
            m->verder = true;
            return m;
        }
    }
    ToonDatum(e, ConvertDatum(resultaat, true));
    return std::nullopt;
}

void frmRelatiesIncasso::cmdExecute_Click()
{
    if (bezig_)
        return;
    // The list is emptied before the criteria are checked, so after a refusal no rows of an
    // earlier selection stay beside the new criteria.
    leegLijst();
    const IncassoCriteria c = Criteria();
    if (const auto m = ControleerIncassoRun(c, Usercombo0->currentIndex() >= 0)) {
        s_.MsgBox(m->melding, m->icoon, m->titel, this);
        return;
    }
    const QDate vandaag = s_.klok.vandaag();
    // The function refers to c and vandaag on this stack frame, so it may only be called before
    // voerSelectieUit returns.
    voerSelectieUit([&](Selectie& sel, const SelectieVoortgang& v) { SelecteerIncasso(s_.database(), c, vandaag, sel, v); });
}

std::optional<KnoppenNaTelling> frmRelatiesIncasso::knoppenNaTelling(Currency totaal) const
{
    return IncassoKnoppen(totaal, vergrendeld_);
}

printing::Report& frmRelatiesIncasso::afdrukRapport() { return *rapport_; }

} // namespace tv::relations
