/*
 * Turns a loaded and computed payroll into the data of its printed document. It copies the unit
 * kind's title and captions, the selector's text, the unit's three signatories and one line per
 * person, pairing each person with their pay by position.
 */
#include "meetingprint.h"

#include "calendar.h"

namespace zeran::meeting {

payrolldocs::MeetingDocumentData documentData(const LoadedMeeting &loaded, const std::vector<MeetingPay> &pays,
                                              const QString &unitText)
{
    payrolldocs::MeetingDocumentData d;
    d.title = loaded.kind.title;
    d.countCaption = loaded.kind.countCaption;
    d.feeCaption = loaded.kind.feeCaption;
    d.unitText = unitText;
    // For example, month 3 gives "15 " followed by month 3's name from cal::monthName, then the
    // year text.
    d.monthText = QStringLiteral("15 ") + cal::monthName(loaded.month) + QLatin1Char(' ') + loaded.year;
    d.acting = loaded.unit.MTUR == QLatin1Char('K');
    d.unit.BKOD = loaded.unit.BKOD;
    d.unit.BIRIM = loaded.unit.BIRIM;
    d.unit.TAS = loaded.unit.TAS;
    d.unit.TUN = loaded.unit.TUN;
    d.unit.SAS = loaded.unit.SAS;
    d.unit.SUN = loaded.unit.SUN;
    d.unit.IAS = loaded.unit.IAS;
    d.unit.IUN = loaded.unit.IUN;
    // Stops at the shorter of the two vectors, so unpaired people or pays are left off the
    // document.
    for (std::size_t i = 0; i < loaded.people.size() && i < pays.size(); ++i) {
        const MeetingPerson &p = loaded.people[i];
        const MeetingPay &x = pays[i];
        payrolldocs::MeetingLine l;
        l.UNVAN = p.UNVAN;
        l.ADSOY = p.ADI + QLatin1Char(' ') + p.SOYADI;
        l.count = payrolldocs::countText(p.input.rec.OTURUM);
        l.OTRUCR = x.OTRUCR.yuvarla1();
        // Acting units print an empty Money in KAZ1 instead of the computed value.
        l.KAZ1 = d.acting ? Money() : x.KAZ1;
        l.GELTOP = x.GELTOP;
        l.GELVER = x.GELVER;
        l.DAMVER = x.DAMVER;
        l.ICRA = x.ICRA;
        l.KES1 = x.KES1;
        l.KES2 = x.KES2;
        l.KESTOP = x.KESTOP;
        l.NET = x.NET;
        l.GOSTUT = x.GOSTUT;
        l.EGOSTUT = x.EGOSTUT;
        l.OHTTUT = x.OHTTUT;
        l.EKTAZTUT = x.EKTAZTUT;
        l.YANODTUT = x.YANODTUT;
        l.MYOI = x.MYOI;
        l.MYOP = x.MYOP;
        l.GSSI = x.GSSI;
        l.GSSP = x.GSSP;
        l.GVMAT = x.GVMAT;
        l.DVMAT = x.DVMAT;
        d.lines.push_back(l);
    }
    return d;
}

}  // namespace zeran::meeting
