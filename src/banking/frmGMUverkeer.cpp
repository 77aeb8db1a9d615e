/*
 * Drives a modal dialog that reads a GMU/VerwInfo payment file, lists its payments, matches them
 * to invoices and posts them to a chosen bank journal. Button states hold the order of the steps:
 * a chosen file frees the journal box, a journal that is found frees reading, payments read free
 * matching and printing, and matching frees posting. Between steps the lines live in lijst_, and
 * matching, printing and posting rebuild them from it. The handlers share two flags: BezigVlag_
 * turns clicks away during a run, and LadenVlag_ marks changes made by the code itself.
 */
#include "banking/frmGMUverkeer.h"

#include "banking/Gmubestand.h"
#include "banking/Interpay.h"
#include "banking/Interpayboeking.h"
#include "banking/Interpayrapport.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebanking.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Kleuren.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "printing/Report.h"
#include "shell/Dispatch.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::banking {

using namespace tv::common;

namespace {

// Positions in Usertext that have a name. The others are used as bare numbers: 1 and 2 hold the
// bank account and its description, 6 to 8 the balances, 10 and 11 the ledger account and its
// description. Loops such as 6 + k and 1 to 5 rely on this numbering, so a field can't be moved by
// changing a constant alone.
constexpr int Bestandveld = 0;
constexpr int Periodeveld = 3;
constexpr int Datumveld = 4;
constexpr int Boekstukveld = 5;
constexpr int Aanwezigveld = 9;

} // namespace

void OpenFrmGMUverkeer(Session& s, QWidget* parent)
{
    // The dialog lives on the stack and exec blocks until it closes, so chosen file, list and
    // balances do not outlast one opening.
    frmGMUverkeer f(s, parent);
    f.exec();
}

