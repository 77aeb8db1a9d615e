#include "common/Kleuren.h"
#include "common/Venster.h"

#include "common/Bankrekening.h"
#include "common/Bestand.h"
#include "common/Focusreden.h"
#include "common/SessieKern.h"
#include "platform/help/Hulp.h"
#include "platform/ui/Ui.h"

#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QBitmap>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QRegion>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

namespace tv::common {

namespace {

void zetPointer(Qt::CursorShape vorm)
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(vorm));
    else
        QGuiApplication::setOverrideCursor(QCursor(vorm));
}

QPointer<QWidget>& bevroren()
{
    static QPointer<QWidget> w;
    return w;
}

UrlOpener& opener()
{
    static UrlOpener o = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return o;
}

class LijnVolger : public QObject {
public:
    LijnVolger(QWidget* form, QFrame* boven, QFrame* onder) : QObject(form), boven_(boven), onder_(onder) { plaats(form); }
    void plaats(QWidget* form)
    {
        boven_->setGeometry(0, 1, form->width(), 1);
        onder_->setGeometry(0, 2, form->width(), 1);
        boven_->raise();
        onder_->raise();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            plaats(static_cast<QWidget*>(obj));
        return false;
    }

private:
    QFrame* boven_;
    QFrame* onder_;
};

} // namespace

void SetBusyPointer() { zetPointer(Qt::WaitCursor); }
void SetArrowBusyPointer() { zetPointer(Qt::BusyCursor); }

void SetDefaultPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void LockWindow(QWidget* venster)
{
    if (bevroren())
        bevroren()->setUpdatesEnabled(true);
    bevroren() = venster;
    if (venster)
        venster->setUpdatesEnabled(false);
}

void MarkFieldChanged(QWidget* form, QWidget* control, bool annulerenLaten)
{
    if (control) {
        QPalette pal = control->palette();
        pal.setColor(QPalette::Text, Kleuren::Rood);
        pal.setColor(QPalette::WindowText, Kleuren::Rood);
        pal.setColor(QPalette::ButtonText, Kleuren::Rood);
        control->setPalette(pal);
    }
    if (form && !annulerenLaten)
        if (auto* knop = form->findChild<QAbstractButton*>(QStringLiteral("cmdAnnuleren")))
            knop->setEnabled(true);
}

QString GetLocaleString(const QLocale& l, int item)
{
    switch (item) {
    case LOCALE_SDECIMAL:
    case LOCALE_SMONDECIMALSEP:
        return l.decimalPoint();
    case LOCALE_STHOUSAND:
    case LOCALE_SMONTHOUSANDSEP:
        return l.groupSeparator();
    case LOCALE_SCURRENCY:
        return l.currencySymbol();
    case LOCALE_SSHORTDATE:
        return l.dateFormat(QLocale::ShortFormat);
    case LOCALE_SDATE: {
        for (QChar c : l.dateFormat(QLocale::ShortFormat))
            if (!c.isLetter())
                return QString(c);
        return {};
    }
    default:
        return {};
    }
}

int GetAverageCharWidth(const QWidget* widget)
{
    const QFontMetrics fm(widget ? widget->font() : QApplication::font());
    return fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
}

namespace {

// The advance of each character of one font, measured once: the sum over a text is that text's
// width before kerning, a close estimate at a fraction of the cost of laying the text out.
class Tekenbreedtes {
public:
    explicit Tekenbreedtes(const QFont& f) : fm_(f) {}
    qreal schatting(const QString& tekst)
    {
        qreal som = 0;
        for (const QChar c : tekst) {
            const char16_t u = c.unicode();
            if (u < 256) {
                if (latijn_[u] < 0)
                    latijn_[u] = fm_.horizontalAdvance(c);
                som += latijn_[u];
            } else {
                auto it = overig_.find(u);
                if (it == overig_.end())
                    it = overig_.insert(u, fm_.horizontalAdvance(c));
                som += *it;
            }
        }
        return som;
    }
    // The text's width as laid out, with kerning.
    qreal breedte(const QString& tekst) const { return fm_.horizontalAdvance(tekst); }

private:
    QFontMetricsF fm_;
    std::array<qreal, 256> latijn_ = [] {
        std::array<qreal, 256> a{};
        a.fill(-1);
        return a;
    }();
    QHash<char16_t, qreal> overig_;
};

} // namespace

