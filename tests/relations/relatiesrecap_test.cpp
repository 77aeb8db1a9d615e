// The relation recap: the rule of which relations a run lists, the statistics, the recap
// window driven from the selection screen's "&Uitvoeren", and the CSV file it writes.
#include "relations/RelatiesOverzichtFixture.h"

#include "common/Ansi.h"
#include "common/CsvBestand.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "relations/RelatiesRecap.h"
#include "relations/frmRelatiesRecap.h"
#include "support/LeesBestand.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using tabellen::OpenstaandePostRij;
using tabellen::RelatieRij;

// Each row starts from a fresh copy of one relation and one selection that pass together, and its
// setter changes just what the row is about. A wrong result therefore points at a single rule.
TEST(RelationRecapRules, TheRunTakesTheRelationsThatPassEachTestInTurn)
{
    OverzichtSelectie alg{.soort = 0, .overzicht = RecapAlgemeen, .volgorde = 0};
    // The base relation passes because its Relsoort 0 equals the selection's soort 0 and its
    // RecordKode is 1. A row that expects false relies on this: without it the row could fail for
    // some other reason and prove nothing.
    const RelatieRij basis{.relnr = "0100", .Relsoort = 0, .RecordKode = 1, .bedrijfsnaam = "Berg"};
    struct Geval {
        const char* wat;
        std::function<void(RelatieRij&, OverzichtSelectie&)> zet;
        bool past;
    };
    // The range has no field of its own: the sort order decides what the bounds are held against.
    // The rows below use 0 for the name, 1 for the relation number, 2 for the postcode, 3 for the
    // town and 4 for the bank number, so the builder sets order and bounds together.
    auto bereik = [](int volgorde, const char* van, const char* tot) {
        return [=](RelatieRij&, OverzichtSelectie& s) {
            s.volgorde = volgorde;
            s.bereik = true;
            s.van = QString::fromUtf8(van);
            s.tot = QString::fromUtf8(tot);
        };
    };
    // Joins a change of the relation to a change of the selection. The first callable gets only
    // the relation, the second gets both, so a result of `bereik` fits in as it is.
    auto met = [](auto zet, auto bereikZet) {
        return [=](RelatieRij& r, OverzichtSelectie& s) {
            zet(r);
            bereikZet(r, s);
        };
    };
    // Bounds are compared with the head of the value: "0100" lies within "01" to "01". Names and
    // towns are compared without case, so "BERG" lies within "A" to "Bz" while "corvers" lies
    // beyond it. Numbers and postcodes keep their case, so "a1" is outside "A" to "Z". An empty
    // lower bound switches the range off, upper bound included: "Berg" passes "" to "A" although B
    // comes after A.
    const std::vector<Geval> gevallen{
        {"an active debtor", [](RelatieRij&, OverzichtSelectie&) {}, true},
        {"deactivated", [](RelatieRij& r, OverzichtSelectie&) { r.RecordKode = 9; }, false},
        {"a creditor", [](RelatieRij& r, OverzichtSelectie&) { r.Relsoort = 1; }, false},
        {"balance list, balance 0", [](RelatieRij&, OverzichtSelectie& s) { s.overzicht = RecapSaldolijst; }, false},
        {"ageing list, balance 0", [](RelatieRij&, OverzichtSelectie& s) { s.overzicht = RecapOuderdomslijst; }, false},
        {"statistics, balance 0", [](RelatieRij&, OverzichtSelectie& s) { s.overzicht = RecapStatistiek; }, false},
        {"balance list, balance -1",
         [](RelatieRij& r, OverzichtSelectie& s) {
             // The balance list asks for a balance other than zero, not for a positive one, so a
             // relation in credit is listed too.
             s.overzicht = RecapSaldolijst;
             r.SALDO = euro(-1);
         },
         true},
        {"turnover list, neither turnover nor profit",
         [](RelatieRij&, OverzichtSelectie& s) { s.overzicht = RecapOmzetlijst; }, false},
        {"turnover list, profit alone",
         [](RelatieRij& r, OverzichtSelectie& s) {
             // Turnover stays 0 here: a profit of 3 is enough by itself, and only a relation with
             // neither is left out.
             s.overzicht = RecapOmzetlijst;
             r.winstlopendjaar = euro(3);
         },
         true},
        {"A-Bz passes b", bereik(0, "A", "Bz"), true},
        {"A-Bz passes a capital B", met([](RelatieRij& r) { r.bedrijfsnaam = "BERG"; }, bereik(0, "A", "Bz")), true},
        {"A-Bz leaves c out", met([](RelatieRij& r) { r.bedrijfsnaam = "corvers"; }, bereik(0, "A", "Bz")), false},
        {"an empty lower bound passes all", bereik(0, "", "A"), true},
        {"relation numbers keep their case", met([](RelatieRij& r) { r.relnr = "a1"; }, bereik(1, "A", "Z")), false},
        {"the number range by the head", bereik(1, "01", "01"), true},
        {"postcodes keep their case",
         met([](RelatieRij& r) { r.Bedrijfspostkode = "1234ab"; }, bereik(2, "1234AB", "1234AZ")), false},
        {"a postcode as written on every letter is the stored one without its blank",
         met([](RelatieRij& r) { r.Bedrijfspostkode = "1234AB"; }, bereik(2, "1234 AB", "1234 AB")), true},
        {"towns without case", met([](RelatieRij& r) { r.Bedrijfswoonplaats = "EDE"; }, bereik(3, "e", "e")), true},
        {"the bank number as stored against lower-cased bounds",
         met([](RelatieRij& r) { r.BankNr = "NL12"; }, bereik(4, "NL", "NL")), false},
        {"statistics take no range",
         met([](RelatieRij& r) { r.SALDO = euro(5); },
             [](RelatieRij&, OverzichtSelectie& s) {
                 // Both the range "x" to "x" and the group code 7 would reject this relation on
                 // another list. It passes because the statistics look at the balance and skip the
                 // range and the code filters.
                 s.overzicht = RecapStatistiek;
                 s.bereik = true;
                 s.van = s.tot = QStringLiteral("x");
                 s.codes[FilterRelatiegroep] = {.aan = true, .code = 7};
             }),
         true},
        {"the group by its code",
         met([](RelatieRij& r) { r.Relatiegroep = 3; },
             [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterRelatiegroep] = {.aan = true, .code = 3}; }),
         true},
        {"another group",
         met([](RelatieRij& r) { r.Relatiegroep = 4; },
             [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterRelatiegroep] = {.aan = true, .code = 3}; }),
         false},
        {"ticked without a choice takes no code",
         [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterRayonkode] = {.aan = true, .code = -1}; }, true},
        {"ticked without a choice takes -1",
         met([](RelatieRij& r) { r.RayonKode = -1; },
             [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterRayonkode] = {.aan = true, .code = -1}; }),
         true},
        {"ticked without a choice leaves a code out",
         met([](RelatieRij& r) { r.RayonKode = 2; },
             [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterRayonkode] = {.aan = true, .code = -1}; }),
         false},
        {"the payment method restricts",
         met([](RelatieRij& r) { r.BETAALWIJZE = 1; },
             [](RelatieRij&, OverzichtSelectie& s) { s.codes[FilterBetaalwijze] = {.aan = true, .code = 2}; }),
         false},
    };
    // Relation and selection are copied again for each row, so a setter cannot leak into the next
    // one.
    for (const Geval& g : gevallen) {
        RelatieRij r = basis;
        OverzichtSelectie s = alg;
        g.zet(r, s);
        EXPECT_EQ(PastInRecap(r, s), g.past) << g.wat;
    }
}

