// The semicolon-separated files the report screens export for a spreadsheet (the trial
// balance, the balance list, ...): every field between double quotes and followed by ";"
// (so a line ends in ";" too), a double quote inside a field doubled, lines ending in CR LF,
// text in the Windows code page 1252 (a character it lacks becomes "?"). The file is written
// under a temporary name and renamed into place, so a failed write leaves an earlier file
// as it was. A NUL character is left out; texts are written as they stand otherwise: a
// leading "=", "+" or "@" stays.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QSaveFile;
class QWidget;

namespace tv::common {

class Session;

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
    explicit CsvBestand(CsvOpties opties = {});
    ~CsvBestand();
    CsvBestand(CsvBestand&&) noexcept;
    CsvBestand& operator=(CsvBestand&&) noexcept;
    // Appends a line.
    void regel(const QStringList& velden);
    // The same line a field at a time: veld() for each, then regelEinde().
    void veld(QStringView tekst);
    void regelEinde();
    int aantalRegels() const { return regels_; }
    // The bytes of the file as it stands.
    const QByteArray& inhoud() const { return inhoud_; }
    // Writes the file; false with the reason in `fout` when it could not be written (an
    // earlier file of that name is then untouched). A read-only file is not replaced.
    bool schrijf(const QString& pad, QString* fout = nullptr) const;

    // ---- a file written while a run goes on
    // open() makes the file under a temporary name in the folder of `pad`; from then on every
    // line goes to it as it ends. sluit() renames it into place (an earlier file of that name
    // is replaced only then); a failed write or rename, and verwerp(), remove the temporary
    // file and leave an earlier file as it was. False with the reason in `fout` on a failure.
    bool open(const QString& pad, QString* fout = nullptr);
    bool isOpen() const { return bool(uit_); }
    // False, with the reason, once a line could not be written (the file is then given up).
    bool goed() const { return fout_.isEmpty(); }
    const QString& fout() const { return fout_; }
    bool sluit(QString* fout = nullptr);
    void verwerp();
    // A stand-in failure of a step, for a test: the reason when the step is to fail.
    enum class Stap { Schrijven, Hernoemen };
    void zetStoring(std::function<QString(Stap)> storing) { storing_ = std::move(storing); }

private:
    void schrijfOpen();

    CsvOpties opties_;
    QByteArray inhoud_;
    std::unique_ptr<QSaveFile> uit_;
    QString fout_;
    std::function<QString(Stap)> storing_;
    std::string regel_; // the line under way; its room is kept from line to line
    int regels_ = 0;
};

// The save dialog of every CSV export ("Opslaan kommagescheidenbestand (.csv)", the current
// folder, no extension added, an existing file replaced only when confirmed); "" when none was
// chosen.
QString KiesCsvBestand(Session& s, QWidget* venster);

// The export button of a report screen's list: asks for the file ("Opslaan
// kommagescheidenbestand (.csv)"), writes the lines there and enables `knop` again, then says
// "De gegevens zijn met succes opgeslagen." or tells the failed write as an unexpected
// failure with its reason. No file chosen: nothing is written and the button comes back.
// True when the file was written.
inline const QString CsvOpgeslagenMelding = QStringLiteral("De gegevens zijn met succes opgeslagen.");
bool ExporteerLijstNaarCsv(Session& s, QWidget* venster, QPushButton* knop, const std::vector<QStringList>& regels);

} // namespace tv::common
