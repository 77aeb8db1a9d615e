/*
 * Runs the dialog in which ledger accounts get a VAT kind and the VAT return is calculated and
 * printed. An account comes from the picker or from a row of the list into the input boxes, gets a
 * kind, and goes into the list with cmdBTW_Click; cmdSave_Click stores that list and vulLijst
 * reads it back. cmdExecute_Click calculates into resultaat_, writes the amounts into the rows and
 * enables printing, for which rapport() copies the screen's values. RekSchemaOpen follows the
 * picker's visibility. The order is: save accounts, calculate, then print.
 */
#include "ledger/frmBTWAangifte.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "ledger/btwRapporten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// A row of the return's account list, without an amount yet.
LijstRij aangifteRij(const QString& nr, const QString& omschrijving, const QString& soort)
{
    // The empty fourth cell is the amount, which cmdExecute_Click fills as cellen[3]. The cells
    // must keep the order of the columns set up in the constructor.
    return {.cellen = {LijstWaarde::tekst(nr), LijstWaarde::tekst(omschrijving), LijstWaarde::tekst(soort), {}},
            .kleurHeleRij = true};
}

} // namespace

// Builds the widgets, connects them and then sets the starting state. The order counts: the
// handlers use the widgets, and the enabling at the end overrules what vulLijst and
// LockAangifteForm have set.
frmBTWAangifte::frmBTWAangifte(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBTWAangifte"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Aangifte BTW"), this);
    QFont vet = titel->font();
    vet.setBold(true);
    QFont groot = vet;
    groot.setPointSizeF(groot.pointSizeF() * 1.3);
    titel->setFont(groot);
    v->addWidget(titel);
    auto* lijn = new QFrame(this);
    lijn->setFrameShape(QFrame::HLine);
    lijn->setFrameShadow(QFrame::Sunken);
    v->addWidget(lijn);
    auto* kop = new QLabel(QStringLiteral("Aangiftegegevens t.b.v. BTW-berekening"), this);
    kop->setFont(vet);
    v->addWidget(kop);

    // 0 and 11 hold the number and description of the chosen account, 1 and 2 the first and last
    // month of the period.
    for (int i : {0, 1, 2, 11}) {
        UserText[std::size_t(i)] = new QLineEdit(this);
        UserText[std::size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)]->installEventFilter(this); // a click in a box closes the picker
    }
    auto* rek = new QHBoxLayout;
    rek->addWidget(new QLabel(QStringLiteral("Grootboekreknr.:"), this));
    // The number comes from a click in the picker or the list, so it is not typed freely.
    UserText[0]->setReadOnly(true);
    UserText[0]->setAlignment(Qt::AlignRight);
    UserText[0]->setMaximumWidth(TwipsNaarPixels(this, 1200));
    rek->addWidget(UserText[0]);
    cmdRekeningschema_ = new QToolButton(this);
    cmdRekeningschema_->setObjectName(QStringLiteral("cmdRekeningschema"));
    cmdRekeningschema_->setText(QStringLiteral("..."));
    cmdRekeningschema_->setToolTip(QStringLiteral("Rekeningschema"));
    rek->addWidget(cmdRekeningschema_);
    UserText[11]->setReadOnly(true);
    rek->addWidget(UserText[11]);
    v->addLayout(rek);

    auto* midden = new QHBoxLayout;
    v->addLayout(midden);
    rekeningen_ = new RapportLijstModel(s_,
                                        {{QStringLiteral("Grbnr."), 1000},
                                         {QStringLiteral("Omschrijving"), 2500},
                                         {QStringLiteral("BTWSoort grbrek."), 3000},
                                         {QStringLiteral("Bedrag"), 1500, true}},
                                        this);
    rekeningen_->zetVasteVolgorde();
    lvwBTWrekening_ = NieuweLijst(this, "lvwBTWrekening", rekeningen_);
    lvwBTWrekening_->setMinimumWidth(TwipsNaarPixels(this, 8300));
    midden->addWidget(lvwBTWrekening_, 1);

    auto* soorten = new QVBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Keuze soort BTW-rekening"), this);
    lbl->setFont(vet);
    soorten->addWidget(lbl);
    auto* groep = new QButtonGroup(this);
    // The button's id, its place in BTWOptie_ and its caption's place in BTWSoortTeksten are the
    // same number, so checkedId() can be used directly as the VAT kind.
    for (int i = 0; i < AantalBTWSoorten; ++i) {
        BTWOptie_[std::size_t(i)] = new QRadioButton(BTWSoortTeksten()[std::size_t(i)], this);
        BTWOptie_[std::size_t(i)]->setObjectName(QStringLiteral("BTWOptie%1").arg(i));
        groep->addButton(BTWOptie_[std::size_t(i)], i);
        soorten->addWidget(BTWOptie_[std::size_t(i)]);
    }
    cmdBTW_ = new QPushButton(QStringLiteral("BTWgegevens bewaren..."), this);
    cmdBTW_->setObjectName(QStringLiteral("cmdBTW"));
    // In a QDialog a push button is auto-default unless told otherwise, and Enter in a box could
    // then press it.
    cmdBTW_->setAutoDefault(false);
    soorten->addWidget(cmdBTW_);
    soorten->addStretch();
    midden->addLayout(soorten);

    auto* knoppen = new QVBoxLayout;
    auto maak = [this, knoppen](const QString& t, const char* naam) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    cmdExecute_ = maak(QStringLiteral("&Uitvoeren"), "cmdExecute");
    cmdSave_ = maak(QStringLiteral("&Opslaan"), "cmdSave");
    cmdDelete_ = maak(QStringLiteral("&Verwijderen"), "cmdDelete");
    cmdPrinten_ = maak(QStringLiteral("Af&drukken"), "cmdPrinten");
    cmdClose_ = maak(QStringLiteral("&Sluiten"), "cmdClose");
    knoppen->addStretch();
    midden->addLayout(knoppen);

    auto* ber = new QLabel(QStringLiteral("BTW-berekening"), this);
    ber->setFont(vet);
    v->addWidget(ber);
    auto* per = new QHBoxLayout;
    auto* pgroep = new QButtonGroup(this);
    OptionPeriode_[1] = new QRadioButton(QStringLiteral("Totaal-berekening BTW"), this);
    OptionPeriode_[0] = new QRadioButton(QStringLiteral("Periode-berekening BTW vanaf:"), this);
    // The number goes to OptionPeriode_Click, where 0 means a period and 1 the total, although the
    // total is shown first.
    for (int i : {0, 1}) {
        OptionPeriode_[std::size_t(i)]->setObjectName(QStringLiteral("OptionPeriode%1").arg(i));
        pgroep->addButton(OptionPeriode_[std::size_t(i)], i);
    }
    per->addWidget(OptionPeriode_[1]);
    per->addWidget(OptionPeriode_[0]);
    per->addWidget(UserText[1]);
    per->addWidget(new QLabel(QStringLiteral("t/m periode:"), this));
    per->addWidget(UserText[2]);
    per->addStretch();
    for (int i : {1, 2}) {
        UserText[std::size_t(i)]->setAlignment(Qt::AlignRight);
        UserText[std::size_t(i)]->setMaximumWidth(TwipsNaarPixels(this, 500));
        installKeyFilter(s_, UserText[std::size_t(i)], QStringLiteral("numeriek"), 2);
    }
    v->addLayout(per);

    // The account picker: a small raised window over the screen.
    pictFakeForm_ = new QFrame(this);
    pictFakeForm_->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pictFakeForm_->setLineWidth(2);
    // The frame is in no layout, so it keeps this place and covers the widgets below it; raise()
    // brings it on top when it is opened.
    pictFakeForm_->setGeometry(TwipsNaarPixels(this, 3180), TwipsNaarPixels(this, 480), TwipsNaarPixels(this, 4695), TwipsNaarPixels(this, 5235));
    rekSchema_ = new RapportLijstModel(s_,
                                       {{QStringLiteral("Grbnr."), 1250},
                                        {QStringLiteral("Omschrijving"), 3250},
                                        {QStringLiteral("Soort grbrek."), 1500 - s_.ScrollbalkBreedte}},
                                       this);
    rekSchema_->zetVasteVolgorde();
    lvwRekSchema_ = NieuweLijst(pictFakeForm_, "lvwRekSchema", rekSchema_);
    lvwRekSchema_->setGeometry(TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 4635), TwipsNaarPixels(this, 5175));
    pictFakeForm_->hide();

    connect(cmdRekeningschema_, &QToolButton::clicked, this, [this] { cmdRekeningschema_Click(); });
    connect(lvwRekSchema_, &QAbstractItemView::clicked, this, [this] { lvwRekSchema_ItemClick(); });
    connect(lvwRekSchema_, &QAbstractItemView::doubleClicked, this, [this] { HideRekSchema(); });
    connect(lvwBTWrekening_, &QAbstractItemView::clicked, this, [this] { lvwBTWrekening_ItemClick(); });
    for (int i = 0; i < AantalBTWSoorten; ++i)
        connect(BTWOptie_[std::size_t(i)], &QRadioButton::toggled, this, [this](bool aan) {
            // A change of choice also toggles the old button off; only the button that goes on
            // counts.
            if (aan)
                BTWOptie_Click();
        });
    // The period boxes are checked when left; closing and switching the period mode leave a
    // box without the check.
    regels_ = new Veldregels(s_, this, cmdClose_);
    regels_->zonderCheckNaar(OptionPeriode_[0]);
    regels_->zonderCheckNaar(OptionPeriode_[1]);
    for (int i : {1, 2}) {
        QLineEdit* e = UserText[std::size_t(i)];
        // A disabled box is not checked, since its contents do not matter in total mode. The
        // second function turns a field number, such as the 1 and 2 in legen, into its box.
        regels_->bijVerlaten(
            e, [this, e, i] { return e->isEnabled() ? UserText_Validate(i) : std::nullopt; },
            [this](int veld) -> QWidget* { return UserText[std::size_t(veld)]; });
        regels_->selecteerBijTab(e, true, true);
    }
    // Enter in the picker closes it.
    regels_->bijEnter(lvwRekSchema_, [this] { HideRekSchema(); });
    regels_->knop(cmdBTW_, [this] { cmdBTW_Click(); });
    regels_->knop(cmdDelete_, [this] { cmdDelete_Click(); });
    regels_->knop(cmdSave_, [this] { cmdSave_Click(); });
    regels_->knop(cmdExecute_, [this] { cmdExecute_Click(); });
    regels_->knop(cmdPrinten_, [this] { cmdPrinten_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        HideRekSchema();
        QDialog::reject();
    });

    // Form_Load. "Totaal-berekening BTW" is chosen and the period boxes follow it: locked
    // until the period option is chosen, so their checks run only in period mode.
    OptionPeriode_[1]->setChecked(true);
    // Connected after setChecked, so that call does not run the handler; the explicit call below
    // does, when everything is built.
    for (int i : {0, 1})
        connect(OptionPeriode_[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan)
                OptionPeriode_Click(i);
        });
    OptionPeriode_Click(1);
    const bool leegSchema = !tabellen::HeeftRekeningen(s_.database());
    if (leegSchema) {
        LockAangifteForm();
    } else {
        vulLijst();
    }
    zetCmdBTW(false);
    cmdSave_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdClose_->setEnabled(true);
    // Calculating needs stored return accounts, not merely rows in the list, and a ledger that has
    // accounts at all.
    cmdExecute_->setEnabled(!leegSchema && tabellen::HeeftBTWAangifteReknrs(s_.database()));
    for (auto* o : BTWOptie_)
        o->setEnabled(false);
    resize(TwipsNaarPixels(this, 14500), TwipsNaarPixels(this, 7800));
}

