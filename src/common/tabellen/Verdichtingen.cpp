/*
 * Reads the grouping tables Hoofdverdichting and Subverdichting, either one row by its number or
 * the whole table sorted. Each function runs one SELECT and turns the result into row structs
 * through EersteRij or AlleRijen; nothing is kept between calls.
 */
#include "common/tabellen/Verdichtingen.h"

#include "common/tabellen/Velden.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::tabellen {

std::optional<HoofdverdichtingRij> LeesHoofdverdichting(db::Database& d, int nummer)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Hoofdverdichting WHERE Hoofdverdichting = ?"), {nummer});
    return EersteRij<HoofdverdichtingRij>(q);
}

std::vector<HoofdverdichtingRij> LeesHoofdverdichtingen(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Hoofdverdichting ORDER BY Hoofdverdichting"));
    return AlleRijen<HoofdverdichtingRij>(q);
}

std::optional<SubverdichtingRij> LeesSubverdichting(db::Database& d, int nummer)
{
    auto q = d.query(QStringLiteral("SELECT * FROM Subverdichting WHERE Subverdichting = ?"), {nummer});
    return EersteRij<SubverdichtingRij>(q);
}

std::vector<SubverdichtingRij> LeesSubverdichtingen(db::Database& d, SubverdichtingVolgorde volgorde)
{
    // IFNULL sorts a sub grouping without a link together with those whose link is 0, so the two
    // kinds mix in number order and come before links 1, 2 and up.
    auto q = d.query(volgorde == SubverdichtingVolgorde::Nummer
                         ? QStringLiteral("SELECT * FROM Subverdichting ORDER BY Subverdichting")
                         : QStringLiteral("SELECT * FROM Subverdichting ORDER BY IFNULL(HoofdLink, 0), Subverdichting"));
    return AlleRijen<SubverdichtingRij>(q);
}

} // namespace tv::tabellen
