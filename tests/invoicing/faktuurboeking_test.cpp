// Posting an invoice: the mutations, balances, journal counters, the open item and the
// relation's figures of the examples field by field; the exclusive VAT code, the credit note
// and the acceptgiro reference; only the screen's own lines posted; every refusal and a
// failure at each write leaving the tables as they were; two processes posting at once.
#include "FaktuurFixture.h"

#include "entry/JournaalRegel.h"
#include "entry/posting.h"
#include "invoicing/FaktuurBoeking.h"
#include "invoicing/FaktuurDocument.h"
#include "platform/db/Transaction.h"
#include "support/DatabaseDump.h"
#include "support/Invarianten.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using db::Value;

// Each test stores its lines through the document functions, puts them with a header into one
// request, hands that to postInvoice and then reads the tables back with plain SQL. The helpers
// build the request from the same header values, so the journal lines and the open item agree
// unless a test breaks them on purpose.
class InvoiceBookingTest : public FaktuurTest {
protected:
    entry::GeenSubAdministratie zonder;
    // Read while the fixture is constructed, before a test body writes anything. Relation 1001
    // starts with a balance of 250,00, so the check on the relations needs this starting point and
    // can't count from zero.
    const RelatieStand relatiesVoor = LeesRelatieStand(s.database());

    // Choosing inkoop switches the journal from 7 to 8 but leaves the relation alone: a purchase
    // test has to pass its own relation, 2001 in these tests, or it would book on 1001.
    static FaktuurKop kop(const QString& nr = QStringLiteral("000120"), Currency bedrag = Currency::fromCents(12100),
                          bool inkoop = false, const QString& relnr = QStringLiteral("1001"))
    {
        return {.dagboekKode = inkoop ? 8 : 7, .inkoop = inkoop, .boekstukNr = nr,
                .boekingsDatum = QStringLiteral("20120105"), .periode = 1, .boekjaar = QStringLiteral("2012"),
                .relnr = relnr, .faktnr = QStringLiteral("A-17"), .bedrag = bedrag};
    }
    // Takes relation, invoice number and amount from the document's header, so the open item can't
    // drift from the amount line. The payment reference is relation, slash, invoice number:
    // "1001/A-17". The relsoort isn't derived from k; purchase callers pass 1.
    static FaktuurBoekingKop boekingsKop(const FaktuurKop& k, int relsoort = 0)
    {
        return {.relnr = k.relnr, .relsoort = relsoort, .faktuurnr = k.faktnr, .faktuurdatum = QStringLiteral("20120105"),
                .faktuurbedrag = k.bedrag, .betalingskenmerk = k.relnr + u'/' + k.faktnr, .acceptcode = QStringLiteral("-1")};
    }
    // The caller gives the amount as it would be typed; whether VAT is inside it or comes on top
    // depends on the code. Not static, because the tariff is read through the session.
    entry::RegelWaarden tegen(const QString& reknr, const char* dc, Currency bedrag, int btwKode = -1,
                                     entry::BtwRichting r = entry::BtwRichting::Geen,
                                     const QString& oms = QStringLiteral("Omzet"))
    {
        entry::RegelWaarden w;
        w.grootboekReknr = reknr;
        w.omschrijving = oms;
        w.dcKode = QString::fromLatin1(dc);
        w.bedrag = bedrag;
        w.btwKode = btwKode;
        w.btwBerekenen = true;
        w.richting = r;
        // The default code -1 skips the calculation and leaves btwBedrag at its initial value.
        // With the inclusive code 5, 121,00 gives 21,00 VAT; with the exclusive code 4, 100,00
        // gives 21,00 as well.
        if (btwKode > 0) {
            entry::BtwInvoer in;
            in.bedrag = bedrag;
            in.btwOptie = true;
            in.codeGekozen = true;
            in.tarief = entry::LeesBtwTarief(s, btwKode);
            w.btwBedrag = entry::BerekenBTW(in).btw;
        }
        return w;
    }
    // The sales invoice of the examples: 121,00 against 8000 with the inclusive code 5.
    FaktuurBoekingVerzoek verkoop(int btwKode = 5, Currency tegenBedrag = Currency::fromCents(12100))
    {
        FaktuurBoekingVerzoek v;
        const FaktuurKop k = kop();
        EXPECT_TRUE(SaveFaktuurRegel(s, k, v.doc).ok());
        const FaktuurRegelOpslag r =
            SaveTegenregel(s, k, tegen(QStringLiteral("8000"), "C", tegenBedrag, btwKode, entry::BtwRichting::TeBetalen), v.doc);
        EXPECT_TRUE(r.ok()) << r.melding.toStdString();
        v.kop = boekingsKop(k);
        return v;
    }
    // Table and column names are put into the text because SQL can't bind identifiers; the key
    // itself is bound. It reads the first matching row, so the key has to select one row to mean
    // anything.
    Currency veld(const QString& tabel, const QString& veldnaam, const QString& sleutelveld, const QString& sleutel)
    {
        auto q = s.database().query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(veldnaam, tabel, sleutelveld),
                                    {Value(sleutel)});
        // A missing row gives an amount no test expects, so it fails the comparison and isn't
        // mistaken for a zero balance.
        return q.next() ? q.currency(0) : Currency::fromUnits(-999999);
    }
    QString tekst(const QString& sql, const std::vector<Value>& w = {})
    {
        auto q = s.database().query(sql, w);
        // The marker keeps a missing row apart from a row that holds an empty text.
        return q.next() ? q.value(0).toString() : QStringLiteral("<geen>");
    }
    // The ledger and the relations after an invoice posting.
    void expectSaldiGelijkAanMutaties()
    {
        // Run at the end of a test, after the separate figures: those check the rows a test knows
        // about, these three compare the tables with each other. The last one gets the relations
        // as they stood before the posting.
        ExpectGrootboekInvarianten(s.database());
        ExpectBoekstukkenInEvenwicht(s.database());
        ExpectRelatieSaldiVolgenOpenPosten(s.database(), relatiesVoor);
    }
};

