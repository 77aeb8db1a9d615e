// The CSV viewer's reading of a file: any comma-separated text file shown one row per line.
// A line ends at CR LF, at a lone CR or at a lone LF; the bytes are Windows-1252. Every
// double quote is removed before a line is split, so quotes do not protect a comma; fields
// are not trimmed. Files of the program's own exports separate by ";" and show each line as
// one field.
//
// The whole file is kept as its bytes with the start of every line, and a line is decoded and
// split only when it is shown, sorted or printed: a file of a million lines takes little more
// memory than its own size.
#pragma once

#include "common/RapportLijst.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tv::banking {

// Every column's caption.
inline const QString CsvKolomkop = QStringLiteral("Kopregel");
// A column is 120 twips wide for every character of its first value.
inline constexpr int CsvTwipsPerTeken = 120;

// True when the line holds nothing but blanks.
bool IsLegeCsvRegel(QStringView regel);
// The fields of a non-empty line: the quotes removed, split at every ",". A line of n commas
// has n + 1 fields.
QStringList SplitsCsvRegel(QStringView regel);
// The printed caption's length for a column of `breedte` twips: the width divided by 125,
// rounded; and the caption cut to it ("" for 0).
int FormatLengte(int breedte);
QString GedrukteKolomkop(int breedte);

// A file's lines.
class CsvRegels {
public:
    CsvRegels() = default;
    explicit CsvRegels(QByteArray bytes);

    qsizetype aantal() const { return qsizetype(begin_.size()); }
    QString regel(qsizetype i) const;
    // The fields of line i; none for an empty line.
    QStringList velden(qsizetype i) const;
    // Field k of line i ("" when the line has fewer), without splitting the rest of it.
    QString veld(qsizetype i, int k) const;
    // The number of fields of line i (0 for an empty line), counted on its bytes.
    int aantalVelden(qsizetype i) const;

private:
    QByteArrayView bytes(qsizetype i) const;

    QByteArray bytes_;
    std::vector<qsizetype> begin_; // where line i starts
    std::vector<qsizetype> einde_; // where its line end starts
};

// What goes wrong when the viewer reads a file: the system's description, shown in the
// viewer's error box.
struct CsvLeesfout {
    QString omschrijving;
};

// The first line's fields (one empty field for an empty first line or an empty file) and the
// number of lines after it, counted in one pass that never holds more than a block of the
// file; `teller` hears the count now and then.
struct CsvKop {
    QStringList velden;
    qint64 records = 0;
};
std::optional<CsvKop> LeesCsvKop(const QString& pad, const std::function<void(qint64)>& teller, CsvLeesfout& fout);
// Every line of the file.
std::optional<CsvRegels> LeesCsvRegels(const QString& pad, CsvLeesfout& fout);

// The columns of the list: one per field of the first line, 120 twips per character of that
// field; a line with more fields than any before it adds columns, each as wide as its first
// value seen.
std::vector<int> CsvKolomBreedtes(const QStringList& kopvelden, const CsvRegels& regels);

// The list's rows over the lines of a file: each row a line, its cells the fields; a head
// click sorts on the clicked column's texts by the rule of every list (ascending after a
// descending or no sort, descending after an ascending one), the lines themselves untouched.
class CsvModel : public common::Sorteermodel {
    Q_OBJECT
public:
    explicit CsvModel(QObject* parent = nullptr) : Sorteermodel(parent) {}

    // The columns (widths in twips) without rows.
    void zetKolommen(std::vector<int> breedtes);
    // The lines as rows, in file order.
    void zetRegels(CsvRegels regels);
    const CsvRegels& regels() const { return regels_; }
    const std::vector<int>& breedtes() const { return breedtes_; }
    int aantal() const { return int(volgorde_.size()); }
    // The text of a cell in the shown order.
    QString tekst(int rij, int kolom) const;

    void kopKlik(int kolom);
    bool oplopend() const { return oplopend_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CsvRegels regels_;
    std::vector<int> breedtes_;
    std::vector<int> volgorde_; // the line shown at each row
    bool gesorteerd_ = false;
    bool oplopend_ = false;
};

} // namespace tv::banking
