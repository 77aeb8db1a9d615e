/*
 * Turns the waiting invoice mutations into a journal entry, shows it, prints it and posts it.
 * Choosing a journal proposes the voucher number, date and period; "&Uitvoeren" then builds the
 * entry in the lower list, and that enables printing and posting. Building and posting each check
 * the header again, because its fields can be edited in between. The entry last built is kept in
 * getoond_ so that it can be shown again when posting fails. Missing mutations, journals or
 * accounts block the screen, while incomplete booking settings keep building disabled.
 */
#include "invoicing/frmDoorboekenFaktuurmutaties.h"

#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"
#include "common/Vensterstaat.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Tellingen.h"
#include "entry/JournaalRegel.h"
#include "invoicing/DoorboekenFaktuurmutatiesRapport.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The columns of the entry's list, in twips.
struct JournaalKolom {
    // Plain narrow text, converted from UTF-8 when the list model is made.
    const char* kop;
    int breedte;
    // True for the two amount columns, which are aligned right in the list and in the report.
    bool rechts;
};
// The order is shared: ToonJournaalpost fills the cells in this order, and zetRapport reads
// columns 0 to 3 by position. A column added or moved here must be changed there too.
const JournaalKolom JournaalKolommen[] = {
    {"reknr.", 1000, false}, {"omschrijving", 2750, false}, {"debet-bedrag", 1750, true}, {"credit-bedrag", 1750, true}};

// Keeps the enabled state and the background colour in step, so that a disabled field also looks
// closed.
void ZetBeschikbaar(QLineEdit* e, bool aan)
{
    e->setEnabled(aan);
    ZetAchtergrond(e, aan ? Venster() : Knopvlak());
}

} // namespace

