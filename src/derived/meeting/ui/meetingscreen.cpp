/*
 * Shows one unit's pay records in a grid with each person's payroll computed, and writes grid
 * edits back to the pay records. Every filter change runs reload, which builds a MakeRequest from
 * the fields and the session's working context, runs prepare and refills the grid from shown_. An
 * in-place edit goes through cellEdited, which checks the cell, writes one pay-record column in a
 * transaction and queues another reload so the computed amounts follow the stored record. Ekle and
 * Değiş go through openers_.record, whose default depends on the mode, while Sil, printing, cash
 * and summary act on shown_ and the current row. The filling_ flag keeps the screen's own grid
 * fills from being taken as user edits.
 */
#include "meetingscreen.h"

#include "actingrecorddialog.h"
#include "audit.h"
#include "calendar.h"
#include "clock.h"
#include "commandbar.h"
#include "format.h"
#include "gridsetup.h"
#include "meetingprint.h"
#include "moneyedit.h"
#include "output.h"
#include "payrecords.h"
#include "personnelscreens.h"
#include "prompter.h"
#include "prompterquestions.h"
#include "session.h"
#include "unitstore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zeran::meeting::ui {

namespace {

// Every caption and message with Turkish letters is built through this, so the literal is read as
// UTF-8.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}


// A cell the user cannot type into; `right` aligns numbers to the right, and the grid owns the
// item once setItem takes it.
QTableWidgetItem *readOnly(const QString &text, bool right = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Money cells are always read-only and right-aligned, using report::amount's formatting.
QTableWidgetItem *amountItem(Money m)
{
    return readOnly(report::amount(m), true);
}

// A cell the user may type into; its changes arrive in cellEdited.
QTableWidgetItem *editable(const QString &text, bool right = false)
{
    auto *item = new QTableWidgetItem(text);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

}  // namespace

MeetingScreen::MeetingScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Mode mode,
                             Openers openers)
    : QDialog(parent), session_(session), prompter_(prompter), mode_(mode), openers_(std::move(openers))
{
    setWindowTitle(u(kScreenTitle));
    setObjectName(QStringLiteral("meetingScreen"));
    resize(1200, 600);
    // Only when the program gives no record opener: acting mode opens the acting record screen,
    // other modes the meeting-fee pay-record dialog (a new one when `pkayno` is empty). An unsaved
    // outcome becomes nullopt, so addRecord and changeRecord skip their reload.
    if (!openers_.record) {
        openers_.record = [this](QWidget *w, int unit, std::optional<int> pkayno) -> std::optional<int> {
            if (mode_ == Mode::Acting) {
                const ActingOutcome o = openActingRecord(w, session_, prompter_, unit, pkayno);
                return o.saved ? std::optional<int>(o.PKAYNO) : std::nullopt;
            }
            const personnel::PayRecordOutcome o =
                pkayno ? personnel::openMeetingFeeRecord(w, session_, *pkayno, unit, &prompter_)
                       : personnel::openNewMeetingFeeRecord(w, session_, unit, &prompter_);
            return o.saved ? std::optional<int>(o.PKAYNO) : std::nullopt;
        };
    }

    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    layout->addLayout(top);
    unitBox_ = new QComboBox(this);
    unitBox_->setObjectName(QStringLiteral("unitBox"));
    unitBox_->setMinimumWidth(260);
    // The units of the mode's kinds by name; no "Tümü": a payroll is one unit's.
    try {
        for (const units::UnitName &n : units::unitsOfKinds(session_.main(), unitKindsOf(mode_)))
            unitBox_->addItem(n.BIRIM, n.BKOD);
    } catch (const db::DbError &e) {
        // After a database error the box stays empty, and reload then stops early because
        // currentIndex is -1.
        prompter_.inform(this, e.text);
    }
    statusBox_ = new QComboBox(this);
    statusBox_->setObjectName(QStringLiteral("statusBox"));
    statusBox_->addItems({u("Tümü"), u("Evet"), u("Hayır")});
    // Index 1 ("Evet") is the default. request maps 1 to Paid, 2 to NotPaid and 0 to All, and
    // printPayroll accepts only index 1.
    statusBox_->setCurrentIndex(1);
    orderBox_ = new QComboBox(this);
    orderBox_->setObjectName(QStringLiteral("orderBox"));
    orderBox_->addItems({u("Kodu"), u("Adı Soyadı")});
    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("periodLabel"));
    // Starts at 30. The validator and the two-character limit keep it within 0–99, and an empty
    // text reads as 0 through toInt in request.
    monthDays_ = new QLineEdit(QStringLiteral("30"), this);
    monthDays_->setObjectName(QStringLiteral("monthDaysEdit"));
    monthDays_->setMaxLength(2);
    monthDays_->setValidator(new QIntValidator(0, 99, monthDays_));
    monthDays_->setMaximumWidth(40);
    top->addWidget(new QLabel(u("Birim"), this), 0, 0);
    top->addWidget(unitBox_, 0, 1);
    top->addWidget(new QLabel(u("Hesap Durumu"), this), 0, 2);
    top->addWidget(statusBox_, 0, 3);
    top->addWidget(new QLabel(u("Sıralama"), this), 0, 4);
    top->addWidget(orderBox_, 0, 5);
    top->addWidget(new QLabel(u("Maaş Dönemi"), this), 0, 6);
    top->addWidget(period_, 0, 7);
    top->addWidget(monthDays_, 0, 8);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("meetingGrid"));
    if (mode_ == Mode::Acting) {
        // The column count must match the enums, because fillGrid and cellEdited address cells by
        // those enum values.
        grid_->setColumnCount(ActingColumnCount);
        grid_->setHorizontalHeaderLabels({u("Kodu"), u("H"), u("Adı ve Soyadı"), u("Gün"), u("Gös.Tutarı"),
                                          u("Ek Gos.Tut."), u("OHT.Tut."), u("Ektaz.Tut."), u("Yanöd.Tut."),
                                          u("Gelir Toplamı"), u("Gel.Ver."), u("Dam.Ver."), u("Kes. Top."),
                                          u("Net Maaş")});
    } else {
        grid_->setColumnCount(FeeColumnCount);
        // The empty caption belongs to fZeran. The fCount and fFee captions are replaced in reload
        // by the loaded kind's own.
        grid_->setHorizontalHeaderLabels({u("Kodu"), u("H"), u("Adı ve Soyadı"), u("Görevi"), QString(), u("Sayı"),
                                          u("Ücreti"), u("Diğer "), u("Gelir Toplamı"), u("Gel.Vergisi"),
                                          u("Dam.Vergisi"), u("İcra"), u("Yemek Kes."), u("Kişi Borcu"),
                                          u("Kesinti Top."), u("Net Maaş")});
    }
    zeran::ui::setUpGrid(grid_, zeran::ui::GridEditing::InPlace);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(grid_, 1);
    // fillGrid raises filling_ so its own item changes are ignored in cellEdited.
    connect(grid_, &QTableWidget::itemChanged, this, &MeetingScreen::cellEdited);

    auto *bar = new zeran::ui::CommandBar(this);
    QPushButton *add = bar->add(QStringLiteral("Ekle"), QStringLiteral("addButton"));
    QPushButton *change = bar->add(QStringLiteral("Değiş"), QStringLiteral("changeButton"));
    QPushButton *remove = bar->add(QStringLiteral("Sil"), QStringLiteral("deleteButton"));
    QPushButton *print = bar->add(QStringLiteral("Bordro Yazdır"), QStringLiteral("printButton"));
    QPushButton *cash = bar->add(QStringLiteral("Nakit Yazdır"), QStringLiteral("cashButton"));
    QPushButton *summary = bar->add(QStringLiteral("Maaş İcmali"), QStringLiteral("summaryButton"));
    bar->addStretch();
    QPushButton *close = bar->add(QStringLiteral("Çıkış"), QStringLiteral("exitButton"));
    layout->addWidget(bar);
    connect(add, &QPushButton::clicked, this, &MeetingScreen::addRecord);
    connect(change, &QPushButton::clicked, this, &MeetingScreen::changeRecord);
    connect(remove, &QPushButton::clicked, this, &MeetingScreen::deleteRecord);
    connect(print, &QPushButton::clicked, this, &MeetingScreen::printPayroll);
    connect(cash, &QPushButton::clicked, this, &MeetingScreen::openCash);
    connect(summary, &QPushButton::clicked, this, &MeetingScreen::openSummary);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // "Sil" deletes acting records only; the other modes keep their records on the pay-record screen.
    remove->setEnabled(mode_ == Mode::Acting);

    connect(unitBox_, &QComboBox::currentIndexChanged, this, [this] {
        // A new unit clears ratesWarned_, so its rate warnings are shown once on its first
        // successful load.
        ratesWarned_ = false;
        reload();
    });
    connect(statusBox_, &QComboBox::currentIndexChanged, this, &MeetingScreen::reload);
    // An edit that leaves the field blank does not reload. A typed "0" does reload, and in
    // ActingMayor mode reload then stops with the range message.
    connect(monthDays_, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (!t.trimmed().isEmpty())
            reload();
    });
    reload();
}

