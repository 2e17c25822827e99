// The command-line entry points of the meeting-fee and acting payrolls on the demo institution
// (January to March of the salaries made): the JSON of compute byte for byte against golden
// files, make writing exactly those rows, the printed documents, the archive's reprint, and the
// refused arguments.

#include "demo.h"
#include "makemonths.h"
#include "meetingdocs.h"
#include "meetingloader.h"
#include "output.h"
#include "pdftext.h"
#include "printloader.h"
#include "resultstore.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace zeran;

namespace {

// Runs the command-line tool through test::runCli against one fresh database. initTestCase fills
// that database once with the demo institution and three made salary months. compute output is
// compared byte for byte with golden files, and the rows make stores must rebuild the identical
// JSON through rowsJson. Printed and reprinted PDFs are read back as text with all whitespace
// removed, and the expected phrases are stripped of spaces the same way. All slots share fresh_,
// so a later test sees the rows earlier ones made, in the order Qt runs them.
QString goldenDir()
{
    return qEnvironmentVariable("ZERAN_TEST_SOURCE") + QStringLiteral("/tests/modules/meeting/golden");
}

void compareGolden(const QString &file, const QByteArray &out)
{
    // goldenMismatch yields a message only on a difference, and that message becomes the test
    // failure.
    if (const auto failure = test::goldenMismatch(goldenDir(), file, out))
        QFAIL(qPrintable(*failure));
}

// Pages are joined with nothing between them, so a phrase broken across a page boundary still
// matches.
QString pdfText(const QString &pdf)
{
    // Compared without blanks: the letter-spaced totals heading comes back joined.
    return test::pdfPages(pdf).join(QString()).remove(QRegularExpression(QStringLiteral("\\s")));
}

}  // namespace

class TestMeetingCli : public QObject {
    Q_OBJECT

    test::FreshDatabase fresh_;

    // The argument list is the command words split at single spaces, then the database directory,
    // a fixed --today of 15 March 2026 and --unit. Callers append further options such as --yes or
    // --pdf. The fixed date sets the payroll month, March, and the month line of the printed
    // document.
    QStringList base(const char *command, int unit) const
    {
        QStringList args = QString::fromLatin1(command).split(QLatin1Char(' '));
        args << fresh_.dir.path() << QStringLiteral("--today") << QStringLiteral("2026-03-15") << QStringLiteral("--unit")
             << QString::number(unit);
        return args;
    }

private slots:
    void initTestCase()
    {
        db::Database db(test::uniqueName("meetcli"));
        db.open(fresh_.params);
        // The 2026 demo institution, then salary payrolls for its first three months, so the
        // meeting payrolls are made for March after them.
        demo::fillDemoInstitution(db, {2026});
        test::makeMonths(db, 3);
    }

