// The opening open items per relation: the relation list and its quick search, the entry of
// invoice lines with their checks, the save as open items in one transaction, and the close
// questions.
#include "relations/OpenpostenFixture.h"
#include "common/Overdracht.h"

#include "common/Bedrag.h"
#include "common/RapportLijst.h"
#include "relations/BeginbalansRelaties.h"
#include "relations/OpenstaandePosten.h"
#include "relations/frmBeginbalansRelaties.h"
#include "support/Doodpunt.h"
#include "support/GetypteBedragen.h"
#include "support/Invarianten.h"
#include "support/Typen.h"

#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>


namespace tv::test {
namespace {

using namespace tv::relations;

// Drives the opening-balance form as a user would and reads the outcome from its lists, its fields
// and the database. SetUp fills three relations and two open items and then records the state of
// the books. A test opens the form, picks a relation with kies, enters lines with regel and reads
// them back with lijnen. Saving moves the lines to the open items and the relation's balance, and
// TearDown compares the books with the recorded state. A relation must be chosen before lines are
// entered, because the entry fields are disabled until then.
class OpeningBalance : public OpenpostenTest {
protected:
    void SetUp() override
    {
        // The fill covers the cases the tests lean on: numbers whose text order differs from their
        // numeric order, a name stored with its prefix after a slash, an invoice number with a
        // trailing blank, and a creditor (soort 1) that has no open item.
        Administratie(s)
            .rekening("1300", "Debiteuren")
            .relatie("9", "Negen", {.saldo = euro(1)})
            .relatie("10", "Kerkvoogdij", {.adres = "Kerkstraat", .huisnr = "1", .postkode = "1234AB", .woonplaats = "Ede",
                                            .saldo = euro(10)})
            .relatie("11", "Berg/van der", {.soort = 1, .recordKode = 9})
            .openstaandePost("10", {.faktuurnr = QStringLiteral("A12 "), .datum = QStringLiteral("20111201"),
                                    .bedrag = euro(5)})
            .openstaandePost("9", {.faktuurnr = QStringLiteral("B7"), .datum = QStringLiteral("20111201"),
                                   .bedrag = euro(5)});
        // Recorded after the fill, so the opening items and balances above do not count as changes
        // made by a test.
        voor = LeesBoekenstand(s.database());
    }
    // Whatever a test saved or failed to: the balances moved with the open items.
    void TearDown() override
    {
        OpenpostenTest::TearDown();
        ExpectBoekingInvarianten(s.database(), voor);
    }
    Boekenstand voor; // the books as filled
    std::unique_ptr<frmBeginbalansRelaties> open()
    {
        auto f = std::make_unique<frmBeginbalansRelaties>(s);
        f->show();
        f->activateWindow();
        // Typing and focus changes need an active window, so each test waits for it here before
        // touching a field.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    static QStringList nummers(const frmBeginbalansRelaties& f)
    {
        QStringList n;
        // Reads the rows in the order now shown, so the result follows a sort of the list.
        for (int r = 0; r < f.relaties->aantal(); ++r)
            n << f.relaties->tekst(r, 0);
        return n;
    }
    void kies(frmBeginbalansRelaties& f, const QString& relnr)
    {
        const int r = int(nummers(f).indexOf(relnr));
        // ASSERT leaves only this helper; the calling test goes on after the failure with whatever
        // was selected before.
        ASSERT_GE(r, 0);
        kiesRij(f.lvwAlgemeen, r);
    }
    static void typ(QLineEdit* e, const QString& t) { klikEnTyp(e, t); }
    void regel(frmBeginbalansRelaties& f, const QString& nr, const QString& datum, const QString& bedrag)
    {
        typ(f.usertext(10), nr);
        // An empty date leaves the field alone, so the line takes the date kept from the line
        // before it. The amount is handled differently: it is passed on even when empty.
        if (!datum.isEmpty())
            typ(f.usertext(11), datum);
        typ(f.usertext(12), bedrag);
        klik(f.cmdBoekRegel);
    }
    static QStringList lijnen(const frmBeginbalansRelaties& f)
    {
        QStringList l;
        // Each entered line becomes number|date|amount as displayed, for example "A1|5 jan
        // 2012|100,00", so one comparison covers content, formatting and order.
        for (int r = 0; r < f.journaal->aantal(); ++r)
            l << f.journaal->tekst(r, 0) + u'|' + f.journaal->tekst(r, 1) + u'|' + f.journaal->tekst(r, 2);
        return l;
    }
};

TEST_F(OpeningBalance, TheListHoldsEveryRelationAndTheSearchMovesTheSelection)
{
    auto f = open();
    EXPECT_EQ(nummers(*f), (QStringList{"10", "11", "9"})); // numbers sort as text
    EXPECT_EQ(f->relaties->tekst(1, 1), QStringLiteral("Berg/van der"));
    EXPECT_FALSE(f->usertext(10)->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
    EXPECT_FALSE(f->cmdOpenstaand->isEnabled());
    // One search field serves both columns: "9" finds relation 9 by its number in row 2, and
    // "KERK" finds Kerkvoogdij by its name in row 0 whatever the case.
    QTest::keyClicks(f->ZoekText, QStringLiteral("9"));
    EXPECT_EQ(f->lvwAlgemeen->currentIndex().row(), 2);
    f->ZoekText->setText(QStringLiteral("KERK"));
    EXPECT_EQ(f->lvwAlgemeen->currentIndex().row(), 0);
    f->ZoekText->setText(QStringLiteral("0abc"));
    // A text that matches nothing drops the earlier selection, so the row found for KERK does not
    // stay marked.
    EXPECT_TRUE(f->lvwAlgemeen->selectionModel()->selectedRows().isEmpty());
    // The header's signal is emitted directly, which does the work of a click on the first column.
    f->lvwAlgemeen->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(nummers(*f), (QStringList{"9", "11", "10"})); // the first click descending
    f->ZoekText->clear();
    // The search moves the selection and filters nothing; all three rows are there before and
    // after it.
    EXPECT_EQ(nummers(*f).size(), 3);
    EXPECT_TRUE(f->usertext(0)->text().isEmpty()); // searching shows no relation
}

TEST_F(OpeningBalance, ChoosingARelationShowsItAndHandsItsAddressOver)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("10"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("Debiteur"));
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("Kerkvoogdij"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("Kerkstraat 1"));
    // The stored postcode 1234AB is shown with a space, and the same form goes into the transfer
    // fields checked below.
    EXPECT_EQ(f->usertext(4)->text(), QStringLiteral("1234 AB Ede"));
    EXPECT_EQ(f->usertext(5)->text(), QStringLiteral("10,00"));
    EXPECT_EQ(s.overdracht.DialoogVelden[0], QStringLiteral("Kerkvoogdij"));
    EXPECT_EQ(s.overdracht.DialoogVelden[4], QStringLiteral("1234 AB"));
    EXPECT_TRUE(f->cmdOpenstaand->isEnabled());
    EXPECT_TRUE(f->usertext(10)->isEnabled());
    kies(*f, QStringLiteral("11"));
    EXPECT_EQ(f->usertext(1)->text(), QStringLiteral("Crediteur"));
    // The name is stored as "Berg/van der" and turned round for display here, while the list shows
    // it as stored.
    EXPECT_EQ(f->usertext(2)->text(), QStringLiteral("van der Berg"));
    // Relation 11 has no open item in the fill, whereas relation 10 has one and had the button
    // enabled.
    EXPECT_FALSE(f->cmdOpenstaand->isEnabled());

    // The open-items button hands the relation over by value.
    kies(*f, QStringLiteral("10"));
    QString gezien;
    s.openers.insert(QStringLiteral("frmOpenstaandePosten"), [&](Session& ss, QWidget* ouder) {
        gezien = ss.overdracht.DialoogContext + u'|' + ouder->property("RelatieNr").toString();
    });
    klik(f->cmdOpenstaand);
    EXPECT_EQ(gezien, QStringLiteral("beginbalansrelaties|10"));
    // The context is valid only while the opener runs; it is empty again once the click has been
    // handled.
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
}

TEST_F(OpeningBalance, LinesAreCheckedTakenChangedAndDeleted)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    regel(*f, QStringLiteral("A1"), QStringLiteral("050112"), QStringLiteral("100"));
    EXPECT_EQ(lijnen(*f), QStringList{"A1|5 jan 2012|100,00"});
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());
    EXPECT_EQ(f->usertext(11)->text(), QStringLiteral("5 jan 2012")); // the date stays
    EXPECT_TRUE(f->usertext(12)->text().isEmpty());
    EXPECT_TRUE(f->cmdSave->isEnabled());
    // While lines wait to be saved the relation list is locked, so they cannot end up under
    // another relation.
    EXPECT_FALSE(f->lvwAlgemeen->isEnabled());

