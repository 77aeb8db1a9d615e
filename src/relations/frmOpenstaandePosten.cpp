/*
 * Shows the details of one relation with a list of its current or historical items, from which an
 * item can be specified or deleted and the list printed. The opener's data fills the thirteen
 * boxes first; after that box 12 supplies the relation number for queries, deletion and printing.
 * vul refills the list for both views and records in blnActueel which one is shown, so that the
 * print heading agrees with the rows. The kind of relation it finds, iRelsoort, decides whether a
 * specification can be opened.
 */
#include "relations/frmOpenstaandePosten.h"

#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/Schermschaal.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "relations/OpenstaandePostenRapport.h"
#include "relations/frmRelaties.h"
#include "shell/Dispatch.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::relations {

using namespace tv::common;

namespace {


} // namespace

// The relation register passes number, balance and limit from its own fields, but only when the
// call mode says so. Another opener, or the register in another mode, must carry the number in its
// property "RelatieNr"; without that property the number stays empty.
void OpenFrmOpenstaandePosten(Session& s, QWidget* parent)
{
    OpenstaandePostenAanroep a{.modus = s.overdracht.DialoogContext};
    if (auto* register_ = qobject_cast<frmRelaties*>(parent); register_ && a.modus == AanroepRelaties) {
        a.relnr = register_->usertext(0)->text();
        a.saldo = register_->usertext(1)->text();
        a.limiet = register_->usertext(2)->text();
    } else if (parent) {
        a.relnr = parent->property("RelatieNr").toString();
    }
    frmOpenstaandePosten f(s, std::move(a), parent);
    f.exec();
}

frmOpenstaandePosten::frmOpenstaandePosten(Session& s, OpenstaandePostenAanroep aanroep, QWidget* parent)
    : QDialog(parent), s_(s), aanroep_(std::move(aanroep))
{
    SetBusyPointer();
    bouw();
    // Comes after bouw, which creates the list model that the report is given by reference.
    rapport_ = std::make_unique<OpenstaandePostenRapport>(s_, *lijst);
    handel("Form_Load", [this] {
        // The boxes must be filled before VulActueel, because vul reads the relation number from
        // box 12.
        const RelatieVakken v = VulRelatieVakken(s_.database(), aanroep_, s_.overdracht.DialoogVelden);
        for (std::size_t i = 0; i < v.size(); ++i)
            UserText[i]->setText(v[i]);
        VulActueel();
    });
    // Repeated outside the handler, so that both buttons are off even if loading stopped before
    // vul reached them.
    cmdDetails->setEnabled(false);
    cmdActueel->setEnabled(false);
    SetDefaultPointer();
}

// Defined here because unique_ptr needs the complete report type to delete it.
frmOpenstaandePosten::~frmOpenstaandePosten() = default;

