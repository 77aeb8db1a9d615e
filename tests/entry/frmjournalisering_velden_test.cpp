// The line fields of the entry screen (account, cost centre, amount, D/C, reference), its keys
// and the look of the book-line button, driven through the real widgets. The neighbouring
// screens are recording doubles in the session's opener table.
#include "SchermFixture.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "support/Uitgesteld.h"
#include "support/Gevonden.h"

#include "common/CodeLijst.h"
#include "common/Schermschaal.h"
#include "entry/BoekRegelPlaatje.h"
#include "entry/JournaliseringStaat.h"
#include "entry/frmJournalisering.h"
#include "platform/ui/Ui.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

#include <functional>

using namespace tv;
using namespace tv::test;
using db::Value;

namespace {

// What a double saw when it was opened.
struct Geopend {
    // The name under which the double stands in the opener table, which shows the screen that was
    // asked for.
    QString naam;
    // Copied while the screen opens, because the session's own value is emptied again before the
    // calling code is done.
    QString formOpdracht;
    // For the sub-administration dialogs this is the text that stood in the reference field.
    QString dialoogContext;
};

// The form under test is real, but each screen it would open is replaced by a double that notes
// the call and may run a callback. The tests thus see which screen was asked for and with what,
// and can act as its user did, without a second window.
class EntryFieldsTest : public SchermTest {
protected:
    // In order of opening. Tests that go through several cases empty it at the start of each, so
    // that its size counts the screens of that case alone.
    std::vector<Geopend> geopend;
    // Run by the chart double while it is open (to create the account it was asked for).
    std::function<void()> grootboekDoet;
    // Run by the sub-administration doubles while they are open.
    std::function<void()> subAdminDoet;

