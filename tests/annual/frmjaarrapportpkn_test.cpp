// The chooser of the annual report: the accounts' rubrics checked against the PKN scheme file
// of the chosen kind, the questions about wrong and missing rubrics, a scheme that is missing,
// unreadable or of the other kind, and the report opened only after the chooser has closed.
#include "annual/JaarrapportFixture.h"

#include "annual/Rubriekcontrole.h"
#include "annual/Werkmapkaart.h"
#include "annual/frmJaarrapportPKN.h"
#include "common/Ansi.h"
#include "common/tabellen/Rekeningen.h"
#include "support/DatabaseDump.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::test {
namespace {

using annual::frmJaarrapportPKN;
using tabellen::RekeningRubriek;

// A small scheme with the irregularities the reader must cope with: a blank line before the title,
// spaces around the title, headings without a semicolon, group codes without a point, and one code
// with a space before its semicolon.
const QStringList Diaconieschema = {
    "", "  REKENINGSCHEMA Diaconie  ", "Balansrekeningen:", "0;Vaste activa", "00;Onroerende zaken",
    "00.30;Verenigingsgebouw", "12.20;Bankrekeningen", "Lastenrekeningen:", "41;Lasten", "41.31;Onderhoud",
    "41.86 ;Onderhoud graven", "Lastenrekening", "12;Geldmiddelen",
};

TEST(RubricCheckTest, TheSchemesLinesGiveTheirCodesAsTheyStand)
{
    const std::optional<QStringList> codes = annual::SchemaCodes(Diaconieschema, QStringLiteral("REKENINGSCHEMA Diaconie"));
    ASSERT_TRUE(codes);
    // The group codes 0, 00, 41 and 12 are left out, and "41.86 " keeps its space. Trimming it
    // would make the scheme accept an account that the check below counts as wrong.
    EXPECT_EQ(*codes, (QStringList{"00.30", "12.20", "41.31", "41.86 "}));
    // Account 4186 is the one wrong account, because "41.86" is not equal to "41.86 ". Accounts
    // 1200, 1210 and 1220 have an empty or blank rubric and make three without one. The numbers
    // with an asterisk are passed over in both counts, although one has no rubric and the other an
    // unknown 99.99.
    const std::vector<RekeningRubriek> rekeningen = {
        {"0300", "00.30"}, {"4186", "41.86"}, {"4131", "41.31"}, {"1200", ""}, {"1210", "  "},
        {"1220", ""},      {"12**", ""},      {"4*", "99.99"},   {"4131 ", "41.31"}};
    const annual::Rubriekcontrole c =
        annual::ControleerRubrieken(Diaconieschema, QStringLiteral("REKENINGSCHEMA Diaconie"), rekeningen);
    EXPECT_TRUE(c.juistSchema);
    EXPECT_EQ(c.onjuist, 1);
    EXPECT_EQ(c.onjuisteRekeningen, QStringList{"4186 (41.86)"});
    EXPECT_EQ(c.zonder, 3);
}

TEST(RubricCheckTest, AFileThatIsNoSchemeOfTheKindIsRefusedAndAnyLengthIsRead)
{
    const QString titel = QStringLiteral("REKENINGSCHEMA Gemeente");
    QStringList veel{titel};
    std::vector<RekeningRubriek> rekeningen;
    for (int i = 0; i < 5000; ++i) {
        // Gives 5000 different codes, from 10.00 for i = 0 to 59.99 for i = 4999, each with one
        // account.
        const QString code = QStringLiteral("%1.%2").arg(10 + i / 100).arg(i % 100, 2, 10, QChar(u'0'));
        veel << code + QStringLiteral(";Rubriek");
        rekeningen.push_back({QString::number(100000 + i), code});
    }
    struct Geval {
        const char* naam;
        QStringList regels;
        bool juist;
        int onjuist;
    };
    // A refused file reports no wrong accounts, because the rubrics are not compared at all. A
    // file with the right title but no usable code is accepted, and then all 5000 accounts are
    // wrong.
    const std::vector<Geval> gevallen = {
        {"empty", {}, false, 0},
        {"blank lines only", {"", "   ", ""}, false, 0},
        {"the other kind's title", {"REKENINGSCHEMA Diaconie", "40.10;x"}, false, 0},
        {"other capitals", {"Rekeningschema Gemeente"}, false, 0},
        {"a tab is no space", {"\tREKENINGSCHEMA Gemeente"}, false, 0},
        {"NUL bytes", {QString(QChar(0)) + titel, QStringLiteral("40.10;") + QChar(0)}, false, 0},
        {"NUL bytes after the title", {titel, QStringLiteral("4") + QChar(0) + QStringLiteral(".10;x")}, true, 5000},
        {"a line of a million characters", {titel, QString(1'000'000, u'x') + u';'}, true, 5000},
        {"5000 codes", veel, true, 0},
    };
    for (const Geval& g : gevallen) {
        const annual::Rubriekcontrole c = annual::ControleerRubrieken(g.regels, titel, rekeningen);
        EXPECT_EQ(c.juistSchema, g.juist) << g.naam;
        EXPECT_EQ(c.onjuist, g.onjuist) << g.naam;
        EXPECT_EQ(c.onjuisteRekeningen.size(), g.onjuist) << g.naam;
    }
    // Many wrong accounts: the first twenty named, the others counted.
    QStringList twintig;
    // Twenty names and "nog 4980 andere" together make the 5000 of the message, so the text stays
    // of a bearable length however many accounts are wrong.
    for (int i = 0; i < 20; ++i)
        twintig << QStringLiteral("%1 (%2)").arg(100000 + i).arg(rekeningen[std::size_t(i)].pknnr);
    const annual::Rubriekcontrole c = annual::ControleerRubrieken({titel, QStringLiteral("99.99;x")}, titel, rekeningen);
    EXPECT_EQ(annual::OnjuisteRubriekenTekst(c.onjuisteRekeningen),
              QStringLiteral("Er zijn 5000 grootboekrekeningen aangetroffen met een ONJUISTE PKNnr verwijzing: ") + twintig.join(QStringLiteral(", "))
                  + QStringLiteral(" en nog 4980 andere.\r\nWeet u zeker dat u met deze incomplete gegevens verder wilt?"));
    // The file's lines end at CR LF, CR or LF; its bytes are the Windows code page.
    EXPECT_EQ(common::Tekstregels(common::VanAnsi(QByteArray("a\r\nb\rc\nd\xe9\r\n\r\n"))), (QStringList{"a", "b", "c", QStringLiteral("d\u00e9"), ""}));
    // An empty text has no lines, not one empty line. The text before it ends in two line ends and
    // gives exactly one empty line, since the last line end closes a line and starts no new one.
    EXPECT_EQ(common::Tekstregels(u""), QStringList());
}

// Runs the chooser with both report windows replaced by openers that merely note in geopend that
// they were called and whether the chooser was still in sight. The destructor adds to each test
// the check that every announced message was really shown.
class ReportChooserScreen : public AnnualReportTest {
protected:
    ReportChooserScreen()
    {
        s.MeldingTitel = QStringLiteral("TresvanaPro");
        s.openers.insert(QStringLiteral("frmJaarRapportage"), [this](Session&, QWidget*) { geopend << opener(); });
        s.openers.insert(QStringLiteral("frmJaarrapportageDiaconie"), [this](Session&, QWidget*) { geopend << opener(); });
    }
    ~ReportChooserScreen() override { EXPECT_TRUE(t.ui.allShown()); }

