// The plans of the program's own statements, on a book as the program leaves it and on the same
// book once the program's close has written SQLite's statistics: while it lives, every statement
// a connection runs is noted; afterwards each is asked for its plan (EXPLAIN QUERY PLAN), and a
// plan that reads a large table whole (a SCAN of it, where a look-up by an index was meant) is
// named with its statement. SQLite here keeps no statistics of single values, so a plan does not
// depend on the values bound.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstring>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace tv::test {

class Plankeuring {
public:
    explicit Plankeuring(sqlite3* h) : h_(h) { sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &Plankeuring::spoor, this); }
    ~Plankeuring() { stop(); }
    Plankeuring(const Plankeuring&) = delete;
    Plankeuring& operator=(const Plankeuring&) = delete;

    // Notes no more statements; before the connection closes (a closed one is never touched).
    void stop()
    {
        if (h_)
            sqlite3_trace_v2(h_, 0, nullptr, nullptr);
        h_ = nullptr;
    }

    // The statements run so far, each once.
    const std::set<std::string>& statements() const { return statements_; }

    // The plan of `sql` on `h`, a line a step ("SEARCH RelatieGegevens USING INDEX …").
    static QStringList Plan(sqlite3* h, const std::string& sql)
    {
        QStringList plan;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr) != SQLITE_OK) {
            plan << QStringLiteral("(geen plan: %1)").arg(QString::fromUtf8(sqlite3_errmsg(h)));
            return plan;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return plan;
    }

    // Each statement noted whose plan on `h` reads one of `groot` whole (by its name or, where
    // the statement names it with another, by any name but those of `klein`), with its plan;
    // empty when none does.
    std::vector<std::string> volledigGelezen(sqlite3* h, const QStringList& klein) const
    {
        std::vector<std::string> uit;
        for (const std::string& sql : statements_) {
            const QStringList plan = Plan(h, sql);
            for (const QString& stap : plan) {
                if (!stap.startsWith(QStringLiteral("SCAN ")))
                    continue;
                const QString wat = stap.mid(5).section(u' ', 0, 0);
                if (wat == u"CONSTANT" || stap.contains(QStringLiteral("VIRTUAL TABLE")) || klein.contains(wat))
                    continue;
                uit.push_back(sql + "\n    " + plan.join(QStringLiteral("\n    ")).toStdString());
                break;
            }
        }
        return uit;
    }

private:
    static int spoor(unsigned, void* zelf, void* p, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
        if (!sql)
            return 0;
        for (const char* eigen : {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA", "END"})
            if (std::strncmp(sql, eigen, std::strlen(eigen)) == 0)
                return 0;
        static_cast<Plankeuring*>(zelf)->statements_.insert(sql);
        return 0;
    }
    sqlite3* h_;
    std::set<std::string> statements_;
};

} // namespace tv::test
