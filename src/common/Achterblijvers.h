// What an operation cut off by a crash or a kill leaves in and beside a year folder, and its
// removal. Each operation marks the room it works in as its own while it runs, so a leftover
// is told from work in progress on this computer or another:
//
//   <year>/Tresvana<soort>-<token>.lck   a claim file (db::Claimant): its own lock tells
//   <year>/<name>Copy.mdb (-journal)      the copy a compaction makes of each database: the
//                                         compaction holds the year alone
//   <root>/.nieuw-<year>/                 a year being built (year-end, a new administration):
//                                         the build holds the folder's own presence lock
//
// The restore's staging folder has its own rules (Terugplaatsing.h).
#pragma once

#include <QtCore/QString>

#include <memory>

namespace tv::db { class PresenceLock; }

namespace tv::common {

// The compaction copy of a database file: the part before the first "." followed by
// "Copy.mdb".
QString CompactKopieNaam(const QString& naam);
// The hidden folder beside the year folders in which the year folder `naam` is built (ending
// in "/"); the chooser never lists it.
QString BouwFolder(const QString& root, const QString& naam);

// Removes the build folders of the root that no running program holds. Each is taken alone
// (in the name of `gebruiker`) while it is cleared, so that a program that is making it to
// build a year there keeps out until it is gone, and one already present keeps it.
void RuimBouwFoldersOp(const QString& root, const QString& gebruiker);
// Makes the build folder `bouw` and takes this program's presence in it (for `gebruiker`), as
// the only program there. Another program that opens a year meanwhile clears a build folder
// nobody is present in, so the folder is made again until the presence holds; nullptr when it
// cannot be had: `systeemFout` then holds the system's error (a full disk, no rights), or 0
// when another program builds there.
std::unique_ptr<db::PresenceLock> NeemBouwFolder(const QString& bouw, const QString& gebruiker, int* systeemFout = nullptr);
// Removes the compaction copies (and their journals) of the year folder's databases, unless
// another program is present in the year (a compaction under way, or the year open elsewhere);
// `eigen` is this program's own presence there.
void RuimCompactieKopieenOp(const QString& jaarMap, const db::PresenceLock* eigen = nullptr);
// All of the above for the year folder `jaarMap` and the root it stands in, and the claim
// files of the year that no running program holds. Called when the year is opened, once this
// program's presence `eigen` is there.
void RuimAchterblijversOp(const QString& jaarMap, const QString& gebruiker, const db::PresenceLock* eigen = nullptr);

} // namespace tv::common
