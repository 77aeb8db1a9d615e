// The rules of the relation register and its one reader, on a test administration.
#include "relations/RelatieFixture.h"

#include "common/CodeLijst.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/DbError.h"
#include "relations/Adresgegevens.h"
#include "relations/Relaties.h"

using namespace tv::common;

namespace tv::relations {
// GoogleTest calls this to show a kind of search in a failure message; it shows the number of the
// value. It is found through the namespace of the type, so it has to stand in tv::relations and
// not among the tests.
inline void PrintTo(ZoekSoort z, std::ostream* os) { *os << int(z); }
} // namespace tv::relations

namespace tv::test {
namespace {

using namespace tv::relations;

TEST(RelationRules, TheAddressBlockOfARelation)
{
    tabellen::RelatieRij r;
    r.bedrijfsnaam = QStringLiteral("Berg/van der");
    r.Bedrijfsadres1 = QStringLiteral("Dorpsstraat");
    // The blanks after the house number and the town are there to be trimmed. The postcode is
    // stored without its blank, and the block puts one in: 1234AB becomes 1234 AB.
    r.bedrijfshuisnr = QStringLiteral("5 ");
    r.Bedrijfspostkode = QStringLiteral("1234AB");
    r.Bedrijfswoonplaats = QStringLiteral("Ede ");
    r.Bedrijfsadres2 = QStringLiteral("Postbus 1"); // not in the block
    EXPECT_EQ(AdresBlok(r), QStringLiteral("van der Berg\r\nDorpsstraat 5\r\n1234 AB Ede"));
    r.BedrijfsKontakt = QStringLiteral("Jansen/de");
    // The contact gets a line of its own under the name, with its prefix turned to the front just
    // as in the name. Without a contact that line is left out, not left empty.
    EXPECT_EQ(AdresBlok(r), QStringLiteral("van der Berg\r\nt.a.v. de Jansen\r\nDorpsstraat 5\r\n1234 AB Ede"));
}

TEST(RelationRules, TheAddressBlockFromTheDialogValues)
{
    // The dialog passes its values by position: 0 is the name, 6 the contact, 1 the street, 2 the
    // house number, 4 the postcode and 5 the town. The order of the lines in the block does not
    // follow these positions.
    DialoogVeldenLijst v;
    EXPECT_EQ(AdresBlokUitVelden(v), QStringLiteral("  ")) << "the blanks after the street and the postcode";
    v[0] = QStringLiteral("Berg/van der");
    v[6] = QStringLiteral("Piet");
    v[1] = QStringLiteral("Dorpsstraat");
    v[2] = QStringLiteral("5");
    v[4] = QStringLiteral("1234 AB");
    v[5] = QStringLiteral("EDE");
    EXPECT_EQ(AdresBlokUitVelden(v), QStringLiteral("van der Berg\r\nt.a.v. Piet\r\nDorpsstraat 5\r\n1234 AB EDE"));
}

TEST(RelationRules, ThePostcodeAndHouseNumberIndex)
{
    // All blanks go from both parts, also those in the middle, and the parts are then joined: "12
    // 34 A" with "3" gives 1234A3. The case is kept, so 12a and 12A give different texts. Without
    // a house number only the postcode is left.
    const struct { const char *postcode, *huisnr, *sleutel; } gevallen[] = {
        {"1234 AB", "12a", "1234AB12a"}, {"1234AB", " 12A ", "1234AB12A"}, {" ", " ", ""},
        {"", "", ""},                     {"12 34 A", "3", "1234A3"},         {"1234 AB", " ", "1234AB"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(PostcodeHuisnrIndex(QString::fromUtf8(g.postcode), QString::fromUtf8(g.huisnr)),
                  QString::fromUtf8(g.sleutel))
            << g.postcode << " / " << g.huisnr;
}

TEST(RelationRules, TheKindOfSearchOfTheNumberField)
{
    // A point anywhere makes it a town. Otherwise a text that starts with a digit is a postcode
    // once it contains a letter, accented ones included, and a number when it does not, as with
    // 10-10. Any other text is a name. Blanks alone, or a single point, leave nothing to search
    // for.
    const struct { const char* tekst; ZoekSoort soort; const char *vak, *zoek; } gevallen[] = {
        {"Ede.", ZoekSoort::Woonplaats, "Ede", "Ede"},
        {"E.de", ZoekSoort::Woonplaats, "E.d", "E.d"}, // the last character goes, wherever the point is
        {"1234AB", ZoekSoort::Postcode, "1234AB", "1234AB"},
        {"1234 AB", ZoekSoort::Postcode, "1234 AB", "1234 AB"},
        {"12é", ZoekSoort::Postcode, "12é", "12é"},
        {"9999", ZoekSoort::Nummer, "9999", "9999"},
        {"10-10", ZoekSoort::Nummer, "10-10", "10-10"},
        {"jans", ZoekSoort::Naam, "jans", "jans"},
        {"'t Hof", ZoekSoort::Naam, "'t Hof", "'t Hof"},
        {" Berg", ZoekSoort::Naam, " Berg", "Berg"},
        {"  ", ZoekSoort::Geen, "  ", ""},
        {".", ZoekSoort::Geen, "", ""},
    };
    for (const auto& g : gevallen) {
        const auto z = BepaalZoekopdracht(QString::fromUtf8(g.tekst));
        EXPECT_EQ(z.soort, g.soort) << g.tekst;
        // What goes back in the field and what is searched for are checked apart: " Berg" keeps
        // its leading blank in the field but is searched for as "Berg".
        EXPECT_EQ(z.vakTekst, QString::fromUtf8(g.vak)) << g.tekst;
        EXPECT_EQ(z.zoektekst, QString::fromUtf8(g.zoek)) << g.tekst;
    }
}

TEST(RelationRules, NumbersBecomeKeysOfTheWidth)
{
    // The leading digits are read as a number and then padded to the width. So 00012 still fits in
    // four, 12345 does not and gives an empty key, 12ab counts as 12, and abc gives nothing. Width
    // 0 means no padding, which turns 012 into 12.
    const struct { const char* getypt; int breedte; const char* sleutel; } gevallen[] = {
        {"12", 4, "0012"}, {"0012", 4, "0012"}, {"1010", 4, "1010"}, {"12345", 4, ""}, {"00012", 4, "0012"},
        {"12", 0, "12"},   {"012", 0, "12"},    {"abc", 4, ""},      {"12ab", 4, "0012"}, {" 7 ", 8, "00000007"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(tabellen::RelnrSleutel(QString::fromUtf8(g.getypt), g.breedte), QString::fromUtf8(g.sleutel)) << g.getypt;
    // The proposal is the counter plus the step, padded to the width: 1000 + 10 = 1010.
    EXPECT_EQ(VoorgesteldNummer(QStringLiteral("1000"), 10, 4), QStringLiteral("1010"));
    EXPECT_EQ(VoorgesteldNummer(QStringLiteral("00001000"), 10, 8), QStringLiteral("00001010"));
    EXPECT_EQ(NieuwRelatienummer(QStringLiteral("250"), 4), QStringLiteral("0250"));
    // A number that is not numeric is trimmed but gets no zeros in front.
    EXPECT_EQ(NieuwRelatienummer(QStringLiteral(" A1 "), 4), QStringLiteral("A1"));
    // The counter is kept without leading zeros, which is why the saving tests below expect 250
    // after storing relation 0250.
    EXPECT_EQ(TellerWaarde(QStringLiteral("0250")), QStringLiteral("250"));
}

class RelationSession : public RelatieTest {};

TEST_F(RelationSession, TheCoverOfTheBalanceByTheLimit)
{
    // The cover is the balance as a percentage of the limit: 1.500 / 1.000 gives 150,00 %. Exactly
    // 100 % is not yet red. With no limit, a limit of zero or a balance of zero, only the percent
    // sign remains. The last case would be 10.050 %, which cannot be shown and is not marked red
    // either.
    const struct { const char *saldo, *limiet, *tekst; bool rood; } gevallen[] = {
        {"1.500,00", "1.000,00", "150,00 %", true},  {"1.000,00", "1.000,00", "100,00 %", false},
        {"1.500,00", "", " %", false},               {"1.500,00", "0,00", " %", false},
        {"0,00", "1.000,00", " %", false},           {"-1.500,00", "1.000,00", "-150,00 %", false},
        {"100.500,00", "1.000,00", "n/a %", false}, // the shared number form stops at 1000
    };
    for (const auto& g : gevallen) {
        const auto d = BerekenDekking(s, QString::fromUtf8(g.saldo), QString::fromUtf8(g.limiet));
        EXPECT_EQ(d.tekst, QString::fromUtf8(g.tekst)) << g.saldo << " / " << g.limiet;
        EXPECT_EQ(d.rood, g.rood) << g.saldo << " / " << g.limiet;
    }
}

TEST_F(RelationSession, TheDiscountShowsWhatWasTyped)
{
    EXPECT_EQ(KortingTekst(s, QStringLiteral("12,50")), QStringLiteral("12,50"));
    // A point is accepted as the decimal sign too, and the result gets two decimals with a comma.
    // A blank entry becomes 0,00.
    EXPECT_EQ(KortingTekst(s, QStringLiteral("12.5")), QStringLiteral("12,50"));
    EXPECT_EQ(KortingTekst(s, QStringLiteral("7")), QStringLiteral("7,00"));
    EXPECT_EQ(KortingTekst(s, QStringLiteral(" ")), QStringLiteral("0,00"));
}

TEST_F(RelationSession, TheStoredFormsOfANewRelation)
{
    DialoogVeldenLijst v;
    v[0] = QStringLiteral("Berg/van der");
    v[2] = QStringLiteral("12a");
    v[4] = QStringLiteral("1234 AB");
    // The country codes come from the dialog values, position 40 for the relation and 43 for the
    // invoice address. Here -1 is a stored value in its own right, different from the 0 that an
    // empty entry gives.
    v[40] = QStringLiteral("-1");
    v[43] = QStringLiteral("3");
    RelatieInvoer in;
    in.nieuw = true;
    in.relnr = QStringLiteral("250");
    in.bankNr = QStringLiteral("12.34.56.789");
    // The other codes come by position as well: the third, 7, ends up in VertKode and the last, 2,
    // in BETAALWIJZE.
    in.codes = {-1, -1, 7, -1, -1, -1, -1, 2};
    in.korting = QStringLiteral("12,50");
    const tabellen::RelatieRij r = BouwRelatie(s, in, v, QStringLiteral("20120315"));
    EXPECT_EQ(r.relnr, QStringLiteral("0250"));
    // 1 stands for an active relation and 9 for one that is not, as the second record below shows.
    EXPECT_EQ(r.RecordKode, 1);
    EXPECT_EQ(r.bedrijfsnaam, QStringLiteral("Berg/van der"));
    // Text fields left empty are stored as a single blank, not as an empty text.
    EXPECT_EQ(r.Bedrijfsadres1, QStringLiteral(" "));
    EXPECT_EQ(r.Faktuurnaam, QStringLiteral(" "));
    EXPECT_EQ(r.KvkPlaats, QStringLiteral(" "));
    EXPECT_EQ(r.Memoveld, QStringLiteral(" "));
    EXPECT_EQ(r.Bedrijfspostkode, QStringLiteral("1234 AB"));
    // Derived while building the record from the postcode and house number of the dialog; nobody
    // fills it in.
    EXPECT_EQ(r.PostcodeHuisnrIndex, QStringLiteral("1234AB12a"));
    // The points of the bank number are dropped before storing.
    EXPECT_EQ(r.BankNr, QStringLiteral("123456789"));
    EXPECT_EQ(r.LIMIET, Currency());
    EXPECT_EQ(r.BetaalDagen, 0);
    EXPECT_EQ(r.BedrijfsLandkode, -1);
    EXPECT_EQ(r.BedrijfsAdelKode, 0) << "an empty entry is 0";
    EXPECT_EQ(r.FaktuurLandkode, 3);
    EXPECT_EQ(r.VertKode, 7);
    EXPECT_EQ(r.BETAALWIJZE, 2);
    EXPECT_EQ(r.KortingsPercentage, QStringLiteral("12,50"));
    EXPECT_EQ(r.MutatieDatum, QStringLiteral("20120315"));

    // The raw value has four decimals, so 10005040 is 1.000,5040. Rounded to the cent that is
    // 1.000,50, or 100050 cents.
    in.limiet = Currency::fromRaw(10005040); // 1.000,504: stored as it shows
    in.actueel = false;
    in.betaalDagen = QStringLiteral("30");
    const tabellen::RelatieRij r2 = BouwRelatie(s, in, v, QStringLiteral("20120315"));
    EXPECT_EQ(r2.LIMIET, Currency::fromCents(100050));
    EXPECT_EQ(r2.RecordKode, 9);
    EXPECT_EQ(r2.BetaalDagen, 30);
}

TEST_F(RelationSession, ReadingByNumberAndListsInTheOrderOfAnIndex)
{
    // The relations are added in an order that differs from both their numbers and their names, so
    // a list that merely returned them as added would fail.
    relatie(QStringLiteral("0020"), QStringLiteral("Zeeman"), QStringLiteral("Ede"));
    relatie(QStringLiteral("0100"), QStringLiteral("Adema"), QStringLiteral("Arnhem"));
    relatie(QStringLiteral("0003"), QStringLiteral("jansen"), QStringLiteral("ede"));
    const auto r = tabellen::LeesRelatie(s.database(), QStringLiteral("0100"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bedrijfsnaam, QStringLiteral("Adema"));
    EXPECT_EQ(r->RecordKode, 1);
    EXPECT_EQ(r->Memoveld, QString()) << "Null reads as empty";
    // The reader looks for the exact key and does not pad, so "100" does not find 0100. Callers
    // have to bring the number to its width first.
    EXPECT_FALSE(tabellen::LeesRelatie(s.database(), QStringLiteral("100")));
    EXPECT_TRUE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0003")));

    auto nummers = [](const std::vector<tabellen::RelatieRegel>& l) {
        QStringList n;
        for (const auto& r : l)
            n << r.relnr;
        return n.join(u',');
    };
    EXPECT_EQ(nummers(tabellen::RelatieLijst(s.database(), tabellen::RelatieIndex::PrimaryKey)), QStringLiteral("0003,0020,0100"));
    // Case does not count in the order of names: jansen comes between Adema and Zeeman, where a
    // plain comparison of characters would put it last.
    EXPECT_EQ(nummers(tabellen::RelatieLijst(s.database(), tabellen::RelatieIndex::Bedrijfsnaam)), QStringLiteral("0100,0003,0020"));
    EXPECT_EQ(nummers(tabellen::RelatieLijst(s.database(), tabellen::RelatieIndex::BedrijfsWoonplaats)), QStringLiteral("0100,0020,0003"))
        << "equal towns in any case keep the order they were added in";
}

TEST_F(RelationSession, SearchingOnTheStartOfNameTownAndPostcode)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Bergman BV"), QStringLiteral("EDE"), QStringLiteral("1234 AB"), "12a");
    relatie(QStringLiteral("0002"), QStringLiteral("bergen"), QStringLiteral("Ederveen"), QStringLiteral("1234 AC"), "3");
    relatie(QStringLiteral("0003"), QStringLiteral("Oberon"), QStringLiteral("Arnhem"), QStringLiteral("1234AB"), "7");
    relatie(QStringLiteral("0004"), QStringLiteral("Èlan"), QStringLiteral("Émmen"), QStringLiteral(""), "");
    relatie(QStringLiteral("0005"), QStringLiteral("èlsa"), QStringLiteral("émmer"), QStringLiteral(""), "");
    // Joins the numbers found into one text, so each check covers both which relations match and
    // the order they come in.
    auto gevonden = [&](tabellen::RelatieIndex i, const char* tekst) {
        QStringList n;
        for (const auto& r : tabellen::ZoekRelaties(s.database(), i, QString::fromUtf8(tekst)))
            n << r.relnr;
        return n.join(u',');
    };
    // The result follows the order of the index and not the numbers: bergen sorts before Bergman,
    // as e comes before m.
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::Bedrijfsnaam, "ber"), QStringLiteral("0002,0001"));
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::Bedrijfsnaam, "BERGM"), QStringLiteral("0001"));
    // Upper and lower case are also equal for accented letters, so one search finds both Èlan and
    // èlsa.
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::Bedrijfsnaam, "èl"), QStringLiteral("0004,0005"));
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::BedrijfsWoonplaats, "ede"), QStringLiteral("0001,0002"));
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::BedrijfsWoonplaats, "émm"), QStringLiteral("0004,0005"));
    // The search runs on the index without blanks, so the postcodes stored as 1234 AB and 1234AB
    // both match. 1234AB12a sorts before 1234AB7 because the texts are compared character by
    // character.
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::PostcodeHuisnrIndex, "1234AB"), QStringLiteral("0001,0003"));
    // The start of the house number may follow the postcode, which narrows the search to one
    // relation here. Case does not count in this index either.
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::PostcodeHuisnrIndex, "1234ab1"), QStringLiteral("0001"));
    // The search text itself is not stripped of blanks. The index holds none, so a blank finds
    // nothing, and it is up to the caller to take it out.
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::PostcodeHuisnrIndex, "1234 AB"), QString());
    EXPECT_EQ(gevonden(tabellen::RelatieIndex::Bedrijfsnaam, "~"), QString());
}

