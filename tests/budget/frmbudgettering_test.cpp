// The budget entry screen and the budget booking screen, driven through their widgets with the
// message seam answering.
#include "../printing/PrintTestSupport.h"
#include "common/Overdracht.h"

#include "budget/frmBudgettering.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/tabellen/Budgetten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "printing/frmPrintManager.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/GetypteBedragen.h"
#include "support/Lijsten.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace tv::budget;

namespace tv::test {
namespace {

using Soort = BudgetScherm::Soort;

// Runs the budget entry screen and the budget booking screen through their common base
// BudgetScherm, on one small chart of accounts. A test stores budgets where it needs them, opens
// one of the two screens, chooses an account and fills fields by typing or directly. It then
// saves, deletes or prints with the buttons and compares the messages, the fields and the stored
// rows. The main difference under test is the save under a changed key: the entry screen stores a
// separate row, the booking screen moves the row shown.
class BudgetScreen : public PrintTest {
protected:
    BudgetScreen()
    {
        s.PositiesGrbnr = 4;
        // The accounts are picked for their differences. 4*00 is a subtotal that the list must
        // leave out, 4000 is the one account with cost centres, and 4010 starts with a small
        // letter to show that case does not matter. The signs D and C decide whether the screen
        // proposes costs or revenue.
        Administratie(s)
            .instellingen({.boekjaar = QStringLiteral("2012")})
            .kostenplaats(1, QStringLiteral("Kerk"))
            .kostenplaats(2, QStringLiteral("Jeugd"))
            .kostenplaats(3, QStringLiteral("Diaconie"))
            .rekening(QStringLiteral("0012"), QStringLiteral("Kas"))
            .rekening(QStringLiteral("4*00"), QStringLiteral("Subtotaal lasten"))
            .rekening(QStringLiteral("4000"), QStringLiteral("Huur kerkgebouw"),
                      {.soort = 1, .kostenplaats = true, .boekingsTeken = QStringLiteral("D"), .beginD = euro(100),
                       .cumC = Currency::fromCents(133456)})
            .rekening(QStringLiteral("4010"), QStringLiteral("huismeester"), {.soort = 1, .boekingsTeken = QStringLiteral("D")})
            .rekening(QStringLiteral("4020"), QStringLiteral("Huisvesting overig"), {.soort = 1})
            .rekening(QStringLiteral("8000"), QStringLiteral("Collecten"), {.soort = 1, .boekingsTeken = QStringLiteral("C")});
    }
    std::unique_ptr<BudgetScherm> open(Soort soort = Soort::Invoer)
    {
        std::unique_ptr<BudgetScherm> f;
        if (soort == Soort::Invoer)
            f = std::make_unique<frmBudgettering>(s);
        else
            f = std::make_unique<frmBeginbalansBudget>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // The month amount goes into all twelve months as given and is not derived from the total, so
    // a caller who wants a consistent row passes 120 with 10.
    void budget(const char* rek, int kp, const char* jaar, bool opbrengst, std::int64_t totaal, std::int64_t maand = 0)
    {
        BudgetVelden v{.jaar = QString::fromUtf8(jaar), .kostenplaats = kp, .opbrengst = opbrengst, .totaal = Currency::fromUnits(totaal)};
        v.maanden.fill(Currency::fromUnits(maand));
        Administratie(s).budget(QString::fromUtf8(rek), v);
    }
    // Selecting the old text first makes the typed text replace it. The keys pass through the
    // field as a user's would, unlike setText.
    static void typ(QLineEdit* e, const QString& t)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, t);
    }
    // Types the text and leaves the field with Tab.
    static void vul(BudgetScherm& f, int veld, const QString& t)
    {
        typ(f.usertext(veld), t);
        QTest::keyClick(f.usertext(veld), Qt::Key_Tab);
        // Work that leaving the field has put in the event queue is done before the caller looks
        // at the result.
        QApplication::processEvents();
    }
    static QStringList nummers(const BudgetScherm& f)
    {
        QStringList n;
        for (int r = 0; r < f.rekeningen->aantal(); ++r)
            n << f.rekeningen->tekst(r, 0);
        return n;
    }
    // With VeldVorigJanuari as its start the same loop reads the months of last year, since both
    // blocks are twelve fields in a row.
    static QStringList maanden(const BudgetScherm& f, int eerste = VeldJanuari)
    {
        QStringList m;
        for (int i = 0; i < 12; ++i)
            m << f.usertext(eerste + i)->text();
        return m;
    }
    // Finds the row by account number, so that tests do not depend on the order of the list. A
    // failed ASSERT leaves this helper but not the test that called it.
    static void kies(BudgetScherm& f, const QString& reknr)
    {
        const int r = int(nummers(f).indexOf(reknr));
        ASSERT_GE(r, 0) << reknr.toStdString();
        klikLijstRij(f.lvwAlgemeen, r);
        ASSERT_EQ(f.usertext(VeldRekening)->text(), reknr);
    }
    // Selects by code and not by position. A code that is not in the list gives index -1, which
    // leaves the box without a choice.
    static void kostenplaats(BudgetScherm& f, int code) { f.usercombo(0)->setCurrentIndex(f.usercombo(0)->findData(code)); }
    static void opslaan(BudgetScherm& f) { QTest::mouseClick(f.cmdSave, Qt::LeftButton); }
    std::optional<tabellen::BudgetRij> rij(const char* sleutel) { return tabellen::LeesBudget(s.database(), QString::fromUtf8(sleutel)); }
    QStringList sleutels()
    {
        QStringList k;
        auto q = s.database().query(QStringLiteral("SELECT BudgetIndex FROM Budget ORDER BY BudgetIndex"));
        while (q.next())
            k << q.value(0).toString();
        return k;
    }
    // Turns the months into plain whole numbers, so that a test can compare all twelve at once.
    static std::vector<std::int64_t> eenheden(const tabellen::BudgetRij& r)
    {
        std::vector<std::int64_t> m;
        for (const Currency& c : r.maanden)
            m.push_back(c.units());
        return m;
    }
};

TEST_F(BudgetScreen, OpensWithTheYearAListWithoutSubtotalsAndPrintingOnlyWithRows)
{
    for (Soort soort : {Soort::Invoer, Soort::Beginbalans}) {
        auto f = open(soort);
        EXPECT_EQ(f->objectName(), soort == Soort::Invoer ? QStringLiteral("frmBudgettering") : QStringLiteral("frmBeginbalansBudget"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
        EXPECT_EQ(f->usertext(VeldJaar)->text(), QStringLiteral("2012"));
        // Five of the six accounts appear: the subtotal 4*00 is missing.
        EXPECT_EQ(nummers(*f), (QStringList{"0012", "4000", "4010", "4020", "8000"}));
        EXPECT_FALSE(f->cmdPrinten->isEnabled());
        EXPECT_FALSE(f->cmdSave->isEnabled());
        EXPECT_FALSE(f->cmdDelete->isEnabled());
        EXPECT_EQ(f->usercombo(0)->count(), 3);
        // The booking screen has fewer fields because it lacks, among others, the balance and last
        // year's total.
        EXPECT_EQ(f->Usertext.size(), soort == Soort::Invoer ? 34u : 17u);
        for (const QString& fout : KeurVenster(f.get()))
            ADD_FAILURE() << fout.toStdString();
    }
    // A row of 2011 is enough to allow printing, although the screens stand on 2012.
    budget("4000", -1, "2011", false, 10);
    EXPECT_TRUE(open()->cmdPrinten->isEnabled());
    EXPECT_TRUE(open(Soort::Beginbalans)->cmdPrinten->isEnabled());
}

TEST_F(BudgetScreen, TheQuickSearchOnlySelects)
{
    auto f = open();
    // The rows are 0012, 4000, 4010, 4020 and 8000, counted from 0, and -1 means that nothing is
    // selected. "hu" stops at the first match, Huur kerkgebouw in row 1, and "HUIS" finds
    // huismeester in row 2 whatever the case. "0" is expected to select nothing, even though 0012
    // starts with it.
    const struct {
        const char* tekst;
        int rij;
    } gevallen[] = {{"40", 1}, {"401", 2}, {"hu", 1}, {"HUIS", 2}, {"0", -1}, {"kas", 0}, {"9", -1}, {"xyz", -1}};
    for (const auto& g : gevallen) {
        f->ZoekText->setText(QString::fromUtf8(g.tekst));
        // The current row and the selection are separate things in a Qt view, so the row counts
        // only when it is really selected.
        EXPECT_EQ(HuidigeRijGeselecteerd(f->lvwAlgemeen) ? HuidigeRij(f->lvwAlgemeen) : -1, g.rij) << g.tekst;
        EXPECT_TRUE(f->usertext(VeldRekening)->text().isEmpty()) << g.tekst << ": nothing shown";
    }
}

// A click on the list's empty space shows the entry selected last again.
TEST_F(BudgetScreen, AClickOnBlankListSpaceShowsTheLastChosenEntryAgain)
{
    auto f = open();
    kies(*f, QStringLiteral("4010"));
    // This text is put in without saving, so that its disappearance shows that the account was
    // loaded again.
    f->usertext(VeldTotaal)->setText(QStringLiteral("55"));
    f->lvwAlgemeen->clearSelection();
    const QRect laatste = f->lvwAlgemeen->visualRect(f->rekeningen->index(f->rekeningen->aantal() - 1, 0));
    // The point lies 20 pixels under the last row, where the view has no entry.
    QTest::mouseClick(f->lvwAlgemeen->viewport(), Qt::LeftButton, {}, QPoint(laatste.center().x(), laatste.bottom() + 20));
    // The remembered selection counts from 1: account 4010 is in row 2 and is kept as 3.
    EXPECT_EQ(f->VorigeSelectie, 3);
    EXPECT_EQ(f->usertext(VeldRekening)->text(), QStringLiteral("4010"));
    EXPECT_TRUE(f->usertext(VeldTotaal)->text().isEmpty()) << "shown afresh";
}

TEST_F(BudgetScreen, TheAccountFieldSeeksANumberOrADescription)
{
    auto f = open();
    vul(*f, VeldRekening, QStringLiteral("12"));
    EXPECT_EQ(f->usertext(VeldOmschrijving)->text(), QStringLiteral("Kas")) << "12 seeks 0012";
    EXPECT_EQ(f->usertext(VeldRekening)->text(), QStringLiteral("0012"));
    EXPECT_EQ(f->rekeningen->aantal(), 0) << "the list stays empty";

    adm.ui.expectMessage(QStringLiteral("Onbekend rekeningnummer ingevuld...opnieuw s.v.p."));
    vul(*f, VeldRekening, QStringLiteral("77"));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, ui::vbCritical);
    // The focus comes back through the event loop and not during the key press, so the check waits
    // for it.
    EXPECT_EVENTUALLY(f->usertext(VeldRekening)->hasFocus());
    EXPECT_EQ(f->usertext(VeldRekening)->text(), QStringLiteral("77"));

    vul(*f, VeldRekening, QStringLiteral("hu"));
    // Several descriptions start with "hu", so the screen lists them and leaves the choice to the
    // user. Sorted without regard to case they run huismeester, Huisvesting overig, Huur
    // kerkgebouw.
    EXPECT_EQ(nummers(*f), (QStringList{"4010", "4020", "4000"})) << "in description order";
    EXPECT_TRUE(f->usertext(VeldRekening)->text().isEmpty());
    EXPECT_EVENTUALLY(f->ZoekText->hasFocus());

    vul(*f, VeldRekening, QStringLiteral("Coll"));
    // A single match needs no choice and is shown at once.
    EXPECT_EQ(nummers(*f), QStringList{"8000"});
    EXPECT_EQ(f->usertext(VeldRekening)->text(), QStringLiteral("8000"));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("Opbrengst")) << "booking sign C";
    vul(*f, VeldRekening, QStringLiteral("Subtotaal"));
    EXPECT_TRUE(nummers(*f).isEmpty()) << "no subtotal line";
}

TEST_F(BudgetScreen, ShowingAnAccountWithItsBalanceAndLastYear)
{
    budget("4000", 2, "2011", true, 900, 75);
    // The column holds ten-thousandths, so 8500000 is the 850 expected below.
    s.database().execute(QStringLiteral("UPDATE Budget SET WerkelijkVorigJaar = 8500000"));
    auto f = open();
    kies(*f, QStringLiteral("4000"));
    EXPECT_EQ(f->usertext(VeldSoort)->text(), QStringLiteral("V&W-rek."));
    // The credit of 1334,56 less the opening debit of 100 leaves 1234,56, which is why the label
    // says credit.
    EXPECT_EQ(f->usertext(VeldWerkelijkSaldo)->text(), QStringLiteral("1.234,56"));
    EXPECT_EQ(f->DCLabel->text(), QStringLiteral("cr."));
    EXPECT_EQ(f->usercombo(1)->currentText(), QStringLiteral("Kosten"));
    // The stored row belongs to 2011, so for 2012 this account still counts as new and there is
    // nothing to delete.
    EXPECT_TRUE(f->NieuwBudget);
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->usertext(VeldVorigJaar)->text().isEmpty()) << "no 2011 row without cost centre";
    // The row of 2011 was stored with cost centre 2, so last year's figures appear after this
    // choice and not before.
    kostenplaats(*f, 2);
    EXPECT_EQ(f->usertext(VeldVorigJaar)->text(), QStringLiteral("900"));
    EXPECT_EQ(f->usertext(VeldVorigWerkelijk)->text(), QStringLiteral("850"));
    // The kind of last year comes from the stored row, which says revenue, while the sign D of the
    // account itself proposes costs.
    EXPECT_EQ(f->usertext(VeldVorigSoort)->text(), QStringLiteral("Opbrengst"));
    EXPECT_EQ(maanden(*f, VeldVorigJanuari), QStringList(12, QStringLiteral("75")));
    EXPECT_TRUE(f->usertext(VeldAfwijking)->text().isEmpty());
    kostenplaats(*f, 3);
    EXPECT_TRUE(f->usertext(VeldVorigJaar)->text().isEmpty()) << "empty again after another cost centre";
    EXPECT_TRUE(maanden(*f, VeldVorigJanuari).join(QString()).isEmpty());

