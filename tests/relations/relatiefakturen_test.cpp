// Invoice entry's two dialogs for the relation of the invoice: the relation's invoices and
// its note.
#include "relations/OpenpostenFixture.h"
#include "common/Overdracht.h"

#include "common/RapportLijst.h"
#include "relations/OrderNotitie.h"
#include "relations/RelatiesFaktnrs.h"
#include "relations/frmOrderNotitie.h"
#include "relations/frmRelatiesFaktnrs.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

namespace tv::test {
namespace {

using namespace tv::relations;

// Both relations own an invoice numbered 1001, so a list that filtered on the invoice number
// alone, or not at all, would show up in the tests.
class RelationInvoices : public OpenpostenTest {
protected:
    void SetUp() override
    {
        Administratie(s)
            .relatie("0100", "Berg/van der", {.saldo = euro(60)})
            .relatie("0200", "Anders BV")
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("1001"), .datum = QStringLiteral("20120301"),
                                      .bedrag = euro(100), .betaald = euro(40),
                                      .betaaldatum = QStringLiteral("20120310")})
            .openstaandePost("0200", {.faktuurnr = QStringLiteral("1001"), .datum = QStringLiteral("20120301"),
                                      .bedrag = euro(77)})
            .openstaandePost("0100", {.faktuurnr = QStringLiteral("1002"), .datum = QStringLiteral("20120302"),
                                      .bedrag = euro(50), .betaald = euro(50),
                                      .betaaldatum = QStringLiteral("20120303")});
        // Reaches only the second invoice of 0100, since 1002 occurs once. It gives a fully paid
        // invoice a written-off amount as well.
        sql(QStringLiteral("UPDATE OpenstaandePosten SET AfboekingsBedrag = 100000 WHERE Faktuurnr = '1002'"));
    }
};

TEST_F(RelationInvoices, TheListShowsOnlyThisRelationsInvoices)
{
    // Has to be set before the dialog is built: the constructor looks at it, and without it the
    // dialog keeps its general title and an empty list.
    s.overdracht.AanroependForm = AanroepFacturen;
    frmRelatiesFaktnrs f(s, QStringLiteral("0100"));
    f.show();
    EXPECT_EQ(f.Label11->text(), QStringLiteral("Aanwezige facturen van : van der Berg"));
    ASSERT_EQ(f.lijst->aantal(), 2);
    // Each row becomes one text of its six cells, so a single comparison checks the order, the
    // dates, the amounts and the balance: 100,00 - 40,00 = 60,00 and 50,00 - 50,00 = 0,00.
    QStringList rijen;
    for (int r = 0; r < f.lijst->aantal(); ++r) {
        QStringList cellen;
        for (int k = 0; k < 6; ++k)
            cellen << f.lijst->tekst(r, k);
        rijen << cellen.join(u'|');
    }
    // A written-off amount is not subtracted from the balance.
    EXPECT_EQ(rijen, (QStringList{"1001|1 mrt 2012|100,00|10 mrt 2012|40,00|60,00",
                                  "1002|2 mrt 2012|50,00|3 mrt 2012|50,00|0,00"}));
    EXPECT_FALSE(f.cmdDetails->isEnabled());

    QStringList geopend;
    // Puts a recorder in the place of the specification screen. It notes the invoice and relation
    // numbers handed over in fields 90 and 91, so no further window opens during the test.
    s.openers.insert(QStringLiteral("frmFaktuurSpecificatie"), [&](Session& ss, QWidget*) {
        geopend << ss.overdracht.DialoogVelden[90] + u'/' + ss.overdracht.DialoogVelden[91];
    });
    f.lijst->kopKlik(0);
    // The first click on the heading sorts upwards, the second turns it round.
    f.lijst->kopKlik(0); // descending: 1002 first
    kiesRij(f.lvwFakturen, 0);
    EXPECT_TRUE(f.cmdDetails->isEnabled());
    klik(f.cmdDetails);
    // A double click opens the row it hits, without the button. With 1002 on top, row 1 is 1001,
    // hence the order of the two records below.
    dubbelklikRij(f.lvwFakturen, 1);
    EXPECT_EQ(geopend, (QStringList{"1002/0100", "1001/0100"}));
}

