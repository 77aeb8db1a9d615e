// Text helpers shared by every screen: zero-filling, counting and removing characters, the
// last part of a path, flag strings, fixed-width alignment, the numeric text test and the
// selection range of the reports.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace tv::common {

class Session;

// The number's decimal text with "0" in front up to the width ("7", 3 -> "007"); a number
// whose text is longer than the width gives an empty text; a negative number gets the
// zeros in front of its sign (-5, 4 -> "00-5").
QString PadLeftZeros(qint32 number, int width);

// The text without any occurrence of the character; an empty or longer "character"
// removes nothing.
QString RemoveChar(const QString& text, const QString& teken);
// The number of positions that hold the character; an empty character counts "X".
int CountChar(const QString& text, const QString& teken);
// True for the digits 0 to 9 (and no other script's digits, as QChar::isDigit takes them).
bool IsCijfer(QChar c);
// The number of digits 0 to 9 in the text.
int CountDigits(const QString& text);
// True when the text holds a digit 0 to 9.
bool ContainsDigit(const QString& text);
// The part after the last separator, trimmed (separator "" is a blank); a text without the
// separator comes back unchanged.
QString GetLastPart(const QString& text, const QString& scheidingsteken);

// Flag strings: one character a position, "X" set and "-" clear, position 1 first.
QString SetFlag(int positie, const QString& vlaggen, bool aan);
bool IsFlagSet(int positie, const QString& vlaggen);

// One blank for an empty text (stored text fields are never empty).
QString NullToBlank(const QString& text);
// The trimmed text in a field of the width: "L" left, "R" right (a longer text loses its
// first characters), "C" centred; any other mode gives "".
QString AlignText(const QString& text, int breedte, const QString& modus);
// The x position at which the text starts when centred in a band of the width, measured
// with the print output's own text width (in its units). A text of several lines (CR LF, LF
// or CR between them) is measured by its widest line, so its lines all start at that x.
int GetCenterX(const QString& text, int breedte, const std::function<double(const QString&)>& tekstBreedte);
// The trimmed text left-aligned in exactly that many characters (cut when longer).
QString PadFixed(const QString& text, int lengte);

// True when the text consists of digits; unless strict, the session's decimal and
// thousands separators of numbers may stand anywhere. An empty text is not numeric.
bool IsNumeriek(const Session& s, const QString& text, bool strikt);
// True when the text is not empty and holds only the digits 0 to 9 (IsNumeriek strict).
bool AlleenCijfers(const QString& text);
// True when the value lies between the selection limits the user typed (an empty limit is
// no limit): numbers compare as numbers, codes with a common beginning by their numeric
// remainder, anything else as text in upper case.
bool InBereik(const Session& s, const QString& waarde, const QString& onder, const QString& boven);
// The number formed by the digits at the start of the text, one "." as decimal point.
double NumeriekeWaarde(const QString& text);
// The number at the start of a text as the settings store holds numbers: blanks around it
// skipped, an optional sign, digits with one "." as decimal point; 0 when there is none.
double leadingNumber(const QString& text);
// A number as a printed report shows a printed number: one blank after it and, when it is not
// negative, one blank in front in the place of the sign (" 2023 ", "-1 ").
QString GetalAfdruk(double getal);

// Empties the 100 hand-over texts of the detail dialogs.
void ClearDialoogVelden(Session& s);

// Upper and lower case of one character at a time, so that the length never changes.
QString HoofdletterTekst(const QString& text);
QString KleineLetterTekst(const QString& text);

} // namespace tv::common
