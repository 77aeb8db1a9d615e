/*
 * Builds a modal dialog that finds open contribution claims by relation group, booking year and
 * amount, lists them with their total, and prints or writes off that listed selection. The
 * constructor makes and wires the widgets and ends in Form_Load, which fills the defaults. A
 * successful selection is stored in rapport_->selectie, and from there it feeds both the print and
 * the write-off, so the two work on the same lines. The buttons enforce the order: selecting comes
 * first, printing and writing off open once there are lines, and after a write-off the form is
 * emptied and locked.
 */
#include "members/frmSchonen.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"
#include "common/Vensterstaat.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Tellingen.h"
#include "members/ContributieKeuzes.h"
#include "members/SchonenRapport.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::members {

using namespace tv::common;

namespace {

// The typed fields in their tab order, with their longest text.
constexpr std::pair<int, int> Velden[] = {{7, 10}, {6, 8}, {8, 2}, {2, 10}, {1, 10}, {3, 30}};

} // namespace

// The widgets are made before anything refers to them, because the key filters, the tab order and
// the field rules below take pointers out of Usertext_ and Usercombo_. Form_Load runs last, as it
// fills these widgets and may lock them again.
frmSchonen::frmSchonen(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmSchonen"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Schonen van openstaande contributiebedragen"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* selectie = new QGroupBox(QStringLiteral("Selectiegegevens"), this);
    boven->addWidget(selectie, 1);
    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    auto* g = new QGridLayout(selectie);

    // The number is the key in Usertext_ and the tail of the object name, not the place on the
    // screen: veld(7) makes "Usertext7", which stands in the second row. The order of the rij
    // calls decides the rows.
    auto veld = [&](int i) {
        auto* e = new QLineEdit(selectie);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext_[i] = e;
        return e;
    };
    // The index is again a key and not a position: 1 is the journal, 0 the relation group and 2
    // the contra account, and they appear on the screen in that order.
    auto lijst = [&](int i) {
        auto* c = new VergrendelCombo(selectie);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        Usercombo_[std::size_t(i)] = c;
        return c;
    };
    // The row number is taken once, before the label is added. Asking for rowCount() again for the
    // field would put it one row below its label.
    auto rij = [&](const QString& label, QWidget* w) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(label, selectie), r, 0);
        g->addWidget(w, r, 1);
    };
    rij(QStringLiteral("Dagboek:"), lijst(1));
    rij(QStringLiteral("Boekstuknr.:"), veld(7));
    rij(QStringLiteral("Boekingsdatum:"), veld(6));
    rij(QStringLiteral("Per.:"), veld(8));
    rij(QStringLiteral("Boekjaar waarin de contributie is geboekt:"), veld(2));
    rij(QStringLiteral("Contributiebedrag dat afgeboekt moet worden:"), veld(1));
    rij(QStringLiteral("Relatiegroep:"), lijst(0));
    rij(QStringLiteral("Tegenrekening waarop het af te boeken contributiebedrag moet worden geboekt:"), lijst(2));
    rij(QStringLiteral("Omschrijving inzake af te boeken contributies:"), veld(3));
    // The total is output only. It is read-only, takes no focus and is left out of Velden, so it
    // gets no key filter and no enter or leave rules.
    QLineEdit* totaal = veld(0);
    totaal->setReadOnly(true);
    totaal->setFocusPolicy(Qt::NoFocus);
    ZetAchtergrond(totaal, Knopvlak());
    rij(QStringLiteral("Totaalbedrag op te schonen contributies:"), totaal);

    cmdExecute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    cmdOpschonen_ = NieuweKnop(this, knoppen, "cmdOpschonen", QStringLiteral("&Opschonen"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    hoofd->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    // The name column gives up the width of the scrollbar, so the six column widths and
    // ScrollbalkBreedte together make 12100.
    lijst_ = new RapportLijstModel(s_,
                                   {{.kop = QStringLiteral("Relatienr."), .breedte = 1075},
                                    {.kop = QStringLiteral("Naam"), .breedte = 2750 - s_.ScrollbalkBreedte},
                                    {.kop = QStringLiteral("Adres"), .breedte = 2750},
                                    {.kop = QStringLiteral("Woonplaats"), .breedte = 2025},
                                    {.kop = QStringLiteral("Factuurnr."), .breedte = 1750, .rechts = true},
                                    {.kop = QStringLiteral("Openstaand"), .breedte = 1750, .rechts = true}},
                                   this);
    // The write-off and the print follow the list's order: a head click never sorts it.
    lijst_->zetVasteVolgorde();
    lvwData_ = NieuweLijst(this, "lvwData", lijst_);
    lvwData_->setTabKeyNavigation(false);
    lvwData_->setMinimumHeight(TwipsNaarPixels(this, 2500));
    hoofd->addWidget(lvwData_, 1);
    connect(lvwData_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int k) { handel("lvwData_ColumnClick", [this, k] { lvwData_ColumnClick(k); }); });

    // Only field 1 gets the "bedrag" kind; the others pass an empty kind and just their length.
    // The pair {8, 2}, for example, limits the period to two characters.
    for (const auto& [i, lengte] : Velden)
        installKeyFilter(s_, Usertext_[i], i == 1 ? QStringLiteral("bedrag") : QString(), lengte);
    installDatumFilter(s_, Usertext_[6]); // the date, typed with dashes too
    // setTabOrder links two widgets at a time, so the loop starts at 1 and ties each widget to the
    // one before it: thirteen widgets, twelve links.
    QWidget* volgorde[] = {Usercombo_[1], Usertext_[7], Usertext_[6], Usertext_[8], Usertext_[2], Usertext_[1],
                           Usercombo_[0], Usercombo_[2], Usertext_[3], cmdExecute_, cmdPrinten_, cmdOpschonen_, cmdClose_};
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // The callback reads omzetten_ each time it is asked, so the rules see the flag as it is at
    // that moment and not as it was during construction.
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return omzetten_; });
    for (const auto& [i, lengte] : Velden) {
        regels_->bijBinnenkomst(Usertext_[i], [this, i](bool tab) {
            handel("Usertext_GotFocus", [this, i, tab] { Usertext_GotFocus(i, tab); });
        });
        regels_->bijVerlaten(Usertext_[i], [this, i] {
            // The refusal leaves the handler through w, which stays empty unless Usertext_Validate
            // returned one. An empty w means that the field may be left.
            std::optional<Weigering> w;
            handel("Usertext_Validate", [&] { w = Usertext_Validate(i); });
            return w;
        });
    }
    regels_->knop(cmdExecute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdPrinten_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels_->knop(cmdOpschonen_, [this] { handel("cmdOpschonen_Click", [this] { cmdOpschonen_Click(); }); });
    // Closing is wired straight to reject() instead of through regels_->knop like the other three
    // buttons; it ends the exec() in OpenFrmSchonen.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });

    rapport_ = std::make_unique<SchonenRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

// Defined here because the header only forward declares SchonenRapport, and the unique_ptr needs
// the complete type to delete it.
frmSchonen::~frmSchonen() = default;

// Fills the defaults: the current booking year, the journals, the accounts, the proposed date and
// the relation groups. dagboeken_ has to keep the order of the entries in Usercombo_[1], since
// cmdOpschonen_Click finds the journal by the position chosen there.
void frmSchonen::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    // Both buttons work on a selection, and there is none until cmdExecute_Click has found lines.
    cmdPrinten_->setEnabled(false);
    cmdOpschonen_->setEnabled(false);
    db::Database& d = s_.database();
    Usertext_[2]->setText(s_.HuidigBoekjaar);
    dagboeken_ = VulVerkoopdagboeken(s_, Usercombo_[1], Usertext_[8], Usertext_[7]);
    VulResultaatrekeningen(s_, Usercombo_[2]);
    Usertext_[6]->setText(FormatDatum(VoorgesteldeBoekdatum(s_)));
    FillCodeCombo(Usercombo_[0], CodeLijstPad(s_, QStringLiteral("relgrpkd.dat")), 99, false);
    // No group is proposed. Index -1 makes velden() report that no group is chosen.
    Usercombo_[0]->setCurrentIndex(-1);
    // One of the three missing is enough to lock the form. The message about the missing sales
    // journal is left out then; otherwise a zero timer holds it back until an event loop runs, so
    // it does not interrupt the loading.
    if (!tabellen::HeeftRelaties(d) || !tabellen::HeeftOpenstaandePosten(d) || !tabellen::HeeftRekeningen(d))
        LeegEnVergrendel();
    else if (dagboeken_.empty())
        QTimer::singleShot(0, this, [this] { s_.MsgBox(GeenVerkoopdagboekTekst, ui::vbInformation, ProductNaam, this); });
    SetDefaultPointer();
}

