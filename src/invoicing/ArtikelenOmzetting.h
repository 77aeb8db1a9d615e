// The year-end roll-over of the article figures: in every article in use (recordcode 1) the
// quantity, turnover and margin of the current year become those of the previous year and the
// current ones 0; every other row goes. The run is one transaction: it happens whole or not
// at all. It works on the open database whatever fiscal year the screen shows.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>

namespace tv::db { class Database; }

namespace tv::invoicing {

inline const QString OmzettingMisluktMelding =
    QStringLiteral("De eindejaarsverwerking is niet uitgevoerd; er is niets gewijzigd.");

// The counts and sums of a run so far.
struct OmzettingStand {
    std::int64_t verwerkt = 0;  // articles rolled over
    std::int64_t afgevoerd = 0; // rows deleted
    std::int64_t aantallen = 0; // their current-year quantities
    Currency omzet;             // their current-year turnover
    Currency marge;             // their current-year margin
};

// The question before a run, with "Nee" as its default: what the run overwrites and removes.
// When no article in use holds a current-year figure while some hold last year's, the run
// looks like a second one, and the question says that last year's figures would become 0.
QString OmzettingVraag(db::Database& d);

// Runs the roll-over in row chunks, telling `voortgang` after each chunk how far it is (0 to
// 100) and the counts and sums so far. A failure rolls every row back and is thrown.
OmzettingStand VoerArtikelOmzettingUit(db::Database& d, const std::function<void(int procent, const OmzettingStand&)>& voortgang = {});

} // namespace tv::invoicing
