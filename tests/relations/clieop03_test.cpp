// The ClieOp03 file: whole batches compared byte for byte with files written by hand from the
// record layouts, and the field rules (numbers keep their last digits, texts their first
// bytes, every record 50 bytes and CR LF whatever a name holds).
#include "support/LeesBestand.h"

#include "relations/ClieOp03.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

using namespace relations;

const QDate ZevenMaart(2012, 3, 7);

QByteArray fixture(const char* naam)
{
    return leesBestand(QDir(QStringLiteral(TV_FIXTURES_DIR)).filePath(QStringLiteral("clieop03/") + QString::fromUtf8(naam)),
                       "(ontbreekt)");
}

ClieopInstellingen instellingen(ClieopSoort soort, bool zuiver)
{
    ClieopInstellingen i;
    i.soort = soort;
    i.zuiver = zuiver;
    i.eigenRekening = QStringLiteral("123456789");
    i.opdrachtgever = QStringLiteral("Diaconie Testdorp");
    i.verwerkingsdatum = QStringLiteral("9 mrt 2012");
    i.omschrijving1 = QStringLiteral(" Contributie ");
    i.omschrijving2 = QStringLiteral("maart");
    i.organisatieNaam = QStringLiteral("Diaconie Testdorp");
    i.organisatiePlaats = QStringLiteral("TESTDORP");
    return i;
}

ClieopPost bouwbedrijf()
{
    return {QStringLiteral("1017"), QStringLiteral("Bouwbedrijf Berg van der en Zonen Ede BV"), QStringLiteral("1234 AB Ede"),
            QStringLiteral("1234567"), QStringLiteral("2012000045"), Currency::fromCents(123456), QString()};
}

ClieopPost jansen()
{
    return {QStringLiteral("1018"), QStringLiteral("Jansen"), QStringLiteral("5678 CD Arnhem"), QStringLiteral("987654321"),
            QStringLiteral("A-17"), Currency::fromCents(250), QStringLiteral("1234567890123456")};
}

// The records of a file, without their CR LF.
std::vector<QByteArray> records(const QByteArray& file)
{
    std::vector<QByteArray> r;
    for (qsizetype i = 0; i + ClieopRecordLengte <= file.size(); i += ClieopRecordLengte)
        r.push_back(file.mid(i, 50));
    return r;
}

QByteArray record(const QByteArray& file, const char* soort, int welke = 0)
{
    for (const QByteArray& r : records(file))
        if (r.startsWith(soort) && welke-- == 0)
            return r;
    return {};
}

TEST(ClieOp03, APaymentBatchIsWrittenByteForByte)
{
    const auto zuiver = BouwClieop03(instellingen(ClieopSoort::Betalingen, true), {bouwbedrijf(), jansen()}, ZevenMaart);
    ASSERT_TRUE(zuiver);
    EXPECT_EQ(zuiver->size(), 832);
    EXPECT_EQ(*zuiver, fixture("betalen_zuiver.cpy"));

    // "Onzuiver" adds the organisation's name and place to every item; a name edited in the
    // wizard changes record 0030 only.
    ClieopInstellingen onzuiver = instellingen(ClieopSoort::Betalingen, false);
    onzuiver.opdrachtgever = QStringLiteral("Kerkrentmeesters");
    const auto met = BouwClieop03(onzuiver, {bouwbedrijf(), jansen()}, ZevenMaart);
    ASSERT_TRUE(met);
    EXPECT_EQ(records(*met).size(), 20u);
    EXPECT_EQ(*met, fixture("betalen_onzuiver.cpy"));
}

TEST(ClieOp03, ACollectionBatchIsWrittenByteForByte)
{
    const auto f = BouwClieop03(instellingen(ClieopSoort::Incasso, true), {bouwbedrijf()}, ZevenMaart);
    ASSERT_TRUE(f);
    EXPECT_EQ(records(*f).size(), 9u);
    EXPECT_EQ(*f, fixture("incasso_zuiver.cpy"));
    // "Onzuiver" collections carry the organisation, never the debtor's name.
    const auto o = BouwClieop03(instellingen(ClieopSoort::Incasso, false), {bouwbedrijf()}, ZevenMaart);
    ASSERT_TRUE(o);
    EXPECT_EQ(records(*o).size(), 11u);
    EXPECT_TRUE(record(*o, "0100").startsWith("0100A1002"));
    EXPECT_EQ(record(*o, "0110"), "0110BDIACONIE TESTDORP" + QByteArray(28, ' '));
    EXPECT_FALSE(o->contains("BOUWBEDRIJF"));
    // A batch without items: the four header records, a trailer of zeros and the file trailer.
    const auto leeg = BouwClieop03(instellingen(ClieopSoort::Incasso, true), {}, ZevenMaart);
    ASSERT_TRUE(leeg);
    EXPECT_EQ(*leeg, fixture("incasso_leeg.cpy"));
}