    void SetUp() override
    {
        EntryTest::SetUp();
        btwKodes(false);
        // The accounts are chosen to compete: 1000 and 1010 both begin with 10, Kas and
        // Kantoorkosten both with K. 10*0 is a subtotal line, which the account box has to leave
        // out.
        Administratie(s)
            .rekening(QStringLiteral("1000"), QStringLiteral("Kas"))
            .rekening(QStringLiteral("1010"), QStringLiteral("Giro"))
            .rekening(QStringLiteral("1300"), QStringLiteral("Debiteuren"))
            .rekening(QStringLiteral("10*0"), QStringLiteral("Subtotaal"));
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET BTWRekening = 1, BTWKODE = 5, BTWTeVorderen = 1, "
                                            "Kostenplaats = 1, BoekingsTeken = 'D' WHERE GrootboekReknr = '4100'"));
        // 1300 is the account with a sub-administration and side C. The tests switch its flags to
        // reach the other dialogs.
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 1, BoekingsTeken = 'C' "
                                            "WHERE GrootboekReknr = '1300'"));
        kostenplaatsAlgemeen();
        for (const char* naam : {"frmGrootboek", "frmGrootboekDetails", "frmJournaliseringSubAdmin", "frmJournaliseringSubAdminPlus",
                                 "frmJournaliseringSubAdminVVB", "frmRelaties", "frmDagboeken", "frmLedengegevens"}) {
            const QString n = QLatin1String(naam);
            // The name is captured by value, since the double is called long after this turn of
            // the loop has ended.
            s.openers[n] = [this, n](Session& ss, QWidget*) {
                // The call is noted before the callbacks run, because subAdminDoet may overwrite
                // FormOpdracht with the amount the dialog hands back.
                geopend.push_back({n, ss.overdracht.FormOpdracht, ss.overdracht.DialoogContext});
                if (n == QLatin1String("frmGrootboek") && grootboekDoet)
                    grootboekDoet();
                if (n.startsWith(QLatin1String("frmJournaliseringSubAdmin")) && subAdminDoet)
                    subAdminDoet();
            };
        }
    }
    // The expected widths are given in twips and converted with the form itself, so the tests hold
    // at other screen scales.
    int px(int twips) const { return common::TwipsNaarPixels(f.get(), twips); }

    QComboBox* rekening() const { return f->usercombo(0); }
    QComboBox* kostenplaats() const { return f->usercombo(1); }
    QComboBox* omschrijving() const { return f->usercombo(2); }
    QLineEdit* bedrag() const { return f->usertext(10); }
    QLineEdit* dc() const { return f->usertext(11); }
    QLineEdit* btwBedrag() const { return f->usertext(12); }
    QLineEdit* referentie() const { return f->usertext(7); }

    // Opens the form and accepts a bank-journal header, so the line fields are open and the
    // focus is in the account box.
    void openRegel()
    {
        openBankKop();
        QApplication::processEvents();
        // A failed ASSERT in a helper ends the helper and not the test that called it, so the test
        // would go on with closed fields after the failure is reported.
        ASSERT_TRUE(rekening()->isEnabled());
        ASSERT_TRUE(t.ui.allShown());
    }
    // Types an account and leaves the box for the description.
    void kiesRekening(const QString& tekst)
    {
        // The box may still hold the previous account, and typing behind or inside that text would
        // complete something else.
        rekening()->setEditText(QString());
        typ(rekening(), tekst);
        naar(omschrijving());
    }
    // The key is that of one journal line, as GetBoekStukRecordTeller gives it, so rows of other
    // lines are not counted.
    int subAdminRegels(const QString& sleutel)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM JournaalSubAdministratie WHERE BoekStukRecordTeller = ?"),
                     {Value(sleutel)});
    }
    void addSubAdminRegel(const QString& sleutel, double bedrag)
    {
        // The key begins with the document number, and its first PositiesBoeknr characters fill
        // BoekstukNr. With five positions 00001002 belongs to document 00001.
        addRow(s.JournaalSubAdministratie(), {{"BoekStukRecordTeller", sleutel},
                                               {"BoekstukNr", sleutel.left(s.PositiesBoeknr)},
                                               {"relnr", "12"},
                                               {"Bedrag", Value(euro(bedrag))}});
    }
    // Compares the picture on the button pixel by pixel with the one expected. A missing icon or
    // another size is a no at once; the two pictures differ in size, so that alone already
    // separates them.
    bool toontPlaatje(bool boekbaar) const
    {
        const QPixmap verwacht = VerwerkenPlaatje(boekbaar);
        const QIcon icon = f->cmdBoekRegel()->icon();
        if (icon.isNull() || f->cmdBoekRegel()->iconSize() != verwacht.size())
            return false;
        // Both images are brought to the same format first, since QImage also counts a difference
        // in format as unequal.
        return icon.pixmap(verwacht.size()).toImage().convertToFormat(QImage::Format_ARGB32)
               == verwacht.toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

// ---------------------------------------------------------------------------------------------
// the account box

TEST_F(EntryFieldsTest, TheAccountBoxCompletesInTheOrderOfTheFirstCharacter)
{
    openRegel();
    struct Geval {
        const char* getypt;
        const char* tekst;       // the box's text afterwards
        // The completed rest is selected so that the next key typed replaces it.
        const char* geselecteerd; // the completed rest, selected
        bool kostenplaats;       // the cost-centre box is opened for the account
        bool btw;                // the VAT code box is opened for the account
    };
    // A first digit searches the entries written as number and description, a first letter those
    // written as description and number. k gives Kantoorkosten and not Kas, as the descriptions
    // are taken in alphabetical order. For gi the g already completes to Giro, and the i replaces
    // the selected rest and completes again.
    const Geval gevallen[] = {
        {"1", "1000 - Kas", "000 - Kas", false, false},
        {"4", "4100 - Kantoorkosten", "100 - Kantoorkosten", true, true},
        {"k", "Kantoorkosten - 4100", "antoorkosten - 4100", true, true},
        {"K", "Kantoorkosten - 4100", "antoorkosten - 4100", true, true},
        {"gi", "Giro - 1010", "ro - 1010", false, false},
        {"z", "", "", false, false},  // no description begins with it
        {"-", "", "", false, false},  // neither a digit nor a letter
        {"19", "19", "", false, false}, // a number that begins no account stays as typed
        {"Kx", "Kx", "", true, true},   // so does a longer text; the last match's fields stay
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        rekening()->setEditText(QString());
        typ(rekening(), QLatin1String(g.getypt));
        EXPECT_EQ(rekening()->currentText(), QLatin1String(g.tekst));
        EXPECT_EQ(rekening()->lineEdit()->selectedText(), QLatin1String(g.geselecteerd));
        // When the box ends up empty there is no account to compare with, so the state of the
        // other two boxes is left out.
        if (*g.tekst) {
            EXPECT_EQ(kostenplaats()->isEnabled(), g.kostenplaats);
            EXPECT_EQ(f->usercombo(3)->isEnabled(), g.btw);
        }
    }
    // Backspace never completes
    rekening()->setEditText(QString());
    // 41 completes to 4100 with the rest selected. The first Backspace removes that selection and
    // leaves 41, the second removes the 1; completing again after either would make it impossible
    // to erase the text.
    typ(rekening(), QStringLiteral("41"));
    ASSERT_EQ(rekening()->currentText(), QStringLiteral("4100 - Kantoorkosten"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("41"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("4"));

    // subtotal lines are not in the list
    for (int i = 0; i < rekening()->count(); ++i)
        EXPECT_FALSE(rekening()->itemText(i).contains(u'*')) << rekening()->itemText(i).toStdString();
    // The test ends with an empty box, which can be left without a message, where the half-typed 4
    // would be looked up.
    rekening()->setEditText(QString());
}

TEST_F(EntryFieldsTest, OnLeavingTheFirstAccountInTheListWins)
{
    openRegel();
    // 10 begins both 1000 and 1010, and the first of them is taken without a question.
    kiesRekening(QStringLiteral("10"));
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("1000 - Kas"));
    // The bare number is kept in the Tag property, apart from the text with the description.
    EXPECT_EQ(rekening()->property("Tag").toString(), QStringLiteral("1000"));
    EXPECT_EQ(f->lblGrootboekNaam()->text(), QStringLiteral("Gekozen rekening: Kas"));
    EXPECT_TRUE(omschrijving()->hasFocus());

    // an account chosen by its description is found again when the box is left once more
    kiesRekening(QStringLiteral("k"));
    // The box showed Kantoorkosten - 4100 while typing; on leaving it is rewritten with the number
    // first.
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("4100 - Kantoorkosten"));
    naar(rekening());
    naar(omschrijving());
    EXPECT_EQ(rekening()->currentText(), QStringLiteral("4100 - Kantoorkosten"));
    EXPECT_TRUE(omschrijving()->hasFocus());
    // Account 4100 has put its D here. The next check needs an empty field to see the C of 1300
    // arrive.
    dc()->clear();

    // the account's side goes into an empty D/C field only
    kiesRekening(QStringLiteral("1300"));
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));
    kiesRekening(QStringLiteral("4100"));
    // 4100 has side D, yet the C that is already there stays, so a side the user has entered is
    // not overwritten by a change of account.
    EXPECT_EQ(dc()->text(), QStringLiteral("C"));
    EXPECT_TRUE(t.ui.shown().empty());
}

