// Today's statements: CAMT.053 of both versions the Dutch banks deliver, with batch entries
// and structured references, and the MT940 of Rabobank (structured), ING and ABN AMRO with IBAN
// accounts and :86: subfields, each read into lines with every field checked; and the files
// refused whole.
#include "banking/Afschriften.h"
#include "banking/Afschriftsessie.h"
#include "banking/Leesregels.h"
#include "banking/Telebankbestand.h"
#include "common/KaleSessie.h"

#include <functional>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringEncoder>
#include <gtest/gtest.h>

using namespace tv;
using namespace tv::banking;
using tv::test::CamtAfschrift;
using tv::test::CamtPost;
using tv::test::CamtTransactie;

namespace {

const QString Iban = QStringLiteral("NL44RABO0123456789");

class TodaysStatements : public ::testing::Test {
protected:
    test::KaleSessie k;
    const Session& s() { return k.s; }
    QString kol(const Afschriftregel& r, int kolom) { return AfschriftKolom(k.s, r, kolom); }
};

// Every field of a line: the thirteen columns, then name, end-to-end id, reference, the bank's
// reference.
QStringList Velden(const Session& s, const Afschriftregel& r)
{
    QStringList t;
    for (const QString& c : AfschriftKolommen(s, r))
        t << c;
    return t << r.naam << r.eindeTotEinde << r.referentie << r.bankreferentie;
}

// A statement of three booked entries and a pending one: a single payment quoting its invoice
// in the structured reference, a batch of two collections, and a payment out without
// transaction amount.
CamtAfschrift Maart()
{
    CamtAfschrift a;
    a.begin = QStringLiteral("1000.00");
    a.eind = QStringLiteral("1268.50");
    CamtPost een;
    een.bedrag = QStringLiteral("242.00");
    een.kenmerk = QStringLiteral("RABO-0001");
    een.transacties = {{.bedrag = QStringLiteral("242.00"), .naam = QStringLiteral("J. Jansen"),
                        .iban = QStringLiteral("NL91ABNA0417164300"), .eindeTotEinde = QStringLiteral("10000001/20260001"),
                        .omschrijving = QStringLiteral("Zaalhuur maart"), .referentie = QStringLiteral("20260001")}};
    CamtPost batch;
    batch.bedrag = QStringLiteral("51.50");
    batch.ref = QStringLiteral("BATCH-7");
    batch.boekdatum = QStringLiteral("2026-03-03");
    batch.valutadatum = QStringLiteral("2026-03-04T00:00:00");
    batch.transacties = {{.bedrag = QStringLiteral("20.00"), .naam = QStringLiteral("A & B Verhuur"),
                          .iban = QStringLiteral("NL20INGB0001234567"), .omschrijving = QStringLiteral("Contributie")},
                         {.bedrag = QStringLiteral("31.50"), .naam = QStringLiteral("C. de Wit"),
                          .iban = QStringLiteral("nl39 rabo 0300 0652 64"), .eindeTotEinde = QStringLiteral("E2E-9")}};
    CamtPost af;
    af.bedrag = QStringLiteral("25.00");
    af.dc = QStringLiteral("DBIT");
    af.kenmerk = QStringLiteral("RABO-0003");
    af.transacties = {{.naam = QStringLiteral("Drukkerij"), .iban = QStringLiteral("NL02ABNA0123456789"),
                       .omschrijving = QStringLiteral("Nota 77")}};
    CamtPost wacht;
    wacht.status = QStringLiteral("PDNG");
    wacht.bedrag = QStringLiteral("5.00");
    a.posten = {een, batch, af, wacht};
    return a;
}

TEST_F(TodaysStatements, Camt053OfBothVersionsGivesEveryTransactionAsALine)
{
    for (const QString& versie : {QStringLiteral("02"), QStringLiteral("08")}) {
        SCOPED_TRACE(versie.toStdString());
        const auto r = LeesCamt053(test::Camt053({Maart()}, versie), QStringLiteral("123456789"));
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), 4u);
        EXPECT_EQ(Velden(s(), r.regels[0]),
                  (QStringList{"STMT-2026-061", "???", "???", "242,00", "C", "2 mrt 2026", "2 mrt 2026", "NL91ABNA0417164300", "???",
                               "???", "Zaalhuur maart", "J. Jansen", "20260001", "J. Jansen", "10000001/20260001",
                               "20260001", "RABO-0001"}));
        EXPECT_EQ(Velden(s(), r.regels[1]),
                  (QStringList{"STMT-2026-061", "???", "???", "20,00", "C", "4 mrt 2026", "3 mrt 2026", "NL20INGB0001234567", "???",
                               "???", "Contributie", "A & B Verhuur", "", "A & B Verhuur", "", "", ""}));
        EXPECT_EQ(Velden(s(), r.regels[2]),
                  (QStringList{"STMT-2026-061", "???", "???", "31,50", "C", "4 mrt 2026", "3 mrt 2026", "NL39RABO0300065264", "???",
                               "???", "", "C. de Wit", "E2E-9", "C. de Wit", "E2E-9", "", ""}));
        // Money out: the creditor is the counterparty; the entry's amount is the transaction's.
        EXPECT_EQ(Velden(s(), r.regels[3]),
                  (QStringList{"STMT-2026-061", "???", "???", "25,00", "D", "2 mrt 2026", "2 mrt 2026", "NL02ABNA0123456789", "???",
                               "???", "Nota 77", "Drukkerij", "", "Drukkerij", "", "", "RABO-0003"}));
        EXPECT_EQ(r.regels[2].bedrag, Currency::fromCents(3150));
        EXPECT_EQ(r.regels[1].valutadatum, QStringLiteral("20260304"));
        EXPECT_EQ(r.regels[1].boekdatum, QStringLiteral("20260303"));
        EXPECT_EQ(r.beginsaldo, Currency::fromUnits(1000));
        EXPECT_EQ(r.eindsaldo, Currency::fromCents(126850));
        // Whatever bank the settings name, an XML file is read as CAMT.053.
        for (BankFormaat f : {BankFormaat::Rabobank, BankFormaat::Ing, BankFormaat::AbnAmro, BankFormaat::Skg})
            EXPECT_EQ(LeesTelebankgegevens(f, test::Camt053({Maart()}, versie), Iban, std::nullopt).regels.size(), 4u);
    }
}

// A statement that names its account, its number or its balances after its entries (out of the
// schema's order, which the reader does not ask) reads as the same statement in order: the
// entries are not turned into lines before what they take of the statement is known.
TEST_F(TodaysStatements, ACamtStatementThatNamesItsAccountOrBalancesAfterItsEntriesReadsAsInOrder)
{
    const QString inOrde = QString::fromUtf8(test::Camt053({Maart()}));
    const auto verwacht = LeesCamt053(inOrde.toUtf8(), Iban);
    ASSERT_TRUE(verwacht.gelukt()) << verwacht.fout.toStdString();
    ASSERT_EQ(verwacht.regels.size(), 4u);
    // The elements named moved to the statement's end.
    auto naarEind = [&](const QString& patroon) {
        QString t = inOrde;
        const QRegularExpression re(patroon);
        QString weg;
        for (auto m = re.globalMatch(t); m.hasNext();)
            weg += m.next().captured();
        EXPECT_FALSE(weg.isEmpty()) << patroon.toStdString();
        t.remove(re);
        return t.replace(QStringLiteral("</Stmt>"), weg + QStringLiteral("</Stmt>")).toUtf8();
    };
    const struct {
        const char* wat;
        QByteArray bytes;
    } gevallen[] = {{"balances last", naarEind(QStringLiteral("<Bal>.*?</Bal>\\n?"))},
                    {"account last", naarEind(QStringLiteral("<Acct>.*?</Acct>\\n?"))},
                    {"id last", naarEind(QStringLiteral("<Id>STMT[^<]*</Id>"))}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = LeesCamt053(g.bytes, Iban);
        EXPECT_TRUE(r.gelukt()) << r.fout.toStdString();
        EXPECT_EQ(r.regels.size(), verwacht.regels.size());
        for (std::size_t i = 0; i < std::min(r.regels.size(), verwacht.regels.size()); ++i)
            EXPECT_EQ(Velden(s(), r.regels[i]), Velden(s(), verwacht.regels[i]));
        EXPECT_EQ(r.beginsaldo, verwacht.beginsaldo);
        EXPECT_EQ(r.eindsaldo, verwacht.eindsaldo);
        EXPECT_EQ(r.afschriften.size(), 1u);
        if (!r.afschriften.empty()) {
            EXPECT_EQ(r.afschriften[0].nummer, verwacht.afschriften[0].nummer);
            EXPECT_EQ(r.afschriften[0].mutatie, verwacht.afschriften[0].mutatie);
        }
    }
}

