/*
 * Maintains the journals: the list picks one, the fields show it for editing, and buttons add,
 * save, delete or print. The one list serves two purposes, and blnRekeningKeuze tells whether its
 * rows are journals or ledger accounts, so a click either opens a journal or links an account to
 * the open one. blnNieuwDagboek and huidigeCode_ tell a save whether it adds a journal or changes
 * a stored one, and blnDagboekkodeGeldig must be set before it does anything. vullen_ marks the
 * times when code fills the fields, for the field rules to ask. A stored save, a delete and a
 * cancel return through naarRust.
 */
#include "ledger/frmDagboeken.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/Dispatch.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::shell;
using namespace tv::printing;

namespace {

// Stands in the account name field when a number is not accepted; both ShowGekoppeldeRekening and
// verlaat put it there.
const QString OnbekendeRekening = QStringLiteral("onbekende grootboekrekening!");

} // namespace

frmDagboeken::frmDagboeken(Session& s, QWidget* parent) : QDialog(parent), s_(s), report_(s)
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmDagboeken"));
    setWindowTitle(QStringLiteral("Onderhoud dagboeken"));
    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QLabel(QStringLiteral("Onderhoud dagboeken"), this);
    kop->setObjectName(QStringLiteral("lblKop"));
    kop->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 4px;"
                                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1c3f7a, stop:1 #ffffff);"
                                      " color: white; }"));
    hoofd->addWidget(kop);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);

    // The list with its quick search.
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Dagboeken"), this));
    // The description column gives up the width of the scroll bar, so that the two columns and the
    // bar fit side by side.
    lijst_ = new RapportLijstModel(s_, {{QStringLiteral("Nummer"), 800}, {QStringLiteral("Omschrijving"), 2500 - s_.ScrollbalkBreedte}},
                                   this);
    lijst_->zetVasteVolgorde();
    lvwDagboeken_ = common::NieuweLijst(this, "lvwDagboeken", lijst_);
    links->addWidget(lvwDagboeken_, 1);
    auto* zoek = new QHBoxLayout;
    zoek->addWidget(new QLabel(QStringLiteral("Zoek naar:"), this));
    ZoekText_ = new QLineEdit(this);
    ZoekText_->setObjectName(QStringLiteral("ZoekText"));
    zoek->addWidget(ZoekText_);
    links->addLayout(zoek);
    midden->addLayout(links);

    // The fields.
    for (int i = 0; i < 11; ++i) {
        // The fields start as children of the dialog; adding them to a group's layout below moves
        // them to that group box.
        UserText[size_t(i)] = new QLineEdit(this);
        UserText[size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
    }
    auto* rechts = new QVBoxLayout;
    auto* gegevens = new QGroupBox(QStringLiteral("Dagboekgegevens"), this);
    auto* g = new QGridLayout(gegevens);
    g->addWidget(new QLabel(QStringLiteral("Dagboekcode:"), gegevens), 0, 0);
    g->addWidget(UserText[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Mutatiedatum:"), gegevens), 0, 2);
    g->addWidget(UserText[5], 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Omschrijving:"), gegevens), 1, 0);
    g->addWidget(UserText[1], 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Boekstuknr.:"), gegevens), 2, 0);
    g->addWidget(UserText[4], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Periodenr.:"), gegevens), 2, 2);
    g->addWidget(UserText[9], 2, 3);
    rechts->addWidget(gegevens);

    auto* koppeling = new QGroupBox(QStringLiteral("Dagboekkoppeling met onderstaand grootboeknummer"), this);
    auto* k = new QGridLayout(koppeling);
    k->addWidget(new QLabel(QStringLiteral("Grootboekrekeningnr.:"), koppeling), 0, 0);
    k->addWidget(UserText[2], 0, 1);
    cmdRekSchema_ = new QToolButton(koppeling);
    cmdRekSchema_->setObjectName(QStringLiteral("cmdRekSchema"));
    cmdRekSchema_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdRekSchema_->setToolTip(QStringLiteral("Grootboekrekening kiezen"));
    k->addWidget(cmdRekSchema_, 0, 2);
    k->addWidget(new QLabel(QStringLiteral("Naam grootboekrekening:"), koppeling), 1, 0);
    k->addWidget(UserText[3], 1, 1, 1, 2);
    k->addWidget(new QLabel(QStringLiteral("Bank/postbankrekening:"), koppeling), 2, 0);
    k->addWidget(UserText[10], 2, 1, 1, 2);
    chkSaldoControle_ = new QCheckBox(QStringLiteral("Toepassen saldocontrole."), koppeling);
    chkSaldoControle_->setObjectName(QStringLiteral("chkSaldoControle"));
    k->addWidget(chkSaldoControle_, 3, 0, 1, 3);
    rechts->addWidget(koppeling);

    auto* recap = new QGroupBox(QStringLiteral("Recapitulatie gekoppelde grootboekrekening"), this);
    auto* r = new QGridLayout(recap);
    r->addWidget(new QLabel(QStringLiteral("Geboekte bedragen:"), recap), 0, 0);
    r->addWidget(UserText[6], 0, 1);
    r->addWidget(new QLabel(QStringLiteral("dt."), recap), 0, 2);
    r->addWidget(UserText[7], 0, 3);
    r->addWidget(new QLabel(QStringLiteral("cr."), recap), 0, 4);
    r->addWidget(new QLabel(QStringLiteral("Saldo grootboekkaart:"), recap), 1, 0);
    r->addWidget(UserText[8], 1, 1);
    DCLabel_ = new QLabel(recap);
    DCLabel_->setObjectName(QStringLiteral("DCLabel"));
    r->addWidget(DCLabel_, 1, 2);
    rechts->addWidget(recap);
    rechts->addStretch();
    midden->addLayout(rechts, 1);

    auto* knoppen = new QVBoxLayout;
    auto maak = [&](QPushButton*& b, const char* tekst, const char* naam) {
        b = common::NieuweKnop(this, knoppen, naam, QString::fromUtf8(tekst));
    };
    maak(cmdAdd_, "&Toevoegen", "cmdAdd");
    maak(cmdSave_, "&Opslaan", "cmdSave");
    maak(cmdAnnuleren_, "&Annuleren", "cmdAnnuleren");
    maak(cmdDelete_, "&Verwijderen", "cmdDelete");
    knoppen->addSpacing(12);
    maak(cmdPrinten_, "Af&drukken", "cmdPrinten");
    maak(cmdDagboekSpecs_, "S&pecificatie", "cmdDagboekSpecs");
    knoppen->addSpacing(12);
    maak(cmdClose_, "&Sluiten", "cmdClose");
    knoppen->addStretch();
    midden->addLayout(knoppen);

    // Tab order: the fields as they stand, Omschrijving, Boekstuknr. and Periodenr. before the link.
    // The fields that only show (the date, the account's name, the recap) take no focus, so
    // nothing typed after a Tab goes into a field that cannot hold it.
    for (int i : {3, 5, 6, 7, 8})
        UserText[size_t(i)]->setFocusPolicy(Qt::NoFocus);
    // The chart button beside the account is clicked, never tabbed to: Tab goes on from the
    // account to the bank account, so the number typed next lands there.
    cmdRekSchema_->setFocusPolicy(Qt::ClickFocus);
    QWidget* volgorde[] = {UserText[0], UserText[1], UserText[4], UserText[9], UserText[2], UserText[10], chkSaldoControle_};
    // Links neighbours pairwise, each call setting the successor of one widget, so the seven
    // entries need six calls and the loop starts at 1.
    for (size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // Key kinds and limits.
    installKeyFilter(s_, UserText[0], QStringLiteral("getal"), 2);
    installKeyFilter(s_, UserText[1], QString(), 30);
    // The same session width pads the number in verlaat, so the longest number that can be typed
    // is as long as the padded form.
    installKeyFilter(s_, UserText[2], QStringLiteral("numeriek"), s_.PositiesGrbnr);
    installKeyFilter(s_, UserText[4], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installKeyFilter(s_, UserText[9], QStringLiteral("numeriek"), 2);
    installBankrekeningFilter(s_, UserText[10]);

    // The fields' leave and enter rules; every button takes the focus first.
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return vullen_; });
    // The bank account has its own leave rule because it must remember the text it refused. The
    // index is captured by value, since the loop variable is gone by the time a rule runs.
    for (int i = 0; i < 11; ++i) {
        if (i == 10)
            regels_->bijVerlaten(UserText[10], [this] { return verlaatBankrekening(); });
        else
            regels_->bijVerlaten(UserText[size_t(i)], [this, i] { return verlaat(i); });
        regels_->bijBinnenkomst(UserText[size_t(i)], [this, i](bool tab) { binnen(i, tab); }, true);
    }
    regels_->knop(cmdAdd_, [this] { cmdAdd_Click(); });
    regels_->knop(cmdSave_, [this] { cmdSave_Click(); });
    regels_->knop(cmdAnnuleren_, [this] { cmdAnnuleren_Click(); });
    regels_->knop(cmdDelete_, [this] { cmdDelete_Click(); });
    regels_->knop(cmdPrinten_, [this] { cmdPrinten_Click(); });
    regels_->knop(cmdDagboekSpecs_, [this] { cmdDagboekSpecs_Click(); });
    regels_->knop(cmdClose_, [this] { cmdClose_Click(); });
    regels_->knop(cmdRekSchema_, [this] { cmdRekSchema_Click(); });
    // Click, activation and key release share one handler, so walking through the list by keyboard
    // shows a journal just as the mouse does.
    connect(lvwDagboeken_, &QAbstractItemView::clicked, this, [this] { lvwDagboeken_Click(); });
    connect(lvwDagboeken_, &QAbstractItemView::activated, this, [this] { lvwDagboeken_Click(); });
    BijToetsLos(lvwDagboeken_, [this] { lvwDagboeken_Click(); });
    connect(ZoekText_, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    // toggled also fires when code changes the tick, unlike clicked. ShowDagboek relies on this to
    // fill the recap, and the places that must not set it off put a QSignalBlocker around
    // setChecked.
    connect(chkSaldoControle_, &QCheckBox::toggled, this, [this] { chkSaldoControle_Click(); });

    blnRekeningKeuze = false;
    blnNieuwDagboek = false;
    // The rules and signals are connected by now, so the first fill is marked as filling and not
    // as typing.
    vullen_ = true;
    LockDagboekFields();
    FillDagboekList();
    vullen_ = false;
    // A journal is linked to a ledger account, so without accounts none can be added. This has to
    // follow LockDagboekFields, which switches cmdAdd_ on.
    if (!tabellen::HeeftRekeningen(s_.database())) {
        cmdAdd_->setEnabled(false);
        DisableDagboekFields();
    }
    cmdDagboekSpecs_->setEnabled(false);
    resize(sizeHint().expandedTo(QSize(880, 520)));
    SetDefaultPointer();
}

frmDagboeken::~frmDagboeken() = default;

// Changes just the look; whether a field accepts input is set separately by the callers, and the
// two must be kept in step. Display fields get the button colour as background. The text colour is
// set for all palette groups, so a disabled field keeps normal text instead of turning grey.
void frmDagboeken::kleur(QLineEdit* e, bool invoer)
{
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, invoer ? QApplication::palette().color(QPalette::Base)
                                        : QApplication::palette().color(QPalette::Button));
    pal.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    e->setPalette(pal);
}

void frmDagboeken::FillDagboekList()
{
    const std::vector<tabellen::DagboekRij> dagboeken = tabellen::LeesDagboeken(s_.database());
    std::vector<LijstRij> rijen;
    for (const tabellen::DagboekRij& d : dagboeken) {
        // The code travels as text in the row's tag, and lvwDagboeken_Click turns it back into a
        // number for ShowDagboek.
        const QString code = QString::number(d.DagboekKode);
        rijen.push_back({.cellen = {LijstWaarde::tekst(code), LijstWaarde::tekst(d.Omschrijving)}, .tag = code});
    }
    lijst_->zet(std::move(rijen));
    if (dagboeken.empty()) {
        ZoekText_->setEnabled(false);
        kleur(ZoekText_, false);
    }
}

// Puts accounts in the same list that held the journals, with the account number as tag. Subtotal
// lines are left out because they cannot be linked. The caller must set blnRekeningKeuze along
// with this, or a click would take an account number for a journal code.
void frmDagboeken::FillRekeningKeuze()
{
    std::vector<LijstRij> rijen;
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder))
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr), LijstWaarde::tekst(r.Omschrijving)},
                         .tag = r.GrootboekReknr});
    lijst_->zet(std::move(rijen));
}

