/*
 * Turns an errno into a Dutch sentence with a capital and a full stop, ready to stand alone; codes
 * without a case here get their number and the system's description instead.
 */
#include "platform/files/Reden.h"

#include <cerrno>
#include <cstring>

namespace tv::files {

QString Reden(int e)
{
    switch (e) {
    case EACCES:
    case EPERM: return QStringLiteral("U hebt geen rechten om dit bestand of deze map te lezen of te schrijven.");
    case ENOSPC: return QStringLiteral("De schijf is vol.");
    case EDQUOT: return QStringLiteral("Uw schijfruimte (quotum) is op.");
    case EROFS: return QStringLiteral("De schijf kan alleen worden gelezen.");
    case ENOENT: return QStringLiteral("Het bestand of de map bestaat niet (meer).");
    case ENOTDIR: return QStringLiteral("Een deel van het pad is een bestand in plaats van een map.");
    case EISDIR: return QStringLiteral("Er staat een map waar een bestand moet komen.");
    case EEXIST: return QStringLiteral("Er staat al een bestand met die naam.");
    case EIO: return QStringLiteral("De schijf gaf een lees- of schrijffout.");
    case ENAMETOOLONG: return QStringLiteral("De naam van het bestand of de map is te lang.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Er staan te veel bestanden tegelijk open.");
    case ELOOP: return QStringLiteral("Het pad bevat te veel koppelingen (symbolische links).");
    case EBUSY: return QStringLiteral("Het bestand of de map is in gebruik.");
    default: break;
    }
    // strerror answers in the locale's encoding, hence fromLocal8Bit. Its text is filled in last,
    // so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("Systeemfout %1: %2").arg(e).arg(QString::fromLocal8Bit(std::strerror(e)));
}

} // namespace tv::files
