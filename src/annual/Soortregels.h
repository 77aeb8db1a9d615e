// The rules of each kind of annual report, as data: the church council's report (Soort 0) and
// the deacons' board's (Soort 1). One table of screens per kind (menu keys and texts, titles,
// the rows with their captions, the field of every cell and how it is filled, the drill-down
// buttons) is the one source of the screens, the routing's field numbers, the print and the
// workbook export; beside it the routing of the rubric codes, the steps of the screen totals,
// the range of the zero pass and the fields that exist.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::annual {

enum class Soort : int { Gemeente = 0, Diaconie = 1 };

// The column captions of the screens; their texts follow the report year (Kolomkoptekst).
enum class Kolomkop {
    Begin,             // "Balans 1/1/" + Y
    Mutatie,           // "Mutatie " + Y
    Eind,              // "Balans 31/12/" + Y
    HuurPacht,         // "Huur/Pacht " + Y
    Rente,             // "Rente " + Y
    DivRente,          // "Div./Rente " + Y
    Toevoeging,        // "Toevoeging " + Y
    Onttrekking,       // "Onttrekking " + Y
    BetaaldeRente,     // "Betaalde rente " + Y
    Begroting,         // KopBegroting
    Rekening,          // KopRekening
    RekeningVorigJaar, // KopRekeningVorigJaar
    EindVorigJaar,     // "Balans 31/12/" + (Y - 1)
};

// How a figure field gets its figure.
enum class Vulling {
    Rubriek, // the accumulator, from the rubric's accounts
    Saldo,   // the balance of single accounts added in (rent, interest, dividends)
    Totaal,  // the screen totals after the routing
    Invoer,  // typed by the user
    Niets,   // nothing but the zero pass: it always shows "0"
};

struct Cel {
    int veld = 0; // 0: the row has no field in this column
    Vulling vulling = Vulling::Rubriek;
    bool invoer = false; // takes typing (kind "bedrag", at most 15 characters)
};

struct Rij {
    QString kop;              // the caption of the row's label
    std::vector<Cel> cellen;  // one per column of the section
    int knop = -1;            // the index of its drill-down button cmdSpecificatie, -1 none
    bool totaal = false;      // a total row (white fields)
    bool verborgen = false;   // below the visible part of the screen
};

struct Sectie {
    QString kop; // the caption above the rows ("00 - specificatie onroerende zaken"), may be empty
    std::vector<Kolomkop> kolommen;
    bool kolomkoppen = true; // the column captions stand above these rows
    std::vector<Rij> rijen;
};

struct Scherm {
    int nummer = 0;    // the index of its panel PictSpecificatie
    QString sleutel;   // "#2"
    QString menuTekst; // "Onroerende zaken"
    QString titel;     // shown in Header2 when chosen
    std::vector<Sectie> secties; // none for the general information
};

// A field of the general-information screen (screen 1).
struct AlgemeenVeld {
    int veld = 0;
    QString label;
    QString veldsoort;  // "numeriek" or "" (any key)
    int maxLengte = 0;  // 0: no limit
    bool verborgen = false, vergrendeld = false, breed = false;
};

// What the routing hands the accumulator for a rubric code (field numbers, 0 meaning none),
// and the field of an extra column into which the line's balance is added as well. The
// deacons' accumulator names its fields VeldBegin, VeldEind, NieuweTelling, MetBudget,
// VeldBudget, VeldVorigJaar, VeldCredit (MutationField1) and VeldDebet (MutationField2).
struct Routering {
    int OpeningField = 0;
    int ClosingField = 0;
    bool NewGroup = true;
    bool WithBudget = false;
    int BudgetField = 0;
    int PrevYearField = 0;
    int MutationField1 = 0;
    int MutationField2 = 0;
    int ExtraField = 0; // AddRegelSaldo after the accumulator; 0 none
};

// One step of the screen totals.
struct Totaalstap {
    enum class Bewerking {
        Verschil, // ZetVerschil: field a - field b into the target
        Som,      // SumVelden: fields a to b into the target
        HakenSom, // the listed fields added, a negative result between "<" and ">"
        Optellen, // AddVelden: fields a to b added to the running total, into the target
        Nul,      // the running total back to 0
    };
    Bewerking bewerking = Bewerking::Som;
    int a = 0, b = 0;
    int doel = 0;
    std::vector<int> velden; // HakenSom
};

class Soortregels {
public:
    static const Soortregels& Voor(Soort soort);

    Soort soort = Soort::Gemeente;
    QString venstertitel; // "TresvanaPro"
    QString titel;        // "Jaarrapportage t.b.v. PKN - Gemeente"
    std::vector<AlgemeenVeld> algemeen;
    // Every screen in menu order, the general information first (it has no sections).
    std::vector<Scherm> schermen;
    std::vector<Totaalstap> totaalstappen;
    int nulpasVan = 17, nulpasTot = 408;
    // The church's import leaves out an account whose six balance fields are all zero.
    bool nultoets = true;
    // The fields of the form, ascending.
    const std::vector<int>& velden() const { return velden_; }
    bool bestaat(int veld) const { return veld >= 0 && veld < int(bestaat_.size()) && bestaat_[std::size_t(veld)]; }
    // Whether the field takes typing (screen 1 after the import is the form's own rule).
    bool isInvoer(int veld) const;
    // The routing of a rubric code compared whole; nullptr for a code the report does not route.
    const Routering* routering(const QString& code) const;
    const QHash<QString, Routering>& routeringen() const { return routering_; }
    // The routed codes in the order the routing tables list them: the balance rubrics, the
    // income and expense groups code by code, then the kind's own (the cemetery's).
    const QStringList& routeringcodes() const { return routeringcodes_; }
    // The rubric or rubric group a drill-down button opens ("40", "00.10"); "" for none.
    QString knopCode(int knop) const { return knoppen_.value(knop); }
    const QHash<int, QString>& knoppen() const { return knoppen_; }
    // A rubric inside another group's code range with fields of its own, totalled apart (41.86).
    bool apartGeteld(const QString& rubriek) const { return apart_.contains(rubriek); }
    const Scherm* scherm(int nummer) const;

    // Builds the derived lists (fields, buttons) once the tables are filled.
    void afronden();

    QHash<QString, Routering> routering_;
    QStringList routeringcodes_;
    QStringList apart_;

private:
    std::vector<int> velden_;
    std::vector<bool> bestaat_;
    std::vector<bool> invoer_;
    QHash<int, QString> knoppen_;
};

// The caption of a column for the report year as it stands in field 1 (Y trimmed; Y - 1 the
// number the text starts with, less one).
QString Kolomkoptekst(Kolomkop kop, const QString& jaar);
// The number the text starts with, as the year captions take it (0 for none).
int JaartalWaarde(const QString& jaar);

} // namespace tv::annual
