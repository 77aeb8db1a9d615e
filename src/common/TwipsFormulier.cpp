#include "common/TwipsFormulier.h"

#include "common/Kleuren.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Session.h"

#include <QtGui/QPalette>
#include <QtWidgets/QLabel>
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
    form->setAutoFillBackground(true);
    form->setFixedSize(TwipsNaarPixels(form, breedte), TwipsNaarPixels(form, hoogte));
}

QLabel* TwipsLabel(QWidget* form, const QString& tekst, int x, int y, bool kop)
{
    QLabel* l = kop ? VetLabel(form, tekst) : new QLabel(tekst, form);
    if (kop)
        ZetTekstkleur(l, form->palette().color(QPalette::Highlight));
    l->move(TwipsNaarPixels(form, x), TwipsNaarPixels(form, y));
    l->adjustSize();
    return l;
}

QPushButton* TwipsKnop(QWidget* form, const char* naam, const QString& tekst, int x, int y, int breedte, int hoogte)
{
    auto* b = new QPushButton(tekst, form);
    b->setObjectName(QLatin1String(naam));
    b->setAutoDefault(false);
    PlaatsTwips(b, x, y, breedte, hoogte);
    return b;
}

} // namespace tv::common
