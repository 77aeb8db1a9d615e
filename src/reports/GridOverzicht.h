// The table browser's own overview of one table ("Selecteren bestandgegevens"): which tables
// and fields it offers, the query of a composed selection, the grid's rows, the selection files
// that keep a composition, and the exports of the grid. No widget here.
//
// Safety: the table and field names of a query come only from the database's own catalogue
// (checked there, double-quoted), the directions only as ASC or DESC, and the criterion only as
// a bound parameter matched by jetlike(); nothing typed and nothing read from a selection file
// is ever part of an SQL text.
#pragma once

#include "common/CsvBestand.h"
#include "platform/db/Value.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tv::common { class EigenOverzichtOpmaak; class Session; }

namespace tv::reports {

using common::Session;

// ---- the lists

// The tables offered, in the order selection files rely on: the program's tables the database
// holds, sorted without case, the first never offered, a few kinds left out, and the "fakt"
// tables (invoice history) after all others.
QStringList GridTabellen(Session& s);

struct GridVeld {
    QString naam;
    int grootte = 0; // the defined size: a text's length, a number's bytes, 0 for a memo
};
// The fields of an offered table in stored order, less the positions its rule leaves out; a
// table without a rule offers none.
std::vector<GridVeld> GridVelden(Session& s, const QString& tabel);

// ---- the query

struct GridSelectie {
    QString tabel;
    QStringList volgorde;                // the fields in print order
    std::array<QString, 4> sorteerVeld;  // empty: no field chosen
    std::array<bool, 4> aflopend{};      // direction marker other than "a"
    QString criterium;                   // trimmed; "*" selects every record
};

// The grid's column of a shown field: its heading and its width (twips).
struct GridKolom {
    QString veld;
    int breedte = 0;
};

struct GridVraag {
    QString tabel;                 // as the catalogue spells it
    std::vector<GridKolom> kolommen;
    int tabelVelden = 0;           // the grid's column count
    QString sql;                   // rowid and the fields that can leave a record out
    std::vector<db::Value> parameters;
    std::vector<int> nietGeldigVelden; // result columns (from 1) to format for that test
};

// The refusal of a criterion without a first sort field.
inline const QString GeenSorteerveldMelding = QStringLiteral("U heeft nog geen sorteerveld aangegeven.");
inline const QString GeenRecordsMelding = QStringLiteral("Er zijn geen records aangetroffen op de gegeven selectie.");

// The query of a selection, or the message that refuses it. Throws when a name is not the
// database's own.
std::variant<GridVraag, QString> BouwGridVraag(Session& s, const GridSelectie& sel);

// Runs the query in one read snapshot: the rows' ids in the result's order, without the
// records a field's text leaves out ("nonvalid"), wherever that field stands.
std::vector<std::int64_t> ZoekGridRijen(Session& s, const GridVraag& v, const std::function<void(int)>& voortgang = {});

// ---- the grid

// The grid of the browser: row 0 of the exports and the print is the heading row (the view
// shows it as its header), then one row per record. Records are read by their id when they
// are shown and formatted then, so a long result costs its ids only.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(Session& s, QObject* parent = nullptr);
    ~GridModel() override;

    // The grid before any query: two columns "kolom - 0" and "kolom - 1".
    void beginstand();
    // Every cell empty, the headings too.
    void leegAlles();
    // The columns of a query, no records yet.
    void zetKoppen(const GridVraag& v);
    void zetRijen(std::vector<std::int64_t> rijen);

    const QString& tabel() const { return tabel_; }
    int kolommen() const { return aantalKolommen_; } // Cols
    int rijen() const { return int(rijen_.size()); } // records, without the heading row
    QString kop(int kolom) const;
    int breedte(int kolom) const; // twips
    // The text of a record's cell as the grid shows it.
    QString tekst(int rij, int kolom) const;
    // All texts of a grid row as the exports take them: 0 the headings, then the records.
    QStringList gridRij(int gridRij) const;
    // The same into `uit` (given as many texts as the grid has columns): the exports pass
    // one list from row to row.
    void vulGridRij(int gridRij, QStringList& uit) const;
    // The session the records are read from.
    Session& sessie() const { return s_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // The values of a record (as many as the query's fields; none for a record that is gone).
    std::span<const db::Value> record(int rij) const;
    common::EigenOverzichtOpmaak& opmaak() const;

    Session& s_;
    QString tabel_;
    std::vector<GridKolom> kolomVelden_;
    QStringList koppen_;
    std::vector<int> breedtes_;
    int aantalKolommen_ = 0;
    QString leesSql_;
    std::vector<std::int64_t> rijen_;
    // Records are read a block of rows at a time; a few blocks are kept, their room reused.
    struct Blok {
        std::vector<db::Value> waarden; // row by row, kolomVelden_.size() values each
        std::vector<bool> gevonden;
    };
    mutable std::unordered_map<int, Blok> cache_; // by the block's number
    mutable std::unique_ptr<common::EigenOverzichtOpmaak> opmaak_;
};

// ---- selection files

// A selection file larger than this is refused unread (one holds a few dozen lines).
inline constexpr qint64 MaxSelectiebestand = 1024 * 1024;
inline const QString SelectieOpenFout =
    QStringLiteral("Er is een onverwachte fout opgetreden tijdens het openen van een selectiebestand: ");
inline const QString SelectieOpslaanFout =
    QStringLiteral("Er is een onverwachte fout opgetreden tijdens het opslaan van een selectiebestand: ");

// What a selection file keeps (names with their positions in their lists).
struct SelectieStand {
    std::optional<std::pair<QString, int>> tabel;
    std::vector<std::pair<QString, int>> velden;
    std::optional<std::pair<QString, int>> sorteer;
    bool alleRecords = false;
    bool selecteren = false;
    QString criterium; // the text box, untrimmed
};
// The file's bytes: Windows-1252, CR LF.
QByteArray SchrijfSelectiebestand(const QString& meldingTitel, const SelectieStand& st);

// One line of a selection file that counts, in file order.
struct SelectieRegel {
    enum class Soort { Tabel, Veld, Sorteer, Record } soort;
    QString waarde;           // the text after the first ":"
    bool alleRecords = false; // Record: the text before the ":" ends in "alle records"
    int regelnummer = 0;
};
struct SelectieLezing {
    std::vector<SelectieRegel> regels;
    QString fout; // not empty: what stopped the reading (the lines before it stand)
};
// Reads a file's bytes: lines trimmed; ";" lines and lines without "[" skipped; keys by
// characters 2 to 6. A line longer than the reader takes stops it.
SelectieLezing LeesSelectiebestand(const QByteArray& inhoud);
// A position of a line: a whole number from 0 below `aantal`; nothing otherwise.
std::optional<int> SelectiePositie(const QString& waarde, int aantal);

// ---- exports

inline const QString AsciiExportNaam = QStringLiteral("GridSel.asc");
inline const QString CsvExportNaam = QStringLiteral("GridSel.csv");
// "GridSel.asc": every cell of every grid row followed by a TAB (an empty cell by the TAB only).
// A TAB, CR or LF inside a value is written as a blank, a NUL left out, so that each row is one
// line with its columns.
QByteArray GridAscii(const GridModel& g, const std::function<void(int)>& voortgang = {});
// "GridSel.csv": every cell quoted and followed by ";" (an empty cell by the ";" only).
common::CsvBestand GridCsv(const GridModel& g, const std::function<void(int)>& voortgang = {});
// The rows of the spreadsheet export: every grid text followed by one blank.
std::vector<QStringList> GridWerkbladRijen(const GridModel& g, const std::function<void(int)>& voortgang = {});

} // namespace tv::reports
