/*
 * Runs a modal dialog with the tables on the left and the tickable entries of the chosen table on
 * the right. Picking a row and typing in the search box both end in lvwOmschrijvingen_ItemClick,
 * which settles unsaved changes before LoadOmschrijvingTabel reads the next file. Edits live in
 * the list widget until cmdOpslaan_Click writes the whole list to huidigPad_. vullen_ mutes the
 * handlers while code itself fills or selects, and gewijzigd_ marks unsaved changes. huidigeTabel_
 * counts from one, whereas list rows and the table vector count from zero.
 */
#include "ledger/frmOnderhoudOmschrijvingen.h"

#include "common/RapportLijst.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "ledger/btwRapporten.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Veldregels.h"
#include "ledger/frmOnderhoudOmschrijvingenWijzigen.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

} // namespace

frmOnderhoudOmschrijvingen::frmOnderhoudOmschrijvingen(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmOnderhoudOmschrijvingen"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    common::Titelregel(this, v, QStringLiteral("Onderhoud omschrijvingstabellen"));

    auto* g = new QGridLayout;
    v->addLayout(g);
    tabellen_ = new RapportLijstModel(s_, {{QStringLiteral("Omschrijving"), 3300}}, this);
    // The row of a table is its number less one: a head click leaves the order.
    tabellen_->zetVasteVolgorde();
    lvwOmschrijvingen_ = common::NieuweLijst(this, "lvwOmschrijvingen", tabellen_);
    lvwOmschrijvingen_->setMinimumWidth(TwipsNaarPixels(this, 3300));
    g->addWidget(lvwOmschrijvingen_, 0, 0);

    auto* zoek = new QVBoxLayout;
    ZoekText_ = common::Zoekvak(this, zoek);
    g->addLayout(zoek, 1, 0);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Omschrijvingen voor gekozen tabel"), this));
    lstOmschrijving_ = new QListWidget(this);
    lstOmschrijving_->setObjectName(QStringLiteral("lstOmschrijving"));
    lstOmschrijving_->setMinimumWidth(TwipsNaarPixels(this, 4800));
    common::VinkkolomKlikt(lstOmschrijving_);
    rechts->addWidget(lstOmschrijving_);
    // An entry is chosen elsewhere only once its box is ticked: the screen says so.
    auto* inGebruik = new QLabel(InGebruikUitleg, this);
    inGebruik->setObjectName(QStringLiteral("lblInGebruik"));
    inGebruik->setWordWrap(true);
    rechts->addWidget(inGebruik);
    // Spans both grid rows, so the entries stand beside the table list and the search box
    // together.
    g->addLayout(rechts, 0, 1, 2, 1);

    auto* knoppen = new QVBoxLayout;
    using common::NieuweKnop;
    cmdEdit_ = NieuweKnop(this, knoppen, "cmdEdit", QStringLiteral("&Wijzigen"));
    cmdOpslaan_ = NieuweKnop(this, knoppen, "cmdOpslaan", QStringLiteral("&Opslaan"));
    cmdAnnuleren_ = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    cmdPrinten_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch();
    g->addLayout(knoppen, 0, 2, 2, 1);
    cmdEdit_->setEnabled(false);
    cmdOpslaan_->setEnabled(false);
    cmdAnnuleren_->setEnabled(false);

    // The text argument is ignored here because the real dialog takes its text from
    // DialoogContext, which cmdEdit_Click fills first. A replacement function can use the argument
    // instead.
    wijzigDialoog = [this](const QString&) -> std::optional<QString> {
        frmOnderhoudOmschrijvingenWijzigen d(s_, this);
        d.exec();
        return d.resultaat();
    };

    // Listens to the current row rather than to clicks, so the arrow keys load a table too. Row 0
    // becomes table 1; an invalid index, as when the model is emptied, is skipped.
    connect(lvwOmschrijvingen_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid())
                    lvwOmschrijvingen_ItemClick(i.row() + 1);
            });
    connect(ZoekText_, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    // itemChanged fires for a new text as well as for a tick, and also when code makes the change,
    // so the handler relies on vullen_ to tell the user's changes apart.
    connect(lstOmschrijving_, &QListWidget::itemChanged, this, [this] { lstOmschrijving_ItemCheck(); });
    auto* regels = new common::Veldregels(s_, this);
    regels->knop(cmdEdit_, [this] { cmdEdit_Click(); });
    regels->knop(cmdOpslaan_, [this] { cmdOpslaan_Click(); });
    regels->knop(cmdAnnuleren_, [this] { cmdAnnuleren_Click(); });
    regels->knop(cmdPrinten_, [this] { cmdPrinten_Click(); });
    regels->knop(cmdClose_, [this] { cmdClose_Click(); });

    // Form_Load
    vullen_ = true;
    gewijzigd_ = false;
    lstOmschrijving_->clear();
    FillTabelList();
    // This fires currentRowChanged, but vullen_ is still set and the handler returns at once. The
    // first table is therefore loaded explicitly below, and huidigeTabel_ set by hand.
    lvwOmschrijvingen_->setCurrentIndex(tabellen_->index(0, 0));
    LoadOmschrijvingTabel(codelijst::Tabellen()[0].bestand);
    huidigeTabel_ = 1;
    cmdEdit_->setEnabled(true);
    vullen_ = false;
    resize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 7200));
}

