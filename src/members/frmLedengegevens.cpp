/*
 * Keeps the member register on one screen, with a searchable list on the left and the fields of
 * one member on the right. A member picked in the list or typed by number is read from the
 * database, after which VeldenVrijgeven opens the fields and ToonLidGegevens fills them. Storing
 * checks and writes one snapshot made by invoer(); storing, cancelling and striking off all return
 * to the browsing state that VeldenBlokkeren sets. NieuwRecord marks a new member that is not yet
 * stored, while BezigMetVullen and BezigMetLaden tell the field rules that code is at work. The
 * gifts screen gets its member through s_.overdracht.
 */
#include "members/frmLedengegevens.h"

#include "common/Bankrekening.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Invoervelden.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/TwipsFormulier.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Leden.h"
#include "common/tabellen/Tellingen.h"
#include "members/frmLedenGiften.h"
#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"

#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::members {

using namespace tv::common;

namespace {

// The places of the screen, in twips.
constexpr int LabelX = 5220;     // the captions of the fields
constexpr int VakX = 6420;       // the fields of the first column
constexpr int LabelBX = 8280;    // the captions of the second column
constexpr int VakBX = 9600;      // its fields
constexpr int RechterRand = 12000;
constexpr int Lijn1Y = 840;
constexpr int Lijn1Afgevoerd = 10140; // where Line1 ends while "afgevoerd" shows
constexpr int MemoBoven = 3720;
constexpr int IbanRij = 360;                 // the giro number's own row under the bank number
constexpr int IbanBreedte = 3240;            // an IBAN in its groups, "NL91 ABNA 0417 1643 00", whole
// This is 7380: the extra row pushes the bottom down together with the fields below it. The form
// is 7320 + 360 = 7680 high, which leaves 300 twips under the list.
constexpr int MemoOnder = 7020 + IbanRij;    // where the list and the note end

const QString Afgevoerd = QStringLiteral("afgevoerd");

} // namespace

// The dialog lives on the stack, so all its state goes when exec() returns; what was not stored by
// then is gone.
void OpenFrmLedengegevens(Session& s, QWidget* parent)
{
    frmLedengegevens f(s, parent);
    f.exec();
}

// Laden fills and blocks the widgets that bouw creates, and resets the flags that the rules made
// there ask for, so this order is fixed.
frmLedengegevens::frmLedengegevens(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    bouw();
    Laden();
}

frmLedengegevens::~frmLedengegevens() = default;

