/*
 * Turns a clock into fourteen digits and back, and works out where a new run starts from the kept
 * one. Parsed clocks pass through ClockAfter, which both exposes impossible dates and sets the
 * trade day flag that resuming depends on.
 */
#include "services/KeptClock.h"

#include <cstdio>
#include <filesystem>

#include "services/ClockTradeDays.h"
#include "services/FileStore.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

bool Before(const MarketClock& a, const MarketClock& b) {
  return a.date < b.date || (a.date == b.date && a.time < b.time);
}

std::filesystem::path FilePath(const std::string& dataFolder) {
  return std::filesystem::path(dataFolder) / kKeptClockFile;
}

}  // namespace

std::optional<MarketClock> ParseClockText(std::string_view text) {
  int64_t number = 0;
  if (text.size() != 14 || !ReadNumber(std::string(text), number))
    return std::nullopt;
  MarketClock clock;
  clock.date = static_cast<int32_t>(number / 1000000);
  clock.time = static_cast<int32_t>(number % 1000000);
  const int month = clock.date / 100 % 100, day = clock.date % 100;
  // ClockAfter rolls a day the month lacks into the next month: 20250230 comes back as 20250302,
  // differs, and is refused.
  if (month < 1 || month > 12 || day < 1 || day > 31 || clock.time / 10000 > 23 || clock.time / 100 % 100 > 59 ||
      clock.time % 100 > 59 || ClockAfter(clock, 0).date != clock.date)
    return std::nullopt;
  return ClockAfter(clock, 0);
}

std::string ClockText(const MarketClock& clock) {
  char text[32];
  std::snprintf(text, sizeof text, "%08d%06d", clock.date, clock.time);
  return text;
}

MarketClock ResumedClock(const std::optional<MarketClock>& kept) {
  if (!kept || Before(*kept, kFirstStart))
    return ClockAfter(kFirstStart, 0);
  const MarketClock resumed = ClockAfter(*kept, kResumeMarginMs);
  // The time is cut to hhmm for the comparison. 145830 resumes at 145930, while 145930 becomes
  // 150030, and 1500 is no longer before the close. A time before the open resumes as it is.
  if (resumed.tradeDay && resumed.time / 100 < resumed.close2)
    return resumed;
  MarketClock day = ClockAfter({.date = NextClockTradeDay(resumed.date), .time = 0}, 0);
  day.time = day.open1 * 100;
  return day;
}

std::optional<MarketClock> ReadKeptClock(const std::string& dataFolder) {
  // One byte more than the form is asked for, so a longer file fails the length test instead of
  // being cut to fit.
  const auto bytes = ReadFileHead(FilePath(dataFolder), 15);
  return bytes ? ParseClockText(*bytes) : std::nullopt;
}

bool WriteKeptClock(const std::string& dataFolder, const MarketClock& clock) {
  return WriteWholeFile(FilePath(dataFolder), ClockText(clock));
}

}  // namespace Qn::Services
