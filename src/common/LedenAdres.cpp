/*
 * Finds the street and place for a member's postcode and house number in a linked member database.
 * The database is opened read-only after checks on the file itself. LedenPostcodeTabel holds one
 * recordset whose current record is the shared state: the searches move it and GetPostcodeStraat
 * and GetPostcodeWoonplaats read the record it stands on, so a search has to come before them.
 * PostcodeStraten gives the street for long lists with SQL statements built once, and keeps no
 * position between calls.
 */
#include "common/LedenAdres.h"

#include "common/Bestand.h"
#include "common/LedenDatabase.h"
#include "common/Namen.h"
#include "common/Ledenkoppeling.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/jet/JetBestand.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <cmath>

namespace tv::common {

// The file is examined before the open, so that each cause has its own message. A Jet file is
// refused here, not converted as OpenLedenDatabase does for a reading. Only a DbError of the open
// becomes text in `fout`; another exception goes on to the caller. On success `fout` is left as it
// was.
std::unique_ptr<db::Database> OpenLedenDatabaseAlleenLezen(const QString& pad, QString& fout)
{
    QFile f(pad);
    if (!f.exists()) {
        fout = QStringLiteral("De ledendatabase \"%1\" is niet gevonden.").arg(pad);
        return nullptr;
    }
    if (!IsGewoonBestand(pad)) {
        fout = db::JetBestand::GeenGewoonBestandTekst(pad);
        return nullptr;
    }
    if (db::IsJetBestand(pad)) {
        fout = QStringLiteral("De ledendatabase \"%1\" heeft een oude indeling die op dit systeem niet kan worden "
                              "geopend.")
                   .arg(pad);
        return nullptr;
    }
    if (IsWalDatabase(pad)) {
        fout = WalBestandTekst;
        return nullptr;
    }
    try {
        return OpenLedenDatabaseAlleenLezen(pad);
    } catch (const db::DbError& e) {
        fout = QStringLiteral("De ledendatabase \"%1\" kan niet worden geopend: %2").arg(pad, QString::fromUtf8(e.what()));
        return nullptr;
    }
}

std::unique_ptr<db::Database> OpenLedenDatabaseAlleenLezen(const QString& pad)
{
    // A named pipe or a device is never opened: it could keep the program waiting.
    if (!IsGewoonBestand(pad))
        throw db::DbError(db::DbError::Kind::Sqlite, db::JetBestand::GeenGewoonBestandTekst(QFileInfo(pad).fileName()));
    // A read-only open of a database in WAL mode would make its "-wal" and "-shm" files.
    if (IsWalDatabase(pad))
        throw db::DbError(db::DbError::Kind::Sqlite, WalBestandTekst);
    return db::Database::open(pad, db::Database::Mode::ReadOnly);
}

// The version is compared as text, so "200212" and "200300" give "Postkode" and "200301" gives
// "Postcode". An empty version sorts before everything and gives "Postkode". For a status other
// than 2 the version does not count.
QString PostcodeSleutel(int status, const QString& versie)
{
    if (status != 2)
        return QStringLiteral("Postkode");
    // This one sorts below "200300" and would get the other spelling without its own test.
    if (versie == u"200212a")
        return QStringLiteral("Postcode");
    return versie <= QStringLiteral("200300") ? QStringLiteral("Postkode") : QStringLiteral("Postcode");
}

QString PostcodeTabelIn(db::Database& ledenDb, const QString& sleutel)
{
    const QString voorkeur = sleutel + QStringLiteral("Tabel");
    const QString ander = (sleutel == u"Postcode" ? QStringLiteral("Postkode") : QStringLiteral("Postcode")) + QStringLiteral("Tabel");
    return ledenDb.hasTable(voorkeur) ? voorkeur : ander;
}

// The key keeps the spelling that the version gives, even when PostcodeTabelIn falls back on a
// table with the other spelling. The recordset is opened in the body because rs_ is declared
// before sleutel_: in the initializer list it would be made before the key is known.
LedenPostcodeTabel::LedenPostcodeTabel(const Session& s, db::Database& ledenDb, const QString& versie)
    : s_(s), sleutel_(PostcodeSleutel(s.koppeling.LedenDbStatus, versie))
{
    rs_ = ledenDb.openTable(PostcodeTabelIn(ledenDb, sleutel_));
}

// Defined here because the header only declares Recordset, and deleting rs_ needs the full type.
LedenPostcodeTabel::~LedenPostcodeTabel() = default;

namespace {

// A range holds one side of the street, so the number must be odd or even as the first number is.
// The range 1 to 9 covers 7 and 9, but not 4 or 11.
bool past(db::Recordset& rs, qint64 n)
{
    const qint64 van = rs.field(QStringLiteral("HuisnummerVanAf")).toInt();
    const qint64 tot = rs.field(QStringLiteral("HuisnummerTotEnMet")).toInt();
    return (n % 2) == (van % 2) && van <= n && n <= tot;
}

bool zelfde(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

bool PostcodeBestaat(LedenPostcodeTabel& t, QString& postcode, const QString& huisnummer)
{
    const QString nr = huisnummer.trimmed();
    const double waarde = NumeriekeWaarde(nr);
    // Two or more characters that count as 0 are no house number. A single "0", or no text, goes
    // on with n at 0, and then the postcode alone decides.
    if (waarde == 0 && huisnummer.size() > 1)
        return false;
    postcode = postcode.trimmed();
    const qint64 n = std::llround(waarde);
    db::Recordset& rs = t.tabel();
    if (postcode.isEmpty() || rs.recordCount() == 0)
        return false;
    const QString k = t.sleutel();
    rs.moveFirst();
    rs.setIndex(k);
    if (!rs.seek(QStringLiteral("="), postcode)) {
        // After a miss the table stands on its first record, so a street read then is that
        // record's and has nothing to do with the postcode asked for.
        rs.moveFirst();
        return false;
    }
    if (n == 0)
        return true;
    // The index puts the records of one postcode together, so the walk can end at the first other
    // postcode. For number 7 a record 2 to 10 is passed over and a record 1 to 9 ends the search,
    // leaving the table on it.
    while (!rs.eof() && zelfde(rs.field(k).toString().trimmed(), postcode)) {
        if (past(rs, n))
            return true;
        rs.moveNext();
    }
    return false;
}

int CountPostcodeAdressen(LedenPostcodeTabel& t, const QString& postcode, qint32 huisnummer)
{
    db::Recordset& rs = t.tabel();
    if (rs.recordCount() == 0)
        return 0;
    // Seeking and walking move the recordset shared with the other functions, so its place is kept
    // and put back at the end. Only the record is restored: the index stays on the postcode.
    const bool hadRecord = rs.hasCurrent();
    const std::int64_t bladwijzer = hadRecord ? rs.bookmark() : 0;
    const QString k = t.sleutel();
    rs.setIndex(k);
    int aantal = 0;
    if (rs.seek(QStringLiteral("="), postcode)) {
        while (!rs.eof() && zelfde(rs.field(k).toString(), postcode)) {
            if (huisnummer == 0 || past(rs, huisnummer))
                ++aantal;
            rs.moveNext();
        }
    }
    if (hadRecord)
        rs.setBookmark(bladwijzer);
    return aantal;
}

void SeekPostcodeAdres(LedenPostcodeTabel& t, const QString& volgnrSleutel, qint32 huisnummer)
{
    db::Recordset& rs = t.tabel();
    if (rs.recordCount() == 0)
        return;
    // Index and field share this name, so it serves for the seek and for the comparison in the
    // walk.
    const QString k = t.sleutel() + QStringLiteral("VolgnrIndex");
    rs.setIndex(k);
    if (!rs.seek(QStringLiteral("="), volgnrSleutel)) {
        rs.moveFirst();
        return;
    }
    // Kept for a number that no record of the key covers. With ranges 1 to 9 and 11 to 19, number
    // 13 stops at the second record and number 12 comes back to the first.
    const std::int64_t eerste = rs.bookmark();
    while (!rs.eof() && zelfde(rs.field(k).toString(), volgnrSleutel)) {
        if (past(rs, huisnummer))
            return;
        rs.moveNext();
    }
    rs.setBookmark(eerste);
}

QString GetPostcodeStraat(LedenPostcodeTabel& t)
{
    try {
        db::Recordset& rs = t.tabel();
        if (rs.recordCount() == 0 || !rs.hasCurrent())
            return {};
        const Session& s = t.sessie();
        // The street field has another name in each package; with neither linked the street is "".
        if (s.koppeling.ZorbelKoppeling)
            return JoinVoorvoegsel(rs.field(QStringLiteral("Straatnaam")).toString()).trimmed();
        if (s.koppeling.TiskelKoppeling)
            return JoinVoorvoegsel(rs.field(QStringLiteral("Adres")).toString()).trimmed();
    } catch (const std::exception&) {
        // an unreadable postcode table only means that no address is suggested
    }
    return {};
}

QString GetPostcodeWoonplaats(LedenPostcodeTabel& t)
{
    try {
        db::Recordset& rs = t.tabel();
        if (rs.recordCount() == 0 || !rs.hasCurrent())
            return {};
        return rs.field(QStringLiteral("Woonplaats")).toString();
    } catch (const std::exception&) {
        // an unreadable postcode table only means that no address is suggested
    }
    return {};
}

PostcodeStraten::PostcodeStraten(const Session& s, db::Database& ledenDb, const QString& versie)
    : s_(s), db_(ledenDb), sleutel_(PostcodeSleutel(s.koppeling.LedenDbStatus, versie))
{
    tabel_ = PostcodeTabelIn(ledenDb, sleutel_);
    if (!ledenDb.hasTable(tabel_))
        ledenDb.openTable(tabel_); // the database's own error for a missing table
    // Without a linked package there is no street field; the statements then select NULL, which
    // reads as an empty street.
    straatVeld_ = s.koppeling.ZorbelKoppeling ? QStringLiteral("Straatnaam") : s.koppeling.TiskelKoppeling ? QStringLiteral("Adres") : QString();
    // the statements of every member, made once
    const QString straat = straatVeld_.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('"') + straatVeld_ + QLatin1Char('"');
    const QString volg = QLatin1Char('"') + sleutel_ + QStringLiteral("VolgnrIndex\"");
    const QString reeks = QStringLiteral(", HuisnummerVanAf, HuisnummerTotEnMet FROM \"%1\" WHERE ").arg(tabel_);
    // Here the constant 1 fills column 0, where the next statement has the street. The range thus
    // starts at column 1 in both, as the calls of `dekt` expect.
    sqlBestaat_ = QStringLiteral("SELECT 1") + reeks + QStringLiteral("\"%1\" = ? ORDER BY rowid").arg(sleutel_);
    sqlVolg_ = QStringLiteral("SELECT ") + straat + reeks + volg + QStringLiteral(" = ? ORDER BY rowid");
    sqlEerste_ = QStringLiteral("SELECT ") + straat + QStringLiteral(" FROM \"%1\" ORDER BY %2, rowid LIMIT 1").arg(tabel_, volg);
}

// Two questions in turn: does a record of the postcode cover the number, and which street belongs
// to the sequence key? The first may succeed on a record with another sequence number; the second
// then falls back on the first record of its own key.
std::optional<QString> PostcodeStraten::straat(const QString& postcode, const QString& huisnummer, const QString& volgNr)
{
    const double waarde = NumeriekeWaarde(huisnummer.trimmed());
    if (waarde == 0 && huisnummer.size() > 1)
        return std::nullopt;
    const QString pc = postcode.trimmed();
    if (pc.isEmpty())
        return std::nullopt;
    const qint64 n = std::llround(waarde);
    // The same test as `past`, on a query row: `van` is the column of the range's start and the
    // next column its end.
    const auto dekt = [n](const db::Query& q, int van) {
        const qint64 a = q.value(van).toInt(), b = q.value(van + 1).toInt();
        return (n % 2) == (a % 2) && a <= n && n <= b;
    };
    {
        auto q = db_.query(sqlBestaat_, {db::Value(pc)});
        // the postcode exists, and with a house number a record of it covers the number
        bool gedekt = false;
        while (!gedekt && q.next())
            gedekt = n == 0 || dekt(q, 1);
        if (!gedekt)
            return std::nullopt;
    }
    // The sequence number gets two digits: postcode "1234AB" with number 3 looks for "1234AB03".
    const QString key = pc + PadLeftZeros(static_cast<qint32>(std::llround(NumeriekeWaarde(volgNr))), 2);
    auto q = db_.query(sqlVolg_, {db::Value(key)});
    QString eerste;
    bool heeftEerste = false;
    while (q.next()) {
        if (dekt(q, 1))
            return JoinVoorvoegsel(q.value(0).toString()).trimmed();
        if (!heeftEerste) {
            eerste = q.value(0).toString();
            heeftEerste = true;
        }
    }
    if (!heeftEerste) {
        // no record of the key: the table's first record by the key, as the seek leaves it
        auto f = db_.query(sqlEerste_);
        if (f.next())
            eerste = f.value(0).toString();
    }
    return JoinVoorvoegsel(eerste).trimmed();
}

} // namespace tv::common
