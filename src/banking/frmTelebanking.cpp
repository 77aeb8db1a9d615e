#include "banking/frmTelebanking.h"

#include "banking/Bankkenmerken.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebankrapport.h"
#include "banking/Telebanking.h"
#include "banking/Telebankkoppeling.h"
#include "banking/Telebanklijst.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"
#include "shell/Dispatch.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QScopedValueRollback>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::banking {

using namespace tv::common;

namespace {

// The date fields: the booking date and the Rabobank range.
constexpr int Boekingsdatum = 4;
constexpr int Begindatum = 13;
constexpr int Einddatum = 14;
bool IsDatumveld(int i) { return i == Boekingsdatum || i == Begindatum || i == Einddatum; }

// The fields that only show: the bank account, the description, the balances, the totals,
// the count and the file name.
constexpr int AlleenTonen[] = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12};

} // namespace

void OpenFrmTelebanking(Session& s, QWidget* parent)
{
    frmTelebanking f(s, parent);
    f.exec();
}

frmTelebanking::frmTelebanking(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(s, this, QStringLiteral("Telebanking")), sessie_(s)
{
    setObjectName(QStringLiteral("frmTelebanking"));
    setWindowTitle(ProductNaam);
    handel.bijFout([this] { toonPaneel(false); });
    bouw();
    handel("Form_Load", [this] { Form_Load(); });
}

frmTelebanking::~frmTelebanking() = default;

void frmTelebanking::bouw()
{
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Journaliseren van ingelezen telebankmutaties"));
    hoofd->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));

    for (std::size_t i = 0; i < Usertext.size(); ++i) {
        Usertext[i] = new QLineEdit(this);
        Usertext[i]->setObjectName(QStringLiteral("Usertext%1").arg(i));
    }
    for (int i : AlleenTonen) {
        Usertext[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Knopvlak);
    }
    Usercombo0 = new QComboBox(this);
    Usercombo0->setObjectName(QStringLiteral("Usercombo0"));
    Usercombo0->setMinimumWidth(TwipsNaarPixels(this, 2600));
    for (int i : {1, 2})
        Usertext[std::size_t(i)]->setMinimumWidth(TwipsNaarPixels(this, 2600));
    for (int i : {3, 4, 5, 13, 14})
        Usertext[std::size_t(i)]->setFixedWidth(TwipsNaarPixels(this, 1500));

    auto label = [this](const QString& t) { return new QLabel(t, this); };
    auto* g = new QGridLayout;
    hoofd->addLayout(g);
    g->addWidget(label(QStringLiteral("Dagboek:")), 0, 0);
    g->addWidget(Usercombo0, 0, 1);
    g->addWidget(label(QStringLiteral("Bankrekening:")), 1, 0);
    g->addWidget(Usertext[1], 1, 1);
    g->addWidget(label(QStringLiteral("Omschrijving:")), 2, 0);
    g->addWidget(Usertext[2], 2, 1);
    lblBeginDatum = label(QStringLiteral("Begindatum:"));
    lblBeginDatum->setObjectName(QStringLiteral("lblBeginDatum"));
    lblEindDatum = label(QStringLiteral("Einddatum:"));
    lblEindDatum->setObjectName(QStringLiteral("lblEindDatum"));
    g->addWidget(lblBeginDatum, 0, 3);
    g->addWidget(Usertext[Begindatum], 0, 4);
    g->addWidget(lblEindDatum, 1, 3);
    g->addWidget(Usertext[Einddatum], 1, 4);
    g->addWidget(label(QStringLiteral("Boekingsperiode:")), 0, 6);
    g->addWidget(Usertext[3], 0, 7);
    g->addWidget(label(QStringLiteral("Boekingsdatum:")), 1, 6);
    g->addWidget(Usertext[Boekingsdatum], 1, 7);
    g->addWidget(label(QStringLiteral("Boekstuknr.:")), 2, 6);
    g->addWidget(Usertext[5], 2, 7);
    g->setColumnMinimumWidth(2, TwipsNaarPixels(this, 300));
    g->setColumnMinimumWidth(5, TwipsNaarPixels(this, 300));
    g->setColumnStretch(8, 1);

    // The balance panel, the totals column and the count.
    auto* totalen = new QHBoxLayout;
    hoofd->addLayout(totalen);
    pictSaldo = new QFrame(this);
    pictSaldo->setObjectName(QStringLiteral("pictSaldo"));
    auto* sg = new QGridLayout(pictSaldo);
    sg->setContentsMargins(0, 0, 0, 0);
    std::array<QLabel**, 3> dc{&DClbl1, &DClbl2, &DClbl3};
    const std::array<QString, 3> saldoKoppen{QStringLiteral("Beginsaldo:"), QStringLiteral("Mutatie:"),
                                             QStringLiteral("Nieuw saldo:")};
    for (int r = 0; r < 3; ++r) {
        QLineEdit* e = Usertext[std::size_t(6 + r)];
        e->setFixedWidth(TwipsNaarPixels(this, 1500));
        e->setAlignment(Qt::AlignRight);
        *dc[std::size_t(r)] = new QLabel(pictSaldo);
        (*dc[std::size_t(r)])->setObjectName(QStringLiteral("DClbl%1").arg(r + 1));
        (*dc[std::size_t(r)])->setMinimumWidth(TwipsNaarPixels(this, 300));
        sg->addWidget(new QLabel(saldoKoppen[std::size_t(r)], pictSaldo), r, 0);
        sg->addWidget(e, r, 1);
        sg->addWidget(*dc[std::size_t(r)], r, 2);
    }
    totalen->addWidget(pictSaldo);
    totalen->addSpacing(TwipsNaarPixels(this, 300));
    auto* tg = new QGridLayout;
    // The money received first: "credit", as the lines' d/c and the print call it.
    const std::array<QString, 3> totaalKoppen{QStringLiteral("Mut. credit:"), QStringLiteral("Mut. debet:"),
                                              QStringLiteral("Mutatie:")};
    for (int r = 0; r < 3; ++r) {
        QLineEdit* e = Usertext[std::size_t(10 + r)];
        e->setFixedWidth(TwipsNaarPixels(this, 1500));
        e->setAlignment(Qt::AlignRight);
        tg->addWidget(label(totaalKoppen[std::size_t(r)]), r, 0);
        tg->addWidget(e, r, 1);
    }
    totalen->addLayout(tg);
    totalen->addSpacing(TwipsNaarPixels(this, 300));
    auto* ag = new QGridLayout;
    Usertext[9]->setFixedWidth(TwipsNaarPixels(this, 900));
    Usertext[9]->setAlignment(Qt::AlignRight);
    ag->addWidget(label(QStringLiteral("Aantal mutaties:")), 0, 0);
    ag->addWidget(Usertext[9], 0, 1);
    ag->setRowStretch(1, 1);
    totalen->addLayout(ag);
    totalen->addStretch(1);

    // The balances the statement file itself states, when it states them.
    lblAfschriftsaldo = label(QString());
    lblAfschriftsaldo->setObjectName(QStringLiteral("lblAfschriftsaldo"));
    hoofd->addWidget(lblAfschriftsaldo);

    lblInlezen = label(QString());
    lblInlezen->setObjectName(QStringLiteral("lblInlezen"));
    lblInlezen->setWordWrap(true);
    hoofd->addWidget(lblInlezen);

    auto* bestand = new QHBoxLayout;
    hoofd->addLayout(bestand);
    bestand->addWidget(label(QStringLiteral("Bestand:")));
    bestand->addWidget(Usertext[0], 1);

    lijst_ = new RapportLijstModel(s_, TelebankKolommen(), this);
    lijst_->zetVinkjes();
    lvwTelebank = NieuweLijst(this, "lvwTelebank", lijst_);
    lvwTelebank->setMinimumSize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 3600));
    hoofd->addWidget(lvwTelebank, 1);
    // A head click puts the rows in another order: the session follows, so that the matching,
    // the print and the posting take the lines in the order shown.
    connect(lijst_, &QAbstractItemModel::layoutChanged, this, [this] { volgLijst(); });

    auto* knoppen = new QHBoxLayout;
    hoofd->addLayout(knoppen);
    cmdInlezen = NieuweKnop(this, knoppen, "cmdInlezen", QStringLiteral("Bestand &openen..."));
    cmdKoppel = NieuweKnop(this, knoppen, "cmdKoppel", QStringLiteral("&Koppelen"));
    cmdDetails = NieuweKnop(this, knoppen, "cmdDetails", QStringLiteral("Specificatie"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdPrint = NieuweKnop(this, knoppen, "cmdPrint", QStringLiteral("Af&drukken"));
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Boeken..."));
    knoppen->addStretch(1);
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));

    mnuDetails = new QMenu(QStringLiteral("Details"), this);
    mnuDetails->setObjectName(QStringLiteral("mnuDetails"));
    mnuDetail = mnuDetails->addAction(QStringLiteral("Specificatie telebankregel..."));
    mnuDetail->setObjectName(QStringLiteral("mnuDetail"));
    toonMenu = [](QMenu& m, const QPoint& p) { m.popup(p); };

    // The progress panel, over the window while a file is read or the lines are matched.
    pictFakeForm = new QFrame(this);
    pictFakeForm->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pictFakeForm->setLineWidth(2);
    pictFakeForm->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(pictFakeForm);
    auto* wacht = new QLabel(QStringLiteral("De gegevens worden verwerkt, een ogenblik geduld..."), pictFakeForm);
    wacht->setObjectName(QStringLiteral("Label20"));
    pl->addWidget(wacht);
    ProgressBar = new QProgressBar(pictFakeForm);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    pl->addWidget(ProgressBar);
    pictFakeForm->resize(TwipsNaarPixels(this, 4995), TwipsNaarPixels(this, 815));
    pictFakeForm->hide();

    // The fields' kinds and lengths, focus and leave rules.
    installKeyFilter(s_, Usertext[3], QString(), 2);
    installDatumFilter(s_, Usertext[Boekingsdatum]);
    installKeyFilter(s_, Usertext[5], QStringLiteral("numeriek"));
    installKeyFilter(s_, Usertext[Begindatum], QStringLiteral("datum"), 12);
    installKeyFilter(s_, Usertext[Einddatum], QStringLiteral("datum"), 12);
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return BezigVlag_ || LadenVlag_; });
    for (int i = 0; i < int(Usertext.size()); ++i)
        regels_->bijBinnenkomst(Usertext[std::size_t(i)],
                                [this, i](bool tab) { handel("Usertext_GotFocus", [&] { veldBinnen(i, tab); }); });
    for (int i : {Boekingsdatum, Begindatum, Einddatum})
        regels_->bijVerlaten(Usertext[std::size_t(i)],
                             [this, i] { return handel.check("Usertext_LostFocus", [&] { return datumVerlaten(i); }); });
    regels_->knop(cmdInlezen, [this] { handel("cmdInlezen_Click", [this] { cmdInlezen_Click(); }); });
    regels_->knop(cmdKoppel, [this] { handel("cmdKoppel_Click", [this] { cmdKoppel_Click(); }); });
    regels_->knop(cmdDetails, [this] { handel("cmdDetails_Click", [this] { cmdDetails_Click(); }); });
    regels_->knop(cmdDelete, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    regels_->knop(cmdPrint, [this] { handel("cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    connect(Usercombo0, &QComboBox::currentIndexChanged, this,
            [this] { handel("Usercombo_Click", [this] { Usercombo_Click(); }); });
    connect(lvwTelebank, &QTableView::clicked, this, [this] { handel("lvwTelebank_ItemClick", [this] { lvwTelebank_ItemClick(); }); });
    connect(lvwTelebank, &QTableView::doubleClicked, this,
            [this] { handel("lvwTelebank_DblClick", [this] { lvwTelebank_DblClick(); }); });
    connect(mnuDetail, &QAction::triggered, this, [this] { handel("mnuDetail_Click", [this] { mnuDetail_Click(); }); });
    lvwTelebank->installEventFilter(this);
    lvwTelebank->viewport()->installEventFilter(this);
}

void frmTelebanking::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    db::Database& d = s_.database();
    if (!tabellen::HeeftRekeningen(d))
        BlokkeerVelden();
    toonPaneel(false);
    {
        const QScopedValueRollback laden(LadenVlag_, true);
        for (const tabellen::DagboekRij& r : tabellen::LeesDagboeken(d))
            Usercombo0->addItem(r.Omschrijving, r.DagboekKode);
        Usercombo0->setCurrentIndex(-1);
        Usertext[Boekingsdatum]->setText(FormatDatum(VoorgesteldeBoekdatum(s_)));
    }
    for (QPushButton* b : {cmdExecute, cmdPrint, cmdKoppel, cmdDetails, cmdDelete, cmdInlezen})
        b->setEnabled(false);
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
    BankFormaat_ = BankFormaatVan(u.Telebank);
    BankNaam_ = BankNaam(BankFormaat_);
    const bool rabobank = BankFormaat_ == BankFormaat::Rabobank;
    for (QWidget* w : {static_cast<QWidget*>(lblBeginDatum), static_cast<QWidget*>(lblEindDatum),
                       static_cast<QWidget*>(Usertext[Begindatum]), static_cast<QWidget*>(Usertext[Einddatum])})
        w->setVisible(rabobank);
    PositiesBoeknr_ = u.PositiesBoeknr;
    setKeyFilterMaxLengte(Usertext[5], PositiesBoeknr_);
    SetDefaultPointer();
}

void frmTelebanking::BlokkeerVelden()
{
    for (int i = 1; i <= 9; ++i) {
        Usertext[std::size_t(i)]->setEnabled(false);
        ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Knopvlak);
    }
    Usercombo0->setEnabled(false);
    ZetAchtergrond(Usercombo0, Kleuren::Knopvlak);
}

