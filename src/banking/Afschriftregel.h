// One line of a bank statement as a value: its side and amount, its dates, the counterparty's
// account and name, its texts and references, the statement it belongs to, and how it is
// matched. The readers make them, the statement session keeps them, the matching and the line
// detail change their match, the posting books them; the list (Telebanklijst.h) and the print
// show them through one function that gives each column's text (AfschriftKolom).
#pragma once

#include "banking/Telebankregel.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::banking {

// How a line is matched, as the matching or the line detail left it.
struct Afschriftkoppeling {
    enum class Stand : std::uint8_t {
        Open,      // not matched yet ("???")
        Geen,      // no relation found ("nee"): on the suspense account
        Relatie,   // the counterparty is a relation, no invoice chosen ("relnr.")
        Factuur,   // an open invoice of a relation ("ja")
        Terug,     // money back of an item the program collected or paid: the item reopens ("terug")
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
    // What of the line's amount the invoice cannot take (more than is open of it, or for a
    // return more than was paid): it goes on the suspense account. Zero for none.
    Currency rest;
};

// A line whose bank reference another line posted already holds, with another amount: the
// bank has reissued it changed, and it is posted only when the treasurer says so.
struct Gewijzigderegel {
    Currency bedrag; // the amount of the line (or the entry) posted
    // The document that holds it.
    int dagboekKode = 0;
    QString boekstukNr;
    QString boekjaar;
};

struct Afschriftregel {
    // The fields the matching reads and changes on every line come first, side by side: a
    // statement holds some 10^5 lines, and each pass of the matching goes through them all.

    // The line's own number in its session (the list row's id): it stays when lines are
    // sorted or removed.
    std::int64_t id = 0;
    Zijde zijde = Zijde::Geen;
    // The bank marks the line as a return or a reversal (CAMT's RtrInf or RvslInd, MT940's
    // /RTRN/ or the marks RC and RD).
    bool terug = false;
    bool aangevinkt = false;
    bool vet = false;
    Currency bedrag;   // always positive, to the cent
    QString boekdatum; // "yyyymmdd": the date the bank booked the line
    // The counterparty's account as the program stores one: an IBAN without spaces, an old
    // number as the file gives it ("P" and a giro number); "" when the file names none.
    QString tegenrekening;
    std::array<QString, 3> omschrijving;
    QString eindeTotEinde; // the payer's end-to-end id ("NOTPROVIDED" left out)
    QString referentie;    // the structured (creditor) reference: an invoice number the payer quoted
    QString tag;           // the line's place in the file; after the matching the relation's kind
    QColor kleur;          // invalid for the list's own
    Afschriftkoppeling koppeling;

    QString nr; // "nr.": the running number or the statement number, as the format gives it
    QString valutadatum; // "yyyymmdd"
    QString naam;        // the counterparty's name
    // The bank's own reference of the line: MT940's after "//" in :61:, CAMT's AcctSvcrRef,
    // NtryRef or TxId.
    QString bankreferentie;
    // A line that is one transaction of a batch entry (CAMT's TxDtls of one Ntry, or an own
    // collection or payment batch booked by the bank as one line): the entry's own reference and
    // amount, by which the entry is known when the bank's other format gives it as one line.
    // Empty and zero for a line that is the whole entry.
    QString postreferentie;
    Currency postbedrag;
    bool deelVanPost() const { return !postreferentie.isEmpty() || !postbedrag.isZero(); }
    // The payment information id of a batch entry (MT940's /PREF/, CAMT's Btch/PmtInfId).
    QString batch;
    // One of the items of an own batch that the file gives as one line (LeesEigenBatches): that
    // line's place in the read (from 1), the same for each of its items; 0 for a line as the file
    // gives it. A message that counts the file's lines counts the items of one such line once.
    int batchregel = 0;
    // How the formats show it: Rabobank and SKG put amount and dates right-aligned in 15
    // characters; SKG leaves the match columns empty until the matching fills them.
    bool rechts = false;
    bool zonderVraagtekens = false;
    // After the posting: the relation exists but no open invoice took the payment ("XXXXX").
    bool nietVerrekend = false;
    // Reissued by the bank with another amount than the line posted (set by the read).
    std::optional<Gewijzigderegel> gewijzigd;
    // The own account and the statement the line was read from: lines of one statement are
    // counted together when the same line is sought in other statements.
    QString rekening;
    QString afschrift;

    // The credits less the debits of this line: the amount, negative for money paid.
    Currency netto() const { return zijde == Zijde::Credit ? bedrag : zijde == Zijde::Debet ? -bedrag : Currency(); }
};

// The line is matched to no relation ("nee" in its column "koppeling"): the matching found
// none, and neither the posting nor the bank marked it since.
bool ZonderRelatie(const Afschriftregel& r);

// The text column `kolom` (Kol) of the statement list and of its print shows for the line.
QString AfschriftKolom(const common::Session& s, const Afschriftregel& r, int kolom);
// All thirteen.
std::array<QString, Kol::Aantal> AfschriftKolommen(const common::Session& s, const Afschriftregel& r);

// The places of the lines in the file's own order, whatever order the list shows: by booking
// date, then as the file gave them (their ids). Open items are settled in this order.
std::vector<std::size_t> Bestandsvolgorde(const std::vector<Afschriftregel>& regels);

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
