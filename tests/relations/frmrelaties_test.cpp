// The relation register driven through its real widgets.
#include "relations/RegisterFixture.h"
#include "common/Overdracht.h"
#include "relations/Relaties.h"
#include "support/Uitgesteld.h"
#include "support/Gevonden.h"

#include "common/CodeLijst.h"
#include "common/Venster.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "relations/frmHerinneringen.h"
#include "relations/frmRelatiesBedrijfadres.h"
#include "shell/Dispatch.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>

namespace tv::test {
namespace {

using namespace tv::ui;
using namespace tv::relations;

class Register : public RegisterTest {
protected:
    // A details dialog that fills in the name and address as the user would.
    void adresDialoogVult(const QString& naam = QStringLiteral("Nieuw BV"))
    {
        s.openers[QStringLiteral("frmRelatiesBedrijfadres")] = [naam](Session& s, QWidget*) {
            auto& v = s.overdracht.DialoogVelden;
            // Emptying every slot from 0 to 50 first means that nothing of an earlier relation can
            // pass for the dialog's answer. It also wipes slot 30, which holds the number of the
            // relation shown.
            for (int i = 0; i <= 50; ++i)
                v[size_t(i)].clear();
            // The text -1 means that no code was chosen. The real dialog leaves the same value in
            // slot 40 when nothing is picked there, as TheDetailsWindowHandsTheAddressBack shows.
            for (int i = 40; i <= 45; ++i)
                v[size_t(i)] = QStringLiteral("-1");
            v[0] = naam;
            v[1] = QStringLiteral("Dorpsstraat");
            v[2] = QStringLiteral("12a");
            v[4] = QStringLiteral("1234 AB");
            v[5] = QStringLiteral("EDE");
            v[9] = QStringLiteral("0318-123456");
        };
    }
    // The counter holds the number of the last new relation stored. It stands at 1000 at the start
    // of a test, moves when a new relation is saved, and stays put on a refused save, a cancel or
    // a change to an existing relation.
    QString teller() { return waarde(QStringLiteral("SELECT RelatieNr FROM UserGegevens")).toString(); }
    // Writes a code list of the given length into the session's data folder, with entries named
    // Code 1, Code 2 and so on. The -1 in each record makes the entry count as in use, so a list
    // of 2 gives a box with 2 entries. Call it before open(), because the boxes are filled from
    // these files.
    void codelijst(const QString& naam, int aantal)
    {
        std::vector<CodeLijstRecord> r(static_cast<size_t>(aantal));
        for (int i = 0; i < aantal; ++i)
            r[size_t(i)] = {-1, QStringLiteral("Code %1").arg(i + 1)};
        SchrijfCodeLijst(s.DataPad + naam, r);
    }
};

TEST_F(Register, WithoutTheNumberStepItDoesNotOpen)
{
    // Without a step no next number can be worked out, so Laden() reports the problem and returns
    // false instead of loading a screen that could not add anything.
    sql(QStringLiteral("UPDATE UserGegevens SET RelNrInc = 0"));
    adm.ui.expectMessage(QStringLiteral("U heeft bij de bedrijfsgegevens de ophoogfactor niet "
                                        "ingegeven...programma-onderdeel wordt gestopt"));
    frmRelaties scherm(s);
    EXPECT_FALSE(scherm.Laden());
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
}

TEST_F(Register, TheMenuOpensTheRegisterModal)
{
    // This has to be an ASSERT: the next line unpacks the same lookup and reads a field of it,
    // which makes no sense when the action is not found.
    ASSERT_TRUE(shell::ZoekToolActie(QStringLiteral("ID_Relatiebeheer")));
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_Relatiebeheer")), "shell::ZoekToolActie").formulier, QStringLiteral("frmRelaties"));
    bool knop = false;
    for (const auto& k : shell::ToolbarKnoppen())
        knop = knop || (k.key == u"relatiebeheer" && k.formulier == u"frmRelaties");
    EXPECT_TRUE(knop);
    s.openers[QStringLiteral("frmRelaties")] = OpenFrmRelaties;
    QString titel;
    // The handler is registered before openForm, because that call does not return until the
    // dialog is closed. The dialog exists only while the handler runs, so the title is copied out
    // there, and the click on cmdClose is what lets openForm return.
    wanneerModaal<frmRelaties>([&](frmRelaties* d) {
        titel = d->windowTitle();
        EXPECT_TRUE(d->isModal());
        klik(d->cmdClose);
    });
    EXPECT_TRUE(s.openForm(QStringLiteral("frmRelaties")));
    EXPECT_EQ(titel, QStringLiteral("Tresvana"));
}

// With no rows there is nothing to search, show or change, so only adding and closing are open.
// Going through add and cancel must lead back to exactly that state, not to the browse state of a
// filled table.
TEST_F(Register, AnEmptyTableLeavesOnlyAddAndClose)
{
    open();
    EXPECT_FALSE(f->ZoekText->isEnabled());
    EXPECT_FALSE(vak(0)->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->cmdClose->isEnabled());
    for (auto* b : {f->cmdSave, f->cmdAnnuleren, f->cmdDelete, f->cmdOpenstaandePosten, f->cmdOverzichtRelaties,
                    f->cmdHerinnering, f->cmdAdresDetail})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Adding and cancelling again comes back to the same state.
    klik(f->cmdAdd);
    // The proposal comes from the counter, not from the rows: 1000 gives 1010 even though the
    // table is empty.
    EXPECT_EQ(vak(0)->text(), QStringLiteral("1010"));
    klik(f->cmdAnnuleren);
    EXPECT_FALSE(f->ZoekText->isEnabled());
    EXPECT_FALSE(vak(0)->isEnabled());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_FALSE(f->cmdSave->isEnabled());
}

TEST_F(Register, TheListSortsAndSearchesQuickly)
{
    relatie(QStringLiteral("20"), QStringLiteral("Jansen"));
    relatie(QStringLiteral("100"), QStringLiteral("Adema"));
    relatie(QStringLiteral("1010"), QStringLiteral("Zeeman"));
    open();
    EXPECT_EQ(f->lijst->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Relnr."));
    EXPECT_EQ(f->lijst->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Naam"));
    // Text order compares character by character: "100" comes before "1010" because the third
    // character 0 is below 1, and "20" comes last because 2 is above 1.
    EXPECT_EQ(nummers(), (QStringList{"100", "1010", "20"})) << "numbers sort as text";
    // One direction is shared by both columns and flips on each header click. It starts ascending,
    // so the first click on the name column gives Zeeman, Jansen, Adema; the second turns that
    // round; the third, on the number column, is descending again.
    kopKlik(1);
    EXPECT_EQ(nummers(), (QStringList{"1010", "20", "100"})) << "the first click sorts descending";
    kopKlik(1);
    EXPECT_EQ(nummers(), (QStringList{"100", "20", "1010"}));
    kopKlik(0);
    EXPECT_EQ(nummers(), (QStringList{"20", "1010", "100"})) << "the direction flips whichever column";

    // Digits search the numbers and letters search the names, both from the start of the text. The
    // list is sorted 20, 1010, 100 at this point, so "1" lands on 1010, the first row from the top
    // that begins with it.
    typ(f->ZoekText, QStringLiteral("1"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("1010"));
    typ(f->ZoekText, QStringLiteral("ja"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("20"));
    EXPECT_TRUE(vak(0)->text().isEmpty()) << "the quick search shows no relation";
    // A text that matches nothing takes the selection away, so the previous hit cannot be mistaken
    // for the answer.
    typ(f->ZoekText, QStringLiteral("xyz"), false);
    EXPECT_EQ(geselecteerd(), QString());
}

TEST_F(Register, AddingProposesTheNextNumber)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    klik(f->cmdAdd);
    // The highest number in the table is 0001, yet 1010 is proposed: the counter decides, not the
    // rows present.
    EXPECT_EQ(vak(0)->text(), QStringLiteral("1010"));
    EXPECT_TRUE(f->NieuweRelatie);
    EXPECT_TRUE(f->cmdAdresDetail->isEnabled());
    // The list is locked while a relation is being added, so that choosing another row cannot
    // replace the half-filled fields.
    EXPECT_FALSE(f->lvwRelaties->isEnabled());
    EXPECT_EQ(vak(50)->text(), QStringLiteral("15 mrt 2012"));
    klik(f->cmdAnnuleren);

    // This row is inserted behind the open screen. Cancelling did not use up the earlier proposal,
    // so the next add arrives at 1010 again and now meets an existing relation.
    relatie(QStringLiteral("1010"), QStringLiteral("Bestaat"));
    adm.ui.expectMessage(QStringLiteral("Dit relatienummer bestaat al!"));
    klik(f->cmdAdd);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutboodschap"));
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
    // The refusal comes before the add state is entered, so the buttons and the list stay usable.
    // The list does show the row that was inserted meanwhile, which makes two.
    EXPECT_FALSE(f->NieuweRelatie);
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->lvwRelaties->isEnabled());
    EXPECT_EQ(nummers().size(), 2);
}

// The checks run in a fixed order and stop at the first failure: number, then kind, then address.
// Each step below mends one thing to reach the next message, and the row must still be absent at
// the end.
TEST_F(Register, SavingChecksNumberKindAndAddress)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    klik(f->cmdAdd);
    vak(0)->clear();
    adm.ui.expectMessage(QStringLiteral("Het relatienummer is een verplicht veld..."));
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().flags, vbExclamation);
    vak(0)->setText(QStringLiteral("1010"));
    adm.ui.expectMessage(QStringLiteral("U dient de relatiesoort nog te bepalen..."));
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().flags, vbInformation);
    f->usercombo(0)->setCurrentIndex(0);
    adm.ui.expectMessage(QStringLiteral("De relatiegegevens dienen nog ingevuld te worden..."));
    klik(f->cmdSave);
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("1010")));
}

