/*
 * Builds the address dialog of a relation, with a company and an invoice address, a contact for
 * each and general details, and reads the boxes back into a record. The boxes come from the tables
 * AdresVelden and AdresLijsten, and their index numbers tie together layout, tab order, copying
 * and leesIn. An invoice box is numbered 20 above its company counterpart and an invoice list 3
 * above, which both copy commands rely on. The constructor leaves the lists without items;
 * vulLijsten fills them and has to run before codes are set.
 */
#include "relations/Adresdialoog.h"

#include "common/CodeLijst.h"
#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "relations/Adresgegevens.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

namespace {

// Upper case and the postcode rule of a box, before the key filter of its kind sees the key.
class Typregel : public QObject {
public:
    // The box is the parent, so the filter is destroyed along with it; the session is held by
    // reference and must outlive both.
    Typregel(const Session& s, QLineEdit* vak, Invoer invoer) : QObject(vak), s_(s), vak_(vak), invoer_(invoer) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // While stuur is sending its replacement key, this filter lets it pass; otherwise it would
        // be judged a second time.
        if (e->type() != QEvent::KeyPress || doorgeven_)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const QString t = ke->text();
        // Keys without text, such as the arrows, and Ctrl or Meta combinations go on unchanged.
        if (t.size() != 1 || (ke->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return false;
        int k = t.at(0).unicode();
        // Tab (9), Enter (13) and Escape (27) pass untouched; of the control characters only
        // Backspace (8) goes on to the rules below.
        if (k < 32 && k != 8)
            return false;
        if (invoer_ == Invoer::Hoofdletter) {
            const QString groot = t.toUpper();
            // "A" or "7" equals its upper case and goes on as the original event; "a" is replaced
            // by "A".
            if (groot == t)
                return false;
            return stuur(ke, groot);
        }
        // selectionStart() gives -1 when nothing is selected, so the cursor position stands in for
        // it.
        const int selStart = vak_->hasSelectedText() ? vak_->selectionStart() : vak_->cursorPosition();
        const auto uit = PostcodeToets(s_, vak_->text(), selStart, int(vak_->selectedText().size()),
                                       vak_->cursorPosition(), k);
        // Emptying comes before the key is dealt with, so that a character passed on lands in an
        // empty box.
        if (uit.eerstLeegmaken)
            vak_->clear();
        // 0 swallows the key. 8 lets the original event through, so that the line edit does its
        // own deleting. Any other value is sent on as the character to type.
        if (uit.teken == 0)
            return true;
        if (uit.teken == 8)
            return false;
        return stuur(ke, QString(QChar(uit.teken)));
    }

private:
    // Sends a new key event with the same key and modifiers but another text, and returns true so
    // that the original is dropped. sendEvent returns only after delivery, so the event can live
    // on the stack and doorgeven_ covers exactly this one key.
    bool stuur(QKeyEvent* ke, const QString& tekst)
    {
        QKeyEvent nieuw(QEvent::KeyPress, ke->key(), ke->modifiers(), tekst);
        doorgeven_ = true;
        QApplication::sendEvent(vak_, &nieuw);
        doorgeven_ = false;
        return true;
    }

    const Session& s_;
    QLineEdit* vak_;
    Invoer invoer_;
    bool doorgeven_ = false;
};

// Backspace in a list takes its choice away; a choice or Backspace clears its red mark.
class LijstKeuze : public QObject {
public:
    explicit LijstKeuze(QComboBox* lijst) : QObject(lijst), lijst_(lijst)
    {
        // activated comes from a choice by the user, also when the same item is picked again, and
        // not from setting the list in code. SetCodeComboValue can therefore be called here
        // without setting this off again.
        QObject::connect(lijst, &QComboBox::activated, this,
                         [this](int i) { SetCodeComboValue(lijst_, lijst_->itemData(i).toInt()); });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace) {
            // The value -1 stands for no choice throughout this dialog. The key is then swallowed,
            // so the list does not handle it as well.
            SetCodeComboValue(lijst_, -1);
            return true;
        }
        return false;
    }

private:
    QComboBox* lijst_;
};

} // namespace