frmBTWAangifte::~frmBTWAangifte() = default;

// Also reached by Escape, which QDialog turns into reject(); the picker is then closed along with
// the screen.
void frmBTWAangifte::reject()
{
    HideRekSchema();
    QDialog::reject();
}

// Handlers call this first without knowing the state; with a closed picker it does nothing.
void frmBTWAangifte::HideRekSchema()
{
    if (!RekSchemaOpen)
        return;
    pictFakeForm_->hide();
    RekSchemaOpen = false;
}

void frmBTWAangifte::zetCmdBTW(bool aan)
{
    // Never with an empty account: that would list an account without a number.
    cmdBTW_->setEnabled(aan && !UserText[0]->text().trimmed().isEmpty());
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted while
// the buttons are cleared. Without a soort no button stays chosen and checkedId() gives -1. A
// given soort is used as an index and must lie from 0 up to but not including AantalBTWSoorten.
void frmBTWAangifte::kiesOptie(std::optional<int> soort)
{
    auto* groep = BTWOptie_[0]->group();
    groep->setExclusive(false);
    for (auto* o : BTWOptie_)
        o->setChecked(false);
    groep->setExclusive(true);
    if (soort)
        BTWOptie_[std::size_t(*soort)]->setChecked(true);
}

// Brings the input back to its start after an account is listed. The kinds are disabled, so an
// account must be clicked before a kind can be chosen again.
void frmBTWAangifte::leegInvoer()
{
    UserText[0]->clear();
    UserText[11]->clear();
    zetCmdBTW(false);
    const QSignalBlocker b(BTWOptie_[0]->group());
    kiesOptie(std::nullopt);
    for (auto* o : BTWOptie_)
        o->setEnabled(false);
}

// Replaces the list by the stored accounts, so a row added on screen but not yet saved does not
// survive it. The remembered row is dropped because its number may point to another account now.
void frmBTWAangifte::vulLijst()
{
    onthoudenRij_ = -1;
    auto& d = s_.database();
    std::vector<LijstRij> rijen;
    for (const auto& r : LeesBTWAangifteReknrs(d)) {
        // An account that is no longer in the ledger keeps its row, with a notice as description,
        // so the user can see it and delete it.
        const auto rekening = tabellen::LeesRekening(d, r.GrootboekReknr);
        const QString oms = rekening ? rekening->Omschrijving : QStringLiteral("onbekend grootboeknummer!");
        const QString soort = r.BTWsoort ? BTWSoortTeksten()[std::size_t(*r.BTWsoort)] : QString();
        rijen.push_back(aangifteRij(r.GrootboekReknr, oms, soort));
    }
    // Noted before the move, after which the contents of rijen can no longer be relied on.
    const bool rijenAanwezig = !rijen.empty();
    rekeningen_->zet(std::move(rijen));
    if (rijenAanwezig)
        cmdExecute_->setEnabled(true);
}

// Reads the ledger anew each time the picker opens, without subtotal lines. The number is also
// kept as the row's tag, which is what lvwRekSchema_ItemClick reads. SoortRek 0 shows as a balance
// account, other values as profit and loss.
void frmBTWAangifte::FillRekSchema()
{
    std::vector<LijstRij> rijen;
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr), LijstWaarde::tekst(r.Omschrijving),
                                    LijstWaarde::tekst(r.SoortRek == 0 ? QStringLiteral("balans") : QStringLiteral("v&w-rek."))},
                         .tag = r.GrootboekReknr});
    rekSchema_->zet(std::move(rijen));
}

