#include "entry/frmJournalisering.h"

#include "common/RapportLijst.h"
#include "common/Invoervelden.h"
#include "common/Veldregels.h"
#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Logbestand.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/BoekRegelPlaatje.h"
#include "entry/EntryHulp.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringStaat.h"
#include "entry/RegelVelden.h"
#include "entry/SubAdminKopie.h"
#include "entry/SubAdministratie.h"
#include "entry/posting.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableView>

namespace tv::entry {

using namespace tv::common;

namespace {

// Where each named field stands in the form's array of text fields (-1: a box of the line).
constexpr int TekstIndex(JournaalVeld v)
{
    // The position in this table is the enum value and the content is the slot in ut_. Relatie,
    // the last of the 19 values, gives 7. The assertion stops the build when a value is added at
    // the end without a slot here.
    constexpr int index[] = {0, 20, 1, 2, 3, 21, 22, 23, 4, 5, 6, -1, -1, -1, -1, 10, 11, 12, 7};
    static_assert(std::size(index) == std::size_t(JournaalVeld::Relatie) + 1);
    return index[std::size_t(v)];
}

// The boxes of the line, in the order of the Usercombo array.
constexpr JournaalVeld Regelboxen[] = {JournaalVeld::Rekening, JournaalVeld::Kostenplaats, JournaalVeld::Omschrijving,
                                       JournaalVeld::BtwKode};
// These positions hold for Regelboxen and for uc_ alike, so one number finds both the field's name
// and its box.
constexpr int BoxRekening = 0;
constexpr int BoxKostenplaats = 1;
// Tag of list rows that come from a recalled document. Such rows cannot be opened for change or
// deleted, and closing the form does not remove them from the database.
const QString Locked = QStringLiteral("Locked");

// The controls stand below the form's menu bar, 300 twips high.
constexpr int MenuTwips = 300;

void kleur(QWidget* w, bool venster)
{
    RegelVelden::zetKleur(w, venster);
}

} // namespace

frmJournalisering::frmJournalisering(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), rv_(std::make_unique<RegelVelden>(s, this, BezigMetVullen_)),
      leden_(std::make_unique<LedenKoppeling>())
{
    setObjectName(QStringLiteral("frmJournalisering"));
    // A failure ends the handler with the form's half-done work flags cleared.
    handel.bijFout([this] {
        BezigMetVullen_ = false;
        inValidatie_ = false;
    });
    // The widgets must exist before Form_Load fills and locks them.
    bouw();
    // A block already set to BtwOnvolledig is kept on failure, because showEvent still has to tell
    // that reason and close the form.
    if (!handel("Form_Load", [this] { Form_Load(); })) {
        // A form that did not load completely takes no input; "Sluiten" and the menu work.
        if (blokkade_ == Blokkade::Geen)
            blokkade_ = Blokkade::Geblokkeerd;
        // ut_ has unused slots, such as 8 and 9, so its entries are tested for null; the four
        // entries of uc_ are filled in bouw().
        for (QWidget* w : ut_)
            if (w)
                w->setEnabled(false);
        for (QWidget* w : uc_)
            w->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(lvwJournaal_), static_cast<QWidget*>(lvwAlgemeen_),
                           static_cast<QWidget*>(cmdDagboek_), static_cast<QWidget*>(cmdSave_)})
            w->setEnabled(false);
    }
}

frmJournalisering::~frmJournalisering() = default;

bool frmJournalisering::RegelBoekbaar() const
{
    return rv_->RegelBoekbaar;
}

void frmJournalisering::melding(const QString& tekst, int flags)
{
    s_.MsgBox(tekst, flags, {}, this);
}

// ---------------------------------------------------------------------------------------------
// building the window

void frmJournalisering::bouw()
{
    setWindowTitle(ProductNaam);
    // The width of the form; its height shows the bottom row of buttons (6120 + 375 twips)
    // with the form's margin of 120 twips under it, below the menu bar.
    // Its controls stand where the form places them, so the window keeps this size.
    setFixedSize(TwipsNaarPixels(this, 11745), TwipsNaarPixels(this, MenuTwips + 6120 + 375 + 120));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xF0, 0xF3));
    setPalette(pal);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* menu = new QMenuBar(this);
    auto* bestand = menu->addMenu(QStringLiteral("&Bestandsonderhoud"));
    const QStringList entries = {QStringLiteral("Aanleggen dagboek"), QStringLiteral("Aanleggen grootboekrekening"),
                                 QStringLiteral("Aanleggen relatiegegevens"), QStringLiteral("Aanleggen lidgegevens")};
    for (int i = 0; i < entries.size(); ++i) {
        QAction* a = bestand->addAction(entries[i]);
        a->setObjectName(QStringLiteral("Journaalsub%1").arg(i));
        connect(a, &QAction::triggered, this,
                [this, i] { handel("Journaalsub_Click", [this, i] { Journaalsub_Click(i); }); });
    }
    // Uses width(), so it has to come after the fixed size is set.
    menu->setGeometry(0, 0, width(), menu->sizeHint().height());

    // Positions are given relative to the area below the menu bar. A top of 540 lands at 840
    // twips, with the 300 of the menu added.
    auto plaats = [this](QWidget* w, int left, int top, int breed, int hoog = 315) {
        PlaatsTwips(w, left, MenuTwips + top, breed, hoog);
    };
    auto label = [&](const QString& tekst, int left, int top, int breed) {
        auto* l = new QLabel(tekst, this);
        plaats(l, left, top, breed);
        return l;
    };
    // The number is both the slot in ut_ and part of the object name. The form becomes the field's
    // event filter, which is how eventFilter sees its keys.
    auto tekstveld = [&](int i, int left, int top, int breed) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        plaats(e, left, top, breed);
        e->installEventFilter(this);
        ut_[i] = e;
        return e;
    };

    auto* titel = label(QStringLiteral("Journaalpostgegevens"), 180, 180, 3000);
    titel->setObjectName(QStringLiteral("lblTitel"));

    label(QStringLiteral("Dagboek:"), 180, 540, 900);
    tekstveld(0, 1140, 540, 435)->setToolTip(QStringLiteral(
        " Geef dagboeknummer in of druk op F3 voor een overzicht op F2 om een dagboek toe te voegen. "));
    cmdDagboek_ = new QPushButton(QStringLiteral("..."), this);
    cmdDagboek_->setObjectName(QStringLiteral("cmdDagboek"));
    plaats(cmdDagboek_, 1620, 540, 435);
    // A button without focus policy leaves the focus in the journal field when clicked, so opening
    // the list does not first run that field's leave check on a half-typed code.
    cmdDagboek_->setFocusPolicy(Qt::NoFocus);
    connect(cmdDagboek_, &QPushButton::clicked, this,
            [this] { handel("cmdDagboek_Click", [this] { cmdDagboek_Click(); }); });
    tekstveld(20, 2100, 540, 4275);
    label(QStringLiteral("Boekstuknr.:"), 180, 900, 900);
    tekstveld(1, 1140, 900, 1215);
    label(QStringLiteral("Boekdatum:"), 2640, 900, 900);
    tekstveld(2, 3600, 900, 1215);
    label(QStringLiteral("Periode:"), 5040, 900, 800);
    tekstveld(3, 5880, 900, 495);
    label(QStringLiteral("Beginsaldo:"), 6600, 540, 1000);
    tekstveld(21, 7680, 540, 1215);
    label(QStringLiteral("Eindsaldo:"), 6600, 900, 1000);
    tekstveld(22, 7680, 900, 1215);
    label(QStringLiteral("Te boeken:"), 6600, 1260, 1000);
    tekstveld(23, 7680, 1260, 1215);
    label(QStringLiteral("Geboekt:"), 9000, 540, 1200);
    tekstveld(4, 10260, 540, 1215);
    label(QStringLiteral("Nog te boeken:"), 9000, 900, 1200);
    tekstveld(5, 10260, 900, 1215);
    label(QStringLiteral("Aantal posten:"), 9000, 1260, 1200);
    tekstveld(6, 10260, 1260, 1215);

    // These fields show results only: read-only, outside the tab order and in the colour of a
    // locked field. The end balance (22) and the booked total (4) are not among them, as their
    // locking follows the header.
    for (int i : {20, 21, 23, 5, 6}) {
        ut_[i]->setReadOnly(true);
        ut_[i]->setFocusPolicy(Qt::NoFocus);
        kleur(ut_[i], false);
    }
    ZetTekstkleur(ut_[20], QGuiApplication::palette().color(QPalette::Highlight));
    ZetTekstkleur(ut_[21], Kleuren::Rood);
    ZetTekstkleur(ut_[23], Kleuren::Rood);
    ZetTekstkleur(ut_[5], Qt::blue);
    ZetTekstkleur(ut_[6], Qt::blue);
    for (int i : {21, 22, 23, 4, 5, 6})
        ut_[i]->setAlignment(Qt::AlignRight);

    // the line fields
    rv_->bouw([this](QWidget* w, int left, int top, int breed, int hoog) {
        PlaatsTwips(w, left, MenuTwips + top, breed, hoog);
    }, 1740, this);
    // From here the form's arrays and the line object point at the same widgets. A change made
    // through ut_[10] is the change rv_ sees in its amount field, so neither side may replace a
    // widget on its own.
    uc_ = rv_->uc;
    ut_[7] = rv_->relatie;
    ut_[10] = rv_->bedrag;
    ut_[11] = rv_->dc;
    ut_[12] = rv_->btwBedrag;
    btwOption_ = rv_->btwOption;
    cmdSubAdmin_ = rv_->cmdSubAdmin;
    cmdBoekRegel_ = rv_->cmdBoekRegel;
    // textEdited reports typing and not text set by code, so filling a box does not start a
    // search. The VAT box, number 3, is left out because it is only picked from.
    for (int i = 0; i < 4; ++i) {
        if (i < 3)
            connect(uc_[i]->lineEdit(), &QLineEdit::textEdited, this, [this, i](const QString& t) { usercomboEdited(i, t); });
        // activated comes from a choice by the user, also when the same entry is picked again, and
        // not from setCurrentIndex.
        connect(uc_[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            // choosing from the list is part of the box's check
            metValidatie([this, i] {
                // After a failed leave check the box may still complete its edit; checkMislukt_
                // makes that late choice do nothing.
                if (BezigMetVullen_ || checkMislukt_)
                    return;
                if (i == 0)
                    rv_->ActiveerRekeningVelden();
                if (i == 3) {
                    // Setting the VAT amount would trigger its textChanged handler. The guard
                    // holds that off, and the line is judged once afterwards.
                    BezigMetVullen_ = true;
                    ToonBedrag(s_, ut_[12], btwSplitsing(regelbedrag(), true, Currency(), uc_[3]->currentData().toInt()).btw);
                    BezigMetVullen_ = false;
                    // Picking a VAT code hands the VAT amount back to the program, even if the
                    // user had typed one before.
                    rv_->BTWAutomatisch = true;
                    herzieBoekbaar();
                }
                rv_->LijstOpen = false;
            });
        });
    }
    connect(cmdSubAdmin_, &QPushButton::clicked, this,
            [this] { handel("cmdSubAdmin_Click", [this] { cmdSubAdmin_Click(); }); });
    lblGrootboekNaam_ = label(QString(), 180, 2520, 5115);
    lblGrootboekNaam_->setObjectName(QStringLiteral("lblGrootboekNaam"));
    for (QRadioButton* o : btwOption_)
        connect(o, &QRadioButton::clicked, this, [this] { herzieBoekbaar(); });
    connect(cmdBoekRegel_, &QPushButton::clicked, this,
            [this] { handel("cmdBoekRegel_Click", [this] { cmdBoekRegel_Click(); }); });

    const QStringList koppen = RegelVelden::lijstKoppen();
    // The last column gives up the width of the scroll bar. Before that the seven add up to 11280
    // twips, which fits in the list's 11415 without a horizontal bar.
    const int breedtes[] = {2025, 3075, 1395, 375, 1365, 1065, 1980 - s_.ScrollbalkBreedte};
    std::vector<common::LijstKolom> kolommen;
    // Columns 2 to 5, the two amounts with the side and the VAT code between them, are aligned to
    // the right.
    for (int c = 0; c < 7; ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = breedtes[c], .rechts = c >= 2 && c <= 5});
    journaal_ = new common::RapportLijstModel(s_, std::move(kolommen), this);
    // The lines in the order of the document: the counter line first.
    lvwJournaal_ = common::NieuweVasteLijst(this, "lvwJournaal", journaal_);
    plaats(lvwJournaal_, 180, 3180, 11415, 2820);
    // A click goes through the same method as Enter on a selected row, so both are refused or
    // accepted alike.
    connect(lvwJournaal_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        handel("lvwJournaal_ItemClick", [this, r = i.row()] { lvwJournaal_ItemClick(r); });
    });

    cmdDelete_ = new QPushButton(QStringLiteral("&Verwijder boekingsregel"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    plaats(cmdDelete_, 6780, 6120, 1935, 375);
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    plaats(cmdClose_, 8820, 6120, 1335, 375);
    cmdSave_ = new QPushButton(QStringLiteral("&Opslaan"), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    plaats(cmdSave_, 10260, 6120, 1335, 375);
    // Enter has a meaning of its own in each field, set in bouwVeldregels(). An auto-default
    // button would let QDialog react to it as well.
    for (QPushButton* b : {cmdDelete_, cmdClose_, cmdSave_, cmdBoekRegel_, cmdSubAdmin_})
        b->setAutoDefault(false);

    // the journal pick list, a small window inside the form
    pictFakeForm_ = new QFrame(this);
    pictFakeForm_->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The list lies over the header fields, starting at the left edge of the journal's name, so it
    // has to be raised above them.
    PlaatsTwips(pictFakeForm_, 2100, MenuTwips + 405, 4335, 2295);
    dagboeken_ = new common::RapportLijstModel(
        s_, {{QStringLiteral("Nr."), 800}, {QStringLiteral("Omschrijving"), 3385 - s_.ScrollbalkBreedte}}, this);
    lvwAlgemeen_ = common::NieuweVasteLijst(pictFakeForm_, "lvwAlgemeen", dagboeken_, common::Rijkleuren::Groen);
    PlaatsTwips(lvwAlgemeen_, 30, 30, 4275, 2235);
    lvwAlgemeen_->installEventFilter(this);
    // leaving the list closes it (not when a message box or a menu takes the focus); the list
    // has rules of its own, apart from the fields': it closes whatever takes the focus, the
    // close button too, and while a field's check runs
    (new common::Veldregels(s_, this))->bijVerlaten(lvwAlgemeen_, [this]() -> std::optional<Weigering> {
        // The flag is tested because the list may already have been closed by a choice or by
        // Escape before the focus leaves it.
        if (DagboekLijstOpen_)
            handel("lvwAlgemeen_LostFocus", [this] { sluitDagboekLijst(); });
        return std::nullopt;
    });
    connect(lvwAlgemeen_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // The code is put in the field first; dagboekLijstKies() then reads the chosen row itself
        // and fills the rest of the header.
        ut_[0]->setText(dagboeken_->tekst(i.row(), 0));
        handel("lvwAlgemeen_Click", [this] { dagboekLijstKies(); });
    });
    // moving through the list with the arrow keys puts the journal's code in the field, as a
    // click does; Escape puts back the code the field held when the list was opened
    connect(lvwAlgemeen_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // Filling the list also moves the current row, and by then DagboekLijstOpen_ is already
        // true. It is BezigMetVullen_ that keeps the filling from overwriting the code in the
        // field.
        if (i.isValid() && DagboekLijstOpen_ && !BezigMetVullen_)
            ut_[0]->setText(dagboeken_->tekst(i.row(), 0));
    });
    pictFakeForm_->hide();
    pictFakeForm_->raise();

    // key filters; the limits apply to typing only
    installKeyFilter(s_, ut_[0], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, ut_[1], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, ut_[2]);
    installKeyFilter(s_, ut_[3], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, ut_[22], QStringLiteral("bedrag"), 15);
    installKeyFilter(s_, ut_[4], QStringLiteral("bedrag"), 15);
    // the form's own key handling comes before the key filter
    for (QLineEdit* e : ut_)
        if (e) {
            // Qt asks the filter installed last first. Taking the form's filter off and putting it
            // on again moves it ahead of the key filters installed just above.
            e->removeEventFilter(this);
            e->installEventFilter(this);
        }
    uc_[2]->lineEdit()->removeEventFilter(this);
    uc_[2]->lineEdit()->installEventFilter(this);

    // textChanged also fires for text set by code. Routines that fill several fields set the guard
    // and judge the line once at the end.
    for (int i : {10, 11, 12})
        connect(ut_[i], &QLineEdit::textChanged, this, [this] {
            if (!BezigMetVullen_)
                herzieBoekbaar();
        });
    // The sub-administration button can be reached by Tab only while there is a reference to open.
    connect(ut_[7], &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!BezigMetVullen_)
            cmdSubAdmin_->setFocusPolicy(t.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    });

    // Comes last among the fields, as it registers widgets that must all exist by now.
    bouwVeldregels();

    // the tab order of the fields
    QList<QWidget*> volgorde = {ut_[0], ut_[1], ut_[2], ut_[3], ut_[22], uc_[0], uc_[1], uc_[2], ut_[10],
                                ut_[11], uc_[3], ut_[12], ut_[7], cmdSubAdmin_, cmdBoekRegel_, cmdClose_, cmdSave_};
    // Qt sets the order pair by pair, so each field is linked to its successor. The chain follows
    // the entry of a document: header, line, book button, then closing and saving.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    ut_[4]->setFocusPolicy(Qt::NoFocus);
}

