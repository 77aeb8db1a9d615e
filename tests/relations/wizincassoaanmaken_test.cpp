// The ClieOp03 export: the refusal of accounts the bank cannot take, the earlier batch in the
// folder, the file and the marks written together or not at all, and the wizard that gathers
// the batch settings, opened from the menu, the payment advice and the direct-debit selection.
#include "relations/BetaalFixture.h"
#include "common/Overdracht.h"

#include "common/Bankrekening.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "relations/ClieOp03.h"
#include "relations/RelatiesIncasso.h"
#include "relations/frmBetaaladvies.h"
#include "relations/frmRelatiesIncasso.h"
#include "relations/wizIncassoAanmaken.h"
#include "relations/SepaExport.h"
#include "relations/SepaKeuring.h"
#include "support/Bestandslimiet.h"
#include "support/Doodpunt.h"
#include "support/Mapinhoud.h"
#include "support/Vensterkeuring.h"
#include "support/Uitgesteld.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

using namespace tv::relations;

namespace {

// The record of the file that begins with that code.
QByteArray record(const QByteArray& bestand, const char* soort)
{
    for (qsizetype i = 0; i + ClieopRecordLengte <= bestand.size(); i += ClieopRecordLengte)
        if (bestand.mid(i, 4) == soort)
            return bestand.mid(i, 50);
    return {};
}

TEST(ClieopAccounts, TheBankTakesOneToTenDigitsAndLongNumbersPassTheElevenTest)
{
    EXPECT_EQ(ClieopRekening(QStringLiteral("12.34.56.789")), QStringLiteral("123456789"));
    EXPECT_EQ(ClieopRekening(QStringLiteral(" 1234567 ")), QStringLiteral("1234567"));
    EXPECT_EQ(ClieopRekening(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(ClieopRekening(QStringLiteral("0123456789")), QStringLiteral("0123456789"));
    EXPECT_FALSE(ClieopRekening(QStringLiteral("123456788")));  // fails the eleven-test
    EXPECT_FALSE(ClieopRekening(QStringLiteral("P1234567")));
    EXPECT_FALSE(ClieopRekening(QStringLiteral("12345678901")));
    EXPECT_FALSE(ClieopRekening(QString()));
    EXPECT_FALSE(ClieopRekening(QStringLiteral("1234-567")));

    EXPECT_FALSE(ControleerClieopRekeningen(QStringLiteral("12.34.56.789"), {}));
    EXPECT_TRUE(ControleerClieopRekeningen(QStringLiteral("12345678X"), {}));
    const auto eigen = ControleerClieopRekeningen(QStringLiteral("12.34.56.788"), {});
    ASSERT_TRUE(eigen);
    EXPECT_EQ(eigen->melding, OngeldigEigenRekeningMelding);
    EXPECT_EQ(eigen->icoon, ui::vbCritical);
    EXPECT_EQ(eigen->titel, QStringLiteral("Foutboodschap"));
    const auto posten = ControleerClieopRekeningen(
        QStringLiteral("123456789"), {{.relnr = "1", .naam = "Goed", .rekening = "1234567"},
                                      {.relnr = "2", .naam = "Fout", .rekening = "123456788"},
                                      {.relnr = "3", .naam = "Leeg", .rekening = ""}});
    ASSERT_TRUE(posten);
    EXPECT_EQ(posten->melding, OngeldigeRekeningenMelding + CrLf + "2 - Fout - 123456788" + CrLf + "3 - Leeg - ");
}

} // namespace

class ClieopExport : public BetaalTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        relatie(1, "000100", "Bakker", Bank, "123456789");
        post("000100", "F-1", "20120201", euro(120));
        post("000100", "F-1", "20120210", euro(30)); // the same number typed twice: both are paid
        post("000100", "F-2", "20120214", euro(50));
        relatie(1, "000200", "Berg/van der", Giro, {}, euro(80), "1234567");
        post("000200", "F-1", "20120110", euro(40)); // another creditor's number 1
        relatie(0, "000300", "Lid", Incasso, "123456789");
        post("000300", "C-1", "20120301", euro(25), euro(0), 0);
    }
    Selectie betalingen()
    {
        Selectie sel;
        SelecteerBetaaladvies(s.database(), {.betaalwijzen = {Bank, Giro}}, QDate(2012, 3, 15), sel);
        return sel;
    }
    static std::vector<ClieopPost> export_(const std::vector<Selectiepost>& posten)
    {
        std::vector<ClieopPost> e;
        for (const Selectiepost& p : posten)
            e.push_back(ExportPost(p));
        return e;
    }
    ClieopInstellingen instellingen(ClieopSoort soort = ClieopSoort::Betalingen) const
    {
        return {.soort = soort, .zuiver = true, .eigenRekening = QStringLiteral("12.34.56.789"),
                .opdrachtgever = QStringLiteral("Diaconie Testdorp"), .verwerkingsdatum = QStringLiteral("16 mrt 2012"),
                .omschrijving1 = QStringLiteral("Betaling"), .organisatieNaam = QStringLiteral("Diaconie Testdorp"),
                .organisatiePlaats = QStringLiteral("TESTDORP")};
    }
    ClieopUitslag exporteer(const std::vector<ClieopPost>& posten, const QString& naar = {})
    {
        return ExporteerClieop(s.database(), instellingen(), posten, naar.isEmpty() ? map.path() : naar, QDate(2012, 3, 15));
    }
    QString pad(const QString& naam) const { return QDir(map.path()).filePath(naam); }
    void schrijf(const QString& naam) { schrijfBestand(pad(naam), "oud"); }
    QStringList inMap() const
    {
        QStringList namen;
        for (const auto& [naam, inhoud] : mapInhoud(map.path()))
            namen << naam;
        return namen;
    }
    static QStringList teksten(const ClieopUitslag& u)
    {
        QStringList l;
        for (const common::Weigering& m : u.meldingen)
            l << m.melding;
        return l;
    }

    // The payment files on their way into their folder.
    static int inBehandeling(db::Database& d)
    {
        auto q = d.query(QStringLiteral("SELECT COUNT(*) FROM BetaalbestandInBehandeling"));
        return q.next() ? int(q.integer(0)) : -1;
    }

    QTemporaryDir map;
};

namespace {

TEST_F(ClieopExport, TheFileHoldsTheWholeBatchAndExactlyTheExportedRowsAreMarked)
{
    const Selectie sel = betalingen();
    ASSERT_EQ(sel.posten.size(), 4u);
    const std::vector<ClieopPost> posten = export_(sel.posten);
    const ClieopUitslag u = exporteer(posten);
    EXPECT_TRUE(u.gelukt);
    EXPECT_TRUE(u.meldingen.empty());
    EXPECT_EQ(inMap(), QStringList{ClieopBestandsnaam});
    ClieopInstellingen i = instellingen();
    i.eigenRekening = QStringLiteral("123456789");
    EXPECT_EQ(leesBestand(pad(ClieopBestandsnaam)), *BouwClieop03(i, posten, QDate(2012, 3, 15)));
    // Both items numbered F-1 of the first creditor are marked, as is the other creditor's.
    for (const Selectiepost& p : sel.posten)
        EXPECT_TRUE(geexporteerd(p.rowid)) << p.faktuurnr.toStdString();
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_TRUE(betalingen().posten.empty());
}

// ClieOp03 has 16 places for a payment reference that the invoice gave 32: the file holds its
// first 16 and the export names the items it cut; a SEPA file carries it whole.
TEST_F(ClieopExport, APaymentReferenceIsCutOnlyInTheClieopFileAndTheItemsAreNamed)
{
    relatie(1, "000900", "Lang Kenmerk", Bank, "123456789");
    const QString kenmerk = QStringLiteral("Huur kerkzaal maart en april 201"); // 32
    post("000900", "K-1", "20120201", euro(12), {}, 1, false, kenmerk);
    post("000900", "K-2", "20120202", euro(13), {}, 1, false, QStringLiteral("Kort kenmerk"));
    std::vector<ClieopPost> posten;
    for (const ClieopPost& p : export_(betalingen().posten))
        if (p.relnr == u"000900")
            posten.push_back(p);
    ASSERT_EQ(posten.size(), 2u);
    const ClieopUitslag u = exporteer(posten);
    ASSERT_TRUE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{ClieopKenmerkAfgekaptMelding + CrLf + "000900 - Lang Kenmerk - " + kenmerk});
    EXPECT_EQ(u.meldingen[0].icoon, ui::vbInformation);
    const QByteArray bestand = leesBestand(pad(ClieopBestandsnaam));
    EXPECT_EQ(record(bestand, "0150").mid(5, 16), kenmerk.left(16).toLatin1());

