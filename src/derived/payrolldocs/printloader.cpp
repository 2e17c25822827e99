#include "printloader.h"

#include "resultstore.h"
#include "settingsrow.h"
#include "unitstore.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>
#include <tuple>

namespace zeran::payrolldocs {

namespace {

// Table order within a number: the later row names the item, as for the run's definitions.
const QString kSelectEarnings =
    QStringLiteral("SELECT HNO,ADI,DUR FROM ZERHESTUR WHERE HNO BETWEEN 1 AND 10 ORDER BY HNO,BKOD");
const QString kSelectDeductions =
    QStringLiteral("SELECT HARNO,KESADI FROM ZERKES WHERE AKTIF='A' AND HARNO BETWEEN 1 AND 5 ORDER BY HARNO");

const QString kSelectTitles = QStringLiteral("SELECT UKOD,UNVAN FROM UNTAN");
// The names and the bases of the shown rows' people. For a few people (a unit, a person) they
// are read for those people alone, a list of them a statement (%1: the list's placeholders),
// through the key of SICIL and the person index of ZERMAAS: a unit's year reads its own people's
// rows, not the whole year of every unit. For many people a list costs more than it saves (the
// engine tests each row against every value of the list), so everybody's names and the year's
// bases up to the last shown month are read in one pass each.
const QString kSelectNames = QStringLiteral("SELECT PKAYNO,ADI,SOYADI,EMSNO FROM SICIL WHERE PKAYNO IN (%1)");
const QString kSelectAllNames = QStringLiteral("SELECT PKAYNO,ADI,SOYADI,EMSNO FROM SICIL");
const QString kSelectName = QStringLiteral("SELECT PKAYNO,ADI,SOYADI,EMSNO FROM SICIL WHERE PKAYNO=:PK");
// The bases of every kind and unit, per person and month up to the last shown month; summed up
// to each row's month here. The plan is given: left to itself the optimizer takes the period
// index for YIL and AY and reads the year of every person (118,000 rows for 20 people).
const QString kSelectBases = QStringLiteral(
    "SELECT PKAYNO,AY,SUM(VERMAT) FROM ZERMAAS WHERE PKAYNO IN (%1) AND YIL=:YL AND AY<=:AY GROUP BY PKAYNO,AY "
    "PLAN SORT (ZERMAAS INDEX (IX_ZERMAAS_KISI))");
// The period index and a sort: left to itself the optimizer walks the person index in order to
// spare the sort, through every year's entries (306,000 page fetches against 117,000, and twice
// the time, for November of 10,000 people).
const QString kSelectYearBases = QStringLiteral(
    "SELECT PKAYNO,AY,SUM(VERMAT) FROM ZERMAAS WHERE YIL=:YL AND AY<=:AY GROUP BY PKAYNO,AY "
    "PLAN SORT (ZERMAAS INDEX (IX_ZERMAAS_DONEM))");
// Rows of one month only: the bases up to it, one sum a person (ten thousand rows, not 110,000),
// kept under the person's latest month up to it.
const QString kSelectYearBasesToMonth = QStringLiteral(
    "SELECT PKAYNO,MAX(AY),SUM(VERMAT) FROM ZERMAAS WHERE YIL=:YL AND AY<=:AY GROUP BY PKAYNO "
    "PLAN SORT (ZERMAAS INDEX (IX_ZERMAAS_DONEM))");
const QString kSelectPersonBases =
    QStringLiteral("SELECT PKAYNO,AY,SUM(VERMAT) FROM ZERMAAS WHERE YIL=:YL AND PKAYNO=:PK GROUP BY PKAYNO,AY");
const QString kSelectLegalRates = QStringLiteral(
    "SELECT DON,KATSAYI,YOD,KAK,TAG,EYMG,TAK,INDIRIM,AYRDP FROM ZERKANOR WHERE YIL=:YL AND DON IN ('1','2')");
const QString kSelectMinimumWage = QStringLiteral("SELECT DON,ASUCR FROM VEROR WHERE YIL=:YL AND DON IN ('1','2')");

QString text(const QVariant &v)
{
    return v.toString().trimmed();
}

double number(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

Money amount(const QVariant &v)
{
    return v.isNull() ? Money() : Money::fromDbDouble(v.toDouble());
}

UnitInfo readUnit(db::Database &db, int bkod)
{
    UnitInfo u;
    u.BKOD = bkod;
    const std::optional<units::UnitHeader> h = units::unitHeader(db, bkod);
    if (!h)
        return u;
    u.BIRIM = h->BIRIM;
    u.BASLIK = h->BASLIK;
    u.TAS = h->signatories.TAS;
    u.TUN = h->signatories.TUN;
    u.SAS = h->signatories.SAS;
    u.SUN = h->signatories.SUN;
    u.IAS = h->signatories.IAS;
    u.IUN = h->signatories.IUN;
    return u;
}

/// Rates of the year's two half-years (all zero for a half-year without rows).
std::array<HeaderRates, 2> readHalfYears(db::Database &db, const QString &year)
{
    std::array<HeaderRates, 2> out{};
    const QVariantMap binds{{QStringLiteral("YL"), year}};
    const auto half = [](const QVariant &don) { return text(don) == QLatin1String("2") ? 1 : 0; };
    QSqlQuery legal = db.exec(kSelectLegalRates, binds);
    while (legal.next()) {
        HeaderRates &r = out[std::size_t(half(legal.value(0)))];
        r.KATSAYI = number(legal.value(1));
        r.YOD = number(legal.value(2));
        r.KAK = number(legal.value(3));
        r.EYMG = number(legal.value(5));
        r.TAK = number(legal.value(6));
        r.INDIRIM = amount(legal.value(7));
        r.AYRDP = number(legal.value(8));
        r.EYMM = engine::eymmAmount(r.EYMG, r.KATSAYI);
    }
    QSqlQuery wage = db.exec(kSelectMinimumWage, binds);
    while (wage.next())
        out[std::size_t(half(wage.value(0)))].ASUCR = amount(wage.value(1));
    return out;
}

struct Person {
    QString ADSOY, EMSNO;
};

Person personOf(const QSqlQuery &q)
{
    return {text(q.value(1)) + QLatin1Char(' ') + text(q.value(2)), text(q.value(3))};
}

/// Σ VERMAT of the person's months up to `month`, whole lira.
Money cumulativeBase(const std::map<int, Money> &byMonth, int month)
{
    Money sum;
    for (const auto &[ay, vermat] : byMonth) {
        if (ay <= month)
            sum += vermat;
    }
    return sum.yuvarla2();
}

// People a statement: the engine compares each row it reads with every value of the list.
constexpr int kPeoplePerStatement = 50;

/// Runs `sql` (its %1 replaced by the placeholders of a list of people) for `people`, a list
/// at a time, prepared once: the last list repeats its last person. `binds`: the other values.
template <typename OnRow>
void forPeople(db::Database &db, const QString &sql, const std::vector<int> &people, const QVariantMap &binds,
               OnRow onRow)
{
    if (people.empty())
        return;
    const int n = std::min<int>(kPeoplePerStatement, int(people.size()));
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names << QStringLiteral(":P%1").arg(i);
    QSqlQuery q = db.prepare(sql.arg(names.join(QLatin1Char(','))));
    for (std::size_t from = 0; from < people.size(); from += std::size_t(n)) {
        for (int i = 0; i < n; ++i)
            q.bindValue(names.at(i), people[std::min(from + std::size_t(i), people.size() - 1)]);
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            throw db::DbError(db::DbError::Kind::Sql,
                              q.lastError().databaseText().trimmed() + QLatin1Char(' ') + q.lastError().driverText().trimmed());
        while (q.next())
            onRow(q);
    }
}

QHash<int, QString> readPairs(db::Database &db, const QString &sql)
{
    QHash<int, QString> out;
    QSqlQuery q = db.exec(sql);
    while (q.next())
        out.insert(q.value(0).toInt(), text(q.value(1)));
    return out;
}

/// Calls `each(month, unit)` for every payroll month of the selection (the unit empty for
/// every unit).
template <typename Each>
void forSelectedMonths(const ArchiveSelection &selection, Each each)
{
    const std::optional<int> unit = selection.unit != 0 ? std::optional<int>(selection.unit) : std::nullopt;
    for (int month = selection.month != 0 ? selection.month : 1; month <= (selection.month != 0 ? selection.month : 12);
         ++month)
        each(results::PayrollMonth{selection.year, month, selection.kind}, unit);
}

/// The result rows of the selection, read by `read(month, unit)` month by month, the chosen
/// person's only when a person is chosen. Unordered: sortRows puts them in the archive's order.
template <typename Read>
std::vector<results::ResultRow> selectedResults(const ArchiveSelection &selection, Read read)
{
    std::vector<results::ResultRow> out;
    forSelectedMonths(selection, [&](const results::PayrollMonth &pm, std::optional<int> unit) {
        for (results::ResultRow &r : read(pm, unit)) {
            if (selection.person == 0 || r.key.PKAYNO == selection.person)
                out.push_back(std::move(r));
        }
    });
    return out;
}

struct ShownPeople {
    std::vector<int> people;  ///< sorted, each once
    int lastMonth = 0;
};

ShownPeople shownPeople(const std::vector<results::ResultRow> &results)
{
    ShownPeople out;
    out.people.reserve(results.size());
    for (const results::ResultRow &r : results) {
        out.people.push_back(r.key.PKAYNO);
        out.lastMonth = std::max(out.lastMonth, r.key.AY);
    }
    std::sort(out.people.begin(), out.people.end());
    out.people.erase(std::unique(out.people.begin(), out.people.end()), out.people.end());
    return out;
}

/// The names of `people` (sorted): by their keys for a few, else everybody's in one pass.
QHash<int, Person> readPeople(db::Database &db, const std::vector<int> &people)
{
    QHash<int, Person> out;
    out.reserve(int(people.size()));
    const auto add = [&](const QSqlQuery &q) { out.insert(q.value(0).toInt(), personOf(q)); };
    if (people.size() <= archivePeopleByKey) {
        forPeople(db, kSelectNames, people, {}, add);
    } else {
        for (QSqlQuery q = db.exec(kSelectAllNames); q.next();)
            add(q);
    }
    return out;
}

/// The archive's order: PKOD, AY, then unit and person for rows equal on both.
void sortRows(std::vector<ArchiveRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const ArchiveRow &x, const ArchiveRow &y) {
        return std::tie(x.result.key.PKOD, x.result.key.AY, x.result.key.BKOD, x.result.key.PKAYNO) <
               std::tie(y.result.key.PKOD, y.result.key.AY, y.result.key.BKOD, y.result.key.PKAYNO);
    });
}

}  // namespace

