#include "relations/OpenstaandePostenTabel.h"


namespace tv::relations {

std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd)
{
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return std::nullopt;
    // Eight digits read by hand: this runs for every item of a selection.
    int cijfers[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        cijfers[i] = c - u'0';
    }
    const QDate d(cijfers[0] * 1000 + cijfers[1] * 100 + cijfers[2] * 10 + cijfers[3], cijfers[4] * 10 + cijfers[5],
                  cijfers[6] * 10 + cijfers[7]);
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
