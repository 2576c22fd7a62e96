#pragma once
// The stand-in's service-list endpoint: a POST on kServiceListPath (its
// body, `<data><user id="..."/></data>` in UTF-16LE, is recorded by the
// server and not read) is answered 200 with an XML document in UTF-16LE
// with a terminating zero character, no head and no compression: the root
// `config` with the children `ip` (this server's calculation service,
// "http://HOST" + kCalcServicePath, HOST from the request's Host header),
// `fiscal`, `fiscal1` to `fiscal4` (the latest standard report period, the
// dividend, forecast, performance forecast and express report periods) and
// `latest` (the latest data date), each value yyyymmdd in attribute `val`
// (DemoLatestCalcDates).
//
// A value set by a test replaces an element's (an empty one leaves `val`
// empty). Faults, for a number of requests or until cleared: status (500),
// empty (200 without a body), not_xml (a text that is no XML), drop (the
// connection closes). Control: POST /_control/servicelist?fault=NAME&times=N,
// NAME=VALUE for an element's value (e.g. latest=20250103 or ip=), clear=1.
// Thread-safe.
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/CalcConfigFiles.h"
#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

enum class ServiceListFault { kNone, kStatus, kEmpty, kNotXml, kDrop };

// The elements of the answer, in order.
inline constexpr const char* kServiceListElements[] = {"ip",      "fiscal",  "fiscal1", "fiscal2",
                                                       "fiscal3", "fiscal4", "latest"};

class ServiceListService {
 public:
  // The answer to a POST on kServiceListPath; none for another path.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const std::string& host);
  // The element's value from now on; false for a name not in kServiceListElements.
  bool SetValue(const std::string& element, const std::string& value);
  void SetFault(ServiceListFault fault, int times = 0) { m_faults.Set(0, fault, times); }
  // No set values and no faults.
  void Clear();

 private:
  friend bool ControlServiceList(const Query&, ServiceListService&, std::string&);

  std::mutex m_lock;
  std::map<std::string, std::string> m_values;  // set by tests
  FaultSwitches<ServiceListFault> m_faults;
};

bool ControlServiceList(const Query& query, ServiceListService& service, std::string& error);

}  // namespace Qn::Services
