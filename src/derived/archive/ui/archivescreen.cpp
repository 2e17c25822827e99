/*
 * Builds the past-payroll screen: a selection bar (unit, person, year, month, kind), a grid of
 * archive rows, and commands that print, export, delete and set payment status through the archive
 * store. Every selection change ends in requery(), which reads only the light grid rows;
 * fullData() reads the full rows on the first command that needs them and keeps them until the
 * next requery, replacing the grid's rows when their keys differ. filling_ is raised while code
 * refills or sets the choosers, so their change signals trigger no requery midway. The person
 * chooser is filled lazily, and the person search, stored-month viewer and payment dialog are
 * reached through the openers_ callbacks set in the constructor.
 */
#include "archivescreen.h"

#include "calendar.h"
#include "commandbar.h"
#include "gridsetup.h"
#include "mainwindow.h"
#include "meetingdocs.h"
#include "output.h"
#include "personnelscreens.h"
#include "printing.h"
#include "prompter.h"
#include "session.h"
#include "spreadsheet.h"
#include "storedmonthdialog.h"
#include "unitstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zeran::archive::ui {

using zeran::ui::commandButton;

// Adapts the prompter to the store's Questions with this screen's widget as the parent of each
// box.
bool PromptQuestions::confirm(const QString &text)
{
    return prompter_.ask(parent_, text);
}

void PromptQuestions::inform(const QString &text)
{
    prompter_.inform(parent_, text);
}

