/*
 * Computes one person's meeting-fee or acting pay, maps unit kinds to screen modes and captions,
 * and builds the stored rows. compute picks the branch by unit kind. "K" goes to computeActing,
 * which derives amounts from the post's points and the days acted. Every other kind goes to
 * computeFee, which multiplies a fee from feeOf by the meeting count. Both branches share
 * incomeTax, and totalsOf, resultRow and snapshotRow consume the resulting MeetingPay. Every
 * function here reads only its arguments.
 */
#include "meetingfee.h"

#include "ratemath.h"
#include "stages.h"

#include <algorithm>
#include <cmath>

namespace zeran::meeting {

namespace {

bool is(QChar c, char x)
{
    return c == QLatin1Char(x);
}

Money positive(Money m)
{
    // Clamps a negative amount to zero, used for the acting income-tax base.
    return m.isNegative() ? Money() : m;
}

/// A count as typed (FLOAT) as an amount: 2.5 days is 2.5000.
Money countAmount(double count)
{
    return Money::fromDbDouble(count);
}

}  // namespace

QList<QChar> unitKindsOf(Mode mode)
{
    switch (mode) {
    case Mode::Council:
        // Each unit kind belongs to exactly one mode, so modeOfUnitKind's first match is the only
        // match.
        return {QLatin1Char('M'), QLatin1Char('E'), QLatin1Char('O')};
    case Mode::ActingMayor:
        return {QLatin1Char('V')};
    case Mode::Acting:
        return {QLatin1Char('K')};
    }
    return {};
}

std::optional<Mode> modeOfUnitKind(QChar mtur)
{
    // The modes are tried in this order, and a kind that no mode lists gives nullopt.
    for (Mode m : {Mode::Council, Mode::ActingMayor, Mode::Acting})
        if (unitKindsOf(m).contains(mtur))
            return m;
    return std::nullopt;
}

QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Council:
        return QStringLiteral("council");
    case Mode::ActingMayor:
        return QStringLiteral("acting-mayor");
    case Mode::Acting:
        return QStringLiteral("acting");
    }
    return {};
}

std::optional<UnitKindInfo> unitKindInfo(QChar mtur)
{
    const auto info = [mtur](results::PayrollKind kind, const char *audit, const char *title, const char *count,
                             const char *fee, const char *gridCount, const char *gridFee) {
        return UnitKindInfo{mtur,
                            kind,
                            QString::fromUtf8(audit),
                            QString::fromUtf8(title),
                            QString::fromUtf8(count),
                            QString::fromUtf8(fee),
                            QString::fromUtf8(gridCount),
                            QString::fromUtf8(gridFee),
                            results::kindCode(kind)};
    };
    using K = results::PayrollKind;
    // "V" and "K" both store rows of the Acting payroll kind and differ only in titles and
    // captions.
    switch (mtur.unicode()) {
    case 'E':
        return info(K::Committee, "ENCÜMEN", "Encümen Huzur Hakkı Bordrosu", "Toplantı Sayısı", "Ücreti", "Sayı",
                    "Ücreti");
    case 'M':
        return info(K::Council, "MECLİS", "Meclis Oturum Ücretleri Bordrosu", "Ay", "Ücreti", "Ay", "Ücreti");
    case 'O':
        return info(K::ExtraordinaryCouncil, "OL.MECLİS", "MECLİS ÜYESİ HUZUR HAKKI  BORDROSU", "Oturum Sayısı",
                    "Oturum Ücreti", "Sayı", "Ücreti");
    case 'V':
        return info(K::Acting, "VEKALET", "Başkan Vekalet Ücreti", "Gün Sayısı", "Günlük Ücret", "Gün Say",
                    "Gün.Ücreti");
    case 'K':
        return info(K::Acting, "VEKALET", "Zeran Vekalet Ücreti", "Gün Sayısı", "Günlük Ücret", "Gün", "Gün.Ücreti");
    default:
        return std::nullopt;
    }
}

