// The settings record without widgets: the mapping table, creation, store conversions,
// registry values, the save checks, the default VAT codes and the field rules.
#include "common/SepaRegels.h"
#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "settings/Instellingen.h"
#include "settings/InstellingenFixture.h"
#include "support/Fixture.h"
#include "support/Gevonden.h"

#include <set>

#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::settings;

namespace tv {
namespace {

using db::Value;

// Test administration on top of the shared fixture, for tests that need a settings record which
// already exists. It gets its values through the real create and load calls, so what a test
// changes afterwards starts from what the program itself would have stored.
struct Administratie : test::InstellingenAdministratie {
    // The screen's values after creating and loading the record.
    InstellingenWaarden gemaakt()
    {
        // With no record yet, the first save creates one and does not store the passed values, so
        // an empty set will do. Calling this twice on one administration would fail here, because
        // the second save finds a record. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        EXPECT_EQ(SaveUserGegevens(session, {}), InstellingenOpslag::Aangemaakt);
        InstellingenWaarden w;
        EXPECT_TRUE(LoadUserGegevens(session, w));
        return w;
    }
};

// Guards the mapping between record fields and numbered boxes by position: entry i must name
// column i. Adding, dropping or moving a column therefore means changing the table at the same
// place.
TEST(SettingsTable, EveryFieldOfTheTableOnceAndEveryBoxOnce)
{
    test::TestAdministratie a;
    const auto& info = a.session.database().tableInfo("UserGegevens");
    const auto& tabel = UserGegevensVelden();
    // Must hold before the loop starts, since the loop uses the table's index on the column list
    // as well.
    ASSERT_EQ(tabel.size(), info.columns.size());
    std::set<int> boxen;
    for (size_t i = 0; i < tabel.size(); ++i) {
        EXPECT_EQ(tabel[i].veld, info.columns[i].name) << "field order of the record";
        // A negative box number marks a field without a box on the screen. Such fields may occur
        // often, so they stay out of the duplicate check; for the others insert reports false when
        // the number was already taken.
        if (tabel[i].box >= 0) {
            EXPECT_TRUE(boxen.insert(tabel[i].box).second) << tabel[i].box;
        }
    }
    EXPECT_EQ(VeldVanBox(63)->veld, "GrbrekKortingHoog");
    // The record spells this field FAKTNR, so the lookup by name must ignore case.
    EXPECT_EQ(tv::test::aanwezig(ZoekVeldKoppeling("faktnr"), "ZoekVeldKoppeling").box, 31);
}

TEST(SettingsCreation, ANewRecordHoldsTheCreatedValuesAndTouchesNoRegistryValue)
{
    Administratie a;
    // Set before the creating save, because the new record takes its Administratienummer from the
    // session.
    a.session.HuidigAdminNr = "07";
    // Two values are put in the registry beforehand and a third, PrintArceringSterkte, is not.
    // Creation must leave the first two as they are and must not add the third.
    a.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, "PrintArcering", "1");
    a.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, "DagControle", "1");
    EXPECT_EQ(SaveUserGegevens(a.session, {}), InstellingenOpslag::Aangemaakt);
    EXPECT_EQ(a.session.UserGegevens().recordCount(), 1);
    // Account numbers start as zeros in the width of PositiesGrbnr: 8 positions give "00000000".
    // The values -1 for Telebank and subadminsoort mean that no option has been chosen yet.
    const std::vector<std::pair<const char*, Value>> verwacht = {
        {"Administratienummer", "07"}, {"Naam", "Kerk Centrum"}, {"Adres", "Kerkstraat"}, {"Huisnummer", "12"},
        {"Postkode", "1234AB"}, {"Woonplaats", "UTRECHT"}, {"Boekjaar", "2012"}, {"Periode", 1},
        {"KontaktPersoon", ""}, {"BTWOptie", false}, {"DebiteurDagen1", 30}, {"DebiteurDagen3", 90},
        {"KrediteurDagen1", 20}, {"KrediteurDagen3", 60}, {"RelatieNr", "10000000"}, {"RelNrInc", 1},
        {"FAKTNR", "20010000"}, {"GrbrekResultaat", "00000000"}, {"GrbRekEuroVerschil", "00000000"},
        {"PositiesGrbnr", 8}, {"PositiesSubTelling", 2}, {"EtiketHorizontaal", 3}, {"EtiketVertikaal", 6},
        {"EtiketKopSpatie", 1}, {"StandaardEtiket8X3", "3/8/1/2/2"}, {"StandaardEtiket7X2", "2/7/1/2/2"},
        {"PakketNummer", "20123"}, {"VersieNummer", "10."}, {"EuroValuta", true}, {"Telebank", -1},
        {"Regnr", 0}, {"Denominatie", 3}, {"subadminsoort", -1}, {"Prospectnummer", 0}, {"TelebankPad", ""},
    };
    // Both sides are compared as text, so a difference in type alone, such as a number against a
    // string with the same digits, does not fail the test.
    for (const auto& [naam, waarde] : verwacht)
        EXPECT_EQ(a.veld(naam).toString(), waarde.toString()) << naam;
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArcering"), "1");
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArceringSterkte"), "");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "DagControle"), "1");
}

