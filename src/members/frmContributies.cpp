/*
 * Collects the data for a collective contribution run in one modal window, hands them to
 * MaakContributies and shows the outcome, after which the claims can be printed. Control follows a
 * fixed chain: Form_Load fills the lists and the proposed values, leaving the relation group list
 * checks what was entered, a complete set locks the input and enables the run button, and a
 * successful run enables the print button. The run reads its values straight from the widgets, so
 * the lock keeps the booked values equal to the checked ones. While a run is under way bezig_
 * keeps the window open.
 */
#include "members/frmContributies.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Invoervelden.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"
#include "common/Vensterstaat.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "members/ContributieKeuzes.h"
#include "members/ContributiesRapport.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::members {

using namespace tv::common;

namespace {

// The fields the chain locks once it passes.
constexpr int InvoerVelden[] = {0, 1, 2, 3, 4, 5, 6};

// The background changes together with the enabled state, so a field that is off takes the
// button-face colour and does not look like one that can be filled in.
void ZetBeschikbaar(QWidget* w, bool aan)
{
    w->setEnabled(aan);
    ZetAchtergrond(w, aan ? Venster() : Knopvlak());
}

// Read-only rather than disabled: the text of a locked field can still be selected and copied. The
// checks made in bouwVeldregels test isReadOnly(), so this flag also switches off the check on
// leaving the field.
void ZetSlot(QLineEdit* e, bool dicht)
{
    e->setReadOnly(dicht);
    ZetAchtergrond(e, dicht ? Knopvlak() : Venster());
}

} // namespace

