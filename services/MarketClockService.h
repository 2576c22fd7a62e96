#pragma once
// The clock of the stand-in's quote service: a market's quote server answers
// "t=tradetime" on the market's own path (QuotePath: "/hq/sh/hq.aspx" for
// "sh") with the clock document
//   <root><server date="2026-12-14" time="09:31:05" tradeday="1"/>
//   <svrsysdate date=".." time=".."/><tradetimes><tradetime start="09:30"
//   end="11:30"/><tradetime start="13:00" end="15:00"/></tradetimes></root>
// from a clock that tests set: one for every market, which a market's own
// clock replaces for that market. The clock of every market may also run:
// from a start, by the milliseconds of a time source (real time in the
// program, the program clock of a test in-process), a day that is Saturday,
// Sunday or 1 January being no trade day. Faults give the forms a client
// must refuse: a node left out, an attribute left out or moved, an empty
// body, 404.
// Thread-safe.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

// The path of a market's quote server; the market code is lower case.
std::string QuotePath(const std::string& marketCode);
// The market code of a quote path; none for any other path.
std::optional<std::string> QuoteMarketOf(const std::string& path);

struct MarketClock {
  int32_t date = 20261214;  // yyyymmdd, the server's own and the data date
  int32_t time = 93105;     // hhmmss
  bool tradeDay = true;
  int32_t open1 = 930, close1 = 1130, open2 = 1300, close2 = 1500;  // hhmm
};

enum class MarketClockFault {
  kNone,
  kNoServer,        // no `server` node
  kNoSysDate,       // no `svrsysdate` node
  kNoTime,          // `server` and `svrsysdate` without `time`
  kReordered,       // `time` before `date`
  kNotXml,          // a body that is no XML
  kEmpty,           // status 200 with no body
  kNotFound,        // status 404
};

class MarketClockService {
 public:
  // The market's document, or the fault's answer.
  ScriptedAnswer Answer(const std::string& marketCode);
  // The clock of every market that has none of its own; it stands still.
  void SetClock(const MarketClock& clock);
  // The clock of every market runs from `start` by the source's milliseconds.
  void Run(const MarketClock& start, std::function<int64_t()> milliseconds);
  // The market's own clock.
  void SetClock(const std::string& marketCode, const MarketClock& clock);
  // The market's own clock, else the one of every market.
  MarketClock Clock(const std::string& marketCode) const;
  // The clock of every market.
  MarketClock Clock() const;
  // The fault for the next `times` answers (0: until cleared).
  void SetFault(MarketClockFault fault, int times = 0);
  // Back to the first clock for all, no market's own, no faults. A running
  // clock runs on: the time is no setting that a reset takes back, and the
  // program keeps it for its next run.
  void Clear();

 private:
  mutable std::mutex m_lock;  // guards the clocks
  MarketClock m_clock;
  std::function<int64_t()> m_source;  // set while the clock runs
  int64_t m_startMs = 0;
  std::map<std::string, MarketClock> m_marketClocks;
  FaultSwitches<MarketClockFault> m_faults;
};

// The clock `ms` milliseconds after `start`, its trade day by the rule of
// ClockTradeDays.h (a weekday but 1 January). The demo calendar ends with
// 2024; later days follow this rule alone.
MarketClock ClockAfter(const MarketClock& start, int64_t ms);
// Real milliseconds, for a clock that runs in real time.
int64_t SteadyMilliseconds();

// The clock document of a clock, as the service writes it without faults.
std::string MarketClockDocument(const MarketClock& clock);

}  // namespace Qn::Services