// A CAMT.053 file written in UTF-16 (with its byte-order mark, or without it and with its
// encoding declared) is read as the same file in UTF-8; it was read as Rabobank's records and
// refused as "record 194 is onvolledig.".
TEST_F(TodaysStatements, Camt053InUtf16IsReadAsInUtf8)
{
    const QByteArray utf8 = test::Camt053({Maart()}, QStringLiteral("08"));
    const auto verwacht = LeesTelebankgegevens(BankFormaat::Rabobank, utf8, Iban, std::nullopt);
    ASSERT_TRUE(verwacht.gelukt()) << verwacht.fout.toStdString();
    QString tekst = QString::fromUtf8(utf8);
    tekst.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"UTF-16\""));
    ASSERT_TRUE(tekst.contains(QStringLiteral("encoding=\"UTF-16\""))) << "the declaration names its encoding";
    const auto codeer = [&](QStringConverter::Encoding e, bool merk) {
        QStringEncoder enc(e, merk ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(enc.encode(tekst));
    };
    const struct {
        const char* wat;
        QByteArray bytes;
    } gevallen[] = {{"UTF-16LE with its mark", codeer(QStringConverter::Utf16LE, true)},
                    {"UTF-16BE with its mark", codeer(QStringConverter::Utf16BE, true)},
                    {"UTF-16LE without a mark", codeer(QStringConverter::Utf16LE, false)},
                    {"UTF-16BE without a mark", codeer(QStringConverter::Utf16BE, false)}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = LeesTelebankgegevens(BankFormaat::Rabobank, g.bytes, Iban, std::nullopt);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), verwacht.regels.size());
        for (std::size_t i = 0; i < r.regels.size(); ++i)
            EXPECT_EQ(Velden(s(), r.regels[i]), Velden(s(), verwacht.regels[i]));
        EXPECT_EQ(r.eindsaldo, verwacht.eindsaldo);
    }
}

TEST_F(TodaysStatements, Camt053StatementsOfOtherAccountsAreLeftOutAndADebitBalanceIsNegative)
{
    CamtAfschrift ander = Maart();
    ander.iban = QStringLiteral("NL18RABO0123459876");
    CamtAfschrift eigen = Maart();
    eigen.id = QStringLiteral("STMT-2");
    eigen.beginDc = QStringLiteral("DBIT");
    eigen.posten.resize(1);
    const auto r = LeesCamt053(test::Camt053({ander, eigen}), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(r.regels[0].bankreferentie, QStringLiteral("RABO-0001"));
    EXPECT_EQ(r.regels[0].afschrift, QStringLiteral("#2"));
    EXPECT_EQ(r.beginsaldo, -Currency::fromUnits(1000));
}

TEST_F(TodaysStatements, Camt053FilesThatCannotBeTrustedAreRefusedWhole)
{
    const QByteArray goed = test::Camt053({Maart()});
    auto vervang = [&](const char* van, const char* naar) {
        QByteArray b = goed;
        return b.replace(van, naar);
    };
    struct Geval {
        const char* wat;
        QByteArray bestand;
        const char* melding; // the start of the fault; "" for a refused account
    };
    const std::vector<Geval> gevallen{
        {"broken XML", goed.left(goed.size() / 2), "het bestand is geen geldig XML"},
        {"an empty file", QByteArray(), "het bestand is leeg."},
        {"blanks only", QByteArray(" \r\n\t\n"), "het bestand is leeg."},
        {"a mismatched tag", QByteArray("<?xml version=\"1.0\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n"
                                        "<BkToCstmrStmt>\n</Stmt>\n</Document>\n"),
         "het bestand is geen geldig XML (regel 4)."},
        {"a DTD", vervang("<Document", "<!DOCTYPE Document [<!ENTITY x \"yyyy\">]>\n<Document"),
         "het bestand bevat een DTD"},
        {"an undeclared entity", vervang("Zaalhuur maart", "&x;"), "het bestand is geen geldig XML"},
        {"another document", vervang("camt.053.001.02", "pain.001.001.03"), "het bestand is geen CAMT.053-afschrift."},
        {"nested too deep", vervang("<BkToCstmrStmt>", QByteArray("<BkToCstmrStmt>").append(QByteArray("<X>").repeated(40))),
         "regel 3: het bestand is te diep genest."},
        {"an amount with a comma", vervang("<Amt Ccy=\"EUR\">242.00</Amt><CdtDbtInd>", "<Amt Ccy=\"EUR\">242,00</Amt><CdtDbtInd>"),
         "boeking 1: het bedrag \"242,00\" is onjuist."},
        {"an amount in another currency", vervang("<Amt Ccy=\"EUR\">25.00</Amt><CdtDbtInd>", "<Amt Ccy=\"USD\">25.00</Amt><CdtDbtInd>"),
         "boeking 3: het bedrag staat in USD"},
        {"no direction", vervang("<CdtDbtInd>DBIT</CdtDbtInd><Sts>", "<CdtDbtInd>X</CdtDbtInd><Sts>"),
         "boeking 3: de debet/credit-aanduiding \"X\" is onjuist"},
        {"a booking date that is none", vervang("2026-03-03</Dt></BookgDt>", "2026-02-30</Dt></BookgDt>"),
         "boeking 2: de boekdatum \"2026-02-30\" is geen geldige datum."},
        {"too large", QByteArray(MaxTelebankbestand + 1, ' '), "Het bestand is te groot om in te lezen."},
        {"another account", vervang("NL44RABO0123456789", "NL18RABO0123459876"), ""},
    };
    for (const Geval& g : gevallen) {
        const auto r = LeesCamt053(g.bestand, Iban);
        EXPECT_TRUE(r.regels.empty()) << g.wat;
        EXPECT_FALSE(r.gelukt()) << g.wat;
        if (*g.melding) {
            EXPECT_TRUE(r.fout.startsWith(QString::fromUtf8(g.melding))) << g.wat << ": " << r.fout.toStdString();
            // Only the line is told of a fault of the XML: the parser's own (English) reason is not.
            if (r.fout.contains(QStringLiteral("geldig XML"))) {
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^het bestand is geen geldig XML( \\(regel \\d+\\))?\\.$"))
                                .match(r.fout)
                                .hasMatch())
                    << g.wat << ": " << r.fout.toStdString();
            }
        } else {
            EXPECT_TRUE(r.rekeningGeweigerd) << g.wat;
        }
    }
    // A batch whose transactions do not add up to the entry is one line of the entry's amount;
    // a transaction's own amount never replaces it.
    const auto r = LeesCamt053(vervang("<Amt Ccy=\"EUR\">31.50", "<Amt Ccy=\"EUR\">31.00"), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 3u);
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromCents(5150));
    EXPECT_EQ(r.regels[1].tegenrekening, QString());
    const auto een = LeesCamt053(vervang("<AmtDtls><TxAmt><Amt Ccy=\"EUR\">242.00", "<AmtDtls><TxAmt><Amt Ccy=\"USD\">250.00"), Iban);
    ASSERT_TRUE(een.gelukt()) << een.fout.toStdString();
    EXPECT_EQ(een.regels[0].bedrag, Currency::fromUnits(242));
}

