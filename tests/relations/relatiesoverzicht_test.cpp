// The relation report: its rules, the selection screen driven through its widgets, and the
// eleven layouts printed through the print dialog on the recording printer.
#include "relations/RelatiesOverzichtFixture.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "printing/Acceptgiro.h"
#include "printing/Etiketten.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "relations/RelatiesOverzicht.h"
#include "relations/RelatiesOverzichtRapport.h"
#include "relations/RelatiesRecap.h"
#include "relations/frmRelatiesOverzicht.h"
#include "relations/frmRelatiesRecap.h"
#include "support/Sqlitetellers.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QSet>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace tv::test {
namespace {

using namespace tv::relations;
using tabellen::OpenstaandePostRij;
using tabellen::RelatieRij;

// Checks the relation report from its separate rules up to finished pages. The first tests call
// the rule functions directly: the order of the refusals, the hand-over entries, the ageing
// classes, the amounts and the range. The later ones open the selection window on a small
// register, set its boxes with kies, typ and klik, and read the report's counters and the drawn
// items after a run. Session, database and print service are shared within a test, so data and
// expected messages must be set before the action that uses them. Whole pages are compared with
// stored golden dumps.
TEST(RelationReportRules, TheChecksComeInTheirOrder)
{
    OverzichtSelectie sel;
    // Turns a refusal into its text; an empty text means the selection was accepted.
    auto melding = [](const std::optional<common::Weigering>& w) { return w ? w->melding : QString(); };
    EXPECT_EQ(melding(ControleerUitvoeren(sel)), u"U dient de relatiesoort nog te bepalen...");
    EXPECT_EQ(melding(ControleerAfdrukken(sel)), u"U dient de relatiesoort nog te bepalen...");
    // From here the selection is completed step by step. A check stops at the first missing
    // choice, so a message also shows that the choices before it were accepted.
    sel.soort = 0;
    sel.uitvoer = UitvoerBeeldscherm;
    EXPECT_EQ(melding(ControleerUitvoeren(sel)), u"U dient het soort overzicht nog te bepalen...");
    sel.uitvoer = UitvoerCsv; // the file needs no report kind
    EXPECT_EQ(melding(ControleerUitvoeren(sel)), u"U dient de sorteervolgorde nog te bepalen...");
    sel.overzicht = SoortStatistiek; // statistics need no sort order on the screen ...
    EXPECT_EQ(melding(ControleerUitvoeren(sel)), QString());
    sel.uitvoer = -1;
    EXPECT_EQ(melding(ControleerUitvoeren(sel)), u"U dient de wijze van uitvoer nog te bepalen...");
    // ... but the print run asks for one whatever the layout.
    EXPECT_EQ(melding(ControleerAfdrukken(sel)), u"U dient de sorteervolgorde nog te bepalen...");
    sel.volgorde = 2;
    EXPECT_EQ(melding(ControleerAfdrukken(sel)), u"U dient de wijze van uitvoer nog te bepalen...");
    sel.uitvoer = UitvoerPrinter;
    EXPECT_EQ(melding(ControleerAfdrukken(sel)), QString());
}

// Entries 0 to 20 receive the selection, 21 to 50 are emptied and 51 keeps what it had. The window
// that opens next reads these entries by position, so moving one breaks the reader.
TEST(RelationReportRules, TheHandOverFillsTheEntriesOfTheTable)
{
    std::array<QString, 100> v;
    // A recognisable old value in each entry shows which ones are written, which are emptied and
    // which are left alone.
    v.fill(QStringLiteral("oud"));
    OverzichtSelectie sel{.soort = 1, .overzicht = 2, .volgorde = 3, .uitvoer = 1, .bereik = true,
                          .van = QStringLiteral("a"), .tot = QStringLiteral("k")};
    sel.codes[FilterMailkode] = {.aan = true, .positie = 0, .code = 3};
    sel.codes[FilterBetaalwijze] = {.aan = true, .positie = 2, .code = 5};
    VulDialoogVelden(v, sel);
    // Switches that are on go over as "-1" and those that are off as "0"; the relation kind goes
    // over as a word as well as a number.
    const QStringList verwacht{"crediteuren", "1", "2", "3", "-1", "0", "-1", "-1", "a", "k", "1", "0", "1",
                               "0",           "0", "1", "2", "",  "",   "",  "1"};
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(v[std::size_t(i)], verwacht[i]) << i;
    for (int i = 21; i <= 50; ++i)
        EXPECT_TRUE(v[std::size_t(i)].isEmpty()) << i;
    EXPECT_EQ(v[51], u"oud");
    EXPECT_EQ(OverzichtLayouts(0).size(), 11);
    EXPECT_EQ(OverzichtLayouts(1).size(), 9);
    // Without a chosen kind the list is the short one of the creditors; the two payment-slip
    // layouts are for debtors.
    EXPECT_EQ(OverzichtLayouts(-1).size(), 9);
}

// The limits are tried in the order given and the first one above the age gives the class; if none
// is above it, the class is 4. An age equal to a limit therefore falls in the next class: 30 with
// limits 30, 60, 90 is class 2. The limits are not sorted first: with 60, 30, 90 an age of 45 is
// already below 60 and gets class 1, while 70 passes 60 and 30 and gets class 3.
TEST(RelationReportRules, AnAgeFallsIntoTheClassAboveItsLimit)
{
    struct Geval {
        std::array<int, 3> grens;
        int ouderdom;
        int klasse;
    };
    const std::vector<Geval> gevallen{{{30, 60, 90}, 29, 1}, {{30, 60, 90}, 30, 2}, {{30, 60, 90}, 59, 2},
                                      {{30, 60, 90}, 60, 3}, {{30, 60, 90}, 89, 3}, {{30, 60, 90}, 90, 4},
                                      {{30, 60, 90}, -5, 1}, {{0, 0, 0}, 0, 4},     {{0, 0, 0}, 400, 4},
                                      {{60, 30, 90}, 45, 1}, {{60, 30, 90}, 70, 3}};
    for (const Geval& g : gevallen)
        EXPECT_EQ(OuderdomKlasse(g.ouderdom, g.grens), g.klasse) << g.ouderdom;
}

// Adds nothing to the open-items fixture but a name of its own for these tests, which need a
// session but no selection window.
class RelationReportFigures : public OpenpostenTest {};

// The payment slip takes euros and cents apart, without thousands separators and with the sign on
// the euros; 5 cents becomes "05". Shares are rounded here: 2 / 3 gives 66,67. A division by zero
// has three outcomes: "n.v.t." for a share and for a profit without turnover, "0,00" for a margin
// of nothing on nothing, and an amount of 0 for the average over no invoices.
TEST_F(RelationReportFigures, TheAmountsAndSharesTakeTheirForms)
{
    EXPECT_EQ(AcceptgiroBedrag(s, euro(1234.50)), (std::pair<QString, QString>{"1234", "50"}));
    EXPECT_EQ(AcceptgiroBedrag(s, euro(-1234.50)), (std::pair<QString, QString>{"-1234", "50"}));
    EXPECT_EQ(AcceptgiroBedrag(s, euro(1234567.05)), (std::pair<QString, QString>{"1234567", "05"}));
    EXPECT_EQ(StatistiekPercentage(s, Verhouding(std::int64_t(1), std::int64_t(3))), u"33,33");
    EXPECT_EQ(StatistiekPercentage(s, Verhouding(std::int64_t(2), std::int64_t(3))), u"66,67");
    EXPECT_EQ(StatistiekPercentage(s, Verhouding(euro(5), Currency())), u"n.v.t.");
    EXPECT_EQ(StamkaartMarge(s, euro(500), euro(2000)), u"25,00");
    EXPECT_EQ(StamkaartMarge(s, euro(500), Currency()), u"n.v.t.");
    EXPECT_EQ(StamkaartMarge(s, Currency(), Currency()), u"0,00");
    EXPECT_EQ(GemiddeldFactuurbedrag(s, euro(100), 3), euro(33.33));
    EXPECT_EQ(GemiddeldFactuurbedrag(s, euro(100), 0), Currency());
}

// A settled item is aged to its payment; one with an amount still open, part-paid or not, to
// today, counted from its invoice date.
TEST_F(RelationReportFigures, TheAgeRunsToThePaymentOrToToday)
{
    const QDate vandaag(2025, 6, 30);
    OpenstaandePostRij p{.Faktuurdatum = QStringLiteral("20250101"), .Faktuurbedrag = euro(100),
                         .bedragbetaald = euro(100), .Betaaldatum = QStringLiteral("20250310")};
    // From 1 January to 10 March 2025 is 30 + 28 + 10 = 68 days. Up to 30 June it is 180, the age
    // used as soon as part of the amount is open.
    EXPECT_EQ(PostOuderdom(p, vandaag), 68);
    p.bedragbetaald = euro(20); // part-paid on 10 March: still 80,00 open
    EXPECT_EQ(PostOuderdom(p, vandaag), 180);
    EXPECT_EQ(BepaalOuderdom(p, vandaag), 180);
    p.bedragbetaald = euro(100);
    EXPECT_EQ(BepaalOuderdom(p, vandaag), 68);
    p.bedragbetaald = euro(20);
    // A payment date of "0" and an empty one both have to be accepted as "no date".
    p.Betaaldatum = QStringLiteral("0");
    EXPECT_EQ(PostOuderdom(p, vandaag), 180);
    p.Betaaldatum.clear();
    EXPECT_EQ(PostOuderdom(p, vandaag), 180);
    p.Faktuurdatum = QStringLiteral("2025xx01");
    // An unreadable invoice date throws instead of giving some age.
    EXPECT_THROW(PostOuderdom(p, vandaag), std::runtime_error);

    // The card counts an invoice of last year on the right, any other on the left.
    const std::vector<OpenstaandePostRij> posten{{.Faktuurdatum = QStringLiteral("20240301"), .Faktuurbedrag = euro(10)},
                                                 {.Faktuurdatum = QStringLiteral("20250301"), .Faktuurbedrag = euro(20)},
                                                 {.Faktuurdatum = QStringLiteral("20230301"), .Faktuurbedrag = euro(30)}};
    // The year passed in is last year. The invoice of 2023 is not of that year and so counts with
    // the current ones: 20 + 30 = 50.
    const StamkaartTelling t = TelStamkaartFakturen(posten, QStringLiteral("2024"));
    EXPECT_EQ(t.aantalVorigJaar, 1);
    EXPECT_EQ(t.totaalVorigJaar, euro(10));
    EXPECT_EQ(t.aantalDitJaar, 2);
    EXPECT_EQ(t.totaalDitJaar, euro(50));
}

// The sort order picks both the field and the way it is compared. Numbers compare by value, so
// "0150" lies between 100 and 200. Names and towns ignore case. Postcodes ignore the blank but not
// the case, and bank numbers also depend on case. Text is compared over the length of a limit,
// which lets "dekker" pass for "b" to "d". An empty upper limit is not open-ended: "b" to ""
// refuses a name with B, while two empty limits let the name through.
TEST_F(RelationReportFigures, TheRangeFollowsTheSortOrder)
{
    struct Geval {
        int volgorde;
        const char* van;
        const char* tot;
        const char* waarde;
        bool binnen;
    };
    const std::vector<Geval> gevallen{
        {1, "100", "200", "0150", true},  {1, "100", "200", "0201", false}, {1, "100", "200", "0100", true},
        {0, "b", "d", "Bakker", true},    {0, "b", "d", "dekker", true},    {0, "b", "d", "Eerden", false},
        {0, "b", "", "Bakker", false},    {0, "ab", "c", "Ca", false},      {0, "", "", "Wie dan ook", true},
        {2, "6700", "6799", "6712 AB", true}, {2, "6712 ab", "6712 ab", "6712 AB", false},
        {2, "6712 AB", "6712 AB", "6712AB", true}, {2, "6712AB", "6712AB", "6712 AB", true},
        {3, "Ede", "ede", "EDE", true},   {4, "NL12", "nl12", "NL12BANK", false}, {4, "nl12", "nl12", "nl12bank", true},
    };
    for (const Geval& g : gevallen) {
        RelatieRij r;
        // The same value goes into the five fields, so the sort order alone decides which
        // comparison is tested.
        r.relnr = r.bedrijfsnaam = r.Bedrijfspostkode = r.Bedrijfswoonplaats = r.BankNr = QString::fromUtf8(g.waarde);
        EXPECT_EQ(InOverzichtBereik(s, r, g.volgorde, QString::fromUtf8(g.van), QString::fromUtf8(g.tot)), g.binnen)
            << g.volgorde << " " << g.waarde << " " << g.van << "-" << g.tot;
    }
}

// A small register: three debtors, one creditor, their open items, the ageing limits and
// the code lists of the filters and the cards.
TEST_F(RelationReport, WithoutRelationsTheSelectionIsDisabled)
{
    // The relations go before the window is opened, since it decides while opening whether there
    // is anything to select.
    sql(QStringLiteral("DELETE FROM RelatieGegevens"));
    auto f = open();
    for (int i = 0; i <= 7; ++i)
        EXPECT_FALSE(f->Usercombo[std::size_t(i)]->isEnabled()) << i;
    for (QLineEdit* e : f->UserText)
        EXPECT_FALSE(e->isEnabled());
    for (int i = 0; i <= 4; ++i)
        EXPECT_FALSE(f->OverzichtCheck[std::size_t(i)]->isEnabled()) << i;
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrint->isEnabled());
    EXPECT_TRUE(KeurVenster(f.get()).isEmpty()) << KeurVenster(f.get()).join(u'\n').toStdString();
}