// Serves two cases: a ledger without accounts, and the moment a calculation starts. Closing is
// enabled at the end so the user can leave the screen. The period boxes get the same button colour
// that OptionPeriode_Click gives them when locked.
void frmBTWAangifte::LockAangifteForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{OptionPeriode_[0], OptionPeriode_[1], UserText[1], UserText[2], cmdBTW_,
                                                      cmdSave_, cmdExecute_, cmdPrinten_, cmdRekeningschema_})
        w->setEnabled(false);
    for (int i : {1, 2}) {
        QPalette p = UserText[std::size_t(i)]->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        UserText[std::size_t(i)]->setPalette(p);
    }
    for (auto* o : BTWOptie_)
        o->setEnabled(false);
    cmdClose_->setEnabled(true);
}

void frmBTWAangifte::cmdRekeningschema_Click()
{
    // The button works as a switch: a second click closes the picker.
    if (RekSchemaOpen) {
        HideRekSchema();
        return;
    }
    RekSchemaOpen = true;
    FillRekSchema();
    lvwRekSchema_->show();
    pictFakeForm_->raise();
    pictFakeForm_->show();
}

// A click fills the input boxes but leaves the picker open; a double click or Enter closes it.
void frmBTWAangifte::lvwRekSchema_ItemClick()
{
    if (rekSchema_->aantal() == 0)
        return;
    if (HuidigeRijGeselecteerd(lvwRekSchema_))
        onthoudenRij_ = HuidigeRij(lvwRekSchema_);
    if (onthoudenRij_ >= 0 && onthoudenRij_ < rekSchema_->aantal()) {
        const QString reknr = rekSchema_->rij(onthoudenRij_).tag;
        // The account is read again, so if it has gone since the picker was filled the boxes keep
        // their former contents.
        if (const auto r = tabellen::LeesRekening(s_.database(), reknr)) {
            UserText[0]->setText(reknr);
            UserText[11]->setText(r->Omschrijving);
        }
    }
    for (auto* o : BTWOptie_)
        o->setEnabled(true);
    // Comes after setText, because zetCmdBTW looks at the number in the box.
    zetCmdBTW(true);
}