// Scope changes only the state texts and the save button's caption; in both scopes status() maps
// the second state item to ODE "2" and any other index to "1".
PaymentDialog::PaymentDialog(Scope scope, zeran::ui::Prompter &prompter, QWidget *parent)
    : QDialog(parent), scope_(scope), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("MAAŞ ÖDEME BİLGİLERİ"));
    setObjectName(QStringLiteral("paymentDialog"));
    auto *form = new QFormLayout;
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("journalNumberEdit"));
    date_ = new QLineEdit(this);
    date_->setObjectName(QStringLiteral("journalDateEdit"));
    date_->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
    state_ = new QComboBox(this);
    state_->setObjectName(QStringLiteral("paymentStateCombo"));
    if (scope == Scope::OneRow)
        state_->addItems({QStringLiteral("1-Ödendi"), QStringLiteral("2-Ödenmedi")});
    else
        state_->addItems({QStringLiteral("Ödendi"), QStringLiteral("Ödenmedi")});
    form->addRow(QStringLiteral("Yevmiye No"), number_);
    form->addRow(QStringLiteral("Yevmiye Tarihi"), date_);
    form->addRow(QStringLiteral("Durum"), state_);
    auto *save = commandButton(scope == Scope::OneRow ? QStringLiteral("Kayıt") : QStringLiteral("Aktar"),
                               QStringLiteral("saveButton"), this);
    auto *cancel = commandButton(QStringLiteral("İptal"), QStringLiteral("cancelButton"), this);
    // Save goes through the overridden accept(), which validates before closing; cancel goes
    // straight to reject().
    connect(save, &QPushButton::clicked, this, &PaymentDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

void PaymentDialog::show(const results::ResultRow &row)
{
    number_->setText(journalNumberText(row.ODENO));
    date_->setText(journalDateText(row.ODETAR));
    // ODE "2" selects the second state item; every other stored value, an empty one included,
    // shows the first.
    state_->setCurrentIndex(row.ODE == QLatin1String("2") ? 1 : 0);
}

// The number is checked before the date; at the first bad field the problem is shown, that field
// gets focus and nullopt is returned, so the date is not checked while the number is bad.
std::optional<results::PaymentStatus> PaymentDialog::status()
{
    const NumberReading n = readJournalNumber(number_->text());
    if (!n.ok()) {
        prompter_.inform(this, n.problem);
        number_->setFocus();
        return std::nullopt;
    }
    const NumberReading d = readJournalDate(date_->text());
    if (!d.ok()) {
        prompter_.inform(this, d.problem);
        date_->setFocus();
        return std::nullopt;
    }
    return results::PaymentStatus{state_->currentIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1"), n.value,
                                  d.value};
}

void PaymentDialog::accept()
{
    // An invalid entry keeps the dialog open with its problem shown; read_ is set only for a valid
    // one.
    if (auto s = status()) {
        read_ = *s;
        QDialog::accept();
    }
}

// The model keeps a pointer to the caller's vector, not a copy: the vector must outlive the
// model's use of it or be replaced through setRows before it changes, which is why requery()
// passes nullptr while it refills.
void ArchiveRowsModel::setRows(const std::vector<ArchiveRow> *rows)
{
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int ArchiveRowsModel::rowCount(const QModelIndex &parent) const
{
    // A model without rows, or asked for children, has none.
    return parent.isValid() || !rows_ ? 0 : int(rows_->size());
}

int ArchiveRowsModel::columnCount(const QModelIndex &parent) const
{
    // The column count comes from the headings, so the header shows even before any rows are set.
    return parent.isValid() ? 0 : int(gridHeadings().size());
}

QVariant ArchiveRowsModel::data(const QModelIndex &index, int role) const
{
    if (!rows_ || !index.isValid() || index.row() >= int(rows_->size()))
        return {};
    if (role == Qt::DisplayRole)
        return gridTexts((*rows_)[std::size_t(index.row())]).value(index.column());
    // Columns 3 to 5 are right-aligned, vertically centred.
    if (role == Qt::TextAlignmentRole && index.column() >= 3 && index.column() <= 5)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant ArchiveRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return gridHeadings().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {

/// The stored meeting-fee payrolls reprinted by "Toplu Yaz" (kinds 4–6).
bool isMeetingFee(PayrollKind k)
{
    return k == PayrollKind::Committee || k == PayrollKind::Council || k == PayrollKind::ExtraordinaryCouncil;
}

/// The kinds "Toplu Yaz" has a document for: the archive payroll document for the salary and
/// difference kinds (the inflation difference is a difference payroll too), the meeting-fee
/// reprint for kinds 4–6; acting pay (kind 7) has none.
bool collectivePrintable(PayrollKind k)
{
    // Acting pay and any other kind fall through to false, which disables the "Toplu Yaz" action
    // in requery().
    return k == PayrollKind::Monthly || k == PayrollKind::Difference || k == PayrollKind::Additional ||
           k == PayrollKind::InflationDifference || isMeetingFee(k);
}

/// A chooser that asks for its entries the first time it is opened, stepped with the keys or
/// the wheel: filling the person chooser is a probe into the stored rows per person.
class LazyComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the popup opens, before a key is handled and before a wheel step, so stepping
    // through a closed chooser already sees its full list.
    std::function<void()> beforeUse;
    void showPopup() override
    {
        fill();
        QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        fill();
        QComboBox::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        fill();
        QComboBox::wheelEvent(e);
    }

private:
    void fill()
    {
        // Without a callback the chooser behaves as a plain QComboBox.
        if (beforeUse)
            beforeUse();
    }
};

std::optional<results::PaymentStatus> askPayment(QWidget *parent, zeran::ui::Prompter &prompter,
                                                 PaymentDialog::Scope scope, const results::ResultRow *row)
{
    // Both scopes use this one dialog; a null row leaves the fields empty.
    PaymentDialog d(scope, prompter, parent);
    if (row)
        d.show(*row);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // After Accepted the fields have already passed accept()'s checks, so status() reads them
    // again here instead of read_.
    return d.status();
}

}  // namespace

ArchiveScreen::ArchiveScreen(Session &session, zeran::ui::Prompter &prompter, QWidget *parent)
    : QWidget(parent), session_(session), prompter_(prompter)
{
    setWindowTitle(QStringLiteral("ÖNCEKİ DÖNEM BORDROLARI"));
    setObjectName(QStringLiteral("archiveScreen"));

    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("unitCombo"));
    allUnits_ = new QCheckBox(QStringLiteral("Tümü"), this);
    allUnits_->setObjectName(QStringLiteral("allUnitsCheck"));
    auto *person = new LazyComboBox(this);
    // The person list is read only on first use of the chooser; resetPersons() clears
    // personsFilled_ so the next use reads it again for the new unit.
    person->beforeUse = [this] { fillPersons(); };
    person_ = person;
    person_->setObjectName(QStringLiteral("personCombo"));
    yearEdit_ = new QLineEdit(this);
    yearEdit_->setObjectName(QStringLiteral("yearEdit"));
    yearEdit_->setMaxLength(4);
    // Only four digits fit; requery() reads rows only when the trimmed year has four characters.
    yearEdit_->setInputMask(QStringLiteral("9999"));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("monthCombo"));
    month_->addItems(monthSelectorTexts());
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("kindCombo"));
    kind_->addItems(kindSelectorTexts());

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Birim"), this), 0, 0);
    top->addWidget(unit_, 0, 1);
    top->addWidget(allUnits_, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Adı Soyadı"), this), 1, 0);
    top->addWidget(person_, 1, 1, 1, 2);
    top->addWidget(new QLabel(QStringLiteral("Hesap Yılı"), this), 0, 3);
    top->addWidget(yearEdit_, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("Maaş Ayı"), this), 1, 3);
    top->addWidget(month_, 1, 4);
    top->addWidget(new QLabel(QStringLiteral("Maaş Türü"), this), 2, 3);
    top->addWidget(kind_, 2, 4);
    top->setColumnStretch(1, 1);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("archiveGrid"));
    model_ = new ArchiveRowsModel(this);
    grid_->setModel(model_);
    zeran::ui::setUpGrid(grid_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *context = new QMenu(grid_);
    context->setObjectName(QStringLiteral("gridMenu"));
    QAction *payOne = context->addAction(QStringLiteral("Ödeme Bilgileri"));
    payOne->setObjectName(QStringLiteral("paymentAction"));
    QAction *payAllRows = context->addAction(QStringLiteral("Tüm Ödeme"));
    payAllRows->setObjectName(QStringLiteral("allPaymentAction"));
    connect(payOne, &QAction::triggered, this, &ArchiveScreen::payCurrent);
    connect(payAllRows, &QAction::triggered, this, &ArchiveScreen::payAll);
    // The context menu opens at the clicked point mapped from the viewport to screen coordinates.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this, context](const QPoint &p) { context->popup(grid_->viewport()->mapToGlobal(p)); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, &ArchiveScreen::openDetails);

    auto *details = commandButton(QStringLiteral("Detay Bilgiler"), QStringLiteral("detailsButton"), this);
    auto *print = commandButton(QStringLiteral("Bordro Yazdır"), QStringLiteral("printButton"), this);
    auto *printMenu = new QMenu(print);
    printMenu->setObjectName(QStringLiteral("printMenu"));
    collective_ = printMenu->addAction(QStringLiteral("Toplu Yaz"));
    collective_->setObjectName(QStringLiteral("collectivePrintAction"));
    QAction *detailed = printMenu->addAction(QStringLiteral("Detay Yaz"));
    detailed->setObjectName(QStringLiteral("detailedPrintAction"));
    QAction *single = printMenu->addAction(QStringLiteral("Tek Yaz"));
    single->setObjectName(QStringLiteral("singlePrintAction"));
    print->setMenu(printMenu);
    connect(collective_, &QAction::triggered, this, &ArchiveScreen::printCollective);
    connect(detailed, &QAction::triggered, this, [this] { printDetailed(false); });
    connect(single, &QAction::triggered, this, [this] { printDetailed(true); });
    auto *find = commandButton(QStringLiteral("Bul"), QStringLiteral("findButton"), this);
    auto *remove = commandButton(QStringLiteral("Sil"), QStringLiteral("deleteButton"), this);
    auto *exportButton = commandButton(QStringLiteral("Dosya Oluşturma"), QStringLiteral("exportButton"), this);
    auto *exit = commandButton(QStringLiteral("Çıkış"), QStringLiteral("exitButton"), this);
    connect(details, &QPushButton::clicked, this, &ArchiveScreen::openDetails);
    connect(find, &QPushButton::clicked, this, &ArchiveScreen::findPerson);
    connect(remove, &QPushButton::clicked, this, &ArchiveScreen::deleteMonth);
    connect(exportButton, &QPushButton::clicked, this, &ArchiveScreen::exportRows);
    // Inside an MDI sub-window the sub-window is closed rather than the screen alone.
    connect(exit, &QPushButton::clicked, this, [this] {
        // Inside the frame the screen sits in a sub-window: closing that closes the screen.
        if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
            parentWidget()->close();
        else
            close();
    });
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {details, print, find, remove, exportButton})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(exit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(commands);

    // A unit change by the user resets the persons for the new unit before requerying; refills by
    // code are skipped through filling_.
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            unitChanged();
    });
    // fillUnits() raises filling_ itself, so the unit it keeps or falls back to fires no
    // unitChanged(); the requery then follows.
    connect(allUnits_, &QCheckBox::toggled, this, [this] {
        fillUnits();
        requery();
    });
    connect(person_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            requery();
    });
    // year_ follows every keystroke, but rows are requeried only on Return; commands reading
    // selection() or year_ see the typed year.
    connect(yearEdit_, &QLineEdit::textChanged, this, [this](const QString &t) { year_ = t.trimmed(); });
    connect(yearEdit_, &QLineEdit::returnPressed, this, &ArchiveScreen::requery);
    connect(month_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            requery();
    });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            requery();
    });

    // A search closed without a pick yields nullopt, which findPerson() treats as nothing to do.
    openers_.findPerson = [this](QWidget *parent) -> std::optional<int> {
        const auto pick = personnel::openPersonSearch(parent, session_, &prompter_);
        return pick ? std::optional<int>(pick->PKAYNO) : std::nullopt;
    };
    openers_.storedMonth = [this](QWidget *parent, const results::RowKey &key) {
        openStoredMonth(parent, session_, prompter_, key);
    };
    openers_.payment = [this](QWidget *parent, PaymentDialog::Scope scope, const results::ResultRow *row) {
        return askPayment(parent, prompter_, scope, row);
    };
}