// The number arrives with a trailing blank and must still be found. The relation's own kind
// decides the preset, and its number fills both ends of the range, so a print right after opening
// is about this one relation. With the printer as output the print button is on and the run button
// off.
TEST_F(RelationReport, OpenedForACreditorItIsPresetForItsBalanceList)
{
    auto f = open(QStringLiteral("2000 "));
    EXPECT_EQ(f->Usercombo[0]->currentText(), u"Crediteuren");
    EXPECT_EQ(f->Usercombo[1]->currentText(), u"Saldolijst");
    EXPECT_EQ(f->Usercombo[2]->currentText(), u"Relatienummer");
    EXPECT_EQ(f->Usercombo[7]->currentText(), u"Printer");
    EXPECT_TRUE(f->OverzichtCheck[0]->isChecked());
    EXPECT_EQ(f->UserText[0]->text(), u"2000");
    EXPECT_EQ(f->UserText[1]->text(), u"2000");
    EXPECT_TRUE(f->cmdPrint->isEnabled());
    EXPECT_FALSE(f->cmdExecute->isEnabled());
    // Only digits and "-", up to the relation-number width.
    typ(f->UserText[0], QStringLiteral("1a-23456"));
    EXPECT_EQ(f->UserText[0]->text(), u"1-23");
    EXPECT_TRUE(KeurVenster(f.get()).isEmpty()) << KeurVenster(f.get()).join(u'\n').toStdString();
    f->close();
    // Closing has to clear the hand-over context, so that nothing opened later takes it for its
    // own.
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
}