    // The SEPA file of the same item: the whole reference.
    relatie(1, "000901", "Lang Kenmerk Sepa", Bank, "NL91ABNA0417164300");
    post("000901", "K-3", "20120201", euro(12), {}, 1, false, kenmerk);
    std::vector<Selectiepost> sepa;
    for (const Selectiepost& p : betalingen().posten)
        if (p.relnr == u"000901")
            sepa.push_back(p);
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Overboeking, sepa, QStringLiteral("20120316"), {});
    const ClieopUitslag su = ExporteerSepa(s.database(), SepaSoort::Overboeking,
                                           {QStringLiteral("Diaconie Testdorp"), QStringLiteral("NL91ABNA0417164300"), {}, {}, {}},
                                           v.posten, map.path(), SepaBestandsnaam(SepaSoort::Overboeking, QDate(2012, 3, 15)),
                                           QDateTime(QDate(2012, 3, 15), QTime(10, 0)));
    ASSERT_TRUE(su.gelukt);
    const SepaBestand b = KeurSepaBestand(su.bestand);
    ASSERT_EQ(b.transacties.size(), 1u);
    EXPECT_EQ(b.transacties[0].ustrd, QStringLiteral("K-3 ") + kenmerk);
}

TEST_F(ClieopExport, OnlyTheItemsOfTheBatchAreMarkedNotOthersWithTheirNumber)
{
    const Selectie sel = betalingen();
    const ClieopUitslag u = exporteer(export_({sel.posten[3]})); // the other creditor's F-1
    ASSERT_TRUE(u.gelukt);
    EXPECT_EQ(betalingen().posten.size(), 3u);
    EXPECT_TRUE(geexporteerd(sel.posten[3].rowid));
}

TEST_F(ClieopExport, ABatchInTheFolderIsNeverReplacedNorAnyOtherFileRemoved)
{
    schrijf(QStringLiteral("CLIEOP03.CPY"));
    schrijf(QStringLiteral("clieop03.txt"));
    schrijf(QStringLiteral("CLIEOP03"));
    QDir(map.path()).mkdir(QStringLiteral("CLIEOP03.D"));
    const QStringList voorMap = inMap();

    // "CLIEOP03.CPY" there: a batch the bank may not have taken yet. Refused, said, nothing done.
    const QString voor = dumpDatabase(s.database());
    const Selectie sel = betalingen();
    const ClieopUitslag nee = exporteer(export_(sel.posten));
    EXPECT_FALSE(nee.gelukt);
    EXPECT_EQ(teksten(nee), QStringList{BestandBestaatTekst(pad(ClieopBestandsnaam))});
    EXPECT_TRUE(teksten(nee)[0].startsWith(QStringLiteral("Er staat al een bestand CLIEOP03.CPY in de map ")));
    EXPECT_EQ(leesBestand(pad(QStringLiteral("CLIEOP03.CPY"))), QByteArray("oud"));
    EXPECT_EQ(inMap(), voorMap);
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    // Once it is gone the batch is made, and the other files stay as they are.
    QFile::remove(pad(QStringLiteral("CLIEOP03.CPY")));
    ASSERT_TRUE(exporteer(export_(sel.posten)).gelukt);
    EXPECT_EQ(inMap(), (QStringList{"CLIEOP03", "CLIEOP03.CPY", "CLIEOP03.D", "clieop03.txt"}));
    EXPECT_EQ(leesBestand(pad(QStringLiteral("CLIEOP03"))), QByteArray("oud"));
    EXPECT_NE(leesBestand(pad(QStringLiteral("CLIEOP03.CPY"))), QByteArray("oud"));
}

TEST_F(ClieopExport, AccountsTheBankCannotTakeRefuseTheExportBeforeAnythingIsWritten)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET PostbankNr = '12345678901' WHERE relnr = '000200'"));
    const Selectie sel = betalingen();
    const QString voor = dumpDatabase(s.database());
    const ClieopUitslag u = exporteer(export_(sel.posten));
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{OngeldigeRekeningenMelding + CrLf + "000200 - van der Berg - 12345678901"});
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AnItemWhoseAccountIsOnlyAnIbanIsLeftOutNamedAndNotMarked)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'NL44RABO0123456789' WHERE relnr = '000200'"));
    const Selectie sel = betalingen();
    ASSERT_EQ(sel.posten.size(), 4u);
    const ClieopUitslag u = exporteer(export_(sel.posten));
    EXPECT_TRUE(u.gelukt);
    EXPECT_EQ(teksten(u),
              QStringList{ClieopIbanWeggelatenMelding + CrLf + "000200 - van der Berg - NL44 RABO 0123 4567 89"});
    // The file holds the other items only; the one left out is not marked and waits for the
    // SEPA file.
    std::vector<ClieopPost> mee;
    for (const ClieopPost& p : export_(sel.posten))
        if (p.relnr != u"000200")
            mee.push_back(p);
    ASSERT_EQ(mee.size(), 3u);
    ClieopInstellingen i = instellingen();
    i.eigenRekening = QStringLiteral("123456789");
    EXPECT_EQ(leesBestand(pad(ClieopBestandsnaam)), *BouwClieop03(i, mee, QDate(2012, 3, 15)));
    for (const Selectiepost& p : sel.posten)
        EXPECT_EQ(geexporteerd(p.rowid), p.relnr != u"000200") << p.relnr.toStdString();
    EXPECT_EQ(betalingen().posten.size(), 1u);

    // A batch of IBAN items only makes no file.
    const ClieopUitslag niets = exporteer(export_(betalingen().posten));
    EXPECT_FALSE(niets.gelukt);
    EXPECT_EQ(teksten(niets),
              QStringList{ClieopIbanWeggelatenMelding + CrLf + "000200 - van der Berg - NL44 RABO 0123 4567 89"});
}