    // The same number again, in the list or stored for this relation (blanks do not count).
    adm.ui.expectMessage(QStringLiteral("Dit factuurnummer is reeds ingegeven - opnieuw s.v.p"));
    typ(f->usertext(10), QStringLiteral("A1"));
    EXPECT_TRUE(f->usertext(10)->text().isEmpty());
    adm.ui.expectMessage(QStringLiteral("Dit factuurnummer komt reeds bij deze relatie voor! - opnieuw s.v.p."));
    // The refused number leaves its field empty, so the amount typed after it and the click on the
    // book button add no line.
    regel(*f, QStringLiteral("A12 "), {}, QStringLiteral("1"));
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_EQ(f->journaal->aantal(), 1);
    // Another relation's number is new here; another case is the same number, as an open item
    // is found everywhere; an empty amount is zero.
    regel(*f, QStringLiteral("B7"), {}, QStringLiteral("-25,5"));
    adm.ui.expectMessage(QStringLiteral("Dit factuurnummer komt reeds bij deze relatie voor! - opnieuw s.v.p."));
    regel(*f, QStringLiteral("a12"), {}, {});
    EXPECT_EQ(f->journaal->aantal(), 2);
    typ(f->usertext(10), QStringLiteral("C3"));
    QTest::mouseClick(f->usertext(12), Qt::LeftButton);
    EXPECT_EQ(f->usertext(12)->text(), QStringLiteral("0,00"));
    klik(f->cmdBoekRegel);
    EXPECT_EQ(lijnen(*f), (QStringList{"A1|5 jan 2012|100,00", "B7|5 jan 2012|-25,50", "C3|5 jan 2012|0,00"}));
    // 100,00 - 25,50 + 0,00 = 74,50: the total counts negative lines as they are.
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("74,50"));

