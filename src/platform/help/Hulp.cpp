/*
 * Shows HTML help from one folder, with an index, a search and F1. A Hulpboek links screen names
 * to pages when it is made and reads the pages' texts only when a title, the index or a search
 * first needs them. F1Hulp catches the key for the whole application, finds the page by climbing
 * from the widget through its parents, and has ToonHulp open or reuse a window. The current book
 * is one shared object that ZetHulpmap replaces, so F1 finds pages only after that call. Pages,
 * links and page resources pass WeigeringVoorHulp before they are read for display.
 */
#include "platform/help/Hulp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace tv::help {

namespace {

// A file of the help, read up to its bound; nullopt when it is larger or cannot be read.
std::optional<QByteArray> LeesBegrensd(const QString& pad, qint64 max)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte over the bound, so a file of exactly max bytes is accepted and a larger
    // one is noticed without reading it whole: with max 10, an eleventh byte means refusal.
    QByteArray b = f.read(max + 1);
    if (b.size() > max)
        return std::nullopt;
    return b;
}

// A text as it is compared in a search: without case or accents ("Diaconieën" is "diaconieen").
QString Vouw(const QString& t)
{
    // Form D splits "ë" into an "e" and a separate mark, and the loop drops the mark. Both sides
    // of a comparison must go through here, or an accent on one side spoils the match.
    const QString d = t.normalized(QString::NormalizationForm_D);
    QString uit;
    uit.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            uit += c;
    return uit.toCaseFolded();
}

// Tags go, entities become characters, and each run of spaces or line breaks becomes one space, so
// the layout of the source does not affect a search.
QString ZonderOpmaak(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

// The object names in a page's <meta name="schermen" content="...">.
QStringList GenoemdeSchermen(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The names stand in the head; a page's head is short.
    const QString kop = QString::fromUtf8(f.read(16 * 1024));
    // Matches only with name before content and both in double quotes; a page that writes the tag
    // otherwise links no screens.
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"schermen"\s+content\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList namen;
    for (auto it = meta.globalMatch(kop); it.hasNext();)
        namen += it.next().captured(1).split(u' ', Qt::SkipEmptyParts);
    return namen;
}

Hulpboek& Boek()
{
    // Lives from the first call on. ZetHulpmap assigns over it, so a reference to the book then
    // shows the new one, but a reference got earlier from index() may no longer be valid.
    static Hulpboek boek;
    return boek;
}

} // namespace

Hulpboek::Hulpboek(const QString& map) : map_(map)
{
    // The first page to name a screen keeps it, and the pages come sorted by file name: when
    // a.html and b.html both name one screen, F1 opens a.html.
    for (const QString& pagina : paginas())
        for (const QString& naam : GenoemdeSchermen(pagina))
            if (!schermen_.contains(naam))
                schermen_.insert(naam, pagina);
}

QString Hulpboek::inhoud() const
{
    if (map_.isEmpty())
        return {};
    const QString pad = QDir(map_).filePath(Inhoudspagina);
    // An absent contents page gives an empty string, which PaginaBijF1 takes to mean that there is
    // no help at all.
    return QFileInfo(pad).isFile() ? pad : QString();
}

QString Hulpboek::paginaVan(const QString& scherm) const
{
    return scherm.isEmpty() ? QString() : schermen_.value(scherm);
}

