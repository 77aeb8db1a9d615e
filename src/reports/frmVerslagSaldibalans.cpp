/*
 * Drives the balance list over the book year or a range of periods: the check box enables fields 6
 * and 7, their leave rules test and complete the range, selectie gathers the choices, and a run
 * passes them to BerekenSaldibalans. Rows, totals and verdicts come from that one result, and the
 * report keeps the selection the run was made with. Switching subtotals turns print and export off
 * until the next run.
 */
#include "reports/frmVerslagSaldibalans.h"

#include "common/Boekingsperiode.h"
#include "common/CsvBestand.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"
#include "reports/BalansSelectie.h"
#include "reports/VerslagSaldibalansRapport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// "- PROEFBALANS -" and the other two titles over their column pairs.
QString Kolomtitels()
{
    return QString(62, u' ') + QStringLiteral("- PROEFBALANS -") + QString(24, u' ')
           + QStringLiteral("- SALDIBALANS -") + QString(20, u' ') + QStringLiteral("- BUDGETGEGEVENS -");
}

} // namespace

// Every failure of the screen is told as the module's own unexpected failure.
frmVerslagSaldibalans::frmVerslagSaldibalans(Session& s, QWidget* parent)
    : Balansscherm(s, parent, "frmVerslagSaldibalans", {{}, QStringLiteral("Saldibalans")})
{
    kop(QStringLiteral("Saldibalans"), true);

    auto* sel = new QGridLayout;
    // This screen makes its own selection list, with entries to tick, instead of calling
    // selectiekolom as the trial balance does. It therefore sets selectie_ and subtotalen_ itself;
    // a run reads both through selectie.
    selectie_ = new BalansSelectie(this, BalansSelectie::Keuze::Aanvinken, BalansSelectie::Codelijst::LeegAanmaken);
    sel->addWidget(selectie_->label(), 0, 0, Qt::AlignTop);
    sel->addWidget(selectie_->lijst(), 0, 1, 1, 4);

    periodeSelectie_ = new QCheckBox(QStringLiteral("Periode-selectie:"), this);
    periodeSelectie_->setObjectName(QStringLiteral("Usercheck0"));
    periodeSelectie_->setLayoutDirection(Qt::RightToLeft);
    sel->addWidget(periodeSelectie_, 1, 0);
    auto periodeVeld = [&](int i, const QString& opschrift, int kolom) {
        sel->addWidget(new QLabel(opschrift, this), 1, kolom);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(TwipsNaarPixels(this, 450));
        installKeyFilter(s_, e, QStringLiteral("numeriek"), 2);
        ZetAchtergrond(e, Venster());
        // Index 6 is the first period and 7 the last; the handlers below find the fields by these
        // numbers.
        tekst_[std::size_t(i)] = e;
        sel->addWidget(e, 1, kolom + 1);
    };
    periodeVeld(6, QStringLiteral("vanaf:"), 1);
    periodeVeld(7, QStringLiteral("t/m:"), 3);
    subtotalen_ = new QCheckBox(QStringLiteral("Printen van subtotalen"), this);
    subtotalen_->setObjectName(QStringLiteral("chkSubtotalen"));
    sel->addWidget(subtotalen_, 2, 0, 1, 5);
    selectiedeel(sel);

    evenwicht({QStringLiteral("Proefbalans :"), QStringLiteral("Saldibalans :"), QStringLiteral("Budget :")},
              QStringLiteral("UserText"), true);
    knoppen(Detailsknop::Onder);
    lijst(Kolomtitels(), SaldibalansKolommen(), "lvwSaldibalans");

    connect(periodeSelectie_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("Usercheck_Click", [&] { Usercheck_Click(aan); }); });
    // A period that is no period of the year keeps the focus in its field (an empty one
    // stands for the opening balance); closing, or unticking the box (which empties the
    // range), needs no valid period.
    Veldregels& regels = veldregels();
    const auto periodeveld = [this, &regels](QLineEdit* e, void (frmVerslagSaldibalans::*verlaten)()) {
        // The refusal comes first, so verlaten runs just for a text that was accepted. The inner
        // function captures e and verlaten by value, since it outlives the constructor, in which
        // periodeveld itself is a local.
        regels.bijVerlaten(e, [this, e, verlaten]() -> std::optional<Weigering> {
            if (std::optional<Weigering> w = PeriodeveldWeigering(e->text()))
                return w;
            handel("UserText_Validate", [this, verlaten] { (this->*verlaten)(); });
            return std::nullopt;
        });
    };
    periodeveld(tekst_[6], &frmVerslagSaldibalans::vanafVerlaten);
    periodeveld(tekst_[7], &frmVerslagSaldibalans::tmVerlaten);
    regels.zonderCheckNaar(cmdClose());
    regels.zonderCheckNaar(periodeSelectie_);

    rapport_ = std::make_unique<VerslagSaldibalansRapport>(s_, *model_);
    laden(*rapport_);
}

