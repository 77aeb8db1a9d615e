/*
 * Supplies the frame, the list behaviour and the run support on which a balance screen is built.
 * The frame is made in steps, each leaving members that later steps use, and laden() closes it by
 * running Form_Load(). For a run, beginRun() clears the old result and hands out the panel,
 * toonRijen() and BalansPaneel::toon() fill the list and the fields, and BalansRunBewaking
 * switches print and export off unless klaar() was called. Clicks on the list go through a
 * BalansLijst made for that one action, which passes the account number to the details form
 * through the session.
 */
#include "reports/Balansscherm.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/CsvBestand.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"
#include "reports/BalansSelectie.h"
#include "reports/Rapportscherm.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QColor Donkerblauw(0, 0, 192);

} // namespace

void ToonBalanscontrole(QLabel* l, bool inEvenwicht)
{
    l->setText(inEvenwicht ? QStringLiteral("OK !") : QStringLiteral("FOUT"));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, inEvenwicht ? Donkerblauw : Kleuren::Rood);
    l->setPalette(p);
    l->setVisible(true);
}

// The other methods ask this first, because isRekening() and openDetails() read the current row
// and need one to exist.
bool BalansLijst::gekozen() const { return model->aantal() > 0 && HuidigeRijGeselecteerd(lijst); }

// A row whose text has no leading number, or has 0 there, is not treated as an account.
bool BalansLijst::isRekening() const { return leadingNumber(rekening(lijst->currentIndex().row())) != 0; }

// Without a chosen row the button keeps the state it had.
void BalansLijst::klik() const
{
    if (gekozen())
        details->setEnabled(isRekening());
}

void BalansLijst::dubbelKlik() const
{
    if (!gekozen())
        return;
    if (isRekening()) {
        // Enabling comes before the focus, since Qt gives no focus to a disabled widget.
        details->setEnabled(true);
        details->setFocus(Qt::MouseFocusReason);
        openDetails();
    } else {
        details->setEnabled(false);
    }
}

void BalansLijst::rechtsLos(const QPoint& p) const
{
    if (!gekozen())
        return;
    menuDetail->setEnabled(isRekening());
    toonMenu(*menu, p);
}

// This checks that a row is chosen, not that it is an account; klik(), dubbelKlik() and
// rechtsLos() settle that when they enable the button or the menu entry.
void BalansLijst::openDetails() const
{
    if (!gekozen())
        return;
    // The form takes no argument for the account, so the number travels in the session and must be
    // there before openForm() is called. A row showing 1200 gives "action:getmut:1200".
    s.overdracht.FormOpdracht = QStringLiteral("action:getmut:") + rekening(lijst->currentIndex().row());
    // The hand-over is emptied however the details end.
    struct Leeg {
        Session& s;
        ~Leeg() { s.overdracht.FormOpdracht.clear(); }
    } leeg{s};
    s.openForm(QStringLiteral("frmGrootboekDetails"), scherm);
}

void BalansPaneel::wis() const
{
    // The indexes are written out because 6 to 9 have no field: the frame makes only 0 to 5 and 10
    // to 15, and the other pointers stay null.
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
        tekst[std::size_t(i)]->clear();
}

void BalansPaneel::zetAfdrukbaar(bool aan) const
{
    printen->setEnabled(aan);
    exporteren->setEnabled(aan);
}

void BalansPaneel::verbergControles() const
{
    // A null ok means a screen without check labels, for which there is nothing to hide.
    if (ok)
        for (QLabel* l : *ok)
            l->setVisible(false);
}

// Total i goes to field 10 + i under the columns and, when there are rows, also to field i in the
// check frame. So totalen[2] and totalen[3] appear in fields 12 and 13 and again in 2 and 3, the
// debit and credit of the second check, which inEvenwicht[1] judges. Without rows the check fields
// keep what they held, which is empty after wis().
void BalansPaneel::toon(const Session& s, const std::array<Currency, 6>& totalen, bool rijen, BalansControle controle,
                        const std::array<bool, 3>& inEvenwicht, bool afdrukbaar) const
{
    for (std::size_t i = 0; i < 6; ++i)
        tekst[10 + i]->setText(FormatBedrag(s, totalen[i]));
    zetAfdrukbaar(rijen);
    if (rijen) {
        for (std::size_t i = 0; i < 6; ++i)
            tekst[i]->setText(tekst[10 + i]->text());
        // The labels are touched only for these two values of controle; otherwise they stay as the
        // previous run left them.
        if (controle == BalansControle::Tonen && ok) {
            for (std::size_t i = 0; i < 3; ++i)
                ToonBalanscontrole((*ok)[i], inEvenwicht[i]);
        } else if (controle == BalansControle::Verbergen) {
            verbergControles();
        }
    }
    // This comes last because it overrules the rows: a run can have rows and still offer nothing
    // to print or export.
    if (!afdrukbaar)
        zetAfdrukbaar(false);
}