// In postcode order the range boxes take a postcode as written on every letter, "6712 AB".
TEST_F(RelationReport, APostcodeRangeTakesThePostcodeAsWrittenOnEveryLetter)
{
    auto f = open();
    kiesDrukken(*f, 0, 2);
    ASSERT_EQ(f->Usercombo[2]->currentText(), u"Postcode");
    klik(f->OverzichtCheck[0]);
    // Eight characters are typed and seven kept, the length of a postcode with its blank. The
    // empty to-box takes over the from-box.
    typ(f->UserText[0], QStringLiteral("6712 ABC"));
    EXPECT_EQ(f->UserText[0]->text(), u"6712 AB");
    EXPECT_EQ(f->UserText[1]->text(), u"6712 AB");
}

TEST_F(RelationReport, AnUnknownNumberIsReportedAndOpensWithoutPresets)
{
    // Announced before open, because the message appears while the window is being opened.
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden bij het zoeken naar de relatiegegevens"));
    auto f = open(QStringLiteral("999"));
    EXPECT_EQ(adm.ui.lastShown().title, u"Fout bij relatienummer : 999");
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(f->Usercombo[0]->currentIndex(), -1);
    EXPECT_FALSE(f->OverzichtCheck[0]->isChecked());
}

TEST_F(RelationReport, TheChoicesSwitchTheirControls)
{
    auto f = open();
    // A sort order is chosen first, so that the step to statistics has something to clear.
    kies(f->Usercombo[2], 0);
    kies(f->Usercombo[1], SoortStatistiek);
    EXPECT_FALSE(f->Usercombo[2]->isEnabled());
    EXPECT_EQ(f->Usercombo[2]->currentIndex(), -1);
    kies(f->Usercombo[1], 1);
    EXPECT_TRUE(f->Usercombo[2]->isEnabled());
    kies(f->Usercombo[7], UitvoerBeeldscherm);
    EXPECT_TRUE(f->cmdExecute->isEnabled());
    EXPECT_FALSE(f->cmdPrint->isEnabled());

    // The range boxes take the sort order's length when ticked; a later change keeps it.
    kies(f->Usercombo[2], 0);
    klik(f->OverzichtCheck[0]);
    // Thirteen letters are typed and ten remain, the length that belongs to the name order.
    typ(f->UserText[0], QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(f->UserText[0]->text(), u"abcdefghij");
    EXPECT_EQ(f->UserText[1]->text(), u"abcdefghij"); // the empty to-box took the from-box
    klik(f->OverzichtCheck[0]);
    EXPECT_TRUE(f->UserText[0]->text().isEmpty());
    EXPECT_TRUE(f->UserText[0]->isReadOnly());
    klik(f->OverzichtCheck[0]);
    // The two limits are compared as numbers, whatever the sort order: 100 is below 200, so both
    // boxes are emptied and the from-box is to get the focus back.
    typ(f->UserText[0], QStringLiteral("200"));
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    typ(f->UserText[1], QStringLiteral("100"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbOKOnly);
    EXPECT_TRUE(f->UserText[0]->text().isEmpty());
    EXPECT_TRUE(f->UserText[1]->text().isEmpty());
    // The focus moves later, through the event loop, so it has to be waited for.
    EXPECT_EVENTUALLY(f->UserText[0]->hasFocus());
    // Town names in reverse order both count as 0 and pass.
    typ(f->UserText[0], QStringLiteral("zeist"));
    typ(f->UserText[1], QStringLiteral("arnhem"));
    EXPECT_EQ(f->UserText[1]->text(), u"arnhem");

    // A code list whose first two records are off starts with record 3, which keeps code 3.
    EXPECT_FALSE(f->Usercombo[3]->isEnabled());
    klik(f->OverzichtCheck[1]);
    EXPECT_TRUE(f->Usercombo[3]->isEnabled());
    EXPECT_EQ(f->Usercombo[3]->itemText(0), u"Kerk");
    // Position 0 in the box is code 3. The selection must carry the code of the record, not the
    // position in the box.
    kies(f->Usercombo[3], 0);
    EXPECT_EQ(f->Selectie().codes[FilterRelatiegroep].code, 3);
    klik(f->OverzichtCheck[1]);
    EXPECT_EQ(f->Usercombo[3]->currentIndex(), -1);
}

// Each pass expects one message, clicks and then fills in the choice that was asked for: relation
// kind in the first pass, report kind in the second. The third pass finds both filled and changes
// nothing; the sort order follows after the loop, and then the run goes through.
TEST_F(RelationReport, UitvoerenAsksForTheMissingChoicesInOrderThenOpensTheRecap)
{
    auto f = open();
    kies(f->Usercombo[7], UitvoerBeeldscherm);
    for (const char* m : {"U dient de relatiesoort nog te bepalen...", "U dient het soort overzicht nog te bepalen...",
                          "U dient de sorteervolgorde nog te bepalen..."}) {
        adm.ui.expectMessage(QString::fromUtf8(m));
        klik(f->cmdExecute);
        EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);
        if (f->Usercombo[0]->currentIndex() < 0)
            kies(f->Usercombo[0], 0);
        else if (f->Usercombo[1]->currentIndex() < 0)
            kies(f->Usercombo[1], 2);
    }
    kies(f->Usercombo[2], 1);
    QStringList geopend;
    // The replacement opener opens no window and notes two of the hand-over entries, which shows
    // that they were filled before the opener was called.
    s.openers.insert(QStringLiteral("frmRelatiesRecap"), [&](Session& s, QWidget*) { geopend << s.overdracht.DialoogVelden[0] + s.overdracht.DialoogVelden[20]; });
    klik(f->cmdExecute);
    EXPECT_EQ(geopend, QStringList{QStringLiteral("debiteuren1")});
}

// "&Uitvoeren" to the screen opens the real recap window with the run's choices.
TEST_F(RelationReport, TheRunToTheScreenOpensTheRecapWindow)
{
    QString recap;
    // This opener runs inside the click on the run button. The recap window lives on its stack, so
    // the result is copied out before it closes.
    s.openers.insert(QStringLiteral("frmRelatiesRecap"), [&](Session& s, QWidget* ouder) {
        frmRelatiesRecap r(s, ouder);
        r.show();
        QApplication::processEvents();
        klik(r.cmdStart);
        recap = r.objectName() + u' ' + QString::number(r.lijst()->aantal());
        klik(r.cmdClose);
    });
    auto f = open();
    kies(f->Usercombo[0], 0);
    kies(f->Usercombo[1], 0);
    kies(f->Usercombo[2], 0);
    kies(f->Usercombo[7], UitvoerBeeldscherm);
    klik(f->cmdExecute);
    EXPECT_EQ(recap, QStringLiteral("frmRelatiesRecap 3")) << "the three debtors";
}

// A form name the session's opener table does not know (a screen left out of this build) is
// refused with the one message and nothing opens.
TEST_F(RelationReport, AFormNameTheOpenerTableLacksIsRefusedAsNotAvailable)
{
    // The test rests on the name being absent; if the fixture ever registers it, this stops the
    // test before it waits for a message that does not come.
    ASSERT_FALSE(s.openers.contains(QStringLiteral("frmRelatiesRecap")));
    auto f = open();
    kies(f->Usercombo[0], 0);
    kies(f->Usercombo[1], 0);
    kies(f->Usercombo[2], 0);
    kies(f->Usercombo[7], UitvoerBeeldscherm);
    adm.ui.expectMessage(QStringLiteral("Dit onderdeel van Tresvana is nog niet beschikbaar."));
    klik(f->cmdExecute);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
}

TEST_F(RelationReport, CreditorsAreOfferedNineLayouts)
{
    auto f = open();
    kiesDrukken(*f, 1);
    // Layout 99 lies beyond both lists. The call is made for the names it returns, the layouts
    // that the dialog offered.
    const QStringList l = drukLayout(*f, 99);
    EXPECT_EQ(l.size(), 9);
    EXPECT_EQ(l.value(8), u"Relatie-stamkaart-historie");
    EXPECT_EQ(s.overdracht.DialoogContext, u"relatieoverzicht");
    kiesDrukken(*f, 0);
    EXPECT_EQ(drukLayout(*f, 99).value(10), u"Acceptgiro - totaal openstaand bedrag");
}

// The refusal comes from the check of the print run, not from the window: statistics may be shown
// without a sort order but not printed without one. The run must not have started, so there is no
// canvas to look at.
TEST_F(RelationReport, AMissingChoiceStopsTheRunBeforeAnyPage)
{
    auto f = open();
    kies(f->Usercombo[0], 0);
    kies(f->Usercombo[1], SoortStatistiek); // clears the sort order
    kies(f->Usercombo[7], UitvoerPrinter);
    adm.ui.expectMessage(QStringLiteral("U dient de sorteervolgorde nog te bepalen..."));
    drukLayout(*f, LayoutStatistiek);
    EXPECT_FALSE(p.laatsteRunGestart);
    EXPECT_FALSE(laatste());
}

// Relation 1010 has a zero balance and must not appear under either form of its name. The other
// two debtors remain, with 130,00 and -25,00, so the closing lines show 2 relations and 105,00.
TEST_F(RelationReport, TheBalanceListLeavesOutZeroBalancesAndCloses)
{
    s.PrintArcering = true;
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutSaldolijst);
    EXPECT_TRUE(c.find(QStringLiteral("Overzicht relatiegegevens - (saldolijst -  debiteuren)")));
    EXPECT_FALSE(c.find(QStringLiteral("Berg/van der")));
    EXPECT_FALSE(c.find(QStringLiteral("van der Berg")));
    const DrawnItem& saldo = tekst(c, QStringLiteral("130,00"));
    EXPECT_TRUE(saldo.font.vet);
    // The amount is bold, but its right edge is set with the widths of the normal font. The
    // expected edge is therefore measured with the bold switched off, at 10100 plus eight times
    // "X".
    FontSpec normaal = saldo.font;
    normaal.vet = false;
    EXPECT_NEAR(saldo.x + textWidthTwips(normaal, saldo.text), 10100 + textWidthTwips(normaal, QStringLiteral("XXXXXXXX")), 1.5);
    EXPECT_EQ(tekst(c, QStringLiteral("Relaties in overzicht :")).x, 250);
    EXPECT_EQ(tekst(c, QStringLiteral("2")).x, 2000);
    EXPECT_EQ(tekst(c, QStringLiteral("105,00")).y, tekst(c, QStringLiteral("Totaal saldobedrag :")).y);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_2_saldolijst")));
}

