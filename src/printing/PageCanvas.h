// The page canvas every report draws on: positions and sizes in twips (1/1440 inch) from the
// top-left corner of the printable area, a pen (CurrentX, CurrentY) that every print moves,
// one current font, lines, boxes, pictures and page breaks. Three outputs share this class:
// the printer (and PDF), the preview pages and a recording output for tests. All three
// measure text with the same function, so the preview is the printed page.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class QFont;
class QImage;

namespace tv::printing {

// A computed position or size as whole twips: the nearest whole number, a half to the even one.
int afronden(double v);

struct FontSpec {
    QString naam = QStringLiteral("Tahoma");
    double grootte = 8; // points
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
    bool doorgestreept = false;
    bool operator==(const FontSpec&) const = default;
};

// A sheet as the output knows it, in twips.
struct PageGeometry {
    int papierBreedte = 11906; // the whole sheet (A4)
    int papierHoogte = 16838;
    int breedte = 11906;       // the printable area (ScaleWidth, ScaleHeight)
    int hoogte = 16838;
    double offsetXInch = 0;    // the printable area's distance from the paper's left and top edge
    double offsetYInch = 0;
};

// Makes "Tahoma" and "Arial" (the faces the layouts were made with) fall back to the
// metric-compatible Liberation Sans. Safe to call more than once.
void installFontSubstitutions();
// The Qt font of a font spec, sized in twips (one point is 20 twips).
QFont qtFont(const FontSpec& f);
// Width and line height of a text in twips, the same for every output.
double textWidthTwips(const FontSpec& f, const QString& text);
double textHeightTwips(const FontSpec& f);
double fontAscentTwips(const FontSpec& f);
// Whether textWidthTwips adds up a text of Latin-1 characters from a table of character
// advances in this font instead of laying it out; false for a font whose layout joins or
// kerns characters. The width is the same either way.
bool textWidthAddsUp(const FontSpec& f);

// Thrown by NewPage when the output holds every page it keeps (the preview's page limit).
// The print service catches it and ends the run there as if the report had returned, with
// the pages kept; no report needs to look for it.
struct UitvoerVol {};

class PageCanvas {
public:
    explicit PageCanvas(const PageGeometry& g);
    virtual ~PageCanvas();
    PageCanvas(const PageCanvas&) = delete;
    PageCanvas& operator=(const PageCanvas&) = delete;

    // The pen.
    double CurrentX = 0;
    double CurrentY = 0;
    // The current font.
    FontSpec Font;
    bool FontBold() const { return Font.vet; }
    void setFontBold(bool b) { Font.vet = b; }
    bool FontItalic() const { return Font.cursief; }
    void setFontItalic(bool b) { Font.cursief = b; }
    bool FontUnderline() const { return Font.onderstreept; }
    void setFontUnderline(bool b) { Font.onderstreept = b; }
    bool FontStrikethru() const { return Font.doorgestreept; }
    void setFontStrikethru(bool b) { Font.doorgestreept = b; }
    double FontSize() const { return Font.grootte; }
    void setFontSize(double pt) { Font.grootte = pt; }
    void setFontName(const QString& naam) { Font.naam = naam; }
    // The colour texts are printed in: black when a document starts, kept across its pages
    // until it is set again. Lines and boxes take their own colour.
    QColor ForeColor = QColor(Qt::black);

    // Prints the text with its top at the pen. With `eindeRegel` the pen then goes down one
    // line height of the font and back to x = 0; without, it stays on the line, after the text.
    void Print(const QString& text, bool eindeRegel = true);
    // A line; the pen ends at its second point.
    void Line(double x1, double y1, double x2, double y2, const QColor& kleur = Qt::black);
    // A box between two corners, filled in the same colour or only outlined; the pen ends
    // at the second corner.
    void Box(double x1, double y1, double x2, double y2, const QColor& kleur, bool gevuld);
    // A picture with its top-left corner at the point, at its own size (15 twips a pixel).
    void PaintPicture(const QImage& img, double x, double y);
    // A picture with its top-left corner at the point, drawn `breedte` by `hoogte` twips.
    void PaintPicture(const QImage& img, double x, double y, double breedte, double hoogte);

    double TextWidth(const QString& text) const { return textWidthTwips(Font, text); }
    double TextHeight(const QString& text = QStringLiteral("X")) const;

    int ScaleLeft() const { return 0; }
    int ScaleTop() const { return 0; }
    int ScaleWidth() const { return geometry_.breedte; }
    int ScaleHeight() const { return geometry_.hoogte; }
    const PageGeometry& geometry() const { return geometry_; }

    // Ends the page and starts the next, with the pen at the top-left. Throws UitvoerVol when
    // the output keeps no further page.
    void NewPage();
    // Ends the document; a second call does nothing.
    void EndDoc();
    // Ends the document without any output: nothing is printed or filed, a preview keeps no
    // page. After EndDoc, or a second time, it does nothing.
    void AbortDoc();
    bool ended() const { return ended_; }
    bool aborted() const { return aborted_; }
    // The page being drawn, 1 for the first.
    int Page() const { return page_; }

protected:
    // Draws the text in the current ForeColor.
    virtual void drawText(double x, double y, const FontSpec& f, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, const QColor& c) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, const QColor& c, bool filled) = 0;
    virtual void drawImage(const QImage& img, double x, double y, double breedte, double hoogte) = 0;
    // Stores the page and starts the next; false when the output keeps drawing on the same
    // page (the pen then stays and the page number does not change).
    virtual bool nextPage() = 0;
    // True when the output keeps no page after the one just begun.
    virtual bool vol() const { return false; }
    virtual void finish() = 0;
    virtual void discard() = 0;
    int page_ = 1;

private:
    PageGeometry geometry_;
    bool ended_ = false;
    bool aborted_ = false;
};

} // namespace tv::printing
