#include "printing/RecordingCanvas.h"

#include <QtGui/QImage>

namespace tv::printing {

std::vector<DrawnItem> RecordingCanvas::of(DrawnItem::Kind kind, int page) const
{
    std::vector<DrawnItem> r;
    for (const auto& i : items_)
        if (i.kind == kind && (page == 0 || i.page == page))
            r.push_back(i);
    return r;
}

std::vector<DrawnItem> RecordingCanvas::texts(int page) const { return of(DrawnItem::Text, page); }

const DrawnItem* RecordingCanvas::find(const QString& text, bool deel) const
{
    for (const auto& i : items_)
        if (i.kind == DrawnItem::Text && (deel ? i.text.contains(text) : i.text == text))
            return &i;
    return nullptr;
}

void RecordingCanvas::drawText(double x, double y, const FontSpec& f, const QString& text)
{
    DrawnItem i;
    i.kind = DrawnItem::Text;
    i.page = page_;
    i.x = x;
    i.y = y;
    i.font = f;
    i.text = text;
    items_.push_back(i);
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    DrawnItem i;
    i.kind = DrawnItem::Line;
    i.page = page_;
    i.x = x1;
    i.y = y1;
    i.x2 = x2;
    i.y2 = y2;
    i.color = c;
    items_.push_back(i);
}

void RecordingCanvas::drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled)
{
    DrawnItem i;
    i.kind = DrawnItem::Box;
    i.page = page_;
    i.x = x1;
    i.y = y1;
    i.x2 = x2;
    i.y2 = y2;
    i.color = c;
    i.filled = filled;
    items_.push_back(i);
}

void RecordingCanvas::drawImage(const QImage& img, double x, double y)
{
    DrawnItem i;
    i.kind = DrawnItem::Picture;
    i.page = page_;
    i.x = x;
    i.y = y;
    i.x2 = x + img.width() * 15.0;
    i.y2 = y + img.height() * 15.0;
    items_.push_back(i);
}

} // namespace tv::printing
