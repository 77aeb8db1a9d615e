// The small text helpers of the bank statements: the split of a line of quoted comma fields,
// the amount at the start of a text, the digits test, the character class of the number
// groups, the number groups of a description and the zeros in front of a number.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

namespace tv::banking {

// The fields of one statement line, from entry 1 on; entry 0 stays empty.
using RegelVelden = std::array<QString, 100>;

// A line of comma-separated fields: a field that starts with a double quote runs to the next
// double quote (commas kept, a doubled quote is no escape) and the comma after it is skipped;
// any other field runs to the next comma, so two commas in a row give an empty field. Runs of
// blanks inside a field become one blank. At most 99 fields are kept; later ones are dropped.
RegelVelden SplitsCSVRegel(const QString& regel);

// The most fields a statement line may have.
inline constexpr std::size_t MaxVelden = 99;

// The same split with every field as it stands (blanks kept), for the formats that refuse a
// line of more than 99 fields: nothing then. The first field is element 0.
std::optional<std::vector<QString>> SplitsKommaVelden(const QString& regel);

// The amount at the start of a text: digits with at most one decimal sign ("," or "."), up to
// the first other character, rounded to the cent. `BedragEindPositie` is the position (from
// 1) of the amount's last character, 0 when the text does not start with a digit; the amount
// is then 0. `teGroot` tells that the digits make an amount beyond the largest the program
// keeps (the amount is then 0).
struct GelezenBedrag {
    Currency bedrag;
    int BedragEindPositie = 0;
    bool teGroot = false;
};
GelezenBedrag HaalBedragUitTekst(const QString& tekst);

// True when the text is not empty and holds only the digits 0 to 9.
bool IsCijferTekst(const QString& tekst);

// True when the text's first character is one of * + , - . / the digits : ; or a backslash.
bool IsNummerTeken(const QString& tekst);

// The number groups of a description: every run of two or more characters of IsNummerTeken
// (a "/" first counts as a blank), each of them with every character but a digit as a blank,
// joined by "/" ("FACTUUR 12345 RELATIE 678" gives "12345/678", "NR 7" nothing). A statement
// of the bank SKG gives no groups.
QString HaalNummersUitTekst(const QString& tekst, bool skg);

// The text from its first character that is not "0" on ("000120" gives "120"); a text of
// zeros only, or an empty one, gives an empty text. Blanks in front are kept.
QString StripVoorloopnullen(const QString& tekst);

} // namespace tv::banking
