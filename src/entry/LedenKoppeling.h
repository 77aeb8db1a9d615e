// The member step of a posting: it books each kind-1 sub-administration row as a receipt on
// the member's pledge in the linked member database of a sister product (Tiskel or Zorbel),
// opened through common/LedenDatabase.h.
//
// The member database is an SQLite file with the sister product's tables. At posting it is
// attached to the administration's own connection (its path bound, never spliced into SQL),
// so the receipts, pledges and bank numbers are written inside the posting's transaction:
// SQLite commits both files together or neither, a crash included (the rollback journals of
// both files and the super-journal that names them are played back on the next open).
#pragma once

#include "common/LedenDatabase.h"
#include "common/LedenSchema.h"
#include "entry/SubAdministratie.h"

#include <QtCore/QString>
#include <optional>

class QWidget;

namespace tv::entry {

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

class LedenKoppeling : public LedenStap {
public:
    LedenKoppeling();
    ~LedenKoppeling() override;

    // Opens the member database with the posting's profile (common::OpenLedenDatabase). False
    // when no usable member database is linked.
    bool OpenLedenDatabase(Session& s, QWidget* parent = nullptr);
    const common::LedenDbInfo& info() const { return info_; }
    // The names of the opened database's tables and fields.
    common::LedenSchema schema() const;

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
    common::LedenDbInfo info_;
    bool gekoppeld_ = false;
    bool bankGiroUit_ = false; // LLRparticipatie: bank numbers are not written back
};

} // namespace tv::entry