// Works in a set order: first the widgets, then the Tab order, the key filters, the field rules
// and the signals, since each of these looks up widgets made before it. The numbers are the keys
// for the whole class: UserText 0 to 15 are the fields of a member and 250 the mutation date;
// Usercombo 0 is the sex and 1 to 6 are the code lists.
void frmLedengegevens::bouw()
{
    ZetTwipsFormulier(this, "frmLedengegevens", 13620, 7320 + IbanRij);

    auto plaats = [](QWidget* w, int x, int y, int b, int h = 315) { PlaatsTwips(w, x, y, b, h); };
    auto label = [this](const QString& tekst, int x, int y, bool kop = false) { return TwipsLabel(this, tekst, x, y, kop); };
    auto vak = [&](int i, int x, int y, int b) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        plaats(e, x, y, b);
        UserText[i] = e;
        return e;
    };
    auto lijstvak = [&](int i, int x, int y, int b) {
        auto* c = new VergrendelCombo(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        plaats(c, x, y, b);
        Usercombo[std::size_t(i)] = c;
        return c;
    };
    auto veldLabel = [&](int i, int x, int y) { label(QLatin1String(LidVeldVan(i).label), x, y + 60); };
    // The code lists count from 1 on the screen and from 0 in LidCodeLijsten(), so the caption of
    // Usercombo[2] comes from entry 1.
    auto codeLabel = [&](int lijstNr, int x, int y) {
        label(QLatin1String(LidCodeLijsten()[std::size_t(lijstNr - 1)].label), x, y + 60);
    };

    // The list with its quick search.
    label(QStringLiteral("Onderhoud ledengegevens"), 180, 120, true);
    label(QStringLiteral("Snelzoekfunctie"), 180, 600, true);
    label(QStringLiteral("Zoek naar:"), 180, 960);
    ZoekText = new QLineEdit(this);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    plaats(ZoekText, 1500, 900, 3495);
    installKeyFilter(s_, ZoekText, {}, MaxBankrekeningInvoer); // a name, or an IBAN in groups
    // The name column gives up the width of the scroll bar. With the bar the three columns take
    // 1000 + 1000 + 2750 = 4750 twips, which fits in the 4815 of the list.
    lijst = new RapportLijstModel(s_,
                                  {{QStringLiteral("Gezinsnr."), 1000},
                                   {QStringLiteral("Lidnr."), 1000},
                                   {.kop = QStringLiteral("Naam"), .breedte = 2750 - s_.ScrollbalkBreedte, .naarInhoud = true}},
                                  this);
    lvwLeden = NieuweLijst(this, "lvwLeden", lijst);
    plaats(lvwLeden, 180, 1320, 4815, MemoOnder - 1320);

    // "Lidgegevens".
    label(QStringLiteral("Lidgegevens"), LabelX, 600, true);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    lblStatus = Statuslabel(this, "lblStatus");
    // Starts at 10200, 60 twips after the shortened line, and is 12000 - 10140 - 60 = 1800 wide,
    // up to the right edge of the fields.
    plaats(lblStatus, Lijn1Afgevoerd + 60, 720, RechterRand - Lijn1Afgevoerd - 60, 240);
    zetLijnEinde(RechterRand);

    veldLabel(0, LabelX, 900);
    vak(0, VakX, 900, 1095)->setAlignment(Qt::AlignRight);
    veldLabel(1, LabelBX, 900);
    vak(1, VakBX, 900, 1095)->setAlignment(Qt::AlignRight);
    veldLabel(2, LabelX, 1260);
    vak(2, VakX, 1260, RechterRand - VakX);
    veldLabel(3, LabelX, 1620);
    vak(3, VakX, 1620, 1740);
    veldLabel(4, LabelBX, 1620);
    vak(4, VakBX, 1620, RechterRand - VakBX);
    label(QStringLiteral("Geslacht:"), LabelX, 2040);
    lijstvak(0, VakX, 1980, 1740)->addItems(GeslachtTeksten());
    codeLabel(1, LabelBX, 1980);
    lijstvak(1, VakBX, 1980, RechterRand - VakBX);

    // "Algemene gegevens".
    label(QStringLiteral("Algemene gegevens"), LabelX, 2460, true);
    veldLabel(5, LabelX, 2820);
    vak(5, VakX, 2820, 4500);
    vak(6, 11040, 2820, RechterRand - 11040);
    veldLabel(7, LabelX, 3180);
    vak(7, VakX, 3180, 960);
    vak(8, 7500, 3180, RechterRand - 7500);
    veldLabel(9, LabelX, 3540);
    vak(9, VakX, 3540, 1740);
    veldLabel(10, LabelBX, 3540);
    vak(10, VakBX, 3540, RechterRand - VakBX);
    veldLabel(11, LabelX, 3900);
    vak(11, VakX, 3900, 1740);
    veldLabel(12, LabelBX, 3900);
    vak(12, VakBX, 3900, RechterRand - VakBX);
    veldLabel(15, LabelX, 4260);
    cmdEmail = new QToolButton(this);
    cmdEmail->setObjectName(QStringLiteral("cmdEmail"));
    cmdEmail->setText(QStringLiteral("@"));
    cmdEmail->setToolTip(QStringLiteral("Nieuw e-mail bericht"));
    plaats(cmdEmail, 5985, 4260, 375);
    vak(15, VakX, 4260, RechterRand - VakX);

    // "Lid specifieke gegevens".
    label(QStringLiteral("Lid specifieke gegevens"), LabelX, 4740, true);
    // The bank and giro numbers on a row each, as wide as an IBAN in its groups needs.
    veldLabel(13, LabelX, 5100);
    vak(13, VakX, 5100, IbanBreedte);
    veldLabel(14, LabelX, 5100 + IbanRij);
    vak(14, VakX, 5100 + IbanRij, IbanBreedte);
    codeLabel(2, LabelX, 5460 + IbanRij);
    lijstvak(2, VakX, 5460 + IbanRij, 1740);
    codeLabel(3, LabelBX, 5460 + IbanRij);
    lijstvak(3, VakBX, 5460 + IbanRij, RechterRand - VakBX);
    codeLabel(4, LabelX, 5820 + IbanRij);
    lijstvak(4, VakX, 5820 + IbanRij, 1740);
    codeLabel(5, LabelBX, 5820 + IbanRij);
    lijstvak(5, VakBX, 5820 + IbanRij, RechterRand - VakBX);
    codeLabel(6, LabelX, 6180 + IbanRij);
    lijstvak(6, VakX, 6180 + IbanRij, 1740);
    // Field 250 only displays: it takes no focus and lies outside the loops over the fields up to
    // 15, so the methods that clear or fill those must treat it on its own.
    veldLabel(250, LabelBX, 6180 + IbanRij);
    QLineEdit* mutatie = vak(250, VakBX, 6180 + IbanRij, RechterRand - VakBX);
    mutatie->setAlignment(Qt::AlignRight);
    mutatie->setReadOnly(true);
    mutatie->setFocusPolicy(Qt::NoFocus);

    label(QStringLiteral("Overzicht geefpatroon:"), LabelX, 6660 + IbanRij);
    cmdOmzet = new QToolButton(this);
    cmdOmzet->setObjectName(QStringLiteral("cmdOmzet"));
    cmdOmzet->setText(QStringLiteral("..."));
    cmdOmzet->setToolTip(QStringLiteral("Bijdragen/giften van het lid"));
    plaats(cmdOmzet, 7260, 6600 + IbanRij, 375);
    label(QStringLiteral("Notitie aanleggen/raadplegen:"), LabelBX, 6660 + IbanRij);
    PictMemo = new QToolButton(this);
    PictMemo->setObjectName(QStringLiteral("PictMemo"));
    PictMemo->setText(QStringLiteral("M"));
    plaats(PictMemo, 10860, 6600 + IbanRij, 375);
    pictNotitie = new QToolButton(this);
    pictNotitie->setObjectName(QStringLiteral("pictNotitie"));
    pictNotitie->setText(QStringLiteral("\u270e"));
    pictNotitie->setAutoRaise(true);
    pictNotitie->setToolTip(QStringLiteral("Dit lid heeft een notitie"));
    plaats(pictNotitie, 11325, 6600 + IbanRij, 375);
    pictNotitie->hide();

    LidMemo = new QPlainTextEdit(this);
    LidMemo->setObjectName(QStringLiteral("LidMemo"));
    ZetAchtergrond(LidMemo, Kleuren::Ledger2);
    // The note lies over the lower part of the list: the same left edge and width, from 3720 down
    // to 7380, where the list ends too. It stays hidden until PictMemo_Click shows it.
    plaats(LidMemo, 180, MemoBoven, 4815, MemoOnder - MemoBoven);
    LidMemo->hide();

    auto knop = [this](const char* naam, const QString& tekst, int y) { return TwipsKnop(this, naam, tekst, 12240, y); };
    cmdAdd = knop("cmdAdd", QStringLiteral("&Toevoegen"), 600);
    cmdSave = knop("cmdSave", QStringLiteral("&Opslaan"), 1080);
    cmdAnnuleren = knop("cmdAnnuleren", QStringLiteral("&Annuleren"), 1560);
    cmdDelete = knop("cmdDelete", QStringLiteral("&Verwijderen"), 2040);
    // Alt+V is the strike-off's: the overviews take Alt+E, as on the relation register.
    cmdOverzichtLeden = knop("cmdOverzichtLeden", QStringLiteral("Ov&erzichten"), 2760);
    cmdClose = knop("cmdClose", QStringLiteral("&Sluiten"), 3480);

    // The order of the Tab key: the list, then the fields as they stand.
    QWidget* volgorde[] = {ZoekText, lvwLeden, UserText[0], UserText[1], UserText[2], UserText[3], UserText[4],
                           Usercombo[0], Usercombo[1], UserText[5], UserText[6], UserText[7], UserText[8],
                           UserText[9], UserText[10], UserText[11], UserText[12], cmdEmail, UserText[15],
                           UserText[13], UserText[14], Usercombo[2], Usercombo[3], Usercombo[4], Usercombo[5],
                           Usercombo[6], cmdOmzet, PictMemo, LidMemo, cmdAdd, cmdSave, cmdAnnuleren, cmdDelete,
                           cmdOverzichtLeden, cmdClose};
    // Each step links one widget to the next, so a new field gets its turn only by a place in the
    // array above.
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // What each field lets through.
    for (const LidVeld& v : LidVelden()) {
        // at() throws for a number without a field, so each entry of LidVelden() needs a field
        // made above.
        QLineEdit* e = UserText.at(v.vak);
        if (QByteArrayView(v.filter) == "datum")
            installDatumFilter(s_, e);
        else
            installKeyFilter(s_, e, QLatin1String(v.filter), v.maxLengte);
        if (v.hoofdletters)
            installHoofdletterRegel(e);
        if (v.postcodeRegel)
            setKeyFilterRegel(e, [this](const QLineEdit& veld, int k) {
                // The place where the typed character will land: the start of the selection, which
                // typing replaces, or else the caret. With the caret behind "1234" the start is 4
                // and the length 0; with all of it selected the start is 0 and the length 4.
                const int start = veld.hasSelectedText() ? veld.selectionStart() : veld.cursorPosition();
                return PostcodeToets(s_, veld.text(), start, int(veld.selectedText().size()), k);
            });
    }

    // The fields' enter and leave rules; every button takes the focus first.
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return BezigMetVullen || BezigMetLaden; });
    // Cancelling has to be possible from a field whose text its own check would refuse.
    regels_->zonderCheckNaar(cmdAnnuleren);
    bouwVeldregels();
    // textEdited comes from the user only, not from setText, so a number that code fills in leaves
    // cmdAdd as it is.
    connect(UserText[0], &QLineEdit::textEdited, this, [this] { cmdAdd->setEnabled(false); });
    // textChanged, unlike textEdited, also comes when code sets the text, so the button follows
    // the address when a member is shown.
    connect(UserText[15], &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdEmail->setEnabled(!t.trimmed().isEmpty()); });
    for (VergrendelCombo* c : Usercombo)
        KeuzeWegMetToets(c);

    // A click and a released key end in the same method, so walking through the list with the
    // arrow keys shows each member as a click does.
    connect(lvwLeden, &QAbstractItemView::clicked, this, [this] { handel("lvwLeden_Click", [this] { lvwLeden_Kies(); }); });
    BijToetsLos(lvwLeden, [this] { handel("lvwLeden_KeyUp", [this] { lvwLeden_Kies(); }); });
    connect(ZoekText, &QLineEdit::textChanged, this, [this] { handel("ZoekText_Change", [this] { ZoekText_Change(); }); });

    // Ties a button to one of the class's own methods. The name goes along to handel, so each
    // button is handled under its own procedure name.
    auto actie = [this](QAbstractButton* b, const char* naam, void (frmLedengegevens::*f)()) {
        regels_->knop(b, [this, naam, f] { handel(naam, [this, f] { (this->*f)(); }); });
    };
    actie(cmdAdd, "cmdAdd_Click", &frmLedengegevens::cmdAdd_Click);
    actie(cmdSave, "cmdSave_Click", &frmLedengegevens::cmdSave_Click);
    actie(cmdAnnuleren, "cmdAnnuleren_Click", &frmLedengegevens::cmdAnnuleren_Click);
    actie(cmdDelete, "cmdDelete_Click", &frmLedengegevens::cmdDelete_Click);
    actie(cmdOverzichtLeden, "cmdOverzichtLeden_Click", &frmLedengegevens::cmdOverzichtLeden_Click);
    actie(cmdOmzet, "cmdOmzet_Click", &frmLedengegevens::cmdOmzet_Click);
    actie(cmdEmail, "cmdEmail_Click", &frmLedengegevens::cmdEmail_Click);
    actie(PictMemo, "PictMemo_Click", &frmLedengegevens::PictMemo_Click);
    // The sign that there is a note opens and closes it in the same way as PictMemo.
    actie(pictNotitie, "pictNotitie_Click", &frmLedengegevens::PictMemo_Click);
    regels_->knop(cmdClose, [this] { reject(); });
}

