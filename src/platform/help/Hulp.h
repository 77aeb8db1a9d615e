// The program's help: HTML pages in one folder, with the contents page "index.html", shown in
// a help window of the program itself (no outside viewer, no network). A page names in its
// head the windows whose F1 opens it:
//
//     <meta name="schermen" content="frmGrootboek frmGrootboekDetails">
//
// F1 in any window opens the page of the nearest window (or control) a page names, and the
// contents page where none does.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QPushButton;
class QTextBrowser;

namespace tv::help {

inline const QString Inhoudspagina = QStringLiteral("index.html");

// The pages of a help folder and the windows they name.
class Hulpboek {
public:
    Hulpboek() = default;
    explicit Hulpboek(const QString& map);

    const QString& map() const { return map_; }
    // The contents page; empty when the folder has none.
    QString inhoud() const;
    // The page that names the window or control (its object name); empty when none does.
    QString paginaVan(const QString& scherm) const;
    // Every object name a page names, with its page.
    const QHash<QString, QString>& schermen() const { return schermen_; }
    // Every page of the folder (its .html files), sorted.
    QStringList paginas() const;

private:
    QString map_;
    QHash<QString, QString> schermen_;
};

// The help folder that F1 uses; empty for none. The start-up sets it.
void ZetHulpmap(const QString& map);
const Hulpboek& HuidigHulpboek();

// The help window: a page with its links, "&Inhoud" (the contents), "&Vorige", "Vo&lgende"
// and "&Sluiten". Links to the folder's own pages are followed; nothing outside is opened.
class Hulpvenster : public QDialog {
    Q_OBJECT
public:
    explicit Hulpvenster(QWidget* parent = nullptr);

    // Shows the page (a file path, optionally with "#anchor").
    void toon(const QString& pagina);
    // The file of the page shown.
    QString pagina() const;
    QTextBrowser* browser() const { return browser_; }

private:
    void volg(const QUrl& link);
    void bijgewerkt();

    QTextBrowser* browser_ = nullptr;
    QPushButton* inhoud_ = nullptr;
    QPushButton* vorige_ = nullptr;
    QPushButton* volgende_ = nullptr;
    QPushButton* sluiten_ = nullptr;
};

// The window `bij` stands in, as help is shown over it: past menus and tool tips, and past a
// help window to the window it belongs to. nullptr for none.
QWidget* VensterVoorHulp(QWidget* bij);
// Opens `pagina` in the help window of the window `bij` stands in (that window's own help
// window when one is open, else a new one over it; a window of its own without `bij`).
// Returns the help window.
Hulpvenster* ToonHulp(const QString& pagina, QWidget* bij);
// The page F1 opens in `w`: that of `w` or its nearest parent a page names, else the contents
// page; empty when the book has no contents page.
QString PaginaBijF1(const Hulpboek& boek, const QWidget* w);

// F1 in any window of the application opens its page (see above). While one lives, it is on
// the application; the program keeps one for its whole run.
class F1Hulp : public QObject {
public:
    F1Hulp();
    ~F1Hulp() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace tv::help