TEST_F(ClieopExport, AnOwnAccountThatIsOnlyAnIbanMakesNoBatch)
{
    const QString voor = dumpDatabase(s.database());
    ClieopInstellingen i = instellingen();
    i.eigenRekening = QStringLiteral("nl44rabo0123456789");
    const ClieopUitslag u = ExporteerClieop(s.database(), i, export_(betalingen().posten), map.path(), QDate(2012, 3, 15));
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{ClieopEigenIbanMelding.arg(QStringLiteral("NL44 RABO 0123 4567 89"))});
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AFailedWriteLeavesNoFileAndNoMark)
{
    schrijf(QStringLiteral("CLIEOP03.TXT"));
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const QString voor = dumpDatabase(s.database());
    // The pending batch's row, the marks of its items and the row's word that the file is
    // whole: each failing ends the export with nothing done.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(), [&] { return exporteer(posten).gelukt; },
        [&](int n) {
            EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n;
            EXPECT_EQ(inMap(), QStringList{"CLIEOP03.TXT"}) << "write " << n; // no temporary file left
        },
        3);
    EXPECT_EQ(fouten, -1); // all three failed
    EXPECT_EQ(inMap(), QStringList{"CLIEOP03.TXT"});

    // The row's removal, once the file is in place, failing: the export is done, and the next
    // open removes the row.
    int n = 0;
    s.database().setWriteHook([&](const QString&) {
        if (++n == 4)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    EXPECT_TRUE(exporteer(posten).gelukt);
    s.database().setWriteHook({});
    EXPECT_EQ(n, 4);
    EXPECT_EQ(inMap(), (QStringList{ClieopBestandsnaam, "CLIEOP03.TXT"}));
    for (const ClieopPost& p : posten)
        EXPECT_TRUE(geexporteerd(p.rowid));
    EXPECT_EQ(HerstelBetaalbestanden(s.database()).size(), 1);
    EXPECT_EQ(inBehandeling(s.database()), 0);
    EXPECT_EQ(inMap(), (QStringList{ClieopBestandsnaam, "CLIEOP03.TXT"}));
    for (const ClieopPost& p : posten)
        EXPECT_TRUE(geexporteerd(p.rowid));
}

TEST_F(ClieopExport, AFullDiskLeavesNoFileAndNoMark)
{
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const QString voor = dumpDatabase(s.database());
    ClieopUitslag u;
    {
        Bestandslimiet vol(100);
        u = exporteer(posten);
    }
    EXPECT_FALSE(u.gelukt);
    ASSERT_FALSE(u.meldingen.empty());
    EXPECT_EQ(u.meldingen.back().melding, ClieopMisluktMelding);
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AFolderInTheFilesPlaceIsNamedAndNothingIsMarked)
{
    ASSERT_TRUE(QDir(map.path()).mkdir(ClieopBestandsnaam));
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const QString voor = dumpDatabase(s.database());
    const ClieopUitslag u = exporteer(posten);
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{BestandBestaatTekst(pad(ClieopBestandsnaam))});
    EXPECT_EQ(inMap(), QStringList{ClieopBestandsnaam});
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AFileThatTakesTheNameMeanwhileIsKeptAndTheMarksUndone)
{
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const QString voor = dumpDatabase(s.database());
    // While the items are marked another computer's batch takes the name: it is not replaced,
    // and this batch's marks go again.
    s.database().setWriteHook([&](const QString&) {
        if (!QFileInfo::exists(pad(ClieopBestandsnaam)))
            schrijf(ClieopBestandsnaam);
    });
    const ClieopUitslag u = exporteer(posten);
    s.database().setWriteHook({});
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{BestandBestaatTekst(pad(ClieopBestandsnaam))});
    EXPECT_EQ(inMap(), QStringList{ClieopBestandsnaam});
    EXPECT_EQ(leesBestand(pad(ClieopBestandsnaam)), QByteArray("oud"));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, ACommitThatFailsRemovesTheNewFile)
{
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const QString voor = dumpDatabase(s.database());
    // Another computer reads the administration and keeps reading: the marks cannot be stored.
    auto ander = db::Database::open(s.database().path());
    ander->execute(QStringLiteral("BEGIN"));
    ander->query(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")).next();
    s.database().setBusyTimeout(50);
    const ClieopUitslag u = exporteer(posten);
    ander->execute(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(u.gelukt);
    ASSERT_EQ(u.meldingen.size(), 1u);
    EXPECT_TRUE(u.meldingen[0].melding.startsWith(QStringLiteral("De administratie wordt op dit moment op een andere computer")));
    EXPECT_TRUE(u.meldingen[0].melding.endsWith(ClieopMisluktMelding));
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AnItemExportedMeanwhileRefusesTheWholeBatch)
{
    const Selectie sel = betalingen();
    {
        auto ander = db::Database::open(s.database().path());
        ander->execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = 1 WHERE rowid = ?"),
                       {db::Value(sel.posten[2].rowid)});
    }
    const QString voor = dumpDatabase(s.database());
    const ClieopUitslag u = exporteer(export_(sel.posten));
    EXPECT_FALSE(u.gelukt);
    EXPECT_EQ(teksten(u), QStringList{IntussenGeexporteerdMelding});
    EXPECT_EQ(u.meldingen[0].icoon, ui::vbExclamation);
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(ClieopExport, AFolderThatIsGoneOrIsAFileIsNoTarget)
{
    const std::vector<ClieopPost> posten = export_(betalingen().posten);
    const ClieopUitslag weg = exporteer(posten, pad(QStringLiteral("weg")));
    EXPECT_EQ(teksten(weg), (QStringList{GeenDisketteMelding, ClieopMisluktMelding}));
    EXPECT_EQ(weg.meldingen[0].icoon, ui::vbCritical);
    schrijf(QStringLiteral("bestand"));
    const ClieopUitslag bestand = exporteer(posten, pad(QStringLiteral("bestand")));
    EXPECT_EQ(teksten(bestand), (QStringList{OnbekendeFoutMelding + CrLf + pad(QStringLiteral("bestand")) + " is geen map.",
                                             ClieopMisluktMelding}));
    EXPECT_FALSE(geexporteerd(posten[0].rowid));
}

// ---- killed exports

// An export run in a second process and killed (SIGKILL) at one of its points: each write of
// the database and each file step, counted in their order. After it, what the next open of
// the administration settles leaves the folder and the marks agreeing: the whole file and
// every item marked, or no file and no mark.
class ClieopExportKilled : public ClieopExport {
protected:
    void SetUp() override
    {
        ClieopExport::SetUp();
        posten = export_(betalingen().posten);
        ClieopInstellingen i = instellingen();
        i.eigenRekening = QStringLiteral("123456789");
        verwacht = *BouwClieop03(i, posten, QDate(2012, 3, 15));
    }
    // The export's points, counted in a whole run here; the run then undone.
    int tel()
    {
        int punten = 0;
        s.database().setWriteHook([&](const QString&) { ++punten; });
        EXPECT_TRUE(ExporteerClieop(s.database(), instellingen(), posten, map.path(), QDate(2012, 3, 15),
                                    [&](const QString&) { ++punten; })
                        .gelukt);
        s.database().setWriteHook({});
        terugNaarBegin();
        return punten;
    }
    // The export in a child process, killed at its `punt`-th point, or (`punt` 0) `wacht`
    // microseconds after its start.
    void exporteerInKind(int punt, int wacht = 0)
    {
        const QString pad = s.database().path();
        InKind(punt, [&](Doodpunt& p) {
            auto d = db::Database::open(pad);
            p.wapen(*d);
            ExporteerClieop(*d, instellingen(), posten, map.path(), QDate(2012, 3, 15), [&](const QString&) { p(); });
        }, wacht);
    }
    // What the next open finds, once it has settled the export: true for the whole batch.
    bool naOpenen()
    {
        const QStringList meldingen = HerstelBetaalbestanden(s.database());
        EXPECT_LE(meldingen.size(), 1);
        EXPECT_EQ(inBehandeling(s.database()), 0);
        int gemarkeerd = 0;
        for (const ClieopPost& p : posten)
            gemarkeerd += geexporteerd(p.rowid) ? 1 : 0;
        if (gemarkeerd == int(posten.size())) {
            EXPECT_EQ(inMap(), QStringList{ClieopBestandsnaam});
            EXPECT_EQ(leesBestand(pad(ClieopBestandsnaam)), verwacht);
            return true;
        }
        EXPECT_EQ(gemarkeerd, 0);
        EXPECT_TRUE(inMap().isEmpty()) << inMap().join(u' ').toStdString();
        return false;
    }
    void terugNaarBegin()
    {
        s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0"));
        QFile::remove(pad(ClieopBestandsnaam));
    }

    std::vector<ClieopPost> posten;
    QByteArray verwacht;
};

class ClieopExportKilledSoak : public ClieopExportKilled {};

TEST_F(ClieopExportKilled, AKillAtEveryWritePointLeavesFolderAndMarksAgreeing)
{
    const int punten = tel();
    // The row, the temporary file, the marks, the row's step, the rename and the row's removal.
    EXPECT_EQ(punten, 6);
    int geheel = 0;
    for (int punt = 1; punt <= punten; ++punt) {
        SCOPED_TRACE("point " + std::to_string(punt));
        exporteerInKind(punt);
        geheel += naOpenen() ? 1 : 0;
        terugNaarBegin();
    }
    // Once the marks are stored the batch is there (put in place then, or at the next open);
    // before, it is not.
    EXPECT_EQ(geheel, 2);
}

TEST_F(ClieopExportKilled, AnExportStillRunningIsLeftAloneByAnotherOpen)
{
    int pijp[2];
    ASSERT_EQ(::pipe(pijp), 0);
    const QString dbPad = s.database().path();
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // Stops just before its rename, with the items marked, and waits there.
        ::close(pijp[0]);
        auto d = db::Database::open(dbPad);
        ExporteerClieop(*d, instellingen(), posten, map.path(), QDate(2012, 3, 15), [&](const QString& stap) {
            if (stap == QLatin1String("hernoemen")) {
                (void)!::write(pijp[1], "x", 1);
                for (;;)
                    ::pause();
            }
        });
        ::_exit(0);
    }
    ::close(pijp[1]);
    char c = 0;
    const bool gestopt = ::read(pijp[0], &c, 1) == 1;
    ::close(pijp[0]);
    if (gestopt) {
        // The other program still holds its claim: nothing is settled under it.
        EXPECT_TRUE(HerstelBetaalbestanden(s.database()).isEmpty());
        EXPECT_EQ(inBehandeling(s.database()), 1);
        EXPECT_EQ(inMap().size(), 1); // its temporary file
        EXPECT_TRUE(geexporteerd(posten[0].rowid));
    }
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    ASSERT_TRUE(gestopt) << "the export never reached its rename";
    // Once it has gone, the next open puts its file in place.
    const QStringList meldingen = HerstelBetaalbestanden(s.database());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_EQ(meldingen[0], QStringLiteral("Een onderbroken export is voltooid: het bestand %1 staat klaar en de posten zijn "
                                           "als geëxporteerd gemarkeerd.")
                                .arg(QDir::toNativeSeparators(pad(ClieopBestandsnaam))));
    EXPECT_TRUE(naOpenen());
}

TEST_F(ClieopExportKilled, AKilledExportWhoseFileIsGoneIsUndone)
{
    // Killed before the rename; the temporary file then lost (a medium emptied by hand).
    exporteerInKind(tel() - 1);
    const QStringList tijdelijk = inMap();
    ASSERT_EQ(tijdelijk.size(), 1);
    QFile::remove(pad(tijdelijk[0]));
    const QStringList meldingen = HerstelBetaalbestanden(s.database());
    ASSERT_EQ(meldingen.size(), 1);
    EXPECT_TRUE(meldingen[0].startsWith(QStringLiteral("Een onderbroken export naar ")));
    EXPECT_FALSE(naOpenen());
    EXPECT_EQ(betalingen().posten.size(), 4u); // selectable again
}

TEST_F(ClieopExportKilledSoak, AHundredRandomKillsLeaveFolderAndMarksAgreeing)
{
    // The length of a whole run in a child, to spread the kills over.
    QElapsedTimer klok;
    klok.start();
    exporteerInKind(-1);
    const qint64 duur = klok.nsecsElapsed() / 1000;
    ASSERT_TRUE(naOpenen());
    terugNaarBegin();
    std::mt19937 toeval(20120315);
    int geheel = 0;
    for (int poging = 0; poging < 120; ++poging) {
        SCOPED_TRACE("kill " + std::to_string(poging));
        exporteerInKind(0, int(toeval() % std::uint32_t(duur + 1)));
        geheel += naOpenen() ? 1 : 0;
        terugNaarBegin();
    }
    RecordProperty("whole", geheel);
}

// ---- the wizard

// A caller of the wizard with a fixed selection.
class VasteAanroeper : public ClieopAanroeper {
public:
    std::vector<Selectiepost> posten;
    QString totaal;
    int vergrendeld = 0;
    std::vector<Selectiepost> aangevinktePosten() const override { return posten; }
    QString selectieTotaalTekst() const override { return totaal; }
    void LockClieop() override { ++vergrendeld; }
};

} // namespace

