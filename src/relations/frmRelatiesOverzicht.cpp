/*
 * Lets the user choose which relations to list, in what order and where to, and starts the output.
 * bouw makes the widgets and connects the signals, Form_Load fills the combos, and a relation
 * number in DialoogContext presets the whole screen for that one relation. Small handlers keep
 * dependent fields in step: a check box opens or clears its filter, and the choice of output
 * decides which button works. Selectie turns the screen into one structure, which goes to the
 * report for a print, or through DialoogVelden and an optional CSV file to the frmRelatiesRecap
 * form.
 */
#include "relations/frmRelatiesOverzicht.h"

#include "common/CodeLijst.h"
#include "common/CsvBestand.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Selectievelden.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/RelatiesOverzichtRapport.h"
#include "relations/RelatiesRecap.h"
#include "shell/Dispatch.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace tv::relations {

using namespace tv::common;

namespace {

// The code list of each filter check box: OverzichtCheck(1) to (4) switch Usercombo(3) to
// (6), OverzichtCheck(5) switches Usercombo(8).
int CodeCombo(int check) { return check == 5 ? 8 : check + 2; }

} // namespace

void OpenFrmRelatiesOverzicht(Session& s, QWidget* parent)
{
    frmRelatiesOverzicht f(s, parent);
    f.exec();
}