PrintContext loadPrintContext(db::Database &db, int unit)
{
    db::Transaction tx(db);
    PrintContext c;
    {
        const QSqlRecord r = settingsrow::read(db, {QStringLiteral("KURUM"), QStringLiteral("ONIZ"),
                                                    QStringLiteral("ASUCISTISNA"), QStringLiteral("MBKOD")});
        c.KURUM = text(r.value(QStringLiteral("KURUM")));
        c.ONIZ = text(r.value(QStringLiteral("ONIZ")));
        c.ASUCISTISNA = text(r.value(QStringLiteral("ASUCISTISNA")));
        c.MBKOD = r.value(QStringLiteral("MBKOD")).toInt();
    }
    c.unit = readUnit(db, unit != 0 ? unit : c.MBKOD);
    {
        QSqlQuery q = db.exec(kSelectEarnings);
        while (q.next()) {
            const auto i = std::size_t(q.value(0).toInt() - 1);
            c.items.earning[i] = text(q.value(1));
            c.items.earningInUse[i] = text(q.value(2)).startsWith(QLatin1Char('V'));
        }
    }
    {
        QSqlQuery q = db.exec(kSelectDeductions);
        while (q.next())
            c.items.deduction[std::size_t(q.value(0).toInt() - 1)] = text(q.value(1));
    }
    tx.commit();
    return c;
}

