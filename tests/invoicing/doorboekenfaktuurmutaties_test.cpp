// Posting the invoice queue: the entry built from the queue (roles, folding by numeric value,
// the refusals that keep an amount from being lost), the header checks, the screen driven
// through its widgets, the two report layouts on the recording printer, and the posting with
// its mutations, balances, counters, failures and a second connection.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/DatabaseDump.h"
#include "support/Invarianten.h"
#include "support/Lijsten.h"
#include "support/PaginaDump.h"
#include "support/Typen.h"

#include "invoicing/DoorboekenFaktuurmutaties.h"
#include "invoicing/DoorboekenFaktuurmutatiesRapport.h"
#include "invoicing/frmDoorboekenFaktuurmutaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "shell/Dispatch.h"

#include <QtTest/QTest>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::test {
namespace {

using namespace invoicing;

// ---- the entry as a function of the queue and the table

struct Groep {
    // The account as text, just as a queue row may carry it: with leading zeros ("08000"), as "0"
    // or empty. The last two are normal on a closing row, but on a line row they make the builder
    // refuse the entry.
    const char* reknr;
    // True for a line row, which brings revenue, net amount and discount into the entry. False for
    // a closing row, from which the entry takes the VAT.
    bool regelrij;
    // All amounts are whole cents. The high and zero discounts come after the VAT amounts and have
    // defaults, so most initialisers below stop after five amounts: {"8000", true, 10000, 9000,
    // 1000, 0, 0} is 100,00 gross, 90,00 net and 10,00 low discount.
    std::int64_t bruto, netto, kortingLaag, btwLaag, btwHoog;
    std::int64_t kortingHoog = 0, kortingNul = 0;
};

// Turns the compact rows into the queue type the builder reads, without a database. Each Groep
// becomes one group standing for one queue row, so the count of the queue equals the number of
// rows passed in.
Faktuurwachtrij wachtrij(std::initializer_list<Groep> groepen)
{
    Faktuurwachtrij w;
    for (const Groep& g : groepen) {
        FaktuurmutatieGroep f;
        f.GrootboekReknr = QString::fromLatin1(g.reknr);
        f.regelrij = g.regelrij;
        // Cents become an amount by dividing by 100.0; 840 gives 8,40. The divisor must be a
        // floating-point number, because an integer division would drop the cents.
        f.Faktuurbedrag = euro(g.bruto / 100.0);
        f.Nettobedrag = euro(g.netto / 100.0);
        f.KortingBedragLaag = euro(g.kortingLaag / 100.0);
        f.KortingBedragHoog = euro(g.kortingHoog / 100.0);
        f.KortingBedragNul = euro(g.kortingNul / 100.0);
        f.BTWBedragLaag = euro(g.btwLaag / 100.0);
        f.BTWBedragHoog = euro(g.btwHoog / 100.0);
        f.aantal = 1;
        // Has to agree with the net amount set above, since it says whether this group has a net
        // amount other than zero. A group with net 0, as in the nothing-to-book test, gets 0 here.
        f.nettoNietNul = g.netto != 0 ? 1 : 0;
        // Every group gets the same invoice number, which is why the refusal messages expected
        // below all speak of factuur 57.
        f.Faktuurnr = QStringLiteral("57");
        w.groepen.push_back(f);
        ++w.aantal;
    }
    return w;
}

// Builds the chart of accounts for the builder tests. An account left out of the list counts as
// missing from the chart, which is how the refusal cases get their missing accounts.
RekeningTabel tabel(std::initializer_list<const char*> rekeningen)
{
    RekeningTabel t;
    for (const char* r : rekeningen)
        t.voegToe(QString::fromLatin1(r), QStringLiteral("Rek ") + QString::fromLatin1(r));
    return t;
}

// The accounts that play a part in the entry apart from revenue: the journal's own account, the
// two VAT accounts and the three discount accounts. All of them are in Standaard, so a refusal
// comes only from what a test changes afterwards.
JournaalpostRollen rollen(bool btw = true)
{
    JournaalpostRollen r;
    r.dagboekReknr = QStringLiteral("1300");
    r.btwOptie = btw;
    r.btwRekeningLaag = QStringLiteral("1600");
    r.btwRekeningHoog = QStringLiteral("1610");
    r.kortingHoog = QStringLiteral("8110");
    r.kortingLaag = QStringLiteral("8100");
    r.kortingNul = QStringLiteral("8120");
    return r;
}

// The entry's lines as "account side amount".
std::vector<std::string> regels(const JournaalpostOpbouw& o)
{
    // Dividing the raw value by 100 gives cents, as the raw value counts four decimals: 148,40 is
    // 1484000 raw and appears as "1300 D 14840". Lines keep the order of the entry, so comparing
    // them also checks the order by account.
    std::vector<std::string> r;
    for (const JournaalpostRegel& l : o.post.regels)
        r.push_back((l.GrootboekReknr + u' ' + l.DCKode + u' ' + QString::number(l.bedrag.raw() / 100)).toStdString());
    return r;
}

// Deduced as an initializer_list, whose backing array lives as long as this constant, so it can be
// handed to tabel() in every test. The accounts 0, 1399, 8199 and 8999 used in the refusal cases
// are deliberately absent from it.
const auto Standaard = {"1300", "1600", "1610", "8000", "8100", "8110", "8120"};

TEST(EntryBuilder, TheRolesGiveTheEntryAndTheSidesFollowTheSign)
{
    using R = std::vector<std::string>;
    // One queue with the entry expected from it. The name is printed with each failure, because
    // all cases run through the same loop.
    struct Geval {
        const char* naam;
        Faktuurwachtrij w;
        bool btw;
        R verwacht;
        std::int64_t totaal; // cents on each side
    };
    // In the first case the journal account gets the net of the line rows plus VAT: 9000 + 5000 +
    // 840 = 14840. Revenue is the gross 10000 + 5000 = 15000. The closing row repeats the invoice
    // totals, and these must not be added again: the discount stays 1000 and not 2000. Both sides
    // come to 15840.
    const Geval gevallen[] = {
        // Two line rows on 8000 (one with 10,00 low discount) and the closing row with 8,40 VAT.
        {"example", wachtrij({{"8000", true, 10000, 9000, 1000, 0, 0}, {"8000", true, 5000, 5000, 0, 0, 0},
                              {"0", false, 15000, 14000, 1000, 840, 0}}),
         true, R{"1300 D 14840", "1600 C 840", "8000 C 15000", "8100 D 1000"}, 15840},
        // The high-rate and the zero-rate discount each on the debit side of its own account.
        {"high and zero discount", wachtrij({{"8000", true, 10000, 8500, 0, 0, 0, 1000, 500},
                                             {"0", false, 10000, 8500, 0, 0, 0, 1000, 500}}),
         true, R{"1300 D 8500", "8000 C 10000", "8110 D 1000", "8120 D 500"}, 10000},
        // The VAT option off: no VAT lines, the journal account carries the net amounts only.
        {"vat off", wachtrij({{"8000", true, 10000, 10000, 0, 0, 0}, {"0", false, 10000, 10000, 0, 2100, 600}}), false,
         R{"1300 D 10000", "8000 C 10000"}, 10000},
        // A credit invoice: the revenue goes to the debit side, the journal account to the credit.
        {"credit", wachtrij({{"8000", true, -5000, -5000, 0, 0, 0}, {"0", false, -5000, -5000, 0, 0, -950}}), true,
         R{"1300 C 5950", "1610 D 950", "8000 D 5000"}, 5950},
        // "0800" and "800" are one account; a closing row with an account adds only its VAT.
        {"numeric value", wachtrij({{"08000", true, 2000, 2000, 0, 0, 0}, {"8000", true, 3000, 3000, 0, 0, 0},
                                    {"", false, 0, 0, 0, 300, 0}}),
         true, R{"1300 D 5300", "1600 C 300", "8000 C 5000"}, 5300},
    };
    for (const Geval& g : gevallen) {
        // Each case uses the same chart and roles, with only the VAT option varying. With the
        // option off, the 2100 and 600 cents of VAT on the closing row leave no trace, not even in
        // the amount of the journal account.
        const JournaalpostOpbouw o = BouwJournaalpost(g.w, tabel(Standaard), rollen(g.btw));
        // An assertion and not an expectation, so a refused build stops the test here with the
        // builder's own message instead of going on to compare an entry that was never made.
        ASSERT_EQ(o.status, JournaalpostOpbouw::Status::Opgebouwd) << g.naam << o.melding.toStdString();
        EXPECT_EQ(regels(o), g.verwacht) << g.naam;
        // The totals are kept in the entry itself, apart from its lines, and are checked against
        // the same figure on both sides. A wrong total on one side therefore shows up even when
        // the lines are right.
        EXPECT_EQ(o.post.debet, euro(g.totaal / 100.0)) << g.naam;
        EXPECT_EQ(o.post.credit, euro(g.totaal / 100.0)) << g.naam;
    }
}

// An account in two roles carries both amounts: the entry still balances.
TEST(EntryBuilder, AnAccountInTwoRolesAddsTheAmounts)
{
    // The local copy of the roles is changed, so the two roles share account 1600 in this test
    // only.
    JournaalpostRollen r = rollen();
    r.kortingLaag = r.btwRekeningLaag; // discount and VAT on one account
    const JournaalpostOpbouw o = BouwJournaalpost(
        wachtrij({{"8000", true, 10000, 9000, 1000, 0, 0}, {"0", false, 10000, 9000, 1000, 540, 0}}), tabel(Standaard), r);
    ASSERT_EQ(o.status, JournaalpostOpbouw::Status::Opgebouwd);
    // 1600: 10,00 discount debit less 5,40 VAT credit.
    EXPECT_EQ(regels(o), (std::vector<std::string>{"1300 D 9540", "1600 D 460", "8000 C 10000"}));
    // The journal account carries 90,00 net plus 5,40 VAT, which is 95,40. With the 4,60 left on
    // 1600 the debit side is 100,00, equal to the revenue. If the second role replaced the first
    // amount on 1600 instead of adding to it, the two sides would differ.
    EXPECT_TRUE(o.post.inEvenwicht());
}

TEST(EntryBuilder, AnAmountWithoutItsAccountRefusesTheWholeEntry)
{
    struct Geval {
        const char* naam;
        Faktuurwachtrij w;
        // Alters the roles for this case only. It works on a fresh copy in the loop, so one case
        // cannot influence the next.
        std::function<void(JournaalpostRollen&)> rol;
        const char* melding;
    };
    // For the cases where the roles stay complete and the missing account comes from the queue
    // itself.
    const auto gewoon = [](JournaalpostRollen&) {};
    // Apart from the journal account case, each queue also holds a good row on 8000, so the
    // builder has something to book and must still refuse everything for the one amount it cannot
    // place. A VAT account counts as missing when it is "0" as well as when it is empty, and its
    // message names the VAT code, 3 for low and 5 for high, not the account.
    const Geval gevallen[] = {
        {"journal account", wachtrij({{"8000", true, 100, 100, 0, 0, 0}}),
         [](JournaalpostRollen& r) { r.dagboekReknr = QStringLiteral("1399"); },
         "De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema."},
        {"revenue not in the chart", wachtrij({{"8000", true, 100, 100, 0, 0, 0}, {"8999", true, 100, 100, 0, 0, 0}}),
         gewoon, "Grootboekrekening 8999 van factuur 57 ontbreekt in het rekeningschema."},
        {"line row on account 0", wachtrij({{"8000", true, 100, 100, 0, 0, 0}, {"0", true, 100, 100, 0, 0, 0}}), gewoon,
         "Grootboekrekening 0 van factuur 57 ontbreekt in het rekeningschema."},
        {"line row without account", wachtrij({{"8000", true, 100, 100, 0, 0, 0}, {"", true, 100, 100, 0, 0, 0}}), gewoon,
         "Grootboekrekening  van factuur 57 ontbreekt in het rekeningschema."},
        {"low VAT account", wachtrij({{"8000", true, 100, 100, 0, 0, 0}, {"0", false, 0, 0, 0, 6, 0}}),
         [](JournaalpostRollen& r) { r.btwRekeningLaag = QStringLiteral("0"); },
         "De BTW-rekening (verkoop) van BTW-code 3 ontbreekt in het rekeningschema."},
        {"high VAT account", wachtrij({{"8000", true, 100, 100, 0, 0, 0}, {"0", false, 0, 0, 0, 0, 19}}),
         [](JournaalpostRollen& r) { r.btwRekeningHoog.clear(); },
         "De BTW-rekening (verkoop) van BTW-code 5 ontbreekt in het rekeningschema."},
        {"discount account", wachtrij({{"8000", true, 100, 90, 10, 0, 0}}),
         [](JournaalpostRollen& r) { r.kortingLaag = QStringLiteral("8199"); },
         "De grootboekrekening KORTINGLAAG ontbreekt in het rekeningschema."},
    };
    for (const Geval& g : gevallen) {
        JournaalpostRollen r = rollen();
        g.rol(r);
        const JournaalpostOpbouw o = BouwJournaalpost(g.w, tabel(Standaard), r);
        EXPECT_EQ(o.status, JournaalpostOpbouw::Status::Geweigerd) << g.naam;
        EXPECT_EQ(o.melding, QString::fromUtf8(g.melding)) << g.naam;
        // A refusal hands back no lines at all, so a caller cannot show or post an entry with an
        // amount left out.
        EXPECT_TRUE(o.post.regels.empty()) << g.naam;
    }
    // Every missing account of one build in one message, in the order the entry meets them.
    JournaalpostRollen alles = rollen();
    // Three roles are spoiled here and the queue adds a fourth missing account, 8999. The journal
    // account itself is reported first although the queue is what refers to 8999.
    alles.dagboekReknr = QStringLiteral("1399");
    alles.btwRekeningLaag = QStringLiteral("0");
    alles.kortingLaag = QStringLiteral("8199");
    const JournaalpostOpbouw o = BouwJournaalpost(
        wachtrij({{"8999", true, 100, 90, 10, 0, 0}, {"0", false, 100, 90, 10, 6, 0}}), tabel(Standaard), alles);
    EXPECT_EQ(o.status, JournaalpostOpbouw::Status::Geweigerd);
    // With several accounts missing, the message gets a leading sentence and one bullet per
    // account. In the cases above, with one account missing, it is the bare sentence without a
    // bullet.
    EXPECT_EQ(o.melding, QStringLiteral("De journaalpost kan niet worden opgebouwd:\r\n"
                                        "\r\n* De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema."
                                        "\r\n* Grootboekrekening 8999 van factuur 57 ontbreekt in het rekeningschema."
                                        "\r\n* De BTW-rekening (verkoop) van BTW-code 3 ontbreekt in het rekeningschema."
                                        "\r\n* De grootboekrekening KORTINGLAAG ontbreekt in het rekeningschema."));
    EXPECT_TRUE(o.post.regels.empty());
    // A VAT account that is not set does not matter while there is no VAT on it.
    JournaalpostRollen r = rollen();
    // The queue below has a line row without VAT and no closing row, so the empty high VAT account
    // is not needed and the build succeeds. The check on roles follows the amounts, not the
    // settings.
    r.btwRekeningHoog.clear();
    EXPECT_EQ(BouwJournaalpost(wachtrij({{"8000", true, 100, 100, 0, 0, 0}}), tabel(Standaard), r).status,
              JournaalpostOpbouw::Status::Opgebouwd);
}

TEST(EntryBuilder, NothingToBookWithoutANetAmountOnAnAccount)
{
    // Three queues with nothing to book: an empty one, one with only a closing row although it
    // carries net and VAT, and one whose line row is discounted to zero (gross 100, net 0). The
    // chart and the roles are complete, so the status cannot be confused with a refusal.
    for (const Faktuurwachtrij& w : {wachtrij({}), wachtrij({{"0", false, 100, 100, 0, 600, 0}}),
                                     wachtrij({{"8000", true, 100, 0, 100, 0, 0}})})
        EXPECT_EQ(BouwJournaalpost(w, tabel(Standaard), rollen()).status, JournaalpostOpbouw::Status::NietsTeBoeken);
}

// ---- the administration

class InvoicePosting : public PrintTest {
protected:
    // Fixes today at 15 March 2024, inside the fiscal year 2024. The proposed date "15 mrt 2024",
    // the period 3 and the posted date 20240315 in the tests below all follow from this clock, and
    // changing it breaks them.
    InvoicePosting()
    {
        adm.klok.zet(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        s.HuidigBoekjaar = QStringLiteral("2024");
        s.BTWOptie = true;
        s.PositiesBoeknr = 4;
    }
    // Whatever a test posted or refused, on a fixture without balances or relations of its own:
    // the balances equal the mutations, every document balances, and the relations' balances
    // equal their open items.
    void TearDown() override
    {
        // The screen is destroyed before the checks, so they run on the database as the test left
        // it.
        f.reset();
        EXPECT_TRUE(adm.ui.allShown());
        ExpectBoekingInvarianten(s.database(), voor);
    }
    // Compared in TearDown with the balances after the test. A test that brings in a mutation
    // without its balance must fill this after adding that mutation and before posting; otherwise
    // the fixture's own difference is taken for a posting error.
    Boekenstand voor; // nothing: the fixture's balances are its mutations, until a test takes them

    // A complete set of settings to start from. A test that needs a gap changes the returned copy
    // and passes it to boek(i). The debtors' account 1300 is also the account of both sales
    // journals.
    InstellingVelden instellingen()
    {
        return {.boekjaar = QStringLiteral("2024"), .btwOptie = true, .positiesBoeknr = 4,
                .debiteuren = QStringLiteral("1300"), .kortingHoog = QStringLiteral("8110"),
                .kortingLaag = QStringLiteral("8100"), .kortingNul = QStringLiteral("8120")};
    }
    // Fills the administration with chart, journals and VAT codes, and must run before open(),
    // which reads them. Journal 1 stands at document number 0041, so the screen proposes 0042. Its
    // stored period is 2, so the 3 seen later can only come from the booking date. The screen
    // lists journals 1 and 10 but not the purchase journal 20.
    void boek(const InstellingVelden& i)
    {
        Administratie a(s);
        a.instellingen(i)
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("BTW laag tarief"))
            .rekening(QStringLiteral("1610"), QStringLiteral("BTW hoog tarief"))
            .rekening(QStringLiteral("8***"), QStringLiteral("Opbrengsten"))
            .rekening(QStringLiteral("8000"), QStringLiteral("Omzet collecteboekjes"), {.soort = 1})
            .rekening(QStringLiteral("8100"), QStringLiteral("Korting laag"), {.soort = 1})
            .rekening(QStringLiteral("8110"), QStringLiteral("Korting hoog"), {.soort = 1})
            .rekening(QStringLiteral("8120"), QStringLiteral("Korting nul"), {.soort = 1})
            .dagboek(1, QStringLiteral("Verkoopboek"),
                     {.reknr = QStringLiteral("1300"), .boekstukNr = QStringLiteral("0041"), .periode = QStringLiteral("2")})
            .dagboek(10, QStringLiteral("VERKOOP 2"), {.reknr = QStringLiteral("1300"), .boekstukNr = QStringLiteral("0007")})
            .dagboek(20, QStringLiteral("Inkoopboek"), {.reknr = QStringLiteral("1400")})
            .btwCode(1, QStringLiteral("0,00"))
            .btwCode(2, QStringLiteral("6,00"), {.verkoop = QStringLiteral("1600")})
            .btwCode(3, QStringLiteral("6,00"), {.exclusief = true, .verkoop = QStringLiteral("1600")})
            .btwCode(4, QStringLiteral("19,00"), {.verkoop = QStringLiteral("1610")})
            .btwCode(5, QStringLiteral("19,00"), {.exclusief = true, .verkoop = QStringLiteral("1610")});
    }
    void boek() { boek(instellingen()); }
    // The example invoice: two line rows on 8000 and its closing row with 8,40 low VAT.
    void voorbeeldFactuur(const QString& nr = QStringLiteral("57"), const QString& relnr = QStringLiteral("1234"))
    {
        // The closing row on account 0 repeats the totals of the line rows: 100 + 50 = 150 gross,
        // 90 + 50 = 140 net and 10 discount. It adds the VAT, 6% of 140,00 = 8,40. Each call adds
        // three queue rows, which is the count the screen shows and the tests check.
        Administratie a(s);
        a.faktuurMutatie({.relnr = relnr, .faktuurnr = nr, .faktuurbedrag = euro(100), .nettobedrag = euro(90),
                          .kortingLaag = euro(10), .grootboekReknr = QStringLiteral("8000"), .artikelNr = QStringLiteral("100")})
            .faktuurMutatie({.relnr = relnr, .faktuurnr = nr, .faktuurbedrag = euro(50), .nettobedrag = euro(50),
                             .grootboekReknr = QStringLiteral("8000"), .artikelNr = QStringLiteral("101")})
            .faktuurMutatie({.relnr = relnr, .faktuurnr = nr, .faktuurbedrag = euro(150), .nettobedrag = euro(140),
                             .kortingLaag = euro(10), .btwLaag = euro(8.4), .grootboekReknr = QStringLiteral("0"),
                             .artikelNr = QStringLiteral("0")});
    }

