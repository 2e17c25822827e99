// The past-payroll screens offscreen: the archive's selection (namesakes, the year taken on
// Enter), its deletion questions and payments on the shown rows, the stored payroll viewer's
// right and correction, the tax-base screen's entries, and the payroll sheet's bases.

#include "archivedoors.h"
#include "archivescreen.h"
#include "payrolldoors.h"
#include "demo.h"
#include "makemonths.h"
#include "payrollsheet.h"
#include "resultstore.h"
#include "runloader.h"
#include "session.h"
#include "storedmonthdialog.h"
#include "taxbasescreen.h"
#include "testsupport.h"
#include "ui/uitest.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include "moneyedit.h"

using namespace zeran;
using namespace zeran::archive;
using namespace zeran::archive::ui;

namespace {

// Test fixture that builds a fresh database, a session opened on it and a scripted prompter, so
// each test case starts from its own data; members are destroyed in reverse order, so the session
// goes before the database it was opened on.
struct Desk {
    explicit Desk(int months)
    {
        // The session opens its main connection with the parameters of the freshly created
        // database, so nothing is shared between test cases.
        s.openMain(fresh.params);
        demo::fillDemoInstitution(s.main(), {2026});
        // The demo institution is filled for 2026 only, and the tests below then expect monthly
        // rows for every month up to `months`. For example, Desk(4) has March rows in more than
        // one unit.
        test::makeMonths(s.main(), months);
        s.ctx.CYIL = QStringLiteral("2026");
        // The working month equals the number of months made, so the last made month is the
        // current one; Desk(2) gives AY=2 and today 20 February 2026.
        s.ctx.AY = months;
        s.ctx.KULNO = 1;
        s.ctx.today = QDate(2026, months, 20);
    }
    // Appends the caller's condition to a count over ZERMAAS and passes the bind values through;
    // "1=1" counts every stored row.
    int count(const QString &where, const QVariantMap &binds = {})
    {
        return s.main().scalar(QStringLiteral("SELECT COUNT(*) FROM ZERMAAS WHERE ") + where, binds).toInt();
    }
    // Lowest unit code that has monthly (TUR='1') rows in 2026, taken with FIRST 1 after ordering
    // by BKOD.
    int firstUnit()
    {
        return s.main()
            .scalar(QStringLiteral("SELECT FIRST 1 BKOD FROM ZERMAAS WHERE YIL='2026' AND TUR='1' ORDER BY BKOD"))
            .toInt();
    }

    test::FreshDatabase fresh;
    Session s;
    test::ScriptedPrompter p;
};

// Looks a widget up by object name and stops the whole test run with qFatal when it is missing, so
// a renamed widget fails loudly instead of dereferencing null.
template <typename T>
T *child(const QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Selects the item whose data equals the given value; if no item carries it, findData gives -1 and
// the combo ends up with no selection.
void choose(QComboBox *box, const QVariant &data)
{
    box->setCurrentIndex(box->findData(data));
}

}  // namespace

// Offscreen tests of the archive, stored-month, tax-base and payroll-sheet screens; QtTest runs
// each private slot as a separate case, and each case builds its own Desk or prompter.
class TestArchiveScreens : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheWorkingMonthAndTakesTheYearOnEnter();
    void namesakeChoiceShowsOnlyThatPerson();
    void deleteAsksAndKeepsDataOnNo();
    void paymentOfAllShownRows();
    void detailsOpenTheRowsOwnKey();
    void storedMonthNeedsTheRightAndSavesACorrection();
    void taxBaseScreenEntriesAndTotals();
    void payrollSheetStepsAndExplainsBases();
    void doorsOfThePayrollScreen();
};

