// What the program says of the other programs present in a year (db::PresenceLock): who, on
// which computer and since when, when a year cannot be opened or maintained for them, and the
// question whether to take over a presence of another computer whose program cannot be seen.
#pragma once

#include "platform/db/Aanwezige.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common {

// "jan op de computer KANTOOR (sinds 15-03-2012 10:00)"; a file that does not say whose it is
// "een onbekend programma".
QString AanwezigeTekst(const db::Aanwezige& a);
// One line per program: "In gebruik bij jan op de computer KANTOOR (sinds 15-03-2012 10:00)."
QString InGebruikBijTekst(const std::vector<db::Aanwezige>& wie);
// Why a year was not opened: who holds it alone, or, when this program holds the year alone
// (`hierAlleen`, its way to the folder cannot share it), who has it open elsewhere.
QString JaarBezetTekst(const std::vector<db::Aanwezige>& wie, bool hierAlleen);
// Why a year was not opened where this program can only hold it alone and its presence file
// could not be made (the system's error number).
QString GeenAanwezigheidTekst(int systeemFout);
// The question before a presence is taken over, when every one that keeps the year out is of
// another computer whose program cannot be seen from here; nothing otherwise (one that is seen
// to run is never taken over). Asked with Ja and Nee, Nee the default.
std::optional<QString> OvernameVraag(const std::vector<db::Aanwezige>& wie);

} // namespace tv::common