// The state of rest: no journal open, everything locked except adding. It leaves the texts alone;
// clearing them is the work of EnableDagboekFields.
void frmDagboeken::LockDagboekFields()
{
    for (QLineEdit* e : UserText) {
        e->setEnabled(false);
        kleur(e, false);
    }
    chkSaldoControle_->setEnabled(false);
    cmdRekSchema_->setEnabled(false);
    blnRekeningKeuze = false;
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);
    cmdAnnuleren_->setEnabled(false);
    cmdAdd_->setEnabled(true);
    // This can switch printing off but not on, so naarRust sets the button again afterwards.
    if (!tabellen::HeeftDagboeken(s_.database()))
        cmdPrinten_->setEnabled(false);
    UserText[0]->setReadOnly(true);
}

// Empties and opens all fields first, then takes back those that are for display. Callers set
// vullen_ beforehand, because the clearing is not the user's doing.
void frmDagboeken::EnableDagboekFields()
{
    for (QLineEdit* e : UserText) {
        e->clear();
        e->setEnabled(true);
        e->setReadOnly(false);
        kleur(e, true);
    }
    // The code identifies a stored journal, so it stays closed here; cmdAdd_Click opens it for a
    // new one.
    UserText[0]->setReadOnly(true);
    kleur(UserText[0], false);
    // The account, field 2, is closed here as well, but ShowDagboek and cmdAdd_Click open it again
    // for typing.
    for (int i : {5, 6, 7, 8, 2, 3}) {
        UserText[size_t(i)]->setReadOnly(true);
        kleur(UserText[size_t(i)], false);
    }
    DCLabel_->clear();
    cmdDelete_->setEnabled(true);
    cmdSave_->setEnabled(true);
    cmdAnnuleren_->setEnabled(true);
    cmdAdd_->setEnabled(false);
    chkSaldoControle_->setEnabled(true);
    {
        // Without the blocker, removing the tick would run chkSaldoControle_Click in the middle of
        // this reset.
        const QSignalBlocker b(chkSaldoControle_);
        chkSaldoControle_->setChecked(false);
    }
    cmdRekSchema_->setEnabled(true);
    // If the box held text, this runs ZoekText_Change at once, which moves or clears the selection
    // in the list. lvwDagboeken_Click can cope with that through intLaatsteItem.
    ZoekText_->clear();
}

