/*
 * Shows the turnover of one relation per article group and prints the same list. The relation is
 * not chosen here: the opener must have put it in DialoogVelden of the session before the dialog
 * is made. The list starts empty; cmdExecute_Click reads the article groups and the invoice lines,
 * lets BerekenOmzet work them out and puts the rows in model_. The list view and the report share
 * that one model, so a print shows the rows that are on screen.
 */
#include "relations/frmRelatiesOmzetgegevens.h"

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/RelatiesOmzetRapport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

void OpenFrmRelatiesOmzetgegevens(Session& s, QWidget* parent)
{
    frmRelatiesOmzetgegevens f(s, parent);
    f.exec();
}

// The model is made first because both the list view and the report point to it. Form_Load comes
// last, as it sets the title and the column widths of finished widgets.
frmRelatiesOmzetgegevens::frmRelatiesOmzetgegevens(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmRelatiesOmzetgegevens"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Label11 = VetLabel(this, QStringLiteral("Omzetgegevens van relaties"));
    Label11->setObjectName(QStringLiteral("Label11"));
    hoofd->addWidget(Label11);
    Label16 = new QLabel(QStringLiteral("Omzet"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    hoofd->addWidget(Label16);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);
    // The columns use the same year number as the calculation in cmdExecute_Click. A year text
    // that is not a number gives 0 in toInt.
    model_ = new RapportLijstModel(s_, OmzetKolommen(s_.HuidigBoekjaar.toInt()), this);
    lvwOmzet = NieuweLijst(this, "lvwOmzet", model_);
    lvwOmzet->setMinimumSize(TwipsNaarPixels(this, 12200), TwipsNaarPixels(this, 4000));
    midden->addWidget(lvwOmzet, 1);
    auto* knoppen = new QVBoxLayout;
    midden->addLayout(knoppen);
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    rapport_ = std::make_unique<RelatiesOmzetRapport>(s_);
    // The report only borrows the model, which Qt deletes with the dialog. As a member the report
    // is destroyed before the dialog's children, so its pointer does not outlive the model.
    rapport_->lijst = model_;
    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(cmdPrinten, [this] { handel("cmdPrinten_Click", [this] { printing::ToonAfdrukbeheer(s_, *rapport_, this); }); });
    regels->knop(cmdClose, [this] { reject(); });
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmRelatiesOmzetgegevens::~frmRelatiesOmzetgegevens() = default;

void frmRelatiesOmzetgegevens::Form_Load()
{
    SetFormLines(this);
    Label11->setText(QStringLiteral("Overzicht omzetgegevens - ") + s_.overdracht.DialoogVelden[0] + QStringLiteral(" - ") +
                     s_.HuidigBoekjaar);
    ZetKolomBreedtes(lvwOmzet);
}

void frmRelatiesOmzetgegevens::cmdExecute_Click()
{
    // Rows and figures are cleared together before anything is read, so an early return leaves
    // both empty and no old result behind.
    model_->leeg();
    uitkomst_ = {};
    // This object lives until the method returns, so the pointer is set back by hand before each
    // message box.
    const Wachtpointer wacht;
    const std::vector<Artikelgroep> groepen = LeesArtikelgroepen(CodeLijstPad(s_, QStringLiteral("artgrpkd.dat")));
    if (groepen.empty()) {
        SetDefaultPointer();
        s_.MsgBox(GeenArtikelgroepenMelding, ui::vbInformation, LeegBestandTitel, this);
        return;
    }
    db::Database& db = s_.database();
    if (!tabellen::HeeftFaktuurHistorie(db)) {
        SetDefaultPointer();
        s_.MsgBox(GeenFactuurhistorieMelding, ui::vbInformation, LeegBestandTitel, this);
        return;
    }
    // The lines are looked up by field 30, trimmed, while the title on screen shows field 0; the
    // opener has to fill both.
    uitkomst_ = BerekenOmzet(s_, groepen, LeesFaktuurRegelsVanRelatie(db, s_.overdracht.DialoogVelden[30].trimmed()),
                             s_.HuidigBoekjaar.toInt());
    model_->zet(uitkomst_.rijen);
    // Skipped lines do not cancel the result: the rows are already in the list when the message
    // tells how many were left out.
    if (uitkomst_.overgeslagen > 0) {
        SetDefaultPointer();
        s_.MsgBox(OvergeslagenRegelsMelding(uitkomst_.overgeslagen), ui::vbInformation, s_.MeldingTitel, this);
    }
}

// Prints the model as it stands and calculates nothing anew, so before the first run there are no
// rows to print.
void frmRelatiesOmzetgegevens::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::relations
