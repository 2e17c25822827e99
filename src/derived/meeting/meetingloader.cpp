/*
 * Loads one meeting-fee or acting payroll from the database and runs it. loadMeeting refuses bad
 * months, non-meeting units and bad month days. Inside one transaction it reads the half-year
 * rates, the fee, the garnishment setting, the unit's people, their tax bases and their
 * garnishments. After commit it fills each person's MeetingInput. computeAll then computes every
 * person in order, and rowsJson serialises the stored rows.
 */
#include "meetingloader.h"

#include "calendar.h"
#include "dbvalues.h"
#include "oranlar.h"
#include "paidsums.h"
#include "periodrows.h"
#include "resultjson.h"
#include "runloader.h"
#include "unitstore.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>


namespace zeran::meeting {

namespace {

// Statements are composed only of the fixed parts below; every value is bound.
const QString kPeople = QStringLiteral(
    "SELECT B.PKAYNO,B.BKOD,B.PKOD,B.UKOD,B.DURUM,B.ZERAN,B.GSSTUR,B.MHAL,B.ESI,B.OTURUM,B.KAZ1,B.KES1,B.KES2,"
    "B.GOS,B.EGOS,B.OHT,B.EKOD,B.YOP,S.ADI,S.SOYADI,S.TCKNO,S.EMSNO,U.UNVAN "
    "FROM ZERBORBIL B JOIN SICIL S ON S.PKAYNO=B.PKAYNO LEFT JOIN UNTAN U ON U.UKOD=B.UKOD "
    "WHERE B.BKOD=:BK");
// Appended only when a status filter is chosen, and bound as :DR.
const QString kOfStatus = QStringLiteral(" AND B.DURUM=:DR");
const QString kByCode = QStringLiteral(" ORDER BY B.PKOD,B.PKAYNO");
const QString kByName = QStringLiteral(" ORDER BY S.ADI,S.SOYADI,B.PKOD,B.PKAYNO");

// Per person of the unit: the income-tax base of the year to this month, the part of it in
// this unit's rows of this month (which this payroll replaces), and the garnishment the
// month's other rows withheld. Driven from the unit's people through the person index: with
// "PKAYNO IN (…)" the engine walked every row of the year for a unit of a few dozen people.
const QString kBases = QStringLiteral(
    "SELECT M.PKAYNO,SUM(M.VERMAT),SUM(CASE WHEN M.AY=:AY AND M.BKOD=:BK THEN M.VERMAT ELSE 0 END),"
    "SUM(CASE WHEN M.AY=:AY AND NOT (M.BKOD=:BK AND M.TUR=:TR) THEN M.ICRA ELSE 0 END) "
    "FROM (SELECT DISTINCT PKAYNO FROM ZERBORBIL WHERE BKOD=:BK) P "
    "JOIN ZERMAAS M ON M.PKAYNO=P.PKAYNO AND M.YIL=:YL AND M.AY<=:AY "
    "GROUP BY M.PKAYNO");
// Per person, TUTAR totals all garnishment orders, while KESTUT counts only rows with DUR "D".
const QString kGarnishments = QStringLiteral(
    "SELECT PKAYNO,SUM(TUTAR),SUM(CASE WHEN DUR='D' THEN KESTUT ELSE 0 END) FROM ICRA "
    "WHERE PKAYNO IN (SELECT PKAYNO FROM ZERBORBIL WHERE BKOD=:BK) GROUP BY PKAYNO");

using db::amountOf;
using db::codeOf;
using db::floatAmountOf;
using db::floatNumberOf;

}  // namespace

std::optional<MeetingUnit> readMeetingUnit(const db::Database &db, int bkod)
{
    const std::optional<units::UnitRow> row = units::unitRow(db, bkod);
    // Only the first character of MTUR decides the kind; an empty or unknown kind is refused.
    if (!row || row->MTUR.isEmpty() || !unitKindInfo(row->MTUR.front()))
        return std::nullopt;
    MeetingUnit u;
    u.BKOD = row->BKOD;
    u.BIRIM = row->BIRIM;
    u.MTUR = row->MTUR.front();
    u.TAS = row->TAS;
    u.TUN = row->TUN;
    u.SAS = row->SAS;
    u.SUN = row->SUN;
    u.IAS = row->IAS;
    u.IUN = row->IUN;
    return u;
}

LoadedMeeting loadMeeting(db::Database &db, const MeetingRequest &request)
{
    // The month is checked before the transaction is opened or anything is read.
    if (request.month < 1 || request.month > 12)
        throw MeetingRefused("DİKKAT! Bordro ayı 1 ile 12 arasında olmalıdır.");
    // One snapshot of the database for the whole load.
    db::Transaction tx(db);
    const std::optional<MeetingUnit> unit = readMeetingUnit(db, request.unit);
    if (!unit)
        throw MeetingRefused(QStringLiteral("DİKKAT! %1 kodlu birim encümen, meclis veya vekalet birimi değildir.")
                                 .arg(request.unit)
                                 .toStdString());
    LoadedMeeting out;
    out.unit = *unit;
    out.kind = *unitKindInfo(unit->MTUR);
    out.year = request.year;
    out.month = request.month;
    out.monthDays = request.monthDays;
    // Month days are validated only for "V", the only kind whose fee divides by them. Other kinds
    // ignore the value.
    if (unit->MTUR == QLatin1Char('V'))
        if (const auto refusal = checkMonthDays(request.monthDays))
            throw MeetingRefused(refusal->toStdString());

    // The rates come from the half-year that holds the month, which cal::donFor selects.
    const rates::PeriodRows rows = rates::loadPeriod(db, request.year, cal::donFor(request.month));
    out.rates.rates = payrollrun::oranlar(rows).rates;
    if (rows.tax) {
        out.rates.BASKAN = rows.tax->BASKAN;
        out.rates.ENCUMEN = rows.tax->ENCUMEN;
        out.rates.MECLIS = rows.tax->MECLIS;
        out.rates.ENCMECVOR = rows.tax->ENCMECVOR;
    }
    // A zero KATSAYI does not stop the load; it only adds a warning.
    if (out.rates.rates.KATSAYI == 0)
        out.warnings << QString::fromUtf8(kRatesWarning);
    out.fee = feeOf(unit->MTUR, out.rates, request.monthDays);
    // Automatic capping of garnishment instalments is on only when the installation's MKESDUR is
    // "O".
    out.automaticCap = payrollrun::readInstallationSettings(db).engine.MKESDUR == QLatin1Char('O');

    QVariantMap binds{{QStringLiteral("BK"), request.unit}};
    QString sql = kPeople;
    if (request.status != StatusFilter::All) {
        sql += kOfStatus;
        // Paid selects DURUM "E", and any other non-All filter selects "H".
        binds.insert(QStringLiteral("DR"), request.status == StatusFilter::Paid ? QStringLiteral("E") : QStringLiteral("H"));
    }
    sql += request.order == Order::Code ? kByCode : kByName;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        MeetingPerson p;
        MeetingRecord &r = p.input.rec;
        // The value indexes follow kPeople's column order, so a column added to the SELECT must
        // shift these.
        r.PKAYNO = q.value(0).toInt();
        r.BKOD = q.value(1).toInt();
        r.PKOD = q.value(2).toInt();
        r.UKOD = q.value(3).toInt();
        r.DURUM = codeOf(q.value(4));
        r.ZERAN = codeOf(q.value(5));
        r.GSSTUR = codeOf(q.value(6));
        r.MHAL = codeOf(q.value(7));
        r.ESI = codeOf(q.value(8));
        r.OTURUM = floatNumberOf(q.value(9));
        r.KAZ1 = floatAmountOf(q.value(10));
        r.KES1 = floatAmountOf(q.value(11));
        r.KES2 = floatAmountOf(q.value(12));
        r.GOS = q.value(13).toInt();
        r.EGOS = q.value(14).toInt();
        r.OHT = q.value(15).toInt();
        r.EKOD = q.value(16).toInt();
        r.YOP = q.value(17).toInt();
        p.ADI = q.value(18).toString().trimmed();
        p.SOYADI = q.value(19).toString().trimmed();
        p.TCKNO = q.value(20).toString().trimmed();
        p.EMSNO = q.value(21).toString().trimmed();
        p.UNVAN = q.value(22).toString().trimmed();
        out.people.push_back(std::move(p));
    }

