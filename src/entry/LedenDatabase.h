// The link with the member administration of a sister product (Tiskel or Zorbel): finding and
// opening its member database in the linked data folder, the layout of its tables, and the
// member step of a posting, which books each kind-1 sub-administration row as a receipt on
// the member's pledge there.
//
// The member database is an SQLite file with the sister product's tables. At posting it is
// attached to the administration's own connection (its path bound, never spliced into SQL),
// so the receipts, pledges and bank numbers are written inside the posting's transaction:
// SQLite commits both files together or neither, a crash included (the rollback journals of
// both files and the super-journal that names them are played back on the next open).
#pragma once

#include "entry/SubAdministratie.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace tv::db { class Database; }

namespace tv::entry {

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
// Whether the table has a field of that name (without regard to case).
bool FieldExists(db::Database& d, const QString& tabel, const QString& veld, const QString& schema = {});
// Whether the file starts as a Windows (Jet or ACE) database does.
bool IsJetBestand(const QString& pad);
// The voorkeur unless its number is -1, then the standaard; an empty voorkeur counts as 0.
QString VoorkeurOfStandaard(const QString& standaard, const QString& voorkeur);
// The month flags of a new pledge: twelve "-" with "X" at the month (none outside 1 to 12).
QString NieuweMaandvlaggen(int maand);
// A paid month on the flags of an existing pledge: "V" at the month, the first character for a
// month outside 1 to 12.
QString BetaaldeMaand(QString vlaggen, int maand);

// Messages of the link.
extern const QString LedenKoppelingMisluktTekst;  // posting: the link cannot be made any more
extern const QString LedenKoppelingNietGemaaktTekst; // journal entry: no link before the dialog
extern const QString JetBestandTekst;

// What an opener of the member database needs of it: the tables that must be there (of a
// Zorbel database after Kerkgegevens, which is always checked; Postcodetabel stands for the
// postcode table its version gives), whether it reads the version and the layouts of the
// tables, whether it only reads, and whether the session keeps the database open afterwards.
struct LedenProfiel {
    QStringList tiskelTabellen;
    QStringList zorbelTabellen;
    bool indeling = false;
    bool alleenLezen = false;
    bool bewaren = false;

    static const QString Postcodetabel;
    // Posting member lines: all tables the receipts and pledges touch, read-write, closed again.
    static const LedenProfiel& Boeking();
    // The annual report's member figures: the members only, read-only, kept by the session.
    static const LedenProfiel& Jaarrapport();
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

class LedenKoppeling : public LedenStap {
public:
    LedenKoppeling();
    ~LedenKoppeling() override;

    // Opens the member database with the posting's profile (OpenLedenDatabase above). False
    // when no usable member database is linked.
    bool OpenLedenDatabase(Session& s, QWidget* parent = nullptr);
    const LedenDbInfo& info() const { return info_; }

    // Around a posting: the member database attached to the administration's connection as
    // "leden" (outside any transaction), and detached again.
    void koppel(Session& s);
    void ontkoppel(Session& s);
    bool gekoppeld() const { return gekoppeld_; }

    // The entry screen's booking date as shown ("15 mrt 2012"), read by the receipts.
    QString boekingsdatumTekst;

    QString controleer(Session& s, const std::vector<SubAdminRegel>& regels) override;
    void verwerk(Session& s, const SubAdminRegel& regel, const QString& boekingsDatum) override;

    // The lookups of the posting, on the attached database.
    bool SetCurrentLid(Session& s, const QString& lokaalNr);
    std::optional<std::int64_t> SetToezegging(Session& s, const QString& lokaalNr, int jaar, int fondsNr);
    QString GetPEKode(Session& s, const QString& lokaalNr);
    std::int64_t GetNextRecordnummer(Session& s, bool toezeggingen);

private:
    LedenDbInfo info_;
    bool gekoppeld_ = false;
    bool bankGiroUit_ = false; // LLRparticipatie: bank numbers are not written back
};

} // namespace tv::entry
