/*
 * Computes the final balance as a list of text rows with totals, in one of three presentations:
 * plain accounts, sub groupings, or accounts under their groupings. A Run reads accounts and
 * budgets in bulk, matches them in memory on a normalised account number and appends finished rows
 * to the result it was given. The plain route can pass its accounts through SubtotaalGroepen,
 * which calls back to insert subtotal blocks; the grouped routes first fill tables and then walk
 * them. The free functions at the end supply the columns and turn a finished list into display
 * rows or export lines.
 */
#include "reports/VerslagEindbalans.h"

#include "common/Kleuren.h"
#include "common/Ansi.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/UserGegevens.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "reports/Subtotaalblokken.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QtEndian>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace tv::reports {

using namespace tv::common;

namespace {

const QString Integraal = QStringLiteral("integraal");
const QString Streep = QString(14, u'-');

// The budget of an account: the debit side (cost rows) and the credit side (revenue rows).
struct Budgetsom {
    Currency debet, credit;
    bool opbrengst = false; // a revenue row counted
    // The revenue mark plays no part: revenue rows that add up to zero still count as no budget.
    bool isNul() const { return debet.isZero() && credit.isZero(); }
};

// Budgets, mutation sums and accounts meet on this key, so " 400a" and "400A" are one account. A
// lookup that skips it can miss entries.
QString Sleutel(const QString& reknr) { return reknr.trimmed().toUpper(); }

// The open fiscal year as the settings record holds it.
QString Boekjaar(Session& s)
{
    const QString jaar = tabellen::LeesUserGegevens(s.database()).Boekjaar.trimmed();
    // Without a year in the settings record, the year the session holds is used.
    return jaar.isEmpty() ? s.HuidigBoekjaar : jaar;
}

// Placeholders and values for a bound list of cost-centre codes.
QString Plaatsen(const std::vector<KostenplaatsKeuze>& k, std::vector<db::Value>& waarden)
{
    QStringList p;
    // A value is added together with its placeholder, so both stay in step: the codes 3, 0 and 7
    // give "?,?" with the values 3 and 7.
    for (const KostenplaatsKeuze& c : k) {
        if (c.code <= 0)
            continue;
        waarden.emplace_back(std::int64_t(c.code));
        p << QStringLiteral("?");
    }
    return p.join(u',');
}

// Every account's budget of the year, in one grouped read: all its rows, or only those of the
// chosen cost centres.
QHash<QString, Budgetsom> Budgetten(Session& s, const EindbalansOpties* kostenplaatsen)
{
    QHash<QString, Budgetsom> uit;
    // Codes of zero or less are left out here as in Plaatsen, so that budgets and mutations are
    // limited to the same cost centres.
    std::vector<int> codes;
    if (kostenplaatsen)
        for (const KostenplaatsKeuze& k : kostenplaatsen->kostenplaatsen)
            if (k.code > 0)
                codes.push_back(k.code);
    for (const tabellen::BudgetTotaal& r :
         tabellen::LeesBudgetTotalen(s.database(), Boekjaar(s), kostenplaatsen ? &codes : nullptr)) {
        // Amounts are added instead of assigned because several stored spellings of a number can
        // fall on one key.
        Budgetsom& b = uit[Sleutel(r.GrootboekReknr)];
        b.debet += r.kosten;
        b.credit += r.opbrengst;
        b.opbrengst = b.opbrengst || r.metOpbrengst;
    }
    return uit;
}

// The mutation sums of one account on the chosen cost centres.
struct MutatieSom {
    Currency debet, credit;
};

// One grouped sum over the mutations of the chosen cost centres, by account, read from the
// covering index. An account without a mutation there is absent; one whose mutations there
// carry another side than "D" or "C" has zeros.
QHash<QString, MutatieSom> MutatieSommen(Session& s, const EindbalansOpties& o)
{
    QHash<QString, MutatieSom> uit;
    std::vector<db::Value> waarden;
    const QString p = Plaatsen(o.kostenplaatsen, waarden);
    // Without a usable code there is nothing to select: the empty result makes kostenplaatsLus
    // list no account.
    if (p.isEmpty())
        return uit;
    // The binary comparison is case-sensitive, so a mutation marked "d" adds to neither side. The
    // text inserted for %1 holds question marks and commas only; the codes themselves are bound.
    auto q = s.database().query(QStringLiteral("SELECT GrootboekReknr, "
                                               "SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END), "
                                               "SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END) "
                                               "FROM GrootboekMutaties "
                                               "WHERE Kostenplaats IN (%1) GROUP BY GrootboekReknr")
                                    .arg(p),
                                waarden);
    while (q.next()) {
        MutatieSom& m = uit[Sleutel(q.value(0).toString())];
        m.debet += q.currency(1);
        m.credit += q.currency(2);
    }
    return uit;
}

Currency Saldo(const tabellen::RekeningSaldi& r)
{
    // Debit less credit, so a positive result is a debit balance: debit parts of 100, 50 and 0
    // against credit parts of 30, 0 and 0 give 120.
    return (r.BeginsaldoDebet + r.MutatieLopendDebet + r.MutatieCumDebet)
           - (r.BeginsaldoCredit + r.MutatieLopendCredit + r.MutatieCumCredit);
}

// The debit/credit rule: the balance whole to the debit column of the account's pair when it
// is zero or more, its absolute value to the credit column otherwise. Index 0 or 2 of the
// pair; nothing for a kind other than 0 or 1.
std::optional<std::size_t> Paar(int soortRek)
{
    if (soortRek == 0)
        return 0;
    if (soortRek == 1)
        return 2;
    return std::nullopt;
}
void VerdeelSaldo(Currency saldo, std::size_t paar, EindbalansBedragen& b)
{
    // One cell is written and the other left as it was, so b must come in with zeros. A balance of
    // -25 on pair 2 puts 25 in b[3] and leaves b[2] zero.
    if (saldo < Currency())
        b[paar + 1] = -saldo;
    else
        b[paar] = saldo;
}

// A row of the extended presentation's table (RekeningenTabel) with its place in the order.
struct UitgebreideRegel {
    int hoofdLink = 0;
    int sub = 0;
    int bezoek = 0; // the order of visiting, which breaks the tie within a sub grouping
    EindbalansBedragen bedragen{};
    bool metBedragen = false; // kind 0 or 1: number, description and amounts
    bool metBudget = false;
    bool opbrengst = false;
    int soortRek = 0;
    QString reknr, omschrijving;
};

// Carries one calculation from options to result. The totals and tables are added to without being
// cleared first, so an object serves for a single call of cmdExecute_Click. The session, options
// and result are held by reference and must outlive it.
class Run {
public:
    Run(Session& s, const EindbalansOpties& o, EindbalansResultaat& r) : s_(s), o_(o), r_(r) {}