// ---- MT940 of the three banks

TEST_F(TodaysStatements, RabobankStructuredMt940)
{
    const QByteArray b = test::Mt940({
        ":940:",
        ":20:940S260302",
        ":25:NL44RABO0123456789 EUR",
        ":28C:00061",
        ":60F:C260301EUR1000,00",
        ":61:260302C242,00N541NONREF",
        "NL91ABNA0417164300",
        ":86:/EREF/10000001-20260001/ORDP//NAME/J. Jansen/ADDR/Dorpsstraat 1 Ede/REMI/USTD//Zaalhuur maart fac",
        "tuur 20260001/",
        ":61:260302D25,00N071NONREF",
        "NL02ABNA0123456789",
        ":86:/BENM//NAME/Drukkerij/REMI/STRD/CUR/RF18539007547034/",
        ":62F:C260302EUR1217,00",
    });
    const auto r = LeesTelebankgegevens(BankFormaat::Rabobank, b, QStringLiteral("123456789"), std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(Velden(s(), r.regels[0]),
              (QStringList{"00061", "???", "???", "242,00", "C", "2 mrt 2026", "2 mrt 2026", "NL91ABNA0417164300", "???",
                           "???", "Zaalhuur maart factuur 20260001", "J. Jansen", "10000001-20260001", "J. Jansen",
                           "10000001-20260001", "", ""}));
    EXPECT_EQ(Velden(s(), r.regels[1]),
              (QStringList{"00061", "???", "???", "25,00", "D", "2 mrt 2026", "2 mrt 2026", "NL02ABNA0123456789", "???",
                           "???", "", "Drukkerij", "RF18539007547034", "Drukkerij", "", "RF18539007547034",
                           ""}));
    EXPECT_EQ(r.beginsaldo, Currency::fromUnits(1000));
    EXPECT_EQ(r.eindsaldo, Currency::fromUnits(1217));
}

TEST_F(TodaysStatements, IngMt940WithEntryDateAndSubfieldsOverTwoLines)
{
    const QByteArray b = test::Mt940({
        "{1:F01INGBNL2ABXXX0000000000}",
        ":20:P260302000000001",
        ":25:NL69INGB0123456789EUR",
        ":28C:00000",
        ":60F:D260301EUR50,00",
        ":61:2603010302C100,00NTRFNONREF//00000000001",
        ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/P. de Vr",
        "ies/REMI/Factuur 20260002 relatie 10000002/EREF/NOTPROVIDED",
        ":61:2603020302C100,00NTRFNONREF//00000000002",
        ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/P. de Vries/REMI/Gift/EREF/NOTPROVIDED",
        ":62F:C260302EUR150,00",
        "-}",
    });
    const auto r = LeesTelebankgegevens(BankFormaat::Ing, b, QStringLiteral("NL69INGB0123456789"), std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    // The value date of 1 March, booked on 2 March; two equal payments stay two lines.
    EXPECT_EQ(Velden(s(), r.regels[0]),
              (QStringList{"00000", "???", "???", "100,00", "C", "1 mrt 2026", "2 mrt 2026", "NL91ABNA0417164300", "???",
                           "???", "Factuur 20260002 relatie 10000002", "P. de Vries", "", "P. de Vries", "", "",
                           "00000000001"}));
    EXPECT_EQ(kol(r.regels[1], Kol::Omschrijving1), QStringLiteral("Gift"));
    EXPECT_NE(r.regels[1].bankreferentie, r.regels[0].bankreferentie);
    EXPECT_EQ(r.beginsaldo, -Currency::fromUnits(50));
}

TEST_F(TodaysStatements, AbnAmroMt940HasItsReader)
{
    const QByteArray b = test::Mt940({
        "ABNANL2A",
        "940",
        "ABNANL2A",
        ":20:ABN AMRO BANK NV",
        ":25:417164300",
        ":28:06101/1",
        ":60F:C260301EUR500,00",
        ":61:2603020302D25,00N426NONREF",
        ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Drukkerij/REMI/Nota 77/EREF/E2E-77",
        ":62F:C260302EUR475,00",
        "-",
    });
    const auto r = LeesTelebankgegevens(BankFormaat::AbnAmro, b, QStringLiteral("NL91ABNA0417164300"), std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(Velden(s(), r.regels[0]),
              (QStringList{"06101/1", "???", "???", "25,00", "D", "2 mrt 2026", "2 mrt 2026", "NL20INGB0001234567", "???",
                           "???", "Nota 77", "Drukkerij", "E2E-77", "Drukkerij", "E2E-77", "",
                           ""}));
    // Another account in :25: refuses the file.
    const auto ander = LeesTelebankgegevens(BankFormaat::AbnAmro, b, QStringLiteral("NL18RABO0123459876"), std::nullopt);
    EXPECT_TRUE(ander.rekeningGeweigerd);
}

// ---- what a reader must get right that is easily got wrong

// An MT940 statement of the journal's account: its :20:, :25: and :28C:, then `regels`.
QByteArray Eigen940(const QStringList& regels)
{
    return test::Mt940(QStringList{":20:A", ":25:NL44RABO0123456789", ":28C:1"} + regels);
}

// A batch of version 08 whose transactions lie on both sides: the transaction of the other side
// counts against the entry, so that 100,00 in and 20,00 out make the entry's 80,00 and are two
// lines of their own.
TEST_F(TodaysStatements, ACamtBatchTransactionOfTheOtherSideCountsAgainstItsEntry)
{
    CamtAfschrift a;
    a.eind = QStringLiteral("1080.00");
    CamtPost batch;
    batch.bedrag = QStringLiteral("80.00");
    batch.kenmerk = QStringLiteral("B-1");
    batch.transacties = {{.bedrag = QStringLiteral("100.00"), .naam = QStringLiteral("Jansen"),
                          .iban = QStringLiteral("NL91ABNA0417164300"), .omschrijving = QStringLiteral("Gift"),
                          .dc = QStringLiteral("CRDT")},
                         {.bedrag = QStringLiteral("20.00"), .naam = QStringLiteral("Drukkerij"),
                          .iban = QStringLiteral("NL02ABNA0123456789"), .omschrijving = QStringLiteral("Storno"),
                          .dc = QStringLiteral("DBIT")}};
    a.posten = {batch};
    const auto r = LeesCamt053(test::Camt053({a}, QStringLiteral("08")), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(r.regels[0].bedrag, Currency::fromUnits(100));
    EXPECT_EQ(r.regels[0].zijde, Zijde::Credit);
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromUnits(20));
    EXPECT_EQ(r.regels[1].zijde, Zijde::Debet);
    EXPECT_EQ(r.regels[1].tegenrekening, QStringLiteral("NL02ABNA0123456789"));
    ASSERT_EQ(r.afschriften.size(), 1u);
    EXPECT_EQ(r.afschriften[0].mutatie, Currency::fromUnits(80));
}

// A file of two statements of the journal's account: the balance before is the first
// statement's opening, the balance after the last statement's closing, in either format.
TEST_F(TodaysStatements, TheOpeningBalanceIsTheFirstStatementsAndTheClosingTheLasts)
{
    CamtAfschrift een;
    een.id = QStringLiteral("STMT-1");
    een.eind = QStringLiteral("1100.00");
    CamtPost p1;
    p1.kenmerk = QStringLiteral("K-1");
    p1.transacties = {{.naam = QStringLiteral("Jansen"), .iban = QStringLiteral("NL91ABNA0417164300")}};
    een.posten = {p1};
    CamtAfschrift twee = een;
    twee.id = QStringLiteral("STMT-2");
    twee.begin = QStringLiteral("1100.00");
    twee.eind = QStringLiteral("1150.00");
    twee.posten[0].bedrag = QStringLiteral("50.00");
    twee.posten[0].kenmerk = QStringLiteral("K-2");
    const auto camt = LeesCamt053(test::Camt053({een, twee}), Iban);
    ASSERT_TRUE(camt.gelukt()) << camt.fout.toStdString();
    EXPECT_EQ(camt.beginsaldo, Currency::fromUnits(1000));
    EXPECT_EQ(camt.eindsaldo, Currency::fromUnits(1150));

    const auto mt = LeesMt940(Eigen940({":60F:C260301EUR1000,00", ":61:260302C100,00NTRF", ":62F:C260302EUR1100,00", ":20:B",
                                        ":25:NL44RABO0123456789", ":28C:2", ":60F:C260302EUR1100,00", ":61:260303C50,00NTRF",
                                        ":62F:C260303EUR1150,00"}),
                              Iban);
    ASSERT_TRUE(mt.gelukt()) << mt.fout.toStdString();
    ASSERT_EQ(mt.regels.size(), 2u);
    EXPECT_EQ(mt.beginsaldo, Currency::fromUnits(1000));
    EXPECT_EQ(mt.eindsaldo, Currency::fromUnits(1150));
}

// The entry date of a :61: has no year: across a new year it lies in the year after the value
// date's (value 31 December, booked 2 January) or before it (value 1 January, booked 31
// December); otherwise in the value date's.
TEST_F(TodaysStatements, AnMt940EntryDateAcrossTheNewYearTakesTheYearItLiesIn)
{
    const auto r = LeesMt940(Eigen940({":60F:C261231EUR1000,00", ":61:2612310102C10,00NTRF", ":61:2701011231D5,00NTRF",
                                       ":61:2603020303C1,00NTRF", ":62F:C270102EUR1006,00"}),
                             Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 3u);
    EXPECT_EQ(r.regels[0].valutadatum, QStringLiteral("20261231"));
    EXPECT_EQ(r.regels[0].boekdatum, QStringLiteral("20270102"));
    EXPECT_EQ(r.regels[1].valutadatum, QStringLiteral("20270101"));
    EXPECT_EQ(r.regels[1].boekdatum, QStringLiteral("20261231"));
    EXPECT_EQ(r.regels[2].boekdatum, QStringLiteral("20260303"));
}

// The funds code of a :61: (the third letter of a currency between the mark and the amount) is
// no part of the amount or the mark.
TEST_F(TodaysStatements, TheFundsCodeLetterOfAn61IsSkipped)
{
    const auto r = LeesMt940(Eigen940({":60F:C260301EUR1000,00", ":61:2603020302DE25,00NTRF", ":61:260302CR7,50NTRFNONREF",
                                       ":61:260302RCD3,00NMSC", ":62F:C260302EUR979,50"}),
                             Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 3u);
    EXPECT_EQ(r.regels[0].bedrag, Currency::fromUnits(25));
    EXPECT_EQ(r.regels[0].zijde, Zijde::Debet);
    EXPECT_EQ(r.regels[1].bedrag, Currency::fromCents(750));
    EXPECT_EQ(r.regels[1].zijde, Zijde::Credit);
    EXPECT_EQ(r.regels[2].bedrag, Currency::fromUnits(3));
    EXPECT_EQ(r.regels[2].zijde, Zijde::Debet); // a reversed credit
    EXPECT_TRUE(r.afschriften.size() == 1 && r.afschriften[0].mutatie == -Currency::fromCents(2050));
}

// A :61: without its amount is refused, naming its line, whatever follows the mark: the digits
// of the transaction type are no amount, nor a funds code's letter before them.
TEST_F(TodaysStatements, An61WithoutItsAmountIsRefusedNotReadAsTheTypeCode)
{
    for (const char* zestig : {":61:260302CN078NONREF", ":61:2603020302DN078NONREF//1234", ":61:260302RCN078NONREF",
                               ":61:260302CNTRFNONREF"}) {
        SCOPED_TRACE(zestig);
        const auto r = LeesMt940(Eigen940({":60F:C260301EUR1000,00", QString::fromLatin1(zestig), ":62F:C260302EUR1000,00"}), Iban);
        EXPECT_FALSE(r.gelukt());
        EXPECT_TRUE(r.regels.empty());
        EXPECT_TRUE(r.fout.contains(QStringLiteral("het bedrag \"N"))) << r.fout.toStdString();
        EXPECT_TRUE(r.fout.startsWith(QStringLiteral("regel "))) << r.fout.toStdString();
    }
}

// An opening balance given as the booked balance of the day before (PRCD) or as an interim
// booked balance (ITBD) is the statement's opening balance, so that its check runs.
TEST_F(TodaysStatements, ACamtOpeningBalanceMayBeGivenAsPrcdOrItbd)
{
    CamtAfschrift a = Maart();
    for (const char* soort : {"PRCD", "ITBD"}) {
        QByteArray b = test::Camt053({a});
        b.replace("<Cd>OPBD</Cd>", QByteArray("<Cd>") + soort + "</Cd>");
        const auto r = LeesCamt053(b, Iban);
        ASSERT_TRUE(r.gelukt()) << soort << r.fout.toStdString();
        EXPECT_EQ(r.beginsaldo, Currency::fromUnits(1000)) << soort;
        ASSERT_EQ(r.afschriften.size(), 1u);
        EXPECT_EQ(r.afschriften[0].begin, Currency::fromUnits(1000)) << soort;
    }
}

// A statement of the journal's account in another currency is left out and named, in either
// format; the statements in euros of the same file are read.
TEST_F(TodaysStatements, AStatementInAnotherCurrencyIsLeftOutAndNamed)
{
    const auto mt = LeesMt940(test::Mt940({":20:A", ":25:NL44RABO0123456789USD", ":28C:7", ":60F:C260301USD100,00",
                                           ":61:260302C10,00NTRF", ":62F:C260302USD110,00", ":20:B",
                                           ":25:NL44RABO0123456789EUR", ":28C:8", ":60F:C260301EUR1000,00",
                                           ":61:260302C20,00NTRF", ":62F:C260302EUR1020,00"}),
                              Iban);
    ASSERT_TRUE(mt.gelukt()) << mt.fout.toStdString();
    ASSERT_EQ(mt.regels.size(), 1u);
    EXPECT_EQ(mt.regels[0].bedrag, Currency::fromUnits(20));
    EXPECT_EQ(mt.andereValuta, QStringList{"7 (USD)"});
    EXPECT_EQ(mt.beginsaldo, Currency::fromUnits(1000));

    QByteArray dollar = test::Camt053({Maart()});
    dollar.replace("Ccy=\"EUR\"", "Ccy=\"USD\"").replace("<Ccy>EUR</Ccy>", "<Ccy>USD</Ccy>");
    const auto camt = LeesCamt053(dollar, Iban);
    EXPECT_TRUE(camt.regels.empty());
    EXPECT_TRUE(camt.fout.isEmpty()) << camt.fout.toStdString();
    EXPECT_EQ(camt.andereValuta.size(), 1);
    EXPECT_TRUE(camt.andereValuta.value(0).contains(u"USD")) << camt.andereValuta.value(0).toStdString();
}

// A Rabobank MT940 file is one however it begins: with a byte-order mark, a blank line or a
// SWIFT block header; a Ctrl-Z between its statements ends none of them.
TEST_F(TodaysStatements, ARabobankMt940IsKnownWhateverItsFirstLineAndReadPastACtrlZ)
{
    const QStringList afschrift{":20:940S260302", ":25:NL44RABO0123456789 EUR", ":28C:00061", ":60F:C260301EUR1000,00",
                                ":61:260302C242,00N541NONREF", "NL91ABNA0417164300", ":86:/NAME/J. Jansen/REMI/USTD//Huur/",
                                ":62F:C260302EUR1242,00"};
    const QByteArray gewoon = test::Mt940(afschrift);
    for (const auto& [wat, b] : {std::pair{"a byte-order mark", "\xEF\xBB\xBF" + gewoon},
                                 std::pair{"a blank first line", "\r\n" + gewoon},
                                 std::pair{"a SWIFT header", "{1:F01RABONL2UAXXX0000000000}{2:I940RABONL2UXXXN}{4:\r\n" + gewoon + "-}\r\n"},
                                 std::pair{"a SWIFT header a block a line",
                                           "{1:F01RABONL2UAXXX0000000000}\r\n{2:I940RABONL2UXXXN}\r\n{3:}\r\n{4:\r\n" + gewoon + "-}\r\n"}}) {
        const auto r = LeesTelebankgegevens(BankFormaat::Rabobank, b, Iban, std::nullopt);
        ASSERT_TRUE(r.gelukt()) << wat << ": " << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), 1u) << wat;
        EXPECT_EQ(r.regels[0].tegenrekening, QStringLiteral("NL91ABNA0417164300")) << wat;
    }
    QStringList tweede = afschrift;
    tweede[2] = QStringLiteral(":28C:00062");
    tweede[3] = QStringLiteral(":60F:C260302EUR1242,00");
    tweede[7] = QStringLiteral(":62F:C260302EUR1484,00");
    const auto r = LeesTelebankgegevens(BankFormaat::Rabobank, gewoon + "\x1A\r\n" + test::Mt940(tweede) + "\x1A", Iban,
                                        std::nullopt);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(r.regels[1].nr, QStringLiteral("00062"));
    EXPECT_EQ(r.eindsaldo, Currency::fromUnits(1484));
}

// SNS and ASN put the counterparty's name on the line after the :61:; a name that begins with
// two letters is no counter account, and an IBAN there is.
TEST_F(TodaysStatements, AnSnsNameAfterThe61IsTheNameNotTheCounterAccount)
{
    const auto r = LeesMt940(test::Mt940({":20:A", ":25:NL05SNSB0908244436", ":28C:1", ":60F:C260301EUR1000,00",
                                          ":61:260302D25,00NIDB", "NL49RABO0166416932 KERKELIJK BUREAU",
                                          ":86:KERKELIJK BUREAU Factuur 17227", ":61:260302C10,00NTRF", "AB VERHUUR",
                                          ":86:AB VERHUUR Zaalhuur", ":62F:C260302EUR985,00"}),
                             QStringLiteral("NL05SNSB0908244436"));
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2u);
    EXPECT_EQ(r.regels[1].tegenrekening, QString());
    EXPECT_EQ(r.regels[1].naam, QStringLiteral("AB VERHUUR"));
    EXPECT_EQ(r.regels[1].omschrijving[0], QStringLiteral("Zaalhuur"));
}

