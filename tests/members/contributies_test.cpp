// Contribution claims: the run with its open items, balances, mutations, counters and last
// invoice number; its refusals and failures, which write nothing; the check chain and the
// fields of the screen driven through its widgets; and the printed overview.
#include "members/ContributieFixture.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"

#include "common/tabellen/Dagboeken.h"
#include "members/Contributies.h"
#include "members/ContributiesRapport.h"
#include "members/frmContributies.h"
#include "members/frmSchonen.h"
#include "common/Schermregels.h"
#include "shell/Dispatch.h"
#include "support/GetypteBedragen.h"
#include "support/PaginaDump.h"
#include "support/Uitgesteld.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::members;


// Drives the contribution claims at three levels against one test administration: the run
// MaakContributies itself, the field checks as plain functions, and the screen frmContributies
// through its widgets. An order goes in, and the items, balances, mutations and counters are read
// back with SQL as rows joined by "|". A test first calls boek(), which fills the administration
// and notes the books; TearDown compares the ledger and relations with that note. Rows added later
// that change balances need neemBoeken() again. The printed overview is compared with golden
// pages.
class ContributionClaims : public ContributieTest {
protected:
    // The defaults fit the fixture: 501 is one above the last invoice number 500, and group 3 has
    // three relations, so a run gives 501 to 503 and a total of 3 x 12.50 = 37.50.
    ContributieOpdracht opdracht(const QString& start = QStringLiteral("501"), Currency bedrag = euro(12.5), int groep = 3)
    {
        ContributieOpdracht o;
        // Document number 0042 follows the 0041 stored with journal 5. Period 0 differs from the
        // journal's period 3, so a test can see which of the two was booked.
        o.kop = {.dagboekKode = 5, .periode = 0, .boekstukNr = QStringLiteral("0042"),
                 .boekingsDatum = QStringLiteral("20120301"), .omschrijving = QStringLiteral("Contributie 2012"),
                 .boekjaar = QStringLiteral("2012")};
        // Both accounts are part of the order: the total is debited to the first and credited to
        // the second.
        o.dagboekReknr = QStringLiteral("1300");
        o.opbrengstReknr = QStringLiteral("8100");
        o.startnummer = start;
        o.faktuurdatum = QStringLiteral("20120201");
        o.bedrag = bedrag;
        o.relatiegroep = groep;
        return o;
    }
    // Ordered by rowid, so the list also shows the order in which the run wrote the items.
    QStringList posten()
    {
        return rijen(QStringLiteral("SELECT Faktuurnr, relnr, Relsoort, Faktuurnrindex, Faktuurdatum, Faktuurbedrag, "
                                    "bedragbetaald, Betaaldatum, BtwBedrag, AfboekingsBedrag FROM OpenstaandePosten "
                                    "ORDER BY rowid"));
    }
    // Takes the relations of every group, so that a relation the run should have left alone shows
    // up in the same comparison.
    QStringList relaties()
    {
        return rijen(QStringLiteral("SELECT relnr, SALDO, omzetlopendjaar, MutatieDatum FROM RelatieGegevens ORDER BY relnr"));
    }
    // In order of writing: the debit line on the journal's account comes first, then the credit
    // line on the revenue account.
    QStringList mutaties()
    {
        return rijen(QStringLiteral("SELECT GrootboekReknr, DCKode, Bedrag, BTWEXBedrag, Kostenplaats, BTWKODE, BtwBedrag, "
                                    "Subadministratie, Boekingsjaar, Periode, DagboekKode, BoekstukNr, BoekingsDatum, "
                                    "Omschrijving, RelatieNr, Faktuurnr, BTWRekNr, grbkstplindex, DagboekBoekdatum, "
                                    "GrbrekBoekdatum FROM GrootboekMutaties ORDER BY rowid"));
    }
};

