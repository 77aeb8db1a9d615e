// Posting a matched statement through "&Boeken...": the mutations, the balances, the
// settlement of open invoices with their payments and bank numbers, the journal's counters,
// the refusals before anything is written, a failure at each write, and two programs posting
// at once.
#include "banking/TelebankFixture.h"

#include "banking/Telebankboeking.h"
#include "banking/Telebanklijst.h"
#include "banking/Verrekening.h"
#include "common/Bedrag.h"
#include "platform/db/Database.h"
#include "relations/RelatiesControleSubadm.h"
#include "platform/db/Query.h"
#include "support/DatabaseDump.h"
#include "support/Invarianten.h"
#include "support/Kindprogramma.h"
#include "support/Uitgesteld.h"

#include <QtWidgets/QProgressBar>

namespace tv::test {

using namespace tv::banking;

namespace {

TEST(StatementPostingText, TheDescriptionJoinsTheTrimmedLinesWithSlashes)
{
    struct Geval { const char* a; const char* b; const char* c; const char* uit; };
    for (const Geval& g : {Geval{" A ", "", "B", "A/B"}, Geval{"", "", "", ""}, Geval{"", " x ", "", "x"},
                           Geval{"A", "B", "C", "A/B/C"},
                           Geval{"twintig tekens lang.", "en nog wat meer", "", "twintig tekens lang./en nog wa"}})
        EXPECT_EQ(MaakMutatieOmschrijving(QString::fromUtf8(g.a), QString::fromUtf8(g.b), QString::fromUtf8(g.c)),
                  QString::fromUtf8(g.uit))
            << g.a << "|" << g.b << "|" << g.c;
}

TEST(StatementPostingText, TheCounterAccountGivesTheRelationsBankOrGiroNumber)
{
    struct Geval { const char* tegen; BankNummerRegel regel; const char* bank; const char* giro; };
    const auto T = BankNummerRegel::Telebank;
    const auto I = BankNummerRegel::Interpay;
    for (const Geval& g : {Geval{"0123456789", T, "123456789", nullptr}, Geval{"01234567", T, nullptr, "1234567"},
                           Geval{"P1234567", T, nullptr, "1234567"}, Geval{"0000000000", T, nullptr, nullptr},
                           Geval{"123456789", T, nullptr, nullptr}, Geval{"0123456788", T, nullptr, nullptr},
                           Geval{" 0123456789 ", T, "123456789", nullptr}, Geval{"P0", T, nullptr, nullptr},
                           Geval{"", T, nullptr, nullptr}, Geval{"123456788", I, "123456788", nullptr},
                           Geval{"P1234567", I, nullptr, "1234567"}, Geval{"0123456789", I, "123456789", nullptr},
                           Geval{"000", I, nullptr, nullptr},
                           // An IBAN is the bank number as it stands, a Polish one too; a wrong one nowhere.
                           Geval{"nl44 rabo 0123 4567 89", T, "NL44RABO0123456789", nullptr},
                           Geval{"PL61109010140000071219812874", T, "PL61109010140000071219812874", nullptr},
                           Geval{"NL44RABO0123456789", I, "NL44RABO0123456789", nullptr},
                           Geval{"NL44RABO0123456780", T, nullptr, nullptr},
                           // The IBAN of a giro account goes where its giro number went.
                           Geval{"NL20INGB0001234567", T, nullptr, "NL20INGB0001234567"},
                           Geval{"nl36 ingb 0007 6543 21", I, nullptr, "NL36INGB0007654321"},
                           Geval{"NL91ABNA0417164300", T, "NL91ABNA0417164300", nullptr}}) {
        const RelatieBankNummers n = BankNummersVan(QString::fromUtf8(g.tegen), g.regel);
        EXPECT_EQ(n.BankNr.value_or(QStringLiteral("-")), g.bank ? QString::fromUtf8(g.bank) : QStringLiteral("-")) << g.tegen;
        EXPECT_EQ(n.PostbankNr.value_or(QStringLiteral("-")), g.giro ? QString::fromUtf8(g.giro) : QStringLiteral("-"))
            << g.tegen;
    }
}

// The side's text as the list and the posting give it.
TEST(StatementPostingText, TheSidesText)
{
    EXPECT_EQ(ZijdeTekst(Zijde::Debet), QStringLiteral("D"));
    EXPECT_EQ(ZijdeTekst(Zijde::Credit), QStringLiteral("C"));
    EXPECT_EQ(ZijdeTekst(Zijde::Geen), QString());
}

// One line of the list as matching and the line detail leave it.
struct Lijn {
    const char* koppeling;
    const char* grbrek;
    const char* bedrag; // "100,00"
    const char* dc;
    const char* tegen;
    const char* relnr;
    const char* factuur;
    const char* oms1 = "oms";
    const char* oms2 = "";
    const char* oms3 = "";
    const char* boekdatum = "20120104";
};

class TelebankBoeking : public TelebankTest {
protected:
    // The statement administration with the relations of the posting: debtor 00000123 with
    // invoice "f-7", creditor 00000456 with invoice "I-9", relation 00000789 without items.
    void vulBoeking(std::function<void(Administratie&)> extra = {})
    {
        vul(4, [&](Administratie& a) {
            a.relatie(QStringLiteral("00000123"), QStringLiteral("Jansen"),
                      {.saldo = euro(300), .bankNr = QStringLiteral("111111111"), .postbankNr = QStringLiteral("7777")})
                .openstaandePost(QStringLiteral("00000123"),
                                 {.faktuurnr = QStringLiteral("f-7"), .datum = QStringLiteral("20111201"), .bedrag = euro(250)})
                .relatie(QStringLiteral("00000456"), QStringLiteral("Leverancier"),
                         {.soort = 1, .saldo = euro(90), .postbankNr = QStringLiteral("55555")})
                .openstaandePost(QStringLiteral("00000456"), {.soort = 1, .faktuurnr = QStringLiteral("I-9"),
                                                              .datum = QStringLiteral("20111215"), .bedrag = euro(40)})
                .relatie(QStringLiteral("00000789"), QStringLiteral("Zonder post"));
            if (extra)
                extra(a);
        });
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2012')"));
        s.HuidigBoekjaar = QStringLiteral("2012");
        voor = LeesBoekenstand(s.database());
    }
    // Whatever a test posted, refused or undid: the ledger and the relations kept in step.
    void TearDown() override
    {
        TelebankTest::TearDown();
        if (voor)
            ExpectBoekingInvarianten(s.database(), *voor);
    }
    std::optional<Boekenstand> voor; // the books as filled