    // Gives the first column of the first row, and a default value when the query finds no row. A
    // misspelled key in a WHERE clause therefore surfaces as a failed comparison, not as an error.
    db::Value waarde(const QString& q, const std::vector<db::Value>& p = {})
    {
        auto r = s.database().query(q, p);
        return r.next() ? r.value(0) : db::Value();
    }
    // A table name cannot be bound as a query parameter, so it is put into the SQL text. Pass only
    // fixed names, as the tests do.
    std::int64_t rijen(const char* tabel)
    {
        return waarde(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabel))).toInt();
    }
    // The contents of the database as one text. Comparing two dumps shows a change in any table
    // they cover, so a test need not know which tables a posting touches.
    QString dump() { return dumpDatabase(s.database()); }

    // Opens the screen on whatever is in the database at this moment, so queue and settings must
    // be filled in first. Messages that opening gives have to be announced before this call. The
    // window is activated because the tests depend on real focus and key events.
    void open()
    {
        f = std::make_unique<frmDoorboekenFaktuurmutaties>(s);
        f->show();
        f->activateWindow();
        QApplication::processEvents();
    }
    // The row is the position in the list as it is sorted now, not the journal code; in the
    // opening order, row 0 is journal 01. The choice empties the list, so it can be made once per
    // opening.
    void kiesDagboek(int rij)
    {
        klikLijstRij(f->lvwAlgemeen(), rij);
        QApplication::processEvents();
    }
    // Replaces the text of a field by keystrokes and leaves the focus in it. What the screen does
    // on leaving the field happens only when the focus moves on, for example by typing in another
    // field. An empty text leaves the field empty, thanks to the Backspace.
    void typ(int veld, const QString& tekst)
    {
        QLineEdit* e = f->usertext(veld);
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, tekst);
    }
    // Reads the entry list as shown: account, name, debit, credit. The row of dashes and the row
    // with the totals are included, so four entry lines give six rows and back() is the totals
    // row.
    std::vector<QStringList> journaal() const
    {
        std::vector<QStringList> r;
        for (int i = 0; i < aantalRijen(f->lvwJournaal()); ++i)
            r.push_back({cel(f->lvwJournaal(), i, 0), cel(f->lvwJournaal(), i, 1), cel(f->lvwJournaal(), i, 2),
                         cel(f->lvwJournaal(), i, 3)});
        return r;
    }
    // Opens the screen on the example, chooses journal 01 and builds the entry.
    void opgebouwd()
    {
        open();
        kiesDagboek(0);
        klik(f->cmdExecute());
    }

    // Empty until open() is called. Tests that never open the screen leave it so, and the reset in
    // TearDown then does nothing.
    std::unique_ptr<frmDoorboekenFaktuurmutaties> f;
};

