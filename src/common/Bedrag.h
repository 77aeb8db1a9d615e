// Amounts and numbers as text: the one display form of an amount ("1.234,50", "<1.234,50>"),
// numbers with a fixed count of decimals for percentages and rates, and the reading of an
// amount text back into a currency value. The separators are the session's.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>

namespace tv::common {

class Session;

// The largest amount the program shows and accepts: 9.999.999.999.999,99.
inline constexpr Currency MaxBedrag = Currency::fromRaw(99999999999999900LL);
// som + bedrag when it lies within -MaxBedrag..MaxBedrag, the amounts the program can show and
// post; nothing otherwise (an overflow of the 64 bits included). Every reader of an outside file
// adds its amounts with it and refuses the file whole when it gives nothing.
[[nodiscard]] std::optional<Currency> BedragSom(Currency som, Currency bedrag);
// A reader's refusal of such a file (within its own line or record message).
inline const QString TeGrootTotaalMelding = QStringLiteral("het totaal van de bedragen is te groot.");
// The message an amount field shows for an amount beyond it.
inline const QString BedragTeGrootMelding =
    QStringLiteral("Dit bedrag is te groot. Het grootste bedrag dat kan worden ingegeven is 9.999.999.999.999,99.");

// The display form of a typed text or a stored value: grouped thousands, two decimals (or
// whole units), a minus sign or angle brackets for a negative amount.
QString FormatBedrag(const Session& s, const QString& waarde, bool negatiefTussenHaken = false,
                     bool heleEenheden = false);
QString FormatBedrag(const Session& s, double waarde, bool negatiefTussenHaken = false, bool heleEenheden = false);
QString FormatBedrag(const Session& s, Currency waarde, bool negatiefTussenHaken = false, bool heleEenheden = false);

// A number with a fixed count of decimals (0 stands for 2), no grouping; a whole number
// above 1000 is "n/a" unless `geenLimiet`. Nothing for a text that is not a number.
std::optional<QString> FormatGetal(const Session& s, const QString& waarde, int decimalen = 0, bool geenLimiet = false);
std::optional<QString> FormatGetal(const Session& s, double waarde, int decimalen = 0, bool geenLimiet = false);

// An amount text (as FormatBedrag makes it, or as typed) read back with the monetary
// separators: nothing for a text that is not an amount or an amount beyond MaxBedrag.
std::optional<Currency> LeesBedrag(const Session& s, const QString& tekst);
// What an amount field holds when it is left, typed or pasted: the display form, thousands
// points ("1.157,30", "1.157": three digits after a single point are thousands), a keypad's
// point before one or two decimals ("1157.30", "12.5"). An empty field, or a minus sign
// alone, is zero. A text that is no amount ("1,157,30", "12-3") or an amount beyond MaxBedrag
// gives nothing and the message that says so; it is never read as another amount.
struct BedragInvoer {
    std::optional<Currency> bedrag;
    QString melding; // when there is no amount
    // The amount's text as typed with the decimal separator in place of a keypad's point
    // ("12.5" gives "12,5", "1.157" stays): the form every reader of the field reads as typed.
    QString tekst;
};
BedragInvoer LeesBedragInvoer(const Session& s, const QString& tekst);
// An amount field as a check or a save reads it (common/Veldwaarden.h, VeldBedragwaarde):
// whether it is empty, and its amount (zero when empty; nothing for a text that is no amount).
struct Bedragwaarde {
    bool leeg = true;
    std::optional<Currency> bedrag = Currency();
};

// The amount as its display form shows it: in cents, rounded up from the third decimal as
// FormatBedrag rounds (the fourth is never looked at); what a field holding the amount stands
// for, and what is posted of it.
Currency OpCentenAfgerond(Currency bedrag);
// A number (a quotient) as the amount its display form shows: its plain text of 15 significant
// digits in cents, rounded up from the third decimal; zero beyond MaxBedrag.
Currency OpCentenAfgerond(double waarde);

// A number text read with the separators of numbers; nothing when it is not a number. Its
// thousands separators are judged as an amount field's: "1.000" is 1000, a single one before
// one or two digits is the decimal separator ("2.5" is 2,5), any other grouping is no number
// ("0.500", "1.2345", "2.5.0").
std::optional<double> LeesGetal(const Session& s, const QString& tekst);

// `deel` as a percentage of `geheel` through FormatGetal, or "" when either is empty or zero.
QString FormatPercentage(const Session& s, const QString& deel, const QString& geheel);

// A number in its plain decimal text form with the given decimal separator ("1234,5").
QString PlatteGetalTekst(double waarde, const QString& decimaalTeken);
// A currency value as plain text, exactly: a leading "-", the digits, the decimal separator and
// only the decimals that are not zero ("100,5", "-1250", "0"); no grouping.
QString PlatteBedragTekst(Currency bedrag, QChar decimaalTeken);

// A ratio, share, average or margin: the numerator divided by the divisor, nothing when the
// divisor is zero. Each caller keeps its own rounding and form; a cell whose quotient is
// nothing shows NietVanToepassing.
std::optional<double> Verhouding(std::int64_t teller, std::int64_t noemer);
std::optional<double> Verhouding(Currency teller, Currency noemer);
std::optional<double> Verhouding(double teller, double noemer);
inline const QString NietVanToepassing = QStringLiteral("n.v.t.");
// The quotient in the caller's form, or NietVanToepassing when there is none.
template <class Vorm>
QString VerhoudingTekst(const std::optional<double>& quotient, Vorm&& vorm)
{
    return quotient ? QString(vorm(*quotient)) : NietVanToepassing;
}

} // namespace tv::common
