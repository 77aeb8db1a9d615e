// The member figures of the annual report: the members of the linked member database counted
// by church state and pastoral unit, through the two filters the member administration keeps
// per user for its district statistics (statuses and denominations).
#pragma once

#include "platform/db/Value.h"

#include <QtCore/QString>
#include <functional>
#include <optional>

class QWidget;

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::annual {

class JaarrapportWerkruimte;

inline const QString WijkLedenStatStatus = QStringLiteral("WijkLedenStatStatus");
inline const QString WijkLedenStatKGZ = QStringLiteral("WijkLedenStatKGZ");
// The default of a filter: 255 "-", which counts every code.
QString GeenFilter();

// A filter setting of the member administration (its "Overzichten" key of the current user),
// trimmed; the default when it is empty or missing.
QString GetOverzichtSetting(const common::Session& s, const QString& strKey, const QString& strDefault);

// Whether a code passes a filter: a filter without an upper-case "X" lets every code pass;
// otherwise the character at the code's position (from 1) must be "X" in either case. An
// empty code, or one that is no whole number, does not pass a filter in force.
bool PasseertFilter(const QString& filter, const db::Value& code);

struct LedenTelling {
    int belijdend = 0;         // KerkStaat 3
    int doop = 0;              // KerkStaat 2
    int verbonden = 0;         // any KerkStaat other than 1, 2 and 3 (an empty one included)
    int pastoraleEenheden = 0; // the different PEKode values of the counted members
    int totaal() const { return belijdend + doop; }
};

// Counts members handed in the order of their pastoral unit.
class Ledenteller {
public:
    // A filter of std::nullopt is not applied (the member table lacks its field).
    Ledenteller(std::optional<QString> statusFilter, std::optional<QString> kerkgezindteFilter);
    void tel(const db::Value& Status, const db::Value& KerkGezindte, const db::Value& KerkStaat, const QString& PEKode);
    const LedenTelling& telling() const { return t_; }

private:
    std::optional<QString> status_, kgz_;
    LedenTelling t_;
    std::optional<QString> vorigePE_;
};

// Opens the linked member database with the annual report's profile: the members only, read
// only, kept by the session (LedenDatabase). A failure has shown its message. False when no
// usable member database is linked.
bool OpenLedenDatabase(common::Session& s, QWidget* parent = nullptr);
// The member database the session holds after OpenLedenDatabase; nullptr for none.
db::Database* LedenDatabase(common::Session& s);

// Counts the members of the open member database (table Leden, one pass in PEKode order);
// `voortgang` hears the percentage read each time it changes.
LedenTelling TelLedenVan(const common::Session& s, db::Database& leden,
                         const std::function<void(int)>& voortgang = {});

// Writes the figures into fields 12, 13, 14, 16 and then 15 (12 + 13), as whole numbers with
// the thousands grouped.
void SchrijfLedenTelling(JaarrapportWerkruimte& w, const LedenTelling& t);
// Field 15 anew from fields 12 and 13 as they stand (typed over or counted).
void SchrijfTotaalLeden(JaarrapportWerkruimte& w);

} // namespace tv::annual
