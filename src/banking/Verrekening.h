// A payment from a bank file settled on an open invoice: the relation's balance lowered and
// its bank or giro number taken from the payer's account, the paid amount and date on the
// open item, and a Betalingen row. The bank statements and the Interpay file both post
// through here, each with its own bank-number rule and payment fields.
//
// Both match their lines by one rule first (Verrekenrun): an invoice settles once, never beyond
// its amount, and one with nothing left open settles nothing. A line matched to an invoice that
// is paid, or paid too much, waits on the suspense account; one matched to an invoice that
// earlier lines of the file pay in full too, and the part of a line beyond what is open; and the
// end of the matching asks whether to go on, naming every invoice that had received money
// before (a part-paid one keeps its line).
#pragma once

#include "banking/Telebankregel.h"
#include "common/tabellen/RelatieSchrijver.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

#include <QtCore/QString>
#include <map>
#include <optional>
#include <cstdint>
#include <vector>

namespace tv::db { class Database; }
namespace tv::common { class Session; }
namespace tv::tabellen { struct OpenstaandePostRij; }

namespace tv::banking {

// Money against the direction of the relation's kind (0 debtor, 1 creditor): paid to a debtor,
// received from a creditor. On an invoice it takes back what was paid (a return).
bool IsTerugboeking(Zijde zijde, int soort);

// An open item, as far as the matching reads it.
struct KoppelPost {
    QString relnr;
    int Relsoort = 0;
    QString Faktuurnr;
    Currency Faktuurbedrag;
    Currency bedragbetaald;
    Currency openBedrag() const { return Faktuurbedrag - bedragbetaald; }
};
KoppelPost KoppelPostVan(const tabellen::OpenstaandePostRij& p);

// An invoice a line was matched to that already received money: fully paid or paid too much
// (the line goes to the suspense account, "XXX"), or paid in part (the line keeps it).
struct AangetroffenFactuur {
    enum class Stand { Betaald, TeVeelBetaald, DeelsBetaald };
    Stand stand = Stand::Betaald;
    QString faktuurnr;
    QString relnr;
    Currency open; // Faktuurbedrag - bedragbetaald
    // True when the line goes to the suspense account.
    bool naarUitzoeken() const { return stand != Stand::DeelsBetaald; }
};

// A line whose invoice an earlier line of the file pays already: it goes to the suspense
// account (unless another open item of the relation takes it).
struct AlInAfschriftBetaald {
    int regel = 0;  // the line, from 1
    int eerder = 0; // the line that pays the invoice, from 1
    QString faktuurnr;
    QString relnr;
};

// A line matched to an invoice that cannot take all of its money: a payment of more than is
// still open of it, a return of more than was paid of it (or of an item nothing was paid of).
// What the invoice cannot take (`rest`) goes on the suspense account, the relation and the
// invoice named.
struct Uitzoekrest {
    int regel = 0; // the line, from 1
    QString faktuurnr;
    QString relnr;
    Currency bedrag; // the line's amount
    Currency rest;   // the part on the suspense account
    bool terug = false;
    // A return: the part of `rest` that its own collection or payment had put on the suspense
    // account, taken off it again; `eigen` when that line is known.
    Currency vanUitzoeken;
    bool eigen = false;
};

struct Koppeluitkomst {
    // The lines matched to an invoice with nothing left open ("XXX").
    int betaald = 0;
    // Every invoice of the list that already received money, in the order they were settled.
    std::vector<AangetroffenFactuur> facturen;
    // The lines that found an invoice an earlier line pays.
    std::vector<AlInAfschriftBetaald> dubbel;
    // The lines of which the invoice takes a part only, in the order they were settled.
    std::vector<Uitzoekrest> resten;
    bool vraagNodig() const { return !facturen.empty(); }
    // Adds an invoice that had received money.
    void meld(AangetroffenFactuur a);
};

// What the lines of the program's own collection or payment of one end-to-end id did: settled
// on their item, and put on the suspense account with the item named; and what returns of it
// took back of each. `geboekt` is false when no such line is known (not posted in this book).
struct EigenVerrekening {
    bool geboekt = false;
    Currency verrekend, uitzoeken;
    Currency terugVerrekend, terugUitzoeken;
};

// The text without the blanks at its ends, as QStringView::trimmed gives it; a text without one
// there (nearly every key the matching compares) is given back without the call.
inline QStringView Bijgesneden(QStringView v)
{
    return v.isEmpty() || (!v.front().isSpace() && !v.back().isSpace()) ? v : v.trimmed();
}

// An end-to-end id as the program's own files write it for an invoice of relation `relnr`
// ("relation/invoice"): only such an id ties a return to the line it takes back.
bool IsEigenId(const QString& eindeTotEinde, const QString& relnr);

// What this book's posted statement lines of end-to-end id `eindeTotEinde` did, for a relation
// of kind `soort` (0 debtor: the collections are money in, the returns money out; 1 creditor the
// other way round). Inside the caller's transaction.
EigenVerrekening EigenVerrekeningVan(db::Database& d, const QString& eindeTotEinde, int soort);
// The same for a run of many (a statement's matching): its statement prepared once.
class EigenVerrekeningZoeker {
public:
    explicit EigenVerrekeningZoeker(db::Database& d) : d_(d) {}
    EigenVerrekening van(const QString& eindeTotEinde, int soort);

private:
    db::Database& d_;
    std::optional<db::Query> q_;
};

// What a return took of its own line besides the item: the part that line had put on the
// suspense account (`vanUitzoeken`), and whether that line is known at all (`eigen`).
struct Terugname {
    Currency vanUitzoeken;
    bool eigen = false;
};

// The open items the lines of one file take, in the order of the lines.
class Verrekenrun {
public:
    // True while the lines before leave something of the item open (or none took it yet).
    bool vrij(const KoppelPost& p) const;
    // What is still open of the item for the next line.
    Currency nogOpen(const KoppelPost& p) const;
    // The line that took the item first (from 1; 0 for none).
    int eersteRegel(const KoppelPost& p) const;
    // Line `nr` (from 1), matched to an item that vrij() gives, for `bedrag`: takes its share
    // of what is open, never more (`deel`, when asked, tells how much); gives the item when it
    // had received money before the file (the line goes to the suspense account when
    // naarUitzoeken()).
    std::optional<AangetroffenFactuur> neem(const KoppelPost& p, Currency bedrag, int nr, Currency* deel = nullptr);
    // Line `nr`, money back of the item (a return): takes back what is paid of it, before the file
    // and by the lines before, at most `bedrag`; the part it takes back. A return of an own
    // collection or payment whose line is known (eigen() of its id `eindeTotEinde`) takes back
    // no more than that line settled on the item, less what other returns of it took back; of
    // the rest, what that line put on the suspense account comes off it (`terugname`).
    Currency neemTerug(const KoppelPost& p, Currency bedrag, int nr, const QString& eindeTotEinde = {},
                       Terugname* terugname = nullptr);
    // A return of own id `eindeTotEinde` of `bedrag` that goes to the suspense account whole: what
    // of it comes off what its own line put there.
    Terugname terugVanUitzoeken(const QString& eindeTotEinde, Currency bedrag);