// The age is the number of days from the invoice date to the payment date, or to the given day
// when the payment date is not a real date.
TEST(RelationRecapRules, TheAgeRunsToAValidPaymentDateAndAnUndatedItemIsNew)
{
    const QDate vandaag(2012, 6, 30);
    struct Geval {
        const char* faktuur;
        const char* betaald;
        std::int64_t dagen;
    };
    // From 16 May to 30 June is 15 + 30 = 45 days. An empty, all-zero or unreadable payment date
    // falls back to that day. A payment on 26 May gives 10, and one on 6 May gives -10, since the
    // age is not cut off at zero. An invoice date with month 13, or none, gives 0.
    const std::vector<Geval> gevallen{{"20120516", "", 45},         {"20120516", "00000000", 45},
                                      {"20120516", "20120526", 10},  {"20120516", "20120506", -10},
                                      {"20120516", "2012xx26", 45},  {"20121301", "", 0},
                                      {"", "", 0}};
    for (const Geval& g : gevallen) {
        const OpenstaandePostRij p{.Faktuurdatum = QString::fromUtf8(g.faktuur), .Betaaldatum = QString::fromUtf8(g.betaald)};
        EXPECT_EQ(BepaalOuderdom(p, vandaag), g.dagen) << g.faktuur << " " << g.betaald;
    }
}

class RelationRecapFigures : public OpenpostenTest {
protected:
    // Keys the statistics rows by their label so that a test can ask for one by name. The empty
    // separator rows are dropped, since they would share one key. A label that is missing makes
    // `at` throw, which fails the test.
    std::map<QString, QString> statistiek(const RecapStand& st)
    {
        std::map<QString, QString> m;
        // The 9 is the number of relations passed in from outside: it comes back as "Relaties
        // aanwezig :" and is not derived from the counted items.
        for (const auto& [label, waarde] : ToonStatistiek(s, st, 9))
            if (!label.isEmpty())
                m[label] = waarde;
        return m;
    }
    // Leaves the payment date empty, so the item is aged to the day handed to TelOuderdom even
    // when an amount has been paid.
    static OpenstaandePostRij post(const char* datum, double bedrag, double betaald = 0)
    {
        return {.Faktuurdatum = QString::fromUtf8(datum), .Faktuurbedrag = euro(bedrag), .bedragbetaald = euro(betaald)};
    }
};

TEST_F(RelationRecapFigures, TheBucketsTakeTheFirstTestThatHoldsAndTheLabelsTheLimits)
{
    const QDate vandaag(2012, 12, 31);
    RecapStand st;
    std::vector<OpenstaandePostRij> posten;
    // Each amount equals the item's age in days, so a bucket's sum tells which items went in. The
    // ages sit on both sides of each limit: 29 is below 30, while 30 itself already belongs to the
    // next bucket.
    for (int dagen : {29, 30, 59, 60, 89, 90, 400})
        posten.push_back(post(vandaag.addDays(-dagen).toString(QStringLiteral("yyyyMMdd")).toLatin1(), dagen));
    posten.push_back(post("20121201", 50, 50)); // settled: counted, no amount
    // The balance is 807 while the open amounts add up to 757. Percentages are taken of the
    // balance, so 29 gives 29 / 807 = 3,59 % and the four together stay below 100 %. The average
    // invoice amount is the balance over the number of items, settled one included: 807 / 8 =
    // 100,875, shown as 100,88.
    TelOuderdom(st, RelatieRij{.SALDO = euro(807)}, posten, {30, 60, 90}, vandaag);
    EXPECT_EQ(st.OuderdomBedrag[0], euro(29));
    EXPECT_EQ(st.OuderdomBedrag[1], euro(30 + 59));
    EXPECT_EQ(st.OuderdomBedrag[2], euro(60 + 89));
    EXPECT_EQ(st.OuderdomBedrag[3], euro(90 + 400));
    EXPECT_EQ(st.AantalFacturen, 8);
    const auto m = statistiek(st);
    EXPECT_EQ(m.at("< 30"), u"29,00 - 3,59 %");
    EXPECT_EQ(m.at("> 30 < 60"), u"89,00 - 11,03 %");
    EXPECT_EQ(m.at("> 60 < 90"), u"149,00 - 18,46 %");
    EXPECT_EQ(m.at("> 90"), u"490,00 - 60,72 %");
    EXPECT_EQ(m.at("Relaties aanwezig :"), u"9");
    EXPECT_EQ(m.at("Relaties met saldo :"), u"1");
    EXPECT_EQ(m.at("Aantal facturen per relatie :"), u"8,00");
    EXPECT_EQ(m.at("Gemiddeld factuurbedrag :"), u"100,88");

    // Limits out of order are used as given and not sorted. With 60, 30, 90 the item of 45 days is
    // below 60 and lands in bucket 0. The one of 70 days is below neither 60 nor 30 but is below
    // 90, so it lands in bucket 2. The average age is (45 + 70) / 2 = 57,5.
    RecapStand omgekeerd;
    TelOuderdom(omgekeerd, RelatieRij{.SALDO = euro(2)},
                {post(vandaag.addDays(-45).toString(QStringLiteral("yyyyMMdd")).toLatin1(), 1),
                 post(vandaag.addDays(-70).toString(QStringLiteral("yyyyMMdd")).toLatin1(), 1)},
                {60, 30, 90}, vandaag);
    EXPECT_EQ(omgekeerd.OuderdomBedrag[0], euro(1));
    EXPECT_EQ(omgekeerd.OuderdomBedrag[2], euro(1));
    EXPECT_EQ(omgekeerd.TotaalOuderdom, 115);
    EXPECT_EQ(statistiek(omgekeerd).at("Gemiddelde ouderdom"), u"57,5 dagen");
}

