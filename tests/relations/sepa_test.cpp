// The SEPA files: the character set, the creditor identifier and the BIC; the files read back
// by a reader of this test (not the writer's code) over a table of selections; the export that
// leaves out what the file cannot carry, moves a mandate from FRST to RCUR, and keeps file,
// marks and mandates as one outcome under a kill.
#include "relations/BetaalFixture.h"

#include "common/SepaRegels.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/Betaaladvies.h"
#include "relations/RelatiesIncasso.h"
#include "relations/Sepa.h"
#include "relations/SepaExport.h"
#include "relations/SepaKeuring.h"
#include "support/Buitenbestanden.h"
#include "support/Doodpunt.h"
#include "support/FuseMap.h"
#include "support/Kindprogramma.h"
#include "support/Mapinhoud.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

using namespace tv::relations;

namespace {

// ---- the rules

TEST(SepaText, CharactersOutsideTheSetAreTransliteratedOrBlankAndCut)
{
    const struct {
        const char* in;
        int max;
        const char* uit;
    } gevallen[] = {
        {"Café Zoë", 70, "Cafe Zoe"},
        {"Straße & Söhne", 70, "Strasse en Sohne"},
        {"Ærø Øster", 70, "AEro Oster"},
        {"naam_met;tekens*#@", 70, "naam-met,tekens"},
        {"  veel   blanco's  ", 70, "veel blanco's"},
        {"Koor \"Cantate\" – €5", 70, "Koor 'Cantate' - EUR5"},
        {"Ünïcödé Ñoño", 70, "Unicode Nono"},
        {"abcdefghij", 5, "abcde"},
        {"abcd efghij", 5, "abcd"}, // no blank at the end after the cut
        {"/-?:().,'+", 70, "/-?:().,'+"},
        {"日本", 70, ""},
        // An accent typed after its letter goes with it.
        {"Cafe\u0301s Zoe\u0308", 70, "Cafes Zoe"},
        // Latin letters with a stroke or a hook.
        {"Ħamrun Łódź Ŧaŋa Ərdoğan ƒ", 70, "Hamrun Lodz Tana Erdogan f"},
        // Greek (ELOT 743) and Cyrillic in Latin letters, a capital that becomes two letters in
        // capitals only beside another capital.
        {"Ολυμπία Παπαδοπούλου", 70, "Olympia Papadopoulou"},
        {"Γιώργος Μπακογιάννης", 70, "Giorgos Bakogiannis"},
        {"Ευάγγελος Ευθυμίου", 70, "Evangelos Efthymiou"},
        {"ΘΕΟΔΩΡΟΣ Ψυχογιός", 70, "THEODOROS Psychogios"},
        {"Ντίνος Προϋπολογισμός", 70, "Dinos Proypologismos"},
        {"Пётр Чайковский", 70, "Petr Chaykovskiy"},
        {"ЖУКОВ Жуков Щукин", 70, "ZHUKOV Zhukov Shchukin"},
        {"Олена Коваленко-Їжак", 70, "Olena Kovalenko-Yizhak"},
        // A Serbian or Macedonian text (one with a letter only these write) by its own Latin
        // alphabet; one without such a letter by the Russian letters.
        {"Đorđe Ђорђевић, Љубица Његош", 70, "Dorde Djordjevic, Ljubica Njegos"},
        {"Жељко Шапић ЦВЕТКОВИЋ", 70, "Zeljko Sapic CVETKOVIC"},
        {"Ѓорѓи Христовски", 70, "Gjorgji Hristovski"},
        {"Шишкин Жуков Цветков", 70, "Shishkin Zhukov Tsvetkov"},
        {"Съюз Юрьевич", 70, "Syuz Yurevich"},
    };
    for (const auto& g : gevallen) {
        const QString uit = common::SepaTekst(QString::fromUtf8(g.in), g.max);
        EXPECT_EQ(uit, QString::fromUtf8(g.uit)) << g.in;
        EXPECT_TRUE(common::IsSepaTekst(uit)) << g.in;
        EXPECT_LE(uit.size(), g.max);
    }
    EXPECT_FALSE(common::IsSepaTekst(QStringLiteral("a&b")));
}

TEST(SepaCreditorId, TheModNinetySevenRuleOverTheNationalIdAndTheCountry)
{
    for (const char* goed : {"DE98ZZZ09999999999", "NL69ZZZ123456780000", "nl69 zzz 1234 5678 0000", "NL69ABC123456780000"})
        EXPECT_TRUE(common::IsIncassantId(QString::fromLatin1(goed))) << goed;
    for (const char* fout : {"NL68ZZZ123456780000", "NL69ZZZ123456780001", "NL6ZZZ1", "69NLZZZ123456780000",
                             "NL69ZZZ12345678000-", "", "NL69ZZZ1234567800000000000000000000000"})
        EXPECT_FALSE(common::IsIncassantId(QString::fromLatin1(fout))) << fout;
    EXPECT_EQ(common::IncassantIdFout(QStringLiteral("NL68ZZZ123456780000")),
              QStringLiteral("De controlecijfers van het incassant-ID kloppen niet."));
    EXPECT_EQ(common::IncassantIdZonderSpaties(QStringLiteral("nl69 zzz 1234 5678 0000")), QStringLiteral("NL69ZZZ123456780000"));
}

TEST(SepaBic, EightOrElevenWithBankAndCountryLetters)
{
    for (const char* goed : {"RABONL2U", "ABNANL2A", "ingbnl2a", "DEUTDEFF500", "INGB NL2A"})
        EXPECT_TRUE(common::IsBic(QString::fromLatin1(goed))) << goed;
    for (const char* fout : {"RABONL2", "RABONL2UX", "RAB0NL2U", "RABO122U", "RABONL2U50", ""})
        EXPECT_FALSE(common::IsBic(QString::fromLatin1(fout))) << fout;
}

TEST(SepaIdentifiers, NeverASlashAtAnEndNorTwoInARowAndUniqueForTwoItemsOfOneNumber)
{
    const struct {
        const char *in, *uit;
        int max;
    } gevallen[] = {
        {"000300/", "000300", 35},     {"000300//12", "000300/12", 35}, {"/abc/", "abc", 35},
        {"a//b///c", "a/b/c", 35},     {"//", "", 35},                  {"Zoë / Über", "Zoe / Uber", 35},
        {"abcdef/ghi", "abcdef", 7},   {"12345678901234567890123456789012345678", "12345678901234567890123456789012345", 35},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(common::SepaId(QString::fromUtf8(g.in), g.max), QString::fromUtf8(g.uit)) << g.in;
        EXPECT_EQ(common::IsSepaId(QString::fromUtf8(g.uit)), *g.uit != 0) << g.uit;
    }
    EXPECT_FALSE(common::IsSepaId(QStringLiteral("M//1")));
    EXPECT_FALSE(common::IsSepaId(QStringLiteral("/M1")));
    EXPECT_EQ(SepaEindId(QStringLiteral(" 000300 "), QString()), QStringLiteral("000300"));
    EXPECT_EQ(SepaEindId(QStringLiteral("000300"), QStringLiteral("/2012/7")), QStringLiteral("000300/2012/7"));
    EXPECT_EQ(SepaEindId(QStringLiteral("000300"), QStringLiteral("F-1"), 17), QStringLiteral("000300/F-1-17"));
    EXPECT_EQ(SepaEindId(QStringLiteral("123456789012345"), QStringLiteral("123456789012345678901"), 1234567).size(), 35);
}

TEST(SepaBusinessDays, TheClosingDaysOfThePaymentSystemAreNone)
{
    // Good Friday and Easter Monday of years whose Easter falls early, late and in between.
    const struct {
        int jaar, maand, dag; // Easter Sunday
    } pasen[] = {{2000, 4, 23}, {2008, 3, 23}, {2011, 4, 24}, {2019, 4, 21}, {2024, 3, 31},
                 {2025, 4, 20}, {2026, 4, 5},  {2027, 3, 28}, {2038, 4, 25}, {2285, 3, 22}};
    for (const auto& p : pasen) {
        const QDate zondag(p.jaar, p.maand, p.dag);
        EXPECT_FALSE(common::IsTarget2Dag(zondag.addDays(-2))) << p.jaar;
        EXPECT_FALSE(common::IsTarget2Dag(zondag.addDays(1))) << p.jaar;
        EXPECT_TRUE(common::IsTarget2Dag(zondag.addDays(-3))) << p.jaar; // Maundy Thursday
        EXPECT_TRUE(common::IsTarget2Dag(zondag.addDays(2))) << p.jaar;
        EXPECT_EQ(common::VolgendeTarget2Dag(zondag.addDays(-3)), zondag.addDays(2)) << p.jaar;
    }
    for (const QDate& d : {QDate(2026, 1, 1), QDate(2026, 5, 1), QDate(2026, 12, 25), QDate(2025, 12, 26),
                           QDate(2026, 3, 14), QDate(2026, 3, 15)})
        EXPECT_FALSE(common::IsTarget2Dag(d)) << d.toString(Qt::ISODate).toStdString();
    for (const QDate& d : {QDate(2026, 1, 2), QDate(2026, 12, 24), QDate(2026, 12, 31), QDate(2026, 5, 5)})
        EXPECT_TRUE(common::IsTarget2Dag(d)) << d.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(common::VolgendeTarget2Dag(QDate(2025, 12, 24)), QDate(2025, 12, 29));
}

TEST(SepaSchema, TheCheckRefusesWhatABankRefuses)
{
    TV_BUITEN_FIXTURES(xsd, QStringLiteral("bank/xsd"));
    const SepaOpdrachtgever van{QStringLiteral("Kerk"), QStringLiteral("NL91ABNA0417164300"), {}, {}};
    SepaPost p;
    p.relnr = QStringLiteral("1");
    p.faktuurnr = QStringLiteral("F");
    p.naam = QStringLiteral("Bakker");
    p.iban = QStringLiteral("NL91ABNA0417164300");
    p.bedrag = Currency::fromCents(100);
    p.datum = QStringLiteral("20120316");
    const auto b = BouwSepa(SepaSoort::Overboeking, van, {p}, QDateTime(QDate(2012, 3, 15), QTime(10, 0)), QStringLiteral("X"));
    ASSERT_TRUE(b);
    EXPECT_EQ(SepaSchemaFouten(*b), QStringList{});
    // The empty name and remittance text of a name or text without Latin letters, and a
    // payment method the message does not know: each is an error of the schema.
    for (const auto& [van, naar] : {std::pair{"<Nm>Bakker</Nm>", "<Nm></Nm>"}, std::pair{"<Ustrd>F</Ustrd>", "<Ustrd></Ustrd>"},
                                    std::pair{"<PmtMtd>TRF</PmtMtd>", "<PmtMtd>DD</PmtMtd>"}}) {
        QByteArray kapot = *b;
        ASSERT_TRUE(kapot.contains(van)) << van;
        kapot.replace(van, naar);
        EXPECT_FALSE(SepaSchemaFouten(kapot)->isEmpty()) << van;
    }
    // A name that no character of the set is left of makes no file: the export puts the
    // relation's number there.
    p.naam = QString::fromUtf8("日本");
    EXPECT_FALSE(BouwSepa(SepaSoort::Overboeking, van, {p}, QDateTime(QDate(2012, 3, 15), QTime(10, 0)), QStringLiteral("X")));
    // A text of none leaves the remittance information out.
    p.naam = QStringLiteral("Bakker");
    p.faktuurnr.clear();
    p.omschrijving = QString::fromUtf8("日本");
    const auto zonder = BouwSepa(SepaSoort::Overboeking, van, {p}, QDateTime(QDate(2012, 3, 15), QTime(10, 0)), QStringLiteral("X"));
    ASSERT_TRUE(zonder);
    EXPECT_FALSE(zonder->contains("RmtInf"));
    KeurSepa(*zonder);
}

// ---- the files, read back

const QRegularExpression SepaSet(QStringLiteral("^[A-Za-z0-9/\\-?:().,'+ ]*$"));
const QRegularExpression Bedrag(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));