void frmDagboeken::DisableDagboekFields()
{
    for (int i = 0; i <= 9; ++i) {
        UserText[size_t(i)]->setEnabled(false);
        kleur(UserText[size_t(i)], false);
    }
}

void frmDagboeken::lvwDagboeken_Click()
{
    if (lijst_->aantal() == 0)
        return;
    int rij = HuidigeRij(lvwDagboeken_);
    if (rij < 0)
        return;
    // A selected row is used and remembered. If the selection is gone, the remembered row stands
    // in for it, provided it still exists: with intLaatsteItem 4 and a list that shrank to 3 rows,
    // nothing happens.
    if (HuidigeRijGeselecteerd(lvwDagboeken_))
        intLaatsteItem = rij;
    else if (intLaatsteItem >= 0 && intLaatsteItem < lijst_->aantal())
        rij = intLaatsteItem;
    else
        return;
    const QString tag = lijst_->rij(rij).tag;
    SetBusyPointer();
    // The same tag means an account number or a journal code, depending on the mode. Picking an
    // account does not end the mode, so another one can be picked until naarRust brings the
    // journals back.
    if (blnRekeningKeuze)
        ShowGekoppeldeRekening(tag);
    else
        ShowDagboek(tag.toInt());
    SetDefaultPointer();
}