frmDoorboekenFaktuurmutaties::frmDoorboekenFaktuurmutaties(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmDoorboekenFaktuurmutaties"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Doorboeken factuurmutaties"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven, 1);

    // The sales journals and the quick search.
    auto* links = new QVBoxLayout;
    boven->addLayout(links);
    links->addWidget(new QLabel(QStringLiteral("Overzicht van de mutaties op het gekozen dagboek"), this));
    dagboeken_ = new RapportLijstModel(s_, {{QStringLiteral("nummer"), 800}, {QStringLiteral("omschrijving"), 2000}}, this);
    lvwAlgemeen_ = NieuweLijst(this, "lvwAlgemeen", dagboeken_);
    lvwAlgemeen_->setTabKeyNavigation(false); // Tab leaves the list, as it always did
    links->addWidget(lvwAlgemeen_, 1);
    ZoekText_ = Zoekvak(this, links);

    // The header of the entry.
    auto* rechts = new QVBoxLayout;
    boven->addLayout(rechts, 1);
    auto* kopGroep = new QGroupBox(QStringLiteral("Journaalpostgegevens"), this);
    auto* g = new QGridLayout(kopGroep);
    // Makes an input field and files it under its screen number. The numbers are not contiguous: 0
    // to 4 are the header and the mutation count, 20 and 21 lie beside it.
    auto veld = [&](int i) {
        auto* e = new QLineEdit(kopGroep);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext_[i] = e;
        return e;
    };
    // A display field: made like an input, but read-only, grey and unreachable by Tab or mouse.
    auto toon = [&](int i) {
        QLineEdit* e = veld(i);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ZetAchtergrond(e, Knopvlak());
        return e;
    };
    g->addWidget(new QLabel(QStringLiteral("Dagboek:"), kopGroep), 0, 0);
    g->addWidget(veld(0), 0, 1);
    g->addWidget(toon(20), 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Boekstuknr.:"), kopGroep), 1, 0);
    g->addWidget(veld(1), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Boekdatum:"), kopGroep), 2, 0);
    g->addWidget(veld(2), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Periodenr.:"), kopGroep), 3, 0);
    g->addWidget(veld(3), 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Geboekt :"), kopGroep), 3, 2);
    g->addWidget(toon(21), 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Factuurmutaties aanwezig:"), kopGroep), 4, 0);
    g->addWidget(toon(4), 4, 1);
    rechts->addWidget(kopGroep);
    installKeyFilter(s_, Usertext_[0], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, Usertext_[1], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, Usertext_[2]);
    installKeyFilter(s_, Usertext_[3], QStringLiteral("numeriek"), 2);
    // The Tab order is fixed by hand to journal, voucher number, date, period, which is also the
    // order of kopTekst().
    setTabOrder(Usertext_[0], Usertext_[1]);
    setTabOrder(Usertext_[1], Usertext_[2]);
    setTabOrder(Usertext_[2], Usertext_[3]);

    auto* voortgang = new QHBoxLayout;
    voortgang->addWidget(new QLabel(QStringLiteral("Progressie:"), this));
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    voortgang->addWidget(ProgressBar1_, 1);
    rechts->addLayout(voortgang);
    rechts->addStretch(1);

    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    cmdExecute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdDoorboeken_ = NieuweKnop(this, knoppen, "cmdDoorboeken", QStringLiteral("Door&boeken"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    // The entry.
    hoofd->addWidget(new QLabel(QStringLiteral("Opbouw journaalpost"), this));
    std::vector<LijstKolom> kolommen;
    for (const JournaalKolom& k : JournaalKolommen)
        kolommen.push_back({.kop = QString::fromUtf8(k.kop), .breedte = k.breedte, .rechts = k.rechts});
    journaal_ = new RapportLijstModel(s_, std::move(kolommen), this);
    // The lines of the entry in the order they are built and printed.
    lvwJournaal_ = NieuweVasteLijst(this, "lvwJournaal", journaal_);
    lvwJournaal_->setMinimumHeight(TwipsNaarPixels(this, 2500));
    hoofd->addWidget(lvwJournaal_, 1);

    // The journal and the date are checked when left; a refused date keeps the focus and the
    // click that took it does not act. "&Sluiten" leaves without the checks.
    regels_ = new Veldregels(s_, this, cmdClose_);
    regels_->knop(cmdExecute_, handel.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels_->knop(cmdPrinten_, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(cmdDoorboeken_, handel.wikkel("cmdDoorboeken_Click", [this] { cmdDoorboeken_Click(); }));
    // The close button is connected directly, outside regels_ and handel, and ends the dialog
    // through reject().
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    // A click settles the journal, whereas releasing a key in the list just shows the proposal;
    // the two handlers differ on purpose in what they enable and empty.
    connect(lvwAlgemeen_, &QTableView::clicked, this,
            [this] { handel("lvwAlgemeen_Click", [this] { lvwAlgemeen_Click(); }); });
    BijToetsLos(lvwAlgemeen_, [this] { handel("lvwAlgemeen_KeyUp", [this] { lvwAlgemeen_KeyUp(); }); });
    connect(ZoekText_, &QLineEdit::textChanged, this, [this] { handel("ZoekText_Change", [this] { ZoekText_Change(); }); });
    ZoekNaarLijst(ZoekText_, lvwAlgemeen_);
    regels_->bijBinnenkomst(Usertext_[0], [this](bool tab) { handel("Usertext_GotFocus", [this, tab] { dagboekBinnen(tab); }); });
    regels_->bijVerlaten(Usertext_[0], [this] { return handel.check("Usertext_LostFocus", [this] { return dagboekVerlaten(); }); });
    regels_->bijBinnenkomst(Usertext_[2], [this](bool tab) { handel("Usertext_GotFocus", [this, tab] { datumBinnen(tab); }); });
    regels_->bijVerlaten(Usertext_[2], [this] { return handel.check("Usertext_LostFocus", [this] { return datumVerlaten(); }); });
    for (int i : {1, 3})
        regels_->selecteerBijTab(Usertext_[i]);

    // The report must exist before the dialog can be used, since Afgedrukt(), printing and posting
    // dereference rapport_ without a test.
    rapport_ = std::make_unique<FaktuurmutatiesRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    // A second reset of the pointer, because Form_Load sets the busy pointer and may throw before
    // it reaches its own reset.
    SetDefaultPointer();
}

frmDoorboekenFaktuurmutaties::~frmDoorboekenFaktuurmutaties() = default;

bool frmDoorboekenFaktuurmutaties::Afgedrukt() const { return rapport_->Afgedrukt; }

// Decides from the database what the screen can do. A blocked screen does not end the loading: the
// later checks still run, so a message about incomplete settings appears even when there are no
// mutations.
void frmDoorboekenFaktuurmutaties::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    cmdExecute_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    cmdDoorboeken_->setEnabled(false);
    SchakelKnoppenUit();
    db::Database& d = s_.database();
    if (const std::int64_t n = tabellen::AantalFaktuurMutaties(d); n > 0)
        Usertext_[4]->setText(QString::number(n));
    else
        BlokkeerScherm();
    if (tabellen::HeeftDagboeken(d))
        VulDagboekLijst();
    else
        BlokkeerScherm();
    VulRekeningTabel();
    if (RekeningTabel_.rijen.empty())
        BlokkeerScherm();
    if (const BoekingsInstellingen i = LeesBoekingsInstellingen(d); i.onvolledig()) {
        // This flag stays set for the life of the dialog. Each place that enables cmdExecute_
        // after a journal choice or a failed posting consults it.
        instellingenOnvolledig_ = true;
        SetDefaultPointer();
        s_.MsgBox(OntbrekendeInstellingenMelding(i), ui::vbCritical, s_.MeldingTitel, this);
    }
    SetDefaultPointer();
}

void frmDoorboekenFaktuurmutaties::VulRekeningTabel() { RekeningTabel_ = invoicing::VulRekeningTabel(s_.database()); }

void frmDoorboekenFaktuurmutaties::VulDagboekLijst()
{
    std::vector<LijstRij> rijen;
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s_.database())) {
        // Journals are picked by description, not by code: "Verkoopboek" and "VERKOPEN" pass,
        // "Inkoopboek" does not. Renaming a journal can thus move it in or out of this list.
        if (!d.Omschrijving.startsWith(QStringLiteral("ver"), Qt::CaseInsensitive))
            continue;
        // The first cell shows the code padded, the tag holds it bare: journal 5 appears as "05"
        // and is looked up as "5".
        rijen.push_back({.cellen = {LijstWaarde::tekst(PadLeftZeros(d.DagboekKode, 2)), LijstWaarde::tekst(d.Omschrijving)},
                         .tag = QString::number(d.DagboekKode)});
    }
    dagboeken_->zet(std::move(rijen));
    ZetBeschikbaar(ZoekText_, true);
}

// Fills the header from one journal. It overwrites what the user typed in these fields, so it is
// meant for the moment a journal is chosen.
void frmDoorboekenFaktuurmutaties::ToonDagboekVoorstel(const tabellen::DagboekRij& d)
{
    Usertext_[0]->setText(PadLeftZeros(d.DagboekKode, 2));
    Usertext_[1]->setText(entry::VolgendBoekstukNr(s_, d.BoekstukNr.trimmed()));
    ToonDatum(Usertext_[2], VoorgesteldeBoekdatum(s_));
    // The journal's own period goes in first; StelPeriodeVoor may then replace it. It works from
    // the date field, so the date has to be set before this step.
    Usertext_[3]->setText(d.Periodenummer);
    StelPeriodeVoor(Usertext_[3], s_, VeldDatum(Usertext_[2])); // the date's period
    Usertext_[20]->setText(d.Omschrijving);
    // A new proposal no longer belongs to an entry built earlier, so that entry can be neither
    // posted nor printed until it is built again.
    cmdDoorboeken_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
}

void frmDoorboekenFaktuurmutaties::SchakelKnoppenUit()
{
    // The quick search stays off until VulDagboekLijst has put rows in the list and switches it
    // on.
    ZetUit(ZoekText_);
    cmdExecute_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    cmdDoorboeken_->setEnabled(false);
}

// Empties and closes the header, the search and the list, leaving "&Sluiten" usable.
// cmdDoorboeken_ is not touched: Form_Load, cmdExecute_Click and cmdDoorboeken_Click have disabled
// it before they call this, and a new caller has to do the same.
void frmDoorboekenFaktuurmutaties::BlokkeerScherm()
{
    for (int i = 0; i <= 4; ++i) {
        Usertext_[i]->clear();
        ZetBeschikbaar(Usertext_[i], false);
    }
    ZoekText_->setReadOnly(true);
    ZetBeschikbaar(ZoekText_, false);
    cmdExecute_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    lvwAlgemeen_->setEnabled(false);
}

void frmDoorboekenFaktuurmutaties::lvwAlgemeen_Click()
{
    const int rij = HuidigeRij(lvwAlgemeen_);
    // No current row, as in a list already emptied by an earlier choice, means there is nothing to
    // choose.
    if (rij < 0)
        return;
    SetBusyPointer();
    // The code is taken out of the row now, because leeg() below removes the rows.
    const int kode = dagboeken_->rij(rij).tag.toInt();
    if (const auto d = tabellen::LeesDagboek(s_.database(), kode))
        ToonDagboekVoorstel(*d);
    cmdExecute_->setEnabled(!instellingenOnvolledig_);
    // A journal is chosen once per opening.
    dagboeken_->leeg();
    SetDefaultPointer();
}

// Browsing with the keyboard shows the proposal of the current row but keeps the list filled and
// leaves cmdExecute_ as it was.
void frmDoorboekenFaktuurmutaties::lvwAlgemeen_KeyUp()
{
    const int rij = HuidigeRij(lvwAlgemeen_);
    if (rij < 0)
        return;
    const int kode = dagboeken_->rij(rij).tag.toInt();
    if (const auto d = tabellen::LeesDagboek(s_.database(), kode))
        ToonDagboekVoorstel(*d);
}

void frmDoorboekenFaktuurmutaties::ZoekText_Change()
{
    if (dagboeken_->aantal() == 0)
        return;
    // The rows are copied in list order, so the position that ZoekInLijst finds is also the row to
    // select. Selecting by code sends no clicked signal; the header stays unchanged until the user
    // clicks or releases a key in the list.
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < dagboeken_->aantal(); ++i)
        rijen.emplace_back(dagboeken_->tekst(i, 0), dagboeken_->tekst(i, 1));
    KiesRij(lvwAlgemeen_, ZoekInLijst(rijen, ZoekText_->text()));
}

// Entering the journal field shows the journal of the code it holds.
void frmDoorboekenFaktuurmutaties::dagboekBinnen(bool tab)
{
    // The lookup comes first, as it may rewrite the field and setText would undo a selection made
    // before it.
    DagboekVanCode();
    QLineEdit* e = Usertext_[0];
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// The date field entered shows its digits to type over.
void frmDoorboekenFaktuurmutaties::datumBinnen(bool tab)
{
    QLineEdit* e = Usertext_[2];
    // While the field is being edited its limit is 12; datumVerlaten puts it back to 11 once a
    // date is accepted.
    setKeyFilterMaxLengte(e, 12);
    // An empty field stays empty and is not passed to ParseDatum.
    if (!e->text().trimmed().isEmpty())
        e->setText(ParseDatum(e->text()));
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// Leaving the journal field is never refused. An unknown code is handled by DagboekVanCode, which
// empties the header, so the user can go on and start again.
std::optional<Weigering> frmDoorboekenFaktuurmutaties::dagboekVerlaten()
{
    DagboekVanCode();
    return std::nullopt;
}

// A date that is none is refused: the field is emptied and keeps the focus.
std::optional<Weigering> frmDoorboekenFaktuurmutaties::datumVerlaten()
{
    QLineEdit* e = Usertext_[2];
    // An empty result means the text is no date. In that case nothing below runs, so the period
    // and the held date are not changed.
    const std::optional<QString> getoond = BoekdatumNaVerlaten(s_, e->text());
    if (!getoond)
        return Weigering{.melding = OnjuisteDatumMelding, .icoon = ui::vbCritical, .titel = ProductNaam, .legen = {-1}};
    setKeyFilterMaxLengte(e, 11);
    e->setText(*getoond);
    // The new date is stored with the field before VeldDatum(e) is read on the next line; in the
    // reverse order the period would be proposed from the previous date.
    HoudDatum(e, ConvertDatum(ParseDatum(*getoond), true));
    StelPeriodeVoor(Usertext_[3], s_, VeldDatum(e));
    return std::nullopt;
}

// A journal code typed or shown in Usertext(0): any journal of that number.
void frmDoorboekenFaktuurmutaties::DagboekVanCode()
{
    QLineEdit* e = Usertext_[0];
    // The text is reduced to a number and padded: "5" becomes "05", and toInt() reads that as 5
    // again, since it works in base ten and gives a leading zero no meaning.
    const QString kode = PadLeftZeros(int(NumeriekeWaarde(e->text().trimmed())), 2);
    const auto d = kode.isEmpty() ? std::nullopt : tabellen::LeesDagboek(s_.database(), kode.toInt());
    // Code 0 counts as no journal, even if a row is found for it.
    if (d && d->DagboekKode != 0) {
        ToonDagboekVoorstel(*d);
        // With a journal found its code is fixed; voucher number, date and period remain open for
        // editing.
        e->setEnabled(false);
        return;
    }
    // No journal found: the four header inputs are emptied and opened again, the code field
    // included. If 7 is typed and there is no journal 7, the 7 disappears too.
    for (int i = 0; i <= 3; ++i) {
        Usertext_[i]->clear();
        Usertext_[i]->setEnabled(true);
    }
    Usertext_[20]->clear();
    Usertext_[21]->clear();
}

// Returns the header as typed, unchecked. ControleerKop judges these texts and delivers the values
// used for building and posting.
DoorboekKopTekst frmDoorboekenFaktuurmutaties::kopTekst() const
{
    return {Usertext_.at(0)->text(), Usertext_.at(1)->text(), Usertext_.at(2)->text(), Usertext_.at(3)->text()};
}

void frmDoorboekenFaktuurmutaties::cmdExecute_Click()
{
    // The check precedes all changes to the screen, so after a refusal the buttons, the bar and
    // the list stand as they did.
    const KopOordeel k = ControleerKop(s_, kopTekst());
    if (!k.ok()) {
        s_.MsgBox(k.weigering->melding, k.weigering->icoon, s_.MeldingTitel, this);
        return;
    }
    // After a successful build this button remains off. It returns after a refused build or a
    // failed posting, or when a journal is clicked in the list.
    cmdExecute_->setEnabled(false);
    cmdDoorboeken_->setEnabled(false);
    ProgressBar1_->setValue(0);
    SetBusyPointer();
    // Building takes just the journal code from the checked header; the complete header is passed
    // on when posting.
    const JournaalpostOpbouw o = BouwJournaalpost(s_, k.kop.dagboekKode);
    ProgressBar1_->setValue(100);
    SetDefaultPointer();
    switch (o.status) {
    // With nothing to book the screen is closed for good, as no later step opens the header and
    // the list together again.
    case JournaalpostOpbouw::Status::NietsTeBoeken:
        BlokkeerScherm();
        return;
    case JournaalpostOpbouw::Status::Geweigerd:
        // Nothing was built: the bar does not claim a finished pass.
        ProgressBar1_->setValue(0);
        s_.MsgBox(o.melding, ui::vbExclamation, s_.MeldingTitel, this);
        cmdExecute_->setEnabled(true);
        return;
    case JournaalpostOpbouw::Status::Opgebouwd:
        break;
    }
    // Kept because posting empties the list, and the entry must be shown again if that fails.
    getoond_ = o.post;
    ToonJournaalpost(o.post);
    cmdDoorboeken_->setEnabled(true);
    cmdPrinten_->setEnabled(true);
}

// Replaces the contents of the list. It serves both a freshly built entry and the return of
// getoond_ after a failed posting.
void frmDoorboekenFaktuurmutaties::ToonJournaalpost(const Journaalpost& post)
{
    std::vector<LijstRij> rijen;
    for (const JournaalLijstRegel& r : JournaalLijst(s_, post))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.reknr), LijstWaarde::tekst(r.omschrijving),
                                    LijstWaarde::tekst(r.debet), LijstWaarde::tekst(r.credit)}});
    journaal_->zet(std::move(rijen));
}

// Copies the screen into the report, so the print matches what the user sees, changed column
// widths included. It has to run before each print, as the report does not follow later edits by
// itself.
void frmDoorboekenFaktuurmutaties::zetRapport()
{
    FaktuurmutatiesRapport& r = *rapport_;
    for (int i = 0; i < 4; ++i)
        r.kop[std::size_t(i)] = Usertext_[i]->text();
    // The list's current widths; a column left as made keeps its width in twips exactly.
    r.kolommen.clear();
    // Heading and width come from the list, the alignment from JournaalKolommen under the same
    // index, so both must keep the same column order.
    for (int c = 0; c < 4; ++c)
        r.kolommen.push_back({journaal_->kolommen()[std::size_t(c)].kop, KolomBreedteTwips(lvwJournaal_, c),
                              JournaalKolommen[c].rechts});
    // The report object is reused during the life of the dialog; without clearing, a second print
    // would hold the lines twice.
    r.regels.clear();
    for (int i = 0; i < journaal_->aantal(); ++i)
        r.regels.push_back({journaal_->tekst(i, 0), journaal_->tekst(i, 1), journaal_->tekst(i, 2), journaal_->tekst(i, 3)});
}

void frmDoorboekenFaktuurmutaties::cmdPrinten_Click()
{
    // Choices left from an earlier print are emptied, except the one at index 0. With an empty
    // collection the loop does not run.
    for (std::size_t i = 1; i < s_.venster.PrintKeuzes.size(); ++i)
        s_.venster.PrintKeuzes[i].clear();
    zetRapport();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

// Prints with a given method and number of copies, without the dialog that cmdPrinten_Click opens;
// it refreshes the report in the same way first.
void frmDoorboekenFaktuurmutaties::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapport();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmDoorboekenFaktuurmutaties::cmdDoorboeken_Click()
{
    // Checked again because number, date and period could be edited after the entry was built.
    const KopOordeel k = ControleerKop(s_, kopTekst());
    if (!k.ok()) {
        s_.MsgBox(k.weigering->melding, k.weigering->icoon, s_.MeldingTitel, this);
        return;
    }
    // The question appears only if the entry has not been printed. "Nee" is the default button, so
    // a quick Enter does not post; at this point nothing has been changed yet.
    if (!rapport_->Afgedrukt
        && s_.MsgBox(NietAfgedruktVraag, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, s_.MeldingTitel, this)
               != ui::vbYes)
        return;
    // Both buttons go off before posting starts, so the same entry cannot be sent twice. After a
    // successful posting they stay off.
    cmdExecute_->setEnabled(false);
    cmdDoorboeken_->setEnabled(false);
    // The list is emptied up front; getoond_ still holds the entry for the failure path.
    journaal_->leeg();
    VulRekeningTabel();
    ProgressBar1_->setValue(0);
    SetBusyPointer();
    const FaktuurDoorboeking r = DoorboekFaktuurmutaties(s_, k.kop);
    ProgressBar1_->setValue(100);
    SetDefaultPointer();
    // This outcome is handled before the failure test, because it closes the screen instead of
    // offering another attempt.
    if (r.status == FaktuurDoorboeking::Status::NietsTeBoeken) {
        BlokkeerScherm();
        return;
    }
    if (!r.ok()) {
        // Nothing was posted: the entry stays shown and can be posted or built again.
        ProgressBar1_->setValue(0);
        ToonJournaalpost(getoond_);
        s_.MsgBox(r.melding, r.icoon, s_.MeldingTitel, this);
        // Building again is offered only with complete settings; posting again is offered
        // regardless, since the entry is back in the list.
        cmdExecute_->setEnabled(!instellingenOnvolledig_);
        cmdDoorboeken_->setEnabled(true);
        return;
    }
    // Counted afresh after posting, so mutations that remain are shown: 3 left gives "3", while
    // none gives an empty field and not "0".
    const std::int64_t over = tabellen::AantalFaktuurMutaties(s_.database());
    Usertext_[4]->setText(over > 0 ? QString::number(over) : QString());
    s_.MsgBox(DoorgeboektMelding(k.kop, r.mutaties), ui::vbInformation, s_.MeldingTitel, this);
}

void OpenFrmDoorboekenFaktuurmutaties(Session& s, QWidget* parent)
{
    // The dialog lives on the stack and exec() returns once it is closed. The built entry and the
    // report go with it, so the next opening starts from the database again.
    frmDoorboekenFaktuurmutaties f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
