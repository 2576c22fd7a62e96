#pragma once
// The stand-in's quote service. A market's quote path (QuotePath) answers
// "t=curReals&c=CODE", "t=customReals&c=A|B|..." (132-byte quote records),
// "t=mmp&code=CODE" (the 80-byte book), "t=cp2" (the delegate ratios of the
// demo universe, codes in blanks and lower case, packed) and
// "t=deals&c=CODE&d=DATE" (the day's deals up to now), "t=daily" and the
// quote matrix ("v=VERSION" without t; QuoteMatrixService); the minute service
// (kMinutePath) answers "t=1MinKL&c=CODE&start=A&end=B" with the slots
// echoed. Every figure comes from the security's price path (PricePath) at
// the market clock's date and time. Paths, parameter names and t match
// without case. Faults give the replies a client must refuse. Thread-safe.
#include <optional>
#include <string>

#include "services/FaultSwitches.h"
#include "services/MarketClockService.h"
#include "services/QuoteFaults.h"
#include "services/QuoteMatrixService.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kMinutePath = "/HQ/hq.aspx";


// Whether a path is the minute service's (any case).
bool IsMinutePath(const std::string& path);

class QuoteService {
 public:
  explicit QuoteService(MarketClockService& clock) : m_clock(clock) {}

  // The answer of a market quote path's query at that market's clock; none
  // for a t this service does not answer.
  std::optional<ScriptedAnswer> Answer(const std::string& marketCode, const Query& query);
  ScriptedAnswer MinuteAnswer(const Query& query);
  // The fault for the next `times` replies of its kind (0: until cleared).
  void SetFault(QuoteFault fault, int times = 0);
  void Clear();

 private:
  // The matrix for the query's v; none without v.
  std::optional<ScriptedAnswer> Matrix(const std::string& marketCode, const Query& query, const MarketClock& clock);
  ScriptedAnswer Quotes(const std::string& codes, const MarketClock& clock);
  ScriptedAnswer Book(const std::string& code, const MarketClock& clock);
  ScriptedAnswer Ratios(const MarketClock& clock);
  ScriptedAnswer Deals(const std::string& code, const MarketClock& clock);

  MarketClockService& m_clock;
  QuoteMatrixService m_matrices;
  FaultSwitches<QuoteFault> m_faults;
};

}  // namespace Qn::Services
