/*
 * Builds and drives the payment advice dialog on top of the shared Selectiescherm, which supplies
 * the list, the fields and the selection run. Choosing a sort order opens the way: it enables the
 * execute button and sets what the two range fields accept. On execution the fields are read once
 * into a criteria value, and SelecteerBetaaladvies works from that value alone. The overrides at
 * the end give the base class this screen's button states, its report and its share of the
 * locking.
 */
#include "relations/frmBetaaladvies.h"

#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"
#include "common/tabellen/Tellingen.h"
#include "common/Kleuren.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"
#include "relations/BetaaladviesRapport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

void OpenFrmBetaaladvies(Session& s, QWidget* parent)
{
    frmBetaaladvies f(s, parent);
    f.exec();
}

frmBetaaladvies::frmBetaaladvies(Session& s, QWidget* parent)
    : Selectiescherm(s, ClieopSoort::Betalingen, "lvwBetalingen", QStringLiteral("Betaaladvies"), parent)
{
    setObjectName(QStringLiteral("frmBetaaladvies"));
    bouw();
    // The report needs the list, so it is made after bouw(). The two texts are passed as
    // callables, so the report reads what the fields hold when it asks, not what they held at
    // opening.
    rapport_ = std::make_unique<BetaaladviesRapport>(s_, *lijst, [this] { return Usertext4->text(); },
                                                     [this] { return Usertext5->text(); });
    handel("Form_Load", [this] { Form_Load(); });
    // Connected only after Form_Load: filling the combo there changes its index, and this handler
    // would then enable cmdExecute before the user had chosen an order.
    connect(Usercombo0, &QComboBox::currentIndexChanged, this, [this] { handel("Usercombo_Click", [this] { Usercombo_Click(); }); });
    connect(OverzichtCheck0, &QCheckBox::toggled, this, [this] { OverzichtCheck_Click(); });
}

// Defaulted here because the header only forward-declares BetaaladviesRapport, and unique_ptr
// needs the complete type to delete it.
frmBetaaladvies::~frmBetaaladvies() = default;

void frmBetaaladvies::bouw()
{
    const auto [hoofd, boven, g] = bouwBoven(QStringLiteral("Betaaladvies openstaande facturen crediteuren"));
    OverzichtCheck0 = new QCheckBox(QStringLiteral("Selectie vanaf:"), this);
    OverzichtCheck0->setObjectName(QStringLiteral("OverzichtCheck0"));
    g->addWidget(Usercombo0, 0, 1, 1, 3);
    g->addWidget(OverzichtCheck0, 1, 0);
    g->addWidget(Usertext[0], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m:"), this), 1, 2);
    g->addWidget(Usertext[1], 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Vervaldatum:"), this), 2, 0);
    g->addWidget(Usertext[2], 2, 1);
    auto* midden = new QVBoxLayout;
    boven->addLayout(midden, 1);
    midden->addWidget(new QLabel(QStringLiteral("Met betaalwijze:"), this));
    lstBetaalwijzen->setMaximumHeight(TwipsNaarPixels(this, 1400));
    midden->addWidget(lstBetaalwijzen);
    boven->addLayout(bouwKnoppen());
    bouwLijst(hoofd);
    bouwOnderbalk(hoofd, QStringLiteral("Totaal bedrag te betalen:"));

    installKeyFilter(s_, Usertext[2], QStringLiteral("datum"), 8);
    // i is captured by value, since the loop has long ended when a field receives the focus.
    for (int i = 0; i < 3; ++i)
        regels_->bijBinnenkomst(Usertext[std::size_t(i)],
                                [this, i](bool tab) { handel("Usertext_GotFocus", [&] { veldBinnen(i, tab); }); });
    regels_->bijVerlaten(Usertext[2], [this] { return handel.check("Usertext_LostFocus", [this] { return vervaldatumVerlaten(); }); });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    lijst->eersteKlikAflopend();
}

void frmBetaaladvies::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    if (!tabellen::HeeftRelaties(s_.database())) {
        DisableSelectie();
        // The check box belongs to this screen and not to the base class, so it is switched off
        // separately, here and in vergrendelOok.
        OverzichtCheck0->setEnabled(false);
    }
    vergrendeld_ = false;
    cmdExecute->setEnabled(false);
    cmdPrinten->setEnabled(false);
    cmdExport->setEnabled(false);
    Usercombo0->addItems(BetaalSorteervolgordeTeksten());
    // No order is preselected: the user has to pick one, which is what enables cmdExecute, and
    // cmdExecute_Click tests for an index below 0.
    Usercombo0->setCurrentIndex(-1);
    // While laden_ is set veldBinnen returns at once, so the date put in here is not turned back
    // into its typing form.
    laden_ = true;
    Usertext[2]->setText(FormatDatum(Vandaag(s_)));
    laden_ = false;
    // This is the state of an unticked check box. It is set by hand because OverzichtCheck_Click
    // runs only when the box changes.
    for (int i : {0, 1}) {
        ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Knopvlak);
        Usertext[std::size_t(i)]->setReadOnly(true);
        Usertext[std::size_t(i)]->clear();
    }
    FillBetaalwijzen(false);
    SetDefaultPointer();
}