TEST_F(RelationRecapFigures, ZeroDivisorsShowTheirZeroOrNotApplicable)
{
    // Nothing has been counted yet, so both sides of the divisions are zero. The averages then
    // show 0,00, but the percentages show "n.v.t.".
    const auto leeg = statistiek(RecapStand{});
    EXPECT_EQ(leeg.at("Relaties met saldo :"), u"0");
    EXPECT_EQ(leeg.at("Aantal facturen :"), u"0");
    for (const char* rij : {"Uitstaand bedrag :", "Gemiddeld bedrag :", "Aantal facturen per relatie :",
                            "Gemiddeld factuurbedrag :"})
        EXPECT_EQ(leeg.at(rij), u"0,00") << rij;
    EXPECT_EQ(leeg.at("< 0"), u"0,00 - n.v.t.");
    EXPECT_EQ(leeg.at("> 0 < 0"), u"0,00 - n.v.t.");
    EXPECT_EQ(leeg.at("> 0"), u"0,00 - n.v.t.");
    // The average age uses the one-decimal pattern, which writes no zero on either side of the
    // comma. An age of 0 therefore leaves a bare comma before "dagen".
    EXPECT_EQ(leeg.at("Gemiddelde ouderdom"), u", dagen");

    // Balances without items: no average invoice amount.
    RecapStand zonderPosten;
    TelOuderdom(zonderPosten, RelatieRij{.SALDO = euro(40)}, {}, {30, 60, 90}, QDate(2012, 1, 1));
    const auto m = statistiek(zonderPosten);
    // Here 40,00 would be divided by zero items, which shows "n.v.t." and not the 0,00 that zero
    // over zero gives.
    EXPECT_EQ(m.at("Gemiddeld factuurbedrag :"), u"n.v.t.");
    EXPECT_EQ(m.at("Gemiddeld bedrag :"), u"40,00");
    // The label reads "< 0" although 30, 60 and 90 were passed: without items the limits do not
    // reach the totals. The percentage is a real one this time, 0 of a balance of 40.
    EXPECT_EQ(m.at("< 0"), u"0,00 - 0,00 %");

    // A zero before or after the comma is left out, and the comma itself stays. The second decimal
    // is rounded, so 12.25 becomes "12,3".
    EXPECT_EQ(EenDecimaalPatroon(s, 45), u"45,");
    EXPECT_EQ(EenDecimaalPatroon(s, 0.5), u",5");
    EXPECT_EQ(EenDecimaalPatroon(s, 0), u",");
    EXPECT_EQ(EenDecimaalPatroon(s, 12.25), u"12,3");
    EXPECT_EQ(EenDecimaalPatroon(s, -3), u"-3,");
}