std::optional<QString> checkMonthDays(int monthDays)
{
    // Zero is refused here because feeOf divides BASKAN by the month days for "V".
    if (monthDays < 1 || monthDays > 31)
        return QString::fromUtf8(kMonthDaysRange);
    return std::nullopt;
}

std::optional<double> readCount(const QString &typed, double max)
{
    QString t = typed.trimmed();
    if (t.isEmpty())
        return 0.0;
    // A decimal comma becomes a point, so "2,5" reads as 2.5, while a grouped "1.234,5" becomes
    // "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    // Negative values, values over `max` and unparsable text all give nullopt, unlike blank text,
    // which gives 0.
    if (!ok || d < 0 || d > max)
        return std::nullopt;
    return d;
}

Money feeOf(QChar mtur, const FeeRates &rates, int monthDays)
{
    if (is(mtur, 'M'))
        return rates.MECLIS.yuvarla1();
    if (is(mtur, 'E'))
        return rates.ENCUMEN.yuvarla1();
    // The monthDays > 0 guard keeps a zero divisor out. "O", "K" and an unguarded "V" all get a
    // zero fee.
    if (is(mtur, 'V') && monthDays > 0)
        return rates.BASKAN.divInt(monthDays).yuvarla1();
    return Money();
}

engine::BracketTax incomeTax(const engine::PeriodRates &rates, Money M, Money P, bool flat)
{
    // The engine's tariff; its own flat switch for extra earnings does not govern these fees.
    engine::PeriodRates r = rates;
    // Zeroing KAZVEROR on a copy leaves the caller's rates untouched, and only the `flat` argument
    // decides the first-bracket rate.
    r.KAZVEROR = 0;
    return engine::gelirvergisi(r, M, P, flat);
}

Money garnishmentOnce(const GarnishmentState &state, bool automaticCap)
{
    return engine::cappedInstalment(state.ledger, state.paid, automaticCap, state.withheldThisMonth);
}

MeetingPay computeFee(QChar mtur, const FeeRates &rates, Money fee, const MeetingInput &in, bool automaticCap)
{
    const MeetingRecord &r = in.rec;
    MeetingPay p;
    // Whole meetings: the nearest whole number, halves to the even one (2.5 is 2).
    p.meetings = int(std::nearbyint(r.OTURUM));
    Money f = fee;
    // A civil-servant committee member (ZERAN "M") is paid half; for example, a fee of 1000.00
    // gives 500.00 per meeting.
    if (is(mtur, 'E') && is(r.ZERAN, 'M'))
        f = fee.divInt(2);
    p.OTRUCR = f;
    p.KAZ1 = r.KAZ1;
    // Three meetings at 500.00 with 200.00 "Diğer" give 1700.00. The same amount is the gross and
    // both tax bases.
    p.OTRTUT = (r.KAZ1 + f.mul(p.meetings)).yuvarla1();
    p.GELTOP = p.OTRTUT;
    p.GVMAT = p.OTRTUT;
    p.DVMAT = p.OTRTUT;
    // The first-bracket switch is the council and committee fees' own.
    const bool flat = rates.ENCMECVOR == 1 && (is(mtur, 'E') || is(mtur, 'M') || is(mtur, 'O'));
    const engine::BracketTax tax = incomeTax(rates.rates, p.GVMAT, in.earlierBase, flat);
    p.GELVER = tax.tax.yuvarla1();
    p.GVOR = tax.rate;
    p.DAMVER = engine::applyRate(p.DVMAT, rates.rates.DVER).yuvarla1();
    p.ICRA = garnishmentOnce(in.icra, automaticCap);
    p.KES1 = r.KES1;
    p.KES2 = r.KES2;
    // The garnishment and both typed deductions are withheld here. The acting branch leaves ICRA,
    // KES1 and KES2 at zero.
    p.KESTOP = p.KES1 + p.GELVER + p.DAMVER + p.KES2 + p.ICRA;
    p.NET = p.GELTOP - p.KESTOP;
    return p;
}

