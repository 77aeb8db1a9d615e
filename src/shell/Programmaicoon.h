// The program's icon, the same open ledger as the menu entry's (desktop/tresvana.svg), drawn
// here so every window carries it without an image plugin for SVG.
#pragma once

#include <QtGui/QIcon>

namespace tv::shell {

// The icon at the sizes a desktop asks for (16 to 256 pixels).
QIcon ProgrammaIcoon();

} // namespace tv::shell
