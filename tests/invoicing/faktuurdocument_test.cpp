// The invoice amount line and the document's own lines: the row as stored, the offset after
// posted lines, the totals, the refusal of a number that holds another writer's unposted line,
// the 1000th line, a journal that is gone, the move to a changed number, and a failure at any
// write of storing, moving and closing that leaves every table as it was.
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include "entry/JournaalRegel.h"
#include "invoicing/FaktuurDocument.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using entry::JournaalRegel;

// Tests work on a FaktuurDocument, the list of line numbers that belong to the screen, next to the
// journal table it refers to. They compare both after each step, because a line in the table
// counts as the screen's own only through that list.
class InvoiceDocumentTest : public ::testing::Test {
protected:
    TestAdministratie adm;
    Session& s = adm.session;

    InvoiceDocumentTest()
    {
        // A fixed clock, so nothing in the rows depends on the day the tests run.
        adm.klok.zet(QDateTime(QDate(2012, 1, 5), QTime(10, 0)));
        s.PositiesBoeknr = 6;
        s.HuidigBoekjaar = QStringLiteral("2012");
        // The amount line gets its account from the journal: 7 leads to 1300 and 8 to 1600.
        // Journal 9 is left out here, and a test below uses that as the journal that is gone.
        Administratie(s)
            .instellingen()
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("8000"), QStringLiteral("Opbrengsten"))
            .dagboek(7, QStringLiteral("Verkoopboek"), {.reknr = QStringLiteral("1300")})
            .dagboek(8, QStringLiteral("Inkoopboek"), {.reknr = QStringLiteral("1600")})
            .relatie(QStringLiteral("1001"), QStringLiteral("Jansen BV"));
    }
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // The sales invoice of the examples: document "000120", relation 1001, invoice "A-17", 121,00.
    static FaktuurKop verkoop(const QString& nr = QStringLiteral("000120"))
    {
        return {.dagboekKode = 7, .inkoop = false, .boekstukNr = nr, .boekingsDatum = QStringLiteral("20120105"),
                .periode = 1, .boekjaar = QStringLiteral("2012"), .relnr = QStringLiteral("1001"),
                .faktnr = QStringLiteral("A-17"), .bedrag = Currency::fromCents(12100)};
    }
    // A line of the number as another writer (or a posting) left it.
    void regel(const QString& nr, int regelNr, bool geboekt, const QString& dc = QStringLiteral("C"),
               Currency bedrag = Currency::fromCents(10000))
    {
        // Goes straight into the table, past the checks of SaveFaktuurRegel, and doesn't touch a
        // document. A test that wants the line to be its own adds the number to doc.regels itself.
        JournaalRegel r;
        r.RecordTeller = regelNr;
        r.GrootboekReknr = QStringLiteral("8000");
        r.BoekstukNr = nr;
        r.DagboekKode = 5;
        r.DCKode = dc;
        r.Bedrag = bedrag;
        r.BTWEXBedrag = bedrag;
        // Built with the program's own function, so these keys have the same form as the ones the
        // document code writes.
        r.BoekStukRecordTeller = entry::BoekstukRecordTeller(nr, regelNr, s.PositiesBoeknr);
        r.MutatieGeboekt = geboekt;
        if (geboekt)
            r.DatumMutatieGeboekt = QStringLiteral("20120104");
        entry::VoegJournaalRegelToe(s, r);
    }
    // Gives every line of the number, posted or not and whoever wrote it; the tests rely on the
    // order of the line numbers.
    std::vector<JournaalRegel> regels(const QString& nr) { return entry::LeesBoekstukRegels(s, nr); }
    // A copy of the whole database as text. Comparing two of them proves that nothing was written,
    // in whichever table.
    QString dump() { return dumpDatabase(s.database()); }
};

