// Making the meeting-fee and acting payrolls on the demo institution (council unit 4, committee
// unit 5, acting civil servants unit 6): the unit's rows of its kind replaced as a whole, the
// refusals that write nothing, a garnishment withheld once a month across the salary and the
// meeting-fee payroll in either order, and the acting records' codes.

#include "actingstore.h"
#include "demo.h"
#include "meetingmake.h"
#include "payrollmake.h"
#include "resultstore.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace zeran;
using namespace zeran::meeting;

namespace {

// meeting::make makes the meeting-fee and acting payrolls on a fresh demo database that
// Institution builds for each test. The tests then read ZERMAAS, ZERARSIV, IZLEM and ICRA with SQL
// to check what was written or left alone. Script stands in for the questions make asks, recording
// every text and answering confirmations with a fixed value. When a test needs a salary payroll
// beside the meeting payroll, it makes one through payrollmake::make with AnswerYes. The constants
// are demo unit codes, one for each kind.
constexpr int kCouncil = 4, kCommittee = 5, kActing = 6;

// Records every question and notice in the order shown; confirm answers with answer, which is yes
// by default.
class Script : public payrollmake::Questions {
public:
    QStringList informed;
    bool answer = true;
    bool confirm(const QString &text) override
    {
        informed << text;
        return answer;
    }
    void inform(const QString &text) override { informed << text; }
};

struct Institution {
    // Each instance opens its own fresh database in the given mode, fills the 2026 demo
    // institution and reads the installation settings. ctx takes its working year from those
    // settings, so requests built from them agree with it.
    explicit Institution(test::Mode mode = test::Mode::Embedded) : fresh(mode), db(test::uniqueName("meet"))
    {
        db.open(fresh.params);
        demo::fillDemoInstitution(db, {2026});
        settings = payrollrun::readInstallationSettings(db);
        ctx.IZL = ctx.UDUR = QStringLiteral("E");
        ctx.userName = QStringLiteral("TEST");
        ctx.CYIL = settings.CYIL;
    }

    // Dated the 15th of the month in 2026, with the installation's working year; only the refusal
    // tests change these fields afterwards.
    MakeRequest request(int unit, int month) const
    {
        MakeRequest r;
        r.list.unit = unit;
        r.workingYear = settings.CYIL;
        r.workingMonth = month;
        r.today = QDate(2026, month, 15);
        return r;
    }

    MakeResult make(int unit, int month, Script *script = nullptr)
    {
        // Without a script, a local one answers yes to every confirmation; it lasts only for the
        // call.
        Script quiet;
        return meeting::make(db, ctx, request(unit, month), script ? *script : quiet);
    }

    MakeResult make(const MakeRequest &r, Script *script = nullptr)
    {
        Script quiet;
        return meeting::make(db, ctx, r, script ? *script : quiet);
    }

    payrollmake::MakeResult makeSalary(int unit, int month)
    {
        payrollmake::MakeRequest r;
        r.workingYear = settings.CYIL;
        r.today = QDate(2026, month, 15);
        r.selection.unit = unit;
        r.settings = settings.engine;
        payrollmake::AnswerYes yes;
        return payrollmake::make(db, ctx, r, yes);
    }

    // Counts the table's rows for 2026 and the month, narrowed by TUR when tur is given and by
    // BKOD when unit is non-zero. The table name goes into the SQL text, and the filters are
    // bound.
    int count(const char *table, int month, const QString &tur = QString(), int unit = 0)
    {
        QVariantMap b{{QStringLiteral("AY"), month}};
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE YIL='2026' AND AY=:AY").arg(QLatin1String(table));
        if (!tur.isEmpty()) {
            sql += QStringLiteral(" AND TUR=:TR");
            b.insert(QStringLiteral("TR"), tur);
        }
        if (unit) {
            sql += QStringLiteral(" AND BKOD=:BK");
            b.insert(QStringLiteral("BK"), unit);
        }
        return db.scalar(sql, b).toInt();
    }