    // The window on the bank journal with the lines in its list, matched, and the booking
    // fields of 5 jan 2012, period "05" and document "000042".
    void laad(const std::vector<Lijn>& lijnen, const QString& dagboek = QStringLiteral("Bank"))
    {
        open();
        kiesDagboek(dagboek);
        QStringList giroregels;
        for (std::size_t i = 0; i < lijnen.size(); ++i)
            giroregels << GiroRegel(QStringLiteral("123456789"), QStringLiteral("20120104"), QString(), QStringLiteral("x"),
                                    QStringLiteral("1,00"), QStringLiteral("B"));
        leesIn(bestand(Bestand(giroregels)));
        ASSERT_EQ(f->lijst().aantal(), int(lijnen.size()));
        klik(f->cmdKoppel);
        ASSERT_TRUE(f->gekoppeld());
        std::vector<Afschriftregel> regels;
        for (std::size_t i = 0; i < lijnen.size(); ++i)
            regels.push_back(alsRegel(int(i) + 1, lijnen[i]));
        f->sessie().zetRegels(std::move(regels), true);
        f->toonRegels();
        f->HerberekenTotalen();
        f->Usertext[3]->setText(QStringLiteral("05"));
        f->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
        f->Usertext[5]->setText(QStringLiteral("000042"));
    }
    // The line the matching or the line detail would have left.
    static Afschriftregel alsRegel(int nr, const Lijn& l)
    {
        Afschriftregel r = Lijnregel(QByteArray::number(nr).constData(), l.koppeling, l.grbrek, l.relnr, l.factuur, l.tegen,
                                     l.oms1, l.oms2, l.oms3);
        r.bedrag = bedrag(QString::fromUtf8(l.bedrag));
        const QString dc = QString::fromUtf8(l.dc).trimmed().toUpper();
        r.zijde = dc == u"C" ? Zijde::Credit : dc == u"D" ? Zijde::Debet : Zijde::Geen;
        r.boekdatum = QString::fromUtf8(l.boekdatum);
        return r;
    }
    static Currency bedrag(const QString& t)
    {
        QString c = t;
        c.remove(u'.');
        c.replace(u',', u'.');
        return Currency::fromRaw(qint64(c.toDouble() * 10000 + 0.5));
    }

    // The four lines of the worked example.
    static std::vector<Lijn> vierRegels()
    {
        return {
            {"ja", "1300", "100,00", "C", "0123456789", "00000123", "F-7"},
            {"nee", "1999", "25,00", "C", "", "nee", "nee", "", "", ""},
            {"ja", "1300", "10,00", "C", "P1", "00000789", "X-1"},
            {"ja", "1600", "40,00", "D", "0000000000", "00000456", "I-9", "betaling", "", "", "20120103"},
        };
    }
};

TEST_F(TelebankBoeking, TheStatementBecomesOneDocumentWithItsSettlements)
{
    vulBoeking();
    laad(vierRegels());
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().text, TelebankGeboektMelding);
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);

