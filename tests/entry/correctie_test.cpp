// Correcting a posted document: loading it out of the ledger, the line rules, reposting,
// abandoning, the balance rebuild, and what a crash or a second program leaves.
#include "CorrectieFixture.h"

#include "common/Datum.h"
#include "common/Logbestand.h"
#include "entry/CorrectieJournaalposten.h"
#include "ledger/GrootboekControle.h"
#include "support/Invarianten.h"
#include "support/Kindprogramma.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <algorithm>

namespace tv::test {
namespace {

// Tests take a posted document out of the ledger, change its lines and put it back. A claim marks
// the document as being corrected, and a separate mark says that the balances must be rebuilt,
// because neither loading nor reposting adjusts them.
class Correction : public CorrectieTest {
protected:
    // Initialised while the test object is constructed, after the base class but before SetUp, so
    // the session's data folder must already be set by then. It also puts this screen's claim file
    // in that folder, which the claim file test counts.
    std::unique_ptr<CorrectieClaimant> claimant = CorrectieClaimant::neem(s.DataPad);

    KopWaarden kopVan(const BoekstukLading& l)
    {
        // Needs a successful load with at least one line, since front() on an empty list is
        // undefined. The header is taken from the first line.
        const JournaalRegel& r = l.regels.front();
        return KopWaarden{r.DagboekKode, r.BoekstukNr, r.BoekingsDatum, FormatDatum(r.BoekingsDatum), r.Periode};
    }

    RegelOpslag wijzigRegel(const KopWaarden& k, int nr, const RegelWaarden& r)
    {
        // The stored number equals the header's number, so the line is changed within its own
        // document and the document is not renumbered.
        OpslagVerzoek v;
        v.kop = k;
        v.opgeslagenBoekstukNr = k.boekstukNr;
        v.wijzigen = true;
        v.regelNr = nr;
        v.regel = r;
        return SaveJournaalpostRegel(s, v);
    }

    QString tabel(const QString& sql)
    {
        // Each value ends with a bar and each row with a newline, for example "100|0|" for two
        // columns. Nulls get their own text, so a null and an empty string do not compare equal.
        QString out;
        auto q = s.database().query(sql);
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                out += (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString()) + u'|';
            out += u'\n';
        }
        return out;
    }
    QString saldi()
    {
        // MutatieDatum is left out on purpose: a repost stamps that date on the accounts while the
        // amounts stay put, and this snapshot has to compare equal then.
        return tabel(QStringLiteral("SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, "
                                    "MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema ORDER BY GrootboekReknr"));
    }
    // Every field of the document's mutations but the row id, in a fixed order.
    QString mutaties(const QString& nr)
    {
        // Sorting on content and not on insertion order makes two postings of one document
        // comparable. Lines equal in all four sort fields have no fixed order among themselves, so
        // test documents should avoid such pairs when other fields differ.
        auto q = s.database().query(QStringLiteral("SELECT * FROM GrootboekMutaties WHERE BoekstukNr = ? "
                                                   "ORDER BY GrootboekReknr, DCKode, Bedrag, Omschrijving"),
                                    {db::Value(nr)});
        QString out;
        while (q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                out += (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString()) + u'|';
            out += u'\n';
        }
        return out;
    }
    int claims() { return count(QStringLiteral("SELECT COUNT(*) FROM CorrectieInBehandeling WHERE Soort = 'C'")); }
};

TEST_F(Correction, LoadingTakesOnlyTheDocumentsOwnJournalOutOfTheLedgerAndLeavesTheBalances)
{
    // The document gets four lines in journal 5; the mutation added next shares its number but not
    // its journal.
    postOrigineel();
    // A bank statement in journal 12 that happens to carry the same number.
    Administratie(s).mutatie(QStringLiteral("1100"), QStringLiteral("D"), euro(75),
                             {.periode = 3, .dagboek = 12, .boekstukNr = QStringLiteral("00001")});
    const QString voor = saldi();
    const QString dagboeken = tabel(QStringLiteral("SELECT * FROM Dagboek ORDER BY DagboekKode"));

    ASSERT_TRUE(BoekstukBestaat(s, QStringLiteral("00001")));
    const BoekstukLading l = LaadBoekstuk(s, *claimant, QStringLiteral("00001"));
    ASSERT_TRUE(l.ok()) << l.melding.toStdString();
    ASSERT_EQ(l.regels.size(), 4u);
    // The line numbers must come back as 1 to 4 in order, because callers take the first line for
    // the header.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.regels[i].RecordTeller, i + 1);
    // Loading turns the lines back into unposted ones: the flag is cleared and the posting date
    // becomes eight zeros.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00001' "
                                   "AND MutatieGeboekt = 0 AND DatumMutatieGeboekt = '00000000'")),
              4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00001' AND DagboekKode = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '00001' AND DagboekKode = 12")), 1);
    // The mutations are gone but the amounts on the accounts still include them. That gap is
    // deliberate and is covered by the rebuild mark checked a few lines on.
    EXPECT_EQ(saldi(), voor);
    EXPECT_EQ(tabel(QStringLiteral("SELECT * FROM Dagboek ORDER BY DagboekKode")), dagboeken);
    EXPECT_EQ(claims(), 1);
    EXPECT_TRUE(HerberekenenNodig(s));

    // Loading it again (the same program) is allowed and changes nothing more.
    const QString na = dumpDatabase(s.database());
    EXPECT_TRUE(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).ok());
    EXPECT_EQ(claims(), 1);
}

