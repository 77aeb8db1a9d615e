#include "entry/frmCorrectieJournaalposten.h"

#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/EntryHulp.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringStaat.h"
#include "entry/RegelVelden.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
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
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace tv::entry {

using namespace tv::common;
namespace scherm = tv::common;

namespace {

const QString NietGevondenMelding = QStringLiteral("Ingegeven boekstuknummer bestaat niet binnen journaal...");
const QString CorrectieModule = QStringLiteral("corrigeren journaalposten");

} // namespace

frmCorrectieJournaalposten::frmCorrectieJournaalposten(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmCorrectieJournaalposten"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    scherm::Titelregel(this, v, QStringLiteral("Corrigeren van reeds ingevoerde journaalposten"));
    v->addWidget(new QLabel(QStringLiteral("Journaalpostgegevens"), this));

    auto* kop = new QGridLayout;
    v->addLayout(kop);
    const auto veld = [&](int i, const QString& label, int rij, int kolom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        usertext_[i] = e;
        if (!label.isEmpty())
            kop->addWidget(new QLabel(label, this), rij, kolom);
        kop->addWidget(e, rij, kolom + 1);
        return e;
    };
    veld(0, QStringLiteral("Dagboek:"), 0, 0);
    veld(20, {}, 0, 2);
    veld(21, QStringLiteral("Beginsaldo:"), 0, 4);
    veld(4, QStringLiteral("Geboekt:"), 0, 6);
    veld(1, QStringLiteral("Boekstuknr.:"), 1, 0);
    veld(2, QStringLiteral("Boekdatum:"), 1, 2);
    veld(3, QStringLiteral("Periode:"), 1, 4);
    veld(22, QStringLiteral("Eindsaldo:"), 1, 6);
    veld(5, QStringLiteral("Nog te boeken:"), 1, 8);
    veld(23, QStringLiteral("Te boeken:"), 2, 6);
    veld(6, QStringLiteral("Aantal posten:"), 2, 8);
    for (int i : {0, 20, 21, 22, 23, 4, 5, 6}) {
        usertext_[i]->setReadOnly(true);
        usertext_[i]->setFocusPolicy(i == 22 ? Qt::StrongFocus : Qt::NoFocus);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
        if (i != 0 && i != 20)
            usertext_[i]->setAlignment(Qt::AlignRight);
    }

    // the line fields, shared with journal entry
    auto* regelPaneel = new QWidget(this);
    regelPaneel->setObjectName(QStringLiteral("regelPaneel"));
    regelPaneel->setMinimumSize(TwipsNaarPixels(this, 11600), TwipsNaarPixels(this, 1440));
    v->addWidget(regelPaneel);
    rv_ = std::make_unique<RegelVelden>(s_, regelPaneel, VeldenVullen);
    rv_->bouw([regelPaneel](QWidget* w, int left, int top, int breed, int hoog) {
        PlaatsTwips(w, left, top, breed, hoog);
    }, 0, this);
    for (int i : {7, 10, 11, 12})
        usertext_[i] = i == 7 ? rv_->relatie : i == 10 ? rv_->bedrag : i == 11 ? rv_->dc : rv_->btwBedrag;
    rv_->verbindTypenEnVerlaten(
        this,
        [this] {
            std::vector<QString> regels;
            for (int r = 0; r < journaal_->aantal(); ++r)
                regels.push_back(journaal_->tekst(r, 1));
            return regels;
        },
        [this] { return rv_->neemRekeningOver(this, s_.BTWOptie); }, [this] { herzieBoekbaar(); });
    for (int i = 0; i < 4; ++i) {
        connect(rv_->uc[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            if (VeldenVullen)
                return;
            if (i == 3)
                btwKodeGekozen();
            else
                herzieBoekbaar();
            rv_->LijstOpen = false;
        });
    }
    for (QRadioButton* o : rv_->btwOption)
        connect(o, &QRadioButton::clicked, this, [this] { herzieBoekbaar(); });
    for (QLineEdit* e : {rv_->bedrag, rv_->dc, rv_->btwBedrag})
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!VeldenVullen)
                herzieBoekbaar();
        });
    scherm::KlikNaFocus(rv_->cmdBoekRegel, [this] { cmdBoekRegel_Click(); });
    scherm::BijVerlaten(rv_->bedrag, [this] { verlaatBedrag(); });
    scherm::BijVerlaten(rv_->btwBedrag, [this] { verlaatBtwBedrag(); });
    scherm::BijVerlaten(usertext_[2], [this] {
        if (!verlaatBoekdatum()) {
            // the focus stays: to the user it never left, so the field is not prepared again
            datumTerug_ = true;
            scherm::FocusTerug(usertext_[2]);
        }
    });
    for (int i : {1, 2, 10})
        scherm::BijBinnenkomst(usertext_[i], [this, i](bool tab) { binnenKopveld(i, tab); });

    std::vector<common::LijstKolom> kolommen;
    const QStringList koppen = RegelVelden::lijstKoppen();
    for (int c = 0; c < koppen.size(); ++c)
        kolommen.push_back({.kop = koppen.at(c), .breedte = 1500, .rechts = c >= 2 && c <= 5});
    journaal_ = new common::RapportLijstModel(s_, std::move(kolommen), this);
    // The lines in the order of the document.
    journaal_->zetVasteVolgorde();
    lvwJournaal_ = common::NieuweLijst(this, "lvwJournaal", journaal_);
    lvwJournaal_->setTabKeyNavigation(false); // Tab leaves the list, as it always did
    v->addWidget(lvwJournaal_);
    auto* knoppen = new QHBoxLayout;
    v->addLayout(knoppen);
    cmdDelete_ = scherm::NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijder boekingsregel"));
    knoppen->addStretch();
    cmdClose_ = scherm::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    cmdSave_ = scherm::NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);

    // The panel shown while the balances are rebuilt.
    pictFakeForm_ = new QFrame(this);
    pictFakeForm_->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm_->setFrameShape(QFrame::Box);
    pictFakeForm_->setAutoFillBackground(true);
    auto* paneel = new QVBoxLayout(pictFakeForm_);
    for (const QString& t : {QStringLiteral("De gecorrigeerde journaalgegevens worden nu in het rekeningschema verwerkt."),
                             QStringLiteral("Tevens worden hierbij de saldi van de grootboekrekeningen herrekend."),
                             QStringLiteral("Dit kan enige tijd in beslag nemen...")})
        paneel->addWidget(new QLabel(t, pictFakeForm_));
    progressBar_ = new QProgressBar(pictFakeForm_);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    paneel->addWidget(progressBar_);
    pictFakeForm_->hide();

    scherm::BijVerlaten(usertext_[1], [this] {
        if (!boekstukNrVerlaten())
            QTimer::singleShot(0, usertext_[1], [this] { usertext_[1]->setFocus(); });
    });
    connect(lvwJournaal_, &QTableView::clicked, this, [this] { kiesRegel(); });
    connect(lvwJournaal_, &QTableView::activated, this, [this] { kiesRegel(); });
    scherm::KlikNaFocus(cmdDelete_, [this] { cmdDelete_Click(); });
    scherm::KlikNaFocus(cmdSave_, [this] { cmdSave_Click(); });
    scherm::KlikNaFocus(cmdClose_, [this] { close(); });

    installKeyFilter(s_, usertext_[1], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installDatumFilter(s_, usertext_[2]);
    installKeyFilter(s_, usertext_[3], QStringLiteral("numeriek"), 2);
    for (int i : {1, 11, 12})
        usertext_[i]->installEventFilter(this);
    lvwJournaal_->installEventFilter(this);

    QList<QWidget*> volgorde = {usertext_[1], usertext_[2], usertext_[3], rv_->uc[0], rv_->uc[1], rv_->uc[2],
                                rv_->bedrag, rv_->dc, rv_->uc[3], rv_->btwBedrag, rv_->relatie,
                                rv_->cmdSubAdmin, rv_->cmdBoekRegel, cmdClose_, cmdSave_, usertext_[22]};
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    Form_Load();
    usertext_[1]->setFocus();
}

