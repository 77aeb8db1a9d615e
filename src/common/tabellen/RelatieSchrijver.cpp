/*
 * Turns bookings, payments, gifts, write-offs and removals into bound SQL on the relation, its
 * open items and its payments. Each change of a balance by an amount goes through schrijfRelatie,
 * which adds a signed amount to the relation's first row and tells whether there was one. Booking
 * and paying an item call it first and stop on false, so an unknown number leaves no item or
 * payment behind. The write-off and the removal change the item first and do not look at that
 * result.
 */
#include "common/tabellen/RelatieSchrijver.h"

#include "common/tabellen/Betalingen.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QtCore/QStringList>
#include <vector>

namespace tv::tabellen {

using db::Value;

namespace {

// "field = field + ?" for an amount added to a stored one (Null counts as 0).
QString erbij(const char* veld)
{
    // QString::arg fills each %1, so "SALDO" gives "SALDO = COALESCE(SALDO, 0) + ?". Without
    // COALESCE a Null balance would stay Null whatever is added.
    return QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(QLatin1String(veld));
}

// What a write adds to a relation's first row. A field left empty is not written.
struct RelatieMutatie {
    // Signed by the caller: positive for a new item's amount, negative for a payment or removal.
    Currency SALDO; // added to the balance
    std::optional<Currency> omzetlopendjaar; // added to this year's turnover
    std::optional<Currency> winstlopendjaar; // added to this year's margin
    std::optional<QString> MutatieDatum; // "yyyymmdd"
};

// The balance change and the fields beside it in one write of the relation's first row;
// false when there is no such relation.
bool schrijfRelatie(db::Database& d, const QString& relnr, const RelatieMutatie& m, const RelatieBankNummers& nrs)
{
    // Texts and values grow in step: each text in `zet` holds one "?" and adds one value to `w`. A
    // field added to one list alone would shift the values after it.
    QStringList zet{erbij("SALDO")};
    std::vector<Value> w{Value(m.SALDO)};
    // A field given is written by `sql`; one left empty is not.
    const auto zetAls = [&](const auto& veld, const QString& sql) {
        // Tests whether a value was given, not what it is: a given zero or empty text is still
        // written.
        if (veld) {
            zet << sql;
            w.emplace_back(*veld);
        }
    };
    zetAls(m.omzetlopendjaar, erbij("omzetlopendjaar"));
    zetAls(m.winstlopendjaar, erbij("winstlopendjaar"));
    zetAls(m.MutatieDatum, QStringLiteral("MutatieDatum = ?"));
    zetAls(nrs.BankNr, QStringLiteral("BankNr = ?"));
    zetAls(nrs.PostbankNr, QStringLiteral("PostbankNr = ?"));
    // Bound last, because its "?" stands in the WHERE clause, after those of the SET list.
    w.emplace_back(relnr);
    return d.execute(QStringLiteral("UPDATE RelatieGegevens SET ") + zet.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE ") + EersteRelatieRijSql(),
                     w)
           > 0;
}

// The kind and invoice number come as arguments, and those in `b` are not read here: a payment
// passes its own, a gift the fixed ones.
void schrijfBetaling(db::Database& d, const NieuweBetaling& b, int relsoort, const QString& faktuurnr)
{
    d.execute(QStringLiteral("INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr, "
                             "Periodenr, Dagboekcode, Boekjaar, datumOntvangen, GrbNrRelNrBetDatum) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {Value(b.relnr), Value(relsoort), Value(faktuurnr), Value(b.Betaaldatum), Value(b.bedragbetaald),
               Value(b.BoekstukNr), Value(b.Periodenr), Value(b.Dagboekcode), Value(b.Boekjaar),
               b.datumOntvangen ? Value(*b.datumOntvangen) : Value(), Value(b.GrbNrRelNrBetDatum)});
}

// The row of a new open item; its balance is written beside it by BoekOpenstaandePost.
void MaakOpenstaandePost(db::Database& d, const NieuwePost& p)
{
    QStringList namen{QStringLiteral("relnr"),          QStringLiteral("Relsoort"),     QStringLiteral("Faktuurnr"),
                      QStringLiteral("Faktuurdatum"),   QStringLiteral("Faktuurbedrag"), QStringLiteral("BtwBedrag"),
                      QStringLiteral("Ordernr"),        QStringLiteral("Betaaldatum"),  QStringLiteral("bedragbetaald"),
                      QStringLiteral("AfboekingsBedrag"), QStringLiteral("Aanmaning"),  QStringLiteral("Faktuurnrindex")};
    // In the order of `namen`, value for name. The last one joins number and kind: invoice "1234"
    // of kind 1 gives "12341".
    std::vector<Value> w{Value(p.relnr),         Value(p.Relsoort), Value(p.Faktuurnr),
                         Value(p.Faktuurdatum),  Value(p.Faktuurbedrag), Value(p.BtwBedrag),
                         Value(p.Ordernr),       Value(QString()),  Value(Currency()),
                         Value(Currency()),      Value(0),          Value(p.Faktuurnr + QString::number(p.Relsoort))};
    // Adds name and value together, so the two lists stay equally long. The name becomes part of
    // the SQL text, so it must be a fixed one.
    const auto erbijAls = [&](const char* naam, Value v) {
        namen << QLatin1String(naam);
        w.push_back(std::move(v));
    };
    // Rappel is written only together with RappelData; without it both keep the table's default.
    if (p.RappelData) {
        erbijAls("Rappel", Value(0));
        erbijAls("RappelData", Value(*p.RappelData));
    }
    if (p.Betalingskenmerk)
        erbijAls("Betalingskenmerk", Value(*p.Betalingskenmerk));
    if (p.IncassoStatus)
        erbijAls("IncassoStatus", Value(*p.IncassoStatus));
    if (p.Acceptcode)
        erbijAls("Acceptcode", Value(*p.Acceptcode));
    // One "?" for each name: 12 for the fixed fields, 14 when RappelData is given as well.
    QStringList vragen;
    for (qsizetype i = 0; i < namen.size(); ++i)
        vragen << QStringLiteral("?");
    d.execute(QStringLiteral("INSERT INTO OpenstaandePosten (%1) VALUES (%2)")
                  .arg(namen.join(QStringLiteral(", ")), vragen.join(QStringLiteral(", "))),
              w);
}

} // namespace

bool BoekOpenstaandePost(db::Database& d, const NieuwePost& p, const PostRelatieVelden& v)
{
    // The balance goes first because its result also answers whether the relation exists; the item
    // is made only after that.
    if (!schrijfRelatie(d, p.relnr,
                        {.SALDO = p.Faktuurbedrag,
                         .omzetlopendjaar = v.omzetlopendjaar,
                         .winstlopendjaar = v.winstlopendjaar,
                         .MutatieDatum = v.MutatieDatum},
                        {}))
        return false;
    MaakOpenstaandePost(d, p);
    return true;
}

void HerstelRelatieSaldo(db::Database& d, std::int64_t rowid, Currency saldo)
{
    // Sets the balance instead of adding to it, and picks the row by rowid, so a later row of a
    // repeated number can be corrected too.
    d.execute(QStringLiteral("UPDATE RelatieGegevens SET SALDO = ? WHERE rowid = ?"), {Value(saldo), Value(rowid)});
}

bool BetaalOpenstaandePost(db::Database& d, std::int64_t post, const NieuweBetaling& b, const RelatieBankNummers& nrs)
{
    // A payment of 50.00 takes a balance of 120.00 to 70.00; a negative payment raises it.
    if (!schrijfRelatie(d, b.relnr, {.SALDO = -b.bedragbetaald}, nrs))
        return false;
    d.execute(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = COALESCE(bedragbetaald, 0) + ?, "
                             "Betaaldatum = ? WHERE rowid = ?"),
              {Value(b.bedragbetaald), Value(b.Betaaldatum), Value(post)});
    schrijfBetaling(d, b, b.Relsoort, b.Faktuurnr);
    return true;
}

