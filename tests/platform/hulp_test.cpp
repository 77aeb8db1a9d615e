// The help folder and its window: which page a window's F1 opens, the help window over a
// modal dialog, its links and its buttons.
#include "platform/help/Hulp.h"
#include "support/Vensterkeuring.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtGui/QTextDocument>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tv::test {
namespace {

using namespace tv::help;

// Whether a window was told that a modal dialog blocks it.
struct Blokkade : QObject {
    explicit Blokkade(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            geblokkeerd = true;
        return false;
    }
    bool geblokkeerd = false;
};

// A help folder of three pages: the contents, a page for two windows, a page for none.
class HelpFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        pagina(QStringLiteral("index.html"), QStringLiteral("Inhoudsopgave"), QStringLiteral("frmHoofdmenu"),
               QStringLiteral("<a href=\"grootboek.html\">Rekeningschema</a> <a href=\"https://www.voorbeeld.nl/\">web</a>"));
        pagina(QStringLiteral("grootboek.html"), QStringLiteral("Rekeningschema"), QStringLiteral("frmGrootboek  frmGrootboekDetails"),
               QStringLiteral("<a href=\"index.html#begin\">terug</a>"));
        pagina(QStringLiteral("los.html"), QStringLiteral("Los"), QString(), QString());
        ZetHulpmap(map.path());
    }
    void TearDown() override
    {
        ZetHulpmap(QString());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Hulpvenster*>(w))
                delete w;
    }
    void pagina(const QString& naam, const QString& titel, const QString& schermen, const QString& inhoud)
    {
        QFile f(map.filePath(naam));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QString kop = QStringLiteral("<!DOCTYPE html><html lang=\"nl\"><head><meta charset=\"utf-8\"><title>%1</title>").arg(titel);
        if (!schermen.isEmpty())
            kop += QStringLiteral("<meta name=\"schermen\" content=\"%1\">").arg(schermen);
        f.write((kop + QStringLiteral("</head><body><h1 id=\"begin\">%1</h1><p>%2</p></body></html>").arg(titel, inhoud)).toUtf8());
    }
    QString pad(const char* naam) const { return map.filePath(QLatin1String(naam)); }

    QTemporaryDir map;
};

TEST_F(HelpFolder, APageNamesTheWindowsWhoseF1OpensIt)
{
    const Hulpboek& b = HuidigHulpboek();
    EXPECT_EQ(b.inhoud(), pad("index.html"));
    EXPECT_EQ(b.paginaVan(QStringLiteral("frmGrootboek")), pad("grootboek.html"));
    EXPECT_EQ(b.paginaVan(QStringLiteral("frmGrootboekDetails")), pad("grootboek.html"));
    EXPECT_EQ(b.paginaVan(QStringLiteral("frmHoofdmenu")), pad("index.html"));
    EXPECT_EQ(b.paginaVan(QStringLiteral("frmOnbekend")), QString());
    EXPECT_EQ(b.paginaVan(QString()), QString());
    EXPECT_EQ(b.paginas(), QStringList({pad("grootboek.html"), pad("index.html"), pad("los.html")}));

    // The nearest window or control a page names; else the contents; nothing without a book.
    QDialog scherm;
    scherm.setObjectName(QStringLiteral("frmGrootboek"));
    auto* veld = new QLineEdit(&scherm);
    veld->setObjectName(QStringLiteral("UserText0"));
    EXPECT_EQ(PaginaBijF1(b, veld), pad("grootboek.html"));
    QDialog ander(&scherm);
    ander.setObjectName(QStringLiteral("frmZoeken"));
    EXPECT_EQ(PaginaBijF1(b, &ander), pad("grootboek.html"));
    QDialog los;
    EXPECT_EQ(PaginaBijF1(b, &los), pad("index.html"));
    EXPECT_EQ(PaginaBijF1(Hulpboek(), veld), QString());
    EXPECT_EQ(PaginaBijF1(Hulpboek(map.filePath(QStringLiteral("geen"))), veld), QString());
}

