/*
 * Builds and drives the annual report window for both kinds, the church and the deacons, which
 * share one class and differ by the Soort passed to it. The screens, sections and rows are
 * generated from the kind's Soortregels, and each numbered box mirrors the field with the same
 * number in the workspace w_ where one exists. Typing goes from box to workspace; calculated
 * figures come back through toonVelden. The order is Form_Load, then the import by
 * cmdExecute_Click, which unlocks export and printing. The busy flag in w_ holds off closing, and
 * closing through reject saves the general information.
 */
#include "annual/frmJaarRapportage.h"

#include "annual/JaarRapportageRapport.h"
#include "annual/JaarrapportageDiaconieRapport.h"
#include "annual/Ledentelling.h"
#include "annual/PknSjabloon.h"
#include "annual/JaarrapportAlgemeen.h"
#include "annual/VorigJaar.h"
#include "annual/Werkbladvullers.h"
#include "annual/Werkmapkaart.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "platform/workbook/XlsxSjabloon.h"
#include "printing/Report.h"
#include "shell/Dispatch.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::annual {

using common::CrLf;

namespace {

QString Veldnaam(int n) { return QStringLiteral("Usertext%1").arg(n); }

// An amount field as wide as fifteen figures.
void ZetBedragbreedte(QLineEdit* e)
{
    // The sample is twelve digits with three points, fifteen characters, the same length
    // bouwScherm gives the key filter of its input boxes. The extra 12 pixels are for the box's
    // own edges, as horizontalAdvance measures the text alone.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 12);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The workspace has to exist before bouw runs, because bouw reads its rules and nieuwVeld asks it
// which fields exist. Form_Load comes last, since it fills and switches the widgets that bouw
// creates.
JaarrapportVenster::JaarrapportVenster(Session& s, Soort soort, QWidget* parent)
    : QDialog(parent), s_(s),
      handel{s_, this, soort == Soort::Gemeente ? QStringLiteral("frmJaarRapportage") : QStringLiteral("frmJaarrapportageDiaconie")},
      regels_(new common::Veldregels(s_, this)), w_(std::make_unique<JaarrapportWerkruimte>(s, soort))
{
    setObjectName(soort == Soort::Gemeente ? QStringLiteral("frmJaarRapportage") : QStringLiteral("frmJaarrapportageDiaconie"));
    setWindowTitle(w_->regels().venstertitel);
    bouw();
    handel("Form_Load", [this] { Form_Load(); });
}

// Defined here and not in the header, because a std::unique_ptr member needs the complete type of
// what it owns where the destructor is compiled.
JaarrapportVenster::~JaarrapportVenster() = default;

// Gives nullptr for a number without a box, so callers that loop over numbers must test the
// result. Box 170 can be used untested, because bouwExport creates it for both kinds.
QLineEdit* JaarrapportVenster::Usertext(int n) const
{
    auto it = velden_.find(n);
    return it == velden_.end() ? nullptr : it->second;
}

// Gives nullptr for a number that has no screen; lvwMenu_ItemClick relies on this to fall back to
// the blank page.
QWidget* JaarrapportVenster::PictSpecificatie(int n) const { return scherm_.value(n); }

// The labels come in the order bouwScherm made them, section after section. A screen without
// headings, or an unknown number, gives an empty list.
std::vector<QLabel*> JaarrapportVenster::Kolomkoppen(int scherm) const
{
    std::vector<QLabel*> uit;
    auto it = koppen_.find(scherm);
    if (it != koppen_.end())
        for (const auto& [l, k] : it->second)
            uit.push_back(l);
    return uit;
}

// Compares the current page with the numbered screens. The blank page at index 0 of schermen_ is
// not among them, so it gives 0.
int JaarrapportVenster::ZichtbaarScherm() const
{
    for (auto it = scherm_.cbegin(); it != scherm_.cend(); ++it)
        if (schermen_->currentWidget() == it.value())
            return it.key();
    return 0;
}

// Creates the box, registers it under its number and ties it to the workspace. The link uses
// textEdited, which Qt emits for the user's typing but not for setText, so filling boxes from the
// workspace does not write back into it. A number the workspace lacks gets a box without a link.
// Registering the same number twice would leave the last box in velden_.
QLineEdit* JaarrapportVenster::nieuwVeld(QWidget* ouder, int n)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(Veldnaam(n));
    velden_[n] = e;
    if (w_->velden().bestaat(n))
        connect(e, &QLineEdit::textEdited, this, [this, n](const QString& t) {
            w_->zetVeld(n, t);
            // The total of the members follows the counts as they are typed.
            if (n == 12 || n == 13) {
                // The total is first calculated in the workspace and then copied to box 15. The
                // box is looked up at the time of typing, because this handler is connected before
                // the later boxes are made. The setText raises no textEdited, so it cannot set off
                // another round.
                SchrijfTotaalLeden(*w_);
                if (auto it = velden_.find(15); it != velden_.end())
                    it->second->setText(w_->veld(15));
            }
        });
    return e;
}

// The page order in hoofd_ matters: the menu with its screens is added first and gets index 0, the
// drill-down panel second. Form_Load and cmdTerug_Click return to index 0.
void JaarrapportVenster::bouw()
{
    const Soortregels& r = w_->regels();
    auto* v = new QVBoxLayout(this);

    // The header: the title, the year and the name of the church.
    auto* kop = new QGridLayout;
    auto* titel = common::VetLabel(this, r.titel);
    titel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = titel->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);
    kop->addWidget(titel, 0, 0, 1, 4);
    kop->addWidget(new QLabel(QStringLiteral("Jaarrekening over het boekjaar:"), this), 1, 0);
    QLineEdit* jaar = nieuwVeld(this, 1);
    jaar->setFixedWidth(jaar->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    common::installKeyFilter(s_, jaar, QString(), 4);
    jaar->installEventFilter(this);
    kop->addWidget(jaar, 1, 1);
    // Box 0 is for display: Form_Load fills it with the name and the place, separated by a space.
    QLineEdit* naam = nieuwVeld(this, 0);
    naam->setReadOnly(true);
    naam->setFocusPolicy(Qt::NoFocus);
    common::ZetAchtergrond(naam, common::Kleuren::Lichtblauw);
    if (r.soort == Soort::Gemeente) {
        auto* selecteer = new QLabel(QStringLiteral("Selecteer boekjaar"), this);
        selecteer->setObjectName(QStringLiteral("lblSelecteer"));
        kop->addWidget(selecteer, 1, 2);
        kop->addWidget(naam, 2, 0, 1, 4);
    } else {
        auto* l = new QLabel(QStringLiteral("Naam kerk:"), this);
        l->setObjectName(QStringLiteral("lblNaam"));
        kop->addWidget(l, 2, 0);
        kop->addWidget(naam, 2, 1, 1, 3);
    }
    kop->setColumnStretch(3, 1);
    v->addLayout(kop);

    // The menu with the screens, or the drill-down panel over both.
    hoofd_ = new QStackedWidget(this);
    hoofd_->setObjectName(QStringLiteral("PictHoofd"));
    auto* hoofdpagina = new QWidget(hoofd_);
    auto* h = new QHBoxLayout(hoofdpagina);
    h->setContentsMargins(0, 0, 0, 0);
    menuModel_ = new common::RapportLijstModel(s_, {{QStringLiteral("Rapportage"), 2475 - 105}}, hoofdpagina);
    // A row's position is also used as the index into schermen when lvwMenu_ItemClick picks the
    // title, so the rows must stay in the order of the rules.
    menuModel_->zetVasteVolgorde();
    menu_ = common::NieuweLijst(hoofdpagina, "lvwMenu", menuModel_);
    std::vector<common::LijstRij> items;
    // The list is at least 2475 twips wide and grows with the longest caption plus 40 pixels, so a
    // long menu text is not cut off.
    int breed = common::TwipsNaarPixels(menu_, 2475);
    for (const Scherm& sch : r.schermen) {
        // The key travels in the row's tag; lvwMenu_ItemClick reads the screen number from it,
        // starting at the second character.
        items.push_back({.cellen = {common::LijstWaarde::tekst(sch.menuTekst)}, .tag = sch.sleutel});
        breed = std::max(breed, menu_->fontMetrics().horizontalAdvance(sch.menuTekst) + 40);
    }
    menuModel_->zet(std::move(items));
    menu_->setFixedWidth(breed);
    menu_->horizontalHeader()->setStretchLastSection(true);
    // This signal covers the arrow keys as well as the mouse, but stays silent when the current
    // row is clicked again. The clicked signal below covers that case. A click on another row can
    // therefore run the handler twice, which gives the same screen both times.
    connect(menu_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        handel("lvwMenu_ItemClick", [this, i] { lvwMenu_ItemClick(i.row()); });
    });
    connect(menu_, &QTableView::clicked, this,
            [this](const QModelIndex& i) { handel("lvwMenu_ItemClick", [this, i] { lvwMenu_ItemClick(i.row()); }); });
    h->addWidget(menu_);
    auto* rechts = new QVBoxLayout;
    header2_ = common::Kopbalk(hoofdpagina, "Header2", QString());
    rechts->addWidget(header2_);
    schermen_ = new QStackedWidget(hoofdpagina);
    schermen_->setObjectName(QStringLiteral("PictSchermen"));
    // The blank page must be added first: index 0 is shown when there are no accounts and when a
    // menu row has no screen.
    schermen_->addWidget(new QWidget(schermen_));
    for (const Scherm& sch : r.schermen) {
        QWidget* p = sch.nummer == 1 ? bouwAlgemeen() : bouwScherm(sch);
        p->setObjectName(QStringLiteral("PictSpecificatie%1").arg(sch.nummer));
        scherm_.insert(sch.nummer, p);
        schermen_->addWidget(p);
    }
    rechts->addWidget(schermen_, 1);
    h->addLayout(rechts, 1);
    hoofd_->addWidget(hoofdpagina);

