// The deacons' board's printed annual accounts on the recording printer: the six pages of the
// box-index workspace against their golden file and their frame, the statement of income and
// expenditure's computed rows, the balance sheet's totals and its unallocated result on the
// side that takes it, a box the balance sheet cannot read, preview and the print from it, the
// page rule on a short page; and the print button of the deacons' workspace window.
#include "annual/JaarrekeningFixture.h"

#include "annual/JaarrapportHoofdstuk.h"
#include "annual/JaarrapportageDiaconieRapport.h"
#include "printing/frmPrintPreview.h"
#include "support/DrukViaDialoog.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <functional>
#include <tuple>

namespace tv::test {
namespace {

using annual::JaarrapportageDiaconieRapport;

class DeaconsAccountsPrint : public AnnualAccountsPrintTest {
protected:
    DeaconsAccountsPrint()
        : AnnualAccountsPrintTest(Soort::Diaconie, QStringLiteral("Diaconie Hervormde gemeente Ootmarsum"),
                                  QStringLiteral("2008"), 405)
    {
    }
    RecordingCanvas& print(int iMethod = 1, int kopieen = 1) { return AnnualAccountsPrintTest::print(rapport, iMethod, kopieen); }

    // The result lines of the balance sheet: the strings of the line "onverdeeld resultaat"
    // under "totaal activa" and under "totaal passiva", empty where there is none.
    struct Resultaatregels {
        QStringList activa, passiva;
    };
    static Resultaatregels resultaat(const RecordingCanvas& c)
    {
        Resultaatregels r;
        const DrawnItem* passiva = vind(c, QStringLiteral("Passiva"), 6);
        EXPECT_TRUE(passiva);
        for (const DrawnItem& d : c.texts(6))
            if (d.text == QStringLiteral("onverdeeld resultaat"))
                (passiva && d.y < passiva->y ? r.activa : r.passiva) = teksten(opRegel(c, d));
        return r;
    }
    // The left edges of the orange boxes on page 6, in drawing order.
    static std::vector<int> oranje(const RecordingCanvas& c)
    {
        std::vector<int> x;
        for (const DrawnItem& b : c.of(DrawnItem::Box, 6))
            if (b.color == annual::Resultaatkleur)
                x.push_back(int(b.x));
        return x;
    }

    // The green boxes on the line of `d`, left to right.
    static std::vector<DrawnItem> vakken(const RecordingCanvas& c, const DrawnItem& d)
    {
        std::vector<DrawnItem> uit;
        for (const DrawnItem& b : c.of(DrawnItem::Box, d.page))
            if (b.color == annual::Waardekleur && std::abs(b.y - d.y) < 1)
                uit.push_back(b);
        std::sort(uit.begin(), uit.end(), [](const DrawnItem& a, const DrawnItem& b) { return a.x < b.x; });
        return uit;
    }
    // The captions at the margin of page `blad` below the header block, in drawing order.
    static QStringList aanDeMarge(const RecordingCanvas& c, int blad)
    {
        QStringList l;
        for (const DrawnItem& d : c.texts(blad))
            if (d.x == 250 && d.text != u"Administratie" && d.text != u"Naam kerk" && d.text != u"Jaarrekening")
                l << d.text;
        return l;
    }
    // Pages 1 to 4 of the box-index workspace against the chapter tables.
    void specificatiesVanDeKastnummers(const RecordingCanvas& c);

