// JetBestand: reading a Windows (Jet 3 or Jet 4) database file, such as the member database
// of a sister product, through libmdb: its tables, their columns with their kinds, and their
// rows as the program's own values. The file is read into memory once, through a read-only
// handle, and never written; a file that is no Jet database, is damaged, is of a newer Access
// format (.accdb) or is too large is refused with a Dutch message (JetFout), before anything
// of it is handed to the caller.
//
// libmdb trusts the file: a damaged one can make it run away with memory or time, or crash.
// So the whole file is read in a child process with a memory limit and a deadline (one second
// and one more for every 8 MB of file); the child hands the tables back through a pipe, and a
// child that dies, overruns or says nothing sensible is a damaged file.
#pragma once

#include "platform/db/Value.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tv::db {

// The kind of a column. A date comes as the text "yyyy-MM-dd HH:mm:ss"; a Byte, Integer and
// Long as a whole number; Single and Double as a double; Currency as a Currency; Boolean as a
// bool; Text and Memo as text. Binary, OLE, replication-id and other columns are Overig: their
// values come as text as far as libmdb renders them (a replication id as "{…}"), else Null.
enum class JetSoort { Tekst, Memo, Byte, Integer, Long, Single, Double, Datum, Valuta, Boolean, Overig };

// The kind's name as the Windows program shows it ("Text", "Long Integer", ...).
QString JetSoortNaam(JetSoort s);

struct JetKolom {
    QString naam;
    JetSoort soort = JetSoort::Overig;
    int lengte = 0; // characters of a Text column, else the bytes of the field
};

struct JetTabel {
    QString naam;
    std::vector<JetKolom> kolommen;
    std::vector<std::vector<Value>> rijen; // in the file's order, each as wide as kolommen

    int kolom(const QString& naam) const; // -1 when absent; names compare without case
};

// A file that cannot be read: wat() is the Dutch message for the user.
class JetFout : public std::runtime_error {
public:
    explicit JetFout(const QString& tekst) : std::runtime_error(tekst.toStdString()), tekst_(tekst) {}
    const QString& tekst() const { return tekst_; }

private:
    QString tekst_;
};

struct JetGrenzen {
    std::int64_t maxBytes = std::int64_t(512) * 1024 * 1024; // the file
    std::int64_t maxRijen = 2'000'000;                       // all tables together
    std::int64_t maxCellen = 40'000'000;                     // rows times columns, all tables
};

class JetBestand {
public:
    // Reads the file at `pad` (read-only). Throws JetFout.
    static std::unique_ptr<JetBestand> open(const QString& pad, const JetGrenzen& grenzen = {});
    // The same over bytes already read; `naam` names the file in the messages.
    static std::unique_ptr<JetBestand> uitBytes(QByteArray bytes, const QString& naam, const JetGrenzen& grenzen = {});
    ~JetBestand();
    JetBestand(const JetBestand&) = delete;
    JetBestand& operator=(const JetBestand&) = delete;

    int jetVersie() const { return versie_; } // 3 or 4
    // The user tables, in the catalogue's order (system tables left out).
    QStringList tabellen() const;
    bool heeftTabel(const QString& naam) const;
    // A table with its columns and all its rows (all were read at the opening). Throws
    // JetFout for a table that is not there.
    const JetTabel& tabel(const QString& naam) const;

    // The messages, also for callers that check a file before reading it.
    static QString BeschadigdTekst(const QString& naam);
    static QString AccdbTekst(const QString& naam);
    static QString TeGrootTekst(const QString& naam, std::int64_t maxBytes);
    static QString OnleesbaarTekst(const QString& naam);

    // Builds a reading from tables already in memory (for tests of its users).
    static std::unique_ptr<JetBestand> uitTabellen(std::vector<JetTabel> tabellen, const QString& naam, int versie = 4);

private:
    JetBestand() = default;
    QString naam_;
    int versie_ = 0;
    std::vector<JetTabel> tabellen_;
    friend struct JetLezer;
};

} // namespace tv::db
