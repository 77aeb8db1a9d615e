#include "support/Kindprogramma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

namespace tv::test {

std::unique_ptr<QProcess> StartKindprogramma(const QString& test, const std::vector<std::pair<QString, QString>>& omgeving,
                                             const QByteArray& wachtOp)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [naam, waarde] : omgeving)
        env.insert(naam, waarde);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    EXPECT_TRUE(p->waitForStarted(10000));
    if (!wachtOp.isEmpty()) {
        QByteArray uit;
        EXPECT_TRUE(WachtOpKind(*p, wachtOp, uit)) << uit.toStdString() << p->readAllStandardError().toStdString();
    }
    return p;
}

bool WachtOpKind(QProcess& kind, const QByteArray& tekst, QByteArray& uit)
{
    uit.clear();
    while (!uit.contains(tekst) && kind.state() == QProcess::Running) {
        kind.waitForReadyRead(200);
        uit += kind.readAllStandardOutput();
    }
    uit += kind.readAllStandardOutput();
    return uit.contains(tekst);
}

void DoodKind(QProcess& kind)
{
    ::kill(pid_t(kind.processId()), SIGKILL);
    kind.waitForFinished(10000);
}

} // namespace tv::test
