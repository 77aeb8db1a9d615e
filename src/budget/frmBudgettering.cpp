/*
 * Implements one budget screen in two variants, chosen by soort_: entering budgets, with the
 * actual balance and last year beside them, and booking budget data. An account picked in the list
 * or typed by number goes through ClearBudgetVelden and ShowBudgetRekening, which look up the
 * stored row for the year and cost centre. Edits stay in the fields until cmdSave_Click turns them
 * into a row and writes it. NieuwBudget and BudgetSleutel remember whether a stored row is on
 * screen and under which key, and SchermVullen marks changes made by code so that the combo
 * handler ignores them.
 */
#include "budget/frmBudgettering.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"

#include <QtCore/QEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::budget {

using namespace tv::common;

namespace {

// Index 0 is January, in step with the field ids: label i belongs to VeldJanuari + i, and on the
// entry screen also to VeldVorigJanuari + i.
const char* const Maanden[] = {"jan.", "febr.", "maart", "april", "mei", "juni", "juli", "aug.", "sept.", "okt.", "nov.", "dec."};

} // namespace

// The widgets must exist before laden fills them, so bouw runs first. Only the loading goes
// through handel_, under the name Form_Load.
BudgetScherm::BudgetScherm(Session& s, Soort soort, QWidget* parent)
    : QDialog(parent), s_(s), soort_(soort),
      handel_(s, this, soort == Soort::Invoer ? QStringLiteral("Budgettering") : QStringLiteral("Inboeken budgetgegevens")),
      rapport_(s)
{
    Wachtpointer wacht;
    bouw();
    handel_("Form_Load", [this] { laden(); });
}