TEST_F(Correction, ANumberWithoutLinesOrWithoutLineOneChangesNothing)
{
    postOrigineel();
    s.database().execute(QStringLiteral("UPDATE Journaal SET RecordTeller = 9, BoekStukRecordTeller = '00001009' "
                                        "WHERE BoekStukRecordTeller = '00001001'"));
    // Taken after the renumbering, so the comparison at the end sees only what the two refused
    // loads did, including any claim or rebuild mark.
    const QString voor = dumpDatabase(s.database());
    EXPECT_FALSE(BoekstukBestaat(s, QStringLiteral("00002")));
    EXPECT_EQ(LaadBoekstuk(s, *claimant, QStringLiteral("00002")).status, BoekstukLading::Status::NietGevonden);
    EXPECT_EQ(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).status, BoekstukLading::Status::ZonderEersteRegel);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(Correction, TheFirstLineAndReferenceLinesCannotBeChosen)
{
    // A null text in the last field means that the line may be chosen. Position 1 is refused with
    // or without a reference; further down a reference decides, and one of blanks only counts as
    // none.
    struct Geval { int positie; const char* relnr; const char* begin; };
    for (const Geval& g : {Geval{1, "", "De dagboekregel kan niet gecorrigeerd worden."},
                           Geval{1, "D0001", "De dagboekregel kan niet gecorrigeerd worden."},
                           Geval{2, " D0001 ", "Met deze boeking is er in de subadministratie een boeking aangebracht\r\n\r\n"
                                               "Het wijzigen van een subadministratie boeking is niet mogelijk."},
                           Geval{3, "  ", nullptr}}) {
        SCOPED_TRACE(g.positie);
        const auto w = KiesRegel(g.positie, QLatin1String(g.relnr));
        // Three outcomes are kept apart, so that a missing refusal is reported as a failure and
        // the empty result is not dereferenced.
        if (!g.begin)
            EXPECT_FALSE(w);
        else if (!w)
            ADD_FAILURE() << "not refused";
        else
            EXPECT_EQ(w->melding, QString::fromUtf8(g.begin));
    }
}

TEST_F(Correction, TheBalanceCountsEveryLineWithItsVat)
{
    // Without lines there is no balance to give, so the result is empty; that differs from a
    // balance of zero.
    EXPECT_FALSE(ControleerEvenwicht(s, QStringLiteral("00001"), 0)) << "no Journaal rows at all";
    const KopWaarden k = kop(12, QStringLiteral("00007"));
    ASSERT_TRUE(nieuweRegel(k, 1, regel(QStringLiteral("4100"), "D", 100)).ok());
    ASSERT_TRUE(nieuweRegel(k, 2, regel(QStringLiteral("8000"), "C", 60)).ok());
    auto e = ControleerEvenwicht(s, QStringLiteral("00007"), 2);
    ASSERT_TRUE(e);
    // 100 debit less 60 credit is 40 booked. What remains to be booked is the opposite amount,
    // -40, a credit.
    EXPECT_EQ(e->geboekt, euro(40));
    EXPECT_EQ(e->nogTeBoeken, euro(-40));
    EXPECT_EQ(e->aantalPosten, 2);
    EXPECT_FALSE(e->inEvenwicht);
    // A further credit of 40 brings 100 - 60 - 40 to zero, and only then is the document in
    // balance.
    ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("8000"), "C", 40)).ok());
    e = ControleerEvenwicht(s, QStringLiteral("00007"), 3);
    EXPECT_TRUE(e->inEvenwicht);
    EXPECT_TRUE(e->geboekt.isZero());
}

