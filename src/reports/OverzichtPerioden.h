// "Overzicht per boekingsperiode": for every account with posted mutations the net amount
// (debit minus credit) of its mutations in each booking period 00 to 15; no running balance,
// no totals. One grouped sum of the mutations in the order of the account index, adjacent
// groups of the same trimmed number together. A mutation whose period lies outside 0..15
// stops the run: the accounts before it in index order stay listed, the one being read
// without its description. No widget here.
#pragma once

#include "common/Boekingsperiode.h"
#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::reports {

using common::Session;

using common::AantalBoekingsperioden;

struct PeriodeSaldi {
    QString reknr;        // as stored in the account's first mutation (not trimmed)
    QString omschrijving; // from the chart; empty when the account is not in it
    // The net amount per period; nothing for a period without mutations.
    std::array<std::optional<Currency>, AantalBoekingsperioden> saldo{};
};

// The mutation whose period stopped the run: its document and its period (nothing when the
// period is empty).
struct PeriodeBuitenBereik {
    QString boekstukNr;
    std::optional<std::int64_t> periode;
};

struct OverzichtPeriodenResultaat {
    std::vector<PeriodeSaldi> rekeningen;
    // A period outside 0..15 stopped the run.
    bool gestopt = false;
    PeriodeBuitenBereik stop;
};


OverzichtPeriodenResultaat BerekenOverzichtPerioden(Session& s);
// The same on a connection of its own (the screen's run on a worker thread).
OverzichtPeriodenResultaat BerekenOverzichtPerioden(db::Database& d);

// The warning of a stopped run; it names the document that stopped it, so the user can find
// and correct it.
QString PeriodenBuitenBereikMelding(const PeriodeBuitenBereik& stop);

// The columns of the list: "Grbrek.", "Omschrijving" and "Periode - 00" to "Periode - 15".
enum OverzichtPeriodenKolom { KolPerReknr, KolPerOmschrijving, KolEerstePeriode, AantalPeriodeKolommen = 18 };
std::vector<common::LijstKolom> OverzichtPeriodenKolommen();
// The rows as the list shows them: a period without mutations is an empty cell.
std::vector<common::LijstRij> OverzichtPeriodenRijen(const OverzichtPeriodenResultaat& r);

} // namespace tv::reports
