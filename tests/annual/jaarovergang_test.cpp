// The annual report of the year after a year-end, as a treasurer comes to it: a church
// council's and a deacons' year 2026 kept in the imported PKN chart and posted through the
// program, the year-end into 2027 (empty, empty with the balance carried afterwards, or with
// the balance), a posting in 2027 or none, and then 2027's workspace, its printed accounts and
// its workbook. Last year's column of each must hold 2026 as worked out by hand from 2026's
// book (the tables below): every rubric, every group and every total; the balance's column of
// last year the balance carried into 2027; the drill-down's last column each account's figure
// of 2026; and the budget prints' last year the budgets of 2026.
#include "annual/PknBoekFixture.h"

#include "budget/BudgetoverzichtRapport.h"
#include "budget/BudgetteringRapport.h"
#include "common/RapportLijst.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <map>
#include <set>

namespace tv::test {
namespace {

// A budget row: account, year, amount, revenue.
struct Budgetrij {
    const char* rekening;
    const char* jaar;
    int bedrag;
    bool opbrengst;
};
// What a report shows in last year's column beside a caption (a rubric code, a box, a
// printed row): the figure worked out by hand.
struct Cijfer {
    const char* waar;
    int bedrag;
};
// A rubric's drill-down: per account the figure of its last column, "Rekening 2026".
struct Specificatie {
    const char* code;
    std::vector<Cijfer> rekeningen;
};

// One kind's year 2026 and what its 2027 report must show of it.
struct Jaarboek {
    Soort soort;
    int opening;           // the bank (12.20) against the general reserve (20.10), 1 January
    std::vector<Post> jaar; // every other posting goes against the bank
    std::vector<Budgetrij> budgetten;
    const char* boekingIn2027; // the account of one cost of 10 in 2027
    // Last year's column: per rubric, per box of the workspace and per printed row; every
    // rubric, box or row not named shows 0.
    std::vector<Cijfer> rubrieken, vakken, afdruk;
    int eindsaldo; // 12.20 and 20.10 at the end of 2026 (the result on the reserve)
    // The drill-down of rubric 83, of a cost rubric and of the bank's rubric: every account
    // listed and not named shows 0. The bank shows the balance carried into 2027, 0 when none
    // was.
    std::vector<Specificatie> specificaties;
    // The budget overview's comparison of 2027 with 2026: per account the three amounts as
    // printed (budget, last year, difference), then the totals.
    std::vector<std::array<const char*, 4>> budgetvergelijking;
    // The budget print of 2027: per line its caption (the account with its cost centre) and
    // what it prints from the kind on: this year, last year, the difference.
    std::vector<std::vector<const char*>> budgetgegevens;
};

const Jaarboek& Kerkenraad()
{
    static const Jaarboek b{
        Soort::Gemeente,
        8000,
        {{"4011", 1200, 0}, {"4021", 800, 0}, {"4311", 4600, 100}, {"4410", 85, 0}, {"5610", 300, 0},
         {"8030", 0, 600}, {"8110", 0, 45}, {"8310", 20, 1100}, {"8330", 0, 150}},
        {{"4011", "2026", 1000, false}, {"4311", "2026", 4800, false}, {"8310", "2026", 1200, true},
         {"4011", "2027", 1100, false}, {"4410", "2027", 100, false}, {"8310", "2027", 1250, true}},
        "5610",
        // Costs as booked, income as received: 43.11 is 4.600 less a refund of 100, 83.10 is
        // 1.100 less a correction of 20.
        {{"40.11", 1200}, {"40.21", 800}, {"43.11", 4500}, {"44.10", 85}, {"56.10", 300},
         {"80.30", 600}, {"81.10", 45}, {"83.10", 1080}, {"83.30", 150}},
        {{"221", 2000}, {"224", 4500}, {"225", 85}, {"232", 300}, {"235", 6885},
         {"304", 600}, {"305", 45}, {"307", 1230}, {"310", 1875}},
        {{"80 - Totaal baten onroerende zaken", 600},
         {"81 - Totaal rente baten en dividenden", 45},
         {"83 - Totaal bijdragen levend geld", 1230},
         {"Totaal batenrekeningen", 1875},
         {"40 - lasten kerk. gebouwen excl. afschr.", 2000},
         {"43 - pastoraat", 4500},
         {"44 - lasten kerkdiensten, catechese etc.", 85},
         {"56 - streekgemeenten", 300},
         {"Totaal lastenrekeningen", 6885},
         {"Totaal baten", 1875},
         {"Totaal lasten", 6585},              // 40 to 48
         {"Saldo baten - lasten", -4710},      // 1.875 - 6.585
         {"Totaal", 300},                      // 53 to 58
         {"Resultaat", -5010}},                // the loss of 2026
        8000 - 5010,
        {{"83", {{"8310", 1080}, {"8330", 150}}}, {"43", {{"4311", 4500}}}, {"12.20", {{"1220", 8000 - 5010}}}},
        {{"4011", "1.100", "1.000", "100"},
         {"4311", "", "4.800", "-4.800"}, // budgeted in 2026 only
         {"4410", "100", "-", nullptr},   // in 2027 only
         {"8310", "-1.250", "-1.200", "-50"},
         {"totaal", "-50", "4.600", "-4.750"}},
        {{"4011-00", "Kosten", "1100", "1000", "100"},
         {"4311-00", "Kosten", "4800", "-4800"},
         {"4410-00", "Kosten", "100", "100"},
         {"8310-00", "Opbrengst", "1250", "1200", "50"},
         // costs, revenue, last year's costs and revenue, the differences
         {"Totaaltelling budgetcijfers", "1200", "1250", "5800", "1200", "-4550"},
         // a surplus of 50 this year, a deficit of 4.600 last year
         {"Budgetresultaat", "50", "4600", "-4550"},
         {"Totaal-generaal", "1250", "1250", "5800", "5800"}},
    };
    return b;
}

const Jaarboek& Diaconie()
{
    static const Jaarboek b{
        Soort::Diaconie,
        6000,
        {{"4131", 350, 0}, {"4132", 150, 0}, {"4410", 60, 0}, {"4820", 40, 0}, {"5010", 2200, 0}, {"5020", 300, 0},
         {"5111", 700, 0}, {"5221", 1100, 0}, {"8110", 0, 25}, {"8310", 0, 3000}, {"8411", 0, 1200}, {"8412", 0, 400}},
        {{"4131", "2026", 300, false}, {"5010", "2026", 2000, false}, {"8310", "2026", 3200, true},
         {"4131", "2027", 400, false}, {"4410", "2027", 50, false}, {"8310", "2027", 3300, true}},
        "5010",
        {{"41.31", 350}, {"41.32", 150}, {"44.10", 60}, {"48.20", 40}, {"50.10", 2200}, {"50.20", 300},
         {"51.11", 700}, {"52.21", 1100}, {"81.10", 25}, {"83.10", 3000}, {"84.11", 1200}, {"84.12", 400}},
        {{"222", 500}, {"225", 60}, {"229", 40}, {"186", 2500}, {"189", 700}, {"251", 1100}, {"235", 4900},
         {"305", 25}, {"307", 3000}, {"308", 1600}, {"310", 4625}},
        {{"81 - Totaal rente baten en dividenden", 25},
         {"83 - Totaal bijdragen levend geld", 3000},
         {"84 - Totaal door te zenden collecten", 1600},
         {"Totaal batenrekeningen", 4625},
         {"41 - lasten ov. eigendommen en inv.", 500},
         {"44 - lasten kerkdiensten, catechese etc.", 60},
         {"48 - rentelasten/bankkosten", 40},
         {"50 - diaconaal plaatselijk werk", 2500},
         {"51 - diaconaal werk reg./prov./landelijk", 700},
         {"52 - diaconaal werk wereldwijd", 1100},
         {"Totaal lastenrekeningen", 4900},
         {"Totaal baten", 4625},
         {"Totaal lasten", 4900}, // 41 to 52
         {"Saldo baten - lasten", -275},
         {"Resultaat", -275}},
        6000 - 275,
        {{"83", {{"8310", 3000}}}, {"50", {{"5010", 2200}, {"5020", 300}}}, {"12.20", {{"1220", 6000 - 275}}}},
        {{"4131", "400", "300", "100"},
         {"4410", "50", "-", nullptr},
         {"5010", "", "2.000", "-2.000"},
         {"8310", "-3.300", "-3.200", "-100"},
         {"totaal", "-2.850", "-900", "-2.000"}},
        {{"4131-00", "Kosten", "400", "300", "100"},
         {"4410-00", "Kosten", "50", "50"},
         {"5010-00", "Kosten", "2000", "-2000"},
         {"8310-00", "Opbrengst", "3300", "3200", "100"},
         {"Totaaltelling budgetcijfers", "450", "3300", "2300", "3200", "-1750"},
         {"Budgetresultaat", "2850", "900", "-1750"},
         {"Totaal-generaal", "3300", "3300", "3200", "3200"}},
    };
    return b;
}

enum class Jaarafsluiting {
    Leeg,             // "Een nieuw boekjaar aanmaken met lege gegevens."
    LeegEnOverzetten, // the same, then "Balansgegevens overzetten naar het volgende boekjaar."
    MetBalans,        // "Een nieuw boekjaar aanmaken, inclusief de balansgegevens."
};

struct Overgang {
    const Jaarboek* boek;
    Jaarafsluiting afsluiting;
    bool boekingIn2027;
};

std::string Naam(const Overgang& o)
{
    std::string n = o.boek->soort == Soort::Gemeente ? "Kerkenraad" : "Diaconie";
    n += o.afsluiting == Jaarafsluiting::Leeg               ? "Leeg"
         : o.afsluiting == Jaarafsluiting::LeegEnOverzetten ? "LeegEnOverzetten"
                                                            : "MetBalans";
    return n + (o.boekingIn2027 ? "EnEenBoeking" : "ZonderBoeking");
}
std::string Testnaam(const ::testing::TestParamInfo<Overgang>& i) { return Naam(i.param); }
void PrintTo(const Overgang& o, std::ostream* os) { *os << Naam(o); }

class AnnualReportAcrossTheYearEnd : public PknBoekTest, public ::testing::WithParamInterface<Overgang> {
protected:
    const Jaarboek& boek() const { return *GetParam().boek; }
    bool gemeente() const { return boek().soort == Soort::Gemeente; }
    // Whether 2027 opens with 2026's closing balance.
    bool overgezet() const { return GetParam().afsluiting != Jaarafsluiting::Leeg; }
    using PknBoekTest::boek;

