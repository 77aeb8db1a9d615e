// The mutation report driven through its widgets: the opening state, the cells of a row,
// each selection by fixture row, the range and date field rules, the document details, the
// empty print, closing refused during a run, and a failing run.
#include "reports/JournaalFixture.h"
#include "common/Overdracht.h"
#include "reports/Periodevelden.h"

#include "reports/JournaalpostenPrintenRapport.h"
#include "reports/frmJournaalpostenPrinten.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::test {
namespace {

using namespace reports;

// The form is driven as a user would: boxes, fields and radio buttons set a selection, cmdExecute
// fills the list model, and the listed rows then feed the document details and the print. The
// helpers read the model back as plain strings, so a whole result can be compared in one go.
// Mutations are seeded before the form opens and messages are queued before the action that raises
// them. Range and date rules take effect when a field is left, so tests type and then leave. The
// tussendoor hook runs inside a run and is used to try closing the form there.
class MutationReportScreen : public JournaalTest {
protected:
    std::unique_ptr<frmJournaalpostenPrinten> open()
    {
        auto f = std::make_unique<frmJournaalpostenPrinten>(s);
        toon(*f);
        return f;
    }
    static QStringList kolom(const frmJournaalpostenPrinten& f, int k)
    {
        QStringList l;
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, k);
        return l;
    }
    // The listed rows as "document/account".
    static QStringList rijen(const frmJournaalpostenPrinten& f)
    {
        QStringList l;
        // Four characters of the account cell drop the part behind the dash: "4100-02" in document
        // 0012 becomes "0012/4100".
        for (int i = 0; i < f.lijstModel()->aantal(); ++i)
            l << f.lijstModel()->tekst(i, KolJpBoekstuk) + u'/' + f.lijstModel()->tekst(i, KolJpRekening).left(4);
        return l;
    }
};

TEST_F(MutationReportScreen, WithoutMutationsNothingCanRunButTheDateAndDescriptionBoxesStillToggle)
{
    // A journal exists but has no mutations, so the disabled controls below follow from the
    // missing mutations and not from an empty administration.
    dagboek(5, QStringLiteral("Kas"));
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    EXPECT_TRUE(f->buttonIntegraal(1)->isChecked());
    EXPECT_FALSE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    // Boxes 0 to 3 stand for period, journal, document and account, in that order; 4 is the date
    // and 5 the description.
    for (int i = 0; i <= 3; ++i)
        EXPECT_FALSE(f->usercheck(i)->isEnabled()) << i;
    EXPECT_FALSE(f->buttonIntegraal(0)->isEnabled());
    EXPECT_FALSE(f->datumText(0)->isEnabled());
    f->usercheck(4)->setChecked(true);
    EXPECT_TRUE(f->datumText(0)->isEnabled());
    EXPECT_TRUE(f->datumText(1)->isEnabled());
    f->usercheck(5)->setChecked(true);
    EXPECT_TRUE(f->userText(8)->isEnabled());
}

TEST_F(MutationReportScreen, ARowShowsItsCellsAndKeepsTheStoredDocumentNumberAsItsTag)
{
    journaal();
    auto f = open();
    // The form opens on button 1, which lists new mutations only. Button 0 is needed to get all
    // seven fixture rows.
    klik(f->buttonIntegraal(0));
    klik(f->cmdExecute());
    ASSERT_EQ(f->lijstModel()->aantal(), 7);
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());
    // A filled list is not enough for the details button; it waits for a selected row.
    EXPECT_FALSE(f->cmdDetails()->isEnabled());
    EXPECT_EQ(f->progressBar()->value(), 100);
    QStringList koppen;
    for (int k = 0; k < AantalJournaalpostKolommen; ++k)
        koppen << f->lijstModel()->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(koppen, (QStringList{"Per.", "Dagbk.", "Boekstuk", "Boekdatum", "Reknr/kstpl.", "Omschrijving",
                                   "Bedrag dt.", "Bedrag cr.", "Relnr.", "Faktnr."}));
    // Document-number order, the mutations of one document in the order they were written.
    EXPECT_EQ(rijen(*f), (QStringList{"0001/1100", "0001/8000", "0012/4100", "0012/1100", "0020/4200", "0020/1100",
                                      "0030/4300"}));
    QStringList huur;
    for (int k = 0; k < AantalJournaalpostKolommen; ++k)
        huur << f->lijstModel()->tekst(2, k);
    EXPECT_EQ(huur, (QStringList{"03", "12", "0012", "5 mrt 2012", "4100-02", "Huur maart", "100,00", "", "1001", "F12"}));
    // The tag carries the stored document number apart from the visible cells.
    EXPECT_EQ(f->lijstModel()->rij(2).tag, QStringLiteral("0012"));
    // Row 3 is the other mutation of document 0012: its amount stands in the credit column, and a
    // missing relation or invoice number shows as a dash where row 2 has "1001" and "F12".
    EXPECT_EQ(f->lijstModel()->tekst(3, KolJpRekening), QStringLiteral("1100-00"));
    EXPECT_EQ(f->lijstModel()->tekst(3, KolJpCredit), QStringLiteral("99,99"));
    EXPECT_EQ(f->lijstModel()->tekst(3, KolJpRelatie), QStringLiteral("-"));
    EXPECT_EQ(f->lijstModel()->tekst(3, KolJpFaktuur), QStringLiteral("-"));
    // A side that is neither "D" nor "C" shows no amount.
    EXPECT_EQ(f->lijstModel()->tekst(6, KolJpDebet), QString());
    EXPECT_EQ(f->lijstModel()->tekst(6, KolJpCredit), QString());
    // A click on a column head changes nothing.
    klikKop(f->lvwJournaalposten(), KolJpOmschrijving);
    EXPECT_EQ(rijen(*f).first(), QStringLiteral("0001/1100"));
}

