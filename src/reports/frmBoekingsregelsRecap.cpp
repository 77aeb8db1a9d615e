/*
 * Shows the recap of the booking lines as a fixed table in a modal window: a row per amount class
 * with its frequency, average and total. The constructor does the work: RecapCijfers turns each
 * class into three ready texts, which go into read-only fields, and OK closes the window.
 */
#include "reports/frmBoekingsregelsRecap.h"

#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;

frmBoekingsregelsRecap::frmBoekingsregelsRecap(Session& s, const BoekingsRecap& recap, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBoekingsregelsRecap"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Recapitulatie boekingsregels"), this);
    QFont vet = titel->font();
    vet.setBold(true);
    titel->setFont(vet);
    hoofd->addWidget(titel);
    hoofd->addWidget(new QLabel(QStringLiteral("Aantal malen dat een bedrag voorkomt in een bepaalde klassegrootte"), this));

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("klassegrootte in euro's:"), this), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("frequenties:"), this), 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("gem. bedrag:"), this), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("totaal bedrag:"), this), 0, 3);
    // Widths of the three figure columns in twips, turned into pixels for each field below.
    const std::array<int, 3> breedtes{915, 1275, 1455};
    for (int k = 0; k < BoekingsRecap::AantalKlassen; ++k) {
        raster->addWidget(new QLabel(BoekingsRecap::klasseNaam(k), this), k + 1, 0);
        const RecapRegel r = RecapCijfers(s, recap, k);
        const std::array<QString, 3> teksten{r.aantal, r.gemiddelde, r.totaal};
        for (int c = 0; c < 3; ++c) {
            auto* e = new QLineEdit(teksten[std::size_t(c)], this);
            // Numbers the fields column by column, nine to a column: k = 4 in the third column, c
            // = 2, gets 2 × 9 + 4 = 22. The 9 has to match AantalKlassen; with a tenth class, k =
            // 9 in the first column would share number 9 with k = 0 in the second.
            const int i = c * 9 + k;
            e->setObjectName(QStringLiteral("RecapText%1").arg(i));
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            e->setFocusPolicy(Qt::NoFocus);
            e->setFixedWidth(common::TwipsNaarPixels(this, breedtes[std::size_t(c)]));
            recapText_[std::size_t(i)] = e;
            raster->addWidget(e, k + 1, c + 1);
        }
    }
    hoofd->addLayout(raster);

    auto* onder = new QHBoxLayout;
    onder->addStretch(1);
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    // Without auto-default the Enter key does not press OK by itself.
    ok_->setAutoDefault(false);
    onder->addWidget(ok_);
    hoofd->addLayout(onder);
    auto* regels = new common::Veldregels(s, this);
    regels->knop(ok_, [this] { accept(); });
    SetFormLines(this);
}

} // namespace tv::reports
