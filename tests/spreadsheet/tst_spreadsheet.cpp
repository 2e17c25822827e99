// Workbooks are read back with readers that share no code with the writer: openpyxl for
// .xlsx and xlrd for .xls, both run by /usr/bin/python3.

#include "spreadsheet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

using namespace zeran::sheet;

namespace {

// Dumps a workbook as JSON: {"format", "sheets": [{"name", "cells": {"A1": {"t", "v",
// "fmt"}}, "widths": {"A": w}, "colfmt": {"A": code}}]}. Numbers as shortest decimal text.
const char *const kReader = R"PY(
import json, sys
from decimal import Decimal

def num(v):
    s = format(Decimal(repr(float(v))), 'f')
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

path = sys.argv[1]
with open(path, 'rb') as f:
    head = f.read(2)
out = {'sheets': []}
if head == b'PK':
    import openpyxl
    out['format'] = 'xlsx'
    wb = openpyxl.load_workbook(path)
    for ws in wb.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None:
                    continue
                if c.data_type == 'f':
                    cells[c.coordinate] = {'t': 'formula', 'v': str(c.value), 'fmt': c.number_format}
                elif isinstance(c.value, (int, float)) and not isinstance(c.value, bool):
                    cells[c.coordinate] = {'t': 'number', 'v': num(c.value), 'fmt': c.number_format}
                else:
                    cells[c.coordinate] = {'t': 'text', 'v': str(c.value), 'fmt': c.number_format}
        widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
        colfmt = {k: d.number_format for k, d in ws.column_dimensions.items()}
        out['sheets'].append({'name': ws.title, 'cells': cells, 'widths': widths, 'colfmt': colfmt})
else:
    import xlrd
    from xlrd.formula import colname
    out['format'] = 'xls'
    wb = xlrd.open_workbook(path, formatting_info=True)
    def fmt(xf_index):
        return wb.format_map[wb.xf_list[xf_index].format_key].format_str
    for sh in wb.sheets():
        cells = {}
        for r in range(sh.nrows):
            for c in range(sh.ncols):
                cell = sh.cell(r, c)
                ref = '%s%d' % (colname(c), r + 1)
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    cells[ref] = {'t': 'text', 'v': cell.value, 'fmt': fmt(cell.xf_index)}
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    cells[ref] = {'t': 'number', 'v': num(cell.value), 'fmt': fmt(cell.xf_index)}
        widths = {colname(c): i.width / 256 for c, i in sh.colinfo_map.items()}
        colfmt = {colname(c): fmt(i.xf_index) for c, i in sh.colinfo_map.items()}
        out['sheets'].append({'name': sh.name, 'cells': cells, 'widths': widths, 'colfmt': colfmt})
print(json.dumps(out, ensure_ascii=False))
)PY";

// A bank's template as the bank would send it, made by another program (openpyxl).
const char *const kTemplateMaker = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
data = wb.active
data.title = 'DATA'
data['A1'] = 'Ziraat ödeme şablonu'
data['D5'] = 'KURUM ADI'
h = wb.create_sheet('HalkbankDTO')
h['A1'] = 'Ödeme Tarihi'
h['E9'] = 3
for r in range(13, 20):
    h.cell(r, 3).number_format = '#,##0.00'
h['C20'] = '=SUM(C13:C19)'
notes = wb.create_sheet('Notlar')
notes['A1'] = 'şablon notu'
notes['B2'] = 42.5
wb.save(sys.argv[1])
)PY";

// Mixes upper- and lower-case letters outside ASCII, including both dotted and dotless I, so a
// round trip that drops or case-folds any of them fails the comparison.
const QString kTurkish = QStringLiteral("ŞİĞÜÖÇ ışiğüöç");

