/*
 * Reads a mutation file of the member administration into memory, shows its totals and first
 * record, posts it to a chosen journal and counter account, and can then delete the file.
 * LeesBestand fills Mutaties_ and opens the journal choice, KiesDagboek enables the posting, and
 * cmdExecute_Click posts and then enables the deletion. The handlers of the two combos also react
 * to changes made by code, so KeuzeLegen_ is up while the form itself fills or empties them.
 * Bezig_ marks a running posting. GekozenPad_ is the file read last and GeboektPad_ the file that
 * was posted, which is the one deleted.
 */
#include "members/frmVerwerkenVVBmutaties.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "members/VerwerkenVVBmutaties.h"
#include "platform/ui/Ui.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace tv::members {

using namespace tv::common;

namespace {

// These numbers are the positions in UserText and also the tail of the object names, so
// UserText[3] is "UserText3". DisableInvoer uses some of them as bare digits, which have to change
// along with a renumbering here.
constexpr int Padveld = 0;
constexpr int Aantalveld = 1;
constexpr int Boekjaarveld = 2;
constexpr int Boekstukveld = 3;
constexpr int Datumveld = 4;
constexpr int Periodeveld = 5;
constexpr int Dagboekveld = 6;
constexpr int Debetveld = 7;
constexpr int Creditveld = 8;
constexpr int Dagboekrekeningveld = 9;
constexpr int Tegenrekeningveld = 10;
constexpr int Tegenomschrijvingveld = 11;
constexpr int Andereveld = 12;

const QString NietAangetroffenMelding = QStringLiteral("ultimut.dat is niet aangetroffen....");
const QString FoutTitel = QStringLiteral("Foutmelding");
const QString ZonderTegenrekeningMelding = QStringLiteral("U heeft een dagboek gekozen zonder tegenrekening!") + CrLf
                                           + CrLf + QStringLiteral("Dit is niet toegestaan - ander dagboek kiezen s.v.p.");

// Empty when there are no user data, so the year field then shows nothing.
QString Boekjaar(db::Database& d)
{
    return tabellen::HeeftUserGegevens(d) ? tabellen::LeesUserGegevens(d).Boekjaar : QString();
}

} // namespace

// The path that is proposed at the start. MetSlash comes between the root and the name so that the
// two do not run together.
QString VoorgesteldMutatiebestand(const Session& s) { return MetSlash(s.RootPad) + QStringLiteral("ultimut.dat"); }

void OpenFrmVerwerkenVVBmutaties(Session& s, QWidget* parent)
{
    frmVerwerkenVVBmutaties f(s, parent);
    f.exec();
}

