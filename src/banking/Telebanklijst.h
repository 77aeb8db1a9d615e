// The statement list of the statement window: its thirteen columns on the report list model,
// a statement line as a row of it and back, the write-back of a changed line through the
// model's setters, and the totals summed from the lines' amounts.
//
// A row's amount cell keeps the line's amount as its value and the file's text as what it
// shows; the two date cells keep the stored date "yyyymmdd" likewise. So the list sorts
// amounts and dates by value and shows them as the file gave them. The row's tag, check
// mark, colour and bold weight are the line's.
#pragma once

#include "banking/Detailregel.h"
#include "banking/Telebankregel.h"
#include "common/RapportLijst.h"

#include <memory>
#include <vector>

namespace tv::banking {

// "nr.", "koppeling", … "omschrijving-3" with their widths and alignment.
std::vector<common::LijstKolom> TelebankKolommen();

// The cell of column `kolom` (Kol) of the line.
common::LijstWaarde TelebankCel(const Telebankregel& t, int kolom);
common::LijstRij AlsLijstRij(const Telebankregel& t);
std::vector<common::LijstRij> AlsLijstRijen(std::vector<Telebankregel> regels);

// Row `rij` of the list as a statement line.
Telebankregel TelebankregelVan(const common::RapportLijstModel& m, int rij);
std::vector<Telebankregel> TelebankregelsVan(const common::RapportLijstModel& m);

// A date cell: sorts on the stored "yyyymmdd" and shows `getoond`; a text cell when the stored
// date is no date.
common::LijstWaarde DatumCel(const QString& opgeslagen, const QString& getoond);
// The stored "yyyymmdd" behind a date cell; "" for any other cell.
QString OpgeslagenDatum(const common::LijstWaarde& w);
// Row `rij` made to read as `nieuw`: each cell, the tag, the check mark, the colour and the
// weight that differ are written through the model's setters; the row keeps its place.
void SchrijfLijstRij(common::RapportLijstModel& m, int rij, const common::LijstRij& nieuw);

// Row `rij` made to read as `t`: each cell, the tag, the check mark, the colour and the weight
// that differ are written through the model's setters; the row keeps its place.
void SchrijfTelebankregel(common::RapportLijstModel& m, int rij, const Telebankregel& t);

// The line at displayed position `positie` (from 1) of the statement list or of the Interpay
// list, whose columns 0 to 9 mean the same; null when the list has no such line. A column set
// through it keeps its kind: a date column the date behind the text it is given, the amount
// column its amount.
std::unique_ptr<Detailregel> DetailregelOp(common::RapportLijstModel& m, int positie);

// The sums of the list: the "C" lines' amounts (money in, the bank account's debit) and the
// "D" lines' (money out); d/c is compared trimmed and in upper case, any other code is not
// counted.
struct Telebanktotalen {
    Currency somC;
    Currency somD;
    int aantal = 0;
    Currency mutatie() const { return somC - somD; }
};
Telebanktotalen TelTelebanklijst(const common::RapportLijstModel& m);

} // namespace tv::banking