QComboBox* frmCorrectieJournaalposten::usercombo(int i) const
{
    return rv_->uc.at(size_t(i));
}

QRadioButton* frmCorrectieJournaalposten::btwOption(int i) const
{
    return rv_->btwOption.at(size_t(i));
}

QPushButton* frmCorrectieJournaalposten::cmdBoekRegel() const
{
    return rv_->cmdBoekRegel;
}

bool frmCorrectieJournaalposten::RegelBoekbaar() const
{
    return rv_->RegelBoekbaar;
}

bool frmCorrectieJournaalposten::BTWAutomatisch() const
{
    return rv_->BTWAutomatisch;
}

void frmCorrectieJournaalposten::Form_Load()
{
    DatumVoorstel = Vandaag(s_);
    cmdSave_->setEnabled(false);
    cmdClose_->setEnabled(true);
    bool buiten = !tabellen::HeeftRekeningen(s_.database()) || !tabellen::HeeftDagboeken(s_.database());
    LockTotaalVelden();
    InitVelden();
    rv_->VulRekeningLijst(true);
    const QString lijstFout = rv_->VulCodeCombos();
    if (!lijstFout.isEmpty())
        s_.MsgBox(lijstFout, ui::vbExclamation, {}, this);
    if (s_.BTWOptie) {
        const BtwKodeLijst l = LeesBtwKodes(s_);
        VeldenVullen = true;
        rv_->uc[3]->clear();
        for (const auto& [tekst, kode] : l.codes)
            rv_->uc[3]->addItem(tekst, kode);
        rv_->uc[3]->setCurrentIndex(-1);
        VeldenVullen = false;
        // the codes read before an incomplete one stay listed
        if (l.incompleet)
            buiten = true;
    }
    if (buiten)
        DisableAlleVelden();
    BoekstukGeladen = false;
    SetDefaultPointer();
}

