// Posting an invoice: the lines the invoice entry screen stored become ledger mutations through
// the posting engine, and in the same transaction the invoice gets its open item and the
// relation's balance and turnover rise by the invoice amount. Only the screen's own lines are
// posted; earlier posted lines of the number get today's posting date again. Any refusal or
// failure leaves every table as it was.
#pragma once

#include "entry/posting.h"
#include "invoicing/FaktuurDocument.h"

namespace tv::invoicing {

// The invoice as the header stood when its amount line was last stored.
struct FaktuurBoekingKop {
    QString relnr;            // the relation field as shown
    int relsoort = 0;         // 0 debtor, 1 creditor
    QString faktuurnr;        // trimmed
    QString faktuurdatum;     // "yyyymmdd"
    Currency faktuurbedrag;   // signed, as typed
    QString betalingskenmerk; // the description, or the four acceptgiro groups joined; trimmed
    QString acceptcode;       // "-1", or "12" to "15"
};

struct FaktuurBoekingVerzoek {
    FaktuurDocument doc;
    FaktuurBoekingKop kop;
    bool regelInWijziging = false; // a line of the invoice is open for change on the screen
};

inline const QString OnevenwichtMelding = QStringLiteral(
    "De te boeken bedragen zijn niet evenwicht.\r\n"
    "Mocht u dit kunnen reproduceren neem dan contact op met Kelvadorn BV.\r\n\r\n"
    "Sluit dit onderdeel af en herstart het weer.\r\n\r\n"
    "Foutmelding: Journaalpost niet in evenwicht.");
QString RelatieWegMelding(const QString& relnr);

// Posts the invoice. `subAdmin` is the sub-administration step of the posting (an invoice's own
// lines carry none). The caller shows `melding` when the result is not ok.
entry::PostResult postInvoice(Session& s, const FaktuurBoekingVerzoek& v, entry::SubAdminVerwerker& subAdmin);

} // namespace tv::invoicing
