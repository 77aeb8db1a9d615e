/*
 * Holds, for the church council and for the deacons' board, the map from the report's figures to
 * cells of the PKN workbook: per sheet a list of steps, each a single cell or a block of detail
 * rows. The maps are put together by a small chained builder, Bouw, whose klaar() must come last
 * because it works out how many rows each block has from all the steps together. Both kinds' maps
 * are built at the first request and then shared read-only. The lookups at the end read them: one
 * finds a sheet's map, another tells whether a rubric reaches the workbook at all in a given
 * export mode, and the last two settle which columns a detail block uses.
 */
#include "annual/Werkmapkaart.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace tv::annual {

// The sheets in workbook order. The last number runs from 2 to 19 without a gap while the
// positions jump from 18 to 23, so "Begraafplaats" is sheet 23 with 19 as its last number.
// "Balans" has 0 in its second place, in line with the export step that selects no sheet.
const std::vector<Werkmapblad>& Werkmapbladen()
{
    static const std::vector<Werkmapblad> b = {
        {2, 2, QStringLiteral("Algemene info rekening"), 2},
        {3, 3, QStringLiteral("Toelichting 00"), 3},
        {4, 4, QStringLiteral("Toelichting 01"), 4},
        {5, 5, QStringLiteral("Toelichting 02"), 5},
        {6, 6, QStringLiteral("Toelichting 03"), 6},
        {7, 7, QStringLiteral("Toelichting 07"), 7},
        {8, 8, QStringLiteral("Toelichting 10 + 11"), 8},
        {9, 9, QStringLiteral("Toelichting 12"), 9},
        {10, 10, QStringLiteral("Toelichting 20"), 10},
        {11, 11, QStringLiteral("Toelichting 21"), 11},
        {12, 12, QStringLiteral("Toelichting 22"), 12},
        {13, 13, QStringLiteral("Toelichting 23"), 13},
        {14, 14, QStringLiteral("Toelichting 24"), 14},
        {15, 15, QStringLiteral("Toelichting 25"), 15},
        {16, 0, QStringLiteral("Balans"), 16},
        {17, 17, QStringLiteral("Baten"), 17},
        {18, 18, QStringLiteral("Lasten"), 18},
        {23, 23, QStringLiteral("Begraafplaats"), 19},
    };
    return b;
}

// The cemetery sheet sits at position 23, which the deacons' workbook does not reach. The count
// includes positions the table above does not name, such as 1 and 19 to 22.
int AantalBladen(Soort soort) { return soort == Soort::Gemeente ? 23 : 18; }

// Position 16 is answered before the table is searched, so it does not depend on the row of
// "Balans" or on the kind. A position without a known heading gets a made-up name: 20 gives
// "Blad20".
QString Bladnaam(Soort soort, int positie)
{
    if (positie == 16)
        return QStringLiteral("Balans");
    // The bound keeps the deacons from getting a church heading: for them position 23 is past 18
    // and becomes "Blad23", while the church gets "Begraafplaats".
    if (positie <= AantalBladen(soort))
        for (const Werkmapblad& b : Werkmapbladen())
            if (b.blad == positie)
                return b.kop;
    return QStringLiteral("Blad%1").arg(positie);
}

namespace {

// Column numbers count from A = 1, so J is 10 and L is 12.
constexpr int B = 2, C = 3, D = 4, E = 5, F = 6, G = 7, H = 8, J = 10, L = 12;
using M = Exportmodus;

// The steps of one sheet as they are put together.
struct Bouw {
    // The map under construction; klaar() moves it out, after which the builder has nothing left
    // to give.
    Bladkaart k;

