/*
 * Builds two year-based removal screens, one for invoice history lines and one for settled open
 * items with their payments. The base constructor lays out the form from a list of count labels
 * and ties the execute button to the virtual uitvoeren(). Each derived constructor then fills the
 * counts, and its uitvoeren() turns the typed year into a removal inside a Run and reports the
 * numbers afterwards. The flag bezig_, handed to Run, is what makes closing and a second start be
 * refused while a removal is going on.
 */
#include "invoicing/frmFaktuurOpschoning.h"

#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "invoicing/FaktuurOpschoning.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// Stands in the "removed" boxes from opening on, and stays there when a run removes nothing.
const QString Geen = QStringLiteral("Geen");

} // namespace

// Everything is placed from the number of tellers, so a derived screen only supplies labels. The
// name passed in must start with a three-character prefix, because mid(3) drops it for the
// handler: "frmRelatiesFaktuurReorg" becomes "RelatiesFaktuurReorg".
JaarOpschoning::JaarOpschoning(Session& s, QWidget* parent, const char* naam, const QString& kop, const char* uitvoerNaam,
                               const std::vector<QString>& tellers)
    : QDialog(parent), s_(s), handel(s, this, QString::fromLatin1(naam).mid(3))
{
    setObjectName(QString::fromLatin1(naam));
    setWindowTitle(ProductNaam);
    // The extra row is the year box. Two tellers give 3 rows, buttons at 900 + 1080 + 480 = 2460
    // and a form height of 3060; four tellers give 5 rows, 3180 and 3780.
    const int regels = int(tellers.size()) + 1;
    const int knopY = 900 + regels * 360 + 480;
    VastFormulier(this, 6600, knopY + 600);
    TwipsLabel(this, kop, 180, 120, true);
    TwipsLabel(this, QStringLiteral("Selectiegegevens"), 180, 540, true);
    std::vector<QString> labels{QStringLiteral("Tot en met welk jaar verwijderen:")};
    labels.insert(labels.end(), tellers.begin(), tellers.end());
    // Row i uses label i and becomes Usertext[i], so the order of tellers fixes the indexes that
    // the derived classes write to.
    for (int i = 0; i < regels; ++i) {
        TwipsLabel(this, labels[std::size_t(i)], 180, 930 + i * 360);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        PlaatsTwips(e, 3600, 900 + i * 360, 1200, 315);
        if (i > 0) {
            // The counts: locked, grey and passed over by the Tab key.
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            ZetAchtergrond(e, Knopvlak());
        }
        Usertext.push_back(e);
    }
    installKeyFilter(s_, Usertext[0], QStringLiteral("numeriek"), 4);
    TwipsLabel(this, QStringLiteral("Progressie:"), 180, 930 + regels * 360);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    PlaatsTwips(ProgressBar, 3600, 930 + regels * 360, 2800, 255);
    auto knop = [&](const char* n, const QString& t, int x) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(n));
        // In a QDialog an auto-default button can be pressed by Enter in a text field; switching
        // that off keeps Enter in the year box from starting a removal.
        b->setAutoDefault(false);
        PlaatsTwips(b, x, knopY, 1260, 375);
        return b;
    };
    cmdUitvoeren = knop(uitvoerNaam, QStringLiteral("&Uitvoeren"), 3780);
    cmdClose = knop("cmdClose", QStringLiteral("&Sluiten"), 5145);
    auto* regelsVan = new Veldregels(s_, this, cmdClose, [this] { return bezig_; });
    // Arriving by Tab selects the old year so that typing replaces it; any other way in drops the
    // selection.
    regelsVan->bijBinnenkomst(Usertext[0], [this](bool tab) {
        if (tab)
            Usertext[0]->selectAll();
        else
            Usertext[0]->deselect();
    });
    // The virtual call sits in a click handler, so it runs once the derived object is complete.
    // Called directly from this constructor it would hit the pure virtual.
    regelsVan->knop(cmdUitvoeren, [this] { handel("cmdUitvoeren_Click", [this] { uitvoeren(); }); });
    regelsVan->knop(cmdClose, [this] { reject(); });
}

// Both the close button and Escape come through here, so one test holds the dialog open during a
// run.
void JaarOpschoning::reject()
{
    if (bezig_)
        return;
    QDialog::reject();
}

