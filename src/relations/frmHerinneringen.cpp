/*
 * Collects a list of reminders for a sort order, an optional range and a minimum balance, and
 * prints it. One window serves as two screens: a small one with the selection fields, and a larger
 * one in which pictContainer1 lies over those fields with the result list. cmdExecute_Click fills
 * the list and switches to the result; cmdTerug_Click switches back and leaves fields and list
 * untouched. The report shares the list model and gets its heading from the fields just before
 * each print. bezig_ guards a collection in progress against a second start and against closing.
 */
#include "relations/frmHerinneringen.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Selectievelden.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/HerinneringenRapport.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::relations {

using namespace tv::common;

namespace {


// The window in its two states, in twips.
constexpr int SelectieBreedte = 6750, SelectieHoogte = 3855;
// The result size has to hold pictContainer1 as bouw() places it: 180 + 12255 = 12435 of the 12495
// wide and 600 + 6615 = 7215 of the 7815 high. Enlarging the container means raising these too.
constexpr int ResultaatBreedte = 12495, ResultaatHoogte = 7815;

} // namespace

void OpenFrmHerinneringen(Session& s, QWidget* parent)
{
    frmHerinneringen f(s, parent);
    f.exec();
}

frmHerinneringen::frmHerinneringen(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    // Everything below uses the controls, and the report takes *lijst by reference, so the screen
    // is built first.
    bouw();
    rapport_ = std::make_unique<HerinneringenRapport>(s_, *lijst);
    // Fixed once at opening: a dialog left open past midnight still collects and prints with the
    // date on which it was opened.
    laadDatum_ = s_.klok.vandaag();
    handel("Form_Load", [this] {
        // Without relations there is nothing to select, so the fields and cmdExecute go off; the
        // close button stays usable.
        if (!tabellen::HeeftRelaties(s_.database())) {
            DisableSelectie();
            cmdExecute->setEnabled(false);
        }
    });
    Usercombo0->addItems(SorteervolgordeTeksten());
    Usercombo0->setCurrentIndex(0);
    UserText[2]->setText(FormatDatum(Vandaag(s_)));
    SetDefaultPointer();
}

// Defaulted in this file, where the full HerinneringenRapport type is included, so that rapport_
// can be destroyed.
frmHerinneringen::~frmHerinneringen() = default;