frmVerslagSaldibalans::~frmVerslagSaldibalans() = default;

bool frmVerslagSaldibalans::IsKostenplaatsSelected(int code) const { return selectie_->gekozen(code); }

// Both fields follow the box: off means disabled, in the button colour and empty. An old range
// therefore does not come back when the box is ticked again.
void frmVerslagSaldibalans::Usercheck_Click(bool aan)
{
    for (QLineEdit* e : {tekst_[6], tekst_[7]}) {
        e->setEnabled(aan);
        ZetAchtergrond(e, aan ? Venster() : Knopvlak());
        if (!aan)
            e->clear();
    }
}

// Runs when the start period is left. TmNaVanaf works out an end period from both texts; when it
// gives none, the end field keeps its text.
void frmVerslagSaldibalans::vanafVerlaten()
{
    if (const auto tm = TmNaVanaf(tekst_[6]->text(), tekst_[7]->text()))
        tekst_[7]->setText(*tm);
}

void frmVerslagSaldibalans::tmVerlaten()
{
    // An illogical pair costs both fields their text, and the focus goes back to the first.
    // Emptying before setFocus matters: the leave rule accepts an empty field, so the user is not
    // held in the second one.
    if (!PeriodeOnlogisch(tekst_[6]->text(), tekst_[7]->text()))
        return;
    s_.MsgBox(OnlogischePeriodeMelding(), ui::vbOKOnly, ProductNaam, this);
    tekst_[6]->clear();
    tekst_[7]->clear();
    tekst_[6]->setFocus(Qt::OtherFocusReason);
}

SaldibalansSelectie frmVerslagSaldibalans::selectie() const
{
    SaldibalansSelectie sel;
    sel.kostenplaatsen = selectie_->selectie();
    // uitVelden gets the state of the box along with the texts, so whether a range applies is
    // decided there and not in this form.
    sel.periode = PeriodeSelectie::uitVelden(periodeSelectie_->isChecked(), tekst_[6]->text(), tekst_[7]->text());
    sel.subtotalen = subtotalen_->isChecked();
    sel.SubtotaalNiveau = SubtotaalNiveau_;
    return sel;
}

void frmVerslagSaldibalans::cmdExecute_Click()
{
    const BalansPaneel p = beginRun(SaldibalansOnbetrouwbaarMelding());
    // A failing run leaves nothing to print or export and no verdict standing.
    BalansRunBewaking bewaking(p, true);
    const SaldibalansSelectie sel = selectie();
    const SaldibalansResultaat r = BerekenSaldibalans(s_, sel);
    bewaking.klaar();
    if (r.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    toonRijen(SaldibalansLijstRijen(r.regels));
    // The report gets the selection of this run, not the current state of the screen: cost centres
    // or periods changed afterwards do not reach it until the next run that succeeds.
    rapport_->selectie = sel;
    p.toon(s_, r.totaal.bedragen(), !r.regels.empty(), r.controle, r.inEvenwicht, r.afdrukbaar);
    SetDefaultPointer();
}

void frmVerslagSaldibalans::chkSubtotalen_Click(bool aan)
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    SubtotaalNiveau_ = aan ? s_.PositiesSubTelling : 0;
}

void frmVerslagSaldibalans::cmdExporteren_Click()
{
    exporteren_->setEnabled(false);
    ExporteerLijstNaarCsv(s_, this, exporteren_, SaldibalansExportRegels(*model_, kolomtotalen()));
}

void OpenFrmVerslagSaldibalans(Session& s, QWidget* parent)
{
    frmVerslagSaldibalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