    void computeAndMake_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("tur");
        // tur is the payroll kind code of the stored rows: 5 council, 4 committee, 7 acting.
        QTest::newRow("council") << "council-4" << 4 << "5";
        QTest::newRow("committee") << "committee-5" << 5 << "4";
        QTest::newRow("acting") << "acting-6" << 6 << "7";
    }
    void computeAndMake()
    {
        QFETCH(QString, name);
        QFETCH(int, unit);
        QFETCH(QString, tur);
        const test::CliRun c = test::runCli(base("payroll meeting compute", unit));
        QVERIFY2(c.code == 0, qPrintable(c.err));
        QVERIFY2(c.err.isEmpty(), qPrintable(c.err));
        compareGolden(name + QStringLiteral(".json"), c.outBytes);

        // Without --yes, make stops at its confirmation and exits with 3; the next run confirms.
        QCOMPARE(test::runCli(base("payroll meeting make", unit)).code, 3);
        const test::CliRun m = test::runCli(base("payroll meeting make", unit) << QStringLiteral("--yes"));
        QVERIFY2(m.code == 0, qPrintable(m.err));

        // Stored as computed: the stored rows give back the same JSON (both in code order).
        db::Database db(test::uniqueName("meetcli"));
        db.open(fresh_.params);
        std::vector<results::ResultRow> stored =
            results::readResults(db, {QStringLiteral("2026"), 3, results::kindFromCode(tur).value()}, unit);
        // The first line of make's output reports how many rows were stored.
        QCOMPARE(m.out.section(QLatin1Char('\n'), 0, 0), QStringLiteral("rows %1").arg(stored.size()));
        // Sorted by PKOD to match compute's code order before the two JSON texts are compared.
        std::sort(stored.begin(), stored.end(), [](const auto &a, const auto &b) { return a.key.PKOD < b.key.PKOD; });
        QCOMPARE(meeting::rowsJson(stored), c.outBytes);
        db.close();
    }

    void printedDocuments_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("expected");
        // The month line comes from --today; the other phrases are headings and column titles of
        // the committee document.
        QTest::newRow("committee") << 5
                                   << QStringList{"Encümen Huzur Hakkı Bordrosu", "BİRİMİ BELEDİYE ENCÜMENİ",
                                                  "AİT OLDUĞU AY 15 MART 2026", "Toplantı Sayısı", "Yemek Kesinti",
                                                  "Kişi Borcu", "Net Tutar", "A L T T O P L A M L A R", "Düzenleyen",
                                                  "Muhasebe Yetkilisi", "Harcama Yetkilisi"};
        QTest::newRow("acting") << 6
                                << QStringList{"Zeran Vekalet Ücreti", "Gün Sayısı", "Günlük Ücret", "Gösterge Tutarı",
                                               "MYO%11", "GSS%7.5", "G.V. Matrah", "D.V. Matrah", "MYO%9", "GSS%5",
                                               "A L T T O P L A M L A R"};
    }
    void printedDocuments()
    {
        QFETCH(int, unit);
        QFETCH(QStringList, expected);
        const QString pdf = QDir(fresh_.dir.path()).filePath(QStringLiteral("meeting-%1.pdf").arg(unit));
        const test::CliRun run = test::runCli(base("print meeting", unit) << QStringLiteral("--pdf") << pdf);
        QVERIFY2(run.code == 0, qPrintable(run.err));
        const QString text = pdfText(pdf);
        // Spaces are removed from the expected phrase because pdfText has removed all whitespace
        // from the document.
        for (const QString &e : expected)
            QVERIFY2(text.contains(QString(e).remove(QLatin1Char(' '))), qPrintable(e));
    }

    void archiveReprint()
    {
        // Made again here, so the archive holds March committee rows whatever earlier tests did.
        QVERIFY(test::runCli(base("payroll meeting make", 5) << QStringLiteral("--yes")).code == 0);
        db::Database db(test::uniqueName("meetcli"));
        db.open(fresh_.params);
        payrolldocs::ArchiveSelection s;
        s.year = QStringLiteral("2026");
        s.month = 3;
        s.kind = results::PayrollKind::Committee;
        s.unit = 5;
        const payrolldocs::ArchiveData data = payrolldocs::loadArchive(db, s);
        QVERIFY(!data.rows.empty());
        const payrolldocs::MeetingDocumentData d =
            payrolldocs::archiveMeetingData(data, QStringLiteral("BELEDİYE ENCÜMENİ"), QStringLiteral("MART"));
        // One document line for each archived row, in the same order, which the index-by-index
        // sums below rely on.
        QCOMPARE(d.lines.size(), data.rows.size());
        Money net, stored;
        for (std::size_t i = 0; i < d.lines.size(); ++i) {
            net += d.lines[i].NET;
            // Summed over the unit, each line's NET must equal the stored MAAS less ACIKKES.
            stored += data.rows[i].result.MAAS - data.rows[i].result.ACIKKES;
            QVERIFY(!d.lines[i].ADSOY.isEmpty());
        }
        QCOMPARE(net, stored);
        const QString pdf = QDir(fresh_.dir.path()).filePath(QStringLiteral("reprint.pdf"));
        QString error;
        QVERIFY2(report::writePdf(payrolldocs::meetingDocument(d), pdf, &error), qPrintable(error));
        const QString text = pdfText(pdf);
        // Headings of the reprinted document; "2026 / MART" comes from the archive year and the
        // month label passed above.
        for (const char *e : {"MECLİS ÜYESİ HUZUR HAKKI BORDROSU", "2026 / MART", "Oturum Sayısı", "Oturum Ücreti"})
            QVERIFY2(text.contains(QString::fromUtf8(e).remove(QLatin1Char(' '))), e);
        db.close();
    }

    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        const QString dir = fresh_.dir.path();
        const QStringList today{QStringLiteral("--today"), QStringLiteral("2026-03-15")};
        // Exit code 2 marks a refused option and names it in the error. Exit code 1 marks a
        // refused unit, here salary unit 1 offered to a meeting payroll.
        QTest::newRow("no unit") << (QStringList{"payroll", "meeting", "compute", dir} + today) << 2 << "--unit";
        // --month-days must lie within 1..31, as checkMonthDays requires.
        QTest::newRow("month days 0") << (QStringList{"payroll", "meeting", "compute", dir, "--unit", "4", "--month-days", "0"} + today)
                                      << 2 << "--month-days";
        QTest::newRow("month days 32") << (QStringList{"payroll", "meeting", "compute", dir, "--unit", "4", "--month-days", "32"} + today)
                                       << 2 << "--month-days";
        QTest::newRow("salary unit") << (QStringList{"payroll", "meeting", "compute", dir, "--unit", "1"} + today) << 1
                                     << QString::fromUtf8("vekalet birimi değildir");
        QTest::newRow("print without pdf") << (QStringList{"print", "meeting", dir, "--unit", "4"} + today) << 2 << "--pdf";
    }
    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, message);
        const test::CliRun run = test::runCli(args);
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused run prints nothing on standard output.
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_MAIN(TestMeetingCli)
#include "tst_meeting_cli.moc"
