#include "reports/frmVerslagProefbalans.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/CsvBestand.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/BalansSelectie.h"
#include "reports/Balansscherm.h"
#include "reports/VerslagProefbalansRapport.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// "- BEGINBALANS -" and the other two titles over their column pairs.
QString Kolomtitels()
{
    return QString(70, u' ') + QStringLiteral("- BEGINBALANS -") + QString(24, u' ')
           + QStringLiteral("- MUTATIEBALANS -") + QString(22, u' ') + QStringLiteral("- PROEFBALANS -");
}

} // namespace

frmVerslagProefbalans::frmVerslagProefbalans(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmVerslagProefbalans"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    QFont vet = font();
    vet.setBold(true);
    auto* titel = new QLabel(QStringLiteral("Proefbalans"), this);
    titel->setObjectName(QStringLiteral("Label25"));
    titel->setFont(vet);
    hoofd->addWidget(titel);

    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = new QVBoxLayout;
    auto* label94 = new QLabel(QStringLiteral("Selectiegegevens"), this);
    label94->setObjectName(QStringLiteral("Label94"));
    label94->setFont(vet);
    sel->addWidget(label94);
    selectie_ = new BalansSelectie(this, BalansSelectie::Keuze::Selecteren);
    sel->addLayout(selectie_->rij());
    subtotalen_ = new QCheckBox(QStringLiteral("Subtotalen weergeven."), this);
    subtotalen_->setObjectName(QStringLiteral("chkSubtotalen"));
    sel->addWidget(subtotalen_);
    boven->addLayout(sel, 3);

    // The balance check.
    auto* controle = Evenwichtspaneel(this, {QStringLiteral("Beginbalans :"), QStringLiteral("Mutatiebalans :"),
                                             QStringLiteral("Proefbalans :")},
                                      QStringLiteral("Usertext"), tekst_, &ok_,
                                      [this](int i) { handel("OKLabel_Click", [&] { OKLabel_Click(i); }); });
    boven->addWidget(controle, 2);

    auto* knoppen = new QVBoxLayout;
    execute_ = common::NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = common::NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    exporteren_ = common::NieuweKnop(this, knoppen, "cmdExporteren", QStringLiteral("&Exporteren"));
    sluiten_ = common::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    boven->addLayout(knoppen);
    common::KlikNaFocus(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    common::KlikNaFocus(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    common::KlikNaFocus(exporteren_, [this] { handel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }); });
    common::KlikNaFocus(sluiten_, [this] { reject(); });

    auto* label7 = new QLabel(QStringLiteral("Selectieresultaat"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setFont(vet);
    hoofd->addWidget(label7);
    label10_ = new QLabel(Kolomtitels(), this);
    label10_->setObjectName(QStringLiteral("Label10"));
    hoofd->addWidget(label10_);

    model_ = new common::RapportLijstModel(s_, ProefbalansKolommen(s_.ScrollbalkBreedte), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwProefbalans", model_);
    lijst_->horizontalHeader()->setSectionsClickable(false);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 9900), TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { handel("lvwProefbalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handel("lvwProefbalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this,
            [this] { handel("lvwProefbalans_DblClick", [this] { balansRijen().dubbelKlik(); }); });
    lijst_->viewport()->installEventFilter(this);

    // The totals under the amount columns.
    hoofd->addWidget(Totaalrij(this, QStringLiteral("Usertext"), tekst_));

    auto* onder = new QHBoxLayout;
    onder->addStretch(1);
    details_ = new QPushButton(QStringLiteral("Details..."), this);
    details_->setObjectName(QStringLiteral("cmdDetails"));
    details_->setAutoDefault(false);
    details_->setEnabled(false);
    onder->addWidget(details_);
    hoofd->addLayout(onder);
    common::KlikNaFocus(details_, [this] { handel("cmdDetails_Click", [this] { balansRijen().openDetails(); }); });

    menu_ = Detailsmenu(this, menuDetail_, [this] { handel("mnuDetail_Click", [this] { balansRijen().openDetails(); }); });
    toonMenu = [](QMenu& m, const QPoint& p) { m.exec(p); };

    connect(subtotalen_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkSubtotalen_Click", [&] { chkSubtotalen_Click(aan); }); });

    rapport_ = std::make_unique<VerslagProefbalansRapport>(s_, *model_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmVerslagProefbalans::~frmVerslagProefbalans() = default;

void frmVerslagProefbalans::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    details_->setEnabled(false);
    if (!tabellen::HeeftRekeningen(s_.database())) {
        execute_->setEnabled(false);
        subtotalen_->setEnabled(false);
    }
    FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
    SetDefaultPointer();
}

void frmVerslagProefbalans::FillListbox(int, const QString& bestand, int aantal) { selectie_->vul(bestand, aantal); }

ProefbalansSelectie frmVerslagProefbalans::selectie() const
{
    ProefbalansSelectie sel;
    static_cast<KostenplaatsSelectie&>(sel) = selectie_->selectie();
    sel.subtotalen = subtotalen_->isChecked();
    sel.SubtotaalNiveau = SubtotaalNiveau_;
    return sel;
}

BalansPaneel frmVerslagProefbalans::paneel() const { return {tekst_, &ok_, printen_, exporteren_}; }

BalansLijst frmVerslagProefbalans::balansRijen()
{
    return {s_, this, lijst_, model_, details_, menu_, menuDetail_, toonMenu,
            [this](int rij) { return model_->tekst(rij, KolReknr); }};
}

void frmVerslagProefbalans::cmdExecute_Click()
{
    if (tabellen::HeeftFaktuurMutaties(s_.database()))
        s_.MsgBox(OnbetrouwbaarMelding(), ui::vbExclamation, ProductNaam, this);
    SetBusyPointer();
    details_->setEnabled(false);
    model_->leeg();
    const BalansPaneel p = paneel();
    p.wis();
    // A failing read ends the run with nothing to print or export.
    BalansRunBewaking bewaking(p, false);
    const ProefbalansResultaat r = BerekenProefbalans(s_, selectie());
    bewaking.klaar();
    if (r.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    lijst_->setUpdatesEnabled(false);
    model_->zet(ProefbalansLijstRijen(r.regels));
    lijst_->setUpdatesEnabled(true);
    rapport_->kostenplaatsen = r.kostenplaatsOmschrijving;
    p.toon(s_, r.totalen, !r.regels.empty(), r.controle, r.inEvenwicht, r.afdrukbaar);
    SetDefaultPointer();
}

void frmVerslagProefbalans::zetControle(int i, bool inEvenwicht)
{
    ToonBalanscontrole(ok_[std::size_t(i)], inEvenwicht);
}

void frmVerslagProefbalans::OKLabel_Click(int i)
{
    if (i < 0 || i > 2)
        return;
    zetControle(i, InEvenwicht(s_, tekst_[std::size_t(10 + 2 * i)]->text(), tekst_[std::size_t(11 + 2 * i)]->text()));
}

void frmVerslagProefbalans::chkSubtotalen_Click(bool aan)
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    SubtotaalNiveau_ = aan ? s_.PositiesSubTelling : 0;
    rapport_->subtotalen = aan;
}

bool frmVerslagProefbalans::eventFilter(QObject* o, QEvent* e)
{
    if (QPoint p; common::IsRechtsLosOpLijst(lijst_, o, e, p))
        handel("lvwProefbalans_MouseUp", [&] { balansRijen().rechtsLos(p); });
    return QDialog::eventFilter(o, e);
}

void frmVerslagProefbalans::cmdPrinten_Click()
{
    if (!tabellen::HeeftRekeningen(s_.database()))
        return;
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmVerslagProefbalans::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmVerslagProefbalans::cmdExporteren_Click()
{
    exporteren_->setEnabled(false);
    std::array<QString, 6> totalen;
    for (int i = 0; i < 6; ++i)
        totalen[std::size_t(i)] = tekst_[std::size_t(10 + i)]->text();
    ExporteerLijstNaarCsv(s_, this, exporteren_, ProefbalansExportRegels(*model_, totalen));
}

void OpenFrmVerslagProefbalans(Session& s, QWidget* parent)
{
    frmVerslagProefbalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
