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
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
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
        if (c == u'\r' && i + 1 < tekst.size() && tekst[i + 1] == u'\n')
            ++i;
        begin = i + 1;
    }
    if (begin < tekst.size())
        regels << tekst.mid(begin).toString();
    return regels;
}

} // namespace tv::common
