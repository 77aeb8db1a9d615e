// Two invoicing screens at once, in one program and in two: each lists, keeps and books only
// the lines it stored itself, under one invoice number or two.
#include "invoicing/FaktureringFixture.h"

#include "invoicing/Fakturering.h"
#include "platform/registry/Registry.h"
#include "support/Kindprogramma.h"
#include "support/ScriptedUi.h"

namespace tv::test {
namespace {

using namespace tv::invoicing;

class TwoScreens : public FaktureringTest {
protected:
    // Brings the screen to the front, so that it takes the typing.
    static void voor(frmFakturering& f)
    {
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // The booked invoices as "number|relation|article x quantity, ...", in number order.
    QStringList fakturen()
    {
        QStringList uit;
        auto q = s.database().query(QStringLiteral(
            "SELECT Faktuurnr, relnr, GROUP_CONCAT(ArtikelNr || ' x ' || CAST(Aantal AS INTEGER), ', ') FROM"
            " (SELECT * FROM FaktuurHistorie ORDER BY rowid) GROUP BY Faktuurnr ORDER BY Faktuurnr"));
        while (q.next())
            uit << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        return uit;
    }
    QStringList openPosten()
    {
        QStringList uit;
        auto q = s.database().query(QStringLiteral("SELECT Faktuurnr, relnr FROM OpenstaandePosten ORDER BY Faktuurnr"));
        while (q.next())
            uit << q.value(0).toString() + u'|' + q.value(1).toString();
        return uit;
    }
};

TEST_F(TwoScreens, AScreenOpenedBesideAnotherNeitherShowsNorTakesItsLines)
{
    auto eerste = open();
    typ(eerste->usertext(3), QStringLiteral("12"));
    regel(*eerste, QStringLiteral("200"), QStringLiteral("2"));

    adm.ui.expectMessage(
        QStringLiteral("Factuurnummer 42 wordt op dit moment op een andere computer gemaakt; deze factuur krijgt nummer 43."));
    auto tweede = open();
    EXPECT_EQ(tweede->usertext(0)->text(), QStringLiteral("43"));
    EXPECT_EQ(tweede->faktuurregels->aantal(), 0);
    EXPECT_TRUE(tweede->usertext(3)->text().isEmpty()) << "the other screen's relation is not taken over";
    typ(tweede->usertext(3), QStringLiteral("13"));
    regel(*tweede, QStringLiteral("100"), QStringLiteral("1"));
    EXPECT_EQ(eerste->faktuurregels->aantal(), 1);

    // The second prints first: it takes invoice 42 with its own line; the first then takes 43.
    klik(tweede->cmdExecute);
    voor(*eerste);
    klik(eerste->cmdExecute);
    EXPECT_EQ(fakturen(), (QStringList{"42|0013|100 x 1", "43|0012|200 x 2"}));
    EXPECT_EQ(openPosten(), (QStringList{"42|0013", "43|0012"}));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
}

TEST_F(TwoScreens, TheCloseOfOneScreenLeavesTheLinesOfTheOther)
{
    auto eerste = open();
    auto tweede = open(); // both under 42: neither had lines when the other opened
    EXPECT_EQ(tweede->usertext(0)->text(), QStringLiteral("42"));
    voor(*eerste);
    typ(eerste->usertext(3), QStringLiteral("12"));
    regel(*eerste, QStringLiteral("200"), QStringLiteral("2"));
    voor(*tweede);
    typ(tweede->usertext(3), QStringLiteral("13"));
    regel(*tweede, QStringLiteral("100"), QStringLiteral("1"));
    regel(*tweede, QStringLiteral("300"), QStringLiteral("1"));
    EXPECT_EQ(eerste->faktuurregels->aantal(), 1);
    EXPECT_EQ(tweede->faktuurregels->aantal(), 2);
    klik(tweede->cmdClose);
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 1);
    voor(*eerste);
    klik(eerste->cmdExecute);
    EXPECT_EQ(fakturen(), QStringList{"42|0012|200 x 2"});
}

TEST_F(TwoScreens, APrintThatFindsNoLinesOfItsOwnSaysSo)
{
    auto f = open();
    typ(f->usertext(3), QStringLiteral("12"));
    regel(*f, QStringLiteral("200"), QStringLiteral("2"));
    sql(QStringLiteral("DELETE FROM Ordergegevens"));
    const QString voor = dump();
    adm.ui.expectMessage(GeenEigenRegelsTekst);
    klik(f->cmdExecute);
    EXPECT_EQ(dump(), voor);
}

// ---- two programs ------------------------------------------------------------------------------

const char* const KindMap = "TV_FAKTURERING_MAP";
const char* const KindRelatie = "TV_FAKTURERING_RELATIE";
const char* const KindArtikel = "TV_FAKTURERING_ARTIKEL";

// The fixture's way of typing, for the second program.
struct Bediening : FaktureringTest {
    using FaktureringTest::typ;
};

// Run only as the second program: opens the screen on the parent's administration ("GEOPEND"),
// waits, types its relation and one line of its article ("GEREED"), waits, and prints.
TEST(InvoicingChild, Program)
{
    const QString map = qEnvironmentVariable(KindMap);
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(map, map + QStringLiteral("kind-settings-") + qEnvironmentVariable(KindRelatie));
    Session& s = k.s;
    s.PositiesRelnr = 4;
    s.PositiesArtnr = 6;
    s.BTWOptie = true;
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    FakeCatalog catalog;
    printService(s).setCatalog(catalog);
    // The invoice's preview is printed from, as its user would.
    printService(s).toonVoorbeeld = [](printing::frmPrintPreview&) { return true; };
    s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);

