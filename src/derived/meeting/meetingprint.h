#pragma once
// The made payroll as its printed document: the listed people's lines with the unit kind's
// title and captions, "AİT OLDUĞU AY" as "15 <month> <year>".

#include "meetingdocs.h"
#include "meetingloader.h"

namespace zeran::meeting {

/// `unitText`: the unit selector's text; the signatories are the unit's own.
payrolldocs::MeetingDocumentData documentData(const LoadedMeeting &loaded, const std::vector<MeetingPay> &pays,
                                              const QString &unitText);

}  // namespace zeran::meeting
