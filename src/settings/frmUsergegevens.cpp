/*
 * Shows and stores the settings of an administration in one modal dialog, with the company details
 * on top and ten stacked pages below. The constructor builds the widgets, fills them from the
 * store through InstellingenWaarden and keeps a snapshot of what they then hold. The line edits
 * live in one map keyed by number, and the same numbers key the stored texts and the rules, so
 * renumbering a box touches layout, checks and storage together. Leaving a box runs its own check,
 * saving checks the values as a whole, and closing compares them with the snapshot. Flags for
 * filling, closing and showing a message keep handlers quiet at the wrong moment.
 */
#include "settings/frmUsergegevens.h"

#include "common/Bankrekening.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SepaRegels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "settings/Instellingen.h"
#include "settings/LedenKoppeling.h"
#include "shell/Dispatch.h"

#include <QtCore/QStorageInfo>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::settings {

using namespace tv::common;
using namespace tv::shell;

namespace {

// The position counts: name k - 1 belongs to page number k and to picExtra_[k - 1], so moving a
// name without its page would open the wrong page from the list.
const char* const PaginaNamen[10] = {"Algemeen",   "Programma",   "Telebankieren", "VVB",         "Etiket",
                                     "Arcering",   "Statistiek",  "ClieOp 03",     "Denominatie", "Subadministratie"};


// The boxes whose typed characters are shown in capitals.
bool Hoofdletterbox(int i) { return i == 3 || i == 5 || i == 7 || i == 9 || i == 22; }
// On leaving one of these, verlaten also reads the box numbered one higher and may rewrite it, for
// example box 2 after box 1. Box 16 has its own branch there, ahead of this test.
bool Naambox(int i) { return i == 1 || i == 2 || i == 6 || i == 16 || i == 100; }
// Boxes holding a ledger account number: 32, 33 and the closed range 60 to 66. Leaving one looks
// the number up in the chart of accounts.
bool Rekeningbox(int i) { return i == 32 || i == 33 || (i >= 60 && i <= 66); }

// Font and palette are copied, changed and set back, since the widget's own are not editable in
// place. The parent owns the label. An empty text is fine: three page headings get theirs later,
// in the constructor.
QLabel* Kop(const QString& tekst, QWidget* parent)
{
    auto* l = new QLabel(tekst, parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Kleuren::Donkerrood);
    l->setPalette(p);
    return l;
}

// Sets both text roles, so the caption takes the colour whichever of the two the style draws it
// with; the other palette colours stay as they were.
void Kleur(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace

// The order is build, fill, then lock. The fill can switch boxes on through the option handlers,
// so the locks for a missing chart and for widths in use have to come after it.
frmUsergegevens::frmUsergegevens(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmUsergegevens"));
    setWindowTitle(ProductNaam);
    setModal(true);
    // Override cursors form a stack. The loop near the end pops until none is left, so it also
    // removes a wait cursor that a caller had pushed before opening the dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bouw();

    // The loading sequence.
    pictVVB_->hide();
    VVBFolderLijst_.fill(QString());
    VVBWindowsLijst_.fill(QString());
    // The texts come keyed by box number and the pointer is used unchecked, so a number returned
    // here must have been made in bouw.
    for (const auto& [box, tekst] : DatabaseStatistiek(s_))
        usertext(box)->setText(tekst);
    // The row is chosen before the page is shown, because toonPagina takes the page for the tab
    // order from the list's current row.
    lvwSetup_->setCurrentRow(0);
    toonPagina(1);
    // Set while values are put in by code. The width boxes 50, 51 and 53 look at it, so that
    // filling them does not reset accounts or ask a question.
    BezigMetVullen = true;
    EersteFocus = true;

    // An administration without a settings row first gets one holding the default values, so that
    // the load below has something to read. A failure is told, and the dialog still opens.
    if (!tabellen::HeeftUserGegevens(s_.database())) {
        QString fout;
        if (SaveUserGegevens(s_, InstellingenWaarden{}, &fout) == InstellingenOpslag::Mislukt)
            melding(OpslaanMisluktTekst(fout), ui::vbCritical);
    }
    // When nothing can be loaded, toepassen is skipped and the boxes keep the initial states that
    // bouw gave them.
    InstellingenWaarden w;
    if (LoadUserGegevens(s_, w))
        toepassen(w);

    // Must follow toepassen: a stored sub-administration option 3 switches boxes 34 and 35 on
    // there, and without a chart of accounts they are locked again here.
    if (!tabellen::HeeftRekeningen(s_.database()))
        DisableGrootboekVelden();
    // The widths already in use are fixed.
    struct InGebruik {
        int box;
        const char* tabel;
        // A pointer to the row test, not its outcome, so that the query can wait until the table
        // is known to exist.
        bool (*heeftRijen)(db::Database&);
    };
    // Pairs a width box with the table whose keys have that width. Changing the width while rows
    // exist would no longer match the numbers already stored. Box 55 is not in the list and stays
    // open.
    const InGebruik inGebruik[] = {{50, "RekeningSchema", tabellen::HeeftRekeningen},
                                   {51, "RelatieGegevens", tabellen::HeeftRelaties},
                                   {52, "Artikelen", tabellen::HeeftArtikelen},
                                   {53, "OpenstaandePosten", tabellen::HeeftOpenstaandePosten},
                                   {54, "GrootboekMutaties", tabellen::HeeftMutaties}};
    for (const auto& [box, tabel, heeftRijen] : inGebruik) {
        // The table's existence is tested first; the short circuit keeps the row query away from a
        // table that is absent.
        if (s_.database().hasTable(QLatin1String(tabel)) && heeftRijen(s_.database())) {
            usertext(box)->setEnabled(false);
            // Disabling stops the input; the lock adds the grey background and makes the box
            // read-only.
            vergrendel(usertext(box), true);
        }
    }
    // A check box emits toggled on a change only. One that was built unticked and loaded as
    // unticked has sent no signal, so the state of its browse button is set by hand here.
    if (!VVBCheck_->isChecked())
        cmdBladeren_[1]->setEnabled(false);
    if (!TelebankCheck_->isChecked())
        cmdBladeren_[0]->setEnabled(false);
    // These three headings were built empty, because they start with the product name.
    koppen_[0]->setText(ProductNaam + QStringLiteral(" - koppelingsgegevens voor telebankieren:"));
    koppen_[1]->setText(ProductNaam + QStringLiteral(" - koppelingsgegevens voor de VVB:"));
    koppen_[2]->setText(ProductNaam + QStringLiteral(" - database gegevens:"));
    SetTabVolgorde(1);
    BezigMetVullen = false;
    // Hidden, not removed: box 110 stays in the map, so waarden() still reads its text and passes
    // it to the store.
    ledenKop_->hide();
    regnrLabel_->hide();
    usertext(110)->hide();
    // Three statistics that are shown greyed, label included; being read-only already, they lose
    // nothing but their appearance of being in use.
    for (int box : {81, 84, 85}) {
        usertext(box)->setEnabled(false);
        usertext(box)->setFocusPolicy(Qt::NoFocus);
        labels_[box]->setEnabled(false);
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // Taken last and from the widgets, not from the loaded values. Any change that filling or
    // filtering makes to a text is then part of the snapshot and does not count as an edit by the
    // user on closing.
    geladen_ = std::make_unique<InstellingenWaarden>(waarden());
    // Clicking "&Sluiten" moves the focus before reject() runs, so the field that was being edited
    // is remembered here. Widgets outside this dialog are ignored. With this as context object,
    // the connection ends with the dialog.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* van, QWidget* naar) {
        if (naar == cmdClose_ && van && van != cmdClose_ && isAncestorOf(van))
            voorSluiten_ = van;
    });
}

// Defaulted here rather than inline because deleting the snapshot held by geladen_ needs the full
// type InstellingenWaarden.
frmUsergegevens::~frmUsergegevens() = default;

// Gives null for an unknown number. The fill relies on that to skip stored texts without a box;
// most other callers use fixed numbers and follow the pointer unchecked, so those boxes must be
// built first.
QLineEdit* frmUsergegevens::usertext(int i) const
{
    const auto it = usertext_.find(i);
    return it == usertext_.end() ? nullptr : it->second;
}

// Makes a line edit and registers it under its number. The dialog is its first parent; a layout on
// a page moves it there later. Reusing a number would replace the map entry and leave the earlier
// box on the form without rules.
QLineEdit* frmUsergegevens::maakBox(int i, int maxLengte, const QString& soort, bool rechts)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Usertext%1").arg(i));
    installKeyFilter(s_, e, soort, maxLengte);
    if (rechts)
        e->setAlignment(Qt::AlignRight);
    // Installed after the key filter on purpose of order: Qt asks the event filter installed last
    // first, so toets sees a key before filters placed earlier.
    e->installEventFilter(this);
    usertext_[i] = e;
    return e;
}

