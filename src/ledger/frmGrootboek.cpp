/*
 * Lets the user maintain the chart of accounts: a searchable list feeds a detail panel whose
 * contents are checked and written back as one record. Laden has to run before the dialog is shown
 * and decides whether it opens. Choosing a row seeks the account in the session's shared
 * recordset; EnableDetailFields then opens an empty panel and ShowGrootboekRekening fills it from
 * the record the seek left current. Saving and deleting refill the list and lock the panel again
 * through ClearDetailFields. The flags BezigMetVullen and blnNegeerEvents keep chosen handlers
 * quiet while the code itself changes the widgets.
 */
#include "ledger/frmGrootboek.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Subtotaalregel.h"
#include "common/Veldregels.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Tellingen.h"
#include "ledger/Rekeningschema.h"
#include "ledger/RekeningschemaRapport.h"
#include "ledger/Verdichtingen.h"
#include "ledger/Weergave.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

using namespace tv::ui;
using common::VergrendelCombo;

namespace {
// Both prefixes are 14 characters long, and Laden cuts the command at that fixed length:
// "action:getgrb:1000" splits into the prefix and 1000. A prefix of another length needs the
// numbers in Laden changed too.
const QString AddPrefix = QStringLiteral("action:addgrb:");
const QString GetPrefix = QStringLiteral("action:getgrb:");
} // namespace

// The dialog lives on the stack and exec blocks until it is closed. When Laden returns false it
// has already told the user why, so nothing is shown here.
void OpenFrmGrootboek(Session& s, QWidget* parent)
{
    frmGrootboek f(s, parent);
    if (f.Laden())
        f.exec();
}

// Only builds the widgets. The data is loaded in Laden, which can refuse by its return value where
// a constructor cannot.
frmGrootboek::frmGrootboek(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    bouw();
}

frmGrootboek::~frmGrootboek() = default;

