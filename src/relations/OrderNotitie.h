// The note of a relation that invoice entry opens (frmOrderNotitie): how it is shown and
// stored.
#pragma once

#include <QtCore/QString>

namespace tv::db { class Database; }

namespace tv::relations {

// The note as the text box shows it (line breaks as "\n") and as it is stored (CR LF).
QString NotitieUitOpslag(const QString& opgeslagen);
QString NotitieNaarOpslag(const QString& getoond);
// Stores the note of the relation; false when the relation is not there (nothing written).
bool SlaNotitieOp(db::Database& db, const QString& relnr, const QString& getoond);

} // namespace tv::relations
