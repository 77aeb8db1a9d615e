/*
 * Lets the user edit the letterhead of the invoices: nine text boxes, a bold switch, a picture and
 * its print position, with a preview of the name. Form_Load fills the widgets from the stored
 * record, and cmdSave_Click checks them, builds a new record and writes it back. FaktuurKopRecord_
 * holds the last loaded or saved record, GekozenAfbeelding the path of a newly picked picture, and
 * logo_ the image on show; saving and test printing draw on these. Leave rules run through
 * regels_, while eventFilter handles clicks on the picture and rewrites keys typed in the postcode
 * and place boxes.
 */
#include "invoicing/frmAanpassenFaktuurLayout.h"

#include "common/Bankrekening.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Namen.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "invoicing/AanpassenFaktuurLayoutRapport.h"
#include "invoicing/Logo.h"
#include "platform/ui/Ui.h"
#include "relations/Adresgegevens.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// The field kinds of the boxes: no kind lets every character of the code page through.
QString soortVan(int i) { return i >= 4 ? QStringLiteral("numeriek") : QStringLiteral("ansi"); }

} // namespace

frmAanpassenFaktuurLayout::frmAanpassenFaktuurLayout(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmAanpassenFaktuurLayout"));
    setWindowTitle(ProductNaam);
    setModal(true);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Aanpassen factuurlayout met eigen naamsgegevens"));
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden);
    auto* rooster = new QGridLayout;
    midden->addLayout(rooster, 1);

    // The index of a box is its meaning throughout the class: 0 name, 1 address, 2 postcode, 3
    // place, 4 phone, 5 fax, 6 bank number, 7 giro number, 8 point size. The widths, labels, load
    // order and leave rules below all depend on it, so a box cannot be moved without changing them
    // too.
    for (int i = 0; i < 9; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        installKeyFilter(s_, e, soortVan(i), FaktuurLayoutLengtes[std::size_t(i)]);
        // Qt calls the filter installed last first, so eventFilter below sees a key before any
        // filter put on the box earlier.
        e->installEventFilter(this);
        Usertext_[i] = e;
    }
    installBankrekeningFilter(s_, Usertext_[6]);
    auto breedte = [this](int i, int twips) { Usertext_[i]->setFixedWidth(TwipsNaarPixels(this, twips)); };
    breedte(0, 3975);
    breedte(1, 3975);
    breedte(2, 1095);
    breedte(3, 2800);
    for (int i = 4; i <= 7; ++i)
        breedte(i, 1815);
    // Has to follow the loop, which gives box 6 the narrower width of its neighbours.
    breedte(6, 2800); // an IBAN in its groups
    breedte(8, 495);

    const char* labels[] = {"Naam:", "Adres:", "Postcode:", "", "Telnr.:", "Faxnr.:", "Banknr.:", "Postbanknr.:",
                            "Puntgrootte naam:"};
    int rij = 0;
    for (int i : {0, 1}) {
        rooster->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), rij, 0);
        rooster->addWidget(Usertext_[i], rij++, 1, 1, 3, Qt::AlignLeft);
    }
    rooster->addWidget(new QLabel(QString::fromUtf8(labels[2]), this), rij, 0);
    auto* postcode = new QHBoxLayout;
    postcode->addWidget(Usertext_[2]);
    postcode->addWidget(Usertext_[3]);
    postcode->addStretch(1);
    rooster->addLayout(postcode, rij++, 1, 1, 3);
    FaktuurPic_ = new QLabel(this);
    FaktuurPic_->setObjectName(QStringLiteral("FaktuurPic"));
    FaktuurPic_->setFixedSize(TwipsNaarPixels(this, 1995), TwipsNaarPixels(this, 1395));
    FaktuurPic_->setFrameShape(QFrame::Panel);
    FaktuurPic_->setFrameShadow(QFrame::Sunken);
    FaktuurPic_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FaktuurPic_->setFocusPolicy(Qt::ClickFocus);
    FaktuurPic_->setCursor(Qt::PointingHandCursor);
    FaktuurPic_->installEventFilter(this);
    // Remembers the row of box 4, because rij moves on in the loop: the picture is placed beside
    // boxes 4 to 7 and spans their four rows.
    const int picRij = rij;
    for (int i = 4; i <= 7; ++i) {
        rooster->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), rij, 0);
        rooster->addWidget(Usertext_[i], rij++, 1, Qt::AlignLeft);
    }
    rooster->addWidget(FaktuurPic_, picRij, 2, 4, 2, Qt::AlignLeft | Qt::AlignTop);
    rooster->addWidget(new QLabel(QString::fromUtf8(labels[8]), this), rij, 0);
    rooster->addWidget(Usertext_[8], rij++, 1, Qt::AlignLeft);

    Check1_ = new QCheckBox(QStringLiteral("Naamsgegevens vet printen?"), this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    rooster->addWidget(Check1_, rij++, 0, 1, 4);
    const char* posities[] = {"Adresgegevens onder afbeelding printen", "Adresgegevens naast afbeelding printen"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(posities[i]), this);
        o->setObjectName(QStringLiteral("Printpositie%1").arg(i));
        // Neither selected is a state of its own, so the two do not exclude each other by themselves.
        o->setAutoExclusive(false);
        Printpositie_[i] = o;
        rooster->addWidget(o, rij++, 0, 1, 4);
    }
    rooster->addWidget(new QLabel(QStringLiteral("Voorbeeld:"), this), rij++, 0, 1, 4);
    lblVoorbeeld_ = new QLabel(this);
    lblVoorbeeld_->setObjectName(QStringLiteral("lblVoorbeeld"));
    lblVoorbeeld_->setMinimumHeight(TwipsNaarPixels(this, 2000));
    lblVoorbeeld_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rooster->addWidget(lblVoorbeeld_, rij++, 0, 1, 4);
    rooster->setColumnStretch(3, 1);

    auto* knoppen = new QVBoxLayout;
    midden->addLayout(knoppen);
    cmdPlaatje_ = NieuweKnop(this, knoppen, "cmdPlaatje", QStringLiteral("&Afbeelding verwijderen"));
    cmdPrintTest_ = NieuweKnop(this, knoppen, "cmdPrintTest", QStringLiteral("Testfaktuur printen..."));
    cmdSave_ = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdClose_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    // The column has the width of the picture's button from the start, so that the button's
    // showing up does not widen the window.
    cmdSave_->setMinimumWidth(cmdPlaatje_->sizeHint().width());

    // The boxes' leave rules; a refused bank number keeps the focus and the click that took it
    // does not act. Leaving for "&Sluiten" runs no check: the screen closes.
    regels_ = new Veldregels(s_, this, cmdClose_);
    for (int i = 0; i < 9; ++i)
        regels_->bijBinnenkomst(Usertext_[i], [this, i](bool tab) { veldBinnen(Usertext_[i], tab); });
    regels_->bijBinnenkomst(Usertext_[6], [this](bool tab) { banknrBinnen(tab); });
    regels_->bijVerlaten(Usertext_[2], [this] { return postcodeVerlaten(); });
    regels_->bijVerlaten(Usertext_[6], [this] { return banknrVerlaten(); });
    // Leaving the point size redraws the preview in the new size; it returns no refusal, so
    // whatever was typed, the focus may go on.
    regels_->bijVerlaten(Usertext_[8], [this]() -> std::optional<Weigering> {
        vernieuwVoorbeeld(true);
        return std::nullopt;
    });
    regels_->knop(cmdSave_, [this] { cmdSave_Click(); });
    regels_->knop(cmdPlaatje_, [this] { cmdPlaatje_Click(); });
    regels_->knop(cmdPrintTest_, [this] {
        MetFoutafhandeling([this] { cmdPrintTest_Click(); },
                           MeldOnbekendeFout(s_, this, {QStringLiteral("AanpassenFaktuurLayout"), QStringLiteral("cmdPrintTest_Click")}));
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    connect(Check1_, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    // Toggled also fires when a button goes off. Acting on that would clear the other button as
    // well, so only switching on calls kiesPositie; switching one off leaves neither chosen.
    for (int i = 0; i < 2; ++i)
        connect(Printpositie_[i], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan)
                kiesPositie(i);
        });
    // Comes last because loading writes to all the widgets made above and relies on the toggled
    // connection to keep the two positions apart.
    Form_Load();
}

