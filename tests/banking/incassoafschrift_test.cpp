// A direct-debit run made here and the bank's statement of it read back in the statement
// window: the collection file written from the open items, the bank's CAMT.053 batch entry and
// its MT940 lines carrying the end-to-end ids and remittance texts exactly as the file wrote
// them, matched and posted; then a collection the debtor's bank sent back.
#include "banking/TelebankFixture.h"

#include "banking/Bankkenmerken.h"
#include "banking/Telebanking.h"
#include "banking/Telebanklijst.h"
#include "relations/Betaaladvies.h"
#include "relations/SepaExport.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <algorithm>

namespace tv::test {
namespace {

using banking::Kol;

// One transaction of the collection file, as the bank reads it, with its batch's id.
struct Geind {
    QString eindId, bedrag, naam, iban, omschrijving;
    QString batch;
};

std::vector<Geind> LeesIncasso(const QByteArray& xml)
{
    std::vector<Geind> uit;
    QXmlStreamReader x(xml);
    QString in; // the party element the reader is in
    QString batch;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            if (n == u"PmtInfId")
                batch = x.readElementText();
            else if (n == u"DrctDbtTxInf")
                uit.push_back({.batch = batch});
            else if (uit.empty())
                continue;
            else if (n == u"Dbtr" || n == u"DbtrAcct" || n == u"DbtrAgt")
                in = n.toString();
            else if (n == u"EndToEndId")
                uit.back().eindId = x.readElementText();
            else if (n == u"InstdAmt")
                uit.back().bedrag = x.readElementText();
            else if (n == u"Nm" && in == u"Dbtr")
                uit.back().naam = x.readElementText();
            else if (n == u"IBAN" && in == u"DbtrAcct")
                uit.back().iban = x.readElementText();
            else if (n == u"Ustrd")
                uit.back().omschrijving = x.readElementText();
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return uit;
}

class CollectionReturned : public TelebankTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        vul(3, [](Administratie& a) {
            auto debiteur = [&](const char* relnr, const char* naam, const char* iban,
                                std::initializer_list<std::pair<const char*, int>> posten) {
                int saldo = 0;
                for (const auto& p : posten)
                    saldo += p.second;
                a.relatie(QString::fromUtf8(relnr), QString::fromUtf8(naam),
                          {.saldo = euro(saldo), .bankNr = QString::fromUtf8(iban)});
                for (const auto& [nr, bedrag] : posten)
                    a.openstaandePost(QString::fromUtf8(relnr), {.faktuurnr = QString::fromUtf8(nr),
                                                                  .datum = QStringLiteral("20260201"), .bedrag = euro(bedrag)});
            };
            // Invoice numbers with "-" and "/", two of one amount; one of them would also be
            // found inside the other's number.
            debiteur("000300", "Zoë Lid", "NL91ABNA0417164300", {{"F-7", 25}, {"F-70", 25}});
            debiteur("000400", "Stichting Hulp", "NL20INGB0001234567", {{"2026/0011", 40}, {"2026/0012", 40}});
            // A contribution without an invoice number, beside an invoice of the same amount.
            debiteur("000500", "Oud Lid", "NL39RABO0300065264", {{"C-5", 15}, {"", 15}});
            // Two numbers an id cannot tell apart: the second goes with its row.
            debiteur("000800", "Dubbel", "NL24ABNA0123456781", {{"12", 12}, {"/12", 12}});
            // A partner collected from the account of 000300.
            debiteur("000700", "Partner Lid", "NL91ABNA0417164300", {{"F-20", 30}});
        });
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2026')"));
        s.HuidigBoekjaar = QStringLiteral("2026");
        s.database().execute(QStringLiteral("UPDATE Dagboek SET SaldoControle = 0, Bankrekening = 'NL44RABO0123456789' "
                                            "WHERE DagboekKode = 5"));
        s.database().execute(QStringLiteral("UPDATE RelatieGegevens SET MandaatId = 'M-' || relnr, MandaatDatum = '20250101', "
                                            "MandaatSoort = 'RCUR'"));
    }

