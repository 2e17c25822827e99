/*
 * Reads and writes pay records (ZERBORBIL rows keyed by PKAYNO, BKOD and PKOD) for the pay-record
 * dialogs, the quick-entry grid, other screens and the units screen. Every value goes in as a
 * bound parameter; the only text spliced into a statement is a column name taken from this file's
 * own constants, a name that passes a capital-letters pattern, the table's own field names, or a
 * slot number checked to be 1 to 10. The dialog and grid saves open their own db::Transaction and
 * commit only after every write succeeded, while the other writers run in whatever unit of work
 * the caller has open. The helpers text, number and readNumber map empty texts and missing numbers
 * to typed SQL NULLs and back.
 */
#include "payrecords.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace zeran::personnel {

namespace {
// Filters on PKAYNO and BKOD only, so when a person has several codes in one unit, readPayRecord
// reads just the first row fetched.
const QString kRead = QStringLiteral(
    "SELECT PKAYNO,BKOD,PKOD,UKOD,DURUM,PERTUR,GSSTUR,SNFKOD,SNFALTKOD,SENKOD FROM ZERBORBIL "
    "WHERE PKAYNO=:PK AND BKOD=:BK");
// Records marked DURUM 'H' are skipped, so their codes can be handed out again; kNextCodeAll below
// counts them too.
const QString kNextCode = QStringLiteral("SELECT MAX(PKOD) PKOD FROM ZERBORBIL WHERE BKOD=:BK AND DURUM<>'H'");
const QString kCount = QStringLiteral("SELECT COUNT(*) SONUC FROM ZERBORBIL WHERE PKAYNO=:PK AND BKOD=:BK");
// The NOT clause drops the one row under the old key, so a record being edited does not count as
// its own duplicate.
const QString kCountExcept = QStringLiteral(
    "SELECT COUNT(*) SONUC FROM ZERBORBIL WHERE PKAYNO=:PK AND BKOD=:BK "
    "AND NOT (PKAYNO=:OPK AND BKOD=:OBK AND PKOD=:OPKOD)");
const QString kHeader = QStringLiteral("SELECT TCKNO,ADI,SOYADI,BABA,EMSNO FROM SICIL WHERE PKAYNO=:PK");
const QString kInsert = QStringLiteral(
    "INSERT INTO ZERBORBIL(PKAYNO,BKOD,PKOD,UKOD,DURUM,PERTUR,GSSTUR,SNFKOD,SNFALTKOD,SENKOD) "
    "VALUES(:PK,:BK,:PKOD,:UKOD,:DURUM,:PERTUR,:GSSTUR,:SNFKOD,:SNFALTKOD,:SENKOD)");
const QString kUpdate = QStringLiteral(
    "UPDATE ZERBORBIL SET PKAYNO=:PK,BKOD=:BK,PKOD=:PKOD,UKOD=:UKOD,DURUM=:DURUM,PERTUR=:PERTUR,GSSTUR=:GSSTUR,"
    "SNFKOD=:SNFKOD,SNFALTKOD=:SNFALTKOD,SENKOD=:SENKOD WHERE PKAYNO=:OPK AND BKOD=:OBK AND PKOD=:OPKOD");
// The inner join on SICIL leaves out records without a registry row, while the left joins keep
// records whose title or unit is missing and read those names as empty.
const QString kQuickRows = QStringLiteral(
    "SELECT B.BKOD,B.PKOD,BR.BIRIM,S.ADI||' '||S.SOYADI ADSOY,U.UNVAN GOREV,B.MHAL,B.ESI,B.COC1,B.COC2,B.DER,B.KAD,"
    "B.GOS,B.EGOS,B.YOP,B.OHT,B.DIGCOC,B.PKAYNO,S.CINS,S.TCKNO FROM ZERBORBIL B "
    "JOIN SICIL S ON(S.PKAYNO=B.PKAYNO) "
    "LEFT JOIN UNTAN U ON(U.UKOD=B.UKOD) "
    "LEFT JOIN BIRIM BR ON(BR.BKOD=B.BKOD AND BR.TUR='M') "
    "WHERE B.DURUM='E' ORDER BY B.BKOD,B.PKOD");
// The grid's columns; a statement per column so that a save writes only what was changed.
const char *const kQuickColumns[] = {"DER", "KAD", "GOS", "EGOS", "ESI", "COC1", "COC2", "DIGCOC", "YOP", "OHT"};
// %1 is filled only with an entry of kQuickColumns, never with the caller's text.
const QString kQuickUpdate =
    QStringLiteral("UPDATE ZERBORBIL SET %1=:V WHERE PKAYNO=:PK AND BKOD=:BK AND PKOD=:PKOD");

// Trims the text and binds an empty result as a NULL of string type, so "  " is stored as NULL
// rather than as blanks.
QVariant text(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}
// A missing number binds as a NULL of int type, so the column gets a typed NULL.
QVariant number(std::optional<int> v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}
// The reverse of number(): a NULL column becomes nullopt, any other value its toInt().
std::optional<int> readNumber(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}
}  // namespace

