/*
 * Turns columns of a query into typed values: VeldLezer maps field names to column numbers, and
 * the zetVeld overloads copy one column into a member. RijLezer in the header relies on both. The
 * last function builds the SQL and values for finding rows by bank account.
 */
#include "common/tabellen/Velden.h"

#include "common/Bankrekening.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"

namespace tv::tabellen {

VeldLezer::VeldLezer(const db::Query& q) : q_(q)
{
    // If two columns share a name, the later one wins, as insert replaces the earlier entry.
    for (int c = 0; c < q.columnCount(); ++c)
        kolommen_.insert(q.columnName(c).toLower(), c);
}

int VeldLezer::kolom(const char* veld) const
{
    if (const auto it = gevraagd_.constFind(veld); it != gevraagd_.cend())
        return it.value();
    const QString naam = QString::fromLatin1(veld);
    const int c = kolommen_.value(naam.toLower(), -1);
    // The same name may arrive from a literal at another address, which misses the cache; this
    // check keeps it from being listed twice.
    if (c < 0 && !afwezig_.contains(naam))
        afwezig_ << naam;
    // A -1 is cached too, so an absent field is looked up by name only once per literal.
    gevraagd_.insert(veld, c);
    return c;
}

void VereisVelden(const QStringList& afwezig, std::initializer_list<const char*> velden)
{
    // This comparison heeds case, unlike kolom, so spell the names as the row's list does.
    for (const char* veld : velden)
        if (afwezig.contains(QString::fromLatin1(veld)))
            throw db::DbError(db::DbError::Kind::NoSuchField,
                              QStringLiteral("Het veld '%1' bestaat niet.").arg(QString::fromLatin1(veld)));
}

db::Value VeldLezer::waarde(const char* veld) const
{
    const int c = kolom(veld);
    return c < 0 ? db::Value() : q_.value(c);
}

void VeldLezer::lees(const char* veld, QString& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, int& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, bool& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void VeldLezer::lees(const char* veld, Currency& doel) const
{
    if (const int c = kolom(veld); c >= 0)
        zetVeld(q_, c, doel);
}

void zetVeld(const db::Query& q, int kolom, QString& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, int& doel)
{
    // Goes through a 64-bit number, as stored integers can be that wide, then narrows to int.
    if (std::int64_t n = 0; q.read(kolom, n))
        doel = static_cast<int>(n);
}

void zetVeld(const db::Query& q, int kolom, bool& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, double& doel)
{
    if (!q.isNull(kolom))
        doel = q.value(kolom).toDouble();
}

void zetVeld(const db::Query& q, int kolom, std::int64_t& doel) { q.read(kolom, doel); }

void zetVeld(const db::Query& q, int kolom, Currency& doel) { q.read(kolom, doel); }

RekeningZoekopdracht RekeningZoekopdrachtVan(db::Database& d, const QString& tabel, const QString& kolommen,
                                             std::initializer_list<const char*> rekeningkolommen, const QString& iban)
{
    const QString gekozen = kolommen + QStringLiteral(", rowid");
    RekeningZoekopdracht z;
    const QStringList vormen = common::RekeningZoekvormen(iban);
    if (vormen.isEmpty()) {
        // Still a valid statement with the same columns, but without rows or parameters, so
        // callers need no special case.
        z.sql = QStringLiteral("SELECT %1 FROM \"%2\" WHERE 0").arg(gekozen, tabel);
        return z;
    }
    const db::TableInfo& info = d.tableInfo(tabel);
    const QString plekken = QStringList(vormen.size(), QStringLiteral("?")).join(u',');
    QStringList delen;
    for (const char* k : rekeningkolommen) {
        const QString kolom = QLatin1String(k);
        QString index;
        const int nr = info.columnIndex(kolom);
        // Only an index on this column alone qualifies. Its name comes from the file itself,
        // because SQLite refuses a statement whose INDEXED BY names an unknown index.
        for (const db::IndexInfo& ix : info.indexes)
            if (ix.columns.size() == 1 && ix.columns.front() == nr)
                index = QStringLiteral(" INDEXED BY \"%1\"").arg(ix.sqliteName);
        delen << QStringLiteral("SELECT %1 FROM \"%2\"%3 WHERE \"%4\" IN (%5)").arg(gekozen, tabel, index, kolom, plekken);
        // Each part has its own placeholders, so the forms are repeated per column: 2 columns and
        // 3 forms give 6 values.
        for (const QString& f : vormen)
            z.waarden.emplace_back(f);
    }
    // "A, B" has one comma, hence two columns, and the rowid is the third: 1 + 2 = 3. A comma
    // inside an expression would upset this count.
    const int rowid = int(kolommen.count(u',')) + 2;
    // UNION drops the duplicate when a row matches in two account columns; the rowid keeps
    // different rows with equal contents apart.
    z.sql = delen.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1, %1").arg(rowid);
    return z;
}

} // namespace tv::tabellen
