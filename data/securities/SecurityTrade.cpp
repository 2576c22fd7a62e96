/*
 * Answers questions about a security's quote of today by running small functions on the Trade
 * object through ReadQuote, which holds the quote lock and gives a fallback while the clear flag
 * is set. Getters that need more, such as turnover or the trading state, combine such reads with
 * facts from Security. Each ReadQuote call locks on its own, so two calls in one method may see
 * two different quotes unless the caller already holds the lock, which is recursive for that
 * purpose.
 */
#include "data/securities/SecurityTrade.h"

#include <climits>

#include "core/datetime/Date.h"
#include "core/table/NoValue.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;
using Core::NOVALUE_FLOAT;

// Objects can be created from the runtime class, which needs the constructor without arguments.
IMPLEMENT_DYNCREATE(SecurityTrade, Security)

SecurityTrade::SecurityTrade() : m_pTrade(std::make_unique<Trade>()) {}

SecurityTrade::~SecurityTrade() = default;

// The lock is released before the pointer is returned. A caller that reads or writes through it
// has to hold QuoteLock meanwhile.
Trade* SecurityTrade::GetTradePointer() {
  return ReadQuote([](Trade& trade) { return &trade; }, static_cast<Trade*>(nullptr));
}

TradeData* SecurityTrade::GetTradeData() {
  return ReadQuote([](Trade& trade) { return trade.GetTradeData(); }, static_cast<TradeData*>(nullptr));
}

bool SecurityTrade::GetQuote(TradeData& quote) const {
  return ReadQuote(
      [&quote](const Trade& trade) {
        // The whole record is copied inside the lock, so its fields belong together. When the
        // result is false, `quote` is left untouched.
        quote = *trade.GetTradeData();
        return true;
      },
      false);
}

// The old Trade is destroyed here, and pointers handed out earlier go with it. The clear flag is
// not touched: while it is set, getters still give their fallbacks.
void SecurityTrade::ResetTrade() {
  const std::lock_guard<std::recursive_mutex> hold(m_quoteLock);
  m_pTrade = std::make_unique<Trade>();
}

// The fallback time matters to IsCurDate, which then compares dates with the current day.
MorLib::DateTime SecurityTrade::GetDateTime() {
  return ReadQuote([](const Trade& trade) { return trade.GetDateTime(); }, MorLib::DateTime::getCurrentTime());
}

float SecurityTrade::GetPreClosePrice() {
  const float quoted = ReadQuote([](const Trade& trade) { return trade.GetPreClosePrice(); }, NOVALUE_FLOAT);
  if (!IsCustomIndexId(GetId()))
    return quoted;
  // A custom index is computed here: its pre-close is its own last close.
  HisTradeData bar{};
  // One calendar day back is enough, since PastBar takes the bar on or before the date: on Monday
  // 20240108 it asks for 20240107 and gets the bar of Friday 20240105.
  const int yesterday = MorLib::Date::CalculateDateOffsetDays(GetServerCurDate(), -1);
  return PastBar(yesterday, bar) ? bar.close : quoted;
}

float SecurityTrade::GetOpenPrice() {
  return ReadQuote([](const Trade& trade) { return trade.GetOpenPrice(); }, NOVALUE_FLOAT);
}

float SecurityTrade::GetHighPrice() {
  return ReadQuote([](const Trade& trade) { return trade.GetHighPrice(); }, NOVALUE_FLOAT);
}

float SecurityTrade::GetLowPrice() {
  return ReadQuote([](const Trade& trade) { return trade.GetLowPrice(); }, NOVALUE_FLOAT);
}

float SecurityTrade::GetClosePrice(bool usePreClose) {
  return ReadQuote([usePreClose](const Trade& trade) { return trade.GetClosePrice(usePreClose); }, NOVALUE_FLOAT);
}