    void cmdExecute_Click()
    {
        EindbalansLijst& l = r_.lijst;
        // These flags are set before anything else because presentatie() reads them a few lines
        // down to choose the columns.
        l.chkSubtotalen = o_.chkSubtotalen;
        l.chkHoofdSub = o_.HoofdSub;
        l.chkUitgebreid = o_.HoofdSub && o_.Uitgebreid;
        l.integraal = o_.integraal;
        for (const KostenplaatsKeuze& k : o_.kostenplaatsen)
            l.kostenplaatsen << k.tekst;
        l.eersteKolomBreedte = EindbalansKolommen(l.presentatie()).front().breedte;
        if (o_.HoofdSub) {
            // Fills the index from sub grouping to table row that both collecting methods look
            // accounts up in, so it has to run before them.
            InitVerdichtingTabellen();
            if (l.chkUitgebreid) {
                VerzamelGegevensUitgebreid();
                ToonVerdichtingUitgebreid();
            } else {
                VerzamelGegevens();
                ToonVerdichting();
            }
            return;
        }
        rekeningen_ = tabellen::LeesRekeningSaldi(s_.database());
        if (rekeningen_.empty()) {
            // An empty chart of accounts is reported through this flag alone: no rows or totals
            // follow, and the caller must test it.
            r_.rekeningschemaLeeg = true;
            return;
        }
        // Takes in every row, also those the loops skip as subtotal rows, because subtotaalBlok
        // looks up its captions here.
        for (const tabellen::RekeningSaldi& a : rekeningen_)
            omschrijvingen_.insert(a.GrootboekReknr, a.Omschrijving);
        // Width 0 switches the grouping off. The callback appends straight to the result's rows,
        // so the moment at which sub is called decides where a block lands.
        SubtotaalGroepen sub(o_.chkSubtotalen ? o_.SubTelling : 0,
                       [this](const QString& prefix, const EindbalansBedragen& som, bool leegErna) {
                           subtotaalBlok(prefix, som, leegErna);
                       });
        if (o_.integraal)
            integraleLus(sub);
        else
            kostenplaatsLus(sub);
        // The last group has no following account to close it. With no account listed this writes
        // nothing, as slotZonderRekening is left false, so totalenPlat still finds an empty list.
        if (o_.chkSubtotalen)
            sub.slot();
        totalenPlat();
    }

private:
    // ---- plain presentation