void frmDagboeken::ShowDagboek(int code)
{
    const std::optional<tabellen::DagboekRij> d = tabellen::LeesDagboek(s_.database(), code);
    // Tested before any field is touched, so a code that is no longer stored leaves the screen as
    // it was.
    if (!d)
        return;
    vullen_ = true;
    // Also removes the tick, so the account lookup further down leaves the recap blank; the recap
    // follows when the tick is set.
    EnableDagboekFields();
    huidigeCode_ = code;
    UserText[0]->setText(QString::number(d->DagboekKode));
    UserText[1]->setText(d->Omschrijving);
    const QString rekening = d->GrootboekReknr;
    UserText[2]->setText(rekening);
    UserText[2]->setReadOnly(false);
    kleur(UserText[2], true);
    // Must come before the bank account is filled in, because an unknown account clears that field
    // too.
    ShowGekoppeldeRekening(rekening);
    UserText[4]->setText(d->BoekstukNr);
    // A number made of zeros counts as no account: "0000" has the value 0, so the balance check is
    // then unticked and disabled.
    const bool rekeningGezet = int(NumeriekeWaarde(rekening)) != 0;
    if (rekeningGezet && d->SaldoControle) {
        chkSaldoControle_->setEnabled(true);
        // Setting the tick fires toggled, and chkSaldoControle_Click then fills the recap from the
        // account in field 2. That field must therefore be filled before this point.
        chkSaldoControle_->setChecked(true);
    } else if (rekeningGezet) {
        chkSaldoControle_->setEnabled(true);
    } else {
        const QSignalBlocker b(chkSaldoControle_);
        chkSaldoControle_->setChecked(false);
        chkSaldoControle_->setEnabled(false);
    }
    UserText[5]->setText(FormatDatum(d->BoekingsDatum));
    UserText[9]->setText(d->Periodenummer);
    UserText[10]->setText(ToonBankrekening(d->Bankrekening));
    geweigerdeBank_.clear();
    // Also ends an addition: when verlaat finds the typed code in use it calls this method, and a
    // save from then on changes the existing journal.
    blnNieuwDagboek = false;
    blnDagboekkodeGeldig = true;
    vullen_ = false;
    cmdPrinten_->setEnabled(false);
    cmdDagboekSpecs_->setEnabled(true);
}

