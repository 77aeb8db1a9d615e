/*
 * Runs the dialog that enters an opening balance in the memorial journal, storing each line when
 * it is booked and posting the document at the end. The constructor builds the fields, the list
 * and their rules and calls Form_Load, which looks up the journal and earlier bookings; a timer
 * reports on these once the dialog shows. Leaving the date accepts and locks the header and moves
 * to the line. VerwerkBoekRegel then stores, lists and totals a line, and cmdSave_Click posts. The
 * list row plus one is the line number, so the list, AantalRegels and the stored lines have to
 * stay in step. NegeerWijziging is set while code fills fields, so that change handlers skip those
 * texts.
 */
#include "entry/frmBeginbalans.h"

#include "common/RapportLijst.h"
#include "common/Invoervelden.h"
#include "common/Run.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/Beginbalans.h"
#include "entry/EntryHulp.h"
#include "entry/JournaliseringStaat.h"
#include "entry/RegelVelden.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::entry {

using namespace tv::common;
namespace scherm = tv::common;

namespace {

const QString VerlatenVraag = QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!\r\n\r\n"
                                             "Weet u zeker dat u het journaliseren wilt beëindigen?\r\n"
                                             "(De onverwerkte journaalpost gaat bij het sluiten verloren.)");

} // namespace

// The order of building matters: rv_ has to exist before its amount and D/C boxes enter usertext_,
// the list before the event filters, and all fields before bouwVeldregels gives them their checks.
// Form_Load fills and locks these widgets and therefore comes last.
frmBeginbalans::frmBeginbalans(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBeginbalans"));
    setWindowTitle(ProductNaam);
    startTimer_ = new QTimer(this);
    focusTimer_ = new QTimer(this);
    // Each start fires once, 50 ms later, when the event that started the timer has been dealt
    // with.
    for (QTimer* t : {startTimer_, focusTimer_}) {
        t->setSingleShot(true);
        t->setInterval(50);
    }
    connect(startTimer_, &QTimer::timeout, this, [this] { MyTimer_Timer(); });
    connect(focusTimer_, &QTimer::timeout, this, [this] { tmrFocus_Timer(); });
    auto* v = new QVBoxLayout(this);
    scherm::Titelregel(this, v, QStringLiteral("Inboeken beginbalans gegevens"));

    auto* kopRaster = new QGridLayout;
    v->addLayout(kopRaster);
    // The number `i` is both the slot in usertext_ and the suffix of the object name. The label
    // takes `kolom` and the field the column after it, also without a label: veld(20, {}, 0, 2)
    // puts the journal name in column 3.
    const auto veld = [&](int i, const QString& label, int rij, int kolom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        usertext_[size_t(i)] = e;
        if (!label.isEmpty())
            kopRaster->addWidget(new QLabel(label, this), rij, kolom);
        kopRaster->addWidget(e, rij, kolom + 1);
        return e;
    };
    veld(0, QStringLiteral("Dagboek:"), 0, 0)
        ->setToolTip(QStringLiteral(" Geef dagboeknummer in of druk op F3 voor een overzicht op F2 om een dagboek toe te voegen. "));
    veld(20, {}, 0, 2);
    veld(4, QStringLiteral("Saldo:"), 0, 4);
    veld(1, QStringLiteral("Boekstuknr.:"), 1, 0);
    veld(2, QStringLiteral("Boekdatum:"), 1, 2);
    veld(3, QStringLiteral("Periode:"), 1, 4);
    veld(6, QStringLiteral("Aantal posten:"), 1, 6);
    // The journal name, period, balance and line count are filled by code, so they refuse typing
    // and are left out of the tab order.
    for (int i : {20, 3, 4, 6}) {
        usertext_[size_t(i)]->setReadOnly(true);
        usertext_[size_t(i)]->setFocusPolicy(Qt::NoFocus);
    }
    tekst(V::Saldo)->setAlignment(Qt::AlignRight);
    installKeyFilter(s_, tekst(V::Dagboek), QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, tekst(V::BoekstukNr), QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, tekst(V::Boekdatum));

    auto* label11 = new QLabel(QStringLiteral("  Grbreknr.           Kostenplaats         Omschrijving"
                                              "                                                          Bedrag"
                                              "                  D/C"),
                               this);
    label11->setObjectName(QStringLiteral("Label11"));
    v->addWidget(label11);
    auto* regelPaneel = new QWidget(this);
    regelPaneel->setObjectName(QStringLiteral("regelPaneel"));
    regelPaneel->setMinimumSize(TwipsNaarPixels(this, 9600), TwipsNaarPixels(this, 720));
    v->addWidget(regelPaneel);
    rv_ = std::make_unique<RegelVelden>(s_, regelPaneel, NegeerWijziging);
    RegelVelden::Indeling indeling;
    indeling.combos = {{{60, 1215}, {1320, 1335}, {2700, 3495}, {0, 0}}};
    indeling.bedrag = {6240, 1335};
    indeling.dc = {7620, 375};
    indeling.boekRegel = {8100, 1335};
    indeling.boekRegelTop = 320;
    indeling.btwEnRelatie = false;
    // the headings stand in the caption line above the fields
    rv_->bouw([regelPaneel](QWidget* w, int left, int top, int breed, int hoog) {
        if (qobject_cast<QLabel*>(w)) {
            w->hide();
            return;
        }
        // With its labels hidden, the line loses its caption row and the fields move up by 360
        // twips: a top of 360 becomes 0.
        PlaatsTwips(w, left, top - 360, breed, hoog);
    }, 360, this, indeling);
    // The amount and D/C boxes are made by rv_ and entered here under 10 and 11, so that tekst()
    // finds them as it does the header fields.
    usertext_[10] = rv_->bedrag;
    usertext_[11] = rv_->dc;

    const QStringList koppen = RegelVelden::lijstKoppen();
    const int breedtes[] = {2025, 3575, 1395, 375};
    std::vector<common::LijstKolom> kolommen;
    for (int c = 0; c < 4; ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = breedtes[c], .rechts = c >= 2});
    journaal_ = new common::RapportLijstModel(s_, std::move(kolommen), this);
    // The lines in the order they were booked.
    lvwJournaal_ = common::NieuweVasteLijst(this, "lvwJournaal", journaal_);
    v->addWidget(lvwJournaal_);
    auto* knoppen = new QHBoxLayout;
    v->addLayout(knoppen);
    knoppen->addStretch();
    cmdDelete_ = scherm::NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijder boekingsregel"));
    cmdClose_ = scherm::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    cmdSave_ = scherm::NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    // Removing works on a chosen row, so the button stays off until kiesRegel has loaded one.
    cmdDelete_->setEnabled(false);

    // the line fields' own events
    rv_->verbindTypen(this, [this] { return lijstOmschrijvingen(); }, [this] { herzieBoekbaar(); });
    // QComboBox sends activated for a choice by the user, not for an index set by code. A chosen
    // account first adjusts the fields that depend on it, so that herzieBoekbaar judges the line
    // in its new state.
    for (int i = 0; i < 3; ++i)
        connect(rv_->uc[size_t(i)], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            if (NegeerWijziging)
                return;
            if (i == 0)
                rv_->ActiveerRekeningVelden();
            rv_->LijstOpen = false;
            herzieBoekbaar();
        });
    for (QLineEdit* e : {rv_->bedrag, rv_->dc})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!NegeerWijziging)
                herzieBoekbaar();
        });
    for (int i : {0, 1, 2})
        usertext_[size_t(i)]->installEventFilter(this);
    lvwJournaal_->installEventFilter(this);
    connect(lvwJournaal_, &QTableView::clicked, this, [this] { kiesRegel(); });
    bouwVeldregels();

    Form_Load();
}

