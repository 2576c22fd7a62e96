#pragma once
// The session rules of a quote thread, on times of day hhmmss and sums in
// seconds of the day: when the quotes are refreshed, when polling stops
// after the close, and the time a tick carries.
#include <cstdint>

#include "data/status/DataStatus.h"

namespace Qn::Data {

inline int32_t SecondsOfDay(int32_t hhmmss) {
  return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
}

// A trading window: from the call auction through the close processing, and
// at noon until five minutes after the morning close; on a trading day that
// is no Saturday or Sunday (`dayOfWeek` 1 is Sunday, 7 Saturday).
inline bool IsQuoteWindowOpen(int32_t state, int32_t time, const SessionTimes& times, bool tradeDay, int dayOfWeek) {
  const bool session = state == kBefore || state == kDeal || state == kMorning || state == kAfternoon ||
                       state == kAfternoonForFuture || state == kFinished ||
                       (state == kNoon && SecondsOfDay(time) < SecondsOfDay(times.close1) + 300);
  return session && tradeDay && dayOfWeek != 1 && dayOfWeek != 7;
}

// Outside polling: no trading day, more than 90 seconds before the call
// auction, or after the close processing.
inline bool IsPastPolling(int32_t time, const SessionTimes& times, bool tradeDay) {
  return !tradeDay || SecondsOfDay(time) < SecondsOfDay(times.before) - 90 || time > times.last;
}

// The time a tick carries: the matrix time, held at close1 through the
// midday break and at close2 after the close.
inline int32_t TickTime(int32_t time, const SessionTimes& times) {
  if (time > times.close1 && time < times.open2)
    return times.close1;
  return time > times.close2 ? times.close2 : time;
}

}  // namespace Qn::Data