    JaarrapportageDiaconieRapport rapport{w};
};

void DeaconsAccountsPrint::specificatiesVanDeKastnummers(const RecordingCanvas& c)
{
    const FontSpec f = dumpStandaardFont();
    FontSpec vet = f;
    vet.vet = true;
    const double sjabloon = printing::textWidthTwips(f, QStringLiteral("123456789012345"));
    const double uitlijning = printing::textWidthTwips(f, QStringLiteral("XXXXXXXXXXXXXX"));
    const double th = p.TekstHoogte;

    // The chapters of each page in their order, each title bold on its band, the band two bold
    // blanks wider than the title.
    const std::vector<std::vector<const char*>> paginas{
        {"Algemene informatie jaarrapportage", "Specificatie onroerende zaken", "Specificatie installaties en inventarissen",
         "Specificatie financiële activa"},
        {"Specificatie beleggingen", "Specificatie voorraden", "Specificatie debiteuren",
         "Specificatie kortlopende vorderingen etc.", "Specificatie geldmiddelen", "Specificatie reserves"},
        {"Specificatie fondsen", "Specificatie voorzieningen", "Specificatie hypotheken en leningen", "Specificatie crediteuren",
         "Specificatie kortlopende schulden en overlopende passiva"},
        {"Specificatie batenrekeningen", "Specificatie lastenrekeningen"},
    };
    for (int blad = 1; blad <= 4; ++blad) {
        QStringList titels;
        for (const DrawnItem& d : c.texts(blad))
            if (d.text.startsWith(QStringLiteral("Specificatie ")) || d.text.startsWith(QStringLiteral("Algemene ")))
                titels << d.text;
        QStringList verwacht;
        for (const char* t : paginas[std::size_t(blad - 1)])
            verwacht << QString::fromUtf8(t);
        EXPECT_EQ(titels, verwacht) << blad;
        std::vector<DrawnItem> banden;
        for (const DrawnItem& b : c.of(DrawnItem::Box, blad))
            if (b.color == annual::Bannerkleur)
                banden.push_back(b);
        ASSERT_EQ(banden.size(), std::size_t(verwacht.size())) << blad;
        for (qsizetype i = 0; i < verwacht.size(); ++i) {
            const DrawnItem* t = vind(c, verwacht[i], blad);
            ASSERT_TRUE(t);
            EXPECT_TRUE(t->font.vet);
            EXPECT_EQ(t->x, 250);
            EXPECT_EQ(banden[std::size_t(i)].x, 250);
            EXPECT_NEAR(banden[std::size_t(i)].y, t->y, 1);
            EXPECT_NEAR(banden[std::size_t(i)].x2 - 250, printing::textWidthTwips(vet, u' ' + verwacht[i] + u' '), 1);
        }
    }

    // The captions above the columns, each at its column.
    struct Koppen {
        int blad;
        const char* eerste;
        QStringList koppen;
        std::vector<int> x;
    };
    const std::vector<Koppen> koppen{
        {1, "Huur/Pacht 2008", {"Balans 1/1/2008", "Mutatie 2008", "Balans 31/12/2008", "Huur/Pacht 2008"}, {4250, 6000, 7750, 9500}},
        {1, "Rente 2008", {"Balans 1/1/2008", "Mutatie 2008", "Balans 31/12/2008", "Rente 2008"}, {4250, 6000, 7750, 9500}},
        {2, "Div./Rente 2008", {"Balans 1/1/2008", "Mutatie 2008", "Balans 31/12/2008", "Div./Rente 2008"}, {4250, 6000, 7750, 9500}},
        {3, "Toevoeging 2008",
         {"Balans 1/1/2008", "Toevoeging 2008", "Onttrekking 2008", "Rente 2008", "Balans 31/12/2008"},
         {3250, 4850, 6450, 8050, 9650}},
        {3, "Betaalde rente 2008", {"Balans 1/1/2008", "Mutatie 2008", "Balans 31/12/2008", "Betaalde rente 2008"}, {4850, 6450, 8050, 9650}},
        {3, "Balans 31/12/2007", {"Balans 31/12/2008", "Balans 31/12/2007"}, {4850, 6450}},
        {4, "Rekening 2007", {"Begroting 2008", "Rekening 2008", "Rekening 2007"}, {4250, 6000, 7750}},
    };
    for (const Koppen& k : koppen) {
        const DrawnItem* d = vind(c, QString::fromUtf8(k.eerste), k.blad);
        ASSERT_TRUE(d) << k.eerste;
        const std::vector<DrawnItem> r = opRegel(c, *d);
        EXPECT_EQ(teksten(r), k.koppen) << k.eerste;
        for (std::size_t i = 0; i < r.size() && i < k.x.size(); ++i)
            EXPECT_EQ(r[i].x, k.x[i]) << k.eerste << " " << i;
    }
    // Chapters 10, 11, 12 and 20 head both columns alike; 21 and 22 share their captions, as 24
    // and 25 do, and the two account chapters theirs.
    auto keren = [&](int blad, const char* tekst) {
        int n = 0;
        for (const DrawnItem& d : c.texts(blad))
            n += d.text == QString::fromUtf8(tekst);
        return n;
    };
    EXPECT_EQ(keren(2, "Balans 1/1/2008"), 6);
    EXPECT_EQ(keren(2, "Balans 31/12/2008"), 6);
    EXPECT_EQ(keren(3, "Toevoeging 2008"), 2);
    EXPECT_EQ(keren(3, "Balans 31/12/2007"), 2);
    EXPECT_EQ(keren(4, "Rekening 2007"), 2);

    // The rows that follow no single numbering, and the row kinds: a first row of 02 and the
    // total of 03 without a fourth box, the funds' and provisions' own boxes in columns 4 and 5,
    // the provisions' total under the caption "Totaal reserves", 23's interest total 250 and
    // 24's total of last year 171.
    struct Rij {
        int blad;
        const char* kop;
        QStringList waarden;
    };
    const std::vector<Rij> rijen{
        {1, "00.30 - verenigingsgebouw/kerkelijk centrum", {"19", "27", "35", "400"}},
        {1, "00.60 - ov. monumentale gebouwen", {"22", "30", "38", "401"}},
        {1, "00.80 - onbebouwde eigendommen", {"24", "32", "40", "403"}},
        {1, "Totaal onroerende zaken", {"41", "42", "43", "404"}},
        {1, "01.10 - installatie kerkelijke gebouwen", {"44", "51", "58"}},
        {1, "01.40 - inventarissen overige gebouwen", {"47", "54", "61"}},
        {1, "Totaal installaties en inventarissen", {"50", "57", "64"}},
        {1, "02.10 - kapitaaldeelname in stichtingen", {"65", "68", "71"}},
        {1, "02.20 - verstrekte hypotheken/leningen", {"66", "69", "72", "242"}},
        {1, "Totaal financiële activa", {"67", "70", "73", "243"}},
        {2, "03.10 - aandelen", {"74", "78", "82", "244"}},
        {2, "03.30 - inschrijvingen", {"76", "80", "84", "246"}},
        {2, "Totaal beleggingen", {"77", "81", "85"}},
        {2, "07.10 - voorraden", {"86", "88"}},
        {2, "Totaal voorraden", {"87", "89"}},
        {2, "10.10 - debiteuren", {"92", "94"}},
        {2, "Totaal debiteuren", {"93", "95"}},
        {2, "11.10 - kortlopende vorderingen etc.", {"98", "100"}},
        {2, "Totaal kortlopende vorderingen etc.", {"99", "101"}},
        {2, "12.10 - kassen", {"104", "109"}},
        {2, "12.40 - kruisposten", {"107", "112"}},
        {2, "Totaal geldmiddelen", {"108", "113"}},
        {2, "20.10 - algemene reserves", {"119", "124"}},
        {2, "20.90 - overige reserves", {"122", "127"}},
        {2, "Totaal reserves", {"123", "128"}},
        {3, "21.10 - nieuw- en verbouwfondsen", {"134", "145", "156", "90", "102"}},
        {3, "21.20 - restauratiefonds", {"135", "146", "157", "91", "103"}},
        {3, "21.40 - diaconaal fonds", {"136", "147", "158", "96", "114"}},
        {3, "21.90 - overige fondsen", {"137", "148", "159", "97", "115"}},
        {3, "Totaal fondsen", {"138", "149", "160", "116", "117"}},
        {3, "22.10 - onderhoudsvoorzieningen", {"139", "150", "161", "118", "130"}},
        {3, "22.90 - overige voorzieningen", {"140", "151", "162", "129", "131"}},
        {3, "Totaal reserves", {"141", "152", "163", "132", "133"}},
        {3, "23.10 - hypotheken en leningen", {"142", "153", "164", "247"}},
        {3, "23.20 - obligatieleningen", {"143", "154", "165", "248"}},
        {3, "Totaal hypotheken en leningen", {"144", "155", "166", "250"}},
        {3, "24.10 - crediteuren", {"167", "169"}},
        {3, "Totaal crediteuren", {"168", "171"}},
        {3, "25.10 - kortl. schulden etc.", {"173", "179"}},
        {3, "25.13 - af te dragen loonheffing", {"176", "182"}},
        {3, "Totaal kortl. schulden etc.", {"178", "184"}},
        {4, "80 - Totaal baten onroerende zaken", {"290", "297", "304"}},
        {4, "84 - Totaal door te zenden collecten", {"294", "301", "308"}},
        {4, "Totaal batenrekeningen", {"296", "303", "310"}},
        {4, "48 - rentelasten/bankkosten", {"199", "214", "229"}},
        {4, "50 - diaconaal plaatselijk werk", {"172", "185", "186"}},
        {4, "51 - diaconaal werk reg./prov./landelijk", {"187", "188", "189"}},
        {4, "52 - diaconaal werk wereldwijd", {"190", "249", "251"}},
        {4, "53 - donatie fondsen/voorzieningen", {"200", "215", "230"}},
        {4, "58 - overige lasten en baten", {"204", "219", "234"}},
        {4, "Totaal lastenrekeningen", {"205", "220", "235"}},
    };
    for (const Rij& r : rijen) {
        SCOPED_TRACE(r.kop);
        const DrawnItem* kop = vind(c, QString::fromUtf8(r.kop), r.blad);
        ASSERT_TRUE(kop);
        QStringList verwacht{QString::fromUtf8(r.kop)};
        verwacht << r.waarden;
        EXPECT_EQ(teksten(opRegel(c, *kop)), verwacht);
        EXPECT_EQ(vakken(c, *kop).size(), std::size_t(r.waarden.size()));
        // Only a total's caption is bold.
        EXPECT_EQ(kop->font.vet, QString::fromUtf8(r.kop).startsWith(QStringLiteral("Totaal ")));
    }

    // Every value of pages 1 to 4 ends where the template does at its column, on a box as wide
    // as the sample amount (the general information's values at +4000, its combination's name
    // at the box).
    const std::vector<int> kolommen{3000, 4000, 4600, 5750, 6200, 7500, 7800, 9250, 9400};
    for (int blad = 1; blad <= 4; ++blad) {
        for (const DrawnItem& b : c.of(DrawnItem::Box, blad))
            if (b.color == annual::Waardekleur) {
                EXPECT_TRUE(std::find(kolommen.begin(), kolommen.end(), int(b.x) - 250) != kolommen.end()) << blad << " " << b.x;
                EXPECT_NEAR(b.x2 - b.x, sjabloon, 0.5) << blad << " " << b.x;
            }
        const DrawnItem* kopblok = vind(c, QStringLiteral("Jaarrekening"), blad);
        ASSERT_TRUE(kopblok);
        for (const DrawnItem& d : c.texts(blad)) {
            if (d.y <= kopblok->y || d.x == 250 || d.text.isEmpty() || !d.text.front().isDigit() || d.text == u"11")
                continue;
            const bool opKolom = std::any_of(kolommen.begin(), kolommen.end(),
                                             [&](int k) { return std::abs(rechts(d) - (250 + k + uitlijning)) < 1; });
            EXPECT_TRUE(opKolom) << blad << " " << d.text.toStdString() << " " << rechts(d);
        }
    }

    // Boxes 96, 97 and 114 to 118 stand in the funds and provisions alone; 249 and 251 in the
    // rows of rubric 52 alone (here and in the statement); the boxes no deacons' chapter has
    // nowhere.
    const DrawnItem* fondsen = vind(c, QStringLiteral("Specificatie fondsen"), 3);
    const DrawnItem* leningen = vind(c, QStringLiteral("Specificatie hypotheken en leningen"), 3);
    ASSERT_TRUE(fondsen && leningen);
    const QStringList nooit{"17", "18", "20", "21", "48", "49", "170", "177", "183", "191", "206", "221", "241", "295"};
    const QStringList fondsvakken{"96", "97", "114", "115", "116", "117", "118"};
    for (const DrawnItem& d : c.texts()) {
        EXPECT_FALSE(nooit.contains(d.text)) << d.page << " " << d.text.toStdString();
        if (d.page <= 4 && fondsvakken.contains(d.text)) {
            EXPECT_EQ(d.page, 3) << d.text.toStdString();
            EXPECT_TRUE(d.y > fondsen->y && d.y < leningen->y) << d.text.toStdString();
        }
        if (d.text == u"249" || d.text == u"251") {
            EXPECT_EQ(teksten(opRegel(c, d)).front(), QStringLiteral("52 - diaconaal werk wereldwijd")) << d.page;
        }
    }

    // Page 4's rows in the order of the screens, never rubric 40.
    EXPECT_EQ(aanDeMarge(c, 4),
              QStringList({"Specificatie batenrekeningen", "80 - Totaal baten onroerende zaken",
                           "81 - Totaal rente baten en dividenden", "82 - Totaal opbrengsten stichtingen etc.",
                           "83 - Totaal bijdragen levend geld", "84 - Totaal door te zenden collecten", "Totaal batenrekeningen",
                           "Specificatie lastenrekeningen", "41 - lasten ov. eigendommen en inv.", "42 - afschrijvingen",
                           "43 - diaconaal pastoraat", "44 - lasten kerkdiensten, catechese etc.",
                           "45 - verpl/bijdragen andere organen", "46 - salarissen en vergoedingen",
                           "47 - kosten beheer en administratie", "48 - rentelasten/bankkosten",
                           "50 - diaconaal plaatselijk werk", "51 - diaconaal werk reg./prov./landelijk",
                           "52 - diaconaal werk wereldwijd", "53 - donatie fondsen/voorzieningen",
                           "54 - onttrekking fondsen/voorzieningen", "56 - streekgemeenten", "57 - aandeel in federatie",
                           "58 - overige lasten en baten", "Totaal lastenrekeningen"}));

    // Two NewLines between the chapters of one procedure, as between procedures: the band a
    // line, the row's 0.3 and two lines below the total before it.
    const std::vector<std::tuple<int, const char*, const char*>> tussen{
        {1, "Totaal onroerende zaken", "Specificatie installaties en inventarissen"},
        {2, "Totaal debiteuren", "Specificatie kortlopende vorderingen etc."},
        {2, "Totaal geldmiddelen", "Specificatie reserves"},
        {3, "Totaal fondsen", "Specificatie voorzieningen"},
        {3, "Totaal reserves", "Specificatie hypotheken en leningen"},
        {3, "Totaal crediteuren", "Specificatie kortlopende schulden en overlopende passiva"},
        {4, "Totaal batenrekeningen", "Specificatie lastenrekeningen"},
    };
    for (const auto& [blad, totaal, band] : tussen) {
        const DrawnItem* a = vind(c, QString::fromUtf8(totaal), blad);
        const DrawnItem* b = vind(c, QString::fromUtf8(band), blad);
        ASSERT_TRUE(a && b) << band;
        EXPECT_NEAR(b->y - a->y, th + (0.3 + 2) * 1.1 * th, 1) << band;
    }
}

TEST_F(DeaconsAccountsPrint, TheBoxIndexWorkspaceMatchesItsGoldenPages)
{
    kastnummers();
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    const double regelbreedte = c.ScaleWidth() - 250;
    const double kop = c.texts(1).front().y;
    for (int blad = 1; blad <= 6; ++blad) {
        SCOPED_TRACE(blad);
        // Every page starts at the printable area's corner with the page heading, then the
        // header block, an empty line, the rule and one more empty line.
        const std::vector<DrawnItem> t = c.texts(blad);
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.front().text, QStringLiteral("Datum:  "));
        EXPECT_EQ(t.front().y, kop);
        const DrawnItem* naam = vind(c, QStringLiteral("Naam kerk"), blad);
        const DrawnItem* jaar = vind(c, QStringLiteral("Jaarrekening"), blad);
        ASSERT_TRUE(naam && jaar);
        const std::vector<DrawnItem> r1 = opRegel(c, *naam), r2 = opRegel(c, *jaar);
        ASSERT_EQ(r1.size(), 3u);
        ASSERT_EQ(r2.size(), 3u);
        EXPECT_EQ(teksten(r1), QStringList({"Naam kerk", ":", "Diaconie Hervormde gemeente Ootmarsum"}));
        EXPECT_EQ(teksten(r2), QStringList({"Jaarrekening", ":", "2008"}));
        for (const auto& r : {r1, r2}) {
            EXPECT_EQ(r[0].x, 250);
            EXPECT_EQ(r[1].x, 1950);
            EXPECT_EQ(r[2].x, 2200);
        }
        const std::vector<DrawnItem> lijnen = c.of(DrawnItem::Line, blad);
        const auto rule = std::find_if(lijnen.begin(), lijnen.end(),
                                       [&](const DrawnItem& l) { return l.y > jaar->y && l.x == 250 && l.x2 == regelbreedte; });
        ASSERT_NE(rule, lijnen.end());
        EXPECT_NEAR(rule->y, jaar->y + printing::textHeightTwips(jaar->font) + 1.1 * p.TekstHoogte, 1);
        // The chapter of pages 5 and 6 starts one empty line under the rule, with its band.
        if (blad >= 5) {
            EXPECT_NEAR(c.of(DrawnItem::Box, blad).front().y, rule->y + 1.1 * p.TekstHoogte, 1);
        }
    }
    // Pages 1 to 4: every chapter's band, title and captions, each row with its boxes.
    specificatiesVanDeKastnummers(c);

