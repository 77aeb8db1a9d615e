// The code-list files: random-access files of 52-byte records in the year folder. Record n
// (from 1) lies at byte (n - 1) * 52: a 16-bit little-endian in-use flag (-1 in use, 0 not;
// any non-zero value reads as in use) and 50 bytes of Windows-1252 text, filled up with
// blanks. The code of an entry is its record number.
#pragma once

#include <QtCore/QString>
#include <functional>
#include <vector>

namespace tv::codelijst {

inline constexpr int RecordLengte = 52;
inline constexpr int TekstLengte = 50;
inline constexpr int AantalRecords = 50; // the records the maintenance screen keeps
inline const QString NietIngesteld = QStringLiteral("(niet ingesteld)");

struct Record {
    qint16 actief = 0;  // as stored: -1 in use, 0 not
    QString tekst;      // the 50 characters as stored (not trimmed)
    bool inGebruik() const { return actief != 0; }
    // The text trimmed, without NUL characters.
    QString schoneTekst() const;
};

// The twenty code lists in the order the maintenance screen offers them.
struct Tabel {
    QString naam;    // "Aanmaancodering"
    QString bestand; // "aanmaankd.dat"
};
const std::vector<Tabel>& Tabellen();

// Records 1..aantal of the file; records past its end (or a missing file) read as flag 0
// with 50 NUL characters. A partial last record is filled up with NUL. False (with a reason)
// when an existing file cannot be read.
bool lees(const QString& pad, int aantal, std::vector<Record>& uit, QString* fout = nullptr);

// Writes the records as the whole file: to a temporary file beside it, then renamed over it,
// so a write that fails leaves the old file as it was. False with a reason on failure.
bool schrijf(const QString& pad, const std::vector<Record>& records, QString* fout = nullptr);

// A new file of `aantal` unused records with the text "(niet ingesteld)".
bool maakAan(const QString& pad, int aantal, QString* fout = nullptr);

// The 52 bytes of a record: the text encoded as Windows-1252 (a character outside it
// becomes "?"), cut to 50 bytes and filled up with blanks.
QByteArray codeer(const Record& r);
Record decodeer(const char* data, int lengte);

// ---- the maintenance screen's reading of a table

// One entry of the screen's list: its text and whether it is checked (in use).
struct Regel {
    QString tekst;
    bool aangevinkt = false;
};
// Records 1..50 as the screen shows them: a record with a text shows it (checked when in
// use); a record without one shows "(niet ingesteld)" unchecked. A missing file is first
// created with 50 unused records. False with a reason when the file cannot be read or made
// (the entries are then those of an empty file).
bool LaadOmschrijvingTabel(const QString& pad, std::vector<Regel>& regels, QString* fout = nullptr);
// Writes entry k as record k + 1: flag -1 when checked, else 0, and the shown text.
bool SaveOmschrijvingTabel(const QString& pad, const std::vector<Regel>& regels, QString* fout = nullptr);
// The first table (0-based) whose display name begins with the trimmed text, letters
// compared without case; -1 when none does or the text is empty.
int ZoekTabel(const QString& tekst);

// Tests: called with the bytes written so far; returning false makes the write fail there.
void setSchrijfHook(std::function<bool(qint64 geschreven)> hook);

} // namespace tv::codelijst