    // The collection file of the items named, as the direct-debit export writes it.
    std::vector<Geind> incasso(const QStringList& welke)
    {
        std::vector<relations::Selectiepost> sel;
        auto q = s.database().query(QStringLiteral("SELECT o.rowid, o.relnr, o.Faktuurnr, o.Faktuurbedrag, r.bedrijfsnaam "
                                                   "FROM OpenstaandePosten o JOIN RelatieGegevens r ON r.relnr = o.relnr "
                                                   "ORDER BY o.rowid"));
        while (q.next()) {
            relations::Selectiepost p;
            p.rowid = q.integer(0);
            p.relnr = q.value(1).toString();
            p.faktuurnr = q.value(2).toString();
            if (!welke.contains(p.relnr.trimmed() + u'|' + p.faktuurnr))
                continue;
            q.read(3, p.bedrag);
            p.naam = q.value(4).toString();
            p.faktuurdatum = QStringLiteral("20260201");
            sel.push_back(p);
        }
        const auto v = relations::BereidSepaVoor(s.database(), relations::SepaSoort::Incasso, sel, QStringLiteral("20260302"),
                                                 QStringLiteral("Contributie 2026"));
        EXPECT_TRUE(v.ontbrekend.isEmpty()) << v.ontbrekend.join(u';').toStdString();
        const relations::ClieopUitslag u = relations::ExporteerSepa(
            s.database(), relations::SepaSoort::Incasso,
            {.naam = QStringLiteral("Diaconie"), .iban = QStringLiteral("NL44RABO0123456789"),
             .incassantId = QStringLiteral("NL69ZZZ123456780000")},
            v.posten, t.root(), relations::SepaBestandsnaam(relations::SepaSoort::Incasso, QDate(2026, 2, 27)),
            QDateTime(QDate(2026, 2, 27), QTime(10, 0)));
        EXPECT_TRUE(u.gelukt);
        QFile xml(u.bestand);
        if (!u.gelukt || !xml.open(QIODevice::ReadOnly))
            return {};
        return LeesIncasso(xml.readAll());
    }

    // The bank's statement of the collection: one batch entry, its transactions adding up; the
    // money of a return going out again, each transaction with its reason; the entry's reference
    // made of the first id unless given.
    static QByteArray camt(const std::vector<Geind>& geind, const QString& dc = QStringLiteral("CRDT"),
                           const QString& kenmerk = {})
    {
        CamtAfschrift a;
        CamtPost p;
        p.dc = dc;
        p.kenmerk = kenmerk.isEmpty() ? QStringLiteral("INC-") + dc + u'-' + geind.front().eindId : kenmerk;
        std::int64_t centen = 0;
        for (const Geind& g : geind) {
            centen += qRound64(g.bedrag.toDouble() * 100);
            p.transacties.push_back({.bedrag = g.bedrag, .naam = g.naam, .iban = g.iban, .eindeTotEinde = g.eindId,
                                     .omschrijving = g.omschrijving, .terug = dc == u"DBIT" ? QStringLiteral("MD06") : QString()});
        }
        auto euros = [](std::int64_t c) {
            return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
        };
        p.bedrag = euros(centen);
        a.begin = euros(100000);
        a.eind = euros(dc == u"CRDT" ? 100000 + centen : 100000 - centen);
        a.posten = {p};
        return Camt053({a});
    }

    // The same as MT940 lines of a Dutch bank: a line per transaction, its /EREF/ and /REMI/.
    static QByteArray mt940(const std::vector<Geind>& geind, const QString& dc = QStringLiteral("C"))
    {
        QStringList r{":20:INC260302", ":25:NL44RABO0123456789EUR", ":28C:00061", ":60F:C260301EUR1000,00"};
        std::int64_t centen = 100000;
        for (const Geind& g : geind) {
            const QString bedrag = QString(g.bedrag).replace(u'.', u',');
            centen += (dc == u"C" ? 1 : -1) * qRound64(g.bedrag.toDouble() * 100);
            r << QStringLiteral(":61:2603020302%1%2NDDTNONREF").arg(dc, bedrag)
              << QStringLiteral(":86:%1/EREF/%2/IBAN/%3/NAME/%4/REMI/%5")
                     .arg(dc == u"D" ? QStringLiteral("/RTRN/MD06/") : QString(), g.eindId, g.iban, g.naam, g.omschrijving);
        }
        r << QStringLiteral(":62F:C260302EUR%1,%2").arg(centen / 100).arg(centen % 100, 2, 10, QLatin1Char('0')) << "-";
        return Mt940(r);
    }

