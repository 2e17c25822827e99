// zeran-cli backup / restore: the institution's databases through Firebird's own backup (gbak),
// so a backup is consistent even while clerks work against a server. PERSONEL.GDB goes to FILE,
// ANALITIK.GDB (when there is one) to FILE-ANALITIK.fbk beside it; restore takes both back.
// A backup is written beside its target and renamed when whole; a restore never replaces a
// database and must pass the program's own version gate before it is called done.

#include "commands.h"
#include "registry.h"
#include "session.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace {

using namespace zeran;

const QString kAccountingFile = QStringLiteral("ANALITIK.GDB");

/// FILE.fbk → FILE-ANALITIK.fbk (FILE → FILE-ANALITIK without a suffix).
QString accountingBackupPath(const QString &file)
{
    const QFileInfo fi(file);
    const QString suffix = fi.suffix();
    const QString base = suffix.isEmpty() ? fi.filePath() : fi.filePath().chopped(suffix.size() + 1);
    return base + QStringLiteral("-ANALITIK") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QString gbakProgram()
{
    const QString named = qEnvironmentVariable("ZERAN_GBAK");
    if (!named.isEmpty())
        return named;
    const QString found = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    return found.isEmpty() ? QStringLiteral("/usr/bin/gbak") : found;
}

/// Runs gbak; empty on success, otherwise what went wrong in the program's words and gbak's.
QString runGbak(const QStringList &args, const db::ConnectParams &p)
{
    if (p.server.isEmpty())
        db::prepareEmbeddedEnvironment();  // gbak opens the file with the same lock folder
    QProcess gbak;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password in the environment, not on a command line other users can read.
    env.insert(QStringLiteral("ISC_USER"), p.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), p.password.isEmpty() ? QStringLiteral("-") : p.password);
    gbak.setProcessEnvironment(env);
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(gbakProgram(), args);
    if (!gbak.waitForStarted(-1))
        return QStringLiteral("gbak çalıştırılamadı (%1): %2").arg(gbakProgram(), gbak.errorString());
    gbak.waitForFinished(-1);
    const QString said = QString::fromLocal8Bit(gbak.readAll()).trimmed();
    if (gbak.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("gbak yarıda kesildi. %1").arg(said);
    if (gbak.exitCode() != 0)
        return said.isEmpty() ? QStringLiteral("gbak %1 ile bitti").arg(gbak.exitCode()) : said;
    return QString();
}

/// Replaces `target` by `part` in one step (rename(2) replaces an old backup atomically).
bool putInPlace(const QString &part, const QString &target)
{
    return std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) == 0;
}