// Loads a listed account back into the input boxes and enables deleting and saving. The kind is
// found again from the caption in column 2, as the row holds no number for it.
void frmBTWAangifte::lvwBTWrekening_ItemClick()
{
    if (rekeningen_->aantal() == 0)
        return;
    HideRekSchema();
    for (auto* o : BTWOptie_)
        o->setEnabled(true);
    cmdDelete_->setEnabled(true);
    if (HuidigeRijGeselecteerd(lvwBTWrekening_))
        onthoudenRij_ = HuidigeRij(lvwBTWrekening_);
    if (onthoudenRij_ < 0 || onthoudenRij_ >= rekeningen_->aantal())
        return;
    const QString nr = rekeningen_->tekst(onthoudenRij_, 0);
    UserText[0]->setText(nr);
    const auto r = tabellen::LeesRekening(s_.database(), nr.trimmed());
    UserText[11]->setText(r ? r->Omschrijving : QStringLiteral("onbekende grootboekrekening!"));
    {
        const QSignalBlocker b(BTWOptie_[0]->group());
        // A caption that gives no kind falls back on kind 0.
        kiesOptie(GetBTWSoort(rekeningen_->tekst(onthoudenRij_, 2)).value_or(0));
    }
    zetCmdBTW(true);
    cmdSave_->setEnabled(true);
}

