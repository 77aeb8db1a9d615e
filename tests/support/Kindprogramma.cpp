#include "support/Kindprogramma.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace tv::test {

std::unique_ptr<QProcess> StartKindprogramma(const QString& test, const std::vector<std::pair<QString, QString>>& omgeving,
                                             const QByteArray& wachtOp)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs the one test it is started for: Google Test's settings of this run (its
    // shard of the tests, the shard status and output files, a repeat) are not passed on, or
    // a child of shard 2 of 3 would find its one test in another shard and run nothing.
    for (const QString& naam : env.keys())
        if (naam.startsWith(QLatin1String("GTEST_")))
            env.remove(naam);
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

void MeldAanOuder(const QByteArray& regel)
{
    std::fwrite(regel.constData(), 1, std::size_t(regel.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void WachtOpOuder()
{
    std::string regel;
    std::getline(std::cin, regel);
}

} // namespace tv::test