frmBeginbalans::~frmBeginbalans() = default;

// ---------------------------------------------------------------------------------------------
// the fields' rules

namespace {

// Where each named field stands in the form's array of text fields (-1: a box of the line).
constexpr int TekstIndex(BeginbalansVeld v)
{
    // The position in the table is the value of the BeginbalansVeld member: DC is 11 and gives
    // slot 11. The static_assert notices a member added before DC without an entry here, but not
    // two members that change places.
    constexpr int index[] = {0, 20, 4, 1, 2, 3, 6, -1, -1, -1, 10, 11};
    static_assert(std::size(index) == std::size_t(BeginbalansVeld::DC) + 1);
    return index[std::size_t(v)];
}

// In the order of the boxes rv_->uc[0] to uc[2]; bouwVeldregels pairs them by index.
constexpr BeginbalansVeld Regelboxen[] = {BeginbalansVeld::Rekening, BeginbalansVeld::Kostenplaats,
                                          BeginbalansVeld::Omschrijving};

} // namespace

// Gives nullptr for the account, cost centre and description, which are combo boxes in rv_->uc. A
// caller that loops over the fields has to test for it.
QLineEdit* frmBeginbalans::tekst(V v) const
{
    const int i = TekstIndex(v);
    return i < 0 ? nullptr : usertext_[size_t(i)];
}

