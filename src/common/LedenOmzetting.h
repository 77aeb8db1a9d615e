// "Ledenadministratie overnemen": the one-way conversion of a sister product's Windows (Jet)
// member database into a member database of the program's own format, which the member link
// then opens in its place. The tables and fields the link, the member counts and the posting
// read are taken as they stand, each field with the kind it has in the Windows file; other
// tables are left behind, and the report names what was taken and what was missing. Later
// changes in the Windows program are not seen until the next conversion.
#pragma once

#include "common/LedenDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace tv::db { class JetBestand; }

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
    std::vector<OmgezetteTabel> tabellen;  // taken, in the order of the list below
    QStringList ontbrekendeTabellen;       // named by the link, not in the Windows file
    QStringList nietOvergenomen;           // tables of the Windows file the link does not read
    QStringList overgeslagenVelden;        // "Tabel.Veld" whose name cannot be a field here
    // The report for the screen, in Dutch lines.
    QStringList verslag() const;
};

// The tables of the product's member database the link reads, with the fields of each it
// reads in every layout (fields of one layout only are taken when present, never missed).
struct LedenTabelDef {
    QString naam;
    QStringList velden;
    struct Index {
        QString naam;
        QString veld;
        bool uniek = false;
        QString zonderVeld; // made only when the table lacks this field
    };
    std::vector<Index> indexen;
};
const std::vector<LedenTabelDef>& LedenTabellen(LedenPakket p);

// The database file the conversion writes in `map`: the product's own file name
// ("TiskelDB.MDB", "leden.mdb"), so the link finds it there.
QString OmgezettePad(LedenPakket p, const QString& map);

// Converts the Windows member database into `map` (which must not be the Windows file's own
// folder: that file is never written). Written under a temporary name in one transaction
// and renamed into place; an earlier conversion there is replaced whole.
LedenOmzetting ZetLedenadministratieOm(const db::JetBestand& bron, LedenPakket p, const QString& map);

// The folder of this program's own, under its root folder, that holds the conversion of the
// Windows member administration in `windowsMap`: one folder per Windows folder, so a second
// conversion of it replaces the first and the settings screen finds it again.
QString OvernameMap(const QString& rootPad, const QString& windowsMap);

// Reads a Windows member database (the Jet reader, read-only). Throws db::JetFout.
std::unique_ptr<db::JetBestand> LeesWindowsLedendatabase(const QString& pad);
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