    void integraleLus(SubtotaalGroepen& sub)
    {
        const QHash<QString, Budgetsom> budgetten = Budgetten(s_, nullptr);
        for (const tabellen::RekeningSaldi& a : rekeningen_) {
            if (IsSubtotaalRegel(a.GrootboekReknr))
                continue;
            const Budgetsom b = budgetten.value(Sleutel(a.GrootboekReknr));
            // Either figure is enough to list an account: one without a balance appears as long as
            // it has a budget.
            if (a.isNul() && b.isNul())
                continue;
            rekeningRij(a, Saldo(a), b, sub);
        }
    }

    void kostenplaatsLus(SubtotaalGroepen& sub)
    {
        const QHash<QString, MutatieSom> sommen = MutatieSommen(s_, o_);
        const QHash<QString, Budgetsom> budgetten = Budgetten(s_, &o_);
        for (const tabellen::RekeningSaldi& a : rekeningen_) {
            if (IsSubtotaalRegel(a.GrootboekReknr))
                continue;
            const auto m = sommen.constFind(Sleutel(a.GrootboekReknr));
            // The mutations decide what is listed: an account with just a budget on the chosen
            // cost centres is left out, while one with 50 debit and 50 credit appears with a zero
            // balance. Opening balances play no part here.
            if (m == sommen.constEnd())
                continue;
            rekeningRij(a, m->debet - m->credit, budgetten.value(Sleutel(a.GrootboekReknr)), sub);
        }
    }

    void rekeningRij(const tabellen::RekeningSaldi& a, Currency saldo, const Budgetsom& budget, SubtotaalGroepen& sub)
    {
        EindbalansBedragen b{};
        const std::optional<std::size_t> paar = Paar(a.SoortRek);
        // An account of another kind keeps four zero balance amounts, but its budget still counts
        // in the subtotals and totals.
        if (paar)
            VerdeelSaldo(saldo, *paar, b);
        b[4] = budget.debet;
        b[5] = budget.credit;
        // Must come before the row is appended: a change of prefix makes stap write the previous
        // group's block, which belongs above this account's line.
        if (o_.chkSubtotalen && sub.actief())
            sub.stap(a.GrootboekReknr, b);
        EindbalansRij rij{EindbalansRij::Soort::Rekening, {a.GrootboekReknr, a.Omschrijving}, false, a.GrootboekReknr};
        // Both cells of the account's own pair get text, also the zero one, and the other pair
        // stays blank. Kind 1 with a balance of -25 gives two blank cells, then zero, then 25.
        for (std::size_t i = 0; i < 4; ++i)
            rij.cellen << (paar && (i == *paar || i == *paar + 1) ? bedrag(b[i]) : QString());
        rij.cellen << bedrag(b[4]) << bedrag(b[5]);
        r_.lijst.rijen.push_back(std::move(rij));
        // The plain totals add the exact amounts, whereas the grouped presentations add the
        // amounts as shown.
        for (std::size_t i = 0; i < b.size(); ++i)
            r_.totalen[i] += b[i];
    }

    void subtotaalBlok(const QString& prefix, const EindbalansBedragen& som, bool leegErna)
    {
        // Captions are stored under a number filled up with asterisks: prefix "4" with four
        // positions looks up "4***". This lookup takes the number as stored, without Sleutel.
        const QString kop = (prefix + QStringLiteral("**********")).left(s_.PositiesGrbnr);
        // The label is cut or padded to 30 characters in total. "Sub: 4 " takes 7 of them, which
        // leaves 23 for the description; an unknown caption leaves spaces.
        const QString label = (QStringLiteral("Sub: ") + prefix + u' '
                               + omschrijvingen_.value(kop).leftJustified(40, u' ', true))
                                  .leftJustified(30, u' ', true);
        r_.lijst.rijen.push_back(leeg());
        EindbalansRij rij{EindbalansRij::Soort::Subtotaal, {QStringLiteral("----->"), label}, true, {}};
        for (Currency c : som)
            rij.cellen << bedrag(c);
        r_.lijst.rijen.push_back(std::move(rij));
        if (leegErna)
            r_.lijst.rijen.push_back(leeg());
    }