double SecurityTrade::GetVolume(bool inLots) {
  const double volume = ReadQuote([](const Trade& trade) { return trade.GetVolume(); }, NOVALUE_DOUBLE);
  // A volume of zero or below becomes no value before any conversion to lots.
  return volume > 0 ? GetBoardLotVolume(volume, inLots) : NOVALUE_DOUBLE;
}

double SecurityTrade::GetAmount() {
  return ReadQuote([](const Trade& trade) { return trade.GetAmount(); }, NOVALUE_DOUBLE);
}

float SecurityTrade::GetUpper(float rate) {
  return ReadQuote([rate](const Trade& trade) { return trade.GetUpper(rate); }, NOVALUE_FLOAT);
}

float SecurityTrade::GetLower(float rate) {
  return ReadQuote([rate](const Trade& trade) { return trade.GetLower(rate); }, NOVALUE_FLOAT);
}

double SecurityTrade::GetAmplitude() {
  return ReadQuote([](const Trade& trade) { return trade.GetAmplitude(); }, NOVALUE_DOUBLE);
}

double SecurityTrade::GetRaise() {
  // Read before the lock is taken. An index reports its change even when its quote is not trading;
  // any other security then gives 0.
  const bool index = IsIndex();
  return ReadQuote([index](const Trade& trade) { return index || trade.IsTrading() ? trade.GetRaise() : 0.0; }, 0.0);
}

double SecurityTrade::GetRaiseValue() {
  const bool index = IsIndex();
  // Asked before the lock: a custom index reads its history.
  const float preClose = GetPreClosePrice();
  return ReadQuote(
      [index, preClose](const Trade& trade) {
        if (!index && !trade.IsTrading())
          return 0.0;
        const float close = trade.GetClosePrice(true);
        // A negative price on either side counts as missing. Otherwise 10.50 against 10.00 gives
        // 0.50, subtracted as doubles.
        return close < 0 || preClose < 0 ? NOVALUE_DOUBLE : static_cast<double>(close) - preClose;
      },
      0.0);
}

int SecurityTrade::GetRaiseFlag() {
  return ReadQuote(
      [](const Trade& trade) {
        const float close = trade.GetClosePrice(true);
        const float preClose = trade.GetPreClosePrice();
        return close > preClose ? 1 : close < preClose ? -1 : 0;
      },
      0);
}

double SecurityTrade::GetTradeRate() {
  const double shares = GetVolume(false);
  const double tradable = GetTradableShare();
  // 2,000,000 shares traded of 100,000,000 tradable give 2 percent.
  return shares > 0 && tradable > 0 ? shares / tradable * 100 : NOVALUE_DOUBLE;
}

bool SecurityTrade::IsValid() {
  return ReadQuote([](const Trade& trade) { return trade.IsTrading(); }, false);
}

bool SecurityTrade::AllowTradeToday() {
  // The function ignores the quote: the read only tells whether one is available.
  const bool quoted = ReadQuote([](const Trade&) { return true; }, false);
  return quoted && (IsValid() || (IsNormal() && !IsHaltLong() && !IsHalt()));
}

bool SecurityTrade::IsTrading() {
  const bool quoted = ReadQuote([](const Trade&) { return true; }, false);
  if (!quoted)
    return false;
  // The same condition as in AllowTradeToday, negated: without a trading quote, the security must
  // be normal and not halted to go on.
  if (!IsValid() && (!IsNormal() || IsHaltLong() || IsHalt()))
    return false;
  if (InXfIndexBlock())
    return true;
  // These indexes need only an available quote, which is asked again because the lock was released
  // since the first test.
  if (IsIndex() && GetInnerBourseId() == kBourseQingHe)
    return ReadQuote([](const Trade&) { return true; }, false);
  return IsValid();
}

int32_t SecurityTrade::GetRequestMarket() const {
  if (IsCustomIndexId(GetId()))
    return gpSecurityDataMem ? kBourseShangHai : INT_MIN;
  return GetInnerBourseId();
}

}  // namespace Qn::Data