// Creates the widgets, lays them out and connects them. The signals are connected here, before
// Laden fills anything, so filling by code can already set off the handlers below.
void frmGrootboek::bouw()
{
    setObjectName(QStringLiteral("frmGrootboek"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Onderhoud rekeningschema"), this);
    titel->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px; background: qlineargradient(x1:0, y1:0, "
                                        "x2:1, y2:0, stop:0 #1c4f7c, stop:1 #c7dbea); color: white;"));
    hoofd->addWidget(titel);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden);

    // The list with the quick search.
    auto* links = new QVBoxLayout;
    auto* zoekGroep = new QGroupBox(QStringLiteral("Snelzoekfunctie"), this);
    auto* zl = new QHBoxLayout(zoekGroep);
    zl->addWidget(new QLabel(QStringLiteral("Zoek naar:"), zoekGroep));
    ZoekText = new QLineEdit(zoekGroep);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    installKeyFilter(s_, ZoekText, {}, 10);
    zl->addWidget(ZoekText);
    links->addWidget(zoekGroep);
    // The two columns take 860 + 2600 = 3460 together, less the width of the scroll bar. The
    // minimum width of the list below uses the same 3460, so change them together.
    rekeningen_ = new common::RapportLijstModel(
        s_, {{QStringLiteral("Nummer"), 860}, {QStringLiteral("Omschrijving"), 2600 - s_.ScrollbalkBreedte}}, this);
    lvwRekening = common::NieuweLijst(this, "lvwRekening", rekeningen_);
    lvwRekening->setTabKeyNavigation(false); // Tab leaves the list, as it always did
    lvwRekening->setMinimumWidth(TwipsNaarPixels(this, 3460 + 200));
    links->addWidget(lvwRekening);
    midden->addLayout(links);

    // The panel.
    auto* paneel = new QGroupBox(QStringLiteral("Gegevens grootboekrekening"), this);
    auto* g = new QGridLayout(paneel);
    // The rest of the class addresses these fields by number: 0 account number, 1 description, 2
    // budget, 3 realisation percentage, 4 balance, 5 mutation date, 6 main grouping (display
    // only), 7 PKN number.
    for (int i = 0; i < 8; ++i) {
        UserText[i] = new QLineEdit(paneel);
        UserText[i]->setObjectName(QStringLiteral("UserText%1").arg(i));
    }
    // By number: 0 is the kind of account, 1 the sub grouping and 2 the VAT code.
    for (int i = 0; i < 3; ++i) {
        UserCombo[i] = new VergrendelCombo(paneel);
        UserCombo[i]->setObjectName(QStringLiteral("UserCombo%1").arg(i));
    }
    installKeyFilter(s_, UserText[0], QStringLiteral("numster"), s_.PositiesGrbnr);
    installKeyFilter(s_, UserText[7], QStringLiteral("numpunt"), 5);
    UserText[1]->setMaxLength(30);
    int r = 0;
    // Adds one row to the grid and moves r on, so the order of the calls is the order on the
    // screen. The label is returned for callers that need it later, as with lblPKN, which Laden
    // may hide.
    auto rij = [&](const QString& label, QWidget* w, QWidget* extra = nullptr) {
        auto* l = new QLabel(label, paneel);
        g->addWidget(l, r, 0);
        g->addWidget(w, r, 1);
        if (extra)
            g->addWidget(extra, r, 2);
        ++r;
        return l;
    };
    rij(QStringLiteral("Grootboeknummer:"), UserText[0]);
    lblPKN = rij(QStringLiteral("PKNnr.:"), UserText[7]);
    lblPKN->setObjectName(QStringLiteral("lblPKN"));
    rij(QStringLiteral("Omschrijving:"), UserText[1]);
    rij(QStringLiteral("Soort rekening:"), UserCombo[0]);
    rij(QStringLiteral("Sub-verdichting:"), UserCombo[1]);
    rij(QStringLiteral("Hoofdverdichting:"), UserText[6]);
    // Each set of radio buttons gets an explicit group, because optiesUit has to lift the
    // exclusive rule of one set without touching the other.
    boekingsGroep_ = new QButtonGroup(this);
    presentatieGroep_ = new QButtonGroup(this);
    {
        auto* bt = new QWidget(paneel);
        auto* bl = new QHBoxLayout(bt);
        bl->setContentsMargins(0, 0, 0, 0);
        const QStringList namen = {QStringLiteral("Debet"), QStringLiteral("Credit"), QStringLiteral("n.v.t.")};
        for (int i = 0; i < 3; ++i) {
            BoekingsTeken[i] = new QRadioButton(namen[i], bt);
            BoekingsTeken[i]->setObjectName(QStringLiteral("BoekingsTeken%1").arg(i));
            boekingsGroep_->addButton(BoekingsTeken[i], i);
            bl->addWidget(BoekingsTeken[i]);
            // The signal also comes from the button that goes off. Only the one that goes on may
            // set the letter, otherwise the result would depend on the order of the two signals.
            connect(BoekingsTeken[i], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    zetBoekingsTeken(i);
            });
        }
        rij(QStringLiteral("Boekingsteken:"), bt);
        auto* pt = new QWidget(paneel);
        auto* pl = new QHBoxLayout(pt);
        pl->setContentsMargins(0, 0, 0, 0);
        const QStringList pn = {QStringLiteral("Debet"), QStringLiteral("Credit"), QStringLiteral("Standaard")};
        for (int i = 0; i < 3; ++i) {
            PresentatieOption[i] = new QRadioButton(pn[i], pt);
            PresentatieOption[i]->setObjectName(QStringLiteral("PresentatieOption%1").arg(i));
            presentatieGroep_->addButton(PresentatieOption[i], i);
            pl->addWidget(PresentatieOption[i]);
            connect(PresentatieOption[i], &QRadioButton::toggled, this, [this, i](bool on) {
                if (on)
                    zetPresentatie(i);
            });
        }
        rij(QStringLiteral("Cijferpresentatie:"), pt);
    }
    rij(QStringLiteral("Budgetbedrag:"), UserText[2]);
    rij(QStringLiteral("Realisatie - %"), UserText[3]);
    DCLabel = new QLabel(paneel);
    DCLabel->setObjectName(QStringLiteral("DCLabel"));
    // Room for the balance's mark from the start, so that showing an account does not widen
    // the window.
    DCLabel->setMinimumWidth(std::max(DCLabel->fontMetrics().horizontalAdvance(QStringLiteral("dt.")),
                                      DCLabel->fontMetrics().horizontalAdvance(QStringLiteral("cr."))));
    rij(QStringLiteral("Saldo:"), UserText[4], DCLabel);
    rij(QStringLiteral("Mut.datum:"), UserText[5]);
    midden->addWidget(paneel);

    auto* aanvullend = new QGroupBox(QStringLiteral("Aanvullende gegevens"), this);
    auto* ag = new QGridLayout(aanvullend);
    const QStringList koppen = {QStringLiteral("BTW-rekening:"),      QStringLiteral("BTW-te vorderen"),
                                QStringLiteral("BTW-af te dragen"),   QStringLiteral("Kostenplaatsrek."),
                                QStringLiteral("Liquiditeitsrekening"), QStringLiteral("Mut. verdichten"),
                                QStringLiteral("Subadm. deb./cred."), QStringLiteral("Subadmin. giften/bijdragen"),
                                QStringLiteral("Bijdrageadministratie Zorbel")};
    // The box number ties caption, record field and rule together: 0 to 2 are VAT, 3 cost centre,
    // 4 liquidity, 5 grouping of mutations, 6 to 8 the sub-administrations. Keep the captions in
    // this order; EnableDetailFields may replace the one of box 8.
    for (int i = 0; i < 9; ++i) {
        Check[i] = new QCheckBox(koppen[i], aanvullend);
        Check[i]->setObjectName(QStringLiteral("Check%1").arg(i));
        connect(Check[i], &QCheckBox::toggled, this, [this, i] { Check_Click(i); });
    }
    ag->addWidget(Check[0], 0, 0);
    ag->addWidget(UserCombo[2], 0, 1);
    for (int i = 1; i < 9; ++i)
        ag->addWidget(Check[i], i, 0, 1, 2);
    midden->addWidget(aanvullend);

    // The buttons.
    auto* knoppen = new QVBoxLayout;
    using common::NieuweKnop;
    cmdAdd = NieuweKnop(this, knoppen, "cmdAdd", QStringLiteral("&Toevoegen"));
    cmdSave = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdAnnuleren = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    cmdDetail = NieuweKnop(this, knoppen, "cmdDetail", QStringLiteral("D&etails"));
    cmdGrootboekkaart = NieuweKnop(this, knoppen, "cmdGrootboekkaart", QStringLiteral("&Grootboek kaart"));
    cmdPrintVoorbeeld = NieuweKnop(this, knoppen, "cmdPrintVoorbeeld", QStringLiteral("Af&drukken"));
    knoppen->addStretch();
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    midden->addLayout(knoppen);

    // Tab order: the search box first.
    setTabOrder(ZoekText, lvwRekening);
    setTabOrder(lvwRekening, UserText[0]);
    setTabOrder(UserText[0], UserText[7]);
    setTabOrder(UserText[7], UserText[1]);
    setTabOrder(UserText[1], UserCombo[0]);
    setTabOrder(UserCombo[0], UserCombo[1]);

    // Events.
    connect(ZoekText, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    // Opened with an add command, the dialog already has its number from Laden, so focus arriving
    // in the search box is passed on to the description. After a save ClearDetailFields has reset
    // blnRekeningnrGeldig and disabled the description, and the focus stays here.
    common::BijBinnenkomst(ZoekText, [this](bool) {
        if (s_.overdracht.FormOpdracht.startsWith(AddPrefix) && blnRekeningnrGeldig && UserText[1]->isEnabled())
            common::FocusTerug(UserText[1]);
    }, true);
    connect(lvwRekening, &QTableView::clicked, this, [this] { lvwRekening_Kies(); });
    common::BijToetsLos(lvwRekening, [this] { lvwRekening_Kies(); });
    common::ZoekNaarLijst(ZoekText, lvwRekening);
    connect(UserCombo[0], &QComboBox::currentIndexChanged, this, [this] { UserCombo0_Click(); });
    connect(UserCombo[1], &QComboBox::currentIndexChanged, this, [this] { UserCombo1_Click(); });
    for (int i = 0; i < 8; ++i)
        common::BijBinnenkomst(UserText[i], [this, i](bool tab) { Usertext_GotFocus(i, tab); });
    // Only the account number and the PKN number are checked on leaving the field. The other input
    // is judged as a whole by ControleerRekening when saving.
    auto* regels = new common::Veldregels(s_, this);
    regels->bijVerlaten(UserText[0], [this] { return Usertext_LostFocus(0); });
    regels->bijVerlaten(UserText[7], [this] { return Usertext_LostFocus(7); });
    // The button asks for the focus to move to the number field; Laden calls the same method with
    // false.
    regels->knop(cmdAdd, [this] { cmdAdd_Click(true); });
    regels->knop(cmdSave, [this] { SaveGrootboekRekening(); });
    regels->knop(cmdDelete, [this] { cmdDelete_Click(); });
    regels->knop(cmdAnnuleren, [this] { cmdAnnuleren_Click(); });
    regels->knop(cmdDetail, [this] { cmdDetail_Click(); });
    regels->knop(cmdGrootboekkaart, [this] { cmdGrootboekkaart_Click(); });
    report_ = std::make_unique<RekeningschemaRapport>(s_);
    // After a run (printed or failed) the screen starts again from its list.
    report_->naRun = [this] {
        FillRekeningList();
        blnNieuweRekening = false;
        // The order matters: EnableDetailFields opens the fields and turns cmdAdd off, and
        // ClearDetailFields then locks them and turns cmdAdd on. The other way round the panel
        // would stay open without an account.
        EnableDetailFields();
        ClearDetailFields();
        ZoekText->clear();
        cmdDetail->setEnabled(false);
        cmdGrootboekkaart->setEnabled(false);
    };
    regels->knop(cmdPrintVoorbeeld, [this] { ToonAfdrukbeheer(s_, *report_, this); });
    regels->knop(cmdClose, [this] { reject(); });
}

// Looks an account up by its number. The index has to be chosen before the seek, and a successful
// seek leaves the record current in the shared recordset, which is where ShowGrootboekRekening
// reads it.
bool frmGrootboek::seekRekening(const QString& reknr)
{
    auto& rs = s_.RekeningSchema();
    rs.setIndex(QStringLiteral("PrimaryKey"));
    return rs.seek(QStringLiteral("="), reknr);
}

