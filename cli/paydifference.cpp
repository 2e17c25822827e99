// zeran-cli payroll difference|inflation compute|make and print difference|inflation: the
// difference payroll (kind "2") and the inflation-difference payroll (kind "8"). compute
// prints the rows the payroll would write as JSON (the shape of "payroll compute"), make
// writes them through the same code as the screen ("Bordro Yazdır"), only with --yes, and
// print writes its document as PDF without writing rows.

#include "clock.h"
#include "commands.h"
#include "makequestions.h"
#include "differencedocs.h"
#include "differencemake.h"
#include "output.h"
#include "printloader.h"
#include "registry.h"
#include "session.h"

#include <cstdio>

namespace {

using namespace zeran;
using difference::Kind;


/// A whole number option that must be given.
bool takeDays(QStringList &args, const QString &name, int &value, cli::Io io, const char *command)
{
    // An absent option yields empty text, which fails toInt, so the option is required. No range
    // is checked: "--month-days 0" or "-5" is accepted, while "30x" is refused.
    const QString text = cli::takeOption(args, name);
    bool ok = false;
    value = text.toInt(&ok);
    if (!ok) {
        io.err << command << ": " << name << " bir tam sayı olmalıdır\n";
        return false;
    }
    return true;
}

enum class Mode { Compute, Make, Print };

const char *commandName(Kind kind, Mode mode)
{
    const bool inflation = kind == Kind::Inflation;
    switch (mode) {
    case Mode::Compute: return inflation ? "payroll inflation compute" : "payroll difference compute";
    case Mode::Make: return inflation ? "payroll inflation make" : "payroll difference make";
    // Print leaves the switch and takes the return below, so each mode gets its own name.
    case Mode::Print: break;
    }
    return inflation ? "print inflation" : "print difference";
}

int run(const QStringList &argsIn, cli::Io io, Kind kind, Mode mode)
{
    // The same body serves all six commands; kind picks difference or inflation, and mode picks
    // compute, make or print.
    const char *command = commandName(kind, mode);
    const bool write = mode == Mode::Make;
    QStringList args = argsIn;
    // --pdf is read only for print. In another mode it stays in args, and takeTarget then rejects
    // it as left over.
    const QString pdf = mode == Mode::Print ? cli::takeOption(args, QStringLiteral("--pdf")) : QString();
    if (mode == Mode::Print && pdf.isEmpty()) {
        io.err << command << ": --pdf DOSYA bekleniyor\n";
        return 2;
    }
    difference::MakeRequest request;
    request.options.kind = kind;
    // The checks short-circuit in this order, so only the first bad option is reported, with exit
    // 2.
    if (!cli::takeKeyOption(args, QStringLiteral("--unit"), request.unit, io, command) ||
        !takeDays(args, QStringLiteral("--month-days"), request.options.monthDays, io, command) ||
        !takeDays(args, QStringLiteral("--diff-days"), request.options.diffDays, io, command))
        return 2;
    request.options.retirement = cli::takeFlag(args, QStringLiteral("--retirement"));
    request.options.gss = cli::takeFlag(args, QStringLiteral("--gss"));
    if (kind == Kind::Inflation) {
        const QString rate = cli::takeOption(args, QStringLiteral("--late-rate"));
        bool ok = false;
        request.options.lateRate = rate.toDouble(&ok);
        if (!ok || request.options.lateRate < 0) {
            io.err << command << ": --late-rate bir yüzde olmalıdır (0 dahil)\n";
            return 2;
        }
    }
    // --yes is taken only by make. Given to compute or print, it stays in args and ends in a usage
    // error.
    const bool yes = write && cli::takeFlag(args, QStringLiteral("--yes"));
    const auto target = cli::takeTarget(args, io, command);
    if (!target)
        return 2;

    Session session;
    if (const int rc = cli::openMain(session, *target, io))
        return rc;
    try {
        session.activateContext(clock::today());
        session.loginAsDefaultUser();
        const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(session.main());
        // The working year and the engine settings come from the installation settings, and today
        // comes from the clock, not from the command line.
        request.workingYear = settings.CYIL;
        request.today = clock::today();
        request.settings = settings.engine;
    } catch (const db::DbError &e) {
        io.err << "Ayarlar okunamadı: " << e.text << "\n";
        return 1;
    }

    // Compute and print both use prepare, which writes nothing; make goes through make below.
    if (!write) {  // compute or print: nothing is written
        try {
            const difference::MakeResult prepared = difference::prepare(session.main(), request);
            // A refusal is reported in the library's own words and exits 1, so neither JSON nor a
            // PDF is produced.
            if (prepared.outcome == difference::Outcome::Refused) {
                io.err << prepared.message << "\n";
                return 1;
            }
            for (const QString &w : prepared.loaded.warnings)
                io.err << w << "\n";
            if (mode == Mode::Print) {
                const payrolldocs::PrintContext context = payrolldocs::loadPrintContext(session.main(), request.unit);
                // With no --unit, request.unit is 0 and the document names every unit, spelled in
                // each kind's own capitalisation. Otherwise the unit's own name is used.
                const QString everyUnit = kind == Kind::Inflation ? QStringLiteral("TÜMÜ") : QStringLiteral("Tümü");
                const difference::DocumentData data{kind, request.unit ? context.unit.BIRIM : everyUnit, request.today,
                                                    prepared.loaded, prepared.pays, context.unit};
                QString error;
                if (!report::writePdf(difference::differenceDocument(data), pdf, &error)) {
                    io.err << "PDF yazılamadı: " << error << "\n";
                    return 1;
                }
                return 0;
            }
            std::vector<results::ResultRow> rows;
            // pays and loaded.people are paired by index, so pays[i] becomes the row of person i's
            // record.
            for (std::size_t i = 0; i < prepared.pays.size(); ++i)
                rows.push_back(difference::resultRow(kind, prepared.loaded.run, prepared.loaded.people[i].input.rec,
                                                     prepared.pays[i], request.today));
            const QByteArray json = difference::rowsJson(kind, rows);
            // The JSON goes out as raw bytes after any text, so the output can be parsed as is.
            cli::writeOut(io, json);
            return 0;
        } catch (const db::DbError &e) {
            return cli::computeFailed(io, e.text);
        } catch (const std::exception &e) {
            return cli::computeFailed(io, QString::fromUtf8(e.what()));
        }
    }

    // Exit 3 tells "not written for want of --yes" apart from usage errors (2) and failures (1).
    if (!yes) {
        io.err << "Bordro yazılmadı (--yes verilmedi).\n";
        return 3;
    }
    // Every question the make asks is answered yes, and each is echoed to stderr with its answer.
    cli::MakeQuestions questions(true, io.err);
    const difference::MakeResult made = difference::make(session.main(), session.ctx, request, questions);
    for (const QString &w : made.loaded.warnings)
        io.err << w << "\n";
    // Written prints the row count twice, as rows and as snapshots. Empty prints rows 0 plus this
    // text, and both exit 0; anything else exits 1.
    return cli::reportMade(io, made.outcome, made.rows, "Seçimde bordrosu yapılacak kimse yok; hiçbir şey yazılmadı.");
}

// Thin entry points that fix the kind and mode for run.
int differenceCompute(const QStringList &a, cli::Io io) { return run(a, io, Kind::Difference, Mode::Compute); }
int differenceMake(const QStringList &a, cli::Io io) { return run(a, io, Kind::Difference, Mode::Make); }
int differencePrint(const QStringList &a, cli::Io io) { return run(a, io, Kind::Difference, Mode::Print); }
int inflationCompute(const QStringList &a, cli::Io io) { return run(a, io, Kind::Inflation, Mode::Compute); }
int inflationMake(const QStringList &a, cli::Io io) { return run(a, io, Kind::Inflation, Mode::Make); }
int inflationPrint(const QStringList &a, cli::Io io) { return run(a, io, Kind::Inflation, Mode::Print); }

// Each registration pairs a command name and its usage text with the matching entry point.
const cli::Registration reg1("payroll difference compute",
                             "payroll difference compute DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG "
                             "--diff-days FG [--retirement] [--gss] [--server HOST]   "
                             "fark bordrosu satırlarını (tür 2) yazmadan JSON olarak verir",
                             &differenceCompute);
const cli::Registration reg2("payroll difference make",
                             "payroll difference make DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG "
                             "--diff-days FG [--retirement] [--gss] --yes [--server HOST]   "
                             "fark bordrosunu yazar",
                             &differenceMake);
const cli::Registration reg3("payroll inflation compute",
                             "payroll inflation compute DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG "
                             "--diff-days FG [--retirement] [--gss] --late-rate P [--server HOST]   "
                             "enflasyon farkı satırlarını (tür 8) yazmadan JSON olarak verir",
                             &inflationCompute);
const cli::Registration reg4("payroll inflation make",
                             "payroll inflation make DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG "
                             "--diff-days FG [--retirement] [--gss] --late-rate P --yes [--server HOST]   "
                             "enflasyon farkı bordrosunu yazar",
                             &inflationMake);

const cli::Registration reg5("print difference",
                             "print difference DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG --diff-days FG "
                             "[--retirement] [--gss] [--server HOST] --pdf DOSYA   fark bordrosu belgesi (PDF)",
                             &differencePrint);
const cli::Registration reg6("print inflation",
                             "print inflation DIR --today YYYY-AA-GG [--unit BKOD] --month-days AG --diff-days FG "
                             "[--retirement] [--gss] --late-rate P [--server HOST] --pdf DOSYA   "
                             "enflasyon farkı bordrosu belgesi (PDF)",
                             &inflationPrint);

}  // namespace