BetaaladviesCriteria frmBetaaladvies::Criteria() const
{
    BetaaladviesCriteria c;
    // Without a chosen order the index is -1, which becomes 0, the first order in the enumeration.
    c.volgorde = Sorteervolgorde(qMax(0, Usercombo0->currentIndex()));
    c.betaalwijzen = gekozenBetaalwijzen();
    c.bereik = OverzichtCheck0->isChecked();
    c.van = Usertext[0]->text();
    c.tot = Usertext[1]->text();
    // A blank due date leaves c.vervaldatum at its default instead of converting an empty text.
    if (!Usertext[2]->text().trimmed().isEmpty())
        c.vervaldatum = VeldDatum(Usertext[2]);
    return c;
}

void frmBetaaladvies::Usercombo_Click()
{
    cmdExecute->setEnabled(true);
    const BereikInvoer b = BereikInvoerVoor(Sorteervolgorde(qMax(0, Usercombo0->currentIndex())), s_.PositiesRelnr);
    // A range typed for the previous order need not fit the new one, so both bounds are emptied
    // before the new filter and length apply.
    for (int i : {0, 1}) {
        Usertext[std::size_t(i)]->clear();
        installKeyFilter(s_, Usertext[std::size_t(i)], b.filter, b.maxLengte);
    }
}

void frmBetaaladvies::OverzichtCheck_Click()
{
    const bool aan = OverzichtCheck0->isChecked();
    for (int i : {0, 1}) {
        QLineEdit* e = Usertext[std::size_t(i)];
        ZetAchtergrond(e, aan ? Kleuren::Venster : Kleuren::Knopvlak);
        e->setReadOnly(!aan);
        // Unticking drops the bounds, so Criteria() does not carry a range that is switched off.
        if (!aan)
            e->clear();
    }
}

void frmBetaaladvies::veldBinnen(int i, bool tab)
{
    if (laden_)
        return;
    QLineEdit* e = Usertext[std::size_t(i)];
    if (i == 2) {
        setKeyFilterMaxLengte(e, 12);
        if (!e->text().isEmpty())
            e->setText(ParseDatum(e->text()));
    }
    // A mouse click ends here: the caret stays where the user put it, and nothing is copied or
    // selected.
    if (!tab) {
        e->deselect();
        return;
    }
    // Tabbing from a start of 100 into an empty end field fills in 100, which makes a range of one
    // value; the user can type over it at once because it is selected.
    if (i == 1 && e->text().isEmpty() && !Usertext[0]->text().isEmpty())
        e->setText(Usertext[0]->text());
    e->selectAll();
}

std::optional<Weigering> frmBetaaladvies::vervaldatumVerlaten()
{
    QLineEdit* e = Usertext[2];
    QString datum;
    if (std::optional<Weigering> w = keurDatum(e, datum))
        return w;
    ToonDatum(e, ConvertDatum(datum, true));
    return std::nullopt;
}

void frmBetaaladvies::cmdExecute_Click()
{
    if (bezig_)
        return;
    // Emptied before the checks, so even a refused attempt leaves no rows of an earlier selection
    // beside the changed fields.
    leegLijst();
    // Over an empty list no method can be chosen: where the list is filled is said instead.
    if (lstBetaalwijzen->count() == 0) {
        s_.MsgBox(LegeCodeLijstTekst(QStringLiteral("Betaalwijzen")), ui::vbInformation, {}, this);
        return;
    }
    if (gekozenBetaalwijzen().empty()) {
        s_.MsgBox(GeenBetaalwijzeMelding, ui::vbInformation, {}, this);
        return;
    }
    if (Usercombo0->currentIndex() < 0) {
        s_.MsgBox(GeenSorteervolgordeMelding, ui::vbExclamation, ProductNaam, this);
        return;
    }
    const BetaaladviesCriteria c = Criteria();
    const QDate vandaag = s_.klok.vandaag();
    voerSelectieUit([&](Selectie& sel, const SelectieVoortgang& v) { SelecteerBetaaladvies(s_.database(), c, vandaag, sel, v); });
}

std::optional<KnoppenNaTelling> frmBetaaladvies::knoppenNaTelling(Currency totaal) const
{
    return BetaaladviesKnoppen(totaal, lijst->aantal(), vergrendeld_);
}

// Disabling does not untick the box, so OverzichtCheck_Click does not run and the range texts stay
// as they were for this selection.
void frmBetaaladvies::vergrendelOok() { OverzichtCheck0->setEnabled(false); }

printing::Report& frmBetaaladvies::afdrukRapport() { return *rapport_; }

} // namespace tv::relations