TEST_F(Register, ANewRelationWithItsStoredForms)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    adresDialoogVult();
    open();
    klik(f->cmdAdd);
    klik(f->cmdAdresDetail);
    // The address block is built from the dialog's slots: the name, then street and house number,
    // then postcode and town. The telephone number from slot 9 goes to its own box.
    EXPECT_EQ(f->txtAdres->toPlainText(), QStringLiteral("Nieuw BV\nDorpsstraat 12a\n1234 AB EDE"));
    EXPECT_EQ(vak(3)->text(), QStringLiteral("0318-123456"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Actueel"));
    f->usercombo(0)->setCurrentIndex(0);
    // The number passes the eleven-test: with weights 9 down to 1 the digits add up to 165, which
    // is 15 times 11. The box then groups it with full stops, while the table keeps the bare
    // digits.
    typ(vak(7), QStringLiteral("123456789"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("12.34.56.789"));
    klik(f->cmdSave);
    const QString nr = QStringLiteral("1010");
    ASSERT_TRUE(tabellen::BestaatRelatie(s.database(), nr));
    EXPECT_EQ(veld(nr, QStringLiteral("Bedrijfspostkode")).toString(), QStringLiteral("1234 AB"));
    // The search key joins the postcode without its blank to the house number: "1234 AB" and "12a"
    // become "1234AB12a".
    EXPECT_EQ(veld(nr, QStringLiteral("PostcodeHuisnrIndex")).toString(), QStringLiteral("1234AB12a"));
    // Text fields left empty are stored as a single blank, so a comparison with an empty string
    // would not match them.
    EXPECT_EQ(veld(nr, QStringLiteral("Bedrijfsadres2")).toString(), QStringLiteral(" "));
    EXPECT_EQ(veld(nr, QStringLiteral("Faktuurnaam")).toString(), QStringLiteral(" "));
    EXPECT_EQ(veld(nr, QStringLiteral("BankNr")).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(veld(nr, QStringLiteral("LIMIET")).toCurrency(), Currency());
    EXPECT_EQ(veld(nr, QStringLiteral("SALDO")).toCurrency(), Currency());
    EXPECT_EQ(veld(nr, QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120315"));
    // RecordKode 1 is an active relation, shown as Actueel; 9 is a deactivated one, shown as
    // Afgevoerd.
    EXPECT_EQ(veld(nr, QStringLiteral("RecordKode")).toInt(), 1);
    // -1 is stored where no code was chosen, both for a box on the register itself and for a code
    // that comes from the address dialog.
    EXPECT_EQ(veld(nr, QStringLiteral("Relatiegroep")).toInt(), -1);
    EXPECT_EQ(veld(nr, QStringLiteral("BedrijfsLandkode")).toInt(), -1);
    EXPECT_EQ(teller(), QStringLiteral("1010"));
    // Back in the browse state with the new relation listed.
    EXPECT_FALSE(f->NieuweRelatie);
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    EXPECT_TRUE(f->lblStatus->text().isEmpty());
    EXPECT_EQ(nummers(), (QStringList{"0001", "1010"}));
}

TEST_F(Register, ATakenNumberStoresNothingAndTheCounterStays)
{
    relatie(QStringLiteral("1005"), QStringLiteral("Bestaand"));
    adresDialoogVult();
    open();
    klik(f->cmdAdd);
    klik(f->cmdAdresDetail);
    f->usercombo(0)->setCurrentIndex(0);
    typ(vak(0), QStringLiteral("1005"));
    // The snapshot is taken just before the save, so comparing it afterwards proves that the
    // refused save wrote nothing, not even part of a row. The counter has its own check below.
    const auto voor = dump();
    adm.ui.expectMessage(QStringLiteral("Het door u gekozen nummer bestaat al.\r\nSelecteer een ander nummer.\r\n\r\n"
                                        "Sluit dit onderdeel af en herstart het weer.\r\n\r\nFoutmelding: 3022 - "));
    klik(f->cmdSave);
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
    // The expected text matches on a part of the message and already holds five line breaks: one,
    // then two pairs. Counting exactly five in the whole text shows that the error description
    // after "3022 - " adds no further lines.
    EXPECT_EQ(adm.ui.lastShown().text.count(QStringLiteral("\r\n")), 5);
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(teller(), QStringLiteral("1000"));
    // The screen stays in the add state with everything filled in, so the user only has to type
    // another number and save again.
    EXPECT_TRUE(f->NieuweRelatie);
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Actueel"));
    // Another number is stored, as an active relation.
    typ(vak(0), QStringLiteral("250"));
    klik(f->cmdSave);
    // The relation's number is padded with zeros to the register's width, here four positions, so
    // 250 is stored as "0250". The counter keeps the number as typed, without the zero.
    EXPECT_EQ(veld(QStringLiteral("0250"), QStringLiteral("RecordKode")).toInt(), 1);
    EXPECT_EQ(teller(), QStringLiteral("250"));
}

// Saving an existing relation must write only what the screen is there to change. The seeded
// values are chosen so that a careless save would damage them: a code outside its list, an old
// postcode notation, and a balance and date that change while the screen is open.
TEST_F(Register, AChangedRelationKeepsDateCodeAndBalance)
{
    // The list has three entries while the relation carries VertKode 7, so the box has no entry to
    // select. It turns red instead, and the save must leave the 7 alone.
    codelijst(QStringLiteral("vertkd.dat"), 3);
    relatie(QStringLiteral("0001"), QStringLiteral("Berg/van der"), QStringLiteral("Ede"), QStringLiteral("1234AB"), "12a");
    sql(QStringLiteral("UPDATE RelatieGegevens SET VertKode = 7, Relatiegroep = -1, KortingsPercentage = '12,50', "
                       "LIMIET = ?, SALDO = ?"),
        {Currency::fromUnits(1000), Currency::fromUnits(1500)});
    // The open-items screen corrects the balance while the relation is shown.
    s.openers[QStringLiteral("frmOpenstaandePosten")] = [this](Session& s, QWidget* p) {
        // The context tells the open-items screen who called it. It is set only for the duration
        // of the call, and the check after the click expects it to be empty again.
        EXPECT_EQ(s.overdracht.DialoogContext, QStringLiteral("relaties"));
        auto* scherm = dynamic_cast<frmRelaties*>(p);
        ASSERT_TRUE(scherm);
        EXPECT_EQ(scherm->usertext(0)->text(), QStringLiteral("0001"));
        EXPECT_EQ(scherm->usertext(1)->text(), QStringLiteral("1.500,00"));
        EXPECT_EQ(scherm->usertext(2)->text(), QStringLiteral("1.000,00"));
        // The new balance and date go straight into the table, so the register still shows
        // 1.500,00 when it is saved. Writing that figure back would undo the correction made here.
        sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ?, MutatieDatum = '20120310'"), {Currency::fromUnits(900)});
    };
    open();
    kies(QStringLiteral("0001"));
    // A name stored as "Berg/van der" keeps the prefix after the slash so that it sorts under B;
    // on screen the prefix is put in front.
    EXPECT_EQ(f->txtAdres->toPlainText(), QStringLiteral("van der Berg\nDorpsstraat 12a\n1234 AB Ede"));
    // The percentage is the balance against the limit: 1500 on a limit of 1000 gives 150, and it
    // is shown in red because the limit is exceeded.
    EXPECT_EQ(vak(100)->text(), QStringLiteral("150,00 %"));
    EXPECT_EQ(vak(100)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(vak(20)->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(IsCodeComboRood(f->usercombo(3)));
    EXPECT_EQ(s.overdracht.DialoogVelden[4], QStringLiteral("1234 AB"));
    EXPECT_EQ(s.overdracht.DialoogVelden[30], QStringLiteral("0001"));
    klik(f->cmdOpenstaandePosten);
    EXPECT_TRUE(s.overdracht.DialoogContext.isEmpty());
    klik(f->cmdSave);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("VertKode")).toInt(), 7);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Relatiegroep")).toInt(), -1);
    // The postcode was seeded as "1234AB"; a save brings it to the notation with a blank, while
    // the search key is kept without one.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Bedrijfspostkode")).toString(), QStringLiteral("1234 AB"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("PostcodeHuisnrIndex")).toString(), QStringLiteral("1234AB12a"));
    // The balance is still the 900 written by the other screen and not the 1500 shown, and the
    // date is still the 10th and not the clock's 15 March. A change to an existing relation leaves
    // both to whoever books on it.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("SALDO")).toCurrency(), Currency::fromUnits(900));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120310"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("KortingsPercentage")).toString(), QStringLiteral("12,50"));
    EXPECT_EQ(teller(), QStringLiteral("1000"));
}

// Each test starts with 0003 on the screen and an opener for the reminders screen that leaves the
// shared recordset on another relation. Code that trusts the recordset's position instead of
// looking up the number shown would then hit the wrong row, which anderen() makes visible.
class RegisterAfterReminders : public Register {
protected:
    void SetUp() override
    {
        Register::SetUp();
        relatie(QStringLiteral("0001"), QStringLiteral("Zeeman"));
        relatie(QStringLiteral("0002"), QStringLiteral("Adema"));
        relatie(QStringLiteral("0003"), QStringLiteral("Mulder"));
        // The reminders screen walks the shared recordset on another index.
        s.openers[QStringLiteral("frmHerinneringen")] = [](Session& s, QWidget*) {
            // This is a reference to the session's own recordset, so the index and position set
            // here are what the register finds when it gets control back.
            auto& rs = s.RelatieGegevens();
            rs.setIndex(QStringLiteral("Bedrijfsnaam"));
            rs.moveFirst();
            while (!rs.eof())
                rs.moveNext();
            // The first row in name order is Adema, number 0002, which is deliberately not the
            // relation on the screen.
            rs.moveFirst();
        };
        open();
        kies(QStringLiteral("0003"));
        klik(f->cmdHerinnering);
    }
    // Every row but the shown relation's.
    QStringList anderen()
    {
        // dump() gives one line for each row, with the relation number as its second field. The
        // pattern is tied to the start of the line and to both separators, so 0003 appearing in
        // some other column does not drop a row.
        QStringList r = dump().split(u'\n');
        static const QRegularExpression getoond(QStringLiteral("^\\d+\\|0003\\|"));
        r.removeIf([](const QString& rij) { return getoond.match(rij).hasMatch(); });
        return r;
    }
};

TEST_F(RegisterAfterReminders, SavingChangesOnlyTheRelationShown)
{
    const auto voor = anderen();
    typ(vak(3), QStringLiteral("0318-1"));
    klik(f->cmdSave);
    EXPECT_EQ(anderen(), voor);
    EXPECT_EQ(veld(QStringLiteral("0003"), QStringLiteral("TelefoonNr1")).toString(), QStringLiteral("0318-1"));
}

TEST_F(RegisterAfterReminders, DeactivatingReactivatingAndRemoving)
{
    const auto voor = anderen();
    // Removing takes two stages. cmdDelete only sets RecordKode to 9 and keeps the row, so
    // cmdReactiveren can bring it back; cmdRemove on a deactivated relation deletes the row for
    // good.
    klik(f->cmdDelete);
    EXPECT_EQ(veld(QStringLiteral("0003"), QStringLiteral("RecordKode")).toInt(), 9);
    EXPECT_EQ(anderen(), voor);
    kies(QStringLiteral("0003"));
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Afgevoerd"));
    // isVisibleTo asks whether the widget would show whenever the form does, so the answer does
    // not depend on the state of the form's own window.
    EXPECT_TRUE(f->PictReactiveren->isVisibleTo(f.get()));
    EXPECT_FALSE(f->cmdOpenstaandePosten->isEnabled());
    klik(f->cmdHerinnering);
    klik(f->cmdReactiveren);
    EXPECT_EQ(veld(QStringLiteral("0003"), QStringLiteral("RecordKode")).toInt(), 1);
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Actueel"));
    klik(f->cmdDelete);
    kies(QStringLiteral("0003"));
    klik(f->cmdHerinnering);
    klik(f->cmdRemove);
    EXPECT_FALSE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0003")));
    EXPECT_EQ(anderen(), voor);
    EXPECT_EQ(nummers(), (QStringList{"0001", "0002"}));
}

TEST_F(RegisterAfterReminders, WhileThereIsABalanceTheRelationStays)
{
    // One cent is the smallest balance there can be, and it is already enough to refuse.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '0003'"), {Currency::fromCents(1)});
    adm.ui.expectMessage(QStringLiteral("Deze relatie kan niet worden verwijderd!\r\nEr is nog een openstaand saldo aanwezig!"));
    klik(f->cmdDelete);
    EXPECT_EQ(adm.ui.lastShown().flags, vbInformation);
    EXPECT_EQ(veld(QStringLiteral("0003"), QStringLiteral("RecordKode")).toInt(), 1);

    // Deactivated at 0, then booked on again: the removal refuses.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = 0 WHERE relnr = '0003'"));
    klik(f->cmdDelete);
    kies(QStringLiteral("0003"));
    // The balance changes after the relation was put on the screen with 0. The removal therefore
    // has to look at the stored balance at the moment of the click, not at the figure it loaded
    // earlier.
    sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE relnr = '0003'"), {Currency::fromUnits(10)});
    adm.ui.expectMessage(QStringLiteral("Er is nog een openstaand saldo aanwezig!"));
    klik(f->cmdRemove);
    EXPECT_TRUE(tabellen::BestaatRelatie(s.database(), QStringLiteral("0003")));
}

TEST_F(RegisterAfterReminders, ARelationThatIsGoneGivesTheSearchError)
{
    sql(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = '0003'"));
    // The snapshot is taken after the row is gone, so the comparison shows that the save neither
    // puts 0003 back nor writes its fields over another relation.
    const auto voor = dump();
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden bij het zoeken naar de relatiegegevens"));
    klik(f->cmdSave);
    EXPECT_EQ(dump(), voor);
    EXPECT_TRUE(f->cmdAdd->isEnabled()) << "back in the browse state";
    EXPECT_EQ(nummers(), (QStringList{"0001", "0002"}));
}

// Works with six-position numbers and three relations picked for searching: two towns that begin
// with Ede and share a postcode, and a third elsewhere whose balance is over its limit.
class NumberField : public Register {
protected:
    void SetUp() override
    {
        Register::SetUp();
        // The width has to be set before the screen is opened and must agree with the seeded
        // numbers, because short input is padded to it before the lookup.
        s.PositiesRelnr = 6;
        relatie(QStringLiteral("001010"), QStringLiteral("Bergman"), QStringLiteral("EDE"), QStringLiteral("1234 AB"), "12a");
        relatie(QStringLiteral("001020"), QStringLiteral("Jansen"), QStringLiteral("Ederveen"), QStringLiteral("1234 AB"), "3");
        relatie(QStringLiteral("001030"), QStringLiteral("Mulder"), QStringLiteral("Arnhem"), QStringLiteral("6811 AA"), "1");
        sql(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ?, LIMIET = ? WHERE relnr = '001030'"),
            {Currency::fromUnits(1500), Currency::fromUnits(1000)});
        open();
    }
};

TEST_F(NumberField, SearchesTownPostcodeNameAndNumber)
{
    // The closing full stop makes this a search by town, and it is taken off the text afterwards.
    // The town is compared from its start and without regard to case, so both EDE and Ederveen are
    // found.
    typ(vak(0), QStringLiteral("Ede."));
    EXPECT_EQ(vak(0)->text(), QStringLiteral("Ede"));
    EXPECT_EQ(nummers(), (QStringList{"001010", "001020"}));
    EXPECT_EQ(f->lijstIndex, tabellen::RelatieIndex::BedrijfsWoonplaats);

    // A postcode is looked up in the run-together form. The same postcode with a blank finds
    // nothing, which the next step uses to show how an empty result is handled.
    typ(vak(0), QStringLiteral("1234AB"));
    EXPECT_EQ(nummers(), (QStringList{"001010", "001020"}));
    typ(vak(0), QStringLiteral("1234 AB"));
    EXPECT_TRUE(vak(0)->text().isEmpty()) << "nothing found: the box is emptied";
    EXPECT_EQ(nummers().size(), 3) << "and the whole list is back";

    // Letters without a full stop search by name. A single hit skips the list and goes straight to
    // the relation, so the box changes from what was typed to its number.
    typ(vak(0), QStringLiteral("mul"));
    EXPECT_EQ(vak(0)->text(), QStringLiteral("001030")) << "one hit is shown at once";
    EXPECT_EQ(vak(100)->text(), QStringLiteral("150,00 %"));
    EXPECT_EQ(vak(100)->palette().color(QPalette::Text), QColor(255, 0, 0));
    klik(f->cmdAnnuleren);

    // Digits are a direct lookup: 1020 is padded to 001020 and shown at once, without filling the
    // list.
    typ(vak(0), QStringLiteral("1020"));
    EXPECT_EQ(vak(0)->text(), QStringLiteral("001020"));
    EXPECT_TRUE(nummers().isEmpty());
    klik(f->cmdAnnuleren);

    adm.ui.expectMessage(QStringLiteral("Onbekend relatienummer ingevuld...opnieuw s.v.p."));
    typ(vak(0), QStringLiteral("9999"));
    EXPECT_EQ(adm.ui.lastShown().flags, vbCritical);
    // The focus goes back to the box through the event loop, so the events must be handled before
    // the focus can be checked.
    QApplication::processEvents();
    EXPECT_TRUE(vak(0)->hasFocus());
    EXPECT_EQ(vak(0)->text(), QStringLiteral("9999"));
    EXPECT_TRUE(nummers().isEmpty());
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    // Leaving the box a second time with the same unknown number gives no new message. It empties
    // the box and brings the whole list back, so the user is not held in the field.
    QTest::keyClick(vak(0), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(vak(0)->text().isEmpty());
    EXPECT_EQ(nummers().size(), 3);
}

TEST_F(NumberField, TheFieldsOfARelationShown)
{
    kies(QStringLiteral("001010"));
    // A bank number that fails the eleven-test is not stored.
    adm.ui.expectMessage(QStringLiteral("Onjuist bankgironummer ingevuld...opnieuw s.v.p."));
    // With the last digit 8 the weighted sum is 164, which is not a multiple of 11. The box has
    // not been left yet; the click on cmdSave takes the focus away and so sets off the check.
    typ(vak(7), QStringLiteral("123456788"), false);
    const auto voor = dump();
    klik(f->cmdSave);
    EXPECT_EQ(dump(), voor);
    QApplication::processEvents();
    EXPECT_TRUE(vak(7)->hasFocus());
    EXPECT_EQ(vak(7)->text(), QStringLiteral("123456788")) << "bare digits again in the box";

    typ(vak(7), QStringLiteral("123456789"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("12.34.56.789"));
    typ(vak(2), QStringLiteral("1000"));
    EXPECT_EQ(vak(2)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(vak(100)->text(), QStringLiteral(" %"));

    f->usercombo(0)->setCurrentIndex(1);
    EXPECT_TRUE(f->lblBetaaldagen->isVisibleTo(f.get()));
    EXPECT_EQ(f->lblBetaaldagen->text(), QStringLiteral("Betaaldagen crediteuren:"));
    EXPECT_TRUE(vak(9)->isVisibleTo(f.get()));
    typ(vak(9), QStringLiteral("30"));
    // Payment days belong to creditors only. Going back to a debtor hides the box and empties it,
    // so the 30 typed before cannot be stored unseen; the table gets 0.
    f->usercombo(0)->setCurrentIndex(0);
    EXPECT_FALSE(f->lblBetaaldagen->isVisibleTo(f.get()));
    EXPECT_TRUE(vak(9)->text().isEmpty());

    f->BTWCheck->setChecked(true);
    typ(vak(21), QStringLiteral("NL1234"));
    // Without the tick the VAT number is emptied and locked, so that no number is kept for a
    // relation that has no VAT duty.
    f->BTWCheck->setChecked(false);
    EXPECT_TRUE(vak(21)->text().isEmpty());
    EXPECT_TRUE(vak(21)->isReadOnly());

    typ(vak(20), QStringLiteral("12,5"));
    EXPECT_EQ(vak(20)->text(), QStringLiteral("12,50"));
    klik(f->cmdSave);
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("BankNr")).toString(), QStringLiteral("123456789"));
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("LIMIET")).toCurrency(), Currency::fromUnits(1000));
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("BetaalDagen")).toInt(), 0);
    kies(QStringLiteral("001010"));
    EXPECT_EQ(vak(20)->text(), QStringLiteral("12,50"));
}

TEST_F(NumberField, BankAndGiroNumbersTakeAnIbanAndTheQuickSearchFindsIt)
{
    sql(QStringLiteral("UPDATE RelatieGegevens SET BankNr = '123456789' WHERE relnr = '001020'"));
    kies(QStringLiteral("001010"));
    typ(vak(7), QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("NL91 ABNA 0417 1643 00"));
    // Small letters and blanks are accepted; the box shows capitals in groups of four and the
    // table gets the run-together form.
    typ(vak(6), QStringLiteral("be68 5390 0754 7034"));
    EXPECT_EQ(vak(6)->text(), QStringLiteral("BE68 5390 0754 7034"));
    klik(f->cmdSave);
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("BankNr")).toString(), QStringLiteral("NL91ABNA0417164300"));
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("PostbankNr")).toString(), QStringLiteral("BE68539007547034"));
    kies(QStringLiteral("001010"));
    EXPECT_EQ(vak(7)->text(), QStringLiteral("NL91 ABNA 0417 1643 00"));
    EXPECT_EQ(vak(6)->text(), QStringLiteral("BE68 5390 0754 7034"));

    // A wrong IBAN is named, stays as typed and is not stored.
    adm.ui.expectMessage(QStringLiteral("De IBAN BE68 5390 0754 7035 heeft een onjuist controlegetal."));
    // Only the last digit differs from the valid number, which is enough to break the check
    // digits.
    typ(vak(6), QStringLiteral("BE68539007547035"));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(vak(6)->text(), QStringLiteral("BE68539007547035"));
    klik(f->cmdAnnuleren);
    EXPECT_EQ(veld(QStringLiteral("001010"), QStringLiteral("PostbankNr")).toString(), QStringLiteral("BE68539007547034"));

    // The quick search takes a whole IBAN, run together or grouped, and finds the relation
    // stored with the old number it was made from too.
    typ(f->ZoekText, QStringLiteral("NL91ABNA0417164300"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("001010"));
    // The account part 0123456789 without its leading zero is 123456789, the old number still
    // stored with 001020. That is how an IBAN finds a relation whose record was never converted.
    typ(f->ZoekText, QStringLiteral("NL44 RABO 0123 4567 89"), false);
    EXPECT_EQ(geselecteerd(), QStringLiteral("001020"));
    typ(f->ZoekText, QStringLiteral("DE89370400440532013000"), false);
    EXPECT_EQ(geselecteerd(), QString());
}

