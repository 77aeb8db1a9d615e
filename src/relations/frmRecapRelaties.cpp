/*
 * Builds and drives the modal screen that totals one year's payments per debtor or creditor. The
 * constructor lays out the widgets, wires them and runs Form_Load; leaving the year or the kind
 * field puts a checked value in jaar_ or relsoort_, and cmdExecute_Click gathers by those two
 * members, not by the widgets' own text. Two list models stand side by side, and the check box
 * decides which of them is filled, shown, printed and exported. Afdrukken and Exporteren become
 * available once a gathering has put rows in the chosen list.
 */
#include "relations/frmRecapRelaties.h"

#include "common/Bedrag.h"
#include "common/CsvBestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/RecapRelaties.h"
#include "relations/RecapRelatiesRapport.h"
#include "relations/RelatiesJaarwerk.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

namespace {

// A display field: read-only, right-aligned, dark red on the menu colour, not in the tab order.
QLineEdit* Toonveld(QWidget* ouder, int i)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QStringLiteral("UserText%1").arg(i));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, QColor(192, 0, 0));
    p.setColor(QPalette::Base, ouder->palette().color(QPalette::Window));
    e->setPalette(p);
    return e;
}

} // namespace

frmRecapRelaties::frmRecapRelaties(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmRecapRelaties"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Recapitulatie betalingen relaties"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    auto* links = new QVBoxLayout;
    boven->addLayout(links, 1);
    links->addWidget(VetLabel(this, QStringLiteral("Selectiecriteria")));
    auto* sel = new QGridLayout;
    links->addLayout(sel);
    sel->addWidget(new QLabel(QStringLiteral("Boekjaar:"), this), 0, 0);
    UserText_[2] = new QLineEdit(this);
    UserText_[2]->setObjectName(QStringLiteral("UserText2"));
    // The filter limits the length to four; whether the text is an acceptable year is settled in
    // Jaar_Validate when the field is left.
    installKeyFilter(s_, UserText_[2], QString(), 4);
    sel->addWidget(UserText_[2], 0, 1);
    sel->addWidget(new QLabel(QStringLiteral("Relatiesoort:"), this), 1, 0);
    Usercombo_ = new QComboBox(this);
    Usercombo_->setObjectName(QStringLiteral("Usercombo0"));
    sel->addWidget(Usercombo_, 1, 1);
    chkAnoniem_ = new QCheckBox(QStringLiteral("Anoniem weergeven"), this);
    chkAnoniem_->setObjectName(QStringLiteral("chkAnoniem"));
    sel->addWidget(chkAnoniem_, 2, 1);

    auto* rechts = new QVBoxLayout;
    boven->addLayout(rechts, 1);
    rechts->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    auto* res = new QGridLayout;
    rechts->addLayout(res);
    res->addWidget(new QLabel(QStringLiteral("Aantal relaties aanwezig:"), this), 0, 0);
    UserText_[0] = Toonveld(this, 0);
    res->addWidget(UserText_[0], 0, 1);
    res->addWidget(new QLabel(QStringLiteral("Totaalbedrag aan betalingen:"), this), 1, 0);
    UserText_[1] = Toonveld(this, 1);
    res->addWidget(UserText_[1], 1, 1);
    rechts->addStretch(1);

    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    exporteren_ = NieuweKnop(this, knoppen, "cmdExporteren", QStringLiteral("&Exporteren"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    // One list per layout; the check box shows one of them.
    lijsten_ = new QStackedWidget(this);
    // Index 0 is the layout with names and index 1 the anonymous one, in modellen_, views_ and the
    // stack alike, so one test of the check box addresses all three.
    for (int a = 0; a < 2; ++a) {
        modellen_[std::size_t(a)] = new RapportLijstModel(s_, RecapKolommen(a == 1), this);
        QTableView* v = NieuweRapportLijst(lijsten_, "lvwRecap", modellen_[std::size_t(a)]);
        // Without clickable sections the header sends no click signal, so the rows cannot be
        // sorted from their headings.
        v->horizontalHeader()->setSectionsClickable(false);
        v->setMinimumSize(TwipsNaarPixels(this, 10000), TwipsNaarPixels(this, 3500));
        views_[std::size_t(a)] = v;
        lijsten_->addWidget(v);
    }
    hoofd->addWidget(lijsten_, 1);

    auto* regels = new Veldregels(s_, this);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(exporteren_, [this] { handel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });
    // The refusal travels through w because the step itself returns nothing; an empty w lets the
    // user leave the field.
    regels->bijVerlaten(UserText_[2], [this] {
        std::optional<Weigering> w;
        handel("UserText_Validate", [&] { w = Jaar_Validate(); });
        return w;
    });
    regels->bijVerlaten(Usercombo_, [this]() -> std::optional<Weigering> {
        handel("Usercombo_Validate", [this] { Usercombo_Validate(); });
        return std::nullopt;
    });
    connect(chkAnoniem_, &QCheckBox::toggled, this, [this] { handel("chkAnoniem_Click", [this] { chkAnoniem_Click(); }); });

    rapport_ = std::make_unique<RecapRelatiesRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

// Defined here because the header only forward-declares RecapRelatiesRapport, and unique_ptr needs
// the full type to delete it.
frmRecapRelaties::~frmRecapRelaties() = default;

// Both getters follow the check box, so a caller gets the view and the model that belong to the
// same layout.
QTableView* frmRecapRelaties::lvwRecap() const { return views_[chkAnoniem_->isChecked() ? 1 : 0]; }
RapportLijstModel* frmRecapRelaties::lijst() const { return modellen_[chkAnoniem_->isChecked() ? 1 : 0]; }

// Puts the screen in its starting state: debtors, anonymous, the current year by the session's
// clock. The first combo entry agrees with relsoort_, which starts at 0, so a gathering is
// possible before any field has been left.
void frmRecapRelaties::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    Usercombo_->addItems({QStringLiteral("Debiteuren"), QStringLiteral("Crediteuren")});
    Usercombo_->setCurrentIndex(0);
    chkAnoniem_->setChecked(true);
    // toggled fires only on a change of state; the direct call puts the right page in front in
    // either case.
    chkAnoniem_Click();
    jaar_ = s_.klok.vandaag().year();
    UserText_[2]->setText(QString::number(jaar_));
    const std::int64_t aantal = tabellen::AantalRelaties(s_.database());
    if (aantal > 0)
        UserText_[0]->setText(QString::number(aantal));
    else
        DisableSelection();
    // Tested apart from the number of relations: with relations but no payments the count stays
    // readable while the choices are locked.
    if (!tabellen::HeeftBetalingen(s_.database()))
        DisableSelection();
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    SetDefaultPointer();
}

// Locks the criteria and Uitvoeren, which leaves Sluiten to work with. Unticking the box fires
// chkAnoniem_Click, so the locked screen shows the empty list with names.
void frmRecapRelaties::DisableSelection()
{
    Usercombo_->setEnabled(false);
    ZetAchtergrond(Usercombo_, Knopvlak());
    execute_->setEnabled(false);
    chkAnoniem_->setEnabled(false);
    chkAnoniem_->setChecked(false);
    for (QLineEdit* e : UserText_)
        e->setEnabled(false);
}

// Both models are emptied, not just the one going out of sight: rows gathered earlier do not come
// back on a second toggle, and a new gathering is needed for the other layout.
void frmRecapRelaties::chkAnoniem_Click()
{
    for (RapportLijstModel* m : modellen_)
        m->leeg();
    lijsten_->setCurrentIndex(chkAnoniem_->isChecked() ? 1 : 0);
}

// Keeps jaar_ and the field equal after a refusal by putting the current year in both: with the
// clock in 2025 a refused text becomes 2025 in the field and in jaar_. The refusal is still
// returned, so the caller can report it. JaarVanTekst sees accepted text only.
std::optional<Weigering> frmRecapRelaties::Jaar_Validate()
{
    std::optional<Weigering> w = JaarWeigering(UserText_[2]->text());
    jaar_ = w ? s_.klok.vandaag().year() : JaarVanTekst(UserText_[2]->text());
    if (w)
        UserText_[2]->setText(QString::number(jaar_));
    return w;
}

void frmRecapRelaties::Usercombo_Validate()
{
    // An empty combo (index -1) also gives 1 here; cmdExecute_Click tests for that index before it
    // uses relsoort_.
    relsoort_ = Usercombo_->currentIndex() == 0 ? 0 : 1;
}

void frmRecapRelaties::cmdExecute_Click()
{
    for (RapportLijstModel* m : modellen_)
        m->leeg();
    if (Usercombo_->currentIndex() < 0) {
        s_.MsgBox(QStringLiteral("U dient de relatiesoort nog te bepalen..."), ui::vbExclamation, ProductNaam, this);
        return;
    }
    // A failing read leaves the gathering to be tried again, with nothing to print.
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    // The run object lives to the end of the method, so it spans the reading as well as the
    // filling of the list.
    common::Run run(this, bezig_, {.uit = {execute_}});
    const RecapGegevens g = VerzamelRecap(s_.database(), relsoort_, jaar_);
    UserText_[1]->setText(FormatBedrag(s_, g.totaal));
    run.pomp();
    // Read after pomp(), right before lijst() picks its model by the same check box; rows of one
    // layout must not land in the columns of the other.
    const bool anoniem = chkAnoniem_->isChecked();
    lijst()->zet(anoniem ? RecapRijenAnoniem(s_, g.relaties) : RecapRijenMetNaam(s_, g.relaties));
    const bool rijen = lijst()->aantal() > 0;
    printen_->setEnabled(rijen);
    exporteren_->setEnabled(rijen);
}

// Hands the report the model now chosen. It has to run before each print, because the check box
// may have switched models since the last one.
void frmRecapRelaties::zetRapport()
{
    rapport_->lijst = lijst();
    rapport_->anoniem = chkAnoniem_->isChecked();
    rapport_->jaar = jaar_;
}

void frmRecapRelaties::cmdPrinten_Click()
{
    zetRapport();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

// Sets the report up again itself, so a call from outside does not depend on cmdPrinten_Click
// having run first.
void frmRecapRelaties::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapport();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmRecapRelaties::cmdExporteren_Click()
{
    // The lines are made from the rows in the list and not from a new read, so the export agrees
    // with the screen.
    ExporteerLijstNaarCsv(s_, this, exporteren_, RecapExportRegels(*lijst(), chkAnoniem_->isChecked()));
}

void OpenFrmRecapRelaties(Session& s, QWidget* parent)
{
    frmRecapRelaties f(s, parent);
    f.exec();
}

} // namespace tv::relations
