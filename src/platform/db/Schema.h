// The layout of the administration database: every table with its fields in stored order
// and its named indexes, and the numbered migrations from older layouts.
//
// A new database is made from the tables as listed here and stamped with the newest
// migration number (PRAGMA user_version). A later change to a table is made twice: in the
// table's definition here, and as a new migration that brings an older file to the same
// layout. Opening a file applies the migrations it lacks.
#pragma once

#include <QtCore/QString>
#include <vector>

namespace tv::db {

class Database;

enum class FieldKind {
    Text,     // text of at most `size` characters
    Memo,     // long text
    Byte,     // 0..255
    Int16,
    Int32,
    Currency, // ten-thousandths in an INTEGER
    Boolean,  // 0 / 1
    Double,
    Date8,    // text "yyyymmdd" (8 characters)
};

struct FieldDef {
    const char* name;
    FieldKind kind;
    int size = 0;                     // Text: maximum length
    const char* defaultSql = nullptr; // SQL literal of the column default, or none
};

struct IndexDef {
    const char* name;                 // the index name the program uses ("PrimaryKey")
    std::vector<const char*> fields;  // key fields in order; "-Name" sorts that field descending
    bool unique = false;
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

struct Migration {
    int version;      // the user_version the file has after this step
    const char* sql;  // statements run in one transaction
    void (*stap)(Database&) = nullptr; // a step SQL alone cannot say, run in that transaction after `sql`
};

// The 22 tables of "TresvanaDB.mdb", in the order the program opens them, then our own.
const std::vector<TableDef>& schemaTables();
const TableDef* findTableDef(const QString& table);

// Migrations in ascending version; version 1 is the first layout (no statements).
const std::vector<Migration>& schemaMigrations();
int schemaVersion();

// The declared SQLite type of a field kind ("TEXT(30)", "SMALLINT", "CURRENCY", ...).
QString declaredType(const FieldDef& f);
// The SQLite name of a named index of a table.
QString sqliteIndexName(const QString& table, const QString& index);
// CREATE TABLE and CREATE INDEX statements of one table.
QStringList createStatements(const TableDef& t);

// Makes a new database file at `path` with every table of the schema (fails when the file
// exists). Throws DbError.
void createDatabaseFile(const QString& path);
// Brings an open database to the newest layout.
void migrate(Database& db);

// How an open database of the newest layout differs from the program's layout, in Dutch
// ("" when it does not): a table, field or index more, less or other than the program's, a
// view or a trigger, or WAL mode. For a database that comes from outside (a backup).
QString SchemaAfwijking(Database& db);

} // namespace tv::db

namespace tv::db {
// Rows the initial database of "Data" holds: (table, INSERT statement).
const std::vector<std::pair<const char*, const char*>>& initialRows();
} // namespace tv::db