TEST_F(InvoicePosting, TheMenuEntryOpensTheScreenAndItsCloseRebuildsTheReminders)
{
    // Looks the id up in the table of menu actions without opening a window. The form's name and
    // the follow-up after closing are plain data there, and a renamed form or a lost follow-up
    // shows here.
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_Doorboekenfaktuurmutaties"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmDoorboekenFaktuurmutaties"));
    EXPECT_EQ(a->nazorg, shell::Nazorg::Reminder);
}

TEST_F(InvoicePosting, AnEmptyQueueBlocksTheScreenWithOnlyCloseUsable)
{
    boek();
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    // Field 4 holds the number of queued rows. With an empty queue it stays empty and does not
    // show "0".
    EXPECT_TRUE(f->usertext(4)->text().isEmpty());
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    EXPECT_FALSE(f->lvwAlgemeen()->isEnabled());
    EXPECT_TRUE(f->zoekText()->isReadOnly()); // locked
    for (QPushButton* b : {f->cmdExecute(), f->cmdPrinten(), f->cmdDoorboeken()})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose()->isEnabled());
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

// The message names the accounts that are missing, and only those: a debtors' account that
// is set is not listed.
TEST_F(InvoicePosting, AMissingSettingsAccountIsToldAndNothingCanBeBuilt)
{
    InstellingVelden i = instellingen();
    // An account of only zeros counts as not set, exactly like the empty one below. KORTINGLAAG
    // and the debtors' account keep their values and must stay out of the message.
    i.kortingNul = QStringLiteral("00000000");
    i.kortingHoog = QString();
    boek(i);
    voorbeeldFactuur();
    // Announced before open(), because the message appears while the screen is opening.
    adm.ui.expectMessage(QStringLiteral("De volgende grootboekrekeningen"), ui::vbOK);
    open();
    ASSERT_FALSE(adm.ui.shown().empty());
    const ShownMessage& m = adm.ui.shownAt(0);
    EXPECT_EQ(m.text, QStringLiteral("De volgende grootboekrekeningen zijn niet ingevoerd bij de gebruikersgegevens:\r\n"
                                     "\r\n* grootboekrekening KORTINGHOOG\r\n* grootboekrekening KORTINGNUL"));
    // The mask keeps the icon bits of the flags and drops the button bits, so the test fixes the
    // critical icon and leaves the rest free.
    EXPECT_EQ(m.flags & 0xF0, int(ui::vbCritical));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("3"));
    // A journal can still be chosen and its code is filled in, but the build button stays off, so
    // an entry cannot be built with discount accounts missing.
    kiesDagboek(0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("01"));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
}