// PKAYNO stays 0 and PKOD empty, so savePayRecord refuses the record until a person and a code are
// set.
PayRecord newPayRecord(PayRecordKind kind, int bkod)
{
    PayRecord r;
    r.BKOD = bkod;
    r.DURUM = QStringLiteral("E");
    if (kind == PayRecordKind::Salary) {
        r.GSSTUR = QStringLiteral("E");
        r.PERTUR = QStringLiteral("M");
    }
    return r;
}

// Text columns are trimmed on reading, and the numeric ones that may be NULL come back as nullopt
// through readNumber.
std::optional<PayRecord> readPayRecord(db::Database &db, int pkayno, int bkod)
{
    QSqlQuery q = db.exec(kRead, {{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), bkod}});
    if (!q.next())
        return std::nullopt;
    PayRecord r;
    r.PKAYNO = q.value(0).toInt();
    r.BKOD = q.value(1).toInt();
    r.PKOD = readNumber(q.value(2));
    r.UKOD = readNumber(q.value(3));
    r.DURUM = q.value(4).toString().trimmed();
    r.PERTUR = q.value(5).toString().trimmed();
    r.GSSTUR = q.value(6).toString().trimmed();
    r.SNFKOD = readNumber(q.value(7));
    r.SNFALTKOD = q.value(8).toString().trimmed();
    r.SENKOD = readNumber(q.value(9));
    return r;
}

// MAX over an empty unit is NULL, which toLongLong reads as 0, so the first code is 1; e.g. codes
// 4 and 7 give 8. The sum goes through db::smallintKey with the field's label.
int nextPersonCode(db::Database &db, int bkod)
{
    return db::smallintKey(db.scalar(kNextCode, {{QStringLiteral("BK"), bkod}}).toLongLong() + 1,
                          QStringLiteral("Personel kodu (PKOD)"));
}

// Example: moving a person's record from unit 3 to unit 4 counts their rows in unit 4 except the
// old key, which lies in unit 3 and so excludes nothing; editing within unit 4 excludes the record
// itself.
int recordsInUnit(db::Database &db, int pkayno, int bkod, const std::optional<PayRecordKey> &except)
{
    QVariantMap b{{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), bkod}};
    if (!except)
        return db.scalar(kCount, b).toInt();
    b.insert(QStringLiteral("OPK"), except->PKAYNO);
    b.insert(QStringLiteral("OBK"), except->BKOD);
    b.insert(QStringLiteral("OPKOD"), except->PKOD);
    return db.scalar(kCountExcept, b).toInt();
}

std::optional<PersonHeader> readPersonHeader(db::Database &db, int pkayno)
{
    QSqlQuery q = db.exec(kHeader, {{QStringLiteral("PK"), pkayno}});
    if (!q.next())
        return std::nullopt;
    return PersonHeader{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                        q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                        q.value(4).toString().trimmed()};
}

