// The function-data facade's server clock: the market record's time moved
// on by the milliseconds that passed since it was received.
#include "core/datetime/TimeSpan.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/SecuritiesLayer.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

namespace {

// Advance lets the clock run on in whatever phase the market is. Stand freezes it at the received
// server time outside phases -1 to 2.
enum class WhilePhaseStill { Advance, Stand };

MorLib::DateTime MarketTime(int bourseId, WhilePhaseStill still) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  MarketClock clock;
  // The tests run left to right, so the layer is proved non-null before it is asked, and `clock`
  // is read further down only after GetMarketClock has filled it.
  if (!layer || !layer->HasTableManager() || !layer->HasQuoteStore() || !layer->GetMarketClock(bourseId, clock))
    return MorLib::DateTime::getCurrentTime();
  if (still == WhilePhaseStill::Stand && (clock.phase < -1 || clock.phase > 2)) return clock.serverTime;
  // Unsigned subtraction stays right across one wrap: received at 0xFFFFFF00 and now at 0x00000100
  // gives 0x200, or 512 ms.
  const uint32_t elapsed = GetTickCount() - clock.receivedTick;  // modulo 2^32, as ticks wrap
  // Splitting keeps both parts within int: the largest elapsed value gives 4294967 seconds. 61500
  // ms goes in as 61 seconds and 500 ms, not carried into minutes.
  const auto seconds = static_cast<int>(elapsed / 1000);
  return clock.serverTime + MorLib::TimeSpan(0, 0, 0, seconds, static_cast<int>(elapsed % 1000), 0);
}

}  // namespace

MorLib::DateTime FunctionDataManager::GetServerCurDateTime(int bourseId) {
  return MarketTime(bourseId, WhilePhaseStill::Advance);
}
MorLib::DateTime FunctionDataManager::GetServerCurDateTime_ShangHai() { return GetServerCurDateTime(kBourseShangHai); }
MorLib::DateTime FunctionDataManager::GetServerCurDateTime_ShenZhen() { return GetServerCurDateTime(kBourseShenZhen); }

MorLib::DateTime FunctionDataManager::GetCurDataDateTime(int bourseId) {
  return MarketTime(bourseId, WhilePhaseStill::Stand);
}
MorLib::DateTime FunctionDataManager::GetCurDataDateTime_ShangHai() { return GetCurDataDateTime(kBourseShangHai); }
MorLib::DateTime FunctionDataManager::GetCurDataDateTime_ShenZhen() { return GetCurDataDateTime(kBourseShenZhen); }

bool FunctionDataManager::IsTodayTradeDate(int bourseId) {
  SecuritiesLayer* layer = GetSecuritiesLayer();
  MarketClock clock;
  // Unlike MarketTime, this does not ask for the table manager, so it can answer while the clock
  // still falls back to local time.
  return layer && layer->HasQuoteStore() && layer->GetMarketClock(bourseId, clock) && clock.tradeToday;
}

}  // namespace Qn::Data