TEST_F(EntryFieldsTest, AnUnknownAccountNumberIsOfferedOrRefused)
{
    struct Geval {
        const char* naam;
        const char* getypt;
        // Also decides whether the question is expected at all. Yes leads to the chart of
        // accounts, No straight back to the box.
        int antwoord;            // the answer to the create question; 0: no question
        bool maakAan;            // the chart double creates the account
        const char* tekst;       // the box afterwards
        bool focusBlijft;
        bool onbekendMelding;    // "Er is een onbekend rekeningnummer ingegeven."
    };
    // The question comes for 1234, four digits without an account; a point, another length or
    // letters give the plain refusal. If the user says Yes but comes back without having made the
    // account, the refusal follows after all, while No gives no second message.
    const Geval gevallen[] = {
        {"aangemaakt", "1234", ui::vbYes, true, "1234 - Nieuwe rekening", false, false},
        {"niet aangemaakt", "1234", ui::vbYes, false, "", true, true},
        {"Nee", "1234", ui::vbNo, false, "", true, false},
        {"met een punt", "12.3", 0, false, "", true, true},
        {"te kort", "123", 0, false, "", true, true},
        {"te lang", "12345", 0, false, "", true, true},
        {"letters", "Kx", 0, false, "", true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The first case creates the account, and the next ones need it to be unknown again.
        s.database().execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = '1234'"));
        openRegel();
        geopend.clear();
        t.ui.clear();
        // g is copied into the callback, which stays in the fixture after this turn of the loop.
        grootboekDoet = [this, g] {
            if (g.maakAan)
                Administratie(s).rekening(QStringLiteral("1234"), QStringLiteral("Nieuwe rekening"));
        };
        typ(rekening(), QLatin1String(g.getypt));
        if (g.antwoord)
            t.ui.expectMessage(QStringLiteral("Het rekeningnummer '1234' is niet bekend.") + QStringLiteral("\r\n")
                                   + QStringLiteral("Wilt u een nieuwe grootboekrekening aanmaken ?"),
                               g.antwoord);
        if (g.onbekendMelding)
            t.ui.expectMessage(QStringLiteral("Er is een onbekend rekeningnummer ingegeven."));
        naar(omschrijving());
        QApplication::processEvents();
        EXPECT_TRUE(t.ui.allShown());
        // allShown() covers the messages that were expected; the count also catches one too many.
        EXPECT_EQ(t.ui.shown().size(), size_t((g.antwoord ? 1 : 0) + (g.onbekendMelding ? 1 : 0)));
        if (g.antwoord) {
            ASSERT_EQ(t.ui.shown().size() >= 1, true);
            EXPECT_TRUE(t.ui.shownAt(0).flags & ui::vbQuestion);
            EXPECT_EQ(t.ui.shownAt(0).flags & ui::vbDefaultButton2, 0); // Ja is the default
        }
        if (g.antwoord == ui::vbYes) {
            ASSERT_EQ(geopend.size(), 1u);
            EXPECT_EQ(geopend[0].naam, QStringLiteral("frmGrootboek"));
            // The typed number travels inside the command text, so the chart can open with the new
            // account.
            EXPECT_EQ(geopend[0].formOpdracht, QStringLiteral("action:addgrb:1234"));
        } else {
            EXPECT_TRUE(geopend.empty());
        }
        // The command is emptied afterwards, otherwise the next screen to open would find it.
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
        EXPECT_EQ(rekening()->currentText(), QLatin1String(g.tekst));
        EXPECT_EQ(rekening()->hasFocus(), g.focusBlijft);
        sluit();
    }
}

TEST_F(EntryFieldsTest, AnEmptyAccountBoxMayBeLeftWithoutAMessage)
{
    // With no account chosen, the fields that depend on one stay closed: the reference and the VAT
    // code.
    openRegel();
    naar(omschrijving());
    EXPECT_TRUE(omschrijving()->hasFocus());
    EXPECT_FALSE(referentie()->isEnabled());
    EXPECT_FALSE(f->usercombo(3)->isEnabled());
    EXPECT_TRUE(t.ui.shown().empty());
}

// ---------------------------------------------------------------------------------------------
// the line's sub-administration rows

TEST_F(EntryFieldsTest, SubAdministrationLinesStayWithTheSameAccountAndLapseWithAnother)
{
    openRegel();
    kiesRekening(QStringLiteral("1300"));
    ASSERT_TRUE(referentie()->isEnabled());
    ASSERT_TRUE(f->cmdSubAdmin()->isEnabled());
    const QString sleutel = f->GetBoekStukRecordTeller();
    // The document number 00001 with 002 behind it. The counter line is already in the list, so
    // the line being typed is the second.
    EXPECT_EQ(sleutel, QStringLiteral("00001002"));
    // The rows are written straight to the table and UpdateSubAdm() sets the reference, which
    // together leave the line as it would be after a visit to the dialog.
    addSubAdminRegel(sleutel, 60);
    addSubAdminRegel(sleutel, 40);
    f->UpdateSubAdm(QStringLiteral("12"));

    // back through the account box without changing it
    naar(rekening());
    naar(omschrijving());
    EXPECT_EQ(subAdminRegels(sleutel), 2);
    EXPECT_EQ(referentie()->text(), QStringLiteral("12"));
    EXPECT_TRUE(referentie()->isEnabled());
    EXPECT_TRUE(t.ui.shown().empty());

    // another account voids them
    t.ui.expectMessage(QStringLiteral("U heeft reeds subadministratie boekingen ingegeven.\r\n"
                                      "Door het wijzigen van deze grootboekrekening zijn deze NU verwijderd."));
    // Account 8000 has no sub-administration, so the two rows are deleted and the reference is
    // emptied and closed.
    kiesRekening(QStringLiteral("8000"));
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(subAdminRegels(sleutel), 0);
    EXPECT_FALSE(referentie()->isEnabled());
    EXPECT_TRUE(referentie()->text().isEmpty());
}

TEST_F(EntryFieldsTest, TheSubAdministrationChoosesItsDialogAndSettlesTheAmount)
{
    openRegel();
    kiesRekening(QStringLiteral("1300"));
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Contributie"));
    struct Geval {
        const char* naam;
        // The column name is put into the UPDATE below, so it has to be spelled as in
        // RekeningSchema.
        const char* vlag;       // the account's sub-administration flag
        const char* terug;      // the amount the dialog hands back ("" none)
        const char* dialoog;
        const char* bedrag;     // the line amount afterwards
        const char* dc;
        bool tekenMelding;
    };
    // What the dialog hands back is taken off the line: 150 - 50 = 100, and with nothing handed
    // back 150 stays. With 200 the result is -50, which becomes 50 on the other side, D, with a
    // message about the changed sign.
    const Geval gevallen[] = {
        {"relaties", "SubAdmin", "50,00", "frmJournaliseringSubAdmin", "100,00", "C", false},
        {"niets terug", "SubAdmin", "", "frmJournaliseringSubAdmin", "150,00", "C", false},
        {"meer terug dan het bedrag", "SubAdmin", "200,00", "frmJournaliseringSubAdmin", "50,00", "D", true},
        {"eigen leden", "SubadminPlus", "50,00", "frmJournaliseringSubAdminPlus", "100,00", "C", false},
        {"leden zonder koppeling", "SubAdminLeden", "50,00", "frmJournaliseringSubAdmin", "100,00", "C", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The chosen flag is set last in the statement, over the zero it got earlier on. The
        // account is not picked again after this, so the button has to read the flags from the
        // database when it is clicked.
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 0, SubAdminLeden = 0, SubadminPlus = 0, "
                                            "%1 = 1 WHERE GrootboekReknr = '1300'").arg(QLatin1String(g.vlag)));
        geopend.clear();
        // The previous case left the reference read-only with R7 in it, so the field is opened and
        // filled again.
        referentie()->setReadOnly(false);
        referentie()->setText(QStringLiteral("Jansen"));
        bedrag()->setText(QStringLiteral("150,00"));
        dc()->setText(QStringLiteral("C"));
        // Plays the dialog's part: the amount goes back through FormOpdracht and the reference
        // through UpdateSubAdm(), both while the dialog is still open.
        subAdminDoet = [this, g] {
            s.overdracht.FormOpdracht = QLatin1String(g.terug);
            f->UpdateSubAdm(QStringLiteral("R7"));
        };
        if (g.tekenMelding)
            t.ui.expectMessage(QStringLiteral("Let op: Het boekingsteken is aangepast."));
        f->cmdSubAdmin()->click();
        EXPECT_TRUE(t.ui.allShown());
        ASSERT_EQ(geopend.size(), 1u);
        EXPECT_EQ(geopend[0].naam, QLatin1String(g.dialoog));
        EXPECT_EQ(geopend[0].dialoogContext, QStringLiteral("Jansen"));
        // FormOpdracht has to be empty on opening, since the same field carries the answer back;
        // an old command would be read as an amount.
        EXPECT_TRUE(geopend[0].formOpdracht.isEmpty());
        EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());
        EXPECT_EQ(bedrag()->text(), QLatin1String(g.bedrag));
        EXPECT_EQ(dc()->text(), QLatin1String(g.dc));
        EXPECT_EQ(referentie()->text(), QStringLiteral("R7"));
        EXPECT_TRUE(referentie()->isReadOnly());
        EXPECT_TRUE(f->RegelBoekbaar());
    }

    // more booked in the sub-administration than the line's amount: made again
    s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 1, SubAdminLeden = 0, SubadminPlus = 0 "
                                        "WHERE GrootboekReknr = '1300'"));
    const QString sleutel = f->GetBoekStukRecordTeller();
    // 200 in the sub-administration is more than the 150 of the line, so the existing rows no
    // longer fit it.
    addSubAdminRegel(sleutel, 200);
    bedrag()->setText(QStringLiteral("150,00"));
    // Starts at -1, so that a dialog that never opened is not mistaken for one that found no rows.
    int regelsInDialoog = -1;
    // Counting from inside the dialog shows that the old rows are deleted before it opens and not
    // after it closes.
    subAdminDoet = [&] { regelsInDialoog = subAdminRegels(sleutel); };
    t.ui.expectMessage(QStringLiteral("U dient deze boeking opnieuw in de subadministratie te verwerken."));
    f->cmdSubAdmin()->click();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(regelsInDialoog, 0);
    EXPECT_FALSE(referentie()->isReadOnly());
}

