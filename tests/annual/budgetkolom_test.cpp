// The three columns of the annual report, budget, this year and last year, as a treasurer
// checks them against the book: a church council's and a deacons' administration kept in the
// imported PKN chart, with an account that has only a budget, one that has only last year's
// figure and one that has only this year's, beside accounts that have more. In 2026 (last
// year a folder of 2025 beside it) and in 2027 after the year-end, the workspace is imported
// through its window, and every rubric's totals, every box of the three columns, every row
// of the drill-down, every printed row and every rubric cell and block total of the workbook
// must hold the figure worked out by hand in the tables below. An account that is zero in
// every column the report shows is the only one left out.
#include "annual/PknBoekFixture.h"

#include "common/RapportLijst.h"

#include <array>
#include <map>
#include <set>

namespace tv::test {
namespace {

// A budget row of a year, in whole euros.
struct Budgetrij {
    const char* rekening;
    int bedrag;
    bool opbrengst;
};
// What a report shows beside a caption (a rubric, a box, an account, a printed row) in its
// three columns: "Begroting", "Rekening" of this year and of last year.
struct Drie {
    const char* waar;
    int begroting, rekening, vorigJaar;
};
using Cijfers = std::array<int, 3>;

// One year of a book and what its report must show. Every rubric, box, account or printed
// row not named shows 0 in all three columns.
struct Jaar {
    const char* jaar;
    std::vector<Post> posten;
    std::vector<Budgetrij> budgetten;
    std::vector<Drie> rubrieken;
    std::vector<std::pair<int, int>> vakken; // box, figure
    std::vector<Drie> afdruk;
    // The drill-down of a group, by its button's code: the accounts listed, in list order.
    std::vector<std::pair<const char*, std::vector<Drie>>> specificaties;
    // The workbook's "Totaal" row under a block of rubric rows, by a rubric of the block.
    std::vector<Drie> werkmaptotalen;
};

struct Boek {
    Soort soort;
    std::vector<Post> vorigJaar; // 2025: the account's cumulative debit and credit
    Jaar j2026, j2027;
};

// The church council. Group 40 holds 4011 (a budget and postings), 4012 (a budget of 13
// only) and 4021 (postings of 2026 only); 4311 (43.11) was posted in 2025 only; 8310 has all
// three, 8320 (a budget of 1.157) and 8330 only a budget in 2026. In 2027 8320 and 4410 have
// only a budget, 4021 and 8310 only last year's figure (8310 with a budget too), 8330 only
// this year's; 4012 and 4311 are zero in every column of 2027's report and stay out.
const Boek& Kerkenraad()
{
    static const Boek b{
        Soort::Gemeente,
        {{"4311", 700, 0}, {"8310", 0, 1000}},
        {"2026",
         {{"4011", 1200, 0}, {"4021", 800, 0}, {"8310", 0, 1100}},
         {{"4011", 1000, false}, {"4012", 13, false}, {"8310", 1200, true}, {"8320", 1157, true}, {"8330", 300, true}},
         {{"40.11", 1000, 1200, 0},
          {"40.12", 13, 0, 0},
          {"40.21", 0, 800, 0},
          {"43.11", 0, 0, 700},
          {"83.10", 1200, 1100, 1000},
          {"83.20", 1157, 0, 0},
          {"83.30", 300, 0, 0}},
         {
             {191, 1000 + 13}, {206, 1200 + 800}, {221, 0},          // 40
             {224, 700},                                              // 43, last year
             {205, 1013}, {220, 2000}, {235, 700},                    // every cost group
             {293, 1200 + 1157 + 300}, {300, 1100}, {307, 1000},      // 83
             {296, 2657}, {303, 1100}, {310, 1000},                   // every income group
         },
         {{"83 - Totaal bijdragen levend geld", 2657, 1100, 1000},
          {"Totaal batenrekeningen", 2657, 1100, 1000},
          {"40 - lasten kerk. gebouwen excl. afschr.", 1013, 2000, 0},
          {"43 - pastoraat", 0, 0, 700},
          {"Totaal lastenrekeningen", 1013, 2000, 700},
          {"Totaal baten", 2657, 1100, 1000},
          {"Totaal lasten", 1013, 2000, 700},             // 40 to 48
          {"Saldo baten - lasten", 2657 - 1013, 1100 - 2000, 1000 - 700},
          {"Resultaat", 1644, -900, 300}},                // nothing in 53 to 58
         {{"83", {{"8310", 1200, 1100, 1000}, {"8320", 1157, 0, 0}, {"8330", 300, 0, 0}}},
          {"40", {{"4011", 1000, 1200, 0}, {"4012", 13, 0, 0}, {"4021", 0, 800, 0}}},
          {"43", {{"4311", 0, 0, 700}}}},
         // 40.1x and 40.2x are blocks of their own on the cost sheet.
         {{"40.11", 1000 + 13, 1200, 0}, {"40.21", 0, 800, 0}, {"43.11", 0, 0, 700}, {"83.10", 2657, 1100, 1000}}},
        {"2027",
         {{"4011", 10, 0}, {"8330", 0, 150}},
         {{"4011", 1100, false}, {"4410", 100, false}, {"8310", 1300, true}, {"8320", 1250, true}},
         {{"40.11", 1100, 10, 1200},
          {"40.21", 0, 0, 800},
          {"44.10", 100, 0, 0},
          {"83.10", 1300, 0, 1100},
          {"83.20", 1250, 0, 0},
          {"83.30", 0, 150, 0}},
         {
             {191, 1100}, {206, 10}, {221, 1200 + 800},               // 40
             {195, 100},                                              // 44
             {205, 1100 + 100}, {220, 10}, {235, 2000},
             {293, 1300 + 1250}, {300, 150}, {307, 1100},             // 83
             {296, 2550}, {303, 150}, {310, 1100},
         },
         {{"83 - Totaal bijdragen levend geld", 2550, 150, 1100},
          {"Totaal batenrekeningen", 2550, 150, 1100},
          {"40 - lasten kerk. gebouwen excl. afschr.", 1100, 10, 2000},
          {"44 - lasten kerkdiensten, catechese etc.", 100, 0, 0},
          {"Totaal lastenrekeningen", 1200, 10, 2000},
          {"Totaal baten", 2550, 150, 1100},
          {"Totaal lasten", 1200, 10, 2000},
          {"Saldo baten - lasten", 2550 - 1200, 150 - 10, 1100 - 2000},
          {"Resultaat", 1350, 140, -900}},
         {{"83", {{"8310", 1300, 0, 1100}, {"8320", 1250, 0, 0}, {"8330", 0, 150, 0}}},
          {"40", {{"4011", 1100, 10, 1200}, {"4021", 0, 0, 800}}},
          {"44", {{"4410", 100, 0, 0}}}},
         {{"40.11", 1100, 10, 1200}, {"40.21", 0, 0, 800}, {"44.10", 100, 0, 0}, {"83.10", 1300 + 1250, 150, 1100}}},
    };
    return b;
}

// The deacons: the same book with group 41 in the place of the church's group 40 (4131,
// 4132 and 4133 for 4011, 4012 and 4021), which the deacons' chart has not.
const Boek& Diaconie()
{
    static const Boek b{
        Soort::Diaconie,
        {{"4311", 700, 0}, {"8310", 0, 1000}},
        {"2026",
         {{"4131", 1200, 0}, {"4133", 800, 0}, {"8310", 0, 1100}},
         {{"4131", 1000, false}, {"4132", 13, false}, {"8310", 1200, true}, {"8320", 1157, true}, {"8330", 300, true}},
         {{"41.31", 1000, 1200, 0},
          {"41.32", 13, 0, 0},
          {"41.33", 0, 800, 0},
          {"43.11", 0, 0, 700},
          {"83.10", 1200, 1100, 1000},
          {"83.20", 1157, 0, 0},
          {"83.30", 300, 0, 0}},
         {
             {192, 1000 + 13}, {207, 1200 + 800}, {222, 0},           // 41
             {224, 700},                                              // 43, last year
             {205, 1013}, {220, 2000}, {235, 700},                    // 41 to 58 and 50 to 52
             {293, 1200 + 1157 + 300}, {300, 1100}, {307, 1000},      // 83
             {296, 2657}, {303, 1100}, {310, 1000},
         },
         {{"83 - Totaal bijdragen levend geld", 2657, 1100, 1000},
          {"Totaal batenrekeningen", 2657, 1100, 1000},
          {"41 - lasten ov. eigendommen en inv.", 1013, 2000, 0},
          {"43 - diaconaal pastoraat", 0, 0, 700},
          {"Totaal lastenrekeningen", 1013, 2000, 700},
          {"Totaal baten", 2657, 1100, 1000},
          {"Totaal lasten", 1013, 2000, 700},             // 41 to 52
          {"Saldo baten - lasten", 2657 - 1013, 1100 - 2000, 1000 - 700},
          {"Resultaat", 1644, -900, 300}},
         {{"83", {{"8310", 1200, 1100, 1000}, {"8320", 1157, 0, 0}, {"8330", 300, 0, 0}}},
          {"41", {{"4131", 1000, 1200, 0}, {"4132", 13, 0, 0}, {"4133", 0, 800, 0}}},
          {"43", {{"4311", 0, 0, 700}}}},
         // 41.31 to 41.33 are one block.
         {{"41.31", 1000 + 13, 1200 + 800, 0}, {"43.11", 0, 0, 700}, {"83.10", 2657, 1100, 1000}}},
        {"2027",
         {{"4131", 10, 0}, {"8330", 0, 150}},
         {{"4131", 1100, false}, {"4410", 100, false}, {"8310", 1300, true}, {"8320", 1250, true}},
         {{"41.31", 1100, 10, 1200},
          {"41.33", 0, 0, 800},
          {"44.10", 100, 0, 0},
          {"83.10", 1300, 0, 1100},
          {"83.20", 1250, 0, 0},
          {"83.30", 0, 150, 0}},
         {
             {192, 1100}, {207, 10}, {222, 1200 + 800},               // 41
             {195, 100},                                              // 44
             {205, 1100 + 100}, {220, 10}, {235, 2000},
             {293, 1300 + 1250}, {300, 150}, {307, 1100},             // 83
             {296, 2550}, {303, 150}, {310, 1100},
         },
         {{"83 - Totaal bijdragen levend geld", 2550, 150, 1100},
          {"Totaal batenrekeningen", 2550, 150, 1100},
          {"41 - lasten ov. eigendommen en inv.", 1100, 10, 2000},
          {"44 - lasten kerkdiensten, catechese etc.", 100, 0, 0},
          {"Totaal lastenrekeningen", 1200, 10, 2000},
          {"Totaal baten", 2550, 150, 1100},
          {"Totaal lasten", 1200, 10, 2000},
          {"Saldo baten - lasten", 2550 - 1200, 150 - 10, 1100 - 2000},
          {"Resultaat", 1350, 140, -900}},
         {{"83", {{"8310", 1300, 0, 1100}, {"8320", 1250, 0, 0}, {"8330", 0, 150, 0}}},
          {"41", {{"4131", 1100, 10, 1200}, {"4133", 0, 0, 800}}},
          {"44", {{"4410", 100, 0, 0}}}},
         {{"41.31", 1100, 10, 1200 + 800}, {"44.10", 100, 0, 0}, {"83.10", 1300 + 1250, 150, 1100}}},
    };
    return b;
}

struct Geval {
    const Boek* boek;
    bool na2026; // the report of 2027, after the year-end
};

std::string Naam(const Geval& g)
{
    return std::string(g.boek->soort == Soort::Gemeente ? "Kerkenraad" : "Diaconie") + (g.na2026 ? "2027" : "2026");
}
std::string Testnaam(const ::testing::TestParamInfo<Geval>& i) { return Naam(i.param); }
void PrintTo(const Geval& g, std::ostream* os) { *os << Naam(g); }

std::map<QString, Cijfers> Tabel(const std::vector<Drie>& rijen)
{
    std::map<QString, Cijfers> t;
    for (const Drie& d : rijen)
        t[QString::fromUtf8(d.waar)] = {d.begroting, d.rekening, d.vorigJaar};
    return t;
}
Cijfers Van(const std::map<QString, Cijfers>& t, const QString& waar)
{
    const auto it = t.find(waar);
    return it == t.end() ? Cijfers{} : it->second;
}

class BudgetColumn : public PknBoekTest, public ::testing::WithParamInterface<Geval> {
protected:
    const Boek& b() const { return *GetParam().boek; }
    const Jaar& jaar() const { return GetParam().na2026 ? b().j2027 : b().j2026; }
    bool gemeente() const { return b().soort == Soort::Gemeente; }