    details_ = new QWidget(hoofd_);
    details_->setObjectName(QStringLiteral("PictDetails"));
    auto* dv = new QVBoxLayout(details_);
    dv->setContentsMargins(0, 0, 0, 0);
    // The model starts without columns, because the headings of the amounts are known only from
    // the workspace; cmdSpecificatie_Click sets them at each use.
    model_ = new common::RapportLijstModel(s_, {}, details_);
    model_->zetVasteVolgorde();
    lijst_ = common::NieuweLijst(details_, "lvwDetails", model_);
    connect(lijst_, &QTableView::doubleClicked, this,
            [this] { handel("lvwDetails_DblClick", [this] { ToonRekeningMutaties(); }); });
    dv->addWidget(lijst_, 1);
    auto* tr = new QHBoxLayout;
    terug_ = new QPushButton(QStringLiteral("Terug naar gecomprimeerd overzicht..."), details_);
    terug_->setObjectName(QStringLiteral("cmdTerug"));
    // Push buttons in a QDialog are auto-default, so Enter in a box could press one of them.
    // Switching that off keeps Enter from starting an action here, and the same goes for the other
    // buttons of this window.
    terug_->setAutoDefault(false);
    regels_->knop(terug_, [this] { cmdTerug_Click(); });
    tr->addStretch(1);
    tr->addWidget(terug_);
    dv->addLayout(tr);
    hoofd_->addWidget(details_);
    v->addWidget(hoofd_, 1);

