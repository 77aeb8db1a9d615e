/*
 * Collects a sort order, ranges, a cost centre and an output from the user and turns them into a
 * selection for a printed report or a recap window. The controls themselves hold the state:
 * selectie() reads them afresh for the report's callback and for the recap. Signals from the
 * combos and check boxes open, empty and lock the dependent fields, while checks on leaving a
 * range field complete its text or refuse it. The session's DialoogVelden carry a preset account
 * in and the selection out to the recap, and are emptied when the screen is rejected.
 */
#include "reports/frmOverzichtGrootboek.h"

#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Selectievelden.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"
#include "reports/OverzichtGrootboekRapport.h"
#include "reports/Rapportscherm.h"
#include "reports/frmGrootboekRecap.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

// True gives the window colour of a field open for input, false the button face of a locked one.
void kleur(QWidget* w, bool venster) { common::ZetAchtergrond(w, venster ? common::Venster() : common::Knopvlak()); }

} // namespace

frmOverzichtGrootboek::frmOverzichtGrootboek(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmOverzichtGrootboek"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    auto* kop = new QLabel(QStringLiteral("Overzichten rekeningschema/grootboekkaarten"), this);
    kop->setObjectName(QStringLiteral("Label1"));
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    links->addWidget(kop);
    auto* sectie = new QLabel(QStringLiteral("Selectiegegevens"), this);
    sectie->setObjectName(QStringLiteral("Label2"));
    links->addWidget(sectie);

    auto* g = new QGridLayout;
    links->addLayout(g);
    // Positions have fixed roles in the handlers: 0 is the sort order, 1 the cost centre, 2 the
    // output.
    for (int i = 0; i < 3; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        combo_[std::size_t(i)] = c;
    }
    // Fields 0 and 1 are the range on the sort key, 2 and 3 the period range, 4 the subtotal text.
    // onlogisch() relies on the end of a range coming directly after its start.
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        tekst_[std::size_t(i)] = e;
    }
    // The order matches the cases in OverzichtCheck_Click, so a caption moved here would sit on a
    // box with another effect.
    const std::array<const char*, 4> bijschriften{"Selectie vanaf:", "Kostenplaats:", "Periode-selectie vanaf:",
                                                  "Subtotalen afdrukken:"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(bijschriften[std::size_t(i)]), this);
        c->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
        check_[std::size_t(i)] = c;
    }
    auto label = [&](const char* naam, const char* tekst) {
        auto* l = new QLabel(QString::fromUtf8(tekst), this);
        l->setObjectName(QString::fromUtf8(naam));
        return l;
    };
    g->addWidget(label("Label3", "Sorteervolgorde:"), 0, 0);
    g->addWidget(combo_[0], 0, 1, 1, 3);
    g->addWidget(check_[0], 1, 0);
    g->addWidget(tekst_[0], 1, 1, 1, 3);
    g->addWidget(label("Label4", "t/m:"), 2, 0, Qt::AlignRight);
    g->addWidget(tekst_[1], 2, 1, 1, 3);
    g->addWidget(check_[1], 3, 0);
    g->addWidget(combo_[1], 3, 1, 1, 3);
    g->addWidget(check_[2], 4, 0);
    g->addWidget(tekst_[2], 4, 1);
    g->addWidget(label("Label5", "t/m:"), 4, 2);
    g->addWidget(tekst_[3], 4, 3);
    g->addWidget(check_[3], 5, 0);
    g->addWidget(tekst_[4], 5, 1, 1, 3);
    g->addWidget(label("Label6", "Selectie resultaat naar:"), 6, 0);
    g->addWidget(combo_[2], 6, 1, 1, 3);
    links->addStretch(1);

    Knoppenkolom(this, hoofd, {{execute_, "cmdExecute", QStringLiteral("&Uitvoeren")},
                               {printen_, "cmdPrinten", QStringLiteral("Af&drukken")},
                               {sluiten_, "cmdClose", QStringLiteral("&Sluiten")}});
    // The ranges are checked when left; a range refused keeps the focus in its first field.
    // "&Sluiten" clicked leaves without the checks.
    regels_ = new common::Veldregels(s_, this, sluiten_);
    regels_->knop(execute_, handel.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels_->knop(printen_, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(sluiten_, [this] { reject(); });

    // currentIndexChanged also fires on changes made by code, so the preset in Form_Load runs
    // through the same handlers as a user's choice. The index is captured by value because the
    // lambda outlives the loop.
    for (int i = 0; i < 3; ++i)
        connect(combo_[std::size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { handel("Usercombo_Click", [&] { Usercombo_Click(i); }); });
    for (int i = 0; i < 4; ++i)
        connect(check_[std::size_t(i)], &QCheckBox::toggled, this,
                [this, i](bool aan) { handel("OverzichtCheck_Click", [&] { OverzichtCheck_Click(i, aan); }); });
    // Couples one check method to one field. The method pointer is copied into the callback, which
    // runs long after this helper is gone; the last lambda turns the field number in a refusal
    // into its widget, for example 2 into the start of the period range.
    const auto verlaten = [this](QLineEdit* e, std::optional<Weigering> (frmOverzichtGrootboek::*check)()) {
        regels_->bijVerlaten(
            e, [this, check] { return handel.check("Usertext_LostFocus", [&] { return (this->*check)(); }); },
            [this](int i) -> QWidget* { return tekst_[std::size_t(i)]; });
    };
    verlaten(tekst_[0], &frmOverzichtGrootboek::selectieVanafVerlaten);
    verlaten(tekst_[1], &frmOverzichtGrootboek::selectieTotVerlaten);
    verlaten(tekst_[2], &frmOverzichtGrootboek::periodeVanafVerlaten);
    verlaten(tekst_[3], &frmOverzichtGrootboek::periodeTotVerlaten);
    // Unticking the period box empties the periods: it needs no valid period first.
    regels_->zonderCheckNaar(check_[2]);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* e = tekst_[std::size_t(i)];
        regels_->selecteerBijTab(e);
    }

    toonRecap = [](frmGrootboekRecap& r) { r.exec(); };
    // The report gets a way to ask for the selection, not a copy, so it sees the controls as they
    // are when it asks.
    rapport_ = std::make_unique<OverzichtGrootboekRapport>(s_, [this] { return selectie(); });
    handel("Form_Load", [this] { Form_Load(); });
}

// Defined here because unique_ptr needs the complete report type to delete it, and the header just
// declares that type.
frmOverzichtGrootboek::~frmOverzichtGrootboek() = default;

void frmOverzichtGrootboek::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    // Both buttons start off; Usercombo_Click turns on the one that suits the chosen output.
    execute_->setEnabled(false);
    printen_->setEnabled(false);
    {
        // Adding items to an empty combo makes Qt select the first one and emit the change.
        // Unblocked, that would run Usercombo_Click and enable printing before anything was
        // chosen. Index -1 afterwards means "no choice yet", which cmdExecute_Click tests for.
        const QSignalBlocker b0(combo_[0]), b2(combo_[2]);
        combo_[0]->addItems(SorteerKeuzes());
        combo_[0]->setCurrentIndex(-1);
        combo_[2]->addItems(UitvoerKeuzes());
        combo_[2]->setCurrentIndex(-1);
    }
    SetDefaultPointer();
    // All five fields start locked. Fields 0 to 3 are opened by their check box; field 4 stays
    // read-only, as its box changes just the text and colour.
    for (QLineEdit* e : tekst_) {
        e->setReadOnly(true);
        kleur(e, false);
        installKeyFilter(s_, e, QString());
    }
    // Starting lengths. OverzichtCheck_Click sets those of fields 0 and 1 anew when the range box
    // is ticked or unticked.
    setKeyFilterMaxLengte(tekst_[0], 10);
    setKeyFilterMaxLengte(tekst_[1], 10);
    setKeyFilterMaxLengte(tekst_[2], 2);
    setKeyFilterMaxLengte(tekst_[3], 2);
    combo_[1]->setEnabled(false);
    kleur(combo_[1], false);
    {
        const QSignalBlocker b(combo_[1]);
        FillCodeCombo(combo_[1], CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
        combo_[1]->setCurrentIndex(-1);
    }

    // A preset of nothing but spaces counts as none. The order of the steps matters: choosing the
    // sort order runs Usercombo_Click(0), which empties the range and locks it, and ticking the
    // box then opens both fields. Text set before those steps would be lost. The same number goes
    // into both ends, so the range covers one account.
    if (!s_.overdracht.DialoogVelden[0].trimmed().isEmpty()) {
        const QString nr = s_.overdracht.DialoogVelden[0];
        combo_[0]->setCurrentIndex(SorteerGrootboeknummer);
        combo_[2]->setCurrentIndex(0);
        check_[0]->setChecked(true);
        tekst_[0]->setText(nr);
        tekst_[1]->setText(nr);
    }

    db::Database& d = s_.database();
    // Stays after the preset, which may just have enabled the print button through output 0; with
    // no accounts or no mutations that has to be undone.
    if (!tabellen::HeeftRekeningen(d) || !tabellen::HeeftMutaties(d)) {
        for (QComboBox* c : combo_) {
            c->setEnabled(false);
            kleur(c, false);
        }
        execute_->setEnabled(false);
        printen_->setEnabled(false);
        for (int i = 0; i < 3; ++i)
            check_[std::size_t(i)]->setEnabled(false);
        for (QLineEdit* e : tekst_)
            e->setEnabled(false);
    }
}

OverzichtSelectie frmOverzichtGrootboek::selectie() const
{
    OverzichtSelectie sel;
    // Is -1 while no sort order is chosen.
    sel.sorteer = combo_[0]->currentIndex();
    sel.bereik = check_[0]->isChecked();
    sel.van = tekst_[0]->text();
    sel.tm = tekst_[1]->text();
    sel.kostenplaats = check_[1]->isChecked();
    // With no cost centre chosen, the code and text keep the defaults of OverzichtSelectie, even
    // when the box is ticked.
    if (combo_[1]->currentIndex() >= 0) {
        sel.kostenplaatsCode = combo_[1]->currentData().toInt();
        sel.kostenplaatsTekst = combo_[1]->currentText();
    }
    sel.periode = check_[2]->isChecked();
    sel.periodeVan = tekst_[2]->text();
    sel.periodeTm = tekst_[3]->text();
    return sel;
}

void frmOverzichtGrootboek::Usercombo_Click(int i)
{
    if (i == 0) {
        // A range belongs to its sort order: it is typed again after a change.
        tekst_[0]->clear();
        tekst_[1]->clear();
        // Unticking emits toggled, which reaches OverzichtCheck_Click(0, false) by itself. A box
        // that is already off emits nothing, so the call is made directly; either way the range
        // ends up empty and locked.
        if (check_[0]->isChecked())
            check_[0]->setChecked(false);
        else
            OverzichtCheck_Click(0, false);
    } else if (i == 2) {
        // Output 0 opens the print button at once, output 1 goes through the execute button. Going
        // from 1 to 0 leaves the execute button on; with a sort order chosen, pressing it then
        // merely hands over to the print button.
        if (combo_[2]->currentIndex() == 0) {
            printen_->setEnabled(true);
        } else if (combo_[2]->currentIndex() == 1) {
            execute_->setEnabled(true);
            printen_->setEnabled(false);
        }
    }
}

// Box i has changed to aan. Ticking opens the fields that belong to it, unticking empties and
// locks them, so a switched-off criterion leaves no old text for selectie() to pick up.
void frmOverzichtGrootboek::OverzichtCheck_Click(int i, bool aan)
{
    switch (i) {
    case 0:
        for (int t : {0, 1}) {
            QLineEdit* e = tekst_[std::size_t(t)];
            if (aan) {
                e->setReadOnly(false);
                kleur(e, true);
                // The permitted length depends on the sort order. A change of order unticks the
                // box, so the next tick comes here again and fetches the length for the new order.
                if (const std::optional<int> lengte = BereikLengte(s_, combo_[0]->currentIndex()))
                    setKeyFilterMaxLengte(e, *lengte);
            } else {
                e->clear();
                e->setReadOnly(true);
                kleur(e, false);
                setKeyFilterMaxLengte(e, 0);
            }
        }
        break;
    case 1:
        combo_[1]->setEnabled(aan);
        kleur(combo_[1], aan);
        // Without an index selectie() skips the code, so an earlier choice does not linger.
        if (!aan)
            combo_[1]->setCurrentIndex(-1);
        break;
    case 2:
        for (int t : {2, 3}) {
            QLineEdit* e = tekst_[std::size_t(t)];
            e->setEnabled(aan);
            e->setReadOnly(!aan);
            kleur(e, aan);
            if (!aan)
                e->clear();
        }
        break;
    case 3:
        // For display: selectie() leaves this text out, and cmdExecute_Click passes on the tick
        // itself.
        tekst_[4]->setText(aan ? SubtotaalTekst(s_.PositiesSubTelling) : QString());
        kleur(tekst_[4], aan);
        break;
    default:
        break;
    }
}

// A range whose "t/m" lies before its start: the message, both fields emptied and the focus
// in the first.
std::optional<Weigering> frmOverzichtGrootboek::onlogisch(int van) const
{
    // The end of the range is the field after its start: van 0 compares fields 0 and 1, van 2
    // compares fields 2 and 3. The start's number goes along, to be mapped back to a widget by the
    // lambda in the constructor.
    std::optional<Weigering> w = BereikWeigering(tekst_[std::size_t(van)]->text(), tekst_[std::size_t(van + 1)]->text(), van);
    if (w)
        w->icoon = ui::vbInformation;
    return w;
}

// Sorted by period, the range on the sort key is a period range.
std::optional<Weigering> frmOverzichtGrootboek::periodeBereikWeigering(const QLineEdit* e) const
{
    if (combo_[0]->currentIndex() != SorteerPeriode)
        return std::nullopt;
    return PeriodeveldWeigering(e->text());
}

// "Selectie vanaf:" filled out in the chosen order, and copied into an empty "t/m".
std::optional<Weigering> frmOverzichtGrootboek::selectieVanafVerlaten()
{
    QLineEdit* e = tekst_[0];
    if (e->text().isEmpty())
        return std::nullopt;
    // Runs before the text is completed, so the check sees what the user typed.
    if (std::optional<Weigering> w = periodeBereikWeigering(e))
        return w;
    e->setText(VulBereikVeld(s_, combo_[0]->currentIndex(), e->text()));
    // A "t/m" that already has text is kept and not compared here; that happens when the "t/m"
    // field itself is left.
    if (tekst_[1]->text().isEmpty())
        tekst_[1]->setText(e->text());
    return std::nullopt;
}

std::optional<Weigering> frmOverzichtGrootboek::selectieTotVerlaten()
{
    QLineEdit* e = tekst_[1];
    // An empty end passes without a comparison, so the user can go back and change the start
    // first.
    if (e->text().isEmpty())
        return std::nullopt;
    if (std::optional<Weigering> w = periodeBereikWeigering(e))
        return w;
    // Completed in the same way as the start, so that onlogisch() compares two values of the same
    // form.
    e->setText(VulBereikVeld(s_, combo_[0]->currentIndex(), e->text()));
    return onlogisch(0);
}

// A period field holds a period of the year or nothing (the opening balance).
std::optional<Weigering> frmOverzichtGrootboek::periodeVanafVerlaten() { return PeriodeveldWeigering(tekst_[2]->text()); }

std::optional<Weigering> frmOverzichtGrootboek::periodeTotVerlaten()
{
    if (std::optional<Weigering> w = PeriodeveldWeigering(tekst_[3]->text()))
        return w;
    // An empty end is not compared: with 5 in field 2 and nothing in field 3 the range passes.
    if (tekst_[3]->text().isEmpty())
        return std::nullopt;
    return onlogisch(2);
}

void frmOverzichtGrootboek::cmdExecute_Click()
{
    // Both choices are tested before anything changes, so after a message the screen is as it was.
    if (combo_[0]->currentIndex() < 0) {
        s_.MsgBox(SorteervolgordeOntbreekt, ui::vbExclamation, ProductNaam, this);
        return;
    }
    const int uitvoer = combo_[2]->currentIndex();
    if (uitvoer < 0) {
        s_.MsgBox(UitvoerOntbreekt, ui::vbExclamation, ProductNaam, this);
        return;
    }
    // Output 0 opens no window: it swaps the two buttons, and the user goes on with the print
    // button.
    if (uitvoer == 0) {
        printen_->setEnabled(true);
        execute_->setEnabled(false);
        return;
    }
    const OverzichtSelectie sel = selectie();
    // The hand-over is filled before the recap is constructed, and both get the same sel, taken
    // once from the controls.
    VulDialoogVelden(s_, sel, check_[3]->isChecked(), uitvoer);
    frmGrootboekRecap recap(s_, sel, this);
    // recap lives on the stack and is gone when this method returns, so a replacement for
    // toonRecap must not hold on to the reference.
    toonRecap(recap);
}

void frmOverzichtGrootboek::cmdPrinten_Click() { ToonAfdrukbeheer(s_, *rapport_, this); }

void frmOverzichtGrootboek::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmOverzichtGrootboek::reject()
{
    // Entry 0 is the preset that Form_Load looks for; left filled, it would select the same
    // account at the next opening. The window's close box passes here too, since QDialog's
    // closeEvent calls reject().
    for (int i = 0; i <= 6; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    QDialog::reject();
}

void OpenFrmOverzichtGrootboek(Session& s, QWidget* parent)
{
    frmOverzichtGrootboek f(s, parent);
    f.exec();
}

} // namespace tv::reports