class ClieopWizard : public ClieopExport {
protected:
    std::unique_ptr<wizIncassoAanmaken> open(const QString& modus, ClieopAanroeper* a)
    {
        s.overdracht.DialoogContext = modus;
        auto w = std::make_unique<wizIncassoAanmaken>(s, a);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
    void typDatum(wizIncassoAanmaken& w, const QString& cijfers)
    {
        w.Datumtext0->setFocus();
        EXPECT_EVENTUALLY(w.Datumtext0->hasFocus());
        w.Datumtext0->clear();
        QTest::keyClicks(w.Datumtext0, cijfers);
        w.Usertext[3]->setFocus();
        QApplication::processEvents();
    }
    // The settings a complete ClieOp03 batch needs, and the folder of the test as the target.
    void vulIn(wizIncassoAanmaken& w)
    {
        w.cboBestandssoort->setCurrentIndex(1);
        w.Usercombo[1]->setCurrentIndex(0);
        w.Incasso[0]->setChecked(true);
        typDatum(w, QStringLiteral("16032012"));
        adm.ui.answerFile(map.path());
        klik(w.cmdBrowse);
    }
    VasteAanroeper aanroeper;
};

namespace {

TEST_F(ClieopWizard, FromTheMenuItOnlyShowsTheStoredNameAndAccount)
{
    auto w = open(QString(), nullptr);
    EXPECT_EQ(w->Usertext[1]->text(), QStringLiteral("Diaconie Testdorp"));
    EXPECT_EQ(w->Usertext[2]->text(), QStringLiteral("12.34.56.789"));
    EXPECT_EQ(w->lijst->aantal(), 0);
    for (QWidget* c : std::initializer_list<QWidget*>{w->cmdExecute, w->cmdBrowse, w->Usercombo[0], w->Usercombo[1],
                                                      w->Usertext[1], w->Usertext[2], w->Usertext[3], w->Usertext[4],
                                                      w->Datumtext0, w->Incasso[0], w->Incasso[1]})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->cmdCancel->isEnabled());
    // It says why nothing can be done here and where a file is made, in place of its empty list.
    EXPECT_TRUE(w->lblZonderPosten->isVisible());
    EXPECT_FALSE(w->lvwClieop->isVisible());
    EXPECT_TRUE(w->lblZonderPosten->text().contains(QStringLiteral("Betaal-overzicht crediteuren")));
    EXPECT_TRUE(w->lblZonderPosten->text().contains(QStringLiteral("Incasso-overzicht debiteuren")));
    // The bare wizard keeps the boxes of its screen.
    EXPECT_TRUE(w->Label9->isVisible());
    EXPECT_TRUE(w->Incasso[0]->isVisible());
    EXPECT_FALSE(w->txtBic->isVisible());
    EXPECT_FALSE(w->txtIncassantId->isVisible());
    // A caller mode without a caller is no batch either.
    auto zonder = open(ModusBetalen, nullptr);
    EXPECT_FALSE(zonder->cmdExecute->isEnabled());
    klik(w->cmdCancel);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ClieopWizard, APaymentBatchShowsTheTickedItemsAndAsksForEverySettingInTurn)
{
    aanroeper.posten = betalingen().posten;
    aanroeper.totaal = QStringLiteral("230,00");
    auto w = open(ModusBetalen, &aanroeper);
    EXPECT_EQ(w->lblBestand->text(), QStringLiteral("Betaal opdrachten"));
    EXPECT_EQ(w->Usertext[0]->text(), QStringLiteral("230,00"));
    EXPECT_EQ(w->Usercombo[1]->itemText(0), QStringLiteral("BGC-betaalopdracht"));
    EXPECT_EQ(w->Usercombo[1]->currentIndex(), -1);
    EXPECT_EQ(w->lijst->columnCount(), 11);
    EXPECT_EQ(w->lijst->aantal(), 4);
    EXPECT_EQ(w->lijst->tekst(0, SKolRekening), QStringLiteral("12.34.56.789"));
    EXPECT_EQ(w->Usercombo[0]->itemText(0), MetSlash(s.RootPad));
    for (const QString& fout : KeurVenster(w.get()))
        ADD_FAILURE() << fout.toStdString();
    // A SEPA file is the default; the ClieOp03 batch asks for its own settings.
    EXPECT_EQ(w->cboBestandssoort->currentIndex(), 0);
    EXPECT_FALSE(w->Usercombo[1]->isEnabled());
    w->cboBestandssoort->setCurrentIndex(1);
    EXPECT_TRUE(w->Usercombo[1]->isEnabled());
    EXPECT_TRUE(w->Incasso[0]->isEnabled());

    struct Stap {
        const char* melding;
        int icoon;
        std::function<void()> daarna;
    };
    const std::vector<Stap> stappen{
        {"U heeft nog geen incasso-instantie ingegeven!", ui::vbExclamation, [&] { w->Usercombo[1]->setCurrentIndex(1); }},
        {"U heeft de incasso-soort nog niet ingegeven!", ui::vbExclamation, [&] { w->Incasso[1]->setChecked(true); }},
        {"U heeft de gewenste verwerkingsdatum nog niet ingegeven!", ui::vbExclamation,
         [&] { typDatum(*w, QStringLiteral("16032012")); }},
        {"U heeft geen naam van de incassant ingevoerd!", ui::vbCritical, [&] { w->Usertext[1]->setText(QStringLiteral("Kerk")); }},
        {"U heeft geen bank- c.q. postbanknummer ingevoerd!", ui::vbCritical, [] {}},
    };
    w->Usertext[1]->setText(QStringLiteral("  "));
    w->Usertext[2]->setText(QStringLiteral(" "));
    for (const Stap& st : stappen) {
        adm.ui.expectMessage(QString::fromUtf8(st.melding));
        klik(w->cmdExecute);
        ASSERT_TRUE(adm.ui.allShown()) << st.melding;
        EXPECT_EQ(adm.ui.lastShown().flags, st.icoon) << st.melding;
        EXPECT_TRUE(w->isVisible());
        st.daarna();
    }
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutboodschap"));
    EXPECT_TRUE(inMap().isEmpty());
    EXPECT_EQ(aanroeper.vergrendeld, 0);
}

TEST_F(ClieopWizard, TheProcessingDateIsWarnedAboutButKept)
{
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    w->cboBestandssoort->setCurrentIndex(1); // the processing date's rule is ClieOp03's
    typDatum(*w, QStringLiteral("17032012")); // a Saturday, accepted without the day check
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("17 mrt 2012"));
    w->Datumtext0->setFocus();
    EXPECT_EVENTUALLY_EQ(w->Datumtext0->text(), QStringLiteral("17032012"));
    w->Usertext[3]->setFocus();
    QApplication::processEvents();