// The counterparty and text of a line as the banks write them where a reader easily takes the
// one for the other: a reference in front of a free text that has an IBAN's letters but no
// country's shape, a giro number on the line after the :61:, the name after a reference of
// none in Rabobank's old files, Triodos' text parts cut at 27 characters or ended at a blank,
// the structured subfields after SNS's and ASN's first line, the blank that ends the first line
// of subfields wrapped there, and a dash wrapped onto a line of its own.
TEST_F(TodaysStatements, TheCounterpartyAndTextOfAnMt940LineAsTheBanksWriteThem)
{
    struct Geval {
        const char* wat;
        QStringList post; // the :61: and what follows it
        const char* tegenrekening;
        const char* naam;
        const char* tekst;
    };
    const Geval gevallen[] = {
        {"a reference in front of a free text", {":61:260302C3,68NVZ NONREF", ":86: EJ46GREENP100610T1456 CLIEOP COLLECTE"},
         "", "", "EJ46GREENP100610T1456 CLIEOP COLLECTE"},
        {"an IBAN in front of a free text", {":61:260302D400,00NGT EREF", ":86:NL57ABNA0987654321 ABNANL2A J AAP reiskosten"},
         "NL57ABNA0987654321", "", "ABNANL2A J AAP reiskosten"},
        {"a giro number on the line after the :61:",
         {":61:260302D000000000585,60N071NONREF", "P004500018", ":86:/BENM//NAME/Gemeente/REMI/Factuur 307472/ISDT/2026-03-02"},
         "P004500018", "Gemeente", "Factuur 307472"},
        {"Rabobank's old name after a reference of none",
         {":61:260302D000000000030,25N093NONREF          Kosten                            ", ":86:Periode 01-01-2026 t/m 31-03-2026"},
         "", "Kosten", "Periode 01-01-2026 t/m 31-03-2026"},
        {"Triodos' parts, cut or ended at a blank",
         {":61:260302C50,00NET NONREF", ":86:000>100000000000", ">20RABONL2U", ">21NL12RABO0888888888",
          ">22COLLECTE VOOR ZENDING EN DI>23ACONIE MAART", ">24NEDERLAND>310123456789"},
         "NL12RABO0888888888", "", "COLLECTE VOOR ZENDING EN DIACONIE MAART NEDERLAND"},
        {"ASN's subfields after its first line",
         {":61:260302D61,80NINCNL44ABNA0548041814", "drukkerij de hoop",
          ":86:NL44ABNA0548041814 drukkerij de hoop",
          "                                                                 ",
          "/TRTP/Europese Incasso/CSID/NL36ZZZ340698640000/NAME/DRUKKERIJ D",
          "E HOOP/MARF/M-12/REMI/Factuur 7903792 kerkblad/IBAN/NL44ABNA0548",
          "041814/BIC/ABNANL2A/EREF/E-4711                                  "},
         "NL44ABNA0548041814", "DRUKKERIJ DE HOOP", "Factuur 7903792 kerkblad"},
        {"subfields wrapped at the blank that ends their first line",
         {":61:260302C25,00NTRFNONREF", ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/NAME/Gemeente ",
          "Zwolle/REMI/Factuur 1/EREF/NOTPROVIDED"},
         "NL91ABNA0417164300", "Gemeente Zwolle", "Factuur 1"},
        {"subfields wrapped at a dash, the dash a line of its own",
         {":61:260302C25,00NTRFNONREF", ":86:/EREF/NOTPROVIDED/CSID/NL36ZZZ340698640000/MARF/M-2026-03-02", "-",
          "/CNTP/NL91ABNA0417164300/ABNANL2A/J. Jansen///REMI/USTD//Factuur 1/"},
         "NL91ABNA0417164300", "J. Jansen", "Factuur 1"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = LeesMt940(Eigen940(g.post), Iban);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), 1u);
        EXPECT_EQ(r.regels[0].tegenrekening, QString::fromUtf8(g.tegenrekening));
        EXPECT_EQ(r.regels[0].naam, QString::fromUtf8(g.naam));
        EXPECT_EQ(r.regels[0].omschrijving[0], QString::fromUtf8(g.tekst));
    }
}