TEST_F(NumberField, TheSepaBlockIsCheckedStoredAndShownAgain)
{
    kies(QStringLiteral("001010"));
    EXPECT_EQ(f->cboMandaatSoort->currentText(), QStringLiteral("FRST - eerste incasso")); // none stored yet
    const auto voor = dump();
    // Each refusal says why, stores nothing and goes back to its field.
    const struct {
        // The cases in order: a BIC of seven characters where eight or eleven are needed, a
        // reference with a character that is not allowed, 31 February, the day after the clock's
        // 15 March 2012, a reference without a date and a date without a reference.
        const char *bic, *id, *datum, *melding;
        // The number of the box that must have the focus after the refusal. For an incomplete
        // mandate that is the box left empty, not the one filled in.
        int veld;
    } fout[] = {
        {"ABNANL2", "", "", "De BIC is niet juist", 22},
        {"", "M&1", "01102011", "Het machtigingskenmerk mag alleen", 23},
        {"", "M-1", "31022011", "Onjuiste datum ingegeven!", 24},
        {"", "M-1", "16032012", "De datum van de machtiging kan niet na vandaag liggen.", 24},
        {"", "M-1", "", "Vul bij een machtiging zowel het kenmerk als de datum", 24},
        {"", "", "01102011", "Vul bij een machtiging zowel het kenmerk als de datum", 23},
    };
    for (const auto& g : fout) {
        vak(22)->setText(QString::fromUtf8(g.bic));
        vak(23)->setText(QString::fromUtf8(g.id));
        vak(24)->setText(QString::fromUtf8(g.datum));
        adm.ui.expectMessage(QString::fromUtf8(g.melding));
        klik(f->cmdSave);
        // The test stops here if the message did not come, because an expectation left over would
        // be matched by the next case and blur which one failed.
        ASSERT_TRUE(adm.ui.allShown()) << g.melding;
        EXPECT_EQ(dump(), voor) << g.melding;
        EXPECT_EVENTUALLY(vak(g.veld)->hasFocus());
    }
    vak(22)->setText(QStringLiteral("abna nl2a"));
    vak(23)->setText(QStringLiteral("M-2011/7"));
    vak(24)->setText(QStringLiteral("01102011"));
    // The third choice is stored by its code OOFF, not by its position or description; choosing
    // the relation again must lead from the code back to position 2.
    f->cboMandaatSoort->setCurrentIndex(2);
    klik(f->cmdSave);
    const QString nr = QStringLiteral("001010");
    EXPECT_EQ(veld(nr, QStringLiteral("BIC")).toString(), QStringLiteral("ABNANL2A"));
    EXPECT_EQ(veld(nr, QStringLiteral("MandaatId")).toString(), QStringLiteral("M-2011/7"));
    EXPECT_EQ(veld(nr, QStringLiteral("MandaatDatum")).toString(), QStringLiteral("20111001"));
    EXPECT_EQ(veld(nr, QStringLiteral("MandaatSoort")).toString(), QStringLiteral("OOFF"));
    kies(nr);
    EXPECT_EQ(vak(22)->text(), QStringLiteral("ABNANL2A"));
    EXPECT_EQ(vak(24)->text(), QStringLiteral("1 okt 2011"));
    EXPECT_EQ(f->cboMandaatSoort->currentIndex(), 2);
}