// The checks run in a fixed order (person, code, unit, duplicate, insurance), and the first
// failure is returned, so the dialog reports one problem at a time.
std::optional<PayRecordProblem> savePayRecord(db::Database &db, PayRecordKind kind, const PayRecord &r,
                                              const std::optional<PayRecordKey> &original)
{
    using F = PayRecordProblem::Field;
    if (r.PKAYNO == 0)
        return PayRecordProblem{F::Person, QString::fromUtf8(kChoosePerson)};
    if (!r.PKOD)
        return PayRecordProblem{F::Code, QString::fromUtf8(kCodeMissing)};
    if (r.BKOD == 0)
        return PayRecordProblem{F::Unit, QString::fromUtf8(kChooseUnit)};

    // The duplicate check and the write share one unit of work, so the check sees what
    // the write will change.
    db::Transaction t(db);
    // Passing `original` keeps an edited record from matching its own row; a new record has no
    // exclusion, so any row of the person in the unit refuses it.
    if (recordsInUnit(db, r.PKAYNO, r.BKOD, original) > 0)
        return PayRecordProblem{F::Duplicate, QString::fromUtf8(kAlreadyInUnit)};
    // Only salary records need an insurance kind; meeting-fee records may leave GSSTUR empty.
    if (kind == PayRecordKind::Salary && r.GSSTUR.trimmed().isEmpty())
        return PayRecordProblem{F::Insurance, QString::fromUtf8(kInsuranceMissing)};

    QVariantMap b{
        {QStringLiteral("PK"), r.PKAYNO},
        {QStringLiteral("BK"), r.BKOD},
        {QStringLiteral("PKOD"), *r.PKOD},
        {QStringLiteral("UKOD"), number(r.UKOD)},
        {QStringLiteral("DURUM"), text(r.DURUM)},
        {QStringLiteral("PERTUR"), text(r.PERTUR)},
        {QStringLiteral("GSSTUR"), text(r.GSSTUR)},
        {QStringLiteral("SNFKOD"), number(r.SNFKOD)},
        {QStringLiteral("SNFALTKOD"), text(r.SNFALTKOD)},
        {QStringLiteral("SENKOD"), number(r.SENKOD)},
    };
    // A new record is inserted under its own key, and an edited one is rewritten under its old key
    // through the OPK, OBK and OPKOD parameters, so all three key columns can change.
    if (!original) {
        db.exec(kInsert, b);
    } else {
        b.insert(QStringLiteral("OPK"), original->PKAYNO);
        b.insert(QStringLiteral("OBK"), original->BKOD);
        b.insert(QStringLiteral("OPKOD"), original->PKOD);
        QSqlQuery q = db.exec(kUpdate, b);
        // No row under the old key means the record was deleted or re-keyed meanwhile; the throw
        // leaves commit() unreached.
        if (q.numRowsAffected() == 0)
            throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("Maaş kaydı bulunamadı"));
    }
    // Each refusal above returns before this commit, and so does the throw.
    t.commit();
    return std::nullopt;
}

// Rows come in unit, then person-code order, and only those with DURUM 'E' are listed.
QVector<QuickEntryRow> quickEntryRows(db::Database &db)
{
    QVector<QuickEntryRow> rows;
    QSqlQuery q = db.exec(kQuickRows);
    while (q.next()) {
        QuickEntryRow r;
        r.BKOD = q.value(0).toInt();
        r.PKOD = q.value(1).toInt();
        r.BIRIM = q.value(2).toString().trimmed();
        // In SQL, a NULL first name or surname makes the whole ADI||' '||SOYADI NULL, which is
        // read here as an empty text.
        r.ADSOY = q.value(3).toString().trimmed();
        r.GOREV = q.value(4).toString().trimmed();
        r.MHAL = q.value(5).toString().trimmed();
        r.ESI = q.value(6).toString().trimmed();
        r.COC1 = readNumber(q.value(7));
        r.COC2 = readNumber(q.value(8));
        r.DER = readNumber(q.value(9));
        r.KAD = readNumber(q.value(10));
        r.GOS = readNumber(q.value(11));
        r.EGOS = readNumber(q.value(12));
        r.YOP = readNumber(q.value(13));
        r.OHT = readNumber(q.value(14));
        r.DIGCOC = readNumber(q.value(15));
        r.PKAYNO = q.value(16).toInt();
        r.CINS = q.value(17).toString().trimmed();
        r.TCKNO = q.value(18).toString().trimmed();
        rows.push_back(r);
    }
    return rows;
}