// Fills the combos and the list and then carries out the command in FormOpdracht, if there is one.
// Returns false, and the dialog stays closed, when the company data has not been entered yet.
bool frmGrootboek::Laden()
{
    // Override cursors stack in Qt, so each return needs its own restore. The early one restores
    // before the message box, so that the user does not answer it under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!tabellen::HeeftUserGegevens(s_.database())) {
        QApplication::restoreOverrideCursor();
        s_.MsgBox(QStringLiteral("De bedrijfsgegevens zijn voor deze administratie (nog) niet ingevuld,") + CrLf +
                      QStringLiteral("voordat u met ") + ProductNaam +
                      QStringLiteral(" verder kunt werken dient u dit eerst te doen."),
                  vbCritical, ProductNaam, this);
        // This dialog will not be shown, so its parent becomes the parent of the company data
        // form.
        s_.openForm(QStringLiteral("frmUsergegevens"), parentWidget());
        return false;
    }
    // The PKN number is in use only when Denominatie is 0. EnableDetailFields repeats this
    // condition, so that it does not give the hidden field its focus policy back.
    if (s_.Denominatie != 0) {
        lblPKN->hide();
        UserText[7]->hide();
        UserText[7]->setFocusPolicy(Qt::NoFocus);
    }
    // The position in this combo is the stored value: saving writes the current index as the kind
    // of account, and ShowGrootboekRekening sets the index from SoortRek. Adding or moving items
    // changes what is stored.
    UserCombo[0]->addItem(QStringLiteral("Balansrekening"), 0);
    UserCombo[0]->addItem(QStringLiteral("Verlies/winstrekening"), 1);
    const bool heeftHoofd = tabellen::HeeftHoofdverdichtingen(s_.database());
    if (heeftHoofd) {
        // The grouping number goes along as item data, since the texts alone do not identify a
        // grouping; UserCombo1_Click reads it back with currentData.
        for (const auto& [nummer, omschrijving] : LeesSubverdichtingen(s_))
            UserCombo[1]->addItem(omschrijving.trimmed(), nummer);
    } else {
        UserCombo[1]->clear();
        UserCombo[1]->setEnabled(false);
        common::ZetAchtergrond(UserCombo[1], common::Knopvlak());
        UserText[6]->clear();
        UserText[6]->setEnabled(false);
        common::ZetAchtergrond(UserText[6], common::Knopvlak());
    }
    // Puts the company record in place for later: EnableDetailFields and the budget step read from
    // it when hasCurrent is true and otherwise fall back on the session's own values.
    s_.UserGegevens().moveFirst();
    const bool heeftBtw = tabellen::HeeftBTWKoderingen(s_.database());
    if (s_.BTWOptie && heeftBtw) {
        for (const tabellen::BTWKoderingRij& c : tabellen::LeesBTWKoderingen(s_.database()))
            UserCombo[2]->addItem(RekeningBtwKodeTekst(c.BTWPercentage, c.Omschrijving, c.InEx), c.BTWKODE);
    }
    if (!s_.BTWOptie || !heeftBtw) {
        for (int i = 0; i < 3; ++i)
            Check[i]->setEnabled(false);
        UserCombo[2]->setEnabled(false);
    }
    // Makes the next field that gets the focus select its whole text, even without Tab.
    // Usertext_GotFocus switches it off again after one use.
    blnSelecteerAlles = true;
    BezigMetVullen = true;
    ClearDetailFields();
    FillRekeningList();
    BezigMetVullen = false;
    cmdDetail->setEnabled(false);
    cmdGrootboekkaart->setEnabled(false);
    cmdPrintVoorbeeld->setEnabled(tabellen::HeeftRekeningen(s_.database()));
    for (int i = 0; i < 6; ++i) {
        Check[i]->setChecked(false);
        Check[i]->setEnabled(false);
    }
    for (auto* p : PresentatieOption)
        p->setEnabled(false);
    // Has to be known before the command below is handled, because cmdAdd_Click and
    // EnableDetailFields use it to decide whether the cost centre box can be ticked. It is read
    // once per opening.
    blnKostenplaatsen = HeeftKostenplaatsen(s_);

    const QString opdracht = s_.overdracht.FormOpdracht;
    if (opdracht.left(14) == AddPrefix) {
        blnViaOpdracht = true;
        if (cmdAdd_Click(false)) {
            // The callers offer to create only a number of digits of the full width.
            const QString nr = opdracht.mid(14);
            // With a width of 4, "1200" is accepted, while "120" and "12a0" are not and leave the
            // number field empty for the user. The comparison admits just the digits 0 to 9.
            bool cijfers = nr.size() == s_.PositiesGrbnr;
            for (QChar c : nr)
                cijfers = cijfers && c >= u'0' && c <= u'9';
            if (cijfers) {
                UserText[0]->setText(nr);
                // Setting the text by code does not run the rule for leaving the field, so the
                // number is marked as valid here.
                blnRekeningnrGeldig = true;
            }
            blnSelecteerAlles = true;
        }
    } else if (opdracht.left(14) == GetPrefix) {
        blnViaOpdracht = true;
        const QString nr = opdracht.mid(14);
        // Selecting a row by code does not emit clicked, so the account is looked up and shown
        // separately below. strRekeningnr is set as lvwRekening_Kies would do it, because
        // cmdGrootboekkaart_Click returns to that number.
        common::KiesRijMetTag(lvwRekening, nr);
        if (seekRekening(nr)) {
            strRekeningnr = nr;
            EnableDetailFields();
            ShowGrootboekRekening();
        }
        // The command has been carried out and is removed. An add command is left in place, since
        // the search box tests for it when it gets the focus.
        s_.overdracht.FormOpdracht.clear();
    }
    QApplication::restoreOverrideCursor();
    return true;
}

// Loads the list with either the ordinary accounts or the subtotal lines. The tag keeps the
// account number as it was read and serves as the key for looking the account up.
void frmGrootboek::vulLijst(bool subtotalen)
{
    const auto welke = subtotalen ? tabellen::Subtotaalregels::Alleen : tabellen::Subtotaalregels::Zonder;
    std::vector<common::LijstRij> rijen;
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, welke))
        rijen.push_back({.cellen = {common::LijstWaarde::tekst(r.GrootboekReknr),
                                    common::LijstWaarde::tekst(r.Omschrijving.trimmed())},
                         .tag = r.GrootboekReknr});
    // Read before the rows are moved into the model, as a moved-from vector has no dependable
    // contents. True only when subtotal lines are really on show, which is how cmdAnnuleren_Click
    // knows that it has to bring the normal list back.
    blnSubtotaalLijst = subtotalen && !rijen.empty();
    // The list keeps the sort of the last head click.
    rekeningen_->zet(std::move(rijen));
    // Asks for accounts in the table and not for rows in the list, because the list of subtotals
    // can be empty while there are accounts. SaveGrootboekRekening opens the search box again.
    if (!tabellen::HeeftRekeningen(s_.database())) {
        ZoekText->setEnabled(false);
        common::ZetAchtergrond(ZoekText, common::Knopvlak());
    }
}

void frmGrootboek::FillRekeningList() { vulLijst(false); }

void frmGrootboek::FillSubtotaalList() { vulLijst(true); }

// Positions count from 1, rows from 0: position 3 selects row 2. Position 0, or one past the end,
// becomes -1, for no row.
void frmGrootboek::SelectListIndex(int positie)
{
    common::KiesRij(lvwRekening, positie >= 1 && positie <= rekeningen_->aantal() ? positie - 1 : -1);
}

// An empty text brings back the normal list, a single * loads the subtotal lines, and other text
// is searched for in the rows now loaded. Typing "*1" therefore searches the subtotal lines that
// the * has just brought in.
void frmGrootboek::ZoekText_Change()
{
    if (blnNegeerEvents || rekeningen_->aantal() == 0)
        return;
    const QString t = ZoekText->text();
    if (t.trimmed().isEmpty()) {
        lvwRekening->clearSelection();
        FillRekeningList();
        return;
    }
    if (t.trimmed() == QStringLiteral("*")) {
        FillSubtotaalList();
        if (rekeningen_->aantal() == 0) {
            // Clearing the box emits textChanged and would run this method again from within
            // itself. The list is refilled explicitly instead, before the message, so the user
            // sees the normal accounts behind it.
            blnNegeerEvents = true;
            ZoekText->clear();
            blnNegeerEvents = false;
            FillRekeningList();
            s_.MsgBox(QStringLiteral("Er zijn geen subtotaalvelden aangetroffen om weer te geven!"), vbInformation, {},
                      this);
            return;
        }
    }
    // The pairs are built in row order, so the position that ZoekInLijst returns can be passed
    // straight on as the row to select.
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < rekeningen_->aantal(); ++i)
        rijen.emplace_back(rekeningen_->tekst(i, 0), rekeningen_->tekst(i, 1));
    common::KiesRij(lvwRekening, common::ZoekInLijst(rijen, t));
}

