// The budget overview of a chosen year, under the report key "budgetoverzicht", in two
// layouts: "Overzicht budget [kostenplaatsen] (Landscape)", every account's budget with its
// twelve months (all cost centres merged per account for "integraal", else one line per row of
// a ticked cost centre), and "Overzicht budget met jaarvergelijking", every row of the year
// beside the row of the same account and cost centre of the year before, and every row of the
// year before that this year has not.
#pragma once

#include "platform/db/Currency.h"
#include "printing/Report.h"
#include "reports/Rapportselectie.h"

#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::budget {

using common::Session;

inline const QString BudgetoverzichtSleutel = QStringLiteral("budgetoverzicht");
inline const QString BudgetoverzichtMaanden = QStringLiteral("Overzicht budget [kostenplaatsen] (Landscape)");
inline const QString BudgetoverzichtJaarvergelijking = QStringLiteral("Overzicht budget met jaarvergelijking");

// The year and the cost centres the print reports, as the screen holds them when printing.
struct BudgetoverzichtKeuze {
    int jaar = 0;
    reports::KostenplaatsSelectie kostenplaatsen;
};

// One budget row of the year, with what the print needs beside it.
struct BudgetoverzichtRij {
    QString GrootboekReknr;
    int Kostenplaats = -1;
    bool opbrengst = false;
    Currency TotaalBudget;
    std::array<Currency, 12> maanden{};
    std::optional<QString> omschrijving; // nothing when the chart lacks the account
    // The row of the same account and cost centre of the year before: its total, negated
    // for revenue; nothing when there is none.
    std::optional<Currency> vorig;
    // False for a row of the year before that this year has not: no budget this year, its
    // own kind, account and description, and `vorig` its total.
    bool ditJaar = true;
};

// The rows of the year in key order, with the chart's description and the year before; the
// rows of the year before that this year has not between them, in the same order, so that
// the comparison holds the whole budget of the year before.
std::vector<BudgetoverzichtRij> LeesBudgetoverzicht(db::Database& d, int jaar);

class BudgetoverzichtRapport : public printing::Report {
public:
    BudgetoverzichtRapport(Session& s, const BudgetoverzichtKeuze& k) : s_(s), k_(k) {}
    QString reportKey() const override { return BudgetoverzichtSleutel; }
    QStringList layouts() const override { return {BudgetoverzichtMaanden, BudgetoverzichtJaarvergelijking}; }
    // Layout 1, or any other number for layout 2; one document per call.
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    Session& s_;
    const BudgetoverzichtKeuze& k_;
};

} // namespace tv::budget