    static EindbalansRij leeg()
    {
        // Eight cells: the two text columns and six amounts of the plain presentation, the one
        // that uses these rows.
        return {EindbalansRij::Soort::Leeg, QStringList(8, QString()), false, {}};
    }

    void totalenPlat()
    {
        const EindbalansBedragen& t = r_.totalen;
        for (std::size_t i = 0; i < 6; ++i)
            r_.Usertext[10 + i] = bedrag(t[i]);
        if (r_.lijst.rijen.empty()) {
            r_.afdrukbaar = false;
        } else {
            vakken0tot5();
            r_.afdrukbaar = true;
        }
        // Tested last because it overrules the branch above: a list whose six totals are all zero
        // is not offered for printing, even when it has rows.
        if (std::all_of(t.begin(), t.end(), [](Currency c) { return c.isZero(); }))
            r_.afdrukbaar = false;
    }

    void vakken0tot5()
    {
        const EindbalansBedragen& t = r_.totalen;
        for (std::size_t i = 0; i < 4; ++i)
            r_.Usertext[i] = bedrag(t[i]);
        // The result of each pair, debit less credit: 500 against 420 gives 80, and a larger
        // credit side gives a negative figure.
        r_.Usertext[4] = bedrag(t[0] - t[1]);
        r_.Usertext[5] = bedrag(t[2] - t[3]);
    }

    // ---- grouped presentations

    // The sub groupings by main grouping and the main groupings' descriptions; the table of
    // sub groupings with empty amounts.
    void InitVerdichtingTabellen()
    {
        subs_ = ledger::LeesSubverdichtingenPerHoofd(s_);
        for (const auto& [nr, oms] : ledger::LeesHoofdverdichtingen(s_))
            hoofden_.emplace(nr, oms);
        // Row i of this table belongs to subs_[i], and subIndex_ holds that same i, so subs_ must
        // keep its order from here on.
        VerdichtingTabel_.assign(subs_.size(), {});
        for (std::size_t i = 0; i < subs_.size(); ++i)
            subIndex_.emplace(subs_[i].Subverdichting, i);
    }

    // The sub grouping's accounts' amounts, into its row of the table.
    void VerzamelGegevens()
    {
        const QHash<QString, Budgetsom> budgetten = Budgetten(s_, nullptr);
        for (const tabellen::RekeningSaldi& a : tabellen::LeesRekeningSaldi(s_.database())) {
            if (a.Subverdichting == -1)
                continue;
            const auto rij = subIndex_.find(a.Subverdichting);
            // An account without a known sub grouping is dropped, so it is missing from the group
            // totals and the grand totals as well.
            if (rij == subIndex_.end())
                continue;
            EindbalansBedragen& b = VerdichtingTabel_[rij->second];
            if (const std::optional<std::size_t> paar = Paar(a.SoortRek)) {
                // Each account's balance is split before it is added, so opposite balances do not
                // cancel: accounts of 100 and -30 in one sub grouping give 100 debit and 30
                // credit, not 70 debit.
                EindbalansBedragen eigen{};
                VerdeelSaldo(Saldo(a), *paar, eigen);
                b[*paar] += eigen[*paar];
                b[*paar + 1] += eigen[*paar + 1];
            }
            const Budgetsom budget = budgetten.value(Sleutel(a.GrootboekReknr));
            b[4] += budget.debet;
            b[5] += budget.credit;
        }
    }

    // The heading text of a main grouping: its description in capitals, or the text of a
    // main grouping that is gone.
    QString hoofdTekst(int hoofdLink) const
    {
        const auto h = hoofden_.find(hoofdLink);
        return h != hoofden_.end() ? h->second.toUpper() : OnbekendeHoofdverdichting;
    }

