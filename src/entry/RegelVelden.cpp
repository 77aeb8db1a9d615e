/*
 * Builds the input fields of one journal line on a form and carries them from typing to a line
 * that can be booked. bouw creates the widgets and has to run first, because the other instance
 * methods use them. While the user types, zoekBijTypen completes the text from the lists. On
 * leaving the account box, KiesRekening settles which account is meant and PasRekeningToe sets the
 * other fields to match, after which regelStaat, regelWaarden and regelSplitsing read the result.
 * The shared vullen_ flag marks changes made by the code itself, so that the typing handlers stay
 * out of them.
 */
#include "entry/RegelVelden.h"

#include "common/RapportLijst.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/ComboVulling.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "entry/BoekRegelPlaatje.h"
#include "platform/ui/Ui.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace tv::entry {

using namespace tv::common;

namespace {

// The texts keep the order of the box, so a position found in this vector can be used directly as
// an index of the combo box.
std::vector<QString> comboTeksten(const QComboBox* c)
{
    std::vector<QString> lijst;
    lijst.reserve(size_t(c->count()));
    for (int j = 0; j < c->count(); ++j)
        lijst.push_back(c->itemText(j));
    return lijst;
}

// Sets a flag for as long as it lives and puts back what it held.
struct Vullen {
    bool& vlag;
    // The old value is kept, rather than simply writing false at the end, because these guards
    // nest. PasRekeningToe raises the flag and then calls DisableBTWVelden, which ends in a second
    // guard: that one finds true and puts back true, so the flag drops only when the outer guard
    // ends.
    bool oud;
    explicit Vullen(bool& v) : vlag(v), oud(v) { vlag = true; }
    ~Vullen() { vlag = oud; }
};

} // namespace

RegelVelden::RegelVelden(Session& s, QWidget* form, bool& vullen) : s_(s), form_(form), vullen_(vullen) {}

// The colour comes from the application's palette and not from the widget's own, so switching back
// and forth gives the same two colours again. With venster false the field gets the button colour
// and looks closed to input.
void RegelVelden::zetKleur(QWidget* w, bool venster)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, venster ? QGuiApplication::palette().color(QPalette::Base)
                                       : QGuiApplication::palette().color(QPalette::Button));
    w->setPalette(p);
}

void RegelVelden::zetVeldActief(QWidget* w, bool actief)
{
    w->setEnabled(actief);
    zetKleur(w, actief);
}

