// zeran-cli payroll compute: the monthly result rows the payroll would write today, as JSON on
// stdout, without writing anything.

#include "clock.h"
#include "commands.h"
#include "registry.h"
#include "resultjson.h"
#include "runloader.h"
#include "secrets.h"
#include "session.h"
#include "settings.h"
#include "stages.h"
#include "writtenrow.h"

#include <QDir>

#include <cstdio>
#include <optional>
#include <tuple>

namespace {

using namespace zeran;

// Reads an optional unit and person selection, opens the main database, computes each loaded
// person with `engine::hesapla` and prints the result rows as JSON. Nothing is written.
int payrollCompute(const QStringList &argsIn, cli::Io io)
{
    QStringList args = argsIn;
    payrollrun::RunSelection selection;
    // Both options are optional. The `||` stops at the first unreadable value, so a bad `--unit`
    // ends with 2 before `--person` is read.
    if (!cli::takeKeyOption(args, QStringLiteral("--unit"), selection.unit, io, "payroll compute") ||
        !cli::takeKeyOption(args, QStringLiteral("--person"), selection.person, io, "payroll compute"))
        return 2;
    const auto target = cli::takeTarget(args, io, "payroll compute");
    if (!target)
        return 2;
    Session session;
    if (const int rc = cli::openMain(session, *target, io))
        return rc;
    db::Database &database = session.main();
    try {
        const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(database);
        // The period comes from the installation's working year and today's date. No context
        // activation or login is done here, unlike the meeting and make commands.
        const payrollrun::RunPeriod period = payrollrun::RunPeriod::of(settings.CYIL, clock::today());
        const payrollrun::LoadedRun loaded = payrollrun::loadRun(database, period, selection, settings.engine);
        // Warnings go to stderr so that stdout carries only the JSON.
        for (const QString &w : loaded.warnings)
            io.err << w << "\n";
        std::vector<results::ResultRow> rows;
        // One result row per loaded person, in load order.
        rows.reserve(loaded.people.size());
        for (const payrollrun::RunPerson &p : loaded.people)
            rows.push_back(payrollrun::resultRow(loaded.run, p.input, engine::hesapla(loaded.run, p.input)));
        const QByteArray json = payrollrun::resultRowsJson(rows);
        cli::writeOut(io, json);
    } catch (const db::DbError &e) {
        // The exit code for a failed computation is whatever `computeFailed` returns.
        return cli::computeFailed(io, e.text);
    } catch (const std::exception &e) {
        return cli::computeFailed(io, QString::fromUtf8(e.what()));
    }
    return 0;
}

const cli::Registration reg("payroll compute",
                            "payroll compute DIR --today YYYY-AA-GG [--unit BKOD] [--person PKAYNO] [--server HOST]   "
                            "ayın maaş satırlarını yazmadan JSON olarak verir",
                            &payrollCompute);

}  // namespace