    // Page 5: the title and the captions on one line, the rows as the boxes hold them, the
    // computed rows in whole units.
    auto lijn = [&](const char* eerste) { return regel(c, QString::fromUtf8(eerste), 5); };
    EXPECT_EQ(lijn("Totaal exploitatie"), QStringList({"Totaal exploitatie", "Begroting 2008", "Rekening 2008", "Rekening 2007"}));
    EXPECT_EQ(lijn("80 - Totaal baten onroerende zaken"), QStringList({"80 - Totaal baten onroerende zaken", "290", "297", "304"}));
    EXPECT_EQ(lijn("84 - Totaal door te zenden collecten"),
              QStringList({"84 - Totaal door te zenden collecten", "294", "301", "308"}));
    EXPECT_EQ(lijn("Totaal baten"), QStringList({"Totaal baten", "296", "303", "310"}));
    EXPECT_EQ(lijn("41 - lasten ov. eigendommen en inv."), QStringList({"41 - lasten ov. eigendommen en inv.", "192", "207", "222"}));
    EXPECT_EQ(lijn("50 - diaconaal plaatselijk werk"), QStringList({"50 - diaconaal plaatselijk werk", "172", "185", "186"}));
    EXPECT_EQ(lijn("52 - diaconaal werk wereldwijd"), QStringList({"52 - diaconaal werk wereldwijd", "190", "249", "251"}));
    EXPECT_EQ(lijn("Totaal lasten"), QStringList({"Totaal lasten", "2.113", "2.306", "2.430"}));
    EXPECT_EQ(lijn("Saldo baten - lasten"), QStringList({"Saldo baten - lasten", "-1.817", "-2.003", "-2.120"}));
    EXPECT_EQ(lijn("58 - overige lasten en baten"), QStringList({"58 - overige lasten en baten", "204", "219", "234"}));
    EXPECT_EQ(lijn("Totaal"), QStringList({"Totaal", "1.010", "1.085", "1.160"}));
    EXPECT_EQ(lijn("Resultaat"), QStringList({"Resultaat", "-2.827", "-3.088", "-3.280"}));
    for (const char* nooit : {"191", "206", "221", "205", "220", "235", "Totaal lastenrekeningen", "Totaal batenrekeningen"})
        EXPECT_FALSE(vind(c, QString::fromUtf8(nooit), 5)) << nooit;
    // The captions of the computed rows in bold at the margin + 1750.
    const DrawnItem* lasten = vind(c, QStringLiteral("Totaal lasten"), 5);
    ASSERT_TRUE(lasten);
    EXPECT_EQ(lasten->x, 2000);
    EXPECT_TRUE(lasten->font.vet);