void JaarOpschoning::closeEvent(QCloseEvent* e)
{
    // A close event counts as accepted unless told otherwise, so it is ignored explicitly while a
    // run is on.
    if (bezig_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// ---- the history lines

frmVerwijderenFaktuurHistorie::frmVerwijderenFaktuurHistorie(Session& s, QWidget* parent)
    : JaarOpschoning(s, parent, "frmVerwijderenFaktuurHistorie", QStringLiteral("Verwijderen van factuurhistorie gegevens"),
                     "cmdControleren", {QStringLiteral("Factuurregels aanwezig:"), QStringLiteral("Factuurregels verwijderd:")})
{
    // The base constructor has already made the boxes, in the order of the labels given above: 1
    // is the count present, 2 the count removed.
    handel("Form_Load", [this] {
        Wachtpointer z;
        SetFormLines(this);
        const std::int64_t n = tabellen::AantalFaktuurHistorie(s_.database());
        if (n == 0)
            DisableVerwijderen();
        Usertext[1]->setText(QString::number(n));
        Usertext[2]->setText(Geen);
    });
}

void frmVerwijderenFaktuurHistorie::DisableVerwijderen()
{
    Usertext[0]->setEnabled(false);
    Usertext[0]->setReadOnly(true);
    ZetAchtergrond(Usertext[0], Knopvlak());
    cmdUitvoeren->setEnabled(false);
}

void frmVerwijderenFaktuurHistorie::uitvoeren()
{
    // Drops a start that arrives while an earlier run is still going, so two removals never
    // overlap on this screen.
    if (bezig_)
        return;
    // An empty result means the text gave no usable year; the method then stops before the
    // database is touched.
    const std::optional<int> jaar = HistorieJaar(Usertext[0]->text());
    if (!jaar) {
        ToonWeigering(s_, this, {.melding = GeenJaarMelding, .icoon = ui::vbInformation}, Usertext[0]);
        return;
    }
    ProgressBar->setValue(0);
    // Declared outside the block so that the number outlives Run. If the removal throws, the lines
    // below the block are skipped and the count box keeps its text.
    std::int64_t weg = 0;
    {
        Run run(this, bezig_, {.uit = {cmdUitvoeren}, .balk = ProgressBar});
        weg = VerwijderFaktuurHistorie(s_.database(), *jaar);
        run(100);
    }
    // A run that removes nothing leaves the count as it was.
    if (weg > 0)
        Usertext[2]->setText(QString::number(weg));
    ProgressBar->setValue(100);
}

// ---- the settled open items

frmRelatiesFaktuurReorg::frmRelatiesFaktuurReorg(Session& s, QWidget* parent)
    : JaarOpschoning(s, parent, "frmRelatiesFaktuurReorg", QStringLiteral("Verwijderen van betaalde factuurgegevens"),
                     "cmdExecute",
                     {QStringLiteral("Facturen aanwezig:"), QStringLiteral("Facturen verwijderd:"),
                      QStringLiteral("Betalingen aanwezig:"), QStringLiteral("Betalingen verwijderd:")})
{
    // Boxes 1 and 3 hold what is present, 2 and 4 what was removed, matching the label order
    // passed to the base.
    handel("Form_Load", [this] {
        Wachtpointer z;
        SetFormLines(this);
        db::Database& d = s_.database();
        // Only the open items decide whether a run is possible. If there are none, the payments
        // are still counted and shown, but year box and button stay off.
        if (!tabellen::HeeftOpenstaandePosten(d)) {
            ZetUit(Usertext[0]);
            cmdUitvoeren->setEnabled(false);
        }
        Usertext[1]->setText(QString::number(tabellen::AantalOpenstaandePosten(d)));
        Usertext[2]->setText(Geen);
        Usertext[3]->setText(QString::number(tabellen::AantalBetalingen(d)));
        Usertext[4]->setText(Geen);
    });
}

void frmRelatiesFaktuurReorg::uitvoeren()
{
    if (bezig_)
        return;
    const std::optional<int> jaar = ReorgJaar(Usertext[0]->text());
    if (!jaar) {
        // Unlike the history screen, a refused year is wiped here before the message appears.
        Usertext[0]->clear();
        ToonWeigering(s_, this, {.melding = OnjuistJaarMelding}, Usertext[0]);
        return;
    }
    ReorgTelling t;
    {
        // Run is handed the button through .uit, so the lasting switch-off comes after this block,
        // when Run no longer exists.
        Run run(this, bezig_, {.uit = {cmdUitvoeren}, .balk = ProgressBar});
        t = VerwijderBetaaldeFakturen(s_.database(), *jaar);
        run(100);
    }
    // One reorganisation per opening.
    cmdUitvoeren->setEnabled(false);
    // The two counts are judged separately: 12 invoices and 0 payments put "12" in box 2 and leave
    // box 4 at its opening text.
    if (t.fakturen > 0)
        Usertext[2]->setText(QString::number(t.fakturen));
    if (t.betalingen > 0)
        Usertext[4]->setText(QString::number(t.betalingen));
}

// The constructor has loaded the counts before exec() shows the dialog; exec() returns when it
// closes, and the form goes with this scope.
void OpenFrmVerwijderenFaktuurHistorie(Session& s, QWidget* parent)
{
    frmVerwijderenFaktuurHistorie f(s, parent);
    f.exec();
}

void OpenFrmRelatiesFaktuurReorg(Session& s, QWidget* parent)
{
    frmRelatiesFaktuurReorg f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
