#include "invoicing/frmRelatiesFakturen.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Session.h"
#include "common/Veldregels.h"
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
    auto* l = new QLabel(ouder);
    l->setObjectName(QLatin1String(naam));
    l->setPixmap(Marker(kleur, teken));
    l->hide();
    return l;
}

// Sets a flag for as long as it lives and puts back what it held.
struct Vullen {
    bool& vlag;
    bool oud;
    explicit Vullen(bool& v) : vlag(v), oud(v) { vlag = true; }
    ~Vullen() { vlag = oud; }
};

constexpr int KopTekstvelden[] = {0, 1, 2, 3, 9, 10, 11, 12};

// Whether the relation sub-administration dialog opened the screen for one relation: it marks
// itself, the screen's parent, while the screen runs on its behalf.
bool SubadminInvoerActief(const QWidget* opener)
{
    return opener && opener->property("SubadminInvoerActief").toBool();
}

} // namespace

frmRelatiesFakturen::frmRelatiesFakturen(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), rv_(std::make_unique<entry::RegelVelden>(s, this, BezigMetVullen_))
{
    setObjectName(QStringLiteral("frmRelatiesFakturen"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    bouw();
    if (!handel("Form_Load", [this] { Form_Load(); }))
        DisableInvoerVelden();
}

frmRelatiesFakturen::~frmRelatiesFakturen() = default;

QString frmRelatiesFakturen::GetRelatieNr() const
{
    return ut_[3]->text();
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
    const int boven = menu->sizeHint().height();

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    auto knop = [this](const QString& tag, const QString& tip, const QColor& kleur, const QString& teken) {
        QAction* a = toolbar_->addAction(QIcon(Marker(kleur, teken)), QString());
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
    for (int i = 0; i < 2; ++i) {
        pictKenmerk_[std::size_t(i)] = new QWidget(this);
        pictKenmerk_[std::size_t(i)]->setObjectName(QStringLiteral("pictKenmerk%1").arg(i));
        plaats(pictKenmerk_[std::size_t(i)], 4560, 4440, 3600);
    }
    tekstveld(12, 0, 0, 3600, pictKenmerk_[0]);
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
    for (int i : {6, 13, 14, 15})
        ut_[std::size_t(i)]->setAlignment(Qt::AlignRight);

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
    for (int i = 0; i < 4; ++i) {
        uc_[std::size_t(20 + i)] = rv_->uc[std::size_t(i)];
        rv_->uc[std::size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(20 + i));
    }
    ut_[20] = rv_->bedrag;
    ut_[21] = rv_->dc;
    ut_[22] = rv_->btwBedrag;
    for (int i : {20, 21, 22})
        ut_[std::size_t(i)]->setObjectName(QStringLiteral("Usertext%1").arg(i));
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
    const int breedtes[] = {2055, 4730, 1365, 420, 1305, 1305};
    std::vector<LijstKolom> kolommen;
    for (int c = 0; c < 6; ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = breedtes[c], .rechts = c >= 2});
    journaal_ = new RapportLijstModel(s_, std::move(kolommen), this);
    // The lines of the document in their order: the amount line first.
    journaal_->zetVasteVolgorde();
    lvwJournaal_ = NieuweLijst(this, "lvwJournaal", journaal_);
    lvwJournaal_->setTabKeyNavigation(false); // Tab leaves the list, as it always did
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
    for (QPushButton* b : {cmdDelete_, cmdClose_, cmdSave_, cmdAllRelaties_, cmdFaktnr_, cmdSaldoSpec_})
        b->setAutoDefault(false);
    for (QPushButton* b : {cmdAllRelaties_, cmdFaktnr_, cmdSaldoSpec_})
        b->setFocusPolicy(Qt::NoFocus);
    connect(cmdAllRelaties_, &QPushButton::clicked, this,
            [this] { handel("cmdAllRelaties_Click", [this] { cmdAllRelaties_Click(); }); });
    connect(cmdFaktnr_, &QPushButton::clicked, this,
            [this] { handel("cmdFaktnr_Click", [this] { cmdFaktnr_Click(); }); });
    connect(cmdSaldoSpec_, &QPushButton::clicked, this,
            [this] { handel("cmdSaldoSpec_Click", [this] { cmdSaldoSpec_Click(); }); });

    // the key filters by each field's kind; the limits apply to typing only
    installKeyFilter(s_, ut_[0], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, ut_[1]);
    installKeyFilter(s_, ut_[2], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, ut_[3], QString(), 15);
    installKeyFilter(s_, ut_[9], QString(), 12);
    installDatumFilter(s_, ut_[10]);
    installKeyFilter(s_, ut_[11], QStringLiteral("bedrag"), 10);
    installKeyFilter(s_, ut_[12], QString(), 32);
    for (int g = 30; g < 34; ++g)
        installKeyFilter(s_, ut_[std::size_t(g)], QString(), 4);
    // the form's own handling comes before the key filter
    for (QLineEdit* e : ut_)
        if (e) {
            e->removeEventFilter(this);
            e->installEventFilter(this);
        }
    for (int i : {0, 1, 2}) {
        uc_[std::size_t(i)]->installEventFilter(this);
        connect(uc_[std::size_t(i)], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int) {
            handel("Usercombo_Click", [this, i] { Usercombo_Click(i); });
        });
    }
    for (int i : {0, 1, 2, 3, 9, 10, 11, 12, 21, 30, 31, 32, 33})
        connect(ut_[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] {
            handel("Usertext_Change", [this, i] { Usertext_Change(i); });
        });
    for (int i : {20, 22})
        connect(ut_[std::size_t(i)], &QLineEdit::textChanged, this, [this] {
            if (!BezigMetVullen_)
                herzieBoekbaar();
        });
    for (QRadioButton* o : btwOption_)
        connect(o, &QRadioButton::toggled, this, [this] {
            if (!BezigMetVullen_)
                herzieBoekbaar();
        });
    // the line boxes: typing completes, a choice from the list is part of the box's check
    for (int i = 20; i < 24; ++i) {
        if (QLineEdit* e = uc_[std::size_t(i)]->lineEdit())
            connect(e, &QLineEdit::textEdited, this, [this, i](const QString& tekst) {
                handel("Usercombo_Change", [this, i, tekst] { Usercombo_Change(i, tekst); });
            });
        connect(uc_[std::size_t(i)], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            handel("Usercombo_Click", [this, i] { Usercombo_Keuze(i); });
        });
    }
    // The leave checks of the fields and the line boxes. "&Sluiten" clicked leaves without
    // them; none runs while the screen closes. A failure of a check is told and lets the
    // focus go.
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return focusTerug_; });
    auto check = [this](int i, bool combo) {
        return [this, i, combo] {
            // Going back out of the description with Shift+Tab is free; a Shift held for a
            // capital letter changes nothing.
            if (!combo && i == 12)
                blnShiftInKenmerk_ = regels_->verlaatReden() == Qt::BacktabFocusReason;
            bool ok = true;
            inValidatie_ = true;
            const bool gelukt = handel("Usertext_Validate", [&] { ok = combo ? Usercombo_Validate(i) : Usertext_Validate(i); });
            inValidatie_ = false;
            if (!gelukt)
                BezigMetVullen_ = false;
            return ok || !gelukt;
        };
    };
    for (std::size_t i = 0; i < ut_.size(); ++i)
        if (ut_[i]) {
            regels_->bijVerlaten(ut_[i], std::function<bool()>(check(int(i), false)));
            regels_->bijBinnenkomst(ut_[i], [this, i](bool tab) {
                handel("Usertext_GotFocus", [this, i, tab] { Usertext_GotFocus(int(i), tab); });
            });
        }
    for (int i = 20; i < 24; ++i)
        regels_->bijVerlaten(uc_[std::size_t(i)], std::function<bool()>(check(i, true)));
    regels_->knop(rv_->cmdBoekRegel, [this] { handel("cmdBoekRegel_Click", [this] { cmdBoekRegel_Click(); }); });
    regels_->knop(cmdDelete_, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    regels_->knop(cmdSave_, [this] { handel("cmdSave_Click", [this] { cmdSave_Click(); }); });
    regels_->knop(cmdClose_, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    connect(lvwJournaal_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        handel("lvwJournaal_Click", [this, r = i.row()] { lvwJournaal_Click(r); });
    });
    lvwJournaal_->installEventFilter(this); // Enter opens the selected line

    QList<QWidget*> volgorde = {uc_[0], ut_[0], ut_[1], ut_[2], ut_[3], ut_[9], ut_[10], ut_[11], uc_[2], ut_[12],
                                ut_[30], ut_[31], ut_[32], ut_[33], uc_[1], uc_[20], uc_[21], uc_[22], ut_[20],
                                ut_[21], uc_[23], ut_[22], rv_->cmdBoekRegel, cmdDelete_, cmdClose_, cmdSave_};
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
}

