/*
 * Runs the maintenance dialog for relations: look up, show, add, change, deactivate and remove.
 * Laden fills the code combos and the list before the dialog opens; a relation picked from the
 * list or found through the number box goes through ShowFields into the widgets, into getoond_ and
 * into the shared DialoogVelden. SaveFields takes the way back: it collects the widgets in a
 * RelatieInvoer, adds what DialoogVelden holds, stores the row and returns the screen to browsing.
 * NieuweRelatie tells an insert from an update, and BezigMetVullen marks that code and not the
 * user is filling fields. Other screens exchange data with this one through s_.overdracht, so its
 * entries have to belong to the relation on show.
 */
#include "relations/frmRelaties.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "ledger/codelijstBestand.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "relations/Relaties.h"
#include "relations/frmRelatiesBedrijfadres.h"
#include "shell/Dispatch.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::relations {

using namespace tv::common;

using namespace tv::ui;
using tv::common::VergrendelCombo;

namespace {

// Shown by relatieWeg when the relation on the screen can no longer be found in the database.
const QString ZoekFout =
    QStringLiteral("Er is een onverwachte fout opgetreden bij het zoeken naar de relatiegegevens");
const QString SaldoMelding = QStringLiteral("Deze relatie kan niet worden verwijderd!") + CrLf +
                             QStringLiteral("Er is nog een openstaand saldo aanwezig!");

// The order is shared with codeKoppen in bouw, codes in ShowFields and standaard in SaveFields:
// entry i - 1 belongs to Usercombo[i]. So "rayonkd.dat", entry 3, fills Usercombo[4] under the
// label "Rayon-code:". Move an entry in one of these arrays and the others must follow.
const char* const CodeBestanden[8] = {"relgrpkd.dat", "mailkd.dat",    "vertkd.dat",    "rayonkd.dat",
                                      "vzkode.dat",   "aanmaankd.dat", "prijsgrpkd.dat", "betkd.dat"};

// The text boxes: index, key-filter kind, maximum length (-1: the relation-number width).
struct Vak {
    int index;
    const char* soort;
    int max;
};
// The indexes have gaps and serve as keys of the Usertext map. A maximum of 0 or -1 both reach the
// key filter as 0; the number box gets its real width in Laden, once PositiesRelnr is applied.
const Vak Vakken[] = {{0, "", -1},   {1, "", 0},   {2, "bedrag", 10},    {3, "telefoon", 16}, {4, "telefoon", 16},
                      {5, "", 0},    {6, "numeriek", 10}, {7, "numeriek", 12}, {8, "telefoon", 16}, {9, "numeriek", 3},
                      {20, "bedrag", 5}, {21, "", 10}, {22, "", 11}, {23, "", 35}, {24, "", 10},
                      {50, "", 0}, {100, "bedrag", 0}};

} // namespace

// The dialog runs only after Laden succeeded. When that returns false the user has already been
// told why, and the form is dropped without having been shown.
void OpenFrmRelaties(Session& s, QWidget* parent)
{
    frmRelaties f(s, parent);
    if (f.Laden())
        f.exec();
}

// Builds the widgets and their connections; reading data waits for Laden, which can refuse to go
// on, something a constructor cannot report by a return value.
frmRelaties::frmRelaties(Session& s, QWidget* parent) : QDialog(parent), s_(s) { bouw(); }

frmRelaties::~frmRelaties() = default;

