/*
 * Maintains the VAT codes in one dialog, with a searchable list beside the fields of a single
 * code. The list has two uses, told apart by intLijstModus: in mode 1 a click loads a code into
 * the fields, in mode 2 it puts the picked account number in the field that intDoelVeld points to.
 * Saving reads the fields, and blnNieuweCode decides whether the shown number is passed along or a
 * new one is chosen. After a successful save or delete the fields are emptied and the list is read
 * again from the database.
 */
#include "ledger/frmBTWcodering.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Veldregels.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "ledger/btwCodering.h"
#include "ledger/btwRapporten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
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

// Both the field check and the save compare with the literal "n/a" returned here for a rate that
// cannot be formatted, so the text must stay the same in all three places.
QString rateTekst(const Session& s, const QString& tekst)
{
    return FormatGetal(s, tekst, 2, false).value_or(QStringLiteral("n/a"));
}

} // namespace

// Builds the widgets first, then connects them, and only then fills the screen, because the fill
// methods use the fields, buttons and list without checking for null.
frmBTWcodering::frmBTWcodering(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBTWcodering"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    QLabel* kop = common::Titelregel(this, v, QStringLiteral("Onderhoud BTW-coderingen"));
    kop->setObjectName(QStringLiteral("Label6"));
    const QFont f = kop->font();

    auto* kolommen = new QHBoxLayout;
    v->addLayout(kolommen);

    // Left: search and list.
    auto* links = new QVBoxLayout;
    ZoekText_ = common::Zoekvak(this, links);
    // The first two columns also hold the accounts to pick (number and description): they
    // widen to show them whole.
    lijst_ = new RapportLijstModel(s_, lijstKolommen(1), this);
    lijst_->zetVasteVolgorde();
    lvwAlgemeen_ = common::NieuweLijst(this, "lvwAlgemeen", lijst_, common::Rijkleuren::Groen);
    // Sizes are given in twips, 1440 to the inch: 3400 is about 2.4 inches.
    lvwAlgemeen_->setMinimumWidth(TwipsNaarPixels(this, 3400));
    links->addWidget(lvwAlgemeen_);
    kolommen->addLayout(links);

    // Middle: the fields.
    auto* midden = new QGridLayout;
    auto* kop2 = new QLabel(QStringLiteral("BTW-coderingen"), this);
    kop2->setFont(f);
    midden->addWidget(kop2, 0, 0, 1, 3);
    const char* labels[] = {"BTW-percentage:", "Omschrijving:", "BTW-code:"};
    // All five fields are made here, but the next loop places only the first three; the two
    // account fields get their place further down, below the option buttons.
    for (int i = 0; i < 5; ++i) {
        UserText[std::size_t(i)] = new QLineEdit(this);
        UserText[std::size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
    }
    // Row 0 holds the heading, so field i lands in row i + 1: the code number, field 2, in row 3.
    for (int i = 0; i < 3; ++i) {
        midden->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        midden->addWidget(UserText[std::size_t(i)], i + 1, 1);
    }
    cmdBTW_ = new QToolButton(this);
    cmdBTW_->setObjectName(QStringLiteral("cmdBTW"));
    cmdBTW_->setText(QStringLiteral("..."));
    cmdBTW_->setToolTip(QStringLiteral("BTW-coderingen"));
    midden->addWidget(cmdBTW_, 1, 2);
    installKeyFilter(s_, UserText[0], QStringLiteral("bedrag"));
    installKeyFilter(s_, UserText[1], QString(), 20);
    // Read-only stops typing but not setText: the code number is filled by the program, and the
    // two accounts by a pick from the list.
    UserText[2]->setReadOnly(true);
    UserText[3]->setReadOnly(true);
    UserText[4]->setReadOnly(true);
    // The group makes the two options exclude each other, and zetOpties reaches it through
    // group(), so both buttons must be in it.
    auto* groep = new QButtonGroup(this);
    InExCheck_[0] = new QRadioButton(QStringLiteral("exclusief"), this);
    InExCheck_[1] = new QRadioButton(QStringLiteral("inclusief"), this);
    for (int i = 0; i < 2; ++i) {
        InExCheck_[std::size_t(i)]->setObjectName(QStringLiteral("InExCheck%1").arg(i));
        groep->addButton(InExCheck_[std::size_t(i)], i);
    }
    midden->addWidget(new QLabel(QStringLiteral("BTW-code excl. BTW:"), this), 4, 0);
    midden->addWidget(InExCheck_[0], 4, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-code incl. BTW:"), this), 5, 0);
    midden->addWidget(InExCheck_[1], 5, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-rekening inkoop:"), this), 6, 0);
    midden->addWidget(UserText[3], 6, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-rekening verkoop:"), this), 7, 0);
    midden->addWidget(UserText[4], 7, 1);
    // Button i stands in row 6 + i, next to field 3 + i: button 0 belongs to the purchase account,
    // button 1 to the sales account.
    for (int i = 0; i < 2; ++i) {
        cmdGrootboek_[std::size_t(i)] = new QToolButton(this);
        cmdGrootboek_[std::size_t(i)]->setObjectName(QStringLiteral("cmdGrootboek%1").arg(i));
        cmdGrootboek_[std::size_t(i)]->setText(QStringLiteral("..."));
        cmdGrootboek_[std::size_t(i)]->setToolTip(QStringLiteral("Grootboekrekeningen"));
        midden->addWidget(cmdGrootboek_[std::size_t(i)], 6 + i, 2);
    }
    // The empty row below the last field takes up the spare height, which keeps the fields
    // together at the top.
    midden->setRowStretch(8, 1);
    kolommen->addLayout(midden);

    // Right: the buttons.
    auto* rechts = new QVBoxLayout;
    using common::NieuweKnop;
    cmdAdd_ = NieuweKnop(this, rechts, "cmdAdd", QStringLiteral("&Toevoegen"));
    cmdSave_ = NieuweKnop(this, rechts, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete_ = NieuweKnop(this, rechts, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdPrinten_ = NieuweKnop(this, rechts, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose_ = NieuweKnop(this, rechts, "cmdClose", QStringLiteral("&Sluiten"));
    rechts->addStretch();
    kolommen->addLayout(rechts);

    connect(ZoekText_, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    connect(lvwAlgemeen_, &QAbstractItemView::clicked, this, [this] { lvwAlgemeen_Click(); });
    BijToetsLos(lvwAlgemeen_, [this] { lvwAlgemeen_Click(); });
    // The rate is checked when it is left; a refusal keeps the focus there and stops the click
    // that took it ("&Sluiten" leaves without the check).
    regels_ = new Veldregels(s_, this, cmdClose_);
    regels_->bijVerlaten(UserText[0], [this] { return Usertext_Validate(); });
    for (QLineEdit* e : UserText)
        regels_->selecteerBijTab(e, true, true);
    connect(cmdBTW_, &QToolButton::clicked, this, [this] { cmdBTW_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdGrootboek_[std::size_t(i)], &QToolButton::clicked, this, [this, i] { cmdGrootboek_Click(i); });
    regels_->knop(cmdAdd_, [this] { cmdAdd_Click(); });
    regels_->knop(cmdSave_, [this] { SaveBTWCodering(); });
    regels_->knop(cmdDelete_, [this] { cmdDelete_Click(); });
    regels_->knop(cmdPrinten_, [this] { cmdPrinten_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    // Form_Load
    ClearBTWFields();
    FillBTWCoderingen();
    setTabOrder(ZoekText_, UserText[0]);
    setTabOrder(UserText[0], UserText[1]);
    ZoekText_->setFocus();
    // Has to come after the fill steps: ClearBTWFields has just enabled cmdAdd_ and
    // FillBTWCoderingen has filled the list, and DisableBTWForm undoes both. It also takes the
    // focus from the search box.
    if (!tabellen::HeeftRekeningen(s_.database()))
        DisableBTWForm();
    resize(TwipsNaarPixels(this, 13500), TwipsNaarPixels(this, 6300));
}

frmBTWcodering::~frmBTWcodering() = default;

void frmBTWcodering::reject()
{
    QDialog::reject(); // Escape is "&Sluiten"
}

// Changes the colour only, not whether the field is enabled or read-only. The editable colour also
// goes to the account fields, which stay closed to typing but can be filled from the list.
void frmBTWcodering::zetAchtergrond(QLineEdit* veld, bool bewerkbaar)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, bewerkbaar ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    veld->setPalette(p);
}

// With aan false both options are unchecked; with aan true the current choice is left as it is, so
// the caller still has to check one. The enabled state is set in both cases.
void frmBTWcodering::zetOpties(bool aan, bool enabled)
{
    if (!aan) {
        // An exclusive group refuses to uncheck its checked button. Without lifting that rule for
        // a moment, one option would stay on.
        InExCheck_[0]->group()->setExclusive(false);
        InExCheck_[0]->setChecked(false);
        InExCheck_[1]->setChecked(false);
        InExCheck_[0]->group()->setExclusive(true);
    }
    InExCheck_[0]->setEnabled(enabled);
    InExCheck_[1]->setEnabled(enabled);
}

// Puts the screen in the state with no code loaded: texts empty, greyed backgrounds, and of the
// three edit buttons only cmdAdd_ available.
void frmBTWcodering::ClearBTWFields()
{
    for (int i : {0, 1, 2, 3, 4}) {
        UserText[std::size_t(i)]->clear();
        zetAchtergrond(UserText[std::size_t(i)], false);
    }
    cmdAdd_->setEnabled(true);
    cmdSave_->setEnabled(false);
    cmdDelete_->setEnabled(false);
}

// Leaves only closing the dialog. The list view itself is not disabled, but without rows its click
// handler and the search return at once.
void frmBTWcodering::DisableBTWForm()
{
    lijst_->leeg();
    for (auto* w : std::initializer_list<QWidget*>{UserText[0], UserText[1], UserText[2], UserText[3], UserText[4],
                                                   InExCheck_[0], InExCheck_[1], cmdBTW_, cmdGrootboek_[0],
                                                   cmdGrootboek_[1], ZoekText_, cmdAdd_, cmdSave_, cmdDelete_, cmdPrinten_})
        w->setEnabled(false);
    cmdClose_->setFocus();
}

// The list's columns: the VAT codes (mode 1), or the accounts to pick (mode 2) under headings of
// their own.
std::vector<LijstKolom> frmBTWcodering::lijstKolommen(int modus) const
{
    // Both modes have three columns, so switching changes headings and widths but not the number
    // of cells in a row. The third column of the account list is blank and its rows supply an
    // empty cell for it.
    if (modus == 2)
        return {{.kop = QStringLiteral("Grbnr."), .breedte = 800, .naarInhoud = true},
                {.kop = QStringLiteral("Omschrijving"), .breedte = 1000, .naarInhoud = true},
                {QString(), 1500 - s_.ScrollbalkBreedte}};
    return {{.kop = QStringLiteral("BTWcd."), .breedte = 800, .naarInhoud = true},
            {.kop = QStringLiteral("Perc."), .breedte = 1000, .naarInhoud = true},
            {QStringLiteral("In/Ex."), 1500 - s_.ScrollbalkBreedte}};
}

void frmBTWcodering::FillBTWCoderingen()
{
    // The remembered index belongs to the old rows. If it were kept, lvwAlgemeen_Click could fall
    // back on it and load whatever code now stands at that position.
    onthoudenRij_ = -1;
    // Columns are replaced only on a change of mode; a refresh after saving a code leaves them
    // alone when the codes were already showing.
    if (intLijstModus != 1)
        lijst_->zetKolommen(lijstKolommen(1));
    intLijstModus = 1;
    std::vector<LijstRij> rijen;
    // The tag carries the code number as the key of the row; lvwAlgemeen_Click looks the code up
    // by the tag and not by the visible cells.
    for (const auto& c : tabellen::LeesBTWKoderingen(s_.database()))
        rijen.push_back({.cellen = {LijstWaarde::tekst(QString::number(c.BTWKODE)), LijstWaarde::tekst(c.BTWPercentage.trimmed()),
                                    LijstWaarde::tekst(BTWInExTekst(c.BTWPercentage, c.InEx))},
                         .tag = QString::number(c.BTWKODE)});
    lijst_->zet(std::move(rijen));
}

// Turns the list into an account picker. The caller must have set intDoelVeld, since a click on a
// row now writes to that field.
void frmBTWcodering::FillGrootboekKeuze()
{
    onthoudenRij_ = -1;
    if (intLijstModus != 2)
        lijst_->zetKolommen(lijstKolommen(2));
    intLijstModus = 2;
    std::vector<LijstRij> rijen;
    // Subtotal lines are left out, so they cannot be picked as a VAT account. The tag is the
    // account number itself.
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr), LijstWaarde::tekst(r.Omschrijving), {}},
                         .tag = r.GrootboekReknr});
    lijst_->zet(std::move(rijen));
    ZoekText_->setEnabled(true);
    zetAchtergrond(ZoekText_, true);
}

// Opens the rate and description for input and empties them, so a caller that wants to show a code
// must load it afterwards. The buttons are set as for an existing code; cmdAdd_Click corrects
// cmdDelete_ for a new one.
void frmBTWcodering::EnableBTWFields()
{
    cmdDelete_->setEnabled(true);
    cmdSave_->setEnabled(true);
    cmdAdd_->setEnabled(false);
    for (int i : {0, 1}) {
        UserText[std::size_t(i)]->setEnabled(true);
        UserText[std::size_t(i)]->clear();
        zetAchtergrond(UserText[std::size_t(i)], true);
    }
    // Clearing the box would otherwise fire ZoekText_Change, which drops the selection in the list
    // while a click on a row is still being handled.
    const QSignalBlocker b(ZoekText_);
    ZoekText_->clear();
}

// Reads the code afresh from the database and leaves the screen untouched when it no longer
// exists.
void frmBTWcodering::ShowBTWCodering(int code)
{
    const auto c = tabellen::LeesBTWKodering(s_.database(), code);
    if (!c)
        return;
    // A zero-rate code shown earlier may have disabled these fields and the options, so they are
    // opened first and closed again below if this code has a zero rate too.
    for (int i : {3, 4}) {
        UserText[std::size_t(i)]->setEnabled(true);
        zetAchtergrond(UserText[std::size_t(i)], true);
    }
    zetOpties(true, true);
    UserText[0]->setText(rateTekst(s_, c->BTWPercentage.trimmed()));
    UserText[1]->setText(c->Omschrijving.trimmed());
    UserText[2]->setText(QString::number(c->BTWKODE));
    // A zero rate has no VAT to post: the accounts are emptied and both options unchecked, so a
    // later save passes no accounts and no choice between inclusive and exclusive.
    if (IsNulTarief(c->BTWPercentage)) {
        for (int i : {3, 4}) {
            UserText[std::size_t(i)]->clear();
            UserText[std::size_t(i)]->setEnabled(false);
        }
        zetOpties(false, false);
    } else {
        UserText[3]->setText(c->GrootboekreknrInkoop.trimmed());
        UserText[4]->setText(c->GrootboekreknrVerkoop.trimmed());
        // InEx true means exclusive, button 0, and false means inclusive, button 1.
        // SaveBTWCodering translates back the same way, so the two must change together.
        InExCheck_[c->InEx ? 0 : 1]->setChecked(true);
    }
    cmdAdd_->setEnabled(false);
    cmdSave_->setEnabled(true);
    cmdDelete_->setEnabled(true);
    blnNieuweCode = false;
    cmdPrinten_->setEnabled(false);
}

// Searches the rows on screen, whichever mode the list is in, and only moves the selection;
// loading a code or picking an account is left to lvwAlgemeen_Click.
void frmBTWcodering::ZoekText_Change()
{
    if (lijst_->aantal() == 0)
        return;
    const QString tekst = ZoekText_->text();
    const QString t = tekst.trimmed();
    if (t.isEmpty()) {
        lvwAlgemeen_->clearSelection();
        return;
    }
    // This list reads the text as an amount to choose the column: "0,5" searches the codes.
    const bool numeriek = LeesBedrag(s_, t).value_or(Currency()) > Currency();
    // Text that is no amount counts as zero, and the comparison above asks for more than zero:
    // "12" is taken as numeric, while "0" and "abc" are not.
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < lijst_->aantal(); ++i)
        rijen.emplace_back(lijst_->tekst(i, 0), lijst_->tekst(i, 1));
    // The text goes in as typed, with its spaces; the trimmed form serves only the test for empty
    // and the reading as an amount.
    const int positie = common::ZoekInLijst(rijen, tekst, numeriek);
    if (positie < 0) {
        lvwAlgemeen_->clearSelection();
        return;
    }
    KiesRij(lvwAlgemeen_, positie);
}

void frmBTWcodering::lvwAlgemeen_Click()
{
    if (lijst_->aantal() == 0)
        return;
    // When no row is selected at this moment, the row remembered from an earlier click is used
    // instead.
    if (HuidigeRijGeselecteerd(lvwAlgemeen_))
        onthoudenRij_ = HuidigeRij(lvwAlgemeen_);
    // Covers both -1, set by each refill, and an index past the end of a list that has become
    // shorter.
    if (onthoudenRij_ < 0 || onthoudenRij_ >= lijst_->aantal())
        return;
    const QString tag = lijst_->rij(onthoudenRij_).tag;
    if (intLijstModus == 1) {
        const int code = tag.toInt();
        // The code is looked up before EnableBTWFields empties the fields, so a row whose code has
        // meanwhile disappeared does not wipe what is on screen.
        if (tabellen::LeesBTWKodering(s_.database(), code)) {
            EnableBTWFields();
            ShowBTWCodering(code);
        }
    } else {
        // The list stays in account mode after a pick, so a second click simply replaces the
        // number in the same field.
        if (const auto r = tabellen::LeesRekening(s_.database(), tag))
            UserText[std::size_t(intDoelVeld)]->setText(r->GrootboekReknr);
    }
}

// Brings the codes back after an account pick; the fields of the code being edited are not
// touched.
void frmBTWcodering::cmdBTW_Click()
{
    FillBTWCoderingen();
    ZoekText_->setEnabled(true);
    zetAchtergrond(ZoekText_, true);
    ZoekText_->setFocus();
}

void frmBTWcodering::cmdGrootboek_Click(int index)
{
    // Index 0 fills field 3, the purchase account, and index 1 fills field 4, the sales account.
    intDoelVeld = index == 0 ? 3 : 4;
    FillGrootboekKeuze();
    ZoekText_->setFocus();
}

void frmBTWcodering::cmdAdd_Click()
{
    // Comes first because it empties the fields and enables cmdDelete_; the lines below then set
    // the number and switch deleting off, as there is no stored code yet.
    EnableBTWFields();
    for (int i : {0, 1}) {
        UserText[std::size_t(i)]->setReadOnly(false);
        QPalette p = UserText[std::size_t(i)]->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
        UserText[std::size_t(i)]->setPalette(p);
    }
    // The number it will get; saving chooses it again in its transaction.
    UserText[2]->setText(QString::number(EersteVrijeBTWKode(s_.database())));
    cmdSave_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    // Makes SaveBTWCodering ignore the number shown and have one assigned.
    blnNieuweCode = true;
    UserText[0]->setFocus();
}

// Runs through regels_ when the rate field is left. It only returns the refusal; an empty result
// accepts the text.
std::optional<Weigering> frmBTWcodering::Usertext_Validate() const
{
    if (rateTekst(s_, UserText[0]->text()) != QStringLiteral("n/a"))
        return std::nullopt;
    return Weigering{QStringLiteral("Er is geen correct BTW percentage ingegeven.")};
}

// The checks run before anything is written; the first that fails shows its message, puts the
// focus on the field concerned and stops. Once stored, the screen goes back to the state with no
// code loaded.
void frmBTWcodering::SaveBTWCodering()
{
    const QString rate = UserText[0]->text();
    if (rate.isEmpty()) {
        s_.MsgBox(QStringLiteral("Het BTWpercentage is een verplicht veld..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    // ShowBTWCodering puts "n/a" in the field when a stored rate cannot be formatted, so this text
    // can be present without anyone having typed it.
    if (rate.trimmed().compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0) {
        s_.MsgBox(QStringLiteral("Het BTWpercentage is onjuist of mag niet voorkomen..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    if (UserText[1]->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("De omschrijving is een verplicht veld..."), ui::vbCritical, ProductNaam, this);
        UserText[1]->setFocus();
        return;
    }
    // The formatted text is what gets stored, not the text as typed.
    const QString opgeslagen = rateTekst(s_, rate);
    if (opgeslagen == QStringLiteral("n/a")) { // a rate the field check would have refused
        s_.MsgBox(QStringLiteral("Het BTWpercentage is onjuist of mag niet voorkomen..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    BTWCoderingInvoer in;
    if (!blnNieuweCode)
        in.code = UserText[2]->text().toInt();
    in.percentage = opgeslagen;
    in.omschrijving = UserText[1]->text();
    // With neither option checked, as after showing a zero-rate code, in.inEx is not assigned at
    // all.
    if (InExCheck_[0]->isChecked())
        in.inEx = true;
    else if (InExCheck_[1]->isChecked())
        in.inEx = false;
    in.inkoop = UserText[3]->text();
    in.verkoop = UserText[4]->text();
    // The tv::ledger:: prefix is needed: without it the name would find this method instead of the
    // free function. That function returns the number under which the code was stored. If it
    // throws, the field keeps its text.
    const auto opslaan = [&] { UserText[2]->setText(QString::number(tv::ledger::SaveBTWCodering(s_.database(), in))); };
    if (!common::MetFoutafhandeling(opslaan, common::MeldMislukt(s_, this, QStringLiteral("De BTW-codering kon niet "
                                                                                          "worden opgeslagen."))))
        return;
    // Reached only after a successful save. On failure the input and this flag stay as they were,
    // so the user can try again.
    blnNieuweCode = false;
    cmdPrinten_->setEnabled(true);
    // The order matters: EnableBTWFields turns cmdAdd_ off and cmdSave_ and cmdDelete_ on, and
    // ClearBTWFields then reverses all three. Swapped, saving would stay possible with empty
    // fields.
    EnableBTWFields();
    ClearBTWFields();
    FillBTWCoderingen();
    ZoekText_->setEnabled(true);
    zetAchtergrond(ZoekText_, true);
}

void frmBTWcodering::cmdDelete_Click()
{
    // The second button, No, is the default, so pressing Enter straight away deletes nothing.
    const int a = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze btwcodering wilt verwijderen ?"),
                            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s_.MeldingTitel, this);
    if (a != ui::vbYes)
        return;
    // The code to delete is the number in UserText[2]. When deleting fails, the method stops here
    // and the code stays on screen.
    if (!common::MetFoutafhandeling([&] { DeleteBTWCodering(s_.database(), UserText[2]->text().toInt()); },
                                    common::MeldMislukt(s_, this, QStringLiteral("De BTW-codering kon niet worden verwijderd."))))
        return;
    FillBTWCoderingen();
    blnNieuweCode = false;
    // Same order as after saving, so that cmdAdd_ ends up enabled and the other two disabled.
    EnableBTWFields();
    ClearBTWFields();
}

void frmBTWcodering::cmdPrinten_Click()
{
    // The report is given nothing from the screen, so unsaved changes in the fields are not passed
    // to it.
    BTWCoderingRapport r;
    ToonAfdrukbeheer(s_, r, this);
}

// Blocks until the dialog closes. The result of exec is not used, because each save or delete has
// already been written by then.
void ToonBTWcodering(Session& s, QWidget* parent)
{
    frmBTWcodering f(s, parent);
    f.exec();
}

} // namespace tv::ledger
