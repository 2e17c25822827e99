/*
 * Shows a payroll selection in two table views, a people list and a pay grid, lets the user edit
 * the current pay record's fields, and opens ledgers, registered doors and printing from it. Both
 * views are built over one shared row vector, and reload is the only place that refills it: it
 * reads the settings, loads and computes the run, rebuilds the rows, picks the current row again
 * and then runs the month-start checks. The filling_ and syncing_ flags stop handlers from
 * reacting to changes the screen makes itself. editing_ locks every command that would reload or
 * change the current record. start must run once after construction, and openPayrollScreen calls
 * it.
 */
#include "payrollscreen.h"

#include "prompterquestions.h"

#include "fieldbinding.h"
#include "ledgerscreens.h"
#include "mainwindow.h"
#include "paymodels.h"
#include "monthstartstore.h"
#include "payrolldoors.h"
#include "payrollmake.h"
#include "prompter.h"
#include "session.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace zeran::payrollscreen {

using payrollmake::PrompterQuestions;

ScreenOpeners standardOpeners(Session &session, ui::Prompter *prompter)
{
    // The lambdas keep a pointer to the session and the prompter, so both must outlive every
    // screen that holds these openers.
    Session *s = &session;
    ScreenOpeners o;
    o.newPayRecord = [s, prompter](QWidget *parent, int bkod) {
        return personnel::openNewPayRecord(parent, *s, bkod, prompter);
    };
    o.payRecord = [s, prompter](QWidget *parent, int pkayno, int bkod) {
        return personnel::openPayRecord(parent, *s, pkayno, bkod, prompter);
    };
    o.quickEntry = [s, prompter](QWidget *parent, int bkod) {
        return personnel::openQuickEntry(parent, *s, bkod, prompter);
    };
    o.children = [s](QWidget *parent, int pkayno, int bkod) {
        return ledgers::ui::openChildren(parent, *s, pkayno, bkod);
    };
    o.garnishments = [s](QWidget *parent, int pkayno) { return ledgers::ui::openGarnishments(parent, *s, pkayno); };
    o.serviceDebts = [s](QWidget *parent, int pkayno) { return ledgers::ui::openServiceDebts(parent, *s, pkayno); };
    return o;
}

// ---- Building ---------------------------------------------------------------------------

PayrollScreen::PayrollScreen(Session &session, ui::Prompter &prompter, RunPrinter *printer, PayrollScreenMode mode,
                             QWidget *parent)
    : QWidget(parent), session_(session), prompter_(prompter), printer_(printer), mode_(mode),
      openers_(standardOpeners(session, &prompter))
{
    setObjectName(QStringLiteral("payrollScreen"));
    setWindowTitle(QStringLiteral("MAAŞ BORDROLARI"));
    // Both models read the same rows_ vector, so when reload replaces rows_ it must reset both
    // models.
    peopleModel_ = new PayRowsModel(PayRowsModel::Layout::People, rows_, this);
    payModel_ = new PayRowsModel(PayRowsModel::Layout::Pay, rows_, this);
    form_ = buildPayrollForm(this, peopleModel_, payModel_);
    connectForm();
    // Page 0 is shown for PersonnelData and page 1 for any other mode.
    form_.pages->setCurrentIndex(mode_ == PayrollScreenMode::PersonnelData ? 0 : 1);
    // The screen starts in browse state with nothing loaded; start() does the first reload.
    setEditing(false);
}

PayrollScreen::~PayrollScreen() = default;

void PayrollScreen::setOpeners(ScreenOpeners openers)
{
    // Any empty opener makes its command do nothing: addRecord, openCurrentRecord and quickEntry
    // return at once, and the ledger lambdas test the function before they call it.
    openers_ = std::move(openers);
}

