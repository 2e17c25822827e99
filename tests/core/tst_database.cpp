// The database layer against the embedded engine and against the tests' Firebird server.

#include "dbvalues.h"
#include "testsupport.h"

#include <QtTest>

using namespace zeran;
using zeran::test::Mode;

// Every test builds its own Scratch database and opens its own named connections, so tests share
// no state. Tests with a _data slot that calls modes() run once embedded and once on the server.
class TestDatabase : public QObject {
    Q_OBJECT

    struct Scratch {
        // Declared before params, so the folder exists when the constructor builds params from its
        // path, and it outlives params when a Scratch is destroyed.
        QTemporaryDir dir;
        db::ConnectParams params;
        // Creates T.GDB. It then opens a throwaway connection and, in one committed unit, creates
        // table T (an INTEGER A and a VARCHAR(30) S) and the generator GEN_T that the tests use.
        explicit Scratch(Mode m)
        {
            params = test::params(m, dir.path(), QStringLiteral("T.GDB"));
            db::createDatabase(params);
            db::Database d(test::uniqueName("setup"));
            d.open(params);
            db::Transaction t(d);
            d.exec(QStringLiteral("CREATE TABLE T (A INTEGER, S VARCHAR(30))"));
            d.exec(QStringLiteral("CREATE GENERATOR GEN_T"));
            t.commit();
        }
    };

    static void modes()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("embedded") << Mode::Embedded;
        QTest::newRow("server") << Mode::Server;
    }

    static int count(db::Database &d)
    {
        // Row count of T as read through connection d.
        return d.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
    }

