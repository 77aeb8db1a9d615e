/*
 * Lists the ledger mutations of a selection in a dialog that fills while the user watches. The
 * constructor fixes the selection and the columns; cmdStart_Click then opens a Run in which vul
 * walks the mutations and hands them to the model in blocks. At each pump pending events run, and
 * there reject() can raise gestopt_, which vul tests to break off. The dialog itself closes only
 * after the Run has ended.
 */
#include "reports/frmGrootboekRecap.h"

#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "reports/Rapportscherm.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;

namespace {

// The order of these eleven columns is a contract with vul, which pushes the cells of a row by
// position. A column added or moved here needs the same change there.
std::vector<LijstKolom> recapKolommen(bool kostenplaatsFilter)
{
    // Without the cost-centre filter the amounts are padded to 15 characters, so that they
    // sort as amounts.
    const int opvullen = kostenplaatsFilter ? 0 : 15;
    return {
        {QStringLiteral("dagbk."), 750, false},
        {QStringLiteral("datum"), 1250, true},
        {QStringLiteral("boekstuk"), 1000, true},
        {QStringLiteral("per."), 500, true},
        {QStringLiteral("grbrek."), 1250, true},
        {QStringLiteral("kostenplaats"), 1250, true},
        {QStringLiteral("omschrijving"), 2750, false},
        {QStringLiteral("debet"), 1200, true, false, opvullen},
        {QStringLiteral("credit"), 1200, true, false, opvullen},
        {QStringLiteral("relnr."), 950, true},
        {QStringLiteral("faktnr."), 950, true},
    };
}

const QString Streep = QStringLiteral("-");

// A missing value, an empty one and one of blanks only all become "-", so the cell is never blank;
// " 123 " becomes "123".
LijstWaarde getrimdOfStreep(const std::optional<QString>& t)
{
    if (!t || t->trimmed().isEmpty())
        return LijstWaarde::tekst(Streep);
    return LijstWaarde::tekst(t->trimmed());
}

} // namespace

// The selection is worked out once, before the widgets, because sel_.kostenplaats decides how the
// amount columns are made. Nothing is read until the start button is pressed.
frmGrootboekRecap::frmGrootboekRecap(Session& s, const OverzichtSelectie& scherm, QWidget* parent)
    : QDialog(parent), s_(s), sel_(RecapSelectie(s, scherm))
{
    setObjectName(QStringLiteral("frmGrootboekRecap"));
    setWindowTitle(ProductNaam);
    setModal(true);
    SetBusyPointer();
    SetFormLines(this);

    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    // The title takes its second part from the session's dialog fields at this moment; a later
    // change there does not reach the label.
    titel_ = new QLabel(QStringLiteral("Overzicht grootboekgegevens - ") + s_.overdracht.DialoogVelden[0], this);
    titel_->setObjectName(QStringLiteral("Label2"));
    QFont vet = titel_->font();
    vet.setBold(true);
    titel_->setFont(vet);
    links->addWidget(titel_);
    auto* resultaat = new QLabel(QStringLiteral("Resultaat"), this);
    resultaat->setObjectName(QStringLiteral("Label5"));
    links->addWidget(resultaat);
    model_ = new RapportLijstModel(s_, recapKolommen(sel_.kostenplaats), this);
    lijst_ = NieuweRapportLijst(this, "lvwGrootboek", model_);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 9495), TwipsNaarPixels(this, 5715));
    links->addWidget(lijst_, 1);
    auto* onder = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("Progressie:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    onder->addWidget(label1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    onder->addWidget(progress_, 1);
    links->addLayout(onder);

    Knoppenkolom(this, hoofd, {{sluiten_, "cmdClose", QStringLiteral("Terug...")},
                               {start_, "cmdStart", QStringLiteral("Grootboek boekingen weergeven...")}});
    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(sluiten_, [this] { reject(); });
    regels->knop(start_, [this] { handel("cmdStart_Click", [this] { cmdStart_Click(); }); });
    SetDefaultPointer();
}

frmGrootboekRecap::~frmGrootboekRecap() = default;

// During a fill, vul is still on the call stack and working with the model, so a request to close
// only raises gestopt_. At other times the dialog closes at once.
void frmGrootboekRecap::reject()
{
    if (vullend_) {
        gestopt_ = true;
        return;
    }
    QDialog::reject();
}

void frmGrootboekRecap::cmdStart_Click()
{
    // Never enabled again, so a dialog fills its list once. A second fill would add its rows below
    // the first, since vul only appends and does not empty the model.
    start_->setEnabled(false);
    gestopt_ = false;
    {
        // "Terug..." stops the fill: the one control that takes input meanwhile.
        Run run(this, vullend_,
                {.stop = sluiten_, .tussendoor = bijPomp, .wachtPointer = false, .sluitenWeigeren = false});
        vul(run);
    }
    // Placed after the block so that the Run is finished before the dialog closes. A completed
    // fill leaves the dialog open with its list.
    if (gestopt_)
        QDialog::reject();
}

