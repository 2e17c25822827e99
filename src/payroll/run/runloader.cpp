/*
 * Loads what one monthly payroll run needs from the database and passes it to the engine. loadRun
 * first fills the run's period, rates, item and deduction definitions and unions. Under one
 * transaction it then reads the selected pay records, the year-to-month tax bases, the debt
 * ledgers and the sums already paid, each narrowed by the same RunSelection. After commit it folds
 * those sums into each person's PersonInput, keyed by PKAYNO or by PKAYNO and BKOD. All SQL is
 * concatenated from fixed constants with values bound by name. countSelection and selectionStatus
 * reuse the selection filter for a count and a status-only read, and computeAll runs
 * engine::hesapla over the loaded people.
 */
#include "runloader.h"

#include "calendar.h"
#include "dbvalues.h"
#include "oranlar.h"
#include "paidsums.h"
#include "periodrows.h"
#include "settingsrow.h"
#include "stages.h"
#include "unitstore.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace zeran::payrollrun {

namespace {

// ---- Statements. Composed only of the fixed parts below; every value is bound. ----------


const QString kSelectDeductions =
    QStringLiteral("SELECT HARNO,KESADI FROM ZERKES WHERE AKTIF='A' AND HARNO BETWEEN 1 AND 5 ORDER BY HARNO");

// Only unions of TUR 'M'. readDefinitions keys them by SENKOD and stores the trimmed name, ORN as
// a double and HTUR as a code.
const QString kSelectUnions = QStringLiteral("SELECT SENKOD,SENDIKA,ORN,HTUR FROM SENDIKA WHERE TUR='M'");

// The one-letter codes are read as ASCII_VAL (see db::codeOfByte): as characters the engine
// converts each of them to the attachment's UTF8 and the driver makes a string of it, a third
// of the read.
const QString kSelectPayRecords = QStringLiteral(
    "SELECT B.PKAYNO,B.BKOD,B.PKOD,B.UKOD,ASCII_VAL(B.DURUM) DURUM,ASCII_VAL(B.PERTUR) PERTUR,"
    "ASCII_VAL(B.GSSTUR) GSSTUR,B.DER,B.KAD,B.GOS,B.EGOS,B.MDER,B.MKAD,"
    "B.MGOS,B.MEGOS,B.KIDEM,B.YOP,B.OHT,B.EKOD,B.EKTAZ,B.LTAZ,B.DIGTAZ,B.DTAZ,B.MESAI,B.COC1,B.COC2,B.DIGCOC,"
    "B.MHAL,ASCII_VAL(B.ESI) ESI,ASCII_VAL(B.AGI) AGI,ASCII_VAL(B.ACOCYRD) ACOCYRD,B.SAKDER,B.RAPOR,B.KGUN,"
    "ASCII_VAL(B.KISTEMKES) KISTEMKES,B.TFA,B.GF,B.EKGF,B.KIDART,B.TERTAR,"
    "B.YDER,B.YKAD,B.YGOS,B.YEGOS,B.YKID,ASCII_VAL(B.KEFALET) KEFALET,ASCII_VAL(B.SENDIKA) SENDIKA,B.SENKOD,"
    "ASCII_VAL(B.YIG) YIG,ASCII_VAL(B.VEKIL) VEKIL,ASCII_VAL(B.BES) BES,B.BESORAN,"
    "B.KES1,B.KES2,B.KES3,B.KES4,B.KES5,B.KAZ1,B.KAZ2,B.KAZ3,B.KAZ4,B.KAZ5,B.KAZ6,B.KAZ7,B.KAZ8,B.KAZ9,B.KAZ10,"
    "ASCII_VAL(B.KAZS1) KAZS1,ASCII_VAL(B.KAZS2) KAZS2,ASCII_VAL(B.KAZS3) KAZS3,ASCII_VAL(B.KAZS4) KAZS4,"
    "ASCII_VAL(B.KAZS5) KAZS5,ASCII_VAL(B.KAZS6) KAZS6,ASCII_VAL(B.KAZS7) KAZS7,ASCII_VAL(B.KAZS8) KAZS8,"
    "ASCII_VAL(B.KAZS9) KAZS9,ASCII_VAL(B.KAZS10) KAZS10,"
    "B.PCEZA,B.KIRA,B.OZIN,B.HIZBOR,B.HIZBORDUR,ASCII_VAL(B.KISZAMAN) KISZAMAN,B.YEMEKGUN,"
    "S.ADI,S.SOYADI,S.EMSNO,U.UNVAN,BR.BIRIM ");
// The order is read apart: sorting the wide rows costs more than the rest of the read. By
// "Kodu" it takes the units' order by name (the database's Turkish collation) and sorts the
// numbers here; the other orders sort the keys alone in the database.
const QString kSelectOrder = QStringLiteral("SELECT B.PKAYNO,B.BKOD,B.PKOD ");
// Reads the three codes as characters rather than through ASCII_VAL, so selectionStatus decodes
// them with db::codeOf, not db::codeOfByte.
const QString kSelectStatus = QStringLiteral("SELECT B.PKAYNO,B.BKOD,B.PKOD,B.DURUM,B.PERTUR,B.GSSTUR ");
// The inner joins leave out pay records with no SICIL row or no unit of TUR 'M'. Count, status,
// order and record reads all share this FROM, so they cover the same records.
const QString kSelectionFrom = QStringLiteral(
    "FROM ZERBORBIL B "
    "JOIN SICIL S ON S.PKAYNO=B.PKAYNO "
    "JOIN BIRIM BR ON BR.BKOD=B.BKOD AND BR.TUR='M'");
// A left join, so a record with no title still loads with an empty UNVAN. Only the full record
// read uses it.
const QString kTitleJoin = QStringLiteral(" LEFT JOIN UNTAN U ON U.UKOD=B.UKOD");
// Only active units with MTUR 'N' are part of a run.
const QString kSelectionWhere = QStringLiteral(" WHERE BR.AKTIF='A' AND BR.MTUR='N'");
// Added unless the selection asks for every status, so records with DURUM 'H' are normally
// skipped.
const QString kPaidOnly = QStringLiteral(" AND B.DURUM<>'H'");
const QString kOfUnit = QStringLiteral(" AND B.BKOD=:BK");
const QString kOfPerson = QStringLiteral(" AND B.PKAYNO=:PK");
// The key columns at the end make both orders total, so records with equal EMSNO or names still
// get one fixed place.
const QString kOrderByRegistry = QStringLiteral(" ORDER BY S.EMSNO,B.PKAYNO,B.BKOD,B.PKOD");
const QString kOrderByName = QStringLiteral(" ORDER BY S.ADI,S.SOYADI,B.PKAYNO,B.BKOD,B.PKOD");

// The income-tax bases of the working year up to the run month, per person and unit, with
// the part that is the month's own monthly row in that unit (the row a run replaces), and the
// garnishment instalments the month's meeting-fee and acting payrolls already withheld.
// Grouped on PKAYNO+0, BKOD+0: grouped on the bare columns the engine walks the whole of
// UX_ZERMAAS_ANAHTAR (every year's rows) in key order; this way it reads the year's rows
// through IX_ZERMAAS_DONEM and sorts them (half the time on ten years of history).
const QString kSelectBases = QStringLiteral(
    "SELECT PKAYNO+0,BKOD+0,SUM(VERMAT),SUM(VERMAT1),"
    "SUM(CASE WHEN AY=:AY AND TUR='1' THEN VERMAT ELSE 0 END),"
    "SUM(CASE WHEN AY=:AY AND TUR='1' THEN VERMAT1 ELSE 0 END),"
    "SUM(CASE WHEN AY=:AY AND TUR IN ('4','5','6','7') THEN ICRA ELSE 0 END) "
    "FROM ZERMAAS WHERE YIL=:YL AND AY<=:AY");
// Groups by position on the PKAYNO+0 and BKOD+0 expressions of the select list, which the reason
// given for kSelectBases needs.
const QString kBasesGroup = QStringLiteral(" GROUP BY 1,2");

// Debt ledgers: the total of every order and the instalments of the running ones.
const QString kSelectDebts = QStringLiteral(
    "SELECT 'I',PKAYNO,SUM(TUTAR),SUM(CASE WHEN DUR='D' THEN KESTUT ELSE 0 END) FROM ICRA WHERE 1=1%1 GROUP BY PKAYNO "
    "UNION ALL "
    "SELECT 'H',PKAYNO,SUM(TUTAR),SUM(CASE WHEN DUR='D' THEN KESTUT ELSE 0 END) FROM HIZBOR WHERE 1=1%1 GROUP BY PKAYNO");

// Which people the grouped sums cover.
const QString kScopeUnit = QStringLiteral(" AND PKAYNO IN (SELECT PKAYNO FROM ZERBORBIL WHERE BKOD=:BK)");
// Scope clauses are appended after the WHERE of kSelectBases and fill both %1 markers of
// kSelectDebts, so each must begin with AND and use only the PK or BK name its Scope binds.
const QString kScopePerson = QStringLiteral(" AND PKAYNO=:PK");

// ---- Reading values ---------------------------------------------------------------------

struct Scope {
    // Empty for a run of the whole installation, so the grouped sums then cover everyone.
    QString clause;
    QVariantMap binds;
};

// A person wins over a unit. A selection with person 42 and unit 7 limits the sums to PKAYNO 42
// alone, while selectionWhere applies both filters to the records.
Scope scopeOf(const RunSelection &s)
{
    if (s.person != 0)
        return {kScopePerson, {{QStringLiteral("PK"), s.person}}};
    if (s.unit != 0)
        return {kScopeUnit, {{QStringLiteral("BK"), s.unit}}};
    return {};
}

/// A pay record: (PKAYNO, BKOD, PKOD).
struct RecordKey {
    // Identifies one pay record and serves as the hash key of the read order in readPayRecords.
    int pkayno, bkod, pkod;
    friend bool operator==(const RecordKey &, const RecordKey &) = default;
};

size_t qHash(const RecordKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.pkayno, k.bkod, k.pkod);
}

