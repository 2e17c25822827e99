/*
 * Reads and saves the pay records of acting civil servants in ZERBORBIL, and looks up the person
 * stood in for and the acting person's home record elsewhere. Reads bind the person and unit and
 * map fixed column positions into ActingRecord, StoodIn or PostPoints. saveActingRecord runs its
 * checks and the write inside one db::Transaction. An update finds the row by person and unit,
 * then rewrites it under the code it was stored with. Inserts and updates go through the personnel
 * pay-record helpers.
 */
#include "actingstore.h"

#include "dbvalues.h"
#include "payrecords.h"

#include <QSqlQuery>


namespace zeran::meeting {

namespace {

// Ordered by PKOD, so when a person has more than one row in the unit, the one with the lowest
// code is read.
const QString kRecord = QStringLiteral(
    "SELECT PKAYNO,BKOD,PKOD,UKOD,GSSTUR,DURUM,GOS,EGOS,OHT,EKOD,YOP,OTURUM,VEKPKAYNO,VEKBKOD "
    "FROM ZERBORBIL WHERE PKAYNO=:PK AND BKOD=:BK ORDER BY PKOD");
// Both joins are LEFT, so a missing SICIL or BIRIM row still gives the points, with empty name and
// unit text.
const QString kStoodIn = QStringLiteral(
    "SELECT S.ADI||' '||S.SOYADI ADSOY,S.TCKNO,S.EMSNO,BR.BIRIM,B.GOS,B.EGOS,B.OHT,B.EKOD,B.YOP FROM ZERBORBIL B "
    "LEFT JOIN SICIL S ON(B.PKAYNO=S.PKAYNO) "
    "LEFT JOIN BIRIM BR ON(BR.BKOD=B.BKOD AND BR.TUR='M') "
    "WHERE B.PKAYNO=:PK AND B.BKOD=:BK ORDER BY B.PKOD");
// Only rows of other units with a nonzero GOS count; the first by unit and code is the home
// record.
const QString kHome = QStringLiteral(
    "SELECT GOS,EGOS,YOP,EKOD,OHT FROM ZERBORBIL WHERE PKAYNO=:PK AND BKOD<>:BK AND GOS<>0 ORDER BY BKOD,PKOD");
// Counts the unit's rows that use the code but belong to another person, so a record keeping its
// own code never collides with itself.
const QString kCodeUsed = QStringLiteral(
    "SELECT COUNT(*) FROM ZERBORBIL WHERE BKOD=:BK AND PKOD=:PKOD AND PKAYNO<>:PK");

QString text(const QVariant &v)
{
    return v.toString().trimmed();
}

// Zero is stored as a typed SQL NULL rather than 0, so an unset title code leaves the column
// empty.
QVariant nullableInt(int v)
{
    return v == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(v);
}

}  // namespace

std::optional<ActingRecord> readActingRecord(db::Database &db, int pkayno, int bkod)
{
    QSqlQuery q = db.exec(kRecord, {{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), bkod}});
    if (!q.next())
        return std::nullopt;
    ActingRecord r;
    r.PKAYNO = q.value(0).toInt();
    r.BKOD = q.value(1).toInt();
    // A NULL code stays nullopt rather than 0, which saveActingRecord then refuses with
    // kCodeMissing.
    r.PKOD = q.value(2).isNull() ? std::nullopt : std::optional<int>(q.value(2).toInt());
    r.UKOD = q.value(3).toInt();
    r.GSSTUR = text(q.value(4));
    r.DURUM = text(q.value(5));
    // The brace order GOS, EGOS, OHT, EKOD, YOP follows PostPoints' field order and the SELECT's
    // column order.
    r.points = {q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(), q.value(9).toInt(), q.value(10).toInt()};
    r.OTURUM = db::floatNumberOf(q.value(11));
    r.VEKPKAYNO = q.value(12).toInt();
    r.VEKBKOD = q.value(13).toInt();
    return r;
}