// Brings the screen to its starting state: no account shown, every budget field and combo closed,
// and only the year and the account number open for input. Without accounts the year and number
// are closed as well.
void BudgetScherm::laden()
{
    // Form_Load
    for (QPushButton* b : {cmdSave, cmdDelete, cmdAnnuleren})
        b->setEnabled(false);
    FillCodeCombo(Usercombo[0], CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
    Usercombo[1]->addItems({QStringLiteral("Kosten"), QStringLiteral("Opbrengst")});
    Usercombo[2]->addItems({QStringLiteral("Procentueel"), QStringLiteral("Eigen verdeling")});
    // Adding items to an empty combo makes Qt select index 0 and signal it. Those signals came
    // before this flag and do no harm, because no account is shown and the total is still empty;
    // the reset to -1 below is covered by the flag.
    SchermVullen = true;
    for (QComboBox* c : Usercombo)
        c->setCurrentIndex(-1);
    for (int i = VeldOmschrijving; i <= VeldDecember; ++i) {
        zet(i, QString());
        invoer(i, false, false);
    }
    for (int i = 0; i < 3; ++i)
        combo(i, false, false, false);
    // The bookkeeping year is the proposal. It has to be in place before an account is picked,
    // because ShowBudgetRekening reads the year from this field.
    zet(VeldJaar, tabellen::LeesUserGegevens(s_.database()).Boekjaar);
    SchermVullen = false;
    cmdPrinten->setEnabled(tabellen::HeeftBudgetten(s_.database()));
    if (tabellen::HeeftRekeningen(s_.database()))
        FillRekeningList();
    else
        DisableBudgetScherm();
}

BudgetScherm::~BudgetScherm() = default;

// Builds the widgets for both variants, then sets the key filters and locks, and connects the
// handlers last. The fields are created before the layouts because the grids place them by id.
void BudgetScherm::bouw()
{
    const bool invoerScherm = soort_ == Soort::Invoer;
    setObjectName(invoerScherm ? QStringLiteral("frmBudgettering") : QStringLiteral("frmBeginbalansBudget"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, invoerScherm ? QStringLiteral("Invoeren van budgetgegevens") : QStringLiteral("Budgetgegevens inboeken"));
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);

    auto* links = new QVBoxLayout;
    ZoekText = Zoekvak(this, links);
    // The width of the scroll bar is taken off the second column, so that the bar fits beside both
    // columns.
    rekeningen = new RapportLijstModel(
        s_, {{QStringLiteral("Nummer"), 800}, {.kop = QStringLiteral("Omschrijving"), .breedte = 2545 - s_.ScrollbalkBreedte, .naarInhoud = true}},
        this);
    rekeningen->zetVasteVolgorde();
    lvwAlgemeen = NieuweLijst(this, "lvwAlgemeen", rekeningen);
    links->addWidget(lvwAlgemeen, 1);
    midden->addLayout(links);

    auto maakVeld = [&](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[i] = e;
        return e;
    };
    for (int i = 0; i <= laatsteVeld(); ++i)
        maakVeld(i);
    // This id lies outside the run from 0 to laatsteVeld(), so the field needs its own creation,
    // and loops over that run do not clear or lock it.
    if (invoerScherm)
        maakVeld(VeldWerkelijkSaldo);
    for (int i = 0; i < 3; ++i) {
        Usercombo[std::size_t(i)] = new VergrendelCombo(this);
        Usercombo[std::size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
    }
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(VetLabel(this, QStringLiteral("Budgetgegevens")));
    auto* g = new QGridLayout;
    auto label = [&](const QString& t) { return new QLabel(t, this); };
    cmdRekeningschema = new QToolButton(this);
    cmdRekeningschema->setObjectName(QStringLiteral("cmdRekeningschema"));
    cmdRekeningschema->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdRekeningschema->setToolTip(QStringLiteral("Rekeningschema"));
    auto* rek = new QHBoxLayout;
    rek->addWidget(Usertext[VeldRekening]);
    rek->addWidget(cmdRekeningschema);
    g->addWidget(label(QStringLiteral("Budgetjaar:")), 0, 0);
    g->addWidget(Usertext[VeldJaar], 0, 1);
    g->addWidget(label(QStringLiteral("Grootboekrekeningnr.:")), 1, 0);
    g->addLayout(rek, 1, 1);
    if (invoerScherm) {
        g->addWidget(label(QStringLiteral("Kostenplaats:")), 2, 0);
        g->addWidget(Usercombo[0], 2, 1);
        g->addWidget(label(QStringLiteral("Omschrijving:")), 3, 0);
        g->addWidget(Usertext[VeldOmschrijving], 3, 1);
        g->addWidget(label(QStringLiteral("Soort rek.:")), 4, 0);
        g->addWidget(Usertext[VeldSoort], 4, 1);
        DCLabel = new QLabel(this);
        DCLabel->setObjectName(QStringLiteral("DCLabel"));
        DCLabel->setMinimumWidth(DCLabel->fontMetrics().horizontalAdvance(QStringLiteral("cr.")) + 4);
        auto* saldo = new QHBoxLayout;
        saldo->addWidget(Usertext[VeldWerkelijkSaldo]);
        saldo->addWidget(DCLabel);
        g->addWidget(label(QStringLiteral("Werkelijk saldo:")), 0, 2);
        g->addLayout(saldo, 0, 3);
        g->addWidget(label(QStringLiteral("Budgetbedrag:")), 1, 2);
        g->addWidget(Usertext[VeldTotaal], 1, 3);
        g->addWidget(label(QStringLiteral("Kosten/Opbrengst:")), 2, 2);
        g->addWidget(Usercombo[1], 2, 3);
        g->addWidget(label(QStringLiteral("Methode:")), 3, 2);
        g->addWidget(Usercombo[2], 3, 3);
    } else {
        g->addWidget(label(QStringLiteral("Soort rek.:")), 1, 2);
        g->addWidget(Usertext[VeldSoort], 1, 3);
        g->addWidget(label(QStringLiteral("Kostenplaats:")), 2, 0);
        g->addWidget(Usercombo[0], 2, 1);
        g->addWidget(label(QStringLiteral("Omschrijving:")), 3, 0);
        g->addWidget(Usertext[VeldOmschrijving], 3, 1, 1, 3);
        g->addWidget(label(QStringLiteral("Budgetbedrag:")), 4, 0);
        g->addWidget(Usertext[VeldTotaal], 4, 1);
        g->addWidget(label(QStringLiteral("Kosten/Opbrengst:")), 5, 0);
        g->addWidget(Usercombo[1], 5, 1);
        g->addWidget(label(QStringLiteral("Methode:")), 6, 0);
        g->addWidget(Usercombo[2], 6, 1);
    }
    rechts->addLayout(g);

    // The months: two rows of six, or four columns of three on the booking screen.
    auto maandBlok = [&](const QString& kop, int eerste) {
        rechts->addWidget(VetLabel(this, kop));
        auto* m = new QGridLayout;
        for (int i = 0; i < 12; ++i) {
            // Each month takes two grid columns, label and field. August (i = 7) lands on the
            // entry screen in row 1, column 1, so grid columns 2 and 3; on the booking screen in
            // row 1, column 2, so grid columns 4 and 5.
            const int rij = invoerScherm ? (i / 6) : (i % 3);
            const int kolom = invoerScherm ? (i % 6) : (i / 3);
            m->addWidget(label(QString::fromUtf8(Maanden[i])), rij, 2 * kolom);
            m->addWidget(Usertext[eerste + i], rij, 2 * kolom + 1);
        }
        rechts->addLayout(m);
    };
    maandBlok(invoerScherm ? QStringLiteral("Maandrecapitulatie budgetbedrag") : QStringLiteral("Maandrecapitulatie budgetbedragen"),
              VeldJanuari);
    if (invoerScherm) {
        rechts->addWidget(VetLabel(this, QStringLiteral("Budgetgegevens vorig jaar")));
        auto* v = new QGridLayout;
        v->addWidget(label(QStringLiteral("Vorig jaar:")), 0, 0);
        v->addWidget(Usertext[VeldVorigJaar], 0, 1);
        v->addWidget(label(QStringLiteral("Afwijking:")), 0, 2);
        v->addWidget(Usertext[VeldAfwijking], 0, 3);
        v->addWidget(label(QStringLiteral("Werkelijk:")), 1, 0);
        v->addWidget(Usertext[VeldVorigWerkelijk], 1, 1);
        v->addWidget(label(QStringLiteral("Kosten/Opbrengst:")), 1, 2);
        v->addWidget(Usertext[VeldVorigSoort], 1, 3);
        rechts->addLayout(v);
        auto* m = new QGridLayout;
        for (int i = 0; i < 12; ++i) {
            m->addWidget(label(QString::fromUtf8(Maanden[i])), i / 6, 2 * (i % 6));
            m->addWidget(Usertext[VeldVorigJanuari + i], i / 6, 2 * (i % 6) + 1);
        }
        rechts->addLayout(m);
    }
    rechts->addStretch();
    midden->addLayout(rechts, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdSave = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdAnnuleren = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    hoofd->addLayout(knoppen);

    // Key kinds and lengths; the display fields are locked and no tab stops.
    installKeyFilter(s_, Usertext[VeldJaar], QStringLiteral("numeriek"), 4);
    installKeyFilter(s_, Usertext[VeldRekening], QString(), s_.PositiesGrbnr);
    for (int i = VeldTotaal; i <= VeldDecember; ++i)
        installKeyFilter(s_, Usertext[i], QStringLiteral("bedrag"), 12);
    for (int i : {int(VeldOmschrijving), int(VeldSoort)})
        Usertext[i]->setFocusPolicy(Qt::NoFocus);
    // The commas join three calls into one loop body: no focus, read-only and the grey background
    // all apply to each field of last year.
    if (invoerScherm)
        for (int i = VeldVorigJaar; i <= laatsteVeld(); ++i)
            Usertext[i]->setFocusPolicy(Qt::NoFocus), Usertext[i]->setReadOnly(true), ZetAchtergrond(Usertext[i], Knopvlak());
    for (int i = VeldTotaal; i <= laatsteVeld(); ++i)
        Usertext[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (invoerScherm) {
        Usertext[VeldWerkelijkSaldo]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Usertext[VeldWerkelijkSaldo]->setReadOnly(true);
        Usertext[VeldWerkelijkSaldo]->setFocusPolicy(Qt::NoFocus);
        ZetAchtergrond(Usertext[VeldWerkelijkSaldo], Knopvlak());
    }

    regels_ = new Veldregels(s_, this, cmdClose, [this] { return SchermVullen; });
    // Only the account number and the total are checked on leaving. The year has no such rule:
    // changing it while an account is shown looks up nothing, and the new year counts at the next
    // lookup or when saving.
    regels_->bijVerlaten(Usertext[VeldRekening],
                         [this] { return handel_.check("Usertext_LostFocus", [this] { return rekeningVerlaten(); }); });
    regels_->bijVerlaten(Usertext[VeldTotaal],
                         [this] { return handel_.check("Usertext_LostFocus", [this] { return totaalVerlaten(); }); });
    for (int i = 0; i <= VeldDecember; ++i) {
        QLineEdit* e = Usertext[i];
        regels_->bijBinnenkomst(e, [this, e](bool tab) { binnen(e, tab); });
    }
    regels_->knop(cmdSave, handel_.wikkel("cmdSave_Click", [this] { cmdSave_Click(); }));
    regels_->knop(cmdDelete, handel_.wikkel("cmdDelete_Click", [this] { cmdDelete_Click(); }));
    regels_->knop(cmdAnnuleren, handel_.wikkel("cmdAnnuleren_Click", [this] { cmdAnnuleren_Click(); }));
    regels_->knop(cmdPrinten, handel_.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(cmdClose, [this] { cmdClose_Click(); });
    regels_->knop(cmdRekeningschema, handel_.wikkel("cmdRekeningschema_Click", [this] { cmdRekeningschema_Click(); }));
    for (int i = 0; i < 3; ++i)
        connect(Usercombo[std::size_t(i)], &QComboBox::currentIndexChanged, this,
                handel_.wikkel("Usercombo_Click", [this, i] { Usercombo_Click(i); }));
    connect(ZoekText, &QLineEdit::textChanged, this, handel_.wikkel("ZoekText_Change", [this] { ZoekText_Change(); }));
    // Mouse and keyboard share one handler, so walking through the list with the keys shows
    // accounts just as clicking does.
    const auto kies = handel_.wikkel("lvwAlgemeen_Click", [this] { lvwAlgemeen_Click(); });
    BijKlikLos(lvwAlgemeen, kies);
    BijToetsLos(lvwAlgemeen, kies);
    ZoekNaarLijst(ZoekText, lvwAlgemeen);
}

// Gives nullptr for an id this variant does not have; cmdSave_Click uses it to find the field a
// refusal points at.
QWidget* BudgetScherm::veld(int i) const
{
    const auto it = Usertext.find(i);
    return it == Usertext.end() ? nullptr : it->second;
}

void BudgetScherm::zet(int i, const QString& tekst)
{
    // The count test comes first because operator[] would add an empty entry for an id that is
    // missing here. Such an id is skipped, so callers need not know the variant.
    if (QLineEdit* e = Usertext.count(i) ? Usertext[i] : nullptr)
        e->setText(tekst);
}

// Input and colour are set apart, so that a field can be white yet read-only, as the description
// is while an account is shown. Unlike zet, an id that is not on the screen throws from at().
void BudgetScherm::invoer(int i, bool aan, bool wit)
{
    QLineEdit* e = Usertext.at(i);
    e->setReadOnly(!aan);
    ZetAchtergrond(e, wit ? Venster() : Knopvlak());
}

// Three separate states: aan enables the box, wit sets the background and kiezen unlocks the
// choice. After a save, for instance, the boxes are enabled but grey and locked.
void BudgetScherm::combo(int i, bool aan, bool wit, bool kiezen)
{
    VergrendelCombo* c = Usercombo[std::size_t(i)];
    c->setEnabled(aan);
    c->setLocked(!kiezen);
    ZetAchtergrond(c, wit ? Venster() : Knopvlak());
}

// Arriving by tab selects the whole text, so typing replaces it; arriving another way drops the
// selection, so the text can be edited in place.
void BudgetScherm::binnen(QLineEdit* e, bool tab)
{
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// Reloads the full list from the database, in number order and without subtotal lines. It also
// undoes a list that rekeningVerlaten emptied or replaced by its search result. Without accounts
// the search box is closed.
void BudgetScherm::FillRekeningList()
{
    rekeningen->leeg();
    if (!tabellen::HeeftRekeningen(s_.database())) {
        ZoekText->setEnabled(false);
        ZetAchtergrond(ZoekText, Knopvlak());
        return;
    }
    ZoekText->setEnabled(true);
    ZetAchtergrond(ZoekText, Venster());
    std::vector<tabellen::RekeningNaam> lijst;
    tabellen::LeesRekeningNamen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder,
                                [&](tabellen::RekeningNaam&& r) { lijst.push_back(std::move(r)); });
    toonLijst(lijst);
}

void BudgetScherm::toonLijst(const std::vector<tabellen::RekeningNaam>& lijst)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(lijst.size());
    // The tag carries the account number as it was read; lvwAlgemeen_Click looks the account up by
    // the tag and not by the cell text.
    for (const tabellen::RekeningNaam& r : lijst)
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr), LijstWaarde::tekst(r.Omschrijving.trimmed())},
                         .tag = r.GrootboekReknr});
    rekeningen->zet(std::move(rijen));
}

