// The printers of the computer, as the print dialog lists them: the installed printers in
// the system's order and, always last, the PDF entry, so that a computer without any
// printer can still print (to a file).
#pragma once

#include "printing/PageCanvas.h"

#include <QtCore/QStringList>
#include <memory>

class QWidget;

namespace tv::common { class Session; }

namespace tv::printing {

using common::Session;

// The name of the PDF entry.
inline const QString PdfPrinterNaam = QStringLiteral("PDF-bestand");

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // The installed printers' device names (the PDF entry is not one of them).
    virtual QStringList realPrinters() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString defaultPrinter() const = 0;
    // The printer's own setting for the number of copies.
    virtual int copies(const QString& naam) const = 0;
    // The sheet of the printer in an orientation (1 portrait, 2 landscape).
    virtual PageGeometry geometry(const QString& naam, int orientatie) const = 0;
    // Starts a print run on the printer. nullptr when it cannot start (a message has then
    // been shown) or the person cancelled the choice of a file.
    virtual std::unique_ptr<PageCanvas> open(Session& s, const QString& naam, int orientatie, int kopieen,
                                             QWidget* parent) = 0;

    // The list the print dialog offers.
    QStringList printerNames() const { return realPrinters() << PdfPrinterNaam; }

    // The file name the next PDF run proposes (the print service sets it from the report).
    QString pdfVoorstel;
};

// True when the computer has at least one real printer (the PDF entry does not count).
bool HeeftPrinters(const PrinterCatalog& c);

// The printers Qt finds (through CUPS on Linux) and the PDF entry as a QPrinter writing PDF.
class QtPrinterCatalog : public PrinterCatalog {
public:
    QStringList realPrinters() const override;
    QString defaultPrinter() const override;
    int copies(const QString& naam) const override;
    PageGeometry geometry(const QString& naam, int orientatie) const override;
    std::unique_ptr<PageCanvas> open(Session& s, const QString& naam, int orientatie, int kopieen,
                                     QWidget* parent) override;
    // The PDF file of the next run; when empty the person is asked for one.
    QString pdfBestand;
};

// The message of a printer that cannot be started.
QString PrinterFoutTekst(const QString& omschrijving);

} // namespace tv::printing