std::optional<StoodIn> readStoodIn(db::Database &db, int pkayno, int bkod)
{
    // A zero person number means nobody was stood in for, so no query is run.
    if (pkayno == 0)
        return std::nullopt;
    QSqlQuery q = db.exec(kStoodIn, {{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), bkod}});
    if (!q.next())
        return std::nullopt;
    StoodIn s;
    s.ADSOY = text(q.value(0));
    s.TCKNO = text(q.value(1));
    s.EMSNO = text(q.value(2));
    s.BIRIM = text(q.value(3));
    s.points = {q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt()};
    return s;
}

PostPoints homePoints(db::Database &db, int pkayno, int bkod)
{
    QSqlQuery q = db.exec(kHome, {{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), bkod}});
    // No home record gives all-zero points, so actingPoints then pays the post's allowance points
    // in full.
    if (!q.next())
        return {};
    PostPoints p;
    p.GOS = q.value(0).toInt();
    p.EGOS = q.value(1).toInt();
    p.YOP = q.value(2).toInt();
    p.EKOD = q.value(3).toInt();
    p.OHT = q.value(4).toInt();
    return p;
}

bool hasRecordInUnit(db::Database &db, int pkayno, int bkod)
{
    return personnel::recordsInUnit(db, pkayno, bkod) > 0;
}

int nextActingCode(db::Database &db, int bkod)
{
    return personnel::nextCodeOverAllRecords(db, bkod);
}

std::optional<QString> saveActingRecord(db::Database &db, const ActingRecord &r, bool isNew)
{
    // The checks run in this order, and the first failing one's message is returned.
    if (r.PKAYNO == 0)
        return QString::fromUtf8(kChoosePerson);
    if (!r.PKOD || *r.PKOD <= 0)
        return QString::fromUtf8(kCodeMissing);
    db::Transaction tx(db);
    // Only a new record is checked for an existing row in the unit; an edited record already is
    // that row.
    if (isNew && hasRecordInUnit(db, r.PKAYNO, r.BKOD))
        return QString::fromUtf8(kAlreadyInUnit);
    if (db.scalar(kCodeUsed, {{QStringLiteral("BK"), r.BKOD}, {QStringLiteral("PKOD"), *r.PKOD},
                              {QStringLiteral("PK"), r.PKAYNO}})
            .toInt() > 0)
        return QString::fromUtf8(kCodeTaken);
    // An empty GSSTUR is written as NULL, and an empty DURUM falls back to "E".
    const QVector<std::pair<QString, QVariant>> values = {
        {QStringLiteral("UKOD"), nullableInt(r.UKOD)},
        {QStringLiteral("GSSTUR"), r.GSSTUR.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r.GSSTUR)},
        {QStringLiteral("DURUM"), r.DURUM.isEmpty() ? QStringLiteral("E") : r.DURUM},
        {QStringLiteral("GOS"), r.points.GOS},
        {QStringLiteral("EGOS"), r.points.EGOS},
        {QStringLiteral("OHT"), r.points.OHT},
        {QStringLiteral("EKOD"), r.points.EKOD},
        {QStringLiteral("YOP"), r.points.YOP},
        {QStringLiteral("OTURUM"), r.OTURUM},
        {QStringLiteral("VEKPKAYNO"), r.VEKPKAYNO},
        {QStringLiteral("VEKBKOD"), r.VEKBKOD},
    };
    if (isNew) {
        personnel::insertPayRecordColumns(db, {r.PKAYNO, r.BKOD, *r.PKOD}, values);
    } else {
        // The record is found by person and unit; its code may have been changed on the screen.
        const std::optional<ActingRecord> stored = readActingRecord(db, r.PKAYNO, r.BKOD);
        if (!stored || !stored->PKOD) {
            tx.rollback();
            return QStringLiteral("DİKKAT! Kayıt bulunamadı; başka bir kullanıcı silmiş olabilir.");
        }
        QVector<std::pair<QString, QVariant>> all = values;
        all.push_back({QStringLiteral("PKOD"), *r.PKOD});
        // The new PKOD is written as a column, while the key uses the stored code, so a code
        // changed on screen renames the row.
        personnel::updatePayRecordColumns(db, {r.PKAYNO, r.BKOD, *stored->PKOD}, all);
    }
    tx.commit();
    return std::nullopt;
}

}  // namespace zeran::meeting
