/*
 * Reads relations from RelatieGegevens: one complete row, whether rows exist, the ordered list,
 * and the rows whose key begins with a text. The select list and the reading of a complete row
 * both come from bezoekVelden, so names and positions cannot drift apart. A RelatieIndex is
 * translated to a fixed column name that is put into the SQL text, while searched values are bound
 * as parameters. RelnrSleutel brings a typed number into the padded form without touching the
 * database.
 */
#include "relations/Relatie.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <type_traits>

namespace tv::relations {

namespace {

// The key column of each index (fixed names, never input).
QString kolom(RelatieIndex index)
{
    switch (index) {
    case RelatieIndex::PrimaryKey: return QStringLiteral("relnr");
    case RelatieIndex::Bedrijfsnaam: return QStringLiteral("bedrijfsnaam");
    case RelatieIndex::BedrijfsWoonplaats: return QStringLiteral("Bedrijfswoonplaats");
    case RelatieIndex::PostcodeHuisnrIndex: return QStringLiteral("PostcodeHuisnrIndex");
    }
    // A value outside the enumeration still gives an existing column, as the result goes straight
    // into the SQL.
    return QStringLiteral("relnr");
}

const QString& alleVelden()
{
    static const QString lijst = [] {
        QStringList namen;
        // The visitor needs an object to walk over; only the field names are used, and the joined
        // list is built once.
        Relatie r;
        bezoekVelden(r, [&](const char* naam, auto&) { namen << u'"' + QLatin1String(naam) + u'"'; });
        return namen.join(QStringLiteral(", "));
    }();
    return lijst;
}

std::vector<RelatieRegel> regels(db::Query& q)
{
    // Expects the number in column 0 and the name in column 1, and reads the query to its end.
    std::vector<RelatieRegel> uit;
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString()});
    return uit;
}

// A prefix for which the NOCASE order of the index gives a key range: plain ASCII whose
// last character can be stepped up.
bool asciiBereik(const QString& begin)
{
    // The upper limit leaves out 0x7f, so that the last character can go up by one and still be
    // ASCII: "~" becomes 0x7f. An empty text gives no range.
    for (QChar c : begin)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            return false;
    return !begin.isEmpty();
}

} // namespace

QString indexNaam(RelatieIndex index)
{
    switch (index) {
    case RelatieIndex::PrimaryKey: return QStringLiteral("PrimaryKey");
    case RelatieIndex::Bedrijfsnaam: return QStringLiteral("Bedrijfsnaam");
    case RelatieIndex::BedrijfsWoonplaats: return QStringLiteral("BedrijfsWoonplaats");
    case RelatieIndex::PostcodeHuisnrIndex: return QStringLiteral("PostcodeHuisnrIndex");
    }
    return QStringLiteral("PrimaryKey");
}

// With six positions "12a" gives "000012", and "abc" or "1234567" gives an empty text. With zero
// positions there is no padding or length limit, so "0012" gives "12".
QString RelnrSleutel(const QString& getypt, int positiesRelnr)
{
    const QString t = getypt.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n) >= u'0' && t.at(n) <= u'9')
        ++n;
    if (n == 0)
        return {};
    QString cijfers = t.left(n);
    // Zeros go before the length is checked, so "0000012" still fits six positions. One digit
    // always stays, which keeps "0" from becoming empty.
    while (cijfers.size() > 1 && cijfers.startsWith(u'0'))
        cijfers.remove(0, 1);
    if (positiesRelnr <= 0)
        return cijfers;
    if (cijfers.size() > positiesRelnr)
        return {};
    return QString(positiesRelnr - cijfers.size(), u'0') + cijfers;
}

std::optional<Relatie> LeesRelatie(db::Database& db, const QString& relnr)
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM RelatieGegevens WHERE relnr = ? ORDER BY rowid LIMIT 1").arg(alleVelden());
    auto q = db.query(sql, {relnr});
    if (!q.next())
        return std::nullopt;
    Relatie r;
    // Counts along with the visitor, which passes the fields in the same order in which alleVelden
    // named the columns.
    int kol = 0;
    bezoekVelden(r, [&](const char*, auto& veld) {
        using T = std::decay_t<decltype(veld)>;
        const db::Value v = q.value(kol++);
        // The choice is made at compile time for each field type, because an assignment that does
        // not suit the type would not compile. What is not text, bool or Currency is read as an
        // int.
        if constexpr (std::is_same_v<T, QString>)
            veld = v.toString();
        else if constexpr (std::is_same_v<T, bool>)
            veld = v.toBool();
        else if constexpr (std::is_same_v<T, Currency>)
            veld = v.toCurrency();
        else
            veld = int(v.toInt());
    });
    return r;
}

bool BestaatRelatie(db::Database& db, const QString& relnr)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM RelatieGegevens WHERE relnr = ?)"), {relnr});
    // EXISTS gives one row either way, so the answer is in the value and not in whether a row
    // came.
    return q.next() && q.integer(0) != 0;
}

bool HeeftRelaties(db::Database& db)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM RelatieGegevens)"));
    return q.next() && q.integer(0) != 0;
}

std::vector<RelatieRegel> RelatieLijst(db::Database& db, RelatieIndex volgorde)
{
    auto q = db.query(QStringLiteral("SELECT relnr, bedrijfsnaam FROM RelatieGegevens ORDER BY \"%1\", rowid")
                          .arg(kolom(volgorde)));
    return regels(q);
}

std::vector<RelatieRegel> ZoekRelaties(db::Database& db, RelatieIndex index, const QString& begin)
{
    if (begin.isEmpty())
        return RelatieLijst(db, index);
    const QString k = kolom(index);
    const QString gezocht = begin.toLower();
    std::vector<RelatieRegel> uit;
    // A plain prefix reads only its key range of the index; any other text reads the whole
    // index. Both compare the prefix in lower case below.
    const bool bereik = asciiBereik(gezocht);
    QString sql = QStringLiteral("SELECT relnr, bedrijfsnaam, \"%1\" FROM RelatieGegevens").arg(k);
    std::vector<db::Value> params;
    if (bereik) {
        // The upper bound is the prefix with its last character raised: "de" reads from "de" up
        // to, not including, "df".
        QString boven = gezocht;
        boven[boven.size() - 1] = QChar(boven.at(boven.size() - 1).unicode() + 1);
        sql += QStringLiteral(" WHERE \"%1\" >= ? AND \"%1\" < ?").arg(k);
        params = {gezocht, boven};
    }
    sql += QStringLiteral(" ORDER BY \"%1\", rowid").arg(k);
    auto q = db.query(sql, params);
    const qsizetype n = gezocht.size();
    while (q.next()) {
        const QString sleutel = q.value(2).toString();
        // Needed after a range read as well: "@" is raised to "A", which NOCASE treats as "a", so
        // the range also holds keys that begin with characters such as "[".
        if (sleutel.size() >= n && sleutel.left(n).toLower() == gezocht)
            uit.push_back({q.value(0).toString(), q.value(1).toString()});
    }
    return uit;
}

} // namespace tv::relations