    EXPECT_EQ(rijen(QStringLiteral(
                  "SELECT GrootboekReknr, Kostenplaats, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                  "Omschrijving, DCKode, Bedrag, Subadministratie, RelatieNr, Relsoort, Faktuurnr, BTWKODE, BtwBedrag, "
                  "BTWEXBedrag, grbkstplindex, GrbrekBoekdatum, DagboekBoekdatum FROM GrootboekMutaties ORDER BY rowid")),
              (Rijen{
                  "1100|-1|2012|5|5|000042|20120105|mutatieboeking telebankieren|D|95|0||0||-1|0|95|110000|110020120105| 520120105",
                  "1300|-1|2012|5|5|000042|20120105|oms|C|100|-1|00000123|0|F-7|-1|0|100|130000|130020120105| 520120105",
                  "1999|-1|2012|5|5|000042|20120105|(geen omschrijving)|C|25|0||0||-1|0|25|199900|199920120105| 520120105",
                  "1300|-1|2012|5|5|000042|20120105|oms|C|10|-1|00000789|0|X-1|-1|0|10|130000|130020120105| 520120105",
                  "1600|-1|2012|5|5|000042|20120105|betaling|D|40|-1|00000456|1|I-9|-1|0|40|160000|160020120105| 520120105",
              }));
    // The accounts' running fields and their date.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, MutatieLopendDebet, MutatieLopendCredit, MutatieDatum "
                                   "FROM RekeningSchema ORDER BY GrootboekReknr")),
              (Rijen{"1100|295|200|20120105", "1300|0|110|20120105", "1600|40|0|20120105", "1999|0|25|20120105"}));
    // The open items: "f-7" paid 100,00 on (a)'s booking date, "I-9" 40,00 on (d)'s.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald, Betaaldatum FROM OpenstaandePosten "
                                   "WHERE relnr <> '100' ORDER BY rowid")),
              (Rijen{"00000123|f-7|100|20120104", "00000456|I-9|40|20120103"}));
    // The payments in the file's own order: (d) of 3 January before (a) of 4 January.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, Periodenr, "
                                   "Dagboekcode, Boekjaar, GrbNrRelNrBetDatum FROM Betalingen ORDER BY rowid")),
              (Rijen{"00000456|1|I-9|20120103|40|000042|05|5|2012|", "00000123|0|F-7|20120104|100|000042|05|5|2012|"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO, BankNr, PostbankNr FROM RelatieGegevens "
                                   "WHERE relnr <> '100' ORDER BY relnr")),
              (Rijen{"00000123|200|123456789|7777", "00000456|50|<null>|55555", "00000789|0|<null>|<null>"}));
    EXPECT_EQ(een(QStringLiteral("SELECT BoekstukNr || '|' || BoekingsDatum || '|' || Periodenummer FROM Dagboek "
                                 "WHERE DagboekKode = 5")),
              QStringLiteral("000042|20120105|5"));
    EXPECT_EQ(een(QStringLiteral("SELECT BoekstukNr FROM Dagboek WHERE DagboekKode = 1")), QStringLiteral("<null>"));
    // Only the line whose relation has no such invoice is marked; the list stays.
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"ja", "nee", "XXXXX", "ja"}));
    for (QPushButton* b : {f->cmdExecute, f->cmdPrint, f->cmdDetails, f->cmdDelete, f->cmdKoppel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f->cmdClose->isEnabled());
    EXPECT_FALSE(f->bezigVlag());
    EXPECT_FALSE(f->pictFakeForm->isVisible());
    EXPECT_EQ(tekst(5), QStringLiteral("000042"));
}

// One statement read, matched and posted, and then read, matched and posted again: the second
// time the paid and over-paid invoices go to the suspense account and settle nothing, the
// question names all three invoices that received money, and the sub-administration check
// finds the control account and the open items as far apart as before.
class TelebankTweemaal : public TelebankBoeking {
protected:
    void vulTweemaal()
    {
        vulBoeking([](Administratie& a) {
            auto debiteur = [&](const char* relnr, const char* bank, const char* factuur, Currency bedrag) {
                a.relatie(QString::fromUtf8(relnr), QStringLiteral("Huurder"), {.saldo = bedrag, .bankNr = QString::fromUtf8(bank)})
                    .openstaandePost(QString::fromUtf8(relnr), {.faktuurnr = QString::fromUtf8(factuur),
                                                                .datum = QStringLiteral("20120110"), .bedrag = bedrag});
            };
            debiteur("00000201", "201201201", "2012001", euro(242));
            debiteur("00000202", "202202202", "2012002", euro(254.10));
            debiteur("00000203", "203203203", "2012003", euro(60.50));
        });
    }
    // The payments of one day; a statement read again holds them on another day (the same day's
    // lines are the same lines, and are not read again).
    QByteArray afschrift(const QString& datum = QStringLiteral("20120220"))
    {
        auto regel = [&](const char* tegen, const char* oms, const char* bedrag) {
            return GiroRegel(QStringLiteral("123456789"), datum, QString::fromUtf8(tegen), QString::fromUtf8(oms),
                             QString::fromUtf8(bedrag), QStringLiteral("B"));
        };
        return Bestand({regel("0201201201", "Factuur 2012001", "242,00"), regel("0202202202", "Factuur 2012002", "100,00"),
                        regel("0203203203", "Factuur 2012003", "70,00"), regel("", "Collecte", "25,00")});
    }
    // What the sub-administration check finds: the debtors' control account less their open
    // items, and each relation whose balance differs from its open items.
    std::string subadministratie()
    {
        const relations::SubadmControle c = relations::ControleerSubadministratie(s, false);
        QStringList r{QString::number((*relations::Controlesaldo(s, QStringLiteral("1300")) - c.debiteuren).toDouble(), 'f', 2)};
        for (const auto& v : c.verschillen)
            r << v.relnr + u'=' + QString::number(v.verschil().toDouble(), 'f', 2);
        return r.join(u' ').toStdString();
    }
    void boek(const QString& boekstuk, const QString& melding = TelebankGeboektMelding)
    {
        boekAfschrift(QStringLiteral("2"), QStringLiteral("20 feb 2012"), boekstuk, melding);
    }
    // 70,00 on invoice 2012003 of 60,50: the invoice takes what is open of it, the rest waits.
    static QString RestMelding() { return QStringLiteral("Van regel 3 (70,00) gaat 60,50 naar factuur 2012003 van relatie 00000203, wat daarvan nog openstond; 9,50 staat op de uitzoekrekening."); }
    static QString GeboektMetRest() { return TelebankGeboektMelding + QStringLiteral("\r\n\r\n") + RestMelding(); }
};

