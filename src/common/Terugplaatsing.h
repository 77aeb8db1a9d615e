// The swap of a restore: a backup is unpacked and checked in a folder of its own beside the
// year folders, and only then takes the year folder's place, by two renames on one file
// system:
//
//   <root>/.terugplaatsen-<jaar>/          the restore's own folder, locked while it runs
//       nieuw/                             the unpacked and checked year
//       gereed                             written once "nieuw" passed every check
//       oud/                               the year folder, moved aside (first rename)
//   <root>/<jaar>/                         "nieuw" moved in (second rename)
//
// Every state between the steps tells what a killed restore had done, so the next opening of
// the year (or the next restore) completes or undoes it and removes the restore's folder.
#pragma once

#include <QtCore/QString>

namespace tv::common {

// The restore's own folder of the year folder `jaarMap` (ending in "/").
QString TerugplaatsMap(const QString& jaarMap);

enum class TerugplaatsHerstel {
    Niets,           // no interrupted restore (or one that a running program still does)
    Voltooid,        // the checked backup was put in place
    OngedaanGemaakt, // the year folder is as it was before the restore
};

// Completes or undoes the interrupted restore of `jaarMap`, when one is left and no running
// program holds it, and removes its folder. Never touches a restore that still runs.
TerugplaatsHerstel HerstelTerugplaatsing(const QString& jaarMap);

// Moves the sub-folders of the year folder set aside (the restore's "oud") into the year
// folder that took its place, where it has none of that name: a backup holds only files.
void BewaarSubmappen(const QString& werk, const QString& jaarMap);

// The log line of a completed or undone restore ("" for none).
QString TerugplaatsLogTekst(TerugplaatsHerstel h);

} // namespace tv::common
