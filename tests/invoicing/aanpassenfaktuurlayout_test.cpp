// The own letterhead of invoices, driven through its screen: the first save of the record, the
// checks and typing rules of its boxes, the logo chosen through the file dialog and removed, a
// save that cannot write; and the test invoice it prints on the recording printer.
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/PaginaDump.h"
#include "support/Typen.h"
#include "support/CanvasRegels.h"
#include "support/Gevonden.h"
#include "support/Weigerbestanden.h"

#include "common/Bestand.h"
#include "invoicing/AanpassenFaktuurLayout.h"
#include "invoicing/AanpassenFaktuurLayoutRapport.h"
#include "invoicing/FaktuurKop.h"
#include "invoicing/Logo.h"
#include "invoicing/SluitregelFakturen.h"
#include "invoicing/frmAanpassenFaktuurLayout.h"
#include "shell/Dispatch.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <sys/stat.h>

namespace tv::test {
namespace {

using namespace tv::invoicing;
using printing::DrawnItem;

// Drives the letterhead screen against the record file it saves and against the recording printer,
// so a test can compare what was typed, what was stored byte by byte and what was drawn. A test
// usually writes a record with SchrijfFaktuurKop, opens the screen, which reads that file, types
// or clicks, saves, and then reads the file back raw or as a record. Expected messages and file
// choices are queued on adm.ui before the action that consumes them. The tests of the printed page
// add a canvas run of their own on top of this fixture.
class Letterhead : public PrintTest {
protected:
    // A message that was queued but did not appear fails the test here, so a test that expects a
    // refusal need not check for it separately.
    void TearDown() override { EXPECT_TRUE(adm.ui.allShown()); }

