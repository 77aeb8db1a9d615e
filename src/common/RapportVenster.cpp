/*
 * Builds the widgets of a report dialog from one description and hands back the parts the caller
 * goes on with: the left column, the list and the buttons. No clicks are connected here, and the
 * model must already exist, since the list is made on it.
 */
#include "common/RapportVenster.h"

#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::common {

RapportVenster BouwRapportVenster(QDialog* venster, RapportLijstModel* model, const RapportVensterOpbouw& o)
{
    venster->setObjectName(QString::fromUtf8(o.naam));
    venster->setWindowTitle(ProductNaam);
    venster->setModal(true);

    RapportVenster r;
    auto* hoofd = new QVBoxLayout(venster);
    auto* titel = VetLabel(venster, o.titel);
    titel->setObjectName(QStringLiteral("Label2"));
    hoofd->addWidget(titel);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);
    r.links = new QVBoxLayout;
    midden->addLayout(r.links, 1);
    auto* kop = VetLabel(venster, o.kop);
    kop->setObjectName(QStringLiteral("Label7"));
    r.links->addWidget(kop);
    r.lijst = NieuweRapportLijst(venster, o.lijstNaam, model);
    // The least size comes in twips; the stretch of 1 below lets the list grow beyond it.
    r.lijst->setMinimumSize(TwipsNaarPixels(venster, o.breedte), TwipsNaarPixels(venster, o.hoogte));
    r.links->addWidget(r.lijst, 1);

    auto* knoppen = new QVBoxLayout;
    // The order of o.knoppen is the caller's index: with UitvoerKnoppen, knoppen[0] is cmdExecute
    // and knoppen[2] is cmdClose.
    for (const auto& [naam, tekst] : o.knoppen)
        r.knoppen.push_back(NieuweKnop(venster, knoppen, naam, tekst));
    knoppen->addStretch(1);
    midden->addLayout(knoppen);
    return r;
}

} // namespace tv::common
