// "Liquiditeitsoverzicht": the accounts flagged as liquidity accounts with their balance
// (the three debit fields less the three credit fields), a debit balance (zero included)
// under "debetbedrag" and a credit balance, without its sign, under "creditbedrag", and the
// liquidity position: the debit total less the credit total. No widget here.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

struct LiquiditeitsRekening {
    QString reknr;
    QString omschrijving;
    Currency saldo; // debit positive
};

struct LiquiditeitsOverzicht {
    std::vector<LiquiditeitsRekening> rekeningen;
    Currency debet, credit;
    Currency positie() const { return debet - credit; }
};

LiquiditeitsOverzicht BerekenLiquiditeit(Session& s);

// The verdict on a position text as the box shows it: nothing for an empty box, else
// "Liquiditeitspositie is POSITIEF" (zero included) or "... NEGATIEF".
struct LiquiditeitsOordeel {
    QString tekst;
    bool negatief = false;
};
std::optional<LiquiditeitsOordeel> BeoordeelLiquiditeit(const Session& s, const QString& positie);

enum LiquiditeitKolom { KolLiqReknr, KolLiqOmschrijving, KolLiqDebet, KolLiqCredit, AantalLiquiditeitKolommen };
std::vector<common::LijstKolom> LiquiditeitKolommen();
std::vector<common::LijstRij> LiquiditeitRijen(const LiquiditeitsOverzicht& o);

} // namespace tv::reports
