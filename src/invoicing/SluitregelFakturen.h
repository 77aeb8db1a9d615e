// The closing text printed under every invoice: the first (and only) row of Sluitregel. An
// empty table means no closing text.
#pragma once

#include <QtCore/QString>

namespace tv::db { class Database; }

namespace tv::invoicing {

// The stored closing text, line breaks included; empty without a row.
QString LeesSluitregel(db::Database& d);
// Stores the text as typed in the first row, or adds the one row when the table is empty.
void BewaarSluitregel(db::Database& d, const QString& tekst);

} // namespace tv::invoicing
