/*
 * Reads booking periods from typed text or from a stored date, and gives "nothing" for input that
 * is no valid period.
 */
#include "common/Boekingsperiode.h"

#include <QtCore/QDate>

namespace tv::common {

std::optional<int> LeesBoekingsperiode(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // toInt alone would accept a sign, so "+5" and "-0" have to be refused here. "07" gives 7;
    // "16" passes this loop and fails IsBoekingsperiode.
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int p = t.toInt(&ok);
    if (!ok || !IsBoekingsperiode(p))
        return std::nullopt;
    return p;
}

std::optional<int> PeriodeVanDatum(const QString& opgeslagenDatum, const QString& boekjaar)
{
    const QDate d = QDate::fromString(opgeslagenDatum, QStringLiteral("yyyyMMdd"));
    if (opgeslagenDatum.size() != 8 || !d.isValid())
        return std::nullopt;
    // left(4) is the year because the length was checked above: "20120315" gives 3 for "2012" and
    // nothing for "2013".
    if (!boekjaar.trimmed().isEmpty() && boekjaar.trimmed() != opgeslagenDatum.left(4))
        return std::nullopt;
    return d.month();
}

QString OnjuistePeriodeMelding() { return QStringLiteral("Er is geen correcte boekingsperiode ingegeven."); }

std::optional<Weigering> PeriodeveldWeigering(const QString& tekst)
{
    if (tekst.trimmed().isEmpty() || LeesBoekingsperiode(tekst))
        return std::nullopt;
    return Weigering{OnjuistePeriodeMelding()};
}

} // namespace tv::common
