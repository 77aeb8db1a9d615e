/*
 * Multiplies character codes and reverses their order, then divides and reverses again to read
 * them. Only text that passes IsScrambleBaar comes back unchanged; other characters return as "?".
 */
#include "common/Scramble.h"

#include "common/Ansi.h"

namespace tv::common {

namespace {

// With factor 2 the highest code that passes is 127, stored as 254.
bool scrambleBaar(int code) { return code >= 0 && code * ScrambleFactor <= 255; }

} // namespace

QString ScrambleText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        int c = AnsiCode(text.at(i));
        if (!scrambleBaar(c))
            c = '?';
        out += QChar(char16_t(c * ScrambleFactor));
    }
    return out;
}

QString UnscrambleText(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const int c = text.at(i).unicode() & 0xFF;
        // Divided by the factor, rounded to the nearest whole number, a half to the even one.
        int q = c / ScrambleFactor;
        const int rest = c % ScrambleFactor;
        // With factor 2 an odd code is a half: 131 gives 65.5 and becomes 66, 133 gives 66.5 and
        // stays 66.
        if (rest * 2 > ScrambleFactor || (rest * 2 == ScrambleFactor && (q % 2) == 1))
            ++q;
        bytes += char(q);
    }
    return VanAnsi(bytes);
}

bool IsScrambleBaar(const QString& text)
{
    for (const QChar c : text)
        if (!scrambleBaar(AnsiCode(c)))
            return false;
    return true;
}

} // namespace tv::common