void frmDagboeken::ShowGekoppeldeRekening(const QString& nr)
{
    // Saved and restored instead of simply cleared, because ShowDagboek calls this in the middle
    // of its own filling and still needs the flag afterwards.
    const bool was = vullen_;
    vullen_ = true;
    const std::optional<tabellen::RekeningRij> r = tabellen::LeesRekening(s_.database(), nr);
    // An unknown number stays in field 2 while the name, the recap and the bank account lose their
    // contents.
    if (!r) {
        UserText[3]->setText(OnbekendeRekening);
        for (int i : {6, 7, 8, 10})
            UserText[size_t(i)]->clear();
        DCLabel_->clear();
    } else {
        // Writes the stored number back, which is also how an account picked from the list gets
        // into the field. It must precede vulRecap, which reads its account from there.
        UserText[2]->setText(r->GrootboekReknr);
        UserText[3]->setText(r->Omschrijving);
        if (chkSaldoControle_->isChecked())
            vulRecap();
        else
            for (int i : {6, 7, 8})
                UserText[size_t(i)]->clear();
    }
    vullen_ = was;
}

// Fills the recap for the account that field 2 holds at this moment, or empties it when there is
// no recap for that account. The label beside the balance tells its side, "cr." or "dt.".
void frmDagboeken::vulRecap()
{
    const auto r = RecapVanRekening(s_, UserText[2]->text());
    if (!r) {
        for (int i : {6, 7, 8})
            UserText[size_t(i)]->clear();
        DCLabel_->clear();
        return;
    }
    UserText[6]->setText(FormatBedrag(s_, r->debet));
    UserText[7]->setText(FormatBedrag(s_, r->credit));
    UserText[8]->setText(FormatBedrag(s_, r->saldo));
    DCLabel_->setText(r->creditSaldo ? QStringLiteral("cr.") : QStringLiteral("dt."));
}

