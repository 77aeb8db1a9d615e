// Query: the rows of an SQL selection with bound parameters, read forward.
//
//   auto q = db.query("SELECT GrootboekReknr, SUM(Bedrag) FROM GrootboekMutaties "
//                     "WHERE Periodenummer BETWEEN ? AND ? GROUP BY 1", {1, 12});
//   while (q.next()) { q.value(0).toString(); q.currency(1); }
#pragma once

#include "platform/db/Value.h"

#include <QtCore/QString>
#include <initializer_list>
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
    // The same statement run again from its first row, these parameters in place of the last
    // ones: a run of many look-ups prepares its statement once and binds it anew for each.
    void opnieuw(std::initializer_list<Value> params);
    // The rows left unread: the statement is reset and holds no read of the file until it runs
    // again.
    void sluit();
    int columnCount() const;
    QString columnName(int col) const;
    // Whether the column bears that name, without regard to case.
    bool columnNamed(int col, QLatin1StringView name) const;
    int columnIndex(const QString& name) const; // case-insensitive, -1 when absent
    // A column by its declared field kind where it reads a table field directly, else by
    // SQLite's storage class.
    Value value(int col) const;
    Value value(const QString& name) const;
    // A column that holds currency ten-thousandths (a currency field or a SUM of them).
    tv::Currency currency(int col) const;
    // The column as value(col) converts it, into `out`; false, leaving `out` as it is, when
    // the column is Null. Plain text and whole numbers are read without making a Value.
    bool read(int col, QString& out) const;
    bool read(int col, std::int64_t& out) const;
    bool read(int col, bool& out) const;
    bool read(int col, tv::Currency& out) const; // as currency(col)
    std::int64_t integer(int col) const;
    bool isNull(int col) const;

private:
    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    const std::vector<int>* kinds_ = nullptr; // the statement's, kept by the database
    int reprepares_ = -1; // SQLite's count of the statement's preparations when kinds_ was set
    bool stepped_ = false;
};

} // namespace tv::db
