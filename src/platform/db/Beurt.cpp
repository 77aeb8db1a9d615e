/*
 * A waiting connection holds a shared lock on its byte, and others notice it by asking whether an
 * exclusive lock there would conflict. Schrijven first gives way, then sets the flag that lets
 * wacht place the lock; its destructor undoes both. Each Beurt opens the folder itself, so
 * connections within one process notice each other too. With fd_ at -1, wacht only sleeps.
 */
#include "platform/db/Beurt.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tv::db {

namespace {

#ifdef F_OFD_SETLK
bool Slot(int fd, long long byte, short soort, int opdracht)
{
    // Zeroed because these locks require l_pid to be 0.
    struct flock l {};
    l.l_type = soort;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(byte);
    l.l_len = 1;
    return ::fcntl(fd, opdracht, &l) == 0;
}
#endif

} // namespace

// The inode is taken modulo 2^30, so 1073741829 gives byte 5; databases that share a byte merely
// give way needlessly.
Beurt::Beurt(const QString& databasePad)
{
#ifdef F_OFD_SETLK
    const QFileInfo f(databasePad);
    struct stat st {};
    if (::stat(QFile::encodeName(f.absoluteFilePath()).constData(), &st) != 0)
        return;
    fd_ = ::open(QFile::encodeName(f.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A byte per database file, well inside what an offset holds.
    byte_ = static_cast<long long>(st.st_ino % (1ull << 30));
    // A folder whose system takes no such lock waits as SQLite does.
    if (fd_ >= 0 && !Slot(fd_, byte_, F_RDLCK, F_OFD_SETLK)) {
        ::close(fd_);
        fd_ = -1;
    } else if (fd_ >= 0) {
        Slot(fd_, byte_, F_UNLCK, F_OFD_SETLK);
    }
#else
    (void)databasePad;
#endif
}

Beurt::~Beurt()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Beurt::wacht(std::chrono::microseconds duur)
{
#ifdef F_OFD_SETLK
    if (schrijven_ && !gezegd_ && fd_ >= 0)
        gezegd_ = Slot(fd_, byte_, F_RDLCK, F_OFD_SETLK);
#endif
    std::this_thread::sleep_for(duur);
}

Beurt::Schrijven::Schrijven(Beurt* b) : b_(b)
{
    if (!b_)
        return;
    b_->geefVoorrang();
    b_->schrijven_ = true;
}

Beurt::Schrijven::~Schrijven()
{
    if (!b_)
        return;
    b_->schrijven_ = false;
#ifdef F_OFD_SETLK
    if (b_->gezegd_)
        Slot(b_->fd_, b_->byte_, F_UNLCK, F_OFD_SETLK);
#endif
    b_->gezegd_ = false;
}

bool Beurt::anderWacht() const
{
#ifdef F_OFD_SETLK
    if (fd_ < 0)
        return false;
    // Probes with a write lock, since a read lock would not conflict with the waiters' read locks;
    // this descriptor's own lock is not reported.
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(byte_);
    l.l_len = 1;
    return ::fcntl(fd_, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
#else
    return false;
#endif
}

void Beurt::geefVoorrang()
{
    if (!anderWacht())
        return;
    const auto tot = std::chrono::steady_clock::now() + Voorrang;
    // The deadline is tested after each sleep, so the wait can overrun it slightly.
    do
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    while (anderWacht() && std::chrono::steady_clock::now() < tot);
}

} // namespace tv::db