class RelationSaving : public RelatieTest {
protected:
    // Builds the smallest record of a new relation through BouwRelatie, so that the number is
    // padded and the empty fields get their stored form as they would from the screen. All codes
    // are set to -1.
    tabellen::RelatieRij nieuw(const QString& nr)
    {
        DialoogVeldenLijst v;
        v[0] = QStringLiteral("Nieuw");
        RelatieInvoer in;
        in.nieuw = true;
        in.relnr = nr;
        in.codes.fill(-1);
        return BouwRelatie(s, in, v, QStringLiteral("20120315"));
    }
    // Reads the counter from UserGegevens, a different table from the one that holds the
    // relations; this is why storing has to keep the two in step.
    QString teller() { return waarde(QStringLiteral("SELECT RelatieNr FROM UserGegevens")).toString(); }
};

TEST_F(RelationSaving, ANewRelationAndTheCounterTogether)
{
    // The first flag tells that the relation is new, the second that its number goes into the
    // counter.
    EXPECT_EQ(SlaRelatieOp(s.database(), nieuw(QStringLiteral("250")), true, true), RelatieOpslag::Opgeslagen);
    EXPECT_EQ(veld(QStringLiteral("0250"), QStringLiteral("bedrijfsnaam")).toString(), QStringLiteral("Nieuw"));
    EXPECT_EQ(veld(QStringLiteral("0250"), QStringLiteral("SALDO")).toCurrency(), Currency());
    EXPECT_EQ(teller(), QStringLiteral("250")) << "a lower number than the counter is taken too";

    // Without the counter flag only the relation.
    EXPECT_EQ(SlaRelatieOp(s.database(), nieuw(QStringLiteral("300")), true, false), RelatieOpslag::Opgeslagen);
    // The counter still has the number of the first relation, although 300 has been stored in
    // between.
    EXPECT_EQ(teller(), QStringLiteral("250"));
}

