// The decisions of the invoice entry screen without its widgets: the journals it offers, the
// VAT code list, the check digit and the payment reference, the date and number fields, the
// header's completeness in its order, and the test whether an invoice was booked before.
#include "FaktuurFixture.h"

#include "invoicing/FaktuurDocument.h"
#include "invoicing/RelatiesFakturen.h"

namespace tv::test {
namespace {

using namespace tv::invoicing;

class RelationInvoicesTest : public FaktuurTest {};

std::vector<QString> namen(const std::vector<FaktuurDagboek>& l)
{
    std::vector<QString> n;
    for (const auto& d : l)
        n.push_back(d.omschrijving);
    return n;
}

TEST_F(RelationInvoicesTest, OnlyPurchaseAndSalesJournalsWithAnAccountAreOffered)
{
    Administratie(s).dagboek(11, QStringLiteral("Inkoop/verkoop"), {.reknr = QStringLiteral("1600")});
    const std::vector<QString> alle = {QStringLiteral("Verkoopboek"), QStringLiteral("Inkoopboek"),
                                       QStringLiteral("VERKOOP facturen"), QStringLiteral("Inkoop/verkoop")};
    EXPECT_EQ(namen(FaktuurDagboeken(s)), alle);
    EXPECT_EQ(namen(FaktuurDagboeken(s, true, QStringLiteral("0"))),
              (std::vector<QString>{QStringLiteral("Verkoopboek"), QStringLiteral("VERKOOP facturen")}));
    EXPECT_EQ(namen(FaktuurDagboeken(s, true, QStringLiteral("1"))),
              (std::vector<QString>{QStringLiteral("Inkoopboek"), QStringLiteral("Inkoop/verkoop")}));
    EXPECT_TRUE(FaktuurDagboeken(s, true, QStringLiteral("2")).empty());

    // "VERKOOP" anywhere makes a sales journal; the heading looks at the beginning only
    EXPECT_TRUE(IsVerkoopDagboek(QStringLiteral("Inkoop/verkoop")));
    const auto k = KiesFaktuurDagboek(s, 11);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->soortRegel, QStringLiteral("--> Inboeken van crediteurfacturen."));
    const auto v = KiesFaktuurDagboek(s, 7);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->boekstukNr, QStringLiteral("000120"));
    EXPECT_EQ(v->periode, QStringLiteral("1"));
    EXPECT_EQ(v->grootboekReknr, QStringLiteral("1300"));
    EXPECT_EQ(v->soortRegel, QStringLiteral("--> Inboeken van debiteurfacturen."));
    EXPECT_FALSE(KiesFaktuurDagboek(s, 42));
}

TEST_F(RelationInvoicesTest, TheVatListCarriesTheCodesThemselves)
{
    const auto l = FaktuurBtwKodes(s);
    ASSERT_EQ(l.size(), 4u);
    const std::pair<const char*, int> verwacht[] = {{"0,00% - nultarief/geen btw - n.v.t.", 1},
                                                    {"9,00% - laag - exclusief BTW", 2},
                                                    {"21,00% - hoog - exclusief BTW", 4},
                                                    {"21,00% - hoog - inclusief BTW", 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l[i].tekst, QString::fromUtf8(verwacht[i].first));
        EXPECT_EQ(l[i].kode, verwacht[i].second);
    }
}

