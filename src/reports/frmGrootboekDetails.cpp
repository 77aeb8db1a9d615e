/*
 * Builds the dialog, reacts to its controls and fills the list with the mutations of one ledger
 * account. The constructor makes and wires the widgets, then runs Form_Load, which picks the
 * account and fills the list through ShowRekening or, for a hand-over, through cmdExecute_Click.
 * Both paths load inside a Run guarded by bezig_, move the lines into model_, store the selection
 * in rapport_ and show the totals with toonCijfers. The Sel flags carry the ticked selections from
 * Usercheck_Click to selectie(). Event handlers go through handel, and RekeningNr_ remembers the
 * account so that the details dialog can be followed by a return to it.
 */
#include "reports/frmGrootboekDetails.h"

#include "common/Run.h"
#include "common/Boekingsperiode.h"
#include "common/Kleuren.h"
#include "common/CodeLijst.h"
#include "common/KeyFilter.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/Documentlijst.h"
#include "reports/GrootboekDetailsRapport.h"
#include "reports/Rapportscherm.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmGrootboekDetails::frmGrootboekDetails(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    auto* hoofd = Rapportscherm(this, "frmGrootboekDetails", QStringLiteral("Grootboekrekening detailgegevens"), "Label2");
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    // The selections.
    auto* sel = Selectieraster(this, boven, "Label5");
    static constexpr std::array<const char*, 4> Bijschriften{"Kostenplaats-selectie:", "Periode-selectie vanaf:",
                                                             "Dagboek-selectie:", "Boekstuk-selectie vanaf:"};
    Selectievakjes(this, sel, Bijschriften, QStringLiteral("Usercheck"), 0, check_,
                   [this](int i, bool aan) { handel("Usercheck_Click", [&] { Usercheck_Click(i, aan); }); });
    // Each combo stands beside its own tick box: combo 0 on row 1, combo 1 on row 3. Both span
    // columns 1 to 3, the width that a from/to pair takes on the rows between.
    for (int i = 0; i < 2; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        combo_[std::size_t(i)] = c;
        sel->addWidget(c, i == 0 ? 1 : 3, 1, 1, 3);
    }
    // The index is the field's fixed place in tekst_: 1 and 2 are the period range, 4 and 5 the
    // document range, 0 and 6 to 10 the statistics. Nothing fills index 3, which stays null, so
    // loops over the fields must name their indices instead of running through the whole array.
    auto nieuwVeld = [&](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        tekst_[std::size_t(i)] = e;
        return e;
    };
    auto* regels = new common::Veldregels(s_, this);
    for (int i : {1, 2, 4, 5}) {
        QLineEdit* e = nieuwVeld(i);
        const int rij = i < 3 ? 2 : 4;
        // Fields 1 and 2 land on row 2, fields 4 and 5 on row 4. The first of a pair takes column
        // 1 and the second column 3, which leaves column 2 for the "t/m:" label.
        sel->addWidget(e, rij, i == 1 || i == 4 ? 1 : 3);
        // A period that is no period of the year keeps the focus in its field; an empty one
        // selects the opening balance.
        regels->bijVerlaten(e, [this, e, i]() -> std::optional<Weigering> {
            // The period is checked before Usertext_LostFocus runs, so a refused value is never
            // copied into the other field of the range. The document fields 4 and 5 skip this
            // check.
            if (i < 3)
                if (std::optional<Weigering> w = PeriodeveldWeigering(e->text()))
                    return w;
            handel("Usertext_LostFocus", [&] { Usertext_LostFocus(i); });
            return std::nullopt;
        });
        // Entering with Tab selects the whole text, so typing replaces it; entering in another way
        // clears the selection.
        common::BijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    }
    for (auto [naam, rij] : {std::pair{"Label4", 2}, std::pair{"Label7", 4}}) {
        auto* l = new QLabel(QStringLiteral("t/m:"), this);
        l->setObjectName(QString::fromUtf8(naam));
        sel->addWidget(l, rij, 2);
    }

    // The statistics.
    auto* stat = new QGridLayout;
    QLabel* label13 = VetLabel(this, QStringLiteral("Statistieken"));
    label13->setObjectName(QStringLiteral("Label13"));
    stat->addWidget(label13, 0, 0, 1, 3);
    // Statistics share tekst_ with the input fields but are read-only; only toonCijfers writes
    // them.
    auto statVeld = [&](int i) {
        QLineEdit* e = nieuwVeld(i);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Kleuren::Rood);
        e->setPalette(p);
        return e;
    };
    auto statLabel = [&](const char* naam, const char* tekst, int rij) {
        auto* l = new QLabel(QString::fromUtf8(tekst), this);
        l->setObjectName(QString::fromUtf8(naam));
        stat->addWidget(l, rij, 0);
    };
    statLabel("Label30", "openingsbalans:", 1);
    stat->addWidget(statVeld(0), 1, 1);
    dcLabel1_ = new QLabel(this);
    dcLabel1_->setObjectName(QStringLiteral("DCLabel1"));
    stat->addWidget(dcLabel1_, 1, 2);
    statLabel("Label6", "debetboeking:", 2);
    stat->addWidget(statVeld(6), 2, 1);
    statLabel("Label8", "creditboeking:", 3);
    stat->addWidget(statVeld(7), 3, 1);
    statLabel("Label9", "saldo rekening:", 4);
    stat->addWidget(statVeld(8), 4, 1);
    dcLabel_ = new QLabel(this);
    dcLabel_->setObjectName(QStringLiteral("DCLabel"));
    stat->addWidget(dcLabel_, 4, 2);
    statLabel("Label10", "aantal posten dt/cr.:", 5);
    auto* aantallen = new QHBoxLayout;
    aantallen->addWidget(statVeld(9));
    aantallen->addWidget(statVeld(10));
    stat->addLayout(aantallen, 5, 1, 1, 2);
    boven->addLayout(stat, 2);

    // The buttons at the right edge.
    Knoppenkolom(this, boven, {{execute_, "cmdExecute", QStringLiteral("&Uitvoeren")},
                               {printen_, "cmdPrinten", QStringLiteral("Af&drukken")},
                               {sluiten_, "cmdClose", QStringLiteral("&Sluiten")}});
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });
    // Closing, or unticking the period box (which empties the range), needs no valid period.
    regels->zonderCheckNaar(sluiten_);
    regels->zonderCheckNaar(check_[1]);

    kopregel_ = VetLabel(this, QString());
    kopregel_->setObjectName(QStringLiteral("lblGrootboekrekening"));
    hoofd->addWidget(kopregel_);
    auto* label14 = new QLabel(QStringLiteral("Boekingsgegevens"), this);
    label14->setObjectName(QStringLiteral("Label14"));
    hoofd->addWidget(label14);

    model_ = new common::RapportLijstModel(s_, GrootboekDetailKolommen(), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwRekeningDetail", model_);
    lijst_->setMinimumSize(common::TwipsNaarPixels(this, 9900), common::TwipsNaarPixels(this, 3500));
    hoofd->addWidget(lijst_, 1);
    // Both signals are needed: clicked also comes for the row that is already current, while
    // currentRowChanged below follows the keyboard. The handler may therefore run twice for one
    // click and must stand repetition.
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { handel("lvwRekeningDetail_Click", [this] { lijstKlik(); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this,
            [this] { handel("lvwRekeningDetail_DblClick", [this] { lijstDubbelKlik(); }); });
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { handel("lvwRekeningDetail_ItemClick", [this] { lijstKlik(); }); });
    // A table's mouse events arrive at its viewport, not at the table itself, so the filter for
    // the right-click menu has to sit there.
    lijst_->viewport()->installEventFilter(this);

    auto* onder = Voortgangsrij(this, hoofd, progress_, "Label11");
    details_ = new QPushButton(QStringLiteral("S&pecificatie..."), this);
    details_->setObjectName(QStringLiteral("cmdDetails"));
    // Without this, Enter in a field of the dialog could press this button.
    details_->setAutoDefault(false);
    details_->setEnabled(false);
    onder->addWidget(details_);
    regels->knop(details_, [this] { handel("cmdDetails_Click", [this] { cmdDetails_Click(); }); });

    menu_ = new QMenu(QStringLiteral("Details"), this);
    menu_->setObjectName(QStringLiteral("mnuDetails"));
    menuDetail_ = menu_->addAction(QStringLiteral("Specificatie journaalpost..."));
    menuDetail_->setObjectName(QStringLiteral("mnuDetail"));
    connect(menuDetail_, &QAction::triggered, this, [this] { handel("mnuDetail_Click", [this] { cmdDetails_Click(); }); });
    toonMenu = [](QMenu& m, const QPoint& p) { m.exec(p); };

    // Must exist before Form_Load, which writes the account and the selection into it, and after
    // model_, which it is built on.
    rapport_ = std::make_unique<GrootboekDetailsRapport>(s_, *model_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmGrootboekDetails::~frmGrootboekDetails() = default;

// Settles which account the form shows, in three outcomes. A hand-over that SeekRekening finds is
// run as a selection; no hand-over shows the current account; an account that cannot be found
// leaves the form open with the run and print buttons disabled.
void frmGrootboekDetails::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    // The fields start in the state that an unticked box gives them, matching the Sel flags, which
    // start false.
    for (int i : {1, 2, 4, 5})
        ZetSelectieveld(tekst_[std::size_t(i)], false);
    installKeyFilter(s_, tekst_[1], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, tekst_[2], QStringLiteral("numeriek"), 2);
    FillCodeCombo(combo_[0], CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
    // No entry chosen, which selectie() passes on as code -1 with an empty text.
    combo_[0]->setCurrentIndex(-1);
    for (QComboBox* c : combo_)
        ZetSelectieveld(c, false);
    installKeyFilter(s_, tekst_[4], QString(), s_.PositiesBoeknr);
    installKeyFilter(s_, tekst_[5], QString(), s_.PositiesBoeknr);

    const std::optional<QString> overdracht = GetmutRekening(s_.overdracht.FormOpdracht);
    bool gevonden = true;
    if (overdracht)
        gevonden = SeekRekening(s_, *overdracht);
    // Without a hand-over the form shows the account RekeningSchema stands on; there must be one.
    if (gevonden && !HuidigeRekening(s_))
        gevonden = false;

    const std::vector<QString> dagboeken = DagboekKeuzes(s_);
    if (!dagboeken.empty()) {
        // The item data counts from 1, so the first journal carries 1. selectie() uses the text of
        // the entry, not this number.
        for (int i = 0; i < int(dagboeken.size()); ++i)
            combo_[1]->addItem(dagboeken[std::size_t(i)], i + 1);
        // Adding items to an empty combo makes the first one current; this takes that choice away
        // again.
        combo_[1]->setCurrentIndex(-1);
        // With the hand-over the selection run below fills the list: the fill of the account
        // would go unseen.
        if (gevonden)
            ShowRekening(!overdracht);
    } else {
        s_.MsgBox(QStringLiteral("De dagboekgegevens zijn niet ingevoerd...verwerking wordt gestopt."),
                  ui::vbExclamation, ProductNaam, this);
        DisableSelecties();
    }

    if (gevonden) {
        // FormOpdracht is read a second time, so the run happens only if the hand-over still
        // stands there. It is then overwritten with the account taken from it, before
        // cmdExecute_Click starts.
        if (overdracht && GetmutRekening(s_.overdracht.FormOpdracht)) {
            s_.overdracht.FormOpdracht = *overdracht;
            cmdExecute_Click();
        }
        // The dereference relies on gevonden, which became false above when there was no current
        // account. RekeningNr_ is kept for cmdDetails_Click, which needs it to find the way back.
        rapport_->rekening = *HuidigeRekening(s_);
        RekeningNr_ = rapport_->rekening.GrootboekReknr;
    } else {
        execute_->setEnabled(false);
        printen_->setEnabled(false);
    }
    SetDefaultPointer();
}

// Does nothing when no account is current. The head line is set first, also when the lines are
// left to a later selection run.
void frmGrootboekDetails::ShowRekening(bool metRegels)
{
    const std::optional<DetailRekening> r = HuidigeRekening(s_);
    if (!r)
        return;
    kopregel_->setText(RekeningKopregel(*r));
    if (!metRegels)
        return;
    // Declared outside the block because the result must outlive the Run, which ends before the
    // list and the figures are touched.
    GrootboekDetailResultaat res;
    {
        // An account of many mutations: the bar moves and the window paints meanwhile.
        common::Run run(this, bezig_, {.uit = {execute_, printen_, sluiten_}, .balk = progress_});
        res = LaadRekening(s_, *r, [&run](int p) { run(p); });
    }
    progress_->setValue(0); // the bar as the window opens
    model_->zet(std::move(res.regels));
    rapport_->selectie = res.selectie;
    toonCijfers(res);
}

// Both callers move r.regels into the model before they come here, so nothing in this method may
// count on the lines still being in r.
void frmGrootboekDetails::toonCijfers(const GrootboekDetailResultaat& r)
{
    const GrootboekDetailStatistiek st = Statistiek(s_, r);
    tekst_[0]->setText(st.openingsbalans);
    tekst_[6]->setText(st.debet);
    tekst_[7]->setText(st.credit);
    tekst_[8]->setText(st.saldo);
    tekst_[9]->setText(st.aantalDebet);
    tekst_[10]->setText(st.aantalCredit);
    dcLabel_->setText(st.dcSaldo);
    dcLabel1_->setText(st.dcOpening);
}

// Takes a snapshot of the controls for one run. Whether a selection applies comes from the Sel
// flags alone; the texts are passed on as they stand, also for a selection that is off.
GrootboekDetailSelectie frmGrootboekDetails::selectie() const
{
    GrootboekDetailSelectie sel;
    sel.kostenplaats = SelKostenplaats;
    // An index below 0 means no choice, for which currentData() has no number to give; -1 marks
    // that case. A chosen entry yields the number stored with it.
    sel.kostenplaatsCode = combo_[0]->currentIndex() < 0 ? -1 : combo_[0]->currentData().toInt();
    sel.kostenplaatsTekst = combo_[0]->currentIndex() < 0 ? QString() : combo_[0]->currentText();
    sel.periode = SelPeriode;
    sel.periodeVan = tekst_[1]->text();
    sel.periodeTm = tekst_[2]->text();
    sel.dagboek = SelDagboek;
    sel.dagboekTekst = combo_[1]->currentIndex() < 0 ? QString() : combo_[1]->currentText();
    sel.boekstuk = SelBoekstuk;
    sel.boekstukVan = tekst_[4]->text();
    sel.boekstukTm = tekst_[5]->text();
    return sel;
}

// Runs the selections over the current account and replaces the list, the figures and the report's
// selection together, so that these three describe the same run.
void frmGrootboekDetails::cmdExecute_Click()
{
    // The OR can only switch a flag on, for a box that is ticked. Switching one off is left to
    // Usercheck_Click.
    SelKostenplaats = SelKostenplaats || check_[0]->isChecked();
    SelPeriode = SelPeriode || check_[1]->isChecked();
    SelDagboek = SelDagboek || check_[2]->isChecked();
    SelBoekstuk = SelBoekstuk || check_[3]->isChecked();
    const std::optional<DetailRekening> r = HuidigeRekening(s_);
    if (!r)
        return;
    // A run handles paint events while it works, so this method could be entered again; a second
    // call ends here before it touches the bar or the list.
    if (bezig_)
        return;
    // The rows are about to be replaced, so the button must not stay enabled for a row of the old
    // list.
    details_->setEnabled(false);
    progress_->setValue(0);
    GrootboekDetailResultaat res;
    {
        // An account of 10^5 mutations takes most of a second: the bar moves and the window
        // paints meanwhile.
        common::Run run(this, bezig_, {.uit = {execute_, printen_, sluiten_}, .balk = progress_});
        res = DraaiSelectie(s_, *r, selectie(), [&run](int p) { run(p); });
    }
    // Repainting is held back while the rows are exchanged, so the table is drawn once with the
    // new content.
    lijst_->setUpdatesEnabled(false);
    model_->zet(std::move(res.regels));
    lijst_->setUpdatesEnabled(true);
    rapport_->selectie = res.selectie;
    toonCijfers(res);
    // After a selection run the bar stays full, unlike in ShowRekening, which puts it back to 0.
    progress_->setValue(100);
}

void frmGrootboekDetails::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmGrootboekDetails::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmGrootboekDetails::cmdDetails_Click()
{
    // A false return ends the handler, with the chart position and the dialog context left as they
    // are.
    if (!OpenDocumentDetails(s_, this, lijst_, *model_, QStringLiteral("Er is geen specificatie beschikbaar voor deze regel.")))
        return;
    // The details may have moved the chart to another account.
    SeekRekening(s_, RekeningNr_);
    s_.overdracht.DialoogContext.clear();
}

// Box 0 governs combo 0, box 1 the fields 1 and 2, box 2 combo 1, and box 3 the fields 4 and 5.
// Unticking also empties the controls, since selectie() would otherwise still pass on the old
// values.
void frmGrootboekDetails::Usercheck_Click(int i, bool aan)
{
    switch (i) {
    case 0:
        ZetSelectieveld(combo_[0], aan);
        if (!aan)
            combo_[0]->setCurrentIndex(-1);
        SelKostenplaats = aan;
        break;
    case 1:
    case 3: {
        QLineEdit* van = tekst_[i == 1 ? 1 : 4];
        QLineEdit* tm = tekst_[i == 1 ? 2 : 5];
        ZetSelectieveld(van, aan);
        ZetSelectieveld(tm, aan);
        if (!aan) {
            van->clear();
            tm->clear();
        }
        (i == 1 ? SelPeriode : SelBoekstuk) = aan;
        break;
    }
    case 2:
        ZetSelectieveld(combo_[1], aan);
        if (!aan)
            combo_[1]->setCurrentIndex(-1);
        SelDagboek = aan;
        break;
    default:
        break;
    }
}

// Leaving a field completes its range: with "3" in the first field and nothing in the second, the
// second becomes "3", a range of one. The order is tested only on leaving the second field, so
// changing the first afterwards raises no message by itself.
void frmGrootboekDetails::Usertext_LostFocus(int i)
{
    const bool periode = i == 1 || i == 2;
    QLineEdit* van = tekst_[periode ? 1 : 4];
    QLineEdit* tm = tekst_[periode ? 2 : 5];
    if (tm->text().isEmpty())
        tm->setText(van->text());
    // Compared as numbers, so 9 comes before 10, which a text comparison would turn round. Equal
    // ends are accepted; 5 to 3 is refused and the second field emptied.
    if ((i == 2 || i == 5) && leadingNumber(tm->text()) < leadingNumber(van->text())) {
        s_.MsgBox(QStringLiteral("Onlogische keuze - opnieuw s.v.p."), ui::vbExclamation, {}, this);
        tm->clear();
        // The focus is still on its way to another control here, so taking it back waits until the
        // event loop runs again. With tm as context the call lapses if the field is destroyed
        // first.
        QTimer::singleShot(0, tm, [tm] { tm->setFocus(); });
    }
}

void frmGrootboekDetails::lijstKlik() { DocumentrijKlik(lijst_, *model_, details_); }

// A double-click on a row with details does the same as the button; the focus moves there first.
void frmGrootboekDetails::lijstDubbelKlik()
{
    if (!DocumentrijDubbelKlik(lijst_, *model_, details_))
        return;
    details_->setFocus(Qt::MouseFocusReason);
    cmdDetails_Click();
}

// No menu without a selected current row. On a line whose period counts as 0 the menu does open,
// but with its entry greyed; period "7" enables it.
void frmGrootboekDetails::lijstRechtsLos(const QPoint& p)
{
    if (model_->aantal() == 0 || !common::HuidigeRijGeselecteerd(lijst_))
        return;
    const QString periode = model_->tekst(lijst_->currentIndex().row(), KolPeriode);
    menuDetail_->setEnabled(leadingNumber(periode) != 0);
    toonMenu(*menu_, p);
}

// The event is passed on to QDialog in either case, so the table still handles the mouse release
// itself.
bool frmGrootboekDetails::eventFilter(QObject* o, QEvent* e)
{
    if (QPoint p; common::IsRechtsLosOpLijst(lijst_, o, e, p))
        handel("lvwRekeningDetail_MouseUp", [&] { lijstRechtsLos(p); });
    return QDialog::eventFilter(o, e);
}

// The combos and range fields need no mention: only Usercheck_Click turns them on, and its boxes
// are disabled here. The listed indices are the statistics fields.
void frmGrootboekDetails::DisableSelecties()
{
    for (QCheckBox* c : check_)
        c->setEnabled(false);
    execute_->setEnabled(false);
    printen_->setEnabled(false);
    for (int i : {0, 6, 7, 8, 9, 10})
        tekst_[std::size_t(i)]->setEnabled(false);
}

void OpenFrmGrootboekDetails(Session& s, QWidget* parent)
{
    // The form lives on the stack, so it and its report are gone when exec() returns.
    frmGrootboekDetails f(s, parent);
    f.exec();
}

} // namespace tv::reports
