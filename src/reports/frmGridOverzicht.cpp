/*
 * Lets the user compose a query on one table, shows the rows found in a grid, and prints, exports
 * or saves the result or the selection. Control runs from list to list: a table fills the field
 * list, the chosen fields fill the print order and the sort boxes, and a record option enables the
 * execute button. ExecuteQuery turns the state of the widgets into a GridSelectie, has a query
 * built from it and puts the rows found into the model. Printing and exporting read that model and
 * not the lists, so a changed selection shows there only after a new run. Two flags are shared:
 * stil_ silences list handlers while code moves a selection, and blnBezig_ keeps the dialog open
 * during a run.
 */
#include "reports/frmGridOverzicht.h"

#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/Werkmap.h"
#include "printing/PrintService.h"
#include "reports/GridOverzicht.h"
#include "reports/GridOverzichtRapport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QColor Lijstkleur(232, 247, 238);
const QString SelectieFilter = QStringLiteral("Selectiebestand (*.sel *.SEL)");
// The tools that follow "&Uitvoeren": there is something to save, print or export.
const std::array<const char*, 8> UitvoerTools{"ID_Opslaan",   "ID_Opslaanals",        "ID_Printen",
                                              "ID_Printen-landscape", "ID_Printvoorbeeld", "ID_naarASCII-bestand",
                                              "ID_naarCSV-bestand", "ID_naarMS-EXCEL-bestand"};

// Returns the label so that the caller can still style it, as the constructor does with the bold
// title.
QLabel* Kop(QWidget* ouder, QBoxLayout* in, const QString& tekst)
{
    auto* l = new QLabel(tekst, ouder);
    in->addWidget(l);
    return l;
}

// Changes only the Base role, the background of lists and grids; the other colours of the widget's
// palette stay as they were.
void Kleur(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Lijstkleur);
    w->setPalette(p);
}

} // namespace