void ArchiveScreen::start()
{
    // filling_ suppresses the three requeries that setting year, month and kind would cause,
    // leaving a single one after the choosers are filled.
    filling_ = true;
    year_ = session_.ctx.CYIL;
    yearEdit_->setText(year_);
    // The month index is the context's AY when it is 1–12, otherwise 0; e.g. AY 0 or 13 selects
    // the first item.
    month_->setCurrentIndex(session_.ctx.AY >= 1 && session_.ctx.AY <= 12 ? session_.ctx.AY : 0);
    kind_->setCurrentIndex(0);
    filling_ = false;
    fillUnits();
    resetPersons();
    requery();
}

void ArchiveScreen::fillUnits()
{
    filling_ = true;
    // The current unit is kept across refills; on the first fill, with an empty chooser, the
    // context's MBKOD is chosen.
    const int keep = unit_->count() > 0 ? unit_->currentData().toInt() : session_.ctx.MBKOD;
    unit_->clear();
    unit_->addItem(QStringLiteral("Tümü"), 0);
    try {
        for (const units::UnitName &u :
             units::units(session_.main(), allUnits_->isChecked() ? units::UnitFilter::All : units::UnitFilter::Active))
            unit_->addItem(u.BIRIM, u.BKOD);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    const int at = unit_->findData(keep);
    // A kept unit missing from the new list, e.g. an inactive one after "Tümü" is unchecked, falls
    // back to index 0, unit 0.
    unit_->setCurrentIndex(at >= 0 ? at : 0);
    filling_ = false;
}

void ArchiveScreen::resetPersons()
{
    filling_ = true;
    // Read before clear(): afterwards the chooser holds only "Tümü".
    const int keep = person_->currentData().toInt();
    person_->clear();
    person_->addItem(QStringLiteral("Tümü"), 0);
    personsFilled_ = false;
    // The chosen person stays chosen when the unit has rows of theirs, as in the whole list.
    if (keep != 0) {
        try {
            // One probe instead of the whole list: the chosen person stays when the new unit (or
            // any unit, for 0) still has rows of theirs.
            if (const std::optional<PersonChoice> p = personChoice(session_.main(), unit_->currentData().toInt(), keep)) {
                person_->addItem(p->ADSOY, p->PKAYNO);
                person_->setCurrentIndex(1);
            }
        } catch (const db::DbError &e) {
            prompter_.inform(this, e.text);
        }
    }
    filling_ = false;
}

void ArchiveScreen::fillPersons()
{
    // Filled once per reset; later opens reuse the list.
    if (personsFilled_)
        return;
    personsFilled_ = true;
    filling_ = true;
    const int keep = person_->currentData().toInt();
    person_->clear();
    person_->addItem(QStringLiteral("Tümü"), 0);
    try {
        // Each item carries its person number: two namesakes are two items.
        for (const PersonChoice &p : personChoices(session_.main(), unit_->currentData().toInt()))
            person_->addItem(p.ADSOY, p.PKAYNO);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    // A kept person missing from the list falls back to "Tümü", person 0.
    const int at = person_->findData(keep);
    person_->setCurrentIndex(at >= 0 ? at : 0);
    filling_ = false;
}

void ArchiveScreen::unitChanged()
{
    resetPersons();
    requery();
}

ArchiveSelection ArchiveScreen::selection() const
{
    ArchiveSelection s;
    s.year = year_;
    // The month index is used as the month number, 0 meaning none chosen; the kind index plus one
    // is the PayrollKind value, so the first item is kind 1.
    s.month = month_->currentIndex();
    s.kind = static_cast<PayrollKind>(kind_->currentIndex() + 1);
    s.unit = unit_->currentData().toInt();
    s.person = person_->currentData().toInt();
    return s;
}

void ArchiveScreen::requery()
{
    const ArchiveSelection s = selection();
    // The collective print is enabled only for kinds it has a document for.
    collective_->setEnabled(collectivePrintable(s.kind));
    // The current row is remembered so the grid's position survives the requery.
    const int keepRow = grid_->currentIndex().row();
    // The model lets go of rows_ before it is cleared, so the view never reads the vector while it
    // is replaced.
    model_->setRows(nullptr);
    shown_ = s;
    // Any full load belongs to the old selection and is dropped; shown_ records the selection the
    // next fullData() reads.
    full_.reset();
    rows_.clear();
    loaded_ = false;
    // An incomplete year leaves an empty grid, loaded_ false and the model detached.
    if (s.year.size() != 4)
        return;
    try {
        rows_ = loadGridRows(session_.main(), s);
        loaded_ = true;
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }
    // The model is attached even after a database error, then showing an empty grid.
    model_->setRows(&rows_);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::clamp(keepRow, 0, model_->rowCount() - 1), 0));
}

