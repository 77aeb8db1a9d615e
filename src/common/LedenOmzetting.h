// "Ledenadministratie overnemen": the one-way conversion of a sister product's Windows (Jet)
// member database into a member database of the program's own format, which the member link
// then opens in its place. The tables and fields the link, the member counts and the posting
// read (common/LedenSchema.h) are taken as they stand, each field with the kind it has in the
// Windows file, a date as the program's own "yyyymmdd"; other tables are left behind, and the
// report names what was taken and what was missing. A Windows file without the member tables
// the posting needs is refused, naming them. Later changes in the Windows program are not seen
// until the next conversion.
#pragma once

#include "common/LedenDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tv::db { class JetBestand; class JetFout; }

namespace tv::common {

struct OmgezetteTabel {
    QString naam;
    std::int64_t rijen = 0;
    QStringList ontbrekendeVelden; // fields the link reads that the Windows table lacks
};

struct LedenOmzetting {
    bool gelukt = false;
    QString fout;                          // the Dutch message when it failed; nothing was written
    QString pad;                           // the member database written
    std::vector<OmgezetteTabel> tabellen;  // taken, in the schema's order
    QStringList ontbrekendeTabellen;       // named by the link, not in the Windows file
    QStringList nietOvergenomen;           // tables of the Windows file the link does not read
    QStringList overgeslagenVelden;        // "Tabel.Veld" whose name cannot be a field here
    // The report for the screen, in Dutch lines.
    QStringList verslag() const;
};

// The database file the conversion writes in `map`: the product's own file name
// ("TiskelDB.MDB", "leden.mdb"), so the link finds it there.
QString OmgezettePad(LedenPakket p, const QString& map);

// The tables the posting needs (LedenSchema::BoekingTabellen) that the Windows file lacks, in
// that order; Zorbel's postcode table is the one its version names.
QStringList OntbrekendeLedentabellen(const db::JetBestand& bron, LedenPakket p);
// The message of a Windows file that lacks them.
QString ZonderLedentabellenTekst(const QString& bestand, const QStringList& ontbrekend);

// Converts the Windows member database into `map` (which must not be the Windows file's own
// folder: that file is never written). Written under a temporary name in one transaction and
// renamed into place; an earlier conversion there is replaced whole, and a conversion that
// fails leaves nothing of itself. With `alleTabellen` a file without a table the posting needs
// is refused with the missing ones named; the private reading of a Windows file for a reader
// (whose opening names a missing table itself) takes what there is.
LedenOmzetting ZetLedenadministratieOm(const db::JetBestand& bron, LedenPakket p, const QString& map, bool alleTabellen = true);

// The folder of this program's own, under its root folder, that holds the conversion of the
// Windows member administration in `windowsMap`: one folder per Windows folder, so a second
// conversion of it replaces the first and the settings screen finds it again.
QString OvernameMap(const QString& rootPad, const QString& windowsMap);

// The database password of the product's member database in `map`, as its password file
// there holds it ("zorbel.pwd" through UnscrambleText, "tiskel.pwd" as it stands; "" without
// one). It is never shown or logged.
QString LedenDbWachtwoord(const QString& map, LedenPakket p);

// Reads the product's Windows member database at `pad` (the Jet reader, read-only) with the
// password of the password file beside it. Throws db::JetFout.
std::unique_ptr<db::JetBestand> LeesWindowsLedendatabase(const QString& pad, LedenPakket p);
// The message for the user of a Windows member database that cannot be read: the reader's, or
// for a password this program does not have the message of the opening ("Er is een wachtwoord
// op de VVB database gezet, ..."), `titel` being the program's name.
QString WindowsLedenFoutTekst(const db::JetFout& f, const QString& titel);
// While it lives, every Windows member database is read through `lezer` instead (tests give
// the reading of a member database they built).
class WindowsLezerVervangen {
public:
    using Lezer = std::function<std::unique_ptr<db::JetBestand>(const QString& pad)>;
    explicit WindowsLezerVervangen(Lezer lezer);
    ~WindowsLezerVervangen();
    WindowsLezerVervangen(const WindowsLezerVervangen&) = delete;
    WindowsLezerVervangen& operator=(const WindowsLezerVervangen&) = delete;

private:
    Lezer vorige_;
};

// The message when the posting finds the link pointing at a Windows file.
extern const QString JetOmzettenTekst;
// The screen's note on what the conversion does not do.
extern const QString OmzettingEenmaligTekst;

} // namespace tv::common
