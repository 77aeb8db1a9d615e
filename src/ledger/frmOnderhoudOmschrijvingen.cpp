#include "ledger/frmOnderhoudOmschrijvingen.h"

#include "common/Session.h"
#include "ledger/btwRapporten.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "ledger/frmOnderhoudOmschrijvingenWijzigen.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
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
    lvwOmschrijvingen = common::NieuweLijst(this, "lvwOmschrijvingen", {QStringLiteral("Omschrijving")});
    lvwOmschrijvingen->setMinimumWidth(TwipsNaarPixels(this, 3300));
    g->addWidget(lvwOmschrijvingen, 0, 0);

    auto* zoek = new QVBoxLayout;
    ZoekText = common::Zoekvak(this, zoek);
    g->addLayout(zoek, 1, 0);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Omschrijvingen voor gekozen tabel"), this));
    lstOmschrijving = new QListWidget(this);
    lstOmschrijving->setObjectName(QStringLiteral("lstOmschrijving"));
    lstOmschrijving->setMinimumWidth(TwipsNaarPixels(this, 4800));
    rechts->addWidget(lstOmschrijving);
    g->addLayout(rechts, 0, 1, 2, 1);

    auto* knoppen = new QVBoxLayout;
    using common::NieuweKnop;
    cmdEdit = NieuweKnop(this, knoppen, "cmdEdit", QStringLiteral("&Wijzigen"));
    cmdOpslaan = NieuweKnop(this, knoppen, "cmdOpslaan", QStringLiteral("&Opslaan"));
    cmdAnnuleren = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch();
    g->addLayout(knoppen, 0, 2, 2, 1);
    cmdEdit->setEnabled(false);
    cmdOpslaan->setEnabled(false);
    cmdAnnuleren->setEnabled(false);

    wijzigDialoog = [this](const QString&) -> std::optional<QString> {
        frmOnderhoudOmschrijvingenWijzigen d(s_, this);
        d.exec();
        return d.resultaat();
    };

    connect(lvwOmschrijvingen, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            lvwOmschrijvingen_ItemClick(lvwOmschrijvingen->indexOfTopLevelItem(item) + 1);
    });
    connect(ZoekText, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    connect(lstOmschrijving, &QListWidget::itemChanged, this, [this] { lstOmschrijving_ItemCheck(); });
    common::KlikNaFocus(cmdEdit, [this] { cmdEdit_Click(); });
    common::KlikNaFocus(cmdOpslaan, [this] { cmdOpslaan_Click(); });
    common::KlikNaFocus(cmdAnnuleren, [this] { cmdAnnuleren_Click(); });
    common::KlikNaFocus(cmdPrinten, [this] { cmdPrinten_Click(); });
    common::KlikNaFocus(cmdClose, [this] { cmdClose_Click(); });

    // Form_Load
    vullen_ = true;
    gewijzigd_ = false;
    lstOmschrijving->clear();
    FillTabelList();
    lvwOmschrijvingen->setCurrentItem(lvwOmschrijvingen->topLevelItem(0));
    LoadOmschrijvingTabel(codelijst::Tabellen()[0].bestand);
    huidigeTabel_ = 1;
    cmdEdit->setEnabled(true);
    vullen_ = false;
    resize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 7200));
}

frmOnderhoudOmschrijvingen::~frmOnderhoudOmschrijvingen() = default;

void frmOnderhoudOmschrijvingen::FillTabelList()
{
    lvwOmschrijvingen->clear();
    for (const auto& t : codelijst::Tabellen()) {
        auto* item = new QTreeWidgetItem(lvwOmschrijvingen, QStringList{t.naam});
        item->setData(0, Qt::UserRole, t.bestand);
    }
    lvwOmschrijvingen->clearSelection();
}

void frmOnderhoudOmschrijvingen::LoadOmschrijvingTabel(const QString& bestand)
{
    const bool oud = vullen_;
    vullen_ = true;
    lstOmschrijving->clear();
    huidigPad_ = s_.DataPad + bestand;
    std::vector<codelijst::Regel> regels;
    QString fout;
    if (!codelijst::LaadOmschrijvingTabel(huidigPad_, regels, &fout))
        s_.MsgBox(QStringLiteral("De tabel \"") + bestand + QStringLiteral("\" kon niet worden gelezen of aangemaakt.")
                      + CrLf + fout,
                  ui::vbCritical, ProductNaam, this);
    for (const auto& r : regels) {
        auto* item = new QListWidgetItem(r.tekst, lstOmschrijving);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.aangevinkt ? Qt::Checked : Qt::Unchecked);
    }
    lstOmschrijving->setCurrentRow(0);
    vullen_ = oud;
}

