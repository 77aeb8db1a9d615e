// The sub-administration lines of one entry line, kept aside while that line is taken back
// from the line list for change. Taking a stored line back deletes its sub-administration
// lines (they must be made again for the changed line); when the change is abandoned
// instead, the copy is written back, so the stored line keeps the allocation it was booked
// with.
#pragma once

#include "platform/db/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::common { class Session; }

namespace tv::entry {

using common::Session;

struct SubAdminKopie {
    QString sleutel;                         // the line's BoekStukRecordTeller
    QStringList kolommen;                    // the stored columns, in stored order
    std::vector<std::vector<db::Value>> rijen;
    bool leeg() const { return rijen.empty(); }
};

// The sub-administration lines stored under the key (none: an empty copy).
SubAdminKopie BewaarSubAdminRegels(Session& s, const QString& sleutel);

// Puts the copy back in one transaction: whatever is stored under its key now goes, the
// copied lines come back. False with the message when it failed (nothing changed then).
bool HerstelSubAdminRegels(Session& s, const SubAdminKopie& kopie, QString* melding = nullptr);

} // namespace tv::entry