TEST_F(InvoiceBookingTest, TheSalesInvoicePostsItsMutationsOpenItemAndRelation)
{
    const FaktuurBoekingVerzoek v = verkoop();
    const entry::PostResult r = postInvoice(s, v, zonder);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // Two journal lines give three mutations, because the VAT within the counter line gets a
    // mutation of its own on the VAT account.
    EXPECT_EQ(r.mutaties, 3);

    // One expected row of GrootboekMutaties, with amounts in cents. The document number and the
    // journal are the same for all rows and are compared in the loop itself.
    struct Mutatie {
        const char* reknr;
        const char* dc;
        std::int64_t bedrag, btw, btwEx;
        int kode, kostenplaats;
        const char* relnr;
        const char* faktnr;
        const char* kstpl;
        const char* dagboekDatum;
        const char* rekDatum;
    };
    // Debit 121,00 equals credit 100,00 plus 21,00. The VAT row carries no relation, invoice
    // number or VAT code. The index texts are put together from other fields: account and "00"
    // give "130000", the journal padded to two places and the date give " 720120105", account and
    // date give "130020120105".
    const Mutatie verwacht[] = {
        {"1300", "D", 12100, 0, 12100, -1, -1, "1001", "A-17", "130000", " 720120105", "130020120105"},
        {"8000", "C", 10000, 2100, 10000, 5, -1, "1001", "A-17", "800000", " 720120105", "800020120105"},
        {"1520", "C", 2100, 0, 2100, -1, -1, "", "", "152000", " 720120105", "152020120105"},
    };
    // The order by rowid makes the rows come back as they were written: amount line, counter line,
    // VAT. COALESCE lets the VAT row match "" whether its relation is stored as null or as empty
    // text.
    auto q = s.database().query(QStringLiteral(
        "SELECT GrootboekReknr, DCKode, Bedrag, BtwBedrag, BTWEXBedrag, BTWKODE, Kostenplaats, COALESCE(RelatieNr, ''), "
        "COALESCE(Faktuurnr, ''), grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum, BoekstukNr, DagboekKode "
        "FROM GrootboekMutaties ORDER BY rowid"));
    for (const Mutatie& m : verwacht) {
        // ASSERT, because the comparisons below would otherwise read from a row that isn't there.
        ASSERT_TRUE(q.next()) << m.reknr;
        SCOPED_TRACE(m.reknr);
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(m.reknr));
        EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(m.dc));
        EXPECT_EQ(q.currency(2), Currency::fromCents(m.bedrag));
        EXPECT_EQ(q.currency(3), Currency::fromCents(m.btw));
        EXPECT_EQ(q.currency(4), Currency::fromCents(m.btwEx));
        EXPECT_EQ(q.integer(5), m.kode);
        EXPECT_EQ(q.integer(6), m.kostenplaats);
        EXPECT_EQ(q.value(7).toString(), QString::fromLatin1(m.relnr));
        EXPECT_EQ(q.value(8).toString(), QString::fromLatin1(m.faktnr));
        EXPECT_EQ(q.value(9).toString(), QString::fromLatin1(m.kstpl));
        EXPECT_EQ(q.value(10).toString(), QString::fromLatin1(m.dagboekDatum));
        EXPECT_EQ(q.value(11).toString(), QString::fromLatin1(m.rekDatum));
        EXPECT_EQ(q.value(12).toString(), QStringLiteral("000120"));
        EXPECT_EQ(q.integer(13), 7);
    }
    // A fourth mutation would pass the loop unnoticed; this catches it.
    EXPECT_FALSE(q.next());

    // The account totals move with the mutations: 1300 on its debit side for the whole 121,00,
    // 8000 on its credit side for 100,00 without VAT, and 1520 for the 21,00.
    EXPECT_EQ(veld(QStringLiteral("RekeningSchema"), QStringLiteral("MutatieLopendDebet"), QStringLiteral("GrootboekReknr"),
                   QStringLiteral("1300")),
              Currency::fromCents(12100));
    EXPECT_EQ(veld(QStringLiteral("RekeningSchema"), QStringLiteral("MutatieLopendCredit"), QStringLiteral("GrootboekReknr"),
                   QStringLiteral("8000")),
              Currency::fromCents(10000));
    EXPECT_EQ(veld(QStringLiteral("RekeningSchema"), QStringLiteral("MutatieLopendCredit"), QStringLiteral("GrootboekReknr"),
                   QStringLiteral("1520")),
              Currency::fromCents(2100));
    EXPECT_EQ(tekst(QStringLiteral("SELECT MutatieDatum FROM RekeningSchema WHERE GrootboekReknr = '8000'")),
              QStringLiteral("20120105"));
    // Number, date and period are joined into one text, so a single comparison covers all three
    // counters of the journal.
    EXPECT_EQ(tekst(QStringLiteral("SELECT BoekstukNr || '|' || BoekingsDatum || '|' || Periodenummer FROM Dagboek "
                                   "WHERE DagboekKode = 7")),
              QStringLiteral("000120|20120105|1"));

    // The indexes used below follow this column order; a column added in the middle shifts every
    // check after it.
    auto p = s.database().query(QStringLiteral(
        "SELECT relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, BtwBedrag, bedragbetaald, AfboekingsBedrag, "
        "Aanmaning, Rappel, Betaaldatum, Ordernr, RappelData, Faktuurnrindex, IncassoStatus, Betalingskenmerk, Acceptcode, "
        "IncassoBetalingFlag FROM OpenstaandePosten"));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.value(0).toString(), QStringLiteral("1001"));
    EXPECT_EQ(p.integer(1), 0);
    EXPECT_EQ(p.value(2).toString(), QStringLiteral("A-17"));
    EXPECT_EQ(p.value(3).toString(), QStringLiteral("20120105"));
    EXPECT_EQ(p.currency(4), Currency::fromCents(12100));
    // Columns 5 to 7 are the VAT, the amount paid and the amount written off. The VAT is zero here
    // although the invoice holds 21,00: the open item doesn't repeat it.
    for (int c : {5, 6, 7})
        EXPECT_EQ(p.currency(c), Currency()) << c;
    EXPECT_EQ(p.integer(8), 0);
    EXPECT_EQ(p.integer(9), 0);
    for (int c : {10, 11, 12})
        EXPECT_EQ(p.value(c).toString(), QString()) << c;
    // The index is the invoice number followed by the relsoort: "A-17" and 0 give "A-170". The
    // purchase credit note below, with relsoort 1, gets "A-171".
    EXPECT_EQ(p.value(13).toString(), QStringLiteral("A-170"));
    EXPECT_EQ(p.integer(14), -1);
    EXPECT_EQ(p.value(15).toString(), QStringLiteral("1001/A-17"));
    EXPECT_EQ(p.value(16).toString(), QStringLiteral("-1"));
    EXPECT_EQ(p.integer(17), 0);
    EXPECT_FALSE(p.next());

    // 250,00 from before plus the invoice of 121,00 makes 371,00.
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("SALDO"), QStringLiteral("relnr"), QStringLiteral("1001")),
              Currency::fromCents(37100));
    // The turnover takes the invoice amount including VAT, 121,00, while the revenue account above
    // took 100,00.
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("omzetlopendjaar"), QStringLiteral("relnr"),
                   QStringLiteral("1001")),
              Currency::fromUnits(121));
    EXPECT_EQ(tekst(QStringLiteral("SELECT MutatieDatum FROM RelatieGegevens WHERE relnr = '1001'")), QStringLiteral("20120105"));
    // Two and not three: the flag sits on the journal lines, and the VAT has no journal line of
    // its own.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 1 AND DatumMutatieGeboekt = '20120105'")), 2);
    expectSaldiGelijkAanMutaties();
}

