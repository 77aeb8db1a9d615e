// The print of the sub-administration overview on the recording printer: the four layouts as
// golden pages, the mark of lines not in the member database, the runs of a list sorted on
// another column, the totals of negative and thousand amounts, and the page breaks.
#include "printing/PrintTestSupport.h"

#include "common/RapportLijst.h"
#include "members/SubadminOverzicht.h"
#include "members/SubadminOverzichtRapport.h"
#include "support/CanvasRegels.h"
#include "support/PaginaDump.h"

namespace tv::test {
namespace {

using namespace members;
using common::LijstRij;
using common::LijstWaarde;

class SubadminRapport : public PrintTest {
protected:
    common::RapportLijstModel model{s, SubadminKolommen()};
    SubadminOverzichtRapport rapport{s, model};

    SubadminRapport()
    {
        catalog.a4 = PdfA4();
        model.zetVasteVinkjes();
    }
    static LijstRij rij(const char* stuk, const char* datum, const char* lid, const char* naam, const char* fonds,
                        std::int64_t centen, int maand, bool vink)
    {
        LijstRij r;
        r.cellen = {LijstWaarde::tekst(QString::fromUtf8(stuk)),
                    QByteArray(datum) == "n/a" ? LijstWaarde::metTekst(LijstWaarde::opgeslagenDatum(0), GeenMutatieTekst)
                                               : LijstWaarde::datum(QString::fromUtf8(datum)),
                    LijstWaarde::tekst(QString::fromUtf8(lid)),
                    LijstWaarde::tekst(QString::fromUtf8(naam)),
                    LijstWaarde::tekst(QString::fromUtf8(fonds)),
                    LijstWaarde::tekst(QStringLiteral("2012")),
                    LijstWaarde::bedrag(Currency::fromCents(centen)),
                    LijstWaarde::getal(maand)};
        r.aangevinkt = vink;
        return r;
    }
    // Two documents of two lines and an unposted one, in document order.
    void lijst()
    {
        model.zet({rij("n/a", "n/a", "00001234", "Berg, Dhr. J.A. van den", "Kerkbalans", 2500, 3, false),
                   rij("00010", "20120105", "00005678", "Jansen, Mevr. M.", "Zending", -123456, 4, true),
                   rij("00010", "20120105", "00001234", "Berg, Dhr. J.A. van den", "Kerkbalans", 123456, 3, false),
                   rij("00011", "20120210", "00004444", "Vries,  K.", "fonds onbekend!", 500, 12, true),
                   rij("00011", "20120210", "00001234", "Berg, Dhr. J.A. van den", "Kerkbalans", 1000, 0, false)});
    }
    RecordingCanvas& druk(int layout)
    {
        p.SetupPrinterPage();
        p.Afdrukken(rapport, layout, 3, false);
        EXPECT_TRUE(p.laatsteRunVoltooid);
        return laatsteRun();
    }
    static std::vector<DrawnItem> alle(const RecordingCanvas& c, const QString& t, bool deel = false)
    {
        std::vector<DrawnItem> uit;
        for (const DrawnItem& d : c.texts())
            if (deel ? d.text.startsWith(t) : d.text == t)
                uit.push_back(d);
        return uit;
    }
};

TEST_F(SubadminRapport, TheGoldenPagesOfTheFourLayouts)
{
    lijst();
    s.PrintArcering = true;
    EXPECT_EQ(rapport.reportKey(), QStringLiteral("VVBsub-boekingsregels"));
    EXPECT_EQ(rapport.layouts(), (QStringList{"Overzicht VVB-boekingsregels", "Overzicht VVB-boekingsregels per boekstuknr.",
                                              "Overzicht VVB-boekingsregels per boekstuknr. - totaal",
                                              "Overzicht VVB-boekingsregels - niet doorgeboekt!"}));
    const char* namen[] = {"vvbsub_1_alle_regels", "vvbsub_2_per_boekstuk", "vvbsub_3_per_boekstuk_totaal",
                           "vvbsub_4_niet_doorgeboekt"};
    for (int layout = 1; layout <= 4; ++layout) {
        RecordingCanvas& c = druk(layout);
        EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QLatin1String(namen[layout - 1]))) << layout;
        EXPECT_TRUE(BinnenDeBladspiegel(c)) << layout;
    }
}

