// A session without a database: Dutch separators, settings in a temporary folder, the clock
// at 15 March 2012 10:00 and the two-digit-year window closing at 2037.
#pragma once

#include "common/SessieKern.h"
#include "platform/registry/Registry.h"
#include "support/ScriptedUi.h"
#include "support/PrintTo.h"

#include <QtCore/QTemporaryDir>
#include <ostream>

using namespace tv::registry;
using namespace tv::common;

namespace tv::test {

struct KaleSessie {
    QTemporaryDir dir;
    Registry registry{dir.filePath(QStringLiteral("settings"))};
    ScriptedUi ui;
    VasteKlok klok{QDateTime(QDate(2012, 3, 15), QTime(10, 0))};
    Session s{registry, ui, klok};
    KaleSessie()
    {
        s.TweeCijferJaarMax = QStringLiteral("2037");
        s.DataPad = dir.path() + u'/';
        s.MeldingTitel = QStringLiteral("Tresvana");
    }
};

} // namespace tv::test
