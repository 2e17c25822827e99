// "ENCÜMEN / MECLİS BORDROSU" and "VEKALET MAAŞLARI" offscreen on the demo institution (council
// unit 4, committee unit 5, acting unit 6): the units and captions of each mode, grid edits
// stored on the pay record, "Bordro Yazdır" and its refusals, "Sil" of an acting record, the
// posting's kind, and the stood-in person chosen twice giving the same points.

#include "actingrecorddialog.h"
#include "clock.h"
#include "demo.h"
#include "meetingscreen.h"
#include "session.h"
#include "testsupport.h"
#include "uitest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace zeran;
using namespace zeran::meeting;
using namespace zeran::meeting::ui;

namespace {

// Unit codes of the demo institution for the council, the committee and the acting unit.
// chooseUnit and the database checks find units by these codes, so they must match what
// fillDemoInstitution writes.
constexpr int kCouncil = 4, kCommittee = 5, kActing = 6;

// Each test builds its own Desk: a fresh database holding the 2026 demo institution, and a session
// fixed to March 2026. Its openers write every call into the vectors below instead of opening a
// window, so a test can check afterwards what the screen asked for. No state is shared between
// tests.
struct Desk {
    Desk()
    {
        // The main database must be open before fillDemoInstitution, because the demo writes into
        // s.main().
        s.openMain(fresh.params);
        demo::fillDemoInstitution(s.main(), {2026});
        s.ctx.CYIL = QStringLiteral("2026");
        s.ctx.AY = 3;
        s.ctx.KULNO = 1;
        // The session date and the test clock are both set to 15 March 2026. The period label
        // check expects "15 MART 2026 PAZAR", so changing either date breaks that check.
        s.ctx.today = QDate(2026, 3, 15);
        s.ctx.IZL = s.ctx.UDUR = QStringLiteral("E");
        s.ctx.userName = QStringLiteral("TEST");
        clock::setToday(QDate(2026, 3, 15));
    }
    int rows(const char *tur, int unit)
    {
        // Counts the pay rows of March 2026 for one kind code and unit. Printing the payroll
        // should leave zero rows when it is refused and one row per person when it succeeds.
        return s.main()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ZERMAAS WHERE YIL='2026' AND AY=3 AND TUR=:T AND BKOD=:B"),
                    {{QStringLiteral("T"), QString::fromLatin1(tur)}, {QStringLiteral("B"), unit}})
            .toInt();
    }
    QVariant column(const char *name, int pkayno, int bkod)
    {
        // The column name goes straight into the SQL text, so only constant names from the tests
        // may be passed. A missing row gives an invalid QVariant, which the delete check relies
        // on.
        return s.main().scalar(QStringLiteral("SELECT %1 FROM ZERBORBIL WHERE PKAYNO=:P AND BKOD=:B").arg(QLatin1String(name)),
                               {{QStringLiteral("P"), pkayno}, {QStringLiteral("B"), bkod}});
    }

    Openers openers()
    {
        // Every callback captures this, so the Desk must outlive any screen built from these
        // openers. record and choosePrinter return whatever recordAnswer and printerAnswer hold
        // when they are called, so a test sets those before it acts.
        Openers o;
        o.cash = [this](QWidget *, const CashOpening &c) { cash.push_back(c); };
        o.summary = [this](QWidget *, int unit) { summaries.push_back(unit); };
        o.record = [this](QWidget *, int unit, std::optional<int> pk) -> std::optional<int> {
            // A call without a primary key is logged as 0, so "add" and "change" can be told apart
            // in records.
            records.emplace_back(unit, pk.value_or(0));
            return recordAnswer;
        };
        o.choosePrinter = [this](QWidget *, QPrinter &) { return printerAnswer; };
        o.preview = [this](QWidget *, QPrinter &, const report::Document &d) { previewed << d.title; };
        return o;
    }