void PayrollScreen::connectForm()
{
    // fillUnitBox sets filling_ while it rebuilds the box, so the index changes it causes do not
    // trigger a reload.
    connect(form_.unitBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            unitChosen();
    });
    connect(form_.statusBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            reload(currentKey(), currentRow_);
    });
    // Turning single-person on fixes person_ to the current row's PKAYNO. Turning it off reloads
    // with person 0, because selection() reads the radio button.
    connect(form_.singlePerson, &QRadioButton::toggled, this, [this](bool single) {
        if (filling_)
            return;
        if (single) {
            person_ = currentKey().PKAYNO;
            // The switch back to allPeople is made under filling_, so the toggle it raises does
            // not reload a second time.
            if (person_ == 0) {
                // Nobody is current: there is no single person to show.
                filling_ = true;
                form_.allPeople->setChecked(true);
                filling_ = false;
                return;
            }
        }
        reload(currentKey(), currentRow_);
    });
    // Only the button that turns on reloads, so a change of order reloads once, not once per
    // button. The reload falls back to row 0.
    for (QRadioButton *b : {form_.orderCode, form_.orderRegistry, form_.orderName}) {
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !filling_)
                reload(currentKey(), 0);
        });
    }

    // Both views report to the same handler. When currentRowChanged moves the other view, the echo
    // it raises returns early on syncing_.
    for (QTableView *v : {form_.personList, form_.payGrid}) {
        connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) { currentRowChanged(current.row()); });
    }
    connect(form_.personList, &QTableView::doubleClicked, this, [this] { openCurrentRecord(); });

    connect(form_.childrenButton, &QPushButton::clicked, this, [this] {
        // Each lambda returns false when no opener is set. openLedger ignores that result and
        // reloads in any case.
        openLedger([this](int pkayno, int bkod) { return openers_.children && openers_.children(this, pkayno, bkod); });
    });
    connect(form_.garnishmentsButton, &QPushButton::clicked, this, [this] {
        openLedger([this](int pkayno, int) { return openers_.garnishments && openers_.garnishments(this, pkayno); });
    });
    connect(form_.serviceDebtsButton, &QPushButton::clicked, this, [this] {
        openLedger([this](int pkayno, int) { return openers_.serviceDebts && openers_.serviceDebts(this, pkayno); });
    });
    // These buttons are both browse and person commands. They are enabled only outside editing and
    // only while a record is shown.
    for (QPushButton *b : {form_.childrenButton, form_.garnishmentsButton, form_.serviceDebtsButton}) {
        browseCommands_.push_back(b);
        personCommands_.push_back(b);
    }

    browseCommands_.insert(browseCommands_.end(),
                           {form_.addButton, form_.findButton, form_.quickEntryButton, form_.closeButton});
    // Without a printer, the print commands are not added to browseCommands_. updateCommands
    // therefore never enables them again.
    if (printer_) {
        browseCommands_.push_back(form_.printButton);
        browseCommands_.push_back(form_.payslipButton);
    } else {
        form_.printButton->setEnabled(false);
        form_.payslipButton->setEnabled(false);
        form_.printAll->setEnabled(false);
        form_.printDetail->setEnabled(false);
    }
    connect(form_.addButton, &QPushButton::clicked, this, [this] { addRecord(); });
    connect(form_.editButton, &QPushButton::clicked, this, [this] { editOrSave(); });
    connect(form_.deleteButton, &QPushButton::clicked, this, [this] { deleteOrCancel(); });
    connect(form_.quickEntryButton, &QPushButton::clicked, this, [this] { quickEntry(); });
    connect(form_.printAll, &QAction::triggered, this, [this] { printPayroll(Document::Payroll); });
    connect(form_.printDetail, &QAction::triggered, this, [this] { printPayroll(Document::Detailed); });
    connect(form_.payslipButton, &QPushButton::clicked, this, [this] { printPayslips(); });
    connect(form_.closeButton, &QPushButton::clicked, this, [this] { closeScreen(); });
    connectDoors();
}