int frmTelebanking::dagboekKode() const
{
    return Usercombo0->currentIndex() < 0 ? -1 : Usercombo0->currentData().toInt();
}

bool frmTelebanking::gekoppeld() const { return !cmdKoppel->isEnabled(); }

bool frmTelebanking::VulDagboekVelden()
{
    const auto v = banking::VulDagboekVelden(s_, dagboekKode());
    if (!v)
        return false;
    Usertext[3]->setText(v->periode);
    // The booking date shown proposes its period ("31 dec 2026" period 12, not the journal's 1).
    StelPeriodeVoor(Usertext[3], s_, BoekingsdatumOpslag(Usertext[Boekingsdatum]->text()));
    Usertext[5]->setText(v->boekstuknr);
    Usertext[1]->setText(v->bankrekening);
    Usertext[2]->setText(v->omschrijving);
    Rekening_ = v->rekening;
    SaldoControle_ = v->saldoControle;
    if (v->beginsaldo) {
        BeginSaldo_ = *v->beginsaldo;
        Usertext[6]->setText(FormatBedrag(s_, BeginSaldo_));
    }
    cmdInlezen->setEnabled(true);
    return true;
}

void frmTelebanking::Usercombo_Click()
{
    if (LadenVlag_ || BezigVlag_ || Usercombo0->currentIndex() < 0)
        return;
    cmdInlezen->setEnabled(false);
    Rekening_.clear();
    VulDagboekVelden();
    if (lijst_->aantal() > 0)
        WisTelebankScherm();
    // Any account the journal holds: an IBAN, an old number, a giro number. Without one the
    // window says why it cannot read.
    const bool rekening = !Rekening_.isEmpty();
    if (!rekening)
        cmdInlezen->setEnabled(false);
    lblInlezen->setText(rekening ? QString() : DagboekZonderRekeningMelding);
}

