// The VAT-code screen, driven through its widgets.
#include "common/Bedrag.h"
#include "ledger/frmBTWcodering.h"
#include "support/Administratie.h"

#include "ledger/LijstKlik.h"
#include "ledger/btwCodering.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Vensterkeuring.h"
#include "support/Gevonden.h"
#include "support/GetypteBedragen.h"
#include "support/Typen.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace tv::ledger;

namespace tv {
namespace {

// Drives the VAT-code screen through its widgets and compares the result with the rows in
// BTWKodering. Accounts and codes are put in the tables before the screen is constructed. The
// screen has one list, lvwAlgemeen, for two purposes: it shows the codes in mode 1 and the
// accounts to pick in mode 2, and the tests follow it from one to the other and back after a save.
class VatCodesScreen : public ::testing::Test {
protected:
    test::TestAdministratie adm;
    db::Database& d() { return adm.session.database(); }

    // The account list leaves out the subtotal line, so its rows are 0 = 1000, 1 = 1500, 2 = 1510
    // and 3 = 1600. Two accounts begin with "15" and two descriptions with "Kas", which lets the
    // search tests show that the first match is taken.
    void rekeningen()
    {
        test::Administratie a(adm.session);
        for (auto [nr, oms] : {std::pair{"1000", "Kas"}, {"1500", "Te vorderen BTW"}, {"1510", "Kasverschil"},
                               {"1600", "Af te dragen BTW"}, {"15**", "Subtotaal"}})
            a.rekening(QString::fromUtf8(nr), QString::fromUtf8(oms));
    }
    // Stores each given number as a code of 6,00 percent, exclusive, described as "Laag". No
    // accounts are given.
    void codes(std::initializer_list<int> ks)
    {
        test::Administratie a(adm.session);
        for (int k : ks)
            a.btwCode(k, QStringLiteral("6,00"), {.exclusief = true, .omschrijving = QStringLiteral("Laag")});
    }
    static void klik(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
    // What a row number means depends on the mode of the list: a code in mode 1, an account in
    // mode 2.
    static void klikRij(frmBTWcodering& f, int rij) { test::klikRij(f.lvwAlgemeen(), rij); }
    static QStringList rij(const frmBTWcodering& f, int i)
    {
        if (i >= test::aantalRijen(f.lvwAlgemeen()))
            return {};
        return {test::cel(f.lvwAlgemeen(), i, 0), test::cel(f.lvwAlgemeen(), i, 1), test::cel(f.lvwAlgemeen(), i, 2)};
    }
    void toon(frmBTWcodering& f)
    {
        f.show();
        f.activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(VatCodesScreen, WithoutAccountsEverythingButCloseIsDisabled)
{
    codes({1});
    frmBTWcodering f(adm.session);
    // Code 1 is stored, and still the list stays empty as long as there are no accounts.
    EXPECT_EQ(test::aantalRijen(f.lvwAlgemeen()), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{f.usertext(0), f.usertext(1), f.cmdBTW(), f.cmdGrootboek(0),
                                                      f.cmdAdd(), f.cmdSave(), f.cmdDelete(), f.cmdPrinten(), f.ZoekText()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.cmdClose()->isEnabled());
    EXPECT_TRUE(adm.ui.shown().empty());
}

TEST_F(VatCodesScreen, RateKeysAndTheLeaveCheck)
{
    rekeningen();
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdAdd());
    // The letter is refused while typing, but a point is taken as decimal sign and stays in the
    // field as typed.
    QTest::keyClicks(f.usertext(0), "19a");
    EXPECT_EQ(f.usertext(0)->text(), "19");
    QTest::keyClicks(f.usertext(0), ".5");
    EXPECT_EQ(f.usertext(0)->text(), "19.5");

    struct Geval { const char* tekst; bool geweigerd; };
    for (const Geval g : {Geval{"1500", true}, {"-1500", true}, {"1000", false}, {"1500,5", false}}) {
        f.usertext(0)->setFocus();
        QApplication::processEvents();
        // setText does not pass through the key handling, so the check on leaving gets the text
        // exactly as given here.
        f.usertext(0)->setText(QString::fromUtf8(g.tekst));
        if (g.geweigerd)
            adm.ui.expectMessage("Er is geen correct BTW percentage ingegeven.");
        f.usertext(1)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A refused rate pulls the focus back into its field; an accepted one lets it go to the
        // description.
        EXPECT_EQ(QApplication::focusWidget(), g.geweigerd ? f.usertext(0) : f.usertext(1)) << g.tekst;
        EXPECT_TRUE(adm.ui.allShown()) << g.tekst;
    }
    // With a refused rate in the field "&Sluiten" still closes, without the message.
    f.usertext(0)->setFocus();
    QApplication::processEvents();
    f.usertext(0)->setText("1500");
    klik(f.cmdClose());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(VatCodesScreen, ANewCodeWithPickedAccounts)
{
    rekeningen();
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdAdd());
    EXPECT_EQ(f.usertext(2)->text(), "1");
    QTest::keyClicks(f.usertext(0), "21");
    QTest::keyClicks(f.usertext(1), "Hoog");
    klik(f.InExCheck(0));
    // Reads the headings from the model each time it is called, so it can be compared before,
    // during and after the account list is shown.
    auto koppen = [&] {
        QStringList k;
        for (int c = 0; c < f.lvwAlgemeen()->model()->columnCount(); ++c)
            k << f.lvwAlgemeen()->model()->headerData(c, Qt::Horizontal).toString();
        return k;
    };
    EXPECT_EQ(koppen(), (QStringList{"BTWcd.", "Perc.", "In/Ex."}));
    klik(f.cmdGrootboek(0));
    EXPECT_EQ(f.lijstModus(), 2);
    EXPECT_EQ(koppen(), (QStringList{"Grbnr.", "Omschrijving", ""})) << "the accounts under headings of their own";
    EXPECT_EQ(test::aantalRijen(f.lvwAlgemeen()), 4); // no subtotal line
    QTest::keyClicks(f.ZoekText(), "15");
    ASSERT_GE(test::huidigeRij(f.lvwAlgemeen()), 0);
    EXPECT_EQ(test::cel(f.lvwAlgemeen(), test::huidigeRij(f.lvwAlgemeen())), "1500");
    // The search moved the selection and did not filter the list: row 1 is still 1500. In a list
    // cut down to the "15" accounts, row 1 would be 1510.
    klikRij(f, 1);
    EXPECT_EQ(f.usertext(3)->text(), "1500");
    // The button decides where the pick goes: cmdGrootboek(0) fills usertext(3), the purchase
    // account, and cmdGrootboek(1) fills usertext(4), the sales account.
    klik(f.cmdGrootboek(1));
    klikRij(f, 3);
    EXPECT_EQ(f.usertext(4)->text(), "1600");
    // Picking an account leaves the account list open; the save is what brings back the codes.
    EXPECT_EQ(f.lijstModus(), 2);
    klik(f.cmdSave());
    const auto c = tabellen::LeesBTWKodering(d(), 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "21,00");
    EXPECT_EQ(c->Omschrijving, "Hoog");
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(c->GrootboekreknrInkoop, "1500");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "1600");
    EXPECT_EQ(f.lijstModus(), 1);
    EXPECT_EQ(koppen(), (QStringList{"BTWcd.", "Perc.", "In/Ex."}));
    EXPECT_EQ(rij(f, 0), (QStringList{"1", "21,00", "exclusief"}));
    EXPECT_TRUE(f.cmdAdd()->isEnabled());
    EXPECT_FALSE(f.cmdSave()->isEnabled());
    EXPECT_TRUE(f.cmdPrinten()->isEnabled());
}

// A rate typed is the rate stored, each row of the typed-amount table, in the stored form: two
// decimals, no thousands points. A text that is no amount is refused by the field's rule and
// kept. A rate has limits of its own: typed without decimals it is at most 1000 either way, so
// "1.157" is refused by the rate's check; with decimals it passes whatever its size.
TEST_F(VatCodesScreen, ARateTypedIsTheRateStored)
{
    rekeningen();
    for (const test::GetyptBedrag& g : test::GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // With the table emptied each row of typed amounts gets code 1 again, so the read below
        // finds the rate just saved and not one from an earlier round.
        d().execute("DELETE FROM BTWKodering");
        frmBTWcodering f(adm.session);
        toon(f);
        klik(f.cmdAdd());
        ASSERT_TRUE(f.usertext(0)->hasFocus());
        // Wrapped in QByteArray to compare the characters; comparing two plain char pointers would
        // compare addresses.
        const bool teGroot = QByteArray(g.getypt) == "1.157";
        // A false result ends this round: there is nothing to save, and g.bedrag is read further
        // down for the accepted texts alone.
        if (!test::TypBedrag(f.usertext(0), g, adm.ui, teGroot ? QStringLiteral("Er is geen correct BTW percentage ingegeven.") : QString()))
            continue;
        // The description is required, so without it the save would be refused whatever the rate.
        test::tikTekens(f.usertext(1), QStringLiteral("Tarief"));
        klik(f.cmdSave());
        EXPECT_TRUE(adm.ui.allShown());
        const auto c = tabellen::LeesBTWKodering(d(), 1);
        ASSERT_TRUE(c);
        // Builds the stored form from the amount: 19.5 becomes "19.50" and then "19,50".
        // QString::number adds no thousands points.
        EXPECT_EQ(c->BTWPercentage, QString::number(g.bedrag->toDouble(), 'f', 2).replace(u'.', u','));
    }
}

// The accounts to pick stand whole in the list: number and description.
TEST_F(VatCodesScreen, TheAccountsToPickShowTheirDescriptionsWhole)
{
    rekeningen();
    {
        test::Administratie a(adm.session);
        a.rekening(QStringLiteral("00004100"), QStringLiteral("Onderhoud kerkgebouw"));
    }
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdAdd());
    klik(f.cmdGrootboek(0));
    // The window is examined with the account list in it; in mode 1 the long number and
    // description would not be on show.
    ASSERT_EQ(f.lijstModus(), 2);
    for (const QString& fout : test::KeurVenster(&f))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(VatCodesScreen, ZeroRateStoredWithoutAccounts)
{
    rekeningen();
    codes({1});
    // Overwrites the code 1 made above, now with both accounts and with false for InEx, which the
    // screen shows as InExCheck(1).
    SaveBTWCodering(d(), {1, "6,00", "Laag", false, "1500", "1600"});
    frmBTWcodering f(adm.session);
    toon(f);
    klikRij(f, 0);
    EXPECT_EQ(f.usertext(3)->text(), "1500");
    EXPECT_TRUE(f.InExCheck(1)->isChecked());
    EXPECT_FALSE(f.cmdPrinten()->isEnabled());
    EXPECT_FALSE(f.cmdAdd()->isEnabled()); // a code is shown
    // A zero rate with accounts picked is stored without them.
    klik(f.cmdSave()); // the shown code saved as it is: back to the rest state
    EXPECT_EQ(tv::test::aanwezig(tabellen::LeesBTWKodering(d(), 1), "tabellen::LeesBTWKodering").GrootboekreknrInkoop, "1500");
    ASSERT_TRUE(f.cmdAdd()->isEnabled());
    klik(f.cmdAdd());
    EXPECT_EQ(f.usertext(2)->text(), "2");
    // The accounts are picked before the zero is typed, so that the save really has something to
    // drop.
    klik(f.cmdGrootboek(0));
    klikRij(f, 1);
    klik(f.cmdGrootboek(1));
    klikRij(f, 3);
    EXPECT_EQ(f.usertext(4)->text(), "1600");
    QTest::keyClicks(f.usertext(0), "0");
    QTest::keyClicks(f.usertext(1), "Nul");
    klik(f.cmdSave());
    const auto c = tabellen::LeesBTWKodering(d(), 2);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->BTWPercentage, "0,00");
    EXPECT_EQ(c->GrootboekreknrInkoop, "");
    EXPECT_EQ(c->GrootboekreknrVerkoop, "");
    // No choice was clicked, yet true is stored. The list does not show it as "exclusief": a rate
    // of zero reads "n.v.t.", and on opening the code neither option is checked.
    EXPECT_TRUE(c->InEx);
    EXPECT_EQ(rij(f, 1), (QStringList{"2", "0,00", "n.v.t."}));
    klikRij(f, 1);
    EXPECT_FALSE(f.usertext(3)->isEnabled());
    EXPECT_FALSE(f.InExCheck(0)->isEnabled());
    EXPECT_FALSE(f.InExCheck(0)->isChecked() || f.InExCheck(1)->isChecked());
}

TEST_F(VatCodesScreen, NextCodeClosesAGap)
{
    rekeningen();
    codes({1, 2, 3, 4, 5});
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdAdd());
    EXPECT_EQ(f.usertext(2)->text(), "6");
    // Clicking a row while a new code is being entered drops the new one, here 6, and shows the
    // code clicked.
    klikRij(f, 2); // code 3
    adm.ui.expectMessage("Weet u zeker dat u deze btwcodering wilt verwijderen ?", ui::vbNo);
    klik(f.cmdDelete());
    EXPECT_TRUE(tabellen::LeesBTWKodering(d(), 3));
    adm.ui.expectMessage("Weet u zeker dat u deze btwcodering wilt verwijderen ?", ui::vbYes);
    klik(f.cmdDelete());
    EXPECT_FALSE(tabellen::LeesBTWKodering(d(), 3));
    EXPECT_EQ(test::aantalRijen(f.lvwAlgemeen()), 4);
    klik(f.cmdAdd());
    // The lowest free number is proposed: 1, 2, 4 and 5 are in use, so it is 3 and not 6.
    EXPECT_EQ(f.usertext(2)->text(), "3");
    QTest::keyClicks(f.usertext(0), "9");
    QTest::keyClicks(f.usertext(1), "Negen");
    klik(f.cmdSave());
    EXPECT_EQ(tv::test::aanwezig(tabellen::LeesBTWKodering(d(), 3), "tabellen::LeesBTWKodering").Omschrijving, "Negen");
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(VatCodesScreen, RefusedSaves)
{
    rekeningen();
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdAdd());
    // The rate is checked before the description. A refusal keeps the panel open with what was
    // typed, so the test can fill in one field at a time.
    adm.ui.expectMessage("Het BTWpercentage is een verplicht veld...");
    klik(f.cmdSave());
    QTest::keyClicks(f.usertext(0), "21");
    adm.ui.expectMessage("De omschrijving is een verplicht veld...");
    klik(f.cmdSave());
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(f.usertext(0)->text(), "21");
    EXPECT_TRUE(tabellen::LeesBTWKoderingen(d()).empty());
    // A description of blanks only is stored; one of 21 characters cannot be typed.
    QTest::keyClicks(f.usertext(1), "   ");
    klik(f.cmdSave());
    ASSERT_EQ(tabellen::LeesBTWKoderingen(d()).size(), 1u);
    EXPECT_EQ(tabellen::LeesBTWKoderingen(d())[0].Omschrijving, "   ");
    klik(f.cmdAdd());
    // The field takes 20 characters; the 21st is dropped as it is typed.
    QTest::keyClicks(f.usertext(1), QString(21, u'x'));
    EXPECT_EQ(f.usertext(1)->text().size(), 20);
}

TEST_F(VatCodesScreen, SearchInTheAccountList)
{
    rekeningen();
    frmBTWcodering f(adm.session);
    toon(f);
    klik(f.cmdGrootboek(0));
    // Letters search the descriptions without regard to case. "Kas" and "Kasverschil" both fit,
    // and the first, account 1000, is selected.
    QTest::keyClicks(f.ZoekText(), "KAS");
    ASSERT_GE(test::huidigeRij(f.lvwAlgemeen()), 0);
    EXPECT_EQ(test::cel(f.lvwAlgemeen(), test::huidigeRij(f.lvwAlgemeen())), "1000");
    f.ZoekText()->clear();
    QTest::keyClicks(f.ZoekText(), "zzz");
    // A text that matches nothing leaves no row selected, so an earlier hit cannot be taken for
    // the answer.
    EXPECT_TRUE(f.lvwAlgemeen()->selectionModel()->selectedRows().isEmpty());
}

} // namespace
} // namespace tv
