/*
 * Takes in one invoice at a time as a document: an amount line made from the header, counter lines
 * until nothing is left to book, and then a posting that empties the screen for the next one.
 * Choosing a journal opens the header; leaving its last field stores and locks it, which opens the
 * line fields. The stored lines are kept in doc_, in step with the rows of journaal_.
 * BezigMetVullen_ mutes the change handlers while code fills the fields, and blnKopVergrendeld_
 * makes the header handlers leave a stored header alone.
 */
#include "invoicing/frmRelatiesFakturen.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Invoervelden.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "entry/EntryHulp.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringStaat.h"
#include "entry/RegelVelden.h"
#include "invoicing/FaktuurRelatie.h"
#include "invoicing/RelatiesFakturen.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolBar>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// A small marker picture: a filled disc of one colour with a sign in it.
QPixmap Marker(const QColor& kleur, const QString& teken)
{
    // The disc takes 14 of the 16 pixels and the rest stays transparent, so the picture fits on
    // the tool bar as well as on the form.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pa(&p);
    pa.setRenderHint(QPainter::Antialiasing);
    pa.setBrush(kleur);
    pa.setPen(Qt::NoPen);
    pa.drawEllipse(1, 1, 14, 14);
    pa.setPen(Qt::white);
    pa.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, teken);
    return p;
}

QLabel* Plaatje(QWidget* ouder, const char* naam, const QColor& kleur, const QString& teken)
{
    // The label belongs to its parent widget and starts hidden. The caller places it, and later
    // code only shows or hides it.
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->setPixmap(Marker(kleur, teken));
    l->hide();
    return l;
}

// Sets a flag for as long as it lives and puts back what it held.
struct Vullen {
    bool& vlag;
    // The earlier value is kept because these guards nest. If the flag was already true when an
    // inner guard began, it is still true after the inner guard ends, so the outer filling stays
    // muted.
    bool oud;
    explicit Vullen(bool& v) : vlag(v), oud(v) { vlag = true; }
    ~Vullen() { vlag = oud; }
};

using V = FaktuurVeld;

// Each field's place in the form's control arrays: its controls keep the names Usertext<n>
// and Usercombo<n>.
struct Plaats {
    // True for a place in the array of combo boxes, false for one in the array of text fields. The
    // index counts within that array, so {true, 1} and {false, 1} are different controls.
    bool keuze;
    int index;
};
constexpr Plaats PlaatsVan(V v)
{
    // The rows must stand in the order of the enumeration FaktuurVeld, because the field's value
    // is the index into this table. For example, Faktnr gives {false, 9}, which is the control
    // named Usertext9 that bouw() makes with tekstveld(9, ...).
    constexpr Plaats plaatsen[] = {
        {true, 0},   {false, 0},  {false, 1},  {false, 2},  // Dagboek .. Periode
        {false, 3},  {false, 4},  {false, 5},  {false, 6},  {false, 7},  {false, 8}, // Relatie .. Banknr
        {false, 9},  {false, 10}, {false, 11}, {true, 2},   {false, 12}, // Faktnr .. Omschrijving
        {false, 30}, {false, 31}, {false, 32}, {false, 33}, {true, 1},   // Kenmerk1 .. Acceptcode
        {false, 13}, {false, 14}, {false, 15},                            // TeBoeken .. NogTeBoeken
        {true, 20},  {true, 21},  {true, 22},  {false, 20}, {false, 21}, {true, 23}, {false, 22}, // the line
    };
    // This catches a field added without a row, as long as BtwBedrag stays the last one. It
    // compares only the count; two rows that changed places would still compile.
    static_assert(std::size(plaatsen) == std::size_t(V::BtwBedrag) + 1);
    return plaatsen[std::size_t(v)];
}

// The header fields the user types in. UnlockKopVelden opens these again, while the relation's
// details and the totals, which are display only, are not in this list.
constexpr V KopTekstvelden[] = {V::BoekstukNr, V::Boekdatum, V::Periode, V::Relatie,
                                V::Faktnr,     V::Faktdatum, V::Bedrag,  V::Omschrijving};
constexpr V Kopkeuzes[] = {V::Dagboek, V::Acceptcode, V::Betaaltype};
constexpr V Relatievelden[] = {V::Telnr, V::Postbanknr, V::Openstaand, V::Faxnr, V::Banknr};
constexpr V Totaalvelden[] = {V::TeBoeken, V::Geboekt, V::NogTeBoeken};
constexpr V Kenmerkgroepen[] = {V::Kenmerk1, V::Kenmerk2, V::Kenmerk3, V::Kenmerk4};
// The order matters: RegelBox turns a position in this list into the box number that RegelVelden
// expects, and bouw() stores the same boxes at 20 to 23.
constexpr V Regelkeuzes[] = {V::Rekening, V::Kostenplaats, V::RegelOmschrijving, V::BtwKode};
constexpr V Regeltekstvelden[] = {V::RegelBedrag, V::DC, V::BtwBedrag};
// The number the line fields know a line box by: account 0, cost centre 1, description 2, VAT 3.
int RegelBox(V v)
{
    // A field that is no line box gives 4, the length of the list. The event filter relies on that
    // when it tests for a number below 4.
    return int(std::find(std::begin(Regelkeuzes), std::end(Regelkeuzes), v) - std::begin(Regelkeuzes));
}
// the text fields above the line: the header, the relation's details and the totals
// The header fields whose text means an invoice is begun.
constexpr V BegonnenKop[] = {V::Relatie, V::Faktnr, V::Bedrag};

// Wider than KopTekstvelden: the relation's details and the totals are in it too. Locking and
// disabling go over this list, while unlocking uses the shorter one, so those extra fields stay
// read-only afterwards.
constexpr V Bovenvelden[] = {V::BoekstukNr, V::Boekdatum, V::Periode,  V::Relatie,      V::Telnr,    V::Postbanknr,
                             V::Openstaand, V::Faxnr,     V::Banknr,   V::Faktnr,       V::Faktdatum, V::Bedrag,
                             V::Omschrijving, V::TeBoeken, V::Geboekt, V::NogTeBoeken};

// Whether the relation sub-administration dialog opened the screen for one relation: it marks
// itself, the screen's parent, while the screen runs on its behalf.
bool SubadminInvoerActief(const QWidget* opener)
{
    // A form without a parent, or a parent without this property, counts as not active: an unset
    // property converts to false.
    return opener && opener->property("SubadminInvoerActief").toBool();
}

} // namespace

// The line fields get a reference to BezigMetVullen_, so they and the form mute their handlers
// with one and the same flag.
frmRelatiesFakturen::frmRelatiesFakturen(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), rv_(std::make_unique<entry::RegelVelden>(s, this, BezigMetVullen_))
{
    setObjectName(QStringLiteral("frmRelatiesFakturen"));
    // The opener makes the form as a local variable, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    bouw();
    // When loading fails the window still opens, but with its fields closed, so nothing can be
    // typed into a half-loaded screen.
    if (!handel("Form_Load", [this] { Form_Load(); }))
        DisableInvoerVelden();
}

frmRelatiesFakturen::~frmRelatiesFakturen() = default;

QString frmRelatiesFakturen::GetRelatieNr() const
{
    return tekst(V::Relatie)->text();
}

QPushButton* frmRelatiesFakturen::cmdBoekRegel() const
{
    return rv_->cmdBoekRegel;
}

bool frmRelatiesFakturen::RegelBoekbaar() const
{
    return rv_->RegelBoekbaar;
}

QAction* frmRelatiesFakturen::toolbarKnop(const QString& tag) const
{
    // Separators are actions too; they carry no tag and are passed over. An unknown tag gives
    // null, and the callers use the result without a test, so they must pass a tag that bouw() has
    // set.
    for (QAction* a : toolbar_->actions())
        if (a->data().toString() == tag)
            return a;
    return nullptr;
}

void frmRelatiesFakturen::melding(const QString& tekst, int flags)
{
    s_.MsgBox(tekst, flags, {}, this);
}

void frmRelatiesFakturen::zetActief(QWidget* w, bool actief)
{
    entry::RegelVelden::zetVeldActief(w, actief);
}

void frmRelatiesFakturen::zetVergrendeld(QWidget* w, bool vergrendeld)
{
    // Locking makes a control read-only and gives it the inactive colour, but does not disable it,
    // so its contents stay readable. A combo can be locked only when it is a VergrendelCombo.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(vergrendeld);
    else if (auto* c = dynamic_cast<VergrendelCombo*>(w))
        c->setLocked(vergrendeld);
    entry::RegelVelden::zetKleur(w, !vergrendeld);
}

// ---------------------------------------------------------------------------------------------
// building the window