private slots:
    void connectsTheWayAsked_data() { modes(); }
    void connectsTheWayAsked()
    {
        QFETCH(Mode, mode);
        Scratch s(mode);
        db::Database d(test::uniqueName("c"));
        d.open(s.params);
        // Reads the protocol of this connection's own attachment from the monitoring tables.
        const QVariant proto = d.scalar(QStringLiteral(
            "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID=CURRENT_CONNECTION"));
        // Embedded attachments have no remote protocol at all.
        if (mode == Mode::Embedded)
            QVERIFY(proto.isNull());
        else
            QVERIFY(proto.toString().startsWith(QLatin1String("TCP")));
    }

    void turkishTextAndNamedParameters_data() { modes(); }
    void turkishTextAndNamedParameters()
    {
        QFETCH(Mode, mode);
        Scratch s(mode);
        db::Database d(test::uniqueName("c"));
        d.open(s.params);
        const QString text = QStringLiteral("ŞİĞÜÖÇ ışiğüöç");
        {
            db::Transaction t(d);
            // A repeated name binds the same value at both places.
            d.exec(QStringLiteral("INSERT INTO T (A,S) SELECT :N, :S FROM RDB$DATABASE WHERE :N > 0"),
                   {{QStringLiteral("N"), 7}, {QStringLiteral("S"), text}});
            t.commit();
        }
        QSqlQuery q = d.exec(QStringLiteral("SELECT A, S, UPPER(S) FROM T WHERE S=:S"), {{QStringLiteral("S"), text}});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(q.value(1).toString(), text);
        // Upper-casing follows Turkish rules: dotless "ı" becomes "I" and dotted "i" becomes "İ".
        QCOMPARE(q.value(2).toString(), QStringLiteral("ŞİĞÜÖÇ IŞİĞÜÖÇ"));
    }

    void codesReadAsByteValues_data() { modes(); }
    void codesReadAsByteValues()
    {
        // A code read as ASCII_VAL is the code read as text, for every character the
        // database's character set holds, blanks and NULL included.
        QFETCH(Mode, mode);
        Scratch s(mode);
        db::Database d(test::uniqueName("c"));
        d.open(s.params);
        // Index 0 is a null string, stored as SQL NULL. Index 1 is empty and index 2 is one blank.
        // They are followed by each byte from 1 to 255 that win1254Char maps to something other
        // than U+FFFD.
        QStringList texts{QString(), QStringLiteral(""), QStringLiteral(" ")};
        for (int byte = 1; byte < 256; ++byte)
            if (db::win1254Char(byte) != QChar(0xFFFD))
                texts << QString(db::win1254Char(byte));
        {
            db::Transaction t(d);
            for (int i = 0; i < texts.size(); ++i)
                d.exec(QStringLiteral("INSERT INTO T (A,S) VALUES (:A,:S)"),
                       {{QStringLiteral("A"), i}, {QStringLiteral("S"), i == 0 ? QVariant() : QVariant(texts[i])}});
            t.commit();
        }
        // Rows come back ordered by A, which is the index into texts, so each row is checked
        // against the text it was inserted from.
        QSqlQuery q = d.exec(QStringLiteral("SELECT A, S, ASCII_VAL(S) FROM T ORDER BY A"));
        int rows = 0;
        while (q.next()) {
            const int i = q.value(0).toInt();
            QCOMPARE(q.value(1).toString(), i == 1 ? QStringLiteral("") : texts[i]);
            QCOMPARE(db::codeOfByte(q.value(2)), db::codeOf(q.value(1)));
            ++rows;
        }
        // Every inserted text came back as a row.
        QCOMPARE(rows, int(texts.size()));
        QCOMPARE(db::codeOfByte(QVariant(0xDC)), QChar(0x00DC));  // 'Ü'
        QCOMPARE(db::codeOfByte(QVariant(0xDD)), QChar(0x0130));  // 'İ'
    }

    void twoConnectionsGetDistinctGeneratorValues_data() { modes(); }
    void twoConnectionsGetDistinctGeneratorValues()
    {
        QFETCH(Mode, mode);
        Scratch s(mode);
        db::Database a(test::uniqueName("a")), b(test::uniqueName("b"));
        a.open(s.params);
        b.open(s.params);
        QSet<qint64> seen;
        // Each inside an open unit of work that is never committed: generators ignore that.
        {
            // Both units end without a commit when the block closes.
            db::Transaction ta(a), tb(b);
            for (int i = 0; i < 50; ++i) {
                seen.insert(a.nextGeneratorValue(QStringLiteral("GEN_T")));
                seen.insert(b.nextGeneratorValue(QStringLiteral("GEN_T")));
            }
        }
        // 100 calls gave 100 distinct values, so no value was handed to both connections.
        QCOMPARE(seen.size(), 100);
        // Setting a generator is a definition change: it takes effect when committed.
        b.setGenerator(QStringLiteral("GEN_T"), 500);
        // A reads 501 right after b set the generator to 500, across connections.
        QCOMPARE(a.nextGeneratorValue(QStringLiteral("GEN_T")), 501);
    }

    void generatorNameMustBeAnIdentifier()
    {
        Scratch s(Mode::Embedded);
        db::Database d(test::uniqueName("c"));
        d.open(s.params);
        // A name carrying punctuation and a comment marker throws DbError instead of being run.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.nextGeneratorValue(QStringLiteral("GEN_T,1) FROM T; --")));
    }

    void refusedConnectionsAreOneKind_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("what");
        QTest::newRow("embedded, missing file") << Mode::Embedded << "missing";
        QTest::newRow("server, wrong password") << Mode::Server << "password";
        QTest::newRow("server, missing file") << Mode::Server << "missing";
        QTest::newRow("server, nobody listening") << Mode::Server << "port";
    }
    void refusedConnectionsAreOneKind()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, what);
        Scratch s(mode);
        // Starts from working parameters and breaks exactly one of them per row.
        db::ConnectParams p = s.params;
        if (what == QLatin1String("missing"))
            p.path = s.dir.filePath(QStringLiteral("NONE.GDB"));
        else if (what == QLatin1String("password"))
            p.password = QStringLiteral("wrong-password");
        else
            p.server = QStringLiteral("127.0.0.1/1");
        db::Database d(test::uniqueName("r"));
        try {
            d.open(p);
            QFAIL("connection was not refused");
        } catch (const db::DbError &e) {
            // All four causes must report refused() and carry a non-empty text.
            QVERIFY2(e.refused(), qPrintable(e.text));
            QVERIFY(!e.text.isEmpty());
        }
        // A failed open leaves the Database closed.
        QVERIFY(!d.isOpen());
    }

    void unitsOfWork_data() { modes(); }
    void unitsOfWork()
    {
        QFETCH(Mode, mode);
        Scratch s(mode);
        db::Database a(test::uniqueName("a")), b(test::uniqueName("b"));
        a.open(s.params);
        b.open(s.params);
        const QString ins = QStringLiteral("INSERT INTO T (A,S) VALUES (:A,'x')");

        {  // left without commit: rolled back
            db::Transaction t(a);
            a.exec(ins, {{QStringLiteral("A"), 1}});
        }
        // The unit's destructor rolled back the row with A = 1.
        QCOMPARE(count(a), 0);

        {  // an inner unit that fails takes the whole operation with it
            db::Transaction outer(a);
            a.exec(ins, {{QStringLiteral("A"), 2}});
            {
                db::Transaction inner(a);
                a.exec(ins, {{QStringLiteral("A"), 3}});
                inner.rollback();
            }
            // Rolling back the inner unit dooms the outer one: its commit throws, and the row with
            // A = 2 is lost too.
            QVERIFY_THROWS_EXCEPTION(db::DbError, outer.commit());
        }
        QCOMPARE(count(a), 0);

        {  // one connection's rollback leaves the other's pending work alone
            db::Transaction tb(b);
            b.exec(ins, {{QStringLiteral("A"), 4}});
            {
                db::Transaction ta(a);
                a.exec(ins, {{QStringLiteral("A"), 5}});
                ta.rollback();
            }
            tb.commit();
        }
        // Only b's row (A = 4) was stored. a's row 5 went with a's rollback.
        QCOMPARE(count(a), 1);
        QCOMPARE(a.scalar(QStringLiteral("SELECT A FROM T")).toInt(), 4);

        {  // a failing statement inside a unit: nothing of the unit is stored
            db::Transaction t(a);
            a.exec(ins, {{QStringLiteral("A"), 6}});
            // The failing statement throws, the unit then ends without commit, and the row with A
            // = 6 is discarded with it.
            QVERIFY_THROWS_EXCEPTION(db::DbError, a.exec(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")));
        }
        QCOMPARE(count(a), 1);
        // Every unit has ended, including the one left by an exception, so the depth is back to 0.
        QCOMPARE(a.transactionDepth(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