    adm.ui.expectMessage(QStringLiteral("Er is geen correcte factuurdatum ingegeven."));
    // 31 February has eight valid digits but is no date, so the field is emptied.
    typ(f->usertext(11), QStringLiteral("31022012"));
    EXPECT_TRUE(f->usertext(11)->text().isEmpty());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbExclamation);

    // A line in change keeps its own number but may not take another line's.
    kiesRij(f->lvwJournaal, 1);
    EXPECT_EQ(f->usertext(10)->text(), QStringLiteral("B7"));
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    typ(f->usertext(10), QStringLiteral("B7"));
    adm.ui.expectMessage(QStringLiteral("Dit factuurnummer is reeds ingegeven - opnieuw s.v.p"));
    typ(f->usertext(10), QStringLiteral("A1"));
    typ(f->usertext(10), QStringLiteral("B8"));
    typ(f->usertext(12), QStringLiteral("-30"));
    klik(f->cmdBoekRegel);
    EXPECT_EQ(lijnen(*f)[1], QStringLiteral("B8|5 jan 2012|-30,00"));
    // The changed line replaces its old amount in the total: 100,00 - 30,00 + 0,00 = 70,00,
    // without the earlier -25,50.
    EXPECT_EQ(f->usertext(6)->text(), QStringLiteral("70,00"));

    kiesRij(f->lvwJournaal, 2);
    // The answer No comes first and must leave all three lines in place.
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze factuur wilt verwijderen ?"), ui::vbNo);
    klik(f->cmdDelete);
    EXPECT_EQ(f->journaal->aantal(), 3);
    kiesRij(f->lvwJournaal, 2);
    adm.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze factuur wilt verwijderen ?"), ui::vbYes);
    klik(f->cmdDelete);
    // The second button is the default, so pressing Enter without reading does not delete the
    // invoice.
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(f->journaal->aantal(), 2);
    EXPECT_TRUE(f->usertext(11)->text().isEmpty()); // after a delete all three are empty
    EXPECT_FALSE(f->cmdDelete->isEnabled());
}