// With the member administration linked, an account for gifts and contributions of the own
// members still opens the own-member dialog, and a relations account the relations dialog.
TEST_F(EntryFieldsTest, WithTheMemberLinkOnTheOwnMembersAccountOpensTheOwnMemberDialog)
{
    // The link is switched on before the form opens. The dialogs expected are the same as without
    // it, so for these two flags the link must not change the choice.
    s.koppeling.ZorbelKoppeling = true;
    openRegel();
    for (const auto& [vlag, dialoog] : {std::pair{"SubadminPlus", "frmJournaliseringSubAdminPlus"},
                                        std::pair{"SubAdmin", "frmJournaliseringSubAdmin"}}) {
        SCOPED_TRACE(vlag);
        s.database().execute(QStringLiteral("UPDATE RekeningSchema SET SubAdmin = 0, SubAdminLeden = 0, SubadminPlus = 0, "
                                            "%1 = 1 WHERE GrootboekReknr = '1300'").arg(QLatin1String(vlag)));
        kiesRekening(QStringLiteral("1300"));
        geopend.clear();
        bedrag()->setText(QStringLiteral("25,00"));
        dc()->setText(QStringLiteral("C"));
        f->cmdSubAdmin()->click();
        EXPECT_TRUE(t.ui.allShown());
        ASSERT_EQ(geopend.size(), 1u);
        EXPECT_EQ(geopend[0].naam, QLatin1String(dialoog));
    }
}

// ---------------------------------------------------------------------------------------------
// the cost centre

