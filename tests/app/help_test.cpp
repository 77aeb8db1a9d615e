// The help pages the program ships (help/, laid out beside the program by the build): every
// page linked from the contents opens, every link of every page finds its page and anchor,
// no page is out of reach of the contents, and nothing links outside the help.
#include "platform/help/Hulp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextBrowser>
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

} // namespace
} // namespace tv::test