TEST(SettingsLoading, ConversionsOnLoadAndTheGlobalsThatFollow)
{
    Administratie a;
    // Called only for its effect: the record must exist before it can be edited directly below.
    a.gemaakt();
    db::Recordset& u = a.session.UserGegevens();
    u.moveFirst();
    // Writes to the record itself, past the save rules, so that loading meets values a save would
    // have stored differently, such as a postcode with blanks or a subadminsoort of 0.
    u.edit();
    u.setField("BankNr", "123456789");
    u.setField("incassorekening", "1234567890");
    u.setField("PostPostkode", "99 99 Z");
    u.setField("BTWNr", "NL001");
    u.setField("Denominatie", -1);
    u.setField("subadminsoort", 0);
    u.setField("PositiesGrbnr", 6);
    u.setField("RegNrGemeente", "55");
    u.update();
    // The globals get values that differ from what the load must produce. Shading is on with level
    // 0, which is none of the known levels, and Denominatie is 0 while the record holds -1.
    a.session.PrintArceringSterkte = 0;
    a.session.PrintArcering = true;
    a.session.Denominatie = 0;
    InstellingenWaarden w;
    ASSERT_TRUE(LoadUserGegevens(a.session, w));
    // Created as "1234AB"; a postcode of six characters is shown with a blank after the fourth.
    // "99 99 Z" leaves only five characters without its blanks, so it gets none.
    EXPECT_EQ(w.box(4), "1234 AB");
    EXPECT_EQ(w.box(8), "9999Z") << "another length comes back without its blanks";
    // Nine digits are grouped 2-2-2-3 and ten digits 4-3-3. Saving takes the dots out again.
    EXPECT_EQ(w.box(15), "12.34.56.789");
    EXPECT_EQ(w.box(101), "1234.567.890");
    // The entry is absent from the map, which is not the same as an empty text. BTWOptie is still
    // off from creation, although the record does hold a number.
    EXPECT_FALSE(w.tekst.contains(20)) << "the VAT number is not shown without the VAT option";
    EXPECT_FALSE(w.tekst.contains(120)) << "the registration number only with PKN";
    EXPECT_EQ(w.OptDenominatie, -1);
    EXPECT_EQ(a.session.Denominatie, -1);
    EXPECT_EQ(w.OptSubadmin, 0) << "a stored 0 still switches on 'Niet van toepassing'";
    // The account width in the session follows the record on load; account lookups rely on it to
    // fill up short numbers.
    EXPECT_EQ(a.session.PositiesGrbnr, 6);
    EXPECT_FALSE(w.chkPrintArcering) << "a level other than the four loads as shading off";
    EXPECT_EQ(w.optArcering, -1);
}

// The store of one box, by its rule.
struct StoreGeval {
    int box;
    QString tekst;
    const char* veld;
    Value verwacht;
};