frmOnderhoudOmschrijvingen::~frmOnderhoudOmschrijvingen() = default;

void frmOnderhoudOmschrijvingen::FillTabelList()
{
    std::vector<LijstRij> rijen;
    for (const auto& t : codelijst::Tabellen())
        rijen.push_back({.cellen = {LijstWaarde::tekst(t.naam)}, .tag = t.bestand});
    tabellen_->zet(std::move(rijen));
    lvwOmschrijvingen_->clearSelection();
}

// Replaces the entries on the screen without asking about unsaved changes; callers settle those
// first and reset the changed flag afterwards.
void frmOnderhoudOmschrijvingen::LoadOmschrijvingTabel(const QString& bestand)
{
    // The old value is put back at the end instead of false, so a call from the constructor, which
    // has already set vullen_, stays muted after the return.
    const bool oud = vullen_;
    vullen_ = true;
    lstOmschrijving_->clear();
    // The two parts are joined as they are, so any separator must already be in one of them.
    // Saving and printing use this path later.
    huidigPad_ = s_.DataPad + bestand;
    std::vector<codelijst::Regel> regels;
    QString fout;
    if (!codelijst::LaadOmschrijvingTabel(huidigPad_, regels, &fout))
        s_.MsgBox(QStringLiteral("De tabel \"") + bestand + QStringLiteral("\" kon niet worden gelezen of aangemaakt.")
                      + CrLf + fout,
                  ui::vbCritical, ProductNaam, this);
    for (const auto& r : regels) {
        auto* item = new QListWidgetItem(r.tekst, lstOmschrijving_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.aangevinkt ? Qt::Checked : Qt::Unchecked);
    }
    // Gives cmdEdit_Click an entry to work on straight away; with an empty list there is still no
    // current item and editing does nothing.
    lstOmschrijving_->setCurrentRow(0);
    vullen_ = oud;
}

// Keeps the flag and the two buttons in step: Save and Cancel are enabled exactly when there is
// something to save or drop.
void frmOnderhoudOmschrijvingen::zetGewijzigd(bool g)
{
    gewijzigd_ = g;
    cmdOpslaan_->setEnabled(g);
    cmdAnnuleren_->setEnabled(g);
}

// Moves the highlight without loading anything: vullen_ makes the row handler return early. Table
// 3, for example, is row 2.
void frmOnderhoudOmschrijvingen::selecteerTabel(int tabel)
{
    const bool oud = vullen_;
    vullen_ = true;
    KiesRij(lvwOmschrijvingen_, tabel - 1);
    vullen_ = oud;
}

void frmOnderhoudOmschrijvingen::lvwOmschrijvingen_ItemClick(int tabel)
{
    if (vullen_ || tabel < 1 || tabel > int(codelijst::Tabellen().size()))
        return;
    // Returning to the table already shown must not reload it, as that would wipe unsaved entries.
    if (tabel == huidigeTabel_)
        return;
    // Cancel, or Yes with a failed save, puts the highlight back on the old table and keeps the
    // entries. No falls through, and the load below drops the changes.
    if (gewijzigd_) {
        const int a = s_.MsgBox(QStringLiteral("De omschrijvingen in de tabel zijn gewijzigd, wilt u deze opslaan ?"),
                                ui::vbQuestion | ui::vbYesNoCancel, s_.MeldingTitel, this);
        if (a == ui::vbCancel) {
            selecteerTabel(huidigeTabel_);
            return;
        }
        if (a == ui::vbYes && !cmdOpslaan_Click()) {
            selecteerTabel(huidigeTabel_); // not saved: the changes stay on the screen
            return;
        }
    }
    LoadOmschrijvingTabel(codelijst::Tabellen()[std::size_t(tabel - 1)].bestand);
    zetGewijzigd(false);
    // Set last, because the ways out above still need the old number to restore the highlight.
    huidigeTabel_ = tabel;
}