std::size_t archivePeopleByKey = 1000;

ArchiveData loadArchive(db::Database &db, const ArchiveSelection &selection)
{
    db::Transaction tx(db);
    ArchiveData out;
    out.selection = selection;
    out.context = loadPrintContext(db, selection.unit);
    out.halfYear = readHalfYears(db, selection.year);

    std::vector<results::ResultRow> results = selectedResults(selection, [&](const results::PayrollMonth &pm, std::optional<int> unit) {
        return results::readResults(db, pm, unit, results::RowOrder::Any);
    });
    std::vector<results::SnapshotRow> snapshots;
    forSelectedMonths(selection, [&](const results::PayrollMonth &pm, std::optional<int> unit) {
        for (results::SnapshotRow &s : results::readSnapshots(db, pm, unit, results::RowOrder::Any)) {
            if (selection.person == 0 || s.key.PKAYNO == selection.person)
                snapshots.push_back(std::move(s));
        }
    });

    const ShownPeople shown = shownPeople(results);
    const QHash<int, Person> people = readPeople(db, shown.people);
    QHash<int, std::map<int, Money>> bases;
    bases.reserve(int(shown.people.size()));
    const auto addBase = [&](const QSqlQuery &q) { bases[q.value(0).toInt()][q.value(1).toInt()] += amount(q.value(2)); };
    const QVariantMap basesBinds{{QStringLiteral("YL"), selection.year}, {QStringLiteral("AY"), shown.lastMonth}};
    if (shown.people.size() <= archivePeopleByKey) {
        forPeople(db, kSelectBases, shown.people, basesBinds, addBase);
    } else if (!shown.people.empty()) {
        const bool oneMonth = selection.month != 0;
        for (QSqlQuery q = db.exec(oneMonth ? kSelectYearBasesToMonth : kSelectYearBases, basesBinds); q.next();)
            addBase(q);
    }
    const QHash<int, QString> units = units::unitNames(db);
    const QHash<int, QString> titles = readPairs(db, kSelectTitles);
    tx.commit();

    // The snapshot joins on the person, unit and month (the payroll's year and kind are fixed).
    using Key = std::tuple<int, int, int>;
    std::map<Key, const results::SnapshotRow *> byKey;
    // Of two rows of a person in one unit and month, the one of the lower PKOD (the first in the
    // table's order).
    for (const results::SnapshotRow &s : snapshots) {
        const auto [at, added] = byKey.emplace(Key{s.key.PKAYNO, s.key.BKOD, s.key.AY}, &s);
        if (!added && s.key.PKOD < at->second->key.PKOD)
            at->second = &s;
    }

    out.rows.reserve(results.size());
    for (results::ResultRow &r : results) {
        ArchiveRow a;
        const auto s = byKey.find(Key{r.key.PKAYNO, r.key.BKOD, r.key.AY});
        if (s != byKey.end()) {
            a.snapshot = *s->second;
            a.GOREV = titles.value(s->second->UKOD);
        }
        const Person p = people.value(r.key.PKAYNO);
        a.ADSOY = p.ADSOY;
        a.EMSNO = p.EMSNO;
        a.BIRIM = units.value(r.key.BKOD);
        if (const auto b = bases.constFind(r.key.PKAYNO); b != bases.cend())
            a.TGVMAT = cumulativeBase(*b, r.key.AY);
        a.result = std::move(r);
        out.rows.push_back(std::move(a));
    }
    sortRows(out.rows);
    return out;
}

