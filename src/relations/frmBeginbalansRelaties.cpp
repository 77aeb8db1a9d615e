/*
 * Enters the unpaid invoices a relation already has at the start of the books, from a modal
 * dialog. Choosing a relation in the left list runs ToonRelatie, which fills the grey fields,
 * opens the three invoice fields and remembers the number in getoond_. Booked lines gather in
 * regels_, in memory only, until cmdSave_Click hands them to SaveOpenstaandePosten in one call.
 * While regels_ holds a line the relation list is disabled, so the lines belong to a single
 * relation. FactuurRegelInBewerking is the index of the line being changed, or -1 for a new one,
 * and vullen_ is on while the code itself fills a field.
 */
#include "relations/frmBeginbalansRelaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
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
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "relations/OpenstaandePosten.h"
#include "relations/Relaties.h"
#include "shell/Dispatch.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

namespace tv::relations {

using namespace tv::common;

namespace {

const QColor Knop(241, 241, 237);

} // namespace

void OpenFrmBeginbalansRelaties(Session& s, QWidget* parent)
{
    frmBeginbalansRelaties f(s, parent);
    f.exec();
}

// bouw goes first because the later steps use the widgets it makes. InitRelatieInvoer leaves the
// invoice fields closed until a relation is chosen.
frmBeginbalansRelaties::frmBeginbalansRelaties(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    bouw();
    cmdSave->setEnabled(false);
    cmdOpenstaand->setEnabled(false);
    handel("Form_Load", [this] {
        if (!tabellen::HeeftRelaties(s_.database()) || !tabellen::HeeftRekeningen(s_.database()))
            BlokkeerInvoer();
        VulRelatieLijst();
    });
    InitRelatieInvoer();
    SetDefaultPointer();
}

void frmBeginbalansRelaties::bouw()
{
    setObjectName(QStringLiteral("frmBeginbalansRelaties"));
    setWindowTitle(ProductNaam);
    auto plaats = [&](QWidget* w, int x, int y, int b, int h = 315) { PlaatsTwips(w, x, y, b, h); };
    VastFormulier(this, 10245, 5880);
    {
        QPalette p = palette();
        p.setColor(QPalette::Button, Knop);
        setPalette(p);
    }
    // Headings are bold and in the highlight colour; a text that begins with "Factuur" gets the
    // colour without the bold, so the three column captions above the invoice fields stand out
    // from the ordinary field labels.
    auto label = [&](const QString& tekst, int x, int y, bool kop = false) {
        auto* l = new QLabel(tekst, this);
        if (kop || tekst.startsWith(u"Factuur")) {
            QFont f = l->font();
            f.setBold(kop);
            l->setFont(f);
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
            l->setPalette(p);
        }
        l->move(TwipsNaarPixels(this, x), TwipsNaarPixels(this, y));
        l->adjustSize();
        return l;
    };
    label(QStringLiteral("Inboeken beginbalans openstaande posten relaties"), 180, 120, true);
    label(QStringLiteral("Snelzoekfunctie"), 180, 600, true);
    label(QStringLiteral("Relatiegegevens"), 3780, 600, true);
    label(QStringLiteral("Zoek naar:"), 240, 960);
    ZoekText = new QLineEdit(this);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    plaats(ZoekText, 1500, 900, 1695);
    installKeyFilter(s_, ZoekText, {}, 10);
    // The second column gives up the width of the scrollbar.
    relaties = new RapportLijstModel(s_, {{QStringLiteral("Nummer"), 800}, {.kop = QStringLiteral("Omschrijving"), .breedte = 2130 - s_.ScrollbalkBreedte, .naarInhoud = true}},
                                     this);
    relaties->eersteKlikAflopend();
    lvwAlgemeen = NieuweRapportLijst(this, "lvwAlgemeen", relaties);
    plaats(lvwAlgemeen, 180, 1260, 3375, 4455);

    // Each row gives the field's number, x, y and width, then its label with the label's x and y.
    // Numbers 0 to 5 show the relation, 6 is the total of the lines, and 10, 11 and 12 are the
    // invoice's number, date and amount. The rest of the class addresses the fields by these
    // numbers; 7 to 9 do not exist.
    const std::vector<TwipsVak> vakken{{0, 4800, 960, 1215, "Relatienr.:", 3780, 1020},
                                  {1, 7860, 960, 2235, "Relatiesoort:", 6720, 1020},
                                  {2, 4800, 1320, 5295, "Naam:", 3780, 1380},
                                  {3, 4800, 1680, 5295, "Adres:", 3780, 1740},
                                  {4, 4800, 2040, 5295, "Woonplaats:", 3780, 2100},
                                  {5, 6480, 2400, 1215, "Openstaand bedrag:", 4800, 2460},
                                  {10, 3780, 3180, 1500, nullptr, 0, 0},
                                  {11, 5460, 3180, 1500, nullptr, 0, 0},
                                  {12, 7140, 3180, 1500, nullptr, 0, 0},
                                  {6, 3780, 5340, 1320, nullptr, 0, 0}};
    // Fills Usertext from the table, so everything that uses a field by number must come after
    // this call.
    TwipsVakken(this, vakken, 315, Usertext, [&](const QString& tekst, int x, int y) { label(tekst, x, y); });
    for (int i : {5, 6, 12})
        Usertext[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label(QStringLiteral("Factuurnummer"), 3840, 2820);
    label(QStringLiteral("Factuurdatum"), 5520, 2820);
    label(QStringLiteral("Factuurbedrag"), 7200, 2820);
    installKeyFilter(s_, Usertext[10], {}, 10);
    installDatumFilter(s_, Usertext[11]);
    installKeyFilter(s_, Usertext[12], QStringLiteral("bedrag"), 10);
    // Only a change of the amount judges the button here. A number or date emptied afterwards is
    // caught by the same check at the start of VerwerkFactuurRegel.
    connect(Usertext[12], &QLineEdit::textChanged, this, [this] {
        if (!vullen_)
            cmdBoekRegel->setEnabled(
                IsFactuurRegelCompleet(Usertext[10]->text(), Usertext[11]->text(), Usertext[12]->text()));
    });

    cmdOpenstaand = new QPushButton(this);
    cmdOpenstaand->setObjectName(QStringLiteral("cmdOpenstaand"));
    cmdOpenstaand->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    plaats(cmdOpenstaand, 7800, 2400, 435);
    cmdBoekRegel = new QPushButton(QStringLiteral("Verwerken..."), this);
    cmdBoekRegel->setObjectName(QStringLiteral("cmdBoekRegel"));
    plaats(cmdBoekRegel, 8700, 3180, 1335);
    journaal = new RapportLijstModel(
        s_, {{QStringLiteral("factuurnr."), 1585}, {QStringLiteral("datum"), 1600}, {QStringLiteral("bedrag"), 1600, true}},
        this);
    // The rows must keep the order of regels_, because a row number of this list is used directly
    // as an index into it. Were the list sorted, loading or deleting would hit another invoice.
    journaal->zetVasteVolgorde();
    lvwJournaal = NieuweRapportLijst(this, "lvwJournaal", journaal);
    plaats(lvwJournaal, 3780, 3600, 6315, 1620);
    lvwJournaal->installEventFilter(this);
    cmdDelete = new QPushButton(QStringLiteral("&Verwijder boekingsregel"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    plaats(cmdDelete, 5280, 5340, 1935, 375);
    cmdClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    plaats(cmdClose, 7320, 5340, 1335, 375);
    cmdSave = new QPushButton(QStringLiteral("&Opslaan"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    plaats(cmdSave, 8760, 5340, 1335, 375);
    // In a QDialog an auto-default button is pressed by Enter in a field; with this off, Enter
    // while typing an invoice books, saves or closes nothing.
    for (QPushButton* b : {cmdOpenstaand, cmdBoekRegel, cmdDelete, cmdClose, cmdSave})
        b->setAutoDefault(false);
    cmdDelete->setEnabled(false);

    connect(ZoekText, &QLineEdit::textChanged, this, [this] { handel("ZoekText_Change", [this] { ZoekText_Change(); }); });
    // Mouse and keyboard both end in lvwAlgemeen_Kies, the keyboard on release of the key, when
    // the arrow has already moved the current row.
    connect(lvwAlgemeen, &QTableView::clicked, this, [this] { handel("lvwAlgemeen_ItemClick", [this] { lvwAlgemeen_Kies(); }); });
    BijToetsLos(lvwAlgemeen, [this] { handel("lvwAlgemeen_KeyUp", [this] { lvwAlgemeen_Kies(); }); });
    connect(lvwJournaal, &QTableView::clicked, this, [this] { lvwJournaal_Kies(); });
    QWidget::setTabOrder(Usertext[10], Usertext[11]);
    QWidget::setTabOrder(Usertext[11], Usertext[12]);
    QWidget::setTabOrder(Usertext[12], cmdBoekRegel);
    QWidget::setTabOrder(cmdBoekRegel, cmdClose);
    QWidget::setTabOrder(cmdClose, cmdSave);

    // The invoice fields' checks; "&Sluiten" clicked leaves without them.
    veldregels_ = new Veldregels(s_, this, cmdClose, [this] { return vullen_; });
    // Entering a field turns its text into the form for typing; leaving it checks the text and
    // turns it back into the form for reading, or refuses it with a message.
    for (int i : {10, 11, 12}) {
        veldregels_->bijBinnenkomst(Usertext[i], [this, i](bool tab) { veldBinnen(i, tab); });
        veldregels_->bijVerlaten(Usertext[i], [this, i] { return veldVerlaten(i); });
    }
    veldregels_->knop(cmdBoekRegel, [this] { handel("cmdBoekRegel_Click", [this] { cmdBoekRegel_Click(); }); });
    veldregels_->knop(cmdDelete, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    // Not wrapped in handel like its neighbours: cmdSave_Click does its own error handling, since
    // it must know whether the save succeeded.
    veldregels_->knop(cmdSave, [this] { cmdSave_Click(); });
    veldregels_->knop(cmdOpenstaand, [this] { handel("cmdOpenstaand_Click", [this] { cmdOpenstaand_Click(); }); });
    veldregels_->knop(cmdClose, [this] { reject(); });
}

// Used when one of the constructor's two table checks fails. The list names all ten fields of the
// form.
void frmBeginbalansRelaties::BlokkeerInvoer()
{
    geblokkeerd_ = true;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12}) {
        Usertext[i]->clear();
        ZetUit(Usertext[i]);
    }
    cmdBoekRegel->setEnabled(false);
}

// Also called by ZoekText_Change to rebuild the list from the database. The tag keeps the relation
// number for ToonRelatie, so the lookup does not depend on the text in a cell.
void frmBeginbalansRelaties::VulRelatieLijst()
{
    std::vector<LijstRij> rijen;
    for (const tabellen::RelatieRegel& r : tabellen::RelatieLijst(s_.database(), tabellen::RelatieIndex::PrimaryKey))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.relnr), LijstWaarde::tekst(r.bedrijfsnaam.trimmed())}, .tag = r.relnr});
    // Tested before the rows are moved into the model, after which rijen can no longer be relied
    // on.
    if (rijen.empty())
        ZetUit(ZoekText);
    relaties->zet(std::move(rijen));
}

// Empties the three invoice fields and opens or closes them. As vullen_ is on while they are
// emptied, cmdBoekRegel is not judged again; ToonRelatie and cmdSave_Click therefore switch it off
// themselves afterwards.
void frmBeginbalansRelaties::invoer(bool aan)
{
    for (int i : {10, 11, 12}) {
        vullen_ = true;
        Usertext[i]->clear();
        vullen_ = false;
        Usertext[i]->setEnabled(aan);
        Usertext[i]->setReadOnly(!aan);
        ZetAchtergrond(Usertext[i], aan ? Venster() : Knopvlak());
    }
}

// The relation's fields and the total stay read-only for the life of the form; invoer opens and
// closes only fields 10 to 12.
void frmBeginbalansRelaties::InitRelatieInvoer()
{
    invoer(false);
    for (int i : {0, 1, 2, 3, 4, 5, 6}) {
        Usertext[i]->clear();
        Usertext[i]->setReadOnly(true);
        ZetAchtergrond(Usertext[i], Knopvlak());
        ZetTekstkleur(Usertext[i], Kleuren::Rood);
    }
}

void frmBeginbalansRelaties::ZoekText_Change()
{
    if (relaties->aantal() == 0)
        return;
    const QString tekst = ZoekText->text();
    // A blank search drops the selection and reads the whole list again.
    if (tekst.trimmed().isEmpty()) {
        lvwAlgemeen->clearSelection();
        relaties->leeg();
        VulRelatieLijst();
        return;
    }
    // The rows are taken from the model as it stands, so the position found is valid as a row of
    // the list whatever its order.
    std::vector<std::pair<QString, QString>> rijen;
    rijen.reserve(std::size_t(relaties->aantal()));
    for (int r = 0; r < relaties->aantal(); ++r)
        rijen.emplace_back(relaties->tekst(r, 0), relaties->tekst(r, 1));
    const int gevonden = ZoekInLijst(rijen, tekst);
    if (gevonden < 0) {
        lvwAlgemeen->clearSelection();
        return;
    }
    // Moving the current row emits no clicked signal: the search only points at a relation, and a
    // click or a key in the list loads it.
    lvwAlgemeen->setCurrentIndex(relaties->index(gevonden, 0));
    lvwAlgemeen->scrollTo(relaties->index(gevonden, 0));
}

// The test on isEnabled keeps getoond_ from changing while lines wait to be saved; otherwise they
// would be stored under another relation.
void frmBeginbalansRelaties::lvwAlgemeen_Kies()
{
    if (!lvwAlgemeen->isEnabled() || !HuidigeRijGeselecteerd(lvwAlgemeen))
        return;
    ToonRelatie(relaties->rij(lvwAlgemeen->currentIndex().row()).tag);
}

void frmBeginbalansRelaties::ToonRelatie(const QString& relnr)
{
    SetBusyPointer();
    const auto r = tabellen::LeesRelatie(s_.database(), relnr);
    SetDefaultPointer();
    // A relation that cannot be read leaves the screen and getoond_ as they were.
    if (!r)
        return;
    getoond_ = r->relnr;
    Usertext[0]->setText(r->relnr);
    // Relsoort 0 is a debtor; any other value shows as a creditor.
    Usertext[1]->setText(r->Relsoort == 0 ? QStringLiteral("Debiteur") : QStringLiteral("Crediteur"));
    Usertext[2]->setText(JoinVoorvoegsel(r->bedrijfsnaam));
    Usertext[3]->setText(JoinVoorvoegsel(r->Bedrijfsadres1) + Spatie + r->bedrijfshuisnr);
    Usertext[4]->setText(FormatPostcode(r->Bedrijfspostkode) + Spatie + r->Bedrijfswoonplaats);
    Usertext[5]->setText(FormatBedrag(s_, r->SALDO));
    // A balance that shows as 0,00 has nothing open.
    cmdOpenstaand->setEnabled(!OpCentenAfgerond(r->SALDO).isZero());
    invoer(true);
    // Puts the relation in the session's shared dialog fields, entries 0 to 14, after clearing
    // what an earlier one left. cmdOpenstaand_Click passes no relation number of its own when it
    // opens its form.
    ClearDialoogVelden(s_);
    DialoogVeldenLijst velden;
    VulDialoogVelden(velden, *r);
    for (int i = 0; i <= 14; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)] = velden[std::size_t(i)];
    Usertext[10]->setFocus(Qt::OtherFocusReason);
    cmdBoekRegel->setEnabled(false);
}

