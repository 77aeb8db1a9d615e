// The maintenance screen's view of the twenty code lists: which lists there are, how a
// list's records show as entries, and how the entries are written back. The files themselves
// are read and written through the shared code-list procedures.
#pragma once

#include <QtCore/QString>
#include <vector>

namespace tv::ledger::codelijst {

inline constexpr int AantalRecords = 50; // the records the maintenance screen keeps
inline const QString NietIngesteld = QStringLiteral("(niet ingesteld)");

// The twenty code lists in the order the maintenance screen offers them.
struct Tabel {
    QString naam;    // "Aanmaancodering"
    QString bestand; // "aanmaankd.dat"
};
const std::vector<Tabel>& Tabellen();

// A new file of `aantal` unused records with the text "(niet ingesteld)".
bool maakAan(const QString& pad, int aantal, QString* fout = nullptr);

// One entry of the screen's list: its text and whether it is checked (in use).
struct Regel {
    QString tekst;
    bool aangevinkt = false;
};
// Records 1..50 as the screen shows them: a record with a text shows it (checked when in
// use); a record without one (also one past the end of the file) shows "(niet ingesteld)"
// unchecked. A missing file is first created with 50 unused records. False with a reason
// when the file cannot be read or made (the entries are then those of an empty file).
bool LaadOmschrijvingTabel(const QString& pad, std::vector<Regel>& regels, QString* fout = nullptr);
// Writes entry k as record k + 1: flag -1 when checked, else 0, and the shown text (a
// character outside the code page becomes "?"). The whole file is replaced at once, so a
// failing write leaves the old file. False with a reason on failure.
bool SaveOmschrijvingTabel(const QString& pad, const std::vector<Regel>& regels, QString* fout = nullptr);
// The first table (0-based) whose display name begins with the trimmed text, letters
// compared without case; -1 when none does or the text is empty.
int ZoekTabel(const QString& tekst);

} // namespace tv::ledger::codelijst
