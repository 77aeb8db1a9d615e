// Subtotal lines of the chart of accounts: rows of RekeningSchema whose number carries "*"
// ("12**" heads the accounts that begin with 12). They are headings, never booked on.
#pragma once

#include <QtCore/QString>

namespace tv::common {

// The rule of the lists, checks and entry screens: the number holds "*" anywhere.
bool IsSubtotaalRegel(const QString& reknr);

// The same rule as an SQL condition on the account-number column `kolom` (a fixed name, never
// input): true on a subtotal line. Every query that leaves the subtotal lines out, or reads
// only them, uses it.
QString SubtotaalRegelSql(const QString& kolom = QStringLiteral("GrootboekReknr"));
// True on every row that is no subtotal line.
QString GeenSubtotaalRegelSql(const QString& kolom = QStringLiteral("GrootboekReknr"));

// The rule of the chart-of-accounts report and the ledger cards: the last non-blank
// character of the number is "*". "12** " is a subtotal line here too, "1*23" is not.
bool EindigtOpSubtotaalTeken(const QString& reknr);

} // namespace tv::common