void frmBeginbalansRelaties::veldBinnen(int i, bool tab)
{
    QLineEdit* e = Usertext[i];
    // While being typed the date is held to 8 characters; veldVerlaten widens this to 11 for the
    // form it shows.
    if (i == 11) {
        setKeyFilterMaxLengte(e, 8);
        if (!e->text().isEmpty()) {
            vullen_ = true;
            e->setText(ParseDatum(e->text()));
            vullen_ = false;
        }
    } else if (i == 12) {
        // An empty or unreadable amount becomes zero on entry. vullen_ keeps this rewriting from
        // enabling the booking button before the user has typed anything.
        vullen_ = true;
        ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
        vullen_ = false;
    }
    // Reached by Tab, the whole text is selected so that typing replaces it; after a mouse click
    // the caret stays where it was put.
    if (tab)
        e->selectAll();
}

// Returns nothing when the field may be left, or the refusal to show. A closed field is not
// checked, so moving through the form without a relation gives no messages.
std::optional<Weigering> frmBeginbalansRelaties::veldVerlaten(int i)
{
    QLineEdit* e = Usertext[i];
    if (e->isReadOnly() || !e->isEnabled())
        return std::nullopt;
    if (i == 10) {
        // Looks only at the lines not yet saved; cmdBoekRegel_Click looks in the database. The
        // index of the line being changed goes along, so that its own number does not count as a
        // duplicate.
        if (FactuurnrInLijst(regels_, e->text(), FactuurRegelInBewerking))
            return Weigering{.melding = QStringLiteral("Dit factuurnummer is reeds ingegeven - opnieuw s.v.p"),
                             .icoon = ui::vbInformation,
                             .legen = {-1}};
    } else if (i == 11) {
        QString invoer = e->text();
        // An empty date may be left behind, so the user can go back to the number; completeness is
        // judged when the line is booked.
        if (invoer.isEmpty()) {
            setKeyFilterMaxLengte(e, 0);
            return std::nullopt;
        }
        QString resultaat;
        if (!CheckDatum(s_, invoer, resultaat, true) || resultaat.isEmpty())
            return Weigering{.melding = QStringLiteral("Er is geen correcte factuurdatum ingegeven."), .legen = {-1}};
        // The limit is widened before the date is written in its longer form.
        setKeyFilterMaxLengte(e, 11);
        vullen_ = true;
        ToonDatum(e, ConvertDatum(resultaat, true));
        vullen_ = false;
    } else if (i == 12) {
        // Here vullen_ is off, so if formatting alters the text the textChanged handler judges the
        // booking button again.
        ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
    }
    return std::nullopt;
}