frmGridOverzicht::frmGridOverzicht(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmGridOverzicht"));
    setWindowTitle(QStringLiteral("Selecteren bestandgegevens"));
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("ActiveBar"));
    hoofd->setMenuBar(menu_);
    // Builds one menu from pairs of caption and tool id, where an empty id gives a separator. The
    // id becomes the action's object name, by which tool() finds it again.
    const auto maakMenu = [&](const QString& titel, const QString& id,
                              std::initializer_list<std::pair<const char*, const char*>> tools) {
        QMenu* m = menu_->addMenu(titel);
        m->setObjectName(id);
        // Opening a menu sends the menu's own id to onToolClick. No command there has that id, so
        // the call only refreshes which tools are enabled. The id is captured by value because the
        // parameter is gone by the time the menu opens.
        connect(m, &QMenu::aboutToShow, this, [this, id] { handel("ActiveBar_ToolClick", [&] { onToolClick(id); }); });
        for (const auto& [tekst, tid] : tools) {
            if (!*tid) {
                m->addSeparator();
                continue;
            }
            QAction* a = m->addAction(QString::fromUtf8(tekst));
            const QString toolId = QString::fromUtf8(tid);
            a->setObjectName(toolId);
            a->setData(toolId);
            connect(a, &QAction::triggered, this, [this, toolId] { handel("ActiveBar_ToolClick", [&] { onToolClick(toolId); }); });
        }
    };
    maakMenu(QStringLiteral("&Bestand"), QStringLiteral("ID_mnuBestand"),
             {{"&Nieuw", "ID_Nieuw"}, {"&Openen", "ID_Openen"}, {"", ""}, {"Op&slaan", "ID_Opslaan"},
              {"Opslaan &als ...", "ID_Opslaanals"}, {"", ""}, {"&Printen", "ID_Printen"},
              {"Printen [&Landscape]", "ID_Printen-landscape"}, {"Print&voorbeeld ...", "ID_Printvoorbeeld"},
              {"", ""}, {"&Sluiten", "ID_Sluiten"}});
    maakMenu(QStringLiteral("&Export"), QStringLiteral("ID_mnuExport"),
             {{"naar A&SCII-bestand", "ID_naarASCII-bestand"}, {"naar &CSV-bestand", "ID_naarCSV-bestand"},
              {"naar &MS-EXCEL-bestand", "ID_naarMS-EXCEL-bestand"}});

    QFont vet = font();
    vet.setBold(true);
    Kop(this, hoofd, QStringLiteral("- Samenstellen van selectie-overzicht prospectgegevens - "))->setFont(vet);
    Kop(this, hoofd, QStringLiteral(" - Selectie-overzicht op basis van aanwezige tabelgegevens in de database -"));

    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    const auto lijst = [&](const char* naam, const QString& kop, QAbstractItemView::SelectionMode modus) {
        auto* v = new QVBoxLayout;
        Kop(this, v, kop);
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromUtf8(naam));
        l->setSelectionMode(modus);
        l->setMinimumSize(TwipsNaarPixels(this, 2055), TwipsNaarPixels(this, 1410));
        Kleur(l);
        v->addWidget(l, 1);
        boven->addLayout(v);
        return l;
    };
    tabellen_ = lijst("lstCombo", QStringLiteral("- tabelselectie - "), QAbstractItemView::SingleSelection);
    // MultiSelection makes a click switch one field on or off and leaves the other chosen fields
    // alone.
    velden_ = lijst("lstRecap", QStringLiteral("- veldselectie -"), QAbstractItemView::MultiSelection);
    volgorde_ = lijst("lstVolgorde", QStringLiteral("- printvolgorde -"), QAbstractItemView::SingleSelection);
    auto* pijlen = new QVBoxLayout;
    op_ = new QToolButton(this);
    op_->setObjectName(QStringLiteral("cmdUp"));
    op_->setArrowType(Qt::UpArrow);
    op_->setToolTip(QStringLiteral("verplaats het gekozen item omhoog"));
    neer_ = new QToolButton(this);
    neer_->setObjectName(QStringLiteral("cmdDown"));
    neer_->setArrowType(Qt::DownArrow);
    neer_->setToolTip(QStringLiteral("verplaats het gekozen item omlaag"));
    pijlen->addStretch(1);
    pijlen->addWidget(op_);
    pijlen->addWidget(neer_);
    pijlen->addStretch(1);
    boven->addLayout(pijlen);

    auto* sorteer = new QGridLayout;
    sorteer->addWidget(new QLabel(QStringLiteral("- sorteervolgorde -"), this), 0, 0, 1, 2);
    auto* regels = new Veldregels(s_, this);
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        c->setEditable(false);
        c->setMinimumWidth(TwipsNaarPixels(this, 2055));
        sorteer_[std::size_t(i)] = c;
        sorteer->addWidget(c, i + 1, 0);
        auto* r = new QToolButton(this);
        r->setObjectName(QStringLiteral("cmdSort%1").arg(i));
        richting_[std::size_t(i)] = r;
        sorteer->addWidget(r, i + 1, 1);
        // Gives the direction button its starting state, ascending. The marker must be set before
        // selectie reads it, because a missing marker would count as descending.
        zetMarker(i, false);
        regels->knop(r, [this, i] { handel("cmdSort_Click", [&] { cmdSort_Click(i); }); });
    }
    boven->addLayout(sorteer);

    auto* record = new QVBoxLayout;
    Kop(this, record, QStringLiteral("- recordselectie -"));
    const std::array<const char*, 2> opties{"Alle records", "Selecteren"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(opties[std::size_t(i)]), this);
        o->setObjectName(QStringLiteral("Option1%1").arg(i));
        // With auto-exclusion Qt would not let the checked button be switched off, while Nieuw and
        // OpenFile need both of them off. Option1_Click keeps the two exclusive instead.
        o->setAutoExclusive(false);
        optie_[std::size_t(i)] = o;
        record->addWidget(o);
        // The clicked signal is not sent by setChecked, so Option1_Click can set both buttons
        // without calling itself again.
        connect(o, &QRadioButton::clicked, this, [this, i] { handel("Option1_Click", [&] { Option1_Click(i); }); });
    }
    criterium_ = new QLineEdit(this);
    criterium_->setObjectName(QStringLiteral("Usertext"));
    record->addWidget(criterium_);
    record->addStretch(1);
    boven->addLayout(record);

    // The grid, the "no data" label and the progress panel share cell 0,0 of this layout. The grid
    // stays visible underneath; show, raise and hide on the other two decide what covers it.
    auto* midden = new QGridLayout;
    hoofd->addLayout(midden, 1);
    model_ = new GridModel(s_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(false);
    // All rows get one fixed height from the font, for example 15 + 2 = 17 pixels, so no row has
    // to be measured by its contents.
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 2);
    grid_->setMinimumSize(TwipsNaarPixels(this, 11115), TwipsNaarPixels(this, 3795));
    Kleur(grid_);
    midden->addWidget(grid_, 0, 0);
    geenData_ = new QLabel(QStringLiteral(" Er zijn nog geen gegevens beschikbaar "), this);
    geenData_->setObjectName(QStringLiteral("pictNoData"));
    geenData_->setAlignment(Qt::AlignCenter);
    geenData_->setAutoFillBackground(true);
    midden->addWidget(geenData_, 0, 0);
    bezigPaneel_ = new QFrame(this);
    bezigPaneel_->setObjectName(QStringLiteral("pictFakeForm"));
    bezigPaneel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bezigPaneel_->setAutoFillBackground(true);
    auto* bp = new QVBoxLayout(bezigPaneel_);
    bp->addWidget(new QLabel(QStringLiteral("De gegevens worden ingelezen, een ogenblik geduld..."), bezigPaneel_));
    voortgang_ = new QProgressBar(bezigPaneel_);
    voortgang_->setObjectName(QStringLiteral("ProgressBar"));
    voortgang_->setRange(0, 100);
    bp->addWidget(voortgang_);
    bezigPaneel_->setFixedSize(TwipsNaarPixels(this, 4635), TwipsNaarPixels(this, 815));
    midden->addWidget(bezigPaneel_, 0, 0, Qt::AlignCenter);
    bezigPaneel_->hide();

    auto* onder = new QHBoxLayout;
    onder->addStretch(1);
    execute_ = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    execute_->setObjectName(QStringLiteral("cmdExecute"));
    // Without this QDialog would let the Enter key in a field press one of these buttons.
    execute_->setAutoDefault(false);
    sluiten_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten_->setObjectName(QStringLiteral("cmdCancel"));
    sluiten_->setAutoDefault(false);
    onder->addWidget(execute_);
    onder->addWidget(sluiten_);
    hoofd->addLayout(onder);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });
    regels->knop(op_, [this] { handel("cmdUp_Click", [this] { verplaats(-1); }); });
    regels->knop(neer_, [this] { handel("cmdDown_Click", [this] { verplaats(1); }); });

    connect(tabellen_, &QListWidget::itemSelectionChanged, this, [this] { handel("lstCombo_Click", [this] { lstCombo_Click(); }); });
    connect(velden_, &QListWidget::itemSelectionChanged, this, [this] { handel("lstRecap_Click", [this] { lstRecap_Click(); }); });
    connect(volgorde_, &QListWidget::currentRowChanged, this, [this] { handel("lstVolgorde_Click", [this] { lstVolgorde_Click(); }); });
    // A second way to enable the execute button, next to Option1_Click: leaving the criterion
    // field with text other than blanks. The empty result means that leaving the field is not
    // refused.
    regels->bijVerlaten(criterium_, [this]() -> std::optional<Weigering> {
        if (!criterium_->text().trimmed().isEmpty())
            execute_->setEnabled(true);
        return std::nullopt;
    });

    // Gives false when the desktop could not open the file, on which ExportToExcel tells the user
    // where the workbook is.
    openWerkmap = [](const QString& pad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pad)); };
    rapport_ = std::make_unique<GridOverzichtRapport>(s_, *model_);
    // Runs last because it sets the state of the lists, the sort boxes, the options and the model,
    // which must all exist by then.
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmGridOverzicht::~frmGridOverzicht() = default;