// The mandate's date is typed as every date field takes a date: "15-01-2026" key by key gives
// its digits, and the date is stored; entered again, the shown date turns into its digits.
TEST_F(NumberField, TheMandateDateTakesADateTypedWithDashes)
{
    // The fixture's clock stands in 2012, and a mandate date after today is refused, so the clock
    // must move first for dates in 2026 to be accepted.
    adm.klok.zet(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const QString nr = QStringLiteral("001010");
    kies(nr);
    typ(vak(23), QStringLiteral("M-2026/1"));
    typ(vak(24), QStringLiteral("15-01-2026"));
    EXPECT_EQ(vak(24)->text(), QStringLiteral("15012026"));
    klik(f->cmdSave); // no message: the date is right
    EXPECT_EQ(veld(nr, QStringLiteral("MandaatDatum")).toString(), QStringLiteral("20260115"));
    kies(nr);
    EXPECT_EQ(vak(24)->text(), QStringLiteral("15 jan 2026"));
    QTest::mouseClick(vak(24), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(vak(24)->text(), QStringLiteral("15012026"));
    // Typed over with slashes, it is another date of the same kind.
    typ(vak(24), QStringLiteral("01/02/2026"));
    klik(f->cmdSave);
    // The day comes first whatever the separator: 01/02/2026 is 1 February, stored as 20260201.
    EXPECT_EQ(veld(nr, QStringLiteral("MandaatDatum")).toString(), QStringLiteral("20260201"));
}

TEST_F(NumberField, CancellingAfterAWrongBankNumber)
{
    kies(QStringLiteral("001010"));
    typ(vak(7), QStringLiteral("123456788"), false);
    klik(f->cmdAnnuleren); // no message: leaving for the cancel button checks nothing
    EXPECT_TRUE(f->cmdAdd->isEnabled());
    // Another relation is then changed and saved, which shows that the refused number does not
    // linger and hold up a later save.
    kies(QStringLiteral("001020"));
    typ(vak(3), QStringLiteral("0318-2"));
    klik(f->cmdSave);
    EXPECT_EQ(veld(QStringLiteral("001020"), QStringLiteral("TelefoonNr1")).toString(), QStringLiteral("0318-2"));
}

// A bank or giro number the field refuses keeps the focus with its text as the person typed
// or pasted it (blanks, full stops); the last key mended, it is taken in its display form and
// stored bare. A number copied with non-breaking spaces reads as one with blanks.
TEST_F(NumberField, ARefusedAccountKeepsItsTextAsTypedUntilItIsMended)
{
    // This is the non-breaking space, which a number copied from a document or web page often
    // carries between its groups.
    const QChar nb(0x00A0);
    // For each case: the box, the input and whether it is pasted, the message, the text that must
    // remain, the character that mends it, and then the display form, the column and the stored
    // form. The pasted case remains with ordinary blanks in place of the non-breaking ones.
    const struct {
        int vak;
        QString invoer;
        bool geplakt;
        const char* melding;
        QString blijft;
        const char* laatste; // the last character typed anew
        const char* getoond;
        const char* veld;
        const char* opgeslagen;
    } gevallen[] = {
        {7, QStringLiteral("NL91 ABNA 0417 1643 01"), false, "De IBAN NL91 ABNA 0417 1643 01 heeft een onjuist controlegetal.",
         QStringLiteral("NL91 ABNA 0417 1643 01"), "0", "NL91 ABNA 0417 1643 00", "BankNr", "NL91ABNA0417164300"},
        {6, QStringLiteral("BE68") + nb + QStringLiteral("5390") + nb + QStringLiteral("0754") + nb + QStringLiteral("7035"), true, "De IBAN BE68 5390 0754 7035 heeft een onjuist controlegetal.",
         QStringLiteral("BE68 5390 0754 7035"), "4", "BE68 5390 0754 7034", "PostbankNr", "BE68539007547034"},
        {7, QStringLiteral("12.34.56.788"), false, "Onjuist bankgironummer ingevuld", QStringLiteral("12.34.56.788"), "9",
         "12.34.56.789", "BankNr", "123456789"},
    };
    const QString nr = QStringLiteral("001010");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.invoer.toStdString());
        kies(nr);
        const QString voor = dump();
        QLineEdit* v = vak(g.vak);
        // Real mouse and key events are used instead of setText, so that what the box does on
        // entry, on typing and on pasting takes part in the test.
        QTest::mouseClick(v, Qt::LeftButton);
        v->selectAll();
        QTest::keyClick(v, Qt::Key_Delete);
        if (g.geplakt) {
            QApplication::clipboard()->setText(g.invoer);
            QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
        } else {
            tikTekens(v, g.invoer);
        }
        adm.ui.expectMessage(QString::fromUtf8(g.melding));
        QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(adm.ui.allShown());
        EXPECT_EVENTUALLY(v->hasFocus());
        EXPECT_EQ(v->text(), g.blijft);
        // The cursor must stand at the end, otherwise the Backspace below would not remove the
        // wrong last character. For the first case that turns the closing 01 into 00 with two
        // keys.
        EXPECT_EQ(v->cursorPosition(), g.blijft.size());
        EXPECT_EQ(dump(), voor);

        QTest::keyClick(v, Qt::Key_Backspace);
        tikTekens(v, QString::fromUtf8(g.laatste));
        QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(v->hasFocus());
        EXPECT_EQ(v->text(), QString::fromUtf8(g.getoond));
        klik(f->cmdSave);
        EXPECT_EQ(veld(nr, QString::fromUtf8(g.veld)).toString(), QString::fromUtf8(g.opgeslagen));
    }
}

