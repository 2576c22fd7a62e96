#pragma once
// The stand-in's fund calculation service: POSTs to kFundCalcPath (the
// server list's [File] "FundNavRaiseRate" names it whole) and to
// kMoneyFundPath (the money-market fund service). A request starts with its
// type word (little-endian int32); types 0, 3 and 4 are answered on either
// path, other types 404.
//
// NAV growth (type 0): N, N fund ids, P, P starts, P, P ends (int32 each).
// The reply is U = 4 N P, then a zlib stream of the N x P float32 growth
// rates as fractions, fund-major: a rate set for (fund, start, end) by a
// test, else the demo's dividend-adjusted NAV growth (DemoNavGrowth),
// -FLT_MAX where there is none. A request whose counts do not match its
// length is answered 400. Every request is recorded by the server.
//
// Money-market figures (types 3 income per 10,000 units, 4 seven-day yield
// in percent): N, N fund ids, M, M dates (yyyymmdd), and for type 4 twelve
// zero bytes; any other length is answered 400. The reply has the framing of
// type 0 with the N x M figures, fund-major: a figure set by a test, else the
// demo money-market fund's of that date (DemoMoneyFigures, as its income
// file holds it), -FLT_MAX where there is none.
//
// Faults, per request type (control: POST /_control/fundcalc?st=TYPE&fault=NAME&times=N, clear=1):
// status (500), empty (no body), short (3 bytes), long_u and short_u (U 4
// more or less than the payload), corrupt (a stream zlib refuses), delay
// (the answer after kFundCalcDelayMs), drop (the connection closes).
// A latency set by a benchmark delays every growth answer.
// Thread-safe.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kFundCalcPath = "/fundcalc";
inline constexpr const char* kMoneyFundPath = "/MMFService/ServerHandler.ashx";
inline constexpr int32_t kNavGrowthRequest = 0;
inline constexpr int32_t kMoneyIncomeRequest = 3;
inline constexpr int32_t kMoneyYieldRequest = 4;
inline constexpr size_t kMoneyYieldPadding = 12;
inline constexpr int kFundCalcDelayMs = 1500;

enum class FundCalcFault { kNone, kStatus, kEmpty, kShort, kLongU, kShortU, kCorrupt, kDelay, kDrop };

// The NAV growth reply of the values: U, then the zlib stream of the floats.
std::string EncodeNavGrowthReply(const std::vector<float>& values);

struct NavGrowthQuestion {
  std::vector<int32_t> funds;
  std::vector<std::pair<int32_t, int32_t>> periods;  // (start, end) in request order
};
// The question of a type-0 request; none when the counts do not fit the length.
std::optional<NavGrowthQuestion> ReadNavGrowthRequest(const std::string& body);

struct MoneyFundQuestion {
  int32_t type = 0;  // kMoneyIncomeRequest or kMoneyYieldRequest
  std::vector<int32_t> funds;
  std::vector<int32_t> dates;
};
// The question of a type-3 or type-4 request; none when its length is not exact.
std::optional<MoneyFundQuestion> ReadMoneyFundRequest(const std::string& body);

class FundCalcService {
 public:
  // The answer to a POST on kFundCalcPath or kMoneyFundPath; none for another path.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const std::string& body);
  // The rate the service gives for the fund and period from now on.
  void SetGrowth(int32_t fund, int32_t start, int32_t end, float rate);
  // The figure of type 3 or 4 the service gives for the fund and date from now on.
  void SetMoneyFigure(int32_t type, int32_t fund, int32_t date, float value);
  // The fault of requests of the type.
  void SetFault(FundCalcFault fault, int times = 0, int32_t type = kNavGrowthRequest);
  // Every growth answer waits at least this long from now on.
  void SetLatency(int ms) { m_latencyMs = ms; }
  // No set rates, no faults and no latency.
  void Clear();

 private:
  friend bool ControlFundCalc(const Query&, FundCalcService&, std::string&);

  std::vector<float> Growth(const NavGrowthQuestion& question);
  std::vector<float> MoneyFigures(const MoneyFundQuestion& question);
  const DemoUniverse& Universe();  // under m_lock
  ScriptedAnswer Faulty(FundCalcFault fault, std::string reply) const;

  std::mutex m_lock;  // guards the rates and the universe
  std::map<std::tuple<int32_t, int32_t, int32_t>, float> m_rates;
  std::map<std::tuple<int32_t, int32_t, int32_t>, float> m_moneyFigures;  // (type, fund, date)
  std::optional<DemoUniverse> m_universe;  // made on the first question it needs
  FaultSwitches<FundCalcFault> m_faults;
  std::atomic<int> m_latencyMs = 0;
};

bool ControlFundCalc(const Query& query, FundCalcService& service, std::string& error);

}  // namespace Qn::Services
