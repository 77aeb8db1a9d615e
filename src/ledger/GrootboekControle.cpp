/*
 * Recomputes account balances from GrootboekMutaties, compares them with the six balance fields
 * stored in RekeningSchema, and rewrites those fields or prints the differences. One aggregate
 * query fills a map keyed by trimmed account number, and both the check and BrengSaldiInLijn look
 * up the chart rows in it. Both first collect the rows to rewrite and run the updates after the
 * reading loop, with sums, reading and updates in one transaction. The report calculates nothing:
 * it prints the differences that its caller has put in its list beforehand.
 */
#include "ledger/GrootboekControle.h"

#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QHash>

#include <algorithm>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// A CASE without ELSE gives NULL, which SUM skips; COALESCE turns a group without matching rows
// into 0. COLLATE BINARY keeps the comparison case-sensitive, so a "d" counts on neither side. The
// period-0 sums are part of the first two sums, not an addition to them. sommenMap reads the
// columns by position.
const QString SommenSql = QStringLiteral(
    "SELECT GrootboekReknr,"
    " COALESCE(SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'D' COLLATE BINARY AND Periode = 0 THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'C' COLLATE BINARY AND Periode = 0 THEN Bedrag END), 0)"
    " FROM GrootboekMutaties GROUP BY GrootboekReknr");

QHash<QString, MutatieSommen> sommenMap(db::Database& d)
{
    QHash<QString, MutatieSommen> m;
    auto q = d.query(SommenSql);
    while (q.next()) {
        // Adding instead of assigning matters when two groups differ in surrounding blanks: "1000"
        // and "1000 " are separate groups in the query but share one key here.
        MutatieSommen& t = m[q.value(0).toString().trimmed()];
        t.debet += q.currency(1);
        t.credit += q.currency(2);
        t.beginDebet += q.currency(3);
        t.beginCredit += q.currency(4);
    }
    return m;
}

} // namespace

std::vector<std::pair<QString, MutatieSommen>> MutatieSommenPerRekening(Session& s)
{
    const auto m = sommenMap(s.database());
    std::vector<std::pair<QString, MutatieSommen>> v;
    v.reserve(m.size());
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        v.emplace_back(it.key(), it.value());
    // QHash iterates in no defined order, so the list is sorted here. The numbers compare as text:
    // "10" comes before "9".
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

GrootboekControleResultaat ControleerGrootboek(Session& s, bool corrigeren, const std::function<void(int)>& voortgang)
{
    return ControleerGrootboek(s.database(), corrigeren, voortgang);
}

// Compares net balances only. Stored debit 100 + 0 + 50 less credit 0 + 20 + 0 gives 130;
// mutations of 150 debit and 30 credit give 120, so the account is reported with a difference of
// -10. An account with a wrong opening balance but the right net counts as correct and is not
// rewritten here; BrengSaldiInLijn does catch that case.
GrootboekControleResultaat ControleerGrootboek(db::Database& d, bool corrigeren, const std::function<void(int)>& voortgang)
{
    GrootboekControleResultaat r;
    // One transaction holds the sums, the chart read and the corrections together.
    db::Transaction t(d);
    const QHash<QString, MutatieSommen> sommen = sommenMap(d);

    struct Rij {
        std::int64_t rowid;
        QString nr;
        MutatieSommen m;
    };
    std::vector<Rij> teCorrigeren;
    // The count is queried only when someone listens. Zero, also the result for an empty chart,
    // switches progress off and keeps the division below from dividing by zero.
    const std::int64_t rijen = voortgang ? tabellen::AantalRekeningen(d) : 0;
    int getoond = 0;
    for (const tabellen::RekeningSaldi& rek : tabellen::LeesRekeningSaldi(d)) {
        ++r.verwerkt;
        if (rijen > 0) {
            const int deel = int(std::min<std::int64_t>(100, r.verwerkt * 100 / rijen));
            // Whole percentages are reported once, when they grow: with 1000 rows the callback
            // runs 100 times. A share still at 0 is not reported.
            if (deel > getoond) {
                getoond = deel;
                voortgang(deel);
            }
        }
        const QString& nr = rek.GrootboekReknr;
        if (common::IsSubtotaalRegel(nr))
            continue;
        ++r.gecontroleerd;
        const Currency debet = rek.BeginsaldoDebet + rek.MutatieLopendDebet + rek.MutatieCumDebet;
        const Currency credit = rek.BeginsaldoCredit + rek.MutatieLopendCredit + rek.MutatieCumCredit;
        const Currency opgeslagen = debet - credit;
        // An account without mutations is missing from the map and gets zero sums, so a stored
        // balance of 25 then shows as a difference of -25.
        const MutatieSommen m = sommen.value(nr.trimmed());
        const Currency berekend = m.debet - m.credit;
        if ((berekend - opgeslagen).isZero()) {
            ++r.correct;
            continue;
        }
        ++r.onjuist;
        r.verschillen.push_back({nr, berekend, opgeslagen, berekend - opgeslagen});
        if (corrigeren)
            teCorrigeren.push_back({rek.rowid, nr, m});
    }
    if (corrigeren) {
        const QString sql = QStringLiteral(
            "UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?, MutatieCumDebet = ?,"
            " MutatieCumCredit = ?, MutatieLopendDebet = ?, MutatieLopendCredit = ? WHERE rowid = ?");
        // The accumulated amount is the total less its period-0 part: debit 150 with 100 in period
        // 0 is stored as opening 100 and accumulated 50. With the running amounts at 0, the stored
        // net then equals the computed one.
        for (const Rij& rij : teCorrigeren) {
            const MutatieSommen& m = rij.m;
            d.execute(sql, {db::Value(m.beginDebet), db::Value(m.beginCredit), db::Value(m.debet - m.beginDebet),
                            db::Value(m.credit - m.beginCredit), db::Value(Currency()), db::Value(Currency()),
                            db::Value(rij.rowid)});
        }
        // Stays false when a correction was asked for but no account differed.
        r.gecorrigeerd = !teCorrigeren.empty();
    }
    t.commit();
    return r;
}

int BrengSaldiInLijn(db::Database& d)
{
    db::Transaction t(d);
    const QHash<QString, MutatieSommen> sommen = sommenMap(d);
    struct Rij {
        std::int64_t rowid;
        MutatieSommen m;
    };
    std::vector<Rij> rijen;
    for (const tabellen::RekeningSaldi& rek : tabellen::LeesRekeningSaldi(d)) {
        const QString& nr = rek.GrootboekReknr;
        if (common::IsSubtotaalRegel(nr))
            continue;
        const MutatieSommen m = sommen.value(nr.trimmed());
        const Currency opgeslagen = rek.BeginsaldoDebet + rek.MutatieLopendDebet + rek.MutatieCumDebet
                                  - rek.BeginsaldoCredit - rek.MutatieLopendCredit - rek.MutatieCumCredit;
        // The opening fields are tested besides the net: with 100 stored as accumulated while the
        // mutation lies in period 0, the net agrees but the row is still rewritten. How the
        // remainder is split between accumulated and running amounts does not count as a
        // difference.
        if (opgeslagen == m.debet - m.credit && rek.BeginsaldoDebet == m.beginDebet
            && rek.BeginsaldoCredit == m.beginCredit)
            continue;
        rijen.push_back({rek.rowid, m});
    }
    const QString sql = QStringLiteral(
        "UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?, MutatieCumDebet = ?,"
        " MutatieCumCredit = ?, MutatieLopendDebet = 0, MutatieLopendCredit = 0 WHERE rowid = ?");
    for (const Rij& r : rijen)
        d.execute(sql, {db::Value(r.m.beginDebet), db::Value(r.m.beginCredit), db::Value(r.m.debet - r.m.beginDebet),
                        db::Value(r.m.credit - r.m.beginCredit), db::Value(r.rowid)});
    t.commit();
    return int(rijen.size());
}

} // namespace tv::ledger

