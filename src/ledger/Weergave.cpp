/*
 * Turns the text of a date field into "yyyymmdd" by first bringing it to eight digits, day, month,
 * year, and then testing them against the calendar.
 */
#include "ledger/Weergave.h"

#include "common/Datum.h"

#include <QtCore/QDate>

namespace tv::ledger {

using namespace tv::common;

std::optional<QString> LeesMutatieDatum(const Session& s, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return Vandaag(s);
    auto cijfers = [](const QString& c) {
        if (c.size() != 8)
            return false;
        for (QChar ch : c)
            if (ch < u'0' || ch > u'9')
                return false;
        return true;
    };
    // The typed form first, then the shown form.
    QString c = t;
    c.remove(u'-');
    c.remove(u'/');
    c.remove(u'.');
    // "05-03-2012" is "05032012" by now and skips this; "5 mrt 2012" is not eight digits, so the
    // untouched text goes to ParseDatum.
    if (!cijfers(c))
        c = ParseDatum(t);
    // Eight digits can still be no date: "31022012" stops here.
    if (!cijfers(c) || !QDate::fromString(c, QStringLiteral("ddMMyyyy")).isValid())
        return std::nullopt;
    return ConvertDatum(c, true);
}

} // namespace tv::ledger
