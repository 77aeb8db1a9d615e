// The matching of statement lines: the relation by counter account, the open invoice by the
// description, by the amount or as the relation's only open invoice, the already-paid mark, the
// progress and the question; all read from a real administration that it leaves unchanged.
#include "banking/Telebankkoppeling.h"
#include "common/Kleuren.h"
#include "support/Administratie.h"
#include "support/Bedragen.h"
#include "support/DatabaseDump.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <tuple>

using namespace tv;
using namespace tv::banking;
using namespace tv::test;

namespace {

// A line as the reader leaves it: not matched yet, black, a tag of its own.
Afschriftregel Regel(const QString& tegenrekening, const QString& dc, double bedrag, const QString& oms1 = {},
                     const QString& oms2 = {})
{
    Afschriftregel t;
    t.nr = QStringLiteral("0001");
    t.zijde = dc == u"C" ? Zijde::Credit : dc == u"D" ? Zijde::Debet : Zijde::Geen;
    t.tegenrekening = tegenrekening;
    t.omschrijving[0] = oms1;
    t.omschrijving[1] = oms2;
    t.bedrag = euro(bedrag);
    t.tag = QStringLiteral("lezer");
    t.kleur = common::Kleuren::Zwart;
    return t;
}

// What the matching left in a line: its match as the posting reads it, and the four columns
// that show it in the list.
struct Uitslag {
    Afschriftkoppeling::Stand stand = Afschriftkoppeling::Stand::Open;
    QString grootboek, relnr, faktuurnr, lid;
    bool streep = false;
    QStringList kolommen;
    bool operator==(const Uitslag& o) const
    {
        return std::tie(stand, grootboek, relnr, faktuurnr, lid, streep, kolommen)
               == std::tie(o.stand, o.grootboek, o.relnr, o.faktuurnr, o.lid, o.streep, o.kolommen);
    }
};
void PrintTo(const Uitslag& u, std::ostream* os)
{
    *os << "stand " << int(u.stand) << ", grootboek \"" << u.grootboek.toStdString() << "\", relnr \""
        << u.relnr.toStdString() << "\", faktuurnr \"" << u.faktuurnr.toStdString() << "\", lid \""
        << u.lid.toStdString() << "\"" << (u.streep ? ", streep" : "") << "; shown as "
        << u.kolommen.join(u'|').toStdString();
}

// The match that the list shows as these four columns: "koppeling", the account, the relation
// and the invoice ("nee" for none, "-" for none for want of a counter account or a fitting
// invoice).
Uitslag Vier(const char* koppeling, const char* grbrek, const char* relnr, const char* factuur)
{
    using Stand = Afschriftkoppeling::Stand;
    Uitslag u;
    const QString k = QString::fromUtf8(koppeling);
    u.stand = k == u"ja"                       ? Stand::Factuur
              : k == u"nee"                    ? Stand::Geen
              : k == u"relnr."                 ? Stand::Relatie
              : k == u"XXX"                    ? Stand::Betaald
              : k == u"terug"                  ? Stand::Terug
              : k.startsWith(QStringLiteral("lid ")) ? Stand::Lid
                                               : Stand::Open;
    if (u.stand == Stand::Lid)
        u.lid = k.mid(4);
    u.grootboek = QString::fromUtf8(grbrek);
    auto nummer = [](const char* n) {
        const QString t = QString::fromUtf8(n);
        return t == u"nee" || t == u"-" ? QString() : t;
    };
    u.relnr = nummer(relnr);
    u.faktuurnr = nummer(factuur);
    u.streep = QString::fromUtf8(relnr) == u"-" || QString::fromUtf8(factuur) == u"-";
    u.kolommen = {k, u.grootboek, QString::fromUtf8(relnr), QString::fromUtf8(factuur)};
    return u;
}

class Matching : public ::testing::Test {
public:
    TestAdministratie t;
    Session& s = t.session;
    // Held by pointer: its destructor may throw, a test's may not.
    std::unique_ptr<Administratie> aa = std::make_unique<Administratie>(s);
    Administratie& a = *aa;