    // The workbook export's panel and the hidden sample amount.
    bouwExport();
    QLineEdit* monster = nieuwVeld(this, 999);
    monster->hide();

    // The buttons.
    auto* knoppen = new QHBoxLayout;
    auto knop = [&](const char* naam, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    execute_ = knop("cmdExecute", QStringLiteral("&Importeren vanuit fin. administratie"));
    exportKnop_[0] = knop("cmdExport0", QStringLiteral("&Exporteren- totaal"));
    exportKnop_[1] = knop("cmdExport1", QStringLiteral("Exporteren - &detail"));
    printen_ = knop("cmdPrinten", QStringLiteral("&Afdrukken"));
    knoppen->addStretch(1);
    sluiten_ = knop("cmdClose", QStringLiteral("&Sluiten"));
    v->addLayout(knoppen);
    regels_->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    for (int i : {0, 1})
        regels_->knop(exportKnop_[i], [this, i] { handel("cmdExport_Click", [this, i] { cmdExport_Click(i); }); });
    regels_->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { Afdrukken(); }); });
    regels_->knop(sluiten_, [this] { close(); });
}

// Makes the export panel as a child that belongs to no layout, so it can lie over the menu and
// screens; cmdExport_Click gives it its place and size. It also sets the default steps and
// workbook factory, which zetExport can replace.
void JaarrapportVenster::bouwExport()
{
    stappen_ = Exportstappen(w_->soort());
    // The decimal sign is read when the export asks for a workbook, not when the window is built.
    // The captured pointer stays valid because the window itself owns the factory.
    maakApp_ = [this] { return std::make_unique<workbook::XlsxSjabloon>(s_.MonDecimaalTeken); };

    export_ = new QFrame(this);
    export_->setObjectName(QStringLiteral("PictExport"));
    static_cast<QFrame*>(export_)->setFrameShape(QFrame::Panel);
    // A child widget paints no background by default, so without this the screens underneath would
    // show through the panel.
    export_->setAutoFillBackground(true);
    auto* ev = new QVBoxLayout(export_);
    pictDetail_ = new QWidget(export_);
    pictDetail_->setObjectName(QStringLiteral("PictDetail"));
    auto* g = new QGridLayout(pictDetail_);
    g->setVerticalSpacing(1);
    const QPixmap vink = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(14, 14);
    int rij = 0;
    // Both kinds show all eighteen lines, the cemetery's too.
    for (const Werkmapblad& b : Werkmapbladen()) {
        auto* l = new QLabel(b.kop, pictDetail_);
        l->setObjectName(QStringLiteral("lblSheet%1").arg(b.lblSheet));
        bladLabels_[b.lblSheet] = l;
        auto* v = new QLabel(pictDetail_);
        v->setObjectName(QStringLiteral("PictVink%1").arg(b.vinkje));
        v->setPixmap(vink);
        v->hide();
        vinkLabels_[b.vinkje] = v;
        const int kolom = rij < 9 ? 0 : 2;
        g->addWidget(v, rij % 9, kolom);
        g->addWidget(l, rij % 9, kolom + 1);
        ++rij;
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    ev->addWidget(pictDetail_);
    auto* pad = new QHBoxLayout;
    pad->addWidget(new QLabel(QStringLiteral("Locatie bestandsgegevens:"), export_));
    QLineEdit* bestand = nieuwVeld(export_, 170);
    bestand->setReadOnly(true);
    pad->addWidget(bestand, 1);
    browse_ = new QPushButton(QStringLiteral("&Bladeren"), export_);
    browse_->setObjectName(QStringLiteral("cmdBrowse"));
    browse_->setAutoDefault(false);
    regels_->knop(browse_, [this] { cmdBrowse_Click(); });
    pad->addWidget(browse_);
    ev->addLayout(pad);
    lblExport_ = new QLabel(QStringLiteral("Het Excel-bestand wordt nu gevuld met de binnen dit programma-onderdeel gevonden "
                                           "gegevens - een moment geduld s.v.p."),
                            export_);
    lblExport_->setObjectName(QStringLiteral("lblExport"));
    lblExport_->setWordWrap(true);
    lblExport_->hide();
    ev->addWidget(lblExport_);
    ev->addStretch(1);
    export_->hide();
}

// The steps are replaced in every case, but an empty factory keeps the one already set. An
// incomplete list of steps makes cmdExport_Click refuse the export.
void JaarrapportVenster::zetExport(std::vector<Exportstap> stappen, std::function<std::unique_ptr<workbook::ExcelApp>()> maakApp)
{
    stappen_ = std::move(stappen);
    if (maakApp)
        maakApp_ = std::move(maakApp);
}

// Shows the export panel, or hides it when it is already open; the workbook itself is filled from
// cmdBrowse_Click. The menu is off while the panel is open.
void JaarrapportVenster::cmdExport_Click(int index)
{
    // Until every sheet has its filler the export is not offered.
    if (!ExportCompleet(stappen_)) {
        NietBeschikbaar();
        return;
    }
    // The button pressed first fixes the mode for as long as the window is open.
    exportKnop_[1 - index]->setEnabled(false);
    // Kept so that cmdBrowse_Click can switch on just this button again after a refused choice.
    // Index 0 is the total mode and 1 the detail mode; for the deacons exportTotaal_ is left as it
    // was.
    exportKnop_Gekozen_ = index;
    if (w_->soort() == Soort::Gemeente)
        exportTotaal_ = index == 0;
    // Clearing the box raises no textEdited, so the workspace field has to be emptied separately
    // or it would keep the earlier path.
    Usertext(170)->clear();
    if (w_->velden().bestaat(170))
        w_->zetVeld(170, QString());
    if (export_->isVisible()) {
        export_->hide();
        menu_->setEnabled(true);
    } else {
        export_->show();
        pictDetail_->show();
        export_->raise();
        menu_->setEnabled(false);
        common::Bijwerken();
    }
    const bool gemeente = w_->soort() == Soort::Gemeente;
    // The place and size are given in twips and converted to pixels. QRect::right() is the last
    // pixel inside, left plus width minus 1: a panel at 100 that is 400 wide ends at 499, and the
    // window is then widened to at least 511.
    const QRect plek(common::TwipsNaarPixels(this, gemeente ? 2820 : 2760), common::TwipsNaarPixels(this, gemeente ? 1860 : 1740),
                     common::TwipsNaarPixels(this, 12075), common::TwipsNaarPixels(this, 6855));
    // The window is made large enough to hold the panel.
    if (width() < plek.right() + 12 || height() < plek.bottom() + 12)
        resize(std::max(width(), plek.right() + 12), std::max(height(), plek.bottom() + 12));
    export_->setGeometry(plek);
}

// Asks for the workbook and, if one was chosen, runs the whole export and shows its outcome. The
// buttons go off before the file dialog opens; after that only the outcome of the export can
// switch them on again.
void JaarrapportVenster::cmdBrowse_Click()
{
    common::SetDefaultPointer();
    // One export per opening of the window, also after a cancelled choice.
    for (QPushButton* b : {browse_, printen_, exportKnop_[0], exportKnop_[1]})
        b->setEnabled(false);
    const bool gelukt = common::MetFoutafhandeling(
        [this] {
            gekozenBestand_ = s_.ui.openFileName(this, QStringLiteral("Openen .xlsx bestanden..."), SjabloonMap(s_),
                                                 QStringLiteral("Excel-werkmap (*.xlsx *.xlsm *.xls)"));
        },
        common::MeldOnverwachteFout(s_, this));
    common::Bijwerken();
    if (!gelukt)
        return;
    Usertext(170)->setText(gekozenBestand_);
    if (w_->velden().bestaat(170))
        w_->zetVeld(170, gekozenBestand_);
    // A cancelled choice gives no path, so the export is skipped and the method only restores the
    // pointer.
    if (!gekozenBestand_.trimmed().isEmpty()) {
        lblExport_->show();
        handel("ExportNaarExcel", [this] {
            db::Database& d = s_.database();
            // The figures are read once, before the export, in the mode fixed by the export
            // button. The check below holds a reference to g, so g must outlive the call to
            // ExportNaarExcel; as a local of the same block it does.
            const Exportgegevens g = LeesExportgegevens(s_, d, exportTotaal_);
            Exportomgeving o;
            o.soort = w_->soort();
            o.aantalRekeningen = tabellen::AantalRekeningen(d);
            o.GekozenBestand = gekozenBestand_;
            o.doelmap = s_.DataPad;
            o.stappen = stappen_;
            o.maakApp = maakApp_;
            // The export knows nothing of the window: ticks, screen updates, the check and the
            // question all reach it through these callbacks.
            o.vinkjeGetoond = [this](int n) { ToonVinkje(n); };
            o.tussendoor = [] { common::Bijwerken(); };
            o.voorcontrole = [this, &g] { return Exportcontrole(*w_, g); };
            // Only an explicit Yes counts as consent. The second button is the default, so
            // pressing Enter without reading answers No.
            o.vervangen = [this](const QString& vraag) {
                return s_.MsgBox(vraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) == ui::vbYes;
            };
            const Exportuitkomst u = annual::ExportNaarExcel(o, *w_, g, vinkjes_);
            // The run is over: the panel no longer says it is filling the workbook.
            lblExport_->hide();
            common::SetDefaultPointer();
            // Without this flag the menu and printing stay off after the run. The export buttons
            // are not included: they come back only after a refused choice, and then just the one
            // that was pressed.
            if (u.menuEnPrintenAan) {
                menu_->setEnabled(true);
                printen_->setEnabled(true);
            }
            // A choice refused before any workbook work leaves the window as it was before it:
            // another file can be chosen, and the accounts printed.
            if (u.opnieuwKiezen)
                for (QPushButton* b : {browse_, printen_, exportKnop_[exportKnop_Gekozen_]})
                    b->setEnabled(true);
            if (!u.melding.isEmpty())
                s_.MsgBox(u.melding, u.knoppen, u.eigenTitel ? QString() : QGuiApplication::applicationDisplayName(), this);
        });
    }
    common::SetDefaultPointer();
}

// A number without a tick on the panel is passed over silently, so a step need not have a line.
void JaarrapportVenster::ToonVinkje(int n)
{
    if (QLabel* v = PictVink(n))
        v->show();
}

// Builds screen 1 from the general fields of the kind, one grid row per field, with the progress
// of the import and the notice on the members underneath.
QWidget* JaarrapportVenster::bouwAlgemeen()
{
    auto* p = new QWidget(schermen_);
    auto* g = new QGridLayout(p);
    int rij = 0;
    for (const AlgemeenVeld& a : w_->regels().algemeen) {
        auto* l = new QLabel(a.label, p);
        // The label index runs two behind the field number: field 2 gets lblPict1_0 and field 15
        // gets lblPict1_13.
        l->setObjectName(QStringLiteral("lblPict1_%1").arg(a.veld - 2));
        QLineEdit* e = nieuwVeld(p, a.veld);
        common::installKeyFilter(s_, e, a.veldsoort, a.maxLengte);
        e->installEventFilter(this);
        if (a.veldsoort == u"numeriek" || a.veld == 15)
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Field 15 is the calculated total of the members, so it gets the window colour instead of
        // the green of the input fields.
        common::ZetAchtergrond(e, a.veld == 15 ? common::Kleuren::Venster : common::Kleuren::Lichtgroen);
        if (a.vergrendeld) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        g->addWidget(l, rij, 0);
        if (a.breed) {
            g->addWidget(e, rij, 1, 1, 3);
        } else {
            // The width follows the maximum length but never drops below eight characters: a field
            // of 3 is as wide as 8 zeros, one of 12 as wide as 12.
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(std::max(a.maxLengte, 8), u'0')) + 12);
            g->addWidget(e, rij, 1);
        }
        if (a.verborgen)
            e->hide();
        ++rij;
    }
    inlezen_ = new QLabel(QStringLiteral("Inlezen van de balansgegevens:"), p);
    inlezen_->setObjectName(QStringLiteral("lblInlezen"));
    progress_ = new QProgressBar(p);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    zorbel_ = new QLabel(
        QStringLiteral("Er is een koppeling met Zorbel gevonden. De ledengegevens worden nu automatisch opgehaald en ingedeeld."), p);
    zorbel_->setObjectName(QStringLiteral("lblZorbel"));
    zorbel_->setWordWrap(true);
    g->addWidget(inlezen_, rij, 0);
    g->addWidget(progress_, rij++, 1, 1, 3);
    g->addWidget(zorbel_, rij++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setRowStretch(rij, 1);
    return p;
}

