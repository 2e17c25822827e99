// Past payrolls against a real database (embedded and on the test server): the archive rows
// with both KEFALET values, namesakes kept apart, the deletion of a month of one unit and kind,
// payments, stored-month corrections and hand-entered tax bases feeding the next payroll's
// cumulative tax; and zeran-cli archive with its workbook read back by openpyxl.

#include "archivestore.h"
#include "demo.h"
#include "makemonths.h"
#include "printloader.h"
#include "resultstore.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

#include <deque>

using namespace zeran;
using namespace zeran::archive;
using results::PayrollKind;

// Checks the archive of past payrolls against a real database, run embedded and, for the
// data-driven tests, also on the test server. Each test builds its own Institution: a fresh
// database filled with the 2026 demo, plus a working context. It makes months through
// test::makeMonths, calls the archive functions (loadRows, setPayments, deleteMonth,
// saveCorrection, addTaxBase and the rest), and checks ZERMAAS, ZERARSIV, EMKES and IZLEM with
// direct SQL counts. A Script answers each question from a queue, so the number and order of
// questions asked are part of what is checked. The two command-line tests close the database
// before running the tool on the same directory, and one compares its JSON with a stored golden
// file.
Q_DECLARE_METATYPE(zeran::test::Mode)

namespace {

// Plays back prepared answers and records every text it was asked or told. A test can then check
// which questions came and in which order, and what the code did with each answer.
class Script : public Questions {
public:
    // Consumed front to back, one per confirm. For example, {true, false} answers Yes to the first
    // question and No to the second.
    std::deque<bool> answers;
    // asked holds every confirm text in order, including those answered after the queue ran dry;
    // informed holds the inform texts.
    QStringList asked, informed;
    bool confirm(const QString &text) override
    {
        asked << text;
        // An exhausted queue answers No. A Script with no answers set therefore declines every
        // question, which several tests use to get a Declined outcome.
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(const QString &text) override { informed << text; }
};

struct Institution {
    // The database is opened with the fresh database's parameters under a unique name. The
    // constructor fills the demo institution for 2026 and sets the context's year to 2026 and its
    // user to TEST before any test calls an archive function.
    explicit Institution(test::Mode mode = test::Mode::Embedded) : fresh(mode), db(test::uniqueName("archive"))
    {
        db.open(fresh.params);
        demo::fillDemoInstitution(db, {2026});
        ctx.IZL = ctx.UDUR = QStringLiteral("E");
        ctx.userName = QStringLiteral("TEST");
        ctx.CYIL = QStringLiteral("2026");
    }

    /// Salary units of the demo with paid people in them, by code.
    std::vector<int> salaryUnits()
    {
        // Returns each unit code only once (GROUP BY), in ascending order. This makes front() and
        // the [0]/[1] picks in the tests the same units on every run.
        QSqlQuery q = db.exec(QStringLiteral(
            "SELECT B.BKOD FROM ZERBORBIL B JOIN BIRIM R ON R.BKOD=B.BKOD AND R.TUR='M' "
            "WHERE R.MTUR='N' AND R.AKTIF='A' AND B.DURUM<>'H' GROUP BY B.BKOD ORDER BY B.BKOD"));
        std::vector<int> units;
        while (q.next())
            units.push_back(q.value(0).toInt());
        return units;
    }

    // table and where are pasted into the SQL text as they are; only binds are passed as
    // parameters. Callers therefore write literal fragments and use :name placeholders for values.
    int count(const QString &table, const QString &where, const QVariantMap &binds = {})
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, binds).toInt();
    }

    results::ResultRow stored(int pkayno, int month)
    {
        // First finds the unit and person codes of the person's 2026 monthly row (TUR '1') for the
        // month, then reads the whole result with those codes. If no row exists, it throws, which
        // ends the test with an error instead of reading an empty row.
        QSqlQuery q = db.exec(QStringLiteral("SELECT BKOD,PKOD FROM ZERMAAS WHERE PKAYNO=:PK AND YIL='2026' AND AY=:AY "
                                             "AND TUR='1'"),
                              {{QStringLiteral("PK"), pkayno}, {QStringLiteral("AY"), month}});
        if (!q.next())
            throw std::runtime_error("no stored row");
        return *results::readResult(db, {QStringLiteral("2026"), month, PayrollKind::Monthly}, pkayno, q.value(0).toInt(),
                                    q.value(1).toInt());
    }

    /// A person of the first unit with a taxable base.
    results::ResultRow somebody(int month)
    {
        // FIRST 1 with ORDER BY BKOD,PKOD takes the row with the lowest unit code and then the
        // lowest person code. VERMAT>0 guarantees that the chosen person has a base for
        // corrections and added bases to raise.
        const int pk = db.scalar(QStringLiteral("SELECT FIRST 1 PKAYNO FROM ZERMAAS WHERE YIL='2026' AND AY=:AY AND TUR='1' "
                                                "AND VERMAT>0 ORDER BY BKOD,PKOD"),
                                 {{QStringLiteral("AY"), month}})
                           .toInt();
        return stored(pk, month);
    }

    /// Makes month `month` again for every unit, through the make path.
    void remake(int month) { test::makeMonths(db, month, month); }

    // The throwaway database. Its dir path is handed to the command-line tool, and its params are
    // used to open db.
    test::FreshDatabase fresh;
    // Members are destroyed in reverse order of declaration, so this connection goes before fresh.
    db::Database db;
    // The working context passed to every archive call that writes, such as payments, deletions,
    // corrections and tax-base entries.
    WorkingContext ctx;
};

// Builds a 2026 selection. A 0 month, unit or person leaves that part open, as the case names in
// namesAndCumulativeBasesOfEverySelection show: selection(3) is March of every unit, and
// selection(0, unit) is the unit's whole year.
ArchiveSelection selection(int month, int unit = 0, int person = 0, PayrollKind kind = PayrollKind::Monthly)
{
    ArchiveSelection s;
    s.year = QStringLiteral("2026");
    s.month = month;
    s.unit = unit;
    s.person = person;
    s.kind = kind;
    return s;
}

