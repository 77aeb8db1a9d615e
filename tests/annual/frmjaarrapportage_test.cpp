// The annual report windows driven through their widgets: the frame of both kinds built from
// the screen table, the captions of the year, the import with its message and member figures,
// the screens' fields, the drill-down with the ledger card, and closing during a run.
#include "annual/JaarrapportFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "support/DatabaseDump.h"

#include "annual/frmJaarRapportage.h"
#include "common/LedenOmzetting.h"
#include "common/RapportLijst.h"
#include "support/LedenDatabases.h"
#include "support/LeesBestand.h"
#include "support/Vensterkeuring.h"
#include "support/Uitgesteld.h"
#include "support/Gevonden.h"
#include "support/GetypteBedragen.h"
#include "support/Typen.h"

#include <QtCore/QDir>
#include <map>
#include <stdexcept>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using annual::JaarrapportVenster;

// Helpers for driving the report window of either kind. A menu row and a screen number are
// different things here: kies() takes the row counted from zero, while koppen() and
// ZichtbaarScherm() use the screen's own number, so row 7 brings up screen 8.
class AnnualReportScreen : public AnnualReportWindowTest {
protected:
    // Collects the first column of the menu's model from top to bottom, so that size, first and
    // last entry can be compared in the order the user sees them.
    static QStringList menu(const JaarrapportVenster& f)
    {
        QStringList l;
        for (int i = 0; i < f.menuModel()->aantal(); ++i)
            l << f.menuModel()->tekst(i, 0);
        return l;
    }
    // Takes the labels in the order Kolomkoppen() gives them. The comparisons below are by
    // position, so a caption above the wrong column fails as well as a wrong caption.
    static QStringList koppen(const JaarrapportVenster& f, int scherm)
    {
        QStringList l;
        for (QLabel* k : f.Kolomkoppen(scherm))
            l << k->text();
        return l;
    }
    // After an import: once only, screen 1 open for typing, export and print offered.
    void naImport(JaarrapportVenster& f)
    {
        // The import button goes off after its run, so a second import needs a newly opened
        // window.
        EXPECT_FALSE(f.cmdExecute()->isEnabled());
        EXPECT_TRUE(f.PictSpecificatie(1)->isEnabled());
        // The print of both kinds is there (its tests are in jaarrekening_test and
        // jaarrekening_diaconie_test).
        EXPECT_TRUE(f.cmdPrinten()->isEnabled());
        for (QPushButton* b : {f.cmdExport(0), f.cmdExport(1)})
            EXPECT_TRUE(b->isEnabled());
        EXPECT_TRUE(f.lvwMenu()->isEnabled());
        // The export opens its panel on both forms; its tests are in werkmapexport_test and
        // werkbladvullers_test.
        klik(f.cmdExport(0));
        EXPECT_TRUE(f.PictExport()->isVisible());
        klik(f.cmdExport(0));
    }
    // A linked Zorbel member database with the church fields, for its members to be added.
    LedenDb zorbelLeden()
    {
        const QString map = t.root() + QStringLiteral("vvb/");
        QDir().mkpath(map);
        // The settings are pointed at the folder and the link is switched on here, so a test must
        // call this before it imports. Both callers then add their members and close the database
        // with sluit() before they open the window.
        s.VVBDataPad = map;
        s.koppeling.ZorbelKoppeling = true;
        LedenDb l = LedenDb::zorbel(map, 1);
        l.kerkvelden();
        return l;
    }
};

