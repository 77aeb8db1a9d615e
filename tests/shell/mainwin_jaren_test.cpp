// Year folders: listing, creating from "Data", deleting and marking.
#include "support/Fixture.h"
#include "support/MainwinSupport.h"

#include "platform/db/Database.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Recordset.h"
#include "shell/Administraties.h"
#include "shell/InitUserGegevens.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

// Writes a small file and closes it on return, when the QFile goes out of scope, so a caller can
// look at it at once. An existing file is emptied first. The ASSERT ends only this helper when the
// file cannot be opened; the calling test goes on.
void maakBestand(const QString& pad, const QByteArray& inhoud = "x")
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

TEST(YearFolders, OnlySixDigitsAndNoDeletedFolders)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2011"), false);
    t.addYear(QStringLiteral("01"), QStringLiteral("2012"));
    QDir root(t.root());
    // Each name breaks one rule: a letter among the digits, seven digits, a point or comma in a
    // six-character name, and six Arabic digits. The last are digits to Unicode but not ASCII 0 to
    // 9, so a check with a Unicode digit test would let them in. That name also needs fromUtf8.
    for (const char* n : {"01a012", "0120123", "01.201", "01,201", "١٢٣٤٥٦"})
        root.mkdir(QString::fromUtf8(n));
    maakBestand(t.root() + QStringLiteral("032012")); // a file, not a folder
    const QString tien = t.addYear(QStringLiteral("10"), QStringLiteral("2012"));
    maakBestand(tien + VerwijderdMarker);
    const QString vijf = t.addYear(QStringLiteral("05"), QStringLiteral("2012"));
    maakBestand(vijf + VerwijderdMarker);

    EXPECT_EQ(JaarFolders(t.root(), false), (QStringList{"012011", "012012"}));
    // A marked year of administration 10 is in neither list; of another one in the year list.
    EXPECT_TRUE(LeesBoekjaren(t.session, QStringLiteral("10")).empty());
    ASSERT_EQ(LeesBoekjaren(t.session, QStringLiteral("05")).size(), 1u);
}

TEST(YearFolders, ARowPerAdministrationFromTheFirstYearWithStatusTexts)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2011"), false);
    const QString later = t.addYear(QStringLiteral("01"), QStringLiteral("2012"));
    schrijfInstellingen(t.yearDir(), {.naam = QStringLiteral("Eerste jaar")});
    // The second year gets another name, so that the row shows which of the two years it was read
    // from.
    schrijfInstellingen(later, {.naam = QStringLiteral("Later jaar")});
    QDir(t.root()).mkdir(QStringLiteral("022012"));                      // no database
    t.addYear(QStringLiteral("03"), QStringLiteral("2012"));             // empty settings table
    const QString oud = t.addYear(QStringLiteral("04"), QStringLiteral("2012"));
    schrijfInstellingen(oud);
    {
        // Without this column the settings table counts as too old, which gives the status text of
        // the last row. The block closes the database again before the list is read.
        auto db = db::Database::open(oud + DatabaseBestandsnaam);
        db->execute(QStringLiteral("ALTER TABLE UserGegevens DROP COLUMN Denominatie"));
    }
    int aantal = 0;
    const auto rijen = LeesAdministraties(t.session, aantal);
    // The count is of year folders, not of rows: 012011, 012012, 022012, 032012 and 042012 make
    // five, while the two years of administration 01 share one row, which leaves four.
    EXPECT_EQ(aantal, 5);
    ASSERT_EQ(rijen.size(), 4u);
    EXPECT_EQ(rijen[0].nr, QStringLiteral("01"));
    EXPECT_EQ(rijen[0].naam, QStringLiteral("Eerste jaar"));
    EXPECT_EQ(rijen[0].adres, QStringLiteral("Kerkstraat 1"));
    EXPECT_EQ(rijen[0].woonplaats, QStringLiteral("1234 AB Utrecht"));
    EXPECT_EQ(rijen[0].pad, t.yearDir());
    EXPECT_EQ(rijen[1].naam, GeenDatabaseTekst);
    EXPECT_EQ(rijen[1].adres, QStringLiteral("-"));
    EXPECT_EQ(rijen[2].naam, OnbekendTekst);
    EXPECT_EQ(rijen[3].naam, TeOudTekst);
    // Reading the names opens a database per administration; none of them may stay open in the
    // session.
    EXPECT_FALSE(t.session.DatabaseOpen());
}