    // 2026 as its book holds it: the chart, the opening, the year's postings and the budgets.
    void boekjaar2026()
    {
        importeerSchema(boek().soort);
        boek(QStringLiteral("2026"), 0, QStringLiteral("0001"), {{"1220", "D", boek().opening}, {"2010", "C", boek().opening}});
        boekTegenBank(QStringLiteral("2026"), boek().jaar);
        for (const Budgetrij& b : boek().budgetten)
            budget(QString::fromLatin1(b.rekening), QString::fromLatin1(b.jaar), -1, euro(b.bedrag), b.opbrengst);
    }
    // The year-end of the case, and 2027 open after it.
    void jaarafsluiting()
    {
        volgendJaar(GetParam().afsluiting == Jaarafsluiting::MetBalans);
        if (GetParam().afsluiting == Jaarafsluiting::LeegEnOverzetten) {
            struct : entry::EindejaarsUi {
                void voortgang(int) override {}
                void statusTekst(const QString&) override {}
            } ui;
            open(QStringLiteral("2026"));
            t.ui.expectMessage(QStringLiteral("De eindbalans is overgezet naar het boekjaar 2027"));
            entry::TransferBeginbalans(s, ui);
            ASSERT_TRUE(t.ui.allShown());
            open(QStringLiteral("2027"));
        }
        if (GetParam().boekingIn2027)
            boek(QStringLiteral("2027"), 3, QStringLiteral("0001"), {{boek().boekingIn2027, "D", 10}, {"1220", "C", 10}});
    }
    std::unique_ptr<annual::JaarrapportVenster> venster() { return PknBoekTest::venster(boek().soort); }
};

TEST_P(AnnualReportAcrossTheYearEnd, LastYearsColumnsHoldTheOldYearsBookAsWorkedOutByHand)
{
    boekjaar2026();
    jaarafsluiting();
    const annual::Soortregels& regels = annual::Soortregels::Voor(boek().soort);

    // ---- the workspace, imported through its window
    auto f = venster();
    importeer(*f);
    JaarrapportWerkruimte& w = f->werkruimte();
    ASSERT_TRUE(w.GegevensIngelezen) << "last year's figures alone are figures to report";
    EXPECT_EQ(w.KopRekeningVorigJaar, QStringLiteral("Rekening 2026"));
    std::map<QString, int> rubriek, vak, afdruk;
    for (const Cijfer& c : boek().rubrieken)
        rubriek[QLatin1String(c.waar)] = c.bedrag;
    for (const Cijfer& c : boek().vakken)
        vak[QLatin1String(c.waar)] = c.bedrag;
    for (const Cijfer& c : boek().afdruk)
        afdruk[QString::fromUtf8(c.waar)] = c.bedrag;
    // Every rubric's own total of last year, and every box of last year's column.
    std::set<int> vorigJaarVakken;
    for (const QString& code : regels.routeringcodes()) {
        const annual::Routering* r = regels.routering(code);
        if (r->PrevYearField == 0)
            continue;
        vorigJaarVakken.insert(r->PrevYearField);
        w.SumRubriek(code);
        EXPECT_EQ(w.TotaalVorigJaar, euro(rubriek.count(code) ? rubriek[code] : 0)) << code.toStdString();
    }
    vorigJaarVakken.insert(235);
    vorigJaarVakken.insert(310);
    ASSERT_EQ(vorigJaarVakken.size(), gemeente() ? 22u : 23u);
    for (int n : vorigJaarVakken) {
        const QString k = QString::number(n);
        EXPECT_EQ(w.veld(n), getoond(vak.count(k) ? vak[k] : 0)) << "box " << n;
    }
    // The one posting of 2027 shows in this year's column only.
    const QString geboekt = QString::fromLatin1(boek().boekingIn2027);
    const annual::Routering* r = regels.routering(geboekt.left(2) + u'.' + geboekt.mid(2));
    ASSERT_TRUE(r);
    EXPECT_EQ(w.veld(r->ClosingField), getoond(GetParam().boekingIn2027 ? 10 : 0));

    // The balance's column of last year is 2027's opening balance: 2026's closing once the
    // balance was carried, nothing before.
    const int eind = overgezet() ? boek().eindsaldo : 0;
    const std::map<QString, int> balans = {{QStringLiteral("12 - geldmiddelen"), eind}, {QStringLiteral("totaal activa"), eind},
                                           {QStringLiteral("20 - reserves"), eind}, {QStringLiteral("totaal passiva"), eind}};

    // ---- the drill-down of a rubric, through its button on its screen
    for (const Specificatie& sp : boek().specificaties) {
        const QString code = QLatin1String(sp.code);
        SCOPED_TRACE(sp.code);
        const bool balansrubriek = code.front() != u'4' && code.front() != u'5' && code.front() != u'8';
        std::map<QString, int> verwacht;
        for (const Cijfer& c : sp.rekeningen)
            verwacht[QLatin1String(c.waar)] = balansrubriek && !overgezet() ? 0 : c.bedrag;
        QPushButton* knop = nullptr;
        for (auto it = regels.knoppen().cbegin(); it != regels.knoppen().cend(); ++it)
            if (it.value() == code)
                knop = f->cmdSpecificatie(it.key());
        ASSERT_TRUE(knop);
        int scherm = 1;
        while (f->PictSpecificatie(scherm) && !f->PictSpecificatie(scherm)->isAncestorOf(knop))
            ++scherm;
        ASSERT_TRUE(f->PictSpecificatie(scherm));
        kies(*f, scherm - 1);
        ASSERT_EQ(f->ZichtbaarScherm(), scherm);
        QTest::mouseClick(knop, Qt::LeftButton);
        ASSERT_TRUE(f->PictDetails()->isVisible());
        const common::RapportLijstModel& m = *f->detailsModel();
        EXPECT_EQ(m.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Rekening 2026"));
        std::set<QString> gelijst;
        for (int i = 0; i < m.aantal(); ++i) {
            const QString rekening = m.tekst(i, 0);
            gelijst.insert(rekening);
            EXPECT_EQ(m.tekst(i, 5), getoond(verwacht.count(rekening) ? verwacht[rekening] : 0)) << rekening.toStdString();
        }
        for (const auto& [rekening, bedrag] : verwacht)
            EXPECT_TRUE(bedrag == 0 || gelijst.count(rekening)) << "not listed: " << rekening.toStdString();
        QTest::mouseClick(f->cmdTerug(), Qt::LeftButton);
        ASSERT_FALSE(f->PictDetails()->isVisible());
    }

    // ---- the printed accounts, through the window's print button
    QTest::mouseClick(f->cmdPrinten(), Qt::LeftButton);
    ASSERT_EQ(dialogen, 1);
    auto* uit = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(uit);
    const RecordingCanvas& c = *uit;
    const std::vector<int> hoofdstukken = BladenMet(c, QStringLiteral("Rekening 2026"));
    ASSERT_EQ(hoofdstukken.size(), 2u) << "the income and expense accounts, and the exploitation summary";
    std::map<QString, int> gevonden;
    for (int blad : hoofdstukken)
        for (const auto& [kop, tekst] : LaatsteKolom(c, blad, 7750)) {
            ++gevonden[kop];
            EXPECT_EQ(tekst, getoond(afdruk.count(kop) ? afdruk[kop] : 0)) << "page " << blad << ": " << kop.toStdString();
        }
    for (const auto& [kop, bedrag] : afdruk)
        EXPECT_TRUE(gevonden.count(kop)) << "no row " << kop.toStdString();
    const std::vector<int> balansblad = BladenMet(c, QStringLiteral("Balans per 31 december 2027"));
    ASSERT_EQ(balansblad.size(), 1u);
    const std::map<QString, QString> balansrijen = LaatsteKolom(c, balansblad.front(), 6500);
    // Every group and both totals; the deacons' balance sheet also shows the result left
    // unallocated, none of last year's.
    EXPECT_EQ(balansrijen.size(), gemeente() ? 16u : 17u);
    for (const auto& [kop, tekst] : balansrijen)
        EXPECT_EQ(tekst, getoond(balans.count(kop) ? balans.at(kop) : 0)) << kop.toStdString();

    // ---- the workbook, exported through the window into the program's own template
    const QString werkmap = exporteerWerkmap(*f, boek().soort);
    ASSERT_FALSE(werkmap.isEmpty());
    const OoxmlWerkmap wm(werkmap);
    int rubriekrijen = 0;
    for (int b : {17, 18}) {
        const OoxmlBlad& blad = wm.blad(b);
        EXPECT_EQ(blad.naam, b == 17 ? QStringLiteral("Baten") : QStringLiteral("Lasten"));
        for (const auto& [rij, code] : Rubriekrijen(blad)) {
            ++rubriekrijen;
            const OoxmlCel* e = blad.cel(rij, 5);
            ASSERT_TRUE(e && e->isGetal()) << blad.naam.toStdString() << " row " << rij;
            EXPECT_EQ(e->getal(), rubriek.count(code) ? rubriek[code] : 0) << blad.naam.toStdString() << " " << code.toStdString();
        }
    }
    EXPECT_GT(rubriekrijen, 100);
    const OoxmlBlad& balansbladWm = wm.blad(16);
    EXPECT_EQ(balansbladWm.naam, QStringLiteral("Balans"));
    int balansWm = 0;
    for (const auto& [plek, kop] : balansbladWm.cellen) {
        const OoxmlCel* begin = balansbladWm.cel(plek.first, 4);
        if (plek.second != 1 || !begin || !begin->isGetal())
            continue;
        ++balansWm;
        EXPECT_EQ(begin->getal(), balans.count(kop.waarde) ? balans.at(kop.waarde) : 0) << kop.waarde.toStdString();
    }
    EXPECT_EQ(balansWm, 16);

    // ---- the budget overview: 2027 beside 2026
    const budget::BudgetoverzichtKeuze keuze{2027, {}};
    budget::BudgetoverzichtRapport overzicht(s, keuze);
    p.SetupPrinterPage();
    p.Afdrukken(overzicht, 2, 1, false);
    auto* bo = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(bo);
    // The text of the line between two places, "" when none.
    auto tussen = [](const std::vector<DrawnItem>& regel, double van, double tot) {
        for (const DrawnItem& d : regel)
            if (d.x >= van && d.x < tot)
                return d.text;
        return QString();
    };
    for (const auto& [rekening, bedrag, vorig, afwijking] : boek().budgetvergelijking) {
        const bool totaal = qstrcmp(rekening, "totaal") == 0;
        const DrawnItem* kop = vind(*bo, totaal ? QStringLiteral("Totaaltelling budgetcijfers:") : QString::fromLatin1(rekening), 1);
        ASSERT_TRUE(kop) << rekening;
        const std::vector<DrawnItem> regel = opRegel(*bo, *kop);
        EXPECT_EQ(tussen(regel, 4000, 5500), QLatin1String(bedrag)) << rekening;
        EXPECT_EQ(tussen(regel, 5500, 6950), QLatin1String(vorig)) << rekening;
        EXPECT_EQ(tussen(regel, 6950, 8250), afwijking ? QLatin1String(afwijking) : QLatin1String("")) << rekening;
    }

    // ---- the budget print of the fiscal year beside the year before
    budget::BudgetgegevensRapport budgetten(s);
    p.SetupPrinterPage();
    p.Afdrukken(budgetten, 1, 1, false);
    auto* bg = dynamic_cast<RecordingCanvas*>(p.laatsteUitvoer.get());
    ASSERT_TRUE(bg);
    for (const std::vector<const char*>& rij : boek().budgetgegevens) {
        const DrawnItem* kop = vind(*bg, QLatin1String(rij.front()), 1);
        ASSERT_TRUE(kop) << rij.front();
        QStringList verwacht, gedrukt;
        for (std::size_t i = 1; i < rij.size(); ++i)
            verwacht << QLatin1String(rij[i]);
        for (const DrawnItem& d : opRegel(*bg, *kop))
            if (d.x >= 4000)
                gedrukt << d.text;
        EXPECT_EQ(gedrukt, verwacht) << rij.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnnualReportAcrossTheYearEnd,
                         ::testing::Values(Overgang{&Kerkenraad(), Jaarafsluiting::Leeg, false},
                                           Overgang{&Kerkenraad(), Jaarafsluiting::Leeg, true},
                                           Overgang{&Kerkenraad(), Jaarafsluiting::LeegEnOverzetten, false},
                                           Overgang{&Kerkenraad(), Jaarafsluiting::MetBalans, true},
                                           Overgang{&Diaconie(), Jaarafsluiting::Leeg, false},
                                           Overgang{&Diaconie(), Jaarafsluiting::Leeg, true},
                                           Overgang{&Diaconie(), Jaarafsluiting::LeegEnOverzetten, true},
                                           Overgang{&Diaconie(), Jaarafsluiting::MetBalans, false}),
                         Testnaam);

} // namespace
} // namespace tv::test
