/*
 * Implements the archive's data access: person choosers over SICIL limited to persons with ZERMAAS
 * rows, plain forwards to the documents' loader for the grid, full and print rows, and the
 * operations that change stored rows. Each changing operation first makes the refusals and asks
 * the questions that need no database, then runs its work through run(), which opens a
 * db::Transaction, commits only when the work returns Done and turns database and result-value
 * errors into Failed. Inside the work, questions that depend on stored rows come after the reads
 * they need, and each change is followed by its audit::write in the same transaction.
 */
#include "archivestore.h"

#include "audit.h"
#include "printloader.h"
#include "unitstore.h"

#include <QSqlQuery>

namespace zeran::archive {

namespace {

// Both list queries keep only SICIL persons having at least one ZERMAAS row (of unit :BK in the
// second form); ordering by ADI, SOYADI and then PKAYNO gives namesakes a fixed order.
const QString kPersonsAll = QStringLiteral(
    "SELECT S.PKAYNO,S.ADI,S.SOYADI FROM SICIL S "
    "WHERE EXISTS (SELECT 1 FROM ZERMAAS M WHERE M.PKAYNO=S.PKAYNO) ORDER BY S.ADI,S.SOYADI,S.PKAYNO");
const QString kPersonsOfUnit = QStringLiteral(
    "SELECT S.PKAYNO,S.ADI,S.SOYADI FROM SICIL S "
    "WHERE EXISTS (SELECT 1 FROM ZERMAAS M WHERE M.PKAYNO=S.PKAYNO AND M.BKOD=:BK) "
    "ORDER BY S.ADI,S.SOYADI,S.PKAYNO");
// Single-person forms of the two lists: a row comes back only when the person would appear in the
// matching list, which personChoice relies on to answer "is this person in the chooser".
const QString kOnePerson = QStringLiteral(
    "SELECT S.PKAYNO,S.ADI,S.SOYADI FROM SICIL S "
    "WHERE S.PKAYNO=:PK AND EXISTS (SELECT 1 FROM ZERMAAS M WHERE M.PKAYNO=S.PKAYNO)");
const QString kOnePersonOfUnit = QStringLiteral(
    "SELECT S.PKAYNO,S.ADI,S.SOYADI FROM SICIL S "
    "WHERE S.PKAYNO=:PK AND EXISTS (SELECT 1 FROM ZERMAAS M WHERE M.PKAYNO=S.PKAYNO AND M.BKOD=:BK)");
const QString kPerson = QStringLiteral("SELECT ADI,SOYADI,EMSNO,TCKNO,PERNO FROM SICIL WHERE PKAYNO=:PK");
// When a YIL/DON pair has several rows, ORDER BY KAYNO with FIRST 1 takes the lowest KAYNO;
// loadStoredMonth passes DON as "1" or "2".
const QString kPeriodRates = QStringLiteral(
    "SELECT FIRST 1 KATSAYI,YOD,TAK,EYMG FROM ZERKANOR WHERE YIL=:YL AND DON=:DN ORDER BY KAYNO");

QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

// A NULL column reads as 0.0 explicitly rather than through the conversion of a null variant.
double number(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

/// The unit of work of one operation: commits, or reports a database failure as Failed.
template <typename Work>
OperationResult run(db::Database &db, Work work)
{
    // The transaction is opened inside the try, so a DbError thrown while opening it is also
    // reported as Failed.
    try {
        db::Transaction tx(db);
        OperationResult r = work();
        // Refused, Declined and Failed returns from the work reach no commit before tx leaves
        // scope.
        if (r.outcome == Outcome::Done)
            tx.commit();
        return r;
    } catch (const db::DbError &e) {
        // A failed operation reports 0 rows, whatever the work had changed before the error.
        return {Outcome::Failed, e.text, 0};
    } catch (const results::ResultValueError &e) {
        return {Outcome::Failed, QString::fromStdString(e.what()), 0};
    }
}

// Shows the message before returning it, so a caller of deleteMonth has no Refused message left to
// show.
OperationResult refused(Questions &q, const QString &message)
{
    q.inform(message);
    return {Outcome::Refused, message, 0};
}

}  // namespace

std::vector<PersonChoice> personChoices(db::Database &db, int unit)
{
    // Unit 0 means every unit: the unfiltered query runs with no parameters.
    QSqlQuery q = unit != 0 ? db.exec(kPersonsOfUnit, {{QStringLiteral("BK"), unit}}) : db.exec(kPersonsAll);
    std::vector<PersonChoice> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), trimmed(q.value(1)) + QLatin1Char(' ') + trimmed(q.value(2))});
    return out;
}

