/*
 * Selects lines of the invoice history by kind, order, range and filters, and shows them in a list
 * or hands them to the print dialog. The constructor builds the controls and the list model, gives
 * the report callbacks that read those controls at the moment of printing, and then loads the
 * choices. Selectie() turns the controls into one value that both the list fill and the copy
 * invoices use. The flag bezig_, handed to Run during a fill, makes the buttons and both ways of
 * closing do nothing until the fill has ended.
 */
#include "invoicing/frmOverzichtFaktuurHistorie.h"

#include "common/CodeLijst.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Selectievelden.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Artikelen.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "invoicing/FaktuurHistorieRapport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// The form's size in twips, the unit of the coordinates in bouw(). The list ends at 180 + 11280 =
// 11460 across and 2880 + 5100 = 7980 down, which leaves 180 free at the right and at the bottom.
constexpr int Breedte = 11640, Hoogte = 8160;

} // namespace

void OpenFrmOverzichtFaktuurHistorie(Session& s, QWidget* parent)
{
    frmOverzichtFaktuurHistorie f(s, parent);
    f.exec();
}

frmOverzichtFaktuurHistorie::frmOverzichtFaktuurHistorie(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    // The controls must exist first: the report takes a reference to *lijst_, and its callbacks
    // and Form_Load read the combos that bouw() creates.
    bouw();
    rapport_ = std::make_unique<FaktuurHistorieRapport>(s_, *lijst_);
    rapport_->soortTekst = [this] { return Usercombo[0]->currentText(); };
    rapport_->volgordeTekst = [this] { return Usercombo[1]->currentText(); };
    rapport_->soort = [this] { return Usercombo[0]->currentIndex(); };
    rapport_->volgorde = [this] { return Usercombo[1]->currentIndex(); };
    rapport_->vul = [this] { FillHistorieList(true); };
    // Copies are printed from the selection as it stands when the print starts, with the VAT table
    // and option that Form_Load read.
    rapport_->kopieen = [this](printing::PrintService& p) {
        PrintKopieFakturen(p, s_, Selectie(), btw_, btwOptie_);
        cmdExecute->setEnabled(false);
    };
    handel("Form_Load", [this] { Form_Load(); });
}

// The destructor stands here because the header only forward-declares FaktuurHistorieRapport, and
// the unique_ptr needs the complete type to delete it.
frmOverzichtFaktuurHistorie::~frmOverzichtFaktuurHistorie() = default;