// Positions and widths are in twips. The layout is kept in indeling_ because zetBreed needs the
// normal and the wide widths later on.
void RegelVelden::bouw(const Plaats& plaats, int top, QObject* filter, const Indeling& indeling)
{
    indeling_ = indeling;
    auto label = [&](const QString& tekst, int left, int breed) {
        auto* l = new QLabel(tekst, form_);
        plaats(l, left, top, breed, 315);
        return l;
    };
    auto tekstveld = [&](int i, int left, int breed) {
        auto* e = new QLineEdit(form_);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        plaats(e, left, top + 360, breed, 315);
        return e;
    };
    const auto& combos = indeling.combos;
    const QStringList koppen = {QStringLiteral("Grbreknr."), QStringLiteral("Kstpl."), QStringLiteral("Omschrijving"),
                                QStringLiteral("BTW-code")};
    // The fourth box is made even when the layout has no VAT and relation part. Only its heading
    // is left out and the widget is hidden at the end, so the other methods can use uc[3] without
    // testing for null. The VAT amount, the relation and the options are treated in the same way.
    for (int i = 0; i < 4; ++i) {
        if (indeling.btwEnRelatie || i < 3)
            label(koppen[i], combos[size_t(i)].first, combos[size_t(i)].second);
        auto* c = new QComboBox(form_);
        c->setObjectName(QStringLiteral("Usercombo%1").arg(i));
        plaats(c, combos[size_t(i)].first, top + 360, combos[size_t(i)].second, 315);
        if (i < 3) {
            c->setEditable(true);
            // Text typed in the box does not become a list item, and Qt's completer is switched
            // off because zoekBijTypen does the completing itself. Two completers would both
            // rewrite the same text.
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
        }
        uc[size_t(i)] = c;
    }
    uc[0]->setToolTip(QStringLiteral(" Geef gedeelte van naam of nummer in of voor alle rekeningen F3 "));
    // The account's number stays in view, however long its name.
    ToonBeginVanTekst(uc[0]->lineEdit(), uc[0]);
    label(QStringLiteral("Bedrag"), indeling.bedrag.first, indeling.bedrag.second);
    bedrag = tekstveld(10, indeling.bedrag.first, indeling.bedrag.second);
    bedrag->setAlignment(Qt::AlignRight);
    label(QStringLiteral("D/C"), indeling.dc.first, indeling.dc.second);
    dc = tekstveld(11, indeling.dc.first, indeling.dc.second);
    if (indeling.btwEnRelatie) {
        label(QStringLiteral("BTW-bedr."), indeling.btwBedrag.first, indeling.btwBedrag.second);
        relatieKop = label(QStringLiteral("Relatie-gegevens"), indeling.relatie.first, indeling.relatie.second);
    }
    btwBedrag = tekstveld(12, indeling.btwBedrag.first, indeling.btwBedrag.second);
    btwBedrag->setAlignment(Qt::AlignRight);
    relatie = tekstveld(7, indeling.relatie.first, indeling.relatie.second);
    relatie->setToolTip(QStringLiteral(" Geef een gedeelte van de naam of nummer in of F7 om een relatie toe te voegen."));
    cmdSubAdmin = new QPushButton(QStringLiteral("..."), form_);
    cmdSubAdmin->setObjectName(QStringLiteral("cmdSubAdmin"));
    cmdSubAdmin->setToolTip(QStringLiteral(" Subadministratie starten... "));
    cmdSubAdmin->setAutoDefault(false);
    plaats(cmdSubAdmin, 11100, top + 360, 435, 315);
    const QStringList opties = {QStringLiteral("BTW bedrag te vorderen."), QStringLiteral("BTW bedrag af te dragen.")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(opties[i], form_);
        o->setObjectName(QStringLiteral("BTWOption%1").arg(i));
        // Radio buttons with the same parent exclude each other by default, and Qt then does not
        // let the checked one be cleared. zetBTWVelden has to be able to clear both, so the
        // exclusion is done by the handler below.
        o->setAutoExclusive(false);
        plaats(o, combos[3].first, top + 780 + 300 * i, 2235, 285);
        btwOption[size_t(i)] = o;
    }
    // one option at a time; none is allowed
    for (int i = 0; i < 2; ++i)
        QObject::connect(btwOption[size_t(i)], &QRadioButton::clicked, form_, [this, i](bool aan) {
            if (aan)
                btwOption[size_t(1 - i)]->setChecked(false);
        });
    cmdBoekRegel = new QPushButton(form_);
    cmdBoekRegel->setObjectName(QStringLiteral("cmdBoekRegel"));
    cmdBoekRegel->setAutoDefault(false);
    plaats(cmdBoekRegel, indeling.boekRegel.first, top + indeling.boekRegelTop, indeling.boekRegel.second, 375);
    toonBoekbaar(false);
    if (!indeling.btwEnRelatie)
        for (QWidget* w : std::initializer_list<QWidget*>{uc[3], btwBedrag, relatie, cmdSubAdmin, btwOption[0], btwOption[1]})
            w->hide();

    // key filters; the limits apply to typing only
    installKeyFilter(s_, bedrag, QStringLiteral("bedrag"), 15);
    installKeyFilter(s_, dc, QStringLiteral("alpha"), 1);
    installKeyFilter(s_, btwBedrag, QStringLiteral("bedrag"), 15);
    installKeyFilter(s_, relatie, QString(), 15);
    installKeyFilter(s_, uc[2]->lineEdit(), QString(), 30);
    // a cost centre's name has room for 50 characters
    installKeyFilter(s_, uc[1]->lineEdit(), QString(), 50);
    // the screen's own handling comes before the key filter
    for (QLineEdit* e : {relatie, bedrag, dc, btwBedrag, uc[0]->lineEdit(), uc[1]->lineEdit(), uc[2]->lineEdit()})
        e->installEventFilter(filter);
    // Qt calls the event filter that was installed last first. This loop and the one above it must
    // therefore stay after the installKeyFilter calls.
    for (int i = 0; i < 4; ++i)
        uc[size_t(i)]->installEventFilter(filter);
    // The drop-down lists get the filter too, since lijstGebeurtenis follows their opening and
    // their keys. The VAT box has no such handling and is left out.
    for (int i = 0; i < 3; ++i)
        uc[size_t(i)]->view()->installEventFilter(filter);

    // the D/C field holds "D", "C" or nothing
    QObject::connect(dc, &QLineEdit::textChanged, form_, [this](const QString& t) {
        // setText below raises textChanged again, and the guard ends that second call at once.
        // Typing "d" gives "D" and "x" empties the field. Text set under a guard elsewhere is not
        // corrected here, which is why toonRegel converts to upper case itself.
        if (vullen_)
            return;
        Vullen v(vullen_);
        const QString u = t.toUpper();
        dc->setText(u == QLatin1String("D") || u == QLatin1String("C") ? u : QString());
    });
}