// Puts all sections of a screen in one grid, so their columns line up: the caption in column 0,
// the amounts from column 1 and the specification button after the widest section.
QWidget* JaarrapportVenster::bouwScherm(const Scherm& scherm)
{
    auto* p = new QWidget(schermen_);
    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(2);
    std::size_t kolommen = 0;
    for (const Sectie& sec : scherm.secties)
        kolommen = std::max(kolommen, sec.kolommen.size());
    // Taken from the widest section, so the buttons form one column. With sections of two and
    // three amount columns this is 4, and a section title spans 0 to 4, five columns.
    const int knopKolom = int(kolommen) + 1;
    int rij = 0;
    // The labels are kept with the column kind they stand for, so VullenKolomkoppen can rewrite
    // them when the year changes.
    auto& koppen = koppen_[scherm.nummer];
    for (const Sectie& sec : scherm.secties) {
        if (!sec.kop.isEmpty())
            g->addWidget(common::VetLabel(p, sec.kop), rij++, 0, 1, knopKolom + 1);
        if (sec.kolomkoppen) {
            for (std::size_t k = 0; k < sec.kolommen.size(); ++k) {
                // The zeros stand in for a year until VullenKolomkoppen puts in the real heading.
                auto* l = new QLabel(Kolomkoptekst(sec.kolommen[k], QStringLiteral("0000")), p);
                // The index is the number of headings made so far on this screen, so it runs on
                // across sections: after a section with three columns the next one starts at 3.
                // The label must be named before it is added to koppen.
                l->setObjectName(QStringLiteral("lblPicture%1_%2").arg(scherm.nummer).arg(koppen.size()));
                l->setAlignment(Qt::AlignRight | Qt::AlignBottom);
                koppen.emplace_back(l, sec.kolommen[k]);
                g->addWidget(l, rij, int(k) + 1);
            }
            ++rij;
        }
        for (const Rij& r : sec.rijen) {
            auto* l = new QLabel(r.kop, p);
            if (r.totaal) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
            g->addWidget(l, rij, 0);
            std::vector<QWidget*> rijWidgets{l};
            for (std::size_t k = 0; k < r.cellen.size(); ++k) {
                const Cel& c = r.cellen[k];
                // Field 0 marks a gap. The column is counted all the same, so the next amount
                // stays under its own heading.
                if (c.veld == 0)
                    continue;
                QLineEdit* e = nieuwVeld(p, c.veld);
                ZetBedragbreedte(e);
                common::ZetAchtergrond(e, r.totaal ? common::Kleuren::Venster : common::Kleuren::Lichtgroen);
                if (c.invoer) {
                    common::installKeyFilter(s_, e, QStringLiteral("bedrag"), 15);
                    e->installEventFilter(this);
                } else {
                    e->setReadOnly(true);
                    e->setFocusPolicy(Qt::NoFocus);
                }
                g->addWidget(e, rij, int(k) + 1);
                rijWidgets.push_back(e);
            }
            // A negative number means the row has no specification. Otherwise the number is the
            // index that cmdSpecificatie_Click translates into a rubric code.
            if (r.knop >= 0) {
                auto* b = new QPushButton(QStringLiteral("Spec."), p);
                b->setObjectName(QStringLiteral("cmdSpecificatie%1").arg(r.knop));
                b->setAutoDefault(false);
                b->setFocusPolicy(Qt::NoFocus);
                const int index = r.knop;
                regels_->knop(b, [this, index] {
                    handel("cmdSpecificatie_Click", [this, index] { cmdSpecificatie_Click(index); });
                });
                knoppen_.insert(r.knop, b);
                g->addWidget(b, rij, knopKolom);
                rijWidgets.push_back(b);
            }
            // A hidden row disappears as a whole, caption and button included, but its boxes
            // remain registered, so toonVelden still fills them.
            if (r.verborgen)
                for (QWidget* x : rijWidgets)
                    x->hide();
            ++rij;
        }
    }
    g->setColumnStretch(0, 1);
    g->setRowStretch(rij, 1);
    return p;
}