// Looks only at the dispatch table: the menu identifier must lead to the form's name. No window is
// opened here.
TEST_F(ContributionClaims, TheMenuEntryOpensTheScreen)
{
    const shell::ToolActie* a = shell::ZoekToolActie(QStringLiteral("ID_Contributiebeheer"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->formulier, QStringLiteral("frmContributies"));
}

// The whole result of one run. Relations 1001, 1002 and 1003 get the numbers 501, 502 and 503.
// Faktuurnrindex is the invoice number followed by the relation kind: 501 with kind 0 gives 5010,
// and 503 with kind 1 gives 5031.
TEST_F(ContributionClaims, ARunClaimsEveryRelationOfTheGroupInNumberOrder)
{
    boek();
    const ContributieRun r = MaakContributies(s, opdracht());
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    EXPECT_EQ(r.melding, QStringLiteral("De openstaande posten zijn aangemaakt."));
    EXPECT_EQ(r.eerste, 501);
    EXPECT_EQ(r.laatste, 503);
    EXPECT_EQ(r.aantal, 3);
    EXPECT_EQ(r.totaal, euro(37.5));
    EXPECT_EQ(r.volgendNummer, QStringLiteral("504"));
    EXPECT_EQ(r.laatsteRelnr, QStringLiteral("1003"));
    // The deactivated relation and the creditor too; nothing in another group.
    EXPECT_EQ(posten(), QStringList({"501|1001|0|5010|20120201|12.5|0||0|0", "502|1002|0|5020|20120201|12.5|0||0|0",
                                     "503|1003|1|5031|20120201|12.5|0||0|0"}));
    // The claim is added to both the balance and the turnover of the year. MutatieDatum is the day
    // of the test clock, 15 March, and not the booking date of 1 March. Relation 2001 in group 4
    // keeps its empty date.
    EXPECT_EQ(relaties(), QStringList({"1001|12.5|12.5|20120315", "1002|12.5|12.5|20120315",
                                       "1003|12.5|12.5|20120315", "2001|0|0|"}));
    // Period 0 still goes to the running columns.
    EXPECT_EQ(mutaties(),
              QStringList({"1300|D|37.5|37.5|-1|-1|0|-1|2012|0|5|0042|20120301|Contributie 2012||||130000| 520120301|"
                           "130020120301",
                           "8100|C|37.5|37.5|-1|-1|0|-1|2012|0|5|0042|20120301|Contributie 2012||||810000| 520120301|"
                           "810020120301"}));
    // The opening balances stay 0 on both accounts; the total of 37.50 stands once on the debit
    // side and once on the credit side.
    EXPECT_EQ(rijen(QStringLiteral("SELECT GrootboekReknr, BeginsaldoDebet, BeginsaldoCredit, MutatieLopendDebet, "
                                   "MutatieLopendCredit, MutatieDatum FROM RekeningSchema WHERE GrootboekReknr IN "
                                   "('1300', '8100') ORDER BY GrootboekReknr")),
              QStringList({"1300|0|0|37.5|0|20120315", "8100|0|0|0|37.5|20120315"}));
    // The journal takes over what was booked last: number 0041 becomes 0042, and its period goes
    // from 3 to the 0 of the order.
    EXPECT_EQ(rijen(QStringLiteral("SELECT BoekstukNr, BoekingsDatum, Periodenummer FROM Dagboek WHERE DagboekKode = 5")),
              QStringList({"0042|20120301|0"}));
    // The last number used: start 501 plus 3 claims minus 1.
    EXPECT_EQ(waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(), QStringLiteral("503"));
}

// Group 4 holds one relation, so its balance is exactly the one claim. The amount with cents must
// reach balance and turnover with its sign and without rounding.
TEST_F(ContributionClaims, ANegativeAmountIsTheTurnoverToTheCent)
{
    boek();
    ASSERT_TRUE(MaakContributies(s, opdracht(QStringLiteral("501"), euro(-7.25), 4)).ok());
    EXPECT_EQ(relaties().last(), QStringLiteral("2001|-7.25|-7.25|20120315"));
}

// A register without the unique index may hold a number twice: each row of the group is
// claimed, and the balance of both claims goes to the number's first row, the one every screen
// shows, so that the balance of the relation follows its items.
TEST_F(ContributionClaims, ARelationHeldTwiceHasBothClaimsOnItsFirstRow)
{
    boek();
    // With the unique index in place the INSERT below would fail on the second 1001.
    s.database().execute(QStringLiteral("DROP INDEX \"RelatieGegevens__PrimaryKey\""));
    s.database().execute(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, RecordKode, bedrijfsnaam, "
                                        "Relatiegroep, SALDO, omzetlopendjaar) VALUES ('1001', 0, 1, 'Jansen (2)', 3, 0, 0)"));
    const ContributieRun r = MaakContributies(s, opdracht());
    ASSERT_TRUE(r.ok()) << r.melding.toStdString();
    // Three relations of the fixture and the added row make four claims.
    EXPECT_EQ(r.aantal, 4);
    // The added row was stored last but is claimed second, since the run goes by relation number.
    // That moves 1002 and 1003 up to 503 and 504.
    EXPECT_EQ(rijen(QStringLiteral("SELECT relnr, Faktuurnr FROM OpenstaandePosten ORDER BY rowid")),
              QStringList({"1001|501", "1001|502", "1002|503", "1003|504"}));
    // 2 x 12.50 = 25 on the row with the lowest rowid; the second row stays at 0 although it was
    // claimed too.
    EXPECT_EQ(rijen(QStringLiteral("SELECT bedrijfsnaam, SALDO, omzetlopendjaar FROM RelatieGegevens "
                                   "WHERE relnr = '1001' ORDER BY rowid")),
              QStringList({"Jansen/de|25|25", "Jansen (2)|0|0"}));
}

// An empty group is no refusal: the run succeeds, writes no items and still books its journal
// entry, with both lines at zero.
TEST_F(ContributionClaims, AGroupWithoutRelationsBooksTwoZeroMutations)
{
    boek();
    const ContributieRun r = MaakContributies(s, opdracht(QStringLiteral("520"), euro(12.5), 2));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.aantal, 0);
    EXPECT_TRUE(posten().isEmpty());
    EXPECT_EQ(rijen(QStringLiteral("SELECT DCKode, Bedrag FROM GrootboekMutaties ORDER BY rowid")),
              QStringList({"D|0", "C|0"}));
    // The number before the start: never below the old one, as the start is above it.
    EXPECT_EQ(waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(), QStringLiteral("519"));
    // With no claims made, no number is used up, and the start itself is offered again.
    EXPECT_EQ(r.volgendNummer, QStringLiteral("520"));
}