TEST_F(RelationSaving, ANumberInUseStoresNothing)
{
    relatie(QStringLiteral("1010"), QStringLiteral("Bestaand"));
    const auto voor = dump();
    // A number in use is reported through the result, not through an exception. The counter flag
    // is on here, so the counter must be held back as well.
    EXPECT_EQ(SlaRelatieOp(s.database(), nieuw(QStringLiteral("1010")), true, true), RelatieOpslag::NummerBestaat);
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(teller(), QStringLiteral("1000"));
}

TEST_F(RelationSaving, AFailedWriteLeavesEverythingAsItWas)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    const auto voor = dump();
    // Lets each write of the action fail in turn and calls the check after every failure, until an
    // attempt gets through. The return value is the number of writes that were made to fail.
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            try {
                return SlaRelatieOp(s.database(), nieuw(QStringLiteral("0250")), true, true) == RelatieOpslag::Opgeslagen;
            } catch (const db::DbError&) {
                // Turns the database error into a plain "not stored", so the helper can go on with
                // the next write.
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), voor) << "failing write " << n; });
    EXPECT_EQ(mislukt, 2) << "the relation and the counter";
    // The attempt after the last failure succeeds, so the counter ends at the new number. This
    // also shows that the earlier failures did not block a retry.
    EXPECT_EQ(teller(), QStringLiteral("250"));
}

