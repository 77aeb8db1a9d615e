/*
 * Builds the modal year-end dialog and runs the choice made in it. The constructor lays out three
 * radio choices with their explanation panels, then reads the session's database to decide which
 * panels are visible and whether the run button can be used. The run button passes the checked
 * choice to one of three functions, together with a small adapter that feeds the progress bar. The
 * outcome of that call decides whether the dialog closes. While a run is busy, bezig_ holds off
 * the close button, Escape and the window's own close.
 */
#include "entry/frmEindejaarsSessie.h"

#include "common/Kleuren.h"
#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "entry/EindejaarsSessie.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace tv::entry {

using namespace tv::common;

namespace {

// The screen's progress bar and the main window's status bar for a run.
class SchermUi : public EindejaarsUi {
public:
    // Both pointers are borrowed. The object lives on the stack of cmdExecute_Click, so the dialog
    // that owns the bar outlasts it.
    SchermUi(QProgressBar* balk, QWidget* scherm) : balk_(balk), scherm_(scherm) {}
    void voortgang(int procent) override { balk_->setValue(procent); }
    void statusTekst(const QString&) override
    {
        // The text handed in is not used. The parents are climbed from the inside out until the
        // first frmHoofdmenu, which then gets ToonAdministratie(); without such an ancestor
        // nothing happens.
        for (QWidget* w = scherm_->parentWidget(); w; w = w->parentWidget())
            if (auto* hoofd = qobject_cast<shell::frmHoofdmenu*>(w)) {
                hoofd->ToonAdministratie();
                return;
            }
    }

private:
    QProgressBar* balk_;
    QWidget* scherm_;
};

QLabel* Label(const QString& tekst, QWidget* ouder, const char* naam = nullptr)
{
    auto* l = new QLabel(tekst, ouder);
    l->setWordWrap(true);
    if (naam)
        l->setObjectName(QLatin1String(naam));
    return l;
}

// A panel with the "not set" explanation: an icon and two lines.
QWidget* NietIngesteldPaneel(QWidget* ouder, int nr, const char* icoon, const char* eerste, const char* tweede)
{
    auto* p = new QWidget(ouder);
    // The number becomes part of the object name: 0 gives pictOptie0 and 2 gives pictOptie2, next
    // to pictOptie1 and pictOptie3, which the constructor builds itself.
    p->setObjectName(QStringLiteral("pictOptie%1").arg(nr));
    auto* rij = new QHBoxLayout(p);
    rij->setContentsMargins(0, 0, 0, 0);
    auto* plaatje = new QLabel(p);
    plaatje->setObjectName(QLatin1String(icoon));
    plaatje->setPixmap(p->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    rij->addWidget(plaatje);
    auto* tekst = new QVBoxLayout;
    tekst->addWidget(Label(QStringLiteral("Voor deze optie moet eerst het grootboeknummer voor het resultaat ingesteld worden."), p,
                           eerste));
    tekst->addWidget(Label(QStringLiteral("U kunt het grootboeknummer voor het resultaat instellen bij de bedrijfsgegevens"), p,
                           tweede));
    rij->addLayout(tekst, 1);
    return p;
}

} // namespace

frmEindejaarsSessie::frmEindejaarsSessie(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    setObjectName(QStringLiteral("frmEindejaarsSessie"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    auto* kop = Label(QStringLiteral("Eindejaarssessie en afsluiting van huidig boekjaar"), this, "Label10");
    QFont vet = kop->font();
    vet.setBold(true);
    kop->setFont(vet);
    hoofd->addWidget(kop);
    hoofd->addWidget(Label(QStringLiteral("Selecteer uw keuze van afsluiten"), this, "Label12"));

    const char* opties[] = {"Een nieuw boekjaar aanmaken met lege gegevens.",
                            "Een nieuw boekjaar aanmaken, inclusief de balansgegevens.",
                            "Balansgegevens overzetten naar het volgende boekjaar."};
    // The buttons share one parent, so Qt keeps them mutually exclusive. Switching the choice
    // makes toggled fire twice, once for the button that goes off and once for the one that goes
    // on.
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(opties[i]), this);
        o->setObjectName(QStringLiteral("EindeJaarsOption%1").arg(i));
        EindeJaarsOption[size_t(i)] = o;
        connect(o, &QRadioButton::toggled, this, [this, i](bool) { EindeJaarsOption_Click(i); });
    }
    hoofd->addWidget(EindeJaarsOption[0]);
    hoofd->addWidget(Label(QStringLiteral("Een nieuw boekjaar wordt aangemaakt en de stambestanden worden overgezet. "), this,
                           "Label3"));

    hoofd->addWidget(EindeJaarsOption[1]);
    // The panels come in pairs: 0 and 1 belong to the second choice, 2 and 3 to the third. The
    // even one explains that the result account is not set, the odd one shows that account.
    PictOptie[0] = NietIngesteldPaneel(this, 0, "Picture2", "Label5", "Label7");
    PictOptie[1] = new QWidget(this);
    PictOptie[1]->setObjectName(QStringLiteral("pictOptie1"));
    {
        auto* v = new QVBoxLayout(PictOptie[1]);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(Label(QStringLiteral("Een nieuw boekjaar wordt aangemaakt, de stambestanden en de balansgegevens worden "
                                          "overgezet."),
                           PictOptie[1], "Label6"));
        auto* r = new QHBoxLayout;
        r->addWidget(Label(QStringLiteral("Het resultaat zal geboekt worden op grootboeknr:"), PictOptie[1], "Label4"));
        lblRekNr_ = Label({}, PictOptie[1], "lblRekNr");
        r->addWidget(lblRekNr_, 1);
        v->addLayout(r);
    }
    hoofd->addWidget(PictOptie[0]);
    hoofd->addWidget(PictOptie[1]);

    hoofd->addWidget(EindeJaarsOption[2]);
    PictOptie[2] = NietIngesteldPaneel(this, 2, "Picture3", "Label11", "Label8");
    PictOptie[3] = new QWidget(this);
    PictOptie[3]->setObjectName(QStringLiteral("pictOptie3"));
    {
        auto* v = new QVBoxLayout(PictOptie[3]);
        v->setContentsMargins(0, 0, 0, 0);
        lblOverzetten_ = Label({}, PictOptie[3], "lblOverzetten");
        v->addWidget(lblOverzetten_);
        auto* r = new QHBoxLayout;
        r->addWidget(Label(QStringLiteral("Het resultaat zal geboekt worden op grootboeknr:"), PictOptie[3], "Label9"));
        lblRekNr2_ = Label({}, PictOptie[3], "lblRekNr2");
        r->addWidget(lblRekNr2_, 1);
        v->addLayout(r);
    }
    hoofd->addWidget(PictOptie[2]);
    hoofd->addWidget(PictOptie[3]);

    auto* voortgang = new QHBoxLayout;
    voortgang->addWidget(Label(QStringLiteral("Progressie:"), this, "Label1"));
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 100);
    ProgressBar1_->setValue(0);
    voortgang->addWidget(ProgressBar1_, 1);
    hoofd->addLayout(voortgang);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute_ = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute_->setObjectName(QStringLiteral("cmdExecute"));
    cmdClose_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdExecute_, cmdClose_}) {
        // Without this QDialog could let Enter press one of these buttons while the focus is
        // elsewhere.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    hoofd->addLayout(knoppen);
    auto* regels = new Veldregels(s_, this, cmdClose_);
    regels->knop(cmdExecute_, [this] { cmdExecute_Click(); });
    regels->knop(cmdClose_, [this] { cmdClose_Click(); });

    // The state of the open year.
    const bool leegSchema = !s_.DatabaseOpen() || !tabellen::HeeftRekeningen(s_.database());
    const QString volgend = VolgendBoekjaar(s_.HuidigBoekjaar);
    lblOverzetten_->setText(QStringLiteral("De balansgegevens worden overgezet naar het boekjaar ") + volgend + u'.');
    // Stays false without an open database or without company data, so the "not set" panels are
    // then the visible ones.
    bool ingesteld = false;
    if (s_.DatabaseOpen() && tabellen::HeeftUserGegevens(s_.database())) {
        const QString reknr = LeesGrbrekResultaat(s_).trimmed();
        // A text that yields account number 0 counts as not set, and the two account labels then
        // stay empty.
        ingesteld = ResultaatRekeningNummer(reknr) != 0;
        if (ingesteld) {
            const QString tekst = tabellen::RekeningTekst(s_.database(), reknr);
            lblRekNr_->setText(tekst);
            lblRekNr2_->setText(tekst);
        }
    } else {
        lblOverzetten_->setText(QStringLiteral("De balansgegevens kunnen NIET worden overgezet naar het boekjaar ") + volgend
                               + u'.');
    }
    // Exactly one panel of each pair is made visible, both pairs following the same flag.
    PictOptie[0]->setVisible(!ingesteld);
    PictOptie[2]->setVisible(!ingesteld);
    PictOptie[1]->setVisible(ingesteld);
    PictOptie[3]->setVisible(ingesteld);

    EindeJaarsOption[0]->setChecked(true);
    EindeJaarsOption_Click(0);
    if (leegSchema) {
        // Without an open database or without accounts there is nothing to run from. The focus
        // then goes to the close button, as the run button cannot take it.
        cmdExecute_->setEnabled(false);
        setTabOrder(cmdClose_, EindeJaarsOption[0]);
        cmdClose_->setFocus();
    } else {
        EindeJaarsOption[0]->setFocus();
    }
    adjustSize();
    SetDefaultPointer();
}

