// zeran-cli payroll meeting compute|make and print meeting: the meeting-fee and acting payrolls
// of one unit (kinds "4"–"7" by the unit's kind). compute prints the rows the payroll would
// write as JSON (the shape of "payroll compute", OTURUM and OTRUCR after the last column), make
// writes them through the same code as the screen ("Bordro Yazdır"), only with --yes, and print
// writes the payroll document as PDF without writing rows.

#include "clock.h"
#include "commands.h"
#include "makequestions.h"
#include "meetingmake.h"
#include "meetingprint.h"
#include "output.h"
#include "registry.h"
#include "session.h"

#include <cstdio>

namespace {

using namespace zeran;


// Picks which of the three registered commands `run` serves. Only Make writes rows, and only Print
// needs a `--pdf` path.
enum class Mode { Compute, Make, Print };

// Gives the command name that prefixes every usage error. Print breaks out of the switch, so its
// name comes from the return after it.
const char *commandName(Mode mode)
{
    switch (mode) {
    case Mode::Compute: return "payroll meeting compute";
    case Mode::Make: return "payroll meeting make";
    case Mode::Print: break;
    }
    return "print meeting";
}

int run(const QStringList &argsIn, cli::Io io, Mode mode)
{
    const char *command = commandName(mode);
    QStringList args = argsIn;
    // `--pdf` is taken from the arguments only in Print mode. A missing or empty path there ends
    // with exit code 2 before any database is opened.
    const QString pdf = mode == Mode::Print ? cli::takeOption(args, QStringLiteral("--pdf")) : QString();
    if (mode == Mode::Print && pdf.isEmpty()) {
        io.err << command << ": --pdf DOSYA bekleniyor\n";
        return 2;
    }
    meeting::MakeRequest request;
    // A false return means the `--unit` value could not be read and ends with 2. When the option
    // is absent the unit stays 0, which the check below rejects, so `--unit` is required here,
    // unlike in "payroll compute".
    if (!cli::takeKeyOption(args, QStringLiteral("--unit"), request.list.unit, io, command))
        return 2;
    if (request.list.unit == 0) {
        io.err << command << ": --unit BKOD bekleniyor\n";
        return 2;
    }
    // The day count is parsed only when the option is present; otherwise `monthDays` keeps its
    // default. A value such as "x" fails `toInt`, and any value `checkMonthDays` flags also ends
    // with exit code 2.
    if (args.contains(QStringLiteral("--month-days"))) {
        const QString days = cli::takeOption(args, QStringLiteral("--month-days"));
        bool ok = false;
        request.list.monthDays = days.toInt(&ok);
        if (!ok || meeting::checkMonthDays(request.list.monthDays)) {
            io.err << command << ": --month-days 1 ile 31 arasında bir tam sayı olmalıdır\n";
            return 2;
        }
    }
    // `--yes` is consumed only in Make mode. It is taken before `takeTarget`, so the target is
    // read from what is left once all options are removed.
    const bool yes = mode == Mode::Make && cli::takeFlag(args, QStringLiteral("--yes"));
    const auto target = cli::takeTarget(args, io, command);
    if (!target)
        return 2;

    // A nonzero code from `openMain` is passed straight back as the command's exit code.
    Session session;
    if (const int rc = cli::openMain(session, *target, io))
        return rc;
    try {
        // The context and login must be set before `session.ctx` is read below. A `DbError` here
        // ends with exit code 1 and the settings message.
        session.activateContext(clock::today());
        session.loginAsDefaultUser();
    } catch (const db::DbError &e) {
        io.err << "Ayarlar okunamadı: " << e.text << "\n";
        return 1;
    }
    // The working year and month come from the session context (`CYIL`, `AY`), not from today's
    // date as in "payroll compute". Only `today` itself comes from the clock.
    request.workingYear = session.ctx.CYIL;
    request.workingMonth = session.ctx.AY;
    request.today = clock::today();

    // `prepare` loads and computes without writing. A Refused outcome prints its message and exits
    // 1. Warnings go to stderr, so stdout holds only the JSON.
    if (mode != Mode::Make) {  // compute or print: nothing is written
        try {
            const meeting::MakeResult prepared = meeting::prepare(session.main(), request);
            if (prepared.outcome == meeting::Outcome::Refused) {
                io.err << prepared.message << "\n";
                return 1;
            }
            for (const QString &w : prepared.loaded.warnings)
                io.err << w << "\n";
            if (mode == Mode::Print) {
                QString error;
                // The document is built from the prepared load and pays, with the unit's `BIRIM`
                // passed separately. A failed PDF write exits 1 with the error text.
                const auto data = meeting::documentData(prepared.loaded, prepared.pays, prepared.loaded.unit.BIRIM);
                if (!report::writePdf(payrolldocs::meetingDocument(data), pdf, &error)) {
                    io.err << "PDF yazılamadı: " << error << "\n";
                    return 1;
                }
                return 0;
            }
            std::vector<results::ResultRow> rows;
            // `pays` and `loaded.people` are walked by the same index, so `prepare` must give one
            // pay per loaded person, in the same order. Every row carries the unit's `MTUR`, the
            // loaded year and month, and today.
            for (std::size_t i = 0; i < prepared.pays.size(); ++i)
                rows.push_back(meeting::resultRow(prepared.loaded.unit.MTUR, prepared.loaded.year, prepared.loaded.month,
                                                  prepared.loaded.people[i].input.rec, prepared.pays[i], request.today));
            const QByteArray json = meeting::rowsJson(rows);
            cli::writeOut(io, json);
            return 0;
        } catch (const db::DbError &e) {
            // Both database and other standard exceptions end through `computeFailed`, which
            // decides the exit code and message.
            return cli::computeFailed(io, e.text);
        } catch (const std::exception &e) {
            return cli::computeFailed(io, QString::fromUtf8(e.what()));
        }
    }

    // Make without `--yes` stops here with exit code 3, before anything is written. For the same
    // reason the questions object below is built to answer Yes.
    if (!yes) {
        io.err << "Bordro yazılmadı (--yes verilmedi).\n";
        return 3;
    }
    cli::MakeQuestions questions(true, io.err);
    // `make` gets the session context as well as the request. Its warnings are printed whatever
    // the outcome.
    const meeting::MakeResult made = meeting::make(session.main(), session.ctx, request, questions);
    for (const QString &w : made.loaded.warnings)
        io.err << w << "\n";
    // `reportMade` turns the outcome and row count into output and the exit code. The text given
    // is the one for a unit with nobody to pay.
    return cli::reportMade(io, made.outcome, made.rows, "Birimde bordrosu yapılacak kimse yok; hiçbir şey yazılmadı.");
}

// The three handlers differ only in the mode they pass to `run`.
int meetingCompute(const QStringList &a, cli::Io io) { return run(a, io, Mode::Compute); }
int meetingMake(const QStringList &a, cli::Io io) { return run(a, io, Mode::Make); }
int meetingPrint(const QStringList &a, cli::Io io) { return run(a, io, Mode::Print); }

// Each registration is a namespace-scope object, so it is built at program start and ties the
// command name and usage text to its handler.
const cli::Registration reg1("payroll meeting compute",
                             "payroll meeting compute DIR --today YYYY-AA-GG --unit BKOD [--month-days N] "
                             "[--server HOST]   encümen, meclis ve vekalet bordrosu satırlarını (tür 4–7, birimin "
                             "türüne göre) yazmadan JSON olarak verir",
                             &meetingCompute);
const cli::Registration reg2("payroll meeting make",
                             "payroll meeting make DIR --today YYYY-AA-GG --unit BKOD [--month-days N] --yes "
                             "[--server HOST]   encümen, meclis veya vekalet bordrosunu yazar",
                             &meetingMake);
const cli::Registration reg3("print meeting",
                             "print meeting DIR --today YYYY-AA-GG --unit BKOD [--month-days N] [--server HOST] "
                             "--pdf DOSYA   encümen, meclis veya vekalet bordrosu belgesi (PDF)",
                             &meetingPrint);

}  // namespace
