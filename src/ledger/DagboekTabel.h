// The reader of the journals (Dagboek): one row struct and the reads by journal code and of
// the list. Every screen and rule reads journals through here; the shared recordset is kept
// only where a look-up leaves "the current journal" for its caller.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

// One Dagboek row, its fields in their stored order.
struct DagboekRij {
    int DagboekKode = 0;
    QString Omschrijving;
    QString GrootboekReknr; // the journal's own account ("" or zeros: none)
    QString BoekstukNr;     // the last document number
    QString BoekingsDatum;  // "yyyymmdd" of the last document
    QString Periodenummer;
    bool SaldoControle = false;
    QString Bankrekening;   // digits only; "" when none is stored
    int Kostenplaats = 0;
};

// The journal of that code, or nothing.
std::optional<DagboekRij> LeesDagboek(db::Database& d, int dagboekKode);
// Every journal in code order.
std::vector<DagboekRij> LeesDagboeken(db::Database& d);

} // namespace tv::ledger
