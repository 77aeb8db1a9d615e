// The reason a file operation failed, in Dutch: the system's own text is in the language of the
// computer's locale (often English, or the C locale's), and Qt's file errors are English
// always.
#pragma once

#include <QtCore/QString>

namespace tv::files {

// The reason of the system error `e` (an errno), as a sentence: "U hebt geen rechten om hier
// te schrijven.", "De schijf is vol.", ...; an error without a text of its own gives the
// system's text after "Systeemfout <nummer>: ".
QString Reden(int e);

} // namespace tv::files