TEST(ClieOp03, NumberFieldsKeepTheirLastDigitsAndTextFieldsTheirFirstBytes)
{
    // 0,01 and 2,50: a cents total of 251; the accounts zero-filled and added.
    ClieopPost a = jansen(), b = jansen();
    a.bedrag = Currency::fromCents(1);
    a.rekening = QStringLiteral("1234567");
    b.bedrag = Currency::fromCents(250);
    const auto f = BouwClieop03(instellingen(ClieopSoort::Betalingen, true), {a, b}, ZevenMaart);
    ASSERT_TRUE(f);
    EXPECT_EQ(record(*f, "0100").mid(9, 12), "000000000001");
    EXPECT_EQ(record(*f, "0100").mid(21, 20), "01234567890001234567");
    EXPECT_EQ(record(*f, "9990").mid(5, 18), "000000000000000251");
    EXPECT_EQ(record(*f, "9990").mid(23, 10), "1235802466"); // 124691356 + 1111111110
    EXPECT_EQ(record(*f, "9990").mid(33, 7), "0000002");

    // An account total of 12345678901 keeps its last ten digits.
    ClieopInstellingen i = instellingen(ClieopSoort::Betalingen, true);
    i.eigenRekening = QStringLiteral("9999999999");
    ClieopPost c = jansen(), d = jansen();
    c.rekening = QStringLiteral("1172839451");
    d.rekening = QStringLiteral("1");
    ClieopSchrijver w(i, ZevenMaart);
    w.WriteClieopHeader();
    w.WriteClieopTransaction(c);
    w.WriteClieopTransaction(d);
    w.WriteClieopTrailer();
    EXPECT_EQ(w.rekeningTotaal(), 21172839450);
    EXPECT_EQ(ClieopGetalveld(12345678901, 10), "2345678901");
    EXPECT_EQ(record(w.bytes(), "9990").mid(23, 10), "1172839450");

    // A 40-character name: its first 32 in capitals, 3 blanks, the filler.
    const auto b2 = BouwClieop03(instellingen(ClieopSoort::Betalingen, true), {bouwbedrijf()}, ZevenMaart);
    EXPECT_EQ(record(*b2, "0170"), "0170BBOUWBEDRIJF BERG VAN DER EN ZONE" + QByteArray(13, ' '));
    // Relation and invoice number: 0160 of a payment, 0150 of a collection.
    EXPECT_EQ(record(*b2, "0160"), "0160A1017/2012000045" + QByteArray(30, ' '));
    const auto inc = BouwClieop03(instellingen(ClieopSoort::Incasso, true), {bouwbedrijf()}, ZevenMaart);
    EXPECT_EQ(record(*inc, "0150"), "0150A1017/2012000045 " + QByteArray(29, ' '));
    // The descriptions: the first trimmed in capitals, the second as typed.
    EXPECT_EQ(record(*inc, "0160"), "0160ACONTRIBUTIE maart" + QByteArray(28, ' '));
    EXPECT_EQ(record(*inc, "0020"), "0020A CONTRIBUTIE" + QByteArray(33, ' '));
    // The blank between them stands also when the first is empty.
    ClieopInstellingen zonder = instellingen(ClieopSoort::Incasso, true);
    zonder.omschrijving1.clear();
    EXPECT_EQ(record(*BouwClieop03(zonder, {bouwbedrijf()}, ZevenMaart), "0160"), "0160A maart" + QByteArray(39, ' '));
    // Every file of one day: the same creation date and file identification.
    EXPECT_EQ(record(*inc, "0001").mid(5, 6), "070312");
    EXPECT_EQ(record(*inc, "0001").mid(24, 4), "0701");
    // No processing date: zeros.
    ClieopInstellingen geenDatum = instellingen(ClieopSoort::Incasso, true);
    geenDatum.verwerkingsdatum.clear();
    EXPECT_EQ(record(*BouwClieop03(geenDatum, {}, ZevenMaart), "0030").mid(6, 6), "000000");
}

// A name or description holding line ends, letters outside plain ASCII, a character the code
// page lacks and one outside its plane still gives records of 50 bytes and CR LF: the line end
// becomes blanks, "é" its code page byte, "€" its byte 0x80, the emoji one "?".
TEST(ClieOp03, EveryRecordIsFiftyBytesWhateverANameHolds)
{
    ClieopPost p = bouwbedrijf();
    p.naam = QStringLiteral("Caf\u00e9\r\nDe \u20ac ") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(" stra\u00dfe");
    p.plaats = QStringLiteral("0100A10010000001000000");
    ClieopInstellingen i = instellingen(ClieopSoort::Betalingen, false);
    i.omschrijving1 = QStringLiteral("Gift\n0100A1001");
    i.organisatieNaam = QString(60, u'\u0141'); // a letter the code page lacks
    const auto f = BouwClieop03(i, {p}, ZevenMaart);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->size() % ClieopRecordLengte, 0);
    for (qsizetype k = 0; k < f->size(); k += ClieopRecordLengte) {
        EXPECT_EQ(f->mid(k + 50, 2), "\r\n") << "record " << k / ClieopRecordLengte + 1;
        EXPECT_EQ(f->mid(k, 50).count('\r') + f->mid(k, 50).count('\n'), 0);
    }
    EXPECT_EQ(records(*f).size(), 4u + 7u + 2u);
    EXPECT_EQ(record(*f, "0170"), QByteArray("0170BCAF\xc9  DE \x80 ? STRASSE") + QByteArray(25, ' '));
    EXPECT_EQ(record(*f, "0020"), "0020AGIFT 0100A1001" + QByteArray(31, ' '));
    EXPECT_EQ(record(*f, "0110"), "0110B" + QByteArray(35, '?') + QByteArray(10, ' '));
}

TEST(ClieOp03, ACountOrTotalBeyondTheTrailerIsRefused)
{
    ClieopPost groot = jansen();
    groot.bedrag = Currency::fromRaw(std::numeric_limits<std::int64_t>::max() / 2);
    EXPECT_TRUE(BouwClieop03(instellingen(ClieopSoort::Betalingen, true), {groot}, ZevenMaart));
    EXPECT_FALSE(BouwClieop03(instellingen(ClieopSoort::Betalingen, true), std::vector<ClieopPost>(2000, groot), ZevenMaart));
    EXPECT_EQ(ClieopCenten(Currency::fromRaw(12345675)), 123457) << "rounded as the amount is shown";
    EXPECT_EQ(ClieopCenten(Currency::fromRaw(12345649)), 123456);
}

} // namespace
} // namespace tv::test
