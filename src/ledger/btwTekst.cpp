/*
 * Turns amounts and typed VAT rates into display text with the session's separators, and filters
 * the keys typed into a line edit. FormatPercentage checks and normalises a rate as text and hands
 * negative rates to FormatBedrag, which works on the raw integer of Currency, so neither does
 * floating-point arithmetic here. The key filter is an event filter owned by its field; it keeps a
 * reference to the Session, which must therefore outlive the field.
 */
#include "ledger/btwTekst.h"

#include "common/Session.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

namespace tv::btw {

QString FormatBedrag(const Session& s, Currency bedrag)
{
    const Currency r = bedrag.roundedHalfAwayFromZero(2);
    std::int64_t v = r.raw();
    const bool negatief = v < 0;
    if (negatief)
        v = -v;
    // The raw value counts ten-thousandths, so 1234,50 is 12345000 and gives 123450 cents.
    const std::int64_t centen = v / 100;
    QString heel = QString::number(centen / 100);
    const QString frac = QStringLiteral("%1").arg(int(centen % 100), 2, 10, QChar(u'0'));
    // Works from the right, so earlier positions stay valid after an insert: 1234567 becomes
    // 1234.567 and then 1.234.567. The minus sign is added afterwards, or it would count as a
    // digit.
    for (int i = int(heel.size()) - 3; i > 0; i -= 3)
        heel.insert(i, s.MonDuizendTeken);
    QString t = heel + s.MonDecimaalTeken + frac;
    if (negatief && centen != 0)
        t.prepend(u'-');
    return t;
}

QString FormatPercentage(const Session& s, const QString& invoer)
{
    QString t = invoer;
    t.remove(u'%');
    t.remove(u' ');
    const QString nul = QStringLiteral("0") + s.DecimaalTeken + QStringLiteral("00");
    if (t.isEmpty() || t.compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("(niet ingesteld)"), Qt::CaseInsensitive) == 0)
        return nul;
    bool negatief = false;
    if (t.startsWith(u'-')) {
        negatief = true;
        t.remove(0, 1);
    }
    int sep = -1;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u',' || c == u'.') {
            if (sep >= 0)
                return QStringLiteral("n/a");
            sep = i;
        } else if (!(c.unicode() >= '0' && c.unicode() <= '9')) {
            return QStringLiteral("n/a");
        }
    }
    QString heel = sep >= 0 ? t.left(sep) : t;
    QString frac = sep >= 0 ? t.mid(sep + 1) : QString();
    if (heel.isEmpty() && frac.isEmpty())
        return QStringLiteral("n/a");
    // Leading zeros go before the length test, so they do not count towards the 15 digits, a
    // length that fits in a qint64.
    while (heel.size() > 1 && heel.startsWith(u'0'))
        heel.remove(0, 1);
    if (heel.isEmpty())
        heel = QStringLiteral("0");
    if (heel.size() > 15)
        return QStringLiteral("n/a");
    const qint64 waarde = heel.toLongLong();
    if (sep < 0 && waarde > 1000)
        return QStringLiteral("n/a");
    // Tested on the uncut fraction: -10000,00 passes while -10000,001 is refused, although both
    // would be cut to 00.
    if (sep >= 0 && negatief && waarde >= 10000 && !(waarde == 10000 && frac.count(u'0') == frac.size()))
        return QStringLiteral("n/a");
    frac = frac.left(2);
    while (frac.size() < 2)
        frac += u'0';
    // Comes after the cut, so -0,004 gives plain zero without a minus sign.
    if (waarde == 0 && frac == QStringLiteral("00"))
        return nul;
    if (negatief) {
        // Through the amount form: grouped, two decimals, leading minus sign.
        const Currency c = Currency::fromRaw(-(waarde * Currency::Scale + frac.toLongLong() * 100));
        return FormatBedrag(s, c);
    }
    return heel + s.DecimaalTeken + frac;
}

namespace {

class ToetsFilter : public QObject {
public:
    ToetsFilter(const Session& s, QLineEdit* veld, QString soort, int maxLengte)
        : QObject(veld), s_(s), soort_(std::move(soort)), max_(maxLengte) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* veld = static_cast<QLineEdit*>(o);
        auto* k = static_cast<QKeyEvent*>(e);
        const QString tekst = k->text();
        if (tekst.isEmpty() || !tekst[0].isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // Backspace, arrows, shortcuts
        QString uit;
        for (const QChar c : tekst) {
            const QChar f = filter(c);
            if (!f.isNull())
                uit += f;
        }
        if (max_ > 0) {
            // Selected text will be replaced by the insert, so it counts as room: with max_ 2, the
            // text 12 and one character selected, one character fits.
            const int ruimte = max_ - int(veld->text().size()) + int(veld->selectedText().size());
            uit = uit.left(std::max(0, ruimte));
        }
        // An unchanged key is left to the field itself; a changed one is inserted here and the
        // event is swallowed, so a point typed as decimal sign can arrive as a comma.
        if (uit == tekst)
            return false;
        if (!uit.isEmpty())
            veld->insert(uit);
        return true;
    }

private:
    QChar filter(QChar c) const
    {
        const QString soort = soort_.trimmed().toUpper();
        const bool cijfer = c.unicode() >= '0' && c.unicode() <= '9';
        if (soort == QStringLiteral("NUMERIEK"))
            return cijfer || c == u'-' ? c : QChar();
        if (soort == QStringLiteral("BEDRAG")) {
            if (cijfer || c == u'-')
                return c;
            if (c == u',' || c == u'.')
                return s_.MonDecimaalTeken.isEmpty() ? QChar(u',') : s_.MonDecimaalTeken[0];
            return {};
        }
        return c;
    }

    const Session& s_;
    QString soort_;
    int max_;
};

} // namespace

void installeerToetsFilter(const Session& s, QLineEdit* veld, const QString& soort, int maxLengte)
{
    veld->setProperty("Tag", soort);
    veld->installEventFilter(new ToetsFilter(s, veld, soort, maxLengte));
}

} // namespace tv::btw
