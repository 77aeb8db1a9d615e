// The two relation address dialogs driven through their real widgets.
#include "relations/RelatieFixture.h"
#include "common/Overdracht.h"

#include "common/CodeLijst.h"
#include "platform/ui/Ui.h"
#include "relations/frmOrderAdres.h"
#include "relations/frmRelatiesBedrijfadres.h"
#include "support/Vensterkeuring.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::test {
namespace {

using namespace tv::relations;

// Writes the code lists the dialogs offer and supplies helpers that show a dialog, type in it and
// click its buttons. A test fills the transfer fields or the database first, then calls Laden, and
// only then toon.
class AddressDialogs : public RelatieTest {
protected:
    void SetUp() override
    {
        RelatieTest::SetUp();
        // An entry's code is its place in the list, counted from 1: code 2 is Belgie. The tests
        // rely on this order and on the lists being short enough to have no entry 7.
        lijst(QStringLiteral("landkd.dat"), {"Nederland", "Belgie", "Duitsland"});
        lijst(QStringLiteral("adelkd.dat"), {"Jhr.", "Jkvr."});
        lijst(QStringLiteral("titelkd.dat"), {"Dhr.", "Mevr."});
        // These words keep their small letters when a name is capitalised: "van der berglaan"
        // becomes "van der Berglaan".
        lijst(QStringLiteral("voorzetsel.dat"), {"van", "der", "de"});
    }
    void lijst(const QString& naam, std::initializer_list<const char*> teksten)
    {
        // Each record gets -1 in its first field; the code does not come from there but from the
        // position in the vector.
        std::vector<CodeLijstRecord> r;
        for (const char* t : teksten)
            r.push_back({-1, QString::fromUtf8(t)});
        SchrijfCodeLijst(s.DataPad + naam, r);
    }
    template <class D>
    void toon(D& d)
    {
        d.show();
        d.activateWindow();
        // Keys reach a box only in an active window. ASSERT returns from this helper alone, so
        // after a failure here the calling test still runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // With verlaten false the cursor stays in the box, so a test can see what the typing rules do
    // before the rules for leaving the box are applied.
    void typ(QLineEdit* v, const QString& tekst, bool verlaten = true)
    {
        QTest::mouseClick(v, Qt::LeftButton);
        v->selectAll();
        QTest::keyClicks(v, tekst);
        if (verlaten)
            QTest::keyClick(v, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void klik(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(AddressDialogs, TheFieldsTypingRules)
{
    frmRelatiesBedrijfadres d(s);
    d.Laden();
    toon(d);
    auto* postcode = d.usertext(4);
    // The box is not left here, so this shows the key filter alone. The blank in "1234 AB" appears
    // only after the Tab further down.
    typ(postcode, QStringLiteral("12345"), false);
    EXPECT_EQ(postcode->text(), QStringLiteral("1234")) << "a fifth digit is dropped";
    QTest::keyClicks(postcode, QStringLiteral("ab9"));
    EXPECT_EQ(postcode->text(), QStringLiteral("1234AB")) << "letters upper case, a digit there dropped";
    QTest::keyClick(postcode, Qt::Key_Tab);
    EXPECT_EQ(postcode->text(), QStringLiteral("1234 AB"));
    // The box is already full at this point. The keys are accepted because the whole text is
    // selected and the first digit replaces it.
    typ(postcode, QStringLiteral("9999xy"));
    EXPECT_EQ(postcode->text(), QStringLiteral("9999 XY")) << "a fully selected postcode is replaced";

    typ(d.usertext(2), QStringLiteral("12a"));
    EXPECT_EQ(d.usertext(2)->text(), QStringLiteral("12A"));
    typ(d.usertext(5), QStringLiteral("ede"));
    EXPECT_EQ(d.usertext(5)->text(), QStringLiteral("EDE"));
    typ(d.usertext(5), QString(40, u'x'));
    EXPECT_EQ(d.usertext(5)->text().size(), 35) << "the town takes the stored width";
    typ(d.usertext(0), QString(45, u'k'));
    EXPECT_EQ(d.usertext(0)->text().size(), 40) << "the name stops taking keys at its width";
    typ(d.usertext(6), QStringLiteral("jan de 2vries"));
    EXPECT_EQ(d.usertext(6)->text(), QStringLiteral("Jan de Vries")) << "no digits, name case";
    typ(d.usertext(9), QStringLiteral("+31(0)318-12x mob"));
    // The x and the blank are dropped while m and o are kept. The b does not arrive either, so the
    // box ends with fourteen characters.
    EXPECT_EQ(d.usertext(9)->text(), QStringLiteral("+31(0)318-12mo"));
    typ(d.usertext(1), QStringLiteral("van der berglaan"));
    EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("van der Berglaan"));
}

// A town of everyday length stands whole beside its postcode, in both address blocks.
TEST_F(AddressDialogs, ATownOfEverydayLengthStandsWholeAtTheOpeningSize)
{
    // A reference, so these assignments fill the session's own fields. The second address block
    // lies 20 entries after the first: 4 and 5 hold one postcode and town, 24 and 25 the other.
    auto& v = s.overdracht.DialoogVelden;
    v[0] = QStringLiteral("Stichting Vrienden van de Dorpskerk");
    v[4] = QStringLiteral("2902 AB");
    v[5] = QStringLiteral("CAPELLE AAN DEN IJSSEL");
    v[24] = QStringLiteral("2400 AA");
    v[25] = QStringLiteral("ALPHEN AAN DEN RIJN");
    frmRelatiesBedrijfadres d(s);
    d.Laden();
    toon(d);
    ASSERT_EQ(d.usertext(5)->text(), QStringLiteral("CAPELLE AAN DEN IJSSEL"));
    // Each complaint about the layout becomes a failure of its own, so one run shows them all.
    for (const QString& fout : KeurVenster(&d))
        ADD_FAILURE() << fout.toStdString();
}

TEST_F(AddressDialogs, TheDetailsWindowHandsBackOrLeavesAlone)
{
    auto& v = s.overdracht.DialoogVelden;
    v[0] = QStringLiteral("Berg/van der");
    v[1] = QStringLiteral("kerkstraat");
    v[4] = QStringLiteral("1234 AB");
    v[6] = QStringLiteral("Piet");
    v[40] = QStringLiteral("2");
    v[41] = QStringLiteral("7"); // no record 7: red
    v[42] = QString();
    v[43] = QStringLiteral("-1");
    v[70] = QStringLiteral("blijft");
    // A real copy, since auto drops the reference. It is compared with v after Annuleren.
    const auto voor = v;
    {
        frmRelatiesBedrijfadres d(s);
        d.Laden();
        toon(d);
        EXPECT_EQ(d.usertext(0)->text(), QStringLiteral("Berg/van der")) << "the split form as handed over";
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("Kerkstraat")) << "capitalised on opening";
        EXPECT_EQ(d.usercombo(10)->currentText(), QStringLiteral("Belgie"));
        EXPECT_TRUE(IsCodeComboRood(d.usercombo(11)));
        // An empty code leaves the list unchosen and not red; red is for a code that has no
        // record.
        EXPECT_EQ(d.usercombo(12)->currentIndex(), -1);
        klik(d.cmdAnnuleren);
    }
    // The street box showed "Kerkstraat", but the field still holds "kerkstraat": capitalising on
    // opening touches the box and not the handed-over data.
    EXPECT_EQ(v, voor) << "Annuleren changes nothing";
    {
        frmRelatiesBedrijfadres d(s);
        d.Laden();
        toon(d);
        // Copies the address, with its country, to the second block. The contact person has a
        // button of its own, so both clicks are needed for entry 26.
        klik(d.cmdKopieAdres);
        klik(d.cmdKopieKontakt);
        EXPECT_EQ(d.usertext(20)->text(), QStringLiteral("Berg/van der"));
        EXPECT_EQ(d.usertext(24)->text(), QStringLiteral("1234 AB"));
        EXPECT_EQ(d.usertext(26)->text(), QStringLiteral("Piet"));
        EXPECT_EQ(d.usercombo(13)->currentText(), QStringLiteral("Belgie"));
        // A pick in the red list is kept; Backspace takes a choice away.
        d.usercombo(11)->setFocus();
        d.usercombo(11)->setCurrentIndex(0);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the test
        // sends the signal itself.
        emit d.usercombo(11)->activated(0);
        d.usercombo(10)->setFocus();
        // Comes after the copy, so the first country ends as -1 while its copy keeps code 2.
        QTest::keyClick(d.usercombo(10), Qt::Key_Backspace);
        klik(d.cmdOK);
    }
    EXPECT_EQ(v[0], QStringLiteral("Berg/van der"));
    EXPECT_EQ(v[1], QStringLiteral("Kerkstraat"));
    EXPECT_EQ(v[40], QStringLiteral("-1"));
    // Lists 10 to 15 go back to entries 40 to 45 as index plus one: the first entry, index 0,
    // becomes "1". An unchosen list gives "-1", also where the field came in empty, as entry 42
    // did.
    EXPECT_EQ(v[41], QStringLiteral("1"));
    EXPECT_EQ(v[42], QStringLiteral("-1"));
    EXPECT_EQ(v[43], QStringLiteral("2"));
    EXPECT_EQ(v[20], QStringLiteral("Berg/van der"));
    EXPECT_TRUE(v[50].isEmpty());
    EXPECT_EQ(v[70], QStringLiteral("blijft")) << "only entries 0 to 50 are emptied";

    // Opened for a new relation: empty boxes and six unchosen lists.
    for (int i = 0; i <= 50; ++i)
        v[size_t(i)].clear();
    frmRelatiesBedrijfadres d(s);
    d.Laden();
    toon(d);
    for (int i = 10; i <= 15; ++i)
        EXPECT_FALSE(IsCodeComboRood(d.usercombo(i)));
    klik(d.cmdOK);
    for (int i = 40; i <= 45; ++i)
        EXPECT_EQ(v[size_t(i)], QStringLiteral("-1"));
    EXPECT_TRUE(v[0].isEmpty());
}

TEST_F(AddressDialogs, TheOrderAddressStoresTheRelation)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Berg/van der"), QStringLiteral("Ede"), QStringLiteral("1234AB"), "12a");
    // Code 1 exists in the country list and code 0 does not, a single blank stands for an empty
    // name, and SALDO is a column the dialog does not show. Each of them is checked again after
    // the save.
    sql(QStringLiteral("UPDATE RelatieGegevens SET Bedrijfsadres1 = 'dorpsstraat', BedrijfsLandkode = 1, "
                       "FaktuurLandkode = 0, Faktuurnaam = ' ', SALDO = ?"),
        {Currency::fromUnits(12)});
    s.overdracht.AanroepNotitieAdres = QStringLiteral("frmRelatiesFakturen");
    // A leftover value that has to be gone after the save.
    s.overdracht.DialoogVelden[5] = QStringLiteral("oud");
    {
        frmOrderAdres d(s, QStringLiteral("0001"));
        d.Laden();
        toon(d);
        // This dialog joins the split name for display, where the details window leaves it as
        // "Berg/van der".
        EXPECT_EQ(d.usertext(0)->text(), QStringLiteral("van der Berg"));
        EXPECT_EQ(d.usertext(1)->text(), QStringLiteral("Dorpsstraat"));
        EXPECT_EQ(d.usertext(4)->text(), QStringLiteral("1234 AB"));
        EXPECT_EQ(d.usertext(20)->text(), QString()) << "a blank field shows an empty box";
        EXPECT_EQ(d.usercombo(10)->currentText(), QStringLiteral("Nederland"));
        EXPECT_TRUE(IsCodeComboRood(d.usercombo(13))) << "code 0 is in no list";
        typ(d.usertext(5), QString());
        // Typing an empty text presses no key except Tab, so clear() is what empties the town.
        d.usertext(5)->clear();
        klik(d.cmdSaveChange);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_TRUE(s.overdracht.DialoogVelden[5].isEmpty());
    // The text of the box is stored, so the record now holds the joined name instead of the split
    // one.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("bedrijfsnaam")).toString(), QStringLiteral("van der Berg"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Bedrijfsadres1")).toString(), QStringLiteral("Dorpsstraat"));
    // An empty box is stored as a single blank, the reverse of loading, where a blank gives an
    // empty box.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Bedrijfswoonplaats")).toString(), QStringLiteral(" "));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("Bedrijfspostkode")).toString(), QStringLiteral("1234 AB"));
    // The key is the postcode without its blank followed by the house number: "1234 AB" and "12a"
    // give "1234AB12a".
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("PostcodeHuisnrIndex")).toString(), QStringLiteral("1234AB12a"));
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("MutatieDatum")).toString(), QStringLiteral("20120315"));
    // The red list had no choice, so the unknown code 0 is replaced by -1 on saving.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("FaktuurLandkode")).toInt(), -1);
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("BedrijfsLandkode")).toInt(), 1);
    // Saving leaves columns that are not in the dialog as they were.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("SALDO")).toCurrency(), Currency::fromUnits(12));

    // An emptied postcode and house number give an empty key.
    {
        frmOrderAdres d(s, QStringLiteral("0001"));
        d.Laden();
        toon(d);
        d.usertext(2)->clear();
        d.usertext(4)->clear();
        klik(d.cmdSaveChange);
    }
    // With both parts empty the key is an empty string, not the single blank that the house number
    // column gets.
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("PostcodeHuisnrIndex")).toString(), QString());
    EXPECT_EQ(veld(QStringLiteral("0001"), QStringLiteral("bedrijfshuisnr")).toString(), QStringLiteral(" "));

    // Back, and another caller, store nothing.
    const auto voor = dump();
    {
        frmOrderAdres d(s, QStringLiteral("0001"));
        d.Laden();
        toon(d);
        typ(d.usertext(0), QStringLiteral("Anders"));
        klik(d.cmdTerug);
    }
    // With this caller Laden fills no boxes and the save button writes nothing. Otherwise the
    // empty boxes would overwrite the address.
    s.overdracht.AanroepNotitieAdres = QStringLiteral("frmrelaties");
    {
        frmOrderAdres d(s, QStringLiteral("0001"));
        d.Laden();
        EXPECT_TRUE(d.usertext(0)->text().isEmpty());
        toon(d);
        klik(d.cmdSaveChange);
    }
    // One comparison covers both windows: the name changed before cmdTerug and the save for the
    // other caller.
    EXPECT_EQ(dump(), voor);
}

TEST_F(AddressDialogs, AFailedSaveKeepsTheWindowOpen)
{
    relatie(QStringLiteral("0001"), QStringLiteral("Berg"));
    // All in small letters, unlike "frmRelatiesFakturen" in the test above; the dialog accepts
    // both.
    s.overdracht.AanroepNotitieAdres = QStringLiteral("frmrelatiesfakturen");
    frmOrderAdres d(s, QStringLiteral("0001"));
    d.Laden();
    toon(d);
    typ(d.usertext(0), QStringLiteral("Nieuw"));
    const auto voor = dump();
    // Makes every write fail with a text of its own, which has to come back in the message shown
    // to the user.
    s.database().setWriteHook(
        [](const QString&) { throw db::DbError(db::DbError::Kind::InjectedFault, QStringLiteral("schijf vol")); });
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nschijf vol"));
    klik(d.cmdSaveChange);
    // The hook is taken off again so that later writes on this database do not fail too.
    s.database().setWriteHook({});
    // The window stays open with the typed name, so the user can try again, and the comparison
    // below shows that nothing was partly stored.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.usertext(0)->text(), QStringLiteral("Nieuw"));
    EXPECT_EQ(dump(), voor);
}

} // namespace
} // namespace tv::test