void frmHerinneringen::bouw()
{
    setObjectName(QStringLiteral("frmHerinneringen"));
    setWindowTitle(ProductNaam);
    auto plaats = [&](QWidget* w, int x, int y, int b, int h = 285) { PlaatsTwips(w, x, y, b, h); };
    VastFormulier(this, SelectieBreedte, SelectieHoogte);
    // A label sits 30 twips below the y it is given, so it can be passed the same y as its field:
    // "t/m:" at 1320 lands on 1350, beside a field that starts at 1320.
    auto label = [](QWidget* ouder, const QString& tekst, int x, int y, bool kop = false) {
        return TwipsLabel(ouder, tekst, x, y + 30, kop);
    };
    label(this, QStringLiteral("Overzicht herinneringen / aanmaningen"), 180, 120, true);
    label(this, QStringLiteral("Selectiegegevens"), 180, 600, true);
    label(this, QStringLiteral("Sorteervolgorde:"), 180, 960);
    Usercombo0 = new VergrendelCombo(this);
    Usercombo0->setObjectName(QStringLiteral("Usercombo0"));
    plaats(Usercombo0, 2100, 930, 2000, 315);
    OverzichtCheck0 = new QCheckBox(QStringLiteral("Selectie vanaf:"), this);
    OverzichtCheck0->setObjectName(QStringLiteral("OverzichtCheck0"));
    plaats(OverzichtCheck0, 180, 1320, 1800);
    // The index is the field's meaning throughout: 0 is the start of the range, 1 its end, 2 the
    // date and 3 the minimum balance. The other methods rely on this numbering.
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)] = e;
    }
    plaats(UserText[0], 2100, 1320, 1200);
    label(this, QStringLiteral("t/m:"), 3420, 1320);
    plaats(UserText[1], 3900, 1320, 1200);
    label(this, QStringLiteral("Laatste boekingsdatum:"), 180, 1680);
    plaats(UserText[2], 2100, 1680, 1200);
    label(this, QStringLiteral("Minimum saldo:"), 180, 2040);
    plaats(UserText[3], 2100, 2040, 1200);
    installDatumFilter(s_, UserText[2]);
    installKeyFilter(s_, UserText[3], QStringLiteral("bedrag"));
    // Matches the unticked check box. OverzichtCheck_Click takes over from the first change on; no
    // signal announces the starting state.
    for (int i : {0, 1}) {
        UserText[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(UserText[std::size_t(i)], Knopvlak());
    }
    label(this, QStringLiteral("Progressie:"), 180, 2520);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    plaats(ProgressBar, 2100, 2520, 4380, 255);
    cmdExecute = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    plaats(cmdExecute, 3900, 3000, 1215, 375);
    cmdClose0 = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose0->setObjectName(QStringLiteral("cmdClose0"));
    plaats(cmdClose0, 5265, 3000, 1215, 375);

    pictContainer1 = new QWidget(this);
    pictContainer1->setObjectName(QStringLiteral("pictContainer1"));
    // Without a filled background the selection fields underneath would show through, as they are
    // covered and not hidden.
    pictContainer1->setAutoFillBackground(true);
    plaats(pictContainer1, 180, 600, 12255, 6615);
    label(pictContainer1, QStringLiteral("Resultaat"), 0, 0, true);
    lijst = new RapportLijstModel(s_, HerinneringKolommen(), this);
    lijst->zetVasteVolgorde();
    lvwRel = NieuweRapportLijst(pictContainer1, "lvwRel", lijst);
    plaats(lvwRel, 0, 360, 12075, 5640);
    cmdPrinten = new QPushButton(QStringLiteral("Af&drukken"), pictContainer1);
    cmdPrinten->setObjectName(QStringLiteral("cmdPrinten"));
    plaats(cmdPrinten, 8250, 6150, 1215, 375);
    cmdClose2 = new QPushButton(QStringLiteral("&Sluiten"), pictContainer1);
    cmdClose2->setObjectName(QStringLiteral("cmdClose2"));
    plaats(cmdClose2, 9555, 6150, 1215, 375);
    cmdTerug = new QPushButton(QStringLiteral("&Terug"), pictContainer1);
    cmdTerug->setObjectName(QStringLiteral("cmdTerug"));
    plaats(cmdTerug, 10860, 6150, 1215, 375);
    // Container hidden and cmdTerug disabled is the selection state; cmdTerug_Click restores this
    // same pair.
    pictContainer1->hide();
    cmdTerug->setEnabled(false);
    // Push buttons in a QDialog are auto-default, so Enter in an entry field would press one of
    // them, for instance starting a run.
    for (QPushButton* b : {cmdExecute, cmdClose0, cmdPrinten, cmdClose2, cmdTerug})
        b->setAutoDefault(false);

    connect(OverzichtCheck0, &QCheckBox::toggled, this, [this] { OverzichtCheck_Click(); });
    // The range, the date and the amount when left; a refused field keeps the focus and the
    // click that took it does not act. Either "&Sluiten" leaves without the checks.
    regels_ = new Veldregels(s_, this, cmdClose0, [this] { return bezig_; });
    regels_->zonderCheckNaar(cmdClose2);
    // Turns a field number in a refusal into its widget. totVerlaten needs this, because its
    // refusal also concerns the start field and not just the field being left.
    const auto veld = [this](int i) -> QWidget* { return UserText[std::size_t(i)]; };
    regels_->bijVerlaten(UserText[0], [this] { return vanafVerlaten(); });
    regels_->bijVerlaten(UserText[1], [this] { return totVerlaten(); }, veld);
    regels_->bijVerlaten(UserText[2], [this] { return datumVerlaten(); });
    regels_->bijVerlaten(UserText[3], [this] { return bedragVerlaten(); });
    regels_->bijBinnenkomst(UserText[2], [this](bool tab) { datumBinnen(tab); });
    for (int i : {0, 1, 3})
        regels_->selecteerBijTab(UserText[std::size_t(i)]);
    regels_->knop(cmdExecute, handel.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels_->knop(cmdTerug, [this] { cmdTerug_Click(); });
    regels_->knop(cmdPrinten, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    // Both close buttons go through reject(), so the bezig_ test there covers them as well.
    regels_->knop(cmdClose0, [this] { reject(); });
    regels_->knop(cmdClose2, [this] { reject(); });
}

void frmHerinneringen::DisableSelectie()
{
    ZetUit(Usercombo0);
    for (QLineEdit* e : UserText)
        ZetUit(e);
    OverzichtCheck0->setEnabled(false);
}

HerinneringSelectie frmHerinneringen::Selectie() const
{
    HerinneringSelectie sel;
    // An index of -1, nothing chosen, counts as 0, the first order. cmdExecute_Click refuses that
    // case beforehand.
    sel.volgorde = Sorteervolgorde(qMax(0, Usercombo0->currentIndex()));
    sel.bereik = OverzichtCheck0->isChecked();
    sel.van = UserText[0]->text();
    sel.tot = UserText[1]->text();
    // An empty field leaves sel.minimum at its default, and text that gives no amount becomes a
    // default Currency, so reading the selection never fails on this field.
    if (!UserText[3]->text().isEmpty())
        sel.minimum = VeldBedrag(s_, UserText[3]).value_or(Currency());
    return sel;
}

void frmHerinneringen::OverzichtCheck_Click()
{
    for (int i : {0, 1}) {
        QLineEdit* e = UserText[std::size_t(i)];
        if (OverzichtCheck0->isChecked()) {
            // Which keys the bounds accept, and how many, depends on the sort order at the moment
            // the box is ticked.
            const BereikInvoer b = BereikInvoerVoor(Sorteervolgorde(qMax(0, Usercombo0->currentIndex())), s_.PositiesRelnr);
            e->setReadOnly(false);
            ZetAchtergrond(e, Venster());
            installKeyFilter(s_, e, b.filter, b.maxLengte);
        } else {
            // Emptied as well as locked, so Selectie() passes no leftover bounds once the range is
            // off.
            e->clear();
            e->setReadOnly(true);
            ZetAchtergrond(e, Knopvlak());
            installKeyFilter(s_, e, QString(), 0);
        }
    }
}

// The last booking date entered shows its digits to type over.
void frmHerinneringen::datumBinnen(bool tab)
{
    QLineEdit* e = UserText[2];
    if (!e->text().isEmpty()) {
        e->setText(ParseDatum(e->text()));
        // This limit applies while the date is being edited; datumVerlaten sets it to 0 again
        // before the formatted date is shown.
        setKeyFilterMaxLengte(e, 12);
    }
    // Arriving by Tab selects everything, so typing replaces the date; after a mouse click nothing
    // is selected and single digits can be corrected.
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// "Selectie vanaf:" is copied into an empty "t/m".
std::optional<Weigering> frmHerinneringen::vanafVerlaten()
{
    // A start of 200 with an empty end becomes 200 t/m 200. An end that is already filled in is
    // kept, and the two are compared only when the end field is left.
    if (UserText[1]->text().isEmpty())
        UserText[1]->setText(UserText[0]->text());
    return std::nullopt;
}

// A "t/m" before the start: both emptied, the focus in the start.
std::optional<Weigering> frmHerinneringen::totVerlaten()
{
    // Spaces are removed from copies, because text() returns its result by value: "1 200" is
    // compared as "1200" while the field keeps what was typed.
    return BereikWeigering(UserText[0]->text().remove(u' '), UserText[1]->text().remove(u' '), 0);
}

std::optional<Weigering> frmHerinneringen::datumVerlaten()
{
    QLineEdit* e = UserText[2];
    setKeyFilterMaxLengte(e, 0);
    QString invoer = e->text();
    QString resultaat;
    // An empty date is accepted and stays empty.
    if (invoer.isEmpty())
        return std::nullopt;
    // A check that succeeds but yields no date is refused just like a failed one, so ConvertDatum
    // below gets a non-empty text.
    if (!CheckDatum(s_, invoer, resultaat, true) || resultaat.isEmpty())
        return Weigering{.melding = QStringLiteral("onjuiste datum ingegevens!"), .icoon = ui::vbCritical, .legen = {-1}};
    ToonDatum(e, ConvertDatum(resultaat, true));
    return std::nullopt;
}

std::optional<Weigering> frmHerinneringen::bedragVerlaten()
{
    QLineEdit* e = UserText[3];
    // Rewrites the amount in the display format. Text that gives no amount is replaced by a
    // default Currency and not refused, so this field does not hold the focus.
    if (!e->text().isEmpty())
        ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
    return std::nullopt;
}

void frmHerinneringen::cmdExecute_Click()
{
    // A second click during a collection is dropped, since both runs would fill the same list and
    // progress bar.
    if (bezig_)
        return;
    if (Usercombo0->currentIndex() < 0) {
        s_.MsgBox(QStringLiteral("U dient de sorteervolgorde nog te bepalen..."), ui::vbExclamation, {}, this);
        Usercombo0->setFocus();
        return;
    }
    // Created after the order check, so a refusal returns without starting a run. It gets bezig_,
    // the flag that reject and closeEvent test, and as a local it is also cleaned up when the
    // collection throws.
    common::Run run(this, bezig_, {.balk = ProgressBar});
    // The callback below caps progress at the top of the bar's range: a reported 104 is passed on
    // as 100.
    ProgressBar->setValue(0);
    // A failure leaves the previous list as it was.
    std::vector<LijstRij> rijen = CollectReminders(s_, s_.database(), Selectie(), laadDatum_,
                                                   [&](int procent) { run(qMin(procent, 100)); });
    lijst->zet(std::move(rijen));
    ProgressBar->setValue(0);
    // Painting is held back until the window has its new size and place, so the steps in between
    // do not flicker past.
    setUpdatesEnabled(false);
    setFixedSize(TwipsNaarPixels(this, ResultaatBreedte), TwipsNaarPixels(this, ResultaatHoogte));
    if (const QScreen* sc = screen()) {
        // Centred across the screen, with a third of the spare height above: a window 600 high on
        // 1080 available gets 160 above and 320 below. Adding r.x() and r.y() keeps it on its own
        // screen when that one does not start at 0,0.
        const QRect r = sc->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 3);
    }
    setUpdatesEnabled(true);
    cmdTerug->setEnabled(true);
    pictContainer1->show();
    pictContainer1->raise();
    run.pomp();
}

void frmHerinneringen::cmdTerug_Click()
{
    // The reverse of the switch in cmdExecute_Click, except that the small window is centred
    // vertically too, with half the spare height above. The list is not emptied; the next
    // successful run replaces it.
    setUpdatesEnabled(false);
    setFixedSize(TwipsNaarPixels(this, SelectieBreedte), TwipsNaarPixels(this, SelectieHoogte));
    if (const QScreen* sc = screen()) {
        const QRect r = sc->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
    pictContainer1->hide();
    cmdTerug->setEnabled(false);
    setUpdatesEnabled(true);
}

void frmHerinneringen::cmdPrinten_Click()
{
    // Set again for every print, as the fields can have changed since the last one. The minimum
    // goes along twice: as an amount inside Selectie() and as the text in the field.
    rapport_->kop = {Selectie(), UserText[3]->text(), UserText[2]->text(), laadDatum_};
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

// Prints without the print dialog of cmdPrinten_Click, and fills the heading itself so that it
// does not depend on that method having run. Nothing is collected here: the rows are those lijst
// holds at that moment.
void frmHerinneringen::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    rapport_->kop = {Selectie(), UserText[3]->text(), UserText[2]->text(), laadDatum_};
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// Escape ends up here too. During a collection the request is ignored, because the run still uses
// this dialog's progress bar and list.
void frmHerinneringen::reject()
{
    if (bezig_)
        return;
    QDialog::reject();
}

void frmHerinneringen::closeEvent(QCloseEvent* e)
{
    if (bezig_) {
        // Ignoring the event keeps the window open when it is closed from the title bar during a
        // run; the user has to close it again afterwards.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace tv::relations