// Puts the window in its starting state: export and printing off, the blank page in front. Without
// accounts it stops there with the menu off. Otherwise it fills the year, last year's figures and
// the general fields, and opens screen 1.
void JaarrapportVenster::Form_Load()
{
    common::SetBusyPointer();
    common::SetFormLines(this);
    exportKnop_[0]->setEnabled(false);
    exportKnop_[1]->setEnabled(false);
    printen_->setEnabled(false);
    zorbel_->hide();
    w_->GegevensIngelezen = false;
    schermen_->setCurrentIndex(0);
    if (tabellen::AantalRekeningen(s_.database()) == 0) {
        common::SetDefaultPointer();
        menu_->setEnabled(false);
        return;
    }
    w_->zetVeld(1, s_.HuidigBoekjaar);
    VorigJaarLezing vorig = InlezenVorigJaar(s_);
    // Only the rows are moved out of vorig; its message is still needed at the end of this method.
    w_->ZetVorigJaar(std::move(vorig.regels), vorig.aanwezig);

    db::Recordset& user = s_.UserGegevens();
    user.moveFirst();
    if (user.hasCurrent()) {
        auto tekst = [&](const char* veld) {
            const db::Value v = user.field(QLatin1String(veld));
            return v.isNull() ? QString() : v.toString();
        };
        // A missing number is shown as "n/a", while a missing name or place becomes empty text.
        // Only a null is replaced; a stored empty text stays empty.
        auto ofNa = [&](const char* veld) {
            const db::Value v = user.field(QLatin1String(veld));
            return v.isNull() ? QStringLiteral("n/a") : v.toString();
        };
        w_->zetVeld(0, tekst("Naam") + u' ' + tekst("Woonplaats"));
        w_->zetVeld(2, ofNa("RegNrGemeente"));
        w_->zetVeld(3, ofNa("Classisnr"));
    }
    // What was typed on the general information when the report was open before.
    algemeen_ = LeesAlgemeneGegevens(s_.database(), w_->soort());
    // Runs after the user data, so a saved text takes precedence over the value put into the same
    // field just before. The map is also kept in algemeen_ for bewaarAlgemeen to compare with on
    // closing.
    for (const auto& [n, tekst] : algemeen_)
        if (w_->velden().bestaat(n))
            w_->zetVeld(n, tekst);
    VullenKolomkoppen();
    toonVelden();
    hoofd_->setCurrentIndex(0);
    // Screen 1 is visible but cannot be filled in until cmdExecute_Click has finished the import
    // and enables it.
    scherm_.value(1)->setEnabled(false);
    schermen_->setCurrentWidget(scherm_.value(1));
    {
        // Selecting the first row would otherwise run lvwMenu_ItemClick. With the signal blocked,
        // the title and the tab order have to be set here by hand.
        const QSignalBlocker blok(menu_->selectionModel());
        menu_->setCurrentIndex(menuModel_->index(0, 0));
    }
    header2_->setText(QStringLiteral("Algemene informatie"));
    InstellenTabvolgorde();
    common::SetDefaultPointer();
    if (!vorig.melding.isEmpty())
        s_.MsgBox(vorig.melding, ui::vbExclamation, {}, this);
}

