// The followers of the per-security events: 100 reloads a security's daily
// history after the K-line service replaced its day file, 102 resets its
// information items and 107 drops its intraday history.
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

}  // namespace

void TableDataManager::OnKLineDownloaded(uint32_t, uint32_t securityId, uint64_t outcome, int64_t) {
  if (!gpSecurityDataMem)
    return Answer(DATA_KLINE_RELOADED, securityId, outcome, kEventNotApplied);
  std::unique_lock hold(m_lock, std::chrono::milliseconds(kEventLockWaitMs));
  if (!hold)
    return Answer(DATA_KLINE_RELOADED, securityId, outcome, kEventLockBusy);
  Security* security = gpSecurityDataMem->FindSecurity(static_cast<int32_t>(securityId));
  if (!security)
    return Answer(DATA_KLINE_RELOADED, securityId, outcome, kEventUnknownSecurity);
  // The day file changed either way: the next access reads it again.
  security->ClearHisTradeData();
  if (static_cast<int64_t>(outcome) != 0)
    return Answer(DATA_KLINE_RELOADED, securityId, outcome, kEventNotApplied);
  security->LoadHisTrade(true);
  Answer(DATA_KLINE_RELOADED, securityId, outcome, kEventDone);
}

void TableDataManager::OnReleaseCache(uint32_t, uint32_t securityId, uint64_t value, int64_t) {
  if (!gpSecurityDataMem)
    return Answer(DATA_SECURITY_CACHE_RELEASED, securityId, value, kEventNotApplied);
  std::unique_lock hold(m_lock, std::chrono::milliseconds(kEventLockWaitMs));
  if (!hold)
    return Answer(DATA_SECURITY_CACHE_RELEASED, securityId, value, kEventLockBusy);
  Security* security = gpSecurityDataMem->FindSecurity(static_cast<int32_t>(securityId));
  if (!security)
    return Answer(DATA_SECURITY_CACHE_RELEASED, securityId, value, kEventUnknownSecurity);
  security->ClearHisTradeDetail();
  Answer(DATA_SECURITY_CACHE_RELEASED, securityId, value, kEventDone);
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