// Each field with what leaving it checks, what entering it does and what Enter does in it. A
// refused field keeps the focus; "&Sluiten" clicked leaves without the checks, and none runs
// once the closing is confirmed. A locked header field is left without its check. Enter in
// the line books a complete line.
void frmBeginbalans::bouwVeldregels()
{
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return sluitenBevestigd_; });
    velden_ = std::make_unique<Invoervelden<V>>(*regels_);
    // Text fields are named first; the three line boxes, for which tekst() gives nullptr, follow
    // from rv_->uc. Both go before the rules below, which refer to fields by these names.
    for (int i = 0; i <= int(V::DC); ++i)
        if (QLineEdit* e = tekst(V(i)))
            velden_->noem(V(i), e);
    for (int b = 0; b < 3; ++b)
        velden_->noem(Regelboxen[b], rv_->uc[size_t(b)]);
    // Wraps a header check so that the lock is read when the field is left, not when the rule is
    // made: the fields are locked later, by LockKopVelden.
    const auto open = [this](V v, std::optional<Weigering> (frmBeginbalans::*check)()) {
        return [this, v, check] { return tekst(v)->isReadOnly() ? std::nullopt : (this->*check)(); };
    };
    const auto boek = [this] { boekMetEnter(); };

    // the header
    velden_->veld(V::Dagboek, {.check = open(V::Dagboek, &frmBeginbalans::verlaatDagboek), .geenEnter = true});
    velden_->veld(V::BoekstukNr, {.check = open(V::BoekstukNr, &frmBeginbalans::verlaatBoekstukNr),
                                  .binnen = [this](bool) {
                                      QLineEdit* e = tekst(V::BoekstukNr);
                                      // The selection waits for the event loop, since the mouse
                                      // press that gives the focus would undo it. With the field
                                      // as context, the timer dies with the field.
                                      QTimer::singleShot(0, e, [e] { e->selectAll(); });
                                  },
                                  .geenEnter = true});
    velden_->veld(V::Boekdatum, {.check = open(V::Boekdatum, &frmBeginbalans::verlaatBoekdatum),
                                 .binnen = [this](bool tab) { datumBinnen(tab); },
                                 .geenEnter = true});
    // the line
    // an account or a cost centre not in the lists asks whether to add it
    for (int b = 0; b < 2; ++b)
        velden_->veld(Regelboxen[b], {.vraag = rv_->boxVraag(
                                          b, [this] { return rv_->neemRekeningOver(this, false); }, [this] { herzieBoekbaar(); }),
                                      .enter = boek});
    velden_->veld(Regelboxen[2], {.check = rv_->omschrijvingCheck([this] { herzieBoekbaar(); }), .enter = boek});
    velden_->veld(V::Bedrag, {.check = [this] { return verlaatBedrag(); },
                              .binnen = [this](bool tab) { bedragBinnen(tab); },
                              .enter = boek});
    velden_->veld(V::DC, {.enter = boek});

    regels_->knop(rv_->cmdBoekRegel, [this] { cmdBoekRegel_Click(); });
    regels_->knop(cmdDelete_, [this] { cmdDelete_Click(); });
    regels_->knop(cmdSave_, [this] { cmdSave_Click(); });
    regels_->knop(cmdClose_, [this] { cmdClose_Click(); });
}

// The typed number is not read: the memorial journal is looked up again and its code replaces the
// text. The number field then returns to the proposal and counts as unchecked. Leaving is not
// refused.
std::optional<Weigering> frmBeginbalans::verlaatDagboek()
{
    GetMemoriaalDagboek();
    return std::nullopt;
}

// Offers the last accepted date, or the proposed one when there is none. The text is selected for
// overtyping after a proposal or when Tab brought the focus; a click on a date already present
// leaves the cursor where it was put.
void frmBeginbalans::datumBinnen(bool tab)
{
    QLineEdit* e = tekst(V::Boekdatum);
    if (e->isReadOnly())
        return;
    const BoekdatumBinnen d = BoekdatumBijBinnenkomst(e->text(), Boekdatum.isEmpty() ? VoorgesteldeBoekdatum(s_) : Boekdatum);
    NegeerWijziging = true;
    e->setText(d.tekst);
    NegeerWijziging = false;
    if (d.voorstel || tab)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

// Writes the amount back in display form on entry; a text that gives no amount becomes zero. Tab
// selects it for overtyping.
void frmBeginbalans::bedragBinnen(bool tab)
{
    NegeerWijziging = true;
    ToonBedrag(s_, rv_->bedrag, VeldBedrag(s_, rv_->bedrag).value_or(Currency()));
    NegeerWijziging = false;
    if (tab)
        QTimer::singleShot(0, rv_->bedrag, [this] { rv_->bedrag->selectAll(); });
}

// Shows the amount in its display form and refuses nothing, as an unreadable text counts as zero.
// The rewrite is hidden from the textChanged handler, so herzieBoekbaar has to be called here.
std::optional<Weigering> frmBeginbalans::verlaatBedrag()
{
    NegeerWijziging = true;
    ToonBedrag(s_, rv_->bedrag, VeldBedrag(s_, rv_->bedrag).value_or(Currency()));
    NegeerWijziging = false;
    herzieBoekbaar();
    return std::nullopt;
}

QComboBox* frmBeginbalans::usercombo(int i) const
{
    return rv_->uc.at(size_t(i));
}

QPushButton* frmBeginbalans::cmdBoekRegel() const
{
    return rv_->cmdBoekRegel;
}

bool frmBeginbalans::RegelBoekbaar() const
{
    return rv_->RegelBoekbaar;
}

// Several callers have set the busy pointer, which has to go before the message waits for the
// user.
void frmBeginbalans::fout(const QString& melding)
{
    SetDefaultPointer();
    s_.MsgBox(melding, ui::vbCritical, {}, this);
}

// ---------------------------------------------------------------------------------------------
// loading

void frmBeginbalans::Form_Load()
{
    const QString lijstFout = rv_->VulCodeCombos();
    if (!lijstFout.isEmpty())
        s_.MsgBox(lijstFout, ui::vbExclamation, {}, this);
    // Set before GetMemoriaalDagboek, which shows this date in the header.
    Boekdatum = VoorgesteldeBoekdatum(s_);
    cmdSave_->setEnabled(false);
    rv_->LijstOpen = false;
    // Without accounts or journals everything is closed first; a memorial journal found then
    // opens the header again, the line and the list stay closed.
    if (!tabellen::HeeftRekeningen(s_.database()) || !tabellen::HeeftDagboeken(s_.database()))
        DisableAlleVelden();
    // MyTimer_Timer uses the outcome once the dialog shows. GetMemoriaalDagboek goes before
    // InitVelden, which opens the header when a journal was found.
    BeginbalansGevonden = ZoekBeginbalansMutaties(s_);
    GetMemoriaalDagboek();
    InitVelden();
    FillRekeningCombo(true);
    SetDefaultPointer();
}

// Starts the check when there is something to report: no memorial journal, or opening balance
// bookings already present. gestart_ keeps a second showing from asking again.
void frmBeginbalans::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!gestart_ && (!MemoriaalGevonden || BeginbalansGevonden)) {
        gestart_ = true;
        startTimer_->start();
    }
}