// Searches the rows now in the list, not the database, so after a search by number only those
// results are covered. A match is selected and scrolled into view, but its budget appears only
// after a click or key in the list itself.
void BudgetScherm::ZoekText_Change()
{
    if (rekeningen->aantal() == 0)
        return;
    std::vector<std::pair<QString, QString>> rijen;
    rijen.reserve(std::size_t(rekeningen->aantal()));
    for (int r = 0; r < rekeningen->aantal(); ++r)
        rijen.emplace_back(rekeningen->tekst(r, 0), rekeningen->tekst(r, 1));
    const int gevonden = ZoekInLijst(rijen, ZoekText->text());
    if (gevonden < 0) {
        lvwAlgemeen->clearSelection();
        return;
    }
    KiesRij(lvwAlgemeen, gevonden);
    lvwAlgemeen->scrollTo(rekeningen->index(gevonden, 0));
}

void BudgetScherm::lvwAlgemeen_Click()
{
    if (rekeningen->aantal() == 0 || !lvwAlgemeen->isEnabled())
        return;
    Wachtpointer wacht;
    // VorigeSelectie counts from 1, with 0 for nothing chosen yet: the third row has index 2, is
    // kept as 3 and is read back as rij(2). With no row selected, the earlier choice is used
    // again.
    if (HuidigeRijGeselecteerd(lvwAlgemeen))
        VorigeSelectie = HuidigeRij(lvwAlgemeen) + 1;
    // The remembered position can lie past the end, because rekeningVerlaten may have put a
    // shorter list in place since then.
    if (VorigeSelectie < 1 || VorigeSelectie > rekeningen->aantal())
        return;
    GekozenRekening = rekeningen->rij(VorigeSelectie - 1).tag;
    // If the account can no longer be read, the fields keep what they show.
    if (const auto r = tabellen::LeesRekening(s_.database(), GekozenRekening)) {
        ClearBudgetVelden();
        ShowBudgetRekening(*r);
    }
}