// The first item takes the start as typed, so its index is 0501 with kind 0 behind it. The later
// numbers are counted on from the value 501 and lose the zero.
TEST_F(ContributionClaims, AStartWithLeadingZerosKeepsThemOnTheFirstItemOnly)
{
    boek();
    ASSERT_TRUE(MaakContributies(s, opdracht(QStringLiteral("0501"))).ok());
    EXPECT_EQ(rijen(QStringLiteral("SELECT Faktuurnr, Faktuurnrindex FROM OpenstaandePosten ORDER BY rowid")),
              QStringList({"0501|05010", "502|5020", "503|5031"}));
}

TEST_F(ContributionClaims, RefusalsAndFailuresWriteNothing)
{
    boek();
    // Another computer's invoice took the numbers meanwhile.
    {
        // A second connection to the same database file plays the other computer. The block closes
        // it again before the run starts.
        auto ander = db::Database::open(s.database().path());
        ander->execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '501'"));
    }
    // Taken after the other connection's change, so the comparisons below show only what the run
    // itself wrote.
    QString voor = dump();
    // The start is checked against the number stored now: 501 is no longer above the last number,
    // 501.
    ContributieRun r = MaakContributies(s, opdracht());
    EXPECT_EQ(r.status, ContributieRun::Status::StartnummerGebruikt);
    EXPECT_EQ(r.melding, StartwaardeGebruiktMelding);
    EXPECT_EQ(dump(), voor);

    // An account that is not in the chart: the engine's refusal.
    ContributieOpdracht o = opdracht(QStringLiteral("502"));
    // Start 502 passes the number check, so the refusal can only come from account 8199, which the
    // fixture does not create.
    o.opbrengstReknr = QStringLiteral("8199");
    r = MaakContributies(s, o);
    EXPECT_EQ(r.status, ContributieRun::Status::Geweigerd);
    EXPECT_EQ(r.melding, QStringLiteral("De grootboekrekening 8199 is niet (meer) aanwezig.\n\nDe journaalpost is niet verwerkt."));
    EXPECT_EQ(dump(), voor);

    // A failure at each write in turn leaves every table as it was.
    const int n = faalBijElkeSchrijfactie(
        s.database(), [&] { return MaakContributies(s, opdracht(QStringLiteral("502"))).ok(); },
        [&](int i) { EXPECT_EQ(dump(), voor) << "write " << i; });
    EXPECT_GE(n, 9); // three relations and items, two mutations and balances, journal, number
    // Once no write fails any more the run goes through: 502 plus 3 claims minus 1 is 504.
    EXPECT_EQ(waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(), QStringLiteral("504"));
}

