// The final balance's computation without the screen: the plain presentation over all cost
// centres and over chosen ones, the subtotal blocks, the grouped and the extended
// presentation, the work file and the export lines.
#include "reports/EindbalansFixture.h"

#include <QtCore/QtEndian>

using namespace tv::reports;

namespace tv::test {
namespace {

using Rij = QStringList;

// Reduces the result to its texts, so that a whole list can be compared with a literal one.
QList<QStringList> cellen(const EindbalansResultaat& r)
{
    QList<QStringList> l;
    for (const EindbalansRij& rij : r.lijst.rijen)
        l << rij.cellen;
    return l;
}

// An account is listed when its debit, its credit or its budget for the year is not zero. Its
// amounts go into the pair of its kind, and the other pair stays blank.
TEST_F(BalanceSheetTest, PlainListsEveryAccountWithFiguresInItsPairAndTheWholeYearsBudget)
{
    // Has an amount of its own, yet heading accounts with an asterisk stay out of the list and the
    // totals.
    Administratie(s).rekening("1***", "Activa", {.beginD = euro(999)});
    rek("1000", "Inventaris", 0, 10, 10000, 0, 0, 10000); // cancels out
    rek("1100", "Bank", 0, 11, 0, 25000);
    rek("4000", "Salarissen", 1, 40, 0, 0, 120000);
    // Of this kind only the budget shows and counts; its 50,00 reaches neither the row nor the
    // totals.
    rek("5000", "Vreemd", 2, 40, 0, 0, 5000);
    rek("6000", "Alleen budget", 1, 40);
    // No balance and no budget, so no row.
    rek("7000", "Leeg", 1, 40);
    // Three cost-centre values, -1 among them, count together: 1.000,00 + 500,00 debit and 200,00
    // credit. The row for 2011 does not count.
    budget("4000", 100000, 3);
    budget("4000", 50000, 7);
    budget("4000", 20000, -1, true);
    budget("4000", 99900, 3, false, "2011");
    budget("5000", 30000, -1, true);
    budget("6000", 40000);

    const EindbalansResultaat r = run();
    EXPECT_EQ(cellen(r), (QList<QStringList>{
                             {"1000", "Inventaris", "0,00", "0,00", "", "", "0,00", "0,00"},
                             {"1100", "Bank", "0,00", "250,00", "", "", "0,00", "0,00"},
                             {"4000", "Salarissen", "", "", "1.200,00", "0,00", "1.500,00", "200,00"},
                             {"5000", "Vreemd", "", "", "", "", "0,00", "300,00"},
                             {"6000", "Alleen budget", "", "", "0,00", "0,00", "400,00", "0,00"},
                         }));
    EXPECT_EQ(r.lijst.rijen[2].rekening, QStringLiteral("4000"));
    EXPECT_EQ(r.lijst.rijen[2].soort, EindbalansRij::Soort::Rekening);
    // The fifth and sixth boxes are debit minus credit of each pair: 0,00 - 250,00 = -250,00 and
    // 1.200,00 - 0,00. The budget totals are 1.500,00 + 400,00 = 1.900,00 and 200,00 + 300,00 =
    // 500,00.
    EXPECT_EQ(vakken(r), QStringList({"0,00", "250,00", "1.200,00", "0,00", "-250,00", "1.200,00", "0,00", "250,00",
                                      "1.200,00", "0,00", "1.900,00", "500,00"}));
    EXPECT_TRUE(r.afdrukbaar);
    EXPECT_EQ(r.lijst.eersteKolomBreedte, 800);
    // The wording when no cost centres were chosen.
    EXPECT_EQ(r.lijst.KostenplaatsOmschrijving(), QStringLiteral("integraal"));
}

// Three stages: no accounts at all, an account without figures, and an account whose figures
// cancel out. Only the first counts as an empty chart, and the last two both have nothing to
// print.
TEST_F(BalanceSheetTest, ZeroTotalsOfferNothingToPrintAndNoRowLeavesTheCheckEmpty)
{
    EXPECT_TRUE(run().rekeningschemaLeeg);

    rek("7000", "Leeg", 1, 40);
    EindbalansResultaat r = run();
    EXPECT_FALSE(r.rekeningschemaLeeg);
    EXPECT_TRUE(r.lijst.rijen.empty());
    // Without a row the first six boxes stay blank, while the last six still get 0,00.
    EXPECT_EQ(vakken(r), QStringList({"", "", "", "", "", "", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_FALSE(r.afdrukbaar);

    // 100,00 on both sides: the account is listed, but the totals remain zero.
    rek("1000", "Inventaris", 0, 10, 10000, 10000);
    r = run();
    EXPECT_EQ(r.lijst.rijen.size(), 1u);
    EXPECT_EQ(r.Usertext[4], QStringLiteral("0,00"));
    EXPECT_FALSE(r.afdrukbaar);
}

// A block closes the accounts that share a prefix, and is made of an empty row, the subtotal and,
// except at the end of the two-level list, another empty row.
TEST_F(BalanceSheetTest, SubtotalBlocksPerPrefixOnOneOrTwoLevels)
{
    Administratie(s).rekening("1***", "Activa");
    rek("1000", "Inventaris", 0, 10, 10000);
    rek("1100", "Bank", 0, 11, 10000);
    rek("2000", "Kapitaal", 0, 20, 0, 20000);

    EindbalansResultaat r = run(subtotalen(1));
    // Accounts 1000 and 1100 share prefix 1, so the first block comes after both; 2000 gets its
    // own.
    EXPECT_EQ(kolom(r, 0), QStringList({"1000", "1100", "", "----->", "", "2000", "", "----->", ""}));
    // The name comes from heading account 1***, and 100,00 + 100,00 gives 200,00. Unlike on
    // account rows all six amounts are filled.
    EXPECT_EQ(r.lijst.rijen[3].cellen,
              QStringList({"----->", QStringLiteral("Sub: 1 Activa").leftJustified(30), "200,00", "0,00", "0,00",
                           "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(r.lijst.rijen[3].rood);
    EXPECT_EQ(r.lijst.rijen[3].soort, EindbalansRij::Soort::Subtotaal);
    // A subtotal carries no account number, so it cannot be taken for an account row.
    EXPECT_TRUE(r.lijst.rijen[3].rekening.isEmpty());
    EXPECT_EQ(r.lijst.rijen[7].cellen[1], QStringLiteral("Sub: 2").leftJustified(30)); // no heading account
    EXPECT_EQ(r.lijst.rijen[7].cellen[3], QStringLiteral("200,00"));
    EXPECT_EQ(r.lijst.rijen[2].cellen, QStringList(8, QString()));
    EXPECT_EQ(r.Usertext[10], QStringLiteral("200,00")); // subtotal rows are not added

    r = run(subtotalen(2));
    // After 1100 two blocks follow, first for prefix 11 and then for prefix 1, because the next
    // account starts with a 2. Row 9 is the block for prefix 1.
    EXPECT_EQ(kolom(r, 0), QStringList({"1000", "", "----->", "", "1100", "", "----->", "", "", "----->", "", "2000",
                                        "", "----->", "", "", "----->"}));
    EXPECT_EQ(kolom(r, 1)[9], QStringLiteral("Sub: 1 Activa").leftJustified(30));
    EXPECT_EQ(kolom(r, 2)[9], QStringLiteral("200,00"));
    // The chart has no heading account for prefix 10, so the number stands alone.
    EXPECT_EQ(kolom(r, 1)[2], QStringLiteral("Sub: 10").leftJustified(30));

    // A long heading is cut, the caption is 30 characters whatever the width.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET Omschrijving = 'Activa van de kerk en de pastorie' "
                                        "WHERE GrootboekReknr = '1***'"));
    r = run(subtotalen(1));
    // "Sub: 1 " takes 7 characters, which leaves 23 for the description.
    EXPECT_EQ(r.lijst.rijen[3].cellen[1], QStringLiteral("Sub: 1 Activa van de kerk en d"));
    // Any other width gives no blocks; with no account listed there is none either.
    EXPECT_EQ(run(subtotalen(3)).lijst.rijen.size(), 3u);
    // Subtotals are on with width 1, but no cost centre is chosen, so there is nothing to close
    // with a block.
    EXPECT_TRUE(run(opKostenplaatsen({}, true, 1)).lijst.rijen.empty());
}

// With chosen cost centres the figures come from their mutations, not from the chart. An account
// needs at least one such mutation to be listed, and its budget then counts for the chosen cost
// centres.
TEST_F(BalanceSheetTest, ChosenCostCentresListTheirMutationsAndEveryChosenBudget)
{
    Administratie(s).rekening("4***", "Lasten");
    rek("4000", "Salarissen", 1, 40, 0, 0, 30000);
    rek("4100", "Collecten", 1, 40); // nets to zero over all cost centres
    rek("4200", "Zonder", 1, 40, 0, 0, 10000);
    // On a heading account, which stays out even with a mutation on a chosen cost centre.
    kpMutatie("4***", 3, 100, "D");
    kpMutatie("4000", 3, 50000, "D");
    // Cost centre 5 is not chosen and the next mutation has none, so of 4000 only the 500,00 on
    // cost centre 3 remains.
    kpMutatie("4000", 5, 20000, "C");
    kpMutatie("4000", -1, 7000, "D");
    kpMutatie("4100", 3, 50000, "D");
    kpMutatie("4100", 7, 50000, "C");
    kpMutatie("4200", -1, 10000, "D");
    budget("4000", 10000, 3);
    budget("4000", 20000, 7);
    budget("4000", 99900, 5);
    // A budget on a chosen cost centre, but the one mutation of 4200 has no cost centre, so the
    // account stays out.
    budget("4200", 5000, 3);

    const KostenplaatsKeuze drie{QStringLiteral("Kerk"), 3}, zeven{QStringLiteral("Jeugd"), 7};
    EindbalansResultaat r = run(opKostenplaatsen({drie, zeven}));
    // 4000 has a budget of 100,00 + 200,00 = 300,00; the 999,00 on cost centre 5 is left out. 4100
    // nets to 500,00 - 500,00 = 0,00 and is still listed.
    EXPECT_EQ(cellen(r), (QList<QStringList>{
                             {"4000", "Salarissen", "", "", "500,00", "0,00", "300,00", "0,00"},
                             {"4100", "Collecten", "", "", "0,00", "0,00", "0,00", "0,00"},
                         }));
    EXPECT_EQ(r.lijst.KostenplaatsOmschrijving(), QStringLiteral("Kerk, Jeugd"));
    EXPECT_TRUE(r.afdrukbaar);

    // With cost centre 7 gone, nothing offsets the 500,00 of 4100 any more.
    r = run(opKostenplaatsen({drie}));
    EXPECT_EQ(kolom(r, 4), QStringList({"500,00", "500,00"}));
    EXPECT_EQ(kolom(r, 6), QStringList({"100,00", "0,00"}));
    // The 50,00 budget of 4200 is missing from the total because the account is not listed.
    EXPECT_EQ(r.Usertext[14], QStringLiteral("100,00"));

    // An empty choice means no cost centre at all, not all of them.
    r = run(opKostenplaatsen({}));
    EXPECT_TRUE(r.lijst.rijen.empty());
    EXPECT_FALSE(r.afdrukbaar);

}

// A book for both grouped presentations, with the awkward cases together: a negative sub grouping
// number, two sub groupings with one description, a missing main grouping, half cents, and
// accounts outside any grouping.
class GroupedTest : public BalanceSheetTest {
protected:
    GroupedTest()
    {
        groeperingen();
        // Sub grouping 42 repeats the description of 41, and 50 points to main grouping 3, which
        // has no record. Raw amounts have four decimals, so 1000050 is 100,005.
        Administratie(s)
            .subverdichting(-5, QStringLiteral("Negatief"), 1)
            .subverdichting(42, QStringLiteral("Huisvesting"), 4)
            .subverdichting(50, QStringLiteral("Wees"), 3)
            .rekening("1000", "Inventaris", {.sub = 10, .beginD = Currency::fromRaw(1000050)});
        rek("1005", "Kas", 0, -5, 5000);
        // Longer than the 30 characters the work file has room for.
        rek("1010", "Afschrijving op de inventaris 2012!", 0, 10, 0, 4000);
        // Half a cent, shown as 0,01. Exactly, the debits of this group are 50,00 + 100,005 +
        // 0,005 = 150,01, but the shown lines add up to 150,02.
        Administratie(s).rekening("1100", "Bank", {.sub = 11, .beginD = Currency::fromRaw(50)});
        rek("4000", "Salarissen", 1, 40, 0, 0, 120000);
        rek("4100", "Opbrengst", 1, 40, 0, 0, 0, 30000);
        rek("4200", "Huur", 1, 41);
        rek("4300", "Nul", 1, 41);
        rek("4400", "Vreemd", 2, 41, 0, 0, 100);
        rek("4500", "Onderhoud", 1, 42, 0, 0, 1000);
        rek("5000", "Onbekend", 1, 50, 0, 0, 7000);
        // Sub grouping -1 here and the missing 99 on the next account both keep an account out of
        // the grouped lists, whatever its amounts.
        rek("9000", "Subtotaalregel", 0, -1, 8800);
        rek("9100", "Zonder groep", 0, 99, 8800);
        budget("4000", 100000, 3);
        budget("4000", 50000, 7);
        budget("4200", 25000, -1, true);
        // A budget row of zero is no figure, so 4300 remains unlisted.
        budget("4300", 0);
        budget("9000", 12300);
    }
};

TEST_F(GroupedTest, GroupedListsEverySubGroupingUnderItsMainGroupingWithTotalsAsShown)
{
    const EindbalansResultaat r = run(gegroepeerd());
    const Rij streep{"", "--------------", "--------------", "--------------", "--------------", "--------------",
                     "--------------"};
    // Groups follow the main grouping number, so the unknown 3 comes between 1 and 4, and sub
    // grouping -5 precedes 10. Both lines named Huisvesting are written in full. The 1,00 of 4400
    // appears nowhere, as its kind has no columns.
    EXPECT_EQ(cellen(r), (QList<QStringList>{
                             {"ACTIVA", "", "", "", "", "", ""},
                             {"* Negatief", "50,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                             {"* Vaste activa", "100,01", "40,00", "0,00", "0,00", "0,00", "0,00"},
                             {"* Liquide middelen", "0,01", "0,00", "0,00", "0,00", "0,00", "0,00"},
                             streep,
                             {"", "150,02", "40,00", "0,00", "0,00", "0,00", "0,00"},
                             {"ONBEKENDE HOOFDVERDICHTING!", "", "", "", "", "", ""},
                             {"* Wees", "0,00", "0,00", "70,00", "0,00", "0,00", "0,00"},
                             streep,
                             {"", "0,00", "0,00", "70,00", "0,00", "0,00", "0,00"},
                             {"LASTEN", "", "", "", "", "", ""},
                             {"* Personeel", "0,00", "0,00", "1.200,00", "300,00", "1.500,00", "0,00"},
                             {"* Huisvesting", "0,00", "0,00", "0,00", "0,00", "0,00", "250,00"},
                             {"* Huisvesting", "0,00", "0,00", "10,00", "0,00", "0,00", "0,00"},
                             streep,
                             {"", "0,00", "0,00", "1.210,00", "300,00", "1.500,00", "250,00"},
                         }));
    EXPECT_EQ(r.lijst.rijen[0].soort, EindbalansRij::Soort::Hoofdkop);
    EXPECT_EQ(r.lijst.rijen[1].soort, EindbalansRij::Soort::Subverdichting);
    EXPECT_EQ(r.lijst.rijen[4].soort, EindbalansRij::Soort::Streep);
    EXPECT_EQ(r.lijst.rijen[5].soort, EindbalansRij::Soort::Groepstotaal);
    // The totals add the groups as shown: 70,00 + 1.210,00 = 1.280,00, and the differences are
    // 150,02 - 40,00 = 110,02 and 1.280,00 - 300,00 = 980,00.
    EXPECT_EQ(vakken(r), QStringList({"150,02", "40,00", "1.280,00", "300,00", "110,02", "980,00", "150,02", "40,00",
                                      "1.280,00", "300,00", "1.500,00", "250,00"}));
    EXPECT_TRUE(r.afdrukbaar);
    EXPECT_EQ(r.lijst.eersteKolomBreedte, 2600);
    // The work file belongs to the extended presentation.
    EXPECT_TRUE(r.balansDat.isEmpty());
    // The same list on a second run.
    EXPECT_EQ(cellen(run(gegroepeerd())), cellen(r));
}

// The account has 100,00, but without a sub grouping there is no line to add it to. Both
// presentations still write a closing rule and zero totals, and unlike the plain list this can be
// printed.
TEST_F(BalanceSheetTest, GroupedWithoutSubGroupingsIsOneRuleAndZeroTotals)
{
    rek("1000", "Inventaris", 0, 10, 10000);
    const EindbalansResultaat r = run(gegroepeerd());
    ASSERT_EQ(r.lijst.rijen.size(), 2u);
    EXPECT_EQ(r.lijst.rijen[1].cellen, QStringList({"", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_TRUE(r.afdrukbaar);
    const EindbalansResultaat u = run(gegroepeerd(true));
    ASSERT_EQ(u.lijst.rijen.size(), 2u);
    // No heading was written, so nothing follows the caption's trailing space.
    EXPECT_EQ(u.lijst.rijen[1].cellen[1], QStringLiteral("Totaaltelling "));
    EXPECT_EQ(u.lijst.rijen[1].cellen[4], QStringLiteral("0,00"));
    EXPECT_TRUE(u.afdrukbaar);
    EXPECT_TRUE(u.balansDat.isEmpty());
}

TEST_F(GroupedTest, ExtendedListsEveryAccountUnderItsGroupingsInKeyOrder)
{
    const EindbalansResultaat r = run(gegroepeerd(true));
    const Rij streep{"", "", "", "", "--------------", "--------------", "--------------", "--------------",
                     "--------------", "--------------"};
    const Rij leeg(10, QString());
    auto kop = [&](const QString& t) {
        Rij k = leeg;
        k[0] = t;
        return k;
    };
    // Accounts come one by one, sorted by main and sub grouping. Huisvesting appears once for sub
    // groupings 41 and 42, since the text is the same. Account 4400 keeps a row with zeros but
    // without number and description, and 4300 has none.
    EXPECT_EQ(cellen(r),
              (QList<QStringList>{
                  kop("ACTIVA"),
                  {"", "Negatief", "1005", "Kas", "50,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                  {"", "Vaste activa", "1000", "Inventaris", "100,01", "0,00", "0,00", "0,00", "0,00", "0,00"},
                  {"", "", "1010", "Afschrijving op de inventaris 2012!", "0,00", "40,00", "0,00", "0,00", "0,00", "0,00"},
                  {"", "Liquide middelen", "1100", "Bank", "0,01", "0,00", "0,00", "0,00", "0,00", "0,00"},
                  streep,
                  {"", "Totaaltelling ACTIVA", "", "", "150,02", "40,00", "0,00", "0,00", "0,00", "0,00"},
                  kop("ONBEKENDE HOOFDVERDICHTING!"),
                  {"", "Wees", "5000", "Onbekend", "0,00", "0,00", "70,00", "0,00", "0,00", "0,00"},
                  streep,
                  {"", "Totaaltelling ONBEKENDE HOOFDVERDICHTING!", "", "", "0,00", "0,00", "70,00", "0,00", "0,00", "0,00"},
                  kop("LASTEN"),
                  {"", "Personeel", "4000", "Salarissen", "0,00", "0,00", "1.200,00", "0,00", "1.500,00", "0,00"},
                  {"", "", "4100", "Opbrengst", "0,00", "0,00", "0,00", "300,00", "0,00", "0,00"},
                  {"", "Huisvesting", "4200", "Huur", "0,00", "0,00", "0,00", "0,00", "0,00", "250,00"},
                  {"", "", "", "", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
                  {"", "", "4500", "Onderhoud", "0,00", "0,00", "10,00", "0,00", "0,00", "0,00"},
                  streep,
                  {"", "Totaaltelling LASTEN", "", "", "0,00", "0,00", "1.210,00", "300,00", "1.500,00", "250,00"},
              }));
    EXPECT_EQ(r.lijst.rijen[2].soort, EindbalansRij::Soort::UitgebreideRekening);
    EXPECT_EQ(r.lijst.rijen[2].rekening, QStringLiteral("1000"));
    // Row 15 is 4400, which gives no account number to the row either.
    EXPECT_TRUE(r.lijst.rijen[15].rekening.isEmpty());
    // The same boxes as in the grouped presentation of this book.
    EXPECT_EQ(vakken(r), QStringList({"150,02", "40,00", "1.280,00", "300,00", "110,02", "980,00", "150,02", "40,00",
                                      "1.280,00", "300,00", "1.500,00", "250,00"}));
    EXPECT_EQ(r.lijst.eersteKolomBreedte, 1800);
}

// The work file holds one 87-byte record per listed account, in the order of visiting.
TEST_F(GroupedTest, TheWorkFileHoldsOneRecordPerListedAccount)
{
    const EindbalansResultaat r = run(gegroepeerd(true));
    // The checks below cut records out by position, so the size must be right before they run.
    ASSERT_EQ(r.balansDat.size(), 10 * BalansRecordLengte);
    auto record = [&](int i) { return r.balansDat.mid(i * BalansRecordLengte, BalansRecordLengte); };
    // Amounts are 8-byte little-endian integers in ten-thousandths: 500000 is 50,00.
    auto geld = [](const QByteArray& rec, int pos) { return qFromLittleEndian<qint64>(rec.constData() + pos); };
    QStringList nummers;
    for (int i = 0; i < 10; ++i)
        nummers << QString::fromLatin1(record(i).mid(49, 8)).trimmed();
    // The records are not in screen order: 5000 is last here, while the screen lists its group
    // before LASTEN. The blank number is 4400.
    EXPECT_EQ(nummers, QStringList({"1005", "1000", "1010", "1100", "4000", "4100", "4200", "", "4500", "5000"}));

    const QByteArray kas = record(0);
    // Main and sub grouping take three characters each, padded with zeros: "001" and "0-5".
    EXPECT_EQ(kas.left(6), QByteArray("0010-5"));
    EXPECT_EQ(geld(kas, 6), 500000);
    EXPECT_EQ(geld(kas, 14), 0);
    EXPECT_EQ(kas.mid(38, 1), QByteArray(" "));
    EXPECT_EQ(kas.mid(47, 2), QByteArray("0X"));
    // The number fills 8 characters and the description 30, which ends the record at 49 + 38 = 87.
    EXPECT_EQ(kas.mid(49, 38), QByteArray("1005    Kas") + QByteArray(27, ' '));
    const QByteArray afschrijving = record(2);
    EXPECT_EQ(geld(afschrijving, 14), 400000);
    // Cut after 30 characters, so the year at the end is lost.
    EXPECT_EQ(afschrijving.mid(57), QByteArray("Afschrijving op de inventaris "));
    const QByteArray salarissen = record(4);
    EXPECT_EQ(salarissen.left(6), QByteArray("004040"));
    EXPECT_EQ(geld(salarissen, 22), 12000000);
    EXPECT_EQ(salarissen.mid(38, 1), QByteArray("1"));
    EXPECT_EQ(geld(salarissen, 39), 0);
    EXPECT_EQ(salarissen.mid(47, 2), QByteArray("1O"));
    const QByteArray huur = record(6);
    EXPECT_EQ(huur.mid(38, 1), QByteArray("0"));
    // The credit budget of 250,00.
    EXPECT_EQ(geld(huur, 39), 2500000);
    EXPECT_EQ(huur.mid(48, 1), QByteArray("W"));
    const QByteArray vreemd = record(7);
    EXPECT_EQ(vreemd.mid(47, 2), QByteArray("2X"));
    // The 8 characters of the number and the 30 of the description are all blank for this kind.
    EXPECT_EQ(vreemd.mid(49), QByteArray(38, ' '));

    // An account that lost its figures: one record and one line fewer.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BeginsaldoDebet = 0 WHERE GrootboekReknr = '1005'"));
    const EindbalansResultaat t = run(gegroepeerd(true));
    EXPECT_EQ(t.balansDat.size(), 9 * BalansRecordLengte);
    // Sub grouping -5 had no other account, but the heading ACTIVA stays for the rest, so just one
    // line goes.
    EXPECT_EQ(t.lijst.rijen.size(), r.lijst.rijen.size() - 1);
}

TEST_F(GroupedTest, TheExportLinesHaveTheFieldsOfThePresentation)
{
    // Distinct texts show that the totals pass through unchanged and in order.
    const std::array<QString, 6> tot{"1", "2", "3", "4", "5", "6"};
    // velden is the number of fields that the heading, the rows, the blank line and the totals
    // must all have in that presentation.
    struct Geval {
        EindbalansOpties opties;
        int velden;
        QStringList kop;
        QStringList totaal;
    };
    const std::vector<Geval> gevallen{
        {subtotalen(1), 8,
         {"Grootboekreknr.", "Omschrijving", "Balans-debet", "Balans-credit", "V&W-debet", "v&w-credit", "Budget-debet",
          "Budget-credit"},
         {"Totaal telling", "", "1", "2", "3", "4", "5", "6"}},
        {gegroepeerd(), 7,
         {"Hoofd/subverdichting", "Balans-debet", "Balans-credit", "V&W-debet", "v&w-credit", "Budget-debet",
          "Budget-credit"},
         {"Totaal telling", "1", "2", "3", "4", "5", "6"}},
        {gegroepeerd(true), 10,
         {"Hoofdverdichting", "Subverdichting", "Grootboekreknr.", "Omschrijving", "Balans-debet", "Balans-credit",
          "V&W-debet", "v&w-credit", "Budget-debet", "Budget-credit"},
         {"Totaal telling", "", "", "", "1", "2", "3", "4", "5", "6"}},
    };
    for (const Geval& g : gevallen) {
        const EindbalansResultaat r = run(g.opties);
        const std::vector<QStringList> regels = EindbalansExportRegels(r.lijst, tot);
        // The three extra lines are the heading in front and, after the rows, a blank line and the
        // totals.
        ASSERT_EQ(regels.size(), r.lijst.rijen.size() + 3);
        EXPECT_EQ(regels.front(), g.kop);
        EXPECT_EQ(regels.back(), g.totaal);
        EXPECT_EQ(regels[regels.size() - 2], QStringList(g.velden, QString()));
        for (const QStringList& l : regels)
            EXPECT_EQ(l.size(), g.velden);
        // The rows follow the heading directly, with their cells as on screen.
        EXPECT_EQ(regels[1], r.lijst.rijen[0].cellen);
    }
}

} // namespace
} // namespace tv::test