// Handles a mouse click and a released key alike. If the account can no longer be found, the panel
// is left as it was.
void frmGrootboek::lvwRekening_Kies()
{
    if (!common::HuidigeRijGeselecteerd(lvwRekening))
        return;
    const int r = common::HuidigeRij(lvwRekening);
    // Counted from 1, like the positions SelectListIndex takes.
    lngLijstIndex = r + 1;
    strRekeningnr = rekeningen_->rij(r).tag;
    if (seekRekening(strRekeningnr)) {
        // EnableDetailFields goes first: it empties the panel and works out which
        // sub-administration boxes are possible, and ShowGrootboekRekening relies on both.
        EnableDetailFields();
        ShowGrootboekRekening();
    }
}

// Button 0 gives D, 1 gives C and 2 gives X. When an account is shown, a letter other than D or C
// leads back to button 2.
void frmGrootboek::zetBoekingsTeken(int i)
{
    strBoekingsTeken = i == 0 ? QStringLiteral("D") : i == 1 ? QStringLiteral("C") : QStringLiteral("X");
}

// As for the posting side, but here the third button stands for S, the standard presentation.
void frmGrootboek::zetPresentatie(int i)
{
    strDCpresentatie = i == 0 ? QStringLiteral("D") : i == 1 ? QStringLiteral("C") : QStringLiteral("S");
}