// Searches by object name through the submenus and gives a null pointer for an unknown id, so
// callers have to test the result.
QAction* frmGridOverzicht::tool(const QString& id) const { return menu_->findChild<QAction*>(id); }

QString frmGridOverzicht::marker(int i) const { return richting_[std::size_t(i)]->property("marker").toString(); }

// The direction of sort row i is kept in the button's "marker" property: "a" for ascending, "z"
// for descending. Arrow and tooltip follow from it, so change the direction only through this
// method to keep the three in step.
void frmGridOverzicht::zetMarker(int i, bool aflopend)
{
    QToolButton* r = richting_[std::size_t(i)];
    r->setProperty("marker", aflopend ? QStringLiteral("z") : QStringLiteral("a"));
    r->setArrowType(aflopend ? Qt::DownArrow : Qt::UpArrow);
    r->setToolTip(aflopend ? QStringLiteral("aflopend") : QStringLiteral("oplopend"));
}

// Switching a sort box off also drops its choice. selectie then sees index -1 and passes an empty
// sort field, so a disabled box has no part in the query.
void frmGridOverzicht::zetSorteerveld(int i, bool bruikbaar)
{
    QComboBox* c = sorteer_[std::size_t(i)];
    c->setEnabled(bruikbaar);
    ZetAchtergrond(c, bruikbaar ? Venster() : Knopvlak());
    if (!bruikbaar)
        c->setCurrentIndex(-1);
}

// Sets the starting state, in which only the table list leads anywhere: the execute button,
// arrows, sort boxes and options are off and the criterion is read-only. The handlers of the lists
// switch them on step by step.
void frmGridOverzicht::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    execute_->setEnabled(false);
    model_->beginstand();
    FillTableList();
    geenData_->show();
    geenData_->raise();
    op_->setEnabled(false);
    neer_->setEnabled(false);
    for (int i = 0; i < 4; ++i)
        zetSorteerveld(i, false);
    for (QRadioButton* o : optie_)
        o->setEnabled(false);
    criterium_->setReadOnly(true);
    SetDefaultPointer();
}