TEST_F(InvoiceBookingTest, AnExclusiveVatCodePostsTheSameLedger)
{
    // 100,00 typed with the exclusive code 4: the VAT of 21,00 comes on top
    const FaktuurBoekingVerzoek v = verkoop(4, Currency::fromCents(10000));
    const entry::PostResult r = postInvoice(s, v, zonder);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 3);
    // The typed 100,00 is posted unchanged, since an exclusive code has no VAT to take out of it.
    // The code on the mutation is the one that was chosen, 4.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = '8000' AND Bedrag = ? "
                                 "AND BTWKODE = 4"),
                  {Value(Currency::fromCents(10000))}),
              1);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = '1520' AND Bedrag = ?"),
                  {Value(Currency::fromCents(2100))}),
              1);
    expectSaldiGelijkAanMutaties();
}

// The relation's turnover is the invoice amount to the cent, a credit note's too: never cut
// to whole units.
TEST_F(InvoiceBookingTest, TheTurnoverTakesTheInvoiceAmountToTheCent)
{
    // A negative centen makes a credit note; the sign decides the side of the amount line, so the
    // counter line below can take the absolute amount.
    struct Geval { const char* nr; std::int64_t centen; bool inkoop; const char* relnr; };
    // Both cases run on one administration, each with its own document number and relation, so
    // neither adds to the other's turnover. The amounts 157,30 and -10,50 have cents, which a cut
    // to whole units would lose.
    for (const Geval g : {Geval{"000120", 15730, false, "1001"}, Geval{"000121", -1050, true, "2001"}}) {
        SCOPED_TRACE(g.nr);
        FaktuurBoekingVerzoek v;
        const FaktuurKop k = kop(QLatin1String(g.nr), Currency::fromCents(g.centen), g.inkoop, QLatin1String(g.relnr));
        ASSERT_TRUE(SaveFaktuurRegel(s, k, v.doc).ok());
        // Credit fits both cases: a sales invoice and a purchase credit note each have their
        // amount line on the debit side.
        ASSERT_TRUE(SaveTegenregel(s, k, tegen(g.inkoop ? QStringLiteral("1000") : QStringLiteral("8000"), "C",
                                               Currency::fromCents(std::abs(g.centen))),
                                   v.doc)
                        .ok());
        v.kop = boekingsKop(k, g.inkoop ? 1 : 0);
        const entry::PostResult r = postInvoice(s, v, zonder);
        ASSERT_TRUE(r.ok()) << r.melding.toStdString();
        EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("omzetlopendjaar"), QStringLiteral("relnr"),
                       QLatin1String(g.relnr)),
                  Currency::fromCents(g.centen));
    }
    expectSaldiGelijkAanMutaties();
}