// bouw makes the widgets and Form_Load fills them, so the order is fixed. Form_Load runs through
// handel, as the button and combo handlers do.
frmVerwerkenVVBmutaties::frmVerwerkenVVBmutaties(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel(MeldOnverwachteFout(s, this))
{
    setObjectName(QStringLiteral("frmVerwerkenVVBmutaties"));
    setWindowTitle(ProductNaam);
    bouw();
    handel("Form_Load", [this] { Form_Load(); });
}

frmVerwerkenVVBmutaties::~frmVerwerkenVVBmutaties() = default;

// Makes the fields and combos first and then places them by their index, so the layout code below
// can be rearranged without changing what an index means. The buttons and combos are connected at
// the end, when the widgets their handlers touch exist.
void frmVerwerkenVVBmutaties::bouw()
{
    auto* hoofd = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    hoofd->addLayout(links, 1);
    lblTitel = Titelregel(this, links, QString());
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    links->addWidget(label(QStringLiteral(
        "Hier kunt u de mutaties van uw VVB-administratie verwerken binnen de financiële administratie.")));
    links->addWidget(
        label(QStringLiteral("Open hiervoor het mutatiebestand, maak de benodigde aanpassingen en klik op Uitvoeren.")));

    // Only the path can be typed in. The other fields show what was read or chosen, and get the
    // grey of the buttons to show it.
    for (std::size_t i = 0; i < UserText.size(); ++i) {
        UserText[i] = new QLineEdit(this);
        UserText[i]->setObjectName(QStringLiteral("UserText%1").arg(i));
        if (i != Padveld) {
            UserText[i]->setReadOnly(true);
            ZetAchtergrond(UserText[i], Kleuren::Knopvlak);
        }
    }
    for (std::size_t i = 0; i < Usercombo.size(); ++i) {
        Usercombo[i] = new QComboBox(this);
        Usercombo[i]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        Usercombo[i]->setMinimumWidth(TwipsNaarPixels(this, 3400));
    }
    auto veld = [this](int i) { return UserText[std::size_t(i)]; };

    links->addSpacing(TwipsNaarPixels(this, 120));
    links->addWidget(label(QStringLiteral("Selecteer de locatie van het mutatiebestand (ultimut.dat)")));
    auto* bestand = new QHBoxLayout;
    links->addLayout(bestand);
    veld(Padveld)->setMinimumWidth(TwipsNaarPixels(this, 6000));
    // A longer path widens the field (the window with it), up to a width the smallest screen
    // still holds; only a path longer than that scrolls in its field.
    connect(veld(Padveld), &QLineEdit::textChanged, this, [this](const QString& tekst) {
        QLineEdit* e = UserText[Padveld];
        const QFontMetrics fm = e->fontMetrics();
        // The text, two average characters, both frame edges and 8 pixels to spare. A text of 500
        // pixels with characters of 7 and a frame of 2 needs 500 + 14 + 4 + 8 = 526 pixels, which
        // the next line keeps between the two bounds.
        const int nodig = fm.horizontalAdvance(tekst) + 2 * fm.averageCharWidth() + 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) + 8;
        e->setMinimumWidth(std::clamp(nodig, TwipsNaarPixels(this, 6000), TwipsNaarPixels(this, 12000)));
    });
    bestand->addWidget(veld(Padveld), 1);
    cmdBrowse = NieuweKnop(this, bestand, "cmdBrowse", QStringLiteral("Bl&aderen"));

    auto* info = new QGroupBox(QStringLiteral("Bestandsinformatie"), this);
    links->addWidget(info);
    auto* ig = new QGridLayout(info);
    // The caption goes in the given column and the field in the one after it, so one call takes
    // two columns.
    auto regel = [&](QGridLayout* g, int rij, int kolom, const QString& kop, int i, int breedte) {
        g->addWidget(new QLabel(kop, g->parentWidget()), rij, kolom);
        veld(i)->setFixedWidth(TwipsNaarPixels(this, breedte));
        g->addWidget(veld(i), rij, kolom + 1);
    };
    regel(ig, 0, 0, QStringLiteral("Aantal mutaties:"), Aantalveld, 2200);
    regel(ig, 1, 0, QStringLiteral("Bedrag debet:"), Debetveld, 2200);
    regel(ig, 2, 0, QStringLiteral("Bedrag credit:"), Creditveld, 2200);
    for (int i : {Debetveld, Creditveld})
        veld(i)->setAlignment(Qt::AlignRight);
    // The left block uses columns 0 and 1 and the right block 3 and 4. Column 2 is the gap between
    // them, and column 5 takes the spare width so that the fields stay to the left.
    ig->setColumnMinimumWidth(2, TwipsNaarPixels(this, 600));
    regel(ig, 0, 3, QStringLiteral("Boekjaar:"), Boekjaarveld, 1500);
    regel(ig, 1, 3, QStringLiteral("Periode:"), Periodeveld, 1500);
    regel(ig, 2, 3, QStringLiteral("Boekstuknr.:"), Boekstukveld, 1500);
    regel(ig, 3, 3, QStringLiteral("Boekdatum:"), Datumveld, 1500);
    ig->setColumnStretch(5, 1);

    auto* boek = new QGroupBox(QStringLiteral("Boeken van mutaties"), this);
    links->addWidget(boek);
    auto* bv = new QVBoxLayout(boek);
    bv->addWidget(new QLabel(QStringLiteral("Selecteer het dagboek waarin de mutaties verwerkt dienen te worden:"), boek));
    auto* bg = new QGridLayout;
    bv->addLayout(bg);
    bg->addWidget(new QLabel(QStringLiteral("Dagboek:"), boek), 0, 0);
    bg->addWidget(Usercombo[0], 0, 1);
    bg->addWidget(new QLabel(QStringLiteral("Dagboeknr.:"), boek), 0, 2);
    veld(Dagboekveld)->setFixedWidth(TwipsNaarPixels(this, 900));
    bg->addWidget(veld(Dagboekveld), 0, 3);
    bg->addWidget(new QLabel(QStringLiteral("Grootboekrek.:"), boek), 1, 0);
    veld(Dagboekrekeningveld)->setMinimumWidth(TwipsNaarPixels(this, 3400));
    bg->addWidget(veld(Dagboekrekeningveld), 1, 1);
    bg->setColumnStretch(4, 1);

    auto* tegen = new QGroupBox(QStringLiteral("Tegenrekening"), this);
    links->addWidget(tegen);
    auto* tv = new QVBoxLayout(tegen);
    tv->addWidget(new QLabel(
        QStringLiteral("Selecteer hier de tegenrekening waarop de ontvangsten geboekt worden worden:"), tegen));
    auto* tg = new QGridLayout;
    tv->addLayout(tg);
    tg->addWidget(new QLabel(QStringLiteral("Grootboekrek.:"), tegen), 0, 0);
    veld(Tegenrekeningveld)->setFixedWidth(TwipsNaarPixels(this, 1500));
    tg->addWidget(veld(Tegenrekeningveld), 0, 1);
    veld(Tegenomschrijvingveld)->setMinimumWidth(TwipsNaarPixels(this, 3400));
    tg->addWidget(veld(Tegenomschrijvingveld), 0, 2);
    tg->setColumnStretch(3, 1);
    tv->addWidget(new QLabel(
        QStringLiteral("Selecteer een andere tegenrekening indien bovenstaande grootboekrekening niet correct is:"), tegen));
    auto* ag = new QGridLayout;
    tv->addLayout(ag);
    ag->addWidget(new QLabel(QStringLiteral("Grootboekrek.:"), tegen), 0, 0);
    veld(Andereveld)->setFixedWidth(TwipsNaarPixels(this, 1500));
    ag->addWidget(veld(Andereveld), 0, 1);
    ag->addWidget(Usercombo[1], 0, 2);
    ag->setColumnStretch(3, 1);

    auto* voortgang = new QHBoxLayout;
    links->addLayout(voortgang);
    voortgang->addWidget(label(QStringLiteral("Progressie:")));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The posting reports its progress in percent, so the value can go into the bar as it comes.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    voortgang->addWidget(ProgressBar1, 1);

    auto* knoppen = new QVBoxLayout;
    hoofd->addLayout(knoppen);
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("Mutatiebestand Verwijderen"));
    knoppen->addStretch(1);
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));

    // The callback reads both flags when it is asked, so the field rules know that the form is
    // posting or is changing a combo itself.
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return Bezig_ || KeuzeLegen_; });
    regels_->knop(cmdBrowse, [this] { handel("cmdBrowse_Click", [this] { cmdBrowse_Click(); }); });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdDelete, [this] { handel("cmdDelete_Click", [this] { cmdDelete_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    // currentIndexChanged also fires when code changes the index, not just on a choice of the
    // user; Usercombo_Click filters those calls out.
    for (int i = 0; i < int(Usercombo.size()); ++i)
        connect(Usercombo[std::size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { handel("Usercombo_Click", [this, i] { Usercombo_Click(i); }); });
}

// Proposes the path and fills the two combos, but reads no file: that waits until one is picked
// with "Bl&aderen".
void frmVerwerkenVVBmutaties::Form_Load()
{
    Wachtpointer wacht;
    SetFormLines(this);
    ProductNaam_ = VvbProductNaam(s_);
    lblTitel->setText(QStringLiteral("Inlezen/verwerken van VVB-administratie mutaties vanuit ") + VvbTitelNaam(s_));
    // Posting waits for a chosen journal and deleting for a finished posting.
    cmdExecute->setEnabled(false);
    cmdDelete->setEnabled(false);
    UserText[Padveld]->setText(VoorgesteldMutatiebestand(s_));
    db::Database& d = s_.database();
    // A posting needs both a journal and an account, so when either is lacking the input is closed
    // and the combos stay empty.
    if (!tabellen::HeeftDagboeken(d) || !tabellen::HeeftRekeningen(d)) {
        DisableInvoer();
        return;
    }
    {
        // The first item added to an empty QComboBox becomes the current one and fires the signal.
        // Without the flag that would run KiesDagboek or KiesTegenrekening, with their messages,
        // while the form is still loading.
        QScopedValueRollback<bool> legen(KeuzeLegen_, true);
        for (const tabellen::DagboekRij& r : tabellen::LeesDagboeken(d))
            Usercombo[0]->addItem(r.Omschrijving.trimmed());
        tabellen::LeesRekeningNamen(d, tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder,
                                    [this](tabellen::RekeningNaam&& r) { Usercombo[1]->addItem(r.Omschrijving.trimmed()); });
        // The fill leaves the first item chosen; index -1 takes that back, so the user has to
        // choose.
        for (QComboBox* c : Usercombo) {
            c->setCurrentIndex(-1);
            SetComboDropWidth(c);
        }
    }
    // The journal can be chosen only after LeesBestand has accepted a file.
    Usercombo[0]->setEnabled(false);
}

// Closes the path, the choices and the posting when there is nothing to post to. Form_Load has
// already disabled the deletion, so closing the form is what remains.
void frmVerwerkenVVBmutaties::DisableInvoer()
{
    for (int i : {0, 1, 2, 3, 4, 5, 6, Tegenrekeningveld, Tegenomschrijvingveld}) {
        UserText[std::size_t(i)]->setEnabled(false);
        ZetAchtergrond(UserText[std::size_t(i)], Kleuren::Knopvlak);
    }
    for (QComboBox* c : Usercombo) {
        c->setEnabled(false);
        ZetAchtergrond(c, Kleuren::Knopvlak);
    }
    cmdBrowse->setEnabled(false);
    cmdExecute->setEnabled(false);
}

// ---- the file

void frmVerwerkenVVBmutaties::cmdBrowse_Click()
{
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Openen mutatiebestand..."), UserText[Padveld]->text(),
                                           ProductNaam_ + QStringLiteral(" mutatiebestand (ultimut.dat)"));
    // A cancelled choice leaves the file read earlier as it was. The message comes only when the
    // path in the field points to no file.
    if (pad.isEmpty()) {
        if (!FileExists(UserText[Padveld]->text()))
            s_.MsgBox(NietAangetroffenMelding, ui::vbCritical, {}, this);
        return;
    }
    LeesBestand(pad);
}

// Reads a file in two steps, first its bytes and then the records in them. Mutaties_ and the
// totals are filled after the last check, so a refused or unreadable file leaves nothing to post.
void frmVerwerkenVVBmutaties::LeesBestand(const QString& pad)
{
    Wachtpointer wacht;
    GekozenPad_ = pad;
    UserText[Padveld]->setText(pad);
    // Emptied before anything can fail, or the mutations of the file before would still be there
    // to post after a failed read.
    Mutaties_.clear();
    Debet_ = Credit_ = Currency();
    // Nothing of an earlier file stays in view.
    for (int i : {Aantalveld, Boekjaarveld, Boekstukveld, Datumveld, Periodeveld, Debetveld, Creditveld})
        UserText[std::size_t(i)]->clear();

    // Used for the errors in reading and in the contents. It adds a second message when the file
    // itself is not there, as that explains the first.
    auto leesfout = [&](const QString& melding) {
        cmdExecute->setEnabled(false);
        s_.MsgBox(melding, ui::vbCritical, FoutTitel, this);
        if (!FileExists(UserText[Padveld]->text()))
            s_.MsgBox(NietAangetroffenMelding, ui::vbCritical, {}, this);
    };
    // Read whole through the shared rule: a named pipe or a device is never opened.
    GelezenBestand b = LeesGewoonBestand(pad, MaxVvbMutatiebestand);
    VvbMutatieLezing l;
    if (b.gelezen()) {
        // The records are read from the bytes in memory, and the file is not opened again. The
        // buffer points into b.inhoud, so it may not outlive b.
        QBuffer bron(&b.inhoud);
        bron.open(QIODevice::ReadOnly);
        l = readVvbMutaties(s_, bron);
        // The limit can also show up while the records are read. Putting it in the same outcome
        // sends both cases through the one refusal below.
        if (l.teGroot)
            b.uitkomst = GelezenBestand::Uitkomst::TeGroot;
    }
    // A file too large or no regular file is refused as such, and the screen is as before a
    // file was read: the journal is chosen again once another file is.
    if (const std::optional<Weigering> w = BestandWeigering(pad, b)) {
        cmdExecute->setEnabled(false);
        DagboekRekening_.clear();
        for (int i : {Dagboekveld, Dagboekrekeningveld})
            UserText[std::size_t(i)]->clear();
        // Goes through LeegKeuze and not straight to the combo, so that the change does not run
        // Usercombo_Click.
        LeegKeuze(0);
        Usercombo[0]->setEnabled(false);
        ToonWeigering(s_, this, *w);
        return;
    }
    // The checks run from the outside in: the file as a whole, an error while reading the records,
    // and then a wrong record. The first that applies gives its message and ends the read.
    if (!b.gelezen()) {
        leesfout(OnverwachteFoutTekst(Reden(b)));
        return;
    }
    if (!l.leesfout.isEmpty()) {
        leesfout(OnverwachteFoutTekst(l.leesfout));
        return;
    }
    if (l.fout) {
        leesfout(OnjuisteMutatieTekst(*l.fout));
        return;
    }
    // The number shown is worked out from the bytes read, not from the size of Mutaties_.
    UserText[Aantalveld]->setText(AantalMutatiesTekst(s_, l.bytes));
    Usercombo[0]->setEnabled(true);
    // The checks are behind us, so the records may now replace the emptied list. ToonKop gets the
    // first of them from Mutaties_, so the move has to come before it.
    Mutaties_ = std::move(l.mutaties);
    Debet_ = l.debet;
    Credit_ = l.credit;
    // ToonKop only sets this flag and does not clear it, so it has to start as false. A file
    // without records skips ToonKop and still shows its totals.
    bool gestopt = false;
    if (!Mutaties_.empty())
        ToonKop(Mutaties_.front(), gestopt);
    if (!gestopt) {
        UserText[Debetveld]->setText(FormatBedrag(s_, Debet_));
        UserText[Creditveld]->setText(FormatBedrag(s_, Credit_));
    }
    // An incomplete mutation is reported but is no refusal: the records that were read stay loaded
    // and can be posted.
    if (l.onvolledig)
        s_.MsgBox(OnvolledigeMutatieTekst(l.onvolledigeMutatie()), ui::vbInformation, {}, this);
}

// The first record's period, document number and date, and the counter account of its
// journal. `stoppen` is set when that journal's account is not in the chart.
void frmVerwerkenVVBmutaties::ToonKop(const VVBMutatieRecord& eerste, bool& stoppen)
{
    db::Database& d = s_.database();
    UserText[Boekjaarveld]->setText(Boekjaar(d));
    UserText[Boekstukveld]->setText(eerste.boekstukNr.trimmed());
    UserText[Datumveld]->setText(FormatDatum(eerste.boekingsDatum));
    UserText[Periodeveld]->setText(eerste.periode.trimmed());
    // The record holds the journal code as text; its leading number is the key for the lookup.
    const auto dagboek = tabellen::LeesDagboek(d, int(leadingNumber(eerste.dagboekKode)));
    // An unknown journal gives a message and leaves `stoppen` alone, so the caller still shows the
    // debit and credit totals.
    if (!dagboek) {
        s_.MsgBox(QStringLiteral("Er zijn geen gegevens of onjuiste gegevens aangetroffen in ") + ProductNaam_
                      + QStringLiteral("...!") + CrLf + CrLf
                      + QStringLiteral("U dient eerst het korrekte grootboeknummer in te geven!"),
                  ui::vbInformation, {}, this);
        return;
    }
    const auto rekening = tabellen::LeesRekening(d, dagboek->GrootboekReknr.trimmed());
    // Here the journal exists but its account does not. The counter account is emptied, and the
    // caller leaves the two totals blank.
    if (!rekening) {
        s_.MsgBox(ZonderTegenrekeningMelding, ui::vbExclamation, {}, this);
        UserText[Tegenrekeningveld]->clear();
        UserText[Tegenomschrijvingveld]->clear();
        stoppen = true;
        return;
    }
    UserText[Tegenrekeningveld]->setText(rekening->GrootboekReknr.trimmed());
    UserText[Tegenomschrijvingveld]->setText(rekening->Omschrijving.trimmed());
}

// ---- the journal and the counter account

void frmVerwerkenVVBmutaties::Usercombo_Click(int index)
{
    // Skips changes made by the form itself, changes during a posting, and index -1, which means
    // that nothing is chosen.
    if (KeuzeLegen_ || Bezig_ || Usercombo[std::size_t(index)]->currentIndex() < 0)
        return;
    if (index == 0)
        KiesDagboek();
    else
        KiesTegenrekening();
}

// Takes a choice back without running its handler; the flag returns to its old value when the
// function ends.
void frmVerwerkenVVBmutaties::LeegKeuze(int index)
{
    QScopedValueRollback<bool> legen(KeuzeLegen_, true);
    Usercombo[std::size_t(index)]->setCurrentIndex(-1);
}

// Looks the journal up by the description in the combo, since the items hold no other data. A
// usable journal gives DagboekRekening_ its value and enables the posting.
void frmVerwerkenVVBmutaties::KiesDagboek()
{
    db::Database& d = s_.database();
    const auto dagboek = tabellen::LeesDagboekMetOmschrijving(d, Usercombo[0]->currentText());
    // Undoes a choice that cannot be used: the account, the journal number, the posting button and
    // the combo go back together, so no journal number stays behind that cmdExecute_Click would
    // post to.
    auto weiger = [&] {
        DagboekRekening_.clear();
        UserText[Dagboekveld]->clear();
        cmdExecute->setEnabled(false);
        LeegKeuze(0);
    };
    if (!dagboek) {
        s_.MsgBox(QStringLiteral("Er kan geen dagboek worden gevonden...!"), ui::vbCritical, {}, this);
        weiger();
        return;
    }
    UserText[Dagboekveld]->setText(QString::number(dagboek->DagboekKode));
    const QString reknr = dagboek->GrootboekReknr.trimmed();
    // A number that comes out as 0 counts as no account. weiger does not empty the account
    // description, so that is done separately.
    if (leadingNumber(reknr) == 0) {
        s_.MsgBox(ZonderTegenrekeningMelding, ui::vbExclamation, {}, this);
        UserText[Dagboekrekeningveld]->clear();
        weiger();
        return;
    }
    DagboekRekening_ = reknr;
    UserText[Dagboekrekeningveld]->setText(tabellen::RekeningOmschrijving(d, reknr));
    UserText[Boekjaarveld]->setText(Boekjaar(d));
    cmdExecute->setEnabled(true);
}

// Replaces the counter account that ToonKop took from the first record. The posting reads
// Tegenrekeningveld, and Andereveld only repeats the chosen number beside the combo.
void frmVerwerkenVVBmutaties::KiesTegenrekening()
{
    const auto rekening = tabellen::LeesRekeningMetOmschrijving(s_.database(), Usercombo[1]->currentText());
    if (!rekening) {
        s_.MsgBox(QStringLiteral("Er kan geen grootboekrekening worden gevonden...!"), ui::vbCritical, {}, this);
        for (int i : {Tegenrekeningveld, Tegenomschrijvingveld, Andereveld})
            UserText[std::size_t(i)]->clear();
        LeegKeuze(1);
        return;
    }
    UserText[Tegenrekeningveld]->setText(rekening->GrootboekReknr.trimmed());
    UserText[Andereveld]->setText(rekening->GrootboekReknr.trimmed());
    UserText[Tegenomschrijvingveld]->setText(rekening->Omschrijving.trimmed());
    // Choosing a counter account is not enough to post: KiesDagboek must have accepted a journal
    // as well. After a posting the combos are disabled, so the button cannot come back this way.
    if (!DagboekRekening_.isEmpty() && !UserText[Dagboekveld]->text().isEmpty())
        cmdExecute->setEnabled(true);
}

// ---- posting and deleting

void frmVerwerkenVVBmutaties::cmdExecute_Click()
{
    if (Bezig_)
        return;
    // Declared outside the block so that the outcome survives it. Run ends with the block, before
    // the messages and before the widgets are disabled below, so its closing step cannot undo
    // that.
    VvbBoeking b;
    {
        Run run(this, Bezig_,
                {.uit = {cmdExecute, cmdBrowse, cmdClose, Usercombo[0], Usercombo[1]}, .balk = nullptr});
        ProgressBar1->setValue(0);
        // The bar is painted as it moves; the window's events wait until the posting is done.
        b = BoekVvbMutaties(s_, Mutaties_, {UserText[Dagboekveld]->text(), UserText[Tegenrekeningveld]->text()},
                            [this](int procent) {
                                ProgressBar1->setValue(procent);
                                ProgressBar1->repaint();
                            });
    }
    // Nothing is locked after a posting that did not go through, so the user can change the
    // choices and try again. Only the status Mislukt is shown as an error; other reasons come as a
    // warning.
    if (!b.geboekt()) {
        ProgressBar1->setValue(0);
        if (b.status == VvbBoeking::Status::Mislukt)
            s_.MsgBox(b.melding, ui::vbCritical, FoutTitel, this);
        else
            s_.MsgBox(b.melding, ui::vbExclamation, {}, this);
        return;
    }
    ProgressBar1->setValue(100);
    // Closes what could post the same file a second time. What is left is deleting the file and
    // closing the form.
    for (QWidget* w : {static_cast<QWidget*>(cmdExecute), static_cast<QWidget*>(cmdBrowse),
                       static_cast<QWidget*>(Usercombo[0]), static_cast<QWidget*>(Usercombo[1])})
        w->setEnabled(false);
    // Kept apart from GekozenPad_ and from the path field, which can still be typed in after the
    // posting.
    GeboektPad_ = GekozenPad_;
    cmdDelete->setEnabled(true);
}

void frmVerwerkenVVBmutaties::cmdDelete_Click()
{
    // The deletion goes on only after a yes; both no and cancel keep the file.
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u het bestand ULTIMUT.DAT wilt verwijderen ?"),
                  ui::vbYesNoCancel | ui::vbQuestion, {}, this)
        != ui::vbYes)
        return;
    // Exactly the file that was posted, whatever the path field holds now.
    QFile f(GeboektPad_);
    // When the file cannot be removed, the button stays enabled, so the user can try again once
    // the cause is gone.
    if (!f.remove()) {
        s_.MsgBox(QStringLiteral("Het bestand ULTIMUT.DAT kon niet worden verwijderd.") + CrLf + f.errorString(),
                  ui::vbCritical, {}, this);
        return;
    }
    cmdDelete->setEnabled(false);
}

void frmVerwerkenVVBmutaties::cmdClose_Click() { close(); }

} // namespace tv::members
