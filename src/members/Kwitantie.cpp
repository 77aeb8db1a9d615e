/*
 * Turns the typed receipt date into its display form and reads the Bible-text address from the
 * per-user registry, with a default.
 */
#include "members/Kwitantie.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "platform/registry/Registry.h"

namespace tv::members {

using namespace tv::common;

std::optional<QString> KwitantieDatumNaBewerken(const Session& s, const QString& invoer)
{
    // An empty field is a valid answer, so it returns before CheckDatum and differs from nullopt.
    if (invoer.isEmpty())
        return QString();
    QString tekst = invoer;
    QString resultaat;
    if (!CheckDatum(s, tekst, resultaat, false))
        return std::nullopt;
    return FormatDatum(ConvertDatum(resultaat, true));
}

QString BijbeltekstURL(const Session& s)
{
    // A stored value of only blanks counts as not set.
    const QString adres =
        s.registry.GetRegistryValue(registry::HKEY_CURRENT_USER, RegistrySleutel, BijbeltekstURLNaam).trimmed();
    return adres.isEmpty() ? StandaardBijbeltekstURL : adres;
}

} // namespace tv::members
