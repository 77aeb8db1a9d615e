/*
 * Small behaviours and widgets that screens attach to their controls. Most behaviours are event
 * filters that see an event before the control does: returning true ends the event there,
 * returning false lets the control handle it as usual. The helper objects are children of the
 * control or viewport they serve, so they need no owner and go with it. The functions further down
 * install these filters, build labels and buttons, set palette colours, and fill a few fields by
 * rule; a combo box that can be locked closes the row.
 */
#include "common/Schermregels.h"

#include "common/Boekingsperiode.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/SessieKern.h"
#include "common/Venster.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <utility>

namespace tv::common {

namespace {

// Calls one function when focus leaves a widget and another when it arrives, but only for reasons
// that IsVeldwissel accepts. Either function may be empty. With activeren set, focus returning
// because the window became active counts as an arrival too. The arrival function is told whether
// the reason was a Tab reason, and the widget still handles the event itself.
class FocusFilter : public QObject {
public:
    FocusFilter(QWidget* w, std::function<void()> uit, std::function<void(bool)> in, bool activeren = false)
        : QObject(w), uit_(std::move(uit)), in_(std::move(in)), activeren_(activeren) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && uit_) {
            if (IsVeldwissel(static_cast<QFocusEvent*>(e)->reason()))
                uit_();
        } else if (e->type() == QEvent::FocusIn && in_) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            if (IsVeldwissel(r) || (activeren_ && r == Qt::ActiveWindowFocusReason))
                in_(IsTabReden(r));
        }
        return false;
    }

private:
    std::function<void()> uit_;
    std::function<void(bool)> in_;
    bool activeren_;
};

class ToetsLos : public QObject {
public:
    ToetsLos(QObject* p, std::function<void()> f) : QObject(p), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A key held down also sends release events while it repeats; skipping those makes f_ run
        // once, when the key is really let go.
        if (e->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(e)->isAutoRepeat())
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};

// Runs f_ on the release of any mouse button, before the view has handled that release itself.
class KlikLos : public QObject {
public:
    KlikLos(QObject* p, std::function<void()> f) : QObject(p), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease)
            f_();
        return false;
    }

private:
    std::function<void()> f_;
};

// The tick's column of a list of entries with a tick box: from the entry's left edge to
// where its text begins, the whole height of its row.
class Vinkkolom : public QObject {
public:
    explicit Vinkkolom(QListWidget* lijst) : QObject(lijst->viewport()), lijst_(lijst) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease
            && e->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            return false;
        const QPoint p = m->position().toPoint();
        QListWidgetItem* item = lijst_->itemAt(p);
        if (!item || !(item->flags() & Qt::ItemIsUserCheckable) || !(item->flags() & Qt::ItemIsEnabled))
            return false;
        // The style is asked where it draws this entry's box and text. Both features must be set,
        // or it would lay the row out without a box or without a text.
        QStyleOptionViewItem o;
        o.initFrom(lijst_);
        o.rect = lijst_->visualItemRect(item);
        o.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        o.text = item->text();
        // The later of the two edges bounds the column: with the text starting at x 22 and the box
        // ending at 18, max(22, 19) is 22, so a click at 21 turns the box and one at 22 goes to
        // the view.
        const QRect vinkje = lijst_->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, lijst_);
        const QRect tekst = lijst_->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, lijst_);
        // The box and what lies beside it, above or below it in the row: one place to tick, and
        // the entry ticked is the one chosen.
        if (p.x() >= std::max(tekst.left(), vinkje.right() + 1))
            return false;
        // A double click is the press of a second click: the first one's release turned the box,
        // and the release that ends the double click turns nothing, so the box turns once.
        if (e->type() == QEvent::MouseButtonPress)
            naDubbelklik_ = false;
        else if (e->type() == QEvent::MouseButtonDblClick)
            naDubbelklik_ = true;
        else if (!std::exchange(naDubbelklik_, false)) {
            // The view never sees the press in this column, so the entry has to be made current
            // here.
            lijst_->setCurrentItem(item);
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        // Every left-button event in the column ends here, including those that turn nothing;
        // otherwise the view would turn the box once more for a click on the box itself.
        return true;
    }

private:
    QListWidget* lijst_;
    bool naDubbelklik_ = false;
};

class Toetsfilter : public QObject {
public:
    Toetsfilter(QObject* p, std::function<bool(QObject*, QKeyEvent*)> f) : QObject(p), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The function is called for key presses only, and its answer decides: true keeps the key
        // from the widget, false lets it through.
        return e->type() == QEvent::KeyPress && f_(o, static_cast<QKeyEvent*>(e));
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> f_;
};