    // The report that opens, and whether the chooser was gone by then.
    QString opener()
    {
        // Searches by object name among the visible top-level windows, as the opener is given no
        // reference to the chooser. Finding it means the report would open over a chooser that has
        // not closed yet.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmJaarrapportPKN" && w->isVisible())
                return QStringLiteral("over de keuze");
        return QStringLiteral("geopend");
    }
    // Writes the lines as the program reads them, in the Windows code page with CR LF between
    // them. An earlier scheme of the same kind in that folder is overwritten.
    void schema(annual::Soort soort, const QStringList& regels, const QString& map = QStringLiteral("Data"))
    {
        QDir(t.root()).mkpath(map);
        QFile f(QDir(t.root() + map).filePath(annual::SchemaBestandsnaam(soort)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(common::NaarAnsi(regels.join(QStringLiteral("\r\n"))));
    }
    // Runs the chooser as the menu does, choosing the kind and then "&Uitvoeren".
    void kies(annual::Soort soort)
    {
        // The clicks are queued before the chooser opens, because the opening call doesn't return
        // until the modal window is closed. The timer fires inside that window's event loop;
        // clicking after the call would be too late and the test would hang.
        QTimer::singleShot(0, [soort] {
            auto* f = qobject_cast<frmJaarrapportPKN*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            QTest::mouseClick(f->OptSoort(soort == annual::Soort::Gemeente ? 1 : 0), Qt::LeftButton);
            QTest::mouseClick(f->cmdExecute(), Qt::LeftButton);
        });
        annual::OpenFrmJaarrapportPKN(s, nullptr);
    }
    QStringList geopend;
};

TEST_F(ReportChooserScreen, WrongAndMissingRubricsAskTwiceAndOnlyTwoYesesOpenTheReport)
{
    schema(annual::Soort::Diaconie, Diaconieschema);
    rekening("0300", "00.30", {}, {}, {}, {});
    rekening("4186", "41.86", {}, {}, {}, {});
    for (const char* nr : {"1200", "1210", "1220"})
        rekening(QLatin1String(nr), QStringLiteral(" "), {}, {}, {}, {});
    // A number with asterisks and no rubric. It must not be counted, so the second question still
    // speaks of 3 accounts.
    Administratie(s).rekening(QStringLiteral("12**"), QStringLiteral("Geldmiddelen"), {});
    // The account whose rubric the scheme lacks is named.
    const QString onjuist = QStringLiteral("Er is 1 grootboekrekening aangetroffen met een ONJUISTE PKNnr verwijzing: 4186 (41.86).\r\n"
                                           "Weet u zeker dat u met deze incomplete gegevens verder wilt?");
    const QString zonder = QStringLiteral("Er zijn 3 grootboekrekeningen aangetroffen ZONDER PKNnr verwijzing.\r\n"
                                          "Weet u zeker dat u met deze incomplete gegevens verder wilt?");
    const QString voor = dumpDatabase(s.database());
    // Each row holds the two answers and whether the report opens. Both messages are announced in
    // every row and must both appear, so the second question is asked even after "Nee" to the
    // first. "Annuleren" stops the report just as "Nee" does.
    for (const auto& [eerste, tweede, opent] : std::vector<std::tuple<int, int, bool>>{
             {ui::vbNo, ui::vbYes, false}, {ui::vbYes, ui::vbCancel, false}, {ui::vbYes, ui::vbYes, true}}) {
        t.ui.expectMessage(onjuist, eerste);
        t.ui.expectMessage(zonder, tweede);
        geopend.clear();
        kies(annual::Soort::Diaconie);
        EXPECT_TRUE(t.ui.allShown());
        EXPECT_EQ(geopend, opent ? QStringList{"geopend"} : QStringList()) << eerste << " " << tweede;
    }
    // Going on with incomplete figures takes a "Ja": "Nee" is the default of both questions.
    EXPECT_EQ(t.ui.shownAt(0).flags, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(t.ui.shownAt(1).flags, ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2);
    // The check reads the accounts and changes nothing, whichever answers were given.
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ReportChooserScreen, TheSchemeIsFoundInDataWhateverItsCaseAndAllGoodOpensAtOnce)
{
    rekening("4011", "40.11", {}, {}, {}, {});
    // On a file system that tells capitals apart, the folder can now be found only by a search
    // that ignores case.
    QDir(t.root()).rename(QStringLiteral("Data"), QStringLiteral("dATA"));
    schema(annual::Soort::Gemeente, {"REKENINGSCHEMA Gemeente", "40.11;Kerkgebouwen"}, QStringLiteral("dATA"));
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList{"geopend"});
    EXPECT_TRUE(t.ui.shown().empty());
}

TEST_F(ReportChooserScreen, AMissingUnreadableOrForeignSchemeOpensNothingUnlessTheUserGoesOnWithoutIt)
{
    rekening("4010", "40.10", {}, {}, {}, {});
    const QString vraag = QStringLiteral("Het rekeningschema 'Kelva RekeningSchema gemeente.txt' kon niet worden gevonden of "
                                         "gelezen.\r\nWeet u zeker dat u zonder controle verder wilt?");
    t.ui.expectMessage(vraag, ui::vbNo);
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList());
    // This question has no cancel button, unlike those about the rubrics, but here too "Nee" is
    // the default.
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    t.ui.expectMessage(vraag, ui::vbYes);
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList{"geopend"});