TEST(SettingsSaving, EveryBoxIsStoredByItsRule)
{
    Administratie a;
    // Loaded once and copied for each case. Every save writes the whole record, so starting from
    // the same values keeps one case from leaving its text behind for the next.
    const InstellingenWaarden basis = a.gemaakt();
    // An empty or "0" number falls back to a default that differs per field: "00000001" for the
    // next numbers, zeros for an account, 1 for the increment. Other input is not padded: "12"
    // stays "12". For number fields the leading digits count, so "45x" becomes 45.
    const std::vector<StoreGeval> gevallen = {
        {4, "1234 AB", "Postkode", "1234AB"},
        {15, "12.34.56.789", "BankNr", "123456789"},
        {15, "12.34.56", "BankNr", "12.34.56"},          // a dotted text of another length keeps its dots
        {101, "1234.567.890", "incassorekening", "1234567890"},
        {29, "", "RelatieNr", "00000001"},
        {29, "0", "RelatieNr", "00000001"},
        {29, "123", "RelatieNr", "123"},                 // typed without leading zeros: stored as typed
        {30, "", "RelNrInc", 1},
        {31, "", "FAKTNR", "00000001"},
        {32, "", "GrbrekResultaat", "00000000"},
        {63, "0", "GrbrekKortingHoog", "00000000"},
        {60, "12", "GrbRekUitzoeken", "12"},
        {23, "45x", "DebiteurDagen1", 45},
        {90, "", "Prospectnummer", 0},
    };
    for (const StoreGeval& g : gevallen) {
        InstellingenWaarden w = basis;
        w.tekst[g.box] = g.tekst;
        // The record exists already, so the result is Opgeslagen and not Aangemaakt. A failed save
        // ends the test, because the field read next would still hold the previous case's value.
        ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
        EXPECT_EQ(a.veld(g.veld).toString(), g.verwacht.toString()) << g.veld << " from '" << g.tekst.toStdString() << "'";
    }
}

// Three saves of the same screen values with only the options changed, which shows that the
// options decide whether the texts of boxes 34 and 120 reach the record.
TEST(SettingsSaving, OptionsChecksAndTheFieldsNoBoxShows)
{
    Administratie a;
    InstellingenWaarden w = a.gemaakt();
    // Box 50 holds the number of account positions. Going from 8 to 6 also changes the width of
    // the zero accounts written by the same save.
    w.tekst[50] = "6";
    w.tekst[120] = "77";
    w.tekst[121] = "88";
    w.tekst[34] = "100";
    w.OptDenominatie = 1;
    // Option 0 is stored as -1, so the option number and the stored number differ here, while
    // option 3 further down is stored as 3.
    w.OptSubadmin = 0;
    w.Telebank = -1;
    w.BTWCheck = true;
    ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
    EXPECT_EQ(a.veld("Denominatie").toInt(), 1);
    EXPECT_EQ(a.veld("RegNrGemeente").toString(), "") << "emptied with another denomination";
    EXPECT_EQ(a.veld("subadminsoort").toInt(), -1) << "'Niet van toepassing' is stored as -1";
    // Box 34 holds "100", but LidNummer is emptied with this option. The last save, with option 3,
    // does store it.
    EXPECT_EQ(a.veld("LidNummer").toString(), "");
    EXPECT_EQ(a.veld("Telebank").toInt(), -1) << "no option on leaves it";
    EXPECT_EQ(a.veld("GrbRekEuroVerschil").toString(), "000000") << "zeros of the new width";
    EXPECT_EQ(a.veld("GrbrekResultaat").toString(), "000000");
    // Creation gave "20123" here, 1 for Periode, 3 for EtiketHorizontaal and "3/8/1/2/2" for the
    // label layout. Saving an existing record overwrites these with empty or zero values, so the
    // created values do not outlive the first save.
    EXPECT_EQ(a.veld("PakketNummer").toString(), "0");
    EXPECT_EQ(a.veld("Periode").toInt(), 0);
    EXPECT_EQ(a.veld("EigenEtiketLayout").toBool(), true);
    EXPECT_EQ(a.veld("StandaardEtiket8X3").toString(), "");
    EXPECT_EQ(a.veld("EtiketHorizontaal").toInt(), 0);
    EXPECT_TRUE(a.session.BTWOptie);
    EXPECT_EQ(a.session.PositiesGrbnr, 6);

    // Boxes 120 and 121 were not touched in w, so "77" and "88" can now be stored after all:
    // emptying a field in the record does not empty the screen's values.
    w.OptDenominatie = 0;
    w.OptSubadmin = -1;
    w.Telebank = 3;
    ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
    EXPECT_EQ(a.veld("RegNrGemeente").toString(), "77");
    EXPECT_EQ(a.veld("Classisnr").toString(), "88");
    EXPECT_EQ(a.veld("subadminsoort").toInt(), -1) << "no option on leaves it as it was";
    EXPECT_EQ(a.veld("Telebank").toInt(), 3);
    // The 3 comes from the load after creation. Two saves with options 1 and 0 did not change it;
    // only a load brings this global in line with the record.
    EXPECT_EQ(a.session.Denominatie, 3) << "a store leaves the denomination global";

    w.OptSubadmin = 3;
    ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
    EXPECT_EQ(a.veld("subadminsoort").toInt(), 3);
    EXPECT_EQ(a.veld("LidNummer").toString(), "100");
}

