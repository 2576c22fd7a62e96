// The clocks of a security's market and whether it trades today.
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityTrade.h"

namespace Qn::Data {

namespace {

int DateOf(const COleDateTime& time) { return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay(); }
int HhmmssOf(const COleDateTime& time) { return time.GetHour() * 10000 + time.GetMinute() * 100 + time.GetSecond(); }

// The data clock carries the microseconds since the server time was read;
// every reader of it counts whole seconds.
MorLib::DateTime WholeSeconds(const MorLib::DateTime& time) {
  return MorLib::DateTime(time.GetYear(), time.GetMonth(), time.GetDay(), time.GetHour(), time.GetMinute(),
                          time.GetSecond(), 0, 0);
}

}  // namespace

COleDateTime Security::GetServerCurDateTime() {
  if (gpTableDataManager && gpSecurityDataMem)
    return gpSecurityDataMem->GetServerCurDateTime(GetInnerBourseId());
  return SecurityDataMem::LocalDateTime();
}
int Security::GetServerCurDate() { return DateOf(GetServerCurDateTime()); }
int Security::GetServerCurTime() { return HhmmssOf(GetServerCurDateTime()); }

// By whole seconds: a plain conversion of the microseconds rounds 09:35:00
// into 09:34:59.
COleDateTime Security::GetCurDataDateTime() {
  if (!gpTableDataManager || !gpSecurityDataMem)
    return SecurityDataMem::LocalDateTime();
  const MorLib::DateTime now = gpSecurityDataMem->GetCurDataDateTime(GetInnerBourseId());
  return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
}
int Security::GetCurDataDate() { return DateOf(GetCurDataDateTime()); }
int Security::GetCurDataTime() { return HhmmssOf(GetCurDataDateTime()); }

// The quote classes ask the holder alone: the quote thread that stamps their
// records serves them before the security tables exist.
MorLib::DateTime SecurityTrade::GetDataDateTime() const {
  return WholeSeconds(gpSecurityDataMem ? gpSecurityDataMem->GetCurDataDateTime(GetInnerBourseId())
                                        : MorLib::DateTime::getCurrentTime());
}

bool Security::IsTodayTradeDate() {
  return gpTableDataManager && gpSecurityDataMem && gpSecurityDataMem->IsTodayTradeDate(GetInnerBourseId());
}

}  // namespace Qn::Data
