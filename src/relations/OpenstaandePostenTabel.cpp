#include "relations/OpenstaandePostenTabel.h"


namespace tv::relations {

std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd)
{
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot)
{
    const auto van = OpgeslagenDatum(yyyymmdd);
    if (!van)
        return std::nullopt;
    return int(van->daysTo(tot));
}

std::optional<int> OuderdomTotBetaling(const OpenstaandePost& p, const QDate& vandaag)
{
    // A payment date counts when its leading number is not zero ("00000000" is none).
    bool betaald = false;
    for (QChar c : p.Betaaldatum.trimmed()) {
        if (!c.isDigit())
            break;
        if (c != u'0') {
            betaald = true;
            break;
        }
    }
    if (!betaald)
        return DagenSinds(p.Faktuurdatum, vandaag);
    const auto eind = OpgeslagenDatum(p.Betaaldatum);
    if (!eind)
        return std::nullopt;
    return DagenSinds(p.Faktuurdatum, *eind);
}

} // namespace tv::relations
