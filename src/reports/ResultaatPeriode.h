// "Resultaat per boekingsperiode": per booking period what left ("Kosten", the credit total)
// and what entered ("Opbrengsten", the debit total) the balance accounts, the difference and
// its running total. Rows 0 to 15 are the periods; row 16 gathers every mutation of a period
// outside them. One grouped sum over the balance accounts and their mutations. No widget here.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <array>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

inline constexpr int AantalResultaatRijen = 17;

struct PeriodeResultaat {
    Currency debet;  // "Opbrengsten"
    Currency credit; // "Kosten"
    Currency verschil() const { return debet - credit; }
};

struct ResultaatPeriodeLijst {
    std::array<PeriodeResultaat, AantalResultaatRijen> rijen{};
    // The running total of the differences as shown (each rounded to cents first).
    std::array<Currency, AantalResultaatRijen> cumulatief{};
};

// True when both RekeningSchema and GrootboekMutaties hold a row: only then can the run start.
bool KanResultaatPeriodeBerekenen(Session& s);

ResultaatPeriodeLijst BerekenResultaatPeriode(Session& s);

enum ResultaatPeriodeKolom { KolResPeriode, KolKosten, KolOpbrengsten, KolVerschil, KolCumulatief, AantalResultaatKolommen };
std::vector<common::LijstKolom> ResultaatPeriodeKolommen();
std::vector<common::LijstRij> ResultaatPeriodeRijen(const ResultaatPeriodeLijst& l);

} // namespace tv::reports
