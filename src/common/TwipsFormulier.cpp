/*
 * Builds fixed-size forms by converting twips to pixels against the form itself, so that the form
 * and its controls share one scale. A form is first set up by ZetTwipsFormulier or VastFormulier;
 * labels, boxes and buttons are then created as its children, which leaves their deletion to the
 * form.
 */
#include "common/TwipsFormulier.h"

#include "common/Kleuren.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"

#include <QtGui/QPalette>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace tv::common {

void ZetTwipsFormulier(QWidget* form, const char* naam, int breedte, int hoogte)
{
    form->setObjectName(QLatin1String(naam));
    form->setWindowTitle(ProductNaam);
    QFont f = form->font();
    f.setPointSizeF(8.25);
    form->setFont(f);
    ZetAchtergrond(form, Kleuren::Vlak);
    // A child widget does not paint its Window colour unless it fills its own background.
    form->setAutoFillBackground(true);
    form->setFixedSize(TwipsNaarPixels(form, breedte), TwipsNaarPixels(form, hoogte));
}

void VastFormulier(QWidget* form, int breedte, int hoogte)
{
    form->setFixedSize(TwipsNaarPixels(form, breedte), TwipsNaarPixels(form, hoogte));
    QFont f = form->font();
    f.setPointSizeF(8.25);
    form->setFont(f);
    // Changes only the Window role of a copy of the palette, so the other roles stay as they were.
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Kleuren::Vlak);
    form->setPalette(p);
    form->setAutoFillBackground(true);
}

QLabel* TwipsLabel(QWidget* form, const QString& tekst, int x, int y, bool kop)
{
    QLabel* l = kop ? VetLabel(form, tekst) : new QLabel(tekst, form);
    // The colour comes from the form's palette at this moment; a later palette change does not
    // reach the heading.
    if (kop)
        ZetTekstkleur(l, form->palette().color(QPalette::Highlight));
    l->move(TwipsNaarPixels(form, x), TwipsNaarPixels(form, y));
    // No layout sizes the label, so it must take the size of its text here.
    l->adjustSize();
    return l;
}

void TwipsVakken(QWidget* form, const std::vector<TwipsVak>& vakken, int hoogte, std::map<int, QLineEdit*>& velden,
                 const std::function<void(const QString& tekst, int x, int y)>& label)
{
    for (const TwipsVak& v : vakken) {
        auto* e = new QLineEdit(form);
        e->setObjectName(QStringLiteral("Usertext%1").arg(v.index));
        PlaatsTwips(e, v.x, v.y, v.breedte, hoogte);
        if (v.label)
            label(QString::fromUtf8(v.label), v.lx, v.ly);
        // Indexes should be unique: a repeated one replaces the pointer in the map, while the
        // earlier box stays on the form.
        velden[v.index] = e;
    }
}

QPushButton* TwipsKnop(QWidget* form, const char* naam, const QString& tekst, int x, int y, int breedte, int hoogte)
{
    auto* b = new QPushButton(tekst, form);
    b->setObjectName(QLatin1String(naam));
    // In a QDialog an auto-default button would otherwise react to Enter.
    b->setAutoDefault(false);
    PlaatsTwips(b, x, y, breedte, hoogte);
    return b;
}

} // namespace tv::common