void frmCorrectieJournaalposten::InitVelden()
{
    OntgrendelKopVelden();
    DisableRegelVelden();
}

void frmCorrectieJournaalposten::LockTotaalVelden()
{
    for (int i : {20, 21, 23}) {
        usertext_[i]->setEnabled(true);
        usertext_[i]->setReadOnly(true);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
    }
    cmdSave_->setEnabled(false);
}

void frmCorrectieJournaalposten::DisableRegelVelden()
{
    VeldenVullen = true;
    for (QComboBox* c : rv_->uc) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
        RegelVelden::zetVeldActief(c, false);
    }
    for (QLineEdit* e : {rv_->relatie, rv_->bedrag, rv_->dc, rv_->btwBedrag}) {
        e->clear();
        RegelVelden::zetVeldActief(e, false);
    }
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    rv_->toonBoekbaar(false);
    rv_->DisableBTWVelden();
}

void frmCorrectieJournaalposten::DisableAlleVelden()
{
    BuitenGebruik = true;
    LockKopVelden();
    DisableRegelVelden();
    lvwJournaal_->setEnabled(false);
    for (QRadioButton* o : rv_->btwOption)
        o->setEnabled(false);
    for (int i : {1, 2, 3, 22})
        usertext_[i]->setEnabled(false);
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);
}

// The line fields emptied and open, booking inactive.
void frmCorrectieJournaalposten::ClearRegelVelden()
{
    VeldenVullen = true;
    for (int i = 0; i < 3; ++i) {
        rv_->uc[i]->setCurrentIndex(-1);
        rv_->uc[i]->setEditText(QString());
        RegelVelden::zetVeldActief(rv_->uc[i], true);
    }
    for (QLineEdit* e : {rv_->bedrag, rv_->dc, rv_->btwBedrag}) {
        e->clear();
        e->setReadOnly(false);
        RegelVelden::zetVeldActief(e, true);
    }
    if (!s_.BTWOptie) {
        RegelVelden::zetVeldActief(rv_->btwBedrag, false);
        RegelVelden::zetVeldActief(rv_->uc[3], false);
        for (QRadioButton* o : rv_->btwOption)
            o->setEnabled(false);
    }
    rv_->relatie->clear();
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    rv_->toonBoekbaar(false);
}

// The line fields ready for a new line.
void frmCorrectieJournaalposten::ResetRegelVelden()
{
    rv_->leegRegel();
    VeldenVullen = true;
    rv_->BTWAutomatisch = true;
    rv_->btwBedrag->clear();
    if (s_.BTWOptie)
        rv_->EnableBTWVelden();
    else
        rv_->DisableBTWVelden();
    rv_->relatie->clear();
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
}

bool frmCorrectieJournaalposten::IsRegelCompleet() const
{
    RegelVeldenStaat r = rv_->regelStaat();
    r.alleenPositief = true;
    return tv::entry::IsRegelCompleet(s_, r);
}

void frmCorrectieJournaalposten::herzieBoekbaar()
{
    rv_->toonBoekbaar(IsRegelCompleet());
}

// The text of a VAT code as the VAT-code box lists it ("" when it lists no such code).
QString frmCorrectieJournaalposten::btwTekst(int kode) const
{
    const int j = rv_->uc[3]->findData(kode);
    return j < 0 ? QString() : rv_->uc[3]->itemText(j);
}

void frmCorrectieJournaalposten::fout(const QString& melding)
{
    SetDefaultPointer();
    s_.MsgBox(melding, ui::vbCritical, {}, this);
}

frmCorrectieJournaalposten::~frmCorrectieJournaalposten() = default;

