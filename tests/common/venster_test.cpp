/*
 * Runs the window helpers on real Qt widgets and reads back what they left: pointer, palette,
 * widths, child lines, regions and help windows. The tests share no widgets; each builds its own
 * and lets them go at its end. What is process-wide is put back: the pointer test ends without an
 * override cursor, and Opener restores the earlier URL opener when it goes out of scope. Drop-list
 * widths are compared with what the list's own delegate asks for, so they hold for whatever font
 * the machine has.
 */
#include "common/Venster.h"
#include "KaleSessie.h"

#include "platform/help/Hulp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace tv::common;

using namespace tv;

namespace {

// Records what would be opened instead of opening it.
struct Opener {
    // setUrlOpener hands back the opener it replaces, which is kept for the destructor. The lambda
    // captures this, so the object must stay where it is while installed. It returns true, so the
    // code under test sees a successful opening.
    Opener() { vorige = setUrlOpener([this](const QUrl& u) { geopend << u.toString(); return true; }); }
    // Must run before the list goes away: the lambda would otherwise write to a destroyed object.
    // Two of these alive together have to end in reverse order.
    ~Opener() { setUrlOpener(vorige); }
    QStringList geopend;
    UrlOpener vorige;
};

// Qt keeps override cursors on a stack. Three busy calls followed by one SetDefaultPointer must
// leave no cursor at all, so the helpers may not let their calls pile up.
TEST(Window, PointerLastCallWins)
{
    SetBusyPointer();
    SetArrowBusyPointer();
    // Asserted, because the next line dereferences the pointer.
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    SetBusyPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    SetDefaultPointer();
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST(Window, MarkFieldChanged)
{
    QWidget form;
    // The field and the button belong to the form and are deleted with it.
    auto* veld = new QFrame(&form);
    auto* annuleren = new QPushButton(&form);
    // The helper is not handed this button, so it can only reach it through the form.
    annuleren->setObjectName(QStringLiteral("cmdAnnuleren"));
    annuleren->setEnabled(false);
    // With true as third argument only the text colour changes; the call without it, further on,
    // also enables the button.
    MarkFieldChanged(&form, veld, true);
    EXPECT_EQ(veld->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(annuleren->isEnabled());
    MarkFieldChanged(&form, veld);
    EXPECT_TRUE(annuleren->isEnabled());
}

TEST(Window, LocaleStrings)
{
    // The locale is passed in explicitly, so the result does not depend on the settings of the
    // machine.
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    EXPECT_EQ(GetLocaleString(nl, LOCALE_SDATE), u"-");
    EXPECT_EQ(GetLocaleString(nl, LOCALE_SDECIMAL), u",");
    EXPECT_EQ(GetLocaleString(nl, LOCALE_SMONTHOUSANDSEP), u".");
    EXPECT_EQ(GetLocaleString(nl, 0x7777), u"");
}

TEST(Window, TheComboDropListShowsItsLongestItemWhole)
{
    QComboBox combo;
    combo.setEditable(true);
    // Far narrower than the texts, so the width found below has to come from the entries and not
    // from the combo itself.
    combo.resize(20, 20);
    SetComboDropWidth(&combo); // empty: left alone
    const QString lang = QStringLiteral("00004100 - Onderhoud kerkgebouw");
    combo.addItems({QStringLiteral("kort"), lang});
    SetComboDropWidth(&combo);
    QAbstractItemView* v = combo.view();
    QStyleOptionViewItem opt;
    // The delegate measures with the font in the option, so it must be the view's font or the
    // needed width would be that of another text size.
    opt.initFrom(v);
    opt.font = v->font();
    const QModelIndex i = combo.model()->index(1, 0);
    const int nodig = v->itemDelegateForIndex(i)->sizeHint(opt, i).width();
    // The minimum width covers the whole view, frame included on both sides. With a frame of 1, a
    // minimum of 202 leaves 200 for the text.
    EXPECT_GE(v->minimumWidth() - 2 * v->frameWidth(), nodig);
    // A list that scrolls keeps room for its scroll bar.
    for (int n = 0; n < combo.maxVisibleItems(); ++n)
        combo.addItem(QStringLiteral("kort"));
    // The loop added maxVisibleItems entries to the two already there, so the list now holds two
    // more than it can show and must scroll.
    SetComboDropWidth(&combo);
    EXPECT_GE(v->minimumWidth() - 2 * v->frameWidth() - v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v), nodig);
    // The widest entry as drawn, not the one of most characters.
    QComboBox smal;
    // In a proportional font the W entry is drawn widest although the other two have more
    // characters; choosing by string length would pick the first row and cut this one.
    smal.setEditable(true);
    smal.resize(20, 20);
    const QString breed = QStringLiteral("WWWWWWWWWWWW");
    smal.addItems({QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiii"), breed, QStringLiteral("lllllllllllllllllllll")});
    SetComboDropWidth(&smal);
    const QModelIndex b = smal.model()->index(1, 0);
    QStyleOptionViewItem o;
    o.initFrom(smal.view());
    o.font = smal.view()->font();
    EXPECT_GE(smal.view()->minimumWidth() - 2 * smal.view()->frameWidth(),
              smal.view()->itemDelegateForIndex(b)->sizeHint(o, b).width());
    // Never narrower than the combo.
    combo.resize(600, 20);
    // The same list needed less than 600, so here the combo's own width decides.
    SetComboDropWidth(&combo);
    EXPECT_EQ(v->minimumWidth(), 600);
    // Never wider than the screen: an entry longer than the screen is cut in the list.
    combo.resize(20, 20);
    // The combo is narrow again, so only this entry can push the width up to the limit. The limit
    // is the available geometry, which leaves out the space the desktop reserves.
    combo.addItem(QString(400, u'W'));
    SetComboDropWidth(&combo);
    ASSERT_TRUE(combo.screen());
    EXPECT_EQ(v->minimumWidth(), combo.screen()->availableGeometry().width());
}

// A chart whose descriptions follow one pattern gives thousands of entries of one estimate, of
// which one is measured: every other one is still shown whole, also where the one measured is
// narrowed by its kerning ("AV" pairs) and another of the same letters is not.
TEST(Window, TheComboDropListShowsEveryEntryOfOneEstimateWhole)
{
    // Both texts hold the same letters, so a sum of character widths is equal for the two. Here
    // nearly every join can be kerned, while the other text has a single A to V join and may be
    // drawn wider.
    const QString gekernd = QStringLiteral("AVAVAVAVAVAVAVAVAVAV");
    const QString los = QStringLiteral("AAAAAAAAAAVVVVVVVVVV");
    // Both orders are tried, so the result cannot hang on which of two equal estimates comes
    // first.
    for (const QStringList& breedste : {QStringList{gekernd, los}, QStringList{los, gekernd}}) {
        QComboBox combo;
        combo.setEditable(true);
        combo.resize(20, 20);
        QStringList teksten = breedste;
        // Numbers 10000 to 10499, all of one length and pattern. They also make the list scroll,
        // which is why the scroll bar is taken off the room below.
        for (int i = 0; i < 500; ++i)
            teksten << QStringLiteral("%1 - Rekening").arg(10000 + i);
        combo.addItems(teksten);
        SetComboDropWidth(&combo);
        QAbstractItemView* v = combo.view();
        QStyleOptionViewItem opt;
        opt.initFrom(v);
        opt.font = v->font();
        const int ruimte = v->minimumWidth() - 2 * v->frameWidth()
                           - v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
        for (int i = 0; i < combo.count(); ++i) {
            const QModelIndex ix = combo.model()->index(i, 0);
            // Asserted rather than expected: the first entry that does not fit stops the test and
            // is named, instead of hundreds being reported.
            ASSERT_GE(ruimte, v->itemDelegateForIndex(ix)->sizeHint(opt, ix).width()) << combo.itemText(i).toStdString();
        }
    }
}

TEST(Window, FormLinesFollowTheWidth)
{
    QWidget form;
    form.resize(600, 400);
    form.show();
    SetFormLines(&form);
    auto* boven = form.findChild<QFrame*>(QStringLiteral("LineUp"));
    auto* onder = form.findChild<QFrame*>(QStringLiteral("LineDown"));
    ASSERT_TRUE(boven && onder);
    EXPECT_EQ(boven->geometry(), QRect(0, 1, 600, 1));
    EXPECT_EQ(onder->geometry(), QRect(0, 2, 600, 1));
    // SetFormLines is not called again and no events are processed in between, so the lines must
    // have their new width by the time resize returns.
    form.resize(800, 400);
    EXPECT_EQ(boven->width(), 800);
}

TEST(Window, LedgerBandsOnlyInReportLists)
{
    QTableView tabel;
    SetLedgerBackground(&tabel);
    EXPECT_TRUE(tabel.alternatingRowColors());
    EXPECT_EQ(tabel.palette().color(QPalette::Base), QColor(255, 254, 249));
    EXPECT_EQ(tabel.palette().color(QPalette::AlternateBase), QColor(232, 247, 238));
    QListView lijst;
    // Switched on first, so that the false below shows the helper turned it off and is not just
    // Qt's default.
    lijst.setAlternatingRowColors(true);
    SetLedgerBackground(&lijst);
    EXPECT_FALSE(lijst.alternatingRowColors());
}

TEST(Window, RegionLeavesOutTheTransparentColour)
{
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setPixel(0, 0, qRgb(0, 0, 0));
    // The last pixel of the 4 by 3 image; a scan that stops one column or row short would get this
    // corner wrong.
    img.setPixel(3, 2, qRgb(0, 0, 0));
    const QRegion r = BitmapRegio(img, qRgb(0, 0, 0));
    EXPECT_FALSE(r.contains(QPoint(0, 0)));
    EXPECT_FALSE(r.contains(QPoint(3, 2)));
    EXPECT_TRUE(r.contains(QPoint(1, 0)));
    img.fill(Qt::black);
    EXPECT_TRUE(BitmapRegio(img, qRgb(0, 0, 0)).isEmpty());
}

TEST(Window, HelpOpensTheHelpWindowAtItsContentsAndSaysWhenThereIsNone)
{
    test::KaleSessie k;
    Opener o;
    // Without a help file, or with one that is not there, the entry says so and opens nothing.
    k.ui.expectMessage(QStringLiteral("Er is geen helpbestand aanwezig."));
    ShowHelp(k.s);
    // Only the path is set here; the file itself is written further down, so this is the case of a
    // file that is not there.
    k.s.HelpBestand = k.s.DataPad + QStringLiteral("help/index.html");
    k.ui.expectMessage(QStringLiteral("Er is geen helpbestand aanwezig."));
    ShowHelp(k.s);
    EXPECT_TRUE(k.ui.allShown());
    ASSERT_EQ(k.ui.shown().size(), 2u);
    EXPECT_EQ(k.ui.shownAt(0).flags, ui::vbInformation | ui::vbOKOnly);
    EXPECT_EQ(k.ui.shownAt(0).title, QStringLiteral("Tresvana"));
    // Both calls passed no parent, so a help window opened by them would be a top-level one; hence
    // the search through the whole application.
    const QWidgetList vensters = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(vensters.begin(), vensters.end(), [](QWidget* w) { return qobject_cast<help::Hulpvenster*>(w); }));

    // QFile::open makes no folders, so the folder must exist first.
    QDir().mkpath(k.s.DataPad + QStringLiteral("help"));
    QFile f(k.s.HelpBestand);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Inhoudsopgave</title></head><body><h1>Inhoud</h1></body></html>");
    f.close();
    // The program's own help window over the window that asked, at the contents page; no
    // outside program is asked to open anything.
    QWidget hoofd;
    // Declared after the session and therefore destroyed before it, taking its child help window
    // along while the session still exists.
    hoofd.show();
    ShowHelp(k.s, &hoofd);
    // Still the two messages from before: the call that found the file added none.
    EXPECT_EQ(k.ui.shown().size(), 2u);
    EXPECT_TRUE(o.geopend.isEmpty());
    auto* h = hoofd.findChild<help::Hulpvenster*>();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->isVisible());
    EXPECT_EQ(h->pagina(), k.s.HelpBestand);
    // The page's title element supplies this text, not its heading, which reads differently.
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Help - Inhoudsopgave"));
    // Asked again: the same window.
    ShowHelp(k.s, &hoofd);
    EXPECT_EQ(hoofd.findChildren<help::Hulpvenster*>().size(), 1);
}

TEST(Window, OpenDocumentOpensOnlyWebAndPlainMailAddresses)
{
    Opener o;
    // The spaces around the address are dropped before opening, as the list at the end shows.
    EXPECT_TRUE(OpenDocument(nullptr, QStringLiteral("mailto: jan@voorbeeld.nl ")));
    EXPECT_TRUE(OpenDocument(nullptr, QStringLiteral("https://www.voorbeeld.nl/")));
    // Refused are mail addresses with extra fields after ? or &, an inner space, a line break, two
    // @ signs or none, and the schemes and paths that are neither web nor mail.
    for (const char* doel : {"mailto:jan@voorbeeld.nl?bcc=x@y.nl", "mailto:a@b.nl&cc=c@d.nl", "mailto:jan @x.nl",
                             "mailto:a@b@c.nl", "mailto:geen-adres", "file:///etc/passwd", "/bin/sh",
                             "javascript:alert(1)", "mailto:a@b.nl\nBcc: c@d.nl"})
        EXPECT_FALSE(OpenDocument(nullptr, QString::fromLatin1(doel))) << doel;
    // Comparing the whole list also proves that no refused target reached the opener.
    EXPECT_EQ(o.geopend, (QStringList{QStringLiteral("mailto:jan@voorbeeld.nl"),
                                      QStringLiteral("https://www.voorbeeld.nl/")}));
}

} // namespace