void frmOverzichtFaktuurHistorie::bouw()
{
    setObjectName(QStringLiteral("frmOverzichtFaktuurHistorie"));
    setWindowTitle(ProductNaam);
    VastFormulier(this, Breedte, Hoogte);
    auto label = [&](const QString& tekst, int x, int y, bool kop = false) { return TwipsLabel(this, tekst, x, y + 30, kop); };
    auto combo = [&](int i, int x, int y, int b) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        c->setEditable(false);
        PlaatsTwips(c, x, y, b, 315);
        Usercombo[std::size_t(i)] = c;
        return c;
    };
    auto vink = [&](int i, const QString& tekst, int x, int y, int b) {
        auto* c = new QCheckBox(tekst, this);
        c->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
        PlaatsTwips(c, x, y, b, 285);
        OverzichtCheck[std::size_t(i)] = c;
        // The signal clicked comes from the user only, not from setChecked. Code that ticks a box
        // must therefore call OverzichtCheck_Click itself, as SoortOfVolgorde_Click does.
        connect(c, &QCheckBox::clicked, this, [this, i] { handel("OverzichtCheck_Click", [this, i] { OverzichtCheck_Click(i); }); });
        return c;
    };
    label(QStringLiteral("Overzicht van historische factuurgegevens"), 180, 120, true);
    label(QStringLiteral("Selectiegegevens"), 180, 540, true);
    label(QStringLiteral("Soort overzicht:"), 180, 900);
    combo(0, 1950, 870, 2700);
    label(QStringLiteral("Sorteervolgorde:"), 180, 1260);
    combo(1, 1950, 1230, 2700);
    vink(0, QStringLiteral("Selectie vanaf:"), 180, 1620, 1700);
    for (int i : {0, 1}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setReadOnly(true);
        ZetAchtergrond(e, Knopvlak());
        Usertext[std::size_t(i)] = e;
    }
    PlaatsTwips(Usertext[0], 1950, 1620, 1140, 285);
    label(QStringLiteral("t/m:"), 3150, 1620);
    PlaatsTwips(Usertext[1], 3510, 1620, 1140, 285);

    vink(4, QStringLiteral("Artikelnr.:"), 4950, 900, 1850);
    combo(6, 6900, 870, 3000);
    vink(1, QStringLiteral("Artikelgroepcode:"), 4950, 1260, 1850);
    combo(2, 6900, 1230, 3000);
    vink(2, QStringLiteral("Rayoncode:"), 4950, 1620, 1850);
    combo(3, 6900, 1590, 3000);
    vink(3, QStringLiteral("Vert. code:"), 4950, 1980, 1850);
    combo(4, 6900, 1950, 3000);

    auto knop = [&](const char* naam, const QString& tekst, int y) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setAutoDefault(false);
        PlaatsTwips(b, 10200, y, 1260, 375);
        return b;
    };
    cmdExecute = knop("cmdExecute", QStringLiteral("&Uitvoeren"), 870);
    cmdPrinten = knop("cmdPrinten", QStringLiteral("Af&drukken"), 1320);
    cmdCancel = knop("cmdCancel", QStringLiteral("&Sluiten"), 1770);

    label(QStringLiteral("Resultaat van selectie"), 180, 2520, true);
    // The model starts without columns; FillHistorieList gives it the columns that belong to the
    // chosen kind.
    lijst_ = new RapportLijstModel(s_, {}, this);
    lvwHistorie = NieuweLijst(this, "lvwHistorie", lijst_);
    PlaatsTwips(lvwHistorie, 180, 2880, 11280, 5100);

    regels_ = new Veldregels(s_, this, cmdCancel, [this] { return bezig_; });
    Bereikregels(*regels_, Usertext[0], Usertext[1]);
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdPrinten, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels_->knop(cmdCancel, [this] { reject(); });
    for (int i : {0, 1})
        connect(Usercombo[std::size_t(i)], &QComboBox::activated, this,
                [this] { handel("Usercombo_Click", [this] { SoortOfVolgorde_Click(); }); });
}

void frmOverzichtFaktuurHistorie::Form_Load()
{
    Wachtpointer z;
    SetFormLines(this);
    cmdPrinten->setEnabled(false);
    db::Database& d = s_.database();
    if (!tabellen::HeeftFaktuurHistorie(d)) {
        DisableSelectie();
        geenKeuze_ = GeenHistorieMelding;
    }
    Usercombo[0]->addItems(HistorieSoortTeksten());
    Usercombo[1]->addItems(HistorieVolgordeTeksten());
    // Filling an empty combo box selects its first item. The index goes back to -1 so that the
    // user has to choose, which ontbrekendeKeuze checks.
    Usercombo[0]->setCurrentIndex(-1);
    Usercombo[1]->setCurrentIndex(-1);
    FillCodeCombo(Usercombo[2], CodeLijstPad(s_, QStringLiteral("artgrpkd.dat")), 25, false);
    FillCodeCombo(Usercombo[3], CodeLijstPad(s_, QStringLiteral("rayonkd.dat")), 25, false);
    FillCodeCombo(Usercombo[4], CodeLijstPad(s_, QStringLiteral("vertkd.dat")), 25, false);
    // The filter combos stay closed until their check box is ticked. Number 5 is left out because
    // that slot of the array holds no control.
    for (int i : {2, 3, 4, 6}) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        Usercombo[std::size_t(i)]->setEnabled(false);
    }
    {
        const auto u = tabellen::LeesUserGegevens(d);
        btwOptie_ = u.BTWOptie;
    }
    const std::vector<tabellen::BTWKoderingRij> codes = tabellen::LeesBTWKoderingen(d);
    btw_ = BtwTabel::uit(codes);
    // Without VAT codes an administration that uses VAT cannot copy its invoices.
    if (codes.empty() && btwOptie_ && !geenKeuze_) {
        // The condition above keeps an earlier reason: without any history the user is told about
        // that and not about the VAT codes.
        DisableSelectie();
        geenKeuze_ = GeenBtwKodesHistorieMelding;
    }
}