    // fresh is declared before s, so the database exists before the session and is destroyed after
    // it.
    test::FreshDatabase fresh;
    Session s;
    test::ScriptedPrompter p;
    std::vector<CashOpening> cash;
    std::vector<int> summaries;
    std::vector<std::pair<int, int>> records;
    // Left empty, the record opener reports that the dialog gave no record.
    std::optional<int> recordAnswer;
    // By default the printer dialog counts as cancelled; a test must set this to true to get a
    // print.
    bool printerAnswer = false;
    QStringList previewed;
};

void chooseUnit(MeetingScreen &screen, int bkod)
{
    // Selects the unit by its item data. If the unit is not in the list, findData returns -1 and
    // the selection is cleared; nothing fails at this point.
    screen.unitBox()->setCurrentIndex(screen.unitBox()->findData(bkod));
}

}  // namespace

class TestMeetingScreen : public QObject {
    Q_OBJECT

private slots:
    void unitsAndCaptionsOfEachMode()
    {
        Desk d;
        MeetingScreen council(nullptr, d.s, d.p, Mode::Council, d.openers());
        QCOMPARE(council.windowTitle(), QString::fromUtf8(kScreenTitle));
        QCOMPARE(council.unitBox()->count(), 2);  // council and committee; no "Tümü"
        QVERIFY(council.unitBox()->findData(kCouncil) >= 0 && council.unitBox()->findData(kCommittee) >= 0);
        QCOMPARE(council.statusBox()->currentText(), QStringLiteral("Evet"));
        QCOMPARE(council.monthDaysEdit()->text(), QStringLiteral("30"));
        QCOMPARE(council.periodLabel()->text(), QString::fromUtf8("15 MART 2026 PAZAR"));
        chooseUnit(council, kCouncil);
        // The count column's header follows the chosen unit: "Ay" for the council and "Sayı" for
        // the committee.
        QCOMPARE(council.grid()->horizontalHeaderItem(MeetingScreen::fCount)->text(), QStringLiteral("Ay"));
        chooseUnit(council, kCommittee);
        QCOMPARE(council.grid()->horizontalHeaderItem(MeetingScreen::fCount)->text(), QString::fromUtf8("Sayı"));
        // The grid has one row per loaded person of the chosen unit.
        QCOMPARE(council.grid()->rowCount(), int(council.shown().loaded.people.size()));
        QVERIFY(council.grid()->rowCount() > 0);

        MeetingScreen acting(nullptr, d.s, d.p, Mode::Acting, d.openers());
        // The acting mode lists exactly one unit and uses its own set of columns.
        QCOMPARE(acting.unitBox()->count(), 1);
        QCOMPARE(acting.grid()->columnCount(), int(MeetingScreen::ActingColumnCount));
        QCOMPARE(acting.grid()->horizontalHeaderItem(MeetingScreen::aGun)->text(), QString::fromUtf8("Gün"));
        // No unit of the acting mayor's kind in the demo: an empty list, "Ekle" asks for a unit.
        MeetingScreen mayor(nullptr, d.s, d.p, Mode::ActingMayor, d.openers());
        QCOMPARE(mayor.unitBox()->count(), 0);
        // With no unit selected, addRecord stops at the "choose a unit" message and never calls
        // the record opener.
        mayor.addRecord();
        QCOMPARE(d.p.informed.last(), QString::fromUtf8(kChooseUnit));
        QVERIFY(d.records.empty());
    }