TEST_F(InvoicePosting, TheSalesJournalsTheirSearchSortAndTheChoiceByClick)
{
    boek();
    voorbeeldFactuur();
    open();
    QTableView* l = f->lvwAlgemeen();
    ASSERT_EQ(aantalRijen(l), 2);
    EXPECT_EQ(cel(l, 0, 0), QStringLiteral("01"));
    EXPECT_EQ(cel(l, 0, 1), QStringLiteral("Verkoopboek"));
    EXPECT_EQ(cel(l, 1, 0), QStringLiteral("10"));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());

    // The search jumps to the row whose code or name begins with the typed text. "1" finds "10"
    // and passes over "01", since the code is compared as text with its leading zero.
    QTest::keyClicks(f->zoekText(), QStringLiteral("1"));
    ASSERT_GE(huidigeRij(l), 0);
    EXPECT_EQ(cel(l, huidigeRij(l)), QStringLiteral("10")); // the code as typed, not its value
    f->zoekText()->clear();
    // The name is searched without regard to case, and the first match in list order wins:
    // "Verkoopboek" in row 01, before "VERKOOP 2". One more letter that matches nothing clears the
    // selection, so no stale choice remains.
    QTest::keyClicks(f->zoekText(), QStringLiteral("verk"));
    EXPECT_EQ(cel(l, huidigeRij(l)), QStringLiteral("01"));
    QTest::keyClicks(f->zoekText(), QStringLiteral("x"));
    EXPECT_FALSE(rijGeselecteerd(l));

    // The list opens in order of code. The first click sorts ascending, which changes nothing
    // visible, the second descending and the third ascending again. That last click matters below,
    // where row 0 has to be journal 01.
    klikLijstKop(l, 0);
    EXPECT_EQ(cel(l, 0), QStringLiteral("01"));
    klikLijstKop(l, 0);
    EXPECT_EQ(cel(l, 0), QStringLiteral("10"));
    klikLijstKop(l, 0);
    EXPECT_EQ(cel(l, 0), QStringLiteral("01"));

    kiesDagboek(0);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("01"));
    EXPECT_EQ(f->usertext(20)->text(), QStringLiteral("Verkoopboek"));
    // One more than the 0041 stored with the journal, with the leading zeros kept to the four
    // positions set for document numbers.
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("0042"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2024"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("3")) << "the period of the date proposed";
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_EQ(aantalRijen(l), 0); // chosen once per opening
}