MeetingPay computeActing(const FeeRates &fr, const MeetingInput &in)
{
    const engine::PeriodRates &R = fr.rates;
    const MeetingRecord &r = in.rec;
    const Money d = countAmount(r.OTURUM);
    MeetingPay p;
    // Each amount as one exact product of the day count, rounded once, then to the kuruş.
    p.GOSTUT = engine::applyRateDiv(d.mul(r.GOS), R.KATSAYI, 90).yuvarla1();
    p.EGOSTUT = engine::applyRateDiv(d.mul(r.EGOS), R.KATSAYI, 90).yuvarla1();
    p.OHTTUT = R.EYMM.mulRatio(d.mul(r.OHT), Money::fromUnits(3000)).yuvarla1();
    p.EKTAZTUT = R.EYMM.mulRatio(d.mul(r.EKOD), Money::fromUnits(3000)).yuvarla1();
    p.YANODTUT = engine::applyRateDiv(d.mul(r.YOP), R.YOD, 30).yuvarla1();
    p.OTRUCR = Money();
    // Premiums are only computed for GSSTUR "5", on the special-service allowance OHTTUT alone.
    // For other staff they stay zero.
    if (is(r.GSSTUR, '5')) {
        p.MYOI = engine::applyRate(p.OHTTUT, R.MYOI).yuvarla1();
        p.MYOP = engine::applyRate(p.OHTTUT, R.MYOP).yuvarla1();
        p.GSSI = engine::applyRate(p.OHTTUT, R.GSSI).yuvarla1();
        p.GSSP = engine::applyRate(p.OHTTUT, R.GSSP).yuvarla1();
    }
    // The gross includes the employer shares MYOI and GSSI, and the employee shares are not added.
    p.GELTOP = p.GOSTUT + p.EGOSTUT + p.OHTTUT + p.EKTAZTUT + p.YANODTUT + p.MYOI + p.GSSI;
    // The person's own premium shares are not taxed, as in the monthly base.
    p.GVMAT = positive(p.YANODTUT + p.GOSTUT + p.EGOSTUT - p.MYOP - p.GSSP);
    const engine::BracketTax tax = incomeTax(R, p.GVMAT, in.earlierBase, false);
    p.GELVER = tax.tax.yuvarla1();
    p.GVOR = tax.rate;
    // The employer's premium shares pass through the gross but are not the person's income.
    p.DVMAT = p.GELTOP - p.MYOI - p.GSSI;
    p.DAMVER = engine::applyRate(p.DVMAT, R.DVER).yuvarla1();
    // Both premium shares are deducted, so the employer shares added to the gross cancel out of
    // NET.
    p.KESTOP = p.GELVER + p.DAMVER + p.MYOI + p.GSSI + p.MYOP + p.GSSP;
    p.NET = p.GELTOP - p.KESTOP;
    p.OTRTUT = Money();
    return p;
}

MeetingPay compute(QChar mtur, const FeeRates &rates, int monthDays, const MeetingInput &in, bool automaticCap)
{
    if (is(mtur, 'K'))
        return computeActing(rates, in);
    // For "O" feeOf gives zero, so only KAZ1 counts toward OTRTUT.
    return computeFee(mtur, rates, feeOf(mtur, rates, monthDays), in, automaticCap);
}

Totals totalsOf(const std::vector<MeetingPay> &pays)
{
    // Sums field by field, so an empty list gives all-zero totals. OTRUCR, meetings and GVOR are
    // not totalled.
    Totals t;
    for (const MeetingPay &p : pays) {
        t.KAZ1 += p.KAZ1;
        t.OTRTUT += p.OTRTUT;
        t.GOSTUT += p.GOSTUT;
        t.EGOSTUT += p.EGOSTUT;
        t.OHTTUT += p.OHTTUT;
        t.EKTAZTUT += p.EKTAZTUT;
        t.YANODTUT += p.YANODTUT;
        t.MYOI += p.MYOI;
        t.MYOP += p.MYOP;
        t.GSSI += p.GSSI;
        t.GSSP += p.GSSP;
        t.GELTOP += p.GELTOP;
        t.GVMAT += p.GVMAT;
        t.DVMAT += p.DVMAT;
        t.GELVER += p.GELVER;
        t.DAMVER += p.DAMVER;
        t.KESTOP += p.KESTOP;
        t.NET += p.NET;
        t.ICRA += p.ICRA;
        t.KES1 += p.KES1;
        t.KES2 += p.KES2;
    }
    return t;
}