Adresdialoog::Adresdialoog(Session& s, QWidget* parent, const AdresdialoogTeksten& t) : QDialog(parent), s_(s)
{
    setWindowTitle(ProductNaam);
    setMinimumWidth(TwipsNaarPixels(this, 11400));
    // Made before the boxes, because the postcode boxes register their rule with it in the loop
    // below.
    regels_ = new Veldregels(s_, this);
    auto* hoofd = new QVBoxLayout(this);
    auto* kopRegel = new QHBoxLayout;
    auto* kop = new QLabel(t.kop, this);
    kop->setObjectName(QStringLiteral("lblKop"));
    {
        QFont f = kop->font();
        f.setBold(true);
        kop->setFont(f);
    }
    kopRegel->addWidget(kop);
    kopRegel->addStretch();
    knoppenVlak = new QWidget(this);
    auto* knoppenRij = new QHBoxLayout(knoppenVlak);
    knoppenRij->setContentsMargins(0, 0, 0, 0);
    hoofd->addLayout(kopRegel);

    for (const auto& v : AdresVelden()) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(v.index));
        UserText[v.index] = e;
        // Upper case and postcode boxes get an empty kind here; Typregel handles their characters.
        const QString soort = v.invoer == Invoer::Telefoon ? QStringLiteral("telefoon")
                              : v.invoer == Invoer::Alpha  ? QStringLiteral("alpha")
                                                           : QString();
        installKeyFilter(s_, e, soort, v.maxLengte);
        // Qt calls the filter installed last first. Typregel must therefore be added after
        // installKeyFilter, or the key filter would see the key before it is converted.
        if (v.invoer == Invoer::Hoofdletter || v.invoer == Invoer::Postcode)
            e->installEventFilter(new Typregel(s_, e, v.invoer));
        if (v.naamVorm)
            HoudHuisstijlBijTypen(e, [this](const QString& t) { return NaamVorm(s_, t); }, true);
        if (v.invoer == Invoer::Postcode)
            regels_->bijVerlaten(e, [e]() -> std::optional<common::Weigering> {
                // The postcode is put in its normal form when the box is left; the empty result
                // means that leaving is not refused.
                e->setText(FormatPostcode(e->text()));
                return std::nullopt;
            });
        common::BijBinnenkomst(e, [e](bool tab) {
            // Delayed until the current event has been handled, since the line edit may still set
            // its own selection or cursor while handling it. With the box as context, the call
            // lapses if the box is destroyed first.
            QTimer::singleShot(0, e, [e, tab] {
                if (tab)
                    e->selectAll();
                else
                    e->deselect();
            });
        });
    }
    for (const auto& l : AdresLijsten()) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("UserCombo%1").arg(l.index));
        c->installEventFilter(new LijstKeuze(c));
        UserCombo[l.index] = c;
    }

    auto* midden = new QGridLayout;
    hoofd->addLayout(midden);
    // Returns the group together with its grid, so the caller can fill the rows. The optional
    // button goes at the right of the heading, and column 1 gets three times the spare width of
    // column 2.
    auto blok = [this](const QString& kop, QPushButton* knop = nullptr) {
        auto* g = new QGroupBox(this);
        auto* v = new QVBoxLayout(g);
        auto* r = new QHBoxLayout;
        auto* l = new QLabel(kop, g);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        r->addWidget(l);
        r->addStretch();
        if (knop)
            r->addWidget(knop);
        v->addLayout(r);
        auto* grid = new QGridLayout;
        grid->setColumnStretch(1, 3);
        grid->setColumnStretch(2, 1);
        v->addLayout(grid);
        return std::pair{g, grid};
    };
    auto rij = [this](QGridLayout* g, int r, const QString& label, QWidget* a, QWidget* b = nullptr) {
        if (!label.isEmpty())
            g->addWidget(new QLabel(label, this), r, 0);
        // Without a second box the first one spans columns 1 and 2, so that right edges line up
        // with the rows that have two.
        g->addWidget(a, r, 1, 1, b ? 1 : 2);
        if (b)
            g->addWidget(b, r, 2);
    };
    cmdKopieAdres = new QPushButton(t.kopie, this);
    cmdKopieAdres->setObjectName(QStringLiteral("cmdKopieAdres"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a box could
    // then trigger the copying.
    cmdKopieAdres->setAutoDefault(false);
    cmdKopieKontakt = new QPushButton(t.kopie, this);
    cmdKopieKontakt->setObjectName(QStringLiteral("cmdKopieKontakt"));
    cmdKopieKontakt->setAutoDefault(false);

    // Takes six consecutive boxes from basis on: for 20 these are the name (20), the address row
    // (21 and 22), a row without label (23), the postcode (24) and the town (25).
    auto adresBlok = [&](const QString& kop, int basis, int lijst, QPushButton* knop, const QString& naam,
                         const QString& adres) {
        auto [g, grid] = blok(kop, knop);
        rij(grid, 0, QStringLiteral("Landcode:"), usercombo(lijst));
        rij(grid, 1, naam, usertext(basis));
        rij(grid, 2, adres, usertext(basis + 1), usertext(basis + 2));
        rij(grid, 3, QString(), usertext(basis + 3));
        // The postcode takes the room of its eight characters and the town the rest of the row,
        // so that a town of everyday length ("CAPELLE AAN DEN IJSSEL") stands whole.
        QLineEdit* postcode = usertext(basis + 4);
        {
            // A line edit's own width hint is seventeen x's and its frame.
            const QFontMetrics fm = postcode->fontMetrics();
            // What remains of the hint after seventeen x's is the frame: with an x of 7 pixels and
            // a hint of 132, that is 132 - 119 = 13. It is added to the text width, so that the
            // frame does not eat into the characters.
            const int rand = postcode->sizeHint().width() - 17 * fm.horizontalAdvance(u'x');
            postcode->setFixedWidth(fm.horizontalAdvance(QStringLiteral("9999 WW ")) + rand);
        }
        auto* plaats = new QHBoxLayout;
        plaats->addWidget(postcode);
        plaats->addWidget(usertext(basis + 5), 1);
        grid->addWidget(new QLabel(QStringLiteral("Woonplaats:"), this), 4, 0);
        grid->addLayout(plaats, 4, 1, 1, 2);
        return g;
    };
    // Uses three boxes from basis and two lists from lijst, so 6 and 11 stand for boxes 6 to 8 and
    // lists 11 and 12.
    auto kontaktBlok = [&](int basis, int lijst, QPushButton* knop) {
        auto [g, grid] = blok(t.kontakt, knop);
        rij(grid, 0, QStringLiteral("Titel/pred.:"), usercombo(lijst));
        rij(grid, 1, QStringLiteral("Titulatuur:"), usercombo(lijst + 1));
        rij(grid, 2, QStringLiteral("Contactnaam:"), usertext(basis));
        rij(grid, 3, QStringLiteral("Tel/mobielnr.:"), usertext(basis + 1), usertext(basis + 2));
        return g;
    };
    midden->addWidget(adresBlok(t.bedrijf, 0, 10, nullptr, QStringLiteral("Bedrijfsnaam:"), QStringLiteral("Adres:")),
                      0, 0);
    midden->addWidget(adresBlok(t.factuur, 20, 13, cmdKopieAdres, QStringLiteral("Factuurnaam:"),
                                QStringLiteral("Fact.- adres:")),
                      0, 1);
    midden->addWidget(kontaktBlok(6, 11, nullptr), 1, 0);
    midden->addWidget(kontaktBlok(26, 14, cmdKopieKontakt), 1, 1);
    {
        // rij fills columns 0 to 2 only; the right half is placed by hand in columns 3 to 5. The
        // e-mail box spans the last two, above the pair of boxes 13 and 14.
        auto [g, grid] = blok(QStringLiteral("Algemene gegevens"));
        rij(grid, 0, QStringLiteral("Telefoonnr.:"), usertext(9));
        grid->addWidget(new QLabel(QStringLiteral("Fax:"), this), 0, 3);
        grid->addWidget(usertext(11), 0, 4);
        rij(grid, 1, QStringLiteral("Mobielnr.:"), usertext(10));
        grid->addWidget(new QLabel(QStringLiteral("E-mailadres:"), this), 1, 3);
        grid->addWidget(usertext(12), 1, 4, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("KvK-gegevens:"), this), 2, 3);
        grid->addWidget(usertext(13), 2, 4);
        grid->addWidget(usertext(14), 2, 5);
        midden->addWidget(g, 2, 0, 1, 2);
    }
    hoofd->addWidget(knoppenVlak, 0, Qt::AlignRight);

    // Tab order in the order of the boxes.
    QWidget* vorige = nullptr;
    // Links each widget to the one before it; the first call has no predecessor and only remembers
    // its widget.
    auto volgende = [&](QWidget* w) {
        if (vorige)
            setTabOrder(vorige, w);
        vorige = w;
    };
    // Runs down the company address and its contact, then the invoice address and its contact, and
    // ends with the general details. Creation order would give all boxes first and the lists after
    // them.
    volgende(usercombo(10));
    for (int i = 0; i <= 5; ++i)
        volgende(usertext(i));
    volgende(usercombo(11));
    volgende(usercombo(12));
    for (int i = 6; i <= 8; ++i)
        volgende(usertext(i));
    volgende(usercombo(13));
    for (int i = 20; i <= 25; ++i)
        volgende(usertext(i));
    volgende(usercombo(14));
    volgende(usercombo(15));
    for (int i = 26; i <= 28; ++i)
        volgende(usertext(i));
    for (int i = 9; i <= 14; ++i)
        volgende(usertext(i));

    regels_->knop(cmdKopieAdres, [this] { cmdKopieAdres_Click(); });
    regels_->knop(cmdKopieKontakt, [this] { cmdKopieKontakt_Click(); });
}