void frmRelatiesFakturen::bouw()
{
    // Builds the controls first, then the key filters, the signals, the field rules and the tab
    // order. The later steps look fields up through tekst() and keuze(), so the arrays ut_ and uc_
    // must be filled before them.
    setWindowTitle(QStringLiteral("Invoeren van factuurgegevens"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* menu = new QMenuBar(this);
    QMenu* bestand = menu->addMenu(QStringLiteral("Bestandsgegevens"));
    bestand->setObjectName(QStringLiteral("mnuInvoerenFacturen0"));
    const QStringList entries = {QStringLiteral("Invoeren grootboekgegevens"), QStringLiteral("Invoeren relatiegegevens")};
    for (int i = 0; i < 2; ++i) {
        sub_[std::size_t(i)] = bestand->addAction(entries[i]);
        sub_[std::size_t(i)]->setObjectName(QStringLiteral("subInvoerenFacturen%1").arg(i));
        connect(sub_[std::size_t(i)], &QAction::triggered, this, [this, i] {
            handel("subInvoerenFacturen_Click", [this, i] { subInvoerenFacturen_Click(i); });
        });
    }
    menu->setGeometry(0, 0, width(), menu->sizeHint().height());
    // The menu bar lies on the form itself, so its height is added to the top of what is placed on
    // the form. Controls inside a frame do not get it, as their frame has already been moved down.
    const int boven = menu->sizeHint().height();

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    auto knop = [this](const QString& tag, const QString& tip, const QColor& kleur, const QString& teken) {
        QAction* a = toolbar_->addAction(QIcon(Marker(kleur, teken)), QString());
        // The tag is the link between a button and its action: Toolbar_ButtonClick branches on it
        // and toolbarKnop finds the button by it.
        a->setData(tag);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, tag] {
            handel("Toolbar_ButtonClick", [this, tag] { Toolbar_ButtonClick(tag); });
        });
    };
    knop(QStringLiteral("new"), QStringLiteral(" Nieuwe relatie toevoegen... "), QColor(40, 120, 60), QStringLiteral("+"));
    toolbar_->addSeparator();
    knop(QStringLiteral("adres"), QStringLiteral(" Adresdetails... "), QColor(40, 80, 160), QStringLiteral("@"));
    toolbar_->addSeparator();
    knop(QStringLiteral("note"), QStringLiteral(" Notitie... "), QColor(200, 150, 20), QStringLiteral("i"));
    toolbar_->setGeometry(0, boven, TwipsNaarPixels(this, 3000), TwipsNaarPixels(this, 420));

    auto plaats = [this, boven](QWidget* w, int left, int top, int breed, int hoog = 315) {
        w->setGeometry(TwipsNaarPixels(this, left), TwipsNaarPixels(this, top) + boven, TwipsNaarPixels(this, breed), TwipsNaarPixels(this, hoog));
    };
    // A field on the form stands below the tool bar; one inside a frame stands in the frame's own place.
    auto plaatsIn = [&](QWidget* w, QWidget* ouder, int left, int top, int breed) {
        if (ouder)
            PlaatsTwips(w, left, top, breed, 315);
        else
            plaats(w, left, top, breed);
    };
    auto label = [&](const QString& tekst, int left, int top, int breed, QWidget* ouder = nullptr) {
        auto* l = new QLabel(tekst, ouder ? ouder : this);
        l->setTextFormat(Qt::PlainText);
        plaatsIn(l, ouder, left, top, breed);
        return l;
    };
    auto tekstveld = [&](int i, int left, int top, int breed, QWidget* ouder = nullptr) {
        auto* e = new QLineEdit(ouder ? ouder : this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        plaatsIn(e, ouder, left, top, breed);
        // The number is the field's place in the array and must agree with PlaatsVan. The array
        // has gaps, which stay null.
        ut_[std::size_t(i)] = e;
        return e;
    };
    auto combo = [&](int i, int left, int top, int breed, QWidget* ouder = nullptr) {
        auto* c = new VergrendelCombo(ouder ? ouder : this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        plaatsIn(c, ouder, left, top, breed);
        uc_[std::size_t(i)] = c;
        return c;
    };
    auto kop = [&](const char* naam, const QString& tekst, int top) {
        QLabel* k = Kopbalk(this, naam, tekst);
        plaats(k, 120, top, 11640, 285);
    };

    // the journal and the document
    kop("lblDagboekgegevens", QStringLiteral("Dagboekgegevens"), 480);
    label(QStringLiteral("Dagboek:"), 180, 840, 1100);
    combo(0, 1320, 840, 3000);
    label(QStringLiteral("Boekstuknr.:"), 4560, 840, 1000);
    tekstveld(0, 5640, 840, 1000);
    label(QStringLiteral("Boekdatum:"), 6840, 840, 900);
    tekstveld(1, 7800, 840, 1300);
    label(QStringLiteral("Periode:"), 9300, 840, 700);
    tekstveld(2, 10080, 840, 500);
    auto* bezig = label(QStringLiteral("Bezig met:"), 180, 1200, 1100);
    bezig->setObjectName(QStringLiteral("Label15"));
    lblSoortFaktuur_ = label(QString(), 1320, 1200, 6000);
    lblSoortFaktuur_->setObjectName(QStringLiteral("lblSoortFaktuur"));

    // the relation
    kop("lblRelatiegegevens", QStringLiteral("Relatiegegevens"), 1560);
    label(QStringLiteral("Relatienr.:"), 180, 1920, 1100);
    tekstveld(3, 1320, 1920, 1500);
    cmdAllRelaties_ = new QPushButton(QStringLiteral("..."), this);
    cmdAllRelaties_->setObjectName(QStringLiteral("cmdAllRelaties"));
    plaats(cmdAllRelaties_, 2850, 1920, 375);
    lblDebCred_ = label(QStringLiteral("Debiteur"), 180, 2280, 1100);
    lblDebCred_->setObjectName(QStringLiteral("lblDebCred"));
    lblDebCred_->hide();
    lblDebiteur_ = label(QStringLiteral("DEBITEUR GEKOZEN"), 1560, 2640, 1900);
    lblDebiteur_->setObjectName(QStringLiteral("lblDebiteur"));
    QPalette rood = lblDebiteur_->palette();
    rood.setColor(QPalette::WindowText, Kleuren::Rood);
    lblDebiteur_->setPalette(rood);
    lblDebiteur_->hide();
    pictDebiteur_[0] = Plaatje(this, "pictDebiteur0", Kleuren::Rood, QStringLiteral("!"));
    plaats(pictDebiteur_[0], 1320, 2640, 240);
    pictDebiteur_[1] = Plaatje(this, "pictDebiteur1", Kleuren::Rood, QStringLiteral("!"));
    plaats(pictDebiteur_[1], 3480, 2640, 240);
    txtAdres_ = new QPlainTextEdit(this);
    txtAdres_->setObjectName(QStringLiteral("txtAdres"));
    txtAdres_->setReadOnly(true);
    txtAdres_->setFocusPolicy(Qt::NoFocus);
    plaats(txtAdres_, 3360, 1920, 3600, 1020);
    pictMemo_ = Plaatje(this, "pictMemo", QColor(200, 150, 20), QStringLiteral("i"));
    plaats(pictMemo_, 7020, 1920, 240);
    // A label has no click signal, so the form watches its mouse events and eventFilter turns a
    // released button into PictMemo_Click.
    pictMemo_->installEventFilter(this);
    label(QStringLiteral("Telnr.:"), 7380, 1920, 1100);
    tekstveld(4, 8520, 1920, 1500);
    label(QStringLiteral("Postbanknr.:"), 7380, 2280, 1100);
    tekstveld(5, 8520, 2280, 1500);
    label(QStringLiteral("Openstaand:"), 7380, 2640, 1100);
    tekstveld(6, 8520, 2640, 1500);
    cmdSaldoSpec_ = new QPushButton(QStringLiteral("..."), this);
    cmdSaldoSpec_->setObjectName(QStringLiteral("cmdSaldoSpec"));
    plaats(cmdSaldoSpec_, 10050, 2640, 375);
    label(QStringLiteral("Faxnr.:"), 7380, 3000, 1100);
    tekstveld(7, 8520, 3000, 1500);
    label(QStringLiteral("Banknr.:"), 7380, 3360, 1100);
    tekstveld(8, 8520, 3360, 1500);

    // the invoice
    kop("lblFactuurgegevens", QStringLiteral("Factuurgegevens"), 3720);
    label(QStringLiteral("Factuurnr.:"), 180, 4080, 1100);
    tekstveld(9, 1320, 4080, 1500);
    cmdFaktnr_ = new QPushButton(QStringLiteral("..."), this);
    cmdFaktnr_->setObjectName(QStringLiteral("cmdFaktnr"));
    plaats(cmdFaktnr_, 2850, 4080, 375);
    label(QStringLiteral("Datum:"), 3480, 4080, 700);
    tekstveld(10, 4200, 4080, 1300);
    // Marker 1 belongs to the invoice date and marker 0 to the booking date; verlaatDatum picks
    // the marker by these numbers.
    pictDateError_[1] = Plaatje(this, "pictDateError1", QColor(220, 120, 0), QStringLiteral("!"));
    plaats(pictDateError_[1], 5520, 4080, 240);
    pictDateError_[0] = Plaatje(this, "pictDateError0", QColor(220, 120, 0), QStringLiteral("!"));
    plaats(pictDateError_[0], 9120, 840, 240);
    label(QStringLiteral("Bedrag:"), 5880, 4080, 700);
    tekstveld(11, 6600, 4080, 1400)->setAlignment(Qt::AlignRight);
    label(QStringLiteral("Betaaltype:"), 180, 4440, 1100);
    combo(2, 1320, 4440, 1500);
    lblKenmerk_ = label(QStringLiteral("Omschrijving:"), 3480, 4440, 1100);
    lblKenmerk_->setObjectName(QStringLiteral("lblKenmerk"));
    // Two containers lie on the same spot: number 0 holds the free description and number 1 the
    // four groups of the payment reference. betaaltypeGekozen shows one and hides the other.
    for (int i = 0; i < 2; ++i) {
        pictKenmerk_[std::size_t(i)] = new QWidget(this);
        pictKenmerk_[std::size_t(i)]->setObjectName(QStringLiteral("pictKenmerk%1").arg(i));
        plaats(pictKenmerk_[std::size_t(i)], 4560, 4440, 3600);
    }
    tekstveld(12, 0, 0, 3600, pictKenmerk_[0]);
    // The groups start 700 twips apart and are 640 wide, so the last one runs from 2100 to 2740
    // and fits in the container of 3600.
    for (int g = 0; g < 4; ++g)
        tekstveld(30 + g, g * 700, 0, 640, pictKenmerk_[1]);
    pictKenmerk_[1]->hide();
    pictError_ = Plaatje(this, "pictError", Kleuren::Rood, QStringLiteral("x"));
    plaats(pictError_, 7440, 4440, 240);
    pictCode_ = new QWidget(this);
    pictCode_->setObjectName(QStringLiteral("pictCode"));
    plaats(pictCode_, 7740, 4440, 1600);
    auto* code = label(QStringLiteral("Code:"), 0, 0, 600, pictCode_);
    code->setObjectName(QStringLiteral("Label8"));
    combo(1, 620, 0, 900, pictCode_);
    pictCode_->hide();

    // the totals
    label(QStringLiteral("Te boeken:"), 8400, 4080, 1200);
    tekstveld(13, 9600, 4080, 1500);
    label(QStringLiteral("Geboekt:"), 8400, 4800, 1200);
    tekstveld(14, 9600, 4800, 1500);
    label(QStringLiteral("Nog te boeken:"), 8400, 5160, 1200);
    tekstveld(15, 9600, 5160, 1500);
    for (V v : {V::Openstaand, V::TeBoeken, V::Geboekt, V::NogTeBoeken})
        tekst(v)->setAlignment(Qt::AlignRight);

    // the lines
    kop("lblBoekingsgegevens", QStringLiteral("Boekingsgegevens"), 5520);
    entry::RegelIndeling indeling;
    // The VAT box takes the room of the reference field this screen has not, so that a chosen
    // code ("21,00% - hoog tarief - inclusief BTW") shows whole; the VAT amount follows it.
    indeling.combos = {{{180, 975}, {1200, 1035}, {2280, 3015}, {7140, 3255}}};
    indeling.bedrag = {5340, 1335};
    indeling.dc = {6720, 375};
    indeling.btwBedrag = {10440, 1035};
    indeling.boekRegel = {10440, 1335};
    rv_->bouw([this, boven](QWidget* w, int left, int top, int breed, int hoog) {
        w->setGeometry(TwipsNaarPixels(this, left), TwipsNaarPixels(this, top) + boven, TwipsNaarPixels(this, breed), TwipsNaarPixels(this, hoog));
    }, 5880, this, indeling);
    // These are the same widgets under a second index: uc_[20] is rv_->uc[0], and so on. The form
    // reaches them as V::Rekening and the rest, the line fields by their own numbers, and a change
    // made through one is seen through the other.
    for (int i = 0; i < 4; ++i) {
        uc_[std::size_t(20 + i)] = rv_->uc[std::size_t(i)];
        rv_->uc[std::size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(20 + i));
    }
    ut_[20] = rv_->bedrag;
    ut_[21] = rv_->dc;
    ut_[22] = rv_->btwBedrag;
    for (int i : {20, 21, 22})
        ut_[std::size_t(i)]->setObjectName(QStringLiteral("Usertext%1").arg(i));
    // The shared line fields come with a relation box and a button for the sub-administration.
    // This screen books for the relation in the header, so they are hidden.
    rv_->relatie->hide();
    rv_->relatieKop->hide();
    rv_->relatie->setObjectName(QStringLiteral("Relatieveld"));
    rv_->cmdSubAdmin->hide();
    btwOption_ = rv_->btwOption;
    btwOption_[0]->setText(QStringLiteral("BTW te vorderen."));
    btwOption_[1]->setText(QStringLiteral("BTW af te dragen."));
    plaats(btwOption_[0], 3480, 4800, 2235, 285);
    plaats(btwOption_[1], 3480, 5100, 2235, 285);
    lblGrootboekNaam_ = label(QString(), 180, 6660, 5115);
    lblGrootboekNaam_->setObjectName(QStringLiteral("lblGrootboekNaam"));

    const QStringList koppen{QStringLiteral("reknr."), QStringLiteral("omschrijving"), QStringLiteral("bedrag"),
                             QStringLiteral("D/C"),    QStringLiteral("BTW"),          QStringLiteral("BTW-bedrag")};
    // The widths go by position with the six headings above. The columns from the third on are
    // aligned right.
    const int breedtes[] = {2055, 4730, 1365, 420, 1305, 1305};
    std::vector<LijstKolom> kolommen;
    for (int c = 0; c < 6; ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = breedtes[c], .rechts = c >= 2});
    journaal_ = new RapportLijstModel(s_, std::move(kolommen), this);
    // The lines of the document in their order: the amount line first.
    lvwJournaal_ = NieuweVasteLijst(this, "lvwJournaal", journaal_);
    plaats(lvwJournaal_, 180, 7320, 11580, 1200);

    cmdDelete_ = new QPushButton(QStringLiteral("&Verwijder boekingsregel"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    plaats(cmdDelete_, 6600, 8580, 1935, 375);
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    plaats(cmdClose_, 8880, 8580, 1335, 375);
    cmdSave_ = new QPushButton(QStringLiteral("&Opslaan"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    plaats(cmdSave_, 10380, 8580, 1335, 375);
    // The form's height shows the bottom row of buttons with the form's margin of 120 twips
    // under it, below the menu bar; its controls stand where the form places them, so the
    // window keeps this size.
    setFixedSize(TwipsNaarPixels(this, 11900), TwipsNaarPixels(this, 8580 + 375 + 120) + boven);
    // In a dialog, Enter would otherwise press an auto-default button. Here Enter has its own
    // meaning in the fields, such as booking a line.
    for (QPushButton* b : {cmdDelete_, cmdClose_, cmdSave_, cmdAllRelaties_, cmdFaktnr_, cmdSaldoSpec_})
        b->setAutoDefault(false);
    // A click on one of these buttons leaves the focus in the field, so it does not set off the
    // check that runs when a field is left.
    for (QPushButton* b : {cmdAllRelaties_, cmdFaktnr_, cmdSaldoSpec_})
        b->setFocusPolicy(Qt::NoFocus);
    connect(cmdAllRelaties_, &QPushButton::clicked, this,
            [this] { handel("cmdAllRelaties_Click", [this] { cmdAllRelaties_Click(); }); });
    connect(cmdFaktnr_, &QPushButton::clicked, this,
            [this] { handel("cmdFaktnr_Click", [this] { cmdFaktnr_Click(); }); });
    connect(cmdSaldoSpec_, &QPushButton::clicked, this,
            [this] { handel("cmdSaldoSpec_Click", [this] { cmdSaldoSpec_Click(); }); });

    // the key filters by each field's kind; the limits apply to typing only
    installKeyFilter(s_, tekst(V::BoekstukNr), QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, tekst(V::Boekdatum));
    installKeyFilter(s_, tekst(V::Periode), QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, tekst(V::Relatie), QString(), 15);
    installKeyFilter(s_, tekst(V::Faktnr), QString(), 12);
    installDatumFilter(s_, tekst(V::Faktdatum));
    installKeyFilter(s_, tekst(V::Bedrag), QStringLiteral("bedrag"), 10);
    installKeyFilter(s_, tekst(V::Omschrijving), QString(), OmschrijvingLengte);
    for (V g : Kenmerkgroepen)
        installKeyFilter(s_, tekst(g), QString(), 4);
    // the form's own handling comes before the key filter
    for (QLineEdit* e : ut_)
        if (e) {
            // Qt calls the filter that was installed last first. Installing the form's filter once
            // more, after the key filters, puts it in front of them.
            e->removeEventFilter(this);
            e->installEventFilter(this);
        }
    // This signal also comes when code sets the index. Usercombo_Click therefore returns while
    // BezigMetVullen_ is set, and code that does want the handling, as in Form_Load, sets the
    // index outside such a guard.
    connect(keuze(V::Dagboek), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        handel("Usercombo_Click", [this] { Usercombo_Click(V::Dagboek); });
    });
    connect(keuze(V::Betaaltype), qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        handel("Usercombo_Click", [this] { Usercombo_Click(V::Betaaltype); });
    });
    // a changed relation number no longer shows the relation's details
    connect(tekst(V::Relatie), &QLineEdit::textChanged, this, [this] {
        if (!BezigMetVullen_)
            handel("Usertext_Change", [this] { ClearRelatieGegevens(); });
    });
    for (V g : Kenmerkgroepen)
        connect(tekst(g), &QLineEdit::textChanged, this, [this] {
            if (!BezigMetVullen_)
                handel("Usertext_Change", [this] { kenmerkGewijzigd(); });
        });
    for (V v : {V::RegelBedrag, V::DC, V::BtwBedrag})
        connect(tekst(v), &QLineEdit::textChanged, this, [this] {
            if (!BezigMetVullen_)
                handel("Usertext_Change", [this] { herzieBoekbaar(); });
        });
    for (QRadioButton* o : btwOption_)
        connect(o, &QRadioButton::toggled, this, [this] {
            if (!BezigMetVullen_)
                herzieBoekbaar();
        });
    // the line boxes: typing completes, a choice from the list is part of the box's check
    for (V v : Regelkeuzes) {
        // The signal textEdited comes for typing only, so text set by code does not start the
        // completion. A box that is not editable has no line edit and is skipped.
        if (QLineEdit* e = keuze(v)->lineEdit())
            connect(e, &QLineEdit::textEdited, this, [this, v](const QString& t) {
                handel("Usercombo_Change", [this, v, t] { Usercombo_Change(v, t); });
            });
        connect(keuze(v), qOverload<int>(&QComboBox::activated), this, [this, v](int) {
            handel("Usercombo_Click", [this, v] { Usercombo_Keuze(v); });
        });
    }
    // The field rules must be made before the buttons and the list below, because this call
    // creates the object regels_ they are registered with.
    bouwVeldregels();
    regels_->knop(rv_->cmdBoekRegel, [this] { handel("cmdBoekRegel_Click", [this] { cmdBoekRegel_Click(); }); });
    regels_->knop(cmdDelete_, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    regels_->knop(cmdSave_, [this] { handel("cmdSave_Click", [this] { cmdSave_Click(); }); });
    regels_->knop(cmdClose_, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    // The row number is copied out of the model index at once, so the handler does not depend on
    // an index that a changed list would make invalid.
    connect(lvwJournaal_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        handel("lvwJournaal_Click", [this, r = i.row()] { lvwJournaal_Click(r); });
    });
    // Enter opens the selected line.
    regels_->bijEnter(lvwJournaal_, [this] {
        if (HuidigeRijGeselecteerd(lvwJournaal_))
            handel("lvwJournaal_Click", [this] { lvwJournaal_Click(HuidigeRij(lvwJournaal_)); });
    });

    // The amount goes on to its description: what is typed after the amount lands there. The
    // payment type, preset to "Bank/giro", comes after the reference fields.
    QList<QWidget*> volgorde = {keuze(V::Dagboek), tekst(V::BoekstukNr), tekst(V::Boekdatum), tekst(V::Periode), tekst(V::Relatie), tekst(V::Faktnr), tekst(V::Faktdatum), tekst(V::Bedrag), tekst(V::Omschrijving),
                                tekst(V::Kenmerk1), tekst(V::Kenmerk2), tekst(V::Kenmerk3), tekst(V::Kenmerk4), keuze(V::Acceptcode), keuze(V::Betaaltype), keuze(V::Rekening), keuze(V::Kostenplaats), keuze(V::RegelOmschrijving), tekst(V::RegelBedrag),
                                tekst(V::DC), keuze(V::BtwKode), tekst(V::BtwBedrag), rv_->cmdBoekRegel, cmdDelete_, cmdClose_, cmdSave_};
    // Each widget is linked to the next one, so the list above is the whole order; a control that
    // is added needs a place in it.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    // Shift+Tab from the description goes back to its payment type, which is chosen before it.
    BijToets(tekst(V::Omschrijving), [this](QObject*, QKeyEvent* k) {
        QComboBox* type = keuze(V::Betaaltype);
        if (k->key() != Qt::Key_Backtab || !type->isEnabled() || type->focusPolicy() == Qt::NoFocus)
            return false;
        type->setFocus(Qt::BacktabFocusReason);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// loading

void frmRelatiesFakturen::Form_Load()
{
    SetBusyPointer();
    strBoekdatum_ = VoorgesteldeBoekdatum(s_);
    lblSoortFaktuur_->setText(QStringLiteral("Nog geen actie gekozen"));
    {
        Vullen v(BezigMetVullen_);
        keuze(V::Betaaltype)->addItems({QStringLiteral("Bank/giro"), QStringLiteral("Acceptgiro")});
        keuze(V::Acceptcode)->addItems({QStringLiteral("12>"), QStringLiteral("13>"), QStringLiteral("14>"), QStringLiteral("15>")});
        keuze(V::Acceptcode)->setCurrentIndex(1);
        // Filling the box selected its first item without the handler running. Going back to -1
        // makes the later step to 0 a real change, which sends the signal.
        keuze(V::Betaaltype)->setCurrentIndex(-1);
    }
    keuze(V::Betaaltype)->setCurrentIndex(0); // its choice shows the description
    setKeyFilterMaxLengte(tekst(V::BoekstukNr), s_.PositiesBoeknr);
    const bool geenRelaties = !tabellen::HeeftRelaties(s_.database());
    FillDagboekCombo();
    // This must follow FillDagboekCombo. The flag is kept because showEvent needs it later, when
    // the message can be shown over the visible form.
    geenDagboek_ = keuze(V::Dagboek)->count() == 0;
    keuze(V::Kostenplaats)->setEnabled(false);
    entry::RegelVelden::zetKleur(keuze(V::Kostenplaats), false);
    if (const QString fout = rv_->VulCodeCombos(); !fout.isEmpty())
        melding(fout, ui::vbExclamation);
    // The fields start closed. Choosing a journal opens the header, and storing the header opens
    // the line.
    InitInvoerVelden();
    rv_->VulRekeningLijst(true);
    if (s_.BTWOptie) {
        vulBtwKodes();
    } else {
        zetActief(keuze(V::BtwKode), false);
        for (QRadioButton* o : btwOption_) {
            o->setEnabled(false);
            o->hide();
        }
    }
    if (s_.BTWOptie) {
        // The option buttons appear only when VAT code 5 exists, and its purchase and sales
        // accounts are kept. The buttons stay disabled for the user: EnableFaktuurKop sets them
        // from the kind of journal.
        if (const auto vijf = tabellen::LeesBTWKodering(s_.database(), 5)) {
            strStandaardBTWInkoop_ = vijf->GrootboekreknrInkoop;
            strStandaardBTWVerkoop_ = vijf->GrootboekreknrVerkoop;
            for (QRadioButton* o : btwOption_) {
                o->show();
                o->setEnabled(false);
                o->setChecked(false);
            }
        }
    }
    rv_->toonBoekbaar(false);
    // This stands after the loading steps because those switch some controls on; done earlier, its
    // effect would be partly undone.
    if (geenRelaties || geenDagboek_)
        DisableInvoerVelden();
    SetDefaultPointer();
    if (geenDagboek_)
        return; // the message follows once the form shows
    // A relation is taken over only when the opener marked itself as active, has passed a number
    // and there are relations at all. LoadRelatie then looks for that number.
    if (SubadminInvoerActief(parentWidget()) && !s_.overdracht.DialoogContext.trimmed().isEmpty() && !geenRelaties)
        LoadRelatie(s_.overdracht.DialoogContext.trimmed());
}

void frmRelatiesFakturen::FillDagboekCombo()
{
    Vullen v(BezigMetVullen_);
    keuze(V::Dagboek)->clear();
    // The text is for the user, the journal's code is stored as the item's data. dagboekGekozen
    // reads the code, so the text can change freely.
    for (const FaktuurDagboek& d : FaktuurDagboeken(s_, SubadminInvoerActief(parentWidget()), s_.overdracht.DialoogVelden[99]))
        keuze(V::Dagboek)->addItem(d.omschrijving, d.kode);
    keuze(V::Dagboek)->setCurrentIndex(-1);
    tekst(V::Boekdatum)->setText(FormatDatum(strBoekdatum_));
}

void frmRelatiesFakturen::vulBtwKodes()
{
    Vullen v(BezigMetVullen_);
    keuze(V::BtwKode)->clear();
    // The code goes in as the item's data, so that it can be selected by value; the guard keeps
    // the filling from being taken for a choice.
    for (const FaktuurBtwKode& k : FaktuurBtwKodes(s_))
        keuze(V::BtwKode)->addItem(k.tekst, k.kode);
    keuze(V::BtwKode)->setCurrentIndex(-1);
}

void frmRelatiesFakturen::InitInvoerVelden()
{
    for (V v : KopTekstvelden) {
        // The focus policy is set back before the field is closed, so that a field opened later
        // can be reached with Tab and mouse again.
        tekst(v)->setFocusPolicy(Qt::StrongFocus);
        zetActief(tekst(v), false);
    }
    for (V v : Relatievelden) {
        // These fields are display only, so they are made read-only instead of being switched off
        // like the header fields above.
        tekst(v)->setReadOnly(true);
        entry::RegelVelden::zetKleur(tekst(v), false);
    }
    for (V v : Totaalvelden) {
        tekst(v)->setReadOnly(true);
        entry::RegelVelden::zetKleur(tekst(v), false);
    }
    {
        Vullen v(BezigMetVullen_);
        tekst(V::Boekdatum)->setText(FormatDatum(VoorgesteldeBoekdatum(s_)));
    }
    zetActief(keuze(V::Betaaltype), false);
    for (V v : Regelkeuzes)
        zetActief(keuze(v), false);
    for (V v : Regeltekstvelden)
        zetActief(tekst(v), false);
    cmdSaldoSpec_->setEnabled(false);
    toolbarKnop(QStringLiteral("adres"))->setEnabled(false);
    toolbarKnop(QStringLiteral("note"))->setEnabled(false);
    cmdFaktnr_->setEnabled(false);
    // The button stays enabled: cmdBoekRegel_Click judges for itself whether the line is complete
    // and does nothing when it is not.
    rv_->cmdBoekRegel->setEnabled(true);
    cmdSave_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdAllRelaties_->setEnabled(false);
    blnAcceptgiro_ = false;
}

void frmRelatiesFakturen::DisableInvoerVelden()
{
    // Closes the header and the line when the screen cannot be used: after a failed load, or
    // without relations or a journal. The menu, the tool bar's new-relation button and "&Sluiten"
    // are left alone, so the user can still add data or leave.
    for (V v : Bovenvelden)
        zetActief(tekst(v), false);
    for (V v : Kopkeuzes)
        zetActief(keuze(v), false);
    for (V v : Regelkeuzes)
        zetActief(keuze(v), false);
    for (V v : Regeltekstvelden)
        zetActief(tekst(v), false);
    cmdAllRelaties_->setEnabled(false);
}

void frmRelatiesFakturen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!eersteKeerGetoond_)
        return;
    // A form can be shown more than once; the flag is lowered first so that the message or the
    // focus step below happens a single time.
    eersteKeerGetoond_ = false;
    if (geenDagboek_) {
        // A message box opened right here would run before the form is on the screen. The timer
        // lets showEvent return first.
        QTimer::singleShot(1, this, [this] {
            SetDefaultPointer();
            melding(QStringLiteral("Er is geen inkoop- en/of verkoopboek aangetroffen.") + CrLf
                        + QStringLiteral("Voordat u facturen kunt ingegeven dient u deze dagboek(en) aan te maken."),
                    ui::vbInformation);
        });
    } else if (blnRelatieOvergenomen_) {
        // The relation is already filled in, so the invoice number is the first field that needs
        // typing. The focus moves after the form has set its own first focus.
        QTimer::singleShot(10, this, [this] { tekst(V::Faktnr)->setFocus(Qt::OtherFocusReason); });
    }
}

// ---------------------------------------------------------------------------------------------
// the header stages

void frmRelatiesFakturen::LoadRelatie(const QString& relnr)
{
    if (!tabellen::HeeftRelaties(s_.database()))
        return;
    BezigMetVullen_ = true;
    if (tabellen::BestaatRelatie(s_.database(), relnr)) {
        ShowRelatieGegevens(relnr);
        if (keuze(V::Dagboek)->count() == 1) {
            // With a single journal there is nothing to choose. ShowRelatieGegevens has lowered
            // BezigMetVullen_ by now, so setting the index runs dagboekGekozen and opens the
            // header, as a choice by the user would.
            keuze(V::Dagboek)->setCurrentIndex(0);
            blnRelatieOvergenomen_ = true;
        }
    }
    BezigMetVullen_ = false;
}

void frmRelatiesFakturen::ShowRelatieGegevens(const QString& relnr)
{
    const auto r = tabellen::LeesRelatie(s_.database(), relnr);
    // A relation that is no longer there changes nothing: the check comes before the first control
    // is touched.
    if (!r)
        return;
    lblDebiteur_->hide();
    pictDebiteur_[0]->hide();
    pictDebiteur_[1]->hide();
    SetRelsoort(r->Relsoort);
    // The view depends on whether the journal is for purchases, so the warning that a debtor was
    // chosen can differ for the same relation between two journals.
    const RelatieWeergave w = RelatieWeergaveVan(s_, *r, blnInkoop_);
    if (!w.soort.isEmpty())
        lblDebCred_->setText(w.soort);
    if (w.debiteurWaarschuwing) {
        lblDebiteur_->show();
        pictDebiteur_[0]->show();
        pictDebiteur_[1]->show();
    }
    lblDebCred_->show();
    // Setting the relation number would otherwise run its change handler, ClearRelatieGegevens,
    // and wipe the details being filled in here.
    BezigMetVullen_ = true;
    txtAdres_->setPlainText(w.adres);
    tekst(V::Relatie)->setText(w.relnr);
    tekst(V::Telnr)->setText(w.telefoon);
    tekst(V::Postbanknr)->setText(w.postbank);
    tekst(V::Banknr)->setText(w.bank);
    tekst(V::Openstaand)->setText(w.saldo);
    tekst(V::Faxnr)->setText(w.fax);
    pictMemo_->setVisible(w.memo);
    // The number that belongs to the details on screen is kept apart from the field, whose text
    // the user may change. Refreshing after the address dialog uses this one.
    getoondeRelatie_ = r->relnr;
    EnableFaktuurGegevens(r->relnr);
    BezigMetVullen_ = false;
}

void frmRelatiesFakturen::EnableFaktuurKop(const QString& omschrijving)
{
    if (blnKopVergrendeld_)
        return;
    for (V v : {V::BoekstukNr, V::Boekdatum, V::Periode, V::Relatie, V::Faktnr, V::Faktdatum, V::Bedrag})
        zetActief(tekst(v), true);
    // What is not a sales journal counts as purchase. The flag also decides which VAT option is
    // set below.
    blnInkoop_ = !IsVerkoopDagboek(omschrijving);
    if (s_.BTWOptie) {
        // For a purchase, option 0 "BTW te vorderen." is set and option 1 cleared; for a sale it
        // is the other way round.
        btwOption_[blnInkoop_ ? 1 : 0]->setChecked(false);
        btwOption_[blnInkoop_ ? 0 : 1]->setChecked(true);
    } else {
        btwOption_[0]->setChecked(false);
        btwOption_[1]->setChecked(false);
    }
    cmdAllRelaties_->setEnabled(true);
}

void frmRelatiesFakturen::EnableFaktuurGegevens(const QString& relnr)
{
    if (blnKopVergrendeld_)
        return;
    toolbarKnop(QStringLiteral("adres"))->setEnabled(true);
    toolbarKnop(QStringLiteral("note"))->setEnabled(true);
    for (V v : {V::Faktnr, V::Faktdatum, V::Bedrag, V::Omschrijving})
        zetActief(tekst(v), true);
    zetActief(keuze(V::Betaaltype), true);
    keuze(V::Betaaltype)->setFocusPolicy(Qt::StrongFocus);
    // Both buttons open lists of what the relation still has open, so without open items they are
    // closed.
    const bool posten = tabellen::HeeftOpenstaandePostenVan(s_.database(), relnr);
    cmdSaldoSpec_->setEnabled(posten);
    cmdFaktnr_->setEnabled(posten);
}

void frmRelatiesFakturen::Usercombo_Click(V v)
{
    // An index of -1 means the box was emptied by code and is no choice. This test is what lets
    // the loading methods set an index without side effects.
    if (BezigMetVullen_ || keuze(v)->currentIndex() < 0)
        return;
    if (v == V::Dagboek)
        dagboekGekozen();
    else
        betaaltypeGekozen();
}

void frmRelatiesFakturen::dagboekGekozen()
{
    if (blnKopVergrendeld_)
        return;
    // The journal is read again by its code, because it may have been removed since the box was
    // filled. The fresh row also gives the document number and the period.
    const auto d = KiesFaktuurDagboek(s_, keuze(V::Dagboek)->currentData().toInt());
    if (!d) {
        melding(DagboekWegMelding, ui::vbExclamation);
        return;
    }
    intDagboekKode_ = d->kode;
    strDagboekOmschrijving_ = d->omschrijving;
    // The header is opened first, because this sets blnInkoop_, on which the later steps of the
    // invoice depend.
    EnableFaktuurKop(d->omschrijving);
    {
        Vullen v(BezigMetVullen_);
        tekst(V::BoekstukNr)->setText(d->boekstukNr);
        tekst(V::Periode)->setText(d->periode);
        // The date offered proposes its own period, as a typed one does.
        StelPeriodeVoor(tekst(V::Periode), s_, VeldDatum(tekst(V::Boekdatum)));
    }
    strBoekstukNr_ = d->boekstukNr;
    lblSoortFaktuur_->setText(d->soortRegel);
    // Holds the highest line number already posted under this document number. It has to be
    // fetched again when the document number changes, as verlaatBoekstukNr does.
    intRegelOffset_ = MaxGeboekteRegelNr(s_, d->boekstukNr);
}

void frmRelatiesFakturen::betaaltypeGekozen()
{
    if (keuze(V::Betaaltype)->currentIndex() == 0) {
        blnAcceptgiro_ = false;
        pictCode_->hide();
        lblKenmerk_->setText(QStringLiteral("Omschrijving:"));
        pictKenmerk_[0]->show();
        pictKenmerk_[1]->hide();
    } else {
        blnAcceptgiro_ = true;
        pictCode_->show();
        if (!tekst(V::Omschrijving)->text().isEmpty()) {
            // Text already typed as a description is moved into the four groups when it can be
            // split as a reference. If it cannot, it is cleared, because the description field is
            // about to be hidden and its contents would no longer be seen.
            if (const auto groepen = SplitsKenmerk(tekst(V::Omschrijving)->text())) {
                for (std::size_t g = 0; g < 4; ++g)
                    tekst(Kenmerkgroepen[g])->setText((*groepen)[g]);
            } else {
                tekst(V::Omschrijving)->clear();
            }
        }
        lblKenmerk_->setText(QStringLiteral("Bet. kenmerk:"));
        pictKenmerk_[0]->hide();
        pictKenmerk_[1]->show();
    }
    // The error marker belongs to the reference as it was; after a change of payment type it no
    // longer says anything.
    pictError_->hide();
}

void frmRelatiesFakturen::ClearRelatieGegevens()
{
    lblDebCred_->hide();
    lblDebiteur_->hide();
    pictDebiteur_[0]->hide();
    pictDebiteur_[1]->hide();
    // The relation number itself is left as typed, since this runs while the user is changing it.
    // The emptied address matters beyond the display: KopWeigering passes it to the header check.
    txtAdres_->clear();
    for (V v : Relatievelden)
        tekst(v)->clear();
    getoondeRelatie_.clear();
}

FaktuurKop frmRelatiesFakturen::faktuurKop() const
{
    FaktuurKop k;
    k.dagboekKode = intDagboekKode_;
    k.inkoop = blnInkoop_;
    k.boekstukNr = tekst(V::BoekstukNr)->text();
    // The date comes in its storage form from VeldDatum, not as the text shown. The period becomes
    // a number, and an empty or unreadable period gives 0.
    k.boekingsDatum = VeldDatum(tekst(V::Boekdatum));
    k.periode = tekst(V::Periode)->text().trimmed().toInt();
    k.boekjaar = s_.HuidigBoekjaar;
    k.relnr = tekst(V::Relatie)->text();
    k.faktnr = tekst(V::Faktnr)->text();
    k.bedrag = bedrag(V::Bedrag);
    return k;
}

std::optional<Weigering> frmRelatiesFakturen::KopWeigering() const
{
    // The check gets the texts as they stand in the fields, so it can tell an empty amount from a
    // typed zero. faktuurKop() could not do that, because it turns both into zero.
    FaktuurKopVelden k;
    k.boekstukNr = tekst(V::BoekstukNr)->text();
    k.boekdatum = tekst(V::Boekdatum)->text();
    k.periode = tekst(V::Periode)->text();
    k.relatie = tekst(V::Relatie)->text();
    k.adres = txtAdres_->toPlainText();
    k.faktnr = tekst(V::Faktnr)->text();
    k.faktdatum = tekst(V::Faktdatum)->text();
    k.bedrag = tekst(V::Bedrag)->text();
    k.betaaltype = keuze(V::Betaaltype)->currentIndex();
    k.omschrijving = tekst(V::Omschrijving)->text();
    k.kenmerk = kenmerk();
    std::optional<Weigering> w = invoicing::IsFaktuurKopCompleet(k);
    // The field number that the check gave is replaced by -1. The callers use the refusal for its
    // message only; compare verlaatKenmerk, which does name a field to send the focus to.
    if (w)
        w->veld = -1;
    return w;
}

void frmRelatiesFakturen::SaveFaktuurRegel()
{
    if (blnKopVergrendeld_)
        return;
    SetBusyPointer();
    strBoekstukNr_ = tekst(V::BoekstukNr)->text();
    const FaktuurKop kop = faktuurKop();
    // The call stores the amount line and brings doc_ up to date. Nothing on the screen has
    // changed yet, so a failure can simply return and leave the header open.
    const FaktuurRegelOpslag opslag = invoicing::SaveFaktuurRegel(s_, kop, doc_);
    if (!opslag.ok()) {
        // nothing was stored: the header stays open and the list as it was
        SetDefaultPointer();
        melding(opslag.melding, opslag.status == FaktuurRegelOpslag::Status::NietOpgeslagen ? ui::vbCritical
                                                                                          : ui::vbExclamation);
        return;
    }
    const QString reknr = opslag.regel.GrootboekReknr;
    LijstRij bedragRegel{
        .cellen = {LijstWaarde::tekst(tabellen::RekeningTekst(s_.database(), reknr, QStringLiteral("n/a"))),
                   LijstWaarde::tekst(FaktuurBedragOmschrijving(tekst(V::BoekstukNr)->text())),
                   LijstWaarde::tekst(FormatBedrag(s_, opslag.regel.Bedrag)), LijstWaarde::tekst(opslag.regel.DCKode),
                   LijstWaarde::tekst(QStringLiteral("n.v.t.")), LijstWaarde::tekst(QString())}};
    // The amount line has the first row. When the header was reopened that row exists and is
    // replaced, so the counter lines below it keep their places; for a new invoice the list is
    // empty and the row is added.
    if (journaal_->aantal() > 0)
        journaal_->zetRij(0, std::move(bedragRegel));
    else
        journaal_->voegToe({std::move(bedragRegel)});
    KiesRij(lvwJournaal_, -1);
    // From here on the document number and the line offset are those of the stored document, not
    // those of the field.
    strBoekstukNr_ = doc_.boekstukNr;
    intRegelOffset_ = doc_.regelOffset;
    UpdateTotalen();
    intRegelBTWKode_ = 0;
    strBTWRekNr_.clear();
    blnRelatieZoekForceren_ = true;
    btwOption_[0]->setChecked(false);
    btwOption_[1]->setChecked(false);
    // A copy of the header as it was stored. cmdSave_Click posts this copy, so what is posted
    // agrees with the stored amount line. It is taken before the lock and renewed when a reopened
    // header is stored again.
    boekingsKop_ = boekingsKop();
    LockKopVelden();
    openRegelVelden();
    // A reopened header has now been stored, which ends the change that lvwJournaal_Click began at
    // the first row.
    if (blnFaktuurRegelWijzigen_) {
        blnRegelWijzigen_ = false;
        lngGeopendeRegel_ = 0;
        lvwJournaal_->setEnabled(true);
    }
    blnFaktuurRegelWijzigen_ = false;
    blnRelatieZoekForceren_ = false;
    // This method runs from the check of the field being left, while the focus is still moving.
    // The timer sets the focus after that move, so it ends in the account box.
    QTimer::singleShot(1, this, [this] { keuze(V::Rekening)->setFocus(Qt::OtherFocusReason); });
    SetDefaultPointer();
}

void frmRelatiesFakturen::openRegelVelden()
{
    // The cost centre is not opened here: whether it is needed depends on the account that will be
    // chosen.
    for (V v : {V::Rekening, V::RegelOmschrijving, V::BtwKode})
        zetActief(keuze(v), true);
    for (V v : Regeltekstvelden)
        zetActief(tekst(v), true);
    // The VAT fields were opened together with the others above and are closed again for an
    // administration without VAT.
    if (!s_.BTWOptie) {
        zetActief(keuze(V::BtwKode), false);
        zetActief(tekst(V::BtwBedrag), false);
    }
}

void frmRelatiesFakturen::UpdateTotalen()
{
    const FaktuurKop kop = faktuurKop();
    Vullen v(BezigMetVullen_);
    // With an empty invoice amount the total already shown is kept and used, instead of being
    // overwritten with zero.
    Currency teBoeken = bedrag(V::TeBoeken);
    if (!tekst(V::Bedrag)->text().trimmed().isEmpty()) {
        teBoeken = TeBoeken(kop);
        ToonBedrag(s_, tekst(V::TeBoeken), teBoeken);
    }
    // The booked total is worked out again from the stored document, not kept as a running sum, so
    // it is right after adding, changing and deleting alike.
    const Currency geboekt = Geboekt(s_, doc_);
    tekst(V::Geboekt)->setText(FormatBedrag(s_, geboekt));
    const Currency nog = NogTeBoeken(teBoeken, geboekt);
    ToonBedrag(s_, tekst(V::NogTeBoeken), nog);
    // Posting needs two things: nothing left to book and a document that holds lines. The second
    // rules out the empty screen, where the difference is zero as well.
    cmdSave_->setEnabled(nog.isZero() && !doc_.leeg());
}

void frmRelatiesFakturen::LockKopVelden()
{
    for (V v : Bovenvelden)
        zetVergrendeld(tekst(v), true);
    for (V g : Kenmerkgroepen)
        zetVergrendeld(tekst(g), true);
    for (V v : Kopkeuzes)
        zetVergrendeld(keuze(v), true);
    // The read-only state stops typing; this flag stops the code. The header's handlers test it
    // before they store, fill or open anything, so both must change together.
    blnKopVergrendeld_ = true;
}

void frmRelatiesFakturen::UnlockKopVelden()
{
    // Only the fields for input are opened again. The relation's details and the totals were
    // locked as well and stay so.
    blnKopVergrendeld_ = false;
    for (V v : KopTekstvelden)
        zetVergrendeld(tekst(v), false);
    for (V g : Kenmerkgroepen)
        zetVergrendeld(tekst(g), false);
    for (V v : Kopkeuzes)
        zetVergrendeld(keuze(v), false);
}

void frmRelatiesFakturen::herzieBoekbaar()
{
    // Completeness is judged afresh from the current contents of the fields, so it can be called
    // at any moment and after any change.
    rv_->toonBoekbaar(entry::IsRegelCompleet(s_, rv_->regelStaat()));
}

// ---------------------------------------------------------------------------------------------
// the fields' rules

QLineEdit* frmRelatiesFakturen::tekst(V v) const
{
    const Plaats p = PlaatsVan(v);
    // Gives null for a field that is a combo box, as keuze() does for a text field. For a valid
    // field one of the two gives its control.
    return p.keuze ? nullptr : ut_[std::size_t(p.index)];
}

QComboBox* frmRelatiesFakturen::keuze(V v) const
{
    const Plaats p = PlaatsVan(v);
    return p.keuze ? uc_[std::size_t(p.index)] : nullptr;
}

// Each field with what leaving it checks, what entering it does and what Enter does in it.
// "&Sluiten" clicked leaves without the checks; none runs while the screen closes. A failure
// of a check is told and lets the focus go.
void frmRelatiesFakturen::bouwVeldregels()
{
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return focusTerug_; });
    velden_ = std::make_unique<Invoervelden<V>>(*regels_);
    // This wraps the checks of the fields. Three outcomes: a check that passes gives true, one
    // that refuses gives false and keeps the focus, and one that throws gives true, because ok ||
    // !gelukt is then met by the second part.
    velden_->rondCheck([this](const std::function<bool()>& check) {
        bool ok = true;
        inValidatie_ = true;
        const bool gelukt = handel("Usertext_Validate", [&] { ok = check(); });
        inValidatie_ = false;
        if (!gelukt)
            BezigMetVullen_ = false;
        return ok || !gelukt;
    });
    auto binnen = [this](std::function<void(bool)> f) {
        // The function is moved into the lambda, so it outlives this method; what it does on entry
        // runs under the same failure handling as the events.
        return [this, f = std::move(f)](bool tab) { handel("Usertext_GotFocus", [&] { f(tab); }); };
    };
    auto selectie = [this, binnen](V v) { return binnen([this, v](bool tab) { selecteerBijBinnenkomst(tekst(v), tab); }); };
    auto boekRegel = [this] { handel("cmdBoekRegel_Click", [this] { cmdBoekRegel_Click(); }); };
    // Runs over the whole enumeration and needs BtwBedrag to be its last value. A field added
    // after it would get no rules and would be unknown to the event filter.
    for (int i = 0; i <= int(V::BtwBedrag); ++i) {
        const V v = V(i);
        velden_->noem(v, keuze(v) ? static_cast<QWidget*>(keuze(v)) : tekst(v));
    }

    // the journal and the document; the period is checked with the header
    velden_->veld(V::BoekstukNr, {.check = [this] { return verlaatBoekstukNr(); }, .binnen = selectie(V::BoekstukNr), .geenEnter = true});
    for (V v : {V::Boekdatum, V::Faktdatum})
        velden_->veld(v, {.check = [this, v] { return verlaatDatum(v); },
                          .binnen = binnen([this, v](bool tab) { datumBinnen(v, tab); }),
                          .geenEnter = true});
    velden_->veld(V::Periode, {.binnen = selectie(V::Periode), .geenEnter = true});
    // the relation: a name typed opens the relation search; Enter searches at once, also for an
    // empty field
    velden_->veld(V::Relatie, {.vraag = [this] { return verlaatRelatie(); },
                               .binnen = selectie(V::Relatie),
                               .enter = [this] {
                                   // The search by Enter does not go through the wrapper above, so
                                   // a failure has to put both flags back here. If BezigMetVullen_
                                   // stayed set, the change handlers would remain mute.
                                   if (!handel("Usertext_Validate", [this] { zoekRelatieMetEnter(); })) {
                                       BezigMetVullen_ = false;
                                       inValidatie_ = false;
                                   }
                               }});
    for (V v : Relatievelden)
        velden_->veld(v, {.binnen = selectie(v), .geenEnter = true});
    // the invoice
    velden_->veld(V::Faktnr, {.check = [this] { return verlaatFaktnr(); }, .binnen = selectie(V::Faktnr), .geenEnter = true});
    velden_->veld(V::Bedrag, {.check = [this] { return verlaatBedrag(); }, .binnen = selectie(V::Bedrag), .geenEnter = true});
    velden_->veld(V::Omschrijving, {.check = [this] { return verlaatOmschrijving(); },
                                    .binnen = binnen([this](bool tab) { omschrijvingBinnen(tab); }),
                                    .geenEnter = true});
    for (V g : Kenmerkgroepen)
        velden_->veld(g, {.check = g == V::Kenmerk4 ? std::function<std::optional<Weigering>()>([this] { return verlaatKenmerk(); })
                                                    : nullptr,
                          .binnen = selectie(g),
                          .geenEnter = true});
    for (V v : Totaalvelden)
        velden_->veld(v, {.binnen = selectie(v), .geenEnter = true});
    // the line: Enter books it
    // an account or a cost centre not in the lists asks whether to add it
    for (V v : Regelkeuzes)
        if (v == V::Rekening || v == V::Kostenplaats)
            velden_->veld(v, {.vraag = [this, v] { return Usercombo_Validate(v); }, .enter = boekRegel});
        else
            velden_->veld(v, {.check = [this, v]() -> std::optional<Weigering> {
                                  // The result is dropped on purpose of the rule's form: for the
                                  // description and the VAT code leaving is not refused, and the
                                  // call is made for its other work, such as judging the line
                                  // again.
                                  Usercombo_Validate(v);
                                  return std::nullopt;
                              },
                              .enter = boekRegel});
    velden_->veld(V::RegelBedrag, {.check = [this] { return verlaatRegelBedrag(); }, .binnen = selectie(V::RegelBedrag), .enter = boekRegel});
    velden_->veld(V::DC, {.check = [this]() -> std::optional<Weigering> {
                              herzieBoekbaar();
                              return std::nullopt;
                          },
                          .binnen = selectie(V::DC),
                          .enter = boekRegel});
    velden_->veld(V::BtwBedrag, {.check = [this] { return verlaatBtwBedrag(); }, .binnen = selectie(V::BtwBedrag), .enter = boekRegel});
}

void frmRelatiesFakturen::selecteerBijBinnenkomst(QLineEdit* e, bool tab)
{
    if (tab)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    else
        e->deselect();
}

void frmRelatiesFakturen::datumBinnen(V v, bool tab)
{
    if (blnKopVergrendeld_)
        return;
    QLineEdit* e = tekst(v);
    // Decides from the present text and the last booking date what to show, with the proposed
    // booking date as a third input. It may give no text, and then the field is left as it is.
    const DatumBinnen d = DatumBijBinnenkomst(e->text(), strBoekdatum_,
                                              QDate::fromString(VoorgesteldeBoekdatum(s_), QStringLiteral("yyyyMMdd")));
    if (d.tekst) {
        Vullen vul(BezigMetVullen_);
        e->setText(*d.tekst);
    }
    // A proposed date is selected even when the field was entered by mouse, so that typing
    // replaces it.
    if (d.voorstel)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    else
        selecteerBijBinnenkomst(e, tab);
}

void frmRelatiesFakturen::omschrijvingBinnen(bool tab)
{
    QLineEdit* e = tekst(V::Omschrijving);
    // The proposal is built from the relation and the invoice number and is offered only while the
    // field can be edited; a locked header keeps the text it was stored with.
    if (!e->isReadOnly())
        if (const auto voorstel = OmschrijvingVoorstel(e->text(), blnAcceptgiro_, tekst(V::Relatie)->text(), tekst(V::Faktnr)->text())) {
            Vullen v(BezigMetVullen_);
            e->setText(*voorstel);
        }
    selecteerBijBinnenkomst(e, tab);
}

// A key in a group of the acceptgiro reference; true when it is taken (not typed).
bool frmRelatiesFakturen::kenmerkToets(int groep, QKeyEvent* k)
{
    QLineEdit* e = tekst(Kenmerkgroepen[groep]);
    // The decision is left to a function that knows only the group, the text, the cursor and the
    // key. A selection start of -1 tells it that nothing is selected.
    switch (KenmerkToets(groep, e->text(), e->cursorPosition(), e->hasSelectedText() ? e->selectionStart() : -1, k->key(), k->text())) {
    case KenmerkStap::Typen:
        return false;
    case KenmerkStap::TypenEnVerder: {
        QLineEdit* volgende = tekst(Kenmerkgroepen[groep + 1]);
        // The key still has to be typed in this group, so the method returns false and the focus
        // moves afterwards. Moving at once would put the character in the next group. This answer
        // needs a following group, so it fits groups 0 to 2.
        QTimer::singleShot(0, volgende, [volgende] {
            volgende->setFocus(Qt::OtherFocusReason);
            volgende->selectAll();
        });
        return false;
    }
    case KenmerkStap::Terug:
        // Here the key is taken: true is returned, so it has no effect in the group that gets the
        // focus.
        tekst(Kenmerkgroepen[groep - 1])->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

QString frmRelatiesFakturen::kenmerk() const
{
    QString k;
    // The groups are joined without a separator, so four full groups of 4 give 16 characters. An
    // incomplete group simply makes the result shorter, which the check of the reference has to
    // notice.
    for (V g : Kenmerkgroepen)
        k += tekst(g)->text();
    return k;
}

// Once a wrong check digit was told, the error marker follows the reference as it is typed.
void frmRelatiesFakturen::kenmerkGewijzigd()
{
    if (!blnKenmerkControle_)
        return;
    const QString k = kenmerk().trimmed();
    // The first character of the reference is its check digit. The marker shows as long as it
    // differs from the one computed for the text typed so far.
    pictError_->setVisible(BerekenControleGetal(k) != k.left(1));
}

std::optional<Weigering> frmRelatiesFakturen::verlaatBoekstukNr()
{
    QLineEdit* e = tekst(V::BoekstukNr);
    // An entry that cannot be used gives no value, and strBoekstukNr_ keeps the last good number.
    // The field is then set back to it, so this check corrects and does not refuse.
    if (const auto nr = VerlatenBoekstukNr(e->text(), s_.PositiesBoeknr))
        strBoekstukNr_ = *nr;
    Vullen v(BezigMetVullen_);
    if (e->text() != strBoekstukNr_)
        e->setText(strBoekstukNr_);
    intRegelOffset_ = MaxGeboekteRegelNr(s_, strBoekstukNr_);
    return std::nullopt;
}

std::optional<Weigering> frmRelatiesFakturen::verlaatDatum(V v)
{
    if (blnKopVergrendeld_)
        return std::nullopt;
    QLineEdit* e = tekst(v);
    const FaktuurDatum d = ControleerInvoerDatum(s_, e->text());
    Vullen vul(BezigMetVullen_);
    if (!d.ok) {
        // A wrong date is replaced by the proposed booking date before the refusal is returned, so
        // the user comes back to a field with a valid date.
        e->setText(ConvertDatum(VoorgesteldeBoekdatum(s_), false));
        return Weigering{FouteDatumMelding};
    }
    e->setText(d.getoond);
    // The storage form is kept with the field, because VeldDatum reads it back from there. The
    // step must follow setText and come before the next line.
    HoudDatum(e, d.opslag);
    // Reads the booking date also when it was the invoice date that was left, so the proposal for
    // the other date keeps following the booking date.
    strBoekdatum_ = VeldDatum(tekst(V::Boekdatum));
    if (v == V::Boekdatum)
        StelPeriodeVoor(tekst(V::Periode), s_, d.opslag);
    const QString jaar = QString::number(s_.klok.vandaag().year());
    // A year other than the current one is marked, not refused. The storage form starts with the
    // year, so its first four characters are compared.
    pictDateError_[v == V::Boekdatum ? 0 : 1]->setVisible(d.opslag.left(4) != jaar);
    return std::nullopt;
}

void frmRelatiesFakturen::zoekRelatieMetEnter()
{
    // The forced mode makes verlaatRelatie search even for an empty field, which it would
    // otherwise let pass.
    blnRelatieZoekForceren_ = true;
    inValidatie_ = true;
    verlaatRelatie();
    inValidatie_ = false;
}

bool frmRelatiesFakturen::verlaatRelatie()
{
    const QString getypt = tekst(V::Relatie)->text();
    const QString t = getypt.trimmed();
    if (!blnRelatieZoekForceren_ && t.isEmpty())
        return true;
    const bool enterModus = blnRelatieZoekForceren_;
    // The mode is copied and reset before the search, so it holds for this one call and a later
    // leave of the field does not search by force.
    blnRelatieZoekForceren_ = false;
    const QString soort = RelatieZoekIndex(s_, t);
    SetBusyPointer();
    RelatieZoekUitkomst u;
    try {
        u = ZoekFaktuurRelatie(s_, t);
    } catch (const std::exception&) {
        u = {}; // a search that cannot be run finds nothing
    }
    // The extra look-up is done only for a single hit that was not found by number. In the other
    // cases the value is false, and the decision below has to go by the search result.
    const bool bestaat = !t.isEmpty() && u.aantal == 1 && !u.opNummer && tabellen::BestaatRelatie(s_.database(), u.relnr);
    SetDefaultPointer();
    // The decision is made apart from its effects: it takes the typed text, the mode and the
    // search result and names one outcome, which the switch then carries out.
    const RelatieVerlaten r = BeslisRelatieVerlaten(t, enterModus, soort, u, bestaat);
    using Soort = RelatieVerlaten::Soort;
    switch (r.soort) {
    case Soort::Vrij:
        return true;
    case Soort::Tonen:
        ShowRelatieGegevens(r.relnr);
        strRelatieNr_ = r.relnr;
        // After Enter the focus has to be moved by hand; after Tab or a click it is already on its
        // way to another field.
        if (enterModus)
            tekst(V::Faktnr)->setFocus(Qt::OtherFocusReason);
        return true;
    case Soort::Onbekend: {
        // The message decides through its result whether the focus may go on. The address is
        // cleared, so the details of an earlier relation do not stand beside the unknown one.
        const bool verder = velden_->toon(Weigering{OnbekendRelatieMelding});
        txtAdres_->clear();
        return verder;
    }
    case Soort::Wissen: {
        strRelatieNr_ = r.relnr;
        // The guard keeps this clearing from running the change handler of the field.
        Vullen v(BezigMetVullen_);
        tekst(V::Relatie)->clear();
        return true;
    }
    case Soort::Zoeken:
        break;
    }
    // The search dialog gets the text as it was typed, with its spaces, while the decisions above
    // used the trimmed text.
    zoekRelatieInDialoog(getypt, soort);
    // After the search the focus stays in the relation field.
    if (regels_->inCheck())
        return false;
    FocusTerug(tekst(V::Relatie));
    return true;
}

std::optional<Weigering> frmRelatiesFakturen::verlaatFaktnr()
{
    QLineEdit* e = tekst(V::Faktnr);
    Vullen v(BezigMetVullen_);
    // The number is judged together with the relation it belongs to, so a change of relation can
    // change the outcome.
    if (std::optional<Weigering> w = ControleerFaktuurnr(s_, tekst(V::Relatie)->text(), e->text())) {
        SetDefaultPointer();
        return w;
    }
    if (e->text() != e->text().trimmed())
        e->setText(e->text().trimmed());
    return std::nullopt;
}

std::optional<Weigering> frmRelatiesFakturen::verlaatBedrag()
{
    QLineEdit* e = tekst(V::Bedrag);
    // An amount is rewritten in the form used on the screen. An empty field stays empty, so the
    // header check can still see that it was not filled in.
    if (!e->text().trimmed().isEmpty())
        ToonBedrag(s_, e, bedrag(V::Bedrag));
    return std::nullopt;
}

// An empty or unreadable amount counts as zero. A caller that must tell the two apart has to look
// at the text itself, as UpdateTotalen does.
Currency frmRelatiesFakturen::bedrag(V v) const { return VeldBedrag(s_, tekst(v)).value_or(Currency()); }

// Leaving the description forward stores the header, once it is complete; going back out of
// it with Shift+Tab is free (a Shift held for a capital letter changes nothing).
std::optional<Weigering> frmRelatiesFakturen::verlaatOmschrijving()
{
    blnShiftInKenmerk_ = regels_->verlaatReden() == Qt::BacktabFocusReason;
    if (!s_.BTWOptie) {
        zetActief(keuze(V::BtwKode), false);
        zetActief(tekst(V::BtwBedrag), false);
    }
    if (blnShiftInKenmerk_) {
        blnShiftInKenmerk_ = false;
        return std::nullopt;
    }
    // With a locked header there is nothing to store. Without this test, walking through the
    // fields of a stored invoice would store it again.
    if (blnKopVergrendeld_)
        return std::nullopt;
    if (std::optional<Weigering> w = KopWeigering())
        return w;
    SaveFaktuurRegel();
    return std::nullopt;
}

std::optional<Weigering> frmRelatiesFakturen::verlaatRegelBedrag()
{
    {
        Vullen v(BezigMetVullen_);
        ToonBedrag(s_, tekst(V::RegelBedrag), bedrag(V::RegelBedrag));
        // There are three outcomes: compute the VAT from the line's code, keep what stands there,
        // or clear it. It depends on the VAT option, the account and whether the VAT still follows
        // the amount.
        switch (entry::BeslisBtwNaBedrag(s_.BTWOptie, keuze(V::Rekening)->currentText(), rv_->RekeningGeldig, rv_->BTWAutomatisch)) {
        case entry::BtwNaBedrag::Berekenen:
            ToonBedrag(s_, tekst(V::BtwBedrag), rv_->regelSplitsing().btw);
            break;
        case entry::BtwNaBedrag::Houden:
            break;
        case entry::BtwNaBedrag::Wissen:
            tekst(V::BtwBedrag)->clear();
            break;
        }
    }
    // The guard above muted the change handlers that would have judged the line, so it is done
    // here, once the guard has ended.
    herzieBoekbaar();
    return std::nullopt;
}

// An emptied VAT amount follows the computation again; a typed one is shown as an amount.
std::optional<Weigering> frmRelatiesFakturen::verlaatBtwBedrag()
{
    QLineEdit* e = tekst(V::BtwBedrag);
    if (e->text().trimmed().isEmpty()) {
        // As long as this is true, leaving the line amount may overwrite the VAT amount. Typing in
        // the VAT field sets it to false in eventFilter.
        rv_->BTWAutomatisch = true;
    } else {
        Vullen v(BezigMetVullen_);
        ToonBedrag(s_, e, bedrag(V::BtwBedrag));
    }
    herzieBoekbaar();
    return std::nullopt;
}

void frmRelatiesFakturen::zoekRelatieInDialoog(const QString& getypt, const QString& soort)
{
    // The session's handover fields are the only link with the dialog: the typed text and the
    // index to search by go in, and the chosen number comes back in DialoogVelden entry 99.
    s_.overdracht.DialoogContext = getypt;
    s_.overdracht.FormOpdracht = soort;
    openDialoog(QStringLiteral("frmOrderRelgegevens"));
    s_.overdracht.FormOpdracht.clear();
    const QString gekozen = s_.overdracht.DialoogVelden[99].trimmed();
    // The number is looked up before it is used, because the dialog may return one that does not
    // exist. Nothing chosen leaves the field as it was typed.
    if (!gekozen.isEmpty() && tabellen::BestaatRelatie(s_.database(), gekozen)) {
        ShowRelatieGegevens(gekozen);
        strRelatieNr_ = gekozen;
        tekst(V::Relatie)->selectAll();
    }
    // Emptied after use, so the next dialog that is cancelled does not seem to return this
    // relation.
    s_.overdracht.DialoogVelden[99].clear();
}

// The reference is checked when its last group is left; a refusal is told and the focus goes
// where the person takes it, a wrong check digit puts it in the first group.
std::optional<Weigering> frmRelatiesFakturen::verlaatKenmerk()
{
    switch (ControleerBetalingskenmerk(kenmerk())) {
    case KenmerkOordeel::Onjuist:
        return Weigering{.melding = OnjuistKenmerkMelding, .verder = true};
    case KenmerkOordeel::Controlefout:
        // said, and the focus to the reference's first group once it has gone on
        blnKenmerkControle_ = true;
        pictError_->show();
        // Two settings work together here: verder lets the focus leave, and veld then names the
        // first group as its destination.
        return Weigering{.melding = KenmerkControleMelding(), .veld = int(V::Kenmerk1), .verder = true};
    case KenmerkOordeel::Goed:
        break;
    }
    pictError_->hide();
    // A stored header is only checked for its reference here and is not stored again.
    if (blnKopVergrendeld_)
        return std::nullopt;
    // an incomplete header is said; the focus goes on
    if (std::optional<Weigering> w = KopWeigering()) {
        w->verder = true;
        return w;
    }
    SaveFaktuurRegel();
    return std::nullopt;
}

void frmRelatiesFakturen::cmdAllRelaties_Click()
{
    if (blnKopVergrendeld_ || !tabellen::HeeftRelaties(s_.database()))
        return;
    s_.overdracht.DialoogContext = tekst(V::Relatie)->text();
    // Unlike the search from the field, this one passes no index: the whole list is opened, with
    // the present text as its context.
    s_.overdracht.FormOpdracht.clear();
    openDialoog(QStringLiteral("frmOrderRelgegevens"));
    s_.overdracht.FormOpdracht.clear();
    const QString gekozen = s_.overdracht.DialoogVelden[99].trimmed();
    if (!gekozen.isEmpty()) {
        if (tabellen::BestaatRelatie(s_.database(), gekozen)) {
            ShowRelatieGegevens(gekozen);
            strRelatieNr_ = gekozen;
            // A relation chosen here completes that part of the header, so the focus goes on to
            // the invoice number. In the other cases it returns to the relation with its text
            // selected, ready to be typed over.
            tekst(V::Faktnr)->setFocus(Qt::OtherFocusReason);
        } else {
            tekst(V::Relatie)->setFocus(Qt::OtherFocusReason);
            tekst(V::Relatie)->selectAll();
        }
        s_.overdracht.DialoogVelden[99].clear();
    } else {
        tekst(V::Relatie)->setFocus(Qt::OtherFocusReason);
        tekst(V::Relatie)->selectAll();
    }
    SetDefaultPointer();
}

// ---------------------------------------------------------------------------------------------
// the lines

void frmRelatiesFakturen::ClearRegelVelden()
{
    Vullen v(BezigMetVullen_);
    // A new line starts with a VAT amount that is computed and an account that still has to be
    // checked. Left over from the previous line, these two flags would make the new one look
    // further along than it is.
    rv_->BTWAutomatisch = true;
    rv_->RekeningGeldig = false;
    QComboBox* rek = keuze(V::Rekening);
    zetActief(rek, true);
    rek->setCurrentIndex(-1);
    rek->setEditText(QString());
    // The property holds the number of the account that the line was loaded with, so it has to go
    // together with the text.
    rek->setProperty("Tag", QString());
    keuze(V::Kostenplaats)->setCurrentIndex(-1);
    // Stays closed until an account is chosen that asks for a cost centre.
    zetActief(keuze(V::Kostenplaats), false);
    zetActief(keuze(V::RegelOmschrijving), true);
    keuze(V::RegelOmschrijving)->setCurrentIndex(-1);
    keuze(V::RegelOmschrijving)->setEditText(QString());
    for (V v : Regeltekstvelden) {
        zetActief(tekst(v), true);
        tekst(v)->clear();
    }
    // The loop above opened the VAT amount with the other fields; this closes the VAT part again
    // until the account calls for it.
    rv_->DisableBTWVelden();
    btwOption_[0]->setChecked(false);
    btwOption_[1]->setChecked(false);
    lblGrootboekNaam_->clear();
}

void frmRelatiesFakturen::DisableRegelVelden()
{
    // Does the same emptying as ClearRegelVelden but leaves the fields closed. It is used when the
    // header has to be filled in first, for a new invoice or a reopened one.
    Vullen v(BezigMetVullen_);
    for (V v : Regelkeuzes) {
        keuze(v)->setCurrentIndex(-1);
        if (v != V::BtwKode)
            keuze(v)->setEditText(QString());
        zetActief(keuze(v), false);
    }
    keuze(V::Rekening)->setProperty("Tag", QString());
    for (V v : Regeltekstvelden) {
        tekst(v)->clear();
        zetActief(tekst(v), false);
    }
    rv_->toonBoekbaar(false);
    rv_->DisableBTWVelden();
    lblGrootboekNaam_->clear();
}

bool frmRelatiesFakturen::Usercombo_Validate(V v)
{
    // While this flag is set the check is skipped and the focus may go.
    if (checkMislukt_)
        return true;
    SetBusyPointer();
    if (v != V::BtwKode) {
        // Leaving the box ends its list. The account and cost centre boxes may have been widened
        // over their neighbours and go back to their normal width.
        rv_->LijstOpen = false;
        if (v == V::Rekening || v == V::Kostenplaats)
            rv_->zetBreed(RegelBox(v), false);
    }
    bool ok = true;
    // A failure in the check shows its box and ends the check; the focus stays in the box.
    const bool gelukt = MetFoutafhandeling(
        [&] {
            if (v == V::Rekening)
                ok = verlaatRekening();
            else if (v == V::Kostenplaats)
                ok = rv_->verlaatKostenplaats(this);
        },
        [&](const std::exception* fout) {
            // A failure can leave the flag set by a guard-less filling; without this the change
            // handlers would stay mute after the message.
            BezigMetVullen_ = false;
            SetDefaultPointer();
            s_.MsgBox(entry::ValidatieFoutMelding(fout), ui::vbCritical, QStringLiteral("Foutmelding"), this);
        });
    if (!gelukt)
        ok = false;
    BezigMetVullen_ = false;
    // The check may have changed fields while their handlers were muted, so the line is judged
    // again whatever the result was.
    herzieBoekbaar();
    SetDefaultPointer();
    return ok;
}

bool frmRelatiesFakturen::verlaatRekening()
{
    // The old account is read first, because choosing the new one changes the fields it is read
    // from. The comparison of the two is needed further down.
    const QString oudeRekening = rv_->regelRekening();
    const entry::RegelVelden::RekeningKeuze k = rv_->KiesRekening(this);
    using Soort = entry::RegelVelden::RekeningKeuze::Soort;
    // Both cases drop the VAT and the account name. They differ in the result: an empty box may be
    // left, a refused account holds the focus.
    if (k.soort == Soort::Leeg || k.soort == Soort::Geweigerd) {
        rv_->DisableBTWVelden();
        lblGrootboekNaam_->clear();
        return k.soort == Soort::Leeg;
    }
    if (k.soort == Soort::Verdwenen)
        return false;
    entry::RekeningOvernameStaat staat;
    staat.dc = tekst(V::DC)->text();
    staat.btwOptie = s_.BTWOptie;
    // For a line opened from the list this is true, so that taking over its account can respect
    // the VAT fields that were loaded with it.
    staat.regelGeladen = blnBTWVeldenBehouden_;
    staat.oudeRekening = oudeRekening;
    // Works out what the account means for the line without touching the fields; the next call
    // applies it. The side, the VAT and the name all follow from this one result.
    const entry::RekeningOvername o = entry::NeemRekeningOver(*k.rekening, staat);
    rv_->PasRekeningToe(*k.rekening, o);
    intRegelBTWKode_ = o.btwKode;
    lblGrootboekNaam_->setText(o.naam);
    return true;
}

void frmRelatiesFakturen::Usercombo_Change(V v, const QString& getypt)
{
    if (BezigMetVullen_)
        return;
    // The descriptions already used in this invoice, from the list's second column, serve as
    // candidates for completion. The other boxes get an empty list.
    std::vector<QString> omschrijvingen;
    if (v == V::RegelOmschrijving)
        for (int r = 0; r < journaal_->aantal(); ++r)
            omschrijvingen.push_back(journaal_->tekst(r, 1));
    // Typing another account ends the protection of the VAT fields loaded with a line. While a
    // line is being loaded this does not apply, since the text then comes from the program.
    if (rv_->zoekBijTypen(RegelBox(v), getypt, laatsteToets_, omschrijvingen) && v == V::Rekening && !blnRegelLaden_)
        blnBTWVeldenBehouden_ = false;
    herzieBoekbaar();
}

void frmRelatiesFakturen::Usercombo_Keuze(V v)
{
    if (BezigMetVullen_ || keuze(v)->currentIndex() < 0)
        return;
    rv_->LijstOpen = false;
    if (v == V::Rekening) {
        rv_->ActiveerRekeningVelden();
    } else if (v == V::BtwKode) {
        // a chosen VAT code always computes the VAT amount, also over a typed one
        Vullen v(BezigMetVullen_);
        rv_->BTWAutomatisch = true;
        // The computed amount goes in under the guard, so it is not taken for a change by the
        // user; the line is judged afterwards.
        ToonBedrag(s_, tekst(V::BtwBedrag), rv_->regelSplitsing().btw);
    }
    herzieBoekbaar();
}

void frmRelatiesFakturen::cmdBoekRegel_Click()
{
    // Enter in a line field comes here without leaving that field. Moving the focus first runs its
    // check, which can still change the amount, the account or the VAT.
    FocusNaarKnop(rv_->cmdBoekRegel);
    // The check just run may have changed the outcome, so completeness is judged again before the
    // stored answer is used.
    herzieBoekbaar();
    if (!rv_->RegelBoekbaar)
        return;
    SetBusyPointer();
    ProcessJournaalpostRegel();
    SetDefaultPointer();
}

void frmRelatiesFakturen::ProcessJournaalpostRegel()
{
    if (!entry::IsRegelCompleet(s_, rv_->regelStaat()))
        return;
    // The amount line of the header must be there before a counter line can be added, since it
    // holds the first position of the document.
    if (journaal_->aantal() == 0) {
        melding(QStringLiteral("Er zijn geen journaalpostregels aangetroffen"), ui::vbExclamation);
        return;
    }
    const QString omschrijving = keuze(V::RegelOmschrijving)->currentText();
    // the amount column shows what is stored: the amount excluding VAT with the typed VAT
    const QString excl = FormatBedrag(s_, rv_->regelSplitsing().excl);
    // Position 0 means a new line. A line that was opened has its position counted from 1, with
    // the amount line at 1, so a counter line has 2 or more.
    const int positie = blnRegelWijzigen_ ? lngGeopendeRegel_ : 0;
    const FaktuurRegelOpslag r = SaveTegenregel(s_, faktuurKop(), rv_->regelWaarden(), doc_, positie);
    if (!r.ok()) {
        // stored nowhere: nothing is listed and the line stays in the fields
        SetDefaultPointer();
        melding(r.melding, r.status == FaktuurRegelOpslag::Status::NietOpgeslagen ? ui::vbCritical : ui::vbExclamation);
        return;
    }
    LijstRij rij = rv_->lijstRij(excl);
    // The line fields deliver a row that also has the relation; cutting it to six cells fits it to
    // the columns made in bouw().
    rij.cellen.resize(6); // this list shows no relation
    // Positions count from 1 and rows from 0: changing position 3 replaces row 2, while a new line
    // in a list of three rows becomes row 3.
    const int geplaatst = positie > 0 ? positie - 1 : journaal_->aantal();
    if (positie > 0)
        journaal_->zetRij(geplaatst, std::move(rij));
    else
        journaal_->voegToe({std::move(rij)});
    KiesRij(lvwJournaal_, -1);
    lvwJournaal_->scrollTo(journaal_->index(geplaatst, 0));
    // Remembered for a new line only. After a change the string stays empty, and the fields are
    // then left blank for the next line.
    strLaatsteGrootboekReknr_ = positie > 0 ? QString() : r.regel.GrootboekReknr;
    blnRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = false;
    blnBTWVeldenBehouden_ = false;
    blnKenmerkControle_ = false;
    lngGeopendeRegel_ = 0;
    cmdDelete_->setEnabled(false);
    // Comes after the store, because the totals are taken from doc_. The remainder it shows is
    // read back a few lines below.
    UpdateTotalen();
    ClearRegelVelden();
    const bool klaar = bedrag(V::NogTeBoeken).isZero();
    cmdSave_->setEnabled(klaar);
    if (klaar) {
        cmdSave_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The next line is offered the same description and account, as invoices often have several
    // lines alike. The guard keeps these texts from starting the completion.
    if (!strLaatsteGrootboekReknr_.isEmpty()) {
        Vullen v(BezigMetVullen_);
        keuze(V::RegelOmschrijving)->setEditText(omschrijving);
        const auto rek = entry::LeesRegelRekening(s_, strLaatsteGrootboekReknr_);
        keuze(V::Rekening)->setEditText(rek ? tabellen::RekeningTekst(rek->GrootboekReknr, rek->Omschrijving)
                                 : strLaatsteGrootboekReknr_);
        // The account is selected as a whole, so typing replaces it and Enter or Tab accepts it.
        keuze(V::Rekening)->lineEdit()->selectAll();
    }
    keuze(V::Rekening)->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::lvwJournaal_Click(int index)
{
    // A click can also take a selection away; then the row is no longer selected and nothing is
    // opened.
    if (index < 0 || index >= journaal_->aantal() || !lvwJournaal_->selectionModel()->isRowSelected(index, QModelIndex()))
        return;
    // Row 0 is position 1, the amount line. The position is kept apart from the selection, so
    // deleting and storing go on working with the line that was opened.
    const int positie = index + 1;
    blnRegelWijzigen_ = true;
    lngGeopendeRegel_ = positie;
    if (positie == 1) {
        // the header opens again; storing it rewrites the amount line
        blnTegenregelWijzigen_ = false;
        DisableRegelVelden();
        UnlockKopVelden();
        blnBTWVeldenBehouden_ = false;
        blnFaktuurRegelWijzigen_ = true;
        cmdDelete_->setEnabled(false);
        keuze(V::Dagboek)->setFocus(Qt::OtherFocusReason);
        return;
    }
    blnFaktuurRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = true;
    // The header may be open because the amount line was clicked before; opening a counter line
    // closes it again.
    LockKopVelden();
    // Must be set before the account box is left for the first time, because verlaatRekening
    // passes it on as the sign that the VAT came from a stored line.
    blnBTWVeldenBehouden_ = true;
    EditJournaalpostRegel(positie);
    // Loading the line may have failed and closed the form, and then no focus or button should be
    // set any more.
    if (!isVisible())
        return;
    keuze(V::Rekening)->setFocus(Qt::OtherFocusReason);
    cmdDelete_->setEnabled(true);
}

void frmRelatiesFakturen::regelNietGevonden(const QString& procedure)
{
    SetDefaultPointer();
    melding(OnbekendeFoutTekst({InvoerenFakturenModule, procedure}, {}, 0, {}), ui::vbCritical);
    // the screen closes; its close removes only its own lines
    Form_Unload();
    focusTerug_ = true;
    done(QDialog::Rejected);
}

void frmRelatiesFakturen::EditJournaalpostRegel(int positie)
{
    SetBusyPointer();
    std::optional<entry::JournaalRegel> r;
    // The position is tested against doc_ before it is used as an index. For a position outside it
    // the record stays empty and takes the same path as one that was not found.
    if (positie >= 1 && positie <= int(doc_.regels.size()))
        r = entry::ZoekJournaalRegel(
            s_, entry::BoekstukRecordTeller(doc_.boekstukNr, doc_.regels[std::size_t(positie - 1)], s_.PositiesBoeknr));
    // A line that has been posted in the meantime may not be changed any more and is treated like
    // a missing one.
    if (!r || r->MutatieGeboekt) {
        regelNietGevonden(QStringLiteral("EditJournaalpostRegel"));
        return;
    }
    blnRegelLaden_ = true;
    // The fields are emptied first, so that what this line does not have, such as a cost centre or
    // VAT, is not left over from another line.
    ClearRegelVelden();
    Vullen v(BezigMetVullen_);
    const auto rek = entry::LeesRegelRekening(s_, r->GrootboekReknr);
    keuze(V::Rekening)->setEditText(tabellen::RekeningTekst(r->GrootboekReknr, rek ? rek->Omschrijving : QStringLiteral("(n/a)")));
    keuze(V::Rekening)->setProperty("Tag", r->GrootboekReknr);
    // An account that no longer exists is still shown, with "(n/a)" as its name, but is not valid,
    // which keeps the line from being taken as complete without a new choice.
    rv_->RekeningGeldig = rek.has_value();
    // The value -1 stands for no cost centre; the box then stays closed, as ClearRegelVelden left
    // it.
    if (r->Kostenplaats != -1) {
        zetActief(keuze(V::Kostenplaats), true);
        SetCodeComboValue(keuze(V::Kostenplaats), r->Kostenplaats);
    }
    keuze(V::RegelOmschrijving)->setEditText(r->Omschrijving);
    // The amount has to be in place before the VAT part below, because the computed VAT is worked
    // out from this field.
    ToonBedrag(s_, tekst(V::RegelBedrag), r->Bedrag);
    tekst(V::DC)->setText(r->DCKode.toUpper());
    if (s_.BTWOptie && r->BTWKODE != -1) {
        rv_->EnableBTWVelden();
        SetCodeComboValue(keuze(V::BtwKode), r->BTWKODE);
        if (!r->BtwBedrag.isZero())
            ToonBedrag(s_, tekst(V::BtwBedrag), r->BtwBedrag);
        // a VAT amount that differs from what the code gives was typed, and stays the user's
        const Currency berekend = rv_->btwSplitsing(bedrag(V::RegelBedrag), true, Currency(), rv_->gekozenBtwKode()).btw;
        // If the code gives 21,00 and 21,00 was stored, the VAT goes on following the amount. If
        // 20,99 was stored, the flag becomes false and that amount is kept.
        rv_->BTWAutomatisch = berekend == r->BtwBedrag;
        btwOption_[0]->setChecked(r->BTWOptieTeVorderen);
        btwOption_[1]->setChecked(r->BTWOptieTeBetalen);
    } else {
        rv_->DisableBTWVelden();
    }
    blnRegelLaden_ = false;
    herzieBoekbaar();
    SetDefaultPointer();
}

void frmRelatiesFakturen::cmdDelete_Click()
{
    FocusNaarKnop(cmdDelete_);
    // only the counter line that was opened is deleted, wherever the selection went since
    if (!blnRegelWijzigen_ || lngGeopendeRegel_ < 2) {
        cmdDelete_->setEnabled(false);
        return;
    }
    const int antw = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
    // "No" is the default button, so Enter pressed by accident deletes nothing. After that answer
    // the line stays in the fields, still open.
    if (antw == ui::vbYes) {
        DeleteJournaalpostRegel(lngGeopendeRegel_);
        // The delete closes the form when the line cannot be found; the rest would then work on a
        // screen that is gone.
        if (!isVisible())
            return;
        ClearRegelVelden();
    }
    UpdateTotalen();
    cmdDelete_->setEnabled(false);
    // With fewer than two rows only the amount line is left, and a document without a counter line
    // cannot be posted.
    if (journaal_->aantal() < 2) {
        cmdSave_->setEnabled(false);
        keuze(V::Rekening)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool klaar = bedrag(V::NogTeBoeken).isZero();
    cmdSave_->setEnabled(klaar);
    if (klaar)
        cmdSave_->setFocus(Qt::OtherFocusReason);
    else
        keuze(V::Rekening)->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::DeleteJournaalpostRegel(int positie)
{
    // The stored line goes first and the list follows only when that succeeded, so the list does
    // not lose a line that still exists.
    if (!DeleteTegenregel(s_, doc_, positie)) {
        regelNietGevonden(QStringLiteral("DeleteJournaalpostRegel"));
        return;
    }
    // The list is built again without the deleted row: deleting position 3 of four keeps rows 0, 1
    // and 3. The rows then have the same order as the lines in doc_, on which finding a line by
    // its position depends.
    std::vector<LijstRij> rest;
    for (int i = 0; i < journaal_->aantal(); ++i)
        if (i != positie - 1)
            rest.push_back(journaal_->rij(i));
    journaal_->zet(std::move(rest));
    // a confirmed delete ends the change
    blnRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = false;
    blnBTWVeldenBehouden_ = false;
    lngGeopendeRegel_ = 0;
}

FaktuurBoekingKop frmRelatiesFakturen::boekingsKop() const
{
    FaktuurBoekingKop k;
    k.relnr = tekst(V::Relatie)->text();
    k.relsoort = intRelsoort_;
    k.faktuurnr = tekst(V::Faktnr)->text().trimmed();
    k.faktuurdatum = VeldDatum(tekst(V::Faktdatum));
    k.faktuurbedrag = bedrag(V::Bedrag);
    // One field of the booking takes either text: the description for "Bank/giro", the joined
    // groups of the reference for "Acceptgiro".
    if (keuze(V::Betaaltype)->currentIndex() == 0) {
        k.betalingskenmerk = tekst(V::Omschrijving)->text().trimmed();
    } else {
        k.betalingskenmerk = kenmerk().trimmed();
    }
    // The first two characters of the choice are stored, so "13>" becomes "13". For "Bank/giro",
    // or without a choice, the text "-1" says that there is no code.
    k.acceptcode = keuze(V::Betaaltype)->currentIndex() == 0 || keuze(V::Acceptcode)->currentIndex() < 0 ? QStringLiteral("-1")
                                                                             : keuze(V::Acceptcode)->currentText().left(2);
    return k;
}

void frmRelatiesFakturen::cmdSave_Click()
{
    FocusNaarKnop(cmdSave_);
    // The button is disabled during posting and after moving the focus its field check may have
    // closed it, so its state is tested again here. The flag stops a second start while the first
    // still runs.
    if (boekingBezig_ || !cmdSave_->isEnabled())
        return;
    if (doc_.leeg()) {
        cmdSave_->setEnabled(false);
        return;
    }
    FaktuurBoekingVerzoek v;
    v.doc = doc_;
    // The header that was stored with the amount line is posted, not the present contents of the
    // fields.
    v.kop = boekingsKop_;
    // the amount line reopened counts as a change too: its header is not stored as shown
    v.regelInWijziging = blnTegenregelWijzigen_ || blnFaktuurRegelWijzigen_;
    entry::GeenSubAdministratie geenSubAdmin;
    cmdSave_->setEnabled(false);
    boekingBezig_ = true;
    SetBusyPointer();
    const entry::PostResult r = postInvoice(s_, v, geenSubAdmin);
    SetDefaultPointer();
    boekingBezig_ = false;
    if (!r.ok()) {
        // After a refusal nothing on the screen is cleared and the button opens again, so the user
        // can correct the invoice and try once more.
        cmdSave_->setEnabled(true);
        using St = entry::PostResult::Status;
        // The four situations named here get the exclamation icon; other failures get the critical
        // one.
        const int icoon = r.status == St::LineBeingChanged || r.status == St::DocumentNotFound
                                  || r.status == St::AccountMissing || r.status == St::JournalMissing
                              ? ui::vbExclamation
                              : ui::vbCritical;
        melding(r.melding, icoon);
        return;
    }
    // ready for the next invoice of the same journal
    journaal_->leeg();
    DisableRegelVelden();
    // The header must be unlocked before SetNieuwBoekstuk below, because EnableFaktuurKop returns
    // at once while it is locked.
    UnlockKopVelden();
    for (V v : {V::Faktnr, V::Faktdatum, V::Bedrag, V::Omschrijving})
        tekst(v)->clear();
    for (V v : Totaalvelden)
        tekst(v)->clear();
    for (V g : Kenmerkgroepen)
        tekst(g)->clear();
    cmdSave_->setEnabled(false);
    // The document is posted, so its lines must be let go: Form_Unload deletes what doc_ still
    // holds when the screen closes.
    doc_ = FaktuurDocument{};
    intRegelOffset_ = 0;
    txtAdres_->clear();
    intRegelBTWKode_ = 0;
    strBTWRekNr_.clear();
    blnRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = false;
    blnFaktuurRegelWijzigen_ = false;
    lngGeopendeRegel_ = 0;
    SetNieuwBoekstuk();
    strBoekstukNr_.clear();
    tekst(V::Relatie)->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::SetNieuwBoekstuk()
{
    const auto d = KiesFaktuurDagboek(s_, intDagboekKode_);
    // When the journal has disappeared the header keeps its old document number and relation, and
    // the user can choose another journal.
    if (!d)
        return;
    // Opens the header for the same journal again, so the user can go on without choosing it a
    // second time. The new document number and period come from the row just read.
    EnableFaktuurKop(d->omschrijving);
    {
        Vullen v(BezigMetVullen_);
        tekst(V::BoekstukNr)->setText(d->boekstukNr);
        tekst(V::Periode)->setText(d->periode);
    }
    tekst(V::Relatie)->clear(); // its change handling clears the relation shown
    lblSoortFaktuur_->setText(d->soortRegel);
    intRegelOffset_ = MaxGeboekteRegelNr(s_, d->boekstukNr);
}

// ---------------------------------------------------------------------------------------------
// the dialogs reached from the screen

void frmRelatiesFakturen::openDialoog(const QString& naam)
{
    // the dialogs that work on the screen's relation read it from here
    setProperty("RelatieNr", GetRelatieNr());
    s_.openForm(naam, this);
}

void frmRelatiesFakturen::Toolbar_ButtonClick(const QString& tag)
{
    if (tag == u"new") {
        openDialoog(QStringLiteral("frmRelaties"));
    } else if (tag == u"adres") {
        s_.overdracht.AanroependForm = AanroepFakturen;
        s_.overdracht.AanroepNotitieAdres = AanroepFakturen;
        openDialoog(QStringLiteral("frmOrderAdres"));
        s_.overdracht.AanroepNotitieAdres.clear();
        // The address may have been changed in the dialog, so the relation is read and shown
        // again. It goes by the number that was shown, not by the field, which may hold half-typed
        // text.
        if (!getoondeRelatie_.isEmpty())
            ShowRelatieGegevens(getoondeRelatie_);
    } else if (tag == u"note") {
        s_.overdracht.AanroependForm = AanroepFakturen;
        s_.overdracht.AanroepNotitieAdres = AanroepFakturen;
        openDialoog(QStringLiteral("frmOrderNotitie"));
        s_.overdracht.AanroependForm.clear();
        s_.overdracht.AanroepNotitieAdres.clear();
        // The relation is read again because the note may have been written or emptied in the
        // dialog. Without a known relation the marker is hidden.
        const auto r = tabellen::LeesRelatie(s_.database(), GetRelatieNr());
        pictMemo_->setVisible(r && MemoZichtbaar(r->Memoveld));
    }
}

void frmRelatiesFakturen::PictMemo_Click()
{
    s_.overdracht.AanroependForm = AanroepFakturen;
    s_.overdracht.AanroepNotitieAdres = AanroepFakturen;
    openDialoog(QStringLiteral("frmOrderNotitie"));
    s_.overdracht.AanroependForm.clear();
    s_.overdracht.AanroepNotitieAdres.clear();
}

void frmRelatiesFakturen::subInvoerenFacturen_Click(int index)
{
    // The index is the place of the entry in the menu that bouw() makes: 0 for the ledger
    // accounts, 1 for the relations.
    openDialoog(index == 0 ? QStringLiteral("frmGrootboek") : QStringLiteral("frmRelaties"));
}

void frmRelatiesFakturen::cmdFaktnr_Click()
{
    s_.overdracht.AanroependForm = AanroepFakturen;
    openDialoog(QStringLiteral("frmRelatiesFaktnrs"));
    s_.overdracht.AanroependForm.clear();
    // The dialog works on the screen's relation, and afterwards the user goes on with the number.
    tekst(V::Faktnr)->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::cmdSaldoSpec_Click()
{
    s_.overdracht.DialoogContext = AanroepFakturen;
    openDialoog(QStringLiteral("frmOpenstaandePosten"));
    s_.overdracht.DialoogContext.clear();
    tekst(V::Relatie)->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// closing

void frmRelatiesFakturen::DeleteOnverwerkteJournaalpost()
{
    invoicing::DeleteOnverwerkteJournaalpost(s_, doc_);
}

bool frmRelatiesFakturen::FactuurBegonnen() const
{
    // True only for an invoice that exists nowhere but on the screen: the header is open, nothing
    // is listed, a journal is chosen and at least one of the telling fields is filled. The
    // document number and the dates do not count, as they are offered by the program.
    return !blnKopVergrendeld_ && journaal_->aantal() == 0 && keuze(V::Dagboek)->currentIndex() >= 0
           && std::any_of(std::begin(BegonnenKop), std::end(BegonnenKop),
                          [this](V v) { return !tekst(v)->text().trimmed().isEmpty(); });
}

void frmRelatiesFakturen::cmdClose_Click()
{
    // There are two questions for two situations: stored lines that are lost, or typed text that
    // is. A screen with neither closes without asking.
    if (journaal_->aantal() > 0) {
        const int antw = s_.MsgBox(
            QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!") + CrLf + CrLf
                + QStringLiteral("Weet u zeker dat u het invoeren facturen wilt beëindigen?") + CrLf
                + QStringLiteral("(De onverwerkte journaalpost gaat bij het sluiten verloren.)"),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
        if (antw != ui::vbYes) {
            SetDefaultPointer();
            return;
        }
        SetBusyPointer();
        // Removed here, before closing, because done() brings no close event and Form_Unload would
        // not run.
        DeleteOnverwerkteJournaalpost();
        journaal_->leeg();
        SetDefaultPointer();
    } else if (FactuurBegonnen()) {
        // An invoice begun but not stored yet: what was typed goes only when the user says so.
        const int antw = s_.MsgBox(BegonnenFactuurVraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
        if (antw != ui::vbYes)
            return;
    }
    focusTerug_ = true; // no field is checked any more
    done(QDialog::Accepted);
}

void frmRelatiesFakturen::Form_Unload()
{
    // Either sign is enough: rows in the list, or lines in the document. After a posting or an
    // earlier clean-up that emptied both, there is nothing to do.
    if (journaal_->aantal() > 0 || !doc_.leeg()) {
        DeleteOnverwerkteJournaalpost();
        journaal_->leeg();
    }
}

void frmRelatiesFakturen::closeEvent(QCloseEvent* e)
{
    // the close box removes the unposted lines without asking
    focusTerug_ = true;
    // Runs through the failure handling, so an error while removing the lines is told and the
    // window still closes.
    handel("Form_Unload", [this] { Form_Unload(); });
    QDialog::closeEvent(e);
}

void frmRelatiesFakturen::reject()
{
    // Escape does not close the screen; the close box comes through closeEvent
}

// ---------------------------------------------------------------------------------------------
// events of the fields

bool frmRelatiesFakturen::eventFilter(QObject* o, QEvent* e)
{
    // Every event of the fields runs under the failure handling; the inner call does the work.
    if (!filterBinnen_) {
        // The first call raises the flag and calls itself; the second call sees it, lowers it at
        // once and does the work. Because it is lowered again so early, events that arise during
        // the work, for instance in a dialog, get their own failure handling.
        filterBinnen_ = true;
        bool afgehandeld = false;
        MetFoutafhandeling([&] { afgehandeld = eventFilter(o, e); },
                           [&](const std::exception* fout) {
                               filterBinnen_ = false;
                               BezigMetVullen_ = false;
                               inValidatie_ = false;
                               SetDefaultPointer();
                               melding(OnbekendeFoutTekst({InvoerenFakturenModule, QStringLiteral("Usertext_Validate")}, {},
                                                          fout),
                                       ui::vbCritical);
                               // When handling a key failed, the key counts as taken, so it does
                               // not reach the field after the message. Other events go on as
                               // usual.
                               afgehandeld = e->type() == QEvent::KeyPress;
                           });
        filterBinnen_ = false;
        return afgehandeld;
    }
    filterBinnen_ = false;
    if (o == pictMemo_) {
        if (e->type() == QEvent::MouseButtonRelease)
            handel("PictMemo_Click", [this] { PictMemo_Click(); });
        return QDialog::eventFilter(o, e);
    }
    // The first three line boxes have lists that the line fields handle themselves; the VAT box is
    // not among them.
    for (int b = 0; b < 3; ++b)
        if (rv_->uc[std::size_t(b)] && o == rv_->uc[std::size_t(b)]->view()) {
            if (rv_->lijstGebeurtenis(b, e))
                return true;
            return QDialog::eventFilter(o, e);
        }
    if (!velden_)
        return QDialog::eventFilter(o, e); // the form is being built
    // The typing in a line box happens in its inner line edit, which the rules do not know as a
    // field. The loop below translates it to the box it belongs to.
    auto v = velden_->welk(o);
    for (V b : Regelkeuzes)
        if (o == keuze(b)->lineEdit())
            v = b;
    if (!v)
        return QDialog::eventFilter(o, e);
    const int box = RegelBox(*v);
    if (e->type() == QEvent::FocusIn && box < 4)
        keuze(*v)->raise(); // a widened box lies over its neighbours
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Remembered for Usercombo_Change, which comes after the key and passes it to the completion,
    // so that this can tell the key that caused the change.
    laatsteToets_ = k->key();
    if (box < 4)
        return rv_->comboToets(box, k, this);
    if (*v == V::BtwBedrag)
        rv_->BTWAutomatisch = false; // a typed VAT amount is the user's
    // Gives 4 for a field that is not part of the reference, in the same way as RegelBox does for
    // the line boxes.
    const auto groep = std::find(std::begin(Kenmerkgroepen), std::end(Kenmerkgroepen), *v) - std::begin(Kenmerkgroepen);
    if (groep < 4)
        return kenmerkToets(int(groep), k);
    return QDialog::eventFilter(o, e);
}

void OpenFrmRelatiesFakturen(Session& s, QWidget* parent)
{
    frmRelatiesFakturen f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
