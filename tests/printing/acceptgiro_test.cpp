// Acceptgiro forms and the printer calibration.
#include "PrintTestSupport.h"
#include "common/Overdracht.h"
#include "common/Vensterstaat.h"

#include "printing/Acceptgiro.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrinterCalibratie.h"
#include "support/PaginaDump.h"
#include "support/CanvasRegels.h"

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

using namespace tv::registry;
using namespace tv::common;
using namespace tv::printing;

namespace tv::test {
namespace {

// Places the fields of acceptgiro forms on a recorded page and checks their positions in twips,
// then drives the dialog in which a user types corrections in millimetres. A correction runs from
// a text field through its normal form into the registry, from there into the session's venster
// table, and is turned into twips when a form is printed. The form tests write to that table
// directly, while the dialog tests go through typing, OK and Cancel. A run has to be started
// before fields are drawn, since the recording belongs to the run.
class Acceptgiro : public PrintTest {
protected:
    // Starts a new run, so the returned recording holds this one form and nothing printed earlier
    // in the test. A second form can be drawn on the same recording by calling
    // PrintAcceptgiroVelden again without starting a run.
    RecordingCanvas& vul(int slot)
    {
        RecordingCanvas& o = startRun();
        PrintAcceptgiroVelden(p, AcceptgiroSlotTop(p, slot), VoorbeeldAcceptgiro(), slot);
        return o;
    }
};

TEST_F(Acceptgiro, SlotTopsFollowThePaperLessTheOffset)
{
    // The offset is set by hand because the expected tops are absolute: slots lie 5760 twips
    // apart, and the offset is subtracted from that.
    p.PrinterOffsetY = 0;
    EXPECT_EQ(AcceptgiroSlotTop(p, 0), 0);
    EXPECT_EQ(AcceptgiroSlotTop(p, 1), 5760);
    EXPECT_EQ(AcceptgiroSlotTop(p, 2), 11520);
    // With an offset of 100 the second slot moves up from 5760 to 5660.
    p.PrinterOffsetY = 100;
    EXPECT_EQ(AcceptgiroSlotTop(p, 1), 5660);
}

TEST_F(Acceptgiro, TextsLandAtTheirPlaces)
{
    RecordingCanvas& o = vul(0);
    // Gives null for a text that was not drawn, hence the assertion before the first dereference.
    const auto at = [&](const char* t) { return o.find(QLatin1String(t)); };
    ASSERT_NE(at("AcceptKenmerk"), nullptr);
    // 283.5 is 0.5 cm and 737.1 is 1.3 cm at 567 twips to the centimetre, both counted from the
    // slot's corner.
    EXPECT_DOUBLE_EQ(at("AcceptKenmerk")->x, 283.5);
    EXPECT_DOUBLE_EQ(at("AcceptKenmerk")->y, 737.1);
    EXPECT_EQ(at("AcceptKenmerk")->font.grootte, 9);
    EXPECT_DOUBLE_EQ(at("TekstKenmerk")->x, 5670);
    EXPECT_DOUBLE_EQ(at("TekstKenmerk")->y, 567);
    // The account ends at 7.5 cm.
    const DrawnItem* rek = at("123456789");
    // The account is right-aligned, so its x depends on the measured width. The test therefore
    // checks x plus width, which has to come to 4252.5, with a small tolerance for the
    // floating-point sum.
    EXPECT_NEAR(rek->x + textWidthTwips(rek->font, rek->text), 567 * 7.5, 1e-6);
    // The address lines one below the other at 6.5 cm.
    const DrawnItem* naam = at("Testdebiteur");
    const DrawnItem* straat = at("Teststraat 123");
    EXPECT_DOUBLE_EQ(naam->x, 567 * 6.5);
    EXPECT_NEAR(naam->y, 567 * 4 + 1.1 * p.TekstHoogte, 1e-6);
    // Address lines step by one bare text height of their own font, not by the 1.1 text heights of
    // a normal new line.
    EXPECT_NEAR(straat->y - naam->y, textHeightTwips(naam->font), 1e-6);
}

TEST_F(Acceptgiro, CorrectionsShiftTheirOwnSlot)
{
    // The three entries belong to the three slots, Links shifting to the right and Top downwards;
    // an empty entry means no shift.
    s.venster.AcceptgiroLinks = {QStringLiteral("1,50"), {}, {}};
    s.venster.AcceptgiroTop = {QStringLiteral("-2,00"), {}, {}};
    // 1,50 mm is 85.05 twips and becomes 85; -2,00 mm is -113.4 twips and becomes -113.
    EXPECT_EQ(CalibratieNaarTwips(s, 0, QStringLiteral("1,50")), 85);
    EXPECT_EQ(CalibratieNaarTwips(s, 0, QStringLiteral("-2,00")), -113);
    EXPECT_EQ(CalibratieNaarTwips(s, 0, QStringLiteral("1.50")), 85); // either separator
    RecordingCanvas& o = vul(0);
    EXPECT_DOUBLE_EQ(getekend(o, QStringLiteral("AcceptKenmerk")).x, 85 + 283.5);
    EXPECT_DOUBLE_EQ(getekend(o, QStringLiteral("AcceptKenmerk")).y, -113 + 737.1);
    // Slot 1 has no correction.
    PrintAcceptgiroVelden(p, AcceptgiroSlotTop(p, 1), VoorbeeldAcceptgiro(), 1);
    const auto alle = o.texts();
    // Starts at the second text to pass over the kenmerk of slot 0. This relies on the kenmerk
    // being the first text a form draws.
    const auto tweede = std::find_if(alle.begin() + 1, alle.end(),
                                     [](const DrawnItem& i) { return i.text == QStringLiteral("AcceptKenmerk"); });
    ASSERT_NE(tweede, alle.end());
    EXPECT_DOUBLE_EQ(tweede->x, 283.5);
    EXPECT_DOUBLE_EQ(tweede->y, 5760 + 737.1);
}

TEST_F(Acceptgiro, ABlankAccountPrintsTheSecond)
{
    RecordingCanvas& o = startRun();
    AcceptgiroTeksten t = VoorbeeldAcceptgiro();
    // Blanks count as no account, so the second number is printed with its right edge at the same
    // 7.5 cm.
    t.rekening = QStringLiteral("   ");
    PrintAcceptgiroVelden(p, 0, t, 0);
    const DrawnItem* giro = o.find(QStringLiteral("1234567"));
    ASSERT_NE(giro, nullptr);
    EXPECT_NEAR(giro->x + textWidthTwips(giro->font, giro->text), 567 * 7.5, 1e-6);
}

TEST_F(Acceptgiro, AnUnreadableStoredCorrectionIsToldAndIgnored)
{
    s.venster.AcceptgiroLinks = {QStringLiteral("abc"), {}, {}};
    // The message has to be announced before the form is drawn, because the correction is read and
    // reported during the drawing.
    adm.ui.expectMessage(QStringLiteral("is geen getal"));
    RecordingCanvas& o = vul(0);
    // Without a readable correction the text falls back to its uncorrected place.
    EXPECT_DOUBLE_EQ(getekend(o, QStringLiteral("AcceptKenmerk")).x, 283.5);
    EXPECT_TRUE(adm.ui.allShown());
}

TEST(CorrectionField, TakesItsNormalForm)
{
    TestAdministratie adm;
    const Session& s = adm.session;
    // Decimals are cut, not rounded: "1,555" gives "1,55". A sign counts in front only, so "2-,00"
    // loses it. "50,00" and "510,00" both come out as "10,00", whereas "12", typed without a
    // separator, becomes "12,00".
    for (const auto& [in, uit] : std::vector<std::pair<const char*, const char*>>{
             {"", ",00"}, {"0", "0,00"}, {"00", "0,00"}, {"50,00", "10,00"}, {"510,00", "10,00"}, {"-2,00", "-2,00"},
             {"--2,00", "-2,00"}, {"2-,00", "2,00"}, {"1,5", "1,50"}, {"1,555", "1,55"}, {"1.5", "1,50"},
             {"+3,1", "+3,10"}, {"9,99", "9,99"}, {"12", "12,00"}})
        EXPECT_EQ(FormatCorrectie(s, QString::fromUtf8(in)), QString::fromUtf8(uit)) << in;
    // The cursor goes in by reference. The result is the text to insert, so an empty result means
    // the key itself adds nothing.
    int cursor = 1;
    EXPECT_EQ(CorrectieToets(s, QStringLiteral("1,50"), cursor, false, QStringLiteral(",")), QString());
    EXPECT_EQ(cursor, 2); // steps over the separator
    // At position 0 the cursor does not stand before the separator, so the key is refused and the
    // cursor stays.
    cursor = 0;
    EXPECT_EQ(CorrectieToets(s, QStringLiteral("1,50"), cursor, false, QStringLiteral(".")), QString());
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(CorrectieToets(s, QStringLiteral("1,50"), cursor, false, QStringLiteral("a")), QString());
    EXPECT_EQ(CorrectieToets(s, QStringLiteral("1,50"), cursor, false, QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(CorrectieToets(s, QStringLiteral("1,50"), cursor, false, QStringLiteral("-")), QStringLiteral("-"));
}

class Calibration : public PrintTest {};

TEST_F(Calibration, TypingKeepsTheNormalForm)
{
    frmPrinterCalibratie d(s);
    d.show();
    QLineEdit* v = d.userText(0);
    EXPECT_EQ(v->text(), QStringLiteral("0,00"));
    v->setFocus();
    v->setCursorPosition(0);
    QTest::keyClick(v, Qt::Key_5);
    // The 5 lands before "0,00" and makes "50,00", which the normal form turns into "10,00".
    EXPECT_EQ(v->text(), QStringLiteral("10,00"));
    // Text set by code passes through the same normal form as typed text, as the cleared field
    // below shows.
    v->setText(QStringLiteral("2,00"));
    v->setCursorPosition(0);
    QTest::keyClick(v, Qt::Key_Minus);
    EXPECT_EQ(v->text(), QStringLiteral("-2,00"));
    // A cleared field shows the separator and two zeros only.
    v->setText(QString());
    EXPECT_EQ(v->text(), QStringLiteral(",00"));
}

TEST_F(Calibration, OkStoresAndTheCorrectionsHoldAfterARestart)
{
    {
        frmPrinterCalibratie d(s);
        d.show();
        // The fields alternate per slot: field 2 × slot is the left correction and 2 × slot + 1
        // the top one. Field 0 is thus stored as AcceptgiroLinks0 and field 3 as AcceptgiroTop1.
        d.userText(0)->setText(QStringLiteral("1,50"));
        d.userText(3)->setText(QStringLiteral("-2,00"));
        QTest::mouseClick(d.cmdOK(), Qt::LeftButton);
    }
    EXPECT_EQ(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroLinks0")),
              QStringLiteral("1,50"));
    EXPECT_EQ(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroTop1")),
              QStringLiteral("-2,00"));
    // A new session on the same settings: its first print has the corrections.
    ScriptedUi ui2;
    Session s2(adm.registry, ui2, adm.klok);
    PrintService& p2 = printService(s2);
    // The new service gets the fixture's catalog, so that its output is a recording too; the
    // unchecked cast below depends on this.
    p2.setCatalog(catalog);
    // The stored values are in the table before the page is set up or a run begins.
    EXPECT_EQ(s2.venster.AcceptgiroLinks[0], QStringLiteral("1,50"));
    p2.SetupPrinterPage();
    ASSERT_TRUE(p2.InitPrinter());
    PrintAcceptgiroVelden(p2, AcceptgiroSlotTop(p2, 1), VoorbeeldAcceptgiro(), 1);
    const auto* o = static_cast<RecordingCanvas*>(&p2.PrintUitvoer());
    EXPECT_DOUBLE_EQ(getekend(*o, QStringLiteral("AcceptKenmerk")).y, 5760 - 113 + 737.1);
}

TEST_F(Calibration, TheSampleUsesTypedValuesAndCancelStoresNothing)
{
    frmPrinterCalibratie d(s);
    d.show();
    // Field 2 is the left correction of the second slot.
    d.userText(2)->setText(QStringLiteral("3,00"));
    RecordingCanvas* sample = nullptr;
    QString context;
    // Takes the place of a user in the print manager: it picks the first entry, prints, and keeps
    // the recording. It must be set before cmdExecute is clicked; if it is not called, sample
    // stays null and the assertion below stops the test.
    p.toonAfdrukbeheer = [&](frmPrintManager& m) {
        context = s.overdracht.DialoogContext;
        m.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(m.cmdPrint(), Qt::LeftButton);
        sample = laatste();
    };
    QTest::mouseClick(d.cmdExecute(), Qt::LeftButton);
    EXPECT_EQ(context, QStringLiteral("printercalibratie"));
    EXPECT_EQ(s.venster.PrintKeuzes[1], QStringLiteral("Voorbeeld acceptgiro"));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->pages(), 1); // three forms on one page
    int kenmerken = 0;
    double tweedeX = 0;
    // Counts the forms by their kenmerk and keeps the x of the second, the one with the typed
    // shift.
    for (const auto& t : sample->texts())
        if (t.text == QStringLiteral("AcceptKenmerk") && ++kenmerken == 2)
            tweedeX = t.x;
    EXPECT_EQ(kenmerken, 3);
    EXPECT_DOUBLE_EQ(tweedeX, 170 + 283.5); // 3 mm to the right, not stored
    // After the sample the table holds the stored values again.
    EXPECT_TRUE(s.venster.AcceptgiroLinks[1].isEmpty());
    QTest::mouseClick(d.cmdReset(), Qt::LeftButton);
    EXPECT_EQ(d.userText(2)->text(), QStringLiteral("0,00"));
    QTest::mouseClick(d.cmdAnnuleren(), Qt::LeftButton);
    // Neither the sample nor Cancel writes to the registry, although a value had been typed.
    EXPECT_TRUE(s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroLinks1")).isEmpty());
}

// The sample of the calibration screen: three forms on one sheet, the second 3 mm to the
// right and the third 2 mm up, as typed.
TEST_F(Calibration, TheSampleMatchesItsGoldenPage)
{
    frmPrinterCalibratie d(s);
    d.show();
    d.userText(2)->setText(QStringLiteral("3,00"));
    // Field 5 is the top correction of the third slot; a negative value moves the form up.
    d.userText(5)->setText(QStringLiteral("-2,00"));
    RecordingCanvas* sample = nullptr;
    p.toonAfdrukbeheer = [&](frmPrintManager& m) {
        m.lstAfdrukken()->setCurrentRow(0);
        QTest::mouseClick(m.cmdPrint(), Qt::LeftButton);
        sample = laatste();
    };
    QTest::mouseClick(d.cmdExecute(), Qt::LeftButton);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->pages(), 1);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*sample), QStringLiteral("acceptgiro_voorbeeld")));
}

} // namespace
} // namespace tv::test
