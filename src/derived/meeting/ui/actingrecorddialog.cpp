/*
 * A dialog that edits one acting record of unit `bkod`: the acting person, code, title, insurance
 * kind, status, five post points and days, plus the person being stood in for. The constructor
 * fills in default choosers the caller left empty and reads an existing record. openActingRecord
 * asks for a person first when the record is new. Choosing a stood-in person recomputes the points
 * from the acting person's own record. Saving checks the person and code, then takes the fields
 * and stores them. computeSheet stores the record the same way and opens a sheet that loads the
 * unit's whole payroll and shows this person's line.
 */
#include "actingrecorddialog.h"

#include "codecombo.h"
#include "commandbar.h"
#include "format.h"
#include "lookups.h"
#include "meetingdocs.h"
#include "meetingloader.h"
#include "payrecords.h"
#include "personnelscreens.h"
#include "prompter.h"
#include "session.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace zeran::meeting::ui {

namespace {

// Turns the UTF-8 literals used for captions and messages into QStrings.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const CodeItems &insuranceKinds()
{
    // Built once on first use. The codes are "E", "5", "Y" and "V".
    static const CodeItems items{{QStringLiteral("E"), u("EMEKLİ SANDIĞI")},
                                 {QStringLiteral("5"), u("5510 S.K.")},
                                 {QStringLiteral("Y"), u("YOK")},
                                 {QStringLiteral("V"), u("VEKALET")}};
    return items;
}

// The captions are indexed the same way as pointOf's fields, so edit i, its caption and its field
// always match.
const char *const kPointCaptions[5] = {"Gösterge", "Ek Gösterge", "Ö.H.T.", "Ek Ödeme Puanı", "Yan Ödeme Puanı"};

// `i` must be 0 to 4: GOS, EGOS, OHT, EKOD, YOP.
int *pointOf(PostPoints &p, int i)
{
    int *fields[5] = {&p.GOS, &p.EGOS, &p.OHT, &p.EKOD, &p.YOP};
    return fields[i];
}

/// A panel that reacts to a click as its search button does.
class ClickableGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Left empty, a click on the panel only does what QGroupBox does.
    std::function<void()> clicked;

protected:
    // The base handler runs first, then the callback. In this dialog, clicking the panel opens the
    // same stood-in search as its "..." button.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QGroupBox::mouseReleaseEvent(e);
        if (clicked)
            clicked();
    }
};

}  // namespace

