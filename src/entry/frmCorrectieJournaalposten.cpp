/*
 * Lets the user call up a stored document by its number, change, add or delete its lines, and
 * repost it. Leaving the number field loads the document into the header, the list and kop_; a
 * chosen list row goes back into the line fields, and booking stores the line at once and then
 * updates the list. After each such change the totals are asked for anew, and they decide whether
 * the document can be reposted. VeldenVullen mutes the change handlers while code fills fields,
 * KopVergrendeld marks a loaded document, and HuidigBoekstukNr is the key for reading and writing.
 * Once a document has been loaded, closing the form first recalculates the account balances.
 */
#include "entry/frmCorrectieJournaalposten.h"

#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Invoervelden.h"
#include "common/KeyFilter.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/EntryHulp.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringStaat.h"
#include "entry/RegelVelden.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace tv::entry {

using namespace tv::common;
namespace scherm = tv::common;

namespace {

// Used for text that is no number, for a number out of range, for a number that is not stored, and
// when loading is refused without a message of its own.
const QString NietGevondenMelding = QStringLiteral("Ingegeven boekstuknummer bestaat niet binnen journaal...");
// BoekRegel puts this in place of the module name in messages that come from the shared storing
// code, so that the user reads the name of this screen.
const QString CorrectieModule = QStringLiteral("corrigeren journaalposten");

} // namespace

// The order counts. The line panel is built before its boxes are copied into usertext_, the fields
// exist before bouwVeldregels looks them up through tekst(), and Form_Load comes after both
// because it fills, locks or disables what was built. The focus goes to the number last, since
// everything else starts from there.
frmCorrectieJournaalposten::frmCorrectieJournaalposten(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmCorrectieJournaalposten"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    scherm::Titelregel(this, v, QStringLiteral("Corrigeren van reeds ingevoerde journaalposten"));
    v->addWidget(new QLabel(QStringLiteral("Journaalpostgegevens"), this));

    auto* kop = new QGridLayout;
    v->addLayout(kop);
    // Each field takes two grid columns, the label in kolom and the box in kolom + 1, so the
    // columns passed go up by two. Field 20 has no label and leaves its label column empty: passed
    // column 2, it stands in column 3.
    const auto veld = [&](int i, const QString& label, int rij, int kolom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        usertext_[i] = e;
        if (!label.isEmpty())
            kop->addWidget(new QLabel(label, this), rij, kolom);
        kop->addWidget(e, rij, kolom + 1);
        return e;
    };
    veld(0, QStringLiteral("Dagboek:"), 0, 0);
    veld(20, {}, 0, 2);
    veld(21, QStringLiteral("Beginsaldo:"), 0, 4);
    veld(4, QStringLiteral("Geboekt:"), 0, 6);
    veld(1, QStringLiteral("Boekstuknr.:"), 1, 0);
    veld(2, QStringLiteral("Boekdatum:"), 1, 2);
    veld(3, QStringLiteral("Periode:"), 1, 4);
    veld(22, QStringLiteral("Eindsaldo:"), 1, 6);
    veld(5, QStringLiteral("Nog te boeken:"), 1, 8);
    veld(23, QStringLiteral("Te boeken:"), 2, 6);
    veld(6, QStringLiteral("Aantal posten:"), 2, 8);
    // These fields only show values. Field 22 still accepts the focus because it closes the tab
    // order set below; the others are passed over.
    for (int i : {0, 20, 21, 22, 23, 4, 5, 6}) {
        usertext_[i]->setReadOnly(true);
        usertext_[i]->setFocusPolicy(i == 22 ? Qt::StrongFocus : Qt::NoFocus);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
        if (i != 0 && i != 20)
            usertext_[i]->setAlignment(Qt::AlignRight);
    }

    // the line fields, shared with journal entry
    auto* regelPaneel = new QWidget(this);
    regelPaneel->setObjectName(QStringLiteral("regelPaneel"));
    regelPaneel->setMinimumSize(TwipsNaarPixels(this, 11600), TwipsNaarPixels(this, 1440));
    v->addWidget(regelPaneel);
    rv_ = std::make_unique<RegelVelden>(s_, regelPaneel, VeldenVullen);
    rv_->bouw([regelPaneel](QWidget* w, int left, int top, int breed, int hoog) {
        PlaatsTwips(w, left, top, breed, hoog);
    }, 0, this);
    // Four boxes of the shared panel also stand in usertext_, so that tekst() and the loops over
    // indexes reach them like the form's own fields. They belong to the panel. Indexes 8, 9 and 13
    // to 19 get no field here, so a loop over the array has to name the indexes it wants.
    for (int i : {7, 10, 11, 12})
        usertext_[i] = i == 7 ? rv_->relatie : i == 10 ? rv_->bedrag : i == 11 ? rv_->dc : rv_->btwBedrag;
    // The first function hands over the descriptions now in the list (column 1). It reads
    // journaal_ at the moment it is called, which matters because the model is created only
    // further down.
    rv_->verbindTypen(
        this,
        [this] {
            std::vector<QString> regels;
            for (int r = 0; r < journaal_->aantal(); ++r)
                regels.push_back(journaal_->tekst(r, 1));
            return regels;
        },
        [this] { herzieBoekbaar(); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Box 3 holds
    // the VAT code, and a new code may change the VAT amount before the line is judged again; the
    // other boxes only need the judging.
    for (int i = 0; i < 4; ++i) {
        connect(rv_->uc[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            if (VeldenVullen)
                return;
            if (i == 3)
                btwKodeGekozen();
            else
                herzieBoekbaar();
            rv_->LijstOpen = false;
        });
    }
    for (QRadioButton* o : rv_->btwOption)
        connect(o, &QRadioButton::clicked, this, [this] { herzieBoekbaar(); });
    // Unlike activated, textChanged also fires when code sets the text. Without the test on
    // VeldenVullen the line would be judged halfway through being filled.
    for (QLineEdit* e : {rv_->bedrag, rv_->dc, rv_->btwBedrag})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!VeldenVullen)
                herzieBoekbaar();
        });

    std::vector<common::LijstKolom> kolommen;
    const QStringList koppen = RegelVelden::lijstKoppen();
    // Columns 2 to 5 are the amount without VAT, the side, the VAT code and the VAT amount, set to
    // the right. Column 6 is the line's reference, which kiesRegel reads back by that number; a
    // change in the column order has to be followed there and in LaadBoekstuk.
    for (int c = 0; c < koppen.size(); ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = 1500, .rechts = c >= 2 && c <= 5});
    journaal_ = new common::RapportLijstModel(s_, std::move(kolommen), this);
    // The lines in the order of the document.
    lvwJournaal_ = common::NieuweVasteLijst(this, "lvwJournaal", journaal_);
    v->addWidget(lvwJournaal_);
    auto* knoppen = new QHBoxLayout;
    v->addLayout(knoppen);
    cmdDelete_ = scherm::NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijder boekingsregel"));
    knoppen->addStretch();
    cmdClose_ = scherm::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    cmdSave_ = scherm::NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);

    // The panel shown while the balances are rebuilt.
    pictFakeForm_ = new QFrame(this);
    pictFakeForm_->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm_->setFrameShape(QFrame::Box);
    pictFakeForm_->setAutoFillBackground(true);
    auto* paneel = new QVBoxLayout(pictFakeForm_);
    for (const QString& t : {QStringLiteral("De gecorrigeerde journaalgegevens worden nu in het rekeningschema verwerkt."),
                             QStringLiteral("Tevens worden hierbij de saldi van de grootboekrekeningen herrekend."),
                             QStringLiteral("Dit kan enige tijd in beslag nemen...")})
        paneel->addWidget(new QLabel(t, pictFakeForm_));
    progressBar_ = new QProgressBar(pictFakeForm_);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    // The callback in HerberekenSaldi passes its number to the bar unscaled, so this range and the
    // numbers reported there have to agree.
    progressBar_->setRange(0, 100);
    paneel->addWidget(progressBar_);
    // The panel is in no layout of the form. It stays hidden until HerberekenSaldi sizes it and
    // places it over the other controls.
    pictFakeForm_->hide();

    connect(lvwJournaal_, &QTableView::clicked, this, [this] { kiesRegel(); });
    connect(lvwJournaal_, &QTableView::activated, this, [this] { kiesRegel(); });

    installKeyFilter(s_, tekst(V::BoekstukNr), QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, tekst(V::Boekdatum));
    installKeyFilter(s_, tekst(V::Periode), QStringLiteral("numeriek"), 2);
    // Qt runs the event filter installed last first, so the form's eventFilter sees a key before
    // the filters put on the same field earlier.
    for (int i : {1, 11, 12})
        usertext_[i]->installEventFilter(this);
    lvwJournaal_->installEventFilter(this);

    QList<QWidget*> volgorde = {tekst(V::BoekstukNr), tekst(V::Boekdatum), tekst(V::Periode), rv_->uc[0], rv_->uc[1], rv_->uc[2],
                                rv_->bedrag, rv_->dc, rv_->uc[3], rv_->btwBedrag, rv_->relatie,
                                rv_->cmdSubAdmin, rv_->cmdBoekRegel, cmdClose_, cmdSave_, tekst(V::Eindsaldo)};
    // Qt chains the tab order by pairs, each call starting from the widget that ended the previous
    // one: 16 widgets give 15 calls. A widget added to the list is linked in by its place alone.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    bouwVeldregels();
    Form_Load();
    tekst(V::BoekstukNr)->setFocus();
}