// Lays out the form in twips and connects the events. The widgets must exist before the
// connections at the end, since those look the boxes up by index.
void frmRelaties::bouw()
{
    setObjectName(QStringLiteral("frmRelaties"));
    setWindowTitle(ProductNaam);
    auto plaats = [&](QWidget* w, int x, int y, int b, int h = 315) { PlaatsTwips(w, x, y, b, h); };
    VastFormulier(this, 12105, 8520);
    auto label = [this](const QString& tekst, int x, int y, bool kop = false) { return TwipsLabel(this, tekst, x, y, kop); };
    label(QStringLiteral("Onderhoud relatiegegevens"), 180, 120, true);
    label(QStringLiteral("Snelzoekfunctie"), 180, 600, true);
    label(QStringLiteral("Zoek naar:"), 180, 960);
    ZoekText = new QLineEdit(this);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    plaats(ZoekText, 1500, 900, 1815);
    installKeyFilter(s_, ZoekText, {}, MaxBankrekeningInvoer); // a name, or an IBAN in groups

    // The columns take 800 and 2250, together 3050 of the 3135 twips the list is wide; room for
    // the scroll bar comes out of the name column.
    lijst = new RapportLijstModel(s_, {{QStringLiteral("Relnr."), 800}, {.kop = QStringLiteral("Naam"), .breedte = 2250 - s_.ScrollbalkBreedte, .naarInhoud = true}},
                                  this);
    lijst->eersteKlikAflopend();
    lvwRelaties = NieuweRapportLijst(this, "lvwRelaties", lijst);
    plaats(lvwRelaties, 180, 1320, 3135, 5895);

    label(QStringLiteral("Relatiegegevens"), 3660, 600, true);
    label(QStringLiteral("Algemene gegevens"), 3660, 2640, true);
    label(QStringLiteral("Relatie specifieke gegevens"), 3660, 4620, true);
    label(QStringLiteral("Overzicht omzetgegevens"), 3660, 7020);

    for (const auto& v : Vakken) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(v.index));
        Usertext[v.index] = e;
        installKeyFilter(s_, e, QLatin1String(v.soort), v.max > 0 ? v.max : 0);
    }
    installBankrekeningFilter(s_, usertext(6));
    installBankrekeningFilter(s_, usertext(7));
    // The mandate's date takes a date as every date field does: "15-01-2026" typed or pasted
    // gives its digits.
    installDatumFilter(s_, usertext(24));
    for (int i = 0; i < 9; ++i) {
        Usercombo[size_t(i)] = new VergrendelCombo(this);
        Usercombo[size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
    }
    // at() throws on an index that Vakken does not list, so a wrong number shows up as soon as the
    // form is built.
    auto u = [this](int i) { return Usertext.at(i); };
    label(QStringLiteral("Relatienr.:"), 3660, 960);
    plaats(u(0), 4740, 900, 1335);
    u(0)->setAlignment(Qt::AlignRight);
    u(0)->setToolTip(QStringLiteral("zoeken d.m.v. relnr. / naam of woonplaats"));
    label(QStringLiteral("Relatiesoort:"), 6420, 960);
    plaats(Usercombo[0], 7440, 900, 1395);

    cmdAdresDetail = new QPushButton(QStringLiteral("&Relatie\ngegevens"), this);
    cmdAdresDetail->setObjectName(QStringLiteral("cmdAdresDetail"));
    cmdAdresDetail->setAutoDefault(false);
    plaats(cmdAdresDetail, 3660, 1440, 975, 975);
    txtAdres = new QPlainTextEdit(this);
    txtAdres->setObjectName(QStringLiteral("txtAdres"));
    txtAdres->setReadOnly(true);
    ZetTekstkleur(txtAdres, palette().color(QPalette::Highlight));
    plaats(txtAdres, 4740, 1440, 3195, 975);

    label(QStringLiteral("Saldo:"), 8100, 1500);
    plaats(u(1), 8760, 1440, 1095);
    u(1)->setAlignment(Qt::AlignRight);
    u(1)->setReadOnly(true);
    // ClickFocus keeps the balance out of the Tab round while its text can still be selected and
    // copied with the mouse.
    u(1)->setFocusPolicy(Qt::ClickFocus);
    ZetTekstkleur(u(1), Kleuren::Rood);
    cmdSaldoSpec = new QToolButton(this);
    cmdSaldoSpec->setObjectName(QStringLiteral("cmdSaldoSpec"));
    cmdSaldoSpec->setText(QStringLiteral("..."));
    plaats(cmdSaldoSpec, 9870, 1440, 315);
    label(QStringLiteral("Limiet:"), 8100, 1860);
    plaats(u(2), 8760, 1800, 1095);
    u(2)->setAlignment(Qt::AlignRight);
    label(QStringLiteral("Dekking:"), 8100, 2220);
    plaats(u(100), 8760, 2160, 1095, 285);
    u(100)->setAlignment(Qt::AlignRight);
    u(100)->setReadOnly(true);
    u(100)->setFocusPolicy(Qt::ClickFocus);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    {
        QFont f = lblStatus->font();
        f.setBold(true);
        lblStatus->setFont(f);
    }
    plaats(lblStatus, 8880, 120, 1365);

    label(QStringLiteral("Telnr.:"), 3660, 3060);
    plaats(u(3), 4800, 3000, 1695);
    label(QStringLiteral("Faxnr.:"), 6660, 3060);
    plaats(u(8), 8580, 3000, 1695);
    label(QStringLiteral("Mobiel:"), 3660, 3420);
    plaats(u(4), 4800, 3360, 1695);
    label(QStringLiteral("E-mail:"), 6660, 3420);
    plaats(u(5), 7620, 3360, 2655);
    cmdEmail = new QToolButton(this);
    cmdEmail->setObjectName(QStringLiteral("cmdEmail"));
    cmdEmail->setText(QStringLiteral("@"));
    plaats(cmdEmail, 7200, 3360, 375);
    label(QStringLiteral("Postbanknr.:"), 3660, 3780);
    plaats(u(6), 4800, 3720, 1695);
    label(QStringLiteral("Banknr.:"), 6660, 3780);
    plaats(u(7), 8580, 3720, 1695);
    label(QStringLiteral("Mut.datum:"), 3660, 4140);
    plaats(u(50), 4800, 4080, 1695);
    u(50)->setAlignment(Qt::AlignRight);
    u(50)->setReadOnly(true);
    u(50)->setFocusPolicy(Qt::ClickFocus);
    lblBetaaldagen = label(QStringLiteral("Betaaldagen crediteuren:"), 6660, 4140);
    lblBetaaldagen->setObjectName(QStringLiteral("lblBetaaldagen"));
    plaats(u(9), 9720, 4080, 555);
    u(9)->setAlignment(Qt::AlignRight);
    // Payment days apply to creditors; label and box stay hidden until ShowFields or
    // Usercombo_Click finds kind 1.
    lblBetaaldagen->hide();
    u(9)->hide();

    const char* const codeKoppen[8] = {"Relatiegroep:", "Mailing-code:", "Vert.-code:", "Rayon-code:",
                                       "Verzendcode:",  "Aanmaning:",    "Prijsgroep:", "Betaalwijze:"};
    // Combos 1 to 5 fill the left column and 6 to 8 the right one. For i = 7 the row is 1, which
    // puts the box at x 8580 and y 4980 + 360 = 5340.
    for (int i = 1; i <= 8; ++i) {
        const bool links = i <= 5;
        const int rij = links ? i - 1 : i - 6;
        label(QLatin1String(codeKoppen[i - 1]), links ? 3660 : 6660, 5040 + rij * 360);
        plaats(Usercombo[size_t(i)], links ? 4800 : 8580, 4980 + rij * 360, 1695);
    }
    label(QStringLiteral("Kortings-%:"), 6660, 6120);
    plaats(u(20), 8580, 6060, 1695);
    u(20)->setAlignment(Qt::AlignRight);
    BTWCheck = new QCheckBox(QStringLiteral("BTWplichtig:"), this);
    BTWCheck->setObjectName(QStringLiteral("BTWCheck"));
    BTWCheck->setLayoutDirection(Qt::RightToLeft);
    plaats(BTWCheck, 6660, 6480, 1755, 255);
    plaats(u(21), 8580, 6420, 1695);
    u(21)->setAlignment(Qt::AlignRight);
    u(21)->setToolTip(QStringLiteral("BTWnummer van de relatie"));

    // The SEPA block, under the rest.
    label(QStringLiteral("SEPA-gegevens"), 180, 7440, true);
    label(QStringLiteral("BIC:"), 180, 7860);
    plaats(u(22), 1740, 7800, 1575);
    label(QStringLiteral("Machtigingskenmerk:"), 3660, 7860);
    plaats(u(23), 5400, 7800, 2415);
    label(QStringLiteral("Datum machtiging:"), 8100, 7860);
    plaats(u(24), 9660, 7800, 1215);
    u(24)->setToolTip(QStringLiteral("dd-mm-jjjj"));
    label(QStringLiteral("Volgende incasso:"), 180, 8220);
    cboMandaatSoort = new VergrendelCombo(this);
    cboMandaatSoort->setObjectName(QStringLiteral("cboMandaatSoort"));
    cboMandaatSoort->addItems(MandaatSoortTeksten());
    plaats(cboMandaatSoort, 1740, 8160, 2415);

    label(QStringLiteral("Memo/notitie"), 6660, 6900);
    PictMemo = new QToolButton(this);
    PictMemo->setObjectName(QStringLiteral("PictMemo"));
    PictMemo->setText(QStringLiteral("M"));
    plaats(PictMemo, 8580, 6840, 315);
    pictNotitie = new QLabel(QStringLiteral("\u270e"), this);
    pictNotitie->setObjectName(QStringLiteral("pictNotitie"));
    plaats(pictNotitie, 8940, 6840, 315);
    pictNotitie->hide();
    cmdOmzet = new QToolButton(this);
    cmdOmzet->setObjectName(QStringLiteral("cmdOmzet"));
    cmdOmzet->setText(QStringLiteral("..."));
    plaats(cmdOmzet, 6060, 6980, 315);
    // The memo lies over the search box and most of the list, from y 120 to 6885, and therefore
    // starts hidden; PictMemo_Click shows and raises it.
    RelatieMemo = new QPlainTextEdit(this);
    RelatieMemo->setObjectName(QStringLiteral("RelatieMemo"));
    ZetTekstkleur(RelatieMemo, Kleuren::Rood);
    {
        QPalette p = RelatieMemo->palette();
        p.setColor(QPalette::Base, Kleuren::Ledger2);
        RelatieMemo->setPalette(p);
    }
    plaats(RelatieMemo, 120, 120, 3135, 6765);
    RelatieMemo->hide();

    auto knop = [this](const char* naam, const QString& tekst, int y) { return TwipsKnop(this, naam, tekst, 10740, y); };
    cmdAdd = knop("cmdAdd", QStringLiteral("&Toevoegen"), 600);
    cmdSave = knop("cmdSave", QStringLiteral("&Opslaan"), 1080);
    cmdAnnuleren = knop("cmdAnnuleren", QStringLiteral("&Annuleren"), 1560);
    cmdDelete = knop("cmdDelete", QStringLiteral("&Verwijderen"), 2040);
    cmdOpenstaandePosten = knop("cmdOpenstaandePosten", QStringLiteral("O&penstaand"), 2760);
    cmdOverzichtRelaties = knop("cmdOverzichtRelaties", QStringLiteral("Ov&erzichten"), 3240);
    cmdHerinnering = knop("cmdHerinnering", QStringLiteral("&Herinnering"), 3720);
    cmdClose = knop("cmdClose", QStringLiteral("&Sluiten"), 4440);
    // The holder is what gets shown and hidden; the button inside follows its parent. PictRemove
    // works the same way.
    PictReactiveren = new QWidget(this);
    PictReactiveren->setObjectName(QStringLiteral("PictReactiveren"));
    plaats(PictReactiveren, 10740, 6180, 1215, 435);
    cmdReactiveren = new QPushButton(QStringLiteral("&Re-activeren"), PictReactiveren);
    cmdReactiveren->setObjectName(QStringLiteral("cmdReactiveren"));
    cmdReactiveren->setAutoDefault(false);
    cmdReactiveren->setGeometry(0, TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 1215), TwipsNaarPixels(this, 375));
    PictRemove = new QWidget(this);
    PictRemove->setObjectName(QStringLiteral("PictRemove"));
    plaats(PictRemove, 10740, 6660, 1215, 435);
    cmdRemove = new QPushButton(QStringLiteral("Ver&wijder !"), PictRemove);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdRemove->setAutoDefault(false);
    cmdRemove->setGeometry(0, TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 1215), TwipsNaarPixels(this, 375));

    // Events.
    connect(ZoekText, &QLineEdit::textChanged, this, [this] { stap([this] { ZoekText_Change(); }); });
    connect(lvwRelaties, &QAbstractItemView::clicked, this, [this] { stap([this] { lvwRelaties_Kies(false); }); });
    common::BijToetsLos(lvwRelaties, [this] { stap([this] { lvwRelaties_Kies(true); }); });
    // Leaving a field for the cancel or the close button checks nothing. A refused field that
    // gets the focus back is not entered anew: it keeps its text as typed.
    auto* regels = new common::Veldregels(s_, this, cmdClose);
    regels->zonderCheckNaar(cmdAnnuleren);
    // One loop wires all text boxes, with the bank and giro boxes taking a branch of their own
    // because they can refuse their content and rewrite it.
    for (auto& [i, vak] : Usertext) {
        const int index = i;
        regels->bijBinnenkomst(vak, [this, index](bool tab) { Usertext_GotFocus(index, tab); });
        if (index == 6 || index == 7) {
            // The bank and giro number: a number the field does not take keeps the focus in it.
            regels->bijVerlaten(vak, [this, index]() -> std::optional<common::Weigering> {
                std::optional<common::Weigering> w;
                stap([&] {
                    // The order matters: first the colour is restored, then the number is judged,
                    // and only an accepted number is rewritten in its display form. A refused one
                    // keeps the text the user has to correct.
                    w = Usertext_LostFocus(index);
                    if (!w)
                        w = WeigerRelatieRekening(index, usertext(index)->text());
                    if (!w)
                        usertext(index)->setText(KeurRelatieRekening(index, usertext(index)->text()).getoond);
                });
                return w;
            });
            continue;
        }
        // The last argument turns a field number in a refusal into its box, as with .veld = 0 from
        // zoekNummervak.
        regels->bijVerlaten(
            vak,
            [this, index] {
                std::optional<common::Weigering> w;
                stap([&] { w = Usertext_LostFocus(index); });
                return w;
            },
            [this](int i) -> QWidget* { return usertext(i); });
    }
    // textEdited reports typing but not setText, so a number filled in by ShowFields or
    // ProposeRelationNumber leaves the button alone. zoekNummervak reads the disabled button as a
    // sign that a number was typed to be looked up.
    connect(u(0), &QLineEdit::textEdited, this, [this] { cmdAdd->setEnabled(false); });
    // The cover follows the limit as it is typed. While a relation is being filled in, the balance
    // and the limit change one after the other, so ShowFields computes it once at its end.
    connect(u(2), &QLineEdit::textChanged, this, [this] {
        if (!BezigMetVullen)
            UpdateDekking();
    });
    // All nine combos share this handler although it looks only at Usercombo[0]; a change of code
    // therefore just confirms the visibility of the payment days.
    for (auto* c : Usercombo)
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Usercombo_Click(); });
    connect(BTWCheck, &QCheckBox::toggled, this, [this] { BTWCheck_Click(); });
    // Ties a button to a member function and runs it through stap, so these actions share one way
    // of reporting errors.
    auto actie = [this, regels](QAbstractButton* b, void (frmRelaties::*f)()) {
        regels->knop(b, [this, f] { stap([this, f] { (this->*f)(); }); });
    };
    actie(cmdAdd, &frmRelaties::cmdAdd_Click);
    actie(cmdSave, &frmRelaties::cmdSave_Click);
    actie(cmdAnnuleren, &frmRelaties::cmdAnnuleren_Click);
    actie(cmdDelete, &frmRelaties::cmdDelete_Click);
    actie(cmdReactiveren, &frmRelaties::cmdReactiveren_Click);
    actie(cmdRemove, &frmRelaties::cmdRemove_Click);
    actie(cmdEmail, &frmRelaties::cmdEmail_Click);
    actie(PictMemo, &frmRelaties::PictMemo_Click);
    actie(cmdAdresDetail, &frmRelaties::cmdAdresDetail_Click);
    actie(cmdOpenstaandePosten, &frmRelaties::cmdOpenstaandePosten_Click);
    actie(cmdSaldoSpec, &frmRelaties::cmdSaldoSpec_Click);
    actie(cmdOverzichtRelaties, &frmRelaties::cmdOverzichtRelaties_Click);
    actie(cmdHerinnering, &frmRelaties::cmdHerinnering_Click);
    actie(cmdOmzet, &frmRelaties::cmdOmzet_Click);
    // Clearing RecordGewijzigd first is what makes reject() skip its question about an unsaved
    // relation.
    regels->knop(cmdClose, [this] {
        RecordGewijzigd = false;
        reject();
    });
}