// One save writes to three places: the record, the registry and the session globals. The shading
// values go to the machine's part of the registry, the others checked here to the user's part.
TEST(SettingsSaving, RegistryValuesAndMemberLinkFollowTheStore)
{
    Administratie a;
    InstellingenWaarden w = a.gemaakt();
    w.chkPrintArcering = true;
    // The option is a position in the list of grey levels, not the level itself: option 3 is
    // written as 235.
    w.optArcering = 3;
    w.chkWeekDay = true;
    w.chkVVBAutoBedrag = true;
    w.chkVVBBankGiro = false;
    w.chkVVBBetaalwijze = true;
    w.tekst[19] = "/leden/";
    // With the member link off, the record's vvbpad stays empty, yet the chosen folder still goes
    // to the registry and the session. Switching the link on later then finds the folder again.
    w.VVBCheck = false;
    w.VVBFolderLijst[0] = "/leden/Data01/";
    // Selects the entry of VVBFolderLijst that is used as the data folder, so list and choice must
    // be set together.
    w.vvbKeuze = 0;
    w.tekst[66] = "1234";
    ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArcering"), "1");
    EXPECT_EQ(a.reg(HKEY_LOCAL_MACHINE, "PrintArceringSterkte"), "235");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "DagControle"), "1");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBAutoBedragPeriode"), "1");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBBankGiroUpdate"), "0");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBRootPath01"), "/leden/");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBDataPath01"), "/leden/Data01/") << "written whatever VVBCheck shows";
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBSubAdminRekening"), "1234");
    EXPECT_EQ(a.veld("vvbpad").toString(), "") << "the link is off";
    EXPECT_TRUE(a.session.PrintArcering);
    EXPECT_EQ(a.session.PrintArceringSterkte, 235);
    EXPECT_TRUE(a.session.VVBAutoBedragPeriode);
    EXPECT_FALSE(a.session.VVBBankGiroUpdate);
    EXPECT_EQ(a.session.VVBDataPad, "/leden/Data01/");

    // Emptying the folder and the sub-administration account leaves their registry values.
    w.tekst[19] = "";
    w.tekst[66] = "";
    w.VVBCheck = true;
    ASSERT_EQ(SaveUserGegevens(a.session, w), InstellingenOpslag::Opgeslagen);
    // From here on session and registry differ: the global is emptied, but the registry keeps the
    // last folder that was filled in.
    EXPECT_EQ(a.session.VVBRootPad, "");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBRootPath01"), "/leden/");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "VVBSubAdminRekening"), "1234");
    // Folder list and choice are still those of the first save; only VVBCheck changed, and that
    // alone puts the path in the record.
    EXPECT_EQ(a.veld("vvbpad").toString(), "/leden/Data01/");
}

