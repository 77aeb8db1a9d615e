/*
 * Shows a relation report as a list in a modal window and, for CSV output, gives the same run a
 * file that was opened beforehand. The selection travels in s_.overdracht.DialoogVelden: the load
 * step takes the title from field 0 and the number of the open file from field 25, and
 * cmdStart_Click() turns the fields into a selection for VoerRecapUit, which hands rows and
 * progress back through callbacks. The fields must stay filled until done() has closed the file,
 * because a run can still start from there.
 */
#include "relations/frmRelatiesRecap.h"

#include "common/CsvBestand.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace tv::relations {

using namespace tv::common;

void OpenFrmRelatiesRecap(Session& s, QWidget* parent)
{
    frmRelatiesRecap f(s, parent);
    f.exec();
}

frmRelatiesRecap::frmRelatiesRecap(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(MeldOnverwachteFout(s, this))
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmRelatiesRecap"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Label11 = VetLabel(this, QStringLiteral("Recapitulatie van relatiegegevens"));
    Label11->setObjectName(QStringLiteral("Label11"));
    hoofd->addWidget(Label11);
    Label2 = new QLabel(QStringLiteral("Resultaat"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    hoofd->addWidget(Label2);
    model_ = new RapportLijstModel(s_, RecapLaadKolommen(), this);
    lvwRelaties = NieuweLijst(this, "lvwRelaties", model_);
    lvwRelaties->setMinimumSize(TwipsNaarPixels(this, 11000), TwipsNaarPixels(this, 4500));
    hoofd->addWidget(lvwRelaties, 1);

    auto* onder = new QHBoxLayout;
    hoofd->addLayout(onder);
    Label1 = new QLabel(QStringLiteral("Progressie:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    onder->addWidget(Label1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    onder->addWidget(ProgressBar1, 1);
    cmdStart = NieuweKnop(this, onder, "cmdStart", QStringLiteral("Relatie gegevens weergeven..."));
    cmdClose = NieuweKnop(this, onder, "cmdClose", QStringLiteral("Terug..."));

    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdStart, [this] { handel("cmdStart_Click", [this] { cmdStart_Click(); }); });
    regels->knop(cmdClose, [this] { reject(); });
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmRelatiesRecap::~frmRelatiesRecap()
{
    // Form_Load() copies the pointer out of OpenBestanden and leaves the entry there, so dropping
    // csv_ alone would not end the file.
    if (csv_)
        csv_->verwerp();
}

void frmRelatiesRecap::Form_Load()
{
    SetFormLines(this);
    Label11->setText(QStringLiteral("Overzicht relatiegegevens - ") + s_.overdracht.DialoogVelden[0]);
    ZetKolomBreedtes(lvwRelaties);
    bool ok = false;
    // Empty or non-numeric text leaves ok false, and csv_ then stays null, as it does for a number
    // not in OpenBestanden; a run then fills the list only.
    const int nummer = s_.overdracht.DialoogVelden[25].trimmed().toInt(&ok);
    if (ok) {
        const auto f = s_.overdracht.OpenBestanden.find(nummer);
        if (f != s_.overdracht.OpenBestanden.end())
            csv_ = f->second;
    }
}

void frmRelatiesRecap::cmdStart_Click()
{
    if (bezig_)
        return;
    Run run(this, bezig_, {.uit = {cmdStart, cmdClose}, .balk = ProgressBar1});
    Label11->setText(QStringLiteral("Overzicht relatiegegevens - ") + s_.overdracht.DialoogVelden[0].toLower());
    const OverzichtSelectie sel = RecapSelectie(s_, s_.overdracht.DialoogVelden);
    ProgressBar1->setValue(0);
    model_->zetKolommen(RecapKolommen(sel.overzicht));
    ZetKolomBreedtes(lvwRelaties);
    // Null unless CSV output was chosen and the file is still open, so a run after the file was
    // closed fills the list only.
    CsvBestand* csv = sel.uitvoer == UitvoerCsv && csv_ && csv_->isOpen() ? csv_.get() : nullptr;
    try {
        VoerRecapUit(s_, sel, {.rijen = [this](std::vector<LijstRij> r) { model_->voegToe(std::move(r)); },
                               .voortgang = [&](int p) { run(p); },
                               .pomp = [&] { run.pomp(); },
                               .csv = csv});
    } catch (...) {
        // A run that failed half-way leaves no file behind, and an earlier one as it was.
        if (csv)
            csv->verwerp();
        // Passed on so that handel, which wraps the call, still gets the failure.
        throw;
    }
}

void frmRelatiesRecap::sluitBestand()
{
    if (!csv_ || !csv_->isOpen())
        return;
    QString fout;
    if (!csv_->sluit(&fout)) {
        // The error text is wrapped in an exception so that a failed close is reported the same
        // way as an unexpected failure.
        const std::runtime_error e(fout.toStdString());
        MeldOnverwachteFout(s_, this)(&e);
    }
}

void frmRelatiesRecap::done(int r)
{
    // QDialog sends Escape, the title bar's close button and reject() through here, so this one
    // test keeps the window open during a run.
    if (bezig_)
        return;
    // A CSV file that got no rows yet is not closed without a word: the rows are written
    // now, or the file keeps its title line only, as the user chooses.
    if (csv_ && csv_->isOpen() && RecapSelectie(s_, s_.overdracht.DialoogVelden).overzicht != RecapStatistiek) {
        if (s_.MsgBox(CsvZonderRegelsVraag, ui::vbQuestion | ui::vbYesNo, s_.MeldingTitel, this) == ui::vbYes) {
            handel("cmdStart_Click", [this] { cmdStart_Click(); });
            if (bezig_)
                return;
        }
    }
    sluitBestand();
    // Fields 0 to 50 inclusive, cleared last because the selection above and a run started from
    // here read them.
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    QDialog::done(r);
}

} // namespace tv::relations