// Gives each data-driven test two rows, so its body runs once on the embedded engine and once on
// the server.
void addModes()
{
    QTest::addColumn<test::Mode>("mode");
    QTest::newRow("embedded") << test::Mode::Embedded;
    QTest::newRow("server") << test::Mode::Server;
}

}  // namespace

// Each slot paired with a _data slot runs once per mode; the others run embedded only.
class TestArchiveData : public QObject {
    Q_OBJECT
private slots:
    void rowsCarryKefaletAmountAndFlag_data() { addModes(); }
    void rowsCarryKefaletAmountAndFlag();
    void namesakesStayApart();
    void namesAndCumulativeBasesOfEverySelection();
    void deleteMonth_data() { addModes(); }
    void deleteMonth();
    void deleteRefusesWithoutUnitOrMonthAndAsksForPostedRows();
    void paymentsOnlyOnShownRows();
    void correctionFeedsLaterCumulativeTax();
    void correctionAsksWhenPosted();
    void taxBaseEntriesFeedTheNextPayroll_data() { addModes(); }
    void taxBaseEntriesFeedTheNextPayroll();
    void taxBaseRefusalsAndDeletion();
    void cliListExportDeletePay();
    void cliListGolden();
};

// The name KEFALET has two meanings. In ZERARSIV it is a text flag held by the row's snapshot; in
// ZERMAAS it is the deducted amount held by the result. The test also checks that loadRows returns
// exactly one row per stored January monthly row, each with its snapshot, name and unit.
void TestArchiveData::rowsCarryKefaletAmountAndFlag()
{
    QFETCH(test::Mode, mode);
    Institution inst(mode);
    test::makeMonths(inst.db, 1);
    const std::vector<ArchiveRow> rows = loadRows(inst.db, selection(1));
    QVERIFY(!rows.empty());
    // Compared with the stored row count, so loadRows neither drops rows nor duplicates them, for
    // example through a join on names.
    QCOMPARE(int(rows.size()), inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("YIL='2026' AND AY=1 AND TUR='1'")));
    int withSurety = 0, without = 0;
    for (const ArchiveRow &a : rows) {
        QVERIFY(a.snapshot.has_value());
        QCOMPARE(a.snapshot->key.PKAYNO, a.result.key.PKAYNO);
        // The flag is trimmed so that padding in the stored text does not make it differ from the
        // snapshot's value.
        const QString flag = inst.db
                                 .scalar(QStringLiteral("SELECT KEFALET FROM ZERARSIV WHERE PKAYNO=:PK AND BKOD=:BK AND "
                                                        "PKOD=:PKOD AND YIL='2026' AND AY=1 AND TUR='1'"),
                                         {{QStringLiteral("PK"), a.result.key.PKAYNO},
                                          {QStringLiteral("BK"), a.result.key.BKOD},
                                          {QStringLiteral("PKOD"), a.result.key.PKOD}})
                                 .toString()
                                 .trimmed();
        const double amount = inst.db
                                  .scalar(QStringLiteral("SELECT KEFALET FROM ZERMAAS WHERE PKAYNO=:PK AND BKOD=:BK AND "
                                                         "PKOD=:PKOD AND YIL='2026' AND AY=1 AND TUR='1'"),
                                          {{QStringLiteral("PK"), a.result.key.PKAYNO},
                                           {QStringLiteral("BK"), a.result.key.BKOD},
                                           {QStringLiteral("PKOD"), a.result.key.PKOD}})
                                  .toDouble();
        QCOMPARE(a.snapshot->KEFALET, flag);
        QCOMPARE(a.result.KEFALET, Money::fromDbDouble(amount));
        (a.result.KEFALET > Money() ? withSurety : without)++;
        // net() must come out as MAAS minus ACIKKES for every row.
        QCOMPARE(net(a.result), a.result.MAAS - a.result.ACIKKES);
        QVERIFY(!a.ADSOY.isEmpty());
        QVERIFY(!a.BIRIM.isEmpty());
    }
    // Without both groups, one side of the flag/amount comparison would never be exercised.
    QVERIFY2(withSurety > 0 && without > 0, "the demo has people with and without the surety deduction");
}

// Two different people are given the same first name and surname. The person list, per-person
// loading and payments must then still tell them apart by PKAYNO and never by name.
void TestArchiveData::namesakesStayApart()
{
    Institution inst;
    test::makeMonths(inst.db, 2);
    // Two people of the history made namesakes.
    QSqlQuery q = inst.db.exec(QStringLiteral(
        "SELECT DISTINCT PKAYNO FROM ZERMAAS WHERE YIL='2026' AND TUR='1' ORDER BY PKAYNO"));
    // The DISTINCT query is ordered by PKAYNO, so the two lowest person numbers with monthly rows
    // are chosen.
    std::vector<int> people;
    while (q.next())
        people.push_back(q.value(0).toInt());
    QVERIFY(people.size() >= 2);
    const int first = people[0], second = people[1];
    // After this update, any lookup by name would merge the two people's rows.
    inst.db.exec(QStringLiteral("UPDATE SICIL SET ADI='AYŞE',SOYADI='YILMAZ' WHERE PKAYNO IN (:A,:B)"),
                 {{QStringLiteral("A"), first}, {QStringLiteral("B"), second}});

    // The name is expected as the first name and surname joined by one space, as the comparison
    // below checks.
    const std::vector<PersonChoice> choices = personChoices(inst.db, 0);
    std::vector<int> ayse;
    for (const PersonChoice &c : choices)
        if (c.ADSOY == QStringLiteral("AYŞE YILMAZ"))
            ayse.push_back(c.PKAYNO);
    // Exactly two entries carry the name, and they hold both person numbers: the list keeps
    // namesakes as separate choices.
    QCOMPARE(ayse.size(), std::size_t(2));
    QVERIFY(std::find(ayse.begin(), ayse.end(), first) != ayse.end());
    QVERIFY(std::find(ayse.begin(), ayse.end(), second) != ayse.end());

    for (int person : {first, second}) {
        const std::vector<ArchiveRow> rows = loadRows(inst.db, selection(0, 0, person));
        // The expected count has no year filter, which works because the fresh database holds only
        // 2026.
        QCOMPARE(int(rows.size()), inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND TUR='1'"),
                                              {{QStringLiteral("PK"), person}}));
        for (const ArchiveRow &a : rows)
            QCOMPARE(a.result.key.PKAYNO, person);
    }
    // The payment of the second namesake leaves the first one's rows alone.
    std::vector<results::RowKey> keys;
    for (const ArchiveRow &a : loadRows(inst.db, selection(0, 0, second)))
        keys.push_back(a.result.key);
    // The payment is status "1", number 77 and date 20260301. The date is a yyyymmdd number, as
    // paymentsOnlyOnShownRows shows with its text "10.03.2026".
    QCOMPARE(setPayments(inst.db, inst.ctx, keys, {QStringLiteral("1"), 77.0, 20260301.0}).outcome, Outcome::Done);
    // The first namesake must have no payment status on any row.
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND ODE IS NOT NULL"), {{QStringLiteral("PK"), first}}),
             0);
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND ODE='1' AND ODENO=77"),
                        {{QStringLiteral("PK"), second}}),
             int(keys.size()));
}

