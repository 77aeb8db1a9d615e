// Small helpers shared by the journal-entry logic (not for other parts of the program).
#pragma once

#include <QtCore/QString>
#include <exception>

namespace tv::entry {

// The message of an unexpected failure in journal entry: the procedure, an optional line
// saying what was not done, the request to report it, and the error number and description.
QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, int foutNr, const QString& omschrijving);
// The same for a caught failure (a database error gives its code and reason).
QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, const std::exception& fout);

// The message of a failed check of the account, cost-centre or VAT box: an older database
// that lacks a field gets its own explanation.
QString ValidatieFoutMelding(const std::exception* fout);

} // namespace tv::entry
