#pragma once
// The stand-in's simulated trading day of one security, one point per minute
// slot (241 slots: 09:30 to 11:30 and 13:01 to 15:00), with each minute's
// volume and amount and their cumulative sums. The day follows the
// security's daily bar of the date (DemoSecurityBars; past the calendar the
// bars go on day by day from the last close): the pre-close is the last
// bar's close, the first minute opens at the bar's open, the path touches
// the bar's high and low, never leaves them and ends at its close, and the
// minutes' volumes and amounts sum to the bar's. A day on which the security
// does not trade (a halt, a weekend, before its first bar) stands still at
// the last close with no volume; so does every day of a security without
// bars, at its NAV for a fund and at 10 for an unknown code. Outside the
// sessions the day stands still: before the open nothing has traded, at noon
// and after the close the last slot holds.
//
// Securities are looked up by code in the market universe, whose first
// securities are the demo's own with the same codes and bars. A listed
// security's day is made once and kept for the newest few dates, so quotes
// of the whole universe can be served many times a second. Thread-safe.
#include <array>
#include <cstdint>
#include <string>

#include "services/QuoteEncoders.h"

namespace Qn::Services {

inline constexpr int kMinuteSlots = 241;

struct PathMinute {
  float open, high, low, close;
  double volume, amount;                // of the minute
  double totalVolume, totalAmount;      // since the open
};

struct PricePath {
  float preClose;
  std::array<PathMinute, kMinuteSlots> minutes;
};

PricePath MakePricePath(const std::string& code, int32_t date);
// The last slot reached at a time of day (hhmmss); -1 before 09:30.
int SlotAt(int32_t time);
// The time of day a slot opens (09:30 + slot minutes; after 120, 13:00 + the rest).
int32_t SlotTime(int slot);
// The quote, with a book around the last price, at a date and time of day.
QuoteFields QuoteAt(const std::string& code, int32_t date, int32_t time);

}  // namespace Qn::Services
