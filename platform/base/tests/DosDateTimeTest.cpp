#include "platform/base/DosDateTime.h"

#include <gtest/gtest.h>

#include "platform/base/SimulatedClock.h"

namespace {

FILETIME FileTimeOf(SYSTEMTIME time) {
  FILETIME file;
  EXPECT_TRUE(SystemTimeToFileTime(&time, &file));
  return file;
}

TEST(DosDateTimeTest, LocalTimeByTheClocksZone) {
  const SimulatedClock clock({2024, 1, 0, 1, 0, 0, 0, 0}, {-480, u"CST"});
  const FILETIME utc = FileTimeOf({2024, 3, 0, 15, 20, 30, 11, 0});
  FILETIME local;
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(FileTimeTicks(local), FileTimeTicks(FileTimeOf({2024, 3, 0, 16, 4, 30, 11, 0})));
}

TEST(DosDateTimeTest, DosFieldsAndTheirYears) {
  struct Case {
    SYSTEMTIME time;
    bool ok;
    WORD date, time16;
  };
  const Case cases[] = {
      {{2024, 3, 0, 15, 12, 0, 11, 0}, true, (44 << 9) | (3 << 5) | 15, (12 << 11) | 5},
      {{1980, 1, 0, 1, 0, 0, 0, 0}, true, (1 << 5) | 1, 0},
      {{2107, 12, 0, 31, 23, 59, 59, 0}, true, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
      {{1979, 12, 0, 31, 23, 59, 59, 0}, false, 0, 0},
      {{2108, 1, 0, 1, 0, 0, 0, 0}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.wYear);
    const FILETIME file = FileTimeOf(c.time);
    WORD date = 0, time = 0;
    EXPECT_EQ(FileTimeToDosDateTime(&file, &date, &time) != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(date, c.date);
      EXPECT_EQ(time, c.time16);
    }
  }
}

}  // namespace