    void SetUp() override
    {
        InstellingVelden i;
        i.debiteuren = QStringLiteral("1300");
        i.crediteuren = QStringLiteral("1600");
        i.uitzoeken = QStringLiteral("999");
        a.instellingen(i);
        s.PositiesGrbnr = 4;
    }

    Matching& debiteur(const QString& relnr, std::optional<QString> bank, std::optional<QString> giro = {}, int soort = 0)
    {
        RelatieVelden v;
        v.soort = soort;
        v.bankNr = std::move(bank);
        v.postbankNr = std::move(giro);
        a.relatie(relnr, QStringLiteral("Relatie ") + relnr, v);
        return *this;
    }
    Matching& crediteur(const QString& relnr, std::optional<QString> bank) { return debiteur(relnr, bank, {}, 1); }
    Matching& post(const QString& relnr, const QString& faktuurnr, double bedrag, double betaald = 0, int soort = 0)
    {
        OpenPostVelden v;
        v.soort = soort;
        v.faktuurnr = faktuurnr;
        v.datum = QStringLiteral("20120201");
        v.bedrag = euro(bedrag);
        v.betaald = euro(betaald);
        a.openstaandePost(relnr, v);
        return *this;
    }

    // Matches the lines; gives the number of already-paid lines (the whole outcome in `uitkomst`).
    // The line's match, and the four columns the matching fills as the list shows them.
    Uitslag vier(const Afschriftregel& t) const
    {
        const Afschriftkoppeling& k = t.koppeling;
        // The member's number counts for a member's match only.
        const QString lid = k.stand == Afschriftkoppeling::Stand::Lid ? k.lid.trimmed() : QString();
        return {k.stand, k.grootboek, k.relnr, k.faktuurnr, lid, k.streep,
                {kol(t, Kol::Koppeling), kol(t, Kol::Grbrek), kol(t, Kol::Relatienr), kol(t, Kol::Factuurnr)}};
    }
    QString kol(const Afschriftregel& t, int k) const { return AfschriftKolom(s, t, k); }

    int koppel(std::vector<Afschriftregel>& regels, bool skg = false, const Koppelvoortgang& v = {})
    {
        a.klaar();
        DatabaseKoppelZoeker z(s.database());
        uitkomst = KoppelTelebankregels(regels, z, KoppelRekeningenVan(s), skg, v);
        return uitkomst.betaald;
    }
    Koppeluitkomst uitkomst;
    Afschriftregel koppelEen(Afschriftregel r, bool skg = false)
    {
        std::vector<Afschriftregel> v{std::move(r)};
        koppel(v, skg);
        return v.front();
    }
};

TEST_F(Matching, GiroNumberWithPIsSoughtWithoutThePOnGiroNumber)
{
    debiteur(QStringLiteral("100"), std::nullopt, QStringLiteral("1234567"));
    const auto r = koppelEen(Regel(QStringLiteral("P1234567"), QStringLiteral("C"), 10));
    EXPECT_EQ(vier(r), Vier("relnr.", "1300", "100", "nee"));
    EXPECT_EQ(r.tag, QStringLiteral("0"));
    EXPECT_FALSE(r.vet);
    EXPECT_FALSE(r.aangevinkt);
}

TEST_F(Matching, NineOrTenDigitsAfterTheZerosAreABankNumberOthersAGiroNumber)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    debiteur(QStringLiteral("200"), std::nullopt, QStringLiteral("123456"));
    // A bank number stored as 123456 is not found by a giro-length account.
    debiteur(QStringLiteral("300"), QStringLiteral("654321"));
    std::vector<Afschriftregel> v{Regel(QStringLiteral("0123456789"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("123456"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("00654321"), QStringLiteral("C"), 1)};
    koppel(v);
    EXPECT_EQ(kol(v[0], Kol::Relatienr), QStringLiteral("100"));
    EXPECT_EQ(kol(v[1], Kol::Relatienr), QStringLiteral("200"));
    EXPECT_EQ(vier(v[2]), Vier("nee", "0999", "nee", "nee"));
}

TEST_F(Matching, AnIbanFindsTheRelationStoredWithItOrWithTheOldNumberItWasMadeFrom)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));          // an old number of today's books
    debiteur(QStringLiteral("200"), QStringLiteral("NL91ABNA0417164300")); // an IBAN typed since
    debiteur(QStringLiteral("300"), std::nullopt, QStringLiteral("1234567")); // an old giro number
    crediteur(QStringLiteral("400"), QStringLiteral("BE68539007547034"));
    std::vector<Afschriftregel> v{Regel(QStringLiteral("NL44RABO0123456789"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL91 ABNA 0417 1643 00"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL20INGB0001234567"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("be68539007547034"), QStringLiteral("D"), 1),
                                 Regel(QStringLiteral("DE89370400440532013000"), QStringLiteral("C"), 1),
                                 // A Polish IBAN begins with a P, and is no giro number.
                                 Regel(QStringLiteral("PL61109010140000071219812874"), QStringLiteral("C"), 1)};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("relnr.", "1300", "100", "nee"));
    EXPECT_EQ(kol(v[1], Kol::Relatienr), QStringLiteral("200"));
    EXPECT_EQ(kol(v[2], Kol::Relatienr), QStringLiteral("300"));
    EXPECT_EQ(vier(v[3]), Vier("relnr.", "1600", "400", "nee"));
    EXPECT_EQ(vier(v[4]), Vier("nee", "0999", "nee", "nee"));
    EXPECT_TRUE(v[4].vet);
    EXPECT_EQ(vier(v[5]), Vier("nee", "0999", "nee", "nee"));
}