// The recap opened from the selection screen; `bijRecap` runs while it is open.
class RelationRecap : public RelationReport {
protected:
    RelationRecap()
    {
        // The selection screen opens the recap through this table of openers. Replacing the entry
        // lets a test hold the real window: it is built, shown, handed to `bijRecap` and closed,
        // all inside the click on "&Uitvoeren". A test therefore sets `bijRecap` before that click
        // and reads its results after it.
        s.openers.insert(QStringLiteral("frmRelatiesRecap"), [this](Session& s, QWidget* ouder) {
            frmRelatiesRecap f(s, ouder);
            f.show();
            recapGeopend = true;
            if (bijRecap)
                bijRecap(f);
            // The window is closed through its own button so that its closing code runs too. A
            // callback may already have closed it, and then a second click would be one too many.
            if (f.isVisible())
                klik(f.cmdClose);
        });
    }
    // The selection screen with the report kind, sort order and output chosen, "&Uitvoeren"
    // pressed.
    void uitvoeren(frmRelatiesOverzicht& f, int soort, int volgorde, int uitvoer, int relatiesoort = 0)
    {
        kies(f.Usercombo[0], relatiesoort);
        // A negative kind or sort order leaves that combo untouched. Tests use this to run without
        // a report kind, or for the statistics, without choosing an order.
        if (soort >= 0)
            kies(f.Usercombo[1], soort);
        if (volgorde >= 0)
            kies(f.Usercombo[2], volgorde);
        kies(f.Usercombo[7], uitvoer);
        klik(f.cmdExecute);
    }
    // The list's rows as their shown texts, cells joined by "|".
    static QStringList rijen(const frmRelatiesRecap& r)
    {
        QStringList uit;
        const auto* m = r.lijst();
        for (int i = 0; i < m->aantal(); ++i) {
            QStringList cellen;
            for (int k = 0; k < m->columnCount(); ++k)
                cellen << m->tekst(i, k);
            // Empty cells at the end are cut off, those in between are kept. The empty row before
            // a total thus becomes "", and the total row "totaal|105,00", while a missing phone
            // number still shows as "||".
            while (!cellen.isEmpty() && cellen.back().isEmpty())
                cellen.removeLast();
            uit << cellen.join(u'|');
        }
        return uit;
    }
    static QStringList koppen(const frmRelatiesRecap& r)
    {
        QStringList uit;
        // A column becomes "heading width", with " r" behind it when it is right-aligned, such as
        // "saldo 1250 r".
        for (const LijstKolom& k : r.lijst()->kolommen())
            uit << QStringLiteral("%1 %2%3").arg(k.kop).arg(k.breedte).arg(k.rechts ? QStringLiteral(" r") : QString());
        return uit;
    }
    // A run of the report kind; the list's rows.
    QStringList toon(int soort, int volgorde = 1, int relatiesoort = 0)
    {
        QStringList uit;
        // The callback writes into the local `uit` by reference. It has to be cleared before the
        // method returns, or a later run would write to a list that no longer exists.
        bijRecap = [&](frmRelatiesRecap& r) {
            klik(r.cmdStart);
            uit = rijen(r);
        };
        auto f = open();
        uitvoeren(*f, soort, volgorde, UitvoerBeeldscherm, relatiesoort);
        bijRecap = {};
        return uit;
    }
    std::function<void(frmRelatiesRecap&)> bijRecap;
    // Set by the opener and not reset by it. A test that expects no window after an earlier one
    // has opened clears it first.
    bool recapGeopend = false;
};

TEST_F(RelationRecap, TheWindowLoadsEmptyAndEachKindBuildsItsColumns)
{
    // The dump of the books from before the window opens, compared at the end to show that viewing
    // changes nothing.
    const QString voor = dump();
    QStringList geladen, titel;
    std::map<int, QStringList> kolommen;
    bijRecap = [&](frmRelatiesRecap& r) {
        EXPECT_TRUE(KeurVenster(&r).isEmpty()) << KeurVenster(&r).join(u'\n').toStdString();
        titel << r.Label11->text() << r.windowTitle() << r.cmdStart->text() << r.cmdClose->text() << r.Label2->text()
              << r.Label1->text();
        geladen = koppen(r);
        EXPECT_EQ(r.lijst()->aantal(), 0);
        // One window is run again for each kind by writing the kind straight into the hand-over
        // field the run reads. This also shows that a run replaces the columns of the run before
        // it. The last value, -1, stands for no report kind and leaves the four columns the window
        // loads with.
        for (int soort : {0, 1, 2, 3, 4, -1}) {
            s.overdracht.DialoogVelden[2] = QString::number(soort);
            klik(r.cmdStart);
            kolommen[soort] = koppen(r);
            EXPECT_EQ(r.ProgressBar1->value(), 100);
        }
    };
    auto f = open();
    uitvoeren(*f, 0, 0, UitvoerBeeldscherm);
    EXPECT_EQ(titel, (QStringList{"Overzicht relatiegegevens - debiteuren", "Tresvana", "Relatie gegevens weergeven...",
                                  "Terug...", "Resultaat", "Progressie:"}));
    const QStringList vier{"relnr. 750", "naam 1750", "adres 1750", "postcode/woonplaats 1750"};
    EXPECT_EQ(geladen, vier);
    EXPECT_EQ(kolommen[0], (vier + QStringList{"telnr 1000", "faxnr. 1000", "e-mail 1250", "relgroep 1250",
                                               "rayon 1250", "vert. 1250"}));
    EXPECT_EQ(kolommen[1], (vier + QStringList{"telnr 1250", "saldo 1250 r"}));
    EXPECT_EQ(kolommen[2], kolommen[1]);
    EXPECT_EQ(kolommen[3], (vier + QStringList{"telnr 1250", "omzet 1250 r", "winst 1250 r", "relgroep 1250",
                                               "rayon 1250", "vert. 1250"}));
    // The statistics replace the four relation columns by two of their own, where the other kinds
    // add to them.
    EXPECT_EQ(kolommen[4], (QStringList{"omschrijving 3500", "gegevens 3500"}));
    EXPECT_EQ(kolommen[-1], vier);
    // Closing emptied the hand-over, and neither window wrote to the books.
    for (int i = 0; i <= 50; ++i)
        EXPECT_TRUE(s.overdracht.DialoogVelden[std::size_t(i)].isEmpty()) << i;
    EXPECT_EQ(dump(), voor);
}

