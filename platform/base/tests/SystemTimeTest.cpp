#include "platform/base/SystemTime.h"

#include <gtest/gtest.h>

namespace {

struct KnownTime {
  SYSTEMTIME time;
  ULONGLONG ticks;
};

const KnownTime kKnownTimes[] = {
    {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
    {{1970, 1, 4, 1, 0, 0, 0, 0}, 116444736000000000ULL},
    {{2000, 2, 2, 29, 23, 59, 59, 999}, 125963423999990000ULL},
    {{2013, 1, 6, 5, 9, 7, 3, 4}, 130018504230040000ULL},
    {{9999, 12, 5, 31, 23, 59, 59, 999}, 2650467743999990000ULL},
};

TEST(SystemTimeTest, ConvertsBothWays) {
  for (const KnownTime& c : kKnownTimes) {
    SCOPED_TRACE(c.ticks);
    FILETIME fileTime;
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &fileTime));
    EXPECT_EQ(FileTimeTicks(fileTime), c.ticks);

    SYSTEMTIME back;
    ASSERT_TRUE(FileTimeToSystemTime(&fileTime, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDayOfWeek, c.time.wDayOfWeek);
    EXPECT_EQ(back.wDay, c.time.wDay);
    EXPECT_EQ(back.wHour, c.time.wHour);
    EXPECT_EQ(back.wMinute, c.time.wMinute);
    EXPECT_EQ(back.wSecond, c.time.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
  }
}

TEST(SystemTimeTest, RejectsWhatItCannotHold) {
  const SYSTEMTIME bad[] = {
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2013, 13, 0, 1, 0, 0, 0, 0}, {2013, 2, 0, 29, 0, 0, 0, 0},
      {2013, 1, 0, 1, 24, 0, 0, 0},  {2013, 1, 0, 1, 0, 60, 0, 0}, {2013, 1, 0, 1, 0, 0, 0, 1000},
      {10000, 1, 0, 1, 0, 0, 0, 0},
  };
  for (const SYSTEMTIME& time : bad) {
    SCOPED_TRACE(time.wYear * 10000 + time.wMonth * 100 + time.wDay);
    FILETIME fileTime{7, 7};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &fileTime));
    EXPECT_EQ(FileTimeTicks(fileTime), FileTimeTicks({7, 7}));
  }
  const FILETIME after9999 = MakeFileTime(2650467744000000000ULL);
  SYSTEMTIME time;
  EXPECT_FALSE(FileTimeToSystemTime(&after9999, &time));
}

}  // namespace