// Makes three months, enters two Committee-kind bases for one person and pays the unit's February.
// Then, for five selections and for both people-lookup routes, it checks that the full rows and
// the grid rows agree and that every TGVMAT and name matches direct SQL.
void TestArchiveData::namesAndCumulativeBasesOfEverySelection()
{
    // TGVMAT is the person's bases of every kind and unit of the year up to the row's month, in
    // whole lira; names and bases are read for the shown people only, so each way of choosing
    // rows is checked against the tables row by row.
    Institution inst;
    test::makeMonths(inst.db, 3);
    const results::ResultRow february = inst.somebody(2);
    const int person = february.key.PKAYNO, unit = february.key.BKOD;
    // Hand-entered bases of another kind: in February (counts from February on, with kuruş that
    // the whole-lira rounding sees) and in March (counts in March only).
    for (const auto &[month, base] : {std::pair{2, Money::fromKurus(100050)}, std::pair{3, Money::fromUnits(3000)}}) {
        // The last argument, 3, is the month of the run. Entries for later months are refused, as
        // taxBaseRefusalsAndDeletion shows.
        const TaxBaseEntry e{person, unit, february.key.PKOD, QStringLiteral("2026"), month, PayrollKind::Committee, base, Money()};
        QCOMPARE(addTaxBase(inst.db, inst.ctx, e, 3).outcome, Outcome::Done);
    }
    const struct {
        const char *what;
        ArchiveSelection selection;
    } cases[] = {
        {"March of every unit", selection(3)},
        {"February of the unit", selection(2, unit)},
        {"the unit's year", selection(0, unit)},
        {"the person's year", selection(0, 0, person)},
        {"the entered kind, every month and unit", selection(0, 0, 0, PayrollKind::Committee)},
    };
    // A paid month among the rows: the grid shows the payment status.
    {
        std::vector<results::RowKey> keys;
        for (const ArchiveRow &a : loadRows(inst.db, selection(2, unit)))
            keys.push_back(a.result.key);
        // With a payment present, the grid's ODE, ODENO and ODETAR comparisons below compare real
        // values and not only empty ones.
        QCOMPARE(setPayments(inst.db, inst.ctx, keys, {QStringLiteral("1"), 41.0, 20260305.0}).outcome, Outcome::Done);
    }
    // By the people's keys (the demo's few people), and as for many people: everybody's names and
    // the year's bases in one pass.
    const std::size_t byKey = payrolldocs::archivePeopleByKey;
    // archivePeopleByKey is a global setting. The guard restores it even when a QVERIFY returns
    // early, so later tests see the original value.
    const auto restore = qScopeGuard([byKey] { payrolldocs::archivePeopleByKey = byKey; });
    // Runs every case twice: once with the current threshold, and once with 0. Under 0, every
    // selection exceeds the threshold and takes the everybody-in-one-pass route.
    for (const std::size_t limit : {byKey, std::size_t(0)}) {
        payrolldocs::archivePeopleByKey = limit;
        for (const auto &c : cases) {
            const QString what = QStringLiteral("%1 (people by key up to %2)").arg(QLatin1String(c.what)).arg(limit);
            const std::vector<ArchiveRow> rows = loadRows(inst.db, c.selection);
            QVERIFY2(!rows.empty(), qPrintable(what));
            // The grid's rows (read without the other columns and the snapshots) are these rows
            // as the grid and the payment box show them.
            const std::vector<ArchiveRow> grid = loadGridRows(inst.db, c.selection);
            QCOMPARE(grid.size(), rows.size());
            // Compared index by index, so loadGridRows must return the rows in the same order as
            // loadRows.
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const results::ResultRow &g = grid[i].result, &r = rows[i].result;
                QVERIFY2(g.key.PKAYNO == r.key.PKAYNO && g.key.BKOD == r.key.BKOD && g.key.PKOD == r.key.PKOD &&
                             g.key.AY == r.key.AY && g.key.TUR == r.key.TUR && g.key.YIL == r.key.YIL,
                         qPrintable(what));
                QCOMPARE(gridTexts(grid[i]), gridTexts(rows[i]));
                QCOMPARE(g.ODE, r.ODE);
                QCOMPARE(g.ODENO, r.ODENO);
                QCOMPARE(g.ODETAR, r.ODETAR);
                QCOMPARE(grid[i].EMSNO, rows[i].EMSNO);
            }
            int ofPerson = 0;
            for (const ArchiveRow &a : rows) {
                // The sum has no TUR or BKOD filter. It covers every kind and unit up to the row's
                // month, including the hand-entered bases, which are ZERMAAS rows too.
                const double sum = inst.db
                                       .scalar(QStringLiteral("SELECT SUM(VERMAT) FROM ZERMAAS WHERE PKAYNO=:PK AND "
                                                              "YIL='2026' AND AY<=:AY"),
                                               {{QStringLiteral("PK"), a.result.key.PKAYNO},
                                                {QStringLiteral("AY"), a.result.key.AY}})
                                       .toDouble();
                // On failure, the message names the case, person, month and the TGVMAT that was
                // read.
                QVERIFY2(a.TGVMAT == Money::fromDbDouble(sum).yuvarla2(),
                         qPrintable(QStringLiteral("%1: %2 %3/%4").arg(what).arg(a.result.key.PKAYNO).arg(a.result.key.AY).arg(a.TGVMAT.toText())));
                // Both name parts are trimmed and joined with one space; ADSOY must match that
                // exactly.
                const QString name = inst.db
                                         .scalar(QStringLiteral("SELECT TRIM(ADI)||' '||TRIM(SOYADI) FROM SICIL WHERE PKAYNO=:PK"),
                                                 {{QStringLiteral("PK"), a.result.key.PKAYNO}})
                                         .toString();
                QCOMPARE(a.ADSOY, name);
                // Counts the rows of the person with entered bases, so the check below knows those
                // bases were actually tested.
                ofPerson += a.result.key.PKAYNO == person ? 1 : 0;
            }
            QVERIFY2(ofPerson > 0, qPrintable(what));  // the entered bases are among the rows checked
        }
    }
}

