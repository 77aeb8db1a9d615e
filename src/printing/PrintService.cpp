/*
 * Runs a report from start to finish and gives it the drawing helpers it uses on the way. A run
 * prepares the report, opens either a printer canvas or a preview canvas in uitvoer_, lets the
 * report draw, and then ends or aborts the document. The sizes that line steps and page-full
 * checks rely on are taken from that canvas when it opens, so they hold for the current run only.
 * The drawing helpers share its pen and font, and several put one or both back after use. A
 * printed canvas moves on to laatsteUitvoer, while a preview canvas is dropped once its window has
 * closed.
 */
#include "printing/PrintService.h"

#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "platform/ui/Ui.h"
#include "printing/Acceptgiro.h"
#include "printing/PainterCanvas.h"
#include "printing/PrinterCatalog.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <cmath>

namespace tv::printing {

using namespace tv::common;
using namespace tv::shell;

namespace {

// The hourglass for the length of a run.
struct BezigCursor {
    // The cast fails when there is no application object or only a QCoreApplication; a run without
    // a GUI then leaves the cursor alone.
    BezigCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BezigCursor()
    {
        // Pops the whole stack of override cursors, so one that was pushed before or during the
        // run goes as well.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

PrintService::PrintService(Session& sessie, PrinterCatalog& c) : s(sessie), sessie_(&sessie), catalog_(&c)
{
    installFontSubstitutions();
    huidig_ = c.defaultPrinter();
    // A default printer that is missing from the list gives way to the first name; with an empty
    // list huidig_ becomes an empty string.
    if (huidig_.isEmpty() || !c.printerNames().contains(huidig_))
        huidig_ = c.printerNames().value(0);
    // The stored acceptgiro corrections hold from the first print of the session on.
    if (std::all_of(s.venster.AcceptgiroLinks.begin(), s.venster.AcceptgiroLinks.end(), [](const QString& t) { return t.isEmpty(); }) &&
        std::all_of(s.venster.AcceptgiroTop.begin(), s.venster.AcceptgiroTop.end(), [](const QString& t) { return t.isEmpty(); }))
        LaadAcceptgiroKalibratie(s);
    // Both windows are shown through replaceable callbacks; these defaults run them modally. What
    // toonVoorbeeld returns becomes the result of a preview run.
    toonVoorbeeld = [](frmPrintPreview& w) {
        w.exec();
        return w.PrintStatus();
    };
    toonAfdrukbeheer = [](frmPrintManager& w) { w.exec(); };
}

PrintService::~PrintService() = default;

void PrintService::setCatalog(PrinterCatalog& c)
{
    catalog_ = &c;
    huidig_ = c.defaultPrinter();
    if (huidig_.isEmpty() || !c.printerNames().contains(huidig_))
        huidig_ = c.printerNames().value(0);
}

void PrintService::SelectPrinter(const QString& naam)
{
    if (naam.isEmpty())
        return;
    // An unknown name is ignored and the earlier choice stays.
    if (catalog_->printerNames().contains(naam))
        huidig_ = naam;
}

// The gate to the open canvas: a drawing helper called outside a run ends in this exception
// instead of a null pointer.
PageCanvas& PrintService::PrintUitvoer()
{
    if (!uitvoer_)
        throw std::logic_error("no print run is open");
    return *uitvoer_;
}

// Fills the sizes without opening a run, from the catalog's geometry and a font measurement. Any
// orientation other than 2 counts as 1. beginUitvoer sets the sizes and line height again from the
// real canvas.
void PrintService::SetupPrinterPage()
{
    const PageGeometry g = catalog_->geometry(huidig_, s.PrintOrientatie == 2 ? 2 : 1);
    PrinterBreedte = g.breedte;
    PrinterHoogte = g.hoogte;
    FontSpec f{PrintLettertype, PrintLettergrootte, false};
    TekstHoogte = afronden(textHeightTwips(f));
    PrinterOffsetX = afronden(g.offsetXInch * 1400);
    PrinterOffsetY = afronden(g.offsetYInch * 1400);
}

void PrintService::beginUitvoer(std::unique_ptr<PageCanvas> c, bool preview)
{
    // A canvas still held here is destroyed by the assignment; a PrinterCanvas that was not ended
    // then discards its document.
    uitvoer_ = std::move(c);
    preview_ = preview;
    PrinterBreedte = uitvoer_->ScaleWidth();
    PrinterHoogte = uitvoer_->ScaleHeight();
    PaginaBreedte = PrinterBreedte;
    PaginaHoogte = PrinterHoogte;
    PrintLinks = uitvoer_->ScaleLeft();
    PrintBoven = uitvoer_->ScaleTop();
    // The font must be set before TekstHoogte is measured, because TextHeight uses the canvas's
    // current font.
    uitvoer_->Font = FontSpec{PrintLettertype, PrintLettergrootte, false};
    // Line steps are measured on the output of this run, whatever ran before.
    TekstHoogte = afronden(uitvoer_->TextHeight(QStringLiteral("X")));
}

bool PrintService::InitPrinter(QWidget* parent)
{
    auto c = catalog_->open(s, huidig_, s.PrintOrientatie == 2 ? 2 : 1, kopieen, parent);
    // Without a canvas nothing has changed yet: the sizes and uitvoer_ are as they were before the
    // call.
    if (!c)
        return false;
    const PageGeometry& g = c->geometry();
    PrinterOffsetX = afronden(g.offsetXInch * 1400);
    PrinterOffsetY = afronden(g.offsetYInch * 1400);
    beginUitvoer(std::move(c), false);
    return true;
}

// Mode 0 opens a preview of at most 40 pages, mode 1 closes it, and any other mode is refused with
// false.
bool PrintService::SetPrintPreview(int mode)
{
    if (mode == 0) {
        const PageGeometry g = catalog_->geometry(huidig_, s.PrintOrientatie == 2 ? 2 : 1);
        PrinterOffsetX = afronden(g.offsetXInch * 1400);
        PrinterOffsetY = afronden(g.offsetYInch * 1400);
        beginUitvoer(std::make_unique<PreviewCanvas>(g, 40), true);
        return true;
    }
    if (mode == 1) {
        // Only a preview is released here; a printer canvas in uitvoer_ stays.
        if (preview_)
            uitvoer_.reset();
        preview_ = false;
        return true;
    }
    return false;
}

void PrintService::PrintPageHeader()
{
    PageCanvas& o = PrintUitvoer();
    o.CurrentX = PrintMarge;
    o.CurrentY = o.CurrentY + 1.5 * o.TextHeight(QStringLiteral("X"));

    o.CurrentX = PaginaBreedte * 0.5;
    const QDateTime nu = s.klok.nu();
    o.setFontBold(true);
    o.Print(QStringLiteral("Datum:  "), false);
    o.setFontBold(false);
    o.Print(FormatDatum(nu.date().toString(QStringLiteral("yyyyMMdd"))), false);
    o.setFontBold(true);
    o.Print(QStringLiteral("  Tijd:  "), false);
    o.setFontBold(false);
    o.Print(nu.time().toString(QStringLiteral("HH:mm:ss")), false);

    // The room for the page number is measured in the regular font, just before bold is switched
    // on. Page 7 prints as 007.
    o.CurrentX = PaginaBreedte - o.TextWidth(QStringLiteral("Blad: XXXX")) - PrintMarge;
    o.setFontBold(true);
    o.Print(QStringLiteral("Blad:  "), false);
    o.setFontBold(false);
    o.Print(QStringLiteral("%1").arg(o.Page(), 3, 10, QLatin1Char('0')), false);

    // The prints above stay on their line, so the step down has to come from here.
    NewLine();
    o.CurrentX = PrintMarge;
    o.setFontBold(true);
    o.Print(QStringLiteral("Administratie"), false);
    o.setFontBold(false);
    o.Print(QStringLiteral(" : ") + s.AdministratieTekst.trimmed(), true);

    NewLine(0.3);
    DrawHorizontalLine();
    NewLine(0.5);
}

void PrintService::NewLine(double regels)
{
    PageCanvas& o = PrintUitvoer();
    // A step is 1.1 times the rounded line height: with TekstHoogte 200, one line moves the pen
    // 220 twips and NewLine(0.5) moves it 110.
    o.CurrentY = o.CurrentY + regels * TekstHoogte * 1.1;
    o.CurrentX = 0;
}

bool PrintService::IsPageFull(int extra) const
{
    // Keeps two lines free besides the extra ones. With TekstHoogte 200 and PrinterHoogte 16000,
    // extra 0 reports full once the pen is below 15600, and extra 3 below 15000. Without an open
    // run the answer is false.
    return uitvoer_ && uitvoer_->CurrentY + double(extra + 2) * TekstHoogte > PrinterHoogte;
}

void PrintService::DrawHorizontalLine()
{
    int x2 = 0;
    DrawHorizontalLine(0, x2);
}

// An x1 of 0 means from margin to margin, and x2 is then ignored. Otherwise an x2 of 0 is replaced
// by the full width, which the caller gets back through the reference.
void PrintService::DrawHorizontalLine(int x1, int& x2)
{
    PageCanvas& o = PrintUitvoer();
    const double y = o.CurrentY;
    if (x1 == 0) {
        o.Line(PrintMarge, y, o.ScaleWidth() - PrintMarge, y, Qt::black);
    } else {
        if (x2 == 0)
            x2 = o.ScaleWidth();
        o.Line(x1, y, x2, y, Qt::black);
    }
    // Line leaves the pen at its end point, so it is put back at the left on the same height.
    o.CurrentX = PrintLinks;
    o.CurrentY = y;
}

void PrintService::NieuwePagina()
{
    PageCanvas& o = PrintUitvoer();
    // On a full preview this throws UitvoerVol, which has to travel through the report to
    // Afdrukken.
    o.NewPage();
    o.CurrentX = PrintLinks;
    o.CurrentY = PrintBoven;
}

// Shades even rows only. Call it before printing the row's text, since the filled box covers what
// is already there.
void PrintService::DrawArcering(int x1, int y, int x2, int row, int height)
{
    if (!s.PrintArcering)
        return;
    if (row % 2 != 0)
        return;
    PageCanvas& o = PrintUitvoer();
    double h = height;
    if (height == 0)
        h = o.TextHeight(QStringLiteral("X"));
    // A level that is no light grey (0 would print black bands over the text) takes the
    // standard grey.
    int niveau = s.PrintArceringSterkte;
    if (niveau <= 0 || niveau > 255)
        niveau = 240;
    o.Box(x1, y, x2, y + h, QColor(niveau, niveau, niveau), true);
    // Box moves the pen to its second corner. Only the height is restored; CurrentX stays at x2,
    // so set it before printing.
    o.CurrentY = y;
}

// Measures the template in the regular font and only the value in the requested weight, so bold
// and regular values line up against the same template width.
int PrintService::GetRightAlignOffsetPlain(const QString& value, const QString& sjabloon, bool bold)
{
    PageCanvas& o = PrintUitvoer();
    const bool was = o.FontBold();
    double r;
    if (!sjabloon.isEmpty()) {
        o.setFontBold(false);
        const double w = o.TextWidth(sjabloon);
        o.setFontBold(bold);
        r = w - o.TextWidth(value);
    } else {
        r = -o.TextWidth(value);
    }
    o.setFontBold(was);
    return afronden(r);
}

// The distance to add to a column's x so that the value ends at the right edge. A template of 900
// twips and a value of 600 give 300; without a template the result is -600, counted back from the
// edge itself.
int PrintService::GetRightAlignOffset(const QString& value, const QString& sjabloon, bool bold)
{
    PageCanvas& o = PrintUitvoer();
    const bool was = o.FontBold();
    o.setFontBold(bold);
    const double r = sjabloon.isEmpty() ? -o.TextWidth(value) : o.TextWidth(sjabloon) - o.TextWidth(value);
    o.setFontBold(was);
    return afronden(r);
}

QString PrintService::TruncateText(const QString& text, int xFrom, int xTo)
{
    PageCanvas& o = PrintUitvoer();
    const double w = xTo - xFrom;
    if (o.TextWidth(text) <= w)
        return text;
    QString t = text;
    // Leaves 150 twips for the dots: in a column of 1000 the text is cut until it measures at most
    // 850. Cutting stops at two characters, so in a very narrow column the result can still be
    // wider than the column.
    while (o.TextWidth(t) > w - 150 && t.size() > 2)
        t.chop(1);
    return t + QStringLiteral("...");
}

const QImage& PrintService::bullet()
{
    static const QImage img = [] {
        QImage i(8, 8, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, so it is cleared before the dot is drawn.
        i.fill(Qt::transparent);
        QPainter p(&i);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1, 1, 6, 6));
        return i;
    }();
    return img;
}

void PrintService::PrintBullet()
{
    PageCanvas& o = PrintUitvoer();
    const QImage& b = bullet();
    const double bw = b.width() * 15.0;
    const double bh = b.height() * 15.0;
    const int x = afronden(o.CurrentX);
    const int y = afronden(o.CurrentY);
    o.PaintPicture(b, o.CurrentX, o.CurrentY + bh / 2);
    // The bullet is 120 twips square. With a text height of 210 the pen goes down (210 - 120) / 3
    // = 30, and then 120 + 150 = 270 to the right, where the text follows.
    o.CurrentY = y + afronden((o.TextHeight(QStringLiteral("X")) - bh) / 3);
    o.CurrentX = bw + x + 150;
}

void PrintService::UpdatePercentage(int iNewPerc)
{
    if (voortgang)
        voortgang(qMin(iNewPerc, 100));
}

// Only sets a flag. The report keeps running until it returns, and Afdrukken then aborts the
// document.
void PrintService::GeenDocument() { geenDocument_ = true; }

// The result is what the preview window reports. A completed printer run also returns false;
// laatsteRunVoltooid tells that it succeeded.
bool PrintService::Afdrukken(Report& r, int iMethod, int numCopies, bool blnPrintPreview, QWidget* parent)
{
    kopieen = qMax(1, numCopies);
    laatsteRunGestart = false;
    laatsteRunVoltooid = false;
    geenDocument_ = false;
    // Comes before the canvas is opened, so a report that declines here leaves no document behind.
    if (!r.prepare(*this, iMethod, blnPrintPreview, parent))
        return false;
    if (blnPrintPreview)
        SetPrintPreview(0);
    else {
        // The suggested name is there only while the printer is being opened, and is cleared
        // whether or not that succeeds.
        catalog_->pdfVoorstel = PdfNaamVoorstel(s, r, iMethod);
        const bool gestart = InitPrinter(parent);
        catalog_->pdfVoorstel.clear();
        if (!gestart)
            return false;
    }
    laatsteRunGestart = true;
    laatsteUitvoer.reset();
    kalibratieFoutGemeld = false;
    etiketFoutGemeld = false;
    etiketBlad = -1;
    bool status = false;
    {
        BezigCursor bezig;
        UpdatePercentage(0);
        try {
            // The inner try turns a full preview into a normal ending, so EndDoc still stores the
            // pages. Other exceptions reach the outer handler.
            try {
                r.Afdrukken(*this, iMethod, numCopies, blnPrintPreview);
            } catch (const UitvoerVol&) {
                // The preview holds all the pages it shows: the run ends here, with those pages.
            }
            if (geenDocument_) {
                // The report ended its run without a document: nothing is printed, filed or shown.
                uitvoer_->AbortDoc();
                if (blnPrintPreview)
                    SetPrintPreview(1);
                else
                    laatsteUitvoer = std::move(uitvoer_);
                return false;
            }
            UpdatePercentage(100);
            // EndDoc marks the document as ended before it finishes the output, so if finishing
            // throws, the AbortDoc in the handler does nothing more.
            uitvoer_->EndDoc();
        } catch (...) {
            // A run that fails is discarded: nothing of it is printed, filed or kept.
            if (uitvoer_)
                uitvoer_->AbortDoc();
            if (blnPrintPreview)
                SetPrintPreview(1);
            else
                laatsteUitvoer = std::move(uitvoer_);
            throw;
        }
    }
    if (blnPrintPreview) {
        auto* preview = static_cast<PreviewCanvas*>(uitvoer_.get());
        // The count starts at 1 and the 40th page break makes it 41, which ends the run. A report
        // of exactly 40 pages without a break after the last stays at 40 and gives no message.
        if (preview->begonnen() > preview->maxPaginas())
            s.MsgBox(QStringLiteral("Er zijn meer dan 40 pagina's gevonden, in het afdrukvoorbeeld worden maximaal 40 "
                                    "pagina's getoond."),
                     ui::vbInformation, {}, parent);
        {
            // The inner block destroys the window before SetPrintPreview(1) releases the canvas it
            // was given.
            frmPrintPreview venster(s, *this, *preview, parent);
            status = toonVoorbeeld(venster);
        }
        SetPrintPreview(1);
    } else {
        laatsteRunVoltooid = true;
        laatsteUitvoer = std::move(uitvoer_);
        // By now uitvoer_ is empty, so the report finds the finished canvas in laatsteUitvoer and
        // can no longer draw through PrintUitvoer.
        r.naVoltooideRun(*this);
    }
    return status;
}

// Joins layout name, administration and reference, leaving out an empty one of the first two;
// without a reference the current date takes its place. Layout "Lijst [Landscape]", administration
// "Test: A" and reference "7/2" give "Lijst - Test- A - 7-2.pdf".
QString PdfNaamVoorstel(const Session& s, const Report& r, int iMethod)
{
    // iMethod counts from 1; a number outside the list gives an empty name, which is left out
    // below.
    QString rapport = r.layouts().value(iMethod - 1);
    for (const QString& teken : {QStringLiteral("(Landscape)"), QStringLiteral("[Landscape]")})
        rapport.remove(teken);
    QStringList delen;
    for (const QString& deel : {rapport.simplified(), s.AdministratieTekst.simplified()})
        if (!deel.isEmpty())
            delen << deel;
    const QString kenmerk = r.pdfKenmerk(iMethod).trimmed();
    delen << (kenmerk.isEmpty() ? s.klok.nu().date().toString(QStringLiteral("yyyy-MM-dd")) : kenmerk);
    QString naam = delen.join(QStringLiteral(" - "));
    for (QChar& c : naam)
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 32)
            c = u'-';
    return naam + QStringLiteral(".pdf");
}

// Creates the session's service on first use and returns the same one afterwards. The catalog is
// static, so it is shared by all sessions and outlives the call.
PrintService& printService(Session& s)
{
    if (!s.venster.Printing) {
        static QtPrinterCatalog qtCatalog;
        s.venster.Printing = std::make_shared<PrintService>(s, qtCatalog);
    }
    // Only this function fills the slot, always with a PrintService.
    return static_cast<PrintService&>(*s.venster.Printing);
}

} // namespace tv::printing
