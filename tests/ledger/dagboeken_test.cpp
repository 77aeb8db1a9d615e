// Journal maintenance: its rules, the screen driven through its widgets, and the journal
// list report.
#include "LedgerData.h"
#include "../printing/PrintTestSupport.h"

#include "ledger/frmDagboeken.h"
#include "platform/db/Transaction.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

namespace tv::test {
namespace {

TEST(DagboekRegels, ProposalsAndFilledAccountNumbers)
{
    EXPECT_EQ(VoorgesteldBoekstukNr(QStringLiteral("3"), 8), QStringLiteral("30000000"));
    EXPECT_EQ(VoorgesteldBoekstukNr(QStringLiteral("12"), 4), QStringLiteral("1200"));
    const struct {
        const char* in;
        const char* uit;
    } gevallen[] = {{"", "0000"}, {"  ", "0000"}, {"12", "0012"}, {"1234", "1234"}, {"12a", "12a"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(VulGrootboekReknr(QString::fromUtf8(g.in), 4), QString::fromUtf8(g.uit)) << g.in;
}

TEST(DagboekRegels, QuickSearch)
{
    const std::vector<std::pair<QString, QString>> rijen{
        {QStringLiteral("1"), QStringLiteral("Kas")}, {QStringLiteral("12"), QStringLiteral("Bank")},
        {QStringLiteral("20"), QStringLiteral("Memoriaal")}};
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral("12")), 1);
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral("2")), 2);
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral(" ba")), 1);
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral("0")), -1) << "0 searches the descriptions";
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral("giro")), -1);
    EXPECT_EQ(ZoekInDagboekLijst(rijen, QStringLiteral("  ")), -1);
}

class Dagboeken : public PrintTest {
protected:
    Dagboeken()
    {
        s.PositiesGrbnr = 4;
        s.PositiesBoeknr = 8;
    }
    void rekening(const QString& nr, Currency d = {}, Currency c = {})
    {
        Rekening r;
        r.nr = nr;
        r.omschrijving = QStringLiteral("Rekening ") + nr;
        r.cumD = d;
        r.cumC = c;
        voegRekeningToe(s, r);
    }
    void dagboek(int code, const QString& omschrijving, const QString& rek, const db::Value& bank = {}, bool saldo = false)
    {
        s.database().execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr,"
                                            " Periodenummer, Bankrekening, SaldoControle) VALUES (?, ?, ?, '120', '1', ?, ?)"),
                             {db::Value(code), db::Value(omschrijving), db::Value(rek), bank, db::Value(saldo ? 1 : 0)});
    }
    QString veld(const char* sql, int code)
    {
        auto q = s.database().query(QString::fromUtf8(sql), {db::Value(code)});
        return q.next() ? q.value(0).toString() : QStringLiteral("<geen>");
    }
    static void kies(frmDagboeken& f, int rij)
    {
        QTreeWidgetItem* item = f.lvwDagboeken->topLevelItem(rij);
        ASSERT_TRUE(item);
        QApplication::processEvents();
        const QRect r = f.lvwDagboeken->visualItemRect(item);
        QTest::mouseClick(f.lvwDagboeken->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(f.lvwDagboeken->currentItem(), item) << f.lvwDagboeken->isEnabled() << f.lvwDagboeken->viewport()->isVisible() << (QApplication::widgetAt(f.lvwDagboeken->viewport()->mapToGlobal(r.center())) == f.lvwDagboeken->viewport());
    }
    static void toon(frmDagboeken& f)
    {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    static void typ(QLineEdit* e, const QString& t)
    {
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e, t);
    }
};

TEST_F(Dagboeken, SaveChecksInOrderAndStoresTheForms)
{
    DagboekInvoer in;
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::CodeLeeg);
    in.code = QStringLiteral("00");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::OmschrijvingLeeg);
    in.omschrijving = QStringLiteral("Kas");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::BoekstukLeeg);
    in.boekstukNr = QStringLiteral("00000000");
    in.bankrekening = QStringLiteral("12.34.56.789");
    in.datum = QStringLiteral("5 jan 2012");
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::Opgeslagen);
    EXPECT_EQ(in.periode, QStringLiteral("1"));
    EXPECT_EQ(veld("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("1"));
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("0000"));
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("123456789"));
    EXPECT_EQ(veld("SELECT BoekingsDatum FROM Dagboek WHERE DagboekKode = ?", 0), QStringLiteral("20120105"));
}

