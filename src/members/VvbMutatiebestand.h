// The mutation file "ultimut.dat" that the linked member administration exports: its
// registered receipts as fixed records of 79 bytes, without header, separators or line ends,
// record n at byte (n - 1) x 79. Every field is text of single-byte characters (Windows-1252),
// padded with blanks:
//
//   offset  width  field
//        0      2  period number
//        2      2  journal code
//        4      8  document number
//       12      8  booking date "yyyymmdd"
//       20      8  (not read)
//       28     30  description
//       58     12  amount: digits, a decimal separator, an optional leading "-"
//       70      1  "D" or "C"
//       71      8  relation number
//
// The reader is strict: a record whose D/C code is not exactly "D" or "C", whose amount is no
// amount, whose date is no calendar date or whose period is none of 0 to 15 refuses the whole
// file, so nothing of it is ever posted; so does a total of the "D" or of the "C" amounts beyond
// the largest amount. A last record shorter than 79 bytes is counted apart and never posted. A
// file above MaxVvbMutatiebestand is not read (a year's receipts are a few thousand records).
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

namespace tv::common { class Session; }

namespace tv::members {

inline constexpr int VvbRecordLengte = 79;
inline constexpr qint64 MaxVvbMutatiebestand = 16LL * 1024 * 1024;

// One record as read: the fields as the file holds them (blanks kept), and the amount.
struct VVBMutatieRecord {
    QString periode;
    QString dagboekKode;
    QString boekstukNr;
    QString boekingsDatum;
    QString omschrijving;
    QString bedragTekst;
    QString dcKode;
    QString relatieNr;
    Currency bedrag; // the amount without its sign: the D/C code alone gives the side
};

// The first record that is not valid, counted from 1, and what is wrong with it.
struct VvbMutatieFout {
    std::int64_t mutatie = 0;
    QString reden;
};

struct VvbMutatieLezing {
    std::int64_t bytes = 0;
    std::vector<VVBMutatieRecord> mutaties; // the whole records; none when the file is refused
    bool onvolledig = false;                // the file ends with a part of a record
    std::optional<VvbMutatieFout> fout;     // a record that is not valid
    QString leesfout;                       // the device failed: its reason
    bool teGroot = false;                   // the file is larger than MaxVvbMutatiebestand
    Currency debet, credit;                 // the totals of the "D" and of the "C" records

    bool goed() const { return !fout && leesfout.isEmpty() && !teGroot; }
    // The number of the incomplete record at the end.
    std::int64_t onvolledigeMutatie() const { return bytes / VvbRecordLengte + 1; }
};

// Reads the file from `bron` (open for reading) record by record, never more than
// MaxVvbMutatiebestand bytes of it. The amounts are read with the session's monetary separators.
VvbMutatieLezing readVvbMutaties(const common::Session& s, QIODevice& bron);

// The fields of one record of 79 bytes; nothing is checked, the amount is not read.
VVBMutatieRecord LeesVvbRecord(const QByteArray& record);

// The amount of a record's amount text without its sign; nothing when the text is no amount.
std::optional<Currency> VvbBedrag(const common::Session& s, const QString& tekst);

// "Aantal mutaties:": the file's length divided by 79, with decimals when it is no multiple.
QString AantalMutatiesTekst(const common::Session& s, std::int64_t bytes);

// The messages of the reader.
QString OnjuisteMutatieTekst(const VvbMutatieFout& fout);
QString OnvolledigeMutatieTekst(std::int64_t mutatie);

} // namespace tv::members