// Connected to toggled, so it also runs when kiesOptie checks a button from code. The account
// number must be in its box by then, or cmdBTW_ stays disabled.
void frmBTWAangifte::BTWOptie_Click()
{
    HideRekSchema();
    zetCmdBTW(true);
}

// Changes the list on screen only; cmdSave_Click writes it to the database. Afterwards the input
// is emptied for the next account.
void frmBTWAangifte::cmdBTW_Click()
{
    HideRekSchema();
    const QString reknr = UserText[0]->text();
    int aantal = 0;
    for (int i = 0; i < rekeningen_->aantal(); ++i)
        if (rekeningen_->tekst(i, 0) == reknr)
            ++aantal;
    // The group gives -1 when no button is checked.
    const int soort = BTWOptie_[0]->group()->checkedId();
    if (soort < 0) {
        s_.MsgBox(QStringLiteral("Er is nog geen BTW-soort rekening gekozen!"), ui::vbInformation,
                  QStringLiteral("Incomplete BTWgegevens"), this);
        cmdSave_->setEnabled(false);
        return;
    }
    cmdSave_->setEnabled(true);
    // An account gets one row: a number that is already listed adds nothing.
    if (aantal == 0)
        rekeningen_->voegToe({aangifteRij(reknr, UserText[11]->text(), BTWSoortTeksten()[std::size_t(soort)])});
    leegInvoer();
}

// Deletes from the database at once, without cmdSave_Click, and then reads the list again. The row
// must really be selected here; a merely remembered row is not enough to delete by.
void frmBTWAangifte::cmdDelete_Click()
{
    HideRekSchema();
    if (rekeningen_->aantal() == 0 || !HuidigeRijGeselecteerd(lvwBTWrekening_))
        return;
    onthoudenRij_ = HuidigeRij(lvwBTWrekening_);
    const QString nr = rekeningen_->tekst(onthoudenRij_, 0);
    // A false result means the deletion failed; the list and the boxes then stay as they were.
    if (!common::MetFoutafhandeling(
            [&] { DeleteBTWAangifteReknr(s_.database(), nr); },
            common::MeldMislukt(s_, this, QStringLiteral("De grootboekrekening kon niet uit de BTW aangifte worden verwijderd."))))
        return;
    vulLijst();
    UserText[0]->clear();
    UserText[11]->clear();
    cmdDelete_->setEnabled(false);
    zetCmdBTW(false);
}