// F1 in a modal dialog: its page in a help window of that dialog, usable while the dialog
// waits and gone with it.
TEST_F(HelpFolder, F1InAModalDialogOpensItsPageInAHelpWindowOfThatDialog)
{
    F1Hulp f1;
    QDialog scherm;
    scherm.setObjectName(QStringLiteral("frmGrootboekDetails"));
    auto* veld = new QLineEdit(&scherm);
    (new QVBoxLayout(&scherm))->addWidget(veld);
    QPointer<Hulpvenster> h;
    bool geblokkeerd = true;
    QTimer::singleShot(0, &scherm, [&] {
        veld->setFocus();
        QTest::keyClick(veld, Qt::Key_F1);
        h = scherm.findChild<Hulpvenster*>();
        if (h) {
            // The dialog blocks every window but its own: the help window is not blocked, a
            // window of no one is.
            QWidget niemands;
            Blokkade bij(h), zonder(&niemands);
            niemands.show();
            h->hide();
            h->show();
            QApplication::processEvents();
            geblokkeerd = bij.geblokkeerd;
            EXPECT_TRUE(zonder.geblokkeerd);
            // A second F1 uses the same window.
            QTest::keyClick(veld, Qt::Key_F1);
            EXPECT_EQ(scherm.findChildren<Hulpvenster*>().size(), 1);
        }
        scherm.reject();
    });
    scherm.exec();
    ASSERT_TRUE(h);
    EXPECT_FALSE(geblokkeerd);
    EXPECT_EQ(h->pagina(), pad("grootboek.html"));
    EXPECT_EQ(h->windowTitle(), QStringLiteral("Help - Rekeningschema"));
    EXPECT_TRUE(h->isWindow());
    EXPECT_FALSE(h->isModal());
    EXPECT_EQ(veld->text(), QString()); // the key went no further

    // F1 with a modifier is another key; F1 in the help window shows the contents.
    QTest::keyClick(veld, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(h->pagina(), pad("grootboek.html"));
    QTest::keyClick(h->browser(), Qt::Key_F1);
    EXPECT_EQ(h->pagina(), pad("index.html"));
}

TEST_F(HelpFolder, TheWindowFollowsItsOwnLinksOnlyAndGoesBackAndForth)
{
    Hulpvenster h;
    h.show();
    h.toon(pad("index.html"));
    auto* vorige = h.findChild<QPushButton*>(QStringLiteral("cmdVorige"));
    auto* volgende = h.findChild<QPushButton*>(QStringLiteral("cmdVolgende"));
    auto* inhoud = h.findChild<QPushButton*>(QStringLiteral("cmdInhoud"));
    ASSERT_TRUE(vorige && volgende && inhoud);
    EXPECT_FALSE(vorige->isEnabled());
    EXPECT_FALSE(volgende->isEnabled());

    // A page of the folder opens; a web address opens nothing, here or outside.
    emit h.browser()->anchorClicked(QUrl(QStringLiteral("grootboek.html")));
    EXPECT_EQ(h.pagina(), pad("grootboek.html"));
    emit h.browser()->anchorClicked(QUrl(QStringLiteral("https://www.voorbeeld.nl/")));
    EXPECT_EQ(h.pagina(), pad("grootboek.html"));
    emit h.browser()->anchorClicked(QUrl(QStringLiteral("ontbreekt.html")));
    EXPECT_EQ(h.pagina(), pad("grootboek.html"));
    EXPECT_TRUE(vorige->isEnabled());
    QTest::mouseClick(vorige, Qt::LeftButton);
    EXPECT_EQ(h.pagina(), pad("index.html"));
    EXPECT_TRUE(volgende->isEnabled());
    QTest::mouseClick(volgende, Qt::LeftButton);
    EXPECT_EQ(h.pagina(), pad("grootboek.html"));
    // An anchor within a page, then the contents button.
    emit h.browser()->anchorClicked(QUrl(QStringLiteral("index.html#begin")));
    EXPECT_EQ(h.browser()->source().fragment(), QStringLiteral("begin"));
    h.toon(pad("los.html"));
    QTest::mouseClick(inhoud, Qt::LeftButton);
    EXPECT_EQ(h.pagina(), pad("index.html"));
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Help - Inhoudsopgave"));
}

// A link out of the help folder (another file of the computer, a page beside the folder, a link
// in the folder to a file elsewhere, the web) and a page above the bound are not shown: the page
// stays, and a line above it says why. A picture from outside is not read either.
TEST_F(HelpFolder, ALinkOutsideTheFolderAndAnOverLargePageAreRefusedWithALine)
{
    QFile buiten(map.filePath(QStringLiteral("../") + QFileInfo(map.path()).fileName() + QStringLiteral("-buiten.html")));
    ASSERT_TRUE(buiten.open(QIODevice::WriteOnly));
    buiten.write("<html><head><title>Buiten</title></head><body>geheim</body></html>");
    buiten.close();
    struct Weg {
        QString pad;
        ~Weg() { QFile::remove(pad); }
    } weg{buiten.fileName()};
    ASSERT_TRUE(QFile::link(buiten.fileName(), pad("link.html")));
    QFile groot(pad("groot.html"));
    ASSERT_TRUE(groot.open(QIODevice::WriteOnly));
    groot.write("<html><head><title>Groot</title></head><body>");
    groot.write(QByteArray(int(MaxHulpbestand), 'x'));
    groot.write("</body></html>");
    groot.close();
    // A named pipe among the pages: a window that opened it would read what another program
    // writes there, or wait for it for good.
    const QByteArray pijp = QFile::encodeName(pad("pijp.html"));
    ASSERT_EQ(::mkfifo(pijp.constData(), 0600), 0);
    std::thread schrijver([&] {
        const int fd = ::open(pijp.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            const QByteArray geheim("<html><body>geheim</body></html>");
            const bool geschreven = ::write(fd, geheim.constData(), size_t(geheim.size())) == geheim.size();
            ::close(fd);
            EXPECT_TRUE(geschreven);
        }
    });

    Hulpvenster h;
    h.show();
    h.toon(pad("grootboek.html"));
    ASSERT_EQ(h.pagina(), pad("grootboek.html"));
    EXPECT_EQ(h.melding(), QString());
    const QString naarBuiten = QStringLiteral("../") + QFileInfo(buiten.fileName()).fileName();
    struct Geval {
        QString link, melding;
    };
    const auto buitenTekst = [](const QString& wat) {
        return QStringLiteral("De koppeling naar %1 wijst buiten de help en wordt niet geopend: de help toont alleen haar eigen pagina's.")
            .arg(wat);
    };
    for (const Geval& g :
         {Geval{QStringLiteral("file:///etc/passwd"), buitenTekst(QStringLiteral("/etc/passwd"))},
          Geval{naarBuiten, buitenTekst(QDir::cleanPath(buiten.fileName()))},
          Geval{QStringLiteral("../nergens.html"), buitenTekst(QDir::cleanPath(map.filePath(QStringLiteral("../nergens.html"))))},
          Geval{QStringLiteral("pijp.html"), buitenTekst(pad("pijp.html"))},
          Geval{QStringLiteral("link.html"), buitenTekst(pad("link.html"))},
          Geval{QStringLiteral("https://www.voorbeeld.nl/"), buitenTekst(QStringLiteral("https://www.voorbeeld.nl/"))},
          Geval{QStringLiteral("groot.html"), QStringLiteral("De pagina groot.html is te groot om te tonen (meer dan 4 MB).")},
          Geval{QStringLiteral("ontbreekt.html"), QStringLiteral("De pagina ontbreekt.html staat niet in de help.")}}) {
        SCOPED_TRACE(g.link.toStdString());
        emit h.browser()->anchorClicked(QUrl(g.link));
        EXPECT_EQ(h.pagina(), pad("grootboek.html"));
        EXPECT_EQ(h.melding(), g.melding);
        EXPECT_TRUE(h.findChild<QLabel*>(QStringLiteral("lblMelding"))->isVisibleTo(&h));
        EXPECT_FALSE(h.browser()->toPlainText().contains(QStringLiteral("geheim")));
    }
    {
        const int lezer = ::open(pijp.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        schrijver.join();
        ::close(lezer);
    }
    // A page of its own again: the line goes.
    emit h.browser()->anchorClicked(QUrl(QStringLiteral("index.html")));
    EXPECT_EQ(h.pagina(), pad("index.html"));
    EXPECT_EQ(h.melding(), QString());
    EXPECT_FALSE(h.findChild<QLabel*>(QStringLiteral("lblMelding"))->isVisibleTo(&h));
    // The over-large page is not shown when the program asks for it either.
    h.toon(pad("groot.html"));
    EXPECT_EQ(h.pagina(), pad("index.html"));
    EXPECT_EQ(h.melding(), QStringLiteral("De pagina groot.html is te groot om te tonen (meer dan 4 MB)."));

    // A picture (or anything a page loads) from outside the folder is not read.
    QVariant gelezen = h.browser()->loadResource(QTextDocument::ImageResource, QUrl(naarBuiten));
    EXPECT_FALSE(gelezen.isValid());
    EXPECT_EQ(h.melding(), buitenTekst(QDir::cleanPath(buiten.fileName())));
    gelezen = h.browser()->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("los.html")));
    EXPECT_TRUE(gelezen.toByteArray().contains("<title>Los</title>"));
}

