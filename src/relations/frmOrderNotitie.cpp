/*
 * Shows the note of one relation in a text box and stores it on request. The constructor builds
 * the window and loads the note at once, so the opener only has to run it. gevonden_ becomes true
 * only when the caller is accepted and the record is read, and it decides later whether saving
 * writes anything. laden_ is up during loading, so that filling the box does not count as a
 * change.
 */
#include "relations/frmOrderNotitie.h"

#include "common/Foutafhandeling.h"
#include "common/Namen.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "relations/OrderNotitie.h"
#include "relations/RelatiesFaktnrs.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace tv::relations {

using namespace tv::common;

void OpenFrmOrderNotitie(Session& s, QWidget* parent)
{
    // Without a parent, or with one that lacks the property, the number is an empty string.
    frmOrderNotitie f(s, parent ? parent->property("RelatieNr").toString() : QString(), parent);
    f.exec();
}

frmOrderNotitie::frmOrderNotitie(Session& s, QString relnr, QWidget* parent)
    : QDialog(parent), s_(s), relnr_(std::move(relnr))
{
    setObjectName(QStringLiteral("frmOrderNotitie"));
    setWindowTitle(ProductNaam);
    setFixedSize(TwipsNaarPixels(this, 6000), TwipsNaarPixels(this, 4560));
    Label1 = new QLabel(QStringLiteral("Notities"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    {
        QFont f = Label1->font();
        f.setBold(true);
        Label1->setFont(f);
    }
    PlaatsTwips(Label1, 180, 150, 5640, 285);
    Label9 = new QLabel(QStringLiteral("Bedrijfs - adresgegevens"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    PlaatsTwips(Label9, 180, 600, 5640, 285);
    Relmemo = new QPlainTextEdit(this);
    Relmemo->setObjectName(QStringLiteral("Relmemo"));
    PlaatsTwips(Relmemo, 180, 900, 5640, 2880);
    cmdSaveChange = new QPushButton(QStringLiteral("Wijzigingen opslaan..."), this);
    cmdSaveChange->setObjectName(QStringLiteral("cmdSaveChange"));
    PlaatsTwips(cmdSaveChange, 180, 3960, 2000, 375);
    cmdTerug = new QPushButton(QStringLiteral("&Terug"), this);
    cmdTerug->setObjectName(QStringLiteral("cmdTerug"));
    PlaatsTwips(cmdTerug, 4365, 3960, 1455, 375);
    // In a QDialog push buttons are auto-default and Enter can press them; this turns that off.
    for (QPushButton* b : {cmdSaveChange, cmdTerug})
        b->setAutoDefault(false);
    // setPlainText emits textChanged too, hence the test on laden_.
    connect(Relmemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!laden_)
            cmdSaveChange->setEnabled(true);
    });
    auto* regels = new Veldregels(s_, this, cmdTerug);
    regels->knop(cmdSaveChange, [this] {
        MetFoutafhandeling([this] { cmdSaveChange_Click(); },
                           MeldOnbekendeFout(s_, this, {QStringLiteral("Notitie"), QStringLiteral("cmdSaveChange_Click")}));
    });
    regels->knop(cmdTerug, [this] { reject(); });

    laden_ = true;
    MetFoutafhandeling(
        [this] {
            // For another caller the box stays empty and gevonden_ false, so a later save writes
            // nothing.
            if (!DoorFacturenGeopend(s_.overdracht.AanroepNotitieAdres))
                return;
            const auto r = tabellen::LeesRelatie(s_.database(), relnr_);
            if (!r)
                return;
            gevonden_ = true;
            Relmemo->setPlainText(NotitieUitOpslag(r->Memoveld));
            Label1->setText(QStringLiteral("Notitiegegevens van ") + JoinVoorvoegsel(r->bedrijfsnaam));
        },
        MeldOnbekendeFout(s_, this, {QStringLiteral("Notitie"), QStringLiteral("Form_Load")}));
    laden_ = false;
    cmdSaveChange->setEnabled(false);
    SetDefaultPointer();
}

void frmOrderNotitie::cmdSaveChange_Click()
{
    // An exception from the store skips accept(), which leaves the dialog open with the typed
    // text. Without a loaded record the dialog just closes.
    if (gevonden_)
        SlaNotitieOp(s_.database(), relnr_, Relmemo->toPlainText());
    accept();
}

} // namespace tv::relations