void PayrollScreen::connectDoors()
{
    // A menu button (its commands are actions) is usable when one of its actions has a door.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        // A menu button joins browseCommands_ only when at least one of its actions has a
        // registered door. The print button is left out because its actions are wired above.
        if (QMenu *menu = b->menu(); menu && b != form_.printButton) {
            bool any = false;
            for (QAction *a : menu->actions()) {
                const bool has = std::any_of(registeredDoors().begin(), registeredDoors().end(),
                                             [a](const RegisteredDoor &d) { return d.objectName == a->objectName(); });
                // An action without a door stays disabled, and nothing later enables it.
                a->setEnabled(has);
                any = any || has;
            }
            if (any)
                browseCommands_.push_back(b);
        }
    }
    for (const RegisteredDoor &d : registeredDoors()) {
        const Door door = d.door;
        const bool needsPerson = d.needsPerson;
        // The context is built when the command fires, so the door sees the current row, loaded
        // run and pays of that moment, not those of connection time.
        auto open = [this, door, needsPerson] {
            // Menu actions are never put in personCommands_, so this check is the only thing that
            // stops a person-needing door while no record is shown.
            if (editing_ || (needsPerson && !record_))
                return;
            const DoorContext ctx{session_,      unit_,        currentKey(),
                                  form_.singlePerson->isChecked(), runYear_, runMonth_,
                                  periodText_,  loaded_,      pays_,
                                  currentRow_};
            AfterDoor after = AfterDoor::Nothing;
            try {
                after = door(this, ctx);
            } catch (const db::DbError &e) {
                prompter_.inform(this, e.text);
            } catch (const std::exception &e) {
                prompter_.inform(this, QString::fromUtf8(e.what()));
            }
            // An exception leaves after as Nothing, so a door that fails part-way never triggers a
            // reload.
            if (after == AfterDoor::Reload)
                reload(currentKey(), currentRow_);
        };
        // A button with the door's object name wins over an action of the same name. A door that
        // matches neither is never connected.
        if (auto *b = findChild<QPushButton *>(d.objectName)) {
            connect(b, &QPushButton::clicked, this, open);
            browseCommands_.push_back(b);
            if (needsPerson)
                personCommands_.push_back(b);
            // The pay grid's double click is the same command as "Bordro Hesapla".
            if (d.objectName == QLatin1String("computeButton"))
                connect(form_.payGrid, &QTableView::doubleClicked, this, open);
        } else if (auto *a = findChild<QAction *>(d.objectName)) {
            connect(a, &QAction::triggered, this, open);
        }
    }
}

// ---- Opening and SORGULA ----------------------------------------------------------------

