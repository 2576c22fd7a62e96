#pragma once
// The configuration-package service: reads the configuration time that the
// update service publishes at its address once at start, and then, once a
// day after 08:25:00 local time, again; when the value at position 1 or 2
// differs from the start's it raises EVT_CONFIG_PACKAGE_CHANGED. It
// downloads no package itself. The start's values are never replaced, so a
// change is announced every day until the program restarts.
#include <cstdint>
#include <string_view>

#include "driver/engine/ConfigTime.h"
#include "driver/engine/TimerMission.h"
#include "platform/base/CString.h"

namespace Qn::Drive::Engine::FileSvr {

// Raised with sub id 0, value 0 and extra 0.
constexpr uint32_t EVT_CONFIG_PACKAGE_CHANGED = 200;

class ConfigZipSvr {
 public:
  static constexpr int32_t kMissionPeriod = 180;  // seconds between daily checks
  static constexpr int32_t kGateTime = 82500;     // hhmmss from which the day's comparison is due
  static constexpr int kRequestTimeoutMs = 10000;
  static constexpr size_t kBodyLimit = 190;       // a body this long or longer is refused

  // The process-wide service, never destroyed (its timer mission keeps a pointer to it).
  static ConfigZipSvr& GetInstance();

  ConfigZipSvr() = default;
  ConfigZipSvr(const ConfigZipSvr&) = delete;
  ConfigZipSvr& operator=(const ConfigZipSvr&) = delete;

  // Keeps the address, reads the reference values (zeros when that fails,
  // logged), marks the day checked when it is 08:25 or later, and registers
  // the daily check to run at the next tick (once per missions list). Always true.
  bool Start(const WCHAR* address, TimerMissions& missions);
  // The same with the UpdateUrl entry of the configuration table.
  bool Start(TimerMissions& missions);

  // The timer's run: from 08:25 on, once a day, compares positions 1 and 2
  // of a fresh read with the reference; before 08:25 it opens the next day's
  // gate. A failed read is logged and tried again at the next run.
  void CheckOnTimer();

  const ConfigTimeValues& ReferenceValues() const { return m_reference; }

 private:
  static void OnTimer(void* service);
  // Whether the day's comparison is due now.
  bool GateOpen();
  // The published values; false (values all 0) when the request, the body
  // or the text fails.
  bool ReadValues(ConfigTimeValues& values) const;

  CString m_address;
  ConfigTimeValues m_reference{};
  int32_t m_checkedToday = 0;
};

}  // namespace Qn::Drive::Engine::FileSvr