TEST_F(RelationRecap, TheListsShowTheirRelationsAndTheBalanceListsEndWithTheTotal)
{
    sql(QStringLiteral("UPDATE RelatieGegevens SET TelefoonNr1 = '0318-1', Faxnr = '0318-2', Email = 'a@b.nl', "
                       "RayonKode = 0 WHERE relnr = '1000'"));
    // A deactivated relation with both a balance and a turnover. Only its RecordKode keeps it out
    // of the lists below, and the total of 105,00 would become 110,00 if it were counted.
    Administratie(s).relatie("1030", "Dekker", {.recordKode = 9, .saldo = euro(5), .omzetLopend = euro(5)});
    EXPECT_EQ(toon(RecapAlgemeen, 0),
              (QStringList{"1000|Aalders|Kerkstraat 1|6712 AB Ede|0318-1|0318-2|a@b.nl|Kerk",
                           "1010|van der Berg|Dorpsweg 7|6721 CD Bennekom||||School",
                           "1020|Corvers|Markt 3|6811 EF Arnhem||||Kerk"}));
    // Relation 1010 has no balance and drops out. The total is 130,00 - 25,00 = 105,00. Balances
    // in the rows are padded on the left to twelve characters, the total is not.
    EXPECT_EQ(toon(RecapSaldolijst, 1),
              (QStringList{"1000|Aalders|Kerkstraat 1|6712 AB Ede|0318-1|      130,00",
                           "1020|Corvers|Markt 3|6811 EF Arnhem||      -25,00", "", "totaal|105,00"}));
    // Relation 1010 is listed for its profit of 10,00 alone, without any turnover.
    EXPECT_EQ(toon(RecapOmzetlijst, 1),
              (QStringList{"1000|Aalders|Kerkstraat 1|6712 AB Ede|0318-1|2.000,00|500,00|Kerk",
                           "1010|van der Berg|Dorpsweg 7|6721 CD Bennekom||0,00|10,00|School"}));
    // The creditors run through the same list by relation kind 1. Street and postcode are empty
    // here, but the blank that joins them to the next part stays, hence " " and " Utrecht".
    EXPECT_EQ(toon(RecapSaldolijst, 1, 1), (QStringList{"2000|Leverancier| | Utrecht||      750,00", "", "totaal|750,00"}));

    // The relation rows and the total in bold red, the other rows not.
    bijRecap = [&](frmRelatiesRecap& r) {
        klik(r.cmdStart);
        const auto* m = r.lijst();
        ASSERT_EQ(m->aantal(), 4);
        // Rows 0 and 1 are the relations and row 3 is the total. Row 2 is the empty row between
        // them and stays plain.
        for (int i : {0, 1, 3}) {
            EXPECT_TRUE(m->rij(i).vet) << i;
            EXPECT_EQ(m->rij(i).kleur, QColor(255, 0, 0)) << i;
        }
        EXPECT_FALSE(m->rij(2).vet);
    };
    auto f = open();
    uitvoeren(*f, RecapSaldolijst, 1, UitvoerBeeldscherm);
}

TEST_F(RelationRecap, TheAgeingListShowsEachOpenItemWithItsAge)
{
    // The item has 100 - 1.234.667,89 = -1.234.567,89 open, which equals the balance. Its payment
    // date lies before its invoice date, so an age up to the payment would be -14 days.
    Administratie(s)
        .relatie("1040", "Groot", {.saldo = euro(-1234567.89)})
        .openstaandePost("1040", {.faktuurnr = "G-1", .datum = "20250515", .bedrag = euro(100), .betaald = euro(1234667.89),
                                  .betaaldatum = QStringLiteral("20250501")});
    // The ages run to 30 June 2025, so the invoice of 15 May is 46 days old. The total adds the
    // relations' balances and not the item rows: 130,00 - 25,00 - 1.234.567,89 = -1.234.462,89.
    // That last amount has thirteen characters and is shown in full, past the usual padding of
    // twelve.
    EXPECT_EQ(toon(RecapOuderdomslijst, 1),
              (QStringList{"1000|Aalders|Kerkstraat 1|6712 AB Ede||      130,00",
                           // Paid in part in March: still open, as old as its invoice.
                           ">>>>>|faktnr. A-1|1 jan 2025|       80,00| 180 dagen",
                           ">>>>>|faktnr. A-2|1 mei 2025|       50,00|  60 dagen",
                           "1020|Corvers|Markt 3|6811 EF Arnhem||      -25,00",
                           ">>>>>|faktnr. C-1|20 jun 2025|      -25,00|  10 dagen",
                           "1040|Groot| | ||-1.234.567,89",
                           // Over-paid: open the other way, aged to today too.
                           ">>>>>|faktnr. G-1|15 mei 2025|-1.234.567,89|  46 dagen", "", "totaal|-1.234.462,89"}));

    // The relations and the total in bold red; their items and the empty row plain.
    bijRecap = [&](frmRelatiesRecap& r) {
        klik(r.cmdStart);
        const auto* m = r.lijst();
        for (int i = 0; i < m->aantal(); ++i) {
            const QString eerste = m->tekst(i, 0);
            // The total row counts as a relation here: its first cell holds "totaal", which is
            // neither empty nor the mark of an item row.
            const bool relatie = !eerste.isEmpty() && eerste != u">>>>>";
            EXPECT_EQ(m->rij(i).vet, relatie) << i;
            EXPECT_EQ(m->rij(i).kleur == QColor(255, 0, 0), relatie) << i;
        }
    };
    auto f = open();
    uitvoeren(*f, RecapOuderdomslijst, 1, UitvoerBeeldscherm);
}

TEST_F(RelationRecap, AChosenCodeSelectsItsOwnRecordAndAPaymentMethodRestricts)
{
    // The group list shows "Kerk" (record 3) first: the records before it are not in use.
    sql(QStringLiteral("UPDATE RelatieGegevens SET Relatiegroep = 1 WHERE relnr = '1010'"));
    // Record 2 of the payment methods, chosen further down. Relation 1010 has just been given
    // group 1, so a filter that took the place in the combo for the record number would bring it
    // in.
    sql(QStringLiteral("UPDATE RelatieGegevens SET BETAALWIJZE = 2 WHERE relnr = '1020'"));
    QStringList lijst;
    bijRecap = [&](frmRelatiesRecap& r) {
        klik(r.cmdStart);
        lijst = rijen(r);
    };
    auto f = open();
    klik(f->OverzichtCheck[1]);
    // The first entry shown must lead to code 3 and so to relations 1000 and 1020, not to 1010.
    kies(f->Usercombo[3], 0);
    uitvoeren(*f, RecapAlgemeen, 1, UitvoerBeeldscherm);
    ASSERT_EQ(lijst.size(), 2);
    EXPECT_TRUE(lijst[0].startsWith(u"1000|")) << lijst[0].toStdString();
    EXPECT_TRUE(lijst[1].startsWith(u"1020|")) << lijst[1].toStdString();

    // The selection screen is still open with its group filter ticked, so both filters apply
    // together. Of 1000 and 1020 only the latter has payment method 2.
    klik(f->OverzichtCheck[5]);
    kies(f->Usercombo[8], 1); // "Kas", record 2
    klik(f->cmdExecute);
    ASSERT_EQ(lijst.size(), 1);
    EXPECT_TRUE(lijst[0].startsWith(u"1020|")) << lijst[0].toStdString();
}

