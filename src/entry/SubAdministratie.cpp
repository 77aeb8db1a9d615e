/*
 * Keeps the JournaalSubAdministratie rows of a document, from the dialog booking that stores them
 * to the posting that turns them into payments. BoekSubAdminRegel merges a signed change into a
 * stored row in its own transaction, and OnverwerkteSubAdminRegels reads the rows still to be
 * posted under the zero-filled document key. SubAdministratieVerwerking goes over those rows
 * twice: controleer looks things up and writes nothing itself, and VerwerkSubAdministratie books
 * by kind and then marks the document's rows. Both return an empty text on success. The second
 * pass opens no transaction, so its caller has to hold one and roll back on a returned text or an
 * exception.
 */
#include "entry/SubAdministratie.h"

#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace tv::entry {

using db::Value;

// The text becomes a whole number first, so different ways of typing one number share a key: with
// PositiesBoeknr 6, "42" and "0042" both give "000042". A lookup on BoekstukNr with the text as
// typed could miss the rows.
QString SubAdminBoekstukSleutel(const Session& s, const QString& boekstukNr)
{
    return common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(boekstukNr)), s.PositiesBoeknr);
}

std::vector<SubAdminRegel> OnverwerkteSubAdminRegels(Session& s, const QString& boekstukNr)
{
    std::vector<SubAdminRegel> regels;
    // The columns are read by position below, so the SELECT list and the indexes 0 to 16 have to
    // change together. The WHERE fixes BoekstukNr, which leaves rowid to decide the order.
    auto q = s.database().query(
        QStringLiteral("SELECT rowid, BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, FAKTNR, Relsoort, Bedrag, "
                       "LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, PostbankNr, Grootboeknr, "
                       "datumOntvangen FROM JournaalSubAdministratie WHERE BoekstukNr = ? AND MutatieGeboekt = 0 "
                       "ORDER BY BoekstukNr, rowid"),
        {Value(SubAdminBoekstukSleutel(s, boekstukNr))});
    while (q.next()) {
        SubAdminRegel r;
        r.rowid = q.integer(0);
        r.BoekStukRecordTeller = q.value(1).toString();
        r.BoekstukNr = q.value(2).toString();
        r.subadmsoort = q.value(3).toInt32();
        r.relnr = q.value(4).toString();
        r.FAKTNR = q.value(5).toString();
        r.Relsoort = q.value(6).toInt32();
        r.Bedrag = q.currency(7);
        r.LokaalNr = q.value(8).toString();
        r.Jaar = q.value(9).toString();
        r.FondsNr = q.value(10).toInt32();
        r.BETAALWIJZE = q.value(11).toInt32();
        r.MaandBetaald = q.value(12).toInt32();
        r.BankNr = q.value(13).toString();
        r.PostbankNr = q.value(14).toString();
        r.Grootboeknr = q.value(15).toDouble();
        r.datumOntvangen = q.value(16).toString();
        regels.push_back(std::move(r));
    }
    return regels;
}

bool HeeftLedenRegels(Session& s, const QString& boekstukNr)
{
    // The answer is whether a row comes back at all; its value is not read, and LIMIT 1 ends the
    // search at the first match.
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM JournaalSubAdministratie WHERE BoekstukNr = ? "
                                               "AND MutatieGeboekt = 0 AND subadmsoort = 1 LIMIT 1"),
                                {Value(SubAdminBoekstukSleutel(s, boekstukNr))});
    return q.next();
}