frmGMUverkeer::frmGMUverkeer(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(s, this, QStringLiteral("GMUverkeer"))
{
    setObjectName(QStringLiteral("frmGMUverkeer"));
    setWindowTitle(ProductNaam);
    // The widgets and their signals must exist before Form_Load runs, because it fills and
    // disables them. The signals are therefore already live during loading, which is why Form_Load
    // sets LadenVlag_.
    bouw();
    handel("Form_Load", [this] { Form_Load(); });
}

frmGMUverkeer::~frmGMUverkeer() = default;

void frmGMUverkeer::bouw()
{
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, InterpayTitel);

    // All fields are made first, so that the layout code below can place them in any order through
    // veld.
    for (std::size_t i = 0; i < Usertext.size(); ++i) {
        Usertext[i] = new QLineEdit(this);
        Usertext[i]->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[i]->setReadOnly(true);
    }
    Usercombo0 = new QComboBox(this);
    Usercombo0->setObjectName(QStringLiteral("Usercombo0"));
    Usercombo0->setMinimumWidth(TwipsNaarPixels(this, 2600));
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    auto veld = [this](int i) { return Usertext[std::size_t(i)]; };

    auto* bestand = new QHBoxLayout;
    hoofd->addLayout(bestand);
    bestand->addWidget(label(QStringLiteral("Locatie bestandsgegevens:")));
    bestand->addWidget(veld(Bestandveld), 1);

    auto* g = new QGridLayout;
    hoofd->addLayout(g);
    for (int i : {1, 2, 10, 11})
        veld(i)->setMinimumWidth(TwipsNaarPixels(this, 2600));
    for (int i : {Periodeveld, Datumveld, Boekstukveld})
        veld(i)->setFixedWidth(TwipsNaarPixels(this, 1500));
    g->addWidget(label(QStringLiteral("Dagboek:")), 0, 0);
    g->addWidget(Usercombo0, 0, 1);
    g->addWidget(label(QStringLiteral("Bankrekening:")), 1, 0);
    g->addWidget(veld(1), 1, 1);
    g->addWidget(veld(2), 1, 2);
    g->addWidget(label(QStringLiteral("Koppelrekening:")), 2, 0);
    g->addWidget(veld(10), 2, 1);
    g->addWidget(veld(11), 2, 2);
    g->addWidget(label(QStringLiteral("Boekingsperiode:")), 0, 4);
    g->addWidget(veld(Periodeveld), 0, 5);
    g->addWidget(label(QStringLiteral("Boekingsdatum:")), 1, 4);
    g->addWidget(veld(Datumveld), 1, 5);
    g->addWidget(label(QStringLiteral("Boekstuknr.:")), 2, 4);
    g->addWidget(veld(Boekstukveld), 2, 5);
    g->setColumnMinimumWidth(3, TwipsNaarPixels(this, 300));
    g->setColumnStretch(6, 1);

    // The balance panel and the count of the file.
    auto* totalen = new QHBoxLayout;
    hoofd->addLayout(totalen);
    auto* sg = new QGridLayout;
    // Addresses of the label members, so that the loop can create DClbl1 to DClbl3 and store them
    // in the class. Row 0 pairs field 6 with DClbl1, row 1 field 7 with DClbl2, and row 2 field 8
    // with DClbl3; toonSaldi uses the same pairing.
    std::array<QLabel**, 3> dc{&DClbl1, &DClbl2, &DClbl3};
    const std::array<QString, 3> saldoKoppen{QStringLiteral("Beginsaldo:"), QStringLiteral("Mutatie:"),
                                             QStringLiteral("Nieuw saldo")};
    for (int r = 0; r < 3; ++r) {
        QLineEdit* e = veld(6 + r);
        e->setFixedWidth(TwipsNaarPixels(this, 1500));
        e->setAlignment(Qt::AlignRight);
        *dc[std::size_t(r)] = new QLabel(this);
        (*dc[std::size_t(r)])->setObjectName(QStringLiteral("DClbl%1").arg(r + 1));
        (*dc[std::size_t(r)])->setMinimumWidth(TwipsNaarPixels(this, 500));
        sg->addWidget(label(saldoKoppen[std::size_t(r)]), r, 0);
        sg->addWidget(e, r, 1);
        sg->addWidget(*dc[std::size_t(r)], r, 2);
    }
    totalen->addLayout(sg);
    totalen->addSpacing(TwipsNaarPixels(this, 300));
    auto* groep = new QGroupBox(QStringLiteral("Ingelezen bestandsrecords"), this);
    auto* gg = new QHBoxLayout(groep);
    gg->addWidget(new QLabel(QStringLiteral("Aanwezig:"), groep));
    veld(Aanwezigveld)->setFixedWidth(TwipsNaarPixels(this, 900));
    veld(Aanwezigveld)->setAlignment(Qt::AlignRight);
    gg->addWidget(veld(Aanwezigveld));
    totalen->addWidget(groep, 0, Qt::AlignTop);
    totalen->addStretch(1);

    lijst_ = new RapportLijstModel(s_, GmuKolommen(), this);
    lvwGMU = NieuweLijst(this, "lvwGMU", lijst_);
    lvwGMU->setMinimumSize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 3600));
    hoofd->addWidget(lvwGMU, 1);

    auto* knoppen = new QHBoxLayout;
    hoofd->addLayout(knoppen);
    cmdBrowse = NieuweKnop(this, knoppen, "cmdBrowse", QStringLiteral("Bl&aderen"));
    cmdInlezen = NieuweKnop(this, knoppen, "cmdInlezen", QStringLiteral("&Inlezen..."));
    cmdKoppel = NieuweKnop(this, knoppen, "cmdKoppel", QStringLiteral("&Koppelen"));
    cmdDetails = NieuweKnop(this, knoppen, "cmdDetails", QStringLiteral("Specificatie..."));
    cmdPrint = NieuweKnop(this, knoppen, "cmdPrint", QStringLiteral("Af&drukken..."));
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Boeken..."));
    knoppen->addStretch(1);
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));

    // The condition reads both flags at the moment it is called, not as they stand here.
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return BezigVlag_ || LadenVlag_; });
    // The index is captured by value, since the handler runs long after this loop has ended.
    for (int i = 0; i < int(Usertext.size()); ++i)
        regels_->bijBinnenkomst(veld(i), [this, i](bool tab) { handel("Usertext_GotFocus", [&] { Usertext_GotFocus(i, tab); }); });
    // Unlike the other handlers this one returns a result: a refused date has to get back to the
    // field rules, so handel.check is used instead of a plain call.
    regels_->bijVerlaten(veld(Datumveld),
                         [this] { return handel.check("Usertext_LostFocus", [&] { return Usertext_LostFocus(Datumveld); }); });
    regels_->knop(cmdBrowse, [this] { handel("cmdBrowse_Click", [this] { cmdBrowse_Click(); }); });
    regels_->knop(cmdInlezen, [this] { handel("cmdInlezen_Click", [this] { cmdInlezen_Click(); }); });
    regels_->knop(cmdKoppel, [this] { handel("cmdKoppel_Click", [this] { cmdKoppel_Click(); }); });
    regels_->knop(cmdDetails, [this] { handel("cmdDetails_Click", [this] { cmdDetails_Click(); }); });
    regels_->knop(cmdPrint, [this] { handel("cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    // This also fires when code changes the index, and on the first addItem to an empty box, which
    // selects that item. Code that does so sets LadenVlag_ first, so that Usercombo_Click returns
    // at once.
    connect(Usercombo0, &QComboBox::currentIndexChanged, this,
            [this] { handel("Usercombo_Click", [this] { Usercombo_Click(); }); });
    connect(lvwGMU, &QTableView::clicked, this, [this] { handel("lvwGMU_ItemClick", [this] { lvwGMU_ItemClick(); }); });
    connect(lvwGMU, &QTableView::doubleClicked, this, [this] { handel("lvwGMU_DblClick", [this] { lvwGMU_DblClick(); }); });
}

void frmGMUverkeer::Form_Load()
{
    Wachtpointer wacht;
    SetFormLines(this);
    // "&Koppelen" too: it waits for a file with payments.
    for (QPushButton* b : {cmdExecute, cmdPrint, cmdDetails, cmdInlezen, cmdKoppel})
        b->setEnabled(false);
    db::Database& d = s_.database();
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
    // This check comes before the journals are loaded. On failure the browse button is disabled as
    // well, so no file can be chosen and none of the later steps can start.
    if (!InterpayrekeningenVan(u)) {
        // Without the three accounts the screen can only be closed.
        s_.MsgBox(GeenInterpayrekeningenMelding, ui::vbCritical, {}, this);
        // Field 0 is left out here because the next loop disables it together with the buttons and
        // the journal box.
        for (int i = 1; i <= 11; ++i) {
            Usertext[std::size_t(i)]->setEnabled(false);
            ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Knopvlak);
        }
        for (QWidget* w : {static_cast<QWidget*>(cmdExecute), static_cast<QWidget*>(cmdKoppel),
                           static_cast<QWidget*>(cmdBrowse), static_cast<QWidget*>(Usertext[Bestandveld]),
                           static_cast<QWidget*>(Usercombo0)})
            w->setEnabled(false);
        return;
    }
    // Kept in the session, where cmdBrowse_Click takes it as the folder to start in.
    s_.TelebankPad = u.TelebankPad;
    {
        const QScopedValueRollback laden(LadenVlag_, true);
        for (const tabellen::DagboekRij& r : tabellen::LeesDagboeken(d))
            Usercombo0->addItem(r.Omschrijving, r.DagboekKode);
        // Undoes the selection that the first addItem made, so that the user has to choose a
        // journal and thereby starts Usercombo_Click.
        Usercombo0->setCurrentIndex(-1);
        Usertext[Datumveld]->setText(FormatDatum(VoorgesteldeBoekdatum(s_)));
    }
    // The journal box stays closed until cmdBrowse_Click has a file.
    Usercombo0->setEnabled(false);
    VergrendelVelden();
}

void frmGMUverkeer::VergrendelVelden()
{
    for (QLineEdit* e : Usertext) {
        e->setEnabled(true);
        e->setReadOnly(true);
        ZetAchtergrond(e, Kleuren::Knopvlak);
    }
}

// Also brings the fields back after weigerDagboek has disabled them. With ClickFocus they can
// still be clicked but drop out of the Tab order.
void frmGMUverkeer::VergrendelVeldenNaKeuze()
{
    for (QLineEdit* e : Usertext) {
        e->setEnabled(true);
        e->setReadOnly(true);
        ZetAchtergrond(e, Kleuren::Ledger2);
        e->setFocusPolicy(Qt::ClickFocus);
    }
}

// Gives the code stored with the chosen journal, or -1 when none is chosen. Without the test an
// empty selection would give 0, which could not be told apart from a journal with code 0.
int frmGMUverkeer::dagboekKode() const
{
    return Usercombo0->currentIndex() < 0 ? -1 : Usercombo0->currentData().toInt();
}

// Puts the proposed booking date back with the same call as Form_Load, needed after weigerDagboek
// has emptied the fields.
void frmGMUverkeer::zetVandaag()
{
    const QScopedValueRollback laden(LadenVlag_, true);
    Usertext[Datumveld]->setText(FormatDatum(VoorgesteldeBoekdatum(s_)));
}

// ---- the file

void frmGMUverkeer::cmdBrowse_Click()
{
    QString map = s_.TelebankPad.trimmed();
    // An empty or vanished folder falls back to the root folder of the session.
    if (map.isEmpty() || !FolderExistsAPI(map))
        map = s_.RootPad;
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Openen GMU/VerwInfo bestand..."), map,
                                           QStringLiteral("GMU/VerwInfobestand (*)"));
    // Cancelling leaves an earlier choice of file and journal untouched.
    if (pad.isEmpty())
        return;
    // The path is kept twice: reading opens BestandPad_, while the tests for a chosen file look at
    // the text of field 0. Set and clear them together.
    BestandPad_ = pad;
    Usertext[Bestandveld]->setText(pad);
    Usercombo0->setEnabled(true);
    VergrendelVeldenNaKeuze();
}