    // The caller owns the screen, and leaving the scope destroys it; tests use that to reopen and
    // read the file afresh. The wait is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    std::unique_ptr<frmAanpassenFaktuurLayout> open()
    {
        auto f = std::make_unique<frmAanpassenFaktuurLayout>(s);
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // Types into the box as a person does (after emptying it) and leaves it with Tab.
    static void typ(QLineEdit* e, const QString& t)
    {
        // Real focus and key events are needed here: setText would go past the key filters, and
        // without the Tab the box would not run its check on leaving. Events are processed after
        // the focus change and after the Tab, so that work posted by either is done before the
        // test looks at the box.
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QString pad() const { return FaktuurKopPad(s); }
    QByteArray bestand() const
    {
        // A file that is absent or cannot be opened gives an empty array, so a test of the length
        // fails on it instead of reading stale bytes.
        QFile f(pad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A picture file of w x h pixels in the administration's folder.
    QString plaatje(const QString& naam, int w, int h)
    {
        QImage beeld(w, h, QImage::Format_RGB32);
        beeld.fill(Qt::darkBlue);
        const QString p = adm.root() + naam;
        // The picture is written as PNG whatever the name says, and the full path is returned in
        // the form the file dialog would answer with.
        EXPECT_TRUE(beeld.save(p, "PNG"));
        return p;
    }
    FaktuurKopRecord kerkvoogdij()
    {
        // Sets no logo, contact lines or bank number; tests add what they need. The size of 14 and
        // the bold type come back in the preview and in the expected position of the printed name.
        FaktuurKopRecord r;
        r.KopNaam = QStringLiteral("Kerkvoogdij Testdorp");
        r.KopAdres = QStringLiteral("Kerkplein 1");
        r.KopPostcode = QStringLiteral("1234 AB");
        r.KopPlaats = QStringLiteral("TESTDORP");
        r.KopPuntgrootte = 14;
        r.KopVet = true;
        return r;
    }
};

TEST_F(Letterhead, TheMenuEntryOpensTheScreen)
{
    EXPECT_EQ(aanwezig(shell::ZoekToolActie(QStringLiteral("ID_Aanpassenfaktuurlayout")), "shell::ZoekToolActie").formulier,
              QStringLiteral("frmAanpassenFaktuurLayout"));
}

TEST_F(Letterhead, WithoutAFileTheScreenIsEmptyAndTheFirstSaveWritesTheRecord)
{
    auto f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Tresvana"));
    // The boxes are addressed by index throughout: 0 is the name, 2 the postcode, 3 the place, 6
    // the bank number and 8 the font size.
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(f->usertext(i)->text().isEmpty()) << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(f->printpositie(i)->isEnabled()) << i;
        EXPECT_FALSE(f->printpositie(i)->isChecked()) << i;
    }
    EXPECT_FALSE(f->cmdPlaatje()->isVisible());
    // There is no record to print yet; the button becomes available after the first successful
    // save further down.
    EXPECT_FALSE(f->cmdPrintTest()->isEnabled());

    // The checks of the save, in their order; nothing is written.
    struct Geval {
        const char* naam;
        const char* grootte;
        QString melding;
        int focus;
    };
    // Each case leaves one thing wrong. A name of only spaces counts as missing, an empty size has
    // its own message, and "-" and "0" share the message for a wrong size. The last column is the
    // box that must get the focus.
    const Geval gevallen[] = {{"", "10", GeenNaamMelding, 0},
                              {"   ", "10", GeenNaamMelding, 0},
                              {"Kerkvoogdij", "", GeenFontgrootteMelding, 8},
                              {"Kerkvoogdij", "-", OnjuisteFontgrootteMelding, 8},
                              {"Kerkvoogdij", "0", OnjuisteFontgrootteMelding, 8}};
    for (const Geval& g : gevallen) {
        // The values are set directly, so the check of the save itself is tried, apart from what
        // the boxes let a person type.
        f->usertext(0)->setText(QString::fromUtf8(g.naam));
        f->usertext(8)->setText(QString::fromUtf8(g.grootte));
        adm.ui.expectMessage(g.melding);
        klik(f->cmdSave());
        QApplication::processEvents();
        EXPECT_EQ(adm.ui.lastShown().flags, int(ui::vbCritical));
        EXPECT_EQ(QApplication::focusWidget(), f->usertext(g.focus)) << g.naam << "/" << g.grootte;
        EXPECT_FALSE(QFileInfo::exists(pad()));
    }

    typ(f->usertext(0), QStringLiteral("Kerkvoogdij"));
    typ(f->usertext(8), QStringLiteral("12"));
    klik(f->cmdSave());
    EXPECT_TRUE(f->isVisible()) << "saving keeps the screen open";
    EXPECT_TRUE(f->cmdPrintTest()->isEnabled());
    const QByteArray b = bestand();
    // The length follows from the last fields: the picture path starts at 167 and takes 255 bytes,
    // up to 422, and the place of the logo takes 2 more, which makes 424.
    ASSERT_EQ(b.size(), 424);
    EXPECT_EQ(b.left(35), QByteArray("Kerkvoogdij").leftJustified(35, ' '));
    // The size is a 16-bit number with the low byte first, so 12 is stored as 0C 00; in the same
    // way FF FF at 422 is -1, no place chosen.
    EXPECT_EQ(b.mid(163, 2), QByteArray("\x0C\x00", 2));
    // A logo that was never chosen leaves zero bytes in the path field, whereas one that was
    // chosen and removed leaves spaces. The two states must stay distinct in the file.
    EXPECT_EQ(b.mid(167, 255), QByteArray(255, '\0'));
    EXPECT_EQ(b.mid(422, 2), QByteArray("\xFF\xFF", 2));
}

TEST_F(Letterhead, ThePostcodePlaceAndBankBoxes)
{
    auto f = open();
    QLineEdit* postcode = f->usertext(2);
    typ(postcode, QStringLiteral("1234ab"));
    EXPECT_EQ(postcode->text(), QStringLiteral("1234 AB")) << "capitals, and the display form on leaving";
    // Four digits with the caret among them: letters are refused, a full stop passes.
    postcode->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    postcode->setText(QStringLiteral("1234"));
    postcode->setCursorPosition(2);
    // With the caret after "12" the x is dropped and the full stop goes in at that spot, which
    // gives "12.34".
    QTest::keyClicks(postcode, QStringLiteral("x."));
    EXPECT_EQ(postcode->text(), QStringLiteral("12.34"));

    typ(f->usertext(3), QStringLiteral("utrecht"));
    EXPECT_EQ(f->usertext(3)->text(), QStringLiteral("UTRECHT"));
    // A character the letterhead file cannot hold is not taken.
    f->usertext(0)->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(f->usertext(0), QStringLiteral("Lodz"));
    // These two characters are sent as key events carrying their own text, since they lie outside
    // what keyClicks types from plain letters. The first is refused and the second taken, so the
    // box ends with five characters.
    QTest::sendKeyEvent(QTest::Click, f->usertext(0), Qt::Key_unknown, QString(QChar(0x0142)), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, f->usertext(0), Qt::Key_unknown, QString(QChar(0x00EB)), Qt::NoModifier);
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("Lodzë"));

    QLineEdit* bank = f->usertext(6);
    // This number passes the eleven-test: with weights 9 down to 1 the sum is
    // 9+16+21+24+25+24+21+16+9 = 165, which is 15 times 11. The dots belong to the display only.
    typ(bank, QStringLiteral("123456789"));
    EXPECT_EQ(bank->text(), QStringLiteral("12.34.56.789"));
    bank->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(bank->text(), QStringLiteral("123456789")) << "entering shows the digits";
    QTest::keyClick(bank, Qt::Key_Tab);
    QApplication::processEvents();
    typ(f->usertext(8), QStringLiteral("10"));
    klik(f->cmdSave());
    // The file holds the bare digits, padded with a space to the ten bytes of the field, not the
    // dotted form on the screen.
    EXPECT_EQ(bestand().mid(143, 10), QByteArray("123456789 "));

    // A number that fails the eleven-test, and one of more than ten digits (never cut).
    for (const char* fout : {"123456788", "123456789012"}) {
        adm.ui.expectMessage(OnjuistBanknrMelding);
        typ(bank, QString::fromUtf8(fout));
        EXPECT_TRUE(bank->text().isEmpty()) << fout;
        EXPECT_EQ(QApplication::focusWidget(), bank) << fout;
    }
    // "&Sluiten" from a refused box closes without a check.
    bank->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(bank, QStringLiteral("1"));
    klik(f->cmdClose());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Letterhead, AChosenLogoIsShownPlacedBesideAndSavedUntilRemoved)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    // The picture exists on disk before the screen opens, because choosing it loads the file at
    // once.
    const QString logo = plaatje(QStringLiteral("logo.png"), 100, 40);
    {
        auto f = open();
        EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("Kerkvoogdij Testdorp"));
        EXPECT_TRUE(f->check1()->isChecked());
        EXPECT_TRUE(f->cmdPrintTest()->isEnabled());
        EXPECT_TRUE(f->lblVoorbeeld()->font().bold());
        EXPECT_EQ(f->lblVoorbeeld()->font().pointSize(), 14);
        // The answer has to be queued before the click, since the click opens the file dialog and
        // waits for its result.
        adm.ui.answerFile(logo);
        QTest::mouseClick(f->faktuurPic(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(f->faktuurPic()->pixmap().isNull());
        EXPECT_TRUE(f->printpositie(1)->isChecked());
        EXPECT_FALSE(f->printpositie(0)->isChecked());
        EXPECT_TRUE(f->printpositie(0)->isEnabled());
        EXPECT_TRUE(f->cmdPlaatje()->isVisible());
        // A cancelled choice says nothing and changes nothing.
        adm.ui.answerFile(QString());
        f->FaktuurPic_Click();
        EXPECT_TRUE(f->printpositie(1)->isChecked());
        klik(f->cmdSave());
    }
    // The first screen is gone by now, so the path and the place can only come from the file. The
    // index of the checked place box is also the number stored: box 1 gives 1 here, and box 0
    // gives 0 below.
    FaktuurKopRecord r = *LeesFaktuurKop(pad());
    EXPECT_EQ(r.KopAfbeelding.trimmed(), logo);
    EXPECT_EQ(r.KopPositie, 1);
    {
        auto f = open();
        EXPECT_TRUE(f->printpositie(1)->isChecked()) << "the stored place is shown again";
        // The two places exclude each other: ticking one must clear the other, or the single
        // stored number would be ambiguous.
        f->printpositie(0)->setChecked(true);
        EXPECT_FALSE(f->printpositie(1)->isChecked());
        klik(f->cmdSave());
        EXPECT_EQ(aanwezig(LeesFaktuurKop(pad()), "LeesFaktuurKop").KopPositie, 0);
        klik(f->cmdPlaatje());
        EXPECT_TRUE(f->faktuurPic()->pixmap().isNull()) << "the picture goes at once";
        EXPECT_FALSE(f->logo());
        EXPECT_FALSE(f->printpositie(0)->isEnabled());
        EXPECT_FALSE(f->printpositie(0)->isChecked());
        EXPECT_FALSE(f->cmdPlaatje()->isVisible());
        EXPECT_EQ(aanwezig(LeesFaktuurKop(pad()), "LeesFaktuurKop").KopPositie, 0) << "nothing is written before saving";
        klik(f->cmdSave());
    }
    const QByteArray b = bestand();
    // After the removal the path is blanked with spaces instead of going back to zero bytes, and
    // the place returns to -1.
    EXPECT_EQ(b.mid(167, 255), QByteArray(255, ' '));
    EXPECT_EQ(b.mid(422, 2), QByteArray("\xFF\xFF", 2));
}

// The preview box shows a large logo whole, shrunk with its aspect kept; a small one as it is.
TEST_F(Letterhead, TheBoxShowsALargeLogoWholeAndASmallOneAtItsOwnSize)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    auto f = open();
    // The room inside the frame is measured, because a pixmap as large as the whole label would be
    // cut off by its border.
    const QSize vak = f->faktuurPic()->contentsRect().size();
    adm.ui.answerFile(plaatje(QStringLiteral("groot.png"), 600, 200));
    f->FaktuurPic_Click();
    const QSize groot = f->faktuurPic()->pixmap().size();
    EXPECT_TRUE(groot.width() <= vak.width() && groot.height() <= vak.height())
        << groot.width() << "x" << groot.height() << " in " << vak.width() << "x" << vak.height();
    EXPECT_EQ(groot.width(), vak.width()) << "as wide as the box";
    // A picture of 600 x 200 has a ratio of 3; the margin allows for the shrunk height being
    // rounded to whole pixels.
    EXPECT_NEAR(double(groot.width()) / groot.height(), 3.0, 0.05);
    EXPECT_EQ(f->logo()->size(), QSize(600, 200)) << "the picture itself is kept for the print";
    adm.ui.answerFile(plaatje(QStringLiteral("klein.png"), 30, 20));
    f->FaktuurPic_Click();
    EXPECT_EQ(f->faktuurPic()->pixmap().size(), QSize(30, 20));
}

TEST_F(Letterhead, AFileThatIsNoUsablePictureIsNeverStored)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    const QString wmf = adm.root() + QStringLiteral("logo.wmf");
    {
        QFile f(wmf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file can be opened and has 206 bytes, so what must be refused is its content, not a
        // missing or empty file.
        f.write(QByteArray("\xD7\xCD\xC6\x9A\x00\x00", 6) + QByteArray(200, '\x01'));
    }
    // The name alone is 264 characters, more than the 255 bytes the record has for the path. No
    // such file is made, so the message about the path must come before any attempt to read it.
    const QString teLang = adm.root() + QString(260, u'a') + QStringLiteral(".png");
    const QString buitenCodetabel = adm.root() + QStringLiteral("logo\u0142.png");
    // This one is a proper picture of 10 x 10, so only the character in its name can be the reason
    // for refusing it. It gets the same message as the path that is too long.
    plaatje(QStringLiteral("logo\u0142.png"), 10, 10);

    auto f = open();
    for (const auto& [keuze, melding] : {std::pair{wmf, GeenAfbeeldingMelding}, std::pair{teLang, LogoPadTeLangMelding},
                                           std::pair{buitenCodetabel, LogoPadTeLangMelding}}) {
        adm.ui.answerFile(keuze);
        adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\n") + melding);
        f->FaktuurPic_Click();
        EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
        EXPECT_TRUE(f->faktuurPic()->pixmap().isNull());
        EXPECT_FALSE(f->printpositie(1)->isChecked());
    }
    // The save after three refusals shows that nothing of them lingered: no path and no place
    // reach the record.
    klik(f->cmdSave());
    EXPECT_FALSE(aanwezig(LeesFaktuurKop(pad()), "LeesFaktuurKop").heeftAfbeelding());
    EXPECT_EQ(aanwezig(LeesFaktuurKop(pad()), "LeesFaktuurKop").KopPositie, -1);
}

// A picture file too large, a named pipe and a folder are refused as files the screen does not
// read, naming them, not as a failure: no picture is taken, and another one then is and is
// stored.
TEST_F(Letterhead, APictureFileTooLargeOrNoRegularFileIsRefusedNamingIt)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    QFile png(plaatje(QStringLiteral("echt.png"), 10, 10));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // The bytes of a real PNG are handed to the helper as the beginning for its files, with the
    // screen's own size limit, so that the test follows the limit if it changes.
    const QByteArray begin = png.readAll();
    auto f = open();
    for (const Weigerbestand& b : Weigerbestanden(adm.root(), MaxLogoBytes, QStringLiteral(".png"), begin)) {
        SCOPED_TRACE(b.pad.toStdString());
        adm.ui.answerFile(b.pad);
        adm.ui.expectMessage(WeigerTekst(b));
        f->FaktuurPic_Click();
        // Stops at the first file that was not refused, since the next line inspects the last
        // message shown and would otherwise judge an older one.
        ASSERT_TRUE(adm.ui.allShown());
        ExpectWeigering(adm.ui, b, s.MeldingTitel);
        EXPECT_TRUE(f->faktuurPic()->pixmap().isNull());
        EXPECT_FALSE(f->printpositie(1)->isChecked());
    }
    const QString klein = plaatje(QStringLiteral("klein.png"), 30, 20);
    adm.ui.answerFile(klein);
    f->FaktuurPic_Click();
    EXPECT_EQ(f->faktuurPic()->pixmap().size(), QSize(30, 20));
    EXPECT_TRUE(f->printpositie(1)->isChecked());
    klik(f->cmdSave());
    EXPECT_EQ(aanwezig(LeesFaktuurKop(pad()), "LeesFaktuurKop").KopAfbeelding.trimmed(), klein);
}

TEST_F(Letterhead, AStoredLogoWhoseFileIsGoneKeepsItsPathWithoutAPlace)
{
    FaktuurKopRecord r = kerkvoogdij();
    // The path names a file that does not exist where the test runs. The flag for a picture never
    // set is cleared along with it, so that the record really describes a chosen logo.
    r.KopAfbeelding = QStringLiteral("C:\\Logo\\kerk.bmp");
    r.AfbeeldingNooitGezet = false;
    r.KopPositie = 1;
    SchrijfFaktuurKop(pad(), r);
    auto f = open();
    EXPECT_TRUE(f->faktuurPic()->pixmap().isNull());
    EXPECT_FALSE(f->printpositie(1)->isEnabled());
    EXPECT_FALSE(f->printpositie(1)->isChecked());
    klik(f->cmdSave());
    const FaktuurKopRecord n = *LeesFaktuurKop(pad());
    // The path survives a save although nothing could be loaded, so a logo on a drive that is
    // absent for now is not forgotten. The place does not survive: 1 becomes -1, as neither place
    // can be ticked without a picture.
    EXPECT_EQ(n.KopAfbeelding.trimmed(), QStringLiteral("C:\\Logo\\kerk.bmp"));
    EXPECT_EQ(n.KopPositie, -1);
}

TEST_F(Letterhead, ASaveThatCannotWriteKeepsTheOldFileAndTheScreen)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    const QByteArray oud = bestand();
    auto f = open();
    typ(f->usertext(0), QStringLiteral("Nieuwe naam"));
    const QString map = QFileInfo(pad()).absolutePath();
    const auto rechten = QFile::permissions(map);
    // Taking the write permission from the folder, and not from the file, also stops a save that
    // writes a new file beside the old one and swaps them. The test needs a user who is bound by
    // permissions; root is not.
    QFile::setPermissions(map, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    adm.ui.expectMessage(QStringLiteral("Er is een onverwachte fout opgetreden: \r\nDe map "));
    klik(f->cmdSave());
    // Restored directly after the save, before the checks, so that an early return cannot leave a
    // folder in which the test data cannot be removed.
    QFile::setPermissions(map, rechten);
    EXPECT_EQ(adm.ui.lastShown().title, QStringLiteral("Foutmelding"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->usertext(0)->text(), QStringLiteral("Nieuwe naam"));
    EXPECT_EQ(bestand(), oud);
    // The test invoice still prints the record as it was read.
    klik(f->cmdPrintTest());
    ASSERT_TRUE(laatste());
    EXPECT_TRUE(laatsteRun().find(QStringLiteral("Kerkvoogdij Testdorp"), true));
    EXPECT_FALSE(laatsteRun().find(QStringLiteral("Nieuwe naam"), true));
}

// ---- the test invoice

class TestInvoice : public Letterhead {
protected:
    // The height of one line of ordinary letterhead text; the tests count vertical distances in
    // it.
    const double h10 = printing::textHeightTwips({QStringLiteral("Tahoma"), 10, false});
    // Prints one page of `t` outside the screen, on a fixed date so that the printed date is
    // known. `t` is taken by reference because printing writes the size of the work picture back
    // into it, which the tests read afterwards.
    RecordingCanvas& druk(TestFaktuur& t)
    {
        t.vandaag = QDate(2012, 3, 5);
        RecordingCanvas& c = startRun();
        PrintTestFaktuurPagina(c, t);
        c.EndDoc();
        return c;
    }
};

TEST_F(TestInvoice, ThePageWithoutALogoAsTheLayoutSays)
{
    BewaarSluitregel(s.database(), QStringLiteral("Betaling binnen 30 dagen."));
    FaktuurKopRecord r = kerkvoogdij();
    r.KopTelefoon = QStringLiteral("030-1234567");
    r.KopBanknr = QStringLiteral("123456789");
    SchrijfFaktuurKop(pad(), r);
    auto f = open();
    klik(f->cmdPrintTest());
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    ASSERT_FALSE(catalog.geopend.empty());
    EXPECT_EQ(catalog.laatstGeopend().orientatie, 1) << "portrait";
    EXPECT_EQ(c->pages(), 1);
    const DrawnItem* naam = c->find(QStringLiteral("Kerkvoogdij Testdorp"), true);
    ASSERT_TRUE(naam);
    // The picture starts at 500 but the name is placed from the picture's width alone: 315 + 750 =
    // 1065.
    EXPECT_EQ(naam->x, 1065) << "the empty work picture's width and 750";
    // The expected height is measured without bold, although the name itself is drawn bold.
    EXPECT_NEAR(naam->y, printing::textHeightTwips({QStringLiteral("Tahoma"), 14, false}), 0.5);
    EXPECT_TRUE(naam->font.vet);
    const auto beelden = c->of(DrawnItem::Picture);
    ASSERT_EQ(beelden.size(), 1u);
    EXPECT_EQ(beelden[0].x, 500);
    EXPECT_EQ(beelden[0].y, 200);
    EXPECT_EQ(beelden[0].x2 - beelden[0].x, 315);
    const DrawnItem* adres = c->find(QStringLiteral("Factuuradres:"));
    ASSERT_TRUE(adres);
    EXPECT_EQ(adres->y, 3270);
    const DrawnItem* bedrag = c->find(QStringLiteral("123.50"));
    ASSERT_TRUE(bedrag);
    const DrawnItem* totaal = nullptr;
    // The same amount can stand at more than one spot on the page, so the total is picked by its
    // left edge as well as its text.
    for (const DrawnItem& d : c->items())
        if (d.kind == DrawnItem::Text && d.text == u"123.50" && d.x == 9700)
            totaal = &d;
    ASSERT_TRUE(totaal) << "the amount starts at 9700, no currency sign";
    EXPECT_TRUE(totaal->font.vet);
    EXPECT_FALSE(getekend(*c, QStringLiteral("BIJ BETALING S.V.P. VERMELDEN:")).font.vet);
    EXPECT_EQ(getekend(*c, QStringLiteral("123456 / 123456")).font.grootte, 12);
    EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*c), QStringLiteral("testfactuur")));
}