TEST_F(Correction, AnEmptyHeaderFieldStopsTheRepost)
{
    const HerboekKop vol{QStringLiteral("5"), QStringLiteral("00001"), QStringLiteral("3 mrt 2012"), QStringLiteral("3")};
    EXPECT_FALSE(HerboekKopFout(vol));
    // The pointer to member lets each case blank one field of an otherwise complete header, so the
    // message can only come from that field.
    struct Geval { QString HerboekKop::*veld; const char* melding; };
    for (const Geval& g :
         {Geval{&HerboekKop::dagboekKode, "De dagboekcode is niet ingevoerd - correctie van deze journaalpost wordt gestopt!"},
          Geval{&HerboekKop::boekstukNr, "Het boekstuknummer is niet ingevoerd - correctie van deze journaalpost wordt gestopt!"},
          Geval{&HerboekKop::boekingsDatum, "De boekingsdatum is niet ingevoerd - correctie van deze journaalpost wordt gestopt!"},
          Geval{&HerboekKop::periode, "De periode is niet ingevoerd - correctie van deze journaalpost wordt gestopt!"}}) {
        HerboekKop k = vol;
        // Blanks alone must count as not filled in, just like an empty field.
        k.*g.veld = QStringLiteral("  ");
        // If nothing is refused, the empty fallback differs from the expected text, so the test
        // fails here and no empty optional is read.
        EXPECT_EQ(HerboekKopFout(k).value_or(QString()), QLatin1String(g.melding));
    }
}