QDate MeetingScreen::today() const
{
    // The payroll month is decoded from today's date at every refresh.
    return clock::today();
}

MakeRequest MeetingScreen::request() const
{
    // For example, status index 2 with order index 1 gives NotPaid sorted by name.
    MakeRequest r;
    r.list.unit = unitBox_->currentData().toInt();
    r.list.monthDays = monthDays_->text().trimmed().toInt();
    r.list.status = statusBox_->currentIndex() == 1   ? StatusFilter::Paid
                    : statusBox_->currentIndex() == 2 ? StatusFilter::NotPaid
                                                      : StatusFilter::All;
    r.list.order = orderBox_->currentIndex() == 1 ? Order::Name : Order::Code;
    const WorkingContext &ctx = session_.ctx;
    r.workingYear = ctx.CYIL;
    // An AY of 0 means no working month is set, so the month of the start-up date is used.
    r.workingMonth = ctx.AY ? ctx.AY : ctx.startUpDate().month();
    r.today = today();
    return r;
}

int MeetingScreen::currentRow() const
{
    // Returns -1 when nothing is current or the row lies beyond shown_'s people, so callers can
    // index people directly.
    const int r = grid_->currentRow();
    return r >= 0 && std::size_t(r) < shown_.loaded.people.size() ? r : -1;
}