    void gridEditsAreStored()
    {
        Desk d;
        MeetingScreen screen(nullptr, d.s, d.p, Mode::Council, d.openers());
        chooseUnit(screen, kCommittee);
        // The record and the fee are taken before the edit, so the expected gross can be built
        // from values that were already stored.
        const MeetingRecord rec = screen.shown().loaded.people.front().input.rec;
        const Money fee = screen.shown().pays.front().OTRUCR;
        screen.grid()->item(0, MeetingScreen::fCount)->setText(QStringLiteral("5"));
        // QTRY_ checks again while the event loop runs, so the test passes whether the edit is
        // stored at once or after the grid's signals are handled.
        QTRY_COMPARE(d.column("OTURUM", rec.PKAYNO, rec.BKOD).toDouble(), 5.0);
        // The pay is worked out again from the new count: the fee times 5, plus the other earnings
        // KAZ1, rounded with yuvarla1.
        QTRY_COMPARE(screen.shown().pays.front().GELTOP, (fee.mul(5) + rec.KAZ1).yuvarla1());

        // Amounts use a decimal comma: "125,50" is stored as 12550 kuruş. The column is read back
        // as a float, which is why Money::fromDbFloat is used.
        screen.grid()->item(0, MeetingScreen::fDiger)->setText(QStringLiteral("125,50"));
        QTRY_COMPARE(Money::fromDbFloat(float(d.column("KAZ1", rec.PKAYNO, rec.BKOD).toDouble())), Money::fromKurus(12550));

        // Not an amount: told, nothing stored.
        d.p.informed.clear();
        screen.grid()->item(0, MeetingScreen::fYemek)->setText(QStringLiteral("on lira"));
        QTRY_VERIFY(!d.p.informed.isEmpty());
        // An invalid amount is refused without writing anything, so KES1 still holds the value
        // read before the edit.
        QCOMPARE(d.column("KES1", rec.PKAYNO, rec.BKOD).toDouble(), rec.KES1.toDouble());
        d.p.informed.clear();
        screen.grid()->item(0, MeetingScreen::fH)->setText(QStringLiteral("x"));
        QTRY_VERIFY(!d.p.informed.isEmpty());
        // DURUM keeps its demo value "E"; trimmed() ignores any padding in the stored value.
        QCOMPARE(d.column("DURUM", rec.PKAYNO, rec.BKOD).toString().trimmed(), QStringLiteral("E"));
    }

    void printPayroll()
    {
        Desk d;
        MeetingScreen screen(nullptr, d.s, d.p, Mode::Council, d.openers());
        chooseUnit(screen, kCommittee);
        // Only "Evet" is a payroll.
        screen.statusBox()->setCurrentIndex(2);
        d.printerAnswer = true;
        screen.printPayroll();
        QCOMPARE(d.p.informed.last(), QStringLiteral("Maaş Durumunu Seçiniz"));
        QCOMPARE(d.rows("4", kCommittee), 0);
        screen.statusBox()->setCurrentIndex(1);
        // The printer dialog cancelled: nothing written.
        d.printerAnswer = false;
        // A cancelled printer dialog must not write pay rows. Writing happens only after the
        // printer is confirmed.
        screen.printPayroll();
        QCOMPARE(d.rows("4", kCommittee), 0);
        d.printerAnswer = true;
        screen.printPayroll();
        // A successful print writes kind "4" rows for the committee, one per person shown, and
        // previews exactly one document.
        QCOMPARE(d.rows("4", kCommittee), int(screen.shown().loaded.people.size()));
        QCOMPARE(d.previewed, QStringList{QString::fromUtf8("Encümen Huzur Hakkı Bordrosu")});

        // The cash opener gets the shown payroll: kind "4", the committee unit and month 3 from
        // the session.
        screen.openCash();
        QCOMPARE(d.cash.size(), std::size_t(1));
        QCOMPARE(d.cash[0].kindCode, QStringLiteral("4"));
        QCOMPARE(d.cash[0].unit, kCommittee);
        QCOMPARE(d.cash[0].month, 3);
        screen.openSummary();
        QCOMPARE(d.summaries, std::vector<int>{kCommittee});
    }

