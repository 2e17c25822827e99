#pragma once
// Reading the values of a fetched row the one way every loader needs: one-letter codes trimmed
// (CHAR columns come back padded), NULL amounts as 0, and FLOAT input columns as the clerk
// typed them (15.6, not the float's binary neighbour 15.600000381…).

#include "money.h"

#include <QChar>
#include <QVariant>

#include <charconv>

namespace zeran::db {

/// The first character of a code column; a null QChar when empty or NULL.
inline QChar codeOf(const QVariant &v)
{
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QChar() : s.front();
}

/// A DOUBLE PRECISION amount; 0 when NULL.
inline Money amountOf(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDbDouble(v.toDouble());
}

/// A FLOAT amount as typed; 0 when NULL.
inline Money floatAmountOf(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDbFloat(float(v.toDouble()));
}

/// A FLOAT number (days, meetings) as typed: the float's shortest decimal; 0 when NULL.
inline double floatNumberOf(const QVariant &v)
{
    if (v.isNull())
        return 0;
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, float(v.toDouble()));
    double out = 0;
    std::from_chars(buf, res.ptr, out);
    return out;
}

}  // namespace zeran::db
