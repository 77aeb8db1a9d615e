// The rules of the member record: the binding of the boxes, the postcode's typing rule, the
// proposal of new numbers, the list row with the call-name rule, and the save with the two
// counters in one transaction.
#include "members/LedenFixture.h"

#include "common/RapportLijst.h"
#include "common/Tekst.h"
#include "common/tabellen/Leden.h"
#include "members/Ledengegevens.h"
#include "platform/db/DbError.h"

namespace tv::test {
namespace {

using namespace tv::members;

// The tests that save or read members run on this fixture. The plain MemberBinding suite holds the
// rules that can be checked without stored members.
class MemberRecord : public LedenTest {
protected:
    // Both counters start at 9, so 10 is the next number for a member and for a family. The
    // expected counter values below build on that: 10 after an ordinary addition, still 9 after an
    // edit.
    void SetUp() override { instellingen(QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("9")); }

    // A complete addition as the screen gathers it.
    LidInvoer nieuw(const QString& regnr, const QString& gezinsnr)
    {
        // The keys of vakken are the box numbers of the binding table. Boxes 4, 9, 11, 12 and 14
        // are left out on purpose, so a save also has to cope with boxes that were not filled. The
        // texts are in the form a person sees or types, not the stored form: the date is "5 jan
        // 1950", the account number has its dots and the postcode has no space.
        LidInvoer in;
        in.nieuw = true;
        // Makes the save move the two counters along with the member row. Tests for edits, or for
        // numbers that did not come from the counters, switch it off again.
        in.tellers = true;
        in.vakken = {{0, regnr},
                     {1, gezinsnr},
                     {2, QStringLiteral("Jansen")},
                     {3, QStringLiteral("P.")},
                     {5, QStringLiteral("Dorpsstraat")},
                     {6, QStringLiteral("12A")},
                     {7, QStringLiteral("1234AB")},
                     {8, QStringLiteral("EDE")},
                     {10, QStringLiteral("5 jan 1950")},
                     {13, QStringLiteral("12.34.56.789")},
                     {15, QStringLiteral("piet@example.nl")}};
        in.geslacht = 0;
        // Today's date is handed in with the input, so the entry date a save writes is fixed at
        // 20120315 whatever day the tests run.
        in.vandaag = QStringLiteral("20120315");
        return in;
    }
};

TEST(MemberBinding, EveryBoxHasItsFieldFilterLimitAndForm)
{
    // One row per box, looked up by box number. The numbers do not run on (250 follows 15), so a
    // position in this table is not a box number.
    struct Geval {
        int vak;
        const char* veld;
        const char* filter;
        int lengte;
        LidWeergave weergave;
        bool hoofdletters;
    };
    using W = LidWeergave;
    const Geval gevallen[] = {
        {0, "Regnr", "numeriek", 10, W::Tekst, false},        {1, "gezinsNr", "numeriek", 10, W::Tekst, false},
        {2, "Achternaam", "", 40, W::Tekst, false},           {3, "Voorletters", "", 40, W::Tekst, false},
        {4, "Roepnaam", "", 40, W::Tekst, false},             {5, "Adres", "", 35, W::Tekst, false},
        {6, "Huisnr", "", 10, W::Tekst, true},                {7, "Postcode", "", 8, W::Postcode, false},
        {8, "Woonplaats", "", 35, W::Tekst, true},            {9, "Land", "", 40, W::Tekst, false},
        {10, "Gebdatum", "datum", 8, W::Datum, false},        {11, "TelefoonNr", "telefoon", 16, W::Tekst, false},
        {12, "MobielNr", "telefoon", 16, W::Tekst, false},
        // An IBAN in its groups fits both account boxes.
        {13, "BankNr", "bankrekening", 42, W::Bankrekening, false},
        {14, "PostbankNr", "bankrekening", 42, W::Girorekening, false},
        {15, "Email", "", 0, W::Tekst, false},
        {250, "MutatieDatum", "", 0, W::Datum, false},
    };
    // The loop visits only the boxes listed here. Without this check on the size, a box added to
    // the binding but not to this table would go unnoticed.
    ASSERT_EQ(members::LidVelden().size(), std::size(gevallen));
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.vak);
        const LidVeld& v = LidVeldVan(g.vak);
        // The names are C strings, so they are compared by content. EXPECT_EQ would compare the
        // two pointers.
        EXPECT_STREQ(v.veld, g.veld);
        EXPECT_STREQ(v.filter, g.filter);
        EXPECT_EQ(v.maxLengte, g.lengte);
        EXPECT_EQ(v.weergave, g.weergave);
        EXPECT_EQ(v.hoofdletters, g.hoofdletters);
        // There is no column for this flag because it holds for box 7 alone; every other row must
        // have it off.
        EXPECT_EQ(v.postcodeRegel, g.vak == 7);
    }
    // Comparing whole lists fixes the order as well as the texts. The order matters because the
    // record carries the choice as a number, as geslacht = 0 in the fixture does.
    EXPECT_EQ(GeslachtTeksten(), (QStringList{"Man", "Vrouw", "n.v.t."}));
    QStringList bestanden;
    for (const LidCodeLijst& l : LidCodeLijsten())
        bestanden << QLatin1String(l.bestand);
    // The order counts here too: a code is handed over by its index. lidsoort.dat stands at index
    // 2, and codes[2] = 4 in a later test ends up as 4 in the column lidsoort.
    EXPECT_EQ(bestanden, (QStringList{"relatie.dat", "burgstaat.dat", "lidsoort.dat", "lidgroep.dat", "mailkd.dat",
                                      "betkd.dat"}));
}

