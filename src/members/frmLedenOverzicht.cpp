/*
 * Gathers the choices for a member list, runs the selection and keeps its result for the prints.
 * The constructor builds the widgets with their rules and then fills and greys them; after that
 * the ticked boxes and the lists being left decide which fields take input. cmdExecute_Click turns
 * the fields into one LedenOverzichtKeuzes, passes it to LedenOverzicht and stores the outcome in
 * resultaat_, from which the list, the report and the receipt screen work. The print buttons are
 * enabled only by a run that gave rows. BezigMetVullen is up while code writes to the fields, so
 * that the field rules do not take this for typing.
 */
#include "members/frmLedenOverzicht.h"

#include "common/CodeLijst.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/Voortgang.h"
#include "common/tabellen/Tellingen.h"
#include "members/frmKwitantie.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::members {

using namespace tv::common;

namespace {

// The columns of lvwLeden: the member list's, or the contributions overview's with
// "bijdrage" last.
std::vector<LijstKolom> LedenKolommen(bool bijdragen)
{
    // The first eight columns are shared and the ninth depends on the kind of overview.
    // cmdExecute_Click copies the texts of a result row to the cells one by one, so those texts
    // must come in this same order.
    std::vector<LijstKolom> k{
        {QStringLiteral("lidnr."), 1000},     {QStringLiteral("gezinsnr."), 1000},
        {QStringLiteral("gesl."), 750},       {QStringLiteral("naam"), 2500},
        {QStringLiteral("adres"), 2500},      {QStringLiteral("woonplaats"), 2500},
        {QStringLiteral("bank/gironr"), 1250, true}, {QStringLiteral("lidsoort"), 1000},
    };
    k.push_back(bijdragen ? LijstKolom{QStringLiteral("bijdrage"), 1250, true} : LijstKolom{QStringLiteral("mailcode"), 1250});
    return k;
}

} // namespace

// The constructor has already loaded the lists, so only exec() is left. The result of a run lives
// as long as this dialog.
void OpenFrmLedenOverzicht(Session& s, QWidget* parent)
{
    frmLedenOverzicht f(s, parent);
    f.exec();
}

// Laden fills and greys the widgets that bouw creates, so the two cannot change places.
frmLedenOverzicht::frmLedenOverzicht(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    bouw();
    Laden();
}

frmLedenOverzicht::~frmLedenOverzicht() = default;

