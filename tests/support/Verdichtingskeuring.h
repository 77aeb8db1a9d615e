// The rule every account keeps with its sub grouping, checked apart from the code that
// keeps it: an account that is no subtotal line and whose sub grouping exists has that sub
// grouping's HoofdLink as Hoofdverdichting and the grouping key made from both.
#pragma once

#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Verdichtingen.h"
#include "ledger/Rekeningschema.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

namespace tv::test {

// The accounts that break the rule, each as "nr: Hoofdverdichting/HoofdSubReknr", so a
// failing EXPECT names them; empty when the chart follows its sub groupings.
inline QStringList RekeningenNietVolgensSubverdichting(db::Database& d)
{
    QHash<int, int> hoofdVan;
    for (const auto& sub : tabellen::LeesSubverdichtingen(d))
        hoofdVan.insert(sub.Subverdichting, sub.HoofdLink);
    QStringList afwijkend;
    for (const auto& r : tabellen::LeesRekeningen(d)) {
        if (common::IsSubtotaalRegel(r.GrootboekReknr) || !hoofdVan.contains(r.Subverdichting))
            continue;
        const int hoofd = hoofdVan.value(r.Subverdichting);
        if (r.Hoofdverdichting != hoofd || r.HoofdSubReknr != ledger::MaakHoofdSubReknr(hoofd, r.Subverdichting, r.GrootboekReknr))
            afwijkend << QStringLiteral("%1: %2/%3").arg(r.GrootboekReknr).arg(r.Hoofdverdichting).arg(r.HoofdSubReknr);
    }
    return afwijkend;
}

} // namespace tv::test
