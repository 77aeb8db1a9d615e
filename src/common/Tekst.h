// Text helpers shared by every screen.
#pragma once

#include <QtCore/QString>

namespace tv {

// The number's decimal text with "0" in front up to the width ("7", 3 -> "007"); a number
// whose text is longer than the width gives an empty text; a negative number gets the
// zeros in front of its sign (-5, 4 -> "00-5").
QString PadLeftZeros(qint32 number, int width);

} // namespace tv
