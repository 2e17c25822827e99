#pragma once
// The meeting-fee and acting payrolls: council ("M"), committee ("E") and extraordinary
// council ("O") meeting fees, the acting mayor's daily fee ("V") and the acting allowance of
// civil servants who stand in for another post ("K"). What each unit kind pays, how one pay
// record is computed, and the rows such a payroll stores. Pure: plain inputs in, amounts out.

#include "payrollkind.h"
#include "payrollrun.h"
#include "personinput.h"
#include "resultlayout.h"
#include "stages.h"

#include <QChar>
#include <QString>

#include <optional>
#include <vector>

namespace zeran::meeting {

/// The three ways the screen is opened from the main menu.
enum class Mode {
    Council,      ///< "Encümen-Meclis Bordrosu": units of kind "M", "E", "O"
    ActingMayor,  ///< "Başkan Vekalet Bordrosu": kind "V"
    Acting,       ///< "Zeran Vekalet Bordrosu": kind "K"
};

/// The unit kinds (BIRIM.MTUR) a mode lists.
QList<QChar> unitKindsOf(Mode mode);
/// The mode whose units have kind `mtur`; nullopt for a salary or unknown kind.
std::optional<Mode> modeOfUnitKind(QChar mtur);
/// "council", "acting-mayor", "acting" (the command line's words).
QString modeName(Mode mode);

/// What follows from a unit's kind.
struct UnitKindInfo {
    QChar MTUR;
    results::PayrollKind kind;  ///< TUR of the rows stored
    QString auditModule;        ///< IZLEM module
    QString title;              ///< document title
    QString countCaption;       ///< document column of OTURUM
    QString feeCaption;         ///< document column of OTRUCR
    QString gridCount;          ///< grid caption of OTURUM
    QString gridFee;            ///< grid caption of OTRUCR
    QString postingKind;        ///< posting kind code (the payroll kind)
};
/// nullopt for a kind that is no meeting-fee or acting unit.
std::optional<UnitKindInfo> unitKindInfo(QChar mtur);

/// The rates this payroll reads: the legal and tax rates of the working half-year as the
/// engine holds them, and the fees of the tax-rate row.
struct FeeRates {
    engine::PeriodRates rates;  ///< KATSAYI, EYMM, YOD, premium rates, brackets, DVER
    Money BASKAN, ENCUMEN, MECLIS;
    int ENCMECVOR = 0;          ///< 1: meeting fees taxed at the first bracket's rate
};

inline constexpr const char *kRatesWarning = "Dikkat Kanuni Oranları Kontrol Etmelisiniz";
inline constexpr const char *kMonthDaysRange = "DİKKAT! Ay gün sayısı 1 ile 31 arasında olmalıdır.";

/// The fee per meeting or day of a unit kind, rounded to the kuruş: "M" MECLIS, "E" ENCUMEN,
/// "V" BASKAN ÷ the month days; any other kind has no fee (only "Diğer" is paid). Month days
/// outside 1–31 are refused by checkMonthDays before this is asked.
Money feeOf(QChar mtur, const FeeRates &rates, int monthDays);
/// The refusal of a month-days number, or nullopt when it is 1–31.
std::optional<QString> checkMonthDays(int monthDays);

/// A count typed by the clerk (meetings, months or days): "2,5" or "2.5", 0 to `max`; blank is
/// 0; nullopt for anything else.
std::optional<double> readCount(const QString &typed, double max);

/// The pay-record values the payroll reads.
struct MeetingRecord {
    int PKAYNO = 0, BKOD = 0, PKOD = 0, UKOD = 0;
    QChar DURUM, ZERAN, GSSTUR, MHAL, ESI;
    double OTURUM = 0;  ///< meetings, months or days as typed (FLOAT)
    Money KAZ1;         ///< "Diğer"
    Money KES1, KES2;   ///< "Yemek Kes.", "Kişi Borcu"
    int GOS = 0, EGOS = 0, OHT = 0, EKOD = 0, YOP = 0;  ///< acting civil servants
};

/// The person's garnishments as this payroll sees them.
struct GarnishmentState {
    engine::DebtTotals ledger;  ///< the ICRA orders
    Money paid;                 ///< Σ ICRA of every stored row except the ones this payroll replaces
    Money withheldThisMonth;    ///< Σ ICRA of the person's other rows of this month
};

struct MeetingInput {
    MeetingRecord rec;
    Money earlierBase;  ///< Σ VERMAT of the year to this month, without the rows replaced
    GarnishmentState icra;
};

/// One person's payroll.
struct MeetingPay {
    int meetings = 0;   ///< n: OTURUM as a whole number (meeting-fee modes)
    Money OTRUCR;       ///< fee per meeting or day (four decimals: a committee member's half)
    Money OTRTUT;       ///< the meetings or days plus "Diğer"
    Money GOSTUT, EGOSTUT, OHTTUT, EKTAZTUT, YANODTUT;  ///< acting civil servants
    Money MYOI, MYOP, GSSI, GSSP;
    Money GELTOP, GVMAT;
    double GVOR = 0;    ///< marginal income-tax rate, fraction
    Money GELVER, DVMAT, DAMVER, ICRA, KES1, KES2, KAZ1, KESTOP, NET;
};

/// The income tax of base M with the earlier base P: the tariff on the cumulative base
/// (each bracket's part at its rate), or M × OR1 when `flat`.
engine::BracketTax incomeTax(const engine::PeriodRates &rates, Money M, Money P, bool flat);

/// The month's garnishment instalment once across the person's payrolls: the running orders'
/// instalments less what this month's other rows already withheld, never below 0 and, with
/// automatic capping, never more than what remains of the orders.
Money garnishmentOnce(const GarnishmentState &state, bool automaticCap);

/// Meeting-fee modes (council, committee, extraordinary council, acting mayor). `fee` is
/// feeOf(); a committee member who is a civil servant (ZERAN "M") gets half of it.
MeetingPay computeFee(QChar mtur, const FeeRates &rates, Money fee, const MeetingInput &in, bool automaticCap);

/// Acting civil servants: the post's points for the days acted; premiums for 5510 staff.
MeetingPay computeActing(const FeeRates &rates, const MeetingInput &in);

/// Either of the two by the unit's kind.
MeetingPay compute(QChar mtur, const FeeRates &rates, int monthDays, const MeetingInput &in, bool automaticCap);

/// The payroll's totals (the document footer).
struct Totals {
    Money KAZ1, OTRTUT, GOSTUT, EGOSTUT, OHTTUT, EKTAZTUT, YANODTUT, MYOI, MYOP, GSSI, GSSP;
    Money GELTOP, GVMAT, DVMAT, GELVER, DAMVER, KESTOP, NET, ICRA, KES1, KES2;
};
Totals totalsOf(const std::vector<MeetingPay> &pays);

/// The stored rows of one person: the ZERMAAS row holds only what this payroll computes
/// (GELVERKES and DAMVERKES equal the taxes), the ZERARSIV row only the keys, title and family
/// codes.
results::ResultRow resultRow(QChar mtur, const QString &year, int month, const MeetingRecord &rec,
                             const MeetingPay &pay, const QDate &today);
results::SnapshotRow snapshotRow(QChar mtur, const QString &year, int month, const MeetingRecord &rec);

// ---- Acting civil-servant records ----------------------------------------------------------

/// The points of a post.
struct PostPoints {
    int GOS = 0, EGOS = 0, OHT = 0, EKOD = 0, YOP = 0;
    friend bool operator==(const PostPoints &, const PostPoints &) = default;
};

/// The acting record's points when standing in for `post`: the post's indicators, and its
/// allowance points less what the acting person's own (home) record already pays, never
/// below 0. Always from the home record, so choosing the same post again gives the same.
PostPoints actingPoints(const PostPoints &home, const PostPoints &post);

}  // namespace zeran::meeting
