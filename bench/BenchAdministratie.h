// A generated administration for the benchmarks: a fresh database from the schema in a
// temporary folder, filled through the administration builder of the tests (prepared
// statements, one transaction), then analysed so the planner knows the tables' sizes.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/Administratie.h"

#include <QtCore/QTemporaryDir>
#include <memory>
#include <sqlite3.h>

namespace tv::bench {

using test::Administratie;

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
