// The check of the debtor and creditor sub-administration on its screen: the refusal without
// control accounts, the check with its messages, saving the balances, and the status report
// previewed and then printed.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"

#include "platform/db/Database.h"
#include "printing/frmPrintPreview.h"
#include "relations/RelatiesControleSubadmRapport.h"
#include "relations/frmRelatiesControleSubadm.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using relations::frmRelatiesControleSubadm;

// The form looks up the control accounts while it is constructed, so a test has to write its
// settings and bookings first and build the form after that.
class SubAdminCheckScreenTest : public PrintTest {
protected:
    // Adds a row for book year 2012 and leaves existing rows alone, so a test that calls it
    // repeatedly must empty the table in between.
    void instellingen(const char* deb, const char* cred)
    {
        s.database().execute(QStringLiteral("INSERT INTO UserGegevens (Boekjaar, GrbRekDebiteuren, GrbRekCrediteuren) "
                                            "VALUES ('2012', ?, ?)"),
                             {db::Value(QLatin1String(deb)), db::Value(QLatin1String(cred))});
    }
    // An announced message that never appeared fails the test here, even when the checks in its
    // body held.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }
};

TEST_F(SubAdminCheckScreenTest, WithoutControlAccountsTheFormRefusesAndCloses)
{
    // One missing account is enough for the refusal: the first pair leaves the debtor number
    // empty, the second gives the creditor number as 0. Both fields then read "niet aanwezig!",
    // also the one whose number was filled in.
    for (const auto& [deb, cred] : {std::pair{"", "1600"}, std::pair{"1300", "0"}}) {
        SCOPED_TRACE(deb);
        s.database().execute(QStringLiteral("DELETE FROM UserGegevens"));
        instellingen(deb, cred);
        frmRelatiesControleSubadm f(s);
        EXPECT_EQ(f.usertext(7)->text(), QStringLiteral("niet aanwezig!"));
        EXPECT_EQ(f.usertext(8)->text(), QStringLiteral("niet aanwezig!"));
        EXPECT_FALSE(f.cmdExecute()->isEnabled());
        // Announced before show(), because showing the form is what brings the message up.
        adm.ui.expectMessage(QStringLiteral("Sorry - deze bewerking kan niet worden uitgevoerd!\r\n\r\n"
                                            "U dient eerst via 'beheer' de grootboeknummers kenbaar te maken."));
        f.show();
        EXPECT_EVENTUALLY(!f.isVisible());
        EXPECT_TRUE(adm.ui.allShown());
    }
}

