/*
 * Offers small text helpers for padding, alignment, flags, reading numbers and changing case; only
 * the number marks and the dialog fields come from the session. The longest path is InBereik,
 * which puts value and limits in capitals, compares them as numbers where IsNumeriek accepts them,
 * and otherwise falls back on vergelijk. NumeriekeWaarde and leadingNumber both read a number from
 * the start of a text, but only the second skips blanks and accepts a sign.
 */
#include "common/Tekst.h"

#include "common/Ansi.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cmath>

namespace tv::common {

QString PadLeftZeros(qint32 number, int width)
{
    // 7 in width 3 gives "007"; 1234 does not fit and gives an empty text, not a cut-off number.
    const QString s = QString::number(number);
    if (s.size() > width)
        return {};
    return QString(width - s.size(), u'0') + s;
}

QString RemoveChar(const QString& text, const QString& teken)
{
    if (teken.size() != 1)
        return text;
    QString out = text;
    out.remove(teken.at(0));
    return out;
}

int CountChar(const QString& text, const QString& teken)
{
    // Without a character given, X is counted, the mark that SetFlag writes: "X-X" gives 2.
    const QString t = teken.isEmpty() ? QStringLiteral("X") : teken;
    if (t.size() != 1)
        return 0;
    return int(text.count(t.at(0)));
}

bool IsCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

int CountDigits(const QString& text)
{
    int n = 0;
    for (QChar c : text)
        n += IsCijfer(c) ? 1 : 0;
    return n;
}

bool ContainsDigit(const QString& text) { return CountDigits(text) > 0; }

QString GetLastPart(const QString& text, const QString& scheidingsteken)
{
    const QChar sep = scheidingsteken.isEmpty() ? QChar(u' ') : scheidingsteken.at(0);
    const QString t = text.trimmed();
    const qsizetype p = t.lastIndexOf(sep);
    if (p < 0)
        return text;
    return t.mid(p + 1).trimmed();
}

QString SetFlag(int positie, const QString& vlaggen, bool aan)
{
    // Positions start at 1; one outside the text changes nothing, and the text is not lengthened.
    if (positie < 1 || positie > vlaggen.size())
        return vlaggen;
    QString out = vlaggen;
    out[positie - 1] = aan ? u'X' : u'-';
    return out;
}

bool IsFlagSet(int positie, const QString& vlaggen)
{
    if (positie < 1 || positie > vlaggen.size())
        return false;
    const QChar c = vlaggen.at(positie - 1);
    return c == u'X' || c == u'x';
}

QString NullToBlank(const QString& text) { return text.isEmpty() ? Spatie : text; }

QString AlignText(const QString& text, int breedte, const QString& modus)
{
    const QString t = text.trimmed();
    const QString m = modus.toUpper();
    if (breedte < 0)
        breedte = 0;
    // L and R cut a text that is too long: in width 3 "12345" becomes "123" and "345". C leaves it
    // whole.
    if (m == u"L")
        return (t + QString(breedte, u' ')).left(breedte);
    if (m == u"R")
        return (QString(breedte, u' ') + t).right(breedte);
    if (m == u"C") {
        if (t.size() >= breedte)
            return t;
        const QString blanks((breedte - t.size()) / 2, u' ');
        return blanks + t + blanks;
    }
    return {};
}

// The widest line decides, so a text of several lines is placed as one block: width 100 and a
// widest line of 40 give 30. Without a measuring function the middle of the width is returned.
int GetCenterX(const QString& text, int breedte, const std::function<double(const QString&)>& tekstBreedte)
{
    double w = 0.0;
    if (tekstBreedte) {
        static const QRegularExpression regeleinde(QStringLiteral("\r\n|\n|\r"));
        for (const QString& regel : text.split(regeleinde))
            w = std::max(w, tekstBreedte(regel));
    }
    return int(std::lround(breedte / 2.0 - w / 2.0));
}

QString PadFixed(const QString& text, int lengte)
{
    if (lengte <= 0)
        return {};
    return (text.trimmed() + QString(lengte, u' ')).left(lengte);
}

bool IsNumeriek(const Session& s, const QString& text, bool strikt)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (IsCijfer(c))
            continue;
        if (strikt)
            return false;
        // Either mark passes at any position; a sign or a blank normally does not, unless the
        // session uses it as a mark.
        if (QString(c) != s.DuizendTeken && QString(c) != s.DecimaalTeken)
            return false;
    }
    return true;
}

bool AlleenCijfers(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!IsCijfer(c))
            return false;
    return true;
}

// Reads digits and at most one point from the first character on: "12a" and "12,5" give 12, and
// "-5" gives 0.
double NumeriekeWaarde(const QString& text)
{
    QString num;
    bool punt = false;
    for (QChar c : text) {
        if (IsCijfer(c))
            num.append(c);
        else if (c == u'.' && !punt) {
            punt = true;
            num.append(c);
        } else
            break;
    }
    if (num.isEmpty() || num == u".")
        return 0.0;
    return num.toDouble();
}

