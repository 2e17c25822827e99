/*
 * Turns monthly result rows into a JSON array written by hand into one QByteArray. buildColumns
 * resolves each name from monthlyColumns into a Column holding a member pointer and a Kind.
 * resultRowsJson keeps that table in a function-local static and walks it for every row, with the
 * key text of each column built once per call. Each cell is formatted by kind: keys as bare
 * integers, text through appendText, rates through shortestDecimal, and amounts through
 * appendAmount. Derived columns, when asked for, are resolved per call and written after the
 * monthly ones.
 */
#include "resultjson.h"

#include "money.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zeran::payrollrun {

namespace {

using results::ResultRow;

// The kind decides both which member pointer of Column is read and how the value is written: Key
// as a bare integer, Text as an escaped string, Amount2 and Amount4 as quoted decimals with 2 or 4
// places, Rate through shortestDecimal.
enum class Kind { Key, Text, Amount2, Amount4, Rate };

/// How one column is read from a row. Built once; a large run writes millions of cells.
struct Column {
    QString name;
    Kind kind;
    // For amount kinds, amount is set for single named amounts; otherwise items or deductions is
    // set, with index picking the slot. The writer tests amount, then items, and otherwise reads
    // deductions.
    Money ResultRow::*amount = nullptr;
    std::array<Money, 10> ResultRow::*items = nullptr;
    std::array<Money, 5> ResultRow::*deductions = nullptr;
    // For Text columns; when both name pointers are null, the column is TUR or YIL and is taken
    // from the row key by name.
    std::array<QString, 10> ResultRow::*itemNames = nullptr;
    std::array<QString, 5> ResultRow::*deductionNames = nullptr;
    double ResultRow::*rate = nullptr;
    // Points into results::RowKey, not into the row, because PKOD, BKOD, AY and PKAYNO are read
    // from row.key.
    int results::RowKey::*key = nullptr;
    // Zero-based slot in the array pointer that is set: KAZ3 gives 2, KESA5 gives 4.
    std::size_t index = 0;
};

// Every monthly column must match one branch, or std::logic_error is thrown. A name added to the
// insert list without a case here makes the first JSON write fail. Because the result feeds a
// static, a throw leaves the static uninitialised and the next call tries again.
std::vector<Column> buildColumns()
{
    using R = ResultRow;
    // Maps each plain amount column to the same-named Money member, so the loop needs one hash
    // lookup rather than a comparison per name.
    const QHash<QString, Money R::*> amounts = {
        {"INDIRIM", &R::INDIRIM}, {"OZIN", &R::OZIN},       {"HIZBOR", &R::HIZBOR},   {"AILEYRD", &R::AILEYRD},
        {"COCYRD", &R::COCYRD},   {"COCYRD1", &R::COCYRD1}, {"ARTIS", &R::ARTIS},     {"TERFAR", &R::TERFAR},
        {"AYTUT", &R::AYTUT},     {"EGOSTUT", &R::EGOSTUT}, {"TABAY", &R::TABAY},     {"KIDAY", &R::KIDAY},
        {"OZHIZTAZ", &R::OZHIZTAZ}, {"EKODTUT", &R::EKODTUT}, {"YANOD", &R::YANOD},   {"FAZMES", &R::FAZMES},
        {"LOJTAZ", &R::LOJTAZ},   {"EKTAZ", &R::EKTAZ},     {"DILTAZ", &R::DILTAZ},   {"DIGTAZ", &R::DIGTAZ},
        {"EMKESD", &R::EMKESD},   {"EMKESM", &R::EMKESM},   {"GELTOP", &R::GELTOP},   {"VERMAT", &R::VERMAT},
        {"GELVER", &R::GELVER},   {"DAMVER", &R::DAMVER},   {"KIRA", &R::KIRA},       {"ICRA", &R::ICRA},
        {"OZELKES", &R::OZELKES}, {"KESTOP", &R::KESTOP},   {"SEN1", &R::SEN1},       {"SEN2", &R::SEN2},
        {"SEN3", &R::SEN3},       {"KEFALET", &R::KEFALET}, {"DVMAT", &R::DVMAT},     {"EKMAT", &R::EKMAT},
        {"MAAS", &R::MAAS},       {"VIADE", &R::VIADE},     {"MYOI", &R::MYOI},       {"MYOP", &R::MYOP},
        {"GSSI", &R::GSSI},       {"GSSP", &R::GSSP},       {"GSSMAT", &R::GSSMAT},   {"DVVIADE", &R::DVVIADE},
        {"PCEZA", &R::PCEZA},     {"BES", &R::BES},         {"ACIKKES", &R::ACIKKES}, {"AGIMAT", &R::AGIMAT},
        {"PEKFARK", &R::PEKFARK}, {"GELVER1", &R::GELVER1}, {"DAMVER1", &R::DAMVER1}, {"VERMAT1", &R::VERMAT1},
        {"DVMAT1", &R::DVMAT1},   {"GELVERKES", &R::GELVERKES}, {"DAMVERKES", &R::DAMVERKES}, {"YEMEK", &R::YEMEK},
    };
    std::vector<Column> columns;
    for (const QString &name : monthlyColumns()) {
        Column c{name, Kind::Key};
        // Gives the number after prefix, or 0 when the name does not start with it or the rest is
        // not an integer. For example, "KAZ7" with "KAZ" gives 7, and "KAZA7" with "KAZ" gives 0
        // because "A7" does not parse.
        const auto numbered = [&name](const char *prefix) {
            const QString p = QLatin1String(prefix);
            bool ok = false;
            const int n = name.startsWith(p) ? name.mid(p.size()).toInt(&ok) : 0;
            return ok ? n : 0;
        };
        // The four key columns are integers in RowKey and are written unquoted.
        if (name == QLatin1String("PKOD") || name == QLatin1String("BKOD") || name == QLatin1String("AY") ||
            name == QLatin1String("PKAYNO")) {
            c.kind = Kind::Key;
            c.key = name == QLatin1String("PKOD")   ? &results::RowKey::PKOD
                    : name == QLatin1String("BKOD") ? &results::RowKey::BKOD
                    : name == QLatin1String("AY")   ? &results::RowKey::AY
                                                    : &results::RowKey::PKAYNO;
        } else if (name == QLatin1String("TUR") || name == QLatin1String("YIL")) {
            // Has no pointer; resultRowsJson tells TUR from YIL by the column name.
            c.kind = Kind::Text;
        } else if (name == QLatin1String("VEROR") || name == QLatin1String("VEROR1")) {
            c.kind = Kind::Rate;
            c.rate = name == QLatin1String("VEROR") ? &R::VEROR : &R::VEROR1;
        } else if (const auto it = amounts.constFind(name); it != amounts.constEnd()) {
            // EKMAT and ACIKKES keep four decimals in the output; every other mapped amount is
            // rounded to two.
            c.kind = name == QLatin1String("EKMAT") || name == QLatin1String("ACIKKES") ? Kind::Amount4 : Kind::Amount2;
            c.amount = *it;
        } else if (const int n = numbered("KAZA"); n >= 1 && n <= 10) {
            c.kind = Kind::Text;
            c.itemNames = &R::KAZA;
            c.index = std::size_t(n - 1);
        } else if (const int n = numbered("KESA"); n >= 1 && n <= 5) {
            c.kind = Kind::Text;
            c.deductionNames = &R::KESA;
            c.index = std::size_t(n - 1);
        } else if (const int n = numbered("KAZ"); n >= 1 && n <= 10) {
            c.kind = Kind::Amount2;
            c.items = &R::KAZ;
            c.index = std::size_t(n - 1);
        } else if (const int n = numbered("KES"); n >= 1 && n <= 5) {
            c.kind = Kind::Amount2;
            c.deductions = &R::KES;
            c.index = std::size_t(n - 1);
        } else {
            // Reached for any name that matches no branch, including numbered names out of range
            // such as KES6.
            throw std::logic_error("payroll compute JSON: unknown ZERMAAS column " + name.toStdString());
        }
        columns.push_back(c);
    }
    return columns;
}

/// Decimal text of an amount with 2 or 4 decimals, halves away from zero (as Money::toPlain).
void appendAmount(QByteArray &out, Money m, int decimals)
{
    // Amount 2 divides by 100 and Amount 4 prints every raw digit, so raw holds the amount times
    // 10000.
    const std::int64_t raw = m.raw();
    // The magnitude is taken in unsigned arithmetic, so the most negative int64 also negates
    // without overflow.
    std::uint64_t mag = raw < 0 ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
    // Rounding the magnitude makes halves go away from zero. Raw 12350 gives (12350+50)/100 = 124,
    // printed "1.24"; raw -12350 gives "-1.24"; raw 12349 gives 123, printed "1.23".
    if (decimals == 2)
        mag = (mag + 50) / 100;
    // The sign is dropped when rounding leaves zero: raw -40 rounds to magnitude 0 and prints
    // "0.00", not "-0.00".
    const bool minus = raw < 0 && mag != 0;
    // Digits go in least significant first and the buffer is emptied backwards. 32 bytes hold the
    // 20 digits of any uint64, the point and the sign.
    char buf[32];
    int n = 0;
    for (int d = 0; d < decimals; ++d) {
        buf[n++] = char('0' + mag % 10);
        mag /= 10;
    }
    buf[n++] = '.';
    // The do-while writes at least one integer digit: magnitude 5 with two decimals gives "0.05".
    do {
        buf[n++] = char('0' + mag % 10);
        mag /= 10;
    } while (mag != 0);
    if (minus)
        buf[n++] = '-';
    out += '"';
    while (n > 0)
        out += buf[--n];
    out += '"';
}

// Escapes the UTF-8 bytes of the text for a JSON string.
void appendText(QByteArray &out, const QString &text)
{
    out += '"';
    // Bytes of 0x80 and above are copied unchanged, so multibyte characters pass through whole.
    for (const char ch : text.toUtf8()) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(static_cast<unsigned char>(ch), 16).rightJustified(2, '0');
            else
                out += ch;
        }
    }
    out += '"';
}

}  // namespace