// The search and the index read only what the window shows: a page over the bound and a page
// that is a link to a file outside the folder are neither searched nor listed, and the windows
// they name open the contents page.
TEST_F(HelpFolder, TheSearchAndTheIndexHoldOnlyThePagesTheWindowShows)
{
    QTemporaryDir buiten;
    QFile b(buiten.filePath(QStringLiteral("buiten.html")));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("<html><head><title>Buiten</title><meta name=\"schermen\" content=\"frmBuiten\"></head><body>kolibrie</body></html>");
    b.close();
    ASSERT_TRUE(QFile::link(b.fileName(), pad("link.html")));
    QFile groot(pad("groot.html"));
    ASSERT_TRUE(groot.open(QIODevice::WriteOnly));
    groot.write("<html><head><title>Groot</title><meta name=\"schermen\" content=\"frmGroot\"></head><body>zwaardvis ");
    groot.write(QByteArray(int(MaxHulpbestand), 'x'));
    groot.write("</body></html>");
    groot.close();
    ZetHulpmap(map.path());
    const Hulpboek& boek = HuidigHulpboek();

    EXPECT_EQ(boek.paginas(), QStringList({pad("grootboek.html"), pad("index.html"), pad("los.html")}));
    EXPECT_TRUE(boek.zoek(QStringLiteral("kolibrie")).empty());
    EXPECT_TRUE(boek.zoek(QStringLiteral("zwaardvis")).empty());
    for (const Indexterm& t : boek.index())
        EXPECT_TRUE(t.pagina != pad("link.html") && t.pagina != pad("groot.html")) << t.term.toStdString();
    EXPECT_EQ(boek.paginaVan(QStringLiteral("frmBuiten")), QString());
    EXPECT_EQ(boek.paginaVan(QStringLiteral("frmGroot")), QString());
}