// Makes four months and deletes March of the first unit. The deletion must take the unit's monthly
// ZERMAAS and ZERARSIV rows and its EMKES March rows. It must keep another kind of the same month,
// the other unit and April. It also checks how many questions are asked and that each refusal
// changes nothing.
void TestArchiveData::deleteMonth()
{
    QFETCH(test::Mode, mode);
    Institution inst(mode);
    test::makeMonths(inst.db, 4);
    const std::vector<int> units = inst.salaryUnits();
    QVERIFY(units.size() >= 2);
    const int unit = units[0], other = units[1];
    // Rows that must survive: another kind of the same unit and month, the ledger of another
    // unit; and the ledger rows of the deleted payroll that must go.
    const results::ResultRow someone = loadRows(inst.db, selection(3, unit)).front().result;
    // The Difference-kind base for the same unit and month is expected as TUR '2'; the
    // precondition below requires exactly one such row.
    results::insertTaxBase(inst.db, {someone.key.PKAYNO, unit, someone.key.PKOD, PayrollKind::Difference, QStringLiteral("2026"), 3},
                           Money::fromUnits(100), Money());
    // One EMKES row is inserted for each unit: the deleted unit's row must go and the other unit's
    // must stay.
    for (int bk : {unit, other})
        inst.db.exec(QStringLiteral("INSERT INTO EMKES (PKAYNO,BKOD,TUR,YIL,AY,ZER) VALUES (:PK,:BK,'1','2026',3,10)"),
                     {{QStringLiteral("PK"), someone.key.PKAYNO}, {QStringLiteral("BK"), bk}});

    // The counts, in order, are: [0] the unit's March monthly rows, [1] its ZERARSIV rows, [2] the
    // other unit's March rows, [3] the unit's March TUR '2' rows, [4] the unit's April rows, [5]
    // the unit's March EMKES rows, [6] the other unit's March EMKES rows.
    const auto snapshotOfTable = [&] {
        return std::vector<int>{
            inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("BKOD=:B AND AY=3 AND TUR='1'"), {{QStringLiteral("B"), unit}}),
            inst.count(QStringLiteral("ZERARSIV"), QStringLiteral("BKOD=:B AND AY=3 AND TUR='1'"), {{QStringLiteral("B"), unit}}),
            inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("BKOD=:B AND AY=3"), {{QStringLiteral("B"), other}}),
            inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("BKOD=:B AND AY=3 AND TUR='2'"), {{QStringLiteral("B"), unit}}),
            inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("BKOD=:B AND AY=4"), {{QStringLiteral("B"), unit}}),
            inst.count(QStringLiteral("EMKES"), QStringLiteral("BKOD=:B AND AY=3"), {{QStringLiteral("B"), unit}}),
            inst.count(QStringLiteral("EMKES"), QStringLiteral("BKOD=:B AND AY=3"), {{QStringLiteral("B"), other}}),
        };
    };
    const std::vector<int> before = snapshotOfTable();
    // These preconditions make the comparisons below meaningful: there are rows to delete, rows to
    // keep, exactly the inserted TUR '2' row, and an April.
    QVERIFY(before[0] > 0 && before[2] > 0 && before[3] == 1 && before[4] > 0);

    // March with April present: the second question comes; No changes nothing.
    Script no;
    // Yes to the first question, then No to the second, which comes only because April exists
    // after March.
    no.answers = {true, false};
    QCOMPARE(archive::deleteMonth(inst.db, inst.ctx, selection(3, unit), no).outcome, Outcome::Declined);
    QCOMPARE(no.asked.size(), 2);
    QCOMPARE(no.asked[1], QString::fromUtf8(kNotLastMonthQuestion));
    QCOMPARE(snapshotOfTable(), before);

    // The first question answered No: not even the second is asked.
    Script first;
    first.answers = {false};
    QCOMPARE(archive::deleteMonth(inst.db, inst.ctx, selection(3, unit), first).outcome, Outcome::Declined);
    QCOMPARE(first.asked.size(), 1);
    QCOMPARE(snapshotOfTable(), before);

    Script yes;
    yes.answers = {true, true};
    const OperationResult done = archive::deleteMonth(inst.db, inst.ctx, selection(3, unit), yes);
    QCOMPARE(done.outcome, Outcome::Done);
    // The reported row count is the number of monthly ZERMAAS rows removed.
    QCOMPARE(done.rows, before[0]);
    const std::vector<int> after = snapshotOfTable();
    // Only indices 0, 1 and 5 fall to zero. For example, if before was {12, 12, 9, 1, 12, 1, 1},
    // after must be {0, 0, 9, 1, 12, 0, 1}.
    QCOMPARE(after, (std::vector<int>{0, 0, before[2], before[3], before[4], 0, before[6]}));
    // The deletion leaves exactly one audit row under BOLUM ARŞİV with TUR 'S'.
    QCOMPARE(inst.count(QStringLiteral("IZLEM"), QStringLiteral("BOLUM=:B AND TUR='S'"), {{QStringLiteral("B"), QStringLiteral("ARŞİV")}}),
             1);

    // The last month of the other unit: one question only.
    Script last;
    // April is the last month made, so only the first question is asked and a single Yes is
    // enough.
    last.answers = {true};
    QCOMPARE(archive::deleteMonth(inst.db, inst.ctx, selection(4, other), last).outcome, Outcome::Done);
    QCOMPARE(last.asked.size(), 1);
}