// Looks up the typed account number when the field is left; an empty field passes. The list is
// emptied before the search, so it stays empty unless the result brings rows of its own. An
// unknown number is refused with a message.
std::optional<Weigering> BudgetScherm::rekeningVerlaten()
{
    const QString tekst = Usertext[VeldRekening]->text();
    if (tekst.trimmed().isEmpty())
        return std::nullopt;
    rekeningen->leeg();
    const RekeningKeuze k = ZoekRekening(s_.database(), tekst, s_.PositiesGrbnr);
    switch (k.uitkomst) {
    case RekeningKeuze::Uitkomst::Geen:
        return std::nullopt;
    case RekeningKeuze::Uitkomst::Onbekend:
        return Weigering{OnbekendeRekeningMelding, ui::vbCritical | ui::vbOKOnly};
    case RekeningKeuze::Uitkomst::Gevonden:
        if (!k.lijst.empty())
            toonLijst(k.lijst);
        ClearBudgetVelden();
        ShowBudgetRekening(*k.rekening);
        return std::nullopt;
    // Several candidates are not a refusal: they are shown, the typed text is dropped and the
    // focus goes to the search box, so the user picks from the list.
    case RekeningKeuze::Uitkomst::Keuzelijst:
        toonLijst(k.lijst);
        Usertext[VeldRekening]->clear();
        FocusTerug(ZoekText);
        return std::nullopt;
    }
    return std::nullopt;
}

