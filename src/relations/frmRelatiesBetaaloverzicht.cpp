/*
 * Shows one relation's payments of one book year in a modal dialog and lets the user print or
 * export them. The year box sets jaar_; the relation box and the search button lead to
 * ShowRelation, which fills the address boxes and has CollectPaymentHistory read the rows into
 * lijst_. Printing takes its data from that list and the boxes, so the paper follows the screen.
 * The search dialog gets its question and returns its answer through the session's handover
 * fields, which are filled before it opens and emptied afterwards.
 */
#include "relations/frmRelatiesBetaaloverzicht.h"

#include "common/CsvBestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/RecapRelaties.h"
#include "relations/RelatiesBetaaloverzicht.h"
#include "relations/RelatiesBetaaloverzichtRapport.h"
#include "relations/frmOrderRelgegevens.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace tv::relations {

using namespace tv::common;
using namespace tv::printing;

// The widgets come first, then the rules that refer to them. Form_Load runs last because it writes
// to the year box and switches buttons that must exist by then.
frmRelatiesBetaaloverzicht::frmRelatiesBetaaloverzicht(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmRelatiesBetaaloverzicht"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Historisch overzicht betalingen"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* links = new QVBoxLayout;
    boven->addLayout(links, 1);
    links->addWidget(VetLabel(this, QStringLiteral("Selectiecriteria")));
    auto* g = new QGridLayout;
    links->addLayout(g);
    for (int i = 0; i < 10; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        // Boxes 0 (year) and 1 (relation) take input. Boxes 2 to 9 display the relation found, and
        // without a focus policy Tab skips them.
        if (i >= 2) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        UserText_[std::size_t(i)] = e;
    }
    installKeyFilter(s_, UserText_[0], QStringLiteral("numeriek"), 4);
    installKeyFilter(s_, UserText_[1], QString(), 10);
    // Typed letters of the relation box become capitals.
    BijToets(UserText_[1], [](QObject* o, QKeyEvent* k) {
        const QString t = k->text();
        // For "a" a new key press with "A" is sent to the same box. That one is no longer
        // lower-case, so it passes this test and is not sent again. Returning true drops the
        // original "a", which would otherwise be typed as well.
        if (t.size() != 1 || !t.at(0).isLower())
            return false;
        QKeyEvent groot(QEvent::KeyPress, k->key(), k->modifiers(), t.toUpper(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(o, &groot);
        return true;
    });
    UserText_[1]->setToolTip(QStringLiteral("zoeken d.m.v. relnr. / naam of woonplaats"));
    QPalette rood = UserText_[2]->palette();
    rood.setColor(QPalette::Text, Kleuren::Rood);
    UserText_[2]->setPalette(rood);

    g->addWidget(new QLabel(QStringLiteral("Boekjaar:"), this), 0, 0);
    g->addWidget(UserText_[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Relatienr.:"), this), 1, 0);
    auto* nr = new QHBoxLayout;
    nr->addWidget(UserText_[1], 1);
    relaties_ = new QToolButton(this);
    relaties_->setObjectName(QStringLiteral("cmdRelaties"));
    relaties_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    nr->addWidget(relaties_);
    g->addLayout(nr, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Relatiesoort:"), this), 2, 0);
    g->addWidget(UserText_[2], 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Landcode:"), this), 3, 0);
    g->addWidget(UserText_[3], 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Bedrijfsnaam:"), this), 4, 0);
    g->addWidget(UserText_[4], 4, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Adres:"), this), 5, 0);
    g->addWidget(UserText_[5], 5, 1);
    g->addWidget(UserText_[6], 5, 2);
    g->addWidget(UserText_[7], 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Woonplaats:"), this), 7, 0);
    g->addWidget(UserText_[8], 7, 1);
    g->addWidget(UserText_[9], 7, 2);

    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    annuleren_ = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    exporteren_ = NieuweKnop(this, knoppen, "cmdExporteren", QStringLiteral("&Exporteren"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    hoofd->addWidget(VetLabel(this, QStringLiteral("Selectieresultaat")));
    lijst_ = new RapportLijstModel(s_, BetaalHistorieKolommen(), this);
    lvwRecap_ = NieuweRapportLijst(this, "lvwRecap", lijst_);
    // The header takes no clicks, so the grouped rows cannot be re-sorted by column.
    lvwRecap_->horizontalHeader()->setSectionsClickable(false);
    lvwRecap_->setMinimumSize(TwipsNaarPixels(this, 8700), TwipsNaarPixels(this, 3000));
    hoofd->addWidget(lvwRecap_, 1);

    // The year and the relation when left; a relation refused or searched for keeps the focus
    // and the click that took it does not act. "&Sluiten" leaves without the checks; Enter goes
    // on as Tab.
    regels_ = new Veldregels(s_, this, sluiten_);
    regels_->knop(printen_, handel.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels_->knop(annuleren_, handel.wikkel("cmdAnnuleren_Click", [this] { ClearSelection(); }));
    regels_->knop(exporteren_, handel.wikkel("cmdExporteren_Click", [this] { cmdExporteren_Click(); }));
    regels_->knop(sluiten_, [this] { reject(); });
    regels_->knop(relaties_, handel.wikkel("cmdRelaties_Click", [this] { cmdRelaties_Click(); }));
    regels_->bijVerlaten(UserText_[0], [this] { return handel.check("UserText_Validate", [this] { return Jaar_Validate(); }); });
    // A name typed opens the relation search.
    regels_->bijVerlatenMetVraag(UserText_[1], [this] { return handel.check("UserText_Validate", [this] { return Relatie_Validate(); }); });
    regels_->bijEnter(UserText_[0]);
    regels_->bijEnter(UserText_[1]);

    rapport_ = std::make_unique<RelatiesBetaaloverzichtRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

// Defined here and not in the header, because the unique_ptr to the report needs the complete
// report type to delete it and the header only declares that class.
frmRelatiesBetaaloverzicht::~frmRelatiesBetaaloverzicht() = default;

// Starts with the current year of the session clock and with printing and exporting off;
// CollectPaymentHistory switches those on once there are rows. If the database fails either check,
// the input boxes are shut off.
void frmRelatiesBetaaloverzicht::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    jaar_ = s_.klok.vandaag().year();
    UserText_[0]->setText(QString::number(jaar_));
    if (!tabellen::HeeftRelaties(s_.database()) || !tabellen::HeeftBetalingen(s_.database()))
        DisableSelection();
    SetDefaultPointer();
}

void frmRelatiesBetaaloverzicht::DisableSelection()
{
    for (QLineEdit* e : UserText_)
        e->setEnabled(false);
}

// Starts at box 1, so the year and jaar_ survive and the next relation is looked up for the same
// year.
void frmRelatiesBetaaloverzicht::ClearSelection()
{
    for (int i = 1; i < 10; ++i)
        UserText_[std::size_t(i)]->clear();
    lijst_->leeg();
    relnr_.clear();
}

// Keeps jaar_ usable whatever was typed. With a clock in 2024, a refused entry puts 2024 in both
// jaar_ and the box, and the refusal is still returned. The payments are not read again here; that
// happens when a relation is shown, for instance when the filled relation box is left.
std::optional<Weigering> frmRelatiesBetaaloverzicht::Jaar_Validate()
{
    std::optional<Weigering> w = JaarWeigering(UserText_[0]->text());
    jaar_ = w ? s_.klok.vandaag().year() : JaarVanTekst(UserText_[0]->text());
    if (w)
        UserText_[0]->setText(QString::number(jaar_));
    return w;
}

// The text and the index name go out in DialoogContext and FormOpdracht, and the chosen relation
// number comes back in DialoogVelden[99]. An empty choice, or a number that cannot be read from
// the database, gives false and leaves the screen as it was.
bool frmRelatiesBetaaloverzicht::zoekInDialoog(const QString& tekst, const QString& index)
{
    s_.overdracht.DialoogContext = tekst;
    s_.overdracht.FormOpdracht = index;
    // Empties the handover fields on each way out, also when the dialog or the database throws, so
    // that a form opened later does not find this search in them.
    struct Leeg {
        Session& s;
        ~Leeg()
        {
            s.overdracht.FormOpdracht.clear();
            s.overdracht.DialoogContext.clear();
        }
    } leeg{s_};
    if (!s_.openForm(QStringLiteral("frmOrderRelgegevens"), this))
        OpenFrmOrderRelgegevens(s_, this);
    s_.overdracht.FormOpdracht.clear();
    const QString gekozen = s_.overdracht.DialoogVelden[99].trimmed();
    // The answer is taken out once read; otherwise a later search that ends without a choice could
    // pick up this relation again.
    s_.overdracht.DialoogVelden[99].clear();
    if (gekozen.isEmpty())
        return false;
    const auto r = tabellen::LeesRelatie(s_.database(), gekozen);
    if (!r)
        return false;
    ShowRelation(*r);
    return true;
}

// True lets the focus leave the box. An empty box is accepted, so the user can get out without a
// relation. The order matters: the text is first tried as an existing number, then text that is
// not a number goes to the search dialog, and only a number is completed and tried once more
// before it is refused.
bool frmRelatiesBetaaloverzicht::Relatie_Validate()
{
    const QString t = UserText_[1]->text().trimmed();
    if (t.isEmpty())
        return true;
    const RelatieInvoerSoort soort = BepaalRelatieInvoer(s_, t);
    const common::Wachtpointer pijl;
    if (const auto r = tabellen::LeesRelatie(s_.database(), t)) {
        ShowRelation(*r);
        return true;
    }
    if (soort != RelatieInvoerSoort::Nummer) {
        if (zoekInDialoog(UserText_[1]->text(), ZoekIndexVan(soort))) {
            common::Bijwerken();
            UserText_[1]->selectAll();
        }
        // after the search the focus stays in the field
        return false;
    }
    // Reached only for a number that does not exist as typed. The completed form is optional, and
    // the relation must exist under it too.
    if (const auto aangevuld = AangevuldRelatienummer(s_, t))
        if (const auto r = tabellen::LeesRelatie(s_.database(), *aangevuld)) {
            ShowRelation(*r);
            return true;
        }
    SetDefaultPointer();
    return regels_->toon(Weigering{OnbekendRelatienummerMelding});
}

void frmRelatiesBetaaloverzicht::cmdRelaties_Click()
{
    if (!tabellen::HeeftRelaties(s_.database()))
        return;
    const QString t = UserText_[1]->text();
    // The number index is used only for a numeric text of full length. With PositiesRelnr at 5,
    // "12345" searches on PrimaryKey, while "123" goes out with an empty index name. An empty box
    // is sent as "*".
    const QString index =
        t.size() == s_.PositiesRelnr && IsNumeriek(s_, t, false) ? QStringLiteral("PrimaryKey") : QString();
    zoekInDialoog(t.isEmpty() ? QStringLiteral("*") : t, index);
    UserText_[1]->selectAll();
    UserText_[1]->setFocus(Qt::OtherFocusReason);
    SetDefaultPointer();
}

void frmRelatiesBetaaloverzicht::ShowRelation(const tabellen::RelatieRij& r)
{
    // relnr_ must be set before CollectPaymentHistory, which reads the payments by it.
    relnr_ = r.relnr;
    UserText_[1]->setText(r.relnr);
    UserText_[4]->setText(JoinVoorvoegsel(r.bedrijfsnaam).trimmed());
    UserText_[5]->setText(JoinVoorvoegsel(r.Bedrijfsadres1).trimmed());
    UserText_[6]->setText(r.bedrijfshuisnr.trimmed());
    UserText_[8]->setText(FormatPostcode(r.Bedrijfspostkode));
    UserText_[9]->setText(r.Bedrijfswoonplaats.trimmed());
    UserText_[2]->setText(r.Relsoort == 0   ? QStringLiteral("Debiteur")
                          : r.Relsoort == 1 ? QStringLiteral("Crediteur")
                                            : QStringLiteral("onbekend"));
    // Has to stay last: without payments it clears the boxes again, and anything filled in after
    // it would remain on screen without a relation.
    CollectPaymentHistory();
}

// Reads the rows for relnr_ and jaar_ and lets the two output buttons follow the result. Without
// rows the user gets a message and the selection is cleared, so a relation without payments in
// this year does not stay on screen.
void frmRelatiesBetaaloverzicht::CollectPaymentHistory()
{
    lijst_->zet(BetaalHistorieRijen(s_, s_.database(), relnr_, jaar_));
    const bool rijen = lijst_->aantal() > 0;
    printen_->setEnabled(rijen);
    exporteren_->setEnabled(rijen);
    if (!rijen) {
        SetDefaultPointer();
        s_.MsgBox(GeenBetalingenMelding, ui::vbInformation, GeenBetalingenTitel, this);
        ClearSelection();
    }
}

// The report object lives as long as the dialog, so it is filled again before each print;
// otherwise it would still carry the heading of the relation printed before.
void frmRelatiesBetaaloverzicht::zetRapport()
{
    RelatiesBetaaloverzichtRapport& r = *rapport_;
    r.lijst = lijst_;
    r.jaar = jaar_;
    r.relnr = UserText_[1]->text();
    r.soort = UserText_[2]->text();
    r.naam = UserText_[4]->text();
    r.adres = UserText_[5]->text();
    r.huisnr = UserText_[6]->text();
    r.postcode = UserText_[8]->text();
    r.woonplaats = UserText_[9]->text();
}

void frmRelatiesBetaaloverzicht::cmdPrinten_Click()
{
    zetRapport();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

// Fills the report itself and does not rely on cmdPrinten_Click having run just before.
void frmRelatiesBetaaloverzicht::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapport();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmRelatiesBetaaloverzicht::cmdExporteren_Click()
{
    ExporteerLijstNaarCsv(s_, this, exporteren_, BetaalHistorieExportRegels(*lijst_));
}

void OpenFrmRelatiesBetaaloverzicht(Session& s, QWidget* parent)
{
    frmRelatiesBetaaloverzicht f(s, parent);
    f.exec();
}

} // namespace tv::relations