// A CAMT.053 statement of the journal's account whose one entry holds the transactions given
// (TxDtls elements as the bank writes them); `stmt` goes after the statement's Id, `ntry` in
// the entry before its details.
QByteArray CamtMet(const QString& dc, const QString& txDtls, const QString& stmt = {}, const QString& ntry = {})
{
    return QStringLiteral("<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
                          "<BkToCstmrStmt><Stmt><Id>STMT-61</Id>%4<Acct><Id><IBAN>NL44RABO0123456789</IBAN></Id></Acct>"
                          "<Ntry><Amt Ccy=\"EUR\">15.00</Amt><CdtDbtInd>%1</CdtDbtInd>%3<Sts>BOOK</Sts>"
                          "<BookgDt><Dt>2026-03-02</Dt></BookgDt><NtryDtls>%2</NtryDtls></Ntry>"
                          "</Stmt></BkToCstmrStmt></Document>")
        .arg(dc, txDtls, ntry, stmt)
        .toUtf8();
}

// A collection keeps its creditor identifier and mandate on the line, after its reference, as
// the banks label them, whether the statement gives them as MT940 subfields, as ABN AMRO's
// labels or as CAMT elements; an id of the creditor in another scheme is no creditor identifier.
TEST_F(TodaysStatements, ACollectionKeepsItsCreditorIdAndMandateOnTheLine)
{
    const QString zzz = QStringLiteral("10000002/20260002 INCASSANT: NL40ZZZ878787780000 MACHTIGING: BHV001");
    struct Geval {
        const char* wat;
        QByteArray bestand;
        QString tekst3;
    };
    const QString partijen = QStringLiteral(
        "<RltdPties><Dbtr><Nm>Diaconie</Nm></Dbtr><DbtrAcct><Id><IBAN>NL44RABO0123456789</IBAN></Id></DbtrAcct>"
        "<Cdtr><Nm>Energie BV</Nm><Id><PrvtId><Othr><Id>%1</Id><SchmeNm><Prtry>%2</Prtry></SchmeNm></Othr></PrvtId></Id></Cdtr>"
        "<CdtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></CdtrAcct></RltdPties>");
    const Geval gevallen[] = {
        {"MT940 subfields",
         Eigen940({":61:260302D15,00NDDTNONREF",
                   ":86:/TRTP/SEPA INCASSO/CSID/NL40ZZZ878787780000/NAME/Energie BV/MARF/BHV001/EREF/10000002/20260002/",
                   "/IBAN/NL91ABNA0417164300/REMI/Termijn maart"}),
         zzz},
        {"ABN AMRO labels",
         Eigen940({":61:260302D15,00N654NONREF", ":86:SEPA INCASSO ALGEMEEN DOORLOPEND INCASSANT: NL40ZZZ878787780000",
                   "NAAM: ENERGIE BV              MACHTIGING: BHV001", "OMSCHRIJVING: TERMIJN MAART",
                   "IBAN: NL91ABNA0417164300         KENMERK: 10000002/20260002"}),
         zzz},
        {"CAMT.053",
         CamtMet(QStringLiteral("DBIT"), QStringLiteral("<TxDtls><Refs><EndToEndId>10000002/20260002</EndToEndId><MndtId>BHV001"
                                                        "</MndtId></Refs>%1<RmtInf><Ustrd>Termijn maart</Ustrd></RmtInf></TxDtls>")
                                             .arg(partijen.arg(QStringLiteral("NL40ZZZ878787780000"), QStringLiteral("SEPA")))),
         zzz},
        {"CAMT.053 of version 08, the creditor's id in its Pty",
         CamtMet(QStringLiteral("DBIT"), QStringLiteral("<TxDtls><Refs><EndToEndId>10000002/20260002</EndToEndId><MndtId>BHV001"
                                                        "</MndtId></Refs>%1</TxDtls>")
                                             .arg(QString(partijen)
                                                      .replace(QStringLiteral("<Cdtr><Nm>Energie BV</Nm><Id>"),
                                                               QStringLiteral("<Cdtr><Pty><Nm>Energie BV</Nm><Id>"))
                                                      .replace(QStringLiteral("</Id></Cdtr>"), QStringLiteral("</Id></Pty></Cdtr>"))
                                                      .arg(QStringLiteral("NL40ZZZ878787780000"), QStringLiteral("SEPA")))),
         zzz},
        {"CAMT.053, an id of another scheme",
         CamtMet(QStringLiteral("DBIT"), QStringLiteral("<TxDtls><Refs><EndToEndId>10000002/20260002</EndToEndId><MndtId>BHV001"
                                                        "</MndtId></Refs>%1</TxDtls>")
                                             .arg(partijen.arg(QStringLiteral("19121212-1212"), QStringLiteral("NIDN")))),
         QStringLiteral("10000002/20260002 MACHTIGING: BHV001")},
        {"ASN's header and subfields",
         Eigen940({":61:2603020302D15,00NINCNL91ABNA0417164300", "energie bv", ":86:NL91ABNA0417164300 energie bv", "",
                   "/TRTP/Zakelijke Europese Incasso/CSID/NL40ZZZ878787780000/NAME/ENERGIE BV/MARF/BHV001/REMI/Termijn m",
                   "aart/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/EREF/10000002/20260002"}),
         zzz},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = IsXmlBestand(g.bestand) ? LeesCamt053(g.bestand, Iban) : LeesMt940(g.bestand, Iban);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), 1u);
        EXPECT_EQ(r.regels[0].omschrijving[2], g.tekst3);
        EXPECT_EQ(kol(r.regels[0], Kol::Omschrijving3), g.tekst3);
        EXPECT_EQ(r.regels[0].tegenrekening, QStringLiteral("NL91ABNA0417164300"));
        EXPECT_EQ(r.regels[0].eindeTotEinde, QStringLiteral("10000002/20260002"));
    }
}

