/*
 * Holds one table of Dutch reasons for errno values and serves it in two forms: SysteemReden gives
 * the bare clause, and Reden builds its sentence from that clause, so a changed wording reaches
 * both. IsVolFout groups codes and uses no text.
 */
#include "platform/files/Systeemfout.h"

#include <cerrno>
#include <cstring>

namespace tv::files {

QString SysteemReden(int e)
{
    switch (e) {
    case ENOSPC: return QStringLiteral("de schijf is vol");
    case EDQUOT: return QStringLiteral("de toegestane schijfruimte is op");
    case EIO: return QStringLiteral("de schijf of de netwerkverbinding gaf een lees- of schrijffout");
    case EACCES:
    case EPERM: return QStringLiteral("u hebt geen rechten om dit bestand of deze map te lezen of te schrijven");
    case EROFS: return QStringLiteral("de schijf of netwerkmap kan alleen worden gelezen");
    case ENOENT: return QStringLiteral("het bestand of de map bestaat niet (meer)");
    case ENOTDIR: return QStringLiteral("een deel van het pad is een bestand in plaats van een map");
    case EISDIR: return QStringLiteral("er staat een map waar een bestand moet komen");
    case EEXIST: return QStringLiteral("er staat al een bestand met die naam");
    case ENOTEMPTY: return QStringLiteral("de map is niet leeg");
    case ELOOP: return QStringLiteral("het pad bevat te veel koppelingen (symbolische links)");
    case ESTALE: return QStringLiteral("de verbinding met de netwerkmap is verlopen");
    // These codes tell apart the ways in which a connection fails; the user gets one text for the
    // lot.
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT: return QStringLiteral("de verbinding met de netwerkmap is verbroken");
    case ENODEV:
    case ENXIO: return QStringLiteral("de schijf is er niet (meer)");
    case EMFILE:
    case ENFILE: return QStringLiteral("er zijn te veel bestanden tegelijk geopend");
    case ENOLCK: return QStringLiteral("het bestand kon niet worden vergrendeld");
    case EBUSY: return QStringLiteral("het bestand of de map is in gebruik");
    case EFBIG: return QStringLiteral("het bestand wordt te groot");
    case ENAMETOOLONG: return QStringLiteral("de naam van het bestand of de map is te lang");
    default: break;
    }
    // Starts in lower case like the table's texts, since Reden raises the first letter itself.
    return QStringLiteral("systeemfout %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)));
}

QString Reden(int e)
{
    QString zin = SysteemReden(e);
    // Needs a text that is not empty, which each return in SysteemReden provides: "de schijf is
    // vol" becomes "De schijf is vol."
    zin[0] = zin[0].toUpper();
    return zin + u'.';
}

// A spent quota counts as full although the disk itself may have room.
bool IsVolFout(int e) { return e == ENOSPC || e == EDQUOT; }

} // namespace tv::files
