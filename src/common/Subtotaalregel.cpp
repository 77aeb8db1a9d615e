/*
 * Decides whether an account number marks a subtotal line, in C++ and as SQL conditions, where
 * coalesce makes a null number count as an ordinary row.
 */
#include "common/Subtotaalregel.h"

namespace tv::common {

bool IsSubtotaalRegel(const QString& reknr)
{
    return reknr.contains(u'*');
}

QString SubtotaalRegelSql(const QString& kolom)
{
    return QStringLiteral("instr(coalesce(%1, ''), '*') > 0").arg(kolom);
}

QString GeenSubtotaalRegelSql(const QString& kolom)
{
    return QStringLiteral("instr(coalesce(%1, ''), '*') = 0").arg(kolom);
}

bool EindigtOpSubtotaalTeken(const QString& reknr)
{
    return reknr.trimmed().endsWith(u'*');
}

} // namespace tv::common
