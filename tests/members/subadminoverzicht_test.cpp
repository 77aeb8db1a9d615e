// The overview of the member lines booked for the linked member administration: the fill by
// its selection (kinds, document range, date range, the lines of documents without mutations),
// the names, funds and ticks of a Zorbel and a Tiskel database, and the screen through its
// widgets: its title, the opening of the member database with its messages, the date fields,
// the sort, the fixed ticks and the details.
#include "reports/JournaalFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"

#include "common/Datum.h"
#include "common/LedenDatabase.h"
#include "common/LedenOmzetting.h"
#include "common/RapportLijst.h"
#include "members/SubadminOverzicht.h"
#include "platform/db/BusyTimeout.h"
#include "members/frmSubadminOverzicht.h"
#include "support/Sqlitetellers.h"
#include "support/Bedragen.h"
#include "support/LedenDatabases.h"
#include "support/SubAdminRegels.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

namespace tv::test {
namespace {

using namespace members;
using P = LedenDb::Persoon;

// Fixture of the fill without the screen. A test makes a member database with zorbel() or
// tiskel(), books the lines with regels(), opens the link with open() and then reads the rows of
// vul(). The making and the opening are separate steps, so that a test can change tables or
// records in between.
class SubadminOverzichtTest : public JournaalTest {
protected:
    // Folder with a closing slash, given both to the member databases made here and to the session
    // as its data path, so that the opening finds what the test made.
    QString map;
    // Holds one member database at a time. A second call of zorbel() or tiskel() replaces it, and
    // a reference returned earlier is then no longer valid.
    std::optional<LedenDb> leden;

    void SetUp() override
    {
        map = adm.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        s.VVBDataPad = map;
        s.MeldingTitel = QStringLiteral("Tresvana");
    }
    // A message that a test expects but that never appears fails here, so a test need not check
    // each one itself.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // Switches the link on and makes the database, but opens nothing: the session's own connection
    // comes from OpenLedenDatabase.
    LedenDb& zorbel()
    {
        s.koppeling.ZorbelKoppeling = true;
        leden.emplace(LedenDb::zorbel(map, 1));
        return *leden;
    }
    // Leaves the Zorbel link as it was. A test that used Zorbel before has to switch that link off
    // itself if it wants Tiskel alone.
    LedenDb& tiskel()
    {
        s.koppeling.TiskelKoppeling = true;
        leden.emplace(LedenDb::tiskel(map, 2));
        return *leden;
    }
    // Three members (one unknown to the database), two funds and one receipt: member 1234's
    // fund 1 of March 2012.
    void ledenEnFondsen(LedenDb& l)
    {
        // No line of regels() belongs to member 00004444. The lines do name 00009999 and fund 9,
        // which are left out here so that the texts for an unknown name and fund appear. The
        // receipt is 50.00 while the lines it ticks are 10.00, 25.00 and -50.00, so the amount
        // plays no part in the tick.
        l.persoon({.LokaalNr = "00001234", .Achternaam = "Berg", .Voorvoegsel = "van den", .VoorNamen = "Jan Albert",
                   .Geslacht = "M"})
            .persoon({.LokaalNr = "00005678", .Achternaam = "Jansen", .VoorNamen = "Maria", .Geslacht = "V"})
            .persoon({.LokaalNr = "00004444", .Achternaam = "Vries", .VoorNamen = "Kim", .Geslacht = "X"})
            .fonds(1, QStringLiteral("Kerkbalans"))
            .fonds(2, QStringLiteral("Zending"))
            .ontvangst(QStringLiteral("00001234"), 2012, 1, 3, euro(50));
    }
    // Books one member line; the amount is in cents, so 1000 is 10.00. The key is the document
    // number followed by 001, so the two lines of document 00010 share the key text 00010001 and
    // differ in their other fields.
    void lijn(const char* stuk, int soort, const char* lid, int fonds, std::int64_t centen, int maand, const char* jaar = "2012")
    {
        const QString nr = QString::fromLatin1(stuk);
        subAdminRegel(s.database(), nr + QStringLiteral("001"), nr,
                      {.soort = soort, .relsoort = -1, .bedrag = Currency::fromCents(centen), .lokaalNr = QString::fromLatin1(lid),
                       .jaar = QString::fromLatin1(jaar), .fonds = fonds, .maand = maand});
    }
    // Documents 9 (not posted), 10 to 13 (posted in January to April), the member lines and a
    // line of each other kind.
    void regels()
    {
        rekening(QStringLiteral("8200"), QStringLiteral("Bijdragen"));
        // The postings give the documents their dates. The amounts shown come from the member
        // lines: document 00010 is posted here for 5000 and its member line holds -5000, which is
        // what the overview lists.
        post({"8200", 1, 5, -1, "00010", "20120105", "Bijdragen", 5000, "C"});
        post({"8200", 2, 5, -1, "00011", "20120210", "Bijdragen", 500, "C"});
        post({"8200", 3, 5, -1, "00012", "20120315", "Bijdragen", 123400, "C"});
        post({"8200", 4, 5, -1, "00013", "20120420", "Bijdragen", 1000, "C"});
        // Booked out of order on purpose of the sort: 00013 goes in before 00009 and 00010, so
        // rows in document order can't come from the order of insertion.
        lijn("00013", 1, "00001234", 1, 1000, 3);
        lijn("00009", 1, "00001234", 1, 2500, 3);
        lijn("00010", 1, "00001234", 1, -5000, 3);
        // This line and the one of kind 7 below share a document with a line of kind 1. A fill
        // that chose by document instead of by kind would list seven rows instead of five.
        lijn("00010", 0, "", 0, 700, 0);
        lijn("00011", 1, "00005678", 2, 500, 4);
        lijn("00011", 7, "00005678", 0, 300, 0);
        lijn("00012", 1, "00009999", 9, 123400, 5);
    }
    // Runs the fill on whatever the session has open at that moment. Without a selection both
    // ranges are off and every line of kind 1 is listed.
    SubadminVulling vul(const SubadminSelectie& sel = {})
    {
        // The status chooses the connection: 1 is Tiskel, 2 is Zorbel, and with another value the
        // fill gets no member database.
        db::Database* d = s.koppeling.LedenDbStatus == 1 ? s.koppeling.TiskelDatabase.get() : s.koppeling.LedenDbStatus == 2 ? s.koppeling.ZorbelDatabase.get() : nullptr;
        return VulSubadminOverzicht(s, d, s.koppeling.LedenDbStatus, sel);
    }
    bool open() { return common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht()).has_value(); }