    struct Bases {
        Money year, replaced, otherIcra;
    };
    QHash<int, Bases> bases;
    QSqlQuery b = db.exec(kBases, {{QStringLiteral("BK"), request.unit},
                                  {QStringLiteral("YL"), request.year},
                                  {QStringLiteral("AY"), request.month},
                                  {QStringLiteral("TR"), out.kind.postingKind}});
    while (b.next())
        bases.insert(b.value(0).toInt(), {amountOf(b.value(1)), amountOf(b.value(2)), amountOf(b.value(3))});
    QHash<int, engine::DebtTotals> ledger;
    QSqlQuery g = db.exec(kGarnishments, {{QStringLiteral("BK"), request.unit}});
    while (g.next())
        ledger.insert(g.value(0).toInt(), {amountOf(g.value(1)), amountOf(g.value(2))});
    ledgers::PayrollKey replaced;
    replaced.year = request.year.toInt();
    replaced.month = request.month;
    replaced.kind = out.kind.postingKind;
    replaced.bkod = request.unit;
    // Paid garnishment sums leave out the rows of this payroll's key, which this run replaces.
    const QHash<int, ledgers::PaidSums> paid = ledgers::paidSumsOfUnit(db, request.unit, replaced);
    tx.commit();

    for (MeetingPerson &p : out.people) {
        const int pk = p.input.rec.PKAYNO;
        // A person absent from a hash gets a default-constructed value, so zero bases and no
        // garnishment.
        const Bases base = bases.value(pk);
        // For example, a year's base of 10000.00 of which 1500.00 lies in this unit's rows of this
        // month gives an earlier base of 8500.00.
        p.input.earlierBase = base.year - base.replaced;
        p.input.icra.ledger = ledger.value(pk);
        p.input.icra.paid = paid.value(pk).garnishment;
        p.input.icra.withheldThisMonth = base.otherIcra;
    }
    return out;
}

std::vector<MeetingPay> computeAll(const LoadedMeeting &loaded)
{
    std::vector<MeetingPay> pays;
    pays.reserve(loaded.people.size());
    for (const MeetingPerson &p : loaded.people) {
        try {
            pays.push_back(compute(loaded.unit.MTUR, loaded.rates, loaded.monthDays, p.input, loaded.automaticCap));
        } catch (const std::exception &e) {
            // The first failure stops the run and is rethrown with the person's code and name
            // before the message.
            throw std::runtime_error((QString::number(p.input.rec.PKOD) + QLatin1Char(' ') + p.ADI + QLatin1Char(' ') +
                                      p.SOYADI + QStringLiteral(": ") + QString::fromUtf8(e.what()))
                                         .toStdString());
        }
    }
    return pays;
}

QByteArray rowsJson(const std::vector<results::ResultRow> &rows)
{
    // Serialises through the shared result-row writer and passes this payroll's two columns OTURUM
    // and OTRUCR.
    return payrollrun::resultRowsJson(rows, {QStringLiteral("OTURUM"), QStringLiteral("OTRUCR")});
}

}  // namespace zeran::meeting