std::optional<PersonChoice> personChoice(db::Database &db, int unit, int pkayno)
{
    // Same unit rule as personChoices: with unit 0 the person only needs stored rows in some unit.
    QSqlQuery q = unit != 0 ? db.exec(kOnePersonOfUnit, {{QStringLiteral("PK"), pkayno}, {QStringLiteral("BK"), unit}})
                            : db.exec(kOnePerson, {{QStringLiteral("PK"), pkayno}});
    if (!q.next())
        return std::nullopt;
    return PersonChoice{q.value(0).toInt(), trimmed(q.value(1)) + QLatin1Char(' ') + trimmed(q.value(2))};
}

std::vector<ArchiveRow> loadGridRows(db::Database &db, const ArchiveSelection &selection)
{
    return payrolldocs::loadArchiveGrid(db, selection);
}

std::vector<ArchiveRow> loadRows(db::Database &db, const ArchiveSelection &selection)
{
    return payrolldocs::loadArchive(db, selection).rows;
}

payrolldocs::ArchiveData loadArchiveData(db::Database &db, const ArchiveSelection &selection)
{
    return payrolldocs::loadArchive(db, selection);
}

OperationResult deleteMonth(db::Database &db, WorkingContext &ctx, const ArchiveSelection &selection,
                            Questions &questions)
{
    // The unit/month refusal and the first confirmation come before any transaction is opened; a
    // refusal is shown through refused(), a declined question returns Declined with no message.
    if (const QString why = deleteRefusal(selection.unit, selection.month); !why.isEmpty())
        return refused(questions, why);
    if (!questions.confirm(deleteQuestion()))
        return {Outcome::Declined, QString(), 0};
    const results::PayrollMonth month{selection.year, selection.month, selection.kind};
    return run(db, [&]() -> OperationResult {
        // The unit's row is locked first, as the payroll make locks it: a make of the same
        // unit waits for this deletion instead of writing beside it.
        units::lockUnits(db, selection.unit);
        // Asked only when later months of this unit and kind hold rows; declining returns
        // Declined, so run() commits nothing.
        if (results::countLaterMonths(db, month, selection.unit) > 0 &&
            !questions.confirm(QString::fromUtf8(kNotLastMonthQuestion)))
            return {Outcome::Declined, QString(), 0};
        // postedJournal yields the journal number only for posted rows; its question is the last
        // chance to decline before rows are deleted.
        if (const auto yevno = results::postedJournal(db, month, selection.unit);
            yevno && !questions.confirm(journalQuestion(*yevno)))
            return {Outcome::Declined, QString(), 0};
        const results::DeletedPayroll d = results::deleteArchivedPayroll(db, month, selection.unit);
        // The audit line carries the count of deleted result rows and is written in the same
        // transaction as the deletion.
        audit::write(db, ctx,
                     {QString::fromUtf8(kAuditSection), QStringLiteral("S"),
                      deleteAuditText(month, selection.unit, d.results), selection.unit, selection.month});
        return {Outcome::Done, QString(), d.results};
    });
}

OperationResult setPayments(db::Database &db, WorkingContext &ctx, const std::vector<results::RowKey> &keys,
                            const results::PaymentStatus &status)
{
    // All keys share one transaction: if any setPayment or audit write throws, no commit is
    // reached and the result is Failed with 0 rows, even for keys handled earlier.
    return run(db, [&]() -> OperationResult {
        int changed = 0;
        for (const results::RowKey &k : keys) {
            // changed sums what setPayment reports per key; an audit line is still written for a
            // key that reports 0.
            changed += results::setPayment(db, k, status);
            audit::write(db, ctx,
                         {QString::fromUtf8(kAuditSection), QStringLiteral("D"), paymentAuditText(k, status.ODE),
                          k.PKAYNO, k.BKOD});
        }
        return {Outcome::Done, QString(), changed};
    });
}

std::optional<StoredMonth> loadStoredMonth(db::Database &db, const results::RowKey &key)
{
    // The reads share one transaction so result, snapshot, person, unit name and rates come from
    // one unit of work; a missing result returns before commit.
    db::Transaction tx(db);
    const results::PayrollMonth month{key.YIL, key.AY, key.TUR};
    std::optional<results::ResultRow> r = results::readResult(db, month, key.PKAYNO, key.BKOD, key.PKOD);
    if (!r)
        return std::nullopt;
    StoredMonth m;
    m.result = std::move(*r);
    // The snapshot is optional: a result row without one still gives a StoredMonth.
    m.snapshot = results::readSnapshot(db, month, key.PKAYNO, key.BKOD, key.PKOD);
    {
        QSqlQuery q = db.exec(kPerson, {{QStringLiteral("PK"), key.PKAYNO}});
        // A person missing from SICIL leaves the five name fields empty instead of failing.
        if (q.next()) {
            m.ADI = trimmed(q.value(0));
            m.SOYADI = trimmed(q.value(1));
            m.EMSNO = trimmed(q.value(2));
            m.TCKNO = trimmed(q.value(3));
            m.PERNO = trimmed(q.value(4));
        }
    }
    m.BIRIM = units::unitName(db, key.BKOD);
    {
        // DON picks the half-year: months 7–12 pass "2", every other month (0 included) passes
        // "1"; e.g. AY 9 of a year reads that year's "2" rates.
        QSqlQuery q = db.exec(kPeriodRates, {{QStringLiteral("YL"), key.YIL},
                                             {QStringLiteral("DN"), key.AY > 6 ? QStringLiteral("2") : QStringLiteral("1")}});
        // Without a rates row the four rates stay 0.
        if (q.next()) {
            m.KATSAYI = number(q.value(0));
            m.YOD = number(q.value(1));
            m.TAK = number(q.value(2));
            m.EYMG = number(q.value(3));
        }
    }
    tx.commit();
    return m;
}