TEST(MemberBinding, ShownAndStoredForms)
{
    // An empty getoond beside a filled opgeslagen means that the shown text is not checked, only
    // that storing it gives the old value back.
    struct Geval {
        int vak;
        QString opgeslagen, getoond;
    };
    const Geval gevallen[] = {
        {10, "19500105", "5 jan 1950"},
        // Partial birth dates come back as they went in.
        {10, "19500000", ""},
        {10, "19500100", ""},
        {10, "", ""},
        {13, "123456789", "12.34.56.789"},
        {13, "1234567890", "1234.567.890"},
        {7, "1234 AB", "1234 AB"},
        {14, "1234567", "1234567"},
        {2, "de Vries", "de Vries"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.opgeslagen.toStdString());
        const LidVeld& v = LidVeldVan(g.vak);
        const QString getoond = ToonLidVeld(v, g.opgeslagen);
        // For "19500000" both conditions are false, so the shown form is left open. For "" the
        // second one is true, and an empty value must show as empty.
        if (!g.getoond.isEmpty() || g.opgeslagen.isEmpty()) {
            EXPECT_EQ(getoond, g.getoond);
        }
        // Stores the text that was really shown, not the expected one from the table. That makes
        // it a true round trip: opening a member and saving it untouched may not alter a value,
        // not even a birth date with only a year.
        EXPECT_EQ(OpslagLidVeld(v, getoond), g.opgeslagen);
    }
    // The round trip above starts from a value that already has its space. This one starts from
    // typed text without it, and the store form has to add it.
    EXPECT_EQ(OpslagLidVeld(LidVeldVan(7), QStringLiteral("1234AB")), QStringLiteral("1234 AB"));
    EXPECT_EQ(OpslagLidVeld(LidVeldVan(13), QStringLiteral("12.34.56.789")), QStringLiteral("123456789"));
}

TEST(MemberBinding, ThePostcodeTypingRule)
{
    // Needed for its session alone, which PostcodeToets takes as its first argument.
    TestAdministratie adm;
    // start and lengte are the caret and the size of the selection before the key arrives. uit is
    // the key that goes through: the same one, its capital, or 0 when it is refused.
    struct Geval {
        const char* tekst;
        int start, lengte;
        char toets;
        int uit;
    };
    // The caret decides as much as the text. In "1234" a letter is accepted at place 4, while at
    // place 2 even a digit is refused. In "1234AB" with all 6 characters selected the key will
    // replace everything, so '5' is judged as the first digit of a new postcode.
    const Geval gevallen[] = {
        {"", 0, 0, '1', '1'},          // digits while fewer than four stand there
        {"123", 3, 0, '4', '4'},
        {"123", 3, 0, 'a', 0},         // a letter before the fourth place
        {"1234", 4, 0, 'a', 'A'},      // after it a letter, in capitals
        {"1234", 4, 0, '5', 0},        // a fifth digit is refused
        {"1234", 2, 0, '5', 0},        // four digits and the caret among them: only Backspace and "."
        {"1234", 2, 0, '.', '.'},
        {"1234", 2, 0, 8, 8},
        {"1234AB", 0, 6, '5', '5'},    // a whole selected text counts as empty
        {"1234 A", 6, 0, 'b', 'B'},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + " " + g.toets);
        EXPECT_EQ(PostcodeToets(adm.session, QLatin1String(g.tekst), g.start, g.lengte, g.toets), g.uit);
    }
    // Counting goes on past other characters: 1, 2 and 4 count, while the letter, the space and
    // the B do not.
    EXPECT_EQ(CountDigits(QStringLiteral("12a4 B")), 3);
}

