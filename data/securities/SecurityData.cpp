#include "data/securities/SecurityData.h"

#include "core/datetime/TimeSpan.h"
#include "data/status/DataStatus.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

int32_t SecurityData::GetPhase() const {
  return DataStatus::GetInstance()->GetStatusInt(tag_TradeStatusInt{0}, m_settings.market);
}

bool SecurityData::IsTodayTrade() const { return DataStatus::GetInstance()->GetTodayTradeStatus(m_settings.market); }

void SecurityData::SetServerDateTime(const MorLib::DateTime& dateTime) {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  m_serverDateTime = dateTime;
  m_storedTicks = GetTickCount();
}

MorLib::DateTime SecurityData::GetStoredServerDateTime() const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  return m_serverDateTime;
}

MorLib::DateTime SecurityData::GetServerDateTime() const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  const uint32_t elapsed = GetTickCount() - m_storedTicks;
  return m_serverDateTime + MorLib::TimeSpan(0, 0, 0, static_cast<int>(elapsed / 1000), static_cast<int>(elapsed % 1000), 0);
}

CString SecurityData::GetUrlBase() const {
  CString url = m_settings.url;
  url.MakeLower();
  const int query = url.Find(u'?');
  return query < 0 ? url : url.Left(query);
}

CString SecurityData::GetUrlPrefix() const {
  CString url = m_settings.url;
  url.MakeLower();
  const int page = url.Find(u"hq.aspx");
  return page < 1 ? CString() : url.Left(page - 1);
}

}  // namespace Qn::Data