void PayrollScreen::start()
{
    // started_ makes repeated calls do nothing. A database error while filling the boxes is
    // reported, but the first reload still runs.
    if (started_)
        return;
    started_ = true;
    setEditing(false);
    try {
        fillUnitBox();
        fillLists();
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    reload({}, 0);
}

void PayrollScreen::fillUnitBox()
{
    db::Database &db = session_.main();
    const std::vector<UnitItem> units = salaryUnits(db);
    filling_ = true;
    form_.unitBox->clear();
    // Item 0, "Tümü", carries unit 0, which selection() passes on as every unit.
    form_.unitBox->addItem(QStringLiteral("Tümü"), 0);
    int chosen = 0;
    for (const UnitItem &u : units) {
        form_.unitBox->addItem(u.BIRIM, u.BKOD);
        // The session's active unit becomes the chosen item. For example, with units 3 and 7 after
        // "Tümü" and MBKOD 7, the chosen index is 2. If MBKOD is not listed, "Tümü" stays chosen.
        if (u.BKOD == session_.ctx.MBKOD)
            chosen = form_.unitBox->count() - 1;
    }
    form_.unitBox->setCurrentIndex(chosen);
    filling_ = false;
    unit_ = form_.unitBox->currentData().toInt();
    // Under "Tümü" the signatories are those of the session's active unit.
    signatories_ = readSignatories(db, unit_ ? unit_ : session_.ctx.MBKOD);
}

void PayrollScreen::fillLists()
{
    db::Database &db = session_.main();
    const personnel::LookupList marital = maritalStatuses(db);
    const personnel::LookupList spouse = personnel::spouseCodes(db);
    const personnel::LookupList unions = personnel::unions(db);
    const personnel::LookupList companies = pensionCompanies(db);
    // Only choice bindings of MHAL, ESI, SENKOD and BESKOD get a lookup list. Other bindings keep
    // whatever the form gave them.
    for (const auto &b : form_.bindings) {
        auto *choice = dynamic_cast<ChoiceBinding *>(b.get());
        if (!choice)
            continue;
        const QString &c = b->column();
        if (c == QLatin1String("MHAL"))
            choice->combo()->setLookup(marital, true);
        else if (c == QLatin1String("ESI"))
            choice->combo()->setLookup(spouse, true);
        else if (c == QLatin1String("SENKOD"))
            choice->combo()->setLookup(unions, true);
        else if (c == QLatin1String("BESKOD"))
            choice->combo()->setLookup(companies, true);
    }
}

void PayrollScreen::labelItemInputs()
{
    const engine::PayrollRun &run = loaded_.run;
    for (const auto &b : form_.bindings) {
        const QString &c = b->column();
        bool visible = true;
        QString caption;
        // KAZS must be tested before KAZ, because "KAZS…" also starts with "KAZ". For example,
        // KAZS3 reads items[2] and shows only if it is in use with TUR 'S', while KAZ12 reads
        // items[11] for any other TUR. The column number is used as an index without a range test.
        if (c.startsWith(QLatin1String("KAZS"))) {
            const engine::ItemDefinition &item = run.items[std::size_t(c.mid(4).toInt() - 1)];
            visible = item.inUse() && item.TUR == QLatin1Char('S');
            caption = item.ADI;
        } else if (c.startsWith(QLatin1String("KAZ"))) {
            const engine::ItemDefinition &item = run.items[std::size_t(c.mid(3).toInt() - 1)];
            visible = item.inUse() && item.TUR != QLatin1Char('S');
            caption = item.ADI;
        } else if (c.startsWith(QLatin1String("KES"))) {
            // A KES input is shown only when its deduction has a caption. For example, KES4 takes
            // deductionCaptions[3].
            caption = run.deductionCaptions[std::size_t(c.mid(3).toInt() - 1)];
            visible = !caption.isEmpty();
        } else {
            continue;
        }
        b->input()->setVisible(visible);
        if (b->label) {
            b->label->setText(caption);
            b->label->setVisible(visible);
        }
    }
}

void PayrollScreen::unitChosen()
{
    unit_ = form_.unitBox->currentData().toInt();
    // Choosing "Tümü" leaves the session's active unit and the signatories as they were.
    if (unit_ != 0) {
        // A unit box naming one unit sets the working context's active unit.
        session_.ctx.MBKOD = unit_;
        try {
            signatories_ = readSignatories(session_.main(), unit_);
        } catch (const db::DbError &e) {
            prompter_.inform(this, e.text);
        }
    }
    // A failed signatory read is only reported; the selection is reloaded all the same.
    reload(currentKey(), currentRow_);
}

payrollrun::RunSelection PayrollScreen::selection() const
{
    payrollrun::RunSelection s;
    s.unit = unit_;
    // person_ counts only while single-person is checked, so a stale person_ has no effect under
    // "all people".
    s.person = form_.singlePerson->isChecked() ? person_ : 0;
    // Status index 0 means every status. Any other index asks for pay records whose DURUM is not
    // 'H'.
    s.everyStatus = form_.statusBox->currentIndex() == 0;
    s.order = form_.orderRegistry->isChecked() ? payrollrun::RunOrder::Registry
              : form_.orderName->isChecked()   ? payrollrun::RunOrder::Name
                                          : payrollrun::RunOrder::Code;
    return s;
}

RecordKey PayrollScreen::currentKey() const
{
    // An empty key stands for "no current row", both for row -1 and for a row past the end after
    // rows_ has shrunk.
    if (currentRow_ < 0 || currentRow_ >= int(rows_.size()))
        return {};
    return rows_[std::size_t(currentRow_)].key;
}

void PayrollScreen::sorgula()
{
    reload(currentKey(), currentRow_);
}

void PayrollScreen::reload(const RecordKey &keep, int fallbackRow)
{
    // 1. The period of today's date.
    const QDate today = session_.ctx.startUpDate();
    runYear_ = today.year();
    runMonth_ = today.month();
    periodText_ = payrollscreen::periodText(runMonth_, runYear_);
    form_.period->setText(periodText_);

    // 2–3. The rates and the selection, computed once for the views.
    QStringList warnings;
    try {
        const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(session_.main());
        workingYear_ = settings.CYIL;
        settings_ = settings.engine;
        loaded_ = payrollrun::loadRun(session_.main(), payrollrun::RunPeriod::of(workingYear_, today), selection(),
                                      settings_);
        pays_ = payrollrun::computeAll(loaded_);
        rows_ = payRows(loaded_, pays_);
        warnings = loaded_.warnings;
    } catch (const db::DbError &e) {
        // After a failure the screen shows an empty run: no rows, no pays, and the default rates
        // of an empty run.
        loaded_ = {};
        pays_.clear();
        rows_.clear();
        warnings << e.text;
    } catch (const std::exception &e) {
        loaded_ = {};
        pays_.clear();
        rows_.clear();
        warnings << QString::fromUtf8(e.what());
    }

    const engine::PeriodRates &r = loaded_.run.rates;
    form_.rateFields[0]->setText(rateText(r.KATSAYI));
    form_.rateFields[1]->setText(rateText(r.YOD));
    form_.rateFields[2]->setText(rateText(r.TAK));
    form_.rateFields[3]->setText(rateText(r.KAK));
    form_.rateFields[4]->setText(rateText(r.EYMM));
    form_.rateFields[5]->setText(rateText(r.INDIRIM));
    labelItemInputs();

    // Clearing currentRow_ and record_ first stops makeCurrent from taking currentRowChanged's
    // early return when the chosen row has the same index as before.
    currentRow_ = -1;
    record_.reset();
    peopleModel_->reset();
    payModel_->reset();

    int row = -1;
    if (!rows_.empty()) {
        const auto find = [this](const auto &match) {
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                if (match(rows_[i].key))
                    return int(i);
            }
            return -1;
        };
        // The old record is searched for at three levels: the exact key, then the same PKAYNO and
        // BKOD (PKOD changed), then the same PKAYNO alone (unit changed).
        if (keep.isValid()) {
            row = find([&keep](const RecordKey &k) { return k == keep; });
            if (row < 0)
                row = find([&keep](const RecordKey &k) { return k.PKAYNO == keep.PKAYNO && k.BKOD == keep.BKOD; });
            if (row < 0)
                row = find([&keep](const RecordKey &k) { return k.PKAYNO == keep.PKAYNO; });
        }
        if (row < 0)
            row = std::clamp(fallbackRow, 0, int(rows_.size()) - 1);
    }
    makeCurrent(row);

    // Warnings are shown only after the new row is current, so each message appears over the
    // reloaded state.
    for (const QString &w : warnings)
        prompter_.inform(this, w);

    // 4. The month-start checks.
    runMonthStartChecks();
}