TEST_F(SubAdminCheckScreenTest, TheCheckComparesSavesAndPrintsTheDifferences)
{
    instellingen("1300", "1600");
    // Debtors: the ledger holds 200 + 50 = 250 and the open items (1250 - 1000) + 50 = 300, so the
    // two differ. Creditors come to 30 on both sides. Per relation only Jansen is off, with 200
    // stored against 250 open.
    Administratie(s)
        .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"), {.beginD = euro(200), .lopendD = euro(50)})
        // a creditor account with a debit balance shows positive too
        .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"), {.lopendD = euro(30)})
        .relatie(QStringLiteral("10001"), QStringLiteral("Jansen BV"), {.saldo = euro(200)})
        .relatie(QStringLiteral("10002"), QStringLiteral("Bakker"), {.saldo = euro(50)})
        .relatie(QStringLiteral("20001"), QStringLiteral("Leverancier"), {.soort = 1, .saldo = euro(30)})
        .openstaandePost(QStringLiteral("10001"), {.faktuurnr = QStringLiteral("1"), .bedrag = euro(1250), .betaald = euro(1000)})
        .openstaandePost(QStringLiteral("10002"), {.faktuurnr = QStringLiteral("2"), .bedrag = euro(50)})
        .openstaandePost(QStringLiteral("20001"), {.soort = 1, .faktuurnr = QStringLiteral("3"), .bedrag = euro(30)});
    frmRelatiesControleSubadm f(s);
    EXPECT_EQ(f.usertext(7)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(f.usertext(8)->text(), QStringLiteral("30,00"));
    EXPECT_FALSE(f.cmdPrint()->isEnabled());
    f.show();
    QApplication::processEvents();

    adm.ui.expectMessage(QStringLiteral("Er is een verschil geconstateerd tussen de subadministratie debiteuren en de grootboekrekening!"));
    f.cmdExecute()->click();
    EXPECT_EQ(f.usertext(5)->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.usertext(9)->text(), QStringLiteral("30,00"));
    // Bakker (50 against 50) and the supplier (30 against 30) agree, which leaves Jansen as the
    // single entry.
    ASSERT_EQ(f.verschillen().size(), 1u);
    EXPECT_TRUE(f.cmdPrint()->isEnabled());

    // the preview first, then the printer when it is chosen there
    int voorbeelden = 0;
    // The hook stands in for the preview window: returning true means printing was chosen there,
    // false that it was closed.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++voorbeelden;
        return true;
    };
    f.cmdPrint()->click();
    EXPECT_EQ(voorbeelden, 1);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("controlesubadm")));
    for (const char* bedrag : {"200,00", "250,00", "50,00"}) {
        const printing::DrawnItem* t = laatsteRun().find(QLatin1String(bedrag));
        ASSERT_NE(t, nullptr) << bedrag;
    }
    // Right edge of a printed text in twips: its left x plus its width in its own font. A text
    // that was not printed gives -1, which matches no column.
    const auto eindeVan = [&](const char* tekst) {
        const printing::DrawnItem* t = laatsteRun().find(QLatin1String(tekst));
        return t ? int(std::lround(t->x + printing::textWidthTwips(t->font, t->text))) : -1;
    };
    // The columns are right-aligned, so the ends are compared; the starts shift with the number of
    // digits.
    EXPECT_EQ(eindeVan("200,00"), 5185);
    EXPECT_EQ(eindeVan("250,00"), 6835);
    EXPECT_EQ(eindeVan("50,00"), 9335);

    // closing the preview prints nothing
    p.laatsteUitvoer.reset();
    // The output of the earlier run was dropped just above; otherwise laatste() would still find
    // it and this check could not tell that nothing was printed.
    p.toonVoorbeeld = [](printing::frmPrintPreview&) { return false; };
    f.cmdPrint()->click();
    EXPECT_FALSE(laatste());

    // saving corrects the balance; a second check finds no relation difference
    f.controleCheck()->setChecked(true);
    // Saving brings Jansen's balance to 250, but the ledger still stands at 250 against 300 in
    // open items, so the debtor message returns in this run and in the next.
    adm.ui.expectMessage(QStringLiteral("subadministratie debiteuren"));
    f.cmdExecute()->click();
    f.controleCheck()->setChecked(false);
    adm.ui.expectMessage(QStringLiteral("subadministratie debiteuren"));
    f.cmdExecute()->click();
    EXPECT_TRUE(f.verschillen().empty());
    EXPECT_TRUE(f.cmdPrint()->isEnabled()); // stays enabled from the earlier check
}

// A list too long for one page goes on with the heading on every page.
TEST_F(SubAdminCheckScreenTest, ALongListRepeatsTheHeadingOnEveryPage)
{
    std::vector<relations::SaldoVerschil> verschillen;
    for (int i = 0; i < 120; ++i)
        verschillen.push_back({QStringLiteral("%1").arg(30000 + i), euro(i), Currency()});
    relations::RelatiesControleSubadmRapport r(s, verschillen);
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_GE(laatsteRun().pages(), 2);
    int koppen = 0, rijen = 0;
    // The relation numbers run from 30000 to 30119 and the amounts go no higher than 119,00, so
    // the two prefixes count the rows and nothing else. A row lost or doubled at a page break
    // changes the count.
    for (const printing::DrawnItem& t : laatsteRun().texts()) {
        koppen += t.text == u"Werkelijk saldo";
        rijen += t.text.startsWith(u"300") || t.text.startsWith(u"301");
    }
    EXPECT_EQ(koppen, laatsteRun().pages());
    EXPECT_EQ(rijen, 120);
}

} // namespace
} // namespace tv::test