void frmTelebanking::veldBinnen(int i, bool tab)
{
    if (LadenVlag_)
        return;
    QLineEdit* e = Usertext[std::size_t(i)];
    if (IsDatumveld(i))
        DatumveldBinnen(e);
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

std::optional<Weigering> frmTelebanking::datumVerlaten(int i)
{
    QLineEdit* e = Usertext[std::size_t(i)];
    // The booking date must be a whole date; the Rabobank range may name a month or a year.
    const auto tekst = DatumNaVerlaten(s_, e->text(), i == Boekingsdatum);
    if (!tekst)
        return Weigering{.melding = OnjuisteDatumTekst, .legen = {-1}};
    e->setText(*tekst);
    if (i == Boekingsdatum)
        StelPeriodeVoor(Usertext[3], s_, BoekingsdatumOpslag(*tekst));
    return std::nullopt;
}

void frmTelebanking::schrijfDatum(QLineEdit* e, const QString& opgeslagen)
{
    const QScopedValueRollback laden(LadenVlag_, true);
    e->setText(FormatDatum(opgeslagen));
}

void frmTelebanking::toonPaneel(bool aan)
{
    if (!aan) {
        pictFakeForm->hide();
        return;
    }
    pictFakeForm->move(width() / 2 - pictFakeForm->width() / 2, height() / 3 - pictFakeForm->height() / 2);
    pictFakeForm->raise();
    pictFakeForm->show();
}

void frmTelebanking::HerberekenTotalen()
{
    const Afschrifttotalen t = sessie_.totalen();
    SomC_ = t.somC;
    SomD_ = t.somD;
    Usertext[10]->setText(FormatBedrag(s_, SomC_));
    Usertext[11]->setText(FormatBedrag(s_, SomD_));
    MutatieBedrag_ = SomC_ - SomD_;
    Usertext[12]->setText(FormatBedrag(s_, MutatieBedrag_));
    NieuwSaldo_ = BeginSaldo_ + MutatieBedrag_;
    const std::array<std::pair<Currency, QLabel*>, 3> saldi{
        {{BeginSaldo_, DClbl1}, {MutatieBedrag_, DClbl2}, {NieuwSaldo_, DClbl3}}};
    for (std::size_t k = 0; k < saldi.size(); ++k) {
        const Saldotekst st = SaldoTekst(s_, saldi[k].first);
        Usertext[6 + k]->setText(st.bedrag);
        saldi[k].second->setText(st.dc);
    }
    Usertext[9]->setText(QString::number(t.aantal));
    if (t.aantal == 0)
        regelknoppen(false);
}

void frmTelebanking::WisTelebankScherm()
{
    sessie_.wis();
    lijst_->leeg();
    for (QPushButton* b : {cmdExecute, cmdPrint, cmdKoppel, cmdDetails, cmdDelete})
        b->setEnabled(false);
    Usertext[0]->clear();
    for (QLabel* l : {DClbl1, DClbl2, DClbl3, lblAfschriftsaldo})
        l->clear();
    for (std::size_t i = 4; i < Usertext.size(); ++i)
        Usertext[i]->clear();
}

// ---- the reader

void frmTelebanking::cmdInlezen_Click()
{
    SetDefaultPointer();
    if (LadenVlag_ || BezigVlag_)
        return;
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
    auto metSchuin = [](QString p) { return p.isEmpty() || p.endsWith(u'/') || p.endsWith(u'\\') ? p : p + u'/'; };
    QString map = metSchuin(u.TelebankPad.trimmed().isEmpty() ? s_.RootPad : u.TelebankPad.trimmed());
    if (!FolderExistsAPI(map))
        map = metSchuin(s_.RootPad);
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Openen telebankier-transacties..."), map,
                                           QStringLiteral("Telebankmutaties (*)"));
    if (pad.isEmpty())
        return;
    Usertext[0]->setText(pad);
    Usercombo0->setEnabled(true);
    for (int i : {3, 4, 5}) {
        Usertext[std::size_t(i)]->setEnabled(true);
        ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Venster);
    }
    lijst_->leeg();
    sessie_.wis();
    lblAfschriftsaldo->clear();

    Leesuitkomst uitkomst;
    {
        Run run(this, BezigVlag_, {.balk = ProgressBar});
        ProgressBar->setValue(0);
        toonPaneel(true);
        run.pomp();
        // After a posting the next statement starts from the journal as it now stands: its
        // new balance and its next document number.
        if (Usertext[6]->text().isEmpty() || Geboekt_)
            VulDagboekVelden();
        Geboekt_ = false;
        cmdExecute->setEnabled(false);
        Leesopdracht o;
        o.pad = pad;
        o.formaat = BankFormaat_;
        o.eigenRekening = Rekening_;
        const QString begin = Usertext[Begindatum]->text().trimmed();
        const QString eind = Usertext[Einddatum]->text().trimmed();
        if (!begin.isEmpty() && !eind.isEmpty())
            o.filter = Datumfilter{ConvertDatum(ParseDatum(begin), true), ConvertDatum(ParseDatum(eind), true)};
        if (SaldoControle_)
            o.dagboeksaldo = BeginSaldo_;
        uitkomst = sessie_.lees(o, [&](int procent) { run(procent); });
        toonPaneel(false);
    }
    toonLeesuitkomst(uitkomst);
}