TEST_F(AnnualReportScreen, EachKindOpensWithItsTitlesMenuAndSettings)
{
    // One account is enough to bring up screen 1 with an enabled menu. With none at all the menu
    // stays disabled and no screen number is given, as
    // WithoutAccountsTheMenuIsDisabledAndTheImportStillAnswers shows.
    rekening("4010", "40.10", {}, {}, euro(1), {});
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(gevonden<QLabel>(f, QStringLiteral("lblTitel"))->text(), QStringLiteral("Jaarrapportage t.b.v. PKN - Gemeente"));
    EXPECT_EQ(gevonden<QLabel>(f, QStringLiteral("lblSelecteer"))->text(), QStringLiteral("Selecteer boekjaar"));
    const QStringList m = menu(*f);
    EXPECT_EQ(m.size(), 10);
    EXPECT_EQ(m.front(), QStringLiteral("Algemene informatie"));
    EXPECT_EQ(m.back(), QStringLiteral("Begraafplaats"));
    EXPECT_EQ(f->menuModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Rapportage"));
    EXPECT_EQ(f->Usertext(0)->text(), QStringLiteral("Protestantse Gemeente Ede"));
    EXPECT_EQ(f->Usertext(1)->text(), QStringLiteral("2012"));
    EXPECT_EQ(f->Usertext(2)->text(), QStringLiteral("n/a"));
    EXPECT_EQ(f->Usertext(3)->text(), QStringLiteral("12"));
    // Field 999 holds a text without being visible, so its content and its visibility are checked
    // separately.
    EXPECT_EQ(f->Usertext(999)->text(), QStringLiteral("123456789012345"));
    EXPECT_FALSE(f->Usertext(999)->isVisible());
    EXPECT_EQ(f->Header2()->text(), QStringLiteral("Algemene informatie"));
    EXPECT_EQ(f->ZichtbaarScherm(), 1);
    EXPECT_FALSE(f->PictSpecificatie(1)->isEnabled());
    EXPECT_TRUE(f->lvwMenu()->isEnabled());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    for (QPushButton* b : {f->cmdExport(0), f->cmdExport(1), f->cmdPrinten()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(f->lblZorbel()->isVisible());
    EXPECT_FALSE(f->PictDetails()->isVisible());
    f->close();

    auto d = open(Soort::Diaconie);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(gevonden<QLabel>(d, QStringLiteral("lblTitel"))->text(),
              QStringLiteral("Model jaarrekening t.b.v. rapportage PKN - Diaconie"));
    EXPECT_EQ(gevonden<QLabel>(d, QStringLiteral("lblNaam"))->text(), QStringLiteral("Naam kerk:"));
    EXPECT_EQ(menu(*d).size(), 9);
    EXPECT_EQ(menu(*d).back(), QStringLiteral("Lastenrekeningen"));
    // The deacons' form lacks screen 10 and field 236. Its accessors answer nullptr for them, so
    // code that serves both kinds has to check before it uses the result.
    EXPECT_EQ(d->PictSpecificatie(10), nullptr);
    EXPECT_EQ(d->Usertext(236), nullptr);
}

TEST_F(AnnualReportScreen, TheCaptionsFollowTheYearAndEveryScreenFitsTheWindow)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    for (Soort soort : {Soort::Gemeente, Soort::Diaconie}) {
        auto f = open(soort);
        // The church's import takes the year as it is typed; the deacons' shows the fiscal year.
        const bool gemeente = soort == Soort::Gemeente;
        if (gemeente) {
            f->Usertext(1)->setFocus(Qt::TabFocusReason);
            // Selecting everything makes the typed year replace the 2012 that was loaded instead
            // of being added to it. The workspace must hold the new year before the import is
            // started.
            f->Usertext(1)->selectAll();
            QTest::keyClicks(f->Usertext(1), QStringLiteral("2009"));
            EXPECT_EQ(f->werkruimte().veld(1), QStringLiteral("2009"));
            // The message is announced before the click, because the import runs and shows it
            // while the click is still being handled.
            t.ui.expectMessage(annual::GegevensIngelezenTekst);
            klik(f->cmdExecute());
        }
        // The church's captions follow the typed 2009 with 2008 as the year before. The deacons'
        // form gets neither typing nor an import here and shows 2012 and 2011, so its captions
        // must be right from the opening on.
        const QString y = gemeente ? QStringLiteral("2009") : QStringLiteral("2012");
        const QString p = gemeente ? QStringLiteral("2008") : QStringLiteral("2011");
        EXPECT_EQ(koppen(*f, 7), (QStringList{"Balans 31/12/" + y, "Balans 31/12/" + p}));
        for (int scherm : {8, 9})
            EXPECT_EQ(koppen(*f, scherm), (QStringList{"Begroting " + y, "Rekening " + y, "Rekening " + p}));
        EXPECT_EQ(koppen(*f, 3).back(), "Rente " + y);
        const auto& schermen = f->werkruimte().regels().schermen;
        // Row i of the menu must open the screen at position i of the rules' list. The two orders
        // have to stay equal; adding a screen in one place alone breaks this loop.
        for (int i = 0; i < int(schermen.size()); ++i) {
            kies(*f, i);
            EXPECT_EQ(f->ZichtbaarScherm(), schermen[std::size_t(i)].nummer);
            EXPECT_EQ(f->Header2()->text(), schermen[std::size_t(i)].titel);
            // Each finding of the layout check becomes a failure of its own and the loop goes on,
            // so one run reports the faults of all screens together.
            for (const QString& fout : KeurVenster(f.get()))
                ADD_FAILURE() << fout.toStdString();
        }
        if (soort == Soort::Gemeente) {
            // Screen 10 exists for the church alone. Both its columns belong to the same year,
            // 1/1/2009 against 31/12/2009, unlike screen 7, which sets the year beside the one
            // before.
            EXPECT_EQ(koppen(*f, 10), (QStringList{"Balans 1/1/2009", "Balans 31/12/2009"}));
            klik(f->cmdSpecificatie(0));
            ASSERT_TRUE(f->PictDetails()->isVisible());
            for (const QString& fout : KeurVenster(f.get()))
                ADD_FAILURE() << fout.toStdString();
        }
    }
}

TEST_F(AnnualReportScreen, WithoutAccountsTheMenuIsDisabledAndTheImportStillAnswers)
{
    auto f = open();
    EXPECT_FALSE(f->lvwMenu()->isEnabled());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    // Without accounts the screen number is 0, where one account already gives 1.
    EXPECT_EQ(f->ZichtbaarScherm(), 0);
    EXPECT_EQ(f->Usertext(0)->text(), QString());
    importeer(*f);
    // Nothing counts as read when there are no accounts, yet the run is over for the buttons: the
    // import goes off and the print comes on. The flag and the buttons therefore can't be derived
    // from each other.
    EXPECT_FALSE(f->werkruimte().GegevensIngelezen);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
}

TEST_F(AnnualReportScreen, TheImportFillsTheScreensAndTheMemberFiguresOnce)
{
    voorbeeld();
    LedenDb l = zorbelLeden();
    l.kerklid(db::Value(QStringLiteral("A")), db::Value(3), {}, {}, 2);
    l.sluit();
    auto f = open();
    // The field is empty before the import, which proves that the 1.200 found afterwards was put
    // there by it.
    EXPECT_EQ(f->Usertext(33)->text(), QString());
    importeer(*f);
    EXPECT_TRUE(f->werkruimte().GegevensIngelezen);
    EXPECT_EQ(f->Usertext(33)->text(), QStringLiteral("1.200"));
    EXPECT_EQ(f->Usertext(225)->text(), QStringLiteral("<40>"));
    EXPECT_EQ(f->Usertext(12)->text(), QStringLiteral("2"));
    EXPECT_EQ(f->Usertext(16)->text(), QStringLiteral("1"));
    EXPECT_FALSE(f->lblZorbel()->isVisible());
    EXPECT_FALSE(f->ProgressBar()->isVisible());
    naImport(*f);
    // Screen 1 takes typing now; the figures of the other screens never, the cemetery's inputs do.
    QLineEdit* wijken = f->Usertext(4);
    wijken->setFocus(Qt::TabFocusReason);
    // Of these five keys two remain. The letter and the point are dropped, the minus is taken, and
    // the 7 after it is not, so both the box and the workspace hold "1-".
    QTest::keyClicks(wijken, QStringLiteral("1a.-7"));
    EXPECT_EQ(wijken->text(), QStringLiteral("1-"));
    EXPECT_EQ(f->werkruimte().veld(4), QStringLiteral("1-"));
    // The members typed over: their total follows at once.
    for (const auto& [veld, tekst] : {std::pair{12, "1250"}, std::pair{13, "75"}}) {
        QLineEdit* e = f->Usertext(veld);
        e->setFocus(Qt::TabFocusReason);
        // The import left 2 in field 12, and the selection makes the typing replace it. It is made
        // here explicitly because the selection that Tab brings may come a moment later. The total
        // is then 1250 + 75 = 1325, shown with a point for the thousands although the members were
        // typed without one.
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(tekst));
    }
    EXPECT_EQ(f->Usertext(15)->text(), QStringLiteral("1.325"));
    EXPECT_EQ(f->werkruimte().veld(15), QStringLiteral("1.325"));
    QLineEdit* federatie = f->Usertext(11);
    federatie->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(federatie, QStringLiteral("Ede & Bennekom"));
    EXPECT_EQ(federatie->text(), QStringLiteral("Ede & Bennekom"));
    // An imported figure is closed in two ways: it can't be edited, and with no focus policy
    // neither Tab nor a click reaches it.
    EXPECT_TRUE(f->Usertext(33)->isReadOnly());
    EXPECT_EQ(f->Usertext(33)->focusPolicy(), Qt::NoFocus);
    kies(*f, 9);
    QLineEdit* graven = f->Usertext(311);
    graven->setFocus(Qt::TabFocusReason);
    // The x is dropped and the point stays as a decimal sign: "12.5" is held as 1250 cents. In the
    // figures the program shows, the point separates thousands instead, as in 1.200, so typed and
    // shown texts must not be read by the same rule.
    QTest::keyClicks(graven, QStringLiteral("12.5x"));
    EXPECT_EQ(graven->text(), QStringLiteral("12.5"));
    EXPECT_EQ(f->werkruimte().VeldBedrag(311), Currency::fromCents(1250));
    EXPECT_TRUE(f->Usertext(329)->isReadOnly());
}

TEST_F(AnnualReportScreen, TheDeaconsImportRoutesEveryRubricIntoItsBoxesWithTheTotalsAndZeros)
{
    voorbeeldDiaconie();
    auto f = open(Soort::Diaconie);
    importeer(*f);
    const JaarrapportWerkruimte& w = f->werkruimte();
    EXPECT_TRUE(w.GegevensIngelezen);
    EXPECT_FALSE(w.VerwerkingBezig);
    // The figures expected from the deacons' example accounts, by field number. The form of an
    // amount depends on its field: 150 stands as <150> in field 222 and as -150 in field 235.
    const std::map<int, QString> verwacht = {
        {19, "1.500"},  {41, "1.500"},  {35, "1.650"},  {43, "1.650"},  {27, "150"},   {42, "150"},   {134, "1.000"},
        {138, "1.000"}, {145, "500"},   {149, "500"},   {156, "200"},   {160, "200"},  {102, "1.300"}, {117, "1.300"},
        {247, "350"},   {250, "350"},   {214, "350"},   {400, "1.000"}, {404, "1.000"}, {297, "1.000"}, {303, "1.000"},
        {207, "350"},   {192, "950"},   {222, "<150>"}, {220, "700"},   {205, "950"},  {235, "-150"},
    };
    for (int n : w.regels().velden()) {
        QLineEdit* e = f->Usertext(n);
        // This comes before the range is narrowed, so every field number in the rules must have a
        // box on the form, including those whose text is not compared here.
        ASSERT_NE(e, nullptr) << n;
        if (n < 17 || n > 405)
            continue;
        // A field from 17 through 405 that is not in the table must read "0". An amount routed to
        // a wrong box therefore fails twice, in the box it missed and in the box it reached, and a
        // box left empty fails too.
        auto it = verwacht.find(n);
        EXPECT_EQ(e->text(), it == verwacht.end() ? QStringLiteral("0") : it->second) << "field " << n;
    }
    // The general information as it was loaded; no member administration linked.
    EXPECT_EQ(f->Usertext(0)->text(), QStringLiteral("Protestantse Gemeente Ede"));
    EXPECT_EQ(f->Usertext(1)->text(), QStringLiteral("2012"));
    EXPECT_EQ(f->Usertext(2)->text(), QStringLiteral("n/a"));
    EXPECT_EQ(f->Usertext(3)->text(), QStringLiteral("12"));
    for (int n = 4; n <= 16; ++n)
        EXPECT_EQ(f->Usertext(n)->text(), QString()) << n;
    EXPECT_FALSE(f->lblZorbel()->isVisible());
    EXPECT_FALSE(f->ProgressBar()->isVisible());
    EXPECT_FALSE(f->lblInlezen()->isVisible());

    // An assertion that stops the test, since the lines at positions 3 and 5 are read below.
    ASSERT_EQ(w.AantalSpecificatieRegels(), 9);
    // Builds the tail of a specification line: four amounts, each set right in 15 positions, with
    // a bar between them.
    auto bedragen = [](const char* a, const char* b, const char* c, const char* d) {
        return QString::fromLatin1(a).rightJustified(15) + u'|' + QString::fromLatin1(b).rightJustified(15) + u'|'
               + QString::fromLatin1(c).rightJustified(15) + u'|' + QString::fromLatin1(d).rightJustified(15);
    };
    const int p = s.PositiesGrbnr;
    const QChar komma = s.DecimaalTeken.at(0);
    EXPECT_EQ(w.SpecificatieRegels().front().toLine(p, komma), QStringLiteral("0301|00.30|") + bedragen("0", "1000", "1200", "0"));
    const QString r4131 = w.SpecificatieRegels()[3].toLine(p, komma);
    EXPECT_TRUE(r4131.startsWith(QStringLiteral("4131|41.31|")));
    // The offsets follow from the layout of the line. After the account number of p positions come
    // a bar, a rubric of five characters and another bar, so the first amount starts at p + 7.
    // Each amount with its bar takes 16 positions, which puts the fourth at p + 7 + 48 = p + 55.
    // For a number of four positions that is 11 and 59.
    EXPECT_EQ(r4131.mid(p + 7, 15).trimmed(), QStringLiteral("100,5"));
    EXPECT_EQ(r4131.mid(p + 55, 15).trimmed(), QStringLiteral("-150"));
    EXPECT_EQ(w.SpecificatieRegels()[5].budget, euro(750));
    naImport(*f);
    // The rubric totals of the workbook: the deacons' take every amount without its sign.
    f->werkruimte().SumRubriek(QStringLiteral("41.31"));
    // w refers to the same workspace on which SumRubriek() was called, so it shows the new totals.
    // The line of 4131 ended in -150 above, while last year's total of its rubric comes out as
    // 150.
    EXPECT_EQ(w.TotaalRekening, euro(100));
    EXPECT_EQ(w.TotaalBegroting, euro(100));
    EXPECT_EQ(w.TotaalVorigJaar, euro(150));
}

TEST_F(AnnualReportScreen, AFailureInTheDeaconsRoutingIsSaidAndLeavesNothingRead)
{
    voorbeeldDiaconie();
    auto f = open(Soort::Diaconie);
    // The hook is called with the number of the field being written. Throwing at 35 breaks the
    // routing off partway, which shows whether figures handled earlier leak to the screen.
    f->werkruimte().setWriteHook([](int n) {
        if (n == 35)
            throw std::runtime_error("schrijven mislukt");
    });
    t.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Jaarrapportage: 'VerdeelRegels'"));
    klik(f->cmdExecute());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->werkruimte().GegevensIngelezen);
    EXPECT_FALSE(f->werkruimte().VerwerkingBezig);
    // After a failure the import is not offered again, and export and print stay off as well.
    // Closing is what remains, and it works because the busy flag was taken down; a flag left up
    // would keep the window open.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    for (QPushButton* b : {f->cmdExport(0), f->cmdExport(1), f->cmdPrinten()})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(f->Usertext(19)->text(), QString()); // no half-routed figure on the screen
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AnnualReportScreen, TheDeaconsMemberFiguresComeFromTheLinkedMemberDatabaseInTheirOrder)
{
    rekening("4131", "41.31", {}, {}, euro(1), {});
    LedenDb l = zorbelLeden();
    // The last argument is the number of members added. With 3 as the second value there are 700 +
    // 500 = 1200 for field 12, with 2 there are 300 for field 13, and field 14 gets none. Their
    // sum, 1500, is field 15, so the single member with 1 is not in it. Field 16 reads 2, where
    // the members carry two different first values, A and B.
    l.kerklid(db::Value(QStringLiteral("A")), db::Value(3), {}, {}, 700);
    l.kerklid(db::Value(QStringLiteral("A")), db::Value(2), {}, {}, 300);
    l.kerklid(db::Value(QStringLiteral("B")), db::Value(3), {}, {}, 500);
    l.kerklid(db::Value(QStringLiteral("B")), db::Value(1));
    l.sluit();
    auto f = open(Soort::Diaconie);
    std::vector<int> volgorde;
    f->werkruimte().setWriteHook([&](int n) {
        if (n >= 12 && n <= 16)
            volgorde.push_back(n);
    });
    importeer(*f);
    // Field 15, the total, is written after field 16 and not in the order of the numbers. The hook
    // records the writes themselves, because the finished screen can't show their order.
    EXPECT_EQ(volgorde, (std::vector<int>{12, 13, 14, 16, 15}));
    EXPECT_EQ((QStringList{f->Usertext(12)->text(), f->Usertext(13)->text(), f->Usertext(14)->text(),
                           f->Usertext(15)->text(), f->Usertext(16)->text()}),
              (QStringList{"1.200", "300", "0", "1.500", "2"}));
    EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
    EXPECT_FALSE(f->lblZorbel()->isVisible());
    EXPECT_FALSE(f->ProgressBar()->isVisible());
    EXPECT_EQ(f->Usertext(207)->text(), QStringLiteral("1"));
}