// Packs PKAYNO into the high 32 bits and BKOD into the low 32; going through quint32 keeps a
// negative BKOD from filling the high half. PKAYNO 5 with BKOD 3 gives 0x0000000500000003, and
// loadRun recovers 5 with a right shift of 32.
quint64 pairKey(int pkayno, int bkod)
{
    return (quint64(quint32(pkayno)) << 32) | quint32(bkod);
}

struct Bases {
    // vermat and vermat1 sum every row of the year up to the run month in one unit. The own fields
    // are the part from that month's TUR '1' row. otherIcra is the month's ICRA from TUR 4 to 7
    // rows.
    Money vermat, vermat1, ownVermat, ownVermat1, otherIcra;
};

// Fills the deduction captions and names and the unions of the run.
void readDefinitions(const db::Database &db, engine::PayrollRun &run)
{
    QSqlQuery d = db.exec(kSelectDeductions);
    while (d.next()) {
        // HARNO is limited to 1..5 by the query, so n-1 stays within 0..4 of both five-slot
        // arrays.
        const int n = d.value(0).toInt();
        // The result rows keep 15 characters of the name; the screen shows all of it.
        run.deductionCaptions[std::size_t(n - 1)] = d.value(1).toString().trimmed();
        run.deductionNames[std::size_t(n - 1)] = run.deductionCaptions[std::size_t(n - 1)].left(15);
    }
    // Keyed by SENKOD; when two rows share a code, the later one replaces the earlier in the hash.
    QSqlQuery u = db.exec(kSelectUnions);
    while (u.next())
        run.unions.insert(u.value(0).toInt(),
                          {u.value(1).toString().trimmed(), u.value(2).toDouble(), db::codeOf(u.value(3))});
}