TEST_F(InvoiceBookingTest, ACreditNoteLowersTheBalanceAndTheTurnover)
{
    FaktuurBoekingVerzoek v;
    // A negative amount in a purchase journal: the amount line turns from credit to debit, so the
    // counter line of 50,00 has to be credit to balance it.
    const FaktuurKop k = kop(QStringLiteral("000120"), Currency::fromCents(-5000), true, QStringLiteral("2001"));
    ASSERT_TRUE(SaveFaktuurRegel(s, k, v.doc).ok());
    ASSERT_TRUE(SaveTegenregel(s, k, tegen(QStringLiteral("1000"), "C", Currency::fromCents(5000)), v.doc).ok());
    v.kop = boekingsKop(k, 1);
    ASSERT_TRUE(postInvoice(s, v, zonder).ok());
    // The side carries the sign in the ledger, while the open item, the balance and the turnover
    // below keep the minus itself: -50,00.
    EXPECT_EQ(tekst(QStringLiteral("SELECT DCKode FROM GrootboekMutaties WHERE GrootboekReknr = '1600'")), QStringLiteral("D"));
    EXPECT_EQ(veld(QStringLiteral("OpenstaandePosten"), QStringLiteral("Faktuurbedrag"), QStringLiteral("relnr"),
                   QStringLiteral("2001")),
              Currency::fromCents(-5000));
    EXPECT_EQ(tekst(QStringLiteral("SELECT Faktuurnrindex FROM OpenstaandePosten")), QStringLiteral("A-171"));
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("SALDO"), QStringLiteral("relnr"), QStringLiteral("2001")),
              Currency::fromUnits(-50));
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("omzetlopendjaar"), QStringLiteral("relnr"),
                   QStringLiteral("2001")),
              Currency::fromUnits(-50));
}

