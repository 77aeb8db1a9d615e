/*
 * Shows a comma-separated file as a list in two steps. Choosing a file reads its header and counts
 * the records, which gives the columns; the second button then reads the lines into the model. The
 * path and header fields are kept between the steps, since the second one opens the file again and
 * combines its lines with the stored header. bezig_ is shared by the readings and the sort and
 * turns away a new choice, reading or sort while one is running. Printing goes through a report
 * that refers to the same model and is given the current path and column widths just before each
 * use.
 */
#include "banking/frmLeesCSV.h"

#include "banking/LeesCSV.h"
#include "banking/LeesCSVRapport.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace tv::banking {

using namespace tv::common;
using namespace tv::printing;

namespace {

// A failed reading ends the handler with the viewer's error box. A refused file is no failure:
// it is said as the refusal it is.
[[noreturn]] void Mislukt(const CsvLeesfout& fout) { throw std::runtime_error(fout.omschrijving.toStdString()); }

} // namespace

// Form_Load comes last because it needs the buttons and fields. The report holds a reference to
// the model; the model is a child of this dialog and child objects are deleted after the members,
// so the report goes first.
frmLeesCSV::frmLeesCSV(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(MeldOnverwachteFout(s_, this))
{
    setObjectName(QStringLiteral("frmLeesCSV"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Inlezen van .csv-bestanden"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* velden = new QGridLayout;
    boven->addLayout(velden, 1);
    const QString opschriften[2] = {QStringLiteral("Locatie van het bestand"), QStringLiteral("Records")};
    // Field 0 holds the path and field 1 the record count; the other methods address them by these
    // indexes.
    for (int i = 0; i < 2; ++i) {
        velden->addWidget(new QLabel(opschriften[i], this), i, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        velden->addWidget(e, i, 1);
        Usertext_[std::size_t(i)] = e;
    }
    Usertext_[0]->setMinimumWidth(TwipsNaarPixels(this, 6000));
    Usertext_[1]->setReadOnly(true);
    Usertext_[1]->setFocusPolicy(Qt::NoFocus);
    Usertext_[1]->setMaximumWidth(TwipsNaarPixels(this, 1500));
    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    browse_ = NieuweKnop(this, knoppen, "cmdBrowse", QStringLiteral("Bl&aderen"));
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Inlezen"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    model_ = new CsvModel(this);
    lvwCSV_ = NieuweLijstWeergave(this, "lvwCSV", model_);
    // A column of width 0 (an empty first field) can still be dragged open.
    lvwCSV_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Qt otherwise keeps a section at the style's minimum width, and a computed width of 0 would
    // not be honoured.
    lvwCSV_->horizontalHeader()->setMinimumSectionSize(0);
    lvwCSV_->setProperty("breedtesUitInhoud", true);
    lvwCSV_->setMinimumSize(TwipsNaarPixels(this, 10000), TwipsNaarPixels(this, 4000));
    hoofd->addWidget(lvwCSV_, 1);

    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(browse_, [this] { handel("cmdBrowse_Click", [this] { cmdBrowse_Click(); }); });
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });
    connect(lvwCSV_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int k) { handel("lvwCSV_ColumnClick", [this, k] { lvwCSV_ColumnClick(k); }); });

    rapport_ = std::make_unique<LeesCSVRapport>(*model_);
    handel("Form_Load", [this] { Form_Load(); });
}

frmLeesCSV::~frmLeesCSV() = default;

// Nothing can be read or printed yet: reading waits for a header with records and printing for
// lines in the list.
void frmLeesCSV::Form_Load()
{
    Wachtpointer z;
    execute_->setEnabled(false);
    printen_->setEnabled(false);
    for (QLineEdit* e : Usertext_) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Kleuren::Ledger2);
        e->setPalette(p);
    }
}

// The choice locks the path field and this button, so path, header and lines keep belonging to the
// same file. LeesKopregel opens both again only when the file is refused.
void frmLeesCSV::cmdBrowse_Click()
{
    if (bezig_)
        return;
    SetDefaultPointer();
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Openen .csv bestanden..."), s_.SelectiePad + QStringLiteral("*.csv"),
                                           QStringLiteral("CSV-bestand (*.csv)"));
    Bijwerken();
    if (pad.isEmpty())
        return; // cancelled: the form stays as it was
    pad_ = pad;
    Usertext_[0]->setText(pad);
    Usertext_[0]->setReadOnly(true);
    browse_->setEnabled(false);
    LeesKopregel();
    SetDefaultPointer();
}

