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
// Row `rij` made to read as `nieuw`: each cell, the tag, the check mark, the colour and the
// weight that differ are written through the model's setters; the row keeps its place.
void SchrijfLijstRij(common::RapportLijstModel& m, int rij, const common::LijstRij& nieuw);

// The line at displayed position `positie` (from 1) of the statement list or of the Interpay
// list, whose columns 0 to 9 mean the same; null when the list has no such line. A column set
// through it keeps its kind: a date column the date behind the text it is given, the amount
// column its amount.
std::unique_ptr<Detailregel> DetailregelOp(common::RapportLijstModel& m, int positie);

// A statement line as the line detail reads and writes it: its columns' texts, and a change
// written into its match, booking date or descriptions; `gewijzigd` runs after each change.
std::unique_ptr<Detailregel> AfschriftDetailregel(const common::Session& s, Afschriftregel& r,
                                                  std::function<void()> gewijzigd);

} // namespace tv::banking