// Runs python3 with the script given through -c, so the single extra argument arrives as
// sys.argv[1], and parses its standard output as a JSON object. After a 60 s timeout or a non-zero
// exit it logs stderr and returns an empty object. Output that is not a JSON object also gives an
// empty object, so the accessors below then return empty strings and the test's comparisons fail
// instead of crashing.
QJsonObject runPython(const char *code, const QString &arg)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(code), arg});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning().noquote() << QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Wraps the reader's JSON. Each accessor walks root.sheets again; a missing sheet or cell yields
// an empty object, so type, value and format come back as empty strings.
struct ReadBack {
    QJsonObject root;
    QStringList sheetNames() const
    {
        QStringList names;
        for (const QJsonValue &s : root.value(QStringLiteral("sheets")).toArray())
            names << s.toObject().value(QStringLiteral("name")).toString();
        return names;
    }
    // Compares names exactly, with case, and returns the first sheet whose name matches.
    QJsonObject sheet(const QString &name) const
    {
        for (const QJsonValue &s : root.value(QStringLiteral("sheets")).toArray())
            if (s.toObject().value(QStringLiteral("name")).toString() == name)
                return s.toObject();
        return {};
    }
    QJsonObject cell(const QString &sheetName, const QString &ref) const
    {
        return sheet(sheetName).value(QStringLiteral("cells")).toObject().value(ref).toObject();
    }
    QString type(const QString &s, const QString &ref) const { return cell(s, ref).value(QStringLiteral("t")).toString(); }
    QString value(const QString &s, const QString &ref) const { return cell(s, ref).value(QStringLiteral("v")).toString(); }
    QString format(const QString &s, const QString &ref) const { return cell(s, ref).value(QStringLiteral("fmt")).toString(); }
    // Returns -1 when the column has no width entry. For .xlsx the reader lists only custom
    // widths, so tests use -1 to mean "no width was set".
    double width(const QString &s, const QString &col) const
    {
        return sheet(s).value(QStringLiteral("widths")).toObject().value(col).toDouble(-1);
    }
    QString columnFormat(const QString &s, const QString &col) const
    {
        return sheet(s).value(QStringLiteral("colfmt")).toObject().value(col).toString();
    }
};

ReadBack readBack(const QString &path)
{
    return ReadBack{runPython(kReader, path)};
}

// Returns an empty array when the file cannot be opened, so two missing files hash equal. Tests
// use the hash to show a file was left byte for byte as it was.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

/// Engine processes started by this test process, found by their private pipe name.
int runningEngines()
{
    // For pid 4321 the mark is "zeran_sheet_4321_". The trailing underscore stops a process of pid
    // 43 from matching one marked for 4321.
    const QByteArray mark = "zeran_sheet_" + QByteArray::number(QCoreApplication::applicationPid()) + '_';
    int n = 0;
    // /proc/<pid>/cmdline holds the arguments separated by NUL bytes, and contains() searches
    // across them. A process that exits between the listing and the open fails to open and is not
    // counted.
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(mark))
            ++n;
    }
    return n;
}

// Tests that need the engine skip unless soffice is on PATH and python3 is at the fixed path that
// both the engine checks and the reader use.
bool engineInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()
           && QFile::exists(QStringLiteral("/usr/bin/python3"));
}

/// Restores an environment variable when the test ends, however it ends.
struct EnvGuard {
    QByteArray name, old;
    bool had;
    // The old value and whether the variable was set at all are both read before qputenv
    // overwrites it. That lets the destructor tell "was unset" apart from "was empty".
    EnvGuard(const char *n, const QByteArray &value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, value);
    }
    ~EnvGuard()
    {
        if (had)
            qputenv(name.constData(), old);
        else
            qunsetenv(name.constData());
    }
};

} // namespace

// QtTest runs each private slot as a test function and calls init before every one of them. The
// temporary directory in m_dir is shared by all tests and is removed with the object.
class TestSpreadsheet : public QObject {
    Q_OBJECT

private slots:
    // Clears the viewer before each test. The viewer installed in showHandsTheFileToTheViewer
    // captures that test's locals by reference and would dangle once the test returns.
    void init() { Workbook::setViewer({}); }

    void columnNames_data();
    void columnNames();

    void newWorkbookRoundTrip_data();
    void newWorkbookRoundTrip();

    void badNumberText_data();
    void badNumberText();
    void fillErrorStopsSaveAndKeepsFile();
    void sheetSelectionAndNames();

    void autofitUsesOnlyTheRange();
    void showHandsTheFileToTheViewer();

    void templateFilledKeepsTheRest();

    void engineNotStarted_data();
    void engineNotStarted();
    void storeAfterACrash_data();
    void storeAfterACrash();

private:
    QTemporaryDir m_dir;
};

// Numbers are 1-based in base 26. For example AA = 1·26+1 = 27, AI = 26+9 = 35, IV = 9·26+22 = 256
// and XFD = 24·676+6·26+4 = 16384.
void TestSpreadsheet::columnNames_data()
{
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("number");
    QTest::newRow("A") << "A" << 1;
    QTest::newRow("Z") << "Z" << 26;
    QTest::newRow("AA") << "AA" << 27;
    QTest::newRow("AI, the last column of the personnel export") << "AI" << 35;
    QTest::newRow("IV, last of 97-2003") << "IV" << 256;
    QTest::newRow("XFD, last of .xlsx") << "XFD" << 16384;
}

// Checks both directions and lower-case input. Text holding a digit, empty text or a letter
// outside A–Z gives 0, the value that marks a rejected name.
void TestSpreadsheet::columnNames()
{
    QFETCH(QString, letters);
    QFETCH(int, number);
    QCOMPARE(columnNumber(letters), number);
    QCOMPARE(columnNumber(letters.toLower()), number);
    QCOMPARE(columnLetters(number), letters);
    // "A1" is rejected whole rather than read as column A followed by junk.
    QCOMPARE(columnNumber(QStringLiteral("A1")), 0);
    QCOMPARE(columnNumber(QStringLiteral("")), 0);
    QCOMPARE(columnNumber(QStringLiteral("Ç")), 0);
}