TEST_F(InvoiceBookingTest, OnlyTheOwnLinesArePostedAndOneOpenItemIsMade)
{
    // an earlier posted line of the number, and another writer's unposted line elsewhere
    entry::JournaalRegel oud;
    oud.RecordTeller = 1;
    oud.GrootboekReknr = QStringLiteral("1000");
    oud.BoekstukNr = QStringLiteral("000120");
    oud.DCKode = QStringLiteral("D");
    oud.BoekStukRecordTeller = QStringLiteral("000120001");
    // Posted and dated in the year before; the new date expected at the end shows that this
    // posting reaches the line as well, though it makes no mutation for it.
    oud.MutatieGeboekt = true;
    oud.DatumMutatieGeboekt = QStringLiteral("20111231");
    entry::VoegJournaalRegelToe(s, oud);
    // The copy differs in its number, its key and its posted state, so it stands for an unposted
    // line that isn't in the list of this document.
    entry::JournaalRegel vreemd = oud;
    vreemd.BoekstukNr = QStringLiteral("000121");
    vreemd.BoekStukRecordTeller = QStringLiteral("000121001");
    vreemd.MutatieGeboekt = false;
    vreemd.DatumMutatieGeboekt = QStringLiteral("00000000");
    entry::VoegJournaalRegelToe(s, vreemd);

    FaktuurBoekingVerzoek v;
    const FaktuurKop k = kop();
    ASSERT_TRUE(SaveFaktuurRegel(s, k, v.doc).ok());
    EXPECT_EQ(v.doc.regels.front(), 2); // after the posted line
    // a counter line whose description begins like an amount line makes no second open item
    ASSERT_TRUE(SaveTegenregel(s, k, tegen(QStringLiteral("8000"), "C", Currency::fromCents(12100), -1,
                                           entry::BtwRichting::Geen, QStringLiteral("Mutatieboeking huur")),
                               v.doc)
                    .ok());
    v.kop = boekingsKop(k);
    ASSERT_TRUE(postInvoice(s, v, zonder).ok());
    // The amount line and the counter line, without VAT. The earlier line of the same number would
    // have made it three.
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 2);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 1);
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("SALDO"), QStringLiteral("relnr"), QStringLiteral("1001")),
              Currency::fromCents(37100));
    // the earlier line is dated again, the other writer's line is untouched
    EXPECT_EQ(tekst(QStringLiteral("SELECT DatumMutatieGeboekt FROM Journaal WHERE BoekStukRecordTeller = '000120001'")),
              QStringLiteral("20120105"));
    EXPECT_EQ(tel(QStringLiteral("SELECT MutatieGeboekt FROM Journaal WHERE BoekStukRecordTeller = '000121001'")), 0);
}