void MeetingScreen::reload()
{
    // The selected person's PKAYNO is taken before shown_ is cleared, so the same person is
    // selected again after the refill. 0 means no selection and skips selectPerson.
    const int keepPerson = currentRow() >= 0 ? shown_.loaded.people[std::size_t(currentRow())].input.rec.PKAYNO : 0;
    const QDate day = today();
    // Reads like "<day> <month name> <year> <weekday>", taken from today() rather than the working
    // month.
    period_->setText(QStringLiteral("%1 %2 %3 %4")
                         .arg(day.day())
                         .arg(cal::monthName(day.month()))
                         .arg(day.year())
                         .arg(cal::weekdayName(day)));
    // The grid is emptied first, so a refusal or an error below leaves an empty grid rather than
    // stale amounts.
    shown_ = MakeResult{};
    fillGrid();
    if (unitBox_->currentIndex() < 0)
        return;
    const MakeRequest r = request();
    if (mode_ == Mode::ActingMayor && r.list.monthDays == 0) {
        prompter_.inform(this, u(kMonthDaysRange));
        return;
    }
    try {
        shown_ = prepare(session_.main(), r);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    } catch (const std::exception &e) {
        prompter_.inform(this, QString::fromUtf8(e.what()));
        return;
    }
    // A refused request shows its message, and the grid stays empty.
    if (shown_.outcome == Outcome::Refused) {
        prompter_.inform(this, shown_.message);
        return;
    }
    // Warnings appear only on the first successful load after construction or a unit change, not
    // on every status or day edit.
    if (!ratesWarned_) {
        ratesWarned_ = true;
        for (const QString &w : shown_.loaded.warnings)
            prompter_.inform(this, w);
    }
    if (mode_ != Mode::Acting) {
        grid_->horizontalHeaderItem(fCount)->setText(shown_.loaded.kind.gridCount);
        grid_->horizontalHeaderItem(fFee)->setText(shown_.loaded.kind.gridFee);
    }
    fillGrid();
    if (keepPerson)
        selectPerson(keepPerson);
}