TEST(SettingsSaving, AFailingWriteStoresNothingAnywhere)
{
    Administratie a;
    InstellingenWaarden w = a.gemaakt();
    w.tekst[0] = "Nieuwe naam";
    w.chkWeekDay = true;
    w.tekst[50] = "5";
    // Set after gemaakt(), because creating the record is a write too and would fail on the hook.
    a.session.database().setWriteHook([](const QString&) { throw db::DbError(db::DbError::Kind::InjectedFault, "schijf vol"); });
    QString fout;
    EXPECT_EQ(SaveUserGegevens(a.session, w, &fout), InstellingenOpslag::Mislukt);
    // An empty function takes the hook away again before the results are examined.
    a.session.database().setWriteHook({});
    EXPECT_FALSE(fout.isEmpty());
    // One value from each place a save reaches: the record, the registry and the session. A failed
    // record write must leave all three as they were, so registry and globals may not be changed
    // ahead of it for good.
    EXPECT_EQ(a.veld("Naam").toString(), "Kerk Centrum");
    EXPECT_EQ(a.reg(HKEY_CURRENT_USER, "DagControle"), "");
    EXPECT_EQ(a.session.PositiesGrbnr, 8);
}

// The save checks, in their order.
TEST(SettingsCheck, ChecksRunInOrderWithTheirTextsAndFocus)
{
    Administratie a;
    const InstellingenWaarden goed = a.gemaakt();
    // The created values pass every check, so in each case below only the changed boxes can cause
    // the message.
    EXPECT_FALSE(ControleerInstellingen(goed));
    struct Geval {
        std::vector<std::pair<int, QString>> boxen;
        QString melding;
        int focus;
        int pagina;
    };
    // The first failure wins: with name and address both missing, only the name is reported, and
    // blanks count as missing. Discount accounts are compared without surrounding blanks, so
    // "1234" equals " 1234". A focus of -1 means that no box gets the focus.
    const std::vector<Geval> gevallen = {
        {{{0, "  "}, {2, ""}}, "De naam dient ingevuld te zijn.", 0, 0},
        {{{2, ""}}, "Het adres dient ingevuld te zijn.", 2, 0},
        {{{3, ""}}, "Het huisnummer dient ingevuld te zijn.", 3, 0},
        {{{4, ""}}, "De postcode dient ingevuld te zijn.", 4, 0},
        {{{5, ""}}, "De woonplaats dient ingevuld te zijn.", 5, 0},
        {{{24, ""}, {26, ""}}, "Debiteur ouderdomscriteria dient ingevuld te zijn.", 24, 1},
        {{{27, ""}}, "Krediteur ouderdomscriteria dient ingevuld te zijn.", 27, 1},
        {{{54, ""}}, "Minimaal 3 en maximaal 8 posities toegestaan...", 54, 2},
        {{{63, "1234"}, {64, "1234"}}, "Grootboekrekening voor Korting-Hoog en Korting-Laag mogen niet aan elkaar gelijk zijn..", -1, 0},
        {{{63, "1234"}, {65, " 1234"}}, "Grootboekrekening voor Korting-Hoog en Korting-Nul mogen niet aan elkaar gelijk zijn..", -1, 0},
        {{{64, "77"}, {65, "77"}}, "Grootboekrekening voor Korting-Laag en Korting-Nul mogen niet aan elkaar gelijk zijn..", -1, 0},
        // The SEPA files' creditor identifier and own BIC, on the page "ClieOp 03".
        {{{102, "NL68ZZZ123456780000"}},
         common::OngeldigIncassantIdMelding + " De controlecijfers van het incassant-ID kloppen niet.", 102, 8},
        {{{102, "NL69"}}, common::OngeldigIncassantIdMelding + " Een incassant-ID telt 8 tot 35 tekens.", 102, 8},
        {{{103, "ABNANL2"}}, common::OngeldigeBicMelding, 103, 8},
    };
    for (const Geval& g : gevallen) {
        InstellingenWaarden w = goed;
        for (const auto& [box, t] : g.boxen)
            w.tekst[box] = t;
        const auto f = ControleerInstellingen(w);
        ASSERT_TRUE(f) << g.melding.toStdString();
        EXPECT_EQ(f->melding, g.melding);
        EXPECT_EQ(f->veld, g.focus);
        EXPECT_EQ(f->pagina, g.pagina);
    }
    // A right creditor identifier and BIC, or none, pass.
    for (const auto& [id, bic] : std::vector<std::pair<QString, QString>>{{"NL69ZZZ123456780000", "ABNANL2A"}, {"", ""}}) {
        // The check digits 69 are right: 123456780000, then N as 23 and L as 21, then 69, leaves
        // remainder 1 when divided by 97. With 68, as in the refused case, the remainder is 0.
        InstellingenWaarden w = goed;
        w.tekst[102] = id;
        w.tekst[103] = bic;
        EXPECT_FALSE(ControleerInstellingen(w)) << id.toStdString();
    }
    // Discount accounts both "0", both empty, or once with a leading zero pass.
    for (const auto& [x, y] : std::vector<std::pair<QString, QString>>{{"0", "0"}, {"", ""}, {"01234", "1234"}}) {
        InstellingenWaarden w = goed;
        // The comparison is on text and not on value, so "01234" and "1234" count as different
        // accounts. "0" and empty mean no account, which is why two of them may be equal.
        w.tekst[63] = x;
        w.tekst[64] = y;
        EXPECT_FALSE(ControleerInstellingen(w)) << x.toStdString() << "/" << y.toStdString();
    }
    // Shading on without a grey level is refused on its page.
    InstellingenWaarden w = goed;
    w.chkPrintArcering = true;
    w.optArcering = -1;
    const auto f = ControleerInstellingen(w);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pagina, 6);
}