results::ResultRow resultRow(QChar mtur, const QString &year, int month, const MeetingRecord &rec,
                             const MeetingPay &pay, const QDate &today)
{
    // Dereferenced unchecked: `mtur` must be a kind unitKindInfo knows, as readMeetingUnit ensures
    // for loaded units.
    const UnitKindInfo info = *unitKindInfo(mtur);
    results::ResultRow row;
    row.key = {rec.PKAYNO, rec.BKOD, rec.PKOD, info.kind, year, month};
    row.OTURUM = countAmount(rec.OTURUM);
    row.GELTOP = pay.GELTOP;
    row.VERMAT = pay.GVMAT;
    row.VEROR = pay.GVOR;
    row.GELVER = pay.GELVER;
    row.DVMAT = pay.DVMAT;
    row.DAMVER = pay.DAMVER;
    // With no other deductions here, the withheld taxes equal the computed ones.
    row.GELVERKES = pay.GELVER;
    row.DAMVERKES = pay.DAMVER;
    row.KESTOP = pay.KESTOP;
    row.MAAS = pay.NET;
    row.ACIKKES = Money();
    // The acting branch fills the point amounts and premiums. The fee branch fills the fee,
    // garnishment and typed deduction and earning columns, so each leaves the other's columns
    // unset.
    if (is(mtur, 'K')) {
        row.AYTUT = pay.GOSTUT;
        row.EGOSTUT = pay.EGOSTUT;
        row.OZHIZTAZ = pay.OHTTUT;
        row.EKTAZ = pay.EKTAZTUT;
        row.YANOD = pay.YANODTUT;
        row.MYOI = pay.MYOI;
        row.MYOP = pay.MYOP;
        row.GSSI = pay.GSSI;
        row.GSSP = pay.GSSP;
    } else {
        // The column keeps two decimals; a committee member's half fee is shown to the kuruş.
        row.OTRUCR = pay.OTRUCR.yuvarla1();
        row.ICRA = pay.ICRA;
        row.KES[0] = pay.KES1;
        row.KES[1] = pay.KES2;
        row.KAZ[0] = pay.KAZ1;
    }
    row.TAR = today;
    return row;
}

results::SnapshotRow snapshotRow(QChar mtur, const QString &year, int month, const MeetingRecord &rec)
{
    results::SnapshotRow s;
    s.key = {rec.PKAYNO, rec.BKOD, rec.PKOD, unitKindInfo(mtur)->kind, year, month};
    s.UKOD = rec.UKOD;
    // A null QChar becomes an empty string rather than a one-character string.
    s.MHAL = rec.MHAL.isNull() ? QString() : QString(rec.MHAL);
    s.ESI = rec.ESI.isNull() ? QString() : QString(rec.ESI);
    return s;
}

PostPoints actingPoints(const PostPoints &home, const PostPoints &post)
{
    const auto over = [](int postValue, int own) { return std::max(0, postValue - own); };
    PostPoints p;
    p.GOS = post.GOS;
    p.EGOS = post.EGOS;
    // An allowance is paid only above the home record's own. For example, a post OHT of 40 with a
    // home OHT of 25 gives 15, and a home OHT of 50 gives 0. A post value of 0 stays 0.
    p.OHT = post.OHT > 0 ? over(post.OHT, home.OHT) : 0;
    p.EKOD = post.EKOD > 0 ? over(post.EKOD, home.EKOD) : 0;
    p.YOP = post.YOP > 0 ? over(post.YOP, home.YOP) : 0;
    return p;
}

}  // namespace zeran::meeting