// ---------------------------------------------------------------------------------------------
// loading

void frmRelatiesFakturen::Form_Load()
{
    SetBusyPointer();
    strBoekdatum_ = s_.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    lblSoortFaktuur_->setText(QStringLiteral("Nog geen actie gekozen"));
    {
        Vullen v(BezigMetVullen_);
        uc_[2]->addItems({QStringLiteral("Bank/giro"), QStringLiteral("Acceptgiro")});
        uc_[1]->addItems({QStringLiteral("12>"), QStringLiteral("13>"), QStringLiteral("14>"), QStringLiteral("15>")});
        uc_[1]->setCurrentIndex(1);
        uc_[2]->setCurrentIndex(-1);
    }
    uc_[2]->setCurrentIndex(0); // its choice shows the description
    setKeyFilterMaxLengte(ut_[0], s_.PositiesBoeknr);
    const bool geenRelaties = !tabellen::HeeftRelaties(s_.database());
    FillDagboekCombo();
    geenDagboek_ = uc_[0]->count() == 0;
    uc_[21]->setEnabled(false);
    entry::RegelVelden::zetKleur(uc_[21], false);
    if (const QString fout = rv_->VulCodeCombos(); !fout.isEmpty())
        melding(fout, ui::vbExclamation);
    InitInvoerVelden();
    rv_->VulRekeningLijst(true);
    if (s_.BTWOptie) {
        vulBtwKodes();
    } else {
        zetActief(uc_[23], false);
        for (QRadioButton* o : btwOption_) {
            o->setEnabled(false);
            o->hide();
        }
    }
    if (s_.BTWOptie) {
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
    if (geenRelaties || geenDagboek_)
        DisableInvoerVelden();
    SetDefaultPointer();
    if (geenDagboek_)
        return; // the message follows once the form shows
    if (SubadminInvoerActief(parentWidget()) && !s_.DialoogContext.trimmed().isEmpty() && !geenRelaties)
        LoadRelatie(s_.DialoogContext.trimmed());
}

void frmRelatiesFakturen::FillDagboekCombo()
{
    Vullen v(BezigMetVullen_);
    uc_[0]->clear();
    for (const FaktuurDagboek& d : FaktuurDagboeken(s_, SubadminInvoerActief(parentWidget()), s_.DialoogVelden[99]))
        uc_[0]->addItem(d.omschrijving, d.kode);
    uc_[0]->setCurrentIndex(-1);
    ut_[1]->setText(FormatDatum(strBoekdatum_));
}

void frmRelatiesFakturen::vulBtwKodes()
{
    Vullen v(BezigMetVullen_);
    uc_[23]->clear();
    for (const FaktuurBtwKode& k : FaktuurBtwKodes(s_))
        uc_[23]->addItem(k.tekst, k.kode);
    uc_[23]->setCurrentIndex(-1);
}

void frmRelatiesFakturen::InitInvoerVelden()
{
    for (int i : KopTekstvelden) {
        ut_[std::size_t(i)]->setFocusPolicy(Qt::StrongFocus);
        zetActief(ut_[std::size_t(i)], false);
    }
    for (int i : {4, 5, 6, 7, 8, 13, 14, 15}) {
        ut_[std::size_t(i)]->setReadOnly(true);
        entry::RegelVelden::zetKleur(ut_[std::size_t(i)], false);
    }
    {
        Vullen v(BezigMetVullen_);
        ut_[1]->setText(FormatDatum(s_.klok.vandaag().toString(QStringLiteral("yyyyMMdd"))));
    }
    zetActief(uc_[2], false);
    for (int i : {20, 21, 22, 23})
        zetActief(uc_[std::size_t(i)], false);
    for (int i : {20, 21, 22})
        zetActief(ut_[std::size_t(i)], false);
    cmdSaldoSpec_->setEnabled(false);
    toolbarKnop(QStringLiteral("adres"))->setEnabled(false);
    toolbarKnop(QStringLiteral("note"))->setEnabled(false);
    cmdFaktnr_->setEnabled(false);
    rv_->cmdBoekRegel->setEnabled(true);
    cmdSave_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdAllRelaties_->setEnabled(false);
    blnAcceptgiro_ = false;
}

void frmRelatiesFakturen::DisableInvoerVelden()
{
    for (int i = 0; i <= 15; ++i)
        zetActief(ut_[std::size_t(i)], false);
    for (int i : {0, 1, 2, 20, 21, 22, 23})
        zetActief(uc_[std::size_t(i)], false);
    for (int i : {20, 21, 22})
        zetActief(ut_[std::size_t(i)], false);
    cmdAllRelaties_->setEnabled(false);
}

void frmRelatiesFakturen::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!eersteKeerGetoond_)
        return;
    eersteKeerGetoond_ = false;
    if (geenDagboek_) {
        QTimer::singleShot(1, this, [this] {
            SetDefaultPointer();
            melding(QStringLiteral("Er is geen inkoop- en/of verkoopboek aangetroffen.") + CrLf
                        + QStringLiteral("Voordat u facturen kunt ingegeven dient u deze dagboek(en) aan te maken."),
                    ui::vbInformation);
        });
    } else if (blnRelatieOvergenomen_) {
        QTimer::singleShot(10, this, [this] { ut_[9]->setFocus(Qt::OtherFocusReason); });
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
        if (uc_[0]->count() == 1) {
            uc_[0]->setCurrentIndex(0);
            blnRelatieOvergenomen_ = true;
        }
    }
    BezigMetVullen_ = false;
}