void frmGMUverkeer::cmdInlezen_Click()
{
    if (LadenVlag_ || BezigVlag_)
        return;
    // The file is read and checked whole before the list shows anything of it.
    GekozenGmubestand b;
    if (!BestandPad_.isEmpty())
        b = LeesGmubestandVan(BestandPad_);
    // A reference into b, so b has to live until the end of this method.
    const Gmuleesresultaat& r = b.gelezen;
    if (!Usertext[Bestandveld]->text().isEmpty() && !r.goed()) {
        // A refusal that came with the file result is shown as it is; otherwise the message is
        // made from the read result itself.
        if (b.weigering)
            ToonWeigering(s_, this, *b.weigering);
        else
            s_.MsgBox(GmuWeigering(r), ui::vbCritical, {}, this);
        cmdBrowse->setEnabled(true);
        // Both copies of the path go, so the test further down ends the method and the user has to
        // browse again.
        Usertext[Bestandveld]->clear();
        BestandPad_.clear();
    } else if (r.goed()) {
        // A first count, taken from the file. It stays on screen if a booking field turns out to
        // be blank, and is replaced by the number of lines once the list is filled.
        Usertext[Aanwezigveld]->setText(QString::number(r.aantal100));
    }
    Mutatie_ = Currency();
    // The old list goes before the remaining checks, so a refused file or a blank booking field
    // leaves an empty list and not the lines of the previous file.
    lijst_->leeg();
    if (Usertext[Bestandveld]->text().isEmpty())
        return;
    for (int i : {Periodeveld, Datumveld, Boekstukveld})
        if (Usertext[std::size_t(i)]->text().trimmed().isEmpty()) {
            s_.MsgBox(GeenBoekingsveldenMelding, ui::vbExclamation, {}, this);
            return;
        }
    {
        Run run(this, BezigVlag_);
        // New lines have not been matched yet, so posting stays shut until cmdKoppel_Click opens
        // it again.
        cmdExecute->setEnabled(false);
        cmdPrint->setEnabled(false);
        std::vector<Gmuregel> regels;
        regels.reserve(r.betalingen.size());
        for (std::size_t i = 0; i < r.betalingen.size(); ++i)
            regels.push_back(AlsGmuregel(s_, r.betalingen[i], int(i) + 1));
        lijst_->zet(AlsLijstRijen(regels));
        Usertext[Aanwezigveld]->setText(QString::number(regels.size()));
        Mutatie_ = r.totaal();
        // BeginSaldo_ comes from the journal chosen earlier. With an opening balance of 1000.00
        // and a file total of 250.00 the new balance is 1250.00.
        NieuwSaldo_ = BeginSaldo_ + Mutatie_;
        toonSaldi();
    }
    // A good file without payments leaves matching and printing disabled.
    if (lijst_->aantal() > 0) {
        cmdKoppel->setEnabled(true);
        cmdPrint->setEnabled(true);
    }
}