void MeetingScreen::fillGrid()
{
    // Old items are dropped by setRowCount(0). The loop stops at the shorter of people and pays,
    // so rows without a pay stay blank.
    filling_ = true;
    grid_->setRowCount(0);
    const auto &people = shown_.loaded.people;
    grid_->setRowCount(int(people.size()));
    for (std::size_t i = 0; i < people.size() && i < shown_.pays.size(); ++i) {
        const MeetingPerson &p = people[i];
        const MeetingRecord &rec = p.input.rec;
        const MeetingPay &x = shown_.pays[i];
        const int r = int(i);
        const QString name = p.ADI + QLatin1Char(' ') + p.SOYADI;
        // The count is the stored OTURUM as the documents print it, e.g. 2.5 shows as "2,5".
        const QString count = payrolldocs::countText(rec.OTURUM);
        if (mode_ == Mode::Acting) {
            grid_->setItem(r, aKodu, readOnly(QString::number(rec.PKOD), true));
            grid_->setItem(r, aH, editable(QString(rec.DURUM)));
            grid_->setItem(r, aAd, readOnly(name));
            grid_->setItem(r, aGun, editable(count, true));
            grid_->setItem(r, aGos, amountItem(x.GOSTUT));
            grid_->setItem(r, aEgos, amountItem(x.EGOSTUT));
            grid_->setItem(r, aOht, amountItem(x.OHTTUT));
            grid_->setItem(r, aEktaz, amountItem(x.EKTAZTUT));
            grid_->setItem(r, aYanod, amountItem(x.YANODTUT));
            grid_->setItem(r, aGelir, amountItem(x.GELTOP));
            grid_->setItem(r, aGv, amountItem(x.GELVER));
            grid_->setItem(r, aDv, amountItem(x.DAMVER));
            grid_->setItem(r, aKesinti, amountItem(x.KESTOP));
            grid_->setItem(r, aNet, amountItem(x.NET));
        } else {
            grid_->setItem(r, fKodu, readOnly(QString::number(rec.PKOD), true));
            grid_->setItem(r, fH, editable(QString(rec.DURUM)));
            grid_->setItem(r, fAd, readOnly(name));
            grid_->setItem(r, fGorev, readOnly(p.UNVAN));
            grid_->setItem(r, fZeran, editable(QString(rec.ZERAN)));
            grid_->setItem(r, fCount, editable(count, true));
            grid_->setItem(r, fFee, amountItem(x.OTRUCR));
            grid_->setItem(r, fDiger, editable(report::amount(rec.KAZ1), true));
            grid_->setItem(r, fGelir, amountItem(x.GELTOP));
            grid_->setItem(r, fGv, amountItem(x.GELVER));
            grid_->setItem(r, fDv, amountItem(x.DAMVER));
            grid_->setItem(r, fIcra, amountItem(x.ICRA));
            grid_->setItem(r, fYemek, editable(report::amount(rec.KES1), true));
            grid_->setItem(r, fBorc, editable(report::amount(rec.KES2), true));
            grid_->setItem(r, fKesinti, amountItem(x.KESTOP));
            grid_->setItem(r, fNet, amountItem(x.NET));
        }
    }
    filling_ = false;
}

void MeetingScreen::selectPerson(int pkayno)
{
    // A linear search by PKAYNO that makes the match's first cell current. With no match the
    // selection is left as it is.
    for (std::size_t i = 0; i < shown_.loaded.people.size(); ++i)
        if (shown_.loaded.people[i].input.rec.PKAYNO == pkayno) {
            grid_->setCurrentCell(int(i), 0);
            return;
        }
}

