// Fills the session's opener table with every form the program has, so the main window's
// dispatch opens them by name.
#pragma once

namespace tv {
class Session;
void RegistreerFormulieren(Session& s);
} // namespace tv
