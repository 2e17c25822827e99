/*
 * Builds a difference payroll of either kind (ordinary or inflation) for one period and turns each
 * person's result into stored rows. loadDifference reuses the monthly run loader for the period
 * and unit, adds the previous period's rates, merges the warnings and keeps only the people
 * `selected` accepts for the kind. For each kept person it pushes an earlier tax base into
 * `earlierBases` in the same step, so the two vectors stay index-aligned. computeAll depends on
 * that alignment, and resultRow, snapshotRow and rowsJson then tag the output with the payroll
 * kind.
 */
#include "differenceloader.h"

#include "oranlar.h"
#include "periodrows.h"
#include "resultjson.h"
#include "writtenrow.h"

#include <QSqlQuery>

#include <stdexcept>

namespace zeran::difference {

namespace {

// VERMAT summed per PKAYNO over this kind's rows of the month; the optional unit filter is
// appended before GROUP BY, which has to come last in the statement.
const QString kOwnKindBases = QStringLiteral(
    "SELECT PKAYNO,SUM(VERMAT) FROM ZERMAAS WHERE YIL=:YL AND AY=:AY AND TUR=:TR");
const QString kOfUnit = QStringLiteral(" AND BKOD=:BK");
const QString kGroup = QStringLiteral(" GROUP BY PKAYNO");

/// Σ VERMAT per person of the rows this payroll replaces: its own kind, this month, in the
/// units being made.
QHash<int, Money> replacedBases(const db::Database &db, Kind kind, const payrollrun::RunPeriod &period, int unit)
{
    QVariantMap binds{{QStringLiteral("YL"), period.YIL},
                      {QStringLiteral("AY"), period.AY},
                      {QStringLiteral("TR"), kindCode(kind)}};
    QString sql = kOwnKindBases;
    // Unit 0 means every unit, so neither the BK condition nor its bind is added.
    if (unit != 0) {
        sql += kOfUnit;
        binds.insert(QStringLiteral("BK"), unit);
    }
    QSqlQuery q = db.exec(sql + kGroup, binds);
    QHash<int, Money> sums;
    while (q.next())
        sums.insert(q.value(0).toInt(), q.value(1).isNull() ? Money() : Money::fromDbDouble(q.value(1).toDouble()));
    return sums;
}

}  // namespace

results::PayrollKind payrollKind(Kind kind)
{
    // Any kind other than Inflation maps to the plain Difference payroll kind.
    return kind == Kind::Inflation ? results::PayrollKind::InflationDifference : results::PayrollKind::Difference;
}

LoadedDifference loadDifference(db::Database &db, Kind kind, const payrollrun::RunPeriod &period, int unit,
                                const engine::EngineSettings &settings)
{
    payrollrun::RunSelection selection;
    selection.unit = unit;
    payrollrun::LoadedRun monthly = payrollrun::loadRun(db, period, selection, settings);

    LoadedDifference loaded;
    loaded.run = monthly.run;
    loaded.rates.current = monthly.run.rates;
    // The comparison rates come from the period previousPeriod derives from the kind, YIL and DON,
    // not necessarily the month before.
    const PeriodKey prev = previousPeriod(kind, period.YIL, period.DON);
    loaded.rates.previous = payrollrun::oranlar(rates::loadPeriod(db, prev.YIL, prev.DON)).rates;
    // A KATSAYI of zero is read as the rates of that period not being entered, and produces a
    // warning.
    if (loaded.rates.current.KATSAYI == 0)
        loaded.warnings << QString::fromUtf8(kNewRatesWarning);
    if (loaded.rates.previous.KATSAYI == 0)
        loaded.warnings << QString::fromUtf8(kPreviousRatesWarning);
    // The monthly warnings about the new period's tax rows still hold; its legal-rate warning
    // is said above in this payroll's own words.
    for (const QString &w : monthly.warnings)
        if (w != QString::fromUtf8(payrollrun::kLegalRatesWarning) && !loaded.warnings.contains(w))
            loaded.warnings << w;

    const QHash<int, Money> replaced = replacedBases(db, kind, period, unit);
    // The monthly selection already holds salary units in use only.
    const UnitKind salaryUnit{QLatin1Char('M'), QLatin1Char('N'), QLatin1Char('A')};
    for (payrollrun::RunPerson &p : monthly.people) {
        if (!selected(kind, p.input.rec, salaryUnit))
            continue;
        // The base excludes what this payroll's own earlier rows already added, so a re-make does
        // not count them twice: with vermatToMonth 10,000 and 2,000 replaced, the earlier base is
        // 8,000. A person with no replaced rows gets a default Money from value(), so nothing is
        // subtracted.
        loaded.earlierBases.push_back(p.input.earlier.vermatToMonth - replaced.value(p.input.rec.PKAYNO));
        // Pushed right after its earlier base, so people[i] and earlierBases[i] always belong to
        // the same person.
        loaded.people.push_back(std::move(p));
    }
    return loaded;
}

std::vector<DifferencePay> computeAll(const LoadedDifference &loaded, const Options &options)
{
    std::vector<DifferencePay> pays;
    pays.reserve(loaded.people.size());
    for (std::size_t i = 0; i < loaded.people.size(); ++i) {
        const payrollrun::RunPerson &p = loaded.people[i];
        try {
            // Index i reads both vectors, which relies on loadDifference keeping them aligned.
            pays.push_back(compute(loaded.run, loaded.rates, options, p.input.rec, loaded.earlierBases[i]));
        } catch (const std::exception &e) {
            // Any exception is rethrown as runtime_error with the person's PKOD and name in front,
            // so the caller can tell which person failed.
            throw std::runtime_error((QString::number(p.input.rec.PKOD) + QLatin1Char(' ') + p.ADI + QLatin1Char(' ') +
                                      p.SOYADI + QStringLiteral(": ") + QString::fromUtf8(e.what()))
                                         .toStdString());
        }
    }
    return pays;
}

results::ResultRow resultRow(Kind kind, const engine::PayrollRun &run, const engine::PayRecord &rec,
                             const DifferencePay &pay, const QDate &today)
{
    results::ResultRow row;
    row.key = {rec.PKAYNO, rec.BKOD, rec.PKOD, payrollKind(kind), run.YIL, run.AY};
    row.AYTUT = pay.AYTUT;
    row.EGOSTUT = pay.EGOSTUT;
    row.TABAY = pay.TABAY;
    row.KIDAY = pay.KIDAY;
    row.YANOD = pay.YANOD;
    row.OZHIZTAZ = pay.OZHIZTAZ;
    row.EKODTUT = pay.EKODTUT;
    row.AILEYRD = pay.AILEYRD;
    row.COCYRD = pay.COCYRD;
    row.EMKESD = pay.EMKESD;
    row.EMKESM = pay.EMKESM;
    row.GELTOP = pay.GELTOP;
    row.VERMAT = pay.VERMAT;
    row.VEROR = pay.VEROR;
    row.GELVER = pay.GELVER;
    row.DAMVER = pay.DAMVER;
    // The deducted income and stamp taxes are set equal to the computed ones.
    row.GELVERKES = pay.GELVER;
    row.DAMVERKES = pay.DAMVER;
    row.KESTOP = pay.KESTOP;
    row.DVMAT = pay.DVMAT;
    row.EKMAT = pay.EKMAT;
    row.MAAS = pay.MAAS;
    row.MYOI = pay.MYOI;
    row.MYOP = pay.MYOP;
    row.GSSI = pay.GSSI;
    row.GSSP = pay.GSSP;
    row.GSSMAT = pay.GSSMAT;
    row.ACIKKES = pay.ACIKKES;
    // Only inflation rows carry DVVIADE, taken from GECICI, and EKFARK; ordinary rows leave both
    // at their defaults.
    if (kind == Kind::Inflation) {
        row.DVVIADE = pay.GECICI;
        row.EKFARK = pay.EKFARK;
    }
    row.TAR = today;
    return row;
}

results::SnapshotRow snapshotRow(Kind kind, const engine::PayrollRun &run, const engine::PersonInput &person)
{
    results::SnapshotRow s = payrollrun::snapshotRow(run, person);
    // The snapshot is built as for the monthly payroll, then retagged with this payroll's kind.
    s.key.TUR = payrollKind(kind);
    return s;
}

QByteArray rowsJson(Kind kind, const std::vector<results::ResultRow> &rows)
{
    if (kind == Kind::Difference)
        return payrollrun::resultRowsJson(rows);
    // For inflation, EKFARK is passed in the extra list to resultRowsJson.
    return payrollrun::resultRowsJson(rows, {QStringLiteral("EKFARK")});
}

}  // namespace zeran::difference