// BezigMetLaden stays up for the whole load. VulLedenLijst lets the windows paint while it reads,
// and during that time reject() and closeEvent() must not close a screen that is half filled.
void frmLedengegevens::Laden()
{
    SetBusyPointer();
    BezigMetLaden = true;
    NieuwRecord = false;
    for (const LidCodeLijst& l : LidCodeLijsten())
        FillCodeCombo(Usercombo[std::size_t(l.lijst)], CodeLijstPad(s_, QLatin1String(l.bestand)), LidCodeRecords, false);
    // Without members the search, the member number and the overviews are closed, but the load
    // goes on as usual: VeldenBlokkeren enables cmdAdd, so the first member can be entered.
    const bool zonderLeden = leeg();
    if (zonderLeden)
        legeRegister();
    BezigMetVullen = true;
    // Has to be read before VulLedenLijst, which builds each name with these two values.
    const RoepnaamOptie optie = LeesRoepnaamOptie(s_.database());
    RoepnaamTonen = optie.tonen;
    RoepnaamLeeftijd = optie.leeftijd;
    VeldenBlokkeren();
    VulLedenLijst();
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    BezigMetVullen = false;
    RecordGewijzigd = false;
    cmdAnnuleren->setEnabled(false);
    cmdEmail->setEnabled(false);
    BezigMetLaden = false;
    VoorgesteldGezinsNr.clear();
    SetDefaultPointer();
}