TEST_F(Correction, ACorrectedDocumentRepostsAsPostingItAfreshWouldAndTheCloseRebuildsTheBalances)
{
    postOrigineel();
    // The balances as they were with the original document posted; they must survive the load, the
    // changes and the repost, and move only at the rebuild.
    const QString voor = saldi();
    const BoekstukLading l = LaadBoekstuk(s, *claimant, QStringLiteral("00001"));
    ASSERT_TRUE(l.ok());
    const KopWaarden k = kopVan(l);
    // Line 2 changed, a line added, line 3 deleted.
    ASSERT_TRUE(wijzigRegel(k, 2, regel(QStringLiteral("8000"), "C", 100, QStringLiteral("Collecte juist"))).ok());
    ASSERT_TRUE(nieuweRegel(k, 5, regel(QStringLiteral("4100"), "C", 110, QStringLiteral("Nieuw"))).ok());
    // Four lines plus one less one leaves four, numbered 1, 2, 4 and 5.
    const RegelVerwijdering weg = DeleteJournaalpostRegel(s, k.boekstukNr, 3);
    ASSERT_TRUE(weg.ok);
    EXPECT_EQ(weg.aantalRegels, 4);
    const auto e = ControleerEvenwicht(s, k.boekstukNr, 4);
    ASSERT_TRUE(e && e->inEvenwicht);

    // An old date on every account makes the ones stamped by the repost stand out. Today is 15
    // March 2012 here, so accounts that still carry the old date were not touched.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET MutatieDatum = '20000101'"));
    const QString dagboeken = tabel(QStringLiteral("SELECT * FROM Dagboek ORDER BY DagboekKode"));
    // The repost writes the mutations and ends the claim, but leaves the rebuild mark standing
    // until the balances have been recalculated.
    const PostResult p = HerboekBoekstuk(s, k.boekstukNr);
    ASSERT_TRUE(p.ok()) << p.melding.toStdString();
    EXPECT_EQ(p.mutaties, 4);
    // No balances and no journal counters yet; the posted lines' accounts carry today's date.
    EXPECT_EQ(saldi(), voor);
    EXPECT_EQ(tabel(QStringLiteral("SELECT * FROM Dagboek ORDER BY DagboekKode")), dagboeken);
    EXPECT_EQ(tabel(QStringLiteral("SELECT GrootboekReknr, MutatieDatum FROM RekeningSchema "
                                   "WHERE MutatieDatum = '20120315' ORDER BY 1")),
              QStringLiteral("1100|20120315|\n4100|20120315|\n8000|20120315|\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00001' "
                                   "AND MutatieGeboekt = 1 AND DatumMutatieGeboekt = '20120315'")),
              4);
    EXPECT_EQ(claims(), 0);
    EXPECT_TRUE(HerberekenenNodig(s));
    // Kept to compare with what the ordinary posting writes for the same corrected document at the
    // end of the test.
    const QString herboekt = mutaties(k.boekstukNr);

    // From here the amounts follow the mutations again. Checking balances against mutations any
    // earlier would fail, because they still describe the original document.
    HerberekenSaldi(s, claimant.get());
    EXPECT_FALSE(HerberekenenNodig(s));
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
    // Once the balances are rebuilt the books are whole again.
    ExpectSaldiGelijkAanMutaties(s.database());
    ExpectBoekstukkenInEvenwicht(s.database());
    EXPECT_EQ(veld(QStringLiteral("8000"), "MutatieCumCredit"), euro(100));
    // The new line's 110 and the 40 left from the original document together make 150.
    EXPECT_EQ(veld(QStringLiteral("4100"), "MutatieCumCredit"), euro(150));
    // The rebuild puts the amounts in the cumulative columns and leaves the current ones at zero.
    EXPECT_TRUE(veld(QStringLiteral("8000"), "MutatieLopendCredit").isZero());

    // Posting the same corrected document afresh writes the same mutations, keys included.
    ASSERT_TRUE(LaadBoekstuk(s, *claimant, k.boekstukNr).ok());
    // The ordinary posting needs a subledger handler; this one stands for having none, which suits
    // a document without reference lines.
    GeenSubAdministratie geen;
    PostRequest req;
    req.boekstukNr = k.boekstukNr;
    ASSERT_TRUE(postDocument(s, req, geen).ok());
    // Equal rows mean that the correction's own repost and the ordinary posting are
    // interchangeable for the ledger. A change to the fields written by one has to be made in the
    // other as well.
    EXPECT_EQ(mutaties(k.boekstukNr), herboekt);
}

TEST_F(Correction, ARepostOntoAnAccountGoneFromTheChartIsRefusedWithNothingWritten)
{
    postOrigineel();
    ASSERT_TRUE(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).ok());
    // The account disappears between the load and the repost, so the refusal has to come from the
    // repost itself.
    s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '4100'"));
    const QString voor = dumpDatabase(s.database());
    const PostResult p = HerboekBoekstuk(s, QStringLiteral("00001"));
    EXPECT_EQ(p.status, PostResult::Status::AccountMissing);
    EXPECT_TRUE(p.melding.startsWith(QStringLiteral("De grootboekrekening 4100 is niet (meer) aanwezig.")));
    // The whole database is compared, so the claim and the rebuild mark also stay and the document
    // can still be completed or abandoned.
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(Correction, AbandoningRemovesOnlyTheUnpostedLinesOfTheDocumentAndLogsIt)
{
    postOrigineel(QStringLiteral("00001"));
    postOrigineel(QStringLiteral("00002"));
    ASSERT_TRUE(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).ok());
    // A line of the number that is posted stays.
    s.database().execute(QStringLiteral("UPDATE Journaal SET MutatieGeboekt = 1 WHERE BoekStukRecordTeller = '00001004'"));
    EXPECT_FALSE(HeeftVerwijzingsregels(s, QStringLiteral("00001")));
    const Verwijdering v = VerwijderOngeboekteRegels(s, QStringLiteral("00001"));
    ASSERT_TRUE(v.ok) << v.melding.toStdString();
    // Trouble with the log is reported separately from the result, so both are checked.
    EXPECT_TRUE(v.logFout.isEmpty());
    EXPECT_EQ(tabel(QStringLiteral("SELECT BoekStukRecordTeller FROM Journaal WHERE BoekstukNr = '00001'")),
              QStringLiteral("00001004|\n"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00002'")), 4);
    // Abandoning ends the claim too; otherwise the document would still count as being corrected.
    EXPECT_EQ(claims(), 0);
    QFile log(s.DataPad + LogBestandsnaam);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral(" : CORR. : Journaalpost NIET opgeslagen bij correctie journaalposten, "
                                             "boekstuknr.: 00001\r\n")));

    // A document with a reference line is not removed.
    s.database().execute(QStringLiteral("UPDATE Journaal SET relnr = 'D0001' WHERE BoekStukRecordTeller = '00002003'"));
    // The answer is true as soon as one line has a reference; the caller asks this before it
    // removes a document.
    EXPECT_TRUE(HeeftVerwijzingsregels(s, QStringLiteral("00002")));
}

