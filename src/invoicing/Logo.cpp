#include "invoicing/Logo.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace tv::invoicing {

std::optional<QImage> LaadLogo(const QString& pad)
{
    if (pad.trimmed().isEmpty())
        return std::nullopt;
    const QFileInfo info(pad.trimmed());
    // A FIFO, device or folder is never opened; a link counts as what it points to.
    if (!info.exists() || !QFileInfo(info.canonicalFilePath()).isFile() || info.size() > MaxLogoBytes)
        return std::nullopt;
    QFile f(info.canonicalFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader lezer(&f);
    lezer.setAutoDetectImageFormat(true);
    lezer.setDecideFormatFromContent(true);
    lezer.setAllocationLimit(256); // MB
    const QByteArray formaat = lezer.format().toLower();
    if (formaat != "bmp" && formaat != "png" && formaat != "jpeg" && formaat != "jpg" && formaat != "gif")
        return std::nullopt;
    const QSize maat = lezer.size();
    if (!maat.isValid() || maat.width() > MaxLogoZijde || maat.height() > MaxLogoZijde)
        return std::nullopt;
    QImage beeld;
    if (!lezer.read(&beeld) || beeld.isNull())
        return std::nullopt;
    return beeld;
}

} // namespace tv::invoicing