// Starts from the state without a letterhead, with test printing and both positions disabled and
// the remove button hidden, and then enables what the stored record supports. When there is no
// record, or reading it throws, that starting state remains for whatever was not reached.
void frmAanpassenFaktuurLayout::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    EersteFocus = true;
    cmdPrintTest_->setEnabled(false);
    Printpositie_[0]->setEnabled(false);
    Printpositie_[1]->setEnabled(false);
    cmdPlaatje_->hide();
    // A step that fails leaves what could be read; the screen opens all the same.
    MetFoutafhandeling(
        [this] {
            const std::optional<FaktuurKopRecord> r = LeesFaktuurKop(FaktuurKopPad(s_));
            if (!r)
                return;
            FaktuurKopRecord_ = *r;
            const QString teksten[] = {r->KopNaam, r->KopAdres, r->KopPostcode, r->KopPlaats, r->KopTelefoon,
                                       r->KopFax};
            for (int i = 0; i < 6; ++i)
                Usertext_[i]->setText(teksten[i].trimmed());
            Usertext_[6]->setText(ToonBankrekening(r->KopBanknr.trimmed()));
            Usertext_[7]->setText(r->KopGironr.trimmed());
            Usertext_[8]->setText(QString::number(r->KopPuntgrootte));
            if (r->heeftAfbeelding()) {
                if (const std::optional<QImage> beeld = LaadLogo(r->KopAfbeelding.trimmed())) {
                    // Goes before the position is set, since it enables the two buttons. A stored
                    // position other than 0 or 1 leaves both off, and a picture that does not load
                    // leaves them disabled.
                    toonAfbeelding(beeld);
                    if (r->KopPositie == 0 || r->KopPositie == 1)
                        Printpositie_[r->KopPositie]->setChecked(true);
                }
            }
            {
                // Without the blocker, ticking the box would run Check1_Click and draw the preview
                // an extra time; the call below draws it once, with all boxes filled.
                const QSignalBlocker stil(Check1_);
                Check1_->setChecked(r->KopVet);
            }
            vernieuwVoorbeeld(true);
        },
        [](const std::exception*) {});
    // Stands outside the guarded step, so it also runs after a failed load: a name that did get
    // read is enough to allow a test print.
    if (!Usertext_[0]->text().trimmed().isEmpty())
        cmdPrintTest_->setEnabled(true);
    SetDefaultPointer();
}