    // A folder of that name cannot be read.
    geopend.clear();
    // The name now exists but belongs to a folder, so opening it as a file fails. That must lead
    // to the same question as a scheme that is absent.
    QDir(t.dataDir()).mkpath(annual::SchemaBestandsnaam(annual::Soort::Gemeente));
    t.ui.expectMessage(vraag, ui::vbNo);
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList());

    // The church's scheme where the deacons' belongs: the work stops.
    schema(annual::Soort::Diaconie, {"REKENINGSCHEMA Gemeente", "40.10;x"});
    // A scheme of the other kind is no question but an error: the message offers no way to go on,
    // and nothing opens.
    t.ui.expectMessage(annual::OnjuistSchemaTekst);
    kies(annual::Soort::Diaconie);
    EXPECT_EQ(geopend, QStringList());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbCritical);
}

TEST_F(ReportChooserScreen, AccountsOnARubricWithoutACellInTheWorkbookAreNamedInAQuestionOfTheirOwn)
{
    // 40.10 and 43.10 are group codes of the scheme: the workspace counts them in their
    // group, the workbook has rows for 40.11 and 43.11 only.
    schema(annual::Soort::Gemeente, {"REKENINGSCHEMA Gemeente", "40.10;Kerkgebouwen", "40.11;Onderhoud", "43.10;Pastoraat"});
    // All three rubrics are in the scheme, so the question about wrong rubrics stays away. Account
    // 4310 is named although it has no amounts: the check looks at the rubric, not at the figures.
    rekening("4010", "40.10", {}, {}, euro(1800), {});
    rekening("4011", "40.11", {}, {}, euro(100), {});
    rekening("4310", "43.10", {}, {}, {}, {});
    const QString vraag = QStringLiteral("Er zijn 2 grootboekrekeningen aangetroffen met een PKNnr waarvoor de Excel-werkmap "
                                         "geen plaats heeft: 4010, 4310.\r\n"
                                         "Weet u zeker dat u met deze incomplete gegevens verder wilt?");
    t.ui.expectMessage(vraag, ui::vbNo);
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList());
    t.ui.expectMessage(vraag, ui::vbYes);
    kies(annual::Soort::Gemeente);
    EXPECT_EQ(geopend, QStringList{"geopend"});
}

