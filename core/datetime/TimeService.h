#pragma once
// A clock object over the current local date-time. The diagnosis setters are
// placeholders: they accept their argument and change nothing.
#include "core/datetime/DateTime.h"

namespace MorLib {

class TimeService {
 public:
  DateTime GetTime() const { return DateTime::getCurrentTime(); }
  void SetDiagnoseMode(bool) {}
  void SetDiagnoseTime(const DateTime&) {}
};

}  // namespace MorLib
