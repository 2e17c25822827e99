// The meeting-fee and acting computations for one pay record with round rates, so every amount
// can be worked out by hand: coefficient 1,2, E.Y.M.G. 9.500 (E.Y.M.M. 11.400), side-payment
// coefficient 0,05, brackets 190.000 / 400.000 / 1.500.000 at 15 / 20 / 27 / 35 %, stamp tax
// 7,59 per mille.

#include "meetingfee.h"

#include <QtTest>

using namespace zeran;
using namespace zeran::meeting;

namespace {

// Each test builds a FeeRates from rates() and a MeetingInput from member() or
// actingCivilServant(), hands them to compute() with a unit kind letter and a month length, and
// compares MeetingPay fields with amounts worked out by hand. Expected amounts in the data tables
// are plain-text strings parsed with Money::parsePlain, so each row reads as written. Separate
// tests check garnishmentOnce both directly and through compute, and also cover actingPoints,
// checkMonthDays and modeOfUnitKind. The helpers return values, so one test function passes no
// state to the next.
Money m(const char *plain)
{
    return Money::parsePlain(QString::fromLatin1(plain)).value();
}

// The rates every test starts from; a test that needs other values copies the result and changes
// fields, as incomeTaxOfAFee does with ENCMECVOR and BASKAN.
FeeRates rates()
{
    FeeRates f;
    engine::PeriodRates &r = f.rates;
    r.KATSAYI = 1.2;
    r.EYMG = 9500;
    // Derived from EYMG and KATSAYI, so it keeps in step with them; the acting day amounts tested
    // below agree with 11.400, e.g. special service 30 % × 11.400 × 2,5 / 30 = 285.
    r.EYMM = engine::eymmAmount(r.EYMG, r.KATSAYI);
    r.YOD = 0.05;
    r.MYOI = 0.11;
    r.MYOP = 0.09;
    r.GSSI = 0.075;
    r.GSSP = 0.05;
    r.UST1 = m("190000");
    r.UST2 = m("400000");
    r.UST3 = m("1500000");
    r.UST4 = m("5300000");
    r.OR1 = 0.15;
    r.OR2 = 0.20;
    r.OR3 = 0.27;
    r.OR4 = 0.35;
    r.DVER = 0.00759;
    r.KAZVEROR = 1;  // the extra earnings' flat switch must not reach these fees
    // BASKAN is a month's amount split over the month's days (30.000 / 30 = 1.000 a day), ENCUMEN
    // is paid per meeting and MECLIS per month.
    f.BASKAN = m("30000");
    f.ENCUMEN = m("1000");
    f.MECLIS = m("10000");
    return f;
}

// A paid (DURUM 'E') record with the given session count; ZERAN empty by default, 'M' for a
// civil-servant member.
MeetingInput member(double sessions, QChar zeran = QChar())
{
    MeetingInput in;
    in.rec.OTURUM = sessions;
    in.rec.ZERAN = zeran;
    in.rec.DURUM = QLatin1Char('E');
    return in;
}

// A record for the acting kind 'K' with 2,5 days and fixed points; only GSSTUR changes between
// rows, 'E' with no premiums and '5' with premiums.
MeetingInput actingCivilServant(QChar gsstur)
{
    MeetingInput in;
    in.rec.OTURUM = 2.5;
    in.rec.GSSTUR = gsstur;
    in.rec.GOS = 1500;
    in.rec.EGOS = 600;
    in.rec.OHT = 30;
    in.rec.EKOD = 20;
    in.rec.YOP = 900;
    return in;
}

}  // namespace

