/*
 * Holds one clock for all markets, standing or running, and fixed clocks for single markets, and
 * writes either as the XML a quote server sends. A running clock is not ticked: its start and the
 * source's reading at that moment are stored, and each query computes the time from them. An
 * answer takes the fault first, then the clock, and the document is written with the fault built
 * in.
 */
#include "services/MarketClockService.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "services/ClockTradeDays.h"

namespace Qn::Services {

namespace {

constexpr char kPrefix[] = "/hq/";
constexpr char kSuffix[] = "/hq.aspx";

std::string Date(int32_t yyyymmdd) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
  return text;
}

std::string Time(int32_t hhmmss) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
  return text;
}

std::string ClockText(int32_t hhmm) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", hhmm / 100, hhmm % 100);
  return text;
}

std::string ClockDocument(const MarketClock& clock, MarketClockFault fault) {
  const bool noTime = fault == MarketClockFault::kNoTime;
  const bool reordered = fault == MarketClockFault::kReordered;
  // Both nodes take their attributes from here, so a missing or moved time shows in both alike.
  const auto dateTime = [&](const MarketClock& c) {
    const std::string date = " date=\"" + Date(c.date) + "\"";
    const std::string time = noTime ? "" : " time=\"" + Time(c.time) + "\"";
    return reordered ? time + date : date + time;
  };
  std::string xml = "<?xml version=\"1.0\"?><root>";
  if (fault != MarketClockFault::kNoServer)
    xml += "<server" + dateTime(clock) + " tradeday=\"" + (clock.tradeDay ? "1" : "0") + "\"/>";
  if (fault != MarketClockFault::kNoSysDate)
    xml += "<svrsysdate" + dateTime(clock) + "/>";
  xml += "<tradetimes><tradetime start=\"" + ClockText(clock.open1) + "\" end=\"" + ClockText(clock.close1) +
         "\"/><tradetime start=\"" + ClockText(clock.open2) + "\" end=\"" + ClockText(clock.close2) +
         "\"/></tradetimes></root>";
  return xml;
}

}  // namespace

std::string QuotePath(const std::string& marketCode) { return kPrefix + marketCode + kSuffix; }

std::optional<std::string> QuoteMarketOf(const std::string& path) {
  const size_t prefix = sizeof kPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  // The strict length test demands a market code that is not empty, and the first slash after the
  // prefix must be the suffix's own, so a code cannot contain one. In "/hq/sh/hq.aspx" (14
  // characters) that slash is at 6, which leaves "sh".
  if (path.size() <= prefix + suffix || path.compare(0, prefix, kPrefix) != 0 ||
      path.compare(path.size() - suffix, suffix, kSuffix) != 0 || path.find('/', prefix) != path.size() - suffix)
    return std::nullopt;
  return path.substr(prefix, path.size() - suffix - prefix);
}

std::string MarketClockDocument(const MarketClock& clock) { return ClockDocument(clock, MarketClockFault::kNone); }

ScriptedAnswer MarketClockService::Answer(const std::string& marketCode) {
  // Faults are kept under the single key 0, so a counted fault is used up by queries of whichever
  // markets come first.
  const MarketClockFault fault = m_faults.Take(0);
  if (fault == MarketClockFault::kNotFound)
    return StatusOnly(404);
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/xml"}};
  if (fault == MarketClockFault::kNotXml)
    answer.body = "server busy";
  else if (fault != MarketClockFault::kEmpty)
    answer.body = ClockDocument(Clock(marketCode), fault);
  return answer;
}

void MarketClockService::SetClock(const MarketClock& clock) {
  const std::lock_guard guard(m_lock);
  m_clock = clock;
  // Without a source, Clock() returns the stored value unchanged, which stops a running clock.
  m_source = nullptr;
}

void MarketClockService::Run(const MarketClock& start, std::function<int64_t()> milliseconds) {
  const std::lock_guard guard(m_lock);
  m_clock = start;
  // The source is called with the lock held, here and in Clock(), so it must not call back into
  // this service.
  m_startMs = milliseconds();
  m_source = std::move(milliseconds);
}

MarketClock ClockAfter(const MarketClock& start, int64_t ms) {
  using namespace std::chrono;
  // Seconds since midnight of the start day; negative milliseconds count as 0 and parts of a
  // second are dropped. From 20241231 235930, 60000 ms give 86370 + 60 = 86430: one day on and 30
  // seconds left, so 20250101 000030.
  const int64_t seconds =
      start.time / 10000 * 3600 + start.time / 100 % 100 * 60 + start.time % 100 + std::max<int64_t>(ms, 0) / 1000;
  const sys_days day = sys_days{year{start.date / 10000} / month(static_cast<unsigned>(start.date / 100 % 100)) /
                                static_cast<unsigned>(start.date % 100)} +
                       days{seconds / 86400};
  const year_month_day date{day};
  // The copy carries the session times over; only date, time and trade day are computed.
  MarketClock clock = start;
  clock.date = static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
               static_cast<int>(static_cast<unsigned>(date.day()));
  const int64_t ofDay = seconds % 86400;
  clock.time = static_cast<int32_t>(ofDay / 3600 * 10000 + ofDay / 60 % 60 * 100 + ofDay % 60);
  clock.tradeDay = IsClockTradeDay(day);
  return clock;
}

int64_t SteadyMilliseconds() {
  using namespace std::chrono;
  // The steady clock's zero point is arbitrary, so only differences of these values mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void MarketClockService::SetClock(const std::string& marketCode, const MarketClock& clock) {
  const std::lock_guard guard(m_lock);
  // A market's own clock stands still even while the common one runs.
  m_marketClocks[marketCode] = clock;
}

MarketClock MarketClockService::Clock(const std::string& marketCode) const {
  {
    // The inner scope frees the lock before Clock() takes it again; the mutex is not recursive, so
    // holding it would deadlock.
    const std::lock_guard guard(m_lock);
    const auto own = m_marketClocks.find(marketCode);
    if (own != m_marketClocks.end())
      return own->second;
  }
  return Clock();
}

MarketClock MarketClockService::Clock() const {
  const std::lock_guard guard(m_lock);
  return m_source ? ClockAfter(m_clock, m_source() - m_startMs) : m_clock;
}

void MarketClockService::SetFault(MarketClockFault fault, int times) { m_faults.Set(0, fault, times); }

void MarketClockService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  // While the clock runs, m_clock is the start its time is counted from, and replacing it would
  // make the time jump.
  if (!m_source)
    m_clock = {};
  m_marketClocks.clear();
}

}  // namespace Qn::Services
