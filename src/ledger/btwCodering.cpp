/*
 * Adds, changes and deletes the VAT codes in BTWKodering. A save first adjusts the input for a
 * zero rate, then inserts under the first free number or updates the given code in one
 * transaction, and returns the code so that the caller learns a new number.
 */
#include "ledger/btwCodering.h"

#include "common/BtwPercentage.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::ledger {

using namespace tv::common;

int EersteVrijeBTWKode(db::Database& d)
{
    // Finds the first gap and relies on the codes arriving in ascending order. With 1, 2 and 4 the
    // counter reaches 3, the 4 ends the loop and 3 is returned; an empty table gives 1.
    int volgende = 1;
    for (const auto& c : tabellen::LeesBTWKoderingen(d)) {
        if (c.BTWKODE > volgende)
            break;
        if (c.BTWKODE == volgende)
            ++volgende;
    }
    return volgende;
}

QString BTWInExTekst(const QString& percentage, bool inEx)
{
    if (IsNulTarief(percentage))
        return QStringLiteral("n.v.t.");
    return inEx ? QStringLiteral("exclusief") : QStringLiteral("inclusief");
}

int SaveBTWCodering(db::Database& d, const BTWCoderingInvoer& in)
{
    // A zero rate is stored without accounts and with InEx true, whatever was entered;
    // BTWInExTekst shows "n.v.t." for it.
    const bool nul = IsNulTarief(in.percentage);
    const QString inkoop = nul ? QString() : in.inkoop;
    const QString verkoop = nul ? QString() : in.verkoop;
    const std::optional<bool> inEx = nul ? std::optional<bool>(true) : in.inEx;

    db::Transaction tx(d);
    int code = 0;
    if (!in.code) {
        // The number is chosen inside the transaction that also uses it.
        code = EersteVrijeBTWKode(d);
        // Without a choice the column is left out of the insert, so the table's own default
        // applies.
        if (inEx) {
            d.execute(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, BTWPercentage, Omschrijving, InEx, "
                                     "GrootboekreknrInkoop, GrootboekreknrVerkoop) VALUES (?, ?, ?, ?, ?, ?)"),
                      {code, in.percentage, in.omschrijving, *inEx, inkoop, verkoop});
        } else {
            d.execute(QStringLiteral("INSERT INTO BTWKodering (BTWKODE, BTWPercentage, Omschrijving, "
                                     "GrootboekreknrInkoop, GrootboekreknrVerkoop) VALUES (?, ?, ?, ?, ?)"),
                      {code, in.percentage, in.omschrijving, inkoop, verkoop});
        }
    } else {
        code = *in.code;
        d.execute(QStringLiteral("UPDATE BTWKodering SET BTWPercentage = ?, Omschrijving = ?, "
                                 "GrootboekreknrInkoop = ?, GrootboekreknrVerkoop = ? WHERE BTWKODE = ?"),
                  {in.percentage, in.omschrijving, inkoop, verkoop, code});
        // Without a choice the stored InEx stays as it is.
        if (inEx)
            d.execute(QStringLiteral("UPDATE BTWKodering SET InEx = ? WHERE BTWKODE = ?"), {*inEx, code});
    }
    tx.commit();
    return code;
}

void DeleteBTWCodering(db::Database& d, int code)
{
    d.execute(QStringLiteral("DELETE FROM BTWKodering WHERE BTWKODE = ?"), {code});
}

} // namespace tv::ledger