// A deletion without a unit, or without a month, must be refused with a single message and no
// question at all. It must also ask the journal question when the rows carry a journal number.
void TestArchiveData::deleteRefusesWithoutUnitOrMonthAndAsksForPostedRows()
{
    Institution inst;
    test::makeMonths(inst.db, 2);
    const int unit = inst.salaryUnits().front();
    const int rows = inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("AY=2"));
    // selection(2, 0) has no unit; selection(0, unit) has no month.
    for (const ArchiveSelection &s : {selection(2, 0), selection(0, unit)}) {
        Script script;
        // All answers are Yes, so only the refusal itself can keep the rows.
        script.answers = {true, true, true};
        QCOMPARE(archive::deleteMonth(inst.db, inst.ctx, s, script).outcome, Outcome::Refused);
        QCOMPARE(script.informed, QStringList{QString::fromUtf8(kChooseUnitAndMonth)});
        QVERIFY(script.asked.isEmpty());
    }
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("AY=2")), rows);

    // A journal number on the unit's February rows makes them posted rows.
    inst.db.exec(QStringLiteral("UPDATE ZERMAAS SET YEVNO=4711 WHERE BKOD=:B AND AY=2"), {{QStringLiteral("B"), unit}});
    Script script;
    script.answers = {true, false};
    QCOMPARE(archive::deleteMonth(inst.db, inst.ctx, selection(2, unit), script).outcome, Outcome::Declined);
    // value(1) yields an empty string if fewer than two questions were asked, so a missing
    // question fails the comparison instead of reading past the list.
    QCOMPARE(script.asked.value(1), journalQuestion(4711));
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("AY=2")), rows);
}

// A payment is written only to the keys given. It can have no number, and it reads back with the
// status text and the dd.MM.yyyy date.
void TestArchiveData::paymentsOnlyOnShownRows()
{
    Institution inst;
    test::makeMonths(inst.db, 2);
    const int unit = inst.salaryUnits().front();
    std::vector<results::RowKey> keys;
    for (const ArchiveRow &a : loadRows(inst.db, selection(2, unit)))
        keys.push_back(a.result.key);
    // Status "2" with no number must store ODENO as NULL. rows reports how many rows were updated.
    QCOMPARE(setPayments(inst.db, inst.ctx, keys, {QStringLiteral("2"), std::nullopt, 20260310.0}).rows, int(keys.size()));
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("ODE='2' AND ODENO IS NULL AND ODETAR=20260310")),
             int(keys.size()));
    // No row outside February of the unit may carry a payment status.
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("ODE IS NOT NULL AND (AY<>2 OR BKOD<>:B)"),
                        {{QStringLiteral("B"), unit}}),
             0);
    const std::vector<ArchiveRow> shown = loadRows(inst.db, selection(2, unit));
    // The stored status "2" shows as this text.
    QCOMPARE(paymentText(shown.front().result.ODE), QStringLiteral("Ödenmedi"));
    QCOMPARE(journalDateText(shown.front().result.ODETAR), QStringLiteral("10.03.2026"));
}

// Raises one person's stored January base by two million lira and remakes February. That person's
// February tax must rise, while everybody else's February tax stays exactly the same.
void TestArchiveData::correctionFeedsLaterCumulativeTax()
{
    Institution inst;
    test::makeMonths(inst.db, 2);
    const results::ResultRow january = inst.somebody(1);
    const int person = january.key.PKAYNO;
    const Money februaryTax = inst.stored(person, 2).GELVER;
    // The sum of everyone else's February tax before the correction, for comparison after the
    // remake.
    const Money otherFebruary = [&] {
        QSqlQuery q = inst.db.exec(QStringLiteral("SELECT SUM(GELVER) FROM ZERMAAS WHERE AY=2 AND PKAYNO<>:PK"),
                                   {{QStringLiteral("PK"), person}});
        // An aggregate without GROUP BY always returns one row, so next() finds it. A NULL sum
        // reads as 0.
        q.next();
        return Money::fromDbDouble(q.value(0).toDouble());
    }();

    results::ResultRow corrected = january;
    corrected.VERMAT = corrected.VERMAT + Money::fromUnits(2000000);
    Script script;
    QCOMPARE(saveCorrection(inst.db, inst.ctx, corrected, script).outcome, Outcome::Done);
    // The January rows have no journal number, so the correction asks nothing.
    QVERIFY(script.asked.isEmpty());
    QCOMPARE(inst.stored(person, 1).VERMAT, corrected.VERMAT);
    // One audit row under BOLUM ARŞİV with TUR 'D' carries the correction's audit text.
    QCOMPARE(inst.count(QStringLiteral("IZLEM"), QStringLiteral("BOLUM=:B AND TUR='D' AND ACIK=:A"),
                        {{QStringLiteral("B"), QStringLiteral("ARŞİV")}, {QStringLiteral("A"), correctionAuditText(corrected)}}),
             1);

    // February is recomputed through the make path, which reads the corrected January base from
    // the stored rows.
    inst.remake(2);
    QVERIFY2(inst.stored(person, 2).GELVER > februaryTax, "the corrected January base raises February's bracket");
    QSqlQuery q = inst.db.exec(QStringLiteral("SELECT SUM(GELVER) FROM ZERMAAS WHERE AY=2 AND PKAYNO<>:PK"),
                               {{QStringLiteral("PK"), person}});
    q.next();
    // Only the corrected person's tax may change.
    QCOMPARE(Money::fromDbDouble(q.value(0).toDouble()), otherFebruary);
}

