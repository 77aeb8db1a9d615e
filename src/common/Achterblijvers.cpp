/*
 * Deletes what interrupted operations left in and beside a year folder. RuimAchterblijversOp is
 * the entry: claim files first, then compaction copies, then the build folders next to the year.
 * Copies and build folders go only after PresenceLock reports no other program there, and a file
 * that will not go is left without an error.
 */
#include "common/Achterblijvers.h"

#include "common/Bestand.h"
#include "platform/db/Claimant.h"
#include "platform/db/PresenceLock.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace tv::common {

// "a.b.mdb" gives "aCopy.mdb": everything after the first dot is dropped, not just the extension.
QString CompactKopieNaam(const QString& naam) { return naam.section(u'.', 0, 0) + QStringLiteral("Copy.mdb"); }

QString BouwFolder(const QString& root, const QString& naam)
{
    return MetSlash(root) + QStringLiteral(".nieuw-") + naam + u'/';
}

void RuimBouwFoldersOp(const QString& root)
{
    const QDir d(MetSlash(root));
    // The Hidden filter is needed because a name that starts with a dot is hidden on Unix-like
    // systems.
    for (const QString& f : d.entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString pad = d.filePath(f) + u'/';
        // A link is skipped, as removing through it would empty the folder it points to. It is
        // tested without the trailing slash, which would lead to the target instead.
        if (QFileInfo(d.filePath(f)).isSymLink() || db::PresenceLock::inUse(pad))
            continue;
        QDir(pad).removeRecursively();
    }
}

void RuimCompactieKopieenOp(const QString& jaarMap, const db::PresenceLock* eigen)
{
    const QString map = MetSlash(jaarMap);
    QStringList weg;
    for (const QString& n : QDir(map).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (!n.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
            continue;
        // Copies are sought from the databases present, so a lone "DataCopy.mdb" only asks for
        // "DataCopyCopy.mdb" and stays itself.
        const QString kopie = CompactKopieNaam(n);
        if (kopie.compare(n, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& naam : {kopie, kopie + QStringLiteral("-journal")}) {
            const QString opSchijf = BestaandBestandNaam(map, naam);
            if (!opSchijf.isEmpty())
                weg << opSchijf;
        }
    }
    // Only a copy that is there asks whether another program is present.
    if (weg.isEmpty() || db::PresenceLock::inUse(map, eigen))
        return;
    for (const QString& f : weg)
        QFile::remove(map + f);
}

void RuimAchterblijversOp(const QString& jaarMap, const db::PresenceLock* eigen)
{
    if (jaarMap.isEmpty())
        return;
    const QString map = MetSlash(jaarMap);
    db::Claimant::ruimOp(map);
    RuimCompactieKopieenOp(map, eigen);
    // A year being built is opened from its build folder: that folder's own leftovers only.
    const QFileInfo jaar(QDir::cleanPath(map));
    // cleanPath took off the trailing slash. With it fileName() would be empty, and absolutePath()
    // would give the year folder instead of its root.
    if (!jaar.fileName().startsWith(u'.'))
        RuimBouwFoldersOp(jaar.absolutePath());
}

} // namespace tv::common
