// The font choice: a font with its effects (underline, strikethrough) and a text colour,
// chosen from the installed fonts, or nothing when cancelled. The application shows its own
// small dialog (Qt's font widget, a colour button, one OK and Cancel); tests replace the
// chooser with their answers, so no test waits for a person.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QFontDialog;
class QPushButton;

namespace tv::ui {

// A font as the choice gives it: face, size in points, its styles and effects, and the colour
// its text is drawn in.
struct Lettertype {
    QString naam;
    double grootte = 8.25;
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
    bool doorgestreept = false;
    QColor kleur = QColor(Qt::black);
    bool operator==(const Lettertype&) const = default;
};

// Asks for a font through the chooser in place; it starts from no font of the caller.
std::optional<Lettertype> KiesLettertype(QWidget* parent, const QString& title);

// The chooser KiesLettertype asks; returns the previous one. An empty one puts the
// application's dialog back.
using LettertypeKiezer = std::function<std::optional<Lettertype>(QWidget* parent, const QString& title)>;
LettertypeKiezer setLettertypeKiezer(LettertypeKiezer kiezer);

// The application's dialog.
class Lettertypekeuze : public QDialog {
public:
    explicit Lettertypekeuze(QWidget* parent = nullptr, const QString& title = {});

    QFontDialog* lettertypen = nullptr;
    QPushButton* cmdKleur = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    QColor kleur() const { return kleur_; }
    void zetKleur(const QColor& c);
    // The font as it is chosen now.
    Lettertype keuze() const;

private:
    void kiesKleur();
    QColor kleur_ = QColor(Qt::black);
};

} // namespace tv::ui
