/*
 * Shows a modal list of accounts with a liquidity total and a verdict on it, and prints them. The
 * figures are computed once, by Form_Load near the end of the constructor: the overview fills the
 * list model, its formatted total goes into the text field, and the verdict is taken from that
 * field's text. The report is built on the same model and reads the total through a callback, so
 * screen and print share one source.
 */
#include "reports/frmLiquiditeit.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/RapportVenster.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "printing/PrintService.h"
#include "reports/Liquiditeit.h"
#include "reports/LiquiditeitRapport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmLiquiditeit::frmLiquiditeit(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    model_ = new RapportLijstModel(s_, LiquiditeitKolommen(), this);
    const RapportVenster v = BouwRapportVenster(
        this, model_,
        {.naam = "frmLiquiditeit",
         .titel = QStringLiteral("Liquiditeitsoverzicht"),
         .kop = QStringLiteral("Selectie grootboekrekeningen t.b.v. de liquiditeitsberekening"),
         .lijstNaam = "lvwLiquiditeit",
         .breedte = 6900,
         .hoogte = 3500,
         .knoppen = {{"cmdPrinten", QStringLiteral("&Afdrukken")}, {"cmdClose", QStringLiteral("&Sluiten")}}});
    lijst_ = v.lijst;
    // Indexes follow the .knoppen list above: 0 is cmdPrinten, 1 is cmdClose. Changing the order
    // there swaps the actions attached below.
    printen_ = v.knoppen[0];
    sluiten_ = v.knoppen[1];
    auto* onder = new QHBoxLayout;
    lblTabel_ = VetLabel(this, QStringLiteral("Liquiditeitspositie"));
    lblTabel_->setObjectName(QStringLiteral("lblTabel"));
    onder->addWidget(lblTabel_, 1);
    resultaat_ = new QLineEdit(this);
    resultaat_->setObjectName(QStringLiteral("ResultaatText"));
    resultaat_->setAlignment(Qt::AlignRight);
    onder->addWidget(resultaat_);
    v.links->addLayout(onder);
    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { ToonAfdrukbeheer(s_, *rapport_, this); }); });
    regels->knop(sluiten_, [this] { reject(); });

    // The callback reads the field when the report asks for it; at this point the text is still
    // empty. The print button dereferences rapport_ on a click, so it could be connected earlier.
    rapport_ = std::make_unique<LiquiditeitRapport>(s_, *model_, [this] { return resultaat_->text(); });
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmLiquiditeit::~frmLiquiditeit() = default;

// Leaves the close button on, so the user can still get out. Nothing in this class turns the other
// controls on again.
void frmLiquiditeit::DisableLiquiditeit()
{
    lijst_->setEnabled(false);
    resultaat_->setEnabled(false);
    resultaat_->setReadOnly(true);
    ZetAchtergrond(resultaat_, Knopvlak());
    printen_->setEnabled(false);
}

void frmLiquiditeit::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    const LiquiditeitsOverzicht o = BerekenLiquiditeit(s_);
    model_->zet(LiquiditeitRijen(o));
    if (!o.rekeningen.empty())
        resultaat_->setText(FormatBedrag(s_, o.positie()));
    // Judges the text in the field, not the number, so the field must be filled first. Without
    // accounts that text is empty; without a verdict the label keeps its title.
    if (const auto oordeel = BeoordeelLiquiditeit(s_, resultaat_->text())) {
        lblTabel_->setText(oordeel->tekst);
        QPalette pal = lblTabel_->palette();
        pal.setColor(QPalette::WindowText, oordeel->negatief ? Kleuren::Rood
                                                             : palette().color(QPalette::Inactive, QPalette::Highlight));
        lblTabel_->setPalette(pal);
    }
    if (o.rekeningen.empty())
        DisableLiquiditeit();
    SetDefaultPointer();
}

void frmLiquiditeit::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmLiquiditeit(Session& s, QWidget* parent)
{
    frmLiquiditeit f(s, parent);
    f.exec();
}

} // namespace tv::reports
