// The administration and year chooser, driven through its widgets.
#include "support/Fixture.h"
#include "common/Overdracht.h"
#include "support/Lijsten.h"
#include "support/MainwinSupport.h"

#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Recordset.h"
#include "shell/Administraties.h"
#include "shell/frmBoekjaar.h"
#include "shell/frmUserDetail.h"
#include "shell/frmVerwijderBoekjaar.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

// A root with administrations 01 (2011, 2012) and 02 (2012), the session on "Data".
struct Chooser : ::testing::Test {
    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2011"), false};
    // Folder paths of 012012 and 022012, ending in a slash, so a file name can be put straight
    // behind them.
    QString jaar0112, jaar0212;
    void SetUp() override
    {
        jaar0112 = t.addYear(QStringLiteral("01"), QStringLiteral("2012"));
        jaar0212 = t.addYear(QStringLiteral("02"), QStringLiteral("2012"));
        // The spaces and small letters are deliberate: the list shows the name as stored, while
        // the session's title text must have it trimmed and in capitals.
        schrijfInstellingen(t.yearDir(), {.naam = QStringLiteral("  kerk centrum ")});
        schrijfInstellingen(jaar0112);
        schrijfInstellingen(jaar0212, {.naam = QStringLiteral("Diaconie"), .adres = QStringLiteral("Laan"),
                                       .huisnummer = QStringLiteral("9"), .postkode = QStringLiteral("3500XY"),
                                       .woonplaats = QStringLiteral("Zeist")});
        // The chooser starts from the template folder, with no year chosen yet. This comes last,
        // after the years have been added and filled.
        t.session.DataPad = t.dataDir();
    }
    // Looks a button up by its object name, so renaming one in a form breaks these tests; the
    // result is null when no button has that name.
    static QPushButton* knop(QWidget* w, const char* naam) { return w->findChild<QPushButton*>(QLatin1String(naam)); }
    static QStringList kolom(QTableView* l, int k) { return kolomTeksten(l, k); }
    // The first column of the selected row.
    static QString gekozen(QTableView* l)
    {
        // Without a selection the result is an empty string, so a comparison fails with a readable
        // message instead of the test reading a row that is not there.
        const auto s = l->selectionModel()->selectedRows();
        return s.isEmpty() ? QString() : cel(l, s.first().row());
    }
    // Sends real key events, so the field's handling of each key takes part, which setText would
    // pass by. Taking the focus also makes the field left behind finish its input, such as padding
    // a number or spacing a postcode.
    void typ(QLineEdit* e, const QString& tekst)
    {
        e->setFocus();
        QTest::keyClicks(e, tekst);
    }
};

TEST_F(Chooser, ShowsAdministrationsChoosesTheLastChoiceAndEscEnds)
{
    // The last choice has to be set before the form is constructed: the lists and their selection
    // are checked below before the form is even shown.
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
    frmBoekjaar k(t.session);
    EXPECT_EQ(kolom(k.lvwAdministratie(), 0), (QStringList{"01", "02"}));
    EXPECT_EQ(kolom(k.lvwAdministratie(), 1), (QStringList{"  kerk centrum ", "Diaconie"}));
    EXPECT_EQ(kolom(k.lvwAdministratie(), 2), (QStringList{"Kerkstraat 1", "Laan 9"}));
    EXPECT_EQ(kolom(k.lvwAdministratie(), 3), (QStringList{"1234 AB Utrecht", "3500 XY Zeist"}));
    // Three year folders (012011, 012012 and 022012), although the list has two administrations.
    EXPECT_EQ(t.session.AantalAdministraties, 3);
    EXPECT_EQ(gekozen(k.lvwAdministratie()), QStringLiteral("01"));
    EXPECT_EQ(kolom(k.lvwBoekjaren(), 0), (QStringList{"2011", "2012"}));
    EXPECT_EQ(gekozen(k.lvwBoekjaren()), QStringLiteral("2012"));

    k.show();
    // The key goes to the list that would have the focus, not to the form, and must still end the
    // dialog without a choice.
    QTest::keyClick(k.lvwBoekjaren(), Qt::Key_Escape);
    EXPECT_TRUE(k.ProgrammaBeeindigen());
    EXPECT_FALSE(k.KeuzeGemaakt());
    EXPECT_FALSE(k.isVisible());
}