SepaPost Post(const char* relnr, const char* faktuur, const char* naam, const char* iban, std::int64_t centen,
              const char* datum, const char* omschrijving = "", const char* volgorde = "RCUR", const char* bic = "")
{
    SepaPost p;
    p.relnr = QString::fromUtf8(relnr);
    p.faktuurnr = QString::fromUtf8(faktuur);
    p.naam = QString::fromUtf8(naam);
    p.iban = QString::fromUtf8(iban);
    p.bic = QString::fromUtf8(bic);
    p.bedrag = Currency::fromCents(centen);
    p.datum = QString::fromUtf8(datum);
    p.omschrijving = QString::fromUtf8(omschrijving);
    p.mandaatId = QStringLiteral("MANDAAT-") + p.relnr;
    p.mandaatDatum = QStringLiteral("20111001");
    p.volgorde = QString::fromUtf8(volgorde);
    return p;
}

struct Selectiegeval {
    const char* naam;
    SepaSoort soort;
    std::vector<SepaPost> posten;
    int blokken; // payment information blocks expected
};

class SepaFile : public ::testing::TestWithParam<Selectiegeval> {};

TEST_P(SepaFile, EveryRequiredElementTheTotalsTheCharacterSetAndTheLengths)
{
    const Selectiegeval& g = GetParam();
    const bool dd = g.soort == SepaSoort::Incasso;
    const SepaOpdrachtgever van{QStringLiteral("Diaconie Sint-Joris & Maria"), QStringLiteral("NL91 ABNA 0417 1643 00"),
                                QStringLiteral("ABNANL2A"), QStringLiteral("NL69ZZZ123456780000")};
    const auto bestand = BouwSepa(g.soort, van, g.posten, QDateTime(QDate(2012, 3, 15), QTime(10, 5, 7)),
                                  QStringLiteral("TV0123456789ABCDEF0123456789ABCDEF"));
    ASSERT_TRUE(bestand);
    KeurSepa(*bestand);
    EXPECT_TRUE(bestand->startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QString fout;
    const auto wortel = LeesSepa(*bestand, &fout);
    ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    const SepaKnoop* doc = wortel->pad(QStringLiteral("Document"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->naamruimte, dd ? QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08")
                                  : QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"));
    const SepaKnoop* bericht = doc->pad(dd ? QStringLiteral("CstmrDrctDbtInitn") : QStringLiteral("CstmrCdtTrfInitn"));
    ASSERT_TRUE(bericht);

    // The group header.
    std::int64_t totaal = 0;
    for (const SepaPost& p : g.posten)
        totaal += p.bedrag.raw() / 100;
    const QString msgId = bericht->waarde(QStringLiteral("GrpHdr/MsgId"));
    EXPECT_FALSE(msgId.isEmpty());
    EXPECT_LE(msgId.size(), 35);
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/CreDtTm")), QStringLiteral("2012-03-15T10:05:07"));
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/NbOfTxs")), QString::number(g.posten.size()));
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/CtrlSum")),
              QStringLiteral("%1.%2").arg(totaal / 100).arg(totaal % 100, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/InitgPty/Nm")), QStringLiteral("Diaconie Sint-Joris en Maria"));

    // The payment information blocks: their items, counts and sums, and what each must hold.
    const auto blokken = bericht->alle(QStringLiteral("PmtInf"));
    EXPECT_EQ(int(blokken.size()), g.blokken);
    std::set<std::pair<QString, QString>> gezien;
    std::set<QString> eindIds;
    std::int64_t somVanBlokken = 0;
    int aantal = 0;
    for (const SepaKnoop* b : blokken) {
        EXPECT_EQ(b->waarde(QStringLiteral("PmtMtd")), dd ? QStringLiteral("DD") : QStringLiteral("TRF"));
        EXPECT_LE(b->waarde(QStringLiteral("PmtInfId")).size(), 35);
        EXPECT_EQ(b->waarde(QStringLiteral("PmtTpInf/SvcLvl/Cd")), QStringLiteral("SEPA"));
        EXPECT_EQ(b->waarde(QStringLiteral("ChrgBr")), QStringLiteral("SLEV"));
        const QString eigen = dd ? QStringLiteral("Cdtr") : QStringLiteral("Dbtr");
        EXPECT_EQ(b->waarde(eigen + QStringLiteral("/Nm")), QStringLiteral("Diaconie Sint-Joris en Maria"));
        EXPECT_EQ(b->waarde(eigen + QStringLiteral("Acct/Id/IBAN")), QStringLiteral("NL91ABNA0417164300"));
        EXPECT_EQ(b->waarde(eigen + QStringLiteral("Agt/FinInstnId/BICFI")), QStringLiteral("ABNANL2A"));
        QString datum, volgorde;
        if (dd) {
            EXPECT_EQ(b->waarde(QStringLiteral("PmtTpInf/LclInstrm/Cd")), QStringLiteral("CORE"));
            volgorde = b->waarde(QStringLiteral("PmtTpInf/SeqTp"));
            EXPECT_TRUE(volgorde == "FRST" || volgorde == "RCUR" || volgorde == "OOFF") << volgorde.toStdString();
            datum = b->waarde(QStringLiteral("ReqdColltnDt"));
            EXPECT_EQ(b->waarde(QStringLiteral("CdtrSchmeId/Id/PrvtId/Othr/Id")), QStringLiteral("NL69ZZZ123456780000"));
            EXPECT_EQ(b->waarde(QStringLiteral("CdtrSchmeId/Id/PrvtId/Othr/SchmeNm/Prtry")), QStringLiteral("SEPA"));
        } else {
            datum = b->waarde(QStringLiteral("ReqdExctnDt/Dt"));
        }
        EXPECT_TRUE(QDate::fromString(datum, Qt::ISODate).isValid()) << datum.toStdString();
        EXPECT_TRUE(gezien.insert({datum, volgorde}).second) << "one block per date and sequence type";

        const auto items = b->alle(dd ? QStringLiteral("DrctDbtTxInf") : QStringLiteral("CdtTrfTxInf"));
        EXPECT_EQ(b->waarde(QStringLiteral("NbOfTxs")), QString::number(items.size()));
        std::int64_t som = 0;
        for (const SepaKnoop* t : items) {
            ++aantal;
            const QString eindId = t->waarde(QStringLiteral("PmtId/EndToEndId"));
            EXPECT_LE(eindId.size(), 35);
            const SepaKnoop* bedrag = t->pad(dd ? QStringLiteral("InstdAmt") : QStringLiteral("Amt/InstdAmt"));
            ASSERT_TRUE(bedrag);
            EXPECT_EQ(bedrag->attributen.at(QStringLiteral("Ccy")), QStringLiteral("EUR"));
            EXPECT_TRUE(Bedrag.match(bedrag->tekst).hasMatch()) << bedrag->tekst.toStdString();
            som += QString(bedrag->tekst).remove(u'.').toLongLong();
            const QString ander = dd ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
            const QString naam = t->waarde(ander + QStringLiteral("/Nm"));
            EXPECT_FALSE(naam.isEmpty());
            EXPECT_LE(naam.size(), 70);
            EXPECT_FALSE(t->waarde(ander + QStringLiteral("Acct/Id/IBAN")).contains(u' '));
            const QString ustrd = t->waarde(QStringLiteral("RmtInf/Ustrd"));
            EXPECT_LE(ustrd.size(), 140);
            if (dd) {
                EXPECT_FALSE(t->waarde(QStringLiteral("DrctDbtTx/MndtRltdInf/MndtId")).isEmpty());
                EXPECT_TRUE(QDate::fromString(t->waarde(QStringLiteral("DrctDbtTx/MndtRltdInf/DtOfSgntr")), Qt::ISODate).isValid());
                EXPECT_TRUE(t->pad(QStringLiteral("DbtrAgt/FinInstnId"))); // required in a collection
            }
            // The item it came from, by its end-to-end id.
            const SepaPost* bron = nullptr;
            for (const SepaPost& p : g.posten)
                if (SepaEindId(p.relnr, p.faktuurnr) == eindId)
                    bron = &p;
            ASSERT_TRUE(bron) << eindId.toStdString();
            EXPECT_TRUE(eindIds.insert(eindId).second);
            EXPECT_EQ(eindId, bron->relnr + u'/' + bron->faktuurnr); // the whole reference, never cut at 16
            EXPECT_EQ(t->waarde(ander + QStringLiteral("Acct/Id/IBAN")), QString(bron->iban).remove(u' '));
            EXPECT_EQ(naam, common::SepaTekst(bron->naam, 70));
            EXPECT_EQ(QString(bedrag->tekst).remove(u'.').toLongLong(), bron->bedrag.raw() / 100);
            EXPECT_EQ(datum, QDate::fromString(bron->datum, QStringLiteral("yyyyMMdd")).toString(Qt::ISODate));
            EXPECT_TRUE(ustrd.startsWith(bron->faktuurnr));
            if (dd) {
                EXPECT_EQ(volgorde, bron->volgorde);
            }
            // The counterparty's agent only with a BIC (a payment), or NOTPROVIDED (a collection).
            const QString agent = t->waarde(ander + QStringLiteral("Agt/FinInstnId/BICFI"));
            if (!bron->bic.isEmpty())
                EXPECT_EQ(agent, bron->bic);
            else if (dd)
                EXPECT_EQ(t->waarde(QStringLiteral("DbtrAgt/FinInstnId/Othr/Id")), QStringLiteral("NOTPROVIDED"));
            else
                EXPECT_FALSE(t->pad(QStringLiteral("CdtrAgt")));
        }
        EXPECT_EQ(b->waarde(QStringLiteral("CtrlSum")),
                  QStringLiteral("%1.%2").arg(som / 100).arg(som % 100, 2, 10, QLatin1Char('0')));
        somVanBlokken += som;
    }
    EXPECT_EQ(aantal, int(g.posten.size()));
    EXPECT_EQ(somVanBlokken, totaal);

    // Every text of the file in the SEPA character set.
    QStringList teksten;
    wortel->teksten(teksten);
    for (const QString& t : teksten)
        EXPECT_TRUE(SepaSet.match(t).hasMatch()) << t.toStdString();
}

const std::string Lang(200, 'x');

INSTANTIATE_TEST_SUITE_P(
    Selections, SepaFile,
    ::testing::Values(
        Selectiegeval{"OnePayment", SepaSoort::Overboeking,
                      {Post("000100", "F-1", "Bakker", "NL91ABNA0417164300", 12050, "20120316", "kenmerk 1")}, 1},
        Selectiegeval{"PaymentsOnTwoDates",
                      SepaSoort::Overboeking,
                      {Post("000100", "F-1", "Bakker & Zonen", "NL91ABNA0417164300", 1, "20120316"),
                       Post("000200", "F-1", "Müller-Lüdenscheidt", "DE89 3704 0044 0532 0130 00", 99999999999LL,
                            "20120320", "Rechnung für März", "RCUR", "COBADEFF"),
                       Post("000100", "F-2", "Bakker & Zonen", "NL91ABNA0417164300", 250, "20120316")},
                      2},
        Selectiegeval{"LongNamesAndDescriptions",
                      SepaSoort::Overboeking,
                      {Post("000300", "2012000045", Lang.c_str(), "BE68539007547034", 99999999999LL, "20120316", Lang.c_str())},
                      1},
        Selectiegeval{"OneCollection", SepaSoort::Incasso,
                      {Post("000300", "C-1", "Zoë d'Éon", "NL91ABNA0417164300", 2500, "20120320", "Contributie maart", "FRST")}, 1},
        Selectiegeval{"CollectionsBySequenceTypeAndDate",
                      SepaSoort::Incasso,
                      {Post("000300", "C-1", "Lid één", "NL91ABNA0417164300", 2500, "20120320", "Contributie", "FRST"),
                       Post("000400", "C-2", "Lid twee", "NL91ABNA0417164300", 2500, "20120320", "Contributie", "RCUR",
                            "ABNANL2A"),
                       Post("000500", "C-3", "Lid drie", "NL91ABNA0417164300", 999, "20120320", "Gift", "OOFF"),
                       Post("000600", "C-4", "Lid vier", "NL91ABNA0417164300", 1000, "20120321", "Contributie", "RCUR")},
                      4}),
    [](const ::testing::TestParamInfo<Selectiegeval>& i) { return std::string(i.param.naam); });

TEST(SepaFileLimits, NoItemsOrAnAmountBeyondTheLimitGivesNoFile)
{
    const SepaOpdrachtgever van{QStringLiteral("Kerk"), QStringLiteral("NL91ABNA0417164300"), {}, {}};
    const QDateTime nu(QDate(2012, 3, 15), QTime(10, 0));
    EXPECT_FALSE(BouwSepa(SepaSoort::Overboeking, van, {}, nu, QStringLiteral("X")));
    EXPECT_FALSE(BouwSepa(SepaSoort::Overboeking, van,
                          {Post("1", "F", "A", "NL91ABNA0417164300", 100000000000LL, "20120316")}, nu, QStringLiteral("X")));
    EXPECT_FALSE(BouwSepa(SepaSoort::Overboeking, van, {Post("1", "F", "A", "NL91ABNA0417164300", 0, "20120316")}, nu,
                          QStringLiteral("X")));
    // Without an own BIC the own agent says so.
    const auto b = BouwSepa(SepaSoort::Overboeking, van, {Post("1", "F", "A", "NL91ABNA0417164300", 100, "20120316")}, nu,
                            QStringLiteral("X"));
    ASSERT_TRUE(b);
    KeurSepa(*b);
    QString fout;
    const auto w = LeesSepa(*b, &fout);
    EXPECT_EQ(w->waarde(QStringLiteral("Document/CstmrCdtTrfInitn/PmtInf/DbtrAgt/FinInstnId/Othr/Id")),
              QStringLiteral("NOTPROVIDED"));
}

} // namespace

// ---- the export

SepaOpdrachtgever Diaconie()
{
    return {QStringLiteral("Diaconie Testdorp"), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"),
            QStringLiteral("NL69ZZZ123456780000"),
            {QStringLiteral("Kerkplein"), QStringLiteral("1"), QStringLiteral("1234 AB"), QStringLiteral("Testdorp"),
             QStringLiteral("NL")}};
}

class SepaExportTest : public BetaalTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map.isValid());
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET IncassantId = 'NL69ZZZ123456780000', BIC = 'ABNANL2A'"));
        relatie(0, "000300", "Zoë Lid", Incasso, "NL91ABNA0417164300");
        post("000300", "C-1", "20120301", euro(25), euro(0), 0);
        post("000300", "C-2", "20120302", euro(10), euro(0), 0);
        relatie(0, "000400", "Geen Machtiging", Incasso, "NL44RABO0123456789");
        post("000400", "C-3", "20120301", euro(15), euro(0), 0);
        relatie(0, "000500", "Oud Nummer", Incasso, "123456789");
        post("000500", "C-4", "20120301", euro(20), euro(0), 0);
        mandaat("000300", "M-300", "20111001", "");
        mandaat("000500", "M-500", "20111001", "RCUR");
    }
    void mandaat(const QString& relnr, const QString& id, const QString& datum, const QString& soort)
    {
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET MandaatId = ?, MandaatDatum = ?, MandaatSoort = ?"
                                            " WHERE relnr = ?"),
                             {id, datum, soort, relnr});
    }
    QString volgorde(const QString& relnr)
    {
        auto q = s.database().query(QStringLiteral("SELECT MandaatSoort FROM RelatieGegevens WHERE relnr = ?"), {relnr});
        return q.next() ? q.value(0).toString() : QStringLiteral("<geen>");
    }
    std::vector<Selectiepost> incasso()
    {
        Selectie sel;
        SelecteerIncasso(s.database(), {.betaalwijzen = {Incasso}}, QDate(2012, 3, 15), sel);
        return sel.posten;
    }
    std::vector<Selectiepost> betalingen(const QString& vervaldatum = {})
    {
        Selectie sel;
        SelecteerBetaaladvies(s.database(), {.betaalwijzen = {Bank}, .vervaldatum = vervaldatum}, QDate(2012, 3, 15), sel);
        return sel.posten;
    }
    static SepaOpdrachtgever van() { return Diaconie(); }
    static QString eersteNaam(SepaSoort soort = SepaSoort::Incasso) { return SepaBestandsnaam(soort, QDate(2012, 3, 15)); }
    ClieopUitslag exporteer(const std::vector<SepaExportPost>& p, const std::function<void(const QString&)>& stap = {},
                            SepaSoort soort = SepaSoort::Incasso)
    {
        return ExporteerSepa(s.database(), soort, van(), p, map.path(), eersteNaam(soort),
                             QDateTime(QDate(2012, 3, 15), QTime(10, 0)), stap);
    }
    static std::vector<std::int64_t> rijenVan(const std::vector<SepaExportPost>& p)
    {
        std::vector<std::int64_t> r;
        for (const SepaExportPost& e : p)
            r.push_back(e.rowid);
        return r;
    }
    // The file the export wrote, checked against the schema and against the book.
    SepaBestand keur(const ClieopUitslag& u, const std::vector<SepaExportPost>& p, const QString& datum, bool incasso = true)
    {
        SepaBestand b = KeurSepaBestand(u.bestand);
        VergelijkMetBoek(b, SepaUitBoek(s.database(), rijenVan(p), datum, incasso));
        return b;
    }
    QString pad(const QString& naam) const { return QDir(map.path()).filePath(naam); }
    QStringList inMap() const
    {
        QStringList namen;
        for (const auto& [naam, inhoud] : mapInhoud(map.path()))
            namen << naam;
        return namen;
    }
    QTemporaryDir map;
};