// A book whose bank numbers are old numbers only: the IBAN is still sought as stored in the
// giro numbers (any case), and a relation given an IBAN while the matching runs (between two of
// its reads) is found by the lines after it.
TEST_F(Matching, AnIbanIsFoundAsStoredInEitherColumnWhateverTheOtherHoldsAndAsTheReadSeesTheTable)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    debiteur(QStringLiteral("200"), std::nullopt, QStringLiteral("nl36ingb0007654321"));
    debiteur(QStringLiteral("300"), QStringLiteral("7654321"));
    debiteur(QStringLiteral("400"), QStringLiteral("1234567"));
    const Afschriftregel nieuw = Regel(QStringLiteral("NL91ABNA0417164300"), QStringLiteral("C"), 1);
    std::vector<Afschriftregel> v{Regel(QStringLiteral("NL36INGB0007654321"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL44RABO0123456789"), QStringLiteral("C"), 1), nieuw, nieuw};
    a.klaar();
    DatabaseKoppelZoeker z(s.database());
    // After the third line's first pass its read ends and relation 400 takes the IBAN, in its
    // bank number; in the next book its giro number does, the bank numbers holding none.
    for (const char* kolom : {"BankNr", "PostbankNr"}) {
        SCOPED_TRACE(kolom);
        auto regels = v;
        int tel = 0;
        KoppelTelebankregels(regels, z, KoppelRekeningenVan(s), false, [&](int) {
            if (++tel != 3)
                return;
            z.sluitLeesbereik();
            s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = '1234567', PostbankNr = NULL "
                                                "WHERE relnr = '400'"));
            s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET %1 = 'nl91abna0417164300' WHERE relnr = '400'")
                                     .arg(QString::fromLatin1(kolom)));
        });
        z.sluitLeesbereik();
        EXPECT_EQ(kol(regels[0], Kol::Relatienr), QStringLiteral("200"));
        EXPECT_EQ(kol(regels[1], Kol::Relatienr), QStringLiteral("100"));
        EXPECT_EQ(vier(regels[2]), Vier("nee", "0999", "nee", "nee"));
        EXPECT_EQ(vier(regels[3]), Vier("relnr.", "1300", "400", "nee"));
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BankNr = '1234567', PostbankNr = NULL "
                                            "WHERE relnr = '400'"));
    }
}

