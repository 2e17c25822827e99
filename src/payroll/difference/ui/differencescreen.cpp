/*
 * Modal dialog for a difference payroll of either kind. The user picks a unit, day counts and
 * options, and each change recalculates a preview through prepare without writing anything. Print
 * runs make, which stores the rows, and then previews the document built from that written result.
 * shown_ holds the last result, which both the grid and printing use. Openers supplies the
 * summary, cash and preview hooks and printer choice; where a hook is empty, printing and preview
 * fall back to report functions and summary or cash do nothing.
 */
#include "differencescreen.h"

#include "calendar.h"
#include "commandbar.h"
#include "differencedocs.h"
#include "format.h"
#include "gridsetup.h"
#include "output.h"
#include "printloader.h"
#include "prompter.h"
#include "prompterquestions.h"
#include "session.h"
#include "unitstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zeran::difference::ui {

namespace {

// Converts the UTF-8 literals used for captions and messages.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStandardItem *amountItem(Money m)
{
    // Formatted by report::amount and right-aligned, unlike the text cells.
    auto *item = new QStandardItem(report::amount(m));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QStandardItem *textItem(const QString &text)
{
    return new QStandardItem(text);
}

}  // namespace

DifferenceScreen::DifferenceScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Kind kind,
                                   Openers openers)
    : QDialog(parent), session_(session), prompter_(prompter), kind_(kind), openers_(std::move(openers))
{
    setWindowTitle(u(kScreenTitle));
    setObjectName(QStringLiteral("differenceScreen"));
    // The kind decides the "all" caption, the default difference days (30 or 14), whether there is
    // a late-rate field and a compute button, the default of the retirement box, the period format
    // and the grid columns.
    const bool inflation = kind_ == Kind::Inflation;
    const WorkingContext &ctx = session_.ctx;
    const QDate today = QDate::currentDate();

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);

    unitBox_ = new QComboBox(this);
    unitBox_->setObjectName(QStringLiteral("unitBox"));
    // Item data 0 stands for all units; request() passes it on as unit 0.
    unitBox_->addItem(inflation ? u("TÜMÜ") : u("Tümü"), 0);
    for (const units::UnitName &n : units::units(session_.main(), units::UnitFilter::ActiveSalary))
        unitBox_->addItem(n.BIRIM, n.BKOD);
    if (!inflation) {
        // The unit last used on the payroll screen.
        const int at = unitBox_->findData(ctx.MBKOD);
        // at > 0 rejects both -1 (not found) and 0 (the all-units item), so both fall back to
        // index 0; the inflation screen always starts on all units.
        unitBox_->setCurrentIndex(at > 0 ? at : 0);
    }
    fields->addWidget(new QLabel(u("Birim Adı"), this), 0, 0);
    fields->addWidget(unitBox_, 0, 1, 1, 3);

    // The working context's date wins over the system date, the same rule request() uses.
    const QDate day = ctx.today.isValid() ? ctx.today : today;
    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("periodLabel"));
    // The two formats differ only in the slash between the day and the month name.
    period_->setText(inflation ? QStringLiteral("%1/%2  %3 %4")
                                     .arg(day.day())
                                     .arg(cal::monthName(day.month()))
                                     .arg(day.year())
                                     .arg(cal::weekdayName(day))
                               : QStringLiteral("%1 %2 %3 %4")
                                     .arg(day.day())
                                     .arg(cal::monthName(day.month()))
                                     .arg(day.year())
                                     .arg(cal::weekdayName(day)));
    fields->addWidget(new QLabel(u("Maaş Dönemi : "), this), 0, 4);
    fields->addWidget(period_, 0, 5);

    // Caption at col and value at col+1; the returned value label is filled in by reload.
    const auto rateLabel = [this, fields](const char *caption, const char *name, int row, int col) {
        auto *value = new QLabel(this);
        value->setObjectName(QLatin1String(name));
        fields->addWidget(new QLabel(u(caption), this), row, col);
        fields->addWidget(value, row, col + 1);
        return value;
    };
    dKatsayi_ = rateLabel("Katsayı Farkı", "coefficientDifference", 1, 0);
    dYod_ = rateLabel("Yan.Ö.K.Farkı", "sidePaymentDifference", 1, 2);
    kak_ = rateLabel("Kıd.A.K.Farkı", "seniorityCoefficient", 1, 4);
    dTak_ = rateLabel("Tab.A.K.Farkı", "baseSalaryDifference", 1, 6);

    const auto dayField = [this, fields](const char *caption, const char *name, const QString &value, int col) {
        auto *edit = new QLineEdit(value, this);
        edit->setObjectName(QLatin1String(name));
        // Limits the days to integers 0–99, but an empty field is still possible and toInt turns
        // it into 0.
        edit->setValidator(new QIntValidator(0, 99, edit));
        fields->addWidget(new QLabel(u(caption), this), 2, col);
        fields->addWidget(edit, 2, col + 1);
        return edit;
    };
    monthDays_ = dayField("Ay Günü", "monthDaysEdit", QStringLiteral("30"), 0);
    diffDays_ = dayField("Fark Günü", "diffDaysEdit", inflation ? QStringLiteral("30") : QStringLiteral("14"), 2);
    // Inflation recalculates only when the compute button is pressed; the ordinary screen
    // recalculates whenever either day field finishes editing.
    if (inflation) {
        lateRate_ = new QLineEdit(QStringLiteral("0"), this);
        lateRate_->setObjectName(QStringLiteral("lateRateEdit"));
        fields->addWidget(new QLabel(u("Geç Ödeme F.%"), this), 2, 4);
        fields->addWidget(lateRate_, 2, 5);
        QPushButton *compute = zeran::ui::commandButton(u("Hesapla"), QStringLiteral("computeButton"), this);
        fields->addWidget(compute, 2, 6);
        connect(compute, &QPushButton::clicked, this, &DifferenceScreen::reload);
    } else {
        connect(monthDays_, &QLineEdit::editingFinished, this, &DifferenceScreen::reload);
        connect(diffDays_, &QLineEdit::editingFinished, this, &DifferenceScreen::reload);
    }

    retirement_ = new QCheckBox(u("Emekli Keseneği Hesapla"), this);
    retirement_->setObjectName(QStringLiteral("retirementBox"));
    // Retirement deduction starts checked only for inflation.
    retirement_->setChecked(inflation);
    gss_ = new QCheckBox(u("GSS Hesapla"), this);
    gss_->setObjectName(QStringLiteral("gssBox"));
    fields->addWidget(retirement_, 3, 0, 1, 2);
    fields->addWidget(gss_, 3, 2, 1, 2);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    model_ = new QStandardItemModel(this);
    model_->setHorizontalHeaderLabels(
        inflation ? QStringList{u("S.No"), u("Adı ve Soyadı"), u("M.D/K"), u("E.D/K"), u("Göst"), u("Ek Göst"),
                                u("Gelir Toplamı"), u("Gelir V."), u("Damga V."), u("Kesinti Toplamı"), u("Net Maaş")}
                  : QStringList{u("S.No"), u("Adı ve Soyadı"), u("M.D/K"), u("E.D/K"), u("Göst"), u("Ek Göst"),
                                u("Kıdem"), u("Gelir V."), u("Damga V."), u("Gelir Toplamı"), u("Emanet"),
                                u("Kesinti T."), u("Net Maaş")});
    grid_->setModel(model_);
    zeran::ui::setUpGrid(grid_);
    layout->addWidget(grid_, 1);

    auto *bar = new zeran::ui::CommandBar(this);
    QPushButton *print = bar->add(u("Bordro Yazdır"), QStringLiteral("printButton"));
    QPushButton *cash = bar->add(u("Nakit Yazdır"), QStringLiteral("cashButton"));
    QPushButton *summary = bar->add(u("Maaş İcmali"), QStringLiteral("summaryButton"));
    QPushButton *exit = bar->add(u("Çıkış"), QStringLiteral("exitButton"));
    layout->addWidget(bar);
    connect(print, &QPushButton::clicked, this, &DifferenceScreen::printPayroll);
    connect(cash, &QPushButton::clicked, this, &DifferenceScreen::openCash);
    connect(summary, &QPushButton::clicked, this, [this] {
        if (openers_.summary)
            openers_.summary(this, kind_, unitBox_->currentData().toInt());
    });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // The unit and both checkboxes trigger a recalculation on both kinds of screen.
    connect(unitBox_, &QComboBox::currentIndexChanged, this, &DifferenceScreen::reload);
    connect(retirement_, &QCheckBox::toggled, this, &DifferenceScreen::reload);
    connect(gss_, &QCheckBox::toggled, this, &DifferenceScreen::reload);
    resize(1100, 640);
    // The first reload fills the grid and the rate labels and shows the rate warnings.
    reload();
}

