#pragma once
// A line of the data layer in the program's log.
#include "driver/io/CLog.h"

namespace Qn::Data {

template <class... Args>
void Log(const char16_t* format, const Args&... args) {
  Drive::IO::CLog::Write(format, args...);
}

}  // namespace Qn::Data