    // Reads the stored values of a column, not the text on the screen. Text and cells with a text
    // of their own come back as text, empty cells as an empty string, and numbers unformatted: an
    // amount of 25.00 reads as 250000, in ten-thousandths.
    static QStringList kolom(const std::vector<common::LijstRij>& rijen, int k)
    {
        QStringList l;
        for (const auto& r : rijen) {
            const auto& w = r.cellen[std::size_t(k)];
            l << (w.eigenTekst() || w.soort() == common::LijstWaarde::Soort::Tekst ? w.alsTekst()
                  : w.soort() == common::LijstWaarde::Soort::Leeg                  ? QString()
                                                                                    : QString::number(w.alsGetal()));
        }
        return l;
    }
    // One character for each row in row order, so that a single comparison shows which row has the
    // wrong tick.
    static QString vinkjes(const std::vector<common::LijstRij>& rijen)
    {
        QString t;
        for (const auto& r : rijen)
            t += r.aangevinkt ? u'X' : u'-';
        return t;
    }
};

TEST_F(SubadminOverzichtTest, EveryMemberLineInDocumentOrderWithNamesFundsAndTicks)
{
    ledenEnFondsen(zorbel());
    regels();
    ASSERT_TRUE(open());
    // The look-ups of the lines read in the run's reads of both databases, none in a lock of
    // its own (only the lines, read before the run).
    LosseLezingen losAdministratie(s.database().handle());
    // The counter needs the handle of the session's connection, which exists only once open() has
    // succeeded.
    LosseLezingen losLeden(s.koppeling.ZorbelDatabase->handle());
    const SubadminVulling v = vul();
    EXPECT_LE(losAdministratie.aantal(), 1) << losAdministratie.eerste();
    EXPECT_EQ(losLeden.aantal(), 0) << losLeden.eerste();
    EXPECT_FALSE(v.ledenFout);
    // kinds 0 and 7 never; the unposted document 9 as "n/a"
    EXPECT_EQ(kolom(v.rijen, KolSoBoekstuk), (QStringList{"n/a", "00010", "00011", "00012", "00013"}));
    // The date comes from the posting, so the unposted document has none and shows the same "n/a"
    // as its number.
    EXPECT_EQ(kolom(v.rijen, KolSoDatum), (QStringList{"n/a", "20120105", "20120210", "20120315", "20120420"}));
    EXPECT_EQ(kolom(v.rijen, KolSoNaam), (QStringList{"Berg, Dhr. J.A. van den", "Berg, Dhr. J.A. van den", "Jansen, Mevr. M.",
                                                      "naam onbekend!", "Berg, Dhr. J.A. van den"}));
    EXPECT_EQ(kolom(v.rijen, KolSoFonds), (QStringList{"Kerkbalans", "Kerkbalans", "Zending", "fonds onbekend!", "Kerkbalans"}));
    // Amounts in ten-thousandths: the 2500 cents of document 00009 are 250000 here, and the
    // negative line keeps its sign.
    EXPECT_EQ(kolom(v.rijen, KolSoBedrag), (QStringList{"250000", "-500000", "50000", "12340000", "100000"}));
    EXPECT_EQ(kolom(v.rijen, KolSoTermijn), (QStringList{"3", "3", "4", "5", "3"}));
    // one receipt ticks every line of its member, year, fund and month
    EXPECT_EQ(vinkjes(v.rijen), QStringLiteral("XX--X"));
    // The cell says "n/a", but the tag keeps the real document number. The details are opened with
    // that number, also for an unposted document.
    EXPECT_EQ(v.rijen[0].tag, QStringLiteral("00009"));
}

// The unposted line is the one to watch. It follows the document range by its number 9, but having
// no date it passes every date range tried here. With both selections on, the lower bound of 11 is
// what removes it.
TEST_F(SubadminOverzichtTest, TheSelectionsByDocumentAndByDate)
{
    ledenEnFondsen(zorbel());
    regels();
    ASSERT_TRUE(open());
    struct Geval {
        const char* naam;
        SubadminSelectie sel;
        QStringList stukken;
    };
    // Bounds count only when their selection is switched on. A document bound left out is open,
    // whereas an empty "to" date isn't: it shuts out every posted line.
    const std::vector<Geval> gevallen{
        {"documents 10 t/m 12, as numbers", {.boekstuk = true, .BoekstukVan = 10, .BoekstukTot = 12}, {"00010", "00011", "00012"}},
        {"an open upper bound", {.boekstuk = true, .BoekstukVan = 11}, {"00011", "00012", "00013"}},
        {"an open lower bound", {.boekstuk = true, .BoekstukTot = 9}, {"n/a"}},
        {"bounds without the selection", {.BoekstukVan = 12, .BoekstukTot = 12}, {"n/a", "00010", "00011", "00012", "00013"}},
        {"February and March, and the unposted line",
         {.datum = true, .DatumVan = "20120201", .DatumTot = "20120331"},
         {"n/a", "00011", "00012"}},
        {"an empty to date lists only the unposted line", {.datum = true, .DatumVan = "20120101"}, {"n/a"}},
        {"both", {.boekstuk = true, .BoekstukVan = 11, .datum = true, .DatumVan = "20120401", .DatumTot = "20121231"}, {"00013"}},
    };
    // The cases share one opening and one set of lines; each call fills a new list, and the name
    // of the case appears when it fails.
    for (const Geval& g : gevallen)
        EXPECT_EQ(kolom(vul(g.sel).rijen, KolSoBoekstuk), g.stukken) << g.naam;
}

TEST_F(SubadminOverzichtTest, ATiskelDatabaseNamesItsFundsAndTicksByItsPayments)
{
    // Only one member and one fund are known here, so documents 00011 and 00012 get the texts for
    // an unknown name and fund.
    LedenDb& l = tiskel();
    l.persoon({.LokaalNr = "00001234", .Achternaam = "Berg", .VoorNamen = "Jan Albert", .Geslacht = "X"})
        .fonds(1, QStringLiteral("Kerkbalans"))
        .ontvangst(QStringLiteral("00001234"), 2012, 1, 4, euro(10));
    regels();
    ASSERT_TRUE(open());
    EXPECT_EQ(s.koppeling.LedenDbStatus, 1);
    const SubadminVulling v = vul({.boekstuk = true, .BoekstukVan = 10, .BoekstukTot = 13});
    // without a title two blanks follow the comma
    EXPECT_EQ(kolom(v.rijen, KolSoNaam), (QStringList{"Berg,  J.A.", "naam onbekend!", "naam onbekend!", "Berg,  J.A."}));
    EXPECT_EQ(kolom(v.rijen, KolSoFonds), (QStringList{"Kerkbalans", "fonds onbekend!", "fonds onbekend!", "Kerkbalans"}));
    // The payment is of month 4 and the lines of member 00001234 are of month 3, so the same
    // member, year and fund aren't enough for a tick.
    EXPECT_EQ(vinkjes(v.rijen), QStringLiteral("----"));
    // The same line in month 4 does match the payment. It is booked after the opening and still
    // found, since each fill reads the lines again.
    lijn("00014", 1, "00001234", 1, 1000, 4);
    post({"8200", 4, 5, -1, "00014", "20120421", "Bijdragen", 1000, "C"});
    EXPECT_EQ(vinkjes(vul({.boekstuk = true, .BoekstukVan = 14}).rijen), QStringLiteral("X"));
}

// Without a member database the names and funds stay empty. The texts for an unknown name or fund
// are kept for a database that is open but lacks the record.
TEST_F(SubadminOverzichtTest, WithoutAMemberDatabaseTheLinesStandWithoutNamesAndTicks)
{
    regels();
    ASSERT_FALSE(open());
    const SubadminVulling v = vul();
    EXPECT_EQ(v.rijen.size(), 5u);
    EXPECT_EQ(kolom(v.rijen, KolSoNaam), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(kolom(v.rijen, KolSoFonds), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(vinkjes(v.rijen), QStringLiteral("-----"));
}

// A member database of another make: a member without a gender field has no title; receipts
// without their key field fail once, and the lines stand without names from there on.
TEST_F(SubadminOverzichtTest, AMissingFieldReadsAsEmptyAndAFailingTableAsNoMemberDatabase)
{
    LedenDb& l = zorbel();
    ledenEnFondsen(l);
    // Changed before the opening, through the test's own connection, as the session's connection
    // can't write.
    l.db().execute(QStringLiteral("ALTER TABLE Leden DROP COLUMN Geslacht"));
    regels();
    ASSERT_TRUE(open());
    // With the gender unreadable the title falls away, and the two blanks after the comma show
    // where it would have stood.
    EXPECT_EQ(vul().rijen[0].cellen[KolSoNaam].alsTekst(), QStringLiteral("Berg,  J.A. van den"));
    // The session lets go of its connection before the table changes, so the next open() starts on
    // the changed database.
    s.koppeling.ZorbelDatabase.reset();
    // SQLite refuses to drop a column that an index still uses, so the index goes first.
    l.db().execute(QStringLiteral("DROP INDEX Ontvangsten__JaarLokaalNrIndex"));
    l.db().execute(QStringLiteral("ALTER TABLE Ontvangsten DROP COLUMN JaarLokaalNrIndex"));
    // The opening doesn't notice the missing key field; it comes to light only when the fill looks
    // for receipts, which is why the fill has an error flag of its own.
    ASSERT_TRUE(open());
    const SubadminVulling v = vul();
    EXPECT_TRUE(v.ledenFout);
    EXPECT_EQ(kolom(v.rijen, KolSoNaam), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(v.rijen.size(), 5u);
}

// The overview's opening: read-only (a write fails in the engine), kept by the session, with the
// version of the congregation record ("" without a record); with both links only Tiskel is
// tried; every open sets the status, the last one wins.
TEST_F(SubadminOverzichtTest, TheOverviewOpensReadOnlyAndTheLastOpenSetsTheStatus)
{
    LedenDb& l = zorbel();
    ledenEnFondsen(l);
    l.db().execute(QStringLiteral("DELETE FROM Kerkgegevens"));
    auto o = common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->info.LedenDbVersie, QString());
    EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
    ASSERT_TRUE(s.koppeling.ZorbelDatabase);
    EXPECT_TRUE(s.koppeling.ZorbelDatabase->readOnly());
    EXPECT_THROW(s.koppeling.ZorbelDatabase->execute(QStringLiteral("UPDATE Fondsen SET FondsNaam = 'x'")), db::DbError);
    // Opening again with another profile, while the connection of the first opening is still kept,
    // leaves the session with one that is read-only.
    ASSERT_TRUE(common::OpenLedenDatabase(s, common::LedenProfiel::Jaarrapport()));
    EXPECT_TRUE(s.koppeling.ZorbelDatabase->readOnly());
    // both links on: only Tiskel is tried, and its file is missing
    s.koppeling.TiskelKoppeling = true;
    EXPECT_FALSE(common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht()));
    // The failed opening puts the status back from 2 to 0, so a caller that goes by the status no
    // longer uses Zorbel, although it opened well before.
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
    s.koppeling.TiskelKoppeling = false;
    ASSERT_TRUE(open());
    // With both links off nothing can be opened, and this too resets the status that the
    // successful open() just set.
    s.koppeling.ZorbelKoppeling = false;
    EXPECT_FALSE(common::OpenLedenDatabase(s, common::LedenProfiel::Overzicht()));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
}

// The name is built as surname, title, initials and prefix. The outer blanks of a part go, and a
// prefix of blanks counts as none. Without a title its blank remains, giving two after the comma;
// without first names as well it is still two, as in "Berg,  van", because the blank behind the
// initials goes with them.
TEST(SubadminOverzichtRegels, MemberNames)
{
    struct Geval {
        const char *geslacht, *achternaam, *voornamen, *voorvoegsel, *naam;
    } gevallen[] = {
        {"M", "Berg", "Jan Albert", "van den", "Berg, Dhr. J.A. van den"},
        {"V", " Berg ", "Jan Albert", " ", "Berg, Mevr. J.A."},
        {"X", "Berg", "Jan Albert", "", "Berg,  J.A."},
        {"", "Berg", "", "van", "Berg,  van"},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(OverzichtNaam(QLatin1String(g.geslacht), QLatin1String(g.achternaam), QLatin1String(g.voornamen),
                                QLatin1String(g.voorvoegsel)),
                  QLatin1String(g.naam))
            << g.naam;
}

TEST(SubadminOverzichtRegels, DocumentBoundsAndSelectionDates)
{
    // Valid and filled in are separate answers: an empty or blank text is valid but has no value,
    // which makes the bound open. Leading zeros don't matter, so "00012" is 12, and a dash is
    // accepted only as a single sign in front of digits.
    struct Grens {
        const char* tekst;
        bool geldig;
        std::optional<std::int64_t> waarde;
    } grenzen[] = {{"", true, {}}, {" ", true, {}}, {"12", true, 12}, {"00012", true, 12}, {"-3", true, -3},
                   {"12-3", false, {}}, {"-", false, {}}, {"--3", false, {}}};
    for (const Grens& g : grenzen) {
        const BoekstukGrens b = LeesBoekstukGrens(QLatin1String(g.tekst));
        EXPECT_EQ(b.geldig, g.geldig) << g.tekst;
        EXPECT_EQ(b.waarde, g.waarde) << g.tekst;
    }
    TestAdministratie t;
    // An empty text gives a present but empty date, while a refused text gives no value at all.
    // Six digits are day, month and a year of two digits, so "150312" becomes 15032012. Eight
    // digits must form a real date: 29 February 2012 exists, 31 April doesn't.
    struct Datum {
        const char* tekst;
        std::optional<QString> datum;
    } datums[] = {{"", QString()},      {"150312", "15032012"}, {"15032012", "15032012"}, {"29022012", "29022012"},
                  {"2012", {}},         {"12345", {}},          {"1503201", {}},          {"31042012", {}},
                  {"150312-", {}},      {"000000", {}}};
    for (const Datum& d : datums)
        EXPECT_EQ(LeesSelectieDatum(t.session, QLatin1String(d.tekst)), d.datum) << d.tekst;
}

// ---- the screen

class SubadminOverzichtScherm : public SubadminOverzichtTest {
protected:
    // The member database is opened by the time this returns, as the tests read the title and
    // status straight away. Links, databases and lines must therefore be in place before the call,
    // and so must the messages expected of the opening.
    std::unique_ptr<frmSubadminOverzicht> scherm()
    {
        auto f = std::make_unique<frmSubadminOverzicht>(s);
        toon(*f);
        return f;
    }
    // Reads the texts as the list displays them, in its present sort order, with the padding
    // trimmed. An amount is "25,00" here where kolom() gives 250000.
    static QStringList getoond(const frmSubadminOverzicht& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k).trimmed();
        return l;
    }
};

// Three screens one after the other on the same session: without a link, with Zorbel and with
// Tiskel. The blocks destroy each screen before the links change for the next one.
TEST_F(SubadminOverzichtScherm, TheTitleNamesTheLinkedProduct)
{
    regels();
    {
        auto f = scherm();
        EXPECT_EQ(f->label2()->text(), QStringLiteral("Geen overzicht geboekte bedragen in de vvb-administratie mogelijk!"));
        EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
        // The title says that no overview is possible, yet the lines can be listed, only without
        // names.
        klik(f->cmdExecute());
        EXPECT_EQ(getoond(*f, KolSoNaam), (QStringList{"", "", "", "", ""}));
        for (const QString& fout : KeurVenster(f.get()))
            ADD_FAILURE() << fout.toStdString();
    }
    ledenEnFondsen(zorbel());
    {
        auto f = scherm();
        EXPECT_EQ(f->label2()->text(), QStringLiteral("Overzicht geboekte bedragen in de vvb-administratie van Zorbel"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
        EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
        EXPECT_TRUE(f->cmdExecute()->isEnabled());
        // Printing and details wait for a filled list, and the document field waits for the tick
        // of its selection.
        EXPECT_FALSE(f->cmdPrinten()->isEnabled());
        EXPECT_FALSE(f->cmdDetails()->isEnabled());
        EXPECT_FALSE(f->usertext(0)->isEnabled());
        EXPECT_FALSE(f->pictFakeForm()->isVisible());
    }
    // Needed because tiskel() leaves the other link on; this way the screen has Tiskel alone. The
    // call below also replaces the Zorbel database held by the fixture.
    s.koppeling.ZorbelKoppeling = false;
    ledenEnFondsen(tiskel());
    auto f = scherm();
    EXPECT_EQ(f->label2()->text(), QStringLiteral("Overzicht geboekte bedragen in de vvb-administratie van Tiskel"));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 1);
}

// The overview on a Windows member database that was taken over: the screen opens the
// conversion and names the members and funds and ticks the receipts as the Windows file has them.
TEST_F(SubadminOverzichtScherm, OnATakenOverWindowsDatabaseTheLinesHaveTheirNamesFundsAndTicks)
{
    const QString windows = adm.root() + QStringLiteral("windows/");
    QDir().mkpath(windows);
    // The source is made in a folder of its own, and only the conversion writes to the folder
    // where the session looks. Calling zorbel() would put a ready database there, which is why the
    // link is switched on by hand below.
    LedenDb bron = LedenDb::zorbel(windows, 1);
    ledenEnFondsen(bron);
    const common::LedenOmzetting o = common::ZetLedenadministratieOm(*bron.alsJet(), common::LedenPakket::Zorbel, map);
    ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
    s.koppeling.ZorbelKoppeling = true;
    regels();
    auto f = scherm();
    EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
    EXPECT_EQ(f->label2()->text(), QStringLiteral("Overzicht geboekte bedragen in de vvb-administratie van Zorbel"));
    klik(f->cmdExecute());
    EXPECT_EQ(getoond(*f, KolSoBoekstuk), (QStringList{"n/a", "00010", "00011", "00012", "00013"}));
    EXPECT_EQ(getoond(*f, KolSoNaam), (QStringList{"Berg, Dhr. J.A. van den", "Berg, Dhr. J.A. van den", "Jansen, Mevr. M.",
                                                   "naam onbekend!", "Berg, Dhr. J.A. van den"}));
    EXPECT_EQ(getoond(*f, KolSoFonds), (QStringList{"Kerkbalans", "Kerkbalans", "Zending", "fonds onbekend!", "Kerkbalans"}));
    QString vinkjes;
    for (int i = 0; i < f->lijstModel()->aantal(); ++i)
        vinkjes += f->lijstModel()->aangevinkt(i) ? u'X' : u'-';
    // The same ticks as on a database made directly, so the conversion keeps the member, year,
    // fund and month by which receipts are matched.
    EXPECT_EQ(vinkjes, QStringLiteral("XX--X"));
}

// A member database is linked but regels() isn't called. It is the lack of lines that disables the
// buttons: in the title test lines without a database can be run.
TEST_F(SubadminOverzichtScherm, WithoutLinesThereIsNothingToRun)
{
    zorbel();
    auto f = scherm();
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->check(1)->isEnabled());
    EXPECT_FALSE(f->check(2)->isEnabled());
}

// The opening's messages: a busy member database offers to try again (and its password is
// never shown), a missing fund table ends the opening; the list is then filled as without one.
TEST_F(SubadminOverzichtScherm, TheMessagesOfTheOpening)
{
    LedenDb& l = zorbel();
    ledenEnFondsen(l);
    regels();
    // The password file lies next to the database. The loop at the end of this test searches every
    // message shown for its content.
    QFile pwd(QDir(map).filePath(QStringLiteral("zorbel.pwd")));
    ASSERT_TRUE(pwd.open(QIODevice::WriteOnly));
    pwd.write("Geheim123\r\n");
    pwd.close();
    // The test's own connection holds the database until the ROLLBACK below, so both attempts of
    // the screen find it busy.
    l.db().execute(QStringLiteral("BEGIN EXCLUSIVE"));
    l.db().execute(QStringLiteral("UPDATE Fondsen SET FondsNaam = FondsNaam"));
    // Each attempt now gives up after 20 ms instead of waiting out the normal time. The setting is
    // a general default, so it is put back after the screen has closed.
    db::setStandaardBusyTimeout(20);
    // The answers steer the opening: Retry causes a second attempt, which is busy again, and
    // Cancel then ends it. That makes exactly two messages.
    adm.ui.expectMessage(QStringLiteral("Een ander programma heeft de VVB database reeds geopend."), ui::vbRetry);
    adm.ui.expectMessage(QStringLiteral("Een ander programma heeft de VVB database reeds geopend."), ui::vbCancel);
    {
        auto f = scherm();
        EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
    }
    db::setStandaardBusyTimeout(10000);
    // Ends the lock, so that the next opening gets as far as the tables and reports the missing
    // one instead of a busy database.
    l.db().execute(QStringLiteral("ROLLBACK"));
    ASSERT_EQ(adm.ui.shown().size(), 2u);
    // The low four bits of the flags hold the set of buttons; the mask leaves out the rest, such
    // as the icon.
    EXPECT_EQ(adm.ui.shownAt(0).flags & 0xF, ui::vbRetryCancel);
    EXPECT_TRUE(adm.ui.shownAt(0).text.contains(QStringLiteral("Tresvana kan hierdoor geen lees/schrijf toegang")));

    l.db().execute(QStringLiteral("DROP TABLE Fondsen"));
    adm.ui.expectMessage(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden."));
    auto f = scherm();
    EXPECT_EQ(s.koppeling.LedenDbStatus, 0);
    klik(f->cmdExecute());
    EXPECT_EQ(getoond(*f, KolSoBoekstuk).size(), 5);
    for (const ShownMessage& m : adm.ui.shown())
        EXPECT_FALSE(m.text.contains(QStringLiteral("Geheim123"))) << m.text.toStdString();
}

// One screen goes through all steps, so each fill builds on the fields left by the step before.
// The order of the steps matters.
TEST_F(SubadminOverzichtScherm, TheSelectionsThroughTheFields)
{
    ledenEnFondsen(zorbel());
    regels();
    auto f = scherm();
    f->check(1)->setChecked(true);
    EXPECT_TRUE(f->usertext(0)->isEnabled());
    typ(f->usertext(0), QStringLiteral("10"));
    typ(f->usertext(1), QStringLiteral("12"));
    klik(f->cmdExecute());
    EXPECT_EQ(getoond(*f, KolSoBoekstuk), (QStringList{"00010", "00011", "00012"}));
    EXPECT_EQ(getoond(*f, KolSoNaam), (QStringList{"Berg, Dhr. J.A. van den", "Jansen, Mevr. M.", "naam onbekend!"}));
    // an emptied field is an open bound
    f->usertext(1)->clear();
    klik(f->cmdExecute());
    EXPECT_EQ(getoond(*f, KolSoBoekstuk), (QStringList{"00010", "00011", "00012", "00013"}));
    // a bound that is no whole number stops the fill
    typ(f->usertext(1), QStringLiteral("1-2"));
    adm.ui.expectMessage(GeenBoekstuknummerTekst);
    klik(f->cmdExecute());
    // Still the four rows of the previous fill: the bound is checked before the list is emptied.
    EXPECT_EQ(f->lijstModel()->aantal(), 4);
    // Switching the selection off empties its fields, so the refused "1-2" is gone and the date
    // fills below aren't limited by document.
    f->check(1)->setChecked(false);
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());

    // a date typed as a year or five digits is refused and emptied; "150312" shows as a date
    f->check(2)->setChecked(true);
    for (const char* fout : {"2012", "12345"}) {
        adm.ui.expectMessage(GeenBoekingsdatumTekst);
        // Entering the empty field puts today's date in it, so the text is selected first and the
        // typed digits replace it. Without that they would be added to the date.
        typ(f->usertext(2), QString());
        f->usertext(2)->selectAll();
        QTest::keyClicks(f->usertext(2), QLatin1String(fout));
        // The check runs when the field is left. On a refusal the field is emptied and takes the
        // focus back.
        verlaat(f->usertext(2));
        EXPECT_TRUE(f->usertext(2)->text().isEmpty()) << fout;
        EXPECT_TRUE(f->usertext(2)->hasFocus()) << fout;
    }
    f->usertext(2)->selectAll();
    QTest::keyClicks(f->usertext(2), QStringLiteral("010212"));
    verlaat(f->usertext(2));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("1 feb 2012"));
    // typed with dashes, as every date field takes a date; a day or month of one digit too
    for (const auto& [getypt, getoond] : {std::pair{"15-01-2012", "15 jan 2012"}, {"1-2-2012", "1 feb 2012"}}) {
        // Inside this loop the name getoond is the expected text and hides the helper of the
        // fixture that reads a column.
        typ(f->usertext(2), QString());
        f->usertext(2)->selectAll();
        QTest::keyClicks(f->usertext(2), QLatin1String(getypt));
        verlaat(f->usertext(2));
        EXPECT_EQ(f->usertext(2)->text(), QLatin1String(getoond)) << getypt;
    }
    // entering it again gives its digits, and an empty field today's date
    typ(f->usertext(2), QString());
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("01022012"));
    // the "to" field, passed by Tab after the refusals, took today's date
    f->usertext(3)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(3)->text(), common::ConvertDatum(common::Vandaag(s), false));
    f->usertext(3)->selectAll();
    QTest::keyClicks(f->usertext(3), QStringLiteral("31032012"));
    verlaat(f->usertext(3));
    klik(f->cmdExecute());
    // From 1 February to 31 March 2012: document 00011 is of 10 February and 00012 of 15 March.
    // The unposted line has no date and stays in.
    EXPECT_EQ(getoond(*f, KolSoBoekstuk), (QStringList{"n/a", "00011", "00012"}));
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
}