void frmTelebanking::toonLeesuitkomst(const Leesuitkomst& u)
{
    using St = Leesuitkomst::Status;
    switch (u.status) {
    case St::Rekening:
        weigerRekening(u.reden);
        return;
    case St::Geweigerd:
        // The person chose a file the program does not read: said as a refusal, not a failure.
        HerberekenTotalen();
        s_.MsgBox(u.reden, ui::vbExclamation, {}, this);
        return;
    case St::Mislukt:
        HerberekenTotalen();
        s_.MsgBox(OnverwachteFoutMelding(u.reden), ui::vbCritical, FoutmeldingTitel, this);
        if (u.bestaatNiet)
            s_.MsgBox(GeenGeldigBestandMelding, ui::vbCritical, {}, this);
        return;
    case St::Gelezen:
        break;
    }
    toonRegels();
    lblAfschriftsaldo->setText(u.afschriftsaldo);
    if (!u.begindatum.isEmpty())
        schrijfDatum(Usertext[Begindatum], u.begindatum);
    if (!u.einddatum.isEmpty())
        schrijfDatum(Usertext[Einddatum], u.einddatum);
    if (lijst_->aantal() > 0) {
        cmdKoppel->setEnabled(true);
        cmdPrint->setEnabled(true);
    }
    HerberekenTotalen();
    for (const Weigering& m : u.meldingen)
        s_.MsgBox(m.melding, m.icoon, m.titel, this);
}