TEST_F(Dagboeken, TheUniqueIndexRefusesACodeStoredMeanwhile)
{
    dagboek(3, QStringLiteral("Bank"), QStringLiteral("1100"));
    DagboekInvoer in{QStringLiteral("3"), QStringLiteral("Kas"), QStringLiteral("1000"), QStringLiteral("30000000")};
    EXPECT_EQ(SaveDagboek(s, in, true, -1), DagboekOpslag::CodeBezet);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("Bank"));
    auto q = s.database().query(QStringLiteral("SELECT COUNT(*) FROM Dagboek"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.integer(0), 1);
}

TEST_F(Dagboeken, WithoutAccountsAddingIsDisabled)
{
    frmDagboeken f(s);
    EXPECT_FALSE(f.cmdAdd->isEnabled());
    EXPECT_FALSE(f.cmdPrinten->isEnabled());
    EXPECT_FALSE(f.ZoekText->isEnabled());
}

TEST_F(Dagboeken, AddingANewJournal)
{
    rekening(QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(f.userText(5)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_TRUE(f.userText(2)->isReadOnly());
    typ(f.userText(0), QStringLiteral("3a"));
    EXPECT_EQ(f.userText(0)->text(), QStringLiteral("3"));
    typ(f.userText(1), QStringLiteral("kas en bank"));
    EXPECT_EQ(f.userText(4)->text(), QStringLiteral("30000000"));
    f.userText(4)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.userText(1)->text(), QStringLiteral("Kas En Bank"));
    // A valid nine-digit bank number shows with dots.
    typ(f.userText(10), QStringLiteral("123456789"));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("12.34.56.789"));
    QTest::mouseClick(f.cmdSave, Qt::LeftButton);
    EXPECT_EQ(veld("SELECT Bankrekening FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("123456789"));
    EXPECT_EQ(veld("SELECT GrootboekReknr FROM Dagboek WHERE DagboekKode = ?", 3), QStringLiteral("0000"));
    EXPECT_EQ(f.lvwDagboeken->topLevelItemCount(), 1);
    EXPECT_TRUE(f.cmdPrinten->isEnabled());
    EXPECT_FALSE(f.nieuwDagboek());

    // Shown again: no account, so the name is unknown and the check box disabled.
    kies(f, 0);
    EXPECT_EQ(f.userText(3)->text(), QStringLiteral("onbekende grootboekrekening!"));
    EXPECT_FALSE(f.chkSaldoControle->isEnabled());
    EXPECT_FALSE(f.cmdPrinten->isEnabled());
    EXPECT_TRUE(f.cmdDagboekSpecs->isEnabled());
}

TEST_F(Dagboeken, AnExistingCodeWhileAddingShowsThatJournal)
{
    rekening(QStringLiteral("1100"), eur(300), eur(450));
    dagboek(5, QStringLiteral("Bank"), QStringLiteral("1100"), db::Value(QStringLiteral("1234567890")), true);
    frmDagboeken f(s);
    toon(f);
    QTest::mouseClick(f.cmdAdd, Qt::LeftButton);
    typ(f.userText(0), QStringLiteral("5"));
    adm.ui.expectMessage(QStringLiteral("Deze dagboekkode is reeds in gebruik, selecteer een andere dagboekcode."));
    f.userText(1)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(f.nieuwDagboek());
    EXPECT_EQ(f.userText(0)->text(), QStringLiteral("5"));
    EXPECT_EQ(f.userText(1)->text(), QStringLiteral("Bank"));
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("1234.567.890"));
    // The recap of the linked account, ticked from the row.
    EXPECT_TRUE(f.chkSaldoControle->isChecked());
    EXPECT_EQ(f.userText(6)->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f.userText(7)->text(), QStringLiteral("450,00"));
    EXPECT_EQ(f.userText(8)->text(), QStringLiteral("150,00"));
    EXPECT_EQ(f.DCLabel->text(), QStringLiteral("cr."));
}

TEST_F(Dagboeken, AWrongBankNumberIsRefusedAndAnAccountlessCheckToo)
{
    rekening(QStringLiteral("1000"));
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("0000"));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    typ(f.userText(10), QStringLiteral("123456788"));
    adm.ui.expectMessage(QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p."));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(f.userText(10)->text().isEmpty());
    // A seven-digit giro number stays unchecked.
    typ(f.userText(10), QStringLiteral("1234567"));
    f.userText(9)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.userText(10)->text(), QStringLiteral("1234567"));

    f.chkSaldoControle->setEnabled(true);
    adm.ui.expectMessage(QStringLiteral("Saldocontrole kan niet geactiveerd worden...gekoppelde grootboekrekening ontbreekt!"));
    f.chkSaldoControle->setChecked(true);
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(f.chkSaldoControle->isChecked());
}