// Copies the workspace into the boxes. Equal texts are skipped, because setText moves the cursor
// and clears the undo history. Boxes without a workspace field keep what they show.
void JaarrapportVenster::toonVelden()
{
    for (const auto& [n, e] : velden_)
        if (w_->velden().bestaat(n) && e->text() != w_->veld(n))
            e->setText(w_->veld(n));
}

// The workspace must renew its headings first; the labels then take their text from it.
void JaarrapportVenster::VullenKolomkoppen()
{
    w_->VullenKolomkoppen();
    for (const auto& [scherm, koppen] : koppen_)
        for (const auto& [l, k] : koppen)
            l->setText(w_->kolomkop(k));
}

// Handles a menu row by its position. An invalid index gives row -1, for example when the
// selection is emptied, and is ignored.
void JaarrapportVenster::lvwMenu_ItemClick(int positie)
{
    if (positie < 0 || positie >= menuModel_->aantal())
        return;
    if (export_->isVisible())
        export_->hide();
    // Skips the first character of the key and reads the rest as a number, so one character
    // followed by 12 gives screen 12. A key without a number gives 0, and a number without a
    // screen leads to the blank page.
    const int nummer = menuModel_->rij(positie).tag.mid(1).toInt();
    if (QWidget* p = scherm_.value(nummer))
        schermen_->setCurrentWidget(p);
    else
        schermen_->setCurrentIndex(0);
    const auto& schermen = w_->regels().schermen;
    if (positie < int(schermen.size()))
        header2_->setText(schermen[std::size_t(positie)].titel);
    InstellenTabvolgorde();
}