// The signals are connected in bouw, before Form_Load runs, because the preset relies on the check
// box signal.
frmRelatiesOverzicht::frmRelatiesOverzicht(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    bouw();
    rapport_ = std::make_unique<RelatiesOverzichtRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmRelatiesOverzicht::~frmRelatiesOverzicht() = default;

void frmRelatiesOverzicht::bouw()
{
    setObjectName(QStringLiteral("frmRelatiesOverzicht"));
    setWindowTitle(ProductNaam);
    setModal(true);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Overzicht van relatiegegevens"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* links = new QVBoxLayout;
    boven->addLayout(links, 1);
    // Adds the line to the left column at the moment of the call, so the place of each call
    // decides where the line appears.
    auto lijn = [&](const char* naam) {
        auto* l = new QFrame(this);
        l->setObjectName(QLatin1String(naam));
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        links->addWidget(l);
    };
    lijn("LineUp");
    links->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));
    auto* g = new QGridLayout;
    links->addLayout(g);
    lijn("LineDown");

    for (int i = 0; i < 9; ++i) {
        auto* c = new VergrendelCombo(this);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        c->setMinimumWidth(TwipsNaarPixels(this, 3000));
        Usercombo[std::size_t(i)] = c;
    }
    for (int i = 0; i < 2; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)] = e;
    }
    static const std::array<const char*, 6> checks{"Selectie vanaf:", "Relatiegroep:", "Mailcode:",
                                                   "Rayoncode:",      "Vert. code:",   "Betaalwijze:"};
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(checks[std::size_t(i)]), this);
        c->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
        OverzichtCheck[std::size_t(i)] = c;
    }
    // One counter runs through the whole grid and moves on with the last widget of a row. The
    // three combos take rows 0 to 2, the range row 3, the code filters rows 4 to 8 and the output
    // row 9.
    int rij = 0;
    auto label = [&](const QString& t, QWidget* w) {
        g->addWidget(new QLabel(t, this), rij, 0);
        g->addWidget(w, rij++, 1, 1, 3);
    };
    label(QStringLiteral("Relatiesoort:"), Usercombo[0]);
    label(QStringLiteral("Selectie overzicht:"), Usercombo[1]);
    label(QStringLiteral("Sorteervolgorde:"), Usercombo[2]);
    g->addWidget(OverzichtCheck[0], rij, 0);
    g->addWidget(UserText[0], rij, 1);
    g->addWidget(new QLabel(QStringLiteral("t/m:"), this), rij, 2);
    g->addWidget(UserText[1], rij++, 3);
    for (int c = 1; c <= 5; ++c) {
        g->addWidget(OverzichtCheck[std::size_t(c)], rij, 0);
        g->addWidget(Usercombo[std::size_t(CodeCombo(c))], rij++, 1, 1, 3);
    }
    // Combo 7 is the output and not a filter, which is why the fifth filter uses combo 8.
    label(QStringLiteral("Selectie resultaat naar:"), Usercombo[7]);

    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrint = NieuweKnop(this, knoppen, "cmdPrint", QStringLiteral("Af&drukken"));
    cmdCancel = NieuweKnop(this, knoppen, "cmdCancel", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    // Push buttons in a QDialog are auto-default, so Enter in a field would otherwise press one of
    // them.
    for (QPushButton* b : {cmdExecute, cmdPrint, cmdCancel})
        b->setAutoDefault(false);

    regels_ = new Veldregels(s_, this, cmdCancel);
    // An empty to-field takes over the from-value, so that typing 100 once gives the range 100 t/m
    // 100. A to-value already present is kept, and leaving this field is not refused.
    regels_->bijVerlaten(UserText[0], [this]() -> std::optional<Weigering> {
        if (UserText[1]->text().isEmpty())
            UserText[1]->setText(UserText[0]->text());
        return std::nullopt;
    });
    // The second function translates a field number into its widget: 0 is the from-field and 1 the
    // to-field.
    regels_->bijVerlaten(
        UserText[1], [this] { return handel.check("UserText_LostFocus", [this] { return totVerlaten(); }); },
        [this](int i) -> QWidget* { return UserText[std::size_t(i)]; });
    for (QLineEdit* e : UserText)
        regels_->bijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdPrint, [this] { handel("cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    regels_->knop(cmdCancel, [this] { reject(); });

    // The toggled signal also fires when code changes the tick, so the setChecked in zetPreset
    // runs bereikAan.
    connect(OverzichtCheck[0], &QCheckBox::toggled, this, [this] { handel("OverzichtCheck_Click", [this] { bereikAan(); }); });
    for (int c = 1; c <= 5; ++c)
        connect(OverzichtCheck[std::size_t(c)], &QCheckBox::toggled, this,
                [this, c] { handel("OverzichtCheck_Click", [this, c] { codeFilter(c); }); });
    // The activated signal fires only on a choice by the user. Code that sets these two combos has
    // to call the handlers itself, as zetPreset does.
    connect(Usercombo[1], &QComboBox::activated, this, [this] { handel("Usercombo_Click", [this] { overzichtGekozen(); }); });
    connect(Usercombo[7], &QComboBox::activated, this, [this] { handel("Usercombo_Click", [this] { uitvoerGekozen(); }); });
}

void frmRelatiesOverzicht::Form_Load()
{
    SetFormLines(this);
    cmdExecute->setEnabled(false);
    cmdPrint->setEnabled(false);
    // The range box is still unticked, so this call makes both range fields empty and read-only
    // before the user sees them.
    bereikAan();
    if (!tabellen::HeeftRelaties(s_.database()))
        BlokkeerSelectie();
    Usercombo[0]->addItems(RelatiesoortTeksten());
    Usercombo[1]->addItems(OverzichtSoortTeksten());
    Usercombo[2]->addItems(OverzichtVolgordeTeksten());
    // Filling an empty combo makes Qt select its first item; -1 brings back the state in which
    // nothing is chosen.
    for (QComboBox* c : {Usercombo[0], Usercombo[1], Usercombo[2]})
        c->setCurrentIndex(-1);
    // The files are counted from 0 and the check boxes from 1. For c = 5 this is file 4 of the
    // list and Usercombo[8]. Each combo stays off until its box is ticked.
    for (int c = 1; c <= 5; ++c) {
        QComboBox* combo = Usercombo[std::size_t(CodeCombo(c))];
        FillCodeCombo(combo, CodeLijstPad(s_, CodeFilterBestanden()[std::size_t(c - 1)]), 25, false);
        combo->setCurrentIndex(-1);
        ZetUit(combo);
    }
    Usercombo[7]->addItems(OverzichtUitvoerTeksten());
    Usercombo[7]->setCurrentIndex(-1);
    // An opener that wants one relation leaves its number here; with nothing but spaces the screen
    // opens without choices.
    const QString relnr = s_.overdracht.DialoogContext.trimmed();
    if (!relnr.isEmpty())
        zetPreset(relnr);
}

void frmRelatiesOverzicht::BlokkeerSelectie()
{
    for (int i = 0; i <= 7; ++i)
        ZetUit(Usercombo[std::size_t(i)]);
    for (QLineEdit* e : UserText)
        ZetUit(e);
    for (int i = 0; i <= 4; ++i)
        OverzichtCheck[std::size_t(i)]->setEnabled(false);
}

// Sets the screen to print one relation. The order of the steps matters, because the handlers
// called along the way reset or read other fields. An unknown number gives a message and leaves
// the screen without a preset.
void frmRelatiesOverzicht::zetPreset(const QString& relnr)
{
    const auto r = tabellen::LeesRelatie(s_.database(), relnr);
    if (!r) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("Er is een onverwachte fout opgetreden bij het zoeken naar de relatiegegevens"),
                  ui::vbInformation, QStringLiteral("Fout bij relatienummer : ") + relnr, this);
        return;
    }
    Usercombo[0]->setCurrentIndex(r->Relsoort == 1 ? 1 : 0);
    Usercombo[1]->setCurrentIndex(1);
    // This handler clears the sort order, so the order may only be set after it.
    overzichtGekozen();
    Usercombo[2]->setCurrentIndex(1);
    Usercombo[7]->setCurrentIndex(UitvoerPrinter);
    uitvoerGekozen();
    // The tick runs bereikAan, which picks the key filter by the sort order and makes the fields
    // writable. It therefore comes after the order and before the two texts.
    OverzichtCheck[0]->setChecked(true);
    UserText[0]->setText(relnr);
    UserText[1]->setText(relnr);
}