    void posten(const Jaar& j)
    {
        const QString jr = QLatin1String(j.jaar);
        boekTegenBank(jr, j.posten);
        for (const Budgetrij& r : j.budgetten)
            budget(QLatin1String(r.rekening), jr, -1, euro(r.bedrag), r.opbrengst);
    }
    // 2025 in its own folder, 2026 kept through the program and, for 2027, the year-end with
    // the balance and 2027's book.
    void boekhouding()
    {
        {
            auto d = db::Database::open(t.addYear(QStringLiteral("01"), QStringLiteral("2025")) + common::DatabaseBestandsnaam);
            for (const Post& p : b().vorigJaar) {
                const QString nr = QLatin1String(p.rekening);
                Administratie(*d).rekening(nr, QStringLiteral("Rekening ") + nr,
                                           {.pkn = nr.left(2) + u'.' + nr.mid(2), .cumD = euro(p.debet), .cumC = euro(p.credit)});
            }
        }
        importeerSchema(b().soort);
        boek(QStringLiteral("2026"), 0, QStringLiteral("0001"), {{"1220", "D", 8000}, {"2010", "C", 8000}});
        posten(b().j2026);
        if (GetParam().na2026) {
            volgendJaar(true);
            posten(b().j2027);
        }
    }
    // The three figures as the report writes them.
    QStringList alsTeksten(const Cijfers& c) const { return {getoond(c[0]), getoond(c[1]), getoond(c[2])}; }
};

TEST_P(BudgetColumn, EveryFigureOfTheThreeColumnsAsWorkedOutByHand)
{
    boekhouding();
    const annual::Soortregels& regels = annual::Soortregels::Voor(b().soort);
    const QString ditJaar = QLatin1String(jaar().jaar);
    const QString vorigJaar = QString::number(ditJaar.toInt() - 1);

    auto f = venster(b().soort);
    importeer(*f);
    JaarrapportWerkruimte& w = f->werkruimte();
    ASSERT_TRUE(w.GegevensIngelezen);
    EXPECT_EQ(w.KopBegroting, QStringLiteral("Begroting ") + ditJaar);
    EXPECT_EQ(w.KopRekeningVorigJaar, QStringLiteral("Rekening ") + vorigJaar);

    // ---- every result rubric's three totals, and every box of the three columns
    const std::map<QString, Cijfers> rubrieken = Tabel(jaar().rubrieken);
    std::set<int> vakken{205, 220, 235, 296, 303, 310};
    for (const QString& code : regels.routeringcodes()) {
        if (!QStringLiteral("458").contains(code.front()))
            continue;
        const annual::Routering* r = regels.routering(code);
        for (int n : {r->BudgetField, r->ClosingField, r->PrevYearField})
            if (n != 0)
                vakken.insert(n);
        w.SumRubriek(code);
        const Cijfers c = Van(rubrieken, code);
        EXPECT_EQ(w.TotaalBegroting, euro(c[0])) << code.toStdString();
        EXPECT_EQ(w.TotaalRekening, euro(c[1])) << code.toStdString();
        EXPECT_EQ(w.TotaalVorigJaar, euro(c[2])) << code.toStdString();
    }
    std::map<int, int> vak;
    for (const auto& [n, bedrag] : jaar().vakken)
        vak[n] = bedrag;
    for (int n : vakken)
        EXPECT_EQ(w.veld(n), getoond(vak.count(n) ? vak[n] : 0)) << "box " << n;

    // ---- the drill-down of a group, through its button on its screen
    for (const auto& [code, rekeningen] : jaar().specificaties) {
        SCOPED_TRACE(code);
        QPushButton* knop = nullptr;
        for (auto it = regels.knoppen().cbegin(); it != regels.knoppen().cend(); ++it)
            if (it.value() == QLatin1String(code))
                knop = f->cmdSpecificatie(it.key());
        ASSERT_TRUE(knop);
        int scherm = 1;
        while (f->PictSpecificatie(scherm) && !f->PictSpecificatie(scherm)->isAncestorOf(knop))
            ++scherm;
        ASSERT_TRUE(f->PictSpecificatie(scherm));
        kies(*f, scherm - 1);
        QTest::mouseClick(knop, Qt::LeftButton);
        ASSERT_TRUE(f->PictDetails()->isVisible());
        const common::RapportLijstModel& m = *f->detailsModel();
        EXPECT_EQ(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Begroting ") + ditJaar);
        // The church lists the accounts of the table alone; the deacons every account of
        // the group, those not named with nothing in any column.
        const std::map<QString, Cijfers> tabel = Tabel(rekeningen);
        QStringList gelijst, verwacht;
        for (int i = 0; i < m.aantal(); ++i) {
            const QString rekening = m.tekst(i, 0);
            if (!gemeente() && !tabel.count(rekening))
                EXPECT_EQ((QStringList{m.tekst(i, 3), m.tekst(i, 4), m.tekst(i, 5)}), alsTeksten({})) << rekening.toStdString();
            else
                gelijst << QStringList{rekening, m.tekst(i, 3), m.tekst(i, 4), m.tekst(i, 5)}.join(u' ');
        }
        for (const Drie& d : rekeningen)
            verwacht << (QStringList{QLatin1String(d.waar)} + alsTeksten({d.begroting, d.rekening, d.vorigJaar})).join(u' ');
        EXPECT_EQ(gelijst, verwacht);
        QTest::mouseClick(f->cmdTerug(), Qt::LeftButton);
    }

    // ---- the printed accounts, through the window's print button: every row of the pages
    // that show the three columns
    const std::map<QString, Cijfers> afdruk = Tabel(jaar().afdruk);
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    ASSERT_EQ(dialogen, 1);
    auto* uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    const std::vector<int> bladen = BladenMet(*uit, QStringLiteral("Begroting ") + ditJaar);
    ASSERT_EQ(bladen.size(), 2u) << "the income and expense accounts, and the exploitation summary";
    std::set<QString> gedrukt;
    for (int blad : bladen)
        for (const auto& [kop, cijfers] : Rijcijfers(*uit, blad, 4250)) {
            gedrukt.insert(kop);
            EXPECT_EQ(cijfers, alsTeksten(Van(afdruk, kop))) << "page " << blad << ": " << kop.toStdString();
        }
    for (const auto& [kop, c] : afdruk)
        EXPECT_TRUE(gedrukt.count(kop)) << "no row " << kop.toStdString();

    // ---- the workbook, exported through the window into the program's own template: every
    // rubric row of the income and the cost sheet, its budget (C), this year (D), last year (E)
    const QString werkmap = exporteerWerkmap(*f, b().soort);
    ASSERT_FALSE(werkmap.isEmpty());
    const OoxmlWerkmap wm(werkmap);
    int rubriekrijen = 0;
    std::set<QString> gezien;
    for (int bl : {17, 18}) {
        const OoxmlBlad& blad = wm.blad(bl);
        for (const auto& [rij, code] : Rubriekrijen(blad)) {
            ++rubriekrijen;
            gezien.insert(code);
            const Cijfers c = Van(rubrieken, code);
            for (int k = 0; k < 3; ++k) {
                const OoxmlCel* e = blad.cel(rij, 3 + k);
                // A cell the sheet leaves to its own formula or text is never written.
                if (!e || !e->isGetal()) {
                    EXPECT_EQ(c[std::size_t(k)], 0) << blad.naam.toStdString() << " " << code.toStdString() << " column " << 3 + k;
                    continue;
                }
                EXPECT_EQ(e->getal(), c[std::size_t(k)]) << blad.naam.toStdString() << " " << code.toStdString() << " column " << 3 + k;
            }
        }
    }
    EXPECT_GT(rubriekrijen, 100);
    for (const auto& [code, c] : rubrieken)
        EXPECT_TRUE(gezien.count(code)) << "no row of " << code.toStdString();

    // ---- and every "Totaal" row under a block of rubric rows, as the workbook shows it: the
    // figures of the table for the block that holds one of its rubrics, 0 under every other.
    const std::map<QString, Cijfers> totalen = Tabel(jaar().werkmaptotalen);
    std::set<QString> onderBlok;
    int totaalrijen = 0;
    for (int bl : {17, 18}) {
        const OoxmlBlad& blad = wm.blad(bl);
        std::map<int, QString> rubriekOp;
        for (const auto& [rij, code] : Rubriekrijen(blad))
            rubriekOp[rij] = code;
        for (const auto& [plek, kop] : blad.cellen) {
            if (plek.second != 1 || kop.waarde != u"Totaal")
                continue;
            ++totaalrijen;
            Cijfers c{};
            QString blok;
            for (int rij = plek.first - 1; rubriekOp.count(rij); --rij) {
                blok = rubriekOp[rij];
                if (totalen.count(blok)) {
                    c = totalen.at(blok);
                    onderBlok.insert(blok);
                }
            }
            for (int k = 0; k < 3; ++k) {
                const OoxmlCel* e = blad.cel(plek.first, 3 + k);
                EXPECT_EQ(e && e->isGetal() ? e->getal() : 0.0, c[std::size_t(k)])
                    << blad.naam.toStdString() << " row " << plek.first << ", the block from " << blok.toStdString()
                    << ", column " << 3 + k;
            }
        }
    }
    EXPECT_GT(totaalrijen, 20);
    for (const auto& [code, c] : totalen)
        EXPECT_TRUE(onderBlok.count(code)) << "no total under the block of " << code.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BudgetColumn,
                         ::testing::Values(Geval{&Kerkenraad(), false}, Geval{&Kerkenraad(), true}, Geval{&Diaconie(), false},
                                           Geval{&Diaconie(), true}),
                         Testnaam);

} // namespace
} // namespace tv::test
