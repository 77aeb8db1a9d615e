/*
 * Reads the VAT codes from BTWKodering, either the whole list in key order or one code by its
 * bound number, with each row mapped to a BTWKoderingRij.
 */
#include "common/tabellen/BTWKoderingen.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::vector<BTWKoderingRij> LeesBTWKoderingen(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT * FROM BTWKodering ORDER BY BTWKODE"));
    return AlleRijen<BTWKoderingRij>(q);
}

std::optional<BTWKoderingRij> LeesBTWKodering(db::Database& d, int code)
{
    auto q = d.query(QStringLiteral("SELECT * FROM BTWKodering WHERE BTWKODE = ?"), {code});
    return EersteRij<BTWKoderingRij>(q);
}

} // namespace tv::tabellen
