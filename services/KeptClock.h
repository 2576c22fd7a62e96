#pragma once
// The quote clock kept in the data folder between runs of the stand-in, so
// that the demo's time goes on: what a user entered in one run never lies in
// a later run's future. The file kKeptClockFile holds the clock's date and
// time as fourteen digits (yyyymmddhhmmss), the form of --start.
//
// A new run resumes from the kept clock (ResumedClock): a minute after it
// (kResumeMargin covers the last second before a hard end and the terminal's
// own reckoning since its last poll) while that is before the day's close on
// a trade day; else at the open of the next trade day. It never starts before
// kFirstStart, the demo's first start, whose day the demo portfolio is seeded
// on; a folder without a readable clock starts there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/MarketClockService.h"

namespace Qn::Services {

inline constexpr char kKeptClockFile[] = ".clock";
inline constexpr MarketClock kFirstStart{.date = 20241231, .time = 100000};
inline constexpr int64_t kResumeMarginMs = 60'000;

// Fourteen digits of a calendar date and a time of day; none for anything else.
std::optional<MarketClock> ParseClockText(std::string_view text);
// The clock's fourteen digits.
std::string ClockText(const MarketClock& clock);

// Where a run after one whose clock ended at `kept` starts; kFirstStart without one.
MarketClock ResumedClock(const std::optional<MarketClock>& kept);

// The kept clock of the folder; none when the file is missing or not of its form.
std::optional<MarketClock> ReadKeptClock(const std::string& dataFolder);
// Replaces the file at once (no reader sees half of it); false when it cannot.
bool WriteKeptClock(const std::string& dataFolder, const MarketClock& clock);

}  // namespace Qn::Services