TEST_F(TestInvoice, AnIbanIsTakenStoredWholeAfterTheRecordAndPrintedInGroups)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    auto f = open();
    QLineEdit* bank = f->usertext(6);
    typ(bank, QStringLiteral("nl44 rabo 0123 4567 89"));
    EXPECT_EQ(bank->text(), QStringLiteral("NL44 RABO 0123 4567 89"));
    klik(f->cmdSave());
    // The old field of ten stays blank; the whole IBAN follows the record.
    const QByteArray b = bestand();
    // The longer record is the old 424 bytes followed by a field of 34, so 458 in all. The IBAN is
    // stored there without spaces and in capitals, 18 characters with 16 spaces behind them.
    ASSERT_EQ(b.size(), FaktuurKopLengteMetIban);
    EXPECT_EQ(b.mid(143, 10), QByteArray(10, ' '));
    EXPECT_EQ(b.mid(424), QByteArray("NL44RABO0123456789").leftJustified(34, ' '));
    EXPECT_EQ(LeesFaktuurKop(pad())->KopBanknr, QStringLiteral("NL44RABO0123456789"));
    klik(f->cmdPrintTest());
    RecordingCanvas* c = laatste();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->find(QStringLiteral("Banknr.: NL44 RABO 0123 4567 89")));

    // A wrong IBAN is named and stays to be mended; an old number again makes the record
    // of 424 bytes it always was.
    adm.ui.expectMessage(QStringLiteral("De IBAN NL44 RABO 0123 4567 80 heeft een onjuist controlegetal."));
    typ(bank, QStringLiteral("NL44RABO0123456780"));
    EXPECT_TRUE(adm.ui.allShown());
    EXPECT_EQ(bank->text(), QStringLiteral("NL44RABO0123456780"));
    typ(bank, QStringLiteral("123456789"));
    klik(f->cmdSave());
    // The extra field disappears with the IBAN, so the file shrinks again instead of keeping a
    // stale account behind the record.
    EXPECT_EQ(bestand().size(), FaktuurKopLengte);
    EXPECT_EQ(bestand().mid(143, 10), QByteArray("123456789 "));
}