// Enter or Down in a search box hands the focus to its list, on the entry found.
class NaarLijst : public QObject {
public:
    NaarLijst(QObject* p, QAbstractItemView* lijst, std::function<bool()> gevonden)
        : QObject(p), lijst_(lijst), gevonden_(std::move(gevonden))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int toets = static_cast<QKeyEvent*>(e)->key();
        if (toets != Qt::Key_Return && toets != Qt::Key_Enter && toets != Qt::Key_Down)
            return false;
        // With nothing found, or with the list disabled, the key goes on to the search box as if
        // this filter were not there.
        if (!gevonden_() || !lijst_->isEnabled())
            return false;
        lijst_->setFocus(Qt::OtherFocusReason);
        return true;
    }

private:
    QAbstractItemView* lijst_;
    std::function<bool()> gevonden_;
};

// The text as typed after an edit of the shown text: the letters outside the edit keep the case
// they were typed in, the edit is what the person put in.
QString GetypteTekst(const QString& getoondVoor, const QString& getyptVoor, const QString& nu)
{
    // Finds the edit as whatever lies between the longest common start and the longest common end.
    // Shown "Jan", typed "jan", now "Jaan": the start is 2 letters, the end 1, so the result is
    // "ja" + "a" + "n" = "jaan". Both old texts must have the same length, because positions found
    // in the shown one are used to cut the typed one.
    const qsizetype n = std::min(getoondVoor.size(), nu.size());
    qsizetype voor = 0;
    while (voor < n && getoondVoor.at(voor) == nu.at(voor))
        ++voor;
    // The end may only use letters the start left over. From "aa" to "aaa" the start already takes
    // 2, so the end stays 0; without that bound the same letters would be counted twice.
    qsizetype na = 0;
    while (na < n - voor && getoondVoor.at(getoondVoor.size() - 1 - na) == nu.at(nu.size() - 1 - na))
        ++na;
    return getyptVoor.left(voor) + nu.mid(voor, nu.size() - voor - na) + getyptVoor.right(na);
}

// Shows a field's text in the form that `vorm` gives, while remembering the letters as typed. The
// form is worked out from the typed letters each time, not from its own earlier result, so a
// capital it added does not pass for one the person typed when the text grows.
class Huisstijl : public QObject {
public:
    Huisstijl(QLineEdit* veld, std::function<QString(const QString&)> vorm, bool ookBijZetten)
        : QObject(veld), veld_(veld), vorm_(std::move(vorm)), ookBijZetten_(ookBijZetten), getoond_(veld->text()),
          getypt_(veld->text())
    {
        connect(veld, &QLineEdit::textChanged, this, [this](const QString& t) { gewijzigd(t); });
    }

private:
    void gewijzigd(const QString& tekst)
    {
        if (bezig_)
            return;
        // A change the person made (typing, pasting, cutting) leaves the field modified; a text
        // the program put in does not.
        const bool getypt = veld_->isModified();
        // The letter by letter merge only holds while both remembered texts have equal length;
        // otherwise, or when the program set the text, the new text itself becomes the typed one.
        getypt_ = getypt && getypt_.size() == getoond_.size() ? GetypteTekst(getoond_, getypt_, tekst) : tekst;
        getoond_ = tekst;
        if (!getypt && !ookBijZetten_)
            return;
        const QString vorm = vorm_(getypt_);
        // A style that moves letters (a stored "Berg/van der") goes on from what it shows.
        if (vorm.size() != getypt_.size())
            getypt_ = vorm;
        if (vorm == tekst)
            return;
        // setText below sends textChanged again, which would bring control back into this method;
        // the flag makes that inner call return at once, so getoond_ is set by hand afterwards.
        bezig_ = true;
        // setText puts the caret at the end, so without this a letter typed in the middle of a
        // word would send the person to the end of it. It also resets the field's modified state,
        // which the next edit sets again.
        const int caret = veld_->cursorPosition();
        veld_->setText(vorm);
        veld_->setCursorPosition(caret);
        bezig_ = false;
        getoond_ = vorm;
    }

    QLineEdit* veld_;
    std::function<QString(const QString&)> vorm_;
    bool ookBijZetten_;
    QString getoond_; // the field's text after the last change
    QString getypt_;  // the same letters in the case they were typed in
    bool bezig_ = false;
};