void frmCorrectieJournaalposten::OntgrendelKopVelden()
{
    for (int i : {1, 2, 3}) {
        usertext_[i]->setReadOnly(false);
        scherm::ZetAchtergrond(usertext_[i], scherm::Venster());
    }
}

void frmCorrectieJournaalposten::LockKopVelden()
{
    for (int i : {1, 2, 3}) {
        if (i == 3 && PeriodeHerstellen)
            continue;
        usertext_[i]->setReadOnly(true);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
    }
}

bool frmCorrectieJournaalposten::boekstukNrVerlaten()
{
    if (KopVergrendeld)
        return true;
    const QString t = usertext_[1]->text().trimmed();
    if (t.isEmpty())
        return true;
    bool getal = false;
    const qlonglong n = t.toLongLong(&getal);
    if (!getal || n < 0 || n > std::numeric_limits<qint32>::max()) {
        s_.MsgBox(NietGevondenMelding, ui::vbExclamation, {}, this);
        return false;
    }
    HuidigBoekstukNr = PadLeftZeros(qint32(n), s_.PositiesBoeknr);
    VeldenVullen = true;
    usertext_[1]->setText(HuidigBoekstukNr);
    VeldenVullen = false;
    if (HuidigBoekstukNr.isEmpty() || !BoekstukBestaat(s_, HuidigBoekstukNr)) {
        s_.MsgBox(NietGevondenMelding, ui::vbExclamation, {}, this);
        for (int i : {2, 3, 1})
            usertext_[i]->clear();
        return false;
    }
    LaadBoekstuk();
    return BoekstukGeladen && KopVergrendeld;
}

void frmCorrectieJournaalposten::LaadBoekstuk()
{
    if (!claimant_)
        claimant_ = CorrectieClaimant::neem(s_.DataPad);
    if (!claimant_) {
        s_.MsgBox(QStringLiteral("De journaalpost kan niet gecorrigeerd worden: in de map van het boekjaar kan "
                                 "geen bestand worden aangemaakt."),
                  ui::vbExclamation, {}, this);
        return;
    }
    const BoekstukLading l = entry::LaadBoekstuk(s_, *claimant_, HuidigBoekstukNr);
    if (l.status == BoekstukLading::Status::EldersInCorrectie || l.status == BoekstukLading::Status::Fout
        || l.status == BoekstukLading::Status::NietGevonden) {
        s_.MsgBox(l.melding.isEmpty() ? NietGevondenMelding : l.melding,
                  l.status == BoekstukLading::Status::Fout ? ui::vbCritical : ui::vbExclamation, {}, this);
        return;
    }
    LaatsteRegelNr = 0;
    journaal_->leeg();
    if (l.ok()) {
        const JournaalRegel& eerste = l.regels.front();
        VeldenVullen = true;
        usertext_[0]->setText(QString::number(eerste.DagboekKode));
        if (const auto d = tabellen::LeesDagboek(s_.database(), eerste.DagboekKode))
            usertext_[20]->setText(d->Omschrijving);
        usertext_[1]->setText(eerste.BoekstukNr);
        usertext_[2]->setText(FormatDatum(eerste.BoekingsDatum));
        usertext_[3]->setText(QString::number(eerste.Periode));
        kop_ = KopWaarden{eerste.DagboekKode, eerste.BoekstukNr, eerste.BoekingsDatum, usertext_[2]->text(), eerste.Periode};
        usertext_[21]->setText(FormatBedrag(s_, Currency()));
        usertext_[23]->setText(FormatBedrag(s_, Currency()));
        VeldenVullen = false;
        std::vector<common::LijstRij> rijen;
        for (const JournaalRegel& r : l.regels) {
            using common::LijstWaarde;
            rijen.push_back(
                {.cellen = {LijstWaarde::tekst(tabellen::RekeningTekst(s_.database(), r.GrootboekReknr)),
                            LijstWaarde::tekst(r.Omschrijving),
                            LijstWaarde::tekst(r.BTWEXBedrag.isZero() ? QString() : FormatBedrag(s_, r.BTWEXBedrag)),
                            // a line that moves nothing (a memorial document's counter line) shows no side
                            LijstWaarde::tekst(r.BTWEXBedrag.isZero() ? QString() : r.DCKode),
                            LijstWaarde::tekst(r.BTWKODE != -1 ? btwTekst(r.BTWKODE) : QString()),
                            LijstWaarde::tekst(r.BTWKODE == 1 || r.BTWKODE == -1 ? QString() : FormatBedrag(s_, r.BtwBedrag)),
                            LijstWaarde::tekst(r.relnr)},
                 .tag = QStringLiteral("Update")});
            LaatsteRegelNr = r.RecordTeller;
        }
        journaal_->zet(std::move(rijen));
    }
    // A period outside the year's (a document of an older book) is put right here: the field
    // stays open and the document is reposted only with a correct period.
    PeriodeHerstellen = l.ok() && !IsBoekingsperiode(kop_.periode);
    LockKopVelden();
    ClearRegelVelden();
    ResetRegelVelden();
    usertext_[22]->setText(FormatBedrag(s_, Currency()));
    KopVergrendeld = true;
    BoekstukGeladen = true;
    RegelWijzigen = false;
    toonTotalen();
    QWidget* volgende = PeriodeHerstellen ? static_cast<QWidget*>(usertext_[3]) : rv_->uc[0];
    QTimer::singleShot(0, volgende, [volgende] { volgende->setFocus(Qt::OtherFocusReason); });
}

