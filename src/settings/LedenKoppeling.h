// The link with a member administration of a sister product (Zorbel or Tiskel): finding
// the member administrations under the folder in which the product is installed, and the
// list of them by congregation, and "Ledenadministratie overnemen": a Windows member database
// converted into the program's own format, the link then pointing at the conversion. Member
// databases are opened read-only and closed at once; a Windows one is read through the Jet
// reader and never written.
#pragma once

#include "common/LedenDatabase.h"
#include "common/LedenOmzetting.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace tv::common { class Session; }

namespace tv::settings {

using common::LedenPakket;
using common::Session;

// At most this many administration folders are collected over all searches.
inline constexpr int MaxVVBAdministraties = 100;

struct VVBAdministratie {
    QString tekst;  // "Kerknaam - Woonplaats"
    QString folder; // the administration folder, ending in "/"
    // The folder of the Windows member database the entry stands for ("" for a member
    // database of the program's own format). When it was taken over, `folder` is the
    // conversion's folder; else the two are the same.
    QString windowsMap;
    bool overgenomen() const { return !windowsMap.isEmpty() && windowsMap != folder; }
};

// A member database the browse found but cannot use, and why.
struct VVBWeigering {
    QString folder; // the administration folder, ending in "/"
    QString tekst;  // the reason: no regular file; no Windows database or a damaged one; a
                    // password this program does not have; no member tables (named)
};

struct VVBLijst {
    std::vector<VVBAdministratie> entries;
    int gekozen = -1; // the entry whose folder is VVBDataPad, else the first; -1 when empty
    std::vector<VVBWeigering> weigeringen; // in the order they were found
};
// The message that names each refused member database with its reason ("" without any).
QString WeigeringenTekst(const VVBLijst& lijst);

// True when the folder's name fits the linked product: Zorbel six characters holding
// "data", Tiskel "data"; in any case.
// Each rule has a form for the product the session links to and one for a product named,
// which the settings screen uses while a product is chosen but not yet stored.
bool IsVVBAdministratieFolder(LedenPakket p, const QString& naam);
bool IsVVBAdministratieFolder(const Session& s, const QString& naam);
// The member database's file name of the linked product ("" with neither linked).
QString VVBDatabaseNaam(LedenPakket p);
QString VVBDatabaseNaam(const Session& s);

// The administrations under the folder (and, with Zorbel, those in the product's own data
// folder and in its registered root folder). A member database that carries the read-only
// attribute is named in a message and skipped; any other database of the program's own format
// that cannot be read is skipped without one. A Windows member database that was taken over is
// listed by its conversion (its folder the conversion's); one that was not is listed by itself
// when it can be read and holds the member tables, else it is named in `weigeringen` with the
// reason, as is anything in a database's place that is no regular file.
VVBLijst FillVVBAdministratieList(Session& s, LedenPakket p, const QString& folder, QWidget* parent = nullptr);
VVBLijst FillVVBAdministratieList(Session& s, const QString& folder, QWidget* parent = nullptr);

// "Ledenadministratie overnemen": reads the Windows member database of the product in
// `windowsMap` and converts it into its folder of the program's own (OvernameMap), replacing an
// earlier conversion whole; `voortgang` hears the percentage. When it succeeds the link points
// at the conversion: the registry value "VVBDataPath" of the administration, "VVBKoppeling" and
// the session's copies. When it fails nothing has changed (no file, no folder, the link as it
// was) and `fout` says why: no regular file; no Windows database or a damaged one; a password
// this program does not have; no member tables (named).
common::LedenOmzetting NeemLedenadministratieOver(Session& s, LedenPakket p, const QString& windowsMap,
                                                  const std::function<void(int)>& voortgang = {});
// The questions and messages of the button.
QString KiesOverTeNemenTekst();
QString AlEigenFormaatTekst();
QString OpnieuwOvernemenVraag();

// The prompt of the folder browse (index 0 the bank files, 1 the sister product).
QString BladerPrompt(LedenPakket p, int index);
QString BladerPrompt(const Session& s, int index);
// The message when the browse finds no administration ("" with neither product linked).
QString GeenVVBAdministratieTekst(LedenPakket p);
QString GeenVVBAdministratieTekst(const Session& s);
// The path of the folder's entry of that name in any case (the exact spelling first); ""
// when there is none.
QString BestandInFolder(const QString& folder, const QString& naam);
// The folder with a "/" at its end.
QString MetScheiding(const QString& folder);

// The message when the folder of the bank files cannot be read.
QString TelebankFolderFoutTekst(const QString& folder);
// True when the folder exists and can be listed.
bool TelebankFolderBereikbaar(const QString& folder);

} // namespace tv::settings