TEST_F(InvoiceBookingTest, RefusalsWriteNothing)
{
    // The change in maak is applied after the document is stored and before the posting, as if the
    // data changed while the screen was open. The message is compared as a beginning, so a case
    // may give just its first part.
    struct Geval {
        const char* naam;
        std::function<void(FaktuurBoekingVerzoek&)> maak;
        const char* melding;
    };
    const Geval gevallen[] = {
        {"line open for change", [](auto& v) { v.regelInWijziging = true; }, "U bent bezig een journaalregel te wijzigen."},
        {"account gone",
         [this](auto&) { s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '8000'")); },
         "De grootboekrekening 8000 is niet (meer) aanwezig."},
        {"journal gone", [this](auto&) { s.database().execute(QStringLiteral("DELETE FROM Dagboek WHERE DagboekKode = 7")); },
         "Het dagboek 7 is niet (meer) aanwezig."},
        {"relation gone",
         [this](auto&) { s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = '1001'")); },
         "De relatie (1001) is niet langer aanwezig in het bestand.\r\nDe factuur is niet verwerkt."},
        {"lines gone", [this](auto&) { s.database().execute(QStringLiteral("DELETE FROM Journaal")); },
         "De journaalpost kon niet meer gevonden worden en is niet verwerkt."},
        {"amounts with VAT unbalanced",
         [this](auto&) {
             // Raises the VAT of the counter line and leaves the other amounts alone, so the
             // totals with VAT no longer match.
             s.database().execute(QStringLiteral("UPDATE Journaal SET BtwBedrag = BtwBedrag + 1 WHERE RecordTeller = 2"));
         },
         "De te boeken bedragen zijn niet evenwicht."},
        {"VAT without its account",
         [this](auto&) { s.database().execute(QStringLiteral("UPDATE Journaal SET BTWRekNr = '' WHERE RecordTeller = 2")); },
         "Bij regel 2 van de journaalpost is een BTW-bedrag"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The transaction isn't committed, so a deleted account or relation is back before the
        // next case and verkoop can store under the same number again.
        db::Transaction terug(s.database()); // every case on the same administration
        FaktuurBoekingVerzoek v = verkoop();
        g.maak(v);
        // Dumped after the case has done its damage: the comparison should show what postInvoice
        // wrote, not what the case changed.
        const QString voor = dumpDatabase(s.database());
        const entry::PostResult r = postInvoice(s, v, zonder);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.melding.startsWith(QString::fromUtf8(g.melding))) << r.melding.toStdString();
        EXPECT_EQ(dumpDatabase(s.database()), voor);
    }
}

TEST_F(InvoiceBookingTest, AFailureAtAnyWriteLeavesEveryTableAndTheNextPostingSucceedsOnce)
{
    // Stored once, outside the failing runs, so the writes counted below belong to the posting
    // alone. The same request serves every attempt.
    const FaktuurBoekingVerzoek v = verkoop();
    const QString voor = dumpDatabase(s.database());
    // Reports how many attempts failed. The last one gets through, which is why the tables hold
    // exactly one posting afterwards.
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(), [&] { return postInvoice(s, v, zonder).ok(); },
        [&](int n) { EXPECT_EQ(dumpDatabase(s.database()), voor) << "schrijfactie " << n; });
    // A lower bound that shows the failures really reached the whole series of writes; the exact
    // number may change with the posting.
    EXPECT_GT(mislukt, 8);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), 3);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 1);
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("SALDO"), QStringLiteral("relnr"), QStringLiteral("1001")),
              Currency::fromCents(37100));
    // posted once: again finds no own line left to post
    EXPECT_FALSE(postInvoice(s, v, zonder).ok());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 1);
    expectSaldiGelijkAanMutaties();
}