// Runs one user action under the common error handling, with this dialog as the parent of the
// message.
void frmRelaties::stap(const std::function<void()>& f)
{
    common::MetFoutafhandeling(f, common::MeldOnverwachteFout(s_, this));
}

// Does nothing while Laden is busy, because openen_ is then set. In the question No is the default
// button, so pressing Enter keeps the relation that was being entered.
void frmRelaties::reject()
{
    if (openen_)
        return;
    // Escape or the window's close in a new relation that was not stored asks first; the
    // close button leaves without a question.
    if (NieuweRelatie && RecordGewijzigd
        && s_.MsgBox(NieuweRelatieNietOpgeslagenVraag, vbQuestion | vbYesNo | vbDefaultButton2, ProductNaam, this) != vbYes)
        return;
    QDialog::reject();
}

void frmRelaties::closeEvent(QCloseEvent* e)
{
    if (openen_) {
        e->ignore();
        return;
    }
    // QDialog handles the close of a visible dialog by calling reject(), so the question about an
    // unsaved relation comes up on this way out too.
    QDialog::closeEvent(e);
}

void frmRelaties::zetKleur(QWidget* w, const QColor& c) { common::ZetAchtergrond(w, c); }

// Prepares the dialog and returns false when it cannot be used. It is meant to run once per
// dialog, before exec(): a second call would add the two relation kinds to Usercombo[0] again.
// During the work openen_ keeps the window from being closed, and each way out puts it back to
// false.
bool frmRelaties::Laden()
{
    openen_ = true;
    SetBusyPointer();
    lblStatus->clear();
    // The step between relation numbers, kept for ProposeRelationNumber. Zero means it was not
    // entered in the company data, and then the screen does not open.
    stapGrootte_ = tabellen::LeesUserGegevens(s_.database()).RelNrInc;
    if (stapGrootte_ == 0) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("U heeft bij de bedrijfsgegevens de ophoogfactor niet ingegeven...programma-onderdeel "
                                 "wordt gestopt"),
                  vbCritical, ProductNaam, this);
        openen_ = false;
        return false;
    }
    PictReactiveren->hide();
    PictRemove->hide();
    // The position in the combo equals the Relsoort code, 0 for a debtor and 1 for a creditor;
    // SaveFields and Usercombo_Click rely on that and use the index directly.
    Usercombo[0]->addItem(QStringLiteral("Debiteur"), 0);
    Usercombo[0]->addItem(QStringLiteral("Crediteur"), 1);
    for (int i = 1; i <= 8; ++i) {
        const QString bestand = QLatin1String(CodeBestanden[i - 1]);
        FillCodeCombo(Usercombo[size_t(i)], CodeLijstPad(s_, bestand), 99, false);
        // An empty box says which table fills it.
        for (const ledger::codelijst::Tabel& t : ledger::codelijst::Tabellen())
            if (t.bestand == bestand)
                MeldLegeCodeLijst(Usercombo[size_t(i)], t.naam);
    }
    // With no relations there is nothing to search. DisableFields, called below, leaves the number
    // box as it finds it, so the lock holds until cmdAdd_Click opens the fields.
    if (!tabellen::HeeftRelaties(s_.database())) {
        ZoekText->setEnabled(false);
        zetKleur(ZoekText, common::Knopvlak());
        usertext(0)->setEnabled(false);
        zetKleur(usertext(0), common::Knopvlak());
        cmdOverzichtRelaties->setEnabled(false);
        cmdHerinnering->setEnabled(false);
    }
    setKeyFilterMaxLengte(usertext(0), s_.PositiesRelnr);
    // Clearing the limit box fires its textChanged; the flag keeps that from computing a cover in
    // the meantime.
    BezigMetVullen = true;
    DisableFields();
    FillRelationList();
    // Entries left by another screen must not end up in a relation saved here. Entries above 50
    // are left alone, such as 99, in which the lookup dialog returns its choice.
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[size_t(i)].clear();
    for (int i = 1; i <= 8; ++i)
        SetComboDropWidth(Usercombo[size_t(i)]);
    BezigMetVullen = false;
    RecordGewijzigd = false;
    cmdOpenstaandePosten->setEnabled(false);
    cmdAdresDetail->setEnabled(false);
    cmdAnnuleren->setEnabled(false);
    openen_ = false;
    SetDefaultPointer();
    return true;
}

