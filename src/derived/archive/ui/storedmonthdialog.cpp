/*
 * Shows one archived payroll month of a person in a modal dialog with two pages: the earnings and
 * deductions as money fields, and a text of the stored salary snapshot. The constructor loads the
 * month by its key once. The field lists from earningFields and deductionFields serve two jobs:
 * their accessors fill the edits in show and write the read amounts into a copied row in save.
 * Editing needs change right "3". save sends the corrected row through saveCorrection and replaces
 * the held result only when it reports Done. Without a loaded month the dialog says "Kayıt
 * bulunamadı" and its change and print buttons stay disabled.
 */
#include "storedmonthdialog.h"

#include "archivescreen.h"

#include "commandbar.h"
#include "moneyedit.h"
#include "output.h"
#include "printing.h"
#include "printloader.h"
#include "prompter.h"
#include "session.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>

namespace zeran::archive::ui {

namespace {

using zeran::ui::commandButton;
using zeran::ui::MoneyEdit;

// The column keys the edit in fields_ and is its object name. The accessor returns a reference to
// the row's Money member, so the same list reads amounts out and writes corrected ones back.
struct Field {
    QString column, caption;
    std::function<Money &(results::ResultRow &)> at;
};

// Stringifies the member name as the column, so FIELD(AYTUT, "Aylık Tutar") gives column "AYTUT"
// and a lambda returning r.AYTUT by reference.
#define FIELD(C, T) Field{QStringLiteral(#C), QStringLiteral(T), [](results::ResultRow &r) -> Money & { return r.C; }}

// Gives 30 fields in display order: 18 fixed ones, then KAZ1 to KAZ10, then VIADE and GELTOP. The
// row supplies only the captions of the ten extra earnings.
std::vector<Field> earningFields(const results::ResultRow &row)
{
    std::vector<Field> f = {
        FIELD(AYTUT, "Aylık Tutar"),           FIELD(EGOSTUT, "Ek Gösterge Tutarı"), FIELD(TABAY, "Taban Aylığı"),
        FIELD(KIDAY, "Kıdem Aylığı"),          FIELD(YANOD, "Yan Ödeme Tutarı"),     FIELD(OZHIZTAZ, "Özel Hizmet Tazminatı"),
        FIELD(EKODTUT, "Ek Ödeme"),            FIELD(EKTAZ, "Ek Tazminat"),          FIELD(LOJTAZ, "Lojman Tazminatı"),
        FIELD(DILTAZ, "Dil Tazminatı"),        FIELD(DIGTAZ, "Diğer Tazminat"),      FIELD(AILEYRD, "Aile Yardımı"),
        FIELD(COCYRD, "Çocuk Yardımı (0-6)"),  FIELD(COCYRD1, "Çocuk Yardımı (6+)"), FIELD(ARTIS, "Artış"),
        FIELD(TERFAR, "Terfi Farkı"),          FIELD(FAZMES, "Fazla Mesai"),         FIELD(YEMEK, "Yemek Bedeli"),
    };
    for (std::size_t i = 0; i < 10; ++i) {
        // When the row's name for an extra earning is empty, the column itself becomes the
        // caption: for i = 0 that is "KAZ1".
        const QString name = row.KAZA[i].isEmpty() ? QStringLiteral("KAZ%1").arg(i + 1) : row.KAZA[i];
        // i is captured by value, so each accessor keeps its own index into KAZ.
        f.push_back({QStringLiteral("KAZ%1").arg(i + 1), name, [i](results::ResultRow &r) -> Money & { return r.KAZ[i]; }});
    }
    f.push_back(FIELD(VIADE, "A.G.İ."));
    f.push_back(FIELD(GELTOP, "GELİR TOPLAMI"));
    return f;
}

// Gives 34 fields: 25 fixed ones, the five special deductions KES1 to KES5, then the totals and
// the net. Their columns must not repeat any earning column, because both lists share fields_.
std::vector<Field> deductionFields(const results::ResultRow &row)
{
    std::vector<Field> f = {
        FIELD(EKMAT, "Em.Kes.Matrahı"),         FIELD(EMKESM, "Emekli Kes. (Zeran)"),
        FIELD(EMKESD, "Emekli Kes. (Devlet)"),  FIELD(GSSMAT, "G.S.S. Matrahı"),
        FIELD(MYOP, "M.Y.O. Personel H."),      FIELD(MYOI, "M.Y.O. İşveren H."),
        FIELD(GSSP, "G.S.S. Personel H."),      FIELD(GSSI, "G.S.S. İşveren H."),
        FIELD(VERMAT, "Gelir Vergisi Matrahı"), FIELD(GELVER, "Gelir Vergisi"),
        FIELD(GELVER1, "Asgari Ücret G.V."),    FIELD(GELVERKES, "Kesilen Gelir Vergisi"),
        FIELD(DVMAT, "Damga Vergisi Matrahı"),  FIELD(DAMVER, "Damga Vergisi"),
        FIELD(DAMVER1, "Asgari Ücret D.V."),    FIELD(DAMVERKES, "Kesilen Damga Vergisi"),
        FIELD(SEN1, "Sendika Aidatı 1"),        FIELD(SEN2, "Sendika Aidatı 2"),
        FIELD(SEN3, "Sendika Aidatı 3"),        FIELD(HIZBOR, "Hizmet Borçlanması"),
        FIELD(ICRA, "İcra Kesintisi"),          FIELD(KIRA, "Lojman Kirası"),
        FIELD(PCEZA, "Para Cezası"),            FIELD(KEFALET, "Kefalet Kesintisi"),
        FIELD(BES, "Bireysel Emeklilik"),
    };
    for (std::size_t i = 0; i < 5; ++i) {
        // An empty name falls back to a numbered caption, e.g. i = 2 gives "Özel Kesinti 3".
        const QString name = row.KESA[i].isEmpty() ? QStringLiteral("Özel Kesinti %1").arg(i + 1) : row.KESA[i];
        f.push_back({QStringLiteral("KES%1").arg(i + 1), name, [i](results::ResultRow &r) -> Money & { return r.KES[i]; }});
    }
    f.push_back(FIELD(OZELKES, "Özel Kes. Toplamı"));
    f.push_back(FIELD(KESTOP, "KESİNTİ TOPLAMI"));
    f.push_back(FIELD(MAAS, "HESAPLANAN MAAŞ"));
    f.push_back(FIELD(ACIKKES, "Emanete Alınan"));
    return f;
}

#undef FIELD

// Builds one "caption: value" line per snapshot item, joined by newlines. A month without a
// snapshot gets a single notice instead.
QString snapshotText(const std::optional<results::SnapshotRow> &s)
{
    if (!s)
        return QStringLiteral("Bu ay için maaş bilgisi (arşiv) kaydı yoktur.");
    QStringList lines;
    const auto add = [&](const char *caption, const QString &value) {
        lines << QString::fromUtf8(caption) + QStringLiteral(": ") + value;
    };
    add("Derece / Kademe", QStringLiteral("%1 / %2").arg(s->DER).arg(s->KAD));
    add("Gösterge", QString::number(s->GOS));
    add("Ek Gösterge", QString::number(s->EGOS));
    add("Emeklilik Derece / Kademe", QStringLiteral("%1 / %2").arg(s->MDER).arg(s->MKAD));
    add("Emeklilik Göstergesi", QString::number(s->MGOS));
    add("Yan Ödeme Puanı", QString::number(s->YOP));
    add("Özel Hizmet Oranı", QString::number(s->OHT));
    add("Ek Ödeme Oranı", QString::number(s->EKOD));
    add("Kıdem Yılı", QString::number(s->KIDEM));
    add("Medeni Hali", s->MHAL);
    add("Eşi", s->ESI);
    add("Çocuk (0-6 / 6+)", QStringLiteral("%1 / %2").arg(s->COC1).arg(s->COC2));
    add("Sigorta Durumu", s->GSSTUR);
    add("Kefalet", s->KEFALET);
    add("Vekil", s->VEKIL);
    add("Sendika", s->SENDIKA);
    add("Rapor Günü", QString::number(s->RAPOR));
    add("Kıst Gün", shortestDecimal(s->KGUN));
    add("Yemek Günü", QString::number(s->YEMEKGUN));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

StoredMonthDialog::StoredMonthDialog(Session &session, zeran::ui::Prompter &prompter, const results::RowKey &key,
                                     QWidget *parent)
    : QDialog(parent), session_(session), prompter_(prompter), key_(key)
{
    setWindowTitle(QStringLiteral("PERSONEL BORDRO BİLGİLERİ"));
    setObjectName(QStringLiteral("storedMonthDialog"));
    // A DbError leaves month_ empty after a message, and the dialog is still built, in its
    // no-record state.
    try {
        month_ = loadStoredMonth(session_.main(), key_);
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
    }

    header_ = new QLabel(this);
    header_->setObjectName(QStringLiteral("headerLabel"));
    pages_ = new QStackedWidget(this);

    auto *payPage = new QWidget(pages_);
    auto *payLayout = new QHBoxLayout(payPage);
    // Without a month an empty row is used only to build the field lists, so every extra caption
    // falls back to its column name.
    const results::ResultRow row = month_ ? month_->result : results::ResultRow{};
    // Earnings and deductions each get a group box in its own resizable scroll area, placed side
    // by side on the first page.
    for (const auto &[title, fields] : {std::pair{QStringLiteral("HAKEDİŞ BİLGİLERİ"), earningFields(row)},
                                        std::pair{QStringLiteral("KESİNTİ BİLGİLERİ"), deductionFields(row)}}) {
        auto *box = new QGroupBox(title, payPage);
        auto *form = new QFormLayout(box);
        for (const Field &f : fields) {
            auto *edit = new MoneyEdit(box);
            edit->setObjectName(f.column);
            edit->setCaption(f.caption);
            edit->setReadOnly(true);
            form->addRow(f.caption, edit);
            // show and save find each edit by its column through this map.
            fields_[f.column] = edit;
        }
        auto *scroll = new QScrollArea(payPage);
        scroll->setWidget(box);
        scroll->setWidgetResizable(true);
        payLayout->addWidget(scroll);
    }
    netLabel_ = new QLabel(this);
    netLabel_->setObjectName(QStringLiteral("netLabel"));
    childLabel_ = new QLabel(this);
    childLabel_->setObjectName(QStringLiteral("childAllowanceLabel"));
    snapshot_ = new QLabel(pages_);
    snapshot_->setObjectName(QStringLiteral("snapshotLabel"));
    snapshot_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The pay page is added first, so it has index 0 and the snapshot has index 1; togglePage
    // depends on this order.
    pages_->addWidget(payPage);
    pages_->addWidget(snapshot_);

    toggle_ = commandButton(QStringLiteral("Maaş Bilgileri"), QStringLiteral("pageButton"), this);
    change_ = commandButton(QStringLiteral("Değiştir"), QStringLiteral("changeButton"), this);
    save_ = commandButton(QStringLiteral("Kayıt"), QStringLiteral("saveButton"), this);
    cancel_ = commandButton(QStringLiteral("İptal"), QStringLiteral("cancelButton"), this);
    auto *print = commandButton(QStringLiteral("Maaş Fişi Yazdır"), QStringLiteral("payslipButton"), this);
    // The edit bar's print: the archived payslip, previewed or printed as the settings ask.
    auto *printBar = commandButton(QStringLiteral("Yazdır"), QStringLiteral("printButton"), this);
    auto *exit = commandButton(QStringLiteral("Çıkış"), QStringLiteral("exitButton"), this);
    // Yazdır passes true and may print directly. Maaş Fişi Yazdır passes false and so always
    // previews.
    connect(printBar, &QPushButton::clicked, this, [this] { printPayslip(true); });
    connect(toggle_, &QPushButton::clicked, this, &StoredMonthDialog::togglePage);
    connect(change_, &QPushButton::clicked, this, &StoredMonthDialog::startEdit);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel_, &QPushButton::clicked, this, &StoredMonthDialog::cancelEdit);
    connect(print, &QPushButton::clicked, this, [this] { printPayslip(false); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto *commands = new QHBoxLayout;
    for (QPushButton *b : {toggle_, change_, save_, cancel_, print, printBar})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(exit);

    auto *totals = new QHBoxLayout;
    totals->addWidget(netLabel_);
    totals->addWidget(childLabel_);
    totals->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header_);
    layout->addWidget(pages_, 1);
    layout->addLayout(totals);
    layout->addLayout(commands);
    resize(900, 700);

    if (month_) {
        const StoredMonth &m = *month_;
        // Two header lines: identity numbers, then unit, period, kind and the month's
        // coefficients.
        header_->setText(QStringLiteral("%1 %2   Sicil No: %3   T.C. Kimlik No: %4   Emekli Sicil No: %5\n"
                                        "Birimi: %6   Dönemi: %7   %8   Katsayı: %9   Y.Ö.D.: %10   T.A.K.: %11   "
                                        "E.Y.M.G.: %12")
                             .arg(m.ADI, m.SOYADI, m.PERNO, m.TCKNO, m.EMSNO, m.BIRIM, periodText(m.result.key),
                                  archiveKindName(m.result.key.TUR), shortestDecimal(m.KATSAYI), shortestDecimal(m.YOD),
                                  shortestDecimal(m.TAK))
                             .arg(shortestDecimal(m.EYMG)));
        snapshot_->setText(snapshotText(m.snapshot));
        show(m.result);
    } else {
        // Without a month no field amounts are set, and change and both print buttons are
        // disabled.
        header_->setText(QStringLiteral("Kayıt bulunamadı"));
        change_->setEnabled(false);
        print->setEnabled(false);
        printBar->setEnabled(false);
    }
    // Starts read-only. setEditing keeps change disabled when no month was loaded.
    setEditing(false);
}

// Works on a copy because the field accessors need a non-const row. Only the amounts change here;
// the captions were fixed when the dialog was built.
void StoredMonthDialog::show(const results::ResultRow &r)
{
    results::ResultRow copy = r;
    for (const Field &f : earningFields(r))
        fields_[f.column]->setAmount(f.at(copy));
    for (const Field &f : deductionFields(r))
        fields_[f.column]->setAmount(f.at(copy));
    netLabel_->setText(QStringLiteral("NET MAAŞ TUTARI: ") + net(r).toText());
    // The child allowance shown is the sum of the 0-6 and 6+ amounts.
    childLabel_->setText(QStringLiteral("Toplam Çocuk Yardımı: ") + (r.COCYRD + r.COCYRD1).toText());
}

// Switches every field between read-only and editable. Change is enabled only outside editing with
// a loaded month; save and cancel are enabled only while editing.
void StoredMonthDialog::setEditing(bool on)
{
    editing_ = on;
    for (auto &[column, edit] : fields_)
        edit->setReadOnly(!on);
    change_->setEnabled(!on && month_.has_value());
    save_->setEnabled(on);
    cancel_->setEnabled(on);
}

void StoredMonthDialog::startEdit()
{
    if (!month_)
        return;
    // Without change right "3" the user gets a message and the fields stay read-only.
    if (!session_.mayChange(QStringLiteral("3"))) {
        prompter_.inform(this, QString::fromUtf8(kNoChangeRight));
        return;
    }
    setEditing(true);
}

// Returns true only when the correction was saved. Edits are read in field order; the first
// invalid one gets a message and the focus, and nothing is saved.
bool StoredMonthDialog::save()
{
    if (!editing_ || !month_)
        return false;
    results::ResultRow corrected = month_->result;
    for (const std::vector<Field> &fields : {earningFields(corrected), deductionFields(corrected)}) {
        for (const Field &f : fields) {
            MoneyEdit *edit = fields_[f.column];
            const zeran::ui::AmountReading r = edit->read();
            if (!r.ok()) {
                prompter_.inform(this, r.problem);
                edit->setFocus();
                return false;
            }
            // An edit read without an amount stores a zero Money in that column.
            f.at(corrected) = r.amount.value_or(Money());
        }
    }
    // Makes saveCorrection's confirmations and notices message boxes on this dialog.
    PromptQuestions questions(prompter_, this);
    const OperationResult done = saveCorrection(session_.main(), session_.ctx, corrected, questions);
    // A declined confirmation ends quietly and keeps the dialog in editing. Any outcome other than
    // Done shows its message instead.
    if (done.outcome == Outcome::Declined)
        return false;
    if (done.outcome != Outcome::Done) {
        prompter_.inform(this, done.message);
        return false;
    }
    // Only after a successful save do the held result and the display take the corrected row, and
    // editing ends.
    month_->result = corrected;
    show(corrected);
    setEditing(false);
    return true;
}

// Throws away unsaved edits by showing the held result again.
void StoredMonthDialog::cancelEdit()
{
    if (month_)
        show(month_->result);
    setEditing(false);
}

void StoredMonthDialog::togglePage()
{
    // The button names the page it switches to, so on the snapshot page it reads "Bordro
    // Bilgileri".
    const bool toSnapshot = pages_->currentIndex() == 0;
    pages_->setCurrentIndex(toSnapshot ? 1 : 0);
    toggle_->setText(toSnapshot ? QStringLiteral("Bordro Bilgileri") : QStringLiteral("Maaş Bilgileri"));
}

// Reads the payslip data fresh from the database by this dialog's key. The year passed is the
// session's today, or the system date's year when today is not valid.
void StoredMonthDialog::printPayslip(bool bySettings)
{
    if (!month_)
        return;
    std::optional<payrolldocs::ArchivePayslipData> data;
    try {
        data = payrolldocs::loadArchivePayslip(session_.main(), {key_.YIL, key_.AY, key_.TUR}, key_.PKAYNO, key_.BKOD,
                                               key_.PKOD, session_.ctx.today.isValid() ? session_.ctx.today.year()
                                                                                       : QDate::currentDate().year());
    } catch (const db::DbError &e) {
        prompter_.inform(this, e.text);
        return;
    }
    // Nothing is printed when the load returns no data or the printer choice is cancelled.
    if (!data || !report::choosePrinter(this, printer_))
        return;
    // The payslip is printed without a preview only when bySettings is set and ONIZ is "H"; every
    // other case previews.
    if (bySettings && session_.ctx.ONIZ == QLatin1String("H"))
        report::print(printer_, payrolldocs::archivePayslip(*data));
    else
        payrolldocs::previewArchivePayslip(this, printer_, *data);
}

// The dialog lives on the stack and is gone when exec returns, so corrections must be saved inside
// it.
void openStoredMonth(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, const results::RowKey &key)
{
    StoredMonthDialog d(session, prompter, key, parent);
    d.exec();
}

}  // namespace zeran::archive::ui