void frmTelebanking::toonRegels()
{
    std::vector<LijstRij> rijen;
    rijen.reserve(std::size_t(sessie_.aantal()));
    for (const Afschriftregel& r : sessie_.regels())
        rijen.push_back(AfschriftRij(s_, r));
    lijst_->zet(std::move(rijen));
}

void frmTelebanking::toonRegel(int rij)
{
    if (rij < 0 || rij >= lijst_->aantal())
        return;
    if (const Afschriftregel* r = sessie_.regel(lijst_->rij(rij).id))
        SchrijfLijstRij(*lijst_, rij, AfschriftRij(s_, *r));
}

void frmTelebanking::schrijfRegelsOpnieuw(const std::function<void()>& tussendoor)
{
    // A few hundred rows a step: each step one change of the list, however long it is.
    constexpr int Stap = 512;
    const int n = lijst_->aantal();
    for (int van = 0; van < n; van += Stap) {
        const int tot = std::min(n, van + Stap);
        std::vector<LijstRij> rijen;
        rijen.reserve(std::size_t(tot - van));
        for (int i = van; i < tot; ++i) {
            const Afschriftregel* r = sessie_.regel(lijst_->rij(i).id);
            rijen.push_back(r ? AfschriftRij(s_, *r) : lijst_->rij(i));
        }
        lijst_->zetRijen(van, std::move(rijen));
        if (tussendoor)
            tussendoor();
    }
}