void frmBeginbalansRelaties::cmdBoekRegel_Click()
{
    if (!getoond_)
        return;
    SetBusyPointer();
    // Restores the pointer on every way out, an exception included. The refusal below also does it
    // by hand, so that the message does not appear under a busy pointer.
    struct Wijzer {
        ~Wijzer() { SetDefaultPointer(); }
    } wijzer;
    if (FactuurnrBekendBijRelatie(s_.database(), *getoond_, Usertext[10]->text())) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("Dit factuurnummer komt reeds bij deze relatie voor! - opnieuw s.v.p."),
                  ui::vbInformation, {}, this);
        // Only the number is emptied; the date and amount stay for a second try.
        Usertext[10]->clear();
        Usertext[10]->setFocus(Qt::OtherFocusReason);
        return;
    }
    VerwerkFactuurRegel();
    Usertext[10]->setFocus(Qt::OtherFocusReason);
}

void frmBeginbalansRelaties::VerwerkFactuurRegel()
{
    if (!IsFactuurRegelCompleet(Usertext[10]->text(), Usertext[11]->text(), Usertext[12]->text()))
        return;
    // The amount as the field shows it, in cents.
    FactuurRegel r{Usertext[10]->text().trimmed(), VeldDatum(Usertext[11]),
                   OpCentenAfgerond(VeldBedrag(s_, Usertext[12]).value_or(Currency()))};
    // An index inside the list replaces that line, and -1 adds one. With three lines and index 1
    // the second is overwritten and the count stays three.
    if (FactuurRegelInBewerking >= 0 && FactuurRegelInBewerking < int(regels_.size()))
        regels_[std::size_t(FactuurRegelInBewerking)] = r;
    else
        regels_.push_back(r);
    toonRegels();
    BerekenTotaal();
    cmdSave->setEnabled(true);
    // The date is left in its field for the next invoice, while number and amount are emptied.
    vullen_ = true;
    Usertext[10]->clear();
    Usertext[12]->clear();
    vullen_ = false;
    cmdDelete->setEnabled(false);
    // Without this the next booking would overwrite the line just changed.
    FactuurRegelInBewerking = -1;
}