TEST_F(RelationRecap, TheStatisticsCountTheWholeKindWhateverTheRange)
{
    QStringList lijst;
    bijRecap = [&](frmRelatiesRecap& r) {
        klik(r.cmdStart);
        lijst = rijen(r);
    };
    auto f = open();
    klik(f->OverzichtCheck[0]);
    // The expected rows hang together: 105,00 over 2 relations is 52,50, and over 4 invoices
    // 26,25. The percentages are shares of 105,00, so -25,00 gives -23,81 %. The invoice of
    // exactly 60 days falls in "> 60 < 90". The average age of 66 days comes from a sum of 264
    // over the 4 invoices, of which the three open ones bring 180 + 60 + 10 = 250.
    uitvoeren(*f, RecapStatistiek, -1, UitvoerBeeldscherm);
    // "Relaties aanwezig" counts the debtors (three of the four relations); A-1, part-paid
    // with 80,00 open, is 180 days old.
    EXPECT_EQ(lijst, (QStringList{"Relaties aanwezig :|3", "Relaties met saldo :|2", "Uitstaand bedrag :|105,00",
                                  "Gemiddeld bedrag :|52,50", "", "Aantal facturen :|4",
                                  "Aantal facturen per relatie :|2,00", "Gemiddeld factuurbedrag :|26,25", "",
                                  "Uitstaand bedrag naar ouderdom :", "< 30|-25,00 - -23,81 %",
                                  "> 30 < 60|0,00 - 0,00 %", "> 60 < 90|50,00 - 47,62 %", "> 90|80,00 - 76,19 %", "",
                                  "Gemiddelde ouderdom|66, dagen"}));
}

TEST_F(RelationRecap, ARunHoldsNoReadOpenWhileTheWindowPaints)
{
    {
        Administratie a(s);
        // Enough relations with an item each to make the run let the window paint while it is
        // still busy.
        for (int i = 0; i < 120; ++i) {
            const QString nr = QString::number(3000 + i);
            a.relatie(nr, QStringLiteral("Relatie %1").arg(i), {.saldo = euro(1)});
            a.openstaandePost(nr, {.faktuurnr = QStringLiteral("R-%1").arg(i), .datum = "20250601", .bedrag = euro(1)});
        }
    }
    // Another connection takes the whole database for itself each time the run lets the
    // window paint: no statement of the run may still be reading then.
    auto ander = db::Database::open(s.database().path());
    // Without a timeout a refused lock fails at once. Waiting would be pointless, as the timer
    // runs on the same thread as the run that would have to give the lock up.
    ander->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    int tijdensRun = 0;
    QStringList bezet;
    frmRelatiesRecap* recap = nullptr;
    QTimer wacht;
    // An interval of zero makes the timer fire whenever events are handled, which during a run
    // happens only where the run itself lets them through.
    wacht.setInterval(0);
    QObject::connect(&wacht, &QTimer::timeout, [&] {
        // The start button is disabled for as long as a run lasts. Ticks before and after a run
        // are skipped, so `tijdensRun` counts only attempts made in the middle of one.
        if (!recap || recap->cmdStart->isEnabled())
            return;
        ++tijdensRun;
        try {
            ander->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            // The lock is given back straight away, since the run goes on reading through its own
            // connection as soon as the tick returns. When BEGIN fails there is no transaction to
            // roll back and the catch takes over.
            ander->execute(QStringLiteral("ROLLBACK"));
        } catch (const db::DbError& e) {
            // The error is kept and checked at the end, because an exception may not travel out of
            // a slot through the Qt event loop.
            bezet << e.message();
        }
    });
    bijRecap = [&](frmRelatiesRecap& r) {
        recap = &r;
        for (int soort : {int(RecapOuderdomslijst), int(RecapStatistiek)}) {
            s.overdracht.DialoogVelden[2] = QString::number(soort);
            tijdensRun = 0;
            wacht.start();
            klik(r.cmdStart);
            wacht.stop();
            // Guards the test itself: if no tick fell within the run, an empty `bezet` would say
            // nothing.
            EXPECT_GT(tijdensRun, 0) << soort;
        }
        // The window lives inside the opener and is gone after this callback, so the pointer is
        // cleared while it is still valid.
        recap = nullptr;
    };
    auto f = open();
    uitvoeren(*f, RecapOuderdomslijst, 0, UitvoerBeeldscherm);
    EXPECT_EQ(bezet, QStringList());
}

// ---- the CSV file

