// Bank statements across a year-end: a bank journal whose account is an IBAN, its December
// statement posted in 2026, the year-end, and in 2027 the bank's download that reaches back
// into December (CAMT.053 and MT940). The lines already booked in 2026 are left out and their
// document named with its year; the journal keeps its IBAN and its next number, and the
// download's opening balance follows on the journal's balance of the new year. The old year
// reopened still knows what it booked.
#include "banking/Afschriften.h"
#include "banking/Afschriftsessie.h"
#include "banking/Buurjaren.h"
#include "banking/Telebanking.h"
#include "entry/EindejaarsSessie.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "platform/db/BusyTimeout.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"
#include "support/AanwezigKind.h"
#include "support/Administratie.h"
#include "support/Fixture.h"
#include "support/FuseMap.h"
#include "support/DatabaseDump.h"
#include "support/Kindprogramma.h"
#include "support/Wachttijd.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <thread>
#include <mutex>
#include <condition_variable>

namespace tv::test {

using namespace tv::banking;

namespace {

const QString Iban = QStringLiteral("NL44RABO0123456789");

struct Stil : entry::EindejaarsUi {
    void voortgang(int) override {}
    void statusTekst(const QString&) override {}
};

CamtPost Post(const char* kenmerk, const char* datum, const char* bedrag, const char* naam, const char* iban)
{
    CamtPost p;
    p.kenmerk = QString::fromUtf8(kenmerk);
    p.boekdatum = p.valutadatum = QString::fromUtf8(datum);
    p.bedrag = QString::fromUtf8(bedrag);
    p.transacties = {{.naam = QString::fromUtf8(naam), .iban = QString::fromUtf8(iban), .omschrijving = QStringLiteral("Gift")}};
    return p;
}

const CamtPost Kerst = Post("R-1228", "2026-12-28", "10.00", "Anoniem", "NL20INGB0001234567");
const CamtPost Oudjaar = Post("R-1230", "2026-12-30", "5.00", "Collecte", "NL20INGB0001234567");
const CamtPost Nieuwjaar = Post("R-0103", "2027-01-03", "7.00", "Kaarsen", "NL55RABO0300065264");

QByteArray Camt(std::vector<CamtPost> posten, const char* begin, const char* eind)
{
    CamtAfschrift a;
    a.iban = Iban;
    a.begin = QString::fromUtf8(begin);
    a.eind = QString::fromUtf8(eind);
    a.posten = std::move(posten);
    return Camt053({a});
}

// The download of 28 December to 5 January in MT940: the same three lines as the CAMT one.
QByteArray Mt940Overlap()
{
    return Mt940({":20:P270105000000001", ":25:NL44RABO0123456789EUR", ":28C:00001", ":60F:C261227EUR1000,00",
                  ":61:2612281228C10,00NTRFR-1228",
                  ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Anoniem/REMI/Gift/EREF/NOTPROVIDED",
                  ":61:2612301230C5,00NTRFR-1230",
                  ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL20INGB0001234567/BIC/INGBNL2A/NAME/Collecte/REMI/Gift/EREF/NOTPROVIDED",
                  ":61:2701030103C7,00NTRFR-0103",
                  ":86:/TRTP/SEPA OVERBOEKING/IBAN/NL55RABO0300065264/BIC/RABONL2U/NAME/Kaarsen/REMI/Gift/EREF/NOTPROVIDED",
                  ":62F:C270105EUR1022,00"});
}

void SchrijfBestand(const QString& pad, const QByteArray& inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhoud);
}

struct Gelezen {
    Leesuitkomst uitkomst;
    int regels = 0;
    QStringList meldingen;
};
// The file read for the bank journal 5, with the journal's balance as the window gives it.
Gelezen LeesAfschrift(Session& s, Afschriftsessie& sessie, const QString& pad, BankFormaat formaat)
{
    const auto dagboek = VulDagboekVelden(s, 5);
    EXPECT_TRUE(dagboek.has_value());
    Leesopdracht o;
    o.pad = pad;
    o.formaat = formaat;
    o.eigenRekening = dagboek ? dagboek->rekening : QString();
    o.dagboeksaldo = dagboek ? dagboek->beginsaldo : std::nullopt;
    Gelezen g{sessie.lees(o), 0, {}};
    g.regels = sessie.aantal();
    for (const auto& m : g.uitkomst.meldingen)
        g.meldingen << m.melding;
    return g;
}
// The lines read matched and posted in journal 5 under its next number.
Telebankboeking BoekAfschrift(Session& s, Afschriftsessie& sessie, const QString& periode, const QString& datum)
{
    sessie.koppel(KoppelRekeningenVan(s), false);
    const auto dagboek = VulDagboekVelden(s, 5);
    return sessie.boek(periode, datum, dagboek ? dagboek->boekstuknr : QString(), 5);
}

class Jaarwissel : public ::testing::Test {
protected:
    Jaarwissel() : s(t.session)
    {
        s.PositiesBoeknr = 6;
        s.PositiesGrbnr = 4;
        s.RootPad = t.root();
        Administratie a(s);
        a.instellingen({.boekjaar = QStringLiteral("2026"), .positiesBoeknr = 6, .debiteuren = QStringLiteral("1300"),
                        .crediteuren = QStringLiteral("1600"), .uitzoeken = QStringLiteral("1999"), .positiesGrbnr = 4,
                        .telebank = 3})
            .rekening(QStringLiteral("0900"), QStringLiteral("Algemene reserve"))
            .rekening(QStringLiteral("1100"), QStringLiteral("Bank"), {.beginD = euro(1000)})
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("1600"), QStringLiteral("Crediteuren"))
            .rekening(QStringLiteral("1999"), QStringLiteral("Uitzoeken"))
            .dagboek(5, QStringLiteral("Bank"),
                     {.reknr = QStringLiteral("1100"), .boekstukNr = QStringLiteral("41"), .periode = QStringLiteral("12"),
                      .bankrekening = Iban, .saldoControle = true});
        a.klaar();
        s.database().execute(QStringLiteral("UPDATE UserGegevens SET GrbrekResultaat = '0900'"));
        s.database().execute(QStringLiteral("INSERT INTO AdminGegevens (Administratienummer, Boekjaar) VALUES ('01', '2026')"));
    }