TEST(DefaultVatCodes, OnlyTheMissingCodesAreAdded)
{
    struct Geval {
        std::vector<int> bestaand;
        std::vector<int> toegevoegd;
    };
    // Adding starts after the number of codes present, not after the highest one. With 4 and 5
    // there are two, so it starts at 3, adds that and skips 4 and 5 because they exist; 1 and 2
    // stay missing.
    const std::vector<Geval> gevallen = {
        {{}, {1, 2, 3, 4, 5}},
        {{1, 2}, {3, 4, 5}},
        {{4, 5}, {3}}, // the codes by count, but never one twice
        {{1, 2, 3, 4, 5}, {}},
        {{1, 2, 3, 4, 5, 6}, {}},
    };
    for (const Geval& g : gevallen) {
        // A fresh administration for each case, since codes left from an earlier case would change
        // the count that decides where adding starts.
        test::TestAdministratie a;
        db::Recordset& b = a.session.BTWKodering();
        for (int k : g.bestaand) {
            b.addNew();
            b.setField("BTWKODE", k);
            b.setField("Omschrijving", "eigen");
            b.update();
        }
        EXPECT_EQ(VoegStandaardBTWKodesToe(a.session), g.toegevoegd);
        // Checks the table besides the returned list, so a code that was added but not reported,
        // or reported but not added, is noticed.
        EXPECT_EQ(b.recordCount(), std::int64_t(g.bestaand.size() + g.toegevoegd.size()));
    }
    test::TestAdministratie a;
    VoegStandaardBTWKodesToe(a.session);
    db::Recordset& b = a.session.BTWKodering();
    // The seeks below look up a VAT code by key, so the index is chosen first.
    b.setIndex("PrimaryKey");
    ASSERT_TRUE(b.seek("=", Value(4)));
    EXPECT_EQ(b.field("Omschrijving").toString(), "Hoog tarief");
    EXPECT_EQ(b.field("BTWPercentage").toString(), "21,00");
    EXPECT_TRUE(b.field("InEx").toBool());
    ASSERT_TRUE(b.seek("=", Value(3)));
    EXPECT_EQ(b.field("BTWPercentage").toString(), "9,00");
    // Code 3 has "0" as its sales account, while code 1 has an empty purchase account; the two are
    // kept apart as text.
    EXPECT_EQ(b.field("GrootboekreknrVerkoop").toString(), "0");
    ASSERT_TRUE(b.seek("=", Value(1)));
    EXPECT_EQ(b.field("BTWPercentage").toString(), "0,00");
    EXPECT_EQ(b.field("GrootboekreknrInkoop").toString(), "");
}

TEST(FieldRules, NameFormMovesWordsOnlyWhenNoneBeginsWithACapital)
{
    Administratie a;
    auto v = NaamVormNaVerlaten(a.session, "12 34", "5");
    ASSERT_TRUE(v);
    // The first word moves to the end of the next box: "12 34" keeps "34", and "5" becomes "5 12".
    // "kerkstraat" gets its capital, and then nothing moves.
    EXPECT_EQ(v->tekst, "34");
    // The fallback "-" makes a missing value show up as a failed comparison instead of reading an
    // empty optional.
    EXPECT_EQ(v->volgende.value_or("-"), "5 12");
    v = NaamVormNaVerlaten(a.session, "kerkstraat", "");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->tekst, "Kerkstraat");
    EXPECT_FALSE(v->volgende);
    EXPECT_FALSE(NaamVormNaVerlaten(a.session, "", "x"));
}