void frmOnderhoudOmschrijvingen::ZoekText_Change()
{
    if (vullen_ || tabellen_->aantal() == 0)
        return;
    // The search gives a zero-based index, or a negative number when nothing matches. Index 4 thus
    // means table 5, shown on row 4.
    const int gevonden = codelijst::ZoekTabel(ZoekText_->text());
    if (gevonden < 0) {
        // Only the highlight goes; the entries and huidigeTabel_ stay those of the table last
        // loaded.
        lvwOmschrijvingen_->clearSelection();
        return;
    }
    // Selecting is silent and the load is asked for separately, so one search hit leads to one
    // load and at most one question about unsaved changes.
    selecteerTabel(gevonden + 1);
    lvwOmschrijvingen_ItemClick(gevonden + 1);
}

void frmOnderhoudOmschrijvingen::lstOmschrijving_ItemCheck()
{
    if (vullen_)
        return;
    zetGewijzigd(true);
}

void frmOnderhoudOmschrijvingen::cmdEdit_Click()
{
    auto* item = lstOmschrijving_->currentItem();
    if (!item)
        return;
    // Must come before the call below: the dialog reads this text while it is being constructed.
    s_.overdracht.DialoogContext = item->text();
    const std::optional<QString> nieuw = wijzigDialoog(item->text());
    if (nieuw) {
        // Setting the text and the tick would each fire itemChanged, so both are muted and the
        // change is recorded once afterwards.
        const bool oud = vullen_;
        vullen_ = true;
        item->setText(*nieuw);
        // A new text also puts the entry in use. An emptied text is a valid answer as well, but
        // leaves the tick as it was.
        if (!nieuw->isEmpty())
            item->setCheckState(Qt::Checked);
        vullen_ = oud;
        zetGewijzigd(true);
    }
    // The hand-over is read: the command and the text are not left for another screen.
    s_.overdracht.FormOpdracht.clear();
    s_.overdracht.DialoogContext.clear();
}

// Returns whether the file was written, which lvwOmschrijvingen_ItemClick needs to decide if it
// may leave the table.
bool frmOnderhoudOmschrijvingen::cmdOpslaan_Click()
{
    std::vector<codelijst::Regel> regels;
    // Unticked entries are written too, in the order of the screen, since the whole table is
    // replaced.
    for (int i = 0; i < lstOmschrijving_->count(); ++i) {
        const auto* item = lstOmschrijving_->item(i);
        regels.push_back({item->text(), item->checkState() == Qt::Checked});
    }
    QString fout;
    if (!codelijst::SaveOmschrijvingTabel(huidigPad_, regels, &fout)) {
        s_.MsgBox(QStringLiteral("De omschrijvingen konden niet worden opgeslagen; de tabel is niet gewijzigd.") + CrLf + fout,
                  ui::vbCritical, ProductNaam, this);
        // The changed flag is left set, so Save stays enabled for another attempt.
        return false;
    }
    zetGewijzigd(false);
    return true;
}

void frmOnderhoudOmschrijvingen::cmdAnnuleren_Click()
{
    // Remembered before the reload, which puts the current row back to the first entry.
    const int rij = lstOmschrijving_->currentRow();
    const auto& tabellen = codelijst::Tabellen();
    if (huidigeTabel_ >= 1 && huidigeTabel_ <= int(tabellen.size()))
        LoadOmschrijvingTabel(tabellen[std::size_t(huidigeTabel_ - 1)].bestand);
    if (rij >= 0)
        lstOmschrijving_->setCurrentRow(rij);
    zetGewijzigd(false);
}

void frmOnderhoudOmschrijvingen::cmdPrinten_Click()
{
    OmschrijvingenRapport r;
    // The report gets the path of the file and not the entries on the screen, so unsaved changes
    // are not passed to it.
    r.pad = huidigPad_;
    const auto& tabellen = codelijst::Tabellen();
    if (huidigeTabel_ >= 1 && huidigeTabel_ <= int(tabellen.size()))
        r.tabelnaam = tabellen[std::size_t(huidigeTabel_ - 1)].naam;
    ToonAfdrukbeheer(s_, r, this);
}

void frmOnderhoudOmschrijvingen::cmdClose_Click()
{
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void frmOnderhoudOmschrijvingen::reject()
{
    cmdClose_Click(); // Escape is "&Sluiten": unsaved changes are dropped
}

void ToonOnderhoudOmschrijvingen(Session& s, QWidget* parent)
{
    // exec() blocks until the screen is closed, so the dialog can live on the stack.
    frmOnderhoudOmschrijvingen f(s, parent);
    f.exec();
}

} // namespace tv::ledger