void frmCorrectieJournaalposten::toonTotalen()
{
    const auto e = ControleerEvenwicht(s_, HuidigBoekstukNr, journaal_->aantal());
    if (!e) {
        cmdSave_->setEnabled(false);
        return;
    }
    usertext_[4]->setText(FormatBedrag(s_, e->geboekt));
    usertext_[5]->setText(FormatBedrag(s_, e->nogTeBoeken));
    usertext_[6]->setText(QString::number(e->aantalPosten));
    cmdSave_->setEnabled(e->inEvenwicht);
}

void frmCorrectieJournaalposten::kiesRegel()
{
    const int rij = common::HuidigeRij(lvwJournaal_);
    if (rij < 0)
        return;
    const int positie = rij + 1;
    RegelWijzigen = true;
    GeselecteerdeRegel = positie;
    if (const auto w = KiesRegel(positie, journaal_->tekst(rij, 6))) {
        s_.MsgBox(w->melding, ui::vbExclamation, {}, this);
        KopVergrendeld = false;
        RegelWijzigen = false;
        VeldenVullen = false;
        lvwJournaal_->clearSelection();
        cmdDelete_->setEnabled(false);
        ClearRegelVelden();
        ResetRegelVelden();
        SetDefaultPointer();
        return;
    }
    LockKopVelden();
    EditJournaalpostRegel(positie);
    if (!isVisible())
        return;
    rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    cmdDelete_->setEnabled(true);
}

void frmCorrectieJournaalposten::EditJournaalpostRegel(int regelNr)
{
    const std::vector<JournaalRegel> regels = LeesBoekstukRegels(s_, HuidigBoekstukNr);
    if (regels.empty())
        return;
    SetBusyPointer();
    const JournaalRegel* r = nullptr;
    for (const JournaalRegel& x : regels)
        if (x.RecordTeller == regelNr)
            r = &x;
    if (!r) {
        fout(OnbekendeFoutTekst({QStringLiteral("journalisering"), QStringLiteral("EditJournaalpostRegel")}, {}, 0, {}));
        close();
        return;
    }
    ResetRegelVelden();
    // The line's own account is the one it is booked on until another is chosen.
    rv_->toonRegel(*r, r->GrootboekReknr, true);
    VeldenVullen = true;
    if (s_.BTWOptie) {
        rv_->EnableBTWVelden();
        VeldenVullen = true;
        SetCodeComboValue(rv_->uc[3], r->BTWKODE);
        if (!r->BtwBedrag.isZero())
            rv_->btwBedrag->setText(FormatBedrag(s_, r->BtwBedrag));
        // a VAT amount typed over stays as it was typed
        const BtwSplitsing b = rv_->btwSplitsing(FormatBedrag(s_, r->Bedrag), true, Currency(), rv_->gekozenBtwKode());
        if (FormatBedrag(s_, b.btw) != FormatBedrag(s_, r->BtwBedrag))
            rv_->BTWAutomatisch = false;
        rv_->btwOption[0]->setChecked(r->BTWOptieTeVorderen);
        rv_->btwOption[1]->setChecked(r->BTWOptieTeBetalen);
    } else {
        rv_->DisableBTWVelden();
        VeldenVullen = true;
    }
    rv_->relatie->setText(r->relnr);
    RegelVelden::zetVeldActief(rv_->relatie, false);
    rv_->cmdSubAdmin->setEnabled(false);
    VeldenVullen = false;
    herzieBoekbaar();
    SetDefaultPointer();
}