void TestArchiveScreens::opensOnTheWorkingMonthAndTakesTheYearOnEnter()
{
    Desk d(2);
    ArchiveScreen screen(d.s, d.p);
    // start() fills the choosers and the grid, so widget values are read only after it.
    screen.start();
    QCOMPARE(child<QLineEdit>(screen, "yearEdit")->text(), QStringLiteral("2026"));
    QCOMPARE(child<QComboBox>(screen, "monthCombo")->currentText(), QStringLiteral("Şubat"));
    QCOMPARE(child<QComboBox>(screen, "kindCombo")->currentText(), QStringLiteral("Maaş Bordrosu"));
    // The kind chooser holds eight payroll kinds, indexed 0..7 for kinds 1..8 as the loop at the
    // end relies on.
    QCOMPARE(child<QComboBox>(screen, "kindCombo")->count(), 8);
    // Unit data 0 is the all-units entry, so the grid must hold every monthly row of month 2.
    choose(child<QComboBox>(screen, "unitCombo"), 0);
    const int rows = int(screen.rows().size());
    QCOMPARE(rows, d.count(QStringLiteral("AY=2 AND TUR='1'")));
    QCOMPARE(child<QTableView>(screen, "archiveGrid")->model()->rowCount(), rows);
    // Column 5 of the grid model carries the net pay header.
    QCOMPARE(child<QTableView>(screen, "archiveGrid")->model()->headerData(5, Qt::Horizontal).toString(),
             QStringLiteral("Net Maaş"));

    // A year typed without Enter leaves the grid alone; Enter requeries.
    QLineEdit *year = child<QLineEdit>(screen, "yearEdit");
    // Only setText, no Enter: the row count must stay as before, proving that typing alone does
    // not requery.
    year->setText(QStringLiteral("2025"));
    QCOMPARE(int(screen.rows().size()), rows);
    // Enter on 2025 requeries and finds nothing, because the demo data holds 2026 only; Enter on
    // 2026 brings back the same rows.
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(int(screen.rows().size()), 0);
    year->setText(QStringLiteral("2026"));
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(int(screen.rows().size()), rows);

    // "Tümü" month: both months.
    child<QComboBox>(screen, "monthCombo")->setCurrentIndex(0);
    QCOMPARE(int(screen.rows().size()), d.count(QStringLiteral("TUR='1'")));
    // "Toplu Yaz" has a document for every kind but acting pay (7).
    QAction *collective = screen.findChild<QAction *>(QStringLiteral("collectivePrintAction"));
    QVERIFY(collective);
    QComboBox *kind = child<QComboBox>(screen, "kindCombo");
    // Kind k sits at combo index k-1; the collective print action follows each kind change.
    for (int k = 1; k <= 8; ++k) {
        kind->setCurrentIndex(k - 1);
        QVERIFY2(collective->isEnabled() == (k != 7), qPrintable(QString::number(k)));
    }
}

