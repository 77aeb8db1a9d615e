// The reader of the budgets of the ledger accounts (table Budget): one row per account, book
// year and cost centre (-1 for the account as a whole), with the year's total, the twelve
// month amounts, and whether it budgets revenue or cost. Every library reads budget rows
// through here; the reports read the totals of one year at once.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One Budget row, its fields in their stored order (the months January first).
struct BudgetRij {
    QString Budgetjaar;
    QString GrootboekReknr;
    int Kostenplaats = 0;
    int BalansVerliesRekening = 0;
    int OpbrengstKostenrekening = 0;
    Currency TotaalBudget;
    int Verdeling = 0;
    Currency TotaalbudgetVorigJaar;
    Currency WerkelijkVorigJaar;
    int OpbrengstKostenVorigJaar = 0;
    QString BudgetIndex;
    std::array<Currency, 12> maanden;
    std::array<Currency, 12> maandenVorigJaar;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("Budgetjaar", r.Budgetjaar);
        f("GrootboekReknr", r.GrootboekReknr);
        f("Kostenplaats", r.Kostenplaats);
        f("BalansVerliesRekening", r.BalansVerliesRekening);
        f("OpbrengstKostenrekening", r.OpbrengstKostenrekening);
        f("TotaalBudget", r.TotaalBudget);
        f("Verdeling", r.Verdeling);
        f("Januari", r.maanden[0]);
        f("Februari", r.maanden[1]);
        f("Maart", r.maanden[2]);
        f("APRIL", r.maanden[3]);
        f("MEI", r.maanden[4]);
        f("JUNI", r.maanden[5]);
        f("JULI", r.maanden[6]);
        f("Augustus", r.maanden[7]);
        f("September", r.maanden[8]);
        f("Oktober", r.maanden[9]);
        f("November", r.maanden[10]);
        f("December", r.maanden[11]);
        f("TotaalbudgetVorigJaar", r.TotaalbudgetVorigJaar);
        f("WerkelijkVorigJaar", r.WerkelijkVorigJaar);
        f("OpbrengstKostenVorigJaar", r.OpbrengstKostenVorigJaar);
        f("JanuariVorigJaar", r.maandenVorigJaar[0]);
        f("FebruariVorigJaar", r.maandenVorigJaar[1]);
        f("MaartVorigJaar", r.maandenVorigJaar[2]);
        f("AprilVorigJaar", r.maandenVorigJaar[3]);
        f("MeiVorigJaar", r.maandenVorigJaar[4]);
        f("JuniVorigJaar", r.maandenVorigJaar[5]);
        f("JuliVorigJaar", r.maandenVorigJaar[6]);
        f("AugustusVorigJaar", r.maandenVorigJaar[7]);
        f("SeptemberVorigJaar", r.maandenVorigJaar[8]);
        f("OktoberVorigJaar", r.maandenVorigJaar[9]);
        f("NovemberVorigJaar", r.maandenVorigJaar[10]);
        f("DecemberVorigJaar", r.maandenVorigJaar[11]);
        f("BudgetIndex", r.BudgetIndex);
    }
};

// The row of that key (MaakBudgetIndex below), or nothing.
std::optional<BudgetRij> LeesBudget(db::Database& d, const QString& budgetIndex);
// The rows of an account in the order of the index "Grootboekreknr": by year, then cost centre.
std::vector<BudgetRij> LeesBudgetten(db::Database& d, const QString& grootboekReknr);

// The year's budget of an account summed over its rows of that year (its cost centres
// included); nothing when the account has no budget row in any year.
std::optional<Currency> JaarbudgetVan(db::Database& d, const QString& grootboekReknr, const QString& jaar);

// The month fields of a budget row, January first.
const std::array<QString, 12>& BudgetMaanden();

// The one rule of the key BudgetIndex: the trimmed account number, the cost centre in two
// digits ("00" for -1, no cost centre) and the trimmed year: ("4000", -1, "2012") gives
// "4000002012", cost centre 7 "4000072012". Every writer and every reader that seeks by key
// builds it here.
QString MaakBudgetIndex(const QString& reknr, int kostenplaats, const QString& jaar);

// The rows of one year in the order of the index "BudgetJaar" (the year, then as stored).
std::vector<BudgetRij> LeesBudgettenVanJaar(db::Database& d, const QString& jaar);

// The years that have budget rows, each once: the numeric ones ("2011", "12", "-1") in
// ascending order of their value, any other text after them in text order. One indexed
// seek per year.
std::vector<QString> LeesBudgetjaren(db::Database& d);

// What the budget print reads of a row: the row's fields and, by the walk, its account's
// description when the chart holds the account.
struct BudgetRegel {
    QString BudgetIndex;
    QString Budgetjaar;
    QString GrootboekReknr;
    int Kostenplaats = 0;
    int OpbrengstKostenrekening = 0;
    Currency TotaalBudget;
    bool RekeningBekend = false;
    QString Omschrijving;

    bool opbrengst() const { return OpbrengstKostenrekening != 0; }

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("BudgetIndex", r.BudgetIndex);
        f("Budgetjaar", r.Budgetjaar);
        f("GrootboekReknr", r.GrootboekReknr);
        f("Kostenplaats", r.Kostenplaats);
        f("OpbrengstKostenrekening", r.OpbrengstKostenrekening);
        f("TotaalBudget", r.TotaalBudget);
        f("RekeningBekend", r.RekeningBekend);
        f("Omschrijving", r.Omschrijving);
    }
};
// Every row in the order of the index "BudgetIndex", with its account's description, handed
// to `elk` one at a time as read.
void LeesBudgetRegels(db::Database& d, const std::function<void(BudgetRegel&&)>& elk);

// The year's totals of one account: its cost rows and its revenue rows summed apart.
struct BudgetTotaal {
    QString GrootboekReknr;
    Currency kosten, opbrengst;
    bool metOpbrengst = false; // a revenue row counted
    // The same sums of each row's total rounded to whole units first, halves to the even unit
    // (the annual report adds its budgets so).
    Currency kostenHeel, opbrengstHeel;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("GrootboekReknr", r.GrootboekReknr);
        f("kosten", r.kosten);
        f("opbrengst", r.opbrengst);
        f("metOpbrengst", r.metOpbrengst);
        f("kostenHeel", r.kostenHeel);
        f("opbrengstHeel", r.opbrengstHeel);
    }
};
// Every account's totals of the book year, in one grouped read; with `kostenplaatsen` only the
// rows of those cost centres (none given: no rows).
std::vector<BudgetTotaal> LeesBudgetTotalen(db::Database& d, const QString& jaar,
                                            const std::vector<int>* kostenplaatsen = nullptr);

} // namespace tv::tabellen
