// The settings record a new fiscal year starts with.
#pragma once

#include "shell/Administraties.h"

#include <QtCore/QString>

namespace tv::shell {

// The values typed in the new-administration dialog: the name and address, and the year.
struct NieuweAdministratieVelden : AdresVelden {
    QString Boekjaar;
};

// The last invoice number of a new fiscal year: the year and four zeros ("20260000"), so that
// its invoices are numbered from 20260001; "20010000" for a year that is not four digits.
QString StartFaktuurnummer(const QString& boekjaar);

// The fixed package number of every new year (nothing reads it).
inline const QString PakketNummer = QStringLiteral("10300");

// Replaces whatever UserGegevens of the database in s.DataPad holds by exactly one settings
// record with the administration number s.HuidigAdminNr, the typed name, address and year,
// and the defaults of a new year. Opens and closes the database itself. Returns false (and
// leaves the old records) when the database cannot be opened or the record cannot be written.
bool InitUserGegevens(Session& s, const NieuweAdministratieVelden& velden);

} // namespace tv::shell
