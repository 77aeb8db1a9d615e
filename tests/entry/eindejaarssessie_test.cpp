// The year-end runs: a new year empty or with the balances carried, and the carry into an
// existing next year, with their refusals and with failures injected at every write and
// every file step.
#include "entry/CorrectieJournaalposten.h"
#include "entry/EindejaarsSessie.h"
#include "entry/posting.h"

#include "common/SessieKern.h"
#include "ledger/GrootboekControle.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"
#include "support/OpgehoudenRun.h"
#include "support/Verdichtingskeuring.h"

#include "EindejaarsFixture.h"
#include "support/PrintTo.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace tv;
using namespace tv::entry;
using namespace tv::test;

namespace {

// Reduces a folder to comparable text, one line per file with its name and the SHA-1 of its bytes,
// so two dumps are equal when the same files hold the same contents. Sorting by name keeps the
// text stable between calls. Hidden files count as well; subfolders are not entered.
QString Bestandsdump(const QString& folder)
{
    QString out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        // Presence files come and go with the programs that hold the year open, so counting them
        // would make an untouched year look changed.
        if (db::PresenceLock::isPresenceBestand(f.fileName()))
            continue;
        QFile in(f.filePath());
        in.open(QIODevice::ReadOnly);
        out += f.fileName() + u' '
             + QString::fromLatin1(QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha1).toHex()) + u'\n';
    }
    return out;
}

// The files of a folder, and one "<aanwezig>" for each presence of a program in it.
QStringList Bestanden(const QString& folder)
{
    QStringList l = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The name is replaced after sorting, so the marker stays at the place of the real file name.
    // That is why the expected lists have it after ".deleted" and before "TresvanaDB.mdb".
    for (QString& n : l)
        if (db::PresenceLock::isPresenceBestand(n))
            n = QStringLiteral("<aanwezig>");
    return l;
}

// Each account becomes one row with three debit and credit pairs: opening, cumulative and running.
// "1000|230|0|0|0|40|0" therefore reads as 230 opening debit and 40 running debit on account 1000.
const QString Saldi = QStringLiteral(
    "SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit,"
    " MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema ORDER BY GrootboekReknr");
// Orders by account and then description, so the rows of a repeated carry can be compared with
// those of the first one, whatever order they were written in.
const QString Mutaties = QStringLiteral(
    "SELECT GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving,"
    " DCKode, Bedrag, Relsoort, BTWKODE, BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum, Beginbalans"
    " FROM GrootboekMutaties ORDER BY GrootboekReknr, Omschrijving");

} // namespace

TEST(YearEnd, AnEmptyYearGetsEverythingButTheBookingsAndZeroBalances)
{
    Jaar j;
    // Both dumps are taken before the run, because a successful creation moves the session to the
    // new year and j.s().database() is then a different database.
    const QString oudDump = dumpDatabase(j.s().database());
    const QString oudeBestanden = Bestandsdump(j.t.yearDir());
    // Expected messages are queued before the run that shows them. allShown() then tells whether
    // each of them really came.
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    EXPECT_EQ(CreateBoekjaarLeeg(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(j.t.ui.lastShown().flags & ui::vbInformation, ui::vbInformation);

    // A successful creation leaves the session working in the new year: path, year, status line
    // and remembered year all have to move together.
    EXPECT_EQ(j.s().DataPad, j.nieuw());
    EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2012"));
    EXPECT_EQ(j.ui.status, QStringLiteral("Administratie: 01 : KERK OOST : Boekjaar : 2012"));
    // The bar rises from 0 to 100 as the run goes.
    ASSERT_GE(j.ui.stappen.size(), 3u);
    // front() and back() rely on the size assertion above, which ends the test when too few steps
    // were recorded.
    EXPECT_EQ(j.ui.stappen.front(), 0);
    EXPECT_EQ(j.ui.stappen.back(), 100);
    // is_sorted accepts equal neighbours, so the bar may stand still between two steps but may not
    // fall back.
    EXPECT_TRUE(std::is_sorted(j.ui.stappen.begin(), j.ui.stappen.end()));
    EXPECT_EQ(shell::LastAdminNr(j.s()), QStringLiteral("01"));
    EXPECT_EQ(shell::LastBoekjaar(j.s()), QStringLiteral("2012"));

    auto& d = j.s().database();
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT Boekjaar, Periode FROM UserGegevens")), QStringList{"2012|1"});
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT Administratienummer, Boekjaar FROM AdminGegevens")), QStringList{"01|2012"});
    for (const char* tabel : {"FaktuurMutaties", "GrootboekMutaties", "Ordergegevens", "Journaal", "JournaalSubAdministratie"})
        EXPECT_EQ(Rijen(d, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabel)), QStringList{"0"}) << tabel;
    // The six amounts are tested with OR in one query, so a single account with any amount left
    // makes the count differ from 0.
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT COUNT(*) FROM RekeningSchema WHERE BeginsaldoDebet <> 0 OR BeginsaldoCredit <> 0"
                                      " OR MutatieCumDebet <> 0 OR MutatieCumCredit <> 0 OR MutatieLopendDebet <> 0"
                                      " OR MutatieLopendCredit <> 0")),
              QStringList{"0"});
    // The count of accounts belongs with the zero balances above: an empty chart would pass that
    // query too.
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT COUNT(*) FROM RekeningSchema")), QStringList{"6"});
    // The day book row is still there with its document number 0007, although the tables with the
    // bookings are empty.
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT Dagboekkode, BoekstukNr FROM Dagboek")), QStringList{"5|0007"});
    EXPECT_TRUE(QFileInfo::exists(j.nieuw() + QStringLiteral("kstpl.dat")));
    // The hidden file does not go along to the new year, while kstpl.dat does.
    EXPECT_FALSE(QFileInfo::exists(j.nieuw() + QStringLiteral(".verborgen")));
    EXPECT_TRUE(QFileInfo::exists(j.nieuw() + QStringLiteral("tresvana.log")));
    // The root may not keep a working folder named .nieuw-* after the run. The hidden filter is
    // needed because the name starts with a dot.
    EXPECT_TRUE(QDir(j.t.root()).entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden).isEmpty());

    // The old year is untouched.
    auto oud = db::Database::open(j.t.yearDir() + QStringLiteral("TresvanaDB.mdb"));
    EXPECT_EQ(dumpDatabase(*oud), oudDump);
    EXPECT_EQ(Bestandsdump(j.t.yearDir()), oudeBestanden);
}

