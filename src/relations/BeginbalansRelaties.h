// The storage behind the opening open-items entry frmBeginbalansRelaties: whether an invoice
// number is already an open item of the relation, and the batch of entered invoices written
// as open items that raise the relation's balance (nothing is booked in the ledger). And the
// rules of the screen's line list: a complete line, a number already in the list, the total.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// One entered invoice as the line list shows it.
struct FactuurRegel {
    QString faktuurnr; // trimmed
    QString datum;     // stored form, "20120105"
    Currency bedrag;
};

// True when the relation already has an open item with this invoice number: the stored and
// the typed number both trimmed, letter case counting. Items of other relations never count.
bool FactuurnrBekendBijRelatie(db::Database& db, const QString& relnr, const QString& faktuurnr);

// Writes one open item per line, in list order, fully open, each raising the relation's
// balance by its amount and stamping its change date; one transaction. The relation is the
// one with that number, whatever the screens did meanwhile. Throws when anything fails
// (nothing is written then).
void SaveOpenstaandePosten(const Session& s, db::Database& db, const QString& relnr,
                           const std::vector<FactuurRegel>& regels);

// All three entry fields hold something.
bool IsFactuurRegelCompleet(const QString& nummer, const QString& datum, const QString& bedrag);
// Whether another line than the one in change (-1: none) has this number (both trimmed,
// letter case counting).
bool FactuurnrInLijst(const std::vector<FactuurRegel>& regels, const QString& nummer, int inBewerking);
// The sum of the lines' amounts.
Currency BerekenTotaal(const std::vector<FactuurRegel>& regels);

} // namespace tv::relations