TEST(MemberBinding, TheProposalIsTheCountersPlusOne)
{
    // A counter that was never filled counts as 0, so a new administration starts with member 1 in
    // family 1.
    EXPECT_EQ(NieuweLidnummers(QString(), QString()).lidnummer, QStringLiteral("1"));
    EXPECT_EQ(NieuweLidnummers(QString(), QString()).gezinsnummer, QStringLiteral("1"));
    // The two counters are independent: 9 gives member 10, and " 41", with its leading space
    // ignored, gives family 42.
    EXPECT_EQ(NieuweLidnummers(QStringLiteral("9"), QStringLiteral(" 41")).lidnummer, QStringLiteral("10"));
    EXPECT_EQ(NieuweLidnummers(QStringLiteral("9"), QStringLiteral(" 41")).gezinsnummer, QStringLiteral("42"));
    // Far beyond 16 bits.
    EXPECT_EQ(NieuweLidnummers(QStringLiteral("99999"), QStringLiteral("40000")).lidnummer, QStringLiteral("100000"));
}

TEST(MemberBinding, TheListNamesByTheCallNameRule)
{
    // The ages in the table are reckoned on this day, 15 March 2012.
    const QString vandaag = QStringLiteral("20120315");
    struct Geval {
        RoepnaamOptie optie;
        const char* roepnaam;
        const char* gebdatum;
        const char* naam;
    };
    // The call name is for members younger than the limit, not for those who have just reached it.
    // Someone born on 31 December 2000 has not had a birthday yet in 2012 and is 11, so the call
    // name shows. Someone born on 15 March 2000 turns 12 on the day itself and gets the initials.
    const Geval gevallen[] = {
        {{true, 12}, "Piet", "20001231", "Jansen / Piet"}, // 11
        {{true, 12}, "Piet", "20000315", "Jansen / P."},   // exactly 12
        {{true, 12}, "Piet", "", "Jansen / P."},           // no birth date, no age
        {{true, 12}, " ", "20050101", "Jansen / P."},      // no call name
        {{false, 0}, "Piet", "20050101", "Jansen / P."},   // the option off
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.gebdatum);
        // The surname has spaces around it on purpose; the expected names show that they are
        // trimmed before the separator is added.
        tabellen::LidRegel l{.Regnr = QStringLiteral("7"), .gezinsNr = QStringLiteral("3"),
                             .Achternaam = QStringLiteral("  Jansen "), .Voorletters = QStringLiteral("P."),
                             .Roepnaam = QLatin1String(g.roepnaam), .Gebdatum = QLatin1String(g.gebdatum),
                             .recordcode = 1};
        EXPECT_EQ(LijstNaam(l, g.optie, vandaag), QLatin1String(g.naam));
    }
    // Record code 9 is the status VoerLidAf writes when a member is struck off. The name fields
    // stay empty to see what the list makes of them.
    tabellen::LidRegel leeg{.Regnr = QStringLiteral("7"), .gezinsNr = QStringLiteral("3"), .recordcode = 9};
    EXPECT_EQ(LijstNaam(leeg, {}, vandaag), QStringLiteral(" / ")) << "the separator stands without a name";
    const LijstRij r = LidLijstRij(leeg, {}, vandaag);
    // The tag carries the member number, because the first cell shows the family number and cannot
    // identify the row.
    EXPECT_EQ(r.tag, QStringLiteral("7"));
    EXPECT_TRUE(r.vet);
    EXPECT_EQ(r.cellen.at(0).alsTekst(), QStringLiteral("3")) << "the family number is the row's first cell";
}