// Rebuilds the whole list from regels_, so row n always shows regels_[n]. Call it after each
// change of regels_.
void frmBeginbalansRelaties::toonRegels()
{
    std::vector<LijstRij> rijen;
    for (const FactuurRegel& r : regels_)
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.faktuurnr), LijstWaarde::tekst(FormatDatum(r.datum)),
                                    LijstWaarde::tekst(FormatBedrag(s_, r.bedrag))}});
    journaal->zet(std::move(rijen));
}

void frmBeginbalansRelaties::lvwJournaal_Kies()
{
    if (!HuidigeRijGeselecteerd(lvwJournaal))
        return;
    LaadFactuurRegel(lvwJournaal->currentIndex().row());
}

// Brings a booked line back into the fields. The line stays in regels_ and is replaced only when
// it is booked again.
void frmBeginbalansRelaties::LaadFactuurRegel(int regel)
{
    if (regel < 0 || regel >= int(regels_.size()))
        return;
    FactuurRegelInBewerking = regel;
    const FactuurRegel& r = regels_[std::size_t(regel)];
    vullen_ = true;
    Usertext[10]->setText(r.faktuurnr);
    ToonDatum(Usertext[11], r.datum);
    ToonBedrag(s_, Usertext[12], r.bedrag);
    vullen_ = false;
    Usertext[10]->setFocus(Qt::OtherFocusReason);
    cmdDelete->setEnabled(true);
    // Set by hand, because vullen_ kept the textChanged handler silent while the fields were
    // filled.
    cmdBoekRegel->setEnabled(true);
}