// ---------------------------------------------------------------------------------------------
// the fields' rules

namespace {

// Where each named field stands in the form's array of text fields (-1: a box of the line).
constexpr int TekstIndex(CorrectieVeld v)
{
    // The position in this table is the value of the enumerator, so the table has to follow the
    // order of CorrectieVeld. The 19th and last entry, BtwBedrag, gives 12, the VAT amount box.
    // The assertion stops a build in which the number of entries no longer fits, but it does not
    // notice two fields that changed places.
    constexpr int index[] = {0, 20, 21, 4, 1, 2, 3, 22, 5, 23, 6, -1, -1, -1, -1, 7, 10, 11, 12};
    static_assert(std::size(index) == std::size_t(CorrectieVeld::BtwBedrag) + 1);
    return index[std::size_t(v)];
}

// The position here is the index in rv_->uc: 0 the account, 1 the cost centre, 2 the description,
// 3 the VAT code. The loops in bouwVeldregels pair the two by that index.
constexpr CorrectieVeld Regelboxen[] = {CorrectieVeld::Rekening, CorrectieVeld::Kostenplaats,
                                        CorrectieVeld::Omschrijving, CorrectieVeld::BtwKode};

} // namespace

// Gives null for the four boxes of the line, which are combo boxes and not text fields. Only the
// loop that names the fields asks for those and tests the result; the other callers name a text
// field.
QLineEdit* frmCorrectieJournaalposten::tekst(V v) const
{
    const int i = TekstIndex(v);
    return i < 0 ? nullptr : usertext_[i];
}

// Each field with what leaving it checks and what entering it does. A refused field keeps the
// focus; "&Sluiten" clicked leaves without the checks, and none runs while the balances are
// rebuilt or once the closing is allowed. Enter in the number goes on as Tab, so leaving it
// loads the document; elsewhere Enter is the field's own.
void frmCorrectieJournaalposten::bouwVeldregels()
{
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return sluitenToegestaan_ || BezigMetHerberekenen; });
    velden_ = std::make_unique<Invoervelden<V>>(*regels_);
    // The fields are tied to their V values before any rule is given. A Weigering lists the fields
    // to be emptied by those same values.
    for (int i = 0; i <= int(V::BtwBedrag); ++i)
        if (QLineEdit* e = tekst(V(i)))
            velden_->noem(V(i), e);
    for (int b = 0; b < 4; ++b)
        velden_->noem(Regelboxen[b], rv_->uc[size_t(b)]);

    // the header
    velden_->veld(V::BoekstukNr, {.check = [this] { return boekstukNrVerlaten(); },
                                  .binnen = [this](bool tab) { nummerBinnen(tab); }});
    // The period gets no rule of its own after this one. It can be typed into, but it is judged
    // only in cmdSave_Click, when the document is reposted.
    velden_->veld(V::Boekdatum, {.check = [this] { return verlaatBoekdatum(); },
                                 .binnen = [this](bool tab) { datumBinnen(tab); },
                                 .geenEnter = true});
    // the line
    // an account or a cost centre not in the lists asks whether to add it
    for (int b = 0; b < 2; ++b)
        velden_->veld(Regelboxen[b], {.vraag = rv_->boxVraag(
                                          b, [this] { return rv_->neemRekeningOver(this, s_.BTWOptie); }, [this] { herzieBoekbaar(); }),
                                      .geenEnter = true});
    velden_->veld(Regelboxen[2], {.check = rv_->omschrijvingCheck([this] { herzieBoekbaar(); }), .geenEnter = true});
    velden_->veld(V::Bedrag, {.check = [this] { return verlaatBedrag(); },
                              .binnen = [this](bool tab) { bedragBinnen(tab); },
                              .geenEnter = true});
    velden_->veld(V::BtwBedrag, {.check = [this] { return verlaatBtwBedrag(); }, .geenEnter = true});

    regels_->knop(rv_->cmdBoekRegel, [this] { cmdBoekRegel_Click(); });
    regels_->knop(cmdDelete_, [this] { cmdDelete_Click(); });
    regels_->knop(cmdSave_, [this] { cmdSave_Click(); });
    // Goes through closeEvent like the other ways out, so the question about unsaved lines and the
    // recalculation are not skipped.
    regels_->knop(cmdClose_, [this] { close(); });
}