// One poster of the concurrency test: its own session on the year, posting as BoekFacturen.
int PostFacturen(TestAdministratie& t, int basis, int aantal)
{
    // A session built in the child itself, on the same year directory, so that each poster works
    // through its own connection.
    Session eigen(t.registry, t.ui, t.klok);
    eigen.DataPad = t.yearDir();
    // -1 can't equal the number of invoices asked for, so the child ends with exit code 1.
    if (!eigen.OpenAdministratieDatabase())
        return -1;
    return BoekFacturen(eigen, basis, aantal);
}

TEST_F(InvoiceBookingTest, TwoProcessesPostingInvoicesLoseNoAmount)
{
    constexpr int Facturen = 25;
    // Closed before the fork, so the children don't inherit an open connection that two processes
    // would then share.
    s.CloseAdministratieDatabase();
    pid_t kinderen[2];
    for (int i = 0; i < 2; ++i) {
        kinderen[i] = fork();
        ASSERT_GE(kinderen[i], 0);
        // _exit ends the child at once, without running the test's destructors or the remaining
        // tests a second time. The bases 200 and 300 lie further apart than the 25 invoices each
        // child posts.
        if (kinderen[i] == 0)
            _exit(PostFacturen(adm, 200 + 100 * i, Facturen) == Facturen ? 0 : 1);
    }
    // Both children have to be finished before the tables are read again. EXPECT keeps the loop
    // going after a failed child, so the other one is waited for too.
    for (const pid_t kind : kinderen) {
        int status = 0;
        waitpid(kind, &status, 0);
        // The exit code has a meaning only after a normal exit, so a child killed by a signal is
        // caught by the first half.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ASSERT_TRUE(s.OpenAdministratieDatabase());
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")), 2 * Facturen);
    EXPECT_EQ(tel(QStringLiteral("SELECT COUNT(*) FROM Journaal WHERE MutatieGeboekt = 0")), 0);
    // Both processes add to this one balance: 250,00 plus 50 times 12,10 is 855,00. A sum written
    // over the other's would leave it lower.
    EXPECT_EQ(veld(QStringLiteral("RelatieGegevens"), QStringLiteral("SALDO"), QStringLiteral("relnr"), QStringLiteral("1001")),
              Currency::fromCents(25000 + 2 * Facturen * 1210));
    expectSaldiGelijkAanMutaties();
}

} // namespace
} // namespace tv::test