// Widgets come first, then key filters, tab order and field rules; Form_Load runs last because it
// writes to the widgets made here. The numbers passed to veld, toon and lijst are the indexes by
// which the other methods find a field: texts 0 to 6 are input and 7 to 11 only show values; list
// 0 holds the journal, 1 the revenue account and 2 the relation group.
frmContributies::frmContributies(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmContributies"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Collectief aanmaken contributies bij relaties"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven, 1);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    auto* knoppen = new QVBoxLayout;
    boven->addLayout(links, 1);
    boven->addLayout(rechts, 1);
    boven->addLayout(knoppen);

    // The index must stay in step with ContributieVeld: veld(ContributieVeld) casts the enum value
    // to int and looks the field up in this same map.
    auto veld = [&](QWidget* ouder, int i) {
        auto* e = new QLineEdit(ouder);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext_[i] = e;
        return e;
    };
    // A field that only shows a value: read-only and without focus, so neither Tab nor a click
    // lands in it.
    auto toon = [&](QWidget* ouder, int i) {
        QLineEdit* e = veld(ouder, i);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ZetAchtergrond(e, Knopvlak());
        return e;
    };
    auto lijst = [&](QWidget* ouder, int i) {
        auto* c = new VergrendelCombo(ouder);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        Usercombo_[std::size_t(i)] = c;
        return c;
    };
    auto groep = [&](QBoxLayout* in, const QString& titel) {
        auto* g = new QGroupBox(titel, this);
        in->addWidget(g);
        return g;
    };
    // Each call takes the next free row, so the order of the calls is the order on the screen. A
    // widget on its own spans columns 1 and 2; with `naast`, as for the relation's number and
    // name, each gets one column.
    auto rij = [](QGridLayout* g, const QString& label, QWidget* w, QWidget* naast = nullptr) {
        const int r = g->rowCount();
        g->addWidget(new QLabel(label, w->parentWidget()), r, 0);
        g->addWidget(w, r, 1, 1, naast ? 1 : 2);
        if (naast)
            g->addWidget(naast, r, 2);
    };

    QGroupBox* gegevens = groep(links, QStringLiteral("Gegevens contributie"));
    auto* g1 = new QGridLayout(gegevens);
    rij(g1, QStringLiteral("Dagboek:"), lijst(gegevens, 0));
    rij(g1, QStringLiteral("Periodenummer:"), veld(gegevens, 0));
    rij(g1, QStringLiteral("Boekstuknummer:"), veld(gegevens, 1));
    rij(g1, QStringLiteral("Boekingsdatum:"), veld(gegevens, 2));
    rij(g1, QStringLiteral("Contributie factnr.:"), veld(gegevens, 3));
    rij(g1, QStringLiteral("Datum contributie:"), veld(gegevens, 4));
    rij(g1, QStringLiteral("Contributiebedrag:"), veld(gegevens, 5));
    links->addStretch(1);

    QGroupBox* opbrengst = groep(rechts, QStringLiteral("Opbrengstrekening contributie"));
    auto* g2 = new QGridLayout(opbrengst);
    rij(g2, QStringLiteral("Rekeningnr.:"), lijst(opbrengst, 1));
    QGroupBox* omschrijving = groep(rechts, QStringLiteral("Omschrijving t.b.v. journaalpost"));
    auto* g3 = new QGridLayout(omschrijving);
    rij(g3, QStringLiteral("Omschrijving:"), veld(omschrijving, 6));
    QGroupBox* relatiegroep = groep(rechts, QStringLiteral("Relatiegroep voor contributieberekening"));
    auto* g4 = new QGridLayout(relatiegroep);
    rij(g4, QStringLiteral("Relatiegroep:"), lijst(relatiegroep, 2));
    QGroupBox* laatst = groep(rechts, QStringLiteral("Laatst gebruikte factuurnummer"));
    auto* g5 = new QGridLayout(laatst);
    rij(g5, QStringLiteral("Factuurnummer:"), toon(laatst, 11));
    QGroupBox* verwerking = groep(rechts, QStringLiteral("Verwerkingsgegevens"));
    auto* g6 = new QGridLayout(verwerking);
    rij(g6, QStringLiteral("Relnr.:"), toon(verwerking, 7), toon(verwerking, 8));
    rij(g6, QStringLiteral("Totaal bedrag:"), toon(verwerking, 9));
    rij(g6, QStringLiteral("Aantal relaties verwerkt:"), toon(verwerking, 10));
    rechts->addStretch(1);

    cmdExecute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    installKeyFilter(s_, Usertext_[0], QStringLiteral("numeriek"), 2);
    installKeyFilter(s_, Usertext_[1], QStringLiteral("numeriek"), s_.PositiesBoeknr);
    installKeyFilter(s_, Usertext_[2], QStringLiteral("datum"), 8);
    installKeyFilter(s_, Usertext_[3], QStringLiteral("numeriek"), s_.PositiesFaktnr);
    installDatumFilter(s_, Usertext_[4]); // a date like the booking date: typed with dashes too
    installKeyFilter(s_, Usertext_[5], QStringLiteral("bedrag"), 10);
    installKeyFilter(s_, Usertext_[6], QString(), 30);

    // The order follows the entry of the data, not the layout: the relation group list comes after
    // all other input, because leaving it checks the rest and enables cmdExecute_.
    QWidget* volgorde[] = {Usercombo_[0], Usertext_[0], Usertext_[1], Usertext_[2], Usertext_[3], Usertext_[4],
                           Usertext_[5], Usercombo_[1], Usertext_[6], Usercombo_[2], cmdExecute_, cmdPrinten_, cmdClose_};
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // Through this predicate the rules can tell that a run is under way or that code is rewriting
    // a date field.
    regels_ = new Veldregels(s_, this, cmdClose_, [this] { return bezig_ || omzetten_; });
    bouwVeldregels();
    // The refusal leaves the handler through the captured `w`, which is still empty when
    // Usercombo_Validate does not get as far as a result.
    regels_->bijVerlaten(Usercombo_[2], [this] {
        std::optional<Weigering> w;
        handel("Usercombo_Validate", [&] { w = Usercombo_Validate(); });
        return w;
    });
    regels_->knop(cmdExecute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdPrinten_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    // The button takes the same way out as Escape and the close box, so the bezig_ test in
    // reject() holds for all three.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });

    rapport_ = std::make_unique<ContributiesRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

// Defined here because unique_ptr needs the complete types of the report and of Invoervelden to
// delete them, and the header only declares those.
frmContributies::~frmContributies() = default;

void frmContributies::reject()
{
    // A run under way cannot be closed.
    if (bezig_)
        return;
    QDialog::reject();
}

// A missing table turns the whole form off through AllesUit, but loading goes on, so the dates and
// the invoice number are still filled in, in disabled fields.
void frmContributies::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    cmdPrinten_->setEnabled(false);
    cmdExecute_->setEnabled(false);
    cmdClose_->setEnabled(true);
    db::Database& d = s_.database();
    const bool relaties = tabellen::HeeftRelaties(d);
    const bool rekeningen = tabellen::HeeftRekeningen(d);
    const bool dagboeken = tabellen::HeeftDagboeken(d);
    if (!relaties)
        AllesUit();
    if (rekeningen)
        VulResultaatrekeningen(s_, Usercombo_[1]);
    else
        AllesUit();
    // dagboeken_ has to keep the order of the list: cmdExecute_Click finds the journal's row by
    // the list's current index.
    if (dagboeken)
        dagboeken_ = VulVerkoopdagboeken(s_, Usercombo_[0], Usertext_[0], Usertext_[1]);
    else
        AllesUit();
    // Every field off, or no journal to choose: the person is told why, once the window is up.
    std::optional<QString> waarom = ContributiesOntbrekenTekst(relaties, rekeningen, dagboeken);
    // Missing tables go first; this text is used when the tables are there but hold no journal to
    // choose, and then the fields stay enabled.
    if (!waarom && dagboeken_.empty())
        waarom = GeenVerkoopdagboekTekst;
    // The timer fires once the event loop of exec() runs. The text is copied into the lambda
    // because `waarom` no longer exists by then.
    if (waarom)
        QTimer::singleShot(0, this, [this, tekst = *waarom] { s_.MsgBox(tekst, ui::vbInformation, ProductNaam, this); });
    FillCodeCombo(Usercombo_[2], CodeLijstPad(s_, QStringLiteral("relgrpkd.dat")), 99, false);
    Usercombo_[2]->setCurrentIndex(-1);
    const QString vandaag = FormatDatum(VoorgesteldeBoekdatum(s_));
    Usertext_[2]->setText(vandaag);
    Usertext_[4]->setText(vandaag);
    const QString faktnr = tabellen::LeesUserGegevens(d).FAKTNR;
    Usertext_[11]->setText(faktnr);
    // The proposal counts on from the last used number as a number, so leading zeros are not kept:
    // "0099" gives "100".
    Usertext_[3]->setText(QString::number(std::int64_t(leadingNumber(faktnr)) + 1));
    SetDefaultPointer();
}