QComboBox* frmCorrectieJournaalposten::usercombo(int i) const
{
    return rv_->uc.at(size_t(i));
}

QRadioButton* frmCorrectieJournaalposten::btwOption(int i) const
{
    return rv_->btwOption.at(size_t(i));
}

QPushButton* frmCorrectieJournaalposten::cmdBoekRegel() const
{
    return rv_->cmdBoekRegel;
}

bool frmCorrectieJournaalposten::RegelBoekbaar() const
{
    return rv_->RegelBoekbaar;
}

bool frmCorrectieJournaalposten::BTWAutomatisch() const
{
    return rv_->BTWAutomatisch;
}

// Brings the form to its start: header open, line fields shut, lists filled. Without accounts or
// journals, or with an incomplete VAT code, the form is put out of use. That comes after
// InitVelden, which would otherwise make the header writable again. A failure to fill the code
// lists is only reported and does not put the form out of use.
void frmCorrectieJournaalposten::Form_Load()
{
    DatumVoorstel = VoorgesteldeBoekdatum(s_);
    cmdSave_->setEnabled(false);
    cmdClose_->setEnabled(true);
    bool buiten = !tabellen::HeeftRekeningen(s_.database()) || !tabellen::HeeftDagboeken(s_.database());
    LockTotaalVelden();
    InitVelden();
    rv_->VulRekeningLijst(true);
    const QString lijstFout = rv_->VulCodeCombos();
    if (!lijstFout.isEmpty())
        s_.MsgBox(lijstFout, ui::vbExclamation, {}, this);
    if (s_.BTWOptie) {
        const BtwKodeLijst l = LeesBtwKodes(s_);
        VeldenVullen = true;
        rv_->uc[3]->clear();
        for (const auto& [tekst, kode] : l.codes)
            rv_->uc[3]->addItem(tekst, kode);
        // Adding items to an empty box makes the first one current. Setting -1 afterwards leaves
        // no VAT code chosen until the user or a loaded line picks one.
        rv_->uc[3]->setCurrentIndex(-1);
        VeldenVullen = false;
        // the codes read before an incomplete one stay listed
        if (l.incompleet)
            buiten = true;
    }
    if (buiten)
        DisableAlleVelden();
    BoekstukGeladen = false;
    SetDefaultPointer();
}

void frmCorrectieJournaalposten::InitVelden()
{
    OntgrendelKopVelden();
    DisableRegelVelden();
}

void frmCorrectieJournaalposten::LockTotaalVelden()
{
    for (int i : {20, 21, 23}) {
        usertext_[i]->setEnabled(true);
        usertext_[i]->setReadOnly(true);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
    }
    cmdSave_->setEnabled(false);
}

// Empties and shuts the line fields, the state for when no document is loaded. The flag stays on
// during the clearing, so the handlers do not judge a half-emptied line, and booking is then
// switched off explicitly.
void frmCorrectieJournaalposten::DisableRegelVelden()
{
    VeldenVullen = true;
    for (QComboBox* c : rv_->uc) {
        c->setCurrentIndex(-1);
        // Setting index -1 changes nothing when the index is already -1, so text that was typed
        // and not picked from the list has to be removed separately.
        if (c->isEditable())
            c->setEditText(QString());
        RegelVelden::zetVeldActief(c, false);
    }
    for (QLineEdit* e : {rv_->relatie, rv_->bedrag, rv_->dc, rv_->btwBedrag}) {
        e->clear();
        RegelVelden::zetVeldActief(e, false);
    }
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    rv_->toonBoekbaar(false);
    rv_->DisableBTWVelden();
}

// The header fields are disabled on top of being read-only, so they cannot take the focus either.
// The close button is left alone, which keeps a way out of the form.
void frmCorrectieJournaalposten::DisableAlleVelden()
{
    BuitenGebruik = true;
    LockKopVelden();
    DisableRegelVelden();
    lvwJournaal_->setEnabled(false);
    for (QRadioButton* o : rv_->btwOption)
        o->setEnabled(false);
    for (int i : {1, 2, 3, 22})
        usertext_[i]->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);
}

// The line fields emptied and open, booking inactive.
void frmCorrectieJournaalposten::ClearRegelVelden()
{
    // Opens boxes 0 to 2 and the amounts, whatever state DisableRegelVelden or an earlier line
    // left them in. The VAT code box is not opened here; ResetRegelVelden, which the callers run
    // afterwards, turns the VAT fields on or off as the administration needs.
    VeldenVullen = true;
    for (int i = 0; i < 3; ++i) {
        rv_->uc[i]->setCurrentIndex(-1);
        rv_->uc[i]->setEditText(QString());
        RegelVelden::zetVeldActief(rv_->uc[i], true);
    }
    for (QLineEdit* e : {rv_->bedrag, rv_->dc, rv_->btwBedrag}) {
        e->clear();
        e->setReadOnly(false);
        RegelVelden::zetVeldActief(e, true);
    }
    // The loop above has just opened the VAT amount together with the other amounts, so without
    // the VAT option it has to be shut again here.
    if (!s_.BTWOptie) {
        RegelVelden::zetVeldActief(rv_->btwBedrag, false);
        RegelVelden::zetVeldActief(rv_->uc[3], false);
        for (QRadioButton* o : rv_->btwOption)
            o->setEnabled(false);
    }
    rv_->relatie->clear();
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    rv_->toonBoekbaar(false);
}