TEST_F(EntryFieldsTest, AnUnknownCostCentreIsAddedInTheFirstFreeRecord)
{
    // record 2 is marked in use but holds no name: it is taken by its text
    SchrijfCodeLijst(kstpl(), {CodeLijstRecord{-1, QStringLiteral("Algemeen")},
                               CodeLijstRecord{-1, QStringLiteral("(niet ingesteld)")},
                               CodeLijstRecord{0, QStringLiteral("(niet ingesteld)")}});
    openRegel();
    kiesRekening(QStringLiteral("4100"));
    ASSERT_TRUE(kostenplaats()->isEnabled());
    typ(kostenplaats(), QStringLiteral("Jeugdwerk"));
    // The text box is checked on leaving, so the question and its answer are set up before naar()
    // moves the focus.
    t.ui.expectMessage(QStringLiteral("'Jeugdwerk' is geen aanwezige kostenplaats. Wilt u deze toevoegen ?"), ui::vbYes);
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(t.ui.shownAt(0).flags & ui::vbDefaultButton2); // Nee is the default

    // The list is read back from the file, which shows that the new name was stored and not just
    // added to the box.
    const CodeLijstRecord r = LeesCodeLijstRecord(kstpl(), 2);
    EXPECT_EQ(r.Actief, -1);
    EXPECT_EQ(r.Omschrijving.trimmed(), QStringLiteral("Jeugdwerk"));
    // Record 3 is still unused, so one new name takes one record.
    EXPECT_EQ(LeesCodeLijstRecord(kstpl(), 3).Actief, 0);
    EXPECT_EQ(kostenplaats()->currentText(), QStringLiteral("Jeugdwerk"));
    // The value behind the chosen entry is the record number, 2, and no longer the -1 given for
    // nothing chosen.
    EXPECT_EQ(GetCodeComboValue(kostenplaats(), -1), 2);
    EXPECT_TRUE(omschrijving()->hasFocus());
}

TEST_F(EntryFieldsTest, ACostCentreNotAddedLeavesTheBoxEmpty)
{
    std::vector<CodeLijstRecord> vol;
    // Fifty records in use fill the list, so there is no place for another name.
    for (int i = 1; i <= 50; ++i)
        vol.push_back({-1, QStringLiteral("Kostenplaats %1").arg(i)});
    SchrijfCodeLijst(kstpl(), vol);
    // The whole file is kept as bytes, so that any rewriting by the failed addition shows, even
    // one that leaves the names readable.
    const QByteArray voor = [&] { QFile b(kstpl()); b.open(QIODevice::ReadOnly); return b.readAll(); }();
    openRegel();
    kiesRekening(QStringLiteral("4100"));

    // a full list: the file stays as it was, the box empty, the focus free
    typ(kostenplaats(), QStringLiteral("Jeugdwerk"));
    // The answer is Yes and the addition still fails, so two messages follow each other in this
    // order.
    t.ui.expectMessage(QStringLiteral("geen aanwezige kostenplaats"), ui::vbYes);
    t.ui.expectMessage(QStringLiteral("Deze kostenplaats kon niet worden toegevoegd."));
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(kostenplaats()->currentText().isEmpty());
    EXPECT_TRUE(omschrijving()->hasFocus());
    QFile b(kstpl());
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), voor);

    // a name the file's code page cannot hold is refused, not stored mangled
    SchrijfCodeLijst(kstpl(), {CodeLijstRecord{-1, QStringLiteral("Algemeen")}});
    const QByteArray een = [&] { QFile k(kstpl()); k.open(QIODevice::ReadOnly); return k.readAll(); }();
    naar(kostenplaats());
    // One character outside the code page is enough to refuse the whole name. The box was entered
    // first, as the check runs when it is left.
    kostenplaats()->setEditText(QStringLiteral("Ωmega"));
    t.ui.expectMessage(QStringLiteral("geen aanwezige kostenplaats"), ui::vbYes);
    t.ui.expectMessage(QStringLiteral("Deze kostenplaats kon niet worden toegevoegd."));
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(kostenplaats()->currentText().isEmpty());
    QFile k(kstpl());
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), een);

    // Nee: the box is emptied and keeps the focus
    typ(kostenplaats(), QStringLiteral("Zending"));
    t.ui.expectMessage(QStringLiteral("'Zending' is geen aanwezige kostenplaats."), ui::vbNo);
    naar(omschrijving());
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(kostenplaats()->currentText().isEmpty());
    EXPECT_TRUE(kostenplaats()->hasFocus());
}

// ---------------------------------------------------------------------------------------------
// keys

TEST_F(EntryFieldsTest, AmountAndSideTakeOnlyWhatBelongs)
{
    openRegel();
    struct Geval { QLineEdit* veld; const char* getypt; const char* tekst; };
    // The texts are checked while the field still has the focus, so they show the filter on the
    // keys and not the formatting on leaving: 1a2b loses its letters and 2.1 stays 2.1. The D/C
    // field refuses x and turns c and d into capitals.
    const Geval gevallen[] = {
        {bedrag(), "1.157,30", "1.157,30"},
        {bedrag(), "1.157,30", "1.157,30"},
        {bedrag(), "1a2b", "12"},
        {btwBedrag(), "2.1", "2.1"},
        {dc(), "x", ""},
        {dc(), "c", "C"},
        {dc(), "d", "D"},
    };
    kiesRekening(QStringLiteral("4100")); // a VAT account: the VAT amount is open
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        QLineEdit* e = g.veld;
        naar(e);
        e->clear();
        QTest::keyClicks(e, QLatin1String(g.getypt));
        EXPECT_EQ(e->text(), QLatin1String(g.tekst));
    }
}