void frmRelatiesFakturen::ShowRelatieGegevens(const QString& relnr)
{
    const auto r = tabellen::LeesRelatie(s_.database(), relnr);
    if (!r)
        return;
    lblDebiteur_->hide();
    pictDebiteur_[0]->hide();
    pictDebiteur_[1]->hide();
    SetRelsoort(r->Relsoort);
    const RelatieWeergave w = RelatieWeergaveVan(s_, *r, blnInkoop_);
    if (!w.soort.isEmpty())
        lblDebCred_->setText(w.soort);
    if (w.debiteurWaarschuwing) {
        lblDebiteur_->show();
        pictDebiteur_[0]->show();
        pictDebiteur_[1]->show();
    }
    lblDebCred_->show();
    BezigMetVullen_ = true;
    txtAdres_->setPlainText(w.adres);
    ut_[3]->setText(w.relnr);
    ut_[4]->setText(w.telefoon);
    ut_[5]->setText(w.postbank);
    ut_[8]->setText(w.bank);
    ut_[6]->setText(w.saldo);
    ut_[7]->setText(w.fax);
    pictMemo_->setVisible(w.memo);
    getoondeRelatie_ = r->relnr;
    EnableFaktuurGegevens(r->relnr);
    BezigMetVullen_ = false;
}

void frmRelatiesFakturen::EnableFaktuurKop(const QString& omschrijving)
{
    if (blnKopVergrendeld_)
        return;
    for (int i : {0, 1, 2, 3, 9, 10, 11})
        zetActief(ut_[std::size_t(i)], true);
    blnInkoop_ = !IsVerkoopDagboek(omschrijving);
    if (s_.BTWOptie) {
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
    for (int i : {9, 10, 11, 12})
        zetActief(ut_[std::size_t(i)], true);
    zetActief(uc_[2], true);
    uc_[2]->setFocusPolicy(Qt::StrongFocus);
    const bool posten = tabellen::HeeftOpenstaandePostenVan(s_.database(), relnr);
    cmdSaldoSpec_->setEnabled(posten);
    cmdFaktnr_->setEnabled(posten);
}

void frmRelatiesFakturen::Usercombo_Click(int i)
{
    if (BezigMetVullen_ || uc_[std::size_t(i)]->currentIndex() < 0)
        return;
    if (i == 0)
        dagboekGekozen();
    else if (i == 2)
        betaaltypeGekozen();
}

void frmRelatiesFakturen::dagboekGekozen()
{
    if (blnKopVergrendeld_)
        return;
    const auto d = KiesFaktuurDagboek(s_, uc_[0]->currentData().toInt());
    if (!d) {
        melding(DagboekWegMelding, ui::vbExclamation);
        return;
    }
    intDagboekKode_ = d->kode;
    strDagboekOmschrijving_ = d->omschrijving;
    EnableFaktuurKop(d->omschrijving);
    {
        Vullen v(BezigMetVullen_);
        ut_[0]->setText(d->boekstukNr);
        ut_[2]->setText(d->periode);
    }
    strBoekstukNr_ = d->boekstukNr;
    lblSoortFaktuur_->setText(d->soortRegel);
    intRegelOffset_ = MaxGeboekteRegelNr(s_, d->boekstukNr);
}

void frmRelatiesFakturen::betaaltypeGekozen()
{
    if (uc_[2]->currentIndex() == 0) {
        blnAcceptgiro_ = false;
        pictCode_->hide();
        lblKenmerk_->setText(QStringLiteral("Omschrijving:"));
        pictKenmerk_[0]->show();
        pictKenmerk_[1]->hide();
    } else {
        blnAcceptgiro_ = true;
        pictCode_->show();
        if (!ut_[12]->text().isEmpty()) {
            if (const auto groepen = SplitsKenmerk(ut_[12]->text())) {
                for (int g = 0; g < 4; ++g)
                    ut_[std::size_t(30 + g)]->setText((*groepen)[std::size_t(g)]);
            } else {
                ut_[12]->clear();
            }
        }
        lblKenmerk_->setText(QStringLiteral("Bet. kenmerk:"));
        pictKenmerk_[0]->hide();
        pictKenmerk_[1]->show();
    }
    pictError_->hide();
}

void frmRelatiesFakturen::ClearRelatieGegevens()
{
    lblDebCred_->hide();
    lblDebiteur_->hide();
    pictDebiteur_[0]->hide();
    pictDebiteur_[1]->hide();
    txtAdres_->clear();
    for (int i = 4; i <= 8; ++i)
        ut_[std::size_t(i)]->clear();
    getoondeRelatie_.clear();
}

FaktuurKop frmRelatiesFakturen::faktuurKop() const
{
    FaktuurKop k;
    k.dagboekKode = intDagboekKode_;
    k.inkoop = blnInkoop_;
    k.boekstukNr = ut_[0]->text();
    k.boekingsDatum = ConvertDatum(ParseDatum(ut_[1]->text()), true);
    k.periode = ut_[2]->text().trimmed().toInt();
    k.boekjaar = s_.HuidigBoekjaar;
    k.relnr = ut_[3]->text();
    k.faktnr = ut_[9]->text();
    k.bedrag = LeesBedrag(s_, ut_[11]->text()).value_or(Currency());
    return k;
}

bool frmRelatiesFakturen::IsFaktuurKopCompleet()
{
    FaktuurKopVelden k;
    k.boekstukNr = ut_[0]->text();
    k.boekdatum = ut_[1]->text();
    k.periode = ut_[2]->text();
    k.relatie = ut_[3]->text();
    k.adres = txtAdres_->toPlainText();
    k.faktnr = ut_[9]->text();
    k.faktdatum = ut_[10]->text();
    k.bedrag = ut_[11]->text();
    k.betaaltype = uc_[2]->currentIndex();
    k.omschrijving = ut_[12]->text();
    for (int g = 30; g < 34; ++g)
        k.kenmerk += ut_[std::size_t(g)]->text();
    const auto fout = invoicing::IsFaktuurKopCompleet(k);
    if (!fout)
        return true;
    melding(fout->melding, ui::vbExclamation);
    return false;
}

void frmRelatiesFakturen::SaveFaktuurRegel()
{
    if (blnKopVergrendeld_)
        return;
    SetBusyPointer();
    strBoekstukNr_ = ut_[0]->text();
    const FaktuurKop kop = faktuurKop();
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
                   LijstWaarde::tekst(FaktuurBedragOmschrijving(ut_[0]->text())),
                   LijstWaarde::tekst(FormatBedrag(s_, opslag.regel.Bedrag)), LijstWaarde::tekst(opslag.regel.DCKode),
                   LijstWaarde::tekst(QStringLiteral("n.v.t.")), LijstWaarde::tekst(QString())}};
    if (journaal_->aantal() > 0)
        journaal_->zetRij(0, std::move(bedragRegel));
    else
        journaal_->voegToe({std::move(bedragRegel)});
    KiesRij(lvwJournaal_, -1);
    strBoekstukNr_ = doc_.boekstukNr;
    intRegelOffset_ = doc_.regelOffset;
    UpdateTotalen();
    intRegelBTWKode_ = 0;
    strBTWRekNr_.clear();
    blnRelatieZoekForceren_ = true;
    btwOption_[0]->setChecked(false);
    btwOption_[1]->setChecked(false);
    boekingsKop_ = boekingsKop();
    LockKopVelden();
    openRegelVelden();
    if (blnFaktuurRegelWijzigen_) {
        blnRegelWijzigen_ = false;
        lngGeopendeRegel_ = 0;
        lvwJournaal_->setEnabled(true);
    }
    blnFaktuurRegelWijzigen_ = false;
    blnRelatieZoekForceren_ = false;
    QTimer::singleShot(1, this, [this] { uc_[20]->setFocus(Qt::OtherFocusReason); });
    SetDefaultPointer();
}

