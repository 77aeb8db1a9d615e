// The member administration's mutation file: the reader of its 79-byte records with its
// refusals, and the posting of the records in one transaction.
#include "members/VvbMutatieFixture.h"
#include "common/Ledenkoppeling.h"

#include "entry/posting.h"
#include "members/VerwerkenVVBmutaties.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace tv::test {
namespace {

using namespace tv::members;

// Runs the reader over bytes held in memory, so a test can state a whole file as one array. The
// result is a value of its own, and the buffer is gone when this returns.
VvbMutatieLezing lees(const Session& s, const QByteArray& inhoud)
{
    // QBuffer takes a pointer to an array it may change, hence the copy of the const argument. It
    // is declared before the buffer so that it outlives it.
    QByteArray b = inhoud;
    QBuffer buf(&b);
    buf.open(QIODevice::ReadOnly);
    return readVvbMutaties(s, buf);
}

// Adds nothing to the fixture; it gives the reader's tests a suite name apart from the posting's.
class VvbReader : public VvbTest {};

TEST_F(VvbReader, ThreeRecordsGiveTheirFieldsAndTotals)
{
    // The three records are 10,00 C, 25,50 C and 5,00 D, so the totals below are 35,50 credit and
    // 5,00 debit.
    const VvbMutatieLezing l = lees(s, DrieMutaties());
    ASSERT_TRUE(l.goed());
    EXPECT_EQ(l.bytes, 3 * 79);
    EXPECT_FALSE(l.onvolledig);
    ASSERT_EQ(l.mutaties.size(), 3u);
    const VVBMutatieRecord& a = l.mutaties[0];
    // The text fields keep their full width with the padding spaces: a period of 2 characters, a
    // document number of 8, a description of 30. Trimming is left to the posting, which stores the
    // relation "  00042 " as "00042".
    EXPECT_EQ(a.periode, QStringLiteral(" 3"));
    EXPECT_EQ(a.dagboekKode, QStringLiteral("02"));
    EXPECT_EQ(a.boekstukNr, QStringLiteral("12      "));
    EXPECT_EQ(a.boekingsDatum, QStringLiteral("20120305"));
    EXPECT_EQ(a.omschrijving, QStringLiteral("Kerkelijke bijdrage           "));
    EXPECT_EQ(a.bedragTekst, QStringLiteral("       10,00"));
    EXPECT_EQ(a.dcKode, QStringLiteral("C"));
    EXPECT_EQ(a.relatieNr, QStringLiteral("  00042 "));
    EXPECT_EQ(a.bedrag, euro(10));
    // The minus sign of the third is dropped: its D/C code alone gives the side.
    EXPECT_EQ(l.mutaties[2].bedrag, euro(5));
    EXPECT_EQ(l.debet, euro(5));
    EXPECT_EQ(l.credit, euro(35.5));
    EXPECT_EQ(AantalMutatiesTekst(s, l.bytes), QStringLiteral("3"));
}

TEST_F(VvbReader, AmountsAsTheMemberAdministrationWritesThem)
{
    struct Geval {
        const char* tekst;
        std::optional<Currency> bedrag;
    };
    // Comma and point both serve as the decimal sign, and the digits before it may be absent. A
    // minus is accepted and dropped in front only, so "12,50-" is refused, as are a space between
    // digits and a second comma. The amount of fourteen nines has only digits and is refused for
    // its size.
    const std::vector<Geval> gevallen{
        {"12,50", euro(12.5)},    {"  -12,50", euro(12.5)}, {"12.50", euro(12.5)}, {"1234,5", euro(1234.5)},
        {"0012", euro(12)},       {"0,00", euro(0)},       {"12,3A", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},      {"12,50-", std::nullopt}, {"1,2,3", std::nullopt}, {"12 50", std::nullopt},
        {"99999999999999", std::nullopt}, {".5", euro(0.5)},      {",5", euro(0.5)},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(VvbBedrag(s, QString::fromLatin1(g.tekst)), g.bedrag) << g.tekst;
}

TEST_F(VvbReader, TheFirstInvalidRecordRefusesTheWholeFile)
{
    struct Geval {
        VvbRecord tweede;
        QString melding;
    };
    // Each case spoils one field of the second record. The dates fail on month 13, on 29 February
    // of a year that is no leap year, and on a space in the last position. The D/C code is case
    // sensitive: "d" is refused where "D" is accepted.
    const std::vector<Geval> gevallen{
        {{.dc = "X"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: onbekend boekingsteken 'X'")},
        {{.dc = "d"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: onbekend boekingsteken 'd'")},
        {{.dc = " "}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: onbekend boekingsteken ' '")},
        {{.bedrag = "12,3A"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldig bedrag")},
        {{.bedrag = ""}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldig bedrag")},
        {{.datum = "20121332"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige datum")},
        {{.datum = "20110229"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige datum")},
        {{.datum = "2012035 "}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige datum")},
        {{.periode = "20"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige boekingsperiode")},
        {{.periode = "16"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige boekingsperiode")},
        {{.periode = "-1"}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige boekingsperiode")},
        {{.periode = "  "}, QStringLiteral("Mutatie 2 in het mutatiebestand is onjuist: geen geldige boekingsperiode")},
    };
    for (const Geval& g : gevallen) {
        // The spoiled record stands between two default ones. The number 2 in the message shows
        // that records are counted from 1, and the empty list below that the good first record is
        // dropped too.
        const VvbMutatieLezing l = lees(s, VvbBestand({{}, g.tweede, {}}));
        ASSERT_TRUE(l.fout) << g.melding.toStdString();
        EXPECT_FALSE(l.goed());
        EXPECT_EQ(OnjuisteMutatieTekst(*l.fout), g.melding);
        EXPECT_TRUE(l.mutaties.empty());
        EXPECT_TRUE(l.debet.isZero() && l.credit.isZero());
    }
}

// An incomplete tail is no error: the reading stays good, the whole records before it are kept,
// and only the flag and the message tell of the rest. An empty file reads well too; it is the
// posting that refuses it.
TEST_F(VvbReader, AShortLastRecordIsCountedApartAndNeverRead)
{
    struct Geval {
        QByteArray inhoud;
        std::size_t records;
        bool onvolledig;
        QString aantal;
    };
    const QByteArray drie = DrieMutaties();
    // The count shown is bytes divided by 79, not the number of records read: 10 / 79 gives
    // 0,126582278481013 and (237 + 10) / 79 gives 3,12658227848101. The text holds fifteen
    // significant digits, without a zero at the end, which is why 315 / 79 shows one digit less.
    const std::vector<Geval> gevallen{
        {QByteArray(), 0, false, QStringLiteral("0")},
        {VvbRecordBytes({}).left(10), 0, true, QStringLiteral("0,126582278481013")},
        // A part that the bad D/C code of a whole record would refuse is not looked at.
        {drie + VvbRecordBytes({.dc = "X"}).left(10), 3, true, QStringLiteral("3,12658227848101")},
        {drie + VvbRecordBytes({}).left(78), 3, true, QStringLiteral("3,9873417721519")},
    };
    for (const Geval& g : gevallen) {
        const VvbMutatieLezing l = lees(s, g.inhoud);
        EXPECT_TRUE(l.goed());
        EXPECT_EQ(l.mutaties.size(), g.records) << g.inhoud.size();
        EXPECT_EQ(l.onvolledig, g.onvolledig) << g.inhoud.size();
        EXPECT_EQ(AantalMutatiesTekst(s, l.bytes), g.aantal) << g.inhoud.size();
        if (g.onvolledig) {
            // The part is numbered as the record it would have been: after three whole records it
            // is mutation 4, and in a file of 10 bytes it is mutation 1.
            EXPECT_EQ(OnvolledigeMutatieTekst(l.onvolledigeMutatie()),
                      QStringLiteral("Let op: het mutatiebestand eindigt met een onvolledige mutatie (mutatie %1); "
                                     "deze wordt niet verwerkt.")
                          .arg(g.records + 1));
        }
    }
}

TEST_F(VvbReader, BytesAboveAsciiAndNulsAreDecodedAsTheyStand)
{
    // The bytes are Windows-1252, where 0x80 is the euro sign; in Latin-1 it would be a control
    // character. The two e9 bytes are the accented letters of the expected text.
    QByteArray r = VvbRecordBytes({.omschrijving = "Bijdrage \xe9\xe9n keer \x80", .relatie = "12"});
    // The description starts at byte 28, so byte 30 is its third character, the "j". Byte 78 is
    // the last of the record and of the relation number.
    r[30] = '\0';
    r[78] = '\0';
    const VvbMutatieLezing l = lees(s, r);
    ASSERT_TRUE(l.goed());
    ASSERT_EQ(l.mutaties.size(), 1u);
    // The text is put together around QChar(0) because the NUL must stay inside the string: a
    // decoder that stops at it would give "Bi" and lose the rest of the field.
    EXPECT_TRUE(l.mutaties[0].omschrijving.startsWith(QStringLiteral("Bi") + QChar(0) + QStringLiteral("drage \u00e9\u00e9n keer \u20ac")));
    EXPECT_EQ(l.mutaties[0].relatieNr, QStringLiteral("12     ") + QChar(0));
    // Every byte is a character: no record is ever read from the wrong place.
    EXPECT_EQ(l.mutaties[0].omschrijving.size(), 30);
}

// A device that fails after its first record.
class KapotApparaat : public QIODevice {
public:
    // The device opens itself, so a test can hand it to the reader at once. It keeps QIODevice's
    // defaults, random access with a size of 0, so a reader that took the size for the length of
    // the content would see an empty file and miss the failure.
    explicit KapotApparaat(QByteArray eerste) : eerste_(std::move(eerste)) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        // Once the first bytes are handed out, each further read fails with -1. The error string
        // is set before the return, as it is the text the reader has to pass on.
        if (eerste_.isEmpty()) {
            setErrorString(QStringLiteral("Invoer-/uitvoerfout"));
            return -1;
        }
        // A caller may ask for less than is left; what is handed out is removed from the front, so
        // the next read goes on from there.
        const qint64 n = std::min<qint64>(max, eerste_.size());
        memcpy(data, eerste_.constData(), size_t(n));
        eerste_.remove(0, n);
        return n;
    }
    // QIODevice declares this pure virtual, so it has to exist; the device is opened for reading
    // only.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray eerste_;
};

TEST_F(VvbReader, AFailingDeviceGivesItsReasonAndNoRecords)
{
    // The first record is whole and valid, so an empty list shows that a read error discards what
    // was read before it.
    KapotApparaat apparaat(VvbRecordBytes({}));
    const VvbMutatieLezing l = readVvbMutaties(s, apparaat);
    EXPECT_FALSE(l.goed());
    EXPECT_EQ(l.leesfout, QStringLiteral("Invoer-/uitvoerfout"));
    EXPECT_TRUE(l.mutaties.empty());
}

TEST_F(VvbReader, ManyRecordsAreReadUpToTheLimit)
{
    QByteArray b;
    // Only the amount is set; the D/C code of a default record is "C", so the whole sum lands in
    // the credit total: 40000 times 1,00.
    const QByteArray r = VvbRecordBytes({.bedrag = "1,00"});
    b.reserve(40000 * 79);
    for (int i = 0; i < 40000; ++i)
        b += r;
    const VvbMutatieLezing l = lees(s, b);
    ASSERT_TRUE(l.goed());
    EXPECT_EQ(l.mutaties.size(), 40000u);
    EXPECT_EQ(l.credit, euro(40000));
    EXPECT_EQ(AantalMutatiesTekst(s, l.bytes), QStringLiteral("40000"));
}

// A file above the limit is not read at all, neither from a file whose size is known nor from a
// stream that only tells at its end: no record of it is kept.
TEST_F(VvbReader, AFileAboveTheLimitIsRefusedUnread)
{
    // Files of the size at the limit and one byte above it, sparse: they take no room and no
    // time to make. The one at the limit is read (its first record, all zeros, is no record);
    // the one above is refused before a byte of it is read.
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    // Both sizes are taken from the constant, so the test follows when the limit changes. The
    // limit itself is still accepted; one byte more is not.
    for (const qint64 grootte : {MaxVvbMutatiebestand, MaxVvbMutatiebestand + 1}) {
        SCOPED_TRACE(grootte);
        QFile f(map.filePath(QStringLiteral("leden.mut")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(grootte));
        f.close();
        // Opened anew for reading, so the position starts at 0 and the check on pos() below can
        // tell whether the reader took a byte.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const VvbMutatieLezing l = readVvbMutaties(s, f);
        EXPECT_EQ(l.teGroot, grootte > MaxVvbMutatiebestand);
        if (l.teGroot) {
            EXPECT_EQ(f.pos(), 0) << "nothing of it was read";
            EXPECT_FALSE(l.goed());
            EXPECT_TRUE(l.mutaties.empty());
            EXPECT_TRUE(l.credit.isZero());
        } else {
            // An error in a record, rather than the flag for the size, shows that the file at the
            // limit got past the size check and was read.
            EXPECT_TRUE(l.fout);
        }
    }

    // A stream: it gives its bytes in pieces and has no size. Up to the limit its records are
    // whole and valid; the one record beyond it refuses the stream.
    const QByteArray r = VvbRecordBytes({.bedrag = "1,00"});
    // The division rounds down, and the loop runs to and including this number, so the stream is
    // one record longer than fits. With a limit of 200 bytes this would be 2: two records take 158
    // bytes and fit, the third makes 237 and passes the limit.
    const qint64 binnen = MaxVvbMutatiebestand / VvbRecordLengte;
    QByteArray b;
    b.reserve(qsizetype((binnen + 1) * VvbRecordLengte));
    for (qint64 i = 0; i <= binnen; ++i)
        b += r;
    // A stream whose length shows only by counting what comes out of it. It holds a reference to
    // the bytes, not a copy, so the array has to live as long as the stream.
    class Stroom : public QIODevice {
    public:
        explicit Stroom(const QByteArray& b) : b_(b) { open(QIODevice::ReadOnly); }
        // Being sequential is what makes the device have no size to ask for; without this override
        // the reader would meet a random access device with a size of 0.
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char* data, qint64 max) override
        {
            // At most 4096 bytes a call. That is 51 records and 67 bytes, so the pieces do not end
            // where a record ends.
            const qint64 n = std::min<qint64>({max, 4096, b_.size() - pos_});
            memcpy(data, b_.constData() + pos_, size_t(n));
            pos_ += n;
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }

    private:
        const QByteArray& b_;
        qint64 pos_ = 0;
    } stroom(b);
    const VvbMutatieLezing gestroomd = readVvbMutaties(s, stroom);
    EXPECT_TRUE(gestroomd.teGroot);
    EXPECT_TRUE(gestroomd.mutaties.empty());
    EXPECT_TRUE(gestroomd.credit.isZero());
}

// The totals of the "D" and of the "C" records are amounts of the posting: a file whose total
// passes the largest amount is refused at the record that passes it. (A million of the largest
// amounts, which pass the 64 bits, are above the size limit.)
TEST_F(VvbReader, AFileWhoseTotalDoesNotFitIsRefusedWhole)
{
    // The field mutatie is the place, among the records of the side under test, of the one that
    // passes the largest total; 0 means that the file is accepted.
    struct Geval { int aantal; const char* dc; std::int64_t mutatie; };
    for (const Geval& g : {Geval{10000, "C", 0}, Geval{10001, "C", 10001}, Geval{10001, "D", 10001}}) {
        SCOPED_TRACE(g.aantal);
        // The largest amount that fills the 12 positions of the field. Ten thousand of them make
        // 9.999.999.999.900,00, which is still accepted; one more is refused.
        const QByteArray r = VvbRecordBytes({.bedrag = "999999999,99", .dc = g.dc});
        // Every other record on the other side: the two totals are each their own sum.
        const QByteArray ander = VvbRecordBytes({.bedrag = "999999999,99", .dc = *g.dc == 'C' ? "D" : "C"});
        QByteArray b;
        b.reserve(qsizetype(g.aantal) * 79 + 79);
        for (int i = 0; i < g.aantal; ++i)
            b += r;
        // One record of the other side goes in front. In the first case it would make 10001
        // amounts if both sides were counted in one total, and the file would be refused. It also
        // moves the others up by one, hence the + 1 in the expected message: the 10001st becomes
        // mutation 10002.
        b.insert(0, ander);
        const VvbMutatieLezing l = lees(s, b);
        if (g.mutatie == 0) {
            ASSERT_TRUE(l.goed());
            // The comparison is made through QByteArray so that the characters are compared and
            // not the two pointers.
            EXPECT_EQ(g.dc == QByteArray("C") ? l.credit : l.debet, euro(999999999.99) * 10000);
            continue;
        }
        ASSERT_TRUE(l.fout);
        EXPECT_EQ(OnjuisteMutatieTekst(*l.fout),
                  QStringLiteral("Mutatie %1 in het mutatiebestand is onjuist: het totaal van de bedragen is te groot.")
                      .arg(g.mutatie + 1));
        EXPECT_TRUE(l.mutaties.empty());
        EXPECT_TRUE(l.debet.isZero() && l.credit.isZero());
    }
}

TEST(VvbBoekstuknummer, TheFirstPositionsZeroFilledUnlessNoNumberLeads)
{
    struct Geval {
        const char* nummer;
        int posities;
        const char* opslag;
    };
    // A leading number is filled with zeros to the width and what follows it is dropped: "12A"
    // becomes "012". Text without one is only cut, "A1234" to "A12", and too long a number keeps
    // its first positions, "12345" becoming "123". Note the zeros: "0" is filled to "000", but
    // "00" stays as it is. With a width of 0 nothing is left.
    const std::vector<Geval> gevallen{
        {"12", 3, "012"},    {"0", 3, "000"},     {"A12", 3, "A12"},    {"12345", 3, "123"}, {"", 3, ""},
        {"  7  ", 3, "007"}, {"12A", 3, "012"},   {"00", 3, "00"},      {"A1234", 3, "A12"}, {"12", 6, "000012"},
        {"1234", 0, ""},
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(VvbBoekstukNr(QString::fromLatin1(g.nummer), g.posities), QString::fromLatin1(g.opslag))
            << g.nummer << " " << g.posities;
}

TEST(VvbProduct, TheNamesOfTheLinks)
{
    TestAdministratie t(QStringLiteral("01"), QStringLiteral("2012"), false);
    Session& s = t.session;
    struct Geval {
        bool zorbel, tiskel;
        const char* product;
        const char* titel;
    };
    // With both links on the title names Tiskel while the rest names Zorbel.
    for (const Geval& g : std::vector<Geval>{{false, true, "Tiskel", "Tiskel"},
                                             {true, false, "Zorbel", "Zorbel"},
                                             {true, true, "Zorbel", "Tiskel"},
                                             {false, false, "onbekend", "Zorbel"}}) {
        // The links are set on one session between the calls, so the names have to come from its
        // present state and may not be kept from an earlier call.
        s.koppeling.ZorbelKoppeling = g.zorbel;
        s.koppeling.TiskelKoppeling = g.tiskel;
        EXPECT_EQ(VvbProductNaam(s), QString::fromLatin1(g.product));
        EXPECT_EQ(VvbTitelNaam(s), QString::fromLatin1(g.titel));
    }
}

// ---- the posting

class VvbPosting : public VvbTest {
protected:
    // Reads the bytes with the real reader, so the posting gets its records in the form the
    // program gives them, padding included.
    std::vector<VVBMutatieRecord> records(const QByteArray& inhoud)
    {
        VvbMutatieLezing l = lees(s, inhoud);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function with a
        // result does not allow.
        EXPECT_TRUE(l.goed());
        // The list is a member of the local, so it would be copied without the move.
        return std::move(l.mutaties);
    }
    // The defaults are a valid choice: journal 8, which posts on account 8100, with 1100 as the
    // counter account. The refusal tests replace one of the two.
    VvbBoeking boek(const QByteArray& inhoud, const QString& dagboek = QStringLiteral("8"),
                    const QString& tegen = QStringLiteral("1100"))
    {
        return BoekVvbMutaties(s, records(inhoud), {dagboek, tegen});
    }
};

TEST_F(VvbPosting, EachRecordOnTheCounterAccountAndTheNetOnTheJournalsAccount)
{
    vul();
    // Cuts the journal table out of the dump, from its heading to the next bracket, to compare it
    // after the posting.
    const QString dagboeken = dump().section(QStringLiteral("[Dagboek]"), 1).section(u'[', 0, 0);
    std::vector<int> voortgang;
    // The counter account is given with spaces around it and is still found; the mutations below
    // carry it trimmed.
    const VvbBoeking b = BoekVvbMutaties(s, records(DrieMutaties()), {QStringLiteral("8"), QStringLiteral(" 1100 ")},
                                         [&](int p) { voortgang.push_back(p); });
    ASSERT_TRUE(b.geboekt()) << b.melding.toStdString();
    EXPECT_EQ(b.mutaties, 4);
    // Three lines on 1100, each with its own period, document and date, and one line for the net
    // on 8100. The net is 35,50 - 5,00 = 30,50 credit on 1100, so 8100 is debited for it. That
    // line carries the period, document number and date of the last record.
    EXPECT_EQ(mutaties(), (QStringList{
                              "1100|3|8|012|20120305|Kerkelijke bijdrage           |C|10.0000|00042|0|0",
                              "1100|3|8|000|20120305|Collecte jeugdwerk            |C|25.5000|7|0|0",
                              "1100|4|8|A12|20120410|Terugbetaling                 |D|5.0000||0|0",
                              "8100|4|8|A12|20120410|Collectief vanuit Tiskel|D|30.5000||0|0",
                          }));
    // The stored keys, no cost centre and no VAT.
    auto q = s.database().query(QStringLiteral("SELECT grbkstplindex, DagboekBoekdatum, GrbrekBoekdatum, Kostenplaats, "
                                               "BTWKODE, BTWEXBedrag, Subadministratie, Boekingsjaar FROM GrootboekMutaties "
                                               "ORDER BY rowid DESC LIMIT 1"));
    // The newest row is the line of the net, as it is written last.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("810000"));
    // The journal is set to two positions in front of the date, so journal 8 gives a key that
    // starts with a space. The account key below it is 8100 followed by the same date.
    EXPECT_EQ(q.value(1).toString(), QStringLiteral(" 820120410"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("810020120410"));
    EXPECT_EQ(q.value(3).toInt(), -1);
    EXPECT_EQ(q.value(4).toInt(), -1);
    // Without VAT the amount excluding VAT equals the full amount.
    EXPECT_EQ(q.value(5).toCurrency(), euro(30.5));
    EXPECT_EQ(q.value(6).toInt(), 0);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("2012"));
    // The running columns change by the sides; the dates of the accounts and the journals do not.
    auto saldo = [&](const char* reknr) {
        auto r = s.database().query(QStringLiteral("SELECT MutatieLopendDebet, MutatieLopendCredit, MutatieDatum "
                                                   "FROM RekeningSchema WHERE GrootboekReknr = ?"),
                                    {QString::fromLatin1(reknr)});
        EXPECT_TRUE(r.next());
        return r.value(0).toCurrency().toPlainString() + u'|' + r.value(1).toCurrency().toPlainString() + u'|'
               + r.value(2).toString();
    };
    // The account stood at 200 debit and 100 credit: the debit record adds 5,00, the two credit
    // records 10,00 + 25,50.
    EXPECT_EQ(saldo("1100"), QStringLiteral("205.0000|135.5000|20120101"));
    EXPECT_EQ(saldo("8100"), QStringLiteral("30.5000|0.0000|20120101"));
    EXPECT_EQ(dump().section(QStringLiteral("[Dagboek]"), 1).section(u'[', 0, 0), dagboeken);
    // One call for each of the four lines, that of the net included, in whole percentages; the
    // last one is 100.
    EXPECT_EQ(voortgang, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(VvbPosting, TheSideOfTheTotalFollowsTheNet)
{
    vul();
    // More debit than credit: the total credits the journal's account; a net of 0 debits 0,00.
    ASSERT_TRUE(boek(VvbBestand({{.bedrag = "4,00", .dc = "C"}, {.bedrag = "9,00", .dc = "D"}})).geboekt());
    ASSERT_TRUE(boek(VvbBestand({{.bedrag = "4,00", .dc = "C"}, {.bedrag = "4,00", .dc = "D"}})).geboekt());
    const QStringList m = mutaties();
    ASSERT_EQ(m.size(), 6);
    // Each file gives two records and a net, so the nets stand at 2 and 5 in the order of writing.
    EXPECT_TRUE(m[2].startsWith(QStringLiteral("8100|3|8|012|20120305|Collectief vanuit Tiskel|C|5.0000|"))) << m[2].toStdString();
    EXPECT_TRUE(m[5].startsWith(QStringLiteral("8100|3|8|012|20120305|Collectief vanuit Tiskel|D|0.0000|"))) << m[5].toStdString();
}

TEST_F(VvbPosting, PeriodZeroGoesToTheRunningColumns)
{
    vul();
    // Period 0 is a valid period for the reader. The posting adds it to the running columns, 100 +
    // 7 = 107, and leaves the opening balance at 0.
    ASSERT_TRUE(boek(VvbBestand({{.periode = " 0", .bedrag = "7,00", .dc = "C"}})).geboekt());
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr = '1100'")).toCurrency(),
              euro(107));
    EXPECT_EQ(waarde(QStringLiteral("SELECT BeginsaldoCredit FROM RekeningSchema WHERE GrootboekReknr = '1100'")).toCurrency(),
              euro(0));
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieLopendDebet FROM RekeningSchema WHERE GrootboekReknr = '8100'")).toCurrency(),
              euro(7));
}

TEST_F(VvbPosting, WithoutRecordsOrAValidChoiceNothingIsWritten)
{
    vul();
    const QString voor = dump();
    struct Geval {
        QByteArray inhoud;
        QString dagboek, tegen;
        QString melding;
    };
    // A wrong journal gets the same message as a wrong counter account; only a file without
    // records has its own.
    const std::vector<Geval> gevallen{
        {QByteArray(), QStringLiteral("8"), QStringLiteral("1100"), GeenMutatiesMelding},
        {DrieMutaties(), QStringLiteral("8"), QString(), GeenTegenrekeningMelding},
        {DrieMutaties(), QStringLiteral("8"), QStringLiteral("1999"), GeenTegenrekeningMelding},
        {DrieMutaties(), QString(), QStringLiteral("1100"), GeenTegenrekeningMelding},
        {DrieMutaties(), QStringLiteral("1"), QStringLiteral("1100"), GeenTegenrekeningMelding}, // no account
        {DrieMutaties(), QStringLiteral("9"), QStringLiteral("1100"), GeenTegenrekeningMelding}, // not in the chart
        {DrieMutaties(), QStringLiteral("4"), QStringLiteral("1100"), GeenTegenrekeningMelding}, // no such journal
    };
    for (const Geval& g : gevallen) {
        const VvbBoeking b = boek(g.inhoud, g.dagboek, g.tegen);
        EXPECT_EQ(b.status, VvbBoeking::Status::Geweigerd) << g.dagboek.toStdString() << g.tegen.toStdString();
        EXPECT_EQ(b.melding, g.melding);
    }
    // One comparison after the loop will do: a row written by any of the cases would still be
    // there.
    EXPECT_EQ(dump(), voor);
}

TEST_F(VvbPosting, AFailureAtEachWriteLeavesEveryTableAsItWas)
{
    vul();
    const QString voor = dump();
    // Read once beforehand, so each attempt posts the same records and only the posting's own
    // writes are made to fail.
    const std::vector<VVBMutatieRecord> r = records(DrieMutaties());
    QString melding;
    // The message is kept outside the two lambdas because the attempt sets it and the check after
    // a failure reads it.
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            const VvbBoeking b = BoekVvbMutaties(s, r, {QStringLiteral("8"), QStringLiteral("1100")});
            melding = b.melding;
            return b.geboekt();
        },
        [&](int n) {
            EXPECT_EQ(dump(), voor) << n;
            EXPECT_EQ(melding, QStringLiteral("Er is een onverwachte fout opgetreden: \r\nschrijffout")) << n;
        });
    // Four mutations and their balances.
    EXPECT_EQ(fouten, 8);
    // Four rows are those of one posting: the failed attempts left none, and the one that met no
    // failure was kept.
    EXPECT_EQ(mutaties().size(), 4);
}

// The posting does not compare with what is already booked; a second run adds its four lines
// again.
TEST_F(VvbPosting, TheSameFileTwiceIsBookedTwice)
{
    vul();
    ASSERT_TRUE(boek(DrieMutaties()).geboekt());
    ASSERT_TRUE(boek(DrieMutaties()).geboekt());
    EXPECT_EQ(mutaties().size(), 8);
    // 100 at the start and twice 35,50 make 171.
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieLopendCredit FROM RekeningSchema WHERE GrootboekReknr = '1100'")).toCurrency(),
              euro(171));
}

} // namespace
} // namespace tv::test