    explicit Bouw(int blad) { k.blad = blad; }
    // Adds one cell. Without further arguments it is written in both export modes as amount text;
    // a cell that does not come from a form field passes 0 for `veld`. Returning the builder
    // itself is what lets calls be chained.
    Bouw& cel(int rij, int kolom, int veld, const char* rubriek, M modus = M::Beide, Celbron bron = Celbron::Bedragtekst)
    {
        // Designated initializers must follow the order in which Kaartcel declares its members, so
        // reordering that struct breaks this line and the one in mutatie().
        k.stappen.emplace_back(Kaartcel{.rij = rij, .kolom = kolom, .bron = bron, .veld = veld,
                                        .rubriek = QLatin1String(rubriek), .modus = modus});
        return *this;
    }
    // The mutation box: below zero into F, else into G.
    Bouw& mutatie(int rij, int veld, const char* rubriek, M modus)
    {
        // No source is named here, so the cell takes the default that Kaartcel itself declares.
        k.stappen.emplace_back(Kaartcel{.rij = rij, .kolom = G, .veld = veld, .rubriek = QLatin1String(rubriek),
                                        .modus = modus, .kolomNegatief = F});
        return *this;
    }
    // Adds a block of detail rows starting at `rij`. On the church's sheets that is the same row
    // as the total's cell: the two do not collide because the total is marked Totaal and the block
    // Detail. A `kolomTwee` of 0 means there is no second column.
    Bouw& detail(const char* rubriek, int rij, int kolomBegin, int kolomTwee, M modus = M::Detail)
    {
        // The 0 is the block's room, unknown until the whole sheet is described; klaar() fills it
        // in.
        k.stappen.emplace_back(Detailblok{QLatin1String(rubriek), rij, kolomBegin, kolomTwee, 0, modus});
        return *this;
    }
    // The rubric totals of rows of a sheet of income or costs: C the budget, D this year's
    // figure (not for the codes in `zonderD`), E last year's.
    Bouw& rubrieken(int eersteRij, std::initializer_list<const char*> codes, std::initializer_list<const char*> zonderD = {})
    {
        // The codes take consecutive rows from `eersteRij` down, so a skipped row on the sheet
        // needs a new call. Five codes from row 11 fill 11 to 15; the next run at 18 leaves 16 and
        // 17 alone.
        int rij = eersteRij;
        for (const char* code : codes) {
            const QString c = QLatin1String(code);
            // Compared as text, since equal literals need not share an address. Codes in `zonderD`
            // that are not in this run do no harm, so one list can serve a whole sheet.
            const bool metD = std::none_of(zonderD.begin(), zonderD.end(), [&](const char* z) { return c == QLatin1String(z); });
            k.stappen.emplace_back(Kaartcel{.rij = rij, .kolom = C, .bron = Celbron::Begroting, .rubriek = c});
            if (metD)
                k.stappen.emplace_back(Kaartcel{.rij = rij, .kolom = D, .bron = Celbron::Rekening, .rubriek = c});
            k.stappen.emplace_back(Kaartcel{.rij = rij, .kolom = E, .bron = Celbron::VorigJaar, .rubriek = c});
            ++rij;
        }
        return *this;
    }

