#include "common/Veldregels.h"

#include "common/Bedrag.h"
#include "common/Focusreden.h"
#include "common/KeyFilter.h"
#include "common/SessieKern.h"
#include "common/Veldwaarden.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace tv::common {

void ToonWeigering(Session& s, QWidget* ouder, const Weigering& w, QWidget* veld)
{
    s.MsgBox(w.melding, w.icoon, w.titel, ouder);
    if (veld)
        FocusTerug(veld);
}

namespace {

void leeg(QWidget* veld)
{
    if (auto* e = qobject_cast<QLineEdit*>(veld))
        e->clear();
    else if (auto* c = qobject_cast<QComboBox*>(veld))
        c->setCurrentIndex(-1);
}

} // namespace

void ToonWeigering(Session& s, QWidget* ouder, const Weigering& w, const std::function<QWidget*(int)>& naarVeld)
{
    if (!w.melding.isEmpty())
        s.MsgBox(w.melding, w.icoon, w.titel, ouder);
    for (int nummer : w.legen)
        if (nummer >= 0)
            leeg(naarVeld(nummer));
    if (QWidget* veld = w.veld >= 0 ? naarVeld(w.veld) : nullptr)
        FocusTerug(veld);
}

struct Veldregels::Veld {
    std::function<bool()> check;
    std::function<void(bool)> binnen;
    bool binnenBijOpenen = false;
    bool enter = false;
    std::function<void()> bijEnter;
};

namespace {

// The mark of a field that a form's rules watch.
constexpr char Bewaakt[] = "tvVeldregels";

QLineEdit* bedragVeld(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    return e && !e->isReadOnly() && veldsoort(e).trimmed().compare(u"bedrag", Qt::CaseInsensitive) == 0 ? e : nullptr;
}

} // namespace

Veldregels::Veldregels(Session& s, QWidget* form, QAbstractButton* sluiten, std::function<bool()> bezig)
    : QObject(form), s_(s), form_(form), sluiten_(sluiten), bezig_(std::move(bezig))
{
    form_->installEventFilter(this);
}

Veldregels::~Veldregels() = default;

Veldregels::Veld& Veldregels::veld(QWidget* w)
{
    auto& v = velden_[w];
    if (!v) {
        v = std::make_unique<Veld>();
        w->setProperty(Bewaakt, true);
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this, w] {
            velden_.erase(w);
            if (terug_ == w)
                terug_ = nullptr;
        });
    }
    return *v;
}

void Veldregels::bijVerlaten(QWidget* w, std::function<std::optional<Weigering>()> check,
                             std::function<QWidget*(int)> naarVeld)
{
    veld(w).check = [this, check = std::move(check), naarVeld = std::move(naarVeld)] {
        const std::optional<Weigering> weigering = check();
        return !weigering || toon(*weigering, naarVeld);
    };
}

void Veldregels::bijVerlatenMetVraag(QWidget* w, std::function<bool()> check)
{
    veld(w).check = std::move(check);
}

bool Veldregels::toon(const Weigering& w, const std::function<QWidget*(int)>& naarVeld)
{
    auto naar = [&](int nummer) -> QWidget* {
        if (nummer < 0)
            return inVeld_;
        return naarVeld ? naarVeld(nummer) : nullptr;
    };
    if (!w.melding.isEmpty())
        s_.MsgBox(w.melding, w.icoon, w.titel, form_);
    for (int nummer : w.legen)
        leeg(naar(nummer));
    QWidget* doel = w.veld >= 0 ? naar(w.veld) : nullptr;
    if (w.verder) {
        if (doel)
            FocusTerug(doel);
        return true;
    }
    if (doel && doel != inVeld_)
        weigerNaar(doel);
    return false;
}

bool Veldregels::weiger(const Weigering& w, QWidget* naar)
{
    Weigering hier = w;
    hier.veld = -1;
    const bool verder = toon(hier);
    if (!verder && naar && naar != inVeld_)
        weigerNaar(naar);
    return verder;
}

void Veldregels::bijBinnenkomst(QWidget* w, std::function<void(bool)> binnen, bool ookBijOpenen)
{
    Veld& v = veld(w);
    v.binnen = std::move(binnen);
    v.binnenBijOpenen = ookBijOpenen;
}

void Veldregels::selecteerBijTab(QLineEdit* e, bool uitgesteld, bool ookBijOpenen)
{
    bijBinnenkomst(e, [e, uitgesteld](bool tab) {
        auto selecteer = [e, tab] {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        };
        if (uitgesteld)
            QTimer::singleShot(0, e, selecteer);
        else
            selecteer();
    }, ookBijOpenen);
}

void Veldregels::bijEnter(QWidget* w, std::function<void()> enter)
{
    Veld& v = veld(w);
    v.enter = true;
    v.bijEnter = std::move(enter);
}

void Veldregels::weigerNaar(QWidget* w) { weigerNaar_ = w; }

