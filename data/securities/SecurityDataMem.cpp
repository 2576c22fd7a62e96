/*
 * Holds the securities and the quote threads that serve their markets, each group under its own
 * lock. Lookups return plain pointers that outlive the lock, so replaced or removed objects move
 * to a retired list instead of being freed. Clock questions go to the market's quote thread and
 * fall back to local time when there is none. Shutdown ends the threads before it releases the
 * objects they use.
 */
#include "data/securities/SecurityDataMem.h"

#include <algorithm>

#include "core/events/EventDispatcher.h"
#include "data/missions/MissionThreads.h"
#include "data/status/DataStatus.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

SecurityDataMem::SecurityDataMem() : m_missions(std::make_unique<MissionThreads>()) {
  m_restartLimit.fill(kLeastRestartLimit);
}

SecurityDataMem::~SecurityDataMem() { Shutdown(); }

SecurityQuotation* SecurityDataMem::AddSecurity(int32_t id, std::unique_ptr<SecurityQuotation> object) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  const auto found = m_securities.find(id);
  if (found != m_securities.end() && found->second)
    return found->second.get();
  // Tested before the map is indexed, since m_securities[id] would leave an empty entry behind.
  // When the id already has an object, the one passed in is destroyed on return.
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
  // Read before the move, which leaves the entry's pointer null.
  const bool held = found->second != nullptr;
  if (held)
    m_retired.push_back(std::move(found->second));
  m_securities.erase(found);
  return held;
}

// The visit may look securities up but must not add or remove them: the recursive lock would let
// it through, yet a rehash or an erased current entry breaks the loop's iterator.
bool SecurityDataMem::ForEachSecurity(const std::function<bool(SecurityQuotation*)>& visit) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  bool answer = false;
  for (const auto& entry : m_securities) {
    // A true answer has already ended the loop, so a walk cut short by stopping returns false.
    if (m_stopping)
      break;
    if (entry.second && (answer = visit(entry.second.get())))
      break;
  }
  return answer;
}

void SecurityDataMem::AnnounceClear(int32_t market) {
  {
    const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
    if (m_securities.empty())
      return;
  }
  Core::EventDispatcher::GetInstance()->Stimulate(DATA_REALTIME_CLEARED, 0, 0, market);
}

void SecurityDataMem::ClearAllSecurities() {
  // Raised while the map is still filled, so followers can still look up the objects about to go.
  AnnounceClear(0);
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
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
  // The id is set before the object enters the map, where other threads can find it at once.
  object->SetId(id);
  AddSecurity(id, std::move(object));
}

void SecurityDataMem::SetRestartLimit(int32_t slot, int16_t limit) {
  if (!ValidSlot(slot))
    return;
  // A limit of 3 becomes 5, while 12 stays 12.
  m_restartLimit[slot] = std::max(limit, kLeastRestartLimit);
  m_restartCount[slot] = 0;
}

void SecurityDataMem::AddMarket(const MarketSettings& settings) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  m_markets.push_back(settings);
}

std::vector<MarketSettings> SecurityDataMem::Markets() {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  // Returns a copy, so the caller can walk it without the lock.
  return m_markets;
}

bool SecurityDataMem::StartMissions(const CString& iniPath) { return m_missions->Start(iniPath); }

void SecurityDataMem::StopMissionThreads() { m_missions->StopAll(); }

COleDateTime SecurityDataMem::GetServerCurDateTime(int32_t market) const {
  if (const SecurityData* thread = GetSecurityData(market))
    return thread->GetServerDateTime();
  return LocalDateTime();
}

bool SecurityDataMem::IsTodayTradeDate(int32_t market) const {
  const SecurityData* thread = GetSecurityData(market);
  return thread && thread->IsTodayTrade();
}

COleDateTime SecurityDataMem::LocalDateTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return COleDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

// A null thread empties the slot. With a slot outside 0 to 255 nothing is stored, and the passed
// object is destroyed on return.
void SecurityDataMem::SetSecurityData(int32_t slot, std::unique_ptr<SecurityData> thread) {
  if (!ValidSlot(slot))
    return;
  const std::lock_guard<std::mutex> hold(m_threadLock);
  if (m_threads[slot])
    m_retiredThreads.push_back(std::move(m_threads[slot]));
  m_threads[slot] = std::move(thread);
}

SecurityData* SecurityDataMem::GetSecurityData(int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_threadLock);
  for (const auto& thread : m_threads)
    if (thread && thread->GetBourseId() == market)
      return thread.get();
  return nullptr;
}

MorLib::DateTime SecurityDataMem::GetCurDataDateTime(int32_t market) const {
  const SecurityData* thread = GetSecurityData(market);
  if (!thread)
    return MorLib::DateTime::getCurrentTime();
  const int32_t phase = thread->GetPhase();
  // Both ends count as running, and the test relies on the numeric order of the phases.
  const bool running = phase >= kDeal && phase <= kAfternoon;
  return running ? thread->GetServerDateTime() : thread->GetStoredServerDateTime();
}

CString SecurityDataMem::GetUrlPrefix(int32_t market) const {
  const SecurityData* thread = GetSecurityData(market);
  return thread ? thread->GetUrlPrefix() : CString();
}

void SecurityDataMem::Shutdown() {
  // Set first, so that a walk in progress stops at its next entry and gives up the map lock.
  m_stopping = true;
  // The threads write into the securities, so they end first.
  StopMissionThreads();
  for (int32_t slot = 0; slot < kSlotCount; ++slot)
    SecurityOnlyEndTrade(slot);
  {
    const std::lock_guard<std::mutex> hold(m_threadLock);
    m_retiredThreads.clear();
  }
  // Must come before m_retired is cleared, because it moves the remaining objects there. After
  // that clear, pointers from earlier lookups are no longer valid.
  ClearAllSecurities();
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  m_retired.clear();
}

// The reference indices' history comes from local files only: the start
// must not wait on the network.
void SecurityDataMem::Store::CreateSecurity(int32_t id, bool loadHistory) {
  m_holder.CreateSecurity(id);
  // An id already in the map keeps its object, and the history is then loaded into that one.
  SecurityQuotation* security = loadHistory ? m_holder.FindSecurity(id) : nullptr;
  if (!security)
    return;
  security->LoadHisTrade(false);
  security->LoadTradeDate(true);
}

bool SecurityDataMem::Store::IsLimited(int32_t id) {
  SecurityQuotation* security = m_holder.FindSecurity(id);
  // An id without an object counts as not limited.
  return security && security->IsLimited();
}

}  // namespace Qn::Data