void frmTelebanking::volgLijst()
{
    std::vector<std::int64_t> ids;
    ids.reserve(std::size_t(lijst_->aantal()));
    for (int i = 0; i < lijst_->aantal(); ++i)
        ids.push_back(lijst_->rij(i).id);
    sessie_.zetVolgorde(ids);
}

void frmTelebanking::weigerRekening(const QString& melding)
{
    s_.MsgBox(melding, ui::vbCritical, OnjuisteRekeningTitel, this);
    const QScopedValueRollback laden(LadenVlag_, true);
    for (int i : {1, 2, 3, 4, 5})
        Usertext[std::size_t(i)]->clear();
    Usercombo0->setCurrentIndex(-1);
    Usercombo0->setFocus();
}

// ---- the matching

void frmTelebanking::cmdKoppel_Click()
{
    if (BezigVlag_)
        return;
    if (lijst_->aantal() == 0) {
        cmdKoppel->setEnabled(false);
        return;
    }
    Run run(this, BezigVlag_);
    ProgressBar->setMaximum(200);
    ProgressBar->setValue(0);
    toonPaneel(true);
    run.pomp();
    volgLijst();
    // The window paints while the lines are matched, never within the run's read transaction.
    QElapsedTimer klok;
    klok.start();
    const Koppeluitkomst uitkomst =
        sessie_.koppel(KoppelRekeningenVan(s_), BankFormaat_ == BankFormaat::Skg,
                       [&](int waarde, const std::function<void()>& eindLezen) {
                           ProgressBar->setValue(waarde);
                           if (klok.elapsed() >= PompInterval) {
                               eindLezen();
                               run.pomp();
                               klok.restart();
                           }
                       });
    // The rows written anew from their lines in steps, the window painting between them (the
    // bar stays where the matching left it, half full).
    schrijfRegelsOpnieuw([&] { run.tik(); });
    cmdKoppel->setEnabled(false);
    cmdExecute->setEnabled(true);
    toonPaneel(false);
    ProgressBar->setMaximum(100);
    run.pomp();
    if (const QString m = UitzoekMelding(s_, uitkomst); !m.isEmpty())
        s_.MsgBox(m, ui::vbInformation, {}, this);
    if (!uitkomst.vraagNodig())
        return;
    // The busy flag stays set until the question is answered.
    if (s_.MsgBox(BetaaldeFacturenVraag(s_, uitkomst), ui::vbYesNo | ui::vbDefaultButton2, {}, this) == ui::vbYes)
        return;
    WisTelebankScherm();
    schrijfDatum(Usertext[Boekingsdatum], VoorgesteldeBoekdatum(s_));
}