TEST(FiscalYearCreation, CopiesDataWithoutTheAccessFileAndCleansUpOnFailure)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    // The login file, the presence file and the sub-folder must stay behind; only the database and
    // kstpl.dat belong in a year folder.
    maakBestand(t.dataDir() + QStringLiteral("access.dat"));
    maakBestand(t.dataDir() + QStringLiteral("kstpl.dat"), "codes");
    maakBestand(t.dataDir() + QLatin1String(db::PresenceLock::FileName));
    QDir(t.dataDir()).mkdir(QStringLiteral("sub"));

    QString fout;
    const QString nieuw = t.root() + QStringLiteral("022012/");
    ASSERT_TRUE(VulBoekjaarUitData(t.session, nieuw, fout)) << fout.toStdString();
    QStringList gekopieerd = QDir(nieuw).entryList(QDir::Files | QDir::Hidden);
    // The sort is case-sensitive, so the capital T comes before the small k in the expected list.
    gekopieerd.sort();
    EXPECT_EQ(gekopieerd, (QStringList{"TresvanaDB.mdb", "kstpl.dat"}));

    // A file that cannot be written stops the copy: what was copied goes again.
    const QString bezet = t.root() + QStringLiteral("032012/");
    // A folder with the name of a file to be copied makes writing that file fail.
    QDir().mkpath(bezet + QStringLiteral("kstpl.dat"));
    EXPECT_FALSE(VulBoekjaarUitData(t.session, bezet, fout));
    EXPECT_TRUE(fout.contains(QStringLiteral("032012"))) << fout.toStdString();
    // Only copied files are cleaned up. The year folder and the sub-folder that stood there before
    // the call remain.
    EXPECT_EQ(QDir(bezet).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(QDir(bezet + QStringLiteral("kstpl.dat")).exists());
}

TEST(FiscalYearCreation, ANewYearGetsASettingsRecordOrNothingOnFailure)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    schrijfInstellingen(t.dataDir(), {.naam = QStringLiteral("Sjabloon")});
    // A further settings record in the template: the count of 1 below then shows that the new year
    // does not simply keep what was copied.
    voegRecordToe(t.dataDir(), QStringLiteral("UserGegevens"));
    NieuweAdministratieVelden v{QStringLiteral("Kerk Noord"), QStringLiteral("Dorpsweg"), QStringLiteral("3"),
                                QStringLiteral("1234 AB"), QStringLiteral("Zeist"), QStringLiteral("2012")};
    QString fout;
    ASSERT_TRUE(MaakBoekjaar(t.session, QStringLiteral("07"), QStringLiteral("2012"), v, fout)) << fout.toStdString();
    const QString jaar = t.root() + QStringLiteral("072012/");
    EXPECT_EQ(aantalRecords(jaar, QStringLiteral("UserGegevens")), 1);
    auto db = db::Database::open(jaar + DatabaseBestandsnaam);
    auto rs = db->openTable(QStringLiteral("UserGegevens"));
    rs->moveFirst();
    EXPECT_EQ(rs->field(QStringLiteral("Administratienummer")).toString(), QStringLiteral("07"));
    EXPECT_EQ(rs->field(QStringLiteral("Postkode")).toString(), QStringLiteral("1234AB"));
    EXPECT_EQ(rs->field(QStringLiteral("Periode")).toInt(), 1);
    // The year is built in a folder with this prefix in the same root and has its six-digit name
    // only when it is complete. The prefix keeps a half-made year out of the year lists, which
    // take six digits only.
    EXPECT_FALSE(QDir(t.root() + QStringLiteral(".nieuw-072012")).exists());

    // A folder that cannot be made: a message naming it, nothing left behind.
    maakBestand(t.root() + QStringLiteral(".nieuw-082012"));
    // The plain file made above has the name of the working folder, so that folder cannot be
    // created and the year is refused before 082012 appears.
    EXPECT_FALSE(MaakBoekjaar(t.session, QStringLiteral("08"), QStringLiteral("2012"), v, fout));
    EXPECT_TRUE(fout.contains(QStringLiteral("082012")));
    EXPECT_FALSE(QFileInfo::exists(t.root() + QStringLiteral("082012")));
}