void frmGridOverzicht::FillTableList()
{
    // Clearing the list would otherwise signal a changed selection and run lstCombo_Click while
    // the list is being refilled. Only the widget's own signals are blocked; its display still
    // follows the contents.
    const QSignalBlocker stil(tabellen_);
    tabellen_->clear();
    tabellen_->addItems(GridTabellen(s_));
}

// Fills the field list for the selected table and leaves it empty if there is none. An item can be
// current without being selected, hence both tests. Selection files refer to fields by their
// position in this list, so the order GridVelden gives matters to OpenFile.
void frmGridOverzicht::FillFieldList()
{
    const QSignalBlocker stil(velden_);
    velden_->clear();
    if (QListWidgetItem* t = tabellen_->currentItem(); t && t->isSelected())
        for (const GridVeld& v : GridVelden(s_, t->text()))
            velden_->addItem(v.naam);
}

void frmGridOverzicht::lstCombo_Click()
{
    // OpenFile selects the table from code with stil_ set and then calls FillFieldList itself.
    if (stil_)
        return;
    FillFieldList();
    // Fields of the previous table mean nothing in the new one, so the sort choices, their
    // directions and the print order all start again.
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker b(sorteer_[std::size_t(i)]);
        sorteer_[std::size_t(i)]->clear();
        zetSorteerveld(i, false);
        zetMarker(i, false);
    }
    {
        const QSignalBlocker b(volgorde_);
        volgorde_->clear();
    }
    op_->setEnabled(false);
    neer_->setEnabled(false);
}

// Rebuilds the print order and the sort boxes from the chosen fields at each change. The order is
// that of the field list and not of the clicks: choosing the fifth and then the second field gives
// second, fifth. An order made with the arrows and the sort choices are lost at the next change.
void frmGridOverzicht::lstRecap_Click()
{
    {
        const QSignalBlocker b(volgorde_);
        volgorde_->clear();
    }
    QStringList gekozen;
    for (int i = 0; i < velden_->count(); ++i)
        if (velden_->item(i)->isSelected())
            gekozen << velden_->item(i)->text();
    {
        const QSignalBlocker b(volgorde_);
        volgorde_->addItems(gekozen);
        volgorde_->setCurrentRow(-1);
    }
    // As many sort boxes are usable as fields are chosen, up to four. With two fields boxes 0 and
    // 1 are enabled and boxes 2 and 3 are off; with six fields n is 4.
    const int n = std::min(4, int(gekozen.size()));
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = sorteer_[std::size_t(i)];
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(gekozen);
        c->setCurrentIndex(-1);
        zetSorteerveld(i, i < n);
    }
    // From here on the user can choose a record option or type a criterion, and either of these
    // enables the execute button.
    for (QRadioButton* o : optie_)
        o->setEnabled(true);
    criterium_->setReadOnly(false);
    ZetAchtergrond(sorteer_[0], Venster());
    op_->setEnabled(false);
    neer_->setEnabled(false);
}

void frmGridOverzicht::lstVolgorde_Click()
{
    if (stil_)
        return;
    const int r = volgorde_->currentRow();
    const int n = volgorde_->count();
    // With three items, row 0 allows only down, row 1 both and row 2 only up. Without a current
    // row r is -1 and both arrows are off.
    op_->setEnabled(r > 0);
    neer_->setEnabled(r >= 0 && r < n - 1);
}

// Moves the current field one place, where richting is -1 for up and 1 for down. A move past
// either end, or without a current row, does nothing.
void frmGridOverzicht::verplaats(int richting)
{
    const int r = volgorde_->currentRow();
    const int doel = r + richting;
    if (r < 0 || doel < 0 || doel >= volgorde_->count())
        return;
    {
        const QSignalBlocker b(volgorde_);
        // takeItem gives ownership to this method and insertItem hands it back to the list, so
        // nothing that can return may come between the two. Taking the item also shifts the
        // current row, which is why signals are blocked.
        QListWidgetItem* item = volgorde_->takeItem(r);
        volgorde_->insertItem(doel, item);
        volgorde_->setCurrentRow(doel);
    }
    volgorde_->setFocus();
    // lstVolgorde_Click did not run because of the blocked signals, so the arrows are set here.
    // Moving the last of three items up gives doel 1, and both arrows are on.
    op_->setEnabled(doel > 0);
    neer_->setEnabled(doel < volgorde_->count() - 1);
}