// The line fields ready for a new line.
void frmCorrectieJournaalposten::ResetRegelVelden()
{
    rv_->leegRegel();
    // Set after leegRegel, so the flag is on for the rest whatever that call left it at.
    VeldenVullen = true;
    // A new line has its VAT calculated from amount and code until the user types in the VAT
    // amount, which turns this off in eventFilter.
    rv_->BTWAutomatisch = true;
    rv_->btwBedrag->clear();
    if (s_.BTWOptie)
        rv_->EnableBTWVelden();
    else
        rv_->DisableBTWVelden();
    rv_->relatie->clear();
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
}

bool frmCorrectieJournaalposten::IsRegelCompleet() const
{
    // Works on a copy of the line's state. The extra condition set on it belongs to this screen's
    // check and does not reach the shared fields.
    RegelVeldenStaat r = rv_->regelStaat();
    r.alleenPositief = true;
    // The qualified name is needed: inside the class the bare name finds this method itself and
    // not the shared check.
    return tv::entry::IsRegelCompleet(s_, r);
}

void frmCorrectieJournaalposten::herzieBoekbaar()
{
    rv_->toonBoekbaar(IsRegelCompleet());
}

// The text of a VAT code as the VAT-code box lists it ("" when it lists no such code).
QString frmCorrectieJournaalposten::btwTekst(int kode) const
{
    const int j = rv_->uc[3]->findData(kode);
    return j < 0 ? QString() : rv_->uc[3]->itemText(j);
}

// The pointer is reset first because callers such as EditJournaalpostRegel get here while the busy
// pointer is on, and the message waits for the user.
void frmCorrectieJournaalposten::fout(const QString& melding)
{
    SetDefaultPointer();
    s_.MsgBox(melding, ui::vbCritical, {}, this);
}

// Defined here because the unique_ptr members need the complete types RegelVelden and Invoervelden
// when they are destroyed, and the includes above supply them.
frmCorrectieJournaalposten::~frmCorrectieJournaalposten() = default;

void frmCorrectieJournaalposten::OntgrendelKopVelden()
{
    for (int i : {1, 2, 3}) {
        usertext_[i]->setReadOnly(false);
        scherm::ZetAchtergrond(usertext_[i], scherm::Venster());
    }
}

// Skipping the period leaves it as writable as OntgrendelKopVelden made it. PeriodeHerstellen
// therefore has to be set before this call, as LaadBoekstuk does.
void frmCorrectieJournaalposten::LockKopVelden()
{
    for (int i : {1, 2, 3}) {
        if (i == 3 && PeriodeHerstellen)
            continue;
        usertext_[i]->setReadOnly(true);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
    }
}

// An empty result lets the focus go, a Weigering keeps it in the field. A document already loaded
// is not loaded again, and an empty number may be left, so the user can walk through the form
// without choosing a document.
std::optional<Weigering> frmCorrectieJournaalposten::boekstukNrVerlaten()
{
    if (KopVergrendeld)
        return std::nullopt;
    const QString t = tekst(V::BoekstukNr)->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool getal = false;
    const qlonglong n = t.toLongLong(&getal);
    // The number goes on as a 32-bit value. 2147483647 still passes, while 2147483648, a negative
    // number and text that is no number are refused before the cast could change them.
    if (!getal || n < 0 || n > std::numeric_limits<qint32>::max())
        return Weigering{NietGevondenMelding};
    // The padded form is the key for everything that follows: looking up, loading, storing,
    // deleting and reposting all use HuidigBoekstukNr and not the text in the field.
    HuidigBoekstukNr = PadLeftZeros(qint32(n), s_.PositiesBoeknr);
    VeldenVullen = true;
    tekst(V::BoekstukNr)->setText(HuidigBoekstukNr);
    VeldenVullen = false;
    // An unknown number also clears the date and the period, so no header typed for another
    // document stays beside it.
    if (HuidigBoekstukNr.isEmpty() || !BoekstukBestaat(s_, HuidigBoekstukNr))
        return Weigering{.melding = NietGevondenMelding, .legen = {int(V::Boekdatum), int(V::Periode), int(V::BoekstukNr)}};
    if (std::optional<Weigering> w = LaadBoekstuk())
        return w;
    // A document not loaded keeps the focus in its number.
    return BoekstukGeladen && KopVergrendeld ? std::nullopt : std::optional<Weigering>(Weigering{});
}