const payrolldocs::ArchiveData *ArchiveScreen::fullData()
{
    // Cached until the next requery(), so several commands on one selection share one full load.
    if (full_)
        return &*full_;
    if (!loaded_) {
        // No grid query succeeded, so the commands see an empty ArchiveData rather than a load of
        // an unchecked selection.
        full_.emplace();  // no rows were read: the commands see none
        return &*full_;
    }
    try {
        full_ = loadArchiveData(session_.main(), shown_);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        // After a database error full_ stays empty, so the next command tries the load again.
        return nullptr;
    }
    // Rows stored or deleted since the query: the grid shows what the command works on.
    const auto sameKeys = [](const ArchiveRow &a, const ArchiveRow &b) {
        const results::RowKey &x = a.result.key, &y = b.result.key;
        // Rows match when PKAYNO, BKOD, PKOD and AY agree; the other key fields are the same
        // across the selection's rows.
        return x.PKAYNO == y.PKAYNO && x.BKOD == y.BKOD && x.PKOD == y.PKOD && x.AY == y.AY;
    };
    // The four-iterator std::equal is false when the counts differ as well, e.g. a row stored
    // between the grid query and this load.
    if (!std::equal(rows_.begin(), rows_.end(), full_->rows.begin(), full_->rows.end(), sameKeys)) {
        const int keepRow = grid_->currentIndex().row();
        // The grid takes the full rows so the current row indexes the same row a command acts on.
        rows_ = full_->rows;
        model_->setRows(&rows_);
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(std::clamp(keepRow, 0, model_->rowCount() - 1), 0));
    }
    return &*full_;
}