    // An account that takes no cost centres: the list cannot be opened.
    kies(*f, QStringLiteral("4010"));
    EXPECT_FALSE(f->usercombo(0)->isEnabled());
}

TEST_F(BudgetScreen, TheTotalIsRoundedOnLeavingAndSplit)
{
    auto f = open();
    kies(*f, QStringLiteral("4010"));
    // Halves are rounded away from zero, so 1234,5 becomes 1235 and -1234,5 becomes -1235, while
    // 1234,4 goes down to 1234.
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {{"1234,5", "1235"}, {"1234,4", "1234"}, {"-1234,5", "-1235"}};
    for (const auto& g : gevallen) {
        vul(*f, VeldTotaal, QString::fromUtf8(g.in));
        EXPECT_EQ(f->usertext(VeldTotaal)->text(), QString::fromUtf8(g.uit)) << g.in;
        EXPECT_EQ(f->usertext(VeldDecember)->text(), QString::fromUtf8(g.uit)) << g.in << ": no method, December gets it";
    }
    vul(*f, VeldTotaal, QStringLiteral("0"));
    EXPECT_EVENTUALLY(f->usertext(VeldTotaal)->hasFocus()) << "a total of 0 keeps the focus, without a message";

    f->usercombo(2)->setCurrentIndex(0);
    vul(*f, VeldTotaal, QStringLiteral("1000"));
    // 1000 divided by 12 is 83,33, so eleven months get 83. Together they make 913, and December
    // takes the remaining 87 to keep the sum at 1000.
    QStringList verwacht(11, QStringLiteral("83"));
    verwacht << QStringLiteral("87");
    EXPECT_EQ(maanden(*f), verwacht);
    opslaan(*f);
    const auto r = rij("4010002012");
    ASSERT_TRUE(r);
    EXPECT_EQ(eenheden(*r), (std::vector<std::int64_t>{83, 83, 83, 83, 83, 83, 83, 83, 83, 83, 83, 87}));
    EXPECT_EQ(r->Kostenplaats, -1) << "no cost centre: -1 and 00 in the key";
    EXPECT_EQ(r->Verdeling, 0);
}

