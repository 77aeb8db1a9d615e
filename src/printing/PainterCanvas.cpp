#include "printing/PainterCanvas.h"

#include "platform/files/Tijdelijk.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtPrintSupport/QPrinter>

#include <cstdio>

namespace tv::printing {

namespace {

void paintLine(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c)
{
    QPen pen(c);
    pen.setWidthF(15); // one pixel of a screen, a hairline on paper
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void paintBox(QPainter& p, double x1, double y1, double x2, double y2, const QColor& c, bool filled)
{
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (filled) {
        p.fillRect(r, c);
    } else {
        QPen pen(c);
        pen.setWidthF(15);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void paintImage(QPainter& p, const QImage& img, double x, double y, double breedte, double hoogte)
{
    p.drawImage(QRectF(x, y, breedte, hoogte), img);
}

} // namespace

void paintText(QPainter& p, double x, double y, const FontSpec& f, const QString& text, const QColor& kleur)
{
    p.setFont(qtFont(f));
    p.setPen(kleur);
    p.drawText(QPointF(x, y + fontAscentTwips(f)), text);
}

// ---- printer

PrinterCanvas::PrinterCanvas(std::unique_ptr<QPrinter> printer, const PageGeometry& g)
    : PageCanvas(g), printer_(std::move(printer)), painter_(std::make_unique<QPainter>())
{
    // A file is written under a temporary name beside it and renamed into place when the
    // document ends, so that a discarded run files nothing and leaves an earlier file alone.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        doel_ = printer_->outputFileName();
        const QFileInfo f(doel_);
        // What runs that were killed left in the folder goes first.
        files::RuimAchtergeblevenOp(f.absolutePath());
        tijdelijk_ = files::MaakTijdelijk(doel_);
        if (tijdelijk_.isEmpty()) // a folder that takes no file: the run cannot start
            tijdelijk_ = QFile::decodeName(files::TijdelijkSjabloon(doel_));
        printer_->setOutputFileName(tijdelijk_);
    }
    if (painter_->begin(printer_.get())) {
        const double schaal = printer_->resolution() / 1440.0;
        painter_->scale(schaal, schaal);
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
}

PrinterCanvas::~PrinterCanvas()
{
    // A document that was not ended is discarded.
    if (!ended())
        AbortDoc();
}

bool PrinterCanvas::isActive() const { return painter_->isActive(); }

void PrinterCanvas::drawText(double x, double y, const FontSpec& f, const QString& text)
{
    beginWachtendePagina();
    if (isActive())
        paintText(*painter_, x, y, f, text, ForeColor);
}
void PrinterCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    beginWachtendePagina();
    if (isActive())
        paintLine(*painter_, x1, y1, x2, y2, c);
}
void PrinterCanvas::drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled)
{
    beginWachtendePagina();
    if (isActive())
        paintBox(*painter_, x1, y1, x2, y2, c, filled);
}
void PrinterCanvas::drawImage(const QImage& img, double x, double y, double breedte, double hoogte)
{
    beginWachtendePagina();
    if (isActive())
        paintImage(*painter_, img, x, y, breedte, hoogte);
}
bool PrinterCanvas::nextPage()
{
    // The page begins with its first drawing; two breaks in a row keep the empty page between.
    beginWachtendePagina();
    paginaWacht_ = true;
    return true;
}

void PrinterCanvas::beginWachtendePagina()
{
    if (!paginaWacht_)
        return;
    paginaWacht_ = false;
    if (isActive())
        printer_->newPage();
}

void PrinterCanvas::finish()
{
    if (isActive())
        painter_->end();
    if (!tijdelijk_.isEmpty()) {
        voorPlaatsen();
        // Over the earlier file in one step: at every moment the one or the other is there.
        if (!files::ZetRechtenVan(tijdelijk_, doel_)
            || std::rename(QFile::encodeName(tijdelijk_).constData(), QFile::encodeName(doel_).constData()) != 0) {
            QFile::remove(tijdelijk_);
            throw std::runtime_error("Het PDF-bestand kan niet worden opgeslagen.");
        }
    }
}

void PrinterCanvas::discard()
{
    // A printer that can stop its job does; a file is removed.
    if (isActive()) {
        if (tijdelijk_.isEmpty())
            printer_->abort();
        painter_->end();
    }
    if (!tijdelijk_.isEmpty())
        QFile::remove(tijdelijk_);
}

// ---- preview

PreviewCanvas::PreviewCanvas(const PageGeometry& g, int maxPaginas) : PageCanvas(g), max_(maxPaginas) { begin(); }

PreviewCanvas::~PreviewCanvas() { close(); }

void PreviewCanvas::begin()
{
    huidig_ = std::make_unique<QPicture>();
    painter_ = std::make_unique<QPainter>(huidig_.get());
    // A white sheet, so that the picture covers the whole page.
    painter_->fillRect(QRectF(0, 0, geometry().breedte, geometry().papierHoogte), Qt::white);
}

void PreviewCanvas::close()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
}

void PreviewCanvas::drawText(double x, double y, const FontSpec& f, const QString& text)
{
    paintText(*painter_, x, y, f, text, ForeColor);
}
void PreviewCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    paintLine(*painter_, x1, y1, x2, y2, c);
}
void PreviewCanvas::drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled)
{
    paintBox(*painter_, x1, y1, x2, y2, c, filled);
}
void PreviewCanvas::drawImage(const QImage& img, double x, double y, double breedte, double hoogte)
{
    paintImage(*painter_, img, x, y, breedte, hoogte);
}

bool PreviewCanvas::nextPage()
{
    // Past the last page that is kept, everything is drawn over one page that is never shown.
    if (begonnen_ > max_)
        return false;
    ++begonnen_;
    close();
    paginas_.push_back(std::move(huidig_));
    begin();
    return true;
}

void PreviewCanvas::finish()
{
    close();
    paginas_.push_back(std::move(huidig_));
    if (int(paginas_.size()) > max_)
        paginas_.resize(max_);
}

void PreviewCanvas::discard()
{
    close();
    huidig_.reset();
    paginas_.clear();
}

void PreviewCanvas::ClearPages()
{
    paginas_.clear();
}

} // namespace tv::printing