// Loads the document named by HuidigBoekstukNr and locks its header. An empty result means that
// the form now shows the document; a refusal returns before the list or the fields are touched, so
// the form stays as it was.
std::optional<Weigering> frmCorrectieJournaalposten::LaadBoekstuk()
{
    // Taken at the first load and kept for later documents until the form is destroyed. Loading
    // needs it, and HerberekenSaldi gets the same one at closing.
    if (!claimant_)
        claimant_ = CorrectieClaimant::neem(s_.DataPad);
    if (!claimant_)
        return Weigering{QStringLiteral("De journaalpost kan niet gecorrigeerd worden: in de map van het boekjaar kan "
                                        "geen bestand worden aangemaakt.")};
    const BoekstukLading l = entry::LaadBoekstuk(s_, *claimant_, HuidigBoekstukNr);
    if (l.status == BoekstukLading::Status::EldersInCorrectie || l.status == BoekstukLading::Status::Fout
        || l.status == BoekstukLading::Status::NietGevonden)
        return Weigering{l.melding.isEmpty() ? NietGevondenMelding : l.melding,
                         l.status == BoekstukLading::Status::Fout ? ui::vbCritical : ui::vbExclamation};
    LaatsteRegelNr = 0;
    journaal_->leeg();
    if (l.ok()) {
        // The header is taken from the first line, so a status that counts as ok has to come with
        // at least one line; front() on an empty vector is undefined.
        const JournaalRegel& eerste = l.regels.front();
        VeldenVullen = true;
        tekst(V::Dagboek)->setText(QString::number(eerste.DagboekKode));
        if (const auto d = tabellen::LeesDagboek(s_.database(), eerste.DagboekKode))
            tekst(V::DagboekNaam)->setText(d->Omschrijving);
        tekst(V::BoekstukNr)->setText(eerste.BoekstukNr);
        tekst(V::Boekdatum)->setText(FormatDatum(eerste.BoekingsDatum));
        tekst(V::Periode)->setText(QString::number(eerste.Periode));
        // The header as it was stored. BoekRegel sends this copy along with each line, so new and
        // changed lines get the same journal, date and period as the rest, whatever the fields
        // show.
        kop_ = KopWaarden{eerste.DagboekKode, eerste.BoekstukNr, eerste.BoekingsDatum, tekst(V::Boekdatum)->text(), eerste.Periode};
        tekst(V::Beginsaldo)->setText(FormatBedrag(s_, Currency()));
        tekst(V::TeBoeken)->setText(FormatBedrag(s_, Currency()));
        VeldenVullen = false;
        std::vector<common::LijstRij> rijen;
        for (const JournaalRegel& r : l.regels) {
            using common::LijstWaarde;
            // An amount of zero leaves both the amount and the side blank. A line with VAT code 1
            // shows the text of its code but no VAT amount; one with -1 shows neither. The other
            // codes show both, even when the VAT is zero.
            rijen.push_back(
                {.cellen = {LijstWaarde::tekst(tabellen::RekeningTekst(s_.database(), r.GrootboekReknr)),
                            LijstWaarde::tekst(r.Omschrijving),
                            LijstWaarde::tekst(r.BTWEXBedrag.isZero() ? QString() : FormatBedrag(s_, r.BTWEXBedrag)),
                            // a line that moves nothing (a memorial document's counter line) shows no side
                            LijstWaarde::tekst(r.BTWEXBedrag.isZero() ? QString() : r.DCKode),
                            LijstWaarde::tekst(r.BTWKODE != -1 ? btwTekst(r.BTWKODE) : QString()),
                            LijstWaarde::tekst(r.BTWKODE == 1 || r.BTWKODE == -1 ? QString() : FormatBedrag(s_, r.BtwBedrag)),
                            LijstWaarde::tekst(r.relnr)},
                 .tag = QStringLiteral("Update")});
            LaatsteRegelNr = r.RecordTeller;
        }
        journaal_->zet(std::move(rijen));
    }
    // A period outside the year's (a document of an older book) is put right here: the field
    // stays open and the document is reposted only with a correct period.
    PeriodeHerstellen = l.ok() && !IsBoekingsperiode(kop_.periode);
    LockKopVelden();
    ClearRegelVelden();
    ResetRegelVelden();
    tekst(V::Eindsaldo)->setText(FormatBedrag(s_, Currency()));
    KopVergrendeld = true;
    // Stays on after the document is reposted, since only Form_Load clears it. That is how
    // Form_Unload knows at closing that the balances have to be recalculated, even when the list
    // is empty by then.
    BoekstukGeladen = true;
    RegelWijzigen = false;
    // Comes after the list is filled, because the number of rows is part of the check.
    toonTotalen();
    QWidget* volgende = PeriodeHerstellen ? static_cast<QWidget*>(tekst(V::Periode)) : rv_->uc[0];
    // The number field is still being left at this point, so the focus is moved once the current
    // event has been handled. The target widget is also the context of the timer, so the call
    // lapses if the widget is gone.
    QTimer::singleShot(0, volgende, [volgende] { volgende->setFocus(Qt::OtherFocusReason); });    return std::nullopt;
}

// Decides whether the document can be reposted: the button goes on only when the check finds the
// document in balance. Without a result the button goes off and the totals keep the text they had.
// To be called after each change of the list.
void frmCorrectieJournaalposten::toonTotalen()
{
    const auto e = ControleerEvenwicht(s_, HuidigBoekstukNr, journaal_->aantal());
    if (!e) {
        cmdSave_->setEnabled(false);
        return;
    }
    tekst(V::Geboekt)->setText(FormatBedrag(s_, e->geboekt));
    tekst(V::NogTeBoeken)->setText(FormatBedrag(s_, e->nogTeBoeken));
    tekst(V::AantalPosten)->setText(QString::number(e->aantalPosten));
    cmdSave_->setEnabled(e->inEvenwicht);
}

void frmCorrectieJournaalposten::kiesRegel()
{
    const int rij = common::HuidigeRij(lvwJournaal_);
    if (rij < 0)
        return;
    const int positie = rij + 1;
    RegelWijzigen = true;
    GeselecteerdeRegel = positie;
    if (const auto w = KiesRegel(positie, journaal_->tekst(rij, 6))) {
        ToonWeigering(s_, this, *w);
        KopVergrendeld = false;
        RegelWijzigen = false;
        VeldenVullen = false;
        lvwJournaal_->clearSelection();
        cmdDelete_->setEnabled(false);
        ClearRegelVelden();
        ResetRegelVelden();
        SetDefaultPointer();
        return;
    }
    LockKopVelden();
    EditJournaalpostRegel(positie);
    // EditJournaalpostRegel closes the form when the line is no longer stored. Nothing is left to
    // focus or enable in that case.
    if (!isVisible())
        return;
    rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    cmdDelete_->setEnabled(true);
}

// Reads the document's lines again and does not rebuild the line from the list, which holds
// formatted text and lacks values such as the two VAT options. The line wanted is the one whose
// RecordTeller equals the position in the list.
void frmCorrectieJournaalposten::EditJournaalpostRegel(int regelNr)
{
    const std::vector<JournaalRegel> regels = LeesBoekstukRegels(s_, HuidigBoekstukNr);
    if (regels.empty())
        return;
    SetBusyPointer();
    const JournaalRegel* r = nullptr;
    for (const JournaalRegel& x : regels)
        if (x.RecordTeller == regelNr)
            r = &x;
    if (!r) {
        fout(OnbekendeFoutTekst({QStringLiteral("journalisering"), QStringLiteral("EditJournaalpostRegel")}, {}, 0, {}));
        close();
        return;
    }
    // Puts VAT back to automatic and empties what an earlier line left behind, before the values
    // of this line are filled in.
    ResetRegelVelden();
    // The line's own account is the one it is booked on until another is chosen.
    rv_->toonRegel(*r, r->GrootboekReknr, true);
    VeldenVullen = true;
    if (s_.BTWOptie) {
        rv_->EnableBTWVelden();
        // Set once more after the call, so the following fields are filled with the handlers muted
        // whatever the call left the flag at.
        VeldenVullen = true;
        SetCodeComboValue(rv_->uc[3], r->BTWKODE);
        if (!r->BtwBedrag.isZero())
            ToonBedrag(s_, rv_->btwBedrag, r->BtwBedrag);
        // a VAT amount typed over stays as it was typed
        const BtwSplitsing b = rv_->btwSplitsing(OpCentenAfgerond(r->Bedrag), true, Currency(), rv_->gekozenBtwKode());
        // The VAT calculated from the stored amount and code is compared with the stored VAT as
        // formatted text, so a difference that the format does not show does not count. If the
        // calculation gives 21,00 and the line holds 20,00, automatic VAT goes off and a later
        // change of amount or code leaves the 20,00 alone. The code box has to be filled first,
        // because the calculation reads it.
        if (FormatBedrag(s_, b.btw) != FormatBedrag(s_, r->BtwBedrag))
            rv_->BTWAutomatisch = false;
        rv_->btwOption[0]->setChecked(r->BTWOptieTeVorderen);
        rv_->btwOption[1]->setChecked(r->BTWOptieTeBetalen);
    } else {
        rv_->DisableBTWVelden();
        VeldenVullen = true;
    }
    rv_->relatie->setText(r->relnr);
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    // The handlers were muted during the filling, so the line is judged once here, when it is
    // complete.
    herzieBoekbaar();
    SetDefaultPointer();
}