void frmDagboeken::chkSaldoControle_Click()
{
    if (chkSaldoControle_->isChecked()) {
        if (int(NumeriekeWaarde(UserText[2]->text())) == 0) {
            s_.MsgBox(QStringLiteral("Saldocontrole kan niet geactiveerd worden...gekoppelde grootboekrekening ontbreekt!"),
                      ui::vbCritical | ui::vbOKOnly, s_.MeldingTitel, this);
            // This fires toggled again and so re-enters the method, which takes the other branch
            // and clears the recap before returning here.
            chkSaldoControle_->setChecked(false);
            return;
        }
        vulRecap();
    } else {
        for (int i : {6, 7, 8})
            UserText[size_t(i)]->clear();
        DCLabel_->clear();
    }
}

void frmDagboeken::cmdAdd_Click()
{
    geweigerdeBank_.clear();
    vullen_ = true;
    // Comes first because it closes the code and the account and switches the delete button on;
    // the lines below undo that for a new journal.
    EnableDagboekFields();
    for (int i : {0, 1, 2}) {
        UserText[size_t(i)]->setEnabled(true);
        UserText[size_t(i)]->setReadOnly(false);
        UserText[size_t(i)]->clear();
        kleur(UserText[size_t(i)], true);
    }
    cmdSave_->setEnabled(true);
    // A new journal is not stored yet, so there is nothing to delete.
    cmdDelete_->setEnabled(false);
    cmdAnnuleren_->setEnabled(true);
    chkSaldoControle_->setEnabled(true);
    UserText[5]->setText(FormatDatum(s_.klok.vandaag().toString(QStringLiteral("yyyyMMdd"))));
    // The focus moves while vullen_ is still true, so this move counts as part of the filling.
    UserText[0]->setFocus();
    vullen_ = false;
    blnNieuwDagboek = true;
    // Saving stays without effect until the code field has been left once, since that is where a
    // code already in use is noticed.
    blnDagboekkodeGeldig = false;
    // No stored journal is open; cmdDelete_Click deletes nothing at a negative code.
    huidigeCode_ = -1;
    cmdPrinten_->setEnabled(false);
}