TEST_F(TestInvoice, TheLogoBesideOrAboveTheLetterhead)
{
    QImage logo(100, 60, QImage::Format_RGB32); // 1500 x 900 twips
    logo.fill(Qt::red);
    {
        // The last flag chooses the layout: false puts the name beside the logo, true below it. At
        // 15 twips a pixel the logo runs from 500 to 500 + 1500 = 2000, and the name starts at
        // 1500 + 750 = 2250.
        TestFaktuur t{kerkvoogdij(), logo, false};
        RecordingCanvas& c = druk(t);
        EXPECT_EQ(getekend(c, QStringLiteral("Kerkvoogdij Testdorp"), true).x, 2250);
        const auto beelden = c.of(DrawnItem::Picture);
        ASSERT_EQ(beelden.size(), 1u);
        EXPECT_EQ(beelden[0].x, 500);
        EXPECT_EQ(beelden[0].y, 200);
        EXPECT_EQ(beelden[0].x2, 2000);
        EXPECT_EQ(t.pictTemp, QSize(1500, 900));
    }
    {
        TestFaktuur t{kerkvoogdij(), logo, true};
        RecordingCanvas& c = druk(t);
        const DrawnItem* naam = c.find(QStringLiteral("Kerkvoogdij Testdorp"), true);
        EXPECT_EQ(naam->x, 0);
        // Below the logo the name returns to the left edge and comes down by the logo's height of
        // 900 plus one line of its own type.
        EXPECT_NEAR(naam->y, 900 + printing::textHeightTwips({QStringLiteral("Tahoma"), 14, false}), 0.5);
    }
    {
        // After a removed logo the work picture keeps the size of the last one drawn.
        TestFaktuur t{kerkvoogdij(), std::nullopt, false, QSize(1500, 900)};
        RecordingCanvas& c = druk(t);
        EXPECT_EQ(getekend(c, QStringLiteral("Kerkvoogdij Testdorp"), true).x, 2250);
    }
}

