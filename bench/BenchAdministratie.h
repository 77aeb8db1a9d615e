// A generated administration for the benchmarks: a fresh database from the schema in a
// temporary folder, filled through the administration builder of the tests (prepared
// statements, one transaction), then analysed so the planner knows the tables' sizes.
#pragma once

#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "support/Administratie.h"

#include <QtCore/QTemporaryDir>
#include <initializer_list>
#include <memory>
#include <sqlite3.h>

namespace tv::bench {

using test::Administratie;

// The message and file seams of a benchmark: every message is answered with OK, every
// question for a file or a text with nothing.
class GeenUi : public ui::UiServices {
public:
    int message(QWidget*, const QString&, int, const QString&) override { return ui::vbOK; }
    bool inputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
};

// An administration year with a session on it, for the benchmarks of logic that takes the
// session: the database from the schema in a temporary folder, opened with its recordsets,
// the settings in that folder too.
struct BenchSessie {
    QTemporaryDir dir;
    GeenUi ui;
    common::Klok klok;
    registry::Registry registry;
    common::Session s;

    BenchSessie() : registry(dir.filePath(QStringLiteral("settings"))), s(registry, ui, klok)
    {
        s.DataPad = dir.path() + u'/';
        s.HuidigBoekjaar = QStringLiteral("2012");
        db::createDatabaseFile(s.DataPad + common::DatabaseBestandsnaam);
        if (!s.OpenAdministratieDatabase())
            std::abort();
    }
};

// A prepared statement of raw SQLite, the side a benchmark compares with.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    Stmt(db::Database& d, const char* sql) : Stmt(d.handle(), sql) {}
    ~Stmt() { sqlite3_finalize(st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& text(int i, const QByteArray& v)
    {
        sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, std::int64_t v)
    {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    Stmt& real(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    // One step: true while it gives a row.
    bool step() { return sqlite3_step(st) == SQLITE_ROW; }
    // Ready for the next run, no value bound.
    void reset()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    // A statement without rows, run once and made ready again.
    void run()
    {
        sqlite3_step(st);
        sqlite3_reset(st);
    }
};

// A text column of raw SQLite as the program's string ("" for Null).
inline QString tekst(sqlite3_stmt* st, int i)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? QString::fromUtf8(t, sqlite3_column_bytes(st, i)) : QString();
}

// Steps a query of raw SQLite to its end, reading the text columns as the program's strings
// and the amount columns after them as whole numbers; returns a sum of what it read.
inline std::int64_t RauweStappen(sqlite3* h, const char* sql, std::initializer_list<int> tekstKolommen, int bedragKolommen)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    std::int64_t som = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c : tekstKolommen)
            som += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     sqlite3_column_bytes(st, c)).size();
        for (int c = int(tekstKolommen.size()); c < int(tekstKolommen.size()) + bedragKolommen; ++c)
            som += sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    return som;
}

class BenchAdministratie {
public:
    // `vul(builder)` fills the database.
    template <class Vul>
    explicit BenchAdministratie(Vul vul)
    {
        const QString path = dir_.filePath(QStringLiteral("TresvanaDB.mdb"));
        db::createDatabaseFile(path);
        db = db::Database::open(path);
        {
            Administratie a(*db);
            vul(a);
            a.klaar();
        }
        db->execute(QStringLiteral("ANALYZE"));
    }

private:
    QTemporaryDir dir_;

public:
    std::unique_ptr<db::Database> db;
};

} // namespace tv::bench
