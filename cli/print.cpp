// zeran-cli print payroll / print payslips: the run's unit payroll document or payslips as
// they would be printed today, computed as "payroll compute" computes them, written as PDF.
// Nothing is written to the database.

#include "clock.h"
#include "commands.h"
#include "output.h"
#include "payrolldocs.h"
#include "printloader.h"
#include "registry.h"
#include "runloader.h"
#include "secrets.h"
#include "session.h"
#include "settings.h"

#include <QDir>
#include <QGuiApplication>

#include <optional>

namespace {

using namespace zeran;

// Chooses between the unit payroll document and the payslips. Both are built from the same loaded
// run.
enum class Kind { Payroll, Payslips };

// Shared body of both print commands. The name is used only in messages.
int printCommand(const char *name, Kind kind, const QStringList &argsIn, cli::Io io)
{
    QStringList args = argsIn;
    payrollrun::RunSelection selection;
    if (!cli::takeKeyOption(args, QStringLiteral("--unit"), selection.unit, io, name))
        return 2;
    // `--pdf` is taken before `takeTarget`, so it is not left among the arguments. Its emptiness
    // is checked only after the target is read, so a target error is reported first.
    const QString pdf = cli::takeOption(args, QStringLiteral("--pdf"));
    const auto target = cli::takeTarget(args, io, name);
    if (!target)
        return 2;
    if (pdf.isEmpty()) {
        io.err << name << ": --pdf DOSYA bekleniyor\n";
        return 2;
    }
    // Fonts, and so any printed text, need the graphical application object (offscreen
    // without a display).
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // Exit code 1 rather than 2: the arguments were fine, but the process lacks the graphical
        // application object.
        io.err << name << ": yazdırma için grafik uygulama nesnesi (QGuiApplication) gerekli\n";
        return 1;
    }
    Session session;
    if (const int rc = cli::openMain(session, *target, io))
        return rc;
    db::Database &database = session.main();
    try {
        const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(database);
        const QDate today = clock::today();
        // The period is built as "payroll compute" builds it, from `CYIL` and today. The printed
        // figures therefore match that command's JSON for the same day.
        const payrollrun::RunPeriod period = payrollrun::RunPeriod::of(settings.CYIL, today);
        const payrollrun::LoadedRun loaded = payrollrun::loadRun(database, period, selection, settings.engine);
        for (const QString &w : loaded.warnings)
            io.err << w << "\n";
        // `RunData` bundles the loaded people, their pays, the print context for the selected unit
        // and the period text for today. The document builders take only this bundle.
        const std::vector<engine::PersonPay> pays = payrollrun::computeAll(loaded);
        const payrolldocs::PrintContext context = payrolldocs::loadPrintContext(database, selection.unit);
        const payrolldocs::RunData run{loaded, pays, context, payrolldocs::periodText(today)};
        const report::Document doc = kind == Kind::Payroll ? payrolldocs::payrollDocument(run) : payrolldocs::payslips(run);
        QString error;
        // A failed write exits 1 with the writer's error text and prints nothing on stdout.
        if (!report::writePdf(doc, pdf, &error)) {
            io.err << "PDF yazılamadı: " << error << "\n";
            return 1;
        }
        // On success, stdout gets the PDF's absolute path and the number of people printed.
        io.out << QDir(pdf).absolutePath() << ": " << loaded.people.size() << " kişi\n";
    } catch (const db::DbError &e) {
        return cli::computeFailed(io, e.text);
    } catch (const std::exception &e) {
        return cli::computeFailed(io, QString::fromUtf8(e.what()));
    }
    return 0;
}

int printPayroll(const QStringList &args, cli::Io io)
{
    // Only the command name and `Kind` differ between the two wrappers.
    return printCommand("print payroll", Kind::Payroll, args, io);
}

int printPayslips(const QStringList &args, cli::Io io)
{
    return printCommand("print payslips", Kind::Payslips, args, io);
}

// The registration objects are built at program start and tie each print command's name and usage
// text to its handler.
const cli::Registration regPayroll("print payroll",
                                   "print payroll DIR --today YYYY-AA-GG [--unit BKOD] [--server HOST] --pdf DOSYA   "
                                   "birim maaş bordrosunu yazmadan PDF olarak verir",
                                   &printPayroll);
const cli::Registration regPayslips("print payslips",
                                    "print payslips DIR --today YYYY-AA-GG [--unit BKOD] [--server HOST] --pdf DOSYA   "
                                    "maaş fişlerini yazmadan PDF olarak verir",
                                    &printPayslips);

}  // namespace