TEST_F(TelebankTweemaal, AStatementPostedTwiceSettlesEachInvoiceOnceAndKeepsTheSubAdministrationInStep)
{
    vulTweemaal();
    const std::string voor = subadministratie();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    const QString pad = bestand(afschrift());
    leesIn(pad);
    t.ui.expectMessage(RestMelding());
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown()); // nothing paid yet: no question
    EXPECT_EQ(kolom(Kol::Grbrek), (QStringList{"1300", "1300", "1300", "1999"}));
    boek(QStringLiteral("000042"), GeboektMetRest());
    const QString betaald = QStringLiteral("SELECT Faktuurnr, bedragbetaald FROM OpenstaandePosten "
                                           "WHERE relnr LIKE '000002%' ORDER BY Faktuurnr");
    EXPECT_EQ(rijen(betaald), (Rijen{"2012001|242", "2012002|100", "2012003|60.5"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE BoekstukNr = '000042' AND Faktuurnr = '2012003' ORDER BY rowid")),
              (Rijen{"1300|C|60.5|00000203|2012003", "1999|C|9.5|00000203|2012003"}));
    EXPECT_EQ(subadministratie(), voor);

    // The same file again holds nothing new; the next day's statement pays the invoices again.
    t.ui.expectMessage(QStringLiteral("4 regels van dit afschrift zijn al geboekt en zijn overgeslagen. Ze staan in "
                                      "boekstuk 000042 van dagboek Bank."));
    leesIn(pad);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    leesIn(bestand(afschrift(QStringLiteral("20120221")), QStringLiteral("dag2.txt")));
    t.ui.expectMessage(QStringLiteral("Er zijn 2 reeds betaalde facturen aangetroffen!\r\n"
                                      "Er is een deels betaalde factuur aangetroffen!\r\n\r\n"
                                      "Factuur 2012001 van relatie 00000201: al betaald\r\n"
                                      "Factuur 2012002 van relatie 00000202: deels betaald, nog open 154,10\r\n"
                                      "Factuur 2012003 van relatie 00000203: al betaald\r\n\r\n"
                                      "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?"),
                       ui::vbYes);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"XXX", "ja", "XXX", "nee"}));
    EXPECT_EQ(kolom(Kol::Grbrek), (QStringList{"1999", "1300", "1999", "1999"}));
    boek(QStringLiteral("000043"));
    // Only the part-paid invoice took the money again, as the person agreed to.
    EXPECT_EQ(rijen(betaald), (Rijen{"2012001|242", "2012002|200", "2012003|60.5"}));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen WHERE BoekstukNr = '000043'")), QStringLiteral("1"));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens WHERE relnr LIKE '000002%' ORDER BY relnr")),
              (Rijen{"00000201|0", "00000202|54.1", "00000203|0"}));
    EXPECT_EQ(subadministratie(), voor);
    // The suspense lines keep their relation: the "XXX" lines are not marked unsettled.
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"XXX", "ja", "XXX", "nee"}));

    // A third day asks again; "Nee" discards it. Of its 100,00 the part-paid invoice would take
    // what is still open.
    leesIn(bestand(afschrift(QStringLiteral("20120222")), QStringLiteral("dag3.txt")));
    t.ui.expectMessage(QStringLiteral("Van regel 2 (100,00) gaat 54,10 naar factuur 2012002 van relatie 00000202, wat "
                                      "daarvan nog openstond; 45,90 staat op de uitzoekrekening."));
    t.ui.expectMessage(QStringLiteral("Er zijn 2 reeds betaalde facturen aangetroffen!\r\n"
                                      "Er is een deels betaalde factuur aangetroffen!\r\n\r\n"
                                      "Factuur 2012001 van relatie 00000201: al betaald\r\n"
                                      "Factuur 2012002 van relatie 00000202: deels betaald, nog open 54,10\r\n"
                                      "Factuur 2012003 van relatie 00000203: al betaald\r\n\r\n"
                                      "Weet u zeker dat u deze sessie van telebankieren wilt verwerken?"),
                       ui::vbNo);
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_EQ(rijen(betaald), (Rijen{"2012001|242", "2012002|200", "2012003|60.5"}));
}

