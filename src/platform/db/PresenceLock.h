// The presence of a program in a year folder (or in a folder where a year is built or put
// back): a file beside the database, made exclusively, that names the user, the computer, the
// process, the time and whether the program shares the year with others or holds it alone.
//
// A file made exclusively reaches every computer on every share; a lock does not always (NFS
// without its lock service, SMB mounted with "nobrl", sshfs, a desktop's FUSE bridge to a share
// keep a lock to the computer that took it), nor does the cache of an open file stay fresh
// there. So the presence is a file, and every program reads the others' before it opens a year:
//
//   TresvanaDB.lck             the program that holds the year alone; made exclusively, so
//                              there is at most one
//   TresvanaDB.<token>.lck     one for each program that shares the year through the
//                              database's own locks
//
// A program whose way to the folder carries locks and cache between computers (a local disk,
// NFS and SMB with their locks) shares the year; on any other way it holds the year alone. It
// opens a year only while nobody holds it alone, and holds it alone only while nobody else is
// there. Maintenance (backup, restore, compaction, transfer, deleting a year) holds the year
// alone while it works on its files.
//
// Whether another program is still there: on this computer, its process (with the moment it
// started, so that a number the system gave out again is no proof); on another computer its
// lock on its own file, where both ways carry locks; otherwise it cannot be told, and the
// person decides whether such a presence is taken over.
#pragma once

#include "platform/db/Aanwezige.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

namespace tv::db {

class PresenceLock {
public:
    // The file of the program that holds the year alone.
    static constexpr const char* FileName = "TresvanaDB.lck";
    // Whether `naam` is a presence file (of either kind, in any case).
    static bool isPresenceBestand(const QString& naam);

    // How this program reaches `folder`, from the mount table: Gedeeld where locks and cache
    // reach the other computers, Alleen where they do not.
    static Deelwijze deelwijzeVan(const QString& folder);

    enum class Doel {
        Openen, // open the year: shared or alone, as the way to the folder allows
        Alleen, // hold the year alone, whatever the way (maintenance)
    };
    struct Wie {
        QString gebruiker;
        QDateTime sinds;
    };
    struct Poging {
        std::unique_ptr<PresenceLock> lock;
        // Who keeps the year out when `lock` is empty (nothing when the file could not be made).
        std::vector<Aanwezige> bezet;
        int systeemFout = 0; // the system's error when the file could not be made
    };
    // Takes this program's presence in `folder`. The presences of `overnemen` (of another
    // computer, whose program cannot be seen; the person said it no longer runs) are removed
    // when they still say what they said then. A presence whose program is gone is removed.
    static Poging neem(const QString& folder, const Wie& wie, Doel doel,
                       const std::vector<Aanwezige>& overnemen = {});
    // Takes a presence to open the folder; nullptr when someone keeps it out or no file can
    // be made. For the folders a year is built or put back in.
    static std::unique_ptr<PresenceLock> acquire(const QString& folder, const QString& user);

    // The programs present in `folder` (this one's sessions included) that still run or of which
    // it cannot be told; the presences of programs that are gone are removed on the way.
    // `behalve`: a presence of this program's own to leave out.
    static std::vector<Aanwezige> aanwezigen(const QString& folder, const PresenceLock* behalve = nullptr);
    // Whether anyone (but `behalve`) is present there.
    static bool inUse(const QString& folder, const PresenceLock* behalve = nullptr);

    ~PresenceLock(); // removes the file (wherever its folder has moved to)
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

    Deelwijze wijze() const { return wijze_; }
    const QString& bestand() const { return bestand_; }

private:
    PresenceLock(int fd, QString pad, QString bestand, Deelwijze wijze)
        : fd_(fd), pad_(std::move(pad)), bestand_(std::move(bestand)), wijze_(wijze) {}
    int fd_;
    QString pad_;
    QString bestand_;
    Deelwijze wijze_;
};

// How a mount table (the text of /proc/self/mountinfo) reaches `pad` (an absolute path with no
// links in it): Alleen for a FUSE mount, NFS without its locks or with local locks, SMB with
// "nobrl" or loose caching, and every file system not known as local.
Deelwijze DeelwijzeUitMounttabel(const QByteArray& mountinfo, const QString& pad);

} // namespace tv::db