ActingRecordDialog::ActingRecordDialog(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int bkod,
                                       std::optional<int> pkayno, ActingChoosers choosers)
    : QDialog(parent), session_(session), prompter_(prompter), choosers_(std::move(choosers))
{
    setWindowTitle(u(kActingTitle));
    setObjectName(QStringLiteral("actingRecordDialog"));
    // Defaults are set only where the caller passed nothing, so a caller can supply its own
    // choosers.
    if (!choosers_.person)
        choosers_.person = [this](QWidget *w) -> std::optional<int> {
            const auto chosen = personnel::selectFromRegistry(w, session_, &prompter_);
            return chosen ? std::optional<int>(chosen->PKAYNO) : std::nullopt;
        };
    if (!choosers_.stoodIn)
        choosers_.stoodIn = [this](QWidget *w) -> std::optional<std::pair<int, int>> {
            const auto pick = personnel::openPersonSearch(w, session_, &prompter_);
            // Returns the stood-in person's PKAYNO together with the BKOD of the unit they were
            // picked in.
            return pick ? std::optional<std::pair<int, int>>({pick->PKAYNO, pick->BKOD}) : std::nullopt;
        };
    if (!choosers_.sheet)
        choosers_.sheet = [this](QWidget *w, int pk, int bk) { openActingSheet(w, session_, prompter_, pk, bk); };

    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    layout->addLayout(top);
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(160);
        return l;
    };
    name_ = label("nameLabel");
    emsno_ = label("emsnoLabel");
    tckno_ = label("tcknoLabel");
    top->addWidget(new QLabel(u("Adı Soyadı"), this), 0, 0);
    top->addWidget(name_, 0, 1);
    top->addWidget(new QLabel(u("Emekli Sicil No"), this), 0, 2);
    top->addWidget(emsno_, 0, 3);
    top->addWidget(new QLabel(u("T.C.K. No"), this), 0, 4);
    top->addWidget(tckno_, 0, 5);

    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("codeEdit"));
    // Accepts 1 to 32767, so the code text is a positive number or empty.
    code_->setValidator(new QIntValidator(1, 32767, code_));
    title_ = new zeran::ui::CodeCombo(this);
    title_->setObjectName(QStringLiteral("titleBox"));
    title_->setLookup(personnel::titles(session_.main()), true);
    insurance_ = new zeran::ui::CodeCombo(this);
    insurance_->setObjectName(QStringLiteral("insuranceBox"));
    insurance_->setChoices(insuranceKinds());
    status_ = new zeran::ui::CodeCombo(this);
    status_->setObjectName(QStringLiteral("statusBox"));
    status_->setChoices(yesNoCodes());
    top->addWidget(new QLabel(u("Personel Kodu"), this), 1, 0);
    top->addWidget(code_, 1, 1);
    top->addWidget(new QLabel(u("Görev Ünvanı"), this), 1, 2);
    top->addWidget(title_, 1, 3);
    top->addWidget(new QLabel(u("Sigorta Türü"), this), 2, 0);
    top->addWidget(insurance_, 2, 1);
    top->addWidget(new QLabel(u("Hesap Durumu"), this), 2, 2);
    top->addWidget(status_, 2, 3);
    for (int i = 0; i < 5; ++i) {
        points_[i] = new QLineEdit(this);
        points_[i]->setObjectName(QStringLiteral("point%1").arg(i));
        points_[i]->setValidator(new QIntValidator(0, 32767, points_[i]));
        // Three points per row from grid row 3. For example, i = 4 goes to row 4, columns 2 and 3,
        // and "Gün" fills columns 4 and 5 of that row.
        top->addWidget(new QLabel(u(kPointCaptions[i]), this), 3 + i / 3, (i % 3) * 2);
        top->addWidget(points_[i], 3 + i / 3, (i % 3) * 2 + 1);
    }
    days_ = new QLineEdit(this);
    days_->setObjectName(QStringLiteral("daysEdit"));
    top->addWidget(new QLabel(u("Gün"), this), 4, 4);
    top->addWidget(days_, 4, 5);

    auto *group = new ClickableGroup(u("Vekalet Edilen Bilgileri"), this);
    group->clicked = [this] { chooseStoodIn(); };
    stoodInBox_ = group;
    auto *g = new QGridLayout(group);
    const char *captions[9] = {"Adı Soyadı", "Birimi", "Emekli Sicil No", "T.C.K. No", "Gösterge",
                               "Ek Gösterge", "Ö.H.T.", "Ek Ödeme Puanı", "Yan Ödeme Puanı"};
    for (int i = 0; i < 9; ++i) {
        stoodInLabels_[i] = new QLabel(group);
        stoodInLabels_[i]->setObjectName(QStringLiteral("stoodIn%1").arg(i));
        // Two captions per row. The ninth (i = 8) goes to row 4, leaving row 5 for the buttons.
        g->addWidget(new QLabel(u(captions[i]), group), i / 2, (i % 2) * 2);
        g->addWidget(stoodInLabels_[i], i / 2, (i % 2) * 2 + 1);
    }
    auto *search = zeran::ui::commandButton(QStringLiteral("..."), QStringLiteral("stoodInSearchButton"), group);
    auto *clear = zeran::ui::commandButton(QStringLiteral("Sil"), QStringLiteral("stoodInDeleteButton"), group);
    g->addWidget(search, 5, 0);
    g->addWidget(clear, 5, 1);
    connect(search, &QPushButton::clicked, this, &ActingRecordDialog::chooseStoodIn);
    connect(clear, &QPushButton::clicked, this, &ActingRecordDialog::clearStoodIn);
    layout->addWidget(group);

    auto *bar = new zeran::ui::CommandBar(this);
    QPushButton *saveButton = bar->add(QStringLiteral("Kayıt"), QStringLiteral("saveButton"));
    QPushButton *cancelButton = bar->add(QStringLiteral("İptal"), QStringLiteral("cancelButton"));
    QPushButton *sheetButton = bar->add(QStringLiteral("Bordro Hesapla"), QStringLiteral("computeButton"));
    layout->addWidget(bar);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(sheetButton, &QPushButton::clicked, this, &ActingRecordDialog::computeSheet);

    // BKOD is set before the read, so a new record and a record that is not found both keep this
    // unit.
    record_.BKOD = bkod;
    if (pkayno) {
        isNew_ = false;
        try {
            // When no stored record is found, the defaults stay and the stood-in is still looked
            // up from them. Read errors are shown, and the dialog still opens.
            if (const auto stored = readActingRecord(session_.main(), *pkayno, bkod))
                record_ = *stored;
            stoodIn_ = readStoodIn(session_.main(), record_.VEKPKAYNO, record_.VEKBKOD);
        } catch (const db::DbError &e) {
            prompter_.inform(this, e.text);
        }
    }
    showRecord();
    showStoodIn();
}