TEST_F(SepaExportTest, WhatTheFileCannotCarryIsNamedAndLeftOut)
{
    const std::vector<Selectiepost> sel = incasso();
    ASSERT_EQ(sel.size(), 4u);
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, sel, QStringLiteral("20120320"),
                                               QStringLiteral("Contributie maart"));
    EXPECT_EQ(v.ontbrekend, (QStringList{"000400 - Geen Machtiging: geen machtiging",
                                         "000500 - Oud Nummer: geen IBAN"}));
    EXPECT_TRUE(v.aangepast.isEmpty());
    ASSERT_EQ(v.posten.size(), 2u);
    EXPECT_EQ(v.posten[0].post.iban, QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(v.posten[0].post.volgorde, QStringLiteral("FRST")); // an empty sequence type is a first collection
    EXPECT_TRUE(v.posten[0].eerste);
    EXPECT_EQ(v.posten[0].post.omschrijving, QStringLiteral("Contributie maart"));
    EXPECT_TRUE(SepaOntbrekendVraag(v).contains(QStringLiteral("000500 - Oud Nummer: geen IBAN")));

    // A payment carries no mandate: only the IBAN counts.
    const SepaVoorbereiding b = BereidSepaVoor(s.database(), SepaSoort::Overboeking, sel, QStringLiteral("20120320"), {});
    EXPECT_EQ(b.ontbrekend, QStringList{"000500 - Oud Nummer: geen IBAN"});

    // Each fault its own words, the item named; a Greek name goes in Latin letters, a name of no
    // letter that has a Latin form goes as the relation's number, and says so.
    const struct {
        const char *relnr, *naam, *bank, *mandaat;
        const char* regel; // "" when the item goes
        const char* getekend = "20111001"; // the mandate's signing date
    } gevallen[] = {
        {"000601", "Wrong Check", "NL45RABO0123456789", "M-1", "000601 - Wrong Check: onjuiste IBAN NL45RABO0123456789"},
        {"000602", "Letters As Check", "NLWYRABO0123456789", "M-1", "000602 - Letters As Check: onjuiste IBAN NLWYRABO0123456789"},
        {"000603", "Faroe", "FO6264600001631634", "M-1", "000603 - Faroe: IBAN FO62 6460 0001 6316 34 buiten het SEPA-gebied"},
        {"000604", "Slashes", "NL91ABNA0417164300", "M//1", "000604 - Slashes: het machtigingskenmerk M//1 voldoet niet aan de SEPA-regels"},
        {"000605", "Zwitsers Zonder BIC", "CH9300762011623852957", "M-1", "000605 - Zwitsers Zonder BIC: geen BIC (buiten de EER verplicht)"},
        {"000606", "Ολυμπία Παπαδοπούλου", "NL91ABNA0417164300", "M-1", ""},
        {"000607", "山田 太郎", "NL91ABNA0417164300", "M-1", ""},
        // A mandate without the date it was signed on is none (the file must carry it).
        {"000608", "Zonder Datum", "NL91ABNA0417164300", "M-1", "000608 - Zonder Datum: geen machtiging", ""},
    };
    std::vector<Selectiepost> alle;
    for (const auto& g : gevallen) {
        relatie(0, QString::fromUtf8(g.relnr), QString::fromUtf8(g.naam), Incasso, QString::fromUtf8(g.bank));
        post(QString::fromUtf8(g.relnr), QStringLiteral("F-") + g.relnr, "20120301", euro(5), euro(0), 0);
        mandaat(QString::fromUtf8(g.relnr), QString::fromUtf8(g.mandaat), QString::fromUtf8(g.getekend), "RCUR");
    }
    for (const Selectiepost& p : incasso())
        if (p.relnr.startsWith(QLatin1String("0006")))
            alle.push_back(p);
    ASSERT_EQ(alle.size(), std::size(gevallen));
    const SepaVoorbereiding f = BereidSepaVoor(s.database(), SepaSoort::Incasso, alle, QStringLiteral("20120320"), {});
    QStringList verwacht;
    for (const auto& g : gevallen)
        if (*g.regel)
            verwacht << QString::fromUtf8(g.regel);
    QStringList gemeld = f.ontbrekend;
    gemeld.sort();
    EXPECT_EQ(gemeld, verwacht);
    ASSERT_EQ(f.posten.size(), 2u);
    EXPECT_EQ(f.posten[1].post.naam, QStringLiteral("000607"));
    EXPECT_EQ(f.aangepast, QStringList{QString::fromUtf8("000607 - 山田 太郎: de naam heeft geen tekens die een "
                                                         "SEPA-bestand kan bevatten; het relatienummer staat als naam in het "
                                                         "bestand")});
    EXPECT_TRUE(SepaOntbrekendVraag(f).contains(QStringLiteral("anders op dan de administratie het heeft")));
    // The file then carries the Greek name in Latin letters and the number, never an empty name.
    const ClieopUitslag u = exporteer(f.posten);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand b2 = KeurSepaBestand(u.bestand);
    ASSERT_EQ(b2.transacties.size(), 2u);
    EXPECT_EQ(b2.transacties[0].naam, QStringLiteral("Olympia Papadopoulou"));
    EXPECT_EQ(b2.transacties[1].naam, QStringLiteral("000607"));
}

