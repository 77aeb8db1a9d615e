/*
 * Tests posting a stored journal document to the ledger: journal lines go in through the fixture's
 * helpers, postDocument turns them into ledger mutations and account balances, and the tests read
 * the tables back. The tests share the fixture's session and its clock, which supplies the posting
 * day. Refusals and injected faults are judged by comparing a full database dump from before with
 * one from after. The later tests let a second connection, thread or process compete for the same
 * file, and check that what gets posted still adds up to the cent. The sub-administration step is
 * passed in as an object, so a test can record it, make it refuse, make it write or make it call
 * back into the posting.
 */
#include "EntryFixture.h"

#include "common/Foutafhandeling.h"
#include "platform/db/BusyTimeout.h"
#include "support/Invarianten.h"

#include <chrono>
#include <optional>
#include <thread>

#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

// One ledger mutation as mutaties() reads it. The last three strings are composed keys: grbkstpl
// is the account plus a two-digit cost centre (4100 with 7 gives 410007), dagboekDatum is the
// journal code in two positions plus the booking date, and grbrekDatum is the account plus that
// date.
struct Mutatie {
    QString reknr;
    int kostenplaats;
    QString jaar;
    int periode, dagboek;
    QString boekstuk, datum, omschrijving, dc;
    Currency bedrag;
    bool subadm;
    QString relatie, faktuur, btwReknr;
    int btwKode;
    Currency btwBedrag, exBedrag;
    QString grbkstpl, dagboekDatum, grbrekDatum;
};

class PostingTest : public EntryTest {
protected:
    // Passed to every posting made through post(), so its list of calls grows over a whole test; a
    // test that counts the calls of a later posting clears the list first.
    RecordingSubAdmin hook;

    // Posts with the recording hook as sub-administration step. Tests that need another step, or
    // other request fields, build the PostRequest themselves and call postDocument directly.
    PostResult post(const QString& nr, bool enkelzijdig = false)
    {
        PostRequest r;
        r.boekstukNr = nr;
        r.enkelzijdig = enkelzijdig;
        return postDocument(s, r, hook);
    }

    // Reads the whole ledger in rowid order, which is the order of writing, so tests can address a
    // mutation by its index: a line's own mutation comes first and its VAT mutation directly after
    // it.
    std::vector<Mutatie> mutaties()
    {
        std::vector<Mutatie> m;
        auto q = s.database().query(QStringLiteral(
            "SELECT GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
            "Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, BTWRekNr, BTWKODE, BtwBedrag, "
            "BTWEXBedrag, grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum FROM GrootboekMutaties ORDER BY rowid"));
        while (q.next()) {
            // The columns are taken by position, so the assignments below must keep exactly the
            // order of the SELECT list; a column added in one place and not in the other shifts
            // every field after it.
            int i = 0;
            Mutatie x;
            x.reknr = q.value(i++).toString();
            x.kostenplaats = q.value(i++).toInt32();
            x.jaar = q.value(i++).toString();
            x.periode = q.value(i++).toInt32();
            x.dagboek = q.value(i++).toInt32();
            x.boekstuk = q.value(i++).toString();
            x.datum = q.value(i++).toString();
            x.omschrijving = q.value(i++).toString();
            x.dc = q.value(i++).toString();
            x.bedrag = q.value(i++).toCurrency();
            x.subadm = q.value(i++).toBool();
            x.relatie = q.value(i++).toString();
            x.faktuur = q.value(i++).toString();
            x.btwReknr = q.value(i++).toString();
            x.btwKode = q.value(i++).toInt32();
            x.btwBedrag = q.value(i++).toCurrency();
            x.exBedrag = q.value(i++).toCurrency();
            x.grbkstpl = q.value(i++).toString();
            x.dagboekDatum = q.value(i++).toString();
            x.grbrekDatum = q.value(i++).toString();
            m.push_back(x);
        }
        return m;
    }

    // Reads one column of a journal as text. The column name is put into the SQL text because a
    // name cannot be bound as a parameter; the journal code is bound. A journal that does not
    // exist gives "?", which keeps it apart from an empty column.
    QString dagboekVeld(int kode, const char* veld)
    {
        auto q = s.database().query(QStringLiteral("SELECT %1 FROM Dagboek WHERE DagboekKode = ?").arg(QLatin1String(veld)),
                                    {Value(kode)});
        return q.next() ? q.value(0).toString() : QStringLiteral("?");
    }

    // A memorial document with an ordinary line 1 (no counter line).
    void memoriaal(const QString& nr, std::vector<RegelWaarden> regels, int periode = 3)
    {
        // All lines share one header in journal 12 and are numbered from 1 in the order given. A
        // failed assertion here ends only this helper, not the test that called it.
        const KopWaarden k = kop(12, nr, periode);
        int n = 0;
        for (const RegelWaarden& r : regels)
            ASSERT_TRUE(nieuweRegel(k, ++n, r).ok());
    }

    void tweeProcessenBoeken(int aantal, std::optional<std::chrono::steady_clock::time_point> tot);
    int geweigerd = 0; // the busy refusals of the last two-process run

    // The ledger after a posting: balances equal the mutations, the journals count posted
    // documents, and every document balances.
    void expectBalancesMatchMutations()
    {
        ExpectGrootboekInvarianten(s.database());
        ExpectBoekstukkenInEvenwicht(s.database());
    }
};