// Today is 15 March 2024: the date a chosen journal proposes lies in the open fiscal year.
TEST_F(InvoicePosting, TheDateProposedLiesInTheOpenYear)
{
    boek();
    voorbeeldFactuur();
    // Today lies in 2024, so that year proposes today itself. For 2025 and 2023 today falls
    // outside the year and the first of January is proposed, whether the open year is later or
    // earlier.
    for (const auto& [jaar, datum] : {std::pair{"2024", "15 mrt 2024"}, std::pair{"2025", "1 jan 2025"},
                                      std::pair{"2023", "1 jan 2023"}}) {
        SCOPED_TRACE(jaar);
        // The year is changed on the session before the screen opens, as the proposal is made when
        // the journal is chosen.
        s.HuidigBoekjaar = QLatin1String(jaar);
        open();
        kiesDagboek(0);
        EXPECT_EQ(f->usertext(2)->text(), QLatin1String(datum));
        f->close();
        // Destroys the screen before the next one is made. Assigning a new one in open() would
        // first construct it while the old one still existed.
        f.reset();
    }
}

// The booking date changed proposes its own period; a period typed over it stays.
TEST_F(InvoicePosting, TheBookingDateProposesItsPeriod)
{
    boek();
    voorbeeldFactuur();
    open();
    kiesDagboek(0);
    typOver(f->usertext(2), QStringLiteral("30-04-2024"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("30 apr 2024"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("4"));
    // 13 is no calendar month, yet it is accepted as a period. Once typed, it takes precedence
    // over the date: the change to 31 May below would otherwise propose 5.
    typOver(f->usertext(3), QStringLiteral("13"));
    typOver(f->usertext(2), QStringLiteral("31-05-2024"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("13")) << "a typed period stays";
    f->close();
}

TEST_F(InvoicePosting, AHeadClickSortsTheJournalsWithoutRegardToCase)
{
    boek();
    Administratie a(s);
    for (const auto& [kode, naam] : std::vector<std::pair<int, QString>>{
             {31, "Verkoop bank"}, {32, "Verkoop Zending"}, {33, "Verkoop Algemeen"}, {34, "Verkoop collecte"}})
        a.dagboek(kode, naam, {.reknr = QStringLiteral("1300")});
    voorbeeldFactuur();
    open();
    klikLijstKop(f->lvwAlgemeen(), 1);
    // Only a comparison without case puts "Verkoop bank" and "Verkoop collecte" before "Verkoop
    // Zending", because capitals sort before small letters by code. "Verkoopboek" comes last, as
    // the space in the other names sorts before its "b".
    EXPECT_EQ(kolomTeksten(f->lvwAlgemeen(), 1),
              QStringList({"VERKOOP 2", "Verkoop Algemeen", "Verkoop bank", "Verkoop collecte", "Verkoop Zending",
                           "Verkoopboek"}));
}

TEST_F(InvoicePosting, TheExampleBuildsFourLinesAndTheirTotals)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    using L = std::vector<QStringList>;
    // Every line fills one of the two amount columns and leaves the other empty. The sides add up
    // to 148,40 + 10,00 = 158,40 and 8,40 + 150,00 = 158,40.
    EXPECT_EQ(journaal(), (L{{"1300", "Debiteuren", "148,40", ""},
                             {"1600", "BTW laag tarief", "", "8,40"},
                             {"8000", "Omzet collecteboekjes", "", "150,00"},
                             {"8100", "Korting laag", "10,00", ""},
                             {"", "", "-------------", "-------------"},
                             {"", "Totaal", "158,40", "158,40"}}));
    // Building twice is ruled out by switching off the build button, while printing and posting
    // become available only now.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdDoorboeken()->isEnabled());
    EXPECT_EQ(f->progressBar1()->value(), 100);
    // Building writes nothing.
    EXPECT_EQ(rijen("GrootboekMutaties"), 0);
    EXPECT_EQ(rijen("FaktuurMutaties"), 3);
}

TEST_F(InvoicePosting, EmptyAndWrongHeaderFieldsAreRefusedInOrder)
{
    boek();
    voorbeeldFactuur();
    // Puts document number 0050 in use. The number typed below is "50", so the check has to
    // compare by numeric value, while its message quotes the number as typed.
    Administratie(s).mutatie(QStringLiteral("1300"), QStringLiteral("D"), euro(1), {.boekstukNr = QStringLiteral("0050")});
    voor = LeesBoekenstand(s.database()); // a one-sided mutation of the fixture, without its balance
    open();
    kiesDagboek(0);
    struct Geval {
        int veld;
        QString tekst;
        QString melding;
    };
    // Each case spoils one field and expects the message for that field alone. The period must be
    // a number in range: "-" and "20" are refused with the same text, whereas 0 is valid and is
    // posted in another test. A document number of only zeros counts as wrong, not as empty.
    const Geval gevallen[] = {
        {3, QString(), QStringLiteral("Er is nog geen periode ingegeven.")},
        {1, QString(), QStringLiteral("Er is nog geen boekstuknummer ingegeven.")},
        {3, QStringLiteral("-"), QStringLiteral("Er is geen correcte boekingsperiode ingegeven.")},
        {3, QStringLiteral("20"), QStringLiteral("Er is geen correcte boekingsperiode ingegeven.")},
        {1, QStringLiteral("00"), QStringLiteral("Er is nog geen correct boekstuknummer ingegeven.")},
        {1, QStringLiteral("50"), QStringLiteral("Het boekstuknummer '50' is reeds in gebruik.")},
    };
    for (const Geval& g : gevallen) {
        typ(g.veld, g.tekst);
        adm.ui.expectMessage(g.melding);
        klik(f->cmdExecute());
        EXPECT_EQ(adm.ui.lastShown().text, g.melding);
        EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
        // Puts both fields back to valid values, so that the next case fails on its own field and
        // not on what this one left behind.
        typ(3, QStringLiteral("3"));
        typ(1, QStringLiteral("0042"));
    }
    // An empty date gives no message on leaving; the build asks for it.
    typ(2, QString());
    // Typing in the period field moves the focus out of the empty date field. No message is
    // announced for that step; the first one expected is the one at the build.
    typ(3, QStringLiteral("3"));
    adm.ui.expectMessage(QStringLiteral("Er is nog geen boekstukdatum ingegeven."));
    klik(f->cmdExecute());
    // A year alone is no date.
    typ(2, QStringLiteral("2024"));
    adm.ui.expectMessage(QStringLiteral("Onjuiste datum ingegeven!"));
    f->usertext(3)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A refused date is wiped from the field, so the build cannot go on with half a date.
    EXPECT_TRUE(f->usertext(2)->text().isEmpty());
    typ(2, QStringLiteral("15032024"));
    f->usertext(3)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2024"));
    klik(f->cmdExecute());
    // Eight digits without separators are read as day, month and year. With the header complete
    // again the build goes through: four entry lines, the dashes and the totals.
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 6);
}

TEST(BookingDateOnLeaving, OnlyAWholeDate)
{
    TestAdministratie adm;
    const Session& s = adm.session;
    // The result is optional text. A correct date comes back in display form, a blank field comes
    // back as an empty text, and only a wrong date gives no value. A caller must keep the last two
    // apart, as only the wrong date deserves a message.
    EXPECT_EQ(BoekdatumNaVerlaten(s, QStringLiteral("15032024")), QStringLiteral("15 mrt 2024"));
    EXPECT_EQ(BoekdatumNaVerlaten(s, QStringLiteral("  ")), QString());
    // The wrong ones: a year alone, day 00, 31 February, and five and seven digits where a full
    // date without separators has eight.
    for (const char* fout : {"2024", "00032024", "31022024", "12312", "1503202"})
        EXPECT_FALSE(BoekdatumNaVerlaten(s, QString::fromLatin1(fout))) << fout;
}

// ---- the posting

TEST_F(InvoicePosting, UnprintedThePostingAsksAndNoChangesNothing)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    // This local text hides the fixture member of the same name for the rest of the test. TearDown
    // still uses the member.
    const QString voor = dump();
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbNo);
    klik(f->cmdDoorboeken());
    const ShownMessage& m = adm.ui.lastShown();
    EXPECT_EQ(m.text, NietAfgedruktVraag);
    // The second button, No, is the default, so pressing Enter without reading does not post an
    // unprinted entry.
    EXPECT_EQ(m.flags, ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(f->cmdDoorboeken()->isEnabled());
}