// Clears a combo box's choice on Backspace going down or Delete coming up, by setting its code
// value to -1. The key still goes on to the combo.
class KeuzeWissen : public QObject {
public:
    explicit KeuzeWissen(QComboBox* lijst) : QObject(lijst), lijst_(lijst) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const bool weg = (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Backspace)
                         || (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete);
        // This filter runs before VergrendelCombo::event can swallow the key, so the lock has to
        // be checked here as well; a plain QComboBox gives null and has no lock.
        const auto* v = dynamic_cast<const VergrendelCombo*>(lijst_);
        if (weg && lijst_->isEnabled() && !(v && v->locked()))
            SetCodeComboValue(lijst_, -1);
        return false;
    }

private:
    QComboBox* lijst_;
};

} // namespace

void BijToets(QWidget* veld, std::function<bool(QObject* o, QKeyEvent* k)> f)
{
    veld->installEventFilter(new Toetsfilter(veld, std::move(f)));
}

void EnterAlsTab(QWidget* veld)
{
    BijToets(veld, [](QObject* o, QKeyEvent* k) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // The Tab is sent to the same widget, so it passes this filter again, which lets it
        // through because it is not Enter. Focus then moves by the widget's own Tab handling, and
        // true keeps the Enter itself from going further.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(o, &tab);
        return true;
    });
}

void KeuzeWegMetToets(QComboBox* lijst) { lijst->installEventFilter(new KeuzeWissen(lijst)); }