// A wrong number left for Sluiten, by a click or its access key, closes the register without a
// message and stores nothing; the Tab key that lands on Sluiten refuses it as on any other
// control.
TEST_F(NumberField, AWrongAccountLeftForSluitenClosesAndStoresNothing)
{
    const QString voor = dump();
    // The register opened anew, the relation chosen and a wrong number typed into its bank field.
    const auto getypt = [this](const QString& tekst) {
        // The form is opened anew for each round, because the previous round closed it. The
        // pointer to the bank box is taken after that, since it belongs to the new form.
        open();
        kies(QStringLiteral("001010"));
        QLineEdit* bank = vak(7);
        QTest::mouseClick(bank, Qt::LeftButton);
        bank->selectAll();
        tikTekens(bank, tekst);
        return bank;
    };
    // The mouse and the access key move the focus in different ways, and neither may set off the
    // account check on the way out. No message is expected in either round.
    for (const bool toets : {false, true}) {
        SCOPED_TRACE(toets ? "Alt+S" : "click");
        QLineEdit* bank = getypt(QStringLiteral("NL91 ABNA 0417 1643 01"));
        if (toets)
            QTest::keyClick(bank, Qt::Key_S, Qt::AltModifier);
        else
            klik(f->cmdClose);
        EXPECT_EVENTUALLY(!f->isVisible());
        EXPECT_EQ(dump(), voor);
    }
    QLineEdit* bank = getypt(QStringLiteral("123456788"));
    adm.ui.expectMessage(QStringLiteral("Onjuist bankgironummer ingevuld"));
    // The focus is moved with the reason that a Tab key would give, without having to tab through
    // the controls in between. Arriving like this is not a choice to close, so the number is
    // checked and the focus goes back.
    f->cmdClose->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EVENTUALLY(bank->hasFocus());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dump(), voor);
}