void frmGrootboek::optiesUit(QButtonGroup* g)
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all buttons go off and put back afterwards.
    g->setExclusive(false);
    for (auto* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

// A balance account may choose its presentation and starts at the standard one; a profit and loss
// account may not. With nothing selected (-1) the options stay as they are.
void frmGrootboek::UserCombo0_Click()
{
    if (BezigMetVullen)
        return;
    const int i = UserCombo[0]->currentIndex();
    if (i == 0) {
        for (auto* p : PresentatieOption)
            p->setEnabled(true);
        PresentatieOption[2]->setChecked(true);
    } else if (i == 1) {
        for (auto* p : PresentatieOption)
            p->setEnabled(false);
    }
}

// Shows the main grouping that belongs to the chosen sub grouping. It is skipped while an account
// is being filled in, as ShowGrootboekRekening looks the main grouping up in a step of its own.
void frmGrootboek::UserCombo1_Click()
{
    if (BezigMetVullen || UserCombo[1]->currentIndex() < 0)
        return;
    const int sub = UserCombo[1]->currentData().toInt();
    const std::optional<int> hoofdLink = HoofdLinkVan(s_, sub);
    if (!hoofdLink)
        return;
    auto& sv = s_.Subverdichting();
    sv.setIndex(QStringLiteral("PrimaryKey"));
    sv.seek(QStringLiteral("="), sub);
    if (const auto oms = HoofdOmschrijvingVan(s_, *hoofdLink)) {
        UserText[6]->setText(*oms);
        // Selecting the code can change the index and so call this handler again; the flag stops
        // that.
        BezigMetVullen = true;
        SetCodeComboValue(UserCombo[1], sub);
        BezigMetVullen = false;
    } else {
        UserText[6]->setText(QStringLiteral("Onbekend!"));
    }
}

// Keeps the boxes consistent with each other after a change by the user or by code. BezigMetVullen
// does not hold it back, so ticking a box while an account is being shown still runs these rules;
// only blnNegeerEvents switches them off.
void frmGrootboek::Check_Click(int index)
{
    if (blnNegeerEvents)
        return;
    const bool aan = Check[index]->isChecked();
    switch (index) {
    case 0:
        if (aan) {
            common::ZetAchtergrond(UserCombo[2], common::Venster());
            // EnableDetailFields may enable this combo, but the lock set by ClearDetailFields
            // stays on it. Ticking the VAT box is what takes the lock off.
            UserCombo[2]->setLocked(false);
            UserCombo[2]->setEnabled(true);
            Check[1]->setEnabled(true);
            Check[2]->setEnabled(true);
        } else {
            common::ZetAchtergrond(UserCombo[2], common::Knopvlak());
            UserCombo[2]->setCurrentIndex(-1);
            UserCombo[2]->setLocked(true);
            Check[1]->setChecked(false);
            Check[1]->setEnabled(false);
            Check[2]->setChecked(false);
            Check[2]->setEnabled(false);
        }
        break;
    case 1:
    case 2: {
        // Receivable and payable exclude each other: ticking box 1 unticks and disables box 2, and
        // unticking box 1 makes box 2 available again.
        QCheckBox* ander = Check[index == 1 ? 2 : 1];
        ander->setChecked(false);
        ander->setEnabled(!aan);
        break;
    }
    case 6:
    case 7:
    case 8: {
        const std::array<bool, 3> mogelijk = {blnSubAdminMogelijk, blnSubadminPlusMogelijk, blnSubAdminLedenMogelijk};
        if (aan) {
            // Without this flag, unticking the others would undo the user's choice. With 6 ticked
            // and 7 just chosen, switching 6 off would call this method for 6, and its branch for
            // an unticked box would clear 7 as well.
            blnNegeerEvents = true;
            for (int j = 6; j <= 8; ++j)
                if (j != index && mogelijk[j - 6])
                    Check[j]->setChecked(false);
        }
        // Boxes that are not possible in this administration are skipped, so a click on a
        // neighbour does not open them.
        for (int j = 6; j <= 8; ++j)
            if (mogelijk[j - 6]) {
                if (!aan)
                    Check[j]->setChecked(false);
                Check[j]->setEnabled(true);
            }
        blnNegeerEvents = false;
        break;
    }
    default:
        break;
    }
}

// Opens an empty panel without loading anything. Its callers follow it with ShowGrootboekRekening,
// with ClearDetailFields or with the set-up of a new account.
void frmGrootboek::EnableDetailFields()
{
    cmdDelete->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAdd->setEnabled(false);
    for (int i : {0, 1, 7}) {
        UserText[i]->setEnabled(true);
        UserText[i]->clear();
        UserText[i]->setReadOnly(false);
        common::ZetAchtergrond(UserText[i], common::Venster());
        if (i != 7 || s_.Denominatie == 0)
            UserText[i]->setFocusPolicy(Qt::StrongFocus);
    }
    if (s_.BTWOptie)
        for (int i = 0; i < 3; ++i) {
            Check[i]->setEnabled(true);
            Check[i]->setChecked(false);
        }
    for (int i = 3; i < 6; ++i) {
        Check[i]->setEnabled(true);
        Check[i]->setChecked(false);
    }
    // Corrects the loop above for one box: without cost centres in the administration it stays
    // disabled.
    Check[3]->setEnabled(blnKostenplaatsen);

    blnNegeerEvents = true;
    Check[6]->setEnabled(true);
    blnSubAdminMogelijk = true;
    const int soort = s_.UserGegevens().hasCurrent() ? s_.UserGegevens().field(QStringLiteral("subadminsoort")).toInt32()
                                                      : s_.SubadminSoort;
    // Decides which of the boxes 7 and 8 make sense here. The outcome is kept in members, because
    // Check_Click and ShowGrootboekRekening need the same answer later.
    const auto m = BepaalSubadminMogelijkheden(soort, s_.koppeling.ZorbelKoppeling, s_.koppeling.TiskelKoppeling, s_.VVBDataPad);
    blnSubadminPlusMogelijk = m.plus;
    if (m.plus)
        Check[7]->setEnabled(true);
    blnSubAdminLedenMogelijk = m.leden;
    if (m.leden) {
        Check[8]->setText(m.kop);
        Check[8]->setEnabled(true);
    }
    blnNegeerEvents = false;

    // Comes after the boxes were unticked above, because unticking the VAT box runs Check_Click,
    // which disables boxes 1 and 2. Without VAT codes in the combo the three stay disabled.
    for (int i = 0; i < 3; ++i)
        Check[i]->setEnabled(s_.BTWOptie && UserCombo[2]->count() > 0);
    UserCombo[2]->setEnabled(s_.BTWOptie && UserCombo[2]->count() > 0);
    for (auto* b : BoekingsTeken)
        b->setEnabled(true);
    UserCombo[0]->setEnabled(true);
    common::ZetAchtergrond(UserCombo[0], common::Venster());

    // An ordinary clear would run ZoekText_Change, which drops the selection and reloads the list,
    // so the row just chosen would be lost. It also means that a list of subtotals stays on show
    // here.
    blnNegeerEvents = true;
    ZoekText->clear();
    blnNegeerEvents = false;
}

// Empties and locks the panel and leaves adding as the open action. It does not touch
// blnNieuweRekening; saving and deleting reset that themselves.
void frmGrootboek::ClearDetailFields()
{
    for (auto* t : UserText) {
        t->clear();
        common::ZetAchtergrond(t, common::Knopvlak());
        t->setEnabled(false);
    }
    for (int i = 6; i < 9; ++i) {
        Check[i]->setChecked(false);
        Check[i]->setStyleSheet(QStringLiteral("background-color: rgb(235, 240, 243);"));
    }
    // A separate loop, because unticking one of these boxes runs Check_Click, which enables the
    // possible ones again. Disabling has to wait until the three are off.
    for (int i = 6; i < 9; ++i)
        Check[i]->setEnabled(false);
    UserText[6]->clear();
    // The main grouping is display only, so unlike the other fields it goes back to enabled and is
    // made read-only.
    UserText[6]->setEnabled(true);
    UserText[6]->setReadOnly(true);
    for (auto* c : UserCombo) {
        common::ZetAchtergrond(c, common::Knopvlak());
        c->setCurrentIndex(-1);
        c->setEnabled(false);
    }
    UserCombo[2]->setLocked(true);
    optiesUit(boekingsGroep_);
    optiesUit(presentatieGroep_);
    for (int i = 0; i < 3; ++i) {
        BoekingsTeken[i]->setEnabled(false);
        PresentatieOption[i]->setEnabled(false);
    }
    // Untick the six first and disable them afterwards: unticking box 1, for instance, makes
    // Check_Click enable box 2.
    for (int i = 0; i < 6; ++i)
        Check[i]->setChecked(false);
    for (int i = 0; i < 6; ++i)
        Check[i]->setEnabled(false);
    UserText[0]->setReadOnly(true);
    // The next number has to prove itself valid again, by its check on leaving the field or by
    // coming from a stored record.
    blnRekeningnrGeldig = false;
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
    cmdAnnuleren->setEnabled(false);
    cmdDetail->setEnabled(false);
    cmdGrootboekkaart->setEnabled(false);
}

// Runs one step of showing an account and reports its failure, so that a field that cannot be read
// costs its own step and the later ones still run. With stil set, the failure passes without a
// message.
void frmGrootboek::stap(const std::function<void()>& f, bool stil)
{
    common::MetFoutafhandeling(f, [this, stil](const std::exception* fout) {
        if (stil)
            return;
        if (common::IsOntbrekendVeld(fout)) {
            // an older layout: said once for the whole account
            if (!missendVeldGemeld_)
                s_.MsgBox(common::OntbrekendVeldTekst(), vbCritical, QStringLiteral("Foutmelding"), this);
            missendVeldGemeld_ = true;
        } else {
            s_.MsgBox(common::OnverwachteFoutTekst(fout), vbCritical, QStringLiteral("Foutmelding"), this);
        }
    });
}

// Fills the panel from the current record of the shared recordset, so a successful seekRekening
// and EnableDetailFields have to come first. The steps build on each other: the kind of account
// and the chosen sub grouping are used further down.
void frmGrootboek::ShowGrootboekRekening()
{
    auto& rs = s_.RekeningSchema();
    // Reads the field at the moment of the call, from whatever record is current then. A step that
    // moved this recordset would make the later steps show another account.
    auto veld = [&rs](const char* n) { return rs.field(QLatin1String(n)); };
    const bool btw = s_.BTWOptie;
    missendVeldGemeld_ = false;
    // Stays false if the kind cannot be read; the account is then treated as one that is not a
    // balance account.
    bool balans = false;
    // Clear and unlock the fields, options and check boxes.
    BezigMetVullen = true;
    stap([&] {
        UserCombo[1]->setEnabled(true);
        common::ZetAchtergrond(UserCombo[1], common::Venster());
        if (btw) {
            UserCombo[2]->setEnabled(true);
            common::ZetAchtergrond(UserCombo[2], common::Venster());
        }
        for (int i : {1, 7}) {
            UserText[i]->clear();
            common::ZetAchtergrond(UserText[i], common::Venster());
        }
        for (int i : {2, 3, 4, 5}) {
            UserText[i]->clear();
            common::ZetAchtergrond(UserText[i], common::Knopvlak());
        }
        common::ZetAchtergrond(UserCombo[0], common::Venster());
        if (btw)
            for (int i = 0; i < 3; ++i) {
                Check[i]->setChecked(false);
                Check[i]->setEnabled(UserCombo[2]->count() > 0);
            }
        for (int i = 3; i < 6; ++i) {
            Check[i]->setChecked(false);
            Check[i]->setEnabled(i != 3 || blnKostenplaatsen);
        }
        optiesUit(boekingsGroep_);
        for (auto* b : BoekingsTeken)
            b->setEnabled(true);
    }, false);
    stap([&] { // Account number (locked) and description
        UserText[0]->setText(veld("GrootboekReknr").toString().trimmed());
        UserText[0]->setReadOnly(true);
        common::ZetAchtergrond(UserText[0], common::Knopvlak());
        // An existing account cannot change its number, as that is the key the save works with.
        // EnableDetailFields gives the focus policy back.
        UserText[0]->setFocusPolicy(Qt::NoFocus);
        UserText[1]->setText(veld("Omschrijving").toString().trimmed());
    }, false);
    stap([&] { // Kind of account
        const int soort = veld("SoortRek").toInt32();
        balans = soort == 0;
        // A stored kind other than 0 or 1 leaves the combo without a choice.
        UserCombo[0]->setCurrentIndex(soort == 0 || soort == 1 ? soort : -1);
    }, false);
    stap([&] { // Sub grouping
        // The stored codes are remembered for SaveGrootboekRekening, which hands them over
        // together with what the combo shows.
        opgeslagenSub_ = veld("Subverdichting").toInt32();
        opgeslagenHoofd_ = veld("Hoofdverdichting").toInt32();
        SetCodeComboValue(UserCombo[1], opgeslagenSub_);
    }, false);
    stap([&] { // Main grouping of the sub grouping
        // The step before has set the combo while BezigMetVullen held its handler back, so the
        // main grouping is looked up here.
        if (UserCombo[1]->currentIndex() < 0) {
            UserText[6]->clear();
            return;
        }
        const int sub = UserCombo[1]->currentData().toInt();
        auto& sv = s_.Subverdichting();
        sv.setIndex(QStringLiteral("PrimaryKey"));
        if (!sv.seek(QStringLiteral("="), sub))
            return;
        const auto oms = HoofdOmschrijvingVan(s_, sv.field(QStringLiteral("HoofdLink")).toInt32());
        UserText[6]->setText(oms ? *oms : QStringLiteral("onbekend!"));
    }, false);
    stap([&] { // Budget and realisation percentage
        const QString boekjaar = s_.UserGegevens().hasCurrent()
                                     ? s_.UserGegevens().field(QStringLiteral("Boekjaar")).toString()
                                     : s_.HuidigBoekjaar;
        const auto b = LeesBudget(s_, veld("GrootboekReknr").toString(), boekjaar);
        if (!b.heeftRijen)
            return;
        UserText[2]->setText(FormatBedrag(s_, b.som));
        // The year's movement is debits less credits, without the opening balances: 500 and 100
        // debit against 50 and 0 credit gives 550.
        const Currency real = (veld("MutatieCumDebet").toCurrency() + veld("MutatieLopendDebet").toCurrency()) -
                              (veld("MutatieCumCredit").toCurrency() + veld("MutatieLopendCredit").toCurrency());
        const auto p = RealisatiePercentage(real, b.som);
        // Turned into an exception so that stap reports it like other failures. The budget is
        // already in its field by then, and the percentage stays empty.
        if (!p)
            throw std::runtime_error("Overloop");
        UserText[3]->setText(FormatGetal(s_, p->toDouble()).value_or(QString()));
    }, false);
    stap([&] { // Usual posting side
        const QString t = veld("BoekingsTeken").toString();
        // The first step switched all three buttons off, so this one really goes on and its signal
        // sets strBoekingsTeken to match.
        BoekingsTeken[t == QStringLiteral("D") ? 0 : t == QStringLiteral("C") ? 1 : 2]->setChecked(true);
    }, false);
    stap([&] { // Last mutation date
        // The stored date is kept beside its formatted text. For an existing account the save
        // passes this value on and does not read the field back.
        opgeslagenDatum_ = veld("MutatieDatum").toString();
        UserText[5]->setText(FormatDatum(opgeslagenDatum_, false));
    }, false);
    stap([&] { // Balance
        const auto saldo = BerekenSaldo(veld("BeginsaldoDebet").toCurrency(), veld("MutatieCumDebet").toCurrency(),
                                        veld("MutatieLopendDebet").toCurrency(), veld("BeginsaldoCredit").toCurrency(),
                                        veld("MutatieCumCredit").toCurrency(), veld("MutatieLopendCredit").toCurrency());
        UserText[4]->setText(FormatBedrag(s_, saldo.bedrag));
        DCLabel->setText(saldo.dcLabel);
    }, false);
    stap([&] { // VAT code of a VAT account
        opgeslagenBtw_ = veld("BTWKODE").toInt32();
        if (btw && veld("BTWRekening").toBool()) {
            // Ticking runs Check_Click, which unlocks the combo and opens boxes 1 and 2. The code
            // is selected after that.
            Check[0]->setChecked(true);
            common::ZetAchtergrond(UserCombo[2], common::Venster());
            UserCombo[2]->setCurrentIndex(UserCombo[2]->indexVanWaarde(opgeslagenBtw_));
        } else {
            common::ZetAchtergrond(UserCombo[2], common::Knopvlak());
            UserCombo[2]->setCurrentIndex(-1);
            UserCombo[2]->setLocked(true);
        }
    }, false);
    stap([&] { // Presentation options, balance accounts only
        for (auto* p : PresentatieOption)
            p->setEnabled(balans);
        // A provisional choice; the step for debit/credit presentation further down replaces it
        // with the stored one.
        if (balans)
            PresentatieOption[2]->setChecked(true);
        else
            optiesUit(presentatieGroep_);
    }, false);
    stap([&] { // VAT receivable and prepaid VAT
        // Has to follow the VAT step, which opens both boxes. With receivable stored and prepaid
        // not, ticking box 1 disables box 2 through Check_Click, and the second test leaves it
        // that way.
        if (veld("BTWTeVorderen").toBool())
            Check[1]->setChecked(true);
        else {
            Check[1]->setChecked(false);
            Check[1]->setEnabled(false);
        }
        if (veld("BTWVoorheffing").toBool())
            Check[2]->setChecked(true);
        else {
            Check[2]->setChecked(false);
            Check[2]->setEnabled(false);
        }
    }, false);
    stap([&] { // Sub-administrations
        // Shown as stored for every kind of account: posting honours the flags on any account
        // (gifts are booked on income accounts), and a save stores what the boxes show.
        blnNegeerEvents = true;
        const std::array<bool, 3> mogelijk = {blnSubAdminMogelijk, blnSubadminPlusMogelijk, blnSubAdminLedenMogelijk};
        // These names run parallel to the flags above and to boxes 6, 7 and 8, so the three orders
        // have to stay equal. Events are off because Check_Click would otherwise start changing
        // the neighbours while the stored values are being set.
        const std::array<const char*, 3> velden = {"SubAdmin", "SubadminPlus", "SubAdminLeden"};
        for (int j = 0; j < 3; ++j) {
            if (mogelijk[j]) {
                Check[6 + j]->setChecked(veld(velden[j]).toBool());
                Check[6 + j]->setEnabled(true);
            } else {
                Check[6 + j]->setChecked(false);
                Check[6 + j]->setEnabled(false);
            }
        }
        blnNegeerEvents = false;
    }, false);
    // Repeated outside the step: if reading a field fails halfway, the line inside is not reached,
    // and the check boxes would stop reacting.
    blnNegeerEvents = false;
    stap([&] { // Cost centres, liquidity, mutation grouping
        Check[3]->setChecked(veld("Kostenplaats").toBool());
        // Liquidity is offered for balance accounts only; for others the box is cleared and
        // disabled, whatever is stored.
        if (balans)
            Check[4]->setChecked(veld("LiquiditeitsRekening").toBool());
        else {
            Check[4]->setChecked(false);
            Check[4]->setEnabled(false);
        }
        Check[5]->setChecked(veld("MutatieVerdichting").toBool());
    }, false);
    stap([&] { // Debit/credit presentation
        const QString p = veld("DCpresentatie").toString();
        // Switching the group off first makes the next button really change, so that its signal
        // brings strDCpresentatie into line with the record. This also holds for accounts whose
        // options are disabled.
        optiesUit(presentatieGroep_);
        PresentatieOption[p == QStringLiteral("D") ? 0 : p == QStringLiteral("C") ? 1 : 2]->setChecked(true);
    }, false);
    stap([&] { UserText[7]->setText(veld("pknnr").toString()); }, false); // PKN number
    stap([&] { // Detail and ledger card buttons when there are mutations
        // The question is whether the administration has mutations at all, not whether this
        // account has them.
        const bool mutaties = tabellen::HeeftMutaties(s_.database());
        cmdDetail->setEnabled(mutaties);
        cmdGrootboekkaart->setEnabled(mutaties);
    }, false);
    const bool subtotaal = common::IsSubtotaalRegel(UserText[0]->text());
    if (subtotaal) // A subtotal line: everything locked
        stap([&] {
            // A subtotal line carries no kind, grouping or VAT code, so the choices the steps
            // above made are taken away again.
            for (auto* c : UserCombo) {
                c->setCurrentIndex(-1);
                c->setEnabled(false);
                common::ZetAchtergrond(c, common::Knopvlak());
            }
            // Two loops again, since unticking runs Check_Click, which can enable neighbouring
            // boxes.
            for (auto* c : Check)
                c->setChecked(false);
            for (auto* c : Check)
                c->setEnabled(false);
            for (auto* b : BoekingsTeken)
                b->setEnabled(false);
            cmdDetail->setEnabled(false);
            cmdGrootboekkaart->setEnabled(false);
            cmdPrintVoorbeeld->setEnabled(false);
        }, true);
    stap([&] { // Lock the computed fields and allow save and delete
        for (int i : {0, 2, 3, 4, 5})
            UserText[i]->setReadOnly(true);
        for (int i : {2, 3, 4, 5})
            UserText[i]->setEnabled(true);
        // The number comes from a stored record and needs no check. From here on a save changes
        // this account, because blnNieuweRekening goes off as well.
        blnRekeningnrGeldig = true;
        cmdAdd->setEnabled(false);
        cmdSave->setEnabled(true);
        cmdDelete->setEnabled(true);
        cmdAnnuleren->setEnabled(true);
        blnNieuweRekening = false;
    }, subtotaal);
    BezigMetVullen = false;
}

// Prepares the panel for a new account; nothing is stored until SaveGrootboekRekening. Returns
// false when it cannot start, and Laden then does not fill in the number from the command.
bool frmGrootboek::cmdAdd_Click(bool focus)
{
    // An account hangs under a sub grouping, and that one under a main grouping, so both tables
    // need rows first.
    if (!tabellen::HeeftSubverdichtingen(s_.database()) || !tabellen::HeeftHoofdverdichtingen(s_.database())) {
        s_.MsgBox(QStringLiteral("U dient eerst de hoofd- en subverdichtingen aan te maken"), vbInformation, {}, this);
        return false;
    }
    EnableDetailFields();
    for (int i : {0, 1, 7}) {
        UserText[i]->setEnabled(true);
        UserText[i]->setReadOnly(false);
        UserText[i]->clear();
        common::ZetAchtergrond(UserText[i], common::Venster());
    }
    UserText[0]->setFocusPolicy(Qt::StrongFocus);
    BoekingsTeken[2]->setChecked(true);
    // Set directly as well, because a button that was already on emits no signal and the letter
    // could then be left over from something else.
    strBoekingsTeken = QStringLiteral("X");
    UserCombo[1]->setEnabled(true);
    common::ZetAchtergrond(UserCombo[1], common::Venster());
    SetCodeComboValue(UserCombo[1], -1);
    if (s_.BTWOptie) {
        UserCombo[2]->setEnabled(UserCombo[2]->count() > 0);
    } else {
        UserCombo[2]->setEnabled(false);
        common::ZetAchtergrond(UserCombo[2], common::Knopvlak());
    }
    UserCombo[0]->setCurrentIndex(-1);
    cmdSave->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    // EnableDetailFields has just switched this on, but there is no stored account to delete yet.
    cmdDelete->setEnabled(false);
    cmdDetail->setEnabled(false);
    cmdGrootboekkaart->setEnabled(false);
    // The mutation date can be edited for a new account only. It starts at today, and the save
    // reads it back from the field.
    UserText[5]->setEnabled(true);
    UserText[5]->setReadOnly(false);
    UserText[5]->setText(FormatDatum(Vandaag(s_), false));
    // Removes what an account shown earlier left behind, so that its groupings, VAT code or date
    // cannot end up in the new one.
    opgeslagenSub_ = opgeslagenBtw_ = opgeslagenHoofd_ = -1;
    opgeslagenDatum_.clear();
    blnNieuweRekening = true;
    if (focus && !blnViaOpdracht)
        UserText[0]->setFocus(Qt::OtherFocusReason);
    return true;
}

// Entering with Tab selects the whole text; entering with the mouse does so just once after
// blnSelecteerAlles was set. Field 6 is display only and is skipped.
void frmGrootboek::Usertext_GotFocus(int index, bool tab)
{
    if (index == 6)
        return;
    QLineEdit* t = UserText[index];
    if (tab || blnSelecteerAlles) {
        blnSelecteerAlles = false;
        // Selecting waits until the current event is done, since the mouse press that brings the
        // focus would otherwise place the cursor and drop the selection.
        QTimer::singleShot(0, t, [t] { t->selectAll(); });
    } else {
        t->deselect();
    }
}

// A field's message lets the focus go on all the same.
std::optional<common::Weigering> frmGrootboek::Usertext_LostFocus(int index)
{
    if (index == 7) {
        const auto pkn = NormaliseerPknCode(UserText[7]->text());
        if (!pkn)
            return common::Weigering{
                .melding = QStringLiteral("De lengte van de interne PKN code dient uit 4 posities te bestaan!...opnieuw s.v.p."),
                .icoon = vbInformation,
                .legen = {-1},
                .verder = true};
        // A blank field is left blank; only a code that was really typed is replaced by its
        // normalised form.
        if (!UserText[7]->text().trimmed().isEmpty())
            UserText[7]->setText(*pkn);
        return std::nullopt;
    }
    // A read-only number belongs to a stored account, and a disabled one to a locked panel, so
    // there is nothing to judge.
    if (UserText[0]->isReadOnly() || !UserText[0]->isEnabled())
        return std::nullopt;
    // Not valid until a check below says otherwise. An empty number gives no message here but
    // leaves the flag off, and the save passes that on to ControleerRekening.
    blnRekeningnrGeldig = false;
    const QString t = UserText[0]->text();
    if (t.trimmed().isEmpty())
        return std::nullopt;
    UserText[0]->setText(NormaliseerRekeningnummer(t, s_.PositiesGrbnr));
    // Typing the number of a subtotal line closes the choices that do not apply to it, much as
    // ShowGrootboekRekening does for a stored one.
    if (common::IsSubtotaalRegel(t)) {
        for (auto* c : UserCombo) {
            c->setCurrentIndex(-1);
            c->setEnabled(false);
            common::ZetAchtergrond(c, common::Knopvlak());
        }
        for (int i = 0; i < 6; ++i)
            Check[i]->setChecked(false);
        for (int i = 0; i < 6; ++i) {
            Check[i]->setEnabled(false);
            Check[i]->setStyleSheet(QStringLiteral("background-color: rgb(235, 240, 243);"));
        }
        for (auto* b : BoekingsTeken) {
            b->setEnabled(false);
            b->setStyleSheet(QStringLiteral("background-color: rgb(235, 240, 243);"));
        }
    }
    if (blnNieuweRekening) {
        // Looked up in its normalised form, which the field already holds at this point, so that a
        // number typed in another form is still recognised as a duplicate.
        if (!seekRekening(UserText[0]->text())) {
            blnRekeningnrGeldig = true;
        } else {
            // A duplicate ends the entry: the panel is emptied and locked, and the user starts
            // again with cmdAdd or from the list.
            ClearDetailFields();
            return common::Weigering{.melding = QStringLiteral("Dit rekeningnummer is al ingevoerd...opnieuw s.v.p."),
                                     .icoon = vbCritical,
                                     .titel = ProductNaam,
                                     .legen = {-1},
                                     .verder = true};
        }
    } else {
        blnRekeningnrGeldig = true;
    }
    return std::nullopt;
}

// Collects the panel into one input record, has it checked, writes it and goes back to the list.
// Until the write succeeds the method returns early and reports the reason.
void frmGrootboek::SaveGrootboekRekening()
{
    RekeningInvoer in;
    in.nieuw = blnNieuweRekening;
    in.reknr = UserText[0]->text();
    in.omschrijving = UserText[1]->text();
    in.soortRek = UserCombo[0]->currentIndex();
    in.subverdichting = GetCodeComboValue(UserCombo[1], opgeslagenSub_);
    in.btwKode = GetCodeComboValue(UserCombo[2], opgeslagenBtw_);
    in.btwRekening = Check[0]->isChecked();
    in.btwTeVorderen = Check[1]->isChecked();
    in.btwVoorheffing = Check[2]->isChecked();
    in.kostenplaats = Check[3]->isChecked();
    in.liquiditeit = Check[4]->isChecked();
    in.mutatieVerdichting = Check[5]->isChecked();
    in.subAdmin = Check[6]->isChecked();
    in.subadminPlus = Check[7]->isChecked();
    in.subAdminLeden = Check[8]->isChecked();
    in.boekingsTeken = strBoekingsTeken;
    in.dcPresentatie = strDCpresentatie;
    in.pknnr = UserText[7]->text();

    if (const auto w = ControleerRekening(in, blnRekeningnrGeldig)) {
        s_.MsgBox(w->melding, w->icoon, w->titel.isEmpty() ? ProductNaam : w->titel, this);
        using V = RekeningVeld;
        // The focus goes to the field the objection is about. An objection without a field empties
        // the panel, and one about the VAT boxes leaves the focus where it is.
        switch (static_cast<V>(w->veld)) {
        case V::Nummer: UserText[0]->setFocus(); break;
        case V::Omschrijving: UserText[1]->setFocus(); break;
        case V::Geen: ClearDetailFields(); break;
        case V::Soort: UserCombo[0]->setFocus(); break;
        case V::Subverdichting: UserCombo[1]->setFocus(); break;
        case V::BtwKode: UserCombo[2]->setFocus(); break;
        case V::Btw: break;
        }
        return;
    }
    if (blnNieuweRekening) {
        // The field is read for a new account only; an existing one keeps the date it was loaded
        // with.
        const auto d = LeesMutatieDatum(s_, UserText[5]->text());
        if (!d) {
            s_.MsgBox(QStringLiteral("De mutatiedatum is onjuist...opnieuw s.v.p."), vbCritical, ProductNaam, this);
            UserText[5]->setFocus();
            return;
        }
        in.mutatieDatum = *d;
    } else {
        in.mutatieDatum = opgeslagenDatum_;
    }
    // Copied because blnNieuweRekening is reset below, while the choice of the row to select still
    // depends on it.
    const bool nieuw = blnNieuweRekening;
    const tabellen::RekeningRij rij = BouwRekeningRij(s_, in, nieuw ? -1 : opgeslagenHoofd_);
    RekeningOpslag res;
    // After a failed write the panel keeps its input, so the user can try again.
    if (!common::MetFoutafhandeling([&] { res = SlaRekeningOp(s_, rij, nieuw); }, common::MeldOnverwachteFout(s_, this)))
        return;
    // The number was checked on leaving the field, but it may have been taken since, so storing
    // can still refuse it. The other input stays, and the user needs to change just the number.
    if (res == RekeningOpslag::Bestaat) {
        s_.MsgBox(QStringLiteral("Dit rekeningnummer is al ingevoerd...opnieuw s.v.p."), vbCritical, ProductNaam, this);
        blnRekeningnrGeldig = false;
        UserText[0]->setFocus();
        return;
    }
    // There is no return here: the list below is reloaded and no longer offers the account that is
    // gone.
    if (res == RekeningOpslag::Verdwenen)
        s_.MsgBox(QStringLiteral("Deze grootboekrekening bestaat niet meer...de wijziging is niet opgeslagen."),
                  vbCritical, ProductNaam, this);
    FillRekeningList();
    blnNieuweRekening = false;
    // The changed account stays selected, wherever the sorting put it.
    int positie = 0;
    if (!nieuw)
        for (int i = 0; i < rekeningen_->aantal(); ++i)
            if (rekeningen_->rij(i).tag == rij.GrootboekReknr)
                positie = i + 1;
    // Runs after the reload, since the row numbers come from the new list. For a new account the
    // position is still 0, which selects nothing.
    SelectListIndex(positie);
    EnableDetailFields();
    ClearDetailFields();
    cmdPrintVoorbeeld->setEnabled(true);
    cmdDetail->setEnabled(false);
    cmdGrootboekkaart->setEnabled(false);
    Check[1]->setChecked(false);
    Check[2]->setChecked(false);
    // vulLijst closes the search box when there are no accounts; after a first one has been saved
    // it has to open again.
    ZoekText->setEnabled(true);
    common::ZetAchtergrond(ZoekText, common::Venster());
    ZoekText->setFocus();
}

// Checks first whether the account is in use, then asks, then deletes. If it is refused or the
// user does not answer yes, the panel stays as it is.
void frmGrootboek::cmdDelete_Click()
{
    const QString nr = UserText[0]->text().trimmed();
    if (const RekeningGebruik gebruik = GebruikVanRekening(s_, nr); gebruik != RekeningGebruik::Vrij) {
        s_.MsgBox(NietVerwijderbaarMelding(gebruik), vbInformation, {}, this);
    } else if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze grootboekrekening wilt verwijderen ?"),
                         vbYesNoCancel | vbQuestion, {}, this) == vbYes) {
        const auto res = VerwijderRekening(s_, nr);
        // The account can come into use while the question is on the screen, so the deletion may
        // still refuse. The reason is then determined again for the message.
        if (res == RekeningVerwijdering::InGebruik) {
            s_.MsgBox(NietVerwijderbaarMelding(GebruikVanRekening(s_, nr)), vbInformation, {}, this);
        } else {
            FillRekeningList();
            blnNieuweRekening = false;
            EnableDetailFields();
            ClearDetailFields();
            cmdDetail->setEnabled(false);
            cmdGrootboekkaart->setEnabled(false);
        }
    }
    // With the last account gone there is nothing left to print.
    if (!tabellen::HeeftRekeningen(s_.database()))
        cmdPrintVoorbeeld->setEnabled(false);
}