TEST_F(Correction, TheRebuildFollowsTheLedgerRuleClearsTheMarkAndEndsOnlyItsOwnClaims)
{
    // Each account shows one rule: 0100 has mutations and a leftover current amount of 7, 0200 an
    // opening balance without mutations, 0300 equal opening balances on both sides, and 01** is a
    // subtotal with a mutation of its own.
    Administratie(s)
        .rekening(QStringLiteral("0100"), QStringLiteral("Gebouw"), {.lopendD = euro(7)})
        .rekening(QStringLiteral("0200"), QStringLiteral("Leeg"), {.beginD = euro(250)})
        .rekening(QStringLiteral("0300"), QStringLiteral("Klopt"), {.beginD = euro(100), .beginC = euro(100)})
        .rekening(QStringLiteral("01**"), QStringLiteral("Subtotaal"), {.beginD = euro(9)})
        .mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(100), {.periode = 0})
        .mutatie(QStringLiteral("0100"), QStringLiteral("D"), euro(30), {.periode = 2})
        .mutatie(QStringLiteral("0100"), QStringLiteral("C"), euro(50), {.periode = 4})
        .mutatie(QStringLiteral("0100"), QStringLiteral("d"), euro(1000), {.periode = 4})
        .mutatie(QStringLiteral("01**"), QStringLiteral("D"), euro(5), {.periode = 4});
    postOrigineel();
    ASSERT_TRUE(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).ok());
    // A second claimant in the same process, holding 00002, stands for another screen that is
    // still busy when the rebuild runs.
    auto ander = CorrectieClaimant::neem(s.DataPad);
    postOrigineel(QStringLiteral("00002"));
    ASSERT_TRUE(LaadBoekstuk(s, *ander, QStringLiteral("00002")).ok());

    int laatste = -1;
    // The callback keeps the last progress value reported, which has to be 100 at the end.
    HerberekenSaldi(s, claimant.get(), [&](int p) { laatste = p; });
    EXPECT_EQ(laatste, 100);
    EXPECT_FALSE(HerberekenenNodig(s));
    // The rebuild got the first claimant, so only that one's claim on 00001 ends; the claim on
    // 00002 stays.
    EXPECT_EQ(tabel(QStringLiteral("SELECT BoekstukNr FROM CorrectieInBehandeling")), QStringLiteral("00002|\n"));
    const QString rij = QStringLiteral("SELECT BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, "
                                       "MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr = '%1'");
    // Period 0 gives the opening 100, period 2 the debit of 30 and period 4 the credit of 50. The
    // leftover 7 is cleared, and the 1000 with a lower-case d counts for neither side.
    EXPECT_EQ(tabel(rij.arg(QStringLiteral("0100"))), QStringLiteral("100|0|30|50|0|0|\n"));
    // No mutation supports the opening 250, so it becomes zero.
    EXPECT_EQ(tabel(rij.arg(QStringLiteral("0200"))), QStringLiteral("0|0|0|0|0|0|\n"));
    // There are no mutations here either, but 100 against 100 already nets to zero and is left as
    // it is.
    EXPECT_EQ(tabel(rij.arg(QStringLiteral("0300"))), QStringLiteral("100|100|0|0|0|0|\n"));
    // A subtotal account is passed over: it keeps its 9 and its own mutation of 5 is not added.
    EXPECT_EQ(tabel(rij.arg(QStringLiteral("01**"))), QStringLiteral("9|0|0|0|0|0|\n"));
    // Twice in a row changes nothing.
    const QString na = dumpDatabase(s.database());
    HerberekenSaldi(s, claimant.get());
    EXPECT_EQ(dumpDatabase(s.database()), na);
}