TEST_F(SubadminOverzichtScherm, SortingTicksAndTheDetails)
{
    ledenEnFondsen(zorbel());
    regels();
    auto f = scherm();
    klik(f->cmdExecute());
    auto* m = f->lijstModel();
    // amounts by value, both ways, whichever column was clicked before
    klikKop(f->lvwSub(), KolSoBedrag);
    // As texts "1.234,00" would come before "10,00"; sorted by value it is the highest.
    EXPECT_EQ(getoond(*f, KolSoBedrag), (QStringList{"-50,00", "5,00", "10,00", "25,00", "1.234,00"}));
    klikKop(f->lvwSub(), KolSoBedrag);
    EXPECT_EQ(getoond(*f, KolSoBedrag), (QStringList{"1.234,00", "25,00", "10,00", "5,00", "-50,00"}));
    klikKop(f->lvwSub(), KolSoDatum);
    // Sorted by the date itself, as by its text "10 feb 2012" would come before "5 jan 2012". The
    // line without a date comes first.
    EXPECT_EQ(getoond(*f, KolSoDatum), (QStringList{"n/a", "5 jan 2012", "10 feb 2012", "15 mrt 2012", "20 apr 2012"}));
    // The direction turns at each click on a heading, also when the column changes. This is the
    // fourth click, so it sorts downwards and "naam onbekend!" precedes Jansen and Berg; the fifth
    // click, on the document number, sorts upwards again. A click added or removed above changes
    // the results below.
    klikKop(f->lvwSub(), KolSoNaam);
    EXPECT_EQ(getoond(*f, KolSoNaam).first(), QStringLiteral("naam onbekend!"));
    klikKop(f->lvwSub(), KolSoBoekstuk);
    EXPECT_EQ(getoond(*f, KolSoBoekstuk), (QStringList{"00010", "00011", "00012", "00013", "n/a"}));

    // a click on a tick leaves it as it is
    QStyleOptionViewItem opt;
    // The style is asked where it draws the tick box of the first row, so that the click lands on
    // the box itself and not just somewhere in the row.
    opt.initFrom(f->lvwSub());
    opt.rect = f->lvwSub()->visualRect(m->index(0, 0));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect vak = f->lvwSub()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, f->lvwSub());
    EXPECT_TRUE(m->aangevinkt(0));
    QTest::mouseClick(f->lvwSub()->viewport(), Qt::LeftButton, {}, vak.center());
    EXPECT_TRUE(m->aangevinkt(0));
    EXPECT_FALSE(m->aangevinkt(1));
    // The click on the unticked row also selects it, and the details button below works on that
    // selection.
    klikRij(f->lvwSub(), 1);
    EXPECT_FALSE(m->aangevinkt(1));

    QStringList geopend;
    // Takes the place of the details dialog and only notes the document number it is handed, so
    // that no dialog opens during the test.
    s.openers.insert(QStringLiteral("frmBoekstukDetails"), [&](Session& ss, QWidget*) { geopend << ss.overdracht.DialoogContext; });
    EXPECT_TRUE(f->cmdDetails()->isEnabled());
    // Opens the selected second row, which is 00011 after the last sort.
    klik(f->cmdDetails());
    klikRij(f->lvwSub(), 4, true); // the unposted document has its number all the same
    EXPECT_EQ(geopend, (QStringList{"00011", "00009"}));
}

TEST_F(SubadminOverzichtScherm, ClosingIsRefusedWhileTheListFills)
{
    regels();
    auto f = scherm();
    bool geprobeerd = false;
    // Called by the screen while it fills the list. The flag is set before the attempts, so they
    // happen once even if the hook is called again during them.
    f->tussendoor = [&] {
        if (geprobeerd)
            return;
        geprobeerd = true;
        // Both ways out are tried, closing the window and rejecting the dialog, and neither may
        // hide the screen during a fill.
        f->close();
        f->reject();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->pictFakeForm()->isVisible());
    };
    klik(f->cmdExecute());
    // Without this the test would also pass if the hook never ran and its checks were skipped.
    EXPECT_TRUE(geprobeerd);
    EXPECT_TRUE(f->isVisible());
    // The refused attempts didn't break off the fill: all five lines are there.
    EXPECT_EQ(f->lijstModel()->aantal(), 5);
}

} // namespace
} // namespace tv::test