// The mark: a bold red "X" at 10750 from the page's edge on each line not in the member
// database, none on the others; every line counted, the totals exact to the cent.
TEST_F(SubadminRapport, LinesNotInTheMemberDatabaseCarryTheMark)
{
    lijst();
    RecordingCanvas& c = druk(1);
    QStringList gemerkt;
    for (const DrawnItem& m : alle(c, QStringLiteral("X"))) {
        EXPECT_EQ(m.x, 10750);
        EXPECT_TRUE(m.font.vet);
        EXPECT_EQ(m.color, QColor(255, 0, 0));
        const QStringList r = teksten(opRegel(c, m));
        gemerkt << r.value(0) + u' ' + r.value(6).trimmed();
    }
    EXPECT_EQ(gemerkt, (QStringList{"n/a 25,00", "00010 1.234,56", "00011 10,00"}));
    EXPECT_EQ(regel(c, QStringLiteral("Aantal posten :")), (QStringList{"Aantal posten :", "5"}));
    EXPECT_EQ(regel(c, QStringLiteral("Totaalbedrag boekingen :")), (QStringList{"Totaalbedrag boekingen :", "40,00"}));
}

TEST_F(SubadminRapport, WithEveryLineTickedTheLastLayoutPrintsOnlyHeadingsAndTotals)
{
    lijst();
    for (int r = 0; r < model.aantal(); ++r) {
        LijstRij x = model.rij(r);
        x.aangevinkt = true;
        model.zetRij(r, x);
    }
    RecordingCanvas& c = druk(4);
    EXPECT_EQ(c.pages(), 1);
    EXPECT_TRUE(vind(c, QStringLiteral("Boekstuknr."), 1));
    EXPECT_TRUE(vind(c, QStringLiteral("Termijn"), 1));
    EXPECT_FALSE(vind(c, QStringLiteral("00010"), 1));
    EXPECT_EQ(regel(c, QStringLiteral("Aantal posten :")), (QStringList{"Aantal posten :", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("Totaalbedrag boekingen :")), (QStringList{"Totaalbedrag boekingen :", "0,00"}));
}

// Runs follow the list as it stands: sorted by name, one document comes in two runs and gets
// two subtotals; the unposted lines form a run of their own.
TEST_F(SubadminRapport, AListSortedByNamePrintsASubtotalForEveryRun)
{
    lijst();
    model.kopKlik(KolSoNaam); // Berg (n/a, 00010, 00011), Jansen (00010), Vries (00011)
    for (int layout : {2, 3}) {
        RecordingCanvas& c = druk(layout);
        QStringList runs;
        for (const DrawnItem& d : alle(c, QStringLiteral("Boekstuknummer : "), true))
            runs << d.text.mid(17) + u'=' + teksten(opRegel(c, d)).last();
        EXPECT_EQ(runs, (QStringList{"n/a=25,00", "00010=1.234,56", "00011=10,00", "00010=-1.234,56", "00011=5,00"})) << layout;
        EXPECT_EQ(regel(c, QStringLiteral("Totaalbedrag boekingen :")), (QStringList{"Totaalbedrag boekingen :", "40,00"}));
        // layout 3 draws no list line
        EXPECT_EQ(alle(c, QStringLiteral("Jansen, Mevr. M.")).size(), layout == 2 ? 1u : 0u);
    }
}

// A long list: a page begins before a line when fewer than three text heights are left, every
// page repeats the page heading and the column headings (also in the layout of subtotals
// only), and no line stands below the page's end.
TEST_F(SubadminRapport, APageBreaksWhenFewerThanThreeTextHeightsRemain)
{
    std::vector<LijstRij> rijen;
    for (int i = 0; i < 260; ++i)
        rijen.push_back(rij(QByteArray::number(10 + i / 2).rightJustified(5, '0').constData(), "20120105", "00001234",
                            "Berg, Dhr. J.A. van den", "Kerkbalans", 100 * (i + 1), 3, i % 3 == 0));
    model.zet(std::move(rijen));
    for (int layout : {1, 2, 3}) {
        RecordingCanvas& c = druk(layout);
        ASSERT_GE(c.pages(), 2) << layout;
        for (int blad = 1; blad <= c.pages(); ++blad) {
            EXPECT_TRUE(vind(c, QStringLiteral("Naamsgegevens"), blad)) << layout << " " << blad;
            double laagste = 0;
            for (const DrawnItem& d : c.texts(blad))
                laagste = std::max(laagste, d.y);
            EXPECT_LE(laagste + c.TextHeight(), p.PaginaHoogte) << layout << " " << blad;
            // no page but the last ends with room for three more lines
            if (blad < c.pages()) {
                EXPECT_GT(laagste + 5 * c.TextHeight(), p.PaginaHoogte) << layout << " " << blad;
            }
        }
    }
}

} // namespace
} // namespace tv::test
