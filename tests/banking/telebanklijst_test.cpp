// The statement list: its columns, the texts one function gives a line's columns for each way it
// can be matched, a line as a row, the write-back of a matched line, the line detail's view of a
// line, and the totals summed from the lines' amounts.
#include "banking/Detailregel.h"
#include "banking/Telebanklijst.h"
#include "common/Bedrag.h"
#include "common/KaleSessie.h"
#include "common/Kleuren.h"
#include "support/Bedragen.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::banking;
using Stand = Afschriftkoppeling::Stand;

namespace {

Afschriftregel Regel(Zijde z, double bedrag)
{
    Afschriftregel t;
    t.nr = QStringLiteral("0001");
    t.zijde = z;
    t.bedrag = test::euro(bedrag);
    t.valutadatum = QStringLiteral("20100104");
    t.boekdatum = QStringLiteral("20100105");
    t.tegenrekening = QStringLiteral("NL91ABNA0417164300");
    t.omschrijving = {QStringLiteral("Zaalhuur"), QStringLiteral("J. Jansen"), QStringLiteral("20260001")};
    t.tag = QStringLiteral("3");
    return t;
}

TEST(StatementList, HasTheThirteenColumnsWithTheirWidthsAndAlignment)
{
    const auto k = TelebankKolommen();
    // An ASSERT, because the checks below index k by Kol; with fewer columns they would read past
    // the end.
    ASSERT_EQ(k.size(), std::size_t(Kol::Aantal));
    QStringList koppen;
    for (const auto& c : k)
        koppen << c.kop;
    // The order matters as much as the texts: Kol values serve as indexes into this list, so a
    // heading moved without its Kol value would put cells under the wrong column.
    EXPECT_EQ(koppen, (QStringList{"nr.", "koppeling", "grbrek.", "bedrag", "d/c", "val.datum", "boekdatum", "tegenrekening",
                                   "relatienr.", "factuurnr.", "omschrijving-1", "omschrijving-2", "omschrijving-3"}));
    EXPECT_EQ(k[Kol::Nr].breedte, 750);
    EXPECT_EQ(k[Kol::Omschrijving3].breedte, 3250);
    EXPECT_TRUE(k[Kol::Bedrag].rechts && k[Kol::Bedrag].opWaarde);
    EXPECT_TRUE(k[Kol::ValDatum].opWaarde && k[Kol::BoekDatum].opWaarde);
    EXPECT_FALSE(k[Kol::Koppeling].rechts);
    EXPECT_TRUE(k[Kol::Relatienr].rechts);
    // An IBAN is never cut: the column widens to it.
    EXPECT_TRUE(k[Kol::Tegenrekening].naarInhoud);
}

// Every way a line can be matched, as "koppeling", "grbrek.", "relatienr." and "factuurnr."
// show it.
TEST(StatementList, EachMatchShowsItsFourColumns)
{
    test::KaleSessie k;
    struct Geval {
        const char* wat;
        Afschriftkoppeling koppeling;
        bool skg;
        bool nietVerrekend;
        QStringList kolommen;
    };
    const Geval gevallen[] = {
        {"read", {}, false, false, {"???", "???", "???", "???"}},
        {"read, SKG", {}, true, false, {"", "", "", ""}},
        {"no counter account", {.stand = Stand::Geen, .grootboek = "1999", .streep = true}, false, false, {"nee", "1999", "-", "-"}},
        {"no relation", {.stand = Stand::Geen, .grootboek = "1999"}, false, false, {"nee", "1999", "nee", "nee"}},
        {"relation", {.stand = Stand::Relatie, .grootboek = "1300", .relnr = "100"}, false, false, {"relnr.", "1300", "100", "nee"}},
        {"invoice", {.stand = Stand::Factuur, .grootboek = "1300", .relnr = "100", .faktuurnr = "F1"}, false, false,
         {"ja", "1300", "100", "F1"}},
        {"paid", {.stand = Stand::Betaald, .grootboek = "1999", .relnr = "100", .faktuurnr = "F1"}, false, false,
         {"XXX", "1999", "100", "F1"}},
        {"member", {.stand = Stand::Lid, .grootboek = "1999", .lid = " 1234"}, false, false, {"lid 1234", "1999", "nee", "nee"}},
        {"detail", {.stand = Stand::Aangepast, .grootboek = "4810"}, false, false, {"aangepast!", "4810", "nee", "nee"}},
        {"posted, not settled", {.stand = Stand::Relatie, .grootboek = "1300", .relnr = "100"}, false, true,
         {"XXXXX", "1300", "100", "nee"}},
    };
    for (const Geval& g : gevallen) {
        // A fresh line for each case, so that no flag or match carries over from the one before.
        Afschriftregel r = Regel(Zijde::Credit, 1);
        r.koppeling = g.koppeling;
        r.zonderVraagtekens = g.skg;
        r.nietVerrekend = g.nietVerrekend;
        const QStringList getoond{AfschriftKolom(k.s, r, Kol::Koppeling), AfschriftKolom(k.s, r, Kol::Grbrek),
                                  AfschriftKolom(k.s, r, Kol::Relatienr), AfschriftKolom(k.s, r, Kol::Factuurnr)};
        EXPECT_EQ(getoond, g.kolommen) << g.wat;
    }
}

TEST(StatementList, AmountsAndDatesShowAsTheFormatWritesThemAndSortByValue)
{
    test::KaleSessie k;
    Afschriftregel r = Regel(Zijde::Debet, 12.5);
    EXPECT_EQ(AfschriftKolommen(k.s, r),
              (std::array<QString, Kol::Aantal>{"0001", "???", "???", "12,50", "D", "4 jan 2010", "5 jan 2010",
                                                "NL91ABNA0417164300", "???", "???", "Zaalhuur", "J. Jansen", "20260001"}));
    // With rechts set, the text is filled with spaces on the left to 15 characters: ten before
    // "12,50", five before "4 jan 2010".
    r.rechts = true; // Rabobank and SKG
    EXPECT_EQ(AfschriftKolom(k.s, r, Kol::Bedrag), QStringLiteral("          12,50"));
    EXPECT_EQ(AfschriftKolom(k.s, r, Kol::ValDatum), QStringLiteral("     4 jan 2010"));

    r.aangevinkt = true;
    r.vet = true;
    r.kleur = common::Kleuren::Rood;
    r.id = 7;
    const common::LijstRij rij = AfschriftRij(k.s, r);
    // The cell carries the amount beside its padded text, so the value can be compared as a number
    // whatever the padding.
    EXPECT_EQ(rij.cellen[Kol::Bedrag].alsBedrag(), test::euro(12.5));
    EXPECT_EQ(rij.cellen[Kol::Bedrag].alsTekst(), QStringLiteral("          12,50"));
    // The date cell likewise gives back the stored form, not the text on screen.
    EXPECT_EQ(OpgeslagenDatum(rij.cellen[Kol::BoekDatum]), QStringLiteral("20100105"));
    EXPECT_EQ(rij.id, 7);
    EXPECT_EQ(rij.tag, QStringLiteral("3"));
    EXPECT_TRUE(rij.aangevinkt && rij.vet);
    EXPECT_EQ(rij.kleur, common::Kleuren::Rood);
}

TEST(StatementList, AWriteBackChangesOnlyWhatDiffers)
{
    test::KaleSessie k;
    common::RapportLijstModel m(k.s, TelebankKolommen());
    m.zetVinkjes();
    Afschriftregel t = Regel(Zijde::Debet, 2);
    // The second row is made from t before t changes, so the model holds the old texts that the
    // write-back is compared with.
    m.zet({AfschriftRij(k.s, Regel(Zijde::Credit, 1)), AfschriftRij(k.s, t)});
    t.koppeling = {.stand = Stand::Relatie, .grootboek = "1300", .relnr = "100"};
    t.tag = QStringLiteral("0");
    t.aangevinkt = true;
    int cellen = 0, vinken = 0;
    // Connected after the fill, so the counters see nothing but the write-back.
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++cellen; });
    QObject::connect(&m, &common::RapportLijstModel::vinkenGewijzigd, [&] { ++vinken; });
    SchrijfLijstRij(m, 1, AfschriftRij(k.s, t));
    EXPECT_EQ(cellen, 6); // four cells, the tag and the check mark
    EXPECT_EQ(vinken, 1);
    EXPECT_EQ(m.tekst(1, Kol::Koppeling), QStringLiteral("relnr."));
    EXPECT_EQ(m.rij(1).tag, QStringLiteral("0"));
    EXPECT_TRUE(m.aangevinkt(1));
    // The neighbouring row still shows its unmatched text.
    EXPECT_EQ(m.tekst(0, Kol::Koppeling), QStringLiteral("???"));
}

