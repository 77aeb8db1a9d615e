// The help pages the program ships (help/, laid out beside the program by the build): every
// page linked from the contents opens, every link of every page finds its page and anchor,
// no page is out of reach of the contents, and nothing links outside the help.
#include "platform/help/Hulp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtTest/QTest>

#include <memory>
#include <gtest/gtest.h>

namespace tv::test {
namespace {

struct Link {
    QString href;
    QString pagina;
};

// The links of the page the browser shows, and the anchors it holds.
void leesPagina(const QTextDocument& doc, QStringList& links, QSet<QString>& ankers)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor()) {
                if (!f.anchorHref().isEmpty())
                    links << f.anchorHref();
                for (const QString& n : f.anchorNames())
                    ankers << n;
            }
        }
}

TEST(HelpPages, EveryPageLinkedFromTheContentsOpensAndEveryLinkFindsItsPage)
{
    const help::Hulpboek boek(QDir(QStringLiteral(TV_BIN_DIR "/help")).absolutePath());
    const QString inhoud = boek.inhoud();
    ASSERT_FALSE(inhoud.isEmpty()) << "no help beside the program";

    help::Hulpvenster venster;
    QStringList rij{inhoud};
    QSet<QString> bereikt{inhoud};
    QHash<QString, QSet<QString>> ankersVan;
    std::vector<std::pair<Link, QUrl>> verwijzingen;
    while (!rij.isEmpty()) {
        const QString pagina = rij.takeFirst();
        SCOPED_TRACE(QFileInfo(pagina).fileName().toStdString());
        venster.toon(pagina);
        // Its pictures are read too: nothing refused.
        EXPECT_EQ(venster.melding(), QString());
        const QTextDocument* doc = venster.browser()->document();
        EXPECT_FALSE(venster.browser()->documentTitle().isEmpty()) << "a page without a title";
        EXPECT_FALSE(doc->toPlainText().trimmed().isEmpty());
        QStringList links;
        leesPagina(*doc, links, ankersVan[pagina]);
        if (pagina != inhoud) {
            EXPECT_TRUE(links.contains(help::Inhoudspagina)) << "no way back to the contents";
        }
        for (const QString& href : links) {
            const QUrl doel = QUrl::fromLocalFile(pagina).resolved(QUrl(href));
            EXPECT_TRUE(doel.isLocalFile()) << href.toStdString() << ": the help links nothing outside itself";
            if (!doel.isLocalFile())
                continue;
            verwijzingen.push_back({{href, pagina}, doel});
            const QString bestand = doel.toLocalFile();
            EXPECT_TRUE(QFileInfo(bestand).isFile()) << href.toStdString() << ": no such page";
            if (QFileInfo(bestand).isFile() && !bereikt.contains(bestand)) {
                bereikt << bestand;
                rij << bestand;
            }
        }
    }
    // Anchors named in a link stand in their page.
    for (const auto& [link, doel] : verwijzingen)
        if (doel.hasFragment() && ankersVan.contains(doel.toLocalFile())) {
            EXPECT_TRUE(ankersVan[doel.toLocalFile()].contains(doel.fragment()))
                << QFileInfo(link.pagina).fileName().toStdString() << ": " << link.href.toStdString() << ": no such anchor";
        }
    // Every page is within reach of the contents, and each is a Dutch page of this help.
    for (const QString& pagina : boek.paginas()) {
        EXPECT_TRUE(bereikt.contains(pagina)) << QFileInfo(pagina).fileName().toStdString() << ": not reached from the contents";
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("<html lang=\"nl\">")) << QFileInfo(pagina).fileName().toStdString();
    }
    // Every page a window names is one of the folder's.
    for (auto it = boek.schermen().begin(); it != boek.schermen().end(); ++it)
        EXPECT_TRUE(bereikt.contains(it.value())) << it.key().toStdString();
}

