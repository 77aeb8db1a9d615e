#include "invoicing/Logo.h"

#include "common/Bestand.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>

namespace tv::invoicing {

std::optional<QImage> LaadLogo(const QString& pad)
{
    if (pad.trimmed().isEmpty())
        return std::nullopt;
    // A FIFO, device or folder is never read; a link counts as what it points to.
    const common::GelezenBestand bestand = common::LeesGewoonBestand(pad.trimmed(), MaxLogoBytes);
    if (!bestand.gelezen())
        return std::nullopt;
    return LogoUit(bestand.inhoud);
}

std::optional<QImage> LogoUit(const QByteArray& inhoud)
{
    QBuffer buffer;
    buffer.setData(inhoud);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer);
    lezer.setAutoDetectImageFormat(true);
    lezer.setDecideFormatFromContent(true);
    lezer.setAllocationLimit(MaxLogoMB);
    const QByteArray formaat = lezer.format().toLower();
    if (formaat != "bmp" && formaat != "png" && formaat != "jpeg" && formaat != "jpg" && formaat != "gif")
        return std::nullopt;
    auto maatGoed = [](const QSize& maat) {
        return maat.isValid() && maat.width() <= MaxLogoZijde && maat.height() <= MaxLogoZijde;
    };
    if (!maatGoed(lezer.size()))
        return std::nullopt;
    // What the header says is not always what is decoded (a GIF's screen may be larger than its
    // frame): the picture itself is measured too.
    QImage beeld;
    if (!lezer.read(&beeld) || beeld.isNull() || !maatGoed(beeld.size()))
        return std::nullopt;
    return beeld;
}

QSizeF LogoMaat(const QImage& logo, bool naast, double regelsHoogte, int paginaBreedte)
{
    const QSizeF eigen(logo.width() * 15.0, logo.height() * 15.0);
    if (eigen.isEmpty())
        return eigen;
    // A little white above the address blocks; a band too full for any room still shows a
    // small logo.
    constexpr double Wit = 150, KleinsteHoogte = 300;
    QSizeF ruimte;
    if (naast)
        ruimte = QSizeF(LogoNaastBreedte, AdresblokY - Wit - LogoY);
    else
        ruimte = QSizeF(qMax(0, paginaBreedte - 2 * LogoX), qMax(KleinsteHoogte, AdresblokY - Wit - regelsHoogte));
    const double schaal = qMin(1.0, qMin(ruimte.width() / eigen.width(), ruimte.height() / eigen.height()));
    return QSizeF(eigen.width() * schaal, eigen.height() * schaal);
}

} // namespace tv::invoicing