void frmBeginbalansRelaties::cmdDelete_Click()
{
    if (!HuidigeRijGeselecteerd(lvwJournaal))
        return;
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze factuur wilt verwijderen ?"),
                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) == ui::vbYes) {
        VerwijderFactuurRegel();
        if (regels_.empty())
            cmdSave->setEnabled(false);
        // The fields still hold the deleted invoice, which would otherwise be there to book anew.
        ResetInvoerVelden();
        BerekenTotaal();
    }
    // Also after a No: the line must be chosen again before it can be deleted, as only
    // LaadFactuurRegel switches this button on.
    cmdDelete->setEnabled(false);
}

void frmBeginbalansRelaties::VerwijderFactuurRegel()
{
    // The row is read before toonRegels replaces the rows of the list.
    const int r = lvwJournaal->currentIndex().row();
    if (r >= 0 && r < int(regels_.size()))
        regels_.erase(regels_.begin() + r);
    toonRegels();
    // Erasing shifts the later lines down: with the second of three gone, index 1 would now name
    // the former third line.
    FactuurRegelInBewerking = -1;
}

void frmBeginbalansRelaties::ResetInvoerVelden() { invoer(true); }

// Besides showing the total this locks or frees the relation list: the first booked line locks it
// and deleting the last one frees it. The qualified name is needed because the member hides the
// free function.
void frmBeginbalansRelaties::BerekenTotaal()
{
    lvwAlgemeen->setEnabled(regels_.empty());
    Usertext[6]->setText(FormatBedrag(s_, relations::BerekenTotaal(regels_)));
}