MakeRequest DifferenceScreen::request() const
{
    MakeRequest r;
    r.options.kind = kind_;
    r.options.monthDays = monthDays_->text().toInt();
    r.options.diffDays = diffDays_->text().toInt();
    r.options.retirement = retirement_->isChecked();
    r.options.gss = gss_->isChecked();
    if (lateRate_)
        r.options.lateRate = QLocale(QLocale::Turkish).toDouble(lateRate_->text().trimmed());
    const WorkingContext &ctx = session_.ctx;
    r.workingYear = ctx.CYIL;
    // Same date fallback as the constructor, so the preview and the make use the date shown.
    r.today = ctx.today.isValid() ? ctx.today : QDate::currentDate();
    r.unit = unitBox_->currentData().toInt();
    return r;
}

QString DifferenceScreen::unitText() const
{
    return unitBox_->currentText();
}

void DifferenceScreen::reload()
{
    // Cleared before computing, so a failure leaves an empty grid instead of stale rows.
    model_->removeRows(0, model_->rowCount());
    shown_ = MakeResult{};
    MakeRequest r = request();
    try {
        // Installation settings are read again on every recalculation rather than kept from the
        // opening.
        r.settings = payrollrun::readInstallationSettings(session_.main()).engine;
        shown_ = prepare(session_.main(), r);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    } catch (const std::exception &e) {
        prompter_.inform(this, QString::fromUtf8(e.what()));
        return;
    }
    // A refusal is shown and the grid stays empty; an Empty outcome just shows no rows without a
    // message.
    if (shown_.outcome == Outcome::Refused) {
        prompter_.inform(this, shown_.message);
        return;
    }
    // The rate warnings once per opening, as the rates are read when the screen opens.
    if (!ratesWarned_) {
        ratesWarned_ = true;
        for (const QString &w : shown_.loaded.warnings)
            prompter_.inform(this, w);
    }
    const DifferenceRates &rates = shown_.loaded.rates;
    dKatsayi_->setText(coefficientText(rates.dKATSAYI()));
    dYod_->setText(coefficientText(rates.dYOD()));
    // The seniority label shows the current KAK itself, while the other three labels show
    // differences.
    kak_->setText(report::rate(rates.current.KAK));
    dTak_->setText(report::rate(rates.dTAK()));

    const bool inflation = kind_ == Kind::Inflation;
    for (std::size_t i = 0; i < shown_.loaded.people.size(); ++i) {
        const payrollrun::RunPerson &p = shown_.loaded.people[i];
        const engine::PayRecord &rec = p.input.rec;
        const DifferencePay &d = shown_.pays[i];
        // The first column is PKOD on inflation and a running number from 1 on the ordinary
        // screen.
        QList<QStandardItem *> row{textItem(QString::number(inflation ? rec.PKOD : int(i + 1))),
                                   textItem(p.ADI + QLatin1Char(' ') + p.SOYADI),
                                   textItem(QStringLiteral("%1/%2").arg(rec.DER).arg(rec.KAD)),
                                   textItem(QStringLiteral("%1/%2").arg(rec.MDER).arg(rec.MKAD)),
                                   textItem(QString::number(rec.GOS)),
                                   textItem(QString::number(rec.EGOS))};
        // Appended in the order of the header list chosen in the constructor: 11 columns for
        // inflation, 13 for ordinary.
        if (inflation)
            row << amountItem(d.GELTOP) << amountItem(d.GELVER) << amountItem(d.DAMVER) << amountItem(d.KESTOP)
                << amountItem(d.paid);
        else
            row << textItem(QString::number(rec.KIDEM)) << amountItem(d.GELVER) << amountItem(d.DAMVER)
                << amountItem(d.GELTOP) << amountItem(d.ACIKKES) << amountItem(d.KESTOP) << amountItem(d.paid);
        model_->appendRow(row);
    }
}