TEST_F(MemberRecord, TheRoepnaamSettingGivesTheOption)
{
    struct Geval {
        const char* instelling;
        bool tonen;
        int leeftijd;
    };
    // The setting is stored as text. Zero, an empty text and a text that is no number all switch
    // the option off with age 0, and a fraction is rounded: 17.6 becomes 18.
    for (const Geval& g : {Geval{"12", true, 12}, Geval{"0", false, 0}, Geval{"", false, 0}, Geval{"abc", false, 0},
                           Geval{"17.6", true, 18}}) {
        SCOPED_TRACE(g.instelling);
        // Each round overwrites the setting of the round before, so the cases do not depend on
        // their order.
        sql(QStringLiteral("UPDATE UserGegevens SET Roepnaam = ?"), {QString::fromLatin1(g.instelling)});
        const RoepnaamOptie o = LeesRoepnaamOptie(s.database());
        EXPECT_EQ(o.tonen, g.tonen);
        EXPECT_EQ(o.leeftijd, g.leeftijd);
    }
}

TEST_F(MemberRecord, ANewMemberIsStoredInTheStoredForms)
{
    // Number 10 is what the counters at 9 would propose, so this is the ordinary course of an
    // addition.
    LidInvoer in = nieuw(QStringLiteral("10"), QStringLiteral("10"));
    in.codes[2] = 4;
    ASSERT_EQ(SlaLidOp(s.database(), in), LidOpslag::Opgeslagen);
    EXPECT_EQ(veld("10", "Gebdatum"), QStringLiteral("19500105"));
    EXPECT_EQ(veld("10", "BankNr"), QStringLiteral("123456789"));
    EXPECT_EQ(veld("10", "Postcode"), QStringLiteral("1234 AB"));
    // The input has no memo, and that is stored as one space, not as an empty text.
    EXPECT_EQ(veld("10", "LidMemo"), QStringLiteral(" "));
    // A code list in which nothing was chosen is stored as -1. Only codes[2] was set above.
    EXPECT_EQ(veld("10", "Gezinsrelatie"), QStringLiteral("-1"));
    EXPECT_EQ(veld("10", "lidsoort"), QStringLiteral("4"));
    EXPECT_EQ(veld("10", "recordcode"), QStringLiteral("1"));
    // Box 250 is not in the input; the date comes from in.vandaag.
    EXPECT_EQ(veld("10", "MutatieDatum"), QStringLiteral("20120315"));
    EXPECT_EQ(veld("10", "Roepnaam"), QString()) << "an empty box is an empty text";
    // Both counters take over the numbers of the saved member and move from 9 to 10.
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("10"));
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("10"));
}

TEST_F(MemberRecord, TheFamilyCounterNeverGoesBack)
{
    // Joining family 5 while the counter stands at 9.
    ASSERT_EQ(SlaLidOp(s.database(), nieuw(QStringLiteral("10"), QStringLiteral("5"))), LidOpslag::Opgeslagen);
    // The family counter keeps the higher of the two: with 9 standing and 5 typed it stays 9. Were
    // it to drop to 5, the next proposals would hand out family numbers already in use.
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("9"));
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("10"));
    EXPECT_EQ(NieuweLidnummers(s.database()).gezinsnummer, QStringLiteral("10"));
    // A new family 12 typed over the proposal 10.
    ASSERT_EQ(SlaLidOp(s.database(), nieuw(QStringLiteral("11"), QStringLiteral("12"))), LidOpslag::Opgeslagen);
    // 12 is above the standing 9, so now the counter does follow, and the numbers 10 and 11 are
    // skipped.
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("12"));
    EXPECT_EQ(NieuweLidnummers(s.database()).gezinsnummer, QStringLiteral("13"));
    // The member counter follows the number typed, also downward.
    ASSERT_EQ(SlaLidOp(s.database(), nieuw(QStringLiteral("3"), QStringLiteral("13"))), LidOpslag::Opgeslagen);
    // It stood at 11 after the previous save and goes back to 3. The same save brings the family
    // counter from 12 to 13, which is the value checked at the end.
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("3"));
    // Without numbers from the counters, the counters stay.
    LidInvoer zonder = nieuw(QStringLiteral("50"), QStringLiteral("50"));
    // 50 is higher than both counters, so if the save touched them here the checks below would
    // show it.
    zonder.tellers = false;
    ASSERT_EQ(SlaLidOp(s.database(), zonder), LidOpslag::Opgeslagen);
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("3"));
    EXPECT_EQ(teller("Gezinsnummer"), QStringLiteral("13"));
}