int ArchiveScreen::currentRow() const
{
    const int r = grid_->currentIndex().row();
    // -1 when no row is current or the index lies past rows_, e.g. right after a requery emptied
    // it.
    return r >= 0 && r < int(rows_.size()) ? r : -1;
}

void ArchiveScreen::openDetails()
{
    const int r = currentRow();
    // A row with PKAYNO 0 is not opened in the stored-month viewer.
    if (r < 0 || rows_[std::size_t(r)].result.key.PKAYNO == 0)
        return;
    openers_.storedMonth(this, rows_[std::size_t(r)].result.key);
    // Requeried after the viewer closes so a correction saved there shows in the grid.
    requery();
}

void ArchiveScreen::findPerson()
{
    const std::optional<int> person = openers_.findPerson(this);
    if (!person)
        return;
    // Moves to the first row of the chosen person; a person without rows here leaves the grid as
    // it is.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].result.key.PKAYNO == *person) {
            grid_->setCurrentIndex(model_->index(int(r), 0));
            grid_->scrollTo(grid_->currentIndex());
            return;
        }
    }
}

void ArchiveScreen::deleteMonth()
{
    PromptQuestions questions(prompter_, this);
    // Deletes by the choosers' current selection, not shown_; a Refused message was already shown
    // by refused(), and Declined shows nothing.
    const OperationResult r = archive::deleteMonth(session_.main(), session_.ctx, selection(), questions);
    if (r.outcome == Outcome::Failed)
        prompter_.inform(this, r.message);
    // Requeried after Done and also after Failed, as the stored rows may have changed since the
    // grid was read.
    if (r.outcome == Outcome::Done || r.outcome == Outcome::Failed)
        requery();
}