void frmRelatiesFakturen::openRegelVelden()
{
    for (int i : {20, 22, 23})
        zetActief(uc_[std::size_t(i)], true);
    for (int i : {20, 21, 22})
        zetActief(ut_[std::size_t(i)], true);
    if (!s_.BTWOptie) {
        zetActief(uc_[23], false);
        zetActief(ut_[22], false);
    }
}

void frmRelatiesFakturen::UpdateTotalen()
{
    const FaktuurKop kop = faktuurKop();
    Vullen v(BezigMetVullen_);
    Currency teBoeken = LeesBedrag(s_, ut_[13]->text()).value_or(Currency());
    if (!ut_[11]->text().trimmed().isEmpty()) {
        teBoeken = TeBoeken(kop);
        ut_[13]->setText(FormatBedrag(s_, teBoeken));
    }
    const Currency geboekt = Geboekt(s_, doc_);
    ut_[14]->setText(FormatBedrag(s_, geboekt));
    const Currency nog = NogTeBoeken(teBoeken, geboekt);
    ut_[15]->setText(FormatBedrag(s_, nog));
    cmdSave_->setEnabled(nog.isZero() && !doc_.leeg());
}

void frmRelatiesFakturen::LockKopVelden()
{
    for (int i = 0; i <= 15; ++i)
        zetVergrendeld(ut_[std::size_t(i)], true);
    for (int i = 30; i < 34; ++i)
        zetVergrendeld(ut_[std::size_t(i)], true);
    for (int i = 0; i < 3; ++i)
        zetVergrendeld(uc_[std::size_t(i)], true);
    blnKopVergrendeld_ = true;
}

void frmRelatiesFakturen::UnlockKopVelden()
{
    blnKopVergrendeld_ = false;
    for (int i : {0, 1, 2, 3, 9, 10, 11, 12, 30, 31, 32, 33})
        zetVergrendeld(ut_[std::size_t(i)], false);
    for (int i = 0; i < 3; ++i)
        zetVergrendeld(uc_[std::size_t(i)], false);
}

void frmRelatiesFakturen::herzieBoekbaar()
{
    rv_->toonBoekbaar(entry::IsRegelCompleet(s_, rv_->regelStaat()));
}

// ---------------------------------------------------------------------------------------------
// the text fields

void frmRelatiesFakturen::Usertext_GotFocus(int i, bool tab)
{
    QLineEdit* e = ut_[std::size_t(i)];
    if (i == 1 || i == 10) {
        if (blnKopVergrendeld_)
            return;
        Vullen v(BezigMetVullen_);
        if (!e->text().trimmed().isEmpty()) {
            const QString cijfers = ParseDatum(e->text());
            if (!cijfers.isEmpty())
                e->setText(cijfers);
        } else {
            const QString voorstel = strBoekdatum_.isEmpty() ? s_.klok.vandaag().toString(QStringLiteral("ddMMyyyy"))
                                                             : ParseDatum(FormatDatum(strBoekdatum_));
            e->setText(voorstel);
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
            return;
        }
    }
    if (i == 12 && e->text().trimmed().isEmpty() && !blnAcceptgiro_ && !e->isReadOnly()) {
        Vullen v(BezigMetVullen_);
        e->setText(ut_[3]->text().trimmed() + u'/' + ut_[9]->text().trimmed());
    }
    if (tab)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
    else
        e->deselect();
}

