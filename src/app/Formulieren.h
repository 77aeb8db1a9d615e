// Fills the session's opener table with every form the program has, so the main window's
// dispatch opens them by name.
#pragma once

namespace tv::common { class Session; }

namespace tv::app {

using common::Session;
void RegistreerFormulieren(Session& s);
} // namespace tv::app
