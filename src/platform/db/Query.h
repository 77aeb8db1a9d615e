// Query: the rows of an SQL selection with bound parameters, read forward.
//
//   auto q = db.query("SELECT GrootboekReknr, SUM(Bedrag) FROM GrootboekMutaties "
//                     "WHERE Periodenummer BETWEEN ? AND ? GROUP BY 1", {1, 12});
//   while (q.next()) { q.value(0).toString(); q.currency(1); }
#pragma once

#include "platform/db/Value.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace tv::db {

class Database;

class Query {
public:
    Query(Database& db, const QString& sql, const std::vector<Value>& params);
    ~Query();
    Query(Query&& o) noexcept;
    Query& operator=(Query&&) = delete;
    Query(const Query&) = delete;

    // Moves to the next row; false at the end.
    bool next();
    int columnCount() const;
    QString columnName(int col) const;
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    // A column by its declared field kind where it reads a table field directly, else by
    // SQLite's storage class.
    Value value(int col) const;
    Value value(const QString& name) const;
    // The column as value(col).toString() gives it, nothing for a Null; a text is read without
    // a Value between (a reader of many rows reads every field this way).
    std::optional<QString> textUnlessNull(int col) const;
    // A column that holds currency ten-thousandths (a currency field or a SUM of them).
    tv::Currency currency(int col) const;
    std::int64_t integer(int col) const;
    bool isNull(int col) const;

private:
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<int> kinds_;
};

} // namespace tv::db