TEST_F(RelationSaving, AChangeLeavesBalanceYearFiguresAndDate)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    // Read before the other booking, so this copy holds old figures by the time it is stored.
    auto r = *tabellen::LeesRelatie(s.database(), QStringLiteral("0001"));
    // Meanwhile another screen books on the relation.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ?, omzetlopendjaar = ?, MutatieDatum = '20120301'"),
        {Currency::fromUnits(125), Currency::fromUnits(400)});
    r.bedrijfsnaam = QStringLiteral("Gewijzigd");
    // A balance that differs from the 125 in the database. If storing wrote the whole record back,
    // the booking made in between would be lost.
    r.SALDO = Currency();
    r.MutatieDatum = QStringLiteral("20120315");
    EXPECT_EQ(SlaRelatieOp(s.database(), r, false, true), RelatieOpslag::Opgeslagen);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("bedrijfsnaam")).toString(), QStringLiteral("Gewijzigd"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("SALDO")).toCurrency(), Currency::fromUnits(125));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("omzetlopendjaar")).toCurrency(), Currency::fromUnits(400));
    // An existing date stays, even though the record carries a newer one. Only a date that is Null
    // gets filled in, as the check further down shows.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120301"));
    EXPECT_EQ(teller(), QStringLiteral("1000")) << "a change never touches the counter";

    sql(QStringLiteral("UPDATE RelatieGegevens SET MutatieDatum = NULL"));
    EXPECT_EQ(SlaRelatieOp(s.database(), r, false, false), RelatieOpslag::Opgeslagen);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120315"));

    r.relnr = QStringLiteral("0002");
    // A change to a number that is not in the register is reported and does not add the relation.
    EXPECT_EQ(SlaRelatieOp(s.database(), r, false, false), RelatieOpslag::Verdwenen);
}