// The charts the program ships give no account a rubric whose figure the workbook of their
// kind could not hold, in either of the church's modes.
TEST(RubricCheckTest, TheShippedChartsOfferNoCodeTheWorkbookCannotHold)
{
    for (const annual::Soort soort : {annual::Soort::Gemeente, annual::Soort::Diaconie}) {
        QFile f(QStringLiteral(TV_BIN_DIR "/Data/") + annual::SchemaBestandsnaam(soort));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const std::optional<QStringList> codes =
            annual::SchemaCodes(common::Tekstregels(common::VanAnsi(f.readAll())), annual::SchemaTitel(soort));
        ASSERT_TRUE(codes);
        // Makes sure the scheme was really read. With few or no codes the loop below would find
        // nothing to object to and pass without testing much.
        EXPECT_GT(codes->size(), 100);
        QStringList zonderPlaats;
        // A code must have its place with the last argument both true and false; failing in one of
        // them is enough to be listed.
        for (const QString& code : *codes)
            if (!annual::HeeftWerkmapplaats(soort, code, true) || !annual::HeeftWerkmapplaats(soort, code, false))
                zonderPlaats << code;
        // The codes are compared as one joined text, so a failure prints which ones have no place.
        EXPECT_EQ(zonderPlaats.join(u' ').toStdString(), "") << int(soort);
    }
}

TEST_F(ReportChooserScreen, TheChooserOffersTheChurchFirstAndClosingOpensNothing)
{
    // Made directly and shown without the modal call, so the test can look at the window and click
    // in it without a timer.
    frmJaarrapportPKN f(s);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_TRUE(f.OptSoort(1)->isChecked());
    EXPECT_EQ(f.OptSoort(1)->text(), QStringLiteral("Excel jaarrapportage voor de Gemeente"));
    EXPECT_EQ(f.OptSoort(0)->text(), QStringLiteral("Excel jaarrapportage voor de Diaconie"));
    EXPECT_TRUE(f.cmdExecute()->isEnabled());
    EXPECT_TRUE(f.findChild<QWidget*>(QStringLiteral("lblKop")));
    for (const QString& fout : KeurVenster(&f))
        ADD_FAILURE() << fout.toStdString();
    QTest::mouseClick(f.cmdClose(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    // Closing leaves the choice unmade even though the church's option was already marked, so a
    // marked option alone must not open a report.
    EXPECT_FALSE(f.gekozen());
}

} // namespace
} // namespace tv::test