// Checks and rounds the total on leaving and carries it into the months. VerlaatTotaal hears
// whether the method is index 0, Procentueel; own distribution and no method at all both count as
// not proportional.
std::optional<Weigering> BudgetScherm::totaalVerlaten()
{
    VerdeeldTotaal = Currency();
    const Bedragwaarde totaal = VeldBedragwaarde(s_, Usertext[VeldTotaal]);
    const TotaalVerlaten v = VerlaatTotaal(totaal.leeg, totaal.bedrag, Usercombo[2]->currentIndex() == 0);
    switch (v.uitkomst) {
    case TotaalVerlaten::Uitkomst::Niets:
        return std::nullopt;
    case TotaalVerlaten::Uitkomst::TerugInVeld:
        return Weigering{}; // the focus goes back without a message
    case TotaalVerlaten::Uitkomst::Ongeldig:
        return Weigering{OnjuistBedragMelding, ui::vbExclamation | ui::vbOKOnly};
    case TotaalVerlaten::Uitkomst::Afgerond:
        break;
    }
    SchermVullen = true;
    Usertext[VeldTotaal]->setText(v.totaal);
    // With a split, all twelve months are overwritten and opened for input. Without one, only
    // December receives the total and the other months keep their text.
    if (v.maanden) {
        zetMaanden(*v.maanden);
        for (int i = VeldJanuari; i <= VeldDecember; ++i)
            invoer(i, true, true);
    } else {
        zet(VeldDecember, v.totaal);
    }
    SchermVullen = false;
    return std::nullopt;
}