    // The bank's statement of the transactions, in the test's format, read in the window and
    // matched; `terug` makes them money going out again; the matching says `melding`, then asks
    // `vraag` (answered "Ja").
    void leesEnKoppel(const std::vector<Geind>& regels, bool terug, const QString& naam, const QString& melding = {},
                      const QString& vraag = {})
    {
        if (!f) {
            open();
            kiesDagboek(QStringLiteral("Bank"));
        }
        leesIn(afschrift(regels, terug, naam));
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(f->lijst().aantal(), int(regels.size()));
        if (!melding.isEmpty())
            t.ui.expectMessage(melding);
        if (!vraag.isEmpty())
            t.ui.expectMessage(vraag, ui::vbYes);
        klik(f->cmdKoppel);
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_TRUE(f->gekoppeld());
    }
    // The statement's file in the test's format (`kenmerk` the CAMT entry's reference, when given).
    QString afschrift(const std::vector<Geind>& regels, bool terug, const QString& naam, const QString& kenmerk = {})
    {
        const bool isCamt = std::string_view(GetParam()) == "camt";
        return bestand(isCamt ? camt(regels, terug ? QStringLiteral("DBIT") : QStringLiteral("CRDT"), kenmerk)
                              : mt940(regels, terug ? QStringLiteral("D") : QStringLiteral("C")),
                       naam + (isCamt ? QStringLiteral(".xml") : QStringLiteral(".940")));
    }
    // Each line's match as "koppeling account relation invoice".
    QStringList koppelingen() const
    {
        QStringList uit;
        for (int i = 0; i < f->lijst().aantal(); ++i)
            uit << QStringList{f->lijst().tekst(i, Kol::Koppeling), f->lijst().tekst(i, Kol::Grbrek),
                               f->lijst().tekst(i, Kol::Relatienr), f->lijst().tekst(i, Kol::Factuurnr)}
                       .join(u' ');
        return uit;
    }
    void boek(const QString& boekstuk)
    {
        boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), boekstuk);
    }

    // Each open item as "relnr|invoice|paid", and each relation's balance.
    Rijen betaald()
    {
        return rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM OpenstaandePosten ORDER BY rowid"));
    }
    Rijen saldi() { return rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens ORDER BY relnr")); }
    // An account's balance, debit above 0.
    Currency saldo(const QString& reknr)
    {
        auto q = s.database().query(QStringLiteral("SELECT BeginsaldoDebet + MutatieCumDebet + MutatieLopendDebet - BeginsaldoCredit "
                                                   "- MutatieCumCredit - MutatieLopendCredit FROM RekeningSchema "
                                                   "WHERE GrootboekReknr = ?"),
                                    {reknr});
        return q.next() ? q.currency(0) : Currency();
    }

    const QStringList geind{"000300|F-70", "000400|2026/0012", "000500|", "000800|12", "000800|/12", "000700|F-20"};
};

TEST_P(CollectionReturned, TheBanksStatementOfTheCollectionPaysEachCollectedInvoiceOnce)
{
    const std::vector<Geind> file = incasso(geind);
    ASSERT_EQ(file.size(), 6u);
    // The ids as the file wrote them.
    ASSERT_EQ(file[0].eindId, QStringLiteral("000300/F-70"));
    ASSERT_EQ(file[1].eindId, QStringLiteral("000400/2026/0012"));
    ASSERT_EQ(file[2].eindId, QStringLiteral("000500"));
    ASSERT_EQ(file[3].eindId, QStringLiteral("000800/12"));
    ASSERT_TRUE(file[4].eindId.startsWith(QStringLiteral("000800/12-"))) << file[4].eindId.toStdString();

    leesEnKoppel(file, false, QStringLiteral("incasso"));
    EXPECT_EQ(koppelingen(), (QStringList{"ja 1300 000300 F-70", "ja 1300 000400 2026/0012", "relnr. 1300 000500 nee",
                                          "ja 1300 000800 12", "ja 1300 000800 /12", "ja 1300 000700 F-20"}));
    boek(QStringLiteral("000042"));
    EXPECT_EQ(betaald(), (Rijen{"100|F1|0", "000300|F-7|0", "000300|F-70|25", "000400|2026/0011|0", "000400|2026/0012|40",
                                "000500|C-5|0", "000500||0", "000800|12|12", "000800|/12|12", "000700|F-20|30"}));
    EXPECT_EQ(saldi(), (Rijen{"000300|25", "000400|40", "000500|30", "000700|0", "000800|0", "100|0"}));
}

