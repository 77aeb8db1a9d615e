#include "common/Tekst.h"

namespace tv {

QString PadLeftZeros(qint32 number, int width)
{
    const QString s = QString::number(number);
    if (s.size() > width)
        return {};
    return QString(width - s.size(), u'0') + s;
}

} // namespace tv
