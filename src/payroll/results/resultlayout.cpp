/*
 * Translates payroll result rows (ZERMAAS) and their snapshot rows (ZERARSIV) to and from database
 * columns through tables of Column entries. Each entry pairs a column name with a getter that
 * produces the value bound on insert and a setter that stores a fetched value back into the row.
 * An insert table's order is at once the column order of its INSERT text, the order of the value
 * list and, for positional reads, the order in which fetched values are assigned; the result
 * table's read-only columns are appended after it for reading. Before binding, the key's year and
 * month are checked, and an amount with more decimals than its column keeps throws
 * ResultValueError. Every table and column list is built once, on first use, as a function-local
 * static.
 */
#include "resultlayout.h"

#include <QRegularExpression>

#include <algorithm>

#include <vector>

namespace zeran::results {

namespace {

constexpr int kItemNameWidth = 15;  // ZERMAAS.KAZA1…10 and KESA1…5 are VARCHAR(15)

// One column of a row type: `name` is both the column name and the bind parameter name (insertSql
// puts a colon before it), `get` turns the row's field into the bound value, and `set` writes a
// fetched value back into the field.
template <typename Row>
struct Column {
    QString name;
    std::function<QVariant(const Row &)> get;  // value to bind; throws ResultValueError
    std::function<void(Row &, const QVariant &)> set;
};

// An empty string binds as a null of string type rather than as empty text, and readText turns
// that null back into an empty string, so an empty field survives a round trip.
QVariant textValue(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

// Null becomes an empty string; any other text is trimmed, which removes the padding that CHAR
// columns add.
QString readText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A null column reads as a zero Money, so a missing amount and a zero amount cannot be told apart
// after reading.
Money readAmount(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDbDouble(v.toDouble());
}

int readInt(const QVariant &v)
{
    return v.isNull() ? 0 : v.toInt();
}

QVariant amountValue(const QString &column, Money m, int decimals)
{
    // Money keeps ten-thousandths. With two decimals, 12.34 is raw 123400, and 123400 % 100 == 0,
    // so it binds as 12.34. 12.345 is raw 123450, which leaves 50, so it throws instead of being
    // rounded silently. With four decimals, unit is 1 and every value passes.
    const std::int64_t unit = decimals >= 4 ? 1 : 100;  // ten-thousandths per last kept digit
    if (m.raw() % unit != 0)
        throw ResultValueError(QStringLiteral("%1: %2 iki ondalıktan fazla").arg(column, m.toPlain(4)).toStdString());
    return m.toDouble();
}

// ---- ZERMAAS -------------------------------------------------------------------------

using RC = Column<ResultRow>;

// Binds an int field of the row's key by pointer to member; a null read back becomes 0.
RC keyInt(const char *name, int RowKey::*m)
{
    return {QString::fromLatin1(name), [m](const ResultRow &r) { return QVariant(r.key.*m); },
            [m](ResultRow &r, const QVariant &v) { r.key.*m = readInt(v); }};
}

// Two decimals unless stated otherwise; the getter captures the column name so that a rejected
// amount names its column.
RC amount(const char *name, Money ResultRow::*m, int decimals = 2)
{
    const QString n = QString::fromLatin1(name);
    return {n, [m, n, decimals](const ResultRow &r) { return amountValue(n, r.*m, decimals); },
            [m](ResultRow &r, const QVariant &v) { r.*m = readAmount(v); }};
}

// The name uses a one-based suffix while the array index is zero-based: prefix "KAZ" with i = 0
// gives KAZ1, and i = 9 gives KAZ10.
template <std::size_t N>
RC amountAt(const char *prefix, std::array<Money, N> ResultRow::*m, std::size_t i)
{
    const QString n = QString::fromLatin1(prefix) + QString::number(i + 1);
    return {n, [m, n, i](const ResultRow &r) { return amountValue(n, (r.*m)[i], 2); },
            [m, i](ResultRow &r, const QVariant &v) { (r.*m)[i] = readAmount(v); }};
}

template <std::size_t N>
RC nameAt(const char *prefix, std::array<QString, N> ResultRow::*m, std::size_t i)
{
    const QString n = QString::fromLatin1(prefix) + QString::number(i + 1);
    // Item names are trimmed and cut to kItemNameWidth characters before binding, so a longer name
    // is truncated rather than rejected, and a blank one binds null.
    return {n, [m, i](const ResultRow &r) { return textValue((r.*m)[i].trimmed().left(kItemNameWidth)); },
            [m, i](ResultRow &r, const QVariant &v) { (r.*m)[i] = readText(v); }};
}

// Rates bind as plain doubles with no decimal check; a null reads back as 0.0.
RC rate(const char *name, double ResultRow::*m)
{
    return {QString::fromLatin1(name), [m](const ResultRow &r) { return QVariant(r.*m); },
            [m](ResultRow &r, const QVariant &v) { r.*m = v.isNull() ? 0.0 : v.toDouble(); }};
}

// An absent value binds a null of double type, and a null read back becomes nullopt, so for these
// columns absence stays distinct from zero; a present value gets the same two-decimal check as
// amount().
RC optionalAmount(const char *name, std::optional<Money> ResultRow::*m)
{
    const QString n = QString::fromLatin1(name);
    return {n,
            [m, n](const ResultRow &r) {
                return (r.*m) ? amountValue(n, *(r.*m), 2) : QVariant(QMetaType(QMetaType::Double));
            },
            [m](ResultRow &r, const QVariant &v) {
                r.*m = v.isNull() ? std::nullopt : std::optional<Money>(Money::fromDbDouble(v.toDouble()));
            }};
}

// Column order here fixes the INSERT column list, the value list and the positions
// resultFromColumns reads, so a column added or moved changes all three together. Only EKMAT and
// ACIKKES allow four decimals.
const std::vector<RC> &resultInsertTable()
{
    static const std::vector<RC> table = [] {
        using R = ResultRow;
        std::vector<RC> t;
        t.push_back(keyInt("PKOD", &RowKey::PKOD));
        t.push_back(keyInt("BKOD", &RowKey::BKOD));
        // The kind is stored as its code; a code that kindFromCode does not recognise reads back
        // as Monthly.
        t.push_back({QStringLiteral("TUR"), [](const R &r) { return QVariant(kindCode(r.key.TUR)); },
                     [](R &r, const QVariant &v) { r.key.TUR = kindFromCode(readText(v)).value_or(PayrollKind::Monthly); }});
        t.push_back(keyInt("AY", &RowKey::AY));
        t.push_back({QStringLiteral("YIL"), [](const R &r) { return QVariant(r.key.YIL); },
                     [](R &r, const QVariant &v) { r.key.YIL = readText(v); }});
        t.push_back(keyInt("PKAYNO", &RowKey::PKAYNO));
        t.push_back(amount("INDIRIM", &R::INDIRIM));
        t.push_back(amount("OZIN", &R::OZIN));
        t.push_back(amount("HIZBOR", &R::HIZBOR));
        t.push_back(amount("AILEYRD", &R::AILEYRD));
        t.push_back(amount("COCYRD", &R::COCYRD));
        t.push_back(amount("COCYRD1", &R::COCYRD1));
        t.push_back(amount("ARTIS", &R::ARTIS));
        t.push_back(amount("TERFAR", &R::TERFAR));
        t.push_back(amount("AYTUT", &R::AYTUT));
        t.push_back(amount("EGOSTUT", &R::EGOSTUT));
        t.push_back(amount("TABAY", &R::TABAY));
        t.push_back(amount("KIDAY", &R::KIDAY));
        t.push_back(amount("OZHIZTAZ", &R::OZHIZTAZ));
        t.push_back(amount("EKODTUT", &R::EKODTUT));
        t.push_back(amount("YANOD", &R::YANOD));
        t.push_back(amount("FAZMES", &R::FAZMES));
        t.push_back(amount("LOJTAZ", &R::LOJTAZ));
        t.push_back(amount("EKTAZ", &R::EKTAZ));
        t.push_back(amount("DILTAZ", &R::DILTAZ));
        t.push_back(amount("DIGTAZ", &R::DIGTAZ));
        t.push_back(amount("EMKESD", &R::EMKESD));
        t.push_back(amount("EMKESM", &R::EMKESM));
        for (std::size_t i = 0; i < 10; ++i)
            t.push_back(amountAt("KAZ", &R::KAZ, i));
        t.push_back(amount("GELTOP", &R::GELTOP));
        t.push_back(amount("VERMAT", &R::VERMAT));
        t.push_back(rate("VEROR", &R::VEROR));
        t.push_back(amount("GELVER", &R::GELVER));
        t.push_back(amount("DAMVER", &R::DAMVER));
        t.push_back(amount("KIRA", &R::KIRA));
        t.push_back(amount("ICRA", &R::ICRA));
        t.push_back(amount("OZELKES", &R::OZELKES));
        for (std::size_t i = 0; i < 5; ++i)
            t.push_back(amountAt("KES", &R::KES, i));
        t.push_back(amount("KESTOP", &R::KESTOP));
        t.push_back(amount("SEN1", &R::SEN1));
        t.push_back(amount("SEN2", &R::SEN2));
        t.push_back(amount("SEN3", &R::SEN3));
        t.push_back(amount("KEFALET", &R::KEFALET));
        t.push_back(amount("DVMAT", &R::DVMAT));
        t.push_back(amount("EKMAT", &R::EKMAT, 4));
        t.push_back(amount("MAAS", &R::MAAS));
        t.push_back(amount("VIADE", &R::VIADE));
        t.push_back(amount("MYOI", &R::MYOI));
        t.push_back(amount("MYOP", &R::MYOP));
        t.push_back(amount("GSSI", &R::GSSI));
        t.push_back(amount("GSSP", &R::GSSP));
        t.push_back(amount("GSSMAT", &R::GSSMAT));
        t.push_back(amount("DVVIADE", &R::DVVIADE));
        t.push_back(amount("PCEZA", &R::PCEZA));
        for (std::size_t i = 0; i < 10; ++i)
            t.push_back(nameAt("KAZA", &R::KAZA, i));
        for (std::size_t i = 0; i < 5; ++i)
            t.push_back(nameAt("KESA", &R::KESA, i));
        t.push_back(amount("BES", &R::BES));
        t.push_back(amount("ACIKKES", &R::ACIKKES, 4));
        t.push_back(amount("AGIMAT", &R::AGIMAT));
        t.push_back(amount("PEKFARK", &R::PEKFARK));
        t.push_back(amount("GELVER1", &R::GELVER1));
        t.push_back(amount("DAMVER1", &R::DAMVER1));
        t.push_back(amount("VERMAT1", &R::VERMAT1));
        t.push_back(amount("DVMAT1", &R::DVMAT1));
        t.push_back(rate("VEROR1", &R::VEROR1));
        t.push_back(amount("GELVERKES", &R::GELVERKES));
        t.push_back(amount("DAMVERKES", &R::DAMVERKES));
        t.push_back(amount("YEMEK", &R::YEMEK));
        // Columns of the derived payrolls, after the fixed order.
        t.push_back(optionalAmount("EKFARK", &R::EKFARK));
        t.push_back(optionalAmount("OTURUM", &R::OTURUM));
        t.push_back(optionalAmount("OTRUCR", &R::OTRUCR));
        // An invalid date binds a null of date type, and a null reads back as an invalid QDate.
        t.push_back({QStringLiteral("TAR"),
                     [](const R &r) { return r.TAR.isValid() ? QVariant(r.TAR) : QVariant(QMetaType(QMetaType::QDate)); },
                     [](R &r, const QVariant &v) { r.TAR = v.isNull() ? QDate() : v.toDate(); }});
        return t;
    }();
    return table;
}

// Columns that are read from ZERMAAS but never inserted. Their getters return an empty QVariant,
// and they appear only in resultReadColumns, never in resultInsertColumns, so they are never
// bound.
const std::vector<RC> &resultReadOnlyTable()
{
    static const std::vector<RC> table = [] {
        using R = ResultRow;
        // Each of these reads null as nullopt, so a row without such a value keeps it empty
        // instead of 0.
        auto optNumber = [](const char *name, std::optional<double> R::*m) {
            return RC{QString::fromLatin1(name), [](const R &) { return QVariant(); },
                      [m](R &r, const QVariant &v) { r.*m = v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()); }};
        };
        std::vector<RC> t;
        t.push_back({QStringLiteral("ODE"), [](const R &) { return QVariant(); },
                     [](R &r, const QVariant &v) { r.ODE = readText(v); }});
        t.push_back(optNumber("ODENO", &R::ODENO));
        t.push_back(optNumber("ODETAR", &R::ODETAR));
        t.push_back(optNumber("YEVNO", &R::YEVNO));
        return t;
    }();
    return table;
}

// ---- ZERARSIV ------------------------------------------------------------------------

using SC = Column<SnapshotRow>;

// The snapshot counterpart of keyInt: an int field of the key, with null read as 0.
SC sKeyInt(const char *name, int RowKey::*m)
{
    return {QString::fromLatin1(name), [m](const SnapshotRow &r) { return QVariant(r.key.*m); },
            [m](SnapshotRow &r, const QVariant &v) { r.key.*m = readInt(v); }};
}

SC sInt(const char *name, int SnapshotRow::*m)
{
    return {QString::fromLatin1(name), [m](const SnapshotRow &r) { return QVariant(r.*m); },
            [m](SnapshotRow &r, const QVariant &v) { r.*m = readInt(v); }};
}

// A width of 0 keeps the whole trimmed text. MHAL uses a width of 1, so "AB " trims to "AB" and
// binds as "A".
SC sText(const char *name, QString SnapshotRow::*m, int width = 0)
{
    // Pay-record flags may come padded (CHAR columns); ZERBORBIL.MHAL is two wide where
    // the snapshot keeps the one-letter code.
    return {QString::fromLatin1(name),
            [m, width](const SnapshotRow &r) {
                const QString t = (r.*m).trimmed();
                return textValue(width > 0 ? t.left(width) : t);
            },
            [m](SnapshotRow &r, const QVariant &v) { r.*m = readText(v); }};
}

// The order differs from the result table (AY comes first), and it serves both insert and read,
// because snapshotReadColumns returns this same list.
const std::vector<SC> &snapshotInsertTable()
{
    static const std::vector<SC> table = [] {
        using S = SnapshotRow;
        std::vector<SC> t;
        t.push_back(sKeyInt("AY", &RowKey::AY));
        t.push_back({QStringLiteral("TUR"), [](const S &r) { return QVariant(kindCode(r.key.TUR)); },
                     [](S &r, const QVariant &v) { r.key.TUR = kindFromCode(readText(v)).value_or(PayrollKind::Monthly); }});
        t.push_back(sKeyInt("PKOD", &RowKey::PKOD));
        t.push_back(sKeyInt("BKOD", &RowKey::BKOD));
        t.push_back(sKeyInt("PKAYNO", &RowKey::PKAYNO));
        t.push_back({QStringLiteral("YIL"), [](const S &r) { return QVariant(r.key.YIL); },
                     [](S &r, const QVariant &v) { r.key.YIL = readText(v); }});
        t.push_back(sInt("UKOD", &S::UKOD));
        t.push_back(sText("MHAL", &S::MHAL, 1));
        t.push_back(sText("ESI", &S::ESI));
        t.push_back(sInt("COC1", &S::COC1));
        t.push_back(sInt("COC2", &S::COC2));
        t.push_back(sInt("DIGCOC", &S::DIGCOC));
        t.push_back(sInt("SAKDER", &S::SAKDER));
        t.push_back(sInt("KIDEM", &S::KIDEM));
        t.push_back(sInt("DER", &S::DER));
        t.push_back(sInt("KAD", &S::KAD));
        t.push_back(sInt("GOS", &S::GOS));
        t.push_back(sInt("MDER", &S::MDER));
        t.push_back(sInt("MKAD", &S::MKAD));
        t.push_back(sInt("MGOS", &S::MGOS));
        t.push_back(sInt("EGOS", &S::EGOS));
        t.push_back(sInt("MEGOS", &S::MEGOS));
        t.push_back(sInt("YOP", &S::YOP));
        t.push_back(sInt("OHT", &S::OHT));
        t.push_back(sInt("EKOD", &S::EKOD));
        t.push_back(sInt("RAPOR", &S::RAPOR));
        t.push_back(sText("YIG", &S::YIG));
        // FLOAT column: read back through float so that 15.5 days stay 15.5.
        t.push_back({QStringLiteral("KGUN"), [](const S &r) { return QVariant(r.KGUN); },
                     [](S &r, const QVariant &v) { r.KGUN = v.isNull() ? 0.0 : double(float(v.toDouble())); }});
        t.push_back(sInt("TFA", &S::TFA));
        t.push_back(sInt("GF", &S::GF));
        t.push_back(sInt("KIDART", &S::KIDART));
        t.push_back(sText("KEFALET", &S::KEFALET));
        t.push_back(sText("VEKIL", &S::VEKIL));
        t.push_back(sText("SENDIKA", &S::SENDIKA));
        t.push_back(sText("KISTEMKES", &S::KISTEMKES));
        t.push_back(sText("GSSTUR", &S::GSSTUR));
        // Same null handling as TAR: an invalid date binds a typed null and reads back invalid.
        t.push_back({QStringLiteral("TERTAR"),
                     [](const S &r) { return r.TERTAR.isValid() ? QVariant(r.TERTAR) : QVariant(QMetaType(QMetaType::QDate)); },
                     [](S &r, const QVariant &v) { r.TERTAR = v.isNull() ? QDate() : v.toDate(); }});
        t.push_back(sInt("YDER", &S::YDER));
        t.push_back(sInt("YKAD", &S::YKAD));
        t.push_back(sInt("YGOS", &S::YGOS));
        t.push_back(sInt("YEGOS", &S::YEGOS));
        t.push_back(sInt("YKID", &S::YKID));
        t.push_back(sInt("YEMEKGUN", &S::YEMEKGUN));
        t.push_back(sText("MDUR", &S::MDUR));
        t.push_back(sText("HKOD", &S::HKOD));
        return t;
    }();
    return table;
}

// Column names in table order, which is the order every other function here relies on.
template <typename Row>
QStringList names(const std::vector<Column<Row>> &table)
{
    QStringList n;
    n.reserve(int(table.size()));
    for (const auto &c : table)
        n << c.name;
    return n;
}

// Each parameter is named after its column; for columns PKOD,BKOD the text is "INSERT INTO ZERMAAS
// (PKOD,BKOD) VALUES (:PKOD,:BKOD)".
QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList params;
    for (const QString &c : columns)
        params << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

}  // namespace

// Checks only the year and month of the key, through checkMonth; PKOD, BKOD and PKAYNO are not
// checked.
void checkKey(const RowKey &key)
{
    checkMonth({key.YIL, key.AY, key.TUR});
}

void checkMonth(const PayrollMonth &month)
{
    // The year must be exactly four digits; the month must lie in 1–12, so 0 or 13 throws. TUR is
    // passed along but not examined.
    static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
    if (!year.match(month.YIL).hasMatch())
        throw ResultValueError(QStringLiteral("Geçersiz yıl: %1").arg(month.YIL).toStdString());
    if (month.AY < 1 || month.AY > 12)
        throw ResultValueError(QStringLiteral("Geçersiz ay: %1").arg(month.AY).toStdString());
}

const QStringList &resultInsertColumns()
{
    static const QStringList c = names(resultInsertTable());
    return c;
}

const QStringList &snapshotInsertColumns()
{
    static const QStringList c = names(snapshotInsertTable());
    return c;
}

// The insert columns followed by ODE, ODENO, ODETAR and YEVNO; resultFromColumns depends on
// exactly this order.
const QStringList &resultReadColumns()
{
    static const QStringList c = resultInsertColumns() + names(resultReadOnlyTable());
    return c;
}

const QStringList &snapshotReadColumns()
{
    // Snapshots have no read-only columns, so reading and inserting use the same list.
    return snapshotInsertColumns();
}

QString resultInsertSql()
{
    return insertSql(QStringLiteral("ZERMAAS"), resultInsertColumns());
}

QString snapshotInsertSql()
{
    return insertSql(QStringLiteral("ZERARSIV"), snapshotInsertColumns());
}

QVariantList resultInsertValues(const ResultRow &row)
{
    // The key is checked before any getter runs, so a bad year or month throws before any amount
    // is examined. A getter that throws abandons the whole list, so no partial value list is
    // returned.
    checkKey(row.key);
    QVariantList v;
    v.reserve(int(resultInsertTable().size()));
    for (const auto &c : resultInsertTable())
        v << c.get(row);
    return v;
}

QVariantList snapshotInsertValues(const SnapshotRow &row)
{
    checkKey(row.key);
    QVariantList v;
    v.reserve(int(snapshotInsertTable().size()));
    for (const auto &c : snapshotInsertTable())
        v << c.get(row);
    return v;
}

// The read columns are the insert table's, then the read-only table's: positions in that order.
ResultRow resultFromColumns(const ColumnReader &value)
{
    ResultRow r;
    // The index carries on from the insert table into the read-only table, so ODE is read at the
    // position equal to the insert table's size.
    int i = 0;
    for (const auto &c : resultInsertTable())
        c.set(r, value(i++));
    for (const auto &c : resultReadOnlyTable())
        c.set(r, value(i++));
    return r;
}

std::function<ResultRow(const ColumnReader &)> resultReaderOf(const QStringList &columns)
{
    std::vector<std::function<void(ResultRow &, const QVariant &)>> setters;
    setters.reserve(std::size_t(columns.size()));
    // Each requested column is resolved to its setter once, here, by searching the insert table
    // and then the read-only table. A name found in neither throws while the reader is being
    // built, not while a row is being read.
    for (const QString &name : columns) {
        const auto named = [&name](const RC &c) { return c.name == name; };
        auto at = std::find_if(resultInsertTable().begin(), resultInsertTable().end(), named);
        if (at == resultInsertTable().end()) {
            at = std::find_if(resultReadOnlyTable().begin(), resultReadOnlyTable().end(), named);
            if (at == resultReadOnlyTable().end())
                throw ResultValueError(QStringLiteral("ZERMAAS: %1 okunacak bir sütun değil").arg(name).toStdString());
        }
        setters.push_back(at->set);
    }
    // The setters are moved into the returned reader, which sets column i from value(i) in the
    // caller's column order. Fields whose columns were not requested keep the defaults of
    // ResultRow, and a name listed twice is set twice, so the later position wins.
    return [setters = std::move(setters)](const ColumnReader &value) {
        ResultRow r;
        for (std::size_t i = 0; i < setters.size(); ++i)
            setters[i](r, value(int(i)));
        return r;
    };
}

// Positional like resultFromColumns, but over the snapshot insert table alone.
SnapshotRow snapshotFromColumns(const ColumnReader &value)
{
    SnapshotRow r;
    int i = 0;
    for (const auto &c : snapshotInsertTable())
        c.set(r, value(i++));
    return r;
}

}  // namespace zeran::results