    // Page 6: the band one bold blank wider than its title, the years above the columns, the
    // totals, and both columns' result on the activa side.
    const DrawnItem* titel = vind(c, QStringLiteral("Balans per 31 december 2008"), 6);
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->font.vet);
    const DrawnItem band = c.of(DrawnItem::Box, 6).front();
    EXPECT_EQ(band.color, annual::Bannerkleur);
    EXPECT_NEAR(band.x2 - band.x, printing::textWidthTwips(titel->font, QStringLiteral(" Balans per 31 december 2008")), 1);
    const std::vector<DrawnItem> kopregel = opRegel(c, *titel);
    ASSERT_EQ(kopregel.size(), 3u);
    EXPECT_EQ(kopregel[1].text, QStringLiteral("2008"));
    EXPECT_EQ(kopregel[1].x, 4750);
    EXPECT_EQ(kopregel[2].text, QStringLiteral(" 2007 "));
    EXPECT_EQ(kopregel[2].x, 6500);
    EXPECT_EQ(regel(c, QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "663", "622"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "890", "901"}));
    const Resultaatregels r = resultaat(c);
    EXPECT_EQ(r.activa, QStringList({"onverdeeld resultaat", "227", "279"}));
    EXPECT_TRUE(r.passiva.isEmpty());
    EXPECT_EQ(oranje(c), std::vector<int>({4250, 6000}));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("jaarrekening_diaconie")));
}