// The same workbook written directly (.xlsx) and through the engine (.xls) must read back
// the same: sheet names, Turkish text, numbers with their formats, text kept as text.
void TestSpreadsheet::newWorkbookRoundTrip_data()
{
    // The format travels as an int and is cast back to FileFormat in the test.
    QTest::addColumn<int>("format");
    QTest::newRow("xlsx, written directly") << int(FileFormat::Xlsx);
    QTest::newRow("xls 97-2003, through the engine") << int(FileFormat::Xls);
}

// The .xlsx row needs no engine; the .xls row skips without one.
void TestSpreadsheet::newWorkbookRoundTrip()
{
    QFETCH(int, format);
    const auto fileFormat = FileFormat(format);
    if (fileFormat == FileFormat::Xls && !engineInstalled())
        QSKIP("no spreadsheet engine installed");

    Workbook wb;
    // A new workbook starts with exactly one sheet, which is current.
    QCOMPARE(wb.sheetCount(), 1);
    QVERIFY(wb.renameSheet(QStringLiteral("Bordro Ü")));
    QVERIFY(wb.setColumnWidth(1, 30));
    // Column D gets text format; the reader reports it as the column format "@" below.
    QVERIFY(wb.setColumnTextFormat(4));
    QVERIFY(wb.writeText(1, 1, kTurkish));
    // With no format argument the number gets "#,##0.00", as the read-back of A2 confirms.
    QVERIFY(wb.writeNumber(2, 1, QStringLiteral("1234567.89")));
    QVERIFY(wb.writeNumber(2, 2, QStringLiteral("-0.5"), QStringLiteral("0.00")));
    // An integer is written with the "General" format.
    QVERIFY(wb.writeInteger(2, 3, 7));
    QVERIFY(wb.writeNumber(3, 1, QStringLiteral("0.1")));
    // Has 15 significant digits, the most a double keeps for any decimal text, so the reader's
    // shortest form must give it back unchanged.
    QVERIFY(wb.writeNumber(3, 2, QStringLiteral("92233720368.5477")));
    // Leading zeros survive only because the value stays text.
    QVERIFY(wb.writeText(3, 4, QStringLiteral("0012345")));
    // Text starting with "=" must be stored as text, not as a formula; A4 is read back with type
    // text.
    QVERIFY(wb.writeText(4, 1, QStringLiteral("=1+2")));
    // A numeric-looking string written through writeText stays text, as the type check on B4
    // shows.
    QVERIFY(wb.writeText(4, 2, QStringLiteral("12.50")));
    // written, then emptied again: must not appear
    QVERIFY(wb.writeText(5, 5, QStringLiteral("gone")));
    // Writing empty text clears the cell, so E5 must be absent from the read-back.
    QVERIFY(wb.writeText(5, 5, QString()));
    // addSheet also makes the new sheet current, so the AI1 write lands on İkinci.
    QVERIFY(wb.addSheet(QStringLiteral("İkinci")));
    QVERIFY(wb.writeText(1, columnNumber(QStringLiteral("AI")), QStringLiteral("ASLİ KADROSUNA ATANMA USULÜ ")));
    // Returns to the first sheet, so the cell checks that follow read Bordro Ü. Sheet numbers are
    // 1-based.
    QVERIFY(wb.selectSheet(1));
    QCOMPARE(wb.cell(2, 1).kind, CellValue::Kind::Number);
    QCOMPARE(wb.text(3, 4), QStringLiteral("0012345"));

    const QString path = m_dir.filePath(fileFormat == FileFormat::Xls ? "round.xls" : "round.xlsx");
    const Result r = wb.save(path, fileFormat);
    QVERIFY2(r.ok(), qPrintable(r.message));

    // The reader picks the parser from the first two bytes, not the extension, so the format check
    // confirms the writer produced the container that was asked for.
    const ReadBack rb = readBack(path);
    QCOMPARE(rb.root.value(QStringLiteral("format")).toString(), fileFormat == FileFormat::Xls ? QStringLiteral("xls") : QStringLiteral("xlsx"));
    // Sheet order must be kept.
    QCOMPARE(rb.sheetNames(), (QStringList{QStringLiteral("Bordro Ü"), QStringLiteral("İkinci")}));
    const QString s = QStringLiteral("Bordro Ü");
    QCOMPARE(rb.type(s, "A1"), QStringLiteral("text"));
    QCOMPARE(rb.value(s, "A1"), kTurkish);
    QCOMPARE(rb.type(s, "A2"), QStringLiteral("number"));
    QCOMPARE(rb.value(s, "A2"), QStringLiteral("1234567.89"));
    QCOMPARE(rb.format(s, "A2"), QStringLiteral("#,##0.00"));
    QCOMPARE(rb.value(s, "B2"), QStringLiteral("-0.5"));
    QCOMPARE(rb.format(s, "B2"), QStringLiteral("0.00"));
    QCOMPARE(rb.value(s, "C2"), QStringLiteral("7"));
    QCOMPARE(rb.format(s, "C2"), QStringLiteral("General"));
    QCOMPARE(rb.value(s, "A3"), QStringLiteral("0.1"));
    QCOMPARE(rb.value(s, "B3"), QStringLiteral("92233720368.5477"));
    QCOMPARE(rb.type(s, "D3"), QStringLiteral("text"));
    QCOMPARE(rb.value(s, "D3"), QStringLiteral("0012345"));
    QCOMPARE(rb.columnFormat(s, "D"), QStringLiteral("@"));
    QCOMPARE(rb.type(s, "A4"), QStringLiteral("text"));
    QCOMPARE(rb.value(s, "A4"), QStringLiteral("=1+2"));
    QCOMPARE(rb.type(s, "B4"), QStringLiteral("text"));
    QVERIFY(rb.cell(s, "E5").isEmpty());
    // Allows the width the reader reports to differ from the requested 30 by up to 1.5.
    QVERIFY2(qAbs(rb.width(s, "A") - 30) < 1.5, qPrintable(QString::number(rb.width(s, "A"))));
    // The trailing space must be kept.
    QCOMPARE(rb.value(QStringLiteral("İkinci"), "AI1"), QStringLiteral("ASLİ KADROSUNA ATANMA USULÜ "));
}