void ActingRecordDialog::showRecord()
{
    // The registry's header of the acting person (the pay-record dialogs show the same).
    const std::optional<personnel::PersonHeader> person =
        record_.PKAYNO ? personnel::readPersonHeader(session_.main(), record_.PKAYNO) : std::nullopt;
    // The header is read only when a person is set (PKAYNO non-zero); otherwise the three labels
    // are blanked.
    name_->setText(person ? person->ADI + QLatin1Char(' ') + person->SOYADI : QString());
    emsno_->setText(person ? person->EMSNO : QString());
    tckno_->setText(person ? person->TCKNO : QString());
    code_->setText(record_.PKOD ? QString::number(*record_.PKOD) : QString());
    title_->setCode(record_.UKOD ? QVariant(record_.UKOD) : QVariant());
    insurance_->setCode(record_.GSSTUR);
    // An empty status is shown as "E".
    status_->setCode(record_.DURUM.isEmpty() ? QStringLiteral("E") : record_.DURUM);
    for (int i = 0; i < 5; ++i)
        points_[i]->setText(QString::number(*pointOf(record_.points, i)));
    days_->setText(payrolldocs::countText(record_.OTURUM));
}

void ActingRecordDialog::showStoodIn()
{
    const QString values[9] = {
        stoodIn_ ? stoodIn_->ADSOY : QString(),
        stoodIn_ ? stoodIn_->BIRIM : QString(),
        stoodIn_ ? stoodIn_->EMSNO : QString(),
        stoodIn_ ? stoodIn_->TCKNO : QString(),
        stoodIn_ ? QString::number(stoodIn_->points.GOS) : QString(),
        stoodIn_ ? QString::number(stoodIn_->points.EGOS) : QString(),
        stoodIn_ ? QString::number(stoodIn_->points.OHT) : QString(),
        stoodIn_ ? QString::number(stoodIn_->points.EKOD) : QString(),
        stoodIn_ ? QString::number(stoodIn_->points.YOP) : QString(),
    };
    for (int i = 0; i < 9; ++i)
        stoodInLabels_[i]->setText(values[i]);
}

bool ActingRecordDialog::takeFields()
{
    const QString code = code_->text().trimmed();
    // An empty code becomes no code. The validator keeps any other text a number from 1 to 32767.
    record_.PKOD = code.isEmpty() ? std::nullopt : std::optional<int>(code.toInt());
    record_.UKOD = title_->codeNumber().value_or(0);
    // When no insurance kind is chosen, the stored GSSTUR is kept as it is.
    if (insurance_->code().isValid())
        record_.GSSTUR = insurance_->codeText();
    record_.DURUM = status_->code().isValid() ? status_->codeText() : QStringLiteral("E");
    for (int i = 0; i < 5; ++i)
        *pointOf(record_.points, i) = points_[i]->text().trimmed().toInt();
    // At most 31 days. When this check fails, the fields above are already taken into record_ and
    // the caller stops.
    const std::optional<double> days = readCount(days_->text(), 31);
    if (!days) {
        prompter_.inform(this, u("DİKKAT! Gün sayısı 0 ile 31 arasında bir sayı olmalıdır."));
        days_->setFocus();
        return false;
    }
    record_.OTURUM = *days;
    return true;
}