void MeetingScreen::cellEdited(QTableWidgetItem *item)
{
    // Edits made while the grid is being filled are not user input.
    if (filling_ || !item)
        return;
    const int row = item->row();
    if (row < 0 || std::size_t(row) >= shown_.loaded.people.size())
        return;
    const MeetingRecord &rec = shown_.loaded.people[std::size_t(row)].input.rec;
    const int col = item->column();
    const QString typed = item->text().trimmed();
    const QString caption = grid_->horizontalHeaderItem(col) ? grid_->horizontalHeaderItem(col)->text() : QString();
    const bool acting = mode_ == Mode::Acting;
    QString column;
    QVariant value;
    QString problem;
    if ((acting && col == aH) || (!acting && col == fH)) {
        // Only the first character, upper-cased, is kept, so "evet" is stored as "E". Any first
        // character other than E or H is refused.
        const QString c = typed.left(1).toUpper();
        if (c != QLatin1String("E") && c != QLatin1String("H"))
            problem = u("DİKKAT! Hesap durumu \"E\" veya \"H\" olmalıdır.");
        column = QStringLiteral("DURUM");
        value = c;
    } else if (!acting && col == fZeran) {
        const QString c = typed.left(1).toUpper();
        column = QStringLiteral("ZERAN");
        // An empty member code is stored as a null string rather than an empty one.
        value = c.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c);
    } else if ((acting && col == aGun) || (!acting && col == fCount)) {
        // readCount is given an upper bound of 999. If it reads nothing, the message names the
        // column by its current header caption.
        const std::optional<double> d = readCount(typed, 999);
        if (!d)
            problem = u("DİKKAT! \"%1\" alanına 0 ile 999 arasında bir sayı giriniz.").arg(caption);
        column = QStringLiteral("OTURUM");
        value = d.value_or(0);
    } else if (!acting && (col == fDiger || col == fYemek || col == fBorc)) {
        // Amounts below zero are refused. A missing amount is stored as 0, and the Money is
        // written as a double.
        zeran::ui::AmountRules rules;
        rules.min = Money();
        rules.floatColumn = true;
        const zeran::ui::AmountReading a = zeran::ui::readAmount(typed, caption, rules);
        if (!a.problem.isEmpty())
            problem = a.problem;
        column = col == fDiger ? QStringLiteral("KAZ1") : col == fYemek ? QStringLiteral("KES1") : QStringLiteral("KES2");
        value = a.amount.value_or(Money()).toDouble();
    } else {
        // Read-only and computed columns are not written.
        return;
    }
    if (!problem.isEmpty()) {
        prompter_.inform(this, problem);
        // On a problem the reload rereads the stored values, so the rejected text disappears from
        // the grid.
        reload();
        return;
    }
    try {
        // The row is keyed by PKAYNO, BKOD and PKOD. On DbError the transaction is left
        // uncommitted, and the queued reload still runs.
        db::Transaction tx(session_.main());
        personnel::updatePayRecordColumns(session_.main(), {rec.PKAYNO, rec.BKOD, rec.PKOD}, {{column, value}});
        tx.commit();
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    // The row's payroll follows the stored record; deferred, the grid is inside its own edit.
    QMetaObject::invokeMethod(this, &MeetingScreen::reload, Qt::QueuedConnection);
}

void MeetingScreen::addRecord()
{
    const int unit = unitBox_->currentData().toInt();
    // A unit must be chosen and its BKOD nonzero before the opener is called.
    if (unitBox_->currentIndex() < 0 || unit == 0) {
        prompter_.inform(this, u(kChooseUnit));
        return;
    }
    const std::optional<int> saved = openers_.record(this, unit, std::nullopt);
    if (!saved)
        return;
    // After a save the grid is rebuilt and the saved person is selected, which for a new record is
    // the PKAYNO the opener returned.
    reload();
    selectPerson(*saved);
}

void MeetingScreen::changeRecord()
{
    const int r = currentRow();
    if (r < 0)
        return;
    const MeetingRecord &rec = shown_.loaded.people[std::size_t(r)].input.rec;
    // The record's own BKOD is passed, not the unit box's current value.
    const std::optional<int> saved = openers_.record(this, rec.BKOD, rec.PKAYNO);
    if (!saved)
        return;
    reload();
    selectPerson(*saved);
}