// Every row is text that writeNumber must reject: grouping or comma separators, an exponent, empty
// text, a leading space, "nan", or a dot with no digits after it.
void TestSpreadsheet::badNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Turkish separators") << "1.234,56";
    QTest::newRow("decimal comma") << "12,5";
    QTest::newRow("exponent") << "1e5";
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << " 12";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("dot without digits") << "12.";
}

// A rejected number records a Failed error and leaves the cell empty.
void TestSpreadsheet::badNumberText()
{
    QFETCH(QString, text);
    Workbook wb;
    QVERIFY(!wb.writeNumber(1, 1, text));
    QCOMPARE(wb.error().kind, ErrorKind::Failed);
    QVERIFY(wb.cell(1, 1).isEmpty());
}

// A failed write makes save refuse. The message stays the first failure's, later writes still
// work, and an existing file at the target stays as it was.
void TestSpreadsheet::fillErrorStopsSaveAndKeepsFile()
{
    const QString path = m_dir.filePath("kept.xlsx");
    {
        // Scoped so this workbook is gone before the hash of its file is taken.
        Workbook first;
        QVERIFY(first.writeText(1, 1, QStringLiteral("önceki")));
        QVERIFY(first.save(path).ok());
    }
    const QByteArray before = fileHash(path);

    Workbook wb;
    QVERIFY(wb.writeText(1, 1, QStringLiteral("yeni")));
    // Rows are 1-based, so row 0 fails and its message names "satır 0".
    QVERIFY(!wb.writeText(0, 1, QStringLiteral("row 0")));
    QVERIFY(!wb.selectSheet(QStringLiteral("YOK")));  // a later failure does not replace the first
    QVERIFY(wb.writeText(2, 1, QStringLiteral("later writes still work")));
    const Result err = wb.error();
    QCOMPARE(err.kind, ErrorKind::Failed);
    QVERIFY2(err.message.contains(QStringLiteral("satır 0")), qPrintable(err.message));

    // Save returns the stored write error unchanged and does not touch the file, as the hash
    // comparison proves.
    const Result r = wb.save(path);
    QCOMPARE(r.kind, ErrorKind::Failed);
    QCOMPARE(r.message, err.message);
    QCOMPARE(fileHash(path), before);

    // a folder or a file that does not exist is an ordinary failure, not a missing engine
    Workbook other;
    // A missing folder on save and a missing file on open both give Failed, not EngineNotStarted.
    QCOMPARE(other.save(m_dir.filePath("no/such/dir/x.xlsx")).kind, ErrorKind::Failed);
    QCOMPARE(other.open(m_dir.filePath("yok.xls")).kind, ErrorKind::Failed);
    // Unlike a failed write, a failed save does not block a later save of the same workbook.
    QVERIFY(other.save(m_dir.filePath("other.xlsx")).ok());
}

