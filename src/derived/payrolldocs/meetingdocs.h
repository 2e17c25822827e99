#pragma once
// The printed meeting-fee and acting payrolls: one line per person for the council, committee
// and acting mayor's fees, two lines per person for the acting civil servants' allowance, and
// the archive's reprint of stored meeting-fee rows. Plain data in, a document out.

#include "document.h"
#include "printdata.h"

#include <optional>
#include <vector>

namespace zeran::payrolldocs {

/// The archive reprint's title (the fee payrolls' own when no kind-specific one applies).
inline constexpr const char *kArchiveMeetingTitle = "MECLİS ÜYESİ HUZUR HAKKI  BORDROSU";

/// One person's line as printed (amounts with two decimals; the acting items stay 0 on a fee
/// payroll and the fee items on an acting one).
struct MeetingLine {
    QString UNVAN, ADSOY;
    QString count;  ///< OTURUM as typed ("2,5")
    Money OTRUCR, KAZ1, GELTOP, GELVER, DAMVER, ICRA, KES1, KES2, KESTOP, NET;
    Money GOSTUT, EGOSTUT, OHTTUT, EKTAZTUT, YANODTUT, MYOI, MYOP, GSSI, GSSP, GVMAT, DVMAT;
};

struct MeetingDocumentData {
    QString title, countCaption, feeCaption;
    QString unitText;   ///< "BİRİMİ"
    QString monthText;  ///< "AİT OLDUĞU AY"
    bool acting = false;
    std::vector<MeetingLine> lines;
    UnitInfo unit;      ///< the signatories
};

/// A count as the documents print it: "2,5", "3".
QString countText(double count);

/// The fee payroll (landscape, one line a person: "Sıra No" … "Net Tutar", "İmza") or, with
/// `acting`, the acting allowance payroll (two lines a person); the column totals under
/// "A L T      T O P L A M L A R" and the unit's three signature blocks.
report::Document meetingDocument(const MeetingDocumentData &data);

/// The archive's "Toplu Yaz" of kinds 4–6: its stored rows under the reprint's title and
/// captions, "AİT OLDUĞU AY" as "<year> / <month text>".
MeetingDocumentData archiveMeetingData(const ArchiveData &archive, const QString &unitText, const QString &monthText);

}  // namespace zeran::payrolldocs