QStringList Hulpboek::paginas() const
{
    if (map_.isEmpty())
        return {};
    const QDir d(map_);
    QStringList l;
    // Only what the window shows: a link to a file elsewhere or a page over the bound is no
    // page of the help, for the search, the index and F1 alike.
    for (const QString& naam : d.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        if (!WeigeringVoorHulp(map_, QUrl::fromLocalFile(d.filePath(naam))))
            l << d.filePath(naam);
    return l;
}

// What a search and the index read of the pages, once.
struct Hulpboek::Teksten {
    struct Pagina {
        // The folded field holds the body as plain text after Vouw, ready to be compared with a
        // query folded in the same way.
        QString pad, titel, gevouwen;
    };
    std::vector<Pagina> paginas;
    std::vector<Indexterm> index;
};

// Built on the first call and kept, so pages changed on disk afterwards are not seen by this book.
// A page that cannot be read within the bound is left out, and so has no title, index terms or
// hits.
const Hulpboek::Teksten& Hulpboek::teksten() const
{
    if (teksten_)
        return *teksten_;
    auto t = std::make_shared<Teksten>();
    static const QRegularExpression titelRe(QStringLiteral("<title>(.*?)</title>"),
                                            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Headings of level 2 and 3 only; \1 makes the closing tag match the opening level. Group 2
    // holds the attributes, where the id is looked up, and group 3 the heading's content.
    static const QRegularExpression kopRe(QStringLiteral(R"re(<h([23])([^>]*)>(.*?)</h\1>)re"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression idRe(QStringLiteral(R"re(\bid\s*=\s*"([^"]*)")re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression woordenRe(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"trefwoorden"\s+content\s*=\s*"([^"]*)")re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lichaamRe(QStringLiteral("<body[^>]*>(.*)</body>"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (const QString& pad : paginas()) {
        const std::optional<QByteArray> b = LeesBegrensd(pad, MaxHulpbestand);
        if (!b)
            continue;
        const QString html = QString::fromUtf8(*b);
        Teksten::Pagina p;
        p.pad = pad;
        p.titel = ZonderOpmaak(titelRe.match(html).captured(1));
        // Without a usable title the file name stands in, less its last extension:
        // "eerste.stap.html" gives "eerste.stap".
        if (p.titel.isEmpty())
            p.titel = QFileInfo(pad).completeBaseName();
        const auto lichaam = lichaamRe.match(html);
        // A page without body tags is searched whole.
        p.gevouwen = Vouw(ZonderOpmaak(lichaam.hasMatch() ? lichaam.captured(1) : html));
        t->index.push_back({p.titel, pad});
        for (auto it = kopRe.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString term = ZonderOpmaak(m.captured(3));
            const QString id = idRe.match(m.captured(2)).captured(1);
            // A heading equal to the title would only repeat the entry made above. One with an id
            // points at its own place: id "afdrukken" gives the page's path with "#afdrukken"
            // after it, which toon takes apart again.
            if (!term.isEmpty() && term != p.titel)
                t->index.push_back({term, id.isEmpty() ? pad : pad + u'#' + id});
        }
        // Keywords are separated by semicolons, so one may hold spaces: "lid; nieuw lid" gives two
        // terms, both leading to the top of the page.
        for (auto it = woordenRe.globalMatch(html); it.hasNext();)
            for (const QString& w : it.next().captured(1).split(u';', Qt::SkipEmptyParts))
                if (const QString term = w.simplified(); !term.isEmpty())
                    t->index.push_back({term, pad});
        t->paginas.push_back(std::move(p));
    }
    // Compares folded terms, so capitals and accents do not scatter the list; terms that are equal
    // then follow the order of their pages.
    std::stable_sort(t->index.begin(), t->index.end(), [](const Indexterm& a, const Indexterm& b) {
        const int c = QString::compare(Vouw(a.term), Vouw(b.term));
        return c != 0 ? c < 0 : a.pagina < b.pagina;
    });
    // Removes neighbours with the same term and target, such as a keyword given twice on a page.
    // The same term on two pages stays, as the reader may want either.
    t->index.erase(std::unique(t->index.begin(), t->index.end(),
                               [](const Indexterm& a, const Indexterm& b) { return a.term == b.term && a.pagina == b.pagina; }),
                   t->index.end());
    teksten_ = t;
    return *teksten_;
}

QString Hulpboek::titel(const QString& pagina) const
{
    // Compares whole paths as paginas() spells them, so a caller must cut off any "#..." first. An
    // unknown page gives an empty title.
    for (const auto& p : teksten().paginas)
        if (p.pad == pagina)
            return p.titel;
    return {};
}

const std::vector<Indexterm>& Hulpboek::index() const { return teksten().index; }

std::vector<Vondst> Hulpboek::zoek(const QString& tekst) const
{
    // Splits on anything but letters, digits and underscores, in any script: "kas-boek" searches
    // for "kas" and "boek", which may stand apart on the page.
    static const QRegularExpression scheiding(QStringLiteral("[^\\w]+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList woorden = Vouw(tekst).split(scheiding, Qt::SkipEmptyParts);
    std::vector<Vondst> uit;
    if (woorden.isEmpty())
        return uit;
    for (const auto& p : teksten().paginas) {
        int treffers = 0;
        bool alle = true;
        for (const QString& w : woorden) {
            // Counts pieces of words too, so "lid" is found in "lidmaatschap". Each word must
            // occur at least once; the counts add up, so 3 and 2 hits rank the page with 5.
            const int n = int(p.gevouwen.count(w));
            if (n == 0) {
                alle = false;
                break;
            }
            treffers += n;
        }
        if (alle)
            uit.push_back({p.pad, p.titel, treffers});
    }
    // Most hits first; the stable sort leaves pages with equal hits in file name order.
    std::stable_sort(uit.begin(), uit.end(), [](const Vondst& a, const Vondst& b) { return a.treffers > b.treffers; });
    return uit;
}

// Gives the message to show when a target may not be displayed, or nullopt when it may. The order
// matters: the written path is tested before the disk is asked, so a path outside the folder gets
// the same answer whether or not it exists.
std::optional<QString> WeigeringVoorHulp(const QString& map, const QUrl& doel, qint64 max)
{
    const QString getoond = doel.isLocalFile() ? QDir::toNativeSeparators(doel.toLocalFile()) : doel.toString();
    const QString buiten =
        QStringLiteral("De koppeling naar %1 wijst buiten de help en wordt niet geopend: de help toont alleen haar eigen pagina's.")
            .arg(getoond);
    if (map.isEmpty() || !doel.isLocalFile())
        return buiten;
    const QString eigen = QDir::cleanPath(QDir(map).absolutePath());
    // Cleaning resolves ".." before the comparison, so "pagina/../../x.html" cannot pass as a path
    // inside the folder.
    const QString pad = QDir::cleanPath(QFileInfo(doel.toLocalFile()).absoluteFilePath());
    // The slash keeps out a neighbour with a longer name: "/help2/a.html" starts with "/help" but
    // not with "/help/".
    if (!pad.startsWith(eigen + u'/'))
        return buiten;
    const QFileInfo fi(pad);
    if (!fi.exists())
        return QStringLiteral("De pagina %1 staat niet in de help.").arg(fi.fileName());
    // A link in the folder that leads elsewhere is outside too.
    const QString echt = fi.canonicalFilePath(), echteMap = QFileInfo(eigen).canonicalFilePath();
    // Links are resolved on both sides, so a help folder that is itself reached through a link
    // still matches its own pages. A folder inside it is refused here as well.
    if (echt.isEmpty() || echteMap.isEmpty() || !echt.startsWith(echteMap + u'/') || !QFileInfo(echt).isFile())
        return buiten;
    if (fi.size() > max)
        return QStringLiteral("De pagina %1 is te groot om te tonen (meer dan %2 MB).").arg(fi.fileName()).arg(max / (1024 * 1024));
    return std::nullopt;
}

// QTextBrowser asks here for the page itself and for what the page uses, such as images, so the
// check also covers what toon and volg do not see. An empty result leaves that resource out.
QVariant Hulpbrowser::loadResource(int type, const QUrl& naam)
{
    QUrl doel = naam;
    if (doel.isRelative())
        doel = (source().isValid() ? source() : QUrl::fromLocalFile(map_ + u'/')).resolved(naam);
    if (const auto w = WeigeringVoorHulp(map_, doel)) {
        emit geweigerd(*w);
        return {};
    }
    const QString pad = doel.toLocalFile();
    const std::optional<QByteArray> b = LeesBegrensd(pad, MaxHulpbestand);
    // The size was tested a moment ago; the bounded read also stops a file that has grown since.
    if (!b) {
        emit geweigerd(QStringLiteral("De pagina %1 is te groot om te tonen (meer dan %2 MB).")
                           .arg(QFileInfo(pad).fileName())
                           .arg(MaxHulpbestand / (1024 * 1024)));
        return {};
    }
    Q_UNUSED(type);
    return *b;
}

// Replaces the whole book, so the screen names are read at once and the texts again when next
// needed.
void ZetHulpmap(const QString& map) { Boek() = Hulpboek(map); }

const Hulpboek& HuidigHulpboek() { return Boek(); }

// ---- the window

Hulpvenster::Hulpvenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setModal(false);
    // Closing deletes the window, so a pointer to it must not be kept without a guard; ToonHulp
    // uses a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new Hulpbrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    connect(browser_, &Hulpbrowser::geweigerd, this, &Hulpvenster::meld);
    // Links are followed here, within the help folder; nothing else opens.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &Hulpvenster::volg);
    connect(browser_, &QTextBrowser::sourceChanged, this, &Hulpvenster::bijgewerkt);
    connect(browser_, &QTextBrowser::historyChanged, this, &Hulpvenster::bijgewerkt);

    auto knop = [this](const char* naam, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        // In a dialog, Enter in a text field can press an auto-default button; here it must only
        // open the chosen term or start the search.
        b->setAutoDefault(false);
        return b;
    };
    inhoud_ = knop("cmdInhoud", QStringLiteral("&Inhoud"));
    vorige_ = knop("cmdVorige", QStringLiteral("&Vorige"));
    volgende_ = knop("cmdVolgende", QStringLiteral("Vo&lgende"));
    sluiten_ = knop("cmdSluiten", QStringLiteral("&Sluiten"));
    connect(inhoud_, &QPushButton::clicked, this, [this] {
        // Takes the folder from the page on view, so the button stays with this window's help even
        // when the current book has another folder.
        const QString map = QFileInfo(pagina()).absolutePath();
        toon(QDir(map).filePath(Inhoudspagina));
    });
    connect(vorige_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(volgende_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(sluiten_, &QPushButton::clicked, this, &QDialog::close);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(inhoud_);
    knoppen->addWidget(vorige_);
    knoppen->addWidget(volgende_);
    knoppen->addStretch();
    knoppen->addWidget(sluiten_);

    // The index and the search beside the page.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabHulp"));
    auto* indexBlad = new QWidget(tabs_);
    indexVeld_ = new QLineEdit(indexBlad);
    indexVeld_->setObjectName(QStringLiteral("txtIndex"));
    indexVeld_->setPlaceholderText(QStringLiteral("Typ het begin van een woord"));
    index_ = new QListWidget(indexBlad);
    index_->setObjectName(QStringLiteral("lstIndex"));
    auto* il = new QVBoxLayout(indexBlad);
    il->addWidget(indexVeld_);
    il->addWidget(index_, 1);
    tabs_->addTab(indexBlad, QStringLiteral("In&dex"));
    auto* zoekBlad = new QWidget(tabs_);
    zoekVeld_ = new QLineEdit(zoekBlad);
    zoekVeld_->setObjectName(QStringLiteral("txtZoeken"));
    zoeken_ = knop("cmdZoeken", QStringLiteral("&Zoeken"));
    zoeken_->setParent(zoekBlad);
    gevondenTekst_ = new QLabel(zoekBlad);
    gevondenTekst_->setObjectName(QStringLiteral("lblGevonden"));
    gevondenTekst_->setWordWrap(true);
    gevonden_ = new QListWidget(zoekBlad);
    gevonden_->setObjectName(QStringLiteral("lstGevonden"));
    auto* zr = new QHBoxLayout;
    zr->addWidget(zoekVeld_, 1);
    zr->addWidget(zoeken_);
    auto* zl = new QVBoxLayout(zoekBlad);
    zl->addLayout(zr);
    zl->addWidget(gevondenTekst_);
    zl->addWidget(gevonden_, 1);
    tabs_->addTab(zoekBlad, QStringLiteral("Z&oeken"));
    connect(indexVeld_, &QLineEdit::textChanged, this, &Hulpvenster::vulIndex);
    connect(indexVeld_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* i = index_->currentItem())
            open(i);
    });
    // Activation covers the Enter key; the click signal makes a single click enough on platforms
    // that want a double click.
    connect(index_, &QListWidget::itemActivated, this, &Hulpvenster::open);
    connect(index_, &QListWidget::itemClicked, this, &Hulpvenster::open);
    connect(zoekVeld_, &QLineEdit::returnPressed, this, &Hulpvenster::zoek);
    connect(zoeken_, &QPushButton::clicked, this, &Hulpvenster::zoek);
    connect(gevonden_, &QListWidget::itemActivated, this, &Hulpvenster::open);
    connect(gevonden_, &QListWidget::itemClicked, this, &Hulpvenster::open);
    // Connected after both tabs are added, so that adding them does not fill the index while the
    // browser has no folder yet.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0 && index_->count() == 0)
            vulIndex();
        (i == 0 ? indexVeld_ : zoekVeld_)->setFocus();
    });

    melding_ = new QLabel(this);
    melding_->setObjectName(QStringLiteral("lblMelding"));
    melding_->setWordWrap(true);
    melding_->setStyleSheet(QStringLiteral("color: #a00000;"));
    melding_->hide();
    auto* rechts = new QWidget(this);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(melding_);
    rl->addWidget(browser_, 1);
    auto* splitser = new QSplitter(this);
    splitser->addWidget(tabs_);
    splitser->addWidget(rechts);
    splitser->setStretchFactor(0, 1);
    splitser->setStretchFactor(1, 3);

    auto* l = new QVBoxLayout(this);
    l->addLayout(knoppen);
    l->addWidget(splitser, 1);

    // Room for the index and a line of some ninety characters, and forty lines of the screen font.
    const QFontMetrics m(font());
    resize(m.averageCharWidth() * 125, m.lineSpacing() * 40);
    splitser->setSizes({m.averageCharWidth() * 30, m.averageCharWidth() * 95});
    // Sets the first title and the state of the two history buttons, so it must come after they
    // are made.
    bijgewerkt();
}

QString Hulpvenster::melding() const { return melding_->text(); }

void Hulpvenster::meld(const QString& tekst)
{
    melding_->setText(tekst);
    melding_->setVisible(!tekst.isEmpty());
}

// Reuses the current book, with any texts already read, when it covers this window's folder;
// otherwise the window keeps a book of its own and makes it anew only when the folder changes.
// Cleaned paths make "/help/" and "/help" equal.
const Hulpboek& Hulpvenster::boek()
{
    const QString map = QDir::cleanPath(browser_->map());
    if (!HuidigHulpboek().map().isEmpty() && QDir::cleanPath(HuidigHulpboek().map()) == map)
        return HuidigHulpboek();
    if (!eigenBoek_ || eigenBoek_->map() != map)
        eigenBoek_ = std::make_unique<Hulpboek>(map);
    return *eigenBoek_;
}

void Hulpvenster::vulIndex()
{
    const QString gezocht = Vouw(indexVeld_->text().trimmed());
    index_->clear();
    for (const Indexterm& t : boek().index()) {
        // a term any of whose words begins with what is typed
        const QString term = Vouw(t.term);
        // Typing "bo" finds "kas boek" through the space and "kas-boek" through the hyphen, but
        // not "kasboek". An empty field lets the whole index through.
        if (!gezocht.isEmpty() && !term.startsWith(gezocht) && !term.contains(u' ' + gezocht) && !term.contains(u'-' + gezocht))
            continue;
        const QString pagina = t.pagina.section(u'#', 0, 0);
        const QString titel = boek().titel(pagina);
        auto* i = new QListWidgetItem(t.term == titel ? t.term : t.term + QStringLiteral(" (") + titel + u')', index_);
        // Keeps the target with its "#..." part, which the title lookup had to drop, so that open
        // can go to the heading.
        i->setData(Qt::UserRole, t.pagina);
    }
    if (index_->count() > 0)
        index_->setCurrentRow(0);
}

void Hulpvenster::zoek()
{
    gevonden_->clear();
    // Kept apart from the field, which may be edited while the list still shows the results of
    // this query.
    gezocht_ = zoekVeld_->text().trimmed();
    const std::vector<Vondst> v = boek().zoek(gezocht_);
    for (const Vondst& d : v) {
        auto* i = new QListWidgetItem(d.titel, gevonden_);
        i->setData(Qt::UserRole, d.pagina);
    }
    if (gezocht_.isEmpty())
        gevondenTekst_->setText(QStringLiteral("Typ een of meer woorden om te zoeken."));
    else if (v.empty())
        gevondenTekst_->setText(QStringLiteral("Geen pagina bevat \u201c%1\u201d.").arg(gezocht_));
    else
        gevondenTekst_->setText(v.size() == 1 ? QStringLiteral("1 pagina gevonden.")
                                              : QStringLiteral("%1 pagina's gevonden.").arg(v.size()));
    if (gevonden_->count() > 0)
        gevonden_->setCurrentRow(0);
}

void Hulpvenster::open(QListWidgetItem* item)
{
    if (!item)
        return;
    toon(item->data(Qt::UserRole).toString());
    // A page found by a search shows its first hit.
    if (item->listWidget() == gevonden_ && !gezocht_.isEmpty()) {
        // Only the first word is looked up, since the words of a query need not stand together:
        // "kas boek" jumps to "kas".
        const QString eerste = gezocht_.split(u' ', Qt::SkipEmptyParts).value(0);
        if (!eerste.isEmpty())
            browser_->find(eerste);
    }
}

void Hulpvenster::toon(const QString& pagina)
{
    const int hekje = pagina.indexOf(u'#');
    const QString bestand = hekje < 0 ? pagina : pagina.left(hekje);
    QUrl url = QUrl::fromLocalFile(bestand);
    // Set separately because fromLocalFile would treat a "#" as part of the file name.
    if (hekje >= 0)
        url.setFragment(pagina.mid(hekje + 1));
    // The window keeps to the folder of the first page the program shows it.
    if (browser_->map().isEmpty())
        browser_->zetMap(QFileInfo(bestand).absolutePath());
    // Needs the folder to be set by now: with an empty one each page would be refused.
    if (const auto w = WeigeringVoorHulp(browser_->map(), url)) {
        meld(*w);
        return;
    }
    // Cleared before loading, not after, because loadResource may refuse something on the way and
    // that message must stay visible.
    meld({});
    browser_->setSource(url);
}

QString Hulpvenster::pagina() const { return browser_->source().toLocalFile(); }

void Hulpvenster::volg(const QUrl& link)
{
    // Makes a whole address of a relative link: "#kop" on a.html becomes a.html#kop. The check
    // then looks at the file alone, and the browser uses the fragment to scroll.
    const QUrl doel = browser_->source().resolved(link);
    if (const auto w = WeigeringVoorHulp(browser_->map(), doel)) {
        meld(*w);
        return;
    }
    meld({});
    browser_->setSource(doel);
}

void Hulpvenster::bijgewerkt()
{
    // Runs on sourceChanged and historyChanged, so links, lists and the history buttons all lead
    // here without calling it themselves.
    const QString titel = browser_->documentTitle();
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + titel);
    vorige_->setEnabled(browser_->isBackwardAvailable());
    volgende_->setEnabled(browser_->isForwardAvailable());
}

// ---- opening

QWidget* VensterVoorHulp(QWidget* bij)
{
    QWidget* v = bij ? bij->window() : nullptr;
    // Climbs past windows that must not own a help window: from an open list to its dialog, or
    // from a help window to the window it belongs to. The result is null when no owner is left.
    while (v && (v->windowType() == Qt::Popup || v->windowType() == Qt::ToolTip || qobject_cast<Hulpvenster*>(v))) {
        QWidget* ouder = v->parentWidget();
        v = ouder ? ouder->window() : nullptr;
    }
    return v;
}

Hulpvenster* ToonHulp(const QString& pagina, QWidget* bij)
{
    // A help window belongs to the window it helps with: a modal dialog's own help window can
    // be used while the dialog waits, and goes when the dialog goes.
    QWidget* eigenaar = VensterVoorHulp(bij);
    // Holds the help window without an owner. It turns null when that window is closed and
    // deleted, so the next call makes a new one.
    static QPointer<Hulpvenster> los;
    Hulpvenster* h = nullptr;
    if (eigenaar) {
        // Direct children only, or the help window of a dialog further down could be taken for
        // this window's own.
        const auto kinderen = eigenaar->findChildren<Hulpvenster*>(Qt::FindDirectChildrenOnly);
        if (!kinderen.isEmpty())
            h = kinderen.first();
    } else {
        h = los;
    }
    if (!h) {
        h = new Hulpvenster(eigenaar);
        if (!eigenaar)
            los = h;
    }
    h->toon(pagina);
    h->show();
    h->raise();
    h->activateWindow();
    return h;
}

QString PaginaBijF1(const Hulpboek& boek, const QWidget* w)
{
    // Without a contents page F1 does nothing, even if some page names the screen.
    if (boek.inhoud().isEmpty())
        return {};
    // The nearest named ancestor wins: a page for the field itself goes before one for its form,
    // and the contents page is the last resort.
    for (const QWidget* v = w; v; v = v->parentWidget())
        if (const QString p = boek.paginaVan(v->objectName()); !p.isEmpty())
            return p;
    return boek.inhoud();
}

// The application object must exist by now. As a filter on it, this sees events before the widgets
// they are meant for.
F1Hulp::F1Hulp() { QCoreApplication::instance()->installEventFilter(this); }

F1Hulp::~F1Hulp()
{
    // The application may be gone before this object is.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool F1Hulp::eventFilter(QObject* o, QEvent* e)
{
    // A key press also passes through the native window object, which is no widget; skipping it
    // avoids handling one press twice and makes the cast to QWidget below valid.
    if (e->type() != QEvent::KeyPress || !o->isWidgetType())
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    // With a modifier the key is left to others, such as Shift+F1 for "What's This?".
    if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier)
        return false;
    auto* w = static_cast<QWidget*>(o);
    // In a help window F1 shows the contents.
    if (auto* h = qobject_cast<Hulpvenster*>(w->window())) {
        if (const QString inhoud = HuidigHulpboek().inhoud(); !inhoud.isEmpty())
            h->toon(inhoud);
        // Swallowed even when there is no contents page, so F1 in a help window does not open
        // another.
        return true;
    }
    // Past a menu or a list that is open, to the control it belongs to.
    QWidget* van = w;
    if (van->window()->windowType() == Qt::Popup && van->window()->parentWidget())
        van = van->window()->parentWidget();
    const QString pagina = PaginaBijF1(HuidigHulpboek(), van);
    // Without a page the key goes on to the widget as usual.
    if (pagina.isEmpty())
        return false;
    ToonHulp(pagina, van);
    return true;
}

} // namespace tv::help
