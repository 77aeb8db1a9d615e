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

struct CsvOpties {
    // A field that is empty or holds only blanks is written as nothing but its ";" (the table
    // browser's export); otherwise every field is quoted.
    bool legeVeldenKaal = false;
};

// One field as the file holds it: "text"; with every " inside doubled.
QString CsvVeld(const QString& tekst, const CsvOpties& opties = {});
// One line of fields, without its line end.
QString CsvRegel(const QStringList& velden, const CsvOpties& opties = {});

class CsvBestand {
public:
    explicit CsvBestand(CsvOpties opties = {}) : opties_(opties) {}
    // Appends a line.
    void regel(const QStringList& velden);
    int aantalRegels() const { return regels_; }
    // The bytes of the file as it stands.
    const QByteArray& inhoud() const { return inhoud_; }
    // Writes the file; false with the reason in `fout` when it could not be written (an
    // earlier file of that name is then untouched). A read-only file is not replaced.
    bool schrijf(const QString& pad, QString* fout = nullptr) const;

private:
    CsvOpties opties_;
    QByteArray inhoud_;
    int regels_ = 0;
};

} // namespace tv::common
