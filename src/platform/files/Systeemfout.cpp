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
    case EPERM: return QStringLiteral("er is geen toestemming voor");
    case EROFS: return QStringLiteral("de schijf of netwerkmap kan alleen worden gelezen");
    case ENOENT: return QStringLiteral("het bestand of de map bestaat niet (meer)");
    case ESTALE: return QStringLiteral("de verbinding met de netwerkmap is verlopen");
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
    case EBUSY: return QStringLiteral("het bestand is in gebruik");
    case EFBIG: return QStringLiteral("het bestand wordt te groot");
    case ENAMETOOLONG: return QStringLiteral("de naam is te lang");
    default: break;
    }
    return QString::fromLocal8Bit(std::strerror(e));
}

bool IsVolFout(int e) { return e == ENOSPC || e == EDQUOT; }

} // namespace tv::files