// Hands over the whole list, not only the changes. The kinds are derived from the captions in
// column 2, so these must stay texts that GetBTWSoort recognises.
void frmBTWAangifte::cmdSave_Click()
{
    HideRekSchema();
    std::vector<BTWAangifteRekening> rijen;
    for (int i = 0; i < rekeningen_->aantal(); ++i)
        rijen.push_back({rekeningen_->tekst(i, 0), GetBTWSoort(rekeningen_->tekst(i, 2))});
    if (!common::MetFoutafhandeling([&] { SaveBTWAangifteReknrs(s_.database(), rijen); },
                                    common::MeldMislukt(s_, this,
                                                        QStringLiteral("De grootboekrekeningnummers voor de BTW aangifte "
                                                                       "konden niet worden opgeslagen; de vorige gegevens "
                                                                       "zijn bewaard."))))
        return;
    // Asks the database instead of the list, since calculating works from the stored accounts.
    if (tabellen::HeeftBTWAangifteReknrs(s_.database()))
        cmdExecute_->setEnabled(true);
    s_.MsgBox(QStringLiteral("De grootboekrekeningnummers voor de BTW aangifte zijn opgeslagen."), ui::vbInformation,
              s_.MeldingTitel, this);
}

// The texts of the boxes are kept when they are locked, so switching back to a period shows them
// again. TotaalBerekening is what cmdExecute_Click and rapport() go by.
void frmBTWAangifte::OptionPeriode_Click(int index)
{
    const bool periode = index == 0;
    for (int i : {1, 2}) {
        auto* veld = UserText[std::size_t(i)];
        QPalette p = veld->palette();
        p.setColor(QPalette::Base, periode ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        veld->setPalette(p);
        veld->setEnabled(periode);
        veld->setReadOnly(!periode);
    }
    TotaalBerekening = !periode;
}

// The check of a period box; false keeps the focus in the first box.
// A month outside 1 to 12 is refused in the first box and emptied (the second lets the focus
// go on); a second month before the first empties both.
std::optional<Weigering> frmBTWAangifte::UserText_Validate(int index) const
{
    const int waarde = PeriodeWaarde(UserText[std::size_t(index)]->text());
    if (waarde < 1 || waarde > 12)
        return Weigering{.melding = QStringLiteral("Periode dient tussen") + CrLf + QStringLiteral("1 en 12 te liggen..."),
                         .icoon = ui::vbOKOnly,
                         .titel = ProductNaam,
                         .legen = {-1},
                         .verder = index != 1};
    // Equal months are allowed: 3 to 3 is accepted, while 4 to 3 is refused. The order is tested
    // from the second box only; cmdExecute_Click checks both boxes again.
    if (index == 2 && waarde < PeriodeWaarde(UserText[1]->text()))
        return Weigering{.melding = QStringLiteral("Deze selectie is onjuist - opnieuw s.v.p."),
                         .icoon = ui::vbCritical,
                         .titel = ProductNaam,
                         .legen = {1, 2},
                         .verder = true};
    return std::nullopt;
}

// Only watches: the click is passed on, so the box still handles it.
bool frmBTWAangifte::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(o))
        HideRekSchema();
    return QDialog::eventFilter(o, e);
}