// Runs on an early return as well as on an exception. The guard holds a reference to the panel, so
// the panel must be declared before it and outlive it. After klaar() it does nothing at all, so a
// successful run has to put the normal pointer back itself.
BalansRunBewaking::~BalansRunBewaking()
{
    if (klaar_)
        return;
    paneel_.zetAfdrukbaar(false);
    if (controlesWeg_)
        paneel_.verbergControles();
    SetDefaultPointer();
}

QString KiesBalansExport(Session& s, QWidget* scherm)
{
    // The person is about to choose a file, so a busy pointer left by an earlier step is taken
    // away first.
    SetDefaultPointer();
    const QString bestand = s.ui.saveFileName(scherm, QStringLiteral("Opslaan kommagescheidenbestand (.csv)"), QString(),
                                              QStringLiteral("kommagescheidenbestand (*.csv)"));
    common::Bijwerken();
    SetDefaultPointer();
    return bestand;
}

bool SchrijfBalansExport(Session& s, QWidget* scherm, const QString& bestand, const std::vector<QStringList>& regels,
                         bool meldSucces)
{
    SetBusyPointer();
    // All lines are gathered first and written in one call, so a single result and reason cover
    // the whole export.
    CsvBestand f;
    for (const QStringList& l : regels)
        f.regel(l);
    QString reden;
    const bool gelukt = f.schrijf(bestand, &reden);
    // The pointer is put back before either message appears.
    SetDefaultPointer();
    if (!gelukt) {
        // Told as a failed step of the dialog is: the short message titled "Foutmelding".
        const std::runtime_error fout(reden.toStdString());
        MeldOnverwachteFout(s, scherm)(&fout);
        return false;
    }
    if (meldSucces)
        s.MsgBox(QStringLiteral("De gegevens zijn met succes opgeslagen."), ui::vbInformation, s.MeldingTitel, scherm);
    return true;
}

Balansscherm::Balansscherm(Session& s, QWidget* parent, const char* naam, Foutmelding fout)
    : QDialog(parent), s_(s),
      handel(fout.procedure.isEmpty() ? Handelaar(s, this, fout.module)
                                      : Handelaar(MeldOnbekendeFout(s, this, {fout.module, fout.procedure})))
{
    setObjectName(QString::fromUtf8(naam));
    setWindowTitle(ProductNaam);
    setModal(true);
    // Made here because knoppen() and lijst() register their buttons with it.
    regels_ = new Veldregels(s_, this);
    hoofd_ = new QVBoxLayout(this);
}

Balansscherm::~Balansscherm() = default;

// Must be the first step of the frame: it creates boven_, to which the selection, the check frame
// and the buttons are added.
void Balansscherm::kop(const QString& titel, bool regel)
{
    if (regel) {
        Titelregel(this, hoofd_, titel)->setObjectName(QStringLiteral("Label25"));
    } else {
        QFont vet = font();
        vet.setBold(true);
        auto* l = new QLabel(titel, this);
        l->setObjectName(QStringLiteral("Label25"));
        l->setFont(vet);
        hoofd_->addWidget(l);
    }
    boven_ = new QHBoxLayout;
    hoofd_->addLayout(boven_);
}

QVBoxLayout* Balansscherm::selectiekolom()
{
    auto* sel = new QVBoxLayout;
    QFont vet = font();
    vet.setBold(true);
    auto* kop = new QLabel(QStringLiteral("Selectiegegevens"), this);
    kop->setObjectName(QStringLiteral("Label94"));
    kop->setFont(vet);
    sel->addWidget(kop);
    selectie_ = new BalansSelectie(this, BalansSelectie::Keuze::Selecteren);
    sel->addLayout(selectie_->rij());
    subtotalen_ = new QCheckBox(QStringLiteral("Subtotalen weergeven."), this);
    subtotalen_->setObjectName(QStringLiteral("chkSubtotalen"));
    sel->addWidget(subtotalen_);
    // The column is already in the frame when it is returned, so options added to it later still
    // appear, under the subtotals box.
    selectiedeel(sel);
    return sel;
}