// Writes the three balances to fields 6, 7 and 8 and the matching text to the label beside each.
// The members must be up to date before the call, as nothing is calculated here.
void frmGMUverkeer::toonSaldi()
{
    const std::array<std::pair<Currency, QLabel*>, 3> saldi{{{BeginSaldo_, DClbl1}, {Mutatie_, DClbl2}, {NieuwSaldo_, DClbl3}}};
    for (std::size_t k = 0; k < saldi.size(); ++k) {
        const Saldotekst st = InterpaySaldo(s_, saldi[k].first);
        Usertext[6 + k]->setText(st.bedrag);
        saldi[k].second->setText(st.dc);
    }
}

// Drops the lines and what was derived from them. The opening balance in field 6, the journal and
// the file path stay, and cmdInlezen is left as it is, so the same file can be read again straight
// away.
void frmGMUverkeer::wisLijst()
{
    lijst_->leeg();
    Mutatie_ = Currency();
    NieuwSaldo_ = Currency();
    for (int i : {7, 8, Aanwezigveld})
        Usertext[std::size_t(i)]->clear();
    DClbl2->clear();
    DClbl3->clear();
    for (QPushButton* b : {cmdKoppel, cmdExecute, cmdPrint, cmdDetails})
        b->setEnabled(false);
}