// An IBAN no relation holds names the member of the own register who holds it (the first by
// member number, also by the old number the IBAN was made from); the money still waits on the
// suspense account, and an invoice the payer quoted still wins. A relation comes first; an old
// number is not sought among the members.
TEST_F(Matching, AnIbanNoRelationHoldsNamesTheMemberWhoHoldsIt)
{
    debiteur(QStringLiteral("100"), QStringLiteral("NL91ABNA0417164300"));
    debiteur(QStringLiteral("500"), std::nullopt, QStringLiteral("NL36INGB0007654321")); // stored by a posting
    post(QStringLiteral("200"), QStringLiteral("20260007"), 12);
    a.lid(QStringLiteral("00000020"), QStringLiteral("Jansen"), {.bankNr = QStringLiteral("NL91ABNA0417164300")});
    a.lid(QStringLiteral("00000012"), QStringLiteral("Bakker"), {.bankNr = QStringLiteral("NL44RABO0123456789")});
    a.lid(QStringLiteral("00000011"), QStringLiteral("Bakker"), {.bankNr = QStringLiteral("123456789")});
    a.lid(QStringLiteral("00000030"), QStringLiteral("Visser"), {.postbankNr = QStringLiteral("NL20INGB0001234567")});
    Afschriftregel factuur = Regel(QStringLiteral("NL20INGB0001234567"), QStringLiteral("C"), 12, QStringLiteral("Gift"));
    factuur.referentie = QStringLiteral("20260007");
    std::vector<Afschriftregel> v{Regel(QStringLiteral("NL91ABNA0417164300"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("nl44 rabo 0123 4567 89"), QStringLiteral("C"), 1, QStringLiteral("Gift")),
                                 Regel(QStringLiteral("NL20INGB0001234567"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("123456789"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("DE89370400440532013000"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL36INGB0007654321"), QStringLiteral("C"), 1),
                                 factuur};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("relnr.", "1300", "100", "nee"));
    EXPECT_EQ(vier(v[1]), Vier("lid 00000011", "0999", "nee", "nee"));
    EXPECT_FALSE(v[1].vet);
    EXPECT_EQ(v[1].kleur, common::Kleuren::Zwart);
    EXPECT_EQ(vier(v[2]), Vier("lid 00000030", "0999", "nee", "nee"));
    EXPECT_EQ(vier(v[3]), Vier("nee", "0999", "nee", "nee"));
    EXPECT_TRUE(v[3].vet);
    EXPECT_EQ(vier(v[4]), Vier("nee", "0999", "nee", "nee"));
    EXPECT_TRUE(v[4].vet);
    EXPECT_EQ(vier(v[5]), Vier("relnr.", "1300", "500", "nee"));
    EXPECT_EQ(vier(v[6]), Vier("ja", "1300", "200", "20260007"));
}

TEST_F(Matching, LineWithoutCounterAccountGoesToTheSuspenseAccountKeepingColourAndTag)
{
    auto l = Regel(QStringLiteral("   "), QStringLiteral("C"), 1);
    l.kleur = common::Kleuren::Rood;
    const auto r = koppelEen(l);
    EXPECT_EQ(vier(r), Vier("nee", "0999", "-", "-"));
    EXPECT_EQ(r.kleur, common::Kleuren::Rood);
    EXPECT_EQ(r.tag, QStringLiteral("lezer"));
    EXPECT_FALSE(r.vet);
}

TEST_F(Matching, UnknownCounterAccountTurnsBoldRedAndStaysBoldWhenTheDescriptionFindsAnInvoice)
{
    post(QStringLiteral("400"), QStringLiteral("2004"), 99);
    const auto r = koppelEen(Regel(QStringLiteral("555555555"), QStringLiteral("C"), 1, QStringLiteral("Factuur 2004")));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "400", "2004"));
    EXPECT_TRUE(r.vet);
    EXPECT_EQ(r.kleur, common::Kleuren::Zwart);
    EXPECT_TRUE(r.aangevinkt);

    const auto zonder = koppelEen(Regel(QStringLiteral("555555555"), QStringLiteral("C"), 1));
    EXPECT_EQ(vier(zonder), Vier("nee", "0999", "nee", "nee"));
    EXPECT_TRUE(zonder.vet);
    EXPECT_EQ(zonder.kleur, common::Kleuren::Rood);
}

TEST_F(Matching, KnownDebtorWithEmptyDescriptionIsLeftToStepR)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 40).post(QStringLiteral("100"), QStringLiteral("F2"), 50);
    const auto r = koppelEen(Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "100", "F2"));
    EXPECT_FALSE(r.aangevinkt); // the R-marking sets no check mark
}