// Builds the filter text and its binds in the same call, so every placeholder added has its value.
// Unit and person filters both apply when both are set.
QString selectionWhere(const RunSelection &s, QVariantMap &binds)
{
    QString where = kSelectionWhere;
    if (!s.everyStatus)
        where += kPaidOnly;
    if (s.unit != 0) {
        where += kOfUnit;
        binds.insert(QStringLiteral("BK"), s.unit);
    }
    if (s.person != 0) {
        where += kOfPerson;
        binds.insert(QStringLiteral("PK"), s.person);
    }
    return where;
}

// Reads the sort keys first, then the wide records with no ORDER BY, then puts the records into
// the key order in memory.
std::vector<RunPerson> readPayRecords(const db::Database &db, const RunSelection &s, QStringList &warnings)
{
    QVariantMap binds;
    const QString where = selectionWhere(s, binds);

    // A unit's rank is its position in the active salary unit list; a BKOD missing from that list
    // gets rank 0 from value() and sorts first.
    QHash<int, int> unitRank;            // by "Kodu"
    QHash<RecordKey, qsizetype> position;  // by the other orders
    if (s.order == RunOrder::Code) {
        for (const units::UnitName &u : units::units(db, units::UnitFilter::ActiveSalary))
            unitRank.insert(u.BKOD, int(unitRank.size()));
    } else {
        // Uses the same FROM, filter and binds as the record read, so every record read below has
        // a key here.
        QSqlQuery keys = db.exec(kSelectOrder + kSelectionFrom + where +
                                     (s.order == RunOrder::Registry ? kOrderByRegistry : kOrderByName),
                                 binds);
        while (keys.next())
            position.insert({keys.value(0).toInt(), keys.value(1).toInt(), keys.value(2).toInt()}, position.size());
    }
    std::vector<RunPerson> people;

    // The only read that joins the titles; it carries no ORDER BY, and the order is applied
    // afterwards.
    QSqlQuery q = db.exec(kSelectPayRecords + kSelectionFrom + kTitleJoin + where, binds);
    const QSqlRecord rec = q.record();
    // Column indexes are resolved once by name, using the ASCII_VAL aliases. The KES, KAZ and KAZS
    // loops add k to the first index, which relies on KES1..KES5, KAZ1..KAZ10 and KAZS1..KAZS10
    // being adjacent in kSelectPayRecords.
    const auto col = [&rec](const char *name) { return rec.indexOf(QLatin1String(name)); };
    const int iPKAYNO = col("PKAYNO"), iBKOD = col("BKOD"), iPKOD = col("PKOD"), iUKOD = col("UKOD"),
              iDURUM = col("DURUM"), iPERTUR = col("PERTUR"), iGSSTUR = col("GSSTUR"), iDER = col("DER"),
              iKAD = col("KAD"), iGOS = col("GOS"), iEGOS = col("EGOS"), iMDER = col("MDER"), iMKAD = col("MKAD"),
              iMGOS = col("MGOS"), iMEGOS = col("MEGOS"), iKIDEM = col("KIDEM"), iYOP = col("YOP"), iOHT = col("OHT"),
              iEKOD = col("EKOD"), iEKTAZ = col("EKTAZ"), iLTAZ = col("LTAZ"), iDIGTAZ = col("DIGTAZ"),
              iDTAZ = col("DTAZ"), iMESAI = col("MESAI"), iCOC1 = col("COC1"), iCOC2 = col("COC2"),
              iDIGCOC = col("DIGCOC"), iMHAL = col("MHAL"), iESI = col("ESI"), iAGI = col("AGI"),
              iACOCYRD = col("ACOCYRD"), iSAKDER = col("SAKDER"), iRAPOR = col("RAPOR"), iKGUN = col("KGUN"),
              iKISTEMKES = col("KISTEMKES"), iTFA = col("TFA"), iGF = col("GF"), iEKGF = col("EKGF"),
              iKIDART = col("KIDART"), iTERTAR = col("TERTAR"), iYDER = col("YDER"), iYKAD = col("YKAD"),
              iYGOS = col("YGOS"), iYEGOS = col("YEGOS"), iYKID = col("YKID"), iKEFALET = col("KEFALET"),
              iSENDIKA = col("SENDIKA"), iSENKOD = col("SENKOD"), iYIG = col("YIG"), iVEKIL = col("VEKIL"),
              iBES = col("BES"), iBESORAN = col("BESORAN"), iKES1 = col("KES1"), iKAZ1 = col("KAZ1"),
              iKAZS1 = col("KAZS1"), iPCEZA = col("PCEZA"), iKIRA = col("KIRA"), iOZIN = col("OZIN"),
              iHIZBOR = col("HIZBOR"), iHIZBORDUR = col("HIZBORDUR"), iKISZAMAN = col("KISZAMAN"),
              iYEMEKGUN = col("YEMEKGUN"), iADI = col("ADI"), iSOYADI = col("SOYADI"), iEMSNO = col("EMSNO"),
              iUNVAN = col("UNVAN"), iBIRIM = col("BIRIM");

    while (q.next()) {
        RunPerson p;
        engine::PayRecord &r = p.input.rec;
        const auto i = [&q](int c) { return q.value(c).toInt(); };
        r.PKAYNO = i(iPKAYNO);
        r.BKOD = i(iBKOD);
        r.PKOD = i(iPKOD);
        r.UKOD = i(iUKOD);
        // Columns read through ASCII_VAL arrive as numbers and are decoded with codeOfByte; MHAL
        // is read as characters and decoded with codeOf.
        r.DURUM = db::codeOfByte(q.value(iDURUM));
        r.PERTUR = db::codeOfByte(q.value(iPERTUR));
        r.GSSTUR = db::codeOfByte(q.value(iGSSTUR));
        r.DER = i(iDER);
        r.KAD = i(iKAD);
        r.GOS = i(iGOS);
        r.EGOS = i(iEGOS);
        r.MDER = i(iMDER);
        r.MKAD = i(iMKAD);
        r.MGOS = i(iMGOS);
        r.MEGOS = i(iMEGOS);
        r.KIDEM = i(iKIDEM);
        r.YOP = i(iYOP);
        r.OHT = i(iOHT);
        r.EKOD = i(iEKOD);
        r.EKTAZ = db::floatAmountOf(q.value(iEKTAZ));
        r.LTAZ = db::floatAmountOf(q.value(iLTAZ));
        r.DIGTAZ = db::floatAmountOf(q.value(iDIGTAZ));
        r.DTAZ = db::floatAmountOf(q.value(iDTAZ));
        r.MESAI = db::floatAmountOf(q.value(iMESAI));
        r.COC1 = i(iCOC1);
        r.COC2 = i(iCOC2);
        r.DIGCOC = i(iDIGCOC);
        r.MHAL = db::codeOf(q.value(iMHAL));
        r.ESI = db::codeOfByte(q.value(iESI));
        r.AGI = db::codeOfByte(q.value(iAGI));
        r.ACOCYRD = db::codeOfByte(q.value(iACOCYRD));
        r.SAKDER = i(iSAKDER);
        r.RAPOR = i(iRAPOR);
        r.KGUNstored = db::floatNumberOf(q.value(iKGUN));
        // The day count may be stored with a fraction; lround rounds halves away from zero, so
        // 12.5 is computed as 13 days.
        r.KGUN = int(std::lround(r.KGUNstored));
        r.KISTEMKES = db::codeOfByte(q.value(iKISTEMKES));
        r.TFA = i(iTFA);
        r.GF = i(iGF);
        r.EKGF = i(iEKGF);
        r.KIDART = i(iKIDART);
        r.TERTAR = q.value(iTERTAR).toDate();
        r.YDER = i(iYDER);
        r.YKAD = i(iYKAD);
        r.YGOS = i(iYGOS);
        r.YEGOS = i(iYEGOS);
        r.YKID = i(iYKID);
        r.KEFALET = db::codeOfByte(q.value(iKEFALET));
        r.SENDIKA = db::codeOfByte(q.value(iSENDIKA));
        r.SENKOD = i(iSENKOD);
        r.YIG = db::codeOfByte(q.value(iYIG));
        r.VEKIL = db::codeOfByte(q.value(iVEKIL));
        r.BES = db::codeOfByte(q.value(iBES));
        r.BESORAN = q.value(iBESORAN).toDouble();
        for (int k = 0; k < 5; ++k) {
            const QVariant v = q.value(iKES1 + k);
            r.KES[std::size_t(k)] = k < 3 ? db::floatAmountOf(v) : db::amountOf(v);  // KES4, KES5 are DOUBLE PRECISION
        }
        for (int k = 0; k < 10; ++k) {
            r.KAZ[std::size_t(k)] = db::floatAmountOf(q.value(iKAZ1 + k));
            r.KAZS[std::size_t(k)] = db::codeOfByte(q.value(iKAZS1 + k));
        }
        r.PCEZA = db::floatAmountOf(q.value(iPCEZA));
        r.KIRA = db::floatAmountOf(q.value(iKIRA));
        r.OZIN = db::floatAmountOf(q.value(iOZIN));
        r.HIZBOR = db::floatAmountOf(q.value(iHIZBOR));
        r.HIZBORDUR = q.value(iHIZBORDUR).toBool();
        r.KISZAMAN = db::codeOfByte(q.value(iKISZAMAN));
        r.YEMEKGUN = i(iYEMEKGUN);
        p.ADI = q.value(iADI).toString().trimmed();
        p.SOYADI = q.value(iSOYADI).toString().trimmed();
        p.EMSNO = q.value(iEMSNO).toString().trimmed();
        p.UNVAN = q.value(iUNVAN).toString().trimmed();
        p.BIRIM = q.value(iBIRIM).toString().trimmed();
        // Any stored day count that is not whole adds one warning per record, naming the person,
        // the stored value and the days used.
        if (double(r.KGUN) != r.KGUNstored)
            warnings << QStringLiteral("Dikkat! %1 %2: kıst gün sayısı %3 tam gün değil, %4 gün hesaplandı.")
                            .arg(p.ADI, p.SOYADI, shortestDecimal(r.KGUNstored))
                            .arg(r.KGUN);
        people.push_back(std::move(p));
    }

    // Both reads run in one snapshot, so every record has its place.
    std::vector<std::pair<qsizetype, std::size_t>> order;  // (place, index)
    order.reserve(people.size());
    for (std::size_t i = 0; i < people.size(); ++i) {
        const engine::PayRecord &r = people[i].input.rec;
        // Under Code order the place is the unit's rank; under the other orders it is the record's
        // index in the key read, with 0 for a key not found there.
        order.emplace_back(s.order == RunOrder::Code ? unitRank.value(r.BKOD) : position.value({r.PKAYNO, r.BKOD, r.PKOD}), i);
    }
    // Equal places are ordered by BKOD, PKOD, then PKAYNO. Under Code order every record of one
    // unit shares a place, so within a unit records come out by PKOD.
    const auto before = [&people](const std::pair<qsizetype, std::size_t> &a, const std::pair<qsizetype, std::size_t> &b) {
        if (a.first != b.first)
            return a.first < b.first;
        const engine::PayRecord &x = people[a.second].input.rec;
        const engine::PayRecord &y = people[b.second].input.rec;
        return std::tie(x.BKOD, x.PKOD, x.PKAYNO) < std::tie(y.BKOD, y.PKOD, y.PKAYNO);
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<RunPerson> ordered;
    ordered.reserve(people.size());
    // Moves each record out of people into the sorted vector; people is not read afterwards.
    for (const auto &[place, index] : order)
        ordered.push_back(std::move(people[index]));
    return ordered;
}

// Returns the bases per person and unit, keyed by pairKey. The scope clause goes before GROUP BY,
// and the AY bind serves all three places :AY appears.
QHash<quint64, Bases> readBases(const db::Database &db, const RunPeriod &period, const Scope &scope)
{
    QVariantMap binds = scope.binds;
    binds.insert(QStringLiteral("YL"), period.YIL);
    binds.insert(QStringLiteral("AY"), period.AY);
    QSqlQuery q = db.exec(kSelectBases + scope.clause + kBasesGroup, binds);
    QHash<quint64, Bases> out;
    while (q.next())
        out.insert(pairKey(q.value(0).toInt(), q.value(1).toInt()),
                   {db::amountOf(q.value(2)), db::amountOf(q.value(3)), db::amountOf(q.value(4)), db::amountOf(q.value(5)),
                    db::amountOf(q.value(6))});
    return out;
}

struct Debts {
    QHash<int, engine::DebtTotals> garnishments, serviceDebts;
};

// The literal first column routes each row: 'I' rows go to garnishments and 'H' rows to
// serviceDebts. Each is keyed by PKAYNO, with the total of TUTAR and the instalments of DUR 'D'
// orders.
Debts readDebts(const db::Database &db, const Scope &scope)
{
    QSqlQuery q = db.exec(kSelectDebts.arg(scope.clause), scope.binds);
    Debts out;
    while (q.next()) {
        const engine::DebtTotals t{db::amountOf(q.value(2)), db::amountOf(q.value(3))};
        (db::codeOf(q.value(0)) == QLatin1Char('I') ? out.garnishments : out.serviceDebts).insert(q.value(1).toInt(), t);
    }
    return out;
}

// Describes the month's TUR '1' payroll, the one a run replaces, narrowed to the unit for unit
// runs. A person run reads one person, a unit run one unit, and otherwise every person, with
// person taking precedence as in scopeOf.
QHash<int, ledgers::PaidSums> readPaid(const db::Database &db, const RunPeriod &period, const RunSelection &s)
{
    ledgers::PayrollKey replaced;
    replaced.year = period.YIL.toInt();
    replaced.month = period.AY;
    replaced.kind = QStringLiteral("1");
    if (s.unit != 0)
        replaced.bkod = s.unit;
    if (s.person != 0)
        return {{s.person, ledgers::paidSumsOf(db, s.person, replaced)}};
    if (s.unit != 0)
        return ledgers::paidSumsOfUnit(db, s.unit, replaced);
    return ledgers::paidSums(db, replaced);
}

}  // namespace