// The stretch of 3 against the 2 of the check frame shares the spare width between them in that
// proportion.
void Balansscherm::selectiedeel(QLayout* deel) { boven_->addLayout(deel, 3); }

void Balansscherm::evenwicht(const std::array<QString, 3>& rijen, const QString& veldnaam, bool controles,
                             std::function<void(int)> okKlik)
{
    // Kept for later steps: lijst() names the totals fields with veldnaam_, and beginRun() uses
    // controles_ to decide whether the panel gets check labels. This step must therefore come
    // before lijst().
    veldnaam_ = veldnaam;
    controles_ = controles;
    boven_->addWidget(Evenwichtspaneel(this, rijen, veldnaam, tekst_, controles ? &ok_ : nullptr, std::move(okKlik)), 2);
}

void Balansscherm::knoppen(Detailsknop details)
{
    detailsknop_ = details;
    std::vector<Knop> kolom{{execute_, "cmdExecute", QStringLiteral("&Uitvoeren")}};
    if (details == Detailsknop::BijKnoppen)
        kolom.push_back({details_, "cmdDetails", QStringLiteral("Details...")});
    kolom.push_back({printen_, "cmdPrinten", QStringLiteral("Af&drukken")});
    kolom.push_back({exporteren_, "cmdExporteren", QStringLiteral("&Exporteren")});
    kolom.push_back({sluiten_, "cmdClose", QStringLiteral("&Sluiten")});
    // The button members are null until this call has made the buttons, so hooking them up has to
    // follow it.
    Knoppenkolom(this, boven_, kolom);
    regels_->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    // With Detailsknop::Onder the button does not exist yet; lijst() makes it and hooks it up.
    if (details_)
        regels_->knop(details_, [this] { handel("cmdDetails_Click", [this] { balansRijen().openDetails(); }); });
    regels_->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels_->knop(exporteren_, [this] { handel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }); });
    regels_->knop(sluiten_, [this] { reject(); });
}

