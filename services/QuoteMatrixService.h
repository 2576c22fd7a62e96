#pragma once
// The stand-in's quote matrix and daily list of a market ("sh" Shanghai,
// "sz" Shenzhen; any other market lists nothing): the market's demo
// securities in id order, each entry its code number, the suffix of its
// code and its pre-close, each matrix row its quote from the price path at
// the market clock. Every matrix that differs from the last one is recorded
// as a new version (the last 32 are kept): a request for version 0 or an
// unknown one gets the full matrix, one for a recorded older version the
// delta to the newest, one for the newest an empty body. Thread-safe.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

#include "services/MarketClockService.h"
#include "services/QuoteFaults.h"
#include "services/ScriptedAnswer.h"

namespace Qn::Services {

class QuoteMatrixService {
 public:
  static constexpr size_t kKeptVersions = 32;

  ScriptedAnswer Daily(const std::string& marketCode, const MarketClock& clock, QuoteFault fault);
  // `fault` is a matrix fault or none; for kMatrixOtherDay the clock carries the other day.
  ScriptedAnswer Matrix(const std::string& marketCode, int32_t version, const MarketClock& clock, QuoteFault fault);
  // Forgets every recorded version.
  void Clear();

 private:
  struct Snapshot {
    int32_t version = 0, date = 0, time = 0;
    std::string rows;
  };

  // The newest snapshot of the market at the clock, recorded when it changed. The caller holds m_lock.
  const Snapshot& Newest(const std::string& marketCode, const MarketClock& clock);

  std::mutex m_lock;
  std::map<std::string, std::deque<Snapshot>> m_snapshots;
  std::map<std::string, int32_t> m_lastVersion;
};

}  // namespace Qn::Services