// A chosen code replaces the VAT amount only while that amount is still automatic. An amount that
// cannot be read counts as zero.
void frmCorrectieJournaalposten::btwKodeGekozen()
{
    if (rv_->BTWAutomatisch) {
        VeldenVullen = true;
        ToonBedrag(s_, rv_->btwBedrag,
                   rv_->btwSplitsing(VeldBedrag(s_, rv_->bedrag).value_or(Currency()), true, Currency(), rv_->gekozenBtwKode()).btw);
        VeldenVullen = false;
    }
    herzieBoekbaar();
}

std::optional<Weigering> frmCorrectieJournaalposten::verlaatBoekdatum()
{
    if (KopVergrendeld)
        return std::nullopt;
    QLineEdit* e = tekst(V::Boekdatum);
    const QString t = e->text().trimmed();
    VeldenVullen = true;
    if (t.isEmpty() || NumeriekeWaarde(t) == 0) {
        // no date: the next entry of the empty field proposes today
        e->clear();
        DatumVoorstel.clear();
        VeldenVullen = false;
        return std::nullopt;
    }
    const BoekdatumOordeel d = ControleerBoekdatum(s_, t);
    VeldenVullen = false;
    if (d.weigering)
        return Weigering{.melding = QStringLiteral("Er is geen correct boekingsdatum ingegeven."), .legen = {-1}};
    VeldenVullen = true;
    e->setText(d.tekst);
    // The accepted date becomes the proposal for the next time the field is entered empty. A
    // refused date returns before this point and leaves the earlier proposal in place.
    DatumVoorstel = d.laatsteBoekdatum.value_or(QString());
    VeldenVullen = false;
    return std::nullopt;
}

// Does not refuse. An amount that cannot be read is replaced by a formatted zero, which the
// completeness check then judges. The VAT is calculated from the field as just rewritten, so it
// fits the amount the user sees.
std::optional<Weigering> frmCorrectieJournaalposten::verlaatBedrag()
{
    VeldenVullen = true;
    ToonBedrag(s_, rv_->bedrag, VeldBedrag(s_, rv_->bedrag).value_or(Currency()));
    if (BeslisBtwNaBedrag(s_.BTWOptie, rv_->uc[0]->currentText(), true, rv_->BTWAutomatisch) == BtwNaBedrag::Berekenen)
        ToonBedrag(s_, rv_->btwBedrag,
                   rv_->btwSplitsing(VeldBedrag(s_, rv_->bedrag).value_or(Currency()), true, Currency(), rv_->gekozenBtwKode()).btw);
    VeldenVullen = false;
    herzieBoekbaar();
    return std::nullopt;
}

std::optional<Weigering> frmCorrectieJournaalposten::verlaatBtwBedrag()
{
    rv_->verlaatBtwBedrag();
    herzieBoekbaar();
    return std::nullopt;
}

// Entering the number or the date of a loaded document sends the focus on, to the period
// when it is to be put right, else to the account box; true then.
bool frmCorrectieJournaalposten::kopVergrendeldBinnen()
{
    if (!KopVergrendeld)
        return false;
    scherm::FocusTerug(PeriodeHerstellen ? static_cast<QWidget*>(tekst(V::Periode)) : rv_->uc[0]);
    return true;
}