void frmOpenstaandePosten::bouw()
{
    setObjectName(QStringLiteral("frmOpenstaandePosten"));
    setWindowTitle(ProductNaam);
    auto plaats = [&](QWidget* w, int x, int y, int b, int h = 285) { PlaatsTwips(w, x, y, b, h); };
    VastFormulier(this, 9600, 7200);
    // A label stands 30 twips lower than the y it shares with its box, which brings its text level
    // with the text in the box.
    auto label = [this](const QString& tekst, int x, int y, bool kop = false) {
        return TwipsLabel(this, tekst, x, y + 30, kop);
    };
    label(QStringLiteral("Overzicht openstaande posten"), 180, 120, true);
    label(QStringLiteral("Relatiegegevens"), 180, 480, true);
    label(QStringLiteral("Openstaande posten"), 180, 3000, true);

    for (int i = 0; i < 13; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        e->setReadOnly(true);
        // The boxes only display: besides being read-only they take no focus, so the Tab key
        // passes them by.
        e->setFocusPolicy(Qt::NoFocus);
        ZetAchtergrond(e, Knopvlak());
        UserText[std::size_t(i)] = e;
    }
    // The left column: boxes 0 to 6; the right: 7, 8, 9, 12, 11 and 10.
    const std::array<std::pair<const char*, int>, 6> links{
        {{"Bedrijfsnaam:", 0}, {"Contactpersoon:", 1}, {"Adres:", 2}, {"Woonplaats:", 3}, {"E-mailadres:", 4},
         {"KvK-gegevens:", 5}}};
    int y = 840;
    for (const auto& [tekst, i] : links) {
        label(QString::fromUtf8(tekst), 180, y);
        plaats(UserText[std::size_t(i)], 1500, y, i == 5 ? 1300 : 3000);
        y += 330;
    }
    // 840 + 5 * 330 = 2490 is the row of box 5. That box ends at 1500 + 1300 = 2800, so this one
    // starts at 2880 and ends at 4500, level with the 3000-wide boxes above.
    plaats(UserText[6], 2880, 840 + 5 * 330, 1620);
    ZetTekstkleur(UserText[0], palette().color(QPalette::Highlight));
    const std::array<std::pair<const char*, int>, 6> rechts{
        {{"Telefoonnr.:", 7}, {"Mobielnr.:", 8}, {"Fax:", 9}, {"Relnr.:", 12}, {"Saldo:", 11}, {"Limiet:", 10}}};
    y = 840;
    for (const auto& [tekst, i] : rechts) {
        QLabel* l = label(QString::fromUtf8(tekst), 4800, y);
        if (i == 11) {
            Label14 = l;
            Label14->setObjectName(QStringLiteral("Label14"));
            // A QLabel has no clicked signal, so eventFilter catches the mouse release instead.
            Label14->installEventFilter(this);
        }
        plaats(UserText[std::size_t(i)], 6000, y, 1800);
        y += 330;
    }
    ZetTekstkleur(UserText[11], Kleuren::Rood);

    lijst = new RapportLijstModel(s_, OpenstaandePostenKolommen(s_.ScrollbalkBreedte), this);
    lijst->eersteKlikAflopend();
    lvwOpenstaand = NieuweRapportLijst(this, "lvwOpenstaand", lijst);
    plaats(lvwOpenstaand, 180, 3360, 9240, 3120);
    connect(lvwOpenstaand, &QTableView::clicked, this, [this] { lijstKlik(); });
    BijToetsLos(lvwOpenstaand, [this] { lijstKlik(); });
    connect(lvwOpenstaand, &QTableView::doubleClicked, this, [this] { handel("lvwOpenstaand_DblClick", [this] { Specificatie(); }); });

    auto knop = [&](const char* naam, const QString& tekst, int x) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(naam));
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // press it.
        b->setAutoDefault(false);
        plaats(b, x, 6660, 1215, 375);
        return b;
    };
    cmdActueel = knop("cmdActueel", QStringLiteral("&Actueel"), 180);
    cmdHistorie = knop("cmdHistorie", QStringLiteral("&Historie"), 1440);
    cmdDetails = knop("cmdDetails", QStringLiteral("Specificatie..."), 2700);
    cmdDelete = knop("cmdDelete", QStringLiteral("&Verwijderen"), 3960);
    cmdPrinten = knop("cmdPrinten", QStringLiteral("Af&drukken"), 6945);
    cmdClose = knop("cmdClose", QStringLiteral("&Sluiten"), 8205);
    cmdDelete->hide();
    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdActueel, [this] { handel("cmdActueel_Click", [this] { VulActueel(); }); });
    regels->knop(cmdHistorie, [this] { handel("cmdHistorie_Click", [this] { VulHistorie(); }); });
    regels->knop(cmdDetails, [this] { handel("cmdDetails_Click", [this] {
                    if (iRelsoort != 1)
                        Specificatie();
                }); });
    regels->knop(cmdDelete, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    regels->knop(cmdPrinten, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(cmdClose, [this] { reject(); });

    // Centred across, a quarter of the free height above it.
    if (QWidget* w = parentWidget() ? parentWidget()->window() : nullptr) {
        // Without a screen the rectangle is invalid and the window is not moved. With 1040 pixels
        // of free height and a window of 480, the rest is 560 and the window starts 140 from the
        // top.
        const QRect r = w->screen() ? w->screen()->availableGeometry() : QRect();
        if (r.isValid())
            move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 4);
    }
}