    s.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    ASSERT_TRUE(s.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle"), QStringLiteral("1")));
    adm.ui.expectMessage(QStringLiteral("De gewenste verwerkingsdatum is niet correct."));
    typDatum(*w, QStringLiteral("17032012"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("moet tevens op een werkdag zijn.")));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);

    // 31 days ahead: warned, left in the field and written all the same.
    adm.ui.expectMessage(QStringLiteral("De gewenste verwerkingsdatum is niet correct."));
    typDatum(*w, QStringLiteral("16042012"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("16 apr 2012"));
    // No such day: said, kept as typed, and the field keeps the focus.
    adm.ui.expectMessage(OnjuisteDatumMelding);
    typDatum(*w, QStringLiteral("31042012"));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("31042012"));
    EXPECT_EVENTUALLY(w->Datumtext0->hasFocus());
    adm.ui.expectMessage(QStringLiteral("De gewenste verwerkingsdatum is niet correct."));
    typDatum(*w, QStringLiteral("16042012"));
    ASSERT_TRUE(adm.ui.allShown());
    w->Usercombo[1]->setCurrentIndex(0);
    w->Incasso[0]->setChecked(true);
    adm.ui.answerFile(map.path());
    klik(w->cmdBrowse);
    adm.ui.expectMessage(ClieopGeluktMelding);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(record(leesBestand(pad(ClieopBestandsnaam)), "0030").mid(6, 6), QByteArray("160412"));
}

TEST_F(ClieopWizard, ADateIsTypedWholeWithItsDashes)
{
    auto w = open(ModusBetalen, &aanroeper);
    w->Datumtext0->setFocus();
    EXPECT_EVENTUALLY(w->Datumtext0->hasFocus());
    QTest::keyClicks(w->Datumtext0, QStringLiteral("16-03-2012"));
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("16032012")); // whole, not cut to "16-03-20"
    // Left, it is taken without a word (the scripted answers fail on any message).
    w->Usertext[3]->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(adm.ui.shown().empty());
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("16 mrt 2012"));
}

TEST_F(ClieopWizard, ATypedFolderIsTheTargetAndTheMessageSaysWhereTheFileWent)
{
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    w->cboBestandssoort->setCurrentIndex(1);
    w->Usercombo[1]->setCurrentIndex(0);
    w->Incasso[0]->setChecked(true);
    typDatum(*w, QStringLiteral("16032012"));
    ASSERT_TRUE(QDir(map.path()).mkdir(QStringLiteral("getypt")));
    const QString getypt = pad(QStringLiteral("getypt"));
    ASSERT_TRUE(w->Usercombo[0]->isEditable());
    w->Usercombo[0]->setFocus();
    w->Usercombo[0]->lineEdit()->selectAll();
    QTest::keyClicks(w->Usercombo[0]->lineEdit(), getypt);
    adm.ui.expectMessage(ClieopGeluktMelding + CrLf + CrLf + "Het bestand CLIEOP03.CPY staat in de map " +
                         QDir::toNativeSeparators(getypt) + ".");
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(QFileInfo::exists(QDir(getypt).filePath(ClieopBestandsnaam)));
    EXPECT_FALSE(QFileInfo::exists(QDir(s.RootPad).filePath(ClieopBestandsnaam)));
}

