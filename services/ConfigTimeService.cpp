/*
 * Serves a comma-separated list of numbers as plain text, with faults that change the count of
 * values, the body's length or the status. The control function changes single values or the
 * fault; Clear restores both to the starting state. The values have their own lock, while the
 * fault switches are used outside it.
 */
#include "services/ConfigTimeService.h"

#include <numeric>

namespace Qn::Services {

namespace {

std::string CommaList(const int32_t* values, size_t count) {
  std::string text;
  // The comma goes before each value but the first: 1, 2, 3 gives "1,2,3".
  for (size_t i = 0; i < count; ++i)
    text += (i ? "," : "") + std::to_string(values[i]);
  return text;
}

}  // namespace

ConfigTimeService::ConfigTimeService() { Clear(); }

ScriptedAnswer ConfigTimeService::Answer() {
  const ConfigTimeFault fault = m_faults.Take(0);
  if (fault == ConfigTimeFault::kNotFound)
    return StatusOnly(404);
  std::string text;
  {
    // The list is copied to text under the lock, so a reply does not mix values from before and
    // after one SetValue.
    const std::lock_guard guard(m_lock);
    text = CommaList(m_values.data(), fault == ConfigTimeFault::kThreeValues ? 3 : m_values.size());
  }
  if (fault == ConfigTimeFault::kElevenValues)
    text += ",11";
  else if (fault == ConfigTimeFault::kBody189 || fault == ConfigTimeFault::kBody190)
    text.resize(fault == ConfigTimeFault::kBody189 ? 189 : 190, ' ');
  else if (fault == ConfigTimeFault::kEmpty)
    text.clear();
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/plain"}};
  answer.body = text;
  return answer;
}

void ConfigTimeService::SetValue(int position, int32_t value) {
  const std::lock_guard guard(m_lock);
  // Positions count from 0. One outside the list throws std::out_of_range; a negative one becomes
  // a huge index and throws as well.
  m_values.at(static_cast<size_t>(position)) = value;
}

void ConfigTimeService::SetFault(ConfigTimeFault fault, int times) { m_faults.Set(0, fault, times); }

void ConfigTimeService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  // Numbers the values 1, 2, 3 and so on; the constructor relies on this for its first list.
  std::iota(m_values.begin(), m_values.end(), 1);
}

bool ControlConfigTime(const Query& query, ConfigTimeService& service, std::string& error) {
  static const std::pair<const char*, ConfigTimeFault> kNames[] = {
      {"none", ConfigTimeFault::kNone},       {"eleven", ConfigTimeFault::kElevenValues},
      {"three", ConfigTimeFault::kThreeValues}, {"189", ConfigTimeFault::kBody189},
      {"190", ConfigTimeFault::kBody190},     {"empty", ConfigTimeFault::kEmpty},
      {"404", ConfigTimeFault::kNotFound},
  };
  const auto position = [&service](const std::string& name, const std::string& value, Changes& changes) {
    int index = 0;
    int32_t number = 0;
    // Accepts p and a single character that reads as a number, so p3=7 sets the fourth value to 7.
    if (name.size() != 2 || name[0] != 'p' || !ReadNumber(name.substr(1), index) || !ReadInteger(value, number))
      return false;
    // Queued rather than applied here; index and number are captured by value because they are
    // gone once this handler returns.
    changes.push_back([&service, index, number] { service.SetValue(index, number); });
    return true;
  };
  return ControlFaults<ConfigTimeFault>(query, kNames, 0, service.m_faults, [&service] { service.Clear(); }, position,
                                        error);
}

}  // namespace Qn::Services