// Links fields 2 to 16 in numeric order, the last pair being 15 and 16. A pair is skipped when
// either box does not exist on this window.
void JaarrapportVenster::InstellenTabvolgorde()
{
    for (int n = 2; n < 16; ++n)
        if (Usertext(n) && Usertext(n + 1))
            QWidget::setTabOrder(Usertext(n), Usertext(n + 1));
}

// Imports the figures, counts the members when their database can be opened, and divides the
// imported rows over the fields. The inner block ends the life of run before the buttons are
// switched on and the closing message appears. While it is busy, closeEvent and reject refuse to
// close.
void JaarrapportVenster::cmdExecute_Click()
{
    if (w_->VerwerkingBezig)
        return;
    const bool gemeente = w_->soort() == Soort::Gemeente;
    // One import per opening of the window, also when it fails.
    execute_->setEnabled(false);
    {
        common::Run run(this, w_->VerwerkingBezig, {.uit = {menu_}, .balk = progress_});
        // The church's import takes the year as it stands in field 1 now.
        if (gemeente)
            VullenKolomkoppen();
        progress_->setValue(0);
        const int n = w_->LeesImportRegels(s_.database());
        run(100);
        if (KoppelLedenDatabase()) {
            zorbel_->show();
            inlezen_->setText(QStringLiteral("Ledengegevens worden ingelezen:"));
            TellenLeden(run);
            zorbel_->hide();
        } else {
            zorbel_->hide();
            progress_->hide();
            inlezen_->hide();
        }
        if (gemeente) {
            // For the church the figures count as read before they are processed, and only if rows
            // were found.
            w_->GegevensIngelezen = n > 0;
            if (n > 0)
                w_->VerwerkenImportRegels();
        } else if (n > 0) {
            // The figures count as read only once the routing, the totals and the zero pass are
            // all done; a failure leaves nothing to export or print.
            if (!common::MetFoutafhandeling([this] { w_->VerwerkenImportRegels(); },
                                            common::MeldOnbekendeFout(s_, this, {QStringLiteral("Jaarrapportage"),
                                                                                 QStringLiteral("VerdeelRegels")})))
                return;
            w_->GegevensIngelezen = true;
        }
        toonVelden();
    }
    // Reached only if nothing failed above: when the deacons' processing fails, the method has
    // already returned, so export and printing stay off.
    exportKnop_[0]->setEnabled(true);
    exportKnop_[1]->setEnabled(true);
    printen_->setEnabled(true);
    menu_->setEnabled(true);
    scherm_.value(1)->setEnabled(true);
    s_.MsgBox(GegevensIngelezenTekst, ui::vbInformation, {}, this);
}

bool JaarrapportVenster::KoppelLedenDatabase() { return annual::OpenLedenDatabase(s_, this); }

// Starts the bar again from 0 for the count, which reports its own percentages. The results go
// into the workspace only; the boxes follow when cmdExecute_Click calls toonVelden.
void JaarrapportVenster::TellenLeden(common::Run& run)
{
    db::Database* leden = LedenDatabase(s_);
    if (!leden)
        return;
    run(0);
    const LedenTelling t = TelLedenVan(s_, *leden, [&run](int procent) { run(procent); });
    run(100);
    SchrijfLedenTelling(*w_, t);
    progress_->hide();
    inlezen_->hide();
}

