/*
 * Computes a result per booking period on request, shows it in a list and prints it from the same
 * model. Form_Load decides whether the computation is possible at all; the execute button then
 * runs it once, fills the model and opens the print button. Unlike a run on a worker thread, it is
 * a direct call, so the window does not respond until it is done.
 */
#include "reports/frmResultaatPeriode.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/RapportVenster.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "printing/PrintService.h"
#include "reports/ResultaatPeriode.h"
#include "reports/ResultaatPeriodeRapport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmResultaatPeriode::frmResultaatPeriode(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    model_ = new RapportLijstModel(s_, ResultaatPeriodeKolommen(), this);
    const RapportVenster v = BouwRapportVenster(
        this, model_,
        {"frmResultaatPeriode", QStringLiteral("Resultaat per boekingsperiode"), QStringLiteral("Resultaat"),
         "lvwAlgemeen", 8000, 4200, UitvoerKnoppen});
    lijst_ = v.lijst;
    // Taken by position, so the order in UitvoerKnoppen must stay execute, print, close.
    execute_ = v.knoppen[0];
    printen_ = v.knoppen[1];
    sluiten_ = v.knoppen[2];

    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { ToonAfdrukbeheer(s_, *rapport_, this); }); });
    regels->knop(sluiten_, [this] { reject(); });

    // Built on the model the run fills later, so it must exist before the print button can be
    // used.
    rapport_ = std::make_unique<ResultaatPeriodeRapport>(s_, *model_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmResultaatPeriode::~frmResultaatPeriode() = default;

void frmResultaatPeriode::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    if (!KanResultaatPeriodeBerekenen(s_)) {
        execute_->setEnabled(false);
        lijst_->setEnabled(false);
    }
    SetDefaultPointer();
}

void frmResultaatPeriode::cmdExecute_Click()
{
    // At most one run per opening, also when it fails.
    execute_->setEnabled(false);
    // If the computation throws, the lines below are skipped: the print button stays off, and so
    // does the execute button.
    model_->zet(ResultaatPeriodeRijen(BerekenResultaatPeriode(s_)));
    printen_->setEnabled(true);
    // The button just clicked is disabled, so the focus moves to the next step. The print button
    // has to be enabled first, as a disabled widget cannot take the focus.
    printen_->setFocus(Qt::OtherFocusReason);
}

void frmResultaatPeriode::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmResultaatPeriode(Session& s, QWidget* parent)
{
    frmResultaatPeriode f(s, parent);
    f.exec();
}

} // namespace tv::reports