// A Windows member database gives the deacons the same figures: taken over (the link at the
// conversion), and as the link itself (read through the Jet reader, never written).
TEST_F(AnnualReportScreen, TheDeaconsMemberFiguresOfAWindowsMemberDatabaseTakenOverOrReadDirectly)
{
    rekening("4131", "41.31", {}, {}, euro(1), {});
    const QString windows = t.root() + QStringLiteral("windows/");
    QDir().mkpath(windows);
    LedenDb bron = LedenDb::zorbel(windows, 1);
    bron.kerkvelden();
    bron.kerklid(db::Value(QStringLiteral("A")), db::Value(3), {}, {}, 700);
    bron.kerklid(db::Value(QStringLiteral("A")), db::Value(2), {}, {}, 300);
    bron.kerklid(db::Value(QStringLiteral("B")), db::Value(3), {}, {}, 500);
    bron.kerklid(db::Value(QStringLiteral("B")), db::Value(1));
    // While this object lives, reading a Windows database yields the members of bron, whatever
    // path is asked for. It has to outlive both passes of the loop, and bron has to outlive it.
    const common::WindowsLezerVervangen lezer([&](const QString&) { return bron.alsJet(); });
    for (const bool overgenomen : {true, false}) {
        SCOPED_TRACE(overgenomen ? "taken over" : "the Windows file as the link");
        const QString map = t.root() + (overgenomen ? QStringLiteral("omgezet/") : QStringLiteral("koppeling/"));
        QDir().mkpath(map);
        if (overgenomen) {
            const common::LedenOmzetting o = common::ZetLedenadministratieOm(*bron.alsJet(), common::LedenPakket::Zorbel, map);
            ASSERT_TRUE(o.gelukt) << o.fout.toStdString();
        } else {
            // In the second pass the file gets no members of its own: it is there to be found as
            // the link, and the replaced reader supplies the content.
            const QString pad = map + QStringLiteral("leden.mdb");
            SchrijfJetKop(pad);
        }
        // The bytes before the window opens, for comparison at the end of the pass: reading member
        // figures must leave the linked file exactly as it was.
        const QByteArray voor = leesBestand(map + QStringLiteral("leden.mdb"));
        s.VVBDataPad = map;
        s.koppeling.ZorbelKoppeling = true;
        auto f = open(Soort::Diaconie);
        importeer(*f);
        EXPECT_EQ((QStringList{f->Usertext(12)->text(), f->Usertext(13)->text(), f->Usertext(14)->text(),
                               f->Usertext(15)->text(), f->Usertext(16)->text()}),
                  (QStringList{"1.200", "300", "0", "1.500", "2"}));
        EXPECT_EQ(s.koppeling.LedenDbStatus, 2);
        f.reset();
        // The session holds on to the member database after the window is gone. Letting go of it
        // here means the file is compared after its last use, and the next pass starts without the
        // link of this one.
        s.koppeling.ZorbelDatabase.reset();
        EXPECT_EQ(leesBestand(map + QStringLiteral("leden.mdb")), voor);
    }
}