TEST_F(Matching, KnownRelationWithoutOpenItemsGoesToTheSuspenseAccountKeepingItsNumber)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    const auto r = koppelEen(Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50, QStringLiteral("Factuur 77")));
    EXPECT_EQ(vier(r), Vier("relnr.", "0999", "100", "nee"));
}

TEST_F(Matching, KnownRelationNumberIsTriedAsInvoiceNumberWhenItHasNoItems)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("500"), QStringLiteral("100"), 20);
    const auto r = koppelEen(Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50, QStringLiteral("x")));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "500", "100"));
}

TEST_F(Matching, StepDTakesTheKnownDebtorsFirstOpenItem)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 40).post(QStringLiteral("100"), QStringLiteral("F2"), 60);
    const auto r = koppelEen(Regel(QStringLiteral("123456789"), QStringLiteral("C"), 75, QStringLiteral("betaling")));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "100", "F1"));
    EXPECT_TRUE(r.aangevinkt);
}

TEST_F(Matching, OnlyOpenInvoiceFittingTheDirectionIsTakenWithACheckMark)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 40, 40).post(QStringLiteral("100"), QStringLiteral("F2"), 60);
    crediteur(QStringLiteral("200"), QStringLiteral("987654321"));
    post(QStringLiteral("200"), QStringLiteral("I1"), 60, 0, 1);
    std::vector<Afschriftregel> v{Regel(QStringLiteral("123456789"), QStringLiteral("C"), 75),
                                 Regel(QStringLiteral("987654321"), QStringLiteral("D"), 75)};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1300", "100", "F2"));
    EXPECT_TRUE(v[0].aangevinkt);
    EXPECT_EQ(vier(v[1]), Vier("ja", "1600", "200", "I1"));
    EXPECT_EQ(v[1].tag, QStringLiteral("1"));
    EXPECT_TRUE(v[1].aangevinkt);
}

TEST_F(Matching, OnlyOpenInvoiceAgainstTheDirectionUnmatchesTheLine)
{
    crediteur(QStringLiteral("200"), QStringLiteral("987654321"));
    post(QStringLiteral("200"), QStringLiteral("I1"), 60, 0, 1);
    const auto r = koppelEen(Regel(QStringLiteral("987654321"), QStringLiteral("C"), 75));
    EXPECT_EQ(vier(r), Vier("nee", "0999", "-", "-"));
    EXPECT_EQ(r.tag, QStringLiteral("1")); // pass 1's tag stays
    EXPECT_FALSE(r.aangevinkt);
}

TEST_F(Matching, AmountAloneChoosesWhenExactlyOneOpenFittingItemHasIt)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 50, 50) // paid: does not count for the amount alone
        .post(QStringLiteral("100"), QStringLiteral("F2"), 50)
        .post(QStringLiteral("100"), QStringLiteral("F3"), 70);
    const auto r = koppelEen(Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "100", "F2"));
}

TEST_F(Matching, TwoItemsWithTheAmountNeedTheInvoiceNumberInTheDescriptionAndTheLastWins)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("A7"), 50)
        .post(QStringLiteral("100"), QStringLiteral("B8"), 50)
        .post(QStringLiteral("100"), QStringLiteral("C9"), 50);
    // Step D first takes the first item; step R then chooses among those with the amount.
    std::vector<Afschriftregel> v{
        Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50, QStringLiteral("zie a7 en "), QStringLiteral(" b8")),
        Regel(QStringLiteral("123456789"), QStringLiteral("C"), 50)};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1300", "100", "B8"));
    // No number in the description: nothing by amount, three open items: pass 1 stays.
    EXPECT_EQ(vier(v[1]), Vier("relnr.", "1300", "100", "nee"));
}