// The pictures of the screens (made by tests/ledger/helpafbeeldingen_test.cpp): each a PNG of the
// folder "schermen" that a page shows, small enough for the package; every picture a page names
// is there.
TEST(HelpPages, EveryPictureIsShownByAPageAndIsSmall)
{
    const QDir map(QStringLiteral(TV_BIN_DIR "/help"));
    const help::Hulpboek boek(map.absolutePath());
    static const QRegularExpression img(QStringLiteral(R"re(<img\s[^>]*src\s*=\s*"([^"]+)")re"),
                                        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> genoemd;
    for (const QString& pagina : boek.paginas()) {
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        for (auto it = img.globalMatch(html); it.hasNext();) {
            const QString src = it.next().captured(1);
            EXPECT_TRUE(src.startsWith(QStringLiteral("schermen/")) && src.endsWith(QStringLiteral(".png")))
                << QFileInfo(pagina).fileName().toStdString() << ": " << src.toStdString();
            EXPECT_TRUE(QFileInfo(map.filePath(src)).isFile()) << QFileInfo(pagina).fileName().toStdString() << ": " << src.toStdString();
            genoemd << src;
        }
    }
    EXPECT_FALSE(genoemd.isEmpty());
    for (const QFileInfo& png : QDir(map.filePath(QStringLiteral("schermen"))).entryInfoList(QDir::Files)) {
        EXPECT_TRUE(genoemd.contains(QStringLiteral("schermen/") + png.fileName())) << png.fileName().toStdString() << " is shown nowhere";
        EXPECT_LE(png.size(), 64 * 1024) << png.fileName().toStdString();
    }
}

// The help as a user opens it: F1's window, the tab "Zoeken", a word typed that stands on one
// page only ("VerwInfo", the clearing house's file), Enter, and that one page found and opened.
TEST(HelpPages, ASearchForAWordOfOnePageFindsThatPageAndOpensIt)
{
    const QString map = QDir(QStringLiteral(TV_BIN_DIR "/help")).absolutePath();
    help::ZetHulpmap(map);
    struct Terug {
        ~Terug() { help::ZetHulpmap(QString()); }
    } terug;
    const help::Hulpboek& boek = help::HuidigHulpboek();
    // The word stands on one page, as the pages' own texts say.
    QStringList met;
    for (const QString& pagina : boek.paginas()) {
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        if (doc.toPlainText().contains(QStringLiteral("verwinfo"), Qt::CaseInsensitive))
            met << QFileInfo(pagina).fileName();
    }
    ASSERT_EQ(met, QStringList{QStringLiteral("interpay.html")});

    help::Hulpvenster* h = help::ToonHulp(boek.inhoud(), nullptr);
    ASSERT_TRUE(h);
    std::unique_ptr<help::Hulpvenster> weg(h);
    auto* tabs = h->findChild<QTabWidget*>(QStringLiteral("tabHulp"));
    auto* veld = h->findChild<QLineEdit*>(QStringLiteral("txtZoeken"));
    auto* lijst = h->findChild<QListWidget*>(QStringLiteral("lstGevonden"));
    ASSERT_TRUE(tabs && veld && lijst);
    tabs->setCurrentIndex(tabs->indexOf(veld->parentWidget()));
    QTest::keyClicks(veld, QStringLiteral("VerwInfo"));
    QTest::keyClick(veld, Qt::Key_Return);
    ASSERT_EQ(lijst->count(), 1);
    EXPECT_EQ(lijst->item(0)->text(), boek.titel(QDir(map).filePath(QStringLiteral("interpay.html"))));
    lijst->setFocus();
    QTest::keyClick(lijst, Qt::Key_Return);
    EXPECT_EQ(h->pagina(), QDir(map).filePath(QStringLiteral("interpay.html")));
    EXPECT_TRUE(h->browser()->textCursor().selectedText().compare(QStringLiteral("VerwInfo"), Qt::CaseInsensitive) == 0);
    EXPECT_EQ(h->melding(), QString());
}

} // namespace
} // namespace tv::test