// The first sheet is named "Sayfa1". Each addSheet appends and selects the new sheet, selecting by
// name ignores case, and cells belong to their own sheet.
void TestSpreadsheet::sheetSelectionAndNames()
{
    Workbook wb;
    QCOMPARE(wb.sheetName(1), QStringLiteral("Sayfa1"));
    QVERIFY(wb.addSheet(QStringLiteral("HalkbankDTO")));
    QVERIFY(wb.addSheet(QStringLiteral("DATA")));
    QCOMPARE(wb.currentSheet(), 3);
    QVERIFY(wb.selectSheet(QStringLiteral("halkbankdto")));
    QCOMPARE(wb.currentSheet(), 2);
    QVERIFY(wb.writeText(1, 1, QStringLiteral("on the second sheet")));
    QVERIFY(wb.selectSheet(1));
    QVERIFY(wb.cell(1, 1).isEmpty());
    QVERIFY(wb.selectSheet(QStringLiteral("HalkbankDTO")));
    QCOMPARE(wb.text(1, 1), QStringLiteral("on the second sheet"));

    // Each check uses a fresh one-sheet workbook: a name with "/" and a 32-character name are
    // refused. Selecting sheet 2 fails because only sheet 1 exists.
    QVERIFY(!Workbook().addSheet(QStringLiteral("a/b")));
    QVERIFY(!Workbook().addSheet(QString(32, u'x')));
    QVERIFY(!Workbook().addSheet(QStringLiteral("sayfa1")));  // names are unique ignoring case
    QVERIFY(!Workbook().selectSheet(2));
}

// Autofit measures only cells inside the range. A column with nothing in range keeps its width,
// and one that never had a width gets none.
void TestSpreadsheet::autofitUsesOnlyTheRange()
{
    Workbook wb;
    QVERIFY(wb.writeText(1, 1, QStringLiteral("ADI SOYADI")));
    QVERIFY(wb.writeText(2, 1, QString(60, u'x')));  // below the range: ignored
    QVERIFY(wb.writeText(1, 2, QStringLiteral("EK GÖSTERGE PUANI")));
    QVERIFY(wb.writeNumber(1, 3, QStringLiteral("1234567.5")));  // shown as 1,234,567.50
    QVERIFY(wb.setColumnWidth(4, 12));                           // nothing in D1: kept
    QVERIFY(wb.autofitColumns(QStringLiteral("A1:Z1")));
    const QString path = m_dir.filePath("autofit.xlsx");
    QVERIFY(wb.save(path).ok());

    const ReadBack rb = readBack(path);
    const QString s = QStringLiteral("Sayfa1");
    // Checks bounds rather than exact widths. A holds the 10-character "ADI SOYADI" and B the
    // 17-character header, so B must be wider than A. C is sized from the number as displayed.
    const double a = rb.width(s, "A"), b = rb.width(s, "B"), c = rb.width(s, "C");
    QVERIFY2(a >= 10 && a < 20, qPrintable(QString::number(a)));
    QVERIFY2(b > a && b < 30, qPrintable(QString::number(b)));
    QVERIFY2(c >= 12 && c < 20, qPrintable(QString::number(c)));
    QVERIFY2(qAbs(rb.width(s, "D") - 12) < 1, qPrintable(QString::number(rb.width(s, "D"))));
    // E lies inside A1:Z1 but is empty, so no width is written and the accessor returns -1.
    QCOMPARE(rb.width(s, "E"), -1.0);

    // Malformed ranges: a missing end, a digit before the letters, row 0, three parts, and a bare
    // column as the start.
    for (const char *bad : {"A1:", "1A", "A0", "A1:B2:C3", "A:B1"})
        QVERIFY2(!Workbook().autofitColumns(QString::fromLatin1(bad)), bad);
}

void TestSpreadsheet::showHandsTheFileToTheViewer()
{
    QStringList shown;
    bool viewerWorks = true;
    // The viewer records each path it receives and returns viewerWorks, which the test flips later
    // to simulate a viewer that fails.
    Workbook::setViewer([&](const QString &path) {
        shown << path;
        return viewerWorks;
    });

    Workbook wb;
    QVERIFY(wb.writeText(1, 1, QStringLiteral("MAAŞ TÜRÜ")));
    // show() writes the workbook to a file named after the title plus ".xlsx" and passes its path
    // to the viewer. The test removes that file's folder afterwards.
    Result r = wb.show(QStringLiteral("MAAŞ ARŞİVİ"));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(shown.size(), 1);
    // The leading slash checks that the file name is exactly the title plus the extension.
    QVERIFY(shown[0].endsWith(QStringLiteral("/MAAŞ ARŞİVİ.xlsx")));
    QCOMPARE(readBack(shown[0]).value(QStringLiteral("Sayfa1"), "A1"), QStringLiteral("MAAŞ TÜRÜ"));
    QDir(QFileInfo(shown[0]).absolutePath()).removeRecursively();

    // saving with Show: the file is what matters, a viewer that fails does not undo it
    viewerWorks = false;
    const QString path = m_dir.filePath("shown.xlsx");
    // QtTest fails the test unless a warning matching "could not be shown" is emitted, so this
    // also proves the failing viewer is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be shown")));
    r = wb.save(path, FileFormat::Xlsx, AfterSave::Show);
    QVERIFY(r.ok());
    QCOMPARE(shown.size(), 2);
    // The viewer receives the absolute path even though the save was given the path as built.
    QCOMPARE(shown[1], QFileInfo(path).absoluteFilePath());
    // A plain save does not call the viewer, so the count stays 2.
    QVERIFY(wb.save(m_dir.filePath("closed.xlsx")).ok());
    QCOMPARE(shown.size(), 2);

    // showing is the whole point of show(): there a failing viewer is an error
    r = wb.show(QStringLiteral("x"));
    QCOMPARE(r.kind, ErrorKind::Failed);
    QDir(QFileInfo(shown.last()).absolutePath()).removeRecursively();
}