TEST_F(TelebankTweemaal, TheNextStatementStartsFromTheJournalsNewBalanceAndNextNumber)
{
    vulTweemaal();
    open();
    kiesDagboek(QStringLiteral("Bank"));
    EXPECT_EQ(tekst(5), QStringLiteral("000042"));
    EXPECT_EQ(tekst(6), QStringLiteral("-500,00")); // 1.500,00 debit less 2.000,00 credit
    const QString pad = bestand(afschrift());
    leesIn(pad);
    t.ui.expectMessage(RestMelding());
    klik(f->cmdKoppel);
    boek(QStringLiteral("000042"), GeboektMetRest());
    // The posted list still shows the balances it was posted from.
    EXPECT_EQ(tekst(6), QStringLiteral("500,00"));

    leesIn(bestand(Bestand({GiroRegel(QStringLiteral("123456789"), QStringLiteral("20120221"), QString(),
                                      QStringLiteral("Gift"), QStringLiteral("5,00"), QStringLiteral("B"))}),
                   QStringLiteral("volgende.txt")));
    EXPECT_EQ(tekst(5), QStringLiteral("000043"));
    EXPECT_EQ(tekst(6), QStringLiteral("63,00")); // 500,00 credit + 437,00 received
    EXPECT_EQ(f->DClbl1->text(), QStringLiteral("dt"));
    EXPECT_EQ(tekst(8), QStringLiteral("58,00"));
    EXPECT_EQ(f->beginSaldo(), euro(-63));
}

TEST_F(TelebankBoeking, OfTwoJournalsOfOneNameTheChosenOneBooksAndCounts)
{
    vulBoeking([](Administratie& a) {
        a.dagboek(8, QStringLiteral("Bank"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("9"),
                                              .periode = QStringLiteral("4"), .bankrekening = QStringLiteral("123456789")});
    });
    open();
    f->Usercombo0->setCurrentIndex(2);
    QApplication::processEvents();
    ASSERT_EQ(f->dagboekKode(), 8);
    f.reset();
    // The list and fields of the second "Bank".
    open();
    f->Usercombo0->setCurrentIndex(2);
    QApplication::processEvents();
    leesIn(bestand(Bestand({GiroRegel(QStringLiteral("123456789"), QStringLiteral("20120104"), QString(),
                                      QStringLiteral("x"), QStringLiteral("12,00"), QStringLiteral("B"))})));
    klik(f->cmdKoppel);
    f->Usertext[4]->setText(QStringLiteral("5 jan 2012"));
    f->Usertext[5]->setText(QStringLiteral("000010"));
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(rijen(QStringLiteral("SELECT DISTINCT DagboekKode FROM GrootboekMutaties")), Rijen{"8"});
    EXPECT_EQ(rijen(QStringLiteral("SELECT DagboekKode, BoekstukNr FROM Dagboek WHERE DagboekKode IN (5, 8) "
                                   "ORDER BY DagboekKode")),
              (Rijen{"5|41", "8|000010"}));
}

// The payer's IBAN of a settled line is stored with the relation, in the field where the old
// number it was made from would go; a line that settles nothing changes no relation.
TEST_F(TelebankBoeking, ASettledLinesIbanIsStoredWithItsRelation)
{
    vulBoeking();
    laad({{"ja", "1300", "100,00", "C", "nl44 rabo 0123 4567 89", "00000123", "F-7"},
          {"ja", "1600", "40,00", "D", "NL20INGB0001234567", "00000456", "I-9"},
          {"relnr.", "1999", "5,00", "C", "NL91ABNA0417164300", "00000789", "nee"}});
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO, BankNr, PostbankNr FROM RelatieGegevens "
                                   "WHERE relnr <> '100' ORDER BY relnr")),
              (Rijen{"00000123|200|NL44RABO0123456789|7777", "00000456|50|<null>|NL20INGB0001234567",
                     "00000789|0|<null>|<null>"}));
}

// The first relation's number, "1" padded or as typed, is a relation like any other: its line is
// posted on it and settles its invoice.
TEST_F(TelebankBoeking, ALineOfTheRelationNumberedOneIsPostedOnIt)
{
    vulBoeking([](Administratie& a) {
        a.relatie(QStringLiteral("00000001"), QStringLiteral("Eerste"), {.saldo = euro(20)})
            .openstaandePost(QStringLiteral("00000001"),
                             {.faktuurnr = QStringLiteral("E-1"), .datum = QStringLiteral("20111201"), .bedrag = euro(20)});
    });
    laad({{"ja", "1300", "20,00", "C", "", "00000001", "E-1"}});
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, Bedrag, Subadministratie, RelatieNr, Faktuurnr FROM GrootboekMutaties "
                                   "WHERE GrootboekReknr = '1300'")),
              (Rijen{"1300|20|-1|00000001|E-1"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr, bedragbetaald FROM OpenstaandePosten WHERE relnr = '00000001'")),
              (Rijen{"00000001|E-1|20"}));
}