void BudgetScherm::zetMaanden(const std::array<std::int64_t, 12>& m)
{
    for (int i = 0; i < 12; ++i)
        zet(VeldJanuari + i, VeldTekst(m[std::size_t(i)]));
}

// Fills the screen for one account and looks up its budget for the year in the field and the cost
// centre in the combo. After a new pick ClearBudgetVelden has reset that combo, so the first
// lookup runs without a chosen centre; a call from Usercombo_Click keeps the centre just chosen.
void BudgetScherm::ShowBudgetRekening(const tabellen::RekeningRij& r)
{
    SchermVullen = true;
    // When Usercombo_Click calls, r refers to the contents of getoond_ itself. Assigning it to
    // itself is harmless, but getoond_ must not be reset while r is still being read.
    getoond_ = r;
    cmdDelete->setEnabled(false);
    NieuwBudget = false;
    zet(VeldRekening, r.GrootboekReknr.trimmed());
    zet(VeldOmschrijving, r.Omschrijving.trimmed());
    zet(VeldSoort, r.SoortRek == 0 ? QStringLiteral("Balansrek.") : QStringLiteral("V&W-rek."));
    // The cost centre can be chosen only for an account that is kept by cost centre; otherwise the
    // box is disabled, grey and locked.
    combo(0, r.Kostenplaats, r.Kostenplaats, r.Kostenplaats);
    if (soort_ == Soort::Invoer) {
        const WerkelijkSaldo saldo = SaldoVan(r);
        zet(VeldWerkelijkSaldo, FormatBedrag(s_, saldo.bedrag));
        DCLabel->setText(saldo.credit ? QStringLiteral("cr.") : QStringLiteral("dt."));
    }
    // The booking sign gives the first proposal: D selects Kosten, C selects Opbrengst, and
    // another sign leaves the box alone. A stored budget row overrules this below.
    if (r.BoekingsTeken == u"D")
        Usercombo[1]->setCurrentIndex(0);
    else if (r.BoekingsTeken == u"C")
        Usercombo[1]->setCurrentIndex(1);
    const BudgetWeergave w = LeesWeergave(s_.database(), r.GrootboekReknr.trimmed(), GetCodeComboValue(Usercombo[0], -1),
                                          Usertext[VeldJaar]->text(), soort_ == Soort::Invoer);
    if (!w.huidig) {
        // BudgetSleutel is not touched here and may still hold the key of an earlier row, so
        // NieuwBudget has to be tested before the key is used.
        NieuwBudget = true;
    } else {
        const tabellen::BudgetRij& b = *w.huidig;
        BudgetSleutel = w.sleutel;
        zet(VeldTotaal, VeldTekst(s_, b.TotaalBudget));
        SetCodeComboValue(Usercombo[0], b.Kostenplaats);
        Usercombo[1]->setCurrentIndex(b.OpbrengstKostenrekening);
        // SchermVullen matters most here: without it, changing the method with a total already
        // filled in would run Usercombo_Click, which resets VerdeeldTotaal and empties or
        // redistributes the months.
        Usercombo[2]->setCurrentIndex(b.Verdeling);
        for (int i = 0; i < 12; ++i)
            zet(VeldJanuari + i, VeldTekst(s_, b.maanden[std::size_t(i)]));
        cmdDelete->setEnabled(true);
        cmdAnnuleren->setEnabled(true);
    }
    if (soort_ == Soort::Invoer) {
        // Cleared here as well, because a call from Usercombo_Click does not pass through
        // ClearBudgetVelden and last year's figures of the previous cost centre would remain.
        for (int i = VeldVorigJaar; i <= laatsteVeld(); ++i)
            zet(i, QString());
        if (w.vorig) {
            const tabellen::BudgetRij& v = *w.vorig;
            zet(VeldVorigJaar, VeldTekst(s_, v.TotaalBudget));
            zet(VeldVorigSoort, v.OpbrengstKostenrekening == 0 ? QStringLiteral("Kosten") : QStringLiteral("Opbrengst"));
            zet(VeldVorigWerkelijk, VeldTekst(s_, v.WerkelijkVorigJaar));
            for (int i = 0; i < 12; ++i)
                zet(VeldVorigJanuari + i, VeldTekst(s_, v.maanden[std::size_t(i)]));
        }
    }
    cmdSave->setEnabled(true);
    SchermVullen = false;
}

