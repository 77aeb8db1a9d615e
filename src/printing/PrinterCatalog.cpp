/*
 * Turns a printer name into a configured QPrinter, and that into page measurements, a copy count
 * or a canvas to draw on. These routes share makePrinter, so a page measured beforehand is set up
 * the same way as the one a run opens for that name and orientation. Opening a run also settles
 * where a PDF goes, and tells the user about a printer that cannot start before giving back
 * nullptr.
 */
#include "printing/PrinterCatalog.h"

#include "common/SessieKern.h"
#include "platform/ui/Ui.h"
#include "printing/PainterCanvas.h"

#include <utility>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace tv::printing {

using namespace tv::common;

bool HeeftPrinters(const PrinterCatalog& c) { return !c.realPrinters().isEmpty(); }

QString PrinterFoutTekst(const QString& omschrijving)
{
    return QStringLiteral("Fout tijdens de initialisatie van de printer.") + CrLf +
           QStringLiteral("Mocht u deze fout niet zelf kunnen oplossen en u kunt deze fout reproduceren neem dan "
                          "contact op met Kelvadorn BV.") +
           CrLf + CrLf + QStringLiteral("Foutnummer: 0 - ") + omschrijving;
}

namespace {

std::unique_ptr<QPrinter> makePrinter(const QString& naam, int orientatie)
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (naam == PdfPrinterNaam) {
        p->setOutputFormat(QPrinter::PdfFormat);
        // At 1440 dots per inch one device pixel is one twip, so geometryOf converts PDF sizes one
        // to one.
        p->setResolution(1440);
        p->setPageSize(QPageSize(QPageSize::A4));
        // A PDF has no unprintable margin of its own; it is given a typical printer's quarter
        // inch, so that a PDF printed later keeps its edges. The preview uses the same page.
        p->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    } else {
        p->setPrinterName(naam);
    }
    // Any orientation other than 2 gives portrait.
    p->setPageOrientation(orientatie == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    return p;
}

// Sizes go from device pixels to twips through inches: 4800 pixels at 600 dpi are 8 inches, so
// 11520. The offsets of the printable area stay in inches: 150 pixels give 0.25.
PageGeometry geometryOf(QPrinter& p)
{
    const double res = p.resolution();
    const QRectF papier = p.paperRect(QPrinter::DevicePixel);
    const QRectF pagina = p.pageRect(QPrinter::DevicePixel);
    PageGeometry g;
    g.papierBreedte = qRound(papier.width() / res * 1440);
    g.papierHoogte = qRound(papier.height() / res * 1440);
    g.breedte = qRound(pagina.width() / res * 1440);
    g.hoogte = qRound(pagina.height() / res * 1440);
    g.offsetXInch = (pagina.left() - papier.left()) / res;
    g.offsetYInch = (pagina.top() - papier.top()) / res;
    return g;
}

} // namespace

QStringList QtPrinterCatalog::realPrinters() const { return QPrinterInfo::availablePrinterNames(); }

QString QtPrinterCatalog::defaultPrinter() const { return QPrinterInfo::defaultPrinterName(); }

int QtPrinterCatalog::copies(const QString& naam) const
{
    if (naam == PdfPrinterNaam)
        return 1;
    return makePrinter(naam, 1)->copyCount();
}

PageGeometry QtPrinterCatalog::geometry(const QString& naam, int orientatie) const
{
    return geometryOf(*makePrinter(naam, orientatie));
}

std::unique_ptr<PageCanvas> QtPrinterCatalog::open(Session& s, const QString& naam, int orientatie, int kopieen,
                                                   QWidget* parent)
{
    auto p = makePrinter(naam, orientatie);
    if (naam == PdfPrinterNaam) {
        QString bestand = pdfBestand;
        // Both the preset file and the proposed name serve one run only. They are cleared before
        // the dialog opens, so a cancelled run does not leave them to the next.
        pdfBestand.clear();
        const QString voorstel = std::exchange(pdfVoorstel, QString());
        if (bestand.isEmpty())
            bestand = s.ui.saveFileName(parent, QStringLiteral("Afdrukken naar een PDF-bestand"),
                                        voorstel.isEmpty() ? s.RootPad : QDir(s.RootPad).filePath(voorstel),
                                        QStringLiteral("PDF-bestanden (*.pdf)"));
        // Cancelling ends the run without a message, unlike the failures below.
        if (bestand.isEmpty())
            return nullptr;
        // Only a name without a suffix is extended: "lijst" becomes "lijst.pdf", "lijst.txt" stays
        // as chosen.
        if (QFileInfo(bestand).suffix().isEmpty())
            bestand += QStringLiteral(".pdf");
        p->setOutputFileName(bestand);
    } else {
        if (!p->isValid()) {
            s.MsgBox(PrinterFoutTekst(QStringLiteral("De printer \"%1\" is niet beschikbaar.").arg(naam)),
                     ui::vbCritical, {}, parent);
            return nullptr;
        }
        // A count of zero or less still prints one copy.
        p->setCopyCount(qMax(1, kopieen));
    }
    // Measured before the move below, which leaves p empty.
    const PageGeometry g = geometryOf(*p);
    auto c = std::make_unique<PrinterCanvas>(std::move(p), g);
    if (!c->isActive()) {
        s.MsgBox(PrinterFoutTekst(QStringLiteral("De afdruk op \"%1\" kan niet worden gestart.").arg(naam)),
                 ui::vbCritical, {}, parent);
        return nullptr;
    }
    return c;
}

} // namespace tv::printing