TEST_F(InvoicePosting, PostedTheExampleWritesOneMutationPerAccountAndEmptiesTheQueue)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    // The order matters: the question comes first and the confirmation only after Yes. The
    // announced text is the start of the message; the full text is checked below.
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("De factuurmutaties zijn doorgeboekt"));
    klik(f->cmdDoorboeken());
    ASSERT_EQ(adm.ui.shown().size(), 2u);
    EXPECT_EQ(adm.ui.shown().back().text,
              QStringLiteral("De factuurmutaties zijn doorgeboekt in dagboek 01, boekstuk 0042 (4 boekingsregels)."));
    EXPECT_EQ(adm.ui.shown().back().flags & 0xF0, int(ui::vbInformation));

    // Sorted by rowid, so the rows come back in the order in which they were written, which is the
    // order of the entry lines.
    auto q = s.database().query(QStringLiteral(
        "SELECT GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, "
        "DCKode, Bedrag, Subadministratie, RelatieNr, Faktuurnr, BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, grbkstplindex, "
        "DagboekBoekdatum, GrbrekBoekdatum FROM GrootboekMutaties ORDER BY rowid"));
    QStringList r;
    while (q.next()) {
        QStringList v;
        for (int c = 0; c < q.columnCount(); ++c)
            v << q.value(c).toString();
        r << v.join(u'|');
    }
    // The last two columns are keys composed from others: the journal code padded with a space to
    // two positions plus the date (" 1" and 20240315), and the account plus the date (1300 and
    // 20240315). Relation, invoice and VAT columns stay empty or 0, as one mutation covers the
    // whole queue.
    EXPECT_EQ(r, (QStringList{
                     "1300|-1|2024|3|1|0042|20240315|Automatische faktuurboeking|D|148.4|0||||0|0|148.4|130000| 120240315|130020240315",
                     "1600|-1|2024|3|1|0042|20240315|Automatische faktuurboeking|C|8.4|0||||0|0|8.4|160000| 120240315|160020240315",
                     "8000|-1|2024|3|1|0042|20240315|Automatische faktuurboeking|C|150|0||||0|0|150|800000| 120240315|800020240315",
                     "8100|-1|2024|3|1|0042|20240315|Automatische faktuurboeking|D|10|0||||0|0|10|810000| 120240315|810020240315"}))
        << r.join(u'\n').toStdString();
    // The balances on the accounts move along with the mutations, on the side of the line: 8000 on
    // credit, 1300 on debit. TearDown compares balances and mutations as a whole; here the figures
    // themselves are fixed.
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr = '8000'")).toCurrency(),
              euro(150));
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieLopendDebet FROM RekeningSchema WHERE GrootboekReknr = '1300'")).toCurrency(),
              euro(148.4));
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieDatum FROM RekeningSchema WHERE GrootboekReknr = '8000'")).toString(),
              QStringLiteral("20240315"));
    // Posting moves the journal forward: document number from 0041 to 0042 and period from 2 to 3.
    // The next proposal starts from this stored number.
    auto d = s.database().query(QStringLiteral("SELECT BoekstukNr, BoekingsDatum, Periodenummer FROM Dagboek WHERE DagboekKode = 1"));
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.value(0).toString(), QStringLiteral("0042"));
    EXPECT_EQ(d.value(1).toString(), QStringLiteral("20240315"));
    EXPECT_EQ(d.value(2).toString(), QStringLiteral("3")) << "the period of 15 March";
    EXPECT_EQ(rijen("FaktuurMutaties"), 0);
    EXPECT_EQ(rijen("Journaal"), 0);

    // The screen holds no entry any more, and no invoice mutations are left to count.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdDoorboeken()->isEnabled());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    EXPECT_EQ(f->progressBar1()->value(), 100);
    EXPECT_TRUE(f->usertext(4)->text().isEmpty());
}

// Period 0 goes to the running mutations; a number typed by hand is stored as typed.
TEST_F(InvoicePosting, PeriodZeroToTheRunningFieldsAndANumberAsTyped)
{
    boek();
    voorbeeldFactuur();
    open();
    kiesDagboek(0);
    // Typed over the proposed 0042. The mutations and the journal both receive "7", without
    // leading zeros being added.
    typ(1, QStringLiteral("7"));
    typ(3, QStringLiteral("0"));
    klik(f->cmdExecute());
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("De factuurmutaties zijn doorgeboekt"));
    klik(f->cmdDoorboeken());
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE BoekstukNr = '7' AND Periode = 0")).toInt(), 4);
    // Period 0 might suggest the opening balance, but that stays zero and the 150,00 goes to the
    // running credit field.
    auto q = s.database().query(QStringLiteral("SELECT BeginsaldoCredit, MutatieLopendCredit FROM RekeningSchema "
                                               "WHERE GrootboekReknr = '8000'"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.currency(0).isZero());
    EXPECT_EQ(q.currency(1), euro(150));
    EXPECT_EQ(waarde(QStringLiteral("SELECT BoekstukNr FROM Dagboek WHERE DagboekKode = 1")).toString(), QStringLiteral("7"));
    EXPECT_EQ(waarde(QStringLiteral("SELECT Periodenummer FROM Dagboek WHERE DagboekKode = 1")).toString(), QStringLiteral("0"));
}

// The header the screen would propose on this fixture, for tests that post without the screen:
// journal 1, the document number as text, the date as year, month, day, and the period.
DoorboekKop kop() { return {1, QStringLiteral("0042"), QStringLiteral("20240315"), 3}; }

TEST_F(InvoicePosting, AFailureAtEachWriteLeavesEveryTableAsItWas)
{
    boek();
    voorbeeldFactuur();
    const QString voor = dump();
    // The posting is made to fail at one write after another. After each failure the dump must
    // equal the one from before, so every write has to belong to one transaction. The round ends
    // with a posting that succeeds, which is why the queue is empty below.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(), [&] { return DoorboekFaktuurmutaties(s, kop()).ok(); },
        [&](int n) { EXPECT_EQ(dump(), voor) << "write " << n; });
    // A lower bound, so an extra write inside the posting does not break the test, while a write
    // that escapes the failure injection does.
    EXPECT_GE(fouten, 10); // four mutations, four balances, the journal, the queue
    EXPECT_EQ(rijen("FaktuurMutaties"), 0);
    EXPECT_EQ(rijen("GrootboekMutaties"), 4);
}