TEST_F(OpeningBalance, AnInvoiceDateTypedWithDashesIsAccepted)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    regel(*f, QStringLiteral("A1"), QStringLiteral("14-06-2011"), QStringLiteral("100"));
    EXPECT_EQ(lijnen(*f), QStringList{"A1|14 jun 2011|100,00"});
}

TEST_F(OpeningBalance, SavingWritesTheItemsAndRaisesTheBalance)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    regel(*f, QStringLiteral("A1"), QStringLiteral("050112"), QStringLiteral("100"));
    regel(*f, QStringLiteral("A2"), {}, QStringLiteral("-25,50"));
    // The search moves the list's selection but not the relation being entered.
    f->lvwAlgemeen->setEnabled(true);
    f->ZoekText->setText(QStringLiteral("9"));
    f->lvwAlgemeen->setEnabled(false);
    klik(f->cmdSave);
    // The pattern 'A_' takes two-character numbers only, which keeps the stored "A12 " out, and
    // rowid gives the order of writing.
    auto q = s.database().query(QStringLiteral("SELECT relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag, BtwBedrag,"
                                               " Ordernr, Betaaldatum, bedragbetaald, AfboekingsBedrag, Aanmaning,"
                                               " Faktuurnrindex FROM OpenstaandePosten WHERE relnr = '10' AND Faktuurnr LIKE 'A_'"
                                               " ORDER BY rowid"));
    QStringList rijen;
    while (q.next()) {
        QStringList c;
        for (int k = 0; k < q.columnCount(); ++k)
            c << q.value(k).toString();
        rijen << c.join(u'|');
    }
    // Dates are stored as yyyymmdd and amounts unformatted. The last column is the invoice number
    // with one digit added, 0 for this debtor; the creditor's C1 in a later test becomes C11.
    EXPECT_EQ(rijen, (QStringList{"10|0|A1|20120105|100|0|||0|0|0|A10", "10|0|A2|20120105|-25.5|0|||0|0|0|A20"}));
    // 10 + 100 - 25,50 = 84,50. The open item already stored for this relation is not added again.
    EXPECT_EQ(saldo(QStringLiteral("10")), euro(84.5));
    // Relation 9 was selected in the list during the save and keeps its balance.
    EXPECT_EQ(saldo(QStringLiteral("9")), euro(1));
    EXPECT_EQ(waarde(QStringLiteral("SELECT MutatieDatum FROM RelatieGegevens WHERE relnr = '10'")).toString(),
              QStringLiteral("20120315"));
    // No relation is shown afterwards.
    EXPECT_TRUE(f->usertext(0)->text().isEmpty());
    EXPECT_FALSE(f->usertext(10)->isEnabled());
    EXPECT_FALSE(f->cmdBoekRegel->isEnabled());
    EXPECT_TRUE(f->lvwAlgemeen->isEnabled());
    EXPECT_EQ(f->journaal->aantal(), 0);
}

