/*
 * Spreads the amount of one journal-entry line over the open invoices of one relation. A search
 * fills the selection list, toonRij shows a relation and loads its invoices, and ToonFactuur shows
 * one invoice with a proposed amount. cmdOK_Click stores that amount, recomputes what is left and
 * reloads the invoices, so the next proposal starts from stored figures. The steps share
 * soortGetoond_, factuurGetoond_ and teBoeken_: the relation's kind must be known before its
 * invoices are read, and the amount left before an invoice is shown. The first booking ties the
 * dialog to its relation.
 */
#include "relations/frmJournaliseringSubAdmin.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "entry/JournaalRegel.h"
#include "entry/SubAdministratie.h"
#include "platform/ui/Ui.h"
#include "relations/JournaliseringSubAdmin.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::relations {

using namespace tv::common;

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The columns stand in the order in which ZoekRelaties fills the cells, so a change here needs the
// same change there. The name column gives up the width of the scroll bar.
std::vector<LijstKolom> selectieKolommen(const Session& s)
{
    // The names, addresses, towns and contacts stand whole (the list scrolls sideways).
    return {{QStringLiteral("Relatienr."), 975},
            {.kop = QStringLiteral("Bedrijfsnaam"), .breedte = 2220 - s.ScrollbalkBreedte, .naarInhoud = true},
            {.kop = QStringLiteral("Adres"), .breedte = 2715, .naarInhoud = true},
            {.kop = QStringLiteral("Woonplaats"), .breedte = 2025, .naarInhoud = true},
            {.kop = QStringLiteral("Contactpersoon"), .breedte = 1904, .naarInhoud = true},
            {QStringLiteral("Telefoon"), 1400}};
}

// The order must match the cells built in VulOpenstaandeFacturen. The widths add up to 7730 less
// the scroll bar, which fits in the 7900 twips the constructor gives the list.
std::vector<LijstKolom> factuurKolommen(const Session& s)
{
    return {{QStringLiteral("Factuurnr."), 1830 - s.ScrollbalkBreedte},
            {QStringLiteral("Factuurdatum"), 1400, true, true},
            {QStringLiteral("Factuurbedrag"), 1500, true, true},
            {QStringLiteral("Betaald bedrag"), 1500, true, true},
            {QStringLiteral("Saldo factuur"), 1500, true, true}};
}

} // namespace

// Does nothing when no entry line is found for the parent. The dialog keeps a reference to that
// line, and exec() holds this function until the dialog closes.
void OpenFrmJournaliseringSubAdmin(Session& s, QWidget* parent)
{
    if (auto* regel = entry::SubAdminRegelVan(s, parent)) {
        frmJournaliseringSubAdmin f(s, *regel, parent);
        f.exec();
    }
}

