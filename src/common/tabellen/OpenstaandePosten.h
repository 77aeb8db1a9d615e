// The reader of the open items (OpenstaandePosten): invoices and credit notes still to be
// paid, or paid and kept. One row struct, a relation's items in the order of the index
// "RelNr", and the one rule that finds the item of a relation and invoice number. Every
// library reads open items through here.
#pragma once

#include "common/tabellen/Velden.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One row of OpenstaandePosten, its fields in their stored order; Null reads as "", 0 or
// false.
struct OpenstaandePostRij {
    std::int64_t rowid = 0; // the row's identity, for an action on exactly this row
    QString relnr;
    int Relsoort = 0; // 0 debtor, 1 creditor
    QString Faktuurnr;
    QString Faktuurdatum; // "yyyymmdd"
    Currency Faktuurbedrag;
    Currency BtwBedrag;
    QString Ordernr;
    Currency bedragbetaald;
    QString Betaaldatum; // "yyyymmdd"; empty while nothing was paid
    QString Betalingskenmerk;
    bool IncassoBetalingFlag = false;
    Currency AfboekingsBedrag;
    int Aanmaning = 0;
    int Rappel = 0;
    QString RappelData;
    QString Faktuurnrindex; // Faktuurnr followed by the relation kind's digit
    int IncassoStatus = 0;
    QString Acceptcode;

    // What is still to be paid; a written-off amount is not subtracted.
    Currency openBedrag() const { return Faktuurbedrag - bedragbetaald; }

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("Relsoort", r.Relsoort);
        f("Faktuurnr", r.Faktuurnr);
        f("Faktuurdatum", r.Faktuurdatum);
        f("Faktuurbedrag", r.Faktuurbedrag);
        f("BtwBedrag", r.BtwBedrag);
        f("Ordernr", r.Ordernr);
        f("bedragbetaald", r.bedragbetaald);
        f("Betaaldatum", r.Betaaldatum);
        f("Betalingskenmerk", r.Betalingskenmerk);
        f("IncassoBetalingFlag", r.IncassoBetalingFlag);
        f("AfboekingsBedrag", r.AfboekingsBedrag);
        f("Aanmaning", r.Aanmaning);
        f("Rappel", r.Rappel);
        f("RappelData", r.RappelData);
        f("Faktuurnrindex", r.Faktuurnrindex);
        f("IncassoStatus", r.IncassoStatus);
        f("Acceptcode", r.Acceptcode);
    }
};

// The items of the relation in the order of the index "RelNr" (equal numbers in the order
// they were added).
std::vector<OpenstaandePostRij> OpenstaandePostenVan(db::Database& db, const QString& relnr);
// True when the relation has an item.
bool HeeftOpenstaandePostenVan(db::Database& db, const QString& relnr);

// The relation's item of that invoice number: the first added of the relation's items whose
// invoice number equals `faktuurnr`, blanks around either number left out and without regard
// to case (as the stored text keys compare). Nothing when the relation has none. The one rule
// for "the open item of this relation and invoice": payments, the opening open items and
// invoice entry all find an item so.
std::optional<OpenstaandePostRij> OpenstaandePostVan(db::Database& db, const QString& relnr, const QString& faktuurnr);

// True when an item carries that Faktuurnrindex (the invoice number followed by the relation
// kind's digit): the number is in use for that kind.
bool BestaatFaktuurnrindex(db::Database& db, const QString& faktuurnrindex);

// The item of that row identity, or nothing when it is gone.
std::optional<OpenstaandePostRij> LeesOpenstaandePost(db::Database& db, std::int64_t rowid);

// The first added item of that invoice number, of any relation (the index "Faktuurnr").
std::optional<OpenstaandePostRij> OpenstaandePostMetFaktuurnr(db::Database& db, const QString& faktuurnr);

// The first item (in the order of the index "BetalingsKenmerk") whose payment reference is
// `kenmerk`, of any relation; paid items too.
std::optional<OpenstaandePostRij> OpenstaandePostMetKenmerk(db::Database& db, const QString& kenmerk);

// An item as a payment settles it: its relation and kind, its number and its two amounts. The
// bank matching reads a statement's items so, some 10^5 of them at a time.
struct OpenstaandePostBedragen {
    QString relnr;
    int Relsoort = 0; // 0 debtor, 1 creditor
    QString Faktuurnr;
    Currency Faktuurbedrag;
    Currency bedragbetaald;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("Relsoort", r.Relsoort);
        f("Faktuurnr", r.Faktuurnr);
        f("Faktuurbedrag", r.Faktuurbedrag);
        f("bedragbetaald", r.bedragbetaald);
    }
};
// As OpenstaandePostenVan and OpenstaandePostMetFaktuurnr, these columns only.
std::vector<OpenstaandePostBedragen> OpenstaandeBedragenVan(db::Database& db, const QString& relnr);
std::optional<OpenstaandePostBedragen> OpenstaandeBedragenMetFaktuurnr(db::Database& db, const QString& faktuurnr);
// The same look-ups for a run of many (a statement's matching): each statement prepared once.
class OpenstaandeBedragenZoeker {
public:
    explicit OpenstaandeBedragenZoeker(db::Database& db);
    // The relation's items, in place of what `uit` held.
    void van(const QString& relnr, std::vector<OpenstaandePostBedragen>& uit);
    std::optional<OpenstaandePostBedragen> metFaktuurnr(const QString& faktuurnr);

private:
    Herhaalselectie<OpenstaandePostBedragen> relatie_, faktuur_;
};

// An item as a list of open items shows it: its relation, number, date, amounts and payment
// reference.
struct OpenstaandePostRegel {
    std::int64_t rowid = 0;
    QString relnr;
    QString Faktuurnr;
    QString Faktuurdatum; // "yyyymmdd"
    Currency Faktuurbedrag;
    Currency bedragbetaald;
    QString Betalingskenmerk;
    bool kenmerkLeeg = true; // the payment reference is Null

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("Faktuurnr", r.Faktuurnr);
        f("Faktuurdatum", r.Faktuurdatum);
        f("Faktuurbedrag", r.Faktuurbedrag);
        f("bedragbetaald", r.bedragbetaald);
        f("Betalingskenmerk", r.Betalingskenmerk);
    }
};
// Where a reading of the open items stands: after the item of this relation and row identity.
struct OpenPostenPositie {
    QString relnr;
    std::int64_t rowid = 0;
    bool begin = true; // nothing read yet
};
// Which items a list takes: those still open, or those that received money (a return takes
// back of them).
enum class Postkeuze { Open, Betaald };
// The next items still open after `na`, at most `n` (fewer only at the end), in the order of
// the index "RelNr" (equal numbers in the order they were added), of the relation `relnr` or,
// when it is null, of every relation; `na` moves past them. An item is open while its amount
// and the amount paid differ in cents as shown; an overpaid item is open too, and a
// written-off amount is not looked at. With Postkeuze::Betaald the items whose amount paid is
// more than nothing in cents as shown, paid in full or in part.
std::vector<OpenstaandePostRegel> OpenPostenNa(db::Database& db, const QString* relnr, OpenPostenPositie& na, int n,
                                               Postkeuze keuze = Postkeuze::Open);

} // namespace tv::tabellen