void frmBTWAangifte::cmdExecute_Click()
{
    HideRekSchema();
    // Stays empty for a total return, which makes the calculation cover all periods.
    std::optional<BTWPeriode> periode;
    if (!TotaalBerekening) {
        // A period return needs both boxes: an empty box is no period.
        switch (ControleerBTWPeriode(UserText[1]->text(), UserText[2]->text())) {
        case BTWPeriodeFout::BuitenBereik:
            s_.MsgBox(QStringLiteral("Periode dient tussen") + CrLf + QStringLiteral("1 en 12 te liggen..."), ui::vbOKOnly,
                      ProductNaam, this);
            return;
        case BTWPeriodeFout::TmVoorVanaf:
            s_.MsgBox(QStringLiteral("Deze selectie is onjuist - opnieuw s.v.p."), ui::vbCritical, ProductNaam, this);
            return;
        case BTWPeriodeFout::Geen:
            break;
        }
        periode = BTWPeriode{PeriodeWaarde(UserText[1]->text()), PeriodeWaarde(UserText[2]->text())};
    }
    // Locks the period before calculating, because rapport() later reads TotaalBerekening and the
    // boxes again: they must still be the ones resultaat_ was made with.
    LockAangifteForm();
    cmdExecute_->setEnabled(false);
    cmdSave_->setEnabled(false);
    if (!common::MetFoutafhandeling([&] { resultaat_ = BerekenBTWAangifte(s_.database(), periode); },
                                    common::MeldMislukt(s_, this, QStringLiteral("De BTW aangifte kon niet worden berekend.")))) {
        // LockAangifteForm has switched the button off, so it is restored for another try if
        // accounts are stored.
        cmdExecute_->setEnabled(tabellen::HeeftBTWAangifteReknrs(s_.database()));
        return;
    }
    // The first list row of each account shows its amount.
    QHash<QString, int> eerste;
    // Runs from last to first because insert overwrites: with an account in rows 0 and 2, row 0 is
    // put in last and stays. The same pass wipes the amounts and colours of an earlier result.
    for (int i = rekeningen_->aantal() - 1; i >= 0; --i) {
        LijstRij r = rekeningen_->rij(i);
        r.cellen[3] = {};
        r.kleur = {};
        rekeningen_->zetRij(i, std::move(r));
        eerste.insert(rekeningen_->tekst(i, 0), i);
    }
    // An account in the result without a row is passed over. A row whose account has no result
    // keeps its empty amount cell.
    for (auto it = resultaat_->perRekening.cbegin(); it != resultaat_->perRekening.cend(); ++it) {
        const auto i = eerste.find(it.key());
        if (i == eerste.end())
            continue;
        LijstRij r = rekeningen_->rij(*i);
        r.cellen[3] = LijstWaarde::bedrag(it.value());
        r.kleur = Kleuren::Rood;
        rekeningen_->zetRij(*i, std::move(r));
    }
    // Enabled first, since a disabled widget cannot take the focus.
    cmdPrinten_->setEnabled(true);
    cmdPrinten_->setFocus();
}

// Copies the screen into plain values, so the report needs no widget. Without a result the VAT
// boxes keep their defaults and the amounts stay zero.
BTWAangifteRapport frmBTWAangifte::rapport() const
{
    BTWAangifteRapport r;
    r.totaal = TotaalBerekening;
    r.vanaf = UserText[1]->text();
    r.tm = UserText[2]->text();
    if (resultaat_)
        r.vakken = BerekenBTWVakken(*resultaat_);
    QSet<QString> gehad;
    for (int i = 0; i < rekeningen_->aantal(); ++i) {
        const QString nr = rekeningen_->tekst(i, 0);
        Currency bedrag;
        // Only the first row of an account gets the amount, as on screen, so a repeated number
        // does not show it twice. An account absent from perRekening gives zero.
        if (resultaat_ && !gehad.contains(nr))
            bedrag = resultaat_->perRekening.value(nr);
        gehad.insert(nr);
        r.regels.push_back({nr, rekeningen_->tekst(i, 1), rekeningen_->tekst(i, 2), bedrag});
    }
    return r;
}

// Prints the last result without calculating anew.
void frmBTWAangifte::cmdPrinten_Click()
{
    HideRekSchema();
    BTWAangifteRapport r = rapport();
    ToonAfdrukbeheer(s_, r, this);
}

// The dialog lives on the stack and exec() returns only after it is closed, so the caller waits
// and s must stay alive until then.
void ToonBTWAangifte(Session& s, QWidget* parent)
{
    frmBTWAangifte f(s, parent);
    f.exec();
}

} // namespace tv::ledger