// The button stays enabled in both states. When the line cannot be booked it only shows the other
// picture and no longer takes the focus.
void RegelVelden::toonBoekbaar(bool boekbaar)
{
    RegelBoekbaar = boekbaar;
    cmdBoekRegel->setFocusPolicy(boekbaar ? Qt::StrongFocus : Qt::NoFocus);
    const QPixmap p = VerwerkenPlaatje(boekbaar);
    cmdBoekRegel->setIcon(QIcon(p));
    cmdBoekRegel->setIconSize(p.size());
    cmdBoekRegel->setProperty("Boekbaar", boekbaar);
}

void RegelVelden::toonTekort(const RegelTekort& t, QWidget* ouder)
{
    using V = RegelTekort::Veld;
    QWidget* veld = nullptr;
    switch (t.veld) {
    case V::Rekening: veld = uc[0]; break;
    case V::Omschrijving: veld = uc[2]; break;
    case V::Bedrag: veld = bedrag; break;
    case V::DC: veld = dc; break;
    case V::Btw: veld = uc[3]; break;
    case V::Kostenplaats: veld = uc[1]; break;
    }
    s_.MsgBox(t.melding, ui::vbExclamation, {}, ouder);
    // A field that is switched off cannot take the focus, so in that case only the message is
    // shown and the focus stays where it was.
    if (veld && veld->isEnabled())
        veld->setFocus(Qt::OtherFocusReason);
}

void RegelVelden::DisableBTWVelden()
{
    zetBTWVelden(false);
}

// Without the administration's VAT option this does nothing at all: the fields are neither opened
// nor emptied.
void RegelVelden::EnableBTWVelden()
{
    if (s_.BTWOptie)
        zetBTWVelden(true);
}

// Both directions empty the VAT code, the amount and the options. A caller that wants to fill in a
// code must therefore do so after this call.
void RegelVelden::zetBTWVelden(bool actief)
{
    Vullen v(vullen_);
    uc[3]->setCurrentIndex(-1);
    zetVeldActief(uc[3], actief);
    btwBedrag->clear();
    zetVeldActief(btwBedrag, actief);
    for (auto* o : btwOption) {
        o->setChecked(false);
        o->setEnabled(actief);
    }
}

