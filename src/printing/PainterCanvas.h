// The two outputs that paint: the printer (paper or a PDF file, through QPrinter) and the
// preview, which keeps every page as a QPicture in twips. Both draw through the same code.
#pragma once

#include "printing/PageCanvas.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class QPainter;
class QPicture;
class QPrinter;

namespace tv::printing {

// Paints a text in twips, in the colour, on a painter whose unit is the twip.
void paintText(QPainter& p, double x, double y, const FontSpec& f, const QString& text, const QColor& kleur);

class PrinterCanvas : public PageCanvas {
public:
    // Takes over a printer that is set up (name or PDF file, orientation, copies). A PDF
    // file is written under a temporary name beside it and renamed over it when the document
    // ends; a discarded run leaves no file, and asks a printer to drop its job. The temporary
    // files of runs that were killed are removed when the next print starts in that folder.
    PrinterCanvas(std::unique_ptr<QPrinter> printer, const PageGeometry& g);
    ~PrinterCanvas() override;
    // False when the printer could not be started.
    bool isActive() const;

protected:
    void drawText(double x, double y, const FontSpec& f, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled) override;
    void drawImage(const QImage& img, double x, double y, double breedte, double hoogte) override;
    bool nextPage() override;
    // Throws when the file cannot be put in place.
    void finish() override;
    void discard() override;
    // The moment the whole file is written and not yet in place (for tests that stop there).
    virtual void voorPlaatsen() {}

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString doel_;      // the PDF file
    QString tijdelijk_; // its temporary name while the run draws, "" for a printer
    // A new page begins on the sheet only when something is drawn on it, so a run that ends
    // after a page break gives no empty sheet.
    bool paginaWacht_ = false;
    void beginWachtendePagina();
};

// The preview: pages recorded as pictures. At most `maxPaginas` pages are kept: the NewPage
// that would begin the next one ends the run (UitvoerVol). Whatever is still drawn after that
// goes onto one scratch page that is never shown.
class PreviewCanvas : public PageCanvas {
public:
    explicit PreviewCanvas(const PageGeometry& g, int maxPaginas = 40);
    ~PreviewCanvas() override;

    // Pages begun, counted up to maxPaginas + 1 ("Tag").
    int begonnen() const { return begonnen_; }
    int maxPaginas() const { return max_; }
    // The stored pages (after EndDoc: at most maxPaginas).
    const std::vector<std::unique_ptr<QPicture>>& paginas() const { return paginas_; }
    void ClearPages();

protected:
    void drawText(double x, double y, const FontSpec& f, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled) override;
    void drawImage(const QImage& img, double x, double y, double breedte, double hoogte) override;
    bool nextPage() override;
    bool vol() const override { return begonnen_ > max_; }
    void finish() override;
    void discard() override;

private:
    void begin();
    void close();
    int max_;
    int begonnen_ = 1;
    std::vector<std::unique_ptr<QPicture>> paginas_;
    std::unique_ptr<QPicture> huidig_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace tv::printing
