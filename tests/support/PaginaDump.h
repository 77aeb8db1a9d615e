// The pages a report drew on the recording canvas as plain text, and the comparison of that
// text with a golden file in tests/fixtures/reports/.
//
//     p.Afdrukken(report, 1, 1, false);                      // a run on the recording printer
//     EXPECT_TRUE(KomtOvereenMetGolden(PaginaDump(*uitvoer), "rekeningschema_landscape"));
//
// The dump lists each page ("== blad 1 =="), then its lines from top to bottom ("y 375", the
// y in whole twips), and on each line what was drawn there from left to right:
//     x 250 "Administratie" vet        a text at its x, with its font marks (vet, cursief, onderstreept,
//                                      doorgestreept, and the face and size when they are not
//                                      Tahoma 8), then its colour when it is not black ("vet #ff0000")
//     lijn 250..11656                  a horizontal rule (other lines: "lijn 1,2 -> 3,4")
//     vlak 250..11656 h 193 #f0f0f0    a filled box (an outline: "kader"), its height and colour
//     beeld 250..370 h 120             a picture
// Positions are rounded to whole twips, so a column moved by one twip changes the dump. The
// dump depends only on what was drawn: the fixture's clock fixes the page heading's date.
//
// Making or changing a golden file: run the test with TV_UPDATE_GOLDEN=1 in the environment;
// the dumps are then written over the golden files and the comparison passes. Read every file
// that changed against what the report must print before committing it: a golden file that
// nobody read only restates the code. Without the variable a difference fails the test, shows
// the first differing lines and leaves the new dump beside the test programs
// (build/bin/golden/<name>.txt) for a diff.
#pragma once

#include "printing/PageCanvas.h"

#include <QtCore/QString>
#include <gtest/gtest.h>

namespace tv::printing {
class RecordingCanvas;
}

namespace tv::test {

using printing::FontSpec;
using printing::RecordingCanvas;

// The font a text needs no mark for.
inline FontSpec dumpStandaardFont() { return FontSpec{QStringLiteral("Tahoma"), 8, false}; }

QString PaginaDump(const RecordingCanvas& c, const FontSpec& standaard = dumpStandaardFont());

// Compares the dump with tests/fixtures/reports/<naam>.txt (or writes it there with
// TV_UPDATE_GOLDEN=1). Any other text kept as a golden file (a table of the program written
// out line by line) names its folder of tests/fixtures in `map`; a difference is shown as for
// the pages, by its first differing lines.
::testing::AssertionResult KomtOvereenMetGolden(const QString& dump, const QString& naam,
                                                const QString& map = QStringLiteral("reports"));

// Compares a written file byte for byte with tests/fixtures/reports/<bestandsnaam> (the name
// with its extension: "eindbalans_plat.csv"), or writes it there with TV_UPDATE_GOLDEN=1, as
// KomtOvereenMetGolden does. A difference names the first differing byte and leaves the new
// file in build/bin/golden/.
::testing::AssertionResult KomtOvereenMetGoldenBestand(const QByteArray& inhoud, const QString& bestandsnaam);

// Whether everything a run drew stands inside the page's margins and every text clear of the
// others: no text or horizontal rule left of `marge` or right of the printable width less
// `marge` (where the page's own rules end), and no two texts whose boxes (the text's width by
// its line height) overlap. Blanks at either end of a text take no room. A failure names
// every offending text with its page and place. Run the report on the sheet it is printed on
// (FakeCatalog::a4 = PdfA4()) to see what the PDF shows.
::testing::AssertionResult BinnenDeBladspiegel(const RecordingCanvas& c, double marge = 250);

} // namespace tv::test
