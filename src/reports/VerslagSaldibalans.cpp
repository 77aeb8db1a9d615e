#include "reports/VerslagSaldibalans.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/tabellen/Budgetten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Nocase.h"
#include "platform/db/Query.h"
#include "reports/VerslagProefbalans.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <algorithm>
#include <optional>

namespace tv::reports {

using namespace tv::common;

namespace {


QString BoekjaarVan(db::Database& d)
{
    return tabellen::LeesUserGegevens(d).Boekjaar.trimmed();
}

// The columns of the budget step and of the mutation sums.
enum BudgetKolom { BsKosten = 1, BsOpbrengst, BsKpKosten, BsKpOpbrengst };
enum MutatieKolom { MsDebet = 1, MsCredit, MsAantal };

// One ordered result of sums by account (its first column the account number), read along
// with the walk of the chart: `bij` moves to the account and tells whether it has a row.
class Sommen {
public:
    Sommen(db::Query q) : q_(std::move(q)) { volgende(); }
    bool bij(const QString& reknr)
    {
        while (op_ && db::compareNocase(sleutel_, reknr) < 0)
            volgende();
        return op_ && db::compareNocase(sleutel_, reknr) == 0;
    }
    Currency bedrag(int kolom) const { return q_.currency(kolom); }
    std::int64_t getal(int kolom) const { return q_.integer(kolom); }

private:
    void volgende()
    {
        op_ = q_.next();
        if (op_)
            sleutel_ = q_.value(0).toString();
    }
    db::Query q_;
    bool op_ = false;
    QString sleutel_;
};

// The mutations that count, as one grouped sum per account: those of the period range when
// it is on, and only those of the selected cost centres when the run is not "integraal".
// "D" and "C" are compared exactly (the column itself compares without case); a mutation of
// another side counts in the number only. The index PeriodeSaldo holds every column read here in
// account order, so the sums are one pass over it with no sort and no row fetched. The statement
// names it: on a book that was never analysed SQLite would take the index on the period (or on the
// cost centre) for the range and sort every mutation it finds, many times slower on a large book.
QString MutatieSom(const SaldibalansSelectie& sel, std::vector<db::Value>& waarden)
{
    QStringList voorwaarden;
    if (!sel.kostenplaatsen.integraal) {
        QStringList plaatsen;
        for (int code : sel.kostenplaatsen.codes()) {
            if (code <= 0)
                continue;
            waarden.emplace_back(std::int64_t(code));
            plaatsen << QStringLiteral("?");
        }
        // No cost centre chosen: no mutation counts.
        voorwaarden << (plaatsen.isEmpty() ? QStringLiteral("0")
                                           : QStringLiteral("Kostenplaats IN (%1)").arg(plaatsen.join(u',')));
    }
    if (sel.periode.aan) {
        voorwaarden << QStringLiteral("Periode BETWEEN ? AND ?");
        waarden.emplace_back(std::int64_t(sel.periode.vanaf));
        waarden.emplace_back(std::int64_t(sel.periode.tm));
    }
    return QStringLiteral("SELECT GrootboekReknr AS reknr, "
                          "SUM(CASE WHEN DCKode = 'D' COLLATE BINARY THEN Bedrag ELSE 0 END) AS d, "
                          "SUM(CASE WHEN DCKode = 'C' COLLATE BINARY THEN Bedrag ELSE 0 END) AS c, COUNT(*) AS n "
                          "FROM GrootboekMutaties INDEXED BY \"GrootboekMutaties__PeriodeSaldo\" WHERE %1 "
                          "GROUP BY GrootboekReknr ORDER BY GrootboekReknr")
        .arg(voorwaarden.join(QStringLiteral(" AND ")));
}

class Run {
public:
    Run(Session& s, const SaldibalansSelectie& sel, SaldibalansResultaat& res) : s_(s), sel_(sel), res_(res) {}