// The month comes from today while the year is the working year passed in, so they can differ from
// today's calendar year. DON is derived from the month by cal::donFor.
RunPeriod RunPeriod::of(const QString &workingYear, const QDate &today)
{
    RunPeriod p;
    p.YIL = workingYear;
    p.AY = today.month();
    p.DON = cal::donFor(p.AY);
    return p;
}

InstallationSettings readInstallationSettings(const db::Database &db)
{
    // Reads the single settings row; one-letter settings are decoded with codeOf and flags with
    // toBool.
    const QSqlRecord r = settingsrow::read(db, {QStringLiteral("CYIL"), QStringLiteral("ASUCISTISNA"),
                                                QStringLiteral("MKESDUR"), QStringLiteral("HBORKESDUR"),
                                                QStringLiteral("KEF"), QStringLiteral("SEN"), QStringLiteral("YEMEKGV"),
                                                QStringLiteral("YEMEKGSS"), QStringLiteral("PEKFARK")});
    const auto v = [&](const char *column) { return r.value(QLatin1String(column)); };
    InstallationSettings s;
    s.CYIL = v("CYIL").toString().trimmed();
    s.engine.ASUCISTISNA = db::codeOf(v("ASUCISTISNA"));
    s.engine.MKESDUR = db::codeOf(v("MKESDUR"));
    s.engine.HBORKESDUR = db::codeOf(v("HBORKESDUR"));
    s.engine.KEF = db::codeOf(v("KEF"));
    s.engine.SEN = db::codeOf(v("SEN"));
    s.engine.YEMEKGV = v("YEMEKGV").toBool();
    s.engine.YEMEKGSS = v("YEMEKGSS").toBool();
    s.engine.PEKFARK = v("PEKFARK").toBool();
    return s;
}

