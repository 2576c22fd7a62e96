#pragma once
// The local time of a day (yyyymmdd) at an hour, for a SimulatedClock.
#include "platform/base/SystemTime.h"

inline SYSTEMTIME LocalTimeOf(int date, int hour = 10) {
  return {static_cast<WORD>(date / 10000), static_cast<WORD>(date / 100 % 100), 0, static_cast<WORD>(date % 100),
          static_cast<WORD>(hour), 0, 0, 0};
}
