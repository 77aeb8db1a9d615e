// Lookups on the open administration's table recordsets: descriptions by key, positioning
// on a relation or member, the field test, and the administration identity record.
#pragma once

#include <QtCore/QString>

namespace tv::db { class Recordset; }

namespace tv::common {

class Session;

// True when the recordset has a field of that name (any case).
bool FindVeld(const db::Recordset& rs, const QString& veldnaam);
// Rewrites the one AdminGegevens record from the current settings record, in one
// transaction. Throws DbError when it fails; the table then keeps what it held.
void WriteAdminGegevens(Session& s);

// The journal's description, trimmed; "(n/a)" when there is none.
QString GetDagboekOmschrijving(Session& s, const QString& dagboekKode);
// An account's description: tabellen::RekeningOmschrijving, its text: tabellen::RekeningTekst.
// The district's name from the linked member database's district table, or "".
QString GetWijknaam(db::Recordset* wijkGegevens, const QString& wijkKode);
// The purchase or sales journal by its description: its code, or "" when not found.
QString GetFaktuurDagboek(Session& s, const QString& omschrijving, QString& boekstukNr, QString& periode,
                          QString& soortRegel);
// Makes the member current, keeping the recordset's index; false when it does not exist.
bool SeekLid(Session& s, const QString& sleutel);

} // namespace tv::common
