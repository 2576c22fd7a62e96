// The clocks of a security's market and whether it trades today.
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"

namespace Qn::Data {

namespace {

int DateOf(const COleDateTime& time) { return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay(); }
int TimeOf(const COleDateTime& time) { return time.GetHour() * 10000 + time.GetMinute() * 100 + time.GetSecond(); }

}  // namespace

COleDateTime Security::GetServerCurDateTime() {
  if (gpTableDataManager && gpSecurityDataMem)
    return gpSecurityDataMem->GetServerCurDateTime(GetInnerBourseId());
  return SecurityDataMem::LocalDateTime();
}
int Security::GetServerCurDate() { return DateOf(GetServerCurDateTime()); }
int Security::GetServerCurTime() { return TimeOf(GetServerCurDateTime()); }

// By whole seconds: the data clock carries the microseconds since the server
// time was read, which a plain conversion rounds into the previous second.
COleDateTime Security::GetCurDataDateTime() {
  if (!gpTableDataManager || !gpSecurityDataMem)
    return SecurityDataMem::LocalDateTime();
  const MorLib::DateTime now = gpSecurityDataMem->GetCurDataDateTime(GetInnerBourseId());
  return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
}
int Security::GetCurDataDate() { return DateOf(GetCurDataDateTime()); }
int Security::GetCurDataTime() { return TimeOf(GetCurDataDateTime()); }

bool Security::IsTodayTradeDate() {
  return gpTableDataManager && gpSecurityDataMem && gpSecurityDataMem->IsTodayTradeDate(GetInnerBourseId());
}

}  // namespace Qn::Data