// ---- the journal and the booking date

void frmGMUverkeer::Usercombo_Click()
{
    if (LadenVlag_ || BezigVlag_)
        return;
    // Closed first and opened again only when the journal is found, so a failed lookup can't leave
    // reading open on the data of an earlier journal.
    cmdInlezen->setEnabled(false);
    if (const auto d = InterpayDagboek(s_, dagboekKode())) {
        // The period depends on the booking date now in field 4 as well as on the journal and the
        // current financial year.
        Usertext[Periodeveld]->setText(
            InterpayPeriode(d->velden.periode, BoekingsdatumOpslag(Usertext[Datumveld]->text()), s_.HuidigBoekjaar));
        Usertext[5]->setText(d->velden.boekstuknr);
        Usertext[1]->setText(d->velden.bankrekening);
        Usertext[2]->setText(d->velden.omschrijving);
        if (d->velden.beginsaldo) {
            BeginSaldo_ = *d->velden.beginsaldo;
            Usertext[6]->setText(FormatBedrag(s_, BeginSaldo_));
        }
        if (d->rekeningOmschrijving)
            Usertext[11]->setText(*d->rekeningOmschrijving);
        Usertext[10]->setText(d->velden.grootboekReknr);
        cmdInlezen->setEnabled(true);
    }
    // Tests the fields as they stand on screen, so it has to come after they are filled.
    if (DagboekZonderBank(Usertext[1]->text(), Usertext[2]->text()))
        weigerDagboek();
}

// Takes the screen back to the point before a file was chosen. Fields and journal box are
// disabled; cmdBrowse_Click enables them again, so the user starts over with a file.
void frmGMUverkeer::weigerDagboek()
{
    s_.MsgBox(GeenBankrekeningMelding(), ui::vbCritical, IncompleteGegevensTitel, this);
    for (QLineEdit* e : Usertext) {
        e->setEnabled(false);
        e->clear();
    }
    BestandPad_.clear();
    {
        // Without the flag, setting the index to -1 would call Usercombo_Click again from within
        // its own handling.
        const QScopedValueRollback laden(LadenVlag_, true);
        Usercombo0->setEnabled(false);
        Usercombo0->setCurrentIndex(-1);
    }
    zetVandaag();
}