// Form_Load runs as the last step, because it fills fields, lists and buttons that are created
// here. The numbers passed to veld are the indexes in ut_ that the other methods use: 1 is the
// relation number, 15 to 18 describe the invoice and 19 is the amount to book.
frmJournaliseringSubAdmin::frmJournaliseringSubAdmin(Session& s, entry::SubAdminRegelBron& regel, QWidget* parent)
    : SubAdminZoekDialoog(s, regel, "frmJournaliseringSubAdmin", QStringLiteral("Verwerken in subadministratie"), parent)
{
    setFixedSize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 9300));
    blok("lblZoeken", QStringLiteral("Zoeken naar relatiegegevens"), 120, 420);
    blok("lblResultaat", QStringLiteral("Resultaat zoekopdracht"), 120, 1080);
    blok("lblRelatiegegevens", QStringLiteral("Relatiegegevens"), 120, 3660);
    blok("lblFakturen", QStringLiteral("Openstaande facturen"), 120, 5160);
    blok("lblSpecificatie", QStringLiteral("Factuurspecificatie"), 8200, 5160);
    zoekblok({QStringLiteral("Bedrijfsnaam"), QStringLiteral("Relatienr."), QStringLiteral("Factuurnr.")},
             selectieKolommen(s_), 2200);

    adresPaneel(QStringLiteral("Bedrijfsnaam:"), 3960);
    label(QStringLiteral("Relatienr.:"), 5700, 3960);
    veld(1, 6900, 3960, 1500);
    bedragPaneel(QStringLiteral("Mutatie:"), 6900, 4290);

    fakturen_ = new RapportLijstModel(s_, factuurKolommen(s_), this);
    fakturen_->eersteKlikAflopend();
    lvwFakturen_ = NieuweRapportLijst(this, "lvwFakturen", fakturen_);
    PlaatsTwips(lvwFakturen_, 120, 5460, 7900, 3000);
    lvwFakturen_->installEventFilter(this);
    // This frame covers the invoice list when there is nothing to choose. It needs a filled
    // background, or the list underneath would show through.
    pictGeenFakturen_ = new QFrame(this);
    pictGeenFakturen_->setObjectName(QStringLiteral("pictGeenFakturen"));
    pictGeenFakturen_->setAutoFillBackground(true);
    {
        QPalette p = pictGeenFakturen_->palette();
        p.setColor(QPalette::Window, QColor(255, 254, 249));
        pictGeenFakturen_->setPalette(p);
    }
    auto* lblGeen = new QLabel(QStringLiteral(" Er zijn geen openstaande facturen aangetroffen "), pictGeenFakturen_);
    lblGeen->setObjectName(QStringLiteral("lblGeenFakturen"));
    PlaatsTwips(lblGeen, 120, 120, 6000, 285);
    pictGeenFakturen_->hide();

    label(QStringLiteral("Factuurnr.:"), 8200, 5460);
    veld(15, 9500, 5460, 1780);
    label(QStringLiteral("Factuurdatum:"), 8200, 5790);
    veld(16, 9500, 5790, 1780);
    label(QStringLiteral("Factuurbedrag:"), 8200, 6120);
    veld(17, 9500, 6120, 1780);
    label(QStringLiteral("Factuursaldo:"), 8200, 6450);
    veld(18, 9500, 6450, 1780);
    lblRelatie_ = label(QStringLiteral("Ontvangen:"), 8200, 6900);
    lblRelatie_->setObjectName(QStringLiteral("lblRelatie"));
    veld(19, 9500, 6900, 1500);
    {
        QPalette p = ut_[19]->palette();
        p.setColor(QPalette::Text, Kleuren::Rood);
        ut_[19]->setPalette(p);
    }
    pictErrorIcon_ = new QLabel(this);
    pictErrorIcon_->setObjectName(QStringLiteral("pictErrorIcon"));
    pictErrorIcon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(16, 16));
    pictErrorIcon_->setToolTip(QStringLiteral(" Het ingegeven bedrag kan niet worden verwerkt... "));
    PlaatsTwips(pictErrorIcon_, 11020, 6900, 285, 285);
    pictErrorIcon_->hide();

    cmdOK_ = knop("cmdOK", QStringLiteral("&Boeking OK!"), 8200, 7400, 3080);
    cmdInvoerenFaktuur_ = knop("cmdInvoerenFaktuur", QStringLiteral("&Invoeren factuurgegevens..."), 120, 8700, 3000);
    cmdAnnuleren_ = knop("cmdAnnuleren", QStringLiteral("&Terug..."), 9800, 8700, 1480);

    // The display fields are locked on the button face; only the search text and the amount
    // take typing.
    vergrendel({1, 15, 16, 17, 18});
    for (int i : {16, 17, 18, 19})
        ut_[std::size_t(i)]->setAlignment(Qt::AlignRight);
    installKeyFilter(s_, ut_[19], QStringLiteral("bedrag"));
    // Typing takes the error mark away. textEdited fires for the user's edits only, not for a
    // setText from code.
    connect(ut_[19], &QLineEdit::textEdited, this, [this] { pictErrorIcon_->hide(); });
    auto* regels = new Veldregels(s_, this);
    // Rewrites the typed text as an amount when the field is left; text that cannot be read
    // becomes zero. Leaving is not refused here, since cmdOK_Click turns a zero down. A read-only
    // field is skipped, so that it stays empty while no invoice is shown.
    regels->bijVerlaten(ut_[19], [this]() -> std::optional<Weigering> {
        if (!ut_[19]->isReadOnly())
            ToonBedrag(s_, ut_[19], VeldBedrag(s_, ut_[19]).value_or(Currency()));
        return std::nullopt;
    });
    verbind([this] { cmdOK_Click(); });
    connect(lvwFakturen_, &QTableView::clicked, this, [this] { handel("lvwFakturen_Click", [this] { lvwFakturen_Click(); }); });
    BijToetsLos(lvwFakturen_, [this] { handel("lvwFakturen_Click", [this] { lvwFakturen_Click(); }); });
    regels->knop(cmdInvoerenFaktuur_, [this] { handel("cmdInvoerenFaktuur_Click", [this] { cmdInvoerenFaktuur_Click(); }); });

    handel("Form_Load", [this] { Form_Load(); });
}