TEST_F(EntryFieldsTest, EnterInTheAmountGoesToTheSideWhileThatIsEmpty)
{
    openRegel();
    kiesRekening(QStringLiteral("8000"));
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Collecte"));
    // Account 8000 has no side of its own, so D/C is still empty when Enter is pressed.
    typ(bedrag(), QStringLiteral("250"));
    QTest::keyClick(bedrag(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dc()->hasFocus());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1); // nothing booked
    EXPECT_TRUE(bedrag()->text().indexOf(u'\r') < 0);

    // with D/C filled Enter stays in the amount and books the line once it is complete
    QTest::keyClicks(dc(), QStringLiteral("C"));
    naar(omschrijving());
    // Without a description the line is incomplete, so Enter may neither book it nor move the
    // focus although D/C is filled.
    omschrijving()->setEditText(QString());
    naar(bedrag());
    QTest::keyClick(bedrag(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(bedrag()->hasFocus());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1);
    naar(omschrijving());
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Collecte"));
    naar(bedrag());
    QTest::keyClick(bedrag(), Qt::Key_Return);
    QApplication::processEvents();
    // The counter line and the new one. The same key on the same amount now books, as the
    // description was the one thing lacking.
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_EQ(tv::test::cel(f->lvwJournaal(), 1, 1), QStringLiteral("Collecte"));
}

TEST_F(EntryFieldsTest, EnterInTheReferenceOpensTheSubAdministration)
{
    openRegel();
    kiesRekening(QStringLiteral("1300"));
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Contributie"));
    typ(bedrag(), QStringLiteral("150"));
    typ(referentie(), QStringLiteral("Jan'sen"));
    EXPECT_EQ(referentie()->text(), QStringLiteral("Jansen")); // the apostrophe is dropped
    QTest::keyClick(referentie(), Qt::Key_Return);
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmJournaliseringSubAdmin"));
    // The dialog gets the reference as the field filtered it, without the apostrophe.
    EXPECT_EQ(geopend[0].dialoogContext, QStringLiteral("Jansen"));
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), 1); // Enter there never books

    // without an amount the dialog is not reached
    naar(bedrag());
    bedrag()->clear();
    t.ui.expectMessage(QStringLiteral("Om de subadministratie benaderen dient u eerst een bedrag in te geven."));
    naar(referentie());
    QTest::keyClick(referentie(), Qt::Key_Return);
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_EQ(geopend.size(), 1u);
}

TEST_F(EntryFieldsTest, F5OpensTheMutationsOfTheTypedAccount)
{
    openRegel();
    // still typing: the completed entry gives the account
    typ(rekening(), QStringLiteral("80"));
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_F5);
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0].naam, QStringLiteral("frmGrootboekDetails"));
    EXPECT_EQ(geopend[0].formOpdracht, QStringLiteral("action:getmut:8000"));
    EXPECT_TRUE(s.overdracht.FormOpdracht.isEmpty());

    // text that matches no entry, or none at all: nothing opens
    for (const char* tekst : {"19", ""}) {
        // Nothing begins with 19, so there is no completed entry to take a number from, just as
        // with an empty box.
        rekening()->setEditText(QLatin1String(tekst));
        QTest::keyClick(rekening()->lineEdit(), Qt::Key_F5);
    }
    EXPECT_EQ(geopend.size(), 1u);
    rekening()->setEditText(QString());
}

// ---------------------------------------------------------------------------------------------
// the book-line button

TEST(BookButtonPicture, BlackWhenBookableAndGreyWhenNot)
{
    const QImage zwart = VerwerkenPlaatje(true).toImage();
    const QImage grijs = VerwerkenPlaatje(false).toImage();
    EXPECT_EQ(zwart.size(), QSize(61, 11));
    EXPECT_EQ(grijs.size(), QSize(64, 13));
    // Returns the grey value of the darkest pixel that is nearly opaque. Transparent background
    // and soft edges are skipped, as their colour says little about what is seen. A picture
    // without such a pixel gives 255.
    auto donkersteGrijs = [](const QImage& im) {
        int min = 255;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x)
                if (qAlpha(im.pixel(x, y)) > 200)
                    min = std::min(min, qGray(im.pixel(x, y)));
        return min;
    };
    EXPECT_LT(donkersteGrijs(zwart), 40);
    EXPECT_GT(donkersteGrijs(grijs), 90);
    // The upper bound also rules out an empty picture, which would give 255 and pass the check
    // above.
    EXPECT_LT(donkersteGrijs(grijs), 200);
}

