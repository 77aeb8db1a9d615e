// The address of a member of a linked member administration: its postcode table holds, per
// postcode, records with a range of house numbers on one side of a street, the street and
// the place. The member database is a file in the program's own database format, opened
// read-only.
#pragma once

#include <QtCore/QString>
#include <memory>
#include <optional>

namespace tv::db { class Database; class Recordset; }

namespace tv::common {

class Session;

// Opens a member database read-only. Nothing, with a Dutch reason in `fout`, when the
// file is missing, cannot be opened, or is in a format this program cannot read.
std::unique_ptr<db::Database> OpenLedenDatabaseAlleenLezen(const QString& pad, QString& fout);
// The same open for a caller that has checked the file and reports failures itself: throws
// the database error.
std::unique_ptr<db::Database> OpenLedenDatabaseAlleenLezen(const QString& pad);

// The name of the postcode field and its index: "Postkode" or "Postcode" by linked product
// (`LedenDbStatus` 1 or 2) and the member database's version.
QString PostcodeSleutel(int ledenDbStatus, const QString& ledenDbVersie);
// The postcode table of an open member database: the table of the field `sleutel` ("Postcode"
// gives "PostcodeTabel") when the database has it, else the other spelling ("PostkodeTabel"),
// which it may lack as well.
QString PostcodeTabelIn(db::Database& ledenDb, const QString& sleutel = QStringLiteral("Postkode"));

// The postcode table of an open member database ("PostcodeTabel" or "PostkodeTabel").
class LedenPostcodeTabel {
public:
    // Throws a database error when the database has neither table.
    LedenPostcodeTabel(const Session& s, db::Database& ledenDb, const QString& ledenDbVersie);
    ~LedenPostcodeTabel();
    db::Recordset& tabel() { return *rs_; }
    const Session& sessie() const { return s_; }
    QString sleutel() const { return sleutel_; }

private:
    const Session& s_;
    std::unique_ptr<db::Recordset> rs_;
    QString sleutel_;
};

// True when the postcode is in the table and, for a house number other than 0, a record of
// it covers the number; the table then stands on that record. The caller's postcode comes
// back trimmed.
bool PostcodeBestaat(LedenPostcodeTabel& t, QString& postcode, const QString& huisnummer = {});
// The number of records of the postcode (that cover the house number, unless it is 0);
// the table keeps its current record.
int CountPostcodeAdressen(LedenPostcodeTabel& t, const QString& postcode, qint32 huisnummer);
// Goes to the record of the sequence key (postcode and two-digit sequence number) that
// covers the house number, else to the first record of the key.
void SeekPostcodeAdres(LedenPostcodeTabel& t, const QString& volgnrSleutel, qint32 huisnummer);
// The street of the current record, prefixes in front; "" when there is none.
QString GetPostcodeStraat(LedenPostcodeTabel& t);
// The place of the current record, as stored; "" when there is none.
QString GetPostcodeWoonplaats(LedenPostcodeTabel& t);

// The street of a member's address for a list of many members: the answer PostcodeBestaat,
// SeekPostcodeAdres and GetPostcodeStraat give together, from two statements reused for every
// member instead of a walk of the table.
class PostcodeStraten {
public:
    // Throws a database error when the database has neither table.
    PostcodeStraten(const Session& s, db::Database& ledenDb, const QString& ledenDbVersie);
    // Nothing when the postcode is not in the table (or no record of it covers the number);
    // else the street of the sequence key's record that covers the number, or of its first.
    std::optional<QString> straat(const QString& postcode, const QString& huisnummer, const QString& volgNr);

private:
    const Session& s_;
    db::Database& db_;
    QString tabel_, sleutel_, straatVeld_;
    QString sqlBestaat_, sqlVolg_, sqlEerste_;
};

} // namespace tv::common