    // The file read for the bank journal, with the journal's balance as the window gives it.
    Gelezen lees(Afschriftsessie& sessie, const QByteArray& inhoud, BankFormaat formaat, const QString& naam)
    {
        const QString pad = t.root() + naam;
        SchrijfBestand(pad, inhoud);
        return LeesAfschrift(s, sessie, pad, formaat);
    }
    Telebankboeking boek(Afschriftsessie& sessie, const QString& periode, const QString& datum)
    {
        return BoekAfschrift(s, sessie, periode, datum);
    }
    // December's statement posted in 2026 as document 000042.
    void boekDecember()
    {
        Afschriftsessie sessie(s);
        const Gelezen g = lees(sessie, Camt({Kerst, Oudjaar}, "1000.00", "1015.00"), BankFormaat::Rabobank,
                               QStringLiteral("december.xml"));
        ASSERT_EQ(g.uitkomst.status, Leesuitkomst::Status::Gelezen);
        ASSERT_EQ(g.regels, 2);
        EXPECT_EQ(g.meldingen, QStringList{});
        ASSERT_EQ(boek(sessie, QStringLiteral("12"), QStringLiteral("31 dec 2026")).status, Telebankboeking::Status::Geboekt);
    }
    // The year in `pad` opened in the session.
    void openJaar(const QString& pad, const QString& jaar)
    {
        s.CloseAdministratieDatabase();
        s.DataPad = pad;
        s.HuidigBoekjaar = jaar;
        ASSERT_TRUE(s.OpenAdministratieDatabase());
    }
    QString een(const QString& sql)
    {
        auto q = s.database().query(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

    TestAdministratie t{QStringLiteral("01"), QStringLiteral("2026")};
    Session& s;
    Stil stil;
};

const QString AlInVorigJaar = QStringLiteral(
    "2 regels van dit afschrift zijn al geboekt en zijn overgeslagen. Ze staan in boekstuk 000042 van dagboek Bank (2026).");

struct Geval {
    const char* naam;
    bool metBalans;
    bool mt940;
};

class JaarwisselGeval : public Jaarwissel, public ::testing::WithParamInterface<Geval> {};

TEST_P(JaarwisselGeval, TheNewYearsDownloadBooksOnlyItsOwnLinesAndNamesDecembersDocument)
{
    const Geval g = GetParam();
    boekDecember();
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    if (g.metBalans)
        entry::CreateBoekjaarMetBalans(s, stil);
    else
        entry::CreateBoekjaarLeeg(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_EQ(s.HuidigBoekjaar, QStringLiteral("2027"));

    // The journal in the new year: its IBAN, the number after December's document, and the
    // balance it closed 2026 on (none after the empty year-end).
    const auto dagboek = VulDagboekVelden(s, 5);
    ASSERT_TRUE(dagboek.has_value());
    EXPECT_EQ(dagboek->rekening, Iban);
    EXPECT_EQ(dagboek->boekstuknr, QStringLiteral("000043"));
    EXPECT_EQ(dagboek->beginsaldo, g.metBalans ? euro(1015) : Currency());

    Afschriftsessie sessie(s);
    const Gelezen l = g.mt940 ? lees(sessie, Mt940Overlap(), BankFormaat::Ing, QStringLiteral("overlap.sta"))
                              : lees(sessie, Camt({Kerst, Oudjaar, Nieuwjaar}, "1000.00", "1022.00"),
                                     BankFormaat::Rabobank, QStringLiteral("overlap.xml"));
    ASSERT_EQ(l.uitkomst.status, Leesuitkomst::Status::Gelezen);
    ASSERT_EQ(l.regels, 1);
    EXPECT_EQ(sessie.regels()[0].boekdatum, QStringLiteral("20270103"));
    QStringList verwacht{AlInVorigJaar};
    if (!g.metBalans)
        verwacht << QStringLiteral("Het saldo van het afschrift na de al geboekte regels (1.015,00) sluit niet aan op het "
                                   "saldo van het dagboek (0,00).");
    EXPECT_EQ(l.meldingen, verwacht);
    ASSERT_EQ(boek(sessie, QStringLiteral("1"), QStringLiteral("5 jan 2027")).status, Telebankboeking::Status::Geboekt);
    EXPECT_EQ(een(QStringLiteral("SELECT COUNT(*) FROM GrootboekMutaties WHERE GrootboekReknr = '1999' AND DagboekKode = 5")),
              QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Jaarwissel, JaarwisselGeval,
                         ::testing::Values(Geval{"MetBalansCamt", true, false}, Geval{"MetBalansMt940", true, true},
                                           Geval{"LeegCamt", false, false}, Geval{"LeegMt940", false, true}),
                         [](const auto& i) { return std::string(i.param.naam); });

const CamtPost Laat = Post("R-1231", "2026-12-31", "3.00", "Bloemen", "NL55RABO0300065264");

// 2026 reopened after the year-end: a late statement of 30 and 31 December is read there (the
// line of the 30th, booked before, left out) and its new line booked in 2026; the download of
// 2027 then holds both years' lines and books only January's, naming both documents of 2026.
// And the other way: December's line booked in 2027 (named there as of another year) is not
// booked again when 2026 is reopened.
TEST_F(Jaarwissel, ALateStatementOfTheOldYearAndTheNewYearsDownloadBookEachLineOnce)
{
    boekDecember();
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    entry::CreateBoekjaarMetBalans(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    const QString jaar2027 = s.DataPad;
    openJaar(t.yearDir(), QStringLiteral("2026"));
    {
        Afschriftsessie sessie(s);
        const Gelezen l = lees(sessie, Camt({Oudjaar, Laat}, "1010.00", "1018.00"), BankFormaat::Rabobank,
                               QStringLiteral("laat.xml"));
        ASSERT_EQ(l.regels, 1);
        EXPECT_EQ(l.meldingen, QStringList{QStringLiteral("1 regel van dit afschrift is al geboekt en is overgeslagen. "
                                                          "Hij staat in boekstuk 000042 van dagboek Bank.")});
        t.ui.expectMessage(entry::SaldoOvergebrachtVraag(QStringLiteral("2027")), ui::vbYes);
        t.ui.expectMessage(QStringLiteral("De eindbalans is overgezet naar het boekjaar 2027"));
        ASSERT_EQ(boek(sessie, QStringLiteral("12"), QStringLiteral("31 dec 2026")).status, Telebankboeking::Status::Geboekt);
        ASSERT_TRUE(t.ui.allShown());
    }

    openJaar(jaar2027, QStringLiteral("2027"));
    EXPECT_EQ(VulDagboekVelden(s, 5)->beginsaldo, euro(1018));
    {
        Afschriftsessie sessie(s);
        const Gelezen l = lees(sessie, Camt({Kerst, Oudjaar, Laat, Nieuwjaar}, "1000.00", "1025.00"),
                               BankFormaat::Rabobank, QStringLiteral("overlap.xml"));
        ASSERT_EQ(l.regels, 1);
        EXPECT_EQ(sessie.regels()[0].boekdatum, QStringLiteral("20270103"));
        EXPECT_EQ(l.meldingen, QStringList{QStringLiteral("3 regels van dit afschrift zijn al geboekt en zijn overgeslagen. "
                                                          "Ze staan in boekstuk 000042 van dagboek Bank (2026) en boekstuk "
                                                          "000043 van dagboek Bank (2026).")});
    }

    // A line of 29 December that only the new year's download held, booked in 2027.
    const CamtPost Vergeten = Post("R-1229", "2026-12-29", "2.00", "Koffie", "NL55RABO0300065264");
    {
        Afschriftsessie sessie(s);
        const Gelezen l = lees(sessie, Camt({Vergeten}, "1018.00", "1020.00"), BankFormaat::Rabobank,
                               QStringLiteral("vergeten.xml"));
        ASSERT_EQ(l.regels, 1);
        // Money of the old year that would go into the new one is named, not booked without a word.
        EXPECT_EQ(l.meldingen, QStringList{QStringLiteral("1 regel van dit afschrift heeft een boekdatum buiten het boekjaar "
                                                          "2027 (29 dec 2026); hij wordt in dit boekjaar geboekt, tenzij u "
                                                          "hem uit de lijst verwijdert.")});
        ASSERT_EQ(boek(sessie, QStringLiteral("1"), QStringLiteral("5 jan 2027")).status, Telebankboeking::Status::Geboekt);
    }
    openJaar(t.yearDir(), QStringLiteral("2026"));
    {
        Afschriftsessie sessie(s);
        const Gelezen l = lees(sessie, Camt({Vergeten}, "1018.00", "1020.00"), BankFormaat::Rabobank,
                               QStringLiteral("vergeten.xml"));
        EXPECT_EQ(l.regels, 0);
    }
}

// The new year holds copies of the old year's lines, which its year-end brought along; they
// are not what the new year booked. December's document removed in 2026, December's statement
// read there again books both lines anew.
TEST_F(Jaarwissel, TheOldYearsLinesThatTheNewYearHoldsAsCopiesAreNotBookedThere)
{
    boekDecember();
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    entry::CreateBoekjaarMetBalans(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    ASSERT_NE(een(QStringLiteral("SELECT COUNT(*) FROM Telebankregels")), QStringLiteral("0"));
    openJaar(t.yearDir(), QStringLiteral("2026"));
    // Only the document's mutations go: the journal keeps the balance it closed December on.
    s.database().execute(QStringLiteral("DELETE FROM GrootboekMutaties WHERE BoekstukNr = '000042' AND DagboekKode = 5"));
    Afschriftsessie sessie(s);
    const Gelezen l = lees(sessie, Camt({Kerst, Oudjaar}, "1015.00", "1030.00"), BankFormaat::Rabobank,
                           QStringLiteral("december.xml"));
    EXPECT_EQ(l.uitkomst.status, Leesuitkomst::Status::Gelezen);
    EXPECT_EQ(l.regels, 2);
    EXPECT_EQ(l.meldingen, QStringList{});
}

// A year beside the open one whose database is damaged cannot say what it booked: the read
// names it and reads the lines all the same.
TEST_F(Jaarwissel, AYearBesideWhoseDatabaseCannotBeReadIsNamed)
{
    ASSERT_TRUE(QDir().mkpath(t.root() + QStringLiteral("012025")));
    QFile kapot(t.root() + QStringLiteral("012025/TresvanaDB.mdb"));
    ASSERT_TRUE(kapot.open(QIODevice::WriteOnly));
    kapot.write("geen database");
    kapot.close();
    Afschriftsessie sessie(s);
    const Gelezen l = lees(sessie, Camt({Kerst, Oudjaar}, "1000.00", "1015.00"), BankFormaat::Rabobank,
                           QStringLiteral("december.xml"));
    EXPECT_EQ(l.regels, 2);
    EXPECT_EQ(l.meldingen, QStringList{QStringLiteral("Het boekjaar 2025 kon niet worden gelezen; regels van dit afschrift "
                                                      "die daar al zijn geboekt, zijn niet herkend.")});
}

// Each year reads a statement of December before the other one posts it: the posting in the
// year that read first finds the lines booked beside it and refuses the whole statement,
// naming that year, with nothing written. While another program writes in the year beside,
// the posting waits for it and is then refused as busy; once it is done, the posting goes.
TEST_F(Jaarwissel, APostingRefusesTheLinesTheYearBesideBookedSinceTheReadAndWaitsForItsWriter)
{
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    entry::CreateBoekjaarMetBalans(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    const QString jaar2027 = s.DataPad;
    const QString nieuwjaarsvraag = entry::SaldoOvergebrachtVraag(QStringLiteral("2027"));
    {
        Afschriftsessie nieuw(s);
        ASSERT_EQ(lees(nieuw, Camt({Kerst, Oudjaar}, "1000.00", "1015.00"), BankFormaat::Rabobank,
                       QStringLiteral("december.xml")).regels, 2);
        openJaar(t.yearDir(), QStringLiteral("2026"));
        Afschriftsessie oud(s);
        ASSERT_EQ(lees(oud, Camt({Kerst, Oudjaar}, "1000.00", "1015.00"), BankFormaat::Rabobank,
                       QStringLiteral("december.xml")).regels, 2);
        t.ui.expectMessage(nieuwjaarsvraag, ui::vbNo);
        ASSERT_EQ(boek(oud, QStringLiteral("12"), QStringLiteral("31 dec 2026")).status, Telebankboeking::Status::Geboekt);
        ASSERT_TRUE(t.ui.allShown());

        openJaar(jaar2027, QStringLiteral("2027"));
        const QString voor = dumpDatabase(s.database());
        const Telebankboeking r = boek(nieuw, QStringLiteral("1"), QStringLiteral("5 jan 2027"));
        EXPECT_EQ(r.status, Telebankboeking::Status::Geweigerd);
        EXPECT_EQ(r.melding, AlInAnderJaarGeboektMelding(1, QStringLiteral("2026")));
        EXPECT_EQ(dumpDatabase(s.database()), voor);
    }
    {
        // The other way round: a late line read in 2026, booked in 2027 first.
        openJaar(t.yearDir(), QStringLiteral("2026"));
        Afschriftsessie oud(s);
        ASSERT_EQ(lees(oud, Camt({Laat}, "1015.00", "1018.00"), BankFormaat::Rabobank, QStringLiteral("laat.xml")).regels, 1);
        openJaar(jaar2027, QStringLiteral("2027"));
        Afschriftsessie nieuw(s);
        ASSERT_EQ(lees(nieuw, Camt({Laat}, "1015.00", "1018.00"), BankFormaat::Rabobank, QStringLiteral("laat.xml")).regels, 1);
        ASSERT_EQ(boek(nieuw, QStringLiteral("1"), QStringLiteral("5 jan 2027")).status, Telebankboeking::Status::Geboekt);

        openJaar(t.yearDir(), QStringLiteral("2026"));
        const QString voor = dumpDatabase(s.database());
        const Telebankboeking r = boek(oud, QStringLiteral("12"), QStringLiteral("31 dec 2026"));
        EXPECT_EQ(r.status, Telebankboeking::Status::Geweigerd);
        EXPECT_EQ(r.melding, AlInAnderJaarGeboektMelding(1, QStringLiteral("2027")));
        EXPECT_EQ(dumpDatabase(s.database()), voor);
    }

    // Another program writes in 2027 while January's line is posted in 2026.
    Afschriftsessie sessie(s);
    ASSERT_EQ(lees(sessie, Camt({Nieuwjaar}, "1018.00", "1025.00"), BankFormaat::Rabobank, QStringLiteral("jan.xml")).regels, 1);
    const QString voor = dumpDatabase(s.database());
    {
        KorteWachttijd kort(100);
        auto ander = db::Database::open(jaar2027 + QStringLiteral("TresvanaDB.mdb"));
        db::Transaction schrijft(*ander);
        const Telebankboeking r = boek(sessie, QStringLiteral("12"), QStringLiteral("31 dec 2026"));
        EXPECT_EQ(r.status, Telebankboeking::Status::Geweigerd);
        EXPECT_EQ(r.melding, common::BezetTekst(NietsGeboektTekst));
        EXPECT_EQ(dumpDatabase(s.database()), voor);
    }
    t.ui.expectMessage(nieuwjaarsvraag, ui::vbNo);
    EXPECT_EQ(boek(sessie, QStringLiteral("12"), QStringLiteral("31 dec 2026")).status, Telebankboeking::Status::Geboekt);
    EXPECT_TRUE(t.ui.allShown());
}

// ---- two programs at the turn of the year

const char* const KindRoot = "TV_JAARWISSEL_ROOT";
const char* const KindBestand = "TV_JAARWISSEL_BESTAND";
constexpr int Decemberregels = 200;

// The statement of round `ronde`: 200 lines of the last days of December, each with a bank
// reference of its own.
QByteArray Decemberafschrift(int ronde)
{
    std::vector<CamtPost> posten;
    for (int i = 0; i < Decemberregels; ++i) {
        const QByteArray kenmerk = QStringLiteral("R-%1-%2").arg(ronde).arg(i).toUtf8();
        const QByteArray datum = QStringLiteral("2026-12-%1").arg(20 + i % 12).toUtf8();
        posten.push_back(Post(kenmerk.constData(), datum.constData(), "1.00", "Collecte", "NL20INGB0001234567"));
    }
    return Camt(std::move(posten), "1000.00", "1200.00");
}

// Run only as the second program: the new year 2027 of the parent's administration reads the
// statement, says so, waits for the parent's word and posts it.
TEST(StatementYearTurnChild, Program)
{
    const QString root = qEnvironmentVariable(KindRoot);
    if (root.isEmpty())
        GTEST_SKIP() << "only as the second program";
    KindSessie k(root, QStringLiteral("01"), QStringLiteral("2027"));
    k.s.PositiesBoeknr = 6;
    k.s.PositiesGrbnr = 4;
    ASSERT_TRUE(k.s.OpenAdministratieDatabase());
    Afschriftsessie sessie(k.s);
    const Gelezen g = LeesAfschrift(k.s, sessie, qEnvironmentVariable(KindBestand), BankFormaat::Rabobank);
    MeldAanOuder("GELEZEN " + QByteArray::number(g.regels));
    WachtOpOuder();
    const Telebankboeking b = BoekAfschrift(k.s, sessie, QStringLiteral("1"), QStringLiteral("5 jan 2027"));
    MeldAanOuder(b.status == Telebankboeking::Status::Geboekt ? QByteArray("UITKOMST GEBOEKT")
                                                               : "UITKOMST GEWEIGERD " + b.melding.toUtf8());
}

// The old year 2026 reopened here and the new year 2027 in a second program read one statement
// of December, and both post it at once: each line is booked in one year, the other program's
// posting is refused.
TEST_F(Jaarwissel, OneStatementPostedAtOnceInTheOldAndTheNewYearBooksEachLineOnce)
{
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    entry::CreateBoekjaarMetBalans(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    const QString jaar2027 = s.DataPad;
    openJaar(t.yearDir(), QStringLiteral("2026"));
    auto geboekt = [&](const QString& map, const QString& jaar, int ronde) {
        auto d = db::Database::open(map + QStringLiteral("TresvanaDB.mdb"));
        auto q = d->query(QStringLiteral("SELECT COUNT(*) FROM Telebankregels WHERE Boekingsjaar = ? AND Bankreferentie "
                                         "LIKE ?"),
                          {db::Value(jaar), db::Value(QStringLiteral("R-%1-%").arg(ronde))});
        return q.next() ? q.value(0).toInt32() : -1;
    };
    for (int ronde = 1; ronde <= 3; ++ronde) {
        SCOPED_TRACE(ronde);
        const QString pad = t.root() + QStringLiteral("december-%1.xml").arg(ronde);
        SchrijfBestand(pad, Decemberafschrift(ronde));
        auto kind = StartKindprogramma(QStringLiteral("StatementYearTurnChild.Program"),
                                       {{QLatin1String(KindRoot), t.root()}, {QLatin1String(KindBestand), pad}},
                                       "GELEZEN " + QByteArray::number(Decemberregels));
        ASSERT_TRUE(kind);
        Afschriftsessie sessie(s);
        ASSERT_EQ(LeesAfschrift(s, sessie, pad, BankFormaat::Rabobank).regels, Decemberregels);

        // Both post at once; a posting here into the carried year asks to carry it again.
        t.ui.expectMessage(entry::SaldoOvergebrachtVraag(QStringLiteral("2027")), ui::vbNo);
        kind->write("GA\n");
        kind->waitForBytesWritten();
        // In the second round the other program has a head start of a few milliseconds.
        if (ronde == 2)
            QThread::msleep(5);
        const Telebankboeking hier = boek(sessie, QStringLiteral("12"), QStringLiteral("31 dec 2026"));
        QByteArray uit;
        ASSERT_TRUE(WachtOpKind(*kind, "UITKOMST", uit)) << uit.toStdString();
        kind->waitForFinished();
        uit += kind->readAllStandardOutput();
        const bool daarGeboekt = uit.contains("UITKOMST GEBOEKT");
        const bool hierGeboekt = hier.status == Telebankboeking::Status::Geboekt;
        EXPECT_EQ(t.ui.allShown(), hierGeboekt);
        t.ui.clear();

        const int in2026 = geboekt(t.yearDir(), QStringLiteral("2026"), ronde);
        const int in2027 = geboekt(jaar2027, QStringLiteral("2027"), ronde);
        EXPECT_EQ(in2026 + in2027, Decemberregels) << in2026 << " in 2026, " << in2027 << " in 2027";
        EXPECT_NE(hierGeboekt, daarGeboekt) << hier.melding.toStdString() << "\n" << uit.toStdString();
        EXPECT_EQ(in2026, hierGeboekt ? Decemberregels : 0);
        EXPECT_EQ(in2027, daarGeboekt ? Decemberregels : 0);
        // The one that came second names the year that booked the statement.
        if (hierGeboekt)
            EXPECT_TRUE(uit.contains("UITKOMST GEWEIGERD " + AlInAnderJaarGeboektMelding(1, QStringLiteral("2026")).toUtf8()))
                << uit.toStdString();
        else
            EXPECT_EQ(hier.melding, AlInAnderJaarGeboektMelding(1, QStringLiteral("2027")));
    }
}

// A year beside the open one that another connection holds under a write lock (a year-end or a
// restore there) does not hold up the read: it is named as not read, at once, however long the
// lock is held; the read waited for it a whole busy timeout at every statement.
TEST_F(Jaarwissel, AYearBesideThatAnotherConnectionHoldsUnderAWriteLockIsNamedWithoutWaitingForIt)
{
    ASSERT_TRUE(QDir().mkpath(t.root() + QStringLiteral("012025")));
    const QString ander = t.root() + QStringLiteral("012025/TresvanaDB.mdb");
    ASSERT_TRUE(QFile::copy(s.database().path(), ander));
    // Every connection of this test waits a minute for a lock, as long as a person would.
    db::setStandaardBusyTimeout(60000);
    struct Terug {
        ~Terug() { db::setStandaardBusyTimeout(10000); }
    } terug;
    std::mutex m;
    std::condition_variable cv;
    bool vast = false, klaar = false;
    std::thread houder([&] {
        auto d = db::Database::open(ander);
        d->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        std::unique_lock<std::mutex> l(m);
        vast = true;
        cv.notify_all();
        // Until the read is done, or at most half a minute (a read that waits for the lock then
        // finds the year readable, and the test fails on what it names).
        cv.wait_for(l, std::chrono::seconds(30), [&] { return klaar; });
        d->execute(QStringLiteral("ROLLBACK"));
    });
    {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return vast; });
    }
    Afschriftsessie sessie(s);
    const Gelezen l = lees(sessie, Camt({Kerst, Oudjaar}, "1000.00", "1015.00"), BankFormaat::Rabobank,
                           QStringLiteral("december.xml"));
    {
        std::lock_guard<std::mutex> g(m);
        klaar = true;
    }
    cv.notify_all();
    houder.join();
    EXPECT_EQ(l.regels, 2);
    EXPECT_EQ(l.meldingen, QStringList{QStringLiteral("Het boekjaar 2025 kon niet worden gelezen; regels van dit afschrift "
                                                      "die daar al zijn geboekt, zijn niet herkend.")});
}

// ---- a year beside held alone by a program on another way to the folder

TEST(PresenceChild, Program) { DraaiAanwezigKind(); }

// This program reaches the books through one FUSE mount, a second program (another process)
// through another and holds the year beside alone there: the lock this program would take
// there does not reach that program, nor would a read there see its writes whole. The read
// names that year and who has it; the posting is refused naming them, with nothing booked;
// once that program has closed the year, the posting goes. The year after and the year before.
TEST_F(Jaarwissel, AYearBesideHeldAloneThroughAnotherMountRefusesThePostingNamingWhoHasIt)
{
    TV_FUSE_NODIG();
    t.ui.expectMessage(entry::NieuwJaarGeopendTekst);
    entry::CreateBoekjaarMetBalans(s, stil);
    ASSERT_TRUE(t.ui.allShown());
    s.CloseAdministratieDatabase();
    QTemporaryDir punten;
    FuseMap een(t.root(), punten.filePath(QStringLiteral("een")));
    FuseMap twee(t.root(), punten.filePath(QStringLiteral("twee")));
    if (!een.gekoppeld() || !twee.gekoppeld())
        GTEST_SKIP() << "no FUSE mount can be made here: " << (een.gekoppeld() ? twee : een).fout().toStdString();
    s.RootPad = twee.pad();
    const QString wie = InGebruikBijKind(QStringLiteral("marie"));

    struct Geval {
        const char* hier;
        const char* daar;
        const char* periode;
        const char* datum;
        std::vector<CamtPost> posten;
        const char* begin;
        const char* eind;
    };
    const Geval gevallen[] = {{"2026", "2027", "12", "31 dec 2026", {Kerst, Oudjaar}, "1000.00", "1015.00"},
                              {"2027", "2026", "1", "5 jan 2027", {Nieuwjaar}, "1015.00", "1022.00"}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.hier);
        const QString hier = QString::fromLatin1(g.hier), daar = QString::fromLatin1(g.daar);
        openJaar(twee.pad() + QStringLiteral("01") + hier + u'/', hier);
        QByteArray antwoord;
        auto kind = StartAanwezigKind(een.pad() + QStringLiteral("01") + daar + u'/', QStringLiteral("marie"), antwoord);
        ASSERT_EQ(antwoord, "OPEN");

        Afschriftsessie sessie(s);
        const Gelezen l = lees(sessie, Camt(g.posten, g.begin, g.eind), BankFormaat::Rabobank,
                               QStringLiteral("afschrift-%1.xml").arg(hier));
        ASSERT_EQ(l.regels, int(g.posten.size()));
        EXPECT_TRUE(l.meldingen.contains(QStringLiteral("Het boekjaar ") + daar
                                         + QStringLiteral(" is op dit moment elders in gebruik; regels van dit afschrift "
                                                          "die daar al zijn geboekt, zijn niet herkend.")
                                         + CrLf + wie))
            << l.meldingen.join(u'\n').toStdString();

        const QString voor = dumpDatabase(s.database());
        const Telebankboeking r = boek(sessie, QString::fromLatin1(g.periode), QString::fromLatin1(g.datum));
        EXPECT_EQ(r.status, Telebankboeking::Status::Geweigerd);
        EXPECT_EQ(r.melding, QStringLiteral("Het boekjaar ") + daar
                                 + QStringLiteral(" is op dit moment elders in gebruik; er is niets geboekt.") + CrLf + wie);
        EXPECT_EQ(dumpDatabase(s.database()), voor);

        ASSERT_EQ(VraagKind(*kind, "SLUIT"), "DICHT");
        kind->waitForFinished(30000);
        // 2026 is carried into 2027: a posting there asks to carry it again.
        if (hier == u"2026")
            t.ui.expectMessage(entry::SaldoOvergebrachtVraag(QStringLiteral("2027")), ui::vbNo);
        const Telebankboeking na = boek(sessie, QString::fromLatin1(g.periode), QString::fromLatin1(g.datum));
        EXPECT_EQ(na.status, Telebankboeking::Status::Geboekt) << na.melding.toStdString();
        EXPECT_TRUE(t.ui.allShown());
        t.ui.clear();
    }
    s.CloseAdministratieDatabase();
}

} // namespace

} // namespace tv::test