void frmJournaliseringSubAdmin::Form_Load()
{
    laadRegel(
        [this] {
            // Both values must be set before zetTeBoeken, which calculates with them. Trimming and
            // upper-casing make " d" and "D" count as the same side.
            dc_ = regel_.DCTekst().trimmed().toUpper();
            soort_ = GetRelatiesoort(regel_.RekeningTekst());
            zetTeBoeken();
            WisFactuurSpecificatie();
        },
        [this] { ZoekRelaties(true); },
        [this] {
            // With one relation found that has open invoices the focus goes to the invoice list
            // (mode 1). In the other cases it goes to the search field.
            const int n = selectie_->aantal();
            ZetTabVolgorde(n == 0 ? 0 : n == 1 ? (fakturen_->aantal() > 0 ? 1 : 0) : 2);
        });
}

// Works out the amount still to book from what is stored for this entry line, not from a running
// total. It can therefore be called again after each booking.
void frmJournaliseringSubAdmin::zetTeBoeken()
{
    const Currency geboekt = entry::GetGeboektBedragSubAdmin(s_, regel_.GetBoekStukRecordTeller());
    teBoeken_ = SubAdminTeBoeken(mutatie_, geboekt, soort_, dc_);
    ut_[14]->setText(FormatBedrag(s_, teBoeken_));
}

// Fields 13 and 14 are left alone: 14 holds the amount still to book, which belongs to the entry
// line and must survive a search for another relation.
void frmJournaliseringSubAdmin::WisRelatiegegevens()
{
    fakturen_->leeg();
    for (int i = 10; i <= 19; ++i)
        if (i != 13 && i != 14)
            ut_[std::size_t(i)]->clear();
}

