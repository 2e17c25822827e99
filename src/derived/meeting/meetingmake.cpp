/*
 * Loads and computes a meeting-fee or acting payroll, and can write it. prepare() only loads and
 * computes. make() first checks the request outside any transaction: the list must not be empty,
 * the year and month must match, no later month may be stored, and a posted journal needs a Yes.
 * It then opens a transaction, locks the unit and reloads the list. It checks the later month and
 * the empty list again, computes everyone and refuses on a negative net. Only then does it delete
 * the month's rows, insert a result row and a snapshot per person, write the audit line and
 * commit. Each refusal or failure is shown through `questions`, except Empty and Declined.
 */
#include "meetingmake.h"

#include "audit.h"
#include "resultstore.h"
#include "unitstore.h"

namespace zeran::meeting {

namespace {

// Builds a result that carries only the outcome and message: nothing loaded, no pays, rows 0. It
// shows nothing to the user.
MakeResult stopped(Outcome outcome, const QString &message)
{
    MakeResult r;
    r.outcome = outcome;
    r.message = message;
    return r;
}

// The year comes from the working year, but the month comes from today's date, not from the
// working month. make() refuses when these two months differ.
MeetingRequest listOf(const MakeRequest &request)
{
    MeetingRequest list = request.list;
    list.year = request.workingYear;
    list.month = request.today.month();
    return list;
}

/// The first person whose net would be negative.
std::optional<QString> negativeNet(const LoadedMeeting &loaded, const std::vector<MeetingPay> &pays)
{
    // pays[i] belongs to people[i], because computeAll returns one pay per listed person in order.
    // Only the first negative net is reported.
    for (std::size_t i = 0; i < pays.size(); ++i)
        if (pays[i].NET.isNegative())
            return negativeNetMessage(loaded.people[i], pays[i].NET);
    return std::nullopt;
}

}  // namespace

QString negativeNetMessage(const MeetingPerson &person, Money net)
{
    return QStringLiteral("DİKKAT! %1 %2 %3: net tutar eksi olamaz (%4). Bordro yazılmadı.")
        .arg(QString::number(person.input.rec.PKOD), person.ADI, person.SOYADI, net.toText());
}

// Only MeetingRefused is turned into a result; a db::DbError leaves this function as an exception.
// Any non-empty list is reported as SinglePerson.
MakeResult prepare(db::Database &db, const MakeRequest &request)
{
    try {
        MakeResult result;
        result.loaded = loadMeeting(db, listOf(request));
        result.pays = computeAll(result.loaded);
        result.outcome = result.loaded.people.empty() ? Outcome::Empty : Outcome::SinglePerson;
        return result;
    } catch (const MeetingRefused &e) {
        return stopped(Outcome::Refused, QString::fromUtf8(e.what()));
    }
}

MakeResult make(db::Database &db, WorkingContext &ctx, const MakeRequest &request, payrollmake::Questions &questions)
{
    // Shows the message, then returns it as the outcome. The Empty and Declined exits call
    // stopped() directly, so they show nothing.
    const auto stop = [&questions](Outcome outcome, const QString &message) {
        questions.inform(message);
        return stopped(outcome, message);
    };
    // Only a list restricted to paid records ("Evet") may be written.
    if (request.list.status != StatusFilter::Paid)
        return stop(Outcome::Refused, QString::fromUtf8(payrollmake::kChooseStatus));
    const MeetingRequest list = listOf(request);
    QString current;
    try {
        {
            // Checked before the lock so a refusal waits for nobody; checked again under it.
            const LoadedMeeting seen = loadMeeting(db, list);
            if (seen.people.empty())
                return stopped(Outcome::Empty, QString());
            // The working year is compared as text with today's year number turned into text.
            if (request.workingYear != QString::number(request.today.year()))
                return stop(Outcome::Refused, QString::fromUtf8(payrollmake::kWorkingYearDiffers));
            if (request.workingMonth != list.month)
                return stop(Outcome::Refused, QString::fromUtf8(kMonthChanged));
            const results::PayrollMonth month{list.year, list.month, seen.kind.kind};
            // A stored later month of the same kind blocks the write. For example, with month 5
            // and a last stored month of 7 it refuses. A last month of 5 passes, so the same month
            // can be made again.
            const std::optional<int> last = results::lastMonth(db, list.year, seen.kind.kind, list.unit);
            if (last && *last > list.month)
                return stop(Outcome::Refused, QString::fromUtf8(payrollmake::kLaterMonthMade));
            // A month already posted to a journal is rewritten only after the user confirms. After
            // a No, the function returns Declined and shows nothing more.
            if (const std::optional<qint64> yevno = results::postedJournal(db, month, list.unit)) {
                if (!questions.confirm(payrollmake::journalQuestion(*yevno)))
                    return stopped(Outcome::Declined, QString());
                questions.inform(payrollmake::journalReminder(*yevno));
            }
        }
        MakeResult result;
        // Every exit after this point either rolls back or commits. lockUnits makes a second maker
        // of the same unit wait here.
        db::Transaction tx(db);
        units::lockUnits(db, list.unit);
        // The list is read again under the lock because another maker may have changed it since
        // the first check.
        result.loaded = loadMeeting(db, list);
        const results::PayrollMonth month{list.year, list.month, result.loaded.kind.kind};
        const std::optional<int> last = results::lastMonth(db, list.year, month.TUR, list.unit);
        if (last && *last > list.month) {
            tx.rollback();
            return stop(Outcome::Refused, QString::fromUtf8(payrollmake::kLaterMonthMade));
        }
        if (result.loaded.people.empty()) {
            tx.rollback();
            return stopped(Outcome::Empty, QString());
        }
        // Everybody is computed before anything is deleted: a person who cannot be paid is
        // named and the month's rows stay as they were.
        result.pays = computeAll(result.loaded);
        if (const auto refusal = negativeNet(result.loaded, result.pays)) {
            tx.rollback();
            return stop(Outcome::Refused, *refusal);
        }

        // The month's rows of this payroll kind for this unit are removed before the new rows go
        // in, so a remake replaces rather than adds.
        results::deleteMonth(db, month, list.unit);
        results::ResultWriter writer(db);
        const QChar mtur = result.loaded.unit.MTUR;
        // `current` names the person being written, so a failing insert's message says whose row
        // failed.
        for (std::size_t i = 0; i < result.loaded.people.size(); ++i) {
            const MeetingPerson &p = result.loaded.people[i];
            current = QString::number(p.input.rec.PKOD) + QLatin1Char(' ') + p.ADI + QLatin1Char(' ') + p.SOYADI;
            writer.insertResult(resultRow(mtur, list.year, list.month, p.input.rec, result.pays[i], request.today));
        }
        // Snapshots are written in a second pass, only after every result row has been inserted.
        for (const MeetingPerson &p : result.loaded.people) {
            current = QString::number(p.input.rec.PKOD) + QLatin1Char(' ') + p.ADI + QLatin1Char(' ') + p.SOYADI;
            writer.insertSnapshot(snapshotRow(mtur, list.year, list.month, p.input.rec));
        }
        // Cleared so that a failure in the audit line or the commit is not blamed on the last
        // person.
        current.clear();
        audit::write(db, ctx,
                     {result.loaded.kind.auditModule, QStringLiteral("D"),
                      QStringLiteral("YIL:") + list.year + QStringLiteral(" AY:") + QString::number(list.month) +
                          QStringLiteral(" Birim Kodu:") + QString::number(list.unit)});
        // The audit line is written before the commit, so it belongs to the same unit of work as
        // the rows.
        tx.commit();
        result.rows = int(result.loaded.people.size());
        result.outcome = Outcome::Written;
        return result;
    } catch (const MeetingRefused &e) {
        return stop(Outcome::Refused, QString::fromUtf8(e.what()));
    } catch (const db::DbError &e) {
        // A lock conflict is reported as a refusal saying the data changed meanwhile. Any other
        // database error is reported as Failed.
        if (payrollmake::isLockConflict(e.text))
            return stop(Outcome::Refused, QString::fromUtf8(payrollmake::kChangedMeanwhile));
        return stop(Outcome::Failed, payrollmake::writeFailedMessage(current, e.text));
    } catch (const std::exception &e) {
        return stop(Outcome::Failed, payrollmake::writeFailedMessage(current, QString::fromUtf8(e.what())));
    }
}

}  // namespace zeran::meeting