TEST_F(SepaExportTest, AnAmountAboveTheLimitAndAnInvoiceNumberOfSlashesAreNamed)
{
    relatie(1, "000700", "Groot", Bank, "NL91ABNA0417164300");
    post("000700", "F-GROOT", "20120301", Currency::fromCents(100000000000LL));
    post("000700", "//", "20120301", euro(5));
    post("000700", "/12", "20120301", euro(6));
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), QStringLiteral("20120316"), {});
    EXPECT_EQ(v.ontbrekend, QStringList{"000700 - Groot: factuur F-GROOT is hoger dan 999.999.999,99, het hoogste bedrag "
                                        "van een SEPA-bestand"});
    ASSERT_EQ(v.posten.size(), 2u);
    // No id ends in "/" or holds "//"; a number it cannot hold as it stands takes its row.
    EXPECT_EQ(v.posten[0].post.eindId, QStringLiteral("000700-%1").arg(v.posten[0].rowid));
    EXPECT_EQ(v.posten[1].post.eindId, QStringLiteral("000700/12-%1").arg(v.posten[1].rowid));
    const ClieopUitslag u = exporteer(v.posten, {}, SepaSoort::Overboeking);
    ASSERT_TRUE(u.gelukt);
    keur(u, v.posten, QStringLiteral("20120316"), false);
}