// The start-up check, once the screen shows.
bool frmBeginbalans::TimerBezig() const
{
    return startTimer_->isActive() || focusTimer_->isActive();
}

// With earlier bookings, Ja closes the dialog; Nee goes on when a memorial journal exists and
// otherwise falls through to the message below, which also closes. While no line is listed,
// close() asks nothing more.
void frmBeginbalans::MyTimer_Timer()
{
    SetDefaultPointer();
    if (BeginbalansGevonden) {
        if (s_.MsgBox(QStringLiteral("Er zijn beginbalans boekingen aangetroffen! - Wilt u dit programma stoppen?"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
            == ui::vbYes) {
            close();
            return;
        }
        if (MemoriaalGevonden)
            return;
    }
    // without a memorial journal nothing can be entered
    s_.MsgBox(QStringLiteral("Er is geen dagboek 'memoriaal' aangetroffen! - Verwerking wordt gestopt!"), ui::vbExclamation,
              {}, this);
    close();
}

// Repeats the focus change that verlaatBoekdatum made. That one happens while the date field is
// being left, when the focus may still go to the widget that was clicked or tabbed to.
void frmBeginbalans::tmrFocus_Timer()
{
    common::Bijwerken();
    if (FocusComboIndex >= 0 && FocusComboIndex < 3)
        rv_->uc[size_t(FocusComboIndex)]->setFocus(Qt::OtherFocusReason);
}

void frmBeginbalans::GetMemoriaalDagboek()
{
    MemoriaalGevonden = false;
    // The namespace is written out because the method has the same name and would hide the free
    // function.
    const auto m = entry::GetMemoriaalDagboek(s_);
    NegeerWijziging = true;
    if (m) {
        dagboekKode_ = m->kode;
        grootboekReknrDagboek_ = m->grootboekReknr;
        tekst(V::Dagboek)->setText(QString::number(m->kode));
        tekst(V::DagboekNaam)->setText(m->omschrijving);
        tekst(V::BoekstukNr)->setText(m->voorstel);
        // An opening balance is booked in period 0, the same value that kop() passes on.
        tekst(V::Periode)->setText(QStringLiteral("0"));
        // The proposed number has not been through verlaatBoekstukNr; this makes verlaatBoekdatum
        // check it when the user skips the number field.
        nummerGecontroleerd_ = false;
        MemoriaalGevonden = true;
    }
    tekst(V::Boekdatum)->setText(FormatDatum(Boekdatum));
    NegeerWijziging = false;
}

// ---------------------------------------------------------------------------------------------
// field states

void frmBeginbalans::InitVelden()
{
    // Without a memorial journal the header keeps the state Form_Load gave it.
    if (MemoriaalGevonden)
        OntgrendelKopVelden();
    DisableRegelVelden();
    QList<QWidget*> volgorde = {tekst(V::Dagboek), tekst(V::BoekstukNr), tekst(V::Boekdatum), rv_->uc[0], rv_->uc[1], rv_->uc[2],
                                rv_->bedrag, rv_->dc, rv_->cmdBoekRegel, cmdClose_, cmdSave_};
    // Chains each widget to the next; the list and cmdDelete_ are not part of this chain.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
}

void frmBeginbalans::OntgrendelKopVelden()
{
    for (int i : {0, 1, 2}) {
        usertext_[size_t(i)]->setReadOnly(false);
        RegelVelden::zetKleur(usertext_[size_t(i)], true);
    }
    // The period gets the colour of the open fields but stays read-only, since its value is fixed.
    tekst(V::Periode)->setReadOnly(true);
    RegelVelden::zetKleur(tekst(V::Periode), true);
    for (int i : {4, 6}) {
        usertext_[size_t(i)]->setReadOnly(true);
        RegelVelden::zetKleur(usertext_[size_t(i)], false);
    }
}

// Making the fields read-only also switches off the leave checks of journal, number and date,
// because the `open` wrapper in bouwVeldregels tests for it.
void frmBeginbalans::LockKopVelden()
{
    for (int i : {0, 1, 2, 3, 4, 6}) {
        usertext_[size_t(i)]->setReadOnly(true);
        RegelVelden::zetKleur(usertext_[size_t(i)], false);
    }
}

// Clearing under NegeerWijziging keeps each emptied box from judging a half-cleared line. The
// booking state is therefore set once at the end.
void frmBeginbalans::DisableRegelVelden()
{
    NegeerWijziging = true;
    for (int i = 0; i < 3; ++i) {
        rv_->uc[size_t(i)]->setCurrentIndex(-1);
        rv_->uc[size_t(i)]->setEditText(QString());
        RegelVelden::zetVeldActief(rv_->uc[size_t(i)], false);
    }
    for (QLineEdit* e : {rv_->bedrag, rv_->dc}) {
        e->clear();
        RegelVelden::zetVeldActief(e, false);
    }
    NegeerWijziging = false;
    rv_->toonBoekbaar(false);
}

void frmBeginbalans::ResetRegelVelden()
{
    rv_->leegRegel();
}

void frmBeginbalans::DisableAlleVelden()
{
    LockKopVelden();
    DisableRegelVelden();
    lvwJournaal_->setEnabled(false);
}

void frmBeginbalans::FillRekeningCombo(bool perNummer)
{
    rv_->VulRekeningLijst(perNummer);
}

// Both the completeness test and the message about what is missing use this state, so they judge a
// line by the same rules. The side of a line comes from D/C, and so the amount has to be positive.
RegelVeldenStaat frmBeginbalans::regelStaat() const
{
    RegelVeldenStaat r = rv_->regelStaat();
    r.btwOptie = false; // opening-balance lines carry no VAT
    r.alleenPositief = true;
    return r;
}

bool frmBeginbalans::IsRegelCompleet() const { return tv::entry::IsRegelCompleet(s_, regelStaat()); }

void frmBeginbalans::herzieBoekbaar()
{
    rv_->toonBoekbaar(IsRegelCompleet());
}

// The balance is computed by document number and not from the list, so it follows what has been
// stored; the count is AantalRegels.
void frmBeginbalans::ToonSaldo()
{
    NegeerWijziging = true;
    tekst(V::Saldo)->setText(FormatBedrag(s_, BerekenSaldo(s_, HuidigBoekstukNr)));
    tekst(V::AantalPosten)->setText(QString::number(AantalRegels));
    NegeerWijziging = false;
}

// The values are given by position, so their order has to follow the members of KopWaarden. The
// date goes in twice, as the accepted Boekdatum and as the text in the field.
KopWaarden frmBeginbalans::kop() const
{
    return KopWaarden{dagboekKode_, HuidigBoekstukNr, Boekdatum, tekst(V::Boekdatum)->text(), 0};
}

// ---------------------------------------------------------------------------------------------
// the header

std::optional<Weigering> frmBeginbalans::verlaatBoekstukNr()
{
    // The outcome decides who keeps the focus. Without a journal the message is shown and the user
    // goes on; a refused number holds the field; a number in use is replaced by a proposal, which
    // holds it too. An accepted number is written back at full length.
    const BeginbalansNummer o =
        ControleerBeginbalansNummer(s_, tekst(V::Dagboek)->text(), tekst(V::BoekstukNr)->text(), VorigBoekstukNr);
    switch (o.soort) {
    case BeginbalansNummer::Soort::GeenDagboek:
        return Weigering{.melding = o.melding, .verder = true};
    case BeginbalansNummer::Soort::Geweigerd:
        nummerGecontroleerd_ = false;
        return Weigering{o.melding};
    case BeginbalansNummer::Soort::InGebruik:
        HuidigBoekstukNr = o.voluit;
        SetDefaultPointer();
        NegeerWijziging = true;
        tekst(V::BoekstukNr)->setText(o.voorstel);
        NegeerWijziging = false;
        // The proposal just filled in has to pass this check itself before the header can be
        // accepted.
        nummerGecontroleerd_ = false;
        return Weigering{o.melding};
    case BeginbalansNummer::Soort::Aanvaard:
        break;
    }
    HuidigBoekstukNr = o.voluit;
    NegeerWijziging = true;
    tekst(V::BoekstukNr)->setText(o.voluit);
    NegeerWijziging = false;
    nummerGecontroleerd_ = true;
    return std::nullopt;
}

std::optional<Weigering> frmBeginbalans::KopWeigering()
{
    const auto f = ControleerKopgegevens(tekst(V::Dagboek)->text(), tekst(V::BoekstukNr)->text(), tekst(V::Boekdatum)->text(),
                                         tekst(V::Periode)->text());
    if (!f)
        return std::nullopt;
    if (journaal_->aantal() <= 1)
        journaal_->leeg();
    // The field the header lacks gets the focus once it has gone on.
    constexpr V kopvelden[] = {V::Dagboek, V::BoekstukNr, V::Boekdatum, V::Periode};
    // `f->veld` indexes kopvelden, so that array has to keep the order in which
    // ControleerKopgegevens numbers its fields.
    return Weigering{.melding = f->melding, .veld = int(kopvelden[std::size_t(f->veld)]), .verder = true};
}

// The date is the last header field, and leaving it accepts the whole header: first the date, then
// a number not checked yet, then the completeness of the header and the contra account. A refusal
// returns before LockKopVelden, which leaves the header open for correction.
std::optional<Weigering> frmBeginbalans::verlaatBoekdatum()
{
    QLineEdit* e = tekst(V::Boekdatum);
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        // no date: accepted here, and named by the header check below
        Boekdatum.clear();
    } else {
        const BoekdatumOordeel d = ControleerBoekdatum(s_, t);
        if (d.weigering) {
            Weigering w = *d.weigering;
            w.veld = -1;
            w.legen = {-1};
            return w;
        }
        NegeerWijziging = true;
        e->setText(d.tekst);
        NegeerWijziging = false;
        Boekdatum = d.laatsteBoekdatum.value_or(QString());
    }
    // The proposed number is checked before the header is accepted, as a typed one is.
    if (!nummerGecontroleerd_ && !tekst(V::BoekstukNr)->text().trimmed().isEmpty())
        if (std::optional<Weigering> w = verlaatBoekstukNr()) {
            // A real refusal is about the number, so the focus is sent to that field instead of
            // back to the date. One with `verder` set is shown, and the checks continue.
            if (!w->verder) {
                w->veld = int(V::BoekstukNr);
                return w;
            }
            velden_->toon(*w);
        }
    if (std::optional<Weigering> w = KopWeigering())
        return w;
    // A journal with a contra account is refused. The user may leave the field, but the header is
    // not locked and the line is not reached.
    if (NumeriekeWaarde(grootboekReknrDagboek_) != 0)
        return Weigering{.melding = QStringLiteral("Er is een tegenrekening bij het dagboek aangetroffen, dit mag niet!"),
                         .titel = QStringLiteral("Foutmelding dagboekgegevens"),
                         .verder = true};
    NegeerWijziging = true;
    tekst(V::Saldo)->setText(FormatBedrag(s_, Currency()));
    NegeerWijziging = false;
    VorigBoekstukNr = HuidigBoekstukNr;
    LockKopVelden();
    ResetRegelVelden();
    // The focus moves at once, and tmrFocus_Timer repeats it for this box 50 ms later.
    FocusComboIndex = 0;
    rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    focusTimer_->start();
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// the line

// The descriptions of the listed lines, for completing the description box.
std::vector<QString> frmBeginbalans::lijstOmschrijvingen() const
{
    // Column 1 of the list is the description; the same text can occur more than once.
    std::vector<QString> regels;
    for (int r = 0; r < journaal_->aantal(); ++r)
        regels.push_back(journaal_->tekst(r, 1));
    return regels;
}

void frmBeginbalans::kiesRegel()
{
    if (!common::HuidigeRijGeselecteerd(lvwJournaal_))
        return;
    RegelWijzigen = true;
    GekozenRegel = common::HuidigeRij(lvwJournaal_) + 1;
    LockKopVelden();
    EditJournaalpostRegel(GekozenRegel);
    // EditJournaalpostRegel closes the dialog when the line is not stored any more; a hidden
    // dialog should not take the focus.
    if (!isVisible())
        return;
    rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    cmdDelete_->setEnabled(true);
}

// Reads the line from the stored document, because the list holds just account, description,
// amount and D/C. `r` points into `regels` and is valid as long as that vector is not changed.
void frmBeginbalans::EditJournaalpostRegel(int regelNr)
{
    SetBusyPointer();
    const std::vector<JournaalRegel> regels = LeesBoekstukRegels(s_, HuidigBoekstukNr);
    const JournaalRegel* r = nullptr;
    for (const JournaalRegel& x : regels)
        if (x.RecordTeller == regelNr)
            r = &x;
    // A listed line without a stored one means that the numbering no longer agrees, so the screen
    // stops instead of changing another line.
    if (!r) {
        fout(OnbekendeFoutMelding(QStringLiteral("EditJournaalpostRegel"), {}, 0, {}));
        close();
        return;
    }
    ResetRegelVelden();
    // The line's own account is the one it is booked on until another is chosen.
    const auto rek = LeesRegelRekening(s_, r->GrootboekReknr);
    // When the account is not found, its bare number is shown and the last argument says so.
    rv_->toonRegel(*r, rek ? tabellen::RekeningTekst(rek->GrootboekReknr, rek->Omschrijving) : r->GrootboekReknr,
                   rek.has_value());
    herzieBoekbaar();
    SetDefaultPointer();
}

// Enter in the line books a complete line as the button does: the field that has the focus
// is checked first. On an incomplete line it does nothing.
void frmBeginbalans::boekMetEnter()
{
    if (!IsRegelCompleet())
        return;
    scherm::FocusNaarKnop(rv_->cmdBoekRegel);
    if (regels_->terugInVeld())
        return; // the field left refused: it keeps the focus and nothing is booked
    // The leave check may have rewritten the amount, so the line is judged again before the click
    // handler reads RegelBoekbaar.
    herzieBoekbaar();
    cmdBoekRegel_Click();
}

void frmBeginbalans::cmdBoekRegel_Click()
{
    // A line that cannot be booked yet says what it lacks and takes the focus there.
    if (!rv_->RegelBoekbaar) {
        if (const std::optional<RegelTekort> t = RegelOntbreekt(s_, regelStaat()))
            rv_->toonTekort(*t, this);
        return;
    }
    SetBusyPointer();
    VerwerkBoekRegel();
    SetDefaultPointer();
}

// Stores the line first and touches the list, the count and the fields afterwards, so a failed
// save leaves the entered line in place for another try.
void frmBeginbalans::VerwerkBoekRegel()
{
    if (!IsRegelCompleet())
        return;
    // Used when no number check has filled HuidigBoekstukNr yet: the number in the field is taken
    // at full length.
    if (HuidigBoekstukNr.isEmpty())
        HuidigBoekstukNr = BoekstukNrVoluit(tekst(V::BoekstukNr)->text().trimmed(), s_.PositiesBoeknr);
    OpslagVerzoek v;
    v.kop = kop();
    v.opgeslagenBoekstukNr = VorigBoekstukNr;
    v.wijzigen = RegelWijzigen;
    // the line taken for change is the one chosen then, whatever the list shows now
    const int gekozen = RegelWijzigen && GekozenRegel >= 1 && GekozenRegel <= journaal_->aantal() ? GekozenRegel - 1 : -1;
    // With three lines stored, a new line becomes 4; a change to the second row keeps 2 and
    // replaces row index 1.
    v.regelNr = RegelWijzigen ? GekozenRegel : AantalRegels + 1;
    v.regel = rv_->regelWaarden();
    // opening-balance lines carry no VAT and no reference
    v.regel.btwKode = -1;
    v.regel.btwBedrag = Currency();
    v.regel.btwBerekenen = true;
    v.regel.richting = BtwRichting::Geen;
    v.regel.relnr.clear();
    const RegelOpslag r = SaveJournaalpostRegel(s_, v);
    if (!r.ok()) {
        fout(r.melding);
        // These two outcomes mean that the stored lines and the numbering on the screen have
        // drifted apart, so the dialog closes. After another failure it stays open.
        if (r.status == RegelOpslag::Status::SleutelBestaat || r.status == RegelOpslag::Status::RegelNietGevonden)
            close();
        return;
    }
    // Only a stored line is listed.
    common::LijstRij rij{.cellen = {common::LijstWaarde::tekst(rv_->uc[0]->currentText()),
                                    common::LijstWaarde::tekst(rv_->uc[2]->currentText()),
                                    common::LijstWaarde::tekst(FormatBedrag(s_, VeldBedrag(s_, rv_->bedrag).value_or(Currency()))),
                                    common::LijstWaarde::tekst(rv_->dc->text())}};
    if (v.wijzigen) {
        if (gekozen >= 0)
            journaal_->zetRij(gekozen, std::move(rij));
        // After a change the account box starts empty; after a new line it proposes the account
        // just booked.
        LaatsteGrootboekReknr.clear();
    } else {
        journaal_->voegToe({std::move(rij)});
        // Raised after the store succeeded, so a failed line uses up no number.
        AantalRegels = v.regelNr;
        LaatsteGrootboekReknr = r.regel.GrootboekReknr;
    }
    VorigBoekstukNr = HuidigBoekstukNr;
    ToonSaldo();
    ResetRegelVelden();
    rv_->toonBoekbaar(false);
    RegelWijzigen = false;
    lvwJournaal_->clearSelection();
    lvwJournaal_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    Enkelzijdig = false;
    // Saving opens at a balance of zero. After D 100.00 it stays off and the account box gets the
    // focus; after a further C 100.00 it opens and takes the focus itself.
    cmdSave_->setEnabled(BerekenSaldo(s_, HuidigBoekstukNr).isZero());
    if (!cmdSave_->isEnabled()) {
        LockKopVelden();
        if (!LaatsteGrootboekReknr.isEmpty()) {
            NegeerWijziging = true;
            // Selected as a whole, so that typing another account replaces the proposal.
            rv_->uc[0]->setEditText(LaatsteGrootboekReknr);
            rv_->uc[0]->lineEdit()->selectAll();
            NegeerWijziging = false;
        }
        rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    } else {
        cmdSave_->setFocus(Qt::OtherFocusReason);
    }
    NegeerWijziging = false;
}

void frmBeginbalans::cmdDelete_Click()
{
    if (!common::HuidigeRijGeselecteerd(lvwJournaal_))
        return;
    // Taken before the question, so that the row removed is the one that was selected when the
    // button was pressed.
    const int regel = common::HuidigeRij(lvwJournaal_);
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
        == ui::vbYes) {
        const RegelVerwijdering r = DeleteJournaalpostRegel(s_, HuidigBoekstukNr, regel + 1);
        if (r.nietGevonden) {
            fout(OnbekendeFoutMelding(QStringLiteral("DeleteJournaalpostRegel"), {}, 0, {}));
            close();
            return;
        }
        if (!r.ok) {
            fout(r.melding);
        } else {
            AantalRegels = r.aantalRegels;
            std::vector<common::LijstRij> rest;
            // The list is rebuilt without the removed row, so later rows move up: removing row 1
            // of 0 to 2 leaves the old row 2 as row 1. AantalRegels comes from the removal itself,
            // and the next new line is numbered from it.
            for (int i = 0; i < journaal_->aantal(); ++i)
                if (i != regel)
                    rest.push_back(journaal_->rij(i));
            journaal_->zet(std::move(rest));
            RegelWijzigen = false;
            ResetRegelVelden();
            rv_->toonBoekbaar(false);
            // a one-sided document is confirmed anew
            Enkelzijdig = false;
        }
    }
    // These steps also run after Nee or a failed removal. A line loaded for change then stays in
    // the fields with RegelWijzigen set, although its row is no longer selected.
    ToonSaldo();
    cmdDelete_->setEnabled(false);
    lvwJournaal_->clearSelection();
    // A document without lines has a balance of zero as well, hence the test on the count.
    cmdSave_->setEnabled(AantalRegels > 0 && BerekenSaldo(s_, HuidigBoekstukNr).isZero());
}

void frmBeginbalans::cmdSave_Click()
{
    if (!tabellen::HeeftJournaalregels(s_.database())) {
        cmdSave_->setEnabled(false);
        return;
    }
    // Enkelzijdig carries the Shift+F12 confirmation to the posting. A failure leaves the lines
    // listed and the dialog open.
    const PostResult p = PostBeginbalans(s_, HuidigBoekstukNr, Enkelzijdig);
    if (p.status == PostResult::Status::NoLines) {
        cmdSave_->setEnabled(false);
        return;
    }
    if (!p.ok()) {
        fout(p.melding);
        return;
    }
    journaal_->leeg();
    SetDefaultPointer();
    s_.MsgBox(QStringLiteral("De boekingen zijn opgeslagen."), ui::vbInformation, {}, this);
    // Set before close(), so that closeEvent neither asks about unposted lines nor removes any of
    // this document.
    sluitenBevestigd_ = true;
    close();
}

// ---------------------------------------------------------------------------------------------
// leaving

// With lines listed, the question; Ja removes the lines this screen stored.
bool frmBeginbalans::bevestigSluiten()
{
    if (journaal_->aantal() == 0)
        return true;
    if (s_.MsgBox(VerlatenVraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes) {
        SetDefaultPointer();
        return false;
    }
    SetBusyPointer();
    std::vector<int> eigenRegels;
    // The lines of this screen are numbered from 1 without gaps, so a count of 3 gives 1, 2 and 3.
    for (int n = 1; n <= AantalRegels; ++n)
        eigenRegels.push_back(n);
    QString melding;
    if (!VerwijderOngeboekteRegels(s_, kop(), VorigBoekstukNr, eigenRegels, &melding)) {
        // When the removal fails the dialog stays open with its list, and the user can try again.
        fout(melding);
        return false;
    }
    journaal_->leeg();
    SetDefaultPointer();
    return true;
}

void frmBeginbalans::cmdClose_Click()
{
    close();
}

// QDialog calls this for Esc. Going through close() brings Esc past the same question as
// "&Sluiten".
void frmBeginbalans::reject()
{
    close();
}

// Every close() of the dialog ends here. After the confirmation sluitenBevestigd_ also switches
// off the field checks, so no field can hold the focus while closing.
void frmBeginbalans::closeEvent(QCloseEvent* e)
{
    if (!sluitenBevestigd_ && !bevestigSluiten()) {
        e->ignore();
        return;
    }
    sluitenBevestigd_ = true;
    e->accept();
    // The base version is named explicitly: the dialog's own reject() calls close() and would lead
    // back here. This call hides the dialog and ends exec().
    QDialog::reject();
}

bool frmBeginbalans::eventFilter(QObject* o, QEvent* e)
{
    bool genomen = false;
    // The shared handling goes first. A null result means that no key is left to treat here, and
    // `genomen` tells whether the event was consumed.
    QKeyEvent* k = rv_->filterVooraf(o, e, lvwJournaal_, [this] { kiesRegel(); }, genomen);
    if (!k)
        return genomen || QDialog::eventFilter(o, e);
    for (int i = 0; i < 3; ++i) {
        // In an editable combo box the inner line edit receives the keys, so both objects count as
        // the box.
        if (o != rv_->uc[size_t(i)] && o != rv_->uc[size_t(i)]->lineEdit())
            continue;
        // In the account box Shift+F12 allows a one-sided document: after Ja, saving opens
        // whatever the balance is. Booking or removing a line withdraws this. The key is swallowed
        // whatever the answer.
        if (i == 0 && k->key() == Qt::Key_F12 && k->modifiers() == Qt::ShiftModifier) {
            if (IsMemoriaal(tekst(V::DagboekNaam)->text())
                && s_.MsgBox(QStringLiteral("U heeft de toetscombinatie SHIFT-F12 ingetoetst!\r\n\r\n"
                                            "Wilt u daadwerkelijk een enkelzijdige boeking verrichten ?"),
                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
                       == ui::vbYes) {
                Enkelzijdig = true;
                cmdSave_->setEnabled(true);
            }
            return true;
        }
        if (rv_->comboToets(i, k, this))
            return true;
        // The filter sees the key before the description box does, so judging the line waits until
        // the text has changed.
        if (i == 2)
            QTimer::singleShot(0, this, [this] { herzieBoekbaar(); });
        return QDialog::eventFilter(o, e);
    }
    if (k->key() == Qt::Key_F3 && o == rv_->bedrag) {
        // F3 in the amount opens the calculator; a refusal from it is shown at the amount field.
        // The key goes no further.
        if (const auto w = RegelVelden::Rekenmachine(rv_->bedrag))
            ToonWeigering(s_, this, *w, rv_->bedrag);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// exec() returns once the dialog has closed, so the local object outlives its use and is destroyed
// on return.
void OpenFrmBeginbalans(Session& s, QWidget* parent)
{
    frmBeginbalans f(s, parent);
    f.exec();
}

} // namespace tv::entry