// The general information's boxes: a value wider than the sample amount widens its box only
// when it is wider than the box of the row before; otherwise the box falls back to the sample
// amount's width. Every value ends where the template does but the combination's name, which
// starts at its box.
TEST_F(DeaconsAccountsPrint, TheGeneralInformationBoxFollowsTheRowBefore)
{
    const FontSpec f = dumpStandaardFont();
    const double sjabloon = printing::textWidthTwips(f, QStringLiteral("123456789012345"));
    const double einde = 4250 + printing::textWidthTwips(f, QStringLiteral("XXXXXXXXXXXXXX"));
    const QString lang = QStringLiteral("Hervormde gemeente Denekamp en de Protestantse gemeente Oldenzaal");
    const QString korter = QStringLiteral("12345678901234567890123456789");
    const QString breed = QStringLiteral("1234567890123456789012");
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, QString>> vakken;
        // Per field 2 to 16 the width its box must have: 0 the sample amount's, else the value's.
        std::vector<int> eigenBreedte;
    };
    const std::vector<Geval> gevallen{
        {"every value within the template", {}, {}},
        {"a long combination after a narrow row", {{10, QStringLiteral("3")}, {11, lang}}, {11}},
        {"a wider row after a wide one", {{11, korter}, {12, lang}}, {11, 12}},
        {"a narrower wide row after a wider one", {{11, lang}, {12, korter}, {13, breed}}, {11, 13}},
        {"empty boxes", {{5, QString()}, {11, QString()}}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        kastnummers();
        for (const auto& [veld, tekst] : g.vakken)
            w.zetVeld(veld, tekst);
        const RecordingCanvas& c = print();
        std::vector<DrawnItem> vak;
        for (const DrawnItem& b : c.of(DrawnItem::Box, 1))
            if (b.color == annual::Waardekleur && b.x == 4250)
                vak.push_back(b);
        ASSERT_GE(vak.size(), 15u);
        for (int veld = 2; veld <= 16; ++veld) {
            SCOPED_TRACE(veld);
            const QString v = w.veld(veld);
            const DrawnItem& b = vak[std::size_t(veld - 2)];
            const bool eigen = std::find(g.eigenBreedte.begin(), g.eigenBreedte.end(), veld) != g.eigenBreedte.end();
            EXPECT_NEAR(b.x2 - b.x, eigen ? printing::textWidthTwips(f, v) : sjabloon, 0.5);
            const std::vector<DrawnItem> t = opRegel(c, b.y, 1);
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t[0].text, w.regels().algemeen[std::size_t(veld - 2)].label);
            EXPECT_EQ(t[0].x, 250);
            EXPECT_FALSE(t[0].font.vet);
            if (v.isEmpty()) {
                EXPECT_EQ(t.size(), 1u);
                continue;
            }
            ASSERT_EQ(t.size(), 2u);
            EXPECT_EQ(t[1].text, v);
            if (veld == 11) {
                EXPECT_EQ(t[1].x, 4250);
            } else {
                EXPECT_NEAR(rechts(t[1]), einde, 1);
                // A value wider than the template starts left of its box.
                EXPECT_EQ(t[1].x < 4250, printing::textWidthTwips(f, v) > einde - 4250);
            }
        }
        // Chapter 00 two NewLines below the last row's 0.3.
        const double th = p.TekstHoogte;
        EXPECT_NEAR(getekendOp(c, QStringLiteral("Specificatie onroerende zaken"), 1).y - vak[14].y, th + (0.3 + 2) * 1.1 * th, 1);
    }
    // After the chapter the cell width is the sample amount's again, whatever the rows did.
    kastnummers();
    w.zetVeld(16, lang);
    startRun();
    annual::JaarrapportHoofdstuk h(p, w, [] {});
    h.AlgemeneInformatie(annual::Vakbreedte::VorigeRij);
    EXPECT_EQ(h.TekstBreedte, printing::afronden(sjabloon));
    p.PrintUitvoer().EndDoc();
}

// The drawing of the rows of a chapter: a row without a fourth cell ends its line with a
// NewLine, a total's caption alone is bold, an amount between brackets is right-aligned as a
// whole, the year's captions without the blanks typed around the year.
TEST_F(DeaconsAccountsPrint, TheChapterRowsKeepTheirRhythmAndTheirTexts)
{
    kastnummers();
    w.zetVeld(116, QStringLiteral("<1.234>"));
    w.zetVeld(1, QStringLiteral(" 2011 "));
    w.VullenKolomkoppen();
    const RecordingCanvas& c = print();
    const FontSpec f = dumpStandaardFont();
    const double uitlijning = printing::textWidthTwips(f, QStringLiteral("XXXXXXXXXXXXXX"));
    const double th = p.TekstHoogte;
    auto y = [&](const char* kop, int blad) {
        const DrawnItem* d = vind(c, QString::fromUtf8(kop), blad);
        EXPECT_TRUE(d) << kop;
        return d ? d->y : 0.0;
    };
    // 02.10 goes down 1.1 lines and 0.3 to 02.20, 02.20 its own line and 0.3 and the total's 0.5.
    EXPECT_NEAR(y("02.20 - verstrekte hypotheken/leningen", 1) - y("02.10 - kapitaaldeelname in stichtingen", 1),
                (1.1 + 0.33) * th, 1);
    EXPECT_NEAR(y("Totaal financiële activa", 1) - y("02.20 - verstrekte hypotheken/leningen", 1), th + (0.33 + 0.55) * th, 1);
    // 03.30 its own line, then "Totaal beleggingen" 1.1 lines and 0.3 above the next chapter's gap.
    EXPECT_NEAR(y("Totaal beleggingen", 2) - y("03.30 - inschrijvingen", 2), th + (0.33 + 0.55) * th, 1);
    EXPECT_NEAR(y("Specificatie voorraden", 2) - y("Totaal beleggingen", 2), (1.1 + 0.33 + 2.2) * th, 1);

    // A total's caption bold, its amounts not.
    const DrawnItem* totaal = vind(c, QStringLiteral("Totaal fondsen"), 3);
    ASSERT_TRUE(totaal);
    const std::vector<DrawnItem> r = opRegel(c, *totaal);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_TRUE(r[0].font.vet);
    for (std::size_t i = 1; i < r.size(); ++i)
        EXPECT_FALSE(r[i].font.vet) << i;
    // "<1.234>" in box 116 as it stands, ending where the template does in column 4.
    EXPECT_EQ(r[4].text, QStringLiteral("<1.234>"));
    EXPECT_NEAR(rechts(r[4]), 250 + 7800 + uitlijning, 1);

    // The year of the captions trimmed.
    EXPECT_EQ(regel(c, QStringLiteral("Balans 1/1/2011"), 1),
              QStringList({"Balans 1/1/2011", "Mutatie 2011", "Balans 31/12/2011", "Huur/Pacht 2011"}));
    EXPECT_TRUE(vind(c, QStringLiteral("Balans 31/12/2010"), 3));
    EXPECT_TRUE(vind(c, QStringLiteral("Rekening 2010"), 4));
}

// Each chapter drawn twice in a row draws the same picture, lower on the page: nothing it
// draws depends on the width the chapter before left.
TEST_F(DeaconsAccountsPrint, AChapterDrawnTwiceDrawsTheSamePicture)
{
    kastnummers();
    w.zetVeld(11, QStringLiteral("Hervormde gemeente Denekamp en de Protestantse gemeente Oldenzaal"));
    std::vector<std::pair<std::string, std::function<void(annual::JaarrapportHoofdstuk&)>>> hoofdstukken{
        {"general information", [](annual::JaarrapportHoofdstuk& h) { h.AlgemeneInformatie(annual::Vakbreedte::VorigeRij); }},
        {"00", [](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(annual::DiaconieSpecificatie00()); }},
        {"01", [](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(annual::DiaconieSpecificatie01()); }},
        {"25", [](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(annual::DiaconieSpecificatie25()); }},
        {"income", [](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(annual::DiaconieBatenrekeningen()); }},
        {"expenses", [](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(annual::DiaconieLastenrekeningen()); }},
    };
    // And the church council's tables the deacons print.
    using Tabel = const annual::SpecificatieHoofdstuk& (*)();
    const std::initializer_list<Tabel> kerk{&annual::Specificatie02, &annual::Specificatie03, &annual::Specificatie07,
                                            &annual::Specificatie10, &annual::Specificatie11, &annual::Specificatie12,
                                            &annual::Specificatie20, &annual::Specificatie21, &annual::Specificatie22,
                                            &annual::Specificatie23, &annual::Specificatie24};
    for (Tabel tabel : kerk)
        hoofdstukken.push_back({tabel().titel.toStdString(), [tabel](annual::JaarrapportHoofdstuk& h) { h.Hoofdstuk(tabel(), 0); }});
    for (const auto& [naam, teken] : hoofdstukken) {
        SCOPED_TRACE(naam);
        RecordingCanvas& c = startRun();
        annual::JaarrapportHoofdstuk h(p, w, [] {});
        h.TekstBreedte = 5000;
        teken(h);
        const std::size_t eerste = c.items().size();
        teken(h);
        ASSERT_EQ(c.items().size(), 2 * eerste);
        for (std::size_t i = 0; i < eerste; ++i) {
            const DrawnItem& a = c.items()[i];
            const DrawnItem& b = c.items()[eerste + i];
            EXPECT_EQ(b.text, a.text) << i;
            EXPECT_EQ(b.x, a.x) << i;
            EXPECT_EQ(b.x2, a.x2) << i;
            EXPECT_EQ(b.font.vet, a.font.vet) << i;
            EXPECT_NEAR(b.y - a.y, c.items()[eerste].y - c.items().front().y, 1e-6) << i;
        }
        c.EndDoc();
    }
}