FaktuurLayoutVelden frmAanpassenFaktuurLayout::velden() const
{
    FaktuurLayoutVelden v;
    for (int i = 0; i < 9; ++i)
        v.Usertext[std::size_t(i)] = Usertext_.at(i)->text();
    v.vet = Check1_->isChecked();
    // Position 0 is under the picture, 1 beside it, and -1 means neither button is on, which is
    // also the case whenever no picture is shown.
    v.positie = Printpositie_[0]->isChecked() ? 0 : Printpositie_[1]->isChecked() ? 1 : -1;
    return v;
}

// Saves in a fixed order: check the fields, build the new record from the old one, write it, and
// only then replace FaktuurKopRecord_. A refusal or a failed write therefore leaves the record in
// memory as it was, and the test print keeps using the earlier one.
void frmAanpassenFaktuurLayout::cmdSave_Click()
{
    const FaktuurLayoutVelden v = velden();
    if (const auto fout = ControleerFaktuurLayout(v)) {
        ToonWeigering(s_, this, *fout, Usertext_[fout->veld]);
        return;
    }
    const FaktuurKopRecord nieuw = MaakFaktuurKop(FaktuurKopRecord_, v, GekozenAfbeelding);
    // A file that cannot be written keeps the old one and the screen as it is.
    const bool gelukt = MetFoutafhandeling([&] { SchrijfFaktuurKop(FaktuurKopPad(s_), nieuw); },
                                           MeldOnverwachteFout(s_, this));
    if (!gelukt)
        return;
    FaktuurKopRecord_ = nieuw;
    cmdPrintTest_->setEnabled(true);
}

