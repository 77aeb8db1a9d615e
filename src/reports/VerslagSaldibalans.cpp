#include "reports/VerslagSaldibalans.h"

#include "common/Bedrag.h"
#include "common/Session.h"
#include "common/Subtotaalregel.h"
#include "ledger/BudgetTabel.h"
#include "ledger/RekeningSchemaTabel.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "reports/VerslagProefbalans.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>

namespace tv::reports {

using namespace tv::common;

namespace {

const QColor Rood(255, 0, 0);

// The sums of one account's mutations that count, and how many they are.
struct MutatieSom {
    Currency debet, credit;
    std::int64_t aantal = 0;
};

// One grouped sum of the mutations that count, by account: those of the period range when
// it is on, and only those of the selected cost centres when the run is not "integraal".
// "D" and "C" are compared exactly (the column itself compares without case); a mutation of
// another side counts in `aantal` only. "+GrootboekReknr" keeps the account index out of the
// grouping: one pass over the table and one sort of the rows that count beats fetching every
// row through the index.
QHash<QString, MutatieSom> MutatieSommen(db::Database& d, const SaldibalansSelectie& sel)
{
    QHash<QString, MutatieSom> uit;
    std::vector<db::Value> waarden;
    QStringList voorwaarden;
    if (!sel.kostenplaatsen.integraal) {
        QStringList plaatsen;
        for (int code : sel.kostenplaatsen.codes()) {
            if (code <= 0)
                continue;
            waarden.emplace_back(std::int64_t(code));
            plaatsen << QStringLiteral("?");
        }
        if (plaatsen.isEmpty())
            return uit;
        voorwaarden << QStringLiteral("Kostenplaats IN (%1)").arg(plaatsen.join(u','));
    }
    if (sel.periode.aan) {
        voorwaarden << QStringLiteral("Periode BETWEEN ? AND ?");
        waarden.emplace_back(std::int64_t(sel.periode.vanaf));
        waarden.emplace_back(std::int64_t(sel.periode.tm));
    }
    auto q = d.query(QStringLiteral("SELECT GrootboekReknr, "
                                    "SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END), "
                                    "SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END), COUNT(*) "
                                    "FROM GrootboekMutaties WHERE %1 GROUP BY +GrootboekReknr")
                         .arg(voorwaarden.join(QStringLiteral(" AND "))),
                     waarden);
    while (q.next()) {
        MutatieSom& m = uit[q.value(0).toString().toUpper()];
        m.debet += q.currency(1);
        m.credit += q.currency(2);
        m.aantal += q.integer(3);
    }
    return uit;
}

QString BoekjaarVan(db::Database& d)
{
    auto q = d.query(QStringLiteral("SELECT Boekjaar FROM UserGegevens ORDER BY rowid LIMIT 1"));
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

class Run {
public:
    Run(Session& s, const SaldibalansSelectie& sel, SaldibalansResultaat& res) : s_(s), sel_(sel), res_(res) {}

    void draai()
    {
        db::Database& d = s_.database();
        std::vector<ledger::RekeningSaldi> schema = ledger::LeesRekeningSaldi(d);
        if (schema.empty()) {
            res_.rekeningschemaLeeg = true;
            return;
        }
        const QString jaar = BoekjaarVan(d);
        std::vector<ledger::BudgetRegel> budget = ledger::LeesBudgetJaar(d, jaar);
        for (ledger::BudgetRegel& r : budget)
            r.GrootboekReknr = r.GrootboekReknr.toUpper();
        // The rows of one account lie together, in account order.
        std::stable_sort(budget.begin(), budget.end(),
                         [](const ledger::BudgetRegel& a, const ledger::BudgetRegel& b) {
                             return a.GrootboekReknr < b.GrootboekReknr;
                         });
        for (const ledger::RekeningSaldi& r : schema)
            if (IsSubtotaalRegel(r.GrootboekReknr))
                koppen_.insert(r.GrootboekReknr, r.Omschrijving);
        const bool integraal = sel_.kostenplaatsen.integraal;
        QHash<QString, MutatieSom> sommen;
        if (!integraal || sel_.periode.aan)
            sommen = MutatieSommen(d, sel_);
        subtotaal_ = sel_.subtotalen && (sel_.SubtotaalNiveau == 1 || sel_.SubtotaalNiveau == 2);
        res_.regels.reserve(schema.size());

        for (ledger::RekeningSaldi& r : schema) {
            if (IsSubtotaalRegel(r.GrootboekReknr))
                continue;
            const QString sleutel = r.GrootboekReknr.toUpper();
            const auto [eerste, einde] = std::equal_range(
                budget.begin(), budget.end(), sleutel, Vergelijk{});
            const ledger::BudgetRegel* b0 = budget.data() + (eerste - budget.begin());
            const ledger::BudgetRegel* b1 = budget.data() + (einde - budget.begin());
            const BudgetBedragen heel = BepaalBudget(b0, b1, sel_.periode);
            if (r.isNul() && heel.BK.isZero() && heel.BO.isZero())
                continue;
            SaldiFiguren f;
            if (integraal) {
                if (sel_.periode.aan) {
                    const auto m = sommen.constFind(sleutel);
                    if (m != sommen.constEnd()) {
                        f.D = m->debet;
                        f.C = m->credit;
                    }
                } else {
                    f.D = r.BeginsaldoDebet + r.MutatieLopendDebet + r.MutatieCumDebet;
                    f.C = r.BeginsaldoCredit + r.MutatieLopendCredit + r.MutatieCumCredit;
                }
                f.BK = heel.BK;
                f.BO = heel.BO;
            } else {
                const auto m = sommen.constFind(sleutel);
                if (m == sommen.constEnd() || m->aantal == 0)
                    continue;
                f.D = m->debet;
                f.C = m->credit;
                QSet<QString> sleutels;
                for (int code : sel_.kostenplaatsen.codes())
                    if (code > 0)
                        sleutels.insert(ledger::BudgetSleutel(sleutel, code, jaar).toUpper());
                const BudgetBedragen kp = BepaalBudget(b0, b1, sel_.periode, &sleutels);
                f.BK = kp.BK;
                f.BO = kp.BO;
            }
            if (subtotaal_)
                subtotaalStap(r.GrootboekReknr, f);
            SubtotaalTelling rij;
            rij.UpdateSubtotalen(f);
            res_.regels.push_back({SaldibalansRegel::Soort::Rekening, std::move(r.GrootboekReknr),
                                   std::move(r.Omschrijving), rij});
            res_.totaal.UpdateSubtotalen(f);
        }
        if (subtotaal_ && gestart_)
            slotSubtotalen();
    }

private:
    struct Vergelijk {
        bool operator()(const ledger::BudgetRegel& a, const QString& b) const { return a.GrootboekReknr < b; }
        bool operator()(const QString& a, const ledger::BudgetRegel& b) const { return a < b.GrootboekReknr; }
    };

    // The group key: the first characters of the last account of the subtotal step, padded
    // to ten characters.
    QString groep(int n) const { return vorige_.left(n); }

    void subtotaalStap(const QString& reknr, const SaldiFiguren& f)
    {
        if (!gestart_) {
            vorige_ = reknr.leftJustified(10, u' ', true);
            gestart_ = true;
        }
        if (sel_.SubtotaalNiveau == 1) {
            if (groep(1) != reknr.left(1)) {
                leeg();
                subtotaalRegel(groep(1), groep_);
                leeg();
                vorige_ = reknr.leftJustified(10, u' ', true);
                groep_ = {};
            }
            groep_.UpdateSubtotalen(f);
            return;
        }
        if (groep(2) != reknr.left(2)) {
            leeg();
            subtotaalRegel(groep(2), groep_);
            leeg();
            groep_ = {};
            if (groep(1) != reknr.left(1)) {
                subtotaalRegel(groep(1), hoofdgroep_);
                leeg();
                hoofdgroep_ = {};
            }
            vorige_ = reknr.leftJustified(10, u' ', true);
        }
        groep_.UpdateSubtotalen(f);
        hoofdgroep_.UpdateSubtotalen(f);
    }

    void slotSubtotalen()
    {
        leeg();
        if (sel_.SubtotaalNiveau == 1) {
            subtotaalRegel(groep(1), groep_);
            leeg();
        } else {
            subtotaalRegel(groep(2), groep_);
            leeg();
            subtotaalRegel(groep(1), hoofdgroep_);
        }
    }

    void leeg() { res_.regels.push_back({}); }

    // "Sub: 4 Kosten", the heading's description padded to 40 characters, cut to 30.
    void subtotaalRegel(const QString& g, const SubtotaalTelling& t)
    {
        const QString kop = (g + QStringLiteral("**********")).left(s_.PositiesGrbnr);
        const QString oms = koppen_.value(kop).leftJustified(40, u' ', true);
        res_.regels.push_back({SaldibalansRegel::Soort::Subtotaal, SaldibalansSubtotaalMarkering,
                               (QStringLiteral("Sub: ") + g + u' ' + oms).left(30), t});
    }

    Session& s_;
    const SaldibalansSelectie& sel_;
    SaldibalansResultaat& res_;
    QHash<QString, QString> koppen_;
    SubtotaalTelling groep_, hoofdgroep_;
    QString vorige_;
    bool gestart_ = false;
    bool subtotaal_ = false;
};

} // namespace

std::vector<common::LijstKolom> SaldibalansKolommen()
{
    std::vector<common::LijstKolom> k{{QStringLiteral("Reknr."), 800, false},
                                      {QStringLiteral("Omschrijving"), 1815, false}};
    for (int i = 0; i < 3; ++i) {
        k.push_back({QStringLiteral("Debet"), 1163, true});
        k.push_back({QStringLiteral("Credit"), 1163, true});
    }
    return k;
}

void SubtotaalTelling::UpdateSubtotalen(const SaldiFiguren& f)
{
    Debet += f.D;
    Credit += f.C;
    const Currency s = f.saldo();
    if (s < Currency())
        SaldoCredit += -s;
    else
        SaldoDebet += s;
    BudgetDebet += f.BK;
    BudgetCredit += f.BO;
}

bool SubtotaalTelling::isNul() const
{
    const auto b = bedragen();
    return std::all_of(b.begin(), b.end(), [](Currency c) { return c.isZero(); });
}

BudgetBedragen BepaalBudget(const ledger::BudgetRegel* eerste, const ledger::BudgetRegel* einde,
                            const PeriodeSelectie& periode, const QSet<QString>* sleutels)
{
    BudgetBedragen b;
    for (const ledger::BudgetRegel* r = eerste; r != einde; ++r) {
        if (sleutels && !sleutels->contains(r->BudgetIndex.toUpper()))
            continue;
        const Currency bedrag = periode.aan ? r->maandenVan(periode.vanaf, periode.tm) : r->TotaalBudget;
        (r->opbrengst ? b.BO : b.BK) += bedrag;
    }
    return b;
}

QString SaldibalansOnbetrouwbaarMelding()
{
    return QStringLiteral("De gepresenteerde gegevens zullen onbetrouwbaar zijn!") + CrLf
           + QStringLiteral("Er zijn nog faktuurmutaties aanwezig die verwerkt dienen te worden!");
}

SaldibalansResultaat BerekenSaldibalans(Session& s, const SaldibalansSelectie& sel)
{
    SaldibalansResultaat res;
    Run(s, sel, res).draai();
    if (res.rekeningschemaLeeg || res.regels.empty())
        return res;
    res.afdrukbaar = !res.totaal.isNul();
    if (sel.kostenplaatsen.integraal) {
        res.controle = SaldibalansResultaat::Controle::Tonen;
        const auto t = res.totaal.bedragen();
        for (std::size_t i = 0; i < 3; ++i)
            res.inEvenwicht[i] = InEvenwicht(s, FormatBedrag(s, t[2 * i]), FormatBedrag(s, t[2 * i + 1]));
    } else {
        res.controle = SaldibalansResultaat::Controle::Verbergen;
    }
    return res;
}

std::vector<common::LijstRij> SaldibalansLijstRijen(const std::vector<SaldibalansRegel>& regels)
{
    std::vector<LijstRij> uit;
    uit.reserve(regels.size());
    for (const SaldibalansRegel& r : regels) {
        LijstRij rij;
        if (r.soort == SaldibalansRegel::Soort::Leeg) {
            rij.cellen.resize(AantalSaldibalansKolommen);
        } else {
            rij.cellen.push_back(LijstWaarde::tekst(r.reknr));
            rij.cellen.push_back(LijstWaarde::tekst(r.omschrijving));
            for (Currency c : r.bedragen.bedragen())
                rij.cellen.push_back(LijstWaarde::bedrag(c));
            if (r.soort == SaldibalansRegel::Soort::Subtotaal)
                rij.kleur = Rood;
            else
                rij.tag = r.reknr.left(25);
        }
        uit.push_back(std::move(rij));
    }
    return uit;
}

std::vector<QStringList> SaldibalansExportRegels(const common::RapportLijstModel& lijst,
                                                 const std::array<QString, 6>& totalen)
{
    return LijstExportRegels({QStringLiteral("Grootboekreknr."), QStringLiteral("Omschrijving"),
                              QStringLiteral("Proefbalans-debet"), QStringLiteral("Proefbalans-credit"),
                              QStringLiteral("Saldibalans-debet"), QStringLiteral("Saldibalans-credit"),
                              QStringLiteral("Budget-debet"), QStringLiteral("Budget-credit")},
                             lijst, totalen);
}

} // namespace tv::reports
