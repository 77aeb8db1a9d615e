// The SEPA files of a payment run: a credit transfer (ISO 20022 pain.001.001.09) for the
// creditor payments, a direct debit (pain.008.001.08, local instrument CORE) for the debtor
// collections, in UTF-8, built whole from the batch's settings and items; nothing here touches
// a file or the database.
//
//     Document
//       CstmrCdtTrfInitn | CstmrDrctDbtInitn
//         GrpHdr      MsgId, CreDtTm, NbOfTxs, CtrlSum, InitgPty/Nm
//         PmtInf      one per requested date (and, for collections, per sequence type):
//                     PmtInfId, PmtMtd (TRF | DD), NbOfTxs, CtrlSum, PmtTpInf, the date,
//                     the own party, account and agent, ChrgBr SLEV, CdtrSchmeId (DD)
//           CdtTrfTxInf | DrctDbtTxInf    per item: EndToEndId, the amount, the mandate
//                     (DD), the counterparty's agent (only with a BIC), name, postal address
//                     (only when given) and IBAN, Ustrd (only when there is a text)
//
// Every text is put in the SEPA character set first (common::SepaTekst) and cut to its
// element's length: names 70, identifiers 35, the remittance text 140; identifiers never start
// or end with "/" nor hold "//" (common::SepaId). A postal address is written structured
// (street, building number, postcode, town, country), as the guidelines of November 2025 ask.
// The preparation (SepaExport.h) sees to it that no element would be empty.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::relations {

enum class SepaSoort { Overboeking, Incasso };

// A postal address as the file writes it; an address without a town or a country is not
// written.
struct SepaAdres {
    QString straat, huisnummer, postcode, plaats;
    QString land; // ISO 3166 code ("CH")
    bool volledig() const;
};

// The organisation's side of the file.
struct SepaOpdrachtgever {
    QString naam;       // the organisation's name (the initiating and the own party)
    QString iban;       // the own account
    QString bic;        // "" when not given
    QString incassantId; // the creditor identifier (collections)
    SepaAdres adres;    // written in each block when it is whole
};

// One transaction.
struct SepaPost {
    QString relnr, faktuurnr;
    QString eindId;       // the end-to-end id; "" for SepaEindId(relnr, faktuurnr)
    QString naam;         // the counterparty
    QString iban, bic;    // the counterparty's account; bic "" when not given
    SepaAdres adres;      // written when it is whole (a counterparty outside the EEA)
    Currency bedrag;
    QString datum;        // the requested date "yyyymmdd"
    QString omschrijving; // the remittance text after the invoice number
    // Collections: the mandate.
    QString mandaatId, mandaatDatum; // "yyyymmdd"
    QString volgorde;     // "FRST", "RCUR" or "OOFF"
};

// One transaction of a batch (a PmtInf) of a SEPA file written here, as the file carries it,
// with its batch's payment information id and the side the bank books the batch on ("C" a
// collection, "D" a payment). A bank that books the batch as one statement line names it by
// that id; the statement reads the line as these transactions.
struct SepaBatchpost {
    QString batch;
    QString zijde;
    QString eindeTotEinde;
    Currency bedrag;
    QString iban, naam, omschrijving;
};
// The amount limit of one transaction (999.999.999,99).
inline constexpr std::int64_t SepaMaxCenten = 99999999999LL;

// The whole file, or nothing when there are no items, an amount is not positive or above the
// limit, the total does not fit, or a name would be empty. `berichtId` is the file's unique
// message id (at most 35 characters, the blocks' ids made from it).
std::optional<QByteArray> BouwSepa(SepaSoort soort, const SepaOpdrachtgever& van, const std::vector<SepaPost>& posten,
                                   const QDateTime& aangemaakt, const QString& berichtId);
// The same of items held elsewhere (in their order); with `transacties`, also each transaction as
// the file carries it (SepaBatchpostenVan of the file, without reading it again).
std::optional<QByteArray> BouwSepaVan(SepaSoort soort, const SepaOpdrachtgever& van, const std::vector<const SepaPost*>& posten,
                                   const QDateTime& aangemaakt, const QString& berichtId,
                                   std::vector<SepaBatchpost>* transacties = nullptr);

// The end-to-end id of an item: relation number "/" invoice number by the rules of an
// identifier (the bank's statement names them again); without an invoice number the relation
// number alone. With `rij` (the book holds another item of the relation with that invoice
// number) the open item's row follows after "-", so that no two items share an id.
QString SepaEindId(const QString& relnr, const QString& faktuurnr, std::optional<std::int64_t> rij = std::nullopt);

// The remittance text of an item before it is put in the SEPA set and cut to its 140
// characters: the invoice number, a blank and the description (a payment's reference).
QString SepaOmschrijving(const SepaPost& p);

// An amount as the file writes it: euros with a point and two decimals ("1234.50").
QString SepaBedrag(std::int64_t centen);

inline const QString SepaNaamruimte001 = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09");
inline const QString SepaNaamruimte008 = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08");

} // namespace tv::relations
