#include "common/BtwPercentage.h"

namespace tv {

Currency LeesBTWPercentage(const QString& tekst)
{
    int i = 0;
    const int n = int(tekst.size());
    while (i < n && (tekst[i] == u' ' || tekst[i] == u'\t'))
        ++i;
    bool negatief = false;
    if (i < n && (tekst[i] == u'-' || tekst[i] == u'+')) {
        negatief = tekst[i] == u'-';
        ++i;
    }
    std::int64_t heel = 0;
    std::int64_t fractie = 0;
    int decimalen = 0;
    bool inFractie = false;
    for (; i < n; ++i) {
        const QChar c = tekst[i];
        if (c.isDigit() && c.unicode() < 128) {
            const int d = c.unicode() - '0';
            if (!inFractie) {
                if (heel > 100'000'000'000LL) // far beyond any rate: stop growing
                    break;
                heel = heel * 10 + d;
            } else if (decimalen < 4) {
                fractie = fractie * 10 + d;
                ++decimalen;
            }
        } else if ((c == u',' || c == u'.') && !inFractie) {
            inFractie = true;
        } else {
            break;
        }
    }
    while (decimalen < 4) {
        fractie *= 10;
        ++decimalen;
    }
    const std::int64_t raw = heel * Currency::Scale + fractie;
    return Currency::fromRaw(negatief ? -raw : raw);
}

bool IsNulTarief(const QString& tekst)
{
    return LeesBTWPercentage(tekst).isZero();
}

} // namespace tv
