/*
 * Runs the balance check over the posted documents in a modal window and offers the unbalanced
 * ones for printing. The start button hands a callback to ControleerJournaalposten; at intervals
 * that callback refreshes the read-only fields and pumps events, so the window keeps responding.
 * BezigMetControle_ is lent to the run, and reject and closeEvent refuse to close while it is set.
 * The outcome lands in resultaat_, whose error count decides between a plain notice and enabling
 * the print button. Printing goes through rapport_, which is built once in the constructor.
 */
#include "reports/frmJournaalpostControle.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/JournaalpostControleRapport.h"
#include "reports/Rapportscherm.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmJournaalpostControle::frmJournaalpostControle(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    auto* hoofd = Rapportscherm(this, "frmJournaalpostControle", QStringLiteral("Evenwichtscontrole journaalposten"), "Label1");

    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden);
    auto* velden = new QGridLayout;
    const std::array<const char*, 8> bijschriften{"Boekstuknummer:", "Dagboekcode:",   "Boekingsdatum:",
                                                  "Aantal journaalposten:", "Bedrag DEBET:", "Bedrag CREDIT:",
                                                  "Verschil:",       "Onjuiste journaalposten:"};
    // The position of a caption fixes the meaning of its index in tekst_. toonDocument writes by
    // number, so 6 must stay the difference and 7 the count of faulty documents; a caption moved
    // here has to move there too.
    for (int i = 0; i < 8; ++i) {
        velden->addWidget(new QLabel(QString::fromUtf8(bijschriften[std::size_t(i)]), this), i, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        tekst_[std::size_t(i)] = e;
        velden->addWidget(e, i, 1);
    }
    // The error count is red at every value, zero included; the colour is set once here and the
    // run does not touch it.
    QPalette rood = tekst_[7]->palette();
    rood.setColor(QPalette::Text, Kleuren::Rood);
    tekst_[7]->setPalette(rood);
    midden->addLayout(velden, 1);

    Knoppenkolom(this, midden, {{controleren_, "cmdControleren", QStringLiteral("&Uitvoeren")},
                                {printen_, "cmdPrinten", QStringLiteral("Af&drukken")},
                                {sluiten_, "cmdClose", QStringLiteral("&Sluiten")}});
    auto* regels = new common::Veldregels(s_, this, sluiten_);
    regels->knop(controleren_, [this] { handel("cmdControleren_Click", [this] { cmdControleren_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });

    Voortgangsrij(this, hoofd, progress_);

    rapport_ = std::make_unique<JournaalpostControleRapport>(s_, resultaat_);

    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmJournaalpostControle::~frmJournaalpostControle() = default;

void frmJournaalpostControle::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    plaats();
    // Stays off until a run has found at least one faulty document.
    printen_->setEnabled(false);
    if (!tabellen::HeeftMutaties(s_.database()))
        DisableControle();
    SetDefaultPointer();
}

void frmJournaalpostControle::plaats()
{
    // Centred across the screen, a third of the free height above it.
    adjustSize();
    if (const QScreen* scherm = screen()) {
        const QRect g = scherm->geometry();
        // The screen's own offset is added, so a second monitor works too. On a 1920 by 1080
        // screen at 0,0 a window of 600 by 480 lands at x = 1320 / 2 = 660 and y = 600 / 3 = 200.
        move(g.x() + (g.width() - frameGeometry().width()) / 2, g.y() + (g.height() - frameGeometry().height()) / 3);
    }
}

void frmJournaalpostControle::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Once the window has its frame, its outer size is known.
    if (!geplaatst_) {
        // A later showing skips the placing and leaves the window where the user has moved it.
        geplaatst_ = true;
        plaats();
    }
}

void frmJournaalpostControle::DisableControle()
{
    for (QLineEdit* e : tekst_) {
        e->setEnabled(false);
        common::ZetAchtergrond(e, common::Knopvlak());
    }
    controleren_->setEnabled(false);
}

void frmJournaalpostControle::toonDocument(const JournaalpostControleStand& st)
{
    tekst_[0]->setText(st.document.BoekstukNr.trimmed());
    tekst_[1]->setText(QString::number(st.document.DagboekKode));
    tekst_[2]->setText(FormatDatum(st.document.BoekingsDatum));
    tekst_[3]->setText(QString::number(st.AantalInEvenwicht));
    tekst_[4]->setText(FormatBedrag(s_, st.document.debet));
    tekst_[5]->setText(FormatBedrag(s_, st.document.credit));
    tekst_[6]->setText(FormatBedrag(s_, st.document.verschil()));
    tekst_[7]->setText(QString::number(st.AantalFouten));
    progress_->setValue(st.procent);
}

void frmJournaalpostControle::cmdControleren_Click()
{
    printen_->setEnabled(false);
    progress_->setValue(0);
    // Emptied before the run, so that a run ending in an exception does not leave the previous
    // outcome behind.
    resultaat_ = {};
    {
        // However the run ends, the form is idle again and can be closed; a failed run leaves
        // nothing to print. The document in hand shows at most every verversInterval ms.
        common::Run run(this, BezigMetControle_,
                        {.uit = {controleren_}, .tussendoor = tussendoor, .achteraf = [] { SetDefaultPointer(); }});
        QElapsedTimer klok;
        klok.start();
        // Negative means nothing shown yet: the first report then passes the interval test
        // whatever the clock says.
        qint64 vorige = -1;
        // With an interval of 100 and the last refresh at 250 ms, a report at 320 is dropped and
        // one at 350 is shown. A dropped report also skips the pump, so events wait for the next
        // refresh.
        resultaat_ = ControleerJournaalposten(s_, [&](const JournaalpostControleStand& st) {
            if (vorige >= 0 && klok.elapsed() - vorige < verversInterval)
                return;
            vorige = klok.elapsed();
            toonDocument(st);
            run.pomp();
        });
    }
    // The last reports may have been dropped by the interval, so the final count is taken from the
    // result itself. The run has ended with its block, so the form is already idle when a message
    // box opens.
    tekst_[7]->setText(QString::number(resultaat_.AantalFouten));
    for (int i = 0; i <= 6; ++i)
        tekst_[std::size_t(i)]->clear();
    progress_->setValue(100);
    if (resultaat_.AantalFouten < 1) {
        s_.MsgBox(GeenVerschillenMelding(), ui::vbInformation, s_.MeldingTitel, this);
    } else {
        printen_->setEnabled(true);
        s_.MsgBox(VerschillenMelding(), ui::vbExclamation, s_.MeldingTitel, this);
        printen_->setFocus(Qt::OtherFocusReason);
    }
}

void frmJournaalpostControle::cmdPrinten_Click()
{
    ToonAfdrukbeheer(s_, *rapport_, this);
}

void frmJournaalpostControle::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmJournaalpostControle::reject()
{
    if (BezigMetControle_)
        return;
    QDialog::reject();
}

void frmJournaalpostControle::closeEvent(QCloseEvent* e)
{
    // Closing by the title bar arrives here; ignoring the event keeps the form, and the result
    // being filled, alive until the run is over.
    if (BezigMetControle_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void OpenFrmJournaalpostControle(Session& s, QWidget* parent)
{
    frmJournaalpostControle f(s, parent);
    f.exec();
}

} // namespace tv::reports
