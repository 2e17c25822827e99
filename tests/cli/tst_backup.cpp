// zeran-cli backup / restore, embedded and on the tests' server: a round trip gives back every
// row of both databases, a restore never replaces a database, and a failed backup leaves no
// file behind.

#include "database.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <QtTest>

using namespace zeran;
using test::Mode;

namespace {

// Builds the environment for every CLI run: the system environment, with both password variables
// the command line reads set to the test server's password.
QProcessEnvironment cliEnv()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZERAN_DB_PASSWORD"), qEnvironmentVariable("ZERAN_TEST_SERVER_PASSWORD"));
    env.insert(QStringLiteral("ZERAN_MUH_PASSWORD"), qEnvironmentVariable("ZERAN_TEST_SERVER_PASSWORD"));
    return env;
}

// "DIR" plus "--server HOST" on the server.
QStringList target(Mode mode, const QString &dir)
{
    // The target folder always comes first. Only in server mode are "--server" and the host from
    // ZERAN_TEST_SERVER added, so an embedded run works on the folder alone.
    QStringList a{dir};
    if (mode == Mode::Server)
        a << QStringLiteral("--server") << qEnvironmentVariable("ZERAN_TEST_SERVER");
    return a;
}

test::CliRun cli(const QStringList &args)
{
    // Every command in these tests runs here, and each check below reads only the exit code and
    // the captured out and err texts.
    return test::runCli(args, cliEnv());
}

