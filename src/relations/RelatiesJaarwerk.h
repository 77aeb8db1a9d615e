// The year-end roll-over of the relation figures: every active relation's turnover and margin
// of the running year become last year's figures and the running ones 0; the deactivated
// relations are removed, except those that still have a balance or an open item, which are
// kept (removing them would leave their items without a relation). The run is one
// transaction: it happens whole or not at all.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>

namespace tv::db { class Database; }

namespace tv::relations {

// What the run did.
struct RelatiesJaarwerkResultaat {
    std::int64_t verwerkt = 0;  // active relations rolled over
    std::int64_t afgevoerd = 0; // deactivated relations removed
    std::int64_t behouden = 0;  // deactivated relations kept: a balance or an open item
    // The invoices of the fiscal year of the rolled-over relations, as their open items hold
    // them (an item removed by the reorganisation of settled items no longer counts).
    std::int64_t facturen = 0;
    Currency omzet;             // the running turnover of the rolled-over relations
    Currency marge;             // their running margin
};


// Runs the roll-over of the fiscal year `boekjaar` ("2012") in one transaction. A failure
// rolls every row back and is thrown.
RelatiesJaarwerkResultaat VoerRelatiesJaarwerkUit(db::Database& db, const QString& boekjaar);

// The question asked before the run.
QString JaarwerkVraag(const QString& boekjaar);
// The message after a run that kept deactivated relations (none when it kept none).
QString BehoudenMelding(std::int64_t behouden);

} // namespace tv::relations
