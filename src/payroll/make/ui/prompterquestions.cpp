/*
 * Forwards a make's Yes/No questions and messages to the prompter's message boxes over the parent
 * widget.
 */
#include "prompterquestions.h"

#include "prompter.h"

namespace zeran::payrollmake {

bool PrompterQuestions::confirm(const QString &text)
{
    return prompter_.ask(parent_, text);
}

void PrompterQuestions::inform(const QString &text)
{
    prompter_.inform(parent_, text);
}

}  // namespace zeran::payrollmake