// Every user table's row count and a digest of its rows, so a lost or changed row shows.
QMap<QString, QString> tableDigest(Mode mode, const QString &dir, const QString &file)
{
    QMap<QString, QString> out;
    // Each call opens its own connection under a fresh name, so the before and after digests of
    // one loop pass never share a connection.
    db::Database db(test::uniqueName("backup"));
    db.open(test::params(mode, dir, file));
    QStringList tables;
    {
        // Only user tables are listed. A system flag of 0 or NULL marks user relations, and a NULL
        // view BLR leaves out views. TRIM is needed because the catalogue pads names with blanks.
        QSqlQuery q = db.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                             "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0 AND RDB$VIEW_BLR IS NULL"));
        while (q.next())
            tables << q.value(0).toString();
    }
    for (const QString &t : tables) {
        // Names from the catalogue, not from anyone's typing.
        QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, so rows are sorted before hashing. A restored database may
        // return the same rows in another order, and sorting keeps the digest from changing
        // because of that.
        rows.sort();
        // Each value is "<row count>:<SHA-1 hex>". A table with three rows gives "3:" followed by
        // 40 hex digits, so both a lost row and a changed cell change the value.
        out.insert(t, QString::number(rows.size()) + QLatin1Char(':') +
                          QString::fromLatin1(QCryptographicHash::hash(rows.join(QLatin1Char('\n')).toUtf8(),
                                                                       QCryptographicHash::Sha1)
                                                  .toHex()));
    }
    // The connection is closed before returning, so none of this test's attachments stays open
    // when the next CLI command runs on the same database.
    db.close();
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file gives an empty array, so a missing file compares equal to an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TestBackup : public QObject {
    Q_OBJECT

private slots:
    // Any test whose _data slot calls this one runs twice, once embedded and once on the server.
    void modes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("embedded") << Mode::Embedded;
        QTest::newRow("server") << Mode::Server;
    }

    void roundTrip_data() { modes_data(); }
    void roundTrip()
    {
        QFETCH(Mode, mode);
        // The folder and everything the CLI wrote into it are removed when work goes out of scope
        // at the end of the test.
        QTemporaryDir work;
        const QString from = work.filePath(QStringLiteral("from"));
        const QString into = work.filePath(QStringLiteral("into"));
        QDir().mkpath(from);
        QDir().mkpath(into);  // on a server the folder is the server's to have
        // Creates the demo databases in "from". The digests compare them at the end.
        test::CliRun r = cli(QStringList{QStringLiteral("demo-db")} + target(mode, from));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // A made month, so the result tables hold rows too.
        r = cli(QStringList{QStringLiteral("payroll"), QStringLiteral("make")} + target(mode, from) +
                QStringList{QStringLiteral("--today"), QStringLiteral("2026-03-15"), QStringLiteral("--yes")});
        QVERIFY2(r.code == 0, qPrintable(r.err));

        const QString file = work.filePath(QStringLiteral("zeran.fbk"));
        r = cli(QStringList{QStringLiteral("backup")} + target(mode, from) + QStringList{QStringLiteral("-o"), file});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY(QFileInfo(file).size() > 0);
        // One backup command also writes a second file beside the first, with "-ANALITIK" inserted
        // before the extension.
        QVERIFY(QFileInfo(work.filePath(QStringLiteral("zeran-ANALITIK.fbk"))).size() > 0);
        // After a successful backup, no file with a ".part" suffix remains beside it.
        QVERIFY(!QFile::exists(file + QStringLiteral(".part")));

        // A second backup to the same name needs --overwrite, and the first stays as it was.
        const QByteArray first = bytesOf(file);
        r = cli(QStringList{QStringLiteral("backup")} + target(mode, from) + QStringList{QStringLiteral("-o"), file});
        // A refused overwrite exits with 1 and names the option needed in err.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("--overwrite")), qPrintable(r.err));
        QCOMPARE(bytesOf(file), first);

        // The restore goes into "into", a folder that exists but holds no database.
        r = cli(QStringList{QStringLiteral("restore"), file} + target(mode, into));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("Geri yüklendi")), qPrintable(r.out));
        // The restored database passes the program's own start-up checks.
        r = cli(QStringList{QStringLiteral("check")} + target(mode, into) +
                QStringList{QStringLiteral("--today"), QStringLiteral("2026-03-15")});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(QStringLiteral("Muhasebe kodu")), qPrintable(r.out));

        for (const QString &db : {QStringLiteral("PERSONEL.GDB"), QStringLiteral("ANALITIK.GDB")}) {
            const auto before = tableDigest(mode, from, db);
            const auto after = tableDigest(mode, into, db);
            // Requiring more than five tables keeps the comparison from passing with two empty
            // maps.
            QVERIFY(before.size() > 5);
            QCOMPARE(after, before);
        }
    }

    void restoreRefusesAnExistingDatabase_data() { modes_data(); }
    void restoreRefusesAnExistingDatabase()
    {
        QFETCH(Mode, mode);
        QTemporaryDir work;
        const QString dir = work.filePath(QStringLiteral("db"));
        QDir().mkpath(dir);
        // init-db makes only PERSONEL.GDB, which the file list at the end of the test confirms.
        test::CliRun r = cli(QStringList{QStringLiteral("init-db")} + target(mode, dir));
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QString file = work.filePath(QStringLiteral("b.fbk"));
        r = cli(QStringList{QStringLiteral("backup")} + target(mode, dir) + QStringList{QStringLiteral("-o"), file});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        // The backup still exits with 0, but err tells that only PERSONEL.GDB was backed up.
        QVERIFY2(r.err.contains(QStringLiteral("yalnızca PERSONEL.GDB")), qPrintable(r.err));

        // A server keeps its counters in the file's header: compare the rows, not the bytes.
        const auto before = tableDigest(mode, dir, QStringLiteral("PERSONEL.GDB"));
        r = cli(QStringList{QStringLiteral("restore"), file} + target(mode, dir));
        // Restoring onto the folder that already holds the database must exit with 1 and name the
        // reason in err.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("zaten var")), qPrintable(r.err));
        QCOMPARE(tableDigest(mode, dir, QStringLiteral("PERSONEL.GDB")), before);
        // Exactly one file is left in the folder, so the refused restore created nothing beside
        // the database.
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("PERSONEL.GDB")});
    }

    // "missing" leaves the database folder empty. "corrupt" puts a non-database file in place of
    // PERSONEL.GDB, and only the embedded mode has such a row.
    void failedBackupLeavesNothing_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("what");
        QTest::newRow("embedded, no database") << Mode::Embedded << QStringLiteral("missing");
        QTest::newRow("server, no database") << Mode::Server << QStringLiteral("missing");
        QTest::newRow("embedded, not a database") << Mode::Embedded << QStringLiteral("corrupt");
    }
    void failedBackupLeavesNothing()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, what);
        QTemporaryDir work;
        const QString dir = work.filePath(QStringLiteral("db"));
        QDir().mkpath(dir);
        if (what == QLatin1String("corrupt")) {
            QFile f(QDir(dir).filePath(QStringLiteral("PERSONEL.GDB")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The file is 64 KiB of 'x' bytes. QFile closes it when the block ends, so the bytes
            // are on disk before the CLI runs.
            f.write(QByteArray(64 * 1024, 'x'));
        }
        const QString out = work.filePath(QStringLiteral("out"));
        // The output goes into its own empty folder, so the file listing below can show that
        // nothing at all was written there, whatever its name.
        QDir().mkpath(out);
        const test::CliRun r = cli(QStringList{QStringLiteral("backup")} + target(mode, dir) +
                                   QStringList{QStringLiteral("-o"), QDir(out).filePath(QStringLiteral("b.fbk"))});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Yedek alınamadı")), qPrintable(r.err));
        QVERIFY(r.out.trimmed().isEmpty());
        // Hidden entries are included too, so even a leftover dot file would fail the check.
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void restoreOfNoBackupIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("not a backup") << QByteArray(4096, 'x');
    }
    void restoreOfNoBackupIsRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("b.fbk"));
        // An empty content row writes no file, so restore is handed a path that does not exist.
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // No --server is passed, so this runs embedded, with a target folder that does not exist
        // yet.
        const test::CliRun r = cli({QStringLiteral("restore"), file, work.filePath(QStringLiteral("db"))});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Geri yüklenemedi")), qPrintable(r.err));
        // Not even the folder it would have restored into is left behind.
        QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("db"))));
    }
};

// Creates a QCoreApplication without GUI and runs every private slot, with its _data rows.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