TEST_F(NumberField, EmailOpensOnlyAnAddressWithoutAdditions)
{
    QStringList geopend;
    // The opener records the link instead of starting a mail program. It captures a local list by
    // reference, so the previous opener must be put back before the test ends.
    auto vorige = setUrlOpener([&](const QUrl& u) {
        geopend << u.toString();
        return true;
    });
    kies(QStringLiteral("001010"));
    typ(vak(5), QStringLiteral("jan@ex.nl"));
    klik(f->cmdEmail);
    EXPECT_EQ(geopend, QStringList{QStringLiteral("mailto:jan@ex.nl")});
    // Anything after a question mark in a mailto link is read as extra fields of the message, so
    // an address with such an addition is refused and the list of opened links stays at one.
    typ(vak(5), QStringLiteral("a@b.nl?attach=x"));
    adm.ui.expectMessage(QStringLiteral("Er is geen geldig e-mail adres ingegeven."));
    klik(f->cmdEmail);
    EXPECT_EQ(geopend.size(), 1);
    setUrlOpener(vorige);
}

TEST_F(NumberField, TheLinksToOtherScreens)
{
    QStringList geopend;
    QString context;
    QString veld30;
    // "&Herinnering" opens the reminder screen itself, over the register.
    QString herinnering;
    // The real form is shown without a modal loop, so the function can note its name and
    // visibility and close it again. The 1 in the expected text is the visible flag.
    s.openers[QStringLiteral("frmHerinneringen")] = [&](Session& s, QWidget* ouder) {
        frmHerinneringen h(s, ouder);
        h.show();
        QApplication::processEvents();
        herinnering = h.objectName() + u' ' + QString::number(h.isVisible());
        klik(h.cmdClose0);
    };
    klik(f->cmdHerinnering);
    EXPECT_EQ(herinnering, QStringLiteral("frmHerinneringen 1"));
    EXPECT_TRUE(f->isVisible());
    // From here on these openers only record what the session holds at the moment of the call; the
    // one for frmHerinneringen replaces the real form used above. naam is captured by value
    // because the loop variable is gone when the opener runs.
    for (const char* naam : {"frmRelatiesOverzicht", "frmRelatiesOmzetgegevens", "frmHerinneringen"})
        s.openers[QLatin1String(naam)] = [&, naam](Session& s, QWidget*) {
            geopend << QLatin1String(naam);
            context = s.overdracht.DialoogContext;
            veld30 = s.overdracht.DialoogVelden[30];
        };
    // This dialog also wipes slot 30. The register must put the relation's number back after it
    // returns, or the turnover screen would open without a relation.
    s.openers[QStringLiteral("frmRelatiesBedrijfadres")] = [](Session& s, QWidget*) {
        for (int i = 0; i <= 50; ++i)
            s.overdracht.DialoogVelden[size_t(i)].clear();
        s.overdracht.DialoogVelden[0] = QStringLiteral("Bergman BV");
    };
    klik(f->cmdOverzichtRelaties);
    EXPECT_EQ(geopend.value(0), QStringLiteral("frmRelatiesOverzicht"));
    EXPECT_EQ(context, QString()) << "no relation shown";

    kies(QStringLiteral("001010"));
    klik(f->cmdAdresDetail);
    klik(f->cmdOmzet);
    EXPECT_EQ(geopend.value(1), QStringLiteral("frmRelatiesOmzetgegevens"));
    EXPECT_EQ(veld30, QStringLiteral("001010")) << "the number survives the details dialog";
    // The overview gets the number of the relation shown. Afterwards the register returns to the
    // browse state and clears the slots, so nothing of 001010 remains for the next relation.
    klik(f->cmdOverzichtRelaties);
    EXPECT_EQ(context, QStringLiteral("001010"));
    EXPECT_TRUE(f->cmdAdd->isEnabled()) << "back in the browse state";
    EXPECT_TRUE(s.overdracht.DialoogVelden[0].isEmpty());

    // No turnover for a creditor, nor while adding.
    sql(QStringLiteral("UPDATE UserGegevens SET RelatieNr = '2000'"));
    sql(QStringLiteral("UPDATE RelatieGegevens SET Relsoort = 1 WHERE relnr = '001020'"));
    kies(QStringLiteral("001020"));
    klik(f->cmdOmzet);
    klik(f->cmdAnnuleren);
    klik(f->cmdAdd);
    klik(f->cmdOmzet);
    // The three are the overview, the turnover and the overview again. The two later clicks on
    // cmdOmzet, one for a creditor and one while adding, added nothing.
    EXPECT_EQ(geopend.size(), 3);
}

