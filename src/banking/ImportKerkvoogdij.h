// The import of the PKN's national chart of accounts into an administration: the chart file of
// the church council or the deacons' board ("Kelva RekeningSchema gemeente.txt", "… diaconie.txt"
// in the root folder's "Data"), read whole and checked first (a plan of every row it will
// write, no write), then written in one transaction: when the administration already has a
// chart, its 19 tables of books, relations, invoices and articles emptied, then the main and
// sub groupings, the accounts, one subtotal account per grouping, and the account-number
// length in the settings.
//
// The file: Windows-1252, a line ending at CR LF, CR or LF. Its first line is the header of its
// kind ("REKENINGSCHEMA Gemeente"); "Balansrekeningen:" starts the balance accounts,
// "Batenrekeningen:" and "Lastenrekeningen:" (or "Lastenrekening") the profit-and-loss ones; a
// line whose first ";" is its second character is a main grouping ("4;Lasten"), its third a sub
// grouping ("41;Pastoraat"), any other place an account ("41.86;Begraafplaats"). The chart ends
// at the first empty line, and at "Bijlage Begraafplaats:" unless the cemetery appendix is
// taken too.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::banking {

enum class Instantie { Gemeente, Diaconie };

QString SchemaBestandsnaam(Instantie i);
QString SchemaKop(Instantie i);
// A chart file larger than this is refused unread (the shipped ones are a few hundred kB).
inline constexpr qint64 MaxSchemaBestand = 16 * 1024 * 1024;

// The length of an account number the import may give: 4 to 8 positions (the chart's codes
// have four digits; the chart holds eight).
inline constexpr int MinPositiesGrbnr = 4;
inline constexpr int MaxPositiesGrbnr = 8;
std::optional<int> LeesPositiesGrbnr(const QString& tekst);
inline const QString PositiesGrbnrMelding = QStringLiteral("Minimaal 4 en maximaal 8 posities toegestaan...");

inline const QString OnjuistSchemaMelding = QStringLiteral("Dit is een onjuist rekeningschema...het importeren wordt gestopt");

struct SchemaHoofdverdichting {
    int nummer = 0;
    QString omschrijving;
    int regel = 0; // the line of the file, from 1
};
struct SchemaSubverdichting {
    int nummer = 0;
    int hoofdLink = 0;
    QString omschrijving;
    int regel = 0;
};
struct SchemaRekening {
    QString reknr;        // cut to the length asked
    QString omschrijving; // at most 30 characters, no tabs
    int soortRek = 1;     // 0 balance, 1 profit and loss
    int subverdichting = 0;
    QString pknnr;        // "41.86"
    int regel = 0;
};

// What the file holds for the length and the cemetery choice, with the reason it cannot be
// imported (then nothing may be written).
struct Schemalezing {
    std::vector<SchemaHoofdverdichting> hoofdverdichtingen;
    std::vector<SchemaSubverdichting> subverdichtingen;
    std::vector<SchemaRekening> rekeningen;
    std::optional<QString> fout;
};
Schemalezing LeesKerkschema(const QByteArray& bestand, Instantie i, int posities, bool begraafplaats);

// The account lines of the file as they stand, for the print of the original chart: the code
// with its dots and the whole description; empty lines skipped, the appendix only when taken.
struct OrigineleRekening {
    QString code;
    QString omschrijving;
};
std::vector<OrigineleRekening> LeesOrigineelSchema(const QByteArray& bestand, bool begraafplaats);

// One account row the import writes (an account of the file or a grouping's subtotal).
struct Importrekening {
    QString GrootboekReknr;
    QString Omschrijving;
    int SoortRek = 0;
    int Hoofdverdichting = 0;
    int Subverdichting = 0;
    QString BoekingsTeken;
    QString pknnr;        // empty for a subtotal (left Null)
    QString HoofdSubReknr;
};

// Every row of the import, checked: accounts and subtotals whose numbers are all distinct.
struct Importplan {
    std::vector<SchemaHoofdverdichting> hoofdverdichtingen;
    std::vector<SchemaSubverdichting> subverdichtingen;
    std::vector<Importrekening> rekeningen; // the file's accounts, then the subtotals
    int aantalRekeningen = 0;               // of the file, without the subtotals
    int posities = 4;
};
struct Importvoorbereiding {
    std::optional<Importplan> plan;
    QString fout;
};
Importvoorbereiding MaakImportplan(const QByteArray& bestand, Instantie i, int posities, bool begraafplaats);

// The tables the import empties when the administration has a chart, in this order.
const QStringList& TeLegenTabellen();
// True when the administration has accounts or groupings.
bool HeeftRekeningschema(db::Database& d);
// True when it holds other books the chart is added to: journals, VAT codes, relations, open
// items, articles, budgets, journal lines or ledger mutations.
bool HeeftAndereGegevens(db::Database& d);
// The question before a chart is added to such an administration.
inline const QString ToevoegenVraag = QStringLiteral(
    "De administratie bevat al gegevens (zoals dagboeken, BTW-coderingen of relaties). Het rekeningschema wordt "
    "daaraan toegevoegd; die gegevens blijven staan. Wilt u doorgaan ?");

// Writes the plan in one transaction (`legen`: the tables first emptied), the length in the
// settings with it, and the day's date on every account; a failure leaves the database as
// it was and is thrown on.
void VoerImportUit(db::Database& d, const Importplan& plan, bool legen, const QString& vandaag);

} // namespace tv::banking
