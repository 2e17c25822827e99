#pragma once
// The records of acting civil servants: pay records (ZERBORBIL, written through the pay-record
// store) in a unit of kind "K" holding the acting post's points, the days acted and the person
// stood in for. The reads of the record screen and its one save.

#include "database.h"
#include "meetingfee.h"

#include <optional>

namespace zeran::meeting {

struct ActingRecord {
    int PKAYNO = 0, BKOD = 0;
    std::optional<int> PKOD;
    int UKOD = 0;
    QString GSSTUR = QStringLiteral("E");
    QString DURUM = QStringLiteral("E");
    PostPoints points;
    double OTURUM = 0;  ///< days acted
    int VEKPKAYNO = 0, VEKBKOD = 0;
};

/// The person stood in for, with that person's own points.
struct StoodIn {
    QString ADSOY, BIRIM, EMSNO, TCKNO;
    PostPoints points;
};

inline constexpr const char *kAlreadyInUnit = "DİKKAT! Bu Sicil Mevcut";
inline constexpr const char *kCodeNeeded = "Personel Kodunu Giriniz";
inline constexpr const char *kChoosePerson = "DİKKAT! Personel Sicili Seçiniz.";
inline constexpr const char *kCodeMissing = "DİKKAT! Personel Kodunu Girmelisiniz .";
inline constexpr const char *kCodeTaken = "DİKKAT! Bu personel kodu birimde başka bir kayıtta kullanılıyor.";

std::optional<ActingRecord> readActingRecord(db::Database &db, int pkayno, int bkod);
std::optional<StoodIn> readStoodIn(db::Database &db, int pkayno, int bkod);

/// The acting person's own record elsewhere (the first record of another unit with an
/// indicator), whose allowance points the acting post pays only above; zeros when none.
PostPoints homePoints(db::Database &db, int pkayno, int bkod);

/// Whether the person already has a record in the unit.
bool hasRecordInUnit(db::Database &db, int pkayno, int bkod);

/// A new record's code: the largest code of all the unit's records + 1.
int nextActingCode(db::Database &db, int bkod);

/// "Kayıt": checks (a person chosen, a code, the person not yet in the unit for a new record,
/// the code not another record's) and saves in one unit of work: a new record is inserted, a
/// changed one updated under its key. Returns the message of the failing check, or nullopt
/// when saved. Throws db::DbError.
std::optional<QString> saveActingRecord(db::Database &db, const ActingRecord &record, bool isNew);

}  // namespace zeran::meeting
