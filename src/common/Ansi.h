// The Windows code page 1252 in which the program's plain files are written (code lists,
// the log file): one byte a character.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

namespace tv::common {

// The character's code in the code page (0 to 255), or -1 when the code page lacks it.
int AnsiCode(QChar c);
// The character of a code (0 to 255).
QChar AnsiTeken(unsigned char code);
// Text to bytes; a character the code page lacks becomes "?".
QByteArray NaarAnsi(const QString& text);
// True when every character of the text has a code in the code page.
bool IsAnsi(const QString& text);
// Bytes to text.
QString VanAnsi(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8 (no overlong form, no surrogate, nothing past
// U+10FFFF); plain ASCII is.
bool IsUtf8(QByteArrayView bytes);
// The text of a plain text file the user chose: UTF-8 when the bytes are valid UTF-8 (a
// byte-order mark dropped), else Windows-1252. Every reader of such a file decodes it so.
QString VanBestandstekst(const QByteArray& bytes);

// The lines of a text file's text: each ends at CR LF, CR or LF; a last line without an end
// counts, and an end at the very end gives no empty line after it.
QStringList Tekstregels(QStringView tekst);

} // namespace tv::common