TEST_F(SepaExportTest, AFirstCollectionMovesTheMandateToRecurringAndMarksOnlyWhatWasWritten)
{
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    const ClieopUitslag u = exporteer(v.posten);
    ASSERT_TRUE(u.gelukt);
    EXPECT_EQ(inMap(), QStringList{"SEPA-incasso-20120315-1.xml"});
    EXPECT_EQ(u.bestand, pad(QStringLiteral("SEPA-incasso-20120315-1.xml")));
    EXPECT_EQ(volgorde(QStringLiteral("000300")), QStringLiteral("RCUR"));
    EXPECT_EQ(volgorde(QStringLiteral("000500")), QStringLiteral("RCUR"));
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-2"))));
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-3"))));
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-4"))));
    // Both items of the first collection went as FRST; the next run of the relation is RCUR.
    const SepaBestand b = keur(u, v.posten, QStringLiteral("20120320"));
    for (const SepaTransactie& t : b.transacties)
        EXPECT_EQ(t.volgorde, QStringLiteral("FRST"));
    post("000300", "C-5", "20120310", euro(5), euro(0), 0);
    const SepaVoorbereiding later = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    ASSERT_FALSE(later.posten.empty());
    EXPECT_EQ(later.posten[0].post.faktuurnr, QStringLiteral("C-5"));
    EXPECT_EQ(later.posten[0].post.volgorde, QStringLiteral("RCUR"));
    EXPECT_FALSE(later.posten[0].eerste);
}

// Each batch of the file is kept with its transactions as the file carries them: a bank that
// books the batch as one statement line names it by its id, and the statement reads it as them.
TEST_F(SepaExportTest, TheFilesBatchesAreKeptWithTheirTransactionsForTheStatement)
{
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"),
                                               QStringLiteral("Contributie maart"));
    const ClieopUitslag u = exporteer(v.posten);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand b = keur(u, v.posten, QStringLiteral("20120320"));
    ASSERT_EQ(b.blokIds.size(), 1u);
    QStringList bewaard, inBestand;
    for (const SepaBatchpost& p : LeesSepaBatch(s.database(), b.blokIds.front()))
        bewaard << QStringList{p.batch, p.zijde, p.eindeTotEinde, QString::number(p.bedrag.raw() / 100), p.naam, p.iban,
                               p.omschrijving}
                       .join(u'|');
    for (const SepaTransactie& t : b.transacties)
        inBestand << QStringList{b.blokIds.front(), QStringLiteral("C"), t.eindId, QString::number(t.centen), t.naam, t.iban,
                                 t.ustrd}
                         .join(u'|');
    EXPECT_EQ(bewaard, inBestand);
    EXPECT_EQ(bewaard.size(), 2);
    EXPECT_TRUE(LeesSepaBatch(s.database(), QStringLiteral("ANDERE-BANK-001")).empty());
}

// A file of more transactions than the book takes in one statement keeps every one of them, in the
// file's order; every relation whose first collection goes in the file moves on to RCUR once,
// however many of its items go.
TEST_F(SepaExportTest, EveryTransactionOfALargeFileIsKeptInItsOrderAndEachMandateMovesOnOnce)
{
    for (int r = 0; r < 100; ++r) {
        const QString relnr = QStringLiteral("9%1").arg(r, 5, 10, QLatin1Char('0'));
        relatie(0, relnr, QStringLiteral("Lid"), Incasso, NederlandseIban("INGB", 1000 + r));
        mandaat(relnr, QStringLiteral("M-%1").arg(r), QStringLiteral("20111001"), QString());
        for (int k = 0; k < 3; ++k)
            post(relnr, QStringLiteral("G-%1-%2").arg(r).arg(k), QStringLiteral("20120301"), euro(1 + k), euro(0), 0);
    }
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"),
                                               QStringLiteral("Contributie"));
    ASSERT_EQ(v.posten.size(), 302u);
    const ClieopUitslag u = exporteer(v.posten);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand b = keur(u, v.posten, QStringLiteral("20120320"));
    ASSERT_EQ(b.blokIds.size(), 1u);
    QStringList bewaard, inBestand;
    for (const SepaBatchpost& p : LeesSepaBatch(s.database(), b.blokIds.front()))
        bewaard << p.eindeTotEinde + u'|' + QString::number(p.bedrag.raw() / 100) + u'|' + p.iban;
    for (const SepaTransactie& t : b.transacties)
        inBestand << t.eindId + u'|' + QString::number(t.centen) + u'|' + t.iban;
    EXPECT_EQ(bewaard.size(), 302);
    EXPECT_EQ(bewaard, inBestand);
    for (int r = 0; r < 100; ++r)
        EXPECT_EQ(volgorde(QStringLiteral("9%1").arg(r, 5, 10, QLatin1Char('0'))), QStringLiteral("RCUR")) << r;
}

// What the file cuts is named before it is made, with the relation and the field: a name past
// its 70 characters, a description past the 140 that the invoice number before it leaves; the
// file carries them cut and passes the schema. A text that fits is not named.
TEST_F(SepaExportTest, WhatTheFileCutsIsNamedBeforeItIsMade)
{
    const QString naam = QStringLiteral("Stichting Vrienden van de Protestantse Gemeente te Oosterhout en Omstreken, "
                                        "afdeling Noord-Oost");
    ASSERT_EQ(naam.size(), 95);
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET bedrijfsnaam = ? WHERE relnr = '000300'"), {naam});
    QString omschrijving = QStringLiteral("Vrijwillige bijdrage voor het onderhoud van de kerk en de toren, jaar 2012, ");
    while (omschrijving.size() < 140)
        omschrijving += u'x';
    ASSERT_EQ(omschrijving.size(), 140);
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"),
                                               omschrijving);
    ASSERT_EQ(v.posten.size(), 2u);
    const QString wie = QStringLiteral("000300 - ") + naam + QStringLiteral(": ");
    // "C-1 " and "C-2 " before it leave its last four characters off.
    ASSERT_EQ(v.aangepast,
              (QStringList{wie + QStringLiteral("de naam is langer dan 70 tekens; \"%1\" valt weg").arg(naam.mid(70).trimmed()),
                           wie + QStringLiteral("de omschrijving met het factuurnummer ervoor is langer dan 140 tekens; "
                                                "\"xxxx\" valt weg")}));
    EXPECT_TRUE(SepaOntbrekendVraag(v).contains(v.aangepast[1]));
    const ClieopUitslag u = exporteer(v.posten);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand b = KeurSepaBestand(u.bestand);
    ASSERT_EQ(b.transacties.size(), 2u);
    EXPECT_EQ(b.transacties[0].naam, naam.left(70).trimmed());
    EXPECT_EQ(b.transacties[0].ustrd, (QStringLiteral("C-1 ") + omschrijving).left(140));

    // A payment's reference that fits beside its invoice number says nothing.
    relatie(1, "000900", "Drukkerij", Bank, "NL91ABNA0417164300");
    post("000900", "F-9", "20120301", euro(30), euro(0), 1, false, QStringLiteral("1234 5678 9012 3456"));
    const SepaVoorbereiding b2 = BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), QStringLiteral("20120320"), {});
    EXPECT_TRUE(b2.aangepast.isEmpty()) << b2.aangepast.join(u'\n').toStdString();

    // The postal address of a counterparty outside the EEA, field by field.
    SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("landkd.dat")), {{-1, QStringLiteral("Zwitserland")}});
    const QString straat = QStringLiteral("Route de la Gare et des Anciens Moulins du Vieux Village de Saint-Martin");
    const QString plaats = QStringLiteral("Saint-Martin-de-Belleville-les-Bains");
    ASSERT_TRUE(straat.size() > 70 && plaats.size() > 35);
    relatie(1, "000901", "Energie SA", Bank, "CH9300762011623852957");
    post("000901", "CH-1", "20120301", euro(40));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BIC = 'UBSWCHZH80A', BedrijfsLandkode = 1, Bedrijfsadres1 = ?,"
                                        " Bedrijfswoonplaats = ? WHERE relnr = '000901'"),
                         {straat, plaats});
    const SepaVoorbereiding ch =
        BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), QStringLiteral("20120320"), {}, LeesSepaLanden(s));
    EXPECT_EQ(ch.aangepast,
              (QStringList{QStringLiteral("000901 - Energie SA: de straat is langer dan 70 tekens; \"%1\" valt weg").arg(straat.mid(70).trimmed()),
                           QStringLiteral("000901 - Energie SA: de plaats is langer dan 35 tekens; \"%1\" valt weg").arg(plaats.mid(35))}));

    // The organisation's own name and address, which every file carries, alike.
    SepaOpdrachtgever lang = van();
    lang.naam = naam;
    lang.adres.plaats = plaats;
    EXPECT_EQ(SepaEigenAangepast(lang),
              (QStringList{QStringLiteral("De opdrachtgever: de naam is langer dan 70 tekens; \"%1\" valt weg").arg(naam.mid(70).trimmed()),
                           QStringLiteral("De opdrachtgever: de plaats is langer dan 35 tekens; \"%1\" valt weg").arg(plaats.mid(35))}));
    EXPECT_TRUE(SepaEigenAangepast(van()).isEmpty());
}

