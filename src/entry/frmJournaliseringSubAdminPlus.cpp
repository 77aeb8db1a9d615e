/*
 * Lets the user find a member and book an entry line on it: a search text fills the list, a shown
 * row fills the panel, and OK saves the booking. The base dialog supplies the line (regel_), its
 * amount (mutatie_) and the list; this code adds the queries, the fields and the date rules.
 * lidGetoond_ ties the halves together: toonRij sets it, and cmdOK_Click does nothing while it is
 * empty. datumGetypt_ does the same for entering and leaving the date field.
 */
#include "entry/frmJournaliseringSubAdminPlus.h"

#include "common/Kleuren.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/Schermschaal.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringSubAdminPlus.h"
#include "entry/SubAdministratie.h"
#include "platform/ui/Ui.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::entry {

using namespace tv::common;

void OpenFrmJournaliseringSubAdminPlus(Session& s, QWidget* parent)
{
    // Without a line source no dialog opens. The dialog takes the source by reference and exec()
    // blocks until it closes.
    if (auto* regel = SubAdminRegelVan(s, parent)) {
        frmJournaliseringSubAdminPlus f(s, *regel, parent);
        f.exec();
    }
}

frmJournaliseringSubAdminPlus::frmJournaliseringSubAdminPlus(Session& s, SubAdminRegelBron& regel, QWidget* parent)
    : SubAdminZoekDialoog(s, regel, "frmJournaliseringSubAdminPlus", QStringLiteral("Verwerken in subadministratie leden"),
                          parent)
{
    setFixedSize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 6900));
    blok("lblZoeken", QStringLiteral("Zoeken naar lidgegevens"), 120, 420);
    blok("lblResultaat", QStringLiteral("Resultaat zoekopdracht"), 120, 1080);
    blok("lblLidgegevens", QStringLiteral("Lidgegevens"), 120, 3660);
    // The widths add up to 11239 less the scroll bar, against a dialog width of 11400; the name
    // column alone gives up that room. ZoekLeden must fill its cells in this column order.
    zoekblok({QStringLiteral("Achternaam"), QStringLiteral("Lidnummer")},
             {{QStringLiteral("Lidnr."), 975},
              {QStringLiteral("Naam"), 2220 - s_.ScrollbalkBreedte},
              {QStringLiteral("Adres"), 2715},
              {QStringLiteral("Woonplaats"), 2025},
              {QStringLiteral("Banknr."), 1904},
              {QStringLiteral("Telefoon"), 1400}},
             2200);
    label(QStringLiteral("Lidnr.:"), 120, 3960);
    veld(1, 1400, 3960, 1500);
    adresPaneel(QStringLiteral("Naam:"), 4290);
    bedragPaneel(QStringLiteral("Ontvangen:"), 6900, 3960);
    label(QStringLiteral("Betaaldatum:"), 5700, 4620);
    Datumtext0_ = new QLineEdit(this);
    Datumtext0_->setObjectName(QStringLiteral("Datumtext0"));
    PlaatsTwips(Datumtext0_, 6900, 4620, 1500, 285);
    installDatumFilter(s_, Datumtext0_);
    cmdOK_ = knop("cmdOK", QStringLiteral("&Boeking OK!"), 6900, 6300, 2400);
    cmdAnnuleren_ = knop("cmdAnnuleren", QStringLiteral("&Terug..."), 9800, 6300, 1480);
    vergrendel({1});
    verbind([this] { cmdOK_Click(); });
    regels().bijBinnenkomst(Datumtext0_, [this](bool tab) { datumBinnen(tab); });
    regels().bijVerlaten(Datumtext0_, [this] { return datumVerlaten(); });
    handel("Form_Load", [this] { Form_Load(); });
}

void frmJournaliseringSubAdminPlus::Form_Load()
{
    laadRegel(
        [this] {
            // What is still open on the line: 100.00 with 40.00 already booked under its record
            // counter shows 60.00.
            teBoeken_ = mutatie_ - GetGeboektBedragSubAdmin(s_, regel_.GetBoekStukRecordTeller());
            ut_[14]->setText(FormatBedrag(s_, teBoeken_));
            Datumtext0_->setText(regel_.BoekingsdatumTekst());
        },
        [this] { ZoekLeden(true); }, [this] { zetTabVolgorde(); });
}

void frmJournaliseringSubAdminPlus::zetTabVolgorde()
{
    QList<QWidget*> volgorde;
    // One hit needs no choice from the list, so Tab goes from the search fields straight to the
    // date and the buttons. Otherwise the list comes first.
    if (selectie_->aantal() == 1)
        volgorde = {ut_[0], UserCombo0_, Datumtext0_, cmdOK_, cmdAnnuleren_, pictLogo_, lvwSelectie_};
    else
        volgorde = {ut_[0], UserCombo0_, pictLogo_, lvwSelectie_, Datumtext0_, cmdOK_, cmdAnnuleren_};
    // setTabOrder links two neighbours at a time, so seven widgets take six calls, made from front
    // to back.
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    pictLogo_->setFocusPolicy(Qt::TabFocus);
}