// Once a journal number marks the row as posted, a correction asks once. No leaves the stored
// value untouched; Yes saves it and keeps the journal number.
void TestArchiveData::correctionAsksWhenPosted()
{
    Institution inst;
    test::makeMonths(inst.db, 1);
    const results::ResultRow row = inst.somebody(1);
    inst.db.exec(QStringLiteral("UPDATE ZERMAAS SET YEVNO=12 WHERE PKAYNO=:PK AND AY=1"), {{QStringLiteral("PK"), row.key.PKAYNO}});
    results::ResultRow corrected = row;
    // A one-lira change is enough to tell the saved value from the old one.
    corrected.KESTOP = row.KESTOP + Money::fromUnits(1);
    Script no;
    no.answers = {false};
    QCOMPARE(saveCorrection(inst.db, inst.ctx, corrected, no).outcome, Outcome::Declined);
    // Exactly one question, the journal question for number 12.
    QCOMPARE(no.asked, QStringList{journalQuestion(12)});
    QCOMPARE(inst.stored(row.key.PKAYNO, 1).KESTOP, row.KESTOP);
    Script yes;
    yes.answers = {true};
    QCOMPARE(saveCorrection(inst.db, inst.ctx, corrected, yes).outcome, Outcome::Done);
    QCOMPARE(inst.stored(row.key.PKAYNO, 1).KESTOP, corrected.KESTOP);
    // The correction keeps the existing journal number 12 on the row.
    QCOMPARE(inst.stored(row.key.PKAYNO, 1).YEVNO, std::optional<double>(12));
}

// Enters a Difference-kind base for January, in the run of month 2. It checks that taxBaseRows
// lists it once as a tax-base-only row with its two amounts, and that remaking February raises the
// person's tax.
void TestArchiveData::taxBaseEntriesFeedTheNextPayroll()
{
    QFETCH(test::Mode, mode);
    Institution inst(mode);
    test::makeMonths(inst.db, 2);
    const results::ResultRow january = inst.somebody(1);
    const int person = january.key.PKAYNO;
    const Money februaryTax = inst.stored(person, 2).GELVER;

    TaxBaseEntry e{person, january.key.BKOD, january.key.PKOD, QStringLiteral("2026"), 1, PayrollKind::Difference,
                   Money::fromUnits(2000000), Money::fromUnits(10)};
    QCOMPARE(addTaxBase(inst.db, inst.ctx, e, 2).outcome, Outcome::Done);
    const std::vector<results::PersonYearRow> rows = taxBaseRows(inst.db, person, QStringLiteral("2026"));
    // taxBaseOnly marks rows entered by hand as opposed to rows of a computed payroll.
    const auto entered = std::find_if(rows.begin(), rows.end(), [](const results::PersonYearRow &r) { return r.taxBaseOnly; });
    QVERIFY(entered != rows.end());
    QCOMPARE(entered->row.key.TUR, PayrollKind::Difference);
    QCOMPARE(entered->row.VERMAT, Money::fromUnits(2000000));
    QCOMPARE(entered->row.VERMAT1, Money::fromUnits(10));
    // Exactly one entered row, so the entry was not written twice.
    QCOMPARE(std::count_if(rows.begin(), rows.end(), [](const results::PersonYearRow &r) { return r.taxBaseOnly; }), 1);

    inst.remake(2);
    QVERIFY2(inst.stored(person, 2).GELVER > februaryTax, "the entered January base counts in February");
}