// A bank's template: open it, read a cell, fill one named sheet, save as 97-2003. Everything
// not written stays as the bank made it; the template file itself is not touched.
void TestSpreadsheet::templateFilledKeepsTheRest()
{
    if (!engineInstalled())
        QSKIP("no spreadsheet engine installed");
    const QString folder = m_dir.filePath("bank");
    QVERIFY(QDir().mkpath(folder));
    const QString templatePath = folder + "/şablon.xlsx";
    QVERIFY(QProcess::execute("/usr/bin/python3", {"-c", QString::fromUtf8(kTemplateMaker), templatePath}) == 0);
    const QByteArray templateHash = fileHash(templatePath);

    // An upper-case .XLS extension in a non-ASCII folder and file name.
    const QString out = folder + "/OCAK/BİRLEŞİK_OCAK.XLS";
    QVERIFY(QDir().mkpath(folder + "/OCAK"));
    {
        Workbook wb;
        Result r = wb.open(templatePath);
        QVERIFY2(r.ok(), qPrintable(r.message));
        // After open, all three sheets are present and the first is current.
        QCOMPARE(wb.sheetCount(), 3);
        QCOMPARE(wb.sheetName(2), QStringLiteral("HalkbankDTO"));
        QCOMPARE(wb.currentSheet(), 1);
        // Cell arguments are row then column, so (5, 4) is D5.
        QCOMPARE(wb.text(5, 4), QStringLiteral("KURUM ADI"));
        QVERIFY(wb.selectSheet(QStringLiteral("HalkbankDTO")));
        // E9 holds 3, read as a number whose text is "3", so the first data row is 13+3 = 16.
        QCOMPARE(wb.cell(9, 5).kind, CellValue::Kind::Number);
        const int firstRow = 13 + wb.text(9, 5).toInt();
        QCOMPARE(firstRow, 16);

        QVERIFY(wb.writeText(1, 2, QStringLiteral("20260115")));
        QVERIFY(wb.writeText(1, 1, QString()));  // emptied
        QVERIFY(wb.writeText(firstRow, 1, QStringLiteral("0123")));
        // An empty format keeps the template's "#,##0.00" on that cell, as the read-back of C16
        // shows.
        QVERIFY(wb.writeNumber(firstRow, 3, QStringLiteral("1500.25"), QString()));  // template's format
        QVERIFY(wb.writeText(firstRow, 5, QStringLiteral("ÇAĞLAR IŞIK")));
        // An explicit format replaces the template's one for that cell.
        QVERIFY(wb.writeNumber(firstRow + 1, 3, QStringLiteral("99.75"), QStringLiteral("0.000")));
        QVERIFY(wb.setColumnTextFormat(1));

        r = wb.save(out, FileFormat::Xls);
        QVERIFY2(r.ok(), qPrintable(r.message));
    }
    // The template is unchanged, and the folder holds nothing else, hidden files included, so no
    // temporary file was left beside it.
    QCOMPARE(fileHash(templatePath), templateHash);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("şablon.xlsx")});

    const ReadBack rb = readBack(out);
    QCOMPARE(rb.root.value(QStringLiteral("format")).toString(), QStringLiteral("xls"));
    QCOMPARE(rb.sheetNames(), (QStringList{"DATA", "HalkbankDTO", "Notlar"}));
    QCOMPARE(rb.value("DATA", "A1"), QStringLiteral("Ziraat ödeme şablonu"));
    QCOMPARE(rb.value("DATA", "D5"), QStringLiteral("KURUM ADI"));
    QCOMPARE(rb.value("Notlar", "A1"), QStringLiteral("şablon notu"));
    QCOMPARE(rb.value("Notlar", "B2"), QStringLiteral("42.5"));
    const QString h = QStringLiteral("HalkbankDTO");
    QVERIFY(rb.cell(h, "A1").isEmpty());
    QCOMPARE(rb.type(h, "B1"), QStringLiteral("text"));
    QCOMPARE(rb.value(h, "B1"), QStringLiteral("20260115"));
    QCOMPARE(rb.value(h, "E9"), QStringLiteral("3"));
    QCOMPARE(rb.value(h, "A16"), QStringLiteral("0123"));
    QCOMPARE(rb.value(h, "C16"), QStringLiteral("1500.25"));
    QCOMPARE(rb.format(h, "C16"), QStringLiteral("#,##0.00"));
    QCOMPARE(rb.value(h, "E16"), QStringLiteral("ÇAĞLAR IŞIK"));
    QCOMPARE(rb.format(h, "C17"), QStringLiteral("0.000"));
    // C20 holds SUM(C13:C19), and the file read back reports 1500.25 + 99.75 = 1600 for it.
    QCOMPARE(rb.value(h, "C20"), QStringLiteral("1600"));  // the template's own total sees the new rows
    QCOMPARE(rb.columnFormat(h, "A"), QStringLiteral("@"));

    // The produced 97-2003 file opened again, as the merge of an earlier file does.
    Workbook again;
    const Result r = again.open(out);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(again.selectSheet(QStringLiteral("HalkbankDTO")));
    QCOMPARE(again.cell(16, 3).kind, CellValue::Kind::Number);
    QCOMPARE(again.text(16, 3), QStringLiteral("1500.25"));
    QCOMPARE(again.text(20, 3), QStringLiteral("1600"));
    QCOMPARE(again.cell(16, 1).kind, CellValue::Kind::Text);
    QCOMPARE(again.text(16, 1), QStringLiteral("0123"));
    QCOMPARE(again.text(16, 5), QStringLiteral("ÇAĞLAR IŞIK"));
    QVERIFY(again.cell(1, 1).isEmpty());
    // A cell far outside the used range reads as empty.
    QVERIFY(again.cell(100, 100).isEmpty());

    // the engine of a workbook that was only read ends with the workbook, all of it
    QVERIFY(runningEngines() > 0);
    again = Workbook();
    QCOMPARE(runningEngines(), 0);
}