bool frmOpenstaandePosten::eventFilter(QObject* o, QEvent* e)
{
    if (o == Label14 && e->type() == QEvent::MouseButtonRelease) {
        // The delete is kept out of sight until the balance caption is clicked.
        cmdDelete->show();
        // The click only reveals the button, so the event still goes on to the label.
        return false;
    }
    return QDialog::eventFilter(o, e);
}

// Empties the list before the query, so that no rows of the other view remain if the query fails.
void frmOpenstaandePosten::vul(bool actueel)
{
    blnActueel = actueel;
    lijst->leeg();
    OpenstaandePostenVulling v =
        VulOpenstaandePosten(s_, s_.database(), UserText[12]->text(), actueel, s_.klok.vandaag());
    // The kind is optional in the result; when it is absent, the earlier value stays.
    if (v.relsoort)
        iRelsoort = *v.relsoort;
    lijst->zet(std::move(v.rijen));
    // After a refill the user has to choose a row again before details can be opened. The button
    // of the view now shown is switched off and the other one on.
    cmdDetails->setEnabled(false);
    cmdActueel->setEnabled(!actueel);
    cmdHistorie->setEnabled(actueel);
}

void frmOpenstaandePosten::VulActueel() { vul(true); }
void frmOpenstaandePosten::VulHistorie() { vul(false); }

// Enables the specification button once a row is really selected. Relations of kind 1 have no
// specification here, so for them it stays off.
void frmOpenstaandePosten::lijstKlik()
{
    if (lijst->aantal() > 0 && HuidigeRijGeselecteerd(lvwOpenstaand) && iRelsoort != 1)
        cmdDetails->setEnabled(true);
}

// A double click arrives here without passing the button's own test, so the selection and the kind
// are checked again.
void frmOpenstaandePosten::Specificatie()
{
    if (lijst->aantal() == 0 || !HuidigeRijGeselecteerd(lvwOpenstaand))
        return;
    common::Bijwerken();
    const LijstRij& r = lijst->rij(lvwOpenstaand->currentIndex().row());
    s_.overdracht.DialoogVelden[90] = r.tag;
    // The invoice is one of this relation's: the invoice view takes both keys.
    s_.overdracht.DialoogVelden[91] = UserText[12]->text();
    if (iRelsoort != 1)
        shell::OpenFormulier(s_, QStringLiteral("frmFaktuurSpecificatie"), this);
}

void frmOpenstaandePosten::cmdDelete_Click()
{
    if (lijst->aantal() == 0 || !HuidigeRijGeselecteerd(lvwOpenstaand))
        return;
    // A copy of the row, so that the item deleted is the one the question named, even if the list
    // changes while the message box is open.
    const LijstRij r = lijst->rij(lvwOpenstaand->currentIndex().row());
    // The second button, No, is the default, so a quick Enter deletes nothing.
    if (s_.MsgBox(VerwijderVraag(r.tag), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes)
        return;
    const PostVerwijdering uitkomst =
        VerwijderOpenstaandePost(s_.database(), UserText[12]->text(), r.id, Vandaag(s_));
    // Runs for either outcome, since an item that was no longer present should leave the list too.
    // It also switches a history view back to the current one.
    VulActueel();
    s_.MsgBox(uitkomst == PostVerwijdering::Verwijderd ? PostVerwijderdMelding : PostNietAanwezigMelding,
              ui::vbInformation, {}, this);
}

// Copies the heading from the boxes at the moment of printing. blnActueel comes from the last vul
// and so describes the rows now in the list.
void frmOpenstaandePosten::zetRapportKop()
{
    rapport_->kop = {.relnr = UserText[12]->text(),
                     .saldo = UserText[11]->text(),
                     .limiet = UserText[10]->text(),
                     .naam = UserText[0]->text(),
                     .kontakt = UserText[1]->text(),
                     .adres = UserText[2]->text(),
                     .woonplaats = UserText[3]->text(),
                     .telnr = UserText[7]->text(),
                     .faxnr = UserText[9]->text(),
                     .actueel = blnActueel};
}

void frmOpenstaandePosten::cmdPrinten_Click()
{
    zetRapportKop();
    printing::ToonAfdrukbeheer(s_, *rapport_, this);
}

// Sets the heading again, so that printing does not depend on cmdPrinten_Click having run first.
void frmOpenstaandePosten::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapportKop();
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::relations