void frmOverzichtFaktuurHistorie::DisableSelectie()
{
    // Slot 5 is never filled and stays null, hence the test here; the arrays of text fields and
    // check boxes have no such gap.
    for (QComboBox* c : Usercombo)
        if (c)
            ZetUit(c);
    for (QLineEdit* e : Usertext)
        ZetUit(e);
    for (QCheckBox* c : OverzichtCheck)
        c->setEnabled(false);
}

HistorieSelectie frmOverzichtFaktuurHistorie::Selectie() const
{
    HistorieSelectie sel;
    sel.soort = Usercombo[0]->currentIndex();
    sel.volgorde = Usercombo[1]->currentIndex();
    sel.bereik = OverzichtCheck[0]->isChecked();
    sel.van = Usertext[0]->text();
    sel.tm = Usertext[1]->text();
    // An unticked box gives no value, so the filter is off. A ticked one gives a code of at least
    // 0: a result of -1 becomes 0.
    auto kode = [&](int check, int combo) -> std::optional<int> {
        if (!OverzichtCheck[std::size_t(check)]->isChecked())
            return std::nullopt;
        return qMax(0, GetCodeComboValue(Usercombo[std::size_t(combo)], 0));
    };
    sel.artGroep = kode(1, 2);
    sel.rayonKode = kode(2, 3);
    sel.vertKode = kode(3, 4);
    // The number comes from the item's data, which OverzichtCheck_Click sets to the trimmed
    // article number. Ticked without a choice, the filter gets an empty number.
    if (OverzichtCheck[4]->isChecked())
        sel.artikel = Usercombo[6]->currentIndex() < 0 ? QString() : Usercombo[6]->currentData().toString();
    return sel;
}

void frmOverzichtFaktuurHistorie::SoortOfVolgorde_Click()
{
    if (Usercombo[0]->currentIndex() != SoortKopie)
        return;
    // The copies go by a range of invoice numbers, so this kind forces both the order and the
    // range. The order must be set before OverzichtCheck_Click(0) runs, because that call takes
    // the length of the range fields from it.
    Usercombo[1]->setCurrentIndex(OpFactuurnummer);
    if (!OverzichtCheck[0]->isChecked())
        OverzichtCheck[0]->setChecked(true);
    OverzichtCheck_Click(0);
    Usertext[0]->setFocus();
}

void frmOverzichtFaktuurHistorie::OverzichtCheck_Click(int i)
{
    const bool aan = OverzichtCheck[std::size_t(i)]->isChecked();
    if (i == 0) {
        for (QLineEdit* e : Usertext) {
            if (aan) {
                e->setReadOnly(false);
                ZetAchtergrond(e, Kleuren::Venster);
                // The length follows the sort order that is chosen at this moment. Without a
                // length the fields accept free text: no filter kind and a limit of 0.
                const std::optional<int> lengte = HistorieBereikLengte(s_, Usercombo[1]->currentIndex());
                installKeyFilter(s_, e, lengte ? QStringLiteral("numeriek") : QString(), lengte.value_or(0));
            } else {
                e->clear();
                e->setReadOnly(true);
                ZetAchtergrond(e, Knopvlak());
                installKeyFilter(s_, e, QString(), 0);
            }
        }
        return;
    }
    // Check boxes 1, 2 and 3 belong to combos 2, 3 and 4, and box 4 to combo 6. Selectie() uses
    // the same pairs, so a change here must be made there too.
    QComboBox* c = Usercombo[std::size_t(i == 4 ? 6 : i + 1)];
    // The articles are read again at each tick, so the list shows the table as it is now. The
    // index is then reset because the first item added became the current one.
    if (i == 4 && aan) {
        c->clear();
        for (const tabellen::ArtikelRegel& a : tabellen::ArtikelLijst(s_.database(), tabellen::ArtikelIndex::PrimaryKey))
            c->addItem((a.Artikelnummer + QStringLiteral(" - ") + a.Omschrijving1).trimmed(), a.Artikelnummer.trimmed());
        c->setCurrentIndex(-1);
    }
    c->setEnabled(aan);
    ZetAchtergrond(c, aan ? Kleuren::Venster : Knopvlak());
    if (!aan)
        c->setCurrentIndex(-1);
}

