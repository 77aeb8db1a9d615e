/*
 * Keeps the table that ties accounts to VAT kinds and computes the return from it in two steps:
 * BerekenBTWAangifte adds up the mutations per account and per kind, and BerekenBTWVakken turns
 * the balances per kind into whole-unit boxes. The kind number is the key they share: it is the
 * position in BTWSoortTeksten, the stored BTWsoort and the index in the result arrays. Reordering
 * the captions would therefore give stored rows another meaning.
 */
#include "ledger/btwAangifte.h"

#include "platform/db/CurrencyUnits.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace tv::ledger {

const std::array<QString, AantalBTWSoorten>& BTWSoortTeksten()
{
    // A box code can occur twice, such as [1a] for the VAT at 0 and for the turnover at 7, so only
    // the whole caption identifies a kind.
    static const std::array<QString, AantalBTWSoorten> t = {
        QStringLiteral("[1a] - Afdrachtrekening hoog tarief"),
        QStringLiteral("[1b] - Afdrachtrekening laag tarief"),
        QStringLiteral("[1c] - Afdrachtrekening overige tarieven"),
        QStringLiteral("[1d] - Afdrachtrekening prive-gebruik"),
        QStringLiteral("[5b] - Voorheffingsrekening"),
        QStringLiteral("[1e] - Omzetrekening nul-tarief"),
        QStringLiteral("[1b] - Omzetrekening laag tarief"),
        QStringLiteral("[1a] - Omzetrekening hoog tarief"),
        QStringLiteral("[1c] - Omzetrekening overige tarieven"),
        QStringLiteral("[1d] - Omzetrekening prive-gebruik"),
        QStringLiteral("Egaliseringsrekening BTW"),
    };
    return t;
}

std::optional<int> GetBTWSoort(const QString& tekst)
{
    const QString t = tekst.trimmed();
    const auto& teksten = BTWSoortTeksten();
    for (int i = 0; i < AantalBTWSoorten; ++i)
        if (teksten[std::size_t(i)] == t)
            return i;
    return std::nullopt;
}

std::vector<BTWAangifteRekening> LeesBTWAangifteReknrs(db::Database& d)
{
    std::vector<BTWAangifteRekening> rijen;
    // rowid settles the order of rows that have the same account.
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, BTWsoort FROM BTWAangifteReknrs ORDER BY GrootboekReknr, rowid"));
    while (q.next()) {
        BTWAangifteRekening r;
        r.GrootboekReknr = q.value(0).toString();
        const db::Value soort = q.value(1);
        // The range is tested on the wide value before toInt32() narrows it, so a very large
        // stored number cannot end up as a valid kind.
        if (!soort.isNull() && soort.toInt() >= 0 && soort.toInt() < AantalBTWSoorten)
            r.BTWsoort = soort.toInt32();
        rijen.push_back(std::move(r));
    }
    return rijen;
}

void SaveBTWAangifteReknrs(db::Database& d, const std::vector<BTWAangifteRekening>& rijen)
{
    db::Transaction tx(d);
    d.execute(QStringLiteral("DELETE FROM BTWAangifteReknrs"), {});
    for (const auto& r : rijen) {
        // The table has just been emptied, so skipping a row removes it: an account that was read
        // with a kind out of range disappears at the next save.
        if (!r.BTWsoort)
            continue;
        d.execute(QStringLiteral("INSERT INTO BTWAangifteReknrs (GrootboekReknr, BTWsoort) VALUES (?, ?)"),
                  {r.GrootboekReknr, *r.BTWsoort});
    }
    tx.commit();
}

void DeleteBTWAangifteReknr(db::Database& d, const QString& grootboekReknr)
{
    d.execute(QStringLiteral("DELETE FROM BTWAangifteReknrs WHERE GrootboekReknr = ?"), {grootboekReknr});
}