TEST_F(EntryFieldsTest, TheBookButtonPictureFollowsEveryRuleOfACompleteLine)
{
    openRegel();
    EXPECT_TRUE(toontPlaatje(false)); // an empty line
    EXPECT_TRUE(f->cmdBoekRegel()->text().isEmpty());

    // A complete line of a VAT account with a cost centre: 4100, Papier, 20,00 D, 21 % incl.
    auto volledig = [this] {
        kiesRekening(QStringLiteral("4100"));
        naar(btwBedrag());
        // The amounts are typed after this, and leaving D/C for the VAT field brings the tax:
        // 20,00 including 21% holds 20 × 21 / 121 = 3,47.
        btwBedrag()->clear(); // an empty VAT amount is computed again
        kostenplaats()->setCurrentIndex(0);
        naar(kostenplaats());
        naar(omschrijving());
        omschrijving()->setEditText(QString());
        QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Papier"));
        naar(bedrag());
        bedrag()->clear();
        QTest::keyClicks(bedrag(), QStringLiteral("20"));
        naar(dc());
        dc()->clear();
        QTest::keyClicks(dc(), QStringLiteral("D"));
        naar(btwBedrag());
    };
    volledig();
    ASSERT_EQ(btwBedrag()->text(), QStringLiteral("3,47"));
    ASSERT_TRUE(f->btwOption(0)->isChecked());
    EXPECT_TRUE(f->RegelBoekbaar());
    EXPECT_TRUE(toontPlaatje(true));
    EXPECT_EQ(f->cmdBoekRegel()->focusPolicy(), Qt::StrongFocus);

    // any key released in the description re-evaluates the line
    auto beoordeel = [this] {
        // End changes no text, so the line is judged again with what the fields already hold.
        naar(omschrijving());
        QTest::keyClick(omschrijving()->lineEdit(), Qt::Key_End);
        QApplication::processEvents();
    };
    struct Geval { const char* naam; std::function<void()> doe; };
    // Each case breaks one rule of the complete line by the way a user or the screen could break
    // it. Clicking the chosen VAT direction takes it off again. The cost centre is changed from
    // code, so beoordeel() has to follow for the line to be judged.
    const std::vector<Geval> gevallen = {
        {"negatief bedrag", [this] { bedrag()->setText(QStringLiteral("-20,00")); }},
        {"BTW 25,00 op 20,00", [this] {
             naar(btwBedrag());
             btwBedrag()->clear();
             QTest::keyClicks(btwBedrag(), QStringLiteral("25"));
             naar(dc());
         }},
        {"BTW zonder richting", [this] { f->btwOption(0)->click(); }},
        {"kostenplaats niet gekozen", [&] { kostenplaats()->setCurrentIndex(-1); beoordeel(); }},
        {"D/C leeg", [this] { dc()->clear(); }},
        {"geen omschrijving", [this] {
             naar(omschrijving());
             omschrijving()->lineEdit()->selectAll();
             QTest::keyClick(omschrijving()->lineEdit(), Qt::Key_Delete);
         }},
        {"geen bedrag", [this] { bedrag()->clear(); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // The complete line is built up anew and checked before each case, so the grey picture
        // that follows comes from this case and not from the last one.
        volledig();
        ASSERT_TRUE(toontPlaatje(true));
        g.doe();
        QApplication::processEvents();
        EXPECT_FALSE(f->RegelBoekbaar());
        EXPECT_TRUE(toontPlaatje(false));
        // A line that cannot be booked takes the button out of the tab order, although it stays
        // enabled.
        EXPECT_EQ(f->cmdBoekRegel()->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(f->cmdBoekRegel()->isEnabled()); // the button itself is never disabled
    }
    EXPECT_TRUE(t.ui.shown().empty());
}

TEST_F(EntryFieldsTest, WithoutVatTheAmountCountsAgainstTheSubAdministration)
{
    // The VAT option is switched off before the form opens, so the amount is judged here without
    // any VAT rule.
    s.BTWOptie = false;
    openRegel();
    kiesRekening(QStringLiteral("1300"));
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Contributie"));
    const QString sleutel = f->GetBoekStukRecordTeller();
    struct Geval { const char* bedrag; double geboekt; bool boekbaar; };
    // The amount must be at least what the sub-administration holds: 20 against 30 fails, 20
    // against 20 passes. Without rows that total is 0, so -20 fails and 0 passes.
    const Geval gevallen[] = {
        {"-20", 0, false}, // a negative amount on a line without sub-administration rows
        {"20", 30, false}, // less than the sub-administration booked
        {"20", 20, true},
        {"0", 0, true},    // a zero amount may be booked (after a question)
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.bedrag);
        // The rows of the previous case share the same key and would be added to the new total.
        s.database().execute(QStringLiteral("DELETE FROM JournaalSubAdministratie"));
        if (g.geboekt != 0)
            addSubAdminRegel(sleutel, g.geboekt);
        naar(bedrag());
        bedrag()->clear();
        QTest::keyClicks(bedrag(), QLatin1String(g.bedrag));
        naar(dc());
        EXPECT_EQ(dc()->text(), QStringLiteral("C"));
        EXPECT_EQ(f->RegelBoekbaar(), g.boekbaar);
        EXPECT_TRUE(toontPlaatje(g.boekbaar));
    }
    EXPECT_TRUE(t.ui.shown().empty());
}

TEST_F(EntryFieldsTest, AfterBookingAndOnANewHeaderThePictureIsGreyAgain)
{
    openRegel();
    kiesRekening(QStringLiteral("8000"));
    QTest::keyClicks(omschrijving()->lineEdit(), QStringLiteral("Collecte"));
    typ(bedrag(), QStringLiteral("100"));
    typ(dc(), QStringLiteral("C"));
    naar(btwBedrag());
    ASSERT_TRUE(toontPlaatje(true));
    f->cmdBoekRegel()->click();
    ASSERT_EQ(aantalRijen(f->lvwJournaal()), 2);
    EXPECT_TRUE(toontPlaatje(false));

    // reopening the header closes the line fields
    f->lvwJournaal_ItemClick(0);
    EXPECT_TRUE(toontPlaatje(false));
}

// ---------------------------------------------------------------------------------------------
// the widening boxes and the frame of the journal list

TEST_F(EntryFieldsTest, AccountAndCostCentreWidenWhenTypingAndNarrowWhenLeaving)
{
    openRegel();
    // The box is measured at rest first, so the later widths can be seen to change and to come
    // back.
    const int rustRekening = rekening()->width();
    EXPECT_EQ(rustRekening, px(975));
    rekening()->setEditText(QString());
    typ(rekening(), QStringLiteral("4"));
    EXPECT_EQ(rekening()->width(), px(5115));
    // The 4 has completed to account 4100, which asks for a cost centre. Without that the box
    // would be closed and could not take the focus.
    naar(kostenplaats());
    EXPECT_EQ(rekening()->width(), px(975));
    typ(kostenplaats(), QStringLiteral("A"));
    EXPECT_EQ(kostenplaats()->width(), px(4095));
    naar(omschrijving());
    EXPECT_EQ(kostenplaats()->width(), px(1035));

    // Esc with the list closed keeps the width; with the list open it closes it and narrows
    rekening()->setEditText(QString());
    typ(rekening(), QStringLiteral("4"));
    // The list is closed at this point, so Esc has nothing to close and must not close the form in
    // its place either.
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(rekening()->width(), px(5115));
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(rekening()->lineEdit(), Qt::Key_F3);
    EXPECT_EVENTUALLY(rekening()->view()->isVisible());
    // With the list open the key goes to the list's own view, which has the keyboard then, and not
    // to the edit line.
    QTest::keyClick(rekening()->view(), Qt::Key_Escape);
    EXPECT_EVENTUALLY(!rekening()->view()->isVisible());
    EXPECT_EQ(rekening()->width(), px(975));
    EXPECT_TRUE(f->isVisible()); // Esc there does not close the form
    // the description box never widens (it gave 225 twips to the VAT box beside it)
    typ(omschrijving(), QStringLiteral("Tekst"));
    EXPECT_EQ(omschrijving()->width(), px(2790));
}

TEST_F(EntryFieldsTest, TheJournalListHasARaisedFrame)
{
    open();
    // F3 in the journal field opens the list panel whose frame is examined here.
    QTest::keyClick(f->usertext(0), Qt::Key_F3);
    auto* paneel = f->findChild<QFrame*>(QStringLiteral("pictFakeForm"));
    ASSERT_TRUE(paneel && paneel->isVisible());
    const int w = paneel->width();
    const int h = paneel->height();
    // the outer lines lie on the panel's edges, light at the top and left, dark at the bottom and right
    for (const char* naam : {"lFormX1", "lFormX2", "lFormX3", "lFormX4", "lFormY1", "lFormY2", "lFormY3", "lFormY4"}) {
        auto* l = paneel->findChild<QWidget*>(QLatin1String(naam));
        ASSERT_TRUE(l) << naam;
        EXPECT_TRUE(l->isVisible()) << naam;
    }
    EXPECT_EQ(gevonden<QWidget>(paneel, QStringLiteral("lFormX1"))->geometry().left(), 0);
    EXPECT_EQ(gevonden<QWidget>(paneel, QStringLiteral("lFormY1"))->geometry().top(), 0);
    // QRect counts its right and bottom edges inclusively, so a line against the edge of a panel w
    // wide ends at w - 1.
    EXPECT_EQ(gevonden<QWidget>(paneel, QStringLiteral("lFormX4"))->geometry().right(), w - 1);
    EXPECT_EQ(gevonden<QWidget>(paneel, QStringLiteral("lFormY4"))->geometry().bottom(), h - 1);
    const QImage beeld = paneel->grab().toImage();
    // The samples are taken halfway along each side, clear of the corners where light and dark
    // lines meet.
    const QColor boven = beeld.pixelColor(w / 2, 0);
    const QColor onder = beeld.pixelColor(w / 2, h - 1);
    EXPECT_GT(boven.lightness(), onder.lightness());
    const QColor links = beeld.pixelColor(0, h / 2);
    const QColor rechts = beeld.pixelColor(w - 1, h / 2);
    EXPECT_GT(links.lightness(), rechts.lightness());
    QTest::keyClick(f->lvwAlgemeen(), Qt::Key_Escape);
}

// A check of the account box that fails on the database shows one "Foutmelding" and keeps
// the focus in the box; an older layout without a field gets its own explanation.
TEST_F(EntryFieldsTest, AFailingAccountBoxGivesAnErrorAndKeepsTheFocus)
{
    struct Geval {
        const char* naam;
        // A rename makes the query fail but keeps the data, so terug can restore the table exactly
        // as it was.
        const char* weg;  // the statement that spoils the database behind the form's back
        const char* terug;
        const char* tekst;
    };
    const Geval gevallen[] = {
        {"veld ontbreekt", "ALTER TABLE RekeningSchema RENAME COLUMN SubAdminLeden TO Weg",
         "ALTER TABLE RekeningSchema RENAME COLUMN Weg TO SubAdminLeden",
         "Een onderdeel van de datagegevens kon niet gevonden worden.\r\nWaarschijnlijk heeft u een oude backup teruggeplaatst."},
        {"tabel weg", "ALTER TABLE RekeningSchema RENAME TO RekeningSchemaWeg",
         "ALTER TABLE RekeningSchemaWeg RENAME TO RekeningSchema", "Er is een onverwachte fout opgetreden: \r\n"},
    };
    openRegel();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        rekening()->setEditText(QString());
        // The account is typed while the database is still whole, so what fails is the check on
        // leaving and not the completion.
        typ(rekening(), QStringLiteral("4100"));
        s.database().execute(QLatin1String(g.weg));
        t.ui.expectMessage(QLatin1String(g.tekst));
        naar(omschrijving());
        EXPECT_EVENTUALLY(rekening()->hasFocus());
        ASSERT_FALSE(t.ui.shown().empty());
        EXPECT_EQ(t.ui.lastShown().title, QStringLiteral("Foutmelding"));
        // The mask keeps the icon part of the flags, so the comparison does not depend on the
        // buttons.
        EXPECT_EQ(t.ui.lastShown().flags & 0x70, int(ui::vbCritical));
        EXPECT_TRUE(t.ui.allShown());
        s.database().execute(QLatin1String(g.terug));
        // With the database restored, the same form and the same text pass the check, so the error
        // has left nothing behind that blocks the box.
        naar(omschrijving());
        EXPECT_EQ(f->lblGrootboekNaam()->text(), QStringLiteral("Gekozen rekening: Kantoorkosten"));
    }
}

// A button whose work fails on the database names its procedure and leaves the form open.
TEST_F(EntryFieldsTest, AFailedBookingIsReportedAndTheScreenStaysOpen)
{
    openRegel();
    kiesRekening(QStringLiteral("1000"));
    typ(omschrijving(), QStringLiteral("Kasstorting"));
    typ(bedrag(), QStringLiteral("250"));
    dc()->setText(QStringLiteral("C"));
    // The rows are counted before the failure, since the counter line is among them.
    const int regels = aantalRijen(f->lvwJournaal());
    // All the fields are filled before the table goes, so it is the booking of the line that runs
    // into the missing Journaal.
    s.database().execute(QStringLiteral("ALTER TABLE Journaal RENAME TO JournaalWeg"));
    t.ui.expectMessage(QStringLiteral("Journalisering"));
    gevonden<QPushButton>(f, QStringLiteral("cmdBoekRegel"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(t.ui.allShown());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(aantalRijen(f->lvwJournaal()), regels); // nothing shown that was not stored
    // The table gets its name back before the form goes away, as closing the screen works on the
    // lines in Journaal too.
    s.database().execute(QStringLiteral("ALTER TABLE JournaalWeg RENAME TO Journaal"));
}

} // namespace