// The new year numbers its invoices and contribution claims from its own year on, and it does
// not start with a PKN workbook the old year filled: its first export would ask to replace a
// file nobody made there. Every other file of the folder goes along.
TEST(YearEnd, TheNewYearsOwnInvoiceNumbersAndNoneOfTheOldYearsFilledWorkbooks)
{
    for (bool metBalans : {false, true}) {
        SCOPED_TRACE(metBalans);
        Jaar j;
        // The old year has reached 20110012. The new number has to be 20120000, the new year
        // followed by a sequence set back to zero, and not 20110012 or 20120012.
        j.s().database().execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '20110012'"));
        // A file is left behind when its name ends in -A, in either case, and it has a spreadsheet
        // extension. Hence jaar-a.XLSM and jaar-A.xls stay out of the new year, while jaar.xlsx
        // lacks the ending and notities-A.txt lacks the extension, so both are copied.
        for (const char* naam : {"PKN jaarrekening gemeente-A.xlsx", "jaar-a.XLSM", "jaar-A.xls", "jaar.xlsx", "Begroting.xlsx",
                                 "notities-A.txt"}) {
            QFile f(j.t.yearDir() + QLatin1String(naam));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("PK");
        }
        j.t.ui.expectMessage(NieuwJaarGeopendTekst);
        if (metBalans)
            CreateBoekjaarMetBalans(j.s(), j.ui);
        else
            CreateBoekjaarLeeg(j.s(), j.ui);
        ASSERT_TRUE(j.t.ui.allShown());
        EXPECT_EQ(Rijen(j.s().database(), QStringLiteral("SELECT FAKTNR FROM UserGegevens")), QStringList{"20120000"});
        EXPECT_EQ(QDir(j.nieuw()).entryList({QStringLiteral("*.xls*"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name),
                  (QStringList{"Begroting.xlsx", "jaar.xlsx", "notities-A.txt"}));
        // QDir matches name filters without regard to case unless told otherwise, so jaar-a.XLSM
        // counts here. With the two other workbooks and notities-A.txt that makes four.
        EXPECT_EQ(QDir(j.t.yearDir()).entryList({QStringLiteral("*-A.*")}, QDir::Files).size(), 4) << "the old year keeps them";
    }
}

// Balance accounts open with their closing balance, and the cost and income accounts 4000 and 8000
// start at zero. The profit lands on the result account 0900: 230 debit on the bank less 150
// credit on 1600 leaves 80, booked as a credit so that the opening balances.
TEST(YearEnd, AYearWithBalanceCarriesTheBalanceAccountsAndTheResult)
{
    Jaar j;
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    EXPECT_EQ(CreateBoekjaarMetBalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    auto& d = j.s().database();
    EXPECT_EQ(Rijen(d, Saldi), (QStringList{"0900|0|80|0|0|0|0", "1000|230|0|0|0|0|0", "1600|0|150|0|0|0|0",
                                            "1700|0|0|0|0|0|0", "4000|0|0|0|0|0|0", "8000|0|0|0|0|0|0"}));
    // Account 1700 has a zero balance and gets no row. The result is described with the old year
    // and the other rows with the new one. The index columns are composed texts: the account and
    // "00" give 090000, the day book padded to two places and the date give " 020120101", and the
    // account and the date give 090020120101.
    EXPECT_EQ(Rijen(d, Mutaties),
              (QStringList{"0900|-1|2012|0|0|0|20120101|Resultaat 2011|C|80|0|0|80|090000| 020120101|090020120101|-1",
                           "1000|-1|2012|0|0|0|20120101|Beginbalans 2012|D|230|0|0|230|100000| 020120101|100020120101|-1",
                           "1600|-1|2012|0|0|0|20120101|Beginbalans 2012|C|150|0|0|150|160000| 020120101|160020120101|-1"}));
    // Debit counts as positive and credit as negative: 230 - 150 - 80 = 0.
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT SUM(CASE DCKode WHEN 'D' THEN Bedrag ELSE -Bedrag END) FROM GrootboekMutaties")),
              QStringList{"0"});
    // Checks the stored balances against the mutations: the carry writes both, and they have to
    // agree.
    const auto controle = ledger::ControleerGrootboek(d, false);
    EXPECT_EQ(controle.onjuist, 0);
}

// The new year's chart, empty or with the balances carried, keeps the groupings of the old
// one, and its accounts still follow their sub groupings.
TEST(YearEnd, TheNewYearsChartStillFollowsItsSubGroupings)
{
    const QString groepering = QStringLiteral(
        "SELECT GrootboekReknr, Hoofdverdichting, Subverdichting, HoofdSubReknr FROM RekeningSchema ORDER BY GrootboekReknr");
    for (const bool metBalans : {false, true}) {
        SCOPED_TRACE(metBalans ? "met balans" : "leeg");
        Jaar j;
        // This reference is used before the run only. Afterwards the session has another database,
        // so the checks ask j.s() for it again.
        db::Database& oud = j.s().database();
        Administratie(oud)
            .hoofdverdichting(1, QStringLiteral("Activa"))
            .hoofdverdichting(4, QStringLiteral("Lasten"))
            .subverdichting(10, QStringLiteral("Bank"), 1)
            .subverdichting(40, QStringLiteral("Kosten"), 4)
            .rekening(QStringLiteral("1***"), QStringLiteral("Totaal activa"), {.hoofd = -1, .sub = -1});
        // The direct update sets the sub grouping and nothing else, which leaves these accounts
        // out of step with it. The call below has five accounts to bring in line, three under 10
        // and two under 40; 1700 and the total account 1*** are not among them.
        oud.execute(QStringLiteral("UPDATE RekeningSchema SET Subverdichting = 10 WHERE GrootboekReknr IN ('0900', '1000', '1600')"));
        oud.execute(QStringLiteral("UPDATE RekeningSchema SET Subverdichting = 40 WHERE GrootboekReknr IN ('4000', '8000')"));
        EXPECT_EQ(ledger::VolgSubverdichtingen(oud), 5);
        // The old chart has to follow its sub groupings before the run. Otherwise the same check
        // on the new year would say nothing about the copying.
        ASSERT_THAT(RekeningenNietVolgensSubverdichting(oud), ::testing::IsEmpty());
        const QStringList voor = Rijen(oud, groepering);
        j.t.ui.expectMessage(NieuwJaarGeopendTekst);
        EXPECT_EQ(metBalans ? CreateBoekjaarMetBalans(j.s(), j.ui) : CreateBoekjaarLeeg(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
        // Must be an assertion that stops the test: had the run failed, the session would still be
        // in the old year, and the comparison below would match that year with itself.
        ASSERT_EQ(j.s().DataPad, j.nieuw());
        EXPECT_EQ(Rijen(j.s().database(), groepering), voor);
        EXPECT_THAT(RekeningenNietVolgensSubverdichting(j.s().database()), ::testing::IsEmpty());
    }
}

TEST(YearEnd, ALossGoesDebitAndCentsAreRounded)
{
    // Raw amounts have four decimals, so 1500050 is 150.005. The bank goes from 230 to 79.995,
    // written as 80.00, and the result from a profit of 80 to a loss of 70.005, written as 70.01
    // debit. Taken from the rounded balances the result would be 150 - 80 = 70.00, so the expected
    // 70.01 shows that the unrounded ones are used.
    Jaar j;
    // Costs of 150.005 more turn the profit into a loss of 70.005; each amount is rounded
    // when it is written, the result from the unrounded balances.
    Administratie(j.s().database())
        .boekstuk({.dagboek = 5, .nr = QStringLiteral("0003"), .datum = QStringLiteral("20110505"), .periode = 5,
                   .jaar = QStringLiteral("2011")},
                  {{QStringLiteral("4000"), QStringLiteral("D"), Currency::fromRaw(1500050)},
                   {QStringLiteral("1000"), QStringLiteral("C"), Currency::fromRaw(1500050)}});
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    CreateBoekjaarMetBalans(j.s(), j.ui);
    auto& d = j.s().database();
    EXPECT_EQ(Rijen(d, QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
              (QStringList{"0900|D|70.01", "1000|D|80", "1600|C|150"}));
}

TEST(YearEnd, RefusalsLeaveEverythingAlone)
{
    // Zero, no value and a text that is not a number are all refused as result account.
    for (const QString& resultaat : {QStringLiteral("0"), QString(), QStringLiteral("abc")}) {
        SCOPED_TRACE(resultaat.toStdString());
        Jaar j(resultaat);
        const QString dump = dumpDatabase(j.s().database());
        j.t.ui.expectMessage(GeenResultaatRekeningTekst);
        EXPECT_EQ(CreateBoekjaarMetBalans(j.s(), j.ui), EindejaarsUitkomst::OpenLaten);
        // There is no next year here either, yet the message is about the result account. The
        // transfer therefore checks that account before it looks for the next year.
        j.t.ui.expectMessage(GeenResultaatRekeningTekst);
        EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::OpenLaten);
        EXPECT_TRUE(j.t.ui.allShown());
        EXPECT_FALSE(QFileInfo::exists(j.nieuw()));
        EXPECT_EQ(dumpDatabase(j.s().database()), dump);
        // The refusal comes before the first step of the progress bar.
        EXPECT_TRUE(j.ui.stappen.empty());
    }
    // An existing next year, whatever the case of its database's name.
    Jaar j;
    QDir().mkpath(j.nieuw());
    // The name is in capitals on purpose. On a file system that tells case apart, a plain
    // existence test for TresvanaDB.mdb would miss this file, and the run would go on in a folder
    // that already holds a year.
    QFile f(j.nieuw() + QStringLiteral("TRESVANADB.MDB"));
    f.open(QIODevice::WriteOnly);
    f.write("bestaand");
    f.close();
    for (bool metBalans : {false, true}) {
        // This refusal returns Sluiten, just as a successful creation does. The outcome alone does
        // not tell whether a year was made; the message and DataPad do.
        j.t.ui.expectMessage(Bestaat);
        EXPECT_EQ(metBalans ? CreateBoekjaarMetBalans(j.s(), j.ui) : CreateBoekjaarLeeg(j.s(), j.ui),
                  EindejaarsUitkomst::Sluiten);
        // The icon is compared as a whole field under the mask and not tested as a single bit,
        // because icon values share bits: the exclamation icon is 0x30. Flags outside the mask,
        // such as the choice of buttons, do not matter here.
        EXPECT_EQ(j.t.ui.lastShown().flags & 0x70, metBalans ? ui::vbExclamation : ui::vbInformation);
        EXPECT_EQ(j.s().DataPad, j.t.yearDir());
        EXPECT_TRUE(j.s().DatabaseOpen());
    }
    // The file placed beforehand is still the only one, so neither kind of creation copied
    // anything into the existing folder.
    EXPECT_EQ(QDir(j.nieuw()).entryList(QDir::Files), QStringList{"TRESVANADB.MDB"});
    EXPECT_TRUE(shell::LastBoekjaar(j.s()).isEmpty());
}

TEST(YearEnd, ADeletedYearIsClearedAndMadeAgain)
{
    Jaar j;
    QDir().mkpath(j.nieuw());
    // The .deleted file marks the folder as one that may be cleared. The other files, hidden or
    // unknown to the program, have to disappear with it, and the text "oud" in them is no database
    // that could be opened.
    for (const char* naam : {".deleted", "TresvanaDB.mdb", "LEESMIJ", ".verborgen", "oud.txt"}) {
        QFile f(j.nieuw() + QLatin1String(naam));
        f.open(QIODevice::WriteOnly);
        f.write("oud");
    }
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    EXPECT_EQ(CreateBoekjaarLeeg(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    // The presence is that of the session, which is now in the new year. Capitals sort before
    // small letters, so TresvanaDB.mdb comes before kstpl.dat.
    EXPECT_EQ(Bestanden(j.nieuw()), (QStringList{"<aanwezig>", "TresvanaDB.mdb", "kstpl.dat", "tresvana.log"}));

    // One that a live program holds stays as it is.
    Jaar k;
    QDir().mkpath(k.nieuw());
    for (const char* naam : {".deleted", "TresvanaDB.mdb"}) {
        QFile f(k.nieuw() + QLatin1String(naam));
        f.open(QIODevice::WriteOnly);
        f.write("oud");
    }
    // Held in a variable to the end of the test, so that the folder counts as in use during the
    // removal, the creation and the last check. The removal then reports false, and the creation
    // treats the year as an existing one in spite of its mark.
    auto bezet = db::PresenceLock::acquire(k.nieuw(), QStringLiteral("ander"));
    EXPECT_FALSE(RemoveDeletedBoekjaar(k.nieuw()));
    k.t.ui.expectMessage(Bestaat);
    CreateBoekjaarLeeg(k.s(), k.ui);
    EXPECT_EQ(Bestanden(k.nieuw()), (QStringList{".deleted", "<aanwezig>", "TresvanaDB.mdb"}));
}

// One test per kind of new year (empty, with the balances), so the two run side by side.
class YearEndFailure : public ::testing::TestWithParam<bool> {};

TEST_P(YearEndFailure, AFailureAtEachStepLeavesTheOldYearWholeAndARepeatSucceeds)
{
    const bool metBalans = GetParam();
    Jaar j;
    const QString oudDump = dumpDatabase(j.s().database());
    const QString oudeBestanden = Bestandsdump(j.t.yearDir());
    // The state that has to hold after each failed run: no next year, no working folder left, and
    // the session open on an unchanged old year. An ASSERT in a lambda returns from the lambda
    // only, so after a fatal failure here the loop still goes on to the next write.
    auto controleer = [&] {
        ASSERT_TRUE(j.t.ui.allShown());
        EXPECT_FALSE(shell::FileExistsNoCase(j.nieuw(), QStringLiteral("tresvanadb.mdb")));
        EXPECT_EQ(j.s().DataPad, j.t.yearDir());
        EXPECT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2011"));
        ASSERT_TRUE(j.s().DatabaseOpen());
        EXPECT_EQ(dumpDatabase(j.s().database()), oudDump);
        EXPECT_EQ(Bestandsdump(j.t.yearDir()), oudeBestanden);
        EXPECT_TRUE(shell::LastBoekjaar(j.s()).isEmpty());
        EXPECT_TRUE(QDir(j.t.root()).entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
    };
    auto run = [&](const EindejaarsHaken& h) {
        return metBalans ? CreateBoekjaarMetBalans(j.s(), j.ui, h) : CreateBoekjaarLeeg(j.s(), j.ui, h);
    };
    // Each write of the copy's transaction in turn: first counted on a run of its own.
    int schrijfacties = 0, faal = 0;
    auto haken = [&] {
        EindejaarsHaken h;
        // The hooks hold both counters by reference. The loop below steers them by setting faal
        // and putting schrijfacties back to 0, also for hooks that were made earlier.
        h.database = [&](db::Database& d) {
            d.setWriteHook([&](const QString&) {
                if (++schrijfacties == faal)
                    throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
            });
        };
        return h;
    };
    int totaal = 0;
    {
        // Counting takes a complete successful run, and that leaves a next year behind. In j it
        // would make every later run end with the refusal for an existing year, so the count gets
        // an old year of its own.
        Jaar teller;
        teller.t.ui.expectMessage(NieuwJaarGeopendTekst);
        metBalans ? CreateBoekjaarMetBalans(teller.s(), teller.ui, haken()) : CreateBoekjaarLeeg(teller.s(), teller.ui, haken());
        totaal = schrijfacties;
    }
    for (faal = 1; faal <= totaal; ++faal) {
        SCOPED_TRACE(faal);
        // Without the reset the count would go on from the previous run, and the write meant to
        // fail would be passed over. With faal at 3, for example, two writes succeed and the third
        // one throws.
        schrijfacties = 0;
        j.t.ui.expectMessage(QStringLiteral("Het nieuwe boekjaar is niet aangemaakt."));
        run(haken());
        controleer();
    }
    // The same old year that went through all the failures now gets its new year, which shows that
    // nothing left behind by them stands in the way.
    j.t.ui.expectMessage(NieuwJaarGeopendTekst);
    run({});
    ASSERT_TRUE(j.t.ui.allShown());
    // Guards the loop itself: if the hook were no longer called, totaal would be 0, no failure
    // would be tried and the test would pass unnoticed.
    EXPECT_GT(totaal, 3);
    ASSERT_EQ(j.s().HuidigBoekjaar, QStringLiteral("2012"));

    // Each file step in turn, on a fresh old year.
    Jaar k;
    for (const QString& stap : {QStringLiteral("snapshot"), QStringLiteral("kopie kstpl.dat"), QStringLiteral("plaatsen")}) {
        SCOPED_TRACE(stap.toStdString());
        EindejaarsHaken h;
        // A step fails when the hook returns false for its name; the steps with another name go
        // ahead. The three names come from the run itself and have to match it exactly.
        h.bestandsstap = [&](const QString& s) { return s != stap; };
        // A failed copy names the file concerned, the two other steps give the general message.
        k.t.ui.expectMessage(stap == QStringLiteral("kopie kstpl.dat")
                                 ? QStringLiteral("Het bestand 'kstpl.dat' kon niet worden gekopieerd. Het nieuwe boekjaar is niet aangemaakt.")
                                 : QStringLiteral("Het nieuwe boekjaar is niet aangemaakt."));
        metBalans ? CreateBoekjaarMetBalans(k.s(), k.ui, h) : CreateBoekjaarLeeg(k.s(), k.ui, h);
        ASSERT_TRUE(k.t.ui.allShown());
        EXPECT_FALSE(shell::FileExistsNoCase(k.nieuw(), QStringLiteral("tresvanadb.mdb")));
        EXPECT_EQ(k.s().DataPad, k.t.yearDir());
    }
    k.t.ui.expectMessage(NieuwJaarGeopendTekst);
    metBalans ? CreateBoekjaarMetBalans(k.s(), k.ui) : CreateBoekjaarLeeg(k.s(), k.ui);
    // Two old years that went through different failures, one in its writes and one in its file
    // steps, have to end with the same balances and opening bookings.
    EXPECT_EQ(Rijen(k.s().database(), Saldi), Rijen(j.s().database(), Saldi));
    EXPECT_EQ(Rijen(k.s().database(), Mutaties), Rijen(j.s().database(), Mutaties));
}
// Bool() supplies false and true, and the function turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(Kinds, YearEndFailure, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "WithBalances" : "Empty"); });

TEST(OpeningBalance, TransferringAndTransferringAgainGiveTheSameBooks)
{
    TweeJaren j;
    {
        // Own bookings of the next year on the result account and the bank.
        auto d = j.open();
        // The booking touches the same two accounts that the carry writes, so a carry that
        // overwrote or added up the wrong fields would show. The database is closed at the end of
        // the block, before the run works in it.
        Administratie(*d).boekstuk({.dagboek = 5, .nr = QStringLiteral("0008"), .datum = QStringLiteral("20120202"),
                                    .periode = 2},
                                   {{QStringLiteral("1000"), QStringLiteral("D"), euro(40)},
                                    {QStringLiteral("0900"), QStringLiteral("C"), euro(40)}});
    }
    const QString oudDump = dumpDatabase(j.s().database());
    j.t.ui.expectMessage(Overgezet);
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    // Unlike a creation, a transfer leaves the session in the old year.
    EXPECT_EQ(j.s().DataPad, j.t.yearDir());
    EXPECT_EQ(dumpDatabase(j.s().database()), oudDump);
    EXPECT_TRUE(shell::LastBoekjaar(j.s()) == QStringLiteral("2012")); // from the creation, not the carry
    QStringList eerste;
    {
        // The carry writes the opening fields itself: the year's own bookings stay in the running
        // fields where posting put them, and the consistency pass has nothing left to rebuild.
        auto d = j.open();
        // Opening and own booking stay apart: 0900 has 80 opening credit and 40 running credit,
        // the bank 230 opening debit and 40 running debit.
        EXPECT_EQ(Rijen(*d, Saldi), (QStringList{"0900|0|80|0|0|0|40", "1000|230|0|0|0|40|0", "1600|0|150|0|0|0|0",
                                                 "1700|0|0|0|0|0|0", "4000|0|0|0|0|0|0", "8000|0|0|0|0|0|0"}));
        EXPECT_EQ(ledger::BrengSaldiInLijn(*d), 0);
        eerste = Rijen(*d, Mutaties);
        // Three carried opening rows and the two lines of the own booking.
        EXPECT_EQ(eerste.size(), 5);
        EXPECT_EQ(ledger::ControleerGrootboek(*d, false).onjuist, 0);
    }
    // Again: No changes nothing, Yes replaces without doubling.
    QString na;
    {
        // The database is opened for the dump and closed again before the next run.
        auto d = j.open();
        na = dumpDatabase(*d);
    }
    j.t.ui.expectMessage(Overschrijven, ui::vbNo);
    // Declining to overwrite also returns Sluiten, so the unchanged dump below is what proves that
    // nothing was carried.
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    EXPECT_EQ(dumpDatabase(*j.open()), na);
    j.t.ui.expectMessage(Overschrijven, ui::vbYes);
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    // Overwriting rebuilds the chart from the mutations first, which keeps every booking in the
    // cumulative fields; the totals are those of the first carry.
    auto d = j.open();
    EXPECT_EQ(Rijen(*d, Mutaties), eerste);
    // Compared with the first carry, the 40 has moved from the running to the cumulative fields
    // while the opening amounts are the same. The bank totals 230 + 40 = 270 debit both times, and
    // a doubled carry would show 460 as its opening.
    EXPECT_EQ(Rijen(*d, Saldi), (QStringList{"0900|0|80|0|40|0|0", "1000|230|0|40|0|0|0", "1600|0|150|0|0|0|0",
                                             "1700|0|0|0|0|0|0", "4000|0|0|0|0|0|0", "8000|0|0|0|0|0|0"}));
}

TEST(OpeningBalance, CarryingAgainRebuildsTheBalancesOfBookingsMadeSinceTheFirstCarry)
{
    TweeJaren j;
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    {
        // Booked in the next year after the first carry: posting puts it in the running fields.
        auto d = j.open();
        Administratie(*d).boekstuk({.dagboek = 5, .nr = QStringLiteral("0008"), .datum = QStringLiteral("20120202"),
                                    .periode = 2},
                                   {{QStringLiteral("1000"), QStringLiteral("D"), euro(40)},
                                    {QStringLiteral("0900"), QStringLiteral("C"), euro(40)}});
        // Takes the first two accounts only, 0900 and 1000, which are the ones the booking
        // touched.
        EXPECT_EQ(Rijen(*d, Saldi).mid(0, 2), (QStringList{"0900|0|80|0|0|0|40", "1000|230|0|0|0|40|0"}));
    }
    j.t.ui.expectMessage(Overschrijven, ui::vbYes);
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    auto d = j.open();
    // The opening stays at 80 and 230, and the 40 booked since the first carry is kept, now in the
    // cumulative fields.
    EXPECT_EQ(Rijen(*d, Saldi), (QStringList{"0900|0|80|0|40|0|0", "1000|230|0|40|0|0|0", "1600|0|150|0|0|0|0",
                                             "1700|0|0|0|0|0|0", "4000|0|0|0|0|0|0", "8000|0|0|0|0|0|0"}));
}

// A document posted late in a year whose balance was carried: the question, No leaves the next
// year alone, Yes carries the balance again without asking to overwrite the earlier carry.
TEST(OpeningBalance, APostingIntoACarriedYearOffersToCarryItAgain)
{
    TweeJaren j;
    // Posts a receipt in the old year under the given number. Each one adds 20 to the bank and 20
    // to the result, and each may lead to the question about the carried balance.
    auto ontvangst = [&](const char* nr) { return BoekOntvangst(j.s(), nr); };
    // Not carried yet: nothing is asked.
    ASSERT_TRUE(ontvangst("0008").ok());
    EXPECT_TRUE(j.t.ui.shown().empty());
    // The next year exists already, but that alone does not count as carried. An empty answer
    // means that no question is needed.
    EXPECT_EQ(OvergebrachtNaarBoekjaar(j.s()), QString());

    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    EXPECT_EQ(OvergebrachtNaarBoekjaar(j.s()), QStringLiteral("2012"));
    // Taken after the first carry and before the next receipt, so it is the state that answering
    // No has to preserve.
    const QString na = dumpDatabase(*j.open());
    const QString vraag = QStringLiteral("Het saldo van dit boekjaar is al overgebracht naar het boekjaar 2012.\r\n"
                                         "De beginbalans van dat boekjaar is door deze boeking niet meer juist.\r\n\r\n"
                                         "Wilt u het saldo nu opnieuw overbrengen?");
    EXPECT_EQ(SaldoOvergebrachtVraag(QStringLiteral("2012")), vraag);
    j.t.ui.expectMessage(vraag, ui::vbNo);
    // The receipt itself is posted whatever the answer; the question is about the next year only.
    ASSERT_TRUE(ontvangst("0009").ok());
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(dumpDatabase(*j.open()), na);

    j.t.ui.expectMessage(vraag, ui::vbYes);
    // The confirmation follows the question directly. An overwrite question in between would be an
    // unexpected message here.
    j.t.ui.expectMessage(Overgezet);
    ASSERT_TRUE(ontvangst("0010").ok());
    ASSERT_TRUE(j.t.ui.allShown());
    auto d = j.open();
    // Bank 230 + 3 x 20, the result 80 + 3 x 20.
    EXPECT_EQ(Rijen(*d, Saldi).mid(0, 3), (QStringList{"0900|0|140|0|0|0|0", "1000|290|0|0|0|0|0", "1600|0|150|0|0|0|0"}));
    // Still three opening rows, so the earlier carry was replaced and not added to.
    EXPECT_EQ(Rijen(*d, QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE Beginbalans <> 0")), QStringList{"3"});
    d.reset();

    // While a correction of the year waits for its rebuild, only the warning: nothing is carried.
    const auto claimant = CorrectieClaimant::neem(j.t.yearDir());
    ASSERT_TRUE(claimant);
    // The row of kind H is the mark that the balances still have to be rebuilt. Carrying them at
    // this point would take over amounts that are not final.
    j.s().database().execute(QStringLiteral("INSERT INTO CorrectieInBehandeling (Soort, BoekstukNr) VALUES ('H', '')"));
    const QString volgend = dumpDatabase(*j.open());
    j.t.ui.expectMessage(SaldoOvergebrachtMelding(QStringLiteral("2012")));
    // The receipt is accepted all the same; just the carry is held back.
    ASSERT_TRUE(ontvangst("0011").ok());
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_TRUE(j.t.ui.shown().back().text.startsWith(
        QStringLiteral("Het saldo van dit boekjaar is al overgebracht naar het boekjaar 2012.")));
    EXPECT_EQ(dumpDatabase(*j.open()), volgend);
}

TEST(OpeningBalance, RefusalsOfTheTransfer)
{
    {
        // With no next year at all, the transfer has its own message and still returns Sluiten.
        Jaar j;
        j.t.ui.expectMessage(QStringLiteral("Het volgende boekjaar is nog niet aanwezig, de gegevens zijn niet overgezet."));
        EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    }
    TweeJaren j;
    // Both accounts are removed, but the message names 1600 only. That one has 150 to carry; 1700
    // has a zero balance and needs no account in the next year.
    j.open()->execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr IN ('1600', '1700')"));
    const QString na = dumpDatabase(*j.open());
    j.t.ui.expectMessage(QStringLiteral(
        "Noodzakelijke grootboekrekening(en) zijn in het nieuwe boekjaar niet (meer) aanwezig.\r\n"
        "Het automatisch overzetten van de beginbalans is niet mogelijk.\r\n\r\n"
        "Voeg de betreffende grootboekrekeningen eerst toe in het volgende boekjaar.\r\n\r\n"
        "Grootboeknummer: 1600 - Crediteuren"));
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(dumpDatabase(*j.open()), na);
}

TEST(OpeningBalance, AManualOpeningBalanceStaysBesideTheTransferredOne)
{
    TweeJaren j;
    // Period 0 puts the booking in the opening fields, where the carry writes too: the expected
    // balances further on show 10 credit on the bank and 10 debit on 1700 there.
    Administratie(*j.open()).boekstuk({.dagboek = 5, .nr = QStringLiteral("0009"), .datum = QStringLiteral("20120101"),
                                       .periode = 0},
                                      {{QStringLiteral("1000"), QStringLiteral("C"), euro(10)},
                                       {QStringLiteral("1700"), QStringLiteral("D"), euro(10)}});
    const QString vraag = QStringLiteral("Er zijn in het volgende boekjaar al beginbalansboekingen aanwezig die niet automatisch "
                                         "zijn overgezet.\r\nDeze blijven bestaan naast de over te zetten beginbalans. Wilt u doorgaan?");
    // Dumped after the manual booking, so that answering No is checked against a year that
    // contains it.
    const QString na = dumpDatabase(*j.open());
    j.t.ui.expectMessage(vraag, ui::vbNo);
    TransferBeginbalans(j.s(), j.ui);
    EXPECT_EQ(dumpDatabase(*j.open()), na);
    // The second button is the default, so pressing Enter without reading does not start the
    // transfer. The question is the last message shown, because No ended the run.
    EXPECT_EQ(j.t.ui.lastShown().flags & ui::vbDefaultButton2, ui::vbDefaultButton2);
    j.t.ui.expectMessage(vraag, ui::vbYes);
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    auto d = j.open();
    // The bank keeps 230 debit and 10 credit next to each other; the two are not set off to 220.
    EXPECT_EQ(Rijen(*d, Saldi), (QStringList{"0900|0|80|0|0|0|0", "1000|230|10|0|0|0|0", "1600|0|150|0|0|0|0",
                                             "1700|10|0|0|0|0|0", "4000|0|0|0|0|0|0", "8000|0|0|0|0|0|0"}));
}

TEST(OpeningBalance, AFailureAtEachWriteLeavesTheNextYearWhole)
{
    TweeJaren j;
    // A first carry, so that the run under test removes and carries anew.
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    // Raises the bank's balance in the old year by 5.00, as 50000 is stored with four decimals, so
    // that a completed second carry differs visibly from the first. No mutation goes with it,
    // since the carry reads the stored balances.
    j.s().database().execute(QStringLiteral("UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + 50000 WHERE GrootboekReknr = '1000'"));
    const QString na = dumpDatabase(*j.open());
    int schrijfacties = 0, faal = 0;
    EindejaarsHaken h;
    // One set of hooks serves the counting run and all the failing ones; faal is still 0 while
    // counting, so nothing fails then.
    h.database = [&](db::Database& d) {
        d.setWriteHook([&](const QString&) {
            if (++schrijfacties == faal)
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
    };
    int totaal = 0;
    {
        // Counted on a copy of both years.
        TweeJaren teller;
        teller.t.ui.expectMessage(Overgezet);
        TransferBeginbalans(teller.s(), teller.ui);
        teller.s().database().execute(
            QStringLiteral("UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + 50000 WHERE GrootboekReknr = '1000'"));
        teller.t.ui.expectMessage(Overschrijven, ui::vbYes);
        teller.t.ui.expectMessage(Overgezet);
        TransferBeginbalans(teller.s(), teller.ui, h);
        totaal = schrijfacties;
    }
    for (faal = 1; faal <= totaal; ++faal) {
        schrijfacties = 0;
        j.t.ui.expectMessage(Overschrijven, ui::vbYes);
        // The question is answered with Yes each time, so the run has begun to replace the earlier
        // carry when the write fails. The dump then shows that the removal was undone along with
        // the rest.
        j.t.ui.expectMessage(QStringLiteral("Er is niets gewijzigd."));
        TransferBeginbalans(j.s(), j.ui, h);
        ASSERT_TRUE(j.t.ui.allShown());
        EXPECT_EQ(dumpDatabase(*j.open()), na) << faal;
    }
    j.t.ui.expectMessage(Overschrijven, ui::vbYes);
    j.t.ui.expectMessage(Overgezet);
    TransferBeginbalans(j.s(), j.ui);
    ASSERT_TRUE(j.t.ui.allShown());
    // As with the creation, this keeps the loop from passing because no write was counted.
    EXPECT_GT(totaal, 3);
    auto d = j.open();
    // The bank is 230 + 5 = 235. The result is what remains between the balance accounts, 235 -
    // 150 = 85, and it rises with the bank although no cost or income account changed.
    EXPECT_EQ(Rijen(*d, QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
              (QStringList{"0900|C|85", "1000|D|235", "1600|C|150"}));
    EXPECT_EQ(ledger::ControleerGrootboek(*d, false).onjuist, 0);
}

namespace {

// The old year as a crash during a correction leaves it: the rebuild mark set, the bank's
// stored balance 50 above its mutations, and the claim of a program that no longer runs.
void OnderbrokenCorrectie(Session& s)
{
    auto& d = s.database();
    d.execute(QStringLiteral("INSERT INTO CorrectieInBehandeling (Soort, BoekstukNr) VALUES ('H', '')"));
    // A row of kind C names the entry being corrected, here 0003 in day book 5, and the token of
    // the program that took it. The number comes back in the message about the entry that was not
    // saved again.
    d.execute(QStringLiteral("INSERT INTO CorrectieInBehandeling (Soort, BoekstukNr, DagboekKode, Claimant) "
                             "VALUES ('C', '0003', 5, '0123456789abcdef0123456789abcdef')"));
    d.execute(QStringLiteral("UPDATE RekeningSchema SET MutatieLopendDebet = MutatieLopendDebet + 50 "
                             "WHERE GrootboekReknr = '1000'"));
}

const QString NietOpgeslagen = QStringLiteral(
    "Bij een onderbroken correctie is journaalpost 0003 niet opnieuw opgeslagen. U kunt deze via 'Journaalposten "
    "corrigeren' opnieuw laden en opslaan.");

} // namespace

TEST(YearEnd, AnInterruptedCorrectionIsRecomputedBeforeTheBalancesAreRead)
{
    {
        Jaar j;
        OnderbrokenCorrectie(j.s());
        // The order matters: the notice about the interrupted correction comes first, and the
        // creation then goes on without a further question.
        j.t.ui.expectMessage(NietOpgeslagen);
        j.t.ui.expectMessage(NieuwJaarGeopendTekst);
        EXPECT_EQ(CreateBoekjaarMetBalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
        ASSERT_TRUE(j.t.ui.allShown());
        auto& d = j.s().database();
        // These are the amounts of an undisturbed year, so the raised bank balance was put right
        // from the mutations before it was carried.
        EXPECT_EQ(Rijen(d, QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
                  (QStringList{"0900|C|80", "1000|D|230", "1600|C|150"}));
        EXPECT_EQ(Rijen(d, QStringLiteral("SELECT COUNT(*) FROM CorrectieInBehandeling")), QStringList{"0"});
        auto oud = db::Database::open(j.t.yearDir() + QStringLiteral("TresvanaDB.mdb"));
        // The recovery is written to the old year itself and not just to the copy: both marks are
        // gone there and its balances agree with its mutations. This is a case in which a creation
        // does change the old year.
        EXPECT_EQ(Rijen(*oud, QStringLiteral("SELECT COUNT(*) FROM CorrectieInBehandeling")), QStringList{"0"});
        EXPECT_EQ(ledger::ControleerGrootboek(*oud, false).onjuist, 0);
    }
    // The transfer takes the same path, with the same notice and the same amounts.
    TweeJaren j;
    OnderbrokenCorrectie(j.s());
    j.t.ui.expectMessage(NietOpgeslagen);
    j.t.ui.expectMessage(Overgezet);
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::Sluiten);
    ASSERT_TRUE(j.t.ui.allShown());
    EXPECT_EQ(Rijen(*j.open(), QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties ORDER BY 1")),
              (QStringList{"0900|C|80", "1000|D|230", "1600|C|150"}));
}

TEST(YearEnd, WhileAnEntryIsCorrectedElsewhereNothingIsTransferred)
{
    TweeJaren j;
    // The difference with an interrupted correction is this live claimant: the row below carries
    // its token, so the correction belongs to a program still at work and may not be cleared or
    // recomputed. It is held to the end of the test.
    const auto claimant = CorrectieClaimant::neem(j.t.yearDir());
    ASSERT_TRUE(claimant);
    auto& d = j.s().database();
    d.execute(QStringLiteral("INSERT INTO CorrectieInBehandeling (Soort, BoekstukNr) VALUES ('H', '')"));
    d.execute(QStringLiteral("INSERT INTO CorrectieInBehandeling (Soort, BoekstukNr, DagboekKode, Claimant) "
                             "VALUES ('C', '0003', 5, ?)"),
              {db::Value(claimant->token())});
    const QString oud = dumpDatabase(d);
    const QString volgend = dumpDatabase(*j.open());
    j.t.ui.expectMessage(CorrectieBezigTekst);
    // Refused with OpenLaten, where a refusal for a missing or existing next year returns Sluiten.
    EXPECT_EQ(TransferBeginbalans(j.s(), j.ui), EindejaarsUitkomst::OpenLaten);
    EXPECT_EQ(dumpDatabase(*j.open()), volgend);
    // A new year with balances is refused alike (the next year is removed to get that far).
    ASSERT_TRUE(QDir(j.nieuw()).removeRecursively());
    j.t.ui.expectMessage(CorrectieBezigTekst);
    EXPECT_EQ(CreateBoekjaarMetBalans(j.s(), j.ui), EindejaarsUitkomst::OpenLaten);
    ASSERT_TRUE(j.t.ui.allShown());
    // The old year is compared with its marks in place, so the refused runs may not have removed
    // the other program's claim either.
    EXPECT_EQ(dumpDatabase(d), oud);
    EXPECT_FALSE(QFileInfo::exists(j.nieuw()));
    EXPECT_EQ(j.s().DataPad, j.t.yearDir());
}

// While a run reads and writes a year, the window's thread keeps turning its events (it paints,
// its bar moves): the databases of the run are worked on another thread. A run held up in its
// database for a while shows it.
TEST(YearEnd, TheWindowKeepsTurningItsEventsWhileARunWorksInAYear)
{
    enum class Run { Leeg, MetBalans, Overzetten };
    for (const Run r : {Run::Leeg, Run::MetBalans, Run::Overzetten}) {
        SCOPED_TRACE(int(r));
        // A transfer needs a next year that exists, a creation one that does not, hence the two
        // kinds of set-up behind one pointer.
        std::unique_ptr<Jaar> j = r == Run::Overzetten ? std::make_unique<TweeJaren>() : std::make_unique<Jaar>();
        test::OpgehoudenRun op;
        EindejaarsHaken h;
        // The hook is called where the run gets its database, so the hold-up takes place on
        // whichever thread does the database work.
        h.database = [&](db::Database&) { op.houOp(); };
        j->t.ui.expectMessage(r == Run::Overzetten ? Overgezet : NieuwJaarGeopendTekst);
        if (r == Run::Leeg)
            CreateBoekjaarLeeg(j->s(), j->ui, h);
        else if (r == Run::MetBalans)
            CreateBoekjaarMetBalans(j->s(), j->ui, h);
        else
            TransferBeginbalans(j->s(), j->ui, h);
        ASSERT_TRUE(j->t.ui.allShown());
        // Both checks are needed: the first is about the thread on which the run was held up, the
        // second about the window's events having been turned meanwhile. Work on another thread
        // with the window's thread simply waiting would fail the second.
        EXPECT_TRUE(op.steedsElders());
        EXPECT_GT(op.beurten(), 0);
    }
}
