// The program's help: HTML pages in one folder, with the contents page "index.html", shown in
// a help window of the program itself (no outside viewer, no network). A page names in its
// head the windows whose F1 opens it:
//
//     <meta name="schermen" content="frmGrootboek frmGrootboekDetails">
//
// F1 in any window opens the page of the nearest window (or control) a page names, and the
// contents page where none does. The help window searches the pages' text and lists an index
// of their titles, headings and the words a page names for it:
//
//     <meta name="trefwoorden" content="IBAN; SEPA; bankrekening">
//
// It shows only the pages (and pictures) of its own folder, each within a bound.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>
#include <QtWidgets/QTextBrowser>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace tv::help {

inline const QString Inhoudspagina = QStringLiteral("index.html");
// A page or picture of the help is read up to this size; a larger one is refused.
inline constexpr qint64 MaxHulpbestand = qint64(4) * 1024 * 1024;

// A term of the index: its text and the page (with "#anchor" where it has one).
struct Indexterm {
    QString term;
    QString pagina;
};

// A page that holds every word searched for, with how often they stand in it.
struct Vondst {
    QString pagina;
    QString titel;
    int treffers = 0;
};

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
    // Every page of the folder (its .html files) that the help window shows, sorted.
    QStringList paginas() const;
    // The title of a page of the folder.
    QString titel(const QString& pagina) const;
    // The index: every page's title, its headings and its "trefwoorden", sorted without case.
    const std::vector<Indexterm>& index() const;
    // The pages that hold every word of `tekst` (without regard to case or accents), those
    // with the most hits first; none for a text without words.
    std::vector<Vondst> zoek(const QString& tekst) const;

private:
    struct Teksten;
    const Teksten& teksten() const;

    QString map_;
    QHash<QString, QString> schermen_;
    // The pages' texts, titles and index, read at the first search or index.
    mutable std::shared_ptr<const Teksten> teksten_;
};

// Why the help window does not show `doel` (a page or picture it is asked for) from the help
// folder `map`: outside the folder (or no file of this computer), not there, or larger than
// `max`. nullopt when it may be shown.
std::optional<QString> WeigeringVoorHulp(const QString& map, const QUrl& doel, qint64 max = MaxHulpbestand);

// The text of the help window, reading only what WeigeringVoorHulp lets through; what it
// refused it tells the window.
class Hulpbrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit Hulpbrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {}
    void zetMap(const QString& map) { map_ = map; }
    const QString& map() const { return map_; }
    QVariant loadResource(int type, const QUrl& naam) override;

signals:
    void geweigerd(const QString& melding);

private:
    QString map_;
};

// The help folder that F1 uses; empty for none. The start-up sets it.
void ZetHulpmap(const QString& map);
const Hulpboek& HuidigHulpboek();

// The help window: a page with its links, "&Inhoud" (the contents), "&Vorige", "Vo&lgende"
// and "&Sluiten", and beside it the tabs "Index" (the book's index, narrowed by what is typed
// above it) and "Zoeken" (the pages that hold the words typed). Links to the folder's own
// pages are followed; nothing outside is opened, and a line above the page says why.
class Hulpvenster : public QDialog {
    Q_OBJECT
public:
    explicit Hulpvenster(QWidget* parent = nullptr);

    // Shows the page (a file path, optionally with "#anchor").
    void toon(const QString& pagina);
    // The file of the page shown.
    QString pagina() const;
    QTextBrowser* browser() const { return browser_; }
    // The line above the page: why a link or page was not shown (hidden when empty).
    QString melding() const;

private:
    void volg(const QUrl& link);
    void bijgewerkt();
    void meld(const QString& tekst);
    const Hulpboek& boek();
    void vulIndex();
    void zoek();
    void open(QListWidgetItem* item);

    Hulpbrowser* browser_ = nullptr;
    QLabel* melding_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* indexVeld_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* zoekVeld_ = nullptr;
    QPushButton* zoeken_ = nullptr;
    QLabel* gevondenTekst_ = nullptr;
    QListWidget* gevonden_ = nullptr;
    QPushButton* inhoud_ = nullptr;
    QPushButton* vorige_ = nullptr;
    QPushButton* volgende_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    // The book of the window's folder, when that is not the program's own.
    std::unique_ptr<Hulpboek> eigenBoek_;
    QString gezocht_;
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