    void ToonVerdichting()
    {
        std::optional<int> huidig;
        EindbalansBedragen groep{}, totaal{};
        for (std::size_t i = 0; i < subs_.size(); ++i) {
            const ledger::SubverdichtingRij& sub = subs_[i];
            // A new heading starts whenever the main grouping differs from the previous row's,
            // which relies on subs_ holding the sub groupings of one main grouping together.
            if (!huidig || *huidig != sub.HoofdLink) {
                if (huidig)
                    groepsSlot(groep, 7, 1, {});
                groep = {};
                r_.lijst.rijen.push_back({EindbalansRij::Soort::Hoofdkop,
                                          QStringList{hoofdTekst(sub.HoofdLink)} + QStringList(6, QString()), false, {}});
                huidig = sub.HoofdLink;
            }
            EindbalansRij rij{EindbalansRij::Soort::Subverdichting, {QStringLiteral("* ") + sub.SubOmschrijving}, false, {}};
            for (std::size_t k = 0; k < 6; ++k) {
                rij.cellen << bedrag(VerdichtingTabel_[i][k]);
                // Totals are built from the amounts as shown, so that the column adds up for the
                // reader: with two decimals shown, three times 1.004 totals 3.00 and not 3.01.
                const Currency c = getoond(VerdichtingTabel_[i][k]);
                groep[k] += c;
                totaal[k] += c;
            }
            r_.lijst.rijen.push_back(std::move(rij));
        }
        // The loop closes a group when the next one begins, so the last is closed here. Without
        // any sub grouping the list still gets a rule and a row of zeros.
        groepsSlot(groep, 7, 1, {});
        vakkenGegroepeerd(totaal);
    }

    // The rule and the totals row that close a main grouping; the amounts start at column `van`.
    void groepsSlot(const EindbalansBedragen& groep, int kolommen, int van, const QString& totaalTekst)
    {
        EindbalansRij streep{EindbalansRij::Soort::Streep, QStringList(kolommen, QString()), false, {}};
        EindbalansRij tot{EindbalansRij::Soort::Groepstotaal, QStringList(kolommen, QString()), false, {}};
        // Six cells are overwritten from van onward, so kolommen must be at least van + 6; the
        // callers pass 7 with 1 and 10 with 4.
        for (int k = 0; k < 6; ++k) {
            streep.cellen[van + k] = Streep;
            tot.cellen[van + k] = bedrag(groep[std::size_t(k)]);
        }
        // A null text means no caption. The test matters in the seven-column layout, where cell 1
        // already holds the first amount.
        if (!totaalTekst.isNull())
            tot.cellen[1] = totaalTekst;
        r_.lijst.rijen.push_back(std::move(streep));
        r_.lijst.rijen.push_back(std::move(tot));
    }

    void vakkenGegroepeerd(const EindbalansBedragen& totaal)
    {
        // Stored first because vakken0tot5 reads its figures from the result. Unlike the plain
        // list, a grouped one is marked printable whatever its totals are.
        r_.totalen = totaal;
        vakken0tot5();
        for (std::size_t i = 0; i < 6; ++i)
            r_.Usertext[10 + i] = bedrag(totaal[i]);
        r_.afdrukbaar = true;
    }

    // Every account with figures, under its main and sub grouping, in the order of the key
    // (main grouping, sub grouping, visit); the work file's records in the order of visiting.
    void VerzamelGegevensUitgebreid()
    {
        const QHash<QString, Budgetsom> budgetten = Budgetten(s_, nullptr);
        // The accounts as the index "hoofdverdichting" gives them.
        std::vector<tabellen::RekeningSaldi> rek = tabellen::LeesRekeningSaldi(s_.database());
        // The stable sort keeps accounts with the same pair in the order they were read. This
        // order fixes the visit numbers and the sequence of the records in balansDat.
        std::stable_sort(rek.begin(), rek.end(), [](const tabellen::RekeningSaldi& a, const tabellen::RekeningSaldi& b) {
            return std::pair(a.Hoofdverdichting, a.Subverdichting) < std::pair(b.Hoofdverdichting, b.Subverdichting);
        });
        for (const tabellen::RekeningSaldi& a : rek) {
            if (a.Subverdichting == -1)
                continue;
            const Budgetsom budget = budgetten.value(Sleutel(a.GrootboekReknr));
            if (a.isNul() && budget.isNul())
                continue;
            const auto sub = subIndex_.find(a.Subverdichting);
            if (sub == subIndex_.end())
                continue;
            UitgebreideRegel r;
            // The main grouping comes from the sub grouping, not from the account's own
            // Hoofdverdichting used in the sort above. The two can differ, which is why the rows
            // are sorted again below.
            r.hoofdLink = subs_[sub->second].HoofdLink;
            r.sub = a.Subverdichting;
            // The row's index in the table is its visit number, so no two rows share a sort key
            // and the later std::sort has one possible outcome.
            r.bezoek = int(RekeningenTabel_.size());
            r.soortRek = a.SoortRek;
            // A row of another kind stays in the table and the work file, but without number,
            // description or balance amounts.
            if (const std::optional<std::size_t> paar = Paar(a.SoortRek)) {
                VerdeelSaldo(Saldo(a), *paar, r.bedragen);
                r.metBedragen = true;
                r.reknr = a.GrootboekReknr;
                r.omschrijving = a.Omschrijving;
            }
            if (!budget.isNul()) {
                r.metBudget = true;
                r.opbrengst = budget.opbrengst;
                r.bedragen[4] = budget.debet;
                r.bedragen[5] = budget.credit;
            }
            // The record is made before the row is moved into the table, since the move may leave
            // its texts empty.
            r_.balansDat += BalansRecord(r);
            RekeningenTabel_.push_back(std::move(r));
        }
        // Positions are sorted instead of rows, which leaves the table in the same order as the
        // records already written.
        SorteerSleutels_.resize(RekeningenTabel_.size());
        for (std::size_t i = 0; i < SorteerSleutels_.size(); ++i)
            SorteerSleutels_[i] = i;
        std::sort(SorteerSleutels_.begin(), SorteerSleutels_.end(), [this](std::size_t x, std::size_t y) {
            const UitgebreideRegel& a = RekeningenTabel_[x];
            const UitgebreideRegel& b = RekeningenTabel_[y];
            return std::tuple(a.hoofdLink, a.sub, a.bezoek) < std::tuple(b.hoofdLink, b.sub, b.bezoek);
        });
    }

