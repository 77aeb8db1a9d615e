/*
 * Turns the stored text of a VAT rate into a number and tells whether it amounts to zero.
 */
#include "common/BtwPercentage.h"

namespace tv::common {

std::optional<double> LeesBTWPercentage(const QString& tekst)
{
    QString t = tekst.trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    // Trimmed again for a blank before the sign: "21,00 %" becomes "21,00".
    t = t.trimmed();
    if (t.isEmpty())
        return 0.0;
    if (t.count(u',') + t.count(u'.') > 1)
        return std::nullopt;
    t.replace(u',', u'.');
    for (const QChar c : t)
        if (!c.isDigit() && c != u'.')
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || v < 0.0 || v > 100.0)
        return std::nullopt;
    return v;
}

bool IsNulTarief(const QString& tekst)
{
    return LeesBTWPercentage(tekst).value_or(0.0) == 0.0;
}

} // namespace tv::common