bool frmLedengegevens::leeg() const { return !tabellen::HeeftLeden(s_.database()); }

// The empty register: neither the quick search nor the member number nor the overviews.
void frmLedengegevens::legeRegister()
{
    for (QLineEdit* e : {ZoekText, UserText[0]}) {
        e->setEnabled(false);
        ZetAchtergrond(e, Kleuren::Knopvlak);
    }
    cmdOverzichtLeden->setEnabled(false);
}

// The width is the end minus LabelX: 12000 - 5220 = 6780 twips at full length, 10140 - 5220 = 4920
// beside "afgevoerd".
void frmLedengegevens::zetLijnEinde(int twips) { PlaatsTwips(Line1, LabelX, Lijn1Y, twips - LabelX, 30); }

// "&Sluiten", Escape and the window's close: a new member that was not stored is not dropped
// without a question ("Nee", the default, keeps the screen open with what was typed).
void frmLedengegevens::reject()
{
    if (BezigMetLaden)
        return;
    // NieuwRecord is tested first, so for a member that is already stored the question does not
    // appear. Any answer but "Ja" leaves the flags and the fields as they were.
    if (NieuwRecord
        && s_.MsgBox(NieuwLidNietOpgeslagenVraag, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, ProductNaam, this) != ui::vbYes)
        return;
    RecordGewijzigd = false;
    VoorgesteldGezinsNr.clear();
    QDialog::reject();
}

void frmLedengegevens::closeEvent(QCloseEvent* e)
{
    if (BezigMetLaden) {
        e->ignore();
        return;
    }
    // The dialog's own close runs reject(), which asks about a new member.
    QDialog::closeEvent(e);
}

// ---- The procedures.

void frmLedengegevens::VulLedenLijst()
{
    handel("VulLedenLijst", [this] {
        // The name options and the date are taken once, before the loop, so all rows are built by
        // the same rule and for the same day.
        const RoepnaamOptie optie{RoepnaamTonen, RoepnaamLeeftijd};
        const QString vandaag = Vandaag(s_);
        // A register of 10^5 members takes a good half second: the windows paint meanwhile.
        Voortgangspomp pomp;
        const auto tik = [&pomp] { pomp(0); };
        const std::vector<tabellen::LidRegel> leden = tabellen::LedenLijst(s_.database(), tik);
        std::vector<LijstRij> rijen;
        rijen.reserve(leden.size());
        for (const tabellen::LidRegel& l : leden) {
            rijen.push_back(LidLijstRij(l, optie, vandaag));
            // Gives the windows a turn after every 1024 rows: for 100000 members that is 97 times,
            // and not once for each row.
            if (rijen.size() % 1024 == 0)
                tik();
        }
        lijst->zet(std::move(rijen));
    });
}

// Fills the fields but does not enable them, so VeldenVrijgeven must have run just before, as it
// has in both callers. The member number becomes read-only, because it is the key of the record
// shown. Afterwards storing, striking off and cancelling are possible and adding is not.
void frmLedengegevens::ToonLidGegevens(const tabellen::LidRij& lid)
{
    BezigMetVullen = true;
    const bool afgevoerd = lid.afgevoerd();
    lblStatus->setText(afgevoerd ? Afgevoerd : QString());
    lblStatus->setVisible(afgevoerd);
    zetLijnEinde(afgevoerd ? Lijn1Afgevoerd : RechterRand);
    pictNotitie->setVisible(!lid.LidMemo.trimmed().isEmpty());
    for (int i = 1; i <= 15; ++i) {
        UserText[i]->clear();
        ZetAchtergrond(UserText[i], Kleuren::Venster);
    }
    UserText[0]->setText(lid.Regnr);
    UserText[0]->setReadOnly(true);
    // Only fields 1 to 15 are filled here: field 0 was set above with the number as it is stored,
    // and field 250 gets its formatted date below.
    for (const LidVeld& v : LidVelden())
        if (v.vak >= 1 && v.vak <= 15)
            UserText[v.vak]->setText(ToonLidVeld(v, LidVeldWaarde(lid, v.veld)));
    // The stored value is the position in the list. A value outside it chooses nothing: if the
    // list had three texts, both 3 and -1 would give index -1.
    Usercombo[0]->setCurrentIndex(lid.Geslacht >= 0 && lid.Geslacht < Usercombo[0]->count() ? lid.Geslacht : -1);
    for (const LidCodeLijst& l : LidCodeLijsten())
        SetCodeComboValue(Usercombo[std::size_t(l.lijst)], LidCode(lid, l.lijst));
    LidMemo->setPlainText(lid.LidMemo.trimmed());
    // With the caret at the end, typing adds to the note.
    LidMemo->moveCursor(QTextCursor::End);
    UserText[250]->setText(FormatDatum(lid.MutatieDatum));
    BezigMetVullen = false;
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
}