TEST_F(MutationReportScreen, AnAmountIsNeverCut)
{
    dagboek(5, QStringLiteral("Kas"));
    post({"1100", 1, 5, -1, "0001", "20120110", "Groot", 100000000000LL, "D"});
    auto f = open();
    klik(f->cmdExecute());
    EXPECT_EQ(kolom(*f, KolJpDebet), QStringList{QStringLiteral("1.000.000.000,00")});
}

TEST_F(MutationReportScreen, EachSelectionListsItsFixtureRows)
{
    journaal();
    // A case is a name for the failure trace, an action that sets the selection on a fresh form,
    // and the rows expected in list order.
    struct Geval {
        const char* naam;
        std::function<void(frmJournaalpostenPrinten&)> zet;
        QStringList verwacht;
    };
    const QStringList alle{"0001/1100", "0001/8000", "0012/4100", "0012/1100", "0020/4200", "0020/1100", "0030/4300"};
    // The upper field has the index after the lower one, so van = 4 means fields 4 and 5. The
    // lower field is left first because leaving it copies its value to the upper field, which is
    // then overtyped.
    auto bereik = [](int box, int van, const char* a, const char* b) {
        // Capturing by value is required, since the closure runs after bereik has returned. The
        // two pointers stay valid because they point to string literals.
        return [=](frmJournaalpostenPrinten& f) {
            klik(f.buttonIntegraal(0));
            f.usercheck(box)->setChecked(true);
            typ(f.userText(van), QString::fromUtf8(a));
            verlaat(f.userText(van));
            typ(f.userText(van + 1), QString::fromUtf8(b));
            verlaat(f.userText(van + 1));
        };
    };
    auto omschrijving = [](const QString& t) {
        // The capture copies the string itself although t is a reference, so the temporary passed
        // in may be gone when the case runs.
        return [=](frmJournaalpostenPrinten& f) {
            klik(f.buttonIntegraal(0));
            f.usercheck(5)->setChecked(true);
            typ(f.userText(8), t);
        };
    };
    auto datum = [](const char* a, const char* b) {
        return [=](frmJournaalpostenPrinten& f) {
            klik(f.buttonIntegraal(0));
            f.usercheck(4)->setChecked(true);
            for (int i = 0; i < 2; ++i) {
                // Dates are typed as day, month and year without separators: "05032012" is 5 March
                // 2012.
                typ(f.datumText(i), QString::fromUtf8(i == 0 ? a : b));
                verlaat(f.datumText(i));
            }
        };
    };
    // Empty bounds differ by field: two empty periods mean period 0 to 0 and list nothing, while
    // one empty date drops the date test and lists everything. Documents compare by number, so
    // "12" finds the stored "0012". The account range picks single mutations, so 0012/4100 is
    // listed without its counterpart 0012/1100.
    const std::vector<Geval> gevallen{
        {"new only (the default)", [](frmJournaalpostenPrinten&) {},
         {"0001/1100", "0001/8000", "0012/4100", "0012/1100", "0030/4300"}},
        {"all", [](frmJournaalpostenPrinten& f) { klik(f.buttonIntegraal(0)); }, alle},
        {"period 3 to 5", bereik(0, 0, "3", "5"), {"0012/4100", "0012/1100", "0020/4200", "0020/1100"}},
        {"period with empty bounds: period 0 only", bereik(0, 0, "", ""), {}},
        {"journal 12",
         [](frmJournaalpostenPrinten& f) {
             klik(f.buttonIntegraal(0));
             f.usercheck(1)->setChecked(true);
             // Index 1 is the second entry of the list, which is journal 12 here.
             f.usercombo(1)->setCurrentIndex(1);
         },
         {"0012/4100", "0012/1100", "0020/4200", "0020/1100"}},
        {"journal box without a journal",
         [](frmJournaalpostenPrinten& f) {
             klik(f.buttonIntegraal(0));
             // The box is ticked while no journal is chosen, and that must filter nothing.
             f.usercheck(1)->setChecked(true);
         },
         alle},
        {"documents 12 to 20 by value", bereik(2, 4, "12", "20"), {"0012/4100", "0012/1100", "0020/4200", "0020/1100"}},
        {"accounts 4000 to 4999", bereik(3, 6, "4000", "4999"), {"0012/4100", "0020/4200", "0030/4300"}},
        {"dates inclusive", datum("05032012", "10052012"), {"0012/4100", "0012/1100", "0020/4200", "0020/1100"}},
        {"one date empty: no date test", datum("05032012", ""), alle},
        {"description without case, also on accented letters", omschrijving(QStringLiteral("électra")), {"0020/4200"}},
        {"\"%\" and \"_\" are themselves", omschrijving(QStringLiteral("0%_")), {"0020/4200"}},
        {"a lone \"%\" is no wildcard", omschrijving(QStringLiteral("%")), {"0020/4200"}},
        {"blanks around the text", omschrijving(QStringLiteral("  huur ")), {"0012/4100", "0012/1100"}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new form for each case keeps the boxes and texts of one selection out of the next.
        auto f = open();
        g.zet(*f);
        klik(f->cmdExecute());
        EXPECT_EQ(rijen(*f), g.verwacht);
    }
}

TEST_F(MutationReportScreen, ThePeriodRangeTakesOnlyThePeriodsOfTheYear)
{
    journaal();
    auto f = open();
    klik(f->usercheck(0));
    QLineEdit* van = f->userText(0);
    QLineEdit* tm = f->userText(1);
    ControleerPeriodebereik(adm.ui, van, tm, QStringLiteral("7"));
    // Pressing "&Uitvoeren" leaves the field too: a refused period runs nothing.
    ControleerUitvoerenWeigertPeriode(adm.ui, van, f->cmdExecute(), "20");
    // A completed run leaves the bar at 100, so any other value shows that the click did not carry
    // a run through.
    EXPECT_NE(f->progressBar()->value(), 100);
    ControleerAfvinkenLeegtBereik(f->usercheck(0), van);
}

TEST_F(MutationReportScreen, TheLowerBoundFillsTheUpperAndAnUpperBoundBelowItIsRefused)
{
    journaal();
    auto f = open();
    f->usercheck(0)->setChecked(true);
    typ(f->userText(0), QStringLiteral("5"));
    // The copy to the upper field happens on leaving, not while typing.
    verlaat(f->userText(0));
    EXPECT_EQ(f->userText(1)->text(), QStringLiteral("5"));
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    // 3 is below the lower bound 5, so leaving must raise the message, empty this field and bring
    // the focus back to it. The lower field keeps its value.
    typ(f->userText(1), QStringLiteral("3"));
    verlaat(f->userText(1));
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbOKOnly);
    EXPECT_EQ(f->userText(1)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->userText(1));
    // Leaving the emptied field again is refused again.
    adm.ui.expectMessage(QStringLiteral("Onlogische keuze - opnieuw s.v.p."));
    verlaat(f->userText(1));
    EXPECT_TRUE(adm.ui.allShown());
    // Unticking empties both.
    typ(f->userText(1), QStringLiteral("9"));
    // The upper field was given a 9 first, so both fields hold text and the emptying can be seen.
    f->usercheck(0)->setChecked(false);
    EXPECT_TRUE(f->userText(0)->text().isEmpty());
    EXPECT_TRUE(f->userText(1)->text().isEmpty());
    EXPECT_FALSE(f->userText(0)->isEnabled());
}