void BoekSubAdminRegel(Session& s, const SubAdminRegel& b)
{
    db::Database& d = s.database();
    db::Transaction tx(d);
    std::optional<std::int64_t> rij;
    Currency bedrag = b.Bedrag;
    {
        auto q = b.subadmsoort == 1
                     ? d.query(QStringLiteral("SELECT rowid, Bedrag FROM JournaalSubAdministratie WHERE LokaalNr = ? "
                                              "AND BoekStukRecordTeller = ? AND Jaar = ? AND FondsNr = ? AND MaandBetaald = ? "
                                              "AND subadmsoort = 1 AND MutatieGeboekt = 0 ORDER BY LokaalNr, rowid LIMIT 1"),
                               {Value(b.LokaalNr), Value(b.BoekStukRecordTeller), Value(b.Jaar), Value(b.FondsNr),
                                Value(b.MaandBetaald)})
                     : d.query(QStringLiteral("SELECT rowid, Bedrag FROM JournaalSubAdministratie WHERE relnr = ? "
                                              "AND BoekStukRecordTeller = ? AND FAKTNR = ? AND Relsoort = ? "
                                              "ORDER BY relnr, rowid LIMIT 1"),
                               {Value(b.relnr), Value(b.BoekStukRecordTeller), Value(b.FAKTNR), Value(b.Relsoort)});
        // From here `bedrag` is the new total and no longer the change. The enclosing block ends
        // the read query before the write starts.
        if (q.next()) {
            rij = q.integer(0);
            bedrag += q.currency(1);
        }
    }
    // The order is that of the SET list of the UPDATE. MutatieGeboekt is a literal 0 in both
    // statements and so has no value here. BoekstukNr is stored as given, while the posting
    // searches by the zero-filled key, so the caller has to pass it in that form.
    std::vector<Value> velden{Value(b.BoekstukNr), Value(b.subadmsoort), Value(b.relnr),       Value(b.FAKTNR),
                              Value(b.Relsoort),   Value(bedrag),        Value(b.LokaalNr),    Value(b.Jaar),
                              Value(b.FondsNr),    Value(b.BETAALWIJZE), Value(b.MaandBetaald), Value(b.BankNr),
                              Value(b.PostbankNr), Value(b.datumOntvangen)};
    if (rij && bedrag == Currency()) {
        d.execute(QStringLiteral("DELETE FROM JournaalSubAdministratie WHERE rowid = ?"), {Value(*rij)});
    } else if (rij) {
        // The rowid goes last because it fills the placeholder of the WHERE.
        velden.emplace_back(*rij);
        d.execute(QStringLiteral("UPDATE JournaalSubAdministratie SET BoekstukNr = ?, subadmsoort = ?, relnr = ?, FAKTNR = ?, "
                                 "Relsoort = ?, Bedrag = ?, LokaalNr = ?, Jaar = ?, FondsNr = ?, BETAALWIJZE = ?, "
                                 "MaandBetaald = ?, BankNr = ?, PostbankNr = ?, MutatieGeboekt = 0, datumOntvangen = ? "
                                 "WHERE rowid = ?"),
                  velden);
    } else if (bedrag != Currency()) {
        // The INSERT names BoekStukRecordTeller before the other columns, so its value goes in
        // front; the UPDATE leaves that column alone.
        velden.insert(velden.begin(), Value(b.BoekStukRecordTeller));
        d.execute(QStringLiteral("INSERT INTO JournaalSubAdministratie (BoekStukRecordTeller, BoekstukNr, subadmsoort, relnr, "
                                 "FAKTNR, Relsoort, Bedrag, LokaalNr, Jaar, FondsNr, BETAALWIJZE, MaandBetaald, BankNr, "
                                 "PostbankNr, MutatieGeboekt, datumOntvangen) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                  velden);
    }
    tx.commit();
}

QString RelatieOntbreektTekst(const QString& relnr)
{
    return QStringLiteral("De relatie (") + relnr + QStringLiteral(") is niet langer aanwezig in het bestand.\r\n")
        + QStringLiteral("De subadministratie is niet bijgewerkt!");
}

const QString GeenJournaalregelTekst =
    QStringLiteral("De subadministratie wordt verwerkt vanuit een regel van de journalisering.");

const QString OpenstaandePostOntbreektTekst = QStringLiteral("De openstaande post kon niet meer gevonden worden!");

namespace {

const QString LedenNietBeschikbaar = QStringLiteral(
    "Deze journaalpost bevat boekingen in de VVB subadministratie.\r\n"
    "Het verwerken daarvan is in dit programma nog niet beschikbaar; de journaalpost is niet verwerkt.");

// The open item a payment goes to (the relation kind is not compared: a number belongs to one
// relation).
std::optional<std::int64_t> openstaandePost(db::Database& d, const QString& relnr, const QString& faktuurnr)
{
    if (const auto p = tabellen::OpenstaandePostVan(d, relnr, faktuurnr))
        return p->rowid;
    return std::nullopt;
}

} // namespace

// Stops at the first relation row whose relation or open item is missing. Kind-1 rows are gathered
// and handed over in one call, after the relation rows have passed, so the link is not opened for
// a document that is refused anyway. Gifts and other kinds pass without a check here. The local
// `leden` holds rows; `this->leden` is the member step.
QString SubAdministratieVerwerking::controleer(Session& s, const QString& boekstukNr)
{
    db::Database& d = s.database();
    const std::vector<SubAdminRegel> regels = OnverwerkteSubAdminRegels(s, boekstukNr);
    std::vector<SubAdminRegel> leden;
    for (const SubAdminRegel& r : regels) {
        if (r.subadmsoort == 0) {
            if (!tabellen::BestaatRelatie(d, r.relnr))
                return RelatieOntbreektTekst(r.relnr);
            if (!openstaandePost(d, r.relnr, r.FAKTNR))
                return OpenstaandePostOntbreektTekst;
        } else if (r.subadmsoort == 1) {
            leden.push_back(r);
        }
    }
    if (!leden.empty()) {
        if (!this->leden)
            return LedenNietBeschikbaar;
        return this->leden->controleer(s, leden);
    }
    return {};
}

// Repeats the lookups of controleer, because BetaalOpenstaandePost needs the rowid of the open
// item. A refusal at the third row comes after the first two were booked and before the rows are
// marked, so the caller must not commit after a non-empty text.
QString SubAdministratieVerwerking::VerwerkSubAdministratie(Session& s, const QString& boekstukNr,
                                                            const QString& boekingsDatum)
{
    db::Database& d = s.database();
    const QString sleutel = SubAdminBoekstukSleutel(s, boekstukNr);
    const std::vector<SubAdminRegel> regels = OnverwerkteSubAdminRegels(s, boekstukNr);
    // The fields that relation payments and gifts have in common. BoekstukNr is the zero-filled
    // key, not the number as passed in; the date received and the gift key are added in the gift
    // case.
    const auto betaling = [&](const SubAdminRegel& r) {
        tabellen::NieuweBetaling b;
        b.relnr = r.relnr;
        b.Relsoort = r.Relsoort;
        b.Faktuurnr = r.FAKTNR;
        b.Betaaldatum = boekingsDatum;
        b.bedragbetaald = r.Bedrag;
        b.BoekstukNr = sleutel;
        b.Periodenr = periodeTekst;
        b.Dagboekcode = dagboekTekst;
        b.Boekjaar = s.HuidigBoekjaar;
        return b;
    };
    for (const SubAdminRegel& r : regels) {
        switch (r.subadmsoort) {
        case 0: {
            if (!tabellen::BestaatRelatie(d, r.relnr))
                return RelatieOntbreektTekst(r.relnr);
            const auto post = openstaandePost(d, r.relnr, r.FAKTNR);
            if (!post)
                return OpenstaandePostOntbreektTekst;
            // A false result is reported with the same message as a missing relation.
            if (!tabellen::BetaalOpenstaandePost(d, *post, betaling(r)))
                return RelatieOntbreektTekst(r.relnr);
            break;
        }
        case 1:
            if (!leden)
                return LedenNietBeschikbaar;
            // The member step reports failure by throwing, so there is no result to test; the
            // exception leaves this method before the rows are marked.
            leden->verwerk(s, r, boekingsDatum);
            break;
        case tabellen::GiftSoort: {
            tabellen::NieuweBetaling b = betaling(r);
            b.datumOntvangen = r.datumOntvangen;
            // The key is formed from the account, the relation and the date received; the booking
            // date goes into Betaaldatum instead.
            b.GrbNrRelNrBetDatum = tabellen::GiftSleutel(r.Grootboeknr, r.relnr, r.datumOntvangen);
            tabellen::BoekGift(d, b);
            break;
        }
        default:
            break; // another kind is only marked posted
        }
    }
    // Every row of the document is marked, the ones posted before (or Null) again.
    d.execute(QStringLiteral("UPDATE JournaalSubAdministratie SET MutatieGeboekt = 1 WHERE BoekstukNr = ?"),
              {Value(sleutel)});
    return {};
}

} // namespace tv::entry
