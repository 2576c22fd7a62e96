/*
 * Builds the service-list XML from two layers of values: defaults worked out from the demo
 * universe and, over them, the values set through SetValue. A pending fault is taken first and
 * replaces the whole document. The element table fixes the order of the output and also decides
 * which names may be set. Control requests pass their value changes on as callbacks that end in
 * SetValue.
 */
#include "services/ServiceListService.h"

#include <algorithm>
#include <iterator>

#include "services/CalcConfigFiles.h"
#include "services/DemoCalcValues.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace {

bool IsElement(const std::string& name) {
  return std::any_of(std::begin(kServiceListElements), std::end(kServiceListElements),
                     [&name](const char* element) { return name == element; });
}

// The demo's own values, by element.
std::map<std::string, std::string> DemoValues(const std::string& host) {
  // Worked out on the first call and then reused; a static local is initialised once even under
  // concurrent calls. The address is built anew each time because it depends on the host.
  static const DemoCalcDates kDates = DemoLatestCalcDates(MakeDemoUniverse());
  return {{"ip", "http://" + host + kCalcServicePath},
          {"fiscal", std::to_string(kDates.stand)},
          {"fiscal1", std::to_string(kDates.bonus)},
          {"fiscal2", std::to_string(kDates.forecast)},
          {"fiscal3", std::to_string(kDates.performanceCast)},
          {"fiscal4", std::to_string(kDates.express)},
          {"latest", std::to_string(kDates.latest)}};
}

// Two zero bytes make one UTF-16 zero character.
std::string Utf16LeWithZero(const std::string& utf8) { return Utf16LeBytes(utf8).append(2, '\0'); }

}  // namespace

std::optional<ScriptedAnswer> ServiceListService::Answer(const std::string& path, const std::string& host) {
  // Checked before a fault is taken, so requests for other paths do not use up a counted one.
  if (path != kServiceListPath)
    return std::nullopt;
  switch (m_faults.Take(0)) {
    case ServiceListFault::kStatus:
      return StatusOnly(500);
    case ServiceListFault::kEmpty:
      return OctetStreamAnswer({});
    case ServiceListFault::kNotXml:
      return OctetStreamAnswer(Utf16LeWithZero("这不是 XML"));
    case ServiceListFault::kDrop:
      return NoAnswer();
    case ServiceListFault::kNone:
      break;
  }
  std::map<std::string, std::string> values = DemoValues(host.empty() ? "127.0.0.1" : host);
  {
    const std::lock_guard guard(m_lock);
    // Set values overwrite the defaults, and an empty one does so too. The lock is needed only for
    // this merge, since the XML is built from the local map.
    for (const auto& [element, value] : m_values)
      values[element] = value;
  }
  std::string xml = "<?xml version=\"1.0\"?><config>";
  // Walks the table because the map would yield alphabetical order, with "ip" after the fiscal
  // elements. Values are escaped since a set one may be any text.
  for (const char* element : kServiceListElements)
    xml += std::string("<") + element + " val=\"" + XmlEscaped(values[element]) + "\"/>";
  return OctetStreamAnswer(Utf16LeWithZero(xml + "</config>"));
}

bool ServiceListService::SetValue(const std::string& element, const std::string& value) {
  // A name outside the table would be stored but never written out, so it is refused here.
  if (!IsElement(element))
    return false;
  const std::lock_guard guard(m_lock);
  m_values[element] = value;
  return true;
}

void ServiceListService::Clear() {
  {
    // The inner scope releases the lock before the fault switches are cleared, so the two are not
    // nested.
    const std::lock_guard guard(m_lock);
    m_values.clear();
  }
  m_faults.Clear();
}

bool ControlServiceList(const Query& query, ServiceListService& service, std::string& error) {
  static const std::pair<const char*, ServiceListFault> kNames[] = {{"none", ServiceListFault::kNone},
                                                                    {"status", ServiceListFault::kStatus},
                                                                    {"empty", ServiceListFault::kEmpty},
                                                                    {"not_xml", ServiceListFault::kNotXml},
                                                                    {"drop", ServiceListFault::kDrop}};
  return ControlFaults<ServiceListFault>(
      WithDefaultSt(query), kNames, 0, service.m_faults, [&service] { service.Clear(); },
      [&service](const std::string& name, const std::string& value, Changes& changes) {
        if (!IsElement(name))
          return false;
        // Name and value are captured by copy because the callback can run after the handler's
        // reference arguments are gone. The result of SetValue can be ignored, as the name has
        // already passed the same check.
        changes.push_back([&service, name, value] { service.SetValue(name, value); });
        return true;
      },
      error);
}

}  // namespace Qn::Services