void SetComboDropWidth(QComboBox* combo)
{
    if (!combo || combo->count() == 0)
        return;
    // One character less than the longest entry, counted in average letters, cuts the entries
    // of a proportional font: the widest entries are measured as the list draws them. Laying
    // out every entry of a long list costs far more than filling it, so each entry's width is
    // first estimated from its characters' advances (the text's width before kerning), and the
    // entries are measured widest estimate first, until no estimate left, with the padding the
    // list adds and room for kerning, can beat the widest measured. Of entries with one estimate
    // (a chart whose descriptions follow one pattern has thousands) one is measured: the others
    // are bounded by their advances, and the list is as wide as that bound.
    QAbstractItemView* v = combo->view();
    QStyleOptionViewItem opt;
    opt.initFrom(v);
    opt.font = v->font();
    Tekenbreedtes tekens(opt.font);
    const QAbstractItemModel* model = combo->model();
    const int kolom = combo->modelColumn();
    const QModelIndex wortel = combo->rootModelIndex();
    std::vector<std::pair<qreal, int>> schatting;
    schatting.reserve(size_t(combo->count()));
    for (int i = 0; i < combo->count(); ++i)
        schatting.emplace_back(tekens.schatting(model->index(i, kolom, wortel).data(Qt::DisplayRole).toString()), i);
    std::sort(schatting.begin(), schatting.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    int breedte = 0;
    qreal opvulling = 0;         // what the list adds to an estimate, kerning included
    qreal rand = 0;              // what the list adds to a text's width as laid out
    qreal gemetenSchatting = -1; // the estimate of the entry measured last
    qreal ongemeten = -1;        // the widest estimate of an entry not measured for its equal
    for (const auto& [schat, i] : schatting) {
        if (breedte > 0 && schat + opvulling + 2 + schat / 50 < breedte)
            break;
        if (gemetenSchatting >= 0 && gemetenSchatting - schat < 0.5) {
            ongemeten = std::max(ongemeten, schat);
            continue;
        }
        const QModelIndex ix = model->index(i, kolom, wortel);
        const int gemeten = v->itemDelegateForIndex(ix)->sizeHint(opt, ix).width();
        opvulling = std::max(opvulling, gemeten - schat);
        rand = std::max(rand, gemeten - tekens.breedte(ix.data(Qt::DisplayRole).toString()));
        breedte = std::max(breedte, gemeten);
        gemetenSchatting = schat;
    }
    // Kerning narrows a Latin text: its advances and the list's margin bound the entries not
    // measured.
    if (ongemeten >= 0)
        breedte = std::max(breedte, int(std::ceil(ongemeten + rand)));
    if (combo->count() > combo->maxVisibleItems())
        breedte += v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    breedte += 2 * v->frameWidth();
    breedte = std::max(breedte, combo->width());
    // Never wider than the screen the box is on: a longer entry is cut in the list.
    if (const QScreen* scherm = combo->screen())
        breedte = std::min(breedte, scherm->availableGeometry().width());
    v->setMinimumWidth(breedte);
}

void SetFormLines(QWidget* form)
{
    auto* boven = form->findChild<QFrame*>(QStringLiteral("LineUp"), Qt::FindDirectChildrenOnly);
    auto* onder = form->findChild<QFrame*>(QStringLiteral("LineDown"), Qt::FindDirectChildrenOnly);
    if (!boven) {
        boven = new QFrame(form);
        boven->setObjectName(QStringLiteral("LineUp"));
    }
    if (!onder) {
        onder = new QFrame(form);
        onder->setObjectName(QStringLiteral("LineDown"));
    }
    for (auto [lijn, rol] : {std::pair{boven, QPalette::Dark}, std::pair{onder, QPalette::Light}}) {
        lijn->setFrameShape(QFrame::NoFrame);
        lijn->setAutoFillBackground(true);
        QPalette pal = lijn->palette();
        pal.setColor(QPalette::Window, form->palette().color(rol));
        lijn->setPalette(pal);
        lijn->show();
    }
    for (QObject* c : form->children())
        if (dynamic_cast<LijnVolger*>(c))
            return static_cast<LijnVolger*>(c)->plaats(form);
    form->installEventFilter(new LijnVolger(form, boven, onder));
}

void SetLedgerBackground(QAbstractItemView* lijst, const QColor& eerste, const QColor& tweede)
{
    if (auto* lv = qobject_cast<QListView*>(lijst)) {
        lv->setAlternatingRowColors(false);
        return;
    }
    QPalette pal = lijst->palette();
    pal.setColor(QPalette::Base, eerste);
    pal.setColor(QPalette::AlternateBase, tweede);
    lijst->setPalette(pal);
    lijst->setAlternatingRowColors(true);
}

QRegion BitmapRegio(const QImage& plaatje, QRgb transparant)
{
    // Row by row, the runs of pixels that are not of the transparent colour.
    const QImage img = plaatje.convertToFormat(QImage::Format_RGB32);
    const QRgb doorzichtig = (transparant & 0xFFFFFFu) | 0xFF000000u;
    QRegion r;
    for (int y = 0; y < img.height(); ++y) {
        const auto* regel = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int begin = -1;
        for (int x = 0; x <= img.width(); ++x) {
            const bool zichtbaar = x < img.width() && (regel[x] | 0xFF000000u) != doorzichtig;
            if (zichtbaar && begin < 0)
                begin = x;
            else if (!zichtbaar && begin >= 0) {
                r += QRect(begin, y, x - begin, 1);
                begin = -1;
            }
        }
    }
    return r;
}

void ZetVensterVorm(QWidget* venster, const QImage& plaatje, QRgb transparant)
{
    venster->setMask(BitmapRegio(plaatje, transparant));
}

UrlOpener setUrlOpener(UrlOpener nieuw)
{
    UrlOpener oud = opener();
    opener() = std::move(nieuw);
    return oud;
}

void ShowHelp(Session& s, QWidget* eigenaar)
{
    if (s.HelpBestand.isEmpty() || !FileExists(s.HelpBestand)) {
        s.MsgBox(GeenHelpbestandMelding, ui::vbInformation | ui::vbOKOnly, {}, eigenaar);
        return;
    }
    help::ToonHulp(s.HelpBestand, eigenaar);
}

std::optional<QUrl> MailtoUrl(const QString& adresIn)
{
    const QString adres = adresIn.trimmed();
    if (adres.isEmpty() || !CheckEmailAdres(adres) || adres.count(u'@') != 1)
        return std::nullopt;
    for (QChar c : adres)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'?' || c == u'&' || c == u'%' ||
            c == u'<' || c == u'>' || c == u'"' || c == u',' || c == u';')
            return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(adres);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

bool OpenDocument(QWidget* /*eigenaar*/, const QString& doel)
{
    const QString t = doel.trimmed();
    if (t.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
        const auto url = MailtoUrl(t.mid(7));
        return url && opener()(*url);
    }
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") || url.host().isEmpty())
        return false;
    return opener()(url);
}

bool SelecteerBijBinnenkomst(QLineEdit* box, Qt::FocusReason reden, bool& eersteFocus, bool tabBewaartEersteFocus)
{
    const bool tab = common::IsTabReden(reden);
    const bool alles = tab || eersteFocus;
    if (!tab || !tabBewaartEersteFocus)
        eersteFocus = false;
    QTimer::singleShot(0, box, [box, alles] {
        if (alles)
            box->selectAll();
        else
            box->deselect();
    });
    return alles;
}

} // namespace tv::common