TEST_F(InvoiceDocumentTest, TheFirstStoreOfASalesHeaderWritesExactlyTheAmountLine)
{
    FaktuurDocument doc;
    const FaktuurRegelOpslag r = SaveFaktuurRegel(s, verkoop(), doc);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    const auto rijen = regels(QStringLiteral("000120"));
    ASSERT_EQ(rijen.size(), 1u);
    const JournaalRegel& j = rijen[0];
    EXPECT_EQ(j.BoekStukRecordTeller, QStringLiteral("000120001"));
    EXPECT_EQ(j.RecordTeller, 1);
    EXPECT_EQ(j.RecordKode, 1);
    // The header names just the journal; 1300 is the account set up with journal 7.
    EXPECT_EQ(j.GrootboekReknr, QStringLiteral("1300"));
    EXPECT_EQ(j.DCKode, QStringLiteral("D"));
    EXPECT_EQ(j.Bedrag, Currency::fromCents(12100));
    // The amount line has no VAT, so the amount without VAT equals the amount itself.
    EXPECT_EQ(j.BTWEXBedrag, Currency::fromCents(12100));
    EXPECT_EQ(j.BtwBedrag, Currency());
    EXPECT_EQ(j.BTWKODE, -1);
    EXPECT_TRUE(j.BTWRekNr.isEmpty());
    // A new line is written without spaces around the dash, while the function called at the end
    // of these checks gives the form with spaces, which a line gets when it is stored again.
    EXPECT_EQ(j.Omschrijving, QStringLiteral("Mutatieboeking-boekstuk 000120"));
    EXPECT_EQ(j.relnr, QStringLiteral("1001"));
    EXPECT_EQ(j.FAKTNR, QStringLiteral("A-17"));
    EXPECT_EQ(j.DagboekKode, 7);
    EXPECT_EQ(j.Boekingsjaar, QStringLiteral("2012"));
    EXPECT_EQ(j.BoekingsDatum, QStringLiteral("20120105"));
    EXPECT_FALSE(j.MutatieGeboekt);
    EXPECT_EQ(j.DatumMutatieGeboekt, QStringLiteral("00000000"));
    EXPECT_EQ(doc.boekstukNr, QStringLiteral("000120"));
    EXPECT_EQ(doc.regels, std::vector<int>{1});
    EXPECT_EQ(FaktuurBedragOmschrijving(QStringLiteral("000120")), QStringLiteral("Mutatieboeking - boekstuk 000120"));

    const Currency te = TeBoeken(verkoop());
    EXPECT_EQ(te, Currency::fromCents(12100));
    EXPECT_EQ(Geboekt(s, doc), Currency());
    // The sign turns: to book 121,00 debit with nothing booked leaves -121,00, a credit still to
    // enter. After a credit line of 121,00 the result is zero.
    EXPECT_EQ(NogTeBoeken(te, Geboekt(s, doc)), Currency::fromCents(-12100));
}

TEST_F(InvoiceDocumentTest, SideAndAmountFollowTheJournalAndTheSign)
{
    // teBoeken is signed by side, debit positive and credit negative, while centen has the sign of
    // the invoice as typed.
    struct Geval {
        bool inkoop;
        std::int64_t centen;
        const char* dc;
        std::int64_t teBoeken;
    };
    // A sales invoice is debit and a purchase invoice credit; a negative amount swaps the side.
    // Zero stays on the journal's usual side. So a purchase credit note of -50,00 becomes debit
    // 50,00 and gives 5000 to book.
    const Geval gevallen[] = {{false, 12100, "D", 12100}, {false, -10000, "C", -10000}, {false, 0, "D", 0},
                              {true, 12100, "C", -12100}, {true, -5000, "D", 5000},     {true, 0, "C", 0}};
    for (const Geval& g : gevallen) {
        FaktuurKop kop = verkoop();
        kop.inkoop = g.inkoop;
        kop.dagboekKode = g.inkoop ? 8 : 7;
        kop.bedrag = Currency::fromCents(g.centen);
        // Builds the row without storing it. The account is passed in, so 1600 for the sales cases
        // does no harm: it isn't compared.
        const JournaalRegel r = FaktuurBedragRegel(s, kop, QStringLiteral("1600"), 1, false);
        EXPECT_EQ(r.DCKode, QString::fromUtf8(g.dc)) << g.centen;
        EXPECT_EQ(r.Bedrag, Currency::fromCents(std::abs(g.centen)));
        EXPECT_EQ(r.BTWEXBedrag, Currency::fromCents(std::abs(g.centen)));
        EXPECT_EQ(TeBoeken(kop), Currency::fromCents(g.teBoeken));
    }
    // An eight-digit number: six digits stay in a new line's description, four in a stored-again one.
    FaktuurKop lang = verkoop(QStringLiteral("12345678"));
    // Both forms end at 30 characters. The text before the number takes 24 of them without the
    // spaces and 26 with them, which leaves six digits or four.
    EXPECT_EQ(FaktuurBedragRegel(s, lang, {}, 1, false).Omschrijving, QStringLiteral("Mutatieboeking-boekstuk 123456"));
    EXPECT_EQ(FaktuurBedragRegel(s, lang, {}, 1, true).Omschrijving, QStringLiteral("Mutatieboeking - boekstuk 1234"));
    // The word counts anywhere in the name and in lower case, not just at its beginning.
    EXPECT_TRUE(IsVerkoopDagboek(QStringLiteral("Facturen verkoop")));
    EXPECT_FALSE(IsVerkoopDagboek(QStringLiteral("Inkoopboek")));
}

