// A fresh administration in a temporary folder: root folder with "Data" (the initial
// database) and one year folder with its own database, settings files in the temporary
// folder, a scripted UI, a clock standing at 15 March 2012 10:00, and a session on the
// year's database.
#pragma once

#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "support/ScriptedUi.h"

#include <QtCore/QTemporaryDir>
#include <memory>

using namespace tv::registry;
using namespace tv::common;

namespace tv::test {

// A database file made from the schema (copied from one made once for the layout of the tables).
void makeSchemaDatabase(const QString& path);

class TestAdministratie {
public:
    explicit TestAdministratie(const QString& adminNr = QStringLiteral("01"),
                               const QString& boekjaar = QStringLiteral("2012"), bool openen = true);

    QString root() const { return dir_.path() + u'/'; }
    QString dataDir() const { return root() + QStringLiteral("Data/"); }
    QString yearDir() const { return root() + adminNr + boekjaar + u'/'; }
    // Another year folder with a database.
    QString addYear(const QString& adminNr, const QString& boekjaar);

    QString adminNr;
    QString boekjaar;

private:
    QTemporaryDir dir_;

public:
    Registry registry;
    ScriptedUi ui;
    VasteKlok klok;
    Session session;
};

} // namespace tv::test
