#include "platform/help/Hulp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace tv::help {

namespace {

// The object names in a page's <meta name="schermen" content="...">.
QStringList GenoemdeSchermen(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The names stand in the head; a page's head is short.
    const QString kop = QString::fromUtf8(f.read(16 * 1024));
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
    static Hulpboek boek;
    return boek;
}

} // namespace

Hulpboek::Hulpboek(const QString& map) : map_(map)
{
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
    for (const QString& naam : d.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        l << d.filePath(naam);
    return l;
}

void ZetHulpmap(const QString& map) { Boek() = Hulpboek(map); }

const Hulpboek& HuidigHulpboek() { return Boek(); }

// ---- the window

Hulpvenster::Hulpvenster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtHelp"));
    // Links are followed here, within the help folder; nothing else opens.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &Hulpvenster::volg);
    connect(browser_, &QTextBrowser::sourceChanged, this, &Hulpvenster::bijgewerkt);
    connect(browser_, &QTextBrowser::historyChanged, this, &Hulpvenster::bijgewerkt);

    auto knop = [this](const char* naam, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        b->setAutoDefault(false);
        return b;
    };
    inhoud_ = knop("cmdInhoud", QStringLiteral("&Inhoud"));
    vorige_ = knop("cmdVorige", QStringLiteral("&Vorige"));
    volgende_ = knop("cmdVolgende", QStringLiteral("Vo&lgende"));
    sluiten_ = knop("cmdSluiten", QStringLiteral("&Sluiten"));
    connect(inhoud_, &QPushButton::clicked, this, [this] {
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
    auto* l = new QVBoxLayout(this);
    l->addLayout(knoppen);
    l->addWidget(browser_, 1);

    // Room for a line of some ninety characters and forty lines of the screen font.
    const QFontMetrics m(font());
    resize(m.averageCharWidth() * 90, m.lineSpacing() * 40);
    bijgewerkt();
}

void Hulpvenster::toon(const QString& pagina)
{
    const int hekje = pagina.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(hekje < 0 ? pagina : pagina.left(hekje));
    if (hekje >= 0)
        url.setFragment(pagina.mid(hekje + 1));
    browser_->setSource(url);
}

QString Hulpvenster::pagina() const { return browser_->source().toLocalFile(); }

void Hulpvenster::volg(const QUrl& link)
{
    const QUrl doel = browser_->source().resolved(link);
    if (doel.isLocalFile() && QFileInfo(doel.toLocalFile()).isFile())
        browser_->setSource(doel);
}

void Hulpvenster::bijgewerkt()
{
    const QString titel = browser_->documentTitle();
    setWindowTitle(titel.isEmpty() ? QStringLiteral("Help") : QStringLiteral("Help - ") + titel);
    vorige_->setEnabled(browser_->isBackwardAvailable());
    volgende_->setEnabled(browser_->isForwardAvailable());
}

// ---- opening

QWidget* VensterVoorHulp(QWidget* bij)
{
    QWidget* v = bij ? bij->window() : nullptr;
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
    static QPointer<Hulpvenster> los;
    Hulpvenster* h = nullptr;
    if (eigenaar) {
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
    if (boek.inhoud().isEmpty())
        return {};
    for (const QWidget* v = w; v; v = v->parentWidget())
        if (const QString p = boek.paginaVan(v->objectName()); !p.isEmpty())
            return p;
    return boek.inhoud();
}

F1Hulp::F1Hulp() { QCoreApplication::instance()->installEventFilter(this); }

F1Hulp::~F1Hulp()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool F1Hulp::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !o->isWidgetType())
        return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier)
        return false;
    auto* w = static_cast<QWidget*>(o);
    // In a help window F1 shows the contents.
    if (auto* h = qobject_cast<Hulpvenster*>(w->window())) {
        if (const QString inhoud = HuidigHulpboek().inhoud(); !inhoud.isEmpty())
            h->toon(inhoud);
        return true;
    }
    // Past a menu or a list that is open, to the control it belongs to.
    QWidget* van = w;
    if (van->window()->windowType() == Qt::Popup && van->window()->parentWidget())
        van = van->window()->parentWidget();
    const QString pagina = PaginaBijF1(HuidigHulpboek(), van);
    if (pagina.isEmpty())
        return false;
    ToonHulp(pagina, van);
    return true;
}

} // namespace tv::help