// What leaving a field does; false keeps the focus in it (a wrong bank number).
std::optional<Weigering> frmDagboeken::verlaat(int veld)
{
    QLineEdit* e = UserText[size_t(veld)];
    switch (veld) {
    case 0: {
        // A code in use: said, and that journal is shown; the focus goes on.
        std::optional<Weigering> bezet;
        if (blnNieuwDagboek) {
            const int code = int(NumeriekeWaarde(e->text()));
            // An empty field is skipped, because its numeric value would otherwise be looked up as
            // a journal code.
            if (!e->text().isEmpty() && tabellen::LeesDagboek(s_.database(), code)) {
                bezet = Weigering{.melding = DagboekOpslagMelding(DagboekOpslag::CodeBezet),
                                  .icoon = ui::vbExclamation | ui::vbOKOnly,
                                  .verder = true};
                // ShowDagboek fills the code in again together with the rest. It also clears
                // blnNieuwDagboek, so the same code is not reported again on the next leave.
                e->clear();
                ShowDagboek(code);
            }
        }
        // Set on leaving the field, whatever its text, which lets SaveDagboek get past its first
        // test.
        blnDagboekkodeGeldig = true;
        // Proposes a first document number derived from the code, but keeps one that is already
        // there. After a code in use this looks at the journal just shown, so that one gets a
        // proposal if its number is blank.
        if (UserText[4]->text().isEmpty() && !e->text().isEmpty())
            UserText[4]->setText(EersteBoekstukNr(e->text(), s_.PositiesBoeknr));
        return bezet;
    }
    case 1: {
        QString t = FormatHoofdletters(e->text(), 1);
        LowerVoorvoegsels(s_, t);
        if (!t.isEmpty())
            e->setText(t);
        break;
    }
    case 2: {
        // Brought to the session's width before the tests below, so the lookup works with the same
        // form the field shows.
        e->setText(VulGrootboekReknr(e->text(), s_.PositiesGrbnr));
        if (e->isReadOnly())
            break;
        // A typed account is looked up at once: its name and recap show, and one that is not in
        // the chart (or is a subtotal line) is said and stays typed, to be mended.
        if (int(NumeriekeWaarde(e->text())) == 0) {
            // No account means nothing to name or to recapitulate, and the balance check cannot
            // stay on without one. The recap is emptied here directly, so the tick can go off with
            // its signal blocked.
            UserText[3]->clear();
            for (int i : {6, 7, 8})
                UserText[size_t(i)]->clear();
            DCLabel_->clear();
            const QSignalBlocker b(chkSaldoControle_);
            chkSaldoControle_->setChecked(false);
            break;
        }
        if (const QString fout = GekoppeldeRekeningFout(s_, e->text()); !fout.isEmpty()) {
            UserText[3]->setText(OnbekendeRekening);
            return Weigering{fout, ui::vbExclamation | ui::vbOKOnly};
        }
        ShowGekoppeldeRekening(e->text());
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// The bank account left: its display form, or the refusal, said once for a text.
std::optional<common::Weigering> frmDagboeken::verlaatBankrekening()
{
    QLineEdit* e = UserText[10];
    const DagboekBankVerlaten v = VerlaatDagboekBankrekening(e->text(), geweigerdeBank_);
    // Written just when it differs, because setText also resets the cursor and the selection.
    if (v.tekst != e->text())
        e->setText(v.tekst);
    // Taken after setText, so it is the text the field now holds. Leaving again with that same
    // text can then be recognised, and an accepted number wipes the memory.
    geweigerdeBank_ = v.weigering ? e->text() : QString();
    return v.weigering;
}

// A field entered: all of its text selected when the Tab key brought the focus, none otherwise;
// the bank number shows without its points while it is typed.
void frmDagboeken::binnen(int veld, bool tab)
{
    QLineEdit* e = UserText[size_t(veld)];
    // verlaatBankrekening restores the display form when the field is left.
    if (veld == 10)
        e->setText(KaleBankrekening(e->text()));
    // Delayed until the current event is done, because the line edit still sets its own cursor and
    // selection around a focus change and would undo this one. With the field as context object,
    // the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, e, [e, tab] {
        if (tab)
            e->selectAll();
        else
            e->deselect();
    });
}

// Back to the state of rest after a save, a delete or a cancel: the journals are read again, the
// account mode ends and no journal is open.
void frmDagboeken::naarRust()
{
    geweigerdeBank_.clear();
    vullen_ = true;
    FillDagboekList();
    blnRekeningKeuze = false;
    blnNieuwDagboek = false;
    blnDagboekkodeGeldig = false;
    huidigeCode_ = -1;
    // The order matters: the first call empties the fields but leaves them open, and the second
    // closes them. The other way round they would stay editable with no journal behind them.
    EnableDagboekFields();
    LockDagboekFields();
    vullen_ = false;
    // After LockDagboekFields, which can only switch this button off; after the first journal is
    // stored, or the last one deleted, it changes here.
    cmdPrinten_->setEnabled(tabellen::HeeftDagboeken(s_.database()));
}

void frmDagboeken::SaveDagboek()
{
    // Ends without a message when the code field of a new journal has not been left yet.
    if (!blnDagboekkodeGeldig)
        return;
    DagboekInvoer in;
    in.code = UserText[0]->text();
    in.omschrijving = UserText[1]->text();
    in.grootboekReknr = UserText[2]->text();
    in.boekstukNr = UserText[4]->text();
    in.saldoControle = chkSaldoControle_->isChecked();
    in.datum = UserText[5]->text();
    in.periode = UserText[9]->text();
    in.bankrekening = UserText[10]->text();
    // The qualified name is needed because this method has the same name and would hide the free
    // function. huidigeCode_ says which stored journal the input belongs to when it is not a new
    // one.
    const DagboekOpslag r = tv::ledger::SaveDagboek(s_, in, blnNieuwDagboek, huidigeCode_);
    // The function may adjust the period in the input it gets, so the field shows that value, also
    // when the save is refused.
    UserText[9]->setText(in.periode);
    if (r != DagboekOpslag::Opgeslagen) {
        s_.MsgBox(DagboekOpslagMelding(r), ui::vbExclamation | ui::vbOKOnly, s_.MeldingTitel, this);
        // Sends the focus to the field the refusal is about. Results not named here, such as a
        // code in use, fall through to the code field. The other input stays as typed.
        QLineEdit* focus = r == DagboekOpslag::OmschrijvingLeeg ? UserText[1]
                         : r == DagboekOpslag::BoekstukLeeg     ? UserText[4]
                         : r == DagboekOpslag::PeriodeOnjuist   ? UserText[9]
                         : r == DagboekOpslag::RekeningNodig    ? UserText[2]
                                                                : UserText[0];
        if (r == DagboekOpslag::CodeBezet) {
            // Another computer stored this code meanwhile: nothing was written.
            UserText[0]->setReadOnly(false);
            // Emptied so that another code has to be typed, which verlaat looks up again on
            // leaving.
            UserText[0]->clear();
        }
        focus->setFocus();
        return;
    }
    naarRust();
}

void frmDagboeken::cmdSave_Click()
{
    SaveDagboek();
}

void frmDagboeken::cmdDelete_Click()
{
    // The second button, No, is the default, so a stray Enter does not delete.
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u dit dagboek wilt verwijderen ?"),
                  ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, s_.MeldingTitel, this)
        != ui::vbYes)
        return;
    // Uses the code the journal was opened with and not the text in the field; at -1 no journal is
    // open and nothing is deleted.
    if (huidigeCode_ >= 0)
        VerwijderDagboek(s_, huidigeCode_);
    naarRust();
}

