/*
 * Drives the trial balance screen: the constructor builds the parts on Balansscherm, a run turns
 * the selection into rows through BerekenProefbalans, and list, totals and check come from that
 * one result. The report and the export are given the list's model, so they follow what the screen
 * shows. Toggling subtotals turns both buttons off until a run has rebuilt the list.
 */
#include "reports/frmVerslagProefbalans.h"

#include "common/CsvBestand.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "reports/BalansSelectie.h"
#include "reports/VerslagProefbalansRapport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// "- BEGINBALANS -" and the other two titles over their column pairs.
QString Kolomtitels()
{
    return QString(70, u' ') + QStringLiteral("- BEGINBALANS -") + QString(24, u' ')
           + QStringLiteral("- MUTATIEBALANS -") + QString(22, u' ') + QStringLiteral("- PROEFBALANS -");
}

} // namespace

frmVerslagProefbalans::frmVerslagProefbalans(Session& s, QWidget* parent)
    : Balansscherm(s, parent, "frmVerslagProefbalans", {QStringLiteral("VerslagProefbalans"), {}})
{
    kop(QStringLiteral("Proefbalans"));
    selectiekolom();
    evenwicht({QStringLiteral("Beginbalans :"), QStringLiteral("Mutatiebalans :"), QStringLiteral("Proefbalans :")},
              QStringLiteral("Usertext"), true, [this](int i) { handel("OKLabel_Click", [&] { OKLabel_Click(i); }); });
    knoppen(Detailsknop::Onder);
    label10_ = lijst(Kolomtitels(), ProefbalansKolommen(s_.ScrollbalkBreedte), "lvwProefbalans");
    // chkSubtotalen_Click writes into rapport_ without a test, so the report has to exist before
    // the box can be toggled.
    rapport_ = std::make_unique<VerslagProefbalansRapport>(s_, *model_);
    laden(*rapport_);
}

frmVerslagProefbalans::~frmVerslagProefbalans() = default;

ProefbalansSelectie frmVerslagProefbalans::selectie() const
{
    ProefbalansSelectie sel;
    // The assignment fills just the base part of sel with the cost centres; the subtotal fields of
    // the derived type are added below.
    static_cast<KostenplaatsSelectie&>(sel) = selectie_->selectie();
    sel.subtotalen = subtotalen_->isChecked();
    sel.SubtotaalNiveau = SubtotaalNiveau_;
    return sel;
}

void frmVerslagProefbalans::cmdExecute_Click()
{
    const BalansPaneel p = beginRun(OnbetrouwbaarMelding());
    // A failing read ends the run with nothing to print or export.
    BalansRunBewaking bewaking(p, false);
    const ProefbalansResultaat r = BerekenProefbalans(s_, selectie());
    bewaking.klaar();
    if (r.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    toonRijen(ProefbalansLijstRijen(r.regels));
    rapport_->kostenplaatsen = r.kostenplaatsOmschrijving;
    p.toon(s_, r.totalen, !r.regels.empty(), r.controle, r.inEvenwicht, r.afdrukbaar);
    SetDefaultPointer();
}

void frmVerslagProefbalans::OKLabel_Click(int i)
{
    // The verdict compares two neighbouring fields: label 0 uses 10 and 11, label 1 uses 12 and
    // 13, label 2 uses 14 and 15. Another index is ignored, which keeps the array accesses to
    // these pairs.
    if (i < 0 || i > 2)
        return;
    ToonBalanscontrole(ok_[std::size_t(i)],
                       InEvenwicht(s_, tekst_[std::size_t(10 + 2 * i)]->text(), tekst_[std::size_t(11 + 2 * i)]->text()));
}

void frmVerslagProefbalans::chkSubtotalen_Click(bool aan)
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    SubtotaalNiveau_ = aan ? s_.PositiesSubTelling : 0;
    rapport_->subtotalen = aan;
}

void frmVerslagProefbalans::cmdPrinten_Click()
{
    // Without accounts there is nothing to print, and the click ends without a message.
    if (!tabellen::HeeftRekeningen(s_.database()))
        return;
    Balansscherm::cmdPrinten_Click();
}

void frmVerslagProefbalans::cmdExporteren_Click()
{
    exporteren_->setEnabled(false);
    ExporteerLijstNaarCsv(s_, this, exporteren_, ProefbalansExportRegels(*model_, kolomtotalen()));
}

void OpenFrmVerslagProefbalans(Session& s, QWidget* parent)
{
    frmVerslagProefbalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