std::vector<ArchiveRow> loadArchiveGrid(db::Database &db, const ArchiveSelection &selection)
{
    // The grid's columns: GELTOP, KESTOP and MAAS shown, the payment status shown and offered
    // by "Ödeme Bilgileri". A tenth of a whole row to read (102 columns) and no snapshot.
    static const QStringList columns = {QStringLiteral("PKOD"),   QStringLiteral("BKOD"),  QStringLiteral("TUR"),
                                        QStringLiteral("AY"),     QStringLiteral("YIL"),   QStringLiteral("PKAYNO"),
                                        QStringLiteral("GELTOP"), QStringLiteral("KESTOP"), QStringLiteral("MAAS"),
                                        QStringLiteral("ODE"),    QStringLiteral("ODENO"), QStringLiteral("ODETAR")};
    db::Transaction tx(db);
    std::vector<results::ResultRow> results = selectedResults(selection, [&](const results::PayrollMonth &pm, std::optional<int> unit) {
        return results::readResultColumns(db, pm, unit, columns, results::RowOrder::Any);
    });
    const QHash<int, Person> people = readPeople(db, shownPeople(results).people);
    const QHash<int, QString> units = units::unitNames(db);
    tx.commit();

    std::vector<ArchiveRow> rows;
    rows.reserve(results.size());
    for (results::ResultRow &r : results) {
        ArchiveRow a;
        const Person p = people.value(r.key.PKAYNO);
        a.ADSOY = p.ADSOY;
        a.EMSNO = p.EMSNO;
        a.BIRIM = units.value(r.key.BKOD);
        a.result = std::move(r);
        rows.push_back(std::move(a));
    }
    sortRows(rows);
    return rows;
}