// A form name the session's opener table does not know (a screen left out of this build) is
// refused with the one message, and the register stays as it was.
TEST_F(NumberField, AFormNameTheOpenerTableLacksIsRefusedAsNotAvailable)
{
    // Taking the entry out of the table is how a screen that is not present looks to the session.
    // The click must end in a message and must not disturb the register.
    s.openers.remove(QStringLiteral("frmHerinneringen"));
    adm.ui.expectMessage(QStringLiteral("Dit onderdeel van Tresvana is nog niet beschikbaar."));
    klik(f->cmdHerinnering);
    EXPECT_EQ(adm.ui.lastShown().flags, ui::vbInformation);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Register, AReminderOnlyForADebtorWithABalance)
{
    // A debtor with 12,50 to pay and one with 12,50 in credit both count as having a balance, so
    // the sign does not matter. Zero switches the button off, and so does being a creditor,
    // whatever the balance.
    const struct { const char* nr; int soort; std::int64_t centen; bool aan; } gevallen[] = {
        {"0001", 0, 1250, true}, {"0002", 0, -1250, true}, {"0003", 0, 0, false}, {"0004", 1, 1250, false}};
    for (const auto& g : gevallen)
        relatie(QString::fromUtf8(g.nr), QStringLiteral("R"), QStringLiteral("Ede"), QStringLiteral("1234 AB"), "1",
                g.soort, Currency::fromCents(g.centen));
    open();
    for (const auto& g : gevallen) {
        kies(QString::fromUtf8(g.nr));
        EXPECT_EQ(f->cmdHerinnering->isEnabled(), g.aan) << g.nr;
    }
}

