// The main window's logic without widgets: the settings copies, the reminder checks, the
// VAT percentage normalisation, and the entry the start-up calls.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace tv::common { class Session; }
namespace tv::tabellen { struct UserGegevensRij; }

namespace tv::shell {

using common::Session;

// Shows the main window after the splash: opens the initial database, lets the user choose
// an administration and year, and runs until the main window closes. Returns the program's
// exit code; 0 at once when the chooser was left without a choice.
int ShowMainWindow(Session& s);

// Copies the first settings record's Denominatie, widths, subadminsoort and BTWOptie into
// the session; true when there was a record (the copies stay as they were otherwise).
bool LeesUserGegevens(Session& s);
// The six number widths (PositiesGrbnr ... PositiesSubTelling) of the settings record into
// the session.
void LeesPosities(Session& s, const tabellen::UserGegevensRij& u);

// The ten reminder flags ("-" off, "X" on) of the open administration.
QString ReminderVlaggen(Session& s, bool heeftPrinter);
// The texts of the set flags, in the order the reminder window shows them (at most eight;
// the fiscal-year check only while fewer than seven rows are used).
QStringList ReminderRegels(const QString& vlaggen);
// True when the system has at least one real printer.
bool HeeftPrinter();

// Rewrites every non-empty BTWPercentage of BTWKodering with two decimals ("19" -> "19,00").
// A text that does not read as a number, or a whole number above 1000, is left as it is;
// a record is written only when its text changes.
void FormatBTWPercentages(Session& s);

} // namespace tv::shell