void frmGridOverzicht::cmdSort_Click(int i)
{
    // A direction has meaning only with a sort field, so without one the marker stays as it is.
    if (sorteer_[std::size_t(i)]->currentText().trimmed().isEmpty()) {
        s_.MsgBox(GeenSorteerveldMelding, ui::vbExclamation, s_.MeldingTitel, this);
        return;
    }
    // Flips the direction: "a" makes the argument true and the marker "z", and the next click
    // makes it "a" again.
    zetMarker(i, marker(i) == u"a");
    sorteer_[std::size_t(i)]->setFocus();
}

// Serves the user's click and also OpenFile. Since i is 0 or 1, 1 - i is the other button. Both
// choices overwrite the criterion, so a caller that has a text to put there must do so after this
// call.
void frmGridOverzicht::Option1_Click(int i)
{
    optie_[std::size_t(i)]->setChecked(true);
    optie_[std::size_t(1 - i)]->setChecked(false);
    if (i == 0) {
        criterium_->setText(QStringLiteral("*"));
        criterium_->setReadOnly(true);
    } else {
        criterium_->clear();
        criterium_->setReadOnly(false);
    }
    execute_->setEnabled(true);
}

// Takes a snapshot of the widgets for the query. The columns come from the print order list and
// not from the field list, so moves made with the arrows count.
GridSelectie frmGridOverzicht::selectie() const
{
    GridSelectie sel;
    if (QListWidgetItem* t = tabellen_->currentItem(); t && t->isSelected())
        sel.tabel = t->text();
    for (int i = 0; i < volgorde_->count(); ++i)
        sel.volgorde << volgorde_->item(i)->text();
    for (std::size_t i = 0; i < 4; ++i) {
        sel.sorteerVeld[i] = sorteer_[i]->currentIndex() >= 0 ? sorteer_[i]->currentText() : QString();
        // Anything other than "a" counts as descending.
        sel.aflopend[i] = marker(int(i)) != u"a";
    }
    sel.criterium = criterium_->text().trimmed();
    return sel;
}

void frmGridOverzicht::cmdExecute_Click()
{
    // Option 1 asks for a criterion, so a field with only blanks is refused and gets the focus.
    // Option 0 needs no test because it fills in "*" itself.
    if (optie_[1]->isChecked() && criterium_->text().trimmed().isEmpty()) {
        s_.MsgBox(QStringLiteral("U moet nog een recordselectie aangeven !"), ui::vbExclamation, s_.MeldingTitel, this);
        criterium_->setFocus();
        return;
    }
    SetBusyPointer();
    // The destructor puts the pointer back on each way out of this method, also when ExecuteQuery
    // throws.
    struct Wijzer {
        ~Wijzer() { SetDefaultPointer(); }
    } wijzer;
    ExecuteQuery();
}

// Column count and widths, in twips, come from the model, so this has to follow zetKoppen.
void frmGridOverzicht::toonGridBreedtes()
{
    for (int c = 0; c < model_->kolommen(); ++c)
        grid_->setColumnWidth(c, TwipsNaarPixels(grid_, model_->breedte(c)));
}

// Runs the query in steps: read the widgets, build the query, set the headings, find the rows and
// hand them to the model. Without a selected table it ends silently. A refusal by BouwGridVraag
// comes back as a text in the variant and is shown to the user.
void frmGridOverzicht::ExecuteQuery()
{
    common::Run run(this, blnBezig_, {.wachtPointer = false, .achteraf = [this] { bezigPaneel_->hide(); }});
    try {
        const GridSelectie sel = selectie();
        if (sel.tabel.isEmpty())
            return;
        auto vraag = BouwGridVraag(s_, sel);
        if (const QString* weigering = std::get_if<QString>(&vraag)) {
            // Nothing of an earlier run stays as if it were this one's result.
            model_->zetRijen({});
            s_.MsgBox(*weigering, ui::vbExclamation, s_.MeldingTitel, this);
            return;
        }
        // v refers to the value inside vraag, so vraag must stay alive and unchanged until the
        // rows have been found.
        const GridVraag& v = std::get<GridVraag>(vraag);
        bezigPaneel_->show();
        bezigPaneel_->raise();
        voortgang_->setValue(0);
        run.pomp();
        model_->zetKoppen(v);
        toonGridBreedtes();
        std::vector<std::int64_t> rijen = ZoekGridRijen(s_, v);
        if (rijen.empty()) {
            // run still exists while the message below is open, so the panel is hidden here and
            // does not wait for the end of the run.
            bezigPaneel_->hide();
            geenData_->show();
            geenData_->raise();
            s_.MsgBox(GeenRecordsMelding, ui::vbExclamation, s_.MeldingTitel, this);
            return;
        }
        voortgang_->setValue(100);
        model_->zetRijen(std::move(rijen));
        geenData_->hide();
    } catch (...) {
        // After a failure the grid must not show rows that do not belong to this query. The
        // exception then goes on to the caller.
        model_->zetRijen({});
        throw;
    }
}

