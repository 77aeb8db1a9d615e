#include "common/Boekingsperiode.h"

namespace tv::common {

std::optional<int> LeesBoekingsperiode(const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const int p = t.toInt(&ok);
    if (!ok || !IsBoekingsperiode(p))
        return std::nullopt;
    return p;
}

QString OnjuistePeriodeMelding() { return QStringLiteral("Er is geen correcte boekingsperiode ingegeven."); }

} // namespace tv::common