OperationResult saveCorrection(db::Database &db, WorkingContext &ctx, const results::ResultRow &corrected,
                               Questions &questions)
{
    return run(db, [&]() -> OperationResult {
        // The journal question is asked inside the transaction, after postedJournal has read the
        // row's state.
        if (const auto yevno = results::postedJournal(db, corrected.key); yevno && !questions.confirm(journalQuestion(*yevno)))
            return {Outcome::Declined, QString(), 0};
        const int n = results::updateResultRow(db, corrected);
        // No row matched the corrected row's key: this counts as Failed, not Refused, and nothing
        // is committed.
        if (n == 0)
            return {Outcome::Failed, QStringLiteral("Kayıt bulunamadı"), 0};
        audit::write(db, ctx,
                     {QString::fromUtf8(kAuditSection), QStringLiteral("D"), correctionAuditText(corrected),
                      corrected.key.PKAYNO, corrected.key.BKOD});
        return {Outcome::Done, QString(), n};
    });
}

std::vector<results::PersonYearRow> taxBaseRows(db::Database &db, int pkayno, const QString &year)
{
    return results::personYearResults(db, pkayno, year);
}

OperationResult addTaxBase(db::Database &db, WorkingContext &ctx, const TaxBaseEntry &e, int runMonth)
{
    // The refusal is returned without being shown: this operation takes no Questions, so its
    // caller must show the message.
    if (const QString why = taxBaseRefusal(e.AY, runMonth, e.VERMAT); !why.isEmpty())
        return {Outcome::Refused, why, 0};
    const results::RowKey key{e.PKAYNO, e.BKOD, e.PKOD, e.TUR, e.YIL, e.AY};
    return run(db, [&]() -> OperationResult {
        // The duplicate check runs inside the same transaction as the insert.
        if (results::resultExists(db, e.PKAYNO, e.BKOD, {e.YIL, e.AY, e.TUR}))
            return {Outcome::Refused, QString::fromUtf8(kDuplicateBase), 0};
        // VERMAT is dereferenced here, so an empty field must have been refused by taxBaseRefusal
        // before this point.
        results::insertTaxBase(db, key, *e.VERMAT, e.VERMAT1);
        audit::write(db, ctx,
                     {QString::fromUtf8(kTaxBaseAuditSection), QStringLiteral("Y"), taxBaseAuditText(key, *e.VERMAT),
                      e.PKAYNO, e.BKOD});
        return {Outcome::Done, QString(), 1};
    });
}

OperationResult correctTaxBase(db::Database &db, WorkingContext &ctx, const results::RowKey &key, Money vermat)
{
    // A negative base is refused before any transaction is opened.
    if (vermat.isNegative())
        return {Outcome::Refused, QString::fromUtf8(kNegativeBase), 0};
    return run(db, [&]() -> OperationResult {
        const int n = results::updateTaxBase(db, key, vermat);
        if (n == 0)
            return {Outcome::Failed, QStringLiteral("Kayıt bulunamadı"), 0};
        audit::write(db, ctx,
                     {QString::fromUtf8(kTaxBaseAuditSection), QStringLiteral("D"), taxBaseAuditText(key, vermat),
                      key.PKAYNO, key.BKOD});
        return {Outcome::Done, QString(), n};
    });
}

OperationResult deleteTaxBase(db::Database &db, WorkingContext &ctx, const results::RowKey &key, Questions &questions)
{
    // The question is asked before the transaction is opened; declining touches nothing.
    if (!questions.confirm(QString::fromUtf8(kDeleteBaseQuestion)))
        return {Outcome::Declined, QString(), 0};
    return run(db, [&]() -> OperationResult {
        const int n = results::deleteTaxBase(db, key);
        // Deleting nothing is reported as Refused with its own message rather than as Failed.
        if (n == 0)
            return {Outcome::Refused, QString::fromUtf8(kNotAnEnteredBase), 0};
        audit::write(db, ctx,
                     {QString::fromUtf8(kTaxBaseAuditSection), QStringLiteral("S"), taxBaseAuditText(key, Money()),
                      key.PKAYNO, key.BKOD});
        return {Outcome::Done, QString(), n};
    });
}

}  // namespace zeran::archive