TEST_F(MutationReportScreen, ADateShowsItsDisplayFormAndAnInvalidOneIsEmptiedWithoutAWord)
{
    journaal();
    auto f = open();
    f->usercheck(4)->setChecked(true);
    QLineEdit* d = f->datumText(0);
    // Typed with dashes, as every date field takes a date; a day or month of one digit too.
    for (const auto& [getypt, getoond] : {std::pair{"15-01-2012", "15 jan 2012"}, {"11-1-2012", "11 jan 2012"}}) {
        typ(d, QLatin1String(getypt));
        verlaat(d);
        EXPECT_EQ(d->text(), QLatin1String(getoond)) << getypt;
    }
    typ(d, QStringLiteral("05032012"));
    verlaat(d);
    EXPECT_EQ(d->text(), QStringLiteral("5 mrt 2012"));
    // Entering the field turns the display form back into the digits to type. The events are
    // processed first so that the focus change has been handled before the text is read.
    d->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(d->text(), QStringLiteral("05032012"));
    // Leaving without typing must give the same date again, so the two forms convert into each
    // other without loss.
    verlaat(d);
    EXPECT_EQ(d->text(), QStringLiteral("5 mrt 2012"));
    // 31 February has the right number of digits but does not exist. No message is queued: the
    // field is emptied and keeps the focus.
    typ(d, QStringLiteral("31022012"));
    verlaat(d);
    EXPECT_EQ(d->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), d);
}