// Returns the message of a list that could not be read, or an empty string. Both lists are filled
// in one try block, so a failure on the first one also skips the second. The boxes are left
// without a choice either way.
QString RegelVelden::VulCodeCombos()
{
    Vullen v(vullen_);
    QString fout;
    try {
        FillCodeCombo(uc[1], CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
        FillCodeCombo(uc[2], CodeLijstPad(s_, QStringLiteral("jptxt.dat")), 50, false);
    } catch (const CodeLijstFout& f) {
        fout = f.melding();
    }
    uc[1]->setCurrentIndex(-1);
    uc[2]->setCurrentIndex(-1);
    SetComboDropWidth(uc[1]);
    SetComboDropWidth(uc[2]);
    return fout;
}

void RegelVelden::VulRekeningLijst(bool perNummer)
{
    Vullen v(vullen_);
    QComboBox* c = uc[0];
    // Replacing the items can change the edit text, so what the user typed is saved here and put
    // back afterwards.
    const QString tekst = c->currentText();
    std::vector<RekeningItem> lijst = RekeningLijst(s_, perNummer);
    std::vector<std::pair<QString, QVariant>> items;
    items.reserve(lijst.size());
    for (RekeningItem& it : lijst)
        items.emplace_back(std::move(it.tekst), it.nummer);
    ZetComboItems(c, items);
    c->setEditText(tekst);
    SetComboDropWidth(c);
    // Remembering the order lets zoekBijTypen and KiesRekening read the list again only when they
    // need the other order.
    volgorde = perNummer ? tabellen::RekeningVolgorde::Nummer : tabellen::RekeningVolgorde::Omschrijving;
}

// Restores the leading zeros that the number in the item data lacks: 130 with five positions
// becomes "00130". A number that is already longer is not cut. The index must be valid, because -1
// would produce a number of zeros only.
QString RegelVelden::rekeningNrVan(int j) const
{
    return QString::number(uc[0]->itemData(j).toLongLong()).rightJustified(s_.PositiesGrbnr, u'0');
}

// The account last taken over or shown, kept in the Tag property by PasRekeningToe and toonRegel.
// It does not follow the text while another account is being typed.
QString RegelVelden::regelRekening() const
{
    return uc[0]->property("Tag").toString();
}

int RegelVelden::eersteTreffer(int i, const QString& tekst) const
{
    return common::EersteTreffer(comboTeksten(uc[size_t(i)]), tekst);
}

// Opens or closes the cost centre and VAT fields for the account the text points at. It runs while
// the user is still typing, so it does not touch RekeningGeldig or Tag; those wait for
// KiesRekening and PasRekeningToe. Text without a match leaves the fields as they are.
void RegelVelden::ActiveerRekeningVelden()
{
    const QString t = uc[0]->currentText().trimmed();
    if (t.isEmpty()) {
        uc[0]->setCurrentIndex(-1);
        return;
    }
    const int j = eersteTreffer(0, t);
    if (j < 0)
        return;
    const QString reknr = rekeningNrVan(j);
    if (HeeftKostenplaats(s_, reknr)) {
        zetVeldActief(uc[1], true);
    } else {
        uc[1]->setCurrentIndex(-1);
        zetVeldActief(uc[1], false);
    }
    if (IsBtwRekening(s_, reknr)) {
        zetVeldActief(uc[3], true);
        zetVeldActief(btwBedrag, true);
        btwOption[0]->setEnabled(true);
        btwOption[1]->setEnabled(true);
    } else {
        DisableBTWVelden();
    }
}

bool RegelVelden::zoekBijTypen(int i, const QString& tekst, int laatsteToets,
                               const std::vector<QString>& lijstOmschrijvingen)
{
    // After Delete or Backspace nothing is completed, since completing would put back at once what
    // the user has just removed.
    if (laatsteToets == Qt::Key_Delete || laatsteToets == Qt::Key_Backspace || tekst.isEmpty()) {
        if (i == 0 && tekst.isEmpty())
            RekeningGeldig = false;
        return false;
    }
    Vullen v(vullen_);
    QComboBox* c = uc[size_t(i)];
    if (i == 0) {
        // A first digit asks for the list by number, anything else for the list by description.
        // Reading the first character is possible because empty text has already returned above.
        const bool perNummer = tekst.at(0).isDigit();
        if (perNummer != (volgorde == tabellen::RekeningVolgorde::Nummer))
            VulRekeningLijst(perNummer);
    }
    const int j = common::EersteTreffer(comboTeksten(c), tekst, i != 2);
    if (i == 2 && j < 0) {
        // Descriptions that are not in the code list are also sought among those the caller
        // supplies. They are no items of the box, so only the text is filled in.
        const int r = common::EersteTreffer(lijstOmschrijvingen, tekst, false);
        if (r >= 0) {
            c->lineEdit()->setText(lijstOmschrijvingen[size_t(r)]);
            c->lineEdit()->setSelection(int(tekst.size()), int(lijstOmschrijvingen[size_t(r)].size() - tekst.size()));
        }
    } else if (j >= 0) {
        const QString item = c->itemText(j);
        c->lineEdit()->setText(item);
        // The part added is selected, so the next key overwrites it. If "Ver" finds "Verkoop", the
        // selection starts at 3 and is 4 long, and typing on replaces "koop".
        c->lineEdit()->setSelection(int(tekst.size()), int(item.size() - tekst.size()));
        // This must follow setText, because ActiveerRekeningVelden looks up the text that is in
        // the box at that moment.
        if (i == 0)
            ActiveerRekeningVelden();
    } else if (i == 0 && tekst.size() == 1 && !tekst.at(0).isDigit()) {
        // a first letter that begins no description, or a first character that is neither
        // a digit nor a letter, leaves the box empty; a longer text stays as typed
        c->lineEdit()->setText(QString());
    }
    return true;
}

// A widened box overlaps its neighbours and is therefore raised above them. The wide width is
// asked for only for the account and the cost centre.
void RegelVelden::zetBreed(int i, bool breed)
{
    QComboBox* c = uc[size_t(i)];
    const int twips = breed ? indeling_.wijd[size_t(i)] : indeling_.combos[size_t(i)].second;
    c->resize(TwipsNaarPixels(form_, twips), c->height());
    if (breed)
        c->raise();
}

// Decides which account the text in the box stands for, and if need be lets the user create it.
// RekeningGeldig is false from the start and becomes true only on the path that ends in Gekozen.
// The other fields are not adjusted here; neemRekeningOver passes the result to PasRekeningToe for
// that.
RegelVelden::RekeningKeuze RegelVelden::KiesRekening(QWidget* ouder)
{
    using Soort = RekeningKeuze::Soort;
    RekeningKeuze k;
    QComboBox* c = uc[0];
    RekeningGeldig = false;
    const QString t = c->currentText().trimmed();
    int j = t.isEmpty() ? -1 : eersteTreffer(0, t);
    auto leegVak = [c] {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    if (j < 0) {
        const OnbekendeRekening o = BeslisOnbekendeRekening(t, s_.PositiesGrbnr);
        switch (o.soort) {
        case OnbekendeRekening::Soort::Leeg:
            k.soort = Soort::Leeg;
            return k;
        case OnbekendeRekening::Soort::Geweigerd:
            SetDefaultPointer();
            s_.MsgBox(o.melding, ui::vbExclamation, {}, ouder);
            leegVak();
            k.soort = Soort::Geweigerd;
            return k;
        case OnbekendeRekening::Soort::Aanbieden:
            if (s_.MsgBox(o.vraag, ui::vbYesNo | ui::vbQuestion, {}, ouder) != ui::vbYes) {
                leegVak();
                k.soort = Soort::Geweigerd;
                return k;
            }
            // The form gets its task through the session, and the task is cleared on return so
            // that a form opened later does not find it. The list is then read again and the text
            // sought once more. That search decides whether the account now exists, not anything
            // the form reports.
            s_.overdracht.FormOpdracht = QStringLiteral("action:addgrb:") + t;
            s_.openForm(QStringLiteral("frmGrootboek"), ouder);
            s_.overdracht.FormOpdracht.clear();
            VulRekeningLijst(true);
            c->setEditText(t);
            j = eersteTreffer(0, t);
            if (j < 0) {
                SetDefaultPointer();
                s_.MsgBox(o.melding, ui::vbExclamation, {}, ouder);
                leegVak();
                k.soort = Soort::Geweigerd;
                return k;
            }
            k.aangemaakt = true;
            break;
        }
    }
    k.rekening = LeesRegelRekening(s_, rekeningNrVan(j));
    if (!k.rekening) {
        // listed, but gone from the chart meanwhile
        c->setEditText(QString());
        // This is kept apart from Geweigerd because neemRekeningOver lets the user leave the field
        // in this case, while a refusal holds the user there.
        k.soort = Soort::Verdwenen;
        return k;
    }
    RekeningGeldig = true;
    if (volgorde != tabellen::RekeningVolgorde::Nummer)
        VulRekeningLijst(true); // the shown text is "number - description"
    k.soort = Soort::Gekozen;
    return k;
}

void RegelVelden::PasRekeningToe(const tabellen::RekeningRij& rek, const RekeningOvername& o)
{
    Vullen v(vullen_);
    uc[0]->setEditText(o.tekst);
    uc[0]->setProperty("Tag", rek.GrootboekReknr);
    // An empty value means that the D/C field keeps what it holds.
    if (!o.dc.isEmpty())
        dc->setText(o.dc);
    if (o.kostenplaats) {
        zetVeldActief(uc[1], true);
    } else {
        uc[1]->setCurrentIndex(-1);
        zetVeldActief(uc[1], false);
    }
    // Laten leaves the VAT fields untouched, Uit empties and closes them, Code fills in the code
    // that comes with the account, and Open gives the user a free choice.
    switch (o.btw) {
    case RekeningOvername::Btw::Laten:
        break;
    case RekeningOvername::Btw::Uit:
        DisableBTWVelden();
        break;
    case RekeningOvername::Btw::Code:
        // Opening comes first because it also empties the code and the options. If the code is not
        // in the list, the index stays -1 and no direction is set.
        EnableBTWVelden();
        SetCodeComboValue(uc[3], o.btwKode);
        if (uc[3]->currentIndex() >= 0 && o.richting != BtwRichting::Geen) {
            const bool vorderen = o.richting == BtwRichting::TeVorderen;
            btwOption[vorderen ? 0 : 1]->setChecked(true);
            btwOption[vorderen ? 1 : 0]->setChecked(false);
        }
        break;
    // The code and the options are emptied here, but unlike in zetBTWVelden the text of the VAT
    // amount stays.
    case RekeningOvername::Btw::Open:
        zetVeldActief(uc[3], true);
        zetVeldActief(btwBedrag, true);
        uc[3]->setCurrentIndex(-1);
        for (auto* b : btwOption) {
            b->setChecked(false);
            b->setEnabled(true);
        }
        break;
    }
}

// Returns whether the field may be left. Take a new name "Verkoop": the first pass finds nothing,
// asks, adds it, reads the list again and empties the box. The second pass finds the name through
// t, which was saved before the box was emptied, and selects it.
bool RegelVelden::verlaatKostenplaats(QWidget* ouder)
{
    QComboBox* c = uc[1];
    // a cost centre's name has room for 50 characters: a longer one (pasted) is cut before
    // it is sought and added, so the name added is the one found
    const QString t = c->currentText().trimmed().left(CodeLijstTekstLengte);
    // a cost centre added is sought once more in the list read again
    for (int poging = 0; poging < 2; ++poging) {
        const int j = common::EersteTreffer(comboTeksten(c), t);
        if (j >= 0) {
            Vullen v(vullen_);
            c->setCurrentIndex(j);
            return true;
        }
        const OnbekendeKostenplaats o = BeslisOnbekendeKostenplaats(c->currentText());
        if (o.soort == OnbekendeKostenplaats::Soort::Leeg)
            return true;
        if (o.soort == OnbekendeKostenplaats::Soort::Geweigerd
            || s_.MsgBox(o.vraag, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, ouder) != ui::vbYes) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
            return false;
        }
        const QString fout = VoegKostenplaatsToe(s_, t);
        if (!fout.isEmpty())
            s_.MsgBox(fout, ui::vbExclamation, {}, ouder);
        {
            Vullen v(vullen_);
            FillCodeCombo(c, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50, false);
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
        // If adding failed, the message has been shown and the box is empty. The field may then be
        // left without a second search.
        if (!fout.isEmpty())
            return true;
    }
    return true;
}

// Returns false only for a refused account. An empty box or an account that has gone may be left,
// and then nothing is taken over.
bool RegelVelden::neemRekeningOver(QWidget* ouder, bool btwOptie)
{
    const RekeningKeuze k = KiesRekening(ouder);
    if (k.soort != RekeningKeuze::Soort::Gekozen)
        return k.soort != RekeningKeuze::Soort::Geweigerd;
    RekeningOvernameStaat staat;
    // For an account just created the D/C is passed as empty, so what was typed earlier plays no
    // part in the choice. The old account has to be read before PasRekeningToe overwrites Tag.
    staat.dc = k.aangemaakt ? QString() : dc->text();
    staat.btwOptie = btwOptie;
    staat.oudeRekening = regelRekening();
    PasRekeningToe(*k.rekening, NeemRekeningOver(*k.rekening, staat));
    if (k.aangemaakt)
        FocusTerug(uc[2]);
    return true;
}

// Relies on laatsteToets, which filterVooraf records before the field handles the key. The
// screen's event filter must therefore call filterVooraf, or zoekBijTypen would not recognise
// Delete and Backspace. The supplied descriptions are fetched only for the description box.
void RegelVelden::verbindTypen(QObject* ctx, std::function<std::vector<QString>()> lijstOmschrijvingen,
                               std::function<void()> herzie)
{
    for (int i = 0; i < 3; ++i)
        QObject::connect(uc[size_t(i)]->lineEdit(), &QLineEdit::textEdited, ctx,
                         [this, i, lijstOmschrijvingen, herzie](const QString& t) {
                             if (vullen_)
                                 return;
                             zoekBijTypen(i, t, laatsteToets, i == 2 ? lijstOmschrijvingen() : std::vector<QString>());
                             herzie();
                         });
}

// Emptying the field hands the VAT amount back to the automatic calculation. Other text is shown
// again as an amount, and text that is no amount becomes zero.
void RegelVelden::verlaatBtwBedrag()
{
    if (btwBedrag->text().trimmed().isEmpty()) {
        BTWAutomatisch = true;
        return;
    }
    Vullen v(vullen_);
    ToonBedrag(s_, btwBedrag, VeldBedrag(s_, btwBedrag).value_or(Currency()));
}

// The function returned holds this object's pointer, so it must not be called after the object is
// gone. It first restores the normal width, then runs the check, which may show a message, and
// only then calls herzie, so that herzie sees the outcome. For an index other than 0 the cost
// centre is checked.
std::function<bool()> RegelVelden::boxVraag(int i, std::function<bool()> verlaatRekening, std::function<void()> herzie)
{
    return [this, i, verlaatRekening = std::move(verlaatRekening), herzie = std::move(herzie)] {
        LijstOpen = false;
        zetBreed(i, false);
        const bool ok = i == 0 ? verlaatRekening() : verlaatKostenplaats(form_->window());
        herzie();
        SetDefaultPointer();
        return ok;
    };
}

// The description accepts any text, so this check does not refuse; it only does the work that goes
// with leaving the field.
std::function<std::optional<Weigering>()> RegelVelden::omschrijvingCheck(std::function<void()> herzie)
{
    return [this, herzie = std::move(herzie)]() -> std::optional<Weigering> {
        LijstOpen = false;
        herzie();
        SetDefaultPointer();
        return std::nullopt;
    };
}

// Returns the key event if the screen still has to handle it, otherwise null. With null, genomen
// tells whether the event has been dealt with. The lists come first because Show matters only for
// them, and keys pressed in a list do not change laatsteToets.
QKeyEvent* RegelVelden::filterVooraf(QObject* o, QEvent* e, const QObject* lijst, const std::function<void()>& kies,
                                     bool& genomen)
{
    genomen = false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::Show)
        return nullptr;
    for (int b = 0; b < 3; ++b)
        if (o == uc[size_t(b)]->view()) {
            genomen = lijstGebeurtenis(b, e);
            return nullptr;
        }
    if (e->type() != QEvent::KeyPress)
        return nullptr;
    auto* k = static_cast<QKeyEvent*>(e);
    laatsteToets = k->key();
    if (o == lijst) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            kies();
            genomen = true;
        }
        return nullptr;
    }
    return k;
}