TEST_F(RelationInvoicesTest, CheckDigitAndPaymentReference)
{
    struct Geval {
        const char* kenmerk;
        const char* cijfer;
        KenmerkOordeel oordeel;
    };
    const Geval gevallen[] = {
        {"0123456789012345", "0", KenmerkOordeel::Goed},        {"9000000000000001", "9", KenmerkOordeel::Goed},
        {"1000000000000006", "1", KenmerkOordeel::Goed},        {"72", "7", KenmerkOordeel::Goed},
        {"12", "7", KenmerkOordeel::Controlefout},              {"1123456789012345", "0", KenmerkOordeel::Controlefout},
        {"0000000000000000", "0", KenmerkOordeel::Controlefout}, {"1.00000000000006", "1", KenmerkOordeel::Onjuist},
        {"0123 4567", "", KenmerkOordeel::Onjuist},             {"", "", KenmerkOordeel::Onjuist},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.kenmerk);
        if (*g.cijfer) {
            EXPECT_EQ(BerekenControleGetal(QString::fromLatin1(g.kenmerk)), QString::fromLatin1(g.cijfer));
        }
        EXPECT_EQ(ControleerBetalingskenmerk(QString::fromLatin1(g.kenmerk)), g.oordeel);
    }
    const auto groepen = SplitsKenmerk(QStringLiteral("0123456789012345"));
    ASSERT_TRUE(groepen);
    EXPECT_EQ(*groepen, (std::array<QString, 4>{QStringLiteral("0123"), QStringLiteral("4567"), QStringLiteral("8901"),
                                                QStringLiteral("2345")}));
    EXPECT_FALSE(SplitsKenmerk(QStringLiteral("abc")));
    EXPECT_FALSE(SplitsKenmerk(QStringLiteral("1.000"))); // the locale's separators are no digits
}

TEST_F(RelationInvoicesTest, DateAndNumberFields)
{
    struct Geval {
        const char* invoer;
        bool ok;
        const char* getoond;
        const char* opslag;
    };
    const Geval gevallen[] = {{"150312", true, "15 mrt 2012", "20120315"}, {"05012012", true, "5 jan 2012", "20120105"},
                              {"29022012", true, "29 feb 2012", "20120229"}, {"29022011", false, "", ""},
                              {"31022012", false, "", ""},                  {"2012", false, "", ""},
                              {"12345", false, "", ""},                     {"1234567", false, "", ""},
                              {"00012012", false, "", ""},                  {"1-1-12", false, "", ""},
                              {"", true, "", ""},                           {"0", true, "", ""}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.invoer);
        const FaktuurDatum d = ControleerInvoerDatum(s, QString::fromLatin1(g.invoer));
        EXPECT_EQ(d.ok, g.ok);
        EXPECT_EQ(d.getoond, QString::fromLatin1(g.getoond));
        EXPECT_EQ(d.opslag, QString::fromLatin1(g.opslag));
    }
    EXPECT_EQ(VerlatenBoekstukNr(QStringLiteral("7"), 6), QStringLiteral("000007"));
    for (const char* fout : {"-5", "", "-", "12a", "1234567", "99999999999"})
        EXPECT_FALSE(VerlatenBoekstukNr(QString::fromLatin1(fout), 6)) << fout;
}