// A logo larger than its room is drawn shrunk into it with its aspect kept, the work picture
// taking that size; the letterhead's lines end above the address blocks.
TEST_F(TestInvoice, ALargeLogoIsDrawnShrunkIntoItsRoom)
{
    FaktuurKopRecord r = kerkvoogdij();
    r.KopTelefoon = QStringLiteral("030-1234567");
    r.KopBanknr = QStringLiteral("123456789");
    QImage logo(600, 200, QImage::Format_RGB32); // 9000 x 3000 twips
    logo.fill(Qt::red);
    // Both layouts must end above 3270, where the address blocks start, even with two contact
    // lines in the letterhead.
    for (const bool onder : {false, true}) {
        SCOPED_TRACE(onder);
        TestFaktuur t{r, logo, onder};
        RecordingCanvas& c = druk(t);
        const auto beelden = c.of(DrawnItem::Picture);
        ASSERT_EQ(beelden.size(), 1u);
        const DrawnItem& b = beelden[0];
        const double w = b.x2 - b.x, h = b.y2 - b.y;
        EXPECT_NEAR(w / h, 3.0, 0.01);
        // The size that was drawn is kept, not the picture's own 9000 x 3000, because the name is
        // placed from it.
        EXPECT_EQ(t.pictTemp, QSizeF(w, h).toSize());
        EXPECT_LE(b.y2, 3270);
        const DrawnItem* naam = c.find(QStringLiteral("Kerkvoogdij Testdorp"), true);
        const DrawnItem* bank = c.find(QStringLiteral("Banknr.: "), true);
        ASSERT_TRUE(naam && bank);
        EXPECT_LE(bank->y + h10, 3270);
        if (onder) {
            EXPECT_EQ(naam->x, 0);
            EXPECT_LE(b.x2, c.ScaleWidth() - 500);
        } else {
            // Beside the letterhead the width is held to 4000, which makes the height about 1333
            // at a ratio of 3, and puts the name at 4000 + 750 = 4750.
            EXPECT_EQ(w, 4000);
            EXPECT_EQ(naam->x, 4750);
        }
        if (!onder) {
            EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(c), QStringLiteral("testfactuur_logo")));
        }
    }
}

