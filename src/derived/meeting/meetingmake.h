#pragma once
// Making a meeting-fee or acting payroll ("Bordro Yazdır"): the checks, then the unit's rows
// of the month and payroll kind replaced in ONE unit of work under the lock on the unit's
// BIRIM row (a second maker waits, then is told), and the audit line. The screen and
// "zeran-cli payroll meeting make" both call make(); nothing here shows a widget.

#include "context.h"
#include "meetingloader.h"
#include "payrollmake.h"

#include <QDate>

namespace zeran::meeting {

/// The payroll month decoded at the last refresh is not the working month: the month would be
/// deleted under one month and written under another.
inline constexpr const char *kMonthChanged =
    "DİKKAT! Bugünün ayı çalışma ayından farklıdır. Bordro yazılmadı; programı yeniden başlatınız.";
/// "DİKKAT! <PKOD> <name>: net tutar eksi olamaz (<net>). Bordro yazılmadı."
QString negativeNetMessage(const MeetingPerson &person, Money net);

struct MakeRequest {
    MeetingRequest list;   ///< unit, month days, status, order; year and month are set by make()
    QString workingYear;   ///< PTANIM.CYIL
    int workingMonth = 0;  ///< the working context's month
    QDate today;           ///< the payroll's day (its month is the payroll month)
};

using payrollmake::Outcome;

struct MakeResult {
    Outcome outcome = Outcome::Refused;
    QString message;                 ///< what was shown for Refused/Failed
    int rows = 0;                    ///< result rows written (as many snapshots)
    LoadedMeeting loaded;            ///< as computed for the write (also for the document)
    std::vector<MeetingPay> pays;    ///< one per loaded.people
};

/// The list and its computation without writing ("compute"). Refused (with the message) for a
/// unit of another kind or unsound month days.
MakeResult prepare(db::Database &db, const MakeRequest &request);

/// "Bordro Yazdır": "Hesap Durumu" must be "Evet"; the working year must be today's year and
/// today's month the working month; no later month of the unit's payroll kind may be stored;
/// a posted month is made again only after a Yes; a negative net stops it naming the person.
/// Never throws for database errors: they come back as Failed.
MakeResult make(db::Database &db, WorkingContext &ctx, const MakeRequest &request, payrollmake::Questions &questions);

}  // namespace zeran::meeting