TEST_F(RelationReport, TheGeneralAndTurnoverListsAndTheirColumns)
{
    auto f = open();
    kiesDrukken(*f, 0, 0);
    // The general list does include the relation with a zero balance that the balance list leaves
    // out.
    RecordingCanvas& c1 = druk(*f, LayoutAlgemeen);
    EXPECT_TRUE(c1.find(QStringLiteral("van der Berg")));
    EXPECT_EQ(tekst(c1, QStringLiteral("Tel.nr. -2-")).x, 10000);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c1), QStringLiteral("relatieoverzicht_1_algemeen_overzicht")));
    RecordingCanvas& c4 = druk(*f, LayoutOmzetlijst);
    // Turnover 0 with a profit is listed; no turnover and no profit is not.
    EXPECT_TRUE(c4.find(QStringLiteral("van der Berg")));
    EXPECT_FALSE(c4.find(QStringLiteral("Corvers")));
    EXPECT_EQ(tekst(c4, QStringLiteral("Winst vorig")).x, 9000);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c4), QStringLiteral("relatieoverzicht_4_omzetlijst")));
}

// The ages hold for a run dated 30 June 2025, the day that also appears on the payment slips. An
// item paid in part stays on the list with its full age since the invoice date.
TEST_F(RelationReport, TheAgeingListShowsTheOpenItemsWithTheirAge)
{
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutOuderdomslijst);
    EXPECT_TRUE(c.find(QStringLiteral("180 dagen uitstaand"))); // paid in part on 10 March, still open
    EXPECT_TRUE(c.find(QStringLiteral("60 dagen uitstaand")));  // unpaid, to today
    EXPECT_FALSE(c.find(QStringLiteral("A-3")));                // paid in full
    EXPECT_EQ(tekst(c, QStringLiteral("Ouderdom")).x, 7750);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_3_ouderdomslijst")));
}

