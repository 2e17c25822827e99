/*
 * Builds connection parameters for embedded or server test databases, creates fresh main databases
 * in temporary folders, runs the CLI named by ZERAN_CLI as a child process, and checks its output
 * against golden files. With ZERAN_GOLDEN_UPDATE set, the golden check writes the files instead of
 * comparing.
 */
#include "testsupport.h"

#include "schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <atomic>

namespace zeran::test {

db::ConnectParams params(Mode mode, const QString &dir, const QString &file)
{
    db::ConnectParams p;
    p.path = QDir(dir).filePath(file);
    if (mode == Mode::Server) {
        p.server = qEnvironmentVariable("ZERAN_TEST_SERVER", QStringLiteral("127.0.0.1/3057"));
        p.password = qEnvironmentVariable("ZERAN_TEST_SERVER_PASSWORD");
    }
    return p;
}

FreshDatabase::FreshDatabase(Mode mode)
{
    // The qualified name is needed because the member `params` hides the free function. `dir` is
    // constructed before this body runs, so the folder already exists.
    params = zeran::test::params(mode, dir.path());
    schema::createMainDatabase(params);
}

QString uniqueName(const char *prefix)
{
    // The atomic counter gives concurrent callers distinct suffixes; the first call with prefix
    // "c" yields "c-1".
    static std::atomic<int> n{0};
    return QStringLiteral("%1-%2").arg(QLatin1String(prefix)).arg(++n);
}

CliRun runCli(const QStringList &args, const QProcessEnvironment &env, int timeoutMs)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ZERAN_CLI"), args);
    if (!p.waitForFinished(timeoutMs)) {
        // Killing and waiting keeps the child from outliving the QProcess; the returned code stays
        // -1.
        p.kill();
        p.waitForFinished();
        CliRun timedOut;
        timedOut.err = QStringLiteral("timeout");
        return timedOut;
    }
    CliRun r;
    r.code = p.exitCode();
    r.outBytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.outBytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

std::optional<QString> goldenMismatch(const QString &dir, const QString &file, const QByteArray &out)
{
    const QString path = dir + QLatin1Char('/') + file;
    if (qEnvironmentVariableIsSet("ZERAN_GOLDEN_UPDATE")) {
        QDir().mkpath(dir);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size())
            return QStringLiteral("%1 could not be written").arg(path);
        return std::nullopt;
    }
    QFile f(path);
    // A missing or unreadable golden file compares as empty bytes, and an empty `want` is reported
    // as "is missing".
    const QByteArray want = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (out == want)
        return std::nullopt;
    // The actual output goes to the system temp folder under the same file name, replacing any
    // earlier run's file.
    const QString actual = QDir::temp().filePath(file);
    QFile a(actual);
    if (a.open(QIODevice::WriteOnly | QIODevice::Truncate))
        a.write(out);
    return QStringLiteral("%1 %2; this run's output is in %3 (ZERAN_GOLDEN_UPDATE=1 writes it anew)")
        .arg(path, want.isEmpty() ? QStringLiteral("is missing") : QStringLiteral("differs"), actual);
}

}  // namespace zeran::test