// Opens fields 0 to 15 and empties them, so whatever a caller still needs from them has to be read
// first: ZoekLidnummer reads the member before the call, and cmdDelete_Click strikes off before
// it.
void frmLedengegevens::VeldenVrijgeven()
{
    zetLijnEinde(RechterRand);
    lblStatus->clear();
    lblStatus->hide();
    cmdDelete->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAdd->setEnabled(false);
    for (int i = 0; i <= 15; ++i) {
        QLineEdit* e = UserText[i];
        e->setEnabled(true);
        e->setReadOnly(false);
        e->clear();
        ZetAchtergrond(e, Kleuren::Venster);
    }
    for (VergrendelCombo* c : Usercombo) {
        ZetAchtergrond(c, Kleuren::Venster);
        c->setLocked(false);
        c->setEnabled(true);
    }
    // Emptying the search box is no search.
    const QSignalBlocker stil(ZoekText);
    ZoekText->clear();
}

// Sets the browsing state: fields 1 to 15 and the lists are empty, grey and disabled, and of the
// edit buttons only cmdAdd is left on. Field 0 is not touched, so that a member number can be
// typed there. Callers that must also lose the old number and the status line run VeldenVrijgeven
// first, which clears those two.
void frmLedengegevens::VeldenBlokkeren()
{
    for (int i = 1; i <= 15; ++i) {
        QLineEdit* e = UserText[i];
        e->clear();
        ZetAchtergrond(e, Kleuren::Knopvlak);
        e->setEnabled(false);
    }
    // The mutation date belongs to the member shown: browsing shows none.
    UserText[250]->clear();
    pictNotitie->hide();
    LidMemo->clear();
    for (VergrendelCombo* c : Usercombo) {
        ZetAchtergrond(c, Kleuren::Knopvlak);
        SetCodeComboValue(c, -1);
        c->setCurrentIndex(-1);
        c->setLocked(true);
        c->setEnabled(false);
    }
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdAnnuleren->setEnabled(false);
    cmdAdd->setEnabled(true);
}