TEST_F(RelationReport, ALongItemListGoesOnOverPagesWithBothTitleLines)
{
    // Enough items for one relation to fill several pages, so the page breaks fall inside its item
    // list and not between relations.
    veelPosten(200);
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutOuderdomslijst);
    const int paginas = c.pages();
    int koppen = 0, tweede = 0;
    double laagste = 0;
    for (const DrawnItem& i : c.items()) {
        if (i.kind == DrawnItem::Text && i.text == u"Relnr.")
            ++koppen;
        if (i.kind == DrawnItem::Text && i.text == u"Faktnr.")
            ++tweede;
        // The lowest text of the whole run must stay above the paper's edge, which would show an
        // item list that fails to break in time.
        if (i.kind == DrawnItem::Text)
            laagste = std::max(laagste, i.y);
    }
    EXPECT_GE(paginas, 3);
    EXPECT_EQ(koppen, paginas);
    EXPECT_EQ(tweede, paginas);
    EXPECT_LT(laagste, p.PrinterHoogte);
}

TEST_F(RelationReport, AListPageEndsWhenFewerThanFourLinesRemain)
{
    db::Database& d = s.database();
    // One transaction around the inserts, since SQLite would otherwise commit after each of the
    // 120 statements.
    d.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < 120; ++i)
        d.execute(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, bedrijfsnaam) VALUES (?, 0, ?)"),
                  {QStringLiteral("3%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Lid %1").arg(i)});
    d.execute(QStringLiteral("COMMIT"));
    auto f = open();
    kiesDrukken(*f, 0, 1);
    RecordingCanvas& c = druk(*f, LayoutAlgemeen);
    const int paginas = c.pages();
    int koppen = 0;
    for (const DrawnItem& i : c.items()) {
        if (i.kind == DrawnItem::Text && i.text == u"Relnr.")
            ++koppen;
    }
    EXPECT_GE(paginas, 2);
    EXPECT_EQ(koppen, paginas);
    // The last row of the first page stood where the next would leave fewer than four lines.
    const double h = textHeightTwips(tekst(c, QStringLiteral("Relnr.")).font);
    double laatsteY = 0;
    for (const DrawnItem& i : c.items()) {
        // Items are stored in page order, so the search can stop at the first one of page 2.
        if (i.page > 1)
            break;
        if (i.kind == DrawnItem::Text && i.x == 250)
            laatsteY = std::max(laatsteY, i.y);
    }
    // Rows lie 1.25 text heights apart. One row further down, the space of four lines would no
    // longer fit within the usable height, so the break came neither too early nor by chance.
    EXPECT_GT(laatsteY + h * 1.25 + 4 * h, p.PaginaHoogte);
    // The 120 added debtors plus the three of the register; the general list leaves none of them
    // out.
    EXPECT_EQ(f->rapport().RelatiesInOverzicht, 123);
}

