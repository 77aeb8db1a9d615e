/*
 * Runs a second copy of the test program that holds a year open, and lets the parent test talk to
 * it line by line. The parent passes folder, user, computer name and takeover wish in environment
 * variables; the child opens the year, reports the outcome and then answers lines from its
 * standard input. One line is one answer, so refusals and the answers of opdracht are flattened
 * first. StartAanwezigKind reads the first answer itself, so that later questions and answers stay
 * in step.
 */
#include "support/AanwezigKind.h"

#include "support/Kindprogramma.h"

#include "common/Aanwezigheid.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sched.h>
#include <string>
#include <unistd.h>

namespace tv::test {

namespace {

constexpr char KindMap[] = "TV_AANWEZIG_MAP";
constexpr char KindGebruiker[] = "TV_AANWEZIG_GEBRUIKER";
constexpr char KindComputer[] = "TV_AANWEZIG_COMPUTER";
constexpr char KindOvernemen[] = "TV_AANWEZIG_OVERNEMEN";

QByteArray EenRegel(QByteArray t)
{
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}

} // namespace

void DraaiAanwezigKind(const AanwezigOpdracht& opdracht)
{
    const QString map = qEnvironmentVariable(KindMap);
    if (map.isEmpty())
        GTEST_SKIP() << "only as the second program";
    const QByteArray computer = qgetenv(KindComputer);
    // The name space must come first: without it sethostname would rename the whole machine. When
    // unshare fails, the || skips the renaming.
    if (!computer.isEmpty() && (::unshare(CLONE_NEWUTS) != 0 || ::sethostname(computer.constData(), size_t(computer.size())) != 0)) {
        MeldAanOuder("GEEN-COMPUTERNAAM " + QByteArray(std::strerror(errno)));
        return;
    }
    KindSessie k(map, QDir(QDir::tempPath()).filePath(QStringLiteral("aanwezig-kind-%1").arg(::getpid())));
    k.s.GebruikerNaam = qEnvironmentVariable(KindGebruiker);
    // The folder name is two characters of administration and four of year: "012012" gives "2012".
    k.s.HuidigBoekjaar = QDir(map).dirName().mid(2, 4);
    bool open = k.s.OpenAdministratieDatabase();
    // The second try needs both the parent's wish and a holder that OvernameVraag accepts;
    // OverTeNemen then names that holder.
    if (!open && !qEnvironmentVariableIsEmpty(KindOvernemen) && common::OvernameVraag(k.s.JaarBezet)) {
        k.s.OverTeNemen = k.s.JaarBezet;
        open = k.s.OpenAdministratieDatabase();
    }
    if (!open) {
        MeldAanOuder("GEWEIGERD " + EenRegel(k.s.DatabaseFout.toUtf8()));
        return;
    }
    MeldAanOuder("OPEN");
    // Also ends when the parent closes the input, then without "DICHT".
    for (std::string regel; std::getline(std::cin, regel);) {
        const QByteArray r = QByteArray::fromStdString(regel).trimmed();
        if (r == "SLUIT") {
            k.s.CloseAdministratieDatabase();
            MeldAanOuder("DICHT");
            return;
        }
        MeldAanOuder(EenRegel(opdracht ? opdracht(k.s, r) : QByteArray("ONBEKEND")));
    }
}

std::unique_ptr<QProcess> StartAanwezigKind(const QString& map, const QString& gebruiker, QByteArray& antwoord,
                                            const QString& computer, bool overnemen)
{
    auto kind = StartKindprogramma(QStringLiteral("PresenceChild.Program"),
                                   {{QLatin1String(KindMap), map}, {QLatin1String(KindGebruiker), gebruiker},
                                    {QLatin1String(KindComputer), computer},
                                    {QLatin1String(KindOvernemen), overnemen ? QStringLiteral("1") : QString()}});
    antwoord = VraagKind(*kind, {});
    return kind;
}

// An empty regel sends nothing and only waits for the next answer. An empty result means that the
// child ended without one or that 120 seconds passed.
QByteArray VraagKind(QProcess& kind, const QByteArray& regel)
{
    if (!regel.isEmpty()) {
        kind.write(regel + '\n');
        kind.waitForBytesWritten(5000);
    }
    const QDeadlineTimer grens(120000);
    for (;;) {
        // Google Test's own lines of the child come before and after its answers.
        while (kind.canReadLine()) {
            const QByteArray r = kind.readLine().trimmed();
            if (!r.isEmpty() && !r.startsWith('[') && !r.startsWith("Note:"))
                return r;
        }
        if ((kind.state() != QProcess::Running && kind.bytesAvailable() == 0) || grens.hasExpired())
            return {};
        // Short waits, so that the child's state and the deadline are looked at again every 200
        // ms.
        kind.waitForReadyRead(200);
        if (kind.state() != QProcess::Running && !kind.canReadLine() && kind.bytesAvailable() > 0)
            return kind.readAll().trimmed(); // its last words without a line end
    }
}

QString DezeComputer()
{
    // The last byte stays zero, as gethostname need not terminate a name it cuts off.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return QString::fromLocal8Bit(host);
}

QString InGebruikBijKind(const QString& gebruiker, const QString& computer)
{
    return QStringLiteral("In gebruik bij %1 op de computer %2 (sinds 15-03-2012 10:00).").arg(gebruiker, computer);
}

} // namespace tv::test