// The selection is made after the current event, because the handling of the focus or of a mouse
// click would otherwise place the cursor and undo it.
void frmCorrectieJournaalposten::nummerBinnen(bool)
{
    if (kopVergrendeldBinnen())
        return;
    QLineEdit* e = tekst(V::BoekstukNr);
    QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

// An empty field gets a proposed date: the last one accepted or, when that was cleared, the one
// proposed for the session. The text is selected on Tab or when it is a proposal, so typing
// replaces it; a click into a date already there leaves the cursor where it was put.
void frmCorrectieJournaalposten::datumBinnen(bool tab)
{
    if (kopVergrendeldBinnen())
        return;
    QLineEdit* e = tekst(V::Boekdatum);
    bool selecteren = tab;
    if (!e->isReadOnly()) {
        const BoekdatumBinnen d = BoekdatumBijBinnenkomst(e->text(), DatumVoorstel.isEmpty() ? VoorgesteldeBoekdatum(s_) : DatumVoorstel);
        VeldenVullen = true;
        e->setText(d.tekst);
        VeldenVullen = false;
        selecteren = selecteren || d.voorstel;
    }
    if (selecteren)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

void frmCorrectieJournaalposten::bedragBinnen(bool tab)
{
    QLineEdit* e = rv_->bedrag;
    VeldenVullen = true;
    e->setText(FormatBedrag(s_, e->text()));
    VeldenVullen = false;
    if (tab)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

void frmCorrectieJournaalposten::cmdBoekRegel_Click()
{
    // The button rule can call this at a moment when the line is not complete; the click is then
    // ignored without a message.
    if (!rv_->RegelBoekbaar)
        return;
    SetBusyPointer();
    BoekRegel();
    SetDefaultPointer();
}

// Stores the line fields as a changed or a new line, then brings list, totals and focus up to
// date. The line is judged again first, because the flag tested by the caller dates from the last
// change that was noticed.
void frmCorrectieJournaalposten::BoekRegel()
{
    if (!IsRegelCompleet())
        return;
    if (journaal_->aantal() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen journaalpostregels aangetroffen"), ui::vbExclamation, {}, this);
        return;
    }
    // The account the line is booked on is the one its check accepted.
    if (rv_->regelRekening().isEmpty() && !rv_->neemRekeningOver(this, s_.BTWOptie))
        return;
    // Worked out before storing, because the list row made afterwards needs this text.
    const QString excl = FormatBedrag(s_, rv_->regelSplitsing().excl);
    OpslagVerzoek v;
    v.kop = kop_;
    v.opgeslagenBoekstukNr = HuidigBoekstukNr;
    v.wijzigen = RegelWijzigen;
    // A changed line keeps its own number and a new one follows the last. With LaatsteRegelNr 4
    // the new line is stored as 5, and LaatsteRegelNr becomes 5 only after the storing has
    // succeeded, so a failed attempt uses 5 again.
    v.regelNr = RegelWijzigen ? GeselecteerdeRegel : LaatsteRegelNr + 1;
    v.regel = rv_->regelWaarden();
    // the line's reference cannot be entered here; a line with one is never chosen
    v.regel.relnr.clear();
    const RegelOpslag r = SaveJournaalpostRegel(s_, v);
    if (!r.ok()) {
        QString melding = r.melding;
        melding.replace(QStringLiteral("module ") + JournaliseringModule, QStringLiteral("module ") + CorrectieModule);
        fout(melding);
        // Both cases mean that the stored lines no longer agree with the list on screen, so the
        // form tries to close. Form_Unload can still refuse that, and the form then stays open.
        if (r.status == RegelOpslag::Status::SleutelBestaat || r.status == RegelOpslag::Status::RegelNietGevonden) {
            close();
            if (!isVisible())
                return;
        }
        return;
    }
    // Only a stored line changes the list and the line count.
    if (RegelWijzigen) {
        if (GeselecteerdeRegel >= 1 && GeselecteerdeRegel <= journaal_->aantal()) {
            common::LijstRij rij = rv_->lijstRij(excl);
            rij.tag = journaal_->rij(GeselecteerdeRegel - 1).tag;
            journaal_->zetRij(GeselecteerdeRegel - 1, std::move(rij));
        }
    } else {
        journaal_->voegToe({rv_->lijstRij(excl)});
        LaatsteRegelNr = v.regelNr;
    }
    lvwJournaal_->clearSelection();
    RegelWijzigen = false;
    cmdDelete_->setEnabled(false);
    ClearRegelVelden();
    toonTotalen();
    ResetRegelVelden();
    // toonTotalen has just set the button, so its state tells where to go on: to saving when the
    // document is in balance, otherwise to the account box for the next line.
    if (!cmdSave_->isEnabled()) {
        LockKopVelden();
        rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    } else {
        cmdSave_->setFocus(Qt::OtherFocusReason);
    }
    KopVergrendeld = true;
    VeldenVullen = false;
}

// The shared filter goes first and returns a key event only when there is still a key for the form
// to judge; otherwise genomen tells whether the event was used up. A return of true stops the
// event from reaching the widget.
bool frmCorrectieJournaalposten::eventFilter(QObject* o, QEvent* e)
{
    bool genomen = false;
    QKeyEvent* k = rv_->filterVooraf(o, e, lvwJournaal_, [this] { kiesRegel(); }, genomen);
    if (!k)
        return genomen || QDialog::eventFilter(o, e);
    for (int i = 0; i < 4; ++i) {
        // An editable combo box gets its keys through its own line edit, so both objects count as
        // the same box.
        if (o != rv_->uc[i] && o != rv_->uc[i]->lineEdit())
            continue;
        if (rv_->comboToets(i, k, this))
            return true;
        // The key has not reached the description yet. The judging waits until the event is done,
        // so it sees the text with the new character in it.
        if (i == 2)
            QTimer::singleShot(0, this, [this] { herzieBoekbaar(); });
        return QDialog::eventFilter(o, e);
    }
    if (o == rv_->btwBedrag && !k->text().isEmpty())
        rv_->BTWAutomatisch = false; // also when the key filter drops the key
    if ((o == rv_->bedrag || o == rv_->btwBedrag) && k->key() == Qt::Key_F3) {
        RegelVelden::Rekenmachine(static_cast<QLineEdit*>(o));
        return true;
    }
    if ((o == tekst(V::BoekstukNr) || o == rv_->dc) && !k->text().isEmpty() && k->text().at(0).isLetter()
        && k->text() != k->text().toUpper()) {
        // A small letter is replaced by a second key press with the capital: "d" is held back and
        // "D" is sent to the same field. That second key passes through this filter too, but its
        // text already equals its capital form, so it is not replaced again.
        QKeyEvent hoofd(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
        QCoreApplication::sendEvent(o, &hoofd);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Needs a selected row, and "No" is the default answer. The deletion is carried out in the stored
// document first; the list follows only when that succeeds.
void frmCorrectieJournaalposten::cmdDelete_Click()
{
    if (!common::HuidigeRijGeselecteerd(lvwJournaal_))
        return;
    const int positie = common::HuidigeRij(lvwJournaal_) + 1;
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
        == ui::vbYes) {
        const RegelVerwijdering r = DeleteJournaalpostRegel(s_, HuidigBoekstukNr, positie);
        if (r.ok) {
            // The next new line continues from the number of lines left. With five lines, deleting
            // the third leaves four and the next new line becomes 5. As the list closes up in the
            // same way, row + 1 has to remain the line number in the stored document as well.
            LaatsteRegelNr = r.aantalRegels;
            std::vector<common::LijstRij> rest;
            for (int i = 0; i < journaal_->aantal(); ++i)
                if (i != positie - 1)
                    rest.push_back(journaal_->rij(i));
            journaal_->zet(std::move(rest));
            RegelWijzigen = false;
            ClearRegelVelden();
            ResetRegelVelden();
        } else if (r.nietGevonden) {
            fout(OnbekendeFoutTekst({CorrectieModule, QStringLiteral("DeleteJournaalpostRegel")}, {}, 0, {}));
            close();
            return;
        } else {
            s_.MsgBox(r.melding, ui::vbCritical, {}, this);
        }
    }
    // Also reached after "No" or a failed deletion: the selection is dropped, so a next deletion
    // starts with choosing a line again.
    cmdDelete_->setEnabled(false);
    lvwJournaal_->clearSelection();
    toonTotalen();
    if (cmdSave_->isEnabled())
        cmdSave_->setFocus();
    else
        rv_->uc[0]->setFocus();
}

// Leaves out the four boxes of the line panel that also stand in this array; DisableRegelVelden
// empties those.
void frmCorrectieJournaalposten::leegKop()
{
    for (int i : {0, 1, 2, 3, 4, 5, 6, 20, 21, 22, 23})
        usertext_[i]->clear();
}

void frmCorrectieJournaalposten::cmdSave_Click()
{
    if (const auto fout = HerboekKopFout({tekst(V::Dagboek)->text(), tekst(V::BoekstukNr)->text(), tekst(V::Boekdatum)->text(),
                                          tekst(V::Periode)->text()})) {
        s_.MsgBox(*fout, ui::vbInformation, {}, this);
        if (PeriodeHerstellen)
            scherm::FocusTerug(tekst(V::Periode));
        return;
    }
    // A period is passed on only when the stored one had to be put right. Otherwise the field was
    // locked and the reposting gets no period from here.
    const std::optional<int> periode = PeriodeHerstellen ? LeesBoekingsperiode(tekst(V::Periode)->text()) : std::nullopt;
    const PostResult p = HerboekBoekstuk(s_, HuidigBoekstukNr, periode);
    if (p.status == PostResult::Status::NoLines) {
        cmdSave_->setEnabled(false);
        return;
    }
    // A failed reposting leaves the document, its lines and the button as they were, so the user
    // can try again or go on correcting.
    if (!p.ok()) {
        s_.MsgBox(p.melding, ui::vbExclamation, {}, this);
        return;
    }
    LaatsteRegelNr = 0;
    PeriodeHerstellen = false;
    // With the list empty, Form_Unload finds no unsaved lines and does not offer to remove the
    // document that has just been posted.
    journaal_->leeg();
    OntgrendelKopVelden();
    // Has to be off before the number gets the focus below. Otherwise nummerBinnen would send the
    // focus on to the account box, and leaving the number would not load the next document.
    KopVergrendeld = false;
    VeldenVullen = false;
    leegKop();
    DisableRegelVelden();
    RegelWijzigen = false;
    cmdSave_->setEnabled(false);
    cmdClose_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    tekst(V::BoekstukNr)->setFocus();
}

void frmCorrectieJournaalposten::HerberekenSaldi()
{
    // Every control of the form but the panel with the bar is off while the balances are
    // recalculated; the form cannot close meanwhile.
    std::vector<QWidget*> invoer;
    // Direct children are enough, since disabling a widget also disables what is inside it. The
    // panel is left out so that the bar stays live.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != pictFakeForm_)
            invoer.push_back(w);
    // BezigMetHerberekenen goes with the run, and Form_Unload and the field rules look at it. The
    // panel is hidden by the closing step given here, so that is not done separately after the
    // calculation.
    common::Run run(this, BezigMetHerberekenen,
                    {.uit = std::move(invoer), .wachtPointer = false, .achteraf = [this] { pictFakeForm_->hide(); }});
    pictFakeForm_->adjustSize();
    // Centred across the form, with its middle at a third of the height. In a form of 900 by 600 a
    // panel of 400 by 100 comes at 250, 150.
    pictFakeForm_->move((width() - pictFakeForm_->width()) / 2, height() / 3 - pictFakeForm_->height() / 2);
    pictFakeForm_->show();
    pictFakeForm_->raise();
    // Paints the panel at once; the calculation below keeps the thread busy, and an ordinary
    // update would wait for the event loop.
    pictFakeForm_->repaint();
    run.pomp();
    if (tijdensHerberekenen)
        tijdensHerberekenen();
    // An exception ends in a message and goes no further, so Form_Unload still returns true and
    // the form closes even when the recalculation failed.
    try {
        entry::HerberekenSaldi(s_, claimant_.get(), [this](int p) { progressBar_->setValue(p); });
    } catch (const std::exception& e) {
        s_.MsgBox(QStringLiteral("De saldi van de grootboekrekeningen konden niet worden herrekend:\r\n%1\r\n\r\n"
                                 "Bij het volgende openen van de administratie wordt dit opnieuw geprobeerd.")
                      .arg(QString::fromUtf8(e.what())),
                  ui::vbCritical, {}, this);
    }
}

// Answers whether the form may close, and does the work that has to come first. False keeps the
// form open: during the recalculation, when the document may not be removed, when the user says
// no, or when the removal fails.
bool frmCorrectieJournaalposten::Form_Unload()
{
    if (BezigMetHerberekenen)
        return false;
    bool onopgeslagen = false;
    // A row without the tag "Locked" counts as unsaved. LaadBoekstuk tags its rows "Update", so a
    // document that was loaded and not changed also leads to the question below.
    for (int i = 0; i < journaal_->aantal(); ++i)
        if (journaal_->rij(i).tag != u"Locked") {
            onopgeslagen = true;
            break;
        }
    if (onopgeslagen) {
        // Tested before the question is asked, because "Yes" would remove the whole document, and
        // one with such lines may not be removed from here.
        if (HeeftVerwijzingsregels(s_, HuidigBoekstukNr)) {
            s_.MsgBox(NietVerwijderbaarMelding, ui::vbExclamation, {}, this);
            return false;
        }
        if (s_.MsgBox(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet opgeslagen zijn!\r\n\r\n"
                                     "Weet u zeker dat u het journaliseren wilt beëindigen?\r\n"
                                     "(Deze journaalpost zal volledig worden verwijderd uit uw administratie!)"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
            != ui::vbYes)
            return false;
        const Verwijdering v = VerwijderOngeboekteRegels(s_, HuidigBoekstukNr);
        if (!v.ok) {
            s_.MsgBox(v.melding, ui::vbCritical, {}, this);
            return false;
        }
        // Emptied once the lines are gone, so the rows are not taken for unsaved lines again.
        journaal_->leeg();
    }
    if (BoekstukGeladen)
        HerberekenSaldi();
    return true;
}

// Escape reaches a dialog through reject(), which would hide it without a close event. Going
// through close() makes Escape pass the same checks as the button.
void frmCorrectieJournaalposten::reject()
{
    close();
}

void frmCorrectieJournaalposten::closeEvent(QCloseEvent* e)
{
    if (!sluitenToegestaan_ && !Form_Unload()) {
        e->ignore();
        return;
    }
    // Once on, a further close event passes without asking or recalculating again, and the field
    // rules built in bouwVeldregels stop checking.
    sluitenToegestaan_ = true;
    e->accept();
    // Calls the base class by name to end exec(); the form's own reject() would only call close()
    // again.
    QDialog::reject();
}

// The form lives on the stack for as long as exec() runs, so what it holds, such as the claim on
// the document, is given up when this function returns.
void OpenFrmCorrectieJournaalposten(Session& s, QWidget* parent)
{
    frmCorrectieJournaalposten f(s, parent);
    f.exec();
}

} // namespace tv::entry