TEST_F(TelebankBoeking, TheBookingFieldsAreRefusedInOrderWithNothingWritten)
{
    vulBoeking([](Administratie& a) {
        a.dagboek(6, QStringLiteral("Vol"), {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("999999"),
                                             .periode = QStringLiteral("3"), .bankrekening = QStringLiteral("123456789")});
    });
    struct Geval { const char* periode; const char* datum; const char* nr; const char* melding; int focus; };
    const Geval gevallen[] = {
        {"", "5 jan 2012", "000042", "Er is nog geen boekingsperiode ingegeven.", 3},
        {"0", "5 jan 2012", "000042", "Er is nog geen geldige boekingsperiode ingegeven.", 3},
        {"00", "5 jan 2012", "000042", "Er is nog geen geldige boekingsperiode ingegeven.", 3},
        {"x5", "5 jan 2012", "000042", "Er is nog geen geldige boekingsperiode ingegeven.", 3},
        {"20", "5 jan 2012", "000042", "Er is geen correcte boekingsperiode ingegeven.", 3},
        {"16", "5 jan 2012", "000042", "Er is geen correcte boekingsperiode ingegeven.", 3},
        {"5x", "5 jan 2012", "000042", "Er is geen correcte boekingsperiode ingegeven.", 3},
        {"05", "", "000042", "Er is nog geen boekingsdatum ingegeven.", 4},
        {"05", "5 jan 2012", "", "Er is nog geen boekstuknummer ingegeven.", 5},
        {"05", "31 feb 2012", "000042", "De boekingsdatum is onjuist.", 4},
        {"05", "jan 2012", "000042", "De boekingsdatum is onjuist.", 4},
    };
    laad(vierRegels());
    const QString voor = dumpDatabase(s.database());
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding);
        f->Usertext[3]->setText(QString::fromUtf8(g.periode));
        f->Usertext[4]->setText(QString::fromUtf8(g.datum));
        f->Usertext[5]->setText(QString::fromUtf8(g.nr));
        f->cmdClose->setFocus();
        t.ui.expectMessage(QString::fromUtf8(g.melding));
        klik(f->cmdExecute);
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().text, QString::fromUtf8(g.melding));
        EXPECT_EQ(t.ui.lastShown().flags, ui::vbInformation);
        EXPECT_EVENTUALLY(f->Usertext[std::size_t(g.focus)]->hasFocus());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_TRUE(f->cmdExecute->isEnabled());
    }
    // A journal whose number 999999 left the document field empty.
    f.reset();
    laad({{"nee", "1999", "5,00", "C", "", "nee", "nee"}}, QStringLiteral("Vol"));
    f->Usertext[5]->clear();
    t.ui.expectMessage(QStringLiteral("Er is nog geen boekstuknummer ingegeven."));
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

// Lines whose amounts together lie beyond what the program can book are refused whole, with
// nothing written, whatever their sides: never a document that does not balance.
TEST_F(TelebankBoeking, LinesSummingBeyondTheMoneyRangeAreRefusedWithNothingWritten)
{
    vulBoeking();
    for (const char* tweede : {"C", "D"}) {
        SCOPED_TRACE(tweede);
        laad({{"nee", "1999", "1,00", "C", "", "nee", "nee"}, {"nee", "1999", "1,00", tweede, "", "nee", "nee"},
              {"nee", "1999", "1,00", "C", "", "nee", "nee"}});
        std::vector<Afschriftregel> regels = f->sessie().regels();
        for (Afschriftregel& r : regels)
            r.bedrag = common::MaxBedrag;
        f->sessie().zetRegels(std::move(regels), true);
        f->toonRegels();
        const QString voor = dumpDatabase(s.database());
        t.ui.expectMessage(TeGrootTotaalBoekingMelding);
        klik(f->cmdExecute);
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_TRUE(f->cmdExecute->isEnabled());
        f.reset();
    }
}

