#include "platform/db/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QtCore/QFile>

namespace tv::db {

namespace {

QString quoted(const QString& ident)
{
    return u'"' + QString(ident).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

const TableDef* findTableDef(const QString& table)
{
    for (const auto& t : schemaTables())
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Numbered steps from older layouts. Append; never change a step that has shipped.
const std::vector<Migration>& schemaMigrations()
{
    static const std::vector<Migration> steps = {
        {1, ""}, // the first layout
        // One account's mutations in booking-date order.
        {2, "CREATE INDEX IF NOT EXISTS \"GrootboekMutaties__GrootboekreknrDatum\" "
            "ON \"GrootboekMutaties\" (\"GrootboekReknr\", \"GrbrekBoekdatum\")"},
        // Documents under correction and the pending balance rebuild.
        {3, "CREATE TABLE IF NOT EXISTS \"CorrectieInBehandeling\" (\"Soort\" TEXT(1) COLLATE NOCASE, "
            "\"BoekstukNr\" TEXT(20) COLLATE NOCASE, \"DagboekKode\" SMALLINT DEFAULT 0, "
            "\"Gebruiker\" TEXT(50) COLLATE NOCASE, \"Computer\" TEXT(100) COLLATE NOCASE, "
            "\"Start\" TEXT(14) COLLATE NOCASE, \"Claimant\" TEXT(64) COLLATE NOCASE); "
            "CREATE UNIQUE INDEX IF NOT EXISTS \"CorrectieInBehandeling__PrimaryKey\" "
            "ON \"CorrectieInBehandeling\" (\"Soort\", \"BoekstukNr\")"},
        // The sums per account of chosen cost centres read this index alone.
        {4, "CREATE INDEX IF NOT EXISTS \"GrootboekMutaties__KostenplaatsSaldo\" "
            "ON \"GrootboekMutaties\" (\"Kostenplaats\", \"GrootboekReknr\", \"DCKode\", \"Bedrag\")"},
    };
    return steps;
}

int schemaVersion() { return schemaMigrations().back().version; }

QString declaredType(const FieldDef& f)
{
    switch (f.kind) {
    case FieldKind::Text: return QStringLiteral("TEXT(%1)").arg(f.size > 0 ? f.size : 255);
    case FieldKind::Memo: return QStringLiteral("LONGTEXT");
    case FieldKind::Byte: return QStringLiteral("TINYINT");
    case FieldKind::Int16: return QStringLiteral("SMALLINT");
    case FieldKind::Int32: return QStringLiteral("INT");
    case FieldKind::Currency: return QStringLiteral("CURRENCY");
    case FieldKind::Boolean: return QStringLiteral("BOOLEAN");
    case FieldKind::Double: return QStringLiteral("DOUBLE");
    case FieldKind::Date8: return QStringLiteral("TEXT(8)");
    }
    return QStringLiteral("TEXT");
}

QString sqliteIndexName(const QString& table, const QString& index)
{
    return table + QStringLiteral("__") + index;
}

QStringList createStatements(const TableDef& t)
{
    QStringList out;
    QStringList cols;
    for (const auto& f : t.fields) {
        QString c = quoted(QLatin1String(f.name)) + u' ' + declaredType(f);
        const bool text = f.kind == FieldKind::Text || f.kind == FieldKind::Memo || f.kind == FieldKind::Date8;
        if (text)
            c += QStringLiteral(" COLLATE NOCASE"); // text compares without case, as the program expects
        if (f.defaultSql)
            c += QStringLiteral(" DEFAULT ") + QLatin1String(f.defaultSql);
        cols << c;
    }
    out << QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(QLatin1String(t.name)), cols.join(QStringLiteral(", ")));
    for (const auto& ix : t.indexes) {
        QStringList keys;
        for (const char* k : ix.fields) {
            QString key = QLatin1String(k);
            const bool desc = key.startsWith(u'-');
            if (desc)
                key = key.mid(1);
            keys << quoted(key) + (desc ? QStringLiteral(" DESC") : QString());
        }
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                        quoted(sqliteIndexName(QLatin1String(t.name), QLatin1String(ix.name))),
                        quoted(QLatin1String(t.name)), keys.join(QStringLiteral(", ")));
    }
    return out;
}

void createDatabaseFile(const QString& path)
{
    auto db = Database::create(path);
    try {
        Transaction tx(*db);
        for (const auto& t : schemaTables())
            for (const auto& sql : createStatements(t))
                db->execute(sql);
        for (const auto& [table, sql] : initialRows())
            db->execute(QString::fromUtf8(sql));
        tx.commit();
        db->setUserVersion(schemaVersion());
    } catch (...) {
        db.reset();
        QFile::remove(path);
        throw;
    }
}

void migrate(Database& db)
{
    int version = db.userVersion();
    for (const auto& m : schemaMigrations()) {
        if (m.version <= version)
            continue;
        Transaction tx(db);
        if (m.sql && *m.sql)
            db.execute(QString::fromUtf8(m.sql));
        tx.commit();
        db.setUserVersion(m.version);
        version = m.version;
    }
}

} // namespace tv::db
