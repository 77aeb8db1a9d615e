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
// The last invoice number of a year made by the year-end from a year whose last number is
// `FAKTNR`: a number of a year's own series (eight digits whose first four are a year from 2001
// up to the old year, "20260013") gives way to the new year's start ("20270000"), so that the
// new year's invoices and contribution claims are numbered from 20270001; any other number (a
// series of the person's own) goes on as it stands.
QString VolgendJaarFaktuurnummer(const QString& FAKTNR, const QString& oudJaar, const QString& nieuwJaar);

// The fixed package number of every new year (nothing reads it).
inline const QString PakketNummer = QStringLiteral("10300");

// Replaces whatever UserGegevens of the database in s.DataPad holds by exactly one settings
// record with the administration number s.HuidigAdminNr, the typed name, address and year,
// and the defaults of a new year. Opens and closes the database itself. Returns false (and
// leaves the old records) when the database cannot be opened or the record cannot be written.
bool InitUserGegevens(Session& s, const NieuweAdministratieVelden& velden);

} // namespace tv::shell