// Posted lines of the number stay allowed: the amount line follows them, and they never count.
TEST_F(InvoiceDocumentTest, TheAmountLineFollowsThePostedLinesOfTheNumber)
{
    for (int i = 1; i <= 3; ++i)
        regel(QStringLiteral("000120"), i, true, QStringLiteral("D"));
    // Three posted lines, so the next free number is 4; a number without lines starts at 1.
    EXPECT_EQ(MaxGeboekteRegelNr(s, QStringLiteral("000120")), 3);
    EXPECT_EQ(NextFreeRegelNr(s, QStringLiteral("000120")), 4);
    EXPECT_EQ(NextFreeRegelNr(s, QStringLiteral("000999")), 1);
    FaktuurDocument doc;
    ASSERT_TRUE(SaveFaktuurRegel(s, verkoop(), doc).ok());
    // The offset is the highest posted line number. Own lines are numbered after it, so the first
    // one is 4.
    EXPECT_EQ(doc.regelOffset, 3);
    EXPECT_EQ(doc.regels, std::vector<int>{4});
    EXPECT_EQ(regels(QStringLiteral("000120")).back().BoekStukRecordTeller, QStringLiteral("000120004"));
    // The three posted debit lines of 100,00 each are in the table under this number, yet the
    // booked total is zero.
    EXPECT_EQ(Geboekt(s, doc), Currency());

    // An own counter line counts; closing removes only the own lines.
    regel(QStringLiteral("000120"), 5, false, QStringLiteral("C"), Currency::fromCents(12100));
    // Without this the line would be in the table but not in the document, and Geboekt would pass
    // it over.
    doc.regels.push_back(5);
    EXPECT_EQ(Geboekt(s, doc), Currency::fromCents(-12100));
    EXPECT_EQ(NogTeBoeken(TeBoeken(verkoop()), Geboekt(s, doc)), Currency());
    DeleteOnverwerkteJournaalpost(s, doc);
    EXPECT_TRUE(doc.leeg());
    EXPECT_EQ(regels(QStringLiteral("000120")).size(), 3u);
}