void TestArchiveScreens::namesakeChoiceShowsOnlyThatPerson()
{
    Desk d(1);
    QSqlQuery q = d.s.main().exec(QStringLiteral("SELECT DISTINCT PKAYNO FROM ZERMAAS ORDER BY PKAYNO"));
    std::vector<int> people;
    while (q.next())
        people.push_back(q.value(0).toInt());
    // The first two people with stored rows are given the same name and surname, so the chooser
    // must keep them apart by PKAYNO; this needs at least two people in the demo data.
    d.s.main().exec(QStringLiteral("UPDATE SICIL SET ADI='ALİ',SOYADI='KAYA' WHERE PKAYNO IN (:A,:B)"),
                    {{QStringLiteral("A"), people[0]}, {QStringLiteral("B"), people[1]}});
    ArchiveScreen screen(d.s, d.p);
    screen.start();
    choose(child<QComboBox>(screen, "unitCombo"), 0);
    QComboBox *person = child<QComboBox>(screen, "personCombo");
    // The chooser is filled when first opened, with the entries of the people with stored rows.
    QCOMPARE(person->count(), 1);
    // Opening and closing the popup triggers the lazy fill.
    person->showPopup();
    person->hidePopup();
    // The chooser must mirror personChoices for unit 0 in the same order, shifted by one for the
    // leading entry.
    const std::vector<PersonChoice> all = personChoices(d.s.main(), 0);
    QCOMPARE(person->count(), int(all.size()) + 1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        QCOMPARE(person->itemText(int(i) + 1), all[i].ADSOY);
        QCOMPARE(person->itemData(int(i) + 1).toInt(), all[i].PKAYNO);
    }
    QList<int> items;
    for (int i = 0; i < person->count(); ++i)
        if (person->itemText(i) == QStringLiteral("ALİ KAYA"))
            items << i;
    // Exactly two entries show the shared name; each selection must filter the grid to its own
    // PKAYNO.
    QCOMPARE(items.size(), 2);
    for (int i : items) {
        person->setCurrentIndex(i);
        const int pk = person->itemData(i).toInt();
        QVERIFY(!screen.rows().empty());
        for (const ArchiveRow &a : screen.rows())
            QCOMPARE(a.result.key.PKAYNO, pk);
    }
    QVERIFY(person->itemData(items[0]) != person->itemData(items[1]));

    // Another unit: the chosen person stays chosen where they have rows, else "Tümü"; opened
    // again, the chooser holds that unit's people.
    const int pk = person->currentData().toInt();
    const int own = d.s.main()
                        .scalar(QStringLiteral("SELECT FIRST 1 BKOD FROM ZERMAAS WHERE PKAYNO=:PK"), {{QStringLiteral("PK"), pk}})
                        .toInt();
    // A unit where pk has no rows; the check below treats 0 as meaning that no such unit exists.
    const int other = d.s.main()
                          .scalar(QStringLiteral("SELECT FIRST 1 BKOD FROM ZERMAAS WHERE BKOD NOT IN "
                                                 "(SELECT BKOD FROM ZERMAAS WHERE PKAYNO=:PK)"),
                                  {{QStringLiteral("PK"), pk}})
                          .toInt();
    choose(child<QComboBox>(screen, "unitCombo"), own);
    QCOMPARE(person->currentData().toInt(), pk);
    QCOMPARE(person->currentText(), QStringLiteral("ALİ KAYA"));
    QVERIFY(!screen.rows().empty());
    for (const ArchiveRow &a : screen.rows())
        QCOMPARE(a.result.key.PKAYNO, pk);
    person->showPopup();
    person->hidePopup();
    // After the unit change, reopening refills the chooser with that unit's people and keeps the
    // chosen person.
    QCOMPARE(person->count(), int(personChoices(d.s.main(), own).size()) + 1);
    QCOMPARE(person->currentData().toInt(), pk);
    if (other != 0) {
        choose(child<QComboBox>(screen, "unitCombo"), other);
        // In a unit without the person, the person chooser falls back to 0 and the grid shows all
        // of that unit's January monthly rows.
        QCOMPARE(person->currentData().toInt(), 0);
        QCOMPARE(int(screen.rows().size()), d.count(QStringLiteral("BKOD=:B AND AY=1 AND TUR='1'"), {{QStringLiteral("B"), other}}));
    }
}

void TestArchiveScreens::deleteAsksAndKeepsDataOnNo()
{
    Desk d(4);
    const int unit = d.firstUnit();
    ArchiveScreen screen(d.s, d.p);
    screen.start();
    choose(child<QComboBox>(screen, "unitCombo"), unit);
    // Index 3 is March, one month before the working month 4, which is why a second,
    // not-last-month question follows.
    child<QComboBox>(screen, "monthCombo")->setCurrentIndex(3);
    const int before = d.count(QStringLiteral("1=1"));
    // Answers are consumed in order: yes to the first question, no to the second, so no row may
    // go.
    d.p.answers = {true, false};
    child<QPushButton>(screen, "deleteButton")->click();
    QCOMPARE(d.p.asked.size(), 2);
    QCOMPARE(d.p.asked[1], QString::fromUtf8(kNotLastMonthQuestion));
    QCOMPARE(d.count(QStringLiteral("1=1")), before);

    // Unit "Tümü": refused before any question.
    d.p.asked.clear();
    choose(child<QComboBox>(screen, "unitCombo"), 0);
    // These answers stay unused, because with all units chosen the delete is refused with a
    // message before any question.
    d.p.answers = {true, true};
    child<QPushButton>(screen, "deleteButton")->click();
    QVERIFY(d.p.asked.isEmpty());
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kChooseUnitAndMonth));

    // Yes to both: the unit's March goes and the grid is empty.
    choose(child<QComboBox>(screen, "unitCombo"), unit);
    d.p.answers = {true, true};
    child<QPushButton>(screen, "deleteButton")->click();
    QCOMPARE(d.count(QStringLiteral("BKOD=:B AND AY=3"), {{QStringLiteral("B"), unit}}), 0);
    // Other units' March rows must survive, showing that the delete is limited to the chosen unit
    // and month.
    QVERIFY(d.count(QStringLiteral("BKOD<>:B AND AY=3"), {{QStringLiteral("B"), unit}}) > 0);
    QVERIFY(screen.rows().empty());
}

