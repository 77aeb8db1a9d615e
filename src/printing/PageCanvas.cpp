#include "printing/PageCanvas.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <cmath>

namespace tv::printing {

int afronden(double v) { return int(std::nearbyint(v)); }

void installFontSubstitutions()
{
    static const bool done = [] {
        for (const char* naam : {"Tahoma", "Arial", "MS Sans Serif", "Verdana"})
            QFont::insertSubstitution(QLatin1String(naam), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

QFont qtFont(const FontSpec& f)
{
    installFontSubstitutions();
    QFont font(f.naam);
    font.setPixelSize(qMax(1, qRound(f.grootte * 20)));
    font.setBold(f.vet);
    font.setItalic(f.cursief);
    font.setUnderline(f.onderstreept);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {
const QFontMetricsF& metrics(const FontSpec& f)
{
    // Report runs measure a handful of fonts thousands of times.
    thread_local QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = f.naam + u'|' + QString::number(f.grootte) + (f.vet ? u'b' : u'n') + (f.cursief ? u'i' : u'r');
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(qtFont(f)));
    return **it;
}
} // namespace

double textWidthTwips(const FontSpec& f, const QString& text) { return metrics(f).horizontalAdvance(text); }
double textHeightTwips(const FontSpec& f) { return metrics(f).height(); }
double fontAscentTwips(const FontSpec& f) { return metrics(f).ascent(); }

PageCanvas::PageCanvas(const PageGeometry& g) : geometry_(g) {}
PageCanvas::~PageCanvas() = default;

double PageCanvas::TextHeight(const QString& text) const
{
    // A text of several lines is as high as its lines together.
    const int regels = text.count(u'\n') + 1;
    return textHeightTwips(Font) * regels;
}

void PageCanvas::Print(const QString& text, bool eindeRegel)
{
    if (!text.isEmpty())
        drawText(CurrentX, CurrentY, Font, text);
    if (eindeRegel) {
        CurrentY += textHeightTwips(Font);
        CurrentX = 0;
    } else {
        CurrentX += TextWidth(text);
    }
}

void PageCanvas::Line(double x1, double y1, double x2, double y2, const QColor& kleur)
{
    drawLine(x1, y1, x2, y2, kleur);
    CurrentX = x2;
    CurrentY = y2;
}

void PageCanvas::Box(double x1, double y1, double x2, double y2, const QColor& kleur, bool gevuld)
{
    drawBox(x1, y1, x2, y2, kleur, gevuld);
    CurrentX = x2;
    CurrentY = y2;
}

void PageCanvas::PaintPicture(const QImage& img, double x, double y) { drawImage(img, x, y); }

void PageCanvas::NewPage()
{
    if (ended_)
        return;
    if (nextPage()) {
        ++page_;
        CurrentX = 0;
        CurrentY = 0;
    }
    if (vol())
        throw UitvoerVol{};
}

void PageCanvas::EndDoc()
{
    if (ended_)
        return;
    ended_ = true;
    finish();
}

void PageCanvas::AbortDoc()
{
    if (ended_)
        return;
    ended_ = true;
    aborted_ = true;
    discard();
}

} // namespace tv::printing
