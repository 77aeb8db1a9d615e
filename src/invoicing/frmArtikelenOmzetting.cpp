/*
 * Moves the article figures of the current fiscal year to the previous one once the user agrees,
 * and shows the counts and sums of that run in a modal dialog. The constructor builds the controls
 * and then loads the fiscal year and the number of articles. A click on "&Uitvoeren" runs the
 * conversion and fills the result fields; on an exception the old values come back and handel_
 * reports the failure. The flag bezig_ is lent to the Run object, and the click, the close button,
 * closeEvent and reject test it so that the dialog stays open meanwhile.
 */
#include "invoicing/frmArtikelenOmzetting.h"

#include "common/Run.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "invoicing/Artikelen.h"
#include "invoicing/ArtikelenOmzetting.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// The run's failure: nothing changed, with the number and description.
FoutMelder MeldOmzettingMislukt(Session& s, QWidget* ouder)
{
    // The lambda keeps a reference to the session and a plain pointer to the dialog. The
    // constructor may pass "this" from its initialiser list, because the pointer is stored there
    // and first used when a failure is reported.
    return [&s, ouder](const std::exception* fout) {
        // The wait pointer goes first: the message box below waits for the user.
        SetDefaultPointer();
        QString tekst;
        if (IsBezet(fout)) {
            tekst = BezetTekst(OmzettingMisluktMelding);
        } else {
            // The number and description go on a second line: number 5 with description "x" gives
            // "Foutmelding: 5 - x".
            const FoutOmschrijving o = OmschrijvingVan(fout);
            tekst = OmzettingMisluktMelding + QStringLiteral("\r\nFoutmelding: ") + QString::number(o.nummer) + QStringLiteral(" - ")
                    + o.omschrijving;
        }
        s.MsgBox(tekst, ui::vbCritical | ui::vbOKOnly, {}, ouder);
    };
}

} // namespace

