// A short busy timeout for the connections opened while it lives, for a test of a database
// that another connection holds; the program's own (10 s) again when it goes.
#pragma once

#include "platform/db/BusyTimeout.h"

namespace tv::test {

struct KorteWachttijd {
    explicit KorteWachttijd(int ms) { db::setStandaardBusyTimeout(ms); }
    ~KorteWachttijd() { db::setStandaardBusyTimeout(10000); }
    KorteWachttijd(const KorteWachttijd&) = delete;
    KorteWachttijd& operator=(const KorteWachttijd&) = delete;
};

} // namespace tv::test
