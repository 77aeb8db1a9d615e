#include "reports/frmVerslagEindbalans.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/BalansSelectie.h"
#include "reports/VerslagEindbalansRapport.h"
#include "reports/VerslagProefbalans.h"

#include <QtWidgets/QCheckBox>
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

frmVerslagEindbalans::frmVerslagEindbalans(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmVerslagEindbalans"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    QFont vet = font();
    vet.setBold(true);
    auto* titel = new QLabel(QStringLiteral("Balans en Verlies- en Winstrekening"), this);
    titel->setObjectName(QStringLiteral("Label25"));
    titel->setFont(vet);
    hoofd->addWidget(titel);

    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = new QVBoxLayout;
    auto* selLabel = new QLabel(QStringLiteral("Selectiegegevens"), this);
    selLabel->setObjectName(QStringLiteral("Label94"));
    selLabel->setFont(vet);
    sel->addWidget(selLabel);
    selectie_ = new BalansSelectie(this, BalansSelectie::Keuze::Selecteren);
    kostenplaatsen_ = selectie_->lijst();
    sel->addLayout(selectie_->rij());
    subtotalen_ = new QCheckBox(QStringLiteral("Subtotalen weergeven."), this);
    subtotalen_->setObjectName(QStringLiteral("chkSubtotalen"));
    sel->addWidget(subtotalen_);
    hoofdSub_ = new QCheckBox(QStringLiteral("Presentatie met hoofd/subverdichting"), this);
    hoofdSub_->setObjectName(QStringLiteral("chkHoofdSub"));
    sel->addWidget(hoofdSub_);
    uitgebreid_ = new QCheckBox(QStringLiteral("Uitgebreide presentatie"), this);
    uitgebreid_->setObjectName(QStringLiteral("chkUitgebreid"));
    sel->addWidget(uitgebreid_);
    boven->addLayout(sel, 3);

    // The balance check.
    auto* controle = Evenwichtspaneel(
        this, {QStringLiteral("Balans :"), QStringLiteral("Verlies/winst :"), QStringLiteral("Resultaat :")},
        QStringLiteral("Usertext"), tekst_);
    boven->addWidget(controle, 2);

    auto* knoppen = new QVBoxLayout;
    execute_ = common::NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    details_ = common::NieuweKnop(this, knoppen, "cmdDetails", QStringLiteral("Details..."));
    printen_ = common::NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    exporteren_ = common::NieuweKnop(this, knoppen, "cmdExporteren", QStringLiteral("&Exporteren"));
    sluiten_ = common::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    boven->addLayout(knoppen);
    common::KlikNaFocus(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    common::KlikNaFocus(details_, [this] { handel("cmdDetails_Click", [this] { balansRijen().openDetails(); }); });
    common::KlikNaFocus(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    common::KlikNaFocus(exporteren_, [this] { handel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }); });
    common::KlikNaFocus(sluiten_, [this] { reject(); });

    auto* resLabel = new QLabel(QStringLiteral("Selectieresultaat"), this);
    resLabel->setObjectName(QStringLiteral("Label7"));
    resLabel->setFont(vet);
    hoofd->addWidget(resLabel);
    bandkop_ = new QLabel(EindbalansBandkop(), this);
    bandkop_->setObjectName(QStringLiteral("Label10"));
    hoofd->addWidget(bandkop_);

    model_ = new common::RapportLijstModel(s_, EindbalansKolommen(EindbalansPresentatie::Plat), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwEindbalans", model_);
    lijst_->horizontalHeader()->setSectionsClickable(false);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 9900), TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this,
            [this] { handel("lvwEindbalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handel("lvwEindbalans_ItemClick", [this] { balansRijen().klik(); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this,
            [this] { handel("lvwEindbalans_DblClick", [this] { balansRijen().dubbelKlik(); }); });
    lijst_->viewport()->installEventFilter(this);

    // The totals under the amount columns.
    hoofd->addWidget(Totaalrij(this, QStringLiteral("Usertext"), tekst_));

    menu_ = Detailsmenu(this, menuDetail_, [this] { handel("mnuDetail_Click", [this] { balansRijen().openDetails(); }); });
    toonMenu = [](QMenu& m, const QPoint& p) { m.exec(p); };

    connect(subtotalen_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkSubtotalen_Click", [&] { chkSubtotalen_Click(aan); }); });
    connect(hoofdSub_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkHoofdSub_Click", [&] { chkHoofdSub_Click(aan); }); });
    connect(uitgebreid_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkUitgebreid_Click", [&] { chkUitgebreid_Click(aan); }); });

    rapport_ = std::make_unique<VerslagEindbalansRapport>(s_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmVerslagEindbalans::~frmVerslagEindbalans() = default;

void frmVerslagEindbalans::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    db::Database& d = s_.database();
    const bool rekeningen = tabellen::HeeftRekeningen(d);
    const bool verdichtingen = tabellen::HeeftHoofdverdichtingen(d) && tabellen::HeeftSubverdichtingen(d);
    if (!rekeningen) {
        execute_->setEnabled(false);
        subtotalen_->setEnabled(false);
        hoofdSub_->setEnabled(false);
    }
    if (!verdichtingen)
        hoofdSub_->setEnabled(false);
    uitgebreid_->setEnabled(false);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    HoofdSub_ = false;
    FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
    // The accounts follow their sub groupings before the user does anything; a copy that
    // cannot be written is shown and leaves the chart as it was, and the screen opens.
    if (rekeningen && verdichtingen)
        common::MetFoutafhandeling([&] { ledger::VolgSubverdichtingen(d); },
                                   common::MeldOnbekendeFout(s_, this, {QStringLiteral("VerslagEindbalans"), QStringLiteral("Form_Load")}));
    VerwijderBalansDat(s_);
    details_->setEnabled(false);
    SetDefaultPointer();
}

void frmVerslagEindbalans::FillListbox(int, const QString& FileName, int MaxAantal) { selectie_->vul(FileName, MaxAantal); }

bool frmVerslagEindbalans::IsKostenplaatsGeselecteerd(int Kostenplaats) const { return selectie_->gekozen(Kostenplaats); }

EindbalansOpties frmVerslagEindbalans::opties() const
{
    EindbalansOpties o;
    o.chkSubtotalen = subtotalen_->isChecked();
    o.SubTelling = SubTelling_;
    o.HoofdSub = HoofdSub_;
    o.Uitgebreid = Uitgebreid_;
    const KostenplaatsSelectie k = selectie_->selectie();
    o.integraal = k.integraal;
    o.kostenplaatsen = k.kostenplaatsen;
    return o;
}

void frmVerslagEindbalans::zetKolommen(EindbalansPresentatie p)
{
    model_->zetKolommen(EindbalansKolommen(p));
    common::ZetKolomBreedtes(lijst_);
}

void frmVerslagEindbalans::cmdExecute_Click()
{
    if (tabellen::HeeftFaktuurMutaties(s_.database()))
        s_.MsgBox(OnbetrouwbaarMelding(), ui::vbExclamation, ProductNaam, this);
    SetBusyPointer();
    details_->setEnabled(false);
    model_->leeg();
    const BalansPaneel p = paneel();
    p.wis();
    resultaat_ = {};
    const EindbalansOpties o = opties();
    zetKolommen(o.presentatie());
    // A failing read ends the run with nothing to print or export.
    BalansRunBewaking bewaking(p, false);
    EindbalansResultaat r = BerekenEindbalans(s_, o);
    bewaking.klaar();
    resultaat_ = std::move(r);
    if (resultaat_.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    lijst_->setUpdatesEnabled(false);
    model_->zet(EindbalansLijstRijen(resultaat_.lijst));
    lijst_->setUpdatesEnabled(true);
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
        tekst_[std::size_t(i)]->setText(resultaat_.Usertext[std::size_t(i)]);
    p.zetAfdrukbaar(resultaat_.afdrukbaar);
    if (o.presentatie() == EindbalansPresentatie::Uitgebreid) {
        QString reden;
        if (!SchrijfBestandVeilig(BalansDatPad(s_), resultaat_.balansDat, &reden)) {
            // The list does not depend on the work file: it stands, and the failure is told.
            const std::runtime_error fout(reden.toStdString());
            MeldOnbekendeFout(s_, this, {QString(), QStringLiteral("VerzamelGegevensUitgebreid")})(&fout);
        }
    }
    SetDefaultPointer();
}

void frmVerslagEindbalans::optieGewijzigd()
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
}

void frmVerslagEindbalans::chkSubtotalen_Click(bool aan)
{
    optieGewijzigd();
    if (!aan) {
        SubTelling_ = 0;
        return;
    }
    SubTelling_ = s_.PositiesSubTelling;
    hoofdSub_->setChecked(false);
    HoofdSub_ = false;
    uitgebreid_->setChecked(false);
    uitgebreid_->setEnabled(false);
    Uitgebreid_ = false;
}

void frmVerslagEindbalans::chkHoofdSub_Click(bool aan)
{
    optieGewijzigd();
    if (aan) {
        HoofdSub_ = true;
        subtotalen_->setChecked(false);
        SubTelling_ = 0;
        uitgebreid_->setEnabled(true);
        FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
        // The grouped presentations are always of the whole administration.
        kostenplaatsen_->setEnabled(false);
    } else {
        HoofdSub_ = false;
        uitgebreid_->setChecked(false);
        uitgebreid_->setEnabled(false);
        Uitgebreid_ = false;
        kostenplaatsen_->setEnabled(true);
    }
}

void frmVerslagEindbalans::chkUitgebreid_Click(bool aan)
{
    optieGewijzigd();
    Uitgebreid_ = aan;
}

QString frmVerslagEindbalans::rekeningVanRij(int rij) const
{
    // A grouped presentation shows the account number in its third column.
    const auto& k = model_->kolommen();
    const int kolom = k.size() > 2 && k[2].kop.compare(QStringLiteral("grbnr."), Qt::CaseInsensitive) == 0 ? 2 : 0;
    return model_->tekst(rij, kolom);
}

BalansPaneel frmVerslagEindbalans::paneel() const { return {tekst_, nullptr, printen_, exporteren_}; }

BalansLijst frmVerslagEindbalans::balansRijen()
{
    return {s_, this, lijst_, model_, details_, menu_, menuDetail_, toonMenu, [this](int rij) { return rekeningVanRij(rij); }};
}

bool frmVerslagEindbalans::eventFilter(QObject* o, QEvent* e)
{
    if (QPoint p; common::IsRechtsLosOpLijst(lijst_, o, e, p))
        handel("lvwEindbalans_MouseUp", [&] { balansRijen().rechtsLos(p); });
    return QDialog::eventFilter(o, e);
}

int frmVerslagEindbalans::eersteKolomTwips() const
{
    const int twips = model_->kolommen().front().breedte;
    const int px = lijst_->columnWidth(0);
    // A column the person widened or narrowed moves the print; one left as it was keeps its
    // width in twips exactly.
    if (px == TwipsNaarPixels(lijst_, twips))
        return twips;
    return PixelsNaarTwips(lijst_, px);
}

void frmVerslagEindbalans::cmdPrinten_Click()
{
    rapport_->lijst = resultaat_.lijst;
    rapport_->lijst.eersteKolomBreedte = eersteKolomTwips();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmVerslagEindbalans::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmVerslagEindbalans::cmdExporteren_Click()
{
    // A written file leaves the button off until the next run; a cancelled or failed export
    // leaves it on.
    CsvBestandsnaam_.clear();
    CsvBestandsnaam_ = KiesBalansExport(s_, this);
    if (CsvBestandsnaam_.trimmed().isEmpty())
        return;
    std::array<QString, 6> totalen;
    for (int i = 0; i < 6; ++i)
        totalen[std::size_t(i)] = tekst_[std::size_t(10 + i)]->text();
    if (SchrijfBalansExport(s_, this, CsvBestandsnaam_, EindbalansExportRegels(resultaat_.lijst, totalen), false))
        exporteren_->setEnabled(false);
}

void OpenFrmVerslagEindbalans(Session& s, QWidget* parent)
{
    frmVerslagEindbalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