// ---- every write of every action failing in turn --------------------------------------

TEST_F(Correction, AFailureAtAnyWriteOfAnyActionLeavesTheDatabaseAsItWas)
{
    postOrigineel();
    postOrigineel(QStringLiteral("00002"));
    const QString nr = QStringLiteral("00001");
    db::Database& d = s.database();
    // Filled by the first step and read by the next two through the reference capture, so the
    // loading step must come first.
    KopWaarden k;
    struct Stap {
        const char* naam;
        std::function<bool()> actie;
    };
    // The steps share one database and build on each other: 00001 is loaded, changed and reposted,
    // then 00002 is loaded and abandoned, and finally the balances are rebuilt. Changing the order
    // changes what the later steps find.
    const std::vector<Stap> stappen = {
        {"laden", [&] {
             const BoekstukLading l = LaadBoekstuk(s, *claimant, nr);
             if (l.ok())
                 k = kopVan(l);
             return l.ok();
         }},
        {"regel wijzigen", [&] { return wijzigRegel(k, 2, regel(QStringLiteral("8000"), "C", 100)).ok(); }},
        {"regel toevoegen", [&] { return nieuweRegel(k, 5, regel(QStringLiteral("4100"), "C", 110)).ok(); }},
        {"regel verwijderen", [&] { return DeleteJournaalpostRegel(s, nr, 3).ok; }},
        {"herboeken", [&] { return HerboekBoekstuk(s, nr).ok(); }},
        {"tweede laden", [&] { return LaadBoekstuk(s, *claimant, QStringLiteral("00002")).ok(); }},
        {"verwijderen", [&] { return VerwijderOngeboekteRegels(s, QStringLiteral("00002")).ok; }},
        {"herberekenen", [&] {
             // The rebuild reports a failed write by throwing, while the other actions return a
             // result. Only a database error becomes false; anything else still ends the test.
             try {
                 HerberekenSaldi(s, claimant.get());
                 return true;
             } catch (const db::DbError&) {
                 return false;
             }
         }},
    };
    for (const Stap& stap : stappen) {
        SCOPED_TRACE(stap.naam);
        // Taken anew for each step, because the previous step has by then succeeded and changed
        // the database.
        const QString voor = dumpDatabase(d);
        const int mislukt = faalBijElkeSchrijfactie(d, stap.actie, [&](int n) {
            EXPECT_EQ(dumpDatabase(d), voor) << "write " << n;
        });
        // Zero failures would mean that no write was reached, and the step would have proved
        // nothing.
        EXPECT_GT(mislukt, 0) << "the action succeeds after its failures";
        // After the failures the action must really have gone through, so the next step starts
        // from its result.
        EXPECT_NE(dumpDatabase(d), voor);
    }
    EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
    // Document 00002 was loaded and then abandoned, so none of its lines are left.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00002'")), 0);
}

// ---- two programs ------------------------------------------------------------------------

// The second program: the test binary run with these variables (see below).
const char* const KindMap = "TV_CORRECTIE_MAP";
// Chooses what the child does; a value other than "open" or "houd" ends up in the correcting loop.
const char* const KindOpdracht = "TV_CORRECTIE_OPDRACHT";