// Computed once, as the prefix of the insert columns up to and including YEMEK. If YEMEK were
// absent, indexOf would give -1 and mid(0, 0) an empty list.
const QStringList &monthlyColumns()
{
    static const QStringList columns = [] {
        const QStringList all = results::resultInsertColumns();
        return all.mid(0, all.indexOf(QStringLiteral("YEMEK")) + 1);
    }();
    return columns;
}

QByteArray resultRowsJson(const std::vector<ResultRow> &rows)
{
    return resultRowsJson(rows, {});
}

// Unknown derived names throw before any output is built. Repeated names are written twice.
QByteArray resultRowsJson(const std::vector<ResultRow> &rows, const QStringList &derived)
{
    static const std::vector<Column> columns = buildColumns();
    std::vector<std::optional<Money> ResultRow::*> extra;
    for (const QString &name : derived) {
        if (name == QLatin1String("EKFARK"))
            extra.push_back(&ResultRow::EKFARK);
        else if (name == QLatin1String("OTURUM"))
            extra.push_back(&ResultRow::OTURUM);
        else if (name == QLatin1String("OTRUCR"))
            extra.push_back(&ResultRow::OTRUCR);
        else
            throw std::logic_error("payroll compute JSON: not a derived payroll's column " + name.toStdString());
    }
    // Each key's text (newline, four-space indent, quoted name, colon) is built once per call, so
    // writing a cell is a single append. Names go through toLatin1.
    std::vector<QByteArray> keys;
    for (const Column &c : columns)
        keys.push_back("\n    \"" + c.name.toLatin1() + "\": ");

    QByteArray out;
    // Reserves an estimate of about 2200 bytes per row, to keep large runs from regrowing the
    // buffer.
    out.reserve(qsizetype(rows.size()) * 2200 + 8);
    out += '[';
    bool firstRow = true;
    for (const ResultRow &row : rows) {
        // A comma goes before every row but the first, so the array never has a trailing comma.
        out += firstRow ? "\n  {" : ",\n  {";
        firstRow = false;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            if (i > 0)
                out += ',';
            out += keys[i];
            switch (c.kind) {
            case Kind::Key:
                out += QByteArray::number(row.key.*c.key);
                break;
            case Kind::Text:
                // Item and deduction names are trimmed and cut to 15 characters before escaping.
                if (c.itemNames)
                    appendText(out, (row.*c.itemNames)[c.index].trimmed().left(15));
                else if (c.deductionNames)
                    appendText(out, (row.*c.deductionNames)[c.index].trimmed().left(15));
                else
                    appendText(out, c.name == QLatin1String("TUR") ? results::kindCode(row.key.TUR) : row.key.YIL);
                break;
            case Kind::Rate:
                // Rates are written unquoted, unlike amounts.
                out += shortestDecimal(row.*c.rate).toLatin1();
                break;
            case Kind::Amount2:
            case Kind::Amount4: {
                // Tests amount, then items, and otherwise reads deductions, matching how
                // buildColumns sets exactly one of them for amount kinds.
                const Money m = c.amount ? row.*c.amount : c.items ? (row.*c.items)[c.index] : (row.*c.deductions)[c.index];
                appendAmount(out, m, c.kind == Kind::Amount4 ? 4 : 2);
                break;
            }
            }
        }
        for (std::size_t i = 0; i < extra.size(); ++i) {
            // derived[i] names extra[i] because extra was filled in the order of derived, and any
            // name that fails to resolve has already thrown.
            out += ",\n    \"" + derived[qsizetype(i)].toLatin1() + "\": ";
            appendAmount(out, (row.*extra[i]).value_or(Money()), 2);
        }
        out += "\n  }";
    }
    // No rows gives "[]\n"; otherwise the closing bracket stands on its own line.
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace zeran::payrollrun
