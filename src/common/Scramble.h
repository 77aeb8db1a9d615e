// The scrambling of the program's scrambled text files (the sister product's password
// file, the last-backup record): every character code (Windows ANSI) times the scramble
// factor, then the characters reversed. The scrambled text holds one character per byte
// (code 0 to 255).
#pragma once

#include <QtCore/QString>

namespace tv::common {

inline constexpr int ScrambleFactor = 2;
// A character whose code times the factor exceeds 255, or that the code page lacks, is
// stored as a scrambled "?".
QString ScrambleText(const QString& text);
QString UnscrambleText(const QString& text);
// True when every character of `text` can be scrambled.
bool IsScrambleBaar(const QString& text);

} // namespace tv::common