// Another writer's unposted line under the number: refused, nothing written; and that line is
// never counted, moved or removed by this screen.
TEST_F(InvoiceDocumentTest, ANumberInUseByAnotherWriterIsRefused)
{
    // Unposted and not in doc, which is what makes the number count as in use.
    regel(QStringLiteral("000120"), 1, false);
    const QString voor = dump();
    FaktuurDocument doc;
    const FaktuurRegelOpslag r = SaveFaktuurRegel(s, verkoop(), doc);
    EXPECT_EQ(r.status, FaktuurRegelOpslag::Status::InGebruik);
    EXPECT_EQ(r.melding, QStringLiteral("Boekstuknummer 000120 is in gebruik door een andere journaalpost die nog niet "
                                        "verwerkt is.\r\nKies een ander boekstuknummer."));
    EXPECT_EQ(dump(), voor);
    // The refusal leaves the document empty, so the same object can go on to store under another
    // number.
    EXPECT_TRUE(doc.leeg());

    // Our own document elsewhere, moved onto the number in use: refused, nothing moves.
    ASSERT_TRUE(SaveFaktuurRegel(s, verkoop(QStringLiteral("000121")), doc).ok());
    const QString eigen = dump();
    EXPECT_EQ(SaveFaktuurRegel(s, verkoop(QStringLiteral("000120")), doc).status, FaktuurRegelOpslag::Status::InGebruik);
    EXPECT_EQ(dump(), eigen);
    // The document still points to its old number. Had it taken the new one, the closing below
    // would look for its lines under the other writer's number.
    EXPECT_EQ(doc.boekstukNr, QStringLiteral("000121"));
    DeleteOnverwerkteJournaalpost(s, doc);
    // Equal to the first dump: the own line under 000121 is gone and the line under 000120 is as
    // it was.
    EXPECT_EQ(dump(), voor) << "the other writer's line stays";
}

TEST_F(InvoiceDocumentTest, TheThousandthLineAndAJournalThatIsGoneWriteNothing)
{
    {
        // One transaction makes the 999 inserts a single commit, which keeps the preparation
        // short.
        db::Transaction tx(s.database());
        for (int i = 1; i <= 999; ++i)
            regel(QStringLiteral("000120"), i, true);
        tx.commit();
    }
    const QString voor = dump();
    FaktuurDocument doc;
    const FaktuurRegelOpslag r = SaveFaktuurRegel(s, verkoop(), doc);
    // The next line would be number 1000, which doesn't fit the three digits in the key. Posted
    // lines use up numbers too, though they aren't the document's own.
    EXPECT_EQ(r.status, FaktuurRegelOpslag::Status::TeveelRegels);
    EXPECT_EQ(r.melding, QStringLiteral("Een journaalpost kan niet meer dan 999 regels bevatten."));
    EXPECT_EQ(dump(), voor);

    // A number without lines, so the limit of 999 can't be the reason for this refusal.
    FaktuurKop weg = verkoop(QStringLiteral("000130"));
    weg.dagboekKode = 9;
    const FaktuurRegelOpslag g = SaveFaktuurRegel(s, weg, doc);
    EXPECT_EQ(g.status, FaktuurRegelOpslag::Status::DagboekWeg);
    EXPECT_EQ(g.melding, QStringLiteral("Het gekozen dagboek is niet (meer) aanwezig."));
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(doc.leeg());
}

// Stored again with another number: the own lines move there in their order and take the
// header's journal, period, date, relation and invoice number.
TEST_F(InvoiceDocumentTest, StoringAgainMovesTheOwnLinesToAChangedNumber)
{
    FaktuurDocument doc;
    ASSERT_TRUE(SaveFaktuurRegel(s, verkoop(QStringLiteral("001005")), doc).ok());
    regel(QStringLiteral("001005"), 2, false, QStringLiteral("C"), Currency::fromCents(10000));
    regel(QStringLiteral("001005"), 3, false, QStringLiteral("C"), Currency::fromCents(2100));
    doc.regels = {1, 2, 3};
    regel(QStringLiteral("001012"), 1, true); // a posted line of the new number stays
    FaktuurKop kop = verkoop(QStringLiteral("001012"));
    kop.faktnr = QStringLiteral("A-18");
    kop.periode = 2;
    kop.boekingsDatum = QStringLiteral("20120210");
    const FaktuurRegelOpslag r = SaveFaktuurRegel(s, kop, doc);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // The lines are moved and not copied: nothing stays behind under the old number.
    EXPECT_TRUE(regels(QStringLiteral("001005")).empty());
    const auto rijen = regels(QStringLiteral("001012"));
    ASSERT_EQ(rijen.size(), 4u);
    EXPECT_TRUE(rijen[0].MutatieGeboekt);
    EXPECT_EQ(rijen[1].BoekStukRecordTeller, QStringLiteral("001012002"));
    // The amount line is stored again and gets the form with spaces, which leaves room for the
    // first four digits of 001012.
    EXPECT_EQ(rijen[1].Omschrijving, QStringLiteral("Mutatieboeking - boekstuk 0010"));
    EXPECT_EQ(rijen[2].Bedrag, Currency::fromCents(10000));
    EXPECT_EQ(rijen[3].Bedrag, Currency::fromCents(2100));
    // Starts at 1 to pass over the posted line, which keeps its own fields.
    for (std::size_t i = 1; i < rijen.size(); ++i) {
        EXPECT_EQ(rijen[i].FAKTNR, QStringLiteral("A-18"));
        EXPECT_EQ(rijen[i].Periode, 2);
        EXPECT_EQ(rijen[i].BoekingsDatum, QStringLiteral("20120210"));
    }
    EXPECT_EQ(doc.boekstukNr, QStringLiteral("001012"));
    EXPECT_EQ(doc.regelOffset, 1);
    EXPECT_EQ(doc.regels, (std::vector<int>{2, 3, 4}));
    // The counter lines of 100,00 and 21,00 credit still count after the move; the amount line and
    // the posted line don't.
    EXPECT_EQ(Geboekt(s, doc), Currency::fromCents(-12100));
}