// Each row carries the relation number as its tag, and lvwRelaties_Kies reads the relation by that
// tag; the name is trimmed for display.
void frmRelaties::vulLijst(const std::vector<tabellen::RelatieRegel>& regels)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(regels.size());
    for (const auto& r : regels)
        rijen.push_back({{LijstWaarde::tekst(r.relnr), LijstWaarde::tekst(r.bedrijfsnaam.trimmed())}, r.relnr, {}});
    lijst->zet(std::move(rijen));
}

// Uses the index that the last search left in lijstIndex, so after a search by town the full list
// is also read through the town index.
void frmRelaties::FillRelationList() { vulLijst(tabellen::RelatieLijst(s_.database(), lijstIndex)); }

// Opens the fields for input and empties them, so it has to come before ShowFields and never after
// it. Followed directly by DisableFields it serves as a full reset, because it also clears the
// number box, the address and the search text, which DisableFields leaves alone.
void frmRelaties::EnableFields()
{
    auto* nr = usertext(0);
    nr->setEnabled(true);
    nr->setReadOnly(false);
    nr->clear();
    zetKleur(nr, common::Venster());
    auto* saldo = usertext(1);
    saldo->setEnabled(true);
    saldo->setReadOnly(true);
    saldo->clear();
    zetKleur(saldo, common::Knopvlak());
    // Box 21 is absent because BTWCheck_Click decides on the VAT number; the balance and the
    // mutation date are for display and are handled apart.
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 20, 22, 23, 24}) {
        auto* v = usertext(i);
        v->setEnabled(true);
        v->setReadOnly(false);
        v->clear();
        zetKleur(v, common::Venster());
    }
    cboMandaatSoort->setLocked(false);
    cboMandaatSoort->setEnabled(true);
    cboMandaatSoort->setCurrentIndex(0);
    usertext(50)->setEnabled(true);
    usertext(50)->clear();
    zetKleur(usertext(50), palette().color(QPalette::ToolTipBase));
    for (auto* c : Usercombo) {
        c->setLocked(false);
        c->setEnabled(true);
        if (c->currentIndex() < 0)
            SetCodeComboValue(c, -1); // no red mark of a relation shown before
        zetKleur(c, common::Venster());
    }
    BTWCheck->setEnabled(true);
    txtAdres->clear();
    ZoekText->clear();
    cmdDelete->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAdd->setEnabled(false);
}

// Brings the screen to browsing: fields empty and grey, Toevoegen available. The number box is not
// in the list, since it must stay usable for looking up a relation. The VAT check box is disabled
// but keeps its tick, which is why SaveFields unticks it itself.
void frmRelaties::DisableFields()
{
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21, 22, 23, 24}) {
        auto* v = usertext(i);
        v->clear();
        zetKleur(v, common::Knopvlak());
        v->setEnabled(false);
    }
    cboMandaatSoort->setCurrentIndex(-1);
    cboMandaatSoort->setLocked(true);
    cboMandaatSoort->setEnabled(false);
    for (auto* c : Usercombo) {
        zetKleur(c, common::Knopvlak());
        // For Usercombo[0] a change to -1 fires Usercombo_Click, which hides and empties the
        // payment days.
        c->setCurrentIndex(-1);
        c->setLocked(true);
        c->setEnabled(false);
    }
    BTWCheck->setEnabled(false);
    RelatieMemo->clear();
    pictNotitie->hide();
    cmdDelete->setEnabled(false);
    cmdAnnuleren->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAdd->setEnabled(true);
    SetTabOrder();
}

