// The own letterhead of invoices, "Faktuurkop.dat" in the year folder: one record of 424
// bytes, fields one after another without gaps (so the 16-bit point size stands at the odd
// offset 163), texts one byte a character in code page 1252, left-aligned and filled with
// blanks, integers 16-bit little-endian, the yes/no field 0 or -1 (FF FF). And the closing
// text printed under every invoice, the first row of "Sluitregel".
//
// The reader never fails on a short or damaged file: what is missing reads as empty. The
// writer writes the whole record to a temporary name and renames it into place.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <optional>
#include <stdexcept>

namespace tv::db { class Database; }
namespace tv::common { class Session; }

namespace tv::invoicing {

inline constexpr int FaktuurKopLengte = 424;
// A record whose bank account is longer than its field of ten (an IBAN) holds the account
// in 34 more bytes after the record (its field of ten then blank); every other record stays
// 424 bytes, as it always was.
inline constexpr int FaktuurKopLengteMetIban = FaktuurKopLengte + 34;
inline const QString FaktuurKopBestand = QStringLiteral("Faktuurkop.dat");

struct FaktuurKopRecord {
    // Texts as stored: filled with blanks to their width (a shorter file reads shorter).
    QString KopNaam;      // 0, 35
    QString KopAdres;     // 35, 35
    QString KopPostcode;  // 70, 8
    QString KopPlaats;    // 78, 35
    QString KopTelefoon;  // 113, 15
    QString KopFax;       // 128, 15
    QString KopBanknr;    // 143, 10; an IBAN at 424, 34
    QString KopGironr;    // 153, 10
    qint16 KopPuntgrootte = 0; // 163
    bool KopVet = false;       // 165
    // The full path of the logo (167, 255). A record in which no picture was ever set holds
    // zero bytes there (`AfbeeldingNooitGezet`); one whose picture was removed, blanks.
    QString KopAfbeelding;
    bool AfbeeldingNooitGezet = true;
    qint16 KopPositie = -1; // 422: -1 no picture, 0 address under it, 1 beside it

    // True when the record names a picture file (not only blanks or zero bytes).
    bool heeftAfbeelding() const { return !KopAfbeelding.trimmed().isEmpty(); }
};

// The 424 bytes of the record; a character the code page lacks becomes "?".
QByteArray FaktuurKopBytes(const FaktuurKopRecord& r);
// The record from its bytes; missing bytes read as blanks (texts) and 0 (numbers).
FaktuurKopRecord FaktuurKopUitBytes(const QByteArray& bytes);

// "Faktuurkop.dat" of the session's year folder.
QString FaktuurKopPad(const common::Session& s);
// The letterhead in the file, or nothing when there is no such regular file.
std::optional<FaktuurKopRecord> LeesFaktuurKop(const QString& pad);

// A letterhead file that could not be written; the previous file is left as it was.
class FaktuurKopBestandFout : public std::runtime_error {
public:
    explicit FaktuurKopBestandFout(const QString& melding) : std::runtime_error(melding.toStdString()), melding_(melding) {}
    const QString& melding() const { return melding_; }
private:
    QString melding_;
};
// Writes the record as the whole file. Throws FaktuurKopBestandFout.
void SchrijfFaktuurKop(const QString& pad, const FaktuurKopRecord& r);

// The closing text of invoices: the first row's "sluitregelmemo", "" when there is none.
QString LeesSluitregel(db::Database& d);

} // namespace tv::invoicing
