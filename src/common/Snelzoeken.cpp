/*
 * Finds the first row whose text starts with what was typed, scanning the rows in order. The list
 * form copies one column and hands it to EersteTreffer. The two-column form tries the first column
 * for a numeric text, falls back on the second, and reads its cells through a callback.
 */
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
    // NumeriekeWaarde stops at a blank, so " 12" counts as 0 here and goes to the descriptions.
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
    // The lambda holds rijen by reference, which is enough because it is called only during this
    // search.
    return ZoekNummerOfTekst(
        rijen.size(), [&](std::size_t i, int kolom) { return kolom == 0 ? rijen[i].first : rijen[i].second; }, tekst);
}

Zoektreffer ZoekNummerOfTekst(std::size_t n, const std::function<QString(std::size_t, int)>& cel, const QString& tekst)
{
    const QString getrimd = tekst.trimmed();
    if (getrimd.isEmpty())
        return {};
    Zoektreffer t;
    // leadingNumber skips blanks in front but the comparison keeps them, so " 12" matches only a
    // first column that itself starts with a blank.
    if (leadingNumber(tekst) > 0)
        for (std::size_t i = 0; i < n && t.rij < 0; ++i)
            if (cel(i, 0).startsWith(tekst, Qt::CaseInsensitive))
                t.rij = int(i);
    for (std::size_t i = 0; i < n && t.rij < 0; ++i)
        if (QStringView(cel(i, 1)).trimmed().startsWith(getrimd, Qt::CaseInsensitive))
            t.rij = int(i);
    if (t.rij >= 0) {
        const auto i = std::size_t(t.rij);
        t.exact = cel(i, 0) == tekst || QStringView(cel(i, 1)).trimmed() == getrimd;
    }
    return t;
}

} // namespace tv::common