    // Line `nr` settling `bedrag` on the item, money back when `terug`: the part of it the item
    // takes (neem or neemTerug), the rest being for the suspense account.
    Currency deel(const KoppelPost& p, Currency bedrag, bool terug, int nr, const QString& eindeTotEinde = {},
                  Terugname* terugname = nullptr);

    // The lines of an own end-to-end id: kent() tells whether the run knows them yet, ken() gives
    // what is posted of them before the run, onthoud() adds a line of the run that settled
    // `verrekend` on its item and put `uitzoeken` on the suspense account.
    bool kent(const QString& eindeTotEinde) const;
    void ken(const QString& eindeTotEinde, EigenVerrekening e);
    void onthoud(const QString& eindeTotEinde, Currency verrekend, Currency uitzoeken);
    // Room for the items of `regels` lines, each taking at most one.
    void reserveer(std::size_t regels);

private:
    struct Genomen {
        Currency open;
        int regel = 0;
    };
    // An item by its relation and invoice number, each trimmed, and the hash of the two.
    struct Zoeksleutel {
        QStringView relnr, faktuurnr;
        std::size_t hash = 0;
        bool operator==(const Zoeksleutel& o) const noexcept
        {
            return hash == o.hash && relnr == o.relnr && faktuurnr == o.faktuurnr;
        }
    };
    // The key of an item a line took: its two texts in the entry itself where they fit (the
    // columns hold 10 and 12 characters), else in one string beside it.
    class Sleutel {
    public:
        explicit Sleutel(const Zoeksleutel& k);
        Zoeksleutel zicht() const;

