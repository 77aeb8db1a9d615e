// The system's reason for a failing read or write of a file, in the program's words.
#pragma once

#include <QtCore/QString>

namespace tv::files {

// "de schijf is vol", "de verbinding met de netwerkmap is verbroken", ...; for a number
// without words of its own the system's description.
QString SysteemReden(int systeemFout);
// Whether the number says that the disk or share is full (or its quota spent).
bool IsVolFout(int systeemFout);

} // namespace tv::files
