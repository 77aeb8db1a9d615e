// The log of a fiscal year: "tresvana.log" in its data folder, text in the Windows code page
// with CR LF line ends, only ever appended to.
#pragma once

#include <QtCore/QString>

namespace tv::common {

class Session;

inline const QString LogBestandsnaam = QStringLiteral("tresvana.log");

// Appends one entry (the date, the time, " : " and the text, then a separator line); the
// first entry of a year creates the file with its header. False when the file cannot be
// written, with the reason in `fout`; the caller decides what the user is told.
bool WriteLogRegel(const Session& s, const QString& tekst, QString* fout = nullptr);

} // namespace tv::common