    // The room of each block: the rows up to the next row the sheet's map uses.
    Bladkaart klaar()
    {
        // First pass: every row in use, whatever its export mode. It has to be complete before any
        // room is measured, because a block's next row is usually added after the block itself.
        std::set<int> rijen;
        for (const Kaartstap& s : k.stappen)
            rijen.insert(std::visit([](const auto& x) { return x.rij; }, s));
        for (Kaartstap& s : k.stappen)
            if (auto* d = std::get_if<Detailblok>(&s)) {
                // upper_bound looks for a strictly greater row, so the total's cell on the block's
                // own first row does not count as its end. On the church's sheet 3 the block at 11
                // is followed by row 20 and gets 9 rows, 11 to 19.
                auto volgende = rijen.upper_bound(d->rij);
                // 0 means that no used row follows, as for the last block of a sheet; it does not
                // mean that there is no room.
                d->ruimte = volgende == rijen.end() ? 0 : *volgende - d->rij;
            }
        // A member is not moved by a plain return, hence the explicit move. Call klaar() once, as
        // the last step.
        return std::move(k);
    }
};

// Both kinds share this sheet, so a change here reaches both workbooks. None of its cells names a
// rubric.
Bladkaart AlgemeneInfo()
{
    Bouw b(2);
    b.cel(14, C, 0, "", M::Beide, Celbron::Naam);
    b.cel(22, C, 0, "", M::Beide, Celbron::Woonplaats);
    b.cel(25, D, 1, "", M::Beide, Celbron::Veldtekst);
    // The field follows from the row: 144 - 142 = 2 up to 149 - 142 = 7.
    for (int rij = 144; rij <= 149; ++rij)
        b.cel(rij, D, rij - 142, "");
    // The offset is one smaller than above, 150 - 141 = 9, so field 8 is skipped and gets no cell.
    for (int rij = 150; rij <= 155; ++rij)
        b.cel(rij, D, rij - 141, "");
    b.cel(157, D, 16, "");
    return b.klaar();
}

// ---- the church council's workbook

std::vector<Bladkaart> Gemeente()
{
    // The maps are added in sheet order. Sheet 16, "Balans", has none, because the workbook's own
    // balance sheet is left as it is.
    std::vector<Bladkaart> k;
    k.push_back(AlgemeneInfo());
    {
        // One rubric's row and the numbers of its fields; a `huur` of 0 means the rubric has no
        // cell in column J.
        struct R {
            int rij;
            const char* rubriek;
            int begin, mutatie, huur;
        };
        const R rijen[] = {{11, "00.10", 17, 25, 401}, {20, "00.20", 18, 26, 0},   {30, "00.30", 19, 27, 402},
                           {38, "00.40", 20, 28, 403}, {48, "00.50", 21, 29, 404}, {56, "00.60", 22, 30, 405},
                           {63, "00.70", 23, 31, 406}, {70, "00.80", 24, 32, 407}};
        Bouw b(3);
        for (const R& r : rijen) {
            b.cel(r.rij, E, r.begin, r.rubriek, M::Totaal);
            // Only 00.40 is split by sign over F and G; the other rubrics of this sheet put their
            // mutation in G whatever its sign.
            if (QLatin1String(r.rubriek) == u"00.40")
                b.mutatie(r.rij, r.mutatie, r.rubriek, M::Totaal);
            else
                b.cel(r.rij, G, r.mutatie, r.rubriek, M::Totaal);
            // Written in both modes, so in a detail export this cell shares the first row of the
            // rubric's block.
            if (r.huur)
                b.cel(r.rij, J, r.huur, r.rubriek);
            b.detail(r.rubriek, r.rij, E, 0);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(4);
        const char* rubrieken[] = {"01.10", "01.20", "01.30", "01.40", "01.90", "01.95"};
        for (int i = 0; i < 6; ++i) {
            // Four rows per rubric: 12, 16, 20 and so on to 32. Every block but the last therefore
            // has room for 4 rows; the last gets 0.
            const int rij = 12 + 4 * i;
            b.cel(rij, E, 44 + i, rubrieken[i], M::Totaal).mutatie(rij, 51 + i, rubrieken[i], M::Totaal);
            b.detail(rubrieken[i], rij, E, 0);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(5);
        // No second column is given for the blocks of this sheet: DetailKolommen adds G for 02.10
        // and H for 02.20 from the rubric itself.
        b.cel(10, F, 65, "02.10", M::Totaal).cel(10, G, 68, "02.10", M::Totaal).detail("02.10", 10, F, 0);
        b.cel(25, G, 66, "02.20", M::Totaal).cel(25, H, 69, "02.20", M::Totaal).cel(25, L, 242, "02.20");
        b.detail("02.20", 25, G, 0);
        k.push_back(b.klaar());
    }
    {
        Bouw b(6);
        const char* rubrieken[] = {"03.10", "03.20", "03.30"};
        for (int i = 0; i < 3; ++i) {
            // Rows 11, 27 and 43, which leaves 16 rows for each of the first two blocks.
            const int rij = 11 + 16 * i;
            b.cel(rij, D, 74 + i, rubrieken[i], M::Totaal).cel(rij, E, 78 + i, rubrieken[i], M::Totaal);
            b.cel(rij, H, 244 + i, rubrieken[i]).detail(rubrieken[i], rij, D, E);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(7);
        // The first column, D, lies to the right of the second, C. The order carries meaning, so
        // do not sort the two.
        b.cel(11, D, 86, "07.10", M::Totaal).cel(11, C, 88, "07.10", M::Totaal).detail("07.10", 11, D, C);
        k.push_back(b.klaar());
    }
    {
        Bouw b(8);
        b.cel(10, D, 92, "10.10", M::Totaal).cel(10, C, 94, "10.10", M::Totaal).detail("10.10", 10, D, C);
        b.cel(29, D, 98, "11.10", M::Totaal).cel(29, C, 100, "11.10", M::Totaal).detail("11.10", 29, D, C);
        k.push_back(b.klaar());
    }
    {
        Bouw b(9);
        const std::pair<int, const char*> rijen[] = {{10, "12.10"}, {21, "12.20"}, {36, "12.30"}, {46, "12.40"}};
        for (int i = 0; i < 4; ++i) {
            // The fields run along with the rows: 12.10 takes 104 and 109, 12.40 takes 107 and
            // 112. A rubric inserted in the middle would shift the fields of those after it.
            const auto [rij, rubriek] = rijen[i];
            b.cel(rij, F, 104 + i, rubriek, M::Totaal).cel(rij, E, 109 + i, rubriek, M::Totaal).detail(rubriek, rij, F, E);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(10);
        // This sheet has no detail blocks, so both export modes fill it alike. E9 carries no
        // rubric; HeeftWerkmapplaats can still match it by its field number.
        b.cel(9, E, 123, "").cel(24, C, 119, "20.10").cel(28, C, 120, "20.20").cel(30, C, 121, "20.30").cel(32, C, 122, "20.90");
        k.push_back(b.klaar());
    }
    // Funds and provisions: C the opening (total export only), D the additions, E the
    // withdrawals negated as a number, F the interest.
    struct Fonds {
        int rij;
        const char* rubriek;
        int begin, toevoeging, onttrekking, rente;
    };
    // Builds a whole funds sheet from its rows, so that sheets 11 and 12 keep the same columns. In
    // a detail export only the opening in C gives way to the block; D, E and F are still written
    // on the fund's first row.
    const auto fondsen = [](int blad, std::initializer_list<Fonds> rijen, int kolomTwee) {
        Bouw b(blad);
        for (const Fonds& f : rijen) {
            b.cel(f.rij, C, f.begin, f.rubriek, M::Totaal).cel(f.rij, D, f.toevoeging, f.rubriek);
            b.cel(f.rij, E, f.onttrekking, f.rubriek, M::Beide, Celbron::MinBedrag).cel(f.rij, F, f.rente, f.rubriek);
            b.detail(f.rubriek, f.rij, C, kolomTwee);
        }
        return b.klaar();
    };
    // The rows fix the room for detail: 17 - 11 = 6, 23 - 17 = 6 and 27 - 23 = 4, with 0 for
    // 21.90.
    k.push_back(fondsen(11,
                        {{11, "21.10", 134, 145, 156, 90},
                         {17, "21.20", 135, 146, 157, 91},
                         {23, "21.30", 136, 147, 158, 96},
                         {27, "21.90", 137, 148, 159, 97}},
                        D));
    k.push_back(fondsen(12, {{11, "22.10", 139, 150, 161, 118}, {20, "22.90", 140, 151, 162, 129}}, 0));
    {
        Bouw b(13);
        b.cel(9, G, 142, "23.10", M::Totaal).cel(9, H, 153, "23.10").cel(9, L, 247, "23.10").detail("23.10", 9, G, 0);
        b.cel(24, G, 143, "23.20", M::Totaal).cel(24, H, 154, "23.20").cel(24, L, 248, "23.20").detail("23.20", 24, G, 0);
        k.push_back(b.klaar());
    }
    {
        Bouw b(14);
        b.cel(9, C, 167, "24.10", M::Totaal).cel(9, D, 169, "24.10", M::Totaal).detail("24.10", 9, C, D);
        k.push_back(b.klaar());
    }
    {
        Bouw b(15);
        const std::pair<int, const char*> rijen[] = {{9, "25.10"}, {27, "25.11"}, {33, "25.12"}, {39, "25.13"}, {45, "25.20"}};
        // The room is uneven: 18 rows for 25.10 (9 to 26), then 6 each for 25.11, 25.12 and 25.13.
        for (int i = 0; i < 5; ++i) {
            const auto [rij, rubriek] = rijen[i];
            b.cel(rij, C, 173 + i, rubriek, M::Totaal).cel(rij, D, 179 + i, rubriek, M::Totaal).detail(rubriek, rij, C, D);
        }
        k.push_back(b.klaar());
    }
    {
        // The rows for which D is not written. A code left out of this list does get D.
        const std::initializer_list<const char*> geenD = {"80.10", "80.30", "80.40", "80.50", "80.60", "80.70",
                                                          "80.80", "81.20", "81.30", "81.40", "81.50"};
        Bouw b(17);
        b.rubrieken(11, {"80.10", "80.30", "80.40", "80.50", "80.60", "80.70", "80.80"}, geenD);
        // 81.10 is passed without the list and gets its D. 81.90 is passed with it but is not in
        // it, so row 28 gets D as well, unlike rows 25 to 27 above it.
        b.rubrieken(21, {"81.10"}).rubrieken(23, {"81.20"}, geenD).rubrieken(25, {"81.30", "81.40", "81.50", "81.90"}, geenD);
        b.rubrieken(32, {"82.10", "82.20", "82.90"});
        b.rubrieken(38, {"83.10", "83.20", "83.30", "83.40", "83.50", "83.60", "83.70", "83.90"});
        b.rubrieken(49, {"84.10", "84.20"}).rubrieken(54, {"85.10", "85.20"});
        k.push_back(b.klaar());
    }
    {
        const std::initializer_list<const char*> geenD = {"42.10", "42.30", "42.40", "42.50", "42.60", "42.70",
                                                          "42.90", "42.98", "48.20", "48.30", "48.40", "48.50",
                                                          "53.10", "53.20", "54.10", "54.20"};
        Bouw b(18);
        b.rubrieken(11, {"40.11", "40.12", "40.13", "40.14", "40.19"});
        b.rubrieken(18, {"40.21", "40.22", "40.23", "40.24", "40.29"});
        b.rubrieken(25, {"40.31", "40.32", "40.33", "40.34", "40.39"});
        b.rubrieken(32, {"40.41", "40.42", "40.43", "40.44", "40.49"});
        b.rubrieken(39, {"40.51", "40.52", "40.53", "40.54", "40.59"});
        b.rubrieken(46, {"40.91", "40.93", "40.94"}).rubrieken(51, {"40.96", "40.98", "40.99"});
        b.rubrieken(58, {"41.61", "41.62", "41.63", "41.64", "41.69"});
        b.rubrieken(65, {"41.71", "41.72", "41.73", "41.74", "41.79"});
        b.rubrieken(72, {"41.81", "41.82", "41.89"}).rubrieken(77, {"41.91", "41.92", "41.93"});
        // 42.99 is the ninth code, on row 83 + 8 = 91, and the only one of this run with a D.
        b.rubrieken(83, {"42.10", "42.30", "42.40", "42.50", "42.60", "42.70", "42.90", "42.98", "42.99"}, geenD);
        b.rubrieken(96, {"43.11", "43.12", "43.13", "43.14", "43.20"});
        b.rubrieken(102, {"43.21", "43.30", "43.31", "43.32", "43.33"});
        b.rubrieken(109, {"43.41", "43.42", "43.43", "43.44", "43.49"});
        b.rubrieken(117, {"44.10", "44.20", "44.40", "44.50", "44.60", "44.90"});
        b.rubrieken(126, {"45.10", "45.30", "45.60", "45.90"});
        b.rubrieken(134, {"46.11", "46.12", "46.13", "46.14"}).rubrieken(140, {"46.21", "46.22", "46.23", "46.24"});
        b.rubrieken(146, {"46.31", "46.32", "46.33", "46.34"}).rubrieken(152, {"46.41", "46.42", "46.43", "46.44"});
        b.rubrieken(159, {"47.10", "47.11", "47.20", "47.30", "47.40", "47.41", "47.42", "47.50", "47.60", "47.70", "47.90"});
        // Rows 175 to 178 (48.20 to 48.50) go without D; 48.10, 48.11 and 48.90 around them have
        // it.
        b.rubrieken(173, {"48.10", "48.11", "48.20", "48.30", "48.40", "48.50", "48.90"}, geenD);
        b.rubrieken(184, {"53.10", "53.20"}, geenD).rubrieken(189, {"54.10", "54.20"}, geenD);
        b.rubrieken(194, {"56.10", "56.20"}).rubrieken(199, {"57.10"});
        b.rubrieken(203, {"58.10", "58.20", "58.30", "58.40", "58.50", "58.60"});
        // The place in the list sets the row, not the code's number: 58.70 is third and lands on
        // 212. Adding a code in the middle moves all later ones down a row.
        b.rubrieken(210, {"58.61", "58.62", "58.70", "58.80", "58.90", "58.91", "58.92", "58.95", "58.96", "58.97"});
        k.push_back(b.klaar());
    }
    {
        // Column C of every row first, then column D, in the order the sheet's rows are filled.
        Bouw b(23);
        // These two rubrics are written row by row, C and then D; the column-by-column order
        // starts with the rows below.
        b.cel(11, C, 239, "11.11").cel(11, D, 237, "11.11").cel(14, C, 238, "25.14").cel(14, D, 236, "25.14");
        const std::pair<int, const char*> rijen[] = {{24, "86.10"}, {25, "86.20"}, {26, "86.30"}, {27, "86.40"},
                                                     {29, "86.50"}, {30, "86.90"}, {33, "41.86"}};
        // `eerste` and `tweede` run parallel to `rijen`: the last entry, 41.86 on row 33, takes
        // field 332 in C and 335 in D. All three need the same length as the loops' 7.
        const int eerste[] = {311, 312, 313, 314, 315, 316, 332};
        const int tweede[] = {323, 324, 325, 326, 327, 328, 335};
        for (int i = 0; i < 7; ++i)
            b.cel(rijen[i].first, C, eerste[i], rijen[i].second);
        for (int i = 0; i < 7; ++i)
            b.cel(rijen[i].first, D, tweede[i], rijen[i].second);
        k.push_back(b.klaar());
    }
    return k;
}

// ---- the deacons' board's workbook

std::vector<Bladkaart> Diaconie()
{
    // Every cell here is written in both modes, so the choice between total and detail does not
    // change which steps of the deacons' map apply.
    std::vector<Bladkaart> k;
    k.push_back(AlgemeneInfo());
    {
        Bouw b(3);
        const std::pair<int, const char*> rijen[] = {{10, "00.30"}, {16, "00.60"}, {22, "00.70"}, {29, "00.80"}};
        // Field numbers by position in `rijen`: 00.60, second in the list, takes 22 and 30.
        const int begin[] = {19, 22, 23, 24}, mutatie[] = {27, 30, 31, 32};
        for (int i = 0; i < 4; ++i) {
            const auto [rij, rubriek] = rijen[i];
            b.cel(rij, E, begin[i], rubriek).cel(rij, F, mutatie[i], rubriek, M::Beide, Celbron::Bedrag);
            // These numbers do not mean the same as on the church's sheet: 401 belongs to 00.60
            // here and to 00.10 there. Do not share the two tables.
            b.cel(rij, J, 400 + i, rubriek);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(4);
        // The rows are not evenly spaced (12, 17, 22, 24), so they are listed rather than
        // computed.
        const std::pair<int, const char*> rijen[] = {{12, "01.10"}, {17, "01.20"}, {22, "01.30"}, {24, "01.40"}};
        for (int i = 0; i < 4; ++i) {
            const auto [rij, rubriek] = rijen[i];
            b.cel(rij, E, 44 + i, rubriek).cel(rij, F, 51 + i, rubriek, M::Beide, Celbron::Bedrag);
        }
        k.push_back(b.klaar());
    }
    {
        Bouw b(5);
        b.cel(10, F, 65, "02.10").cel(10, G, 68, "02.10");
        b.cel(26, G, 66, "02.20").cel(26, H, 69, "02.20").cel(26, L, 242, "02.20");
        k.push_back(b.klaar());
    }
    {
        Bouw b(6);
        const char* rubrieken[] = {"03.10", "03.20", "03.30"};
        for (int i = 0; i < 3; ++i) {
            // Starts one row higher than the church's sheet: 10, 26 and 42.
            const int rij = 10 + 16 * i;
            b.cel(rij, D, 74 + i, rubrieken[i]).cel(rij, E, 78 + i, rubrieken[i]).cel(rij, H, 244 + i, rubrieken[i]);
        }
        k.push_back(b.klaar());
    }
    // The temporary builder lives until the end of the full expression, so chaining on it up to
    // klaar() is allowed.
    k.push_back(Bouw(7).cel(11, D, 86, "07.10").cel(11, C, 88, "07.10").klaar());
    k.push_back(Bouw(8).cel(10, D, 92, "10.10").cel(10, C, 94, "10.10").cel(29, D, 98, "11.10").cel(29, C, 100, "11.10").klaar());
    {
        Bouw b(9);
        b.cel(10, F, 104, "12.10").cel(10, E, 109, "12.10");
        // The deacons' only detail block, written in both modes. 12.20 has no total cells of its
        // own on this sheet, so this step alone gives the rubric its place. Its room is 36 - 21 =
        // 15 rows.
        b.detail("12.20", 21, F, E, M::Beide);
        b.cel(36, F, 106, "12.30").cel(36, E, 111, "12.30").cel(46, F, 107, "12.40").cel(46, E, 112, "12.40");
        k.push_back(b.klaar());
    }
    k.push_back(
        Bouw(10).cel(9, E, 124, "20.10").cel(24, C, 119, "20.10").cel(28, C, 120, "20.20").cel(30, C, 121, "20.30").cel(32, C, 122, "20.90").klaar());
    struct Fonds {
        int rij;
        const char* rubriek;
        int begin, toevoeging, onttrekking, rente;
    };
    // Unlike the church's version, the opening is written in both modes, the withdrawals go out as
    // ordinary amount text without negation, and there are no detail blocks.
    const auto fondsen = [](int blad, std::initializer_list<Fonds> rijen) {
        Bouw b(blad);
        for (const Fonds& f : rijen)
            b.cel(f.rij, C, f.begin, f.rubriek).cel(f.rij, D, f.toevoeging, f.rubriek).cel(f.rij, E, f.onttrekking, f.rubriek).cel(
                f.rij, F, f.rente, f.rubriek);
        return b.klaar();
    };
    // The third row is 21.40, with the same fields (136, 147, 158, 96) that the church's sheet
    // gives to 21.30.
    k.push_back(fondsen(11, {{12, "21.10", 134, 145, 156, 90},
                             {18, "21.20", 135, 146, 157, 91},
                             {24, "21.40", 136, 147, 158, 96},
                             {30, "21.90", 137, 148, 159, 97}}));
    k.push_back(fondsen(12, {{12, "22.10", 139, 150, 161, 118}, {21, "22.90", 140, 151, 162, 129}}));
    k.push_back(Bouw(13)
                    .cel(9, G, 142, "23.10").cel(9, H, 153, "23.10").cel(9, L, 247, "23.10")
                    .cel(24, G, 143, "23.20").cel(24, H, 154, "23.20").cel(24, L, 248, "23.20")
                    .klaar());
    k.push_back(Bouw(14).cel(9, C, 167, "24.10").cel(9, D, 169, "24.10").klaar());
    {
        Bouw b(15);
        const std::pair<int, const char*> rijen[] = {{10, "25.10"}, {32, "25.11"}, {37, "25.12"}, {42, "25.13"}};
        // Four rubrics only: the deacons' sheet has no 25.20, and fields 177 and 183 get no cell
        // here.
        for (int i = 0; i < 4; ++i)
            b.cel(rijen[i].first, C, 173 + i, rijen[i].second).cel(rijen[i].first, D, 179 + i, rijen[i].second);
        k.push_back(b.klaar());
    }
    {
        const std::initializer_list<const char*> geenD = {"80.30", "80.60", "80.70", "80.80",
                                                          "81.20", "81.30", "81.40", "81.50"};
        Bouw b(17);
        b.rubrieken(11, {"80.30", "80.60", "80.70", "80.80"}, geenD);
        b.rubrieken(18, {"81.10"}).rubrieken(20, {"81.20"}, geenD).rubrieken(22, {"81.30", "81.40", "81.50", "81.90"}, geenD);
        b.rubrieken(29, {"82.10", "82.20", "82.90"});
        b.rubrieken(35, {"83.10", "83.20", "83.30", "83.40", "83.50", "83.80", "83.90"});
        // 84.19 is a run of its own because row 49 is skipped.
        b.rubrieken(45, {"84.11", "84.12", "84.13", "84.14"}).rubrieken(50, {"84.19"});
        b.rubrieken(52, {"84.21", "84.22", "84.23", "84.24", "84.26", "84.29"});
        k.push_back(b.klaar());
    }
    {
        // "Lasten": the 112 expense rubrics in their 28 runs of rows; the runs without column
        // D take only the budget and last year's figure. The other expense codes the workspace
        // accepts (41.70, 41.80, 41.90, 43.10, 43.40, 46.30, 46.40) have no row here.
        struct Reeks {
            int eersteRij;
            // An initializer_list does not own its elements; these last as long as `reeksen`, so
            // the codes must be used within this block.
            std::initializer_list<const char*> codes;
            bool metD;
        };
        // A run ends at a skipped row or where `metD` changes. 42.30 to 42.98 fill rows 43 to 46
        // without D, and 42.99 follows directly on 47 but needs its own entry to get one.
        const Reeks reeksen[] = {
            {11, {"41.31", "41.32", "41.33", "41.34", "41.39"}, true},
            {18, {"41.61", "41.62", "41.63", "41.64", "41.69"}, true},
            {25, {"41.71", "41.72", "41.73", "41.74", "41.79"}, true},
            {32, {"41.81", "41.82", "41.89"}, true},
            {37, {"41.91", "41.92", "41.93"}, true},
            {43, {"42.30", "42.60", "42.70", "42.98"}, false},
            {47, {"42.99"}, true},
            {51, {"43.11", "43.12", "43.13", "43.14", "43.20"}, true},
            {57, {"43.21", "43.30", "43.31", "43.33"}, true},
            {63, {"43.41", "43.42", "43.43", "43.44", "43.49"}, true},
            {70, {"44.10", "44.20", "44.40", "44.50", "44.60", "44.90"}, true},
            {79, {"45.10", "45.30", "45.90"}, true},
            {86, {"46.31", "46.32", "46.33", "46.34"}, true},
            {92, {"46.41", "46.42", "46.43", "46.44"}, true},
            {99, {"47.10", "47.20", "47.30", "47.40", "47.42", "47.50", "47.60", "47.70", "47.90"}, true},
            {111, {"48.10", "48.11"}, true},
            {113, {"48.20", "48.30", "48.40", "48.50"}, false},
            {117, {"48.90"}, true},
            {122, {"50.10", "50.20", "50.30", "50.40", "50.50", "50.60", "50.70", "50.80", "50.90"}, true},
            {134, {"51.11", "51.12", "51.13", "51.14", "51.15", "51.17"}, true},
            {142, {"51.19"}, true},
            {145, {"52.21", "52.22", "52.23", "52.24", "52.25", "52.26", "52.27"}, true},
            {154, {"52.29"}, true},
            {159, {"53.10", "53.20"}, false},
            {164, {"54.10", "54.20"}, false},
            {169, {"56.10", "56.20"}, true},
            {174, {"57.10"}, true},
            {178, {"58.50", "58.80", "58.90", "58.91", "58.92", "58.95", "58.96", "58.97"}, true},
        };
        Bouw b(18);
        for (const Reeks& r : reeksen)
            b.rubrieken(r.eersteRij, r.codes, r.metD ? std::initializer_list<const char*>{} : r.codes);
        k.push_back(b.klaar());
    }
    return k;
}

} // namespace

// Both maps are built once, on first use, and are kept until the program ends, so references and
// pointers into them stay valid.
const std::vector<Bladkaart>& Werkmapkaarten(Soort soort)
{
    static const std::vector<Bladkaart> gemeente = Gemeente();
    static const std::vector<Bladkaart> diaconie = Diaconie();
    return soort == Soort::Gemeente ? gemeente : diaconie;
}

// Gives nullptr for a sheet without a map, which callers must expect: 16 for both kinds, and 23
// for the deacons.
const Bladkaart* Werkmapkaart(Soort soort, int blad)
{
    for (const Bladkaart& k : Werkmapkaarten(soort))
        if (k.blad == blad)
            return &k;
    return nullptr;
}

// Whether any step that is written in this mode takes a figure of the rubric. Income and cost rows
// and detail blocks are matched by rubric code, other cells by the form fields the rubric is
// routed to. A rubric without routing has no place, even when a map names it.
bool HeeftWerkmapplaats(Soort soort, const QString& rubriek, bool exportTotaal)
{
    const Routering* ro = Soortregels::Voor(soort).routering(rubriek);
    if (!ro)
        return false;
    const std::set<int> velden = {ro->OpeningField, ro->ClosingField, ro->MutationField1, ro->MutationField2, ro->ExtraField};
    // For the church a step counts when its mode is Beide or equals the chosen one: Detail with
    // exportTotaal false compares false with false and counts. For the deacons every step counts,
    // whatever the mode.
    const auto schrijft = [&](Exportmodus modus) {
        return soort == Soort::Diaconie || modus == Exportmodus::Beide || (modus == Exportmodus::Totaal) == exportTotaal;
    };
    for (const Bladkaart& k : Werkmapkaarten(soort))
        for (const Kaartstap& stap : k.stappen) {
            if (const auto* d = std::get_if<Detailblok>(&stap)) {
                if (d->rubriek == rubriek && schrijft(d->modus))
                    return true;
                continue;
            }
            const auto& c = std::get<Kaartcel>(stap);
            if (!schrijft(c.modus))
                continue;
            // A row of the income or cost sheet: its budget, its figure (or, for the rows without
            // one, what the workbook derives there) and last year's.
            if ((c.bron == Celbron::Begroting || c.bron == Celbron::Rekening || c.bron == Celbron::VorigJaar)
                && c.rubriek == rubriek)
                return true;
            // The sources that read a form field. The name and the place are not among them, as
            // they belong to no rubric.
            const bool veldbron = c.bron == Celbron::Bedragtekst || c.bron == Celbron::Veldtekst || c.bron == Celbron::Bedrag
                                  || c.bron == Celbron::MinBedrag;
            // Matched on the field number, not on the cell's rubric, which may be empty. The test
            // above 0 keeps a cell without a field from matching a 0 in the routing.
            if (veldbron && c.veld > 0 && velden.count(c.veld))
                return true;
        }
    return false;
}

// The column pattern of a rubric's detail rows. Each rubric with a block on the church's sheets
// must be in one of these lists; one that is missing yields Geen, and DetailKolommen then returns
// no columns for it.
Detailvorm DetailvormVan(const QString& rubriek)
{
    static const QStringList Wijziging{"00.10", "00.20", "00.30", "00.40", "00.50", "00.60", "00.70",
                                       "00.80", "01.10", "01.20", "01.30", "01.40", "01.90", "01.95"};
    static const QStringList WijzigingTwee{"03.10", "03.20", "03.30"};
    static const QStringList EindTwee{"07.10", "10.10", "11.10", "12.10", "12.20", "12.30", "12.40"};
    static const QStringList Begin{"21.10", "21.20", "21.30", "21.90", "22.10", "22.90", "23.10", "23.20"};
    static const QStringList SlotBegin{"24.10", "25.10", "25.11", "25.12", "25.13", "25.20"};
    if (Wijziging.contains(rubriek))
        return Detailvorm::Wijziging;
    if (rubriek == u"02.10")
        return Detailvorm::WijzigingG;
    if (rubriek == u"02.20")
        return Detailvorm::WijzigingH;
    if (WijzigingTwee.contains(rubriek))
        return Detailvorm::WijzigingTwee;
    if (EindTwee.contains(rubriek))
        return Detailvorm::EindTwee;
    if (Begin.contains(rubriek))
        return Detailvorm::Begin;
    if (SlotBegin.contains(rubriek))
        return Detailvorm::SlotBegin;
    return Detailvorm::Geen;
}

// The columns a detail block uses, in the order first column, then the others. For the church the
// rubric's form decides: 00.10 with E gives {5, 6, 7}, 02.20 with G gives {7, 8}, and 12.10 with F
// and E gives {6, 5}.
std::vector<int> DetailKolommen(Soort soort, const QString& rubriek, int kolomBegin, int kolomTwee)
{
    // The deacons' one block, 12.20, always has both columns, so the form is not consulted.
    if (soort == Soort::Diaconie)
        return {kolomBegin, kolomTwee};
    switch (DetailvormVan(rubriek)) {
    case Detailvorm::Wijziging: return {kolomBegin, F, G};
    case Detailvorm::WijzigingG: return {kolomBegin, G};
    case Detailvorm::WijzigingH: return {kolomBegin, H};
    case Detailvorm::WijzigingTwee:
    case Detailvorm::EindTwee:
    case Detailvorm::SlotBegin: return {kolomBegin, kolomTwee};
    // `kolomTwee` plays no part in this form: 21.10, whose block names C and D, gives only {3}.
    case Detailvorm::Begin: return {kolomBegin};
    case Detailvorm::Geen: break;
    }
    return {};
}

} // namespace tv::annual