void frmGMUverkeer::Usertext_GotFocus(int i, bool tab)
{
    QLineEdit* e = Usertext[std::size_t(i)];
    // Only the date field gets preparation on entry, and not while the code itself is loading.
    if (i == Datumveld) {
        if (LadenVlag_)
            return;
        DatumveldBinnen(e);
    }
    // Coming in with Tab selects the whole text, so typing replaces it; a mouse click leaves
    // nothing selected.
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

std::optional<Weigering> frmGMUverkeer::Usertext_LostFocus(int i)
{
    QLineEdit* e = Usertext[std::size_t(i)];
    // No result means the text is not an acceptable date; it is then refused and left unformatted.
    // Otherwise the field takes the returned text, which may differ from what was typed.
    const auto tekst = DatumNaVerlaten(s_, e->text(), true);
    if (!tekst)
        return Weigering{.melding = OnjuisteDatumMelding, .icoon = ui::vbCritical, .legen = {-1}};
    e->setText(*tekst);
    return std::nullopt;
}

// ---- the matching and the lines

void frmGMUverkeer::cmdKoppel_Click()
{
    if (BezigVlag_)
        return;
    if (lijst_->aantal() == 0) {
        cmdKoppel->setEnabled(false);
        return;
    }
    // Read afresh at each matching, so a change to the three accounts since the dialog opened is
    // taken into account.
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
    const Interpayrekeningen k{u.GrbRekDebiteuren.trimmed(), u.GrbRekCrediteuren.trimmed(), u.GrbRekUitzoeken.trimmed()};
    Koppeluitkomst uitkomst;
    {
        Run run(this, BezigVlag_);
        // These are copies. The matching changes them, and they must be written back row by row,
        // or printing and posting would still see the unmatched lines. Row i of the list has to
        // remain line i throughout.
        std::vector<Gmuregel> regels = GmuregelsVan(*lijst_);
        uitkomst = KoppelGmuregels(s_.database(), regels, k);
        for (int i = 0; i < int(regels.size()); ++i)
            SchrijfGmuregel(*lijst_, i, regels[std::size_t(i)]);
    }
    // The disabled state of this button also serves as the sign that matching is done;
    // cmdDetails_Click tests it.
    cmdKoppel->setEnabled(false);
    cmdExecute->setEnabled(true);
    cmdDetails->setEnabled(true);
    // The lines that wait on the suspense account, wholly or in part, and the invoices that had
    // received money are named, as the statement window names them.
    if (const QString m = UitzoekMelding(s_, uitkomst, Betaalbestand::Interpay); !m.isEmpty())
        s_.MsgBox(m, ui::vbInformation, {}, this);
    if (!uitkomst.vraagNodig())
        return;
    // No is the default button, so pressing Enter without reading does not accept invoices that
    // were already paid.
    if (s_.MsgBox(BetaaldeFacturenVraag(s_, uitkomst, Betaalbestand::Interpay), ui::vbYesNo | ui::vbDefaultButton2, {},
                  this) == ui::vbYes)
        return;
    // Not to go on: the list is emptied; the file can be read again.
    wisLijst();
}

// Gives -1 unless the current row is also selected, since a table can keep a current index after
// its selection has gone.
int frmGMUverkeer::gekozenRij() const
{
    return HuidigeRijGeselecteerd(lvwGMU) ? lvwGMU->currentIndex().row() : -1;
}

void frmGMUverkeer::lvwGMU_ItemClick()
{
    const int r = gekozenRij();
    // Rows without a number of their own have no details to open. Clicking one turns the button
    // off, clicking a numbered row turns it on.
    if (lijst_->aantal() > 0 && r >= 0)
        cmdDetails->setEnabled(leadingNumber(lijst_->tekst(r, GmuKol::Nr)) != 0);
}

void frmGMUverkeer::lvwGMU_DblClick()
{
    const int r = gekozenRij();
    if (lijst_->aantal() == 0 || r < 0)
        return;
    if (leadingNumber(lijst_->tekst(r, GmuKol::Nr)) == 0) {
        cmdDetails->setEnabled(false);
        return;
    }
    cmdDetails->setEnabled(true);
    cmdDetails_Click();
}

// Built from the list at the moment of the call, so after matching it uses the lines as matched.
std::unique_ptr<Detailregel> frmGMUverkeer::detailregel() { return InterpayDetailregel(*lijst_, gekozenRij()); }

void frmGMUverkeer::cmdDetails_Click()
{
    const int r = gekozenRij();
    if (BezigVlag_ || r < 0)
        return;
    // Matching is still open, so the lines have no result to show yet. This can be reached by
    // double-clicking a row right after reading.
    if (cmdKoppel->isEnabled()) {
        s_.MsgBox(SpecificatieNaKoppelingMelding, ui::vbCritical, {}, this);
        cmdDetails->setEnabled(false);
        return;
    }
    {
        Wachtpointer wacht;
        shell::OpenFormulier(s_, QStringLiteral("frmTelebankDetail"), this);
    }
    // Off again until a numbered row is clicked.
    cmdDetails->setEnabled(false);
}

// ---- printing and posting

void frmGMUverkeer::cmdPrint_Click()
{
    if (BezigVlag_)
        return;
    if (lijst_->aantal() == 0) {
        s_.MsgBox(GeenAfdrukgegevensMelding, ui::vbExclamation, {}, this);
        return;
    }
    // The report draws from the list and the fields as they are now.
    rapport_ = std::make_unique<InterpayRapport>();
    // Copies, so later changes to the list do not reach this report. The report is held in a
    // member because it is passed on by reference; the next print replaces it.
    rapport_->regels = GmuregelsVan(*lijst_);
    rapport_->koppen = lijst_->koppen();
    // Positions 1 to 5 match those in Usertext, so velden[3] is the period and velden[5] the
    // document number.
    for (int i = 1; i <= 5; ++i)
        rapport_->velden[std::size_t(i)] = Usertext[std::size_t(i)]->text();
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmGMUverkeer::cmdExecute_Click()
{
    if (BezigVlag_ || lijst_->aantal() == 0)
        return;
    // The input is collected in full before the run starts, so the posting works from fixed values
    // and not from the screen. The total of the file goes along beside the lines.
    const Interpayinvoer in{Usertext[Periodeveld]->text(), Usertext[Datumveld]->text(), Usertext[Boekstukveld]->text(),
                            dagboekKode(), Mutatie_, GmuregelsVan(*lijst_)};
    // Declared outside the block so that the result survives it, while the run has ended before a
    // message box appears.
    Interpayboeking r;
    {
        Run run(this, BezigVlag_, {.uit = {cmdExecute, cmdClose, cmdPrint}});
        r = BoekInterpay(s_, in);
    }
    // Anything but a completed posting keeps list, fields and buttons, so the user can correct the
    // cause and try again. Only Mislukt gets the critical icon; the other outcomes are shown as
    // information.
    if (r.status != Interpayboeking::Status::Geboekt) {
        const bool fout = r.status == Interpayboeking::Status::Mislukt;
        ToonWeigering(s_, this, Weigering{r.melding, fout ? ui::vbCritical : ui::vbInformation}, lvwGMU);
        return;
    }
    // Posted: the screen is ready for the next file. Only a line whose invoice could not take
    // all of it is worth a word.
    if (const QString m = InterpayGeboektTekst(s_, r); !m.isEmpty())
        s_.MsgBox(m, ui::vbInformation, {}, this);
    cmdClose->setEnabled(true);
    for (int i = 0; i <= 9; ++i)
        Usertext[std::size_t(i)]->clear();
    BestandPad_.clear();
    {
        const QScopedValueRollback laden(LadenVlag_, true);
        // Back to no selection, so that choosing the same journal for the next file counts as a
        // change and fills the fields again.
        Usercombo0->setCurrentIndex(-1);
    }
    lijst_->leeg();
    Mutatie_ = Currency();
    for (QPushButton* b : {cmdInlezen, cmdExecute, cmdPrint, cmdKoppel})
        b->setEnabled(false);
}

void frmGMUverkeer::cmdClose_Click()
{
    // The dialog must stay open during a run, since that run still uses its list and fields.
    if (BezigVlag_)
        return;
    accept();
}

} // namespace tv::banking