    // One record of "Balans.dat": the group key, the four balance amounts, the first character
    // of the cost budget, the revenue budget, the kind, the budget mark, the account number and
    // its description.
    QByteArray BalansRecord(const UitgebreideRegel& r) const
    {
        QByteArray uit;
        // The fields add up to 6 + 4 * 8 + 1 + 8 + 1 + 1 + 8 + 30 = 87 bytes, provided NaarAnsi
        // gives one byte per character.
        uit.reserve(BalansRecordLengte);
        // Cuts long text and pads short text, so that the fields after it keep their place in the
        // record.
        auto tekst = [&](const QString& t, int breedte) { uit += NaarAnsi(t.left(breedte).leftJustified(breedte, u' ')); };
        auto geld = [&](Currency c) {
            char b[8];
            // The raw scaled integer is written in a fixed byte order, so the record does not
            // depend on the machine.
            qToLittleEndian<qint64>(c.raw(), b);
            uit.append(b, 8);
        };
        tekst(PadLeftZeros(r.hoofdLink, 3) + PadLeftZeros(r.sub, 3), 6);
        for (std::size_t i = 0; i < 4; ++i)
            geld(r.bedragen[i]);
        QString kosten;
        // The first digit of the whole units: 1234.50 has raw value 12345000, which gives 1234 and
        // then "1". Negatives are tested separately because -0.50 would divide to 0 and lose its
        // sign. Without a budget the field is a space.
        if (r.metBudget)
            kosten = r.bedragen[4] < Currency() ? QStringLiteral("-")
                                                : QString::number(r.bedragen[4].raw() / 10000).left(1);
        tekst(kosten, 1);
        geld(r.bedragen[5]);
        tekst(QString::number(r.soortRek), 1);
        // "W" marks a budget in which a revenue row counted, "O" another budget, and "X" none.
        tekst(r.metBudget ? (r.opbrengst ? QStringLiteral("W") : QStringLiteral("O")) : QStringLiteral("X"), 1);
        tekst(r.reknr, 8);
        tekst(r.omschrijving, 30);
        return uit;
    }