TEST_F(RelationInvoicesTest, TheHeaderIsCheckedInItsOrder)
{
    const FaktuurKopVelden vol{.boekstukNr = QStringLiteral("000120"), .boekdatum = QStringLiteral("5 jan 2012"),
                               .periode = QStringLiteral("1"), .relatie = QStringLiteral("1001"),
                               .adres = QStringLiteral(" Jansen BV"), .faktnr = QStringLiteral("A-17"),
                               .faktdatum = QStringLiteral("5 jan 2012"), .bedrag = QStringLiteral("121,00"),
                               .betaaltype = 0, .omschrijving = QStringLiteral("1001/A-17"), .kenmerk = {}};
    EXPECT_FALSE(IsFaktuurKopCompleet(vol));
    using V = FaktuurKopVeld;
    struct Geval {
        std::function<void(FaktuurKopVelden&)> maak;
        V veld;
        const char* melding;
    };
    const Geval gevallen[] = {
        {[](auto& k) { k.boekstukNr = QStringLiteral(" "); }, V::BoekstukNr, "Er is nog geen boekstuknummer ingegeven."},
        {[](auto& k) { k.boekdatum.clear(); k.boekstukNr.clear(); }, V::BoekstukNr, "Er is nog geen boekstuknummer ingegeven."},
        {[](auto& k) { k.boekdatum.clear(); }, V::Boekdatum, "Er is nog geen boekingsdatum ingegeven."},
        {[](auto& k) { k.periode.clear(); }, V::Periode, "De boekingsperiode is nog niet ingegeven."},
        {[](auto& k) { k.periode = QStringLiteral("-"); }, V::Periode, "Er is geen correcte boekingsperiode ingegeven."},
        {[](auto& k) { k.periode = QStringLiteral("16"); }, V::Periode, "Er is geen correcte boekingsperiode ingegeven."},
        {[](auto& k) { k.adres.clear(); }, V::Relatie, "Er is nog geen relatie aangewezen voor deze factuur."},
        {[](auto& k) { k.faktnr.clear(); }, V::Faktnr, "Het factuurnummer is nog niet ingegeven."},
        {[](auto& k) { k.faktdatum.clear(); }, V::Faktdatum, "De factuurdatum is nog niet ingegeven."},
        {[](auto& k) { k.bedrag.clear(); }, V::Bedrag, "Het factuurbedrag is nog niet ingegeven."},
        {[](auto& k) { k.omschrijving = QStringLiteral("  "); }, V::Kenmerk, "Het betalingskenmerk is nog niet ingegeven."},
        {[](auto& k) { k.betaaltype = 1; }, V::Kenmerk, "Het betalingskenmerk is nog niet ingegeven."},
        {[](auto& k) { k.betaaltype = 1; k.kenmerk = QStringLiteral("0123x"); }, V::Kenmerk,
         "Het betalingskenmerk is niet correct ingegeven."},
        {[](auto& k) { k.betaaltype = -1; }, V::Betaaltype, "Het betaaltype is nog niet aangegeven."},
    };
    for (const Geval& g : gevallen) {
        FaktuurKopVelden k = vol;
        g.maak(k);
        const auto fout = IsFaktuurKopCompleet(k);
        ASSERT_TRUE(fout) << g.melding;
        EXPECT_EQ(fout->veld, static_cast<int>(g.veld));
        EXPECT_EQ(fout->melding, QString::fromUtf8(g.melding));
    }
    FaktuurKopVelden accept = vol;
    accept.betaaltype = 1;
    accept.kenmerk = QStringLiteral("0123456789012345");
    EXPECT_FALSE(IsFaktuurKopCompleet(accept)); // the check digit is the leaving check's
}

TEST_F(RelationInvoicesTest, AnInvoiceNumberIsBookedBeforeForItsRelationOnly)
{
    Administratie(s).openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral(" A-17 "),
                                                              .datum = QStringLiteral("20120102"),
                                                              .bedrag = Currency::fromCents(1000)});
    EXPECT_TRUE(IsFaktuurIngeboekt(s, QStringLiteral("1001"), QStringLiteral("a-17")));
    const auto weigering = ControleerFaktuurnr(s, QStringLiteral("1001"), QStringLiteral("a-17"));
    ASSERT_TRUE(weigering);
    EXPECT_EQ(weigering->melding, ReedsIngeboektMelding);
    EXPECT_EQ(weigering->veld, -1); // the number's own field keeps the focus
    EXPECT_FALSE(ControleerFaktuurnr(s, QStringLiteral("1002"), QStringLiteral("a-17")));
    EXPECT_FALSE(IsFaktuurIngeboekt(s, QStringLiteral("1002"), QStringLiteral("a-17")));
    EXPECT_FALSE(IsFaktuurIngeboekt(s, QStringLiteral("1001"), QStringLiteral(" ")));
    EXPECT_FALSE(MemoZichtbaar(QStringLiteral("  \r\n \r\n")));
    EXPECT_TRUE(MemoZichtbaar(QStringLiteral("\r\nbellen")));
}

