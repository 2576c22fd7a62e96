#pragma once
// The stand-in's calculation service: a POST on kCalcServicePath holds a
// request (CalcRequest.h); the answer is the reply of CalcReply.h with the
// values of every fund of its universe (DemoCalcValues.h), or 400 for a
// request that does not read. The universe is the demo's unless a size is
// given (the benchmarks' market); it is made on the first request. Every
// request is recorded by the server.
//
// Faults (CalcReply.h), for a number of requests or until cleared; control:
// POST /_control/calc?fault=NAME&times=N (st=0 may be given, as the other
// services take it), clear=1. Names: none, status, empty, short, big_head,
// small_head, corrupt, odd, not_xml, no_root, k_children, no_values, slow,
// drop. Thread-safe; requests are calculated one at a time.
#include <mutex>
#include <optional>
#include <string>

#include "services/CalcConfigFiles.h"
#include "services/CalcReply.h"
#include "services/DemoCalcValues.h"
#include "services/DemoUniverse.h"
#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

class CalcService {
 public:
  explicit CalcService(DemoUniverseSize universe = {}) : m_size(universe) {}

  // The answer to a POST on kCalcServicePath; none for another path.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const std::string& body);
  // The funds of another universe from the next request on.
  void SetUniverse(DemoUniverseSize universe);
  // The fault of the next `times` requests (0: until cleared).
  void SetFault(CalcFault fault, int times = 0) { m_faults.Set(0, fault, times); }
  // No faults; the universe stays.
  void Clear() { m_faults.Clear(); }

 private:
  friend bool ControlCalc(const Query&, CalcService&, std::string&);

  std::mutex m_lock;  // guards the universe and its calculator
  DemoUniverseSize m_size;
  std::optional<DemoUniverse> m_universe;
  std::optional<DemoCalculator> m_calculator;
  FaultSwitches<CalcFault> m_faults;
};

bool ControlCalc(const Query& query, CalcService& service, std::string& error);

}  // namespace Qn::Services
