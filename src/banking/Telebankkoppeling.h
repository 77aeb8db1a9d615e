// The matching of statement lines: every line gets the ledger account of its counter booking
// and, where it can be found, the relation and the open invoice the money belongs to.
//
// Pass 1 finds the relation by the line's counter account (an IBAN, a giro number with "P" in
// front, a bank number of 9 or 10 digits, any other length a giro number; sought without
// leading zeros); an IBAN that no relation holds names the member of the own register who
// holds it (the money still waits on the suspense account, as no relation can take it). Pass 2 finds an open invoice: first by the end-to-end id of the program's own
// collection and payment files ("relation/invoice", the relation alone, "relation/invoice-row"),
// which names the relation too, also of an account two relations share (step E; money back of
// such an item pays no invoice: when the bank marks it as a return or a reversal it takes back
// what was paid of the item ("terug"), otherwise it waits on the suspense account with the
// relation named; an item without an invoice number gives the relation alone); else by an invoice number
// the payer quoted in the structured reference or the end-to-end id (step K), else by the relation's number or the
// number groups of the description (step D), then among the relation's own invoices by the amount or its only open
// invoice (step R); an invoice that is already paid marks the line "XXX" (step X). Money against
// the relation's direction that meets an invoice so (no return of an own item) waits on the
// suspense account with the relation named: it pays nothing and takes nothing back. A line
// that finds nothing goes to the suspense account. The matching writes nothing anywhere but
// in the lines.
#pragma once

#include "banking/Afschriftregel.h"
#include "banking/Verrekening.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"

#include "platform/db/Transaction.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }
namespace tv::common { class Session; }

namespace tv::banking {

// A relation found by its bank or giro number.
struct KoppelRelatie {
    QString relnr;
    int Relsoort = 0;
};

// Where the matching looks relations and open items up. Each look-up takes the first row in
// its index's order; an empty key finds nothing.
class KoppelZoeker {
public:
    virtual ~KoppelZoeker() = default;
    virtual std::optional<KoppelRelatie> relatieMetBankNr(const QString& nummer) = 0;
    virtual std::optional<KoppelRelatie> relatieMetPostbankNr(const QString& nummer) = 0;
    // The relation's items in the order of the index on the relation number; valid until the
    // next look-up.
    virtual const std::vector<KoppelPost>& postenVanRelatie(const QString& relnr) = 0;
    // The first item of that invoice number, of any relation.
    virtual std::optional<KoppelPost> postMetFaktuurnr(const QString& faktuurnr) = 0;
    // The relation with that IBAN: by the IBAN as stored, else by the old number a Dutch IBAN
    // was made from (a bank number of 9 or 10 digits, a giro number of fewer).
    virtual std::optional<KoppelRelatie> relatieMetIban(const QString& iban);
    // The numbers of the members of the own register whose bank or giro number is that IBAN,
    // in member-number order.
    virtual QStringList ledenMetIban(const QString& iban);
    // What the posted lines of the program's own collection or payment with that end-to-end id
    // did, for a relation of kind `soort` (EigenVerrekeningVan); nothing known by default.
    virtual EigenVerrekening eigenVerrekening(const QString& eindeTotEinde, int soort);
};

// The look-ups in the administration's tables. A key longer than its field cannot be stored
// and is not sought; keys are sought trimmed. The look-ups share one read transaction, begun at
// the first of them, until sluitLeesbereik ends it (before the window lets its events run): a
// run of look-ups sees one state of the file and takes its lock once.
class DatabaseKoppelZoeker : public KoppelZoeker {
public:
    explicit DatabaseKoppelZoeker(db::Database& d);
    void sluitLeesbereik() { lezen_.reset(); }
    std::optional<KoppelRelatie> relatieMetBankNr(const QString& nummer) override;
    std::optional<KoppelRelatie> relatieMetPostbankNr(const QString& nummer) override;
    const std::vector<KoppelPost>& postenVanRelatie(const QString& relnr) override;
    std::optional<KoppelPost> postMetFaktuurnr(const QString& faktuurnr) override;
    std::optional<KoppelRelatie> relatieMetIban(const QString& iban) override;
    QStringList ledenMetIban(const QString& iban) override;
    EigenVerrekening eigenVerrekening(const QString& eindeTotEinde, int soort) override;

private:
    // Whether the bank number (`giro` false) or the giro number of any relation may hold an
    // IBAN, as this read sees the table: a text that the columns' NOCASE finds equal to an IBAN
    // begins with a letter. Where none does, relatieMetIban does not seek the IBAN as stored there:
    // it would find nothing. Asked once a read.
    bool ibanMogelijk(bool giro);
    // Whether relatieMetIban seeks `iban` as stored in that column: unless it begins with a
    // letter and the column holds no text that does.
    bool zoekIban(const QString& iban, bool giro);
    void lees()
    {
        if (!lezen_) {
            lezen_.emplace(d_);
            ibanBank_.reset();
            ibanGiro_.reset();
        }
    }
    db::Database& d_;
    std::optional<db::ReadTransaction> lezen_;
    // Each look-up's statement prepared once for the run.
    tabellen::RelatieNummerZoeker relaties_;
    tabellen::OpenstaandeBedragenZoeker posten_;
    std::vector<tabellen::OpenstaandePostBedragen> gelezen_;
    EigenVerrekeningZoeker eigen_;
    bool heeftLeden_ = false;
    std::optional<bool> ibanBank_, ibanGiro_; // ibanMogelijk of the present read
    int bankBreedte_, giroBreedte_, relnrBreedte_, faktuurnrBreedte_;
    // The last relation's items: step D and step R of one line read them both.
    QString laatsteRelnr_;
    std::vector<KoppelPost> laatstePosten_;
    bool laatsteGeldig_ = false;
};

// The "koppeling" column of a line whose payer is that member of the own register: "lid 1234".
QString LidKoppelingTekst(const QString& regnr);

// The three accounts of the settings as the lines get them: each zero-filled to the
// account-number width.
struct KoppelRekeningen {
    QString uitzoeken;
    QString debiteuren;
    QString crediteuren;
};
// Those of the settings record of the session's administration.
KoppelRekeningen KoppelRekeningenVan(common::Session& s);

// The matching's progress: a value of 0 to 100 for a bar of 200.
using Koppelvoortgang = std::function<void(int waarde)>;

// Matches every line. An invoice settles once, in the file's own order whatever order the
// list shows (Bestandsvolgorde): a line takes an open item only while the lines before it leave
// something of it open, and no more than that; the rest of it waits on the suspense account
// (Verrekenrun). A return of an own collection or payment takes back what was paid of it.
Koppeluitkomst KoppelTelebankregels(std::vector<Afschriftregel>& regels, KoppelZoeker& zoeker,
                                    const KoppelRekeningen& rekeningen, bool skg, const Koppelvoortgang& voortgang = {});

} // namespace tv::banking