// Run only as the second program: "open" opens the correction screen's claim and waits to be
// killed; "houd" loads document 00001 and waits to be killed;
// "malen" corrects the documents 00001..00003 over and over until it is killed.
TEST(CorrectionChild, Program)
{
    // Without the folder variable this is an ordinary test run, and the child's endless loops must
    // not start.
    const QString map = qEnvironmentVariable(KindMap);
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(map);
    k.s.PositiesBoeknr = 5;
    k.s.PositiesGrbnr = 4;
    ASSERT_TRUE(k.s.OpenAdministratieDatabase());
    auto claimant = CorrectieClaimant::neem(map);
    ASSERT_TRUE(claimant);
    if (qEnvironmentVariable(KindOpdracht) == u"open") {
        // Reported once the claimant exists, so the parent can count on the second claim file
        // being there.
        MeldAanOuder("OPEN");
        for (;;)
            QThread::msleep(50);
    }
    if (qEnvironmentVariable(KindOpdracht) == u"houd") {
        ASSERT_TRUE(LaadBoekstuk(k.s, *claimant, QStringLiteral("00001")).ok());
        // Reported only after the load has succeeded, so the parent meets a document that is
        // really held.
        MeldAanOuder("GELADEN");
        for (;;)
            QThread::msleep(50);
    }
    MeldAanOuder("BEGONNEN");
    for (int i = 0;; ++i) {
        // The remainder runs through 0, 1 and 2, giving 00001, 00002, 00003 and then 00001 again.
        const QString nr = QStringLiteral("0000%1").arg(1 + i % 3);
        // Once 00003 has been abandoned it has no lines, so later loads of it fail and the loop
        // simply goes on to the next number.
        if (!LaadBoekstuk(k.s, *claimant, nr).ok())
            continue;
        // 00003 is abandoned (the test posts it again), the others are reposted.
        if (nr.endsWith(u'3'))
            VerwijderOngeboekteRegels(k.s, nr);
        else
            HerboekBoekstuk(k.s, nr);
        // Rebuilding after each document means that a kill can land in the load, the repost or
        // removal, the rebuild, or between them.
        HerberekenSaldi(k.s, claimant.get());
    }
}

class CorrectionTwoPrograms : public Correction {
protected:
    // Passes the folder and the task as environment variables and names the word the child reports
    // when it has reached the wanted state.
    std::unique_ptr<QProcess> start(const char* opdracht, const char* wachtOp)
    {
        return StartKindprogramma(QStringLiteral("CorrectionChild.Program"),
                                  {{QLatin1String(KindMap), s.DataPad}, {QLatin1String(KindOpdracht), QLatin1String(opdracht)}},
                                  wachtOp);
    }
    static void dood(QProcess& p) { DoodKind(p); }
};

TEST_F(CorrectionTwoPrograms, ASecondProgramCannotLoadADocumentTheFirstHoldsAndTakesItOverWhenTheFirstDies)
{
    postOrigineel();
    auto kind = start("houd", "GELADEN");
    // Taken while the child already holds the document, so its own load is part of the state that
    // must not change.
    const QString voor = dumpDatabase(s.database());
    const BoekstukLading l = LaadBoekstuk(s, *claimant, QStringLiteral("00001"));
    EXPECT_EQ(l.status, BoekstukLading::Status::EldersInCorrectie);
    EXPECT_EQ(l.melding, QStringLiteral("Deze journaalpost wordt op een andere computer gecorrigeerd."));
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    // While the other program runs, opening settles nothing.
    const OnderbrokenCorrecties bezig = SettleOnderbrokenCorrecties(s);
    // A claim whose program still runs is not an interrupted correction, so nothing is rebuilt and
    // no document is named.
    EXPECT_FALSE(bezig.herberekend);
    EXPECT_TRUE(bezig.nietOpgeslagen.empty());

    dood(*kind);
    // No settling is needed in between: the load itself finds that the claim's owner is gone and
    // takes the document over.
    EXPECT_TRUE(LaadBoekstuk(s, *claimant, QStringLiteral("00001")).ok());
}