void frmBeginbalansRelaties::cmdSave_Click()
{
    if (!getoond_ || regels_.empty())
        return;
    // Both buttons go off before the write, so the same lines cannot be saved twice or changed
    // meanwhile.
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(false);
    const bool gelukt = MetFoutafhandeling(
        [this] { SaveOpenstaandePosten(s_, s_.database(), *getoond_, regels_); },
        MeldOnbekendeFout(s_, this, {QStringLiteral("Beginbalans relaties"), QStringLiteral("SaveOpenstaandePosten")},
                          QStringLiteral("De openstaande posten zijn niet opgeslagen.")));
    if (!gelukt) {
        // The lines stay on the screen to be saved again.
        cmdSave->setEnabled(true);
        return;
    }
    // Must be emptied after a successful save, or closing would warn of unprocessed invoices and a
    // second save would offer the same lines again.
    regels_.clear();
    toonRegels();
    FactuurRegelInBewerking = -1;
    // Freed directly, since BerekenTotaal is not called here; the total field is emptied rather
    // than set to zero.
    lvwAlgemeen->setEnabled(true);
    for (int i : {0, 1, 2, 3, 4, 5, 6})
        Usertext[i]->clear();
    invoer(false);
    cmdBoekRegel->setEnabled(false);
    cmdOpenstaand->setEnabled(false);
    // With no relation shown, booking and saving return at once until another is chosen.
    getoond_.reset();
}

