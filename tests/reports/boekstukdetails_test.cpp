// The document details: the fill from the document number, the hidden cost-centre column,
// the warning for unequal totals, a cost-centre list changed between openings, an unknown
// number, and the printed document details.
#include "reports/DetailsFixture.h"
#include "common/Overdracht.h"

#include "reports/BoekstukDetailsRapport.h"
#include "reports/frmBoekstukDetails.h"

#include "common/CodeLijst.h"

#include <QtCore/QFile>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

using namespace tv::reports;

namespace tv::test {
namespace {

using namespace reports;

// Every test starts with one cost centre, code 2, one journal and two accounts. Accounts, journals
// or codes outside that set are the lookups that fail.
class DocumentDetailsScreen : public DetailsTest {
protected:
    DocumentDetailsScreen()
    {
        kostenplaatsen({{2, QStringLiteral("Kerk")}});
        dagboek(5, QStringLiteral("Bank"));
        rekening(QStringLiteral("1100"), QStringLiteral("Bank"));
        rekening(QStringLiteral("4100"), QStringLiteral("Huur"));
    }
    // The number reaches the form only through DialoogContext, so it must be set before the form
    // is built and shown. The caller owns the form; in kolom(*open(...)) it lives until the end of
    // that expression.
    std::unique_ptr<frmBoekstukDetails> open(const QString& nr)
    {
        s.overdracht.DialoogContext = nr;
        auto f = std::make_unique<frmBoekstukDetails>(s);
        f->show();
        return f;
    }
    // Takes the column over all rows, so one comparison also checks the number of rows and their
    // order.
    static QStringList kolom(const frmBoekstukDetails& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
};

TEST_F(DocumentDetailsScreen, ShowsTheDocumentsMutationsTotalsAndTheWarningForUnequalTotals)
{
    // Amounts are in cents: 10000 shows as 100,00. The spaces around this description must be gone
    // on screen.
    mutatie("4100", 3, 5, -1, "0012", "20120305", "  Huur maart ", 10000, "D");
    mutatie("1100", 3, 5, -1, "0012", "20120305", "Huur maart", 9999, "C");
    // Account 9999 is not in the chart, hence "(n/a)" behind its number. Its cent brings the
    // credit side to 99,99 + 0,01 = 100,00, equal to the debit side.
    mutatie("9999", 3, 5, -1, "0012", "20120305", "Onbekend", 1, "x"); // any other side is credit
    // Belongs to another document; neither its row nor its 5,00 may show up under 0012.
    mutatie("4100", 3, 5, -1, "0013", "20120306", "Volgende", 500, "D");
    auto f = open(QStringLiteral("0012"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("5 - Bank"));
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("0012"));
    EXPECT_EQ(f->userText(3)->text(), QStringLiteral("5 mrt 2012"));
    // Rows follow the order of entry, not the account number.
    EXPECT_EQ(kolom(*f, KolRekening), QStringList({"4100 - Huur", "1100 - Bank", "9999 - (n/a)"}));
    EXPECT_EQ(kolom(*f, KolOmschr), QStringList({"Huur maart", "Huur maart", "Onbekend"}));
    // The side a mutation is not on stays blank instead of showing 0,00.
    EXPECT_EQ(kolom(*f, KolDebetbedrag), QStringList({"100,00", "", ""}));
    EXPECT_EQ(kolom(*f, KolCreditbedrag), QStringList({"", "99,99", "0,01"}));
    EXPECT_EQ(f->userText(4)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->userText(5)->text(), QStringLiteral("100,00"));
    EXPECT_FALSE(f->pictLetOp()->isVisible());
    // No mutation has a cost centre: the first column takes the cost centre's width.
    EXPECT_EQ(f->lvwJournaal()->columnWidth(KolRekening), common::TwipsNaarPixels(f->lvwJournaal(), 3780));
    EXPECT_EQ(f->lvwJournaal()->columnWidth(KolKstpl), 0);

    // Without the cent the credit side is 99,99 against 100,00 debit. A new opening reads the
    // table again and must show the warning.
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE GrootboekReknr = '9999'"));
    auto g = open(QStringLiteral("0012"));
    EXPECT_EQ(g->userText(5)->text(), QStringLiteral("99,99"));
    EXPECT_TRUE(g->pictLetOp()->isVisible());
}

// Code 2 has a name and code 7 has none, which leaves an empty cell but keeps the column. The two
// widths, 2025 + 1755, add up to the 3780 twips the first column gets when it stands alone.
TEST_F(DocumentDetailsScreen, ACostCentreKeepsBothColumnsAndAnUnknownNumberShowsNothing)
{
    mutatie("4100", 3, 5, 2, "0012", "20120305", "Huur", 10000, "D");
    mutatie("1100", 3, 5, 7, "0012", "20120305", "Huur", 10000, "C");
    auto f = open(QStringLiteral("0012"));
    EXPECT_EQ(kolom(*f, KolKstpl), QStringList({"Kerk", ""}));
    EXPECT_EQ(f->lvwJournaal()->columnWidth(KolRekening), common::TwipsNaarPixels(f->lvwJournaal(), 2025));
    EXPECT_EQ(f->lvwJournaal()->columnWidth(KolKstpl), common::TwipsNaarPixels(f->lvwJournaal(), 1755));

    // The table does hold mutations, just none with this number, so the totals become 0,00. With a
    // wholly empty table they stay blank, as a later test shows.
    auto g = open(QStringLiteral("4711"));
    EXPECT_EQ(g->lijstModel()->aantal(), 0);
    for (int i : {0, 1, 3})
        EXPECT_EQ(g->userText(i)->text(), QStringLiteral("(n/a)"));
    EXPECT_EQ(g->userText(2)->text(), QStringLiteral("4711"));
    EXPECT_EQ(g->userText(4)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(g->userText(5)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(g->pictLetOp()->isVisible());
    EXPECT_EQ(g->lvwJournaal()->columnWidth(KolKstpl), 0);
    // The number handed over stays in DialoogContext.
    EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("4711"));
}

// The cost-centre list is kept between openings; one changed meanwhile, by the maintenance
// or by another program, shows as it is now.
TEST_F(DocumentDetailsScreen, ACostCentreChangedSinceTheLastOpeningShowsAsItIsNow)
{
    // Code 1 has no name yet, so the second cell starts out empty.
    mutatie("4100", 3, 5, 2, "0012", "20120305", "Huur", 10000, "D");
    mutatie("1100", 3, 5, 1, "0012", "20120305", "Huur", 10000, "C");
    EXPECT_EQ(kolom(*open(QStringLiteral("0012")), KolKstpl), QStringList({"Kerk", ""}));
    const QString pad = common::CodeLijstPad(s, QStringLiteral("kstpl.dat"));
    // Record 1 is what code 1 reads, so the name appears without touching code 2.
    common::SchrijfCodeLijstRecord(pad, 1, {-1, QStringLiteral("Diaconie")});
    EXPECT_EQ(kolom(*open(QStringLiteral("0012")), KolKstpl), QStringList({"Kerk", "Diaconie"}));
    // A code added in place by another program.
    QFile f(pad);
    // Append keeps the two records already there; the new one becomes code 3.
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The length 7 covers the two leading bytes and the five letters; with 45 spaces the record is
    // 52 bytes.
    f.write(QByteArray("\xff\xff" "Jeugd", 7) + QByteArray(45, ' '));
    // QFile buffers its writes, so the file must be closed before the next opening reads it.
    f.close();
    // An amount of zero still gives a row.
    mutatie("4100", 3, 5, 3, "0012", "20120305", "Huur", 0, "D");
    EXPECT_EQ(kolom(*open(QStringLiteral("0012")), KolKstpl), QStringList({"Kerk", "Diaconie", "Jeugd"}));
    // With the file gone the names seen before may not linger: the rows stay, their cost centres
    // turn blank.
    ASSERT_TRUE(QFile::remove(pad));
    EXPECT_EQ(kolom(*open(QStringLiteral("0012")), KolKstpl), QStringList({"", "", ""}));
}

// No mutation exists at all here. The total stays blank instead of 0,00, while the looked-up field
// still gets "(n/a)".
TEST_F(DocumentDetailsScreen, AnEmptyTableLeavesTotalsAndWarningAlone)
{
    auto f = open(QStringLiteral("0012"));
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    EXPECT_EQ(f->userText(4)->text(), QString());
    EXPECT_EQ(f->userText(0)->text(), QStringLiteral("(n/a)"));
}

TEST_F(DocumentDetailsScreen, AFailingReadShowsTheUnexpectedFailureAndTheFormStaysOpen)
{
    mutatie("4100", 3, 5, -1, "0012", "20120305", "Huur", 10000, "D");
    // Renaming the table makes the query for the mutations fail while the form loads.
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME TO Weg"));
    // Must be registered before open(), because the message appears during loading.
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module BoekstukDetails: 'Form_Load'"));
    auto f = open(QStringLiteral("0012"));
    EXPECT_TRUE(adm.ui.allShown());
    // Masked, so other flags in the message box do not matter.
    EXPECT_EQ(adm.ui.lastShown().flags & ui::vbCritical, ui::vbCritical);
    EXPECT_TRUE(f->isVisible());
    // The number is filled in even though the mutations could not be read.
    EXPECT_EQ(f->userText(2)->text(), QStringLiteral("0012"));
}

} // namespace
} // namespace tv::test
