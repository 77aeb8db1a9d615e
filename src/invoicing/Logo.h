// The logo of the own letterhead: the picture file that "Faktuurkop.dat" names. The path
// comes from a file in the shared year folder, so only a regular file of a known picture
// format and a bounded size is read; anything else is no logo.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <optional>

namespace tv::invoicing {

inline constexpr qint64 MaxLogoBytes = 10 * 1024 * 1024;
inline constexpr int MaxLogoZijde = 8000; // pixels
inline constexpr int MaxLogoMB = 64;      // the decoded picture, e.g. 4,000 x 4,000 pixels

// The picture, or nothing when the path names no regular file (links resolved), the file is
// too large, or its content is no BMP, PNG, JPEG or GIF picture of at most MaxLogoZijde pixels
// a side and MaxLogoMB decoded, as its header says and as it is decoded.
std::optional<QImage> LaadLogo(const QString& pad);
// The same for the file's bytes, read already.
std::optional<QImage> LogoUit(const QByteArray& inhoud);

// Where the letterhead draws the logo: its top-left corner, and the address blocks under the
// letterhead.
inline constexpr int LogoX = 500;
inline constexpr int LogoY = 200;
inline constexpr int AdresblokY = 3270;
// Beside the letterhead's lines the logo is at most this wide, so that they keep their room.
inline constexpr int LogoNaastBreedte = 4000;

// The size in twips at which the logo is drawn: its own (15 twips a pixel), shrunk with its
// aspect kept, never enlarged, so that it and the letterhead's lines end above the address
// blocks. `naast`: the lines stand beside it (at most LogoNaastBreedte wide); otherwise they
// stand under it, `regelsHoogte` twips from its lower edge on, and it may take the page's width
// (`paginaBreedte`) less LogoX on either side.
QSizeF LogoMaat(const QImage& logo, bool naast, double regelsHoogte, int paginaBreedte);

} // namespace tv::invoicing