// Builds the widgets, then the start states, and connects the handlers at the very end. Ticking a
// default option during the building therefore triggers nothing, and what its handler would have
// done is set by hand.
void frmUsergegevens::bouw()
{
    const QString alpha = QStringLiteral("alpha");
    const QString num = QStringLiteral("numeriek");
    const QString tel = QStringLiteral("telefoon");
    // Registers the caption under the number of its box, so that a handler switching the box on or
    // off can grey the caption with it.
    auto label = [&](int box, const QString& tekst, QWidget* ouder) {
        auto* l = new QLabel(tekst, ouder);
        labels_[box] = l;
        return l;
    };

    // Company block.
    const struct { int box; int max; QString soort; } bedrijf[] = {
        {0, 30, alpha}, {1, 30, alpha}, {2, 30, alpha}, {3, 10, {}},  {4, 8, {}},   {5, 24, alpha},
        {6, 30, alpha}, {7, 10, {}},    {8, 8, {}},     {9, 24, alpha}, {10, 0, {}}, {11, 15, tel},
        {12, 15, tel},  {13, 15, tel},  {14, 10, num},  {15, 10, num}, {16, 20, {}}, {17, 10, num},
    };
    // These boxes have to exist before the rij and rij2 calls below, which look them up by number
    // and use the pointer straight away.
    for (const auto& b : bedrijf)
        maakBox(b.box, b.max, b.soort);
    auto* kop = new QLabel(QStringLiteral("Bedrijfsgegevens"), this);
    auto* kop2 = new QLabel(QStringLiteral("Algemene gegevens"), this);
    for (QLabel* l : {kop, kop2}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
        l->setPalette(p);
    }
    // Has no parent yet; the dialog's main layout takes it over near the end of this method, and
    // the widgets in it already belong to the dialog.
    auto* g = new QGridLayout;
    int r = 0;
    // Places one row on the left half. With b left at -1, box a spans columns 1 and 2;
    // rij("Adres:", 2, 3) puts box 2 in column 1 and box 3 in column 2. The shared counter r moves
    // on after the row.
    auto rij = [&](const QString& tekst, int a, int b = -1) {
        g->addWidget(label(a, tekst, this), r, 0);
        g->addWidget(usertext(a), r, 1, 1, b < 0 ? 2 : 1);
        if (b >= 0)
            g->addWidget(usertext(b), r, 2);
        ++r;
    };
    rij(QStringLiteral("Bedrijfsnaam:"), 0);
    rij(QStringLiteral("t.a.v."), 1);
    rij(QStringLiteral("Adres:"), 2, 3);
    rij(QStringLiteral("Woonplaats:"), 4, 5);
    rij(QStringLiteral("Postadres:"), 6, 7);
    rij(QStringLiteral("Woonplaats:"), 8, 9);
    // Back to the top row, as the lambdas share r by reference: the right half starts beside the
    // company name instead of under the left half.
    r = 0;
    auto rij2 = [&](const QString& tekst, int a) {
        g->addWidget(label(a, tekst, this), r, 3);
        g->addWidget(usertext(a), r, 4);
        ++r;
    };
    rij2(QStringLiteral("E-mailadres:"), 10);
    rij2(QStringLiteral("Telefoonnr.:"), 11);
    rij2(QStringLiteral("Mobiel:"), 12);
    rij2(QStringLiteral("Faxnr.:"), 13);
    rij2(QStringLiteral("Postbanknr.:"), 14);
    rij2(QStringLiteral("Banknr.:"), 15);
    rij2(QStringLiteral("Banknaam:"), 16);
    rij2(QStringLiteral("Giro bank:"), 17);

    cmdOpslaan_ = new QPushButton(QStringLiteral("&Opslaan"), this);
    cmdOpslaan_->setObjectName(QStringLiteral("cmdOpslaan"));
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default, so Enter in a line edit could click one of them;
    // switching that off keeps Enter from saving or closing.
    for (QPushButton* b : {cmdOpslaan_, cmdClose_})
        b->setAutoDefault(false);

    lvwSetup_ = new QListWidget(this);
    lvwSetup_->setObjectName(QStringLiteral("lvwSetup"));
    // The page number travels in the item's data as "#1" to "#10"; the row handler cuts off the
    // first character and converts the rest, so "#10" gives 10.
    for (int k = 1; k <= 10; ++k) {
        auto* item = new QListWidgetItem(QString::fromUtf8(PaginaNamen[k - 1]), lvwSetup_);
        item->setData(Qt::UserRole, QStringLiteral("#%1").arg(k));
    }
    lvwSetup_->setMaximumWidth(160);
    stapel_ = new QStackedWidget(this);
    // Created without a parent because the stacked widget takes ownership. The order of adding
    // fixes the stack index: picExtra_[i] is page i + 1.
    for (int i = 0; i < 10; ++i) {
        picExtra_[size_t(i)] = new QWidget;
        picExtra_[size_t(i)]->setObjectName(QStringLiteral("PicExtra%1").arg(i));
        stapel_->addWidget(picExtra_[size_t(i)]);
    }

    // Page "Algemeen".
    {
        QWidget* p = picExtra_[0];
        auto* l = new QGridLayout(p);
        maakBox(40, 0, {}, true);
        maakBox(18, 4, num, true);
        // The focus policy is set before the lock and matters afterwards too: vergrendel keeps a
        // box without focus read-only even when it is asked to unlock it.
        for (int box : {40, 18}) {
            usertext(box)->setReadOnly(true);
            usertext(box)->setFocusPolicy(Qt::NoFocus);
            vergrendel(usertext(box), true);
        }
        l->addWidget(Kop(QStringLiteral("Adminnr."), p), 0, 0);
        l->addWidget(Kop(QStringLiteral("Boekjaar"), p), 0, 1);
        l->addWidget(usertext(40), 1, 0);
        l->addWidget(usertext(18), 1, 1);
        BTWCheck_ = new QCheckBox(QStringLiteral("BTW-optie:"), p);
        BTWCheck_->setObjectName(QStringLiteral("BTWCheck"));
        l->addWidget(BTWCheck_, 2, 0);
        maakBox(20, 15, {});
        l->addWidget(label(20, QStringLiteral("BTW-nr.:"), p), 3, 0);
        l->addWidget(usertext(20), 3, 1, 1, 3);
        maakBox(21, 10, num);
        l->addWidget(label(21, QStringLiteral("KvK-nr.:"), p), 4, 0);
        l->addWidget(usertext(21), 4, 1, 1, 3);
        maakBox(22, 24, {});
        l->addWidget(label(22, QStringLiteral("KvK-plaats:"), p), 5, 0);
        l->addWidget(usertext(22), 5, 1, 1, 3);
        // The lengths of three day limits, for debtors in boxes 23 to 25 and creditors in 26 to
        // 28: two characters for the first two and three for the last, so that one can pass 99.
        const int lengtes[3] = {2, 2, 3};
        l->addWidget(label(23, QStringLiteral("Debiteur ouderdoms criteria:"), p), 6, 0);
        l->addWidget(label(26, QStringLiteral("Krediteur ouderdoms criteria:"), p), 7, 0);
        for (int j = 0; j < 3; ++j) {
            l->addWidget(maakBox(23 + j, lengtes[j], num, true), 6, 1 + j);
            l->addWidget(maakBox(26 + j, lengtes[j], num, true), 7, 1 + j);
        }
        l->addWidget(new QLabel(QStringLiteral("dagen."), p), 6, 4);
        l->addWidget(new QLabel(QStringLiteral("dagen."), p), 7, 4);
    }
    // Page "Programma".
    {
        QWidget* p = picExtra_[1];
        auto* l = new QGridLayout(p);
        l->addWidget(Kop(QStringLiteral("Aantal posities voor:"), p), 0, 0, 1, 2);
        l->addWidget(Kop(QStringLiteral("Startwaarde voor:"), p), 0, 2, 1, 2);
        l->addWidget(Kop(QStringLiteral("Vaste grootboeknummers:"), p), 0, 4, 1, 2);
        const std::pair<int, const char*> breedtes[] = {{50, "Grootboeknr.:"}, {51, "Relatienr.:"}, {52, "Artikelnr.:"},
                                                        {53, "Faktuurnr.:"},   {54, "Boekstuknr.:"}, {55, "Subtotalen:"}};
        int rr = 1;
        // The counter is raised in the second statement of the pair, so caption and box share a
        // row. One character is enough here, since the widths accepted later run up to 8.
        for (const auto& [box, tekst] : breedtes) {
            l->addWidget(label(box, QString::fromUtf8(tekst), p), rr, 0);
            l->addWidget(maakBox(box, 1, num, true), rr++, 1);
        }
        const std::tuple<int, const char*, int> start[] = {{29, "Relatienr.:", 10}, {30, "Ophoogfactor:", 2},
                                                           {31, "Faktuurnr.:", 10}, {90, "Prospectnr.:", 6},
                                                           {91, "Ordernr.:", 6},    {60, "Uitzoekrekening:", 8}};
        rr = 1;
        // The lengths in the table are starting limits. Once the widths are loaded, toepassen
        // narrows boxes 29, 31 and 60 to the width in use.
        for (const auto& [box, tekst, max] : start) {
            l->addWidget(label(box, QString::fromUtf8(tekst), p), rr, 2);
            l->addWidget(maakBox(box, max, num, true), rr++, 3);
        }
        const std::pair<int, const char*> vast[] = {{61, "Debiteuren:"},        {62, "Crediteuren:"},
                                                    {32, "Resultatenrekening:"}, {33, "Betalingsverschil:"},
                                                    {63, "Korting-hoog:"},       {64, "Korting-laag:"},
                                                    {65, "Korting-nul:"}};
        rr = 1;
        for (const auto& [box, tekst] : vast) {
            l->addWidget(label(box, QString::fromUtf8(tekst), p), rr, 4);
            l->addWidget(maakBox(box, 8, num, true), rr++, 5);
        }
        // A container of its own, so that hiding it takes the caption and box 66 along in one
        // call. The box remains in the map and its text is stored like the others.
        pictVVB_ = new QWidget(p);
        pictVVB_->setObjectName(QStringLiteral("pictVVB"));
        auto* v = new QHBoxLayout(pictVVB_);
        v->addWidget(label(66, QStringLiteral("Subadmin. rekening voor doorboeken naar Zorbel:"), pictVVB_));
        v->addWidget(maakBox(66, 8, num, true));
        l->addWidget(pictVVB_, 9, 0, 1, 6);
    }
    // Page "Telebankieren".
    {
        QWidget* p = picExtra_[2];
        auto* l = new QVBoxLayout(p);
        koppen_[0] = Kop({}, p);
        l->addWidget(koppen_[0]);
        TelebankCheck_ = new QCheckBox(QStringLiteral("Module telebankieren is ingeschakeld."), p);
        TelebankCheck_->setObjectName(QStringLiteral("TelebankCheck"));
        l->addWidget(TelebankCheck_);
        l->addWidget(new QLabel(QStringLiteral("Bankrelatie en systeemkeuze:"), p));
        // The id given to the group equals the array index. waarden() keeps checkedId() and
        // toepassen uses that number as an index again, so the order of the banks is part of what
        // is stored.
        telebankGroep_ = new QButtonGroup(this);
        const char* const banken[5] = {"ABN-AMRO (SWIFT MT940)", "ING (SWIFT MT940)", "S.K.G. (CSV)", "Rabobank (RABO.TXT)",
                                       "Girotel - zakelijk (CSV)"};
        for (int i = 0; i < 5; ++i) {
            Telebank_[size_t(i)] = new QRadioButton(QString::fromUtf8(banken[i]), p);
            Telebank_[size_t(i)]->setObjectName(QStringLiteral("Telebank%1").arg(i));
            telebankGroep_->addButton(Telebank_[size_t(i)], i);
            l->addWidget(Telebank_[size_t(i)]);
        }
        // Cannot be picked by hand, yet toepassen can still switch it on when this choice was
        // stored, so an older setting stays visible.
        Telebank_[0]->setEnabled(false);
        auto* h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Folder:"), p));
        UserCombo0_ = new QComboBox(p);
        UserCombo0_->setObjectName(QStringLiteral("UserCombo0"));
        h->addWidget(UserCombo0_, 1);
        cmdBladeren_[0] = new QPushButton(QStringLiteral("Bl&aderen"), p);
        cmdBladeren_[0]->setObjectName(QStringLiteral("cmdBladeren0"));
        h->addWidget(cmdBladeren_[0]);
        l->addLayout(h);
        l->addStretch();
    }
    // Page "VVB".
    {
        QWidget* p = picExtra_[3];
        auto* l = new QGridLayout(p);
        koppen_[1] = Kop({}, p);
        l->addWidget(koppen_[1], 0, 0, 1, 3);
        VVBCheck_ = new QCheckBox(QStringLiteral("Module VVB-koppeling is ingeschakeld."), p);
        VVBCheck_->setObjectName(QStringLiteral("VVBCheck"));
        l->addWidget(VVBCheck_, 1, 0, 1, 3);
        // Which member administration the link reads; the folder and the list follow it.
        l->addWidget(new QLabel(QStringLiteral("Ledenadministratie:"), p), 2, 0);
        cboVVBPakket_ = new QComboBox(p);
        cboVVBPakket_->setObjectName(QStringLiteral("cboVVBPakket"));
        // The enum value goes along as item data, and gekozenPakket() reads that instead of the
        // row, so the order of the entries may change freely.
        cboVVBPakket_->addItem(QStringLiteral("Zorbel"), int(LedenPakket::Zorbel));
        cboVVBPakket_->addItem(QStringLiteral("Tiskel"), int(LedenPakket::Tiskel));
        l->addWidget(cboVVBPakket_, 2, 1, 1, 2);
        l->addWidget(label(19, QStringLiteral("Folder:"), p), 3, 0);
        l->addWidget(maakBox(19, 0, {}), 3, 1);
        // The folder is filled through the browse dialog and the fill, not by typing; vergrendel
        // names box 19 explicitly so that it stays read-only.
        usertext(19)->setReadOnly(true);
        vergrendel(usertext(19), true);
        cmdBladeren_[1] = new QPushButton(QStringLiteral("Bl&aderen"), p);
        cmdBladeren_[1]->setObjectName(QStringLiteral("cmdBladeren1"));
        l->addWidget(cmdBladeren_[1], 3, 2);
        l->addWidget(new QLabel(QStringLiteral("Administratie:"), p), 4, 0);
        UserCombo2_ = new QComboBox(p);
        UserCombo2_->setObjectName(QStringLiteral("UserCombo2"));
        l->addWidget(UserCombo2_, 4, 1, 1, 2);
        chkVVBAutoBedrag_ = new QCheckBox(QStringLiteral("Automatisch bedrag en periode bij betaling bepalen."), p);
        chkVVBAutoBedrag_->setObjectName(QStringLiteral("chkVVBAutoBedrag"));
        chkVVBBankGiro_ = new QCheckBox(QStringLiteral("Banknummer/Gironummer verwerken binnen het VVB pakket."), p);
        chkVVBBankGiro_->setObjectName(QStringLiteral("chkVVBBankGiro"));
        chkVVBBetaalwijze_ = new QCheckBox(QStringLiteral("Betaalwijze verwerken binnen het VVB pakket."), p);
        chkVVBBetaalwijze_->setObjectName(QStringLiteral("chkVVBBetaalwijze"));
        l->addWidget(chkVVBAutoBedrag_, 5, 0, 1, 3);
        l->addWidget(chkVVBBankGiro_, 6, 0, 1, 3);
        l->addWidget(chkVVBBetaalwijze_, 7, 0, 1, 3);
        // A Windows member database is taken over into the program's own format once.
        cmdLedenOvernemen_ = new QPushButton(QStringLiteral("Ledenadministratie overnemen"), p);
        cmdLedenOvernemen_->setObjectName(QStringLiteral("cmdLedenOvernemen"));
        l->addWidget(cmdLedenOvernemen_, 9, 0, 1, 2, Qt::AlignLeft);
        auto* overnameNoot = new QLabel(common::OmzettingEenmaligTekst, p);
        overnameNoot->setWordWrap(true);
        l->addWidget(overnameNoot, 10, 0, 1, 3);
        auto* noot = new QLabel(QStringLiteral("Verwerking binnen het VVB pakket betekent dat de gegevens ook daadwerkelijk "
                                               "in het VVB pakket worden gewijzigd. "),
                                p);
        noot->setWordWrap(true);
        // Comes above the take-over button although it is added later: the grid goes by row
        // number, here 8 against 9 and 10.
        l->addWidget(noot, 8, 0, 1, 3);
    }
    // Page "Etiket".
    {
        QWidget* p = picExtra_[4];
        auto* l = new QVBoxLayout(p);
        l->addWidget(new QLabel(QStringLiteral("U kunt de adresgegevens van uw relaties op etiketten afdrukken."), p));
        auto* t = new QLabel(QStringLiteral("Als u de etiket instellingen wilt wijzigen c.q. opvragen klik dan hier op "
                                            "'Instellen...'"),
                             p);
        t->setWordWrap(true);
        l->addWidget(t);
        cmdEtiketSetup_ = new QPushButton(QStringLiteral("Instellen..."), p);
        cmdEtiketSetup_->setObjectName(QStringLiteral("cmdEtiketSetup"));
        l->addWidget(cmdEtiketSetup_, 0, Qt::AlignLeft);
        l->addStretch();
    }
    // Page "Arcering".
    {
        QWidget* p = picExtra_[5];
        auto* l = new QVBoxLayout(p);
        l->addWidget(Kop(QStringLiteral("Arcering gebruiken bij het afdrukken van lijsten:"), p));
        chkPrintArcering_ = new QCheckBox(QStringLiteral("Gebruik maken van arcering bij het afdrukken:"), p);
        chkPrintArcering_->setObjectName(QStringLiteral("chkPrintArcering"));
        l->addWidget(chkPrintArcering_);
        arceringGroep_ = new QButtonGroup(this);
        const char* const tinten[4] = {"Zeer licht grijs.", "Lichtgrijs.", "Grijs.", "Donkergrijs."};
        for (int i = 0; i < 4; ++i) {
            optArcering_[size_t(i)] = new QRadioButton(QString::fromUtf8(tinten[i]), p);
            optArcering_[size_t(i)]->setObjectName(QStringLiteral("optArcering%1").arg(i));
            arceringGroep_->addButton(optArcering_[size_t(i)], i);
            // Start disabled, matching an unticked chkPrintArcering_; its handler switches the
            // four shades together.
            optArcering_[size_t(i)]->setEnabled(false);
            l->addWidget(optArcering_[size_t(i)]);
        }
        l->addStretch();
    }
    // Page "Statistiek".
    {
        QWidget* p = picExtra_[6];
        auto* l = new QGridLayout(p);
        koppen_[2] = Kop({}, p);
        l->addWidget(koppen_[2], 0, 0, 1, 6);
        const std::pair<int, const char*> stat[] = {
            {70, "Artikelgegevens:"},   {71, "Relatiegegevens:"},  {72, "Rekeningschema:"},  {73, "Dagboeken:"},
            {74, "Budgetgegevens:"},    {75, "Grootboekmut.:"},    {76, "Hoofdverdichtingen:"}, {77, "Subverdichtingen:"},
            {78, "Openstaande posten:"}, {79, "Betalingen:"},      {80, "Faktuurhistorie:"}, {81, "Prospects:"},
            {82, "Orders:"},            {83, "Leden:"},            {84, "Toezeggingen:"},    {85, "Ontvangsten:"},
            {86, "Database-versie:"}};
        // Fills downward in pairs of columns, six boxes to a pair. Box 77 is n = 7: column (7 / 6)
        // * 2 = 2 and row 1 + 7 % 6 = 2. The last one, n = 16, lands in column 4, row 5.
        int n = 0;
        for (const auto& [box, tekst] : stat) {
            const int kolom = (n / 6) * 2;
            const int rr = 1 + n % 6;
            l->addWidget(label(box, QString::fromUtf8(tekst), p), rr, kolom);
            QLineEdit* e = maakBox(box, 0, {}, true);
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            vergrendel(e, true);
            l->addWidget(e, rr, kolom + 1);
            ++n;
        }
    }
    // Page "ClieOp 03".
    {
        QWidget* p = picExtra_[7];
        auto* l = new QGridLayout(p);
        l->addWidget(Kop(QStringLiteral("ClieOp 03 stamgegevens"), p), 0, 0, 1, 2);
        l->addWidget(label(100, QStringLiteral("Naam incassant:"), p), 1, 0);
        l->addWidget(maakBox(100, 30, {}), 1, 1);
        l->addWidget(label(101, QStringLiteral("Incassorekening:"), p), 2, 0);
        l->addWidget(maakBox(101, 12, num), 2, 1);
        chkWeekDay_ = new QCheckBox(QStringLiteral("Verwerkingsdatum controleren op werkdag."), p);
        chkWeekDay_->setObjectName(QStringLiteral("chkWeekDay"));
        l->addWidget(chkWeekDay_, 3, 0, 1, 2);
        // The SEPA files: the creditor identifier of the collections and the own account's BIC.
        l->addWidget(label(102, QStringLiteral("Incassant-ID:"), p), 4, 0);
        l->addWidget(maakBox(102, 35, {}), 4, 1);
        l->addWidget(label(103, QStringLiteral("BIC (niet verplicht):"), p), 5, 0);
        l->addWidget(maakBox(103, 11, {}), 5, 1);
        ledenKop_ = Kop(QStringLiteral("Instellingen leden"), p);
        l->addWidget(ledenKop_, 6, 0, 1, 2);
        regnrLabel_ = label(110, QStringLiteral("Startwaarde regnr.:"), p);
        l->addWidget(regnrLabel_, 7, 0);
        l->addWidget(maakBox(110, 6, num, true), 7, 1);
        // The empty row 8 takes the spare height, which holds the rows above it together at the
        // top.
        l->setRowStretch(8, 1);
    }
    // Page "Denominatie".
    {
        QWidget* p = picExtra_[8];
        auto* l = new QGridLayout(p);
        l->addWidget(Kop(QStringLiteral("Denominatie"), p), 0, 0, 1, 2);
        auto* uitleg = new QLabel(
            QStringLiteral("In verband met het juist weergeven van bepaalde onderdelen binnen de administratie (o.a. "
                           "standaard voorgeschreven rekeningschema's en rapportage's) is  het van belang te weten tot welke "
                           "denominatie de gebruiker van Tresvana behoort."),
            p);
        uitleg->setWordWrap(true);
        l->addWidget(uitleg, 1, 0, 1, 2);
        denominatieGroep_ = new QButtonGroup(this);
        const char* const namen[4] = {"Protestantse Kerk in Nederland (PKN).", "Gereformeerde Kerk (Vrijgemaakt).",
                                      "Overige denominaties.", "Niet van toepassing"};
        for (int i = 0; i < 4; ++i) {
            OptDenominatie_[size_t(i)] = new QRadioButton(QString::fromUtf8(namen[i]), p);
            OptDenominatie_[size_t(i)]->setObjectName(QStringLiteral("OptDenominatie%1").arg(i));
            denominatieGroep_->addButton(OptDenominatie_[size_t(i)], i);
        }
        // Laid out by hand because the order on screen differs from the ids: option 3 on top, and
        // boxes 120 and 121 right under option 0, the one choice that opens them.
        l->addWidget(OptDenominatie_[3], 2, 0, 1, 2);
        l->addWidget(OptDenominatie_[0], 3, 0, 1, 2);
        l->addWidget(label(120, QStringLiteral("Registratienummer gemeente:"), p), 4, 0);
        l->addWidget(maakBox(120, 10, num), 4, 1);
        l->addWidget(label(121, QStringLiteral("Classisnummer:"), p), 5, 0);
        l->addWidget(maakBox(121, 10, num), 5, 1);
        for (int box : {120, 121}) {
            // The red concerns the Text role. vergrendel later changes just the background in a
            // copy of the current palette, so this colour survives locking and unlocking.
            QPalette pal = usertext(box)->palette();
            pal.setColor(QPalette::Text, Kleuren::Rood);
            usertext(box)->setPalette(pal);
        }
        l->addWidget(OptDenominatie_[1], 6, 0, 1, 2);
        l->addWidget(OptDenominatie_[2], 7, 0, 1, 2);
        // Nothing is connected yet, so this tick runs no handler; the orange caption and the two
        // locked boxes that go with option 3 are therefore set directly below.
        OptDenominatie_[3]->setChecked(true);
        Kleur(OptDenominatie_[3], Kleuren::Oranje);
        for (int box : {120, 121}) {
            usertext(box)->setEnabled(false);
            vergrendel(usertext(box), true);
            labels_[box]->setEnabled(false);
        }
    }
    // Page "Subadministratie".
    {
        QWidget* p = picExtra_[9];
        auto* l = new QGridLayout(p);
        l->addWidget(Kop(QStringLiteral("Subadministratie"), p), 0, 0, 1, 3);
        subadminGroep_ = new QButtonGroup(this);
        const char* const namen[4] = {"Niet van toepassing", "Debiteuren / crediteuren",
                                      "Debiteuren / crediteuren bijdrage-administratie",
                                      "Debiteuren / crediteuren / ledenadministratie"};
        for (int i = 0; i < 4; ++i) {
            OptSubadmin_[size_t(i)] = new QRadioButton(QString::fromUtf8(namen[i]), p);
            OptSubadmin_[size_t(i)]->setObjectName(QStringLiteral("OptSubadmin%1").arg(i));
            subadminGroep_->addButton(OptSubadmin_[size_t(i)], i);
            l->addWidget(OptSubadmin_[size_t(i)], 1 + i, 0, 1, 3);
        }
        // Option 0 is the start state that remains when nothing is stored. Boxes 34 and 35 belong
        // to option 3 and start disabled; box 36 is open under each option.
        OptSubadmin_[0]->setChecked(true);
        Kleur(OptSubadmin_[0], Kleuren::Oranje);
        l->addWidget(label(34, QStringLiteral("Startwaarde lidnummer:"), p), 5, 0);
        l->addWidget(maakBox(34, 10, num), 5, 1);
        l->addWidget(label(35, QStringLiteral("Startwaarde gezinsnummer:"), p), 6, 0);
        l->addWidget(maakBox(35, 10, num), 6, 1);
        l->addWidget(new QLabel(QStringLiteral("Roepnaam tot"), p), 7, 0);
        l->addWidget(maakBox(36, 3, num), 7, 1);
        l->addWidget(new QLabel(QStringLiteral("jaar."), p), 7, 2);
        for (int box : {34, 35}) {
            usertext(box)->setEnabled(false);
            labels_[box]->setEnabled(false);
        }
    }

    auto* boven = new QHBoxLayout;
    auto* koppen = new QVBoxLayout;
    koppen->addWidget(kop);
    koppen->addWidget(kop2);
    boven->addLayout(koppen);
    boven->addStretch();
    boven->addWidget(cmdOpslaan_, 0, Qt::AlignTop);
    boven->addWidget(cmdClose_, 0, Qt::AlignTop);
    auto* onder = new QHBoxLayout;
    auto* lijst = new QVBoxLayout;
    lijst->addWidget(Kop(QStringLiteral("Instellingen administratie"), this));
    lijst->addWidget(lvwSetup_);
    onder->addLayout(lijst);
    onder->addWidget(stapel_, 1);
    // Being given the dialog, this becomes its layout, and adding the other layouts passes their
    // ownership along.
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addLayout(boven);
    hoofd->addLayout(g);
    hoofd->addLayout(onder, 1);

    // Initial states of the controls that depend on a check box.
    usertext(20)->setEnabled(false);
    vergrendel(usertext(20), true);
    // With the module check boxes still unticked, what depends on them starts disabled. The
    // handlers and the fill open these controls later.
    UserCombo0_->setEnabled(false);
    UserCombo2_->setEnabled(false);
    cboVVBPakket_->setEnabled(false);
    cmdLedenOvernemen_->setEnabled(false);
    for (QCheckBox* c : {chkVVBAutoBedrag_, chkVVBBankGiro_, chkVVBBetaalwijze_})
        c->setEnabled(false);

    // Handlers.
    connect(lvwSetup_, &QListWidget::currentRowChanged, this, [this](int rij) {
        // A row of -1 means that no item is current, and asking the list for that item would give
        // a null pointer.
        if (rij >= 0)
            toonPagina(lvwSetup_->item(rij)->data(Qt::UserRole).toString().mid(1).toInt());
    });
    for (int i = 0; i < 4; ++i) {
        // toggled fires for the button going off as well as for the one going on. Acting on the
        // latter alone makes one change of option run the work once.
        connect(OptDenominatie_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (!aan)
                return;
            // The numbers are emptied on a change to whichever option, also to 0, and opened for 0
            // alone. That is why a fill has to set the option before the texts: otherwise the
            // loaded numbers would be wiped.
            for (int box : {120, 121}) {
                usertext(box)->clear();
                usertext(box)->setEnabled(i == 0);
                vergrendel(usertext(box), i != 0);
                labels_[box]->setEnabled(i == 0);
            }
            Kleur(OptDenominatie_[3], i == 3 ? Kleuren::Oranje : QColor(Qt::black));
        });
        connect(OptSubadmin_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (!aan)
                return;
            // Unlike the denomination boxes, these keep their text when another option is chosen;
            // they are just closed.
            for (int box : {34, 35}) {
                usertext(box)->setEnabled(i == 3);
                labels_[box]->setEnabled(i == 3);
            }
        });
    }
    // Switching the link off closes its controls but leaves the folder, the list and the choice in
    // place, so ticking it again brings them back unchanged.
    connect(VVBCheck_, &QCheckBox::toggled, this, [this](bool aan) {
        UserCombo2_->setEnabled(aan);
        cboVVBPakket_->setEnabled(aan);
        cmdBladeren_[1]->setEnabled(aan);
        cmdLedenOvernemen_->setEnabled(aan);
        for (QCheckBox* c : {chkVVBAutoBedrag_, chkVVBBankGiro_, chkVVBBetaalwijze_})
            c->setEnabled(aan);
    });
    // The folder and the administrations found belong to the product they were found for.
    connect(cboVVBPakket_, &QComboBox::activated, this, [this] {
        // Compares with the product the list was made for, not with the previous row. Picking the
        // same product again therefore keeps the list, while a different one empties it.
        if (!BezigMetVullen && pakketVanLijst_ != gekozenPakket())
            leegVVB();
    });
    connect(TelebankCheck_, &QCheckBox::toggled, this, [this](bool aan) {
        UserCombo0_->setEnabled(aan);
        cmdBladeren_[0]->setEnabled(aan);
        // Without a current entry currentText() is empty, so the values gathered for the store
        // then hold no telebanking folder.
        if (!aan)
            UserCombo0_->setCurrentIndex(-1);
    });
    connect(chkPrintArcering_, &QCheckBox::toggled, this, [this](bool aan) {
        for (QRadioButton* o : optArcering_)
            o->setEnabled(aan);
    });
    // Unticking wipes the VAT number. Ticking calls VoegStandaardBTWKodesToe at once, without
    // waiting for "&Opslaan", and that also happens when the fill ticks the box for stored
    // settings.
    connect(BTWCheck_, &QCheckBox::toggled, this, [this](bool aan) {
        QLineEdit* e = usertext(20);
        e->setEnabled(aan);
        vergrendel(e, !aan);
        if (!aan) {
            e->clear();
            return;
        }
        // A failure is shown as a message and goes no further; the check box stays ticked and box
        // 20 stays open.
        common::MetFoutafhandeling([this] { VoegStandaardBTWKodesToe(s_); }, [this](const std::exception* fout) {
            melding(OpslaanMisluktTekst(common::OmschrijvingVan(fout).omschrijving), ui::vbCritical);
        });
    });
    // activated is sent for a choice by the user and not for setCurrentIndex, so filling the form
    // does not test whether the folder can be reached.
    connect(UserCombo0_, &QComboBox::activated, this, [this](int) { kiesTelebankFolder(); });
    // The leave checks of the boxes; "&Sluiten" clicked leaves without them, and none runs
    // once the form closes or while it shows a message.
    regels_ = new common::Veldregels(s_, this, cmdClose_, [this] { return sluiten_ || inMelding_; });
    // Runs after the last maakBox; a box made later than this loop would have no entry or leave
    // rule. Number and pointer are copied into the lambdas, which outlive the loop.
    for (const auto& [i, box] : usertext_) {
        regels_->bijBinnenkomst(box, [this, i = i, box = box](bool tab) { binnenkomen(i, box, tab); });
        // A changed width of the relation or invoice numbers asks what to do with the start.
        if (i == 51 || i == 53)
            regels_->bijVerlatenMetVraag(box, [this, i = i, box = box] {
                // The range of the width is tested before the question, so that vraagNaBreedte
                // works with 3 to 8 and cannot build a start number of an odd length.
                if (BezigMetVullen)
                    return true;
                if (const std::optional<common::Weigering> w = breedteWeigering(box))
                    return regels_->toon(*w);
                return vraagNaBreedte(i == 51, box);
            });
        else
            regels_->bijVerlaten(box, [this, i = i, box = box] { return verlaten(i, box); });
    }
    for (int i = 0; i < 2; ++i)
        regels_->knop(cmdBladeren_[size_t(i)], [this, i] { cmdBladerenClick(i); });
    regels_->knop(cmdLedenOvernemen_, [this] { LedenadministratieOvernemen(); });
    regels_->knop(cmdEtiketSetup_, [this] { OpenFormulier(s_, QStringLiteral("frmPrintEtiketSetup"), this); });
    // The outcome is kept in a member because reject() starts this same button through click(),
    // which returns nothing.
    regels_->knop(cmdOpslaan_, [this] { opgeslagen_ = Opslaan(); });
    // Takes the same road as the Escape key, so the question about unsaved changes is asked in one
    // place.
    regels_->knop(cmdClose_, [this] { reject(); });
}

