/*
 * Shows the booked member lines of the linked administration in a list, optionally limited by
 * document number and by booking date, and opens the document of a line or prints the list.
 * Form_Load opens the member database through the session, and cmdExecute_Click picks it up there
 * by its status. Ticking a check box opens its pair of bounds, and a date bound switches between
 * an edit form while it has the focus and a display form after it. During a fill LijstBezig_ marks
 * the form as busy, because window events still run then and could start a second one.
 */
#include "members/frmSubadminOverzicht.h"
#include "common/Ledenkoppeling.h"

#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/LedenDatabase.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Selectievelden.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "members/SubadminOverzicht.h"
#include "members/SubadminOverzichtRapport.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/Documentlijst.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::members {

using namespace tv::common;

namespace {

// The member database the overview opened, or nullptr.
db::Database* OpenLedenDb(Session& s)
{
    // The status tells which of the two databases is open: 1 for Tiskel, 2 for Zorbel. With
    // another value the fill gets nullptr. The session keeps ownership of the database.
    if (s.koppeling.LedenDbStatus == 1)
        return s.koppeling.TiskelDatabase.get();
    if (s.koppeling.LedenDbStatus == 2)
        return s.koppeling.ZorbelDatabase.get();
    return nullptr;
}

} // namespace

// The model is made before the list and the report, which both take it, and Form_Load comes last
// because it closes the fields and buttons made here.
frmSubadminOverzicht::frmSubadminOverzicht(Session& s, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmSubadminOverzicht"));
    setWindowTitle(s_.MeldingTitel.isEmpty() ? ProductNaam : s_.MeldingTitel);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Label2_ = VetLabel(this, QString());
    Label2_->setObjectName(QStringLiteral("Label2"));
    hoofd->addWidget(Label2_);

    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* sel = new QGridLayout;
    const std::array<const char*, 2> bijschriften{"Boekstuk selectie vanaf:", "Datum selectie vanaf:"};
    // Row i holds check box i with its two bounds, fields 2i and 2i+1. Check_Click counts the
    // boxes from 1, hence the i + 1 in the object name and in the call.
    for (int i = 0; i < 2; ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(bijschriften[std::size_t(i)]), this);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        check_[std::size_t(i)] = c;
        sel->addWidget(c, i, 0);
        sel->addWidget(new QLabel(QStringLiteral("t/m:"), this), i, 2);
        connect(c, &QCheckBox::toggled, this, [this, i](bool aan) { handel("Check_Click", [&] { Check_Click(i + 1, aan); }); });
    }
    auto* regels = new Veldregels(s_, this);
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setMinimumWidth(TwipsNaarPixels(this, 1300));
        tekst_[std::size_t(i)] = e;
        // Even fields are the "from" bound in column 1, odd ones the "to" bound in column 3. Field
        // 3 lands in row 3 / 2 = 1, column 3.
        sel->addWidget(e, i / 2, i % 2 == 0 ? 1 : 3);
        // Only the date fields change form on entering and leaving. The document numbers are read
        // when the fill starts.
        if (i >= 2) {
            BijBinnenkomst(e, [this, i](bool) { handel("Usertext_GotFocus", [&] { Usertext_GotFocus(i); }); });
            regels->bijVerlaten(
                e,
                [this, i] {
                    std::optional<Weigering> w;
                    handel("Usertext_Validate", [&] { w = Usertext_Validate(i); });
                    return w;
                },
                [this](int veld) -> QWidget* { return tekst_[std::size_t(veld)]; });
        }
    }
    boven->addLayout(sel);
    boven->addStretch(1);

    auto* knoppen = new QVBoxLayout;
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    details_ = NieuweKnop(this, knoppen, "cmdDetails", QStringLiteral("S&pecificatie"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(details_, [this] { handel("cmdDetails_Click", [this] { cmdDetails_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });

    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);
    model_ = new RapportLijstModel(s_, SubadminKolommen(), this);
    model_->zetVasteVinkjes();
    lijst_ = NieuweRapportLijst(this, "lvwSub", model_);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 10300), TwipsNaarPixels(this, 4000));
    midden->addWidget(lijst_, 1);
    midden->addLayout(knoppen);
    connect(lijst_, &QAbstractItemView::clicked, this,
            [this] { handel("lvwSub_Click", [this] { reports::DocumentrijKlik(lijst_, *model_, details_); }); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this, [this] {
        handel("lvwSub_DblClick", [this] {
            // A double click on an empty list, or without a selected current row, does nothing.
            if (model_->aantal() > 0 && HuidigeRijGeselecteerd(lijst_)) {
                details_->setEnabled(true);
                cmdDetails_Click();
            }
        });
    });

    // The progress panel over the list while a fill reads.
    paneel_ = common::NieuwVoortgangsPaneel(this, progress_);

    rapport_ = std::make_unique<SubadminOverzichtRapport>(s_, *model_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

// Defined here because the header only forward declares SubadminOverzichtRapport, and the
// unique_ptr needs the complete type to delete it.
frmSubadminOverzicht::~frmSubadminOverzicht() = default;

// Leaves the form with closed bounds, nothing to print and no details; a check box or "&Uitvoeren"
// is the first step.
void frmSubadminOverzicht::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    // When both links are on, Zorbel decides the title, since it is tested first.
    Label2_->setText(s_.koppeling.ZorbelKoppeling   ? QStringLiteral("Overzicht geboekte bedragen in de vvb-administratie van Zorbel")
                     : s_.koppeling.TiskelKoppeling ? QStringLiteral("Overzicht geboekte bedragen in de vvb-administratie van Tiskel")
                                          : QStringLiteral("Geen overzicht geboekte bedragen in de vvb-administratie mogelijk!"));
    printen_->setEnabled(false);
    details_->setEnabled(false);
    // Each bound starts closed until its check box opens it. Fields 0 and 1 take digits up to the
    // length of a document number, fields 2 and 3 a date.
    for (int i = 0; i < 4; ++i) {
        QLineEdit* e = tekst_[std::size_t(i)];
        ZetVeldOpen(e, false);
        if (i < 2)
            installKeyFilter(s_, e, QStringLiteral("numeriek"), s_.PositiesBoeknr);
        else
            installDatumFilter(s_, e); // typed with dashes too, as every date field
    }
    // Without any booked lines there is nothing to select. The bounds, the print and the details
    // are closed already, so only closing the form is left.
    if (!tabellen::HeeftSubadministratieRegels(s_.database())) {
        execute_->setEnabled(false);
        for (QCheckBox* c : check_)
            c->setEnabled(false);
    }
    LijstBezig_ = false;
    // The outcome is not looked at here: cmdExecute_Click goes by LedenDbStatus at the moment it
    // fills.
    OpenLedenDatabase(s_, LedenProfiel::Overzicht(), this);
    SetDefaultPointer();
}

// Opens or closes the two bounds of check box i. Both are emptied either way, so a bound typed
// earlier does not come back when the box is ticked again.
void frmSubadminOverzicht::Check_Click(int i, bool aan)
{
    // Box 1 gives fields 0 and 1, box 2 gives fields 2 and 3. Clearing "bewerkvorm" keeps
    // Usertext_Validate from checking the emptied field.
    for (int v : {2 * (i - 1), 2 * (i - 1) + 1}) {
        QLineEdit* e = tekst_[std::size_t(v)];
        e->clear();
        e->setProperty("bewerkvorm", false);
        ZetVeldOpen(e, aan);
    }
}

// Puts a date field in its edit form: the date it holds without separators, or today when it is
// empty. Usertext_Validate turns it back when the field is left.
void frmSubadminOverzicht::Usertext_GotFocus(int i)
{
    QLineEdit* e = tekst_[std::size_t(i)];
    if (e->isReadOnly())
        return;
    // Eight characters is the length of "ddmmyyyy"; Usertext_Validate sets the limit back to 11
    // for the display form.
    setKeyFilterMaxLengte(e, 8);
    e->setProperty("bewerkvorm", true);
    // The mark works once. It is taken off here, so the next time the field is entered it proposes
    // today again.
    if (e->property("datumTerug").toBool()) {
        // The focus came back after a refused date: the field stays empty.
        e->setProperty("datumTerug", false);
        return;
    }
    {
        // While the flag is up, Usertext_Validate returns at once, so a half-changed text is not
        // checked. The rollback restores the flag even when a conversion throws.
        const QScopedValueRollback opmaak(OpmaakBezig_, true);
        if (!e->text().isEmpty())
            e->setText(ParseDatum(e->text()));
        else
            e->setText(ConvertDatum(Vandaag(s_), false));
    }
    e->selectAll();
}

// A date that is no date is said and emptied, and the focus comes back to it once it has gone on.
std::optional<Weigering> frmSubadminOverzicht::Usertext_Validate(int i)
{
    QLineEdit* e = tekst_[std::size_t(i)];
    // Only a field in its edit form ("ddmmyyyy") is checked; a display date stands.
    if (OpmaakBezig_ || e->isReadOnly() || !e->property("bewerkvorm").toBool())
        return std::nullopt;
    // There are three outcomes: no value for a text that is no date, an empty text for an empty
    // field, which is allowed, and otherwise the date.
    const std::optional<QString> datum = LeesSelectieDatum(s_, e->text());
    if (!datum) {
        // Tells Usertext_GotFocus that the field was just refused; without it today's date would
        // be filled in where the refused one was emptied.
        e->setProperty("datumTerug", true);
        return Weigering{.melding = GeenBoekingsdatumTekst, .veld = i, .legen = {i}, .verder = true};
    }
    const QScopedValueRollback opmaak(OpmaakBezig_, true);
    setKeyFilterMaxLengte(e, 11);
    e->setProperty("bewerkvorm", false);
    if (datum->isEmpty()) {
        e->clear();
    } else {
        // The field shows the formatted date, while the stored form goes to HoudDatum.
        // cmdExecute_Click reads the bound with VeldDatum and not from the text shown.
        const QString opslag = ConvertDatum(*datum, true);
        e->setText(FormatDatum(opslag).trimmed());
        HoudDatum(e, opslag);
    }
    return std::nullopt;
}

// Reads the bounds, empties the list and fills it again while the progress panel covers it. A
// wrong document number stops before the list is touched, so the earlier result then stays in
// view.
void frmSubadminOverzicht::cmdExecute_Click()
{
    // The fill lets window events through, so a second click can arrive before the first fill is
    // done.
    if (LijstBezig_)
        return;
    SubadminSelectie sel;
    sel.boekstuk = check_[0]->isChecked();
    if (sel.boekstuk) {
        // The bounds are read afresh for every fill: an empty field is an open bound.
        for (int i : {0, 1}) {
            const BoekstukGrens g = LeesBoekstukGrens(tekst_[std::size_t(i)]->text());
            if (!g.geldig) {
                s_.MsgBox(GeenBoekstuknummerTekst, ui::vbExclamation, s_.MeldingTitel, this);
                tekst_[std::size_t(i)]->setFocus();
                return;
            }
            (i == 0 ? sel.BoekstukVan : sel.BoekstukTot) = g.waarde;
        }
    }
    sel.datum = check_[1]->isChecked();
    if (sel.datum) {
        // A date still in its edit form is converted first; one already in display form passes
        // Usertext_Validate unchanged. A refusal is shown, but does not stop the fill.
        for (int i : {2, 3}) {
            if (const std::optional<Weigering> w = Usertext_Validate(i))
                ToonWeigering(s_, this, *w, [this](int veld) -> QWidget* { return tekst_[std::size_t(veld)]; });
            (i == 2 ? sel.DatumVan : sel.DatumTot) = VeldDatum(tekst_[std::size_t(i)]);
        }
    }

    // However the fill ends, the form is idle again and can be closed.
    Run run(this, LijstBezig_, {.balk = progress_, .tussendoor = tussendoor, .achteraf = [this] {
                                    paneel_->hide();
                                    lijst_->setUpdatesEnabled(true);
                                    SetDefaultPointer();
                                }});
    // Comes after run is set up, because its closing step switches the updates on again, also when
    // the fill throws.
    lijst_->setUpdatesEnabled(false);
    model_->leeg();
    details_->setEnabled(false);
    printen_->setEnabled(false);
    paneel_->show();
    paneel_->raise();
    paneel_->repaint();
    run.pomp();
    progress_->setValue(0);

    SubadminVulling v = VulSubadminOverzicht(s_, OpenLedenDb(s_), s_.koppeling.LedenDbStatus, sel, [&](int procent) { run(procent); });
    // The rows are shown even when the member database gave an error; that error is reported after
    // them.
    model_->zet(std::move(v.rijen));
    printen_->setEnabled(model_->aantal() > 0);
    // The error was carried out of the fill as an exception pointer. Throwing it again is the way
    // to get at its text, and an exception not derived from std::exception passes through this
    // catch.
    if (v.ledenFout) {
        try {
            std::rethrow_exception(v.ledenFout);
        } catch (const std::exception& e) {
            MeldLedenDbFout(s_, e, this);
        }
    }
}

void frmSubadminOverzicht::cmdDetails_Click()
{
    reports::OpenDocumentDetails(s_, this, lijst_, *model_, QStringLiteral("Er is geen specificatie beschikbaar voor deze regel!"));
}

void frmSubadminOverzicht::cmdPrinten_Click() { printing::ToonAfdrukbeheer(s_, *rapport_, this); }

void frmSubadminOverzicht::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// The form is made anew for each opening and lives until exec() returns, so the bounds and the
// list start empty.
void OpenFrmSubadminOverzicht(Session& s, QWidget* parent)
{
    frmSubadminOverzicht f(s, parent);
    f.exec();
}

} // namespace tv::members