frmArtikelenOmzetting::frmArtikelenOmzetting(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel_(MeldOmzettingMislukt(s, this))
{
    Wachtpointer wacht;
    bouw();
    // Loading gets a Handelaar of its own, since handel_ would report a failure here as a failed
    // conversion while none was started.
    Handelaar(s, this, QStringLiteral("Eindejaarsverwerking artikelen"))("Form_Load", [this] { laden(); });
}

frmArtikelenOmzetting::~frmArtikelenOmzetting() = default;

void frmArtikelenOmzetting::bouw()
{
    setObjectName(QStringLiteral("frmArtikelenOmzetting"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    Titelregel(this, links, QStringLiteral("Eindejaarsverwerking van artikelgegevens"));
    auto* uitleg = new QLabel(QStringLiteral("Dit onderdeel zal de omzet- en marge gegevens verwijderen uit het lopende boekjaar "
                                             "en deze gegevens overbrengen naar het voorgaande jaar."),
                              this);
    uitleg->setWordWrap(true);
    links->addWidget(uitleg);
    boven->addLayout(links, 1);
    auto* knoppen = new QVBoxLayout;
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch();
    boven->addLayout(knoppen);
    hoofd->addLayout(boven);

    // The fields are output only and stay out of the Tab order. The index ties them to
    // cmdExecute_Click: 2 and 3 take its counts, 4 to 6 the quantities, turnover and margin.
    for (std::size_t i = 0; i < Usertext.size(); ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Usertext[i] = e;
    }
    auto label = [&](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    auto* g = new QGridLayout;
    g->addWidget(label("Huidig boekjaar:"), 0, 0);
    g->addWidget(Usertext[0], 0, 1);
    g->addWidget(label("Artikelen aanwezig:"), 0, 2);
    g->addWidget(Usertext[1], 0, 3);
    g->addWidget(label("Artikelen verwerkt:"), 1, 0);
    g->addWidget(Usertext[2], 1, 1);
    g->addWidget(label("Artikelen afgevoerd:"), 1, 2);
    g->addWidget(Usertext[3], 1, 3);
    hoofd->addLayout(g);
    hoofd->addWidget(VetLabel(this, QStringLiteral("Status")));
    auto* st = new QGridLayout;
    st->addWidget(label("Verkochte aantallen:"), 0, 0);
    st->addWidget(Usertext[4], 0, 1);
    st->addWidget(label("Omzetbedrag cumulatief:"), 1, 0);
    st->addWidget(Usertext[5], 1, 1);
    st->addWidget(label("Margebedrag cumulatief:"), 2, 0);
    st->addWidget(Usertext[6], 2, 1);
    hoofd->addLayout(st);
    auto* voortgang = new QHBoxLayout;
    voortgang->addWidget(label("Progressie:"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    voortgang->addWidget(ProgressBar, 1);
    hoofd->addLayout(voortgang);

    auto* regels = new Veldregels(s_, this, cmdClose);
    regels->knop(cmdExecute, handel_.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    // The button closes through accept(), which is not overridden here, so it has to test bezig_
    // itself.
    regels->knop(cmdClose, [this] {
        if (!bezig_)
            accept();
    });
}

void frmArtikelenOmzetting::laden()
{
    // Articles are counted only if HeeftArtikelen finds them; otherwise the screen is set up with
    // 0.
    const std::int64_t aantal = tabellen::HeeftArtikelen(s_.database()) ? tabellen::AantalArtikelen(s_.database()) : 0;
    ToonJaarwerk(Usertext, cmdExecute, tabellen::LeesUserGegevens(s_.database()).Boekjaar, aantal);
    cmdClose->setEnabled(true);
}

void frmArtikelenOmzetting::cmdExecute_Click()
{
    if (bezig_)
        return;
    // Last year's figures are overwritten: only on a "Ja".
    if (s_.MsgBox(OmzettingVraag(s_.database()), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
        != ui::vbYes)
        return;
    // A failed run leaves the fields as they were before it.
    std::array<QString, 7> daarvoor;
    // After a finished run the bar stands at 100 with its counts beside it; if a second run then
    // fails, exactly that picture returns.
    for (std::size_t i = 0; i < Usertext.size(); ++i)
        daarvoor[i] = Usertext[i]->text();
    const int balk = ProgressBar->value();
    try {
        // The Run lives inside the try block, so it is destroyed before the catch block starts and
        // the old values are put back after it has ended.
        Run run(this, bezig_, {.uit = {cmdExecute, cmdClose}, .balk = ProgressBar});
        ProgressBar->setValue(0);
        const OmzettingStand st = VoerArtikelOmzettingUit(s_.database(), [this](int procent, const OmzettingStand&) {
            // Inside the run's transaction: the bar moves, no events run.
            ProgressBar->setValue(procent);
        });
        // Results are written after the conversion has returned. When the conversion itself
        // throws, the bar is all that has moved.
        Usertext[2]->setText(QString::number(st.verwerkt));
        Usertext[3]->setText(QString::number(st.afgevoerd));
        Usertext[4]->setText(QString::number(st.aantallen));
        Usertext[5]->setText(PlatteTekst(s_, st.omzet));
        Usertext[6]->setText(PlatteTekst(s_, st.marge));
        ProgressBar->setValue(100);
        run.pomp();
    } catch (...) {
        for (std::size_t i = 0; i < Usertext.size(); ++i)
            Usertext[i]->setText(daarvoor[i]);
        ProgressBar->setValue(balk);
        // Rethrown so that the wrapper around the click can show the message; swallowing it here
        // would hide the failure.
        throw;
    }
}

void frmArtikelenOmzetting::closeEvent(QCloseEvent* e)
{
    // Closing the window during a run is refused by ignoring the event, before QDialog can act on
    // it.
    if (bezig_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmArtikelenOmzetting::reject()
{
    // Escape arrives here without a close event, so the same test is needed again.
    if (!bezig_)
        QDialog::reject();
}

void OpenFrmArtikelenOmzetting(Session& s, QWidget* parent)
{
    frmArtikelenOmzetting f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
