/*
 * Stores drawing calls as items in a list instead of painting them, so that a run's output can be
 * queried by kind, page or text. The drawing methods all go through add, which stamps the current
 * page, and the queries walk the items in the order they were drawn.
 */
#include "printing/RecordingCanvas.h"

#include <QtGui/QImage>

namespace tv::printing {

// Page 0 selects every page. The result holds copies.
std::vector<DrawnItem> RecordingCanvas::of(DrawnItem::Kind kind, int page) const
{
    std::vector<DrawnItem> r;
    for (const auto& i : items_)
        if (i.kind == kind && (page == 0 || i.page == page))
            r.push_back(i);
    return r;
}

std::vector<DrawnItem> RecordingCanvas::texts(int page) const { return of(DrawnItem::Text, page); }

// Gives the first match in drawing order, or nullptr. With deel a part of the text is enough, so
// an empty search text matches the first text item.
const DrawnItem* RecordingCanvas::find(const QString& text, bool deel) const
{
    for (const auto& i : items_)
        if (i.kind == DrawnItem::Text && (deel ? i.text.contains(text) : i.text == text))
            return &i;
    return nullptr;
}

DrawnItem& RecordingCanvas::add(DrawnItem::Kind kind)
{
    DrawnItem& i = items_.emplace_back();
    i.kind = kind;
    i.page = page_;
    return i;
}

void RecordingCanvas::drawText(double x, double y, const FontSpec& f, const QString& text)
{
    DrawnItem& i = add(DrawnItem::Text);
    i.x = x;
    i.y = y;
    i.font = f;
    i.text = text;
    // The colour is the one in force at this moment; lines and boxes get theirs as an argument.
    i.color = ForeColor;
}

void RecordingCanvas::drawLine(double x1, double y1, double x2, double y2, const QColor& c)
{
    DrawnItem& i = add(DrawnItem::Line);
    i.x = x1;
    i.y = y1;
    i.x2 = x2;
    i.y2 = y2;
    i.color = c;
}

void RecordingCanvas::drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled)
{
    DrawnItem& i = add(DrawnItem::Box);
    i.x = x1;
    i.y = y1;
    i.x2 = x2;
    i.y2 = y2;
    i.color = c;
    i.filled = filled;
}

// The picture itself is not kept, only its place. The size becomes an opposite corner, as for a
// box: x 100 and width 300 give x2 400.
void RecordingCanvas::drawImage(const QImage&, double x, double y, double breedte, double hoogte)
{
    DrawnItem& i = add(DrawnItem::Picture);
    i.x = x;
    i.y = y;
    i.x2 = x + breedte;
    i.y2 = y + hoogte;
}

} // namespace tv::printing