std::optional<ArchivePayslipData> loadArchivePayslip(db::Database &db, const results::PayrollMonth &month, int pkayno,
                                                     int bkod, int pkod, int startupYear)
{
    db::Transaction tx(db);
    std::optional<results::ResultRow> result = results::readResult(db, month, pkayno, bkod, pkod);
    if (!result)
        return std::nullopt;
    ArchivePayslipData out;
    ArchiveRow &a = out.row;
    a.snapshot = results::readSnapshot(db, month, pkayno, bkod, pkod);
    {
        QSqlQuery q = db.exec(kSelectName, {{QStringLiteral("PK"), pkayno}});
        if (q.next()) {
            const Person p = personOf(q);
            a.ADSOY = p.ADSOY;
            a.EMSNO = p.EMSNO;
        }
    }
    const QHash<int, QString> units = units::unitNames(db);
    a.BIRIM = units.value(bkod);
    if (a.snapshot)
        a.GOREV = readPairs(db, kSelectTitles).value(a.snapshot->UKOD);
    {
        std::map<int, Money> byMonth;
        QSqlQuery q = db.exec(kSelectPersonBases, {{QStringLiteral("YL"), month.YIL}, {QStringLiteral("PK"), pkayno}});
        while (q.next())
            byMonth[q.value(1).toInt()] += amount(q.value(2));
        a.TGVMAT = cumulativeBase(byMonth, month.AY);
    }
    out.rates = readHalfYears(db, month.YIL)[month.AY > 6 ? 1 : 0];
    tx.commit();

    out.unitName = a.BIRIM;
    out.startupYear = startupYear;
    for (std::size_t i = 0; i < out.captions.size(); ++i) {
        const QString &stored = result->KAZA[i];
        out.captions[i] = stored.isEmpty() ? QStringLiteral("KAZ%1").arg(i + 1) : stored;
    }
    a.result = std::move(*result);
    return out;
}

}  // namespace zeran::payrolldocs