// True when the key is taken (not typed).
bool frmRelatiesFakturen::Usertext_KeyPress(int i, QKeyEvent* k)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (i == 3 && enter) {
        blnRelatieZoekForceren_ = true;
        inValidatie_ = true;
        const bool ok = Usertext_Validate(3);
        inValidatie_ = false;
        Q_UNUSED(ok);
        return true;
    }
    if (i == 22)
        rv_->BTWAutomatisch = false;
    QLineEdit* e = ut_[std::size_t(i)];
    const QString t = k->text();
    const bool cijfer = !t.isEmpty() && t.at(0).isDigit();
    if (i >= 30 && i <= 32 && cijfer && e->cursorPosition() == 3 && e->text().size() == 3) {
        // the fourth digit completes the group; the next one lands in the next group
        QLineEdit* volgende = ut_[std::size_t(i + 1)];
        QTimer::singleShot(0, volgende, [volgende] {
            volgende->setFocus(Qt::OtherFocusReason);
            volgende->selectAll();
        });
        return false;
    }
    // the caret stands at the start also when the whole group is selected
    const bool vooraan = e->hasSelectedText() ? e->selectionStart() == 0 : e->cursorPosition() == 0;
    if ((i == 31 || i == 32) && k->key() == Qt::Key_Backspace && vooraan) {
        ut_[std::size_t(i - 1)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (i == 33 && k->key() == Qt::Key_Backspace && vooraan && e->text().isEmpty()) {
        ut_[32]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

void frmRelatiesFakturen::Usertext_Change(int i)
{
    if (BezigMetVullen_)
        return;
    if (i == 3) {
        ClearRelatieGegevens();
    } else if (i == 21) {
        herzieBoekbaar();
    } else if (i >= 30 && i <= 33 && blnKenmerkControle_) {
        QString kenmerk;
        for (int g = 30; g < 34; ++g)
            kenmerk += ut_[std::size_t(g)]->text();
        kenmerk = kenmerk.trimmed();
        pictError_->setVisible(BerekenControleGetal(kenmerk) != kenmerk.left(1));
    }
}

// The check of a field when it is left; false keeps the focus in it.
bool frmRelatiesFakturen::Usertext_Validate(int i)
{
    bool ok = true;
    switch (i) {
    case 0: {
        if (const auto nr = VerlatenBoekstukNr(ut_[0]->text(), s_.PositiesBoeknr))
            strBoekstukNr_ = *nr;
        Vullen v(BezigMetVullen_);
        if (ut_[0]->text() != strBoekstukNr_)
            ut_[0]->setText(strBoekstukNr_);
        intRegelOffset_ = MaxGeboekteRegelNr(s_, strBoekstukNr_);
        break;
    }
    case 1:
    case 10:
        ok = verlaatDatum(i);
        break;
    case 3:
        ok = verlaatRelatie();
        break;
    case 9: {
        Vullen v(BezigMetVullen_);
        if (IsFaktuurIngeboekt(s_, ut_[3]->text(), ut_[9]->text())) {
            SetDefaultPointer();
            melding(ReedsIngeboektMelding, ui::vbExclamation);
            ok = false;
        } else if (ut_[9]->text() != ut_[9]->text().trimmed()) {
            ut_[9]->setText(ut_[9]->text().trimmed());
        }
        break;
    }
    case 11:
        if (!ut_[11]->text().trimmed().isEmpty())
            ut_[11]->setText(FormatBedrag(s_, LeesBedrag(s_, ut_[11]->text()).value_or(Currency())));
        break;
    case 12:
        if (!s_.BTWOptie) {
            zetActief(uc_[23], false);
            zetActief(ut_[22], false);
        }
        if (blnShiftInKenmerk_) {
            blnShiftInKenmerk_ = false;
            break;
        }
        if (blnKopVergrendeld_)
            break;
        if (IsFaktuurKopCompleet())
            SaveFaktuurRegel();
        else
            ok = false;
        break;
    case 33:
        verlaatKenmerk();
        break;
    case 20: {
        Vullen v(BezigMetVullen_);
        ut_[20]->setText(FormatBedrag(s_, LeesBedrag(s_, ut_[20]->text()).value_or(Currency())));
        switch (entry::BeslisBtwNaBedrag(s_.BTWOptie, uc_[20]->currentText(), rv_->RekeningGeldig, rv_->BTWAutomatisch)) {
        case entry::BtwNaBedrag::Berekenen:
            ut_[22]->setText(FormatBedrag(s_, rv_->regelSplitsing().btw));
            break;
        case entry::BtwNaBedrag::Houden:
            break;
        case entry::BtwNaBedrag::Wissen:
            ut_[22]->clear();
            break;
        }
        break;
    }
    case 22:
        if (ut_[22]->text().trimmed().isEmpty()) {
            rv_->BTWAutomatisch = true;
        } else {
            Vullen v(BezigMetVullen_);
            ut_[22]->setText(FormatBedrag(s_, LeesBedrag(s_, ut_[22]->text()).value_or(Currency())));
        }
        break;
    default:
        break;
    }
    if (i >= 20 && i <= 23)
        herzieBoekbaar();
    return ok;
}

bool frmRelatiesFakturen::verlaatDatum(int i)
{
    if (blnKopVergrendeld_)
        return true;
    QLineEdit* e = ut_[std::size_t(i)];
    const FaktuurDatum d = ControleerInvoerDatum(s_, e->text());
    Vullen v(BezigMetVullen_);
    if (!d.ok) {
        melding(FouteDatumMelding, ui::vbExclamation);
        e->setText(s_.klok.vandaag().toString(QStringLiteral("ddMMyyyy")));
        return false;
    }
    e->setText(d.getoond);
    strBoekdatum_ = ConvertDatum(ParseDatum(ut_[1]->text()), true);
    const QString jaar = QString::number(s_.klok.vandaag().year());
    pictDateError_[i == 1 ? 0 : 1]->setVisible(d.opslag.left(4) != jaar);
    return true;
}

bool frmRelatiesFakturen::verlaatRelatie()
{
    const QString getypt = ut_[3]->text();
    const QString tekst = getypt.trimmed();
    if (!blnRelatieZoekForceren_ && tekst.isEmpty())
        return true;
    const bool enterModus = blnRelatieZoekForceren_;
    blnRelatieZoekForceren_ = false;
    const QString soort = RelatieZoekIndex(s_, tekst);
    SetBusyPointer();
    RelatieZoekUitkomst u;
    try {
        u = ZoekFaktuurRelatie(s_, tekst);
    } catch (const std::exception&) {
        u = {}; // a search that cannot be run finds nothing
    }
    SetDefaultPointer();
    auto toon = [&](const QString& relnr) {
        ShowRelatieGegevens(relnr);
        strRelatieNr_ = relnr;
        if (enterModus)
            ut_[9]->setFocus(Qt::OtherFocusReason);
    };
    if (!tekst.isEmpty() && u.opNummer) {
        toon(u.relnr);
        return true;
    }
    if (!tekst.isEmpty() && soort == QLatin1String("PrimaryKey")) {
        melding(OnbekendRelatieMelding, ui::vbExclamation);
        txtAdres_->clear();
        return false;
    }
    if (!tekst.isEmpty() && u.aantal == 1) {
        strRelatieNr_ = u.relnr;
        if (tabellen::BestaatRelatie(s_.database(), u.relnr)) {
            toon(u.relnr);
        } else {
            Vullen v(BezigMetVullen_);
            ut_[3]->clear();
        }
        return true;
    }
    zoekRelatieInDialoog(getypt, soort);
    // After the search the focus stays in the relation field.
    if (regels_->inCheck()) {
        regels_->weigerNaar(ut_[3]);
        return false;
    }
    FocusTerug(ut_[3]);
    return true;
}

void frmRelatiesFakturen::zoekRelatieInDialoog(const QString& tekst, const QString& soort)
{
    s_.DialoogContext = tekst;
    s_.FormOpdracht = soort;
    openDialoog(QStringLiteral("frmOrderRelgegevens"));
    s_.FormOpdracht.clear();
    const QString gekozen = s_.DialoogVelden[99].trimmed();
    if (!gekozen.isEmpty() && tabellen::BestaatRelatie(s_.database(), gekozen)) {
        ShowRelatieGegevens(gekozen);
        strRelatieNr_ = gekozen;
        ut_[3]->selectAll();
    }
    s_.DialoogVelden[99].clear();
}

void frmRelatiesFakturen::verlaatKenmerk()
{
    QString kenmerk;
    for (int g = 30; g < 34; ++g)
        kenmerk += ut_[std::size_t(g)]->text();
    switch (ControleerBetalingskenmerk(kenmerk)) {
    case KenmerkOordeel::Onjuist:
        melding(OnjuistKenmerkMelding, ui::vbExclamation);
        return;
    case KenmerkOordeel::Controlefout:
        blnKenmerkControle_ = true;
        pictError_->show();
        melding(KenmerkControleMelding(), ui::vbExclamation);
        QTimer::singleShot(0, ut_[30], [this] { ut_[30]->setFocus(Qt::OtherFocusReason); });
        return;
    case KenmerkOordeel::Goed:
        break;
    }
    pictError_->hide();
    if (blnKopVergrendeld_)
        return;
    if (IsFaktuurKopCompleet())
        SaveFaktuurRegel();
}

void frmRelatiesFakturen::cmdAllRelaties_Click()
{
    if (blnKopVergrendeld_ || !tabellen::HeeftRelaties(s_.database()))
        return;
    s_.DialoogContext = ut_[3]->text();
    s_.FormOpdracht.clear();
    openDialoog(QStringLiteral("frmOrderRelgegevens"));
    s_.FormOpdracht.clear();
    const QString gekozen = s_.DialoogVelden[99].trimmed();
    if (!gekozen.isEmpty()) {
        if (tabellen::BestaatRelatie(s_.database(), gekozen)) {
            ShowRelatieGegevens(gekozen);
            strRelatieNr_ = gekozen;
            ut_[9]->setFocus(Qt::OtherFocusReason);
        } else {
            ut_[3]->setFocus(Qt::OtherFocusReason);
            ut_[3]->selectAll();
        }
        s_.DialoogVelden[99].clear();
    } else {
        ut_[3]->setFocus(Qt::OtherFocusReason);
        ut_[3]->selectAll();
    }
    SetDefaultPointer();
}

// ---------------------------------------------------------------------------------------------
// the lines

void frmRelatiesFakturen::ClearRegelVelden()
{
    Vullen v(BezigMetVullen_);
    rv_->BTWAutomatisch = true;
    rv_->RekeningGeldig = false;
    QComboBox* rek = uc_[20];
    zetActief(rek, true);
    rek->setCurrentIndex(-1);
    rek->setEditText(QString());
    rek->setProperty("Tag", QString());
    uc_[21]->setCurrentIndex(-1);
    zetActief(uc_[21], false);
    zetActief(uc_[22], true);
    uc_[22]->setCurrentIndex(-1);
    uc_[22]->setEditText(QString());
    for (int i : {20, 21, 22}) {
        zetActief(ut_[std::size_t(i)], true);
        ut_[std::size_t(i)]->clear();
    }
    rv_->DisableBTWVelden();
    btwOption_[0]->setChecked(false);
    btwOption_[1]->setChecked(false);
    lblGrootboekNaam_->clear();
}

void frmRelatiesFakturen::DisableRegelVelden()
{
    Vullen v(BezigMetVullen_);
    for (int i = 20; i < 24; ++i) {
        uc_[std::size_t(i)]->setCurrentIndex(-1);
        if (i < 23)
            uc_[std::size_t(i)]->setEditText(QString());
        zetActief(uc_[std::size_t(i)], false);
    }
    uc_[20]->setProperty("Tag", QString());
    for (int i : {20, 21, 22}) {
        ut_[std::size_t(i)]->clear();
        zetActief(ut_[std::size_t(i)], false);
    }
    rv_->toonBoekbaar(false);
    rv_->DisableBTWVelden();
    lblGrootboekNaam_->clear();
}

bool frmRelatiesFakturen::Usercombo_Validate(int i)
{
    if (checkMislukt_)
        return true;
    SetBusyPointer();
    if (i < 23) {
        rv_->LijstOpen = false;
        if (i < 22)
            rv_->zetBreed(i - 20, false);
    }
    bool ok = true;
    // A failure in the check shows its box and ends the check; the focus stays in the box.
    const bool gelukt = MetFoutafhandeling(
        [&] {
            if (i == 20)
                ok = verlaatRekening();
            else if (i == 21)
                ok = rv_->verlaatKostenplaats(this);
        },
        [&](const std::exception* fout) {
            BezigMetVullen_ = false;
            SetDefaultPointer();
            s_.MsgBox(entry::ValidatieFoutMelding(fout), ui::vbCritical, QStringLiteral("Foutmelding"), this);
        });
    if (!gelukt)
        ok = false;
    BezigMetVullen_ = false;
    herzieBoekbaar();
    SetDefaultPointer();
    return ok;
}

bool frmRelatiesFakturen::verlaatRekening()
{
    const QString oudeRekening = rv_->regelRekening();
    const entry::RegelVelden::RekeningKeuze k = rv_->KiesRekening(this);
    using Soort = entry::RegelVelden::RekeningKeuze::Soort;
    if (k.soort == Soort::Leeg || k.soort == Soort::Geweigerd) {
        rv_->DisableBTWVelden();
        lblGrootboekNaam_->clear();
        return k.soort == Soort::Leeg;
    }
    if (k.soort == Soort::Verdwenen)
        return false;
    entry::RekeningOvernameStaat staat;
    staat.dc = ut_[21]->text();
    staat.btwOptie = s_.BTWOptie;
    staat.regelGeladen = blnBTWVeldenBehouden_;
    staat.oudeRekening = oudeRekening;
    const entry::RekeningOvername o = entry::NeemRekeningOver(*k.rekening, staat);
    rv_->PasRekeningToe(*k.rekening, o);
    intRegelBTWKode_ = o.btwKode;
    lblGrootboekNaam_->setText(o.naam);
    return true;
}

void frmRelatiesFakturen::Usercombo_Change(int i, const QString& tekst)
{
    if (BezigMetVullen_)
        return;
    std::vector<QString> omschrijvingen;
    if (i == 22)
        for (int r = 0; r < journaal_->aantal(); ++r)
            omschrijvingen.push_back(journaal_->tekst(r, 1));
    if (rv_->zoekBijTypen(i - 20, tekst, laatsteToets_, omschrijvingen) && i == 20 && !blnRegelLaden_)
        blnBTWVeldenBehouden_ = false;
    herzieBoekbaar();
}

void frmRelatiesFakturen::Usercombo_Keuze(int i)
{
    if (BezigMetVullen_ || uc_[std::size_t(i)]->currentIndex() < 0)
        return;
    rv_->LijstOpen = false;
    if (i == 20) {
        rv_->ActiveerRekeningVelden();
    } else if (i == 23) {
        // a chosen VAT code always computes the VAT amount, also over a typed one
        Vullen v(BezigMetVullen_);
        rv_->BTWAutomatisch = true;
        ut_[22]->setText(FormatBedrag(s_, rv_->regelSplitsing().btw));
    }
    herzieBoekbaar();
}

void frmRelatiesFakturen::cmdBoekRegel_Click()
{
    FocusNaarKnop(rv_->cmdBoekRegel);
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
    if (journaal_->aantal() == 0) {
        melding(QStringLiteral("Er zijn geen journaalpostregels aangetroffen"), ui::vbExclamation);
        return;
    }
    const QString omschrijving = uc_[22]->currentText();
    // the amount column shows what is stored: the amount excluding VAT with the typed VAT
    const QString excl = FormatBedrag(s_, rv_->regelSplitsing().excl);
    const int positie = blnRegelWijzigen_ ? lngGeopendeRegel_ : 0;
    const FaktuurRegelOpslag r = SaveTegenregel(s_, faktuurKop(), rv_->regelWaarden(), doc_, positie);
    if (!r.ok()) {
        // stored nowhere: nothing is listed and the line stays in the fields
        SetDefaultPointer();
        melding(r.melding, r.status == FaktuurRegelOpslag::Status::NietOpgeslagen ? ui::vbCritical : ui::vbExclamation);
        return;
    }
    LijstRij rij = rv_->lijstRij(excl);
    rij.cellen.resize(6); // this list shows no relation
    const int geplaatst = positie > 0 ? positie - 1 : journaal_->aantal();
    if (positie > 0)
        journaal_->zetRij(geplaatst, std::move(rij));
    else
        journaal_->voegToe({std::move(rij)});
    KiesRij(lvwJournaal_, -1);
    lvwJournaal_->scrollTo(journaal_->index(geplaatst, 0));
    strLaatsteGrootboekReknr_ = positie > 0 ? QString() : r.regel.GrootboekReknr;
    blnRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = false;
    blnBTWVeldenBehouden_ = false;
    blnKenmerkControle_ = false;
    lngGeopendeRegel_ = 0;
    cmdDelete_->setEnabled(false);
    UpdateTotalen();
    ClearRegelVelden();
    const bool klaar = LeesBedrag(s_, ut_[15]->text()).value_or(Currency()).isZero();
    cmdSave_->setEnabled(klaar);
    if (klaar) {
        cmdSave_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!strLaatsteGrootboekReknr_.isEmpty()) {
        Vullen v(BezigMetVullen_);
        uc_[22]->setEditText(omschrijving);
        const auto rek = entry::LeesRegelRekening(s_, strLaatsteGrootboekReknr_);
        uc_[20]->setEditText(rek ? tabellen::RekeningTekst(rek->GrootboekReknr, rek->Omschrijving)
                                 : strLaatsteGrootboekReknr_);
        uc_[20]->lineEdit()->selectAll();
    }
    uc_[20]->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::lvwJournaal_Click(int index)
{
    if (index < 0 || index >= journaal_->aantal() || !lvwJournaal_->selectionModel()->isRowSelected(index, QModelIndex()))
        return;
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
        uc_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    blnFaktuurRegelWijzigen_ = false;
    blnTegenregelWijzigen_ = true;
    LockKopVelden();
    blnBTWVeldenBehouden_ = true;
    EditJournaalpostRegel(positie);
    if (!isVisible())
        return;
    uc_[20]->setFocus(Qt::OtherFocusReason);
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
    if (positie >= 1 && positie <= int(doc_.regels.size()))
        r = entry::ZoekJournaalRegel(
            s_, entry::BoekstukRecordTeller(doc_.boekstukNr, doc_.regels[std::size_t(positie - 1)], s_.PositiesBoeknr));
    if (!r || r->MutatieGeboekt) {
        regelNietGevonden(QStringLiteral("EditJournaalpostRegel"));
        return;
    }
    blnRegelLaden_ = true;
    ClearRegelVelden();
    Vullen v(BezigMetVullen_);
    const auto rek = entry::LeesRegelRekening(s_, r->GrootboekReknr);
    uc_[20]->setEditText(tabellen::RekeningTekst(r->GrootboekReknr, rek ? rek->Omschrijving : QStringLiteral("(n/a)")));
    uc_[20]->setProperty("Tag", r->GrootboekReknr);
    rv_->RekeningGeldig = rek.has_value();
    if (r->Kostenplaats != -1) {
        zetActief(uc_[21], true);
        SetCodeComboValue(uc_[21], r->Kostenplaats);
    }
    uc_[22]->setEditText(r->Omschrijving);
    ut_[20]->setText(FormatBedrag(s_, r->Bedrag));
    ut_[21]->setText(r->DCKode.toUpper());
    if (s_.BTWOptie && r->BTWKODE != -1) {
        rv_->EnableBTWVelden();
        SetCodeComboValue(uc_[23], r->BTWKODE);
        if (!r->BtwBedrag.isZero())
            ut_[22]->setText(FormatBedrag(s_, r->BtwBedrag));
        // a VAT amount that differs from what the code gives was typed, and stays the user's
        const Currency berekend = rv_->btwSplitsing(ut_[20]->text(), true, Currency(), rv_->gekozenBtwKode()).btw;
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
    if (antw == ui::vbYes) {
        DeleteJournaalpostRegel(lngGeopendeRegel_);
        if (!isVisible())
            return;
        ClearRegelVelden();
    }
    UpdateTotalen();
    cmdDelete_->setEnabled(false);
    if (journaal_->aantal() < 2) {
        cmdSave_->setEnabled(false);
        uc_[20]->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool klaar = LeesBedrag(s_, ut_[15]->text()).value_or(Currency()).isZero();
    cmdSave_->setEnabled(klaar);
    if (klaar)
        cmdSave_->setFocus(Qt::OtherFocusReason);
    else
        uc_[20]->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::DeleteJournaalpostRegel(int positie)
{
    if (!DeleteTegenregel(s_, doc_, positie)) {
        regelNietGevonden(QStringLiteral("DeleteJournaalpostRegel"));
        return;
    }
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
    k.relnr = ut_[3]->text();
    k.relsoort = intRelsoort_;
    k.faktuurnr = ut_[9]->text().trimmed();
    k.faktuurdatum = ConvertDatum(ParseDatum(ut_[10]->text()), true);
    k.faktuurbedrag = LeesBedrag(s_, ut_[11]->text()).value_or(Currency());
    if (uc_[2]->currentIndex() == 0) {
        k.betalingskenmerk = ut_[12]->text().trimmed();
    } else {
        for (int g = 30; g < 34; ++g)
            k.betalingskenmerk += ut_[std::size_t(g)]->text();
        k.betalingskenmerk = k.betalingskenmerk.trimmed();
    }
    k.acceptcode = uc_[2]->currentIndex() == 0 || uc_[1]->currentIndex() < 0 ? QStringLiteral("-1")
                                                                             : uc_[1]->currentText().left(2);
    return k;
}

void frmRelatiesFakturen::cmdSave_Click()
{
    FocusNaarKnop(cmdSave_);
    if (boekingBezig_ || !cmdSave_->isEnabled())
        return;
    if (doc_.leeg()) {
        cmdSave_->setEnabled(false);
        return;
    }
    FaktuurBoekingVerzoek v;
    v.doc = doc_;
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
        cmdSave_->setEnabled(true);
        using St = entry::PostResult::Status;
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
    UnlockKopVelden();
    for (int i = 9; i <= 15; ++i)
        ut_[std::size_t(i)]->clear();
    for (int g = 30; g < 34; ++g)
        ut_[std::size_t(g)]->clear();
    cmdSave_->setEnabled(false);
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
    ut_[3]->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::SetNieuwBoekstuk()
{
    const auto d = KiesFaktuurDagboek(s_, intDagboekKode_);
    if (!d)
        return;
    EnableFaktuurKop(d->omschrijving);
    {
        Vullen v(BezigMetVullen_);
        ut_[0]->setText(d->boekstukNr);
        ut_[2]->setText(d->periode);
    }
    ut_[3]->clear(); // its change handling clears the relation shown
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
        s_.AanroependForm = AanroepFakturen;
        s_.AanroepNotitieAdres = AanroepFakturen;
        openDialoog(QStringLiteral("frmOrderAdres"));
        s_.AanroepNotitieAdres.clear();
        if (!getoondeRelatie_.isEmpty())
            ShowRelatieGegevens(getoondeRelatie_);
    } else if (tag == u"note") {
        s_.AanroependForm = AanroepFakturen;
        s_.AanroepNotitieAdres = AanroepFakturen;
        openDialoog(QStringLiteral("frmOrderNotitie"));
        s_.AanroependForm.clear();
        s_.AanroepNotitieAdres.clear();
        const auto r = tabellen::LeesRelatie(s_.database(), GetRelatieNr());
        pictMemo_->setVisible(r && MemoZichtbaar(r->Memoveld));
    }
}

void frmRelatiesFakturen::PictMemo_Click()
{
    s_.AanroependForm = AanroepFakturen;
    s_.AanroepNotitieAdres = AanroepFakturen;
    openDialoog(QStringLiteral("frmOrderNotitie"));
    s_.AanroependForm.clear();
    s_.AanroepNotitieAdres.clear();
}

void frmRelatiesFakturen::subInvoerenFacturen_Click(int index)
{
    openDialoog(index == 0 ? QStringLiteral("frmGrootboek") : QStringLiteral("frmRelaties"));
}

void frmRelatiesFakturen::cmdFaktnr_Click()
{
    s_.AanroependForm = AanroepFakturen;
    openDialoog(QStringLiteral("frmRelatiesFaktnrs"));
    s_.AanroependForm.clear();
    ut_[9]->setFocus(Qt::OtherFocusReason);
}

void frmRelatiesFakturen::cmdSaldoSpec_Click()
{
    s_.DialoogContext = AanroepFakturen;
    openDialoog(QStringLiteral("frmOpenstaandePosten"));
    s_.DialoogContext.clear();
    ut_[3]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// closing

void frmRelatiesFakturen::DeleteOnverwerkteJournaalpost()
{
    invoicing::DeleteOnverwerkteJournaalpost(s_, doc_);
}

void frmRelatiesFakturen::cmdClose_Click()
{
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
        DeleteOnverwerkteJournaalpost();
        journaal_->leeg();
        SetDefaultPointer();
    }
    focusTerug_ = true; // no field is checked any more
    done(QDialog::Accepted);
}

void frmRelatiesFakturen::Form_Unload()
{
    if (journaal_->aantal() > 0 || !doc_.leeg()) {
        DeleteOnverwerkteJournaalpost();
        journaal_->leeg();
    }
}

void frmRelatiesFakturen::closeEvent(QCloseEvent* e)
{
    // the close box removes the unposted lines without asking
    focusTerug_ = true;
    handel("Form_Unload", [this] { Form_Unload(); });
    QDialog::closeEvent(e);
}

void frmRelatiesFakturen::reject()
{
    // Escape does not close the screen; the close box comes through closeEvent
}

// ---------------------------------------------------------------------------------------------
// events of the fields

int frmRelatiesFakturen::veldIndex(QObject* o, bool* isCombo) const
{
    for (std::size_t i = 0; i < uc_.size(); ++i)
        if (uc_[i] && (o == uc_[i] || o == uc_[i]->lineEdit())) {
            *isCombo = true;
            return int(i);
        }
    for (std::size_t i = 0; i < ut_.size(); ++i)
        if (ut_[i] && o == ut_[i]) {
            *isCombo = false;
            return int(i);
        }
    return -1;
}

bool frmRelatiesFakturen::eventFilter(QObject* o, QEvent* e)
{
    // Every event of the fields runs under the failure handling; the inner call does the work.
    if (!filterBinnen_) {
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
    for (int b = 0; b < 3; ++b)
        if (rv_->uc[std::size_t(b)] && o == rv_->uc[std::size_t(b)]->view()) {
            if (rv_->lijstGebeurtenis(b, e))
                return true;
            return QDialog::eventFilter(o, e);
        }
    if (o == lvwJournaal_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (HuidigeRijGeselecteerd(lvwJournaal_))
                    lvwJournaal_Click(HuidigeRij(lvwJournaal_));
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }
    bool combo = false;
    const int i = veldIndex(o, &combo);
    if (i < 0)
        return QDialog::eventFilter(o, e);
    const bool regelCombo = combo && i >= 20;
    if (e->type() == QEvent::FocusIn && regelCombo && o == uc_[std::size_t(i)])
        uc_[std::size_t(i)]->raise(); // a widened box lies over its neighbours
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    laatsteToets_ = k->key();
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (regelCombo) {
        if (rv_->comboToets(i - 20, k, this))
            return true;
        if (enter) {
            cmdBoekRegel_Click();
            return true;
        }
        return false;
    }
    if (combo)
        return QDialog::eventFilter(o, e);
    if (enter && i >= 20 && i <= 22) {
        cmdBoekRegel_Click();
        return true;
    }
    return Usertext_KeyPress(i, k);
}

void OpenFrmRelatiesFakturen(Session& s, QWidget* parent)
{
    frmRelatiesFakturen f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