// The invoice amounts typed as a treasurer types them, key by key: each open item holds the
// amount typed; a text that is no amount is refused and kept, and no line is made of it.
TEST_F(OpeningBalance, AnAmountTypedWithThousandsPointsIsTheAmountTyped)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    typ(f->usertext(11), QStringLiteral("05-01-2012"));
    int n = 0;
    for (const GetyptBedrag& g : GetypteBedragen) {
        SCOPED_TRACE(g.getypt);
        // A refused amount lowers n again further on, so its number is used for the next text and
        // n stays equal to the count of lines taken.
        typ(f->usertext(10), QStringLiteral("T%1").arg(++n));
        // The click moves the focus out of the number field; selecting everything then lets the
        // typed keys replace what the amount field shows.
        QTest::mouseClick(f->usertext(12), Qt::LeftButton);
        f->usertext(12)->selectAll();
        tikTekens(f->usertext(12), QLatin1String(g.getypt));
        if (!g.bedrag) {
            adm.ui.expectMessage(GeenBedragMelding(g.getypt));
            klik(f->cmdBoekRegel);
            EXPECT_TRUE(adm.ui.allShown());
            EXPECT_EQ(f->usertext(12)->text(), QLatin1String(g.getypt));
            // A refused text stays in its field, so both fields are emptied by hand before the
            // next amount.
            f->usertext(12)->clear();
            f->usertext(10)->clear();
            --n;
            continue;
        }
        klik(f->cmdBoekRegel);
    }
    EXPECT_EQ(f->journaal->aantal(), n);
    klik(f->cmdSave);
    QStringList bedragen;
    Currency som;
    for (const GetyptBedrag& g : GetypteBedragen)
        if (g.bedrag) {
            // Both sides are formatted by the same function and stand in table order, which is
            // also the order of saving, so the lists can be compared whole.
            bedragen << common::FormatBedrag(s, *g.bedrag);
            som += *g.bedrag;
        }
    QStringList opgeslagen;
    auto q = s.database().query(
        QStringLiteral("SELECT Faktuurbedrag FROM OpenstaandePosten WHERE relnr = '10' AND Faktuurnr LIKE 'T%' ORDER BY rowid"));
    while (q.next())
        opgeslagen << common::FormatBedrag(s, q.currency(0));
    EXPECT_EQ(opgeslagen, bedragen);
    EXPECT_EQ(saldo(QStringLiteral("10")), euro(10) + som);
}

TEST_F(OpeningBalance, AFailedSaveLeavesEverythingAndTheLinesStay)
{
    const std::vector<FactuurRegel> regels{{"C1", "20120105", euro(100)}, {"C2", "20120106", euro(-25.5)}};
    // This dump hides the fixture's member of the same name within the test; TearDown still
    // compares with the member.
    const QString voor = dump();
    const int fouten = faalBijElkeSchrijfactie(
        s.database(),
        [&] {
            try {
                // A database error means the injected fault struck and gives false; a save that
                // runs to its end gives true. Other exceptions are not caught and fail the test.
                SaveOpenstaandePosten(s, s.database(), QStringLiteral("11"), regels);
                return true;
            } catch (const db::DbError&) {
                return false;
            }
        },
        [&](int n) { EXPECT_EQ(dump(), voor) << "fout bij schrijfactie " << n; });
    EXPECT_EQ(fouten, 4); // each item and its balance change
    // Only the run without a fault counts: 0 + 100 - 25,50 = 74,50. A remnant of a failed run
    // would make this higher or lower.
    EXPECT_EQ(saldo(QStringLiteral("11")), euro(74.5)); // a creditor's balance is raised as a debtor's
    EXPECT_EQ(waarde(QStringLiteral("SELECT Faktuurnrindex FROM OpenstaandePosten WHERE Faktuurnr = 'C1'")).toString(),
              QStringLiteral("C11"));

    auto f = open();
    kies(*f, QStringLiteral("10"));
    regel(*f, QStringLiteral("A1"), QStringLiteral("050112"), QStringLiteral("100"));
    const QString daarvoor = dump();
    // The hook gets the text of each write and fails those containing UPDATE, while inserts pass.
    s.database().setWriteHook([](const QString& wat) {
        if (wat.contains(QStringLiteral("UPDATE")))
            throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schrijffout"));
    });
    adm.ui.expectMessage(QStringLiteral("'SaveOpenstaandePosten'"));
    klik(f->cmdSave);
    // An empty hook takes the fault away, so the second click can save the very same lines.
    s.database().setWriteHook({});
    EXPECT_EQ(dump(), daarvoor);
    EXPECT_EQ(f->journaal->aantal(), 1);
    EXPECT_TRUE(f->cmdSave->isEnabled());
    klik(f->cmdSave);
    // 10 + 100 = 110: the failed attempt added nothing, and the line is counted once.
    EXPECT_EQ(saldo(QStringLiteral("10")), euro(110));
}