// The balances and the items are counted separately. Relations count when they have a balance,
// which gives 2, while the 4 invoices include the settled one. Each invoice adds to the number and
// days of its age class, but its amount there is just the part still open.
TEST_F(RelationReport, TheStatisticsPageCountsTheBalancesAndTheirAges)
{
    auto f = open();
    kiesDrukken(*f);
    klik(f->OverzichtCheck[1]); // codes and range are ignored by the statistics
    kies(f->Usercombo[3], 1);
    RecordingCanvas& c = druk(*f, LayoutStatistiek);
    const TelStatistiek& t = f->rapport().statistiek;
    EXPECT_EQ(t.AantalMetSaldo, 2);
    EXPECT_EQ(t.AantalFacturen, 4); // the settled row counts too
    // A-3 (settled after 14 days) and C-1 (10 days) in class 1, A-2 (60 days) in class 3, and
    // A-1, part-paid in March with 80,00 still open, 180 days old since its invoice date.
    EXPECT_EQ(t.OuderdomAantal, (std::array<std::int64_t, 4>{2, 0, 1, 1}));
    EXPECT_EQ(t.OuderdomBedrag[0], euro(-25)); // the settled row adds nothing
    EXPECT_EQ(t.OuderdomDagen[2], 60);
    EXPECT_EQ(t.OuderdomDagen[3], 180);
    EXPECT_EQ(t.OuderdomBedrag[3], euro(80));
    // "Relaties aanwezig" counts the debtors only: 2 with a balance of the 3 debtors.
    const DrawnItem& aanwezig = tekst(c, QStringLiteral("Relaties aanwezig :"));
    // The figure "3" may occur elsewhere on the page, so it has to stand at the same height as its
    // label.
    bool drie = false;
    for (const DrawnItem& i : c.items())
        drie |= i.kind == DrawnItem::Text && i.text == u"3" && i.y == aanwezig.y;
    EXPECT_TRUE(drie);
    // Two of the three debtors have a balance: 2 / 3, rounded.
    EXPECT_TRUE(c.find(QStringLiteral("66,67")));
    EXPECT_TRUE(c.find(QStringLiteral("< 30")));
    EXPECT_TRUE(c.find(QStringLiteral("> 30 < 60")));
    EXPECT_TRUE(c.find(QStringLiteral(" dagen")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_5_statistiek")));
}

// The statistics of many relations read each one's items in the run's reads (one between two
// progress reports), not each in a lock of its own.
TEST_F(RelationReport, TheStatisticsReadTheItemsInTheRunsReads)
{
    // One statement creates 300 debtors, 900000 to 900299, with a balance each. With the two of
    // the register that makes 302.
    sql(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, bedrijfsnaam, SALDO)"
                       " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)"
                       " SELECT '9' || printf('%05d', i), 0, 'X', 10000 FROM n"));
    auto f = open();
    kiesDrukken(*f);
    // The counter is attached after the window has been set up, so that the reads of opening and
    // choosing stay out of the count. The limit of 30 is far below the 302 relations: one separate
    // read per relation would fail the test.
    LosseLezingen los(s.database().handle());
    druk(*f, LayoutStatistiek);
    EXPECT_EQ(f->rapport().statistiek.AantalMetSaldo, 302);
    EXPECT_LT(los.aantal(), 30) << los.eerste();
}

TEST_F(RelationReport, ZeroDivisorsShowNotApplicable)
{
    // Balances that add up to 0 and a relation with a balance but no rows.
    sql(QStringLiteral("DELETE FROM OpenstaandePosten"));
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 250000 WHERE relnr = '1020'"));
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = -250000 WHERE relnr = '1000'"));
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutStatistiek);
    int nvt = 0;
    for (const DrawnItem& i : c.items())
        if (i.kind == DrawnItem::Text && i.text == u"n.v.t.")
            ++nvt;
    EXPECT_EQ(nvt, 4); // the four classes; line 8 at 0/0 stays 0,00
    // Now the balances no longer cancel out, but there are still no invoices. The average invoice
    // amount then divides by zero and must show the same mark on its own line.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 10000 WHERE relnr = '1000'"));
    RecordingCanvas& c2 = druk(*f, LayoutStatistiek);
    const DrawnItem& label = tekst(c2, QStringLiteral("Gemiddeld factuurbedrag :"));
    bool gevonden = false;
    for (const DrawnItem& i : c2.items())
        gevonden |= i.kind == DrawnItem::Text && i.text == u"n.v.t." && i.y == label.y;
    EXPECT_TRUE(gevonden);
}

// Creditors have ageing limits of their own. With 10 and 20 the item of 15 days falls in class 2;
// under the debtors' limits of 30 and 60 it would have been class 1.
TEST_F(RelationReport, ACreditorRunUsesTheCreditorLimits)
{
    auto f = open();
    kiesDrukken(*f, 1);
    RecordingCanvas& c = druk(*f, LayoutStatistiek);
    EXPECT_TRUE(c.find(QStringLiteral("> 10 < 20")));
    EXPECT_EQ(f->rapport().statistiek.OuderdomAantal[1], 1); // 15 days
}

// One unreadable date stops the list as a whole, and the message names the invoice and the
// relation so the user can find it. The run may have started by then; what counts is that it does
// not end as completed.
TEST_F(RelationReport, AnItemWithoutADateEndsTheRunAndLeavesNoOutput)
{
    sql(QStringLiteral("UPDATE OpenstaandePosten SET Faktuurdatum = 'geen' WHERE Faktuurnr = 'A-2'"));
    auto f = open();
    kiesDrukken(*f);
    adm.ui.expectMessage(QStringLiteral("De factuur A-2 van relatie 1000 heeft geen geldige datum."));
    drukLayout(*f, LayoutOuderdomslijst);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbCritical);
    EXPECT_FALSE(p.laatsteRunVoltooid);
}

TEST_F(RelationReport, LabelsAreNumberedOverTheSelectedRelationsOnly)
{
    const std::pair<const char*, const char*> etiket[] = {
        {"LinkerSpatie", "1"}, {"BladkopSpatie", "1.6"}, {"EtiketHoogte", "3.9"}, {"EtiketBreedte", "6.6"},
        {"Breedte", "6.3"},    {"Hoogte", "3.8"},        {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"}};
    // The sheet set-up must be in the registry before printing, because a label run without it is
    // refused, as the next test shows.
    for (const auto& [naam, waarde] : etiket)
        s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam), QLatin1String(waarde));
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutEtiketten);
    // The counter follows the labels printed, not the relations read: the creditor of the register
    // takes no place on the sheet.
    EXPECT_EQ(f->rapport().EtiketTeller, 3);
    EXPECT_FALSE(c.find(QStringLiteral("Leverancier")));
    EXPECT_FALSE(c.find(QStringLiteral("Overzicht")));
    EXPECT_FALSE(c.find(s.AdministratieTekst.trimmed()));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_6_etiketten")));
}