void frmBeginbalansRelaties::cmdOpenstaand_Click()
{
    // Tells the opened form where it was called from; cleared afterwards so a later opening from
    // elsewhere does not inherit it.
    s_.overdracht.DialoogContext = AanroepBeginbalansRelaties;
    shell::OpenFormulier(s_, QStringLiteral("frmOpenstaandePosten"), this);
    s_.overdracht.DialoogContext.clear();
}

bool frmBeginbalansRelaties::eventFilter(QObject* o, QEvent* e)
{
    if (o == lvwJournaal && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Return and the keypad's Enter load the current line as a click does, and go no further
        // to the table or the dialog.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            lvwJournaal_Kies();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Without waiting lines the form closes unasked; otherwise only a Yes lets it close, with No as
// the default button.
bool frmBeginbalansRelaties::sluitenMag(const QString& vraag)
{
    if (regels_.empty())
        return true;
    return s_.MsgBox(vraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) == ui::vbYes;
}

// Reached by "&Sluiten" and, through QDialog, by Escape; the window's close button comes in
// through closeEvent.
void frmBeginbalansRelaties::reject()
{
    if (!sluitenMag(QStringLiteral("Let op: Er zijn facturen aangetroffen die nog niet verwerkt zijn!") + CrLf + CrLf +
                    QStringLiteral("Weet u zeker dat u het boeken van de openstaande facturen wilt beëindigen?") + CrLf +
                    QStringLiteral("(De onverwerkte boeking gaat bij het sluiten verloren.)")))
        return;
    regels_.clear();
    QDialog::reject();
}

void frmBeginbalansRelaties::closeEvent(QCloseEvent* e)
{
    if (!sluitenMag(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!") + CrLf + CrLf +
                    QStringLiteral("Weet u zeker dat u het inboeken van de openstaande facturen wilt beëindigen?") + CrLf +
                    QStringLiteral("(De onverwerkte boeking gaat bij het sluiten verloren.)"))) {
        e->ignore();
        return;
    }
    // Emptied before the base call, because QDialog::closeEvent calls reject, which would
    // otherwise put the question a second time.
    regels_.clear();
    QDialog::closeEvent(e);
}

} // namespace tv::relations