// Empties the account and budget fields and opens them for input, ready for ShowBudgetRekening.
// The year is left alone, because the next lookup needs it. The old value of SchermVullen is put
// back, so a caller that is already filling the screen stays protected.
void BudgetScherm::ClearBudgetVelden()
{
    const bool was = SchermVullen;
    SchermVullen = true;
    for (int i = VeldRekening; i <= VeldTotaal; ++i) {
        zet(i, QString());
        invoer(i, true, true);
    }
    // The loop above opened these two along with the rest; they come from the account, so they
    // turn read-only again but stay white.
    invoer(VeldOmschrijving, false, true);
    invoer(VeldSoort, false, true);
    for (int i = VeldJanuari; i <= VeldDecember; ++i) {
        zet(i, QString());
        invoer(i, true, true);
    }
    if (soort_ == Soort::Invoer)
        for (int i = VeldVorigJaar; i <= laatsteVeld(); ++i)
            zet(i, QString());
    for (int i = 0; i < 3; ++i) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        combo(i, true, true, true);
    }
    SchermVullen = was;
}

// Reacts to a choice by the user only. Box 0 may look up another row, box 2 redistributes the
// months, and box 1 has no effect until the budget is saved.
void BudgetScherm::Usercombo_Click(int index)
{
    if (SchermVullen)
        return;
    if (index == 0) {
        // Another cost centre while no row is stored for the one before: the row of the new
        // one, if any, is shown. While a stored row is shown nothing is looked up.
        if (Usercombo[0]->currentIndex() >= 0 && NieuwBudget && getoond_)
            ShowBudgetRekening(*getoond_);
        return;
    }
    if (index != 2 || Usertext[VeldTotaal]->text().trimmed().isEmpty())
        return;
    VerdeeldTotaal = Currency();
    // Own distribution starts from twelve empty months, while Procentueel recalculates them from
    // the total, with an amount that cannot be read counting as zero. Index -1 does neither.
    if (Usercombo[2]->currentIndex() == 1) {
        for (int i = VeldJanuari; i <= VeldDecember; ++i) {
            zet(i, QString());
            invoer(i, true, true);
        }
    } else if (Usercombo[2]->currentIndex() == 0) {
        zetMaanden(VerdeelBudget(VeldBedrag(s_, Usertext[VeldTotaal]).value_or(Currency()).units()));
        for (int i = VeldJanuari; i <= VeldDecember; ++i)
            invoer(i, true, true);
    }
}

// Closes the screen after a save or a cancel, clearing up to and including field tot. The account
// number is emptied but stays open for the next one, and the year is kept for it too.
void BudgetScherm::leegNaOpslag(int tot)
{
    SchermVullen = true;
    zet(VeldRekening, QString());
    for (int i = VeldOmschrijving; i <= tot; ++i) {
        zet(i, QString());
        invoer(i, false, false);
    }
    for (int i = 0; i < 3; ++i) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        combo(i, true, false, false);
    }
    SchermVullen = false;
}