// Labels without a usable sheet set-up: the message once, before anything is opened, and no
// document (no empty PDF); the shared label drawer says it once too and leaves no document.
TEST_F(RelationReport, LabelsWithoutTheirSetUpSayItOnceAndPrintNothing)
{
    auto f = open();
    kiesDrukken(*f);
    adm.ui.expectMessage(EtiketInstellingenMelding);
    drukLayout(*f, LayoutEtiketten);
    EXPECT_EQ(adm.ui.shown().size(), 1u);
    EXPECT_FALSE(p.laatsteRunGestart);
    EXPECT_TRUE(catalog.geopend.empty()) << "no printer, file or preview opened";

    // Through the drawer itself (a run that skipped the check): once per run, and no document.
    p.SetupPrinterPage();
    // A minimal report that calls the shared label drawer directly and so passes by the check made
    // in the relation report. It asks for three labels to show that the message does not come back
    // for each of them.
    struct Etiketrun : printing::Report {
        QString reportKey() const override { return QStringLiteral("etiketten"); }
        QStringList layouts() const override { return {QStringLiteral("Etiketten")}; }
        void Afdrukken(printing::PrintService& p, int, int, bool) override
        {
            for (int i = 1; i <= 3; ++i)
                printing::PrintRelatieEtiketten(p, QStringLiteral("1000"), i, 0);
        }
    } run;
    adm.ui.expectMessage(EtiketInstellingenMelding);
    p.Afdrukken(run, 1, 1, false);
    // One message from the first run and one from this run, although the drawer was called three
    // times.
    EXPECT_EQ(adm.ui.shown().size(), 2u);
    EXPECT_FALSE(p.laatsteRunVoltooid);
}

// The acceptgiro of a credit note (a negative amount) is printed too, with its negative amount.
TEST_F(RelationReport, AcceptgirosPerOpenInvoice)
{
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutAcceptgiroPerFaktuur);
    // The counter follows the open invoices, not the relations. The settled invoice A-3 gets no
    // form.
    EXPECT_EQ(f->rapport().AcceptgiroTeller, 3); // two of Aalders, the credit note of Corvers
    EXPECT_TRUE(c.find(QStringLiteral("Faktnr.: A-1")));
    EXPECT_TRUE(c.find(QStringLiteral("datum: 1 jan 2025")));
    EXPECT_FALSE(c.find(QStringLiteral("Faktnr.: A-3")));
    EXPECT_TRUE(c.find(QStringLiteral("-25")));
    EXPECT_FALSE(c.find(QStringLiteral("Overzicht")));
    const int paginas = c.pages();
    EXPECT_EQ(paginas, 1); // three forms fill one sheet and no more
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_10_acceptgiro_per_openstaande_faktuur")));
}