// The line detail reads the line as the list shows it and writes its change into the line's
// values.
TEST(StatementList, TheDetailsWriteBackChangesTheLinesValues)
{
    test::KaleSessie k;
    Afschriftregel r = Regel(Zijde::Credit, 50);
    r.koppeling = {.stand = Stand::Geen, .grootboek = "1999", .streep = true};
    int gewijzigd = 0;
    // The detail works on r itself, not on a copy, so r has to outlive d. The callback tells the
    // owner that the values have changed.
    const auto d = AfschriftDetailregel(k.s, r, [&] { ++gewijzigd; });
    EXPECT_FALSE(d->interpay());
    EXPECT_EQ(d->kolom(Kol::Relatienr), QStringLiteral("-"));
    EXPECT_EQ(d->grootboek(), QStringLiteral("1999"));
    // The "-" is display text that comes from streep; the relation number behind it is empty.
    EXPECT_EQ(d->relnr(), QString());
    d->schrijf({.grootboek = QStringLiteral("1300"),
                .relnr = QStringLiteral("100"),
                .boekdatum = QStringLiteral("20100112"),
                .omschrijving = std::array<QString, 3>{QStringLiteral("Gift"), QString(), QString()},
                .tag = QStringLiteral("0")});
    // One call for the whole write, though it changes several fields.
    EXPECT_EQ(gewijzigd, 1);
    // The state becomes Aangepast even though a relation number is given, so the list shows
    // "aangepast!" and not "relnr.".
    EXPECT_EQ(r.koppeling.stand, Stand::Aangepast);
    EXPECT_EQ(r.koppeling.grootboek, QStringLiteral("1300"));
    EXPECT_EQ(r.boekdatum, QStringLiteral("20100112"));
    EXPECT_EQ(r.omschrijving[0], QStringLiteral("Gift"));
    EXPECT_EQ(r.koppeling.relnr, QStringLiteral("100"));
    // The write did not set streep, so the old dash is cleared; otherwise it would stand beside
    // relation 100.
    EXPECT_FALSE(r.koppeling.streep);
    EXPECT_EQ(r.koppeling.faktuurnr, QString());
    EXPECT_EQ(r.tag, QStringLiteral("0"));
    EXPECT_EQ(AfschriftKolom(k.s, r, Kol::Koppeling), QStringLiteral("aangepast!"));
    EXPECT_EQ(AfschriftKolom(k.s, r, Kol::Factuurnr), QStringLiteral("nee"));
    // No relation typed as "-": the line shows "-".
    d->schrijf({.grootboek = QStringLiteral("1300"), .streep = true});
    EXPECT_EQ(AfschriftKolom(k.s, r, Kol::Relatienr), QStringLiteral("-"));
    // The dash replaces the relation number 100 of the previous write, which is emptied and not
    // merely hidden.
    EXPECT_EQ(r.koppeling.relnr, QString());
}

TEST(StatementList, TheTotalsCountCAndDAndStopAtTheLargestAmount)
{
    // The third line has neither side: its 7 enters neither sum, yet the line is counted. So the
    // movement is 50 - 20 = 30 over 3 lines.
    const std::vector<Afschriftregel> regels{Regel(Zijde::Credit, 50), Regel(Zijde::Debet, 20), Regel(Zijde::Geen, 7)};
    const Afschrifttotalen t = TelAfschrift(regels);
    EXPECT_EQ(t.somC, test::euro(50));
    EXPECT_EQ(t.somD, test::euro(20));
    EXPECT_EQ(t.mutatie(), test::euro(30));
    EXPECT_EQ(t.aantal, 3);
    EXPECT_FALSE(t.teGroot);

    Afschriftregel groot = Regel(Zijde::Credit, 0);
    groot.bedrag = common::MaxBedrag;
    // One line of MaxBedrag is at the limit; the second takes the credit sum past it, which is
    // reported through teGroot.
    EXPECT_TRUE(TelAfschrift({groot, groot}).teGroot);
}

} // namespace