TEST(FiscalYearDeletion, TheCodeOfTheDay)
{
    EXPECT_EQ(Verwijderingscode(QDate(2012, 3, 15)), 213051); // "150312" backwards
    // "010310" backwards is "013010"; as a number it loses the leading zero and becomes 13010.
    EXPECT_EQ(Verwijderingscode(QDate(2010, 3, 1)), 13010);
    EXPECT_NE(Verwijderingscode(QDate(2012, 3, 15)), Verwijderingscode(QDate(2012, 3, 14)));
}

TEST(FiscalYearDeletion, DeletesMarksOrRefuses)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    // Administration 10: marked, first date kept.
    const QString tien = t.addYear(QStringLiteral("10"), QStringLiteral("2012"));
    EXPECT_EQ(VerwijderBoekjaar(t.session, tien), JaarVerwijdering::Gemarkeerd);
    // The clock moves from 15 March to 2 April, so a marker written anew by the second deletion
    // would show the later date.
    t.klok.zet(QDateTime(QDate(2012, 4, 2), QTime(9, 0)));
    EXPECT_EQ(VerwijderBoekjaar(t.session, tien), JaarVerwijdering::Gemarkeerd);
    QFile m(tien + VerwijderdMarker);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the carriage return is compared as well.
    EXPECT_EQ(m.readAll(), QByteArray("deleted: 15 - 03 - 2012\r\n"));
    EXPECT_TRUE(QFileInfo::exists(tien + DatabaseBestandsnaam));

    // Open in this program: refused, every file stays.
    t.session.DataPad = t.yearDir();
    ASSERT_TRUE(t.session.OpenAdministratieDatabase());
    EXPECT_EQ(VerwijderBoekjaar(t.session, t.yearDir()), JaarVerwijdering::InGebruik);
    EXPECT_TRUE(QFileInfo::exists(t.yearDir() + DatabaseBestandsnaam));
    t.session.CloseAdministratieDatabase();

    // In use elsewhere (a presence lock held by another open file): refused.
    {
        // The lock lives until the end of this block. Its release there is what lets the deletion
        // after it succeed.
        auto lock = db::PresenceLock::acquire(t.yearDir(), QStringLiteral("ander"));
        ASSERT_TRUE(lock);
        EXPECT_EQ(VerwijderBoekjaar(t.session, t.yearDir()), JaarVerwijdering::InGebruik);
        EXPECT_TRUE(QFileInfo::exists(t.yearDir() + DatabaseBestandsnaam));
    }
    // Free again: the folder goes, presence file included.
    EXPECT_EQ(VerwijderBoekjaar(t.session, t.yearDir()), JaarVerwijdering::Verwijderd);
    EXPECT_FALSE(QFileInfo::exists(t.yearDir()));

    // A sub-folder stays, and with it the folder; its files are gone.
    const QString sub = t.addYear(QStringLiteral("02"), QStringLiteral("2012"));
    QDir(sub).mkdir(QStringLiteral("export"));
    // This result does not mean that nothing happened: the year's files, the database among them,
    // are already deleted when the sub-folder turns out to keep the folder in place.
    EXPECT_EQ(VerwijderBoekjaar(t.session, sub), JaarVerwijdering::NietLeeg);
    EXPECT_TRUE(QDir(sub + QStringLiteral("export")).exists());
    EXPECT_FALSE(QFileInfo::exists(sub + DatabaseBestandsnaam));
}

} // namespace
} // namespace tv::test
