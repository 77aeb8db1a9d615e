// The steps every chapter of the printed annual accounts draws with, for the church council's
// report and the deacons' alike: a bold title on a light steel-blue band (Banner), the width
// of the value boxes (CelBreedte), a line of column captions (Kolomkoppen), a row's caption
// (Rijkop), a value on a light-green box (Waardecel), a row of a caption and its values
// (Detailrij), a totals row (Totaalrij) and the chapter's end (HoofdstukEinde); and the table
// of a breakdown chapter (SpecificatieHoofdstuk) that Hoofdstuk draws with them.
//
// Every x is the report's margin (PrintMarge) plus an offset the chapter gives. Values and
// captions are printed as the workspace holds them, as plain text; the steps add up, convert
// and test nothing.
//
// The one page rule of both reports: the pages break where the report's chapter table says,
// and besides, before each text line of a chapter (a banner, a caption line, a row, a total
// line) the steps check that the line's foot (the pen's y plus the height of "X") lies within
// the page's printable height. When it does not, the report's own page break with its frame
// (the page heading and the church's header block) comes first, then one NewLine, and then the
// line. At the report's 8-point size on A4 this never happens; on a smaller page it keeps
// every line on the paper.
#pragma once

#include "annual/Soortregels.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <functional>
#include <optional>
#include <vector>

namespace tv::printing { class PrintService; }

namespace tv::annual {

class JaarrapportWerkruimte;

// The band behind a chapter title and the box behind every value.
inline const QColor Bannerkleur = QColor(176, 196, 222);
inline const QColor Waardekleur = QColor(192, 255, 192);
// The text a value is right-aligned against: fourteen X, one fewer than the sample amount.
inline const QString StandaardUitlijnSjabloon = QStringLiteral("XXXXXXXXXXXXXX");

// A column of a chapter: its x from the margin and its caption.
struct Hoofdstukkolom {
    int x = 0;
    Kolomkop kop = Kolomkop::Begin;
};

// A row of a chapter: its caption is that of the screen row that shows the box `label`; per
// column the box whose text it prints, 0 where the row has no cell in that column.
struct Hoofdstukrij {
    int label = 0;
    std::vector<int> velden;
};

// A breakdown chapter: its title (the band is as wide as the title with a blank on either
// side), the NewLines before it (one when it opens its page, two when it follows another
// chapter), its columns, its rows and its totals row.
struct SpecificatieHoofdstuk {
    QString titel;
    int tussenruimte = 2;
    std::vector<Hoofdstukkolom> kolommen;
    std::vector<Hoofdstukrij> rijen;
    std::optional<Hoofdstukrij> totaal;
};

// How the general information widens the box of a value wider than the sample amount.
enum class Vakbreedte {
    Eigen,     // each box as wide as its value, at least the sample amount's width
    VorigeRij, // as wide as the value when that is wider than the box of the row before, else
               // the sample amount's width (then a value may stick out of its box)
};

// A value of a line: the x of its column and its text; without a text the line has no cell in
// that column.
struct Waarde {
    int x = 0;
    std::optional<QString> tekst;
};

// How a value cell stands.
enum class Celvorm {
    Sjabloon, // a box TekstBreedte wide; the value ends at x + the width of UitlijnSjabloon
    Links,    // a box TekstBreedte wide; the value starts at x
    Boxrand,  // a box TekstBreedte wide; the value ends at its right edge
};

class JaarrapportHoofdstuk {
public:
    // `paginaOvergang` is the report's page break with its frame: a new page, the page heading
    // and the header block.
    JaarrapportHoofdstuk(printing::PrintService& p, const JaarrapportWerkruimte& w, std::function<void()> paginaOvergang);

    // The x every report line starts at: the service's PrintMarge (250 twips).
    int marge() const;

    // The run's state: the width the last Banner or CelBreedte measured, and the template.
    int TekstBreedte = 0;
    QString UitlijnSjabloon = StandaardUitlijnSjabloon;

    // The page rule: the page break with its frame and one NewLine when the next text line
    // would end below the printable height.
    void RegelPast();

    // The title in bold on the band; the band as wide as `bandtekst` in bold (" " + titel + " "
    // when not given). The title ends the line or keeps the pen on it; the weight is normal
    // afterwards.
    void Banner(const QString& titel, bool eindeRegel = true);
    void Banner(const QString& titel, const QString& bandtekst, bool eindeRegel);
    // TekstBreedte = the width of the sample amount (box 999) in normal weight.
    void CelBreedte();
    // The captions at their columns, the last one ending the line, then one NewLine.
    void Kolomkoppen(const std::vector<Hoofdstukkolom>& kolommen);
    // The caption at the margin (plus x), the pen staying on the line; the weight normal afterwards.
    void Rijkop(const QString& kop, int x = 0);
    // A light-green box at the column with the value on it; the pen stays on the line or the
    // value ends it.
    void Waardecel(int x, const QString& v, bool eindeRegel, Celvorm vorm = Celvorm::Sjabloon);
    // A box of the colour, `breedte` wide, at the column, with the value on it right-aligned
    // against `sjabloon`; the pen stays on the line or the value ends it. Waardecel is this
    // cell in light green, TekstBreedte wide, against UitlijnSjabloon.
    void Gekleurdecel(int x, const QString& v, bool eindeRegel, const QColor& kleur, int breedte, const QString& sjabloon);
    // A caption and its values on one line: the page rule, Rijkop, then each value cell, the
    // last one ending the line (a line whose last column has no cell is ended by NewLine).
    void Regel(const QString& kop, const std::vector<Waarde>& cellen, int kopX = 0);
    // Regel, then NewLine(0.3).
    void Detailrij(const QString& kop, const std::vector<Waarde>& cellen, int kopX = 0);
    // NewLine(0.5), bold, then Detailrij: only the caption is bold.
    void Totaalrij(const QString& kop, const std::vector<Waarde>& cellen, int kopX = 0);
    void HoofdstukEinde();

    // A whole breakdown chapter: its gap, Banner, CelBreedte, Kolomkoppen, every row by
    // Detailrij, the totals row by Totaalrij, HoofdstukEinde.
    void Hoofdstuk(const SpecificatieHoofdstuk& h);
    // The same with `tussenruimte` NewLines before it instead of the table's own.
    void Hoofdstuk(const SpecificatieHoofdstuk& h, int tussenruimte);

    // The general information from the pen on: the band "Algemene informatie jaarrapportage",
    // the cell width, one NewLine, then fields 2 to 16 each on a row under its caption, its
    // value on a box at the margin + 4000 as wide as `breedte` says, right-aligned against
    // UitlijnSjabloon except the name of the combination or federation (field 11), which starts
    // at the box's left edge; every row followed by NewLine(0.3). TekstBreedte holds the sample
    // amount's width afterwards.
    void AlgemeneInformatie(Vakbreedte breedte);

    // The caption of the screen row that shows the box (the general information's too); ""
    // for a box no screen row shows.
    QString Rijkoptekst(int veld) const;
    // The values of a row's boxes at the columns, read now.
    std::vector<Waarde> Cellen(const std::vector<Hoofdstukkolom>& kolommen, const std::vector<int>& velden) const;

    printing::PrintService& p;
    const JaarrapportWerkruimte& w;

private:
    // The box at the column, the pen put back on the line at the box's left edge.
    void vak(int kx, int breedte, const QColor& kleur);

    std::function<void()> paginaOvergang_;
    QHash<int, QString> rijkoppen_;
};

} // namespace tv::annual