TEST_F(TelebankBoeking, AnAccountSideOrJournalThatCannotBeBookedRefusesBeforeAnyWrite)
{
    struct Geval {
        const char* naam;
        std::vector<Lijn> lijnen;
        std::function<void(db::Database&)> wijzig;
        const char* melding;
    };
    const std::vector<Geval> gevallen = {
        {"missing account", {{"nee", "1999", "5,00", "C", "", "nee", "nee"}, {"aangepast!", "0130", "5,00", "C", "", "nee", "nee"}},
         {}, "Grootboekrekening 0130 van regel 2 komt niet voor in het rekeningschema; er is niets geboekt."},
        {"star account", {{"nee", "*", "5,00", "C", "", "nee", "nee"}}, {},
         "Grootboekrekening * van regel 1 komt niet voor in het rekeningschema; er is niets geboekt."},
        {"side X",
         {{"nee", "1999", "5,00", "C", "", "nee", "nee"}, {"nee", "1999", "5,00", "D", "", "nee", "nee"},
          {"nee", "1999", "5,00", "X", "", "nee", "nee"}},
         {}, "Regel 3 heeft geen debet/credit-kenmerk; er is niets geboekt."},
        {"journal account gone", {{"nee", "1999", "5,00", " c ", "", "nee", "nee"}},
         [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '1100'")); },
         "De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema."},
        {"journal account 0", {{"nee", "1999", "5,00", "C", "", "nee", "nee"}},
         [](db::Database& d) { d.execute(QStringLiteral("UPDATE Dagboek SET GrootboekReknr = '0' WHERE DagboekKode = 5")); },
         "De grootboekrekening van het gekozen dagboek ontbreekt in het rekeningschema."},
        {"journal gone", {{"nee", "1999", "5,00", "C", "", "nee", "nee"}},
         [](db::Database& d) { d.execute(QStringLiteral("DELETE FROM Dagboek WHERE DagboekKode = 5")); },
         "Het dagboek 5 is niet (meer) aanwezig.\n\nEr is niets geboekt."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        vulBoeking();
        laad(g.lijnen);
        if (g.wijzig)
            g.wijzig(s.database());
        const QString voor = dumpDatabase(s.database());
        const QStringList koppeling = kolom(Kol::Koppeling);
        t.ui.expectMessage(QString::fromUtf8(g.melding));
        klik(f->cmdExecute);
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(t.ui.lastShown().text, QString::fromUtf8(g.melding));
        EXPECT_EVENTUALLY(f->lvwTelebank->hasFocus());
        EXPECT_EQ(dumpDatabase(s.database()), voor);
        EXPECT_EQ(kolom(Kol::Koppeling), koppeling);
        EXPECT_TRUE(f->cmdExecute->isEnabled());
        EXPECT_FALSE(f->bezigVlag());
        f.reset();
        s.database().execute(QStringLiteral("DELETE FROM AdminGegevens"));
        for (const char* tabel : {"RekeningSchema", "Dagboek", "RelatieGegevens", "OpenstaandePosten", "UserGegevens"})
            s.database().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabel)));
    }
}

TEST_F(TelebankBoeking, AnEmptyListPostsNothingAndShowsNothing)
{
    vulBoeking();
    laad({{"nee", "1999", "5,00", "C", "", "nee", "nee"}});
    klikLijstRij(f->lvwTelebank, 0);
    QTest::keyClick(f->lvwTelebank, Qt::Key_Delete);
    ASSERT_EQ(f->sessie().aantal(), 0);
    ASSERT_TRUE(f->cmdExecute->isEnabled());
    const QString voor = dumpDatabase(s.database());
    klik(f->cmdExecute);
    EXPECT_TRUE(t.ui.shown().empty() || t.ui.lastShown().text != TelebankGeboektMelding);
    EXPECT_EQ(dumpDatabase(s.database()), voor);
}

TEST_F(TelebankBoeking, AHandTiedRabobankLineTaggedTwoIsSettledAndEqualSidesBookAZeroDebit)
{
    vulBoeking();
    laad({{"aangepast!", "1300", "30,00", "C", "", "00000123", "F-7"}, {"nee", "1999", "30,00", "D", "", "nee", "nee"}});
    f->sessie().regel(f->lijst().rij(0).id)->tag = QStringLiteral("2");
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE relnr = '00000123'")), QStringLiteral("30"));
    EXPECT_EQ(een(QStringLiteral("SELECT DCKode || '|' || Bedrag FROM GrootboekMutaties WHERE GrootboekReknr = '1100'")),
              QStringLiteral("D|0"));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen")), QStringLiteral("1"));
}

TEST_F(TelebankBoeking, ClosingWhilePostingDoesNothing)
{
    vulBoeking();
    laad(vierRegels());
    bool bezig = false;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f.get(), [&](int) {
        bezig = bezig || f->bezigVlag();
        f->close();
        f->reject();
        f->cmdClose->click();
    });
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_TRUE(bezig);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), QStringLiteral("5"));
}

TEST_F(TelebankBoeking, AFailureAtEachWriteLeavesEveryTableAsItWasAndPostingAgainPostsOnce)
{
    vulBoeking();
    laad(vierRegels());
    db::Database& d = s.database();
    const QString voor = dumpDatabase(d);
    const int mislukt = faalBijElkeSchrijfactie(
        d,
        [&] {
            t.ui.expectOneOf({NietsGeboektTekst, TelebankGeboektMelding});
            klik(f->cmdExecute);
            return t.ui.allShown() && t.ui.lastShown().text == TelebankGeboektMelding;
        },
        [&](int n) {
            ASSERT_TRUE(t.ui.allShown()) << n;
            EXPECT_EQ(t.ui.lastShown().flags & 0x30, ui::vbCritical) << n;
            EXPECT_TRUE(t.ui.lastShown().text.contains(NietsGeboektTekst)) << n << t.ui.lastShown().text.toStdString();
            EXPECT_EQ(dumpDatabase(d), voor) << "write " << n;
            EXPECT_FALSE(kolom(Kol::Koppeling).contains(QStringLiteral("XXXXX"))) << n;
            EXPECT_TRUE(f->cmdExecute->isEnabled()) << n;
            EXPECT_TRUE(f->cmdPrint->isEnabled()) << n;
            EXPECT_FALSE(f->bezigVlag()) << n;
        });
    EXPECT_GT(mislukt, 10);
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), QStringLiteral("5"));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen")), QStringLiteral("2"));
    EXPECT_EQ(kolom(Kol::Koppeling), (QStringList{"ja", "nee", "XXXXX", "ja"}));
}