frmEindejaarsSessie::~frmEindejaarsSessie() = default;

void frmEindejaarsSessie::EindeJaarsOption_Click(int index)
{
    // The signal of the button that was switched off ends here; otherwise it would colour the old
    // choice red.
    if (!EindeJaarsOption[size_t(index)]->isChecked())
        return;
    // All three are repainted, so the previous red one turns black without being remembered.
    for (int i = 0; i < 3; ++i) {
        QPalette p = EindeJaarsOption[size_t(i)]->palette();
        p.setColor(QPalette::WindowText, i == index ? Kleuren::Rood : Kleuren::Zwart);
        EindeJaarsOption[size_t(i)]->setPalette(p);
    }
}

void frmEindejaarsSessie::cmdExecute_Click()
{
    // Repeats the test of the button's state, because this public method can also be called
    // directly.
    if (bezig_ || !cmdExecute_->isEnabled())
        return;
    SetBusyPointer();
    bezig_ = true;
    cmdClose_->setEnabled(false);
    cmdExecute_->setEnabled(false);
    // From here until the flags are put back the dialog counts as busy, and the close paths test
    // bezig_ for that.
    SchermUi ui(ProgressBar1_, this);
    // A run that fails unexpectedly leaves the screen open for another choice.
    EindejaarsUitkomst uitkomst = EindejaarsUitkomst::OpenLaten;
    // The three choices exclude each other, so the last branch stands for the third button without
    // testing it.
    MetFoutafhandeling(
        [&] {
            if (EindeJaarsOption[0]->isChecked())
                uitkomst = CreateBoekjaarLeeg(s_, ui);
            else if (EindeJaarsOption[1]->isChecked())
                uitkomst = CreateBoekjaarMetBalans(s_, ui);
            else
                uitkomst = TransferBeginbalans(s_, ui);
        },
        MeldOnbekendeFout(s_, this, {QStringLiteral("Eindejaarssessie"), QStringLiteral("cmdExecute_Click")}));
    // Reached after a failed run as well, since the failure is handled inside the call above. The
    // buttons therefore come back in both cases.
    SetDefaultPointer();
    bezig_ = false;
    cmdClose_->setEnabled(true);
    cmdExecute_->setEnabled(true);
    // The busy flag has to be down before the dialog closes. Any outcome other than Sluiten leaves
    // the screen open with its choice intact.
    if (uitkomst == EindejaarsUitkomst::Sluiten)
        QDialog::reject();
}

void frmEindejaarsSessie::cmdClose_Click()
{
    // A busy run makes this do nothing, and through reject() the same holds for Escape.
    if (!bezig_)
        QDialog::reject();
}

void frmEindejaarsSessie::reject()
{
    // Escape is the close button.
    cmdClose_Click();
}

void frmEindejaarsSessie::closeEvent(QCloseEvent* e)
{
    // An ignored close event keeps the window open, which covers the title bar's close button
    // during a run.
    if (bezig_)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void OpenFrmEindejaarsSessie(Session& s, QWidget* parent)
{
    // exec() blocks until the dialog is closed; the dialog is destroyed when this function
    // returns.
    frmEindejaarsSessie f(s, parent);
    f.exec();
}

} // namespace tv::entry