#include "common/Bedrag.h"
#include "platform/db/Recordset.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::ledger {

namespace {

// The values run from 0 in the order of the columns in controleKop; moving or inserting a column
// there needs the same change here.
enum ControleKolom { KolReknr, KolOmschrijving, KolBerekend, KolWerkelijk, KolVerschil };

const printing::Rapportkop& controleKop()
{
    using printing::Uitlijning;
    // Built at the first call and then reused, so the reference returned stays valid for later
    // reports.
    static const printing::Rapportkop kop{
        .titel = QStringLiteral("Geconstateerde saldoverschillen tussen het grootboek en de grootboekmutaties"),
        .kolommen = {{.x = 0, .kop = "Grbreknr."},
                     {.x = 850, .kop = "Omschrijving"},
                     {.x = 4100, .kop = "Berekend saldo", .uitlijning = Uitlijning::Rechts},
                     {.x = 5750, .kop = "Werkelijk saldo", .uitlijning = Uitlijning::Rechts},
                     {.x = 8750, .kop = "Verschil", .uitlijning = Uitlijning::Rechts}},
        .totTweedeLijn = {1},
        .naTweedeLijn = {1}};
    return kop;
}

} // namespace

void GrootboekControleReport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    const printing::Rapportkop& kop = controleKop();
    const printing::Kolommen& k = kop.kolommen;
    kop.bovenaan(p);
    db::Recordset& grb = s_.RekeningSchema();
    // The index has to be chosen before the seeks below, which look up the description by account
    // number.
    grb.setIndex(QStringLiteral("PrimaryKey"));
    const int n = int(verschillen.size());
    // Counting from 1 lets the percentage end at 100: three differences give 33, 66 and 100. With
    // an empty list the loop is skipped, so there is no division by zero and just the heading is
    // printed.
    for (int i = 1; i <= n; ++i) {
        const SaldoVerschil& v = verschillen[size_t(i - 1)];
        p.UpdatePercentage(i * 100 / n);
        // The page test comes before the shading, so that the shading and the text of one line
        // land on the same page.
        if (p.IsPageFull(4))
            kop.nieuwBlad(p);
        p.DrawArcering(x, int(o.CurrentY), o.ScaleWidth() - x, i, 0);
        k.cel(p, KolReknr, v.GrootboekReknr);
        grb.seek(QStringLiteral("="), db::Value(v.GrootboekReknr));
        // An account that is no longer in the chart keeps its line, with the description left
        // blank.
        if (!grb.noMatch())
            k.cel(p, KolOmschrijving, grb.field(QStringLiteral("Omschrijving")).toString());
        k.cel(p, KolBerekend, FormatBedrag(s_, v.berekend));
        k.cel(p, KolWerkelijk, FormatBedrag(s_, v.werkelijk));
        k.cel(p, KolVerschil, FormatBedrag(s_, v.verschil));
        p.NewLine();
    }
}

} // namespace tv::ledger