TEST_F(Dagboeken, DeleteAsksWithNoAsTheDefault)
{
    rekening(QStringLiteral("1000"));
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("1000"));
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u dit dagboek wilt verwijderen ?"), ui::vbNo);
    QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(adm.ui.shown().back().flags, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("Kas"));
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u dit dagboek wilt verwijderen ?"), ui::vbYes);
    QTest::mouseClick(f.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(veld("SELECT Omschrijving FROM Dagboek WHERE DagboekKode = ?", 1), QStringLiteral("<geen>"));
    EXPECT_EQ(f.lvwDagboeken->topLevelItemCount(), 0);
}

TEST_F(Dagboeken, SpecificationOpensWithCodeAndDescription)
{
    rekening(QStringLiteral("1000"));
    dagboek(7, QStringLiteral("Memoriaal"), QStringLiteral("1000"));
    QString code, omschrijving;
    s.openers.insert(QStringLiteral("frmDagboekMutaties"), [&](Session& ss, QWidget*) {
        code = ss.DialoogVelden[0];
        omschrijving = ss.DialoogVelden[1];
    });
    frmDagboeken f(s);
    toon(f);
    kies(f, 0);
    QTest::mouseClick(f.cmdDagboekSpecs, Qt::LeftButton);
    EXPECT_EQ(code, QStringLiteral("7"));
    EXPECT_EQ(omschrijving, QStringLiteral("Memoriaal"));
    EXPECT_TRUE(s.DialoogVelden[0].isEmpty());
}

TEST_F(Dagboeken, JournalListReport)
{
    rekening(QStringLiteral("1100"));
    dagboek(1, QStringLiteral("Kas"), QStringLiteral("9999"));
    dagboek(2, QStringLiteral("Bank"), QStringLiteral("1100"), db::Value(QStringLiteral("1234567890")), true);
    DagboekenReport report(s);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    const DrawnItem* onbekend = c->find(QStringLiteral("onbekende grootboekrekening!"));
    ASSERT_TRUE(onbekend);
    EXPECT_EQ(onbekend->x, 250 + 6000);
    const DrawnItem* bank = c->find(QStringLiteral("1234.567.890"));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->x, 250 + 4500);
    EXPECT_TRUE(c->find(QStringLiteral("Rekening 1100")));
    EXPECT_EQ(c->find(QStringLiteral("Ja"))->x, 250 + 9600);
    const DrawnItem* kop = c->find(QStringLiteral("Boekstuknr"));
    const DrawnItem* nr = c->find(QStringLiteral("120"));
    ASSERT_TRUE(kop && nr);
    EXPECT_NEAR(nr->x + textWidthTwips(nr->font, nr->text), kop->x + textWidthTwips(kop->font, kop->text), 1.0);
    // Kas has no bank number: nothing in that column on its line.
    const DrawnItem* kas = c->find(QStringLiteral("Kas"));
    for (const DrawnItem& t : c->texts())
        if (t.y == kas->y)
            EXPECT_NE(int(t.x), 250 + 4500) << t.text.toStdString();
}

TEST_F(Dagboeken, JournalListBreaksWhenTwoLinesNoLongerFit)
{
    catalog.a4.hoogte = 4000;
    {
        db::Transaction t(s.database());
        for (int i = 1; i <= 40; ++i)
            dagboek(i, QStringLiteral("Dagboek %1").arg(i), QStringLiteral("0000"));
        t.commit();
    }
    DagboekenReport report(s);
    p.SetupPrinterPage();
    p.Afdrukken(report, 1, 1, false);
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    ASSERT_GT(c->pages(), 1);
    for (int pg = 1; pg <= c->pages(); ++pg) {
        double laagste = 0;
        int koppen = 0;
        for (const DrawnItem& t : c->texts(pg)) {
            laagste = std::max(laagste, t.y);
            koppen += t.text == QStringLiteral("Saldocontrole");
        }
        EXPECT_EQ(koppen, 1);
        EXPECT_LE(laagste + c->TextHeight(), 4000) << pg;
    }
}

} // namespace
} // namespace tv::test
