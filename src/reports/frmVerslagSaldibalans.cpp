#include "reports/frmVerslagSaldibalans.h"

#include "common/CodeLijst.h"
#include "common/CsvBestand.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/BalansSelectie.h"
#include "reports/Balansscherm.h"
#include "reports/VerslagProefbalans.h"
#include "reports/VerslagSaldibalansRapport.h"
#include "reports/frmVerslagProefbalans.h"

#include <QtGui/QKeyEvent>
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

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {


// "- PROEFBALANS -" and the other two titles over their column pairs.
QString Kolomtitels()
{
    return QString(62, u' ') + QStringLiteral("- PROEFBALANS -") + QString(24, u' ')
           + QStringLiteral("- SALDIBALANS -") + QString(20, u' ') + QStringLiteral("- BUDGETGEGEVENS -");
}

} // namespace

frmVerslagSaldibalans::frmVerslagSaldibalans(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmVerslagSaldibalans"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Saldibalans"))->setObjectName(QStringLiteral("Label25"));
    QFont vet = font();
    vet.setBold(true);

    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = new QGridLayout;
    selectie_ = new BalansSelectie(this, BalansSelectie::Keuze::Aanvinken, BalansSelectie::Codelijst::LeegAanmaken);
    sel->addWidget(selectie_->label(), 0, 0, Qt::AlignTop);
    sel->addWidget(selectie_->lijst(), 0, 1, 1, 4);

    periodeSelectie_ = new QCheckBox(QStringLiteral("Periode-selectie:"), this);
    periodeSelectie_->setObjectName(QStringLiteral("Usercheck0"));
    periodeSelectie_->setLayoutDirection(Qt::RightToLeft);
    sel->addWidget(periodeSelectie_, 1, 0);
    auto periodeVeld = [&](int i, const QString& opschrift, int kolom) {
        sel->addWidget(new QLabel(opschrift, this), 1, kolom);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(TwipsNaarPixels(this, 450));
        installKeyFilter(s_, e, QStringLiteral("numeriek"), 2);
        ZetAchtergrond(e, Venster());
        tekst_[std::size_t(i)] = e;
        sel->addWidget(e, 1, kolom + 1);
    };
    periodeVeld(6, QStringLiteral("vanaf:"), 1);
    periodeVeld(7, QStringLiteral("t/m:"), 3);
    subtotalen_ = new QCheckBox(QStringLiteral("Printen van subtotalen"), this);
    subtotalen_->setObjectName(QStringLiteral("chkSubtotalen"));
    sel->addWidget(subtotalen_, 2, 0, 1, 5);
    boven->addLayout(sel, 3);

    // The balance check.
    auto* controle = Evenwichtspaneel(this, {QStringLiteral("Proefbalans :"), QStringLiteral("Saldibalans :"),
                                             QStringLiteral("Budget :")},
                                      QStringLiteral("UserText"), tekst_, &ok_);
    boven->addWidget(controle, 2);

    auto* knoppen = new QVBoxLayout;
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    exporteren_ = NieuweKnop(this, knoppen, "cmdExporteren", QStringLiteral("&Exporteren"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    boven->addLayout(knoppen);
    KlikNaFocus(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    KlikNaFocus(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    KlikNaFocus(exporteren_, [this] { handel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }); });
    KlikNaFocus(sluiten_, [this] { reject(); });

    auto* label7 = new QLabel(QStringLiteral("Selectieresultaat"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setFont(vet);
    hoofd->addWidget(label7);
    auto* label10 = new QLabel(Kolomtitels(), this);
    label10->setObjectName(QStringLiteral("Label10"));
    hoofd->addWidget(label10);

    model_ = new RapportLijstModel(s_, SaldibalansKolommen(), this);
    lijst_ = NieuweRapportLijst(this, "lvwSaldibalans", model_);
    lijst_->horizontalHeader()->setSectionsClickable(false);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 9900), TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this,
            [this] { handel("lvwSaldibalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handel("lvwSaldibalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this,
            [this] { handel("lvwSaldibalans_DblClick", [this] { balansRijen().dubbelKlik(); }); });
    lijst_->viewport()->installEventFilter(this);

    // The totals under the amount columns.
    hoofd->addWidget(Totaalrij(this, QStringLiteral("UserText"), tekst_));

    auto* onder = new QHBoxLayout;
    onder->addStretch(1);
    details_ = new QPushButton(QStringLiteral("Details..."), this);
    details_->setObjectName(QStringLiteral("cmdDetails"));
    details_->setAutoDefault(false);
    details_->setEnabled(false);
    onder->addWidget(details_);
    hoofd->addLayout(onder);
    KlikNaFocus(details_, [this] { handel("cmdDetails_Click", [this] { balansRijen().openDetails(); }); });

    menu_ = Detailsmenu(this, menuDetail_, [this] { handel("mnuDetail_Click", [this] { balansRijen().openDetails(); }); });
    toonMenu = [](QMenu& m, const QPoint& p) { m.exec(p); };

    connect(periodeSelectie_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("Usercheck_Click", [&] { Usercheck_Click(aan); }); });
    BijVerlaten(tekst_[6], [this] { handel("UserText_Validate", [this] { vanafVerlaten(); }); });
    BijVerlaten(tekst_[7], [this] { handel("UserText_Validate", [this] { tmVerlaten(); }); });
    connect(subtotalen_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkSubtotalen_Click", [&] { chkSubtotalen_Click(aan); }); });

    rapport_ = std::make_unique<VerslagSaldibalansRapport>(s_, *model_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmVerslagSaldibalans::~frmVerslagSaldibalans() = default;

void frmVerslagSaldibalans::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    if (!tabellen::HeeftRekeningen(s_.database())) {
        execute_->setEnabled(false);
        subtotalen_->setEnabled(false);
    }
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
    details_->setEnabled(false);
    SetDefaultPointer();
}

void frmVerslagSaldibalans::FillListbox(int, const QString& bestand, int aantal) { selectie_->vul(bestand, aantal); }

bool frmVerslagSaldibalans::IsKostenplaatsSelected(int code) const { return selectie_->gekozen(code); }

void frmVerslagSaldibalans::Usercheck_Click(bool aan)
{
    for (QLineEdit* e : {tekst_[6], tekst_[7]}) {
        e->setEnabled(aan);
        ZetAchtergrond(e, aan ? Venster() : Knopvlak());
        if (!aan)
            e->clear();
    }
}

void frmVerslagSaldibalans::vanafVerlaten()
{
    if (const auto tm = TmNaVanaf(tekst_[6]->text(), tekst_[7]->text()))
        tekst_[7]->setText(*tm);
}

void frmVerslagSaldibalans::tmVerlaten()
{
    if (!PeriodeOnlogisch(tekst_[6]->text(), tekst_[7]->text()))
        return;
    s_.MsgBox(OnlogischePeriodeMelding(), ui::vbOKOnly, ProductNaam, this);
    tekst_[6]->clear();
    tekst_[7]->clear();
    tekst_[6]->setFocus(Qt::OtherFocusReason);
}

SaldibalansSelectie frmVerslagSaldibalans::selectie() const
{
    SaldibalansSelectie sel;
    sel.kostenplaatsen = selectie_->selectie();
    sel.periode = PeriodeSelectie::uitVelden(periodeSelectie_->isChecked(), tekst_[6]->text(), tekst_[7]->text());
    sel.subtotalen = subtotalen_->isChecked();
    sel.SubtotaalNiveau = SubtotaalNiveau_;
    return sel;
}

BalansPaneel frmVerslagSaldibalans::paneel() const { return {tekst_, &ok_, printen_, exporteren_}; }

BalansLijst frmVerslagSaldibalans::balansRijen()
{
    return {s_, this, lijst_, model_, details_, menu_, menuDetail_, toonMenu,
            [this](int rij) { return model_->tekst(rij, KolSbReknr); }};
}

void frmVerslagSaldibalans::cmdExecute_Click()
{
    if (tabellen::HeeftFaktuurMutaties(s_.database()))
        s_.MsgBox(SaldibalansOnbetrouwbaarMelding(), ui::vbExclamation, ProductNaam, this);
    SetBusyPointer();
    details_->setEnabled(false);
    model_->leeg();
    const BalansPaneel p = paneel();
    p.wis();
    // A failing run leaves nothing to print or export and no verdict standing.
    BalansRunBewaking bewaking(p, true);
    const SaldibalansSelectie sel = selectie();
    const SaldibalansResultaat r = BerekenSaldibalans(s_, sel);
    bewaking.klaar();
    if (r.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    lijst_->setUpdatesEnabled(false);
    model_->zet(SaldibalansLijstRijen(r.regels));
    lijst_->setUpdatesEnabled(true);
    rapport_->selectie = sel;
    p.toon(s_, r.totaal.bedragen(), !r.regels.empty(), r.controle, r.inEvenwicht, r.afdrukbaar);
    SetDefaultPointer();
}

void frmVerslagSaldibalans::chkSubtotalen_Click(bool aan)
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    SubtotaalNiveau_ = aan ? s_.PositiesSubTelling : 0;
}

bool frmVerslagSaldibalans::eventFilter(QObject* o, QEvent* e)
{
    if (QPoint p; IsRechtsLosOpLijst(lijst_, o, e, p))
        handel("lvwSaldibalans_MouseUp", [&] { balansRijen().rechtsLos(p); });
    return QDialog::eventFilter(o, e);
}

void frmVerslagSaldibalans::cmdPrinten_Click() { ToonAfdrukbeheer(s_, *rapport_, this); }

void frmVerslagSaldibalans::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmVerslagSaldibalans::cmdExporteren_Click()
{
    exporteren_->setEnabled(false);
    std::array<QString, 6> totalen;
    for (int i = 0; i < 6; ++i)
        totalen[std::size_t(i)] = tekst_[std::size_t(10 + i)]->text();
    ExporteerLijstNaarCsv(s_, this, exporteren_, SaldibalansExportRegels(*model_, totalen));
}

void OpenFrmVerslagSaldibalans(Session& s, QWidget* parent)
{
    frmVerslagSaldibalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
