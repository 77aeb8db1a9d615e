#include "common/KeyFilter.h"

#include "common/Ansi.h"
#include "common/Bankrekening.h"
#include "common/SessieKern.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace tv::common {

namespace {

bool cijfer(int k) { return k >= '0' && k <= '9'; }

// The key code of a character: its code in the Windows code page, or, for a character the
// code page lacks, its Unicode value (above 255, where no code of the code page lies); -1 for
// a control character or half of a pair that the code page lacks.
int toetsCode(QChar c)
{
    const int a = AnsiCode(c);
    if (a >= 0)
        return a;
    return c.unicode() > 255 && !c.isSurrogate() ? int(c.unicode()) : -1;
}

QChar toetsTeken(int k) { return k <= 255 ? AnsiTeken(static_cast<unsigned char>(k)) : QChar(char16_t(k)); }

// A character the key codes cannot carry passes only where the filter lets every key through.
bool zonderCode(const Session& s, const QString& soort) { return FilterKeyAscii(s, 0x10000, soort) == 0x10000; }

} // namespace

int FilterKeyAscii(const Session& s, int k, const QString& soort)
{
    const QString kind = soort.trimmed().toUpper();
    if (k == 8)
        return k;
    if (kind == u"TELEFOON")
        return cijfer(k) || k == '+' || k == '-' || k == '(' || k == ')' || k == '.' || k == 'm' || k == 'o' ? k : 0;
    if (kind == u"NUMERIEK" || kind == u"NUMERIEK/VOLLEDIG")
        return cijfer(k) || k == '-' ? k : 0;
    // A date is typed as digits; the separators of "15-01-2026" or "15/01/2026" are dropped
    // as typed or pasted, so the usual way of writing a date gives its digits.
    if (kind == u"DATUM" || kind == u"DATUM/VOLLEDIG")
        return cijfer(k) ? k : 0;
    if (kind == u"NUMPUNT")
        return cijfer(k) || k == '-' || k == '.' ? k : 0;
    // A count of pieces: a comma or full stop stands as typed, so that the field's reading
    // (LeesGetal) refuses "2,5" and "2.5" instead of the filter making 25 of them.
    if (kind == u"AANTAL")
        return cijfer(k) || k == '-' || k == ',' || k == '.' ? k : 0;
    if (kind == u"GETAL")
        return cijfer(k) ? k : 0;
    if (kind == u"NUMSTER")
        return cijfer(k) || k == '*' ? k : 0;
    if (kind == u"BEDRAG") {
        // The decimal and the thousands separator stand as typed ("1.157,30"), so the text
        // reads as the person wrote it; the field's leave rule reads it (LeesBedragInvoer). A
        // comma or full stop that is neither of the two types the decimal separator.
        if (k == ',' || k == '.') {
            const auto code = [](const QString& t) { return t.isEmpty() ? -1 : AnsiCode(t.at(0)); };
            const int d = code(s.MonDecimaalTeken);
            if (d <= 0 || k == d || k == code(s.MonDuizendTeken))
                return k;
            return d;
        }
        return cijfer(k) || k == '-' ? k : 0;
    }
    // Every character the code page of the program's plain files holds; a bank account takes
    // them too, so that its check can name a wrong one.
    // A tab or a non-breaking space pasted into an account is the space the user sees.
    if (kind == u"BANKREKENING" && (k == 9 || k == 160))
        return ' ';
    if (kind == u"ANSI" || kind == u"BANKREKENING")
        return k <= 255 ? k : 0;
    // Letters of every script ("Ĳ", "Ł"), the signs of the code page beyond ASCII, the
    // apostrophe, the hyphen, the full stop and the blank.
    if (kind == u"ALPHA")
        return k == 39 || k == 45 || (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= 128 && k <= 255) ||
                       k == 46 || k == 32 || (k > 255 && k <= 0xFFFF && QChar(char16_t(k)).isLetter())
                   ? k
                   : 0;
    return k;
}

