// The administrations and fiscal years under the root folder: finding the year folders,
// reading an administration's name and address, creating, opening, marking and deleting a
// year. Plain functions on the session; the chooser and the details dialog call them.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { struct Aanwezige; }

namespace tv::shell {

using common::Session;

// Status texts of an administration row.
inline const QString GeenDatabaseTekst = QStringLiteral("(geen database aanwezig)");
inline const QString OnbekendTekst = QStringLiteral("(onbekend)");
inline const QString TeOudTekst = QStringLiteral("(datagegevens zijn te oud)");
inline const QString VerwijderdMarker = QStringLiteral(".deleted");

// The root's "Data/" folder.
QString DataFolder(const Session& s);
// True when the folder holds a file (not a folder) of that name in any case.
bool FileExistsNoCase(const QString& folder, const QString& name);
// A year folder's name: exactly six ASCII digits.
bool IsJaarFolderNaam(const QString& name);
// The year folders of the root (names only, ascending); `metVerwijderd` false leaves out
// folders that carry the deletion marker. Only folders beginning with `nr` when it is given.
QStringList JaarFolders(const QString& root, bool metVerwijderd, const QString& nr = {});

struct AdministratieRij {
    QString nr;         // two characters
    QString naam;       // or a status text
    QString adres;      // "-" with a status text
    QString woonplaats; // postcode and place, or "-"
    QString pad;        // the year folder it was read from, ending in "/"
};

// One row per administration, read from its first unmarked year folder; `aantal` gets the
// number of unmarked year folders. Leaves no database open.
std::vector<AdministratieRij> LeesAdministraties(Session& s, int& aantal);
struct BoekjaarRij {
    QString jaar; // four characters
    QString pad;  // ending in "/"
};
// The years of administration `nr` (a marked folder of administration 10 is left out).
std::vector<BoekjaarRij> LeesBoekjaren(Session& s, const QString& nr);

// On the open database: true when the settings record has the current layout.
bool CheckDatabaseIndeling(Session& s);
// "1234AB" -> "1234 AB"; other texts trimmed.
QString PostcodeTekst(const QString& postkode);
// HuidigAdminNr + " : " + the trimmed upper-case name + " : Boekjaar : " + HuidigBoekjaar.
QString MaakAdministratieTekst(const QString& nr, const QString& naam, const QString& jaar);

// Copies every plain file of "Data" except "access.dat" into `jaarPad`, making the folder when
// needed. Each file is written under a temporary name and renamed into place. At the first
// failing step everything this call made is removed again and false is returned with a
// Dutch message in `fout` that names the folder.
bool VulBoekjaarUitData(Session& s, const QString& jaarPad, QString& fout);

struct NieuweAdministratieVelden;
// Creates the year `jaar` of administration `nr` (two digits): a year folder filled from
// "Data" with one fresh settings record. The new year is built beside the root's folders
// and only moved into place once it is complete; an existing folder (without a database,
// or marked deleted) loses its files only then. At the first failing step everything made
// is removed, nothing else is touched, and false is returned with a Dutch message that
// names the folder. Sets HuidigAdminNr and HuidigBoekjaar; leaves no database open.
bool MaakBoekjaar(Session& s, const QString& nr, const QString& jaar, const NieuweAdministratieVelden& velden,
                  QString& fout);

// Moves a year built in `bouw` to `doel`: a new folder by one rename; an existing folder
// (one without a database) gets the other files first, replacing files of the same name in
// any case, and the database last, so it never holds a database without its files. False
// when a step fails; `bouw` is removed in every case. The caller holds the build folder's
// presence lock throughout; a new folder takes the lock file along.
bool ZetBoekjaarOpPlaats(const QString& bouw, const QString& doel);

// The deletion code of a day: the digits of the date written as ddmmyy, in reverse order.
int Verwijderingscode(const QDate& dag);
// Writes the ".deleted" marker ("deleted: dd - mm - yyyy" CR LF) unless there is one.
bool MarkBoekjaarDeleted(const QString& jaarPad, const QDate& vandaag);
enum class JaarVerwijdering { Verwijderd, Gemarkeerd, InGebruik, NietLeeg };
// Deletes the year folder (or marks it for administration 10). Refuses, touching nothing,
// while the year's database is open in this program or another program is present there
// (those go to `wie`, when given).
JaarVerwijdering VerwijderBoekjaar(Session& s, const QString& jaarPad, std::vector<db::Aanwezige>* wie = nullptr);

// Name and address of the new-administration dialog (fields 1 to 5).
struct AdresVelden {
    QString Naam, Adres, Huisnummer, Postkode, Woonplaats;
};
// The name and address of administration `nr` from its last readable unmarked year; false
// when there is none. Leaves the database of the last year visited open.
bool LeesAdministratieAdres(Session& s, const QString& nr, AdresVelden& velden);
// Writes name and address into the settings record of every year of `nr`; the folders that
// could not be changed are returned.
QStringList WijzigAdresAlleJaren(Session& s, const QString& nr, const AdresVelden& velden);

// The registry's last choice.
QString LastAdminNr(Session& s);
QString LastBoekjaar(Session& s);
void SetLastChoice(Session& s, const QString& nr, const QString& jaar);

} // namespace tv::shell