TEST_F(SepaExportTest, TwoExportsOnOneDayMakeTwoFilesAndNeverReplaceOne)
{
    // A file of the day in the folder already, of an earlier export or by hand: kept as it is.
    schrijfBestand(pad(eersteNaam()), "oud");
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    ASSERT_EQ(v.posten.size(), 2u);
    const ClieopUitslag een = exporteer({v.posten[0]});
    const ClieopUitslag twee = exporteer({v.posten[1]});
    ASSERT_TRUE(een.gelukt);
    ASSERT_TRUE(twee.gelukt);
    EXPECT_EQ(inMap(), (QStringList{"SEPA-incasso-20120315-1.xml", "SEPA-incasso-20120315-2.xml", "SEPA-incasso-20120315-3.xml"}));
    EXPECT_EQ(leesBestand(pad(eersteNaam())), QByteArray("oud"));
    EXPECT_EQ(een.bestand, pad(QStringLiteral("SEPA-incasso-20120315-2.xml")));
    EXPECT_EQ(twee.bestand, pad(QStringLiteral("SEPA-incasso-20120315-3.xml")));
    // Each item in exactly one of them, each file its own message and block ids.
    const SepaBestand a = keur(een, {v.posten[0]}, QStringLiteral("20120320"));
    const SepaBestand b = keur(twee, {v.posten[1]}, QStringLiteral("20120320"));
    EXPECT_NE(a.berichtId, b.berichtId);
    EXPECT_NE(a.blokIds, b.blokIds);
    EXPECT_TRUE(geexporteerd(v.posten[0].rowid));
    EXPECT_TRUE(geexporteerd(v.posten[1].rowid));
}

// ---- two programs exporting into one folder at once

const char* const KindDatabase = "TV_SEPA_DATABASE";
const char* const KindMap = "TV_SEPA_MAP";
const char* const KindFactuur = "TV_SEPA_FACTUUR";

// Run only as a second program: exports the collection of its invoice into the folder, says
// "KLAAR" once its file waits under its temporary name with its items marked, puts it in place
// when the parent says so, and names the file it made.
TEST(SepaExportChild, Program)
{
    const QString pad = qEnvironmentVariable(KindDatabase);
    if (pad.isEmpty())
        GTEST_SKIP() << "only as the second program";
    auto d = db::Database::open(pad);
    Selectie sel;
    SelecteerIncasso(*d, {.betaalwijzen = {Incasso}}, QDate(2012, 3, 15), sel);
    std::vector<Selectiepost> mijn;
    for (const Selectiepost& p : sel.posten)
        if (p.faktuurnr == qEnvironmentVariable(KindFactuur))
            mijn.push_back(p);
    ASSERT_EQ(mijn.size(), 1u);
    const SepaVoorbereiding v = BereidSepaVoor(*d, SepaSoort::Incasso, mijn, QStringLiteral("20120320"), {});
    bool eerst = true;
    const ClieopUitslag u = ExporteerSepa(*d, SepaSoort::Incasso, Diaconie(), v.posten, qEnvironmentVariable(KindMap),
                                          SepaBestandsnaam(SepaSoort::Incasso, QDate(2012, 3, 15)),
                                          QDateTime(QDate(2012, 3, 15), QTime(10, 0)), [&](const QString& stap) {
                                              if (stap == QLatin1String("hernoemen") && eerst) {
                                                  eerst = false;
                                                  MeldAanOuder("KLAAR");
                                                  WachtOpOuder();
                                              }
                                          });
    ASSERT_TRUE(u.gelukt);
    MeldAanOuder("BESTAND " + QFile::encodeName(u.bestand));
}

// Two computers exporting into one folder at the same moment: both pick the day's first
// name, both have their items marked, and both put their file in place at once. Neither
// replaces the other: two files, each item in exactly one of them.
TEST_F(SepaExportTest, TwoExportsAtOnceFromTwoProgramsMakeTwoFiles)
{
    auto kind = [&](const char* factuur) {
        return StartKindprogramma(QStringLiteral("SepaExportChild.Program"),
                                  {{QLatin1String(KindDatabase), s.database().path()},
                                   {QLatin1String(KindMap), map.path()},
                                   {QLatin1String(KindFactuur), QLatin1String(factuur)}},
                                  "KLAAR");
    };
    auto a = kind("C-1");
    auto b = kind("C-2");
    // Both wait with their files under temporary names and their marks stored.
    EXPECT_EQ(inMap().size(), 2u);
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-2"))));
    for (QProcess* p : {a.get(), b.get()})
        p->write("verder\n");
    std::map<QString, QString> bestandVan; // invoice -> file
    for (auto [p, factuur] : {std::pair{a.get(), "C-1"}, std::pair{b.get(), "C-2"}}) {
        ASSERT_TRUE(p->waitForFinished(20000));
        const QByteArray uit = p->readAllStandardOutput();
        EXPECT_EQ(p->exitCode(), 0) << uit.toStdString() << p->readAllStandardError().toStdString();
        const qsizetype i = uit.indexOf("BESTAND ");
        ASSERT_GE(i, 0) << uit.toStdString();
        bestandVan[QString::fromLatin1(factuur)] = QFile::decodeName(uit.mid(i + 8, uit.indexOf('\n', i) - i - 8));
    }
    EXPECT_EQ(inMap(), (QStringList{"SEPA-incasso-20120315-1.xml", "SEPA-incasso-20120315-2.xml"}));
    EXPECT_NE(bestandVan["C-1"], bestandVan["C-2"]);
    for (const auto& [factuur, bestand] : bestandVan) {
        SCOPED_TRACE(factuur.toStdString());
        const SepaBestand f = KeurSepaBestand(bestand);
        VergelijkMetBoek(f, SepaUitBoek(s.database(), {rowid(factuur)}, QStringLiteral("20120320"), true));
    }
    EXPECT_TRUE(HerstelBetaalbestanden(s.database()).isEmpty());
    EXPECT_EQ(volgorde(QStringLiteral("000300")), QStringLiteral("RCUR"));
}

TEST_F(SepaExportTest, TwoItemsOfOneRelationWithOneInvoiceNumberEachHaveTheirOwnId)
{
    relatie(1, "000800", "Dubbel", Bank, "NL91ABNA0417164300");
    post("000800", "F-1", "20120201", euro(7));
    post("000800", "F-1", "20120202", euro(8));
    post("000800", "F-2", "20120203", euro(9));
    // Numbers that differ only where an id cannot: a blank after one as it was stored, a "/"
    // before another.
    post("000800", "F-3", "20120204", euro(10));
    post("000800", "F-3 ", "20120205", euro(11));
    post("000800", "12", "20120206", euro(12));
    post("000800", "/12", "20120207", euro(13));
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), QStringLiteral("20120316"), {});
    ASSERT_EQ(v.posten.size(), 7u);
    EXPECT_EQ(v.posten[0].post.eindId, QStringLiteral("000800/F-1-%1").arg(v.posten[0].rowid));
    EXPECT_EQ(v.posten[1].post.eindId, QStringLiteral("000800/F-1-%1").arg(v.posten[1].rowid));
    EXPECT_EQ(v.posten[2].post.eindId, QStringLiteral("000800/F-2"));
    // The number as it stands keeps its id; the one the id cannot hold so takes its row.
    EXPECT_EQ(v.posten[3].post.eindId, QStringLiteral("000800/F-3"));
    EXPECT_EQ(v.posten[4].post.eindId, QStringLiteral("000800/F-3-%1").arg(v.posten[4].rowid));
    EXPECT_EQ(v.posten[5].post.eindId, QStringLiteral("000800/12"));
    EXPECT_EQ(v.posten[6].post.eindId, QStringLiteral("000800/12-%1").arg(v.posten[6].rowid));
    // Exported in two files, the two still differ.
    const ClieopUitslag een = exporteer({v.posten[0]}, {}, SepaSoort::Overboeking);
    ASSERT_TRUE(een.gelukt);
    const std::vector<SepaExportPost> rest(v.posten.begin() + 1, v.posten.end());
    const ClieopUitslag u = exporteer(rest, {}, SepaSoort::Overboeking);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand a = keur(een, {v.posten[0]}, QStringLiteral("20120316"), false);
    const SepaBestand b = keur(u, rest, QStringLiteral("20120316"), false);
    ASSERT_EQ(a.transacties.size(), 1u);
    for (const SepaTransactie& t : b.transacties)
        EXPECT_NE(t.eindId, a.transacties[0].eindId);
}