TEST_F(AnnualReportScreen, TabSelectsAFieldsTextAndAClickDoesNot)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    auto f = open();
    importeer(*f);
    // A text must be present, or an empty selection would prove nothing in either half of the
    // test.
    f->Usertext(5)->setText(QStringLiteral("12"));
    f->Usertext(4)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f->Usertext(4), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->Usertext(5));
    // The selection may arrive after the focus does, so the check waits for it instead of looking
    // once.
    EXPECT_EVENTUALLY_EQ(f->Usertext(5)->selectedText(), QStringLiteral("12"));
    // Focus first moves to another field. Field 5 still had it from the Tab, and giving focus to a
    // box that already has it would cause no change of focus to test.
    QTest::mouseClick(f->Usertext(6), Qt::LeftButton);
    f->Usertext(5)->setFocus(Qt::MouseFocusReason);
    // Pending events are handled first, so that a selection made with delay would be seen. Without
    // this the check for no selection could pass too early.
    QApplication::processEvents();
    EXPECT_EQ(f->Usertext(5)->selectedText(), QString());
}

// An amount typed into a cemetery field is the amount the workspace sums and exports, each row
// of the typed-amount table; a text that is no amount is refused and kept.
TEST_F(AnnualReportScreen, AnAmountTypedIsTheAmountTheWorkspaceHolds)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    auto f = open();
    importeer(*f);
    kies(*f, 9);
    QLineEdit* e = f->Usertext(311);
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // Rows for which TypBedrag() answers false end here, which also keeps g.bedrag from being
        // dereferenced for them.
        if (!TypBedrag(e, g, t.ui))
            continue;
        EXPECT_EQ(f->werkruimte().VeldBedrag(311), *g.bedrag);
    }
}

