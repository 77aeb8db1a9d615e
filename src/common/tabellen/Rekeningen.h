// The reader of the chart of accounts (RekeningSchema): one row struct, the reads by account
// number and of the list, the narrow reads of the lists and totalling reports, and the text
// "1300 - Debiteuren" of an account. Every library reads accounts through here; the shared
// recordset is kept only where a screen hands "the current account" on.
#pragma once

#include "common/tabellen/Velden.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// The account's number, description, kind and groupings, the first fields of its row, and
// the six balance fields, in their stored order, for the field lists of the rows below.
template <class R, class F>
void rekeningKopVelden(R& r, F&& f)
{
    f("GrootboekReknr", r.GrootboekReknr);
    f("Omschrijving", r.Omschrijving);
    f("SoortRek", r.SoortRek);
    f("Hoofdverdichting", r.Hoofdverdichting);
    f("Subverdichting", r.Subverdichting);
}

template <class R, class F>
void saldoVelden(R& r, F&& f)
{
    f("BeginsaldoDebet", r.BeginsaldoDebet);
    f("BeginsaldoCredit", r.BeginsaldoCredit);
    f("MutatieCumDebet", r.MutatieCumDebet);
    f("MutatieCumCredit", r.MutatieCumCredit);
    f("MutatieLopendDebet", r.MutatieLopendDebet);
    f("MutatieLopendCredit", r.MutatieLopendCredit);
}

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

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        rekeningKopVelden(r, f);
        f("BTWKODE", r.BTWKODE);
        f("BTWRekening", r.BTWRekening);
        f("BTWTeVorderen", r.BTWTeVorderen);
        f("BTWVoorheffing", r.BTWVoorheffing);
        f("Kostenplaats", r.Kostenplaats);
        f("LiquiditeitsRekening", r.LiquiditeitsRekening);
        f("MutatieVerdichting", r.MutatieVerdichting);
        f("BoekingsTeken", r.BoekingsTeken);
        f("DCpresentatie", r.DCpresentatie);
        saldoVelden(r, f);
        f("MutatieDatum", r.MutatieDatum);
        f("SubAdmin", r.SubAdmin);
        f("SubadminPlus", r.SubadminPlus);
        f("SubAdminLeden", r.SubAdminLeden);
        f("HoofdSubReknr", r.HoofdSubReknr);
        f("pknnr", r.pknnr);
    }
};

// The account of that number; nothing for an empty number or one that is not there. A field
// the administration lacks never fails the read (see `afwezig`).
std::optional<RekeningRij> LeesRekening(db::Database& d, const QString& grootboekReknr);

// The first account that is no subtotal line, in the order of the index "Omschrijving", whose
// description equals `omschrijving` without regard to case and to blanks around either (a
// list shows the descriptions trimmed); nothing when there is none.
std::optional<RekeningRij> LeesRekeningMetOmschrijving(db::Database& d, const QString& omschrijving);

// The description of the account of that number as it is stored (blanks kept); nothing for
// an empty number or one that is not there. Reads that field only.
std::optional<QString> LeesRekeningOmschrijving(db::Database& d, const QString& grootboekReknr);

enum class RekeningVolgorde {
    Nummer,        // by account number (index PrimaryKey)
    Omschrijving,  // by description without regard to case, then by number
    HoofdSubReknr, // by grouping key, equal keys as added (index HoofdSubReknr)
    Pknnr,         // by PKN number, then by account number (index PKNNr)
};
// Subtotal lines (the rule of common/Subtotaalregel.h): with them, without them, or only them.
enum class Subtotaalregels { Ook, Zonder, Alleen };
// The accounts in that order, with, without or only the subtotal lines.
std::vector<RekeningRij> LeesRekeningen(db::Database& d, RekeningVolgorde volgorde = RekeningVolgorde::Nummer,
                                        Subtotaalregels subtotalen = Subtotaalregels::Ook);

// The number and description of an account: all an account box lists.
struct RekeningNaam {
    QString GrootboekReknr;
    QString Omschrijving;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("GrootboekReknr", r.GrootboekReknr);
        f("Omschrijving", r.Omschrijving);
    }
};
// The numbers and descriptions of the accounts in that order, read by themselves (the lists
// of the entry screens read nothing else of 10^4 accounts) and handed to `elk` one at a time
// as they are read.
void LeesRekeningNamen(db::Database& d, RekeningVolgorde volgorde, Subtotaalregels subtotalen,
                       const std::function<void(RekeningNaam&&)>& elk);

// The balances of every account (subtotal lines included) in account order: the reports that
// total the chart (the trial balance, the balance list) read only these fields.
struct RekeningSaldi {
    std::int64_t rowid = 0; // the row's identity, for a write of exactly this row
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

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        rekeningKopVelden(r, f);
        saldoVelden(r, f);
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

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("GrootboekReknr", r.GrootboekReknr);
        f("pknnr", r.pknnr);
        saldoVelden(r, f);
    }
};
std::vector<PknRekening> LeesPknRekeningen(db::Database& d);

// Every account's number and rubric ("" for a Null one), in account order: what the annual
// report's check of the rubrics against the PKN scheme reads.
struct RekeningRubriek {
    QString GrootboekReknr;
    QString pknnr;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("GrootboekReknr", r.GrootboekReknr);
        f("pknnr", r.pknnr);
    }
};
std::vector<RekeningRubriek> LeesRekeningRubrieken(db::Database& d);

// The description of the account of that number, trimmed; `onbekend` when there is no such
// account.
QString RekeningOmschrijving(db::Database& d, const QString& grootboekReknr,
                             const QString& onbekend = QStringLiteral("(n/a)"));
// An account as the lists and headings show it: "1300 - Debiteuren".
QString RekeningTekst(const QString& grootboekReknr, const QString& omschrijving);
// The same for an account read by its number (RekeningOmschrijving): "1300 - Debiteuren", or
// "9999 - (n/a)" when there is no such account.
QString RekeningTekst(db::Database& d, const QString& grootboekReknr, const QString& onbekend = QStringLiteral("(n/a)"));

} // namespace tv::tabellen
