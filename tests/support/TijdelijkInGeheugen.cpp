#include "support/TijdelijkInGeheugen.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdint>
#include <sys/statvfs.h>

namespace tv::test {

namespace {

// Room for what the test programs CTest runs side by side hold at once, many times over; a
// smaller memory file system (a container's 64 MB) keeps the disk.
constexpr std::uint64_t NodigeRuimte = std::uint64_t(2) << 30;

} // namespace

std::unique_ptr<QTemporaryDir> TijdelijkInGeheugen()
{
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        return nullptr;
    const char* geheugen = "/dev/shm";
    struct statvfs schijf{};
    if (!QFileInfo(QString::fromLatin1(geheugen)).isWritable() || statvfs(geheugen, &schijf) != 0 ||
        std::uint64_t(schijf.f_bavail) * schijf.f_frsize < NodigeRuimte)
        return nullptr;
    auto map = std::make_unique<QTemporaryDir>(QString::fromLatin1(geheugen) + QStringLiteral("/tresvana-tests-XXXXXX"));
    if (!map->isValid())
        return nullptr;
    qputenv("TMPDIR", QFile::encodeName(map->path()));
    return map;
}

} // namespace tv::test