TEST_F(AnnualReportScreen, ARubricsButtonListsItsAccountsAndADoubleClickOpensTheLedgerCard)
{
    rekening("8010", "80.10", {}, {}, {}, euro(1200), QStringLiteral("Huur kerkzaal"));
    rekening("8011", "80.10", {}, {}, {}, euro(300), QStringLiteral("Huur toren"));
    rekening("4161", "41.61", {}, {}, euro(10), euro(60), QStringLiteral("Onderhoud orgel"));
    QString geopend;
    s.openers.insert(QStringLiteral("frmGrootboekDetails"), [&](Session& sessie, QWidget*) { geopend = sessie.overdracht.FormOpdracht; });
    auto f = open();
    importeer(*f);
    kies(*f, 7);
    klik(f->cmdSpecificatie(14));
    ASSERT_TRUE(f->PictDetails()->isVisible());
    EXPECT_FALSE(f->lvwMenu()->isVisible());
    common::RapportLijstModel* m = f->detailsModel();
    QStringList koppen;
    for (int k = 0; k < m->columnCount(); ++k)
        koppen << m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, (QStringList{"Grbnr.", "PKNnr.", "Omschrijving", "Begroting 2012", "Rekening 2012", "Rekening 2011"}));
    ASSERT_EQ(m->aantal(), 2);
    EXPECT_EQ((QStringList{m->tekst(0, 0), m->tekst(0, 1), m->tekst(0, 2), m->tekst(0, 3), m->tekst(0, 4), m->tekst(0, 5)}),
              (QStringList{"8010", "80.10", "Huur kerkzaal", "0", "1.200", "0"}));
    QTableView* v = f->lvwDetails();
    // The point is the centre of the second row in the viewport's own coordinates, so the events
    // go to the viewport and not to the table. The single click comes first, as it does with a
    // real mouse, and the card must open for 8011, the account of that row.
    const QPoint p = v->visualRect(m->index(1, 0)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(geopend, QStringLiteral("action:getmut:8011"));
    EXPECT_EQ(s.overdracht.FormOpdracht, QString());
    klik(f->cmdTerug());
    EXPECT_FALSE(f->PictDetails()->isVisible());
    EXPECT_EQ(f->ZichtbaarScherm(), 8);

    // A cost rubric keeps its sign; the rubric totals as the workbook reads them.
    kies(*f, 8);
    klik(f->cmdSpecificatie(1));
    ASSERT_EQ(m->aantal(), 1);
    // Account 4161 was given 10 and 60, and 10 - 60 = -50 is shown as it is. The income account
    // 8010, with 1200 in the second place alone, was shown as a positive 1.200, so the sign is
    // turned for income and not for costs.
    EXPECT_EQ(m->tekst(0, 4), QStringLiteral("-50"));
    f->werkruimte().SumRubriek(QStringLiteral("80.10"));
    EXPECT_EQ(f->werkruimte().TotaalRekening, euro(1500));
}