// Collects the field values and has MaakOpslag judge them and build the row. A refusal is shown at
// its field, if it names one, and ends the save before anything is written or cleared.
void BudgetScherm::cmdSave_Click()
{
    BudgetWaarden w;
    w.jaar = Usertext[VeldJaar]->text();
    w.rekening = Usertext[VeldRekening]->text();
    w.omschrijving = Usertext[VeldOmschrijving]->text();
    w.soort = Usertext[VeldSoort]->text();
    w.totaal = VeldBedragwaarde(s_, Usertext[VeldTotaal]);
    w.kostenplaats = GetCodeComboValue(Usercombo[0], -1);
    w.kostenOpbrengst = Usercombo[1]->currentIndex();
    w.methode = Usercombo[2]->currentIndex();
    for (int i = 0; i < 12; ++i)
        w.maanden[std::size_t(i)] = VeldBedragwaarde(s_, Usertext[VeldJanuari + i]);
    const BudgetOpslag o = MaakOpslag(s_.database(), s_, w);
    if (o.weigering) {
        ToonWeigering(s_, this, *o.weigering, o.weigering->veld >= 0 ? veld(o.weigering->veld) : nullptr);
        return;
    }
    VerdeeldTotaal = o.verdeeldTotaal;
    zet(VeldDecember, o.december);
    // On the booking screen a stored row is moved from the key it was read under to the new row,
    // since year, account or cost centre may have been changed. If that key is taken, the message
    // appears and the input stays on screen. All other cases store the row directly.
    if (soort_ == Soort::Beginbalans && !NieuwBudget) {
        if (VerplaatsBudget(s_.database(), BudgetSleutel, o.rij) == Verplaatsing::SleutelBezet) {
            s_.MsgBox(SleutelBezetMelding, ui::vbExclamation | ui::vbOKOnly, {}, this);
            return;
        }
    } else {
        BewaarBudget(s_.database(), o.rij);
    }
    for (QPushButton* b : {cmdSave, cmdAnnuleren, cmdDelete})
        b->setEnabled(false);
    cmdPrinten->setEnabled(tabellen::HeeftBudgetten(s_.database()));
    SchermVullen = true;
    ZoekText->clear();
    SchermVullen = false;
    lvwAlgemeen->clearSelection();
    leegNaOpslag(laatsteVeld());
    // The list is reloaded before the row is selected again, because reloading replaces the rows.
    // Position 3, for example, selects index 2.
    FillRekeningList();
    if (VorigeSelectie != 0 && VorigeSelectie <= rekeningen->aantal()) {
        KiesRij(lvwAlgemeen, VorigeSelectie - 1);
        lvwAlgemeen->scrollTo(rekeningen->index(VorigeSelectie - 1, 0));
    }
}

// Only Yes deletes; No and Cancel both leave everything as it was. The key is that of the row last
// shown from the database, even if the user has chosen another cost centre in the combo since.
void BudgetScherm::cmdDelete_Click()
{
    if (s_.MsgBox(VerwijderVraag, ui::vbQuestion | ui::vbYesNoCancel, {}, this) != ui::vbYes)
        return;
    VerwijderBudget(s_.database(), BudgetSleutel);
    FillRekeningList();
    ClearBudgetVelden();
}

// Drops the input without touching the database. The actual balance and its dt./cr. mark are
// cleared separately, since they lie outside the fields leegNaOpslag covers.
void BudgetScherm::cmdAnnuleren_Click()
{
    leegNaOpslag(laatsteVeld());
    if (soort_ == Soort::Invoer) {
        zet(VeldWerkelijkSaldo, QString());
        DCLabel->clear();
    }
    cmdAnnuleren->setEnabled(false);
    cmdDelete->setEnabled(false);
    FillRekeningList();
}

// Brings back the full account list and empties the fields for a new pick. Saving stays off until
// ShowBudgetRekening turns it on again.
void BudgetScherm::cmdRekeningschema_Click()
{
    if (!tabellen::HeeftRekeningen(s_.database()))
        return;
    FillRekeningList();
    ClearBudgetVelden();
    cmdSave->setEnabled(false);
}

// The report is built from the session alone, so the account on screen and unsaved input are not
// passed to it.
void BudgetScherm::cmdPrinten_Click() { printing::ToonAfdrukbeheer(s_, rapport_, this); }

void BudgetScherm::cmdClose_Click() { accept(); }

// Locks the screen when there are no accounts, the year included, which the other clearing methods
// leave alone.
void BudgetScherm::DisableBudgetScherm()
{
    SchermVullen = true;
    for (int i = VeldJaar; i <= laatsteVeld(); ++i) {
        zet(i, QString());
        invoer(i, false, false);
    }
    if (soort_ == Soort::Invoer) {
        ZetAchtergrond(Usertext[VeldWerkelijkSaldo], Knopvlak());
    } else {
        // Only the booking screen disables this button; on the entry screen it stays enabled, and
        // its handler returns at once when there are no accounts.
        cmdRekeningschema->setEnabled(false);
    }
    for (int i = 0; i < 3; ++i) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        combo(i, false, false, false);
    }
    ZoekText->setEnabled(false);
    ZetAchtergrond(ZoekText, Knopvlak());
    lvwAlgemeen->setEnabled(false);
    SchermVullen = false;
}

// Runs the entry screen modally: exec() returns after closing, and the dialog is then destroyed
// with this scope. The booking screen below works the same way.
void OpenFrmBudgettering(Session& s, QWidget* parent)
{
    frmBudgettering f(s, parent);
    f.exec();
}

void OpenFrmBeginbalansBudget(Session& s, QWidget* parent)
{
    frmBeginbalansBudget f(s, parent);
    f.exec();
}

} // namespace tv::budget