// Fills the drill-down list with the accounts behind one row. The headings are set at every click,
// because they come from the workspace and follow the year.
void JaarrapportVenster::cmdSpecificatie_Click(int index)
{
    std::vector<common::LijstKolom> kolommen{{QStringLiteral("Grbnr."), 1250},
                                              {QStringLiteral("PKNnr."), 1250},
                                              {QStringLiteral("Omschrijving"), 3500},
                                              {w_->KopBegroting, 1750, true},
                                              {w_->KopRekening, 1750, true},
                                              {w_->KopRekeningVorigJaar, 1750, true}};
    model_->zetKolommen(std::move(kolommen));
    common::ZetKolomBreedtes(lijst_);
    details_->raise();
    // An index without a rubric code leaves the screen in front, as the switch to the panel comes
    // after this test.
    const QString code = w_->regels().knopCode(index);
    if (code.isEmpty())
        return;
    hoofd_->setCurrentWidget(details_);
    db::Database& d = s_.database();
    // The workspace makes the lines and asks for descriptions through this function; an account
    // that is not found gives nullopt, which is different from an empty description.
    const std::vector<SpecificatieWeergave> regels =
        w_->VulSpecificatie(code, [&d](const QString& nr) -> std::optional<QString> {
            if (auto r = tabellen::LeesRekening(d, nr))
                return r->Omschrijving;
            return std::nullopt;
        });
    std::vector<common::LijstRij> rijen;
    rijen.reserve(regels.size());
    for (const SpecificatieWeergave& r : regels) {
        common::LijstRij rij;
        rij.cellen = {common::LijstWaarde::tekst(r.grbnr),  common::LijstWaarde::tekst(r.pknnr),
                      common::LijstWaarde::tekst(r.omschrijving), common::LijstWaarde::tekst(r.budget),
                      common::LijstWaarde::tekst(r.saldo),  common::LijstWaarde::tekst(r.vorigJaar)};
        // The tag is what ToonRekeningMutaties hands on when the row is double-clicked.
        rij.tag = r.tag;
        rijen.push_back(std::move(rij));
    }
    model_->zet(std::move(rijen));
}

void JaarrapportVenster::ToonRekeningMutaties()
{
    if (model_->aantal() == 0 || !common::HuidigeRijGeselecteerd(lijst_))
        return;
    common::Bijwerken();
    common::SetBusyPointer();
    // The command must be in place before the form opens, since that is how it learns which
    // account to show. It is cleared directly afterwards, so it does not linger for a form opened
    // later.
    s_.overdracht.FormOpdracht = QStringLiteral("action:getmut:") + model_->rij(lijst_->currentIndex().row()).tag;
    s_.openForm(QStringLiteral("frmGrootboekDetails"), this);
    s_.overdracht.FormOpdracht.clear();
    common::SetDefaultPointer();
}

void JaarrapportVenster::cmdTerug_Click() { hoofd_->setCurrentIndex(0); }

void JaarrapportVenster::NietBeschikbaar() { s_.MsgBox(shell::NietBeschikbaarTekst(), ui::vbInformation, {}, this); }

// Each kind has its own report class, which takes its figures from the workspace. The report lives
// on the stack, so it exists only for the duration of the call to ToonAfdrukbeheer.
void JaarrapportVenster::Afdrukken()
{
    if (w_->soort() == Soort::Diaconie) {
        JaarrapportageDiaconieRapport rapport(*w_);
        printing::ToonAfdrukbeheer(s_, rapport, this);
    } else {
        JaarRapportageRapport rapport(*w_);
        printing::ToonAfdrukbeheer(s_, rapport, this);
    }
}

void JaarrapportVenster::closeEvent(QCloseEvent* e)
{
    // Closing waits until the import, the member count or the export has ended.
    if (w_->VerwerkingBezig) {
        e->ignore();
        return;
    }
    // For a visible dialog Qt's closeEvent calls reject, so the close button, the window frame and
    // Escape all pass through the saving there.
    QDialog::closeEvent(e);
}

// Escape arrives here without a closeEvent, so the busy test has to be repeated.
void JaarrapportVenster::reject()
{
    if (w_->VerwerkingBezig)
        return;
    bewaarAlgemeen();
    QDialog::reject();
}

// Collects the filled general fields and saves them only if they differ from what was last read or
// saved. Empty fields are left out: if 2 and 3 were saved and 3 is now cleared, the new map holds
// only 2, differs, and is written.
void JaarrapportVenster::bewaarAlgemeen()
{
    std::map<int, QString> nu;
    for (int n : BewaardeAlgemeneVelden())
        if (w_->velden().bestaat(n) && !w_->veld(n).isEmpty())
            nu[n] = w_->veld(n);
    if (nu == algemeen_)
        return;
    try {
        BewaarAlgemeneGegevens(s_.database(), w_->soort(), nu);
        // Updated only after a successful save, so after a failure the difference remains. The
        // failure is reported and does not stop the window from closing.
        algemeen_ = std::move(nu);
    } catch (const std::exception& e) {
        s_.MsgBox(AlgemeenNietBewaardTekst(common::OmschrijvingVan(&e).omschrijving), ui::vbExclamation, {}, this);
    }
}

bool JaarrapportVenster::eventFilter(QObject* o, QEvent* e)
{
    // Applies to the boxes that installed this filter. The event is then passed on to the base
    // class, so the box still receives its focus normally.
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(o))
            common::SelecteerBijBinnenkomst(box, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_);
    return QDialog::eventFilter(o, e);
}

frmJaarRapportage::frmJaarRapportage(Session& s, QWidget* parent) : JaarrapportVenster(s, Soort::Gemeente, parent) {}

frmJaarrapportageDiaconie::frmJaarrapportageDiaconie(Session& s, QWidget* parent)
    : JaarrapportVenster(s, Soort::Diaconie, parent)
{
}

void OpenFrmJaarRapportage(Session& s, QWidget* parent)
{
    // The window lives on the stack and exec returns only once it is closed, so nothing of it
    // remains for the next opening, which starts afresh with a new workspace.
    frmJaarRapportage f(s, parent);
    f.exec();
}

void OpenFrmJaarrapportageDiaconie(Session& s, QWidget* parent)
{
    frmJaarrapportageDiaconie f(s, parent);
    f.exec();
}

} // namespace tv::annual