// The cost centre stays closed until an account that has one is taken over. The VAT fields and the
// relation are not emptied here.
void RegelVelden::leegRegel()
{
    Vullen v(vullen_);
    RekeningGeldig = false;
    uc[0]->setCurrentIndex(-1);
    uc[0]->setEditText(QString());
    uc[0]->setProperty("Tag", QString());
    zetVeldActief(uc[0], true);
    uc[1]->setCurrentIndex(-1);
    uc[1]->setEditText(QString());
    zetVeldActief(uc[1], false);
    uc[2]->setCurrentIndex(-1);
    uc[2]->setEditText(QString());
    zetVeldActief(uc[2], true);
    for (QLineEdit* e : {bedrag, dc}) {
        e->clear();
        e->setReadOnly(false);
        zetVeldActief(e, true);
    }
}

void RegelVelden::toonRegel(const JournaalRegel& r, const QString& rekeningTekst, bool geldig)
{
    Vullen v(vullen_);
    uc[0]->setEditText(rekeningTekst);
    uc[0]->setProperty("Tag", r.GrootboekReknr);
    RekeningGeldig = geldig;
    // A cost centre of -1 means that the line has none, and the box then stays as it was.
    if (r.Kostenplaats != -1) {
        zetVeldActief(uc[1], true);
        SetCodeComboValue(uc[1], r.Kostenplaats);
    }
    uc[2]->setEditText(r.Omschrijving);
    ToonBedrag(s_, bedrag, r.Bedrag);
    dc->setText(r.DCKode.toUpper());
    // A long text would otherwise show its end; with the cursor at the start the beginning is
    // visible.
    uc[0]->lineEdit()->setCursorPosition(0);
}

