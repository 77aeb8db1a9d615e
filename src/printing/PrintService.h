// The print output of the program and its drawing procedures: one per session. It keeps
// the current printer, the page values every report shares, the output a run draws on
// (PrintUitvoer), and runs a report on the printer or in the preview.
#pragma once

#include "common/AfdrukDienst.h"
#include "printing/PageCanvas.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class QImage;
class QWidget;

namespace tv::common { class Session; }

namespace tv::printing {

using common::Session;

class PrinterCatalog;
class PreviewCanvas;
class Report;
class frmPrintPreview;
class frmPrintManager;

class PrintService : public common::AfdrukDienst {
public:
    PrintService(Session& s, PrinterCatalog& catalog);
    ~PrintService();

    Session& s;
    PrinterCatalog& catalog() const { return *catalog_; }
    void setCatalog(PrinterCatalog& c);

    // ---- page values (twips)
    int PrinterBreedte = 0;
    int PrinterHoogte = 0;
    int TekstHoogte = 0;
    int PrinterOffsetX = 0;
    int PrinterOffsetY = 0;
    int PaginaBreedte = 0;
    int PaginaHoogte = 0;
    int PrintLinks = 0;
    int PrintBoven = 0;
    int PrintMarge = 250;
    // The point size of every report, on paper and in the preview alike.
    double PrintLettergrootte = 8;

    // ---- the printer a run goes to
    const QString& huidigePrinter() const { return huidig_; }
    // Makes the named printer current when the list holds it; otherwise nothing changes.
    void SelectPrinter(const QString& naam);
    // The number of copies of a printer run.
    int kopieen = 1;

    // ---- the output of the run
    PageCanvas& PrintUitvoer();
    bool heeftUitvoer() const { return uitvoer_ != nullptr; }
    bool IsPrintPreview() const { return preview_; }

    // Applies PrintOrientatie and measures the current printer's page.
    void SetupPrinterPage();
    // Starts a run on the printer; false (after one message, or a cancelled file choice)
    // when it cannot start.
    bool InitPrinter(QWidget* parent = nullptr);
    // 0 starts a run in the preview, 1 discards the preview after its window closed.
    bool SetPrintPreview(int mode);

    // ---- drawing procedures
    void PrintPageHeader();
    // A new page of the output, printing from its top left (PrintLinks, PrintBoven).
    void NieuwePagina();
    void NewLine(double regels = 1.0);
    bool IsPageFull(int extra) const;
    void DrawHorizontalLine();
    void DrawHorizontalLine(int x1, int& x2);
    void DrawArcering(int x1, int y, int x2, int row, int height);
    int GetRightAlignOffsetPlain(const QString& value, const QString& sjabloon, bool bold);
    int GetRightAlignOffset(const QString& value, const QString& sjabloon, bool bold);
    QString TruncateText(const QString& text, int xFrom, int xTo);
    void PrintBullet();
    static const QImage& bullet();

    // ---- progress, shown by the print dialog while it runs a report
    void UpdatePercentage(int iNewPerc);
    std::function<void(int)> voortgang;

    // ---- the run
    // Opens the output, lets the report draw, ends the document and, for a preview, shows
    // the preview window. Returns true when a preview was left with its print command.
    bool Afdrukken(Report& r, int iMethod, int numCopies, bool blnPrintPreview, QWidget* parent = nullptr);
    // Shows the preview window modally and returns PrintStatus entry 0; tests replace it.
    std::function<bool(frmPrintPreview&)> toonVoorbeeld;
    // Shows the print dialog modally; tests replace it.
    std::function<void(frmPrintManager&)> toonAfdrukbeheer;
    // Called by a report during its run: the run ends without a document (nothing is
    // printed or filed, no preview is shown).
    void GeenDocument();
    // False when the last run could not start (no output was opened).
    bool laatsteRunGestart = false;
    // True when the last run was a printer run that ended its document without error.
    bool laatsteRunVoltooid = false;
    // The output of the last run that was not a preview (kept after EndDoc, for tests).
    std::unique_ptr<PageCanvas> laatsteUitvoer;
    // An unreadable stored acceptgiro correction is reported once per run.
    bool kalibratieFoutGemeld = false;
    // Label settings that cannot place a label are reported once per run.
    bool etiketFoutGemeld = false;
    // The label sheet the run is on (-1 before its first label).
    int etiketBlad = -1;

private:
    void beginUitvoer(std::unique_ptr<PageCanvas> c, bool preview);
    Session* sessie_;
    PrinterCatalog* catalog_;
    QString huidig_;
    std::unique_ptr<PageCanvas> uitvoer_;
    bool preview_ = false;
    bool geenDocument_ = false;
};

// The session's print service, made on first use with the computer's printers.
PrintService& printService(Session& s);

} // namespace tv::printing