TEST_F(TestInvoice, ContactLinesLeaveNoGapAndOldSizesPrintAtTen)
{
    FaktuurKopRecord r = kerkvoogdij();
    r.KopGironr = QStringLiteral("1234567");
    // A record can hold size 0, though the screen refuses to save it; the name is then printed at
    // 10.
    r.KopPuntgrootte = 0;
    TestFaktuur t{r};
    RecordingCanvas& c = druk(t);
    const DrawnItem* plaats = c.find(QStringLiteral("1234 AB  TESTDORP"), true);
    const DrawnItem* giro = c.find(QStringLiteral("Gironr.: 1234567"), true);
    ASSERT_TRUE(plaats && giro);
    // Only the giro number is filled in, so it has to move up to the line right after the postcode
    // instead of keeping the place it has when telephone, fax and bank number precede it.
    EXPECT_NEAR(giro->y, plaats->y + h10, 0.5) << "directly under the postcode line";
    EXPECT_EQ(getekend(c, QStringLiteral("Kerkvoogdij Testdorp"), true).font.grootte, 10);
    EXPECT_TRUE(c.find(QStringLiteral("05-mrt-2012")));
    EXPECT_FALSE(c.find(QStringLiteral("Telnr.: "), true));
    // Texts are recorded in the order they are drawn, so the last one shows that nothing followed
    // the reference line.
    EXPECT_EQ(c.texts().back().text, QStringLiteral("123456 / 123456")) << "no closing text without its row";
}