bool RegelVelden::lijstGebeurtenis(int b, QEvent* e)
{
    if (e->type() == QEvent::Show) {
        LijstOpen = true;
        if (b < 2)
            zetBreed(b, true);
    } else if (e->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent*>(e)->key();
        // Esc only updates the state here and is passed on, so the list still closes by itself. F3
        // closes the list here and is not passed on.
        if (toets == Qt::Key_Escape) {
            LijstOpen = false;
            if (b < 2)
                zetBreed(b, false);
        } else if (toets == Qt::Key_F3) {
            LijstOpen = false;
            uc[size_t(b)]->hidePopup();
            return true;
        }
    }
    return false;
}

// Returns true if the key has been dealt with. A key that produces text widens the account or cost
// centre box and is still passed on, so the character reaches the field.
bool RegelVelden::comboToets(int i, QKeyEvent* k, QWidget* ouder)
{
    if (i >= 3)
        return false;
    if (k->key() == Qt::Key_F3) {
        LijstOpen = true;
        uc[size_t(i)]->showPopup();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        // a list closed other than by Esc, F3 or a choice still counts as open here
        if (LijstOpen) {
            LijstOpen = false;
            if (i < 2)
                zetBreed(i, false);
        }
        return true;
    }
    if (k->key() == Qt::Key_F5) {
        ToonRekeningDetails(ouder);
        return true;
    }
    if (i < 2 && !k->text().isEmpty())
        zetBreed(i, true);
    return false;
}