// A budget total typed as a treasurer types it: the amount typed, in the whole units a
// budget holds; a text that is no amount is refused and kept.
TEST_F(BudgetScreen, ATotalTypedWithThousandsPointsIsTheAmountTyped)
{
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // Each pass saves under the same key, 4010002012. Without emptying the table the next pass
        // would open the row just stored and not a new entry.
        s.database().execute(QStringLiteral("DELETE FROM Budget"));
        auto f = open();
        kies(*f, QStringLiteral("4010"));
        // With a method chosen beforehand the total is split on leaving the field, and the save
        // below finds filled months.
        f->usercombo(2)->setCurrentIndex(0);
        // False means that the text was refused as an amount, which leaves nothing to save in this
        // pass.
        if (!TypBedrag(f->usertext(VeldTotaal), g, adm.ui))
            continue;
        if (g.bedrag->units() == 0) {
            // Less than a whole euro is no total: the focus goes back to it without a word.
            EXPECT_EQ(f->usertext(VeldTotaal)->text(), common::FormatBedrag(s, *g.bedrag));
            EXPECT_EVENTUALLY(f->usertext(VeldTotaal)->hasFocus());
            continue;
        }
        // A budget holds whole units, so the expected value is the typed amount rounded with
        // halves away from zero.
        const Currency heel = g.bedrag->roundedHalfAwayFromZero(0);
        EXPECT_EQ(f->usertext(VeldTotaal)->text(), QString::number(heel.units()));
        opslaan(*f);
        const auto r = rij("4010002012");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TotaalBudget, heel);
    }
}