// Also covers the fields that only show values. cmdExecute_ stays off as well: Form_Load has
// disabled it, and the list whose check would enable it can no longer be entered.
void frmContributies::AllesUit()
{
    for (int i = 0; i <= 11; ++i)
        ZetBeschikbaar(Usertext_[i], false);
    for (VergrendelCombo* c : Usercombo_)
        ZetBeschikbaar(c, false);
}

// Locks (or opens again) the fields the run books with.
void frmContributies::Vergrendel(bool aan)
{
    for (const int i : InvoerVelden)
        ZetSlot(Usertext_[i], aan);
    // The relation group list, index 2, stays open. Leaving it runs the check that sets the lock,
    // so another group can still be chosen afterwards.
    for (int i = 0; i < 2; ++i) {
        Usercombo_[std::size_t(i)]->setLocked(aan);
        ZetAchtergrond(Usercombo_[std::size_t(i)], aan ? Knopvlak() : Venster());
    }
}

// Each field with what entering it does (a date shows its digits; Tab selects the text) and
// what leaving it checks; the rules are in Contributies.h. A locked field is left without its
// check; Enter is the field's own (the default button).
void frmContributies::bouwVeldregels()
{
    using V = ContributieVeld;
    velden_ = std::make_unique<Invoervelden<V>>(*regels_);
    // `verder` starts as true, the value returned when the check gives none of its own.
    velden_->rondCheck([this](const std::function<bool()>& check) {
        bool verder = true;
        handel("Usertext_LostFocus", [&] { verder = check(); });
        return verder;
    });
    // A field without a check gets nullptr, not a wrapper around an empty std::function, because
    // calling that would throw bad_function_call.
    const auto regel = [this](V v, std::function<std::optional<Weigering>()> check) {
        QLineEdit* e = Usertext_.at(int(v));
        velden_->veld(v, e,
                      {.check = check ? std::function<std::optional<Weigering>()>(
                                            [e, check = std::move(check)] { return e->isReadOnly() ? std::nullopt : check(); })
                                      : nullptr,
                       .binnen = [this, v](bool tab) {
                           handel("Usertext_GotFocus", [this, v, tab] { veldBinnen(v, tab); });
                       },
                       .geenEnter = true});
    };
    const auto datum = [this](V v) {
        return [this, v] { return DatumveldVerlaten(s_, veld(v), true); };
    };
    // A start number or a description that is refused is said; the focus goes on.
    const auto verder = [](std::optional<Weigering> w, bool legen) {
        if (w) {
            w->verder = true;
            if (legen)
                w->legen = {-1};
        }
        return w;
    };
    regel(V::Periode, {});
    regel(V::BoekstukNr, {});
    regel(V::Boekingsdatum, datum(V::Boekingsdatum));
    // The last used number is read from the database at each check and not taken from field 11,
    // which shows it as it was when the form opened.
    regel(V::Faktuurnummer, [this, verder] {
        return verder(KeurStartnummer(veld(V::Faktuurnummer)->text(), tabellen::LeesUserGegevens(s_.database()).FAKTNR), true);
    });
    regel(V::Faktuurdatum, datum(V::Faktuurdatum));
    // Never refuses. Text that cannot be read becomes the zero amount, while an empty field stays
    // empty, so the completeness check can still see that nothing was entered.
    regel(V::Bedrag, [this]() -> std::optional<Weigering> {
        QLineEdit* e = veld(V::Bedrag);
        if (!e->text().trimmed().isEmpty())
            ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
        return std::nullopt;
    });
    regel(V::Omschrijving, [this, verder] { return verder(KeurOmschrijving(veld(V::Omschrijving)->text()), false); });
}