// Looks up the text in the box and not Tag, so it also works for an account that has been typed
// but not yet taken over. Without a match nothing happens, not even a message.
void RegelVelden::ToonRekeningDetails(QWidget* ouder)
{
    const QString t = uc[0]->currentText().trimmed();
    const int j = t.isEmpty() ? -1 : eersteTreffer(0, t);
    const auto rek = j < 0 ? std::nullopt : LeesRegelRekening(s_, rekeningNrVan(j));
    if (!rek)
        return;
    s_.overdracht.FormOpdracht = QStringLiteral("action:getmut:") + rek->GrootboekReknr;
    s_.openForm(QStringLiteral("frmGrootboekDetails"), ouder);
    s_.overdracht.FormOpdracht.clear();
}

// The amount is copied to the clipboard, which loses its earlier content, and stays selected so
// that pasting replaces it. A result is returned only if the calculator could not be started.
std::optional<common::Weigering> RegelVelden::Rekenmachine(QLineEdit* veld)
{
    veld->selectAll();
    if (QClipboard* c = QGuiApplication::clipboard()) {
        c->clear();
        c->setText(veld->text());
    }
    if (StartRekenmachine())
        return std::nullopt;
    return common::Weigering{RekenmachineOntbreektTekst, ui::vbInformation};
}

Currency RegelVelden::bedragVan(const QLineEdit* veld) const
{
    // An amount that is no amount counts as zero; the line is booked in cents, as it shows.
    return OpCentenAfgerond(VeldBedrag(s_, veld).value_or(Currency()));
}

