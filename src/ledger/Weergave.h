// Display forms the chart-of-accounts screens show: amounts, the realised percentage and
// dates. Pure functions over plain values.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace tv {

// An amount with two decimals (rounded half away from zero), grouped by threes:
// "1.234,50", "-1.000,00", "0,00".
QString BedragTekst(Currency bedrag, const QString& decimaal = QStringLiteral(","),
                    const QString& duizend = QStringLiteral("."));

// The realised percentage as the panel shows it: "150,00", "33,33" (cut, not rounded),
// "-500,00"; "n/a" for a whole number beyond 1000 either way or a negative number with
// decimals below -10000.
QString PercentageTekst(Currency percentage, const QString& decimaal = QStringLiteral(","),
                        const QString& duizend = QStringLiteral("."));

// A stored date "yyyymmdd" as "5 mrt 2012"; day "00" gives "mrt 2012", year "0000" "".
QString DatumTekst(const QString& opgeslagen);

// The date typed in the new account's date field as "yyyymmdd": "5 mrt 2012", "05-03-2012",
// "5-3-2012" or "05032012"; an empty text gives today; anything else nullopt.
std::optional<QString> LeesDatumInvoer(const QString& tekst, const QDate& vandaag);

} // namespace tv
