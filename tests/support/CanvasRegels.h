// Reading what a report drew on the recording canvas line by line: the texts of one line, their
// strings, the right edge of a text, and a text found by its string. Report tests assert on
// columns and lines through these; the whole pages go through PaginaDump.
#pragma once

#include "printing/PageCanvas.h"
#include "printing/RecordingCanvas.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace tv::test {

using printing::DrawnItem;
using printing::RecordingCanvas;

// Where a text ends on the page, in its own font.
inline double rechts(const DrawnItem& d) { return d.x + printing::textWidthTwips(d.font, d.text); }

// The texts drawn on page `blad` at `y` (within a twip), in drawing order.
inline std::vector<DrawnItem> opRegel(const RecordingCanvas& c, double y, int blad)
{
    std::vector<DrawnItem> uit;
    for (const DrawnItem& d : c.texts(blad))
        if (std::abs(d.y - y) < 1)
            uit.push_back(d);
    return uit;
}

// The texts drawn on the line of `d` (same page and y), left to right.
inline std::vector<DrawnItem> opRegel(const RecordingCanvas& c, const DrawnItem& d)
{
    std::vector<DrawnItem> uit = opRegel(c, d.y, d.page);
    std::sort(uit.begin(), uit.end(), [](const DrawnItem& a, const DrawnItem& b) { return a.x < b.x; });
    return uit;
}

// The texts drawn on page `blad` that start at `x` (within half a twip), top to bottom in
// drawing order: a column, or the lines of a block.
inline std::vector<DrawnItem> opKolom(const RecordingCanvas& c, double x, int blad)
{
    std::vector<DrawnItem> uit;
    for (const DrawnItem& d : c.texts(blad))
        if (std::abs(d.x - x) < 0.5)
            uit.push_back(d);
    return uit;
}

inline QStringList teksten(const std::vector<DrawnItem>& items)
{
    QStringList l;
    for (const DrawnItem& d : items)
        l << d.text;
    return l;
}

// The first text `t` drawn on page `blad`; null when there is none.
inline const DrawnItem* vind(const RecordingCanvas& c, const QString& t, int blad)
{
    for (const DrawnItem& d : c.items())
        if (d.kind == DrawnItem::Text && d.page == blad && d.text == t)
            return &d;
    return nullptr;
}

// The first text `t` drawn on the canvas (with `deel`, the first containing it); where there
// is none, a failure that names it and an empty item.
inline const DrawnItem& getekend(const RecordingCanvas& c, const QString& t, bool deel = false)
{
    const DrawnItem* i = c.find(t, deel);
    static const DrawnItem geen;
    EXPECT_TRUE(i) << "no text " << (deel ? "containing \"" : "\"") << t.toStdString() << "\" was drawn";
    return i ? *i : geen;
}

// The first text `t` drawn on page `blad`, checked as getekend is.
inline const DrawnItem& getekendOp(const RecordingCanvas& c, const QString& t, int blad)
{
    const DrawnItem* i = vind(c, t, blad);
    static const DrawnItem geen;
    EXPECT_TRUE(i) << "no text \"" << t.toStdString() << "\" on page " << blad;
    return i ? *i : geen;
}

// The strings of the line that begins with the text `eerste` on page `blad`; empty when no
// line does.
inline QStringList regel(const RecordingCanvas& c, const QString& eerste, int blad = 1)
{
    for (const DrawnItem& d : c.texts(blad))
        if (d.text == eerste)
            return teksten(opRegel(c, d.y, blad));
    return {};
}

} // namespace tv::test
