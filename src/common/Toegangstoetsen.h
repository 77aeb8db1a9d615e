// Access keys as the program has them, for the whole application (installed once at
// start-up): Alt with a letter or digit that no enabled control takes (its button disabled,
// say) is swallowed, never typed into the field that has the focus; in a menu, a letter that
// several entries share, or whose first entry is disabled, reaches the enabled ones: the only
// one is chosen, of several the next one is selected.
#pragma once

namespace tv::common {

void ZetToegangstoetsRegels();

} // namespace tv::common
