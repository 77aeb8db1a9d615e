// The statement list of the statement window: its thirteen columns on the report list model
// (the rows themselves come from AfschriftRij), the typed cells the list shares with the
// Interpay list, the write-back of a changed row through the model's setters, and the line
// detail's view of one line of either list.
//
// A row's amount cell keeps the line's amount as its value and the file's text as what it
// shows; the two date cells keep the stored date "yyyymmdd" likewise. So the list sorts
// amounts and dates by value and shows them as the file gave them.
#pragma once

#include "banking/Detailregel.h"
#include "banking/Afschriftregel.h"
#include "common/RapportLijst.h"

#include <functional>
#include <memory>
#include <vector>

namespace tv::banking {

// "nr.", "koppeling", … "omschrijving-3" with their widths and alignment.
std::vector<common::LijstKolom> TelebankKolommen();

// A date cell: sorts on the stored "yyyymmdd" and shows `getoond`; a text cell when the stored
// date is no date.
common::LijstWaarde DatumCel(const QString& opgeslagen, const QString& getoond);
// The stored "yyyymmdd" behind a date cell; "" for any other cell.
QString OpgeslagenDatum(const common::LijstWaarde& w);
// The row of the statement list for the line: the columns' texts, the amount and the dates
// behind theirs (so that they sort by value), the tag, check mark, colour and weight, and the
// line's id.
common::LijstRij AfschriftRij(const common::Session& s, const Afschriftregel& r);
// Row `rij` made to read as `nieuw`: each cell, the tag, the check mark, the colour and the
// weight that differ are written through the model's setters; the row keeps its place.
void SchrijfLijstRij(common::RapportLijstModel& m, int rij, const common::LijstRij& nieuw);

// A statement line as the line detail reads and writes it: its columns' texts, and a change
// written into its match, booking date or descriptions; `gewijzigd` runs after the change.
std::unique_ptr<Detailregel> AfschriftDetailregel(const common::Session& s, Afschriftregel& r,
                                                  std::function<void()> gewijzigd);

} // namespace tv::banking
