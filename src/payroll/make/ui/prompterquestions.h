#pragma once
// A make's questions and messages through a screen's message boxes (the screens' side of
// payrollmake::Questions; the command line answers them itself).

#include "payrollmake.h"

class QWidget;

namespace zeran::ui {
class Prompter;
}

namespace zeran::payrollmake {

class PrompterQuestions : public Questions {
public:
    PrompterQuestions(ui::Prompter &prompter, QWidget *parent) : prompter_(prompter), parent_(parent) {}
    bool confirm(const QString &text) override;
    void inform(const QString &text) override;

private:
    ui::Prompter &prompter_;
    QWidget *parent_;
};

}  // namespace zeran::payrollmake
