// The list of a relation's invoices that invoice entry opens (frmRelatiesFaktnrs): who may open
// it with a relation, and what it lists.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QString>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

// The openers' name in AanroependForm and AanroepNotitieAdres.
inline const QString AanroepFacturen = QStringLiteral("frmrelatiesfakturen");
// True when the opener named in the global (compared in lower case) is one that hands over
// a relation: invoice entry, or (for the invoice list) the list itself.
bool DoorFacturenGeopend(const QString& aanroeper, bool ookFaktnrs = false);

// The columns and rows of the invoice list: every item of the relation in the order of the
// index "RelNr", paid or not, tagged with its invoice number.
std::vector<common::LijstKolom> FactuurlijstKolommen(int scrollbalkBreedte);
std::vector<common::LijstRij> Factuurlijst(db::Database& db, const QString& relnr);

} // namespace tv::relations
