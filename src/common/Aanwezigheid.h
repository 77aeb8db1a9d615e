// What the program says of the other programs present in a year (db::PresenceLock): who, on
// which computer and since when, when a year cannot be opened or maintained for them, and the
// question whether to take over a presence of another computer whose program cannot be seen.
#pragma once

#include "platform/db/Aanwezige.h"
#include "platform/db/PresenceLock.h"

#include <QtCore/QString>
#include <memory>
#include <optional>
#include <vector>

namespace tv::common {

class Session;

// This program's presence in a year folder for as long as it reads or writes that year's
// database: the open year's, and a year beside it, the next year of a carry, a name in a list.
// Taken as the open year's is: it keeps the year out while another program holds it alone, and,
// where this program's way to the folder cannot share a year, while any other program is there
// (a lock taken through such a way does not reach the others, nor does a read see their writes
// whole). `overnemen`: presences of another computer the person said to take over.
struct Jaarbezoek {
    std::unique_ptr<db::PresenceLock> lock; // empty on a folder that takes no file, where that is allowed
    std::vector<db::Aanwezige> bezet;       // who keeps the year out
    int systeemFout = 0;                    // the system's error when no presence file could be made
    bool toegestaan = false;                // the year may be read and written
};
Jaarbezoek BezoekJaar(const Session& s, const QString& map, const std::vector<db::Aanwezige>& overnemen = {});
// Why the year `jaar` (not the one being opened) was not read or written, and what of it
// (`gevolg`): "Het boekjaar 2027 is op dit moment elders in gebruik; er is niets geboekt." and
// who on the next lines.
QString AnderJaarBezetTekst(const QString& jaar, const QString& gevolg, const Jaarbezoek& b);
// The same where this program was to write in that year: a full disk or share, on which not even
// the presence could be written, is said as every full disk is ("De schijf of netwerkmap is vol:
// er is niets opgeslagen. ..." and `gevolg`).
QString AnderJaarSchrijfTekst(const QString& jaar, const QString& gevolg, const Jaarbezoek& b);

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