TEST_F(Matching, AmountsCompareAsShownToTheCent)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    debiteur(QStringLiteral("200"), QStringLiteral("223456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 12.504).post(QStringLiteral("100"), QStringLiteral("F2"), 1);
    post(QStringLiteral("200"), QStringLiteral("G1"), 12.505).post(QStringLiteral("200"), QStringLiteral("G2"), 1);
    std::vector<Afschriftregel> v{Regel(QStringLiteral("123456789"), QStringLiteral("C"), 12.50),
                                 Regel(QStringLiteral("223456789"), QStringLiteral("C"), 12.50)};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1300", "100", "F1"));
    EXPECT_EQ(vier(v[1]), Vier("relnr.", "1300", "200", "nee")); // 12,505 shows as 12,51
}

TEST_F(Matching, DescriptionNumberGroupsGiveTwoKeys)
{
    post(QStringLiteral("345"), QStringLiteral("F9"), 10);
    // "2004 0012 " is key 1 (no such relation or invoice), "345" key 2 as a relation number.
    const auto r = koppelEen(
        Regel(QString(), QStringLiteral("C"), 1, QStringLiteral("Factuur 2004-0012, relnr. 345")));
    EXPECT_EQ(vier(r), Vier("ja", "1300", "345", "F9"));
}

TEST_F(Matching, SkgDescriptionsGiveNoKeys)
{
    post(QStringLiteral("345"), QStringLiteral("F9"), 10);
    const auto r =
        koppelEen(Regel(QStringLiteral("555555555"), QStringLiteral("C"), 1, QStringLiteral("Factuur 2004, 345")), true);
    EXPECT_EQ(vier(r), Vier("nee", "0999", "nee", "nee"));
}

TEST_F(Matching, PaidInvoiceChosenByStepDOrStepRIsMarkedAndCounted)
{
    post(QStringLiteral("400"), QStringLiteral("2004"), 99, 99);
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 30, 30).post(QStringLiteral("100"), QStringLiteral("F2"), 30);
    post(QStringLiteral("100"), QStringLiteral("F3"), 30);
    std::vector<Afschriftregel> v{
        Regel(QString(), QStringLiteral("C"), 5, QStringLiteral("Factuur 2004")),
        // Step D takes F1 (paid); step R finds F1 and F2 with the amount and F2 named: open.
        Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("F2")),
        // Step D takes F1 (paid); step R: of the items with the amount only F3 is still open,
        // the line before paying F2: F3 by its amount.
        Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("x")),
        // Step D takes F1 (paid); step R: nothing with the amount is open any more and no
        // item is open at all: step D's paid F1 stays chosen.
        Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("y"))};
    EXPECT_EQ(koppel(v), 2);
    EXPECT_EQ(vier(v[0]), Vier("XXX", "0999", "400", "2004"));
    EXPECT_TRUE(v[0].aangevinkt);
    EXPECT_EQ(vier(v[1]), Vier("ja", "1300", "100", "F2"));
    EXPECT_EQ(vier(v[2]), Vier("ja", "1300", "100", "F3"));
    EXPECT_EQ(vier(v[3]), Vier("XXX", "0999", "100", "F1"));
}

TEST_F(Matching, PartPaidAndOverPaidInvoicesAreNamedTooAndOnlyTheOverPaidGoesToSuspense)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 50, 20);
    debiteur(QStringLiteral("200"), QStringLiteral("223456789"));
    post(QStringLiteral("200"), QStringLiteral("F2"), 40, 45.5);
    debiteur(QStringLiteral("300"), QStringLiteral("323456789"));
    post(QStringLiteral("300"), QStringLiteral("F3"), 40);
    debiteur(QStringLiteral("400"), QStringLiteral("423456789"));
    post(QStringLiteral("400"), QStringLiteral("F4"), 25, 25);
    std::vector<Afschriftregel> v{Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("F1")),
                                 Regel(QStringLiteral("223456789"), QStringLiteral("C"), 40, QStringLiteral("F2")),
                                 Regel(QStringLiteral("323456789"), QStringLiteral("C"), 40, QStringLiteral("F3")),
                                 Regel(QStringLiteral("423456789"), QStringLiteral("C"), 25, QStringLiteral("F4"))};
    EXPECT_EQ(koppel(v), 2);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1300", "100", "F1"));
    EXPECT_EQ(vier(v[1]), Vier("XXX", "0999", "200", "F2"));
    EXPECT_EQ(vier(v[2]), Vier("ja", "1300", "300", "F3"));
    EXPECT_EQ(vier(v[3]), Vier("XXX", "0999", "400", "F4"));
    ASSERT_EQ(uitkomst.facturen.size(), 3u);
    EXPECT_EQ(BetaaldeFacturenVraag(s, uitkomst),
              QStringLiteral("Er zijn 2 reeds betaalde facturen aangetroffen!\r\n"
                             "Er is een deels betaalde factuur aangetroffen!\r\n\r\n"
                             "Factuur F1 van relatie 100: deels betaald, nog open 30,00\r\n"
                             "Factuur F2 van relatie 200: al 5,50 te veel betaald\r\n"
                             "Factuur F4 van relatie 400: al betaald\r\n\r\n"
                             "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?"));

    // Only part-paid: still asked.
    std::vector<Afschriftregel> een{Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("F1"))};
    EXPECT_EQ(koppel(een), 0);
    EXPECT_TRUE(uitkomst.vraagNodig());
    EXPECT_TRUE(BetaaldeFacturenVraag(s, uitkomst).startsWith(QStringLiteral("Er is een deels betaalde factuur")));
}