// After a write-off (or without anything to write off) only "&Sluiten" is left.
void frmSchonen::LeegEnVergrendel()
{
    // These are exactly the keys the constructor made. Another number would make operator[] insert
    // a null pointer, and the next call would crash on it.
    for (const int i : {0, 1, 2, 3, 6, 7, 8}) {
        Usertext_[i]->clear();
        Usertext_[i]->setReadOnly(true);
        ZetAchtergrond(Usertext_[i], Knopvlak());
    }
    for (VergrendelCombo* c : Usercombo_) {
        c->setCurrentIndex(-1);
        c->setLocked(true);
        ZetAchtergrond(c, Knopvlak());
    }
    cmdExecute_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    cmdOpschonen_->setEnabled(false);
    cmdClose_->setEnabled(true);
}

// Entering with Tab selects the whole text so that typing replaces it; entering in another way
// leaves nothing selected.
void frmSchonen::Usertext_GotFocus(int i, bool tab)
{
    QLineEdit* e = Usertext_[i];
    // The date is converted before the selection is made, so that selectAll covers the text as it
    // then stands.
    if (i == 6 && !e->isReadOnly())
        DatumveldBinnen(e, omzetten_);
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// An empty result accepts the field. Only the date can be refused here; the amount is merely shown
// again as bedrag() reads it, and the other fields wait for ControleerSchoonVelden when a button
// is pressed.
std::optional<Weigering> frmSchonen::Usertext_Validate(int i)
{
    QLineEdit* e = Usertext_[i];
    // LeegEnVergrendel leaves its fields empty and read-only; without this test, leaving one could
    // still check or rewrite it.
    if (e->isReadOnly())
        return std::nullopt;
    if (i == 6)
        return DatumveldVerlaten(s_, e, false);
    if (i == 1)
        ToonBedrag(s_, e, bedrag());
    return std::nullopt;
}

// The contribution amount as its field shows it, in cents.
Currency frmSchonen::bedrag() const { return OpCentenAfgerond(VeldBedrag(s_, Usertext_.at(1)).value_or(Currency())); }

// Takes a fresh picture of the fields for each check. The texts go in as typed, and a combo counts
// as chosen from index 0 upwards.
SchoonVelden frmSchonen::velden() const
{
    SchoonVelden v;
    v.periode = Usertext_.at(8)->text();
    v.boekstukNr = Usertext_.at(7)->text();
    v.boekingsdatum = Usertext_.at(6)->text();
    v.jaar = Usertext_.at(2)->text();
    v.bedrag = Usertext_.at(1)->text();
    v.omschrijving = Usertext_.at(3)->text();
    v.dagboekGekozen = Usercombo_[1]->currentIndex() >= 0;
    v.groepGekozen = Usercombo_[0]->currentIndex() >= 0;
    v.tegenrekeningGekozen = Usercombo_[2]->currentIndex() >= 0;
    return v;
}

// Lists the claims for the chosen group, year and amount and keeps the same selection for the
// report. When nothing is found, "&Uitvoeren" stays enabled so that the user can change the fields
// and try again.
void frmSchonen::cmdExecute_Click()
{
    if (const std::optional<Weigering> w = ControleerSchoonVelden(velden())) {
        s_.MsgBox(w->melding, w->icoon, s_.MeldingTitel, this);
        return;
    }
    SetBusyPointer();
    lijst_->leeg();
    SchoonSelectie sel = LeesTeSchonen(s_, Usercombo_[0]->currentData().toInt(),
                                       int(NumeriekeWaarde(Usertext_[2]->text())), bedrag());
    std::vector<LijstRij> rijen;
    rijen.reserve(sel.regels.size());
    for (const SchoonRegel& r : sel.regels)
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.relnr), LijstWaarde::tekst(r.naam), LijstWaarde::tekst(r.adres),
                                    LijstWaarde::tekst(r.woonplaats), LijstWaarde::tekst(r.faktuurnr),
                                    LijstWaarde::tekst(FormatBedrag(s_, r.lopend))},
                         .id = r.rowid});
    lijst_->zet(std::move(rijen));
    Usertext_[0]->setText(FormatBedrag(s_, sel.totaal));
    // Has to be read before the move below, which takes the lines out of sel.
    const bool iets = !sel.regels.empty();
    // From here on the report owns the selection. cmdOpschonen_Click takes its lines and total
    // from it, so the write-off covers what the list shows, even if the amount or the group is
    // changed afterwards.
    rapport_->selectie = std::move(sel);
    SetDefaultPointer();
    if (iets) {
        cmdPrinten_->setEnabled(true);
        cmdOpschonen_->setEnabled(true);
        // A second run is blocked once there are lines, so the list and the stored selection stay
        // as they are until the write-off.
        cmdExecute_->setEnabled(false);
    }
}

