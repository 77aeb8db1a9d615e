// Storing the closing text printed under every invoice: the first (and only) row of
// Sluitregel. Its reader, LeesSluitregel, stands with the letterhead in FaktuurKop.h.
#pragma once

#include <QtCore/QString>

namespace tv::db { class Database; }

namespace tv::invoicing {

// Stores the text as typed in the first row, or adds the one row when the table is empty.
void BewaarSluitregel(db::Database& d, const QString& tekst);

} // namespace tv::invoicing