TEST_F(BudgetScreen, TheSaveRecomputesDecemberAndFloorsTheMonths)
{
    auto f = open();
    kies(*f, QStringLiteral("4010"));
    f->usercombo(2)->setCurrentIndex(1);
    vul(*f, VeldTotaal, QStringLiteral("1500"));
    // The months are set directly, without leaving the fields, so that the save itself has to
    // bring December in line.
    for (int i = 0; i < 11; ++i)
        f->usertext(VeldJanuari + i)->setText(QStringLiteral("100"));
    f->usertext(VeldDecember)->setText(QStringLiteral("7"));
    opslaan(*f);
    auto r = rij("4010002012");
    ASSERT_TRUE(r);
    // Eleven months of 100 make 1100, so December becomes 1500 - 1100 = 400 and the 7 in the field
    // is dropped.
    EXPECT_EQ(r->maanden[11], Currency::fromUnits(400));
    EXPECT_EQ(r->TotaalBudget, Currency::fromUnits(1500));
    EXPECT_EQ(r->Verdeling, 1);
    EXPECT_EQ(f->usertext(VeldJaar)->text(), QStringLiteral("2012")) << "the year stays";
    EXPECT_EQ(HuidigeRij(f->lvwAlgemeen), 2) << "the entry chosen last is selected again";
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_TRUE(f->cmdPrinten->isEnabled());

    kies(*f, QStringLiteral("4010"));
    EXPECT_FALSE(f->NieuwBudget);
    // Months are rounded down and not to the nearest: 12,7 becomes 12 and -12,7 becomes -13. An
    // empty month counts as 0.
    f->usertext(VeldJanuari)->setText(QStringLiteral("12,7"));
    f->usertext(VeldJanuari + 1)->setText(QStringLiteral("-12,7"));
    f->usertext(VeldJanuari + 2)->clear();
    opslaan(*f);
    r = rij("4010002012");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->maanden[0], Currency::fromUnits(12));
    EXPECT_EQ(r->maanden[1], Currency::fromUnits(-13));
    EXPECT_EQ(r->maanden[2], Currency());
    // Eight months, April to November, still hold 100. December is therefore 1500 - 12 + 13 - 800
    // = 701, and the total stays as it was.
    EXPECT_EQ(r->maanden[11], Currency::fromUnits(1500 - 12 + 13 - 800));

    kies(*f, QStringLiteral("4010"));
    // One empty month was accepted above, but twelve empty ones make the entry incomplete and stop
    // the save.
    for (int i = 0; i < 12; ++i)
        f->usertext(VeldJanuari + i)->clear();
    const QString voor = dumpDatabase(s.database());
    adm.ui.expectMessage(QStringLiteral("Gegevens zijn niet compleet!...opnieuw s.v.p"));
    opslaan(*f);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(BudgetScreen, DeleteAsksAndOnlyYesDeletes)
{
    budget("4010", -1, "2012", false, 120, 10);
    auto f = open();
    kies(*f, QStringLiteral("4010"));
    ASSERT_TRUE(f->cmdDelete->isEnabled());
    for (int antwoord : {ui::vbNo, ui::vbCancel}) {
        adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze budgetrekening wilt verwijderen ?"), antwoord);
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        // The flags are compared in full, so a default button or another icon added to this
        // question would fail the test.
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbQuestion | ui::vbYesNoCancel);
        EXPECT_TRUE(rij("4010002012"));
    }
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze budgetrekening wilt verwijderen ?"), ui::vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(rij("4010002012"));
    EXPECT_TRUE(f->usertext(VeldRekening)->text().isEmpty());
    EXPECT_TRUE(f->cmdDelete->isEnabled()) << "the buttons keep their state";
    // Ja a second time deletes nothing more; the entry is emptied as after the first.
    budget("4020", -1, "2012", false, 5, 0);
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze budgetrekening wilt verwijderen ?"), ui::vbYes);
    QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(sleutels(), QStringList{"4020002012"});
    EXPECT_EQ(nummers(*f).size(), 5);
}