std::optional<QString> frmOverzichtFaktuurHistorie::ontbrekendeKeuze() const
{
    // Both buttons use this test. The kind is asked for before the order, so with neither chosen
    // the user sees the message about the kind.
    if (Usercombo[0]->currentIndex() < 0)
        return GeenSoortMelding;
    if (Usercombo[1]->currentIndex() < 0)
        return GeenVolgordeMelding;
    return std::nullopt;
}

void frmOverzichtFaktuurHistorie::cmdExecute_Click()
{
    if (bezig_)
        return;
    // With the selection switched off no choice can be made: the reason is said instead.
    if (geenKeuze_) {
        s_.MsgBox(*geenKeuze_, ui::vbInformation, {}, this);
        return;
    }
    if (const auto m = ontbrekendeKeuze()) {
        s_.MsgBox(*m, ui::vbExclamation, {}, this);
        return;
    }
    if (Usercombo[0]->currentIndex() == SoortKopie) {
        // The copies are no list: "&Uitvoeren" prints them, or says why there is nothing to copy.
        lijst_->leeg();
        if (const auto m = KopieSelectieMelding(s_, Selectie())) {
            cmdPrinten->setEnabled(false);
            s_.MsgBox(*m, ui::vbExclamation, s_.MeldingTitel, this);
            return;
        }
        // The button is opened again after a possible earlier refusal, and its handler is called
        // directly, so one click on "&Uitvoeren" leads to the print dialog.
        cmdPrinten->setEnabled(true);
        cmdPrinten_Click();
        return;
    }
    lijst_->leeg();
    FillHistorieList(false);
}

void frmOverzichtFaktuurHistorie::FillHistorieList(bool PrintMode)
{
    geselecteerd_ = 0;
    // The selection is taken once, before the reading starts, so one fill works with one set of
    // choices.
    const HistorieSelectie sel = Selectie();
    printing::PrintService* p = PrintMode ? &printing::printService(s_) : nullptr;
    std::vector<LijstRij> rijen;
    {
        Run run(this, bezig_, {.uit = {cmdExecute, cmdPrinten}, .tussendoor = tussendoor});
        // The same columns keep the list's sorted order for this fill.
        std::vector<LijstKolom> kolommen = HistorieKolommen(sel.soort);
        auto koppen = [](const std::vector<LijstKolom>& k) {
            QStringList t;
            for (const LijstKolom& c : k)
                t << c.kop;
            return t;
        };
        if (koppen(kolommen) != koppen(lijst_->kolommen())) {
            lijst_->zetKolommen(std::move(kolommen));
            ZetKolomBreedtes(lvwHistorie);
        }
        rijen = HistorieRijen(
            s_, sel,
            [&](std::int64_t gelezen, std::int64_t totaal) {
                if (p) {
                    // Reading the rows counts for the first half of the print progress: 50 of 200
                    // rows gives 50 / 200 * 100 / 2 = 12.5, rounded to 13, and the last row gives
                    // 50. A total of 0 is skipped to avoid a division by zero.
                    if (totaal > 0)
                        p->UpdatePercentage(int(std::llround(double(gelezen) / double(totaal) * 100.0 / 2.0)));
                } else {
                    run.tik();
                }
            },
            PrintMode);
        // The count is taken before the rows are moved into the model, since afterwards the vector
        // can no longer be relied on.
        geselecteerd_ = std::int64_t(rijen.size());
        lijst_->zet(std::move(rijen));
        run.pomp();
    }
    // This comes after the block that holds run, so the button's final state follows from the
    // number of rows: an empty result cannot be printed.
    cmdPrinten->setEnabled(lijst_->aantal() > 0);
}

void frmOverzichtFaktuurHistorie::cmdPrinten_Click()
{
    if (bezig_)
        return;
    // The combos may have been changed since the list was filled, so the choices are tested here
    // again.
    if (const auto m = ontbrekendeKeuze()) {
        s_.MsgBox(*m, ui::vbExclamation, s_.MeldingTitel, this);
        return;
    }
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmOverzichtFaktuurHistorie::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmOverzichtFaktuurHistorie::reject()
{
    // The "&Sluiten" button and the Escape key both arrive here. Closing during a fill would take
    // away the controls and the model the fill is still using.
    if (bezig_)
        return;
    QDialog::reject();
}

void frmOverzichtFaktuurHistorie::closeEvent(QCloseEvent* e)
{
    if (bezig_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace tv::invoicing
