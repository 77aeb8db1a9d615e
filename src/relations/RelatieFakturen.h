// The two small dialogs invoice entry opens for the relation of the invoice being entered:
// the list of the relation's invoices (frmRelatiesFaktnrs) and its note (frmOrderNotitie).
// What they read and store.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The openers' name in AanroependForm and AanroepNotitieAdres.
inline const QString AanroepFacturen = QStringLiteral("frmrelatiesfakturen");
// True when the opener named in the global (compared in lower case) is one that hands over
// a relation: invoice entry, or (for the invoice list) the list itself.
bool DoorFacturenGeopend(const QString& aanroeper, bool ookFaktnrs = false);

// The columns and rows of the invoice list: every item of the relation in the order of the
// index "RelNr", paid or not, tagged with its invoice number.
std::vector<common::LijstKolom> FactuurlijstKolommen(int scrollbalkBreedte);
std::vector<common::LijstRij> Factuurlijst(db::Database& db, const QString& relnr);

// The note as the text box shows it (line breaks as "\n") and as it is stored (CR LF).
QString NotitieUitOpslag(const QString& opgeslagen);
QString NotitieNaarOpslag(const QString& getoond);
// Stores the note of the relation; false when the relation is not there (nothing written).
bool SlaNotitieOp(db::Database& db, const QString& relnr, const QString& getoond);

} // namespace tv::relations
