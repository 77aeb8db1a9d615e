// The writer of the relation sub-ledger: a relation's balance and turnover (RelatieGegevens),
// its open items (OpenstaandePosten) and the payments and gifts (Betalingen). Every library
// that puts an item on a relation, pays one, removes one from the balance or records a gift
// writes it here, so that one rule decides which row changes and which fields each write sets.
// (The invoice clean-up deletes the paid items of past years by year itself: nothing of their
// balance is left.)
//
// Which row: a relation is its first row, should a table without the unique index hold more
// rows of one number (the row LeesRelatie reads, EersteRelatieRijSql); an open item is the row
// its caller found (OpenstaandePostVan, LeesOpenstaandePost).
//
// Every function writes inside the caller's transaction and opens none of its own: the
// caller's posting, run or dialog commits the whole change or nothing of it. Every value is
// bound.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>

namespace tv::db { class Database; }

namespace tv::tabellen {

struct OpenstaandePostRij;

// A new open item. The fields every writer gives, then the ones only some give: a field left
// empty here keeps the table's default (Null for a text, 0 for a number). Betaaldatum is
// written empty and bedragbetaald, AfboekingsBedrag and Aanmaning 0; Faktuurnrindex is the
// invoice number followed by the relation kind's digit.
struct NieuwePost {
    QString relnr;
    int Relsoort = 0; // 0 debtor, 1 creditor
    QString Faktuurnr;
    QString Faktuurdatum; // "yyyymmdd"
    Currency Faktuurbedrag;
    Currency BtwBedrag;
    QString Ordernr; // "" but for the invoicing run, which gives the invoice number
    // The invoices (invoice entry, the invoicing run) give "" (and Rappel 0).
    std::optional<QString> RappelData;
    // Invoice entry only: the payment reference, the acceptgiro code and the collection
    // status -1.
    std::optional<QString> Betalingskenmerk;
    std::optional<QString> Acceptcode;
    std::optional<int> IncassoStatus;
};

// What a new open item writes on its relation beside the balance. A field left empty is not
// written.
struct PostRelatieVelden {
    std::optional<Currency> omzetlopendjaar; // added to this year's turnover
    std::optional<Currency> winstlopendjaar; // added to this year's margin
    std::optional<QString> MutatieDatum; // "yyyymmdd"
};
// A new open item with its balance change: the item `p`, and its relation's balance raised by
// p.Faktuurbedrag (with the fields of `v`) in the same call, so that no item is ever made
// without the balance that answers for it (invoice entry, the invoicing run, the opening open
// items, the contribution run). False, writing nothing, when there is no relation of that
// number.
bool BoekOpenstaandePost(db::Database& d, const NieuwePost& p, const PostRelatieVelden& v = {});

// The balance of exactly that row of RelatieGegevens set to `saldo`: the check of the
// sub-administration, which visits and corrects every row, each against its number's items.
void HerstelRelatieSaldo(db::Database& d, std::int64_t rowid, Currency saldo);

// The payer's numbers a relation takes from a bank file (the statements, Interpay); a field
// left empty stays as it is.
struct RelatieBankNummers {
    std::optional<QString> BankNr;
    std::optional<QString> PostbankNr;
};

// A row of Betalingen as a payment or a gift writes it.
struct NieuweBetaling {
    QString relnr; // a gift: the member's Regnr
    int Relsoort = 0;
    QString Faktuurnr;
    QString Betaaldatum; // "yyyymmdd"
    Currency bedragbetaald;
    QString BoekstukNr;
    QString Periodenr;
    QString Dagboekcode;
    QString Boekjaar;
    std::optional<QString> datumOntvangen; // a gift's date of receipt; Null on a payment
    QString GrbNrRelNrBetDatum; // "" for a payment of the sub-administration and of Interpay
};

// A payment on an open item of the relation `b.relnr`: the relation's balance lowered by the
// amount (with the payer's bank or giro number, when given, in the same write), the amount
// added to the item's bedragbetaald with b.Betaaldatum as its payment date, and the Betalingen
// row b. The item is never closed or removed here, also when it is now paid or overpaid.
// False, writing nothing, when there is no relation of that number.
bool BetaalOpenstaandePost(db::Database& d, std::int64_t post, const NieuweBetaling& b,
                           const RelatieBankNummers& nrs = {});

// The write-off of contributions: the item of that row identity paid in full without a
// Betalingen row (what is still open, `open`, added to bedragbetaald, `datum` its payment
// date), and the balance of the relation `relnr` lowered by that amount taken to cents, the
// new balance taken to cents as well (as the amounts of the write-off's entry are). A relation
// that is gone keeps nothing to lower.
void BetaalOpenstaandePostAf(db::Database& d, std::int64_t post, const QString& relnr, Currency open,
                             const QString& datum);

// A gift: a Betalingen row of the gift kind and invoice number "-1"; `b.Relsoort` and
// `b.Faktuurnr` are not read. No relation, open item or member changes.
void BoekGift(db::Database& d, const NieuweBetaling& b);

// The item removed and its relation's balance lowered by what was still open of it, with
// `mutatieDatum` as the relation's change date (a relation that is gone changes nothing).
void VerwijderOpenstaandePost(db::Database& d, const OpenstaandePostRij& post, const QString& mutatieDatum);

} // namespace tv::tabellen