void PayrollScreen::runMonthStartChecks()
{
    // The list made again after an answer that changed data asks nothing more.
    static const char *const kRunning = "monthStartChecksRunning";
    // The property is set only around the reload made after an answer changed data. The checks of
    // that nested reload return here, so each question is asked at most once.
    if (property(kRunning).toBool())
        return;
    const WorkingContext &ctx = session_.ctx;
    // FORM "E" turns on the promotion checks and BORTEK "E" turns on the child check.
    const bool promotionChecks = ctx.FORM == QLatin1String("E");
    const bool childCheck = ctx.BORTEK == QLatin1String("E");
    if (!promotionChecks && !childCheck)
        return;
    // "Tümü" looks at the unit chosen before, or at the settings' default unit.
    const int unit = unit_ != 0 ? unit_ : ctx.MBKOD;
    monthstart::Findings found;
    try {
        found = monthstart::find(
            monthstart::loadInput(session_.main(), runMonth_, workingYear_.toInt(), unit, ctx.startUpDate()));
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }

    bool changed = false;
    // A yes runs every registered door named promotionsButton. The data counts as changed if any
    // of them asks for a reload.
    if (promotionChecks && !found.due.empty() && prompter_.ask(this, QString::fromUtf8(monthstart::kDueQuestion))) {
        // The promotions screen sits above this one: it is reached through its door.
        for (const RegisteredDoor &d : registeredDoors()) {
            if (d.objectName != QLatin1String("promotionsButton"))
                continue;
            const DoorContext door{session_,   unit,  currentKey(), form_.singlePerson->isChecked(), runYear_,
                                   runMonth_,  periodText_, loaded_, pays_, currentRow_};
            try {
                changed = d.door(this, door) == AfterDoor::Reload || changed;
            } catch (const db::DbError &e) {
                prompter_.inform(this, e.text);
            }
        }
    }
    if (promotionChecks && !found.paid.empty() && prompter_.ask(this, QString::fromUtf8(monthstart::kPaidQuestion))) {
        try {
            monthstart::clearPaidIncreases(session_.main(), found.paid);
            prompter_.inform(this, QString::fromUtf8(monthstart::kCleared));
            changed = true;
        } catch (const db::DbError &e) {
            prompter_.inform(this, e.text);
        }
    }
    // The child check only gives advice. Nothing is written, so it never causes a reload.
    if (childCheck && !found.childMismatches.empty() &&
        prompter_.ask(this, QString::fromUtf8(monthstart::kChildQuestion)))
        prompter_.inform(this, QString::fromUtf8(monthstart::kChildAdvice));

    if (changed) {
        setProperty(kRunning, true);
        reload(currentKey(), currentRow_);
        setProperty(kRunning, false);
    }
}