// What a save does after the cost centre or the year was changed while a stored row was
// shown, on both screens, with the target key free and held; a save right after a refused
// account number; a total and a year that are no numbers.
TEST_F(BudgetScreen, ChangedKeysRefusedNumbersAndNoNumbersOnBothScreens)
{
    // With bezet set, the changed key already has a row of its own. The entry screen then
    // overwrites that row and keeps the first, while the booking screen refuses. With a free key
    // the entry screen adds a row and the booking screen replaces the old key by the new one.
    const struct {
        const char* naam;
        Soort soort;
        int kostenplaats;
        const char* jaar;
        bool bezet;
        QStringList na;
        const char* melding;
    } gevallen[] = {
        {"entry: cost centre, free", Soort::Invoer, 2, "2012", false, {"4000012012", "4000022012"}, nullptr},
        {"entry: cost centre, held", Soort::Invoer, 2, "2012", true, {"4000012012", "4000022012"}, nullptr},
        {"entry: year, free", Soort::Invoer, 1, "2013", false, {"4000012012", "4000012013"}, nullptr},
        {"booking: cost centre, free", Soort::Beginbalans, 2, "2012", false, {"4000022012"}, nullptr},
        {"booking: cost centre, held", Soort::Beginbalans, 2, "2012", true, {"4000012012", "4000022012"},
         "Er is al een budget aanwezig voor deze rekening, kostenplaats en dit budgetjaar."},
        {"booking: year, free", Soort::Beginbalans, 1, "2013", false, {"4000012013"}, nullptr},
        {"booking: year, held", Soort::Beginbalans, 1, "2013", true, {"4000012012", "4000012013"},
         "Er is al een budget aanwezig voor deze rekening, kostenplaats en dit budgetjaar."},
    };
    for (const auto& g : gevallen) {
        s.database().execute(QStringLiteral("DELETE FROM Budget"));
        budget("4000", 1, "2012", false, 120, 10);
        if (g.bezet)
            budget("4000", g.kostenplaats, g.jaar, false, 60, 5);
        auto f = open(g.soort);
        kies(*f, QStringLiteral("4000"));
        kostenplaats(*f, 1);
        // The changes below have meaning only when a stored row is on the screen, so the case
        // stops if cost centre 1 was not found.
        ASSERT_FALSE(f->NieuwBudget) << g.naam;
        kostenplaats(*f, g.kostenplaats);
        f->usertext(VeldJaar)->setText(QString::fromUtf8(g.jaar));
        vul(*f, VeldTotaal, QStringLiteral("240"));
        // The dump is taken after the typing and just before the save, so a difference can come
        // from the save alone.
        const QString voor = dumpDatabase(s.database());
        if (g.melding)
            adm.ui.expectMessage(QString::fromUtf8(g.melding));
        opslaan(*f);
        EXPECT_TRUE(adm.ui.allShown()) << g.naam;
        EXPECT_EQ(sleutels(), g.na) << g.naam;
        if (g.melding) {
            EXPECT_EQ(dumpDatabase(s.database()), voor) << g.naam << ": nothing stored";
            continue;
        }
        const auto r = tabellen::LeesBudget(s.database(), tabellen::MaakBudgetIndex(QStringLiteral("4000"), g.kostenplaats, QString::fromUtf8(g.jaar)));
        ASSERT_TRUE(r) << g.naam;
        EXPECT_EQ(r->TotaalBudget, Currency::fromUnits(240)) << g.naam;
        // 240 over twelve months is 20. Without a method December would have received the full
        // 240.
        EXPECT_EQ(r->maanden[11], Currency::fromUnits(20)) << g.naam << ": the row's method split the new total";
        if (g.soort == Soort::Invoer && QString::fromUtf8(g.na.front().toUtf8()) == QStringLiteral("4000012012")) {
            EXPECT_EQ(rij("4000012012")->TotaalBudget, Currency::fromUnits(120)) << g.naam << ": the row shown untouched";
        }
    }

    const struct {
        const char* naam;
        int veld;
        const char* tekst;
        const char* melding;
    } fouten[] = {
        {"a refused account number", VeldRekening, "77", "Onbekend rekeningnummer ingevuld...opnieuw s.v.p."},
        {"a lone minus as total", VeldTotaal, "-", "Onjuist bedrag ingevuld...opnieuw s.v.p."},
        {"a minus between digits as year", VeldJaar, "1-2", "Onjuist budgetjaar ingevuld...opnieuw s.v.p."},
        {"a minus between digits in February", VeldJanuari + 1, "1-2", "Onjuist bedrag ingevuld...opnieuw s.v.p."},
    };
    for (Soort soort : {Soort::Invoer, Soort::Beginbalans})
        for (const auto& g : fouten) {
            // An empty table makes the later check simple: one key found means that the refused
            // entry was stored after all.
            s.database().execute(QStringLiteral("DELETE FROM Budget"));
            auto f = open(soort);
            kies(*f, QStringLiteral("4010"));
            f->usercombo(2)->setCurrentIndex(0);
            // The entry is complete and correct up to here, so the one wrong field below is the
            // sole reason for a refusal.
            vul(*f, VeldTotaal, QStringLiteral("120"));
            if (g.veld == VeldRekening) {
                // The account number is refused twice, first on leaving the field and again on the
                // save, so its message is queued twice. The other texts are set directly and meet
                // their check at the save.
                adm.ui.expectMessage(QString::fromUtf8(g.melding));
                vul(*f, VeldRekening, QString::fromUtf8(g.tekst));
            } else {
                f->usertext(g.veld)->setText(QString::fromUtf8(g.tekst));
            }
            adm.ui.expectMessage(QString::fromUtf8(g.melding));
            opslaan(*f);
            EXPECT_TRUE(adm.ui.allShown()) << g.naam;
            EXPECT_TRUE(sleutels().isEmpty()) << g.naam << ": nothing stored";
            EXPECT_EVENTUALLY(f->usertext(g.veld)->hasFocus()) << g.naam;
        }
    // A year "12" is a number and is stored as typed.
    auto f = open();
    kies(*f, QStringLiteral("4010"));
    f->usercombo(2)->setCurrentIndex(0);
    vul(*f, VeldTotaal, QStringLiteral("120"));
    f->usertext(VeldJaar)->setText(QStringLiteral("12"));
    opslaan(*f);
    // The year takes as many places in the key as were typed: 4010, 00 and 12 give 40100012.
    EXPECT_EQ(sleutels(), QStringList{"40100012"});
}