// A payment goes on its due date when that lies after the date chosen for the file, on the
// chosen date otherwise; the file says so for each item.
TEST_F(SepaExportTest, APaymentIsMovedToItsLaterDueDate)
{
    const struct {
        const char* factuur;
        const char* faktuurdatum;
        int termijn;
        const char* gekozen;
        const char* verwacht;
    } gevallen[] = {
        {"V-LATER", "20120301", 30, "20120316", "20120331"}, // due after the chosen date
        {"V-EERDER", "20120101", 30, "20120316", "20120316"}, // due long before
        {"V-GELIJK", "20120215", 30, "20120316", "20120316"}, // due on the chosen date itself
        {"V-MORGEN", "20120216", 30, "20120316", "20120317"}, // due the day after
        {"V-GEEN", "2012xx01", 30, "20120316", "20120316"},  // no date: the chosen date
    };
    int i = 0;
    for (const auto& g : gevallen) {
        const QString nr = QStringLiteral("0009%1").arg(++i, 2, 10, QLatin1Char('0'));
        relatie(1, nr, QStringLiteral("Leverancier %1").arg(i), Bank, "NL91ABNA0417164300", euro(100), {}, g.termijn);
        post(nr, QString::fromUtf8(g.factuur), QString::fromUtf8(g.faktuurdatum), euro(10 + i));
    }
    for (const QString& gekozen : {QStringLiteral("20120316")}) {
        const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), gekozen, {});
        ASSERT_EQ(v.posten.size(), std::size(gevallen));
        for (const auto& g : gevallen) {
            const auto it = std::find_if(v.posten.begin(), v.posten.end(),
                                         [&](const SepaExportPost& p) { return p.post.faktuurnr == QString::fromUtf8(g.factuur); });
            ASSERT_NE(it, v.posten.end()) << g.factuur;
            EXPECT_EQ(it->post.datum, QString::fromUtf8(g.verwacht)) << g.factuur;
        }
        const ClieopUitslag u = exporteer(v.posten, {}, SepaSoort::Overboeking);
        ASSERT_TRUE(u.gelukt);
        const SepaBestand b = keur(u, v.posten, gekozen, false);
        std::set<QString> data;
        for (const SepaTransactie& t : b.transacties)
            data.insert(t.datum);
        EXPECT_EQ(data, (std::set<QString>{"20120316", "20120317", "20120331"})); // one block per date
    }
}

TEST_F(SepaExportTest, ACounterpartyOutsideTheEeaGoesWithItsBicAndItsAddress)
{
    SchrijfCodeLijst(CodeLijstPad(s, QStringLiteral("landkd.dat")),
                     {{-1, QStringLiteral("Nederland")}, {-1, QStringLiteral("Zwitserland")}, {-1, QStringLiteral("Atlantis")}});
    relatie(1, "001001", "Ørsted Energi A/S", Bank, "CH9300762011623852957");
    post("001001", "CH-1", "20120301", euro(40));
    relatie(1, "001002", "Zonder Land", Bank, "GB29NWBK60161331926819");
    post("001002", "GB-1", "20120301", euro(41));
    relatie(1, "001003", "Onbekend Land", Bank, "CH9300762011623852957");
    post("001003", "CH-3", "20120301", euro(42));
    relatie(1, "001004", "Zonder Adres", Bank, "CH9300762011623852957");
    post("001004", "CH-4", "20120301", euro(43));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BIC = 'UBSWCHZH80A', BedrijfsLandkode = 2 WHERE relnr IN "
                                        "('001001', '001004')"));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BIC = 'NWBKGB2L', BedrijfsLandkode = 0 WHERE relnr = '001002'"));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET BIC = 'UBSWCHZH80A', BedrijfsLandkode = 3 WHERE relnr = '001003'"));
    s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET Bedrijfswoonplaats = '' WHERE relnr = '001004'"));
    const SepaVoorbereiding v =
        BereidSepaVoor(s.database(), SepaSoort::Overboeking, betalingen(), QStringLiteral("20120316"), {}, LeesSepaLanden(s));
    EXPECT_EQ(v.ontbrekend, (QStringList{"001003 - Onbekend Land: het land \"Atlantis\" is onbekend",
                                         "001004 - Zonder Adres: geen adres met plaats (buiten de EER verplicht)"}));
    ASSERT_EQ(v.posten.size(), 2u);
    const ClieopUitslag u = exporteer(v.posten, {}, SepaSoort::Overboeking);
    ASSERT_TRUE(u.gelukt);
    const SepaBestand b = keur(u, v.posten, QStringLiteral("20120316"), false);
    ASSERT_EQ(b.transacties.size(), 2u);
    const SepaTransactie& ch = b.transacties[0].eindId.startsWith(QLatin1String("001001")) ? b.transacties[0] : b.transacties[1];
    const SepaTransactie& gb = &ch == &b.transacties[0] ? b.transacties[1] : b.transacties[0];
    // A company's name is not turned round at its "/".
    EXPECT_EQ(ch.naam, QStringLiteral("Orsted Energi A/S"));
    EXPECT_EQ(ch.bic, QStringLiteral("UBSWCHZH80A"));
    EXPECT_EQ(ch.land, QStringLiteral("CH"));
    EXPECT_EQ(ch.knoop->waarde(QStringLiteral("Cdtr/PstlAdr/StrtNm")), QStringLiteral("Kerkstraat"));
    EXPECT_EQ(ch.knoop->waarde(QStringLiteral("Cdtr/PstlAdr/BldgNb")), QStringLiteral("12"));
    EXPECT_EQ(ch.knoop->waarde(QStringLiteral("Cdtr/PstlAdr/PstCd")), QStringLiteral("1234AB"));
    EXPECT_EQ(ch.knoop->waarde(QStringLiteral("Cdtr/PstlAdr/TwnNm")), QStringLiteral("EDE"));
    // Without a country of its own, the country of its IBAN.
    EXPECT_EQ(gb.land, QStringLiteral("GB"));
    EXPECT_EQ(gb.bic, QStringLiteral("NWBKGB2L"));
    // The own address goes with it, structured.
    const SepaKnoop* blok = b.wortel->pad(QStringLiteral("Document/CstmrCdtTrfInitn/PmtInf"));
    ASSERT_TRUE(blok);
    EXPECT_EQ(blok->waarde(QStringLiteral("Dbtr/PstlAdr/TwnNm")), QStringLiteral("Testdorp"));
    EXPECT_EQ(blok->waarde(QStringLiteral("Dbtr/PstlAdr/Ctry")), QStringLiteral("NL"));

    // Without an address of its own the organisation cannot pay outside the EEA.
    SepaOpdrachtgever zonder = van();
    zonder.adres = {};
    const QString voor = dumpDatabase(s.database());
    const QStringList mapVoor = inMap();
    const ClieopUitslag nee = ExporteerSepa(s.database(), SepaSoort::Overboeking, zonder, v.posten, map.path(),
                                            eersteNaam(SepaSoort::Overboeking), QDateTime(QDate(2012, 3, 15), QTime(10, 0)));
    EXPECT_FALSE(nee.gelukt);
    ASSERT_EQ(nee.meldingen.size(), 1u);
    EXPECT_EQ(nee.meldingen[0].melding, SepaEigenAdresMelding);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
    EXPECT_EQ(inMap(), mapVoor);
}

TEST_F(SepaExportTest, TheBatchSettingsAreCheckedBeforeAnythingIsWritten)
{
    const QDate donderdag(2012, 3, 15), vrijdag(2012, 3, 16), maandag(2012, 3, 19);
    EXPECT_FALSE(ControleerSepa(SepaSoort::Incasso, van(), QStringLiteral("20120316"), donderdag));
    EXPECT_TRUE(ControleerSepa(SepaSoort::Incasso, van(), QStringLiteral("20120315"), donderdag)); // not a day ahead
    EXPECT_TRUE(ControleerSepa(SepaSoort::Incasso, van(), QStringLiteral("20120317"), vrijdag));   // Saturday
    EXPECT_FALSE(ControleerSepa(SepaSoort::Incasso, van(), QStringLiteral("20120319"), vrijdag));  // the next working day
    EXPECT_FALSE(ControleerSepa(SepaSoort::Overboeking, van(), QStringLiteral("20120315"), donderdag));
    EXPECT_TRUE(ControleerSepa(SepaSoort::Overboeking, van(), QStringLiteral("20120314"), donderdag));
    EXPECT_FALSE(ControleerSepa(SepaSoort::Overboeking, van(), QStringLiteral("20120320"), maandag.addDays(-4)));
    // The closing days of the payment system are no business days either.
    const struct {
        const char *vandaag, *datum;
        bool goed;
    } dagen[] = {
        {"20260402", "20260403", false}, // Good Friday
        {"20260402", "20260406", false}, // Easter Monday
        {"20260402", "20260407", true},
        {"20251223", "20251225", false}, // Christmas
        {"20251223", "20251226", false}, // 26 December, a Friday
        {"20251223", "20251229", true},
        {"20251231", "20260101", false}, // New Year's Day
        {"20251231", "20260102", true},
        {"20260429", "20260501", false}, // 1 May, a Friday
        {"20260430", "20260504", true},  // ... so the next business day is Monday
        {"20260430", "20260501", false},
    };
    for (const auto& d : dagen)
        EXPECT_EQ(!ControleerSepa(SepaSoort::Incasso, van(), QString::fromLatin1(d.datum),
                                  QDate::fromString(QString::fromLatin1(d.vandaag), QStringLiteral("yyyyMMdd"))),
                  d.goed)
            << d.vandaag << " -> " << d.datum;
    SepaOpdrachtgever oud = van();
    oud.iban = QStringLiteral("123456789");
    EXPECT_TRUE(ControleerSepa(SepaSoort::Overboeking, oud, QStringLiteral("20120316"), donderdag)->melding.contains(
        QStringLiteral("geen geldig IBAN")));
    SepaOpdrachtgever faeroer = van();
    faeroer.iban = QStringLiteral("FO6264600001631634");
    EXPECT_EQ(ControleerSepa(SepaSoort::Overboeking, faeroer, QStringLiteral("20120316"), donderdag)->melding,
              QStringLiteral("Het eigen IBAN hoort niet bij een land van het SEPA-gebied."));
    SepaOpdrachtgever japans = van();
    japans.naam = QString::fromUtf8("日本教会");
    EXPECT_TRUE(ControleerSepa(SepaSoort::Overboeking, japans, QStringLiteral("20120316"), donderdag)->melding.startsWith(
        QStringLiteral("De naam van de opdrachtgever heeft geen tekens")));
    // A Greek name goes in Latin letters.
    SepaOpdrachtgever grieks = van();
    grieks.naam = QString::fromUtf8("Ενορία");
    EXPECT_FALSE(ControleerSepa(SepaSoort::Overboeking, grieks, QStringLiteral("20120316"), donderdag));
    SepaOpdrachtgever geenId = van();
    geenId.incassantId = QStringLiteral("NL68ZZZ123456780000");
    EXPECT_TRUE(ControleerSepa(SepaSoort::Incasso, geenId, QStringLiteral("20120320"), donderdag));
    EXPECT_FALSE(ControleerSepa(SepaSoort::Overboeking, geenId, QStringLiteral("20120320"), donderdag));
    SepaOpdrachtgever bic = van();
    bic.bic = QStringLiteral("ABN");
    EXPECT_EQ(ControleerSepa(SepaSoort::Overboeking, bic, QStringLiteral("20120320"), donderdag)->melding,
              common::OngeldigeBicMelding);
}