void frmCorrectieJournaalposten::btwKodeGekozen()
{
    if (rv_->BTWAutomatisch) {
        VeldenVullen = true;
        rv_->btwBedrag->setText(FormatBedrag(s_, rv_->btwSplitsing(rv_->bedrag->text(), true, Currency(),
                                                                  rv_->gekozenBtwKode()).btw));
        VeldenVullen = false;
    }
    herzieBoekbaar();
}

bool frmCorrectieJournaalposten::verlaatBoekdatum()
{
    if (KopVergrendeld)
        return true;
    QLineEdit* e = usertext_[2];
    const QString t = e->text().trimmed();
    VeldenVullen = true;
    if (t.isEmpty() || NumeriekeWaarde(t) == 0) {
        // no date: the next entry of the empty field proposes today
        e->clear();
        DatumVoorstel.clear();
        VeldenVullen = false;
        return true;
    }
    const BoekdatumOordeel d = ControleerBoekdatum(s_, t);
    if (!d.ok) {
        VeldenVullen = false;
        s_.MsgBox(QStringLiteral("Er is geen correct boekingsdatum ingegeven."), ui::vbExclamation, {}, this);
        e->clear();
        return false;
    }
    e->setText(d.tekst);
    DatumVoorstel = d.laatsteBoekdatum.value_or(QString());
    VeldenVullen = false;
    return true;
}

void frmCorrectieJournaalposten::verlaatBedrag()
{
    VeldenVullen = true;
    rv_->bedrag->setText(FormatBedrag(s_, rv_->bedrag->text()));
    if (BeslisBtwNaBedrag(s_.BTWOptie, rv_->uc[0]->currentText(), true, rv_->BTWAutomatisch) == BtwNaBedrag::Berekenen)
        rv_->btwBedrag->setText(FormatBedrag(s_, rv_->btwSplitsing(rv_->bedrag->text(), true, Currency(),
                                                                  rv_->gekozenBtwKode()).btw));
    VeldenVullen = false;
    herzieBoekbaar();
}

void frmCorrectieJournaalposten::verlaatBtwBedrag()
{
    if (rv_->btwBedrag->text().trimmed().isEmpty()) {
        rv_->BTWAutomatisch = true;
    } else {
        VeldenVullen = true;
        rv_->btwBedrag->setText(FormatBedrag(s_, rv_->btwBedrag->text()));
        VeldenVullen = false;
    }
    herzieBoekbaar();
}

