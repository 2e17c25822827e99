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

/// The character of a byte of the database's character set (WIN1254): Latin-1 but for
/// 0x80–0x9F and the six Turkish letters. Bytes WIN1254 leaves undefined read as U+FFFD.
inline QChar win1254Char(int byte)
{
    static constexpr char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD,
                                         0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};
    switch (byte) {
    case 0xD0: return QChar(0x011E);  // Ğ
    case 0xDD: return QChar(0x0130);  // İ
    case 0xDE: return QChar(0x015E);  // Ş
    case 0xF0: return QChar(0x011F);  // ğ
    case 0xFD: return QChar(0x0131);  // ı
    case 0xFE: return QChar(0x015F);  // ş
    default: break;
    }
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(k80[byte - 0x80]);
    return QChar(byte);
}

/// A one-character code column read as ASCII_VAL(column): the same as codeOf() on the column
/// itself, without the engine turning the character into the attachment's UTF8 and the driver
/// into a string (a tenth of a second on a 10,000-record payroll).
inline QChar codeOfByte(const QVariant &v)
{
    if (v.isNull())
        return QChar();
    const int byte = v.toInt();
    const QChar c = win1254Char(byte);
    return byte == 0 || c.isSpace() ? QChar() : c;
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