TEST_F(ContributionClaims, AFailureNamesTheScreenAndItsHandler)
{
    boek();
    // Throws at the first write. MaakContributies must turn the exception into a result with a
    // message instead of letting it out to the caller.
    s.database().setWriteHook([](const QString&) {
        throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    const ContributieRun r = MaakContributies(s, opdracht());
    // The hook stays on the database until it is replaced, so it is taken off before anything else
    // can write.
    s.database().setWriteHook({});
    EXPECT_EQ(r.status, ContributieRun::Status::Geweigerd);
    EXPECT_EQ(r.icoon, int(ui::vbCritical));
    EXPECT_TRUE(r.melding.startsWith(
        QStringLiteral("Er is een onbekende fout opgetreden in de module Contributies: 'cmdExecute_Click'")))
        << r.melding.toStdString();
}

// Needs no database: the check works on the texts of the fields alone. It returns nothing when all
// is filled in, and otherwise the first refusal.
TEST(ContributionFields, TheChainStopsAtTheFirstEmptyField)
{
    const ContributieVelden vol{QStringLiteral("5 - Verkoop"), QStringLiteral("8100 - Contributies"), QStringLiteral("3"),
                                QStringLiteral("0042"), QStringLiteral("1 mrt 2012"), QStringLiteral("501"),
                                QStringLiteral("1 feb 2012"), QStringLiteral("12,50"), QStringLiteral("Contributie"), true};
    EXPECT_FALSE(ControleerContributieVelden(vol));
    // Pointers to members, listed in the order in which the chain checks the fields. The order of
    // the cases itself is not tested; each case stands alone.
    const std::pair<QString ContributieVelden::*, const char*> gevallen[] = {
        {&ContributieVelden::dagboek, "De dagboekkeuze is niet gemaakt - opnieuw svp"},
        {&ContributieVelden::rekening, "Het rekeningnummer is niet gekozen - opnieuw svp"},
        {&ContributieVelden::periode, "Het periodenummer is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::boekstukNr, "Het boekstuknummer is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::boekingsdatum, "De boekingsdatum is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::faktuurnummer, "Het volgnummer is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::faktuurdatum, "De datum vordering is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::bedrag, "Het bedrag is niet ingevoerd - opnieuw svp"},
        {&ContributieVelden::omschrijving, "De journaalpostomschrijving is niet ingevoerd - opnieuw svp"},
    };
    for (const auto& [veld, melding] : gevallen) {
        // Starts again from the full set each time, so exactly one text is empty, besides the
        // group that is left unchosen.
        ContributieVelden v = vol;
        v.*veld = QString();
        v.groepGekozen = false; // a later empty field never shows first
        const auto w = ControleerContributieVelden(v);
        ASSERT_TRUE(w) << melding;
        EXPECT_EQ(w->melding, QString::fromUtf8(melding));
        EXPECT_EQ(w->icoon, int(ui::vbInformation));
        EXPECT_EQ(w->titel, QStringLiteral("Tresvana"));
    }
    // With every text filled in, the group is the only thing left to refuse, which makes it the
    // last step of the chain.
    ContributieVelden v = vol;
    v.groepGekozen = false;
    EXPECT_EQ(ControleerContributieVelden(v)->melding, QStringLiteral("De relatiegroep is niet gekozen - opnieuw svp"));
    // A period outside 0 to 15 is refused by the one period rule, before the later fields.
    for (const char* p : {"16", "20", "-1", "3a"}) {
        ContributieVelden w = vol;
        w.periode = QString::fromUtf8(p);
        // The document number is emptied as well. If the period were judged after it, the message
        // about the document number would come first.
        w.boekstukNr.clear();
        const auto r = ControleerContributieVelden(w);
        ASSERT_TRUE(r) << p;
        EXPECT_EQ(r->melding, common::OnjuistePeriodeMelding()) << p;
        EXPECT_EQ(r->veld, 3) << p;
    }
}

// The start must be strictly above the last number: 500 against 500 is refused, 501 is free. An
// empty start is not free even against 0.
TEST(ContributionFields, TheStartNumberMustBeAboveTheLastOneAndAnAccountEntryNeedsANumber)
{
    EXPECT_FALSE(StartnummerVrij(QStringLiteral("500"), QStringLiteral("500")));
    EXPECT_TRUE(StartnummerVrij(QStringLiteral("501"), QStringLiteral("500")));
    EXPECT_FALSE(StartnummerVrij(QString(), QStringLiteral("0")));
    EXPECT_TRUE(StartnummerVrij(QStringLiteral("20010001"), QStringLiteral("20010000")));
    // The account number is the part before " - ". Without the separator, or with nothing in front
    // of it, there is no number to return.
    EXPECT_EQ(RekeningnrVanKeuze(QStringLiteral("8100 - Contributies")), QStringLiteral("8100"));
    EXPECT_FALSE(RekeningnrVanKeuze(QStringLiteral(" - Kas")));
    EXPECT_FALSE(RekeningnrVanKeuze(QStringLiteral("8100")));
}

// A date field left, and what leaving the start number and the description says while the
// focus goes on.
TEST_F(ContributionClaims, TheDateFieldsAndTheLeaveMessages)
{
    // Typed as day, month and year in eight digits; the verdict holds the text to show in the
    // field.
    const DatumOordeel goed = KeurDatumveld(s, QStringLiteral("15032012"));
    EXPECT_EQ(goed.getoond, QStringLiteral("15 mrt 2012"));
    EXPECT_FALSE(goed.weigering);
    EXPECT_FALSE(KeurDatumveld(s, QString()).weigering);
    // Two different refusals: seven digits are too few for a date, while 30022012 has all eight
    // but names a day February does not have.
    const std::pair<const char*, QString> fouten[] = {{"1503201", IncompleteDatumMelding}, {"30022012", common::OnjuisteDatumMelding}};
    for (const auto& [tekst, melding] : fouten) {
        const DatumOordeel o = KeurDatumveld(s, QLatin1String(tekst));
        ASSERT_TRUE(o.weigering) << tekst;
        EXPECT_EQ(o.weigering->melding, melding) << tekst;
        EXPECT_EQ(o.weigering->icoon, ui::vbCritical) << tekst;
        EXPECT_EQ(o.weigering->titel, QStringLiteral("Tresvana")) << tekst;
        // A refused date gives no text to show, which is why the field on the screen ends up
        // empty.
        EXPECT_TRUE(o.getoond.isEmpty()) << tekst;
    }
    // The third argument decides whether an empty field may pass. It defaults to allowed, as the
    // check on an empty text above shows.
    EXPECT_EQ(KeurDatumveld(s, QString(), false).weigering->melding, IncompleteDatumMelding) << "an empty date not allowed";

    EXPECT_FALSE(KeurStartnummer(QStringLiteral("501"), QStringLiteral("500")));
    const auto gebruikt = KeurStartnummer(QStringLiteral("500"), QStringLiteral("500"));
    ASSERT_TRUE(gebruikt);
    EXPECT_EQ(gebruikt->melding, StartwaardeGebruiktMelding);
    EXPECT_EQ(gebruikt->icoon, ui::vbInformation);
    EXPECT_FALSE(KeurOmschrijving(QStringLiteral("Contributie 2012")));
    ASSERT_TRUE(KeurOmschrijving(QString()));
    EXPECT_EQ(KeurOmschrijving(QString())->melding, OmschrijvingOntbreektMelding);
}

// Journal 7 passes in capitals, so case does not matter. Journal 8 drops out because 0000 counts
// as no account, and journal 9 because "verkoop" stands further on in its description.
TEST_F(ContributionClaims, TheSalesJournalsAreThoseOfVerWithAnOwnAccount)
{
    boek();
    Administratie(s)
        .dagboek(7, QStringLiteral("VERKOOP zending"), {.reknr = QStringLiteral("1310")})
        .dagboek(8, QStringLiteral("Verkoop zonder rekening"), {.reknr = QStringLiteral("0000")})
        .dagboek(9, QStringLiteral("Overige verkoop"), {.reknr = QStringLiteral("1300")});
    QStringList namen;
    for (const auto& d : Verkoopdagboeken(s.database()))
        namen << DagboekKeuzeTekst(d);
    EXPECT_EQ(namen, QStringList({"5 - Verkoop contributies", "7 - VERKOOP zending"}));
    // The subtotal account 8*** has the same kind, 1, as the two listed, so it is the stars in its
    // number that keep it out of the list.
    EXPECT_EQ(ResultaatrekeningKeuzes(s.database()),
              (std::vector<QString>{"8100 - Contributies", "8900 - Afgeboekte contributies"}));
}

// ---- the screen

class ClaimsScreen : public ContributionClaims {
protected:
    // The screen is destroyed before the base class checks the messages and the books, so whatever
    // closing it does is still covered by those checks.
    void TearDown() override
    {
        f.reset();
        ContributionClaims::TearDown();
    }
    void open()
    {
        f = std::make_unique<frmContributies>(s);
        // An ASSERT that fails inside toon() returns from toon() only; the test is marked as
        // failed but goes on.
        toon(f.get());
    }
    // The focus has to land on another field for the leave check to run. It goes to field 0, or to
    // field 1 when field 0 itself is typed in.
    void typ(int veld, const QString& tekst) { typIn(f->usertext(veld), tekst, f->usertext(veld == 0 ? 1 : 0)); }
    // Every field filled, the group chosen and the chain run.
    void ingevuld(const QString& bedrag = QStringLiteral("12,5"))
    {
        // Only what the screen does not propose is entered here. The journal, period, document
        // number, dates and start number are already there when there is exactly one sales
        // journal.
        typ(5, bedrag);
        f->usercombo(1)->setCurrentIndex(0);
        typ(6, QStringLiteral("Contributie 2012"));
        // Found by its text, so the helper does not depend on the place of the group in the list.
        f->usercombo(2)->setCurrentIndex(f->usercombo(2)->findText(QStringLiteral("Contribuanten")));
        // Leaving the group list is what runs the chain and, when that passes, switches the
        // execute button on.
        verlaat(f->usercombo(2), f->usertext(5));
    }
    std::unique_ptr<frmContributies> f;
};

// What is proposed comes from three places: period 3 and number 0042 from journal 5, both dates
// from the test clock, and start number 501 from the last invoice number 500. The account and the
// group are left for the user to choose, so nothing can be run yet.
TEST_F(ClaimsScreen, OpensWithTheOnlySalesJournalAndTheNextNumbers)
{
    boek();
    open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("5 - Verkoop contributies"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("0042"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("15 mrt 2012"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("501"));
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("500"));
    EXPECT_EQ(f->usercombo(1)->currentIndex(), -1);
    EXPECT_EQ(f->usercombo(2)->count(), 4);
    EXPECT_EQ(f->usercombo(2)->currentIndex(), -1);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_TRUE(f->cmdClose()->isEnabled());
}

TEST_F(ClaimsScreen, InAnotherYearsAdministrationTheDatesProposedLieInThatYear)
{
    boek();
    // Today is 15 March 2012; the administration opened is that of 2013.
    s.HuidigBoekjaar = QStringLiteral("2013");
    open();
    // The day of the clock lies outside the year 2013, so the first day of that year is proposed
    // instead. The year has to be set before open(), as the proposal is made while the screen
    // opens.
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("1 jan 2013"));
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("1 jan 2013"));
}

// The period and the document number belong to a journal, so they stay empty until one of the two
// is chosen.
TEST_F(ClaimsScreen, TwoSalesJournalsLeaveTheChoiceOpen)
{
    boek();
    Administratie(s).dagboek(7, QStringLiteral("Verkoop zending"), {.reknr = QStringLiteral("1300")});
    open();
    EXPECT_EQ(f->usercombo(0)->count(), 2);
    EXPECT_EQ(f->usercombo(0)->currentIndex(), -1);
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
    EXPECT_TRUE(f->usertext(1)->text().isEmpty());
}

TEST_F(ClaimsScreen, WithoutRelationsNothingCanBeEntered)
{
    boek();
    s.database().execute(QStringLiteral("DELETE FROM RelatieGegevens"));
    // Said, not only shown switched off.
    adm.ui.expectMessage(QStringLiteral("Er kunnen nog geen contributies worden berekend: er zijn nog geen relaties in "
                                        "deze administratie."));
    open();
    // The message is put off until the window is up. Without this wait the check below would come
    // too early.
    WachtOpUitgesteld();
    EXPECT_TRUE(adm.ui.allShown());
    for (int i = 0; i <= 11; ++i)
        EXPECT_FALSE(f->usertext(i)->isEnabled()) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(f->usercombo(i)->isEnabled()) << i;
}

// Without a journal whose description begins with "Ver" and that has an own account, the
// claims and their write-off cannot be booked: both screens say what the journal list needs,
// in a message once the window is up and in the empty list itself.
TEST_F(ClaimsScreen, WithoutASalesJournalBothScreensSayWhatTheListNeeds)
{
    // Fills the administration without noting the books, because an open item is still to be
    // added. neemBoeken() follows once that is stored.
    boekAdministratie(QStringLiteral("500"));
    s.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = 'Contributies' WHERE DagboekKode = 5"));
    // Something to write off, so that the write-off's screen opens unlocked.
    Administratie(s).openstaandePost(QStringLiteral("1001"), {.faktuurnr = QStringLiteral("601"),
                                                              .datum = QStringLiteral("20110201"), .bedrag = euro(25)});
    neemBoeken();
    EXPECT_EQ(GeenVerkoopdagboekTekst,
              QStringLiteral("Er is geen verkoopdagboek om in te boeken. De lijst \"Dagboek:\" toont de dagboeken waarvan "
                             "de omschrijving met \"Ver\" begint (zoals \"Verkoop\") en die een eigen grootboekrekening "
                             "hebben; pas zo nodig een dagboek aan in \"Dagboekgegevens\"."));
    adm.ui.expectMessage(GeenVerkoopdagboekTekst);
    open();
    WachtOpUitgesteld();
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(f->usercombo(0)->count(), 0);
    EXPECT_EQ(f->usercombo(0)->placeholderText(), QStringLiteral("geen dagboek dat met \"Ver\" begint"));
    EXPECT_EQ(f->usercombo(0)->toolTip(), GeenVerkoopdagboekTekst);
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    // The claims screen is closed first, so the next message can only come from the write-off
    // screen.
    f.reset();

    adm.ui.expectMessage(GeenVerkoopdagboekTekst);
    frmSchonen schonen(s);
    toon(&schonen);
    WachtOpUitgesteld();
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(schonen.usercombo(1)->count(), 0);
    EXPECT_EQ(schonen.usercombo(1)->placeholderText(), QStringLiteral("geen dagboek dat met \"Ver\" begint"));

    // With the journal named as the rule wants, it is chosen and nothing is said.
    s.database().execute(QStringLiteral("UPDATE Dagboek SET Omschrijving = 'Verkoop contributies' WHERE DagboekKode = 5"));
    // The list is read when a screen opens, so the new description shows only in a new screen.
    open();
    WachtOpUitgesteld();
    EXPECT_EQ(f->usercombo(0)->currentText(), QStringLiteral("5 - Verkoop contributies"));
    EXPECT_TRUE(f->usercombo(0)->toolTip().isEmpty());
}

// The arguments say whether there are relations, accounts and journals, in that order. What is
// missing is named in the same order, with commas and "en" before the last; with all three present
// there is no text.
TEST(ContributionsMissing, WhatIsMissingIsNamed)
{
    EXPECT_FALSE(ContributiesOntbrekenTekst(true, true, true));
    EXPECT_EQ(ContributiesOntbrekenTekst(true, false, true),
              QStringLiteral("Er kunnen nog geen contributies worden berekend: er zijn nog geen grootboekrekeningen in "
                             "deze administratie."));
    EXPECT_EQ(ContributiesOntbrekenTekst(false, false, false),
              QStringLiteral("Er kunnen nog geen contributies worden berekend: er zijn nog geen relaties, "
                             "grootboekrekeningen en dagboeken in deze administratie."));
}

TEST_F(ClaimsScreen, TheFieldsCheckWhatIsTyped)
{
    boek();
    open();
    // Expected before typing, because the message appears while typ() moves the focus on.
    adm.ui.expectMessage(StartwaardeGebruiktMelding);
    typ(3, QStringLiteral("500"));
    // The mask drops the low four bits of the flags, so the icon is compared without regard to the
    // buttons.
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, int(ui::vbInformation));
    // A refused number does not stay in the field, so it cannot be used by a later run.
    EXPECT_TRUE(f->usertext(3)->text().isEmpty());
    typ(3, QStringLiteral("501"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("501"));

    adm.ui.expectMessage(QStringLiteral("Incomplete datum ingegeven!"));
    typ(2, QStringLiteral("1503"));
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, int(ui::vbCritical));
    EXPECT_TRUE(f->usertext(2)->text().isEmpty());
    adm.ui.expectMessage(QStringLiteral("Onjuiste datum ingegeven!"));
    // Eight digits, so no longer incomplete, but 31 February is not a day: the other message is
    // due.
    typ(2, QStringLiteral("31022012"));
    typ(2, QStringLiteral("01032012"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("1 mrt 2012"));

    // A single point followed by one digit is taken as the decimal sign, and leaving the field
    // rewrites the amount with a comma and two decimals.
    typ(5, QStringLiteral("12.5"));
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("12,50"));
    adm.ui.expectMessage(OmschrijvingOntbreektMelding);
    typ(6, QString());
}

// Three rounds on one screen: the description missing, then the group missing, then everything
// filled. The execute button comes on only in the last round.
TEST_F(ClaimsScreen, LeavingTheGroupListRunsTheChain)
{
    boek();
    open();
    typ(5, QStringLiteral("12,5"));
    f->usercombo(1)->setCurrentIndex(0);
    f->usercombo(2)->setCurrentIndex(2);
    adm.ui.expectMessage(OmschrijvingOntbreektMelding);
    verlaat(f->usercombo(2), f->usertext(5));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    // The group left empty: its own step.
    f->usertext(6)->setText(QStringLiteral("Contributie 2012"));
    // The description was set directly and not typed, so its own leave check does not run and the
    // group is the only thing left to refuse.
    f->usercombo(2)->setCurrentIndex(-1);
    adm.ui.expectMessage(QStringLiteral("De relatiegroep is niet gekozen - opnieuw svp"));
    verlaat(f->usercombo(2), f->usertext(5));
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    f->usercombo(2)->setCurrentIndex(2);
    verlaat(f->usercombo(2), f->usertext(5));
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    // After the chain has passed, the values it checked are locked so they cannot change before
    // the run. The group list stays open for another choice.
    EXPECT_TRUE(f->usertext(5)->isReadOnly());
    EXPECT_TRUE(f->usercombo(0)->locked());
    EXPECT_FALSE(f->usercombo(2)->locked());
}

TEST_F(ClaimsScreen, OpeningTheGroupListToChooseAsksNothing)
{
    boek();
    open();
    // A click opens the list; the list takes the focus while it is open: no leave, no check.
    QTest::mouseClick(f->usercombo(2), Qt::LeftButton);
    WachtOpUitgesteld();
    QWidget* lijst = QApplication::focusWidget();
    ASSERT_TRUE(lijst);
    // Compares windows and not widgets: inside the opened list the focus may be on the view or on
    // a widget around it.
    EXPECT_EQ(lijst->window(), f->usercombo(2)->view()->window());
    QTest::keyClick(lijst, Qt::Key_Down);
    QTest::keyClick(lijst, Qt::Key_Return);
    WachtOpUitgesteld();
    // The text after the check is evaluated only when the check fails, so shownAt(0) is not called
    // on an empty list.
    EXPECT_TRUE(adm.ui.shown().empty()) << adm.ui.shownAt(0).text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->usercombo(2));
    EXPECT_GE(f->usercombo(2)->currentIndex(), 0);
    // Leaving it then runs the chain, which names what is still missing.
    adm.ui.expectMessage(QStringLiteral("Het rekeningnummer is niet gekozen - opnieuw svp"));
    verlaat(f->usercombo(2), f->usertext(5));
    EXPECT_TRUE(adm.ui.allShown());
}