TEST_F(BudgetScreen, TheBookingScreenMovesTheShownRowAndKnowsNoBalance)
{
    budget("4000", 1, "2012", false, 120, 10);
    // The booking screen does not show this column, so the value tests whether a moved row keeps
    // what the user could not see.
    s.database().execute(QStringLiteral("UPDATE Budget SET WerkelijkVorigJaar = 30000"));
    auto f = open(Soort::Beginbalans);
    EXPECT_EQ(f->Usertext.count(VeldWerkelijkSaldo), 0u);
    EXPECT_EQ(f->Usertext.count(VeldVorigJaar), 0u);
    EXPECT_EQ(f->DCLabel, nullptr);
    kies(*f, QStringLiteral("4000"));
    kostenplaats(*f, 1);
    ASSERT_FALSE(f->NieuwBudget);
    kostenplaats(*f, 2);
    // The screen stays tied to the row of cost centre 1. That is what makes the save a move: the
    // old key is given up for the new one.
    EXPECT_FALSE(f->NieuwBudget) << "a stored row shown: another cost centre looks nothing up";
    f->usercombo(2)->setCurrentIndex(1);
    vul(*f, VeldTotaal, QStringLiteral("1000"));
    for (int i = 0; i < 11; ++i)
        f->usertext(VeldJanuari + i)->setText(QStringLiteral("80"));
    opslaan(*f);
    EXPECT_EQ(sleutels(), QStringList{"4000022012"}) << "moved: no row added, the row of cost centre 1 gone";
    const auto r = rij("4000022012");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Kostenplaats, 2);
    // Eleven months of 80 make 880, which leaves 120 of the 1000 for December.
    EXPECT_EQ(r->maanden[11], Currency::fromUnits(120));
    EXPECT_EQ(r->WerkelijkVorigJaar.raw(), 30000) << "the previous-year block kept";

    // Ja twice on delete deletes once.
    kies(*f, QStringLiteral("4000"));
    // Choosing the account anew ends the tie to the earlier row, so this time the cost centre does
    // look up the stored row.
    kostenplaats(*f, 2);
    for (int keer = 0; keer < 2; ++keer) {
        adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze budgetrekening wilt verwijderen ?"), ui::vbYes);
        QTest::mouseClick(f->cmdDelete, Qt::LeftButton);
        EXPECT_TRUE(sleutels().isEmpty());
        EXPECT_EQ(nummers(*f).size(), 5);
    }
}