// Follows the range check box. Switched off, both texts are wiped, so Selectie can't pick up an
// old range. Switched on, the sort order decides which characters and what length fit.
void frmRelatiesOverzicht::bereikAan()
{
    const bool aan = OverzichtCheck[0]->isChecked();
    for (QLineEdit* e : UserText) {
        e->setReadOnly(!aan);
        ZetAchtergrond(e, aan ? Venster() : Knopvlak());
        if (aan) {
            // When the order has no input rule of its own, the key filter already on the field
            // stays in place.
            if (const auto b = BereikInvoerVoorVolgorde(Usercombo[2]->currentIndex(), s_.PositiesRelnr))
                installKeyFilter(s_, e, b->filter, b->maxLengte);
        } else {
            e->clear();
            installKeyFilter(s_, e, QString(), 0);
        }
    }
}

// Unticking also drops the chosen code, so ticking the box again starts without a choice.
void frmRelatiesOverzicht::codeFilter(int check)
{
    QComboBox* c = Usercombo[std::size_t(CodeCombo(check))];
    const bool aan = OverzichtCheck[std::size_t(check)]->isChecked();
    c->setEnabled(aan);
    ZetAchtergrond(c, aan ? Venster() : Knopvlak());
    if (!aan)
        c->setCurrentIndex(-1);
}

// The statistics overview has no sort order, so its combo is disabled. The order is cleared for
// the other overviews too, and has to be chosen again after each change of overview.
void frmRelatiesOverzicht::overzichtGekozen()
{
    const bool statistiek = Usercombo[1]->currentIndex() == SoortStatistiek;
    Usercombo[2]->setEnabled(!statistiek);
    ZetAchtergrond(Usercombo[2], statistiek ? Knopvlak() : Venster());
    Usercombo[2]->setCurrentIndex(-1);
}

// Form_Load leaves both buttons disabled. From the first choice exactly one of them works:
// cmdPrint for the printer and cmdExecute for the other outputs.
void frmRelatiesOverzicht::uitvoerGekozen()
{
    const bool printer = Usercombo[7]->currentIndex() == UitvoerPrinter;
    cmdExecute->setEnabled(!printer);
    cmdPrint->setEnabled(printer);
}

std::optional<Weigering> frmRelatiesOverzicht::totVerlaten() const
{
    return BereikWeigering(UserText[0]->text(), UserText[1]->text(), 0);
}