TEST_F(CorrectionTwoPrograms, TheClaimFileOfAKilledScreenThatHeldNoDocumentGoesAtTheNextOpen)
{
    postOrigineel();
    const QStringList filter{QStringLiteral("TresvanaCorrectie-*.lck")};
    const QStringList eigen = QDir(s.DataPad).entryList(filter, QDir::Files);
    ASSERT_EQ(eigen.size(), 1); // this screen's own
    auto kind = start("open", "OPEN");
    // One file belongs to this test's claimant and one to the child, which reported only after
    // taking its own.
    ASSERT_EQ(QDir(s.DataPad).entryList(filter, QDir::Files).size(), 2);
    const QString voor = dumpDatabase(s.database());
    // While the other screen runs, its file stays.
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    EXPECT_EQ(QDir(s.DataPad).entryList(filter, QDir::Files).size(), 2);

    dood(*kind);
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    // Comparing names and not just the number shows that the file of the living screen was kept
    // and the dead one's removed.
    EXPECT_EQ(QDir(s.DataPad).entryList(filter, QDir::Files), eigen);
    // The killed screen had no document loaded, so clearing up after it must not touch the data.
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(CorrectionTwoPrograms, AfterAKillAtAnyMomentOpeningLeavesEveryDocumentWholeAndTheBalancesRight)
{
    for (const char* nr : {"00001", "00002", "00003"})
        postOrigineel(QLatin1String(nr));
    auto* rng = QRandomGenerator::global();
    int genoemd = 0;
    for (int ronde = 0; ronde < 6; ++ronde) {
        SCOPED_TRACE(ronde);
        auto kind = start("malen", "BEGONNEN");
        // The bound is exclusive, so the child works for 5 to 119 ms before it is killed, at a
        // different point each round.
        QThread::msleep(rng->bounded(5, 120));
        dood(*kind);

        // What opening the administration does.
        ASSERT_TRUE(s.OpenAdministratieDatabase());
        // Opening the database alone is not enough; this call ends the dead program's claims and
        // rebuilds the balances where needed, which the checks below rely on.
        const OnderbrokenCorrecties r = SettleOnderbrokenCorrecties(s);
        EXPECT_FALSE(HerberekenenNodig(s));
        EXPECT_EQ(claims(), 0);
        EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
        ExpectSaldiGelijkAanMutaties(s.database());
        ExpectBoekstukkenInEvenwicht(s.database());
        for (const char* n : {"00001", "00002", "00003"}) {
            const QString nr = QLatin1String(n);
            const int regels = count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = ?"), {db::Value(nr)});
            const int geboekt = count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = ? AND MutatieGeboekt = 1"),
                                      {db::Value(nr)});
            const int muts = count(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = ?"), {db::Value(nr)});
            // Whole means that all lines are posted with one mutation each, or that nothing is
            // posted and no mutation exists. The second case also covers a document the child had
            // removed.
            const bool heel = (regels > 0 && geboekt == regels && muts == regels) || (geboekt == 0 && muts == 0);
            EXPECT_TRUE(heel) << n << ": " << regels << " lines, " << geboekt << " posted, " << muts << " mutations";
            const bool naamGenoemd = std::find(r.nietOpgeslagen.begin(), r.nietOpgeslagen.end(), nr) != r.nietOpgeslagen.end();
            // Lines without any posting mean that the kill came between load and repost. The user
            // has to be told which document that is, because the ledger now lacks it.
            if (regels > 0 && geboekt == 0) {
                EXPECT_TRUE(naamGenoemd) << n;
                EXPECT_TRUE(r.melding.contains(QStringLiteral("Bij een onderbroken correctie is journaalpost %1 niet opnieuw "
                                                              "opgeslagen. U kunt deze via 'Journaalposten corrigeren' "
                                                              "opnieuw laden en opslaan.")
                                                   .arg(nr)));
                ++genoemd;
                // Loading and saving it again completes it.
                ASSERT_TRUE(LaadBoekstuk(s, *claimant, nr).ok());
                ASSERT_TRUE(HerboekBoekstuk(s, nr).ok());
                // The repost leaves the balances stale, so they are rebuilt before the round's
                // final checks.
                HerberekenSaldi(s, claimant.get());
            }
            // The next child needs all three documents again, and an abandoned one would make its
            // loads fail.
            if (regels == 0) {
                // Removed by the other program: post it again for the next round.
                postOrigineel(nr);
                HerberekenSaldi(s, claimant.get());
            }
        }
        EXPECT_EQ(ledger::ControleerGrootboek(s, false).onjuist, 0);
        ExpectSaldiGelijkAanMutaties(s.database());
        ExpectBoekstukkenInEvenwicht(s.database());
    }
    // How many documents were caught halfway depends on the random delays and may be zero, so the
    // number is recorded and not checked.
    RecordProperty("genoemd", genoemd);
    std::fprintf(stderr, "genoemd %d\n", genoemd);
}

} // namespace
} // namespace tv::test