TEST_F(RelationInvoices, WithoutItsOpenerOrItsRelationTheListStaysEmpty)
{
    {
        // Relation 0100 exists and has invoices, but no opener has been named, so nothing is
        // loaded.
        frmRelatiesFaktnrs f(s, QStringLiteral("0100"));
        EXPECT_EQ(f.Label11->text(), QStringLiteral("Overzicht factuurnummers"));
        EXPECT_EQ(f.lijst->aantal(), 0);
    }
    s.overdracht.AanroependForm = QStringLiteral("FrmRelatiesFaktnrs");
    // The reverse case: an opener is named, but number 0999 is not in the register.
    frmRelatiesFaktnrs f(s, QStringLiteral("0999"));
    EXPECT_EQ(f.Label11->text(), QStringLiteral("Overzicht factuurnummers"));
    EXPECT_EQ(f.lijst->aantal(), 0);
    // There is no row to hit; the double click must leave the dialog as it was.
    dubbelklikRij(f.lvwFakturen, 0);
    EXPECT_FALSE(f.cmdDetails->isEnabled());
}

TEST_F(RelationInvoices, ANoteOfSeveralLinesIsStoredWithCrLfAndShownTheSame)
{
    s.overdracht.AanroepNotitieAdres = AanroepFacturen;
    // The content before any dialog opens. Leaving through cmdTerug is compared with it twice,
    // once with the note untouched and once with it changed.
    const QString voor = dump();
    {
        frmOrderNotitie f(s, QStringLiteral("0100"));
        f.show();
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Notitiegegevens van van der Berg"));
        EXPECT_EQ(f.Label9->text(), QStringLiteral("Bedrijfs - adresgegevens"));
        EXPECT_FALSE(f.cmdSaveChange->isEnabled());
        klik(f.cmdTerug);
    }
    EXPECT_EQ(dump(), voor);
    {
        frmOrderNotitie f(s, QStringLiteral("0100"));
        f.show();
        f.Relmemo->setFocus();
        QTest::keyClicks(f.Relmemo, QStringLiteral("Bellen"));
        // The button to store follows the first change to the text; opening the dialog does not
        // enable it.
        EXPECT_TRUE(f.cmdSaveChange->isEnabled());
        klik(f.cmdTerug); // changed, but left without storing
    }
    EXPECT_EQ(dump(), voor);
    {
        frmOrderNotitie f(s, QStringLiteral("0100"));
        f.show();
        f.Relmemo->setFocus();
        QTest::keyClicks(f.Relmemo, QStringLiteral("Eerste"));
        QTest::keyClick(f.Relmemo, Qt::Key_Return);
        QTest::keyClicks(f.Relmemo, QStringLiteral("Tweede"));
        QTest::keyClick(f.Relmemo, Qt::Key_Return);
        QTest::keyClicks(f.Relmemo, QStringLiteral("Derde"));
        klik(f.cmdSaveChange);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // The edit field separates lines with a single \n, while the database holds \r\n. Storing
    // converts one way, and the dialog opened next converts back.
    EXPECT_EQ(waarde(QStringLiteral("SELECT Memoveld FROM RelatieGegevens WHERE relnr = '0100'")).toString(),
              QStringLiteral("Eerste\r\nTweede\r\nDerde"));
    {
        frmOrderNotitie f(s, QStringLiteral("0100"));
        EXPECT_EQ(f.Relmemo->toPlainText(), QStringLiteral("Eerste\nTweede\nDerde"));
        // Filling the field from the database must not count as a change by the user, or every
        // note would seem edited on opening.
        EXPECT_FALSE(f.cmdSaveChange->isEnabled());
        f.show();
        f.Relmemo->selectAll();
        f.Relmemo->setFocus();
        QTest::keyClick(f.Relmemo, Qt::Key_Delete);
        klik(f.cmdSaveChange);
    }
    // Clearing the text clears the stored note. The comparison accepts Null and an empty text
    // alike, since a null QString equals an empty one.
    EXPECT_EQ(waarde(QStringLiteral("SELECT Memoveld FROM RelatieGegevens WHERE relnr = '0100'")).toString(), QString());
}

TEST_F(RelationInvoices, ANoteOfAnotherOpenerOrAMissingRelationStoresNothing)
{
    const QString voor = dump();
    {
        frmOrderNotitie f(s, QStringLiteral("0100"));
        // The general title shows that the dialog did not take up the relation, although 0100
        // exists. Typing and storing then have nothing to write to.
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Notities"));
        f.show();
        f.Relmemo->setFocus();
        QTest::keyClicks(f.Relmemo, QStringLiteral("x"));
        klik(f.cmdSaveChange);
    }
    s.overdracht.AanroepNotitieAdres = AanroepFacturen;
    {
        frmOrderNotitie f(s, QStringLiteral("0999"));
        f.show();
        f.Relmemo->setFocus();
        QTest::keyClicks(f.Relmemo, QStringLiteral("x"));
        klik(f.cmdSaveChange);
    }
    // One comparison covers both dialogs, the one without a named opener and the one with an
    // unknown relation.
    EXPECT_EQ(dump(), voor);
}

} // namespace
} // namespace tv::test
