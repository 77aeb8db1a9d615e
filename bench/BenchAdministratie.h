// A generated administration for the benchmarks: a fresh database from the schema in a
// temporary folder, filled in one transaction through prepared inserts, then analysed so
// the planner knows the tables' sizes.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"

#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <cstdint>
#include <memory>
#include <sqlite3.h>

namespace tv::bench {

// The dialogs of a benchmark's session: nobody answers, every message is OK.
class GeenUi : public ui::UiServices {
public:
    int message(QWidget*, const QString&, int, const QString&) override { return ui::vbOK; }
    bool inputText(QWidget*, const QString&, const QString&, QString&) override { return false; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
};

// One prepared insert, bound and stepped row by row.
class Invoeging {
public:
    Invoeging(db::Database& d, const char* sql) { sqlite3_prepare_v2(d.handle(), sql, -1, &st_, nullptr); }
    ~Invoeging() { sqlite3_finalize(st_); }
    Invoeging(const Invoeging&) = delete;
    Invoeging& operator=(const Invoeging&) = delete;

    sqlite3_stmt* stmt() const { return st_; }
    void tekst(int i, const QByteArray& t) { sqlite3_bind_text(st_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }
    void tekst(int i, const char* t) { sqlite3_bind_text(st_, i, t, -1, SQLITE_STATIC); }
    void getal(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); }
    void voegToe()
    {
        sqlite3_step(st_);
        sqlite3_reset(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// One ledger mutation as the generators make them.
struct Mutatie {
    QByteArray rekening;
    const char* dc;
    std::int64_t bedrag; // ten-thousandths
    int periode;
};

// Inserts `aantal` ledger mutations; `mutatie(i)` gives row i.
template <class Maak>
void VoegMutatiesToe(db::Database& d, int aantal, Maak mutatie)
{
    Invoeging in(d, "INSERT INTO GrootboekMutaties (GrootboekReknr, DCKode, Bedrag, Periode) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < aantal; ++i) {
        const Mutatie m = mutatie(i);
        in.tekst(1, m.rekening);
        in.tekst(2, m.dc);
        in.getal(3, m.bedrag);
        in.getal(4, m.periode);
        in.voegToe();
    }
}

class BenchAdministratie {
public:
    // `vul(database)` runs inside the transaction.
    template <class Vul>
    explicit BenchAdministratie(Vul vul)
    {
        const QString path = dir_.filePath(QStringLiteral("TresvanaDB.mdb"));
        db::createDatabaseFile(path);
        db = db::Database::open(path);
        {
            db::Transaction tx(*db);
            vul(*db);
            tx.commit();
        }
        db->execute(QStringLiteral("ANALYZE"));
    }

private:
    QTemporaryDir dir_;

public:
    std::unique_ptr<db::Database> db;
};

} // namespace tv::bench
