// A second program for tests that name two processes: this test program started again to run
// one test of its own (which skips itself unless it is started so), with values of its own in
// its environment. The parent reads what the child writes on its output and talks to it
// through its input.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "support/ScriptedUi.h"

#include <memory>
#include <utility>
#include <vector>

namespace tv::test {

// The second program's session on the parent's year folder `map`: its own settings file
// (`instellingen`, beside the year folder unless named), a UI that fails on any message and the
// test clock. The caller opens the database.
struct KindSessie {
    registry::Registry registry;
    ScriptedUi ui;
    common::VasteKlok klok{QDateTime(QDate(2012, 3, 15), QTime(10, 0))};
    common::Session s{registry, ui, klok};
    explicit KindSessie(const QString& map, const QString& instellingen = {})
        : registry(instellingen.isEmpty() ? map + QStringLiteral("kind-settings") : instellingen)
    {
        s.DataPad = map;
    }
    // On year `jaar` of administration `adminNr` in the root folder `root` (which it knows, so
    // that it finds the years beside it), its settings file in the root folder.
    KindSessie(const QString& root, const QString& adminNr, const QString& jaar)
        : KindSessie(root + adminNr + jaar + u'/', root + QStringLiteral("kind-settings"))
    {
        s.RootPad = root;
        s.HuidigAdminNr = adminNr;
        s.HuidigBoekjaar = jaar;
    }
};

// Starts the test `test` ("Suite.Naam") of this program with `omgeving` added to the
// environment, and without Google Test's own variables of this run (GTEST_TOTAL_SHARDS,
// GTEST_SHARD_INDEX, GTEST_OUTPUT, ...). When `wachtOp` is given, waits until the child has
// written it.
std::unique_ptr<QProcess> StartKindprogramma(const QString& test, const std::vector<std::pair<QString, QString>>& omgeving,
                                             const QByteArray& wachtOp = {});
// Waits until the child has written `tekst` since the last wait (or ended without it); what it
// wrote stays in `uit`. False when it did not write it.
bool WachtOpKind(QProcess& kind, const QByteArray& tekst, QByteArray& uit);
// Kills the child at once (SIGKILL) and waits until it has gone.
void DoodKind(QProcess& kind);

// In the second program: a line to the parent, at once; and waiting for the parent's next line.
void MeldAanOuder(const QByteArray& regel);
void WachtOpOuder();

} // namespace tv::test
