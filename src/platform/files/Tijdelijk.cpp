/*
 * Makes temporary files next to their target and clears away those left by ended processes. The
 * name made by TijdelijkSjabloon must keep matching the pattern in TijdelijkeVorm, for the process
 * number in it is how RuimAchtergeblevenOp decides what may go.
 */
#include "platform/files/Tijdelijk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::files {

namespace {

const QRegularExpression& TijdelijkeVorm()
{
    // ".brief.txt.~1234.Ab3dEf" matches and captures 1234.
    static const QRegularExpression vorm(QStringLiteral("^\\..+\\.~([0-9]{1,10})\\.[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?$"));
    return vorm;
}

// Signal 0 only asks whether the process exists. EPERM means it does, under another user, so only
// ESRCH counts as gone.
bool Leeft(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

mode_t NieuwBestandRechten()
{
    // The umask can only be read by setting it, so it is put back at once; 022 leaves 0644.
    const mode_t masker = ::umask(0);
    ::umask(masker);
    return 0666 & ~masker;
}

} // namespace

QByteArray TijdelijkSjabloon(const QString& doel)
{
    const QFileInfo f(doel);
    return QFile::encodeName(f.absolutePath() + QStringLiteral("/.") + f.fileName()) + ".~" + QByteArray::number(::getpid())
           + ".XXXXXX";
}

QString MaakTijdelijk(const QString& doel)
{
    QByteArray naam = TijdelijkSjabloon(doel);
    // mkstemp writes the chosen characters over the X's in naam, so naam is the real path
    // afterwards.
    const int fd = ::mkstemp(naam.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(naam);
}

void RuimAchtergeblevenOp(const QString& map)
{
    const QStringList namen = QDir(map).entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& naam : namen) {
        const QRegularExpressionMatch m = TijdelijkeVorm().match(naam);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qlonglong pid = m.captured(1).toLongLong(&ok);
        // Ten digits can exceed a pid_t, so the range is checked before the cast; to kill, 0 would
        // mean the caller's own process group.
        if (!ok || pid <= 0 || pid > 0x7fffffff || pid_t(pid) == ::getpid() || Leeft(pid_t(pid)))
            continue;
        const QByteArray pad = QFile::encodeName(QDir(map).filePath(naam));
        struct stat st {};
        if (::lstat(pad.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(pad.constData());
    }
}

bool ZetRechtenVan(const QString& tijdelijk, const QString& doel)
{
    struct stat st {};
    const mode_t rechten = ::stat(QFile::encodeName(doel).constData(), &st) == 0 && S_ISREG(st.st_mode)
                               ? (st.st_mode & 07777)
                               : NieuwBestandRechten();
    return ::chmod(QFile::encodeName(tijdelijk).constData(), rechten) == 0;
}

} // namespace tv::files
