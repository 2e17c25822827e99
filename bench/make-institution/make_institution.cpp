// zeran-bench-make-institution: a large institution for the payroll benchmarks.
//
//   zeran-bench-make-institution DIR [--people N] [--units U] [--seed S] [--months M] [--years Y]
//
// A new PERSONEL.GDB and ANALITIK.GDB in DIR: the demo institution's settings (working year
// 2026), rates, titles, indicator tables and definitions; its people replaced by N generated
// pay records (default 10,000) in U active salary units (default 20); then the monthly
// payrolls of January … M (default 11, i.e. November) made through the payroll make path,
// so that December's cumulative income tax reads a year of history. With --years Y (default 1)
// the Y − 1 years before hold twelve stored months each: copies of the made months (December
// a copy of the last one), result rows and snapshots, for the archive's benchmarks. With
// --all-payrolls the demo's council ("M"), committee ("E") and acting ("K") units get members
// (elected people of their own; directors on the committee at half the fee; staff standing in
// for higher posts) and their payrolls are made each month through the meeting make, and the
// difference payroll of every unit each January and July through the difference make; the
// earlier years' copies then carry those payrolls too. The same options always give the same
// rows.
//
// SICIL.PKAYNO is a SMALLINT: beyond 32,767 people the numbers continue below zero
// (-1, -2, …), the only way the schema can hold that many distinct people.

#include "benchsupport.h"
#include "demo.h"
#include "differencemake.h"
#include "meetingmake.h"
#include "payrollmake.h"
#include "resultstore.h"
#include "schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <map>
#include <random>

using namespace zeran;