TEST_F(Chooser, OpeningStampsTheChosenYear)
{
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2011"));
    frmBoekjaar k(t.session);
    k.show();
    // In spite of its name this button opens the selected year: afterwards a choice is made and
    // the database is open.
    QTest::mouseClick(knop(&k, "cmdClose"), Qt::LeftButton);
    ASSERT_TRUE(k.KeuzeGemaakt());
    EXPECT_EQ(t.session.HuidigAdminNr, QStringLiteral("01"));
    EXPECT_EQ(t.session.HuidigBoekjaar, QStringLiteral("2011"));
    // The stored name "  kerk centrum " appears here without its outer spaces and in capitals.
    EXPECT_EQ(t.session.AdministratieTekst, QStringLiteral("01 : KERK CENTRUM : Boekjaar : 2011"));
    EXPECT_TRUE(t.session.DatabaseOpen());
    EXPECT_EQ(LastBoekjaar(t.session), QStringLiteral("2011"));
}

TEST_F(Chooser, AFailedRewriteOfTheAdministrationDataIsReported)
{
    {
        auto db = db::Database::open(t.yearDir() + DatabaseBestandsnaam);
        // The record goes in before the trigger exists, since the trigger refuses every later
        // insert into this table with the text "schijf vol". Rewriting the record when the year is
        // opened thus fails at its insert.
        db->execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2010');"
                                   "CREATE TRIGGER weiger BEFORE INSERT ON AdminGegevens"
                                   " BEGIN SELECT RAISE(ABORT, 'schijf vol'); END"));
    }
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2011"));
    frmBoekjaar k(t.session);
    k.show();
    // Messages are announced before the click, because the click returns only after the form has
    // handled it and shown them.
    t.ui.expectMessage(QStringLiteral("De administratiegegevens konden niet worden bijgewerkt"));
    QTest::mouseClick(knop(&k, "cmdClose"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
    // The failure is a warning only: the year opens all the same and the title text is set.
    ASSERT_TRUE(k.KeuzeGemaakt());
    EXPECT_TRUE(t.ui.lastShown().text.contains(QStringLiteral("schijf vol")));
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(t.session.AdministratieTekst, QStringLiteral("01 : KERK CENTRUM : Boekjaar : 2011"));
    // The old record is still there.
    db::Recordset& a = t.session.AdminGegevens();
    // A rewrite that fails may not leave the table empty; the record of 2010 has to survive it.
    ASSERT_EQ(a.recordCount(), 1);
    a.moveFirst();
    EXPECT_EQ(a.field(QStringLiteral("Boekjaar")).toString(), QStringLiteral("2010"));
}

TEST_F(Chooser, SpaceOpensNoYearOfAnotherAdministration)
{
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
    frmBoekjaar k(t.session);
    k.show();
    // Administration 02 selected without filling the year list: the year row is of 01.
    k.lvwAdministratie()->selectionModel()->select(k.lvwAdministratie()->model()->index(1, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    t.ui.expectMessage(QStringLiteral("Er is nog geen administratie of boekjaar gekozen."));
    // Space in the administration list asks to open, as the button does. With the selected year
    // belonging to administration 01 and the selected administration being 02, it must refuse
    // instead of opening either.
    QTest::keyClick(k.lvwAdministratie(), Qt::Key_Space);
    EXPECT_FALSE(k.KeuzeGemaakt());
    EXPECT_FALSE(t.session.DatabaseOpen());
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(Chooser, AYearWithoutDatabaseIsFilledAfterYes)
{
    QDir(t.root()).mkdir(QStringLiteral("032012"));
    SetLastChoice(t.session, QStringLiteral("03"), QStringLiteral("2012"));
    // The name in the template makes it visible below that the new year was filled from "Data".
    schrijfInstellingen(t.dataDir(), {.naam = QStringLiteral("Nieuw")});
    frmBoekjaar k(t.session);
    k.show();
    ASSERT_EQ(cel(k.lvwAdministratie(), 2, 1), GeenDatabaseTekst);
    t.ui.expectMessage(QStringLiteral("bestandsgegevens aanmaken?"), ui::vbNo);
    QTest::mouseClick(knop(&k, "cmdClose"), Qt::LeftButton);
    EXPECT_FALSE(k.KeuzeGemaakt());
    // After No the folder is still empty, so the next click asks the same question again.
    EXPECT_TRUE(QDir(t.root() + QStringLiteral("032012")).isEmpty());
    t.ui.expectMessage(QStringLiteral("bestandsgegevens aanmaken?"), ui::vbYes);
    QTest::mouseClick(knop(&k, "cmdClose"), Qt::LeftButton);
    ASSERT_TRUE(k.KeuzeGemaakt());
    EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Bestandsinitialisatie voor administratienr.: 03 Boekjaar: 2012"));
    // The name comes from the template, the number and the year from the folder 032012.
    EXPECT_EQ(t.session.AdministratieTekst, QStringLiteral("03 : NIEUW : Boekjaar : 2012"));
    // The session lets go of the database before the test opens the same file itself.
    t.session.CloseAdministratieDatabase();
    auto db = db::Database::open(t.root() + QStringLiteral("032012/") + DatabaseBestandsnaam);
    auto rs = db->openTable(QStringLiteral("UserGegevens"));
    rs->moveFirst();
    EXPECT_EQ(rs->field(QStringLiteral("Administratienummer")).toString(), QStringLiteral("03"));
}

TEST_F(Chooser, AddingMakesAdministrationSevenFor2012)
{
    frmBoekjaar k(t.session);
    k.show();
    // The handler is set up before the click on cmdAddNew, because that click does not return
    // until the modal dialog is closed; the handler works in the dialog meanwhile.
    opModal(QStringLiteral("frmUserDetail"), [this](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        EXPECT_FALSE(d->WijzigModus());
        // Number left empty first: the number message, the field emptied.
        t.ui.expectMessage(QStringLiteral("Het administratienummer dient tussen nummer 1 en 99 te zijn!"));
        typ(d->userText(0), QStringLiteral("0"));
        // The number is checked when the focus leaves its field. 0 lies outside 1 to 99, so the
        // message appears here and the field is emptied.
        d->userText(6)->setFocus();
        EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Foutboodschap"));
        EXPECT_EQ(d->userText(0)->text(), QString());
        typ(d->userText(0), QStringLiteral("7"));
        typ(d->userText(6), QStringLiteral("2012"));
        // Going to the year field has completed the 7 to two digits, as the folder name 072012
        // needs.
        EXPECT_EQ(d->userText(0)->text(), QStringLiteral("07"));
        typ(d->userText(1), QStringLiteral("kerk noord"));
        EXPECT_EQ(d->userText(1)->text(), QStringLiteral("Kerk Noord"));
        typ(d->userText(2), QStringLiteral("dorpsweg"));
        typ(d->userText(3), QStringLiteral("3a"));
        EXPECT_EQ(d->userText(3)->text(), QStringLiteral("3A"));
        typ(d->userText(4), QStringLiteral("1234ab"));
        EXPECT_EQ(d->userText(4)->text(), QStringLiteral("1234AB"));
        typ(d->userText(5), QStringLiteral("zeist"));
        // The space in the postcode appears only once the focus has moved on; while typing it is
        // still 1234AB.
        EXPECT_EQ(d->userText(4)->text(), QStringLiteral("1234 AB"));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdAddNew"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
    const QString jaar = t.root() + QStringLiteral("072012/");
    EXPECT_TRUE(QFileInfo::exists(jaar + DatabaseBestandsnaam));
    EXPECT_EQ(aantalRecords(jaar, QStringLiteral("UserGegevens")), 1);
    EXPECT_EQ(LastAdminNr(t.session), QStringLiteral("07"));
    EXPECT_EQ(LastBoekjaar(t.session), QStringLiteral("2012"));
    // The new administration becomes the last choice and is selected after the list is read again,
    // so the click on cmdClose below opens it without a further selection.
    EXPECT_EQ(gekozen(k.lvwAdministratie()), QStringLiteral("07"));
    EXPECT_EQ(cel(k.lvwAdministratie(), 2, 1), QStringLiteral("Kerk Noord"));
    EXPECT_EQ(cel(k.lvwAdministratie(), 2, 3), QStringLiteral("1234 AB ZEIST"));

    QTest::mouseClick(knop(&k, "cmdClose"), Qt::LeftButton);
    ASSERT_TRUE(k.KeuzeGemaakt());
    EXPECT_EQ(t.session.AdministratieTekst, QStringLiteral("07 : KERK NOORD : Boekjaar : 2012"));
}

TEST_F(Chooser, AddingRefusesAnExistingYearAlsoInAnotherCase)
{
    const QString jaar = t.root() + QStringLiteral("052012/");
    QDir().mkpath(jaar);
    // The database name is in capitals. On a file system that distinguishes case, a check for the
    // exact name would miss it and create a second database beside it.
    makeSchemaDatabase(jaar + QStringLiteral("TRESVANADB.MDB"));
    frmBoekjaar k(t.session);
    k.show();
    opModal(QStringLiteral("frmUserDetail"), [this](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        // Empty fields: the first in index order gets the message and the focus.
        typ(d->userText(0), QStringLiteral("5"));
        t.ui.expectMessage(QStringLiteral("U heeft nog niet alle invoervelden correct ingevuld!"));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), d->userText(1));
        // These are put in with setText, without key handling, as only the checks of cmdOpslaan
        // matter here. Field 4 gets a real postcode, so that the existing year is the one thing
        // left to refuse.
        for (int i : {1, 2, 3, 5})
            d->userText(i)->setText(QStringLiteral("X"));
        d->userText(4)->setText(QStringLiteral("1234AB"));
        d->userText(6)->setText(QStringLiteral("2012"));
        t.ui.expectMessage(QStringLiteral("Deze administratie met dit boekjaar bestaat al."));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
        // A refusal leaves the dialog open, so the same fields can be corrected and stored again.
        EXPECT_TRUE(d->isVisible());
        d->userText(6)->setText(QStringLiteral("12"));
        t.ui.expectMessage(QStringLiteral("Het boekjaar dient uit vier cijfers te bestaan"));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
        QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdAddNew"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(QDir(jaar).entryList(QDir::Files), (QStringList{"TRESVANADB.MDB"}));
    // With the year "12" accepted, the folder would have been named 0512, which is not a six-digit
    // year folder.
    EXPECT_FALSE(QFileInfo::exists(t.root() + QStringLiteral("0512")));
}

TEST_F(Chooser, ChangingSetsNameAndAddressInEveryYear)
{
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
    frmBoekjaar k(t.session);
    k.show();
    opModal(QStringLiteral("frmUserDetail"), [](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        EXPECT_TRUE(d->WijzigModus());
        EXPECT_EQ(d->userText(0)->text(), QStringLiteral("01"));
        // The number is part of the folder names of all years of the administration, so it cannot
        // be changed here.
        EXPECT_TRUE(d->userText(0)->isReadOnly());
        EXPECT_EQ(d->userText(4)->text(), QStringLiteral("1234 AB"));
        d->userText(1)->setText(QStringLiteral("Kerk Oost"));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdEdit"), Qt::LeftButton);
    // Each year has its own settings record, so the new name must reach 2011 as well as the
    // selected 2012. The postcode, shown with a space, is stored without one.
    for (const QString& jaar : {t.yearDir(), jaar0112}) {
        auto db = db::Database::open(jaar + DatabaseBestandsnaam);
        auto rs = db->openTable(QStringLiteral("UserGegevens"));
        rs->moveFirst();
        EXPECT_EQ(rs->field(QStringLiteral("Naam")).toString(), QStringLiteral("Kerk Oost"));
        EXPECT_EQ(rs->field(QStringLiteral("Postkode")).toString(), QStringLiteral("1234AB"));
    }
    EXPECT_EQ(cel(k.lvwAdministratie(), 0, 1), QStringLiteral("Kerk Oost"));
}

// The refusal of an empty field names it, the box without a caption beside "Adres:" too; a
// name stops taking keys at its width, and a longer house number the settings screen stored
// is shown whole and stored again whole.
TEST_F(Chooser, TheDialogNamesTheEmptyFieldAndKeepsWhatItShows)
{
    frmBoekjaar k(t.session);
    k.show();
    opModal(QStringLiteral("frmUserDetail"), [this](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        typ(d->userText(0), QStringLiteral("7"));
        typ(d->userText(6), QStringLiteral("2012"));
        // 35 characters are typed and 30 remain.
        typ(d->userText(1), QString(35, u'k'));
        EXPECT_EQ(d->userText(1)->text().size(), 30) << "typing stops at the width";
        typ(d->userText(2), QStringLiteral("dorpsweg"));
        typ(d->userText(4), QStringLiteral("1234ab"));
        typ(d->userText(5), QStringLiteral("zeist"));
        // Fields 0, 1, 2, 4, 5 and 6 are filled, so the house number is the only one the message
        // can name.
        t.ui.expectMessage(QStringLiteral("U heeft nog niet alle invoervelden correct ingevuld! Het veld \"Huisnummer\" is "
                                          "nog leeg - eerst corrigeren s.v.p."));
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), d->userText(3));
        EXPECT_EQ(d->userText(3)->toolTip(), QStringLiteral("Huisnummer"));
        QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdAddNew"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());

    // Both years get the long number, so it does not matter which of them the dialog reads.
    schrijfInstellingen(t.yearDir(), {.naam = QStringLiteral("Kerk Centrum"), .huisnummer = QStringLiteral("12345678")});
    schrijfInstellingen(jaar0112, {.naam = QStringLiteral("Kerk Centrum"), .huisnummer = QStringLiteral("12345678")});
    SetLastChoice(t.session, QStringLiteral("01"), QStringLiteral("2012"));
    // A second chooser, since the first one filled its lists before the settings were changed.
    frmBoekjaar wijzig(t.session);
    wijzig.show();
    opModal(QStringLiteral("frmUserDetail"), [](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        ASSERT_TRUE(d->WijzigModus());
        EXPECT_EQ(d->userText(3)->text(), QStringLiteral("12345678"));
        // Stored without touching a field: eight characters must come through unchanged, not cut
        // off at a width meant for typing.
        QTest::mouseClick(d->cmdOpslaan(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&wijzig, "cmdEdit"), Qt::LeftButton);
    auto db = db::Database::open(jaar0112 + DatabaseBestandsnaam);
    auto rs = db->openTable(QStringLiteral("UserGegevens"));
    rs->moveFirst();
    EXPECT_EQ(rs->field(QStringLiteral("Huisnummer")).toString(), QStringLiteral("12345678"));
}

// The administration's name typed key by key in capitals is styled whole, as a name typed in
// capitals ("Protestantse Gemeente De Bron"), not left in capitals after its first word.
TEST_F(Chooser, ANameTypedInCapitalsIsStyledWhole)
{
    frmBoekjaar k(t.session);
    k.show();
    opModal(QStringLiteral("frmUserDetail"), [this](QWidget* w) {
        auto* d = static_cast<frmUserDetail*>(w);
        typ(d->userText(0), QStringLiteral("7"));
        typ(d->userText(1), QStringLiteral("PROTESTANTSE GEMEENTE DE BRON"));
        // Checked while the field still has the focus, so the styling is done during typing and
        // not only on leaving it.
        EXPECT_EQ(d->userText(1)->text(), QStringLiteral("Protestantse Gemeente De Bron"));
        typ(d->userText(2), QStringLiteral("O'BRIENSTRAAT"));
        // The letter after the apostrophe keeps its capital, as the start of a name part.
        EXPECT_EQ(d->userText(2)->text(), QStringLiteral("O'Brienstraat"));
        QTest::mouseClick(d->cmdCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdAddNew"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
}

TEST_F(Chooser, DeletingAsksTheCodeOfTheDay)
{
    SetLastChoice(t.session, QStringLiteral("02"), QStringLiteral("2012"));
    frmBoekjaar k(t.session);
    k.show();
    // No: nothing happens.
    t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze administratie wilt verwijderen ?"), ui::vbNo);
    QTest::mouseClick(knop(&k, "cmdDelete"), Qt::LeftButton);
    // Annuleren in the confirmation: nothing deleted.
    t.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    opModal(QStringLiteral("frmVerwijderBoekjaar"), [](QWidget* w) {
        auto* d = static_cast<frmVerwijderBoekjaar*>(w);
        EXPECT_EQ(d->userText(3)->text(), QStringLiteral("02"));
        EXPECT_EQ(d->userText(0)->text(), QStringLiteral("Diaconie"));
        // Escape in the code field works as Annuleren.
        QTest::keyClick(d->userText(4), Qt::Key_Escape);
    });
    QTest::mouseClick(knop(&k, "cmdDelete"), Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(jaar0212));
    // Yesterday's code leaves OK disabled; today's enables it.
    t.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    opModal(QStringLiteral("frmVerwijderBoekjaar"), [this](QWidget* w) {
        auto* d = static_cast<frmVerwijderBoekjaar*>(w);
        // The test's clock stands at 15 March 2012. The code of the 14th is "140312" backwards,
        // 213041, against 213051 for the day itself.
        QTest::keyClicks(d->userText(4), QString::number(Verwijderingscode(QDate(2012, 3, 14))));
        EXPECT_FALSE(d->cmdOK()->isEnabled());
        d->userText(4)->clear();
        // The day is taken from the test's clock, which the form follows too; the computer's own
        // date would give another code.
        QTest::keyClicks(d->userText(4), QString::number(Verwijderingscode(t.klok.vandaag())));
        EXPECT_TRUE(d->cmdOK()->isEnabled());
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdDelete"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_FALSE(QFileInfo::exists(jaar0212));
    EXPECT_EQ(kolom(k.lvwAdministratie(), 0), (QStringList{"01"}));
    // The fields that carried the data to and from the dialog are emptied afterwards, so a later
    // dialog does not find the values of a deleted administration.
    for (const QString& v : t.session.overdracht.DialoogVelden)
        EXPECT_TRUE(v.isEmpty());
}

TEST_F(Chooser, DeletingRefusesAYearInUse)
{
    SetLastChoice(t.session, QStringLiteral("02"), QStringLiteral("2012"));
    frmBoekjaar k(t.session);
    k.show();
    // The lock is held until the test ends, as if another program had the year open.
    auto lock = db::PresenceLock::acquire(jaar0212, QStringLiteral("ander"));
    // Two messages in this order: the question before the dialog, then the refusal after OK. The
    // right code does not override a year in use.
    t.ui.expectMessage(QStringLiteral("Weet u zeker"), ui::vbYes);
    t.ui.expectMessage(QStringLiteral("Het boekjaar in de folder 022012 is nog in gebruik"));
    opModal(QStringLiteral("frmVerwijderBoekjaar"), [this](QWidget* w) {
        auto* d = static_cast<frmVerwijderBoekjaar*>(w);
        QTest::keyClicks(d->userText(4), QString::number(Verwijderingscode(t.klok.vandaag())));
        QTest::mouseClick(d->cmdOK(), Qt::LeftButton);
    });
    QTest::mouseClick(knop(&k, "cmdDelete"), Qt::LeftButton);
    EXPECT_TRUE(t.ui.allShown());
    // The refusal comes before any file is removed, so the database is still there.
    EXPECT_TRUE(QFileInfo::exists(jaar0212 + DatabaseBestandsnaam));
}

} // namespace
} // namespace tv::test