TEST(FieldRules, PostcodeKeys)
{
    Administratie a;
    struct Geval {
        QString tekst;
        int caret;
        bool alles;
        char toets;
        // The character to put in the box, or 0 when the key is refused. It can differ from the
        // key typed, as 'a' becomes 'A'.
        int code;
        // True when the box must be emptied before the character goes in. That takes a full
        // selection over existing text: with an empty box, as in the first case, there is nothing
        // to clear.
        bool legen;
    };
    // Both the caret and the digits already present count. In "1234" with the caret at 2 a '5'
    // would stand in a digit place, but it would be a fifth digit and is refused.
    const std::vector<Geval> gevallen = {
        {"", 0, true, '1', '1', false},
        {"12", 2, false, 'a', 0, false},     // letters only after the fourth place
        {"1234", 4, false, 'a', 'A', false}, // shown in capitals
        {"1234", 4, false, '5', 0, false},   // no digit from the fifth place
        {"1234", 2, false, '5', 0, false},   // four digits present: no further digit
        {"1234", 2, false, '.', '.', false},
        {"1234AB", 6, true, '9', '9', true}, // typing over the whole postcode replaces it
    };
    for (const Geval& g : gevallen) {
        const PostcodeToets r = PostcodeToetsing(a.session, g.toets, g.tekst, g.caret, g.alles);
        EXPECT_EQ(r.code, g.code) << g.tekst.toStdString() << " " << g.toets;
        EXPECT_EQ(r.eerstLegen, g.legen);
    }
}

TEST(FieldRules, AccountLookUpUsesTheLoadedWidth)
{
    Administratie a;
    // Set directly in the session, without saving settings. Short input is filled with leading
    // zeros to this width: "12" finds "0012" and "800" finds "0800".
    a.session.PositiesGrbnr = 4;
    a.rekening("0012", "Kas", 0);
    a.rekening("0800", "Kosten", 1);
    EXPECT_EQ(ControleerRekening(a.session, "12", false).uitkomst, RekeningUitkomst::Gevonden);
    EXPECT_EQ(ControleerRekening(a.session, "12", false).omschrijving, "Kas");
    EXPECT_EQ(ControleerRekening(a.session, "", false).uitkomst, RekeningUitkomst::Leeg);
    // "0" counts as no account, just like an empty text, so it is not looked up and gives no
    // message about the kind of account.
    EXPECT_EQ(ControleerRekening(a.session, "0", true).uitkomst, RekeningUitkomst::Leeg);
    EXPECT_EQ(ControleerRekening(a.session, "13", false).uitkomst, RekeningUitkomst::NietGevonden);
    EXPECT_EQ(ControleerRekening(a.session, "12-3", false).uitkomst, RekeningUitkomst::NietGevonden);
    // The last argument asks for a balance account. 0800 exists but was made with kind 1, so it is
    // refused here and accepted in the next line, where the kind does not matter.
    EXPECT_EQ(ControleerRekening(a.session, "800", true).uitkomst, RekeningUitkomst::GeenBalans);
    EXPECT_EQ(ControleerRekening(a.session, "800", false).uitkomst, RekeningUitkomst::Gevonden);
}

TEST(SettingsStatistics, CountsOfTheTablesAndTheLayoutDate)
{
    Administratie a;
    a.rekening("1000", "Kas", 0);
    const auto stat = DatabaseStatistiek(a.session);
    // The entries are read by position below, so a different number of them must stop the test
    // first.
    ASSERT_EQ(stat.size(), 13u);
    // Each entry pairs a box number with the text for it, so counts arrive as text: the one
    // account added above gives "1" for box 72.
    EXPECT_EQ(stat[2], (std::pair<int, QString>(72, "1")));
    EXPECT_EQ(stat.back(), (std::pair<int, QString>(86, "20101231")));
}

} // namespace
} // namespace tv
