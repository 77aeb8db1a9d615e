#include "common/Snelzoeken.h"

#include "common/Tekst.h"

namespace tv::common {

int EersteTreffer(const std::vector<QString>& lijst, const QString& tekst, bool zonderHoofdletters)
{
    if (tekst.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = zonderHoofdletters ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (std::size_t i = 0; i < lijst.size(); ++i)
        if (lijst[i].startsWith(tekst, cs))
            return int(i);
    return -1;
}

int ZoekInLijst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst)
{
    return ZoekInLijst(rijen, tekst, NumeriekeWaarde(tekst) > 0);
}

int ZoekInLijst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst, bool opNummer)
{
    const QString getrimd = tekst.trimmed();
    if (getrimd.isEmpty())
        return -1;
    std::vector<QString> kolom;
    kolom.reserve(rijen.size());
    for (const auto& [nummer, omschrijving] : rijen)
        kolom.push_back(opNummer ? nummer : omschrijving);
    return EersteTreffer(kolom, opNummer ? tekst : getrimd);
}

Zoektreffer ZoekNummerOfTekst(const std::vector<std::pair<QString, QString>>& rijen, const QString& tekst)
{
    const QString getrimd = tekst.trimmed();
    if (getrimd.isEmpty())
        return {};
    Zoektreffer t;
    if (leadingNumber(tekst) > 0)
        for (std::size_t i = 0; i < rijen.size() && t.rij < 0; ++i)
            if (rijen[i].first.startsWith(tekst, Qt::CaseInsensitive))
                t.rij = int(i);
    for (std::size_t i = 0; i < rijen.size() && t.rij < 0; ++i)
        if (rijen[i].second.trimmed().startsWith(getrimd, Qt::CaseInsensitive))
            t.rij = int(i);
    if (t.rij >= 0) {
        const auto& [nummer, tweede] = rijen[std::size_t(t.rij)];
        t.exact = nummer == tekst || tweede.trimmed() == getrimd;
    }
    return t;
}

} // namespace tv::common