void MeetingScreen::deleteRecord()
{
    // Checked again here because the method is public, even though the button is disabled outside
    // acting mode.
    if (mode_ != Mode::Acting)
        return;
    const int r = currentRow();
    if (r < 0)
        return;
    // Copied, so the key stays valid even if shown_ is replaced while the modal question is open.
    const MeetingRecord rec = shown_.loaded.people[std::size_t(r)].input.rec;
    if (!prompter_.ask(this, u(kDeleteQuestion)))
        return;
    try {
        db::Transaction tx(session_.main());
        personnel::deletePayRecordRow(session_.main(), {rec.PKAYNO, rec.BKOD, rec.PKOD});
        const WorkingContext &ctx = session_.ctx;
        // The audit text reads "YIL:<CYIL> AY:<month> Birim Kodu:<BKOD>" with action "S". The
        // month comes from today's date, not the working month.
        audit::write(session_.main(), session_.ctx,
                     {shown_.loaded.kind.auditModule, QStringLiteral("S"),
                      QStringLiteral("YIL:") + ctx.CYIL + QStringLiteral(" AY:") + QString::number(request().today.month()) +
                          QStringLiteral(" Birim Kodu:") + QString::number(rec.BKOD),
                      rec.PKAYNO, rec.PKOD});
        tx.commit();
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    // The grid is reloaded whether or not the delete succeeded.
    reload();
}

void MeetingScreen::printPayroll()
{
    // Only the "Evet" filter may print; otherwise the focus moves to the status box.
    if (statusBox_->currentIndex() != 1) {
        prompter_.inform(this, QString::fromUtf8(payrollmake::kChooseStatus));
        statusBox_->setFocus();
        return;
    }
    // The printer is chosen before the list is checked, so an empty grid still shows the printer
    // dialog and then does nothing.
    const auto choose = openers_.choosePrinter ? openers_.choosePrinter
                                               : [](QWidget *w, QPrinter &p) { return report::choosePrinter(w, p); };
    if (!choose(this, printer_))
        return;
    if (shown_.loaded.people.empty())
        return;
    const MakeRequest r = request();
    payrollmake::PrompterQuestions questions(prompter_, this);
    MakeResult made;
    try {
        // make may ask questions through the prompter, and only a Written outcome goes on to the
        // preview.
        made = make(session_.main(), session_.ctx, r, questions);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }
    if (made.outcome != Outcome::Written)
        return;
    // The written result replaces shown_, so the grid and the document show exactly the made
    // payroll.
    shown_ = std::move(made);
    fillGrid();
    const report::Document doc =
        payrolldocs::meetingDocument(documentData(shown_.loaded, shown_.pays, unitBox_->currentText()));
    if (openers_.preview)
        openers_.preview(this, printer_, doc);
    else
        report::preview(this, printer_, doc);
}

void MeetingScreen::openCash()
{
    if (!openers_.cash || unitBox_->currentIndex() < 0)
        return;
    CashOpening o;
    const int r = currentRow();
    // The current row's BKOD is used when a row is selected, and otherwise the unit box's unit.
    o.unit = r >= 0 ? shown_.loaded.people[std::size_t(r)].input.rec.BKOD : unitBox_->currentData().toInt();
    o.unitName = unitBox_->currentText();
    const QDate day = today();
    o.month = day.month();
    o.monthText = cal::monthName(day.month());
    QChar mtur = shown_.loaded.unit.MTUR;
    // The unit's MTUR is null when nothing has loaded, and then the mode's first unit kind gives
    // the posting kind.
    if (mtur.isNull())
        mtur = unitKindsOf(mode_).front();
    o.kindCode = unitKindInfo(mtur)->postingKind;
    openers_.cash(this, o);
}

void MeetingScreen::openSummary()
{
    // The summary opens only when the program supplies an opener and a unit is chosen.
    if (openers_.summary && unitBox_->currentIndex() >= 0)
        openers_.summary(this, unitBox_->currentData().toInt());
}

void openMeetingScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Mode mode, Openers openers)
{
    // The dialog lives on the stack, and exec blocks until it is closed.
    MeetingScreen screen(parent, session, prompter, mode, std::move(openers));
    screen.exec();
}

}  // namespace zeran::meeting::ui
