// The link with a member administration of a sister product (Zorbel or Tiskel): finding
// the member administrations under the folder in which the product is installed, and the
// list of them by congregation. Member databases are read in the program's own database
// format only; they are opened read-only and closed at once.
#pragma once

#include "common/LedenDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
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
};

struct VVBLijst {
    std::vector<VVBAdministratie> entries;
    int gekozen = -1; // the entry whose folder is VVBDataPad, else the first; -1 when empty
};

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
// attribute is named in a message and skipped; any other database that cannot be read is
// skipped without one.
VVBLijst FillVVBAdministratieList(Session& s, LedenPakket p, const QString& folder, QWidget* parent = nullptr);
VVBLijst FillVVBAdministratieList(Session& s, const QString& folder, QWidget* parent = nullptr);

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