// The reads share one transaction and are committed before any folding, so the loop below works
// only on memory.
LoadedRun loadRun(db::Database &db, const RunPeriod &period, const RunSelection &selection,
                  const engine::EngineSettings &settings)
{
    // One snapshot of the database for the whole load.
    db::Transaction tx(db);
    LoadedRun out;
    engine::PayrollRun &run = out.run;
    run.YIL = period.YIL;
    run.AY = period.AY;
    run.DON = period.DON;
    run.settings = settings;

    // Rates are loaded for the working year and DON. Their warnings start out.warnings, and
    // readPayRecords appends to it.
    const rates::PeriodRows rows = rates::loadPeriod(db, period.YIL, period.DON);
    LoadedRates loaded = oranlar(rows);
    run.rates = loaded.rates;
    out.warnings = loaded.warnings;
    run.items = itemDefinitions(rows.earningTypes);
    readDefinitions(db, run);

    out.people = readPayRecords(db, selection, out.warnings);
    const Scope scope = scopeOf(selection);
    const QHash<quint64, Bases> bases = readBases(db, period, scope);
    const Debts debts = readDebts(db, scope);
    const QHash<int, ledgers::PaidSums> paid = readPaid(db, period, selection);
    tx.commit();

    // Σ over the units of a person for the year-to-month bases.
    QHash<int, Bases> perPerson;
    for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
        // The shift recovers the PKAYNO packed by pairKey; the cast to int undoes its quint32
        // conversion.
        Bases &b = perPerson[int(it.key() >> 32)];
        b.vermat += it->vermat;
        b.vermat1 += it->vermat1;
        b.otherIcra += it->otherIcra;
    }
    for (RunPerson &p : out.people) {
        engine::PersonInput &in = p.input;
        const int pk = in.rec.PKAYNO;
        // value() gives a default-constructed Bases for a person or unit with no rows yet in the
        // year.
        const Bases year = perPerson.value(pk);
        const Bases own = bases.value(pairKey(pk, in.rec.BKOD));
        in.earlier.vermatToMonth = year.vermat;
        in.earlier.vermat1ToMonth = year.vermat1;
        in.earlier.vermatOwnRow = own.ownVermat;
        in.earlier.vermat1OwnRow = own.ownVermat1;
        // Paid sums and debts are per person, so every record of one person receives the same
        // figures.
        const ledgers::PaidSums done = paid.value(pk);
        in.earlier.icraPaid = done.garnishment;
        in.earlier.icraOtherPayrolls = year.otherIcra;
        in.earlier.hizborPaid = done.serviceDebt;
        in.garnishments = debts.garnishments.value(pk);
        in.serviceDebts = debts.serviceDebts.value(pk);
    }
    return out;
}