    void ToonVerdichtingUitgebreid()
    {
        std::optional<int> huidig;
        QString huidigeTekst, vorigeSub;
        EindbalansBedragen groep{}, totaal{};
        std::unordered_map<int, QString> subTekst;
        for (const ledger::SubverdichtingRij& s : subs_)
            subTekst.emplace(s.Subverdichting, s.SubOmschrijving);
        // Walks the sorted positions, so the rows of one main grouping follow each other and each
        // change of hoofdLink closes a group.
        for (std::size_t i : SorteerSleutels_) {
            const UitgebreideRegel& r = RekeningenTabel_[i];
            if (!huidig || *huidig != r.hoofdLink) {
                if (huidig)
                    groepsSlot(groep, 10, 4, QStringLiteral("Totaaltelling ") + huidigeTekst);
                groep = {};
                huidigeTekst = hoofdTekst(r.hoofdLink);
                r_.lijst.rijen.push_back(
                    {EindbalansRij::Soort::Hoofdkop, QStringList{huidigeTekst} + QStringList(9, QString()), false, {}});
                huidig = r.hoofdLink;
            }
            EindbalansRij rij{EindbalansRij::Soort::UitgebreideRekening, QStringList(4, QString()), false, r.reknr};
            const QString subOms = subTekst[r.sub];
            // The description is written in the first of successive rows that share it and left
            // blank in the others; the comparison is on the text, not on the number.
            if (subOms != vorigeSub) {
                rij.cellen[1] = subOms;
                vorigeSub = subOms;
            }
            rij.cellen[2] = r.reknr;
            rij.cellen[3] = r.omschrijving;
            for (std::size_t k = 0; k < 6; ++k) {
                rij.cellen << bedrag(r.bedragen[k]);
                const Currency c = getoond(r.bedragen[k]);
                groep[k] += c;
                totaal[k] += c;
            }
            r_.lijst.rijen.push_back(std::move(rij));
        }
        groepsSlot(groep, 10, 4, QStringLiteral("Totaaltelling ") + huidigeTekst);
        vakkenGegroepeerd(totaal);
    }

    // The shown text of an amount, and that text read back; a run shows the same amounts (zero
    // above all) many times, so each is made once.
    QString bedrag(Currency c)
    {
        // The key is the raw integer, so amounts that differ only beyond the shown decimals have
        // separate entries with the same text.
        auto i = teksten_.find(c.raw());
        if (i == teksten_.end())
            i = teksten_.insert(c.raw(), FormatBedrag(s_, c));
        return *i;
    }
    Currency getoond(Currency c)
    {
        auto i = getoond_.find(c.raw());
        // Goes through bedrag, so the value is exactly what the row displays; text that cannot be
        // read back counts as zero.
        if (i == getoond_.end())
            i = getoond_.insert(c.raw(), LeesBedrag(s_, bedrag(c)).value_or(Currency()));
        return *i;
    }

    Session& s_;
    const EindbalansOpties& o_;
    EindbalansResultaat& r_;
    std::vector<tabellen::RekeningSaldi> rekeningen_;
    QHash<QString, QString> omschrijvingen_;
    std::vector<ledger::SubverdichtingRij> subs_;
    std::unordered_map<int, QString> hoofden_;
    std::unordered_map<int, std::size_t> subIndex_;
    std::vector<EindbalansBedragen> VerdichtingTabel_;
    std::vector<UitgebreideRegel> RekeningenTabel_;
    std::vector<std::size_t> SorteerSleutels_;
    QHash<qint64, QString> teksten_;
    QHash<qint64, Currency> getoond_;
};

} // namespace

EindbalansPresentatie EindbalansOpties::presentatie() const
{
    // Uitgebreid has no effect unless HoofdSub is set as well.
    if (!HoofdSub)
        return EindbalansPresentatie::Plat;
    return Uitgebreid ? EindbalansPresentatie::Uitgebreid : EindbalansPresentatie::Gegroepeerd;
}

EindbalansPresentatie EindbalansLijst::presentatie() const
{
    // Tested first without looking at chkHoofdSub; cmdExecute_Click sets this flag only when
    // grouping is on.
    if (chkUitgebreid)
        return EindbalansPresentatie::Uitgebreid;
    return chkHoofdSub ? EindbalansPresentatie::Gegroepeerd : EindbalansPresentatie::Plat;
}

QString EindbalansLijst::KostenplaatsOmschrijving() const
{
    return integraal ? Integraal : kostenplaatsen.join(QStringLiteral(", "));
}

std::vector<common::LijstKolom> EindbalansKolommen(EindbalansPresentatie p)
{
    std::vector<common::LijstKolom> k;
    // The text columns here and the six amounts below make 8, 7 or 10 columns. The rows are built
    // cell by cell to these counts, so a column added here needs a cell in every row type of that
    // presentation.
    switch (p) {
    case EindbalansPresentatie::Plat:
        k = {{QStringLiteral("Reknr."), 800}, {.kop = QStringLiteral("Omschrijving"), .breedte = 1800, .naarInhoud = true}};
        break;
    case EindbalansPresentatie::Gegroepeerd:
        k = {{QStringLiteral("Hoofd/subverd."), 2600}};
        break;
    case EindbalansPresentatie::Uitgebreid:
        k = {{QStringLiteral("Hoofdverdichting"), 1800},
             {QStringLiteral("Subverdichting"), 1800},
             {QStringLiteral("Grbnr."), 1000},
             {.kop = QStringLiteral("Omschrijving"), .breedte = 1800, .naarInhoud = true}};
        break;
    }
    for (int i = 0; i < 3; ++i) {
        k.push_back({QStringLiteral("Debet"), 1163, true});
        k.push_back({QStringLiteral("Credit"), 1163, true});
    }
    return k;
}