void frmJournaliseringSubAdminPlus::ZoekLeden(bool automatisch)
{
    // toonRij fills these fields with name, address and town. They are cleared before the
    // empty-text test, so an empty search wipes them too.
    for (int i : {10, 11, 12})
        ut_[std::size_t(i)]->clear();
    const QString tekst = neemZoektekst();
    if (tekst.isEmpty())
        return;
    // The combo index is cast straight to the search key, so its entries must stand in the order
    // of LedenZoeksleutel. Qt gives -1 when nothing is selected; max turns that into 0.
    const auto wijze =
        KiesLedenZoekwijze(s_, automatisch, static_cast<LedenZoeksleutel>(std::max(0, UserCombo0_->currentIndex())), tekst);
    const std::vector<EigenLid> leden = ZoekEigenLeden(s_.database(), wijze, tekst);
    std::vector<LijstRij> rijen;
    for (const EigenLid& l : leden) {
        LijstRij rij;
        rij.cellen = {LijstWaarde::tekst(l.Regnr),      LijstWaarde::tekst(l.naam),
                      LijstWaarde::tekst(l.adres),      LijstWaarde::tekst(l.Woonplaats),
                      LijstWaarde::tekst(ToonBankrekening(l.BankNr)), LijstWaarde::tekst(l.TelefoonNr)};
        // The tag carries the member number, the key by which toonRij reads a member.
        rij.tag = l.Regnr;
        // Struck-off members stand out in red and bold; they can be booked like any other.
        if (!l.actief()) {
            rij.kleur = Kleuren::Rood;
            rij.vet = true;
        }
        rijen.push_back(std::move(rij));
    }
    toonGevonden(std::move(rijen));
}

void frmJournaliseringSubAdminPlus::pictLogo_Click()
{
    if (bezig_ || ut_[0]->text().isEmpty())
        return;
    zoekEnToon([this] { ZoekLeden(false); }, [this] {
        if (selectie_->aantal() != 1)
            zetTabVolgorde();
    });
}

void frmJournaliseringSubAdminPlus::toonRij(const QString& regnr)
{
    // A member that can no longer be read leaves the panel, lidGetoond_ and the OK button as they
    // were.
    const auto l = LeesEigenLid(s_.database(), regnr);
    if (!l)
        return;
    ut_[10]->setText(l->naam);
    ut_[11]->setText(l->adres);
    ut_[12]->setText(l->Woonplaats);
    ut_[1]->setText(l->Regnr);
    lidGetoond_ = l->Regnr;
    cmdOK_->setEnabled(true);
}

void frmJournaliseringSubAdminPlus::datumBinnen(bool tab)
{
    // Set for an empty field as well, so that a date typed into it is checked on leaving.
    datumGetypt_ = true;
    const QString t = Datumtext0_->text();
    if (!t.isEmpty())
        Datumtext0_->setText(ParseDatum(t));
    // Arriving by Tab selects the whole date, so that typing replaces it.
    if (tab)
        Datumtext0_->selectAll();
    else
        Datumtext0_->deselect();
}

std::optional<Weigering> frmJournaliseringSubAdminPlus::datumVerlaten()
{
    if (!datumGetypt_)
        return std::nullopt;
    // Cleared first, so that leaving again without a new entry does not parse the display form as
    // typed input.
    datumGetypt_ = false;
    QString t = Datumtext0_->text();
    if (t.isEmpty())
        return std::nullopt;
    QString normaal;
    if (!CheckDatum(s_, t, normaal, true)) {
        // the field keeps the focus, empty, and what is typed next is checked again
        datumGetypt_ = true;
        return Weigering{.melding = {}, .legen = {-1}};
    }
    // Puts the checked date back from typing form into display form, the reverse of datumBinnen.
    ToonDatum(Datumtext0_, ConvertDatum(normaal, true));
    return std::nullopt;
}

void frmJournaliseringSubAdminPlus::cmdOK_Click()
{
    if (lidGetoond_.isEmpty())
        return;
    // The member shown, read again by its number.
    const auto lid = LeesEigenLid(s_.database(), lidGetoond_);
    if (!lid)
        return;
    EigenLidBoeking b;
    // The same record counter under which Form_Load looks up the amount already booked.
    b.sleutel = regel_.GetBoekStukRecordTeller();
    b.boekstukNr = regel_.GetBoekStukNr();
    b.regnr = lid->Regnr;
    b.lidsoort = lid->lidsoort;
    b.bedrag = mutatie_;
    b.jaar = s_.HuidigBoekjaar;
    b.grootboeknr = NumeriekeWaarde(regel_.RekeningNr());
    b.datumOntvangen = VeldDatum(Datumtext0_);
    SaveEigenLidRegel(s_, b);
    regel_.UpdateSubAdm(lid->Regnr);
    s_.overdracht.DialoogContext = QStringLiteral("cancel");
    sluiten_ = true;
    // The qualified call goes straight to QDialog, past overrides in the classes between. sluiten_
    // must be set before it.
    QDialog::accept();
}

} // namespace tv::entry