int PeriodeWaarde(const QString& tekst)
{
    const QString t = tekst.trimmed();
    int i = 0;
    bool negatief = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negatief = t[i] == u'-';
        ++i;
    }
    int v = 0;
    // Reading stops at the first character that is no digit, so "3e" gives 3 and "abc" gives 0.
    // The limit on v ends the loop after a sixth significant digit, so "1234567" gives 123456 and
    // no length of input can overflow.
    for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9' && v < 100000; ++i)
        v = v * 10 + (t[i].unicode() - '0');
    return negatief ? -v : v;
}

BTWPeriodeFout ControleerBTWPeriode(const QString& vanaf, const QString& tm)
{
    const int v = PeriodeWaarde(vanaf);
    const int t = PeriodeWaarde(tm);
    // The range goes first: from 5 to 0 is BuitenBereik, not TmVoorVanaf. An empty box reads as 0
    // and ends here too.
    if (v < 1 || v > 12 || t < 1 || t > 12)
        return BTWPeriodeFout::BuitenBereik;
    if (t < v)
        return BTWPeriodeFout::TmVoorVanaf;
    return BTWPeriodeFout::Geen;
}

BTWAangifteResultaat BerekenBTWAangifte(db::Database& d, std::optional<BTWPeriode> periode)
{
    BTWAangifteResultaat r;
    // "D" exactly is a debit; every other code (also a lower-case "d" or none) a credit.
    auto q = d.query(QStringLiteral(
                         "SELECT a.GrootboekReknr, a.BTWsoort,"
                         " SUM(CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN m.Bedrag ELSE 0 END),"
                         " SUM(CASE WHEN m.DCKode = 'D' COLLATE BINARY THEN 0 ELSE m.Bedrag END)"
                         " FROM BTWAangifteReknrs a JOIN GrootboekMutaties m ON m.GrootboekReknr = a.GrootboekReknr"
                         " WHERE ?1 OR m.Periode BETWEEN ?2 AND ?3"
                         " GROUP BY a.GrootboekReknr"),
                     {periode ? 0 : 1, periode ? periode->vanaf : 0, periode ? periode->tm : 0});
    while (q.next()) {
        const Currency debet = q.currency(2);
        const Currency credit = q.currency(3);
        const QString reknr = q.value(0).toString();
        // This stands before the tests on the kind, because an account without a usable kind must
        // still get its own amount.
        r.perRekening[reknr] += credit - debet;
        const db::Value soort = q.value(1);
        if (soort.isNull())
            continue;
        const std::int64_t k = soort.toInt();
        if (k < 0 || k >= AantalBTWSoorten)
            continue;
        r.BTWDebet[std::size_t(k)] += debet;
        r.BTWCredit[std::size_t(k)] += credit;
    }
    // Credit counts as positive: 121.00 credit and 21.00 debit give 100.00.
    for (std::size_t k = 0; k < AantalBTWSoorten; ++k)
        r.BTWSaldo[k] = r.BTWCredit[k] - r.BTWDebet[k];
    return r;
}


BTWVakken BerekenBTWVakken(const BTWAangifteResultaat& r)
{
    const auto S = [&](int k) { return floorUnits(r.BTWSaldo[std::size_t(k)]); };
    BTWVakken v;
    // The numbers are positions in BTWSoortTeksten: 7 is the turnover and 0 the VAT of box 1a.
    // Kind 10, the last caption, goes into no box.
    v.omzet1a = S(7);
    v.btw1a = S(0);
    v.omzet1b = S(6);
    v.btw1b = S(1);
    v.omzet1c = S(8);
    v.btw1c = S(2);
    v.omzet1d = S(9);
    v.btw1d = S(3);
    v.omzet1e = S(5);
    // Adding the rounded figures makes 5a equal the sum of the boxes as shown: 10.60 and 5.70
    // count as 10 + 5 = 15, not as 16.
    v.v5a = v.btw1a + v.btw1b + v.btw1c + v.btw1d;
    // Input VAT is a debit balance; a credit balance (more corrections than VAT) lowers it.
    v.v5b = floorUnits(-r.BTWSaldo[4]);
    v.v5g = v.v5a - v.v5b;
    return v;
}

} // namespace tv::ledger