void PayrollScreen::makeCurrent(int row)
{
    currentRowChanged(row);
}

void PayrollScreen::currentRowChanged(int row)
{
    // syncing_ drops the echo from the other view. A row that is already current with its record
    // loaded is not read again, but a current row whose read failed is tried once more.
    if (syncing_ || (row == currentRow_ && record_))
        return;
    currentRow_ = row;
    // Row -1 leaves both views' selection as it is, and showRecord then clears the fields.
    if (row >= 0) {
        // Both views show the same current row.
        syncing_ = true;
        const auto flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        for (QTableView *v : {form_.personList, form_.payGrid}) {
            if (v->selectionModel()->currentIndex().row() != row)
                v->selectionModel()->setCurrentIndex(v->model()->index(row, 0), flags);
        }
        syncing_ = false;
    }
    showRecord();
}

void PayrollScreen::showRecord()
{
    const RecordKey key = currentKey();
    record_.reset();
    if (key.isValid()) {
        try {
            // The fields are always read fresh from the database. If the read fails, record_ stays
            // empty, the inputs show blank fields and the person commands are disabled.
            record_ = readPayRecordFields(session_.main(), key);
        } catch (const db::DbError &e) {
            prompter_.inform(this, e.text);
        }
    }
    const PayRecordFields shown = record_.value_or(PayRecordFields{});
    for (const auto &b : form_.bindings)
        b->show(shown);
    form_.pkaynoShown->setText(record_ ? QString::number(key.PKAYNO) : QString());
    form_.pkodShown->setText(record_ ? QString::number(key.PKOD) : QString());
    form_.unitShown->setText(record_ ? record_->BIRIM : QString());
    updateCommands();
}