TEST_F(ClieopWizard, ASepaCollectionLeavesOutWhatItCannotCarryAndGoesToTheFolderChosenLast)
{
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET IncassantId = 'NL69ZZZ123456780000'"));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'NL91ABNA0417164300', MandaatId = 'M-1',"
                                        " MandaatDatum = '20111001', MandaatSoort = 'FRST' WHERE relnr = '000300'"));
    relatie(0, "000400", "Zonder Machtiging", Incasso, "NL44RABO0123456789");
    post("000400", "C-2", "20120301", euro(15), euro(0), 0);
    Selectie sel;
    SelecteerIncasso(s.database(), {.betaalwijzen = {Incasso}}, QDate(2012, 3, 15), sel);
    ASSERT_EQ(sel.posten.size(), 2u);
    aanroeper.posten = sel.posten;
    auto w = open(ModusIncasso, &aanroeper);
    ASSERT_EQ(w->cboBestandssoort->currentIndex(), 0);
    w->Usertext[2]->setText(QStringLiteral("NL91 ABNA 0417 1643 00"));
    w->Usertext[3]->setText(QStringLiteral("Contributie"));
    // Today is a Thursday: a collection on the same day is refused, the next day taken.
    typDatum(*w, QStringLiteral("15032012"));
    adm.ui.answerFile(map.path());
    klik(w->cmdBrowse);
    adm.ui.expectMessage(QStringLiteral("De incassodatum moet een werkdag van het betalingsverkeer zijn"));
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    typDatum(*w, QStringLiteral("16032012"));
    // Named before anything is written; No stops the run.
    adm.ui.expectMessage(QStringLiteral("000400 - Zonder Machtiging: geen machtiging"), ui::vbNo);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(mapInhoud(map.path()).empty());
    // Yes leaves it out.
    const QString naam = QStringLiteral("SEPA-incasso-20120315-1.xml");
    adm.ui.expectMessage(QStringLiteral("000400 - Zonder Machtiging: geen machtiging"), ui::vbYes);
    adm.ui.expectMessage(SepaGeluktMelding + CrLf + CrLf + "Het bestand " + naam + " staat in de map " +
                         QDir::toNativeSeparators(map.path()) + ".");
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(aanroeper.vergrendeld, 1);
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-2"))));
    auto q = s.database().query(QStringLiteral("SELECT MandaatSoort FROM RelatieGegevens WHERE relnr = '000300'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("RCUR"));
    const SepaBestand b = KeurSepaBestand(pad(naam));
    VergelijkMetBoek(b, SepaUitBoek(s.database(), {rowid(QStringLiteral("C-1"))}, QStringLiteral("20120316"), true));
    ASSERT_EQ(b.transacties.size(), 1u);
    EXPECT_EQ(b.transacties[0].ustrd, QStringLiteral("C-1 Contributie"));

    // The next wizard proposes the folder chosen last.
    auto nog = open(ModusIncasso, &aanroeper);
    EXPECT_EQ(nog->Usercombo[0]->currentText(), map.path());
    EXPECT_EQ(nog->Usercombo[0]->count(), 2);
}

// In SEPA mode the wizard says what it makes: its title, its prompts, and a folder that is not
// there said as a folder; in ClieOp03 mode the words of ClieOp03.
TEST_F(ClieopWizard, ItSpeaksTheKindOfFileItMakes)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'NL44RABO0123456789' WHERE relnr = '000100'"));
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET BIC = 'ABNANL2A', IncassantId = 'NL69ZZZ123456780000'"));
    aanroeper.posten = betalingen().posten;
    for (const QString& modus : {ModusBetalen, ModusIncasso}) {
        SCOPED_TRACE(modus.toStdString());
        auto w = open(modus, &aanroeper);
        const struct {
            int soort;
            const char *titel, *locatie, *datum, *rekening;
        } talen[] = {
            {0, "Aanmaken van een SEPA-bestand", "Selecteer de map waarin u het SEPA-bestand wilt plaatsen:",
             modus == ModusBetalen ? "Uitvoeringsdatum:" : "Incassodatum:", "IBAN:"},
            {1, "Aanmaken van een ClieOp03 bestand", "Selecteer de locatie waar u het ClieOp 03 bestand wilt plaatsen:",
             "Verwerkingsdatum:", "Bank/Postbankreknr.:"},
            {0, "Aanmaken van een SEPA-bestand", "Selecteer de map waarin u het SEPA-bestand wilt plaatsen:",
             modus == ModusBetalen ? "Uitvoeringsdatum:" : "Incassodatum:", "IBAN:"},
        };
        for (const auto& t : talen) {
            kies(w->cboBestandssoort, t.soort);
            const bool sepa = t.soort == 0;
            EXPECT_EQ(w->Label4->text(), QString::fromUtf8(t.titel));
            EXPECT_EQ(w->Label6->text(), QString::fromUtf8(t.locatie));
            EXPECT_EQ(w->Label1->text(), QString::fromUtf8(t.datum));
            EXPECT_EQ(w->Label12->text(), QString::fromUtf8(t.rekening));
            // The bank choice and the NAW-code only where the file has them; a SEPA file shows
            // in their place the own BIC and, for a collection, the creditor identifier it carries.
            for (QWidget* c : std::initializer_list<QWidget*>{w->Label9, w->Usercombo[1], w->Label2, w->Incasso[0], w->Incasso[1]})
                EXPECT_EQ(c->isVisible(), !sepa) << c->objectName().toStdString();
            EXPECT_EQ(w->LabelBic->isVisible(), sepa);
            EXPECT_EQ(w->txtBic->isVisible(), sepa);
            EXPECT_EQ(w->LabelIncassantId->isVisible(), sepa && modus == ModusIncasso);
            EXPECT_EQ(w->txtIncassantId->isVisible(), sepa && modus == ModusIncasso);
            if (!sepa) {
                EXPECT_EQ(w->Label9->text(), QStringLiteral("Bank/Postbank:"));
                EXPECT_EQ(w->Label2->text(), QStringLiteral("NAW-code:"));
                EXPECT_TRUE(w->Usercombo[1]->isEnabled());
                EXPECT_TRUE(w->Incasso[0]->isEnabled());
            }
            for (const QString& fout : KeurVenster(w.get()))
                ADD_FAILURE() << fout.toStdString();
        }
        EXPECT_EQ(w->txtBic->text(), QStringLiteral("ABNANL2A"));
        EXPECT_EQ(w->txtIncassantId->text(), QStringLiteral("NL69ZZZ123456780000"));
        EXPECT_TRUE(w->txtBic->isReadOnly());
        // Asked whether to give up, it names the file it is making.
        for (int soort : {1, 0}) {
            kies(w->cboBestandssoort, soort);
            adm.ui.expectMessage(soort == 0 ? QStringLiteral("Het aanmaken van het SEPA-bestand is nog niet voltooid.")
                                            : QStringLiteral("Het aanmaken van het ClieOp 03 bestand is nog niet voltooid."),
                                 ui::vbNo);
            EXPECT_FALSE(w->Aborted());
            ASSERT_TRUE(adm.ui.allShown());
        }
        w->close();
    }
    // Its checks name its own fields.
    aanroeper.posten.resize(1);
    auto w = open(ModusBetalen, &aanroeper);
    const struct {
        const char* melding;
        std::function<void()> daarna;
    } stappen[] = {
        {"U heeft de gewenste uitvoeringsdatum nog niet ingegeven!", [&] { typDatum(*w, QStringLiteral("16032012")); }},
        {"U heeft geen naam van de opdrachtgever ingevoerd!", [&] { w->Usertext[1]->setText(QStringLiteral("Kerk")); }},
        {"U heeft geen IBAN ingevoerd!", [&] { w->Usertext[2]->setText(QStringLiteral("NL91 ABNA 0417 1643 00")); }},
    };
    w->Usertext[1]->clear();
    w->Usertext[2]->clear();
    for (const auto& st : stappen) {
        adm.ui.expectMessage(QString::fromUtf8(st.melding));
        klik(w->cmdExecute);
        ASSERT_TRUE(adm.ui.allShown()) << st.melding;
        st.daarna();
    }
}