class TestMeeting : public QObject {
    Q_OBJECT

private slots:
    // Each row runs compute() for one unit kind letter and checks the per-unit fee OTRUCR, the
    // total OTRTUT and the kind number that unitKindInfo reports.
    void feesByUnitKind_data()
    {
        QTest::addColumn<QChar>("mtur");
        QTest::addColumn<double>("sessions");
        QTest::addColumn<QChar>("zeran");
        QTest::addColumn<int>("monthDays");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("kind");
        // Committee: a member who is a civil servant gets half the fee.
        QTest::newRow("committee member M") << QChar('E') << 3.0 << QChar('M') << 30 << "500" << "1500" << 4;
        // Without ZERAN the full 1.000 is paid for each of the three meetings.
        QTest::newRow("committee member") << QChar('E') << 3.0 << QChar() << 30 << "1000" << "3000" << 4;
        // A fraction of a meeting is no meeting: nearest whole, halves to the even one.
        QTest::newRow("2,5 meetings are 2") << QChar('E') << 2.5 << QChar() << 30 << "1000" << "2000" << 4;
        QTest::newRow("3,5 meetings are 4") << QChar('E') << 3.5 << QChar() << 30 << "1000" << "4000" << 4;
        QTest::newRow("council, by month") << QChar('M') << 1.0 << QChar() << 30 << "10000" << "10000" << 5;
        QTest::newRow("extraordinary council: no fee") << QChar('O') << 2.0 << QChar() << 30 << "0" << "0" << 6;
        // BASKAN 30.000 over 30 days is 1.000 a day, and 10 days give 10.000.
        QTest::newRow("acting mayor, 10 of 30 days") << QChar('V') << 10.0 << QChar() << 30 << "1000" << "10000" << 7;
        // 30.000 / 31 = 967,7419…, rounded to 967,74 for the single day.
        QTest::newRow("acting mayor, 31-day month") << QChar('V') << 1.0 << QChar() << 31 << "967.74" << "967.74" << 7;
    }
    void feesByUnitKind()
    {
        QFETCH(QChar, mtur);
        QFETCH(double, sessions);
        QFETCH(QChar, zeran);
        QFETCH(int, monthDays);
        QFETCH(QString, fee);
        QFETCH(QString, total);
        QFETCH(int, kind);
        const MeetingPay p = compute(mtur, rates(), monthDays, member(sessions, zeran), false);
        QCOMPARE(p.OTRUCR, Money::parsePlain(fee).value());
        QCOMPARE(p.OTRTUT, Money::parsePlain(total).value());
        // No deduction touches these bases, so the gross total, the income-tax base GVMAT and the
        // stamp-tax base DVMAT all equal OTRTUT.
        QCOMPARE(p.GELTOP, p.OTRTUT);
        QCOMPARE(p.GVMAT, p.OTRTUT);
        QCOMPARE(p.DVMAT, p.OTRTUT);
        // unitKindInfo returns a pointer, and it is dereferenced here, so every letter in the
        // table must have an entry.
        QCOMPARE(int(unitKindInfo(mtur)->kind), kind);
    }

    void otherAmountIsPaidWithTheFee()
    {
        // KAZ1 is added to the fee and KES1 and KES2 are deductions: 3 × 500 + 250 = 1.750.
        MeetingInput in = member(3, QLatin1Char('M'));
        in.rec.KAZ1 = m("250");
        in.rec.KES1 = m("40");
        in.rec.KES2 = m("60");
        const MeetingPay p = compute(QLatin1Char('E'), rates(), 30, in, false);
        QCOMPARE(p.OTRTUT, m("1750"));
        QCOMPARE(p.GELVER, m("262.5"));  // 1.750 × 15 %
        QCOMPARE(p.DAMVER, m("13.28"));  // 13,2825
        // Deductions are 40 + 262,50 + 13,28 + 60 = 375,78, so NET comes to 1.750 − 375,78 =
        // 1.374,22.
        QCOMPARE(p.KESTOP, m("40") + m("262.5") + m("13.28") + m("60"));
        QCOMPARE(p.NET, p.GELTOP - p.KESTOP);
    }

    void incomeTaxOfAFee_data()
    {
        // Each row sets the base already taxed this year (earlierBase) and gives the tax expected
        // on a 10.000 fee; GVOR is the rate reached at the top of the fee.
        QTest::addColumn<QChar>("mtur");
        QTest::addColumn<int>("firstBracketOnly");
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<double>("rate");
        // Council fee 10.000.
        QTest::newRow("first bracket") << QChar('M') << 0 << "0" << "1500" << 0.15;
        // 185.000 + 10.000 crosses 190.000: 5.000 × 15 % = 750 plus 5.000 × 20 % = 1.000 makes
        // 1.750.
        QTest::newRow("crossing UST1 is split there") << QChar('M') << 0 << "185000" << "1750" << 0.20;
        QTest::newRow("beyond UST2: all at the third rate") << QChar('M') << 0 << "450000" << "2700" << 0.27;
        QTest::newRow("beyond UST3: all at the fourth rate") << QChar('M') << 0 << "1600000" << "3500" << 0.35;
        // With ENCMECVOR set, the council fee is taxed at OR1 however high the earlier base is:
        // 10.000 × 15 % = 1.500.
        QTest::newRow("first-bracket switch, whatever the earlier base") << QChar('M') << 1 << "1600000" << "1500" << 0.15;
        // The acting mayor is not a council or committee fee: the switch does not apply.
        QTest::newRow("switch does not reach the acting mayor") << QChar('V') << 1 << "450000" << "2700" << 0.27;
    }
    void incomeTaxOfAFee()
    {
        QFETCH(QChar, mtur);
        QFETCH(int, firstBracketOnly);
        QFETCH(QString, earlier);
        QFETCH(QString, tax);
        QFETCH(double, rate);
        FeeRates r = rates();
        r.ENCMECVOR = firstBracketOnly;
        // With BASKAN at 300.000, one acting-mayor day in a 30-day month also comes to 10.000, so
        // both kinds share the expected amounts.
        r.BASKAN = m("300000");  // 10.000 a day over 30 days
        MeetingInput in = member(1);
        in.earlierBase = Money::parsePlain(earlier).value();
        const MeetingPay p = compute(mtur, r, 30, in, false);
        QCOMPARE(p.OTRTUT, m("10000"));
        QCOMPARE(p.GELVER, Money::parsePlain(tax).value());
        QCOMPARE(p.GVOR, rate);
        // Stamp tax is 10.000 × 7,59 ‰ = 75,90 in every row.
        QCOMPARE(p.DAMVER, m("75.90"));
    }