TEST_F(Matching, TheCounterpartysIbanFindsTheRelationByTheOldNumberItWasMadeFrom)
{
    debiteur(QStringLiteral("100"), QStringLiteral("417164300"));
    debiteur(QStringLiteral("300"), {}, QStringLiteral("7654321"));
    std::vector<Afschriftregel> v{Regel(QStringLiteral("NL91ABNA0417164300"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL91 ABNA 0417 1643 00"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("NL36INGB0007654321"), QStringLiteral("C"), 1),
                                 Regel(QStringLiteral("DE89370400440532013000"), QStringLiteral("C"), 1)};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("relnr.", "1300", "100", "nee"));
    EXPECT_EQ(vier(v[1]), Vier("relnr.", "1300", "100", "nee"));
    EXPECT_EQ(vier(v[2]), Vier("relnr.", "1300", "300", "nee")); // a giro account's IBAN
    EXPECT_EQ(vier(v[3]), Vier("nee", "0999", "nee", "nee"));
}

TEST_F(Matching, AnInvoiceNumberInTheStructuredReferenceOrEndToEndIdComesBeforeTheTextSearch)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 30).post(QStringLiteral("100"), QStringLiteral("F2"), 30);
    post(QStringLiteral("200"), QStringLiteral("20260007"), 12);
    post(QStringLiteral("300"), QStringLiteral("20260009"), 12);
    Afschriftregel ref = Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("Factuur F1"));
    ref.referentie = QStringLiteral("F2");
    // The program's own collections: "relation/invoice" in the end-to-end id.
    Afschriftregel e2e = Regel(QString(), QStringLiteral("C"), 12, QStringLiteral("Contributie"));
    e2e.eindeTotEinde = QStringLiteral("200/20260007");
    // An invoice of another relation than the one the IBAN found is not taken.
    Afschriftregel ander = Regel(QStringLiteral("123456789"), QStringLiteral("C"), 12, QStringLiteral("x"));
    ander.referentie = QStringLiteral("20260009");
    std::vector<Afschriftregel> v{ref, e2e, ander};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1300", "100", "F2"));
    EXPECT_TRUE(v[0].aangevinkt);
    EXPECT_EQ(vier(v[1]), Vier("ja", "1300", "200", "20260007"));
    EXPECT_EQ(vier(v[2]), Vier("ja", "1300", "100", "F1"));
}

// Suppliers number their invoices each their own way: one number can stand at two creditors.
// A payment file made here names the creditor in the end-to-end id, and a bank account no
// relation holds still finds the right one; money back of such a payment pays nothing.
TEST_F(Matching, ThePaymentFilesOwnIdNamesTheCreditorOfAnInvoiceNumberTwoShare)
{
    crediteur(QStringLiteral("000900"), QStringLiteral("123456789"));
    crediteur(QStringLiteral("000901"), QStringLiteral("987654321"));
    post(QStringLiteral("000900"), QStringLiteral("1234"), 60, 0, 1).post(QStringLiteral("000901"), QStringLiteral("1234"), 60, 0, 1);
    Afschriftregel betaling = Regel(QStringLiteral("NL20INGB0001234567"), QStringLiteral("D"), 60, QStringLiteral("1234"));
    betaling.eindeTotEinde = QStringLiteral("000901/1234");
    Afschriftregel terug = Regel(QStringLiteral("NL20INGB0001234567"), QStringLiteral("C"), 60, QStringLiteral("1234"));
    terug.eindeTotEinde = QStringLiteral("000900/1234");
    std::vector<Afschriftregel> v{betaling, terug};
    koppel(v);
    EXPECT_EQ(vier(v[0]), Vier("ja", "1600", "000901", "1234"));
    EXPECT_EQ(vier(v[1]), Vier("nee", "0999", "000900", "nee"));
}

