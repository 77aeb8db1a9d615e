// Temporary files beside the file they become. A file that is written whole and then renamed
// over its target is first made under a hidden name that carries the writing process:
// ".<name>.~<pid>.XXXXXX" (a library that rewrites it may add a part ".XXXXXX" of its own). A
// kill leaves that name behind; the next write into the folder removes the names of processes
// that are gone, and leaves those of a process that still writes alone.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace tv::files {

// The mkstemp template of this process for a temporary file of `doel`, in `doel`'s folder.
QByteArray TijdelijkSjabloon(const QString& doel);

// Creates a temporary file of `doel` (closed again); its path, or "" when it cannot be made.
QString MaakTijdelijk(const QString& doel);

// Removes from the folder the temporary files of processes that have ended (never one of this
// process, never a folder or a link).
void RuimAchtergeblevenOp(const QString& map);

// Gives the temporary file the permissions the file it replaces has, or without such a file
// those a new file gets (0666 less the umask). False when they cannot be set.
bool ZetRechtenVan(const QString& tijdelijk, const QString& doel);

} // namespace tv::files