QString FilterTekst(const Session& s, const QString& tekst, const QString& soort)
{
    QString out;
    for (QChar c : tekst) {
        const int code = toetsCode(c);
        if (code < 0) {
            if (zonderCode(s, soort))
                out.append(c);
            continue;
        }
        const int k = FilterKeyAscii(s, code, soort);
        if (k > 0 && k != 8)
            out.append(toetsTeken(k));
    }
    return out;
}

namespace {

class VeldFilter : public QObject {
public:
    VeldFilter(const Session& s, QLineEdit* veld) : QObject(veld), s_(s), veld_(veld) {}

    QString soort;
    int maxLengte = 0;
    TekenRegel regel;

    // Puts text in place of the selection, as far as the filter and the length allow.
    void voegIn(const QString& rauw)
    {
        if (!isDatum()) {
            voegGefilterdIn(rauw);
            return;
        }
        // A date: each separator (dropped itself) completes the day or month typed before it.
        QString stuk;
        for (QChar c : rauw) {
            if (c == u'-' || c == u'/' || c == u'.' || c == u' ') {
                voegGefilterdIn(stuk);
                stuk.clear();
                vulDatumdeelAan();
            } else
                stuk += c;
        }
        voegGefilterdIn(stuk);
    }

    void voegGefilterdIn(const QString& rauw)
    {
        if (rauw.isEmpty())
            return;
        if (regel) {
            voegInPerTeken(rauw);
            return;
        }
        QString tekst = FilterTekst(s_, rauw, soort);
        if (maxLengte > 0) {
            const qsizetype blijft = veld_->text().size() - veld_->selectedText().size();
            const qsizetype ruimte = std::max<qsizetype>(0, maxLengte - blijft);
            // An amount goes in whole or not at all: cut off, it would be another amount
            // ("1.234.567," of 1.234.567,89). Without its thousands separators it may fit.
            if (tekst.size() > ruimte && soort.trimmed().toUpper() == u"BEDRAG") {
                if (!s_.MonDuizendTeken.isEmpty())
                    tekst.remove(s_.MonDuizendTeken.at(0));
                if (tekst.size() > ruimte)
                    return;
            }
            tekst = tekst.left(ruimte);
        }
        if (!tekst.isEmpty())
            veld_->insert(tekst);
    }

    // The field's own rule, then the kind's filter, one character at a time.
    void voegInPerTeken(const QString& rauw)
    {
        for (QChar c : rauw) {
            int code = toetsCode(c);
            if (code >= 0)
                code = regel(*veld_, code);
            else if (!zonderCode(s_, soort))
                continue;
            if (code == 0 || code == 8)
                continue;
            const QString een = code < 0 ? QString(c) : FilterTekst(s_, QString(toetsTeken(code)), soort);
            if (een.isEmpty())
                continue;
            if (maxLengte > 0 && veld_->text().size() - veld_->selectedText().size() >= maxLengte)
                continue;
            veld_->insert(een);
        }
    }

    bool isDatum() const
    {
        const QString kind = soort.trimmed().toUpper();
        return kind == u"DATUM" || kind == u"DATUM/VOLLEDIG";
    }

    // A separator typed after the digits of a date: a day or a month of one digit before it gets
    // its leading zero ("1" gives "01", "151" gives "1501"), so "11-1-2026" stays 11 January and
    // is never read as "1112026", 1 November.
    void vulDatumdeelAan()
    {
        const QString t = veld_->text();
        if (veld_->hasSelectedText() || veld_->cursorPosition() != t.size() || (maxLengte > 0 && t.size() >= maxLengte))
            return;
        for (QChar c : t)
            if (!cijfer(c.unicode()))
                return;
        const qsizetype plek = t.size() == 1 ? 0 : t.size() == 3 ? 2 : -1;
        if (plek < 0)
            return;
        veld_->setCursorPosition(int(plek));
        veld_->insert(QStringLiteral("0"));
        veld_->setCursorPosition(int(veld_->text().size()));
    }

