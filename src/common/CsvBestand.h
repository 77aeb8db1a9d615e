// The semicolon-separated files the report screens export for a spreadsheet (the trial
// balance, the balance list, ...): every field between double quotes and followed by ";"
// (so a line ends in ";" too), a double quote inside a field doubled, lines ending in CR LF,
// text in the Windows code page 1252 (a character it lacks becomes "?"). The file is written
// under a temporary name and renamed into place, so a failed write leaves an earlier file
// as it was. Texts are written as they stand otherwise: a leading "=", "+" or "@" stays.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace tv::common {

// One field as the file holds it: "text"; with every " inside doubled.
QString CsvVeld(const QString& tekst);
// One line of fields, without its line end.
QString CsvRegel(const QStringList& velden);

class CsvBestand {
public:
    // Appends a line.
    void regel(const QStringList& velden);
    int aantalRegels() const { return regels_; }
    // The bytes of the file as it stands.
    const QByteArray& inhoud() const { return inhoud_; }
    // Writes the file; false with the reason in `fout` when it could not be written (an
    // earlier file of that name is then untouched). A read-only file is not replaced.
    bool schrijf(const QString& pad, QString* fout = nullptr) const;

private:
    QByteArray inhoud_;
    int regels_ = 0;
};

} // namespace tv::common