QString EindbalansBandkop()
{
    // Only spaces position the three captions, so a longer caption shifts the ones after it.
    return QString(74, u' ') + QStringLiteral("- EINDBALANS -") + QString(27, u' ') + QStringLiteral("- VERLIES/WINST -")
           + QString(22, u' ') + QStringLiteral("- BUDGETGEGEVENS -");
}

EindbalansResultaat BerekenEindbalans(Session& s, const EindbalansOpties& opties)
{
    EindbalansResultaat r;
    Run(s, opties, r).cmdExecute_Click();
    return r;
}

QString BalansDatPad(const Session& s)
{
    return BestandPad(s.DataPad, QStringLiteral("Balans.dat"));
}

void VerwijderBalansDat(const Session& s)
{
    const QString pad = BestaandBestandPad(s.DataPad, QStringLiteral("Balans.dat"));
    // An empty path means there is no such file and nothing to remove; the outcome of the removal
    // is not reported.
    if (!pad.isEmpty())
        QFile::remove(pad);
}

std::vector<common::LijstRij> EindbalansLijstRijen(const EindbalansLijst& lijst)
{
    std::vector<common::LijstRij> uit;
    uit.reserve(lijst.rijen.size());
    for (const EindbalansRij& r : lijst.rijen) {
        common::LijstRij rij;
        rij.cellen.reserve(std::size_t(r.cellen.size()));
        // A blank cell becomes a default value instead of an empty text.
        for (const QString& c : r.cellen)
            rij.cellen.push_back(c.isEmpty() ? common::LijstWaarde() : common::LijstWaarde::tekst(c));
        rij.tag = r.rekening;
        if (r.rood)
            rij.kleur = Kleuren::Rood;
        uit.push_back(std::move(rij));
    }
    return uit;
}

std::vector<QStringList> EindbalansExportRegels(const EindbalansLijst& lijst, const std::array<QString, 6>& totalen)
{
    const QStringList a{QStringLiteral("Balans-debet"), QStringLiteral("Balans-credit"), QStringLiteral("V&W-debet"),
                        QStringLiteral("v&w-credit"),   QStringLiteral("Budget-debet"),  QStringLiteral("Budget-credit")};
    // The label fills the first column, and the empty cells added per presentation bring the
    // totals under the amount columns: one for plain, none for grouped, three for extended.
    QStringList kop, tot{QStringLiteral("Totaal telling")};
    switch (lijst.presentatie()) {
    case EindbalansPresentatie::Plat:
        kop = QStringList{QStringLiteral("Grootboekreknr."), QStringLiteral("Omschrijving")} + a;
        tot << QString();
        break;
    case EindbalansPresentatie::Gegroepeerd:
        kop = QStringList{QStringLiteral("Hoofd/subverdichting")} + a;
        break;
    case EindbalansPresentatie::Uitgebreid:
        kop = QStringList{QStringLiteral("Hoofdverdichting"), QStringLiteral("Subverdichting"),
                          QStringLiteral("Grootboekreknr."), QStringLiteral("Omschrijving")}
              + a;
        tot << QString() << QString() << QString();
        break;
    }
    for (const QString& t : totalen)
        tot << t;
    std::vector<QStringList> uit{kop};
    // Room for the rows plus three lines: the header, the blank line and the totals.
    uit.reserve(lijst.rijen.size() + 3);
    const int n = int(kop.size());
    for (const EindbalansRij& r : lijst.rijen) {
        // Each line is cut or filled to the width of the header, so every exported row has the
        // same number of fields.
        QStringList l = r.cellen.mid(0, n);
        while (l.size() < n)
            l << QString();
        uit.push_back(std::move(l));
    }
    uit.push_back(QStringList(n, QString()));
    uit.push_back(tot);
    return uit;
}

} // namespace tv::reports