TEST_F(MemberRecord, AnEditKeepsStatusAndEntryDate)
{
    // Member 10 is struck off and has an old entry date, the two values an edit must leave alone.
    // Member 11 has no entry date, the one case in which an edit fills it in.
    lid(QStringLiteral("10"), QStringLiteral("Jansen"), {.mutatieDatum = QStringLiteral("20050101"), .recordcode = 9});
    lid(QStringLiteral("11"), QStringLiteral("Bakker"), {.mutatieDatum = QString()});
    LidInvoer in = nieuw(QStringLiteral("10"), QStringLiteral("10"));
    // With nieuw off the save changes the existing row whose number stands in vakken[0], and no
    // row is added.
    in.nieuw = false;
    in.tellers = false;
    in.vakken[2] = QStringLiteral("Jansen-de Wit");
    // The spaces around the memo must survive: unlike the surname in the list, this text is not
    // trimmed.
    in.memo = QStringLiteral("  verhuisd  ");
    ASSERT_EQ(SlaLidOp(s.database(), in), LidOpslag::Opgeslagen);
    EXPECT_EQ(veld("10", "Achternaam"), QStringLiteral("Jansen-de Wit"));
    EXPECT_EQ(veld("10", "recordcode"), QStringLiteral("9")) << "a struck-off member stays struck off";
    EXPECT_EQ(veld("10", "MutatieDatum"), QStringLiteral("20050101"));
    EXPECT_EQ(veld("10", "LidMemo"), QStringLiteral("  verhuisd  "));
    EXPECT_EQ(teller("LidNummer"), QStringLiteral("9"));
    // The same input is sent again for another member, so 11 also gets the other contents of this
    // record. Only its date and status are of interest here.
    in.vakken[0] = QStringLiteral("11");
    ASSERT_EQ(SlaLidOp(s.database(), in), LidOpslag::Opgeslagen);
    EXPECT_EQ(veld("11", "MutatieDatum"), QStringLiteral("20120315")) << "an empty entry date becomes today";
    EXPECT_EQ(veld("11", "recordcode"), QStringLiteral("1"));
    // A member removed meanwhile is a database error, and nothing is written.
    in.vakken[0] = QStringLiteral("99");
    // Taken after the two good saves, so the comparison concerns the failing one alone.
    const QString daarvoor = dump();
    EXPECT_THROW(SlaLidOp(s.database(), in), db::DbError);
    EXPECT_EQ(dump(), daarvoor);
}

TEST_F(MemberRecord, ANumberTakenMeanwhileChangesNothing)
{
    // A second connection to the same database file plays a colleague who saves member 10 after
    // this screen got its proposal.
    auto ander = db::Database::open(s.database().path());
    ander->execute(QStringLiteral("INSERT INTO LedenGegevens (Regnr, gezinsNr, Achternaam, recordcode) "
                                  "VALUES ('10', '10', 'Ander', 1)"));
    const QString daarvoor = dump();
    // A number already taken is an expected outcome and comes back as a result the screen can act
    // on. A member that has vanished during an edit is thrown as a DbError instead.
    EXPECT_EQ(SlaLidOp(s.database(), nieuw(QStringLiteral("10"), QStringLiteral("10"))), LidOpslag::NummerBestaat);
    EXPECT_EQ(dump(), daarvoor);
}

