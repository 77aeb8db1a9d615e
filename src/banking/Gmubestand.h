// The clearing house's payment-information file ("GMU/VerwInfo"): a text file of records,
// one a line, in Windows-1252 (lines end in CR LF, CR or LF). The first line holds "VERWIN".
// A record's type is its first three characters as a number:
//
//   100  opens a payment: characters 4-16 the amount in cents (13 digits), 17-26 the
//        payer's account
//   105  the payment reference, characters 4-19 (16 characters, kept as they stand)
//   500  the payment date, characters 30-35 (yymmdd; years 80-99 are 19xx, others 20xx)
//   505  the payer's name, 510 the address, 515 the town; 515 closes the payment
//
// Every other type is skipped. The reader is strict: a payment is 100 ... 515 in that order
// (105 and 500 may be missing), an amount is 13 digits, the amounts together do not pass the
// largest amount and a date that is given exists. A
// file that breaks any of this is refused as a whole, with the lines that break it; the
// bookkeeping never sees half a file.
#pragma once

#include "common/Weigering.h"
#include "platform/db/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::banking {

struct Gmubetaling {
    Currency bedrag;       // always money in
    QString tegenrekening; // the payer's account, 10 characters as in the file
    QString datum;         // "yyyymmdd"; "" without a 500 record
    QString kenmerk;       // 16 characters as in the file, not trimmed; "" without a 105 record
    QString naam, adres, woonplaats; // trimmed
};

struct Gmuleesresultaat {
    bool verwin = false;       // the first line holds "VERWIN"
    std::int64_t aantal100 = 0; // the file's 100 records
    std::vector<Gmubetaling> betalingen;
    // What is wrong with the file, each with its line ("Regel 14 (recordsoort 100): ...").
    QStringList problemen;

    bool goed() const { return verwin && problemen.isEmpty(); }
    // The sum of the payments read; a file whose sum would pass the largest amount is refused.
    Currency totaal() const { return som; }
    Currency som;
};

// The file's bytes read as the clearing house writes them.
Gmuleesresultaat LeesGmubestand(const QByteArray& inhoud);

// The file the person chose, read whole when it is a regular file within the statements' limit
// (MaxTelebankbestand) and then as above. One too large or no regular file is refused as such
// (`weigering`, naming it); one missing or unreadable reads as no payment-information file.
struct GekozenGmubestand {
    Gmuleesresultaat gelezen;
    std::optional<common::Weigering> weigering;
};
GekozenGmubestand LeesGmubestandVan(const QString& pad);

// The type of a record: its first three characters, blanks before them skipped, the digits up
// to the first other character; 0 without digits.
int GmuRecordsoort(const QString& regel);

// The key under which matching seeks an open invoice: characters 12 to 16 of the untrimmed
// reference read as a number, as plain digits ("0000000000012345" gives "12345", no digits "0").
QString GmuSleutel(const QString& kenmerk);

// The refusal of a file that is no payment-information file or that has problems: the
// refusal, an empty line and the first five problems.
QString GmuWeigering(const Gmuleesresultaat& r);

inline const QString OnjuistBestandMelding = QStringLiteral("Onjuist bestand geselecteerd!");

} // namespace tv::banking
