// What the invoicing screen decides without its widgets: the search a relation text asks
// for, the lookups, the invoice date, the checks of a line in their order, the price
// excluding VAT, the work rows of one invoice and the lines list with its totals.
#include "invoicing/FaktureringFixture.h"

#include "common/Bedrag.h"
#include "invoicing/Fakturering.h"
#include "invoicing/Faktureren.h"
#include "platform/db/Claimant.h"
#include "platform/ui/Ui.h"

namespace tv::test {
namespace {

using namespace tv::invoicing;

using Invoicing = FaktureringTest;

// One row per rule of the choice. A point makes it a town search wherever it stands, and the field
// then loses its last character, whatever that is: "Utrecht." becomes "Utrecht", but "Utr.echt"
// becomes "Utr.ech". Text of blanks asks for no search and stays as typed.
TEST_F(Invoicing, TheRelationTextChoosesItsSearch)
{
    struct Geval {
        const char* tekst;
        RelatieZoeksoort soort;
        // The text the field should hold after the choice, which differs from the typed text in
        // the two town cases.
        const char* veld;
    };
    using Z = RelatieZoeksoort;
    const Geval gevallen[] = {
        {"Utrecht.", Z::Woonplaats, "Utrecht"}, {"Utr.echt", Z::Woonplaats, "Utr.ech"}, {"1234AB", Z::Postcode, "1234AB"},
        {"1234AB12", Z::Postcode, "1234AB12"},  {"12", Z::Nummer, "12"},              {"'s-Gravenhage", Z::Naam, "'s-Gravenhage"},
        {"jansen", Z::Naam, "jansen"},          {"#1", Z::Naam, "#1"},                {"   ", Z::Geen, "   "},
        {"Ëde", Z::Naam, "Ëde"},
    };
    for (const Geval& g : gevallen) {
        // The literals go through fromUtf8 because "Ëde" is not ASCII; read as Latin-1 it would be
        // two wrong characters in place of the first letter.
        const RelatieZoekKeuze k = KiesRelatieZoeksoort(QString::fromUtf8(g.tekst));
        EXPECT_EQ(k.soort, g.soort) << g.tekst;
        EXPECT_EQ(k.veldTekst, QString::fromUtf8(g.veld)) << g.tekst;
    }
}

TEST_F(Invoicing, RelationsAreFoundByNumberTownPostcodeAndName)
{
    // The relation numbers of the fixture are four wide, so "12" is sought as "0012", and the
    // field takes over the filled number as well.
    RelatieOpzoeking r = ZoekFaktureringRelatie(s, QStringLiteral("12"));
    ASSERT_TRUE(r.relatie) << "zero-filled to the width before the seek";
    EXPECT_EQ(r.relatie->relnr, QStringLiteral("0012"));
    EXPECT_EQ(r.veldTekst, QStringLiteral("0012"));
    // An unknown number leaves the typed text in the field: "99" does not turn into "0099". The
    // name search further down, which finds nothing, empties the field instead.
    r = ZoekFaktureringRelatie(s, QStringLiteral("99"));
    EXPECT_TRUE(r.onbekendNummer);
    EXPECT_EQ(r.veldTekst, QStringLiteral("99"));

    // Keeps the numbers in the order of the matches, so the comparisons below check the sort order
    // along with the matches themselves.
    auto nummers = [](const RelatieOpzoeking& o) {
        QStringList n;
        for (const auto& t : o.treffers)
            n << t.relnr;
        return n;
    };
    r = ZoekFaktureringRelatie(s, QStringLiteral("UTRECHT."));
    EXPECT_EQ(nummers(r), (QStringList{"0012", "0013"})) << "any letter case, in town order";
    // With two matches no relation is chosen yet and the field is emptied. A single match, as for
    // "'s" below, sets relatie and puts its number in the field.
    EXPECT_FALSE(r.relatie);
    EXPECT_TRUE(r.veldTekst.isEmpty());
    EXPECT_EQ(nummers(ZoekFaktureringRelatie(s, QStringLiteral("1234AB"))), (QStringList{"0013", "0015", "0012"}))
        << "in the order of the postcode key";
    // Digits after the postcode narrow the search: with 12 added, 0012 drops out of the three
    // relations found on 1234AB alone.
    EXPECT_EQ(nummers(ZoekFaktureringRelatie(s, QStringLiteral("1234AB12"))), (QStringList{"0013", "0015"}));
    r = ZoekFaktureringRelatie(s, QStringLiteral("'s"));
    EXPECT_EQ(nummers(r), QStringList{"0014"});
    ASSERT_TRUE(r.relatie) << "one match is shown at once";
    EXPECT_EQ(r.veldTekst, QStringLiteral("0014"));
    r = ZoekFaktureringRelatie(s, QStringLiteral("#1"));
    EXPECT_TRUE(r.treffers.empty());
    EXPECT_TRUE(r.veldTekst.isEmpty());
}

TEST_F(Invoicing, ArticlesAreFoundByTheirTextOrDescription)
{
    // Blanks around the word and its letter case do not count: " VRIJ " is still the free line.
    ArtikelOpzoeking a = ZoekFaktureringArtikel(s, QStringLiteral(" VRIJ "));
    EXPECT_EQ(a.soort, ArtikelZoeksoort::Vrij);
    a = ZoekFaktureringArtikel(s, QStringLiteral("100"));
    ASSERT_TRUE(a.artikel);
    EXPECT_EQ(a.artikel->Omschrijving1, QStringLiteral("Liedboek"));
    // The article is stored as "100". "0100" does not equal that, and filled to six it would be
    // "000100", which is not stored either.
    EXPECT_TRUE(ZoekFaktureringArtikel(s, QStringLiteral("0100")).onbekendNummer) << "sought as typed, not as a number";
    EXPECT_TRUE(ZoekFaktureringArtikel(s, QStringLiteral("9999")).onbekendNummer);
    // The count of three holds for the articles of the fixture, so this has to run before the
    // extra articles are added further down.
    a = ZoekFaktureringArtikel(s, QStringLiteral("*"));
    EXPECT_TRUE(a.alle);
    ASSERT_EQ(a.treffers.size(), 3u);
    EXPECT_EQ(a.treffers[0].Omschrijving1, QStringLiteral("Kaars")) << "in description order";
    a = ZoekFaktureringArtikel(s, QStringLiteral("ke"));
    ASSERT_EQ(a.treffers.size(), 1u);
    // A single match is filled in at once, as with relations, so the caller need not offer a list
    // of one.
    ASSERT_TRUE(a.artikel);
    EXPECT_EQ(a.artikel->Artikelnummer, QStringLiteral("300"));

    // A number stored zero-filled to the article width (6 here) is found without its zeros; one
    // stored as typed first.
    Administratie(s).artikel("000007", "Kruisje").artikel("7", "Zeven").artikel("000008", "Acht");
    // "8" is not stored as typed, so the second attempt, filled to "000008", finds it.
    EXPECT_EQ(ZoekFaktureringArtikel(s, QStringLiteral("8")).artikel->Omschrijving1, QStringLiteral("Acht"));
    // Both "7" and "000007" exist here. The number as typed is tried first, so "7" gives Zeven;
    // filling first would give Kruisje and leave Zeven out of reach.
    EXPECT_EQ(ZoekFaktureringArtikel(s, QStringLiteral("7")).artikel->Omschrijving1, QStringLiteral("Zeven"));
    EXPECT_EQ(ZoekFaktureringArtikel(s, QStringLiteral("000007")).artikel->Omschrijving1, QStringLiteral("Kruisje"));
    EXPECT_TRUE(ZoekFaktureringArtikel(s, QStringLiteral("08")).artikel) << "zero-filled whatever zeros were typed";
    // Seven characters are already past the width of six. Nothing can be filled, and the surplus
    // zero is not cut off to make "000008" match.
    EXPECT_TRUE(ZoekFaktureringArtikel(s, QStringLiteral("0000008")).onbekendNummer);
}

// Two refusals are kept apart. A day or month of 00, a month 13 or too few digits is Onjuist. A
// date whose parts look right but which is not accepted as a date is GeenCorrecteDatum, such as 30
// February 2012 or a day in 1700.
TEST_F(Invoicing, TheInvoiceDateMustBeAWholeCalendarDate)
{
    using U = DatumControle::Uitkomst;
    struct Geval {
        const char* tekst;
        U uitkomst;
        const char* getoond;
    };
    // Six digits are read with a two-digit year, so "150312" and "15032012" give the same shown
    // text. A refused or empty entry gives an empty text.
    const Geval gevallen[] = {{"15032012", U::Goed, "15 mrt 2012"}, {"150312", U::Goed, "15 mrt 2012"},
                              {"", U::Leeg, ""},                    {"00032024", U::Onjuist, ""},
                              {"15002012", U::Onjuist, ""},         {"15132012", U::Onjuist, ""},
                              {"30022012", U::GeenCorrecteDatum, ""}, {"15031700", U::GeenCorrecteDatum, ""},
                              {"2024", U::Onjuist, ""}};
    for (const Geval& g : gevallen) {
        const DatumControle c = ControleerFaktureringDatum(s, QString::fromUtf8(g.tekst));
        EXPECT_EQ(c.uitkomst, g.uitkomst) << g.tekst;
        EXPECT_EQ(c.tekst, QString::fromUtf8(g.getoond)) << g.tekst;
    }
    // The way back: the storage form, yyyymmdd, is made from the text the screen shows and not
    // from the typed digits. A text without a day gives an empty string, which the line checks
    // further down treat as no date.
    EXPECT_EQ(FaktuurDatumOpslag(s, QStringLiteral("15 mrt 2012")), QStringLiteral("20120315"));
    EXPECT_EQ(FaktuurDatumOpslag(s, QStringLiteral("mrt 2024")), QString());
}

TEST_F(Invoicing, TheLineChecksRunInTheirOrder)
{
    struct Geval {
        FaktuurRegelInvoer in;
        const char* melding; // "" passes
        // The field that the refusal points at: 13 for the date, relation and quantity messages,
        // 14 for the discount, and -1 where no field is named, as with an unknown article.
        int icoon, veld;
    };
    const QString d = QStringLiteral("15 mrt 2012"), r = QStringLiteral("0012");
    // The inputs are date, relation, article, quantity and discount. The limits are tested on both
    // sides: 32000 passes and 32001 is refused, and a negative quantity passes. A discount of 1000
    // or 1000,5 passes and 1001 is refused, so decimals past 1000 do not break that limit. A free
    // line may leave its quantity empty, but a quantity it does have is held to the same maximum.
    const std::vector<Geval> gevallen{
        {{"", r, "100", "4", ""}, "Er is nog geen faktuurdatum ingegeven.", ui::vbInformation, 13},
        {{"mrt 2012", r, "100", "4", ""}, "Er is nog geen faktuurdatum ingegeven.", ui::vbInformation, 13},
        {{d, " ", "100", "4", ""}, "Er is nog geen relatie ingegeven.", ui::vbInformation, 13},
        {{d, r, "100", "", ""}, "Er is nog geen aantal ingevuld...opnieuw s.v.p.", ui::vbInformation, 13},
        {{d, r, "100", "1-2", ""}, "Onjuist aantal ingevuld...opnieuw s.v.p.", ui::vbInformation, 13},
        {{d, r, "100", "32001", ""}, "U kunt maximaal 32000 stuks per keer verwerken.", ui::vbInformation, 13},
        {{d, r, "100", "32000", ""}, "", 0, -1},
        {{d, r, "100", "-5", ""}, "", 0, -1},
        {{d, r, "100", "4", "1001"}, "Onlogisch kortingspercentage ingegeven.", ui::vbInformation, 14},
        {{d, r, "100", "4", "1-2"}, "Onlogisch kortingspercentage ingegeven.", ui::vbInformation, 14},
        {{d, r, "100", "4", "1000"}, "", 0, -1},
        {{d, r, "100", "4", "1000,5"}, "", 0, -1},
        {{d, r, "9999", "4", ""}, "Het artikelnr. (9999) kon niet worden gevonden.", ui::vbExclamation, -1},
        {{d, r, " Vrij", "", ""}, "", 0, -1},
        {{d, r, "vrij", "32001", ""}, "U kunt maximaal 32000 stuks per keer verwerken.", ui::vbInformation, 13},
    };
    for (const Geval& g : gevallen) {
        const RegelControle c = ControleerFaktuurRegel(s, g.in);
        // Labels the failing row, since the loop reports the same source line for each case.
        const std::string wat = (g.in.datum + u'|' + g.in.aantal + u'|' + g.in.korting + u'|' + g.in.artnr).toStdString();
        if (!*g.melding) {
            // The message after << is evaluated when the expectation fails, which is just when
            // weigering holds a value to read.
            EXPECT_FALSE(c.weigering) << wat << ": " << c.weigering->melding.toStdString();
            // A line that passes brings its article along, so the caller need not look it up
            // again. A free line has no article to bring.
            EXPECT_EQ(bool(c.artikel), !IsVrijeRegel(g.in.artnr)) << wat;
            continue;
        }
        // ASSERT and not EXPECT, because the lines below read through weigering. A missing refusal
        // ends the whole test, not just this row.
        ASSERT_TRUE(c.weigering) << wat;
        EXPECT_EQ(c.weigering->melding, QString::fromUtf8(g.melding)) << wat;
        EXPECT_EQ(c.weigering->icoon, g.icoon) << wat;
        EXPECT_EQ(c.weigering->veld, g.veld) << wat;
    }
    // Has to come after the table of cases, which needs article 100. With the table empty, the
    // same article gives nietsDoen and not the message that it could not be found.
    sql(QStringLiteral("DELETE FROM Artikelen"));
    const RegelControle c = ControleerFaktuurRegel(s, {d, r, "100", "4", ""});
    EXPECT_TRUE(c.nietsDoen) << "no articles at all: nothing happens";
    EXPECT_FALSE(c.weigering);
}

TEST_F(Invoicing, APriceUnderAnIncludingEntryLosesItsVat)
{
    // Both the rate and the kind are taken from the text of the list entry: 121 / 1,21 = 100. An
    // "excl." entry gives nullopt, which tells the caller to leave the price alone; a returned 121
    // could not be told from a converted price.
    EXPECT_EQ(PrijsExclusief(euro(121), QStringLiteral("21,00% - incl.")), euro(100));
    EXPECT_EQ(PrijsExclusief(euro(121), QStringLiteral("21,00% - excl.")), std::nullopt) << "the price as typed";
    // The rate comes from the entry's text by its leading number: 17,5 counts as 17.
    EXPECT_EQ(PrijsExclusief(euro(117), QStringLiteral("17,5% - incl.")), euro(100));
    // In cents as the field shows it: 10 / 1,21 is 8,264..., shown as 8,26.
    EXPECT_EQ(PrijsExclusief(euro(10), QStringLiteral("21,00% - incl.")), euro(8.26));
}

TEST_F(Invoicing, TheVatListNamesEachCodeByItsPosition)
{
    std::vector<tabellen::BTWKoderingRij> codes = tabellen::LeesBTWKoderingen(s.database());
    // A sixth row whose own code, 9, differs from its place in the list. The expected data ends in
    // 6, so the position is what counts; were BTWKODE used, it would end in 9.
    codes.push_back({.BTWKODE = 9, .BTWPercentage = QStringLiteral("0,00"), .InEx = false});
    QStringList teksten;
    std::vector<int> data;
    for (const BtwKeuze& k : BtwKeuzes(codes)) {
        teksten << k.tekst;
        data.push_back(k.code);
    }
    // A rate of 0,00 reads "n.v.t." whatever its InEx says, as the added last row shows. The other
    // rates carry excl. or incl.
    EXPECT_EQ(teksten, (QStringList{"0,00% - n.v.t.", "6,00% - excl.", "6,00% - incl.", "19,00% - excl.", "19,00% - incl.",
                                    "0,00% - n.v.t."}));
    EXPECT_EQ(data, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(Invoicing, WorkRowsBelongToTheirScreenAndInvoiceAndNumberOnFromTheHighest)
{
    db::Database& d = s.database();
    const QString a = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), b = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    WerkRegel r;
    r.Eigenaar = a;
    r.Ordernr = QStringLiteral("42");
    r.Artnr = QStringLiteral("vrij");
    for (int i = 0; i < 3; ++i)
        VoegWerkRegelToe(d, r);
    WerkRegel ander = r;
    ander.Ordernr = QStringLiteral("77");
    // Despite the name this is the rowid of the new row, not a line number, just as with vreemdId
    // below. WijzigWerkRegel and LeesWerkRegel take it to point at a row.
    const auto anderNummer = VoegWerkRegelToe(d, ander);
    // Another screen's lines under the same number are numbered on their own.
    WerkRegel vreemd = r;
    vreemd.Eigenaar = b;
    const auto vreemdId = VoegWerkRegelToe(d, vreemd);
    EXPECT_EQ(waarde(QStringLiteral("SELECT OrderRegelNr FROM Ordergegevens WHERE rowid = ?"), {vreemdId}).toInt(), 1);
    sql(QStringLiteral("DELETE FROM Ordergegevens WHERE Ordernr = '42' AND OrderRegelNr = 1 AND Eigenaar = ?"), {a});
    VoegWerkRegelToe(d, r);
    std::vector<int> nummers;
    for (const WerkRegel& w : LeesWerkRegels(d, QStringLiteral("42"), a))
        nummers.push_back(w.OrderRegelNr);
    EXPECT_EQ(nummers, (std::vector<int>{2, 3, 4}));
    // Knowing the rowid is not enough. The owner and invoice number in r must fit the stored row
    // too, otherwise nothing is changed and the result is false.
    EXPECT_FALSE(WijzigWerkRegel(d, anderNummer, r)) << "a row of another invoice is not changed";
    EXPECT_FALSE(WijzigWerkRegel(d, vreemdId, r)) << "nor one of another screen";
    EXPECT_FALSE(LeesWerkRegel(d, QStringLiteral("42"), a, anderNummer));
    EXPECT_FALSE(LeesWerkRegel(d, QStringLiteral("42"), a, vreemdId));
    // Clears one pair of invoice number and owner. The rows of 42 under b and of 77 under a share
    // one half of that pair each and have to stay.
    VerwijderWerkRegels(d, QStringLiteral("42"), a);
    EXPECT_FALSE(HeeftWerkRegels(d, QStringLiteral("42"), a));
    EXPECT_TRUE(HeeftWerkRegels(d, QStringLiteral("42"), b));
    EXPECT_TRUE(HeeftWerkRegels(d, QStringLiteral("77"), a));
}

TEST_F(Invoicing, AScreenPassesNumbersAnotherRunningScreenHoldsAndTakesOverLeftovers)
{
    db::Database& d = s.database();
    // A claim lasts as long as its object, so these two stand for screens that are still running.
    // Their tokens are the owners written in the work rows.
    auto eerste = db::Claimant::neem(s.DataPad, FaktureringClaimSoort);
    auto tweede = db::Claimant::neem(s.DataPad, FaktureringClaimSoort);
    QString weg;
    {
        // The claim ends with this block while its token lives on in weg. Rows written under it
        // later look like those left by a screen that stopped.
        auto gestopt = db::Claimant::neem(s.DataPad, FaktureringClaimSoort);
        weg = gestopt->token();
    }
    ASSERT_TRUE(eerste && tweede);
    auto rij = [&](const char* nr, const QString& eigenaar) {
        WerkRegel r;
        r.Eigenaar = eigenaar;
        r.Ordernr = QLatin1String(nr);
        r.Artnr = QStringLiteral("vrij");
        VoegWerkRegelToe(d, r);
    };
    rij("42", eerste->token());
    rij("43", weg);   // of a screen that ended
    rij("43", {});    // of a program before the owners
    rij("44", eerste->token());

    // Searching from 42, the number held by the first screen is passed. The rows of 43 belong to
    // an ended claim and to no owner at all, so they do not block it, and 43 is taken.
    const WerknummerKeuze k = KiesWerknummer(s, tweede->token(), 42);
    EXPECT_EQ(k.nummer, 43);
    // Lists the numbers passed on the way, not the whole set in use: 44 is held too, but the
    // search stopped before it.
    EXPECT_EQ(k.bezet, std::vector<std::int64_t>{42});
    EXPECT_EQ(WerknummerBezetTekst(k),
              QStringLiteral("Factuurnummer 42 wordt op dit moment op een andere computer gemaakt; deze factuur krijgt nummer 43."));
    // Taking a number over rewrites the owner of the rows found there. Both leftovers now carry
    // the token of the second screen, which is also what makes 43 taken for the third screen
    // below.
    EXPECT_EQ(LeesWerkRegels(d, QStringLiteral("43"), tweede->token()).size(), 2u) << "the leftovers are its own now";
    EXPECT_EQ(LeesWerkRegels(d, QStringLiteral("42"), eerste->token()).size(), 1u);

    // The first screen keeps its own number; a third passes both.
    EXPECT_EQ(KiesWerknummer(s, eerste->token(), 42).nummer, 42);
    auto derde = db::Claimant::neem(s.DataPad, FaktureringClaimSoort);
    // 42 and 44 are held by the first screen and 43 by the second since its choice above, so the
    // first number left is 45. With three numbers passed, the message changes to its plural form.
    const WerknummerKeuze k3 = KiesWerknummer(s, derde->token(), 42);
    EXPECT_EQ(k3.nummer, 45);
    EXPECT_EQ(WerknummerBezetTekst(k3), QStringLiteral("De factuurnummers 42, 43, 44 worden op dit moment op een andere computer "
                                                       "gemaakt; deze factuur krijgt nummer 45."));
    // Once the first screen has gone, its lines are leftovers too.
    eerste.reset();
    // The rows of 42 still carry the old token, but its claim is gone. The same call that gave 45
    // now gives 42 and hands the row over.
    EXPECT_EQ(KiesWerknummer(s, derde->token(), 42).nummer, 42);
    EXPECT_EQ(LeesWerkRegels(d, QStringLiteral("42"), derde->token()).size(), 1u);
}

TEST_F(Invoicing, TheListShowsNetLinesAndTheTotalsForTheScreen)
{
    WerkRegel a;
    a.rowid = 1;
    a.Artnr = QStringLiteral("100");
    a.PrijsPer = 1;
    a.VerkoopPrijs = Currency::fromCents(1250);
    a.Aantal = 4;
    a.KortingPercentage = QStringLiteral("10");
    a.BTWcode = 2;
    // Copies the line and changes what matters: 2 x 3,00 without discount is 6,00, under a code
    // that has no rate to show.
    WerkRegel b = a;
    b.VerkoopPrijs = euro(3);
    b.Aantal = 2;
    b.KortingPercentage.clear();
    b.BTWcode = 9; // not in the table
    WerkRegel vrij;
    vrij.Artnr = QStringLiteral("vrij");
    vrij.Omschrijving1 = QStringLiteral("Met dank");
    // Price 12,50 and quantity 4 stay, so a factor that was ignored would add 50,00 to the total.
    // With factor 0 the line comes to nothing.
    WerkRegel nul = a;
    nul.PrijsPer = 0;
    nul.KortingPercentage.clear();
    const auto codes = tabellen::LeesBTWKoderingen(s.database());
    FaktuurRegelsLijst l = BouwFaktuurRegels(s, {a}, codes);
    // The columns are article, description, price, VAT rate, quantity, discount percentage and net
    // amount. Here 4 x 12,50 = 50,00, less 10 % = 5,00, leaves 45,00.
    EXPECT_EQ(l.regels[0].kolommen,
              (QStringList{"100", "", "12,50", "6,00", "4", "10", "45,00"}));
    EXPECT_EQ(l.korting, QStringLiteral("5,00"));
    EXPECT_EQ(l.totaal, QStringLiteral("45,00"));
    l = BouwFaktuurRegels(s, {a, b, vrij, nul}, codes);
    EXPECT_EQ(l.korting, QStringLiteral("5,00"));
    // 45,00 + 6,00 + 0,00 + 0,00. The free line and the line with factor 0 are listed but add
    // nothing.
    EXPECT_EQ(l.totaal, QStringLiteral("51,00"));
    EXPECT_EQ(l.regels[1].kolommen[3], QString()) << "a code the table lacks shows no rate";
    EXPECT_EQ(l.regels[2].kolommen, (QStringList{"vrij", "Met dank", "0,00", "", "0", "", "0,00"}));
    EXPECT_EQ(l.regels[3].kolommen[6], QStringLiteral("0,00")) << "price factor 0";
    // Without a discount on the lines the discount total is empty and not "0,00".
    EXPECT_TRUE(BouwFaktuurRegels(s, {b}, codes).korting.isEmpty());
}

// These helpers take a price and a quantity but no PrijsPer, so the amount shown while typing is
// plainly price times quantity, less the discount.
TEST_F(Invoicing, TheTypedLineShowsItsAmountsWithoutThePriceFactor)
{
    const ToonBedragen a = BedragenBijAantal(s, euro(12.5), QStringLiteral("4"));
    EXPECT_EQ(a.regel, QStringLiteral("50,00"));
    // A quantity of 0 or none gives no amount at all, which the caller can tell apart from an
    // amount of 0,00. A blank discount does the same in BedragenBijKorting.
    EXPECT_FALSE(BedragenBijAantal(s, euro(12.5), QStringLiteral("0")).regel);
    EXPECT_FALSE(BedragenBijAantal(s, euro(12.5), QString()).regel);
    const ToonBedragen k = BedragenBijKorting(s, euro(12.5), QStringLiteral("4"), QStringLiteral("10"));
    EXPECT_EQ(k.korting, QStringLiteral("5,00"));
    EXPECT_EQ(k.regel, QStringLiteral("45,00"));
    EXPECT_FALSE(BedragenBijKorting(s, euro(12.5), QStringLiteral("4"), QStringLiteral(" ")).regel);
    EXPECT_EQ(BedragenBijKorting(s, euro(1250), QStringLiteral("4"), QStringLiteral("10")).regel,
              QStringLiteral("4500,00")) << "no thousands separator";
}

// One rounding: every amount the screen shows of a line, and its totals, is the run's own
// (RegelBedragenVan), to the cent with halves away from zero, whatever the discount leaves
// past the cent; so the screen's total is what the invoice books.
TEST_F(Invoicing, TheScreensLineAmountsAndTotalsAreWhatTheRunBooks)
{
    // The quantity is given twice because the screen works from typed text and the work row holds
    // a number. Most rows leave a fraction past the cent: 50 % of 0,05 is 0,025, and 2,5 x 3,33 is
    // 8,325.
    const struct {
        const char *prijs, *aantal;
        double getal;
        const char* korting;
    } gevallen[] = {{"62,50", "2", 2, "12,5"}, {"10,10", "3", 3, "33,3"}, {"0,05", "1", 1, "50"},
                    {"3,33", "2,5", 2.5, ""},  {"19,99", "7", 7, "7,75"}};
    const auto codes = tabellen::LeesBTWKoderingen(s.database());
    std::vector<WerkRegel> rijen;
    Currency korting, totaal;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.prijs + std::string(" x ") + g.aantal + " - " + g.korting);
        WerkRegel w;
        w.Artnr = QStringLiteral("100");
        w.PrijsPer = 1;
        w.VerkoopPrijs = *common::LeesBedrag(s, QString::fromLatin1(g.prijs));
        w.Aantal = g.getal;
        w.KortingPercentage = QString::fromLatin1(g.korting);
        w.BTWcode = 2;
        const RegelBedragen b = RegelBedragenVan(s, w.Aantal, w.VerkoopPrijs, w.PrijsPer, w.KortingPercentage);
        korting += b.korting;
        totaal += b.netto;
        // A line without discount has to go through BedragenBijAantal, since BedragenBijKorting
        // gives no amount for a blank discount. The amount to expect is then the gross one.
        const ToonBedragen t = w.KortingPercentage.isEmpty()
                                   ? BedragenBijAantal(s, w.VerkoopPrijs, QString::fromLatin1(g.aantal))
                                   : BedragenBijKorting(s, w.VerkoopPrijs, QString::fromLatin1(g.aantal),
                                                        w.KortingPercentage);
        EXPECT_EQ(t.regel, FaktuurBedrag(s, w.KortingPercentage.isEmpty() ? b.bruto : b.netto));
        if (!w.KortingPercentage.isEmpty()) {
            EXPECT_EQ(t.korting, FaktuurBedrag(s, b.korting));
        }
        const FaktuurRegelsLijst een = BouwFaktuurRegels(s, {w}, codes);
        // The column is written with common::FormatBedrag and the totals with FaktuurBedrag, so
        // each is compared through its own formatter.
        EXPECT_EQ(een.regels[0].kolommen[6], common::FormatBedrag(s, b.netto));
        EXPECT_EQ(een.totaal, FaktuurBedrag(s, b.netto));
        rijen.push_back(w);
    }
    const FaktuurRegelsLijst l = BouwFaktuurRegels(s, rijen, codes);
    // The total is a sum of rounded lines: 109,38 + 20,21 + 0,03 + 8,33 + 129,09 = 267,04. Adding
    // the unrounded amounts and rounding once would give 267,02, which is not what is booked.
    EXPECT_EQ(l.totaal, FaktuurBedrag(s, totaal));
    EXPECT_EQ(l.korting, FaktuurBedrag(s, korting));
    // The line: 2 x 62,50 less 12,5 % is 109,375, booked as 109,38.
    EXPECT_EQ(BouwFaktuurRegels(s, {rijen[0]}, codes).totaal, QStringLiteral("109,38"));
    // The discount is what is left after the net amount is rounded: 125,00 - 109,38 = 15,62.
    // Rounding 15,625 by itself would give 15,63, and discount and net would then add up to a cent
    // too much.
    EXPECT_EQ(BouwFaktuurRegels(s, {rijen[0]}, codes).korting, QStringLiteral("15,62"));
}

} // namespace
} // namespace tv::test