void frmSchonen::cmdOpschonen_Click()
{
    // The fields stay editable after the selection: the entry books with them as they are now.
    if (const std::optional<Weigering> w = ControleerSchoonVelden(velden())) {
        s_.MsgBox(w->melding, w->icoon, s_.MeldingTitel, this);
        return;
    }
    // Comes before the buttons are disabled, so that after this message the user can pick another
    // account and press again.
    const std::optional<QString> tegen = RekeningnrVanKeuze(Usercombo_[2]->currentText());
    if (!tegen) {
        s_.MsgBox(RekeningnrOnbekendMelding, ui::vbInformation, s_.MeldingTitel, this);
        return;
    }
    // Disabled before the posting starts, so that a second click cannot start the same write-off
    // again.
    cmdExecute_->setEnabled(false);
    cmdPrinten_->setEnabled(false);
    cmdOpschonen_->setEnabled(false);
    // Position n in the combo is entry n of dagboeken_. Index -1 would become a huge number here,
    // and at() throws on it.
    const tabellen::DagboekRij& j = dagboeken_.at(std::size_t(Usercombo_[1]->currentIndex()));
    SchoonOpdracht o;
    o.kop.dagboekKode = j.DagboekKode;
    o.kop.periode = int(NumeriekeWaarde(Usertext_[8]->text()));
    o.kop.boekstukNr = Usertext_[7]->text();
    o.kop.boekingsDatum = OpgeslagenDatum(Usertext_[6]->text());
    o.kop.omschrijving = Usertext_[3]->text();
    // The entry is booked in the current year of the session. The year in Usertext_[2] only chose
    // the claims, so a claim of an earlier year is written off in the current one.
    o.kop.boekjaar = s_.HuidigBoekjaar;
    o.dagboekReknr = j.GrootboekReknr;
    o.tegenReknr = *tegen;
    // Copied and not moved: when the write-off is refused, the report still needs these lines for
    // printing and for another try.
    o.regels = rapport_->selectie.regels;
    o.selectieTotaal = rapport_->selectie.totaal;
    SetBusyPointer();
    const SchoonResultaat r = SchoonContributies(s_, o);
    SetDefaultPointer();
    if (!r.geschoond) {
        // Nothing was written: the list and the fields stay for another try.
        s_.MsgBox(r.melding, r.icoon, s_.MeldingTitel, this);
        // "&Uitvoeren" stays disabled, so another try uses the same selection, with the booking
        // fields as they are by then.
        cmdPrinten_->setEnabled(true);
        cmdOpschonen_->setEnabled(true);
        return;
    }
    // The selection is dropped and the form locked before any message appears, so lines already
    // written off cannot be printed or booked again.
    lijst_->leeg();
    rapport_->selectie = {};
    LeegEnVergrendel();
    if (!r.melding.isEmpty())
        s_.MsgBox(r.melding, r.icoon, s_.MeldingTitel, this);
}

// The direction flips on every click, whichever column it is: from the start, column 2 gives key 2
// descending, and column 4 after it gives key 4 ascending.
void frmSchonen::lvwData_ColumnClick(int kolom)
{
    sleutel_ = kolom;
    aflopend_ = !aflopend_;
    if (const QModelIndex huidig = lvwData_->currentIndex(); huidig.isValid())
        lvwData_->scrollTo(huidig);
}

void frmSchonen::cmdPrinten_Click()
{
    // Entry 0 keeps its value; only the choices after it are cleared before the print dialog
    // opens.
    for (std::size_t i = 1; i < s_.venster.PrintKeuzes.size(); ++i)
        s_.venster.PrintKeuzes[i].clear();
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmSchonen::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// The form lives on the stack for the length of exec(), so every opening starts without an earlier
// selection.
void OpenFrmSchonen(Session& s, QWidget* parent)
{
    frmSchonen f(s, parent);
    f.exec();
}

} // namespace tv::members