TEST_F(InvoiceDocumentTest, AFailureAtAnyWriteOfStoringMovingOrClosingLeavesEveryTable)
{
    // Turns a database error into false, so a write that fails looks like any other attempt that
    // didn't succeed. The action is captured by value because the returned function outlives the
    // call.
    auto probeer = [&](auto actie) {
        return [actie]() {
            try {
                return actie();
            } catch (const db::DbError&) {
                return false;
            }
        };
    };
    FaktuurDocument doc;
    QString voor = dump();
    FaktuurDocument kopie = doc;
    int mislukt = faalBijElkeSchrijfactie(
        s.database(), probeer([&] {
            // Each attempt starts from the untouched document, whatever a failed one did to its
            // copy. After the successful attempt the copy holds the result, and it becomes doc
            // below.
            kopie = doc;
            return SaveFaktuurRegel(s, verkoop(QStringLiteral("001005")), kopie).ok();
        }),
        [&](int n) { EXPECT_EQ(dump(), voor) << "storing, failing write " << n; });
    // The number of failed attempts is the number of writes: a first store writes the amount line
    // and nothing else.
    EXPECT_EQ(mislukt, 1);
    doc = kopie;
    regel(QStringLiteral("001005"), 2, false);
    regel(QStringLiteral("001005"), 3, false);
    doc.regels = {1, 2, 3};

    // Taken again, because the two added lines are now part of what a failed move has to leave
    // alone.
    voor = dump();
    mislukt = faalBijElkeSchrijfactie(
        s.database(), probeer([&] {
            kopie = doc;
            return SaveFaktuurRegel(s, verkoop(QStringLiteral("001012")), kopie).ok();
        }),
        [&](int n) {
            EXPECT_EQ(dump(), voor) << "moving, failing write " << n;
            // The document has to stay with the old number together with its lines, or it would
            // point to lines that aren't there.
            EXPECT_EQ(kopie.boekstukNr, QStringLiteral("001005"));
        });
    EXPECT_EQ(mislukt, 6) << "three moves and three rewrites";
    doc = kopie;

    voor = dump();
    mislukt = faalBijElkeSchrijfactie(
        s.database(), probeer([&] {
            kopie = doc;
            DeleteOnverwerkteJournaalpost(s, kopie);
            return true;
        }),
        [&](int n) { EXPECT_EQ(dump(), voor) << "closing, failing write " << n; });
    // One delete for each of the three own lines; a failure at the third has to bring back the
    // first two.
    EXPECT_EQ(mislukt, 3);
    EXPECT_TRUE(regels(QStringLiteral("001012")).empty());
}

