/*
 * Maintains numbered groupings on one screen class that serves both kinds, main and sub, with sub_
 * choosing fields, queries and texts. The screen moves between three states: rust() with nothing
 * chosen, bewerk() for an existing record and toevoegStand() for a new one. A click in the list
 * goes through toon() to the edit state; saving, cancelling and deleting refill the list and
 * return to rest. On the sub screen the same list doubles as a chooser of main groupings, and
 * blnKeuzeLijst tells which of the two it holds. Laden() has to run after construction and before
 * the screen is shown.
 */
#include "ledger/frmVerdichting.h"

#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/Verdichtingen.h"
#include "ledger/VerdichtingRapport.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

using namespace tv::ui;

namespace {
// Stands in the description of the link when a subgrouping points to a main number that cannot be
// found.
const QString Onbekend = QStringLiteral("onbekende hoofdverdichting!");
} // namespace

void OpenFrmHoofdverdichting(Session& s, QWidget* parent)
{
    frmHoofdverdichting f(s, parent);
    // The constructor only builds the widgets; this call fills the list and puts the buttons in
    // their rest state, so it precedes exec().
    f.Laden();
    f.exec();
}

void OpenFrmSubverdichting(Session& s, QWidget* parent)
{
    frmSubverdichting f(s, parent);
    f.Laden();
    f.exec();
}

// The report is made once and kept by the screen, since both the print button and Afdrukken() use
// this same object.
VerdichtingScherm::VerdichtingScherm(Session& s, bool sub, QWidget* parent) : QDialog(parent), s_(s), sub_(sub)
{
    if (sub)
        rapport_ = std::make_unique<SubverdichtingRapport>(s);
    else
        rapport_ = std::make_unique<HoofdverdichtingRapport>(s);
    bouw();
}

VerdichtingScherm::~VerdichtingScherm() = default;

QString VerdichtingScherm::wat() const
{
    return sub_ ? QStringLiteral("subverdichting") : QStringLiteral("hoofdverdichting");
}

