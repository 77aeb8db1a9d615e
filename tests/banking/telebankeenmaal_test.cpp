// Each statement line imported once: a CAMT.053 and an MT940 file read, matched and posted,
// then read again (nothing to book) and an overlapping file read (only its new lines); the
// posting refusing a line posted meanwhile; a removed document freeing its lines; and the
// statement's own balances checked against the journal.
#include "banking/TelebankFixture.h"

#include "banking/Bankkenmerken.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebanking.h"
#include "banking/Telebanklijst.h"

#include <QtWidgets/QLabel>

namespace tv::test {

using namespace tv::banking;

namespace {

class EenmaalInlezen : public TelebankTest {
protected:
    void vulEenmaal(int telebank)
    {
        vul(telebank, [](Administratie& a) {
            a.relatie(QStringLiteral("00000201"), QStringLiteral("Jansen"), {.saldo = euro(242), .bankNr = QStringLiteral("417164300")})
                .openstaandePost(QStringLiteral("00000201"), {.faktuurnr = QStringLiteral("20260001"),
                                                              .datum = QStringLiteral("20260210"), .bedrag = euro(242)});
        });
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2026')"));
        s.HuidigBoekjaar = QStringLiteral("2026");
        open();
        kiesDagboek(QStringLiteral("Bank"));
    }
    void boek(const QString& boekstuk)
    {
        klik(f->cmdKoppel);
        ASSERT_TRUE(t.ui.allShown());
        boekAfschrift(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), boekstuk);
    }
    // The lines booked, each "account|side|amount", the bank's own row left out.
    Rijen geboekt()
    {
        return rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag FROM GrootboekMutaties "
                                    "WHERE GrootboekReknr <> '1100' ORDER BY rowid"));
    }
};

// A statement of the journal's account, both balances debit (the journal stands at -500,00).
CamtAfschrift Afschrift(std::vector<CamtPost> posten, const QString& begin, const QString& eind)
{
    CamtAfschrift a;
    a.iban = QStringLiteral("NL44RABO0123456789");
    a.begin = begin;
    a.beginDc = QStringLiteral("DBIT");
    a.eind = eind;
    a.eindDc = QStringLiteral("DBIT");
    a.posten = std::move(posten);
    return a;
}

CamtPost Post(const char* kenmerk, const char* bedrag, const char* naam, const char* iban, const char* referentie)
{
    CamtPost p;
    p.bedrag = QString::fromUtf8(bedrag);
    p.kenmerk = QString::fromUtf8(kenmerk);
    p.transacties = {{.bedrag = QString::fromUtf8(bedrag), .naam = QString::fromUtf8(naam), .iban = QString::fromUtf8(iban),
                      .omschrijving = QStringLiteral("Betaling"), .referentie = QString::fromUtf8(referentie)}};
    return p;
}