// The entry's balance is the last guard: a queue whose gross amounts do not match net plus
// discount is shown as it is, and not posted.
TEST_F(InvoicePosting, AnEntryOutOfBalanceIsShownAndNotPosted)
{
    boek();
    // 100,00 gross against 80,00 net without any discount leaves 20,00 unexplained: revenue gets
    // 100,00 on credit and the journal account 80,00 on debit. The builder has all its accounts,
    // so it does not refuse; the check at posting does.
    Administratie(s).faktuurMutatie({.faktuurnr = QStringLiteral("60"), .faktuurbedrag = euro(100), .nettobedrag = euro(80),
                                     .grootboekReknr = QStringLiteral("8000"), .artikelNr = QStringLiteral("1")});
    opgebouwd();
    EXPECT_EQ(journaal().back(), (QStringList{"", "Totaal", "80,00", "100,00"}));
    const QString voor = dump();
    // The question about printing comes before the balance check, so both messages are expected in
    // this order.
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbYes);
    adm.ui.expectMessage(NietInEvenwichtMelding);
    klik(f->cmdDoorboeken());
    EXPECT_EQ(dump(), voor);
    // The refused entry stays in view, the bar claims no finished pass, and it can be tried again.
    EXPECT_EQ(journaal().back(), (QStringList{"", "Totaal", "80,00", "100,00"}));
    // The build had set the bar to 100; the refused posting puts it back to 0.
    EXPECT_EQ(f->progressBar1()->value(), 0);
    EXPECT_TRUE(f->cmdDoorboeken()->isEnabled());
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("1"));
}

// A build refused for a missing account names it and leaves the bar at its start.
TEST_F(InvoicePosting, ARefusedBuildLeavesTheBarAtItsStart)
{
    boek();
    Administratie(s).faktuurMutatie({.faktuurnr = QStringLiteral("61"), .faktuurbedrag = euro(100), .nettobedrag = euro(100),
                                     .grootboekReknr = QStringLiteral("8999"), .artikelNr = QStringLiteral("1")});
    open();
    kiesDagboek(0);
    adm.ui.expectMessage(QStringLiteral("Grootboekrekening 8999 van factuur 61 ontbreekt in het rekeningschema."));
    klik(f->cmdExecute());
    EXPECT_EQ(f->progressBar1()->value(), 0);
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 0);
    // The build button stays usable, so the user can try again once the account exists.
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
}

// Rows queued by another computer after the entry was built are posted with the rest.
TEST_F(InvoicePosting, ARowQueuedAfterBuildingIsPostedWithTheRest)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    {
        // A second connection on the same database file plays the other computer. It is gone at
        // the end of the block, with its row stored, before the posting starts.
        auto ander = db::Database::open(s.database().path());
        ander->execute(QStringLiteral("INSERT INTO FaktuurMutaties (recordcode, relnr, Faktuurnr, Faktuurbedrag, Nettobedrag, "
                                      "GrootboekReknr, ArtikelNr) VALUES (1, '1235', '58', ?, ?, '8000', '100')"),
                       {euro(20), euro(20)});
    }
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbYes);
    adm.ui.expectMessage(QStringLiteral("De factuurmutaties zijn doorgeboekt"));
    klik(f->cmdDoorboeken());
    // 150,00 from the example plus 20,00 from the late row. The posting reads the queue again and
    // does not write the amounts on the screen, which still show 150,00; otherwise the late row
    // would be deleted without being booked.
    EXPECT_EQ(waarde(QStringLiteral("SELECT Bedrag FROM GrootboekMutaties WHERE GrootboekReknr = '8000'")).toCurrency(), euro(170));
    EXPECT_EQ(rijen("FaktuurMutaties"), 0);
}

// While another computer holds the write lock with a row of its own being queued, the
// posting waits, gives up with the busy message and touches nothing; that row stays queued.
TEST_F(InvoicePosting, ARowQueuedWhileThePostingWaitsIsNeitherPostedNorDeleted)
{
    boek();
    voorbeeldFactuur();
    const QString voor = dump();
    auto ander = db::Database::open(s.database().path());
    // Takes the write lock of SQLite at once and not at the first write. The posting below then
    // finds the database locked from its very start.
    ander->execute(QStringLiteral("BEGIN IMMEDIATE"));
    ander->execute(QStringLiteral("INSERT INTO FaktuurMutaties (recordcode, relnr, Faktuurnr, Faktuurbedrag, Nettobedrag, "
                                  "GrootboekReknr, ArtikelNr) VALUES (1, '1235', '58', ?, ?, '8000', '100')"),
                   {euro(20), euro(20)});
    // Keeps the wait short. Both connections run in the same thread, so the commit further down
    // cannot happen while the posting waits, and the waiting must end in a refusal.
    s.database().setBusyTimeout(50);
    const FaktuurDoorboeking r = DoorboekFaktuurmutaties(s, kop());
    EXPECT_EQ(r.status, FaktuurDoorboeking::Status::Geweigerd);
    EXPECT_TRUE(r.melding.startsWith(QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt.")))
        << r.melding.toStdString();
    ander->execute(QStringLiteral("COMMIT"));
    EXPECT_EQ(rijen("GrootboekMutaties"), 0);
    // The three rows of the example and the one of the other computer, which becomes visible here
    // only after its commit.
    EXPECT_EQ(rijen("FaktuurMutaties"), 4);
    EXPECT_NE(dump(), voor); // only the other computer's row was added
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM FaktuurMutaties WHERE Faktuurnr = '58'")).toInt(), 1);
}

// ---- the report

TEST_F(InvoicePosting, TheQueueLayoutGroupsTheInvoicesAndCountsTheRows)
{
    boek();
    voorbeeldFactuur(QStringLiteral("57"));
    voorbeeldFactuur(QStringLiteral("58"), QStringLiteral("1235"));
    opgebouwd();
    // The page has to be set up before each run, as the layouts print on the page prepared here.
    p.SetupPrinterPage();
    f->Afdrukken(1, 2, false);
    ASSERT_TRUE(laatste());
    // The drawn page is compared as text with a stored reference. Two invoices of three rows each
    // give the layout something to group.
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("faktuurmutaties_1_mutaties")));
    // A real run, with the preview argument false, marks the entry as printed. The posting below
    // therefore skips its question and only the confirmation is expected.
    EXPECT_TRUE(f->Afgedrukt());
    // Printed: the posting asks nothing; it only confirms.
    adm.ui.expectMessage(QStringLiteral("De factuurmutaties zijn doorgeboekt"));
    klik(f->cmdDoorboeken());
    EXPECT_EQ(rijen("FaktuurMutaties"), 0);
}

// On the PDF's A4 sheet the queue layout's twelve columns stay inside the margins and clear of
// each other, "Artnr." and the article numbers included; so does the entry layout.
TEST_F(InvoicePosting, BothLayoutsFitTheMarginsOfThePdfSheet)
{
    boek();
    voorbeeldFactuur();
    // Large amounts in all columns at once, with a long relation, invoice and article number, to
    // make the columns as full as possible. The amounts need not balance, as the test prints and
    // does not post.
    Administratie(s).faktuurMutatie({.relnr = QStringLiteral("12345"), .faktuurnr = QStringLiteral("999999"),
                                     .faktuurbedrag = euro(99999), .nettobedrag = euro(88888), .kortingHoog = euro(7777),
                                     .kortingLaag = euro(6666), .kortingNul = euro(5555), .btwHoog = euro(4444),
                                     .btwLaag = euro(3333), .grootboekReknr = QStringLiteral("8000"),
                                     .artikelNr = QStringLiteral("100012")});
    opgebouwd();
    // Has to be set before the page is set up in the loop, so that the margins are taken from the
    // PDF sheet and not from the recording printer's usual one.
    catalog.a4 = PdfA4();
    for (const int layout : {1, 2}) {
        p.SetupPrinterPage();
        f->Afdrukken(layout, 1, false);
        ASSERT_TRUE(laatste());
        EXPECT_TRUE(BinnenDeBladspiegel(laatsteRun())) << "layout " << layout;
    }
}

