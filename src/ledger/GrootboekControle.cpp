#include "ledger/GrootboekControle.h"

#include "common/Session.h"
#include "common/Subtotaalregel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtCore/QHash>

#include <algorithm>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

const QString SommenSql = QStringLiteral(
    "SELECT GrootboekReknr,"
    " COALESCE(SUM(CASE WHEN DCKode = 'D' THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'C' THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'D' AND Periode = 0 THEN Bedrag END), 0),"
    " COALESCE(SUM(CASE WHEN DCKode = 'C' AND Periode = 0 THEN Bedrag END), 0)"
    " FROM GrootboekMutaties GROUP BY GrootboekReknr");

QHash<QString, MutatieSommen> sommenMap(db::Database& d)
{
    QHash<QString, MutatieSommen> m;
    auto q = d.query(SommenSql);
    while (q.next()) {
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
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return v;
}

GrootboekControleResultaat ControleerGrootboek(Session& s, bool corrigeren, const std::function<void(int)>& voortgang)
{
    return ControleerGrootboek(s.database(), corrigeren, voortgang);
}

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
    std::int64_t rijen = 0;
    if (voortgang) {
        auto n = d.query(QStringLiteral("SELECT COUNT(*) FROM RekeningSchema"));
        if (n.next())
            rijen = n.integer(0);
    }
    int getoond = 0;
    auto q = d.query(QStringLiteral(
        "SELECT rowid, GrootboekReknr, BeginsaldoDebet, MutatieLopendDebet, MutatieCumDebet,"
        " BeginsaldoCredit, MutatieLopendCredit, MutatieCumCredit FROM RekeningSchema ORDER BY GrootboekReknr"));
    while (q.next()) {
        ++r.verwerkt;
        if (rijen > 0) {
            const int deel = int(std::min<std::int64_t>(100, r.verwerkt * 100 / rijen));
            if (deel > getoond) {
                getoond = deel;
                voortgang(deel);
            }
        }
        const QString nr = q.value(1).toString();
        if (common::IsSubtotaalRegel(nr))
            continue;
        ++r.gecontroleerd;
        const Currency debet = q.currency(2) + q.currency(3) + q.currency(4);
        const Currency credit = q.currency(5) + q.currency(6) + q.currency(7);
        const Currency opgeslagen = debet - credit;
        const MutatieSommen m = sommen.value(nr.trimmed());
        const Currency berekend = m.debet - m.credit;
        if ((berekend - opgeslagen).isZero()) {
            ++r.correct;
            continue;
        }
        ++r.onjuist;
        r.verschillen.push_back({nr, berekend, opgeslagen, berekend - opgeslagen});
        if (corrigeren)
            teCorrigeren.push_back({q.integer(0), nr, m});
    }
    if (corrigeren) {
        const QString sql = QStringLiteral(
            "UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?, MutatieCumDebet = ?,"
            " MutatieCumCredit = ?, MutatieLopendDebet = ?, MutatieLopendCredit = ? WHERE rowid = ?");
        for (const Rij& rij : teCorrigeren) {
            const MutatieSommen& m = rij.m;
            d.execute(sql, {db::Value(m.beginDebet), db::Value(m.beginCredit), db::Value(m.debet - m.beginDebet),
                            db::Value(m.credit - m.beginCredit), db::Value(Currency()), db::Value(Currency()),
                            db::Value(rij.rowid)});
        }
        r.gecorrigeerd = !teCorrigeren.empty();
    }
    t.commit();
    return r;
}

} // namespace tv::ledger

#include "common/Bedrag.h"
#include "platform/db/Recordset.h"
#include "printing/PrintService.h"

namespace tv::ledger {

namespace {

void controleKoppen(PrintService& p)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    p.PrintPageHeader();
    o.setFontBold(false);
    o.CurrentX = x;
    o.Print(QStringLiteral("Overzicht"), false);
    o.CurrentX = x + 1700;
    o.Print(QStringLiteral(":"), false);
    o.CurrentX = x + 1950;
    o.Print(QStringLiteral("Geconstateerde saldoverschillen tussen het grootboek en de grootboekmutaties"), true);
    p.NewLine(0.5);
    p.DrawHorizontalLine();
    p.NewLine(0.5);
    o.CurrentX = x;
    o.Print(QStringLiteral("Grbreknr."), false);
    o.CurrentX = x + 850;
    o.Print(QStringLiteral("Omschrijving"), false);
    o.CurrentX = x + 4100;
    o.Print(QStringLiteral("Berekend saldo"), false);
    o.CurrentX = x + 5750;
    o.Print(QStringLiteral("Werkelijk saldo"), false);
    o.CurrentX = x + 8750;
    o.Print(QStringLiteral("Verschil"), true);
    p.DrawHorizontalLine();
    p.NewLine();
}

} // namespace

void GrootboekControleReport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    controleKoppen(p);
    db::Recordset& grb = s_.RekeningSchema();
    grb.setIndex(QStringLiteral("PrimaryKey"));
    const int n = int(verschillen.size());
    for (int i = 1; i <= n; ++i) {
        const SaldoVerschil& v = verschillen[size_t(i - 1)];
        p.UpdatePercentage(i * 100 / n);
        if (p.IsPageFull(4)) {
            o.NewPage();
            o.CurrentX = p.PrintLinks;
            o.CurrentY = p.PrintBoven;
            controleKoppen(p);
        }
        p.DrawArcering(x, int(o.CurrentY), o.ScaleWidth() - x, i, 0);
        o.CurrentX = x;
        o.Print(v.GrootboekReknr, false);
        grb.seek(QStringLiteral("="), db::Value(v.GrootboekReknr));
        if (!grb.noMatch()) {
            o.CurrentX = x + 850;
            o.Print(grb.field(QStringLiteral("Omschrijving")).toString(), false);
        }
        const struct {
            int kolom;
            const char* kop;
            Currency bedrag;
        } bedragen[] = {{4100, "Berekend saldo", v.berekend},
                        {5750, "Werkelijk saldo", v.werkelijk},
                        {8750, "Verschil", v.verschil}};
        for (const auto& b : bedragen) {
            const QString t = FormatBedrag(s_, b.bedrag);
            o.CurrentX = x + b.kolom + p.GetRightAlignOffset(t, QString::fromUtf8(b.kop), false);
            o.Print(t, false);
        }
        p.NewLine();
    }
}

} // namespace tv::ledger
