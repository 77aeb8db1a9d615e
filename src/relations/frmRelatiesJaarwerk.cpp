/*
 * Runs the year-end processing of the relations from a modal dialog and shows its counts and sums.
 * Form_Load reads the fiscal year and the number of relations; cmdExecute_Click asks for
 * confirmation, calls VoerRelatiesJaarwerkUit and puts the result in the read-only fields. The
 * flag bezig_ is set for the length of the run, and the close button, reject and closeEvent all
 * refuse to close the dialog while it is set. After a successful run the execute button stays
 * disabled, so one dialog processes the year at most once.
 */
#include "relations/frmRelatiesJaarwerk.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "relations/RelatiesJaarwerk.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

namespace {

const QString Titel = QStringLiteral("Eindejaarsverwerking relatiegegevens");

// A sum as the plain number text of its value: "1234,5".
QString Som(const Session& s, Currency c) { return PlatteGetalTekst(c.toDouble(), s.DecimaalTeken); }

} // namespace

// The fields are made while the layout is built, and all seven must exist before Form_Load runs.
// Their numbers are 0 fiscal year, 1 relations present, 2 processed, 3 removed, 4 invoices, 5
// turnover and 6 margin.
frmRelatiesJaarwerk::frmRelatiesJaarwerk(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmRelatiesJaarwerk"));
    setWindowTitle(Titel);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, Titel);

    auto* uitleg = new QLabel(QStringLiteral("Dit onderdeel zal de omzet- en marge gegevens verwijderen uit het lopende "
                                             "boekjaar en deze gegevens overbrengen naar het voorgaande jaar en de "
                                             "afgevoerde relaties daadwerkelijk verwijderen."),
                              this);
    uitleg->setWordWrap(true);
    uitleg->setObjectName(QStringLiteral("lblUitleg"));

    // Makes a field, stores it under its number and returns it for the layout. It takes no focus,
    // so the tab key skips the results.
    auto veld = [&](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        Usertext[std::size_t(i)] = e;
        return e;
    };

    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden);
    auto* links = new QVBoxLayout;
    midden->addLayout(links, 1);
    links->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));
    links->addWidget(uitleg);
    auto* sel = new QGridLayout;
    links->addLayout(sel);
    sel->addWidget(new QLabel(QStringLiteral("Huidig boekjaar:"), this), 0, 0);
    sel->addWidget(veld(0), 0, 1);
    sel->addWidget(new QLabel(QStringLiteral("Relaties aanwezig:"), this), 0, 2);
    sel->addWidget(veld(1), 0, 3);
    sel->addWidget(new QLabel(QStringLiteral("Relaties verwerkt:"), this), 1, 0);
    sel->addWidget(veld(2), 1, 1);
    sel->addWidget(new QLabel(QStringLiteral("Relaties afgevoerd:"), this), 1, 2);
    sel->addWidget(veld(3), 1, 3);

    links->addWidget(VetLabel(this, QStringLiteral("Status")));
    auto* status = new QGridLayout;
    links->addLayout(status);
    const std::array<const char*, 3> labels{"Aantal facturen:", "Omzetbedrag cumulatief:", "Margebedrag cumulatief:"};
    // The status rows continue the numbering after the four fields above: row 0 holds field 4, row
    // 1 field 5 and row 2 field 6.
    for (int i = 0; i < 3; ++i) {
        status->addWidget(new QLabel(QString::fromUtf8(labels[std::size_t(i)]), this), i, 0);
        status->addWidget(veld(4 + i), i, 1);
    }
    status->addWidget(new QLabel(QStringLiteral("Progressie:"), this), 3, 0);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    status->addWidget(ProgressBar, 3, 1);
    links->addStretch(1);

    auto* knoppen = new QVBoxLayout;
    midden->addLayout(knoppen);
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdExecute, [this] { cmdExecute_Click(); });
    regels->knop(cmdClose, [this] { cmdClose_Click(); });

    MetFoutafhandeling([this] { Form_Load(); },
                       MeldOnbekendeFout(s_, this, {QStringLiteral("RelatiesJaarwerk"), QStringLiteral("Form_Load")}));
    // A Form_Load that stops halfway on an error does not reach its own pointer reset, so it is
    // done again here.
    SetDefaultPointer();
}

frmRelatiesJaarwerk::~frmRelatiesJaarwerk() = default;

void frmRelatiesJaarwerk::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    // The year is read once and kept, so the question and the run are about the same year.
    boekjaar_ = tabellen::LeesUserGegevens(s_.database()).Boekjaar;
    ToonJaarwerk(Usertext, cmdExecute, boekjaar_, tabellen::AantalRelaties(s_.database()));
    cmdClose->setEnabled(true);
    SetDefaultPointer();
}

void frmRelatiesJaarwerk::cmdExecute_Click()
{
    // The method is public and can be called without a click, so a disabled button has to be
    // tested here as well.
    if (bezig_ || !cmdExecute->isEnabled())
        return;
    // A second run would copy the zeroed figures over last year's: asked first, and once only.
    if (s_.MsgBox(JaarwerkVraag(boekjaar_), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this) != ui::vbYes)
        return;
    bezig_ = true;
    SetBusyPointer();
    ProgressBar->setValue(0);
    // Only the results go back to 0; fields 0 and 1 keep the year and the number of relations.
    for (int i = 2; i <= 6; ++i)
        Usertext[std::size_t(i)]->setText(QStringLiteral("0"));
    RelatiesJaarwerkResultaat r;
    // The result is assigned only when the call returns normally. After an error r is left unused
    // and the fields keep their zeros.
    const bool gelukt = MetFoutafhandeling(
        [&] { r = VoerRelatiesJaarwerkUit(s_.database(), boekjaar_); },
        MeldOnbekendeFout(s_, this, {QStringLiteral("RelatiesJaarwerk"), QStringLiteral("cmdExecute_Click")},
                          QStringLiteral("De eindejaarsverwerking is niet uitgevoerd: er is niets gewijzigd.")));
    // The bar jumps from 0 to 100, as nothing is reported during the run. The button is disabled
    // only on success, so after an error the user can try again.
    if (gelukt) {
        Usertext[2]->setText(QString::number(r.verwerkt));
        Usertext[3]->setText(QString::number(r.afgevoerd));
        Usertext[4]->setText(QString::number(r.facturen));
        Usertext[5]->setText(Som(s_, r.omzet));
        Usertext[6]->setText(Som(s_, r.marge));
        ProgressBar->setValue(100);
        cmdExecute->setEnabled(false);
    }
    SetDefaultPointer();
    bezig_ = false;
    // Shown after bezig_ is cleared and the pointer is back, when the work is done and the dialog
    // may close again.
    if (gelukt && r.behouden > 0)
        s_.MsgBox(BehoudenMelding(r.behouden), ui::vbInformation, {}, this);
}

// Calls the reject of QDialog directly: the override below leads back to this method and would
// recurse without end.
void frmRelatiesJaarwerk::cmdClose_Click()
{
    if (!bezig_)
        QDialog::reject();
}

// Escape arrives here in a QDialog, and so passes the same test on bezig_ as the close button.
void frmRelatiesJaarwerk::reject()
{
    cmdClose_Click();
}

// Closing the window itself arrives as an event, which must be ignored during a run to keep the
// dialog open.
void frmRelatiesJaarwerk::closeEvent(QCloseEvent* e)
{
    if (bezig_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void OpenFrmRelatiesJaarwerk(Session& s, QWidget* parent)
{
    frmRelatiesJaarwerk f(s, parent);
    f.exec();
}

} // namespace tv::relations