TEST_F(EenmaalInlezen, ACamtFileReadTwiceBooksNothingTheSecondTimeAndAnOverlappingFileOnlyItsNewLines)
{
    vulEenmaal(3);
    const CamtPost huur = Post("R-1", "242.00", "J. Jansen", "NL91ABNA0417164300", "20260001");
    const CamtPost gift = Post("R-2", "10.00", "Anoniem", "NL20INGB0001234567", "");
    const QString pad = bestand(Camt053({Afschrift({huur, gift}, QStringLiteral("500.00"), QStringLiteral("248.00"))}), QStringLiteral("maart.xml"));
    leesIn(pad);
    ASSERT_TRUE(t.ui.allShown()); // the balances fit: no question
    ASSERT_EQ(f->lijst().aantal(), 2);
    EXPECT_EQ(f->lblAfschriftsaldo->text(), QStringLiteral("Volgens het afschrift: beginsaldo 500,00 dt, eindsaldo 248,00 dt"));
    boek(QStringLiteral("000042"));
    // Matched by the payer's IBAN and the invoice number in the structured reference.
    EXPECT_EQ(geboekt(), (Rijen{"1300|C|242", "1999|C|10"}));
    EXPECT_EQ(een(QStringLiteral("SELECT bedragbetaald FROM OpenstaandePosten WHERE Faktuurnr = '20260001'")),
              QStringLiteral("242"));

    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen."));
    leesIn(pad);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
    EXPECT_FALSE(f->cmdKoppel->isEnabled());

    // The next download holds the gift again and one new line; it starts before the gift.
    const CamtPost nieuw = Post("R-3", "5.00", "Collecte", "NL20INGB0001234567", "");
    t.ui.expectMessage(QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen."));
    leesIn(bestand(Camt053({Afschrift({gift, nieuw}, QStringLiteral("258.00"), QStringLiteral("243.00"))}), QStringLiteral("overlap.xml")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    boek(QStringLiteral("000043"));
    EXPECT_EQ(geboekt(), (Rijen{"1300|C|242", "1999|C|10", "1999|C|5"}));
}

TEST_F(EenmaalInlezen, AnMt940FileReadTwiceBooksNothingTheSecondTimeButTwoEqualLinesStayTwo)
{
    vulEenmaal(1);
    QStringList regels{":20:P260302000000001", ":25:NL44RABO0123456789EUR", ":28C:00061", ":60F:D260301EUR500,00"};
    for (int i = 0; i < 2; ++i)
        regels << ":61:2603020302C10,00NTRFNONREF"
               << ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Anoniem/REMI/Gift/EREF/NOTPROVIDED";
    regels << ":62F:D260302EUR480,00";
    const QString pad = bestand(Mt940(regels), QStringLiteral("mt940.txt"));
    leesIn(pad);
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 2);
    boek(QStringLiteral("000042"));
    EXPECT_EQ(geboekt(), (Rijen{"1999|C|10", "1999|C|10"}));

    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen."));
    leesIn(pad);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);

    // A new download of the same statement under another :20:, with a line more.
    regels[0] = QStringLiteral(":20:P260303000000007");
    regels.insert(regels.size() - 1, QStringLiteral(":61:2603020302D5,00NTRFNONREF"));
    regels.last() = QStringLiteral(":62F:D260302EUR485,00");
    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen."));
    leesIn(bestand(Mt940(regels), QStringLiteral("mt940-2.txt")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    EXPECT_EQ(kolom(Kol::Bedrag), QStringList{"5,00"});
}

TEST_F(EenmaalInlezen, AStatementThatDoesNotFollowOnTheJournalSaysSo)
{
    vulEenmaal(3);
    const CamtAfschrift a =
        Afschrift({Post("R-1", "10.00", "Anoniem", "NL20INGB0001234567", "")}, QStringLiteral("400.00"), QStringLiteral("400.00"));
    t.ui.expectMessage(QStringLiteral("Het eindsaldo van het afschrift (-400,00) is niet het beginsaldo (-400,00) met de "
                                      "ingelezen regels (10,00).\r\n\r\nHet beginsaldo van het afschrift (-400,00) sluit "
                                      "niet aan op het saldo van het dagboek (-500,00)."));
    leesIn(bestand(Camt053({a}), QStringLiteral("los.xml")));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(t.ui.lastShown().flags, ui::vbExclamation);
    EXPECT_EQ(f->lijst().aantal(), 1); // read all the same
}

// The posting itself: a line posted meanwhile refuses the statement; a document removed since
// frees its lines.
TEST_F(EenmaalInlezen, APostingRefusesALinePostedMeanwhileAndARemovedDocumentFreesItsLines)
{
    vulEenmaal(3);
    Afschriftregel r = Lijnregel("1", "nee", "1999", "nee", "nee", "NL20INGB0001234567", "Gift");
    r.bedrag = euro(10);
    r.rekening = QStringLiteral("NL44RABO0123456789");
    r.boekdatum = QStringLiteral("20260302");
    r.bankreferentie = QStringLiteral("R-1");
    Boekingsinvoer in{QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000042"), 5, {r}};
    ASSERT_EQ(BoekTelebankregels(s, in).status, Telebankboeking::Status::Geboekt);
    in.boekstukNr = QStringLiteral("000043");
    const Telebankboeking w = BoekTelebankregels(s, in);
    EXPECT_EQ(w.status, Telebankboeking::Status::Geweigerd);
    EXPECT_EQ(w.melding, QStringLiteral("Regel 1 van dit afschrift is al geboekt; er is niets geboekt."));
    const NieuweRegels nieuw = LaatGeboekteRegelsWeg(s.database(), {r});
    EXPECT_EQ(nieuw.overgeslagen, 1);
    EXPECT_EQ(nieuw.documenten, (std::vector<Geboektdocument>{{5, QStringLiteral("000042"), QStringLiteral("2026")}}));

    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE BoekstukNr = '000042'"));
    EXPECT_EQ(LaatGeboekteRegelsWeg(s.database(), {r}).regels.size(), 1u);
    EXPECT_EQ(BoekTelebankregels(s, in).status, Telebankboeking::Status::Geboekt);
    EXPECT_EQ(rijen(QStringLiteral("SELECT Rekening, Boekdatum, Zijde, Bedrag, Bankreferentie, Tegenrekening, Tekst, "
                                   "BoekstukNr FROM Telebankregels ORDER BY rowid")),
              (Rijen{"123456789|20260302|C|10|R-1|1234567|GIFT|000042", "123456789|20260302|C|10|R-1|1234567|GIFT|000043"}));
}

// A statement issued again under the same Stmt/Id with an entry put before the others: its
// entries carry no reference of the bank, so each is known by what it says and not by its
// place; only the inserted one is new.
TEST_F(EenmaalInlezen, ACamtEntryWithoutReferencesIsKnownByWhatItSaysNotByItsPlace)
{
    vulEenmaal(3);
    const CamtPost gift = Post("", "10.00", "Anoniem", "NL20INGB0001234567", "");
    CamtPost collecte = Post("", "5.00", "Collecte", "NL20INGB0001234567", "");
    collecte.transacties[0].omschrijving = QStringLiteral("Collecte");
    leesIn(bestand(Camt053({Afschrift({gift, collecte}, QStringLiteral("500.00"), QStringLiteral("485.00"))}),
                   QStringLiteral("maart.xml")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 2);
    boek(QStringLiteral("000042"));

    CamtPost kaarsen = Post("", "7.00", "Kaarsen", "NL55RABO0300065264", "");
    kaarsen.transacties[0].omschrijving = QStringLiteral("Kaarsen");
    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen. Ze staan in "
                                      "boekstuk 000042 van dagboek Bank."));
    leesIn(bestand(Camt053({Afschrift({kaarsen, gift, collecte}, QStringLiteral("500.00"), QStringLiteral("478.00"))}),
                   QStringLiteral("opnieuw.xml")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    EXPECT_EQ(kolom(Kol::Bedrag), QStringList{"7,00"});
    EXPECT_EQ(kolom(Kol::Tegenrekening), QStringList{"NL55RABO0300065264"});
}

// One statement in the bank's two formats, made here: a payment with the bank's reference in
// both, and two equal gifts without one. Whichever is posted first, the other books nothing;
// the two gifts stay two lines.
class Tweeling : public EenmaalInlezen {
protected:
    QByteArray mt940()
    {
        return Mt940({":20:P260302000000001", ":25:NL44RABO0123456789EUR", ":28C:00061", ":60F:D260301EUR500,00",
                      ":61:260302C242,00NTRFNONREF//R-1",
                      ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/J. Jansen/REMI/Betaling/EREF/NOTPROVIDED",
                      ":61:260302C10,00NTRFNONREF",
                      ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Anoniem/REMI/Betaling/EREF/NOTPROVIDED",
                      ":61:260302C10,00NTRFNONREF",
                      ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Anoniem/REMI/Betaling/EREF/NOTPROVIDED",
                      ":62F:D260302EUR238,00"});
    }
    QByteArray camt()
    {
        const CamtPost huur = Post("R-1", "242.00", "J. Jansen", "NL91ABNA0417164300", "20260001");
        const CamtPost gift = Post("", "10.00", "Anoniem", "NL20INGB0001234567", "");
        return Camt053({Afschrift({huur, gift, gift}, QStringLiteral("500.00"), QStringLiteral("238.00"))});
    }
    void eerstDanAnder(const QByteArray& eerst, const QByteArray& ander)
    {
        vulEenmaal(3);
        leesIn(bestand(eerst, QStringLiteral("eerst.txt")));
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(f->lijst().aantal(), 3);
        boek(QStringLiteral("000042"));
        EXPECT_EQ(geboekt().size(), 3u);
        t.ui.expectMessage(QStringLiteral("3 regels van dit afschrift zijn al geboekt en zijn overgeslagen."));
        leesIn(bestand(ander, QStringLiteral("ander.txt")));
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(f->lijst().aantal(), 0);
        EXPECT_FALSE(f->cmdKoppel->isEnabled());
    }
};

TEST_F(Tweeling, TheCamtFormOfAStatementPostedFromMt940BooksNothing) { eerstDanAnder(mt940(), camt()); }

TEST_F(Tweeling, TheMt940FormOfAStatementPostedFromCamtBooksNothing) { eerstDanAnder(camt(), mt940()); }

// ---- an entry as the bank booked it

// Two references of the bank are one when equal, or equal as far as MT940's 16 places hold the
// longer one of CAMT.053.
TEST(Bankreferentie, ComparedAsTheShorterFormatHoldsIt)
{
    const struct {
        const char *a, *b;
        bool een;
    } gevallen[] = {
        {"R-1", "R-1", true},
        {"2026030200012345678901", "2026030200012345", true}, // cut to 16 places
        {"2026030200012345", "2026030200012345678901", true},
        {"2026030200012345678901", "2026030200012346", false},
        {"2026030200012345678901", "2026030200012345678902", false}, // both whole: they differ
        {"R-1", "R-12", false},                                     // shorter than 16: whole
        {"202603020001234", "2026030200012345678901", false},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ReferentieGelijk(QString::fromUtf8(g.a), QString::fromUtf8(g.b)), g.een) << g.a << " " << g.b;
}

// A batch entry of 1.266,68 (1.157,30 + 109,38): CAMT.053 gives it as one entry with its two
// transactions, ING's MT940 as one line of the total with the entry's reference cut to 16 places.
// Whichever is posted first, the other is the entry already booked; a single line's reference
// cut to 16 places is known too.
class Verzamelpost : public EenmaalInlezen {
protected:
    static constexpr const char* Kenmerk = "2026030200012345678901";
    // The batch and a gift of `gift`.
    QByteArray camt(const char* gift = "10.00")
    {
        CamtPost batch;
        batch.bedrag = QStringLiteral("1266.68");
        batch.kenmerk = QString::fromUtf8(Kenmerk);
        batch.transacties = {{.bedrag = QStringLiteral("1157.30"), .naam = QStringLiteral("Fonds"),
                              .iban = QStringLiteral("NL20INGB0001234567"), .omschrijving = QStringLiteral("Bijdrage")},
                             {.bedrag = QStringLiteral("109.38"), .naam = QStringLiteral("Stichting"),
                              .iban = QStringLiteral("NL39RABO0300065264"), .omschrijving = QStringLiteral("Bijdrage")}};
        CamtAfschrift a = Afschrift({batch, Post("GIFT2026030200000077", gift, "Anoniem", "NL55RABO0300065264", "")},
                                    QStringLiteral("500.00"), {});
        const qint64 eind = -50000 + 126668 + qRound64(QString::fromUtf8(gift).toDouble() * 100);
        a.eind = QStringLiteral("%1.%2").arg(eind / 100).arg(eind % 100, 2, 10, QChar(u'0'));
        a.eindDc = QStringLiteral("CRDT");
        return Camt053({a});
    }
    QByteArray mt940()
    {
        return Mt940({":20:P260302000000001", ":25:NL44RABO0123456789EUR", ":28C:00061", ":60F:D260301EUR500,00",
                      ":61:260302C1266,68NTRFNONREF//2026030200012345",
                      ":86:/TRTP/SEPA OVERBOEKING/REMI/Verzamelboeking",
                      ":61:260302C10,00NTRFNONREF//GIFT202603020000",
                      ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL55RABO0300065264/NAME/Anoniem/REMI/Betaling",
                      ":62F:C260302EUR776,68"});
    }
    void eerstDanAnder(const QByteArray& eerst, int regels, const QByteArray& ander, int skipped)
    {
        vulEenmaal(3);
        leesIn(bestand(eerst, QStringLiteral("eerst.txt")));
        ASSERT_TRUE(t.ui.allShown());
        ASSERT_EQ(f->lijst().aantal(), regels);
        boek(QStringLiteral("000042"));
        const Rijen voor = geboekt();
        t.ui.expectMessage(OvergeslagenMelding(skipped, {QStringLiteral("boekstuk 000042 van dagboek Bank")}));
        leesIn(bestand(ander, QStringLiteral("ander.txt")));
        ASSERT_TRUE(t.ui.allShown());
        EXPECT_EQ(f->lijst().aantal(), 0);
        EXPECT_EQ(geboekt(), voor);
    }
};

TEST_F(Verzamelpost, TheMt940LineOfABatchPostedFromCamtBooksNothing) { eerstDanAnder(camt(), 3, mt940(), 2); }

TEST_F(Verzamelpost, TheCamtBatchOfAnMt940LinePostedBooksNothing) { eerstDanAnder(mt940(), 2, camt(), 3); }

// The bank reissues an entry with an amended amount and the same reference: the line is shown
// changed and named, and is posted only when the treasurer says so.
TEST_F(Verzamelpost, AReissuedEntryWithAnotherAmountIsShownChangedAndPostedOnlyWhenConfirmed)
{
    vulEenmaal(3);
    leesIn(bestand(camt(), QStringLiteral("eerst.xml")));
    ASSERT_TRUE(t.ui.allShown());
    boek(QStringLiteral("000042"));
    const Rijen voor = geboekt();

    // The gift of 10,00 became 12,50.
    const QString gewijzigd = QStringLiteral(
        "Regel 1 van dit afschrift (12,50) heeft het kenmerk van de bank van een boeking die al is geboekt in boekstuk "
        "000042 van dagboek Bank, maar met een ander bedrag: de boeking is nu 12,50, geboekt is 10,00. De bank heeft de "
        "boeking gewijzigd.\r\n\r\n");
    t.ui.expectMessage(QStringLiteral("2 regels van dit afschrift zijn al geboekt en zijn overgeslagen. Ze staan in "
                                      "boekstuk 000042 van dagboek Bank."));
    t.ui.expectMessage(gewijzigd + QStringLiteral("Deze regel wordt alleen geboekt als u dat bij het boeken bevestigt."));
    // The balances see it too.
    t.ui.expectMessage(QStringLiteral("Het saldo van het afschrift na de al geboekte regels (766,68) sluit niet aan op het "
                                      "saldo van het dagboek (776,68)."));
    leesIn(bestand(camt("12.50"), QStringLiteral("opnieuw.xml")));
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(f->lijst().aantal(), 1);
    EXPECT_EQ(kolom(Kol::Koppeling), QStringList{"gewijzigd"});
    klik(f->cmdKoppel);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(kolom(Kol::Koppeling), QStringList{"gewijzigd"});
    f->Usertext[3]->setText(QStringLiteral("3"));
    f->Usertext[4]->setText(QStringLiteral("2 mrt 2026"));
    f->Usertext[5]->setText(QStringLiteral("000043"));
    const QString vraag = gewijzigd + QStringLiteral("Wilt u deze regel toch boeken?");
    t.ui.expectMessage(vraag, ui::vbNo);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(geboekt(), voor);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    // The posting itself refuses it unconfirmed.
    const Telebankboeking w = f->sessie().boek(QStringLiteral("3"), QStringLiteral("2 mrt 2026"), QStringLiteral("000043"), 5);
    EXPECT_EQ(w.status, Telebankboeking::Status::Geweigerd);
    EXPECT_EQ(w.melding, GewijzigdNietGeboektMelding(1));
    EXPECT_EQ(geboekt(), voor);

    t.ui.expectMessage(vraag, ui::vbYes);
    t.ui.expectMessage(TelebankGeboektMelding);
    klik(f->cmdExecute);
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(geboekt().size(), voor.size() + 1);
}

// A single entry's reference that MT940 holds in 16 places is the entry's.
TEST_F(EenmaalInlezen, AnMt940LineWithTheCamtReferenceCutTo16PlacesIsTheLineBooked)
{
    vulEenmaal(3);
    const CamtPost huur = Post("2026030200099988877766", "242.00", "J. Jansen", "NL91ABNA0417164300", "20260001");
    leesIn(bestand(Camt053({Afschrift({huur}, QStringLiteral("500.00"), QStringLiteral("258.00"))}), QStringLiteral("maart.xml")));
    ASSERT_TRUE(t.ui.allShown());
    boek(QStringLiteral("000042"));
    t.ui.expectMessage(QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen. Hij staat in boekstuk "
                                      "000042 van dagboek Bank."));
    leesIn(bestand(Mt940({":20:P260302000000001", ":25:NL44RABO0123456789EUR", ":28C:00061", ":60F:D260301EUR500,00",
                          ":61:260302C242,00NTRFNONREF//2026030200099988",
                          ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/NAME/J. Jansen/REMI/Huur maart/CDTRREF/20260001",
                          ":62F:D260302EUR258,00"}),
                   QStringLiteral("maart.940")));
    ASSERT_TRUE(t.ui.allShown());
    EXPECT_EQ(f->lijst().aantal(), 0);
}

// ---- one file of several statements: each line once

// The same line met in two statements of one file (a statement given twice, or two
// downloads that overlap) is read once; equal lines inside one statement are each a line of
// their own, and each is matched with at most one line of the statements before it.
TEST(EenmaalPerBestand, EachLineOfTheFileOnceAndEqualLinesOfOneStatementEach)
{
    // A line by its letter: x, y and z each their own amount; X is x with the bank's reference
    // "R-1" and Y is x with "R-2" (the same content, two lines of the bank); a is x from another
    // counter account, n is x without one, t is x with another text and p is x's text with
    // other capitals, blanks and punctuation.
    auto regel = [](QChar c, const QString& afschrift) {
        const char* tegen = c == u'a' ? "NL55RABO0300065264" : c == u'n' ? "" : "NL20INGB0001234567";
        const char* tekst = c == u't' ? "Collecte" : c == u'p' ? " g.i-f t!" : "Gift";
        Afschriftregel r = Lijnregel("1", "", "", "", "", tegen, tekst);
        r.rekening = QStringLiteral("NL44RABO0123456789");
        r.boekdatum = QStringLiteral("20260302");
        r.afschrift = afschrift;
        r.bedrag = c == u'y' ? euro(5) : c == u'z' ? euro(7) : euro(10);
        if (c == u'X' || c == u'Y')
            r.bankreferentie = c == u'X' ? QStringLiteral("R-1") : QStringLiteral("R-2");
        r.tag = QString(c);
        return r;
    };
    struct Geval {
        const char* wat;
        std::vector<const char*> afschriften; // the lines of each statement, in file order
        const char* gelezen;                  // the lines read
        int dubbel;                           // the lines read once from two statements
    };
    const std::vector<Geval> gevallen{
        {"one statement", {"xyz"}, "xyz", 0},
        {"a statement given twice", {"xy", "xy"}, "xy", 2},
        {"two downloads that overlap", {"xy", "yz"}, "xyz", 1},
        {"equal lines in one statement", {"xx"}, "xx", 0},
        {"equal lines then one of them again", {"xx", "x"}, "xx", 1},
        {"one line then two of it", {"x", "xx"}, "xx", 1},
        {"equal lines given twice", {"xxy", "xxy"}, "xxy", 3},
        {"the bank's references tell two lines apart", {"XY", "Y"}, "XY", 1},
        {"a reference against none is the same line", {"X", "x"}, "X", 1},
        {"three statements", {"x", "xy", "yz"}, "xyz", 2},
        // Each line of the last statement met once: its second y is a line of its own.
        {"three downloads, the last with a line twice", {"xy", "y", "yy"}, "xyy", 2},
        {"another counter account is another line", {"x", "a"}, "xa", 0},
        {"a counter account against none is the same line", {"x", "n"}, "x", 1},
        {"none against a counter account is the same line", {"n", "x"}, "n", 1},
        {"another text is another line", {"x", "t"}, "xt", 0},
        {"the text without its capitals, blanks and punctuation", {"x", "p"}, "x", 1},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        TestAdministratie t;
        std::vector<Afschriftregel> regels;
        for (std::size_t a = 0; a < g.afschriften.size(); ++a)
            for (const char* c = g.afschriften[a]; *c; ++c)
                regels.push_back(regel(QChar::fromLatin1(*c), QStringLiteral("#%1").arg(a + 1)));
        const NieuweRegels n = LaatGeboekteRegelsWeg(t.session.database(), regels);
        QString gelezen;
        for (const Afschriftregel& r : n.regels)
            gelezen += r.tag;
        EXPECT_EQ(gelezen, QString::fromUtf8(g.gelezen));
        EXPECT_EQ(n.dubbel, g.dubbel);
        EXPECT_EQ(n.overgeslagen, 0);
    }
    EXPECT_EQ(DubbelMelding(2), QStringLiteral("2 regels staan in twee afschriften van dit bestand en zijn één keer ingelezen."));
}

} // namespace
} // namespace tv::test