    void actingAllowance_data()
    {
        QTest::addColumn<QChar>("gsstur");
        QTest::addColumn<QString>("myoi");
        QTest::addColumn<QString>("myop");
        QTest::addColumn<QString>("gssi");
        QTest::addColumn<QString>("gssp");
        QTest::addColumn<QString>("geltop");
        QTest::addColumn<QString>("gvmat");
        QTest::addColumn<QString>("gelver");
        QTest::addColumn<QString>("kestop");
        // Fund-member row: GELTOP is 50 + 20 + 285 + 190 + 3,75 = 548,75. The income-tax base of
        // 73,75 leaves out the 285 and the 190, so the tax is 73,75 × 15 % = 11,0625, rounded to
        // 11,06. Deductions are 11,06 + 4,17 = 15,23.
        QTest::addColumn<QString>("net");
        // 2,5 days: indicator 50,00, additional indicator 20,00, special service 285,00,
        // additional payment 190,00, side payment 3,75.
        QTest::newRow("fund member: no premiums") << QChar('E') << "0" << "0" << "0" << "0" << "548.75" << "73.75" << "11.06"
                                                  << "15.23" << "533.52";
        // Premiums on the special-service amount; the person's own shares leave the income-tax
        // base, the employer's leave the stamp-tax base.
        QTest::newRow("5510: premiums") << QChar('5') << "31.35" << "25.65" << "21.38" << "14.25" << "601.48" << "33.85"
                                        << "5.08" << "101.88" << "499.60";
    }
    void actingAllowance()
    {
        QFETCH(QChar, gsstur);
        const MeetingPay p = compute(QLatin1Char('K'), rates(), 30, actingCivilServant(gsstur), false);
        // These day amounts are the same for either GSSTUR; 190 agrees with 20 % of 11.400 for 2,5
        // / 30 days and 3,75 with 900 × 0,05 × 2,5 / 30.
        QCOMPARE(p.GOSTUT, m("50"));
        QCOMPARE(p.EGOSTUT, m("20"));
        QCOMPARE(p.OHTTUT, m("285"));
        QCOMPARE(p.EKTAZTUT, m("190"));
        QCOMPARE(p.YANODTUT, m("3.75"));
        QFETCH(QString, myoi);
        QFETCH(QString, myop);
        QFETCH(QString, gssi);
        QFETCH(QString, gssp);
        QFETCH(QString, geltop);
        QFETCH(QString, gvmat);
        QFETCH(QString, gelver);
        QFETCH(QString, kestop);
        QFETCH(QString, net);
        const auto v = [](const QString &t) { return Money::parsePlain(t).value(); };
        // With '5' the premiums are 285 × 11 % = 31,35, × 9 % = 25,65, × 7,5 % = 21,375 (rounded
        // to 21,38) and × 5 % = 14,25. MYOI and GSSI (52,73) raise GELTOP from 548,75 to 601,48.
        // MYOP and GSSP (39,90) lower the income-tax base from 73,75 to 33,85.
        QCOMPARE(p.MYOI, v(myoi));
        QCOMPARE(p.MYOP, v(myop));
        QCOMPARE(p.GSSI, v(gssi));
        QCOMPARE(p.GSSP, v(gssp));
        QCOMPARE(p.GELTOP, v(geltop));
        QCOMPARE(p.GVMAT, v(gvmat));
        QCOMPARE(p.GELVER, v(gelver));
        // Taking MYOI and GSSI off GELTOP gives 548,75 in both rows, so DAMVER is 548,75 × 7,59 ‰
        // = 4,165, rounded to 4,17.
        QCOMPARE(p.DVMAT, v(geltop) - v(myoi) - v(gssi));
        QCOMPARE(p.DAMVER, m("4.17"));
        // For '5' the deductions are 5,08 + 4,17 plus all four premiums (92,63), which is 101,88,
        // and NET is 601,48 − 101,88 = 499,60.
        QCOMPARE(p.KESTOP, v(kestop));
        QCOMPARE(p.NET, v(net));
        // Acting pay withholds no garnishment and pays no "Diğer".
        QCOMPARE(p.ICRA, Money());
        QCOMPARE(p.OTRTUT, Money());
    }