    private:
        static constexpr std::size_t Kort = 24;
        char16_t kort_[Kort] = {};
        QString lang_; // relnr and faktuurnr one after the other, when they do not fit in kort_
        std::uint32_t relnrLengte_, faktuurnrLengte_;
        std::size_t hash_;
    };
    struct Item {
        Sleutel sleutel;
        Genomen genomen;
        std::size_t hash() const { return sleutel.zicht().hash; }
        bool is(const Zoeksleutel& k) const { return sleutel.zicht() == k; }
    };
    // An end-to-end id, trimmed, and its hash.
    struct Id {
        QStringView tekst;
        std::size_t hash = 0;
    };
    struct Eigen {
        QString id;
        std::size_t idHash = 0;
        EigenVerrekening verrekening;
        std::size_t hash() const { return idHash; }
        bool is(const Id& k) const { return idHash == k.hash && QStringView(id) == k.tekst; }
    };
    // Entries kept in one array in the order added, found through a table of open addressing
    // over it: a statement's matching seeks some 10^5 items and ids, each a few times, and a
    // search looks at one place (and at the entry when the hash there is its own) instead of
    // walking a bucket's nodes. An entry's address holds until the next one is added.
    template <class Entry>
    class Tabel {
    public:
        void reserveer(std::size_t n);
        // The entry of key `k` (an Entry::is it); nullptr when there is none.
        template <class Key>
        Entry* vind(const Key& k);
        template <class Key>
        const Entry* vind(const Key& k) const
        {
            return const_cast<Tabel*>(this)->vind(k);
        }
        // An entry of a key the table does not hold yet.
        Entry& voegToe(Entry e);