TEST_F(Register, AnEmptyRelationAfterAFullOneLeavesNothingBehind)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Vol"));
    sql(QStringLiteral("UPDATE RelatieGegevens SET TelefoonNr1 = '0318', Email = 'a@b.nl', BankNr = '123456789', "
                       "Faktuurnaam = 'Factuur', KVKNR = '123', BTWPlicht = 1, BTWNr = 'NL1', Memoveld = 'notitie'"));
    // Only the number is given, so the other columns hold whatever an insert leaves in them.
    // Showing such a row after a full one reveals every field that is not reset.
    sql(QStringLiteral("INSERT INTO RelatieGegevens (relnr) VALUES ('0002')"));
    open();
    kies(QStringLiteral("0001"));
    EXPECT_EQ(vak(21)->text(), QStringLiteral("NL1"));
    kies(QStringLiteral("0002"));
    for (int i : {3, 4, 5, 6, 7, 8, 21})
        EXPECT_TRUE(vak(i)->text().isEmpty()) << i;
    EXPECT_FALSE(f->BTWCheck->isChecked());
    EXPECT_TRUE(f->RelatieMemo->toPlainText().isEmpty());
    EXPECT_FALSE(f->pictNotitie->isVisibleTo(f.get()));
    for (int i : {0, 1, 2, 4, 5, 6, 9, 12, 13, 20, 28})
        EXPECT_TRUE(s.overdracht.DialoogVelden[size_t(i)].isEmpty()) << i;
    EXPECT_EQ(s.overdracht.DialoogVelden[30], QStringLiteral("0002"));
    // A code that was never filled in comes through as 0, unlike the -1 the dialog gives when no
    // choice was made.
    EXPECT_EQ(s.overdracht.DialoogVelden[40], QStringLiteral("0"));
}

TEST_F(Register, ClosingWhileAddingStoresNothing)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    adresDialoogVult();
    open();
    const auto voor = dump();
    klik(f->cmdAdd);
    klik(f->cmdAdresDetail);
    f->usercombo(0)->setCurrentIndex(0);
    // At this point the relation has its number, kind and address and could be stored. Closing
    // with cmdClose must still drop it, without a question, and leave the counter alone.
    klik(f->cmdClose);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dump(), voor);
    EXPECT_EQ(teller(), QStringLiteral("1000"));
}

// Escape in a new relation that is not stored asks first: "Nee" keeps the screen and the
// relation being added, "Ja" leaves without storing.
TEST_F(Register, EscapeInANewRelationAsksFirst)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    const auto voor = dump();
    klik(f->cmdAdd);
    ASSERT_TRUE(f->NieuweRelatie);
    adm.ui.expectMessage(NieuweRelatieNietOpgeslagenVraag, vbNo);
    QTest::keyClick(vak(0), Qt::Key_Escape);
    // The second button is the default, so pressing Enter without reading keeps the new relation.
    EXPECT_EQ(adm.ui.shown().back().flags, vbQuestion | vbYesNo | vbDefaultButton2);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->NieuweRelatie);
    // After "Nee" the proposed number is still in the box, so the user goes on where he was.
    EXPECT_EQ(vak(0)->text(), QStringLiteral("1010"));
    adm.ui.expectMessage(NieuweRelatieNietOpgeslagenVraag, vbYes);
    QTest::keyClick(vak(0), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dump(), voor);
}

// Escape with no new relation being added closes without a question.
TEST_F(Register, EscapeWithoutANewRelationClosesAtOnce)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    QTest::keyClick(f->ZoekText, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(adm.ui.shown().empty());
}

// A code box whose table has no entries in use says so, and which table fills it; a filled
// table's box says nothing of the kind.
TEST_F(Register, AnEmptyPaymentMethodBoxSaysWhereItIsFilled)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    // Only the relation groups get a list file. The payment methods have none, which gives one
    // filled and one empty box on the same screen to compare.
    codelijst(QStringLiteral("relgrpkd.dat"), 2);
    open();
    QComboBox* betaalwijze = f->usercombo(8);
    EXPECT_EQ(betaalwijze->count(), 0);
    EXPECT_EQ(betaalwijze->placeholderText(), QStringLiteral("(tabel is leeg)"));
    EXPECT_EQ(betaalwijze->toolTip(), QStringLiteral("De tabel \"Betaalwijzen\" heeft nog geen omschrijvingen in gebruik. U "
                                                     "vult deze bij Hulpprogramma's, Tabelomschrijvingen; een omschrijving "
                                                     "is in gebruik wanneer ze is aangevinkt."));
    EXPECT_EQ(f->usercombo(1)->count(), 2);
    EXPECT_TRUE(f->usercombo(1)->placeholderText().isEmpty());
    EXPECT_TRUE(f->usercombo(1)->toolTip().isEmpty());
}

TEST_F(Register, TheDetailsWindowHandsTheAddressBack)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Eerste"));
    open();
    klik(f->cmdAdd);
    // This uses the real dialog, so the handler must be waiting before the click that opens it:
    // the click does not return until cmdOK has closed the window.
    wanneerModaal<frmRelatiesBedrijfadres>([&](frmRelatiesBedrijfadres* d) {
        typ(d->usertext(0), QStringLiteral("Kerk BV"));
        typ(d->usertext(4), QStringLiteral("1234ab"));
        typ(d->usertext(5), QStringLiteral("ede"));
        typ(d->usertext(9), QStringLiteral("0318-1"));
        klik(d->cmdOK);
    });
    klik(f->cmdAdresDetail);
    // Street and house number were left empty, so the middle line is only the blank that normally
    // separates them. The postcode and the town were typed in small letters and come back in their
    // stored notation.
    EXPECT_EQ(f->txtAdres->toPlainText(), QStringLiteral("Kerk BV\n \n1234 AB EDE"));
    EXPECT_EQ(vak(3)->text(), QStringLiteral("0318-1"));
    EXPECT_EQ(s.overdracht.DialoogVelden[40], QStringLiteral("-1"));
}

} // namespace
} // namespace tv::test