// What is typed on the general information is there again when the report opens again, for
// each kind its own; the registration number and the classis come from the settings. A close
// that changed nothing writes nothing; a failing write is said and changes nothing.
TEST_F(AnnualReportScreen, TheTypedGeneralInformationIsThereAgainWhenTheReportOpensAgain)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    // The general information fields that are typed, with their texts. Field 15 is left out
    // because it is not typed: it must come back as 1250 + 75 = 1.325.
    const std::vector<std::pair<int, const char*>> getypt = {
        {4, "2"}, {5, "3"}, {6, "2"}, {9, "1"}, {10, "4"}, {11, "Ede & Bennekom"}, {12, "1250"}, {13, "75"}};
    auto typ = [](JaarrapportVenster& f, int veld, const QString& tekst) {
        QLineEdit* e = f.Usertext(veld);
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        QTest::keyClicks(e, tekst);
    };
    {
        auto f = open(Soort::Gemeente);
        importeer(*f);
        for (const auto& [veld, tekst] : getypt)
            typ(*f, veld, QString::fromUtf8(tekst));
        // Closing the window is what saves the typed texts; no other step of this block asks for
        // it.
        klik(f->cmdClose());
        EXPECT_FALSE(f->isVisible());
    }
    for (Soort soort : {Soort::Gemeente, Soort::Diaconie}) {
        SCOPED_TRACE(int(soort));
        auto f = open(soort);
        const bool gemeente = soort == Soort::Gemeente;
        for (const auto& [veld, tekst] : getypt)
            EXPECT_EQ(f->Usertext(veld)->text(), gemeente ? QString::fromUtf8(tekst) : QString()) << veld;
        EXPECT_EQ(f->Usertext(15)->text(), gemeente ? QStringLiteral("1.325") : QString());
        EXPECT_EQ(f->Usertext(3)->text(), QStringLiteral("12")) << "from the settings";
        // Nothing changed: closing writes nothing.
        s.database().setWriteHook([](const QString& wat) { ADD_FAILURE() << "a write: " << wat.toStdString(); });
        f->close();
        // The hook is taken off before the next pass, since it turns every write to the database
        // into a failure.
        s.database().setWriteHook({});
        EXPECT_FALSE(f->isVisible());
    }

    // A write that fails, at each write: said, the window closes, and what was kept stays.
    auto f = open(Soort::Gemeente);
    importeer(*f);
    typ(*f, 4, QStringLiteral("5"));
    // The whole database is recorded before the first failing attempt. Comparing against it after
    // each failure proves that a save broken off at a later write also undoes the earlier ones.
    const QString voor = dumpDatabase(s.database());
    const QString melding = QStringLiteral("De algemene informatie van de jaarrapportage kon niet worden bewaard; bij een "
                                           "volgende opening staat de eerder bewaarde informatie er weer.\r\n");
    t.ui.allowAnything();
    // Repeats the save with a failure at each write in turn. The first function reports success
    // when no new message was shown, as bewaarAlgemeen() announces its failure that way; the
    // second checks the state after failure n.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            const std::size_t eerder = t.ui.shown().size();
            f->bewaarAlgemeen();
            return t.ui.shown().size() == eerder;
        },
        [&](int n) {
            EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n;
            EXPECT_TRUE(t.ui.lastShown().text.startsWith(melding)) << t.ui.lastShown().text.toStdString();
            // The mask keeps the bits of the flags that choose the icon, so the buttons play no
            // part in this comparison.
            EXPECT_EQ(t.ui.lastShown().flags & 0x70, ui::vbExclamation);
        });
    // Guards against a hollow pass: had no write failed, none of the checks above would have run.
    EXPECT_GT(fouten, 0);
    f.reset();
    auto g = open(Soort::Gemeente);
    EXPECT_EQ(g->Usertext(4)->text(), QStringLiteral("5")) << "kept once no write failed";
}

