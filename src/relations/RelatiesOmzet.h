// The turnover of one debtor per article group (frmRelatiesOmzetgegevens): the groups in use of
// "artgrpkd.dat", and from the relation's invoiced lines in the history the quantity, sales
// amount, margin and margin percentage of each group for this fiscal year beside the last, with
// the totals. No widget here: the screen shows the rows and prints them.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"
#include "relations/FaktuurHistorie.h"

#include <QtCore/QString>
#include <cstdint>
#include <vector>

namespace tv::common { class Session; }

namespace tv::relations {

using common::Session;

inline const QString GeenArtikelgroepenMelding =
    QStringLiteral("Er zijn geen artikelgroepgegevens in de factuurhistorie aangetroffen");
inline const QString GeenFactuurhistorieMelding = QStringLiteral("Er is geen factuurhistorie aangetroffen.");
inline const QString LeegBestandTitel = QStringLiteral("Leeg bestand!");
// "Er zijn 3 factuurregels overgeslagen die niet gelezen konden worden."
QString OvergeslagenRegelsMelding(std::int64_t aantal);

// A group in use: a record among 1 to 50 whose text, trimmed and without NUL characters, is
// neither empty nor "(niet ingesteld)" (its in-use flag plays no part); `omschrijving` is
// what the list shows of it (empty for a record whose flag is cleared).
struct Artikelgroep {
    int code = 0;
    QString omschrijving;
};
// A missing file has no groups.
std::vector<Artikelgroep> LeesArtikelgroepen(const QString& pad);

// The figures of one group in one year, exact: each line's amounts in cents, added up.
struct GroepOmzet {
    int code = 0;
    double aantal = 0;
    Currency inkoop, verkoop;
};

struct OmzetUitkomst {
    int AantalGroepen = 0;
    std::vector<GroepOmzet> OmzetDitJaar, OmzetVorigJaar;
    // The list: a row per group with a quantity or sales in either year, an empty row and the
    // totals row.
    std::vector<common::LijstRij> rijen;
    Currency totaalVerkoop, totaalMarge, totaalVerkoopVorig, totaalMargeVorig;
    // Lines that could not be read (a discount that is no number, a date without a year).
    std::int64_t overgeslagen = 0;
};

// The lines of this fiscal year (`jaar`) and the last counted into the groups in use. A line
// of another year, a free line ("vrij", as typed) and a line of a group not in use count
// nowhere; a line without a quantity, price or price factor adds nothing.
OmzetUitkomst BerekenOmzet(const Session& s, const std::vector<Artikelgroep>& groepen,
                           const std::vector<FaktuurHistorieRegel>& regels, int jaar);

// The columns of the list; the previous year's number in the separator column's title.
std::vector<common::LijstKolom> OmzetKolommen(int jaar);

} // namespace tv::relations
