// The general information typed on the first screen of an annual report (the pastoral units,
// the ministers, the federation, the member figures), kept per kind of report in the year's
// database, so that the report opened again shows it again; a year-end takes it into the new
// year with the rest of the database. The registration number and the classis come from the
// settings at every opening and are not kept, nor is the hidden field of the ministers'
// heading.
#pragma once

#include "annual/Soortregels.h"

#include <QtCore/QString>
#include <map>
#include <vector>

namespace tv::db { class Database; }

namespace tv::annual {

// The fields kept, ascending.
const std::vector<int>& BewaardeAlgemeneVelden();
// The kept texts of the kind, by field.
std::map<int, QString> LeesAlgemeneGegevens(db::Database& d, Soort soort);
// Replaces the kind's kept texts by these (fields not kept and empty texts left out), in one
// transaction; throws on a failure, with nothing changed.
void BewaarAlgemeneGegevens(db::Database& d, Soort soort, const std::map<int, QString>& teksten);

// The message when the texts could not be kept, with the reason on a line of its own.
QString AlgemeenNietBewaardTekst(const QString& reden);

} // namespace tv::annual
