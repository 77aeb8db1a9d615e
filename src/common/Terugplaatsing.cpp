/*
 * Works out from the folders left on disk how far an interrupted restore came, then finishes it or
 * rolls it back. HerstelTerugplaatsing derives the work folder's path from the year folder, checks
 * which of the two and their marks exist, and needs at most one rename to have a year folder in
 * place again. The disk holds the only state, so a recovery that is itself cut short can be run
 * again.
 */
#include "common/Terugplaatsing.h"

#include "common/Bestand.h"
#include "platform/db/PresenceLock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tv::common {

namespace {

// std::rename fails between file systems instead of copying, so a folder moves whole or stays
// where it is.
bool Hernoem(const QString& van, const QString& naar)
{
    return std::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
}

// Flushes the folder's own entries, so that a rename in it survives a power cut; a folder that
// cannot be opened is passed over.
void SyncMap(const QString& map)
{
    const int fd = ::open(QFile::encodeName(map).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// With a trailing "/" QFileInfo::fileName would be empty, and the year's name is taken from it.
QString ZonderSlash(const QString& map)
{
    QString m = QDir::cleanPath(map);
    return m;
}

} // namespace

QString TerugplaatsMap(const QString& jaarMap)
{
    const QFileInfo jaar(ZonderSlash(jaarMap));
    return MetSlash(jaar.absolutePath()) + QStringLiteral(".terugplaatsen-") + jaar.fileName() + u'/';
}

void BewaarSubmappen(const QString& werk, const QString& jaarMap)
{
    const QString oud = MetSlash(werk) + QStringLiteral("oud/");
    const QString jaar = MetSlash(ZonderSlash(jaarMap));
    for (const QFileInfo& f : QDir(oud).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFileInfo::exists(jaar + f.fileName()) && !f.isSymLink())
            Hernoem(f.filePath(), jaar + f.fileName());
    }
}

TerugplaatsHerstel HerstelTerugplaatsing(const QString& jaarMap)
{
    const QString t = TerugplaatsMap(jaarMap);
    const QFileInfo info(ZonderSlash(t));
    if (!info.exists() || info.isSymLink() || !info.isDir() || db::PresenceLock::inUse(t))
        return TerugplaatsHerstel::Niets;
    const QString jaar = ZonderSlash(jaarMap);
    const QString ouder = QFileInfo(jaar).absolutePath();
    const bool jaarAanwezig = QFileInfo(jaar).isDir();
    const bool oud = QFileInfo(t + QStringLiteral("oud")).isDir();
    const bool gereed = QFileInfo(t + QStringLiteral("gereed")).isFile() && QFileInfo(t + QStringLiteral("nieuw")).isDir();
    // Stays Niets when the work folder holds neither "oud" nor a checked "nieuw"; that folder is
    // still removed below.
    TerugplaatsHerstel h = TerugplaatsHerstel::Niets;
    if (jaarAanwezig) {
        // Both renames done (only the clearing away was left), or none of them.
        h = oud ? TerugplaatsHerstel::Voltooid : gereed ? TerugplaatsHerstel::OngedaanGemaakt : TerugplaatsHerstel::Niets;
    } else if (gereed) {
        // A failed rename returns with the work folder intact, so a later call can try again.
        if (!Hernoem(t + QStringLiteral("nieuw"), jaar))
            return TerugplaatsHerstel::Niets;
        h = TerugplaatsHerstel::Voltooid;
    } else if (oud) {
        if (!Hernoem(t + QStringLiteral("oud"), jaar))
            return TerugplaatsHerstel::Niets;
        h = TerugplaatsHerstel::OngedaanGemaakt;
    }
    // Must precede the removal below, which deletes "oud" and whatever is still in it.
    if (h == TerugplaatsHerstel::Voltooid)
        BewaarSubmappen(t, jaar);
    // The rename has to be on disk before the other copy is deleted.
    SyncMap(ouder);
    QDir(t).removeRecursively();
    SyncMap(ouder);
    return h;
}

QString TerugplaatsLogTekst(TerugplaatsHerstel h)
{
    switch (h) {
    case TerugplaatsHerstel::Voltooid:
        return QStringLiteral("TERUGPLAATSEN : Een onderbroken terugplaatsing van een veiligheidsbestand is voltooid");
    case TerugplaatsHerstel::OngedaanGemaakt:
        return QStringLiteral("TERUGPLAATSEN : Een onderbroken terugplaatsing van een veiligheidsbestand is ongedaan "
                              "gemaakt; de administratie is zoals zij was");
    case TerugplaatsHerstel::Niets: break;
    }
    return {};
}

} // namespace tv::common
