#include "reports/JournaalpostControle.h"

#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace tv::reports {

using namespace tv::common;

JournaalpostControleResultaat ControleerJournaalposten(
    Session& s, const std::function<void(const JournaalpostControleStand&)>& stand)
{
    JournaalpostControleResultaat res;
    db::Database& d = s.database();
    const std::int64_t totaal = tabellen::AantalMutaties(d);
    // Per document its sums and the journal and date of its first mutation in index order
    // (the row with the smallest rowid of the group; SQLite takes the bare columns from it).
    // "D" and "C" are compared exactly; any other side adds nothing.
    auto q = d.query(QStringLiteral(
        "SELECT BoekstukNr, DagboekKode, BoekingsDatum, MIN(rowid), "
        "SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END), "
        "SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END), COUNT(*) "
        "FROM GrootboekMutaties GROUP BY BoekstukNr ORDER BY BoekstukNr"));
    std::int64_t gelezen = 0;
    JournaalpostSom doc;
    while (q.next()) {
        doc.BoekstukNr = q.value(0).toString();
        doc.DagboekKode = q.value(1).isNull() ? 0 : q.value(1).toInt32();
        doc.BoekingsDatum = q.value(2).toString();
        doc.debet = q.currency(4);
        doc.credit = q.currency(5);
        gelezen += q.integer(6);
        if (doc.verschil().isZero()) {
            ++res.AantalInEvenwicht;
        } else {
            ++res.AantalFouten;
            res.FoutRegels.push_back(doc);
        }
        if (stand)
            stand({doc, res.AantalInEvenwicht, res.AantalFouten,
                   totaal > 0 ? int(gelezen * 100 / totaal) : 100});
    }
    return res;
}

QString GeenVerschillenMelding()
{
    return QStringLiteral("Er zijn geen verschillen aangetroffen.");
}

QString VerschillenMelding()
{
    return QStringLiteral("LET OP: Er zijn verschillen aangetroffen !") + CrLf + CrLf
           + QStringLiteral("Klik op 'Afdrukken' om het statusrapport te printen.");
}

} // namespace tv::reports