// Locks or unlocks by read-only state and background, not by enabling. Unlocking is not absolute:
// box 19 and boxes without focus stay read-only, with box 20 as the exception. Before box 19
// exists, usertext(19) is null and matches nothing, so earlier calls during the building work.
void frmUsergegevens::vergrendel(QWidget* w, bool op)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(op || e == usertext(19) || (e->focusPolicy() == Qt::NoFocus && e != usertext(20)));
    QPalette p = w->palette();
    // A locked box takes the button colour of its own palette; unlocking fetches the background
    // from the application's palette, as the box's own has been overwritten.
    p.setColor(QPalette::Base, op ? p.color(QPalette::Button) : QApplication::palette().color(QPalette::Base));
    w->setPalette(p);
}

// Switches on the option with the given index, or none for an index outside 0 to 3, such as the -1
// that an empty group reports.
void frmUsergegevens::zetOpties(std::array<QRadioButton*, 4>& opties, QButtonGroup* groep, int aan)
{
    if (aan >= 0 && aan < 4) {
        opties[size_t(aan)]->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unticked by code, so the rule is
    // lifted while the four are cleared and put back afterwards.
    groep->setExclusive(false);
    for (QRadioButton* o : opties)
        o->setChecked(false);
    groep->setExclusive(true);
}

// Numbers outside 1 to 10 are ignored, including the 0 that a failed conversion to int gives. Page
// k sits at stack index k - 1.
void frmUsergegevens::toonPagina(int k)
{
    if (k < 1 || k > 10)
        return;
    stapel_->setCurrentIndex(k - 1);
    SetTabVolgorde(lvwSetup_->currentRow() + 1);
}

// Collects the widgets for one page in order and then links neighbours. Called again on a change
// of page, since the company boxes come first and the two buttons last, with the page in between.
void frmUsergegevens::SetTabVolgorde(int pagina)
{
    std::vector<QWidget*> volgorde;
    for (int i = 0; i <= 17; ++i)
        volgorde.push_back(usertext(i));
    volgorde.push_back(lvwSetup_);
    auto boxen = [&](std::initializer_list<int> l) {
        for (int i : l)
            volgorde.push_back(usertext(i));
    };
    switch (pagina) {
    case 1:
        boxen({40, 18});
        volgorde.push_back(BTWCheck_);
        boxen({20, 21, 22, 23, 24, 25, 26, 27, 28});
        break;
    case 2: boxen({50, 51, 52, 53, 54, 55, 29, 30, 31, 61, 62, 32, 33, 60, 63, 64}); break;
    case 3:
        volgorde.push_back(TelebankCheck_);
        for (QRadioButton* o : Telebank_)
            volgorde.push_back(o);
        volgorde.push_back(UserCombo0_);
        volgorde.push_back(cmdBladeren_[0]);
        break;
    case 5: volgorde.push_back(cmdEtiketSetup_); break;
    case 6:
        volgorde.push_back(chkPrintArcering_);
        for (QRadioButton* o : optArcering_)
            volgorde.push_back(o);
        break;
    case 7: boxen({70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81}); break;
    case 8:
        boxen({100, 101});
        volgorde.push_back(chkWeekDay_);
        break;
    // Pages 4, 9 and 10 come here: they add nothing of their own, so the list is followed directly
    // by the two buttons in the chain.
    default: break;
    }
    volgorde.push_back(cmdOpslaan_);
    volgorde.push_back(cmdClose_);
    // Links pair by pair from the front, a to b, then b to c. The order of the calls matters,
    // because setTabOrder moves its second widget to just behind its first.
    for (size_t i = 1; i < volgorde.size(); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);
}

void frmUsergegevens::toepassen(const InstellingenWaarden& w)
{
    // Check boxes and options first: their handlers empty boxes that the fill then fills.
    BTWCheck_->setChecked(w.BTWCheck);
    // Set directly as well, because setChecked with the state the box already had emits no signal
    // and the handler then does not run.
    usertext(20)->setEnabled(w.BTWCheck);
    vergrendel(usertext(20), !w.BTWCheck);
    TelebankCheck_->setChecked(w.TelebankCheck);
    if (w.TelebankCheck) {
        // A stored folder that is not yet in the list is added to it and then selected, so the
        // combo can show a path it was not built with.
        UserCombo0_->setCurrentIndex(ToevoegenAanLijst(w.TelebankPad, 0));
        // A negative number means that no bank was chosen. Higher values are used as an index
        // without a further check, so they have to stay below 5.
        if (w.Telebank >= 0)
            Telebank_[size_t(w.Telebank)]->setChecked(true);
    } else {
        UserCombo0_->setEnabled(false);
        UserCombo0_->setCurrentIndex(-1);
        // The same lifting of the exclusive rule as in zetOpties, which takes arrays of four and
        // so cannot receive these five.
        telebankGroep_->setExclusive(false);
        for (QRadioButton* o : Telebank_)
            o->setChecked(false);
        telebankGroep_->setExclusive(true);
    }
    // Both lists run parallel to the combo filled below: the entry at the chosen index gives the
    // folder of that administration, so the three have to be replaced together.
    VVBFolderLijst_ = w.VVBFolderLijst;
    VVBWindowsLijst_ = w.VVBWindowsLijst;
    // findData gives -1 for an unknown product, which the maximum turns into 0, the first entry.
    cboVVBPakket_->setCurrentIndex(std::max(0, cboVVBPakket_->findData(int(w.vvbPakket))));
    // The list just loaded belongs to this product; without this, choosing the same product in the
    // combo could empty it.
    pakketVanLijst_ = w.vvbPakket;
    UserCombo2_->clear();
    UserCombo2_->addItems(w.vvbAdministraties);
    UserCombo2_->setCurrentIndex(w.vvbKeuze);
    VVBCheck_->setChecked(w.VVBCheck);
    chkVVBAutoBedrag_->setChecked(w.chkVVBAutoBedrag);
    chkVVBBankGiro_->setChecked(w.chkVVBBankGiro);
    chkVVBBetaalwijze_->setChecked(w.chkVVBBetaalwijze);
    zetOpties(OptDenominatie_, denominatieGroep_, w.OptDenominatie);
    // Without a kind of sub-administration no option is switched on: the form's own choice,
    // "Niet van toepassing", stays.
    if (w.OptSubadmin >= 0)
        OptSubadmin_[size_t(w.OptSubadmin)]->setChecked(true);
    chkWeekDay_->setChecked(w.chkWeekDay);
    chkPrintArcering_->setChecked(w.chkPrintArcering);
    zetOpties(optArcering_, arceringGroep_, w.optArcering);
    // Repeats what the handler does, for the case that the tick did not change and no signal came.
    for (QRadioButton* o : optArcering_)
        o->setEnabled(chkPrintArcering_->isChecked());

    // Stored texts without a box are skipped. Being behind the options, this puts for example the
    // number of box 120 back after the handler cleared it.
    for (auto it = w.tekst.begin(); it != w.tekst.end(); ++it)
        if (QLineEdit* e = usertext(it.key()))
            e->setText(it.value());
    // Built as numeric boxes, these two get the bank account filter here, as they may hold an IBAN
    // with letters.
    installBankrekeningFilter(s_, usertext(15));
    installBankrekeningFilter(s_, usertext(101));
    // The stored widths set the length of the numbers that depend on them: with 5 in box 50, the
    // nine account boxes take five characters. A width of 0 leaves the limits from bouw.
    if (const int grb = int(BoxGetal(w.box(50))))
        for (int box : {32, 33, 60, 61, 62, 63, 64, 65, 66})
            setKeyFilterMaxLengte(usertext(box), grb);
    if (const int rel = int(BoxGetal(w.box(51))))
        setKeyFilterMaxLengte(usertext(29), rel);
    if (const int fakt = int(BoxGetal(w.box(53))))
        setKeyFilterMaxLengte(usertext(31), fakt);
}

// Closes the account boxes and the member settings next to them. Their texts stay, so a save still
// writes what was loaded.
void frmUsergegevens::DisableGrootboekVelden()
{
    for (int box : {32, 33, 34, 35, 36, 60, 61, 62, 63, 64, 65}) {
        usertext(box)->setEnabled(false);
        vergrendel(usertext(box), true);
    }
}

// Reads the whole form, including hidden, disabled and statistics boxes. The snapshot, the
// comparison on closing and the save use this one method, so they see the same fields in the same
// form.
InstellingenWaarden frmUsergegevens::waarden() const
{
    InstellingenWaarden w;
    for (const auto& [i, e] : usertext_)
        w.tekst[i] = e->text();
    w.BTWCheck = BTWCheck_->isChecked();
    w.TelebankCheck = TelebankCheck_->isChecked();
    // Gives -1 when no bank is chosen, the value that toepassen treats as no choice.
    w.Telebank = telebankGroep_->checkedId();
    w.TelebankPad = UserCombo0_->currentText();
    w.VVBCheck = VVBCheck_->isChecked();
    w.vvbPakket = gekozenPakket();
    w.vvbKeuze = UserCombo2_->currentIndex();
    w.VVBFolderLijst = VVBFolderLijst_;
    w.VVBWindowsLijst = VVBWindowsLijst_;
    // The captions of the list are kept besides the chosen index, so a fill can rebuild the combo
    // without searching the folder again.
    for (int i = 0; i < UserCombo2_->count(); ++i)
        w.vvbAdministraties << UserCombo2_->itemText(i);
    w.chkVVBAutoBedrag = chkVVBAutoBedrag_->isChecked();
    w.chkVVBBankGiro = chkVVBBankGiro_->isChecked();
    w.chkVVBBetaalwijze = chkVVBBetaalwijze_->isChecked();
    w.chkWeekDay = chkWeekDay_->isChecked();
    w.chkPrintArcering = chkPrintArcering_->isChecked();
    w.optArcering = arceringGroep_->checkedId();
    w.OptDenominatie = denominatieGroep_->checkedId();
    w.OptSubadmin = subadminGroep_->checkedId();
    return w;
}

int frmUsergegevens::melding(const QString& tekst, int flags, const QString& titel)
{
    // The message takes the focus from the current box. While the flag is up, the leave checks
    // stay silent, so that one message does not call up a second one.
    inMelding_ = true;
    const int antwoord = s_.MsgBox(tekst, flags, titel, this);
    inMelding_ = false;
    return antwoord;
}

// ---------------------------------------------------------------------------------------
// The box handlers

bool frmUsergegevens::eventFilter(QObject* o, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box)
        return QDialog::eventFilter(o, e);
    int i = -1;
    // The filter receives an object, not a number, so the number is found by comparing pointers. A
    // line edit outside the map keeps -1 and goes to the base class.
    for (const auto& [index, b] : usertext_)
        if (b == box)
            i = index;
    if (i < 0)
        return QDialog::eventFilter(o, e);
    // True from toets means the key is dealt with; returning true here keeps it from the line
    // edit.
    if (e->type() == QEvent::KeyPress && toets(i, box, static_cast<QKeyEvent*>(e)))
        return true;
    return QDialog::eventFilter(o, e);
}