// Clears the choices and the grid and offers the tables again. Signals are blocked because each
// clear would otherwise start the handler of that list.
void frmGridOverzicht::Nieuw()
{
    {
        const QSignalBlocker a(velden_), b(volgorde_), c(tabellen_);
        velden_->clear();
        volgorde_->clear();
        tabellen_->clear();
    }
    model_->leegAlles();
    criterium_->clear();
    criterium_->setReadOnly(true);
    // This also turns off saving, printing and exporting, since onToolClick copies the state of
    // this button to those tools the next time a menu opens.
    execute_->setEnabled(false);
    for (QRadioButton* o : optie_) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    FillTableList();
}

// Receives the ids of opened menus as well as those of chosen tools. The tools first take over the
// enabled state of the execute button, after which the id selects a command; a menu's own id
// matches none.
void frmGridOverzicht::onToolClick(const QString& id)
{
    for (const char* t : UitvoerTools)
        if (QAction* a = tool(QString::fromLatin1(t)))
            a->setEnabled(execute_->isEnabled());
    if (id == u"ID_Nieuw")
        Nieuw();
    else if (id == u"ID_Openen")
        OpenFile();
    else if (id == u"ID_Opslaan")
        SaveSelection(false);
    else if (id == u"ID_Opslaanals")
        SaveSelection(true);
    else if (id == u"ID_Printen")
        PrintGrid(false, false);
    else if (id == u"ID_Printen-landscape")
        PrintGrid(false, true);
    else if (id == u"ID_Printvoorbeeld")
        PrintGrid(true, false);
    else if (id == u"ID_Sluiten")
        reject();
    else if (id == u"ID_naarASCII-bestand")
        ExportToAscii();
    else if (id == u"ID_naarCSV-bestand")
        ExportToCsv();
    else if (id == u"ID_naarMS-EXCEL-bestand")
        ExportToExcel();
}

// ---- selection files

void frmGridOverzicht::SaveSelection(bool saveAs)
{
    QString pad = s_.overdracht.HuidigSelectiebestand;
    // A selection that already has a file is saved there without a question. The file dialog
    // appears for the first save and for "Opslaan als".
    if (pad.isEmpty() || saveAs) {
        // The current path is proposed only if it ends in "default.sel", which is 11 characters
        // long. A file klant.sel therefore gives the proposal Selectie1.sel.
        const QString voorstel = !pad.isEmpty() && pad.right(11) == u"default.sel" ? pad : QStringLiteral("Selectie1.sel");
        SetDefaultPointer();
        pad = s_.ui.saveFileName(this, pad.isEmpty() ? QStringLiteral("Opslaan selectie...") : QStringLiteral("Opslaan selectie als..."),
                                 voorstel, SelectieFilter);
        if (pad.isEmpty())
            return;
    }
    s_.overdracht.HuidigSelectiebestand = pad;
    SelectieStand st;
    // Table, fields and the current row of the print order are stored as text with their position.
    // OpenFile goes by position, so a stored selection depends on the order of these lists.
    if (QListWidgetItem* t = tabellen_->currentItem(); t && t->isSelected())
        st.tabel = std::pair{t->text(), tabellen_->row(t)};
    for (int i = 0; i < velden_->count(); ++i)
        if (velden_->item(i)->isSelected())
            st.velden.push_back({velden_->item(i)->text(), i});
    if (QListWidgetItem* v = volgorde_->currentItem())
        st.sorteer = std::pair{v->text(), volgorde_->row(v)};
    st.alleRecords = optie_[0]->isChecked();
    st.selecteren = optie_[1]->isChecked();
    // Stored as typed, while selectie trims the text for the query.
    st.criterium = criterium_->text();
    SetBusyPointer();
    QString fout;
    // The old file stays until the new one is complete.
    const bool goed = SchrijfBestandVeilig(pad, SchrijfSelectiebestand(s_.MeldingTitel, st), &fout);
    SetDefaultPointer();
    if (!goed)
        s_.MsgBox(SelectieOpslaanFout + CrLf + fout, ui::vbCritical, s_.MeldingTitel, this);
}