class RelationCsv : public RelationRecap {
protected:
    RelationCsv() { pad = map.filePath(QStringLiteral("relaties.csv")); }
    // A CSV run of the report kind to `pad`; `bijRecap` may stand in for the run.
    void exporteer(int soort, int volgorde = 1, bool starten = true)
    {
        // A callback set by the test goes first. The default one stays in place after the call, so
        // a second export in the same test keeps the `starten` of the first unless `bijRecap` is
        // cleared in between.
        if (!bijRecap)
            bijRecap = [this, starten](frmRelatiesRecap& r) {
                if (starten)
                    klik(r.cmdStart);
            };
        // The answer must be ready before "&Uitvoeren" is pressed, since the file dialog is asked
        // for within that click and before the recap opens.
        adm.ui.answerFile(pad);
        auto f = open();
        uitvoeren(*f, soort, volgorde, UitvoerCsv);
    }
    // Lines end in "\r\n", so the parts keep their "\r" and an empty part follows the last line
    // end. A file with a title and three rows gives five parts.
    QList<QByteArray> regels() { return leesBestand(pad).split('\n'); }
    static QByteArray titelregel()
    {
        // The title line byte for byte. The last field is followed by a semicolon too, and one
        // heading has two blanks in it.
        return "\"Relnr.\";\"Bedrijfsnaam\";\"Bedrijfsadres\";\"Bedrijfswoonplaats\";\"Telefoon\";\"Faxnummer\";"
               "\"E-mail\";\"Saldo\";\"Limiet\";\"Relatiegroep\";\"Vertegenwoordiger\";\"Rayon\";\"Betaalwijze\";"
               "\"Verzendwijze\";\"Kortingspercentage\";\"Omzet lopend jaar\";\"Omzet vorig  jaar\";\"Banknummer\";"
               "\"Gironummer\";\"Factuurnr.\";\"Factuurdatum\";\"Factuurbedrag\";\"Bedragbetaald\";\r\n";
    }
    void eerderBestand(const QByteArray& inhoud)
    {
        QFile f(pad);
        // A failed ASSERT leaves only this helper, not the test that called it. The file is
        // closed, and its content written out, when `f` goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
    }
    QTemporaryDir map;
    QString pad;
};

TEST_F(RelationCsv, TheAgeingFileHoldsOneRowPerRelationWithItsLastItem)
{
    codeLijst("betkd.dat", {{-1, "Bank"}, {-1, "Kas"}});
    codeLijst("vzkode.dat", {{-1, "Post"}});
    // Amounts are stored as ten-thousandths, so 12345000 has to come out as "1.234,50". The name
    // holds a quote and an accented letter to test the quoting and the encoding.
    sql(QStringLiteral("UPDATE RelatieGegevens SET bedrijfsnaam = 'Café \"De Kroon\"', BETAALWIJZE = 2, Verzendwijze = 1, "
                       "KortingsPercentage = '5', omzetvorigjaar = 12345000 WHERE relnr = '1000'"));
    // A balance of 1,00, without which the ageing list would skip this relation.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 10000 WHERE relnr = '1010'"));
    // A later item for a relation that already has open ones: its row in the file must carry A-4
    // and not A-1.
    Administratie(s).openstaandePost("1000", {.faktuurnr = "A-4", .datum = "20250601", .bedrag = euro(7)});
    // 1010: one item, fully paid.
    Administratie(s).openstaandePost("1010", {.faktuurnr = "B-1", .datum = "20250601", .bedrag = euro(1), .betaald = euro(1)});
    const QString voor = dump();
    exporteer(RecapOuderdomslijst);
    EXPECT_EQ(adm.ui.lastAskedFile().caption, u"Opslaan kommagescheidenbestand (.csv)");
    EXPECT_EQ(adm.ui.lastAskedFile().filter, u"kommagescheidenbestand (*.csv)");
    EXPECT_TRUE(adm.ui.lastAskedFile().dir.isEmpty());
    const QByteArray b = leesBestand(pad);
    EXPECT_TRUE(b.startsWith(titelregel()));
    const QList<QByteArray> r = b.split('\n');
    ASSERT_EQ(r.size(), 5); // the title, three rows, nothing after the last line end
    // Quotes inside a field are doubled and "é" is the single byte E9, not two bytes of UTF-8.
    // Codes are written as their descriptions, such as "Kas", and amounts have no padding, unlike
    // the balances in the window.
    EXPECT_EQ(r[1], QByteArray("\"1000\";\"Caf\xe9 \"\"De Kroon\"\"\";\"Kerkstraat 1\";\"6712 AB Ede\";\"\";\"\";\"\";"
                               "\"130,00\";\"1.000,00\";\"Kerk\";\"\";\"\";\"Kas\";\"Post\";\"5\";\"2.000,00\";"
                               "\"1.234,50\";\"123456789\";\"\";\"A-4\";\"1 jun 2025\";\"7,00\";\"0,00\";\r"));
    EXPECT_TRUE(r[2].startsWith("\"1010\";\"van der Berg\";\"Dorpsweg 7\";\"6721 CD Bennekom\";"));
    // The only item of 1010 is settled, so the row is written with its four invoice fields empty.
    EXPECT_TRUE(r[2].endsWith(";\"\";\"\";\"\";\"\";\r")) << r[2].toStdString();
    EXPECT_TRUE(r[3].startsWith("\"1020\";")) << r[3].toStdString();
    EXPECT_TRUE(r[3].endsWith(";\"C-1\";\"20 jun 2025\";\"-25,00\";\"0,00\";\r")) << r[3].toStdString();
    EXPECT_TRUE(r[4].isEmpty());
    EXPECT_EQ(dump(), voor);
}

TEST_F(RelationCsv, OtherKindsLeaveTheInvoiceFieldsEmptyAndStatisticsWriteNoRows)
{
    // The general list, and no report kind at all (the file may be asked for without one).
    for (int soort : {int(RecapAlgemeen), int(RecapGeenSoort)}) {
        exporteer(soort, 0);
        const QList<QByteArray> r = regels();
        // The title, the three active debtors and the empty part after the last line end. Without
        // a report kind the file holds the same relations as the general list.
        ASSERT_EQ(r.size(), 5) << soort;
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(r[i].endsWith(";\"\";\"\";\"\";\"\";\r")) << soort << " " << i;
        EXPECT_TRUE(r[2].startsWith("\"1010\";\"van der Berg\";")) << soort;
    }

    exporteer(RecapStatistiek, -1);
    EXPECT_EQ(leesBestand(pad), titelregel());
}