TEST_F(RelationSaving, DeactivatingAndRemovingOnlyAtBalanceZero)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Nul"));
    // One cent is the smallest balance that must block both deactivating and removing.
    relatie(QStringLiteral("0002"), QStringLiteral("Cent"), QStringLiteral("Ede"), QStringLiteral("1234 AB"), "1", 0,
            Currency::fromCents(1));
    auto& d = s.database();
    EXPECT_EQ(DeactiveerRelatie(d, QStringLiteral("0002")), RelatieWijziging::SaldoNietNul);
    EXPECT_EQ(veld(QStringLiteral("0002"), QStringLiteral("RecordKode")).toInt(), 1);
    EXPECT_EQ(DeactiveerRelatie(d, QStringLiteral("0001")), RelatieWijziging::Gedaan);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("RecordKode")).toInt(), 9);
    // Reactivating puts the 9 back to 1, after which the relation can still be removed, as its
    // balance is zero.
    EXPECT_EQ(ReactiveerRelatie(d, QStringLiteral("0001")), RelatieWijziging::Gedaan);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("RecordKode")).toInt(), 1);
    EXPECT_EQ(VerwijderRelatie(d, QStringLiteral("0002")), RelatieWijziging::SaldoNietNul);
    EXPECT_TRUE(tabellen::BestaatRelatie(d, QStringLiteral("0002")));
    EXPECT_EQ(VerwijderRelatie(d, QStringLiteral("0001")), RelatieWijziging::Gedaan);
    EXPECT_FALSE(tabellen::BestaatRelatie(d, QStringLiteral("0001")));
    // Once the row is gone all three operations report the same, so a screen can tell a relation
    // that has disappeared from one with an open balance.
    EXPECT_EQ(VerwijderRelatie(d, QStringLiteral("0001")), RelatieWijziging::Verdwenen);
    EXPECT_EQ(DeactiveerRelatie(d, QStringLiteral("0001")), RelatieWijziging::Verdwenen);
    EXPECT_EQ(ReactiveerRelatie(d, QStringLiteral("0001")), RelatieWijziging::Verdwenen);
}