// The counter line of the example: 8000 credit 121,00 with VAT code 5 computed and "BTW af te
// dragen.", on the sales VAT account of the code.
class CounterLineTest : public InvoiceDocumentTest {
protected:
    CounterLineTest()
    {
        // Runs after the base constructor, so the VAT account and the codes are added to the same
        // administration.
        s.BTWOptie = true;
        Administratie(s)
            .rekening(QStringLiteral("1520"), QStringLiteral("Af te dragen BTW"))
            .btwCode(4, QStringLiteral("21"), {.exclusief = true, .verkoop = QStringLiteral("0")})
            .btwCode(5, QStringLiteral("21"), {.exclusief = false, .verkoop = QStringLiteral("1520")});
    }
    // The VAT is passed in ready-made and not calculated here, so each caller has to give an
    // amount and a VAT that fit the code: 121,00 with 21,00 for code 5, 100,00 with 21,00 for code
    // 4, and 0 with code -1.
    static entry::RegelWaarden omzet(int code = 5, std::int64_t centen = 12100, std::int64_t btw = 2100)
    {
        entry::RegelWaarden w;
        w.grootboekReknr = QStringLiteral("8000");
        w.omschrijving = QStringLiteral("Verhuur zaal");
        w.dcKode = QStringLiteral("C");
        w.bedrag = Currency::fromCents(centen);
        w.btwBedrag = Currency::fromCents(btw);
        w.btwKode = code;
        w.richting = entry::BtwRichting::TeBetalen;
        return w;
    }
    FaktuurDocument doc;
    void SetUp() override { ASSERT_TRUE(SaveFaktuurRegel(s, verkoop(), doc).ok()); }
};

TEST_F(CounterLineTest, ACounterLineCarriesItsVatAndTheHeadersRelationAndBalancesTheInvoice)
{
    const FaktuurRegelOpslag r = SaveTegenregel(s, verkoop(), omzet(), doc);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    const auto rijen = regels(QStringLiteral("000120"));
    ASSERT_EQ(rijen.size(), 2u);
    const JournaalRegel& j = rijen[1];
    EXPECT_EQ(j.BoekStukRecordTeller, QStringLiteral("000120002"));
    EXPECT_EQ(j.Bedrag, Currency::fromCents(12100));
    // Code 5 is inclusive: 121,00 less 21,00 leaves 100,00, while Bedrag keeps the full amount.
    EXPECT_EQ(j.BTWEXBedrag, Currency::fromCents(10000));
    EXPECT_EQ(j.BtwBedrag, Currency::fromCents(2100));
    EXPECT_EQ(j.BTWKODE, 5);
    EXPECT_TRUE(j.BTWOptieTeBetalen);
    EXPECT_FALSE(j.BTWOptieTeVorderen);
    EXPECT_EQ(j.BTWRekNr, QStringLiteral("1520"));
    EXPECT_FALSE(j.SubAdmin);
    EXPECT_EQ(j.relnr, QStringLiteral("1001"));
    EXPECT_EQ(j.FAKTNR, QStringLiteral("A-17"));
    EXPECT_EQ(doc.regels, (std::vector<int>{1, 2}));
    EXPECT_EQ(TeBoeken(verkoop()), Currency::fromCents(12100));
    // Counted with its VAT, so a line of 121,00 balances the invoice without a separate line for
    // the 21,00.
    EXPECT_EQ(Geboekt(s, doc), Currency::fromCents(-12100));
    EXPECT_EQ(NogTeBoeken(TeBoeken(verkoop()), Geboekt(s, doc)), Currency());

    // Changed at its list position: the same row, the new amount.
    ASSERT_TRUE(SaveTegenregel(s, verkoop(), omzet(5, 6050, 1050), doc, 2).ok());
    EXPECT_EQ(regels(QStringLiteral("000120")).size(), 2u);
    EXPECT_EQ(Geboekt(s, doc), Currency::fromCents(-6050));
}

