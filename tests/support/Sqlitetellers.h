// What SQLite did for a run, from its own counters: the sorts a connection's statements made,
// and the reads that each took a lock of their own.
#pragma once

#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace tv::test {

// The sorts since the last call of the prepared statements of `h` whose text names `tabel`;
// their counters start again from zero. A report that reads a covering index in the order it
// needs sorts nothing; a plan that left that index (as SQLite plans on a book that was never
// analysed, when nothing names the index) sorts every row it found. The program keeps its
// statements prepared after a run, so their counters are still there when the run is done.
inline std::int64_t Sorteringen(sqlite3* h, const char* tabel)
{
    std::int64_t n = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (const char* sql = sqlite3_sql(st); sql && std::strstr(sql, tabel))
            n += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_SORT, 1);
    return n;
}

// While it lives: the reads on `h` that took the file's lock for themselves, each started
// outside any transaction while no other statement was running (a look-up in its own
// autocommit read). Look-ups in one read transaction, or inside a walk that is running, take
// none of their own.
class LosseLezingen {
public:
    explicit LosseLezingen(sqlite3* h) : h_(h) { sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &LosseLezingen::spoor, this); }
    ~LosseLezingen() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    LosseLezingen(const LosseLezingen&) = delete;
    LosseLezingen& operator=(const LosseLezingen&) = delete;

    int aantal() const { return aantal_; }
    // The first such read's statement, for the message of a test that counted one too many.
    const std::string& eerste() const { return eerste_; }

private:
    static int spoor(unsigned, void* zelf, void* p, void*)
    {
        auto* st = static_cast<sqlite3_stmt*>(p);
        sqlite3* h = sqlite3_db_handle(st);
        if (!sqlite3_get_autocommit(h) || !sqlite3_stmt_readonly(st))
            return 0;
        const char* sql = sqlite3_sql(st);
        if (sql && std::strncmp(sql, "BEGIN", 5) == 0)
            return 0;
        for (sqlite3_stmt* o = sqlite3_next_stmt(h, nullptr); o; o = sqlite3_next_stmt(h, o))
            if (o != st && sqlite3_stmt_busy(o))
                return 0;
        auto* l = static_cast<LosseLezingen*>(zelf);
        if (l->aantal_++ == 0 && sql)
            l->eerste_ = sql;
        return 0;
    }
    sqlite3* h_;
    int aantal_ = 0;
    std::string eerste_;
};

} // namespace tv::test