// Covers the refusals of addTaxBase, changing an entered base with correctTaxBase, and the
// deletion rules of deleteTaxBase, including the audit count they leave.
void TestArchiveData::taxBaseRefusalsAndDeletion()
{
    Institution inst;
    test::makeMonths(inst.db, 3);
    const results::ResultRow march = inst.somebody(3);
    const int person = march.key.PKAYNO;
    // A Committee-kind base of 500 for February, entered in the run of month 3.
    TaxBaseEntry e{person, march.key.BKOD, march.key.PKOD, QStringLiteral("2026"), 2, PayrollKind::Committee,
                   Money::fromUnits(500), Money()};
    QCOMPARE(addTaxBase(inst.db, inst.ctx, e, 3).outcome, Outcome::Done);
    // A second "Mesai" base of the month is refused; a "Maaş" base of that month exists already too.
    QCOMPARE(addTaxBase(inst.db, inst.ctx, e, 3).message, QString::fromUtf8(kDuplicateBase));
    TaxBaseEntry salary = e;
    salary.TUR = PayrollKind::Monthly;
    // A Monthly-kind entry for February collides with the computed February payroll row, so it is
    // refused as a duplicate.
    QCOMPARE(addTaxBase(inst.db, inst.ctx, salary, 3).message, QString::fromUtf8(kDuplicateBase));
    TaxBaseEntry bonus = e;
    bonus.TUR = PayrollKind::Additional;
    // The Additional kind has no February row yet, so it is accepted.
    QCOMPARE(addTaxBase(inst.db, inst.ctx, bonus, 3).outcome, Outcome::Done);
    TaxBaseEntry later = e;
    later.AY = 4;
    // Month 4 is later than the run month of 3.
    QCOMPARE(addTaxBase(inst.db, inst.ctx, later, 3).message, QString::fromUtf8(kLaterThanRunMonth));
    TaxBaseEntry negative = e;
    negative.AY = 1;
    negative.VERMAT = -Money::fromUnits(1);
    QCOMPARE(addTaxBase(inst.db, inst.ctx, negative, 3).message, QString::fromUtf8(kNegativeBase));

    const results::RowKey key{person, march.key.BKOD, march.key.PKOD, PayrollKind::Committee, QStringLiteral("2026"), 2};
    // The Committee kind is stored as TUR '4', as the count below shows.
    QCOMPARE(correctTaxBase(inst.db, inst.ctx, key, Money::fromUnits(750)).outcome, Outcome::Done);
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND TUR='4' AND AY=2 AND VERMAT=750"),
                        {{QStringLiteral("PK"), person}}),
             1);

    // Deletion asks; a computed payroll's row is never deleted here.
    Script no;
    // An empty Script answers No, so the deletion is declined.
    QCOMPARE(archive::deleteTaxBase(inst.db, inst.ctx, key, no).outcome, Outcome::Declined);
    Script yes;
    yes.answers = {true, true};
    // The person's computed March monthly row is not an entered base. Deletion is refused with
    // this message, and the row is still there afterwards.
    QCOMPARE(archive::deleteTaxBase(inst.db, inst.ctx, march.key, yes).message, QString::fromUtf8(kNotAnEnteredBase));
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND TUR='1' AND AY=3"), {{QStringLiteral("PK"), person}}),
             1);
    QCOMPARE(archive::deleteTaxBase(inst.db, inst.ctx, key, yes).outcome, Outcome::Done);
    QCOMPARE(inst.count(QStringLiteral("ZERMAAS"), QStringLiteral("PKAYNO=:PK AND TUR='4'"), {{QStringLiteral("PK"), person}}), 0);
    // The four successful changes each leave one MATRAH audit row: the Committee entry, the
    // Additional entry, the correction and the deletion. Refusals and the declined deletion leave
    // none.
    QCOMPARE(inst.count(QStringLiteral("IZLEM"), QStringLiteral("BOLUM='MATRAH'")), 4);
}

// Prepares the first unit's February in the database, then drives the command-line tool through
// list, export, pay and delete. It checks the JSON fields, reads the workbook back with openpyxl,
// checks the tool's exit codes and its printed row counts, and finally confirms the list is empty.
void TestArchiveData::cliListExportDeletePay()
{
    Institution inst;
    test::makeMonths(inst.db, 2);
    const int unit = inst.salaryUnits().front();
    // Σ KAZ3 = 0 and Σ KAZ5 > 0 over the unit's February; one row whose exemption exceeds its tax.
    inst.db.exec(QStringLiteral("UPDATE ZERMAAS SET KAZ1=0,KAZ2=0,KAZ3=0,KAZ4=0,KAZ5=0,KAZ6=0,KAZ7=0,KAZ8=0,KAZ9=0,"
                                "KAZ10=0,KAZA5='NÖBET' WHERE AY=2"));
    // After every KAZ column is zeroed, only this person's KAZ5 is set. Over the unit, KAZ3 then
    // sums to 0 and KAZ5 to 12.5.
    const int withItem5 = loadRows(inst.db, selection(2, unit)).front().result.key.PKAYNO;
    inst.db.exec(QStringLiteral("UPDATE ZERMAAS SET KAZ5=12.5 WHERE AY=2 AND PKAYNO=:PK AND BKOD=:B"),
                 {{QStringLiteral("PK"), withItem5}, {QStringLiteral("B"), unit}});
    const int exemptPerson = loadRows(inst.db, selection(2, unit)).back().result.key.PKAYNO;
    // This person's GELVER1 of 150 is larger than their GELVER of 100, which the list must show as
    // a null GELVER2.
    inst.db.exec(QStringLiteral("UPDATE ZERMAAS SET GELVER=100,GELVER1=150,GELVERKES=0 WHERE AY=2 AND PKAYNO=:PK AND BKOD=:B"),
                 {{QStringLiteral("PK"), exemptPerson}, {QStringLiteral("B"), unit}});
    // The embedded engine opens a file for one process: the tool gets it now.
    inst.db.close();
    const QString dir = inst.fresh.dir.path();
    // Each CLI run below uses the same selection: year 2026, kind 1, the unit and month 2.
    const QStringList sel{QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--kind"), QStringLiteral("1"),
                          QStringLiteral("--unit"), QString::number(unit), QStringLiteral("--month"), QStringLiteral("2")};

    const test::CliRun list = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("list"), dir} + sel +
                                           QStringList{QStringLiteral("--json")});
    QVERIFY2(list.code == 0, qPrintable(list.err));
    // An invalid or non-array output gives an empty array, which the next check catches.
    const QJsonArray rows = QJsonDocument::fromJson(list.outBytes).array();
    QVERIFY(!rows.isEmpty());
    for (const QJsonValue &v : rows) {
        const QJsonObject o = v.toObject();
        QCOMPARE(o[QStringLiteral("BKOD")].toInt(), unit);
        QCOMPARE(o[QStringLiteral("AY")].toInt(), 2);
        QVERIFY(o[QStringLiteral("KEFALET")].isString());                             // the amount
        QVERIFY(QStringList({"E", "H"}).contains(o[QStringLiteral("ARSIV")][QStringLiteral("KEFALET")].toString()));  // the flag
        if (o[QStringLiteral("PKAYNO")].toInt() == exemptPerson)
            QVERIFY(o[QStringLiteral("GELVER2")].isNull());
    }

    const QString xlsx = dir + QStringLiteral("/arsiv.xlsx");
    const test::CliRun exported = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("export"), dir} + sel +
                                               QStringList{QStringLiteral("--xlsx"), xlsx});
    QVERIFY2(exported.code == 0, qPrintable(exported.err));
    QProcess py;
    // The script loads the workbook, takes its active sheet and prints every row's cell values as
    // one JSON array of arrays.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import openpyxl,json,sys\n"
                                                   "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "print(json.dumps([[c.value for c in r] for r in ws.iter_rows()]))"),
              xlsx});
    // Waits up to 60 seconds; a timeout makes waitForFinished return false and fails the test.
    QVERIFY(py.waitForFinished(60000));
    QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
    const QJsonArray sheet = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
    // The sheet holds a header line plus one line per listed row.
    QCOMPARE(sheet.size(), rows.size() + 1);
    const QJsonArray head = sheet.at(0).toArray();
    // Returns the header's column index, or -1 when the header is missing.
    const auto col = [&](const QString &h) {
        for (int i = 0; i < head.size(); ++i)
            if (head.at(i).toString() == h)
                return i;
        return -1;
    };
    // The KAZA5 label set above becomes the header of column 31, and the total follows it in
    // column 32.
    QCOMPARE(col(QStringLiteral("NÖBET")), 31);
    QCOMPARE(col(QStringLiteral("GELİR TOPLAMI")), 32);
    const int kesilen = col(QStringLiteral("GELİR VERGİSİ (KESİLEN)"));
    QVERIFY(kesilen > 0);
    for (int r = 1; r < sheet.size(); ++r) {
        const QJsonArray line = sheet.at(r).toArray();
        QCOMPARE(line.at(0).toString(), QStringLiteral("Maaş Bordrosu"));
        QCOMPARE(line.at(1).toString(), QStringLiteral("2026 / 2"));
        // The withheld tax may not be negative, including on the row whose GELVER1 exceeds its
        // GELVER.
        QVERIFY(line.at(kesilen).toDouble() >= 0);
        QVERIFY(line.at(col(QStringLiteral("NET MAAŞ"))).isDouble());
    }
    double item5 = 0;
    // Only the chosen person has KAZ5, so the column sums to exactly 12.5.
    for (int r = 1; r < sheet.size(); ++r)
        item5 += sheet.at(r).toArray().at(31).toDouble();
    QCOMPARE(item5, 12.5);

    const test::CliRun pay = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("pay"), dir} + sel +
                                          QStringList{QStringLiteral("--number"), QStringLiteral("55"), QStringLiteral("--date"),
                                                      QStringLiteral("01.03.2026")});
    QVERIFY2(pay.code == 0, qPrintable(pay.err));
    // The tool prints the number of rows it paid, which must equal the number listed.
    QCOMPARE(pay.out.trimmed(), QStringLiteral("paid %1").arg(rows.size()));
    const test::CliRun badPay = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("pay"), dir} + sel +
                                             QStringList{QStringLiteral("--number"), QStringLiteral("x1")});
    // A payment number that is not numeric makes the tool exit with code 2.
    QCOMPARE(badPay.code, 2);

    // Without --yes the deletion is declined, and the tool exits with code 3.
    const test::CliRun declined = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("delete"), dir} + sel);
    QCOMPARE(declined.code, 3);
    const test::CliRun deleted = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("delete"), dir} + sel +
                                              QStringList{QStringLiteral("--yes")});
    QVERIFY2(deleted.code == 0, qPrintable(deleted.err));
    QCOMPARE(deleted.out.trimmed(), QStringLiteral("deleted %1").arg(rows.size()));
    const test::CliRun after = test::runCli(QStringList{QStringLiteral("archive"), QStringLiteral("list"), dir} + sel +
                                            QStringList{QStringLiteral("--json")});
    // After the deletion, the same selection lists nothing.
    QCOMPARE(QJsonDocument::fromJson(after.outBytes).array().size(), 0);
}

