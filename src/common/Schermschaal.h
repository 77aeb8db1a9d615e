// The one scale from the twips in which the forms place and size their controls to the pixels
// of the screen, a dialog-unit scale: the forms were laid out for an 8-point sans-serif whose
// letters (the 52 of A to Z and a to z) average `OpmaakLetterbreedte` points wide and whose
// text lines are `OpmaakRegelhoogte` points high. The screen font is measured the same way;
// the larger of the two ratios, rounded up to eighths, multiplies the screen's own pixels per
// twip (logical dpi / 1440). With the start-up font that is eight eighths: the forms stand
// exactly as laid out, twips * dpi / 1440. A wider or taller font makes every form, its
// controls and its columns larger alike, so the texts keep fitting in the same proportions.
//
// Pixels are rounded down, so two controls laid side by side in twips never overlap on the
// screen (floor(a) + floor(b) <= floor(a + b)). The page canvas is not scaled: print stays in
// exact twips.
#pragma once

class QFont;
class QWidget;

namespace tv::common {

inline constexpr double OpmaakLetterbreedte = 4.809; // points (6.41 pixels at 96 dpi)
inline constexpr double OpmaakRegelhoogte = 9.211;   // points (12.28 pixels at 96 dpi)

// The scale in eighths for a font of these measures (in points): 8 for the font the forms
// were laid out for. A measure within 2% above a step still counts as that step, so that the
// small differences of one renderer's hinting from another's do not move every control.
int SchaalInAchtsten(double letterbreedtePunten, double regelhoogtePunten);
// The scale of the screen font (the application's font) on the widget's screen.
int SchaalInAchtsten(const QWidget* w);
// The letter width and line height (points) of the font on the widget's screen, measured
// as the scale measures them.
double Letterbreedte(const QFont& font, const QWidget* w);
double Regelhoogte(const QFont& font, const QWidget* w);

// A position or size of a form in twips, in pixels on the widget's screen, and back: the
// fewest twips that give those pixels, so pixels read back and placed again stay where they
// were.
int TwipsNaarPixels(const QWidget* w, int twips);
int PixelsNaarTwips(const QWidget* w, int pixels);
// Places the control at a position and size in twips within its parent.
void PlaatsTwips(QWidget* w, int links, int boven, int breedte, int hoogte);

} // namespace tv::common