    // One walk of the chart in account order, merged with the budget step's sums and, where
    // they count, the mutation sums, each one grouped statement in the same order; an account
    // that is not listed is passed over before its description is read.
    void draai()
    {
        db::Database& d = s_.database();
        const QString jaar = BoekjaarVan(d);
        const bool integraal = sel_.kostenplaatsen.integraal;
        std::vector<db::Value> budgetWaarden;
        Sommen budget(d.query(BepaalBudget(sel_, jaar, budgetWaarden), budgetWaarden));
        std::optional<Sommen> mutaties;
        if (!integraal || sel_.periode.aan) {
            std::vector<db::Value> waarden;
            mutaties.emplace(d.query(MutatieSom(sel_, waarden), waarden));
        }
        std::vector<tabellen::RekeningSaldi> rekeningen = tabellen::LeesRekeningSaldi(d);
        res_.regels.reserve(rekeningen.size());
        subtotaal_ = sel_.subtotalen && (sel_.SubtotaalNiveau == 1 || sel_.SubtotaalNiveau == 2);
        for (tabellen::RekeningSaldi& rek : rekeningen) {
            QString reknr = std::move(rek.GrootboekReknr);
            if (IsSubtotaalRegel(reknr)) {
                if (subtotaal_)
                    koppen_.insert(std::move(reknr), std::move(rek.Omschrijving));
                continue;
            }
            const bool nul = rek.isNul();
            const bool metBudget = budget.bij(reknr);
            const Currency BK = metBudget ? budget.bedrag(BsKosten) : Currency();
            const Currency BO = metBudget ? budget.bedrag(BsOpbrengst) : Currency();
            if (nul && BK.isZero() && BO.isZero())
                continue;
            const bool metMutaties = mutaties && mutaties->bij(reknr);
            SaldiFiguren f;
            if (integraal) {
                if (sel_.periode.aan) {
                    if (metMutaties) {
                        f.D = mutaties->bedrag(MsDebet);
                        f.C = mutaties->bedrag(MsCredit);
                    }
                } else {
                    f.D = rek.BeginsaldoDebet + rek.MutatieLopendDebet + rek.MutatieCumDebet;
                    f.C = rek.BeginsaldoCredit + rek.MutatieLopendCredit + rek.MutatieCumCredit;
                }
                f.BK = BK;
                f.BO = BO;
            } else {
                if (!metMutaties || mutaties->getal(MsAantal) == 0)
                    continue;
                f.D = mutaties->bedrag(MsDebet);
                f.C = mutaties->bedrag(MsCredit);
                if (metBudget) {
                    f.BK = budget.bedrag(BsKpKosten);
                    f.BO = budget.bedrag(BsKpOpbrengst);
                }
            }
            if (subtotaal_)
                subtotaalStap(reknr, f);
            SubtotaalTelling rij;
            rij.UpdateSubtotalen(f);
            res_.regels.push_back(
                {SaldibalansRegel::Soort::Rekening, std::move(reknr), std::move(rek.Omschrijving), rij});
            res_.totaal.UpdateSubtotalen(f);
        }
        if (rekeningen.empty()) {
            res_.rekeningschemaLeeg = true;
            return;
        }
        if (subtotaal_ && gestart_)
            slotSubtotalen();
    }

private:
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

QString BepaalBudget(const SaldibalansSelectie& sel, const QString& jaar, std::vector<db::Value>& waarden)
{
    // The month columns come from the fixed list of month fields; every value is bound.
    QString bedrag;
    if (sel.periode.aan) {
        QStringList maanden;
        for (int m = std::max(sel.periode.vanaf, 1); m <= std::min(sel.periode.tm, 12); ++m)
            maanden << QStringLiteral("IFNULL(%1, 0)").arg(tabellen::BudgetMaanden()[std::size_t(m - 1)]);
        bedrag = maanden.isEmpty() ? QStringLiteral("0") : maanden.join(u'+');
    } else {
        bedrag = QStringLiteral("IFNULL(TotaalBudget, 0)");
    }
    const QString opbrengst = QStringLiteral("CAST(IFNULL(OpbrengstKostenrekening, 0) AS INTEGER) <> 0");
    QString sql = QStringLiteral("SELECT GrootboekReknr AS reknr, SUM(CASE WHEN %1 THEN 0 ELSE %2 END) AS bk, "
                                 "SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS bo")
                      .arg(opbrengst, bedrag);
    QStringList sleutels;
    std::vector<db::Value> codes;
    if (!sel.kostenplaatsen.integraal)
        for (int code : sel.kostenplaatsen.codes())
            if (code > 0) {
                // The budget key of the account, the cost centre and the book year.
                sleutels << QStringLiteral("GrootboekReknr || ?");
                codes.emplace_back(tabellen::MaakBudgetIndex(QString(), code, jaar));
            }
    if (!sleutels.isEmpty()) {
        const QString gekozen = QStringLiteral("BudgetIndex IN (%1)").arg(sleutels.join(u','));
        sql += QStringLiteral(", SUM(CASE WHEN %1 AND NOT (%2) THEN %3 ELSE 0 END) AS kbk, "
                              "SUM(CASE WHEN %1 AND %2 THEN %3 ELSE 0 END) AS kbo")
                   .arg(gekozen, opbrengst, bedrag);
        // Once for each of the two sums, in the order of their placeholders.
        waarden.insert(waarden.end(), codes.begin(), codes.end());
        waarden.insert(waarden.end(), codes.begin(), codes.end());
    } else {
        sql += QStringLiteral(", 0 AS kbk, 0 AS kbo");
    }
    waarden.emplace_back(jaar);
    return sql + QStringLiteral(" FROM Budget WHERE Budgetjaar = ? GROUP BY GrootboekReknr ORDER BY GrootboekReknr");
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
                rij.kleur = Kleuren::Rood;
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