    void garnishmentOnceAMonth_data()
    {
        // paid is what the order has had withheld in total; other is what other payrolls withheld
        // from it this month.
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("expected");
        // Orders of 10.000 with a running instalment of 300.
        QTest::newRow("nothing withheld yet") << "0" << "0" << true << "300";
        QTest::newRow("another payroll withheld it") << "300" << "300" << true << "0";
        QTest::newRow("another payroll withheld part") << "100" << "100" << true << "200";
        // Having 500 withheld elsewhere already exceeds the 300 instalment, so nothing more is
        // withheld, and the amount never goes below zero.
        QTest::newRow("more than the instalment elsewhere") << "500" << "500" << false << "0";
        // Automatic capping limits the instalment to what is left of the order: 10.000 − 9.900 =
        // 100.
        QTest::newRow("capped by what remains") << "9900" << "0" << true << "100";
        QTest::newRow("not capped without automatic capping") << "9900" << "0" << false << "300";
        // Remaining 10.000 − 9.800 = 200, and this month's instalment left is 300 − 100 = 200, so
        // 200 is withheld.
        QTest::newRow("remaining and this month's part") << "9800" << "100" << true << "200";
    }
    void garnishmentOnceAMonth()
    {
        QFETCH(QString, paid);
        QFETCH(QString, other);
        QFETCH(bool, automatic);
        QFETCH(QString, expected);
        GarnishmentState g;
        g.ledger = {m("10000"), m("300")};
        g.paid = Money::parsePlain(paid).value();
        g.withheldThisMonth = Money::parsePlain(other).value();
        QCOMPARE(garnishmentOnce(g, automatic), Money::parsePlain(expected).value());
        MeetingInput in = member(1);
        in.icra = g;
        // Passed through compute for a council record, the same state must give the same ICRA as
        // the helper.
        QCOMPARE(compute(QLatin1Char('M'), rates(), 30, in, automatic).ICRA, Money::parsePlain(expected).value());
    }

    void actingPointsFromTheHomeRecord_data()
    {
        QTest::addColumn<int>("homeOht");
        QTest::addColumn<int>("postOht");
        QTest::addColumn<int>("expected");
        // OHT is the post's excess over the home record (40 − 20 = 20). It is zero when the post
        // pays less or nothing, and it is the post's whole value when the home record has none.
        QTest::newRow("post pays more") << 20 << 40 << 20;
        QTest::newRow("post pays less") << 20 << 10 << 0;
        QTest::newRow("post pays nothing") << 20 << 0 << 0;
        QTest::newRow("no home record") << 0 << 40 << 40;
    }
    void actingPointsFromTheHomeRecord()
    {
        QFETCH(int, homeOht);
        QFETCH(int, postOht);
        QFETCH(int, expected);
        // The fields go GOS, EGOS, OHT, EKOD, YOP. GOS and EGOS come from the post as they are.
        // EKOD and YOP are the post's less the home record's: 30 − 10 = 20 and 700 − 500 = 200.
        const PostPoints home{1000, 0, homeOht, 10, 500};
        const PostPoints post{1500, 600, postOht, 30, 700};
        const PostPoints p = actingPoints(home, post);
        QCOMPARE(p.OHT, expected);
        QCOMPARE(p.GOS, 1500);
        QCOMPARE(p.EGOS, 600);
        QCOMPARE(p.EKOD, 20);
        QCOMPARE(p.YOP, 200);
    }

    void monthDays()
    {
        // checkMonthDays returns a value for a refused length outside 1..31 and returns nothing
        // for a valid one.
        QVERIFY(checkMonthDays(0).has_value());
        QVERIFY(checkMonthDays(32).has_value());
        QVERIFY(!checkMonthDays(1).has_value());
        QVERIFY(!checkMonthDays(31).has_value());
        QCOMPARE(modeOfUnitKind(QLatin1Char('O')), std::optional<Mode>(Mode::Council));
        QCOMPARE(modeOfUnitKind(QLatin1Char('K')), std::optional<Mode>(Mode::Acting));
        // 'N' maps to no mode, so callers of modeOfUnitKind must handle an empty result.
        QVERIFY(!modeOfUnitKind(QLatin1Char('N')).has_value());
    }
};

QTEST_APPLESS_MAIN(TestMeeting)
#include "tst_meeting.moc"