// ---- the line buttons

int frmTelebanking::gekozenRij() const
{
    return HuidigeRijGeselecteerd(lvwTelebank) ? lvwTelebank->currentIndex().row() : -1;
}

void frmTelebanking::regelknoppen(bool aan)
{
    cmdDetails->setEnabled(aan);
    cmdDelete->setEnabled(aan);
}

void frmTelebanking::kiesHuidigeRij()
{
    if (lijst_->aantal() == 0)
        return;
    const int r = lvwTelebank->currentIndex().isValid() ? lvwTelebank->currentIndex().row() : lijst_->aantal() - 1;
    KiesRij(lvwTelebank, qMin(r, lijst_->aantal() - 1));
}

void frmTelebanking::verwijderHuidigeRij()
{
    const int r = gekozenRij();
    if (r < 0)
        return;
    sessie_.verwijder(lijst_->rij(r).id);
    lijst_->verwijder(r);
    HerberekenTotalen();
    kiesHuidigeRij();
}

void frmTelebanking::cmdDelete_Click()
{
    if (BezigVlag_ || lijst_->aantal() == 0)
        return;
    if (s_.MsgBox(VerwijderVraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes) {
        lvwTelebank->setFocus();
        return;
    }
    const QScopedValueRollback bezig(BezigVlag_, true);
    verwijderHuidigeRij();
}

void frmTelebanking::cmdDetails_Click()
{
    if (BezigVlag_ || lijst_->aantal() == 0 || gekozenRij() < 0)
        return;
    if (cmdKoppel->isEnabled()) {
        s_.MsgBox(EerstKoppelenMelding, ui::vbInformation, {}, this);
        return;
    }
    openDetail();
}

void frmTelebanking::openDetail()
{
    const QModelIndex i = lvwTelebank->currentIndex();
    if (!i.isValid())
        return;
    Wachtpointer wacht;
    shell::OpenFormulier(s_, QStringLiteral("frmTelebankDetail"), this);
}

std::unique_ptr<Detailregel> frmTelebanking::detailregel()
{
    const QModelIndex i = lvwTelebank->currentIndex();
    if (!i.isValid() || i.row() >= lijst_->aantal())
        return nullptr;
    const int rij = i.row();
    Afschriftregel* r = sessie_.regel(lijst_->rij(rij).id);
    if (!r)
        return nullptr;
    return AfschriftDetailregel(s_, *r, [this, rij] { toonRegel(rij); });
}

void frmTelebanking::cmdPrint_Click()
{
    if (BezigVlag_)
        return;
    if (lijst_->aantal() == 0) {
        s_.MsgBox(GeenAfdrukgegevensMelding, ui::vbInformation, {}, this);
        return;
    }
    // The report draws from the list and the fields as they are now.
    volgLijst();
    rapport_ = std::make_unique<TelebankRapport>();
    rapport_->regels = sessie_.regels();
    rapport_->gekoppeld = sessie_.gekoppeld();
    rapport_->koppen = lijst_->koppen();
    for (int i = 1; i <= 5; ++i)
        rapport_->velden[std::size_t(i)] = Usertext[std::size_t(i)]->text();
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmTelebanking::cmdExecute_Click()
{
    if (BezigVlag_ || lijst_->aantal() == 0)
        return;
    volgLijst();
    const Boekingsinvoer in{Usertext[3]->text(), Usertext[Boekingsdatum]->text(), Usertext[5]->text(), dagboekKode(), {}};
    if (const auto w = ControleerBoekingsvelden(in)) {
        toonWeigering(*w);
        return;
    }
    // A line the bank reissued with another amount than the one posted goes only as the
    // treasurer says.
    const auto gewijzigd = sessie_.gewijzigdeRegels();
    if (!gewijzigd.empty()
        && s_.MsgBox(GewijzigdBoekenVraag(s_, gewijzigd), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
               != ui::vbYes) {
        lvwTelebank->setFocus();
        return;
    }
    Telebankboeking r;
    {
        Run run(this, BezigVlag_,
                {.uit = {cmdDetails, cmdDelete, cmdExecute, cmdClose, cmdPrint}, .balk = ProgressBar,
                 .achteraf = [this] { toonPaneel(false); }});
        ProgressBar->setValue(0);
        toonPaneel(true);
        run.pomp();
        r = sessie_.boek(in.periode, in.datum, in.boekstukNr, in.dagboekKode, !gewijzigd.empty());
        if (r.status == Telebankboeking::Status::Geboekt)
            run(100);
    }
    if (r.status != Telebankboeking::Status::Geboekt) {
        toonWeigering(r);
        return;
    }
    // Only now, with everything stored, the lines that found no open invoice are marked.
    for (const int rij : r.nietVerrekend)
        toonRegel(rij);
    for (QPushButton* b : {cmdExecute, cmdPrint, cmdDetails, cmdDelete})
        b->setEnabled(false);
    cmdClose->setEnabled(true);
    Geboekt_ = true;
    s_.MsgBox(TelebankGeboektTekst(s_, r), ui::vbInformation, {}, this);
}

void frmTelebanking::toonWeigering(const Telebankboeking& w)
{
    const bool fout = w.status == Telebankboeking::Status::Mislukt;
    QWidget* focus = w.focus < 0 ? static_cast<QWidget*>(lvwTelebank) : Usertext[std::size_t(w.focus)];
    ToonWeigering(s_, this, Weigering{w.melding, fout ? ui::vbCritical : ui::vbInformation, {}, w.focus}, focus);
}

bool frmTelebanking::magSluiten()
{
    if (SluitenBevestigd_ || !sessie_.onafgemaakt())
        return true;
    if (s_.MsgBox(NietGeboektVraag(), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes)
        return false;
    SluitenBevestigd_ = true;
    return true;
}

void frmTelebanking::cmdClose_Click()
{
    if (BezigVlag_ || !magSluiten())
        return;
    accept();
}

void frmTelebanking::closeEvent(QCloseEvent* e)
{
    if (BezigVlag_ || !magSluiten()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmTelebanking::reject()
{
    if (BezigVlag_ || !magSluiten())
        return;
    QDialog::reject();
}

// ---- the list

void frmTelebanking::lvwTelebank_ItemClick()
{
    const int r = gekozenRij();
    if (lijst_->aantal() > 0 && r >= 0)
        regelknoppen(true);
}

void frmTelebanking::lvwTelebank_MouseUp(const QPoint& waar)
{
    const int r = gekozenRij();
    if (lijst_->aantal() == 0 || r < 0)
        return;
    mnuDetail->setEnabled(true);
    cmdDelete->setEnabled(true);
    toonMenu(*mnuDetails, waar);
}

void frmTelebanking::lvwTelebank_DblClick()
{
    const int r = gekozenRij();
    if (lijst_->aantal() == 0 || r < 0)
        return;
    if (cmdKoppel->isEnabled())
        regelknoppen(true);
    cmdDetails_Click();
}

void frmTelebanking::lvwTelebank_KeyDown(int toets)
{
    if (BezigVlag_ || lijst_->aantal() == 0)
        return;
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
        lvwTelebank_DblClick();
        Bijwerken();
        return;
    }
    // Delete: the line goes at once, without the button's question.
    const QScopedValueRollback bezig(BezigVlag_, true);
    verwijderHuidigeRij();
    Bijwerken();
}

void frmTelebanking::mnuDetail_Click()
{
    if (BezigVlag_)
        return;
    if (cmdKoppel->isEnabled()) {
        s_.MsgBox(SpecificatieNaKoppelingMelding, ui::vbCritical, {}, this);
        cmdDetails->setEnabled(false);
        return;
    }
    openDetail();
    cmdDetails->setEnabled(false);
}

bool frmTelebanking::eventFilter(QObject* o, QEvent* e)
{
    if (QPoint p; IsRechtsLosOpLijst(lvwTelebank, o, e, p))
        handel("lvwTelebank_MouseUp", [&] { lvwTelebank_MouseUp(p); });
    if (o == lvwTelebank && e->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets == Qt::Key_Delete || toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            handel("lvwTelebank_KeyDown", [&] { lvwTelebank_KeyDown(toets); });
            return true;
        }
    }
    if (o == lvwTelebank && e->type() == QEvent::KeyRelease)
        handel("lvwTelebank_ItemClick", [this] { lvwTelebank_ItemClick(); });
    return QDialog::eventFilter(o, e);
}

} // namespace tv::banking
