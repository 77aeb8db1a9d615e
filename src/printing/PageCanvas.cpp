#include "printing/PageCanvas.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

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

namespace {
// The size qtFont gives a font, in pixels of one twip.
int pixelGrootte(double punten) { return qMax(1, qRound(punten * 20)); }
} // namespace

QFont qtFont(const FontSpec& f)
{
    installFontSubstitutions();
    QFont font(f.naam);
    font.setPixelSize(pixelGrootte(f.grootte));
    font.setBold(f.vet);
    font.setItalic(f.cursief);
    font.setUnderline(f.onderstreept);
    font.setStrikeOut(f.doorgestreept);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

// The measures of one font (underlining and striking through change none of them). Without kerning and hinting a
// text's width is the sum of its glyphs' advances, each a multiple of 1/64 twip, so the sum
// of a table of character advances is exactly the width Qt's text layout gives, as long as
// the font's shaping joins no characters (ligatures). The table holds the printable Latin-1
// characters and the other printable characters of Windows-1252 (the euro sign, quotes and
// dashes among them); a text with any other character is measured by the text layout itself.
class Lettermaat {
public:
    explicit Lettermaat(const FontSpec& f)
        : naam_(f.naam), pixels_(pixelGrootte(f.grootte)), vet_(f.vet), cursief_(f.cursief),
          metrics_(qtFont({f.naam, f.grootte, f.vet, f.cursief})), hoogte_(metrics_.height()),
          ascent_(metrics_.ascent())
    {
        voorsprong_.fill(-1);
        QString alle;
        for (char16_t c = 0x20; c <= 0xFF; ++c) {
            // Control characters (among them the 0x9C that ends the part of a text the layout
            // measures) and the soft hyphen, which the layout hides, stay out.
            if ((c >= 0x7F && c <= 0x9F) || c == 0xAD)
                continue;
            voorsprong_[c] = metrics_.horizontalAdvance(QString(QChar(c)));
            alle += QChar(c);
        }
        for (std::size_t i = 0; i < Windows1252.size(); ++i) {
            extra_[i] = metrics_.horizontalAdvance(QString(QChar(Windows1252[i])));
            alle += QChar(Windows1252[i]);
        }
        // The sum holds for this font when it holds for every table character beside its
        // neighbours and for the letters that fonts join or kern.
        QStringList proeven{alle};
        std::reverse(alle.begin(), alle.end());
        proeven << alle;
        for (const char* proef : {"fi", "fl", "ff", "ffi", "ffl", "ft", "fj", "AV", "AW", "AY", "AT", "To", "Te",
                                 "LT", "LV", "LY", "Wa", "Yo", "yo", "r.", "r,", "y.", "P.", "V,", "F.", "1.234,56"})
            proeven << QLatin1String(proef);
        for (char16_t a = u'0'; a <= u'9'; ++a)
            for (char16_t b = u'0'; b <= u'9'; ++b)
                proeven << QString(QChar(a)) + QChar(b);
        optelbaar_ = std::all_of(proeven.cbegin(), proeven.cend(),
                                 [this](const QString& t) { return som(t) == metrics_.horizontalAdvance(t); });
    }

    bool is(const FontSpec& f) const
    {
        return pixels_ == pixelGrootte(f.grootte) && vet_ == f.vet && cursief_ == f.cursief && naam_ == f.naam;
    }

    double breedte(const QString& text) const
    {
        if (optelbaar_ && text.size() <= LangsteSom)
            if (const std::optional<double> w = som(text))
                return *w;
        return metrics_.horizontalAdvance(text);
    }

    // Asked of the metrics every time, these take Qt's font cache lock.
    double hoogte() const { return hoogte_; }
    double ascent() const { return ascent_; }
    bool optelbaar() const { return optelbaar_; }

private:
    // The layout adds up in 26.6 fixed point, which runs out far beyond any text a report
    // measures; a longer text goes to the layout so that it comes out as it does there.
    static constexpr qsizetype LangsteSom = 4096;

    // The sum of the text's advances; none when a character is not in the table.
    std::optional<double> som(const QString& text) const
    {
        double w = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u <= 0xFF) {
                if (voorsprong_[u] < 0)
                    return std::nullopt;
                w += voorsprong_[u];
                continue;
            }
            const auto* i = std::find(Windows1252.begin(), Windows1252.end(), u);
            if (i == Windows1252.end())
                return std::nullopt;
            w += extra_[std::size_t(i - Windows1252.begin())];
        }
        return w;
    }

    const QString naam_;
    const int pixels_;
    const bool vet_, cursief_;
    const QFontMetricsF metrics_;
    const double hoogte_, ascent_;
    // The printable characters of Windows-1252 outside Latin-1, the euro sign first.
    static constexpr std::array<char16_t, 27> Windows1252{
        0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
        0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    // Per character its advance in twips; -1 for one that is not in the table.
    std::array<double, 0x100> voorsprong_;
    std::array<double, Windows1252.size()> extra_;
    bool optelbaar_ = false;
};

const Lettermaat& lettermaat(const FontSpec& f)
{
    // Report runs measure a handful of fonts thousands of times, mostly the same one in a row.
    thread_local std::vector<std::unique_ptr<Lettermaat>> bekend;
    thread_local const Lettermaat* laatste = nullptr;
    if (laatste && laatste->is(f))
        return *laatste;
    for (const auto& m : bekend)
        if (m->is(f))
            return *(laatste = m.get());
    bekend.push_back(std::make_unique<Lettermaat>(f));
    return *(laatste = bekend.back().get());
}

} // namespace

double textWidthTwips(const FontSpec& f, const QString& text) { return lettermaat(f).breedte(text); }
double textHeightTwips(const FontSpec& f) { return lettermaat(f).hoogte(); }
double fontAscentTwips(const FontSpec& f) { return lettermaat(f).ascent(); }
bool textWidthAddsUp(const FontSpec& f) { return lettermaat(f).optelbaar(); }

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

void PageCanvas::PaintPicture(const QImage& img, double x, double y)
{
    drawImage(img, x, y, img.width() * 15.0, img.height() * 15.0);
}

void PageCanvas::PaintPicture(const QImage& img, double x, double y, double breedte, double hoogte)
{
    drawImage(img, x, y, breedte, hoogte);
}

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
