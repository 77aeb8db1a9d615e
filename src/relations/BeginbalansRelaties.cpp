#include "relations/BeginbalansRelaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Session.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::relations {

using namespace tv::common;

bool FactuurnrBekendBijRelatie(db::Database& db, const QString& relnr, const QString& faktuurnr)
{
    auto q = db.query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM OpenstaandePosten WHERE relnr = ?"
                                     " AND trim(Faktuurnr) = ? COLLATE BINARY)"),
                      {relnr.trimmed(), faktuurnr.trimmed()});
    return q.next() && q.integer(0) != 0;
}

void SaveOpenstaandePosten(const Session& s, db::Database& db, const QString& relnr,
                           const std::vector<FactuurRegel>& regels, const QString& totaal)
{
    db::Transaction t(db);
    int relsoort = 0;
    {
        auto q = db.query(QStringLiteral("SELECT Relsoort FROM RelatieGegevens WHERE relnr = ? ORDER BY rowid LIMIT 1"),
                          {relnr});
        if (!q.next())
            throw db::DbError(db::DbError::Kind::NoCurrentRecord, QStringLiteral("De relatie %1 is niet meer aanwezig.").arg(relnr));
        relsoort = q.value(0).toInt32();
    }
    for (const FactuurRegel& r : regels) {
        const QString faktuurnr = r.faktuurnr.trimmed();
        db.execute(QStringLiteral("INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurdatum,"
                                  " Faktuurbedrag, BtwBedrag, Ordernr, Betaaldatum, bedragbetaald, AfboekingsBedrag,"
                                  " Aanmaning, Faktuurnrindex) VALUES (?, ?, ?, ?, ?, 0, '', '', 0, 0, 0, ?)"),
                   {relnr, relsoort, faktuurnr, ConvertDatum(ParseDatum(r.datum), true),
                    LeesBedrag(s, r.bedrag).value_or(Currency()), faktuurnr + QString::number(relsoort)});
    }
    db.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = IFNULL(SALDO, 0) + ?, MutatieDatum = ? WHERE rowid ="
                              " (SELECT rowid FROM RelatieGegevens WHERE relnr = ? ORDER BY rowid LIMIT 1)"),
               {LeesBedrag(s, totaal).value_or(Currency()), Vandaag(s), relnr});
    t.commit();
}

bool IsFactuurRegelCompleet(const QString& nummer, const QString& datum, const QString& bedrag)
{
    return !nummer.trimmed().isEmpty() && !datum.trimmed().isEmpty() && !bedrag.trimmed().isEmpty();
}

bool FactuurnrInLijst(const std::vector<FactuurRegel>& regels, const QString& nummer, int inBewerking)
{
    const QString n = nummer.trimmed();
    for (std::size_t i = 0; i < regels.size(); ++i)
        if (int(i) != inBewerking && regels[i].faktuurnr.trimmed() == n)
            return true;
    return false;
}

Currency BerekenTotaal(const Session& s, const std::vector<FactuurRegel>& regels)
{
    Currency totaal;
    for (const FactuurRegel& r : regels)
        totaal += LeesBedrag(s, r.bedrag).value_or(Currency());
    return totaal;
}

} // namespace tv::relations
