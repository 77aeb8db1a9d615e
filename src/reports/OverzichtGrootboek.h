// The ledger overview: the rules of its selection screen, the hand-over to the on-screen
// recap, and the one walk over the ledger mutations that the compressed overview and the
// recap share (start by sort order, range stop, period and cost-centre filters), plus the
// facts the ledger cards read per account. No widget here.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db {
class Database;
class Query;
} // namespace tv::db

namespace tv::reports {

using common::Session;

// The sort orders of the overview, by their position in the list.
enum Sorteervolgorde : int {
    GeenSortering = -1,
    SorteerGrootboeknummer = 0,
    SorteerBoekstuknummer = 1,
    SorteerDagboekkode = 2,
    SorteerPeriode = 3,
};
QStringList SorteerKeuzes();   // "Grootboeknummer", "Boekstuknummer", "Dagboekkode", "Periode"
QStringList UitvoerKeuzes();   // "Printer", "Beeldscherm"
QStringList OverzichtLayouts(); // the five layouts of the print dialog

// The maximum length of the range fields for the sort order; nothing with no sort order
// (the fields keep the length they have).
std::optional<int> BereikLengte(const Session& s, int sorteer);
// The text a range field holds after it is left: its whole-number value zero-filled to the
// width of the sort order (empty when the number is wider); unchanged with no sort order.
QString VulBereikVeld(const Session& s, int sorteer, const QString& tekst);
// True when the to-value is below the from-value (their numeric values).
bool OnlogischeKeuze(const QString& van, const QString& tm);
// "Subtotalen op 3 positie(s)."
QString SubtotaalTekst(int positie);

// The selection of the screen as a run reads it.
struct OverzichtSelectie {
    int sorteer = GeenSortering;
    bool bereik = false;
    QString van, tm; // the range fields as they stand
    bool kostenplaats = false;
    std::optional<int> kostenplaatsCode; // the chosen cost centre; nothing when none is chosen
    QString kostenplaatsTekst;
    bool periode = false;
    QString periodeVan, periodeTm;
};

// The hand-over of "Beeldscherm" in DialoogVelden 0 to 6 and 10 (entries 0 to 6 emptied first).
void VulDialoogVelden(Session& s, const OverzichtSelectie& sel, bool subtotalen, int uitvoer);
// The recap's selection: the flags and sort order from DialoogVelden 1 to 4 and 10, the
// texts from the overview screen.
OverzichtSelectie RecapSelectie(const Session& s, const OverzichtSelectie& scherm);

// One ledger mutation as the overview reads it.
struct OverzichtMutatie {
    std::int64_t rowid = 0;
    QString GrootboekReknr;
    int Kostenplaats = -1;
    int Periode = 0;
    int DagboekKode = 0;
    QString BoekstukNr;
    QString BoekingsDatum;
    std::optional<QString> Omschrijving;
    QString DCKode;
    Currency Bedrag;
    std::optional<QString> RelatieNr;
    std::optional<QString> Faktuurnr;
    QString GrbrekBoekdatum;
};
// "4100-03"; "4100-00" for a mutation without a cost centre.
QString RekeningMetKostenplaats(const OverzichtMutatie& m);

// The walk over the mutations in the order of the chosen sort order: from its start, ending
// at the first mutation outside the range, skipping those outside the period or of another
// cost centre. One statement, read as it goes.
class MutatieSelectie {
public:
    // `kostenplaatsCode` is the code the cost-centre filter compares; nothing lets no
    // mutation through.
    MutatieSelectie(db::Database& d, const OverzichtSelectie& sel);
    ~MutatieSelectie();
    MutatieSelectie(const MutatieSelectie&) = delete;
    MutatieSelectie& operator=(const MutatieSelectie&) = delete;