// The plain case: 250 debit on 1100 against 250 credit on 8000. The booking date (3 March) and the
// posting day on the clock (15 March) differ, so the test can tell which of the two each column
// receives.
TEST_F(PostingTest, BankStatementDocument)
{
    bankDocument();
    const PostResult r = post(QStringLiteral("00001"));
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    EXPECT_EQ(r.linesPosted, 2);
    EXPECT_EQ(r.mutaties, 2);

    const auto m = mutaties();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].reknr, QStringLiteral("1100"));
    EXPECT_EQ(m[0].dc, QStringLiteral("D"));
    EXPECT_EQ(m[0].bedrag, euro(250));
    EXPECT_EQ(m[0].omschrijving, QStringLiteral("Mutatieboeking 3 mrt 2012"));
    EXPECT_EQ(m[1].reknr, QStringLiteral("8000"));
    EXPECT_EQ(m[1].dc, QStringLiteral("C"));
    EXPECT_EQ(m[1].bedrag, euro(250));
    for (const Mutatie& x : m) {
        // Journal 5 is padded with a space to two positions, giving " 5" plus the date. Journal 12
        // fills both positions, as the VAT test shows with 1220120303.
        EXPECT_EQ(x.dagboekDatum, QStringLiteral(" 520120303"));
        EXPECT_EQ(x.grbrekDatum, x.reknr + QStringLiteral("20120303"));
        EXPECT_EQ(x.grbkstpl, x.reknr + QStringLiteral("00"));
        EXPECT_EQ(x.periode, 3);
        EXPECT_EQ(x.dagboek, 5);
        EXPECT_EQ(x.boekstuk, QStringLiteral("00001"));
        EXPECT_EQ(x.jaar, QStringLiteral("2012"));
    }
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieLopendDebet"), euro(250));
    EXPECT_EQ(veld(QStringLiteral("8000"), "MutatieLopendCredit"), euro(250));
    // A debit in a normal period touches one column: the credit side and the cumulative column of
    // the same account stay zero.
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieLopendCredit"), Currency());
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieCumDebet"), Currency());
    // Both accounts of the document are stamped with the posting day, not with the booking date.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema WHERE MutatieDatum = '20120315'")), 2);
    EXPECT_EQ(dagboekVeld(5, "BoekstukNr"), QStringLiteral("00001"));
    EXPECT_EQ(dagboekVeld(5, "BoekingsDatum"), QStringLiteral("20120303"));
    EXPECT_EQ(dagboekVeld(5, "Periodenummer"), QStringLiteral("3"));
    for (const JournaalRegel& j : LeesBoekstukRegels(s, QStringLiteral("00001"))) {
        EXPECT_TRUE(j.MutatieGeboekt);
        EXPECT_EQ(j.DatumMutatieGeboekt, QStringLiteral("20120315"));
    }
    // The sub-administration step ran once, after the first line's writes.
    ASSERT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(hook.calls[0].boekstukNr, QStringLiteral("00001"));
    EXPECT_EQ(hook.calls[0].boekingsDatum, QStringLiteral("20120303"));
    EXPECT_EQ(hook.calls[0].mutatiesOnDisk, 1);
    expectBalancesMatchMutations();

    // Posting it again writes no mutation and changes no balance.
    EXPECT_TRUE(post(QStringLiteral("00001")).ok());
    EXPECT_EQ(mutaties().size(), 2u);
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieLopendDebet"), euro(250));
    // With no unposted line left, the sub-administration step is not called again either.
    EXPECT_EQ(hook.calls.size(), 1u);
}

// Holds the test builder to the real posting. The document is posted and its rows are kept as
// text, the ledger is emptied, the builder makes the same document, and the two texts must be
// identical. A column that the posting fills and the builder leaves out shows up here.
TEST_F(PostingTest, TheBuildersPostedDocumentHasThePostingsRowsAndBalances)
{
    // Puts every column of every row into one string, in rowid order. NULL is written as a visible
    // marker, because toString alone would not tell it from an empty string.
    auto rijen = [&] {
        QString out;
        for (const char* sql : {"SELECT * FROM GrootboekMutaties ORDER BY rowid",
                                "SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieLopendDebet,"
                                " MutatieLopendCredit FROM RekeningSchema ORDER BY rowid"}) {
            auto q = s.database().query(QLatin1String(sql));
            while (q.next()) {
                for (int c = 0; c < q.columnCount(); ++c)
                    out += (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString()) + u'|';
                out += u'\n';
            }
        }
        return out;
    };
    bankDocument();
    ASSERT_TRUE(post(QStringLiteral("00001")).ok());
    const QString geboekt = rijen();
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties"));
    // Deleting the mutations does not undo the balances, so these are reset separately; otherwise
    // the comparison would include what the posting left behind. The opening balances need no
    // reset, since period 3 does not touch them.
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET MutatieLopendDebet = 0, MutatieLopendCredit = 0"));
    Administratie(s).boekstuk({.dagboek = 5, .nr = QStringLiteral("00001"), .datum = QStringLiteral("20120303"), .periode = 3},
                              {{QStringLiteral("1100"), QStringLiteral("D"), euro(250), QStringLiteral("Mutatieboeking 3 mrt 2012")},
                               {QStringLiteral("8000"), QStringLiteral("C"), euro(250), QStringLiteral("Collecte")}});
    EXPECT_EQ(rijen().toStdString(), geboekt.toStdString());
}