TEST_F(DeaconsAccountsPrint, AnEmptyNameAndYearStillPrintTheirLabels)
{
    nullen();
    w.zetVeld(0, QString());
    w.zetVeld(1, QString());
    RecordingCanvas& c = print();
    ASSERT_EQ(c.pages(), 6);
    for (int blad = 1; blad <= 6; ++blad) {
        EXPECT_EQ(regel(c, QStringLiteral("Naam kerk"), blad), QStringList({"Naam kerk", ":"})) << blad;
        EXPECT_EQ(regel(c, QStringLiteral("Jaarrekening"), blad), QStringList({"Jaarrekening", ":"})) << blad;
    }
    // The balance sheet's title without a year, no first year caption, and the year before as
    // the number -1 prints.
    EXPECT_EQ(regel(c, QStringLiteral("Balans per 31 december "), 6), QStringList({"Balans per 31 december ", "-1 "}));
    // The statement's captions keep the year of the import.
    EXPECT_EQ(regel(c, QStringLiteral("Totaal exploitatie"), 5),
              QStringList({"Totaal exploitatie", "Begroting 2008", "Rekening 2008", "Rekening 2007"}));
}

// Worked examples of the computed rows, one per column, beside boxes the statement leaves
// out and an income total box that disagrees with its rows.
TEST_F(DeaconsAccountsPrint, TheStatementComputesItsFourRowsPerColumn)
{
    nullen();
    // Column 1: income 10.000 (its rows say otherwise), expenses 7.500 over rubrics 41, 48,
    // 50 and 52, rubrics 53 to 58 together 1.000.
    w.zetVeld(290, QStringLiteral("7"));
    w.zetVeld(296, QStringLiteral("10.000"));
    w.zetVeld(192, QStringLiteral("4.000"));
    w.zetVeld(199, QStringLiteral("1.000"));
    w.zetVeld(172, QStringLiteral("2.000"));
    w.zetVeld(190, QStringLiteral("500"));
    w.zetVeld(200, QStringLiteral("400"));
    w.zetVeld(204, QStringLiteral("600"));
    // Neither printed nor counted: rubric 40 and the expense screen's totals.
    w.zetVeld(191, QStringLiteral("91.919"));
    w.zetVeld(205, QStringLiteral("95.959"));
    // Column 2: income 5.000, expenses 7.500 in rubric 51, 1.000 in rubric 54.
    w.zetVeld(303, QStringLiteral("5.000"));
    w.zetVeld(188, QStringLiteral("7.500"));
    w.zetVeld(216, QStringLiteral("1.000"));
    w.zetVeld(220, QStringLiteral("92.929"));
    // Column 3: two expense rows of 0,60 and nothing else.
    w.zetVeld(222, QStringLiteral("0,60"));
    w.zetVeld(251, QStringLiteral("0,60"));
    RecordingCanvas& c = print();
    auto lijn = [&](const char* eerste) { return regel(c, QString::fromUtf8(eerste), 5); };
    EXPECT_EQ(lijn("80 - Totaal baten onroerende zaken"), QStringList({"80 - Totaal baten onroerende zaken", "7", "0", "0"}));
    EXPECT_EQ(lijn("Totaal baten"), QStringList({"Totaal baten", "10.000", "5.000", "0"}));
    EXPECT_EQ(lijn("Totaal lasten"), QStringList({"Totaal lasten", "7.500", "7.500", "1"}));
    EXPECT_EQ(lijn("Saldo baten - lasten"), QStringList({"Saldo baten - lasten", "2.500", "-2.500", "-1"}));
    EXPECT_EQ(lijn("Totaal"), QStringList({"Totaal", "1.000", "1.000", "0"}));
    EXPECT_EQ(lijn("Resultaat"), QStringList({"Resultaat", "1.500", "-3.500", "-1"}));
    for (const char* nooit : {"91.919", "95.959", "92.929"})
        EXPECT_FALSE(vind(c, QString::fromUtf8(nooit), 5)) << nooit;
    // The scratch amount holds the last result.
    EXPECT_EQ(w.WerkBedrag, -euro(1) - Currency::fromCents(20));
}

TEST_F(DeaconsAccountsPrint, EmptyBoxesCountNothingAndBracketsCountNegative)
{
    // Every box empty but the balance sheet's, which hold "0".
    QSet<int> balans;
    for (const auto* kant : {&annual::Balansactiva(), &annual::Balanspassiva()})
        for (const annual::Balansrij& r : *kant)
            balans << r.jaar << r.vorigJaar;
    for (int n = 17; n <= 405; ++n)
        if (w.velden().bestaat(n))
            w.zetVeld(n, balans.contains(n) ? QStringLiteral("0") : QString());
    const QStringList voor = toestand();
    RecordingCanvas& c = print();
    auto lijn = [&](const RecordingCanvas& u, const char* eerste) { return regel(u, QString::fromUtf8(eerste), 5); };
    for (const char* r : {"Totaal lasten", "Saldo baten - lasten", "Totaal", "Resultaat"})
        EXPECT_EQ(lijn(c, r), QStringList({r, "0", "0", "0"})) << r;
    EXPECT_EQ(lijn(c, "Totaal baten"), QStringList{"Totaal baten"});
    // Every row of page 5 has its three green boxes, the empty ones included: five income
    // rows and their total, eleven expense rows, five other rows and the four computed rows.
    int groen = 0;
    for (const DrawnItem& b : c.of(DrawnItem::Box, 5))
        groen += b.color == annual::Waardekleur;
    EXPECT_EQ(groen, (5 + 1 + 11 + 5 + 4) * 3);
    // Neither the print nor a preview changes a box or a caption.
    EXPECT_EQ(toestand(), voor);
    startRun();
    rapport.Afdrukken(p, 1, 1, true);
    p.PrintUitvoer().EndDoc();
    EXPECT_EQ(toestand(), voor);

    // A last year's withdrawal of 300 between brackets.
    nullen();
    w.zetVeld(231, QStringLiteral("<300>"));
    RecordingCanvas& d = print();
    EXPECT_EQ(lijn(d, "54 - onttrekking fondsen/voorzieningen"),
              QStringList({"54 - onttrekking fondsen/voorzieningen", "0", "0", "<300>"}));
    EXPECT_EQ(lijn(d, "Totaal"), QStringList({"Totaal", "0", "0", "-300"}));
    EXPECT_EQ(lijn(d, "Resultaat"), QStringList({"Resultaat", "0", "0", "300"}));
}