// Reads the header and the count, with three outcomes. A header gives columns and perhaps opens
// the reading, a refusal puts the screen back to before the choice, and any other failure is
// thrown to the handler.
void frmLeesCSV::LeesKopregel()
{
    std::optional<CsvKop> kop;
    CsvLeesfout fout;
    {
        Run run(this, bezig_, {.uit = {execute_, printen_}});
        // The callback shows the running count and lets the window keep up through run.tik while a
        // long file is counted.
        kop = LeesCsvKop(pad_, [&](qint64 n) {
            Usertext_[1]->setText(QString::number(n));
            run.tik();
        }, fout);
    }
    if (!kop && fout.weigering) {
        // Refused: the viewer is as before the choice, so that another file can be chosen.
        Usertext_[1]->clear();
        ToonWeigering(s_, this, *fout.weigering);
        // The path is forgotten along with the field, so no later step can work on the refused
        // file.
        pad_.clear();
        Usertext_[0]->clear();
        Usertext_[0]->setReadOnly(false);
        browse_->setEnabled(true);
        browse_->setFocus();
        return;
    }
    if (!kop)
        Mislukt(fout);
    // Kept for cmdExecute_Click, which sets the columns again once the lines are known.
    kopvelden_ = kop->velden;
    // These first widths come from the header texts alone: four header fields give four widths.
    // The reading later replaces them with widths that also take the lines into account.
    std::vector<int> breedtes;
    for (const QString& v : kopvelden_)
        breedtes.push_back(CsvKolomBreedte(v.size()));
    model_->zetKolommen(kopvelden_, std::move(breedtes));
    zetKolombreedtes();
    Usertext_[1]->setText(QString::number(kop->records));
    // A file with a header and 0 records leaves the reading closed, as there is nothing to list.
    execute_->setEnabled(kop->records != 0);
}

// Reads the lines into the list. The columns are set before the rows, and the widths are computed
// while the lines are still here, before they are moved into the model.
void frmLeesCSV::cmdExecute_Click()
{
    if (bezig_)
        return;
    CsvLeesfout fout;
    bool gelezen = false;
    {
        Run run(this, bezig_, {.uit = {execute_, printen_}});
        if (std::optional<CsvRegels> regels = LeesCsvRegels(pad_, fout)) {
            model_->zetKolommen(kopvelden_, CsvKolomBreedtes(kopvelden_, *regels));
            model_->zetRegels(std::move(*regels));
            zetKolombreedtes();
            gelezen = true;
        }
    }
    // Refused or failed, the list stays as it was and "&Inlezen" can be tried again.
    if (!gelezen && fout.weigering) {
        ToonWeigering(s_, this, *fout.weigering);
        return;
    }
    if (!gelezen)
        Mislukt(fout);
    // Set after the busy block has ended, so this is the lasting state: the lines are in, another
    // reading is closed and printing is open.
    execute_->setEnabled(false);
    printen_->setEnabled(true);
}

// The model keeps widths in twips and the view wants pixels. This has to follow each zetKolommen,
// or the view would go on showing the widths of the columns before it.
void frmLeesCSV::zetKolombreedtes()
{
    for (int k = 0; k < int(model_->breedtes().size()); ++k)
        lvwCSV_->setColumnWidth(k, TwipsNaarPixels(lvwCSV_, model_->breedtes()[std::size_t(k)]));
}

// An empty list or a running job ignores the click. Sorting moves the rows, so afterwards the view
// scrolls to the selected row, if there is one.
void frmLeesCSV::lvwCSV_ColumnClick(int kolom)
{
    if (bezig_ || model_->aantal() == 0)
        return;
    {
        // A file of many lines sorts for a while: the window paints meanwhile.
        Run run(this, bezig_);
        model_->kopKlik(kolom, [&run] { run.tik(); });
    }
    if (HuidigeRijGeselecteerd(lvwCSV_))
        lvwCSV_->scrollTo(lvwCSV_->currentIndex());
}

// The widths are read back from the view and not from the model, so a column the user dragged
// prints as it looks now. The list is cleared first: without that, a second print of three columns
// would carry six widths.
void frmLeesCSV::zetRapport()
{
    rapport_->pad = pad_;
    rapport_->breedtes.clear();
    for (int k = 0; k < model_->columnCount(); ++k)
        rapport_->breedtes.push_back(KolomBreedteTwips(lvwCSV_, k));
}

void frmLeesCSV::cmdPrinten_Click()
{
    zetRapport();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

// The report is brought up to date here as well, since the columns can have changed since the last
// time it was filled.
void frmLeesCSV::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapport();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmLeesCSV(Session& s, QWidget* parent)
{
    frmLeesCSV f(s, parent);
    f.exec();
}

} // namespace tv::banking
