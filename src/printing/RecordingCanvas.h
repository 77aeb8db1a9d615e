// An output that keeps what was drawn: every text with its position, font and page, every
// line, box and picture. Report tests assert on it instead of on pixels.
#pragma once

#include "printing/PageCanvas.h"

#include <deque>
#include <vector>

namespace tv::printing {

struct DrawnItem {
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    int page = 1;
    double x = 0, y = 0, x2 = 0, y2 = 0;
    FontSpec font;
    QString text;
    QColor color; // a text's ForeColor, a line's or a box's own colour
    bool filled = false;
};

class RecordingCanvas : public PageCanvas {
public:
    explicit RecordingCanvas(const PageGeometry& g = {}) : PageCanvas(g) {}

    // Every item in the order it was drawn. The items stay where they are while more are drawn,
    // so a reference to one (from `find` too) holds for the canvas's life.
    const std::deque<DrawnItem>& items() const { return items_; }
    // The texts of one page (or of all pages with 0), in the order they were drawn.
    std::vector<DrawnItem> texts(int page = 0) const;
    // The first text item equal to `text` (or, with `deel`, containing it); nullptr when none.
    const DrawnItem* find(const QString& text, bool deel = false) const;
    std::vector<DrawnItem> of(DrawnItem::Kind kind, int page = 0) const;
    int pages() const { return page_; }

protected:
    void drawText(double x, double y, const FontSpec& f, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, const QColor& c) override;
    void drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled) override;
    void drawImage(const QImage& img, double x, double y, double breedte, double hoogte) override;
    bool nextPage() override { return true; }
    void finish() override {}
    void discard() override {}

private:
    // A new item of the kind on the current page, at the end of the list.
    DrawnItem& add(DrawnItem::Kind kind);
    std::deque<DrawnItem> items_;
};

} // namespace tv::printing
