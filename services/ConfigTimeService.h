#pragma once
// The configuration time of the stand-in's update service, on a path of its
// own (kConfigTimePath): ten comma-separated integers, "1,2,3,4,5,6,7,8,9,10"
// until changed. Faults give the forms a client must refuse or cut: eleven
// values, three values, bodies padded with blanks to 189 or 190 bytes, an
// empty body, status 404. Thread-safe.
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kConfigTimePath = "/configtime";

enum class ConfigTimeFault {
  kNone,
  kElevenValues,  // an eleventh value, 11, follows
  kThreeValues,   // only the first three values
  kBody189,       // the text padded with blanks to 189 bytes
  kBody190,       // to 190 bytes
  kEmpty,         // status 200 with no body
  kNotFound,      // status 404
};

class ConfigTimeService {
 public:
  ConfigTimeService();

  ScriptedAnswer Answer();
  // Sets the value at position 0 to 9.
  void SetValue(int position, int32_t value);
  // The fault for the next `times` answers (0: until cleared).
  void SetFault(ConfigTimeFault fault, int times = 0);
  // Back to the first values, no faults.
  void Clear();

 private:
  friend bool ControlConfigTime(const Query&, ConfigTimeService&, std::string&);

  std::mutex m_lock;  // guards m_values
  std::array<int32_t, 10> m_values{};
  FaultSwitches<ConfigTimeFault> m_faults;
};

// Sets the service from the query of a control request (POST
// /_control/configtime): "st=0&fault=three&times=1", "p1=5" (position 1
// becomes 5), "clear=1". Fault names: none, eleven, three, 189, 190, empty, 404.
bool ControlConfigTime(const Query& query, ConfigTimeService& service, std::string& error);

}  // namespace Qn::Services
