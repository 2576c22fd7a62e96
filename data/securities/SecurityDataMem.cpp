#include "data/securities/SecurityDataMem.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

SecurityDataMem::~SecurityDataMem() { Shutdown(); }

SecurityQuotation* SecurityDataMem::AddSecurity(int32_t id, std::unique_ptr<SecurityQuotation> object) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  const auto found = m_securities.find(id);
  if (found != m_securities.end() && found->second)
    return found->second.get();
  if (!object)
    return nullptr;
  return (m_securities[id] = std::move(object)).get();
}

SecurityQuotation* SecurityDataMem::FindSecurity(int32_t id) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  const auto found = m_securities.find(id);
  return found == m_securities.end() ? nullptr : found->second.get();
}

bool SecurityDataMem::HasSecurity(int32_t id) { return FindSecurity(id) != nullptr; }

bool SecurityDataMem::RemoveSecurity(int32_t id) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  const auto found = m_securities.find(id);
  if (found == m_securities.end())
    return false;
  const bool held = found->second != nullptr;
  if (held)
    m_retired.push_back(std::move(found->second));
  m_securities.erase(found);
  return held;
}

bool SecurityDataMem::ForEachSecurity(const std::function<bool(SecurityQuotation*)>& visit) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  bool answer = false;
  for (const auto& entry : m_securities) {
    if (m_stopping)
      break;
    if (entry.second && (answer = visit(entry.second.get())))
      break;
  }
  return answer;
}

void SecurityDataMem::ClearAllSecurities() {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  if (m_securities.empty())
    return;
  Core::EventDispatcher::GetInstance()->Stimulate(DATA_REALTIME_CLEARED, 0, 0, 0);
  for (auto& entry : m_securities)
    if (entry.second)
      m_retired.push_back(std::move(entry.second));
  m_securities.clear();
}

int32_t SecurityDataMem::GetSecurityCount() {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  return static_cast<int32_t>(m_securities.size());
}

void SecurityDataMem::CreateSecurity(int32_t id) {
  auto object = std::make_unique<SecurityQuotation>();
  object->SetId(id);
  AddSecurity(id, std::move(object));
}

void SecurityDataMem::SetRestartLimit(int32_t slot, int16_t limit) {
  if (!ValidSlot(slot))
    return;
  m_restartLimit[slot] = std::max(limit, kLeastRestartLimit);
  m_restartCount[slot] = 0;
}

void SecurityDataMem::AddMarket(const MarketSettings& settings) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  m_markets.push_back(settings);
}

std::vector<MarketSettings> SecurityDataMem::Markets() {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  return m_markets;
}

COleDateTime SecurityDataMem::GetServerCurDateTime(int32_t /*market*/) const { return LocalDateTime(); }

COleDateTime SecurityDataMem::GetCurDataDateTime(int32_t /*market*/) const { return LocalDateTime(); }

bool SecurityDataMem::IsTodayTradeDate(int32_t /*market*/) const { return false; }

COleDateTime SecurityDataMem::LocalDateTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return COleDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

void SecurityDataMem::Shutdown() {
  m_stopping = true;
  ClearAllSecurities();
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  m_retired.clear();
}

bool SecurityDataMem::Store::IsLimited(int32_t id) {
  SecurityQuotation* security = m_holder.FindSecurity(id);
  return security && security->IsLimited();
}

}  // namespace Qn::Data