TEST_F(OpeningBalance, AKilledSaveLeavesAllOrNothing)
{
    std::vector<FactuurRegel> regels;
    for (int i = 0; i < 50; ++i)
        regels.push_back({QStringLiteral("K%1").arg(i), QStringLiteral("20120105"), euro(1)});
    // A second program saves and is killed at its 25th write.
    const int status = InKind(25, [&](Doodpunt& punt) {
        // The save gets its own connection to the same file, and the point of death is set on that
        // connection only.
        auto d = db::Database::open(s.database().path());
        s.database().setWriteHook({});
        punt.wapen(*d);
        SaveOpenstaandePosten(s, *d, QStringLiteral("9"), regels);
    });
    // A save that ended normally would prove nothing about a kill, so the test stops here in that
    // case.
    ASSERT_TRUE(Gedood(status)) << "the save ended before its 25th write";
    const auto aantal = waarde(QStringLiteral("SELECT COUNT(*) FROM OpenstaandePosten WHERE Faktuurnr LIKE 'K%'")).toInt();
    const Currency nu = saldo(QStringLiteral("9"));
    // With two writes for each item, the 25th falls within the 13th item. Only two outcomes are
    // right: no items and a balance of 1, or 50 items and 1 + 50 = 51; twelve items with a balance
    // of 13 would be half a save.
    EXPECT_TRUE((aantal == 0 && nu == euro(1)) || (aantal == 50 && nu == euro(51))) << aantal;
}

TEST_F(OpeningBalance, TheTwoCloseQuestions)
{
    auto f = open();
    kies(*f, QStringLiteral("10"));
    regel(*f, QStringLiteral("A1"), QStringLiteral("050112"), QStringLiteral("100"));
    adm.ui.expectMessage(QStringLiteral("Let op: Er zijn facturen aangetroffen die nog niet verwerkt zijn!\r\n\r\n"
                                        "Weet u zeker dat u het boeken van de openstaande facturen wilt beëindigen?\r\n"
                                        "(De onverwerkte boeking gaat bij het sluiten verloren.)"),
                         ui::vbNo);
    // The close button and the window's own close each ask in their own words, so both ways are
    // tried, and No keeps the window open with its line.
    klik(f->cmdClose);
    EXPECT_TRUE(f->isVisible());
    adm.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet verwerkt zijn!\r\n\r\n"
                                        "Weet u zeker dat u het inboeken van de openstaande facturen wilt beëindigen?\r\n"
                                        "(De onverwerkte boeking gaat bij het sluiten verloren.)"),
                         ui::vbNo);
    f->close();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->journaal->aantal(), 1);
    // The start of the text is enough to match the message; this time Yes lets the window close
    // and the line is lost.
    adm.ui.expectMessage(QStringLiteral("Let op: Er zijn boekingen"), ui::vbYes);
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(OpeningBalance, WithoutRelationsNothingCanBeEntered)
{
    // The relations go before the form is opened, so it starts with an empty list and leaves
    // search and entry disabled.
    sql(QStringLiteral("DELETE FROM RelatieGegevens"));
    auto f = open();
    EXPECT_EQ(f->relaties->aantal(), 0);
    EXPECT_FALSE(f->ZoekText->isEnabled());
    EXPECT_FALSE(f->usertext(0)->isEnabled());
    EXPECT_FALSE(f->usertext(10)->isEnabled());
    EXPECT_FALSE(f->cmdBoekRegel->isEnabled());
}

} // namespace
} // namespace tv::test