    void plakken()
    {
        if (veld_->isReadOnly())
            return;
        voegIn(QGuiApplication::clipboard()->text());
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj != veld_)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->matches(QKeySequence::Paste)) {
                plakken();
                return true;
            }
            const QString t = ke->text();
            if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
                return false; // editing and navigation keys, Enter, Tab, shortcuts
            if (ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                return false;
            if (veld_->isReadOnly())
                return false;
            voegIn(t);
            return true;
        }
        case QEvent::ShortcutOverride: {
            auto* ke = static_cast<QKeyEvent*>(e);
            if (ke->matches(QKeySequence::Paste)) {
                e->accept();
                return true;
            }
            return false;
        }
        case QEvent::InputMethod: {
            auto* ie = static_cast<QInputMethodEvent*>(e);
            if (ie->commitString().isEmpty() || veld_->isReadOnly())
                return false;
            const QString filtered = FilterTekst(s_, ie->commitString(), soort);
            if (filtered == ie->commitString() && maxLengte == 0 && !regel)
                return false;
            voegIn(ie->commitString());
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            if (de->mimeData() && de->mimeData()->hasText() && !veld_->isReadOnly()) {
                voegIn(de->mimeData()->text());
                de->acceptProposedAction();
            }
            return true;
        }
        case QEvent::ContextMenu: {
            auto* ce = static_cast<QContextMenuEvent*>(e);
            QMenu* menu = veld_->createStandardContextMenu();
            for (QAction* a : menu->actions()) {
                if (a->objectName() == u"edit-paste") {
                    a->disconnect();
                    connect(a, &QAction::triggered, this, [this] { plakken(); });
                }
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(ce->globalPos());
            return true;
        }
        default:
            return false;
        }
    }

private:
    const Session& s_;
    QLineEdit* veld_;
};

VeldFilter* filterVan(const QLineEdit* veld)
{
    if (!veld)
        return nullptr;
    for (QObject* c : veld->children())
        if (auto* f = dynamic_cast<VeldFilter*>(c))
            return f;
    return nullptr;
}

} // namespace

void installKeyFilter(const Session& s, QLineEdit* veld, const QString& soort, int maxLengte)
{
    VeldFilter* f = filterVan(veld);
    if (!f) {
        f = new VeldFilter(s, veld);
        veld->installEventFilter(f);
    }
    f->soort = soort;
    f->maxLengte = maxLengte;
    veld->setProperty("Tag", soort.toLower());
}

void installBankrekeningFilter(const Session& s, QLineEdit* veld)
{
    installKeyFilter(s, veld, QStringLiteral("bankrekening"), MaxBankrekeningInvoer);
}

void installDatumFilter(const Session& s, QLineEdit* veld)
{
    installKeyFilter(s, veld, QStringLiteral("datum"), 8);
}

void setKeyFilterRegel(QLineEdit* veld, TekenRegel regel)
{
    if (VeldFilter* f = filterVan(veld))
        f->regel = std::move(regel);
}

int HoofdletterToets(int k)
{
    if (k <= 0)
        return k;
    const QChar groot = toetsTeken(k).toUpper();
    const int code = toetsCode(groot);
    return code > 0 ? code : k;
}

void installHoofdletterRegel(QLineEdit* veld)
{
    setKeyFilterRegel(veld, [](const QLineEdit&, int k) { return HoofdletterToets(k); });
}

void setKeyFilterMaxLengte(QLineEdit* veld, int maxLengte)
{
    if (VeldFilter* f = filterVan(veld))
        f->maxLengte = maxLengte;
}

QString veldsoort(const QLineEdit* veld)
{
    const VeldFilter* f = filterVan(veld);
    return f ? f->soort : QString();
}

} // namespace tv::common