// Empties the form and then replays the lines of the file one by one. The order of the lines
// matters: a table line fills the list against which field positions are checked, and the chosen
// fields fill the list for the sort position.
void frmGridOverzicht::OpenFile()
{
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Open selectie..."), QStringLiteral("*.sel"), SelectieFilter);
    if (pad.isEmpty())
        return;
    s_.overdracht.HuidigSelectiebestand = pad;
    {
        const QSignalBlocker a(velden_), b(volgorde_), c(tabellen_);
        velden_->clear();
        volgorde_->clear();
        tabellen_->clear();
    }
    model_->leegAlles();
    FillTableList();
    criterium_->clear();
    for (QRadioButton* o : optie_) {
        o->setChecked(false);
        o->setEnabled(false);
    }
    // The first record line holds the choice between all records and a selection; a later one
    // holds the text of the criterion. This flag tells them apart.
    bool soortGelezen = false;
    const auto fout = [&](const QString& waarom) {
        SetDefaultPointer();
        s_.MsgBox(SelectieOpenFout + CrLf + waarom, ui::vbCritical, s_.MeldingTitel, this);
    };
    const GelezenBestand f = LeesGewoonBestand(pad, MaxSelectiebestand);
    // A file too large or no regular file is refused as such, not as a failure.
    if (const std::optional<Weigering> w = BestandWeigering(pad, f)) {
        SetDefaultPointer();
        return ToonWeigering(s_, this, *w);
    }
    if (!f.gelezen())
        return fout(Reden(f));
    const SelectieLezing lezing = LeesSelectiebestand(f.inhoud);
    // Reports a position outside the list and ends the reading at that line. What earlier lines
    // have set stays as it is.
    const auto buiten = [&](const SelectieRegel& r) {
        fout(QStringLiteral("Regel %1: de positie %2 komt in de lijst niet voor.").arg(r.regelnummer).arg(r.waarde.trimmed()));
    };
    for (const SelectieRegel& r : lezing.regels) {
        switch (r.soort) {
        case SelectieRegel::Soort::Tabel: {
            const auto p = SelectiePositie(r.waarde, tabellen_->count());
            if (!p)
                return buiten(r);
            // Silences lstCombo_Click while the selection is cleared and set, as those steps would
            // each start it. The fields are then filled once, by the direct call below.
            stil_ = true;
            tabellen_->clearSelection();
            tabellen_->setCurrentRow(*p);
            tabellen_->item(*p)->setSelected(true);
            stil_ = false;
            FillFieldList();
            break;
        }
        case SelectieRegel::Soort::Veld: {
            const auto p = SelectiePositie(r.waarde, velden_->count());
            if (!p)
                return buiten(r);
            // Signals are on here on purpose: each selected field runs lstRecap_Click, which
            // rebuilds the print order and enables the options. A sort line further on needs that
            // list.
            velden_->item(*p)->setSelected(true);
            break;
        }
        case SelectieRegel::Soort::Sorteer: {
            const auto p = SelectiePositie(r.waarde, volgorde_->count());
            if (!p)
                return buiten(r);
            stil_ = true;
            volgorde_->setCurrentRow(*p);
            stil_ = false;
            break;
        }
        case SelectieRegel::Soort::Record:
            if (!soortGelezen) {
                soortGelezen = true;
                // Only "True" on a line marked alleRecords gives option 0 with "*"; anything else
                // gives option 1 with an empty criterion. The text of a following record line then
                // replaces it, also when the field is read-only, since that stops only typing.
                Option1_Click(r.waarde == u"True" && r.alleRecords ? 0 : 1);
            } else {
                criterium_->setText(r.waarde);
            }
            break;
        }
    }
    // An error in the file's contents is reported after the lines that could be read have been
    // applied, so the form may show part of the selection.
    if (!lezing.fout.isEmpty())
        fout(lezing.fout);
}

// ---- exports

void frmGridOverzicht::exporteer(const QString& naam, const QByteArray* bytes,
                                 const std::function<bool(const QString&, QString*)>& schrijf)
{
    // Path and name are joined as they are, so DataPad has to end with its own separator.
    const QString pad = s_.DataPad + naam;
    QString fout;
    // The caller gives either bytes or a function that writes the file itself. With bytes null
    // schrijf must be filled, because calling an empty std::function throws.
    const bool goed = bytes ? SchrijfBestandVeilig(pad, *bytes, &fout) : schrijf(pad, &fout);
    if (!goed)
        s_.MsgBox(QStringLiteral("Het bestand %1 kon niet worden geschreven; het vorige bestand is bewaard.").arg(naam)
                      + CrLf + fout,
                  ui::vbExclamation, s_.MeldingTitel, this);
}

// An export's run: the progress panel over the grid with its bar, which the run moves.
common::Run frmGridOverzicht::exportRun()
{
    bezigPaneel_->show();
    bezigPaneel_->raise();
    voortgang_->setValue(0);
    // The caller's variable is this very object and not a copy, so the caller's scope decides how
    // long the run lasts.
    return common::Run(this, blnBezig_,
                       {.balk = voortgang_, .wachtPointer = false, .achteraf = [this] { bezigPaneel_->hide(); }});
}

