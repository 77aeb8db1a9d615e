// The heading block of a report and its columns, from one table that the heading and the
// rows both use, so a column's heading and its values can never drift apart.
//
// Under the standard page heading every list report prints the same block:
//
//     Overzicht      :  Hoofdverdichtingen          <- title line(s)
//     ─────────────────────────────────────────     <- rule
//     Nummer  Omschrijving   Subverdichting: ...    <- the column headings
//     ─────────────────────────────────────────     <- rule
//
// A report describes it once and draws it on every page:
//
//     const printing::Rapportkop kop{
//         .titel = QStringLiteral("Subverdichtingen"),
//         .kolommen = {{.x = 0, .kop = "Nummer"},
//                      {.x = 750, .kop = "Omschrijving"},
//                      {.x = 4300, .kop = "Boekstuknr.", .uitlijning = printing::Uitlijning::Rechts}}};
//     kop.bovenaan(p);                      // the page heading and the block, first page
//     ...                                   // per row, on the current line:
//     kop.kolommen.cel(p, 0, nummer);       //   left at the column's x
//     kop.kolommen.cel(p, 2, boekstuk);     //   right-aligned: ends where "Boekstuknr." ends
//     p.NewLine();
//     if (p.IsPageFull(4)) kop.nieuwBlad(p); // a new page starts with the same block
//
// Positions are twips from the left print position (PrintService::PrintMarge) unless the
// member says otherwise. The defaults are the most common form; a report whose layout spaces
// its block differently says so in the line steps (each number one NewLine of that factor).
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::printing {

class PrintService;

enum class Uitlijning { Links, Rechts };

// One column: where its heading stands and how its values are placed.
struct Kolom {
    int x = 0;       // the heading's offset
    QString kop{};   // the heading; empty for a column without one
    Uitlijning uitlijning = Uitlijning::Links;
    // The values' offset where they do not stand under the heading.
    std::optional<int> waardeX{};
    // A right-aligned value ends where this template, printed at the value's x, would end
    // (measured in normal weight); empty: the heading itself.
    QString sjabloon{};
    // A value that does not fit before this offset is cut with "..." (TruncateText).
    std::optional<int> tot{};
    // The heading stands as a value of the column does (right-aligned against the template)
    // instead of at x; measured as `kopMaat` would be when that is given (the heading "Debet"
    // where the value "debet" would stand).
    bool kopAlsWaarde = false;
    QString kopMaat{};

    int waardeOffset() const { return waardeX.value_or(x); }
};

// A value of column k on the current line: at the column's value offset, or right-aligned
// against its template, cut when the column has an end. The pen's y does not change unless
// `eindeRegel` ends the line with a plain line break.
void cel(PrintService& p, const Kolom& k, const QString& tekst, bool eindeRegel = false);
// The x (from the page's edge) where column k would print `tekst`.
double celX(PrintService& p, const Kolom& k, const QString& tekst);

// The column table of a report.
class Kolommen {
public:
    Kolommen() = default;
    Kolommen(std::initializer_list<Kolom> k) : kolommen_(k) {}
    explicit Kolommen(std::vector<Kolom> k) : kolommen_(std::move(k)) {}

    const Kolom& operator[](std::size_t i) const { return kolommen_.at(i); }
    std::size_t size() const { return kolommen_.size(); }
    bool empty() const { return kolommen_.empty(); }
    auto begin() const { return kolommen_.begin(); }
    auto end() const { return kolommen_.end(); }

    // The headings on the current line, the pen staying on it; with `eindeRegel` the last
    // heading ends the line with a plain line break.
    void koppen(PrintService& p, bool eindeRegel = false) const;
    // A value of column i (see the free function).
    void cel(PrintService& p, std::size_t i, const QString& tekst, bool eindeRegel = false) const
    {
        printing::cel(p, (*this)[i], tekst, eindeRegel);
    }

private:
    std::vector<Kolom> kolommen_;
};

// A step of the block that is no NewLine: an empty printed line (one text height).
inline constexpr double LegeRegel = -1;

// A line of the title block: the caption, ":" and its text; with `vastePosities` its ":" and
// text stand at dubbelpuntX and titelX from the page's edge whatever the block does.
struct Titelregel {
    QString opschrift;
    QString tekst;
    bool vet = false;              // the text in bold
    bool alleenTekst = false;      // no caption and no ":": the text alone at its x (a further line)
    // The steps from the line above to this one, where they differ from the block's own.
    std::vector<double> ervoor{};
    bool vastePosities = false;
};

// A caption over a group of columns ("- Beginbalans -"), at x from the page's edge, in bold
// when `vet`.
struct Groepskop {
    int x = 0;
    QString tekst;
    bool vet = false;
};

struct Rapportkop {
    // The first title line: "Overzicht" ":" title.
    QString titel{};
    Kolommen kolommen{};
    QString opschrift = QStringLiteral("Overzicht");
    // Further title lines under the first ("Periode" ":" "Alle perioden"). Every title line
    // but the last ends with a plain line break, or with the steps of naTitelregel when it
    // has any; the last is left open.
    std::vector<Titelregel> verder{};
    std::vector<double> naTitelregel{};
    int dubbelpuntX = 1700;
    int titelX = 1950;
    // ":" and the title stand at dubbelpuntX and titelX from the page's edge, not from the
    // left print position (the caption stays at the left print position).
    bool vastePosities = false;
    // The captions of the title lines at this x from the page's edge instead of at the left
    // print position.
    std::optional<int> opschriftX{};
    // The title lines in bold; otherwise in normal weight. The block ends in normal weight.
    bool vet = false;
    // Only the first title line's text in bold (its caption and ":" in normal weight).
    bool titelVet = false;
    // The line steps of the block, in NewLine factors (or LegeRegel): from the title to the
    // rule, from the rule to the headings, from the headings to the second rule and from
    // there to the rows.
    std::vector<double> totLijn{1, 0.5};
    std::vector<double> naLijn{0.5};
    std::vector<double> totTweedeLijn{1, 0.5};
    std::vector<double> naTweedeLijn{0.5};
    // The last heading ends the line with a plain line break before totTweedeLijn.
    bool koppenEindigenRegel = false;
    // Without the rule under the title lines the headings follow after totLijn and naLijn.
    bool lijnOnderTitel = true;
    // Without the rule under the headings the rows follow after totTweedeLijn and naTweedeLijn.
    bool lijnOnderKoppen = true;
    // A line of group captions over the headings, ending with a plain line break.
    std::vector<Groepskop> groepen{};
    // A table print that uses the whole page: the captions at the page's edge and the rules
    // across the whole width instead of within the left print position.
    bool paginabreed = false;

    // The block at the pen: the title lines, the rule, and, when there are headings, the
    // headings and the second rule. A table without headings ends after the first rule.
    void druk(PrintService& p) const;
    // The two halves of druk, for a report that notes where its columns start (a carried-
    // forward line, Transportkolommen::top): the title lines with the rule under them, and
    // the group captions, the headings and the rule under them.
    void titelblok(PrintService& p) const;
    void koppenblok(PrintService& p) const;
    // The top of a page: the standard page heading, then the block.
    void bovenaan(PrintService& p) const;
    // Ends the page and draws the top of the next, the pen first at the top-left of the
    // printable area.
    void nieuwBlad(PrintService& p) const;

private:
    void lijn(PrintService& p) const;
};

} // namespace tv::printing
