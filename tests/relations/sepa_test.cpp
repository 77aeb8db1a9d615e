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
#include "support/Doodpunt.h"
#include "support/Mapinhoud.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>

#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::test {

using namespace tv::relations;

namespace {

// ---- a reader of the file, of this test's own

struct Knoop {
    QString naam, tekst, naamruimte;
    std::map<QString, QString> attributen;
    std::vector<std::unique_ptr<Knoop>> kinderen;

    // The children of that name.
    std::vector<const Knoop*> alle(const QString& n) const
    {
        std::vector<const Knoop*> l;
        for (const auto& k : kinderen)
            if (k->naam == n)
                l.push_back(k.get());
        return l;
    }
    // The one element at the path ("GrpHdr/MsgId"); null when it is not there once.
    const Knoop* pad(const QString& p) const
    {
        const Knoop* k = this;
        for (const QString& deel : p.split(u'/')) {
            const auto l = k->alle(deel);
            if (l.size() != 1)
                return nullptr;
            k = l[0];
        }
        return k;
    }
    QString waarde(const QString& p) const
    {
        const Knoop* k = pad(p);
        return k ? k->tekst : QStringLiteral("<ontbreekt>");
    }
    // Every text in the tree.
    void teksten(QStringList& uit) const
    {
        if (!tekst.isEmpty())
            uit << tekst;
        for (const auto& k : kinderen)
            k->teksten(uit);
    }
};

std::unique_ptr<Knoop> Lees(const QByteArray& bestand, QString* fout)
{
    QXmlStreamReader r(bestand);
    auto wortel = std::make_unique<Knoop>();
    std::vector<Knoop*> stapel{wortel.get()};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartDocument() && r.documentEncoding().toString().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            *fout = QStringLiteral("encoding ") + r.documentEncoding().toString();
        if (r.isStartElement()) {
            auto k = std::make_unique<Knoop>();
            k->naam = r.name().toString();
            k->naamruimte = r.namespaceUri().toString();
            for (const auto& a : r.attributes())
                k->attributen[a.name().toString()] = a.value().toString();
            Knoop* p = k.get();
            stapel.back()->kinderen.push_back(std::move(k));
            stapel.push_back(p);
        } else if (r.isEndElement()) {
            stapel.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            stapel.back()->tekst += r.text().toString();
        }
    }
    if (r.hasError())
        *fout = r.errorString();
    return wortel;
}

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
    EXPECT_TRUE(bestand->startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QString fout;
    const auto wortel = Lees(*bestand, &fout);
    ASSERT_TRUE(fout.isEmpty()) << fout.toStdString();
    const Knoop* doc = wortel->pad(QStringLiteral("Document"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->naamruimte, dd ? QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08")
                                  : QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"));
    const Knoop* bericht = doc->pad(dd ? QStringLiteral("CstmrDrctDbtInitn") : QStringLiteral("CstmrCdtTrfInitn"));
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
    for (const Knoop* b : blokken) {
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
        for (const Knoop* t : items) {
            ++aantal;
            const QString eindId = t->waarde(QStringLiteral("PmtId/EndToEndId"));
            EXPECT_LE(eindId.size(), 35);
            const Knoop* bedrag = t->pad(dd ? QStringLiteral("InstdAmt") : QStringLiteral("Amt/InstdAmt"));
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
    QString fout;
    const auto w = Lees(*b, &fout);
    EXPECT_EQ(w->waarde(QStringLiteral("Document/CstmrCdtTrfInitn/PmtInf/DbtrAgt/FinInstnId/Othr/Id")),
              QStringLiteral("NOTPROVIDED"));
}

} // namespace

// ---- the export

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
    SepaOpdrachtgever van() const
    {
        return {QStringLiteral("Diaconie Testdorp"), QStringLiteral("NL91ABNA0417164300"), QStringLiteral("ABNANL2A"),
                QStringLiteral("NL69ZZZ123456780000")};
    }
    ClieopUitslag exporteer(const std::vector<SepaExportPost>& p, const std::function<void(const QString&)>& stap = {})
    {
        return ExporteerSepa(s.database(), SepaSoort::Incasso, van(), p, map.path(),
                             SepaBestandsnaam(SepaSoort::Incasso, QDate(2012, 3, 15)), QDateTime(QDate(2012, 3, 15), QTime(10, 0)),
                             [](const QStringList&) { return true; }, stap);
    }
    QStringList inMap() const
    {
        QStringList namen;
        for (const auto& [naam, inhoud] : mapInhoud(map.path()))
            namen << naam;
        return namen;
    }
    QTemporaryDir map;
};

TEST_F(SepaExportTest, RelationsWithoutIbanOrMandateAreNamedAndLeftOut)
{
    const std::vector<Selectiepost> sel = incasso();
    ASSERT_EQ(sel.size(), 4u);
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, sel, QStringLiteral("20120320"),
                                               QStringLiteral("Contributie maart"));
    EXPECT_EQ(v.ontbrekend, (QStringList{"000400 - Geen Machtiging: geen machtiging",
                                         "000500 - Oud Nummer: geen IBAN"}));
    ASSERT_EQ(v.posten.size(), 2u);
    EXPECT_EQ(v.posten[0].post.iban, QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(v.posten[0].post.volgorde, QStringLiteral("FRST")); // an empty sequence type is a first collection
    EXPECT_TRUE(v.posten[0].eerste);
    EXPECT_EQ(v.posten[0].post.omschrijving, QStringLiteral("Contributie maart"));
    EXPECT_TRUE(SepaOntbrekendVraag(v.ontbrekend).contains(QStringLiteral("000500 - Oud Nummer: geen IBAN")));

    // A payment carries no mandate: only the IBAN counts.
    const SepaVoorbereiding b = BereidSepaVoor(s.database(), SepaSoort::Overboeking, sel, QStringLiteral("20120320"), {});
    EXPECT_EQ(b.ontbrekend, QStringList{"000500 - Oud Nummer: geen IBAN"});
}

TEST_F(SepaExportTest, AFirstCollectionMovesTheMandateToRecurringAndMarksOnlyWhatWasWritten)
{
    const SepaVoorbereiding v = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    const ClieopUitslag u = exporteer(v.posten);
    ASSERT_TRUE(u.gelukt);
    EXPECT_EQ(inMap(), QStringList{"SEPA-incasso-20120315.xml"});
    EXPECT_EQ(u.bestand, QDir(map.path()).filePath(QStringLiteral("SEPA-incasso-20120315.xml")));
    EXPECT_EQ(volgorde(QStringLiteral("000300")), QStringLiteral("RCUR"));
    EXPECT_EQ(volgorde(QStringLiteral("000500")), QStringLiteral("RCUR"));
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-1"))));
    EXPECT_TRUE(geexporteerd(rowid(QStringLiteral("C-2"))));
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-3"))));
    EXPECT_FALSE(geexporteerd(rowid(QStringLiteral("C-4"))));
    // Both items of the first collection went as FRST; the next run of the relation is RCUR.
    QString fout;
    const auto w = Lees(leesBestand(QDir(map.path()).filePath(QStringLiteral("SEPA-incasso-20120315.xml"))), &fout);
    EXPECT_EQ(w->waarde(QStringLiteral("Document/CstmrDrctDbtInitn/PmtInf/PmtTpInf/SeqTp")), QStringLiteral("FRST"));
    post("000300", "C-5", "20120310", euro(5), euro(0), 0);
    const SepaVoorbereiding later = BereidSepaVoor(s.database(), SepaSoort::Incasso, incasso(), QStringLiteral("20120320"), {});
    ASSERT_FALSE(later.posten.empty());
    EXPECT_EQ(later.posten[0].post.faktuurnr, QStringLiteral("C-5"));
    EXPECT_EQ(later.posten[0].post.volgorde, QStringLiteral("RCUR"));
    EXPECT_FALSE(later.posten[0].eerste);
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
    SepaOpdrachtgever oud = van();
    oud.iban = QStringLiteral("123456789");
    EXPECT_TRUE(ControleerSepa(SepaSoort::Overboeking, oud, QStringLiteral("20120316"), donderdag)->melding.contains(
        QStringLiteral("geen geldig IBAN")));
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
    const QString naam = QStringLiteral("SEPA-incasso-20120315.xml");
    int punten = 0;
    {
        s.database().setWriteHook([&](const QString&) { ++punten; });
        ASSERT_TRUE(exporteer(v.posten, [&](const QString&) { ++punten; }).gelukt);
        s.database().setWriteHook({});
    }
    auto terug = [&] {
        s.database().execute(QStringLiteral("UPDATE OpenstaandePosten SET IncassoBetalingFlag = 0"));
        mandaat("000300", "M-300", "20111001", "FRST");
        QFile::remove(QDir(map.path()).filePath(naam));
    };
    terug();
    int geheel = 0;
    const QString pad = s.database().path();
    DoodBijElkPunt(punten, [&](Doodpunt& punt) {
        auto d = db::Database::open(pad);
        punt.wapen(*d);
        ExporteerSepa(*d, SepaSoort::Incasso, van(), v.posten, map.path(), naam, QDateTime(QDate(2012, 3, 15), QTime(10, 0)),
                      [](const QStringList&) { return true; }, [&](const QString&) { punt(); });
    }, [&](int) {
        HerstelBetaalbestanden(s.database());
        const bool gemarkeerd = geexporteerd(rowid(QStringLiteral("C-1")));
        EXPECT_EQ(geexporteerd(rowid(QStringLiteral("C-2"))), gemarkeerd);
        EXPECT_EQ(volgorde(QStringLiteral("000300")), gemarkeerd ? QStringLiteral("RCUR") : QStringLiteral("FRST"));
        EXPECT_EQ(inMap(), gemarkeerd ? QStringList{naam} : QStringList{});
        geheel += gemarkeerd ? 1 : 0;
        terug();
    });
    EXPECT_EQ(geheel, 3); // from the rename on
}

} // namespace tv::test
