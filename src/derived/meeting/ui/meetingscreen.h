#pragma once
// "ENCÜMEN / MECLİS BORDROSU" in its three modes: council and committee fees, the acting
// mayor's fee and the acting civil servants' allowance. The grid is the unit's pay records with
// each person's payroll computed live; the count, "Diğer", the two deductions, "H" and the
// member code typed into it are stored on the pay record at once. "Bordro Yazdır" makes the
// payroll (meetingmake.h) and previews its document; "Nakit Yazdır" and "Maaş İcmali" open the
// posting and the summary through the openers the program gives.

#include "document.h"
#include "meetingmake.h"

#include <QDialog>
#include <QPrinter>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace zeran {
class Session;
}
namespace zeran::ui {
class Prompter;
}

namespace zeran::meeting::ui {

inline constexpr const char *kScreenTitle = "ENCÜMEN / MECLİS BORDROSU";
inline constexpr const char *kChooseUnit = "Lürfen Birim Seçimi Yapınız..";
inline constexpr const char *kDeleteQuestion = "DİKKAT! Bu kişiye ait tüm bilgiler silinecektir.Onaylıyormusunuz.";

/// What "Nakit Yazdır" hands to the posting screen.
struct CashOpening {
    int unit = 0;
    QString unitName;
    int month = 0;
    QString monthText;
    QString kindCode;  ///< "4", "5", "6" or "7"
};

/// The screens the payroll screen reaches outside this module.
struct Openers {
    std::function<void(QWidget *, const CashOpening &)> cash;
    std::function<void(QWidget *, int unit)> summary;
    /// The pay-record screens: a new record (`pkayno` empty) or the person's; the saved person.
    /// Default: the meeting-fee pay-record dialog, or the acting record screen in acting mode.
    std::function<std::optional<int>(QWidget *, int unit, std::optional<int> pkayno)> record;
    /// The printer dialog; false: cancelled. Default: report::choosePrinter.
    std::function<bool(QWidget *, QPrinter &)> choosePrinter;
    /// The preview of the made payroll's document. Default: report::preview.
    std::function<void(QWidget *, QPrinter &, const report::Document &)> preview;
};

class MeetingScreen : public QDialog {
    Q_OBJECT
public:
    /// Grid columns of the meeting-fee modes.
    enum FeeColumn { fKodu, fH, fAd, fGorev, fZeran, fCount, fFee, fDiger, fGelir, fGv, fDv, fIcra, fYemek, fBorc, fKesinti,
                     fNet, FeeColumnCount };
    /// Grid columns of the acting mode.
    enum ActingColumn { aKodu, aH, aAd, aGun, aGos, aEgos, aOht, aEktaz, aYanod, aGelir, aGv, aDv, aKesinti, aNet,
                        ActingColumnCount };

    MeetingScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Mode mode, Openers openers);

    Mode mode() const { return mode_; }
    const MakeResult &shown() const { return shown_; }
    QComboBox *unitBox() const { return unitBox_; }
    QComboBox *statusBox() const { return statusBox_; }
    QComboBox *orderBox() const { return orderBox_; }
    QLineEdit *monthDaysEdit() const { return monthDays_; }
    QTableWidget *grid() const { return grid_; }
    QLabel *periodLabel() const { return period_; }
    /// The request the screen's fields make now.
    MakeRequest request() const;

    /// ORANLAR and SORGULA: the unit, its rates and its people read again and computed.
    void reload();
    /// "Ekle", "Değiş", "Sil".
    void addRecord();
    void changeRecord();
    void deleteRecord();
    /// "Bordro Yazdır".
    void printPayroll();
    /// "Nakit Yazdır", "Maaş İcmali".
    void openCash();
    void openSummary();

private:
    void fillGrid();
    void cellEdited(QTableWidgetItem *item);
    void selectPerson(int pkayno);
    int currentRow() const;
    QDate today() const;

    Session &session_;
    zeran::ui::Prompter &prompter_;
    Mode mode_;
    Openers openers_;
    MakeResult shown_;
    bool filling_ = false;
    bool ratesWarned_ = false;
    QComboBox *unitBox_ = nullptr, *statusBox_ = nullptr, *orderBox_ = nullptr;
    QLineEdit *monthDays_ = nullptr;
    QLabel *period_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QPrinter printer_;
};

/// Opens the screen modally over `parent`.
void openMeetingScreen(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, Mode mode, Openers openers);

}  // namespace zeran::meeting::ui