// program goes into ZERAN_SOFFICE and python into ZERAN_PYTHON; an empty value leaves the variable
// alone. "hangs" is replaced by a script built in the test.
void TestSpreadsheet::engineNotStarted_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("python");
    QTest::addColumn<bool>("openTemplate");
    QTest::newRow("program missing, new workbook") << "/nonexistent/soffice" << "" << false;
    QTest::newRow("program missing, template") << "/nonexistent/soffice" << "" << true;
    QTest::newRow("program quits at once") << "/bin/true" << "" << false;
    QTest::newRow("program never answers") << "hangs" << "" << true;
    QTest::newRow("interpreter missing") << "" << "/nonexistent/python3" << false;
}

void TestSpreadsheet::engineNotStarted()
{
    QFETCH(QString, program);
    QFETCH(QString, python);
    QFETCH(bool, openTemplate);
    // Rows that keep the real soffice need it installed.
    if (program.isEmpty() && !engineInstalled())
        QSKIP("no spreadsheet engine installed");

    // Removes any pid file from an earlier row, so the check at the end only sees this row's
    // script.
    const QString pidFile = m_dir.filePath("hang.pid");
    QFile::remove(pidFile);
    if (program == QStringLiteral("hangs")) {
        // starts fine, never accepts a connection
        program = m_dir.filePath("hanging-soffice.sh");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script records its pid and then execs sleep, so that same pid is the process the
        // workbook must stop.
        script.write("#!/bin/sh\necho $$ > '" + QFile::encodeName(pidFile) + "'\nexec sleep 120\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }
    std::optional<EnvGuard> soffice, interpreter;
    if (!program.isEmpty())
        soffice.emplace("ZERAN_SOFFICE", QFile::encodeName(program));
    if (!python.isEmpty())
        interpreter.emplace("ZERAN_PYTHON", QFile::encodeName(python));
    // Shortened so the hanging row fails within the 20 s bound checked below. The scope guard puts
    // back 30000/120000 however the test exits.
    Workbook::setEngineTimeouts(2000, 10000);
    auto restore = qScopeGuard([] { Workbook::setEngineTimeouts(30000, 120000); });

    // an existing workbook, made without the engine
    const QString existing = m_dir.filePath("existing.xlsx");
    {
        Workbook made;
        QVERIFY(made.writeText(1, 1, QStringLiteral("dokunulmadı")));
        QVERIFY(made.save(existing).ok());
    }
    const QByteArray existingHash = fileHash(existing);
    const QString target = m_dir.filePath("never.xls");
    QFile::remove(target);

    QElapsedTimer clock;
    clock.start();
    Workbook wb;
    Result r;
    if (openTemplate) {
        r = wb.open(existing);
    } else {
        QVERIFY(wb.writeText(1, 1, QStringLiteral("x")));
        r = wb.save(target, FileFormat::Xls);
    }
    // Every row must report EngineNotStarted with this fixed message, distinct from the Failed
    // kind of ordinary errors.
    QCOMPARE(r.kind, ErrorKind::EngineNotStarted);
    QCOMPARE(r.message, QStringLiteral("EXCEL BAŞLATILAMIYOR"));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(fileHash(existing), existingHash);
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));

    // Only the hanging row's script writes the pid file.
    if (QFile::exists(pidFile)) {
        // the program that never answered has been stopped, not left behind
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
        QVERIFY(pid > 0);
        // kill with signal 0 only tests whether the process exists. The check polls for up to 5 s
        // until it no longer does.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid, 0) != 0, 5000);
    }
}