// The balance sheet's result per column on the side that takes it: the boxes of a case (all
// others "0"), then the two result lines.
TEST_F(DeaconsAccountsPrint, TheResultStandsOnTheSideThatTakesIt)
{
    struct Geval {
        const char* naam;
        std::vector<std::pair<int, const char*>> vakken;
        QStringList activa, passiva;
        std::vector<int> oranje;
    };
    const QString kop = QStringLiteral("onverdeeld resultaat");
    const std::vector<Geval> gevallen{
        {"activa larger", {{43, "1.000"}, {128, "800"}}, {}, {kop, "200", "0"}, {4250, 6000}},
        {"passiva larger", {{43, "800"}, {128, "1.000"}}, {kop, "200"}, {kop, "0"}, {4250, 6000}},
        {"equal", {{43, "500"}, {128, "500"}, {41, "7"}, {123, "7"}}, {}, {kop, "0", "0"}, {4250, 6000}},
        {"passiva larger by 0,40", {{43, "100"}, {128, "100,40"}}, {kop, "0"}, {kop, "0"}, {4250, 6000}},
        {"a result with cents", {{113, "1.234,56"}, {108, "0,996"}}, {}, {kop, "1.234", "1"}, {4250, 6000}},
        {"column 1 activa, column 2 passiva", {{43, "100"}, {133, "300"}, {41, "300"}, {141, "100"}}, {kop, "200"},
         {kop, "200"}, {4250, 6000}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        nullen();
        for (const auto& [veld, tekst] : g.vakken)
            w.zetVeld(veld, QString::fromUtf8(tekst));
        const RecordingCanvas& c = print();
        const Resultaatregels r = resultaat(c);
        EXPECT_EQ(r.activa, g.activa);
        EXPECT_EQ(r.passiva, g.passiva);
        EXPECT_EQ(oranje(c), g.oranje);
    }
    // The split case: column 1's amount on the activa line at 4000, column 2's on the
    // passiva line at 5750, nothing else on either line.
    const RecordingCanvas& c = laatsteRun();
    for (const char* kant : {"totaal activa", "totaal passiva"}) {
        const DrawnItem* totaal = vind(c, QString::fromUtf8(kant), 6);
        ASSERT_TRUE(totaal);
        std::vector<DrawnItem> lijn;
        for (const DrawnItem& d : c.texts(6))
            if (d.y > totaal->y && d.text == kop && lijn.empty())
                lijn = opRegel(c, d);
        ASSERT_EQ(lijn.size(), 2u) << kant;
        EXPECT_EQ(lijn[0].x, 2000);
        EXPECT_TRUE(lijn[0].font.vet);
        EXPECT_FALSE(lijn[1].font.vet);
        // Right-aligned as the amounts above it.
        const DrawnItem* boven = vind(c, QStringLiteral("0"), 6);
        ASSERT_TRUE(boven);
        EXPECT_NEAR(rechts(lijn[1]), rechts(*boven) + (std::string(kant) == "totaal activa" ? 0 : 1750), 1) << kant;
    }

    // A second print after column 1 turned: its result moves to the activa side alone.
    nullen();
    w.zetVeld(43, QStringLiteral("1.000"));
    w.zetVeld(128, QStringLiteral("800"));
    EXPECT_EQ(resultaat(print()).passiva, QStringList({kop, "200", "0"}));
    w.zetVeld(128, QStringLiteral("1.100"));
    const Resultaatregels r = resultaat(print());
    EXPECT_EQ(r.activa, QStringList({kop, "100"}));
    EXPECT_EQ(r.passiva, QStringList({kop, "0"}));
    EXPECT_TRUE(rapport.Onverdeeld.ToonOnverdeeldActiva1);
    EXPECT_FALSE(rapport.Onverdeeld.ToonOnverdeeldPassiva1);
}

TEST_F(DeaconsAccountsPrint, TheBalanceSheetSumsTheAmountsAsReadAndPrintsWholeUnits)
{
    nullen();
    // Two rows of 10,60: each prints 10, their total 21.
    w.zetVeld(43, QStringLiteral("10,60"));
    w.zetVeld(64, QStringLiteral("10,60"));
    // A negative fund total between brackets: -1.500 in its row, in the total and in the result.
    w.zetVeld(117, QStringLiteral("<1.500>"));
    RecordingCanvas& c = print();
    EXPECT_EQ(regel(c, QStringLiteral("00 - onroerende zaken"), 6), QStringList({"00 - onroerende zaken", "10", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("01 - installaties en inventarissen"), 6),
              QStringList({"01 - installaties en inventarissen", "10", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal activa"), 6), QStringList({"totaal activa", "21", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("21 - fondsen"), 6), QStringList({"21 - fondsen", "-1.500", "0"}));
    EXPECT_EQ(regel(c, QStringLiteral("totaal passiva"), 6), QStringList({"totaal passiva", "-1.500", "0"}));
    const Resultaatregels r = resultaat(c);
    EXPECT_TRUE(r.activa.isEmpty());
    EXPECT_EQ(r.passiva, QStringList({"onverdeeld resultaat", "1.521", "0"}));
}

// The result step by itself: the flags of the two columns and the amounts of both sides.
TEST(DeaconsUnallocatedResult, EachColumnSetsOneFlagAndKeepsTheOtherSidesTotal)
{
    annual::BalansCijfers c;
    c.activa = {{euro(300), euro(100)}, {euro(200), Currency()}};
    c.passiva = {{euro(450), euro(50)}};
    const annual::OnverdeeldResultaat u = annual::BerekenOnverdeeldResultaat(c);
    EXPECT_TRUE(u.ToonOnverdeeldPassiva1);
    EXPECT_FALSE(u.ToonOnverdeeldActiva1);
    EXPECT_EQ(u.OnverdeeldPassiva1, euro(50));
    EXPECT_EQ(u.OnverdeeldActiva1, euro(500));
    EXPECT_TRUE(u.ToonOnverdeeldPassiva2);
    EXPECT_EQ(u.OnverdeeldPassiva2, euro(50));
    c.passiva[0][1] = Currency::fromCents(10040);
    const annual::OnverdeeldResultaat v = annual::BerekenOnverdeeldResultaat(c);
    EXPECT_TRUE(v.ToonOnverdeeldActiva2);
    EXPECT_FALSE(v.ToonOnverdeeldPassiva2);
    EXPECT_EQ(v.OnverdeeldActiva2, Currency::fromCents(40));
    EXPECT_EQ(v.OnverdeeldPassiva2, Currency::fromCents(10040));
}

TEST_F(DeaconsAccountsPrint, PreviewAndThePrintFromItDrawTheSamePages)
{
    kastnummers();
    const QString gedrukt = PaginaDump(print());
    // Any layout number and three copies: the same pages, drawn once, the printer told 3.
    EXPECT_EQ(PaginaDump(print(2, 3)), gedrukt);
    EXPECT_EQ(catalog.laatstGeopend().kopieen, 3);
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 1);

    std::vector<int> voortgang;
    p.voortgang = [&](int v) { voortgang.push_back(v); };
    int paginas = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview& v) {
        paginas = v.TotaalPaginas();
        EXPECT_EQ(voortgang, std::vector<int>({0, 100}));
        return true;
    };
    p.SetupPrinterPage();
    const std::size_t geopend = catalog.geopend.size();
    EXPECT_TRUE(p.Afdrukken(rapport, 1, 1, true));
    EXPECT_EQ(paginas, 6);
    EXPECT_EQ(catalog.geopend.size(), geopend);
    // Told it draws for the preview, the report draws the same pages.
    RecordingCanvas& voorbeeldUitvoer = startRun();
    rapport.Afdrukken(p, 1, 1, true);
    EXPECT_EQ(PaginaDump(voorbeeldUitvoer), gedrukt);
    voorbeeldUitvoer.EndDoc();
    // The print from the preview is a second run with the same pages.
    p.Afdrukken(rapport, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_EQ(PaginaDump(laatsteRun()), gedrukt);
    p.voortgang = nullptr;
}

TEST_F(DeaconsAccountsPrint, AShortPageTakesContinuationPagesUnderTheFrame)
{
    kastnummers();
    // The lines of the two chapters at the margin, in the order they are drawn.
    auto rijen = [](const RecordingCanvas& c) {
        QStringList l;
        for (const DrawnItem& d : c.texts())
            if ((d.x == 250 || d.x == 2000) && d.text != QStringLiteral("Naam kerk") && d.text != QStringLiteral("Jaarrekening") &&
                d.text != QStringLiteral("Administratie"))
                l << d.text;
        return l;
    };
    const RecordingCanvas& a4 = print();
    EXPECT_EQ(a4.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(a4));
    const QStringList opA4 = rijen(a4);

    catalog.a4.hoogte = catalog.a4.papierHoogte = 8000;
    const RecordingCanvas& c = print();
    EXPECT_GT(c.pages(), 6);
    EXPECT_TRUE(BovenDeOnderrand(c));
    for (int blad = 1; blad <= c.pages(); ++blad) {
        EXPECT_EQ(c.texts(blad).front().text, QStringLiteral("Datum:  ")) << blad;
        EXPECT_EQ(regel(c, QStringLiteral("Naam kerk"), blad),
                  QStringList({"Naam kerk", ":", "Diaconie Hervormde gemeente Ootmarsum"}))
            << blad;
    }
    EXPECT_EQ(rijen(c), opA4);
    const DrawnItem* passiva = c.find(QStringLiteral("totaal passiva"));
    ASSERT_TRUE(passiva);
    EXPECT_EQ(passiva->page, c.pages());
}

// ---- through the print dialog, to a PDF file

using DeaconsAccountsDialog = AnnualAccountsDialogTest<DeaconsAccountsPrint>;

TEST_F(DeaconsAccountsDialog, ABoxTheBalanceSheetCannotReadEndsTheRunWithoutADocument)
{
    kastnummers();
    const DialoogAfdruk a = OnleesbaarBalansvak(113, QStringLiteral("12 - geldmiddelen"), 6);
    EXPECT_EQ(a.layouts, QStringList{QStringLiteral("Overzicht jaarrapportage diaconie")});
    EXPECT_EQ(a.context, QStringLiteral("jaarrapportagediaconie"));
    EXPECT_TRUE(a.tekst.contains(QStringLiteral("onverdeeld resultaat")));
}

// ---- the print button of the deacons' workspace window

class DeaconsAccountsButton : public AnnualAccountsButtonTest {
protected:
    std::unique_ptr<annual::frmJaarrapportageDiaconie> open()
    {
        return AnnualAccountsButtonTest::open<annual::frmJaarrapportageDiaconie>();
    }
};

TEST_F(DeaconsAccountsButton, WithoutImportedLinesThePrintButtonSaysSoAndShowsNoDialog)
{
    auto f = open();
    importeer(*f); // no accounts: nothing taken over
    ZonderGegevensGeenDialoog(*f);
}

TEST_F(DeaconsAccountsButton, AfterAnImportTheDialogOffersTheOneLayout)
{
    voorbeeldDiaconie();
    auto f = open();
    importeer(*f);
    RecordingCanvas* uit =
        DrukViaKnop(*f, QStringLiteral("jaarrapportagediaconie"), QStringLiteral("Overzicht jaarrapportage diaconie"), 6);
    ASSERT_TRUE(uit);
    EXPECT_EQ(regel(*uit, QStringLiteral("Naam kerk"), 6), QStringList({"Naam kerk", ":", "Protestantse Gemeente Ede"}));
    EXPECT_EQ(regel(*uit, QStringLiteral("Jaarrekening"), 6), QStringList({"Jaarrekening", ":", "2012"}));
}

TEST_F(DeaconsAccountsButton, APreviewAndThePrintFromItDrawThePagesOfThePrint)
{
    voorbeeldDiaconie();
    auto f = open();
    importeer(*f);
    const QStringList voor = velden(*f);
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    auto* uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    const QString gedrukt = PaginaDump(*uit);

    // The dialog's preview button, and the preview's print command.
    int paginas = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview& v) { return paginas = v.TotaalPaginas(), true; };
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(d.cmdPrintVoorbeeld(), Qt::LeftButton);
    };
    p.laatsteUitvoer.reset();
    const std::size_t geopend = catalog.geopend.size();
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    EXPECT_EQ(paginas, 6);
    // Only the print from the preview opened the printer, and drew what the print drew.
    EXPECT_EQ(catalog.geopend.size(), geopend + 1);
    uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    EXPECT_EQ(uit->pages(), 6);
    EXPECT_EQ(PaginaDump(*uit), gedrukt);
    EXPECT_EQ(velden(*f), voor);
}

} // namespace
} // namespace tv::test