TEST_F(ClaimsScreen, TheRunFromTheScreenAndItsOverview)
{
    boek();
    open();
    ingevuld();
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("12,50"));
    adm.ui.expectMessage(ContributiesAangemaaktMelding);
    klik(f->cmdExecute());
    EXPECT_EQ(adm.ui.lastShown().flags & 0xF0, int(ui::vbInformation));
    EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten")).toInt(), 3);
    // The screen is ready for a next run: the claims took 501 to 503, so 504 is proposed.
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("504"));
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("500")); // as read at opening
    EXPECT_EQ(f->usertext(7)->text(), QStringLiteral("1003"));
    EXPECT_EQ(f->usertext(8)->text(), QStringLiteral("Drukkerij Velthuis"));
    EXPECT_EQ(f->usertext(9)->text(), QStringLiteral("37,50"));
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("3"));
    // The finished run cannot be started a second time by another click, while its overview can be
    // printed from now on.
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    // The page has to be set up before printing, since the golden pages depend on its measures.
    p.SetupPrinterPage();
    f->Afdrukken(1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("contributies_overzicht")));
}

// The contribution typed as a treasurer types it: each claim is the amount typed; a text that
// is no amount is refused and kept, and nothing can run on it.
TEST_F(ClaimsScreen, AnAmountTypedWithThousandsPointsIsTheAmountTyped)
{
    boek();
    // A new screen for every text but one database for all: the items and the last invoice number
    // of earlier rounds remain, and each new screen proposes the number that follows.
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        open();
        QLineEdit* e = f->usertext(5);
        // False means that the text was refused as an amount. That round ends here, after checking
        // that the button is still off.
        if (!TypBedrag(e, g, adm.ui)) {
            EXPECT_FALSE(f->cmdExecute()->isEnabled());
            f.reset();
            continue;
        }
        EXPECT_EQ(e->text(), common::FormatBedrag(s, *g.bedrag));
        f->usercombo(1)->setCurrentIndex(0);
        typ(6, QStringLiteral("Contributie 2012"));
        f->usercombo(2)->setCurrentIndex(f->usercombo(2)->findText(QStringLiteral("Contribuanten")));
        verlaat(f->usercombo(2), e);
        adm.ui.expectMessage(ContributiesAangemaaktMelding);
        klik(f->cmdExecute());
        EXPECT_TRUE(adm.ui.allShown());
        // Counts by amount, as the table also holds the claims of earlier rounds. The three
        // expected are those of group 3, which requires each accepted amount to occur only once in
        // the list of typed amounts.
        EXPECT_EQ(waarde(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten WHERE Faktuurbedrag = ?"), {db::Value(*g.bedrag)}).toInt(), 3);
        f.reset();
    }
}

TEST_F(ClaimsScreen, ANumberTakenMeanwhileEmptiesTheFieldAndOpensTheChainAgain)
{
    boek();
    open();
    ingevuld();
    // Changed after the screen proposed 501 and the chain passed, so only the check at the run
    // itself can notice it.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET FAKTNR = '600'"));
    const QString voor = dump();
    adm.ui.expectMessage(StartwaardeGebruiktMelding);
    klik(f->cmdExecute());
    EXPECT_EQ(dump(), voor);
    // The number is taken away and its field can be typed in again, but the button stays off until
    // the chain has passed once more.
    EXPECT_TRUE(f->usertext(3)->text().isEmpty());
    EXPECT_FALSE(f->usertext(3)->isReadOnly());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
}

TEST_F(ClaimsScreen, AFailedRunCanBeStartedAgain)
{
    boek();
    open();
    ingevuld();
    const QString voor = dump();
    int n = 0;
    s.database().setWriteHook([&](const QString&) {
        // Fails at the fourth write only. Three writes have been made by then, so the unchanged
        // dump proves they were undone.
        if (++n == 4)
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module Contributies: 'cmdExecute_Click'"));
    klik(f->cmdExecute());
    s.database().setWriteHook({});
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    adm.ui.expectMessage(ContributiesAangemaaktMelding);
    klik(f->cmdExecute());
    // 501 plus 3 claims minus 1: the failed run used up no numbers.
    EXPECT_EQ(waarde(QStringLiteral("SELECT FAKTNR FROM UserGegevens")).toString(), QStringLiteral("503"));
}

// The overview selects by number: across the digit boundary, and with the other items of the range.
TEST_F(ContributionClaims, TheOverviewTakesTheRangeByNumber)
{
    // Starting from 998, the three claims get 999, 1000 and 1001. Compared as text, "1000" comes
    // before "999" and the range would be empty.
    boek(QStringLiteral("998"));
    // An item of a relation outside the claimed group with a number inside the range. The overview
    // selects by number only, so it belongs on the page as well.
    Administratie(s).openstaandePost(QStringLiteral("2001"), {.faktuurnr = QStringLiteral("1000"), .datum = QStringLiteral("20120105"),
                                                              .bedrag = euro(40)});
    // The added item changes what the relations owe, so the books are noted again before the run.
    neemBoeken();
    ASSERT_TRUE(MaakContributies(s, opdracht(QStringLiteral("999"))).ok());
    ContributiesRapport r(s);
    r.eerste = 999;
    r.laatste = 1001;
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(laatsteRun()), QStringLiteral("contributies_overzicht_999")));
}

TEST_F(ContributionClaims, ALongOverviewRepeatsItsHeadingOnEveryPage)
{
    boek();
    {
        // Fills group 2, which the fixture leaves empty, so the run claims exactly these 80
        // relations, 3000 to 3079.
        Administratie a(s);
        for (int i = 0; i < 80; ++i)
            a.relatie(QString::number(3000 + i), QStringLiteral("Lid %1").arg(i), {.relatiegroep = 2});
    }
    const ContributieRun run = MaakContributies(s, opdracht(QStringLiteral("501"), euro(5), 2));
    ASSERT_EQ(run.aantal, 80);
    ContributiesRapport r(s);
    // The range comes from the result of the run: 501 up to 580 for 80 claims.
    r.eerste = run.eerste;
    r.laatste = run.laatste;
    p.SetupPrinterPage();
    p.Afdrukken(r, 1, 1, false);
    ASSERT_TRUE(laatste());
    const RecordingCanvas& c = laatsteRun();
    ASSERT_GE(c.pages(), 2);
    int regels = 0;
    for (int blad = 1; blad <= c.pages(); ++blad) {
        int koppen = 0;
        for (const printing::DrawnItem& t : c.texts(blad)) {
            // A comparison counts as 0 or 1 when added, so this counts the headings on the page
            // and the next line the rows over all pages.
            koppen += t.text == u"Contributie boeking";
            regels += t.text.startsWith(u"Lid ");
            // The y of a text is its top, so its height is added to check that nothing runs past
            // the bottom of the page.
            EXPECT_LE(t.y + c.TextHeight(), p.PaginaHoogte) << blad;
        }
        EXPECT_EQ(koppen, 1) << blad;
    }
    // Added up over the pages, so a row lost or printed twice at a page break shows here.
    EXPECT_EQ(regels, 80);
}

} // namespace
} // namespace tv::test