void TestArchiveScreens::paymentOfAllShownRows()
{
    Desk d(2);
    const int unit = d.firstUnit();
    ArchiveScreen screen(d.s, d.p);
    screen.start();
    choose(child<QComboBox>(screen, "unitCombo"), unit);
    ArchiveScreen::Openers o;
    // Stub opener that returns a fixed payment status at once instead of showing a dialog.
    o.payment = [](QWidget *, PaymentDialog::Scope, const results::ResultRow *) {
        return std::optional<results::PaymentStatus>(results::PaymentStatus{QStringLiteral("1"), 9.0, 20260215.0});
    };
    screen.setOpeners(o);
    // payAll stamps every row currently shown; the counts check that all of them got the status
    // and no row outside month 2 of this unit did.
    screen.payAll();
    const int shown = int(screen.rows().size());
    QCOMPARE(d.count(QStringLiteral("ODE='1' AND ODENO=9")), shown);
    QCOMPARE(d.count(QStringLiteral("ODE='1' AND (AY<>2 OR BKOD<>:B)"), {{QStringLiteral("B"), unit}}), 0);
    // Column 6 of the refreshed grid shows the payment state of the first row.
    QCOMPARE(child<QTableView>(screen, "archiveGrid")->model()->index(0, 6).data().toString(), QStringLiteral("Ödendi"));

    // The payment box refuses a date that is no date and a number that is no number.
    PaymentDialog box(PaymentDialog::Scope::OneRow, d.p);
    child<QLineEdit>(box, "journalNumberEdit")->setText(QStringLiteral("12"));
    // 31.02 is not a real date, so status() gives nothing and the prompter is told why.
    child<QLineEdit>(box, "journalDateEdit")->setText(QStringLiteral("31.02.2026"));
    QVERIFY(!box.status());
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kBadJournalDate));
    // An empty date is accepted and yields a status with no ODETAR; state index 1 maps to ODE "2".
    child<QLineEdit>(box, "journalDateEdit")->setText(QString());
    child<QComboBox>(box, "paymentStateCombo")->setCurrentIndex(1);
    const auto st = box.status();
    QVERIFY(st);
    QCOMPARE(st->ODE, QStringLiteral("2"));
    QVERIFY(!st->ODETAR);
}

void TestArchiveScreens::detailsOpenTheRowsOwnKey()
{
    Desk d(1);
    ArchiveScreen screen(d.s, d.p);
    screen.start();
    std::optional<results::RowKey> opened;
    ArchiveScreen::Openers o;
    o.storedMonth = [&](QWidget *, const results::RowKey &k) { opened = k; };
    // The find stub picks the person of the last shown row; the find button must then make that
    // row current.
    o.findPerson = [&](QWidget *) { return std::optional<int>(screen.rows().back().result.key.PKAYNO); };
    screen.setOpeners(o);
    child<QPushButton>(screen, "findButton")->click();
    // currentRow() is used as an index, so the find must have set a row and not left -1.
    const ArchiveRow &found = screen.rows()[std::size_t(screen.currentRow())];
    QCOMPARE(found.result.key.PKAYNO, screen.rows().back().result.key.PKAYNO);
    // The details opener must receive that row's full key: person, position code and unit.
    child<QPushButton>(screen, "detailsButton")->click();
    QVERIFY(opened);
    QCOMPARE(opened->PKAYNO, found.result.key.PKAYNO);
    QCOMPARE(opened->PKOD, found.result.key.PKOD);
    QCOMPARE(opened->BKOD, found.result.key.BKOD);
}

