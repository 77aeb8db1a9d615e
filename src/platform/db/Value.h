// Value: one field value of a record, as the recordsets and queries hand it out.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <variant>

namespace tv::db {

class Value {
public:
    enum class Type { Null, Integer, Double, Text, Currency, Boolean };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(std::int64_t(v)) {}
    Value(std::int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(tv::Currency v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }

    // Conversions that never fail: Null gives "", 0, False; a text that is no number gives 0;
    // True is -1 as a number and "-1" as text.
    QString toString() const;
    // The text of a Text value, without a copy; null for any other type.
    const QString* text() const { return std::get_if<QString>(&v_); }
    std::int64_t toInt() const;
    int toInt32() const { return static_cast<int>(toInt()); }
    double toDouble() const;
    bool toBool() const;
    // A currency field gives its value; a number its value in units; text is read with
    // "." or "," as decimal point.
    tv::Currency toCurrency() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::int64_t, double, QString, tv::Currency, bool> v_;
};

} // namespace tv::db