// Runs the tool's list on February of the first unit and compares its output byte for byte with
// the golden file. With ZERAN_GOLDEN_UPDATE set, it writes the output to the golden file instead
// and returns without comparing.
void TestArchiveData::cliListGolden()
{
    // The JSON of "archive list" is an interface: a month of the demo's first unit, byte for byte.
    Institution inst;
    test::makeMonths(inst.db, 2);
    const int unit = inst.salaryUnits().front();
    // Closed before the tool runs, as in cliListExportDeletePay.
    inst.db.close();
    const test::CliRun list = test::runCli({QStringLiteral("archive"), QStringLiteral("list"), inst.fresh.dir.path(),
                                            QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--kind"),
                                            QStringLiteral("1"), QStringLiteral("--unit"), QString::number(unit),
                                            QStringLiteral("--month"), QStringLiteral("2"), QStringLiteral("--json")});
    QVERIFY2(list.code == 0, qPrintable(list.err));
    // The golden file is looked up under the source tree named by ZERAN_TEST_SOURCE.
    const QString path = qEnvironmentVariable("ZERAN_TEST_SOURCE") +
                         QStringLiteral("/tests/modules/archive/golden/demo-2026-02-first-unit.json");
    if (qEnvironmentVariableIsSet("ZERAN_GOLDEN_UPDATE")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(list.outBytes);
        // In update mode the test passes after writing, without comparing.
        return;
    }
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path + QStringLiteral(" is missing")));
    const QByteArray want = f.readAll();
    if (list.outBytes != want) {
        // On a mismatch, this run's output is written to the temporary directory so the two files
        // can be compared before the golden file is written again.
        QFile a(QDir::temp().filePath(QStringLiteral("demo-2026-02-first-unit.json")));
        if (a.open(QIODevice::WriteOnly | QIODevice::Truncate))
            a.write(list.outBytes);
        QFAIL(qPrintable(QStringLiteral("%1 differs; this run's output is in %2. After checking the difference, "
                                        "write it anew with ZERAN_GOLDEN_UPDATE=1 ctest -R '^archive_data$'")
                             .arg(path, a.fileName())));
    }
}

// Creates a main with a non-GUI application object. The moc include supplies the Q_OBJECT code of
// the test class declared in this file.
QTEST_GUILESS_MAIN(TestArchiveData)
#include "tst_archive_data.moc"