void TestArchiveScreens::storedMonthNeedsTheRightAndSavesACorrection()
{
    Desk d(1);
    // Other selection fields keep their defaults; the first January row is used as the test row.
    const ArchiveRow row = loadRows(d.s.main(), [] {
                               ArchiveSelection s;
                               s.year = QStringLiteral("2026");
                               s.month = 1;
                               return s;
                           }())
                               .front();
    // Another user without a rights row for the section: no edit.
    d.s.ctx.KULNO = 2;
    d.s.ctx.rights.clear();
    StoredMonthDialog refused(d.s, d.p, row.result.key);
    QVERIFY(refused.loaded());
    refused.startEdit();
    QVERIFY(!refused.editing());
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kNoChangeRight));

    d.s.ctx.KULNO = 1;
    StoredMonthDialog dialog(d.s, d.p, row.result.key);
    // The net label is the fixed prefix followed by net() of the stored result as text.
    QCOMPARE(child<QLabel>(dialog, "netLabel")->text(), QStringLiteral("NET MAAŞ TUTARI: ") + net(row.result).toText());
    dialog.startEdit();
    QVERIFY(dialog.editing());
    auto *kestop = child<zeran::ui::MoneyEdit>(dialog, "KESTOP");
    // Raises the deduction total by 10 money units so that the change is visible after the save.
    const Money corrected = row.result.KESTOP + Money::fromUnits(10);
    kestop->setAmount(corrected);
    QVERIFY(dialog.save());
    QVERIFY(!dialog.editing());
    // Reading back by period and key confirms that the corrected KESTOP was stored and that MAAS
    // was left as it was.
    const auto stored = results::readResult(d.s.main(), {QStringLiteral("2026"), 1, PayrollKind::Monthly},
                                            row.result.key.PKAYNO, row.result.key.BKOD, row.result.key.PKOD);
    QCOMPARE(stored->KESTOP, corrected);
    QCOMPARE(stored->MAAS, row.result.MAAS);

    // "İptal" discards what was typed.
    dialog.startEdit();
    kestop->setText(QStringLiteral("1,00"));
    dialog.cancelEdit();
    QCOMPARE(kestop->read().amount, std::optional<Money>(corrected));

    dialog.togglePage();
    QCOMPARE(child<QPushButton>(dialog, "pageButton")->text(), QStringLiteral("Bordro Bilgileri"));
}

void TestArchiveScreens::taxBaseScreenEntriesAndTotals()
{
    Desk d(2);
    const ArchiveRow row = loadRows(d.s.main(), [] {
                               ArchiveSelection s;
                               s.year = QStringLiteral("2026");
                               s.month = 2;
                               return s;
                           }())
                               .front();
    // The person is built from the test row's key, name and EMSNO.
    TaxBasePerson person{row.result.key.PKAYNO, row.result.key.BKOD, row.result.key.PKOD, row.ADSOY, row.EMSNO, 2};
    TaxBaseScreen screen(d.s, d.p, person);
    // The person has one computed row for each of the two made months.
    QCOMPARE(int(screen.rows().size()), 2);
    const QString totalsBefore = screen.totalsText();

    // Entry kind index 3 is used; its window title is checked.
    TaxBaseEntryDialog entry(d.s, d.p, person, taxBaseEntryKinds()[3]);
    QCOMPARE(entry.windowTitle(), QStringLiteral("Mesai Matrah Giriş"));
    // Saving with no month chosen is refused first.
    QVERIFY(!entry.save());
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kChooseMonth));
    child<QComboBox>(entry, "monthCombo")->setCurrentIndex(3);  // MART, after the run month
    child<zeran::ui::MoneyEdit>(entry, "baseEdit")->setText(QStringLiteral("1.000,00"));
    QVERIFY(!entry.save());
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kLaterThanRunMonth));
    // A valid month but a negative base, then a non-numeric one, are both refused before a valid
    // amount is saved.
    child<QComboBox>(entry, "monthCombo")->setCurrentIndex(1);
    child<zeran::ui::MoneyEdit>(entry, "baseEdit")->setText(QStringLiteral("-5,00"));
    QVERIFY(!entry.save());
    child<zeran::ui::MoneyEdit>(entry, "baseEdit")->setText(QStringLiteral("abc"));
    QVERIFY(!entry.save());
    child<zeran::ui::MoneyEdit>(entry, "baseEdit")->setText(QStringLiteral("1.000,00"));
    QVERIFY(entry.save());

    // The screen does not see the new entry until reload(); then there is one more row, and the
    // totals change.
    screen.reload();
    QCOMPARE(int(screen.rows().size()), 3);
    QVERIFY(screen.totalsText() != totalsBefore);
    int entered = -1;
    for (int i = 0; i < int(screen.rows().size()); ++i)
        if (screen.rows()[std::size_t(i)].taxBaseOnly)
            entered = i;
    QVERIFY(entered >= 0);
    // The entered row is flagged taxBaseOnly and carries the committee payroll kind.
    QCOMPARE(screen.rows()[std::size_t(entered)].row.key.TUR, PayrollKind::Committee);

    // A computed month cannot be deleted here; the entered one can, after the question.
    screen.setCurrentRow(entered == 0 ? 1 : 0);
    screen.deleteCurrent();
    QCOMPARE(d.p.informed.last(), QString::fromUtf8(kNotAnEnteredBase));
    QCOMPARE(int(screen.rows().size()), 3);
    screen.setCurrentRow(entered);
    // One yes answers the delete question; after it, rows and totals are back to their earlier
    // state.
    d.p.answers = {true};
    screen.deleteCurrent();
    QCOMPARE(int(screen.rows().size()), 2);
    QCOMPARE(screen.totalsText(), totalsBefore);
}