// Entering a date field: a shown date becomes its digits, an empty one the last booking
// date (or today) to type over whole; typed digits, or a text that is no date, stay as they are.
TEST_F(RelationInvoicesTest, ADateFieldEnteredShowsItsDigitsOrTheLastBookingDate)
{
    const QDate vandaag(2012, 1, 5);
    struct Geval {
        const char* tekst;
        const char* boekdatum;
        std::optional<QString> getoond;
        bool voorstel;
    };
    const Geval gevallen[] = {
        {"15 mrt 2012", "20120105", QStringLiteral("15032012"), false},
        {"150312", "", std::nullopt, false}, // typed digits stay as they are
        {"abc", "20120105", std::nullopt, false},
        {"", "20111231", QStringLiteral("31122011"), true},
        {"  ", "", QStringLiteral("05012012"), true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        const DatumBinnen d = DatumBijBinnenkomst(QString::fromLatin1(g.tekst), QString::fromLatin1(g.boekdatum), vandaag);
        EXPECT_EQ(d.tekst, g.getoond);
        EXPECT_EQ(d.voorstel, g.voorstel);
    }
}

TEST_F(RelationInvoicesTest, AnEmptyDescriptionIsProposedForABankPaymentOnly)
{
    EXPECT_EQ(OmschrijvingVoorstel(QString(), false, QStringLiteral(" 1001"), QStringLiteral("A-17 ")), QStringLiteral("1001/A-17"));
    EXPECT_EQ(OmschrijvingVoorstel(QStringLiteral(" "), false, QStringLiteral("1001"), QString()), QStringLiteral("1001/"));
    EXPECT_FALSE(OmschrijvingVoorstel(QStringLiteral("Huur"), false, QStringLiteral("1001"), QStringLiteral("A-17")));
    EXPECT_FALSE(OmschrijvingVoorstel(QString(), true, QStringLiteral("1001"), QStringLiteral("A-17")));
    // The longest relation and invoice numbers fit the description's 32 places: both, whole.
    EXPECT_EQ(OmschrijvingVoorstel(QString(), false, QStringLiteral("100000010000001"), QStringLiteral("202600010001")),
              QStringLiteral("100000010000001/202600010001"));
}

// A key in a group of the acceptgiro reference: the fourth digit goes on to the next group
// (not from the last), Backspace at the start goes back (from the last only when it is empty).
TEST_F(RelationInvoicesTest, TheReferenceGroupsMoveOnWhenFullAndBackOnBackspace)
{
    struct Geval {
        const char* naam;
        int groep;
        const char* tekst;
        int cursor, selectieStart, toets;
        const char* getypt;
        KenmerkStap stap;
    };
    const Geval gevallen[] = {
        {"fourth digit", 0, "012", 3, -1, Qt::Key_3, "3", KenmerkStap::TypenEnVerder},
        {"fourth digit, third group", 2, "890", 3, -1, Qt::Key_1, "1", KenmerkStap::TypenEnVerder},
        {"fourth digit, last group", 3, "234", 3, -1, Qt::Key_5, "5", KenmerkStap::Typen},
        {"a letter", 0, "012", 3, -1, Qt::Key_A, "a", KenmerkStap::Typen},
        {"third digit", 0, "01", 2, -1, Qt::Key_2, "2", KenmerkStap::Typen},
        {"caret not at the end", 1, "456", 1, -1, Qt::Key_7, "7", KenmerkStap::Typen},
        {"backspace at the start", 1, "4567", 0, -1, Qt::Key_Backspace, "", KenmerkStap::Terug},
        {"backspace, all selected", 2, "8901", 4, 0, Qt::Key_Backspace, "", KenmerkStap::Terug},
        {"backspace inside", 2, "8901", 2, -1, Qt::Key_Backspace, "", KenmerkStap::Typen},
        {"backspace, first group", 0, "0123", 0, -1, Qt::Key_Backspace, "", KenmerkStap::Typen},
        {"backspace, last group empty", 3, "", 0, -1, Qt::Key_Backspace, "", KenmerkStap::Terug},
        {"backspace, last group filled", 3, "2345", 0, -1, Qt::Key_Backspace, "", KenmerkStap::Typen},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(KenmerkToets(g.groep, QString::fromLatin1(g.tekst), g.cursor, g.selectieStart, g.toets,
                               QString::fromLatin1(g.getypt)),
                  g.stap);
    }
}

} // namespace
} // namespace tv::test