// A save that fails in the database ends with the unexpected-failure message of the screen;
// nothing is stored and the entry stays as it was.
TEST_F(BudgetScreen, AFailingSaveShowsTheFailureAndStoresNothing)
{
    for (Soort soort : {Soort::Invoer, Soort::Beginbalans}) {
        auto f = open(soort);
        kies(*f, QStringLiteral("4010"));
        f->usercombo(2)->setCurrentIndex(0);
        vul(*f, VeldTotaal, QStringLiteral("120"));
        const QString voor = dumpDatabase(s.database());
        // The hook makes every write fail while it is set. It is installed after the entry is
        // filled and removed right after the save, so opening the next screen is not affected.
        s.database().setWriteHook([](const QString&) {
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
        // The two screens give their own module name in the message, which shows that the failure
        // was handled by the screen at work.
        adm.ui.expectMessage(soort == Soort::Invoer ? QStringLiteral("Er is een onbekende fout opgetreden in de module Budgettering")
                                                    : QStringLiteral("Er is een onbekende fout opgetreden in de module Inboeken budgetgegevens"));
        opslaan(*f);
        s.database().setWriteHook({});
        EXPECT_TRUE(adm.ui.allShown());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_EQ(f->usertext(VeldRekening)->text(), QStringLiteral("4010")) << "the entry kept";
        EXPECT_TRUE(f->isVisible());
    }
}

TEST_F(BudgetScreen, AnEmptyChartLocksBothScreens)
{
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema"));
    // The budget outlives its account in the emptied chart, and this one row keeps printing
    // possible on the locked screens.
    budget("4000", -1, "2012", false, 10);
    for (Soort soort : {Soort::Invoer, Soort::Beginbalans}) {
        auto f = open(soort);
        EXPECT_TRUE(f->usertext(VeldJaar)->text().isEmpty());
        EXPECT_TRUE(f->usertext(VeldJaar)->isReadOnly());
        EXPECT_FALSE(f->ZoekText->isEnabled());
        EXPECT_FALSE(f->lvwAlgemeen->isEnabled());
        EXPECT_FALSE(f->usercombo(0)->isEnabled());
        // The way to the chart of accounts stays open on the entry screen, but not on the booking
        // screen.
        EXPECT_EQ(f->cmdRekeningschema->isEnabled(), soort == Soort::Invoer);
        EXPECT_TRUE(f->cmdPrinten->isEnabled());
    }
}

TEST_F(BudgetScreen, BothScreensPrintTheBudgetOverviewThroughTheDialog)
{
    budget("4000", -1, "2012", false, 10);
    for (Soort soort : {Soort::Invoer, Soort::Beginbalans}) {
        auto f = open(soort);
        QStringList layouts;
        QString context;
        // The print dialog is handed to this function, which has to be set before the click. It
        // refers to variables of the current pass, so each pass sets it again.
        p.toonAfdrukbeheer = [&](frmPrintManager& d) {
            // The context is read while the dialog is being handled, and compared after the click
            // has returned.
            context = s.overdracht.DialoogContext;
            for (int i = 0; i < d.lstAfdrukken()->count(); ++i)
                layouts << d.lstAfdrukken()->item(i)->text();
            d.show();
            d.lstAfdrukken()->setCurrentRow(0);
            QTest::mouseClick(d.cmdPrint(), Qt::LeftButton);
            // Printing does not have to close the dialog, so it is dismissed here to let the click
            // on cmdPrinten return.
            d.reject();
        };
        QTest::mouseClick(f->cmdPrinten, Qt::LeftButton);
        EXPECT_EQ(layouts, QStringList{"Overzicht budgetgegevens"});
        EXPECT_EQ(context, QStringLiteral("budgetgegevens"));
        // Without a print run there is nothing to search, so the test stops before it asks for the
        // last one.
        ASSERT_TRUE(laatste());
        // The overview writes account and cost centre with a dash, and a row without a cost
        // centre, stored as -1, appears as 00.
        EXPECT_TRUE(laatsteRun().find(QStringLiteral("4000-00")));
    }
}

} // namespace
} // namespace tv::test
