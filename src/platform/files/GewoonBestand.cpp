/*
 * Opens a path for reading in three steps: stat on the name, a non-blocking open, then fstat on
 * the descriptor itself. The outcome travels in the returned object, which owns the descriptor,
 * passes it on when moved and closes it when destroyed.
 */
#include "platform/files/GewoonBestand.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tv::files {

GewoonBestand GewoonBestand::open(const QString& pad)
{
    GewoonBestand b;
    const QByteArray naam = QFile::encodeName(pad);
    struct stat st {};
    if (pad.isEmpty() || ::stat(naam.constData(), &st) != 0) {
        // For an empty path stat is not called and errno is stale, so the lines below test the
        // path first and report ENOENT.
        const int fout = errno;
        b.uitkomst_ = pad.isEmpty() || fout == ENOENT || fout == ENOTDIR ? Uitkomst::Ontbreekt : Uitkomst::Onleesbaar;
        b.fout_ = pad.isEmpty() ? ENOENT : fout;
        return b;
    }
    if (!S_ISREG(st.st_mode)) {
        b.uitkomst_ = Uitkomst::GeenBestand;
        return b;
    }
    // Never waits, should the path name something else by now; what it opened decides.
    const int fd = ::open(naam.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        b.fout_ = errno;
        b.uitkomst_ = b.fout_ == ENOENT ? Uitkomst::Ontbreekt : Uitkomst::Onleesbaar;
        return b;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Saved before close can change it. When fstat fails, st still holds the regular file that
        // stat saw, which gives Onleesbaar.
        b.fout_ = errno;
        b.uitkomst_ = S_ISREG(st.st_mode) ? Uitkomst::Onleesbaar : Uitkomst::GeenBestand;
        ::close(fd);
        return b;
    }
    // A regular file reads the same with or without O_NONBLOCK; it is taken off all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    b.fd_ = fd;
    b.grootte_ = qint64(st.st_size);
    b.uitkomst_ = Uitkomst::Geopend;
    return b;
}

GewoonBestand::GewoonBestand(GewoonBestand&& o) noexcept
    : uitkomst_(o.uitkomst_), fd_(std::exchange(o.fd_, -1)), grootte_(o.grootte_), fout_(o.fout_)
{
}

GewoonBestand& GewoonBestand::operator=(GewoonBestand&& o) noexcept
{
    // Moving onto itself would otherwise close the descriptor it is about to keep.
    if (this != &o) {
        if (fd_ >= 0)
            ::close(fd_);
        uitkomst_ = o.uitkomst_;
        fd_ = std::exchange(o.fd_, -1);
        grootte_ = o.grootte_;
        fout_ = o.fout_;
    }
    return *this;
}

GewoonBestand::~GewoonBestand()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool IsGewoonBestand(const QString& pad)
{
    struct stat st {};
    return !pad.isEmpty() && ::stat(QFile::encodeName(pad).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Not the opposite of IsGewoonBestand: an empty, missing or unreachable path gives false in both.
bool IsGeenGewoonBestand(const QString& pad)
{
    struct stat st {};
    return !pad.isEmpty() && ::stat(QFile::encodeName(pad).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

} // namespace tv::files
