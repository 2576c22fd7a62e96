// The holder's per-market operations and its quote threads.
#include <algorithm>
#include <cfloat>
#include <climits>

#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "driver/io/CLog.h"

namespace Qn::Data {

namespace {

constexpr int32_t kCompositeIndex = 4000001, kReferenceIndex = 4000208;

bool IsTimeOfDay(int32_t hhmmss) { return hhmmss >= 0 && hhmmss <= 235959; }

}  // namespace

int32_t SecurityDataMem::MarketOf(const SecurityQuotation& security) const {
  const int32_t id = security.GetId();
  if (IsCustomIndexId(id))
    return gpTableDataManager ? kBourseShangHai : INT_MIN;
  return security.GetInnerBourseId();
}

template <class Visit>
bool SecurityDataMem::ForEachHeld(Visit&& visit) {
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  if (m_securities.empty())
    return false;
  for (const auto& entry : m_securities)
    if (entry.second)
      visit(*entry.second);
  return true;
}

bool SecurityDataMem::ResetRealtimeData(int32_t market) {
  AnnounceClear(market);
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  ForEachHeld([&](SecurityQuotation& security) {
    if (MarketOf(security) != market)
      return;
    security.SetClearFlag(true);
    // The day's history goes with it, so the next query reads yesterday's bar.
    security.ClearHisTrade();
    security.ClearTradeDate();
    security.ClearHisTradeDetail();
    security.ResetTrade();
    security.ResetTradeDetail(true);
    security.ResetQuotation();
    if (security.GetId() == kReferenceIndex || security.GetId() == kCompositeIndex) {
      security.LoadHisTrade(false);
      security.LoadTradeDate(true);
    }
    security.SetClearFlag(false);
  });
  return true;
}

void SecurityDataMem::ResetDataFiles(int32_t market) {
  AnnounceClear(market);
  const std::lock_guard<std::recursive_mutex> hold(m_mapLock);
  ForEachHeld([&](SecurityQuotation& security) {
    if (MarketOf(security) != market || security.GetClearFlag())
      return;
    security.SetReload(true);
    security.ResetDataFile();
  });
}

bool SecurityDataMem::ClearMoneyFlow(int32_t market) {
  return ForEachHeld([&](SecurityQuotation& security) {
    if ((MarketOf(security) != market && security.GetBourseId() != market) || security.GetClearFlag() ||
        security.GetTrdaeDetailDataCount() > 0)
      return;
    security.SetAmountIO(0, true);
    security.SetAmountIO(0, false);
  });
}

bool SecurityDataMem::AddTradeDetailRecord2CustomSecurity(int32_t id, MorLib::Time time, float price,
                                                         double volume, double amount, int32_t market) {
  if (market == 0)
    market = kBourseShangHai;
  SecurityQuotation* security = FindSecurity(id);
  if (!security || !IsCustomIndexId(id))
    return false;
  double previousVolume = -DBL_MAX;
  if (!security->GetClearFlag() && security->GetTradePointer()) {
    const MorLib::DateTime now = GetServerCurDateTime(market);
    const bool first = !security->GetDealDetail() || security->GetTrdaeDetailDataCount() == 0;
    float preClose = price;
    if (first) {
      const int yesterday = MorLib::Date::CalculateDateOffsetDays(now.GetDate().GetInt(), -1);
      if (const HisTradeData* bar = security->GetTradeDataByNatureDate(yesterday, Invalid_Index_None, 0, true))
        preClose = bar->close;
      if (security->GetLeafCollectionId(u"custom_block_index") == id)
        preClose = 1000.0f;
    }
    const std::lock_guard<std::recursive_mutex> hold(security->QuoteLock());
    if (Trade* trade = security->GetTradePointer()) {
      TradeData& quote = *trade->GetTradeData();
      // A low without a value is none: the new low is the price.
      const float previousHigh = quote.high > 0 ? quote.high : -FLT_MAX;
      const float previousLow = quote.low > 0 ? quote.low : FLT_MAX;
      previousVolume = quote.volume > 0 ? quote.volume : -DBL_MAX;
      if (first) {
        quote.preClose = preClose;
        quote.open = quote.high = quote.low = price;
      }
      quote.amount = amount;
      quote.close = price;
      quote.dateTime = now;
      quote.high = std::max(previousHigh, price);
      quote.low = std::min(previousLow, price);
      quote.volume = volume;
    }
  }
  if (!security->GetClearFlag() && security->GetDealDetail()) {
    security->SetTradeThread(GetSecurityData(market));
    if (volume - previousVolume > 0)
      security->AddRecord(time, price, volume, amount, false);
  }
  return true;
}

bool SecurityDataMem::StartMarketThread(const MarketSettings& settings) {
  const MarketSettings& s = settings;
  bool valid = !s.url.IsEmpty() && s.quotation >= 1 && s.timeoutMaxCount >= 0 && s.internal >= 1 && s.delay >= -1;
  for (const int32_t time : {s.open1, s.close1, s.open2, s.close2, s.before, s.before0, s.beforeClose, s.last})
    valid = valid && IsTimeOfDay(time);
  int32_t slot = -1;
  if (valid) {
    const std::lock_guard<std::mutex> hold(m_threadLock);
    for (int32_t i = 0; i < kSlotCount && slot < 0; ++i)
      if (!m_threads[i])
        slot = i;
  }
  if (slot < 0 || m_restartCount[slot] > m_restartLimit[slot]) {
    Drive::IO::CLog::Write(u"[%d]行情线程未启动:参数无效或没有可用的线程位置[%s]", s.market, s.url);
    return false;
  }
  std::unique_ptr<SecurityData> thread = SecurityData::Create(this, slot, settings);
  if (!thread) {
    Drive::IO::CLog::Write(u"[%d]行情线程未启动:创建失败[%s]", s.market, s.url);
    return false;
  }
  const std::lock_guard<std::mutex> hold(m_threadLock);
  m_threads[slot] = std::move(thread);
  ++m_restartCount[slot];
  return true;
}

void SecurityDataMem::SecurityOnlyEndTrade(int32_t slot) {
  if (!ValidSlot(slot))
    return;
  std::unique_ptr<SecurityData> thread;
  {
    const std::lock_guard<std::mutex> hold(m_threadLock);
    thread = std::move(m_threads[slot]);
  }
  if (!thread)
    return;
  thread->Stop();
  if (!thread->WaitForEnd(SecurityData::kJoinWaitMs)) {
    Drive::IO::CLog::Write(u"SecurityDataMem::SecurityOnlyEndTrade[%d] 实时行情主线程未能在30秒内退出,留其运行", slot);
    // Freeing it would wait for it without end; it is left as it is.
    static_cast<void>(thread.release());
  }
}

int32_t SecurityDataMem::GetThreadCount() const {
  const std::lock_guard<std::mutex> hold(m_threadLock);
  int32_t count = 0;
  for (const auto& thread : m_threads)
    count += thread != nullptr;
  return count;
}

}  // namespace Qn::Data