void ActingRecordDialog::choosePerson()
{
    // Cancelling the chooser leaves the record unchanged.
    const std::optional<int> chosen = choosers_.person(this);
    if (!chosen)
        return;
    try {
        // A person who already has a record in this unit is refused before anything is assigned.
        if (hasRecordInUnit(session_.main(), *chosen, record_.BKOD)) {
            prompter_.inform(this, u(kAlreadyInUnit));
            return;
        }
        record_.PKAYNO = *chosen;
        // A newly chosen person gets the unit's next acting code and the points of their own post.
        record_.PKOD = nextActingCode(session_.main(), record_.BKOD);
        record_.points = homePoints(session_.main(), *chosen, record_.BKOD);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    } catch (const std::exception &e) {
        prompter_.inform(this, QString::fromUtf8(e.what()));
        return;
    }
    showRecord();
}

void ActingRecordDialog::chooseStoodIn()
{
    // A code is required before a stood-in person can be chosen.
    if (code_->text().trimmed().isEmpty()) {
        prompter_.inform(this, u(kCodeNeeded));
        code_->setFocus();
        return;
    }
    const auto chosen = choosers_.stoodIn(this);
    if (!chosen)
        return;
    // The open edits are taken in before showRecord redraws them. When the days are invalid, the
    // choice just made is dropped.
    if (!takeFields())
        return;
    try {
        const std::optional<StoodIn> s = readStoodIn(session_.main(), chosen->first, chosen->second);
        // When the chosen person has no stood-in data, nothing changes and nothing is shown.
        if (!s)
            return;
        // From the acting person's own record every time, never from points already reduced.
        const PostPoints home = homePoints(session_.main(), record_.PKAYNO, record_.BKOD);
        record_.points = actingPoints(home, s->points);
        record_.VEKPKAYNO = chosen->first;
        record_.VEKBKOD = chosen->second;
        stoodIn_ = s;
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }
    showRecord();
    showStoodIn();
}

void ActingRecordDialog::clearStoodIn()
{
    // Invalid days stop the clear as well. Only VEKPKAYNO and the shown panel are reset.
    if (!takeFields())
        return;
    record_.VEKPKAYNO = 0;
    stoodIn_.reset();
    showStoodIn();
}

bool ActingRecordDialog::save()
{
    // Checks run in this order: a person must be chosen, then a code entered, then the fields must
    // read correctly.
    if (record_.PKAYNO == 0) {
        prompter_.inform(this, u(kChoosePerson));
        return false;
    }
    if (code_->text().trimmed().isEmpty()) {
        prompter_.inform(this, u(kCodeMissing));
        code_->setFocus();
        return false;
    }
    if (!takeFields())
        return false;
    try {
        if (const auto problem = saveActingRecord(session_.main(), record_, isNew_)) {
            prompter_.inform(this, *problem);
            // Focus goes back to the code only for the missing-code and code-taken problems.
            if (*problem == u(kCodeMissing) || *problem == u(kCodeTaken))
                code_->setFocus();
            return false;
        }
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return false;
    } catch (const std::exception &e) {
        prompter_.inform(this, QString::fromUtf8(e.what()));
        return false;
    }
    // Any later save passes isNew_ as false.
    saved_ = true;
    isNew_ = false;
    accept();
    return true;
}

void ActingRecordDialog::computeSheet()
{
    // Without a person, nothing happens and nothing is shown.
    if (record_.PKAYNO == 0)
        return;
    // The sheet shows what is stored: an open edit is saved first.
    if (!takeFields())
        return;
    try {
        if (const auto problem = saveActingRecord(session_.main(), record_, isNew_)) {
            prompter_.inform(this, *problem);
            return;
        }
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }
    saved_ = true;
    isNew_ = false;
    // The sheet opens over this dialog, which stays open.
    choosers_.sheet(this, record_.PKAYNO, record_.BKOD);
}

ActingOutcome openActingRecord(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int bkod,
                               std::optional<int> pkayno, ActingChoosers choosers)
{
    ActingRecordDialog dialog(parent, session, prompter, bkod, pkayno, std::move(choosers));
    // For a new record the person is chosen before the dialog shows. If that choice is cancelled,
    // the dialog opens empty and save() asks for a person.
    if (!pkayno)
        dialog.choosePerson();
    dialog.exec();
    return dialog.outcome();
}