void BetaalOpenstaandePostAf(db::Database& d, std::int64_t post, const QString& relnr, Currency open,
                             const QString& datum)
{
    // The item takes `open` unrounded, unlike the balance below.
    d.execute(QStringLiteral("UPDATE OpenstaandePosten SET bedragbetaald = COALESCE(bedragbetaald, 0) + ?, "
                             "Betaaldatum = ? WHERE rowid = ?"),
              {Value(open), Value(datum), Value(post)});
    if (const auto rel = LeesRelatie(d, relnr)) {
        const Currency afgeboekt = open.roundedHalfAwayFromZero(2);
        // schrijfRelatie can only add, so the rounded new balance is passed as a difference. With
        // a balance of 100.005 and 25.004 open, 25.00 is written off; 75.005 rounds to 75.01, so
        // -24.995 is added and exactly 75.01 is stored.
        schrijfRelatie(d, relnr, {.SALDO = (rel->SALDO - afgeboekt).roundedHalfAwayFromZero(2) - rel->SALDO}, {});
    }
}

void BoekGift(db::Database& d, const NieuweBetaling& b)
{
    schrijfBetaling(d, b, GiftSoort, GiftFaktuurnr);
}

void VerwijderOpenstaandePost(db::Database& d, const OpenstaandePostRij& post, const QString& mutatieDatum)
{
    d.execute(QStringLiteral("DELETE FROM OpenstaandePosten WHERE rowid = ?"), {Value(post.rowid)});
    // The open amount comes from the row the caller already read, so it is still known after the
    // delete.
    schrijfRelatie(d, post.relnr, {.SALDO = -post.openBedrag(), .MutatieDatum = mutatieDatum}, {});
}

} // namespace tv::tabellen