void HoudRuimteVrij(QWidget* w)
{
    // The layout keeps the widget's place while it is hidden, so its neighbours do not shift when
    // it comes and goes.
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

void BijToetsLos(QWidget* w, std::function<void()> f)
{
    w->installEventFilter(new ToetsLos(w, std::move(f)));
}

void BijKlikLos(QAbstractItemView* lijst, std::function<void()> f)
{
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    lijst->viewport()->installEventFilter(new KlikLos(lijst->viewport(), std::move(f)));
}

void VinkkolomKlikt(QListWidget* lijst) { lijst->viewport()->installEventFilter(new Vinkkolom(lijst)); }

void ZoekNaarLijst(QLineEdit* zoek, QTableView* lijst)
{
    // An entry counts as found when the list has a current row that is also selected; a current
    // row alone is not enough.
    zoek->installEventFilter(new NaarLijst(zoek, lijst, [lijst] { return HuidigeRijGeselecteerd(lijst); }));
}

QPushButton* NieuweKnop(QWidget* ouder, QBoxLayout* kolom, const char* naam, const QString& tekst)
{
    auto* b = new QPushButton(tekst, ouder);
    b->setObjectName(QLatin1String(naam));
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter in a field
    // could then click one.
    b->setAutoDefault(false);
    kolom->addWidget(b);
    return b;
}

QLabel* Kopregel(QWidget* ouder, const QString& tekst)
{
    auto* kop = new QLabel(tekst, ouder);
    QFont f = kop->font();
    f.setBold(true);
    // The size follows the label's own font: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kop->setFont(f);
    return kop;
}

QFrame* Scheidingslijn(QWidget* ouder)
{
    auto* lijn = new QFrame(ouder);
    lijn->setFrameShape(QFrame::HLine);
    lijn->setFrameShadow(QFrame::Sunken);
    return lijn;
}

QLabel* Titelregel(QWidget* ouder, QBoxLayout* v, const QString& tekst)
{
    QLabel* kop = Kopregel(ouder, tekst);
    v->addWidget(kop);
    v->addWidget(Scheidingslijn(ouder));
    return kop;
}

QLabel* Kopbalk(QWidget* ouder, const char* naam, const QString& tekst)
{
    auto* kop = new QLabel(tekst, ouder);
    kop->setObjectName(QLatin1String(naam));
    QFont f = kop->font();
    f.setBold(true);
    kop->setFont(f);
    kop->setContentsMargins(6, 3, 6, 3);
    kop->setAutoFillBackground(true);
    kop->setStyleSheet(QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 #0a246a, stop:1 #a6caf0); }"));
    kop->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return kop;
}

QLabel* VetLabel(QWidget* ouder, const QString& tekst)
{
    auto* l = new QLabel(tekst, ouder);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* Statuslabel(QWidget* ouder, const char* naam)
{
    QLabel* l = VetLabel(ouder, QString());
    l->setObjectName(QLatin1StringView(naam));
    // The colour is set once and the label starts hidden with no text; the caller fills it and
    // shows it when there is something to tell.
    ZetTekstkleur(l, Kleuren::Rood);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->hide();
    return l;
}

QLineEdit* Zoekvak(QWidget* ouder, QBoxLayout* in)
{
    in->addWidget(new QLabel(QStringLiteral("Snelzoekfunctie"), ouder));
    auto* zh = new QHBoxLayout;
    zh->addWidget(new QLabel(QStringLiteral("Zoek naar:"), ouder));
    auto* zoek = new QLineEdit(ouder);
    zoek->setObjectName(QStringLiteral("ZoekText"));
    zh->addWidget(zoek);
    in->addLayout(zh);
    return zoek;
}

void BijBinnenkomst(QWidget* veld, std::function<void(bool)> binnen, bool ookBijOpenen)
{
    // The function for leaving is empty, so this filter only reports arrivals; ookBijOpenen adds
    // the arrival that comes with the window becoming active.
    veld->installEventFilter(new FocusFilter(veld, {}, std::move(binnen), ookBijOpenen));
}

void ToonBeginVanTekst(QLineEdit* veld, QWidget* focusVeld)
{
    // The focus of a combo's text is the combo's own.
    QWidget* eigenaar = focusVeld ? focusVeld : veld;
    // A line edit scrolls to its caret, so a long text shows its beginning only with the caret at
    // 0. Leaving the field puts it there, and so does a text set while the focus is elsewhere;
    // while the owner has the focus, the caret is left to the person typing.
    eigenaar->installEventFilter(new FocusFilter(eigenaar, [veld] { veld->setCursorPosition(0); }, {}));
    QObject::connect(veld, &QLineEdit::textChanged, veld, [veld, eigenaar] {
        if (!eigenaar->hasFocus())
            veld->setCursorPosition(0);
    });
}

void HoudHuisstijlBijTypen(QLineEdit* veld, std::function<QString(const QString&)> vorm, bool ookBijZetten)
{
    // Nothing keeps the pointer: the object is a child of the field and connects itself to its
    // textChanged signal.
    new Huisstijl(veld, std::move(vorm), ookBijZetten);
}

void ZetAchtergrond(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    // Base is the background role of entry fields and lists; a label or button takes its
    // background from other roles.
    p.setColor(QPalette::Base, kleur);
    w->setPalette(p);
}

void ZetUit(QWidget* w)
{
    w->setEnabled(false);
    ZetAchtergrond(w, Knopvlak());
}

// Needs at least two fields, the year first and the count second. With a count of 0 or less the
// year is still filled in, the second field keeps its text, and every field and the button are
// switched off. This function does not switch the fields on again for a later positive count.
void ToonJaarwerk(std::span<QLineEdit* const> velden, QPushButton* uitvoeren, const QString& jaar, std::int64_t aantal)
{
    velden[0]->setText(jaar);
    if (aantal > 0) {
        velden[1]->setText(QString::number(aantal));
    } else {
        for (QLineEdit* e : velden)
            ZetUit(e);
    }
    uitvoeren->setEnabled(aantal > 0);
}

void DatumveldBinnen(QLineEdit* veld)
{
    setKeyFilterMaxLengte(veld, 12);
    // An empty field stays empty; any other text is replaced by what ParseDatum makes of it.
    if (!veld->text().isEmpty())
        veld->setText(ParseDatum(veld->text()));
}

void StelPeriodeVoor(QLineEdit* periode, const Session& s, const QString& opgeslagenDatum)
{
    // A period the person typed is never overwritten. The setText below leaves the field
    // unmodified, so a later date can still replace an earlier proposal; a date that gives no
    // period leaves the field as it is.
    if (!periode || periode->isModified() || periode->isReadOnly() || !periode->isEnabled())
        return;
    if (const std::optional<int> p = PeriodeVanDatum(opgeslagenDatum, s.HuidigBoekjaar))
        periode->setText(QString::number(*p));
}

void ZetTekstkleur(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    // Entry fields draw their text with Text, labels with WindowText; setting both lets one
    // function serve either kind.
    p.setColor(QPalette::Text, kleur);
    p.setColor(QPalette::WindowText, kleur);
    w->setPalette(p);
}

QColor Venster() { return Kleuren::Venster; }
QColor Knopvlak() { return Kleuren::Knopvlak; }

VergrendelCombo::VergrendelCombo(QWidget* parent) : QComboBox(parent) {}

int VergrendelCombo::indexVanWaarde(int waarde) const
{
    // The first match wins, and -1 means none. Data that is no number reads as 0, so looking for 0
    // also finds an entry without data.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == waarde)
            return i;
    return -1;
}

bool VergrendelCombo::event(QEvent* e)
{
    // While locked, keys, clicks and the wheel end here, so the person cannot change the choice,
    // yet the combo is not disabled and code can still set its index. Other events, such as
    // painting and focus, go on as usual.
    if (locked_) {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            break;
        }
    }
    return QComboBox::event(e);
}

void VergrendelCombo::showPopup()
{
    // The list can also be opened by a direct call that does not pass through event(), so the lock
    // is checked here too.
    if (!locked_)
        QComboBox::showPopup();
}

} // namespace tv::common