// The debtor's bank sends a collection back (reason MD06): the money goes out again and the
// invoice it paid is open again, on the relation, not the suspense account; no other invoice of
// the relation is touched. A collection sent back before its payment is posted reopens nothing:
// it waits on the suspense account, its relation and invoice named.
TEST_P(CollectionReturned, ACollectionSentBackReopensItsInvoice)
{
    const std::vector<Geind> file = incasso(geind);
    ASSERT_EQ(file.size(), 6u);
    const Rijen open = betaald();
    const Rijen saldiOpen = saldi();

    // The return of 000700's collection comes before its collection is posted (the batch was
    // put on the suspense account as one amount): its invoice, and 000300's of the account the
    // two share, stay as they are.
    const QString nietsBetaald = QStringLiteral("Regel 1 (30,00) staat op de uitzoekrekening: van factuur F-20 van relatie "
                                                "000700 is niets betaald om terug te boeken.");
    leesEnKoppel({file[5]}, true, QStringLiteral("terug-1"), nietsBetaald);
    EXPECT_EQ(koppelingen(), QStringList{"nee 1999 000700 F-20"});
    boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000042"),
                  banking::TelebankGeboektMelding + QStringLiteral("\r\n\r\n") + nietsBetaald);
    EXPECT_EQ(betaald(), open);
    EXPECT_EQ(saldi(), saldiOpen);

    // The collection posted; then 000300's F-70 comes back: it is open again, and 000300 owes it.
    leesEnKoppel(file, false, QStringLiteral("incasso"));
    boek(QStringLiteral("000043"));
    Rijen voor = betaald();
    const Rijen saldiVoor = saldi();
    leesEnKoppel({file[0]}, true, QStringLiteral("terug-2"));
    EXPECT_EQ(koppelingen(), QStringList{"terug 1300 000300 F-70"});
    boek(QStringLiteral("000044"));
    std::replace(voor.begin(), voor.end(), std::string("000300|F-70|25"), std::string("000300|F-70|0"));
    EXPECT_EQ(betaald(), voor);
    Rijen saldiNa = saldiVoor;
    std::replace(saldiNa.begin(), saldiNa.end(), std::string("000300|25"), std::string("000300|50"));
    EXPECT_EQ(saldi(), saldiNa);
    EXPECT_EQ(rijen(QStringLiteral("SELECT BoekstukNr, GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE BoekstukNr IN ('000042', '000044') AND GrootboekReknr <> '1100' ORDER BY rowid")),
              (Rijen{"000042|1999|D|30|000700|F-20", "000044|1300|D|25|000300|F-70"}));
    // The payment history shows the money back.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM Betalingen WHERE BoekstukNr = '000044'")),
              Rijen{"000300|F-70|-25"});
}