std::optional<int> RegelVelden::gekozenBtwKode() const
{
    return uc[3]->currentIndex() >= 0 ? std::optional<int>(uc[3]->currentData().toInt()) : std::nullopt;
}

// The split of an amount as the field holds it (read as it stands: text that is no amount
// counts as zero) with the VAT code chosen.
BtwSplitsing RegelVelden::btwSplitsing(Currency bedrag, bool berekenen, Currency btw, std::optional<int> kode) const
{
    BtwInvoer r;
    r.bedrag = bedrag;
    r.btwOptie = s_.BTWOptie;
    // The choice of a code is passed on separately from its rate, so a chosen code without a known
    // rate can be told apart from no code at all.
    r.codeGekozen = kode.has_value();
    r.tarief = kode ? LeesBtwTarief(s_, *kode) : std::nullopt;
    r.berekenen = berekenen;
    r.btwBedrag = btw;
    return BerekenBTW(r);
}

// The line amount goes in unrounded, while the VAT amount is first rounded to cents by bedragVan.
BtwSplitsing RegelVelden::regelSplitsing() const
{
    return btwSplitsing(VeldBedrag(s_, bedrag).value_or(Currency()), BTWAutomatisch, bedragVan(btwBedrag), gekozenBtwKode());
}

RegelVeldenStaat RegelVelden::regelStaat() const
{
    RegelVeldenStaat r;
    r.rekening = uc[0]->currentText();
    r.omschrijving = uc[2]->currentText();
    r.bedrag = VeldBedragwaarde(s_, bedrag);
    r.dc = dc->text();
    r.btwOptie = s_.BTWOptie;
    r.btwBedrag = VeldBedragwaarde(s_, btwBedrag);
    r.btwBedragActief = btwBedrag->isEnabled();
    r.btwKodeGekozen = uc[3]->currentIndex() >= 0;
    r.teVorderen = btwOption[0]->isChecked();
    r.teBetalen = btwOption[1]->isChecked();
    r.kostenplaatsActief = uc[1]->isEnabled();
    r.kostenplaatsGekozen = uc[1]->currentIndex() >= 0;
    return r;
}

// The account comes from Tag, so it is the one taken over and not the text in the box. The value
// -1 stands for no cost centre or no VAT code, and a cost centre box that is closed counts as
// none.
RegelWaarden RegelVelden::regelWaarden() const
{
    RegelWaarden r;
    r.grootboekReknr = regelRekening();
    r.kostenplaats = uc[1]->isEnabled() ? GetCodeComboValue(uc[1], -1) : -1;
    r.omschrijving = uc[2]->currentText();
    r.dcKode = dc->text();
    r.bedrag = bedragVan(bedrag);
    r.btwBedrag = bedragVan(btwBedrag);
    r.btwKode = uc[3]->currentIndex() >= 0 ? uc[3]->currentData().toInt() : -1;
    r.btwBerekenen = BTWAutomatisch;
    r.richting = btwOption[0]->isChecked()   ? BtwRichting::TeVorderen
                 : btwOption[1]->isChecked() ? BtwRichting::TeBetalen
                                             : BtwRichting::Geen;
    r.relnr = relatie->text();
    return r;
}

QStringList RegelVelden::lijstKoppen()
{
    return {QStringLiteral("reknr."), QStringLiteral("omschrijving"), QStringLiteral("bedrag"), QStringLiteral("D/C"),
            QStringLiteral("BTW-code"), QStringLiteral("BTW-bedrag"), QStringLiteral("relnr.")};
}

// The cells must keep the order of lijstKoppen. The VAT amount stays blank without the VAT option,
// without a code, with code 1 or with an empty field.
common::LijstRij RegelVelden::lijstRij(const QString& bedragExcl) const
{
    const int kode = uc[3]->currentIndex() >= 0 ? uc[3]->currentData().toInt() : -1;
    const QString btw = s_.BTWOptie && kode != -1 && kode != 1 && !btwBedrag->text().trimmed().isEmpty()
                            ? FormatBedrag(s_, VeldBedrag(s_, btwBedrag).value_or(Currency()))
                            : QString();
    using common::LijstWaarde;
    return {.cellen = {LijstWaarde::tekst(uc[0]->currentText()), LijstWaarde::tekst(uc[2]->currentText()),
                       LijstWaarde::tekst(bedragExcl), LijstWaarde::tekst(dc->text()),
                       LijstWaarde::tekst(uc[3]->currentIndex() >= 0 ? uc[3]->currentText() : QString()),
                       LijstWaarde::tekst(btw), LijstWaarde::tekst(relatie->text())}};
}

} // namespace tv::entry