// All changes share one transaction, so a throw on any change (an unknown column or a failing
// statement) leaves commit() unreached for the whole batch.
void writeQuickEntryChanges(db::Database &db, const QVector<QuickEntryChange> &changes)
{
    db::Transaction t(db);
    for (const QuickEntryChange &c : changes) {
        const char *column = nullptr;
        // The column used in the SQL is the matched constant from kQuickColumns, not c.column, so
        // the statement text holds only a known name.
        for (const char *k : kQuickColumns)
            if (c.column == QLatin1String(k))
                column = k;
        if (!column)
            throw std::invalid_argument("column not edited by the quick-entry grid");
        QVariant v = c.value;
        // A NULL or a blank text clears the cell: ESI, the only text column, gets a string NULL
        // and every other column an int NULL.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            v = c.column == QLatin1String("ESI") ? QVariant(QMetaType::fromType<QString>())
                                                 : QVariant(QMetaType::fromType<int>());
        db.exec(kQuickUpdate.arg(QLatin1String(column)),
                {{QStringLiteral("V"), v},
                 {QStringLiteral("PK"), c.key.PKAYNO},
                 {QStringLiteral("BK"), c.key.BKOD},
                 {QStringLiteral("PKOD"), c.key.PKOD}});
    }
    t.commit();
}

namespace {
const QString kUpdateColumns = QStringLiteral("UPDATE ZERBORBIL SET %1 WHERE PKAYNO=:PK AND BKOD=:BK AND PKOD=:PKOD");
const QString kInsertColumns = QStringLiteral("INSERT INTO ZERBORBIL (PKAYNO,BKOD,PKOD%1) VALUES (:PK,:BK,:PKOD%2)");
const QString kNextCodeAll = QStringLiteral("SELECT MAX(PKOD) FROM ZERBORBIL WHERE BKOD=:BK");
const QString kDeleteRecord = QStringLiteral("DELETE FROM ZERBORBIL WHERE PKAYNO=:PK AND BKOD=:BK AND PKOD=:PKOD");
const QString kStoreChildCounts =
    QStringLiteral("UPDATE ZERBORBIL SET COC1=:CC1,COC2=:CC2,DIGCOC=:DC WHERE PKAYNO=:PK");
const QString kMarkFixedItem = QStringLiteral(
    "UPDATE ZERBORBIL B SET KAZS%1='E' WHERE EXISTS "
    "(SELECT 1 FROM BIRIM U WHERE U.BKOD=B.BKOD AND U.TUR='M' AND U.MTUR='N')");

QVariantMap keyBinds(const PayRecordKey &key)
{
    return {{QStringLiteral("PK"), key.PKAYNO}, {QStringLiteral("BK"), key.BKOD}, {QStringLiteral("PKOD"), key.PKOD}};
}
}  // namespace

// Values are bound one per column, so ("DER", 2) and ("ESI", "E") give "DER=:V_DER,ESI=:V_ESI"
// under the key's WHERE clause.
int updatePayRecordColumns(db::Database &db, const PayRecordKey &key,
                           const QVector<std::pair<QString, QVariant>> &values)
{
    // With no values there would be an empty SET list, so it returns 0 without running anything.
    if (values.isEmpty())
        return 0;
    // Only uppercase letters, digits and underscores, starting with a letter, pass; a lowercase or
    // quoted name throws before any SQL runs.
    static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    QStringList sets;
    QVariantMap binds = keyBinds(key);
    for (const auto &[name, value] : values) {
        if (!columnName.match(name).hasMatch())
            throw std::invalid_argument("not a column name: " + name.toStdString());
        // Value parameters are prefixed so that no column name meets a key parameter.
        sets << QStringLiteral("%1=:V_%1").arg(name);
        binds.insert(QStringLiteral("V_") + name, value);
    }
    return db.exec(kUpdateColumns.arg(sets.join(QLatin1Char(','))), binds).numRowsAffected();
}

