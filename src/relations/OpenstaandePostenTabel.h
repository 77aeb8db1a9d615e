// The one reader of "OpenstaandePosten": the open items (invoices and credit notes still to be
// paid, or paid and kept) of one relation in the order of the table's index "RelNr", and the
// age of an item in days. Every screen that lists a relation's items reads them here.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::relations {

// One row of OpenstaandePosten, with the field names of the table; Null reads as "" or 0.
struct OpenstaandePost {
    std::int64_t rowid = 0; // the row's identity, for an action on exactly this row
    QString relnr;
    int Relsoort = 0; // 0 debtor, 1 creditor
    QString Faktuurnr;
    QString Faktuurdatum; // "yyyymmdd"
    Currency Faktuurbedrag;
    Currency bedragbetaald;
    QString Betaaldatum; // "yyyymmdd"; empty while nothing was paid
    Currency AfboekingsBedrag;

    // What is still to be paid; a written-off amount is not subtracted.
    Currency openBedrag() const { return Faktuurbedrag - bedragbetaald; }
};

// The items of the relation in the order of the index "RelNr" (equal numbers in the order
// they were added).
std::vector<OpenstaandePost> OpenstaandePostenVan(db::Database& db, const QString& relnr);

// The relation's item of that invoice number (the first added when there are more), by one
// indexed lookup; nothing when the relation has none.
std::optional<OpenstaandePost> OpenstaandePostVan(db::Database& db, const QString& relnr, const QString& faktuurnr);

// A stored date "yyyymmdd" as a date; nothing for an empty or invalid text.
std::optional<QDate> OpgeslagenDatum(const QString& yyyymmdd);

// The whole calendar days from the stored date to `tot` (negative when `tot` lies before
// it); nothing when the stored date is empty or invalid.
std::optional<int> DagenSinds(const QString& yyyymmdd, const QDate& tot);

// The age of an item as the open-items dialog counts it: up to its payment date when one is
// recorded (a date whose value is not zero), else up to `vandaag`; nothing when a date it
// needs is invalid.
std::optional<int> OuderdomTotBetaling(const OpenstaandePost& p, const QDate& vandaag);

} // namespace tv::relations