// Reads the mutations one by one, turns each into a row and gathers the rows in blok until the
// next pump. It returns early when nothing is found or when the user stops.
void frmGrootboekRecap::vul(Run& run)
{
    progress_->setValue(0);
    MutatieSelectie walk(s_.database(), sel_);
    // Nothing found leaves the list empty and the bar at 0.
    if (!walk.gevonden()) {
        s_.MsgBox(NietsGevonden, ui::vbCritical, ProductNaam, this);
        SetDefaultPointer();
        return;
    }
    // Made once before the walk, so the code file's path is not worked out again for each row.
    const CodeOmschrijvingen kostenplaatsen(CodeLijstPad(s_, QStringLiteral("kstpl.dat")));
    const QString gekozen = sel_.kostenplaatsTekst;
    const QString nvt = QStringLiteral("n/a");
    std::vector<LijstRij> blok;
    std::int64_t aantal = 0;
    // The rows read go to the list when the window paints, not at every step: a shown list is
    // laid out again at every change, which over 10^6 rows in steps of 150 took half a minute.
    QElapsedTimer sindsPomp;
    // The rows and the bar are brought up to date before events run, so what gets painted is
    // current.
    auto pomp = [&] {
        model_->voegToe(std::move(blok));
        // A vector that was moved from is valid but has no promised content; clearing it makes
        // sure that the next block starts empty.
        blok.clear();
        sindsPomp.restart();
        // A total of 0 would divide by zero, so the bar then stays put. With 4500 of 12000 read it
        // shows 37, as the division drops the fraction; the cap holds it at 100 if more is read
        // than was counted.
        if (walk.totaal() > 0)
            progress_->setValue(int(qMin<std::int64_t>(100, walk.gelezen() * 100 / walk.totaal())));
        run.pomp();
    };
    while (const std::optional<OverzichtMutatie> m = walk.volgende()) {
        LijstRij r;
        r.cellen.reserve(AantalRecapKolommen);
        r.cellen.push_back(LijstWaarde::getal(m->DagboekKode));
        r.cellen.push_back(LijstWaarde::datum(m->BoekingsDatum));
        r.cellen.push_back(LijstWaarde::tekst(m->BoekstukNr.trimmed()));
        r.cellen.push_back(LijstWaarde::getal(m->Periode));
        r.cellen.push_back(LijstWaarde::tekst(RekeningMetKostenplaats(*m)));
        // With the cost-centre filter on, each row shows the chosen text without a lookup.
        // Otherwise -1 stands for no cost centre and shows "n/a", and other codes are looked up.
        if (sel_.kostenplaats)
            r.cellen.push_back(LijstWaarde::tekst(gekozen));
        else
            r.cellen.push_back(LijstWaarde::tekst(m->Kostenplaats == -1 ? nvt : kostenplaatsen.omschrijving(m->Kostenplaats)));
        r.cellen.push_back(LijstWaarde::tekst(m->Omschrijving.value_or(QString()).trimmed()));
        // Only "D" counts as debit; any other code puts the amount under credit. The opposite cell
        // gets an empty value, not a zero amount.
        const bool debet = m->DCKode == u"D";
        r.cellen.push_back(debet ? LijstWaarde::bedrag(m->Bedrag) : LijstWaarde());
        r.cellen.push_back(debet ? LijstWaarde() : LijstWaarde::bedrag(m->Bedrag));
        r.cellen.push_back(getrimdOfStreep(m->RelatieNr));
        r.cellen.push_back(getrimdOfStreep(m->Faktuurnr));
        blok.push_back(std::move(r));
        ++aantal;
        // Pending events run at the first 150 rows and then every PompInterval, so that
        // "Terug..." can stop the fill.
        if (aantal % 150 == 0 && (!sindsPomp.isValid() || sindsPomp.elapsed() >= PompInterval)) {
            pomp();
            // gestopt_ can change only while events run, so testing it after a pump is enough. The
            // rows handed over so far stay in the model, and cmdStart_Click closes the dialog.
            if (gestopt_)
                return;
        }
    }
    // Rows gathered since the last pump are still in blok; a result of fewer than 150 rows arrives
    // here as a whole. A stop during this last pump is still honoured, because cmdStart_Click
    // looks at gestopt_ afterwards.
    model_->voegToe(std::move(blok));
    run.pomp();
    progress_->setValue(100);
}

} // namespace tv::reports