void Adresdialoog::vulLijsten()
{
    for (const auto& l : AdresLijsten()) {
        FillCodeCombo(usercombo(l.index), CodeLijstPad(s_, QLatin1String(l.bestand)), 99, false);
        // Any earlier choice is gone after this, so a record's codes must be set after vulLijsten.
        SetCodeComboValue(usercombo(l.index), -1); // nothing chosen until a code is given
    }
}

// Each table row carries a pointer to its member of RelatieRij, so a box added to the tables is
// read without a change here. Texts are taken as they stand, and members that are not in the
// tables keep their value.
void Adresdialoog::leesIn(tabellen::RelatieRij& r) const
{
    for (const auto& v : AdresVelden())
        r.*v.lid = usertext(v.index)->text();
    for (const auto& l : AdresLijsten())
        r.*l.lid = GetCodeComboValue(usercombo(l.index), -1);
}

void Adresdialoog::cmdKopieAdres_Click()
{
    const int pos = usercombo(10)->currentIndex();
    // The test on pos comes first: itemData(-1) gives an empty variant, whose toInt() is 0 and
    // would pass for a code. A list marked red also copies as no choice.
    SetCodeComboValue(usercombo(13), pos < 0 || IsCodeComboRood(usercombo(10)) ? -1 : usercombo(10)->itemData(pos).toInt());
    // Overwrites whatever the invoice boxes held, also with empty text; the postcode goes from 4
    // to 24.
    for (int i = 0; i <= 5; ++i)
        usertext(20 + i)->setText(usertext(i)->text());
}

void Adresdialoog::cmdKopieKontakt_Click()
{
    // List 11 is copied to 14 and list 12 to 15, under the same rule as in cmdKopieAdres_Click.
    for (int i : {11, 12}) {
        const int pos = usercombo(i)->currentIndex();
        SetCodeComboValue(usercombo(i + 3),
                          pos < 0 || IsCodeComboRood(usercombo(i)) ? -1 : usercombo(i)->itemData(pos).toInt());
    }
    // Boxes 6, 7 and 8 go to 26, 27 and 28.
    for (int i = 6; i <= 8; ++i)
        usertext(20 + i)->setText(usertext(i)->text());
}

} // namespace tv::relations
