#include "data/status/ServerClock.h"

#include "core/datetime/DateTime.h"
#include "core/datetime/TimeParse.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"

namespace Qn::Data {

namespace {

int32_t DateNumber(const CString& text) {
  const MorLib::DateTime date = MorLib::TimeParse(u"%Y-%m-%d").ParseTimeString(text);
  return date.GetYear() * 10000 + date.GetMonth() * 100 + date.GetDay();
}

int32_t TimeNumber(const CString& text) {
  const MorLib::DateTime time = MorLib::TimeParse(u"%H:%M:%S").ParseTimeString(text);
  return time.GetHour() * 10000 + time.GetMinute() * 100 + time.GetSecond();
}

}  // namespace

bool ReadClockNode(const CString& xml, const char16_t* node, ClockReading& reading) {
  reading = {};
  CXmlDocumentWrapper document;
  if (!document.LoadXML(xml))
    return false;
  CXmlNodeWrapper root(document.AsNode());
  CXmlNodeWrapper clock(root.FindNode(node));
  if (!clock.IsValid())
    return true;
  reading.found = true;
  if (const CString date = clock.GetValue(u"date"); !date.IsEmpty())
    reading.date = DateNumber(date);
  if (const CString time = clock.GetValue(u"time"); !time.IsEmpty())
    reading.time = TimeNumber(time);
  if (const CString tradeDay = clock.GetValue(u"tradeday"); !tradeDay.IsEmpty())
    reading.tradeDay = tradeDay == CString(u"1");
  return true;
}

}  // namespace Qn::Data