// A collection sent back, or the reversal of money received, is money out that keeps the
// parties of what it undoes: the debtor's account and name are the line's counterparty, not
// the organisation that collected (its own account, or none).
TEST_F(TodaysStatements, ACamtReturnOrReversalShowsTheDebtorAsItsCounterparty)
{
    const QString debiteur = QStringLiteral("<Dbtr><Nm>J. Jansen</Nm></Dbtr><DbtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></DbtrAcct>");
    const QString eigen = QStringLiteral("<Cdtr><Nm>Diaconie</Nm></Cdtr><CdtrAcct><Id><IBAN>NL44RABO0123456789</IBAN></Id></CdtrAcct>");
    const QString zonder = QStringLiteral("<Cdtr><Nm>Diaconie</Nm></Cdtr>");
    auto tx = [](const QString& partijen, const QString& rest = {}) {
        return QStringLiteral("<TxDtls><Refs><EndToEndId>10000002/20260002</EndToEndId></Refs><RltdPties>%1</RltdPties>%2</TxDtls>")
            .arg(partijen, rest);
    };
    const QString terug = QStringLiteral("<RtrInf><Rsn><Cd>MD06</Cd></Rsn></RtrInf>");
    struct Geval {
        const char* wat;
        QByteArray bestand;
    };
    const Geval gevallen[] = {
        {"a return, the creditor the own account", CamtMet(QStringLiteral("DBIT"), tx(debiteur + eigen, terug))},
        {"a return, the creditor without account", CamtMet(QStringLiteral("DBIT"), tx(zonder + debiteur, terug))},
        {"a return, the debtor alone", CamtMet(QStringLiteral("DBIT"), tx(debiteur, terug))},
        {"a reversal", CamtMet(QStringLiteral("DBIT"), tx(debiteur + eigen), {}, QStringLiteral("<RvslInd>true</RvslInd>"))},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = LeesCamt053(g.bestand, Iban);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), 1u);
        EXPECT_EQ(r.regels[0].zijde, Zijde::Debet);
        EXPECT_EQ(r.regels[0].tegenrekening, QStringLiteral("NL91ABNA0417164300"));
        EXPECT_EQ(r.regels[0].naam, QStringLiteral("J. Jansen"));
        EXPECT_EQ(kol(r.regels[0], Kol::Omschrijving2), QStringLiteral("J. Jansen"));
    }
    // Money out to a creditor who names an account stays the creditor's, whoever paid; money in
    // from the own account (a transfer between the organisation's accounts) is the other's.
    const QString crediteur = QStringLiteral("<Cdtr><Nm>Drukkerij</Nm></Cdtr><CdtrAcct><Id><IBAN>NL02ABNA0123456789</IBAN></Id></CdtrAcct>");
    const auto betaald = LeesCamt053(CamtMet(QStringLiteral("DBIT"), tx(debiteur + crediteur)), Iban);
    ASSERT_EQ(betaald.regels.size(), 1u);
    EXPECT_EQ(betaald.regels[0].tegenrekening, QStringLiteral("NL02ABNA0123456789"));
    EXPECT_EQ(betaald.regels[0].naam, QStringLiteral("Drukkerij"));
    const auto ontvangen = LeesCamt053(
        CamtMet(QStringLiteral("CRDT"),
                tx(QStringLiteral("<Dbtr><Nm>Diaconie</Nm></Dbtr><DbtrAcct><Id><IBAN>NL44RABO0123456789</IBAN></Id></DbtrAcct>")
                   + crediteur)),
        Iban);
    ASSERT_EQ(ontvangen.regels.size(), 1u);
    EXPECT_EQ(ontvangen.regels[0].tegenrekening, QStringLiteral("NL02ABNA0123456789"));
}

