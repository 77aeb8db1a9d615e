// Code-list files: small lists of codes (cost centres, countries, titles, prefixes ...) in
// files of 52-byte records beside the database. A record holds a 16-bit in-use flag
// (little-endian, 0 = not in use) and 50 bytes of text in the Windows code page, padded with
// blanks; the code of an entry is its record number from 1. The combos that show them keep
// the record number as item data; a stored code the list lacks turns the combo red and
// survives a save.
#pragma once

#include <QtCore/QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QComboBox;

namespace tv::common {

class Session;

inline constexpr int CodeLijstRecordLengte = 52;
inline constexpr int CodeLijstTekstLengte = 50;

struct CodeLijstRecord {
    qint16 Actief = 0; // the maintenance writes -1 for in use
    QString Omschrijving;
    bool inGebruik() const { return Actief != 0; }
};

// A code-list file that exists but cannot be read or written.
class CodeLijstFout : public std::runtime_error {
public:
    explicit CodeLijstFout(const QString& melding) : std::runtime_error(melding.toStdString()), melding_(melding) {}
    const QString& melding() const { return melding_; }
private:
    QString melding_;
};

// The path of a code list of the open fiscal year ("kstpl.dat"), found in any case.
QString CodeLijstPad(const Session& s, const QString& naam);

// Records 1 to `aantal` (fewer when the file is shorter; none when it does not exist).
// Text as stored, with its blanks. Throws CodeLijstFout.
std::vector<CodeLijstRecord> LeesCodeLijst(const QString& pad, int aantal);
// One record; a record beyond the end of the file (or of a missing file) is not in use.
CodeLijstRecord LeesCodeLijstRecord(const QString& pad, int code);
// The 52 bytes of a record. Throws CodeLijstFout for a text the code page cannot hold.
QByteArray CodeLijstBytes(const CodeLijstRecord& record);
// Writes the whole file (records 1, 2, ...), under a temporary name renamed into place.
void SchrijfCodeLijst(const QString& pad, const std::vector<CodeLijstRecord>& records);
// Writes one record, keeping the others; a shorter file is extended with records not in use.
void SchrijfCodeLijstRecord(const QString& pad, int code, const CodeLijstRecord& record);

// Fills the combo with the records in use among records 1 to `aantal`, in file order, with
// "geen selectie" (item data 0) first when asked and the record count is not 0.
void FillCodeCombo(QComboBox* combo, const QString& pad, int aantal, bool geenSelectie);
// A code box whose list is empty says so: "(tabel is leeg)" in the box and, as its tip, where
// the table "`tabel`" is filled and that only a ticked entry is in use (LegeCodeLijstTekst).
// A box with entries has neither.
void MeldLegeCodeLijst(QComboBox* combo, const QString& tabel);
QString LegeCodeLijstTekst(const QString& tabel);
// Selects the entry of the code; red when the list lacks it. A negative code selects nothing.
void SetCodeComboValue(QComboBox* combo, int code);
// The chosen code: the stored `standaard` when the combo is red, -1 when nothing is chosen.
int GetCodeComboValue(const QComboBox* combo, int standaard);
// True while the combo shows that its stored code is missing from the list.
bool IsCodeComboRood(const QComboBox* combo);
// The text of the code, trimmed; "" for a code of 0 or less or a record not in use.
QString GetCodeOmschrijving(const QString& pad, int code);
// The texts of a whole code list read once, for a run that looks up many codes: the same
// text as GetCodeOmschrijving gives. Throws CodeLijstFout.
class CodeOmschrijvingen {
public:
    explicit CodeOmschrijvingen(const QString& pad);
    QString omschrijving(int code) const;

private:
    std::vector<QString> teksten_;
};
// The same texts of the code list `naam` of the open fiscal year (CodeLijstPad), for a screen
// that shows a few codes each time it opens: the list is read once and kept for the
// program's run, and found and read anew only when the folder or the file has changed since
// (another file, size or time of change; a list written here is read anew in any case). A
// file that is not there reads as an empty list, as above. Throws CodeLijstFout.
std::shared_ptr<const CodeOmschrijvingen> GedeeldeCodeOmschrijvingen(const Session& s, const QString& naam);

} // namespace tv::common
