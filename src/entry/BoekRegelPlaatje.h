// The two pictures of the entry screen's book-line button: the word "Verwerken" with a
// downward arrow, black while the line can be booked and grey while it cannot.
#pragma once

#include <QtGui/QPixmap>

namespace tv::entry {

QPixmap VerwerkenPlaatje(bool boekbaar);

} // namespace tv::entry
