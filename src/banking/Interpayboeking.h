// Posting the matched Interpay list as one document of the chosen financial journal: one
// mutation on the journal's bank account for the file's total, one per payment on the account
// that matching gave it, the balances (period 0 to the opening balance), and every payment that
// names an open invoice of an existing relation settled on that invoice. Every check runs
// before the first write, and everything is written in one transaction: a refusal or a
// failure leaves every table as it was.
#pragma once

#include "banking/Interpaylijst.h"
#include "banking/Telebankboeking.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }

namespace tv::banking {

// What the Interpay screen gives the posting.
struct Interpayinvoer {
    QString periode;      // "Boekingsperiode:"
    QString datum;        // "Boekingsdatum:" in display form
    QString boekstukNr;   // "Boekstuknr.:"
    int dagboekKode = -1; // the chosen journal's DagboekKode
    Currency mutatie;     // the file's total as the reader kept it
    std::vector<Gmuregel> regels;
};

struct Interpayboeking : Bankboeking {
    // The lines of which the open item took a part or nothing: the rest went on the suspense
    // account.
    std::vector<Uitzoekrest> resten;
};

Interpayboeking BoekInterpay(common::Session& s, const Interpayinvoer& invoer);

// After a posting that put the rest of a line on the suspense account: "De Interpay-gegevens
// zijn geboekt." and each such line named with its relation and invoice; empty when there is
// none (the posting says nothing then).
QString InterpayGeboektTekst(const common::Session& s, const Interpayboeking& b);

// The invoice number a line settles and its mutation carries: column "factuurnr." trimmed,
// nothing while it is "???" or "nee".
QString InterpayFactuurnr(const Gmuregel& r);

inline const QString InterpayMutatieOmschrijving = QStringLiteral("mutatieboeking interpay");

} // namespace tv::banking