TEST_F(AnnualReportScreen, TheWindowStaysOpenWhileARunIsBusy)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    auto f = open();
    // The flag is set by hand in place of a real run. The close button and Escape are tried
    // separately, since each is its own way out of the window.
    f->werkruimte().VerwerkingBezig = true;
    klik(f->cmdClose());
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_TRUE(f->isVisible());
    f->werkruimte().VerwerkingBezig = false;
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AnnualReportScreen, AnUnreadableLastYearIsSaidOnceWhenTheWindowOpens)
{
    rekening("4010", "40.10", {}, {}, euro(1), {});
    vorigJaar().execute(QStringLiteral("DROP TABLE RekeningSchema"));
    werkruimte(); // closes last year's connection
    // Announced once and before open(), as the message belongs to the opening. The import that
    // follows must manage without last year's figures and puts 0 in field 221.
    t.ui.expectMessage(annual::VorigJaarFoutTekst + QStringLiteral("\r\n"));
    auto f = open();
    EXPECT_FALSE(f->werkruimte().VorigJaarAanwezig());
    importeer(*f);
    EXPECT_EQ(f->Usertext(221)->text(), QStringLiteral("0"));
    // No member administration linked: the member figures stay as they were, the bar goes.
    for (int n = 12; n <= 16; ++n)
        EXPECT_EQ(f->Usertext(n)->text(), QString()) << n;
    EXPECT_FALSE(f->ProgressBar()->isVisible());
    EXPECT_FALSE(f->lblInlezen()->isVisible());
}

} // namespace
} // namespace tv::test