// Code 4 names account "0", which is none: code 5's account stands in. With code 5's "0" too
// there is no VAT account, and the line is refused.
TEST_F(CounterLineTest, AVatAccountOfZeroIsNoneAndWithoutOneTheLineIsRefused)
{
    const FaktuurRegelOpslag r = SaveTegenregel(s, verkoop(), omzet(4, 10000, 2100), doc);
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    EXPECT_EQ(regels(QStringLiteral("000120")).back().BTWRekNr, QStringLiteral("1520"));

    // Changes every code, so the account of code 5 can't stand in either.
    s.database().execute(QStringLiteral("UPDATE BTWKodering SET GrootboekreknrVerkoop = '0'"));
    const QString voor = dump();
    const FaktuurRegelOpslag g = SaveTegenregel(s, verkoop(), omzet(4, 10000, 2100), doc);
    EXPECT_EQ(g.melding, QStringLiteral("Bij deze BTW-code is geen BTW-rekening ingesteld."));
    EXPECT_EQ(dump(), voor);
    // The amount line and the counter line stored before; the refused line didn't get into the
    // list.
    EXPECT_EQ(doc.regels.size(), 2u);
    // Without VAT no account is needed.
    EXPECT_TRUE(SaveTegenregel(s, verkoop(), omzet(-1, 1000, 0), doc).ok());
}

TEST_F(CounterLineTest, DeletingALineMovesOnlyTheOwnLinesAfterIt)
{
    // Counter lines of 10,00, 20,00 and 30,00 at positions 2, 3 and 4; the differing amounts show
    // afterwards which line went.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(SaveTegenregel(s, verkoop(), omzet(-1, 1000 * (i + 1), 0), doc).ok());
    // A failure at any write of the delete and the renumbering leaves every table.
    const QString vooraf = dump();
    FaktuurDocument kopie = doc;
    const int mislukt = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            kopie = doc;
            try {
                // Position 3 is the line of 20,00. The line of 30,00 behind it takes over number
                // 3, so the own lines stay without a gap.
                return DeleteTegenregel(s, kopie, 3);
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), vooraf) << "failing write " << n; });
    EXPECT_EQ(mislukt, 2) << "the delete and the one line after it";
    doc = kopie;
    EXPECT_EQ(doc.regels, (std::vector<int>{1, 2, 3}));
    auto rijen = regels(QStringLiteral("000120"));
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_EQ(rijen[2].BoekStukRecordTeller, QStringLiteral("000120003"));
    EXPECT_EQ(rijen[2].Bedrag, Currency::fromCents(3000)) << "the former line 4";

    // Posted 1, 2 and 4 beneath own lines 5 to 7: deleting line 6 leaves the posted ones alone.
    DeleteOnverwerkteJournaalpost(s, doc);
    // Number 3 is left free on purpose: own lines follow the highest posted number, 4, and don't
    // fill the gap.
    for (int i : {1, 2, 4})
        regel(QStringLiteral("000130"), i, true);
    FaktuurDocument ander;
    ASSERT_TRUE(SaveFaktuurRegel(s, verkoop(QStringLiteral("000130")), ander).ok());
    ASSERT_TRUE(SaveTegenregel(s, verkoop(QStringLiteral("000130")), omzet(-1, 1000, 0), ander).ok());
    ASSERT_TRUE(SaveTegenregel(s, verkoop(QStringLiteral("000130")), omzet(-1, 2000, 0), ander).ok());
    EXPECT_EQ(ander.regels, (std::vector<int>{5, 6, 7}));
    const QString voor = dump();
    EXPECT_FALSE(DeleteTegenregel(s, ander, 1)) << "the amount line is not a counter line";
    EXPECT_EQ(dump(), voor);
    ASSERT_TRUE(DeleteTegenregel(s, ander, 2));
    EXPECT_EQ(ander.regels, (std::vector<int>{5, 6}));
    rijen = regels(QStringLiteral("000130"));
    ASSERT_EQ(rijen.size(), 5u);
    EXPECT_EQ(rijen[2].RecordTeller, 4);
    EXPECT_TRUE(rijen[2].MutatieGeboekt);
    EXPECT_EQ(rijen[4].RecordTeller, 6);
    EXPECT_EQ(rijen[4].Bedrag, Currency::fromCents(2000));
}

} // namespace
} // namespace tv::test
