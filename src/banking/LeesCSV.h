// The CSV viewer's reading of a file: any separated text file shown one row per record.
// The separator is found on the first line: the one of ";", TAB and "," it holds most often
// outside quotes (";" before TAB before "," when they tie), so the program's own exports and
// the banks' files show their columns. Quotes follow RFC 4180: a field that begins with a
// double quote runs to the next lone quote, holds separators and line ends as text, and a
// doubled quote inside it stands for one; a quote inside an unquoted field is text. A record
// ends at CR LF, at a lone CR or at a lone LF outside quotes. The text is UTF-8 when the file
// is valid UTF-8 (a byte-order mark dropped), else Windows-1252. Fields are not trimmed.
//
// The first record is the header row: its fields name the columns, and the list shows the
// records after it.
//
// The whole file is kept as its bytes with the start of every record, and a record is decoded
// and split only when it is shown, sorted or printed: a file of a million lines takes little
// more memory than its own size. A file above MaxCsvBestand, or one that is no regular file, is
// refused.
#pragma once

#include "common/RapportLijst.h"
#include "common/Weigering.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tv::banking {

// The caption of column `k` (from 0): its field of the header row, "Kolom 4" (counted from 1)
// for a column the header row leaves empty or does not reach.
QString CsvKolomkop(const QStringList& kopvelden, int k);
// A column is 120 twips wide for every character of its first value, up to the width of
// MaxCsvKolomTekens characters.
inline constexpr int CsvTwipsPerTeken = 120;
inline constexpr int MaxCsvKolomTekens = 250;
int CsvKolomBreedte(qsizetype tekens);
// The largest file the viewer reads.
inline constexpr qint64 MaxCsvBestand = 128LL * 1024 * 1024;

// True when the line holds nothing but blanks.
bool IsLegeCsvRegel(QStringView regel);
// The separator of a file whose first line (or all of it) is `eerste`.
char CsvScheidingsteken(QByteArrayView eerste);
// The fields of a non-empty record, split at `scheiding` outside quotes. A record of n
// separators outside quotes has n + 1 fields.
QStringList SplitsCsvRegel(QStringView regel, QChar scheiding = u',');
// The printed caption's length for a column of `breedte` twips: the width divided by 125,
// rounded; and the caption cut to it ("" for 0).
int FormatLengte(int breedte);
QString GedrukteKolomkop(const QString& kop, int breedte);

// A file's lines.
class CsvRegels {
public:
    CsvRegels() = default;
    explicit CsvRegels(QByteArray bytes);

    // `teller` hears the number of records found now and then.
    CsvRegels(QByteArray bytes, const std::function<void(qint64)>& teller);

    qsizetype aantal() const { return qsizetype(begin_.size()); }
    char scheiding() const { return scheiding_; }
    bool utf8() const { return utf8_; }
    // Record i as the file holds it (quotes and all).
    QString regel(qsizetype i) const;
    // The fields of line i; none for an empty line.
    QStringList velden(qsizetype i) const;
    // Field k of line i ("" when the line has fewer), without splitting the rest of it.
    QString veld(qsizetype i, int k) const;
    // The number of fields of line i (0 for an empty line), counted on its bytes.
    int aantalVelden(qsizetype i) const;

private:
    QByteArrayView bytes(qsizetype i) const;
    QString decodeer(QByteArrayView b) const;

    QByteArray bytes_;
    char scheiding_ = ',';
    bool utf8_ = false;
    std::vector<qsizetype> begin_; // where line i starts
    std::vector<qsizetype> einde_; // where its line end starts
};

// Why the viewer did not read a file: refused (no regular file, or above MaxCsvBestand), shown
// as the refusal it is; else a failure, with the system's description for the viewer's error box.
struct CsvLeesfout {
    QString omschrijving;
    std::optional<common::Weigering> weigering;
};

// The first record's fields (one empty field for an empty first record or an empty file) and
// the number of records after it; `teller` hears the count now and then.
struct CsvKop {
    QStringList velden;
    qint64 records = 0;
};
std::optional<CsvKop> LeesCsvKop(const QString& pad, const std::function<void(qint64)>& teller, CsvLeesfout& fout);
// Every line of the file.
std::optional<CsvRegels> LeesCsvRegels(const QString& pad, CsvLeesfout& fout);

// The columns of the list: one per field of the header row, 120 twips per character of that
// field; a record with more fields than any before it adds columns, each as wide as the wider
// of its caption ("Kolom 6") and its first value seen.
std::vector<int> CsvKolomBreedtes(const QStringList& kopvelden, const CsvRegels& regels);

// The list's rows over the lines of a file: each row a line after the header row, its cells
// the fields; the columns captioned by the header row; a head click sorts on the clicked column's texts by the rule of every list (ascending after a
// descending or no sort, descending after an ascending one), the lines themselves untouched.
class CsvModel : public common::Sorteermodel {
    Q_OBJECT
public:
    explicit CsvModel(QObject* parent = nullptr) : Sorteermodel(parent) {}

    // The columns (widths in twips) without rows, captioned by the header row's fields.
    void zetKolommen(QStringList kopvelden, std::vector<int> breedtes);
    // The lines after the first (the header row) as rows, in file order.
    void zetRegels(CsvRegels regels);
    const CsvRegels& regels() const { return regels_; }
    const std::vector<int>& breedtes() const { return breedtes_; }
    QString kop(int kolom) const { return CsvKolomkop(kopvelden_, kolom); }
    int aantal() const { return int(volgorde_.size()); }
    // The text of a cell in the shown order.
    QString tekst(int rij, int kolom) const;

    // The rows sorted on the column, flipping the direction at every click; `tussendoor` (may
    // be empty) runs every few thousand rows while they are sorted. The rows keep their order
    // for the views until the sort is done.
    void kopKlik(int kolom, const std::function<void()>& tussendoor = {});
    bool oplopend() const { return oplopend_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CsvRegels regels_;
    QStringList kopvelden_;
    std::vector<int> breedtes_;
    std::vector<int> volgorde_; // the line shown at each row
    bool gesorteerd_ = false;
    bool oplopend_ = false;
};

} // namespace tv::banking