// A debit of 121 including 21 VAT becomes two mutations, 100 on 4100 and 21 on the VAT account,
// against 121 credit on 1600. So two posted lines give three mutations, and 100 + 21 = 121 keeps
// the document in balance.
TEST_F(PostingTest, VatLineMakesASecondMutationOnTheVatAccount)
{
    s.BTWOptie = true;
    Administratie(s)
        .btwCode(1, QStringLiteral("21,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")})
        .btwCode(5, QStringLiteral("6,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    const KopWaarden k = kop(12, QStringLiteral("00101"));
    ASSERT_TRUE(tegenregel(k, 0).ok()); // the memorial journal's counter line: no account, no amount
    RegelWaarden r = regel(QStringLiteral("4100"), "D", 121, QStringLiteral("Papier"));
    r.btwKode = 1;
    r.btwBedrag = euro(21);
    // The direction picks the account from the VAT code: reclaimable VAT goes to the purchase
    // account 1520 and not to the sales account 1530.
    r.richting = BtwRichting::TeVorderen;
    r.kostenplaats = 7;
    ASSERT_TRUE(nieuweRegel(k, 2, r).ok());
    ASSERT_TRUE(nieuweRegel(k, 3, regel(QStringLiteral("1600"), "C", 121)).ok());

    const PostResult res = post(k.boekstukNr);
    ASSERT_TRUE(res.ok()) << res.melding.toStdString();
    EXPECT_EQ(res.linesPosted, 2);
    const auto m = mutaties();
    ASSERT_EQ(m.size(), 3u);
    const Mutatie& lijn = m[0];
    EXPECT_EQ(lijn.reknr, QStringLiteral("4100"));
    EXPECT_EQ(lijn.bedrag, euro(100));
    EXPECT_EQ(lijn.btwBedrag, euro(21));
    EXPECT_EQ(lijn.exBedrag, euro(100));
    EXPECT_EQ(lijn.btwKode, 1);
    EXPECT_EQ(lijn.btwReknr, QStringLiteral("1520"));
    EXPECT_EQ(lijn.kostenplaats, 7);
    EXPECT_EQ(lijn.grbkstpl, QStringLiteral("410007"));
    EXPECT_EQ(lijn.dagboekDatum, QStringLiteral("1220120303"));
    const Mutatie& btw = m[1];
    EXPECT_EQ(btw.reknr, QStringLiteral("1520"));
    EXPECT_EQ(btw.dc, QStringLiteral("D"));
    EXPECT_EQ(btw.bedrag, euro(21));
    EXPECT_EQ(btw.exBedrag, euro(21));
    EXPECT_EQ(btw.btwBedrag, Currency());
    // The VAT mutation has no VAT code or cost centre of its own and stores -1 for both. In the
    // composed key a cost centre of -1 is written as 00, hence 152000 below.
    EXPECT_EQ(btw.btwKode, -1);
    EXPECT_EQ(btw.kostenplaats, -1);
    EXPECT_EQ(btw.grbkstpl, QStringLiteral("152000"));
    EXPECT_EQ(btw.grbrekDatum, QStringLiteral("152020120303"));
    EXPECT_EQ(btw.relatie, QString());
    EXPECT_EQ(btw.faktuur, QString());
    EXPECT_EQ(btw.btwReknr, QString());
    EXPECT_FALSE(btw.subadm);
    EXPECT_EQ(btw.omschrijving, QStringLiteral("Papier"));
    EXPECT_EQ(veld(QStringLiteral("4100"), "MutatieLopendDebet"), euro(100));
    EXPECT_EQ(veld(QStringLiteral("1520"), "MutatieLopendDebet"), euro(21));
    EXPECT_EQ(veld(QStringLiteral("1600"), "MutatieLopendCredit"), euro(121));
    // The counter line without an account is not posted but marked.
    const auto rijen = LeesBoekstukRegels(s, k.boekstukNr);
    EXPECT_TRUE(rijen[0].MutatieGeboekt);
    EXPECT_EQ(rijen[0].DatumMutatieGeboekt, QStringLiteral("20120315"));
    EXPECT_EQ(hook.calls.at(0).mutatiesOnDisk, 2); // after the line and its VAT mutation
    expectBalancesMatchMutations();
}

// Period 0 goes to the opening balance and period 3 to the running one. The sign plays no part in
// choosing the side: -15 debit lowers the debit column to -15 and does not become 15 credit.
TEST_F(PostingTest, BalanceRuleByPeriodSideAndSign)
{
    memoriaal(QStringLiteral("00102"), {regel(QStringLiteral("4100"), "D", 40), regel(QStringLiteral("8000"), "C", 40)}, 0);
    memoriaal(QStringLiteral("00103"), {regel(QStringLiteral("4100"), "D", -15), regel(QStringLiteral("8000"), "C", -15)});
    ASSERT_TRUE(post(QStringLiteral("00102")).ok());
    ASSERT_TRUE(post(QStringLiteral("00103")).ok());
    EXPECT_EQ(veld(QStringLiteral("4100"), "BeginsaldoDebet"), euro(40));
    EXPECT_EQ(veld(QStringLiteral("8000"), "BeginsaldoCredit"), euro(40));
    EXPECT_EQ(veld(QStringLiteral("4100"), "MutatieLopendDebet"), euro(-15)); // never swapped to the other side
    EXPECT_EQ(veld(QStringLiteral("8000"), "MutatieLopendCredit"), euro(-15));
    EXPECT_EQ(veld(QStringLiteral("4100"), "MutatieLopendCredit"), Currency());
    EXPECT_EQ(dagboekVeld(12, "Periodenummer"), QStringLiteral("3"));
    EXPECT_EQ(mutaties().size(), 4u);
    expectBalancesMatchMutations();
}

// Posts a document, adds two lines with a later date and period, and posts again. Only the new
// lines give mutations, and the step receives their date, 10 March, not the 3 March of the lines
// posted before.
TEST_F(PostingTest, EarlierPostedLinesStayAndTheStepGetsTheFirstLinePostedNow)
{
    memoriaal(QStringLiteral("00104"), {regel(QStringLiteral("4100"), "D", 5), regel(QStringLiteral("8000"), "C", 5)});
    ASSERT_TRUE(post(QStringLiteral("00104")).ok());
    // Recalled and continued on another day.
    const KopWaarden later = kop(12, QStringLiteral("00104"), 4, QStringLiteral("20120310"));
    ASSERT_TRUE(nieuweRegel(later, 3, regel(QStringLiteral("4100"), "D", 7)).ok());
    ASSERT_TRUE(nieuweRegel(later, 4, regel(QStringLiteral("8000"), "C", 7)).ok());
    // Moves the clock between the two postings, so that the dates written by the second can be
    // told from those of the first.
    t.klok.zet(QDateTime(QDate(2012, 3, 20), QTime(9, 0)));
    // Drops the call recorded by the first posting, so that the count below is about the second
    // alone.
    hook.calls.clear();
    const PostResult r = post(QStringLiteral("00104"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.linesPosted, 2);
    ASSERT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(hook.calls[0].boekingsDatum, QStringLiteral("20120310"));
    // Two mutations from each posting; had the earlier lines been posted again there would be six.
    EXPECT_EQ(mutaties().size(), 4u);
    for (const JournaalRegel& j : LeesBoekstukRegels(s, QStringLiteral("00104")))
        EXPECT_EQ(j.DatumMutatieGeboekt, QStringLiteral("20120320")); // every line carries today's date
    EXPECT_EQ(dagboekVeld(12, "Periodenummer"), QStringLiteral("4"));
}

// Each document is prepared with one fault, and all of them are in place before the dump is taken.
// Every refusal must then give its own status and message, report no mutations and leave the dump
// unchanged, so the cases do not influence one another.
TEST_F(PostingTest, RefusalsLeaveEveryTableAsItWas)
{
    s.BTWOptie = true;
    memoriaal(QStringLiteral("00201"), {regel(QStringLiteral("4999"), "D", 5), regel(QStringLiteral("8000"), "C", 5)});
    memoriaal(QStringLiteral("00202"), {regel(QStringLiteral("4100"), "D", 10), regel(QStringLiteral("8000"), "C", 9)});
    {
        RegelWaarden r = regel(QStringLiteral("8000"), "C", 10);
        // A relation number makes the line belong to the sub-administration. GeenSubAdministratie
        // below cannot process such a line, so the document is refused.
        r.relnr = QStringLiteral("1234");
        memoriaal(QStringLiteral("00203"), {regel(QStringLiteral("4100"), "D", 10), r});
    }
    memoriaal(QStringLiteral("00205"), {regel(QStringLiteral("4100"), "D", 10), regel(QStringLiteral("8000"), "C", 10)});
    // A VAT amount on a line without a VAT account (a row another writer left).
    addRow(s.Journaal(), {{"RecordTeller", 1}, {"RecordKode", 1}, {"GrootboekReknr", "4100"}, {"DagboekKode", 12},
                          {"BoekstukNr", "00204"}, {"BoekingsDatum", "20120303"}, {"DCKode", "D"}, {"Bedrag", euro(12)},
                          {"BtwBedrag", euro(2)}, {"BTWEXBedrag", euro(10)}, {"BTWRekNr", "0"},
                          {"BoekStukRecordTeller", "00204001"}, {"DatumMutatieGeboekt", "00000000"}});
    // This line brings both sides to 12,00, so that the missing VAT account is the reason for the
    // refusal and not an imbalance.
    addRow(s.Journaal(), {{"RecordTeller", 2}, {"RecordKode", 1}, {"GrootboekReknr", "8000"}, {"DagboekKode", 12},
                          {"BoekstukNr", "00204"}, {"BoekingsDatum", "20120303"}, {"DCKode", "C"}, {"Bedrag", euro(12)},
                          {"BTWEXBedrag", euro(12)}, {"BoekStukRecordTeller", "00204002"},
                          {"DatumMutatieGeboekt", "00000000"}});
    // The document is stored under journal 12 and moved to a journal that does not exist
    // afterwards, directly in the table.
    s.database().execute(QStringLiteral("UPDATE Journaal SET DagboekKode = 33 WHERE BoekstukNr = '00205'"));
    const QString voor = dumpDatabase(s.database());

    // One refusal: melding is a part of the expected message and need not be the whole text;
    // inWijziging tells the posting that a line is still being edited.
    struct Case { const char* nr; PostResult::Status status; const char* melding; bool inWijziging = false; };
    // Document 00202 appears twice. With a line being edited it gives LineBeingChanged although it
    // is also out of balance, so that condition is reported ahead of the totals.
    const Case cases[] = {
        {"00201", PostResult::Status::AccountMissing, "De grootboekrekening 4999 is niet (meer) aanwezig."},
        {"00202", PostResult::Status::Unbalanced, "het totaal debet is 10,00 en het totaal credit is 9,00"},
        {"00203", PostResult::Status::SubAdminFailed, "Deze journaalpost bevat boekingen in de subadministratie."},
        {"00204", PostResult::Status::VatWithoutAccount, "Bij regel 1 van de journaalpost is een BTW-bedrag van 2,00"},
        {"00205", PostResult::Status::JournalMissing, "Het dagboek 33 is niet (meer) aanwezig."},
        {"00999", PostResult::Status::DocumentNotFound, "De journaalpost kon niet meer gevonden worden en is niet verwerkt."},
        {"00202", PostResult::Status::LineBeingChanged, "U bent bezig een journaalregel te wijzigen.\n\nU dient", true},
    };
    GeenSubAdministratie zonder;
    for (const Case& c : cases) {
        PostRequest req;
        req.boekstukNr = QLatin1String(c.nr);
        req.regelInWijziging = c.inWijziging;
        const PostResult r = postDocument(s, req, zonder);
        EXPECT_EQ(r.status, c.status) << c.nr;
        EXPECT_TRUE(r.melding.contains(QLatin1String(c.melding))) << r.melding.toStdString();
        EXPECT_EQ(r.mutaties, 0);
        EXPECT_EQ(dumpDatabase(s.database()), voor) << c.nr;
    }

    // The explicit one-sided memorial booking posts the unbalanced document.
    PostRequest eenzijdig;
    eenzijdig.boekstukNr = QStringLiteral("00202");
    eenzijdig.enkelzijdig = true;
    EXPECT_TRUE(postDocument(s, eenzijdig, zonder).ok());
    EXPECT_EQ(veld(QStringLiteral("4100"), "MutatieLopendDebet"), euro(10));
    // Without any Journaal row a named document is reported lost; without a number nothing
    // happens at all.
    s.database().execute(QStringLiteral("DELETE FROM Journaal"));
    const PostResult weg = post(QStringLiteral("00202"));
    EXPECT_EQ(weg.status, PostResult::Status::DocumentNotFound);
    EXPECT_EQ(weg.melding, QStringLiteral("De journaalpost kon niet meer gevonden worden en is niet verwerkt."));
    EXPECT_EQ(post(QString()).status, PostResult::Status::NoLines);
}

// The step can refuse at two moments. A refusal in its run comes after the first line has been
// written and must undo those writes; a refusal in its check comes before anything is written. In
// both cases the step's refusal ends the posting and the database stays as it was.
TEST_F(PostingTest, SubAdministrationStepRefusingRollsBackTheWholePosting)
{
    bankDocument();
    hook.refuseRun = QStringLiteral("De relatie (1234) is niet langer aanwezig in het bestand.");
    const QString voor = dumpDatabase(s.database());
    PostResult r = post(QStringLiteral("00001"));
    EXPECT_EQ(r.status, PostResult::Status::SubAdminFailed);
    EXPECT_EQ(r.melding, hook.refuseRun);
    // The run was really reached, so the equal dump below proves a rollback and not merely a
    // posting that never began.
    EXPECT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    hook.refuseRun.clear();
    hook.refuseCheck = QStringLiteral("nee");
    r = post(QStringLiteral("00001"));
    EXPECT_EQ(r.status, PostResult::Status::SubAdminFailed);
    EXPECT_EQ(hook.calls.size(), 1u); // refused before any write
    EXPECT_EQ(dumpDatabase(s.database()), voor);

    // The same document posts normally after two refusals, so neither of them leaves the session
    // marked as busy.
    hook.refuseCheck.clear();
    EXPECT_TRUE(post(QStringLiteral("00001")).ok());
}

// A step that tries to post again while the posting runs.
class NogmaalsBoeken : public SubAdminVerwerker {
public:
    // Keeps the result of the inner posting, because the step itself reports success and the outer
    // posting does not show it.
    PostResult binnen;
    // An empty string means no objection; any text would be the reason for refusing.
    QString controleer(Session&, const QString&) override { return {}; }
    QString VerwerkSubAdministratie(Session& s, const QString& nr, const QString&) override
    {
        GeenSubAdministratie zonder;
        PostRequest r;
        r.boekstukNr = nr;
        binnen = postDocument(s, r, zonder);
        return {};
    }
};

// The step runs in the middle of a posting and starts another one on the same session. The inner
// start must come back with Busy and write nothing, while the outer one finishes with its two
// mutations.
TEST_F(PostingTest, ASecondStartWhileOneRunsIsRefused)
{
    bankDocument();
    NogmaalsBoeken stap;
    PostRequest r;
    r.boekstukNr = QStringLiteral("00001");
    ASSERT_TRUE(postDocument(s, r, stap).ok());
    EXPECT_EQ(stap.binnen.status, PostResult::Status::Busy);
    EXPECT_EQ(mutaties().size(), 2u);
}

// While another connection holds the write lock, a posting waits for it at its start: the
// busy handler runs before the posting has read anything, so it can take the lock once the
// other one lets go. Started without the lock, the posting would read first and then be
// refused at its first write without waiting.
TEST_F(PostingTest, APostingWaitsAtItsStartForTheWriteLockOfAnotherConnection)
{
    bankDocument();
    auto ander = db::Database::open(s.database().path());
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait with that until the first
    // write, and there would be nothing to wait for.
    ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
    // Carries the other connection and the number of calls into the handler, which is a plain C
    // callback and cannot capture anything.
    struct Wacht {
        db::Database* ander;
        int keer = 0;
    } wacht{ander.get()};
    // SQLite calls the handler on the posting's own thread whenever the lock is taken; a result of
    // 1 means try again and 0 means give up. The first call commits the other transaction, so the
    // next attempt can succeed without sleeping or a second thread. Giving up at the third call
    // keeps a failing test from hanging.
    sqlite3_busy_handler(
        s.database().handle(),
        [](void* p, int) {
            auto* w = static_cast<Wacht*>(p);
            if (++w->keer == 1)
                w->ander->execute(QStringLiteral("COMMIT"));
            return w->keer < 3 ? 1 : 0;
        },
        &wacht);
    PostRequest r;
    r.boekstukNr = QStringLiteral("00001");
    GeenSubAdministratie zonder;
    const PostResult p = postDocument(s, r, zonder);
    // The handler above points at a local variable, so the connection gets an ordinary timeout
    // again before the test ends.
    s.database().setBusyTimeout(10000);
    EXPECT_TRUE(p.ok()) << p.melding.toStdString();
    EXPECT_EQ(wacht.keer, 1);
    EXPECT_EQ(mutaties().size(), 2u);
}

// A step that writes, so its writes are part of what must roll back.
class SchrijvendeStap : public SubAdminVerwerker {
public:
    QString controleer(Session&, const QString&) override { return {}; }
    QString VerwerkSubAdministratie(Session& s, const QString& nr, const QString&) override
    {
        // Goes through the session's own connection, so this update falls inside the transaction
        // of the posting that is running.
        s.database().execute(QStringLiteral("UPDATE JournaalSubAdministratie SET MutatieGeboekt = 1 WHERE BoekstukNr = ?"),
                             {Value(nr)});
        return {};
    }
};

// Lets the first write fail, then the second, and so on, until a posting gets through because it
// has fewer writes than the number chosen. After each failure the database must equal the dump. If
// a posting makes 12 writes, turns 1 to 12 fail and turn 13 succeeds.
TEST_F(PostingTest, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    s.BTWOptie = true;
    Administratie(s).btwCode(1, QStringLiteral("21,00"), {.inkoop = QStringLiteral("1520"), .verkoop = QStringLiteral("1530")});
    const KopWaarden k = kop(5, QStringLiteral("00301"));
    ASSERT_TRUE(tegenregel(k, -121).ok());
    RegelWaarden r = regel(QStringLiteral("4100"), "D", 121);
    r.btwKode = 1;
    r.btwBedrag = euro(21);
    r.richting = BtwRichting::TeVorderen;
    ASSERT_TRUE(nieuweRegel(k, 2, r).ok());
    // Gives the writing step a row to change; without it the step's update would match nothing and
    // its rollback would prove nothing.
    addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", "00301002"}, {"BoekstukNr", "00301"}, {"Bedrag", euro(1)}});
    const QString voor = dumpDatabase(s.database());

    SchrijvendeStap stap;
    PostRequest req;
    req.boekstukNr = k.boekstukNr;
    // The origin returns in the error message, which is checked for its second part below.
    req.herkomst = {QStringLiteral("Journalisering"), QStringLiteral("cmdSave_Click")};
    int mislukt = 0, schrijfacties = 0;
    for (int n = 1;; ++n) {
        // Counted anew each turn, so after the loop it holds the number of writes of the posting
        // that succeeded.
        schrijfacties = 0;
        s.database().setWriteHook([&](const QString&) {
            if (++schrijfacties == n)
                throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
        });
        const PostResult res = postDocument(s, req, stap);
        // The hook refers to variables of this loop, so it is taken off as soon as the posting
        // returns.
        s.database().setWriteHook({});
        if (res.ok())
            break;
        ++mislukt;
        ASSERT_EQ(res.status, PostResult::Status::DatabaseError) << n;
        EXPECT_TRUE(res.melding.contains(QStringLiteral("'cmdSave_Click'")));
        ASSERT_EQ(dumpDatabase(s.database()), voor) << "after a failure at write " << n;
        // Stops the loop if the posting keeps failing, for instance because a failure does not
        // depend on the number of the write.
        ASSERT_LT(n, 100);
    }
    // Every write of the posting that went through failed once before it, each leaving the
    // database as it was.
    EXPECT_GT(mislukt, 0);
    EXPECT_EQ(mislukt, schrijfacties);
    // The counter line, the 4100 line without its VAT, and the VAT itself.
    EXPECT_EQ(mutaties().size(), 3u);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE MutatieGeboekt = 1")), 1);
    expectBalancesMatchMutations();
}

// One poster of the concurrency tests: its own session on the year, bank documents of
// `bedrag` numbered from `basis` on, each stored line by line and posted, `aantal` of them or
// as many as fit before `tot`. A store or posting refused because the other poster holds the
// database must say so in the busy message and is tried again with the same line, as the
// user would; any other refusal ends the run. The number of documents posted, -1 after such
// a refusal; `bezet` counts the busy refusals.
constexpr int Documenten = 30;

// Runs both in a thread and in a forked child. A failure is therefore reported to the test and
// also returned as -1, because a failure recorded in a child process is not seen by the parent.
int PostDocumenten(TestAdministratie& t, const QString& boekjaar, int basis, double bedrag, int aantal,
                   std::optional<std::chrono::steady_clock::time_point> tot = {}, int* bezet = nullptr)
{
    // Each poster needs its own session and thus its own connection; only the registry, the user
    // interface and the clock are shared with the fixture.
    Session eigen(t.registry, t.ui, t.klok);
    eigen.DataPad = t.yearDir();
    eigen.HuidigBoekjaar = boekjaar;
    // Matches the five positions to which the document numbers are padded below.
    eigen.PositiesBoeknr = 5;
    if (!eigen.OpenAdministratieDatabase())
        return -1;
    const QString bezetTekst = common::BezetTekst();
    // A refusal is fine when it is the busy message; it is then tried again.
    auto opnieuw = [&](bool ok, const QString& melding, int& pogingen) {
        if (ok)
            return false;
        if (!melding.startsWith(bezetTekst) || ++pogingen > 50)
            throw std::runtime_error(melding.toStdString());
        if (bezet)
            ++*bezet;
        return true;
    };
    GeenSubAdministratie zonder;
    int gedaan = 0;
    try {
        // The deadline is looked at only between documents. A document that has been started is
        // finished, so a run that ends on time leaves no stored but unposted lines.
        for (int i = 0; i < aantal && (!tot || std::chrono::steady_clock::now() < *tot); ++i) {
            // With basis 1000, the fourth document becomes 01003.
            const QString nr = QStringLiteral("%1").arg(basis + i, 5, 10, QChar(u'0'));
            OpslagVerzoek v;
            v.kop = KopWaarden{5, nr, QStringLiteral("20120303"), QStringLiteral("3 mrt 2012"), 3};
            v.regelNr = 1;
            v.tegenregel = true;
            v.teBoeken = euro(bedrag);
            int pogingen = 0;
            // The loop has no step of its own: opnieuw is the condition, and the body repeats the
            // store with the same request until it is accepted.
            for (RegelOpslag o = SaveJournaalpostRegel(eigen, v); opnieuw(o.ok(), o.melding, pogingen);)
                o = SaveJournaalpostRegel(eigen, v);
            v.tegenregel = false;
            v.opgeslagenBoekstukNr = nr;
            v.regelNr = 2;
            v.regel.grootboekReknr = QStringLiteral("8000");
            v.regel.dcKode = QStringLiteral("C");
            v.regel.bedrag = euro(bedrag);
            v.regel.omschrijving = QStringLiteral("Regel");
            for (RegelOpslag o = SaveJournaalpostRegel(eigen, v); opnieuw(o.ok(), o.melding, pogingen);)
                o = SaveJournaalpostRegel(eigen, v);
            PostRequest r;
            r.boekstukNr = nr;
            for (PostResult p = postDocument(eigen, r, zonder); opnieuw(p.ok(), p.melding, pogingen);)
                p = postDocument(eigen, r, zonder);
            ++gedaan;
        }
    } catch (const std::runtime_error& e) {
        // The exception must not leave this function: in a thread it would end the whole program.
        ADD_FAILURE() << e.what();
        return -1;
    }
    return gedaan;
}

// Two threads, each with its own connection, add to the same two accounts. An update based on an
// outdated balance would lose an amount. Each pair of documents adds 1,25 + 2,50 = 3,75, so 30
// pairs must give exactly 112,50 on both accounts.
TEST_F(PostingTest, TwoConnectionsPostingAtOnceLoseNoAmount)
{
    int nA = 0, nB = 0;
    std::thread a([&] { nA = PostDocumenten(t, s.HuidigBoekjaar, 1000, 1.25, Documenten); });
    std::thread b([&] { nB = PostDocumenten(t, s.HuidigBoekjaar, 2000, 2.5, Documenten); });
    // Both counts are written by the threads and may be read only after the joins.
    a.join();
    b.join();
    EXPECT_EQ(nA, Documenten);
    EXPECT_EQ(nB, Documenten);
    EXPECT_EQ(mutaties().size(), size_t(4 * Documenten));
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieLopendDebet"), euro(Documenten * 3.75));
    EXPECT_EQ(veld(QStringLiteral("8000"), "MutatieLopendCredit"), euro(Documenten * 3.75));
    expectBalancesMatchMutations();
}

// Two programs storing and posting bank documents on the same accounts, each in its own
// process: `aantal` documents each, or as many as fit before `tot`. Every refusal is the busy
// message and is tried again; afterwards every document of both is posted with both its lines,
// and every balance equals the sum of its mutations.
void PostingTest::tweeProcessenBoeken(int aantal, std::optional<std::chrono::steady_clock::time_point> tot)
{
    // An open SQLite connection must not be carried across a fork, so the fixture's connection is
    // closed first. Each child opens its own in PostDocumenten, and the parent opens again when
    // both are done.
    s.CloseAdministratieDatabase();
    int pijp[2];
    ASSERT_EQ(pipe(pijp), 0);
    pid_t kinderen[2];
    // First document number and amount per child. The ranges stay apart as long as a child makes
    // fewer than 40000 documents, and the numbers keep to five digits.
    const std::pair<int, double> werk[2] = {{10000, 1.25}, {50000, 2.5}};
    for (int i = 0; i < 2; ++i) {
        kinderen[i] = fork();
        ASSERT_GE(kinderen[i], 0);
        if (kinderen[i] == 0) {
            int bezet = 0;
            const std::int32_t n = PostDocumenten(t, s.HuidigBoekjaar, werk[i].first, werk[i].second, aantal, tot, &bezet);
            // The child sends its index along, because the two may finish in any order. A record
            // this small is written to a pipe in one piece, so the two cannot get mixed.
            const std::int32_t uit[3] = {i, n, bezet};
            (void)!write(pijp[1], uit, sizeof uit);
            // Leaves without returning into the test framework, whose clean-up and remaining tests
            // belong to the parent alone.
            _exit(n < 0 ? 1 : 0);
        }
    }
    // As long as the parent kept the writing end open, a read would wait forever for a child that
    // died without reporting; now it returns 0 and that child's count stays -1.
    close(pijp[1]);
    int gedaan[2] = {-1, -1};
    geweigerd = 0;
    for (int k = 0; k < 2; ++k) {
        std::int32_t in[3];
        if (read(pijp[0], in, sizeof in) == sizeof in && in[0] >= 0 && in[0] < 2) {
            gedaan[in[0]] = in[1];
            geweigerd += in[2];
        }
    }
    close(pijp[0]);
    for (const pid_t kind : kinderen) {
        int status = 0;
        // Also removes the finished child from the process table. A child that was killed by a
        // signal fails the check below as well.
        waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_GT(gedaan[0], 0);
    ASSERT_GT(gedaan[1], 0);
    // With a deadline the number of documents depends on the machine, so only without one is it
    // known beforehand.
    if (!tot) {
        EXPECT_EQ(gedaan[0], aantal);
        EXPECT_EQ(gedaan[1], aantal);
    }
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    // No typed line lost: every document has both its lines, posted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 1")), 2 * (gedaan[0] + gedaan[1]));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 0")), 0);
    EXPECT_EQ(mutaties().size(), size_t(2 * (gedaan[0] + gedaan[1])));
    // The expected total follows from what the children reported: 30 documents each would give 30
    // x 1,25 + 30 x 2,50 = 112,50.
    EXPECT_EQ(veld(QStringLiteral("1100"), "MutatieLopendDebet"), euro(gedaan[0] * 1.25 + gedaan[1] * 2.5));
    EXPECT_EQ(veld(QStringLiteral("8000"), "MutatieLopendCredit"), euro(gedaan[0] * 1.25 + gedaan[1] * 2.5));
    expectBalancesMatchMutations();
}

TEST_F(PostingTest, TwoProcessesPostingAtOnceLoseNoAmount)
{
    tweeProcessenBoeken(Documenten, {});
}

// A line store while another process keeps posting, one short transaction after another,
// waits for the transaction that holds the file and then takes its turn: it is not refused as
// busy after its whole timeout, however little time lies between the other's transactions.
TEST_F(PostingTest, ALineStoreWaitsOnlyForTheTransactionOfAProcessThatKeepsPosting)
{
    // The pipe is used only to learn that the child has completed its first transaction, so the
    // parent does not start storing before there is any competition.
    int pijp[2];
    ASSERT_EQ(pipe(pijp), 0);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        close(pijp[0]);
        // The child uses the fixture's session only for the path and works on a connection of its
        // own.
        auto d = db::Database::open(s.database().path());
        for (bool eerste = true;; eerste = false) {
            d->begin();
            // Sets the column to its own value: this takes the write lock like any update but
            // changes no data.
            d->execute(QStringLiteral("UPDATE Dagboek SET BoekstukNr = BoekstukNr"));
            // Holds the lock for about 3 ms, while the gap between commit and the next begin is
            // next to nothing. A waiter that only looks now and then could keep missing that gap.
            usleep(3000);
            d->commit();
            if (eerste)
                (void)!write(pijp[1], "b", 1);
        }
    }
    close(pijp[1]);
    char c = 0;
    ASSERT_EQ(read(pijp[0], &c, 1), 1);
    close(pijp[0]);
    // Far longer than a single transaction of the child, yet short enough that a store which never
    // gets its turn fails the test quickly.
    s.database().setBusyTimeout(2000);
    const KopWaarden k = kop(5, QStringLiteral("00007"));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const RegelOpslag o = i == 1 ? tegenregel(k, 10) : nieuweRegel(k, i, regel(QStringLiteral("8000"), "C", 2));
        EXPECT_TRUE(o.ok()) << o.melding.toStdString();
    }
    // The child loops without end and has to be killed. If that happens within a transaction,
    // SQLite discards the unfinished change, so the count below can still be made.
    kill(kind, SIGKILL);
    waitpid(kind, nullptr, 0);
    s.database().setBusyTimeout(10000);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE BoekstukNr = '00007'")), 5);
}

// The same for a minute of wall clock: the longer the two run side by side, the more of the
// ways their writes can meet are met.
class PostingSoak : public PostingTest {};

// Has a suite name of its own, so this slow test can be chosen or left out with a test filter.
TEST_F(PostingSoak, TwoProcessesStoringAndPostingForAMinuteLoseNothing)
{
    // The deadline is meant to end the run; the count is an upper limit that keeps the number
    // ranges apart. The first child can reach 10000 + 39998 = 49998, just below the 50000 where
    // the second begins.
    tweeProcessenBoeken(39999, std::chrono::steady_clock::now() + std::chrono::seconds(60));
}

} // namespace
