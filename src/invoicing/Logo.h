// The logo of the own letterhead: the picture file that "Faktuurkop.dat" names. The path
// comes from a file in the shared year folder, so only a regular file of a known picture
// format and a bounded size is read; anything else is no logo.
#pragma once

#include <QtGui/QImage>
#include <QtCore/QString>
#include <optional>

namespace tv::invoicing {

inline constexpr qint64 MaxLogoBytes = 10 * 1024 * 1024;
inline constexpr int MaxLogoZijde = 8000; // pixels

// The picture, or nothing when the path names no regular file (links resolved), the file is
// too large, or its content is no BMP, PNG, JPEG or GIF picture of a bounded size.
std::optional<QImage> LaadLogo(const QString& pad);

} // namespace tv::invoicing
