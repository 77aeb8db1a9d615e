/*
 * Runs the screen that selects booking lines by amount, date and cost centre, lists them and
 * offers details, recap and print. The constructor builds the widgets and ties them to their
 * handlers; leaving a field turns its text into a stored bound, and cmdExecute_Click gathers the
 * bounds and ticks into one selection for DraaiBoekingsoverzicht. The rows go to the model, the
 * totals, cost centre text and recap to the report's stand, from which the recap and print buttons
 * work later. Print and recap are therefore switched off when a run starts and on again by its
 * outcome.
 */
#include "reports/frmBoekingsoverzicht.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Selectievelden.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/Documentlijst.h"
#include "reports/Rapportscherm.h"
#include "reports/frmBoekingsregelsRecap.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

// The order matters: the field rules need the widgets, the report needs the model, and laden comes
// last, when everything Form_Load touches exists.
frmBoekingsoverzicht::frmBoekingsoverzicht(Session& s, QWidget* parent)
    : Selectielijstscherm(s, parent, QStringLiteral("Boekingsoverzicht"))
{
    auto* hoofd = Rapportscherm(this, "frmBoekingsoverzicht", QStringLiteral("Overzicht boekingsregels grootboekmutaties"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = Selectieraster(this, boven);
    static constexpr std::array<const char*, 3> Bijschriften{"Bedrag selectie vanaf:", "Datum selectie vanaf:",
                                                             "Kostenplaats selectie:"};
    Selectievakjes(this, sel, Bijschriften, QStringLiteral("Check"), 1, check_,
                   [this](int i, bool aan) { handel("Check_Click", [&] { Check_Click(i + 1, aan); }); });
    // Fields 0 and 1 are the amount bounds on grid row 1, fields 2 and 3 the date bounds on row 2;
    // an even number is the lower bound in column 1, an odd one the upper bound in column 3.
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        tekst_[std::size_t(i)] = e;
        sel->addWidget(e, i / 2 + 1, i % 2 == 0 ? 1 : 3);
    }
    for (int rij : {1, 2})
        sel->addWidget(new QLabel(QStringLiteral("t/m:"), this), rij, 2);
    kostenplaats_ = new QComboBox(this);
    kostenplaats_->setObjectName(QStringLiteral("Usercombo0"));
    sel->addWidget(kostenplaats_, 3, 1, 1, 3);

    auto* pres = new QVBoxLayout;
    pres->addWidget(new QLabel(QStringLiteral("Presentatie:"), this));
    presentatie_[1] = new QRadioButton(QStringLiteral("Gecomprimeerde gegevens."), this);
    presentatie_[0] = new QRadioButton(QStringLiteral("Uitgebreide gegevens."), this);
    // Index 1, the compressed presentation, is placed above index 0. Form_Load and
    // cmdExecute_Click go by the index, so a change of the order on screen must leave it alone.
    for (int i : {1, 0}) {
        presentatie_[std::size_t(i)]->setObjectName(QStringLiteral("PresentatieButton%1").arg(i));
        pres->addWidget(presentatie_[std::size_t(i)]);
        // A click on either presentation leaves the recap of the list on screen unreachable.
        connect(presentatie_[std::size_t(i)], &QRadioButton::clicked, this, [this] { recap_->setEnabled(false); });
    }
    pres->addStretch(1);
    boven->addLayout(pres, 2);

    Knoppenkolom(this, boven, {{execute_, "cmdExecute", QStringLiteral("&Uitvoeren")},
                               {details_, "cmdDetails", QStringLiteral("S&pecificatie")},
                               {recap_, "cmdRecap", QStringLiteral("&Recapitulatie")},
                               {printen_, "cmdPrinten", QStringLiteral("&Afdrukken")},
                               {sluiten_, "cmdClose", QStringLiteral("&Sluiten")}});
    // The amounts and dates are checked when left; a refused date keeps the focus.
    // "&Sluiten" clicked leaves without the checks.
    maakVeldregels();
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = tekst_[std::size_t(i)];
        if (i < 2) {
            regels_->bijVerlaten(e, [this, i] { return handel.check("Usertext_Validate", [&] { return bedragVerlaten(i); }); });
        } else {
            regels_->bijBinnenkomst(e, [this, i](bool) { handel("Usertext_GotFocus", [&] { datumBinnen(i); }); });
            regels_->bijVerlaten(e, [this, i] { return handel.check("Usertext_Validate", [&] { return datumVerlaten(i); }); });
        }
    }
    regels_->knop(execute_, handel.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels_->knop(details_, handel.wikkel("cmdDetails_Click", [this] { cmdDetails_Click(); }));
    regels_->knop(recap_, handel.wikkel("cmdRecap_Click", [this] { cmdRecap_Click(); }));
    regels_->knop(printen_, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(sluiten_, [this] { reject(); });

    model_ = new common::RapportLijstModel(s_, BoekingsKolommen(false, s_.ScrollbalkBreedte), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwBoekingen", model_);
    lijst_->setMinimumSize(common::TwipsNaarPixels(this, 10500), common::TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { handel("lvwBoekingen_Click", [this] { DocumentrijKlik(lijst_, *model_, details_); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this, [this] {
        handel("lvwBoekingen_DblClick", [this] {
            if (DocumentrijDubbelKlik(lijst_, *model_, details_))
                cmdDetails_Click();
        });
    });

    // The progress panel over the list while a run reads.
    paneel_ = common::NieuwVoortgangsPaneel(this, progress_);

    // The report is handed the model itself. As a member it is destroyed before the base class
    // deletes the window's child objects, the model among them, so the report is gone first.
    rapport_ = std::make_unique<BoekingsoverzichtRapport>(s_, *model_);
    toonRecap = [](frmBoekingsregelsRecap& f) { f.exec(); };

    laden(*rapport_);
}

frmBoekingsoverzicht::~frmBoekingsoverzicht() = default;

// Sets the idle state: nothing to print, specify or recap, and the criteria closed until their box
// is ticked.
void frmBoekingsoverzicht::Form_Load()
{
    SetFormLines(this);
    printen_->setEnabled(false);
    details_->setEnabled(false);
    recap_->setEnabled(false);
    presentatie_[1]->setChecked(true);
    for (QLineEdit* e : tekst_)
        ZetVeldOpen(e, false);
    ZetVeldOpen(kostenplaats_, false);
    for (int i : {2, 3})
        installDatumFilter(s_, tekst_[std::size_t(i)]); // typed with dashes too, as every date field
    for (int i : {0, 1})
        installKeyFilter(s_, tekst_[std::size_t(i)], QStringLiteral("bedrag"));
    // Without mutations there is nothing to select: the run, the tick boxes and the presentations
    // go off, and the fields stay closed because no box can be ticked to open them.
    if (!tabellen::HeeftMutaties(s_.database())) {
        execute_->setEnabled(false);
        for (QCheckBox* c : check_)
            c->setEnabled(false);
        for (QRadioButton* b : presentatie_)
            b->setEnabled(false);
    }
    FillCodeCombo(kostenplaats_, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
    kostenplaats_->setCurrentIndex(-1);
    BezigMetSelectie_ = false;
}

// Box 1 governs fields 0 and 1, box 2 fields 2 and 3, box 3 the cost centre. Ticking and unticking
// both empty the text fields; the stored bounds are reset separately, as clearing a field does not
// pass through its leave check.
void frmBoekingsoverzicht::Check_Click(int i, bool aan)
{
    if (i == 1 || i == 2) {
        for (int v : {2 * (i - 1), 2 * (i - 1) + 1}) {
            tekst_[std::size_t(v)]->clear();
            ZetVeldOpen(tekst_[std::size_t(v)], aan);
        }
        // Emptied fields select as fields never filled in: the bounds go back with them.
        if (i == 1) {
            BedragVanaf_ = {};
            BedragTotEnMet_ = {};
        } else {
            DatumVanaf_.clear();
            DatumTotEnMet_.clear();
        }
        return;
    }
    if (!aan)
        kostenplaats_->setCurrentIndex(-1);
    ZetVeldOpen(kostenplaats_, aan);
}

// Never refuses: text that gives no amount counts as zero, which is then shown and stored as the
// bound. A read-only field belongs to an unticked box and is passed over, so that it does not fill
// with a zero.
std::optional<Weigering> frmBoekingsoverzicht::bedragVerlaten(int i)
{
    QLineEdit* e = tekst_[std::size_t(i)];
    if (e->isReadOnly())
        return std::nullopt;
    const Currency bedrag = VeldBedrag(s_, e).value_or(Currency());
    ToonBedrag(s_, e, bedrag);
    (i == 0 ? BedragVanaf_ : BedragTotEnMet_) = bedrag;
    return std::nullopt;
}

// Puts the date back in its typing form, limited to 8 characters, and proposes today in an empty
// field; leaving that untouched makes today the bound. The text is selected so that typing
// replaces it.
void frmBoekingsoverzicht::datumBinnen(int i)
{
    QLineEdit* e = tekst_[std::size_t(i)];
    if (e->isReadOnly())
        return;
    setKeyFilterMaxLengte(e, 8);
    if (!e->text().isEmpty())
        e->setText(ParseDatum(e->text()));
    if (e->text().isEmpty())
        e->setText(ConvertDatum(Vandaag(s_), false));
    e->selectAll();
}

// The counterpart of datumBinnen: the checked date goes from typing form to display form, with the
// length limit widened to 11 before ToonDatum fills it in. The bound is kept in the storage form
// made by ConvertDatum, or empty for an empty date. A refusal returns before the bound is changed.
std::optional<Weigering> frmBoekingsoverzicht::datumVerlaten(int i)
{
    QLineEdit* e = tekst_[std::size_t(i)];
    if (e->isReadOnly())
        return std::nullopt;
    QString invoer = e->text();
    QString genormaliseerd;
    if (!CheckDatum(s_, invoer, genormaliseerd, false)) // the field keeps the focus, empty
        return Weigering{.melding = QStringLiteral("Er is geen correcte boekingsdatum ingegeven."), .legen = {-1}};
    e->setText(genormaliseerd);
    setKeyFilterMaxLengte(e, 11);
    const QString opslag = genormaliseerd.isEmpty() ? QString() : ConvertDatum(genormaliseerd, true);
    ToonDatum(e, opslag);
    (i == 2 ? DatumVanaf_ : DatumTotEnMet_) = opslag;
    return std::nullopt;
}

void frmBoekingsoverzicht::cmdExecute_Click()
{
    // The run lets events through, so a second click can arrive while the first is still reading.
    if (BezigMetSelectie_)
        return;
    BoekingsSelectie sel;
    sel.uitgebreid = !presentatie_[1]->isChecked();
    sel.bedrag = check_[0]->isChecked();
    sel.bedragVanaf = BedragVanaf_;
    sel.bedragTotEnMet = BedragTotEnMet_;
    sel.datum = check_[1]->isChecked();
    sel.datumVanaf = DatumVanaf_;
    sel.datumTotEnMet = DatumTotEnMet_;
    sel.kostenplaats = check_[2]->isChecked();
    // Code 0 stands for no cost centre chosen, which can happen with the box ticked.
    sel.kostenplaatsCode = kostenplaats_->currentIndex() < 0 ? 0 : kostenplaats_->currentData().toInt();

    // However the run ends, the form is idle again and can be closed; a failed run leaves
    // nothing to print or recap. The bar follows the run and the window keeps painting.
    common::Run run(this, BezigMetSelectie_,
                    {.balk = progress_, .tussendoor = tussendoor, .achteraf = [this] {
                         paneel_->hide();
                         lijst_->setUpdatesEnabled(true);
                         SetDefaultPointer();
                     }});
    // Switched off only once run exists, because its closing step is what switches the updates on
    // again.
    lijst_->setUpdatesEnabled(false);
    // The columns change with the presentation; a list that keeps its columns keeps its sort.
    if (int(model_->kolommen().size()) != (sel.uitgebreid ? int(AantalBoekingUitgebreidKolommen) : int(AantalBoekingCompactKolommen)))
        model_->zetKolommen(BoekingsKolommen(sel.uitgebreid, s_.ScrollbalkBreedte));
    else
        model_->leeg();
    details_->setEnabled(false);
    printen_->setEnabled(false);
    recap_->setEnabled(false);
    paneel_->show();
    paneel_->raise();
    paneel_->repaint();
    // Lets the panel appear before the reading starts to occupy the thread.
    run.pomp();
    progress_->setValue(0);
    ZetKolomBreedtes(lijst_);

    BoekingsResultaat res = DraaiBoekingsoverzicht(s_, sel, [&](int procent) { run(procent); });
    // Asked before the rows are moved into the model, after which res.rijen can no longer tell.
    const bool leeg = res.rijen.empty();
    model_->zet(std::move(res.rijen));
    // What the print and the recap need besides the rows is kept here, from the same run as the
    // list; later changes to the fields do not reach it.
    BoekingsoverzichtStand& st = rapport_->stand;
    st.uitgebreid = sel.uitgebreid;
    st.kostenplaatsRegel = sel.kostenplaats;
    st.kostenplaatsTekst = res.kostenplaatsTekst;
    st.totaalDebet = res.totaalDebet;
    st.totaalCredit = res.totaalCredit;
    st.recap = res.recap;
    if (!leeg) {
        printen_->setEnabled(true);
        recap_->setEnabled(!sel.uitgebreid);
    }
    progress_->setValue(100);
}

void frmBoekingsoverzicht::cmdDetails_Click()
{
    OpenDocumentDetails(s_, this, lijst_, *model_, QStringLiteral("Er is geen specificatie beschikbaar voor deze regel!"));
}

void frmBoekingsoverzicht::cmdRecap_Click()
{
    // The window is a local object, so toonRecap must be finished with it when it returns.
    frmBoekingsregelsRecap f(s_, rapport_->stand.recap, this);
    toonRecap(f);
}

void frmBoekingsoverzicht::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void OpenFrmBoekingsoverzicht(Session& s, QWidget* parent)
{
    // exec returns when the window closes, so the local form lasts exactly as long as it is shown,
    // and its list and report go with it.
    frmBoekingsoverzicht f(s, parent);
    f.exec();
}

} // namespace tv::reports
