#pragma once
// An accumulating interval timer over the performance counter, in
// milliseconds. One timekeeper belongs to one thread at a time.
#include <cstdint>

#include "platform/base/Clock.h"

namespace MorLib {

class TimeKeeper {
 public:
  explicit TimeKeeper(bool start = true);
  TimeKeeper(const TimeKeeper&) = default;
  TimeKeeper& operator=(const TimeKeeper&) = default;

  // False when the machine has no performance counter; then every
  // timekeeper keeps a record of 0.
  static bool IsValid() { return _bInited; }

  void Start();
  // Adds the time since the last Start to the record and ends the interval,
  // so that a second Stop adds nothing.
  void Stop();
  double GetRecord() const { return m_record; }

 protected:
  static bool Initialize();

 private:
  static LARGE_INTEGER _TimerFrequency;
  static bool _bInited;

  double m_record = 0.0;     // milliseconds
  int64_t m_startCount = 0;  // 0: not started
};

}  // namespace MorLib
