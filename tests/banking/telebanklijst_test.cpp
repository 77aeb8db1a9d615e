// The statement list: its columns, a statement line as a row and back, the write-back of a
// matched line, and the totals summed from the lines' amounts.
#include "banking/Telebanklijst.h"
#include "common/KaleSessie.h"
#include "common/Kleuren.h"
#include "support/Bedragen.h"

#include <gtest/gtest.h>

using namespace tv;
using namespace tv::banking;

namespace {

Telebankregel Regel(const QString& dc, double bedrag, const QString& getoond)
{
    Telebankregel t;
    t[Kol::Nr] = QStringLiteral("0001");
    t[Kol::Bedrag] = getoond;
    t[Kol::DC] = dc;
    t.bedrag = test::euro(bedrag);
    t.valDatum = QStringLiteral("20100104");
    t.boekDatum = QStringLiteral("20100105");
    t[Kol::ValDatum] = QStringLiteral("    4 jan 2010");
    t[Kol::BoekDatum] = QStringLiteral("    5 jan 2010");
    t.tag = QStringLiteral("3");
    return t;
}

TEST(StatementList, HasTheThirteenColumnsWithTheirWidthsAndAlignment)
{
    const auto k = TelebankKolommen();
    ASSERT_EQ(k.size(), std::size_t(Kol::Aantal));
    QStringList koppen;
    for (const auto& c : k)
        koppen << c.kop;
    EXPECT_EQ(koppen, (QStringList{"nr.", "koppeling", "grbrek.", "bedrag", "d/c", "val.datum", "boekdatum", "tegenrekening",
                                   "relatienr.", "factuurnr.", "omschrijving-1", "omschrijving-2", "omschrijving-3"}));
    EXPECT_EQ(k[Kol::Nr].breedte, 750);
    EXPECT_EQ(k[Kol::Omschrijving3].breedte, 3250);
    EXPECT_TRUE(k[Kol::Bedrag].rechts && k[Kol::Bedrag].opWaarde);
    EXPECT_TRUE(k[Kol::ValDatum].opWaarde && k[Kol::BoekDatum].opWaarde);
    EXPECT_FALSE(k[Kol::Koppeling].rechts);
    EXPECT_TRUE(k[Kol::Relatienr].rechts);
}

TEST(StatementList, ALineComesBackAsItWentIn)
{
    test::KaleSessie k;
    common::RapportLijstModel m(k.s, TelebankKolommen());
    Telebankregel t = Regel(QStringLiteral("C"), 12.5, QStringLiteral("          12,50"));
    t.aangevinkt = true;
    t.vet = true;
    t.kleur = common::Kleuren::Rood;
    m.zet(AlsLijstRijen({t}));
    EXPECT_EQ(m.tekst(0, Kol::Bedrag), QStringLiteral("          12,50"));
    EXPECT_EQ(m.tekst(0, Kol::ValDatum), QStringLiteral("    4 jan 2010"));
    const Telebankregel terug = TelebankregelVan(m, 0);
    EXPECT_EQ(terug.kolom, t.kolom);
    EXPECT_EQ(terug.bedrag, t.bedrag);
    EXPECT_EQ(terug.valDatum, t.valDatum);
    EXPECT_EQ(terug.boekDatum, t.boekDatum);
    EXPECT_EQ(terug.tag, t.tag);
    EXPECT_TRUE(terug.aangevinkt);
    EXPECT_TRUE(terug.vet);
    EXPECT_EQ(terug.kleur, t.kleur);
}

TEST(StatementList, AWriteBackChangesOnlyWhatDiffers)
{
    test::KaleSessie k;
    common::RapportLijstModel m(k.s, TelebankKolommen());
    m.zetVinkjes();
    m.zet(AlsLijstRijen({Regel(QStringLiteral("C"), 1, QStringLiteral("1,00")), Regel(QStringLiteral("D"), 2, QStringLiteral("2,00"))}));
    Telebankregel t = TelebankregelVan(m, 1);
    t[Kol::Koppeling] = QStringLiteral("ja");
    t[Kol::Relatienr] = QStringLiteral("100");
    t.tag = QStringLiteral("0");
    t.aangevinkt = true;
    int cellen = 0, vinken = 0;
    QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++cellen; });
    QObject::connect(&m, &common::RapportLijstModel::vinkenGewijzigd, [&] { ++vinken; });
    SchrijfTelebankregel(m, 1, t);
    EXPECT_EQ(cellen, 4); // two cells, the tag and the check mark
    EXPECT_EQ(vinken, 1);
    EXPECT_EQ(m.tekst(1, Kol::Koppeling), QStringLiteral("ja"));
    EXPECT_EQ(m.rij(1).tag, QStringLiteral("0"));
    EXPECT_TRUE(m.aangevinkt(1));
    EXPECT_EQ(m.tekst(0, Kol::Koppeling), QString());
}

TEST(StatementList, TheTotalsCountCAndDTrimmedInAnyCaseAndNothingElse)
{
    test::KaleSessie k;
    common::RapportLijstModel m(k.s, TelebankKolommen());
    m.zet(AlsLijstRijen({Regel(QStringLiteral("C"), 50, QStringLiteral("50,00")),
                         Regel(QStringLiteral(" d "), 20, QStringLiteral("20,00")),
                         Regel(QStringLiteral("X"), 7, QStringLiteral("7,00"))}));
    const Telebanktotalen t = TelTelebanklijst(m);
    EXPECT_EQ(t.somC, test::euro(50));
    EXPECT_EQ(t.somD, test::euro(20));
    EXPECT_EQ(t.mutatie(), test::euro(30));
    EXPECT_EQ(t.aantal, 3);
    m.verwijder(0);
    EXPECT_EQ(TelTelebanklijst(m).mutatie(), test::euro(-20));
}

} // namespace
