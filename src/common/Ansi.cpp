/*
 * Converts between text and Windows-1252 bytes, recognises UTF-8 and splits text into lines. The
 * table Hoog serves both directions: AnsiTeken indexes it and AnsiCode searches it.
 * VanBestandstekst lets IsUtf8 choose the decoder for a whole file, never per line.
 */
#include "common/Ansi.h"

namespace tv::common {

namespace {

// Codes 128 to 159; the five codes the code page leaves free keep their own value, as the
// platform's own conversion does.
constexpr char16_t Hoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

int AnsiCode(QChar c)
{
    const char16_t u = c.unicode();
    // Outside 128 to 159 the code equals the Unicode value, so only that block needs the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // The position gives the code: the euro sign U+20AC is entry 0 and so 0x80. U+0080 itself is
    // not in the table and gives -1.
    for (int i = 0; i < 32; ++i)
        if (Hoog[i] == u)
            return 0x80 + i;
    return -1;
}

QChar AnsiTeken(unsigned char code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(Hoog[code - 0x80]);
    return QChar(char16_t(code));
}

QByteArray NaarAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = AnsiCode(c);
        out.append(code < 0 ? '?' : char(code));
    }
    return out;
}

bool IsAnsi(const QString& text)
{
    for (QChar c : text)
        if (AnsiCode(c) < 0)
            return false;
    return true;
}

bool IsUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = d[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The number of bytes that must follow the lead byte. A stray following byte, C0, C1 and
        // F5 or higher fit no branch and end the test.
        int volg = 0;
        unsigned char min = 0x80, max = 0xBF; // the allowed range of the first following byte
        if (c >= 0xC2 && c <= 0xDF) {
            volg = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            volg = 2;
            if (c == 0xE0)
                min = 0xA0; // no overlong form
            else if (c == 0xED)
                max = 0x9F; // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            volg = 3;
            if (c == 0xF0)
                min = 0x90;
            else if (c == 0xF4)
                max = 0x8F; // nothing past U+10FFFF
        } else {
            return false;
        }
        // i + volg is the last byte of the sequence, so one cut off at the end is refused before
        // it is read: E2 82 alone has n = 2 and i + volg = 2.
        if (i + volg >= n)
            return false;
        // Only the first following byte has a narrowed range; the rest need just the 10xxxxxx
        // pattern.
        if (d[i + 1] < min || d[i + 1] > max)
            return false;
        for (int k = 2; k <= volg; ++k)
            if ((d[i + k] & 0xC0) != 0x80)
                return false;
        i += volg + 1;
    }
    return true;
}

QString VanBestandstekst(const QByteArray& bytes)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    // Accented Windows-1252 text rarely passes: "één" is E9 E9 6E, and E9 needs a byte from 80 to
    // BF after it. Plain ASCII reads the same either way.
    if (IsUtf8(b))
        return QString::fromUtf8(b);
    return VanAnsi(bytes);
}

QString VanAnsi(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes)
        *p++ = AnsiTeken(static_cast<unsigned char>(b));
    return out;
}

QStringList Tekstregels(QStringView tekst)
{
    QStringList regels;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c != u'\r' && c != u'\n')
            continue;
        regels << tekst.mid(begin, i - begin).toString();
        // CR LF is one end, so the LF is stepped over. LF CR counts as two and gives an empty line
        // between them.
        if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < tekst.size())
        regels << tekst.mid(begin).toString();
    return regels;
}

} // namespace tv::common
