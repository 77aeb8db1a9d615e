/*
 * Lets the user choose posted mutations, lists the matches and prints them or opens the details of
 * a listed document. Tick boxes open the selection fields, and rules that run on leaving a field
 * check ranges and dates before the run can use them. cmdExecute_Click gathers the fields into a
 * selection, passes it to DraaiJournaalposten and puts the returned rows in model_ and their row
 * ids in rapport_. The list, the details and the report all work from that one model, so a new run
 * empties it and the row ids together. Printing is possible once a run has completed.
 */
#include "reports/frmJournaalpostenPrinten.h"

#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Selectievelden.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Tekst.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/Documentlijst.h"
#include "reports/JournaalpostenPrintenRapport.h"
#include "reports/Rapportscherm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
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

namespace {

// The lower and upper field of each range: period, document, account.
constexpr std::array<std::pair<int, int>, 3> Bereiken{{{0, 1}, {4, 5}, {6, 7}}};

} // namespace

frmJournaalpostenPrinten::frmJournaalpostenPrinten(Session& s, QWidget* parent)
    : Selectielijstscherm(s, parent, QStringLiteral("JournaalpostenPrinten"))
{
    auto* hoofd = Rapportscherm(this, "frmJournaalpostenPrinten", QStringLiteral("Overzicht journaalposten"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = Selectieraster(this, boven);
    static constexpr std::array<const char*, 6> Bijschriften{"Periode-selectie vanaf:",   "Dagboek-selectie:",
                                                             "Boekstuk-selectie vanaf:",  "Grbreknr.-selectie vanaf:",
                                                             "Boekdatum-selectie vanaf:", "Omschrijving bevat:"};
    // The position of a caption is the number its tick box passes to Usercheck_Click and the index
    // used in selectie(), so the order of the captions cannot change on its own.
    Selectievakjes(this, sel, Bijschriften, QStringLiteral("Usercheck"), 0, check_,
                   [this](int i, bool aan) { handel("Usercheck_Click", [&] { Usercheck_Click(i, aan); }); });
    auto nieuwVeld = [&](const QString& naam) {
        auto* e = new QLineEdit(this);
        e->setObjectName(naam);
        return e;
    };
    auto tm = [&](int rij) { sel->addWidget(new QLabel(QStringLiteral("t/m:"), this), rij, 2); };
    // The rows of the range pairs: period, document, account.
    const std::array<int, 3> bereikRij{1, 3, 4};
    // Fills tekst_ at 0, 1, 4, 5, 6 and 7. Slots 2 and 3 stay null, which is why later loops name
    // their indexes instead of walking the whole array.
    for (std::size_t b = 0; b < Bereiken.size(); ++b) {
        // Named values, not a structured binding: the lambdas below capture them.
        const int van = Bereiken[b].first;
        const int tot = Bereiken[b].second;
        tekst_[std::size_t(van)] = nieuwVeld(QStringLiteral("UserText%1").arg(van));
        tekst_[std::size_t(tot)] = nieuwVeld(QStringLiteral("UserText%1").arg(tot));
        sel->addWidget(tekst_[std::size_t(van)], bereikRij[b], 1);
        tm(bereikRij[b]);
        sel->addWidget(tekst_[std::size_t(tot)], bereikRij[b], 3);
    }
    tekst_[8] = nieuwVeld(QStringLiteral("UserText8"));
    sel->addWidget(tekst_[8], 6, 1, 1, 3);
    dagboek_ = new QComboBox(this);
    dagboek_->setObjectName(QStringLiteral("Usercombo1"));
    sel->addWidget(dagboek_, 2, 1, 1, 3);
    // Both dates share row 5: the lower one in column 1, the upper one in column 3, with the label
    // from tm(5) between them in column 2.
    for (int i = 0; i < 2; ++i) {
        datum_[std::size_t(i)] = nieuwVeld(QStringLiteral("DatumText%1").arg(i));
        sel->addWidget(datum_[std::size_t(i)], 5, i == 0 ? 1 : 3);
    }
    tm(5);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Toon de volgende mutaties:"), this));
    integraal_[0] = new QRadioButton(QStringLiteral("Alle aanwezige mutaties"), this);
    integraal_[1] = new QRadioButton(QStringLiteral("Alleen nieuwe (niet afgedrukte) mutaties"), this);
    for (int i = 0; i < 2; ++i) {
        integraal_[std::size_t(i)]->setObjectName(QStringLiteral("ButtonIntegraal%1").arg(i));
        rechts->addWidget(integraal_[std::size_t(i)]);
    }
    rechts->addStretch(1);
    boven->addLayout(rechts, 2);

    Knoppenkolom(this, boven, {{execute_, "cmdExecute", QStringLiteral("&Uitvoeren")},
                               {printen_, "cmdPrinten", QStringLiteral("Af&drukken")},
                               {sluiten_, "cmdClose", QStringLiteral("&Sluiten")}});

    hoofd->addWidget(new QLabel(QStringLiteral("Resultaat selectie"), this));
    model_ = new common::RapportLijstModel(s_, JournaalpostKolommen(), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwJournaalposten", model_);
    // The list keeps the order of the run: a click on a column head changes nothing.
    lijst_->horizontalHeader()->setSectionsClickable(false);
    lijst_->setMinimumSize(common::TwipsNaarPixels(this, 11900), common::TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { handel("lvwJournaalposten_Click", [this] { DocumentrijKlik(lijst_, *model_, details_); }); });
    // Moving through the list with the arrow keys changes the current row without a click, so this
    // signal gets the same handling as the click above.
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handel("lvwJournaalposten_ItemClick", [this] { DocumentrijKlik(lijst_, *model_, details_); }); });
    // The details open only when DocumentrijDubbelKlik agrees for the row; otherwise the double
    // click ends there.
    connect(lijst_, &QAbstractItemView::doubleClicked, this, [this] {
        handel("lvwJournaalposten_DblClick", [this] {
            if (DocumentrijDubbelKlik(lijst_, *model_, details_))
                cmdDetails_Click();
        });
    });

    auto* onder = Voortgangsrij(this, hoofd, progress_);
    details_ = new QPushButton(QStringLiteral("Specificatie..."), this);
    details_->setObjectName(QStringLiteral("cmdDetails"));
    details_->setAutoDefault(false);
    onder->addWidget(details_);

    // The ranges and dates are checked when left; a refused field keeps the focus. "&Sluiten"
    // clicked leaves without the checks.
    maakVeldregels();
    // Unticking the period box empties the periods: it needs no valid period first.
    regels_->zonderCheckNaar(check_[0]);
    // Both bounds get a check on leaving, but not the same one: the lower bound is copied to its
    // partner, the upper bound is compared with it. The lambdas capture the index by value because
    // they outlive this loop.
    for (const std::pair<int, int>& bereik : Bereiken) {
        const int van = bereik.first;
        const int tot = bereik.second;
        regels_->bijVerlaten(tekst_[std::size_t(van)], [this, van] {
            return handel.check("UserText_LostFocus", [&] { return ondergrensVerlaten(van); });
        });
        regels_->bijVerlaten(tekst_[std::size_t(tot)], [this, tot] {
            return handel.check("UserText_LostFocus", [&] { return bovengrensVerlaten(tot); });
        });
    }
    // These are the text fields that exist; 2 and 3 are null and must stay out of the list.
    for (int i : {0, 1, 4, 5, 6, 7, 8}) {
        QLineEdit* e = tekst_[std::size_t(i)];
        regels_->selecteerBijTab(e);
    }
    for (int i = 0; i < 2; ++i) {
        regels_->bijBinnenkomst(datum_[std::size_t(i)], [this, i](bool tab) {
            handel("DatumText_GotFocus", [&] { datumBinnen(i, tab); });
        });
        // datumVerlaten relies on datumBinnen having run first: entering marks the field as being
        // typed in, and leaving checks it only in that state.
        regels_->bijVerlaten(datum_[std::size_t(i)], [this, i] {
            return handel.check("DatumText_LostFocus", [&] { return datumVerlaten(i); });
        });
    }
    regels_->knop(execute_, handel.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels_->knop(printen_, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(sluiten_, [this] { reject(); });
    regels_->knop(details_, handel.wikkel("cmdDetails_Click", [this] { cmdDetails_Click(); }));

    // The report is given the list's own model, so it has to be created after model_; the call to
    // laden below in turn needs the report.
    rapport_ = std::make_unique<JournaalpostenPrintenRapport>(s_, *model_);
    rapport_->ouder = this;
    laden(*rapport_);
}

frmJournaalpostenPrinten::~frmJournaalpostenPrinten() = default;

void frmJournaalpostenPrinten::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    details_->setEnabled(false);
    // All fields start closed, matching the unticked boxes; Usercheck_Click opens them.
    for (int i : {0, 1, 4, 5, 6, 7, 8})
        ZetSelectieveld(tekst_[std::size_t(i)], false);
    for (QLineEdit* e : datum_)
        ZetSelectieveld(e, false);
    dagboek_->setCurrentIndex(-1);
    ZetSelectieveld(dagboek_, false);
    for (int i : {0, 1})
        installKeyFilter(s_, tekst_[std::size_t(i)], QStringLiteral("numeriek"));
    for (int i : {4, 5})
        installKeyFilter(s_, tekst_[std::size_t(i)], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    for (int i : {6, 7})
        installKeyFilter(s_, tekst_[std::size_t(i)], QStringLiteral("numeriek"), s_.PositiesGrbnr);
    for (QLineEdit* e : datum_)
        installDatumFilter(s_, e); // typed with dashes too, as every date field
    // A fresh form offers only the mutations not yet printed; selectie() reads this same button.
    integraal_[1]->setChecked(true);

    const std::vector<DagboekKeuze> dagboeken = JournaalpostDagboekKeuzes(s_);
    if (!dagboeken.empty()) {
        dagboek_->clear();
        for (const DagboekKeuze& d : dagboeken)
            dagboek_->addItem(d.tekst, d.kode);
        // Qt makes the first item added to an empty combo box current by itself. Going back to -1
        // keeps the journal unchosen until the user picks one.
        dagboek_->setCurrentIndex(-1);
    } else {
        DisableSelectie();
    }
    // A second, separate reason to switch off: journals can exist while nothing has been posted
    // yet. Both tests may call DisableSelectie, and calling it twice does no harm.
    if (!tabellen::HeeftMutaties(s_.database()))
        DisableSelectie();
    SetDefaultPointer();
}

void frmJournaalpostenPrinten::DisableSelectie()
{
    for (int i = 0; i <= 3; ++i)
        check_[std::size_t(i)]->setEnabled(false);
    for (QRadioButton* b : integraal_)
        b->setEnabled(false);
    execute_->setEnabled(false);
    printen_->setEnabled(false);
}

void frmJournaalpostenPrinten::Usercheck_Click(int i, bool aan)
{
    switch (i) {
    case 0:
    case 2:
    case 3: {
        // Boxes 0, 2 and 3 map to entries 0, 1 and 2 of Bereiken. Box 3, for instance, gives entry
        // 2, the fields 6 and 7. Box 1 is the journal and has no pair, hence the step of one.
        const auto [van, tot] = Bereiken[i == 0 ? 0 : std::size_t(i - 1)];
        for (int v : {van, tot}) {
            ZetSelectieveld(tekst_[std::size_t(v)], aan);
            // Unticking empties both bounds, so ticking the box again starts without old values.
            if (!aan)
                tekst_[std::size_t(v)]->clear();
        }
        break;
    }
    case 1:
        // Clears the choice as well, so that a journal picked earlier does not return when the box
        // is ticked again.
        if (!aan)
            dagboek_->setCurrentIndex(-1);
        ZetSelectieveld(dagboek_, aan);
        break;
    case 4:
        for (int d = 0; d < 2; ++d) {
            ZetSelectieveld(datum_[std::size_t(d)], aan);
            if (!aan) {
                datum_[std::size_t(d)]->clear();
                // An emptied date field goes back to its display state, including the longer
                // length limit. datumVerlaten then returns at once for it instead of checking a
                // field that is no longer in use.
                datumWeergave_[std::size_t(d)] = true;
                setKeyFilterMaxLengte(datum_[std::size_t(d)], 11);
            }
        }
        break;
    case 5:
        // The typed text stays.
        ZetSelectieveld(tekst_[8], aan);
        break;
    default:
        break;
    }
}

// The period fields hold a period of the year or nothing (the opening balance); a refused
// period keeps the focus and is not copied.
std::optional<Weigering> frmJournaalpostenPrinten::periodeGeweigerd(int i) const
{
    // Only fields 0 and 1 hold periods. The document and account bounds share the leave handlers
    // but pass here without a check.
    if (i > 1)
        return std::nullopt;
    return PeriodeveldWeigering(tekst_[std::size_t(i)]->text());
}

std::optional<Weigering> frmJournaalpostenPrinten::ondergrensVerlaten(int i)
{
    if (std::optional<Weigering> w = periodeGeweigerd(i))
        return w;
    // The upper bound follows the lower: leaving field 4 with 120 puts 120 in field 5, which
    // selects a single document until the upper bound is changed. Whatever the upper field held is
    // replaced, so a range is entered from low to high.
    tekst_[std::size_t(i + 1)]->setText(tekst_[std::size_t(i)]->text());
    return std::nullopt;
}

std::optional<Weigering> frmJournaalpostenPrinten::bovengrensVerlaten(int i) const
{
    if (std::optional<Weigering> w = periodeGeweigerd(i))
        return w;
    // Compared as numbers, since as text 10 would come before 9. A lower bound of 12 refuses 5 and
    // accepts 12 or 20. The index minus one is the partner because each pair in Bereiken is
    // adjacent.
    if (leadingNumber(tekst_[std::size_t(i)]->text()) < leadingNumber(tekst_[std::size_t(i - 1)]->text())) // the field keeps the focus, empty
        return Weigering{.melding = OnlogischeKeuzeTekst, .icoon = ui::vbOKOnly, .legen = {-1}};
    return std::nullopt;
}

// Turns the field from its display form back to the form in which a date is typed, with the limit
// going from 11 to 8 characters. The cleared flag tells datumVerlaten that there is input to
// check.
void frmJournaalpostenPrinten::datumBinnen(int i, bool tab)
{
    QLineEdit* e = datum_[std::size_t(i)];
    setKeyFilterMaxLengte(e, 8);
    datumWeergave_[std::size_t(i)] = false;
    if (!e->text().isEmpty()) {
        // Set around the rewriting, because datumVerlaten returns without checking while it is on.
        BezigMetVullen_ = true;
        e->setText(ParseDatum(e->text()));
        BezigMetVullen_ = false;
    }
    // Entering with Tab selects the text so that typing replaces it; entering in another way
    // leaves nothing selected.
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

std::optional<Weigering> frmJournaalpostenPrinten::datumVerlaten(int i)
{
    QLineEdit* e = datum_[std::size_t(i)];
    // A field in display form has been checked already. Checking it again would parse the display
    // text as though it had been typed.
    if (BezigMetVullen_ || datumWeergave_[std::size_t(i)])
        return std::nullopt;
    auto weergave = [&] {
        datumWeergave_[std::size_t(i)] = true;
        setKeyFilterMaxLengte(e, 11);
    };
    if (e->text().isEmpty()) {
        // An empty date is accepted, but the field still has to return to its display state for
        // the next entry to start properly.
        weergave();
        return std::nullopt;
    }
    QString invoer = e->text();
    QString genormaliseerd;
    // An invalid date is emptied without a word; the field keeps the focus, still typed in.
    if (!CheckDatum(s_, invoer, genormaliseerd, false))
        return Weigering{.melding = {}, .legen = {-1}};
    // The order matters: the normalised text is put in the field first because the conversion
    // below reads it back from there, and the longer limit is set before the display form is
    // written.
    e->setText(genormaliseerd);
    weergave();
    ToonDatum(e, ConvertDatum(e->text(), true));
    return std::nullopt;
}

// Copies the fields whether or not their box is ticked; the flag beside each value tells if that
// criterion counts. Bounds stay text here, and only the journal code is converted to a number.
JournaalpostSelectie frmJournaalpostenPrinten::selectie() const
{
    JournaalpostSelectie sel;
    sel.alleenNieuwe = integraal_[1]->isChecked();
    sel.periode = check_[0]->isChecked();
    sel.periodeVan = tekst_[0]->text();
    sel.periodeTm = tekst_[1]->text();
    sel.dagboek = check_[1]->isChecked();
    // Without a chosen journal there is no item data to read, so the code keeps the default of the
    // structure.
    if (dagboek_->currentIndex() >= 0)
        sel.dagboekKode = dagboek_->currentData().toInt();
    sel.boekstuk = check_[2]->isChecked();
    sel.boekstukVan = tekst_[4]->text();
    sel.boekstukTm = tekst_[5]->text();
    sel.rekening = check_[3]->isChecked();
    sel.rekeningVan = tekst_[6]->text();
    sel.rekeningTm = tekst_[7]->text();
    sel.datum = check_[4]->isChecked();
    // A date field holds its date once it was left.
    for (int d = 0; d < 2; ++d)
        (d == 0 ? sel.datumVan : sel.datumTm) = VeldDatum(datum_[std::size_t(d)]);
    sel.omschrijving = check_[5]->isChecked();
    sel.omschrijvingBevat = tekst_[8]->text();
    return sel;
}

// Describes the selection in words for the report, for example "van 1 t/m 3" for periods. A
// criterion that is not ticked leaves its text as constructed. Dates appear as the fields show
// them.
JournaalpostSelectieBlok frmJournaalpostenPrinten::selectieBlok() const
{
    JournaalpostSelectieBlok b;
    auto vanTm = [](const QString& van, const QString& tm) {
        return QStringLiteral("van ") + van + QStringLiteral(" t/m ") + tm;
    };
    if (check_[0]->isChecked())
        b.periode = vanTm(tekst_[0]->text(), tekst_[1]->text());
    if (check_[4]->isChecked())
        b.boekdatum = vanTm(datum_[0]->text(), datum_[1]->text());
    if (check_[1]->isChecked())
        b.dagboek = dagboek_->currentIndex() >= 0 ? dagboek_->currentText() : QString();
    if (check_[2]->isChecked())
        b.boekstuk = vanTm(tekst_[4]->text(), tekst_[5]->text());
    if (check_[3]->isChecked())
        b.grbnr = vanTm(tekst_[6]->text(), tekst_[7]->text());
    return b;
}

void frmJournaalpostenPrinten::cmdExecute_Click()
{
    // Taken before the run starts, so that the search works with one fixed set of criteria while
    // the window handles events.
    const JournaalpostSelectie sel = selectie();
    // However the run ends, the form is idle again and can be closed; a failed run leaves
    // nothing to print. The bar follows the run and the window keeps painting meanwhile.
    common::Run run(this, BezigMetSelectie_,
                    {.uit = {execute_}, .balk = progress_, .tussendoor = tussendoor, .achteraf = [] { SetDefaultPointer(); }});
    // Everything belonging to the previous run goes first: details, print button, rows and row
    // ids. If the search then fails, the list is empty and an old result cannot be printed under a
    // new selection.
    details_->setEnabled(false);
    printen_->setEnabled(false);
    model_->leeg();
    rapport_->rowids.clear();
    progress_->setValue(0);
    JournaalpostenLijst lijst = DraaiJournaalposten(s_, sel, [&](int procent) { run(procent); });
    // Painting is held back while the rows are replaced, so the list is redrawn once with the full
    // result.
    lijst_->setUpdatesEnabled(false);
    model_->zet(std::move(lijst.rijen));
    lijst_->setUpdatesEnabled(true);
    // The row ids come from the same result as the rows and have to be replaced with them;
    // otherwise the report would combine the rows of one run with the ids of another.
    rapport_->rowids = std::move(lijst.rowids);
    rapport_->selectie = selectieBlok();
    // Reached only when the search returned normally, since an exception leaves the method
    // earlier. An empty result enables printing too.
    printen_->setEnabled(true);
    progress_->setValue(100);
}

void frmJournaalpostenPrinten::cmdDetails_Click()
{
    OpenDocumentDetails(s_, this, lijst_, *model_, QStringLiteral("Er is geen specificatie beschikbaar voor deze regel."));
}

void frmJournaalpostenPrinten::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void OpenFrmJournaalpostenPrinten(Session& s, QWidget* parent)
{
    // The form lives on the stack: exec() returns when it closes, and its model, report and fields
    // are then destroyed with it.
    frmJournaalpostenPrinten f(s, parent);
    f.exec();
}

} // namespace tv::reports
