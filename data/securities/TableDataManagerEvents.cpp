// The followers of the per-security events: 100 reloads a security's daily
// history and drops its calendar after the K-line service replaced its day
// file, 102 resets its information items and 107 drops its intraday history.
#include <chrono>

#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"

namespace Qn::Data {

namespace {

void Answer(uint32_t event, uint32_t securityId, uint64_t value, EventAnswer answer) {
  Core::EventDispatcher::GetInstance()->Stimulate(event, securityId, value, answer);
}

// Answers `event` with what `action` made of the security under the manager
// lock, or with why it did not run.
template <class Action>
void AnswerForSecurity(std::timed_mutex& lock, uint32_t event, uint32_t securityId, uint64_t value, Action action) {
  if (!gpSecurityDataMem)
    return Answer(event, securityId, value, kEventNotApplied);
  std::unique_lock hold(lock, std::chrono::milliseconds(TableDataManager::kEventLockWaitMs));
  if (!hold)
    return Answer(event, securityId, value, kEventLockBusy);
  Security* security = gpSecurityDataMem->FindSecurity(static_cast<int32_t>(securityId));
  if (!security)
    return Answer(event, securityId, value, kEventUnknownSecurity);
  Answer(event, securityId, value, action(*security));
}

}  // namespace

void TableDataManager::OnKLineDownloaded(uint32_t, uint32_t securityId, uint64_t outcome, int64_t) {
  AnswerForSecurity(m_lock, DATA_KLINE_RELOADED, securityId, outcome, [outcome](Security& security) {
    // The day file changed either way: the next access reads it again.
    security.ClearHisTradeData();
    const bool downloaded = static_cast<int64_t>(outcome) == 0;
    if (downloaded)
      security.LoadHisTrade(true);
    // Dropped after the reload, so that no question between the two builds
    // it from the old bars again: the next one builds it from the new.
    security.ClearTradeDate();
    return downloaded ? kEventDone : kEventNotApplied;
  });
}

void TableDataManager::OnReleaseCache(uint32_t, uint32_t securityId, uint64_t value, int64_t) {
  AnswerForSecurity(m_lock, DATA_SECURITY_CACHE_RELEASED, securityId, value, [](Security& security) {
    security.ClearHisTradeDetail();
    return kEventDone;
  });
}

void TableDataManager::OnResetCache(uint32_t, uint32_t securityId, uint64_t, int64_t) {
  if (Stopping() || !gpSecurityDataMem)
    return;
  Security* security = gpSecurityDataMem->FindSecurity(static_cast<int32_t>(securityId));
  if (!security)
    return;
  security->Reset(tag_DataFile_type{16});
  Core::EventDispatcher::GetInstance()->Stimulate(DATA_SECURITY_CACHE_RESET, securityId, 0, 0);
}

}  // namespace Qn::Data