QLabel* Balansscherm::lijst(const QString& kolomtitels, std::vector<LijstKolom> kolommen, const char* naam)
{
    QFont vet = font();
    vet.setBold(true);
    auto* label7 = new QLabel(QStringLiteral("Selectieresultaat"), this);
    label7->setObjectName(QStringLiteral("Label7"));
    label7->setFont(vet);
    hoofd_->addWidget(label7);
    auto* label10 = new QLabel(kolomtitels, this);
    label10->setObjectName(QStringLiteral("Label10"));
    hoofd_->addWidget(label10);

    model_ = new RapportLijstModel(s_, std::move(kolommen), this);
    lijst_ = NieuweRapportLijst(this, naam, model_);
    lijst_->horizontalHeader()->setSectionsClickable(false);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 9900), TwipsNaarPixels(this, 3500));
    hoofd_->addWidget(lijst_, 1);
    const QString lijstnaam = QString::fromUtf8(naam);
    connect(lijst_, &QAbstractItemView::clicked, this,
            [this, lijstnaam] { handel(lijstnaam + QStringLiteral("_ItemClick"), [this] { balansRijen().klik(); }); });
    // Moving through the rows with the keyboard gives no click, so the change of current row
    // updates the button too. The selection model belongs to the model set on the view, so this
    // connection must follow the creation of the list.
    connect(lijst_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, lijstnaam] { handel(lijstnaam + QStringLiteral("_ItemClick"), [this] { balansRijen().klik(); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this,
            [this, lijstnaam] { handel(lijstnaam + QStringLiteral("_DblClick"), [this] { balansRijen().dubbelKlik(); }); });
    // Mouse events over the rows reach the viewport, not the view itself, so eventFilter() has to
    // watch the viewport.
    lijst_->viewport()->installEventFilter(this);

    // The totals under the amount columns.
    hoofd_->addWidget(Totaalrij(this, veldnaam_, tekst_));

    if (detailsknop_ == Detailsknop::Onder) {
        auto* onder = new QHBoxLayout;
        onder->addStretch(1);
        details_ = new QPushButton(QStringLiteral("Details..."), this);
        details_->setObjectName(QStringLiteral("cmdDetails"));
        // Push buttons in a dialog are auto-default in Qt; switching that off keeps Enter from
        // pressing this one.
        details_->setAutoDefault(false);
        details_->setEnabled(false);
        onder->addWidget(details_);
        hoofd_->addLayout(onder);
        regels_->knop(details_, [this] { handel("cmdDetails_Click", [this] { balansRijen().openDetails(); }); });
    }

    menu_ = Detailsmenu(this, menuDetail_, [this] { handel("mnuDetail_Click", [this] { balansRijen().openDetails(); }); });
    // The default shows the menu and waits until it closes. balansRijen() passes this member by
    // reference, so a replacement set later is used from then on.
    toonMenu = [](QMenu& m, const QPoint& p) { m.exec(p); };

    // Needs the check box to exist, so selectiekolom() must have run before.
    connect(subtotalen_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkSubtotalen_Click", [&] { chkSubtotalen_Click(aan); }); });
    return label10;
}

void Balansscherm::laden(Report& rapport)
{
    // Only the address is kept, so the report must live as long as the screen can print.
    rapport_ = &rapport;
    // Called from a derived constructor this reaches that class's own Form_Load(); from the
    // constructor of Balansscherm it would run the base version.
    handel("Form_Load", [this] { Form_Load(); });
    // Form_Load() resets the pointer only at its end, which a failure halfway does not reach.
    SetDefaultPointer();
}

void Balansscherm::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    details_->setEnabled(false);
    if (!tabellen::HeeftRekeningen(s_.database())) {
        execute_->setEnabled(false);
        subtotalen_->setEnabled(false);
    }
    // Kept near the end because vul() can throw after filling the list; by then the buttons
    // already have their opening state.
    FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
    SetDefaultPointer();
}

// The index is ignored, as the screen has one cost-centre list.
void Balansscherm::FillListbox(int, const QString& bestand, int aantal) { selectie_->vul(bestand, aantal); }

QListWidget* Balansscherm::listKostenplaats(int) const { return selectie_->lijst(); }

void Balansscherm::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// The warning comes before the busy pointer, so the person answers it with a normal one. Print,
// export and the check labels are not reset here; toon() or the guard settles them. The returned
// panel refers to members of the screen and must not outlive it.
BalansPaneel Balansscherm::beginRun(const QString& onbetrouwbaar)
{
    if (tabellen::HeeftFaktuurMutaties(s_.database()))
        s_.MsgBox(onbetrouwbaar, ui::vbExclamation, ProductNaam, this);
    SetBusyPointer();
    details_->setEnabled(false);
    model_->leeg();
    BalansPaneel p{tekst_, controles_ ? &ok_ : nullptr, printen_, exporteren_};
    p.wis();
    return p;
}

void Balansscherm::toonRijen(std::vector<LijstRij> rijen)
{
    lijst_->setUpdatesEnabled(false);
    model_->zet(std::move(rijen));
    lijst_->setUpdatesEnabled(true);
}

// Reads the formatted text back from the fields, so the result is six empty strings between
// beginRun() and toon().
std::array<QString, 6> Balansscherm::kolomtotalen() const
{
    std::array<QString, 6> totalen;
    for (std::size_t i = 0; i < 6; ++i)
        totalen[i] = tekst_[10 + i]->text();
    return totalen;
}

void Balansscherm::cmdPrinten_Click() { ToonAfdrukbeheer(s_, *rapport_, this); }

QString Balansscherm::rekeningVanRij(int rij) const { return model_->tekst(rij, 0); }

// Built anew for each action, so it picks up the current widgets and a rekeningVanRij() overridden
// by the screen.
BalansLijst Balansscherm::balansRijen()
{
    return {s_, this, lijst_, model_, details_, menu_, menuDetail_, toonMenu, [this](int rij) { return rekeningVanRij(rij); }};
}

bool Balansscherm::eventFilter(QObject* o, QEvent* e)
{
    // p is used only when the test succeeds. The event goes on to QDialog either way, so showing
    // the menu does not swallow it here.
    if (QPoint p; IsRechtsLosOpLijst(lijst_, o, e, p))
        handel(lijst_->objectName() + QStringLiteral("_MouseUp"), [&] { balansRijen().rechtsLos(p); });
    return QDialog::eventFilter(o, e);
}

} // namespace tv::reports
