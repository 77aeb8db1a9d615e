// XlsxSjabloon: the spreadsheet application of the workbook export, for workbooks in the
// .xlsx and .xlsm formats. It edits the workbook's package as data and runs nothing of it
// (a macro part is carried over as it is). The package is outside input: only the parts it
// edits are read and unpacked, each within a size limit, no document type declaration is
// accepted (so no entity of any kind), no name in the archive is ever used as a path, and a
// damaged or foreign part is a refusal (error 1004), never a crash.
//
// - Open reads the chosen file once and keeps it in memory; the file itself is never written.
// - Sheets(i) is the i-th sheet of the workbook's list, hidden ones counted; a position the
//   workbook lacks fails as error 9, a chart sheet there as another failure.
// - Cells puts a value in as if it were typed: a text of the form -?[0-9]+(D[0-9]+)? (D the
//   money decimal separator given) becomes that number, the empty text empties the cell, any
//   other text stays a text; a cell formatted as text ("@") keeps the text. A number is
//   written as a number. The cell keeps its style (a new cell takes its row's or column's)
//   and loses its formula. Refused (error 1004): a locked cell of a protected sheet, a cell of
//   an array formula, the first cell of a shared formula other cells use.
// - SaveAs writes nothing before it is called. It copies the chosen file to a temporary name
//   in the target's folder, replaces only the parts that changed, drops the calculation chain
//   (with its relationship and content type), gives every formula of every worksheet the
//   value it gives over the cells as saved (Formule.h; where it is not one computed here, no
//   value, so that a reader computes it), has every formula recomputed when the workbook is
//   opened, checks the archive's close and only then renames the copy into place; a failed
//   save leaves neither the target nor the temporary file.
#pragma once

#include "platform/workbook/Excel.h"

#include <QtCore/QtGlobal>
#include <functional>

namespace tv::workbook {

struct XlsxGrenzen {
    qint64 bestand = qint64(256) << 20; // the chosen file
    qint64 deel = qint64(64) << 20;     // one part unpacked
};

class XlsxSjabloon final : public ExcelApp {
public:
    // `decimaalTeken`: the money decimal separator of the texts entered as numbers.
    explicit XlsxSjabloon(QString decimaalTeken, XlsxGrenzen grenzen = {});

    std::unique_ptr<ExcelWerkmap> Open(const QString& pad) override;
    void Quit() override {}

    // For the tests: while set, the archive's close at a save fails (a disk that gives out).
    static void zetSluitenMisluktVoorTest(bool mislukt);
    // Told the steps of a save: 1 when the copy beside the target is written, 2 when it is
    // changed and about to be put in place.
    static void zetOpslagstapVoorTest(std::function<void(int)> stap);

private:
    QString decimaalTeken_;
    XlsxGrenzen grenzen_;
};

} // namespace tv::workbook