/// True when the accounting database of `t` is there to be backed up.
bool accountingPresent(const cli::Target &t)
{
    const db::ConnectParams p = t.accountingParams();
    if (p.server.isEmpty())
        return QFileInfo::exists(p.path);
    try {
        db::Database probe(QStringLiteral("zeran-backup-probe"));
        probe.open(p);
        probe.close();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

int backup(const QStringList &argsIn, cli::Io io)
{
    const char *name = "backup";
    QStringList args = argsIn;
    const QString output = cli::takeOption(args, QStringLiteral("-o"));
    const bool overwrite = cli::takeFlag(args, QStringLiteral("--overwrite"));
    const auto target = cli::takeTarget(args, io, name);
    if (!target)
        return 2;
    if (output.isEmpty() || output.startsWith(QLatin1String("--"))) {
        io.err << name << ": -o DOSYA.fbk bekleniyor\n";
        return 2;
    }
    const db::ConnectParams main = target->mainParams();
    if (main.server.isEmpty() && !QFileInfo::exists(main.path)) {
        io.err << "Yedek alınamadı: veritabanı dosyası bulunamadı: " << main.path << "\n";
        return 1;
    }
    const QString file = QFileInfo(output).absoluteFilePath();
    struct Job {
        db::ConnectParams source;
        QString file;
    };
    std::vector<Job> jobs{{main, file}};
    if (accountingPresent(*target))
        jobs.push_back({target->accountingParams(), accountingBackupPath(file)});
    else
        io.err << "Muhasebe veritabanı (" << kAccountingFile << ") yok; yalnızca PERSONEL.GDB yedeklenir.\n";
    for (const Job &j : jobs) {
        if (QFileInfo::exists(j.file) && !overwrite) {
            io.err << name << ": dosya zaten var (üzerine yazmak için --overwrite): " << j.file << "\n";
            return 1;
        }
    }
    if (!QFileInfo(file).absoluteDir().exists()) {
        io.err << "Yedek alınamadı: klasör yok: " << QFileInfo(file).absolutePath() << "\n";
        return 1;
    }

    // Every file first beside its target; the set is put in place only when all are whole.
    QStringList parts;
    const auto dropParts = [&] {
        for (const QString &p : parts)
            QFile::remove(p);
    };
    for (const Job &j : jobs) {
        const QString part = j.file + QStringLiteral(".part");
        QFile::remove(part);
        parts << part;
        const QString failed = runGbak({QStringLiteral("-b"), j.source.connectionString(), part}, j.source);
        if (!failed.isEmpty() || QFileInfo(part).size() == 0) {
            dropParts();
            io.err << "Yedek alınamadı: " << j.source.connectionString() << "\n"
                   << (failed.isEmpty() ? QStringLiteral("yedek dosyası boş") : failed) << "\n";
            return 1;
        }
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (!putInPlace(parts.at(int(i)), jobs[i].file)) {
            dropParts();
            io.err << "Yedek alınamadı: yerine konamadı: " << jobs[i].file << "\n";
            return 1;
        }
    }
    for (const Job &j : jobs)
        io.out << "Yedeklendi: " << j.source.connectionString() << " → " << j.file << " (" << QFileInfo(j.file).size()
               << " bayt)\n";
    return 0;
}

int restore(const QStringList &argsIn, cli::Io io)
{
    const char *name = "restore";
    QStringList args = argsIn;
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--"))) {
        io.err << name << ": yedek dosyası (DOSYA.fbk) ve klasör (DIR) bekleniyor\n";
        return 2;
    }
    const QString file = QFileInfo(args.takeFirst()).absoluteFilePath();
    const auto target = cli::takeTarget(args, io, name);
    if (!target)
        return 2;
    if (!QFileInfo(file).isFile()) {
        io.err << "Geri yüklenemedi: yedek dosyası bulunamadı: " << file << "\n";
        return 1;
    }
    struct Job {
        QString file;
        db::ConnectParams dest;
    };
    std::vector<Job> jobs{{file, target->mainParams()}};
    const QString accounting = accountingBackupPath(file);
    if (QFileInfo(accounting).isFile())
        jobs.push_back({accounting, target->accountingParams()});
    else
        io.err << "Muhasebe yedeği (" << accounting << ") yok; yalnızca PERSONEL.GDB geri yüklenir.\n";

    const bool embedded = target->server.isEmpty();
    // A folder made here for nothing is taken away again when the restore fails.
    const bool newFolder = embedded && !QFileInfo::exists(target->dir);
    const auto dropFolder = [&] {
        if (newFolder)
            QDir().rmdir(target->dir);
    };
    if (embedded) {
        if (!QDir().mkpath(target->dir)) {
            io.err << "Geri yüklenemedi: klasör oluşturulamadı: " << target->dir << "\n";
            return 1;
        }
        for (const Job &j : jobs) {
            if (QFileInfo::exists(j.dest.path)) {
                io.err << "Geri yüklenemedi: veritabanı zaten var, üzerine yazılmaz: " << j.dest.path << "\n";
                dropFolder();
                return 1;
            }
        }
    }
    // Embedded: restored beside the final name and renamed when every file is whole. On a
    // server the path is the server's: gbak creates it there and refuses an existing one.
    QStringList made;
    const auto dropMade = [&] {
        for (const QString &p : made)
            QFile::remove(p);
    };
    for (const Job &j : jobs) {
        db::ConnectParams into = j.dest;
        if (embedded) {
            into.path += QStringLiteral(".part");
            QFile::remove(into.path);
            made << into.path;
        }
        const QString failed = runGbak({QStringLiteral("-c"), j.file, into.connectionString()}, into);
        if (!failed.isEmpty()) {
            dropMade();
            dropFolder();
            io.err << "Geri yüklenemedi: " << j.file << " → " << j.dest.connectionString() << "\n";
            if (failed.contains(QLatin1String("already exists")))
                io.err << "Veritabanı zaten var, üzerine yazılmaz.\n";
            io.err << failed << "\n";
            return 1;
        }
    }
    if (embedded) {
        for (size_t i = 0; i < jobs.size(); ++i) {
            // link(2) fails on an existing name, so a database made meanwhile is not replaced.
            if (::link(QFile::encodeName(made.at(int(i))).constData(), QFile::encodeName(jobs[i].dest.path).constData()) != 0) {
                for (size_t k = 0; k < i; ++k)
                    QFile::remove(jobs[k].dest.path);
                dropMade();
                dropFolder();
                io.err << "Geri yüklenemedi: yerine konamadı: " << jobs[i].dest.path << "\n";
                return 1;
            }
        }
        dropMade();
    }

    Session session;
    if (const int rc = cli::openMain(session, *target, io)) {
        io.err << "Geri yüklenen veritabanı açılamadı: " << target->mainParams().connectionString() << "\n";
        return rc;
    }
    for (const Job &j : jobs)
        io.out << "Geri yüklendi: " << j.file << " → " << j.dest.connectionString() << "\n";
    return 0;
}

const cli::Registration regBackup("backup",
                                  "backup DIR -o DOSYA.fbk [--overwrite] [--server HOST]   PERSONEL.GDB'yi DOSYA.fbk'ye, "
                                  "ANALITIK.GDB'yi DOSYA-ANALITIK.fbk'ye yedekler (gbak)",
                                  &backup);
const cli::Registration regRestore("restore",
                                   "restore DOSYA.fbk DIR [--server HOST]   yedeği DIR'e geri yükler (DOSYA-ANALITIK.fbk "
                                   "varsa onu da); var olan veritabanının üzerine yazmaz",
                                   &restore);

}  // namespace