// ---- two programs

const char* const KindMap = "TV_TELEBANK_MAP";
constexpr int Afschriften = 15;

// One statement of three lines: 8,00 in on invoice f-7 of 00000123, 4,00 out on the suspense
// account, 1,00 out on invoice I-9 of 00000456; all of them together pay neither invoice in full.
Boekingsinvoer Afschrift(const QString& nr)
{
    // Each statement's lines are lines of their own: the bank's reference names the statement.
    auto regel = [&](const char* grb, const char* bedrag, const char* dc, const char* relnr, const char* factuur) {
        Afschriftregel r = Lijnregel("1", "ja", grb, relnr, factuur, "0123456789");
        r.bedrag = Currency::fromRaw(qint64(QString::fromUtf8(bedrag).toInt()) * 10000);
        r.zijde = dc[0] == 'C' ? Zijde::Credit : Zijde::Debet;
        r.boekdatum = QStringLiteral("20120104");
        r.bankreferentie = nr + u'-' + QString::fromUtf8(grb);
        return r;
    };
    return {QStringLiteral("1"), QStringLiteral("5 jan 2012"), nr, 5,
            {regel("1300", "8", "C", "00000123", "f-7"), regel("1999", "4", "D", "nee", "nee"),
             regel("1600", "1", "D", "00000456", "I-9")}};
}

// Posts the statements, each again while the other program holds the database.
void BoekAfschriften(Session& s, int eerste)
{
    for (int i = 0; i < Afschriften; ++i) {
        const Boekingsinvoer in = Afschrift(QStringLiteral("%1").arg(eerste + i, 6, 10, QChar(u'0')));
        for (int poging = 0;; ++poging) {
            const Telebankboeking r = BoekTelebankregels(s, in);
            if (r.status == Telebankboeking::Status::Geboekt)
                break;
            ASSERT_LT(poging, 200) << r.melding.toStdString();
        }
    }
}

// Run only as the second program: posts its statements into the parent's administration.
TEST(StatementPostingChild, Program)
{
    const QString map = qEnvironmentVariable(KindMap);
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(map);
    k.s.PositiesBoeknr = 6;
    k.s.HuidigBoekjaar = QStringLiteral("2012");
    ASSERT_TRUE(k.s.OpenAdministratieDatabase());
    MeldAanOuder("BEGONNEN");
    BoekAfschriften(k.s, 1000);
    MeldAanOuder("KLAAR");
}

TEST_F(TelebankBoeking, TwoProgramsPostingAtOnceLoseNoAmount)
{
    vulBoeking();
    s.DataPad = t.yearDir();
    auto kind = StartKindprogramma(QStringLiteral("StatementPostingChild.Program"), {{QLatin1String(KindMap), t.yearDir()}},
                                   "BEGONNEN");
    ASSERT_TRUE(kind);
    BoekAfschriften(s, 1);
    QByteArray uit;
    ASSERT_TRUE(WachtOpKind(*kind, "KLAAR", uit)) << uit.toStdString();
    kind->waitForFinished();
    constexpr int N = 2 * Afschriften;
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties")), QString::number(4 * N));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(DISTINCT BoekstukNr) FROM GrootboekMutaties")), QString::number(N));
    // Every statement whole: its bank row and its three lines.
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM (SELECT BoekstukNr FROM GrootboekMutaties GROUP BY BoekstukNr "
                                 "HAVING COUNT(*) = 4 AND SUM(GrootboekReknr = '1100') = 1)")),
              QString::number(N));
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, MutatieLopendDebet, MutatieLopendCredit FROM RekeningSchema "
                                   "ORDER BY GrootboekReknr")),
              (Rijen{QStringLiteral("1100|%1|200").arg(200 + 3 * N).toStdString(), QStringLiteral("1300|0|%1").arg(8 * N).toStdString(),
                           QStringLiteral("1600|%1|0").arg(N).toStdString(), QStringLiteral("1999|%1|0").arg(4 * N).toStdString()}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, SALDO FROM RelatieGegevens WHERE relnr <> '100' ORDER BY relnr")),
              (Rijen{QStringLiteral("00000123|%1").arg(300 - 8 * N).toStdString(), QStringLiteral("00000456|%1").arg(90 - N).toStdString(),
                           "00000789|0"}));
    EXPECT_EQ(rijen(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE relnr <> '100' ORDER BY rowid")),
              (Rijen{std::to_string(8 * N), std::to_string(N)}));
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM Betalingen")), QString::number(2 * N));
}

} // namespace
} // namespace tv::test