TEST_F(MemberRecord, AFailureAtEitherWriteLeavesBothTablesAsTheyWere)
{
    // A new member takes two kinds of write, an INSERT for the row and an UPDATE for the counters.
    // Failing each in turn means that in one of the rounds the other write has already been done,
    // and only the rollback of the shared transaction can undo it.
    for (const char* bij : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(bij);
        const QString daarvoor = dump();
        // The hook is called with the text of a write and throws if it begins with the chosen
        // word, so the other write goes through normally.
        s.database().setWriteHook([bij](const QString& wat) {
            if (wat.startsWith(QLatin1String(bij)))
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
        EXPECT_THROW(SlaLidOp(s.database(), nieuw(QStringLiteral("10"), QStringLiteral("10"))), db::DbError);
        // Taken away at once, so that the fault does not outlive the save it is meant for.
        s.database().setWriteHook({});
        EXPECT_EQ(dump(), daarvoor);
    }
}

TEST_F(MemberRecord, StrikingOffChangesOnlyTheStatus)
{
    lid(QStringLiteral("10"), QStringLiteral("Jansen"));
    // Two fields joined into one text are enough to notice a change in either of them.
    const QString voor = veld("10", "Achternaam") + veld("10", "MutatieDatum");
    VoerLidAf(s.database(), QStringLiteral("10"));
    EXPECT_EQ(veld("10", "recordcode"), QStringLiteral("9"));
    EXPECT_EQ(veld("10", "Achternaam") + veld("10", "MutatieDatum"), voor);
    // Member 11 does not exist. Striking off an unknown number is an error and does not pass in
    // silence.
    EXPECT_THROW(VoerLidAf(s.database(), QStringLiteral("11")), db::DbError);
}

TEST_F(MemberRecord, TheReaderFindsTheFirstOfAFamily)
{
    // As text "10" comes before "2", so member 10 is the first of family 5 although 2 is the lower
    // number. Family 50 is there to show that "5" is matched as a whole number and not as a
    // beginning.
    lid(QStringLiteral("10"), QStringLiteral("Jansen"), {.gezinsNr = QStringLiteral("5"), .adres = QStringLiteral("Eerste")});
    lid(QStringLiteral("2"), QStringLiteral("Jansen"), {.gezinsNr = QStringLiteral("5"), .adres = QStringLiteral("Tweede")});
    lid(QStringLiteral("9"), QStringLiteral("Bakker"), {.gezinsNr = QStringLiteral("50")});
    ASSERT_TRUE(tabellen::EersteLidVanGezin(s.database(), QStringLiteral("5")));
    EXPECT_EQ(tabellen::EersteLidVanGezin(s.database(), QStringLiteral("5"))->Adres, QStringLiteral("Eerste"));
    EXPECT_FALSE(tabellen::EersteLidVanGezin(s.database(), QStringLiteral("6")));
    QStringList volgorde;
    for (const tabellen::LidRegel& l : tabellen::LedenLijst(s.database()))
        volgorde << l.Regnr;
    EXPECT_EQ(volgorde, (QStringList{"10", "2", "9"})) << "member numbers order as text";
}

// Leaving a box: what it shows next, its typing limit, and whether (and how) it refuses.
TEST_F(MemberRecord, LeavingABoxFormsOrRefusesItsText)
{
    using Oordeel = LidVakOordeel (*)(const Session&, const QString&);
    // The four functions share one signature, so a pointer in the first column lets one table test
    // them all.
    struct Geval {
        Oordeel oordeel;
        const char* getypt;
        const char* getoond;
        int maxLengte;
        const char* melding; // "" passes
        int icoon;
        const char* titel;
    };
    // The limit of 11 is the length of "15 mrt 2012", so a formatted date fits its box again. 31
    // February does not exist and empties the box. For the account numbers, the digits weighted 9
    // down to 1 add up to 165 for 123456789, which is 15 times 11, and to 164 for 123456788, which
    // is no multiple of 11.
    const Geval gevallen[] = {
        {&VerlaatPostcode, "1234AB", "1234 AB", 0, "", 0, ""},
        {&VerlaatPostcode, "", "", 0, "", 0, ""},
        // Kept as typed for the person to correct.
        {&VerlaatPostcode, "12AB3", "12AB3", 0, "Postcode dient te voldoen aan het formaat : 1111AA - Opnieuw invoeren s.v.p.",
         ui::vbInformation, "Foutieve of incomplete postcode!"},
        {&VerlaatGebdatum, "150312", "15 mrt 2012", 11, "", 0, ""},
        {&VerlaatGebdatum, "", "", 11, "", 0, ""},
        // Emptied, and the limit of the digits stays.
        {&VerlaatGebdatum, "31022012", "", 0, "Er is geen correcte datum ingegeven.", ui::vbExclamation, ""},
        {&VerlaatBanknr, "123456789", "12.34.56.789", 0, "", 0, ""},
        {&VerlaatBanknr, "123456788", "123456788", 0, "Onjuist bankgironummer ingevuld...opnieuw s.v.p.", ui::vbCritical,
         "Tresvana"},
        {&VerlaatGironr, "NL20INGB0001234567", "NL20 INGB 0001 2345 67", 0, "", 0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        const LidVakOordeel o = g.oordeel(s, QLatin1String(g.getypt));
        EXPECT_EQ(o.getoond, QLatin1String(g.getoond));
        EXPECT_EQ(o.maxLengte, g.maxLengte);
        // An empty melding stands for a box that may be left. The case stops here on a mismatch,
        // before the parts of a refusal are compared.
        ASSERT_EQ(bool(o.weigering), *g.melding != 0);
        if (o.weigering) {
            EXPECT_EQ(o.weigering->melding, QLatin1String(g.melding));
            EXPECT_EQ(o.weigering->icoon, g.icoon);
            EXPECT_EQ(o.weigering->titel, QLatin1String(g.titel));
            EXPECT_EQ(o.weigering->veld, -1); // the box being left keeps the focus
        }
    }
}

// Entering a box: the bank and giro numbers lose their groups, a date shows its digits with
// a limit of 8; any other box (and an empty date) stays as it is.
TEST(MemberBinding, EnteringABoxShowsItsEditingForm)
{
    // nullopt in tekst means that the box keeps what it shows, which is something else than being
    // emptied. An empty date does get its limit of 8, since a date may be typed there.
    struct Geval {
        LidVak vak;
        const char* getoond;
        std::optional<const char*> tekst;
        int maxLengte;
    };
    const Geval gevallen[] = {
        {LidVak::Banknr, "12.34.56.789", "123456789", 0},
        {LidVak::Gironr, "NL20 INGB 0001 2345 67", "NL20INGB0001234567", 0},
        {LidVak::Gebdatum, "5 jan 1950", "05011950", 8},
        {LidVak::Gebdatum, "", std::nullopt, 8},
        {LidVak::Postcode, "1234 AB", std::nullopt, 0},
        {LidVak::Achternaam, "Jansen", std::nullopt, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getoond);
        // "5 jan 1950" becomes day, month and year in digits, 05011950, exactly the 8 characters
        // allowed. It is the counterpart of leaving the box, where the limit goes back to 11.
        const LidVakBinnen b = LidVakBijBinnenkomst(g.vak, QString::fromUtf8(g.getoond));
        EXPECT_EQ(b.maxLengte, g.maxLengte);
        ASSERT_EQ(bool(b.tekst), bool(g.tekst));
        if (b.tekst) {
            EXPECT_EQ(*b.tekst, QLatin1String(*g.tekst));
        }
    }
}

TEST(MemberBinding, OnlyANumberTypedWhileBrowsingIsLookedUp)
{
    // The second argument says that a member is shown, the third that an addition is under way.
    // Either one rules out a search, and so does a number of spaces only.
    EXPECT_TRUE(ZoekGetyptLidnummer(QStringLiteral("7"), false, false));
    EXPECT_FALSE(ZoekGetyptLidnummer(QStringLiteral(" "), false, false));
    EXPECT_FALSE(ZoekGetyptLidnummer(QStringLiteral("7"), true, false)) << "the number of a member shown";
    EXPECT_FALSE(ZoekGetyptLidnummer(QStringLiteral("7"), false, true)) << "an addition";
}

TEST_F(MemberRecord, AnotherFamilyNumberTakesTheFamilysAddress)
{
    // Both members belong to family 5 and have different addresses. Number 10 comes first, so its
    // address is the one expected, not "Tweede".
    lid(QStringLiteral("10"), QStringLiteral("Jansen"),
        {.gezinsNr = QStringLiteral("5"), .adres = QStringLiteral("Dorpsstraat"), .huisnr = QStringLiteral("12"),
         .postcode = QStringLiteral("1234AB"), .woonplaats = QStringLiteral("EDE"), .land = QStringLiteral("NL")});
    lid(QStringLiteral("11"), QStringLiteral("Jansen"), {.gezinsNr = QStringLiteral("5"), .adres = QStringLiteral("Tweede")});
    const std::optional<GezinsAdres> a = AdresVanGezin(s.database(), QStringLiteral("5"), QString());
    ASSERT_TRUE(a);
    // The postcode was stored without a space and comes back with one, ready to be put in the box.
    EXPECT_EQ(QStringList({a->adres, a->huisnr, a->postcode, a->woonplaats, a->land}),
              QStringList({"Dorpsstraat", "12", "1234 AB", "EDE", "NL"}));
    // The third argument is the family number that was proposed. If the typed number equals it, no
    // address is taken over, even though family 5 has members.
    EXPECT_FALSE(AdresVanGezin(s.database(), QStringLiteral("5"), QStringLiteral("5"))) << "the number proposed";
    EXPECT_FALSE(AdresVanGezin(s.database(), QStringLiteral("6"), QString())) << "no member has it";
}

} // namespace
} // namespace tv::test