TEST_F(RelationCsv, CancellingKeepsAnEarlierFileAndAnOverwriteWaitsForTheRun)
{
    eerderBestand("oud\r\n");
    // An empty file name stands for a cancelled dialog. The recap then does not open, and the
    // folder still holds nothing but the old file.
    adm.ui.answerFile(QString());
    auto f = open();
    uitvoeren(*f, RecapSaldolijst, 1, UitvoerCsv);
    EXPECT_FALSE(recapGeopend);
    EXPECT_EQ(leesBestand(pad), QByteArray("oud\r\n"));
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files), QStringList{"relaties.csv"});

    bijRecap = [&](frmRelatiesRecap& r) {
        // The user has already agreed to the file name, but the old content stays in place until
        // the run has completed.
        EXPECT_EQ(leesBestand(pad), QByteArray("oud\r\n"));
        klik(r.cmdStart);
        const QByteArray na = leesBestand(pad);
        EXPECT_TRUE(na.startsWith(titelregel()));
        // Three line ends: the title and the two relations with a balance. The empty row and the
        // total are for the window only, which is why the list holds four rows further down.
        EXPECT_EQ(na.count('\n'), 3);
        // A second run rebuilds the list and leaves the file as it is.
        klik(r.cmdStart);
        EXPECT_EQ(r.lijst()->aantal(), 4);
        EXPECT_EQ(leesBestand(pad), na);
    };
    exporteer(RecapSaldolijst);
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files), QStringList{"relaties.csv"});
}

// Closing the recap before its run asks whether the rows are to be written: "Ja" writes
// them, "Nee" leaves the title line alone.
TEST_F(RelationCsv, ClosingWithoutARunAsksForTheRows)
{
    eerderBestand("oud\r\n");
    // The question is asked while the opener closes the window, so the answer is queued before the
    // export starts.
    adm.ui.expectMessage(CsvZonderRegelsVraag, ui::vbNo);
    exporteer(RecapSaldolijst, 1, false);
    EXPECT_TRUE(recapGeopend);
    EXPECT_EQ(adm.ui.shown().back().flags, ui::vbQuestion | ui::vbYesNo);
    // "Nee" does not cancel the export: the earlier file is still replaced, by one with only the
    // title line.
    EXPECT_EQ(leesBestand(pad), titelregel());
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files), QStringList{"relaties.csv"});

    adm.ui.expectMessage(CsvZonderRegelsVraag, ui::vbYes);
    exporteer(RecapSaldolijst, 1, false);
    const QByteArray b = leesBestand(pad);
    EXPECT_TRUE(b.startsWith(titelregel()));
    EXPECT_EQ(b.count('\n'), 3) << b.toStdString(); // the title and the rows of the balance list
    // Confirms that both questions were really asked, and not just that the files came out right.
    EXPECT_TRUE(adm.ui.allShown());

    // A kind that writes no rows asks nothing.
    exporteer(RecapStatistiek, -1, false);
    // No answer was queued for this close, and the file again holds only its title.
    EXPECT_EQ(leesBestand(pad), titelregel());
}

TEST_F(RelationCsv, AFailedCreateWriteOrRenameKeepsTheEarlierFileAndSaysWhy)
{
    struct Geval {
        const char* wat;
        std::optional<CsvBestand::Stap> stap;
        // False makes the case close the window without a run, so the failure arises while
        // closing.
        bool starten = true;
    };
    for (const Geval& g : {Geval{"the write", CsvBestand::Stap::Schrijven}, Geval{"the rename", CsvBestand::Stap::Hernoemen},
                           Geval{"the rename of a close without a run", CsvBestand::Stap::Hernoemen, false}}) {
        SCOPED_TRACE(g.wat);
        eerderBestand("oud\r\n");
        bijRecap = [&](frmRelatiesRecap& r) {
            // The hand-over owns the file while the recap is open. The check is an ASSERT because
            // the next line uses the first entry.
            ASSERT_EQ(s.overdracht.OpenBestanden.size(), 1u);
            // The hook is called with the step about to be taken. A non-empty text makes that step
            // fail with the text as its reason, an empty one lets it go ahead.
            s.overdracht.OpenBestanden.begin()->second->zetStoring([&](CsvBestand::Stap stap) {
                return stap == *g.stap ? QStringLiteral("schijf vol") : QString();
            });
            // Closing without a run first asks about the rows and only then finishes the file, so
            // this answer has to be queued before the error message.
            if (!g.starten)
                adm.ui.expectMessage(CsvZonderRegelsVraag, ui::vbNo);
            // Only the start of the message is given here; that the reason follows it is checked
            // after the click.
            adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
            klik(g.starten ? r.cmdStart : r.cmdClose);
            EXPECT_TRUE(adm.ui.lastShown().text.contains(u"schijf vol"));
            EXPECT_EQ(adm.ui.lastShown().title, u"Foutmelding");
            EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
        };
        // `bijRecap` is set, so `exporteer` does not start a run of its own and the callback
        // decides which button is pressed.
        exporteer(RecapSaldolijst);
        EXPECT_EQ(leesBestand(pad), QByteArray("oud\r\n"));
        // No half-written file is left beside the old one, and the hand-over has let go of it.
        EXPECT_EQ(QDir(map.path()).entryList(QDir::Files), QStringList{"relaties.csv"});
        EXPECT_TRUE(s.overdracht.OpenBestanden.empty());
        // The callback refers to the current `g`, so it must not outlive this pass of the loop.
        // The last export below then gets the default one.
        bijRecap = {};
    }

    // A file that cannot be made: no recap.
    recapGeopend = false;
    // The folder "weg" does not exist, so creating the file already fails on "&Uitvoeren". The
    // error appears on the selection screen's side and the recap stays closed.
    pad = map.filePath(QStringLiteral("weg/relaties.csv"));
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n"));
    exporteer(RecapSaldolijst);
    EXPECT_EQ(adm.ui.lastShown().title, u"Foutmelding");
    EXPECT_FALSE(recapGeopend);
}

} // namespace
} // namespace tv::test