// The search finds the pages that hold every word typed, without regard to case or accents;
// the index lists the titles and headings, narrowed by the beginning of a word.
TEST_F(HelpFolder, TheSearchAndTheIndexOpenTheirPages)
{
    pagina(QStringLiteral("diaconie.html"), QStringLiteral("Diaconie"), QString(),
           QStringLiteral("De diaconieën boeken hun giften. <h2 id=\"giften\">Giften per lid</h2> giften giften"));
    ZetHulpmap(map.path());
    const Hulpboek& b = HuidigHulpboek();
    const auto gevonden = b.zoek(QStringLiteral("DIACONIEEN giften"));
    ASSERT_EQ(gevonden.size(), 1u);
    EXPECT_EQ(gevonden[0].pagina, pad("diaconie.html"));
    EXPECT_EQ(gevonden[0].titel, QStringLiteral("Diaconie"));
    EXPECT_EQ(b.zoek(QStringLiteral("Rekeningschema")).size(), 2u); // the contents names it too
    EXPECT_TRUE(b.zoek(QStringLiteral("  ")).empty());
    EXPECT_TRUE(b.zoek(QStringLiteral("diaconie zwaluw")).empty());

    Hulpvenster h;
    h.show();
    h.toon(pad("index.html"));
    auto* tabs = h.findChild<QTabWidget*>(QStringLiteral("tabHulp"));
    auto* veld = h.findChild<QLineEdit*>(QStringLiteral("txtZoeken"));
    auto* lijst = h.findChild<QListWidget*>(QStringLiteral("lstGevonden"));
    auto* tekst = h.findChild<QLabel*>(QStringLiteral("lblGevonden"));
    ASSERT_TRUE(tabs && veld && lijst && tekst);
    tabs->setCurrentIndex(1);
    QTest::keyClicks(veld, QStringLiteral("zwaluw"));
    QTest::keyClick(veld, Qt::Key_Return);
    EXPECT_EQ(lijst->count(), 0);
    EXPECT_EQ(tekst->text(), QStringLiteral("Geen pagina bevat \u201czwaluw\u201d."));
    veld->clear();
    QTest::keyClicks(veld, QStringLiteral("giften"));
    QTest::keyClick(veld, Qt::Key_Return);
    ASSERT_EQ(lijst->count(), 1);
    EXPECT_EQ(tekst->text(), QStringLiteral("1 pagina gevonden."));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(lijst->item(0)).center());
    EXPECT_EQ(h.pagina(), pad("diaconie.html"));

    tabs->setCurrentIndex(0);
    auto* indexVeld = h.findChild<QLineEdit*>(QStringLiteral("txtIndex"));
    auto* index = h.findChild<QListWidget*>(QStringLiteral("lstIndex"));
    ASSERT_TRUE(indexVeld && index);
    QStringList termen;
    for (int i = 0; i < index->count(); ++i)
        termen << index->item(i)->text();
    EXPECT_EQ(termen, QStringList({QStringLiteral("Diaconie"), QStringLiteral("Giften per lid (Diaconie)"), QStringLiteral("Inhoudsopgave"),
                                   QStringLiteral("Los"), QStringLiteral("Rekeningschema")}));
    QTest::keyClicks(indexVeld, QStringLiteral("lid"));
    ASSERT_EQ(index->count(), 1);
    QTest::keyClick(indexVeld, Qt::Key_Return);
    EXPECT_EQ(h.pagina(), pad("diaconie.html"));
    EXPECT_EQ(h.browser()->source().fragment(), QStringLiteral("giften"));

    // Each of the window's pages shows everything whole, the search with its answer standing.
    for (int blad = 0; blad < tabs->count(); ++blad) {
        tabs->setCurrentIndex(blad);
        for (const QString& fout : KeurVenster(&h))
            ADD_FAILURE() << tabs->tabText(blad).toStdString() << ": " << fout.toStdString();
    }
}

} // namespace
} // namespace tv::test