void frmAanpassenFaktuurLayout::FaktuurPic_Click()
{
    FocusNaarKnop(FaktuurPic_);
    SetDefaultPointer();
    const QString pad = s_.ui.openFileName(this, QStringLiteral("Open afbeelding..."), QString(), QStringLiteral("*.*"));
    if (pad.isEmpty())
        return; // cancelled: no message
    // A picture that cannot be used is never taken: the choice and the screen stay as they were.
    MetFoutafhandeling(
        [&] {
            const GekozenLogo logo = KiesLogo(pad);
            if (logo.weigering) {
                SetDefaultPointer();
                ToonWeigering(s_, this, *logo.weigering);
                return;
            }
            // Reached only once KiesLogo has accepted the picture. Showing it enables the position
            // buttons, after which "naast" is switched on as the default for a new picture,
            // replacing an earlier choice through kiesPositie.
            GekozenAfbeelding = pad;
            toonAfbeelding(logo.beeld);
            Printpositie_[1]->setChecked(true);
        },
        MeldOnverwachteFout(s_, this));
    SetDefaultPointer();
}

// Removes the picture in memory only; the stored letterhead changes at the next save. Both sources
// of a path have to go, the newly picked one and the one in the record, whose field is filled with
// 255 blanks.
void frmAanpassenFaktuurLayout::cmdPlaatje_Click()
{
    GekozenAfbeelding.clear();
    FaktuurKopRecord_.KopAfbeelding = QString(255, u' ');
    FaktuurKopRecord_.AfbeeldingNooitGezet = false;
    toonAfbeelding(std::nullopt);
}