// Proposes the numbers for a new member and tells whether the member number is free. If it is
// taken, the user gets a message, the screen goes back to browsing and the result is false; the
// caller then has only its own flags to reset.
bool frmLedengegevens::NieuweLidnummers()
{
    // The qualifier is needed: the bare name would find this method itself.
    const LidVoorstel v = members::NieuweLidnummers(s_.database());
    UserText[0]->setText(v.lidnummer);
    UserText[1]->setText(v.gezinsnummer);
    // Kept so that verlaatGezinsnr can pass on which family number was proposed, next to the one
    // the field holds now.
    VoorgesteldGezinsNr = v.gezinsnummer;
    if (!tabellen::BestaatLid(s_.database(), v.lidnummer)) {
        UserText[0]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    s_.MsgBox(LidnummerBestaatMelding, ui::vbCritical, QStringLiteral("Foutboodschap"), this);
    UserText[0]->clear();
    // cmdAdd_Click has emptied the list and switched it off before this call, so both have to be
    // put right here.
    lvwLeden->setEnabled(true);
    VulLedenLijst();
    VeldenVrijgeven();
    VeldenBlokkeren();
    cmdOverzichtLeden->setEnabled(false);
    return false;
}

void frmLedengegevens::ZoekLidnummer()
{
    // The number is read from the field before VeldenVrijgeven below, which empties it.
    const std::optional<tabellen::LidRij> lid = tabellen::LeesLid(s_.database(), UserText[0]->text());
    if (!lid) {
        UserText[0]->setReadOnly(true);
        return;
    }
    VeldenVrijgeven();
    ToonLidGegevens(*lid);
}

// One snapshot of the screen, used by the check before storing and by the storing itself. tellers
// follows RecordGewijzigd, which cmdAdd_Click raises for a new member.
LidInvoer frmLedengegevens::invoer() const
{
    LidInvoer in;
    in.nieuw = NieuwRecord;
    in.tellers = RecordGewijzigd;
    for (int i = 0; i <= 15; ++i)
        in.vakken[i] = UserText.at(i)->text();
    in.geslacht = Usercombo[0]->currentIndex();
    // Usercombo[1] to [6] go to codes[0] to [5]; a list without a choice gives -1.
    for (const LidCodeLijst& l : LidCodeLijsten())
        in.codes[std::size_t(l.lijst - 1)] = GetCodeComboValue(Usercombo[std::size_t(l.lijst)], -1);
    in.memo = LidMemo->toPlainText();
    in.vandaag = Vandaag(s_);
    return in;
}

// Stores the snapshot and returns to browsing. On an error or a number that already exists the
// result is false and the typed fields stay as they are, so the user can go on from there.
bool frmLedengegevens::SaveFields()
{
    const LidInvoer in = invoer();
    LidOpslag uitkomst = LidOpslag::Opgeslagen;
    if (!MetFoutafhandeling([&] { uitkomst = SlaLidOp(s_.database(), in); },
                            MeldOnbekendeFout(s_, this, {{}, QStringLiteral("SaveFields")})))
        return false;
    if (uitkomst == LidOpslag::NummerBestaat) {
        s_.MsgBox(DubbelNummerTekst(), ui::vbCritical, s_.MeldingTitel, this);
        // The number is opened for editing and gets the focus, so that another one can be typed at
        // once.
        UserText[0]->setReadOnly(false);
        FocusTerug(UserText[0]);
        return false;
    }
    UserText[0]->setReadOnly(false);
    RecordGewijzigd = false;
    lvwLeden->setEnabled(true);
    VulLedenLijst();
    // VulLedenLijst has replaced the rows, so the choice has to be made again. GeselecteerdeIndex
    // counts from 1 and 0 means none: 5 stands for row 4.
    if (GeselecteerdeIndex > 0)
        KiesRij(lvwLeden, GeselecteerdeIndex - 1);
    NieuwRecord = false;
    VeldenVrijgeven();
    VeldenBlokkeren();
    cmdOverzichtLeden->setEnabled(true);
    return true;
}

// ---- The list and the quick search.

void frmLedengegevens::lvwLeden_Kies()
{
    // The click that a refused field took back does not choose.
    if (lijst->aantal() == 0 || regels_->terugInVeld())
        return;
    // Takes the current row if it is selected, or else the row chosen last, as long as the list
    // still has it. Rows count from 0 and GeselecteerdeIndex from 1: row 4 is kept as 5, and a
    // later call without a selection comes back to row 4.
    int rij = -1;
    if (HuidigeRijGeselecteerd(lvwLeden)) {
        rij = HuidigeRij(lvwLeden);
        GeselecteerdeIndex = rij + 1;
    } else if (GeselecteerdeIndex > 0 && GeselecteerdeIndex <= lijst->aantal()) {
        rij = GeselecteerdeIndex - 1;
    } else {
        return;
    }
    Wachtpointer z;
    // The tag is the key with which the member is read from the database, so the fields show the
    // record as it is now and not as it was when the list was filled.
    GeselecteerdLid = lijst->rij(rij).tag;
    const std::optional<tabellen::LidRij> lid = tabellen::LeesLid(s_.database(), GeselecteerdLid);
    // A member that can no longer be found leaves the fields as they were.
    if (!lid)
        return;
    VeldenVrijgeven();
    ToonLidGegevens(*lid);
}

void frmLedengegevens::ZoekText_Change()
{
    if (lijst->aantal() == 0)
        return;
    const QString tekst = ZoekText->text();
    // An empty search takes the selection away and leaves the fields alone.
    if (tekst.trimmed().isEmpty()) {
        lvwLeden->clearSelection();
        return;
    }
    // Pairs of family number (column 0) and name (column 2). They must stand in the order of the
    // rows, because the position that ZoekInLijst returns is used as a row number.
    std::vector<std::pair<QString, QString>> rijen;
    rijen.reserve(std::size_t(lijst->aantal()));
    for (int r = 0; r < lijst->aantal(); ++r)
        rijen.emplace_back(lijst->tekst(r, 0), lijst->tekst(r, 2));
    // A whole IBAN finds the member who has it as bank or giro number; another number searches
    // the family numbers; any other text the names, which begin with the surname.
    if (const auto iban = IbanZoektekst(tekst)) {
        // If several members have the account, the first is taken. No member, or one without a row
        // in the list, ends at row -1, so no earlier find stays selected.
        const QStringList gevonden = tabellen::LedenMetRekening(s_.database(), *iban);
        if (gevonden.isEmpty() || !KiesRijMetTag(lvwLeden, gevonden.first()))
            KiesRij(lvwLeden, -1);
    } else {
        KiesRij(lvwLeden, ZoekInLijst(rijen, tekst));
    }
    // Searching only moves the selection. The fields are emptied and blocked, since what they
    // showed need not belong to the row found; a click or a key in the list brings up that member.
    BezigMetVullen = true;
    VeldenBlokkeren();
    BezigMetVullen = false;
}

// ---- The buttons.

void frmLedengegevens::cmdAdd_Click()
{
    // Stays up until the numbers have been filled in, so that setting them and moving the focus
    // starts no field rule. Both ways out lower it again.
    BezigMetVullen = true;
    VeldenVrijgeven();
    VoorgesteldGezinsNr.clear();
    for (int i : {0, 1}) {
        QLineEdit* e = UserText[i];
        e->setEnabled(true);
        e->setReadOnly(false);
        e->clear();
        ZetAchtergrond(e, Kleuren::Venster);
        ZetTekstkleur(e, palette().color(QPalette::Text));
    }
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdAnnuleren->setEnabled(true);
    cmdOverzichtLeden->setEnabled(false);
    // While a new member is being typed the list is empty and off, so no other member can be
    // chosen over it.
    lijst->leeg();
    lvwLeden->setEnabled(false);
    UserText[250]->setEnabled(true);
    UserText[250]->setText(FormatDatum(Vandaag(s_)));
    // When no number could be given, NieuweLidnummers has already put the screen back. NieuwRecord
    // is not raised then, so closing asks nothing.
    if (!NieuweLidnummers()) {
        VoorgesteldGezinsNr.clear();
        BezigMetVullen = false;
        return;
    }
    BezigMetVullen = false;
    // From here on reject() asks before it closes, and invoer() marks the input as new.
    NieuwRecord = true;
    RecordGewijzigd = true;
}

void frmLedengegevens::cmdSave_Click()
{
    // The check comes before anything else: a refusal is shown through velden_ and nothing is
    // written. Closing the note afterwards only hides it; its text stays in LidMemo, where
    // SaveFields reads it.
    if (std::optional<Weigering> w = ControleerLidOpslag(s_, invoer())) {
        velden_->toon(s_, this, *w);
        return;
    }
    sluitMemo();
    if (SaveFields())
        VoorgesteldGezinsNr.clear();
}

// Asks the database whether there are members, and not the list, which cmdAdd_Click has emptied.
// With members the list is read again; without them the screen goes back to the state of the empty
// register.
void frmLedengegevens::cmdAnnuleren_Click()
{
    sluitMemo();
    if (!leeg()) {
        lvwLeden->setEnabled(true);
        VulLedenLijst();
        VeldenVrijgeven();
        VeldenBlokkeren();
        cmdOverzichtLeden->setEnabled(true);
    } else {
        lijst->leeg();
        VeldenBlokkeren();
        // Cleared by hand, since this branch does not call VeldenVrijgeven and VeldenBlokkeren
        // leaves field 0 alone.
        UserText[0]->clear();
        legeRegister();
    }
    NieuwRecord = false;
    RecordGewijzigd = false;
    VoorgesteldGezinsNr.clear();
}

void frmLedengegevens::cmdDelete_Click()
{
    // Must come first, because VeldenVrijgeven below empties the number that says which member is
    // meant.
    VoerLidAf(s_.database(), UserText[0]->text());
    VulLedenLijst();
    NieuwRecord = false;
    VeldenVrijgeven();
    VeldenBlokkeren();
    VoorgesteldGezinsNr.clear();
}

void frmLedengegevens::cmdOverzichtLeden_Click()
{
    VoorgesteldGezinsNr.clear();
    shell::OpenFormulier(s_, QStringLiteral("frmLedenOverzicht"), this);
    // Back from the overviews nothing shown before is kept: the rows, the hand-over and the fields
    // are emptied and the members read again.
    lijst->leeg();
    for (int i = 0; i <= 50; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    VeldenVrijgeven();
    VeldenBlokkeren();
    VulLedenLijst();
    cmdAnnuleren->setEnabled(false);
}

// Passes the member shown to the gifts screen. The entry numbers are an agreement with
// frmLedenGiften, which reads them by number. They do not run along with the field numbers: field
// 10 goes to entry 9, field 4 to entry 12, and field 9 is not passed on.
void frmLedengegevens::cmdOmzet_Click()
{
    if (NieuwRecord)
        return;
    for (int i = 1; i <= 99; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    if (UserText[0]->text().trimmed().isEmpty())
        return;
    auto& d = s_.overdracht.DialoogVelden;
    d[0] = UserText[0]->text();
    d[1] = UserText[1]->text();
    d[2] = UserText[2]->text();
    d[3] = UserText[3]->text();
    d[4] = lblStatus->text();
    d[5] = UserText[5]->text();
    d[6] = UserText[6]->text();
    d[7] = UserText[7]->text();
    d[8] = UserText[8]->text();
    d[9] = UserText[10]->text();
    d[10] = Usercombo[0]->currentText();
    d[11] = Usercombo[1]->currentText();
    d[12] = UserText[4]->text();
    // The entries hold text, so the flag travels as a word.
    d[13] = RoepnaamTonen ? QStringLiteral("True") : QStringLiteral("False");
    // The session's openForm gets the first turn; when it returns false, the screen is opened
    // directly.
    if (!s_.openForm(QStringLiteral("frmLedenGiften"), this))
        OpenFrmLedenGiften(s_, this);
}

void frmLedengegevens::cmdEmail_Click()
{
    if (UserText[0]->text().isEmpty())
        return;
    const QString adres = UserText[15]->text().trimmed();
    // The tests stop at the first that fails, so no mail is started for an address that is empty
    // or does not pass CheckEmailAdres. These cases and a failed start share the one message
    // below.
    if (!adres.isEmpty() && CheckEmailAdres(adres) && OpenDocument(this, QStringLiteral("mailto:") + adres))
        return;
    s_.MsgBox(OngeldigEmailMelding, ui::vbExclamation, s_.MeldingTitel, this);
}

// Shows the note over the list or hides it again, and does nothing without a member number.
// pictNotitie follows the text that is in the box now, stored or not.
void frmLedengegevens::PictMemo_Click()
{
    if (UserText[0]->text().isEmpty())
        return;
    if (LidMemo->isHidden()) {
        ZetAchtergrond(LidMemo, Kleuren::Ledger2);
        PlaatsTwips(LidMemo, 180, MemoBoven, 4815, MemoOnder - MemoBoven);
        LidMemo->show();
        LidMemo->raise();
        LidMemo->setFocus(Qt::OtherFocusReason);
    } else {
        LidMemo->hide();
    }
    pictNotitie->setVisible(!LidMemo->toPlainText().trimmed().isEmpty());
}

void frmLedengegevens::sluitMemo()
{
    // PictMemo_Click switches between open and closed, so without this test it would open a note
    // that is hidden. Going through it also brings pictNotitie up to date.
    if (!LidMemo->isHidden())
        PictMemo_Click();
}

// ---- The fields.

// Each box with what entering it does (its colour, its editing form) and what leaving it
// checks; the rules are in Ledengegevens.h. Enter is the box's own (the default button).
void frmLedengegevens::bouwVeldregels()
{
    velden_ = std::make_unique<Invoervelden<LidVak>>(*regels_);
    // Every LidVak is tied to its widget, and the sex list after them, so that cmdSave_Click can
    // show a refusal through velden_. The values of LidVak are the field numbers, which is why the
    // cast works here and the other way round in vak().
    for (const LidVeld& v : LidVelden())
        velden_->noem(LidVak(v.vak), UserText.at(v.vak));
    velden_->noem(LidVak::Geslacht, Usercombo[0]);
    // What all fields share: a check on leaving, and the colour and editing form on entering.
    const auto regel = [this](LidVak v, std::function<std::optional<Weigering>()> check) {
        velden_->veld(v, {.check = std::move(check),
                          .binnen = [this, v](bool tab) { vakBinnen(v, tab); },
                          .geenEnter = true});
    };
    // For the fields that have nothing to check: leaving them restores the colour and refuses
    // nothing.
    const auto alleenKleur = [this](LidVak v) {
        return [this, v]() -> std::optional<Weigering> {
            kleurNaVerlaten(v);
            return std::nullopt;
        };
    };
    const auto vorm = [this](LidVak v, LidVakOordeel (*oordeel)(const Session&, const QString&)) {
        // Captures v and oordeel by value, because the check runs long after this method has
        // returned.
        return [this, v, oordeel] { return verlaat(v, oordeel); };
    };
    regel(LidVak::Lidnr, [this] { return verlaatLidnr(); });
    regel(LidVak::Gezinsnr, [this] { return verlaatGezinsnr(); });
    for (const LidVak v : {LidVak::Achternaam, LidVak::Voorletters, LidVak::Roepnaam, LidVak::Adres, LidVak::Huisnr,
                           LidVak::Woonplaats, LidVak::Land, LidVak::Telnr, LidVak::Mobiel})
        regel(v, alleenKleur(v));
    regel(LidVak::Postcode, vorm(LidVak::Postcode, &VerlaatPostcode));
    regel(LidVak::Gebdatum, vorm(LidVak::Gebdatum, &VerlaatGebdatum));
    regel(LidVak::Banknr, vorm(LidVak::Banknr, &VerlaatBanknr));
    regel(LidVak::Gironr, vorm(LidVak::Gironr, &VerlaatGironr));
    regel(LidVak::Email, [this]() -> std::optional<Weigering> {
        kleurNaVerlaten(LidVak::Email);
        cmdEmail->setEnabled(!vak(LidVak::Email)->text().trimmed().isEmpty());
        return std::nullopt;
    });
}

QLineEdit* frmLedengegevens::vak(LidVak v) const
{
    return UserText.at(int(v));
}

void frmLedengegevens::vakBinnen(LidVak v, bool tab)
{
    QLineEdit* e = vak(v);
    // A read-only field takes no typing, so it does not get the colour of a field in use.
    if (!e->isReadOnly())
        ZetAchtergrond(e, Kleuren::Invoerfocus);
    // The editing form may have another length than the form shown. Its limit is set before its
    // text goes in, so the text meets its own limit; verlaat keeps the same order on the way back.
    const LidVakBinnen b = LidVakBijBinnenkomst(v, e->text());
    if (b.maxLengte > 0)
        setKeyFilterMaxLengte(e, b.maxLengte);
    if (b.tekst) {
        BezigMetVullen = true;
        e->setText(*b.tekst);
        BezigMetVullen = false;
    }
    // By Tab the whole text is chosen; by a click the caret stays where it was put.
    QTimer::singleShot(0, e, [e, tab] {
        // Runs from a timer of zero, once the events at hand are handled, so the handling of the
        // focus itself cannot undo the selection. The field is the context of the timer, so the
        // call lapses if the field is gone by then.
        if (tab)
            e->selectAll();
    });
}

void frmLedengegevens::kleurNaVerlaten(LidVak v)
{
    QLineEdit* e = vak(v);
    if (!e->isReadOnly())
        ZetAchtergrond(e, Kleuren::Venster);
}

// The leaving step shared by the postcode, the birth date and the bank and giro numbers. The given
// function judges the typed text and returns the text to show, a limit where one applies and
// perhaps a refusal; this method only carries that out on the field.
std::optional<Weigering> frmLedengegevens::verlaat(LidVak v, LidVakOordeel (*oordeel)(const Session&, const QString&))
{
    QLineEdit* e = vak(v);
    const LidVakOordeel o = oordeel(s_, e->text());
    // A refused box keeps its colour of the field in use, and its text and caret when the
    // refusal leaves the text as typed.
    if (o.weigering) {
        if (o.getoond != e->text())
            e->setText(o.getoond);
        return o.weigering;
    }
    kleurNaVerlaten(v);
    if (o.maxLengte > 0)
        setKeyFilterMaxLengte(e, o.maxLengte);
    e->setText(o.getoond);
    return std::nullopt;
}

std::optional<Weigering> frmLedengegevens::verlaatLidnr()
{
    QLineEdit* e = vak(LidVak::Lidnr);
    const bool vergrendeld = e->isReadOnly();
    kleurNaVerlaten(LidVak::Lidnr);
    // Whether this is a search depends on three things: the text, whether the number was locked
    // when the field was left, and whether a new member is being entered.
    if (!ZoekGetyptLidnummer(e->text(), vergrendeld, NieuwRecord))
        return std::nullopt;
    // A typed member number: that member, and the focus stays in the number.
    lijst->leeg();
    handel("UserText_LostFocus", [this] { ZoekLidnummer(); });
    // A refusal with nothing filled in is not the same as nullopt: it holds the focus in the
    // field.
    return Weigering{};
}

// Fills in the address that goes with the family number, so it need not be typed again for a next
// member of the family. AdresVanGezin gets both the number in the field and the proposed one; when
// it returns nothing, the address stays as typed. The focus moves on in every case.
std::optional<Weigering> frmLedengegevens::verlaatGezinsnr()
{
    kleurNaVerlaten(LidVak::Gezinsnr);
    handel("UserText_LostFocus", [this] {
        const std::optional<GezinsAdres> a =
            AdresVanGezin(s_.database(), vak(LidVak::Gezinsnr)->text(), VoorgesteldGezinsNr);
        if (!a)
            return;
        // The five parts are replaced together, also where one of them is empty, so that no
        // address is mixed from two families.
        vak(LidVak::Adres)->setText(a->adres);
        vak(LidVak::Huisnr)->setText(a->huisnr);
        vak(LidVak::Postcode)->setText(a->postcode);
        vak(LidVak::Woonplaats)->setText(a->woonplaats);
        vak(LidVak::Land)->setText(a->land);
    });
    return std::nullopt;
}

} // namespace tv::members