TEST_F(Matching, RelationKindOtherThanDebtorOrCreditorKeepsTheAccountColumn)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"), {}, 7);
    auto l = Regel(QStringLiteral("123456789"), QStringLiteral("C"), 1);
    const auto r = koppelEen(l);
    EXPECT_EQ(vier(r), Vier("relnr.", "???", "100", "nee"));
    EXPECT_EQ(r.tag, QStringLiteral("7"));
}

TEST_F(Matching, AccountsAreZeroFilledToTheAccountWidth)
{
    s.PositiesGrbnr = 6;
    const auto r = koppelEen(Regel(QString(), QStringLiteral("C"), 1));
    EXPECT_EQ(vier(r), Vier("nee", "000999", "-", "-"));
}

TEST_F(Matching, KeysAreSoughtTrimmedAndKeysWiderThanTheirFieldNotAtAll)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 1);
    a.klaar();
    DatabaseKoppelZoeker z(s.database());
    ASSERT_TRUE(z.relatieMetBankNr(QStringLiteral(" 123456789 ")));
    EXPECT_FALSE(z.relatieMetBankNr(QStringLiteral("1234567890123")));
    EXPECT_FALSE(z.relatieMetBankNr(QString()));
    EXPECT_EQ(z.postenVanRelatie(QStringLiteral(" 100")).size(), 1u);
    EXPECT_TRUE(z.postenVanRelatie(QStringLiteral("12345678901")).empty());
    EXPECT_TRUE(z.postMetFaktuurnr(QStringLiteral("F1 ")));
    EXPECT_FALSE(z.postMetFaktuurnr(QStringLiteral("F1234567890123")));
}

TEST_F(Matching, ProgressRunsToOneHundredOnABarOfTwoHundred)
{
    std::vector<int> waarden;
    std::vector<Afschriftregel> een{Regel(QString(), QStringLiteral("C"), 1)};
    koppel(een, false, [&](int w) { waarden.push_back(w); });
    EXPECT_EQ(waarden, (std::vector<int>{50, 100}));

    waarden.clear();
    std::vector<Afschriftregel> drie(3, Regel(QString(), QStringLiteral("C"), 1));
    DatabaseKoppelZoeker z(s.database());
    KoppelTelebankregels(drie, z, KoppelRekeningenVan(s), false, [&](int w) { waarden.push_back(w); });
    EXPECT_EQ(waarden, (std::vector<int>{16, 33, 50, 66, 83, 100}));
}

TEST_F(Matching, WritesNothingToTheDatabase)
{
    debiteur(QStringLiteral("100"), QStringLiteral("123456789"));
    post(QStringLiteral("100"), QStringLiteral("F1"), 30, 30);
    a.klaar();
    const QString voor = dumpDatabase(s.database());
    std::vector<Afschriftregel> v{Regel(QStringLiteral("123456789"), QStringLiteral("C"), 30, QStringLiteral("F1"))};
    EXPECT_EQ(koppel(v), 1);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST(MatchingQuestion, NamesOneOrMorePaidInvoices)
{
    EXPECT_EQ(BetaaldeFacturenVraag(1), QStringLiteral("Er is reeds een betaalde factuur aangetroffen!\r\n\r\n"
                                                       "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?"));
    EXPECT_EQ(BetaaldeFacturenVraag(3), QStringLiteral("Er zijn 3 reeds betaalde facturen aangetroffen!\r\n\r\n"
                                                       "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?"));
}

} // namespace