TEST_F(MutationReportScreen, TheDocumentButtonOpensTheRowsDocumentAndTheEmptyPrintIsRefused)
{
    journaal();
    QStringList geopend;
    // The opener registered under this name takes the place of the details form and notes the
    // document number that arrives in DialoogContext.
    s.openers.insert(QStringLiteral("frmBoekstukDetails"),
                     [&](Session& ss, QWidget*) { geopend << ss.overdracht.DialoogContext; });
    auto f = open();
    adm.ui.expectMessage(QStringLiteral("Er zijn geen gegevens aangetroffen om af te drukken."));
    f->usercheck(0)->setChecked(true); // period 0 only: nothing listed
    klik(f->cmdExecute());
    ASSERT_EQ(f->lijstModel()->aantal(), 0);
    // The print button works after a run even when the list is empty, so the refusal comes as a
    // message and not as a disabled button.
    klik(f->cmdPrinten());
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);

    f->usercheck(0)->setChecked(false);
    klik(f->cmdExecute());
    // Row 2 of the default list is 0012/4100, so the details button must hand over "0012".
    klikRij(f->lvwJournaalposten(), 2);
    ASSERT_TRUE(f->cmdDetails()->isEnabled());
    klik(f->cmdDetails());
    // With true as last argument the row opens its document directly, without the button: row 0
    // gives "0001", which also stays behind in DialoogContext.
    klikRij(f->lvwJournaalposten(), 0, true);
    EXPECT_EQ(geopend, (QStringList{"0012", "0001"}));
    EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("0001"));
}

TEST_F(MutationReportScreen, ClosingIsRefusedDuringARunAndAFailingRunLeavesTheFormIdle)
{
    journaal();
    auto f = open();
    bool geweigerd = true;
    int keer = 0;
    f->tussendoor = [&] {
        ++keer;
        EXPECT_TRUE(f->BezigMetSelectie());
        // Three ways out are tried during the run: the form's button, the window's close() and
        // reject(), which is what Escape calls on a dialog.
        f->cmdClose()->click();
        f->close();
        f->reject();
        geweigerd = geweigerd && f->isVisible();
    };
    klik(f->cmdExecute());
    // Without this count the test could pass with a hook that never ran, because geweigerd starts
    // as true.
    EXPECT_GT(keer, 0);
    EXPECT_TRUE(geweigerd);
    EXPECT_FALSE(f->BezigMetSelectie());
    EXPECT_TRUE(f->cmdPrinten()->isEnabled());

    // The hook's expectations and closing attempts belong to the first run, so it is removed
    // before the failing one.
    f->tussendoor = {};
    // The column disappears after a successful run, when the list holds rows and printing is
    // enabled. The failing run must therefore undo both: no rows remain and the print button is
    // off.
    s.database().execute(QStringLiteral("ALTER TABLE GrootboekMutaties RENAME COLUMN BTWEXBedrag TO Weg"));
    adm.ui.expectMessage(QStringLiteral("Er is een onbekende fout opgetreden in de module JournaalpostenPrinten"));
    klik(f->cmdExecute());
    ASSERT_TRUE(adm.ui.allShown());
    EXPECT_TRUE(adm.ui.lastShown().text.contains(QStringLiteral("JournaalpostenPrinten"))) << adm.ui.lastShown().text.toStdString();
    EXPECT_FALSE(f->BezigMetSelectie());
    EXPECT_TRUE(f->cmdExecute()->isEnabled());
    EXPECT_FALSE(f->cmdPrinten()->isEnabled());
    EXPECT_EQ(f->lijstModel()->aantal(), 0);
    // Refused during the run, reject() must close the form now that it is idle again.
    f->reject();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
} // namespace tv::test