// ---- Browse and edit state --------------------------------------------------------------

void PayrollScreen::setEditing(bool on)
{
    editing_ = on;
    // The input panels are enabled only while editing, and the edit and delete buttons serve as
    // save and cancel.
    for (QWidget *p : form_.panels)
        p->setEnabled(on);
    form_.editButton->setText(on ? QStringLiteral("Kayıt") : QStringLiteral("Düzenle"));
    form_.deleteButton->setText(on ? QStringLiteral("İptal") : QStringLiteral("Sil"));
    form_.addButton->setVisible(!on);
    // While a record is edited nothing may reload the selection or move to another record:
    // the edits would be lost.
    for (QWidget *w : std::initializer_list<QWidget *>{form_.unitBox, form_.statusBox, form_.allPeople, form_.singlePerson,
                                                       form_.orderCode, form_.orderRegistry, form_.orderName, form_.personList, form_.payGrid})
        w->setEnabled(!on);
    updateCommands();
}

void PayrollScreen::updateCommands()
{
    const bool current = record_.has_value();
    for (QWidget *w : browseCommands_)
        w->setEnabled(!editing_);
    for (QWidget *w : personCommands_)
        w->setEnabled(!editing_ && current);
    // Edit and delete stay enabled while editing, where they act as save and cancel, or while a
    // record is current.
    form_.editButton->setEnabled(editing_ || current);
    form_.deleteButton->setEnabled(editing_ || current);
}

void PayrollScreen::editOrSave()
{
    if (editing_) {
        save();
        return;
    }
    // The edit starts from the record as it is stored now.
    showRecord();
    if (record_)
        setEditing(true);
}

void PayrollScreen::deleteOrCancel()
{
    if (editing_)
        cancelEdit();
    else
        deleteRecord();
}

bool PayrollScreen::save()
{
    if (!record_)
        return false;
    PayRecordFields edited = *record_;
    for (const auto &b : form_.bindings) {
        // Each binding writes its input into the copy. The first problem stops the save, focuses
        // that input and keeps the screen in editing.
        if (const std::optional<QString> problem = b->take(edited)) {
            prompter_.inform(this, *problem);
            b->input()->setFocus();
            return false;
        }
    }
    try {
        savePayRecordFields(session_.main(), *record_, edited);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return false;
    }
    // The key is copied before the reload, because reload resets record_.
    const RecordKey key = record_->key;
    setEditing(false);
    // The shown pay follows the saved record.
    reload(key, currentRow_);
    return true;
}

void PayrollScreen::cancelEdit()
{
    setEditing(false);
    // Reading the record again puts back the stored values, dropping whatever the inputs held.
    showRecord();
}

// ---- Commands ---------------------------------------------------------------------------

void PayrollScreen::addRecord()
{
    if (editing_ || !openers_.newPayRecord)
        return;
    // Under "Tümü" a new record goes to the session's active unit.
    const int unit = unit_ != 0 ? unit_ : session_.ctx.MBKOD;
    const personnel::PayRecordOutcome outcome = openers_.newPayRecord(this, unit);
    if (!outcome.saved)
        return;
    // The key carries PKOD 0. If no row has exactly that key, the match on PKAYNO and unit finds
    // the new record.
    reload({outcome.PKAYNO, unit, 0}, currentRow_);
}

void PayrollScreen::openCurrentRecord()
{
    const RecordKey key = currentKey();
    if (editing_ || !key.isValid() || !openers_.payRecord)
        return;
    const personnel::PayRecordOutcome outcome = openers_.payRecord(this, key.PKAYNO, key.BKOD);
    if (!outcome.saved)
        return;
    // An outcome with PKAYNO 0 keeps the old PKAYNO when the current row is searched for again.
    reload({outcome.PKAYNO ? outcome.PKAYNO : key.PKAYNO, key.BKOD, key.PKOD}, currentRow_);
}

