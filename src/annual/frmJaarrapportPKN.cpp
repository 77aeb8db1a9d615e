/*
 * Lets the user pick one of two annual reports and opens it only after the accounts' rubrics have
 * been checked against the scheme file for that kind. The execute button turns the radio choice
 * into a Soort, runs the check with its questions and keeps the outcome in gekozen_. The window
 * then closes, and the opener function reads that outcome to start the report's own window. An
 * empty gekozen_ means that no report follows.
 */
#include "annual/frmJaarrapportPKN.h"

#include "annual/Rubriekcontrole.h"
#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Rekeningen.h"
#include "platform/ui/Ui.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::annual {

frmJaarrapportPKN::frmJaarrapportPKN(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel{s_, this, QStringLiteral("frmJaarrapportPKN")}
{
    setObjectName(QStringLiteral("frmJaarrapportPKN"));
    setWindowTitle(s.MeldingTitel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(common::Kopbalk(this, "lblKop", QStringLiteral("Formulierkeuze jaarrapportage")));
    auto* keuze = new QLabel(QStringLiteral("Maak uw keuze"), this);
    keuze->setObjectName(QStringLiteral("lblKeuze"));
    v->addWidget(keuze);
    opt_[1] = new QRadioButton(QStringLiteral("Excel jaarrapportage voor de Gemeente"), this);
    opt_[1]->setObjectName(QStringLiteral("OptSoort1"));
    opt_[0] = new QRadioButton(QStringLiteral("Excel jaarrapportage voor de Diaconie"), this);
    opt_[0]->setObjectName(QStringLiteral("OptSoort0"));
    opt_[1]->setChecked(true);
    v->addWidget(opt_[1]);
    v->addWidget(opt_[0]);
    v->addStretch(1);
    auto* knoppen = new QHBoxLayout;
    execute_ = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    execute_->setObjectName(QStringLiteral("cmdExecute"));
    sluiten_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten_->setObjectName(QStringLiteral("cmdClose"));
    // A push button in a QDialog is auto-default unless told otherwise, so Enter could press it
    // while the focus is elsewhere.
    for (QPushButton* b : {execute_, sluiten_}) {
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    knoppen->insertStretch(0, 1);
    v->addLayout(knoppen);
    auto* regels = new common::Veldregels(s_, this, sluiten_);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });
    common::SetFormLines(this);
    execute_->setEnabled(true);
    common::SetDefaultPointer();
}

void frmJaarrapportPKN::cmdExecute_Click()
{
    // Radio buttons under one parent exclude each other and one is checked from the start, so an
    // unchecked opt_[1] means the deacons' report.
    const Soort soort = opt_[1]->isChecked() ? Soort::Gemeente : Soort::Diaconie;
    const bool verder = ControleerRubrieken(soort);
    gekozen_ = verder ? std::optional<Soort>(soort) : std::nullopt;
    // The window closes after a refusal too: callers must look at gekozen(), not at the dialog's
    // result code.
    accept();
}

bool frmJaarrapportPKN::ControleerRubrieken(Soort soort)
{
    const QString naam = SchemaBestandsnaam(soort);
    // A missing folder leaves pad empty, which ends in the same question as a file that cannot be
    // read.
    const QString map = common::BestaandBestandPad(s_.RootPad, QStringLiteral("data"));
    const QString pad = map.isEmpty() ? QString() : common::BestaandBestandPad(map, naam);
    QStringList regels;
    bool gelezen = false;
    if (!pad.isEmpty()) {
        const common::GelezenBestand f = common::LeesGewoonBestand(pad, MaxSchemaGrootte);
        gelezen = f.gelezen();
        if (gelezen)
            regels = common::Tekstregels(common::VanAnsi(f.inhoud));
    }
    // Without the scheme there is nothing to compare, so a "Ja" here opens the report with no
    // account checked.
    if (!gelezen)
        return s_.MsgBox(SchemaOnleesbaarTekst(naam), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
               == ui::vbYes;
    // The qualifier is needed: inside the class the plain name finds this one-argument member, not
    // the namespace function.
    const Rubriekcontrole c = annual::ControleerRubrieken(regels, SchemaTitel(soort), tabellen::LeesRekeningRubrieken(s_.database()), soort);
    if (!c.juistSchema) {
        s_.MsgBox(OnjuistSchemaTekst, ui::vbCritical, {}, this);
        return false;
    }
    // Going on with incomplete figures takes a "Ja": "Nee" is the default.
    constexpr int Vraag = ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton2;
    // One refusal settles it, as later answers never set this back to true. With onjuist 2, zonder
    // 0 and an empty zonderPlaats, only the first question appears.
    bool verder = true;
    if (c.onjuist > 0 && s_.MsgBox(OnjuisteRubriekenTekst(c.onjuisteRekeningen), Vraag, {}, this) != ui::vbYes)
        verder = false;
    if (c.zonder > 0 && s_.MsgBox(ZonderRubriekTekst(c.zonder), Vraag, {}, this) != ui::vbYes)
        verder = false;
    if (!c.zonderPlaats.isEmpty() && s_.MsgBox(ZonderPlaatsTekst(c.zonderPlaats), Vraag, {}, this) != ui::vbYes)
        verder = false;
    return verder;
}

void OpenFrmJaarrapportPKN(Session& s, QWidget* parent)
{
    // Declared outside the block so that the choice outlives the dialog, which is destroyed before
    // the report opens.
    std::optional<Soort> soort;
    {
        frmJaarrapportPKN f(s, parent);
        f.exec();
        soort = f.gekozen();
    }
    if (soort)
        s.openForm(*soort == Soort::Gemeente ? QStringLiteral("frmJaarRapportage") : QStringLiteral("frmJaarrapportageDiaconie"),
                   parent);
}

} // namespace tv::annual
