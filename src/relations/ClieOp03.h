// The ClieOp03 file: one batch of creditor payments or debtor collections for the bank, as
// fixed records of 50 bytes followed by CR LF, in the Windows code page. The writer builds the
// whole file as bytes from the batch settings and the export items; nothing here touches a
// file or the database.
//
//     ClieopSchrijver w(instellingen, vandaag);
//     w.WriteClieopHeader();                    // 0001, 0010, 0020, 0030
//     for (const ClieopPost& p : posten)
//         w.WriteClieopTransaction(p);          // 0100 (0110, 0113) 0150, 0160 (0170, 0173)
//     w.WriteClieopTrailer();                   // 9990, 9999
//     w.bytes();
//
// Every field is built as bytes: a control character becomes a blank, the text is encoded to
// Windows-1252 with one "?" per character it lacks, and only then padded or cut to the
// field's width, so that no text of a name or a description can break or add a record.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::relations {

enum class ClieopSoort { Betalingen, Incasso };

// The settings of the whole file, as the export wizard gathers them.
struct ClieopInstellingen {
    ClieopSoort soort = ClieopSoort::Betalingen;
    bool zuiver = true;             // "Zuiver" (else "Onzuiver")
    QString eigenRekening;          // the own account, digits only
    QString opdrachtgever;          // the name as the wizard's name field holds it (record 0030)
    QString verwerkingsdatum;       // the processing date in display form ("5 mrt 2012"), "" for none
    QString omschrijving1, omschrijving2; // as typed
    QString organisatieNaam;        // the stored incassantnaam (records 0110)
    QString organisatiePlaats;      // the stored Woonplaats (records 0113)
};

// One transaction: an open item of the selection.
struct ClieopPost {
    QString relnr;            // trimmed
    QString naam;             // the name as the list shows it
    QString plaats;           // postcode, a blank, the town
    QString rekening;         // the relation's account, digits only
    QString faktuurnr;        // trimmed
    Currency bedrag;          // the open amount; written in cents
    QString betalingskenmerk; // payments only; "" when the invoice has none
};

class ClieopSchrijver {
public:
    // `aanmaakdatum` is the day the file is made (records 0001).
    ClieopSchrijver(ClieopInstellingen instellingen, QDate aanmaakdatum);

    void WriteClieopHeader();
    void WriteClieopTransaction(const ClieopPost& post);
    void WriteClieopTrailer();

    const QByteArray& bytes() const { return bytes_; }
    std::int64_t aantalTransacties() const { return aantal_; }
    std::int64_t centenTotaal() const { return centen_; }
    std::int64_t rekeningTotaal() const { return rekeningen_; }
    // False once the cents total no longer fits a 64-bit number (the trailer's 18 digits
    // cannot hold it then either).
    bool totaalPast() const { return totaalPast_; }

private:
    void record(const QByteArray& r);

    ClieopInstellingen inst_;
    QDate aanmaakdatum_;
    QByteArray bytes_;
    std::int64_t aantal_ = 0;
    std::int64_t centen_ = 0;
    std::int64_t rekeningen_ = 0;
    bool totaalPast_ = true;
};

// The whole file of the batch, or nothing when its count does not fit the 7 digits of the
// batch trailer or its cents total does not fit 18 digits.
std::optional<QByteArray> BouwClieop03(const ClieopInstellingen& instellingen, const std::vector<ClieopPost>& posten,
                                       QDate aanmaakdatum);

// The fields, as bytes of exactly `breedte`: a text left-aligned and filled with blanks (its
// first bytes kept when longer); a number right-aligned and filled with zeros (its last
// digits kept when longer).
QByteArray ClieopTekstveld(const QString& tekst, int breedte);
QByteArray ClieopGetalveld(const QString& cijfers, int breedte);
QByteArray ClieopGetalveld(std::int64_t waarde, int breedte);

// The amount in whole cents, rounded as an amount is shown.
std::int64_t ClieopCenten(Currency bedrag);

inline constexpr int ClieopRecordLengte = 52;

} // namespace tv::relations
