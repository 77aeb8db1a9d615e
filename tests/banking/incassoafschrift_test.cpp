// A direct-debit run made here and the bank's statement of it read back in the statement
// window: the collection file written from the open items, the bank's CAMT.053 batch entry and
// its MT940 lines carrying the end-to-end ids and remittance texts exactly as the file wrote
// them, matched and posted; then a collection the debtor's bank sent back.
#include "banking/TelebankFixture.h"

#include "banking/Telebanking.h"
#include "banking/Telebanklijst.h"
#include "relations/Betaaladvies.h"
#include "relations/SepaExport.h"

#include <QtCore/QXmlStreamReader>

namespace tv::test {
namespace {

using banking::Kol;

// One transaction of the collection file, as the bank reads it.
struct Geind {
    QString eindId, bedrag, naam, iban, omschrijving;
};

std::vector<Geind> LeesIncasso(const QByteArray& xml)
{
    std::vector<Geind> uit;
    QXmlStreamReader x(xml);
    QString in; // the party element the reader is in
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto n = x.name();
            if (n == u"DrctDbtTxInf")
                uit.emplace_back();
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
        std::vector<relations::SepaPost> posten;
        for (const auto& e : v.posten)
            posten.push_back(e.post);
        const auto xml = relations::BouwSepa(relations::SepaSoort::Incasso,
                                             {.naam = QStringLiteral("Diaconie"), .iban = QStringLiteral("NL44RABO0123456789"),
                                              .incassantId = QStringLiteral("NL69ZZZ123456780000")},
                                             posten, QDateTime(QDate(2026, 2, 27), QTime(10, 0)), QStringLiteral("INC-1"));
        EXPECT_TRUE(xml);
        return xml ? LeesIncasso(*xml) : std::vector<Geind>{};
    }

    // The bank's statement of the collection: one batch entry, its transactions adding up.
    static QByteArray camt(const std::vector<Geind>& geind, const QString& dc = QStringLiteral("CRDT"))
    {
        CamtAfschrift a;
        CamtPost p;
        p.dc = dc;
        p.kenmerk = QStringLiteral("INC-") + dc;
        std::int64_t centen = 0;
        for (const Geind& g : geind) {
            centen += qRound64(g.bedrag.toDouble() * 100);
            p.transacties.push_back(
                {.bedrag = g.bedrag, .naam = g.naam, .iban = g.iban, .eindeTotEinde = g.eindId, .omschrijving = g.omschrijving});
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
              << QStringLiteral(":86:/EREF/%1/IBAN/%2/NAME/%3/REMI/%4").arg(g.eindId, g.iban, g.naam, g.omschrijving);
        }
        r << QStringLiteral(":62F:C260302EUR%1,%2").arg(centen / 100).arg(centen % 100, 2, 10, QLatin1Char('0')) << "-";
        return Mt940(r);
    }

    // The bank's statement of the transactions, in the test's format, read in the window and
    // matched; `terug` makes them money going out again.
    void leesEnKoppel(const std::vector<Geind>& regels, bool terug, const QString& naam)
    {
        if (!f) {
            open();
            kiesDagboek(QStringLiteral("Bank"));
        }
        const bool isCamt = std::string_view(GetParam()) == "camt";
        leesIn(bestand(isCamt ? camt(regels, terug ? QStringLiteral("DBIT") : QStringLiteral("CRDT"))
                              : mt940(regels, terug ? QStringLiteral("D") : QStringLiteral("C")),
                       naam + (isCamt ? QStringLiteral(".xml") : QStringLiteral(".940"))));
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(f->lijst().aantal(), int(regels.size()));
        klik(f->cmdKoppel);
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_TRUE(f->gekoppeld());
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

// The debtor's bank sends one collection back: the money goes out again. The invoice it paid is
// not paid a second time, and no other invoice of the relation is touched.
TEST_P(CollectionReturned, ACollectionSentBackSettlesNoInvoice)
{
    const std::vector<Geind> file = incasso(geind);
    ASSERT_EQ(file.size(), 6u);
    const Rijen open = betaald();
    const Rijen saldiOpen = saldi();

    // The return of 000700's collection comes before its collection is posted (the batch was
    // put on the suspense account as one amount): its invoice, and 000300's of the account the
    // two share, stay open.
    leesEnKoppel({file[5]}, true, QStringLiteral("terug-1"));
    EXPECT_EQ(koppelingen(), QStringList{"nee 1999 000700 nee"});
    boek(QStringLiteral("000042"));
    EXPECT_EQ(betaald(), open);
    EXPECT_EQ(saldi(), saldiOpen);

    // The collection posted; then 000300's F-70 comes back: it is not paid a second time.
    leesEnKoppel(file, false, QStringLiteral("incasso"));
    boek(QStringLiteral("000043"));
    const Rijen voor = betaald();
    const Rijen saldiVoor = saldi();
    leesEnKoppel({file[0]}, true, QStringLiteral("terug-2"));
    EXPECT_EQ(koppelingen(), QStringList{"nee 1999 000300 nee"});
    boek(QStringLiteral("000044"));
    EXPECT_EQ(betaald(), voor);
    EXPECT_EQ(saldi(), saldiVoor);
    EXPECT_EQ(rijen(QStringLiteral("SELECT BoekstukNr, GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties "
                                   "WHERE BoekstukNr IN ('000042', '000044') AND GrootboekReknr <> '1100' ORDER BY rowid")),
              (Rijen{"000042|1999|D|30", "000044|1999|D|25"}));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, CollectionReturned, ::testing::Values("camt", "mt940"));

} // namespace
} // namespace tv::test
