// The date typed in a new account's date field.
#pragma once

#include <QtCore/QString>
#include <optional>

namespace tv::common { class Session; }

namespace tv::ledger {

using common::Session;

// The date field of a new account read back as "yyyymmdd": the shown form "5 mrt 2012" or
// a typed date "05-03-2012" / "05032012"; an empty field gives today; anything that is no
// calendar date gives nullopt.
std::optional<QString> LeesMutatieDatum(const Session& s, const QString& tekst);

} // namespace tv::ledger
