/*
 * Reads and writes the stored payroll result rows (ZERMAAS) and snapshot rows (ZERARSIV) through
 * db::Database, each statement built from a fixed text plus optional unit, person-code or
 * old-journal conditions. Writes first turn the row into values through resultlayout's insert
 * functions, so a refused value throws before any SQL runs; ResultWriter then binds those values
 * by name to inserts it prepares once. Reads select the layout's read columns in order and hand
 * each query row to a reader that takes values by position. Functions that take a month or key
 * check it before building their binds, and multi-statement deletions run in one db::Transaction
 * so they land together.
 */
#include "resultstore.h"


namespace zeran::results {

namespace {

// Month-keyed deletions; kUnitCondition is appended when they must keep to one unit.
const QString kDeleteResults = QStringLiteral("DELETE FROM ZERMAAS WHERE AY=:AY AND YIL=:YIL AND TUR=:TUR");
const QString kDeleteSnapshots = QStringLiteral("DELETE FROM ZERARSIV WHERE AY=:AY AND YIL=:YIL AND TUR=:TUR");
const QString kUnitCondition = QStringLiteral(" AND BKOD=:BKOD");
// readRows fills %1 with the comma-joined columns, then appends the condition and, unless
// RowOrder::Any, kOrder, so conditions must start with " AND".
const QString kSelectResults = QStringLiteral("SELECT %1 FROM ZERMAAS WHERE AY=:AY AND YIL=:YIL AND TUR=:TUR");
const QString kSelectSnapshots = QStringLiteral("SELECT %1 FROM ZERARSIV WHERE AY=:AY AND YIL=:YIL AND TUR=:TUR");
// Together with the month binds this narrows the select to one pay record's rows.
const QString kOneRecord = QStringLiteral(" AND PKAYNO=:PKAYNO AND BKOD=:BKOD AND PKOD=:PKOD");
const QString kOrder = QStringLiteral(" ORDER BY BKOD,PKOD,PKAYNO");
// MAX over no matching rows gives NULL, which lastMonth turns into nullopt.
const QString kLastMonth = QStringLiteral("SELECT MAX(AY) AY FROM ZERMAAS WHERE BKOD=:BKOD AND YIL=:YIL AND TUR=:TUR");

// The names AY, YIL and TUR are the placeholders of every month-keyed statement in this file; TUR
// is bound as kindCode, not as the enum.
QVariantMap monthBinds(const PayrollMonth &m)
{
    return {{QStringLiteral("AY"), m.AY}, {QStringLiteral("YIL"), m.YIL}, {QStringLiteral("TUR"), kindCode(m.TUR)}};
}

/// The statements' placeholders (":COLUMN") in column order.
QStringList placeholders(const QStringList &columns)
{
    // For {"PKOD","BKOD"} this gives {":PKOD",":BKOD"}, the names matching the placeholders of the
    // prepared insert.
    QStringList names;
    names.reserve(columns.size());
    for (const QString &c : columns)
        names << QLatin1Char(':') + c;
    return names;
}

// Bound by name: the driver looks a name up directly, while binding by position makes it
// format a placeholder text for every value (measured: the larger part of a payroll's write).
void run(QSqlQuery &q, const QVariantList &values, const QStringList &names, const QString &what)
{
    // Values come from the insert-value functions in insert-column order, so value i binds to the
    // placeholder of column i; each run overwrites every binding of the previous row.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(names.at(i), values.at(i));
    // A failed insert becomes a DbError of kind Sql whose text starts with the table name, e.g.
    // "ZERMAAS: ", followed by the database and driver messages.
    if (!q.exec()) {
        const QSqlError e = q.lastError();
        throw db::DbError(db::DbError::Kind::Sql, what + QStringLiteral(": ") + e.databaseText().trimmed() + QLatin1Char(' ') +
                                                      e.driverText().trimmed());
    }
}

// The month is checked before any SQL; the unit condition is added only when bkod is given,
// otherwise every unit's rows go.
int deleteRows(db::Database &db, const QString &sql, const PayrollMonth &month, std::optional<int> bkod)
{
    checkMonth(month);
    QVariantMap binds = monthBinds(month);
    QString text = sql;
    if (bkod) {
        text += kUnitCondition;
        binds.insert(QStringLiteral("BKOD"), *bkod);
    }
    QSqlQuery q = db.exec(text, binds);
    return q.numRowsAffected();
}

// `columns` decides both the select list and the positions fromColumns reads, so the two must
// describe the same order.
template <typename Row, typename FromColumns>
std::vector<Row> readRows(db::Database &db, const QString &select, const QStringList &columns, const QString &condition,
                          const QVariantMap &binds, const FromColumns &fromColumns,
                          RowOrder order = RowOrder::ByUnitAndCode)
{
    QSqlQuery q = db.exec(select.arg(columns.join(QLatin1Char(','))) + condition +
                              (order == RowOrder::ByUnitAndCode ? kOrder : QString()),
                          binds);
    // The select names the columns in the read order: the reader takes them by position.
    std::vector<Row> rows;
    while (q.next())
        rows.push_back(fromColumns([&q](int i) { return q.value(i); }));
    return rows;
}

}  // namespace

ResultWriter::ResultWriter(db::Database &db) : db_(db)
{
    // The depth is checked here only, once; later inserts do not check it again.
    if (db.transactionDepth() == 0)
        throw db::DbError(db::DbError::Kind::Transaction,
                          QStringLiteral("Bordro satırları bir işlem birimi içinde yazılmalıdır"));
}

void ResultWriter::insertResult(const ResultRow &row)
{
    // resultInsertValues may throw ResultValueError, and doing it first leaves the prepared
    // statement untouched.
    const QVariantList values = resultInsertValues(row);  // refuses before anything is sent
    // The insert is prepared on the first row and reused for every later row of this writer.
    if (!result_)
        result_ = db_.prepare(resultInsertSql());
    // Static, because the column list is fixed: the placeholder names are built once and shared by
    // every writer.
    static const QStringList names = placeholders(resultInsertColumns());
    run(*result_, values, names, QStringLiteral("ZERMAAS"));
}

void ResultWriter::insertSnapshot(const SnapshotRow &row)
{
    const QVariantList values = snapshotInsertValues(row);
    if (!snapshot_)
        snapshot_ = db_.prepare(snapshotInsertSql());
    static const QStringList names = placeholders(snapshotInsertColumns());
    run(*snapshot_, values, names, QStringLiteral("ZERARSIV"));
}

void insertResultRow(db::Database &db, const ResultRow &row)
{
    // The Transaction opens a unit of work, so the ResultWriter constructor accepts it; a throw
    // from the insert skips commit.
    db::Transaction tx(db);
    ResultWriter(db).insertResult(row);
    tx.commit();
}

void insertSnapshotRow(db::Database &db, const SnapshotRow &row)
{
    db::Transaction tx(db);
    ResultWriter(db).insertSnapshot(row);
    tx.commit();
}

int deleteResults(db::Database &db, const PayrollMonth &month, std::optional<int> bkod)
{
    return deleteRows(db, kDeleteResults, month, bkod);
}

int deleteSnapshots(db::Database &db, const PayrollMonth &month, std::optional<int> bkod)
{
    return deleteRows(db, kDeleteSnapshots, month, bkod);
}

void deleteMonth(db::Database &db, const PayrollMonth &month, std::optional<int> bkod)
{
    db::Transaction tx(db);
    // Results are deleted before snapshots, in one unit of work; the counts are dropped.
    deleteResults(db, month, bkod);
    deleteSnapshots(db, month, bkod);
    tx.commit();
}

std::vector<ResultRow> readResults(db::Database &db, const PayrollMonth &month, std::optional<int> bkod, RowOrder order)
{
    checkMonth(month);
    QVariantMap binds = monthBinds(month);
    QString condition;
    if (bkod) {
        condition = kUnitCondition;
        binds.insert(QStringLiteral("BKOD"), *bkod);
    }
    return readRows<ResultRow>(db, kSelectResults, resultReadColumns(), condition, binds, &resultFromColumns, order);
}

std::vector<ResultRow> readResultColumns(db::Database &db, const PayrollMonth &month, std::optional<int> bkod,
                                         const QStringList &columns, RowOrder order)
{
    // Both throw before the query for a bad month or an unknown column name.
    checkMonth(month);
    const auto fromColumns = resultReaderOf(columns);
    QVariantMap binds = monthBinds(month);
    QString condition;
    if (bkod) {
        condition = kUnitCondition;
        binds.insert(QStringLiteral("BKOD"), *bkod);
    }
    // The caller's `columns` are selected as given, so the reader built from the same list sees
    // them at the positions it expects.
    return readRows<ResultRow>(db, kSelectResults, columns, condition, binds, fromColumns, order);
}

std::vector<SnapshotRow> readSnapshots(db::Database &db, const PayrollMonth &month, std::optional<int> bkod, RowOrder order)
{
    checkMonth(month);
    QVariantMap binds = monthBinds(month);
    QString condition;
    if (bkod) {
        condition = kUnitCondition;
        binds.insert(QStringLiteral("BKOD"), *bkod);
    }
    return readRows<SnapshotRow>(db, kSelectSnapshots, snapshotReadColumns(), condition, binds, &snapshotFromColumns, order);
}

namespace {
QVariantMap recordBinds(const PayrollMonth &month, int pkayno, int bkod, int pkod)
{
    QVariantMap b = monthBinds(month);
    b.insert(QStringLiteral("PKAYNO"), pkayno);
    b.insert(QStringLiteral("BKOD"), bkod);
    b.insert(QStringLiteral("PKOD"), pkod);
    return b;
}
}  // namespace

// If several rows match, the first in BKOD, PKOD, PKAYNO order is returned.
std::optional<ResultRow> readResult(db::Database &db, const PayrollMonth &month, int pkayno, int bkod, int pkod)
{
    checkMonth(month);
    auto rows = readRows<ResultRow>(db, kSelectResults, resultReadColumns(), kOneRecord,
                                    recordBinds(month, pkayno, bkod, pkod), &resultFromColumns);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<SnapshotRow> readSnapshot(db::Database &db, const PayrollMonth &month, int pkayno, int bkod, int pkod)
{
    checkMonth(month);
    auto rows = readRows<SnapshotRow>(db, kSelectSnapshots, snapshotReadColumns(), kOneRecord,
                                      recordBinds(month, pkayno, bkod, pkod), &snapshotFromColumns);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The year and kind are bound unchecked; an invalid or NULL MAX both yield nullopt.
std::optional<int> lastMonth(db::Database &db, const QString &year, PayrollKind kind, int bkod)
{
    const QVariant v = db.scalar(kLastMonth, {{QStringLiteral("BKOD"), bkod},
                                              {QStringLiteral("YIL"), year},
                                              {QStringLiteral("TUR"), kindCode(kind)}});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

// ---- Past payrolls: the archive, stored-month corrections and hand-entered tax bases ----

namespace {

// This family binds BK and YL rather than BKOD and YIL, so its binds come from payrollBinds, not
// monthBinds or keyBinds.
const QString kCountLater = QStringLiteral(
    "SELECT COUNT(*) SAY FROM ZERMAAS WHERE BKOD=:BK AND TUR=:TUR AND YIL=:YL AND AY>:AY");
// FIRST 1 with no ORDER BY returns one posted row's YEVNO; NULL and 0 both count as not posted.
const QString kUnitJournal = QStringLiteral(
    "SELECT FIRST 1 YEVNO FROM ZERMAAS WHERE BKOD=:BK AND TUR=:TUR AND YIL=:YL AND AY=:AY "
    "AND YEVNO IS NOT NULL AND YEVNO<>0");
const QString kRowJournal = QStringLiteral(
    "SELECT YEVNO FROM ZERMAAS WHERE PKAYNO=:PKAYNO AND BKOD=:BKOD AND PKOD=:PKOD AND TUR=:TUR AND YIL=:YIL "
    "AND AY=:AY");
const QString kDeleteArchivedResults =
    QStringLiteral("DELETE FROM ZERMAAS WHERE BKOD=:BK AND TUR=:TUR AND AY=:AY AND YIL=:YL");
const QString kDeleteArchivedSnapshots =
    QStringLiteral("DELETE FROM ZERARSIV WHERE BKOD=:BK AND TUR=:TUR AND AY=:AY AND YIL=:YL");
// The retirement-contribution ledger rows made from the payroll go with it.
const QString kDeleteLedgerRows =
    QStringLiteral("DELETE FROM EMKES WHERE BKOD=:BK AND TUR=:TUR AND YIL=:YL AND AY=:AY");
// Appended to the UPDATE statements and bound by keyBinds, so one call changes only rows of that
// exact key.
const QString kRowCondition = QStringLiteral(
    " WHERE PKAYNO=:PKAYNO AND BKOD=:BKOD AND PKOD=:PKOD AND TUR=:TUR AND YIL=:YIL AND AY=:AY");
const QString kSetPayment = QStringLiteral("UPDATE ZERMAAS SET ODE=:ODE,ODENO=:ODENO,ODETAR=:ODETAR");
// BASEONLY follows the read columns, so its position equals the read column count.
const QString kPersonYear = QStringLiteral(
    "SELECT %1,CASE WHEN GELTOP IS NULL AND KESTOP IS NULL AND MAAS IS NULL THEN 1 ELSE 0 END BASEONLY "
    "FROM ZERMAAS WHERE PKAYNO=:PK AND YIL=:YL ORDER BY AY,TUR,BKOD,PKOD");
const QString kExists = QStringLiteral(
    "SELECT COUNT(*) FROM ZERMAAS WHERE PKAYNO=:PK AND BKOD=:BK AND YIL=:YL AND TUR=:TUR AND AY=:AY");
const QString kInsertTaxBase = QStringLiteral(
    "INSERT INTO ZERMAAS (PKAYNO,PKOD,BKOD,YIL,AY,TUR,VERMAT,VERMAT1) "
    "VALUES (:PKAYNO,:PKOD,:BKOD,:YIL,:AY,:TUR,:VERMAT,:VERMAT1)");
const QString kUpdateTaxBase = QStringLiteral("UPDATE ZERMAAS SET VERMAT=:VERMAT");
// The NULL-total conditions keep this from deleting a computed payroll's row even when the key
// matches.
const QString kDeleteTaxBase = QStringLiteral(
    "DELETE FROM ZERMAAS WHERE PKAYNO=:PKAYNO AND BKOD=:BKOD AND PKOD=:PKOD AND TUR=:TUR AND YIL=:YIL AND AY=:AY "
    "AND GELTOP IS NULL AND KESTOP IS NULL AND MAAS IS NULL");

QVariantMap payrollBinds(const PayrollMonth &m, int bkod)
{
    return {{QStringLiteral("BK"), bkod},
            {QStringLiteral("TUR"), kindCode(m.TUR)},
            {QStringLiteral("YL"), m.YIL},
            {QStringLiteral("AY"), m.AY}};
}

QVariantMap keyBinds(const RowKey &k)
{
    // Every keyed function goes through here, so a bad year or month throws before any SQL.
    checkKey(k);
    return {{QStringLiteral("PKAYNO"), k.PKAYNO}, {QStringLiteral("BKOD"), k.BKOD},
            {QStringLiteral("PKOD"), k.PKOD},     {QStringLiteral("TUR"), kindCode(k.TUR)},
            {QStringLiteral("YIL"), k.YIL},       {QStringLiteral("AY"), k.AY}};
}

QVariant nullableDouble(const std::optional<double> &v)
{
    // An empty value is bound as a NULL typed Double rather than an untyped NULL.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<qint64> journalOf(const QVariant &v)
{
    // NULL, invalid and 0 all mean no journal; a stored 1234.0 comes back as 1234.
    if (!v.isValid() || v.isNull() || v.toDouble() == 0)
        return std::nullopt;
    return qRound64(v.toDouble());
}

// The key columns, left out of the SET list because keyBinds already binds them for the WHERE.
const QStringList kKeyColumns = {QStringLiteral("PKOD"), QStringLiteral("BKOD"), QStringLiteral("TUR"),
                                 QStringLiteral("AY"),   QStringLiteral("YIL"),  QStringLiteral("PKAYNO")};

}  // namespace

int countLaterMonths(db::Database &db, const PayrollMonth &month, int bkod)
{
    checkMonth(month);
    return db.scalar(kCountLater, payrollBinds(month, bkod)).toInt();
}

std::optional<qint64> postedJournal(db::Database &db, const PayrollMonth &month, int bkod)
{
    checkMonth(month);
    return journalOf(db.scalar(kUnitJournal, payrollBinds(month, bkod)));
}

std::optional<qint64> postedJournal(db::Database &db, const RowKey &key)
{
    return journalOf(db.scalar(kRowJournal, keyBinds(key)));
}

DeletedPayroll deleteArchivedPayroll(db::Database &db, const PayrollMonth &month, int bkod)
{
    checkMonth(month);
    const QVariantMap binds = payrollBinds(month, bkod);
    // The three deletions share one bind map and one unit of work; each count is the rows its
    // statement removed.
    db::Transaction tx(db);
    DeletedPayroll d;
    d.results = db.exec(kDeleteArchivedResults, binds).numRowsAffected();
    d.snapshots = db.exec(kDeleteArchivedSnapshots, binds).numRowsAffected();
    d.ledgerRows = db.exec(kDeleteLedgerRows, binds).numRowsAffected();
    tx.commit();
    return d;
}

int setPayment(db::Database &db, const RowKey &key, const PaymentStatus &status)
{
    QVariantMap binds = keyBinds(key);
    // Only the first character of ODE is stored; an empty text becomes a NULL string.
    binds.insert(QStringLiteral("ODE"), status.ODE.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                             : QVariant(status.ODE.left(1)));
    binds.insert(QStringLiteral("ODENO"), nullableDouble(status.ODENO));
    binds.insert(QStringLiteral("ODETAR"), nullableDouble(status.ODETAR));
    return db.exec(kSetPayment + kRowCondition, binds).numRowsAffected();
}

int updateResultRow(db::Database &db, const ResultRow &row)
{
    // Refused values throw here, before the SET list is built.
    const QVariantList values = resultInsertValues(row);  // refuses before anything is sent
    const QStringList &columns = resultInsertColumns();
    QStringList sets;
    QVariantMap binds = keyBinds(row.key);
    // The SET list is the insert columns minus the keys, so EKFARK, OTURUM, OTRUCR and TAR are
    // overwritten too, while ODE, ODENO, ODETAR and YEVNO stay. Every key name keyBinds uses is
    // skipped, so no value overwrites a WHERE binding.
    for (int i = 0; i < columns.size(); ++i) {
        if (kKeyColumns.contains(columns.at(i)))
            continue;
        sets << columns.at(i) + QStringLiteral("=:") + columns.at(i);
        binds.insert(columns.at(i), values.at(i));
    }
    return db.exec(QStringLiteral("UPDATE ZERMAAS SET ") + sets.join(QLatin1Char(',')) + kRowCondition, binds)
        .numRowsAffected();
}

std::vector<PersonYearRow> personYearResults(db::Database &db, int pkayno, const QString &year)
{
    const QStringList &columns = resultReadColumns();
    QSqlQuery q = db.exec(kPersonYear.arg(columns.join(QLatin1Char(','))),
                          {{QStringLiteral("PK"), pkayno}, {QStringLiteral("YL"), year}});
    // Position of the BASEONLY column, just after the last read column.
    const int baseOnly = int(columns.size());
    std::vector<PersonYearRow> rows;
    while (q.next()) {
        PersonYearRow r;
        r.row = resultFromColumns([&q](int i) { return q.value(i); });
        r.taxBaseOnly = q.value(baseOnly).toInt() == 1;
        rows.push_back(std::move(r));
    }
    return rows;
}

bool resultExists(db::Database &db, int pkayno, int bkod, const PayrollMonth &month)
{
    checkMonth(month);
    // payrollBinds supplies BK, TUR, YL and AY; PK is added. No PKOD condition, so any code
    // matches.
    QVariantMap binds = payrollBinds(month, bkod);
    binds.insert(QStringLiteral("PK"), pkayno);
    return db.scalar(kExists, binds).toInt() > 0;
}

// Only keys, VERMAT and VERMAT1 are written; GELTOP, KESTOP and MAAS stay NULL, which makes the
// row taxBaseOnly in personYearResults and deletable by deleteTaxBase.
void insertTaxBase(db::Database &db, const RowKey &key, Money vermat, Money vermat1)
{
    QVariantMap binds = keyBinds(key);
    binds.insert(QStringLiteral("VERMAT"), vermat.toDouble());
    binds.insert(QStringLiteral("VERMAT1"), vermat1.toDouble());
    db.exec(kInsertTaxBase, binds);
}

int updateTaxBase(db::Database &db, const RowKey &key, Money vermat)
{
    QVariantMap binds = keyBinds(key);
    binds.insert(QStringLiteral("VERMAT"), vermat.toDouble());
    return db.exec(kUpdateTaxBase + kRowCondition, binds).numRowsAffected();
}

int deleteTaxBase(db::Database &db, const RowKey &key)
{
    return db.exec(kDeleteTaxBase, keyBinds(key)).numRowsAffected();
}

// Year and insurance kind are bound unchecked; an invalid tertar clears TERTAR to NULL.
int updatePersonSnapshotsInsurance(db::Database &db, int pkayno, const QString &year, const QString &gsstur,
                                   const QDate &tertar)
{
    return db
        .exec(QStringLiteral("UPDATE ZERARSIV SET GSSTUR=:GS,TERTAR=:TT WHERE PKAYNO=:PK AND YIL=:YL"),
              {{QStringLiteral("GS"), gsstur},
               {QStringLiteral("TT"), tertar.isValid() ? QVariant(tertar) : QVariant(QMetaType(QMetaType::QDate))},
               {QStringLiteral("PK"), pkayno},
               {QStringLiteral("YL"), year}})
        .numRowsAffected();
}

int stampJournalNumber(db::Database &db, const PayrollMonth &month, std::optional<int> bkod, std::optional<int> pkod,
                       std::optional<qint64> yevno, std::optional<qint64> onlyWhere)
{
    // Conditions are appended in order: unit, then person code, then old number. Numbers are bound
    // as doubles.
    checkMonth(month);
    QString sql = QStringLiteral("UPDATE ZERMAAS SET YEVNO=:YN WHERE AY=:AY AND YIL=:YIL AND TUR=:TUR");
    QVariantMap binds = monthBinds(month);
    // An empty yevno binds a NULL typed Double, clearing the number.
    binds.insert(QStringLiteral("YN"), yevno ? QVariant(double(*yevno)) : QVariant(QMetaType(QMetaType::Double)));
    if (bkod) {
        sql += kUnitCondition;
        binds.insert(QStringLiteral("BKOD"), *bkod);
    }
    if (pkod) {
        sql += QStringLiteral(" AND PKOD=:PKOD");
        binds.insert(QStringLiteral("PKOD"), *pkod);
    }
    // E.g. yevno empty, onlyWhere 57: "SET YEVNO=:YN … AND YEVNO=:OLD" with OLD 57.0 clears only
    // rows stamped 57; rows with NULL YEVNO never match.
    if (onlyWhere) {
        sql += QStringLiteral(" AND YEVNO=:OLD");
        binds.insert(QStringLiteral("OLD"), double(*onlyWhere));
    }
    return db.exec(sql, binds).numRowsAffected();
}

}  // namespace zeran::results