    // Paid members of the unit are its ZERBORBIL rows with DURUM 'E' that have a SICIL record;
    // make should write one row for each.
    int paidMembers(int unit)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ZERBORBIL B JOIN SICIL S ON S.PKAYNO=B.PKAYNO "
                                        "WHERE B.BKOD=:BK AND B.DURUM='E'"),
                         {{QStringLiteral("BK"), unit}})
            .toInt();
    }

    Money icraOf(int pkayno, int month, const QString &tur)
    {
        const QVariant v = db.scalar(QStringLiteral("SELECT SUM(ICRA) FROM ZERMAAS WHERE YIL='2026' AND AY=:AY AND "
                                                    "PKAYNO=:PK AND TUR=:TR"),
                                     {{QStringLiteral("AY"), month}, {QStringLiteral("PK"), pkayno}, {QStringLiteral("TR"), tur}});
        // SUM over no rows is NULL, and that is read as a zero amount.
        return v.isNull() ? Money() : Money::fromDbDouble(v.toDouble());
    }

    test::FreshDatabase fresh;
    db::Database db;
    payrollrun::InstallationSettings settings;
    WorkingContext ctx;
};

}  // namespace

class TestMeetingMake : public QObject {
    Q_OBJECT

private slots:
    void savingTwiceReplacesTheRows_data()
    {
        // Columns: the database mode, the unit, the payroll kind code stored in TUR, and the IZLEM
        // section name of its audit entries.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("audit");
        QTest::newRow("embedded, committee") << int(test::Mode::Embedded) << kCommittee << "4" << QString::fromUtf8("ENCÜMEN");
        QTest::newRow("embedded, council") << int(test::Mode::Embedded) << kCouncil << "5" << QString::fromUtf8("MECLİS");
        QTest::newRow("embedded, acting") << int(test::Mode::Embedded) << kActing << "7" << QString::fromUtf8("VEKALET");
        QTest::newRow("server, committee") << int(test::Mode::Server) << kCommittee << "4" << QString::fromUtf8("ENCÜMEN");
    }
    void savingTwiceReplacesTheRows()
    {
        QFETCH(int, mode);
        QFETCH(int, unit);
        QFETCH(QString, tur);
        QFETCH(QString, audit);
        Institution inst{test::Mode(mode)};
        // A March salary payroll comes first, so the test can check that the meeting rows sit
        // beside it without changing it.
        QVERIFY(inst.makeSalary(0, 3).outcome == payrollmake::Outcome::Written);
        const int salaryRows = inst.count("ZERMAAS", 3, QStringLiteral("1"));
        const int members = inst.paidMembers(unit);
        QVERIFY(members > 0);

        const MakeResult first = inst.make(unit, 3);
        QCOMPARE(int(first.outcome), int(Outcome::Written));
        QCOMPARE(first.rows, members);
        // A second make for the same unit and month replaces the rows rather than adding to them,
        // so both tables keep one row per paid member.
        const MakeResult second = inst.make(unit, 3);
        QCOMPARE(int(second.outcome), int(Outcome::Written));
        QCOMPARE(inst.count("ZERMAAS", 3, tur, unit), members);
        QCOMPARE(inst.count("ZERARSIV", 3, tur, unit), members);
        // Other units and kinds are untouched.
        QCOMPARE(inst.count("ZERMAAS", 3, QStringLiteral("1")), salaryRows);
        // The unit's meeting rows are March's only rows that are not salary rows.
        QCOMPARE(inst.count("ZERMAAS", 3), salaryRows + members);

        // The stored rows are what was computed; VERMAT is the fee, so later months tax it.
        const std::vector<results::ResultRow> stored =
            results::readResults(inst.db, {QStringLiteral("2026"), 3, second.loaded.kind.kind}, unit);
        QCOMPARE(stored.size(), second.pays.size());
        // second.loaded.people and second.pays run in step; each stored row is found by PKAYNO and
        // PKOD.
        for (std::size_t i = 0; i < second.pays.size(); ++i) {
            const MeetingRecord &rec = second.loaded.people[i].input.rec;
            const auto it = std::find_if(stored.begin(), stored.end(), [&](const results::ResultRow &r) {
                return r.key.PKAYNO == rec.PKAYNO && r.key.PKOD == rec.PKOD;
            });
            QVERIFY(it != stored.end());
            const MeetingPay &p = second.pays[i];
            QCOMPARE(it->MAAS, p.NET);
            QCOMPARE(it->GELTOP, p.GELTOP);
            QCOMPARE(it->VERMAT, p.GVMAT);
            QCOMPARE(it->KESTOP, p.KESTOP);
            QCOMPARE(it->GELTOP - it->KESTOP, it->MAAS);
            // Acting rows store the indicator and special-service amounts; the other kinds store
            // the fee as VERMAT, along with the garnishment withheld.
            if (tur == QLatin1String("7")) {
                QCOMPARE(it->AYTUT, p.GOSTUT);
                QCOMPARE(it->OZHIZTAZ, p.OHTTUT);
            } else {
                QCOMPARE(it->VERMAT, p.OTRTUT);
                QCOMPARE(it->ICRA, p.ICRA);
            }
        }
        const int audits = inst.db
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM=:B AND TUR='D' AND ACIK=:A"),
                                       {{QStringLiteral("B"), audit},
                                        {QStringLiteral("A"), QStringLiteral("YIL:2026 AY:3 Birim Kodu:%1").arg(unit)}})
                               .toInt();
        // One audit entry of type 'D' for each of the two makes.
        QCOMPARE(audits, 2);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("workingMonth");
        QTest::addColumn<QString>("message");
        // Only the paid filter can be made; the not-paid and all filters are refused with
        // kChooseStatus.
        QTest::newRow("Hayır") << int(StatusFilter::NotPaid) << "2026" << 3 << QString::fromUtf8(payrollmake::kChooseStatus);
        QTest::newRow("Tümü") << int(StatusFilter::All) << "2026" << 3 << QString::fromUtf8(payrollmake::kChooseStatus);
        // Today is 15 March 2026, so a working year of 2025 is refused.
        QTest::newRow("working year not today's") << int(StatusFilter::Paid) << "2025" << 3
                                                  << QString::fromUtf8(payrollmake::kWorkingYearDiffers);
        // The program stayed open across a month end: never delete one month and write another.
        QTest::newRow("month changed since start-up") << int(StatusFilter::Paid) << "2026" << 2
                                                      << QString::fromUtf8(kMonthChanged);
    }
    void refusalsWriteNothing()
    {
        QFETCH(int, status);
        QFETCH(QString, year);
        QFETCH(int, workingMonth);
        QFETCH(QString, message);
        Institution inst;
        // A valid committee request for March, with one field changed in each row.
        MakeRequest r = inst.request(kCommittee, 3);
        r.list.status = StatusFilter(status);
        r.workingYear = year;
        r.workingMonth = workingMonth;
        Script script;
        const MakeResult made = inst.make(r, &script);
        QCOMPARE(int(made.outcome), int(Outcome::Refused));
        QCOMPARE(made.message, message);
        // After a refusal, March has no rows in either table for any unit.
        QCOMPARE(inst.count("ZERMAAS", 3), 0);
        QCOMPARE(inst.count("ZERARSIV", 3), 0);
    }

    void laterMonthOfTheUnitRefuses()
    {
        Institution inst;
        // April is made first, so March for the same unit is then refused.
        QCOMPARE(int(inst.make(kCommittee, 4).outcome), int(Outcome::Written));
        Script script;
        const MakeResult march = inst.make(kCommittee, 3, &script);
        QCOMPARE(int(march.outcome), int(Outcome::Refused));
        QCOMPARE(march.message, QString::fromUtf8(payrollmake::kLaterMonthMade));
        QCOMPARE(inst.count("ZERMAAS", 3), 0);
        // Another unit's later month does not stop this one.
        QCOMPARE(int(inst.make(kCouncil, 3).outcome), int(Outcome::Written));
    }

    void negativeNetIsRefusedNamingThePerson()
    {
        Institution inst;
        QVERIFY(inst.make(kCommittee, 3).outcome == Outcome::Written);
        const int before = inst.count("ZERMAAS", 3, QStringLiteral("4"), kCommittee);
        // Gives the lowest-coded paid committee member a KES2 of 999.999, far above any fee, so
        // that person's net goes negative.
        inst.db.exec(QStringLiteral("UPDATE ZERBORBIL SET KES2=999999 WHERE BKOD=:BK AND PKOD=(SELECT MIN(PKOD) FROM "
                                    "ZERBORBIL WHERE BKOD=:BK AND DURUM='E')"),
                     {{QStringLiteral("BK"), kCommittee}});
        Script script;
        const MakeResult made = inst.make(kCommittee, 3, &script);
        QCOMPARE(int(made.outcome), int(Outcome::Refused));
        // The message names the negative net, and the rows from the first make are not replaced.
        QVERIFY2(made.message.contains(QStringLiteral("net tutar eksi olamaz")), qPrintable(made.message));
        // The month's rows stay as they were.
        QCOMPARE(inst.count("ZERMAAS", 3, QStringLiteral("4"), kCommittee), before);
    }

    void garnishmentWithheldOnceInEitherOrder_data()
    {
        QTest::addColumn<bool>("salaryFirst");
        QTest::newRow("salary, then committee fee") << true;
        QTest::newRow("committee fee, then salary") << false;
    }
    void garnishmentWithheldOnceInEitherOrder()
    {
        QFETCH(bool, salaryFirst);
        Institution inst;
        // A committee member who also draws a salary, with one running order of 300 a month.
        QSqlQuery q = inst.db.exec(QStringLiteral(
            "SELECT FIRST 1 B.PKAYNO FROM ZERBORBIL B WHERE B.BKOD=:BK AND B.DURUM='E' AND EXISTS (SELECT 1 FROM "
            "ZERBORBIL S JOIN BIRIM R ON R.BKOD=S.BKOD AND R.TUR='M' WHERE S.PKAYNO=B.PKAYNO AND R.MTUR='N' AND "
            "S.DURUM='E') ORDER BY B.PKAYNO"),
            {{QStringLiteral("BK"), kCommittee}});
        QVERIFY(q.next());
        const int person = q.value(0).toInt();
        // Earlier orders are removed, so the only order is this one: total 10.000, instalment
        // KESTUT 300, status 'D'.
        inst.db.exec(QStringLiteral("DELETE FROM ICRA WHERE PKAYNO=:PK"), {{QStringLiteral("PK"), person}});
        inst.db.exec(QStringLiteral("INSERT INTO ICRA (PKAYNO,HARNO,BASTAR,ACIK,TUTAR,KESTUT,DUR) "
                                    "VALUES (:PK,9001,'2026-01-01','TEST',10000,300,'D')"),
                     {{QStringLiteral("PK"), person}});

        if (salaryFirst) {
            QVERIFY(inst.makeSalary(0, 3).outcome == payrollmake::Outcome::Written);
            QVERIFY(inst.make(kCommittee, 3).outcome == Outcome::Written);
        } else {
            QVERIFY(inst.make(kCommittee, 3).outcome == Outcome::Written);
            QVERIFY(inst.makeSalary(0, 3).outcome == payrollmake::Outcome::Written);
        }
        // TUR '1' holds the salary rows and '4' the committee-fee rows.
        const Money salary = inst.icraOf(person, 3, QStringLiteral("1"));
        const Money fee = inst.icraOf(person, 3, QStringLiteral("4"));
        QCOMPARE(salary + fee, Money::fromUnits(300));
        // The payroll made first withholds the whole 300, and the second withholds nothing.
        QCOMPARE(salaryFirst ? salary : fee, Money::fromUnits(300));

        // Made again, each payroll keeps to the same share.
        QVERIFY(inst.make(kCommittee, 3).outcome == Outcome::Written);
        QVERIFY(inst.makeSalary(0, 3).outcome == payrollmake::Outcome::Written);
        QCOMPARE(inst.icraOf(person, 3, QStringLiteral("1")) + inst.icraOf(person, 3, QStringLiteral("4")),
                 Money::fromUnits(300));
    }

    void actingRecordCodesAndSave()
    {
        Institution inst;
        // A record marked "H" with the highest code: a new record never takes its code.
        const int top = inst.db.scalar(QStringLiteral("SELECT MAX(PKOD) FROM ZERBORBIL WHERE BKOD=:BK"),
                                       {{QStringLiteral("BK"), kActing}})
                            .toInt();
        inst.db.exec(QStringLiteral("UPDATE ZERBORBIL SET DURUM='H' WHERE BKOD=:BK AND PKOD=:PK"),
                     {{QStringLiteral("BK"), kActing}, {QStringLiteral("PK"), top}});
        // The 'H' record still holds its code, so the next code is top + 1; a unit with no records
        // starts at 1.
        QCOMPARE(nextActingCode(inst.db, kActing), top + 1);
        QCOMPARE(nextActingCode(inst.db, 999), 1);

        // A person without a record in the unit is added; the same person again is refused.
        QSqlQuery q = inst.db.exec(QStringLiteral(
            "SELECT FIRST 1 PKAYNO FROM SICIL WHERE PKAYNO NOT IN (SELECT PKAYNO FROM ZERBORBIL WHERE BKOD=:BK) "
            "ORDER BY PKAYNO"),
            {{QStringLiteral("BK"), kActing}});
        QVERIFY(q.next());
        ActingRecord r;
        r.PKAYNO = q.value(0).toInt();
        r.BKOD = kActing;
        r.PKOD = nextActingCode(inst.db, kActing);
        r.points = {1500, 600, 20, 10, 300};
        r.OTURUM = 2.5;
        // true saves a new record; saving the same person in the same unit again is refused with
        // kAlreadyInUnit.
        QCOMPARE(saveActingRecord(inst.db, r, true), std::nullopt);
        QCOMPARE(saveActingRecord(inst.db, r, true), std::optional<QString>(QString::fromUtf8(kAlreadyInUnit)));
        const std::optional<ActingRecord> back = readActingRecord(inst.db, r.PKAYNO, kActing);
        QVERIFY(back.has_value());
        QCOMPARE(back->points, r.points);
        QCOMPARE(back->OTURUM, 2.5);
        // A new record is saved as paid, with DURUM 'E'.
        QCOMPARE(back->DURUM, QStringLiteral("E"));

        // A changed record keeps its key; a code another record holds is refused.
        r.OTURUM = 4;
        // false updates the existing record under its key, and the changed OTURUM is read back.
        QCOMPARE(saveActingRecord(inst.db, r, false), std::nullopt);
        QCOMPARE(readActingRecord(inst.db, r.PKAYNO, kActing)->OTURUM, 4.0);
        r.PKOD = top;
        // Moving the record to the code the 'H' record holds is refused with kCodeTaken.
        QCOMPARE(saveActingRecord(inst.db, r, false), std::optional<QString>(QString::fromUtf8(kCodeTaken)));
        ActingRecord nobody;
        nobody.BKOD = kActing;
        nobody.PKOD = 5;
        // A record with no person chosen is refused with kChoosePerson.
        QCOMPARE(saveActingRecord(inst.db, nobody, true), std::optional<QString>(QString::fromUtf8(kChoosePerson)));
    }
};

QTEST_GUILESS_MAIN(TestMeetingMake)
#include "tst_meeting_make.moc"