// Locks the amount field along with the display fields; OpenBedragVeld opens it again once there
// are invoices. The empty factuurGetoond_ makes cmdOK_Click return without booking.
void frmJournaliseringSubAdmin::WisFactuurSpecificatie()
{
    for (int i = 15; i <= 19; ++i) {
        ut_[std::size_t(i)]->clear();
        ut_[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(ut_[std::size_t(i)], Knopvlak());
    }
    factuurGetoond_.clear();
}

// Covers the list and switches booking off, since there is no invoice to put an amount on.
void frmJournaliseringSubAdmin::ToonGeenFakturen()
{
    const QRect g = lvwFakturen_->geometry();
    // The frame lies 15 twips inside the list on each side, so that the list's border stays
    // visible. The minimum of 1 covers a scale at which 15 twips round to 0 pixels: with d = 1 a
    // list 500 pixels wide gets a frame of 498.
    const int d = std::max(1, TwipsNaarPixels(this, 15));
    pictGeenFakturen_->setGeometry(g.x() + d, g.y() + d, g.width() - 2 * d, g.height() - 2 * d);
    pictGeenFakturen_->raise();
    pictGeenFakturen_->show();
    cmdOK_->setEnabled(false);
}

// Leaves the booking button as it is; ToonFactuur enables it once an invoice is really shown.
void frmJournaliseringSubAdmin::VerbergGeenFakturen()
{
    pictGeenFakturen_->hide();
}

// Must run before ToonFactuur, because the clear() here would wipe the proposal.
void frmJournaliseringSubAdmin::OpenBedragVeld()
{
    ut_[19]->setReadOnly(false);
    ut_[19]->clear();
    ZetAchtergrond(ut_[19], Venster());
}

// Everything of the previous relation is wiped before the search text is looked at. An empty text
// therefore leaves no old invoice that could still be booked on.
void frmJournaliseringSubAdmin::ZoekRelaties(bool automatisch)
{
    WisRelatiegegevens();
    WisFactuurSpecificatie();
    ToonGeenFakturen();
    const QString tekst = neemZoektekst();
    // Kept for VulOpenstaandeFacturen, which picks the invoice whose number equals the search
    // text.
    zoektekst_ = tekst;
    if (tekst.isEmpty())
        return;
    // A combo box without a choice reports -1; max turns that into 0, the first search key.
    const auto wijze =
        KiesZoekwijze(s_, automatisch, static_cast<SubAdminZoeksleutel>(std::max(0, UserCombo0_->currentIndex())), tekst);
    const std::vector<SubAdminRelatie> gevonden = ZoekSubAdminRelaties(s_.database(), wijze, tekst, soort_);
    std::vector<LijstRij> rijen;
    for (const SubAdminRelatie& r : gevonden) {
        LijstRij rij;
        rij.cellen = {LijstWaarde::tekst(r.relnr),      LijstWaarde::tekst(r.bedrijfsnaam), LijstWaarde::tekst(r.adres),
                      LijstWaarde::tekst(r.woonplaats), LijstWaarde::tekst(r.kontakt),      LijstWaarde::tekst(r.telefoon)};
        // The tag is what cmdOK_Click compares to find the relation's row again.
        rij.tag = r.relnr;
        rijen.push_back(std::move(rij));
    }
    toonGevonden(std::move(rijen));
}

// Ignored when the dialog is busy, when a booking has tied it to a relation, or when there is no
// search text.
void frmJournaliseringSubAdmin::pictLogo_Click()
{
    if (bezig_ || gebonden_ || ut_[0]->text().isEmpty())
        return;
    zoekEnToon([this] { ZoekRelaties(false); }, [this] {
        const int n = selectie_->aantal();
        // Several hits leave the choice to the user. A single hit with open invoices moves on to
        // the invoice list, and a single hit without them, or no hit, returns to the search field.
        if (n > 1) {
            ZetTabVolgorde(2);
        } else if (n == 1 && fakturen_->aantal() > 0) {
            ZetTabVolgorde(1);
            lvwFakturen_->setFocus(Qt::OtherFocusReason);
        } else {
            ZetTabVolgorde(0);
        }
    });
}

// The kind in soortGetoond_ has to be set before the invoices are loaded, because they are
// selected by it. Kind 0 is captioned as received and kind 1 as paid; another value keeps the
// caption as it stands. Booking stays off until an invoice is shown.
void frmJournaliseringSubAdmin::toonRij(const QString& relnr)
{
    if (const auto r = tabellen::LeesRelatie(s_.database(), relnr)) {
        ut_[10]->setText(r->bedrijfsnaam);
        ut_[11]->setText((r->Bedrijfsadres1.trimmed() + u' ' + r->bedrijfshuisnr.trimmed()).trimmed());
        ut_[12]->setText(r->Bedrijfswoonplaats);
        ut_[1]->setText(r->relnr);
        if (r->Relsoort == 0)
            lblRelatie_->setText(QStringLiteral("Ontvangen:"));
        else if (r->Relsoort == 1)
            lblRelatie_->setText(QStringLiteral("Betaald:"));
        soortGetoond_ = r->Relsoort;
    }
    cmdOK_->setEnabled(false);
    VulOpenstaandeFacturen(relnr);
}

// Reads the invoices anew from the database, so that after a booking the rows carry the stored
// amounts. When none are left, the specification is cleared and the list covered.
void frmJournaliseringSubAdmin::VulOpenstaandeFacturen(const QString& relnr)
{
    fakturen_->leeg();
    const std::vector<SubAdminFactuur> lijst = OpenstaandeFacturen(s_.database(), relnr, soortGetoond_);
    if (lijst.empty()) {
        WisFactuurSpecificatie();
        ToonGeenFakturen();
        return;
    }
    std::vector<LijstRij> rijen;
    QString onthouden;
    for (const SubAdminFactuur& f : lijst) {
        // The amounts as the list shows them, in cents.
        const Currency bedrag = OpCentenAfgerond(f.Faktuurbedrag);
        // Both amounts are rounded before they are subtracted, so that the three columns agree.
        // With 10.004 invoiced and 5.006 paid the row reads 10.00, 5.01 and 4.99, whereas rounding
        // the difference 4.998 would give 5.00.
        const Currency betaald = OpCentenAfgerond(f.betaald());
        LijstRij rij;
        rij.cellen = {LijstWaarde::tekst(f.Faktuurnr), LijstWaarde::datum(f.Faktuurdatum), LijstWaarde::bedrag(bedrag),
                      LijstWaarde::bedrag(betaald), LijstWaarde::bedrag(bedrag - betaald)};
        rij.tag = f.Faktuurnr;
        if (f.Faktuurnr == zoektekst_)
            onthouden = f.Faktuurnr;
        rijen.push_back(std::move(rij));
    }
    fakturen_->zet(std::move(rijen));
    VerbergGeenFakturen();
    OpenBedragVeld();
    // A single invoice is chosen at once. With more, the one named by the search text is chosen,
    // or else the first in the list.
    if (fakturen_->aantal() == 1) {
        lvwFakturen_->selectRow(0);
        ToonFactuur(fakturen_->rij(0).tag);
    } else {
        kiesFactuurRij(onthouden.isEmpty() ? fakturen_->rij(0).tag : onthouden);
    }
    // The search text proved to be an invoice number, so the combo box is set to that key,
    // whichever key it showed.
    if (!onthouden.isEmpty())
        UserCombo0_->setCurrentIndex(int(SubAdminZoeksleutel::Factuurnr));
}

// Looks the row up by its tag. If the invoice is no longer in the list, nothing changes and the
// choice made by VulOpenstaandeFacturen stands.
void frmJournaliseringSubAdmin::kiesFactuurRij(const QString& faktuurnr)
{
    for (int i = 0; i < fakturen_->aantal(); ++i) {
        if (fakturen_->rij(i).tag == faktuurnr) {
            lvwFakturen_->selectRow(i);
            ToonFactuur(faktuurnr);
            return;
        }
    }
}

// Reads the invoice again instead of using the list's row. Booking is off from the start and comes
// back only when all fields are filled, so an invoice that is no longer found cannot be booked on
// from here.
void frmJournaliseringSubAdmin::ToonFactuur(const QString& faktuurnr)
{
    const QString relnr = ut_[1]->text();
    cmdOK_->setEnabled(false);
    const auto f = OpenstaandeFactuur(s_.database(), relnr, soortGetoond_, faktuurnr);
    if (!f)
        return;
    factuurGetoond_ = f->Faktuurnr;
    ut_[15]->setText(f->Faktuurnr);
    ut_[16]->setText(FormatDatum(f->Faktuurdatum));
    ut_[17]->setText(FormatBedrag(s_, f->Faktuurbedrag));
    const Currency saldo = OpCentenAfgerond(f->Faktuurbedrag - f->betaald());
    ut_[18]->setText(FormatBedrag(s_, saldo));
    // The proposal depends on teBoeken_ as well as on the balance, so zetTeBoeken has to run
    // before this after each booking.
    ToonBedrag(s_, ut_[19], SubAdminVoorstel(teBoeken_, saldo));
    cmdOK_->setEnabled(true);
}

void frmJournaliseringSubAdmin::lvwFakturen_Click()
{
    if (fakturen_->aantal() == 0 || !HuidigeRijGeselecteerd(lvwFakturen_))
        return;
    ToonFactuur(fakturen_->rij(lvwFakturen_->currentIndex().row()).tag);
}

void frmJournaliseringSubAdmin::cmdOK_Click()
{
    if (factuurGetoond_.isEmpty())
        return;
    // The amount as the field shows it, in cents.
    const Currency bedrag = OpCentenAfgerond(VeldBedrag(s_, ut_[19]).value_or(Currency()));
    // Compared as formatted text, so an amount that would display as zero is refused too.
    // Unreadable or empty input ends up here as well, because value_or made it zero.
    if (FormatBedrag(s_, bedrag) == FormatBedrag(s_, Currency())) {
        pictErrorIcon_->show();
        eersteFocus_ = true;
        ut_[19]->setFocus(Qt::OtherFocusReason);
        ut_[19]->selectAll();
        return;
    }
    const QString relnr = ut_[1]->text();
    // A copy, because the reload below replaces factuurGetoond_ with the invoice it chooses, while
    // kiesFactuurRij still needs the one just booked.
    const QString faktuurnr = factuurGetoond_;
    // From the first booking on, the dialog stays with the relation shown.
    if (!gebonden_) {
        LockWindow(lvwSelectie_);
        LijstRij gekozen;
        for (int i = 0; i < selectie_->aantal(); ++i)
            if (selectie_->rij(i).tag == relnr)
                gekozen = selectie_->rij(i);
        // The relation shown need not be in the selection list. Its row is then built from the
        // fields on screen, with contact and telephone left empty.
        if (gekozen.tag.isEmpty()) {
            gekozen.cellen = {LijstWaarde::tekst(relnr), LijstWaarde::tekst(ut_[10]->text()),
                              LijstWaarde::tekst(ut_[11]->text()), LijstWaarde::tekst(ut_[12]->text()),
                              LijstWaarde::tekst({}), LijstWaarde::tekst({})};
            gekozen.tag = relnr;
        }
        selectie_->zet({gekozen});
        lvwSelectie_->selectRow(0);
        LockWindow(nullptr);
        UserCombo0_->setCurrentIndex(int(SubAdminZoeksleutel::Relatienr));
        ut_[0]->setText(relnr);
        ut_[0]->setReadOnly(true);
        ZetAchtergrond(ut_[0], Knopvlak());
        UserCombo0_->setEnabled(false);
        pictLogo_->setEnabled(false);
        gebonden_ = true;
    }
    SubAdmBoeking b;
    b.sleutel = regel_.GetBoekStukRecordTeller();
    b.boekstukNr = regel_.GetBoekStukNr();
    b.relnr = relnr;
    b.faktuurnr = faktuurnr;
    b.relsoort = soortGetoond_;
    b.bedrag = bedrag;
    SaveSubAdmRegel(s_, b);
    // Comes after the save, so that the stored total includes this booking, and before the reload,
    // which bases its new proposal on the amount left.
    zetTeBoeken();
    // The invoice's row shows the booking; the invoice is shown again with a new proposal.
    VulOpenstaandeFacturen(relnr);
    kiesFactuurRij(faktuurnr);
    regel_.UpdateSubAdm(relnr);
}

// The property and the hand-over values are set before the form is opened and reset after it. The
// relation is then shown again, so that an invoice just entered appears in the list.
void frmJournaliseringSubAdmin::cmdInvoerenFaktuur_Click()
{
    const QString relnr = ut_[1]->text();
    // Invoice entry sees on its opener that it runs for the sub-administration.
    setProperty(SubadminInvoerActief, true);
    s_.overdracht.DialoogContext = relnr;
    s_.overdracht.DialoogVelden[0] = QString::number(soort_);
    s_.overdracht.DialoogVelden[99] = QString::number(soort_);
    s_.openForm(QStringLiteral("frmRelatiesFakturen"), this);
    setProperty(SubadminInvoerActief, false);
    // The relation number was a hand-over to invoice entry, not a search for later.
    s_.overdracht.DialoogContext.clear();
    if (!relnr.isEmpty())
        toonRij(relnr);
}

// Mode 1 puts the invoice part first; the other modes put the search part first. The first widget
// of the chain also gets the focus.
void frmJournaliseringSubAdmin::ZetTabVolgorde(int modus)
{
    QList<QWidget*> zoeken = {ut_[0], UserCombo0_, pictLogo_, lvwSelectie_, ut_[10], ut_[11], ut_[12], ut_[13], ut_[14]};
    QList<QWidget*> factuur = {lvwFakturen_, ut_[15], ut_[16], ut_[17], ut_[18], ut_[19], cmdOK_, cmdAnnuleren_};
    const QList<QWidget*> volgorde = modus == 1 ? factuur + zoeken : zoeken + factuur;
    // setTabOrder links two widgets at a time, so the 17 widgets need 16 calls, each starting
    // where the previous one ended.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    volgorde.front()->setFocus(Qt::OtherFocusReason);
}

// Return and Enter on the invoice list do the same as a click. The result true marks the key as
// handled.
bool frmJournaliseringSubAdmin::eigenToets(QObject* o, QKeyEvent* k)
{
    if (o == lvwFakturen_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        handel("lvwFakturen_Click", [this] { lvwFakturen_Click(); });
        return true;
    }
    return false;
}

} // namespace tv::relations
