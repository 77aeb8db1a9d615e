// The two grouping overviews on the recording canvas.
#include "ledger/VerdichtingRapport.h"
#include "printing/PrintTestSupport.h"

#include "platform/db/Database.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

using namespace tv::printing;
using namespace tv::ledger;

namespace tv::test {
namespace {

class GroupingReportTest : public PrintTest {
protected:
    void sql(const QString& q, const std::vector<db::Value>& v = {}) { s.database().execute(q, v); }
    void hoofd(int nr, const QString& oms) { Administratie(s).hoofdverdichting(nr, oms); }
    void sub(int nr, const QString& oms, int link) { Administratie(s).subverdichting(nr, oms, link); }
    RecordingCanvas& run(Report& r, int kopieen = 1)
    {
        p.Afdrukken(r, 1, kopieen, false);
        EXPECT_NE(laatste(), nullptr);
        return laatsteRun();
    }
    // The y of the line a text is on.
    double y(const RecordingCanvas& c, const QString& t)
    {
        const auto* d = c.find(t);
        EXPECT_NE(d, nullptr) << t.toStdString();
        return d ? d->y : -1;
    }
};

TEST_F(GroupingReportTest, MainGroupingsWithTheirSubGroupings)
{
    hoofd(1, "Activa");
    hoofd(2, "Passiva");
    sub(11, "Gebouwen", 1);
    sub(12, "Inventaris", 1);
    sub(13, "Liquide middelen", 1);
    HoofdverdichtingRapport r(s);
    EXPECT_EQ(r.layouts(), QStringList({"Overzicht hoofdverdichtingen"}));
    auto& c = run(r, 3);
    EXPECT_EQ(c.pages(), 1); // three copies asked: the report draws once
    for (const char* kop : {"Overzicht", "Hoofdverdichtingen", "Subverdichting:"})
        EXPECT_NE(c.find(kop), nullptr);
    const auto* een = c.find("1");
    ASSERT_NE(een, nullptr);
    EXPECT_EQ(een->x, 250);
    EXPECT_EQ(getekend(c, "Activa").x, 250 + 750);
    // The first sub grouping on the main grouping's line, the others below it.
    EXPECT_EQ(getekend(c, "11").x, 250 + 4250);
    EXPECT_EQ(getekend(c, "Gebouwen").x, 250 + 5500);
    EXPECT_DOUBLE_EQ(y(c, "11"), y(c, "Activa"));
    const double l = p.TekstHoogte * 1.1;
    EXPECT_NEAR(y(c, "12") - y(c, "11"), l, 0.01);
    EXPECT_NEAR(y(c, "13") - y(c, "12"), l, 0.01);
    // Then one empty line before the next main grouping.
    EXPECT_NEAR(y(c, "Passiva") - y(c, "13"), 2 * l, 0.01);
    EXPECT_EQ(getekend(c, "Passiva").x, 250 + 750);
}

TEST_F(GroupingReportTest, AMainGroupingWithoutSubGroupings)
{
    hoofd(1, "Activa");
    hoofd(2, "Passiva");
    hoofd(3, "Baten");
    HoofdverdichtingRapport r(s);
    auto& c = run(r);
    // Each takes its own line and one empty line.
    const double regel = p.TekstHoogte * 1.1;
    EXPECT_NEAR(y(c, "Passiva") - y(c, "Activa"), 2 * regel, 0.01);
    EXPECT_NEAR(y(c, "Baten") - y(c, "Passiva"), 2 * regel, 0.01);
}

TEST_F(GroupingReportTest, SubGroupingsWithShadingOverPages)
{
    s.PrintArcering = true;
    hoofd(1, "Activa");
    for (int i = 1; i <= 90; ++i)
        sub(i, QStringLiteral("Sub %1").arg(i), i == 5 ? 9 : 1);
    SubverdichtingRapport r(s);
    auto& c = run(r);
    EXPECT_GT(c.pages(), 1);
    const auto* vijf = c.find("Sub 5");
    ASSERT_NE(vijf, nullptr);
    EXPECT_EQ(vijf->x, 250 + 750);
    // The unknown main grouping in the last column.
    bool onbekend = false;
    for (const auto& t : c.texts())
        if (t.text == "onbekende hoofdverdichting!" && t.y == vijf->y)
            onbekend = t.x == 250 + 5000;
    EXPECT_TRUE(onbekend);
    EXPECT_EQ(getekend(c, "Activa").x, 250 + 5000);
    // Every second row shaded, counted on across the pages: as many bands as even rows.
    const auto banden = c.of(DrawnItem::Box);
    EXPECT_EQ(banden.size(), 45u);
    // Every page starts with the heading block again, and no page is empty.
    for (int pagina = 1; pagina <= c.pages(); ++pagina) {
        bool kop = false, rij = false;
        for (const auto& t : c.texts(pagina)) {
            kop = kop || t.text == "Subverdichtingen";
            rij = rij || t.text.startsWith("Sub ");
        }
        EXPECT_TRUE(kop && rij) << pagina;
    }
}

// Both overviews against their golden pages, with shading on: a main grouping with two sub
// groupings, one with one, one without any, and a sub grouping whose main grouping is gone.
TEST_F(GroupingReportTest, BothOverviewsMatchTheirGoldenPages)
{
    s.PrintArcering = true;
    hoofd(1, QStringLiteral("Activa"));
    hoofd(2, QStringLiteral("Passiva"));
    hoofd(3, QStringLiteral("Zonder subverdichtingen"));
    sub(10, QStringLiteral("Vaste activa"), 1);
    sub(11, QStringLiteral("Vlottende activa"), 1);
    sub(20, QStringLiteral("Eigen vermogen"), 2);
    sub(90, QStringLiteral("Losgeraakt"), 9);
    p.SetupPrinterPage();
    HoofdverdichtingRapport hoofden(s);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(run(hoofden)), QStringLiteral("hoofdverdichtingen")));
    SubverdichtingRapport subs(s);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(run(subs)), QStringLiteral("subverdichtingen")));
}

// A page break against the golden pages: the second page repeats the page heading and the
// heading block, and the shading goes on by the row number.
TEST_F(GroupingReportTest, ABreakRepeatsTheHeadingOnTheGoldenPages)
{
    s.PrintArcering = true;
    catalog.a4.hoogte = 3400; // four rows to a page
    hoofd(1, QStringLiteral("Activa"));
    for (int i = 1; i <= 6; ++i)
        sub(10 + i, QStringLiteral("Sub %1").arg(i), 1);
    p.SetupPrinterPage();
    SubverdichtingRapport subs(s);
    RecordingCanvas& c = run(subs);
    EXPECT_EQ(c.pages(), 2);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("subverdichtingen_twee_bladen")));
}

} // namespace
} // namespace tv::test
