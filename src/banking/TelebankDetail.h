// The line detail of a statement or Interpay line, without its widgets: what the fields show
// when the detail opens (the counter account, the relation block), the lookups of the account
// and the relation of the line, and what the write-back asks and writes into the line.
//
// The account and relation fields show what was typed ("100"), but the lookup that accepted
// the text remembers the key it found ("0100"); the write-back puts that key in the line,
// so the posting never meets a number the chart or the register does not hold.
#pragma once

#include "banking/Detailregel.h"
#include "common/Weigering.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen {
struct RekeningRij;
struct RelatieRij;
} // namespace tv::tabellen

namespace tv::banking {

// The fields of the detail, by their numbers on the screen.
struct DetailVeld {
    enum : int {
        Lijstnummer = 0,
        Koppeling = 1,
        Rekening = 2,
        Bedrag = 3,
        DebetCredit = 4,
        Valutadatum = 5,
        Boekdatum = 6,
        Tegenrekening = 7,
        Relatie = 8,
        Factuur = 9,
        Omschrijving = 10,
        Bankrekening = 11,
        RekeningOmschrijving = 12,
        Postbank = 13,
        Openstaand = 14,
        Aantal = 15
    };
};

// The counter account as the detail shows it, and the relation's number that a matched line
// ("ja") replaces with it when they differ.
struct Tegenrekening {
    enum class Naar { Geen, Bank, Giro };
    QString tekst;
    Naar naar = Naar::Geen;
};
// Of a statement line: a number led by "0" without its zeros, cut after the tenth character,
// dotted when it passes the eleven-test (and then the bank number's); "P…" as "P" and the
// number; anything else nothing.
Tegenrekening TelebankTegenrekening(const QString& kolom);
// Of an Interpay line: "0…" dotted without its first character (the bank number's), "P…" as
// for a statement line, anything else as it stands.
Tegenrekening InterpayTegenrekening(const QString& kolom);

// The relation's lines as the detail shows them when a relation is chosen: the name, "t.a.v."
// and the contact (only with one), street and number, postcode and town.
QStringList Relatieblok(const tabellen::RelatieRij& r);
// The same as the detail opens with them: "Relatiegegevens:", an empty line, the lines above,
// an empty line and "Telnr.: " with the telephone number.
QStringList Relatiegegevens(const tabellen::RelatieRij& r);

// The stored key a lookup found for the text a field shows.
struct Veldsleutel {
    QString getoond;
    QString sleutel;
    // The key while the field still shows the text it was found for; otherwise the text.
    QString voor(const QString& tekst) const { return !sleutel.isEmpty() && tekst == getoond ? sleutel : tekst; }
};

// The account and the relation of a line: a statement line's by the columns' trimmed text; an
// Interpay line's by that text, and when it is not found by its number zero-filled to the
// width of account or relation numbers.
std::optional<tabellen::RekeningRij> DetailRekening(db::Database& d, const QString& kolom, bool interpay, int positiesGrbnr);
std::optional<tabellen::RelatieRij> DetailRelatie(db::Database& d, const QString& kolom, bool interpay, int positiesRelnr);

// What the fields show when the detail of line `r` opens, with its account and relation.
struct DetailOpening {
    std::array<QString, DetailVeld::Aantal> veld;
    QStringList adres;      // txtAdres
    QString informatie;     // txtInformatie: the three description lines
    bool isSubAdmin = false;
    Veldsleutel rekening, relatie;
};
DetailOpening OpenDetail(const common::Session& s, bool interpay, const Detailregel& r,
                         const std::optional<tabellen::RekeningRij>& rekening,
                         const std::optional<tabellen::RelatieRij>& relatie);

// The detail's values when "&Mutatie aanbrengen..." is clicked.
struct DetailInvoer {
    bool interpay = false;
    QString rekening, relatie, factuur, omschrijving, tegenrekening; // as the fields show them
    QString boekdatum; // "yyyymmdd", as the booking date field holds it
    Veldsleutel rekeningSleutel, relatieSleutel;
    bool isSubAdmin = false;
    bool omschrijvingGewijzigd = false;
    bool heeftOpenstaand = false;   // the relation has an open item with the invoice number
    // The line is money back for the relation (a return): its invoice is one that was paid, and
    // heeftOpenstaand tells whether the relation has such an item with something paid.
    bool terug = false;
    bool factuurRijGekozen = false; // the search list holds a selected row
    QString uitzoekrekening;        // GrbRekUitzoeken zero-filled to the account width
    QString debiteuren;             // GrbRekDebiteuren
    std::optional<int> relsoort;    // the kind of the relation the relation field names
};
struct DetailVraag {
    QString tekst;
    int knoppen = 0; // buttons, icon and default of the message seam
};
// The refusal, or the questions to answer Yes to in turn, and then the change to write into
// the line.
struct DetailTerugschrijving {
    std::optional<common::Weigering> weigering;
    std::vector<DetailVraag> vragen;
    DetailWijziging wijziging;
};
DetailTerugschrijving DetailTerugschrijven(const DetailInvoer& v);

inline const QString IncompleetTitel = QStringLiteral("Incomplete gegevens specificatie");
inline const QString GeenFakturenTekst =
    QStringLiteral(" ( Er zijn geen openstaande fakturen gevonden voor de gekozen relatie  )");

} // namespace tv::banking
