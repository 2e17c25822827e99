#pragma once
// Loading a meeting-fee or acting payroll: the unit and its kind, the working half-year's
// rates and fees, the unit's pay records with the person's name and title, each person's
// earlier income-tax base without the rows this payroll replaces, and the garnishment state
// (the ledger, what was deducted before, what this month's other payrolls withheld). A fixed
// number of statements whatever the number of people; nothing is written.

#include "database.h"
#include "meetingfee.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace zeran::meeting {

/// A unit of one of the meeting-fee or acting kinds.
struct MeetingUnit {
    int BKOD = 0;
    QString BIRIM;
    QChar MTUR;
    QString TAS, TUN, SAS, SUN, IAS, IUN;  ///< the three signatories
};

/// The unit `bkod` when it is one of this system's units of a meeting-fee or acting kind.
std::optional<MeetingUnit> readMeetingUnit(const db::Database &db, int bkod);

/// "Hesap Durumu".
enum class StatusFilter { All, Paid, NotPaid };
/// "Sıralama".
enum class Order { Code, Name };

struct MeetingRequest {
    int unit = 0;                 ///< BKOD
    QString year;                 ///< the working year (PTANIM.CYIL)
    int month = 0;                ///< the payroll month (1–12)
    int monthDays = 30;           ///< the acting mayor's month days
    StatusFilter status = StatusFilter::Paid;
    Order order = Order::Code;
};

/// One listed pay record with what the grid and the documents show beside it.
struct MeetingPerson {
    MeetingInput input;
    QString ADI, SOYADI, UNVAN, TCKNO, EMSNO;
};

struct LoadedMeeting {
    MeetingUnit unit;
    UnitKindInfo kind;
    FeeRates rates;
    Money fee;                   ///< the fee per meeting or day of the unit's kind
    bool automaticCap = false;   ///< PTANIM.MKESDUR 'O'
    QStringList warnings;        ///< "Dikkat Kanuni Oranları Kontrol Etmelisiniz" when KATSAYI is 0
    QString year;
    int month = 0;
    int monthDays = 30;
    std::vector<MeetingPerson> people;  ///< in the list's order
};

/// Thrown for a unit that is not a meeting-fee or acting unit, or bad month days.
class MeetingRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Loads the payroll of the request. Throws MeetingRefused and db::DbError.
LoadedMeeting loadMeeting(db::Database &db, const MeetingRequest &request);

/// HESAPLA for every listed person, in order.
std::vector<MeetingPay> computeAll(const LoadedMeeting &loaded);

/// The rows as the JSON of "zeran-cli payroll compute", OTURUM and OTRUCR after the monthly
/// columns.
QByteArray rowsJson(const std::vector<results::ResultRow> &rows);

}  // namespace zeran::meeting