void VerdichtingScherm::bouw()
{
    setObjectName(sub_ ? QStringLiteral("frmSubverdichting") : QStringLiteral("frmHoofdverdichting"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links);
    auto* band = new QLabel(sub_ ? QStringLiteral("Subverdichtingen") : QStringLiteral("Hoofdverdichtingen"), this);
    band->setObjectName(QStringLiteral("Label3"));
    band->setStyleSheet(QStringLiteral("font-weight: bold; padding: 6px; background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:0, stop:0 #1c4f7c, stop:1 #c7dbea); color: white;"));
    links->addWidget(band);
    auto* g = new QGridLayout;
    links->addLayout(g);
    // The main screen has no link, so fields 2 and 3 are not created there. That is why loops over
    // all of Usertext test each pointer before clearing it.
    const int velden = sub_ ? 4 : 2;
    for (int i = 0; i < velden; ++i) {
        Usertext[i] = new QLineEdit(this);
        Usertext[i]->setObjectName(QStringLiteral("Usertext%1").arg(i));
    }
    installKeyFilter(s_, Usertext[0], QStringLiteral("numeriek"), 3);
    Usertext[1]->setMaxLength(30);
    g->addWidget(new QLabel(QStringLiteral("Nummer:"), this), 0, 0);
    g->addWidget(Usertext[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Omschrijving:"), this), 1, 0);
    g->addWidget(Usertext[1], 1, 1);
    if (sub_) {
        auto* kop = new QLabel(QStringLiteral("Koppeling subverdichting aan hoofdverdichting"), this);
        kop->setObjectName(QStringLiteral("Label6"));
        g->addWidget(kop, 2, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Nummer:"), this), 3, 0);
        g->addWidget(Usertext[2], 3, 1);
        cmdHoofdverdichting = new QToolButton(this);
        cmdHoofdverdichting->setObjectName(QStringLiteral("cmdHoofdverdichting"));
        cmdHoofdverdichting->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        cmdHoofdverdichting->setToolTip(QStringLiteral("Hoofdverdichtingen"));
        g->addWidget(cmdHoofdverdichting, 3, 2);
        g->addWidget(new QLabel(QStringLiteral("Omschrijving:"), this), 4, 0);
        g->addWidget(Usertext[3], 4, 1);
        // The link cannot be typed: its number and description are filled by code, from a choice
        // in the list or from the stored record.
        for (int i : {2, 3}) {
            Usertext[i]->setReadOnly(true);
            Usertext[i]->setFocusPolicy(Qt::NoFocus);
        }
    }
    // The scroll bar's width is taken off the description column so that the rest leaves room for
    // it. The sub columns add up to 800 + 3000 + 870 = 4670 less the bar, the main columns to 800
    // + 3930 = 4730 less the bar.
    std::vector<common::LijstKolom> kolommen{{QStringLiteral("Nummer"), 800}};
    if (sub_) {
        kolommen.push_back({QStringLiteral("Omschrijving"), 3000 - s_.ScrollbalkBreedte});
        kolommen.push_back({QStringLiteral("Koppeling"), 870});
    } else {
        kolommen.push_back({QStringLiteral("Omschrijving"), 3930 - s_.ScrollbalkBreedte});
    }
    lijst_ = new common::RapportLijstModel(s_, std::move(kolommen), this);
    // The groupings stay in the order of their numbers.
    lvwAlgemeen = common::NieuweVasteLijst(this, "lvwAlgemeen", lijst_);
    links->addWidget(lvwAlgemeen);

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    using common::NieuweKnop;
    cmdAdd = NieuweKnop(this, knoppen, "cmdAdd", QStringLiteral("&Toevoegen"));
    cmdSave = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdAnnuleren = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch();

    // Selecting waits for a zero timer, so it runs once the focus event has been handled and is
    // not undone by it. The field is the timer's context object, so nothing runs if the field is
    // destroyed first.
    common::BijBinnenkomst(Usertext[0], [this](bool tab) {
        if (tab)
            QTimer::singleShot(0, Usertext[0], [this] { Usertext[0]->selectAll(); });
        else
            Usertext[0]->deselect();
    });
    common::BijBinnenkomst(Usertext[1], [this](bool tab) {
        if (tab)
            QTimer::singleShot(0, Usertext[1], [this] { Usertext[1]->selectAll(); });
        else
            Usertext[1]->deselect();
    });
    auto* regels = new common::Veldregels(s_, this);
    // Leaving the number field runs the check on its number; the handler returns a refusal, or
    // nothing when the number is accepted.
    regels->bijVerlaten(Usertext[0], [this] { return Usertext_LostFocus(); });
    connect(lvwAlgemeen, &QTableView::clicked, this, [this] { lvwAlgemeen_Click(); });
    common::BijToetsLos(lvwAlgemeen, [this] { lvwAlgemeen_Click(); });
    regels->knop(cmdAdd, [this] { cmdAdd_Click(); });
    regels->knop(cmdSave, [this] { cmdSave_Click(); });
    regels->knop(cmdAnnuleren, [this] { cmdAnnuleren_Click(); });
    regels->knop(cmdDelete, [this] { cmdDelete_Click(); });
    regels->knop(cmdPrinten, [this] { ToonAfdrukbeheer(s_, *rapport_, this); });
    regels->knop(cmdClose, [this] { reject(); });
    // This button exists on the sub screen alone, hence the null test.
    if (cmdHoofdverdichting)
        regels->knop(cmdHoofdverdichting, [this] { cmdHoofdverdichting_Click(); });
}

// Takes the kind as an argument instead of reading sub_, because the sub screen also has to ask
// whether there are any main groupings.
bool VerdichtingScherm::tabelLeeg(bool sub)
{
    return sub ? !tabellen::HeeftSubverdichtingen(s_.database()) : !tabellen::HeeftHoofdverdichtingen(s_.database());
}

void VerdichtingScherm::Laden()
{
    blnToevoegen = false;
    blnKeuzeLijst = false;
    BezigMetVullen = true;
    rust();
    vul();
    BezigMetVullen = false;
    // A subgrouping must be linked to a main grouping, so without any main grouping adding is
    // switched off and the fields are greyed. This comes after rust(), which would enable the Add
    // button again.
    if (sub_ && tabelLeeg(false)) {
        cmdAdd->setEnabled(false);
        for (auto* t : Usertext) {
            t->setEnabled(false);
            common::ZetAchtergrond(t, common::Knopvlak());
        }
    }
}

// The rest state: no field can be edited, and Add is the way to start a record. The texts are not
// cleared here; callers do that themselves.
void VerdichtingScherm::rust()
{
    Usertext[0]->setEnabled(false);
    Usertext[0]->setReadOnly(true);
    common::ZetAchtergrond(Usertext[0], common::Knopvlak());
    Usertext[1]->setEnabled(false);
    common::ZetAchtergrond(Usertext[1], common::Knopvlak());
    if (sub_) {
        for (int i : {2, 3}) {
            Usertext[i]->setEnabled(false);
            common::ZetAchtergrond(Usertext[i], common::Knopvlak());
        }
        cmdHoofdverdichting->setEnabled(false);
    }
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdAnnuleren->setEnabled(false);
    cmdDelete->setEnabled(false);
    // This only switches printing off. On the main screen, saving, cancelling and deleting switch
    // it on again when there is something to print.
    if (tabelLeeg(sub_)) {
        cmdPrinten->setEnabled(false);
        afdrukkenGeblokkeerd_ = sub_;
    }
    setTabOrder(Usertext[0], Usertext[1]);
}

void VerdichtingScherm::bewerk()
{
    Usertext[0]->setEnabled(true);
    // The number identifies the stored record, so while editing it can be read but not changed.
    Usertext[0]->setReadOnly(true);
    common::ZetAchtergrond(Usertext[0], common::Knopvlak());
    Usertext[1]->setEnabled(true);
    Usertext[1]->setReadOnly(false);
    common::ZetAchtergrond(Usertext[1], common::Venster());
    if (sub_) {
        for (int i : {2, 3}) {
            Usertext[i]->setEnabled(true);
            common::ZetAchtergrond(Usertext[i], common::Knopvlak());
        }
        cmdHoofdverdichting->setEnabled(true);
    }
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    cmdDelete->setEnabled(true);
    // Printing is held back during an edit on the main screen only; the sub screen leaves the
    // button as it was.
    if (!sub_)
        cmdPrinten->setEnabled(false);
}

// The state for a new record: unlike in bewerk(), the number can be typed, and all fields start
// empty.
void VerdichtingScherm::toevoegStand()
{
    for (int i : {0, 1}) {
        Usertext[i]->setEnabled(true);
        Usertext[i]->setReadOnly(false);
        Usertext[i]->clear();
        common::ZetAchtergrond(Usertext[i], common::Venster());
    }
    if (sub_) {
        for (int i : {2, 3}) {
            Usertext[i]->setEnabled(true);
            Usertext[i]->clear();
            common::ZetAchtergrond(Usertext[i], common::Knopvlak());
        }
        cmdHoofdverdichting->setEnabled(true);
    }
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdAnnuleren->setEnabled(true);
    // There is no stored record to delete yet.
    cmdDelete->setEnabled(false);
    if (!sub_)
        cmdPrinten->setEnabled(false);
    // Comes after the field has been enabled, since a disabled widget cannot take the focus.
    Usertext[0]->setFocus(Qt::OtherFocusReason);
}

// Each row carries its number in the tag, which lvwAlgemeen_Click reads back. The method does not
// touch blnKeuzeLijst, so callers reset that flag when this replaces the chooser.
void VerdichtingScherm::vul()
{
    std::vector<common::LijstRij> rijen;
    if (sub_)
        for (const tabellen::SubverdichtingRij& r : tabellen::LeesSubverdichtingen(s_.database()))
            rijen.push_back({.cellen = {common::LijstWaarde::tekst(QString::number(r.Subverdichting)),
                                        common::LijstWaarde::tekst(r.SubOmschrijving),
                                        common::LijstWaarde::tekst(QString::number(r.HoofdLink))},
                             .tag = QString::number(r.Subverdichting)});
    else
        for (const tabellen::HoofdverdichtingRij& r : tabellen::LeesHoofdverdichtingen(s_.database()))
            rijen.push_back({.cellen = {common::LijstWaarde::tekst(QString::number(r.Hoofdverdichting)),
                                        common::LijstWaarde::tekst(r.HoofdOmschrijving)},
                             .tag = QString::number(r.Hoofdverdichting)});
    lijst_->zet(std::move(rijen));
}

void VerdichtingScherm::vulKeuze()
{
    std::vector<common::LijstRij> rijen;
    // The rows now hold main groupings in the list of the sub screen, which has three columns; the
    // third cell is therefore filled with an empty text.
    for (const tabellen::HoofdverdichtingRij& r : tabellen::LeesHoofdverdichtingen(s_.database()))
        rijen.push_back({.cellen = {common::LijstWaarde::tekst(QString::number(r.Hoofdverdichting)),
                                    common::LijstWaarde::tekst(r.HoofdOmschrijving), common::LijstWaarde::tekst({})},
                         .tag = QString::number(r.Hoofdverdichting)});
    lijst_->zet(std::move(rijen));
}

void VerdichtingScherm::cmdAdd_Click()
{
    BezigMetVullen = true;
    toevoegStand();
    BezigMetVullen = false;
    blnToevoegen = true;
    // Saving is refused until the number field has been left once, as Usertext_LostFocus sets this
    // flag back to true.
    blnOpslaan = false;
}

void VerdichtingScherm::cmdHoofdverdichting_Click()
{
    vulKeuze();
    // From here a click in the list means choosing a link, and no longer opening a subgrouping
    // with that number.
    blnKeuzeLijst = true;
}

// A number that is no number, or one in use, is said and emptied; the focus goes on.
std::optional<common::Weigering> VerdichtingScherm::Usertext_LostFocus()
{
    std::optional<common::Weigering> w;
    // Only a new record is checked: while editing, the number is that of an existing record and
    // would always be found in use. An empty field may be left without a message; cmdSave_Click
    // catches it.
    if (blnToevoegen && !Usertext[0]->text().isEmpty()) {
        const auto nummer = ParseVerdichtingNummer(Usertext[0]->text());
        if (!nummer) {
            w = common::Weigering{.melding = OnjuistVerdichtingNummer, .icoon = vbCritical, .titel = ProductNaam,
                                  .legen = {-1}, .verder = true};
        } else if (sub_ ? SubverdichtingBestaat(s_, *nummer) : HoofdverdichtingBestaat(s_, *nummer)) {
            w = common::Weigering{.melding = sub_ ? QStringLiteral("Deze subverdichting is reeds in gebruik...")
                                                  : QStringLiteral("Deze hoofdverdichting is reeds in gebruik..."),
                                  .icoon = vbCritical, .titel = ProductNaam, .verder = true};
            Usertext[0]->clear();
            // The sub screen opens the existing record with this number for editing, which also
            // ends the adding; the main screen returns to its rest state.
            if (sub_) {
                toon(*nummer);
            } else {
                rust();
            }
        }
    }
    // Set after a refusal too. That is harmless to the number rules, because cmdSave_Click checks
    // for an empty or invalid number itself.
    blnOpslaan = true;
    return w;
}

void VerdichtingScherm::lvwAlgemeen_Click()
{
    if (lijst_->aantal() == 0)
        return;
    // The remembered row changes only when the current row is really selected; otherwise the
    // earlier one is used again. The range test below is needed because the list may have become
    // shorter since.
    if (common::HuidigeRijGeselecteerd(lvwAlgemeen))
        geselecteerdeRij = common::HuidigeRij(lvwAlgemeen);
    if (geselecteerdeRij < 0 || geselecteerdeRij >= lijst_->aantal())
        return;
    const int nummer = lijst_->rij(geselecteerdeRij).tag.toInt();
    geselecteerdNummer = QString::number(nummer);
    // In chooser mode the number belongs to a main grouping, so only the link fields change and
    // the record being edited stays. The return also covers a number that is not found, which must
    // not reach toon() as a subgrouping.
    if (sub_ && blnKeuzeLijst) {
        if (const auto oms = HoofdOmschrijvingVan(s_, nummer))
            ShowKoppeling(nummer, *oms);
        return;
    }
    toon(nummer);
}

void VerdichtingScherm::ShowKoppeling(int nummer, const QString& omschrijving)
{
    BezigMetVullen = true;
    Usertext[2]->setText(QString::number(nummer));
    Usertext[3]->setText(omschrijving);
    // Lowers the flag outright instead of restoring it, so a caller that is still filling has to
    // raise it again, as toon() does.
    BezigMetVullen = false;
}

void VerdichtingScherm::toon(int nummer)
{
    // At most one of the two is filled, depending on the kind of screen. If the record no longer
    // exists the method returns before anything on the screen changes.
    const auto sub = sub_ ? tabellen::LeesSubverdichting(s_.database(), nummer) : std::nullopt;
    const auto hoofd = sub_ ? std::nullopt : tabellen::LeesHoofdverdichting(s_.database(), nummer);
    if (!sub && !hoofd)
        return;
    BezigMetVullen = true;
    bewerk();
    Usertext[0]->setText(QString::number(nummer));
    Usertext[1]->setText(sub ? sub->SubOmschrijving : hoofd->HoofdOmschrijving);
    if (sub) {
        const int link = sub->HoofdLink;
        if (const auto oms = HoofdOmschrijvingVan(s_, link)) {
            ShowKoppeling(link, *oms);
            BezigMetVullen = true;
        } else {
            // With the link number empty, cmdSave_Click refuses the record until an existing main
            // grouping has been chosen.
            Usertext[2]->clear();
            Usertext[3]->setText(Onbekend);
        }
    }
    BezigMetVullen = false;
    // The record exists, so a later save passes false for a new record.
    blnToevoegen = false;
    blnOpslaan = true;
}

// Checks the fields in order and stops at the first problem, leaving what was typed. After a
// successful save the list is read again and the screen goes back to rest.
void VerdichtingScherm::cmdSave_Click()
{
    if (!blnOpslaan)
        return;
    if (Usertext[0]->text().isEmpty()) {
        s_.MsgBox(sub_ ? QStringLiteral("De subverdichting is een verplicht veld...")
                       : QStringLiteral("De hoofdverdichting is een verplicht veld..."),
                  vbCritical, ProductNaam, this);
        Usertext[0]->setFocus();
        return;
    }
    if (Usertext[1]->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("De omschrijving is een verplicht veld..."), vbCritical, ProductNaam, this);
        Usertext[1]->setFocus();
        return;
    }
    if (sub_ && Usertext[2]->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("De koppeling met de hoofdverdichting is een verplicht veld..."), vbCritical,
                  ProductNaam, this);
        return;
    }
    const auto nummer = ParseVerdichtingNummer(Usertext[0]->text());
    if (!nummer) {
        s_.MsgBox(OnjuistVerdichtingNummer, vbCritical, ProductNaam, this);
        Usertext[0]->setFocus();
        return;
    }
    // Filled inside the guarded call, so it has a meaning only when that call reports success;
    // otherwise the method returns with the fields intact.
    VerdichtingOpslag res;
    const bool opgeslagen = common::MetFoutafhandeling(
        [&] {
            res = sub_ ? SlaSubverdichtingOp(s_, *nummer, Usertext[1]->text(), Usertext[2]->text().toInt(), blnToevoegen)
                       : SlaHoofdverdichtingOp(s_, *nummer, Usertext[1]->text(), blnToevoegen);
        },
        common::MeldOnverwachteFout(s_, this));
    if (!opgeslagen)
        return;
    // The store does its own check for a number in use, apart from the one made on leaving the
    // field.
    if (res == VerdichtingOpslag::Bestaat) {
        s_.MsgBox(sub_ ? QStringLiteral("Deze subverdichting is reeds in gebruik...")
                       : QStringLiteral("Deze hoofdverdichting is reeds in gebruik..."),
                  vbCritical, ProductNaam, this);
        return;
    }
    // Also brings back the normal list if it was showing main groupings, so the chooser flag goes
    // down with it.
    vul();
    blnKeuzeLijst = false;
    blnToevoegen = false;
    // A main grouping has just been stored, so printing is enabled without asking tabelLeeg() as
    // cancelling and deleting do. The rust() below would still switch it off for an empty table.
    if (!sub_)
        cmdPrinten->setEnabled(true);
    blnOpslaan = false;
    for (auto* t : Usertext)
        if (t)
            t->clear();
    rust();
}

void VerdichtingScherm::cmdAnnuleren_Click()
{
    lijst_->leeg();
    BezigMetVullen = true;
    for (auto* t : Usertext)
        if (t)
            t->clear();
    rust();
    BezigMetVullen = false;
    // Reads the list afresh, which also replaces the chooser if it was open.
    vul();
    blnKeuzeLijst = false;
    // Follows rust(), which does not enable printing by itself.
    if (!sub_ && !tabelLeeg(false))
        cmdPrinten->setEnabled(true);
}

void VerdichtingScherm::cmdDelete_Click()
{
    // Every answer but Yes leaves the record and the screen as they are.
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze %1 wilt verwijderen ?").arg(wat()),
                  vbYesNoCancel | vbQuestion, {}, this) != vbYes)
        return;
    // Taken from the number field, which is read-only in the edit state, so it is the number of
    // the record shown.
    const auto nummer = ParseVerdichtingNummer(Usertext[0]->text());
    if (nummer) {
        if (sub_)
            VerwijderSubverdichting(s_, *nummer);
        else
            VerwijderHoofdverdichting(s_, *nummer);
    }
    // Read again from the database, so the list shows what is stored after the attempt.
    vul();
    blnKeuzeLijst = false;
    blnToevoegen = false;
    for (auto* t : Usertext)
        if (t)
            t->clear();
    rust();
    // After the last main grouping is deleted the table is empty, and printing stays off as rust()
    // left it.
    if (!sub_ && !tabelLeeg(false))
        cmdPrinten->setEnabled(true);
}

// Sends the screen's own report straight to the print service with the caller's settings, without
// the print dialog that the button opens.
void VerdichtingScherm::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::ledger