TEST_F(SepaExportTest, AKillAtEveryWritePointLeavesFileMarksAndMandatesAgreeing)
{
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    ASSERT_EQ(v.posten.size(), 2u);
    const QString naam = eersteNaam();
    int punten = 0;
    {
        s.database().setWriteHook([&](const QString&) { ++punten; });
        ASSERT_TRUE(exporteer(v.posten, [&](const QString&) { ++punten; }).gelukt);
        s.database().setWriteHook({});
    }
    auto terug = [&] {
        s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0"));
        s.database().execute(QStringLiteral("DELETE FROM Betaalbestandposten"));
        mandaat("000300", "M-300", "20111001", "FRST");
        QFile::remove(pad(naam));
    };
    terug();
    int geheel = 0;
    const QString dbPad = s.database().path();
    DoodBijElkPunt(punten, [&](Doodpunt& punt) {
        auto d = db::Database::open(dbPad);
        punt.wapen(*d);
        ExporteerSepa(*d, SepaSoort::Incasso, van(), v.posten, map.path(), naam, QDateTime(QDate(2012, 3, 15), QTime(10, 0)),
                      [&](const QString&) { punt(); });
    }, [&](int) {
        HerstelBetaalbestanden(s.database());
        const bool gemarkeerd = geexporteerd(rowid(QStringLiteral("C-1")));
        EXPECT_EQ(geexporteerd(rowid(QStringLiteral("C-2"))), gemarkeerd);
        EXPECT_EQ(volgorde(QStringLiteral("000300")), gemarkeerd ? QStringLiteral("RCUR") : QStringLiteral("FRST"));
        EXPECT_EQ(inMap(), gemarkeerd ? QStringList{naam} : QStringList{});
        if (gemarkeerd) {
            SepaBestand b = KeurSepaBestand(pad(naam));
            VergelijkMetBoek(b, SepaUitBoek(s.database(), rijenVan(v.posten), QStringLiteral("20120320"), true));
            // The batch's transactions are kept with the marks.
            ASSERT_EQ(b.blokIds.size(), 1u);
            EXPECT_EQ(LeesSepaBatch(s.database(), b.blokIds.front()).size(), b.transacties.size());
        }
        geheel += gemarkeerd ? 1 : 0;
        terug();
    });
    EXPECT_EQ(geheel, 2); // once the marks are stored: put in place then, or at the next open
}

// The folder check makes its proof of a new file where the treasurer keeps the files: killed at
// any moment it leaves nothing there, and what an earlier check left (a program killed before it
// removed its proof, this or an older version) is gone after the next one. The treasurer's own
// files stay.
TEST(SepaFolderCheck, AKillDuringTheCheckLeavesNothingInTheFolder)
{
    QTemporaryDir map;
    schrijfBestand(map.filePath(QStringLiteral("SEPA-incasso-20120315-1.xml")), "<Document/>");
    schrijfBestand(map.filePath(QStringLiteral(".verborgen")), "eigen");
    const auto eigen = mapInhoud(map.path());
    // A child checks the folder over and over until it is killed, at a moment of its own each time.
    for (int keer = 0; keer < 20; ++keer) {
        const int status = InKind(0, [&](Doodpunt&) {
            for (;;)
                if (!GeenNieuwBestandIn(map.path()).isEmpty())
                    ::_exit(1);
        }, 2000 + 500 * keer);
        ASSERT_TRUE(Gedood(status));
        ASSERT_EQ(mapInhoud(map.path()), eigen) << "after kill " << keer;
    }
    // What an older check left, and a check of a process that is gone.
    schrijfBestand(map.filePath(QStringLiteral(".tresvana-proef-0123456789abcdef0123456789abcdef.tmp")), {});
    schrijfBestand(map.filePath(QStringLiteral(".tresvana-proef.~999999999.Ab12Cd")), {});
    EXPECT_EQ(GeenNieuwBestandIn(map.path()), QString());
    EXPECT_EQ(mapInhoud(map.path()), eigen);
}

// A treasurer's payment folder is often on a share, and NFS, SMB and most FUSE file systems
// make no file without a name (EOPNOTSUPP): a FUSE mount of the folder by bindfs stands for
// such a share. The check there says a file can be made; what a kill during it leaves (its
// named proof, of the process killed) is gone after the next check, and the treasurer's own
// files stay.
TEST(SepaFolderCheck, OnAShareWithoutUnnamedFilesTheCheckWorksAndTheNextOneRemovesWhatAKillLeft)
{
    TV_FUSE_NODIG();
    QTemporaryDir bron, punten;
    const FuseMap share(bron.path(), punten.filePath(QStringLiteral("share")));
    if (!share.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << share.fout().toStdString();
    const QString map = share.pad();
    const int zonderNaam = ::open(QFile::encodeName(map).constData(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    const int waarom = errno;
    if (zonderNaam >= 0) {
        ::close(zonderNaam);
        GTEST_SKIP() << "this FUSE mount makes files without a name, as a share in question does not";
    }
    ASSERT_EQ(waarom, EOPNOTSUPP);
    schrijfBestand(QDir(bron.path()).filePath(QStringLiteral("SEPA-incasso-20120315-1.xml")), "<Document/>");
    schrijfBestand(QDir(bron.path()).filePath(QStringLiteral(".verborgen")), "eigen");
    const auto eigen = mapInhoud(bron.path());

    EXPECT_EQ(GeenNieuwBestandIn(map), QString());
    EXPECT_EQ(ControleerSepaMap(map), std::nullopt);
    EXPECT_EQ(mapInhoud(bron.path()), eigen);
    static const QRegularExpression proef(QStringLiteral("^\\.tresvana-proef\\.~[0-9]+\\.[A-Za-z0-9]{6}$"));
    int achtergelaten = 0;
    for (int keer = 0; keer < 20; ++keer) {
        const int status = InKind(0, [&](Doodpunt&) {
            for (;;)
                if (!GeenNieuwBestandIn(map).isEmpty())
                    ::_exit(1);
        }, 2000 + 500 * keer);
        ASSERT_TRUE(Gedood(status));
        // Besides the treasurer's files, at most the proof of the check that was killed.
        auto nu = mapInhoud(bron.path());
        for (auto it = nu.begin(); it != nu.end();)
            if (!eigen.count(it->first) && proef.match(it->first).hasMatch()) {
                ++achtergelaten;
                it = nu.erase(it);
            } else {
                ++it;
            }
        ASSERT_EQ(nu, eigen) << "after kill " << keer;
        ASSERT_EQ(GeenNieuwBestandIn(map), QString());
        ASSERT_EQ(mapInhoud(bron.path()), eigen) << "after the check that followed kill " << keer;
    }
    std::cout << "[ info ] " << achtergelaten << " of 20 kills left a proof for the next check to remove\n";
}

// A folder that takes no new file is refused with the reason in Dutch, whatever the system's
// language: the system's own text is English here.
TEST(SepaFolderCheck, AFolderThatTakesNoFileIsRefusedWithADutchReason)
{
    QTemporaryDir tmp;
    schrijfBestand(tmp.filePath(QStringLiteral("bestand")), "geen map");
    const struct {
        QString map, reden;
    } gevallen[] = {
        {tmp.filePath(QStringLiteral("bestand/map")), QStringLiteral("een deel van het pad is een bestand in plaats van een map")},
        {tmp.filePath(QStringLiteral("weg")), QStringLiteral("het bestand of de map bestaat niet (meer)")},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.map.toStdString());
        EXPECT_EQ(GeenNieuwBestandIn(g.map), g.reden);
    }
}

} // namespace tv::test
