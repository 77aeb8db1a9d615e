/*
 * Lists the invoices of one relation in a modal dialog and opens the specification of the chosen
 * one. The relation number comes from a property of the opening form, and the list is loaded once,
 * in the constructor. Choosing a row enables the button; the button or a double click puts the
 * row's tag and the relation number in the session's handover fields, where they must be before
 * the invoice form opens.
 */
#include "relations/frmRelatiesFaktnrs.h"

#include "common/Run.h"
#include "common/Foutafhandeling.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "relations/RelatiesFaktnrs.h"
#include "shell/Dispatch.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::relations {

using namespace tv::common;

void OpenFrmRelatiesFaktnrs(Session& s, QWidget* parent)
{
    // Without a parent, or with one that lacks the property, the relation number is empty.
    frmRelatiesFaktnrs f(s, parent ? parent->property("RelatieNr").toString() : QString(), parent);
    f.exec();
}

frmRelatiesFaktnrs::frmRelatiesFaktnrs(Session& s, QString relnr, QWidget* parent)
    : QDialog(parent), s_(s), relnr_(std::move(relnr))
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmRelatiesFaktnrs"));
    setWindowTitle(ProductNaam);
    setFixedSize(TwipsNaarPixels(this, 9480), TwipsNaarPixels(this, 5400));
    Label11 = new QLabel(QStringLiteral("Overzicht factuurnummers"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    {
        QFont f = Label11->font();
        f.setBold(true);
        Label11->setFont(f);
    }
    PlaatsTwips(Label11, 180, 150, 9000, 285);
    auto* Label16 = new QLabel(QStringLiteral("Facturenoverzicht"), this);
    Label16->setObjectName(QStringLiteral("Label16"));
    PlaatsTwips(Label16, 180, 600, 9000, 285);
    lijst = new RapportLijstModel(s_, FactuurlijstKolommen(s_.ScrollbalkBreedte), this);
    lvwFakturen = NieuweRapportLijst(this, "lvwFakturen", lijst);
    PlaatsTwips(lvwFakturen, 180, 900, 9120, 3720);
    cmdDetails = new QPushButton(QStringLiteral("Specificatie..."), this);
    cmdDetails->setObjectName(QStringLiteral("cmdDetails"));
    PlaatsTwips(cmdDetails, 180, 4800, 1455, 375);
    cmdTerug = new QPushButton(QStringLiteral("&Terug"), this);
    cmdTerug->setObjectName(QStringLiteral("cmdTerug"));
    PlaatsTwips(cmdTerug, 7845, 4800, 1455, 375);
    for (QPushButton* b : {cmdDetails, cmdTerug})
        b->setAutoDefault(false);
    connect(lvwFakturen, &QTableView::clicked, this, [this] { lijstKlik(); });
    BijToetsLos(lvwFakturen, [this] { lijstKlik(); });
    // The first click of a double click has already gone through lijstKlik, so on a selected row
    // the button is enabled by now.
    connect(lvwFakturen, &QTableView::doubleClicked, this, [this] {
        if (cmdDetails->isEnabled())
            cmdDetails_Click();
    });
    auto* regels = new Veldregels(s_, this, cmdTerug);
    regels->knop(cmdDetails, [this] { cmdDetails_Click(); });
    regels->knop(cmdTerug, [this] { reject(); });
    // Centres the dialog across the opener's screen, with a quarter of the spare height above it.
    // On a 1920 by 1080 screen at the origin, a dialog of 640 by 360 lands at 640, 180. Without a
    // parent or a valid screen area the position is left to Qt.
    if (QWidget* w = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect r = w->screen() ? w->screen()->availableGeometry() : QRect();
        if (r.isValid())
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 4);
    }

    MetFoutafhandeling(
        [this] {
            // These returns leave only the lambda. The dialog still opens, with an empty list and
            // its general title.
            if (!DoorFacturenGeopend(s_.overdracht.AanroependForm, true))
                return;
            const auto r = tabellen::LeesRelatie(s_.database(), relnr_);
            if (!r)
                return;
            Label11->setText(QStringLiteral("Aanwezige facturen van : ") + JoinVoorvoegsel(r->bedrijfsnaam));
            lijst->zet(Factuurlijst(s_.database(), r->relnr));
        },
        MeldOnbekendeFout(s_, this, {QStringLiteral("Facturen"), QStringLiteral("Form_Load")}));
    // Stands outside the handled block, so the button is also off after an early return.
    cmdDetails->setEnabled(false);
    SetDefaultPointer();
}

void frmRelatiesFaktnrs::lijstKlik()
{
    if (lijst->aantal() > 0 && HuidigeRijGeselecteerd(lvwFakturen))
        cmdDetails->setEnabled(true);
}

// Tests the row again before using it, because currentIndex() must point to an existing row for
// the lookup of its tag.
void frmRelatiesFaktnrs::cmdDetails_Click()
{
    if (lijst->aantal() == 0 || !HuidigeRijGeselecteerd(lvwFakturen))
        return;
    common::Bijwerken();
    s_.overdracht.DialoogVelden[90] = lijst->rij(lvwFakturen->currentIndex().row()).tag;
    // The invoice view takes the invoice of this relation, not the first with the number.
    s_.overdracht.DialoogVelden[91] = relnr_;
    shell::OpenFormulier(s_, QStringLiteral("frmFaktuurSpecificatie"), this);
}

} // namespace tv::relations
