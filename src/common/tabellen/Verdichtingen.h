// The reader of the two grouping levels of the chart of accounts: the main groupings
// (Hoofdverdichting) and the sub groupings (Subverdichting, each linked to a main grouping by
// HoofdLink). Every library reads groupings through here.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One Hoofdverdichting row.
struct HoofdverdichtingRij {
    int Hoofdverdichting = 0;
    QString HoofdOmschrijving;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("Hoofdverdichting", r.Hoofdverdichting);
        f("HoofdOmschrijving", r.HoofdOmschrijving);
    }
};

// One Subverdichting row.
struct SubverdichtingRij {
    int Subverdichting = 0;
    QString SubOmschrijving;
    int HoofdLink = 0; // an empty link reads as the column default 0

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("Subverdichting", r.Subverdichting);
        f("SubOmschrijving", r.SubOmschrijving);
        f("HoofdLink", r.HoofdLink);
    }
};

// The main grouping of that number, or nothing.
std::optional<HoofdverdichtingRij> LeesHoofdverdichting(db::Database& d, int nummer);
// The main groupings in number order.
std::vector<HoofdverdichtingRij> LeesHoofdverdichtingen(db::Database& d);

// The sub grouping of that number, or nothing.
std::optional<SubverdichtingRij> LeesSubverdichting(db::Database& d, int nummer);
enum class SubverdichtingVolgorde {
    Nummer,    // index PrimaryKey
    Hoofdlink, // by main grouping, then by number (index Hoofdlink)
};
std::vector<SubverdichtingRij> LeesSubverdichtingen(db::Database& d,
                                                    SubverdichtingVolgorde volgorde = SubverdichtingVolgorde::Nummer);

} // namespace tv::tabellen
