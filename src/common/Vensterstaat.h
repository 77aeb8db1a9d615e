// Window and printing state: the splash and reminder flags, the acceptgiro calibration, the
// layouts a report offers the print dialog and the print output.
// A part of the session (Session::venster), in a header of its own: only the files that
// use it depend on it.
#pragma once

#include <QtCore/QString>
#include <array>
#include <memory>

namespace tv::common {

class AfdrukDienst;

struct Vensterstaat {
    bool SplashActief = false;
    bool ReminderActief = false;
    bool DebugModus = true;
    std::array<QString, 3> AcceptgiroLinks;
    std::array<QString, 3> AcceptgiroTop;
    // The layouts a report offers the print dialog (entries 1 to 11; an empty entry ends them).
    std::array<QString, 12> PrintKeuzes;
    // The print output and its page values, made on first use by printing's printService().
    std::shared_ptr<AfdrukDienst> Printing;
};

} // namespace tv::common
