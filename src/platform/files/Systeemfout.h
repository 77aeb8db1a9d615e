// The system's reason for a failing read or write of a file, in the program's words: the
// system's own text is in the language of the computer's locale (often English, or the C
// locale's), and Qt's file errors are English always. One table, said two ways.
#pragma once

#include <QtCore/QString>

namespace tv::files {

// The reason as a part of a sentence (in brackets, after "Reden: "): "de schijf is vol", "de
// verbinding met de netwerkmap is verbroken", ...; for a number without words of its own
// "systeemfout <nummer>: " and the system's description.
QString SysteemReden(int systeemFout);
// The same reason as a sentence of its own: "De schijf is vol.", ...
QString Reden(int systeemFout);
// Whether the number says that the disk or share is full (or its quota spent).
bool IsVolFout(int systeemFout);

} // namespace tv::files