TEST_F(TestInvoice, TheBandMakesUpForTheContactLinesLeftOut)
{
    FaktuurKopRecord leeg = kerkvoogdij();
    FaktuurKopRecord vol = kerkvoogdij();
    vol.KopTelefoon = QStringLiteral("030-1");
    vol.KopFax = QStringLiteral("030-2");
    vol.KopBanknr = QStringLiteral("123456789");
    vol.KopGironr = QStringLiteral("1234567");
    // The band keeps one height: without contact lines six empty lines follow the postcode line,
    // and with all four filled in only two follow the last of them, as 4 + 2 = 6. What comes below
    // therefore starts at the same height.
    for (const auto& [r, naLaatste] : {std::pair{leeg, 6}, std::pair{vol, 2}}) {
        TestFaktuur t{r};
        RecordingCanvas& c = startRun();
        // Only the letterhead is printed, since the rest of the page would move CurrentY on before
        // it could be read.
        PrintTestBriefhoofd(c, t);
        const double laatsteRegel = c.texts().back().y; // the postcode line, or the last contact line
        EXPECT_NEAR(c.CurrentY, laatsteRegel + h10 + naLaatste * h10, 0.5) << naLaatste;
        c.EndDoc();
    }
}

TEST_F(TestInvoice, ACancelledPdfFilePrintsNothing)
{
    SchrijfFaktuurKop(pad(), kerkvoogdij());
    QtPrinterCatalog pdf;
    p.setCatalog(pdf);
    p.SelectPrinter(PdfPrinterNaam);
    auto f = open();
    // An empty answer stands for a cancelled dialog; here it is the dialog asking where the PDF
    // should go.
    adm.ui.answerFile(QString());
    klik(f->cmdPrintTest());
    EXPECT_FALSE(p.laatsteRunGestart);
    EXPECT_TRUE(QDir(adm.root()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    // The PDF catalog is local to this test while the printer belongs to the fixture, so the
    // fixture's own catalog is put back before the local one is gone.
    p.setCatalog(catalog);
}

} // namespace
} // namespace tv::test
