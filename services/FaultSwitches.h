#pragma once
// The faults a data service of the stand-in plays on purpose: one per query
// type (its st value), for a number of queries or until cleared; and the
// reading of the control request that sets them ("st=1&fault=NAME&times=N").
// `Fault` is an enumeration whose value 0 means no fault. Thread-safe.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "services/QueryAnswer.h"

namespace Qn::Services {

template <class Fault>
class FaultSwitches {
 public:
  // The fault for the next `times` queries of type `st` (0: until cleared);
  // no fault clears it.
  void Set(int st, Fault fault, int times = 0) {
    const std::lock_guard guard(m_lock);
    if (fault == Fault{})
      m_faults.erase(st);
    else
      m_faults[st] = {fault, std::max(times, 0)};
  }

  // The fault this query of type `st` plays, counted.
  Fault Take(int st) {
    const std::lock_guard guard(m_lock);
    const auto found = m_faults.find(st);
    if (found == m_faults.end())
      return Fault{};
    const Fault fault = found->second.first;
    if (found->second.second > 0 && --found->second.second == 0)
      m_faults.erase(found);
    return fault;
  }

  void Clear() {
    const std::lock_guard guard(m_lock);
    m_faults.clear();
  }

 private:
  std::mutex m_lock;
  std::map<int, std::pair<Fault, int>> m_faults;
};

// The queued changes of a control request.
using Changes = std::vector<std::function<void()>>;

// Queues `set` of a switch given as 0 or 1; false for any other value.
inline bool QueueSwitch(const std::string& value, Changes& changes, std::function<void(bool)> set) {
  if (value != "0" && value != "1")
    return false;
  changes.push_back([set = std::move(set), on = value == "1"] { set(on); });
  return true;
}

// The query of a service with one kind of request, whose faults need no st: st=0 added to a fault without it.
inline Query WithDefaultSt(const Query& query) {
  Query withSt = query;
  if (Param(query, "fault") && !Param(query, "st"))
    withSt.emplace("st", "0");
  return withSt;
}

template <class Fault>
using FaultNames = std::span<const std::pair<const char*, Fault>>;

// Reads a control request: st (0 to `lastSt`), fault (a name of `names`) and
// times set one fault; clear=1 clears first; any other parameter goes to
// `other`, which queues its change and says whether the value is good.
// Everything is checked before anything is applied. False, with the reason,
// for a bad parameter, or a fault without its st.
template <class Fault>
bool ControlFaults(const Query& query, FaultNames<Fault> names, int lastSt, FaultSwitches<Fault>& faults,
                   const std::function<void()>& clear,
                   const std::function<bool(const std::string&, const std::string&, Changes&)>& other,
                   std::string& error) {
  int st = -1, times = 0;
  std::optional<Fault> fault;
  Changes changes;
  for (const auto& parameter : query) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const std::string& name = parameter.first;
    const std::string& value = parameter.second;
    bool good = true;
    if (name == "st") {
      good = ReadNumber(value, st) && st <= lastSt;
    } else if (name == "times") {
      good = ReadNumber(value, times);
    } else if (name == "fault") {
      const auto found = std::find_if(names.begin(), names.end(),
                                      [&value](const auto& entry) { return value == entry.first; });
      good = found != names.end();
      if (good)
        fault = found->second;
    } else if (name == "clear") {
      good = value == "1";
      changes.insert(changes.begin(), clear);
    } else {
      good = other && other(name, value, changes);
    }
    if (!good) {
      error = "bad parameter " + name + "=" + value;
      return false;
    }
  }
  if (fault.has_value() != (st >= 0)) {
    error = "a fault needs its st";
    return false;
  }
  for (const auto& change : changes)
    change();
  if (fault)
    faults.Set(st, *fault, times);
  return true;
}

}  // namespace Qn::Services