QLineEdit* frmJournalisering::tekst(V v) const
{
    // Returns null for the four boxes of the line, which are not text fields; bouwVeldregels()
    // uses that to skip them.
    const int i = TekstIndex(v);
    return i < 0 ? nullptr : ut_[std::size_t(i)];
}

// Each field with what leaving it checks, what entering it does and what Enter does in it.
// "&Sluiten" clicked leaves without the checks; none runs once the closing is confirmed. A
// failing check keeps the focus in its field; a read-only field is left without its check.
void frmJournalisering::bouwVeldregels()
{
    // The condition suppresses checks in two cases: when closing is confirmed, and when a check is
    // already running. A message box shown by a check takes the focus away, and without the second
    // test that would start another check inside the first.
    regels_ = new common::Veldregels(s_, this, cmdClose_, [this] { return sluitenBevestigd_ || inValidatie_; });
    velden_ = std::make_unique<Invoervelden<V>>(*regels_);
    // Walks all enum values up to Relatie; values without a text field are passed over here and
    // get their combo box in the loop below.
    for (int i = 0; i <= int(V::Relatie); ++i)
        if (QLineEdit* e = tekst(V(i)))
            velden_->noem(V(i), e);
    for (int b = 0; b < 4; ++b)
        velden_->noem(Regelboxen[b], uc_[std::size_t(b)]);

    // Every check runs under the failure handling: a failure is told and ends the check; true
    // when the check ran to its end.
    auto onder = [this](const std::function<void()>& f, bool combo) {
        // Raised for the duration of the check and lowered after it, also after a failure, since
        // the handler returns normally with false.
        inValidatie_ = true;
        ++gebeurtenisDiepte_; // a choice made meanwhile reports its failure once, here
        const bool gelukt = common::MetFoutafhandeling(f, [&](const std::exception* fout) {
            if (combo)
                validatieMislukt(fout);
            else
                onverwachteFout(QStringLiteral("Usertext_Validate"), fout);
        });
        --gebeurtenisDiepte_;
        inValidatie_ = false;
        return gelukt;
    };
    // Wraps a check that answers yes or no. A failure counts as "no" and keeps the focus in the
    // field, unless closing was confirmed in the meantime; then the field may be left.
    auto check = [this, onder](std::function<bool()> f, bool combo) {
        return std::function<bool()>([this, onder, f = std::move(f), combo] {
            bool ok = true;
            return onder([&] { ok = f(); }, combo) ? ok : sluitenBevestigd_;
        });
    };
    // The same for a check that answers a refusal: a failure keeps the focus in the field
    // unless the closing is confirmed meanwhile.
    auto weigering = [this, onder](std::function<std::optional<Weigering>()> f, bool combo) {
        return std::function<std::optional<Weigering>()>([this, onder, f = std::move(f), combo]() -> std::optional<Weigering> {
            std::optional<Weigering> w;
            // The empty refusal carries no text: the failure has already been reported by the
            // handler, and a second message would repeat it.
            if (!onder([&] { w = f(); }, combo))
                return sluitenBevestigd_ ? std::nullopt : std::optional<Weigering>(Weigering{});
            return w;
        });
    };
    // Takes the member function to run, so one wrapper serves all plain text fields. The read-only
    // test comes at the moment of leaving, because the header is locked and unlocked while the
    // form is open.
    auto tekstCheck = [this, weigering](V v, std::optional<Weigering> (frmJournalisering::*f)()) {
        return weigering([this, v, f] { return tekst(v)->isReadOnly() ? std::nullopt : (this->*f)(); }, false);
    };
    auto binnen = [this](std::function<void(bool)> f) {
        return [this, f = std::move(f)](bool tab) { handel("Usertext_GotFocus", [&] { f(tab); }); };
    };
    auto selectie = [this, binnen](V v, bool altijd) {
        return binnen([this, v, altijd](bool tab) { selecteerBinnen(tekst(v), tab, altijd); });
    };
    // What Enter does runs under the failure handling as the field's other keys do.
    auto enter = [this](const char* procedure, std::function<void()> f) {
        return [this, procedure, f = std::move(f)] { handel(procedure, f); };
    };
    // Used by fields where Enter has nothing to do but try to book the line. With an incomplete
    // line cmdBoekRegel_Click() returns without a message.
    auto boekRegel = [this] { cmdBoekRegel_Click(); };
    // Enter in a header field goes on to the next field, then acts as the book-line button.
    auto verder = enter("Usertext_KeyPress", [this] {
        // The focus moves first, so that the field's leave check runs before the attempt to book
        // looks at the form.
        focusNextPrevChild(true);
        cmdBoekRegel_Click();
    });

    // the header
    velden_->veld(V::Dagboek, {.check = tekstCheck(V::Dagboek, &frmJournalisering::verlaatDagboek),
                               .binnen = selectie(V::Dagboek, true),
                               .enter = enter("Usertext_KeyPress", [this] {
                                   // With no code typed, Enter offers the list of journals instead
                                   // of complaining about an empty field.
                                   if (tekst(V::Dagboek)->text().isEmpty())
                                       cmdDagboek_Click();
                                   cmdBoekRegel_Click();
                               })});
    // a number of a stored document of the journal asks whether to recall it
    velden_->veld(V::BoekstukNr, {.vraag = check([this] { return tekst(V::BoekstukNr)->isReadOnly() || verlaatBoekstukNr(); }, false),
                                  .binnen = binnen([this](bool tab) { nummerBinnen(tab); }),
                                  .enter = verder});
    velden_->veld(V::Boekdatum, {.check = tekstCheck(V::Boekdatum, &frmJournalisering::verlaatBoekdatum),
                                 .binnen = binnen([this](bool tab) { datumBinnen(tab); }),
                                 .enter = verder});
    velden_->veld(V::Periode, {.check = tekstCheck(V::Periode, &frmJournalisering::verlaatPeriode),
                               .binnen = selectie(V::Periode, true),
                               .enter = verder});
    // Leaving the end balance accepts the header (which checks a document number not checked
    // yet, and may ask to recall its document); the line's account box is next.
    velden_->veld(V::Eindsaldo, {.vraag = check(
                                     [this] {
                                         // accepteerKop() also answers true when the header was
                                         // not accepted but the field may be left. The field
                                         // having turned read-only is the sign that the header is
                                         // locked, and only then does the focus go to the account
                                         // box.
                                         QLineEdit* e = tekst(V::Eindsaldo);
                                         const bool ok = e->isReadOnly() || accepteerKop();
                                         if (ok && e->isEnabled() && e->isReadOnly())
                                             common::FocusTerug(uc_[BoxRekening]);
                                         return ok;
                                     },
                                     false),
                                 .binnen = selectie(V::Eindsaldo, false),
                                 .enter = verder});
    // These fields have no leave check. Their entry rule does nothing while they are read-only, as
    // selecteerBinnen() tests for that.
    for (V v : {V::DagboekNaam, V::Beginsaldo, V::TeBoeken, V::Geboekt, V::NogTeBoeken, V::AantalPosten})
        velden_->veld(v, {.binnen = selectie(v, true), .enter = enter("Usertext_KeyPress", boekRegel)});

    // the line: Enter acts as the book-line button; any key widens the account and
    // cost-centre boxes, Enter too
    // an account or a cost centre not in the lists asks whether to add it
    for (int b = 0; b < 4; ++b) {
        auto enterBox = enter("Usercombo_KeyPress", [this, b] {
            if (b < 2)
                zetComboBreed(b, true);
            cmdBoekRegel_Click();
        });
        // Account and cost centre can hold the focus when their check answers false. The
        // description and VAT boxes below run the same leave routine but throw its answer away, so
        // they can be left with any content.
        if (b == BoxRekening || b == BoxKostenplaats)
            velden_->veld(Regelboxen[b], {.vraag = check([this, b] { return verlaatBox(b); }, true), .enter = enterBox});
        else
            velden_->veld(Regelboxen[b], {.check = weigering(
                                              [this, b]() -> std::optional<Weigering> {
                                                  verlaatBox(b);
                                                  return std::nullopt;
                                              },
                                              true),
                                          .enter = enterBox});
    }
    // the amount: Enter with the D/C still empty goes on to it first
    velden_->veld(V::Bedrag, {.check = tekstCheck(V::Bedrag, &frmJournalisering::verlaatBedrag),
                              .binnen = binnen([this](bool tab) { bedragBinnen(tab); }),
                              .enter = enter("Usertext_KeyPress", [this] {
                                  // the book-line button is never disabled: with D/C filled the focus stays
                                  if (tekst(V::DC)->text().isEmpty())
                                      focusNextPrevChild(true);
                                  cmdBoekRegel_Click();
                              })});
    velden_->veld(V::DC, {.binnen = selectie(V::DC, true), .enter = enter("Usertext_KeyPress", boekRegel)});
    // any key typed in the VAT amount, Enter too, makes it the user's
    velden_->veld(V::BtwBedrag, {.check = tekstCheck(V::BtwBedrag, &frmJournalisering::verlaatBtwBedrag),
                                 .binnen = selectie(V::BtwBedrag, true),
                                 .enter = enter("Usertext_KeyPress", [this] {
                                     rv_->BTWAutomatisch = false;
                                     cmdBoekRegel_Click();
                                 })});
    // the sub-administration reference: Enter opens the sub-administration
    velden_->veld(V::Relatie, {.binnen = selectie(V::Relatie, false),
                               .enter = enter("Usertext_KeyPress", [this] { cmdSubAdmin_Click(); })});

    // The buttons run under the failure handling too, each under the name of its own procedure,
    // which ends up in the message.
    regels_->knop(cmdDelete_, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    regels_->knop(cmdClose_, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    // Enter chooses the selected line.
    regels_->bijEnter(lvwJournaal_, [this] {
        // Without a selected row Enter does nothing. After a booking the selection is cleared, so
        // Enter does not reopen the last line by accident.
        if (common::HuidigeRijGeselecteerd(lvwJournaal_))
            handel("lvwJournaal_ItemClick", [this] { lvwJournaal_ItemClick(common::HuidigeRij(lvwJournaal_)); });
    });
    regels_->knop(cmdSave_, [this] { handel("cmdSave_Click", [this] { cmdSave_Click(); }); });
}

// ---------------------------------------------------------------------------------------------
// loading

void frmJournalisering::vulCodeCombos()
{
    // An incomplete filling is told but does not stop the loading; the boxes keep what could be
    // read.
    const QString fout = rv_->VulCodeCombos();
    if (!fout.isEmpty())
        melding(fout, ui::vbExclamation);
}

void frmJournalisering::Form_Load()
{
    SetFormLines(this);
    vulCodeCombos();
    // The value 2 stands for a linked member administration, whichever of the two links is on.
    // OpenSubAdministratie() uses it to choose the dialog for members.
    SubAdminModus_ = (s_.koppeling.ZorbelKoppeling || s_.koppeling.TiskelKoppeling) ? 2 : 1;
    TekenLijstKader();
    LaatsteBoekdatum_ = VoorgesteldeBoekdatum(s_);
    BoekstukNrLengte_ = s_.PositiesBoeknr;
    cmdSave_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    DagboekLijstOpen_ = false;

    const bool geenRekeningen = !tabellen::HeeftRekeningen(s_.database());
    const bool geenDagboeken = !tabellen::HeeftDagboeken(s_.database());

    // The totals and the line are brought to their empty state before the account list is filled,
    // and before the form may be blocked further down.
    InitTotaalVelden();
    InitInvoervelden();
    VulRekeningLijst(true);

    if (s_.BTWOptie) {
        // The VAT code goes along as item data, so later lookups compare numbers and not the text
        // shown. The index is put back to -1 because adding the first item to a combo box selects
        // it.
        const BtwKodeLijst l = LeesBtwKodes(s_);
        BezigMetVullen_ = true;
        uc_[3]->clear();
        for (const auto& [tekst, kode] : l.codes)
            uc_[3]->addItem(tekst, kode);
        uc_[3]->setCurrentIndex(-1);
        BezigMetVullen_ = false;
        if (l.incompleet) {
            // The reason is only stored here. The window is not visible yet while the constructor
            // runs, so showEvent tells it.
            blokkade_ = Blokkade::BtwOnvolledig;
            btwOntbreekt_ = l.ontbreekt;
        }
    }
    DisableBTWVelden();
    // The amount, side and VAT amount stay off until NieuweRegel() opens a line, which happens
    // when the header is accepted or a document is recalled.
    for (int i : {10, 11, 12}) {
        zetVeldActief(ut_[i], false);
    }
    // Without accounts, without journals or with incomplete VAT codes no document can be entered
    // at all, so the header is switched off as well.
    if (geenRekeningen || geenDagboeken || blokkade_ == Blokkade::BtwOnvolledig)
        BlokkeerFormulier();
    SetDefaultPointer();
}

void frmJournalisering::zetVeldActief(QWidget* w, bool actief)
{
    RegelVelden::zetVeldActief(w, actief);
}

void frmJournalisering::zetVergrendeld(QLineEdit* w, bool vergrendeld)
{
    // Locking differs from switching off: a read-only field stays enabled and its text can still
    // be selected and copied. The colour follows the lock.
    w->setReadOnly(vergrendeld);
    RegelVelden::zetKleur(w, !vergrendeld);
}

void frmJournalisering::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (blokkade_ == Blokkade::BtwOnvolledig) {
        // Changed before the message is scheduled, so a second show event cannot schedule it
        // again.
        blokkade_ = Blokkade::Geblokkeerd; // the stop message is shown once
        // Runs after the current event has been handled, so the window is shown before the message
        // and the closing follow.
        QTimer::singleShot(0, this, [this] {
            SetDefaultPointer();
            melding(QStringLiteral("De BTW-optie bij de bedrijfsgegevens is geactiveerd,") + CrLf
                        + QStringLiteral("maar de BTW-coderingen zijn (nog) niet ingevoerd.") + CrLf + CrLf
                        + (btwOntbreekt_.isEmpty() ? QString() : btwOntbreekt_ + CrLf + CrLf)
                        + QStringLiteral("De journalisering wordt derhalve gestopt."),
                    ui::vbExclamation);
            // Set before the dialog closes, so the checks of the field losing the focus are
            // skipped and nothing is asked about unprocessed lines.
            sluitenBevestigd_ = true;
            QDialog::reject();
        });
    }
}

void frmJournalisering::BlokkeerFormulier()
{
    // Keeps a BtwOnvolledig that was set earlier; overwriting it would lose the message in
    // showEvent.
    if (blokkade_ == Blokkade::Geen)
        blokkade_ = Blokkade::Geblokkeerd;
    for (int i : {0, 1, 2, 3, 22, 4})
        zetVeldActief(ut_[i], false);
    WisRegelVelden();
    lvwJournaal_->setEnabled(false);
    lvwAlgemeen_->setEnabled(false);
    cmdDagboek_->setEnabled(tabellen::HeeftDagboeken(s_.database()));
}

void frmJournalisering::InitTotaalVelden()
{
    // The shown amounts and the two amounts kept in members are reset together. TeBoeken_ goes
    // into the counter line and NogTeBoeken_ decides whether saving is allowed, so neither may
    // keep a value of the previous document.
    BezigMetVullen_ = true;
    for (int i : {21, 22, 23, 4, 5})
        ut_[i]->setText(FormatBedrag(s_, Currency()));
    ut_[6]->setText(QStringLiteral("0"));
    TeBoeken_ = Currency();
    NogTeBoeken_ = Currency();
    BezigMetVullen_ = false;
}

void frmJournalisering::InitInvoervelden()
{
    OntgrendelKop();
    WisRegelVelden();
}

void frmJournalisering::VulRekeningLijst(bool perNummer)
{
    rv_->VulRekeningLijst(perNummer);
}

QString frmJournalisering::regelRekening() const
{
    return rv_->regelRekening();
}

void frmJournalisering::ActiveerRekeningVelden()
{
    rv_->ActiveerRekeningVelden();
}

// ---------------------------------------------------------------------------------------------
// field states

void frmJournalisering::OntgrendelKop()
{
    // Undoes both ways of shutting a field: read-only from VergrendelKop() and disabled from
    // BlokkeerFormulier().
    for (int i : {0, 1, 2, 3, 22})
        zetVergrendeld(ut_[i], false), ut_[i]->setEnabled(true);
    // The booked total becomes writable but keeps the colour of a locked field, and it stays
    // outside the tab order.
    ut_[4]->setReadOnly(false);
    kleur(ut_[4], false);
    if (tabellen::HeeftDagboeken(s_.database()))
        cmdDagboek_->setEnabled(true);
}

void frmJournalisering::VergrendelKop()
{
    // Locks the header once lines are stored under its number, so journal, number, date and period
    // cannot drift away from what the stored lines hold. Clicking the counter line in the list
    // opens it again.
    for (int i : {0, 1, 2, 3, 4, 22})
        zetVergrendeld(ut_[i], true);
    cmdDagboek_->setEnabled(false);
}

void frmJournalisering::DisableBTWVelden() { rv_->DisableBTWVelden(); }

void frmJournalisering::EnableBTWVelden()
{
    rv_->EnableBTWVelden();
}

void frmJournalisering::zetBTWVelden(bool actief)
{
    rv_->zetBTWVelden(actief);
}

void frmJournalisering::ResetSubAdminVeld()
{
    // The old value is put back instead of false, because WisRegelVelden() and NieuweRegel() call
    // this in the middle of their own filling. Clearing the flag here would let their next change
    // count as typing.
    const bool bezig = BezigMetVullen_;
    BezigMetVullen_ = true;
    ut_[7]->clear();
    zetVeldActief(ut_[7], false);
    ut_[7]->setReadOnly(false);
    cmdSubAdmin_->setEnabled(false);
    IsSubAdminRekening_ = false;
    BezigMetVullen_ = bezig;
}

// Makes the reference field usable for an account with a sub-administration. With verwijderen and
// a filled reference it also deletes the sub-administration lines of that journal line and tells
// the user to make them again; regelNr is used for that case only.
void frmJournalisering::ShowSubAdminMelding(bool verwijderen, int regelNr, const QString& referentie)
{
    zetVeldActief(ut_[7], true);
    ut_[7]->setText(referentie);
    cmdSubAdmin_->setEnabled(ut_[7]->isEnabled());
    IsSubAdminRekening_ = true;
    if (verwijderen && !referentie.isEmpty()) {
        // When a stored line is opened for change, toonRegelInVelden() has saved a copy of these
        // lines first, which herstelBewaardeSubAdmin() can put back.
        DeleteSubAdminRegels(s_, BoekstukRecordTeller(HuidigBoekstukNr_, regelNr, BoekstukNrLengte_));
        ut_[7]->setReadOnly(false);
        SetDefaultPointer();
        melding(QStringLiteral("Let op: De gedane boekingen in de subadministratie dienen opnieuw te worden gemaakt."),
                ui::vbInformation);
    }
}

void frmJournalisering::WisRegelVelden()
{
    // Saved and restored, so the routine can be called both on its own and from within a larger
    // filling.
    const bool bezig = BezigMetVullen_;
    BezigMetVullen_ = true;
    for (auto* c : uc_) {
        c->setCurrentIndex(-1);
        // A list box that cannot be typed in shows nothing once its index is -1; an editable one
        // keeps its text unless that is cleared separately.
        if (c->isEditable())
            c->setEditText(QString());
        zetVeldActief(c, false);
    }
    ResetSubAdminVeld();
    for (int i : {10, 11, 12}) {
        ut_[i]->clear();
        zetVeldActief(ut_[i], false);
    }
    // The cleared box no longer holds a checked account. A flag left on would let an empty line
    // pass for one with a valid account.
    rv_->RekeningGeldig = false;
    DisableBoekRegel();
    DisableBTWVelden();
    BezigMetVullen_ = bezig;
}

void frmJournalisering::NieuweRegel()
{
    // Opens an empty line for entry. Unlike WisRegelVelden() this ends with BezigMetVullen_ false
    // whatever it was before, so a caller that goes on filling fields has to set the flag again
    // afterwards.
    BezigMetVullen_ = true;
    rv_->BTWAutomatisch = true;
    zetVeldActief(uc_[0], true);
    uc_[0]->setCurrentIndex(-1);
    uc_[0]->setEditText(QString());
    // The box's Tag holds the account number of a line loaded earlier; it must not linger for the
    // new line.
    uc_[0]->setProperty("Tag", QString());
    uc_[1]->setCurrentIndex(-1);
    // The cost centre stays off until an account is chosen that uses one.
    zetVeldActief(uc_[1], false);
    zetVeldActief(uc_[2], true);
    uc_[2]->setCurrentIndex(-1);
    uc_[2]->setEditText(QString());
    ResetSubAdminVeld();
    for (int i : {10, 11, 12}) {
        zetVeldActief(ut_[i], true);
        ut_[i]->setReadOnly(false);
        ut_[i]->clear();
    }
    DisableBTWVelden();
    lblGrootboekNaam_->clear();
    // The line counts as new from here. Code that loads a stored line must therefore set
    // Opgeroepen after this call, not before.
    regelModus_ = RegelModus::Nieuw;
    BezigMetVullen_ = false;
    herzieBoekbaar();
}

void frmJournalisering::ResetRegelVelden()
{
    NieuweRegel();
}

RegelVeldenStaat frmJournalisering::regelStaat() const
{
    RegelVeldenStaat r = rv_->regelStaat();
    // The line object does not know the document, so the amount already booked in the
    // sub-administration is added here under the line's key.
    r.geboektSubAdmin = GetGeboektBedragSubAdmin(GetBoekStukRecordTeller());
    return r;
}

bool frmJournalisering::IsRegelCompleet() const
{
    // The qualified name reaches the free function; without it the member would be found first and
    // the call would not fit.
    return tv::entry::IsRegelCompleet(s_, regelStaat());
}

void frmJournalisering::herzieBoekbaar()
{
    if (IsRegelCompleet())
        EnableBoekRegel();
    else
        DisableBoekRegel();
}

// The button stays enabled either way; its picture and its place in the tab order show
// whether the line can be booked.
void frmJournalisering::EnableBoekRegel() { toonBoekbaar(true); }

void frmJournalisering::DisableBoekRegel() { toonBoekbaar(false); }

void frmJournalisering::toonBoekbaar(bool boekbaar)
{
    rv_->toonBoekbaar(boekbaar);
}

void frmJournalisering::ToonTotalen()
{
    // The totals are worked out from the document number, the amount to book and the number of
    // lines, not from the fields on the screen. Callers that enable saving must call this first,
    // because they test NogTeBoeken_, which is set here.
    const Totalen t = BerekenTotalen(s_, HuidigBoekstukNr_, TeBoeken_, AantalRegels_);
    BezigMetVullen_ = true;
    ut_[4]->setText(FormatBedrag(s_, t.geboekt));
    ut_[5]->setText(FormatBedrag(s_, t.nogTeBoeken));
    ut_[6]->setText(QString::number(t.aantalPosten));
    NogTeBoeken_ = t.nogTeBoeken;
    BezigMetVullen_ = false;
}

Currency frmJournalisering::bedragVan(const QLineEdit* veld) const
{
    return rv_->bedragVan(veld);
}

Currency frmJournalisering::regelbedrag() const
{
    // An empty or unreadable amount counts as zero.
    return VeldBedrag(s_, ut_[10]).value_or(Currency());
}

std::optional<int> frmJournalisering::gekozenBtwKode() const
{
    return rv_->gekozenBtwKode();
}

BtwSplitsing frmJournalisering::btwSplitsing(Currency bedrag, bool berekenen, Currency btwBedrag,
                                             std::optional<int> kode) const
{
    return rv_->btwSplitsing(bedrag, berekenen, btwBedrag, kode);
}

// ---------------------------------------------------------------------------------------------
// sub-administration call-backs

void frmJournalisering::UpdateSubAdm(const QString& referentie)
{
    // The reference comes from the sub-administration and is locked, so it keeps matching the
    // lines made there. Deleting those lines makes the field writable again.
    ut_[7]->setText(referentie);
    ut_[7]->setReadOnly(true);
}

QString frmJournalisering::GetBoekStukRecordTeller() const
{
    const int regel = RegelWijzigen() ? GekozenRegelIndex_ : AantalRegels_ + 1;
    return BoekstukRecordTeller(HuidigBoekstukNr_, regel, BoekstukNrLengte_);
}

QString frmJournalisering::RekeningTekst() const
{
    return uc_[0]->currentText();
}

QString frmJournalisering::RekeningNr() const
{
    return regelRekening();
}

Currency frmJournalisering::Bedrag() const
{
    return VeldBedrag(s_, ut_[10]).value_or(Currency());
}

QString frmJournalisering::DCTekst() const
{
    return ut_[11]->text();
}

QString frmJournalisering::BoekingsdatumTekst() const
{
    return ut_[2]->text();
}

QString frmJournalisering::GetBoekStukNr() const
{
    return BoekstukNrVoluit(HuidigBoekstukNr_, BoekstukNrLengte_);
}

Currency frmJournalisering::GetGeboektBedragSubAdmin(const QString& sleutel) const
{
    // Without a key there is no line to look up, and the answer is zero without a query.
    // CountSubAdminRegels() does the same.
    return sleutel.isEmpty() ? Currency() : tv::entry::GetGeboektBedragSubAdmin(s_, sleutel);
}

int frmJournalisering::CountSubAdminRegels(const QString& sleutel) const
{
    return sleutel.isEmpty() ? 0 : tv::entry::CountSubAdminRegels(s_, sleutel);
}

void frmJournalisering::OpenSubAdministratie(bool relaties, bool vvbLeden, bool eigenLeden)
{
    (void)relaties;
    // The dialogs divide an amount, so a zero amount is refused before anything is opened or
    // passed on.
    const Currency bedrag = bedragVan(ut_[10]);
    if (bedrag == Currency()) {
        melding(QStringLiteral("Om de subadministratie benaderen dient u eerst een bedrag in te geven."), ui::vbExclamation);
        return;
    }
    // The reference travels to the dialog through the session. FormOpdracht is emptied first
    // because it is read back after the dialog; a value left by an earlier one would change the
    // amount.
    s_.overdracht.DialoogContext = ut_[7]->text();
    s_.overdracht.FormOpdracht.clear();
    QString naam = QStringLiteral("frmJournaliseringSubAdmin");
    // Gifts and contributions of the own members go to the own-member dialog whether or not a
    // member administration is linked: the relations dialog cannot book them.
    if (SubAdminModus_ == 2 && vvbLeden)
        naam = QStringLiteral("frmJournaliseringSubAdminVVB");
    else if (eigenLeden)
        naam = QStringLiteral("frmJournaliseringSubAdminPlus");
    // The dialog for linked members needs their database, so it is not opened when that database
    // cannot be.
    if (naam == QLatin1String("frmJournaliseringSubAdminVVB") && !leden_->OpenLedenDatabase(s_, this)) {
        SetDefaultPointer();
        melding(LedenKoppelingNietGemaaktTekst, ui::vbExclamation);
        return;
    }
    if (naam != QLatin1String("frmJournaliseringSubAdminVVB")) {
        // Checks for more booked in the sub-administration than the line now holds. With 120
        // booked against a line of 100 the sub-administration lines are deleted and must be made
        // again; with 80 booked they stay and the dialog can go on from there.
        const QString sleutel = GetBoekStukRecordTeller();
        const Currency geboekt = GetGeboektBedragSubAdmin(sleutel);
        if (geboekt > bedrag) {
            melding(QStringLiteral("Het geboekte bedrag in de subadministratie (") + FormatBedrag(s_, geboekt)
                        + QStringLiteral(") is niet gelijk aan het te boeken bedrag van ") + FormatBedrag(s_, bedrag)
                        + QStringLiteral(".") + CrLf + CrLf
                        + QStringLiteral("U dient deze boeking opnieuw in de subadministratie te verwerken."),
                    ui::vbExclamation);
            DeleteSubAdminRegels(s_, sleutel);
            ut_[7]->setReadOnly(false);
        }
    }
    s_.openForm(naam, this);
    // The dialog may hand back an amount to take off the line. From 100 with 30 handed back, 70
    // remains on the same side. With 120 handed back the rest is -20, so the line becomes 20 and D
    // turns into C or the reverse. A text that is not an amount changes nothing.
    if (!s_.overdracht.FormOpdracht.isEmpty()) {
        if (const auto b = LeesBedrag(s_, s_.overdracht.FormOpdracht)) {
            Currency rest = bedrag - *b;
            if (rest < Currency()) {
                rest = -rest;
                ut_[11]->setText(ut_[11]->text() == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D"));
                melding(QStringLiteral("Let op: Het boekingsteken is aangepast."), ui::vbExclamation);
            }
            ToonBedrag(s_, ut_[10], rest);
        }
    }
    s_.overdracht.FormOpdracht.clear();
    herzieBoekbaar();
    // When the line has become complete the focus moves to the book button, so the next key can
    // book it.
    if (IsRegelCompleet())
        cmdBoekRegel_->setFocus(Qt::OtherFocusReason);
}

void frmJournalisering::cmdSubAdmin_Click()
{
    // The account decides which dialog opens. If it carries more than one mark, relations come
    // before linked members and these before own members; an account that is not found, or has no
    // mark, opens nothing.
    const auto r = LeesRegelRekening(s_, regelRekening());
    if (!r)
        return;
    if (r->SubAdmin)
        OpenSubAdministratie(true, false, false);
    else if (r->SubAdminLeden)
        OpenSubAdministratie(false, true, false);
    else if (r->SubadminPlus)
        OpenSubAdministratie(false, false, true);
}

void frmJournalisering::Journaalsub_Click(int index)
{
    static const char* const namen[] = {"frmDagboeken", "frmGrootboek", "frmRelaties", "frmLedengegevens"};
    // The index has to fit the table of four names; the menu passes 0 to 3.
    if (index < 0 || index > 3)
        return;
    s_.openForm(QLatin1String(namen[index]), this);
    // The account typed in the line may have been added just now, so the fields that depend on it
    // are looked at again.
    if (index == 1)
        ActiveerRekeningVelden();
}

// ---------------------------------------------------------------------------------------------
// the header

KopWaarden frmJournalisering::kop() const
{
    // The number is the checked one from HuidigBoekstukNr_ and not the text in the field. Journal
    // and period become 0 when their text is not a number, and the date goes along both converted
    // and as typed.
    KopWaarden k;
    k.dagboekKode = ut_[0]->text().toInt();
    k.boekstukNr = HuidigBoekstukNr_;
    k.boekingsDatum = ConvertDatum(ParseDatum(ut_[2]->text()), true);
    k.datumTekst = ut_[2]->text();
    k.periode = ut_[3]->text().toInt();
    return k;
}

void frmJournalisering::cmdDagboek_Click()
{
    // The button works as a switch: a second press closes the list and keeps the code in the
    // field.
    if (DagboekLijstOpen_) {
        sluitDagboekLijst();
        ut_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    DagboekLijstOpen_ = true;
    // The code as it was before browsing. Moving through the list overwrites the field, and
    // reject() puts this text back on Escape.
    dagboekLijstTag_ = ut_[0]->text();
    pictFakeForm_->show();
    pictFakeForm_->raise();
    // The list is read afresh at each opening, so journals added meanwhile show up.
    VulDagboekLijst();
    lvwAlgemeen_->setFocus(Qt::OtherFocusReason);
}

void frmJournalisering::sluitDagboekLijst()
{
    pictFakeForm_->hide();
    DagboekLijstOpen_ = false;
}

void frmJournalisering::VulDagboekLijst()
{
    BezigMetVullen_ = true;
    std::vector<common::LijstRij> rijen;
    int huidig = -1;
    // Strips leading zeros so the typed code can be compared with the number from the table, but
    // leaves the last character: "07" becomes "7" and "00" becomes "0".
    const QString kode = ut_[0]->text().trimmed().remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s_.database())) {
        if (!InDagboekLijst(d.Omschrijving))
            continue;
        // The position is taken before the row is added, so rijen.size() is the index this row is
        // about to get. Journals skipped above do not count.
        if (QString::number(d.DagboekKode) == kode)
            huidig = int(rijen.size());
        rijen.push_back({.cellen = {common::LijstWaarde::tekst(QString::number(d.DagboekKode)),
                                    common::LijstWaarde::tekst(d.Omschrijving)},
                         .tag = QString::number(d.DagboekKode)});
    }
    dagboeken_->zet(std::move(rijen));
    if (huidig >= 0)
        common::KiesRij(lvwAlgemeen_, huidig);
    BezigMetVullen_ = true;
    ut_[2]->setText(FormatDatum(LaatsteBoekdatum_));
    BezigMetVullen_ = false;
}

void frmJournalisering::dagboekLijstKies()
{
    const int rij = common::HuidigeRij(lvwAlgemeen_);
    if (rij < 0)
        return;
    // The code comes from the row's tag, not from the field, so it does not matter whether the
    // field was updated first.
    const int kode = dagboeken_->rij(rij).tag.toInt();
    // Remembered so ToonDagboekGegevens() does not keep the old number and balances when the
    // header is being changed to another journal.
    if (KopWijzigen_)
        DagboekGewijzigd_ = true;
    sluitDagboekLijst();
    // The journal is looked up again, as it may have disappeared since the list was filled. In
    // that case the list closes and the header stays as it was.
    if (tabellen::LeesDagboek(s_.database(), kode)) {
        ToonDagboekGegevens(kode);
        ut_[1]->setFocus(Qt::OtherFocusReason);
    }
}

void frmJournalisering::ToonDagboekGegevens(int dagboekKode)
{
    const auto d = tabellen::LeesDagboek(s_.database(), dagboekKode);
    if (!d)
        return;
    BezigMetVullen_ = true;
    ut_[0]->setText(QString::number(d->DagboekKode));
    HuidigDagboekKode_ = d->DagboekKode;
    // When a stored header is reopened with the same journal and its own number, that number, its
    // period and its balances are kept. In other cases the journal's next number and period are
    // proposed and the opening balance is read afresh.
    const bool houden = KopWijzigen_ && !DagboekGewijzigd_ && ut_[1]->text() == OpgeslagenBoekstukNr_;
    if (!houden) {
        ut_[1]->setText(VolgendBoekstukNr(s_, d->BoekstukNr));
        ut_[3]->setText(d->Periodenummer);
        if (d->SaldoControle) {
            const auto saldo = LeesRekeningSaldo(s_, d->GrootboekReknr);
            if (!saldo) {
                SetDefaultPointer();
                // The guard is dropped while the message is on the screen and raised again for the
                // rest of the filling.
                BezigMetVullen_ = false;
                melding(QStringLiteral("Let op: De aan dit dagboek gekoppelde grootboekrekening is niet meer aanwezig!") + CrLf
                            + QStringLiteral("Mutaties op deze grootboekrekening worden hierdoor niet bijgewerkt!"),
                        ui::vbInformation);
                BezigMetVullen_ = true;
                ut_[21]->setText(FormatBedrag(s_, Currency()));
                TeBoeken_ = Currency();
            } else {
                ut_[21]->setText(FormatBedrag(s_, *saldo));
                if (ut_[22]->text().trimmed().isEmpty())
                    ut_[22]->setText(FormatBedrag(s_, Currency()));
                // The amount to book is the end balance less the opening balance. From 1000 to
                // 1250 gives 250, and the field for what is still to be booked then shows -250, as
                // no line stands against it yet.
                TeBoeken_ = bedragVan(ut_[22]) - *saldo;
            }
        } else {
            // A journal without balance control starts at zero on both sides, whatever its account
            // holds.
            ut_[21]->setText(FormatBedrag(s_, Currency()));
            TeBoeken_ = Currency();
        }
        ut_[23]->setText(FormatBedrag(s_, TeBoeken_));
        ut_[5]->setText(FormatBedrag(s_, -TeBoeken_));
    }
    ut_[20]->setText(d->Omschrijving);
    DagboekOmschrijving_ = d->Omschrijving;
    DagboekGewijzigd_ = false;
    BezigMetVullen_ = false;
    SetDefaultPointer();
    if (!s_.BTWOptie)
        DisableBTWVelden();
}

std::optional<Weigering> frmJournalisering::verlaatDagboek()
{
    QLineEdit* e = tekst(V::Dagboek);
    const auto kode = DagboekKodeVanTekst(e->text());
    // Leaving the field with a known code fills the rest of the header each time, also when the
    // code did not change.
    if (kode && tabellen::LeesDagboek(s_.database(), *kode)) {
        ToonDagboekGegevens(*kode);
        return std::nullopt;
    }
    // An unknown code takes the name and the proposed number with it, so no number of the previous
    // journal is left beside it.
    BezigMetVullen_ = true;
    ut_[20]->clear();
    tekst(V::BoekstukNr)->clear();
    DagboekOmschrijving_.clear();
    BezigMetVullen_ = false;
    std::optional<Weigering> w = ControleerOnbekendDagboek(e->text(), KopWijzigen_);
    if (w) {
        w->veld = -1;
        w->legen = {-1};
    }
    return w;
}

bool frmJournalisering::verlaatBoekstukNr()
{
    QLineEdit* e = tekst(V::BoekstukNr);
    const BoekstukNrOordeel o = ControleerBoekstukNr(tekst(V::Dagboek)->text(), e->text(), BoekstukNrLengte_);
    // A refused number is told and keeps the focus, except when the journal is the thing missing:
    // then the field may be left so the user can go and fill it in.
    if (o.soort != BoekstukNrOordeel::Soort::Aanvaard)
        return velden_->toon(Weigering{.melding = o.melding, .verder = o.soort == BoekstukNrOordeel::Soort::GeenDagboek});
    const QString voluit = o.voluit;
    // Kept so a number refused further down can be undone; until then the new number is already
    // the document's.
    const QString vorigBoekstukNr = HuidigBoekstukNr_;
    HuidigBoekstukNr_ = voluit;
    BezigMetVullen_ = true;
    // The field shows the number at its full length, as it is stored and compared.
    e->setText(voluit);
    BezigMetVullen_ = false;
    const bool inGebruik = BoekstukNrInGebruik(s_, voluit);
    std::optional<int> dagboekVanBoekstuk;
    // The journal of the existing document is needed only when the number belongs to another
    // stored document. For the form's own number the question does not arise. The first line
    // speaks for the whole document.
    if (inGebruik && voluit != OpgeslagenBoekstukNr_) {
        const auto regels = LeesBoekstukRegels(s_, voluit);
        if (!regels.empty())
            dagboekVanBoekstuk = regels.front().DagboekKode;
    }
    const BoekstukNrGebruik g =
        BeslisBoekstukNrGebruik(voluit, OpgeslagenBoekstukNr_, inGebruik, dagboekVanBoekstuk, HuidigDagboekKode_, DagboekOmschrijving_);
    switch (g.soort) {
    case BoekstukNrGebruik::Soort::Vrij:
        return true;
    case BoekstukNrGebruik::Soort::Oproepen:
        // "No" is the default button, so Enter alone does not recall a document.
        if (s_.MsgBox(g.melding, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) == ui::vbYes) {
            LaadBoekstukRegels(voluit);
            BoekstukOpgeroepen_ = true;
            // The focus is still being moved while this check runs, so the jump to the account box
            // waits until that is done.
            QTimer::singleShot(0, uc_[0], [this] { uc_[0]->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        SetDefaultPointer();
        return false;
    case BoekstukNrGebruik::Soort::Geweigerd:
        break;
    }
    SetDefaultPointer();
    // A refused number never becomes the document's: the lines stored so far keep theirs.
    HuidigBoekstukNr_ = vorigBoekstukNr;
    const bool verder = velden_->toon(Weigering{g.melding});
    BezigMetVullen_ = true;
    // The next free number is offered, selected, so the user can accept it or type over it. It is
    // still unchecked: leaving the field again runs this method for it.
    e->setText(NextFreeBoekstukNr(s_, tekst(V::Dagboek)->text(), e->text()));
    e->selectAll();
    BezigMetVullen_ = false;
    return verder;
}

std::optional<Weigering> frmJournalisering::verlaatBoekdatum()
{
    QLineEdit* e = tekst(V::Boekdatum);
    const BoekdatumOordeel o = ControleerBoekdatum(s_, e->text());
    // A date worth remembering is kept before the refusal is looked at; it becomes the proposal
    // when the date field is entered empty later.
    if (o.laatsteBoekdatum)
        LaatsteBoekdatum_ = *o.laatsteBoekdatum;
    if (o.weigering) {
        Weigering w = *o.weigering;
        w.veld = -1;
        w.legen = {-1};
        return w;
    }
    BezigMetVullen_ = true;
    e->setText(o.tekst);
    // The date is attached to the field before the period is proposed, because that proposal takes
    // its date from VeldDatum(e).
    HoudDatum(e, ConvertDatum(ParseDatum(o.tekst), true));
    StelPeriodeVoor(tekst(V::Periode), s_, VeldDatum(e));
    BezigMetVullen_ = false;
    return std::nullopt;
}

std::optional<Weigering> frmJournalisering::verlaatPeriode()
{
    std::optional<Weigering> w = ControleerPeriode(tekst(V::Periode)->text());
    if (w)
        w = Weigering{w->melding}; // the exclamation, the field keeps the focus
    return w;
}

std::optional<Weigering> frmJournalisering::verlaatBedrag()
{
    QLineEdit* e = tekst(V::Bedrag);
    // Leaving the amount rewrites it in the form's notation, with zero for text that is not an
    // amount. Then the VAT follows: worked out again while it is automatic, left alone, or
    // cleared, as BeslisBtwNaBedrag() decides. The guard covers both fields and the line is judged
    // afterwards.
    BezigMetVullen_ = true;
    ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
    switch (BeslisBtwNaBedrag(s_.BTWOptie, uc_[0]->currentText(), rv_->RekeningGeldig, rv_->BTWAutomatisch)) {
    case BtwNaBedrag::Berekenen:
        ToonBedrag(s_, tekst(V::BtwBedrag), btwSplitsing(regelbedrag(), true, Currency(), gekozenBtwKode()).btw);
        break;
    case BtwNaBedrag::Houden:
        break;
    case BtwNaBedrag::Wissen:
        tekst(V::BtwBedrag)->clear();
        break;
    }
    BezigMetVullen_ = false;
    herzieBoekbaar();
    return std::nullopt;
}

std::optional<Weigering> frmJournalisering::verlaatBtwBedrag()
{
    // The amount itself is handled by the line object; here the line is judged again, because the
    // VAT may have changed what is bookable.
    rv_->verlaatBtwBedrag();
    herzieBoekbaar();
    return std::nullopt;
}

bool frmJournalisering::accepteerKop()
{
    // Checks the header and stores the counter line. The answer tells whether the end balance may
    // be left, not whether the header was accepted: after an error it is true as well, since the
    // focus has to move to the faulty field.
    if (const auto fout = ControleerKopgegevens(ut_[0]->text().trimmed(), ut_[1]->text().trimmed(), ut_[2]->text().trimmed(),
                                                ut_[3]->text().trimmed())) {
        melding(fout->melding, ui::vbExclamation);
        // Nothing has been stored under a number yet, so a lone row in the list does not stand for
        // anything.
        if (journaal_->aantal() <= 1 && OpgeslagenBoekstukNr_.isEmpty())
            journaal_->leeg();
        QLineEdit* doel = ut_[fout->veld];
        QTimer::singleShot(0, doel, [doel] { doel->setFocus(Qt::OtherFocusReason); });
        return true;
    }
    // A document number that was shown but never checked (the field was passed by with the
    // mouse) is checked now, as when the field is left; the header waits for it.
    if (HuidigBoekstukNr_.isEmpty() || BoekstukNrVoluit(ut_[1]->text().trimmed(), BoekstukNrLengte_) != HuidigBoekstukNr_) {
        // Compared after the check. If the stored number has changed, the user has recalled
        // another document, and making a counter line now would write over its first line.
        const QString opgeslagen = OpgeslagenBoekstukNr_;
        if (!ut_[1]->isReadOnly() && !verlaatBoekstukNr()) {
            QTimer::singleShot(0, ut_[1], [this] { ut_[1]->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        if (HuidigBoekstukNr_.isEmpty() || OpgeslagenBoekstukNr_ != opgeslagen)
            return true; // no journal yet, or a recalled document is shown now
    }
    const auto d = tabellen::LeesDagboek(s_.database(), ut_[0]->text().toInt());
    // An empty account or one that reads as 0 means the journal has no account of its own; the
    // decision on the end balance depends on it.
    const bool eigenRekening = d && d->GrootboekReknr.trimmed().toLongLong() != 0;
    const bool leeg = ut_[22]->text().trimmed().isEmpty();
    const EindsaldoUitkomst u =
        BeslisEindsaldo(s_, eigenRekening, leeg, bedragVan(ut_[22]), bedragVan(ut_[21]));
    if (!u.melding.isEmpty())
        s_.MsgBox(u.melding, ui::vbExclamation, QStringLiteral("Foutmelding dagboekgegevens"), this);
    BezigMetVullen_ = true;
    // Only when the decision gives an amount to book are the totals on the screen started again:
    // nothing booked yet, everything still open.
    if (u.teBoeken) {
        ToonBedrag(s_, ut_[22], VeldBedrag(s_, ut_[22]).value_or(Currency()));
        TeBoeken_ = *u.teBoeken;
        ut_[23]->setText(FormatBedrag(s_, TeBoeken_));
        ut_[5]->setText(FormatBedrag(s_, -TeBoeken_));
        ut_[4]->setText(FormatBedrag(s_, Currency()));
    }
    if (u.opNul)
        ut_[22]->setText(FormatBedrag(s_, Currency()));
    BezigMetVullen_ = false;
    // The last step, as it reads the amount to book, stores the line and locks the header.
    MaakMutatieboekingRegel();
    return true;
}

void frmJournalisering::MaakMutatieboekingRegel()
{
    OpslagVerzoek v;
    v.kop = kop();
    v.opgeslagenBoekstukNr = OpgeslagenBoekstukNr_;
    v.regelNr = 1;
    v.wijzigen = journaal_->aantal() > 0;
    v.tegenregel = true;
    v.kopWijzigen = KopWijzigen_;
    v.teBoeken = TeBoeken_;
    // Nothing on the screen changes until the line is stored. After a failure the header stays
    // open and can be accepted again.
    const RegelOpslag r = SaveJournaalpostRegel(s_, v);
    if (!r.ok()) {
        melding(r.melding, ui::vbCritical);
        return;
    }
    const auto rek = LeesRegelRekening(s_, r.regel.GrootboekReknr);
    // A zero movement shows neither amount nor side.
    common::LijstRij tegenregel{
        .cellen = {common::LijstWaarde::tekst(
                       tabellen::RekeningTekst(r.regel.GrootboekReknr, rek ? rek->Omschrijving : QStringLiteral("(n/a)"))),
                   common::LijstWaarde::tekst(r.regel.Omschrijving),
                   common::LijstWaarde::tekst(r.regel.Bedrag == Currency() ? QString() : FormatBedrag(s_, r.regel.Bedrag)),
                   common::LijstWaarde::tekst(r.regel.Bedrag == Currency() ? QString() : r.regel.DCKode),
                   common::LijstWaarde::tekst(QString()), common::LijstWaarde::tekst(QString()),
                   common::LijstWaarde::tekst(QString())}};
    // The row is replaced in place and keeps its tag. A new document gets its first row here, and
    // the line count rises to at least 1 so the next line is numbered 2.
    if (journaal_->aantal() > 0) {
        tegenregel.tag = journaal_->rij(0).tag;
        journaal_->zetRij(0, std::move(tegenregel));
    } else {
        journaal_->voegToe({std::move(tegenregel)});
        AantalRegels_ = std::max(AantalRegels_, 1);
    }
    // From here the document exists under this number. Closing the form uses it to remove the
    // lines, and a later change of number can find them.
    OpgeslagenBoekstukNr_ = HuidigBoekstukNr_;
    KopWijzigen_ = false;
    GekozenRegelIndex_ = 0;
    VergrendelKop();
    NieuweRegel();
    ToonTotalen();
    // A balance of zero is not enough: with only the counter line there is no document to post, so
    // a second line is required. ToonTotalen() must have run just before.
    cmdSave_->setEnabled(NogTeBoeken_ == Currency() && AantalRegels_ > 1);
    SetDefaultPointer();
}

void frmJournalisering::LaadBoekstukRegels(const QString& boekstukNr)
{
    std::vector<common::LijstRij> rijen;
    const auto regels = LeesBoekstukRegels(s_, boekstukNr);
    AantalRegels_ = 0;
    for (const JournaalRegel& r : regels) {
        if (AantalRegels_ == 0) {
            BezigMetVullen_ = true;
            ut_[2]->setText(FormatDatum(r.BoekingsDatum));
            ut_[3]->setText(QString::number(r.Periode));
            BezigMetVullen_ = false;
        }
        const auto rek = LeesRegelRekening(s_, r.GrootboekReknr);
        QString btw;
        // Looks for the text of the line's VAT code in the box. A code that is not there, or an
        // empty box when VAT is off, leaves the column empty.
        for (int c = 0; c < uc_[3]->count(); ++c)
            if (uc_[3]->itemData(c).toInt() == r.BTWKODE)
                btw = uc_[3]->itemText(c);
        rijen.push_back(common::LijstRij{
            .cellen = {common::LijstWaarde::tekst(
                           tabellen::RekeningTekst(r.GrootboekReknr, rek ? rek->Omschrijving : QStringLiteral("(n/a)"))),
                       common::LijstWaarde::tekst(r.Omschrijving),
                       common::LijstWaarde::tekst(r.BTWEXBedrag == Currency() ? QString() : FormatBedrag(s_, r.BTWEXBedrag)),
                       common::LijstWaarde::tekst(r.DCKode), common::LijstWaarde::tekst(btw),
                       common::LijstWaarde::tekst(r.BtwBedrag == Currency() ? QString() : FormatBedrag(s_, r.BtwBedrag)),
                       common::LijstWaarde::tekst(r.relnr)},
            .tag = Locked});
        AantalRegels_ = std::max(AantalRegels_, r.RecordTeller);
    }
    journaal_->zet(std::move(rijen));
    OpgeslagenBoekstukNr_ = boekstukNr;
    // The recalled document's header is locked at once; its stored lines are marked Locked above,
    // and new lines can be added below them.
    VergrendelKop();
    NieuweRegel();
    ToonTotalen();
    cmdSave_->setEnabled(NogTeBoeken_ == Currency());
}

// A field entered shows its text selected when the focus came by Tab, and otherwise too when
// `altijd`; a read-only field is left as it is.
void frmJournalisering::selecteerBinnen(QLineEdit* e, bool tab, bool altijd)
{
    // Selecting waits until the current event is finished. When the focus comes by a mouse click,
    // the click still places the cursor and would drop a selection made now.
    if (!e->isReadOnly() && (tab || altijd))
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

// The number and the date of a document called up are not entered again: the focus goes on to
// the line's account box.
bool frmJournalisering::opgeroepenBinnen()
{
    if (!BoekstukOpgeroepen_)
        return false;
    // The flag goes down with the first line booked, or when the form is reset for a next
    // document.
    common::FocusTerug(uc_[BoxRekening]);
    return true;
}

void frmJournalisering::nummerBinnen(bool tab)
{
    // The read-only test comes first, so a locked number can be entered with the mouse, to copy
    // it, without the focus jumping away.
    if (tekst(V::BoekstukNr)->isReadOnly() || opgeroepenBinnen())
        return;
    selecteerBinnen(tekst(V::BoekstukNr), tab, true);
}

void frmJournalisering::datumBinnen(bool tab)
{
    QLineEdit* e = tekst(V::Boekdatum);
    if (e->isReadOnly() || opgeroepenBinnen())
        return;
    // The proposal is the last date used in this form; before there is one, the session's proposed
    // date.
    const BoekdatumBinnen d = BoekdatumBijBinnenkomst(
        e->text(), LaatsteBoekdatum_.isEmpty() ? VoorgesteldeBoekdatum(s_) : LaatsteBoekdatum_);
    BezigMetVullen_ = true;
    e->setText(d.tekst);
    // A proposed date is selected at once, so typing replaces it. A date that was already there is
    // selected only when the focus came by Tab.
    if (d.voorstel)
        e->selectAll();
    BezigMetVullen_ = false;
    selecteerBinnen(e, tab, false);
}

void frmJournalisering::bedragBinnen(bool tab)
{
    QLineEdit* e = tekst(V::Bedrag);
    if (e->isReadOnly())
        return;
    BezigMetVullen_ = true;
    // Rewrites the amount on entry as well as on leaving, so an empty field shows zero. The guard
    // keeps this from being taken for a change by the user.
    ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
    BezigMetVullen_ = false;
    selecteerBinnen(e, tab, false);
}

// ---------------------------------------------------------------------------------------------
// the line fields

void frmJournalisering::usercomboEdited(int i, const QString& tekst)
{
    if (BezigMetVullen_)
        return;
    std::vector<QString> regels;
    // For the description the texts already used in this document are handed over, so the search
    // while typing can draw on them.
    if (i == 2)
        for (int r = 0; r < journaal_->aantal(); ++r)
            regels.push_back(journaal_->tekst(r, 1));
    // A typed change of the account means the line no longer holds what was loaded from the
    // database. While a stored line is being put in the fields RegelLaden_ keeps this from being
    // concluded.
    if (rv_->zoekBijTypen(i, tekst, laatsteToets_, regels) && i == 0 && !RegelLaden_)
        regelAangepast();
    herzieBoekbaar();
}

// The account and cost-centre boxes widen while their list is in use or while the user
// types in them, and return to their width at rest when they are left.
void frmJournalisering::zetComboBreed(int i, bool breed)
{
    rv_->zetBreed(i, breed);
}

// The journal list is a small window inside the form: a raised edge of eight one-pixel
// lines round it, light at the top and left and dark at the bottom and right.
void frmJournalisering::TekenLijstKader()
{
    // The frame style set in bouw() is dropped; the eight lines below take its place.
    pictFakeForm_->setFrameStyle(QFrame::NoFrame);
    const int w = pictFakeForm_->width();
    const int h = pictFakeForm_->height();
    const QPalette& pal = pictFakeForm_->palette();
    struct Lijn {
        const char* naam;
        int x1, y1, x2, y2;
        QPalette::ColorRole kleur;
    };
    // from (x1, y1) up to (x2, y2), the end point left out, in pixels
    const Lijn lijnen[] = {
        {"lFormX1", 0, 0, 0, h - 1, QPalette::Midlight},         {"lFormX2", 1, 2, 1, h - 2, QPalette::Light},
        {"lFormX3", w - 2, 1, w - 2, h - 1, QPalette::Dark},      {"lFormX4", w - 1, 0, w - 1, h, QPalette::Shadow},
        {"lFormY1", 1, 0, w - 1, 0, QPalette::Midlight},         {"lFormY2", 1, 1, w - 2, 1, QPalette::Light},
        {"lFormY3", 1, h - 2, w - 1, h - 2, QPalette::Dark},      {"lFormY4", 0, h - 1, w, h - 1, QPalette::WindowText},
    };
    for (const Lijn& l : lijnen) {
        const QString naam = QLatin1String(l.naam);
        // Lines are found by name, so a second call moves and recolours the existing ones instead
        // of adding eight more.
        auto* lijn = pictFakeForm_->findChild<QWidget*>(naam, Qt::FindDirectChildrenOnly);
        if (!lijn) {
            lijn = new QWidget(pictFakeForm_);
            lijn->setObjectName(naam);
            lijn->setAutoFillBackground(true);
        }
        QPalette p = lijn->palette();
        p.setColor(QPalette::Window, pal.color(l.kleur));
        lijn->setPalette(p);
        // Equal x values make a vertical line, otherwise it is horizontal. The end point is left
        // out: lFormX4 from 0 to h is h pixels high, covering the rows 0 to h - 1.
        const QRect r = l.x1 == l.x2 ? QRect(l.x1, l.y1, 1, l.y2 - l.y1) : QRect(l.x1, l.y1, l.x2 - l.x1, 1);
        lijn->setGeometry(r);
        lijn->raise();
    }
}

// Leaving a box of the line: the account and the cost centre are checked against their lists.
bool frmJournalisering::verlaatBox(int i)
{
    SetBusyPointer();
    // The description and the two boxes before it have a list that may still count as open; only
    // account and cost centre are ever widened and have to shrink again.
    if (i < 3) {
        rv_->LijstOpen = false;
        if (i < 2)
            zetComboBreed(i, false);
    }
    bool ok = true;
    if (i == BoxRekening)
        ok = verlaatRekening();
    else if (i == BoxKostenplaats)
        ok = verlaatKostenplaats();
    // The checks fill fields themselves. The flag is cleared here for all of their exits, before
    // the line is judged.
    BezigMetVullen_ = false;
    herzieBoekbaar();
    SetDefaultPointer();
    return ok;
}

bool frmJournalisering::verlaatRekening()
{
    QComboBox* c = uc_[BoxRekening];
    // Read before KiesRekening(), which may change the box. The comparison of old and new account
    // decides later whether sub-administration lines still belong to the line.
    const QString oudeRekening = regelRekening();
    const bool leeg = c->currentText().isEmpty();
    const RegelVelden::RekeningKeuze k = rv_->KiesRekening(this);
    // Empty may be left. Refused keeps the focus. Disappeared keeps it too and clears the
    // reference, as there is no account any more for it to belong to. Only a chosen account goes
    // on below.
    switch (k.soort) {
    case RegelVelden::RekeningKeuze::Soort::Leeg:
        if (leeg)
            ResetSubAdminVeld();
        DisableBTWVelden();
        return true;
    case RegelVelden::RekeningKeuze::Soort::Geweigerd:
        if (leeg)
            ResetSubAdminVeld();
        DisableBTWVelden();
        return false;
    case RegelVelden::RekeningKeuze::Soort::Verdwenen:
        ResetSubAdminVeld();
        return false;
    case RegelVelden::RekeningKeuze::Soort::Gekozen:
        break;
    }
    const tabellen::RekeningRij* rek = &*k.rekening;
    RekeningOvernameStaat staat;
    staat.dc = ut_[11]->text();
    staat.btwOptie = s_.BTWOptie;
    staat.regelGeladen = RegelGeladen();
    staat.oudeRekening = oudeRekening;
    staat.isSubAdminRekening = IsSubAdminRekening_;
    staat.referentie = ut_[7]->text();
    // The decision is made from the collected state first, and carried out afterwards: the line's
    // fields by the line object, the reference and its messages here.
    const RekeningOvername o = NeemRekeningOver(*rek, staat);
    rv_->PasRekeningToe(*rek, o);
    lblGrootboekNaam_->setText(o.naam);
    RekeningOmschrijving_ = rek->Omschrijving;
    switch (o.subAdmin) {
    case RekeningOvername::SubAdmin::Tonen:
        ShowSubAdminMelding(false, 0, o.referentie);
        break;
    case RekeningOvername::SubAdmin::Houden:
        break;
    case RekeningOvername::SubAdmin::Wissen:
        ResetSubAdminVeld();
        break;
    }
    const QString sleutel = GetBoekStukRecordTeller();
    // The lines made for the old account no longer fit. They are deleted, and the user is told,
    // only when there are any; the reference becomes writable again for the new account.
    if (o.subAdminRegelsVervallen && CountSubAdminRegels(sleutel) > 0) {
        DeleteSubAdminRegels(s_, sleutel);
        ut_[7]->setReadOnly(false);
        SetDefaultPointer();
        melding(o.subAdminMelding, ui::vbExclamation);
    }
    return true;
}

bool frmJournalisering::verlaatKostenplaats()
{
    return rv_->verlaatKostenplaats(this);
}

// ---------------------------------------------------------------------------------------------
// booking a line and the line list

RegelWaarden frmJournalisering::regelWaarden() const
{
    return rv_->regelWaarden();
}

void frmJournalisering::cmdBoekRegel_Click()
{
    // Moving the focus to the button lets the field being edited run its leave check, so the line
    // is judged on checked values. A button out of the tab order is left alone, as the line was
    // not bookable then.
    if (!cmdBoekRegel_->hasFocus() && cmdBoekRegel_->focusPolicy() != Qt::NoFocus)
        cmdBoekRegel_->setFocus(Qt::OtherFocusReason);
    // Judged again after the focus moved, because the check may have changed amounts or the
    // account.
    herzieBoekbaar();
    if (!rv_->RegelBoekbaar)
        return;
    const BoekRegelControle c = ControleerBoekRegel(s_, regelbedrag(), GetGeboektBedragSubAdmin(GetBoekStukRecordTeller()),
                                                    IsSubAdminRekening_, RekeningOmschrijving_);
    const int vraag = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    // The questions come one after the other and "No" is the default each time. A refusal comes
    // last and ends the booking without asking.
    if (!c.nulbedragVraag.isEmpty()) {
        s_.overdracht.Antwoord = s_.MsgBox(c.nulbedragVraag, vraag, {}, this);
        if (s_.overdracht.Antwoord != ui::vbYes)
            return;
    }
    if (!c.subAdminVraag.isEmpty()) {
        s_.overdracht.Antwoord = s_.MsgBox(c.subAdminVraag, vraag, {}, this);
        if (s_.overdracht.Antwoord != ui::vbYes)
            return;
        // Booking without the sub-administration is the user's decision; the log keeps amount and
        // document number so the difference can be traced later.
        WriteLogRegel(s_, QStringLiteral("LET OP: Subadministratie wordt overgeslagen, bedrag: ") + ut_[10]->text()
                              + QStringLiteral(", boekstuknr.: ") + HuidigBoekstukNr_);
    }
    if (!c.weigering.isEmpty()) {
        melding(c.weigering, ui::vbExclamation);
        return;
    }
    SetBusyPointer();
    BoekRegel();
    SetDefaultPointer();
}

void frmJournalisering::BoekRegel()
{
    // Tested once more, since the questions before this call let other events through.
    if (!IsRegelCompleet())
        return;
    // A document starts with its counter line. An empty list means the header has not been
    // accepted yet, so there is nothing to add a line to.
    if (journaal_->aantal() == 0) {
        melding(QStringLiteral("Er zijn geen journaalpostregels aangetroffen"), ui::vbExclamation);
        return;
    }
    // Taken now because NieuweRegel() empties the fields below, while the list row and the next
    // line still need these values.
    const QString omschrijving = uc_[2]->currentText();
    const QString excl =
        FormatBedrag(s_, btwSplitsing(regelbedrag(), rv_->BTWAutomatisch, bedragVan(ut_[12]), gekozenBtwKode()).excl);

    // The line is stored first; the list shows it only once it is stored.
    OpslagVerzoek v;
    v.kop = kop();
    v.opgeslagenBoekstukNr = OpgeslagenBoekstukNr_;
    v.wijzigen = RegelWijzigen();
    // The same rule as in GetBoekStukRecordTeller(), so the line is stored under the number its
    // sub-administration lines were made for.
    v.regelNr = RegelWijzigen() ? GekozenRegelIndex_ : AantalRegels_ + 1;
    v.regel = regelWaarden();
    const RegelOpslag r = SaveJournaalpostRegel(s_, v);
    if (!r.ok()) {
        melding(r.melding, ui::vbCritical);
        return;
    }
    regelAangepast(); // stored as it stands: the line no longer holds what was loaded
    bewaardeSubAdmin_.reset(); // the line's allocation is what it was booked with now
    VolgendeRegelReknr_ = r.volgendeRegelReknr;
    if (RegelWijzigen()) {
        if (GekozenRegelIndex_ >= 1 && GekozenRegelIndex_ <= journaal_->aantal()) {
            common::LijstRij rij = rv_->lijstRij(excl);
            rij.tag = journaal_->rij(GekozenRegelIndex_ - 1).tag;
            journaal_->zetRij(GekozenRegelIndex_ - 1, std::move(rij));
        }
    } else {
        journaal_->voegToe({rv_->lijstRij(excl)});
        lvwJournaal_->scrollTo(journaal_->index(journaal_->aantal() - 1, 0));
        AantalRegels_ = v.regelNr;
    }
    lvwJournaal_->clearSelection();
    // Goes back to new only now; the steps above still ask RegelWijzigen() which kind of line was
    // stored.
    regelModus_ = RegelModus::Nieuw;
    RegelInWijziging_ = false;
    BoekstukOpgeroepen_ = false;
    cmdDelete_->setEnabled(false);
    ToonTotalen();
    // Must follow ToonTotalen(). Saving is possible as soon as nothing is left to book, and turns
    // off again when a later change upsets the balance.
    cmdSave_->setEnabled(NogTeBoeken_ == Currency());
    NieuweRegel();
    lblGrootboekNaam_->clear();
    RekeningOmschrijving_.clear();
    // While the document is out of balance, entry goes on with the next line. If storing gave a
    // next account, the description is repeated and that account is filled in and selected, so it
    // can be accepted or overtyped. A balanced document sends the focus to the save button
    // instead.
    if (!cmdSave_->isEnabled()) {
        VergrendelKop();
        if (!VolgendeRegelReknr_.isEmpty()) {
            // Set again here because NieuweRegel() has cleared it.
            BezigMetVullen_ = true;
            uc_[2]->setEditText(omschrijving);
            const auto rek = LeesRegelRekening(s_, VolgendeRegelReknr_);
            uc_[0]->setEditText(rek ? tabellen::RekeningTekst(rek->GrootboekReknr, rek->Omschrijving) : VolgendeRegelReknr_);
            uc_[0]->lineEdit()->selectAll();
            BezigMetVullen_ = false;
        }
        uc_[0]->setFocus(Qt::OtherFocusReason);
    } else {
        cmdSave_->setFocus(Qt::OtherFocusReason);
    }
    BezigMetVullen_ = false;
}

void frmJournalisering::lvwJournaal_ItemClick(int index)
{
    // Guards against a row that is no longer there, such as -1 from a view without a current row.
    if (index < 0 || index >= journaal_->aantal())
        return;
    if (journaal_->rij(index).tag == Locked) {
        melding(QStringLiteral("Deze journaalpostregel is reeds geboekt en verwerkt.") + CrLf
                    + QStringLiteral("Een wijziging hierop is niet toegestaan.") + CrLf + CrLf
                    + QStringLiteral("Gebruik hiervoor het programmaonderdeel: Corrigeren journaalposten!"),
                ui::vbExclamation);
        return;
    }
    // A line whose change is abandoned gets its sub-administration lines back.
    herstelBewaardeSubAdmin();
    // Saving waits for a changed line of a balanced document; the reopened header needs no
    // such guard, as saving stays off until the counter line is made again.
    if (index > 0 && cmdSave_->isEnabled())
        RegelInWijziging_ = true;
    // From row to line number, counting from 1.
    GekozenRegelIndex_ = index + 1;
    if (index == 0) {
        // The header is opened again; a new end balance rewrites the counter line.
        KopWijzigen_ = true;
        regelModus_ = RegelModus::Nieuw;
        RegelInWijziging_ = false; // a line that was being changed is left as stored
        cmdDelete_->setEnabled(false);
        cmdSave_->setEnabled(false);
        // The fields of the line are cleared along with the reopening, so no line can be booked
        // until the header is accepted again.
        OntgrendelKop();
        WisRegelVelden();
        ut_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    toonRegelInVelden(index);
}

void frmJournalisering::toonRegelInVelden(int index)
{
    // The line is read from the database again instead of from the list, which holds formatted
    // texts and lacks fields such as the cost centre.
    const auto regels = LeesBoekstukRegels(s_, HuidigBoekstukNr_);
    const JournaalRegel* r = nullptr;
    for (const auto& x : regels)
        if (x.RecordTeller == index + 1)
            r = &x;
    if (!r && !regels.empty()) {
        // the document changed behind the form: report it and close the form as usual
        SetDefaultPointer();
        melding(OnbekendeFoutMelding(QStringLiteral("EditJournaalpostRegel"), {}, 0, {}), ui::vbCritical);
        cmdClose_Click();
        return;
    }
    // A line already posted is left alone even when its row has no Locked tag, and an empty
    // document has nothing to show.
    if (!r || r->MutatieGeboekt)
        return;
    // Sub-administration lines already made for the new line being entered go.
    const QString nieuweSleutel = BoekstukRecordTeller(HuidigBoekstukNr_, AantalRegels_ + 1, BoekstukNrLengte_);
    if (CountSubAdminRegels(nieuweSleutel) > 0) {
        DeleteSubAdminRegels(s_, nieuweSleutel);
        ut_[7]->setReadOnly(false);
    }
    // Has to precede the filling: it clears the fields, sets the line to new and lowers the guard,
    // all of which would undo what follows.
    NieuweRegel();
    RegelLaden_ = true;
    BezigMetVullen_ = true;
    const auto rek = LeesRegelRekening(s_, r->GrootboekReknr);
    uc_[0]->setEditText(tabellen::RekeningTekst(r->GrootboekReknr, rek ? rek->Omschrijving : QStringLiteral("(n/a)")));
    uc_[0]->setProperty("Tag", r->GrootboekReknr);
    // An account that has been deleted since can still be shown, with "(n/a)" as its name, but it
    // does not count as valid, so the user has to choose another.
    rv_->RekeningGeldig = rek.has_value();
    RekeningOmschrijving_ = rek ? rek->Omschrijving : QString();
    if (rek && rek->Kostenplaats) {
        zetVeldActief(uc_[1], true);
        SetCodeComboValue(uc_[1], r->Kostenplaats);
    }
    uc_[2]->setEditText(r->Omschrijving);
    // The field holds the amount including VAT, while the database keeps the two parts. A line
    // with 100 and 21 of VAT shows 121.
    ut_[10]->setText(FormatBedrag(s_, r->BtwBedrag + r->BTWEXBedrag));
    ut_[11]->setText(r->DCKode);
    // The VAT fields are filled only if the administration uses VAT and the account takes part in
    // it; otherwise they stay off as NieuweRegel() left them.
    if (s_.BTWOptie && rek && rek->BTWRekening) {
        EnableBTWVelden();
        SetCodeComboValue(uc_[3], r->BTWKODE);
        ut_[12]->setText(r->BtwBedrag == Currency() ? QString() : FormatBedrag(s_, r->BtwBedrag));
        btwOption_[0]->setChecked(r->BTWOptieTeVorderen);
        btwOption_[1]->setChecked(r->BTWOptieTeBetalen);
    }
    // The copy has to be made before ShowSubAdminMelding() below, which deletes those very lines.
    if (rek && rek->heeftSubAdmin()) {
        // Kept until the line is booked again, so an abandoned change can put them back.
        bewaardeSubAdmin_ = std::make_unique<SubAdminKopie>(
            BewaarSubAdminRegels(s_, BoekstukRecordTeller(HuidigBoekstukNr_, index + 1, BoekstukNrLengte_)));
    }
    // For relations and linked members the allocation is deleted and has to be made anew. For the
    // remaining kind the lines stay, and only the reference and its button are switched on.
    if (rek && (rek->SubAdmin || rek->SubAdminLeden)) {
        ShowSubAdminMelding(true, index + 1, r->relnr);
    } else if (rek && rek->heeftSubAdmin()) {
        zetVeldActief(ut_[7], true);
        ut_[7]->setText(r->relnr);
        cmdSubAdmin_->setEnabled(true);
        IsSubAdminRekening_ = true;
    }
    BezigMetVullen_ = false;
    RegelLaden_ = false;
    // Set after NieuweRegel(), and after the keys above were made with explicit numbers.
    regelModus_ = RegelModus::Opgeroepen;
    VergrendelKop();
    cmdDelete_->setEnabled(true);
    herzieBoekbaar();
    uc_[0]->setFocus(Qt::OtherFocusReason);
}

void frmJournalisering::cmdDelete_Click()
{
    common::FocusNaarKnop(cmdDelete_);
    // Only the line opened for change is deleted; never the counter line or a posted line.
    if (!RegelWijzigen() || GekozenRegelIndex_ < 2 || GekozenRegelIndex_ > journaal_->aantal()
        || journaal_->rij(GekozenRegelIndex_ - 1).tag == Locked) {
        // The button is switched off as well, since there is no line open that it could act on.
        cmdDelete_->setEnabled(false);
        return;
    }
    const int antw = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
    if (antw != ui::vbYes) {
        // Declining leaves the line open in the fields and only takes the button away; clicking
        // the row again brings it back.
        ToonTotalen();
        cmdDelete_->setEnabled(false);
        return;
    }
    // Removed from the database first. The list follows only on success, so both keep showing the
    // same lines.
    const RegelVerwijdering r = DeleteJournaalpostRegel(s_, HuidigBoekstukNr_, GekozenRegelIndex_);
    if (!r.ok) {
        melding(r.melding, ui::vbCritical);
        if (r.nietGevonden)
            cmdClose_Click(); // the document changed behind the form: it is closed as usual
        return;
    }
    journaal_->verwijder(GekozenRegelIndex_ - 1);
    bewaardeSubAdmin_.reset();
    // The count comes from the deletion itself, so the next new line gets a number that fits what
    // is stored now.
    AantalRegels_ = r.aantalRegels;
    regelModus_ = RegelModus::Nieuw;
    RegelInWijziging_ = false;
    GekozenRegelIndex_ = 0;
    cmdDelete_->setEnabled(false);
    ToonTotalen();
    // Follows the change of mode and index, so the line is judged as a new one and its key is no
    // longer that of the deleted line.
    ResetRegelVelden();
    cmdSave_->setEnabled(NogTeBoeken_ == Currency());
    uc_[0]->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// saving and closing

void frmJournalisering::cmdSave_Click()
{
    common::FocusNaarKnop(cmdSave_);
    // Tested after the focus has moved, because leaving a field can run a check that turns saving
    // off.
    if (!cmdSave_->isEnabled())
        return;
    PostRequest req;
    req.boekstukNr = HuidigBoekstukNr_;
    req.regelInWijziging = RegelInWijziging_;
    req.enkelzijdig = Enkelzijdig_;
    req.herkomst = {JournaliseringModule, QStringLiteral("cmdSave_Click")};
    // Saving abandons a change that may be abandoned: the line posts as it is stored.
    if (!RegelInWijziging_)
        herstelBewaardeSubAdmin();
    SubAdministratieVerwerking verwerking;
    verwerking.dagboekTekst = ut_[0]->text();
    verwerking.periodeTekst = ut_[3]->text();
    // Receipts of the linked member administration: its database is opened before anything
    // is written and attached to the posting's connection, so both commit together.
    if (!subAdminVerwerker_ && HeeftLedenRegels(s_, HuidigBoekstukNr_)) {
        if (!leden_->OpenLedenDatabase(s_, this)) {
            SetDefaultPointer();
            melding(LedenKoppelingMisluktTekst, ui::vbExclamation);
            return;
        }
        leden_->boekingsdatumTekst = ut_[2]->text();
        leden_->koppel(s_);
        verwerking.leden = leden_.get();
    }
    SubAdminVerwerker& subAdmin = subAdminVerwerker_ ? *subAdminVerwerker_ : verwerking;
    // Off before the posting starts, so a second press cannot post the same document twice.
    cmdSave_->setEnabled(false);
    SetBusyPointer();
    const PostResult r = postDocument(s_, req, subAdmin);
    // Detached after the posting whatever its result, before any of the returns below.
    leden_->ontkoppel(s_);
    SetDefaultPointer();
    if (r.status == PostResult::Status::NoLines)
        return; // nothing stored at all: "&Opslaan" stays off, without a message
    // The document is still stored and on the screen, so saving is offered again. A line still
    // being changed is something the user can finish, hence the milder icon.
    if (!r.ok()) {
        cmdSave_->setEnabled(true);
        melding(r.melding, r.status == PostResult::Status::LineBeingChanged ? ui::vbExclamation : ui::vbCritical);
        return;
    }
    resetVoorVolgendBoekstuk();
}

void frmJournalisering::herstelBewaardeSubAdmin()
{
    if (!bewaardeSubAdmin_)
        return;
    QString fout;
    // After a failure the copy is kept, so a later attempt can still put the lines back.
    if (!HerstelSubAdminRegels(s_, *bewaardeSubAdmin_, &fout)) {
        melding(fout, ui::vbCritical);
        return;
    }
    bewaardeSubAdmin_.reset();
}

void frmJournalisering::resetVoorVolgendBoekstuk()
{
    // The journal is carried over to the next document, as several are usually entered in a row
    // for the same one.
    const int dagboek = HuidigDagboekKode_;
    journaal_->leeg();
    OpgeslagenBoekstukNr_.clear();
    HuidigBoekstukNr_.clear();
    AantalRegels_ = 0;
    GekozenRegelIndex_ = 0;
    regelModus_ = RegelModus::Nieuw;
    // KopWijzigen_ has to be down before ToonDagboekGegevens(), which would otherwise consider
    // keeping the old number and balances.
    RegelInWijziging_ = BoekstukOpgeroepen_ = KopWijzigen_ = Enkelzijdig_ = false;
    InitTotaalVelden();
    OntgrendelKop();
    WisRegelVelden();
    ToonDagboekGegevens(dagboek);
    BezigMetVullen_ = true;
    // The number just proposed is taken out again. The focus goes to the journal field, and
    // leaving that field proposes one afresh.
    ut_[1]->clear();
    BezigMetVullen_ = false;
    cmdSave_->setEnabled(false);
    cmdDelete_->setEnabled(false);
    ut_[0]->setFocus(Qt::OtherFocusReason);
}

bool frmJournalisering::controleerSluiten()
{
    // Makes the method repeatable: the close button and the close event can both pass here, and
    // the question is put once.
    if (sluitenBevestigd_)
        return true;
    // Collects the line numbers, counted from 1, of rows without the Locked tag. In a recalled
    // document these are the lines added in this session, and the earlier ones are spared.
    std::vector<int> eigen;
    for (int i = 0; i < journaal_->aantal(); ++i)
        if (journaal_->rij(i).tag != Locked)
            eigen.push_back(i + 1);
    if (eigen.empty())
        return true;
    const int antw = s_.MsgBox(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!") + CrLf + CrLf
                                   + QStringLiteral("Weet u zeker dat u het journaliseren wilt beëindigen?") + CrLf
                                   + QStringLiteral("(De onverwerkte journaalpost gaat bij het sluiten verloren.)"),
                               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
    SetDefaultPointer();
    if (antw != ui::vbYes)
        return false;
    QString fout;
    // If the lines cannot be removed the form stays open, with its list intact, so nothing is left
    // behind unseen.
    if (!VerwijderOngeboekteRegels(s_, kop(), OpgeslagenBoekstukNr_, eigen, &fout)) {
        melding(fout, ui::vbCritical);
        return false;
    }
    journaal_->leeg();
    bewaardeSubAdmin_.reset();
    // From now on field checks are skipped and closing is not asked about again.
    sluitenBevestigd_ = true;
    return true;
}

void frmJournalisering::cmdClose_Click()
{
    common::FocusNaarKnop(cmdClose_);
    if (controleerSluiten()) {
        sluitenBevestigd_ = true;
        // Calls the base class directly; the form's own reject() would come back to this method.
        QDialog::reject();
    }
}

void frmJournalisering::reject()
{
    // With the journal list open, Escape closes just the list and restores the code held before
    // browsing. Only the next Escape asks to close the form.
    if (DagboekLijstOpen_) {
        sluitDagboekLijst();
        ut_[0]->setText(dagboekLijstTag_);
        ut_[0]->setFocus(Qt::OtherFocusReason);
        return;
    }
    handel("cmdClose_Click", [this] { cmdClose_Click(); });
}

void frmJournalisering::closeEvent(QCloseEvent* e)
{
    bool sluiten = false;
    // If the check fails with an exception the answer stays false, so the event is ignored and the
    // form stays open.
    handel("Form_QueryUnload", [this, &sluiten] { sluiten = controleerSluiten(); });
    if (sluiten) {
        sluitenBevestigd_ = true;
        e->accept();
    } else {
        e->ignore();
    }
}

void frmJournalisering::rekenmachine(QLineEdit* veld)
{
    // The calculator works on the field itself; only a refusal comes back, and that is shown at
    // the field.
    if (const auto w = RegelVelden::Rekenmachine(veld))
        ToonWeigering(s_, this, *w, veld);
}

// ---------------------------------------------------------------------------------------------
// events of the fields

int frmJournalisering::veldIndex(QObject* o, bool* isCombo) const
{
    // A combo box and its inner line edit count as the same field, because keys may arrive at
    // either. isCombo is left untouched when nothing matches, so the caller has to initialise it.
    for (int i = 0; i < 4; ++i)
        if (o == uc_[i] || (uc_[i] && o == uc_[i]->lineEdit())) {
            *isCombo = true;
            return i;
        }
    for (int i = 0; i < 24; ++i)
        if (ut_[i] && o == ut_[i]) {
            *isCombo = false;
            return i;
        }
    return -1;
}

bool frmJournalisering::eventFilter(QObject* o, QEvent* e)
{
    // Every event of the fields runs under the failure handling; the inner call does the work.
    if (!filterBinnen_) {
        filterBinnen_ = true;
        // Counts the field events in progress. The destructor lowers the count on every way out,
        // and metValidatie() reads it to know that an outer handler will report a failure.
        struct Diepte {
            int& d;
            explicit Diepte(int& x) : d(x) { ++d; }
            ~Diepte() { --d; }
        } diepte(gebeurtenisDiepte_);
        bool afgehandeld = false;
        common::MetFoutafhandeling([&] { afgehandeld = eventFilter(o, e); },
                                   [&](const std::exception* fout) {
                                       filterBinnen_ = false;
                                       afgehandeld = gebeurtenisMislukt(o, e, fout);
                                   });
        return afgehandeld;
    }
    // Lowered at once and not at the end, so an event that arrives while this one is handled, from
    // a message box or a resent key, gets failure handling of its own.
    filterBinnen_ = false;
    if (o == lvwAlgemeen_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter may come without any movement through the list, so the code is put in the
                // field here too before the row is chosen.
                if (const int rij = common::HuidigeRij(lvwAlgemeen_); rij >= 0)
                    ut_[0]->setText(dagboeken_->tekst(rij, 0));
                dagboekLijstKies();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                // reject() sees that the list is open and closes only that.
                reject();
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }
    for (int b = 0; b < 3; ++b) {
        // Only the first three boxes have their open list followed; the list of the VAT box
        // behaves as Qt makes it.
        if (!uc_[b] || o != uc_[b]->view())
            continue;
        // the open list of a box: it widens the account and cost-centre boxes while it is
        // shown; Esc closes it and narrows the box again, F3 closes it
        if (rv_->lijstGebeurtenis(b, e))
            return true;
        return QDialog::eventFilter(o, e);
    }
    bool combo = false;
    const int i = veldIndex(o, &combo);
    if (i < 0)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn && combo && o == uc_[i])
        uc_[i]->raise(); // a widened box lies over its neighbours
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // The filter sees the key before the box does, so usercomboEdited() finds here the key that
    // caused the edit.
    laatsteToets_ = k->key();
    if (combo) {
        if (o != uc_[i] && o != uc_[i]->lineEdit())
            return false;
        // F5 shows the account's details from any of the three boxes
        if (rv_->comboToets(i, k, this))
            return true;
        // Shift-F12 allows a one-sided entry, in a memorial journal only. After a confirmation the
        // save button goes on although the document does not balance, and Enkelzijdig_ goes along
        // in the posting request. In other journals the key is swallowed.
        if (i == 0 && k->key() == Qt::Key_F12 && k->modifiers() == Qt::ShiftModifier) {
            if (IsMemoriaal(DagboekOmschrijving_)) {
                const int antw = s_.MsgBox(QStringLiteral("U heeft de toetscombinatie SHIFT-F12 ingetoetst!") + CrLf + CrLf
                                               + QStringLiteral("Wilt u daadwerkelijk een enkelzijdige boeking verrichten ?"),
                                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this);
                if (antw == ui::vbYes) {
                    Enkelzijdig_ = true;
                    cmdSave_->setEnabled(true);
                }
            }
            return true;
        }
        if (i == 2)
            QTimer::singleShot(0, this, [this] { herzieBoekbaar(); });
        return false;
    }
    // the text fields
    const QString tekst = k->text();
    // Keys without printable text, such as Backspace and the arrows, pass; a printable character
    // that is not a digit stops here.
    if ((i == 0 || i == 1 || i == 3) && !tekst.isEmpty() && tekst.at(0).isPrint() && !tekst.at(0).isDigit())
        return true; // journal code, number and period take digits only
    if (i == 7 && tekst == QLatin1String("'"))
        return true;
    // A key that carries text makes the VAT amount the user's, so a later change of the amount no
    // longer recalculates it. Arrow keys have no text and leave it automatic.
    if (i == 12 && !tekst.isEmpty())
        rv_->BTWAutomatisch = false;
    if ((i == 1 || i == 11) && !tekst.isEmpty() && tekst.at(0).isLetter() && tekst != tekst.toUpper()) {
        // A small letter is swallowed and sent again as a capital: "d" arrives as "D". The second
        // pass finds text equal to its capital form, so it goes through and does not loop.
        QKeyEvent hoofd(QEvent::KeyPress, k->key(), k->modifiers(), tekst.toUpper());
        QCoreApplication::sendEvent(o, &hoofd);
        return true;
    }
    if (k->key() == Qt::Key_F3 && i == 0) {
        cmdDagboek_Click();
        return true;
    }
    if (k->key() == Qt::Key_F2 && i == 0) {
        s_.openForm(QStringLiteral("frmDagboeken"), this);
        return true;
    }
    if (k->key() == Qt::Key_F7 && i == 7) {
        // The key is swallowed even when the field is off, so it has no other effect there.
        if (ut_[7]->isEnabled())
            s_.openForm(QStringLiteral("frmRelaties"), this);
        return true;
    }
    // In both amount fields F3 opens the calculator, while in the journal field it opens the list.
    if (k->key() == Qt::Key_F3 && (i == 10 || i == 12)) {
        rekenmachine(ut_[i]);
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// failures

// An unexpected failure (a database that cannot be read, say) ends the handler it happened
// in: the form's half-done work flags are cleared, the message names the procedure, and the
// form stays open with its fields as they were. Nothing goes on after the failed step, and
// the writes of the step were made in one transaction, so nothing is left half-written.
void frmJournalisering::onverwachteFout(const QString& procedure, const std::exception* fout)
{
    // Cleared before the message appears, so the form reacts normally as soon as the user is back
    // in it.
    BezigMetVullen_ = false;
    inValidatie_ = false;
    SetDefaultPointer();
    melding(common::OnbekendeFoutTekst({JournaliseringModule, procedure}, {}, fout), ui::vbCritical);
}

// The check of a line box has its own failure message; it ends the check.
void frmJournalisering::validatieMislukt(const std::exception* fout)
{
    BezigMetVullen_ = false;
    inValidatie_ = false;
    SetDefaultPointer();
    // the box still finishes its edit after a failed leave: that choice is not checked again
    checkMislukt_ = true;
    // The flag lasts until the pending events are done; a later choice by the user is checked as
    // usual.
    QTimer::singleShot(0, this, [this] { checkMislukt_ = false; });
    s_.MsgBox(ValidatieFoutMelding(fout), ui::vbCritical, QStringLiteral("Foutmelding"), this);
}

bool frmJournalisering::metValidatie(const std::function<void()>& stap)
{
    if (gebeurtenisDiepte_ > 0) {
        // chosen while a field event runs (leaving the box): that event reports the failure once
        stap();
        return true;
    }
    return common::MetFoutafhandeling(stap, [this](const std::exception* fout) { validatieMislukt(fout); });
}

// A failed field event (the leave checks report their own): the message names the event's
// procedure; a failed key is swallowed.
bool frmJournalisering::gebeurtenisMislukt(QObject* o, QEvent* e, const std::exception* fout)
{
    bool combo = false;
    if (o != lvwAlgemeen_)
        veldIndex(o, &combo);
    const QString array = o == lvwAlgemeen_ ? QStringLiteral("lvwAlgemeen") : combo ? QStringLiteral("Usercombo")
                                                                                  : QStringLiteral("Usertext");
    QString gebeurtenis = QStringLiteral("Event");
    switch (e->type()) {
    case QEvent::FocusIn: gebeurtenis = QStringLiteral("GotFocus"); break;
    case QEvent::KeyPress: gebeurtenis = QStringLiteral("KeyPress"); break;
    case QEvent::KeyRelease: gebeurtenis = QStringLiteral("KeyUp"); break;
    default: break;
    }
    // The name is put together from the kind of field and the event, for instance
    // Usertext_KeyPress.
    onverwachteFout(array + u'_' + gebeurtenis, fout);
    // Keys count as handled after a failure, so the field does not act on them any more; other
    // events, such as getting the focus, still reach it.
    return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
}

void OpenFrmJournalisering(Session& s, QWidget* parent)
{
    // Blocks until the form is closed; the form and the line state it holds are gone when this
    // returns.
    frmJournalisering f(s, parent);
    f.exec();
}

} // namespace tv::entry