void frmDagboeken::cmdAnnuleren_Click()
{
    naarRust();
    cmdPrinten_->setEnabled(tabellen::HeeftDagboeken(s_.database()));
    cmdDagboekSpecs_->setEnabled(false);
}

void frmDagboeken::cmdRekSchema_Click()
{
    // The open journal keeps its fields while the list changes to accounts. The flag is set along
    // with the new rows, so the next click links an account.
    FillRekeningKeuze();
    blnRekeningKeuze = true;
}

void frmDagboeken::ZoekText_Change()
{
    if (lijst_->aantal() == 0)
        return;
    // Built anew for every change of the text, because the list may hold journals or accounts;
    // number and description are both offered to the search.
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < lijst_->aantal(); ++i)
        rijen.emplace_back(lijst_->tekst(i, 0), lijst_->tekst(i, 1));
    const int i = common::ZoekInLijst(rijen, ZoekText_->text());
    // No match clears the selection, so that no row looks like the result of the search.
    if (i < 0) {
        lvwDagboeken_->clearSelection();
        return;
    }
    KiesRij(lvwDagboeken_, i);
}

void frmDagboeken::cmdDagboekSpecs_Click()
{
    // The journal's code and description go to its mutation list through the hand-over fields.
    s_.overdracht.DialoogVelden[0] = UserText[0]->text();
    // Taken from the screen, so a description that was changed but not saved yet goes along as
    // typed.
    s_.overdracht.DialoogVelden[1] = UserText[1]->text();
    OpenFormulier(s_, QStringLiteral("frmDagboekMutaties"), this);
    // Cleared after the mutation list has closed, so the next form that reads these shared fields
    // does not find this journal in them.
    s_.overdracht.DialoogVelden[0].clear();
    s_.overdracht.DialoogVelden[1].clear();
}

void frmDagboeken::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, report_, this);
}

void frmDagboeken::cmdClose_Click()
{
    accept();
}

void OpenFrmDagboeken(Session& s, QWidget* parent)
{
    // Built anew for each opening, so the journals are read from the database every time; exec
    // returns when the screen is closed.
    frmDagboeken f(s, parent);
    f.exec();
}

} // namespace tv::ledger