// Rewrites or refuses a typed character before the box sees it. True means that the key is used
// up, false that it goes on unchanged.
bool frmUsergegevens::toets(int i, QLineEdit* box, QKeyEvent* k)
{
    const QString t = k->text();
    // Lets through what is not one printable character: arrows have no text, Backspace has code 8,
    // and shortcuts with Control or Meta are commands.
    if (t.size() != 1 || t.at(0).unicode() < 32 || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Sends a copy of the key with another text and swallows the original. The copy passes
    // eventFilter again; a capital that comes back unchanged returns false there, so it reaches
    // the box instead of going round again.
    auto stuurDoor = [&](const QString& nieuw) {
        QKeyEvent ander(k->type(), k->key(), k->modifiers(), nieuw, k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(box, &ander);
        return true;
    };
    if (Hoofdletterbox(i)) {
        const QString hoog = HoofdletterTekst(t);
        if (hoog != t)
            return stuurDoor(hoog);
        return false;
    }
    if (i == 4 || i == 8) {
        // True when the key will replace the complete content: the box is empty or its whole text
        // is selected. The postcode test then judges the key as the first character.
        const bool alles = box->text().isEmpty() || (box->selectionStart() == 0 && box->selectedText() == box->text());
        // With a selection the new character lands at its start, wherever the cursor stands: with
        // characters 2 to 4 selected and the cursor at 4, the position is 2.
        const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const PostcodeToets r = PostcodeToetsing(s_, t.at(0).unicode(), box->text(), caret, alles);
        if (r.eerstLegen)
            box->clear();
        // Code 0 refuses the character; returning true without sending a replacement makes the key
        // vanish.
        if (r.code == 0)
            return true;
        const QString nieuw(QChar(char16_t(r.code)));
        if (nieuw != t)
            return stuurDoor(nieuw);
    }
    return false;
}

// Prepares a box for editing. The text is changed first and selected after that, since setText
// drops a selection.
void frmUsergegevens::binnenkomen(int i, QLineEdit* box, bool tab)
{
    // Keeps the width as it was on entry, so that leaving can tell a changed width from a mere
    // visit.
    if (i == 50)
        breedteBijBinnenkomst_ = box->text();
    // Accounts are edited in their bare form; leaving the box puts the display form back.
    if (i == 15 || i == 101)
        box->setText(KaleBankrekening(box->text()));
    // Selected at once too, so that a check that reads the selection on entry sees it.
    if (SelecteerBijBinnenkomst(box, tab ? Qt::TabFocusReason : Qt::OtherFocusReason, EersteFocus, true))
        box->selectAll();
    else
        box->deselect();
}

// Accepts the widths 3 to 8, both included, so 2 and 9 are refused. The upper end equals the
// length that bouw gives the account boxes.
std::optional<common::Weigering> frmUsergegevens::breedteWeigering(const QLineEdit* box) const
{
    const int w = int(BoxGetal(box->text()));
    if (w < 3 || w > 8)
        return common::Weigering{.melding = PositiesTekst, .icoon = ui::vbCritical, .legen = {-1}};
    return std::nullopt;
}

// Asks what to do with the start number once the width no longer matches its length. Its paths all
// return true: declining restores the width instead of holding the user in the box.
bool frmUsergegevens::vraagNaBreedte(bool relatie, QLineEdit* box)
{
    const int w = int(BoxGetal(box->text()));
    QLineEdit* start = usertext(relatie ? 29 : 31);
    // Compares the width with the number of characters: a start of "1000" already fits width 4,
    // and nothing is asked.
    if (w == start->text().size())
        return true;
    s_.overdracht.Antwoord = melding(BreedteVraag(relatie), ui::vbYesNoCancel);
    // No and Cancel are treated alike: the stored width comes back. Without a settings row there
    // is nothing to restore, and the typed width stays.
    if (s_.overdracht.Antwoord != ui::vbYes) {
        if (tabellen::HeeftUserGegevens(s_.database())) {
            const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
            box->setText(QString::number(relatie ? u.PositiesRelnr : u.PositiesFaktnr));
        }
        return true;
    }
    QPalette p = start->palette();
    p.setColor(QPalette::Text, Kleuren::Rood);
    start->setPalette(p);
    // A start number of zeros in the new width, "00000" for 5, shown in red. The text is set along
    // with the length limit, so that the old number does not remain at the wrong length.
    start->setText(QString(w, u'0'));
    setKeyFilterMaxLengte(start, w);
    return true;
}

std::optional<common::Weigering> frmUsergegevens::verlaten(int i, QLineEdit* box)
{
    using common::Weigering;
    // The result is empty when the box may be left, or a refusal with its message. The first
    // matching branch decides, and several branches rewrite the text on the way. During a fill,
    // box 50 matches none of the later ones and passes.
    if (i == 50 && !BezigMetVullen) {
        if (std::optional<Weigering> w = breedteWeigering(box))
            return w;
        // Only a changed width resets the fixed accounts.
        if (box->text() != breedteBijBinnenkomst_) {
            // The new width becomes the one to compare with, so leaving the box a second time does
            // not wipe accounts typed in between.
            breedteBijBinnenkomst_ = box->text();
            const int w = int(BoxGetal(box->text()));
            // Numbers of the old length cannot stand in the new width, so they become zeros: width
            // 4 gives "0000", with the length limit to match.
            for (int b : {32, 33, 60, 61, 62, 63, 64}) {
                usertext(b)->setText(QString(w, u'0'));
                setKeyFilterMaxLengte(usertext(b), w);
            }
        }
        return std::nullopt;
    }
    // Stands before the test for name boxes, which also covers 16, so the bank name follows its
    // own rule and the next box is left alone.
    if (i == 16) {
        box->setText(BanknaamNaVerlaten(box->text()));
        return std::nullopt;
    }
    if (Naambox(i)) {
        QLineEdit* volgende = usertext(i + 1);
        // The result is empty when nothing has to change. Otherwise it holds the new name and,
        // optionally, a text for the next box, which is written only when present.
        if (const auto v = NaamVormNaVerlaten(s_, box->text(), volgende->text())) {
            box->setText(v->tekst);
            if (v->volgende)
                volgende->setText(*v->volgende);
        }
        return std::nullopt;
    }
    if (i == 4 || i == 8) {
        box->setText(FormatPostcode(box->text()));
        return std::nullopt;
    }
    if (i == 102 || i == 103) {
        // Both codes may be left out, so blanks count as empty and pass.
        const QString t = box->text().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        if (i == 102 && !IsIncassantId(t)) {
            return Weigering{OngeldigIncassantIdMelding + u' ' + IncassantIdFout(t)};
        }
        if (i == 103 && !IsBic(t)) {
            return Weigering{OngeldigeBicMelding};
        }
        // An accepted code is stored without spaces, whatever way it was typed.
        box->setText(i == 102 ? IncassantIdZonderSpaties(t) : BicZonderSpaties(t));
        return std::nullopt;
    }
    if (i == 15 || i == 101) {
        // An IBAN or an old number; the payment file's account also takes a giro number.
        const BankrekeningKeuring k =
            KeurBankrekening(box->text(), i == 101 ? OudNummer::GiroOfElfProef : OudNummer::ElfProef);
        if (k.fout) {
            // A wrong IBAN stays as typed; a wrong old number shows with its dots, as ever.
            if (!IsIban(box->text()))
                box->setText(ToonBankrekening(box->text()));
            return Weigering{*k.fout};
        }
        // Shows the accepted number in its display form; binnenkomen strips it again on the next
        // visit.
        box->setText(k.getoond);
        return std::nullopt;
    }
    if (Rekeningbox(i)) {
        RekeningControle r;
        try {
            r = ControleerRekening(s_, box->text(), i == 32);
        } catch (const db::DbError&) {
            r = {RekeningUitkomst::NietGevonden, {}}; // an unreadable chart: told as an account not found
        }
        switch (r.uitkomst) {
        // An empty account is allowed, and the box keeps the tip it had.
        case RekeningUitkomst::Leeg: break;
        case RekeningUitkomst::NietGevonden: return Weigering{.melding = OnjuistRekeningTekst, .legen = {-1}};
        case RekeningUitkomst::GeenBalans: return Weigering{.melding = GeenBalansTekst, .legen = {-1}};
        case RekeningUitkomst::Gevonden:
            // The account found is named in the box's tip, not in a box to click away: the
            // keys typed next reach the next field.
            box->setToolTip(r.omschrijving);
            break;
        }
        return std::nullopt;
    }
    // Accepts up to 2, so 3 is the first value refused.
    if (i == 55 && BoxGetal(box->text()) > 2)
        return Weigering{.melding = SubtotaalTekst, .icoon = ui::vbCritical, .legen = {-1}};
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Buttons

bool frmUsergegevens::Opslaan()
{
    // Gathered once and used for both the check and the store, so what was approved is exactly
    // what is written.
    const InstellingenWaarden w = waarden();
    if (const auto fout = ControleerInstellingen(w)) {
        melding(fout->melding, fout->icoon, fout->titel);
        // The page is shown before the focus is set, because a box on a hidden page cannot take
        // it. Pages count from 1 and rows from 0; a page of 0 leaves the current one.
        if (fout->pagina > 0) {
            lvwSetup_->setCurrentRow(fout->pagina - 1);
        }
        // A negative number means that the fault belongs to no single box.
        if (fout->veld >= 0) {
            usertext(fout->veld)->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    QString reden;
    // Success and a newly made row both go on to renew the snapshot, so that closing directly
    // afterwards asks nothing. A failure returns first and leaves the changes counted as unsaved.
    switch (SaveUserGegevens(s_, w, &reden)) {
    case InstellingenOpslag::Opgeslagen: melding(OpgeslagenTekst, ui::vbInformation); break;
    case InstellingenOpslag::Aangemaakt: {
        InstellingenWaarden nieuw;
        // The fresh row is read back to show what was really stored; the flag keeps the width
        // boxes from reacting to that fill.
        BezigMetVullen = true;
        if (LoadUserGegevens(s_, nieuw))
            toepassen(nieuw);
        BezigMetVullen = false;
        break;
    }
    case InstellingenOpslag::Mislukt: melding(OpslaanMisluktTekst(reden), ui::vbCritical); return false;
    }
    *geladen_ = waarden();
    return true;
}

void frmUsergegevens::reject()
{
    // Compares the present form with the snapshot and asks only when they differ. Without a
    // snapshot there is nothing to compare, and the dialog closes directly.
    if (geladen_ && InstellingenGewijzigd(s_, *geladen_, waarden())) {
        // The field the person was in: "&Sluiten" clicked has the focus by now.
        QWidget* veld = QApplication::focusWidget() == cmdClose_ ? voorSluiten_.data() : QApplication::focusWidget();
        switch (melding(WijzigingenOpslaanVraag, ui::vbYesNoCancel | ui::vbQuestion)) {
        case ui::vbYes:
            // As "&Opslaan" clicked from that field: its leave check first, then the store.
            if (veld && isAncestorOf(veld) && veld->isVisible() && veld->isEnabled())
                veld->setFocus(Qt::OtherFocusReason);
            // Cleared before the click: if the leave check refuses, the button's action does not
            // run, and a true left from an earlier save would close the dialog with the changes
            // lost.
            opgeslagen_ = false;
            cmdOpslaan_->click();
            // The save was refused or failed, so the dialog stays open with its values.
            if (!opgeslagen_)
                return;
            break;
        case ui::vbNo: break;
        // Cancel keeps the dialog open and leaves the values as they are.
        default: return;
        }
    }
    // Set before the base class hides the dialog, because hiding moves the focus and would
    // otherwise start the leave check of the current box.
    sluiten_ = true;
    QDialog::reject();
}

// Returns the index of the path in the combo. A path differing just in capitals counts as the same
// and is not added again; a new one goes on top, so its index is 0 and the others move down one.
int frmUsergegevens::ToevoegenAanLijst(const QString& WelkPath, int Index)
{
    QComboBox* c = userCombo(Index);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).compare(WelkPath, Qt::CaseInsensitive) == 0)
            return i;
    c->insertItem(0, WelkPath);
    return 0;
}

void frmUsergegevens::cmdBladerenClick(int index)
{
    if (index == 0) {
        // Browsing for telebanking starts in the folder the session holds now, which a choice in
        // the combo may have changed before a save.
        BladerStartPad = s_.TelebankPad;
    } else {
        // The drive of the root folder: its mount point here.
        BladerStartPad = s_.RootPad.isEmpty() ? QString() : QStorageInfo(s_.RootPad).rootPath();
    }
    BladerFolder(index);
}

// Puts the choice into the session at once, not at the save. A folder that cannot be reached gives
// a warning, but the choice stands.
void frmUsergegevens::kiesTelebankFolder()
{
    s_.TelebankPad = UserCombo0_->currentText();
    if (!TelebankFolderBereikbaar(s_.TelebankPad))
        melding(TelebankFolderFoutTekst(s_.TelebankPad), ui::vbExclamation);
}

// Folder box, combo and both lists are emptied together: the combo's index points into the lists,
// and a leftover entry would pair a later choice with an old folder.
void frmUsergegevens::leegVVB()
{
    usertext(19)->clear();
    UserCombo2_->clear();
    UserCombo2_->setCurrentIndex(-1);
    VVBFolderLijst_.fill(QString());
    VVBWindowsLijst_.fill(QString());
}

void frmUsergegevens::LedenadministratieOvernemen()
{
    // The run works with this flag and reports progress while it goes; a second start in the
    // meantime ends here.
    if (bezig_)
        return;
    const int keuze = UserCombo2_->currentIndex();
    // The tests run from left to right, so the index is known to be within the list before it is
    // used. An entry without a folder counts as not chosen.
    if (keuze < 0 || keuze >= int(VVBFolderLijst_.size()) || VVBFolderLijst_[size_t(keuze)].isEmpty()) {
        melding(KiesOverTeNemenTekst(), ui::vbExclamation);
        return;
    }
    const QString windowsMap = VVBWindowsLijst_[size_t(keuze)];
    // An entry without a Windows folder is already in the program's own format and needs no
    // conversion.
    if (windowsMap.isEmpty()) {
        melding(AlEigenFormaatTekst(), ui::vbInformation);
        return;
    }
    // The two folders are equal until a conversion has put its own folder in the list. If they
    // differ, it was done before, and repeating it needs a yes; the default button is no.
    if (windowsMap != VVBFolderLijst_[size_t(keuze)]
        && melding(OpnieuwOvernemenVraag(), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;
    common::LedenOmzetting o;
    {
        // The inner block ends the run before the result is shown. The listed controls include the
        // list and the product, which must not change while keuze still points into them.
        common::Run run(this, bezig_, {.uit = {cmdLedenOvernemen_, cmdBladeren_[1], UserCombo2_, cboVVBPakket_, VVBCheck_,
                                               cmdOpslaan_, cmdClose_}});
        // Uses the product the list was made for, as the entry belongs to that one whatever the
        // combo shows.
        o = NeemLedenadministratieOver(s_, pakketVanLijst_, windowsMap, [&run](int procent) { run(procent); });
    }
    // From now on the entry is the conversion, also for a store of the settings.
    if (o.gelukt)
        VVBFolderLijst_[size_t(keuze)] = s_.VVBDataPad;
    melding(o.verslag().join(CrLf), o.gelukt ? ui::vbInformation : ui::vbCritical);
}

// Reads the enum value from the item data. Without a current entry the data is invalid and
// converts to 0, which is cast without a check.
LedenPakket frmUsergegevens::gekozenPakket() const
{
    return LedenPakket(cboVVBPakket_->currentData().toInt());
}

void frmUsergegevens::BladerFolder(int index)
{
    const LedenPakket pakket = gekozenPakket();
    const QString pad = s_.ui.folderName(this, BladerPrompt(pakket, index), BladerStartPad);
    // Cancelling the folder dialog gives an empty path and leaves the present folder and list
    // untouched.
    if (pad.isEmpty())
        return;
    if (index == 0) {
        // Choosing by code does not send activated, so the handler that stores and tests the
        // folder is called by hand.
        UserCombo0_->setCurrentIndex(ToevoegenAanLijst(pad, 0));
        kiesTelebankFolder();
        return;
    }
    const QString folder = MetScheiding(pad);
    // A member database found that cannot be used is named with its reason.
    QString weigeringen;
    // Builds its text when called, not here. It refers to weigeringen, which vul fills in the
    // meantime, so the reasons found are included.
    const auto geen = [&] {
        return weigeringen.isEmpty() ? GeenVVBAdministratieTekst(pakket) : GeenVVBAdministratieTekst(pakket) + CrLf + CrLf + weigeringen;
    };
    // Reads the folder and replaces the list on the form; the result tells whether an
    // administration was found. The product is noted along with the list, for later comparison and
    // for the take-over.
    auto vul = [&] {
        usertext(19)->setText(folder);
        pakketVanLijst_ = pakket;
        const VVBLijst lijst = FillVVBAdministratieList(s_, pakket, folder, this);
        weigeringen = WeigeringenTekst(lijst);
        UserCombo2_->clear();
        VVBFolderLijst_.fill(QString());
        // Stops at the size of the fixed array, so the combo gets no entry without a place in it
        // and its index stays usable for both lists.
        for (size_t i = 0; i < lijst.entries.size() && i < VVBFolderLijst_.size(); ++i) {
            UserCombo2_->addItem(lijst.entries[i].tekst);
            VVBFolderLijst_[i] = lijst.entries[i].folder;
            VVBWindowsLijst_[i] = lijst.entries[i].windowsMap;
        }
        UserCombo2_->setCurrentIndex(lijst.gekozen);
        return !lijst.entries.empty();
    };
    if (pakket == LedenPakket::Zorbel) {
        const bool exe = !BestandInFolder(folder, QStringLiteral("Zorbel.exe")).isEmpty();
        // For this product the program file has to be in the folder; without it the short circuit
        // skips the search. In both cases of failure the combo is closed as well as emptied.
        if (!exe || !vul()) {
            melding(geen(), ui::vbInformation);
            leegVVB();
            UserCombo2_->setEnabled(false);
        } else if (!weigeringen.isEmpty()) {
            melding(weigeringen, ui::vbInformation);
        }
        return;
    }
    // The other product is judged by the search alone. The combo is already empty by then, so the
    // folder box is what remains to be cleared.
    if (!vul()) {
        melding(geen(), ui::vbInformation);
        usertext(19)->clear();
    } else if (!weigeringen.isEmpty()) {
        melding(weigeringen, ui::vbInformation);
    }
}

// Makes the dialog available by name. The lambda captures nothing and gets the session at the
// call. The dialog lives on the stack, and exec() blocks until it closes, so it is gone when the
// opener returns.
void RegistreerInstellingenFormulieren(Session& s)
{
    s.openers.insert(QStringLiteral("frmUsergegevens"), [](Session& sessie, QWidget* parent) {
        frmUsergegevens dlg(sessie, parent);
        dlg.exec();
    });
}

} // namespace tv::settings
