#pragma once
// The clerk's side of a make on the command line: every question is answered by --yes (or No
// without it) and shown on stderr with the answer; every message goes to stderr.

#include "commands.h"
#include "payrollmake.h"

#include <QTextStream>

namespace zeran::cli {

class MakeQuestions : public payrollmake::Questions {
public:
    MakeQuestions(bool yes, QTextStream &err) : yes_(yes), err_(err) {}
    bool confirm(const QString &text) override
    {
        err_ << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'))
             << (yes_ ? " → Evet\n" : " → Hayır (--yes verilmedi)\n");
        err_.flush();
        return yes_;
    }
    void inform(const QString &text) override
    {
        err_ << QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')) << "\n";
        err_.flush();
    }

private:
    bool yes_;
    QTextStream &err_;
};

/// What a derived payroll's make printed and its exit code: the rows written, or none with
/// `emptyText` on stderr (exit 0); 1 after a refusal or failure (already told).
inline int reportMade(Io io, payrollmake::Outcome outcome, int rows, const char *emptyText)
{
    switch (outcome) {
    case payrollmake::Outcome::Written:
        io.out << "rows " << rows << "\n";
        io.out << "snapshots " << rows << "\n";
        return 0;
    case payrollmake::Outcome::Empty:
        io.out << "rows 0\n";
        io.err << emptyText << "\n";
        return 0;
    default:
        return 1;
    }
}

}  // namespace zeran::cli