// The first four places take digits, and letters come only after four digits and are turned into
// capitals. A fifth digit is refused even with the caret in the middle. Signs such as a point or a
// hyphen pass, and so does Backspace, character 8.
TEST_F(RelationSession, TypingAPostcode)
{
    // (text, selection start, selection length, caret, key) -> key taken, emptied first
    const struct { const char* tekst; int selStart, selLengte, caret; char teken; char uit; bool leeg; } gevallen[] = {
        {"123", 3, 0, 3, '4', '4', false},   {"1234", 4, 0, 4, '5', 0, false},   {"1234", 4, 0, 4, 'a', 'A', false},
        {"1234A", 5, 0, 5, 'b', 'B', false}, {"1234 ", 5, 0, 5, 'b', 'B', false}, {"12", 2, 0, 2, 'a', 0, false},
        {"1234", 2, 0, 2, '5', 0, false},    {"1234", 2, 0, 2, '.', '.', false}, {"1234", 2, 0, 2, 8, 8, false},
        {"1234AB", 0, 6, 6, '9', '9', true}, {"12", 1, 0, 1, '-', '-', false},  {"", 0, 0, 0, 'x', 0, false},
    };
    for (const auto& g : gevallen) {
        // A refused key comes back as 0. When the whole text is selected, the key is judged as if
        // the field were empty: on a selected 1234AB the 9 is accepted, with the request to empty
        // the field first.
        const auto r = PostcodeToets(s, QString::fromUtf8(g.tekst), g.selStart, g.selLengte, g.caret, g.teken);
        EXPECT_EQ(r.teken, g.uit) << g.tekst << " + " << g.teken;
        EXPECT_EQ(r.eerstLeegmaken, g.leeg) << g.tekst << " + " << g.teken;
    }
}