// Column "nr." holds the statement's number in both formats: MT940's :28C:, CAMT's legal
// sequence number (else its electronic one, else the statement's id), the same for each line.
TEST_F(TodaysStatements, TheNrColumnIsTheStatementNumberInEitherFormat)
{
    const QString tx = QStringLiteral("<TxDtls><Refs><EndToEndId>A</EndToEndId></Refs></TxDtls>");
    struct Geval {
        const char* wat;
        QByteArray bestand;
        const char* nr;
    };
    const Geval gevallen[] = {
        {"MT940", test::Mt940({":20:A", ":25:NL44RABO0123456789", ":28C:00061/1", ":61:260302C15,00NTRF", ":61:260302C1,00NTRF"}),
         "00061/1"},
        {"CAMT, both numbers", CamtMet(QStringLiteral("CRDT"), tx + tx, QStringLiteral("<ElctrncSeqNb>912</ElctrncSeqNb><LglSeqNb>61</LglSeqNb>")), "61"},
        {"CAMT, the electronic number", CamtMet(QStringLiteral("CRDT"), tx + tx, QStringLiteral("<ElctrncSeqNb>912</ElctrncSeqNb>")), "912"},
        {"CAMT, no number", CamtMet(QStringLiteral("CRDT"), tx + tx), "STMT-61"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const auto r = IsXmlBestand(g.bestand) ? LeesCamt053(g.bestand, Iban) : LeesMt940(g.bestand, Iban);
        ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
        ASSERT_EQ(r.regels.size(), IsXmlBestand(g.bestand) ? 1u : 2u);
        for (const Afschriftregel& l : r.regels)
            EXPECT_EQ(kol(l, Kol::Nr), QString::fromLatin1(g.nr));
    }
}

// The lines a file may give are bounded as well as its size: one more than the limit refuses
// the file, naming the limit.
TEST_F(TodaysStatements, AFileOfMoreLinesThanTheLimitIsRefused)
{
    QByteArray b = ":20:A\r\n:25:NL44RABO0123456789\r\n:28C:1\r\n";
    const QByteArray regel = ":61:260302C1,00NTRF\r\n";
    b.reserve(b.size() + regel.size() * (MaxAfschriftregels + 1));
    for (int i = 0; i <= MaxAfschriftregels; ++i)
        b += regel;
    const auto r = LeesMt940(b, Iban);
    EXPECT_TRUE(r.regels.empty());
    EXPECT_TRUE(r.fout.contains(TeveelRegelsTekst())) << r.fout.toStdString();
    b.chop(regel.size());
    EXPECT_EQ(LeesMt940(b, Iban).regels.size(), std::size_t(MaxAfschriftregels));
}

// A file is bounded by what it holds as well as by its size: one of more physical lines than
// a statement may have is refused unread in every format of lines, however little its lines
// hold (blank lines, tags no statement has).
TEST_F(TodaysStatements, AFileOfMoreLinesThanAStatementHasIsRefusedUnread)
{
    const QByteArray kop = ":20:A\r\n:25:NL44RABO0123456789\r\n:28C:1\r\n:61:260302C1,00NTRF\r\n:86:Gift\r\n";
    const QByteArray leeg(qsizetype(MaxBestandsregels) * 2, '\n');
    struct Geval {
        const char* wat;
        std::function<Inleesresultaat(const QByteArray&)> lees;
    };
    const Geval gevallen[] = {
        {"MT940", [](const QByteArray& b) { return LeesMt940(b, Iban); }},
        {"Rabobank CSV", [](const QByteArray& b) { return LeesRabobankCsv(b, QStringLiteral("0123456789"), std::nullopt); }},
        {"SKG", [](const QByteArray& b) { return LeesSkg(b, QStringLiteral("123456789")); }},
        {"Giro/Postbank", [](const QByteArray& b) { return LeesGiro(b, QStringLiteral("1234567")); }},
    };
    // The five lines of `kop` and as many more as make `aantal`.
    auto bestand = [&](const QByteArray& regel, int aantal) { return kop + regel.repeated(aantal - 5); };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        EXPECT_NE(g.lees(bestand("\r\n", MaxBestandsregels)).fout, TeveelBestandsregelsTekst()) << "the most lines are read";
        // One line too many, each line ended by LF, CR or CR LF, or the last one by nothing.
        const struct {
            const char* wat;
            QByteArray bestand;
        } teveel[] = {{"LF", bestand("\n", MaxBestandsregels + 1)},
                      {"CR", bestand("\r", MaxBestandsregels + 1)},
                      {"CR LF", bestand("\r\n", MaxBestandsregels + 1)},
                      {"tags", bestand(":99:\r\n", MaxBestandsregels + 1)},
                      {"the last line without its end", bestand("\r\n", MaxBestandsregels) + ":99:"}};
        for (const auto& t : teveel) {
            SCOPED_TRACE(t.wat);
            const auto r = g.lees(t.bestand);
            EXPECT_EQ(r.fout, TeveelBestandsregelsTekst());
            EXPECT_TRUE(r.regels.empty());
        }
    }
    // The blank lines that end a field are not kept, however many: the line keeps its text.
    const auto r = LeesMt940(kop + leeg.left(MaxBestandsregels - 10), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 1u);
    EXPECT_EQ(r.regels[0].omschrijving[0], QStringLiteral("Gift"));
}

