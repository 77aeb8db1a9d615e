// A workbook of one sheet of texts (.xlsx), for the spreadsheet exports: every cell written as
// a text, never as a formula or a number, the first row as headings (bold, a rule under it),
// the columns as wide as their longest text. The file is written completely or not at all.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::workbook {

struct Blad {
    QString naam;                 // the sheet's name; characters a sheet name cannot hold become "_"
    std::vector<QStringList> rijen; // row by row; a short row leaves its last cells empty
    int kolommen = 0;             // the columns of the range; at least the longest row
};

// Writes the sheet as a new workbook at `pad`; false with the reason in `fout` otherwise.
bool SchrijfWerkmap(const QString& pad, const Blad& blad, QString* fout = nullptr);

} // namespace tv::workbook