double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool punt = false;
    while (i < t.size() && (t[i].isDigit() || (t[i] == u'.' && !punt))) {
        punt = punt || t[i] == u'.';
        ++i;
    }
    bool ok = false;
    // A text without digits, such as "-", fails to convert and gives 0; "-3a" gives -3.
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

QString GetalAfdruk(double getal)
{
    if (getal == 0)
        getal = 0; // no "-0"
    const QString cijfers = QString::number(getal, 'g', 15);
    // The place in front holds a blank or the minus sign: 12.5 becomes " 12.5 " and -3 becomes "-3
    // ".
    return (getal < 0 ? QString() : QStringLiteral(" ")) + cijfers + u' ';
}

namespace {

// Comparison by the code-page value of each character, as the program compares texts.
int vergelijk(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        int ca = AnsiCode(a.at(i));
        int cb = AnsiCode(b.at(i));
        // Characters outside the code page sort after those in it, by their Unicode value.
        if (ca < 0)
            ca = 256 + a.at(i).unicode();
        if (cb < 0)
            cb = 256 + b.at(i).unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The number of positions within the value (and before the end of the limit) at which
// value and limit hold the same character.
qsizetype gedeeld(const QString& v, const QString& grens)
{
    qsizetype n = 0;
    // The limit's last character is left out, so something of a non-empty limit remains to compare
    // after the shared part is taken off.
    for (qsizetype i = 1; i <= v.size() && i < grens.size(); ++i)
        if (v.at(i - 1) == grens.at(i - 1))
            ++n;
    return n;
}

} // namespace

bool InBereik(const Session& s, const QString& waarde, const QString& onder, const QString& boven)
{
    const QString v = HoofdletterTekst(waarde.trimmed());
    const QString l = HoofdletterTekst(onder.trimmed());
    const QString h = HoofdletterTekst(boven.trimmed());
    auto num = [&](const QString& t) { return IsNumeriek(s, t, false); };

    if (num(v)) {
        if (num(l) && num(h))
            return NumeriekeWaarde(v) >= NumeriekeWaarde(l) && NumeriekeWaarde(v) <= NumeriekeWaarde(h);
        // One numeric limit is enough to decide: 5 with only the upper limit 10 is in range,
        // though as text "5" comes after "10".
        bool getest = false;
        if (!l.isEmpty() && num(l)) {
            if (NumeriekeWaarde(v) < NumeriekeWaarde(l))
                return false;
            getest = true;
        }
        if (!h.isEmpty() && num(h)) {
            if (NumeriekeWaarde(v) > NumeriekeWaarde(h))
                return false;
            getest = true;
        }
        if (getest)
            return true;
    } else {
        bool getest = false;
        qsizetype n = gedeeld(v, l);
        // With nothing shared v1 is empty, which is not numeric, so this test is skipped. "A5"
        // against the lower limit "A10" shares the "A" and compares 5 with 10, so it falls
        // outside.
        const QString v1 = n > 0 ? v.mid(n) : QString();
        const QString l1 = n > 0 ? l.mid(n) : l;
        if (num(v1) && !l1.isEmpty() && num(l1)) {
            if (NumeriekeWaarde(v1) < NumeriekeWaarde(l1))
                return false;
            getest = true;
        }
        n = gedeeld(v, h);
        const QString v2 = n > 0 ? v.mid(n) : QString();
        const QString h1 = n > 0 ? h.mid(n) : h;
        if (num(v2) && !h1.isEmpty() && num(h1)) {
            if (NumeriekeWaarde(v2) > NumeriekeWaarde(h1))
                return false;
            getest = true;
        }
        if (getest)
            return true;
    }
    // No numeric test settled it, so the texts are compared. An empty limit is open, and with both
    // empty the value is in range.
    if (!l.isEmpty() && !h.isEmpty())
        return !(vergelijk(v, h) > 0 || vergelijk(v, l) < 0);
    if (!l.isEmpty())
        return vergelijk(v, l) >= 0;
    if (!h.isEmpty())
        return vergelijk(v, h) <= 0;
    return true;
}

void ClearDialoogVelden(Session& s)
{
    // The fields are emptied in place; their number stays the same.
    for (auto& v : s.overdracht.DialoogVelden)
        v.clear();
}

QString HoofdletterTekst(const QString& text)
{
    QString out = text;
    // A character whose capital lies outside the code page ("µ") stays as it is, so that a
    // code-list file or an export can still store it.
    for (auto& c : out) {
        // A single character maps to a single character, so the text keeps its length and "ß"
        // stays as it is.
        const QChar hoofd = c.toUpper();
        if (AnsiCode(hoofd) >= 0)
            c = hoofd;
    }
    return out;
}

QString KleineLetterTekst(const QString& text)
{
    QString out = text;
    for (auto& c : out)
        c = c.toLower();
    return out;
}

} // namespace tv::common