void DifferenceScreen::printPayroll()
{
    // Uses report::choosePrinter unless a chooser was injected through openers_.
    const auto choose = openers_.choosePrinter ? openers_.choosePrinter
                                               : [](QWidget *w, QPrinter &p) { return report::choosePrinter(w, p); };
    // Cancelling the printer dialog stops before anything is written.
    if (!choose(this, printer_))
        return;
    MakeRequest r = request();
    payrollmake::PrompterQuestions questions(prompter_, this);
    MakeResult made;
    try {
        r.settings = payrollrun::readInstallationSettings(session_.main()).engine;
        // make writes the month's rows and reports refusals and failures through questions; only
        // DbError is caught here.
        made = make(session_.main(), session_.ctx, r, questions);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }
    // On any outcome but Written nothing is printed and shown_ keeps the last preview.
    if (made.outcome != Outcome::Written)
        return;
    // The printed document is built from the written result, though the grid is not refilled from
    // it.
    shown_ = std::move(made);
    try {
        // The print context is loaded for the requested unit, which may be 0 for all units.
        const payrolldocs::PrintContext context = payrolldocs::loadPrintContext(session_.main(), r.unit);
        const DocumentData data{kind_, unitText(), r.today, shown_.loaded, shown_.pays, context.unit};
        const report::Document doc = differenceDocument(data);
        if (openers_.preview)
            openers_.preview(this, printer_, doc);
        else
            report::preview(this, printer_, doc);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
}

void DifferenceScreen::openCash()
{
    CashOpening o;
    o.unit = unitBox_->currentData().toInt();
    o.unitName = unitBox_->currentText();
    const QDate today = request().today;
    o.month = today.month();
    o.monthText = cal::monthName(today.month());
    o.kindCode = kindCode(kind_);
    // For an ordinary payroll over all units, cash goes to the combined payment unit from the
    // working context; inflation passes unit 0 through.
    if (kind_ == Kind::Difference && o.unit == 0) {
        // "Tümü": the combined payment unit of the settings.
        o.unit = session_.ctx.MODEMEBKOD;
        // With no combined unit set, the user is asked to choose a unit and focus moves to the
        // unit box.
        if (o.unit == 0) {
            prompter_.inform(this, u(kChooseUnit));
            unitBox_->setFocus();
            return;
        }
        o.unitName = units::unitName(session_.main(), o.unit);
    }
    if (openers_.cash)
        openers_.cash(this, o);
}

void openDifferenceScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Kind kind, Openers openers)
{
    // exec blocks until the dialog closes; the screen is destroyed on return.
    DifferenceScreen screen(parent, session, prompter, kind, std::move(openers));
    screen.exec();
}

}  // namespace zeran::difference::ui