TEST_F(InvoicePosting, TheEntryLayoutPrintsTheListAsShown)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    p.SetupPrinterPage();
    // Layout 2 prints the entry and layout 1 the queue, so an entry must have been built before
    // this call.
    f->Afdrukken(2, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("faktuurmutaties_2_journaalpost")));
}

TEST_F(InvoicePosting, APreviewDoesNotCountAsPrinted)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    EXPECT_EQ(f->rapport().reportKey(), QStringLiteral("faktuurmutaties"));
    EXPECT_EQ(f->rapport().layouts(), (QStringList{"Overzicht faktuurmutaties", "Overzicht journaalpost"}));
    int getoond = 0;
    // Stands in for the preview window, so that no window waits for a user, and counts how often
    // the preview is asked for.
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++getoond;
        return false;
    };
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, true);
    EXPECT_EQ(getoond, 1);
    // The last argument was true, a preview, so the printed mark stays off and the posting below
    // still asks its question.
    EXPECT_FALSE(f->Afgedrukt());
    adm.ui.expectMessage(NietAfgedruktVraag, ui::vbNo);
    klik(f->cmdDoorboeken());
}

// Through the print dialog: a run to a PDF file counts as printed, its preview does not.
TEST_F(InvoicePosting, APdfRunThroughThePrintDialogCountsAsPrintedItsPreviewNot)
{
    boek();
    voorbeeldFactuur();
    opgebouwd();
    printing::QtPrinterCatalog qt;
    // Replaces the recording printer by the Qt printers, because this test needs a PDF file that
    // really exists on disk.
    p.setCatalog(qt);
    bool voorbeeld = true;
    const QString pdf = adm.root() + QStringLiteral("faktuurmutaties.pdf");
    // Plays the user in the print dialog: first layout, PDF printer, then the preview or the print
    // button. The flag is captured by reference, so changing it later makes the same function
    // press the other button.
    p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) {
        d.show();
        d.lstAfdrukken()->setCurrentRow(0);
        d.userCombo()->setCurrentText(printing::PdfPrinterNaam);
        // The target file has to be set before the click, as the click starts the run.
        qt.pdfBestand = pdf;
        QTest::mouseClick(voorbeeld ? d.cmdPrintVoorbeeld() : d.cmdPrint(), Qt::LeftButton);
    };
    int getoond = 0;
    p.toonVoorbeeld = [&](printing::frmPrintPreview&) {
        ++getoond;
        return false;
    };
    klik(f->cmdPrinten());
    EXPECT_EQ(getoond, 1);
    EXPECT_FALSE(f->Afgedrukt());
    // The preview leaves no file behind, so the file found after the second run comes from that
    // run alone.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    voorbeeld = false;
    klik(f->cmdPrinten());
    EXPECT_TRUE(p.laatsteRunVoltooid);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    EXPECT_TRUE(f->Afgedrukt());
    // Printed: the posting asks nothing and empties the queue.
    adm.ui.expectMessage(QStringLiteral("De factuurmutaties zijn doorgeboekt"));
    klik(f->cmdDoorboeken());
    EXPECT_EQ(rijen("FaktuurMutaties"), 0);
    EXPECT_EQ(rijen("GrootboekMutaties"), 4);
}

// A long queue repeats the page heading, the label lines and the column heads on every page.
TEST_F(InvoicePosting, LongQueuesAndEntriesBreakPagesWithTheirHeading)
{
    boek();
    {
        Administratie a(s);
        // Three rows per invoice: i / 3 gives the numbers 1000 to 1039, so 40 invoices. None of
        // these equals 8000, so counting the cells with that text further down counts queue rows.
        for (int i = 0; i < 120; ++i)
            a.faktuurMutatie({.faktuurnr = QString::number(1000 + i / 3), .faktuurbedrag = euro(10), .nettobedrag = euro(10),
                              .grootboekReknr = QStringLiteral("8000"), .artikelNr = QStringLiteral("1")});
    }
    opgebouwd();
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    const RecordingCanvas& c = laatsteRun();
    ASSERT_GE(c.pages(), 3);
    int rijenGeteld = 0;
    for (int blad = 1; blad <= c.pages(); ++blad) {
        // Counted per page: a heading missing after a page break gives 0, one printed twice gives
        // 2.
        int koppen = 0, labels = 0;
        double laatsteY = 0;
        for (const DrawnItem& t : c.texts(blad)) {
            koppen += t.text == u"Artnr.";
            labels += t.text == u"Boekstuknummer";
            laatsteY = std::max(laatsteY, t.y);
            if (t.text == u"8000")
                ++rijenGeteld;
        }
        EXPECT_EQ(koppen, 1) << blad;
        EXPECT_EQ(labels, 1) << blad;
        // The position is the top of a text, so its height is added before comparing with the page
        // height. A line that starts on the page but runs off the bottom fails too.
        EXPECT_LE(laatsteY + c.TextHeight(), double(p.PaginaHoogte)) << blad;
    }
    // Counted over all pages together, so a row lost or repeated at a page break is noticed.
    EXPECT_EQ(rijenGeteld, 120);
    const DrawnItem* aantal = c.find(QStringLiteral("Aantal posten"));
    ASSERT_TRUE(aantal);
    bool gevonden = false;
    // The number is a separate text on the same height as its label. It is looked for on the
    // label's page only, since the same height occurs on other pages as well.
    for (const DrawnItem& t : c.texts(aantal->page))
        gevonden = gevonden || (t.y == aantal->y && t.text == u"120");
    EXPECT_TRUE(gevonden);
}

TEST_F(InvoicePosting, LongEntriesBreakPages)
{
    // The report is filled by hand and printed without the screen, as an entry of 150 lines would
    // otherwise need 150 accounts in the chart and the queue.
    FaktuurmutatiesRapport r(s);
    r.kop = {QStringLiteral("01"), QStringLiteral("0042"), QStringLiteral("15 mrt 2024"), QStringLiteral("3")};
    // The same four columns as the entry list of the screen. The flag is true for the two amount
    // columns only.
    r.kolommen = {{QStringLiteral("reknr."), 1000, false}, {QStringLiteral("omschrijving"), 2750, false},
                  {QStringLiteral("debet-bedrag"), 1750, true}, {QStringLiteral("credit-bedrag"), 1750, true}};
    for (int i = 0; i < 150; ++i)
        r.regels.push_back({QString::number(8000 + i), QStringLiteral("Omzet"), QStringLiteral("1,00"), QString()});
    p.SetupPrinterPage();
    p.Afdrukken(r, 2, 1, false);
    const RecordingCanvas& c = laatsteRun();
    // With a single page the loop below would pass without testing a page break at all.
    ASSERT_GE(c.pages(), 2);
    for (int blad = 1; blad <= c.pages(); ++blad) {
        double laatsteY = 0;
        int koppen = 0;
        for (const DrawnItem& t : c.texts(blad)) {
            laatsteY = std::max(laatsteY, t.y);
            koppen += t.text == u"credit-bedrag";
        }
        // The last column's title stands for the whole heading, which must return once on each
        // page.
        EXPECT_EQ(koppen, 1) << blad;
        EXPECT_LE(laatsteY + c.TextHeight(), double(p.PaginaHoogte)) << blad;
    }
}

} // namespace
} // namespace tv::test
