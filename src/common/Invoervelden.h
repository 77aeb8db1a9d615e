// The skeleton of an entry screen: a header and line fields, each named by the form's field
// enum, with a leave check, an enter handler and what Enter does in it, all routed through
// the form's Veldregels (focus-out -> check -> stay, focus-in -> enter, Enter -> next).
//
//     enum class Veld { Dagboek, Boekstuk, Datum, Periode, ... };
//     common::Invoervelden<Veld> velden_{regels_};
//     velden_.veld(Veld::Datum, ut_[2], {
//         .check = [this] { return ControleerDatum(waarden()); },  // optional<Weigering>
//         .binnen = [this](bool tab) { datumBinnen(tab); },
//         .enter = {},                                             // Enter: the next field
//     });
//
// A check is a function of the screen's values that returns a refusal (its `veld` and the
// fields it empties are the enum's values, or -1 for the field left); `vraag` is for a check
// that asks something itself (a question, a form) and answers whether the field may be left,
// the one exception to that shape (its refusals without a question go through `toon`). A field
// without `enter` moves on to the next field on Enter, as Tab does; `geenEnter` leaves the key
// to the field itself.
#pragma once

#include "common/Schermregels.h"
#include "common/Veldregels.h"

#include <QtWidgets/QWidget>
#include <map>
#include <optional>

namespace tv::common {

template <class V>
class Invoervelden {
public:
    struct Regels {
        std::function<std::optional<Weigering>()> check{};
        std::function<bool()> vraag{};
        std::function<void(bool tab)> binnen{};
        std::function<void()> enter{};
        bool geenEnter = false;
    };

    explicit Invoervelden(Veldregels& regels) : regels_(regels) {}

    // Runs around every check of the form's fields, given the check itself: the form's
    // failure handling, a flag it keeps while a check runs. Set it before the fields.
    using Rond = std::function<bool(const std::function<bool()>& check)>;
    void rondCheck(Rond rond) { rond_ = std::move(rond); }

    // Names `w` without giving it rules (a field shown only, or one whose rules follow).
    void noem(V v, QWidget* w) { velden_[v] = w; }

    void veld(V v, QWidget* w, Regels r)
    {
        velden_[v] = w;
        std::function<bool()> c;
        if (r.check)
            c = [this, check = std::move(r.check)] {
                const std::optional<Weigering> w = check();
                return !w || regels_.toon(*w, [this](int v) { return (*this)[V(v)]; });
            };
        else if (r.vraag)
            c = std::move(r.vraag);
        if (c && rond_)
            regels_.bijVerlatenMetVraag(w, [rond = rond_, c = std::move(c)] { return rond(c); });
        else if (c)
            regels_.bijVerlatenMetVraag(w, std::move(c));
        if (r.binnen)
            regels_.bijBinnenkomst(w, std::move(r.binnen));
        if (!r.geenEnter)
            regels_.bijEnter(w, std::move(r.enter));
    }
    // The rules of a field named before.
    void veld(V v, Regels r) { veld(v, (*this)[v], std::move(r)); }

    QWidget* operator[](V v) const
    {
        const auto it = velden_.find(v);
        return it == velden_.end() ? nullptr : it->second;
    }
    // The field that `o` is, if it is one.
    std::optional<V> welk(const QObject* o) const
    {
        for (const auto& [v, w] : velden_)
            if (w == o)
                return v;
        return std::nullopt;
    }
    // Puts the focus in the field once the current event has run.
    void naar(V v) const
    {
        if (QWidget* w = (*this)[v])
            FocusTerug(w);
    }
    // Inside a check that asks: shows the refusal as a check's refusal is shown; its answer.
    bool toon(const Weigering& w) const
    {
        return regels_.toon(w, [this](int v) { return (*this)[V(v)]; });
    }
    // Shows the refusal and puts the focus in its field.
    void toon(Session& s, QWidget* ouder, const Weigering& w) const
    {
        ToonWeigering(s, ouder, w, w.veld >= 0 ? (*this)[V(w.veld)] : nullptr);
    }

    Veldregels& regels() const { return regels_; }

private:
    Veldregels& regels_;
    Rond rond_;
    std::map<V, QWidget*> velden_;
};

} // namespace tv::common
