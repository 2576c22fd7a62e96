#pragma once
// The stand-in's simulated trading day of one security: a price path seeded
// by its code and the date, one point per minute slot (241 slots: 09:30 to
// 11:30 and 13:01 to 15:00), a walk that stays within 10 % of the pre-close,
// with each minute's volume and amount and their cumulative sums. Outside
// the sessions the day stands still: before the open nothing has traded,
// at noon and after the close the last slot holds.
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