// With no values only the key columns are inserted: "(PKAYNO,BKOD,PKOD) VALUES (:PK,:BK,:PKOD)";
// ("DURUM", "E") adds ",DURUM" and ",:V_DURUM".
void insertPayRecordColumns(db::Database &db, const PayRecordKey &key,
                            const QVector<std::pair<QString, QVariant>> &values)
{
    static const QRegularExpression columnName(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    QString names, marks;
    QVariantMap binds = keyBinds(key);
    for (const auto &[name, value] : values) {
        if (!columnName.match(name).hasMatch())
            throw std::invalid_argument("not a column name: " + name.toStdString());
        names += QLatin1Char(',') + name;
        marks += QStringLiteral(",:V_") + name;
        binds.insert(QStringLiteral("V_") + name, value);
    }
    db.exec(kInsertColumns.arg(names, marks), binds);
}

// Unlike nextPersonCode there is no DURUM filter, so a unit holding codes 3 (paid) and 9 ('H')
// gets 10.
int nextCodeOverAllRecords(db::Database &db, int bkod)
{
    return db::smallintKey(db.scalar(kNextCodeAll, {{QStringLiteral("BK"), bkod}}).toLongLong() + 1,
                           QStringLiteral("Personel kodu (PKOD)"));
}

int deletePayRecordRow(db::Database &db, const PayRecordKey &key)
{
    return db.exec(kDeleteRecord, keyBinds(key)).numRowsAffected();
}

// The WHERE clause has only PKAYNO, so the same counts are written on the person's records in
// every unit.
int storeChildCounts(db::Database &db, int pkayno, int coc1, int coc2, int digcoc)
{
    return db.exec(kStoreChildCounts, {{QStringLiteral("PK"), pkayno},
                                {QStringLiteral("CC1"), coc1},
                                {QStringLiteral("CC2"), coc2},
                                {QStringLiteral("DC"), digcoc}})
        .numRowsAffected();
}

// Slot 3 sets KAZS3 to 'E' on every record whose unit is a BIRIM row of kind 'M' with MTUR 'N'.
int markFixedItemOnSalaryRecords(db::Database &db, int slot)
{
    // The flag column is named by the slot's number: only 1-10, never typed text.
    if (slot < 1 || slot > 10)
        throw std::invalid_argument("extra item slot out of 1-10");
    return db.exec(kMarkFixedItem.arg(slot)).numRowsAffected();
}

// The subquery matches BKOD against BIRIM rows of any TUR, so a record whose code belongs to
// either program's unit is kept.
int deletePayRecordsWithoutUnit(db::Database &db)
{
    return db.exec(QStringLiteral("DELETE FROM ZERBORBIL Z WHERE NOT EXISTS (SELECT 1 FROM BIRIM U WHERE U.BKOD=Z.BKOD)"))
        .numRowsAffected();
}

// ---- The units screen's copy and delete ---------------------------------------------------

namespace {
const QString kCopyUnit = QStringLiteral("INSERT INTO ZERBORBIL (BKOD,%1) SELECT :TO,%1 FROM ZERBORBIL WHERE BKOD=:FROM");
const QString kDeleteUnit = QStringLiteral("DELETE FROM ZERBORBIL WHERE BKOD=:KK");
}  // namespace

// BKOD is left out of the copied columns and replaced by :TO, giving "INSERT INTO ZERBORBIL
// (BKOD,PKAYNO,PKOD,...) SELECT :TO,PKAYNO,PKOD,... WHERE BKOD=:FROM", so every other column, the
// key's PKAYNO and PKOD included, carries over unchanged.
int copyPayRecordsOfUnit(db::Database &db, int from, int to)
{
    // The column list comes from the table's own definition, so a column added by a later
    // upgrade is copied too.
    const QSqlRecord table = db.handle().record(QStringLiteral("ZERBORBIL"));
    QStringList columns;
    for (int i = 0; i < table.count(); ++i) {
        // Field names are upper-cased before the comparison, so a driver that reports lowercase
        // names still drops BKOD.
        const QString name = table.fieldName(i).toUpper();
        if (name != QLatin1String("BKOD"))
            columns << name;
    }
    // An empty field list means the table definition could not be read; inserting BKOD alone would
    // lose every other column, so it throws instead.
    if (columns.isEmpty())
        throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("ZERBORBIL sütunları okunamadı"));
    return db.exec(kCopyUnit.arg(columns.join(QLatin1Char(','))), {{QStringLiteral("FROM"), from}, {QStringLiteral("TO"), to}})
        .numRowsAffected();
}

// Removes only ZERBORBIL rows; the BIRIM row itself is removed by deleteUnitRow.
int deletePayRecordsOfUnit(db::Database &db, int bkod)
{
    return db.exec(kDeleteUnit, {{QStringLiteral("KK"), bkod}}).numRowsAffected();
}

}  // namespace zeran::personnel