void TestArchiveScreens::payrollSheetStepsAndExplainsBases()
{
    Desk d(1);
    // A January run is loaded from the installation settings and computed for everyone, so the
    // sheet shows the same figures the engine produced.
    const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(d.s.main());
    const payrollrun::RunPeriod period = payrollrun::RunPeriod::of(settings.CYIL, QDate(2026, 1, 15));
    const payrollrun::LoadedRun loaded = payrollrun::loadRun(d.s.main(), period, {}, settings.engine);
    const std::vector<engine::PersonPay> pays = payrollrun::computeAll(loaded);
    // More than two people are needed for the next and last steps to move to distinct people.
    QVERIFY(pays.size() > 2);
    PayrollSheet sheet(d.s, d.p, loaded, pays, 0, 0, QStringLiteral("15 OCAK 2026"));
    std::vector<BaseBreakdown> shown;
    // The breakdown hook collects each breakdown instead of opening a window.
    sheet.showBreakdown = [&](QWidget *, const BaseBreakdown &b) { shown.push_back(b); };
    // value() looks a figure up by its sheet label; person 0 shows first.
    QCOMPARE(sheet.value(QStringLiteral("Adı ve Soyadı")), loaded.people[0].ADI + QLatin1Char(' ') + loaded.people[0].SOYADI);
    QCOMPARE(sheet.value(QStringLiteral("GELİR TOPLAMI")), pays[0].GELTOP.toText());
    child<QPushButton>(sheet, "nextButton")->click();
    QCOMPARE(sheet.current(), 1);
    QCOMPARE(sheet.value(QStringLiteral("Adı ve Soyadı")), loaded.people[1].ADI + QLatin1Char(' ') + loaded.people[1].SOYADI);
    QCOMPARE(sheet.value(QStringLiteral("KESİNTİ TOPLAMI")), pays[1].KESTOP.toText());
    child<QPushButton>(sheet, "lastButton")->click();
    QCOMPARE(sheet.current(), int(pays.size()) - 1);

    // Every base of every person is the sum of the lines that explain it.
    for (int i = 0; i < int(pays.size()); ++i) {
        sheet.showPerson(i);
        shown.clear();
        // Each of the four base buttons must produce exactly one breakdown for the shown person.
        for (const char *b : {"retirementBaseButton", "premiumBaseButton", "incomeTaxBaseButton", "stampTaxBaseButton"})
            child<QPushButton>(sheet, b)->click();
        QCOMPARE(int(shown.size()), 4);
        for (const BaseBreakdown &b : shown) {
            // A default Money is zero, and the same zero is used below as the floor.
            Money sum;
            for (const BaseLine &l : b.lines)
                sum += l.amount;
            if (b.title == QStringLiteral("Gelir Vergisi Matrahı") && sum.isNegative())
                sum = Money();  // the base is not below zero
            QVERIFY2(sum == b.total, qPrintable(QStringLiteral("%1, person %2: %3 != %4")
                                                    .arg(b.title)
                                                    .arg(i)
                                                    .arg(sum.toText(), b.total.toText())));
        }
    }
}

void TestArchiveScreens::doorsOfThePayrollScreen()
{
    test::ScriptedPrompter p;
    // The door registry is global, so it is cleared before and after the test; otherwise doors
    // registered elsewhere would leak into this count.
    payrollscreen::clearDoors();
    registerArchiveDoors(p);
    QStringList names;
    for (const payrollscreen::RegisteredDoor &d : payrollscreen::registeredDoors()) {
        names << d.objectName;
        // Every archive door requires a chosen person.
        QVERIFY2(d.needsPerson, qPrintable(d.objectName));
    }
    // Sorting makes the comparison independent of registration order.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("computeButton"), QStringLiteral("taxBasesButton")}));
    payrollscreen::clearDoors();
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TestArchiveScreens)
#include "tst_archive_screens.moc"
