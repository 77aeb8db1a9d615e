// A second program for tests that name two processes: this test program started again to run
// one test of its own (which skips itself unless it is started so), with values of its own in
// its environment. The parent reads what the child writes on its output and talks to it
// through its input.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

namespace tv::test {

// Starts the test `test` ("Suite.Naam") of this program with `omgeving` added to the
// environment. When `wachtOp` is given, waits until the child has written it.
std::unique_ptr<QProcess> StartKindprogramma(const QString& test, const std::vector<std::pair<QString, QString>>& omgeving,
                                             const QByteArray& wachtOp = {});
// Waits until the child has written `tekst` since the last wait (or ended without it); what it
// wrote stays in `uit`. False when it did not write it.
bool WachtOpKind(QProcess& kind, const QByteArray& tekst, QByteArray& uit);
// Kills the child at once (SIGKILL) and waits until it has gone.
void DoodKind(QProcess& kind);

} // namespace tv::test
