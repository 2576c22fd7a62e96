// A security's market: which bourse it trades on, the market's clocks and
// whether it trades today.
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"

namespace Qn::Data {

namespace {

int DateOf(const COleDateTime& time) { return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay(); }
int TimeOf(const COleDateTime& time) { return time.GetHour() * 10000 + time.GetMinute() * 100 + time.GetSecond(); }

}  // namespace

// No table data manager exists yet: the market clocks are the local ones.
bool Security::HasTableDataManager() { return false; }

bool Security::OnBourse(int32_t bourse) { return HasTableDataManager() && GetBourseId() == bourse; }
bool Security::IsShanghai() { return OnBourse(GetBourseId_ShangHai()); }
bool Security::IsShenzhen() { return OnBourse(GetBourseId_ShenZhen()); }
bool Security::IsHongkong() { return OnBourse(GetBourseId_HongKong()); }
bool Security::IsQinghe() { return HasTableDataManager() && GetInnerBourseId() == GetBourseId_QingHe(); }

COleDateTime Security::GetServerCurDateTime() {
  if (HasTableDataManager() && gpSecurityDataMem)
    return gpSecurityDataMem->GetServerCurDateTime(GetInnerBourseId());
  return SecurityDataMem::LocalDateTime();
}
int Security::GetServerCurDate() { return DateOf(GetServerCurDateTime()); }
int Security::GetServerCurTime() { return TimeOf(GetServerCurDateTime()); }

COleDateTime Security::GetCurDataDateTime() {
  if (HasTableDataManager() && gpSecurityDataMem)
    return gpSecurityDataMem->GetCurDataDateTime(GetInnerBourseId());
  return SecurityDataMem::LocalDateTime();
}
int Security::GetCurDataDate() { return DateOf(GetCurDataDateTime()); }
int Security::GetCurDataTime() { return TimeOf(GetCurDataDateTime()); }

bool Security::IsTodayTradeDate() {
  return HasTableDataManager() && gpSecurityDataMem && gpSecurityDataMem->IsTodayTradeDate(GetInnerBourseId());
}

}  // namespace Qn::Data