// Uses the same filter as loadRun, without the title join, so it counts the records a run with
// this selection would load.
int countSelection(const db::Database &db, const RunSelection &selection)
{
    QVariantMap binds;
    const QString where = selectionWhere(selection, binds);
    return db.scalar(QStringLiteral("SELECT COUNT(*) ") + kSelectionFrom + where, binds).toInt();
}

// Returns the key and the three status codes of each selected record, in database order with no
// sort.
std::vector<engine::PayRecord> selectionStatus(const db::Database &db, const RunSelection &selection)
{
    QVariantMap binds;
    const QString where = selectionWhere(selection, binds);
    QSqlQuery q = db.exec(kSelectStatus + kSelectionFrom + where, binds);
    std::vector<engine::PayRecord> out;
    while (q.next()) {
        engine::PayRecord r;
        r.PKAYNO = q.value(0).toInt();
        r.BKOD = q.value(1).toInt();
        r.PKOD = q.value(2).toInt();
        r.DURUM = db::codeOf(q.value(3));
        r.PERTUR = db::codeOf(q.value(4));
        r.GSSTUR = db::codeOf(q.value(5));
        out.push_back(std::move(r));
    }
    return out;
}

// Computes each person in loaded order, so the result at index i belongs to loaded.people[i].
std::vector<engine::PersonPay> computeAll(const LoadedRun &loaded)
{
    std::vector<engine::PersonPay> out;
    out.reserve(loaded.people.size());
    for (const RunPerson &p : loaded.people)
        out.push_back(engine::hesapla(loaded.run, p.input));
    return out;
}

}  // namespace zeran::payrollrun
