/*
 * Converts one stored field value to text, a whole number, a double, a truth value or an amount,
 * whichever type it holds. Each conversion switches on type(), which is the variant's index, so
 * the enum and the variant's alternatives must keep the same order. No conversion reports a
 * failure: Null, and text that does not read as asked, come out as an empty, zero or false result.
 */
#include "platform/db/Value.h"

#include <cmath>

namespace tv::db {

QString Value::toString() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(std::get<std::int64_t>(v_));
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". A large number
    // turns to an exponent, so 1e15 gives "1e+15".
    case Type::Double: return QString::number(std::get<double>(v_), 'g', 15);
    case Type::Text: return std::get<QString>(v_);
    case Type::Currency: {
        // No trailing zeros, "." as point: 12.5000 gives "12.5", 3 gives "3".
        QString s = std::get<tv::Currency>(v_).toPlainString();
        // Counts on a decimal point in the text: without one, 10 would shrink to 1.
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s;
    }
    case Type::Boolean: return std::get<bool>(v_) ? QStringLiteral("-1") : QStringLiteral("0");
    }
    return {};
}

std::int64_t Value::toInt() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<std::int64_t>(v_);
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    case Type::Double: return static_cast<std::int64_t>(std::nearbyint(std::get<double>(v_)));
    case Type::Text: {
        bool ok = false;
        const QString t = std::get<QString>(v_).trimmed();
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            return n;
        // Text that is no whole number is tried again as a decimal: "2,5" becomes 2.5 and rounds
        // to 2, while "1.234,5" has two points by then and gives 0.
        const double d = QString(t).replace(u',', u'.').toDouble(&ok);
        return ok ? static_cast<std::int64_t>(std::nearbyint(d)) : 0;
    }
    case Type::Currency: {
        const auto c = std::get<tv::Currency>(v_).roundedHalfEven(0);
        return c.units();
    }
    case Type::Boolean: return std::get<bool>(v_) ? -1 : 0;
    }
    return 0;
}

double Value::toDouble() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Text: return QString(std::get<QString>(v_)).trimmed().replace(u',', u'.').toDouble();
    case Type::Currency: return std::get<tv::Currency>(v_).toDouble();
    case Type::Boolean: return std::get<bool>(v_) ? -1 : 0;
    }
    return 0;
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Null: return false;
    case Type::Integer: return std::get<std::int64_t>(v_) != 0;
    case Type::Double: return std::get<double>(v_) != 0;
    case Type::Text: {
        const QString t = std::get<QString>(v_).trimmed().toLower();
        if (t == u"true" || t == u"waar" || t == u"ja")
            return true;
        return t.toDouble() != 0;
    }
    case Type::Currency: return !std::get<tv::Currency>(v_).isZero();
    case Type::Boolean: return std::get<bool>(v_);
    }
    return false;
}

tv::Currency Value::toCurrency() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return tv::Currency::fromUnits(std::get<std::int64_t>(v_));
    case Type::Double: return tv::Currency::fromDouble(std::get<double>(v_)).value_or(tv::Currency());
    case Type::Text: return tv::Currency::fromPlainText(std::get<QString>(v_)).value_or(tv::Currency());
    case Type::Currency: return std::get<tv::Currency>(v_);
    case Type::Boolean: return tv::Currency::fromUnits(std::get<bool>(v_) ? -1 : 0);
    }
    return {};
}

} // namespace tv::db
