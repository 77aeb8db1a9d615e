#include "common/Subtotaalregel.h"

namespace tv::common {

bool IsSubtotaalRegel(const QString& reknr)
{
    return reknr.contains(u'*');
}

bool EindigtOpSubtotaalTeken(const QString& reknr)
{
    return reknr.trimmed().endsWith(u'*');
}

} // namespace tv::common
