/*
 * Counts the members of a linked member database for the annual report and writes the totals into
 * workspace fields. TelLedenVan reads the table once, sorted by pastoral unit, and hands each row
 * to a Ledenteller, which applies both filters before it counts anything. The sort is essential,
 * because the teller remembers only the last unit it saw. OpenLedenDatabase comes first,
 * LedenDatabase then gives the database to count, and SchrijfLedenTelling stores the outcome.
 */
#include "annual/Ledentelling.h"

#include "annual/JaarrapportWerkruimte.h"
#include "common/Bedrag.h"
#include "common/LedenDatabase.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/registry/Registry.h"

namespace tv::annual {

QString GeenFilter() { return QString(255, u'-'); }

QString GetOverzichtSetting(const common::Session& s, const QString& strKey, const QString& strDefault)
{
    const QString v =
        s.registry.GetRegistryValue(registry::HKEY_CURRENT_USER, common::OverzichtenSleutel, strKey).trimmed();
    return v.isEmpty() ? strDefault : v;
}

bool PasseertFilter(const QString& filter, const db::Value& code)
{
    // With the default filter of 255 dashes this returns before the code is looked at, so a null
    // code passes as well.
    if (common::CountChar(filter, QStringLiteral("X")) == 0)
        return true;
    if (code.isNull())
        return false;
    bool ok = false;
    const int positie = code.toString().trimmed().toInt(&ok);
    return ok && common::IsFlagSet(positie, filter);
}

Ledenteller::Ledenteller(std::optional<QString> statusFilter, std::optional<QString> kerkgezindteFilter)
    : status_(std::move(statusFilter)), kgz_(std::move(kerkgezindteFilter))
{
}

void Ledenteller::tel(const db::Value& Status, const db::Value& KerkGezindte, const db::Value& KerkStaat,
                      const QString& PEKode)
{
    if (status_ && !PasseertFilter(*status_, Status))
        return;
    if (kgz_ && !PasseertFilter(*kgz_, KerkGezindte))
        return;
    // An empty pastoral unit counts as none.
    if (!PEKode.isEmpty() && (!vorigePE_ || *vorigePE_ != PEKode)) {
        // Only a change from the previous unit counts: A, A, B gives 2, but unsorted rows A, B, A
        // would give 3. The unit is counted before the church state is looked at, so a member with
        // state 1 still adds its unit.
        vorigePE_ = PEKode;
        ++t_.pastoraleEenheden;
    }
    bool ok = false;
    // A null, empty or non-numeric state leaves ok false and so ends up in verbonden below.
    const int staat = KerkStaat.isNull() ? 0 : KerkStaat.toString().trimmed().toInt(&ok);
    if (ok && staat == 1)
        return;
    if (ok && staat == 2)
        ++t_.doop;
    else if (ok && staat == 3)
        ++t_.belijdend;
    else
        ++t_.verbonden;
}

bool OpenLedenDatabase(common::Session& s, QWidget* parent)
{
    return common::OpenLedenDatabase(s, common::LedenProfiel::Jaarrapport(), parent).has_value();
}

db::Database* LedenDatabase(common::Session& s)
{
    if (s.koppeling.LedenDbStatus == 1)
        return s.koppeling.TiskelDatabase.get();
    if (s.koppeling.LedenDbStatus == 2)
        return s.koppeling.ZorbelDatabase.get();
    return nullptr;
}

LedenTelling TelLedenVan(const common::Session& s, db::Database& leden, const std::function<void(int)>& voortgang)
{
    const db::TableInfo& info = leden.tableInfo(QStringLiteral("Leden"));
    // A field the member table lacks reads as empty; a filter on such a field is not applied.
    auto kolom = [&](const char* veld) {
        // The NULL placeholder keeps the four result columns in place, so the loop can read them
        // by index whichever fields exist.
        return info.columnIndex(QLatin1String(veld)) >= 0 ? QStringLiteral("\"%1\"").arg(QLatin1String(veld))
                                                          : QStringLiteral("NULL");
    };
    auto filter = [&](const char* veld, const QString& sleutel) -> std::optional<QString> {
        if (info.columnIndex(QLatin1String(veld)) < 0)
            return std::nullopt;
        return GetOverzichtSetting(s, sleutel, GeenFilter());
    };
    Ledenteller teller(filter("Status", WijkLedenStatStatus), filter("KerkGezindte", WijkLedenStatKGZ));
    // One pass in the order of the pastoral units; nothing else runs meanwhile, so no lock of
    // the member database is held while the window handles events.
    auto q = leden.query(QStringLiteral("SELECT %1, %2, %3, %4 FROM Leden ORDER BY %4, rowid")
                             .arg(kolom("Status"), kolom("KerkGezindte"), kolom("KerkStaat"), kolom("PEKode")));
    std::int64_t aantal = 0, gelezen = 0;
    int procent = -1;
    if (voortgang) {
        auto n = leden.query(QStringLiteral("SELECT COUNT(*) FROM Leden"));
        aantal = n.next() ? n.integer(0) : 0;
    }
    while (q.next()) {
        if (voortgang && aantal > 0) {
            // The multiplication comes before the division, in 64 bits. Rows are counted from 0,
            // so with 200 rows the last one reports 99.
            const int p = int(gelezen++ * 100 / aantal);
            if (p != procent)
                voortgang(procent = p);
        }
        const db::Value pekode = q.value(3);
        teller.tel(q.value(0), q.value(1), q.value(2), pekode.isNull() ? QString() : pekode.toString());
    }
    return teller.telling();
}

void SchrijfLedenTelling(JaarrapportWerkruimte& w, const LedenTelling& t)
{
    w.schrijf(12, Currency::fromUnits(t.belijdend));
    w.schrijf(13, Currency::fromUnits(t.doop));
    w.schrijf(14, Currency::fromUnits(t.verbonden));
    w.schrijf(16, Currency::fromUnits(t.pastoraleEenheden));
    // The total leaves out verbonden: 120 belijdend, 80 doop and 15 verbonden give 200.
    w.schrijf(15, Currency::fromUnits(t.totaal()));
}

void SchrijfTotaalLeden(JaarrapportWerkruimte& w) { w.schrijf(15, w.VeldBedrag(12) + w.VeldBedrag(13)); }

} // namespace tv::annual
