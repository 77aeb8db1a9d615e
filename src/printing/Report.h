// The contract between a report screen and the print dialog. A report offers its layouts
// (at most 11, built when they are asked for), may check beforehand whether there is
// anything to print, and draws the chosen layout in Afdrukken on the output the print
// service has opened: the printer, a PDF file or the preview.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace tv::common { class Session; }

namespace tv::printing {

using common::Session;

class PrintService;

class Report {
public:
    virtual ~Report() = default;
    // The report key ("grootboek", ...), put in DialoogContext while the dialog is open.
    virtual QString reportKey() const = 0;
    // The layouts in the order the dialog lists them; iMethod is the number in this list
    // (1 for the first). A layout whose text holds "Landscape" prints in landscape.
    virtual QStringList layouts() const = 0;
    // Checks before the dialog is shown; false when the report has told the person why
    // nothing can be printed (the dialog is then not shown).
    virtual bool voorafControle(Session& s, QWidget* parent) { return true; }
    // The choices and checks of one run (a file to merge, say), made before its output is
    // opened; false ends the run there: no page, no preview, nothing printed or filed.
    virtual bool prepare(PrintService& p, int iMethod, bool blnPrintPreview, QWidget* parent) { return true; }
    // Draws the layout on p.PrintUitvoer(). The run is opened before and ended after this
    // call; a report that ends early simply returns.
    virtual void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) = 0;
    // Called once a printer (or PDF) run of this report has ended its document without error,
    // never after a preview, a failed or a cancelled run: what the report must record of a
    // print that really happened (a printed mark) is recorded here.
    virtual void naVoltooideRun(PrintService& p) {}
    // What the proposed name of a PDF of this layout says after the report's name: a number
    // (an invoice's) where the report has one; empty gives the date of today.
    virtual QString pdfKenmerk(int iMethod) const { return {}; }
};

// The file name a PDF of the layout is proposed under: the layout's name (without its
// orientation mark), the administration and the report's mark or today's date, as
// "Overzicht dagboeken - Hervormde Gemeente Testdorp - 2024-03-15.pdf". Characters a file
// name cannot hold become "-".
QString PdfNaamVoorstel(const Session& s, const Report& r, int iMethod);

// The print button of a report screen: the checks, then PrintKeuzes and DialoogContext,
// then the print dialog, modally.
void ToonAfdrukbeheer(Session& s, Report& r, QWidget* parent = nullptr);

// Runs a layout on the current printer without the dialog (invoices do): the preview is shown
// first, and its print command prints the layout. False when the preview was closed without
// printing or the printer could not be started.
bool AfdrukkenOpPrinter(Session& s, Report& r, int iMethod, QWidget* parent = nullptr);

} // namespace tv::printing
