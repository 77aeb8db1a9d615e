// The reader of the journals (Dagboek): one row struct and the reads by journal code, by
// description and of the list. Every library reads journals through here; the shared
// recordset is kept only where a look-up leaves "the current journal" for its caller.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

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

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("DagboekKode", r.DagboekKode);
        f("Omschrijving", r.Omschrijving);
        f("GrootboekReknr", r.GrootboekReknr);
        f("BoekstukNr", r.BoekstukNr);
        f("BoekingsDatum", r.BoekingsDatum);
        f("Periodenummer", r.Periodenummer);
        f("SaldoControle", r.SaldoControle);
        f("Bankrekening", r.Bankrekening);
        f("Kostenplaats", r.Kostenplaats);
    }
};

// The journal of that code, or nothing.
std::optional<DagboekRij> LeesDagboek(db::Database& d, int dagboekKode);
// The journal of that code typed as text ("05" and "5" are one journal); nothing for a text
// that is no whole number.
std::optional<DagboekRij> LeesDagboek(db::Database& d, const QString& dagboekKode);
// The first journal, in the order of the index "Omschrijving", whose description equals
// `omschrijving` without regard to case and to blanks around either (a list shows the
// descriptions trimmed); nothing when there is none.
std::optional<DagboekRij> LeesDagboekMetOmschrijving(db::Database& d, const QString& omschrijving);
// Every journal in code order.
std::vector<DagboekRij> LeesDagboeken(db::Database& d);

} // namespace tv::tabellen
