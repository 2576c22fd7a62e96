#include "data/status/ServerClock.h"

#include "core/base/Exception.h"
#include "core/datetime/DateTime.h"
#include "core/datetime/TimeParse.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"

namespace Qn::Data {

namespace {

int32_t TimeNumber(const CString& text) {
  const MorLib::DateTime time = MorLib::TimeParse(u"%H:%M:%S").ParseTimeString(text);
  return time.GetHour() * 10000 + time.GetMinute() * 100 + time.GetSecond();
}

}  // namespace

std::optional<MorLib::Date> ParseClockDate(const CString& text) {
  MorLib::Date date;
  try {
    if (MorLib::TimeParse(u"%Y-%m-%d").ParseDateString(text, date))
      return date;
  } catch (const MorLib::Exception&) {
    // The year overflowed the date types.
  }
  return std::nullopt;
}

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
  if (const auto date = ParseClockDate(clock.GetValue(u"date")))
    reading.date = date->GetInt();
  if (const CString time = clock.GetValue(u"time"); !time.IsEmpty())
    reading.time = TimeNumber(time);
  if (const CString tradeDay = clock.GetValue(u"tradeday"); !tradeDay.IsEmpty())
    reading.tradeDay = tradeDay == CString(u"1");
  return true;
}

}  // namespace Qn::Data
