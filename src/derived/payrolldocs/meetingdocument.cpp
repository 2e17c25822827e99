/*
 * Builds the printed meeting-fee documents from MeetingDocumentData, which archiveMeetingData
 * fills from archive rows. meetingDocument picks, from the acting flag, either a fee table with
 * one line per person or an acting table with two lines per person. Both tables share a header of
 * the unit and month, are filled one person at a time with a running sequence number, and are
 * closed with finish before the unit's signatures are attached.
 */
#include "columndocument.h"
#include "meetingdocs.h"

#include "calendar.h"

namespace zeran::payrolldocs {

using namespace detail;

namespace {

// The two header fields take grid columns 0 to 2 and 3 to 4, which together cover the five widths
// that both callers pass.
Document meetingHeader(const MeetingDocumentData &d, std::vector<double> grid)
{
    Document doc = columnDocument(std::move(grid), {Row{{field(s("BİRİMİ"), d.unitText, 0, 3),
                                                         field(s("AİT OLDUĞU AY"), d.monthText, 3, 2)}}});
    doc.title = d.title;
    return doc;
}

/// One line per person: the council, committee and acting mayor's fees.
report::Document feeDocument(const MeetingDocumentData &d)
{
    Document doc = meetingHeader(d, {1.4, 1, 1, 1, 1});
    std::vector<double> widths = {0.5, 1.6, 2.0, 0.8, 1.0};
    // Columns 5 to 13 add nine widths, giving 14 data columns for the 14 slots and the 14 cells of
    // each add. The width pushed after them is the signature column, which has no slot.
    for (int c = 5; c < 14; ++c)
        widths.push_back(1.0);
    widths.push_back(1.0);  // "İmza"
    // One caption line per column, matching the single line per person given to the table below.
    Slots positions(1);
    positions.column(0, 1, {bare(s("Sıra No"))})
        .column(1, 1, {bare(s("Görev Ünvanı"))})
        .column(2, 1, {bare(s("Adı Soyadı"))})
        .column(3, 1, {bare(d.countCaption)})
        .column(4, 1, {bare(d.feeCaption)})
        .column(5, 1, {sum(s("Diğer"))})
        .column(6, 1, {sum(s("Gelir Toplamı"))})
        .column(7, 1, {sum(s("Gelir Vergisi"))})
        .column(8, 1, {sum(s("Damga Vergisi"))})
        .column(9, 1, {sum(s("İcra Tutarı"))})
        .column(10, 1, {sum(s("Yemek Kesinti"))})
        .column(11, 1, {sum(s("Kişi Borcu"))})
        .column(12, 1, {sum(s("Kesinti Toplamı"))})
        .column(13, 1, {sum(s("Net Tutar"))});
    // The final 1 is the number of lines each added record spans; it must agree with Slots(1) and
    // with the cell count of each add.
    ColumnDocument table(doc, std::move(widths), positions.take(), 1);
    long long n = 0;
    // ++n numbers the people from 1 in the order of d.lines. The count arrives already formatted
    // as text (see countText) and is only right-aligned here.
    for (const MeetingLine &l : d.lines)
        table.add({integer(++n), text(l.UNVAN), text(l.ADSOY), {l.count, std::nullopt, Align::Right}, money(l.OTRUCR),
                   money(l.KAZ1), money(l.GELTOP), money(l.GELVER), money(l.DAMVER), money(l.ICRA), money(l.KES1),
                   money(l.KES2), money(l.KESTOP), money(l.NET)});
    table.finish();
    doc.signatures = threeSignatures(d.unit);
    return doc;
}

/// Two lines per person: the acting civil servants' allowance.
report::Document actingDocument(const MeetingDocumentData &d)
{
    Document doc = meetingHeader(d, {1.4, 1, 1, 1, 1});
    std::vector<double> widths = {0.5, 2.2, 0.9};
    // Three fixed widths plus columns 3 to 14 make 15 data columns, matching slots 0 to 14, with
    // the signature width after them.
    for (int c = 3; c < 15; ++c)
        widths.push_back(1.0);
    widths.push_back(1.0);  // "İmza"
    // Empty caption for slots that have no value on that line, such as the second line of the
    // sequence column.
    const QString none;
    Slots positions(2);
    positions.column(0, 1, {bare(s("Sıra No")), bare(none)})
        .column(1, 1, {bare(s("Adı Soyadı")), bare(s("Görev Ünvanı"))})
        .column(2, 1, {bare(s("Gün Sayısı")), bare(s("Günlük Ücret"))})
        .column(3, 1, {sum(s("Gösterge Tutarı")), sum(s("Ek Gösterge"))})
        .column(4, 1, {sum(s("MYO%11")), sum(s("GSS%7.5"))})
        .column(5, 1, {sum(s("O.H.T. Tutarı")), sum(s("Ek Tazminat "))})
        .column(6, 1, {sum(s("Yan Ödeme")), sum(s("Diğer"))})
        .column(7, 1, {bare(none), sum(s("Gelir Toplamı"))})
        .column(8, 1, {sum(s("Gelir Vergisi")), bare(s("G.V. Matrah"))})
        .column(9, 1, {sum(s("Damga Vergisi")), bare(s("D.V. Matrah"))})
        .column(10, 1, {sum(s("MYO%11")), sum(s("MYO%9"))})
        .column(11, 1, {sum(s("GSS%7.5")), sum(s("GSS%5"))})
        .column(12, 1, {sum(s("İcra Tutarı")), sum(s("Yemek Kesinti"))})
        .column(13, 1, {sum(s("Kişi Borcu")), bare(none)})
        .column(14, 1, {sum(s("Kesinti Toplamı")), sum(s("Net Tutar"))});
    ColumnDocument table(doc, std::move(widths), positions.take(), 2);
    long long n = 0;
    for (const MeetingLine &l : d.lines) {
        // Cells go column by column, top line then bottom line, so the 30 cells fill 15 columns of
        // two. The empty texts sit under the slots captioned with none.
        table.add({integer(++n), text(QString()),
                   text(l.ADSOY), text(l.UNVAN),
                   {l.count, std::nullopt, Align::Right}, money(l.OTRUCR),
                   money(l.GOSTUT), money(l.EGOSTUT),
                   money(l.MYOI), money(l.GSSI),
                   money(l.OHTTUT), money(l.EKTAZTUT),
                   money(l.YANODTUT), money(l.KAZ1),
                   text(QString()), money(l.GELTOP),
                   money(l.GELVER), money(l.GVMAT),
                   money(l.DAMVER), money(l.DVMAT),
                   money(l.MYOI), money(l.MYOP),
                   money(l.GSSI), money(l.GSSP),
                   money(l.ICRA), money(l.KES1),
                   money(l.KES2), text(QString()),
                   money(l.KESTOP), money(l.NET)});
    }
    table.finish();
    doc.signatures = threeSignatures(d.unit);
    return doc;
}

}  // namespace

// Formats with shortestDecimal and then swaps the point for a decimal comma, so a count that
// shortestDecimal renders as 2.5 prints as 2,5.
QString countText(double count)
{
    QString t = shortestDecimal(count);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

report::Document meetingDocument(const MeetingDocumentData &data)
{
    return data.acting ? actingDocument(data) : feeDocument(data);
}

// Fills only the fee table's fields; the acting columns such as GOSTUT or MYOI are left at their
// defaults.
MeetingDocumentData archiveMeetingData(const ArchiveData &archive, const QString &unitText, const QString &monthText)
{
    MeetingDocumentData d;
    d.title = QString::fromUtf8(kArchiveMeetingTitle);
    d.countCaption = s("Oturum Sayısı");
    d.feeCaption = s("Oturum Ücreti");
    d.unitText = unitText;
    // The header month reads as the selection's year, " / ", then the month text.
    d.monthText = archive.selection.year + QStringLiteral(" / ") + monthText;
    d.unit = archive.context.unit;
    for (const ArchiveRow &r : archive.rows) {
        const results::ResultRow &x = r.result;
        MeetingLine l;
        l.UNVAN = r.GOREV;
        l.ADSOY = r.ADSOY;
        // A row without OTURUM counts as zero sessions, so the count column still shows a number.
        const Money count = x.OTURUM.value_or(Money());
        l.count = countText(count.toDouble());
        l.OTRUCR = x.OTRUCR.value_or(Money());
        // The first stored earning fills the "Diğer" column, and KES[0] and KES[1] below fill
        // "Yemek Kesinti" and "Kişi Borcu".
        l.KAZ1 = x.KAZ[0];
        l.GELTOP = x.GELTOP;
        l.GELVER = x.GELVER;
        l.DAMVER = x.DAMVER;
        l.ICRA = x.ICRA;
        l.KES1 = x.KES[0];
        l.KES2 = x.KES[1];
        l.KESTOP = x.KESTOP;
        // The net amount comes from paidOut, not from a stored column.
        l.NET = x.paidOut();
        d.lines.push_back(l);
    }
    return d;
}

}  // namespace zeran::payrolldocs
