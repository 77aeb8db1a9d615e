/*
 * Reads a chart of accounts file for one of two bodies and stores it in the open administration.
 * cmdExecute_Click carries the run: it checks the choice and the number length, asks consent where
 * data exists, reads the file, turns it into a plan and hands that plan to VoerImportUit. Every
 * check comes before the storing, so a refusal or a No leaves the books as they were. The result
 * fields and the print button are filled and opened after the storing has returned, and the report
 * made in the constructor then learns whether the cemetery part was included.
 */
#include "banking/frmImportKerkvoogdij.h"

#include "banking/ImportKerkvoogdij.h"
#include "banking/ImportKerkvoogdijRapport.h"
#include "common/Bestand.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace tv::banking {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Two values are told apart here: Gemeente gets its own text and any other value gets the one for
// the diaconie.
QString OntbrekendBestandMelding(Instantie i)
{
    return i == Instantie::Gemeente ? QStringLiteral("Het bestand met het rekeningschema voor de gemeente is niet aangetroffen!")
                                    : QStringLiteral("Het bestand met het rekeningschema voor de diaconie is niet aangetroffen!");
}

// Read-only blocks typing and NoFocus keeps the field out of the tab order, so the user passes
// straight from the inputs to the buttons. The number i becomes part of the object name, 2 giving
// Usertext2.
QLineEdit* Resultaatveld(QWidget* ouder, int i)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QStringLiteral("Usertext%1").arg(i));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(TwipsNaarPixels(ouder, 1000));
    return e;
}

} // namespace

