/*
 * Checks and stores invoices entered as opening open items. The list functions work on the lines
 * in memory, while FactuurnrBekendBijRelatie looks in the stored items, so a new number needs both
 * tests to be known as unique. SaveOpenstaandePosten repeats neither test; the caller has to make
 * them before saving.
 */
#include "relations/BeginbalansRelaties.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::relations {

using namespace tv::common;

bool FactuurnrBekendBijRelatie(db::Database& db, const QString& relnr, const QString& faktuurnr)
{
    return tabellen::OpenstaandePostVan(db, relnr, faktuurnr).has_value();
}

void SaveOpenstaandePosten(const Session& s, db::Database& db, const QString& relnr,
                           const std::vector<FactuurRegel>& regels)
{
    db::Transaction t(db);
    // Read inside the transaction, so that a vanished relation stops the batch before its first
    // item. This holds for an empty list too.
    const auto relatie = tabellen::LeesRelatie(db, relnr);
    if (!relatie)
        throw db::DbError(db::DbError::Kind::NoCurrentRecord, QStringLiteral("De relatie %1 is niet meer aanwezig.").arg(relnr));
    // Each item carries the relation's kind as stored now, not one remembered by a screen.
    const int relsoort = relatie->Relsoort;
    for (const FactuurRegel& r : regels) {
        tabellen::NieuwePost p;
        p.relnr = relnr;
        p.Relsoort = relsoort;
        p.Faktuurnr = r.faktuurnr.trimmed();
        p.Faktuurdatum = r.datum;
        p.Faktuurbedrag = r.bedrag;
        tabellen::BoekOpenstaandePost(db, p, {.MutatieDatum = Vandaag(s)});
    }
    t.commit();
}

bool IsFactuurRegelCompleet(const QString& nummer, const QString& datum, const QString& bedrag)
{
    return !nummer.trimmed().isEmpty() && !datum.trimmed().isEmpty() && !bedrag.trimmed().isEmpty();
}

bool FactuurnrInLijst(const std::vector<FactuurRegel>& regels, const QString& nummer, int inBewerking)
{
    const QString n = nummer.trimmed();
    // Skipping the line in change lets it keep its own number; -1 equals no index, so then every
    // line is compared.
    for (std::size_t i = 0; i < regels.size(); ++i)
        if (int(i) != inBewerking && regels[i].faktuurnr.trimmed() == n)
            return true;
    return false;
}

Currency BerekenTotaal(const std::vector<FactuurRegel>& regels)
{
    Currency totaal;
    for (const FactuurRegel& r : regels)
        totaal += r.bedrag;
    return totaal;
}

} // namespace tv::relations