// The rest of the class goes by the numbers given here. Usercombo 0 to 2 are the required lists
// and 3 to 7 the codes; UserText 0 and 1 are the range, 2 the year and 3 to 5 the totals;
// OverzichtCheck 0 belongs to the range and 1 to 5 to the codes.
void frmLedenOverzicht::bouw()
{
    setObjectName(QStringLiteral("frmLedenOverzicht"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    Titelregel(this, v, QStringLiteral("Overzicht van ledengegevens"));

    auto* g = new QGridLayout;
    v->addLayout(g);
    auto combo = [this](int i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        c->setMinimumContentsLength(16);
        Usercombo[std::size_t(i)] = c;
        return c;
    };
    auto veld = [this](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)] = e;
        return e;
    };
    auto vinkje = [this](int i, const QString& tekst) {
        auto* c = new QCheckBox(tekst, this);
        c->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
        OverzichtCheck[std::size_t(i)] = c;
        return c;
    };
    auto label = [this](const QString& t) { return new QLabel(t, this); };

    // The three required lists.
    g->addWidget(VetLabel(this, QStringLiteral("Selectiecriteria")), 0, 0, 1, 4);
    g->addWidget(label(QStringLiteral("Lidsoort:")), 1, 0);
    g->addWidget(combo(0), 1, 1);
    g->addWidget(label(QStringLiteral("Selectie overzicht:")), 2, 0);
    g->addWidget(combo(1), 2, 1);
    g->addWidget(label(QStringLiteral("Sorteervolgorde:")), 3, 0);
    g->addWidget(combo(2), 3, 1);
    // The range on the sort field.
    g->addWidget(vinkje(0, QStringLiteral("Selectie vanaf:")), 4, 0);
    auto* bereik = new QHBoxLayout;
    bereik->addWidget(veld(0));
    bereik->addWidget(label(QStringLiteral("t/m:")));
    bereik->addWidget(veld(1));
    g->addLayout(bereik, 4, 1);
    // The code boxes.
    for (int i = 1; i <= 5; ++i) {
        // Box i goes with entry i - 1 of OverzichtCodeVakken and with list i + 2. Box 1 stands on
        // grid row 5 beside Usercombo[3], box 5 on row 9 beside Usercombo[7]. Laden,
        // OverzichtCheck_Click and keuzes count on the same shift.
        g->addWidget(vinkje(i, QLatin1String(OverzichtCodeVakken()[std::size_t(i - 1)].label)), 4 + i, 0);
        g->addWidget(combo(i + 2), 4 + i, 1);
    }
    // The contributions overview.
    g->addWidget(VetLabel(this, QStringLiteral("Bijdragen")), 0, 2, 1, 2);
    g->addWidget(label(QStringLiteral("Boekjaarselectie:")), 1, 2);
    g->addWidget(veld(2), 1, 3);
    chkBetaler = new QCheckBox(QStringLiteral("Leden met bijdragen weergeven."), this);
    chkBetaler->setObjectName(QStringLiteral("chkBetaler"));
    chkNonBetaler = new QCheckBox(QStringLiteral("Leden zonder bijdragen weergeven."), this);
    chkNonBetaler->setObjectName(QStringLiteral("chkNonBetaler"));
    g->addWidget(chkBetaler, 2, 2, 1, 2);
    g->addWidget(chkNonBetaler, 3, 2, 1, 2);
    g->addWidget(label(QStringLiteral("Totaal bedrag bijdragen:")), 5, 2);
    g->addWidget(veld(3), 5, 3);
    g->addWidget(label(QStringLiteral("Aantal leden met bijdrage:")), 6, 2);
    g->addWidget(veld(4), 6, 3);
    g->addWidget(label(QStringLiteral("Aantal leden zonder bijdrage:")), 7, 2);
    g->addWidget(veld(5), 7, 3);
    // The three totals are output: a run of the contributions overview writes them, the user does
    // not.
    for (int i = 3; i <= 5; ++i) {
        UserText[std::size_t(i)]->setReadOnly(true);
        UserText[std::size_t(i)]->setAlignment(Qt::AlignRight);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    v->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    // Starts with the columns of the plain member list; every run sets them again to suit its
    // result.
    lijst = new RapportLijstModel(s_, LedenKolommen(false), this);
    lijst->zetVasteVolgorde();
    lvwLeden = NieuweLijst(this, "lvwLeden", lijst);
    lvwLeden->setMinimumHeight(TwipsNaarPixels(this, 3000));
    v->addWidget(lvwLeden, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrint = NieuweKnop(this, knoppen, "cmdPrint", QStringLiteral("Af&drukken"));
    cmdKwitantie = NieuweKnop(this, knoppen, "cmdKwitantie", QStringLiteral("Printen van kwitantie van giften"));
    cmdCancel = NieuweKnop(this, knoppen, "cmdCancel", QStringLiteral("&Sluiten"));
    v->addLayout(knoppen);
    SetFormLines(this);
    resize(TwipsNaarPixels(this, 14000), TwipsNaarPixels(this, 9000));

    // What the fields let through: the range fields as their sort order says once ticked,
    // the year four characters.
    for (int i = 0; i <= 5; ++i)
        installKeyFilter(s_, UserText[std::size_t(i)], {}, i == 2 ? 4 : 0);

    // The last argument lets the rules ask whether code, and not the user, is filling the fields
    // at that moment.
    regels_ = new Veldregels(s_, this, cmdCancel, [this] { return BezigMetVullen; });
    for (int i = 0; i <= 5; ++i) {
        QLineEdit* e = UserText[std::size_t(i)];
        regels_->selecteerBijTab(e);
        // The block given to handel_ returns nothing, so the refusal comes out through w. If the
        // block ends early, w is still empty and nothing is refused.
        regels_->bijVerlaten(e, [this, i] {
            std::optional<Weigering> w;
            handel_("UserText_LostFocus", [&] { w = UserText_LostFocus(i); });
            return w;
        });
    }
    // Leaving any list puts the year and the contribution boxes as the overview kind says.
    for (QComboBox* c : Usercombo)
        regels_->bijVerlaten(c, [this]() -> std::optional<Weigering> {
            handel_("Usercombo_Validate", [this] { Usercombo_Validate(); });
            return std::nullopt;
        });
    // toggled reports every change of state, by mouse, by key or by code, so the fields follow
    // their box in each case.
    for (int i = 0; i <= 5; ++i)
        connect(OverzichtCheck[std::size_t(i)], &QCheckBox::toggled, this,
                [this, i] { handel_("OverzichtCheck_Click", [this, i] { OverzichtCheck_Click(i); }); });
    regels_->knop(cmdExecute, [this] { handel_("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdPrint, [this] { handel_("cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    regels_->knop(cmdKwitantie, [this] { handel_("cmdKwitantie_Click", [this] { cmdKwitantie_Click(); }); });
    regels_->knop(cmdCancel, [this] { accept(); });
}

// Puts the screen in its starting state, with nothing chosen and all that depends on a choice
// grey. In a register without members DisableSelectie greys the selection first; nothing after it
// enables a widget again, so that state holds. The pointer is set and put back outside the block
// that handel_ runs.
void frmLedenOverzicht::Laden()
{
    SetBusyPointer();
    handel_("Form_Load", [this] {
        if (!tabellen::HeeftLeden(s_.database()))
            DisableSelectie();
        FillCodeCombo(Usercombo[0], CodeLijstPad(s_, QStringLiteral("lidsoort.dat")), LidsoortRecords, true);
        // The position in the list is the value: keuzes casts the index to OverzichtSoort and
        // Usercombo_Validate compares it, so the texts must stand in the order of that enum. In
        // the same way the index of Usercombo[2] is the position in LedenSorteringen().
        Usercombo[1]->addItems(OverzichtSoortTeksten());
        for (const LedenSortering& l : LedenSorteringen())
            Usercombo[2]->addItem(QLatin1String(l.tekst));
        for (int i = 0; i < 5; ++i)
            FillCodeCombo(Usercombo[std::size_t(i + 3)],
                          CodeLijstPad(s_, QLatin1String(OverzichtCodeVakken()[std::size_t(i)].bestand)),
                          OverzichtCodeRecords, true);
        // A QComboBox selects its first item when items are added to an empty one. Index -1 takes
        // that back, so that a list the user did not touch counts as not chosen.
        for (QComboBox* c : Usercombo)
            c->setCurrentIndex(-1);
        for (int i = 3; i <= 7; ++i)
            Usercombo[std::size_t(i)]->setEnabled(false);
        for (QCheckBox* c : {chkBetaler, chkNonBetaler}) {
            c->setChecked(false);
            c->setEnabled(false);
        }
        // The range and the year stay grey until their box is ticked or the kind asks for them.
        for (int i = 0; i <= 2; ++i)
            zetVeldAan(UserText[std::size_t(i)], false);
        cmdPrint->setEnabled(false);
        cmdKwitantie->setEnabled(false);
    });
    SetDefaultPointer();
}

void frmLedenOverzicht::DisableSelectie()
{
    for (QComboBox* c : Usercombo) {
        c->setEnabled(false);
        ZetAchtergrond(c, Knopvlak());
    }
    for (QLineEdit* e : UserText) {
        e->setEnabled(false);
        ZetAchtergrond(e, Knopvlak());
    }
    for (QCheckBox* c : OverzichtCheck)
        c->setEnabled(false);
    chkBetaler->setEnabled(false);
    chkNonBetaler->setEnabled(false);
}

// Enabled, writable and white go together, as do disabled, read-only and grey, so the colour tells
// whether the field takes input.
void frmLedenOverzicht::zetVeldAan(QLineEdit* e, bool aan)
{
    e->setEnabled(aan);
    e->setReadOnly(!aan);
    ZetAchtergrond(e, aan ? Venster() : Knopvlak());
}

// Box 0 governs both range fields, the others one code list each: box 3 goes with Usercombo[5].
// Taking a tick away drops the choice or the text as well, so nothing old comes back with the next
// tick.
void frmLedenOverzicht::OverzichtCheck_Click(int i)
{
    const bool aan = OverzichtCheck[std::size_t(i)]->isChecked();
    if (i > 0) {
        QComboBox* c = Usercombo[std::size_t(i + 2)];
        c->setEnabled(aan);
        if (!aan)
            c->setCurrentIndex(-1);
        return;
    }
    for (int v = 0; v <= 1; ++v) {
        QLineEdit* e = UserText[std::size_t(v)];
        zetVeldAan(e, aan);
        if (!aan) {
            // Holds back the signals of the field while code empties it. The filter and the length
            // then go back to none, as bouw set them.
            const QSignalBlocker stil(e);
            e->clear();
            installKeyFilter(s_, e, {}, 0);
        } else if (const int sortering = Usercombo[2]->currentIndex(); sortering >= 0) {
            // The filter and the length are those of the sort order chosen when the box is ticked.
            // With no sort order the field keeps the free filter it had.
            const LedenSortering& l = LedenSorteringen()[std::size_t(sortering)];
            installKeyFilter(s_, e, QLatin1String(l.filter), l.maxLengte);
        }
    }
}

// Runs when any of the eight lists is left and sets everything anew: the year becomes that of the
// session for the contributions overview and empty for the other kinds, and both boxes lose their
// tick. A typed year lasts until the next list is left.
void frmLedenOverzicht::Usercombo_Validate()
{
    QLineEdit* jaar = UserText[2];
    const bool bijdragen = Usercombo[1]->currentIndex() == int(OverzichtSoort::Bijdragenoverzicht);
    BezigMetVullen = true;
    jaar->clear();
    zetVeldAan(jaar, bijdragen);
    if (bijdragen)
        jaar->setText(s_.HuidigBoekjaar);
    BezigMetVullen = false;
    for (QCheckBox* c : {chkBetaler, chkNonBetaler}) {
        c->setEnabled(bijdragen);
        c->setChecked(false);
    }
}

// A year that is no year of the books is said; the focus goes on.
std::optional<Weigering> frmLedenOverzicht::UserText_LostFocus(int i)
{
    if (BezigMetVullen)
        return std::nullopt;
    // An empty end takes over the start, so 100 typed in the first field alone selects 100 up to
    // and including 100. An end that was filled in stays as it is.
    if (i == 0 && UserText[1]->text().isEmpty())
        UserText[1]->setText(UserText[0]->text());
    if (i == 2 && IsOnjuistBoekjaar(UserText[2]->text()))
        return Weigering{.melding = BoekjaarMelding, .icoon = ui::vbInformation, .verder = true};
    return std::nullopt;
}

// Takes all choices off the screen at one moment and judges none of them. What was not chosen goes
// out as -1 with an empty text, and soort then keeps the default of the struct; it is
// LedenOverzicht that answers with a message.
LedenOverzichtKeuzes frmLedenOverzicht::keuzes() const
{
    LedenOverzichtKeuzes k;
    k.lidsoort = GetCodeComboValue(Usercombo[0], -1);
    k.lidsoortTekst = Usercombo[0]->currentIndex() >= 0 ? Usercombo[0]->currentText() : QString();
    if (const int soort = Usercombo[1]->currentIndex(); soort >= 0)
        k.soort = OverzichtSoort(soort);
    k.sortering = Usercombo[2]->currentIndex();
    k.bereik = OverzichtCheck[0]->isChecked();
    k.van = UserText[0]->text();
    k.tot = UserText[1]->text();
    for (std::size_t i = 0; i < k.codes.size(); ++i) {
        // Code i comes from box i + 1 and list i + 3: the first from OverzichtCheck[1] and
        // Usercombo[3], the fifth from OverzichtCheck[5] and Usercombo[7].
        const QComboBox* c = Usercombo[i + 3];
        k.codes[i] = {OverzichtCheck[i + 1]->isChecked(), GetCodeComboValue(c, -1),
                      c->currentIndex() >= 0 ? c->currentText() : QString()};
    }
    k.boekjaar = UserText[2]->text();
    k.metBijdrage = chkBetaler->isChecked();
    k.zonderBijdrage = chkNonBetaler->isChecked();
    return k;
}

// The columns and the old result go first, so a run that ends in a message leaves nothing of the
// run before it. The new result is assigned to resultaat_ and does not replace that object,
// because rapport_ was constructed with it.
void frmLedenOverzicht::cmdExecute_Click()
{
    lijst->zetKolommen({});
    resultaat_ = {};
    // A register of 10^5 members takes most of a second: the windows paint meanwhile.
    Voortgangspomp pomp;
    LedenOverzichtResultaat r = LedenOverzicht(s_, keuzes(), [&pomp] { pomp(0); });
    if (!r.melding.isEmpty()) {
        s_.MsgBox(r.melding, ui::vbExclamation, ProductNaam, this);
        return;
    }
    resultaat_ = std::move(r);
    // The range fields get the bounds that the result carries. The flag keeps the field rules from
    // treating this as typing.
    BezigMetVullen = true;
    UserText[0]->setText(resultaat_.van);
    UserText[1]->setText(resultaat_.tot);
    BezigMetVullen = false;
    lijst->zetKolommen(LedenKolommen(resultaat_.BijdragenOverzicht));
    std::vector<LijstRij> rijen;
    rijen.reserve(resultaat_.regels.size());
    for (const LedenOverzichtRegel& regel : resultaat_.regels) {
        LijstRij rij;
        // The tag carries the member number with the row, apart from the texts in the cells.
        rij.tag = regel.regnr();
        for (const QString& t : regel.kolommen)
            rij.cellen.push_back(LijstWaarde::tekst(t));
        rijen.push_back(std::move(rij));
    }
    lijst->zet(std::move(rijen));
    if (resultaat_.BijdragenOverzicht) {
        UserText[3]->setText(resultaat_.totaalTekst);
        UserText[4]->setText(resultaat_.metTekst);
        UserText[5]->setText(resultaat_.zonderTekst);
    }
    // Any result with rows can be printed as a list, but receipts also need the contributions in
    // it.
    const bool regels = !resultaat_.regels.empty();
    cmdPrint->setEnabled(regels);
    cmdKwitantie->setEnabled(regels && resultaat_.BijdragenOverzicht);
}

// Prints the last run and not the fields: a choice changed since then counts only after the next
// "&Uitvoeren".
void frmLedenOverzicht::cmdPrint_Click() { printing::ToonAfdrukbeheer(s_, rapport_, this); }

void frmLedenOverzicht::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// The receipt screen gets resultaat_ by reference, so the object has to stay in place while that
// screen is being opened.
void frmLedenOverzicht::cmdKwitantie_Click() { OpenFrmKwitantie(s_, resultaat_, this); }

void frmLedenOverzicht::keyPressEvent(QKeyEvent* e)
{
    // "&Sluiten" is no cancel button: Escape leaves the screen open.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the event ends its handling here; passed on, QDialog would answer Escape with
        // reject().
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace tv::members
