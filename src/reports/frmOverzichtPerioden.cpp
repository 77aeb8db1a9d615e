/*
 * Sums mutations per account and period on request, lists the result and prints it. The execute
 * button starts the run: a worker thread reads the database, after which the rows go into the list
 * model and the print button opens. blnBezig_ is up during the run, and reject() and closeEvent()
 * both keep the window open as long as it is, because the run still uses the dialog and its
 * controls. Before each print the current column widths are copied into the report.
 */
#include "reports/frmOverzichtPerioden.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/RapportVenster.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Voortgang.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/OverzichtPerioden.h"
#include "reports/OverzichtPeriodenRapport.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmOverzichtPerioden::frmOverzichtPerioden(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    model_ = new RapportLijstModel(s_, OverzichtPeriodenKolommen(), this);
    const RapportVenster v = BouwRapportVenster(
        this, model_,
        {"frmOverzichtPerioden", QStringLiteral("Overzicht per boekingsperiode "), QStringLiteral("Resultaat"),
         "lvwBoekingsPeriode", 7755, 4155, UitvoerKnoppen});
    lijst_ = v.lijst;
    // The positions depend on the order in UitvoerKnoppen: execute, print, close.
    execute_ = v.knoppen[0];
    printen_ = v.knoppen[1];
    sluiten_ = v.knoppen[2];
    auto* voortgang = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("Progressie:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    voortgang->addWidget(label1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    voortgang->addWidget(progress_, 1);
    v.links->addLayout(voortgang);

    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] {
        handel("cmdPrinten_Click", [this] {
            // Done before the print dialog opens, so a print started from it has the widths.
            zetBreedtes();
            ToonAfdrukbeheer(s_, *rapport_, this);
        });
    });
    regels->knop(sluiten_, [this] { reject(); });

    rapport_ = std::make_unique<OverzichtPeriodenRapport>(s_, *model_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmOverzichtPerioden::~frmOverzichtPerioden() = default;

void frmOverzichtPerioden::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    // Without mutations there is nothing to sum, so the run cannot be started and the print button
    // stays off.
    if (!tabellen::HeeftMutaties(s_.database())) {
        execute_->setEnabled(false);
        lijst_->setEnabled(false);
    }
    SetDefaultPointer();
}

void frmOverzichtPerioden::cmdExecute_Click()
{
    // One run per opening; however it ends, the screen can be closed again.
    struct Bezig {
        // A reference to the dialog's own flag, so the destructor lowers blnBezig_ on the early
        // return and on an exception as well.
        bool& b;
        explicit Bezig(bool& v) : b(v) { b = true; }
        ~Bezig() { b = false; }
    } bezig(blnBezig_);
    execute_->setEnabled(false);
    progress_->setValue(0);
    if (tijdensRun)
        tijdensRun();
    // The sums over every mutation read on a worker thread with a connection of its own, while
    // the window paints: on a book of 10^6 mutations they take most of a second.
    OverzichtPeriodenResultaat r;
    // Fetched before the worker starts, so the lambda needs no access to the session.
    const QString pad = s_.database().path();
    // r is a local captured by reference and read on the next line, so draai must not return
    // before the lambda has finished.
    Werkdraad().draai([&] { r = BerekenOverzichtPerioden(*db::Database::open(pad, db::Database::Mode::ReadOnly)); });
    model_->zet(OverzichtPeriodenRijen(r));
    // The rows are already in the list by now. The bar stays at 0 and the execute button stays
    // off, so another attempt means opening the screen again.
    if (r.gestopt) {
        printen_->setEnabled(false);
        s_.MsgBox(PeriodenBuitenBereikMelding(r.stop), ui::vbExclamation, s_.MeldingTitel, this);
        return;
    }
    progress_->setValue(100);
    printen_->setEnabled(true);
}

// Rebuilds the widths from scratch, in column order. Without the clear a second print of a list
// with 5 columns would carry 10 widths.
void frmOverzichtPerioden::zetBreedtes()
{
    // The print follows the list's columns as they are now.
    rapport_->breedtes.clear();
    for (int k = 0; k < model_->columnCount(); ++k)
        rapport_->breedtes.push_back(KolomBreedteTwips(lijst_, k));
}

void frmOverzichtPerioden::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetBreedtes();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// Escape and the close button arrive here; during a run the request is dropped, not postponed.
void frmOverzichtPerioden::reject()
{
    if (blnBezig_)
        return;
    QDialog::reject();
}

void frmOverzichtPerioden::closeEvent(QCloseEvent* e)
{
    // Ignoring the event tells Qt to leave the window open.
    if (blnBezig_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void OpenFrmOverzichtPerioden(Session& s, QWidget* parent)
{
    frmOverzichtPerioden f(s, parent);
    f.exec();
}

} // namespace tv::reports