// A SEPA file names what it cannot carry and asks whether to go on; a folder it cannot be put
// in is said first, as a folder, so that nobody answers that question for nothing. ClieOp03
// keeps its own words for a folder that is not there.
TEST_F(ClieopWizard, ASepaFileSaysAFolderItCannotGoInBeforeItAsksAnything)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'NL44RABO0123456789' WHERE relnr = '000100'"));
    aanroeper.posten = betalingen().posten; // the other creditors have no IBAN: a question
    auto w = open(ModusBetalen, &aanroeper);
    ASSERT_EQ(w->cboBestandssoort->currentIndex(), 0);
    typOver(w->Usertext[2], QStringLiteral("NL91 ABNA 0417 1643 00"));
    typDatum(*w, QStringLiteral("16032012"));
    schrijf(QStringLiteral("bestand"));
    const QString weg = pad(QStringLiteral("weg")), bestand = pad(QStringLiteral("bestand"));
    // /proc takes no new file, not even from the superuser the tests may run as.
    const struct {
        QString map, melding;
    } mappen[] = {
        {QString(), SepaGeenMapGekozenMelding},
        {weg, SepaGeenMapMelding.arg(QDir::toNativeSeparators(weg))},
        {bestand, SepaIsGeenMapMelding.arg(QDir::toNativeSeparators(bestand))},
        {QStringLiteral("/proc"), QStringLiteral("In de map /proc kan geen bestand worden geschreven (")},
    };
    for (const auto& m : mappen) {
        SCOPED_TRACE(m.map.toStdString());
        typOver(w->Usercombo[0], m.map);
        const std::size_t voor = adm.ui.shown().size();
        adm.ui.expectMessage(m.melding);
        klik(w->cmdExecute);
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.shown().size(), voor + 1); // that one message, and no question after it
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->cmdExecute->isEnabled());
    }
    EXPECT_FALSE(QFileInfo::exists(weg));
    EXPECT_EQ(inMap(), QStringList{"bestand"});
    // A folder that takes it: the question, and No writes nothing.
    typOver(w->Usercombo[0], map.path());
    adm.ui.expectMessage(QStringLiteral("geen IBAN"), ui::vbNo);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(inMap(), QStringList{"bestand"}); // no file, and no trial file left behind
    for (const Selectiepost& p : aanroeper.posten)
        EXPECT_FALSE(geexporteerd(p.rowid));

    // ClieOp03 as it was: a folder that is not there is a medium that is not there.
    kies(w->cboBestandssoort, 1);
    w->Usercombo[1]->setCurrentIndex(0);
    w->Incasso[0]->setChecked(true);
    typOver(w->Usertext[2], QStringLiteral("12.34.56.789"));
    typOver(w->Usercombo[0], weg);
    adm.ui.expectMessage(GeenDisketteMelding);
    adm.ui.expectMessage(ClieopMisluktMelding);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(aanroeper.vergrendeld, 0);
}

// The organisation's own name typed past the 70 characters the file carries is named in the
// question before the file is made, as a relation's is: No writes nothing, Yes makes the file
// with the name cut.
TEST_F(ClieopWizard, ASepaFileNamesTheCutOfTheOrganisationsOwnNameBeforeItIsMade)
{
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'NL44RABO0123456789'"));
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    const QString naam = QStringLiteral("Stichting Diaconie van de Protestantse Gemeente Testdorp en Omstreken, fonds Noord");
    ASSERT_GT(naam.size(), 70);
    typOver(w->Usertext[1], naam);
    ASSERT_EQ(w->Usertext[1]->text(), naam);
    typOver(w->Usertext[2], QStringLiteral("NL91 ABNA 0417 1643 00"));
    typDatum(*w, QStringLiteral("16032012"));
    typOver(w->Usercombo[0], map.path());
    const QString gezegd =
        QStringLiteral("De opdrachtgever: de naam is langer dan 70 tekens; \"%1\" valt weg").arg(naam.mid(70).trimmed());
    adm.ui.expectMessage(gezegd, ui::vbNo);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(inMap().isEmpty());
    for (const Selectiepost& p : aanroeper.posten)
        EXPECT_FALSE(geexporteerd(p.rowid));

    adm.ui.expectMessage(gezegd, ui::vbYes);
    adm.ui.expectMessage(SepaGeluktMelding);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    ASSERT_EQ(inMap().size(), 1);
    const SepaBestand b = KeurSepaBestand(pad(inMap().front()));
    EXPECT_EQ(b.wortel->waarde(QStringLiteral("Document/CstmrCdtTrfInitn/GrpHdr/InitgPty/Nm")), naam.left(70).trimmed());
}

// A batch the file cannot be made of at all is refused without the question: nothing left
// once the items it cannot carry are left out (they are named), or an item outside the EEA
// while the organisation has no address of its own.
TEST_F(ClieopWizard, ASepaBatchThatCannotBeMadeIsRefusedWithoutAQuestion)
{
    SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("landkd.dat")), {{-1, QStringLiteral("Zwitserland")}});
    aanroeper.posten = betalingen().posten; // not one IBAN among them
    auto w = open(ModusBetalen, &aanroeper);
    typOver(w->Usertext[2], QStringLiteral("NL91 ABNA 0417 1643 00"));
    typDatum(*w, QStringLiteral("16032012"));
    adm.ui.answerFile(map.path());
    klik(w->cmdBrowse);
    adm.ui.expectMessage(QStringLiteral("De volgende relaties kunnen niet in het SEPA-bestand worden opgenomen:"));
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("000100 - Bakker: geen IBAN")));
    EXPECT_TRUE(adm.ui.lastShown().text.endsWith(SepaGeenPostenMelding));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_TRUE(w->isVisible());
    w->close();

    // A Swiss creditor goes with its BIC and its address, and asks for the organisation's own.
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = 'CH9300762011623852957', BIC = 'UBSWCHZH80A',"
                                        " BedrijfsLandkode = 1 WHERE relnr = '000100'"));
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET Woonplaats = ''"));
    aanroeper.posten = betalingen().posten;
    auto zwitsers = open(ModusBetalen, &aanroeper);
    typOver(zwitsers->Usertext[2], QStringLiteral("NL91 ABNA 0417 1643 00"));
    typDatum(*zwitsers, QStringLiteral("16032012"));
    adm.ui.expectMessage(SepaEigenAdresMelding);
    klik(zwitsers->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.shown().size(), 2u);
    EXPECT_TRUE(zwitsers->isVisible());
    // With it, the question comes.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET Woonplaats = 'TESTDORP'"));
    adm.ui.expectMessage(QStringLiteral("000200 - van der Berg: geen IBAN"), ui::vbNo);
    klik(zwitsers->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(inMap().isEmpty());
}

// A failure nobody expected names the module by the file being made.
TEST_F(ClieopWizard, AnUnexpectedFailureNamesTheKindOfFileItWasMaking)
{
    aanroeper.posten = betalingen().posten;
    const struct {
        int soort;
        const char* module;
    } soorten[] = {{0, "SEPA-bestand"}, {1, "ClieOp03"}};
    for (const auto& k : soorten) {
        SCOPED_TRACE(k.module);
        auto w = open(ModusBetalen, &aanroeper);
        vulIn(*w);
        kies(w->cboBestandssoort, k.soort);
        // The settings cannot be read: an older or damaged administration.
        s.database().execute(QStringLiteral("ALTER TABLE UserGegevens RENAME TO UserGegevensWeg"));
        adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module %1: 'cmdExecute_Click'")
                                 .arg(QString::fromUtf8(k.module)));
        klik(w->cmdExecute);
        s.database().execute(QStringLiteral("ALTER TABLE UserGegevensWeg RENAME TO UserGegevens"));
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->cmdExecute->isEnabled());
        EXPECT_TRUE(w->cmdCancel->isEnabled());
        EXPECT_TRUE(inMap().isEmpty());
        EXPECT_FALSE(geexporteerd(aanroeper.posten[0].rowid));
        w->close();
    }
}