namespace {

// The working year of the generated institution: the demo is filled for it, the monthly make dates
// fall in it, and the copied history years are counted back from it.
constexpr int kYear = 2026;
// The highest PKAYNO a SMALLINT can hold; keyOf turns numbers past it negative, both GEN_PKAYNO
// settings are capped at it, and main rejects more than twice this many people.
constexpr int kLargestPositiveKey = db::kSmallIntMax;
// BKOD of the first unit salaryUnits adds; later added units take the following codes, one per
// name of kUnitNames in order.
constexpr int kFirstNewUnit = 11;

/// The pay-record number of the n-th generated person (below zero past the SMALLINT's top).
int keyOf(int n)
{
    // With the top at 32,767: n = 32,767 gives 32,767, n = 32,768 gives -1, and n = 65,534 gives
    // -32,767. Each n in 1 … 2 × top therefore maps to a distinct key, and zero is never produced.
    return n <= kLargestPositiveKey ? n : kLargestPositiveKey - n;
}

// A single stream on stdout shared by every progress line; each report is flushed so it shows
// while the next long step runs.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Used for failed make steps; main reports bad usage and caught exceptions through fprintf
// instead.
QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// The name tables and the Turkish literals are UTF-8 byte strings and must be converted as such.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

/// Raw engine output only (never a library distribution), so the rows are the same everywhere.
class Dice {
public:
    // A fixed seed gives the same sequence of draws on every run, which is what keeps the same
    // options producing the same rows.
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    // Takes the raw 32-bit output modulo n, giving 0 … n-1; n must be positive. Example: below(12)
    // gives a month offset 0 … 11.
    int below(int n) { return int(gen_() % std::uint32_t(n)); }
    // Both ends included: between(3, 5) is 3 + below(3), so 3, 4 or 5.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // The percent is taken in hundredths: chance(1.5) is true when below(10000) < 150, i.e. for
    // 150 of the 10,000 possible values.
    bool chance(double percent) { return below(10000) < int(percent * 100); }
    // The element at a uniformly drawn index of a fixed-size table.
    template <typename T, std::size_t N> const T &pick(const std::array<T, N> &from)
    {
        return from[std::size_t(below(int(N)))];
    }

private:
    // Every draw advances this single state, so adding, removing or reordering a draw changes
    // every row generated after it for the same seed.
    std::mt19937 gen_;
};

// Names for units added beyond the demo's own; its size bounds how many units can be added, and
// main's --units limit is three more than it.
const std::array<const char *, 20> kUnitNames = {
    "ZABITA MÜDÜRLÜĞÜ", "İMAR VE ŞEHİRCİLİK MÜDÜRLÜĞÜ", "TEMİZLİK İŞLERİ MÜDÜRLÜĞÜ", "PARK VE BAHÇELER MÜDÜRLÜĞÜ",
    "İNSAN KAYNAKLARI MÜDÜRLÜĞÜ", "BİLGİ İŞLEM MÜDÜRLÜĞÜ", "KÜLTÜR VE SOSYAL İŞLER MÜDÜRLÜĞÜ",
    "SOSYAL YARDIM İŞLERİ MÜDÜRLÜĞÜ", "HUKUK İŞLERİ MÜDÜRLÜĞÜ", "DESTEK HİZMETLERİ MÜDÜRLÜĞÜ",
    "EMLAK VE İSTİMLAK MÜDÜRLÜĞÜ", "ÇEVRE KORUMA MÜDÜRLÜĞÜ", "SAĞLIK İŞLERİ MÜDÜRLÜĞÜ", "İTFAİYE MÜDÜRLÜĞÜ",
    "PLAN VE PROJE MÜDÜRLÜĞÜ", "STRATEJİ GELİŞTİRME MÜDÜRLÜĞÜ", "VETERİNER İŞLERİ MÜDÜRLÜĞÜ",
    "KENTSEL DÖNÜŞÜM MÜDÜRLÜĞÜ", "ULAŞIM HİZMETLERİ MÜDÜRLÜĞÜ", "BASIN YAYIN MÜDÜRLÜĞÜ"};
// Drawn by Dice::pick and converted through u8 before binding.
const std::array<const char *, 16> kMaleNames = {"Ahmet", "Mehmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İsmail", "Osman",
                                                 "Yusuf", "Ömer", "Halil", "Süleyman", "Şükrü", "İbrahim", "Kadir", "Nuri"};
const std::array<const char *, 16> kFemaleNames = {"Fatma", "Ayşe", "Emine", "Hatice", "Zeynep", "Meryem", "Şerife", "Zehra",
                                                   "Sultan", "Hanife", "Gülsüm", "Özlem", "Gülay", "Nuran", "Saniye", "Ümran"};
const std::array<const char *, 20> kSurnames = {"YILMAZ", "KAYA",  "DEMİR",  "ŞAHİN",  "ÇELİK", "YILDIZ", "YILDIRIM",
                                                "ÖZTÜRK", "AYDIN", "ÖZDEMİR", "ARSLAN", "DOĞAN", "KILIÇ",  "ASLAN",
                                                "ÇETİN",  "KARA",  "KOÇ",    "KURT",   "ÖZKAN", "ŞİMŞEK"};

// The pay-record columns written, in insert order.
const QStringList &payColumns()
{
    // Its order is the bind order of every pay-record insert and the index of PayRow's values;
    // writeMeetingMembers appends three more columns after these.
    static const QStringList c = QStringLiteral(
        "PKAYNO,BKOD,PKOD,UKOD,DURUM,PERTUR,GSSTUR,SNFKOD,SNFALTKOD,DER,KAD,GOS,EGOS,MDER,MKAD,MGOS,MEGOS,"
        "KIDEM,YOP,OHT,EKOD,EKTAZ,LTAZ,DIGTAZ,DTAZ,MESAI,COC1,COC2,DIGCOC,MHAL,ESI,AGI,ACOCYRD,SAKDER,RAPOR,"
        "KGUN,KISTEMKES,TFA,GF,EKGF,KIDART,TERTAR,YDER,YKAD,YGOS,YEGOS,YKID,KEFALET,SENDIKA,SENKOD,YIG,VEKIL,"
        "BES,BESKOD,BESORAN,KES1,KES2,KES3,KES4,KES5,KAZ1,KAZ2,KAZ3,KAZ4,KAZ5,KAZ6,KAZ7,KAZ8,KAZ9,KAZ10,"
        "KAZS1,KAZS2,KAZS3,KAZS4,KAZS5,KAZS6,KAZS7,KAZS8,KAZS9,KAZS10,PCEZA,KIRA,OZIN,HIZBOR,HIZBORDUR,ICRA,"
        "KISZAMAN,YEMEKGUN,GUN,OTUR,OTURUM")
                                  .split(QLatin1Char(','));
    return c;
}

// What a title brings to a pay record, taken from the demo's ordinary salary records.
const QStringList &titleColumns()
{
    // Read with a "B." prefix from the demo's salary records and copied first into each generated
    // record, so the later sets override any of them.
    static const QStringList c = QStringLiteral(
        "UKOD,SNFKOD,SNFALTKOD,YOP,OHT,EKOD,EKTAZ,KAZ1,KAZ3,KEFALET,YEMEKGUN,"
        "KAZS1,KAZS2,KAZS3,KAZS4,KAZS5,KAZS6,KAZS7,KAZS8,KAZS9,KAZS10")
                                  .split(QLatin1Char(','));
    return c;
}

// One named placeholder per column: table "ICRA" with columns PKAYNO,HARNO gives "INSERT INTO ICRA
// (PKAYNO,HARNO) VALUES (:PKAYNO,:HARNO)". Callers bind by position, so values must follow the
// column order.
QString insertSql(const QString &table, const QStringList &columns)
{
    QStringList params;
    for (const QString &c : columns)
        params << QLatin1Char(':') + c;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

// A failed insert becomes a DbError carrying the table label and the driver's text; it leaves
// makeInstitution before the transaction's commit and main prints it and returns 1.
void execOrThrow(QSqlQuery &q, const QString &what)
{
    if (!q.exec())
        throw db::DbError(db::DbError::Kind::Sql, what + QStringLiteral(": ") + q.lastError().text());
}

/// A pay record under construction: the values in payColumns() order.
class PayRow {
public:
    // Every value starts as a null QVariant; a column never set binds as null. The shared
    // name-to-position table is built on the first construction only.
    PayRow() : values_(payColumns().size())
    {
        if (index_.isEmpty())
            for (int i = 0; i < payColumns().size(); ++i)
                index_.insert(payColumns().at(i), i);
    }
    // An unknown column name throws std::logic_error, which main catches and prints, rather than
    // silently binding nothing.
    void set(const QString &column, const QVariant &v)
    {
        const auto it = index_.constFind(column);
        if (it == index_.cend())
            throw std::logic_error("no pay-record column " + column.toStdString());
        values_[*it] = v;
    }
    // For literal column names; they go through QLatin1String, so they must be plain ASCII, as all
    // the names here are.
    void set(const char *column, const QVariant &v) { set(QLatin1String(column), v); }
    const QVariantList &values() const { return values_; }

private:
    QVariantList values_;
    // Shared by all rows, since the column order is the same for each.
    static inline QHash<QString, int> index_;
};

/// The reference rows the generated records draw on.
struct Reference {
    std::vector<QVariantMap> titles;          // demo salary records: title attributes
    std::map<int, std::vector<int>> indicators;  // grade -> indicator of each step
    QHash<QString, int> extraIndicators;      // "SNF/ALT/DER" -> supplementary indicator
    std::vector<int> unions;                  // SENKOD of the civil servants' unions
    // Zero here means BESFIRMA had no rows (MIN over none is NULL), which readReference refuses.
    int pension = 0;                          // BESFIRMA.FKOD
};

Reference readReference(db::Database &db)
{
    // The titles come from the demo's active permanent staff of salary units whose MTUR is 'N', in
    // PKAYNO order so the index drawn by the seed always picks the same record.
    Reference r;
    QSqlQuery t = db.exec(QStringLiteral("SELECT %1 FROM ZERBORBIL B JOIN BIRIM BR ON BR.BKOD=B.BKOD AND BR.TUR='M' "
                                         "WHERE BR.MTUR='N' AND B.DURUM='E' AND B.PERTUR='M' ORDER BY B.PKAYNO")
                              .arg(QStringLiteral("B.") + titleColumns().join(QStringLiteral(",B."))));
    while (t.next()) {
        QVariantMap m;
        for (int i = 0; i < titleColumns().size(); ++i) {
            const QVariant v = t.value(i);
            // Strings are trimmed so that SNFKOD and SNFALTKOD compare equal to the trimmed values
            // in the supplementary-indicator keys.
            m.insert(titleColumns().at(i), v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
        r.titles.push_back(m);
    }
    QSqlQuery g = db.exec(QStringLiteral("SELECT DER,K1,K2,K3,K4,K5,K6,K7,K8,K9,K10,K11,K12 FROM GOSTAN ORDER BY DER"));
    while (g.next()) {
        std::vector<int> steps;
        // Steps stop at the first empty or non-positive column, so a grade with nine filled steps
        // yields nine entries; KAD indexes into this list.
        for (int k = 1; k <= 12 && !g.value(k).isNull() && g.value(k).toInt() > 0; ++k)
            steps.push_back(g.value(k).toInt());
        // Keyed by grade; writePeople reads it with map::at, which throws std::out_of_range if a
        // computed grade has no row, and main reports that.
        r.indicators[g.value(0).toInt()] = steps;
    }
    QSqlQuery e = db.exec(QStringLiteral("SELECT SNFKOD,ALTKOD,DER,EKGOS FROM EKGOSTAN"));
    while (e.next())
        r.extraIndicators.insert(QStringLiteral("%1/%2/%3").arg(e.value(0).toInt()).arg(e.value(1).toString().trimmed()).arg(e.value(2).toInt()),
                                 int(e.value(3).toDouble()));
    QSqlQuery u = db.exec(QStringLiteral("SELECT SENKOD FROM SENDIKA WHERE TUR='M' ORDER BY SENKOD"));
    while (u.next())
        r.unions.push_back(u.value(0).toInt());
    r.pension = db.scalar(QStringLiteral("SELECT MIN(FKOD) FROM BESFIRMA")).toInt();
    // Any empty reference set stops the build before a single person is written.
    if (r.titles.empty() || r.indicators.empty() || r.unions.empty() || r.pension == 0)
        throw db::DbError(db::DbError::Kind::Sql, QStringLiteral("demo reference rows missing"));
    return r;
}

/// The pay units of the benchmark: the demo's salary units and new ones up to `count`.
std::vector<int> salaryUnits(db::Database &db, int count)
{
    std::vector<int> units;
    // The demo's active salary units come first, in BKOD order.
    QSqlQuery q = db.exec(QStringLiteral("SELECT BKOD FROM BIRIM WHERE TUR='M' AND MTUR='N' AND AKTIF='A' ORDER BY BKOD"));
    while (q.next())
        units.push_back(q.value(0).toInt());
    QSqlQuery add = db.prepare(QStringLiteral(
        "INSERT INTO BIRIM (BKOD,BIRIM,TUR,MTUR,AKTIF,BASLIK) VALUES (:BKOD,:BIRIM,'M','N','A',:BASLIK)"));
    // Adds units until the count is reached or the names run out, so the result can hold fewer
    // units than asked for.
    for (int i = 0; int(units.size()) < count && i < int(kUnitNames.size()); ++i) {
        const int bkod = kFirstNewUnit + i;
        add.bindValue(QStringLiteral(":BKOD"), bkod);
        add.bindValue(QStringLiteral(":BIRIM"), u8(kUnitNames[std::size_t(i)]));
        add.bindValue(QStringLiteral(":BASLIK"), QStringLiteral("MAAŞ BORDROSU"));
        execOrThrow(add, QStringLiteral("BIRIM"));
        units.push_back(bkod);
    }
    return units;
}

// Tallies of the generated population, printed once the people are committed.
struct Counts {
    int people = 0, suspended = 0, temporary = 0, contract = 0, unions = 0, garnished = 0, serviceDebts = 0;
};

/// The N people, their pay records and debt ledgers, in the caller's unit of work.
Counts writePeople(db::Database &db, const Reference &ref, const std::vector<int> &units, int people, std::uint32_t seed)
{
    // Each statement is prepared once and then rebound and executed per person or per ledger row.
    QSqlQuery sicil = db.prepare(insertSql(QStringLiteral("SICIL"),
                                           QStringLiteral("PKAYNO,TCKNO,EMSNO,ADI,SOYADI,CINS,KGT,DTAR,TERTAR").split(QLatin1Char(','))));
    QSqlQuery pay = db.prepare(insertSql(QStringLiteral("ZERBORBIL"), payColumns()));
    const QStringList ledgerColumns = QStringLiteral("PKAYNO,HARNO,BASTAR,ACIK,TUTAR,KESTUT,DUR").split(QLatin1Char(','));
    QSqlQuery icra = db.prepare(insertSql(QStringLiteral("ICRA"), ledgerColumns));
    QSqlQuery hizbor = db.prepare(insertSql(QStringLiteral("HIZBOR"), ledgerColumns));

    Dice dice(seed);
    Counts counts;
    // PKOD numbers run per unit from 1: the first person drawn into a unit gets 1, the next 2.
    std::map<int, int> nextCode;  // unit -> last PKOD
    // One running number shared by ICRA and HIZBOR rows, so the two ledgers never repeat a HARNO.
    int harno = 0;
    // Unit sizes differ: weight 1 … 5 by position.
    std::vector<int> weighted;
    // The unit at position i appears i % 5 + 1 times; with seven units the weights are 1, 2, 3, 4,
    // 5, 1, 2, so the fifth unit is drawn five times as often as the first.
    for (std::size_t i = 0; i < units.size(); ++i)
        for (std::size_t w = 0; w <= i % 5; ++w)
            weighted.push_back(units[i]);

    const QDate jan1(kYear, 1, 1);
    for (int n = 1; n <= people; ++n) {
        const int pk = keyOf(n);
        const bool male = dice.chance(55);
        // Years of service 0 … 35; the entry date lies that many years before kYear, with day 1 …
        // 28 so every month gives a valid date.
        const int kidem = dice.below(36);
        const QDate kgt = QDate(kYear - kidem, 1 + dice.below(12), 1 + dice.below(28));
        // Entrants before 1 October 2008 get GSSTUR 'E' and a separate EMSNO; later ones get '5'
        // and their TCKNO as EMSNO.
        const bool retirementFund = kgt < QDate(2008, 10, 1);
        // A "1" followed by ten zero-padded digits taken from the product modulo 10^10, i.e.
        // eleven characters, distinct for each n up to the limits here; council members use a
        // leading "2" instead.
        const QString tc = QStringLiteral("1%1").arg(qint64(n) * 7919 % 10000000000LL, 10, 10, QLatin1Char('0'));
        // The entry anniversary in kYear, moved to the next year for December entries: entry
        // 2010-03-05 gives 2026-03-05, entry 2010-12-05 gives 2027-12-05.
        const QDate tertar(kYear + (kgt.month() < 12 ? 0 : 1), kgt.month(), kgt.day());

        sicil.bindValue(0, pk);
        sicil.bindValue(1, tc);
        sicil.bindValue(2, retirementFund ? QStringLiteral("%1").arg(10000000 + n) : tc);
        sicil.bindValue(3, u8(male ? dice.pick(kMaleNames) : dice.pick(kFemaleNames)));
        sicil.bindValue(4, u8(dice.pick(kSurnames)));
        sicil.bindValue(5, male ? QStringLiteral("E") : QStringLiteral("K"));
        sicil.bindValue(6, kgt);
        // Birth date 19 to 26 years before the entry year.
        sicil.bindValue(7, QDate(kgt.year() - 19 - dice.below(8), 1 + dice.below(12), 1 + dice.below(28)));
        sicil.bindValue(8, tertar);
        execOrThrow(sicil, QStringLiteral("SICIL"));

        const QVariantMap &title = ref.titles[std::size_t(dice.below(int(ref.titles.size())))];
        const int unit = weighted[std::size_t(dice.below(int(weighted.size())))];
        PayRow r;
        for (auto it = title.cbegin(); it != title.cend(); ++it)
            r.set(it.key(), it.value());
        // Careers: entry grade by schooling, one grade every three years, steps in between.
        const int entry = std::array<int, 4>{9, 10, 11, 12}[std::size_t(dice.below(4))];
        // One grade up every three years from an entry grade of 9 … 12, never below 1: entry 12
        // with 20 years gives 12 − 6 = 6; entry 9 with 35 years would be −2 and becomes 1.
        const int der = std::max(1, entry - kidem / 3);
        const std::vector<int> &steps = ref.indicators.at(der);
        // Step 1 + years % 3, plus one extra step per twelve years at grade 1, capped at the
        // grade's step count: 20 years gives step 3; grade 1 with 35 years gives 1 + 2 + 2 = 5
        // before the cap.
        const int kad = std::min(int(steps.size()), 1 + kidem % 3 + (der == 1 ? kidem / 12 : 0));
        const int gos = steps[std::size_t(kad - 1)];
        const QString snf = title.value(QStringLiteral("SNFKOD")).toString();
        const QString alt = title.value(QStringLiteral("SNFALTKOD")).toString();
        // Zero when EKGOSTAN has no row for the title's class codes at this grade.
        const int egos = ref.extraIndicators.value(QStringLiteral("%1/%2/%3").arg(snf, alt).arg(der), 0);
        // About 5% of those above grade 1 get a retirement grade one better (one number lower)
        // than their salary grade.
        const bool higherRetirementGrade = der > 1 && dice.chance(5);
        const int mder = higherRetirementGrade ? der - 1 : der;
        const std::vector<int> &msteps = ref.indicators.at(mder);
        // The retirement grade may have fewer steps, so the step is capped again.
        const int mkad = std::min(int(msteps.size()), kad);
        r.set("PKAYNO", pk);
        r.set("BKOD", unit);
        r.set("PKOD", ++nextCode[unit]);
        r.set("DER", der);
        r.set("KAD", kad);
        r.set("GOS", gos);
        r.set("EGOS", egos);
        r.set("MDER", mder);
        r.set("MKAD", mkad);
        r.set("MGOS", msteps[std::size_t(mkad - 1)]);
        r.set("MEGOS", ref.extraIndicators.value(QStringLiteral("%1/%2/%3").arg(snf, alt).arg(mder), 0));
        // The Y… columns repeat the grade, step, indicators and years just computed.
        r.set("YDER", der);
        r.set("YKAD", kad);
        r.set("YGOS", gos);
        r.set("YEGOS", egos);
        r.set("KIDEM", kidem);
        r.set("YKID", kidem);
        r.set("TERTAR", tertar);
        // The title's OHT, plus 10 for grades 1 to 3.
        r.set("OHT", title.value(QStringLiteral("OHT")).toInt() + (der <= 3 ? 10 : 0));

        QString durum = QStringLiteral("E"), pertur = QStringLiteral("M");
        QString gsstur = retirementFund ? QStringLiteral("E") : QStringLiteral("5");
        QString acocyrd = QStringLiteral("E");
        // Independent draws: a person can be both suspended and on temporary duty.
        if (dice.chance(1.5)) {
            durum = QStringLiteral("A");  // suspended
            ++counts.suspended;
        }
        // Contract staff are drawn only when the temporary draw failed, so the two never coincide.
        if (dice.chance(1.5)) {  // on temporary duty here: only the municipality's own earning
            pertur = QStringLiteral("D");
            gsstur = QStringLiteral("Y");
            acocyrd = QStringLiteral("H");
            r.set("KAZS4", QStringLiteral("H"));
            ++counts.temporary;
        } else if (dice.chance(3)) {
            pertur = QStringLiteral("S");  // contract staff
            ++counts.contract;
        }
        r.set("DURUM", durum);
        r.set("PERTUR", pertur);
        r.set("GSSTUR", gsstur);
        r.set("ACOCYRD", acocyrd);
        r.set("AGI", QStringLiteral("H"));

        // Family.
        const int familyRoll = dice.below(100);
        const bool married = familyRoll < 68;
        r.set("MHAL", married ? QStringLiteral("1") : familyRoll < 94 ? QStringLiteral("2") : QStringLiteral("3"));
        // Only married people get an ESI value; the second draw happens only when the first fails,
        // and the others get a null string.
        r.set("ESI", married ? QVariant(dice.chance(40) ? QStringLiteral("1") : dice.chance(90) ? QStringLiteral("2") : QStringLiteral("3"))
                             : QVariant(QMetaType(QMetaType::QString)));
        // Children (0 … 4) only for MHAL '1' and '3'; MHAL '2' has none.
        const int kids = married || familyRoll >= 94 ? dice.below(5) : 0;
        int young = 0;
        // Each child has a 35% chance of counting in COC1; the rest go to COC2, and DIGCOC holds
        // the total.
        for (int k = 0; k < kids; ++k)
            young += dice.chance(35) ? 1 : 0;
        r.set("COC1", young);
        r.set("COC2", kids - young);
        r.set("DIGCOC", kids);

        // Union, pension plan, items, deductions, allowances.
        const bool member = pertur != QLatin1String("D") && dice.chance(60);
        if (member)
            ++counts.unions;
        r.set("SENDIKA", member ? QStringLiteral("E") : QStringLiteral("H"));
        // 70% of members join the first union in SENKOD order, the rest the last one; with a
        // single union both are the same.
        r.set("SENKOD", member ? ref.unions[std::size_t(dice.chance(70) ? 0 : ref.unions.size() - 1)] : 0);
        r.set("KAZ2", member ? 707.0 : 0.0);
        const bool pension = dice.chance(8);
        r.set("BES", pension ? QStringLiteral("E") : QStringLiteral("H"));
        r.set("BESKOD", pension ? ref.pension : 0);
        r.set("BESORAN", pension ? 3.0 : 0.0);
        r.set("KES1", dice.chance(15) ? 500.0 : 0.0);
        r.set("KES2", dice.chance(10) ? 100.0 : 0.0);
        r.set("KES3", dice.chance(3) ? 2000.0 : 0.0);
        r.set("KES4", 0.0);
        r.set("KES5", 0.0);
        r.set("KAZ4", 0.0);
        r.set("KAZ5", dice.chance(8) ? 1200.0 : 0.0);
        for (int k = 6; k <= 10; ++k)
            r.set(QStringLiteral("KAZ%1").arg(k), 0.0);
        r.set("LTAZ", dice.chance(3) ? 900.0 : 0.0);
        r.set("DIGTAZ", dice.chance(3) ? 2500.0 : 0.0);
        r.set("DTAZ", dice.chance(3) ? 1450.0 : 0.0);
        r.set("MESAI", dice.chance(5) ? 1800.0 : 0.0);
        r.set("KIRA", dice.chance(2) ? 1500.0 : 0.0);
        r.set("OZIN", dice.chance(3) ? 850.0 : 0.0);
        r.set("PCEZA", dice.chance(1) ? 250.0 : 0.0);
        r.set("RAPOR", dice.chance(4) ? 1 + dice.below(20) : 0);
        r.set("SAKDER", dice.chance(2) ? 1 + dice.below(3) : 0);
        r.set("KIDART", dice.chance(2) ? 20 : 0);
        r.set("VEKIL", dice.chance(1) ? QStringLiteral("E") : QStringLiteral("H"));
        r.set("KISZAMAN", dice.chance(1) ? QStringLiteral("E") : QStringLiteral("H"));
        r.set("KISTEMKES", QStringLiteral("H"));
        r.set("YIG", QStringLiteral("H"));
        // YEMEKGUN keeps the title's value for active records and is zeroed for suspended ones.
        if (durum != QLatin1String("E"))
            r.set("YEMEKGUN", 0);
        // Integer columns take ints and amount columns doubles, as in neutralPayRow.
        for (const char *c : {"TFA", "GF", "EKGF", "GUN", "OTUR"})
            r.set(c, 0);
        r.set("KGUN", 0.0);
        r.set("OTURUM", 0.0);

        // Debt ledgers: running and finished garnishment orders, service debts.
        const bool garnished = dice.chance(4);
        const bool serviceDebt = dice.chance(2);
        r.set("ICRA", 0.0);
        r.set("HIZBOR", 0.0);
        // HIZBORDUR is a boolean flag set for people with a service debt, while the HIZBOR amount
        // itself stays zero.
        r.set("HIZBORDUR", serviceDebt);
        // Bound by position in payColumns() order; a column neither the title nor this loop set
        // binds as null.
        for (int i = 0; i < payColumns().size(); ++i)
            pay.bindValue(i, r.values().at(i));
        execOrThrow(pay, QStringLiteral("ZERBORBIL"));

        // Captures the shared Dice, so ledger draws interleave with the person's; BASTAR falls one
        // to three years before kYear, and DUR is 'D' for a running entry and 'T' for a finished
        // one.
        auto ledger = [&](QSqlQuery &q, const QString &acik, double tutar, double kestut, bool running, const char *what) {
            q.bindValue(0, pk);
            q.bindValue(1, ++harno);
            q.bindValue(2, QDate(kYear - 1 - dice.below(3), 1 + dice.below(12), 1 + dice.below(28)));
            q.bindValue(3, acik);
            q.bindValue(4, tutar);
            q.bindValue(5, kestut);
            q.bindValue(6, running ? QStringLiteral("D") : QStringLiteral("T"));
            execOrThrow(q, QLatin1String(what));
        };
        if (garnished) {
            ++counts.garnished;
            // below(21) gives 0 … 20, so the debt is 10,000 … 60,000 in steps of 2,500; the
            // monthly cut is 2,500 … 4,000 in steps of 500.
            const double tutar = 10000.0 + 2500.0 * dice.below(21);
            ledger(icra, u8("ANKARA %1. İCRA DAİRESİ").arg(1 + dice.below(30)), tutar, 2500.0 + 500.0 * dice.below(4), true, "ICRA");
            // About 30% of garnished people also get a finished second order.
            if (dice.chance(30))
                ledger(icra, u8("GÖLBAŞI İCRA DAİRESİ"), 8000.0, 2000.0, false, "ICRA");
        }
        if (serviceDebt) {
            ++counts.serviceDebts;
            // 9,600 … 38,400 in steps of 4,800, cut 800 or 1,600 a month.
            ledger(hizbor, u8("ASKERLİK BORÇLANMASI"), 9600.0 + 4800.0 * dice.below(7), 800.0 * (1 + dice.below(2)), true, "HIZBOR");
        }
        ++counts.people;
    }
    // The generator is set to the highest positive key written; negative keys past the top lie
    // outside it.
    db.setGenerator(QStringLiteral("GEN_PKAYNO"), std::min(people, kLargestPositiveKey));
    // Set to the larger of the last HARNO written and the value nextGeneratorValue returns for it.
    db.setGenerator(QStringLiteral("GEN_HARNO"), std::max<qint64>(harno, db.nextGeneratorValue(QStringLiteral("GEN_HARNO"), 0)));
    return counts;
}

/// The meeting-fee and acting units of the demo (council "M", committee "E", acting "K") and
/// their members: elected council members (new people), the committee (four of them and three
/// directors paid half the fee, ZERAN "M") and salaried staff standing in for a higher post.
struct MeetingUnits {
    // A unit code stays 0 when the demo has no active unit of that kind; the member counts are
    // what was actually written.
    int council = 0, committee = 0, acting = 0;
    int councilMembers = 0, committeeMembers = 0, actingMembers = 0;
    // Only units that exist, in council, committee, acting order; this is the order the monthly
    // meeting makes run in.
    std::vector<int> all() const
    {
        std::vector<int> u;
        for (int b : {council, committee, acting})
            if (b)
                u.push_back(b);
        return u;
    }
};

/// A pay record of no salary: every amount zero, every switch off.
PayRow neutralPayRow()
{
    PayRow r;
    // Integer columns get int zeros and the amount columns below get double zeros, matching
    // writePeople; identity, title and family columns are left to the caller.
    for (const char *c : {"DER", "KAD", "GOS", "EGOS", "MDER", "MKAD", "MGOS", "MEGOS", "KIDEM", "YOP", "OHT", "EKOD",
                          "COC1", "COC2", "DIGCOC", "SAKDER", "RAPOR", "TFA", "GF", "EKGF", "KIDART", "YEMEKGUN", "GUN",
                          "OTUR", "YDER", "YKAD", "YGOS", "YEGOS", "YKID", "SENKOD", "BESKOD"})
        r.set(c, 0);
    for (const char *c : {"EKTAZ", "KGUN", "OTURUM", "BESORAN", "LTAZ", "DIGTAZ", "DTAZ", "MESAI", "KES1", "KES2", "KES3",
                          "KES4", "KES5", "PCEZA", "KIRA", "OZIN", "HIZBOR", "ICRA"})
        r.set(c, 0.0);
    for (int k = 1; k <= 10; ++k) {
        r.set(QStringLiteral("KAZ%1").arg(k), 0.0);
        r.set(QStringLiteral("KAZS%1").arg(k), QStringLiteral("H"));
    }
    for (const char *c : {"AGI", "KISTEMKES", "KEFALET", "SENDIKA", "YIG", "VEKIL", "BES", "KISZAMAN"})
        r.set(c, QStringLiteral("H"));
    r.set("ACOCYRD", QStringLiteral("E"));
    r.set("DURUM", QStringLiteral("E"));
    r.set("PERTUR", QStringLiteral("M"));
    r.set("HIZBORDUR", false);
    return r;
}

MeetingUnits writeMeetingMembers(db::Database &db, int people, std::uint32_t seed)
{
    MeetingUnits mu;
    // Only the lowest BKOD of each kind is kept, since a slot is filled only while still zero.
    QSqlQuery u = db.exec(QStringLiteral("SELECT BKOD,MTUR FROM BIRIM WHERE TUR='M' AND AKTIF='A' AND MTUR IN ('M','E','K') "
                                         "ORDER BY BKOD"));
    while (u.next()) {
        const QString mtur = u.value(1).toString().trimmed();
        // The query admits only 'M', 'E' and 'K', so the last branch is the acting unit.
        int &slot = mtur == QLatin1String("M") ? mu.council : mtur == QLatin1String("E") ? mu.committee : mu.acting;
        if (!slot)
            slot = u.value(0).toInt();
    }
    // The lowest UKOD with that exact title name, or 0 when none exists (NULL reads as 0).
    const auto title = [&db](const char *name) {
        return db.scalar(QStringLiteral("SELECT MIN(UKOD) FROM UNTAN WHERE UNVAN=:U"), {{QStringLiteral("U"), u8(name)}}).toInt();
    };
    const int councilTitle = title("MECLİS ÜYESİ");
    const int committeeTitle = title("ENCÜMEN ÜYESİ");
    QStringList columns = payColumns();
    // Three extra columns after the pay columns; write binds them by position right after the pay
    // values.
    columns << QStringLiteral("ZERAN") << QStringLiteral("VEKPKAYNO") << QStringLiteral("VEKBKOD");
    QSqlQuery pay = db.prepare(insertSql(QStringLiteral("ZERBORBIL"), columns));
    QSqlQuery sicil = db.prepare(insertSql(QStringLiteral("SICIL"),
                                           QStringLiteral("PKAYNO,TCKNO,EMSNO,ADI,SOYADI,CINS,KGT,DTAR,TERTAR").split(QLatin1Char(','))));
    // The extra values go in appended-column order: ZERAN, then VEKPKAYNO, then VEKBKOD.
    const auto write = [&pay](const PayRow &r, const QVariant &zeran, const QVariant &vekPk, const QVariant &vekBk) {
        int i = 0;
        for (; i < payColumns().size(); ++i)
            pay.bindValue(i, r.values().at(i));
        pay.bindValue(i++, zeran);
        pay.bindValue(i++, vekPk);
        pay.bindValue(i, vekBk);
        execOrThrow(pay, QStringLiteral("ZERBORBIL (meeting)"));
    };
    const QVariant none(QMetaType(QMetaType::QString));
    const QVariant noKey(QMetaType(QMetaType::Int));
    // A separate stream derived from the same seed by xor with a fixed constant, so the member
    // draws stay reproducible without consuming the people's sequence.
    Dice dice(seed ^ 0x5eedu);

    // Council: elected members, people of their own (no salary here).
    const int councilSize = std::clamp(people / 200, 9, 55);
    std::vector<int> councilKeys;
    if (mu.council) {
        // Council members are numbered after the generated people through keyOf, and stop before a
        // number would pass twice the key top.
        for (int m = 1; m <= councilSize && people + m <= 2 * kLargestPositiveKey; ++m) {
            const int n = people + m;
            const int pk = keyOf(n);
            const bool male = dice.chance(70);
            const QString tc = QStringLiteral("2%1").arg(qint64(n) * 7919 % 10000000000LL, 10, 10, QLatin1Char('0'));
            sicil.bindValue(0, pk);
            sicil.bindValue(1, tc);
            sicil.bindValue(2, tc);
            sicil.bindValue(3, u8(male ? dice.pick(kMaleNames) : dice.pick(kFemaleNames)));
            sicil.bindValue(4, u8(dice.pick(kSurnames)));
            sicil.bindValue(5, male ? QStringLiteral("E") : QStringLiteral("K"));
            // Every council member has the same entry date and anniversary, both on 1 April.
            sicil.bindValue(6, QDate(kYear - 2, 4, 1));
            sicil.bindValue(7, QDate(1960 + dice.below(30), 1 + dice.below(12), 1 + dice.below(28)));
            sicil.bindValue(8, QDate(kYear, 4, 1));
            execOrThrow(sicil, QStringLiteral("SICIL (council)"));
            PayRow r = neutralPayRow();
            r.set("PKAYNO", pk);
            r.set("BKOD", mu.council);
            r.set("PKOD", m);
            r.set("UKOD", councilTitle);
            r.set("PERTUR", QStringLiteral("D"));
            r.set("GSSTUR", QStringLiteral("Y"));
            r.set("ACOCYRD", QStringLiteral("H"));
            r.set("MHAL", dice.chance(85) ? QStringLiteral("1") : QStringLiteral("2"));
            r.set("OTURUM", 1.0);  // the council's fee is by month
            r.set("OTUR", 3);
            r.set("GUN", 3);
            // About 10% of council members carry a 150 deduction.
            if (dice.chance(10))
                r.set("KES1", 150.0);
            write(r, none, noKey, noKey);
            councilKeys.push_back(pk);
        }
        mu.councilMembers = int(councilKeys.size());
    }

    // Salaried staff for the committee and the acting posts: the highest indicators first.
    struct Staff {
        int pk, bkod, gos, egos, oht, ekod, yop;
        QVariant gss, mhal, esi, coc1, coc2, digcoc, snf, alt;
    };
    std::vector<Staff> staff;
    // Reads the records writePeople just wrote, since it runs inside the same transaction; highest
    // indicator first, ties by PKAYNO, so the order is the same on each run.
    QSqlQuery s = db.exec(QStringLiteral(
        "SELECT PKAYNO,BKOD,GOS,EGOS,OHT,EKOD,YOP,GSSTUR,MHAL,ESI,COC1,COC2,DIGCOC,SNFKOD,SNFALTKOD FROM ZERBORBIL B "
        "WHERE DURUM='E' AND PERTUR='M' AND BKOD IN (SELECT BKOD FROM BIRIM WHERE MTUR='N') ORDER BY GOS DESC,PKAYNO"));
    while (s.next())
        staff.push_back({s.value(0).toInt(), s.value(1).toInt(), s.value(2).toInt(), s.value(3).toInt(), s.value(4).toInt(),
                         s.value(5).toInt(), s.value(6).toInt(), s.value(7), s.value(8), s.value(9), s.value(10),
                         s.value(11), s.value(12), s.value(13), s.value(14)});

    if (mu.committee) {
        int code = 0;
        // The first four council members get a second pay record in the committee unit under the
        // same PKAYNO.
        for (std::size_t i = 0; i < 4 && i < councilKeys.size(); ++i) {
            PayRow r = neutralPayRow();
            r.set("PKAYNO", councilKeys[i]);
            r.set("BKOD", mu.committee);
            r.set("PKOD", ++code);
            r.set("UKOD", committeeTitle);
            r.set("PERTUR", QStringLiteral("D"));
            r.set("GSSTUR", QStringLiteral("Y"));
            r.set("ACOCYRD", QStringLiteral("H"));
            r.set("MHAL", QStringLiteral("1"));
            r.set("OTURUM", 4.0);
            r.set("OTUR", 4);
            write(r, none, noKey, noKey);
        }
        // The three staff with the highest indicators become the directors, marked ZERAN 'M',
        // keeping their own marital data.
        for (std::size_t i = 0; i < 3 && i < staff.size(); ++i) {  // directors: half the fee
            const Staff &st = staff[i];
            PayRow r = neutralPayRow();
            r.set("PKAYNO", st.pk);
            r.set("BKOD", mu.committee);
            r.set("PKOD", ++code);
            r.set("UKOD", committeeTitle);
            r.set("PERTUR", QStringLiteral("D"));
            r.set("GSSTUR", QStringLiteral("Y"));
            r.set("ACOCYRD", QStringLiteral("H"));
            r.set("MHAL", st.mhal);
            r.set("ESI", st.esi);
            r.set("OTURUM", 4.0);
            r.set("OTUR", 4);
            write(r, QStringLiteral("M"), noKey, noKey);
        }
        // PKOD numbering ran across both groups, so its last value is the member count, at most
        // seven.
        mu.committeeMembers = code;
    }

    // Acting: staff further down the list stand in for the posts at its head.
    if (mu.acting && staff.size() > 8) {
        const int actingSize = std::clamp(people / 250, 2, 40);
        const std::size_t posts = std::min<std::size_t>(std::size_t(actingSize), staff.size() / 4);
        for (std::size_t i = 0; i < posts; ++i) {
            const Staff &post = staff[3 + i];
            const Staff &own = staff[staff.size() / 2 + i];
            PayRow r = neutralPayRow();
            r.set("PKAYNO", own.pk);
            r.set("BKOD", mu.acting);
            r.set("PKOD", int(i) + 1);
            // Uses a title named "MÜDÜR" when one exists, else the committee title.
            r.set("UKOD", title("MÜDÜR") ? title("MÜDÜR") : committeeTitle);
            r.set("GSSTUR", own.gss);
            r.set("MHAL", own.mhal);
            r.set("ESI", own.esi);
            r.set("COC1", own.coc1);
            r.set("COC2", own.coc2);
            r.set("DIGCOC", own.digcoc);
            r.set("SNFKOD", own.snf);
            r.set("SNFALTKOD", own.alt);
            // The record carries the post's indicators, and of OHT, EKOD and YOP only the amount
            // by which the post exceeds the person's own: post OHT 40 and own 30 give 10; a higher
            // own value gives 0.
            r.set("GOS", post.gos);
            r.set("EGOS", post.egos);
            r.set("OHT", std::max(0, post.oht - own.oht));
            r.set("EKOD", std::max(0, post.ekod - own.ekod));
            r.set("YOP", std::max(0, post.yop - own.yop));
            r.set("OTURUM", double(5 + dice.below(26)));
            r.set("GUN", 20);
            // VEKPKAYNO and VEKBKOD point at the pay record of the post being stood in for.
            write(r, none, post.pk, post.bkod);
        }
        mu.actingMembers = int(posts);
    }
    // Raised again to cover the council members numbered after the generated people, capped at the
    // positive top.
    db.setGenerator(QStringLiteral("GEN_PKAYNO"), std::min(people + mu.councilMembers, kLargestPositiveKey));
    return mu;
}

/// The stored months of the years before kYear: each month a copy of a made month of kYear, in
/// one statement per table and month (history for the archive, not payrolls to recompute).
void copyHistory(db::Database &db, int years, int months)
{
    // With a single year there is nothing to copy, and with no made month there is no source
    // month.
    if (years < 2 || months < 1)
        return;
    // Builds an INSERT … SELECT on the same table that copies every listed column unchanged except
    // YIL and AY, which are replaced by the cast target parameters.
    const auto copyStatement = [](const QString &table, const QStringList &columns) {
        QStringList select;
        for (const QString &c : columns) {
            if (c == QLatin1String("YIL"))
                select << QStringLiteral("CAST(:TOYIL AS VARCHAR(4))");
            else if (c == QLatin1String("AY"))
                select << QStringLiteral("CAST(:TOAY AS SMALLINT)");
            else
                select << c;
        }
        return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE YIL=:YIL AND AY=:AY")
            .arg(table, columns.join(QLatin1Char(',')), select.join(QLatin1Char(',')));
    };
    // The column lists the result store reads, so the copies carry exactly the columns that code
    // reads back.
    const QString results = copyStatement(QStringLiteral("ZERMAAS"), results::resultReadColumns());
    const QString snapshots = copyStatement(QStringLiteral("ZERARSIV"), results::snapshotReadColumns());
    // back = 1 … years − 1: with --years 3 the years kYear − 1 and kYear − 2 are filled, each with
    // twelve months.
    for (int back = 1; back < years; ++back) {
        QElapsedTimer t;
        t.start();
        // One transaction per copied year, committed after all twelve months of that year.
        db::Transaction tx(db);
        qint64 rows = 0;
        for (int month = 1; month <= 12; ++month) {
            // Months past the last made month copy it: with months = 11, target month 12 reads
            // kYear's month 11. YIL is bound as text because the column is a VARCHAR.
            const QVariantMap binds{{QStringLiteral("TOYIL"), QString::number(kYear - back)},
                                    {QStringLiteral("TOAY"), month},
                                    {QStringLiteral("YIL"), QString::number(kYear)},
                                    {QStringLiteral("AY"), std::min(month, months)}};
            // Only the result rows are counted; the snapshot insert's count is not added.
            rows += db.exec(results, binds).numRowsAffected();
            db.exec(snapshots, binds);
        }
        tx.commit();
        out() << QStringLiteral("yıl %1: %2 sonuç satırı (ve arşiv satırı), %3 ms\n")
                     .arg(kYear - back)
                     .arg(rows)
                     .arg(bench::msSince(t), 0, 'f', 0);
        out().flush();
    }
}

int makeInstitution(const QString &dirIn, int people, int unitCount, std::uint32_t seed, int months, int years,
                    bool allPayrolls)
{
    // Made absolute so that both database paths and the printed summary name the same folder.
    const QString dir = QDir(dirIn).absolutePath();
    const db::ConnectParams params = bench::mainParamsOf(dir);
    db::ConnectParams accounting;
    accounting.path = QDir(dir).filePath(QStringLiteral("ANALITIK.GDB"));
    // An existing main or accounting database stops the program with 1 before anything is created.
    if (QFileInfo::exists(params.path) || QFileInfo::exists(accounting.path)) {
        std::fprintf(stderr, "Veritabanı zaten var, üzerine yazılmaz: %s\n", qPrintable(dir));
        return 1;
    }
    QDir().mkpath(dir);

    QElapsedTimer total;
    total.start();
    QElapsedTimer t;
    t.start();
    schema::createMainDatabase(params);
    schema::createAccountingDatabase(accounting);
    db::Database db(QStringLiteral("bench-institution"));
    db.open(params);
    // The demo supplies settings, rates, titles, indicator tables and definitions; its people are
    // removed below.
    demo::fillDemoInstitution(db, {kYear});
    const double schemaMs = bench::msSince(t);

    t.restart();
    Counts counts;
    std::vector<int> units;
    MeetingUnits meetingUnits;
    {
        db::Transaction tx(db);
        // Read before the deletes, since the title attributes come from the demo's own pay records
        // deleted next.
        const Reference ref = readReference(db);
        // The demo's own people give way to the generated ones.
        for (const char *table : {"COCUK", "ICRA", "HIZBOR", "ZERBORBIL", "SICIL"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        units = salaryUnits(db, unitCount);
        counts = writePeople(db, ref, units, people, seed);
        // Must follow writePeople: the committee directors and acting staff are picked from the
        // generated records.
        if (allPayrolls)
            meetingUnits = writeMeetingMembers(db, people, seed);
        // Commits only after every people, unit and member write has succeeded.
        tx.commit();
    }
    const double peopleMs = bench::msSince(t);
    out() << QStringLiteral("kişiler: %1 ödeme kaydı, %2 birim, %3 ms (askıda %4, geçici görevli %5, sözleşmeli %6, "
                            "sendikalı %7, icralı %8, hizmet borçlu %9)\n")
                 .arg(counts.people)
                 .arg(units.size())
                 .arg(peopleMs, 0, 'f', 0)
                 .arg(counts.suspended)
                 .arg(counts.temporary)
                 .arg(counts.contract)
                 .arg(counts.unions)
                 .arg(counts.garnished)
                 .arg(counts.serviceDebts);
    if (allPayrolls)
        out() << QStringLiteral("toplantı birimleri: meclis %1 (%2 üye), encümen %3 (%4 üye), vekalet %5 (%6 kişi)\n")
                     .arg(meetingUnits.council)
                     .arg(meetingUnits.councilMembers)
                     .arg(meetingUnits.committee)
                     .arg(meetingUnits.committeeMembers)
                     .arg(meetingUnits.acting)
                     .arg(meetingUnits.actingMembers);
    if (people > kLargestPositiveKey)
        out() << QStringLiteral("not: PKAYNO SMALLINT; %1 kişi sıfırın altındaki numaralarla\n").arg(people - kLargestPositiveKey);
    out().flush();

    // The months are made the way a clerk makes them: through the payroll make path.
    const payrollrun::InstallationSettings settings = payrollrun::readInstallationSettings(db);
    WorkingContext ctx;
    payrollmake::AnswerYes yes;
    for (int month = 1; month <= months; ++month) {
        t.restart();
        payrollmake::MakeRequest request;
        request.workingYear = settings.CYIL;
        // The 15th of each month sets the month the make runs for.
        request.today = QDate(kYear, month, 15);
        request.settings = settings.engine;
        const payrollmake::MakeResult made = payrollmake::make(db, ctx, request, yes);
        // Any outcome other than Written stops the build with 1; the months already made stay
        // written.
        if (made.outcome != payrollmake::Outcome::Written) {
            err() << QStringLiteral("ay %1 yapılamadı: %2\n").arg(month).arg(made.message);
            return 1;
        }
        out() << QStringLiteral("ay %1: %2 kişi, bordro yapımı %3 ms\n")
                     .arg(month, 2)
                     .arg(made.rows)
                     .arg(bench::msSince(t), 0, 'f', 0);
        out().flush();
        // Without --all-payrolls only the monthly payroll is made.
        if (!allPayrolls)
            continue;
        // The difference payroll of the new half-year's rates, every unit, each January and July.
        if (month == 1 || month == 7) {
            t.restart();
            difference::MakeRequest diff;
            diff.options.kind = difference::Kind::Difference;
            diff.options.monthDays = 30;
            diff.options.diffDays = 14;
            diff.options.retirement = true;
            diff.options.gss = true;
            diff.workingYear = settings.CYIL;
            diff.today = request.today;
            diff.settings = settings.engine;
            const difference::MakeResult d = difference::make(db, ctx, diff, yes);
            if (d.outcome != difference::Outcome::Written) {
                err() << QStringLiteral("ay %1 fark bordrosu yapılamadı: %2\n").arg(month).arg(d.message);
                return 1;
            }
            out() << QStringLiteral("ay %1: fark bordrosu %2 kişi, %3 ms\n")
                         .arg(month, 2)
                         .arg(d.rows)
                         .arg(bench::msSince(t), 0, 'f', 0);
        }
        // The meeting-fee and acting payrolls of the month, unit by unit; the committee met
        // a different number of times each month.
        t.restart();
        // The committee's sittings vary by month as 2 + month % 4: January 3, February 4, March 5,
        // April 2.
        db.exec(QStringLiteral("UPDATE ZERBORBIL SET OTURUM=:N1, OTUR=:N2 WHERE BKOD=:B"),
                {{QStringLiteral("N1"), 2 + month % 4}, {QStringLiteral("N2"), 2 + month % 4}, {QStringLiteral("B"), meetingUnits.committee}});
        int meetingRows = 0;
        // Each existing meeting unit in turn: council, committee, acting.
        for (int unit : meetingUnits.all()) {
            meeting::MakeRequest m;
            m.list.unit = unit;
            m.list.monthDays = 30;
            m.workingYear = settings.CYIL;
            m.workingMonth = month;
            m.today = request.today;
            const meeting::MakeResult made = meeting::make(db, ctx, m, yes);
            // Empty is accepted alongside Written, so a unit without members does not stop the
            // build.
            if (made.outcome != meeting::Outcome::Written && made.outcome != meeting::Outcome::Empty) {
                err() << QStringLiteral("ay %1 birim %2 toplantı bordrosu yapılamadı: %3\n").arg(month).arg(unit).arg(made.message);
                return 1;
            }
            meetingRows += made.rows;
        }
        out() << QStringLiteral("ay %1: toplantı ve vekalet bordroları %2 kişi, %3 ms\n")
                     .arg(month, 2)
                     .arg(meetingRows)
                     .arg(bench::msSince(t), 0, 'f', 0);
        out().flush();
    }
    // Runs after the months are made, since the history copies their stored rows.
    copyHistory(db, years, months);
    out() << QStringLiteral("kurum: %1  kişi %2  tohum %3  yapılmış ay %4  şema ve tanımlar %5 ms  toplam %6 s\n")
                 .arg(dir)
                 .arg(people)
                 .arg(seed)
                 .arg(months)
                 .arg(schemaMs, 0, 'f', 0)
                 .arg(double(total.elapsed()) / 1000.0, 0, 'f', 1);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Each flag records whether its option parsed as a number; any failure falls to the usage
    // message.
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false, ok5 = false;
    const int people = bench::option(args, QStringLiteral("--people"), QStringLiteral("10000")).toInt(&ok1);
    const int units = bench::option(args, QStringLiteral("--units"), QStringLiteral("20")).toInt(&ok2);
    const std::uint32_t seed = bench::option(args, QStringLiteral("--seed"), QStringLiteral("20261210")).toUInt(&ok3);
    const int months = bench::option(args, QStringLiteral("--months"), QStringLiteral("11")).toInt(&ok4);
    const int years = bench::option(args, QStringLiteral("--years"), QStringLiteral("1")).toInt(&ok5);
    // The flag is taken out before the argument count check, like the valued options option()
    // removes.
    const bool allPayrolls = args.removeAll(QStringLiteral("--all-payrolls")) > 0;
    // Exactly one folder argument may remain; a leftover unknown option fails here. The limits
    // follow the key range (twice the SMALLINT top) and the 3 + 20 units.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || !ok1 || !ok2 || !ok3 || !ok4 || !ok5 ||
        people < 1 || people > 2 * kLargestPositiveKey || units < 1 || units > 3 + int(kUnitNames.size()) ||
        months < 0 || months > 11 || years < 1 || years > 30) {
        std::fprintf(stderr, "Kullanım: zeran-bench-make-institution DIR [--people N (1…65534)] [--units U (1…23)] "
                             "[--seed S] [--months M (0…11)] [--years Y (1…30)] [--all-payrolls]\n");
        return 2;
    }
    // DbError covers database failures, including execOrThrow's; std::exception covers PayRow's
    // unknown column and a missing grade in map::at. Both are printed and end with 1.
    try {
        return makeInstitution(args.first(), people, units, seed, months, years, allPayrolls);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
