// The rules of a form's fields and buttons, in one object per form.
//
// A field's leave check runs when the focus goes from the field to another control of the
// window; it is a function of the form's values that answers a `Weigering` when the value is
// refused (shown here) and nothing when it passes. A refused field keeps the focus, with its
// text and selection as they were; the control the focus went to meanwhile is neither entered
// nor checked, and the click that took the focus away does not act. The one other shape is a
// check that asks the person something (a question, another form) before it answers: it is
// registered by name as such (bijVerlatenMetVraag) and answers whether the field may be left.
// No check runs:
// - when the focus goes to a message box, a popup, a menu or another window;
// - while the form is busy (its own flag: it is filling its fields, or a run is under way),
//   or while another check of the form runs;
// - when the form's close button takes the focus by a click or its access key: the person
//   wants out. The Tab key that lands on the close button runs the check as on any other
//   control: the person goes on through the form;
// - when the form is no longer shown.
//
// Every amount field of the form (key-filter kind "bedrag") keeps to one rule before its own
// check, and on Enter: a text that is no amount is refused with the message that says so and
// kept (LeesBedragInvoer); the amount it is, is kept with the field (common/Veldwaarden.h,
// VeldBedrag), and that is what the form's check and logic read.
//
//     common::Veldregels regels{s_, this, cmdClose, [this] { return vullen_; }};
//     regels.bijVerlaten(Usertext[1], [this] { return ControleerDatum(Usertext[1]->text()); });  // optional<Weigering>
//     regels.bijBinnenkomst(Usertext[1], [this](bool tab) { if (tab) Usertext[1]->selectAll(); });
//     regels.knop(cmdOK, [this] { handel("cmdOK_Click", [this] { cmdOK_Click(); }); });
//
// The entry screens build on it with a named field per control (`Invoervelden`).
#pragma once

#include "common/Weigering.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <memory>
#include <unordered_map>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace tv::common {

class Session;

// Shows the refusal through the message seam over `ouder` and then puts the focus in `veld`
// (when given), once the event that showed the message has run.
void ToonWeigering(Session& s, QWidget* ouder, const Weigering& w, QWidget* veld = nullptr);
// The same for a refused action whose refusal names the form's fields by number: `naarVeld`
// gives the field of a number; the fields it names are emptied and its `veld` gets the focus.
void ToonWeigering(Session& s, QWidget* ouder, const Weigering& w, const std::function<QWidget*(int)>& naarVeld);

class Veldregels : public QObject {
public:
    // `sluiten` is the form's close (or cancel) button, may be null; `bezig` tells whether the
    // form is busy, may be empty.
    Veldregels(Session& s, QWidget* form, QAbstractButton* sluiten = nullptr, std::function<bool()> bezig = {});
    ~Veldregels() override;

    // The leave check of `veld`: nothing lets the focus go. `naarVeld` gives the form's field
    // of a number a refusal names (its `veld`, the fields it empties); the field that keeps the
    // focus is the refusal's own `veld` when `naarVeld` finds one for it, else `veld`.
    void bijVerlaten(QWidget* veld, std::function<std::optional<Weigering>()> check,
                     std::function<QWidget*(int)> naarVeld = {});
    // The leave check of `veld` that asks the person something itself (a question, another
    // form) before it answers: true lets the focus go. Its refusals without a question it
    // shows with `toon`. The one exception to the shape above, named so.
    void bijVerlatenMetVraag(QWidget* veld, std::function<bool()> check);
    // Called when `veld` takes the focus from another control of the window (tab: by the Tab
    // key), not when it gets it back after a refusal. With `ookBijOpenen` also when the focus
    // comes with the window's activation.
    void bijBinnenkomst(QWidget* veld, std::function<void(bool tab)> binnen, bool ookBijOpenen = false);
    // The text field entered by the Tab key shows its text selected; entered otherwise (a
    // click), nothing in it is selected. With `uitgesteld` the selection is made once the
    // event that gave the focus has run; with `ookBijOpenen` also when the focus comes with
    // the window's activation.
    void selecteerBijTab(QLineEdit* veld, bool uitgesteld = false, bool ookBijOpenen = false);
    // A button that first takes the focus, so the leave check of the field that had it runs,
    // and then runs `actie` unless that check refused or the button is disabled. Its access
    // key acts the same way. A button the person clicks while a refusal is under way does
    // nothing.
    void knop(QAbstractButton* b, std::function<void()> actie);

    // What Enter (or Return) does in `veld`: `enter`, or when empty the next control, as the
    // Tab key. The key itself goes no further.
    void bijEnter(QWidget* veld, std::function<void()> enter = {});

    // Another control that the focus may take as the close button does, without a check (a
    // choice that switches the fields off): a click or its access key, not the Tab key.
    void zonderCheckNaar(QWidget* w) { zonderCheck_.push_back(w); }

    // Inside a check: shows the refusal over the form, empties the fields it names and, when
    // its `veld` is another field than the one being left, sends the focus there; `naarVeld`
    // gives the form's field of a number. Returns the check's answer: false, or true for a
    // refusal that lets the focus go on (`verder`).
    bool toon(const Weigering& w, const std::function<QWidget*(int)>& naarVeld = {});
    // The same with the field that gets the focus given (nullptr: the field being left).
    bool weiger(const Weigering& w, QWidget* naar = nullptr);

    // True while a refused field waits to get the focus back.
    bool terugInVeld() const { return terug_ != nullptr; }
    // True while a leave check runs.
    bool inCheck() const { return inCheck_; }
    // While a leave check runs: how the focus left the field (by Tab, by a click, ...).
    Qt::FocusReason verlaatReden() const { return reden_; }
    QAbstractButton* sluitknop() const { return sluiten_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Veld;
    Veld& veld(QWidget* w);
    bool verlaten(Veld& v, QWidget* w, Qt::FocusReason reden);
    // The one rule of an amount field (the key-filter kind "bedrag"): a text that is no amount
    // is refused and kept; an amount stands in its display form. True for any other field.
    bool bedragRegel(QWidget* w);
    void terugNaar(QWidget* w);
    // For a refused check: the focus goes to `veld` instead of back to the field being left.
    void weigerNaar(QWidget* veld);

    Session& s_;
    QWidget* form_;
    QAbstractButton* sluiten_;
    std::function<bool()> bezig_;
    std::unordered_map<QObject*, std::unique_ptr<Veld>> velden_;
    std::vector<QWidget*> zonderCheck_;
    QWidget* terug_ = nullptr;    // the refused field, until it has the focus back
    QWidget* inVeld_ = nullptr;   // the field whose check runs
    QWidget* weigerNaar_ = nullptr; // where the current refusal puts the focus
    bool inCheck_ = false;
    Qt::FocusReason reden_ = Qt::OtherFocusReason;
};

} // namespace tv::common
