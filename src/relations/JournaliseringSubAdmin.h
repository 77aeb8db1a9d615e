// What the relations sub-administration dialog finds and stores: the relation searches, the
// open invoices of a relation with what is paid and booked on them, the proposed amount, and
// the booking of an amount on one invoice as a JournaalSubAdministratie row of the entry line.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// How a search selects relations.
enum class SubAdminZoekwijze {
    Alles,              // every relation of both kinds
    AllesVanSoort,      // every relation of the dialog's kind
    Naam,               // of the kind; the name begins with the text or has a word that does
    Relatienr,          // of the kind; the number begins with the text
    Factuurnr,          // of the kind, with an open item whose invoice number begins with the text
    FactuurOfRelatienr, // with an open item: its invoice number begins with the text (either kind),
                        // or of the kind with the number beginning with it
};

// The search keys of the dialog's combo, in their order.
enum class SubAdminZoeksleutel { Bedrijfsnaam = 0, Relatienr = 1, Factuurnr = 2 };

// The selection of a search: from the search button (`automatisch` false) the key decides;
// at opening a text of digits (and separators) searches invoice and relation numbers, any
// other the names. "*" lists all: both kinds from the button, the dialog's kind at opening.
SubAdminZoekwijze KiesZoekwijze(const Session& s, bool automatisch, SubAdminZoeksleutel sleutel, const QString& tekst);

// One row of the result list.
struct SubAdminRelatie {
    QString relnr;
    QString bedrijfsnaam;
    QString adres; // street and house number
    QString woonplaats;
    QString kontakt;
    QString telefoon;
};

// The relations the search selects, the text bound as a value (no pattern characters: "%",
// "_" and "*" inside the text match themselves). Ordered by name, equal names by number.
std::vector<SubAdminRelatie> ZoekSubAdminRelaties(db::Database& d, SubAdminZoekwijze wijze, const QString& tekst,
                                                  int soort);

// An open invoice of a relation as the invoice list shows it.
struct SubAdminFactuur {
    QString Faktuurnr;
    QString Faktuurdatum; // "yyyymmdd"
    Currency Faktuurbedrag;
    Currency bedragbetaald; // paid by posted payments
    Currency geboekt;       // booked on it by documents not posted yet (this one included)
    Currency betaald() const { return bedragbetaald + geboekt; }
};

// The relation's open items whose amount less the posted payments is not 0, in index order,
// with the unposted bookings of relation kind `soort` summed per invoice (one grouped read).
std::vector<SubAdminFactuur> OpenstaandeFacturen(db::Database& d, const QString& relnr, int soort);
// One invoice of the relation as above; nothing when the relation has no such item.
std::optional<SubAdminFactuur> OpenstaandeFactuur(db::Database& d, const QString& relnr, int soort,
                                                   const QString& faktuurnr);

// The amount proposed for an invoice: the invoice's balance when what is left to book covers
// it, else what is left (negated for a credit invoice).
Currency SubAdminVoorstel(Currency teBoeken, Currency factuursaldo);

// The dialog's relation kind: 0 (debtors) when the account text contains "deb" in any case,
// else 1 (creditors).
int GetRelatiesoort(const QString& rekeningTekst);

// The sign of the line's bookings as they lower what is left: +1 for a debtor dialog on a
// credit line and a creditor dialog on a debit line (receipts and payments), -1 on the
// opposite side (refunds, whose allocations are negative).
int SubAdminTeken(int soort, const QString& dc);
// What is left to book: the line amount less the signed sum of the line's rows.
Currency SubAdminTeBoeken(Currency regelBedrag, Currency geboekt, int soort, const QString& dc);

// Books `bedrag` on the invoice for the entry line: adds it to the line's row for that
// relation, invoice and kind, or adds a row; a row that comes to 0 is removed. One
// transaction.
struct SubAdmBoeking {
    QString sleutel;    // the line key (BoekStukRecordTeller)
    QString boekstukNr; // the document number, zero-filled
    QString relnr;
    QString faktuurnr;
    int relsoort = 0;
    Currency bedrag;
};
void SaveSubAdmRegel(Session& s, const SubAdmBoeking& b);

} // namespace tv::relations
