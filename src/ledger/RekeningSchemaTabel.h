// The reader of the chart of accounts (RekeningSchema): one row struct and the reads by
// account number and of the list. Every screen and rule reads accounts through here; the
// shared recordset is kept only where a screen hands "the current account" on.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::ledger {

// One RekeningSchema row, its fields in their stored order.
struct RekeningRij {
    QString GrootboekReknr;
    QString Omschrijving;
    int SoortRek = -1;         // 0 balance account, 1 profit and loss, -1 a subtotal line
    int Hoofdverdichting = -1;
    int Subverdichting = -1;
    int BTWKODE = -1;          // -1: no VAT code (a stored empty value reads as -1 too)
    bool BTWRekening = false, BTWTeVorderen = false, BTWVoorheffing = false;
    bool Kostenplaats = false, LiquiditeitsRekening = false, MutatieVerdichting = false;
    QString BoekingsTeken, DCpresentatie;
    Currency BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet,
        MutatieLopendCredit;
    QString MutatieDatum; // "yyyymmdd"
    bool SubAdmin = false, SubadminPlus = false, SubAdminLeden = false;
    QString HoofdSubReknr, pknnr;

    // The fields this administration lacks (one made by an older version); they keep the
    // defaults above.
    QStringList afwezig;

    bool heeftSubAdmin() const { return SubAdmin || SubAdminLeden || SubadminPlus; }
    // Fails as a read of that field would (db::DbError NoSuchField) when one of `velden` is
    // absent: for the rules that cannot go on without them.
    void vereis(std::initializer_list<const char*> velden) const;
};

// The account of that number; nothing for an empty number or one that is not there. A field
// the administration lacks never fails the read (see `afwezig`).
std::optional<RekeningRij> LeesRekening(db::Database& d, const QString& grootboekReknr);

enum class RekeningVolgorde {
    Nummer,       // by account number (index PrimaryKey)
    Omschrijving, // by description without regard to case, then by number
};
enum class Subtotaalregels { Ook, Zonder, Alleen };
// The accounts in that order, with, without or only the subtotal lines.
std::vector<RekeningRij> LeesRekeningen(db::Database& d, RekeningVolgorde volgorde = RekeningVolgorde::Nummer,
                                        Subtotaalregels subtotalen = Subtotaalregels::Ook);

// The number of rows of the chart, subtotal lines included (to size a list or a progress bar).
std::int64_t AantalRekeningen(db::Database& d);

// The number and description of an account: all an account box lists.
struct RekeningNaam {
    QString GrootboekReknr;
    QString Omschrijving;
};
// The numbers and descriptions of the accounts in that order, read by themselves (the lists
// of the entry screens read nothing else of 10^4 accounts) and handed to `elk` one at a time
// as they are read.
void LeesRekeningNamen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen,
                       const std::function<void(RekeningNaam&&)>& elk);

// The balances of every account (subtotal lines included) in account order: the reports that
// total the chart (the trial balance, the balance list) read only these fields.
struct RekeningSaldi {
    QString GrootboekReknr;
    QString Omschrijving;
    int SoortRek = -1; // as in RekeningRij
    int Hoofdverdichting = -1;
    int Subverdichting = -1;
    Currency BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet,
        MutatieLopendCredit;
    bool isNul() const
    {
        return BeginsaldoDebet.isZero() && BeginsaldoCredit.isZero() && MutatieCumDebet.isZero()
               && MutatieCumCredit.isZero() && MutatieLopendDebet.isZero() && MutatieLopendCredit.isZero();
    }
};
std::vector<RekeningSaldi> LeesRekeningSaldi(db::Database& d);

// The accounts that carry a PKN rubric (pknnr not empty after trimming blanks), in the order of
// the index PKNNr (the rubric, then the account), with their balances: the annual report's
// import reads this year's chart and last year's through here. A chart without the field
// pknnr fails the read (db::DbError).
struct PknRekening {
    QString GrootboekReknr;
    QString pknnr; // as stored
    Currency BeginsaldoDebet, BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet,
        MutatieLopendCredit;
};
std::vector<PknRekening> LeesPknRekeningen(db::Database& d);

// Every account's number and rubric (nothing for a Null rubric), in account order: what the
// annual report's check of the rubrics against the PKN scheme reads.
struct RekeningRubriek {
    QString GrootboekReknr;
    std::optional<QString> pknnr;
};
std::vector<RekeningRubriek> LeesRekeningRubrieken(db::Database& d);

} // namespace tv::ledger