void PayrollScreen::deleteRecord()
{
    const RecordKey key = currentKey();
    if (!key.isValid())
        return;
    if (!prompter_.ask(this, QString::fromUtf8(kDeleteQuestion)))
        return;
    try {
        // A false result means the record was already gone. The reload below runs either way, even
        // after a database error.
        if (!deletePayRecord(session_.main(), session_.ctx, key, workingYear_, runMonth_))
            prompter_.inform(this, QString::fromUtf8(kRecordGone));
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    // The deleted key is no longer found. Another record of the same PKAYNO becomes current if one
    // is left; otherwise the same row index does, clamped to the last row.
    reload(key, currentRow_);
}

void PayrollScreen::quickEntry()
{
    if (editing_ || !openers_.quickEntry)
        return;
    openers_.quickEntry(this, unit_ != 0 ? unit_ : session_.ctx.MBKOD);
    // The reload runs whatever the quick entry did, because the opener's result is not examined.
    reload(currentKey(), currentRow_);
}

void PayrollScreen::openLedger(const std::function<bool(int pkayno, int bkod)> &open)
{
    const RecordKey key = currentKey();
    if (editing_ || !key.isValid())
        return;
    open(key.PKAYNO, key.BKOD);
    // What the ledger stored changes the month's deductions and counts.
    reload(key, currentRow_);
}

void PayrollScreen::printPayroll(Document document)
{
    if (editing_ || !printer_)
        return;
    // "Every status" is refused here. printPayslips has no such check.
    if (form_.statusBox->currentIndex() == 0) {
        // Every status listed would pay the records that are not to be paid.
        prompter_.inform(this, QString::fromUtf8(payrollmake::kChooseStatus));
        form_.statusBox->setFocus();
        return;
    }
    if (!printer_->choosePrinter(this))
        return;
    payrollmake::MakeRequest request;
    request.workingYear = workingYear_;
    request.today = session_.ctx.startUpDate();
    request.selection = selection();
    request.settings = settings_;
    PrompterQuestions questions(prompter_, this);
    // The payroll is made from a fresh selection and the stored settings, and its questions go
    // through the screen's prompter.
    const payrollmake::MakeResult made = payrollmake::make(session_.main(), session_.ctx, request, questions);
    if (made.printable()) {
        if (document == Document::Payroll)
            printer_->payrollDocument(this, made, unit_, periodText_);
        else
            printer_->detailedStatements(this, made, unit_, periodText_);
    }
    // Once a printer was chosen, the selection is reloaded whether or not anything was printable.
    sorgula();
}

void PayrollScreen::printPayslips()
{
    if (editing_ || !printer_)
        return;
    if (!printer_->choosePrinter(this))
        return;
    // The payslips are printed from the run and pays already computed, without a reload. Only the
    // current row moves to the first row.
    makeCurrent(rows_.empty() ? -1 : 0);
    printer_->payslips(this, loaded_, pays_, unit_, periodText_);
}

void PayrollScreen::closeScreen()
{
    // The nearest enclosing MDI subwindow is closed. A screen shown outside an MDI area closes
    // itself.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->close();
            return;
        }
    }
    close();
}

// ---- Main window ------------------------------------------------------------------------

void openPayrollScreen(ui::MainWindow &window, Session &session, PayrollScreenMode mode, RunPrinter *printer)
{
    PayrollScreen *made = nullptr;
    window.showChild(QString::fromUtf8(kScreenKey), [&]() -> QWidget * {
        made = new PayrollScreen(session, window.prompter(), printer, mode);
        return made;
    });
    // made stays null unless showChild called the factory here, so start runs only for a newly
    // built screen.
    if (made)
        made->start();
}

}  // namespace zeran::payrollscreen