// Entering the number, the date or the amount field.
void frmCorrectieJournaalposten::binnenKopveld(int i, bool tab)
{
    QLineEdit* e = usertext_[i];
    if (i == 2 && datumTerug_) {
        datumTerug_ = false;
        return;
    }
    if ((i == 1 || i == 2) && KopVergrendeld) {
        scherm::FocusTerug(PeriodeHerstellen ? static_cast<QWidget*>(usertext_[3]) : rv_->uc[0]);
        return;
    }
    if (i == 2 && !e->isReadOnly()) {
        VeldenVullen = true;
        e->setText(ParseDatum(e->text()));
        if (e->text().isEmpty()) {
            e->setText(ConvertDatum(DatumVoorstel.isEmpty() ? Vandaag(s_) : DatumVoorstel, false));
            VeldenVullen = false;
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
            return;
        }
        VeldenVullen = false;
    }
    if (i == 10) {
        VeldenVullen = true;
        e->setText(FormatBedrag(s_, e->text()));
        VeldenVullen = false;
    }
    if (tab || i == 1)
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

void frmCorrectieJournaalposten::cmdBoekRegel_Click()
{
    if (!rv_->RegelBoekbaar)
        return;
    SetBusyPointer();
    BoekRegel();
    SetDefaultPointer();
}

void frmCorrectieJournaalposten::BoekRegel()
{
    if (!IsRegelCompleet())
        return;
    if (journaal_->aantal() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen journaalpostregels aangetroffen"), ui::vbExclamation, {}, this);
        return;
    }
    // The account the line is booked on is the one its check accepted.
    if (rv_->regelRekening().isEmpty() && !rv_->neemRekeningOver(this, s_.BTWOptie))
        return;
    const QString excl = FormatBedrag(s_, rv_->regelSplitsing().excl);
    OpslagVerzoek v;
    v.kop = kop_;
    v.opgeslagenBoekstukNr = HuidigBoekstukNr;
    v.wijzigen = RegelWijzigen;
    v.regelNr = RegelWijzigen ? GeselecteerdeRegel : LaatsteRegelNr + 1;
    v.regel = rv_->regelWaarden();
    // the line's reference cannot be entered here; a line with one is never chosen
    v.regel.relnr.clear();
    const RegelOpslag r = SaveJournaalpostRegel(s_, v);
    if (!r.ok()) {
        QString melding = r.melding;
        melding.replace(QStringLiteral("module ") + JournaliseringModule, QStringLiteral("module ") + CorrectieModule);
        fout(melding);
        if (r.status == RegelOpslag::Status::SleutelBestaat || r.status == RegelOpslag::Status::RegelNietGevonden) {
            close();
            if (!isVisible())
                return;
        }
        return;
    }
    // Only a stored line changes the list and the line count.
    if (RegelWijzigen) {
        if (GeselecteerdeRegel >= 1 && GeselecteerdeRegel <= journaal_->aantal()) {
            common::LijstRij rij = rv_->lijstRij(excl);
            rij.tag = journaal_->rij(GeselecteerdeRegel - 1).tag;
            journaal_->zetRij(GeselecteerdeRegel - 1, std::move(rij));
        }
    } else {
        journaal_->voegToe({rv_->lijstRij(excl)});
        LaatsteRegelNr = v.regelNr;
    }
    lvwJournaal_->clearSelection();
    RegelWijzigen = false;
    cmdDelete_->setEnabled(false);
    ClearRegelVelden();
    toonTotalen();
    ResetRegelVelden();
    if (!cmdSave_->isEnabled()) {
        LockKopVelden();
        rv_->uc[0]->setFocus(Qt::OtherFocusReason);
    } else {
        cmdSave_->setFocus(Qt::OtherFocusReason);
    }
    KopVergrendeld = true;
    VeldenVullen = false;
}

bool frmCorrectieJournaalposten::eventFilter(QObject* o, QEvent* e)
{
    bool genomen = false;
    QKeyEvent* k = rv_->filterVooraf(o, e, lvwJournaal_, [this] { kiesRegel(); }, genomen);
    if (!k)
        return genomen || QDialog::eventFilter(o, e);
    for (int i = 0; i < 4; ++i) {
        if (o != rv_->uc[i] && o != rv_->uc[i]->lineEdit())
            continue;
        if (rv_->comboToets(i, k, this))
            return true;
        if (i == 2)
            QTimer::singleShot(0, this, [this] { herzieBoekbaar(); });
        return QDialog::eventFilter(o, e);
    }
    if (o == usertext_[1] && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        focusNextChild(); // as Tab: leaving the number loads the document
        return true;
    }
    if (o == rv_->btwBedrag && !k->text().isEmpty())
        rv_->BTWAutomatisch = false; // also when the key filter drops the key
    if ((o == rv_->bedrag || o == rv_->btwBedrag) && k->key() == Qt::Key_F3) {
        RegelVelden::Rekenmachine(static_cast<QLineEdit*>(o));
        return true;
    }
    if ((o == usertext_[1] || o == rv_->dc) && !k->text().isEmpty() && k->text().at(0).isLetter()
        && k->text() != k->text().toUpper()) {
        QKeyEvent hoofd(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
        QCoreApplication::sendEvent(o, &hoofd);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmCorrectieJournaalposten::cmdDelete_Click()
{
    if (!common::HuidigeRijGeselecteerd(lvwJournaal_))
        return;
    const int positie = common::HuidigeRij(lvwJournaal_) + 1;
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
        == ui::vbYes) {
        const RegelVerwijdering r = DeleteJournaalpostRegel(s_, HuidigBoekstukNr, positie);
        if (r.ok) {
            LaatsteRegelNr = r.aantalRegels;
            std::vector<common::LijstRij> rest;
            for (int i = 0; i < journaal_->aantal(); ++i)
                if (i != positie - 1)
                    rest.push_back(journaal_->rij(i));
            journaal_->zet(std::move(rest));
            RegelWijzigen = false;
            ClearRegelVelden();
            ResetRegelVelden();
        } else if (r.nietGevonden) {
            fout(OnbekendeFoutTekst({CorrectieModule, QStringLiteral("DeleteJournaalpostRegel")}, {}, 0, {}));
            close();
            return;
        } else {
            s_.MsgBox(r.melding, ui::vbCritical, {}, this);
        }
    }
    cmdDelete_->setEnabled(false);
    lvwJournaal_->clearSelection();
    toonTotalen();
    if (cmdSave_->isEnabled())
        cmdSave_->setFocus();
    else
        rv_->uc[0]->setFocus();
}

void frmCorrectieJournaalposten::leegKop()
{
    for (int i : {0, 1, 2, 3, 4, 5, 6, 20, 21, 22, 23})
        usertext_[i]->clear();
}

void frmCorrectieJournaalposten::cmdSave_Click()
{
    if (const auto fout = HerboekKopFout({usertext_[0]->text(), usertext_[1]->text(), usertext_[2]->text(),
                                          usertext_[3]->text()})) {
        s_.MsgBox(*fout, ui::vbInformation, {}, this);
        if (PeriodeHerstellen)
            scherm::FocusTerug(usertext_[3]);
        return;
    }
    const std::optional<int> periode = PeriodeHerstellen ? LeesBoekingsperiode(usertext_[3]->text()) : std::nullopt;
    const PostResult p = HerboekBoekstuk(s_, HuidigBoekstukNr, periode);
    if (p.status == PostResult::Status::NoLines) {
        cmdSave_->setEnabled(false);
        return;
    }
    if (!p.ok()) {
        s_.MsgBox(p.melding, ui::vbExclamation, {}, this);
        return;
    }
    LaatsteRegelNr = 0;
    PeriodeHerstellen = false;
    journaal_->leeg();
    OntgrendelKopVelden();
    KopVergrendeld = false;
    VeldenVullen = false;
    leegKop();
    DisableRegelVelden();
    RegelWijzigen = false;
    cmdSave_->setEnabled(false);
    cmdClose_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    usertext_[1]->setFocus();
}

void frmCorrectieJournaalposten::HerberekenSaldi()
{
    // Every control of the form but the panel with the bar is off while the balances are
    // recalculated; the form cannot close meanwhile.
    std::vector<QWidget*> invoer;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != pictFakeForm_)
            invoer.push_back(w);
    common::Run run(this, BezigMetHerberekenen,
                    {.uit = std::move(invoer), .wachtPointer = false, .achteraf = [this] { pictFakeForm_->hide(); }});
    pictFakeForm_->adjustSize();
    pictFakeForm_->move((width() - pictFakeForm_->width()) / 2, height() / 3 - pictFakeForm_->height() / 2);
    pictFakeForm_->show();
    pictFakeForm_->raise();
    pictFakeForm_->repaint();
    run.pomp();
    if (tijdensHerberekenen)
        tijdensHerberekenen();
    try {
        entry::HerberekenSaldi(s_, claimant_.get(), [this](int p) { progressBar_->setValue(p); });
    } catch (const std::exception& e) {
        s_.MsgBox(QStringLiteral("De saldi van de grootboekrekeningen konden niet worden herrekend:\r\n%1\r\n\r\n"
                                 "Bij het volgende openen van de administratie wordt dit opnieuw geprobeerd.")
                      .arg(QString::fromUtf8(e.what())),
                  ui::vbCritical, {}, this);
    }
}

bool frmCorrectieJournaalposten::Form_Unload()
{
    if (BezigMetHerberekenen)
        return false;
    bool onopgeslagen = false;
    for (int i = 0; i < journaal_->aantal(); ++i)
        if (journaal_->rij(i).tag != u"Locked") {
            onopgeslagen = true;
            break;
        }
    if (onopgeslagen) {
        if (HeeftVerwijzingsregels(s_, HuidigBoekstukNr)) {
            s_.MsgBox(NietVerwijderbaarMelding, ui::vbExclamation, {}, this);
            return false;
        }
        if (s_.MsgBox(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet opgeslagen zijn!\r\n\r\n"
                                     "Weet u zeker dat u het journaliseren wilt beëindigen?\r\n"
                                     "(Deze journaalpost zal volledig worden verwijderd uit uw administratie!)"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
            != ui::vbYes)
            return false;
        const Verwijdering v = VerwijderOngeboekteRegels(s_, HuidigBoekstukNr);
        if (!v.ok) {
            s_.MsgBox(v.melding, ui::vbCritical, {}, this);
            return false;
        }
        journaal_->leeg();
    }
    if (BoekstukGeladen)
        HerberekenSaldi();
    return true;
}

void frmCorrectieJournaalposten::reject()
{
    close();
}

void frmCorrectieJournaalposten::closeEvent(QCloseEvent* e)
{
    if (!sluitenToegestaan_ && !Form_Unload()) {
        e->ignore();
        return;
    }
    sluitenToegestaan_ = true;
    e->accept();
    QDialog::reject();
}

void OpenFrmCorrectieJournaalposten(Session& s, QWidget* parent)
{
    frmCorrectieJournaalposten f(s, parent);
    f.exec();
}

} // namespace tv::entry