// Copies the screen without judging it. A combo without a choice gives index -1, which is left for
// the caller to check. Check box c goes to codes[c - 1], so box 1 fills entry 0.
OverzichtSelectie frmRelatiesOverzicht::Selectie() const
{
    OverzichtSelectie sel;
    sel.soort = Usercombo[0]->currentIndex();
    sel.overzicht = Usercombo[1]->currentIndex();
    sel.volgorde = Usercombo[2]->currentIndex();
    sel.uitvoer = Usercombo[7]->currentIndex();
    sel.bereik = OverzichtCheck[0]->isChecked();
    sel.van = UserText[0]->text();
    sel.tot = UserText[1]->text();
    for (int c = 1; c <= 5; ++c) {
        const QComboBox* combo = Usercombo[std::size_t(CodeCombo(c))];
        CodeFilter& f = sel.codes[std::size_t(c - 1)];
        f.aan = OverzichtCheck[std::size_t(c)]->isChecked();
        f.positie = combo->currentIndex();
        f.code = GetCodeComboValue(combo, -1);
        f.tekst = combo->currentText();
    }
    return sel;
}

// The selection is checked first, then written to the session, and for CSV output a file is opened
// with its heading line before the recap form starts. Any failure with the file ends the method
// before that form opens.
void frmRelatiesOverzicht::cmdExecute_Click()
{
    const OverzichtSelectie sel = Selectie();
    if (const auto w = ControleerUitvoeren(sel)) {
        ToonWeigering(s_, this, *w);
        return;
    }
    VulDialoogVelden(s_.overdracht.DialoogVelden, sel);
    // The error reporter takes a pointer to an exception, so the plain text of a file error is
    // wrapped in one.
    auto melden = [this](const QString& fout) {
        const std::runtime_error e(fout.toStdString());
        MeldOnverwachteFout(s_, this)(&e);
    };
    // Stays empty for the other outputs, and is tested at the end to see whether there is a file
    // to clean up.
    std::shared_ptr<CsvBestand> csv;
    int nummer = 0;
    if (sel.uitvoer == UitvoerCsv) {
        const QString pad = KiesCsvBestand(s_, this);
        // No file chosen means the user backed out, so the method stops without a message.
        if (pad.trimmed().isEmpty())
            return;
        // The file goes under a temporary name: the recap renames it into place at the end
        // of its run, so an earlier file of that name stays until then.
        csv = std::make_shared<CsvBestand>();
        QString fout;
        if (!csv->open(pad, &fout)) {
            melden(fout);
            return;
        }
        csv->regel(RelatieCsvTitels());
        if (!csv->goed()) {
            melden(csv->fout());
            return;
        }
        // Finds the lowest free number from 1. With 1 and 2 in use, the count is 1, 1 and then 0,
        // and the loop stops with nummer at 3.
        while (s_.overdracht.OpenBestanden.count(++nummer))
            ;
        s_.overdracht.OpenBestanden[nummer] = csv;
        // The number is the key of the file in OpenBestanden, passed on as text. It is written
        // after VulDialoogVelden has filled the fields.
        s_.overdracht.DialoogVelden[25] = QString::number(nummer);
    }
    // The clean-up below counts on the recap being finished when this call returns.
    shell::OpenFormulier(s_, QStringLiteral("frmRelatiesRecap"), this);
    if (csv) {
        // Frees the number for a later file. The local csv still holds the object, so a file that
        // the recap left open can be closed here and a failure reported.
        s_.overdracht.OpenBestanden.erase(nummer);
        QString fout;
        if (csv->isOpen() && !csv->sluit(&fout))
            melden(fout);
    }
}

void frmRelatiesOverzicht::cmdPrint_Click()
{
    rapport_->selectie = Selectie();
    VulDialoogVelden(s_.overdracht.DialoogVelden, rapport_->selectie);
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

// Reads the screen again, so a print uses the choices as they are at this moment and not those of
// the last cmdPrint_Click.
void frmRelatiesOverzicht::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    rapport_->selectie = Selectie();
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// Both accept and reject of QDialog end here. Clearing the context keeps the next opening from
// presetting the relation of this one.
void frmRelatiesOverzicht::done(int r)
{
    s_.overdracht.DialoogContext.clear();
    QDialog::done(r);
}

} // namespace tv::relations
