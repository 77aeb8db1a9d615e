/*
 * Keeps the general information texts of the annual report in a database table, per Soort and box
 * number. Saving replaces all rows of one Soort, and reading returns them as a map. Both filter by
 * the same list of box numbers, and an empty text gets no row, so a box missing from the map has
 * no kept text.
 */
#include "annual/JaarrapportAlgemeen.h"

#include "common/SessieKern.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <algorithm>

namespace tv::annual {

const std::vector<int>& BewaardeAlgemeneVelden()
{
    // Must stay in ascending order, because Bewaard uses a binary search; 8 is not in the list.
    static const std::vector<int> velden = {4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    return velden;
}

namespace {

bool Bewaard(int veld)
{
    const std::vector<int>& v = BewaardeAlgemeneVelden();
    return std::binary_search(v.begin(), v.end(), veld);
}

} // namespace

std::map<int, QString> LeesAlgemeneGegevens(db::Database& d, Soort soort)
{
    std::map<int, QString> uit;
    auto q = d.query(QStringLiteral("SELECT Veld, Tekst FROM JaarrapportAlgemeen WHERE Soort = ? ORDER BY Veld"),
                     {db::Value(int(soort))});
    while (q.next()) {
        const int veld = int(q.integer(0));
        const QString tekst = q.value(1).toString();
        if (Bewaard(veld) && !tekst.isEmpty())
            uit[veld] = tekst;
    }
    return uit;
}

void BewaarAlgemeneGegevens(db::Database& d, Soort soort, const std::map<int, QString>& teksten)
{
    // Delete and inserts form one transaction, so the old texts are replaced only at the commit.
    db::Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM JaarrapportAlgemeen WHERE Soort = ?"), {db::Value(int(soort))});
    // A text is cut to its first 100 characters.
    for (const auto& [veld, tekst] : teksten)
        if (Bewaard(veld) && !tekst.isEmpty())
            d.execute(QStringLiteral("INSERT INTO JaarrapportAlgemeen (Soort, Veld, Tekst) VALUES (?, ?, ?)"),
                      {db::Value(int(soort)), db::Value(veld), db::Value(tekst.left(100))});
    t.commit();
}

QString AlgemeenNietBewaardTekst(const QString& reden)
{
    return QStringLiteral("De algemene informatie van de jaarrapportage kon niet worden bewaard; bij een volgende opening "
                          "staat de eerder bewaarde informatie er weer.")
           + common::CrLf + reden;
}

} // namespace tv::annual