TEST_F(ClieopWizard, TheLocationListKeepsEachFolderOnce)
{
    auto w = open(ModusBetalen, &aanroeper);
    const QString root = MetSlash(s.RootPad);
    EXPECT_EQ(w->ToevoegenAanLijst(root), 0);
    EXPECT_EQ(w->Usercombo[0]->count(), 1);
    adm.ui.answerFile(map.path() + u'/');
    klik(w->cmdBrowse);
    EXPECT_EQ(w->Usercombo[0]->itemText(0), map.path()); // without its closing separator, at the top
    EXPECT_EQ(w->Usercombo[0]->currentIndex(), 0);
    adm.ui.answerFile(QString()); // cancelled
    klik(w->cmdBrowse);
    EXPECT_EQ(w->Usercombo[0]->count(), 2);
    w->Usercombo[0]->setCurrentIndex(1);
    adm.ui.answerFile(map.path());
    klik(w->cmdBrowse);
    EXPECT_EQ(w->Usercombo[0]->count(), 2);
    EXPECT_EQ(w->Usercombo[0]->currentIndex(), 0);
    // The root browsed to comes without its separator: a second entry.
    adm.ui.answerFile(s.RootPad);
    klik(w->cmdBrowse);
    EXPECT_EQ(w->Usercombo[0]->count(), 3);
    // Another case is another folder here.
    EXPECT_EQ(w->ToevoegenAanLijst(map.path().toUpper()), 0);
    EXPECT_EQ(w->Usercombo[0]->count(), 4);
}

TEST_F(ClieopWizard, AFailedExportKeepsTheWizardOpenWithItsSettings)
{
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    vulIn(*w);
    w->Usertext[3]->setText(QStringLiteral("Maart"));
    ASSERT_TRUE(map.remove());
    adm.ui.expectMessage(GeenDisketteMelding);
    adm.ui.expectMessage(ClieopMisluktMelding);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->cmdExecute->isEnabled());
    EXPECT_TRUE(w->cmdCancel->isEnabled());
    EXPECT_EQ(w->Usertext[3]->text(), QStringLiteral("Maart"));
    EXPECT_EQ(w->Datumtext0->text(), QStringLiteral("16 mrt 2012"));
    EXPECT_EQ(aanroeper.vergrendeld, 0);
    EXPECT_FALSE(geexporteerd(aanroeper.posten[0].rowid));
}

TEST_F(ClieopWizard, AFailedMarkKeepsTheWizardOpenAndChangesNothing)
{
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    vulIn(*w);
    const QString voor = dumpDatabase(s.database());
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            adm.ui.expectOneOf({ClieopMisluktMelding, ClieopGeluktMelding});
            klik(w->cmdExecute);
            EXPECT_TRUE(adm.ui.allShown());
            return !w->isVisible();
        },
        [&](int n) {
            EXPECT_EQ(adm.ui.lastShown().text, ClieopMisluktMelding) << "write " << n;
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(w->cmdExecute->isEnabled());
            EXPECT_EQ(aanroeper.vergrendeld, 0);
            EXPECT_TRUE(inMap().isEmpty()) << "write " << n;
            EXPECT_EQ(dumpDatabase(s.database()), voor) << "write " << n;
        },
        3); // up to the marks' commit
    EXPECT_EQ(fouten, -1);
    adm.ui.expectMessage(ClieopGeluktMelding);
    klik(w->cmdExecute);
    EXPECT_EQ(aanroeper.vergrendeld, 1);
}

TEST_F(ClieopWizard, ABatchInTheFolderIsRefusedAndTheWizardStaysOpen)
{
    aanroeper.posten = betalingen().posten;
    auto w = open(ModusBetalen, &aanroeper);
    vulIn(*w);
    schrijf(ClieopBestandsnaam);
    adm.ui.expectMessage(BestandBestaatTekst(pad(ClieopBestandsnaam)));
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(inMap(), QStringList{ClieopBestandsnaam});
    EXPECT_EQ(leesBestand(pad(ClieopBestandsnaam)), QByteArray("oud"));
    EXPECT_FALSE(geexporteerd(aanroeper.posten[0].rowid));

    // Taken to the bank (moved away), the batch is made.
    QFile::remove(pad(ClieopBestandsnaam));
    adm.ui.expectMessage(ClieopGeluktMelding);
    klik(w->cmdExecute);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(aanroeper.vergrendeld, 1);
    EXPECT_FALSE(w->isVisible());
}

// The whole way: a run on the payment advice, two rows ticked, the export button, the wizard
// filled in and run; the form is then locked and the items are gone from a new run.
TEST_F(ClieopWizard, ThePaymentAdviceExportsItsTickedRowsAndIsLocked)
{
    frmBetaaladvies f(s);
    f.show();
    f.Usercombo0->setCurrentIndex(1);
    kiesMethoden(f.lstBetaalwijzen, {"Bank", "Giro"});
    f.Usertext[2]->clear();
    klik(f.cmdExecute);
    ASSERT_EQ(f.lijst->aantal(), 4);
    f.lijst->zetAangevinkt(1, true);
    f.lijst->zetAangevinkt(3, true);
    QApplication::processEvents();
    ASSERT_TRUE(f.cmdExport->isEnabled());

    QString context;
    int rijen = 0;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<wizIncassoAanmaken*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        context = s.overdracht.DialoogContext;
        rijen = w->lijst->aantal();
        EXPECT_EQ(w->Usertext[0]->text(), QStringLiteral("70,00"));
        for (const QString& fout : KeurVenster(w))
            ADD_FAILURE() << fout.toStdString();
        vulIn(*w);
        adm.ui.expectMessage(ClieopGeluktMelding);
        klik(w->cmdExecute);
        if (w->isVisible())
            w->close();
    });
    klik(f.cmdExport);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(context, ModusBetalen);
    EXPECT_EQ(rijen, 2);
    EXPECT_EQ(s.overdracht.DialoogContext, QString());
    EXPECT_TRUE(f.Vergrendeld());
    EXPECT_FALSE(f.cmdExport->isEnabled());
    EXPECT_FALSE(f.cmdExecute->isEnabled());
    EXPECT_TRUE(geexporteerd(f.posten()[1].rowid));
    EXPECT_TRUE(geexporteerd(f.posten()[3].rowid));
    EXPECT_FALSE(geexporteerd(f.posten()[0].rowid));
    EXPECT_EQ(betalingen().posten.size(), 2u);
    EXPECT_EQ(record(leesBestand(pad(ClieopBestandsnaam)), "9990").mid(5, 18).toLongLong(), 7000);
}

TEST_F(ClieopWizard, TheDirectDebitSelectionExportsACollectionBatch)
{
    frmRelatiesIncasso f(s);
    f.show();
    f.Usercombo0->setCurrentIndex(0);
    kiesMethoden(f.lstBetaalwijzen, {"Automatische incasso"});
    klik(f.cmdExecute);
    ASSERT_EQ(f.lijst->aantal(), 1);
    klik(f.cmdAll);

    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<wizIncassoAanmaken*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblBestand->text(), QStringLiteral("Incasso opdrachten"));
        EXPECT_EQ(w->Usercombo[1]->itemText(0), QStringLiteral("BGC-incasso"));
        EXPECT_EQ(w->lijst->columnCount(), 10);
        EXPECT_EQ(w->lijst->tekst(0, SKolFaktuurnr), QStringLiteral("       C-1"));
        vulIn(*w);
        adm.ui.expectMessage(ClieopGeluktMelding);
        klik(w->cmdExecute);
        if (w->isVisible())
            w->close();
    });
    klik(f.cmdExport);
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(f.Vergrendeld());
    EXPECT_FALSE(f.Usertext[0]->isEnabled());
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_EQ(record(leesBestand(pad(ClieopBestandsnaam)), "0010").mid(5, 2), QByteArray("10")); // a collection
    Selectie sel;
    SelecteerIncasso(s.database(), {.betaalwijzen = {Incasso}}, QDate(2012, 3, 15), sel);
    EXPECT_TRUE(sel.posten.empty());
}

} // namespace
} // namespace tv::test
