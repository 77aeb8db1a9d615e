#include "common/Achterblijvers.h"

#include "common/Bestand.h"
#include "platform/db/Claimant.h"
#include "platform/db/PresenceLock.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <cerrno>

namespace tv::common {

// "a.b.mdb" gives "aCopy.mdb": everything after the first dot is dropped, not just the extension.
QString CompactKopieNaam(const QString& naam) { return naam.section(u'.', 0, 0) + QStringLiteral("Copy.mdb"); }

QString BouwFolder(const QString& root, const QString& naam)
{
    return MetSlash(root) + QStringLiteral(".nieuw-") + naam + u'/';
}

void RuimBouwFoldersOp(const QString& root, const QString& gebruiker)
{
    const QDir d(MetSlash(root));
    for (const QString& f : d.entryList({QStringLiteral(".nieuw-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString pad = d.filePath(f) + u'/';
        if (QFileInfo(d.filePath(f)).isSymLink())
            continue;
        // Alone or not at all: a program present there (or one whose presence cannot be told
        // gone) keeps the folder.
        auto weg = db::PresenceLock::neem(pad, {gebruiker, QDateTime::currentDateTime()}, db::PresenceLock::Doel::Alleen);
        if (!weg.lock)
            continue;
        // A build put in place (its folder renamed) while the presence was taken took that
        // presence along: the name then stands for a new folder, which is not held.
        if (!QFileInfo::exists(pad + weg.lock->bestand()))
            continue;
        // The presences stay (this one's goes last; another program's came in since and is
        // either backing off or about to build), and the folder goes only when nothing came in.
        const QFileInfoList inhoud = QDir(pad).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo& i : inhoud) {
            if (db::PresenceLock::isPresenceBestand(i.fileName()))
                continue;
            if (i.isDir() && !i.isSymLink())
                QDir(i.filePath()).removeRecursively();
            else
                QFile::remove(i.filePath());
        }
        weg.lock.reset();
        QDir().rmdir(pad);
    }
}

std::unique_ptr<db::PresenceLock> NeemBouwFolder(const QString& bouw, const QString& gebruiker, int* systeemFout)
{
    // A clearing under way takes a moment (the folder may go between its making and the
    // presence); the disk or the rights do not change by waiting.
    int fout = 0;
    for (int poging = 0; poging < 200; ++poging) {
        if (poging > 0)
            QThread::msleep(5);
        errno = 0;
        if (!QDir().mkpath(bouw)) {
            fout = errno ? errno : EIO;
        } else {
            db::PresenceLock::Poging p = db::PresenceLock::neem(bouw, {gebruiker, QDateTime::currentDateTime()},
                                                                db::PresenceLock::Doel::Openen);
            if (p.lock && !db::PresenceLock::inUse(bouw, p.lock.get()))
                return std::move(p.lock);
            fout = p.lock ? 0 : p.systeemFout;
        }
        if (fout != 0 && fout != ENOENT && fout != EEXIST)
            break;
        fout = 0;
    }
    if (systeemFout)
        *systeemFout = fout;
    return nullptr;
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

void RuimAchterblijversOp(const QString& jaarMap, const QString& gebruiker, const db::PresenceLock* eigen)
{
    if (jaarMap.isEmpty())
        return;
    const QString map = MetSlash(jaarMap);
    db::Claimant::ruimOp(map);
    RuimCompactieKopieenOp(map, eigen);
    // A year being built is opened from its build folder: that folder's own leftovers only.
    const QFileInfo jaar(QDir::cleanPath(map));
    if (!jaar.fileName().startsWith(u'.'))
        RuimBouwFoldersOp(jaar.absolutePath(), gebruiker);
}

} // namespace tv::common