// An MT940 field holds no more than a statement needs: its lines (a blank line before text
// counts, and so does a tag no statement has, which continues the field before it) and its
// characters are bounded, and a field beyond them is refused naming it.
TEST_F(TodaysStatements, AnMt940FieldOfEndlessContinuationLinesIsRefusedNamingIt)
{
    auto met = [](const QStringList& vervolg) {
        return Eigen940(QStringList{":61:260302C1,00NTRF", ":86:/REMI/Gift"} + vervolg + QStringList{":62F:C260302EUR1,00"});
    };
    QStringList vervolg;
    for (int i = 1; i < MaxVeldregels; ++i)
        vervolg << (i % 3 == 0 ? QString() : i % 3 == 1 ? QStringLiteral(":99:") : QStringLiteral("/X/"));
    const auto r = LeesMt940(met(vervolg), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    EXPECT_EQ(r.regels.size(), 1u);
    const auto teveel = LeesMt940(met(vervolg << QStringLiteral(":99:")), Iban);
    EXPECT_TRUE(teveel.regels.empty());
    EXPECT_EQ(teveel.fout, QStringLiteral("regel %1: het veld :86: (regel 5) loopt over meer dan %2 regels.")
                               .arg(5 + MaxVeldregels)
                               .arg(MaxVeldregels));
    // "/REMI/Gift" and two broad lines fill the field to ten characters short of its most.
    const QString breed(MaxTelebankregel / 2 - 10, u'x');
    ASSERT_TRUE(LeesMt940(met({breed, breed, QString(10, u'x')}), Iban).gelukt());
    const auto lang = LeesMt940(met({breed, breed, QString(11, u'x')}), Iban);
    EXPECT_TRUE(lang.regels.empty());
    EXPECT_EQ(lang.fout, QStringLiteral("regel 8: het veld :86: (regel 5) is langer dan %1 tekens.").arg(MaxTelebankregel));
    // A line of blanks inside the field counts with its characters.
    const auto blanco = LeesMt940(met({breed, QString(breed.size(), u' '), QString(11, u'x')}), Iban);
    EXPECT_TRUE(blanco.regels.empty());
    EXPECT_EQ(blanco.fout, lang.fout);
}

// The statements of other accounts are named each once, in the file's order, and a message
// names the first ten of many and how many more there are.
TEST_F(TodaysStatements, TheOtherAccountsOfAFileAreNamedOnceTheFirstTenOfMany)
{
    QStringList regels{":20:A", ":25:NL44RABO0123456789", ":28C:1", ":61:260302C1,00NTRF"};
    QStringList andere;
    for (int i = 0; i < 12; ++i) {
        const QString r = QStringLiteral("NL%1RABO0000000000").arg(10 + i);
        andere << r;
        regels << QStringLiteral(":20:B") << QStringLiteral(":25:") + r << QStringLiteral(":20:C") << QStringLiteral(":25:") + r;
    }
    const auto r = LeesMt940(test::Mt940(regels), Iban);
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    EXPECT_EQ(r.andereRekeningen, andere);
    EXPECT_EQ(r.rekeningen, QStringList{Iban} + andere);
    EXPECT_EQ(AndereRekeningenMelding(andere),
              QStringLiteral("Dit bestand bevat ook afschriften van de rekeningen ") + andere.mid(0, 10).join(QStringLiteral(", "))
                  + QStringLiteral(" en nog 2 andere; die zijn niet ingelezen."));
    EXPECT_EQ(AndereRekeningenMelding(andere.mid(0, 11)),
              QStringLiteral("Dit bestand bevat ook afschriften van de rekeningen ") + andere.mid(0, 10).join(QStringLiteral(", "))
                  + QStringLiteral(" en ") + andere[10] + QStringLiteral("; die zijn niet ingelezen."));
}

// A CAMT.053 document keeps no more entries, transactions, statements or balances than a
// statement may give, however many empty elements it repeats.
TEST_F(TodaysStatements, ACamtDocumentOfEndlessEntriesIsRefusedAsItIsRead)
{
    const QByteArray kop = "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
                           "<BkToCstmrStmt><Stmt><Id>1</Id><Acct><Id><IBAN>NL44RABO0123456789</IBAN></Id></Acct>";
    const QByteArray staart = "</Stmt></BkToCstmrStmt></Document>";
    for (const QByteArray& element : {QByteArray("<Ntry/>"), QByteArray("<TxDtls/>"), QByteArray("<Bal/>")}) {
        SCOPED_TRACE(element.toStdString());
        QByteArray veel = element.repeated(MaxAfschriftregels + 1);
        if (element == "<TxDtls/>")
            veel = "<Ntry>" + veel + "</Ntry>";
        const auto r = LeesCamt053(kop + veel + staart, Iban);
        EXPECT_TRUE(r.regels.empty());
        EXPECT_TRUE(r.fout.contains(QStringLiteral("het bestand heeft meer dan 200.000 "))) << r.fout.toStdString();
    }
}

// A large CAMT.053 file tells its progress while the document is read, rising to 100.
TEST_F(TodaysStatements, ALargeCamtFileTellsItsProgressWhileItIsRead)
{
    CamtAfschrift a;
    for (int i = 0; i < 2000; ++i) {
        CamtPost p;
        p.bedrag = QStringLiteral("1.00");
        p.kenmerk = QStringLiteral("K-%1").arg(i);
        p.transacties = {{.naam = QStringLiteral("Jansen"), .iban = QStringLiteral("NL91ABNA0417164300")}};
        a.posten.push_back(p);
    }
    a.eind = QStringLiteral("3000.00");
    std::vector<int> waarden;
    const auto r = LeesCamt053(test::Camt053({a}), Iban, [&](int procent) { waarden.push_back(procent); });
    ASSERT_TRUE(r.gelukt()) << r.fout.toStdString();
    ASSERT_EQ(r.regels.size(), 2000u);
    EXPECT_TRUE(std::is_sorted(waarden.begin(), waarden.end()));
    EXPECT_GE(std::count_if(waarden.begin(), waarden.end(), [](int w) { return w > 0 && w < 90; }), 3);
    ASSERT_FALSE(waarden.empty());
    EXPECT_EQ(waarden.back(), 100);
}

TEST(Mt940Subfields, EachBanksCodesGiveTheSameParts)
{
    struct Geval {
        const char* tekst;
        const char* iban;
        const char* naam;
        const char* omschrijving;
        const char* referentie;
        const char* eindeTotEinde;
    };
    for (const Geval& g : {
             Geval{"/TRTP/iDEAL/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/A/B Stichting/REMI/2026/0001 met / erin/EREF/X1",
                   "NL91ABNA0417164300", "A/B Stichting", "2026/0001 met / erin", "", "X1"},
             Geval{"/EREF/NOTPROVIDED/ORDP//NAME/Jansen/REMI/USTD//vrij/", "", "Jansen", "vrij", "", ""},
             Geval{"/CNTP/NL20INGB0001234567/INGBNL2A/Drukkerij/Ede/REMI/Nota", "NL20INGB0001234567", "Drukkerij", "Nota", "",
                   ""},
             Geval{"/REMI/STRD/CUR/20260001/", "", "", "", "20260001", ""},
         }) {
        const Mt940Subvelden v = LeesMt940Subvelden(QString::fromUtf8(g.tekst));
        EXPECT_TRUE(v.gestructureerd) << g.tekst;
        EXPECT_EQ(v.iban, QString::fromUtf8(g.iban)) << g.tekst;
        EXPECT_EQ(v.naam, QString::fromUtf8(g.naam)) << g.tekst;
        EXPECT_EQ(v.omschrijving, QString::fromUtf8(g.omschrijving)) << g.tekst;
        EXPECT_EQ(v.referentie, QString::fromUtf8(g.referentie)) << g.tekst;
        EXPECT_EQ(v.eindeTotEinde, QString::fromUtf8(g.eindeTotEinde)) << g.tekst;
    }
    EXPECT_FALSE(LeesMt940Subvelden(QStringLiteral("Gift voor de kerk / 2026")).gestructureerd);
}

} // namespace
