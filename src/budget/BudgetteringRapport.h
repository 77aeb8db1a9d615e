// The budget print "Overzicht budgetgegevens": every budget line of the fiscal year with the
// budget of the same account and cost centre in the year before and the difference (and every
// budget of the year before that the fiscal year has not), then the totals, the result and the
// grand total. Both budget screens print it under the report key
// "budgetgegevens"; it reads only the tables, so it runs whether or not a screen is open.
#pragma once

#include "printing/Report.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::budget {

using common::Session;

// One printed line.
struct BudgetOverzichtRegel {
    QString rekening;     // "4000-00" without cost centre, "4000 - 03" with one
    QString omschrijving; // the account's description, "onbekend!" when the chart lacks it
    bool opbrengst = false;
    Currency bedrag;
    std::optional<Currency> vorig; // the previous year's budget of account and cost centre
    bool vorigOpbrengst = false;   // that row's own kind
    Currency afwijking;            // the budget less the previous year's
    // False for a row of the previous year that the fiscal year has not: no budget of the
    // fiscal year, the row's own kind, and its budget in `vorig`.
    bool ditJaar = true;
};

// A year's result: revenue less costs when the revenue is at least the costs, else the
// deficit (costs less revenue), which prints in the revenue column.
struct BudgetResultaat {
    Currency bedrag;
    bool tekort = false;
};

// The closing lines.
struct BudgetSlot {
    Currency kosten, opbrengst, vorigKosten, vorigOpbrengst, afwijkingen; // "Totaaltelling budgetcijfers"
    BudgetResultaat resultaat, vorigResultaat;                           // "Budgetresultaat"
    Currency resultaatAfwijking; // the sum of differences, negated when it is 0 or more
    Currency generaal, vorigGeneraal; // "Totaal-generaal": the larger side of each year
};

struct BudgetOverzicht {
    QString boekjaar, vorigJaar;
    // Every row of the table in key order: its line when it is of the fiscal year, or of the
    // previous year without a row of the fiscal year for its account and cost centre; nothing
    // for a row of another year (which still takes its step down the page).
    std::vector<std::optional<BudgetOverzichtRegel>> rijen;
    BudgetSlot slot;
};

// The print's content over the table, for the fiscal year `boekjaar`.
BudgetOverzicht MaakBudgetOverzicht(db::Database& d, const QString& boekjaar);

inline const QString BudgetRapportSleutel = QStringLiteral("budgetgegevens");
inline const QString BudgetRapportLayout = QStringLiteral("Overzicht budgetgegevens");

class BudgetgegevensRapport : public printing::Report {
public:
    explicit BudgetgegevensRapport(Session& s) : s_(s) {}
    QString reportKey() const override { return BudgetRapportSleutel; }
    QStringList layouts() const override { return {BudgetRapportLayout}; }
    // One layout; every call draws one document whatever the copies.
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
};

} // namespace tv::budget
