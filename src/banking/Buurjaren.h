// The years beside the open one (the year before and the year after) of the administration,
// whose databases a statement read and a statement posting ask what they booked: a late
// statement read in the old year reopened and the new year's download both reach over the
// turn of the year, and each line is booked in one year only.
//
// A posting holds those years while it checks and books: each year's file under a write lock
// of its own (db::Schrijfslot), the year before taken before the open year's own lock and the
// year after after it, as every program takes years in their order. So no program posts into
// them between the check and the commit, two programs posting in two years wait for each
// other instead of both booking, and they never wait for each other in a circle. Before its
// lock, each year gets this program's presence as an opened year does: a year another program
// holds alone (through a share whose locks do not reach here) refuses the posting, naming who.
#pragma once

#include "banking/Afschriftregel.h"
#include "common/Aanwezigheid.h"

#include <QtCore/QString>
#include <memory>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Schrijfslot; }

namespace tv::banking {

// The database of year `jaar` of the open administration; "" when that year has none.
QString BuurjaarDatabase(const common::Session& s, int jaar);

class Buurjaren {
public:
    explicit Buurjaren(common::Session& s);
    ~Buurjaren();

    // The year before, held; before the open year's own write lock. Waits the busy timeout
    // and throws the busy DbError when another program keeps writing there. A year whose
    // database cannot be opened (a damaged file) is left out: the read named it. A year that
    // is in use elsewhere where this program cannot share it is not held: see weigering().
    void houdVorig();
    // The year after, held; inside the open year's transaction.
    void houdVolgend();
    // Why the posting is refused: a year beside that is in use elsewhere (who, and that
    // nothing was booked); nothing when every year beside could be held.
    const std::optional<QString>& weigering() const { return weigering_; }

    struct Geboekt {
        int regel = -1; // its place in the list, from 0
        QString jaar;
    };
    // The first of the lines that a year held booked itself; nothing when none did.
    std::optional<Geboekt> eersteGeboekt(const std::vector<Afschriftregel>& regels);

    // Every year held let go.
    void laatGaan();

private:
    void houd(int jaar);

    common::Session& s_;
    struct Buur {
        QString jaar;
        common::Jaarbezoek bezoek; // goes after the lock
        std::unique_ptr<db::Schrijfslot> slot;
    };
    std::vector<Buur> buren_;
    std::optional<QString> weigering_;
};

// A line of the list that the year before or after posted meanwhile: the posting refuses.
QString AlInAnderJaarGeboektMelding(int regel, const QString& jaar);

} // namespace tv::banking