    invoicing::frmFakturering f(s);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    MeldAanOuder("GEOPEND");
    WachtOpOuder();
    Bediening::typ(f.usertext(3), qEnvironmentVariable(KindRelatie));
    Bediening::typ(f.usertext(10), qEnvironmentVariable(KindArtikel));
    Bediening::typ(f.usertext(13), QStringLiteral("3"));
    klik(f.cmdOK);
    ASSERT_EQ(f.faktuurregels->aantal(), 1);
    MeldAanOuder("GEREED");
    WachtOpOuder();
    klik(f.cmdExecute);
    EXPECT_EQ(f.faktuurregels->aantal(), 0) << "booked";
    EXPECT_TRUE(k.ui.allShown());
}

TEST_F(TwoScreens, TwoProgramsPrintingAtOnceEachBookTheirOwnLinesAndRelation)
{
    s.CloseAdministratieDatabase();
    auto kind = [&](const char* relatie, const char* artikel) {
        return StartKindprogramma(QStringLiteral("InvoicingChild.Program"),
                                  {{QLatin1String(KindMap), s.DataPad},
                                   {QLatin1String(KindRelatie), QLatin1String(relatie)},
                                   {QLatin1String(KindArtikel), QLatin1String(artikel)}},
                                  "GEOPEND");
    };
    // Both screens open before either has a line, so both work under invoice number 42.
    auto a = kind("12", "200");
    auto b = kind("13", "100");
    QByteArray uit;
    for (QProcess* p : {a.get(), b.get()})
        p->write("regels\n");
    for (QProcess* p : {a.get(), b.get()})
        ASSERT_TRUE(WachtOpKind(*p, "GEREED", uit)) << uit.toStdString() << p->readAllStandardError().toStdString();
    for (QProcess* p : {a.get(), b.get()})
        p->write("print\n");
    for (QProcess* p : {a.get(), b.get()}) {
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString() << p->readAllStandardError().toStdString();
    }

    ASSERT_TRUE(s.OpenAdministratieDatabase());
    const QStringList f = fakturen();
    ASSERT_EQ(f.size(), 2) << f.join(u'\n').toStdString();
    // Which program took 42 depends on who got the write lock first.
    const QStringList verwacht{"0012|200 x 3", "0013|100 x 3"};
    QStringList zonderNummer{f[0].section(u'|', 1), f[1].section(u'|', 1)};
    zonderNummer.sort();
    EXPECT_EQ(zonderNummer, verwacht);
    EXPECT_EQ(QStringList({f[0].section(u'|', 0, 0), f[1].section(u'|', 0, 0)}), (QStringList{"42", "43"}));
    QStringList posten = openPosten();
    EXPECT_EQ(posten.size(), 2);
    for (const QString& fk : f)
        EXPECT_TRUE(posten.contains(fk.section(u'|', 0, 1))) << fk.toStdString();
    EXPECT_EQ(waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(), QStringLiteral("43"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM Ordergegevens")).toInt(), 0);
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM FaktuurMutaties WHERE GrootboekReknr = '0'")).toInt(), 2);
}

} // namespace
} // namespace tv::test
