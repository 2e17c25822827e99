#pragma once
// The clerk's side of a make on the command line: every question is answered by --yes (or No
// without it) and shown on stderr with the answer; every message goes to stderr.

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

}  // namespace zeran::cli