// The debtor pays 10,00 of F-70 (25,00) by transfer; the collection of 25,00 then pays the
// 15,00 still open and puts 10,00 on the suspense account. When the bank sends the collection
// back, it takes back what the collection did: the 15,00 on the item, the 10,00 off the suspense
// account; the transfer's 10,00 stays paid. The same return once more takes nothing back.
TEST_P(CollectionReturned, AReturnTakesBackWhatItsCollectionDidAndNoMore)
{
    const std::vector<Geind> file = incasso({"000300|F-70"});
    ASSERT_EQ(file.size(), 1u);
    const Geind incasso = file.front();
    Geind overboeking = incasso;
    overboeking.eindId = QStringLiteral("F-70");
    overboeking.bedrag = QStringLiteral("10.00");
    overboeking.omschrijving = QStringLiteral("Factuur F-70");
    auto uitzoekrekening = [&] { return saldo(QStringLiteral("1999")); };
    // The item's paid amount and the relation's balance.
    auto post = [&] {
        return rijen(QStringLiteral("SELECT o.bedragbetaald, r.SALDO FROM OpenstaandePosten o JOIN RelatieGegevens r "
                                    "ON r.relnr = o.relnr WHERE o.relnr = '000300' AND o.Faktuurnr = 'F-70'"));
    };
    const Currency bankVoor = saldo(QStringLiteral("1100"));

    leesEnKoppel({overboeking}, false, QStringLiteral("overboeking"));
    EXPECT_EQ(koppelingen(), QStringList{"ja 1300 000300 F-70"});
    boek(QStringLiteral("000042"));
    // The relation's balance holds F-7 (25,00) too.
    EXPECT_EQ(post(), Rijen{"10|40"});

    const QString rest = QStringLiteral("Van regel 1 (25,00) gaat 15,00 naar factuur F-70 van relatie 000300, wat daarvan nog "
                                        "openstond; 10,00 staat op de uitzoekrekening.");
    leesEnKoppel(file, false, QStringLiteral("incasso"), rest,
                 QStringLiteral("Factuur F-70 van relatie 000300: deels betaald, nog open 15,00"));
    boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000043"),
                  banking::TelebankGeboektMelding + QStringLiteral("\r\n\r\n") + rest);
    EXPECT_EQ(post(), Rijen{"25|25"});
    EXPECT_EQ(uitzoekrekening(), euro(-10));

    const QString terug = QStringLiteral("Van regel 1 (25,00) wordt 15,00 teruggeboekt op factuur F-70 van relatie 000300, wat "
                                         "de oorspronkelijke regel daarop betaalde; 10,00 gaat weer van de uitzoekrekening af, "
                                         "waar die regel het bij deze factuur zette.");
    leesEnKoppel({incasso}, true, QStringLiteral("terug"), terug);
    EXPECT_EQ(koppelingen(), QStringList{"terug 1300 000300 F-70"});
    boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000044"),
                  banking::TelebankGeboektMelding + QStringLiteral("\r\n\r\n") + terug);
    // She owes the 15,00 the collection paid; the suspense account is clear.
    EXPECT_EQ(post(), Rijen{"10|40"});
    EXPECT_EQ(uitzoekrekening(), Currency());
    EXPECT_EQ(rijen(QStringLiteral("SELECT BoekstukNr, GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE BoekstukNr IN ('000043', '000044') AND GrootboekReknr <> '1100' ORDER BY rowid")),
              (Rijen{"000043|1300|C|15|000300|F-70", "000043|1999|C|10|000300|F-70", "000044|1300|D|15|000300|F-70",
                     "000044|1999|D|10|000300|F-70"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktuurnr, bedragbetaald FROM Betalingen WHERE relnr = '000300' ORDER BY rowid")),
              (Rijen{"F-70|10", "F-70|15", "F-70|-15"}));
    // The bank holds what the three statements moved: 10,00 in, 25,00 in and out again.
    EXPECT_EQ(saldo(QStringLiteral("1100")) - bankVoor, euro(10));

    // The bank's return once more, under another reference of its own: the collection was taken
    // back already, so it waits on the suspense account, and the transfer's 10,00 stays paid.
    const QString alTerug = QStringLiteral("Regel 1 (25,00) staat op de uitzoekrekening: wat de oorspronkelijke regel op "
                                           "factuur F-70 van relatie 000300 betaalde, is al teruggeboekt.");
    Geind nogEens = incasso;
    nogEens.omschrijving = QStringLiteral("Opnieuw ") + nogEens.omschrijving;
    leesIn(afschrift({nogEens}, true, QStringLiteral("terug-2"), QStringLiteral("RET-2")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    t.ui.expectMessage(alTerug);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(koppelingen(), QStringList{"nee 1999 000300 F-70"});
    boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000045"),
                  banking::TelebankGeboektMelding + QStringLiteral("\r\n\r\n") + alTerug);
    EXPECT_EQ(post(), Rijen{"10|40"});
    EXPECT_EQ(uitzoekrekening(), euro(25));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CollectionReturned, ::testing::Values("camt", "mt940"));

// The bank's two statements of one collection run, its CAMT.053 and ING's MT940 of the same
// days: the batch (in CAMT one entry with a transaction per item, in MT940 one line of the total
// naming the batch), a collection sent back (MD06) and a reversal. Read in either order, the
// second statement is the first one again: every item is settled once, the two sent back are
// open again on their relations, and the bank account ends at the statement's closing balance.
class CollectionInBothFormats : public CollectionReturned {
protected:
    struct Afschrift {
        QByteArray camt, mt940;
    };
    // The statement of the run: the batch on 2 March, the return on 5 March, the reversal on 6
    // March; the bank's references as CAMT writes them, and cut to 16 places in MT940.
    static Afschrift Afschriften(const std::vector<Geind>& batch, const Geind& terug, const Geind& storno)
    {
        const QString batchRef = QStringLiteral("2026030200012345678901");
        const QString terugRef = QStringLiteral("RET2026030500000001");
        const QString stornoRef = QStringLiteral("RVS2026030600000002");
        auto euro = [](const QString& t) { return qRound64(t.toDouble() * 100); };
        auto tekst = [](std::int64_t c, QChar punt) {
            return QStringLiteral("%1%2%3").arg(c / 100).arg(punt).arg(c % 100, 2, 10, QLatin1Char('0'));
        };
        std::int64_t totaal = 0;
        CamtPost p{.dc = QStringLiteral("CRDT"), .kenmerk = batchRef, .batch = batch.front().batch};
        for (const Geind& g : batch) {
            totaal += euro(g.bedrag);
            p.transacties.push_back(
                {.bedrag = g.bedrag, .naam = g.naam, .iban = g.iban, .eindeTotEinde = g.eindId, .omschrijving = g.omschrijving});
        }
        p.bedrag = tekst(totaal, u'.');
        const std::int64_t begin = -50000, eind = begin + totaal - euro(terug.bedrag) - euro(storno.bedrag);
        CamtAfschrift a{.begin = tekst(-begin, u'.'), .beginDc = QStringLiteral("DBIT"), .eind = tekst(-eind, u'.'),
                        .eindDc = QStringLiteral("DBIT")};
        a.posten.push_back(p);
        a.posten.push_back({.bedrag = terug.bedrag, .dc = QStringLiteral("DBIT"), .boekdatum = QStringLiteral("2026-03-05"),
                            .valutadatum = QStringLiteral("2026-03-05"), .kenmerk = terugRef,
                            .transacties = {{.naam = terug.naam, .iban = terug.iban, .eindeTotEinde = terug.eindId,
                                             .omschrijving = terug.omschrijving, .terug = QStringLiteral("MD06")}}});
        a.posten.push_back({.bedrag = storno.bedrag, .dc = QStringLiteral("DBIT"), .boekdatum = QStringLiteral("2026-03-06"),
                            .valutadatum = QStringLiteral("2026-03-06"), .kenmerk = stornoRef, .storno = true,
                            .transacties = {{.naam = storno.naam, .iban = storno.iban, .eindeTotEinde = storno.eindId,
                                             .omschrijving = storno.omschrijving}}});
        auto komma = [&](const QString& b) { return tekst(euro(b), u','); };
        const QStringList m{
            ":20:INC260306", ":25:NL44RABO0123456789EUR", ":28C:00062",
            QStringLiteral(":60F:D260301EUR%1").arg(tekst(-begin, u',')),
            QStringLiteral(":61:2603020302C%1NDDTPREF//%2").arg(tekst(totaal, u','), batchRef.left(16)),
            QStringLiteral(":86:/PREF/%1//REMI/SEPA Incasso batch/").arg(batch.front().batch),
            QStringLiteral(":61:2603050305D%1NDDTEREF//%2").arg(komma(terug.bedrag), terugRef.left(16)),
            QStringLiteral(":86:/RTRN/MD06//EREF/%1//IBAN/%2//NAME/%3//REMI/%4/")
                .arg(terug.eindId, terug.iban, terug.naam, terug.omschrijving),
            QStringLiteral(":61:2603060306RC%1NDDTEREF//%2").arg(komma(storno.bedrag), stornoRef.left(16)),
            QStringLiteral(":86:/EREF/%1//IBAN/%2//NAME/%3//REMI/%4/")
                .arg(storno.eindId, storno.iban, storno.naam, storno.omschrijving),
            QStringLiteral(":62F:D260306EUR%1").arg(tekst(-eind, u',')), "-"};
        return {Camt053({a}), Mt940(m)};
    }
    bool camtEerst() const { return std::string_view(GetParam()) == "camt-mt940"; }
    // What the book holds of the run: each item's payments, balances, the bank account.
    Rijen betalingen()
    {
        return rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM Betalingen ORDER BY relnr, Faktuurnr, rowid"));
    }
    Currency bank() { return saldo(QStringLiteral("1100")); }
};

TEST_P(CollectionInBothFormats, EachItemSettlesOnceTheReturnedOnesOpenAgainAndTheBankEndsAtTheClosingBalance)
{
    const std::vector<Geind> file = incasso({"000300|F-70", "000400|2026/0012", "000800|12", "000700|F-20"});
    ASSERT_EQ(file.size(), 4u);
    ASSERT_FALSE(file.front().batch.isEmpty());
    ASSERT_EQ(bank(), euro(-500));
    const Afschrift a = Afschriften(file, file[0], file[1]);

    open();
    kiesDagboek(QStringLiteral("Bank"));
    leesIn(bestand(camtEerst() ? a.camt : a.mt940, camtEerst() ? QStringLiteral("dag.xml") : QStringLiteral("dag.940")));
    ASSERT_TRUE(t.ui.allShown());
    // MT940's one line of the batch is read as the batch's items.
    ASSERT_EQ(f->lijst().aantal(), 6);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(koppelingen(), (QStringList{"ja 1300 000300 F-70", "ja 1300 000400 2026/0012", "ja 1300 000800 12",
                                          "ja 1300 000700 F-20", "terug 1300 000300 F-70", "terug 1300 000400 2026/0012"}));
    boek(QStringLiteral("000042"));
    const Rijen posten = betaald();
    EXPECT_EQ(posten, (Rijen{"100|F1|0", "000300|F-7|0", "000300|F-70|0", "000400|2026/0011|0", "000400|2026/0012|0",
                             "000500|C-5|0", "000500||0", "000800|12|12", "000800|/12|0", "000700|F-20|30"}));
    const Rijen gesaldeerd{"000300|50", "000400|80", "000500|30", "000700|0", "000800|12", "100|0"};
    EXPECT_EQ(saldi(), gesaldeerd);
    const Rijen betaling{"000300|F-70|25", "000300|F-70|-25", "000400|2026/0012|40", "000400|2026/0012|-40",
                         "000700|F-20|30", "000800|12|12"};
    EXPECT_EQ(betalingen(), betaling);
    EXPECT_EQ(bank(), euro(-458));

    // The other format of the same statement: nothing new, its lines counted as it gives them
    // (MT940's one line of the batch is one line, CAMT's entry four transactions).
    t.ui.expectMessage(banking::OvergeslagenMelding(camtEerst() ? 3 : 6, {QStringLiteral("boekstuk 000042 van dagboek Bank")}));
    leesIn(bestand(camtEerst() ? a.mt940 : a.camt, camtEerst() ? QStringLiteral("dag.940") : QStringLiteral("dag.xml")));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(betaald(), posten);
    EXPECT_EQ(saldi(), gesaldeerd);
    EXPECT_EQ(betalingen(), betaling);
    EXPECT_EQ(bank(), euro(-458));
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, CollectionInBothFormats, ::testing::Values("camt-mt940", "mt940-camt"));

} // namespace
} // namespace tv::test
