// The amounts as a Dutch treasurer types them, key by key, with what each must give in any
// amount field: its amount, or the refusal that keeps the text (a text with two decimal
// parts is no amount, and never another amount).
#pragma once

#include "support/Bedragen.h"

#include <QtCore/QString>
#include <optional>

namespace tv::test {

struct GetyptBedrag {
    const char* getypt;
    std::optional<Currency> bedrag; // nothing: refused
};

inline const GetyptBedrag GetypteBedragen[] = {
    {"1.157,30", euro(1157.30)}, {"1.210,00", euro(1210)},       {"12.5", euro(12.5)},
    {"1.157", euro(1157)},       {"1,157,30", std::nullopt},     {"-1.000,01", euro(-1000.01)},
    // A group of three after a zero is no thousands group: refused as ".500" is.
    {"0.500", std::nullopt},     {"0.001", std::nullopt},
    // A keypad's point before the decimals: half a euro, never five.
    {".5", euro(0.5)},
};

// The refusal of a text that is no amount.
inline QString GeenBedragMelding(const char* getypt)
{
    return QStringLiteral("\"%1\" is geen bedrag. Geef het bedrag op als 1.157,30 of 1157,30.").arg(QLatin1String(getypt));
}

} // namespace tv::test