// A sheet holds three forms. With three relations the sheet is just full; the fourth must start on
// page 2 at the height of the first. The distance between two forms is compared with the drawer's
// own slot positions, so the test does not fix that distance itself.
TEST_F(RelationReport, TheFourthAcceptgiroStandsAtTheTopOfTheNextSheet)
{
    p.PrinterOffsetY = 0;
    Administratie(s).relatie("1030", "Dekker", {.saldo = euro(10)});
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutAcceptgiroTotaal);
    EXPECT_EQ(f->rapport().AcceptgiroTeller, 3); // 1010 has no balance
    EXPECT_TRUE(c.find(QStringLiteral("per 30 jun 2025")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_11_acceptgiro_totaal_openstaand_bedrag")));
    Administratie(s).relatie("1040", "Eerden", {.saldo = euro(10)});
    RecordingCanvas& c2 = druk(*f, LayoutAcceptgiroTotaal);
    const DrawnItem& vierde = tekst(c2, QStringLiteral("Relnr.: 1040"));
    const DrawnItem& eerste = tekst(c2, QStringLiteral("Relnr.: 1000"));
    const DrawnItem& tweede = tekst(c2, QStringLiteral("Relnr.: 1020"));
    EXPECT_EQ(vierde.page, 2);
    EXPECT_EQ(eerste.page, 1);
    EXPECT_NEAR(vierde.y, eerste.y, 1);
    EXPECT_NEAR(tweede.y - eerste.y, printing::AcceptgiroSlotTop(p, 1) - printing::AcceptgiroSlotTop(p, 0), 1);

    // The bottom place's correction moves the third form only.
    const double derdeY = tekst(c2, QStringLiteral("Relnr.: 1030")).y;
    const double eersteY = eerste.y, tweedeY = tweede.y, vierdeY = vierde.y; // c2 goes with the next run
    s.venster.AcceptgiroTop[2] = QStringLiteral("2,00");
    RecordingCanvas& c3 = druk(*f, LayoutAcceptgiroTotaal);
    // A correction of 2 mm is 2 x 1440 / 25.4 = 113.4 twips. The other two places on the sheet and
    // the first place of the next sheet must stay where they were.
    EXPECT_NEAR(tekst(c3, QStringLiteral("Relnr.: 1030")).y - derdeY, 113, 1.5); // 2 mm
    EXPECT_NEAR(tekst(c3, QStringLiteral("Relnr.: 1000")).y, eersteY, 0.5);
    EXPECT_NEAR(tekst(c3, QStringLiteral("Relnr.: 1020")).y, tweedeY, 0.5);
    EXPECT_NEAR(tekst(c3, QStringLiteral("Relnr.: 1040")).y, vierdeY, 0.5);
}

TEST_F(RelationReport, TheBasicCardEndsAfterTheGeneralData)
{
    auto f = open();
    kiesDrukken(*f);
    klik(f->OverzichtCheck[0]);
    // Typing the from-number also fills the empty to-box, which narrows the run to this one
    // relation.
    typ(f->UserText[0], QStringLiteral("1000"));
    RecordingCanvas& c = druk(*f, LayoutStamkaart);
    EXPECT_TRUE(c.find(QStringLiteral("1000  /  debiteur")));
    // The card has no name in the title, so the part before the dash stays empty. The two spaces
    // after the dash belong to the expected text.
    EXPECT_TRUE(c.find(QStringLiteral("Overzicht relatiegegevens - ( -  debiteuren)")));
    EXPECT_TRUE(c.find(QStringLiteral("BTW-plichtig met BTWnummer: NL001")));
    EXPECT_TRUE(c.find(QStringLiteral("Nederland")));
    EXPECT_TRUE(c.find(QStringLiteral("Kerk")));
    // The absence of these headings is what sets this card apart from the financial one, which
    // goes on after the general data.
    EXPECT_FALSE(c.find(QStringLiteral("Saldo:")));
    EXPECT_FALSE(c.find(QStringLiteral("Omzet/winst - dit jaar")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_7_relatie-stamkaart")));
}

TEST_F(RelationReport, TheFinancialCardListsTheOpenInvoices)
{
    auto f = open();
    kiesDrukken(*f, 1);
    RecordingCanvas& c = druk(*f, LayoutStamkaartFinancieel);
    EXPECT_TRUE(c.find(QStringLiteral("Overzicht relatiegegevens - ( -  crediteuren)")));
    EXPECT_TRUE(c.find(QStringLiteral("2000  /  crediteur")));
    EXPECT_TRUE(c.find(QStringLiteral("75,00")));
    EXPECT_TRUE(c.find(QStringLiteral("n.v.t."))); // no VAT; and the margin of 500 profit on no turnover
    EXPECT_TRUE(c.find(QStringLiteral("L-1")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_8_relatie-stamkaart-financieel")));

    // The same window goes on from creditors to debtors, so this also shows that a second run uses
    // the new kind and range.
    kiesDrukken(*f, 0);
    klik(f->OverzichtCheck[0]);
    typ(f->UserText[0], QStringLiteral("1000"));
    RecordingCanvas& d = druk(*f, LayoutStamkaartFinancieel);
    EXPECT_TRUE(d.find(QStringLiteral("25,00")));   // 500 of 2000
    EXPECT_FALSE(d.find(QStringLiteral("A-3")));    // paid in full
    EXPECT_TRUE(d.find(QStringLiteral("180")));     // A-1, part-paid: aged from its invoice date
}

TEST_F(RelationReport, TheHistoryCardListsEveryInvoiceAndCardsTakeAPageEach)
{
    auto f = open();
    kiesDrukken(*f);
    RecordingCanvas& c = druk(*f, LayoutStamkaartHistorie);
    // The settled invoice, left out on the financial card, does belong on this one.
    EXPECT_TRUE(c.find(QStringLiteral("A-3")));
    const int paginas = c.pages();
    EXPECT_EQ(paginas, 3); // three debtors, three pages
    // A limit of 0 leaves the coverage empty: only " %".
    EXPECT_TRUE(c.find(QStringLiteral(" %")));
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("relatieoverzicht_9_relatie-stamkaart-historie")));
}

TEST_F(RelationReport, ALongInvoiceListRepeatsItsHeadings)
{
    // One relation with 150 items, so that its single card has to run over more than one page.
    veelPosten(150);
    auto f = open();
    kiesDrukken(*f);
    klik(f->OverzichtCheck[0]);
    typ(f->UserText[0], QStringLiteral("1000"));
    RecordingCanvas& c = druk(*f, LayoutStamkaartHistorie);
    const int paginas = c.pages();
    int koppen = 0;
    for (const DrawnItem& i : c.items()) {
        koppen += i.kind == DrawnItem::Text && i.text == u"Overzicht fakturen";
    }
    EXPECT_GE(paginas, 2);
    // The heading must come back on each new page and not twice on one.
    EXPECT_EQ(koppen, paginas);
}

// Numbers must not wrap at 32767, and the walk through the relations must lose none of them at the
// edge of a block. Expected are 32768 relations named "X", 1500 without a name and the two of the
// register with a balance; the third debtor has none and is not handed over for the statistics.
TEST_F(RelationReport, ARunOverManyRelationsCountsPastSixteenBits)
{
    // One relation more than a 16-bit counter holds, each insert a single statement.
    db::Database& d = s.database();
    d.execute(QStringLiteral("BEGIN"));
    d.execute(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, bedrijfsnaam, SALDO)"
                             " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32767)"
                             " SELECT '9' || printf('%05d', i), 0, 'X', 10000 FROM n"));
    // Names left empty come first in name order, over more than one page of the walk.
    d.execute(QStringLiteral("INSERT INTO RelatieGegevens (relnr, Relsoort, SALDO)"
                             " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1499)"
                             " SELECT '8' || printf('%05d', i), 0, 10000 FROM n"));
    d.execute(QStringLiteral("COMMIT"));
    for (int volgorde : {0, 1}) {
        const OverzichtSelectie sel{.soort = 0, .volgorde = volgorde, .uitvoer = 0};
        QSet<QString> gezien;
        QStringList namen;
        RelatieSelectie(s, d, sel, LayoutStatistiek, [&](const RelatieRij& r) {
            gezien.insert(r.relnr);
            // Names are noted when they change. A name that came back later in the walk would
            // appear twice, so the short expected list also proves the order.
            if (namen.isEmpty() || namen.back() != r.bedrijfsnaam)
                namen << r.bedrijfsnaam;
        });
        EXPECT_EQ(gezien.size(), 32768 + 1500 + 2) << volgorde;
        if (volgorde == 0) {
            EXPECT_EQ(namen, (QStringList{"", "Aalders", "Corvers", "X"}));
        }
    }
    TelStatistiek t;
    // The counter is also fed directly, 40000 times, to pass the sixteen-bit limit without needing
    // that many rows.
    for (std::int64_t i = 0; i < 40000; ++i)
        t.tel(RelatieRij{.SALDO = euro(1)}, {}, QDate(2025, 1, 1));
    EXPECT_EQ(t.AantalMetSaldo, 40000);
}

} // namespace
} // namespace tv::test