    // False when the start sought for the from-value finds no mutation ("niets gevonden").
    bool gevonden() const { return gevonden_; }
    // The next mutation that passes, or nothing at the end of the walk.
    std::optional<OverzichtMutatie> volgende();
    // Rows read so far, and the rows of the table (for the progress).
    std::int64_t gelezen() const { return gelezen_; }
    std::int64_t totaal() const { return totaal_; }

private:
    bool binnenBereik(const OverzichtMutatie& m) const;
    OverzichtSelectie sel_;
    std::unique_ptr<db::Query> q_;
    std::optional<OverzichtMutatie> eerste_;
    bool gevonden_ = true;
    bool klaar_ = false;
    double perVan_ = 0, perTm_ = 0, tmGetal_ = 0;
    QString van_, tm_;
    std::int64_t gelezen_ = 0, totaal_ = 0;
};

// The message when the start finds nothing.
inline const QString NietsGevonden = QStringLiteral("Er is op basis van de ingevoerde gegevens niets gevonden!");
inline const QString SorteervolgordeOntbreekt = QStringLiteral("U dient de sorteervolgorde nog te bepalen...");
inline const QString UitvoerOntbreekt = QStringLiteral("U dient de wijze van uitvoer nog te bepalen...");
inline const QString OnlogischeKeuzeMelding = QStringLiteral("Onlogische keuze - opnieuw s.v.p.");

// ---- the ledger cards

// What a card's mutation walk meets, in the order of the account-date key from the card's
// seek position: an own mutation that passes the period selection, or a mutation of another
// account that passes it (which only makes the page check run).
struct KaartStap {
    bool eigen = true;
    OverzichtMutatie m; // own mutations only
};
struct PeriodeFilter {
    bool aan = false;
    double van = 0, tm = 0;
    bool laat(int periode) const { return !aan || (van <= periode && periode <= tm); }
};

// The facts a card walk needs that rows of other accounts give, made once per run: where
// the last mutations of the two accounts whose last mutation (that passes the period
// selection) stands highest in the key are, found in two seeks whatever the book's size.
class KaartFeiten {
public:
    KaartFeiten(db::Database& d, const PeriodeFilter& f);
    // True when a mutation of another account that passes the period filter has a key at or
    // after `sleutel`.
    bool vreemdeNa(const QString& reknr, const QString& sleutel) const;

private:
    struct Max {
        QString reknr, sleutel;
    };
    Max eerste_, tweede_;
};

// The steps of one card's walk, computed from the account's own rows: the same page checks
// and lines as reading every row from the seek position to the end of the table. Each step
// goes to `stap` as soon as it is read, so that a card begins to draw whatever the account
// holds; the rows are read in parts of `deel` rows, and `tussendoor` (may be empty) runs between
// two parts, where no statement is running (a run's progress may end its read there).
using KaartStapper = std::function<void(KaartStap&&)>;
inline constexpr int KaartDeel = 1024;
void KaartStappen(db::Database& d, const KaartFeiten& feiten, const QString& reknr, bool verdicht,
                  const PeriodeFilter& f, const KaartStapper& stap, const std::function<void()>& tussendoor = {},
                  int deel = KaartDeel);

// The columns the overview reads.
extern const char* const OverzichtMutatieVelden;
OverzichtMutatie LeesOverzichtMutatie(const db::Query& q);

// Whether the account has a mutation of the cost centre, and one in the period range.
bool HeeftKostenplaatsMutatie(db::Database& d, const QString& reknr, int code);
bool HeeftPeriodeMutatie(db::Database& d, const QString& reknr, const PeriodeFilter& f);

// The budget row 3 of a card shows: nothing when no row is found ("n/a").
std::optional<Currency> KaartBudget(db::Database& d, const QString& reknr, std::optional<int> kostenplaatsCode,
                                    const QString& boekjaar);
// "50,0 %": the realisation of the balance against the budget.
QString RealisatieTekst(const Session& s, Currency saldo, std::optional<Currency> budget);

} // namespace tv::reports
