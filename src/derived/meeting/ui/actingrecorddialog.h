#pragma once
// "VEKALET MAAŞLARI": the record of an acting civil servant in a unit of kind "K" — who acts,
// the acting post's points, the days acted and the person stood in for. Edits stay on the
// screen until "Kayıt" (one unit of work); "İptal" discards them. "Bordro Hesapla" saves and
// shows the acting sheet.

#include "actingstore.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QGroupBox;

namespace zeran {
class Session;
}
namespace zeran::ui {
class Prompter;
class CodeCombo;
}  // namespace zeran::ui

namespace zeran::meeting::ui {

inline constexpr const char *kActingTitle = "VEKALET MAAŞLARI";

/// The person choosers the record screen uses (replaced by tests).
struct ActingChoosers {
    /// The registry's person list: the chosen PKAYNO, or nullopt.
    std::function<std::optional<int>(QWidget *)> person;
    /// The person search: the chosen person and unit, or nullopt.
    std::function<std::optional<std::pair<int, int>>(QWidget *)> stoodIn;
    /// Shows the acting sheet of the saved record (default: the sheet of this module).
    std::function<void(QWidget *, int pkayno, int bkod)> sheet;
};

struct ActingOutcome {
    bool saved = false;
    int PKAYNO = 0;
};

class ActingRecordDialog : public QDialog {
    Q_OBJECT
public:
    /// `pkayno` empty: a new record of unit `bkod`.
    ActingRecordDialog(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int bkod,
                       std::optional<int> pkayno, ActingChoosers choosers = {});

    /// New mode: the person is chosen from the registry (nothing chosen: the empty record stays).
    void choosePerson();
    /// "Vekalet Edilen Bilgileri": the person stood in for, from the person search.
    void chooseStoodIn();
    /// The group's "Sil": nobody stood in for.
    void clearStoodIn();
    /// "Kayıt": true when saved (the dialog is then accepted).
    bool save();
    /// "Bordro Hesapla".
    void computeSheet();

    const ActingRecord &record() const { return record_; }
    ActingOutcome outcome() const { return {saved_, record_.PKAYNO}; }
    QLineEdit *codeEdit() const { return code_; }
    QLineEdit *daysEdit() const { return days_; }
    QLineEdit *pointEdit(int i) const { return points_[i]; }
    QLabel *stoodInLabel(int i) const { return stoodInLabels_[i]; }

private:
    void showRecord();
    void showStoodIn();
    /// The fields into the record; false (with the message shown) for a field that is no number.
    bool takeFields();

    Session &session_;
    zeran::ui::Prompter &prompter_;
    ActingChoosers choosers_;
    bool isNew_ = true;
    bool saved_ = false;
    ActingRecord record_;
    std::optional<StoodIn> stoodIn_;
    QLabel *name_ = nullptr, *emsno_ = nullptr, *tckno_ = nullptr;
    QLineEdit *code_ = nullptr;
    zeran::ui::CodeCombo *title_ = nullptr, *insurance_ = nullptr, *status_ = nullptr;
    QLineEdit *points_[5] = {};  ///< GOS, EGOS, OHT, EKOD, YOP
    QLineEdit *days_ = nullptr;
    QGroupBox *stoodInBox_ = nullptr;
    QLabel *stoodInLabels_[9] = {};  ///< name, unit, EMSNO, TCKNO, GOS, EGOS, OHT, EKOD, YOP
};

/// Opens the record screen modally; reports whether it saved and the person.
ActingOutcome openActingRecord(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int bkod,
                               std::optional<int> pkayno, ActingChoosers choosers = {});

/// "BORDRO HESABI" in acting mode: the acting person's and the stood-in person's data and the
/// allowance as the payroll computes it; no navigation, no printing.
void openActingSheet(QWidget *parent, Session &session, zeran::ui::Prompter &prompter, int pkayno, int bkod);

}  // namespace zeran::meeting::ui