void ArchiveScreen::exportRows()
{
    const payrolldocs::ArchiveData *data = fullData();
    if (!data)
        return;
    sheet::Workbook wb;
    // Exports the full rows of the shown query, titled with the year currently in the year field.
    const ExportSheet sheet = exportSheet(data->rows, year_);
    if (!fillWorkbook(sheet, wb)) {
        prompter_.inform(this, QString::fromUtf8(kExportFailed));
        return;
    }
    const sheet::Result shown = wb.show();
    if (!shown.ok()) {
        // An engine that did not start has its own message shown; every other failure shows the
        // general export message.
        prompter_.inform(this, shown.kind == sheet::ErrorKind::EngineNotStarted ? shown.message
                                                                                 : QString::fromUtf8(kExportFailed));
        return;
    }
    prompter_.inform(this, QString::fromUtf8(kExportDone));
}

void ArchiveScreen::payCurrent()
{
    const int r = currentRow();
    if (r < 0)
        return;
    // The grid's row carries the payment status the box shows.
    const results::ResultRow &row = rows_[std::size_t(r)].result;
    const auto status = openers_.payment(this, PaymentDialog::Scope::OneRow, &row);
    if (!status)
        return;
    const OperationResult done = setPayments(session_.main(), session_.ctx, {row.key}, *status);
    // Any outcome other than Done shows its message; setPayments reports only Done or Failed.
    if (done.outcome != Outcome::Done)
        prompter_.inform(this, done.message);
    requery();
}

void ArchiveScreen::payAll()
{
    if (rows_.empty())
        return;
    // The all-rows dialog starts with empty fields, as no single row's status applies.
    const auto status = openers_.payment(this, PaymentDialog::Scope::AllRows, nullptr);
    if (!status)
        return;
    // The grid's keys are the shown rows' keys.
    std::vector<results::RowKey> keys;
    keys.reserve(rows_.size());
    for (const ArchiveRow &a : rows_)
        keys.push_back(a.result.key);
    // One call for every shown row, so the payments and their audit lines commit together or not
    // at all.
    const OperationResult done = setPayments(session_.main(), session_.ctx, keys, *status);
    if (done.outcome != Outcome::Done)
        prompter_.inform(this, done.message);
    requery();
}

void ArchiveScreen::printCollective()
{
    const ArchiveSelection s = selection();
    // The action is disabled for such kinds, but the check also covers a selection changed since
    // the last requery.
    if (!collectivePrintable(s.kind))
        return;
    // The printer is chosen before the full rows are read, so cancelling the printer costs no
    // database load.
    if (!report::choosePrinter(this, printer_))
        return;
    const payrolldocs::ArchiveData *data = fullData();
    if (!data)
        return;
    if (isMeetingFee(s.kind))
        report::preview(this, printer_,
                        payrolldocs::meetingDocument(
                            payrolldocs::archiveMeetingData(*data, unit_->currentText(), month_->currentText())));
    else
        payrolldocs::previewArchiveDocument(this, printer_, *data);
}

void ArchiveScreen::printDetailed(bool onlyCurrent)
{
    // Checked before the printer choice so an empty grid asks for nothing.
    if (rows_.empty() || (onlyCurrent && currentRow() < 0))
        return;
    if (!report::choosePrinter(this, printer_))
        return;
    const payrolldocs::ArchiveData *data = fullData();
    const int r = currentRow();  // the grid follows the whole rows when they differ
    // Checked again after fullData(), as a failed or changed load may leave no rows or no current
    // row.
    if (!data || data->rows.empty() || (onlyCurrent && r < 0))
        return;
    payrolldocs::previewArchiveStatements(this, printer_, *data,
                                          onlyCurrent ? std::optional<std::size_t>(std::size_t(r)) : std::nullopt);
}

void openArchive(zeran::ui::MainWindow &window, Session &session)
{
    ArchiveScreen *made = nullptr;
    // made is set only when showChild runs the factory, so start() runs once, for a newly made
    // screen.
    window.showChild(QStringLiteral("archive"), [&]() -> QWidget * {
        made = new ArchiveScreen(session, window.prompter());
        return made;
    });
    // Later activations of the open window keep its selection.
    if (made)
        made->start();
}

}  // namespace zeran::archive::ui
