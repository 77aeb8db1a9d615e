#include "platform/db/Claimant.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::db {

namespace {

// "Tresvana", a kind of letters only, "-", the 32 hexadecimal digits of the token, ".lck".
const QRegularExpression& bestandsPatroon()
{
    static const QRegularExpression re(QStringLiteral("^Tresvana([A-Za-z]+)-([0-9a-f]{32})\\.lck$"));
    return re;
}

bool geldigeSoort(const QString& soort)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]+$"));
    return re.match(soort).hasMatch();
}

bool geldigToken(const QString& token)
{
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
    return re.match(token).hasMatch();
}

QString bestand(const QString& map, const QString& soort, const QString& token)
{
    return QDir(map).filePath(QStringLiteral("Tresvana") + soort + u'-' + token + QStringLiteral(".lck"));
}

QByteArray naam(const QString& pad) { return QFile::encodeName(pad); }

// True when the open file is still the one the path names (a cleaner may have removed it
// between its making and its locking).
bool nogDaar(int fd, const QString& pad)
{
    struct stat open {}, opPad {};
    return ::fstat(fd, &open) == 0 && ::stat(naam(pad).constData(), &opPad) == 0 && open.st_dev == opPad.st_dev
           && open.st_ino == opPad.st_ino;
}

} // namespace

std::unique_ptr<Claimant> Claimant::neem(const QString& map, const QString& soort)
{
    if (!geldigeSoort(soort))
        return nullptr;
    for (int poging = 0; poging < 3; ++poging) {
        const QString token = QUuid::createUuid().toString(QUuid::Id128);
        const QString pad = bestand(map, soort, token);
        const int fd = ::open(naam(pad).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        // A cleaner may lock or remove the new file before this program locks it: then another
        // token is taken.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nogDaar(fd, pad))
            return std::unique_ptr<Claimant>(new Claimant(fd, token, pad));
        ::close(fd);
    }
    return nullptr;
}

Claimant::~Claimant()
{
    QFile::remove(pad_);
    ::close(fd_);
}

bool Claimant::leeft(const QString& map, const QString& soort, const QString& token)
{
    if (!geldigeSoort(soort) || !geldigToken(token))
        return false;
    const int fd = ::open(naam(bestand(map, soort, token)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool vast = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return vast;
}

void Claimant::ruimOp(const QString& map)
{
    const QDir d(map);
    for (const QString& n : d.entryList({QStringLiteral("Tresvana*-*.lck")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isClaimBestand(n))
            continue;
        const QString pad = d.filePath(n);
        const int fd = ::open(naam(pad).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed only while this program holds the lock, so a running program's file stays.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && nogDaar(fd, pad))
            ::unlink(naam(pad).constData());
        ::close(fd);
    }
}

bool Claimant::isClaimBestand(const QString& naam) { return bestandsPatroon().match(naam).hasMatch(); }

} // namespace tv::db