void frmGrootboek::cmdAnnuleren_Click()
{
    ClearDetailFields();
    // EnableDetailFields cleared the search box without reloading, so subtotal lines may still be
    // listed while the box no longer shows the *. In other cases the list does not need reloading.
    if (blnSubtotaalLijst)
        FillRekeningList();
}

void frmGrootboek::cmdDetail_Click()
{
    cmdDetail->setEnabled(false);
    // Puts the shared recordset on the account shown before the details form opens, as other
    // lookups may have moved it.
    seekRekening(UserText[0]->text().trimmed());
    const QString opdracht = s_.overdracht.FormOpdracht;
    // The opened form must not find the command that was meant for this one. An add command can
    // still be waiting here, so it is set aside and put back afterwards.
    s_.overdracht.FormOpdracht.clear();
    s_.openForm(QStringLiteral("frmGrootboekDetails"), this);
    s_.overdracht.FormOpdracht = opdracht;
    cmdDetail->setEnabled(true);
}

void frmGrootboek::cmdGrootboekkaart_Click()
{
    // The number travels to the ledger card form through this shared slot, which is emptied
    // afterwards so that it does not reach a later form.
    s_.overdracht.DialoogVelden[0] = UserText[0]->text();
    seekRekening(UserText[0]->text().trimmed());
    s_.openForm(QStringLiteral("frmOverzichtGrootboek"), this);
    s_.overdracht.DialoogVelden[0].clear();
    // The other form may have moved the shared recordset, so the last chosen account is looked up
    // and shown afresh. Changes in the panel that were not saved are replaced by the stored
    // values.
    if (seekRekening(strRekeningnr)) {
        EnableDetailFields();
        ShowGrootboekRekening();
    }
}

} // namespace tv::ledger