    void recordScreensAndActingDelete()
    {
        Desk d;
        MeetingScreen screen(nullptr, d.s, d.p, Mode::Acting, d.openers());
        QVERIFY(screen.grid()->rowCount() > 0);
        const MeetingRecord rec = screen.shown().loaded.people.front().input.rec;
        screen.grid()->setCurrentCell(0, 0);
        d.recordAnswer = rec.PKAYNO;
        // changeRecord passes the acting unit and the PKAYNO of the current row, and the grid
        // keeps that row current after the dialog.
        screen.changeRecord();
        QCOMPARE(d.records.back(), std::make_pair(kActing, rec.PKAYNO));
        QCOMPARE(screen.grid()->currentRow(), 0);

        // "Sil": No keeps the record, Yes deletes it with an audit line.
        screen.grid()->setCurrentCell(0, 0);
        d.p.answers = {false};
        screen.deleteRecord();
        QCOMPARE(d.p.asked.last(), QString::fromUtf8(kDeleteQuestion));
        // When the question is answered No, the ZERBORBIL row is still there.
        QVERIFY(d.column("PKOD", rec.PKAYNO, kActing).isValid());
        d.p.answers = {true};
        screen.grid()->setCurrentCell(0, 0);
        screen.deleteRecord();
        QVERIFY(!d.column("PKOD", rec.PKAYNO, kActing).isValid());
        // A confirmed delete removes the row and writes exactly one IZLEM line with section
        // 'VEKALET' and kind 'S'.
        QCOMPARE(d.s.main()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM IZLEM WHERE BOLUM='VEKALET' AND TUR='S'"))
                     .toInt(),
                 1);
    }

    void stoodInChosenTwiceGivesTheSamePoints()
    {
        Desk d;
        // Takes the acting record with the lowest PKOD; its stored stood-in person and unit are
        // what the chooser returns.
        const int pkayno = d.s.main()
                               .scalar(QStringLiteral("SELECT FIRST 1 PKAYNO FROM ZERBORBIL WHERE BKOD=:B ORDER BY PKOD"),
                                       {{QStringLiteral("B"), kActing}})
                               .toInt();
        const QVariant stoodIn = d.column("VEKPKAYNO", pkayno, kActing);
        const int stoodInUnit = d.column("VEKBKOD", pkayno, kActing).toInt();
        ActingChoosers choosers;
        // The chooser always returns the record's current stood-in person, so the second choice
        // repeats the first and must give the same points.
        choosers.stoodIn = [&](QWidget *) { return std::optional<std::pair<int, int>>({stoodIn.toInt(), stoodInUnit}); };
        ActingRecordDialog dialog(nullptr, d.s, d.p, kActing, pkayno, choosers);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8(kActingTitle));
        dialog.chooseStoodIn();
        const PostPoints first = dialog.record().points;
        dialog.chooseStoodIn();
        QCOMPARE(dialog.record().points, first);
        QVERIFY(!dialog.stoodInLabel(0)->text().isEmpty());
        // The group's "Sil" and "İptal": nothing stored.
        dialog.clearStoodIn();
        QCOMPARE(dialog.record().VEKPKAYNO, 0);
        dialog.reject();
        QCOMPARE(d.column("VEKPKAYNO", pkayno, kActing), stoodIn);
        QVERIFY(!dialog.outcome().saved);

        // "Kayıt" without a code is refused naming it.
        ActingRecordDialog again(nullptr, d.s, d.p, kActing, pkayno, choosers);
        // With an empty code the save is refused with kCodeMissing. Putting the stored code back
        // lets the same dialog save.
        again.codeEdit()->clear();
        QVERIFY(!again.save());
        QCOMPARE(d.p.informed.last(), QString::fromUtf8(kCodeMissing));
        again.codeEdit()->setText(QString::number(d.column("PKOD", pkayno, kActing).toInt()));
        // A day count with a decimal comma, "12,5", is stored as 12.5 in the OTURUM column.
        again.daysEdit()->setText(QStringLiteral("12,5"));
        QVERIFY(again.save());
        QCOMPARE(d.column("OTURUM", pkayno, kActing).toDouble(), 12.5);
        QVERIFY(again.outcome().saved);
    }
};

QTEST_MAIN(TestMeetingScreen)
#include "tst_meeting_screen.moc"