    private:
        // A place: the entry (its index + 1; 0 for none) and the high half of its hash.
        struct Plaats {
            std::uint32_t entry = 0;
            std::uint32_t hash = 0;
        };
        // The table grown to `plaatsen` places (a power of 2), every entry placed again.
        void herplaats(std::size_t plaatsen);
        std::vector<Entry> entries_;
        std::vector<Plaats> plaatsen_; // at most half full
    };
    static Zoeksleutel sleutel(const KoppelPost& p);
    static Id idVan(const QString& eindeTotEinde);
    EigenVerrekening* eigen(const QString& eindeTotEinde);
    // The item's entry; nullptr when no line took it.
    Genomen* gevonden(const Zoeksleutel& k);
    const Genomen* gevonden(const Zoeksleutel& k) const { return const_cast<Verrekenrun*>(this)->gevonden(k); }
    // The item's entry, made with what is open of it and the line that takes it first when it has none.
    Genomen& genomen(const KoppelPost& p, Currency open, int nr);
    // The entry of an item that has none yet.
    Genomen& nieuw(const Zoeksleutel& k, Currency open, int nr);
    Tabel<Item> genomen_; // the items the lines took, in the order taken
    Tabel<Eigen> eigen_;  // the own ids the run knows
};

// The posting's side of the rule: each line that names an open item, taken in the file's own
// order, settles the part of it that the lines before leave (Verrekenrun), read from the items as
// the posting's transaction sees them. The bank statements and the Interpay file both post their
// lines' parts through here, so that an invoice is never paid beyond its amount, nor taken back
// below nothing, whatever order the list shows or the line detail chose.
class Boekverdeling {
public:
    explicit Boekverdeling(db::Database& d) : d_(d) {}
    // Line `nr` (from 1) of `bedrag` on the item of invoice `faktuurnr` of relation `relnr`
    // (money back when `terug`), end-to-end id `eindeTotEinde`: the part the item takes; nothing
    // when there is no such item. `terugname` as Verrekenrun::neemTerug gives it.
    std::optional<Currency> deel(const QString& relnr, const QString& faktuurnr, Currency bedrag, bool terug, int nr,
                                 const QString& eindeTotEinde = {}, Terugname* terugname = nullptr);
    // A return of relation `relnr` (kind `soort`), own id `eindeTotEinde`, that goes to the
    // suspense account whole (Verrekenrun::terugVanUitzoeken).
    Terugname terugVanUitzoeken(const QString& relnr, int soort, const QString& eindeTotEinde, Currency bedrag);
    // Line `nr` of own id `eindeTotEinde` settled `verrekend` on its item and put `uitzoeken` on
    // the suspense account (nothing for another id).
    void onthoud(const QString& relnr, const QString& eindeTotEinde, Currency verrekend, Currency uitzoeken);

private:
    db::Database& d_;
    Verrekenrun run_;
};

// Whose lines the messages speak of.
enum class Betaalbestand { Afschrift, Interpay };

// "Regel 5 betaalt factuur 20260001 van relatie 201, die regel 2 van dit afschrift al betaalt;
// regel 5 staat op de uitzoekrekening." for each such line ("van dit bestand" for Interpay).
QString AlInAfschriftBetaaldMelding(const std::vector<AlInAfschriftBetaald>& dubbel,
                                    Betaalbestand bestand = Betaalbestand::Afschrift);

// The sentence that names a line of which the invoice takes a part or nothing: "Van regel 3
// (754,25) gaat 90,20 naar factuur 435005714488 van relatie 201, wat daarvan nog openstond;
// 664,05 staat op de uitzoekrekening." (after the matching and after the posting).
QString UitzoekrestZin(const common::Session& s, const Uitzoekrest& r);
// Those sentences for each line in turn, the first 15 and how many more there are, one a line.
QString UitzoekrestZinnen(const common::Session& s, const std::vector<Uitzoekrest>& resten);
// The lines named after the matching: those whose invoice an earlier line pays, then those of
// which it takes a part; empty when there are none.
QString UitzoekMelding(const common::Session& s, const Koppeluitkomst& k,
                       Betaalbestand bestand = Betaalbestand::Afschrift);

// The question at the end of a matching that met paid invoices: the count alone.
QString BetaaldeFacturenVraag(int aantal);
// The question naming every invoice that already received money; it ends in "Weet u zeker dat
// u deze sessie van telebankieren wilt verwerken?", for Interpay "Weet u zeker dat u deze
// Interpay-gegevens wilt verwerken?".
QString BetaaldeFacturenVraag(const common::Session& s, const Koppeluitkomst& k,
                              Betaalbestand bestand = Betaalbestand::Afschrift);

// The accounts on which a bank line may settle an open item: the debtors' and creditors'
// control accounts of the settings (compared as numbers: a list may hold "1300" where the
// settings give "01300") and every account kept with a sub-administration of relations. A
// line booked on any other account (the suspense account, a cost account) settles nothing:
// the control account and the open items move together or not at all.
class Verrekenrekeningen {
public:
    explicit Verrekenrekeningen(db::Database& d);
    bool bevat(const QString& reknr);

private:
    db::Database& d_;
    double debiteuren_ = 0, crediteuren_ = 0;
    std::map<QString, bool> subadmin_;
};

// How the payer's account becomes the relation's number.
enum class BankNummerRegel {
    // The bank statements: "0" and the rest without leading zeros: 9 or 10 digits passing the
    // eleven-test to BankNr, another length to PostbankNr, 9 or 10 digits failing it nowhere;
    // "P" and a number to PostbankNr; a valid IBAN (both rules) to the field of the old number
    // it was made from (a giro number's to PostbankNr, any other to BankNr); anything else
    // nowhere.
    Telebank,
    // The Interpay file: "P" and a number to PostbankNr, otherwise the number to BankNr,
    // without the eleven-test.
    Interpay,
};

// The numbers the relation takes; a field left empty stays as it is. A derived number that is
// empty or reads 0 changes neither.
using RelatieBankNummers = tabellen::RelatieBankNummers;
RelatieBankNummers BankNummersVan(const QString& tegenrekening, BankNummerRegel regel);

// One payment to settle. `relnr` is the relation's stored number.
struct Betaling {
    QString relnr;
    int Relsoort = 0;
    QString faktuurnr;
    QString betaaldatum; // "yyyymmdd"
    Currency bedrag;
    QString tegenrekening;
    BankNummerRegel regel = BankNummerRegel::Telebank;
    // Money back (a return): the item's paid amount and the relation's balance go back by
    // `bedrag`, and the payer's numbers are not taken.
    bool terug = false;
    // The Betalingen row's own fields.
    QString boekstukNr;
    QString periodenr;
    QString dagboekcode;
    QString boekjaar;
    QString grbNrRelNrBetDatum;
};

// Settles the payment on the relation's first open item (in index order) with the invoice
// number, compared without case and blanks around; false, writing nothing, when there is no
// such item or no invoice number. Runs inside the caller's transaction; every value is bound.
bool VerrekenBetaling(db::Database& d, const Betaling& b);

} // namespace tv::banking
