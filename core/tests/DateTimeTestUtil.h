#pragma once
// Checks shared by the date-time tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/base/Exception.h"
#include "core/datetime/DateTime.h"

namespace MorLib::Testing {

// "hours microseconds", the stored form.
inline std::string Stored(const DateTime& time) {
  std::ostringstream out;
  out << time;
  return out.str();
}

inline DateTime FromStored(const std::string& stored) {
  DateTime time;
  std::istringstream(stored) >> time;
  return time;
}

inline std::string Fields(const DateTime& time) {
  int year;
  unsigned short month, day, hour, minute, second, millisecond, microsecond;
  time.GetDateTime(year, month, day, hour, minute, second, millisecond, microsecond);
  char text[64];
  snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d.%03d%03d", year, month, day, hour, minute, second,
           millisecond, microsecond);
  return text;
}

// Runs an operation that must throw the library exception with the text and
// leave the value as it was.
template <class T, class Operation>
void ExpectOverflow(T value, Operation operation, const char16_t* text) {
  const T before = value;
  try {
    operation(value);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.GetOriginalErrorString(), text);
  }
  EXPECT_TRUE(value == before);
}

}  // namespace MorLib::Testing
