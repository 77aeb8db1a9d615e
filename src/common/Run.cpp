/*
 * Keeps a form on screen and out of reach while a long job runs on the same thread. The
 * constructor records the state of the widgets and changes it, each progress report may run
 * pending events, and the destructor puts everything back, so the scope of the Run object is the
 * run. Without a stop control or stop key, input is held back by Qt; with one, an application-wide
 * filter drops what is not meant for it.
 */
#include "common/Run.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>
#include <optional>

namespace tv::common {

namespace {

bool IsInvoer(QEvent::Type t)
{
    switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// While a stoppable run lets its events run: the person's input reaches only the stop
// control (or is the stop key); the rest is dropped.
class Invoerzeef : public QObject {
public:
    Invoerzeef(QWidget* stop, Qt::Key toets) : stop_(stop), toets_(toets) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A native window receives input first and passes it on to its widget. Dropped at that
        // stage it would never reach the stop control, so window objects pass and the widget's own
        // event is judged.
        if (!IsInvoer(e->type()) || o->isWindowType())
            return false;
        if (stop_ && o->isWidgetType() && (o == stop_ || stop_->isAncestorOf(static_cast<QWidget*>(o))))
            return false;
        if (toets_ != Qt::Key_unknown && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(e)->key() == toets_)
            return false;
        return true;
    }

private:
    QPointer<QWidget> stop_;
    Qt::Key toets_;
};

// The window refuses to close while the run goes on.
class Sluitweigering : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        // Escape makes a QDialog call reject(), so refusing the Close event alone would not keep
        // the dialog open.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            return true;
        return false;
    }
};

} // namespace

void Bijwerken() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

Wachtpointer::Wachtpointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Wachtpointer::~Wachtpointer() { QApplication::restoreOverrideCursor(); }

struct Run::Staat {
    bool& bezig;
    Opties o;
    // Each widget with its state before the run; a widget destroyed meanwhile reads as null and is
    // skipped when the states are put back.
    std::vector<std::pair<QPointer<QWidget>, bool>> knoppen;
    QPointer<QWidget> form;
    std::unique_ptr<Sluitweigering> weigering;
    std::optional<Wachtpointer> pointer;
    QElapsedTimer klok;
    bool gepompt = false;
};

Run::Run(QWidget* form, bool& bezig) : Run(form, bezig, Opties{}) {}

Run::Run(QWidget* form, bool& bezig, Opties opties) : st_(new Staat{bezig, std::move(opties), {}, form, {}, {}, {}, false})
{
    st_->bezig = true;
    for (QWidget* w : st_->o.uit) {
        if (!w)
            continue;
        // The state is read before the widget is disabled, so a button that was already off stays
        // off after the run.
        st_->knoppen.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    if (st_->o.sluitenWeigeren && form) {
        st_->weigering = std::make_unique<Sluitweigering>();
        form->installEventFilter(st_->weigering.get());
    }
    if (st_->o.wachtPointer)
        st_->pointer.emplace();
    st_->klok.start();
}

Run::~Run()
{
    // This runs while the flag is still set and the buttons are still off. An exception leaving a
    // destructor would end the program, hence the catch.
    if (st_->o.achteraf) {
        try {
            st_->o.achteraf();
        } catch (...) {
            // the form's own tidying up; a failure of the run itself is told by its caller
        }
    }
    st_->pointer.reset();
    if (st_->weigering && st_->form)
        st_->form->removeEventFilter(st_->weigering.get());
    for (auto& [w, aan] : st_->knoppen)
        if (w)
            w->setEnabled(aan);
    st_->bezig = false;
}

bool Run::operator()(int procent)
{
    // QProgressBar ignores a value outside its range, so 103 on a bar of 0 to 100 is set as 100.
    if (QProgressBar* b = st_->o.balk)
        b->setValue(qBound(b->minimum(), procent, b->maximum()));
    return tik();
}

bool Run::tik()
{
    // The first call always pumps because gepompt is still false; later calls return at once until
    // the interval has passed.
    if (st_->gepompt && st_->klok.elapsed() < PompInterval)
        return false;
    pomp();
    return true;
}

void Run::pomp()
{
    // Flag and clock are set before the events run, so a handler that calls tik() again meanwhile
    // does not pump at once.
    st_->gepompt = true;
    st_->klok.restart();
    if (st_->o.stop || st_->o.stopToets != Qt::Key_unknown) {
        // ExcludeUserInputEvents would hold back the stop control's clicks too, so all events run
        // here and the filter sorts them. What it stops is gone, not delivered after the run.
        Invoerzeef zeef(st_->o.stop, st_->o.stopToets);
        QCoreApplication::instance()->installEventFilter(&zeef);
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&zeef);
    } else {
        Bijwerken();
    }
    if (st_->o.tussendoor)
        st_->o.tussendoor();
}

} // namespace tv::common