QLineEdit* frmContributies::veld(ContributieVeld v) const
{
    return Usertext_.at(int(v));
}

// A locked date keeps its written form: the check that would turn the digits back into a date is
// skipped for a read-only field.
void frmContributies::veldBinnen(ContributieVeld v, bool tab)
{
    QLineEdit* e = veld(v);
    if ((v == ContributieVeld::Boekingsdatum || v == ContributieVeld::Faktuurdatum) && !e->isReadOnly())
        DatumveldBinnen(e, omzetten_);
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// A list without a choice is passed on as an empty text, whatever its box shows. Of the relation
// group only the fact that one is chosen goes along; the run reads its code itself.
ContributieVelden frmContributies::velden() const
{
    ContributieVelden v;
    v.dagboek = Usercombo_[0]->currentIndex() >= 0 ? Usercombo_[0]->currentText() : QString();
    v.rekening = Usercombo_[1]->currentIndex() >= 0 ? Usercombo_[1]->currentText() : QString();
    v.periode = Usertext_.at(0)->text();
    v.boekstukNr = Usertext_.at(1)->text();
    v.boekingsdatum = Usertext_.at(2)->text();
    v.faktuurnummer = Usertext_.at(3)->text();
    v.faktuurdatum = Usertext_.at(4)->text();
    v.bedrag = Usertext_.at(5)->text();
    v.omschrijving = Usertext_.at(6)->text();
    v.groepGekozen = Usercombo_[2]->currentIndex() >= 0;
    return v;
}

// The first field still empty is said; the focus goes on.
std::optional<Weigering> frmContributies::Usercombo_Validate()
{
    if (std::optional<Weigering> w = ControleerContributieVelden(velden())) {
        w->verder = true;
        return w;
    }
    // The fields open again when the run finds the start number in use; in other cases the lock
    // lasts until the form closes.
    Vergrendel(true);
    cmdExecute_->setEnabled(true);
    return std::nullopt;
}

// Builds the order from the locked fields and handles three outcomes: a start number in use,
// another failure, and success. After success the run button stays off until the relation group
// list is left again with a complete set, so a second click cannot book the same run twice.
void frmContributies::cmdExecute_Click()
{
    SetBusyPointer();
    const std::optional<QString> opbrengst = RekeningnrVanKeuze(Usercombo_[1]->currentText());
    // The indexes are tested too, because an index of -1 would make dagboeken_.at() throw further
    // down.
    if (!opbrengst || Usercombo_[0]->currentIndex() < 0 || Usercombo_[2]->currentIndex() < 0) {
        SetDefaultPointer();
        s_.MsgBox(RekeningnrOnbekendMelding, ui::vbInformation, ProductNaam, this);
        return;
    }
    bezig_ = true;
    cmdExecute_->setEnabled(false);
    const tabellen::DagboekRij& j = dagboeken_.at(std::size_t(Usercombo_[0]->currentIndex()));
    ContributieOpdracht o;
    o.kop.dagboekKode = j.DagboekKode;
    o.kop.periode = int(NumeriekeWaarde(Usertext_[0]->text()));
    o.kop.boekstukNr = Usertext_[1]->text();
    o.kop.boekingsDatum = OpgeslagenDatum(Usertext_[2]->text());
    o.kop.omschrijving = Usertext_[6]->text();
    o.kop.boekjaar = s_.HuidigBoekjaar;
    o.dagboekReknr = j.GrootboekReknr;
    o.opbrengstReknr = *opbrengst;
    o.startnummer = Usertext_[3]->text();
    o.faktuurdatum = OpgeslagenDatum(Usertext_[4]->text());
    o.bedrag = VeldBedrag(s_, Usertext_[5]).value_or(Currency());
    o.relatiegroep = Usercombo_[2]->currentData().toInt();
    const ContributieRun r = MaakContributies(s_, o);
    bezig_ = false;
    SetDefaultPointer();
    // A locked field could not take another number, so the input is opened again. The run button
    // stays off: leaving the relation group list once more restores the lock and enables it.
    if (r.status == ContributieRun::Status::StartnummerGebruikt) {
        s_.MsgBox(r.melding, ui::vbInformation, ProductNaam, this);
        Usertext_[3]->clear();
        Vergrendel(false);
        FocusTerug(Usertext_[3]);
        return;
    }
    // The lock stays and the button comes back, so the same order can be tried again.
    if (!r.ok()) {
        s_.MsgBox(r.melding, r.icoon, s_.MeldingTitel, this);
        cmdExecute_->setEnabled(true);
        return;
    }
    Usertext_[7]->setText(r.laatsteRelnr);
    Usertext_[8]->setText(r.laatsteNaam);
    Usertext_[9]->setText(FormatBedrag(s_, r.totaal));
    Usertext_[10]->setText(QString::number(r.aantal));
    // Puts the next number ready in the locked field, so a following run for another group
    // continues the series.
    Usertext_[3]->setText(r.volgendNummer);
    // The report must have the bounds of this run before the print button is enabled.
    rapport_->eerste = r.eerste;
    rapport_->laatste = r.laatste;
    s_.MsgBox(r.melding, ui::vbInformation, ProductNaam, this);
    cmdPrinten_->setEnabled(true);
}

void frmContributies::cmdPrinten_Click()
{
    // These choices live in the session and may be left over from another report; entry 0 is kept.
    for (std::size_t i = 1; i < s_.venster.PrintKeuzes.size(); ++i)
        s_.venster.PrintKeuzes[i].clear();
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmContributies::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmContributies(Session& s, QWidget* parent)
{
    frmContributies f(s, parent);
    f.exec();
}

} // namespace tv::members
