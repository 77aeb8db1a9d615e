#include "platform/db/PresenceLock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tv::db {

std::unique_ptr<PresenceLock> PresenceLock::acquire(const QString& folder, const QString& user)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(FileName)));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    const QByteArray line = (user + u'@' + QString::fromLocal8Bit(host) + u'\n').toUtf8();
    // Only informative: who had it open last.
    if (::pwrite(fd, line.constData(), size_t(line.size()), 0) >= 0 && ::ftruncate(fd, line.size()) != 0) {
        // a longer line of an earlier user stays behind; nothing reads it
    }
    return std::unique_ptr<PresenceLock>(new PresenceLock(fd));
}

bool PresenceLock::inUse(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QLatin1String(FileName)));
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false; // nobody ever opened it here
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

PresenceLock::~PresenceLock() { ::close(fd_); }

} // namespace tv::db