// A store whose script dies (it happens now and then under load) is made once more from the
// untouched source; one that dies every time fails and leaves the file it would have replaced
// as it was. Nothing half-written is left beside it.
void TestSpreadsheet::storeAfterACrash_data()
{
    QTest::addColumn<int>("crashes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("dies once") << 1 << true;
    QTest::newRow("dies every time") << 99 << false;
}

void TestSpreadsheet::storeAfterACrash()
{
    QFETCH(int, crashes);
    QFETCH(bool, stored);
    if (!engineInstalled())
        QSKIP("no spreadsheet engine installed");
    const QString folder = m_dir.filePath(QStringLiteral("crash-%1").arg(crashes));
    QVERIFY(QDir().mkpath(folder));
    const QString counter = folder + "/count";
    const QString action = folder + "/action";  // the request the engine dies on
    // Resets the counter and names the request to die on; returns false if the name was not fully
    // written.
    const auto dieOn = [&](const QByteArray &name) {
        QFile::remove(counter);
        QFile f(action);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(name) == name.size();
    };
    QVERIFY(dieOn("store"));
    const QString wrapper = folder + "/python.sh";
    {
        QFile script(wrapper);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // If the file given as the wrapper's third argument contains "action":"<name>" and fewer
        // than crashes deaths have happened, the wrapper bumps the counter and sends itself
        // SIGSEGV. Otherwise it execs the real python3 with the same arguments. With crashes = 1,
        // the first store sees n = 0, writes 1 and dies, and the retry sees n = 1 and runs.
        script.write("#!/bin/sh\n"
                     "if grep -q \"\\\"action\\\":\\\"$(cat '" + QFile::encodeName(action) + "')\\\"\" \"$3\"; then\n"
                     "  n=$(cat '" + QFile::encodeName(counter) + "' 2>/dev/null || echo 0)\n"
                     "  if [ \"$n\" -lt " + QByteArray::number(crashes) + " ]; then\n"
                     "    echo $((n + 1)) > '" + QFile::encodeName(counter) + "'\n"
                     "    kill -SEGV $$\n"
                     "  fi\n"
                     "fi\n"
                     "exec /usr/bin/python3 \"$@\"\n");
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }
    EnvGuard interpreter("ZERAN_PYTHON", QFile::encodeName(wrapper));

    // The target already exists with known bytes, so a failed store can be shown to leave it
    // untouched.
    const QString target = folder + "/BANKA.XLS";
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("eski dosya");
    }
    Workbook wb;
    QVERIFY(wb.writeText(1, 1, QStringLiteral("yeni")));
    const Result r = wb.save(target, FileFormat::Xls);
    QVERIFY2(r.ok() == stored, qPrintable(r.message));
    QFile back(target);
    QVERIFY(back.open(QIODevice::ReadOnly));
    const QByteArray bytes = back.readAll();
    if (stored)
        QVERIFY(bytes != "eski dosya" && bytes.size() > 100);
    else
        QCOMPARE(bytes, QByteArray("eski dosya"));
    // No temporary ".~zeran-*" file, hidden or not, may remain in the folder after success or
    // failure.
    QCOMPARE(QDir(folder).entryList({QStringLiteral(".~zeran-*")}, QDir::Files | QDir::Hidden), QStringList());

    // Reading a workbook is started once more the same way.
    const QString book = folder + "/OKU.XLSX";
    {
        Workbook w;
        QVERIFY(w.writeText(1, 1, QStringLiteral("okunan")));
        // Written directly so the store wrapper is not involved before the dump test.
        QVERIFY(w.save(book, FileFormat::Xlsx).ok());  // written directly: no engine
    }
    // Now the wrapper dies on the dump request that open() sends, with the counter reset to zero.
    QVERIFY(dieOn("dump"));
    Workbook read;
    const Result opened = read.open(book);
    QVERIFY2(opened.ok() == stored, qPrintable(opened.message));
    if (stored)
        QCOMPARE(read.text(1, 1), QStringLiteral("okunan"));
}

// Builds a main() with a QCoreApplication, so no GUI is needed to run the tests.
QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