// Brings the image, the position buttons and the remove button in line with each other; an empty
// `beeld` clears all three.
void frmAanpassenFaktuurLayout::toonAfbeelding(const std::optional<QImage>& beeld)
{
    logo_ = beeld;
    const bool met = beeld.has_value();
    // A picture larger than the box is shown whole, shrunk with its aspect kept.
    QPixmap getoond;
    if (met) {
        // The space inside the frame counts, not the outer size. In a space of 130 by 90, a
        // picture of 400 by 200 becomes 130 by 65, while one of 100 by 50 fits and is not
        // enlarged.
        const QSize vak = FaktuurPic_->contentsRect().size();
        getoond = QPixmap::fromImage(beeld->width() > vak.width() || beeld->height() > vak.height()
                                         ? beeld->scaled(vak, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                         : *beeld);
    }
    FaktuurPic_->setPixmap(getoond);
    for (QRadioButton* o : Printpositie_) {
        if (!met) {
            const QSignalBlocker stil(o);
            o->setChecked(false);
        }
        o->setEnabled(met);
    }
    cmdPlaatje_->setVisible(met);
}

// Does the work of an exclusive group while still allowing neither: 1 - i is the other button, so
// choosing 0 clears 1 and choosing 1 clears 0.
void frmAanpassenFaktuurLayout::kiesPositie(int i)
{
    const QSignalBlocker stil(Printpositie_[1 - i]);
    Printpositie_[1 - i]->setChecked(false);
}

// The text comes from the last loaded or saved record, so edits in the boxes show up after a save;
// the picture and its position come from the screen as it stands. PictTemp is handed over and
// taken back only when printing reports success.
void frmAanpassenFaktuurLayout::cmdPrintTest_Click()
{
    TestFaktuur t;
    t.kop = FaktuurKopRecord_;
    t.logo = logo_;
    t.onder = Printpositie_[0]->isChecked();
    t.pictTemp = PictTemp;
    if (PrintTestFaktuur(s_, t, this))
        PictTemp = t.pictTemp;
}

// With an empty size box the preview keeps the size it had and only its weight changes.
void frmAanpassenFaktuurLayout::Check1_Click() { vernieuwVoorbeeld(!Usertext_[8]->text().isEmpty()); }

void frmAanpassenFaktuurLayout::vernieuwVoorbeeld(bool grootteUitVak8)
{
    QFont f = lblVoorbeeld_->font();
    f.setBold(Check1_->isChecked());
    if (grootteUitVak8)
        f.setPointSize(VoorbeeldGrootte(Usertext_[8]->text()));
    lblVoorbeeld_->setFont(f);
    lblVoorbeeld_->setText(Usertext_[0]->text());
}

void frmAanpassenFaktuurLayout::veldBinnen(QLineEdit* e, bool tab)
{
    SelecteerBijBinnenkomst(e, tab ? Qt::TabFocusReason : Qt::OtherFocusReason, EersteFocus);
}

// The bank number is typed without its dots.
void frmAanpassenFaktuurLayout::banknrBinnen(bool tab)
{
    QLineEdit* e = Usertext_[6];
    // Replacing the text drops any selection, so this must come before veldBinnen, which selects.
    e->setText(KaleBankrekening(e->text()));
    veldBinnen(e, tab);
}

std::optional<Weigering> frmAanpassenFaktuurLayout::postcodeVerlaten()
{
    Usertext_[2]->setText(FormatPostcode(Usertext_[2]->text()));
    return std::nullopt;
}

// The outcome's text is put in the box even when the number is refused, so the user corrects that
// text; a message in the outcome is what turns leaving into a refusal.
std::optional<Weigering> frmAanpassenFaktuurLayout::banknrVerlaten()
{
    QLineEdit* e = Usertext_[6];
    const BanknrUitkomst u = BanknrNaVerlaten(e->text());
    e->setText(u.tekst);
    if (u.melding)
        return Weigering{.melding = *u.melding, .icoon = ui::vbCritical};
    return std::nullopt;
}

// Rewrites a typed character in the postcode and place boxes before the box receives it. True
// means the key is used up here, false that it goes on unchanged, as it does for the other boxes.
bool frmAanpassenFaktuurLayout::Usertext_KeyPress(int i, QKeyEvent* k)
{
    if (i != 2 && i != 3)
        return false;
    const QString t = k->text();
    if (t.size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Lets Tab (9), Enter (13), Escape (27) and Delete (127) go on untouched; of the control
    // characters only Backspace (8) continues to the rules below.
    const int code = t.at(0).unicode();
    if ((code < 32 && code != 8) || code == 127)
        return false;
    QLineEdit* e = Usertext_[i];
    QString nieuw;
    if (i == 3) {
        nieuw = HoofdletterTekst(t);
    } else {
        // With a selection, typing replaces it from its start, while the caret may stand at its
        // end: with "AB" selected in "1234AB" the caret can be at 6, but the position that counts
        // is 4.
        const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
        const relations::PostcodeTypen u =
            relations::PostcodeToets(s_, e->text(), start, int(e->selectedText().size()), start, code);
        if (u.eerstLeegmaken)
            e->clear();
        // Character 0 swallows the key, 8 leaves the original key to the box, and anything else is
        // the character to enter instead.
        if (u.teken == 0)
            return true;
        if (u.teken == 8)
            return false;
        nieuw = QString(QChar(char16_t(u.teken)));
    }
    if (nieuw == t)
        return false;
    // A key event's text cannot be changed in place, so a second event carries the new character
    // and the original is dropped. It passes through eventFilter again, where doorgeven_ stops it
    // from being rewritten a second time; sendEvent returns after delivery, so the flag can be
    // reset at once.
    QKeyEvent ander(QEvent::KeyPress, k->key(), k->modifiers(), nieuw);
    doorgeven_ = true;
    QCoreApplication::sendEvent(e, &ander);
    doorgeven_ = false;
    return true;
}

bool frmAanpassenFaktuurLayout::eventFilter(QObject* o, QEvent* e)
{
    // A QLabel has no clicked signal, so releasing the left button on the picture stands in for
    // one.
    if (o == FaktuurPic_ && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        FaktuurPic_Click();
        return true;
    }
    if (e->type() == QEvent::KeyPress && !doorgeven_)
        for (const auto& [i, box] : Usertext_)
            if (box == o)
                return Usertext_KeyPress(i, static_cast<QKeyEvent*>(e));
    return QDialog::eventFilter(o, e);
}

void OpenFrmAanpassenFaktuurLayout(Session& s, QWidget* parent)
{
    // Lives on the stack for the length of exec, which returns when the dialog closes; its result
    // is not used, as saving happens inside the screen.
    frmAanpassenFaktuurLayout f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