// The order matters at the end: Form_Load writes into the fields and switches buttons, so it runs
// after all of them and the report exist. It goes through handel, as the button handlers do.
frmImportKerkvoogdij::frmImportKerkvoogdij(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(MeldOnverwachteRunFout(s_, this, QStringLiteral("De administratie is niet gewijzigd.")))
{
    setObjectName(QStringLiteral("frmImportKerkvoogdij"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Importeren van het landelijk rekeningschema [PKN]"));
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* links = new QVBoxLayout;
    boven->addLayout(links, 1);

    links->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));
    links->addWidget(new QLabel(QStringLiteral("Geef aan welke rekeningschema u wilt inlezen:"), this));
    const QString keuzes[2] = {QStringLiteral("Rekeningschema gemeente inlezen"), QStringLiteral("Rekeningschema diaconie inlezen")};
    // The index carries meaning further on: 0 is the gemeente and 1 the diaconie, both in
    // optKeuze_Click and in cmdExecute_Click. The two keuzes texts must keep that order.
    for (int i = 0; i < 2; ++i) {
        optKeuze_[std::size_t(i)] = new QRadioButton(keuzes[i], this);
        optKeuze_[std::size_t(i)]->setObjectName(QStringLiteral("optKeuze%1").arg(i));
        links->addWidget(optKeuze_[std::size_t(i)]);
    }
    chkBegraafplaats_ = new QCheckBox(QStringLiteral("Rekeningschema begraafplaats ook overnemen."), this);
    chkBegraafplaats_->setObjectName(QStringLiteral("chkBegraafplaats"));
    links->addWidget(chkBegraafplaats_);

    auto* velden = new QGridLayout;
    links->addLayout(velden);
    velden->addWidget(new QLabel(QStringLiteral("Lengte standaard grootboeknummer:"), this), 0, 0);
    // Usertext_ is filled out of order: 3 is the number length, 4 shows the administration and
    // year, and 0 to 2 are the result counts made further down.
    Usertext_[3] = new QLineEdit(this);
    Usertext_[3]->setObjectName(QStringLiteral("Usertext3"));
    Usertext_[3]->setMaxLength(2);
    Usertext_[3]->setMaximumWidth(TwipsNaarPixels(this, 600));
    velden->addWidget(Usertext_[3], 0, 1);
    velden->addWidget(new QLabel(QStringLiteral("(Standaard lengte rekeningnummer = 4 posities.)"), this), 0, 2);
    velden->addWidget(new QLabel(QStringLiteral("Gekozen administratie en boekjaar:"), this), 1, 0);
    Usertext_[4] = new QLineEdit(this);
    Usertext_[4]->setObjectName(QStringLiteral("Usertext4"));
    Usertext_[4]->setReadOnly(true);
    Usertext_[4]->setFocusPolicy(Qt::NoFocus);
    Usertext_[4]->setMinimumWidth(TwipsNaarPixels(this, 4500));
    velden->addWidget(Usertext_[4], 1, 1, 1, 2);

    links->addWidget(VetLabel(this, QStringLiteral("Resultaat")));
    auto* resultaat = new QGridLayout;
    links->addLayout(resultaat);
    const QString soorten[3] = {QStringLiteral("Grootboekrekeningen:"), QStringLiteral("Hoofdverdichtingen:"),
                                QStringLiteral("Subverdichtingen:")};
    // Row i of the grid shows count i, so the order of soorten must match the order in which
    // cmdExecute_Click fills fields 0, 1 and 2.
    for (int i = 0; i < 3; ++i) {
        resultaat->addWidget(new QLabel(soorten[i], this), i, 0);
        Usertext_[std::size_t(i)] = Resultaatveld(this, i);
        resultaat->addWidget(Usertext_[std::size_t(i)], i, 1);
        resultaat->addWidget(new QLabel(QStringLiteral("geïmporteerd!"), this), i, 2);
    }
    // The rows use columns 0 to 2; the empty column 3 takes the spare width and keeps the counts
    // next to their labels.
    resultaat->setColumnStretch(3, 1);
    auto* letOp = new QLabel(QStringLiteral("Let op: In verband met de beschikbare veldlengte binnen Tresvana worden sommige te "
                                            "lange omschrijvingen ingekort tot maximaal 30 posities!"),
                             this);
    letOp->setWordWrap(true);
    links->addWidget(letOp);
    links->addStretch(1);

    auto* knoppen = new QVBoxLayout;
    boven->addLayout(knoppen);
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);

    // The clicked signal comes from the user and not from a setChecked in code, so optKeuze_Click
    // runs for a real choice.
    for (int i = 0; i < 2; ++i)
        connect(optKeuze_[std::size_t(i)], &QRadioButton::clicked, this,
                [this, i] { handel("optKeuze_Click", [this, i] { optKeuze_Click(i); }); });
    auto* regels = new Veldregels(s_, this, sluiten_);
    regels->knop(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels->knop(printen_, [this] { handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels->knop(sluiten_, [this] { reject(); });

    rapport_ = std::make_unique<ImportKerkvoogdijRapport>(s_);
    handel("Form_Load", [this] { Form_Load(); });
}

frmImportKerkvoogdij::~frmImportKerkvoogdij() = default;

// Sets the state before any choice: no option is chosen, the cemetery box waits for the gemeente
// option and printing waits for a stored import. The length starts at 4, the standard that the
// label beside it names.
void frmImportKerkvoogdij::Form_Load()
{
    Wachtpointer z;
    Usertext_[3]->setText(QStringLiteral("4"));
    Usertext_[4]->setText(QStringLiteral("Admnr.: ") + s_.HuidigAdminNr + QStringLiteral(" - ") + s_.HuidigBoekjaar +
                          QStringLiteral(" - ") + tabellen::LeesUserGegevens(s_.database()).Naam.trimmed());
    chkBegraafplaats_->setEnabled(false);
    printen_->setEnabled(false);
}

// The cemetery box belongs to the gemeente option. Each click clears it first, so a tick set under
// the gemeente can't travel along to the diaconie: tick it, choose index 1, and it is both off and
// disabled.
void frmImportKerkvoogdij::optKeuze_Click(int index)
{
    if (!optKeuze_[std::size_t(index)]->isChecked())
        return;
    chkBegraafplaats_->setChecked(false);
    chkBegraafplaats_->setEnabled(index == 0);
}

// Consent depends on what the administration holds. With a chart, two questions must both get Yes;
// without a chart but with other data, one question; with neither, none. A No closes the screen,
// while a missing choice or a wrong length returns to it for correction.
void frmImportKerkvoogdij::cmdExecute_Click()
{
    if (bezig_)
        return;
    if (!optKeuze_[0]->isChecked() && !optKeuze_[1]->isChecked()) {
        s_.MsgBox(QStringLiteral("U heeft geen keuze gemaakt voor welke instantie u het rekeningschema wilt inlezen.......!"),
                  ui::vbInformation, {}, this);
        return;
    }
    // The check above made sure that one option is set, so not gemeente means diaconie here.
    const Instantie instantie = optKeuze_[0]->isChecked() ? Instantie::Gemeente : Instantie::Diaconie;
    const std::optional<int> posities = LeesPositiesGrbnr(Usertext_[3]->text());
    if (!posities) {
        ToonWeigering(s_, this, {.melding = PositiesGrbnrMelding}, Usertext_[3]);
        return;
    }
    db::Database& d = s_.database();
    // Kept for the whole run: it chooses the questions now and later tells VoerImportUit that
    // there are old books to empty.
    const bool legen = HeeftRekeningschema(d);
    // Button 2 is No, so an Enter pressed without reading doesn't agree to the emptying.
    constexpr int Vraag = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (!legen && HeeftAndereGegevens(d) && s_.MsgBox(ToevoegenVraag, Vraag, {}, this) != ui::vbYes) {
        reject();
        return;
    }
    if (legen) {
        // The second question is asked only after a Yes to the first, because the || stops at the
        // first answer that isn't Yes.
        if (s_.MsgBox(QStringLiteral("Er is reeds een rekeningschema aangetroffen - wilt u dit overschrijven ?"), Vraag, {}, this) !=
                ui::vbYes ||
            s_.MsgBox(QStringLiteral("Alle gegevens worden verwijderd incl. eventueel gemaakte boekingen - is dit akkoord ?"), Vraag,
                      {}, this) != ui::vbYes) {
            reject();
            return;
        }
    }
    execute_->setEnabled(false); // one run per opening

    const QString map = MetSlash(s_.RootPad) + QStringLiteral("Data");
    const QString naam = SchemaBestandsnaam(instantie);
    const QString gevonden = BestaandBestandPad(map, naam);
    // Without a match on disk the expected path is still set, map, slash and name joined, so the
    // session holds the path that was looked for.
    s_.WerkBestandPad = gevonden.isEmpty() ? map + u'/' + naam : gevonden;
    if (gevonden.isEmpty()) {
        s_.MsgBox(OntbrekendBestandMelding(instantie), ui::vbExclamation, {}, this);
        return;
    }
    const GelezenBestand bestand = LeesGewoonBestand(s_.WerkBestandPad, MaxSchemaBestand);
    // A file too large or no regular file is refused as such, as a missing one is: nothing
    // was emptied yet.
    if (const std::optional<Weigering> w = BestandWeigering(s_.WerkBestandPad, bestand)) {
        ToonWeigering(s_, this, *w);
        return;
    }
    if (!bestand.gelezen())
        throw std::runtime_error(Reden(bestand).toStdString());
    // The whole content is turned into a plan in memory first. A fault in the file shows up here
    // as v.fout, while the administration is still untouched.
    const Importvoorbereiding v = MaakImportplan(bestand.inhoud, instantie, *posities, chkBegraafplaats_->isChecked());
    if (!v.plan) {
        s_.MsgBox(v.fout, ui::vbCritical, {}, this);
        return;
    }
    {
        // The inner block limits the busy state to the storing. The close button is off during it,
        // so the screen can't be closed halfway through, and the block ends before the results are
        // shown.
        Run run(this, bezig_, {.uit = {sluiten_}});
        VoerImportUit(d, *v.plan, legen, s_.klok.nu().date().toString(QStringLiteral("yyyyMMdd")));
    }
    // The session takes over the new number length only after the storing succeeded; an exception
    // from VoerImportUit skips this line and the old length stays in force.
    s_.PositiesGrbnr = *posities;
    Usertext_[0]->setText(QString::number(v.plan->aantalRekeningen));
    Usertext_[1]->setText(QString::number(v.plan->hoofdverdichtingen.size()));
    Usertext_[2]->setText(QString::number(v.plan->subverdichtingen.size()));
    // The length is now fixed in the stored numbers, so the field turns read-only.
    Usertext_[3]->setReadOnly(true);
    chkBegraafplaats_->setEnabled(false);
    printen_->setEnabled(true);
    // Disabling the box above doesn't change its tick, so the report still gets the choice the
    // import was made with.
    rapport_->begraafplaats = chkBegraafplaats_->isChecked();
}

void frmImportKerkvoogdij::cmdPrinten_Click() { ToonAfdrukbeheer(s_, *rapport_, this); }

void frmImportKerkvoogdij::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

// The dialog lives on the stack, so its fields and report are gone when exec returns.
void OpenFrmImportKerkvoogdij(Session& s, QWidget* parent)
{
    frmImportKerkvoogdij f(s, parent);
    f.exec();
}

} // namespace tv::banking