// Links the widgets in pairs from front to back, each to its predecessor, so the order of the
// vector is the order of the Tab key. Qt skips disabled and hidden widgets while tabbing, which
// lets one chain serve all states of the screen.
void frmRelaties::SetTabOrder()
{
    std::vector<QWidget*> volgorde = {ZoekText, lvwRelaties, usertext(0), Usercombo[0], usertext(50), PictMemo,
                                      cmdAdresDetail, txtAdres, usertext(1), usertext(2), usertext(100), usertext(3),
                                      usertext(8), usertext(4), usertext(5), usertext(6), usertext(7), usertext(9)};
    for (int i = 1; i <= 8; ++i)
        volgorde.push_back(Usercombo[size_t(i)]);
    for (QWidget* w : std::initializer_list<QWidget*>{usertext(20), BTWCheck, usertext(21), usertext(22), usertext(23),
                                                      usertext(24), cboMandaatSoort, cmdAdd, cmdSave,
                                                      cmdAnnuleren, cmdDelete, cmdOpenstaandePosten,
                                                      cmdOverzichtRelaties, cmdHerinnering, cmdClose, cmdReactiveren,
                                                      cmdRemove})
        volgorde.push_back(w);
    for (size_t i = 1; i < volgorde.size(); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
}

// The label is more than display: SaveFields compares its text with "Actueel" to decide whether
// the relation is active. Change the wording in both places or a saved relation gets the wrong
// status.
void frmRelaties::zetStatus(bool actueel)
{
    lblStatus->setText(actueel ? QStringLiteral("Actueel") : QStringLiteral("Afgevoerd"));
    ZetTekstkleur(lblStatus, actueel ? QColor(Qt::black) : Kleuren::Rood);
}

// Puts a row from the database on the screen; the callers run EnableFields first, so the fields
// are open and empty. The signals fired while filling are expected: the combo and the check box
// adjust their dependent boxes, and the limit's handler is held off by BezigMetVullen.
void frmRelaties::ShowFields(const tabellen::RelatieRij& r)
{
    BezigMetVullen = true;
    // The copy supplies the key for saving, deactivating and removing, and the old codes that
    // SaveFields passes on as defaults.
    getoond_ = r;
    pictNotitie->setVisible(!r.Memoveld.trimmed().isEmpty());
    for (int i = 1; i <= 9; ++i) {
        usertext(i)->clear();
        zetKleur(usertext(i), common::Venster());
    }
    usertext(0)->setText(r.relnr);
    // The number is the key of a stored relation and cannot be changed here; read-only also tells
    // zoekNummervak not to search when the box is left.
    usertext(0)->setReadOnly(true);
    usertext(1)->setText(FormatBedrag(s_, r.SALDO, false, false));
    // The balance is read back from its own text, so the reminder button follows the amount as
    // displayed. It needs a debtor and an amount other than zero; a negative balance counts as
    // well.
    const auto saldo = LeesBedrag(s_, usertext(1)->text());
    cmdHerinnering->setEnabled(r.Relsoort == 0 && saldo && !saldo->isZero());
    usertext(2)->setText(FormatBedrag(s_, r.LIMIET, false, false));
    txtAdres->setPlainText(AdresBlok(r));
    // A kind other than 0 or 1 leaves the combo empty, and cmdSave_Click then asks for a choice
    // before it stores anything.
    Usercombo[0]->setCurrentIndex(r.Relsoort == 1 ? 1 : (r.Relsoort == 0 ? 0 : -1));
    if (Usercombo[0]->currentIndex() == 1) {
        lblBetaaldagen->show();
        usertext(9)->show();
        usertext(9)->setText(QString::number(r.BetaalDagen));
    } else {
        lblBetaaldagen->hide();
        usertext(9)->hide();
        usertext(9)->clear();
    }
    usertext(3)->setText(r.TelefoonNr1);
    usertext(4)->setText(r.TelefoonNr2);
    usertext(5)->setText(r.Email);
    usertext(6)->setText(ToonBankrekening(r.PostbankNr, OudNummer::Giro));
    usertext(7)->setText(ToonBankrekening(r.BankNr));
    usertext(8)->setText(r.Faxnr);
    usertext(22)->setText(r.BIC);
    usertext(23)->setText(r.MandaatId);
    // An empty mandate date stays an empty box and is not offered to the date formatting.
    usertext(24)->setText(r.MandaatDatum.trimmed().isEmpty() ? QString() : FormatDatum(r.MandaatDatum, false));
    cboMandaatSoort->setCurrentIndex(MandaatSoortIndex(r.MandaatSoort));
    usertext(50)->setText(FormatDatum(r.MutatieDatum, false));
    // Code 9 marks a relation that was taken out of use. It brings up the buttons to reactivate or
    // remove it and blocks the open items and the overviews.
    const bool actueel = r.RecordKode != 9;
    zetStatus(actueel);
    PictReactiveren->setVisible(!actueel);
    PictRemove->setVisible(!actueel);
    cmdOpenstaandePosten->setEnabled(actueel);
    cmdOverzichtRelaties->setEnabled(actueel);
    const int codes[8] = {r.Relatiegroep, r.MailKode, r.VertKode, r.RayonKode,
                          r.Verzendwijze, r.Aanmaning, r.Prijskode, r.BETAALWIJZE};
    for (int i = 1; i <= 8; ++i)
        SetCodeComboValue(Usercombo[size_t(i)], codes[i - 1]);
    BTWCheck->setChecked(r.BTWPlicht);
    // setChecked signals only a change, so the direct call sets the state of box 21 when the tick
    // stays as it was. The number is filled in afterwards, because unticking clears the box.
    BTWCheck_Click();
    if (r.BTWPlicht) {
        usertext(21)->setText(r.BTWNr);
    } else {
        usertext(21)->clear();
        zetKleur(usertext(21), common::Knopvlak());
    }
    usertext(20)->setText(KortingTekst(s_, r.KortingsPercentage));
    RelatieMemo->setPlainText(r.Memoveld.trimmed());
    RelatieMemo->moveCursor(QTextCursor::End);
    // Gives the address dialog its starting values and SaveFields the part of the row that has no
    // widget of its own here.
    VulDialoogVelden(s_.overdracht.DialoogVelden, r);
    BezigMetVullen = false;
    UpdateDekking();
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    cmdAdresDetail->setEnabled(true);
}

// Works from the texts of the balance and the limit, so it reflects a limit that was typed but not
// yet saved.
void frmRelaties::UpdateDekking()
{
    const Dekking d = BerekenDekking(s_, usertext(1)->text(), usertext(2)->text());
    usertext(100)->setText(d.tekst);
    ZetTekstkleur(usertext(100), d.rood ? Kleuren::Rood : QApplication::palette().color(QPalette::Text));
}

// Reads the relation again from the database, by the number of the one on show or else by the
// number box; empty when it no longer exists.
std::optional<tabellen::RelatieRij> frmRelaties::huidigeRelatie()
{
    const QString relnr = getoond_ ? getoond_->relnr : usertext(0)->text();
    return tabellen::LeesRelatie(s_.database(), relnr);
}

// Ends work on a relation that disappeared while it was on the screen. After the message the list
// is read again, so the stale row goes from it as well.
void frmRelaties::relatieWeg()
{
    s_.MsgBox(ZoekFout, vbCritical, {}, this);
    naarBladeren();
}

// Closes the relation and returns to the list. getoond_ is empty afterwards, so a caller that
// needs its number has to use it before this call.
void frmRelaties::naarBladeren()
{
    sluitMemo();
    lijstOpnieuw();
    cmdOverzichtRelaties->setEnabled(true);
    cmdOpenstaandePosten->setEnabled(false);
    geenRelatieGetoond();
}

// Reads the list again and resets the fields. The list is enabled here because cmdAdd_Click
// switches it off for the time a new relation is entered.
void frmRelaties::lijstOpnieuw()
{
    lvwRelaties->setEnabled(true);
    lijst->leeg();
    FillRelationList();
    EnableFields();
    DisableFields();
}

// Also ends the adding of a new relation by clearing NieuweRelatie, so the next save counts as a
// change and not as an insert.
void frmRelaties::geenRelatieGetoond()
{
    cmdAdresDetail->setEnabled(false);
    PictReactiveren->hide();
    PictRemove->hide();
    NieuweRelatie = false;
    lblStatus->clear();
    getoond_.reset();
}

// Collects the input, stores it and returns to browsing; true means the row was stored. After an
// error or a duplicate number the fields keep their content, so the user can correct and save
// again; when the relation has vanished, relatieWeg has already reset the screen.
bool frmRelaties::SaveFields()
{
    RelatieInvoer in;
    in.nieuw = NieuweRelatie;
    // For an existing relation the key comes from getoond_, the row that was read; the box is the
    // source for a new one.
    in.relnr = NieuweRelatie ? usertext(0)->text() : (getoond_ ? getoond_->relnr : usertext(0)->text());
    in.relsoort = Usercombo[0]->currentIndex();
    in.actueel = lblStatus->text() == u"Actueel";
    in.btwNr = usertext(21)->text();
    in.btwPlicht = BTWCheck->isChecked();
    in.telefoon1 = usertext(3)->text();
    in.telefoon2 = usertext(4)->text();
    in.fax = usertext(8)->text();
    in.email = usertext(5)->text();
    in.postbankNr = usertext(6)->text();
    in.bankNr = usertext(7)->text();
    // A limit that cannot be read as an amount is stored as zero.
    in.limiet = VeldBedrag(s_, usertext(2)).value_or(Currency());
    in.betaalDagen = usertext(9)->text();
    const tabellen::RelatieRij oud = (!NieuweRelatie && getoond_) ? *getoond_ : tabellen::RelatieRij{};
    // The stored codes go along as the default for each combo, in the order of CodeBestanden. A
    // new relation takes its defaults from an empty row.
    const int standaard[8] = {oud.Relatiegroep, oud.MailKode, oud.VertKode, oud.RayonKode,
                              oud.Verzendwijze, oud.Aanmaning, oud.Prijskode, oud.BETAALWIJZE};
    for (int i = 1; i <= 8; ++i)
        in.codes[size_t(i - 1)] = GetCodeComboValue(Usercombo[size_t(i)], standaard[i - 1]);
    in.korting = usertext(20)->text();
    in.memo = RelatieMemo->toPlainText();
    in.bic = usertext(22)->text();
    in.mandaatId = usertext(23)->text();
    in.mandaatDatum = usertext(24)->text();
    in.mandaatSoort = MandaatSoortCode(cboMandaatSoort->currentIndex());
    RelatieOpslag uitkomst;
    const auto opslaan = [&] {
        const tabellen::RelatieRij rij = BouwRelatie(s_, in, s_.overdracht.DialoogVelden, Vandaag(s_));
        uitkomst = SlaRelatieOp(s_.database(), rij, NieuweRelatie, NieuweRelatie && RecordGewijzigd);
    };
    // uitkomst has a meaning only when the lambda ran to its end, so a reported error must leave
    // the method before the outcome is examined.
    if (!common::MetFoutafhandeling(opslaan, common::MeldOnbekendeFout(s_, this, {{}, QStringLiteral("SaveFields")})))
        return false;
    // The proposed number can be overtyped, or taken by another station before the save, so a
    // duplicate is possible even though the proposal was checked.
    if (uitkomst == RelatieOpslag::NummerBestaat) {
        s_.MsgBox(common::DubbelNummerTekst(), vbCritical, {}, this);
        return false;
    }
    if (uitkomst == RelatieOpslag::Verdwenen) {
        relatieWeg();
        return false;
    }
    usertext(0)->setReadOnly(false);
    RecordGewijzigd = false;
    lvwRelaties->setEnabled(true);
    lijst->leeg();
    FillRelationList();
    // GekozenRegel counts from 1 and the model from 0: choice 3 is model row 2. It restores the
    // place in the list and not a particular relation, and the range test covers a list that has
    // become shorter.
    if (GekozenRegel > 0 && GekozenRegel <= lijst->rowCount()) {
        const QModelIndex ix = lijst->index(GekozenRegel - 1, 0);
        lvwRelaties->setCurrentIndex(ix);
        lvwRelaties->scrollTo(ix);
    } else {
        lvwRelaties->clearSelection();
    }
    NieuweRelatie = false;
    // DisableFields leaves the tick standing, so it is removed here; otherwise the next new
    // relation would start as liable for VAT.
    BTWCheck->setChecked(false);
    EnableFields();
    DisableFields();
    cmdAdresDetail->setEnabled(false);
    cmdOpenstaandePosten->setEnabled(false);
    cmdOverzichtRelaties->setEnabled(true);
    getoond_.reset();
    return true;
}

// Fills in the number that follows from the stored counter and the step, and returns whether it is
// free. The counter is only read here. When the number is taken the screen goes back to browsing,
// and cmdAdd_Click stops before it marks a new relation.
bool frmRelaties::ProposeRelationNumber()
{
    const QString teller = tabellen::LeesUserGegevens(s_.database()).RelatieNr;
    const QString voorstel = VoorgesteldNummer(teller, stapGrootte_, s_.PositiesRelnr);
    usertext(0)->setText(voorstel);
    if (!tabellen::BestaatRelatie(s_.database(), voorstel)) {
        usertext(0)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    s_.MsgBox(QStringLiteral("Dit relatienummer bestaat al!"), vbCritical, QStringLiteral("Foutboodschap"), this);
    usertext(0)->clear();
    lijstOpnieuw();
    cmdOverzichtRelaties->setEnabled(false);
    cmdOpenstaandePosten->setEnabled(false);
    cmdAdresDetail->setEnabled(false);
    return false;
}

// Opens the relation of the selected row; toets is true for a choice by key, which adds a call of
// Bijwerken(). A relation that is no longer in the database leaves the fields as they were.
void frmRelaties::lvwRelaties_Kies(bool toets)
{
    if (lijst->rowCount() == 0)
        return;
    SetBusyPointer();
    const auto sel = lvwRelaties->selectionModel()->selectedRows();
    // With nothing selected the previous choice stays in force, and the list may have changed
    // since, hence the range test that follows.
    if (!sel.isEmpty())
        GekozenRegel = sel.first().row() + 1;
    if (GekozenRegel < 1 || GekozenRegel > lijst->rowCount()) {
        SetDefaultPointer();
        return;
    }
    GekozenRelnr = lijst->rij(GekozenRegel - 1).tag;
    if (const auto r = tabellen::LeesRelatie(s_.database(), GekozenRelnr)) {
        EnableFields();
        ShowFields(*r);
        if (toets)
            common::Bijwerken();
    }
    SetDefaultPointer();
}

// Moves the selection to the row that fits the typed text and closes a relation that was on show.
// It only selects: the clicked signal comes from the mouse, so the relation opens on a click or a
// key in the list.
void frmRelaties::ZoekText_Change()
{
    if (lijst->rowCount() == 0)
        return;
    const QString tekst = ZoekText->text();
    if (tekst.trimmed().isEmpty()) {
        lvwRelaties->clearSelection();
        return;
    }
    // Taken from the model in its present order, so a position in rijen is also a row in the list.
    std::vector<std::pair<QString, QString>> rijen;
    rijen.reserve(size_t(lijst->aantal()));
    for (int r = 0; r < lijst->aantal(); ++r)
        rijen.emplace_back(lijst->tekst(r, 0), lijst->tekst(r, 1));
    // A whole IBAN finds the relation that has it as bank or giro number.
    int rij = -1;
    // The database is asked for the account, and the first hit is then located by number in the
    // list. An IBAN that nobody has, or whose relation is not listed, leaves rij at -1 and clears
    // the selection; there is no second attempt by name.
    if (const auto iban = IbanZoektekst(tekst)) {
        const std::vector<tabellen::RelatieRegel> gevonden = tabellen::RelatiesMetRekening(s_.database(), *iban);
        for (int r = 0; r < int(rijen.size()) && rij < 0 && !gevonden.empty(); ++r)
            if (rijen[size_t(r)].first == gevonden.front().relnr)
                rij = r;
    } else {
        rij = ZoekInLijst(rijen, tekst);
    }
    if (rij >= 0) {
        const QModelIndex ix = lijst->index(rij, 0);
        lvwRelaties->selectionModel()->select(ix, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lvwRelaties->scrollTo(ix);
    } else {
        lvwRelaties->clearSelection();
    }
    BezigMetVullen = true;
    DisableFields();
    BezigMetVullen = false;
    SetDefaultPointer();
}

// Marks the box that has the focus. Bank and giro numbers lose their grouping for editing; leaving
// the box restores the display form once the number is accepted.
void frmRelaties::Usertext_GotFocus(int i, bool tab)
{
    auto* v = usertext(i);
    if (!v->isReadOnly())
        zetKleur(v, Kleuren::Invoerfocus);
    if (i == 6 || i == 7)
        v->setText(KaleBankrekening(v->text()));
    if (i == 24 && !v->isReadOnly())
        DatumveldBinnen(v);
    // Delayed until the event loop runs again, because the handling of the click or the Tab key
    // may still set a selection of its own. With v as context the call lapses if the box is
    // destroyed first.
    QTimer::singleShot(0, v, [v, tab] {
        if (tab)
            v->selectAll();
        else
            v->deselect();
    });
}

// Finishes a box that is being left. An unreadable limit becomes zero, while an unreadable
// discount becomes empty and a readable one gets two decimals. Only the number box can return a
// refusal, through its search.
std::optional<common::Weigering> frmRelaties::Usertext_LostFocus(int i)
{
    auto* v = usertext(i);
    if (!v->isReadOnly())
        zetKleur(v, Kleuren::Venster);
    switch (i) {
    case 2:
        if (v->isEnabled() && !v->isReadOnly())
            ToonBedrag(s_, v, VeldBedrag(s_, v).value_or(Currency()));
        break;
    case 20:
        if (v->isEnabled() && !v->isReadOnly())
            v->setText(FormatGetal(s_, v->text(), 2).value_or(QString()));
        break;
    case 0:
        return zoekNummervak();
    default:
        break;
    }
    return std::nullopt;
}

// An unknown number is said, and the focus comes back to it once it has gone on.
std::optional<common::Weigering> frmRelaties::zoekNummervak()
{
    auto* vak = usertext(0);
    // Three cases need no search: nothing typed, a relation already on show, and a new relation,
    // whose number is meant to be unknown.
    if (vak->text().trimmed().isEmpty() || vak->isReadOnly() || NieuweRelatie)
        return std::nullopt;
    lijst->leeg();
    const NummervakZoekopdracht z = BepaalZoekopdracht(vak->text());
    if (z.soort == ZoekSoort::Geen)
        return std::nullopt;
    std::vector<tabellen::RelatieRegel> gevonden;
    if (z.soort == ZoekSoort::Nummer) {
        lijstIndex = tabellen::RelatieIndex::PrimaryKey;
        // A typed number has switched cmdAdd off through textEdited. Only then is the relation
        // read directly by its key; an empty key counts as not found, without a read.
        if (!cmdAdd->isEnabled()) {
            const QString sleutel = tabellen::RelnrSleutel(z.zoektekst, s_.PositiesRelnr);
            if (const auto r = sleutel.isEmpty() ? std::nullopt : tabellen::LeesRelatie(s_.database(), sleutel)) {
                EnableFields();
                ShowFields(*r);
                GekozenRelnr = r->relnr;
                return std::nullopt;
            }
            // Available again after a miss, since the typed text had disabled it.
            cmdAdd->setEnabled(true);
            return common::Weigering{.melding = QStringLiteral("Onbekend relatienummer ingevuld...opnieuw s.v.p."),
                                     .icoon = vbCritical,
                                     .titel = ProductNaam,
                                     .veld = 0,
                                     .verder = true};
        }
    } else {
        if (z.soort == ZoekSoort::Woonplaats) {
            // The box shows the town as it should read, while the search below uses z.zoektekst.
            vak->setText(z.vakTekst);
            lijstIndex = tabellen::RelatieIndex::BedrijfsWoonplaats;
        } else if (z.soort == ZoekSoort::Postcode) {
            lijstIndex = tabellen::RelatieIndex::PostcodeHuisnrIndex;
        } else {
            lijstIndex = tabellen::RelatieIndex::Bedrijfsnaam;
        }
        gevonden = tabellen::ZoekRelaties(s_.database(), lijstIndex, z.zoektekst);
    }
    // Also reached by a number when cmdAdd was still enabled, since gevonden is not filled then.
    // If a relation is open for editing it is left alone; otherwise the full list comes back and
    // the box is emptied.
    if (gevonden.empty()) {
        if (cmdAnnuleren->isEnabled() || cmdDelete->isEnabled())
            return std::nullopt;
        FillRelationList();
        vak->clear();
        // The box is just being left, so the focus is moved after that change has been completed;
        // set at once, it could be overruled by it.
        QTimer::singleShot(0, ZoekText, [this] { ZoekText->setFocus(Qt::OtherFocusReason); });
        return std::nullopt;
    }
    // One hit is opened at once. More hits go into the list, from which the user chooses.
    if (gevonden.size() == 1) {
        GekozenRelnr = gevonden.front().relnr;
        if (const auto r = tabellen::LeesRelatie(s_.database(), GekozenRelnr)) {
            EnableFields();
            ShowFields(*r);
        } else {
            vak->clear();
            QTimer::singleShot(0, ZoekText, [this] { ZoekText->setFocus(Qt::OtherFocusReason); });
        }
        return std::nullopt;
    }
    vulLijst(gevonden);
    return std::nullopt;
}

// Shows the payment days for a creditor and empties them for another kind, so a debtor is not
// saved with days typed earlier.
void frmRelaties::Usercombo_Click()
{
    const bool crediteur = Usercombo[0]->currentIndex() == 1;
    lblBetaaldagen->setVisible(crediteur);
    usertext(9)->setVisible(crediteur);
    if (!crediteur)
        usertext(9)->clear();
}

// Opens or closes the VAT number along with the tick. Unticking erases the number, and ticking
// again does not bring it back.
void frmRelaties::BTWCheck_Click()
{
    auto* v = usertext(21);
    if (BTWCheck->isChecked()) {
        v->setEnabled(true);
        v->setReadOnly(false);
        zetKleur(v, common::Venster());
    } else {
        v->setEnabled(false);
        v->setReadOnly(true);
        zetKleur(v, common::Knopvlak());
        v->clear();
    }
}

// Starts a new relation. EnableFields comes first because it also switches on buttons that are
// switched off again below. Nothing is written yet; the row is created in SaveFields.
void frmRelaties::cmdAdd_Click()
{
    BezigMetVullen = true;
    EnableFields();
    for (int i : {0, 1}) {
        auto* v = usertext(i);
        v->setEnabled(true);
        v->setReadOnly(false);
        v->clear();
        zetKleur(v, common::Venster());
        ZetTekstkleur(v, QApplication::palette().color(QPalette::Text));
    }
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[size_t(i)].clear();
    cmdSave->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdOverzichtRelaties->setEnabled(false);
    // An empty, disabled list keeps the user from picking another relation halfway through the
    // entry; SaveFields and lijstOpnieuw enable it again.
    lijst->leeg();
    lvwRelaties->setEnabled(false);
    usertext(50)->setEnabled(true);
    usertext(50)->setText(FormatDatum(Vandaag(s_), false));
    getoond_.reset();
    const bool voorgesteld = ProposeRelationNumber();
    BezigMetVullen = false;
    // On a number that is taken ProposeRelationNumber has reset the screen, so NieuweRelatie must
    // stay false.
    if (!voorgesteld)
        return;
    NieuweRelatie = true;
    cmdAdresDetail->setEnabled(true);
    // Makes reject() ask for confirmation from here on, also when nothing has been typed yet.
    RecordGewijzigd = true;
}

// Runs the checks one by one and stops at the first that fails, with the focus or the message at
// the field concerned. Nothing on the screen has been reset or stored at that point.
void frmRelaties::cmdSave_Click()
{
    // A bank or giro number the field refuses is never stored (one shown as it was stored,
    // never left, is checked here).
    for (int veld : {7, 6})
        if (const auto w = WeigerRelatieRekening(veld, usertext(veld)->text())) {
            common::ToonWeigering(s_, this, *w, usertext(veld));
            return;
        }
    // The SEPA block: a BIC, and a mandate with both its id and its date, or none.
    if (const auto w = ControleerSepaGegevens(s_, usertext(22)->text(), usertext(23)->text(), usertext(24)->text())) {
        // The refusal carries the index of the box it is about, so the message can point at the
        // BIC, the mandate's id or its date.
        common::ToonWeigering(s_, this, *w, usertext(w->veld));
        return;
    }
    if (usertext(0)->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("Het relatienummer is een verplicht veld..."), vbExclamation, {}, this);
        usertext(0)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Usercombo[0]->currentIndex() < 0) {
        s_.MsgBox(QStringLiteral("U dient de relatiesoort nog te bepalen..."), vbInformation, {}, this);
        Usercombo[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The address box is read-only and gets its text from the address dialog, so the focus goes to
    // the button that opens it.
    if (txtAdres->toPlainText().trimmed().isEmpty()) {
        s_.MsgBox(QStringLiteral("De relatiegegevens dienen nog ingevuld te worden..."), vbExclamation, {}, this);
        cmdAdresDetail->setFocus(Qt::OtherFocusReason);
        return;
    }
    sluitMemo();
    PictReactiveren->hide();
    PictRemove->hide();
    // The label may be cleared only after the save, because SaveFields reads the status from it.
    if (SaveFields())
        lblStatus->clear();
}

// Drops the input without storing it. If there are still no relations, for example after breaking
// off the very first one, the search boxes are locked again as Laden does.
void frmRelaties::cmdAnnuleren_Click()
{
    sluitMemo();
    if (tabellen::HeeftRelaties(s_.database())) {
        lijstOpnieuw();
        cmdOverzichtRelaties->setEnabled(false);
        cmdOpenstaandePosten->setEnabled(false);
    } else {
        DisableFields();
        ZoekText->setEnabled(false);
        zetKleur(ZoekText, common::Knopvlak());
        usertext(0)->clear();
        usertext(0)->setEnabled(false);
        zetKleur(usertext(0), common::Knopvlak());
        cmdOverzichtRelaties->setEnabled(false);
    }
    geenRelatieGetoond();
}

// Deactivating and removing refuse a relation with a balance and report one that is gone;
// false when nothing was changed.
bool frmRelaties::WijzigingGelukt(RelatieWijziging w)
{
    switch (w) {
    case RelatieWijziging::SaldoNietNul:
        s_.MsgBox(SaldoMelding, vbInformation, {}, this);
        return false;
    case RelatieWijziging::Verdwenen:
        // relatieWeg has already reset the screen, so the caller only has to stop.
        relatieWeg();
        return false;
    case RelatieWijziging::Gedaan:
        break;
    }
    return true;
}

// Deactivates the relation and does not erase it. Erasing is done by cmdRemove_Click, whose button
// appears for a relation with code 9.
void frmRelaties::cmdDelete_Click()
{
    if (!getoond_)
        return;
    if (!WijzigingGelukt(DeactiveerRelatie(s_.database(), getoond_->relnr)))
        return;
    naarBladeren();
    cmdOverzichtRelaties->setEnabled(true);
}

void frmRelaties::cmdReactiveren_Click()
{
    if (!getoond_)
        return;
    // There is no refusal on a balance here; the one outcome that needs handling is a relation
    // that has disappeared.
    if (ReactiveerRelatie(s_.database(), getoond_->relnr) == RelatieWijziging::Verdwenen) {
        relatieWeg();
        return;
    }
    // Brings the copy in line with the stored change, since the relation stays on the screen and
    // is not read again.
    getoond_->RecordKode = 1;
    zetStatus(true);
    PictReactiveren->hide();
    PictRemove->hide();
    NieuweRelatie = false;
}

// Erases the relation for good. The number is taken from getoond_ before naarBladeren empties it.
void frmRelaties::cmdRemove_Click()
{
    if (!getoond_)
        return;
    if (!WijzigingGelukt(VerwijderRelatie(s_.database(), getoond_->relnr)))
        return;
    naarBladeren();
}

void frmRelaties::cmdEmail_Click()
{
    if (usertext(0)->text().isEmpty())
        return;
    const QString adres = usertext(5)->text().trimmed();
    // The tests run from left to right, so the mail program is called only for an address that
    // passed the check. An empty or rejected address and a failed start end in the same message.
    if (!adres.isEmpty() && CheckEmailAdres(adres) && OpenDocument(this, QStringLiteral("mailto:") + adres))
        return;
    s_.MsgBox(OngeldigEmailMelding, vbExclamation, {}, this);
}

// Shows the memo over the list or hides it again. Text typed in it stays in the widget and is
// stored only by Opslaan; the pencil mark follows the current text, saved or not.
void frmRelaties::PictMemo_Click()
{
    if (usertext(0)->text().isEmpty())
        return;
    if (RelatieMemo->isHidden()) {
        RelatieMemo->show();
        RelatieMemo->raise();
        RelatieMemo->setFocus(Qt::OtherFocusReason);
    } else {
        RelatieMemo->hide();
    }
    pictNotitie->setVisible(!RelatieMemo->toPlainText().trimmed().isEmpty());
}

// Hides an open memo and updates the pencil mark; with the memo already closed nothing is touched.
void frmRelaties::sluitMemo()
{
    if (!RelatieMemo->isHidden()) {
        RelatieMemo->hide();
        pictNotitie->setVisible(!RelatieMemo->toPlainText().trimmed().isEmpty());
    }
}

void frmRelaties::cmdAdresDetail_Click()
{
    // openForm gets the first chance to open the address form; if it returns false the dialog is
    // made and run here. Either way the result is picked up from DialoogVelden.
    if (!s_.openForm(QStringLiteral("frmRelatiesBedrijfadres"), this)) {
        frmRelatiesBedrijfadres f(s_, this);
        f.Laden();
        f.exec();
    }
    txtAdres->setPlainText(AdresBlokUitVelden(s_.overdracht.DialoogVelden));
    // Entries 9 and 10 hold the two telephone numbers, 11 the fax and 12 the e-mail address, so
    // the last two cross over to boxes 8 and 5.
    usertext(3)->setText(s_.overdracht.DialoogVelden[9]);
    usertext(4)->setText(s_.overdracht.DialoogVelden[10]);
    usertext(5)->setText(s_.overdracht.DialoogVelden[12]);
    usertext(8)->setText(s_.overdracht.DialoogVelden[11]);
    // The turnover screen reads the shown relation's number from entry 30.
    s_.overdracht.DialoogVelden[30] = NieuweRelatie ? QString() : usertext(0)->text();
    // A new relation gets its status here, in time for SaveFields, which reads it from the label.
    zetStatus(true);
}

void frmRelaties::cmdSaldoSpec_Click()
{
    if (!usertext(1)->text().isEmpty())
        cmdOpenstaandePosten_Click();
}

// The context tells the open items screen where it was called from. It is cleared after the call,
// so that a screen opened later does not take it for its own.
void frmRelaties::cmdOpenstaandePosten_Click()
{
    s_.overdracht.DialoogContext = QStringLiteral("relaties");
    shell::OpenFormulier(s_, QStringLiteral("frmOpenstaandePosten"), this);
    s_.overdracht.DialoogContext.clear();
}

// Passes the number on show, or an empty text, as the context for the overview. Afterwards the
// list, the fields and DialoogVelden are reset, so a relation has to be chosen again before it can
// be edited.
void frmRelaties::cmdOverzichtRelaties_Click()
{
    s_.overdracht.DialoogContext = usertext(0)->text().trimmed().isEmpty() ? QString() : usertext(0)->text();
    shell::OpenFormulier(s_, QStringLiteral("frmRelatiesOverzicht"), this);
    lijst->leeg();
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[size_t(i)].clear();
    EnableFields();
    DisableFields();
    FillRelationList();
    cmdOpenstaandePosten->setEnabled(false);
    cmdAdresDetail->setEnabled(false);
    cmdAnnuleren->setEnabled(false);
    cmdHerinnering->setEnabled(false);
    getoond_.reset();
}

void frmRelaties::cmdHerinnering_Click() { shell::OpenFormulier(s_, QStringLiteral("frmHerinneringen"), this); }

// Turnover exists for a stored debtor only. The relation is read again and not taken from
// getoond_, because it may have been removed or changed since it was shown; for a creditor the
// button does nothing.
void frmRelaties::cmdOmzet_Click()
{
    if (NieuweRelatie || usertext(0)->text().trimmed().isEmpty() || !getoond_)
        return;
    const auto r = huidigeRelatie();
    if (!r) {
        relatieWeg();
        return;
    }
    if (r->Relsoort == 1)
        return;
    shell::OpenFormulier(s_, QStringLiteral("frmRelatiesOmzetgegevens"), this);
}

} // namespace tv::relations