TEST_F(RelationSession, TheNameFormWithThePrefixesOfTheYear)
{
    std::vector<CodeLijstRecord> lijst(2);
    lijst[0] = {-1, QStringLiteral("van")};
    lijst[1] = {-1, QStringLiteral("der")};
    // The prefixes are read from this file in the data folder of the session, so it has to be
    // there before the first name is formed.
    SchrijfCodeLijst(s.DataPad + QStringLiteral("voorzetsel.dat"), lijst);
    EXPECT_EQ(NaamVorm(s, QStringLiteral("van der berg")), QStringLiteral("van der Berg"));
    EXPECT_EQ(NaamVorm(s, QStringLiteral("kerkstraat")), QStringLiteral("Kerkstraat"));
    // Text in capitals is brought back to lower case first, then each word gets a capital. "De"
    // gets one too, because it is not in the list, while "van" and "der" above stay small.
    EXPECT_EQ(NaamVorm(s, QStringLiteral("DE LANGE BOOMGAARD")), QStringLiteral("De Lange Boomgaard"));
}

TEST_F(RelationSaving, TheAddressOfTheInvoiceEntry)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Berg/van der"));
    // The relation gets a balance and a note, two things the address dialog does not handle, to
    // see that they survive.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ?, Memoveld = 'notitie'"), {Currency::fromUnits(5)});
    // Only address fields are filled. The balance and the note of this record are left at their
    // defaults and must not reach the database.
    tabellen::RelatieRij a;
    a.relnr = QStringLiteral("0001");
    a.bedrijfsnaam = QStringLiteral("van der Berg");
    a.Faktuurnaam = QStringLiteral("");
    a.BedrijfsLandkode = -1;
    a.FaktuurTitelKode = 4;
    EXPECT_TRUE(SlaAdresgegevensOp(s.database(), a, QStringLiteral("20120315")));
    // The name is stored exactly as passed, in its readable form; it is not turned back into the
    // form with the slash.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("bedrijfsnaam")).toString(), QStringLiteral("van der Berg"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Faktuurnaam")).toString(), QStringLiteral(" "));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Bedrijfspostkode")).toString(), QStringLiteral(" "));
    // The postcode and house number of the passed record are empty, so the index is worked out
    // anew as empty, although the postcode itself is stored as a blank.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("PostcodeHuisnrIndex")).toString(), QString());
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120315"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("BedrijfsLandkode")).toInt(), -1);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("FaktuurTitelKode")).toInt(), 4);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Memoveld")).toString(), QStringLiteral("notitie"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("SALDO")).toCurrency(), Currency::fromUnits(5));
    a.relnr = QStringLiteral("0009");
    const auto voor = dump();
    // An unknown number gives false and adds no row, unlike the storing of a new relation.
    EXPECT_FALSE(SlaAdresgegevensOp(s.database(), a, QStringLiteral("20120315")));
    EXPECT_EQ(dump(), voor);
}

} // namespace
} // namespace tv::test