void frmOnderhoudOmschrijvingen::zetGewijzigd(bool g)
{
    gewijzigd_ = g;
    cmdOpslaan->setEnabled(g);
    cmdAnnuleren->setEnabled(g);
}

void frmOnderhoudOmschrijvingen::selecteerTabel(int tabel)
{
    const bool oud = vullen_;
    vullen_ = true;
    auto* item = lvwOmschrijvingen->topLevelItem(tabel - 1);
    lvwOmschrijvingen->setCurrentItem(item);
    if (item) {
        item->setSelected(true);
        lvwOmschrijvingen->scrollToItem(item);
    }
    vullen_ = oud;
}

void frmOnderhoudOmschrijvingen::lvwOmschrijvingen_ItemClick(int tabel)
{
    if (vullen_ || tabel < 1 || tabel > int(codelijst::Tabellen().size()))
        return;
    if (tabel == huidigeTabel_)
        return;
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
    huidigeTabel_ = tabel;
}

void frmOnderhoudOmschrijvingen::ZoekText_Change()
{
    if (vullen_ || lvwOmschrijvingen->topLevelItemCount() == 0)
        return;
    const int gevonden = codelijst::ZoekTabel(ZoekText->text());
    if (gevonden < 0) {
        lvwOmschrijvingen->clearSelection();
        return;
    }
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
    auto* item = lstOmschrijving->currentItem();
    if (!item)
        return;
    s_.DialoogContext = item->text();
    const std::optional<QString> nieuw = wijzigDialoog(item->text());
    if (nieuw) {
        const bool oud = vullen_;
        vullen_ = true;
        item->setText(*nieuw);
        if (!nieuw->isEmpty())
            item->setCheckState(Qt::Checked);
        vullen_ = oud;
        zetGewijzigd(true);
    }
    // The hand-over is read: the command and the text are not left for another screen.
    s_.FormOpdracht.clear();
    s_.DialoogContext.clear();
}

bool frmOnderhoudOmschrijvingen::cmdOpslaan_Click()
{
    std::vector<codelijst::Regel> regels;
    for (int i = 0; i < lstOmschrijving->count(); ++i) {
        const auto* item = lstOmschrijving->item(i);
        regels.push_back({item->text(), item->checkState() == Qt::Checked});
    }
    QString fout;
    if (!codelijst::SaveOmschrijvingTabel(huidigPad_, regels, &fout)) {
        s_.MsgBox(QStringLiteral("De omschrijvingen konden niet worden opgeslagen; de tabel is niet gewijzigd.") + CrLf + fout,
                  ui::vbCritical, ProductNaam, this);
        return false;
    }
    zetGewijzigd(false);
    return true;
}

void frmOnderhoudOmschrijvingen::cmdAnnuleren_Click()
{
    const int rij = lstOmschrijving->currentRow();
    const auto& tabellen = codelijst::Tabellen();
    if (huidigeTabel_ >= 1 && huidigeTabel_ <= int(tabellen.size()))
        LoadOmschrijvingTabel(tabellen[std::size_t(huidigeTabel_ - 1)].bestand);
    if (rij >= 0)
        lstOmschrijving->setCurrentRow(rij);
    zetGewijzigd(false);
}

void frmOnderhoudOmschrijvingen::cmdPrinten_Click()
{
    OmschrijvingenRapport r;
    r.pad = huidigPad_;
    const auto& tabellen = codelijst::Tabellen();
    if (huidigeTabel_ >= 1 && huidigeTabel_ <= int(tabellen.size()))
        r.tabelnaam = tabellen[std::size_t(huidigeTabel_ - 1)].naam;
    ToonAfdrukbeheer(s_, r, this);
}

void frmOnderhoudOmschrijvingen::cmdClose_Click()
{
    QDialog::reject();
}

void frmOnderhoudOmschrijvingen::reject()
{
    cmdClose_Click(); // Escape is "&Sluiten": unsaved changes are dropped
}

void ToonOnderhoudOmschrijvingen(Session& s, QWidget* parent)
{
    frmOnderhoudOmschrijvingen f(s, parent);
    f.exec();
}

} // namespace tv::ledger
