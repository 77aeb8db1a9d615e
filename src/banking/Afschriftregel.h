// One line of a bank statement as a value: its side and amount, its dates, the counterparty's
// account and name, its texts and references, the statement it belongs to, and how it is
// matched. The readers make them, the statement session keeps them, the matching and the line
// detail change their match, the posting books them; the list and the print show them through
// one function that gives each column's text (AfschriftKolom).
#pragma once

#include "banking/Telebankregel.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>
#include <cstdint>
#include <vector>

namespace tv::common {
class Session;
struct LijstRij;
} // namespace tv::common

namespace tv::banking {

// How a line is matched, as the matching or the line detail left it.
struct Afschriftkoppeling {
    enum class Stand : std::uint8_t {
        Open,      // not matched yet ("???")
        Geen,      // no relation found ("nee"): on the suspense account
        Relatie,   // the counterparty is a relation, no invoice chosen ("relnr.")
        Factuur,   // an open invoice of a relation ("ja")
        Betaald,   // an invoice with nothing left open ("XXX"): on the suspense account
        Lid,       // a member of the own register paid ("lid 1234"): on the suspense account
        Aangepast, // changed in the line detail ("aangepast!")
    };
    Stand stand = Stand::Open;
    QString grootboek; // the account the line books on
    QString relnr;     // the relation's number; "" for none
    QString faktuurnr; // the invoice's number; "" for none
    QString lid;       // Lid: the member's number
    // No relation and no invoice because the line has no counter account or its relation's only
    // invoice does not fit: they show "-" instead of "nee".
    bool streep = false;
};

struct Afschriftregel {
    // The line's own number in its session (the list row's id): it stays when lines are
    // sorted or removed.
    std::int64_t id = 0;
    QString nr; // "nr.": the running number or the statement number, as the format gives it
    Zijde zijde = Zijde::Geen;
    Currency bedrag;     // always positive, to the cent
    QString valutadatum; // "yyyymmdd"
    QString boekdatum;   // "yyyymmdd": the date the bank booked the line
    // The counterparty's account as the program stores one: an IBAN without spaces, an old
    // number as the file gives it ("P" and a giro number); "" when the file names none.
    QString tegenrekening;
    QString naam; // the counterparty's name
    std::array<QString, 3> omschrijving;
    QString eindeTotEinde; // the payer's end-to-end id ("NOTPROVIDED" left out)
    QString referentie;    // the structured (creditor) reference: an invoice number the payer quoted
    // The bank's own reference of the line: MT940's after "//" in :61:, CAMT's AcctSvcrRef,
    // NtryRef or TxId.
    QString bankreferentie;
    // The own account and the statement the line was read from: lines of one statement are
    // counted together when the same line is sought in other statements.
    QString rekening;
    QString afschrift;
    // How the formats show it: Rabobank and SKG put amount and dates right-aligned in 15
    // characters; SKG leaves the match columns empty until the matching fills them.
    bool rechts = false;
    bool zonderVraagtekens = false;

    QString tag; // the line's place in the file; after the matching the relation's kind
    bool aangevinkt = false;
    bool vet = false;
    QColor kleur; // invalid for the list's own
    Afschriftkoppeling koppeling;
    // After the posting: the relation exists but no open invoice took the payment ("XXXXX").
    bool nietVerrekend = false;

    // The credits less the debits of this line: the amount, negative for money paid.
    Currency netto() const { return zijde == Zijde::Credit ? bedrag : zijde == Zijde::Debet ? -bedrag : Currency(); }
};

// The text column `kolom` (Kol) of the statement list and of its print shows for the line.
QString AfschriftKolom(const common::Session& s, const Afschriftregel& r, int kolom);
// All thirteen.
std::array<QString, Kol::Aantal> AfschriftKolommen(const common::Session& s, const Afschriftregel& r);

// The row of the statement list for the line: the columns' texts, the amount and the dates
// behind theirs (so that they sort by value), the tag, check mark, colour and weight, and the
// line's id.
common::LijstRij AfschriftRij(const common::Session& s, const Afschriftregel& r);

// The sums of a set of lines: the "C" lines' amounts (money in) and the "D" lines' (money out),
// each within the largest amount the program keeps; `teGroot` once a sum would pass it.
struct Afschrifttotalen {
    Currency somC;
    Currency somD;
    int aantal = 0;
    bool teGroot = false;
    Currency mutatie() const { return somC - somD; }
};
Afschrifttotalen TelAfschrift(const std::vector<Afschriftregel>& regels);

} // namespace tv::banking
