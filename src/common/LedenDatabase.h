// The linked member administration of a sister product (Tiskel or Zorbel): finding and
// opening its member database in the linked data folder and reading which layout of its
// tables it has. Posting (entry), the member and gift subsystems and the annual report open
// it here, each with the profile of what it needs.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace tv::db { class Database; }

namespace tv::common {

class Session;

// The member administration the installation is linked to, one of the two sister products or
// none. It is kept in the current user's registry value "VVBKoppeling" under the program's key
// ("Zorbel", "Tiskel"; any other text is no link), stored by the settings screen and read at
// start-up into ZorbelKoppeling and TiskelKoppeling.
enum class LedenPakket { Geen, Zorbel, Tiskel };
inline const QString VVBKoppelingWaarde = QStringLiteral("VVBKoppeling");
// The product the session's switches name (Tiskel when both are on, as the opener tries it first).
LedenPakket GekoppeldPakket(const Session& s);
// Sets the two switches for the product (both off for none).
void ZetLedenKoppeling(Session& s, LedenPakket p);
// The product's name, as the registry value holds it: "Zorbel", "Tiskel", "Geen".
QString PakketNaam(LedenPakket p);
LedenPakket PakketUitNaam(const QString& naam);

// What the opening found out about the linked database.
struct LedenDbInfo {
    int LedenDbStatus = 0; // 0 none, 1 Tiskel, 2 Zorbel
    QString pad;           // the database file
    QString LedenDbVersie; // Zorbel's database version
    int TiskelVersie = 0;  // 1: Bydragen carries LokaalNrIndex; 2: it does not
    int ZorbelVersie = 0;  // 1; 2 with Ontvangsten.LastEditor; 3 with Ontvangsten.EbankIndex
    QString postcodeTabel;
};

// The postcode table of a Zorbel database of that version: "PostcodeTabel" for "200212a" and
// for versions above "200300" (compared as text), else "PostkodeTabel".
QString PostcodeTabelVoor(const QString& versie);
// The message of a member database kept in WAL mode: a posting writes it in one transaction
// with the administration, which only a database with a rollback journal can join, and a
// read of it would leave files beside it.
extern const QString WalBestandTekst;
// True when the file is a database kept in WAL mode, as its header says; the file is only
// read, so nothing is made beside it.
bool IsWalDatabase(const QString& pad);
// True when the file starts as a database of the program's own format does (its header); an
// empty file or any other file under the member database's name is none.
bool IsSqliteBestand(const QString& pad);
struct FoutOmschrijving;
// The message of a failure of the member database that has no message of its own: "Er is een
// onbekende fout opgetreden.", that the program (`titel`) cannot reach the database, and the
// failure's number and description.
QString LedenDbFoutTekst(const QString& titel, const FoutOmschrijving& fout);

// What an opener of the member database needs of it: the tables that must be there (of a
// Zorbel database after Kerkgegevens, which is always checked; Postcodetabel stands for the
// postcode table its version gives), whether it reads the version and the layouts of the
// tables, whether it reads only the Zorbel version, whether it only reads (the file is then
// opened read-only, so nothing can write to it), and whether the session keeps the database
// open afterwards.
struct LedenProfiel {
    QStringList tiskelTabellen;
    QStringList zorbelTabellen;
    bool indeling = false;
    bool alleenLezen = false;
    bool bewaren = false;
    bool versie = false;

    static const QString Postcodetabel;
    // Posting member lines: all tables the receipts and pledges touch, read-write, closed again.
    static const LedenProfiel& Boeking();
    // The annual report's member figures: the members only, read-only, kept by the session.
    static const LedenProfiel& Jaarrapport();
    // The sub-administration overview: members, funds and receipts (with Zorbel's terms and
    // version), read-only, kept by the session.
    static const LedenProfiel& Overzicht();
};

struct LedenOpening {
    LedenDbInfo info;
    bool bankGiroUit = false;         // Tiskel's LLRparticipatie (read with the layouts)
    std::unique_ptr<db::Database> db; // empty when the session keeps it
};

// Finds and opens the linked member database as the link settings say: Tiskel when its switch
// is on, else Zorbel; the database file missing ends without a message. A failure shows its
// message (a busy database offers to try again) and ends the open. Sets the session's
// LedenDbStatus (0 unless the open succeeds); nothing when no usable member database is linked.
std::optional<LedenOpening> OpenLedenDatabase(Session& s, const LedenProfiel& profiel, QWidget* parent = nullptr);

// The message of a failure while the member database is opened or read that has no message
// of its own: "Er is een onbekende fout opgetreden." with the engine's number and reason.
void MeldLedenDbFout(Session& s, const std::exception& e, QWidget* parent = nullptr);

} // namespace tv::common