void frmGridOverzicht::ExportToAscii()
{
    SetBusyPointer();
    common::Run run = exportRun();
    // The whole text is built in memory before exporteer opens a file, so a failure while building
    // leaves the existing file alone.
    const QByteArray inhoud = GridAscii(*model_, [&](int procent) { run(procent); });
    exporteer(AsciiExportNaam, &inhoud, {});
    SetDefaultPointer();
}

void frmGridOverzicht::ExportToCsv()
{
    SetBusyPointer();
    common::Run run = exportRun();
    const CsvBestand csv = GridCsv(*model_, [&](int procent) { run(procent); });
    // The CsvBestand writes itself, so this passes a function and no bytes. It is called within
    // exporteer, while csv still exists.
    exporteer(CsvExportNaam, nullptr, [&](const QString& pad, QString* fout) { return csv.schrijf(pad, fout); });
    SetDefaultPointer();
}

void frmGridOverzicht::ExportToExcel()
{
    SetBusyPointer();
    workbook::Blad blad;
    blad.naam = model_->tabel();
    {
        // The inner block ends the run once the rows are collected, before the workbook is written
        // and any message or other program appears.
        common::Run run = exportRun();
        blad.rijen = GridWerkbladRijen(*model_, [&](int procent) { run(procent); });
    }
    blad.kolommen = model_->kolommen();
    // A workbook of our own name in the temporary folder, which the spreadsheet program opens;
    // the process number keeps two programs exporting in the same millisecond apart.
    const QString pad = QDir::temp().filePath(
        QStringLiteral("GridSel-%1-%2.xlsx")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
            .arg(QCoreApplication::applicationPid()));
    QString fout;
    const bool geschreven = workbook::SchrijfWerkmap(pad, blad, &fout);
    SetDefaultPointer();
    if (!geschreven) {
        s_.MsgBox(QStringLiteral("Het werkblad kon niet worden gemaakt.") + CrLf + fout, ui::vbExclamation,
                  QStringLiteral("Printen naar Excel"), this);
        return;
    }
    // The workbook is written: without a program to open it, the message says where it is.
    if (!openWerkmap || !openWerkmap(pad))
        s_.MsgBox(QStringLiteral("U heeft Microsoft Excel nodig voor deze functie") + CrLf + CrLf
                      + QStringLiteral("Het werkblad is opgeslagen als:") + CrLf + QDir::toNativeSeparators(pad),
                  ui::vbExclamation, QStringLiteral("Printen naar Excel"), this);
}

void frmGridOverzicht::PrintGrid(bool preview, bool landscape)
{
    PrintService& p = printService(s_);
    // The print service exists outside this method, so its progress callback is kept here and put
    // back by Terug. The callback set below refers to the local run and must not stay behind after
    // it.
    const auto voortgang = p.voortgang;
    struct Terug {
        Session& s;
        PrintService& p;
        std::function<void(int)> voortgang;
        ~Terug()
        {
            // The printer goes back to portrait, whatever happened.
            s.PrintOrientatie = 1;
            p.SetupPrinterPage();
            p.voortgang = voortgang;
            SetDefaultPointer();
        }
    } terug{s_, p, voortgang};
    // Declared after terug and so destroyed before it: the run ends first, then the printer
    // settings are restored.
    common::Run run = exportRun();
    p.voortgang = [&](int procent) { run(procent); };
    // 2 is landscape and 1 is portrait. SetupPrinterPage follows each change of the orientation in
    // this method.
    s_.PrintOrientatie = landscape ? 2 : 1;
    p.SetupPrinterPage();
    // After a preview the result tells whether the user gave the print command there. For a direct
    // print it is not used.
    const bool vanuitVoorbeeld = p.Afdrukken(*rapport_, 1, 1, preview, this);
    if (preview && vanuitVoorbeeld) {
        // The preview's print command prints the same pages, in the same orientation.
        p.SetupPrinterPage();
        p.Afdrukken(*rapport_, 1, 1, false, this);
    }
}

// The close button, the menu's "Sluiten" and the Esc key all come here, so this one test keeps the
// dialog open during a run.
void frmGridOverzicht::reject()
{
    if (blnBezig_)
        return;
    QDialog::reject();
}

void frmGridOverzicht::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame arrives here first. Ignoring the event keeps the window open
    // while a run is busy.
    if (blnBezig_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void OpenFrmGridOverzicht(Session& s, QWidget* parent)
{
    // The dialog lives on the stack, and exec returns only when it is closed, so grid and choices
    // end here. The path of the selection file is kept in the session and is still known when the
    // dialog is opened again.
    frmGridOverzicht f(s, parent);
    f.exec();
}

} // namespace tv::reports
