// Small helpers shared by the journal-entry logic (not for other parts of the program).
#pragma once

#include <QtCore/QString>
#include <exception>

namespace tv::entry {

// The module that journal entry's unexpected-failure messages name.
inline const QString JournaliseringModule = QStringLiteral("Journalisering");

// The unexpected-failure message of the shared failure handling for a procedure of journal
// entry (module "Journalisering"), with an optional line saying what was not done.
QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, int foutNr, const QString& omschrijving);
// The same for a caught failure (a database error gives its code and reason).
QString OnbekendeFoutMelding(const QString& procedure, const QString& gevolg, const std::exception& fout);

// The message of a failed check of the account, cost-centre or VAT box: an older database
// that lacks a field gets its own explanation.
QString ValidatieFoutMelding(const std::exception* fout);

} // namespace tv::entry