void openActingSheet(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int pkayno, int bkod)
{
    const WorkingContext &ctx = session.ctx;
    MeetingRequest request;
    request.unit = bkod;
    request.year = ctx.CYIL;
    // When the context has no month (AY is 0), the start-up date's month is used.
    request.month = ctx.AY ? ctx.AY : ctx.startUpDate().month();
    // Loads the whole list without the "Hesap Durumu" filter, so the person appears whatever their
    // status.
    request.status = StatusFilter::All;
    LoadedMeeting loaded;
    std::vector<MeetingPay> pays;
    try {
        loaded = loadMeeting(session.main(), request);
        pays = computeAll(loaded);
    } catch (const std::exception &e) {
        prompter.inform(parent, QString::fromUtf8(e.what()));
        return;
    }
    // `at` starts one past the end. The loop keeps the last match, and when nobody matches the
    // sheet is not shown.
    std::size_t at = loaded.people.size();
    for (std::size_t i = 0; i < loaded.people.size(); ++i)
        if (loaded.people[i].input.rec.PKAYNO == pkayno)
            at = i;
    if (at == loaded.people.size())
        return;
    const MeetingPerson &p = loaded.people[at];
    const MeetingPay &x = pays[at];
    std::optional<StoodIn> stood;
    // The stood-in panel comes from the stored record's VEKPKAYNO and VEKBKOD. With no stored
    // record, the panel stays blank.
    if (const auto rec = readActingRecord(session.main(), pkayno, bkod))
        stood = readStoodIn(session.main(), rec->VEKPKAYNO, rec->VEKBKOD);

    QDialog sheet(parent);
    sheet.setWindowTitle(u("BORDRO HESABI"));
    sheet.setObjectName(QStringLiteral("actingSheet"));
    auto *layout = new QHBoxLayout(&sheet);
    auto *acting = new QGroupBox(u("Vekalet Eden Bilgileri"), &sheet);
    auto *a = new QFormLayout(acting);
    const auto add = [](QFormLayout *f, const char *caption, const QString &value) {
        auto *l = new QLabel(value);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->addRow(u(caption), l);
    };
    add(a, "Adı ve Soyadı", p.ADI + QLatin1Char(' ') + p.SOYADI);
    add(a, "Görev Ünvanı", p.UNVAN);
    add(a, "Emekli Sicil Numarası", p.EMSNO);
    add(a, "Gün", payrolldocs::countText(p.input.rec.OTURUM));
    add(a, "Gösterge Tutarı", report::amount(x.GOSTUT));
    add(a, "Ek Gösterge Tutarı", report::amount(x.EGOSTUT));
    add(a, "Özel Hizmet Tazminatı", report::amount(x.OHTTUT));
    add(a, "Ek Tazminat", report::amount(x.EKTAZTUT));
    add(a, "Yan Ödeme Tutarı", report::amount(x.YANODTUT));
    add(a, "GELİR TOPLAMI", report::amount(x.GELTOP));
    add(a, "Gelir Vergisi Matrahı", report::amount(x.GVMAT));
    add(a, "Gelir Vergisi", report::amount(x.GELVER));
    add(a, "Damga Vergisi", report::amount(x.DAMVER));
    add(a, "KESİNTİ TOPLAMI", report::amount(x.KESTOP));
    add(a, "NET MAAŞ TUTARI", report::amount(x.NET));
    layout->addWidget(acting);
    auto *replaced = new QGroupBox(u("Vekalet Edilen Bilgileri"), &sheet);
    auto *r = new QFormLayout(replaced);
    add(r, "Adı Soyadı", stood ? stood->ADSOY : QString());
    add(r, "Birimi", stood ? stood->BIRIM : QString());
    add(r, "Emekli Sicil No", stood ? stood->EMSNO : QString());
    add(r, "T.C.K. No", stood ? stood->TCKNO : QString());
    add(r, "Gösterge", stood ? QString::number(stood->points.GOS) : QString());
    add(r, "Ek Gösterge", stood ? QString::number(stood->points.EGOS) : QString());
    add(r, "Ö.H.T.", stood ? QString::number(stood->points.OHT) : QString());
    add(r, "Ek Ödeme Puanı", stood ? QString::number(stood->points.EKOD) : QString());
    add(r, "Yan Ödeme Puanı", stood ? QString::number(stood->points.YOP) : QString());
    layout->addWidget(replaced);
    sheet.exec();
}

}  // namespace zeran::meeting::ui