void Veldregels::knop(QAbstractButton* b, std::function<void()> actie)
{
    connect(b, &QAbstractButton::clicked, b, [this, b, actie = std::move(actie)] {
        // A leave refused on the press of this click: the focus is on its way back.
        if (terug_)
            return;
        FocusNaarKnop(b);
        if (terug_ || !b->isEnabled())
            return;
        actie();
    });
}

bool Veldregels::bedragRegel(QWidget* w)
{
    QLineEdit* e = bedragVeld(w);
    if (!e)
        return true;
    const BedragInvoer b = LeesBedragInvoer(s_, e->text());
    if (!b.bedrag)
        return weiger(Weigering{b.melding});
    // The text as the display form shows it, where that would read it as another amount; else
    // as typed, with the decimal separator where a keypad's point stood for it.
    if (!e->text().trimmed().isEmpty() && FormatBedrag(s_, e->text()) != FormatBedrag(s_, *b.bedrag))
        e->setText(FormatBedrag(s_, *b.bedrag));
    else if (b.tekst != e->text().trimmed())
        e->setText(b.tekst);
    HoudBedrag(e, *b.bedrag);
    return true;
}

bool Veldregels::verlaten(Veld& v, QWidget* w, Qt::FocusReason reden)
{
    if ((!v.check && !bedragVeld(w)) || !IsVeldwissel(reden) || terug_ || inCheck_ || !form_->isVisible())
        return true;
    if (bezig_ && bezig_())
        return true;
    // Opening a combo's own list leaves nothing: the list holds the focus while it is open,
    // and the combo gets it back when the list closes.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QWidget* naar = QApplication::focusWidget();
        QAbstractItemView* lijst = c->view();
        if (naar && lijst && (naar == lijst || naar->window() == lijst->window()))
            return true;
    }
    // A click or the access key of the close button leaves without the check; a Tab that
    // lands on it does not.
    if (QWidget* naar = QApplication::focusWidget(); naar && !IsTabReden(reden)
        && (naar == sluiten_ || std::find(zonderCheck_.begin(), zonderCheck_.end(), naar) != zonderCheck_.end()))
        return true;
    inCheck_ = true;
    inVeld_ = w;
    reden_ = reden;
    weigerNaar_ = nullptr;
    bool ok = false;
    try {
        ok = bedragRegel(w) && (!v.check || v.check());
    } catch (...) {
        inCheck_ = false;
        inVeld_ = nullptr;
        terugNaar(w);
        throw;
    }
    inCheck_ = false;
    inVeld_ = nullptr;
    if (!ok)
        terugNaar(weigerNaar_ ? weigerNaar_ : w);
    weigerNaar_ = nullptr;
    return ok;
}

// The refused field gets the focus back as it was left, once the event that took it away has
// run. Until then no other field is entered or checked.
void Veldregels::terugNaar(QWidget* w)
{
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    if (auto* c = qobject_cast<QComboBox*>(w))
        e = c->lineEdit();
    const int start = e ? e->selectionStart() : -1;
    const int lengte = e ? int(e->selectedText().size()) : 0;
    const int cursor = e ? e->cursorPosition() : 0;
    terug_ = w;
    QPointer<QLineEdit> tekst(e);
    QTimer::singleShot(0, w, [this, w, tekst, start, lengte, cursor] {
        // The field took the focus back itself meanwhile (a click in it): it stays as it is.
        if (terug_ != w)
            return;
        w->setFocus(Qt::OtherFocusReason);
        terug_ = nullptr;
        if (tekst && start >= 0 && lengte > 0)
            tekst->setSelection(start, lengte);
        else if (tekst)
            tekst->setCursorPosition(cursor);
    });
}

bool Veldregels::eventFilter(QObject* o, QEvent* e)
{
    // Every amount field of the form keeps to the one amount rule, whether the form gave it a
    // check of its own or not.
    if (o == form_) {
        if (e->type() == QEvent::Show)
            for (QLineEdit* veldVanForm : form_->findChildren<QLineEdit*>())
                if (bedragVeld(veldVanForm) && !veldVanForm->property(Bewaakt).toBool())
                    veld(veldVanForm);
        return false;
    }
    const auto it = velden_.find(o);
    if (it == velden_.end())
        return false;
    Veld& v = *it->second;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
    case QEvent::FocusOut:
        verlaten(v, w, static_cast<QFocusEvent*>(e)->reason());
        break;
    case QEvent::FocusIn: {
        const auto reden = static_cast<QFocusEvent*>(e)->reason();
        if (terug_ == w) { // the refused field has the focus back
            terug_ = nullptr;
            break;
        }
        if (v.binnen && !terug_ && (IsVeldwissel(reden) || (v.binnenBijOpenen && reden == Qt::ActiveWindowFocusReason)))
            v.binnen(IsTabReden(reden));
        break;
    }
    case QEvent::KeyPress: {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!v.enter || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            break;
        if (v.bijEnter) {
            if (!inCheck_ && !terug_ && !bedragRegel(w))
                return true;
            v.bijEnter();
        } else {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &tab);
        }
        return true;
    }
    default:
        break;
    }
    return false;
}

} // namespace tv::common
