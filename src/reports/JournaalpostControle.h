// The balance check of the posted documents: every document (all mutations of one
// BoekstukNr, in the order of that index) must have equal debit and credit totals. The check
// counts the balanced and the unbalanced documents and keeps each unbalanced one with its
// journal and booking date (those of its first mutation) and its full figures. No widget here:
// the screen shows the document in hand through the callback and the result at the end.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

// One document as the check sees it.
struct JournaalpostSom {
    QString BoekstukNr;
    int DagboekKode = 0;
    QString BoekingsDatum; // "yyyymmdd"
    Currency debet, credit;
    Currency verschil() const { return debet - credit; }
};

struct JournaalpostControleStand {
    const JournaalpostSom& document; // the document just added up
    std::int64_t AantalInEvenwicht = 0;
    std::int64_t AantalFouten = 0;
    int procent = 0;                 // of the mutations read
};

struct JournaalpostControleResultaat {
    std::int64_t AantalInEvenwicht = 0;
    std::int64_t AantalFouten = 0;
    std::vector<JournaalpostSom> FoutRegels; // the unbalanced documents, in index order
};


// The check in one pass. `stand` hears every document once it is added up; it may let
// window events run.
JournaalpostControleResultaat ControleerJournaalposten(
    Session& s, const std::function<void(const JournaalpostControleStand&)>& stand = {});

// The closing messages.
QString GeenVerschillenMelding();
QString VerschillenMelding();

} // namespace tv::reports
