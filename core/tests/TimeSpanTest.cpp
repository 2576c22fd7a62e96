/*
 * Checks a signed time span: splitting it into parts, totals, arithmetic, limits and conversion to
 * and from the MFC span types. Parts given to the constructor may exceed their usual range or be
 * negative, and are normalized with carries. The limits differ by route: setting parts or adding
 * spans throws past a day limit, whereas some conversions clamp to the 32-bit range.
 */
#include "core/datetime/TimeSpan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/tests/DateTimeTestUtil.h"

using MorLib::TimeSpan;
using namespace MorLib::Testing;

namespace {

using SpanParts = std::array<int, 6>;

// With floor false the parts share the sign of the span; with floor true only the days can be
// negative and the rest count forward from them.
SpanParts PartsOf(const TimeSpan& span, bool floor) {
  SpanParts p;
  span.GetSpanTime(p[0], p[1], p[2], p[3], p[4], p[5], floor);
  return p;
}

TEST(TimeSpanTest, SetAndGetParts) {
  struct Case {
    SpanParts set;
    SpanParts truncated, floored;
  };
  // Carries run upward from the microseconds: 2500 us is 2 ms 500 us, 1502 ms is 1 s 502 ms, 76 s
  // is 1 min 16 s, and 91 min is 1 h 31 min. For -90 s, truncation gives -1 min -30 s, while
  // flooring gives -1 day plus 23:58:30.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, -1}, {0, 0, 0, 0, 0, -1}, {-1, 23, 59, 59, 999, 999}},
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {{0, 0, 90, 75, 1500, 2500}, {0, 1, 31, 16, 502, 500}, {0, 1, 31, 16, 502, 500}},
      {{-1, -2, 0, 0, 0, 0}, {-1, -2, 0, 0, 0, 0}, {-2, 22, 0, 0, 0, 0}},
      {{0, 0, 0, -90, 0, 0}, {0, 0, -1, -30, 0, 0}, {-1, 23, 58, 30, 0, 0}},
  };
  for (const Case& c : cases) {
    const TimeSpan span(c.set[0], c.set[1], c.set[2], c.set[3], c.set[4], c.set[5]);
    EXPECT_EQ(PartsOf(span, false), c.truncated);
    EXPECT_EQ(PartsOf(span, true), c.floored);
  }
}

TEST(TimeSpanTest, TotalsInEachUnit) {
  const TimeSpan day(1, 0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(day.GetTotalDays(), 1);
  EXPECT_DOUBLE_EQ(day.GetTotalHours(), 24);
  EXPECT_DOUBLE_EQ(day.GetTotalMinutes(), 1440);
  EXPECT_DOUBLE_EQ(day.GetTotalSeconds(), 86400);
  EXPECT_DOUBLE_EQ(day.GetTotalMilliSeconds(), 86'400'000);
  EXPECT_DOUBLE_EQ(day.GetTotalMicroSeconds(), 86'400'000'000);

  const TimeSpan small(0, 0, 0, 0, 1, 1500);
  EXPECT_DOUBLE_EQ(small.GetTotalMilliSeconds(), 2);  // whole milliseconds of the hour part
  EXPECT_DOUBLE_EQ(small.GetTotalMicroSeconds(), 2500);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 0, 0, 0, 0, -1).GetTotalMicroSeconds(), -1);
}

TEST(TimeSpanTest, NegationAndSums) {
  const TimeSpan a(0, 1, 30, 0, 0, 0);
  const TimeSpan b(0, 0, 45, 0, 0, 1);
  EXPECT_EQ(-(-a), a);
  EXPECT_EQ(-b + b, TimeSpan());
  EXPECT_EQ(a + b, TimeSpan(0, 2, 15, 0, 0, 1));
  EXPECT_EQ(a - b, TimeSpan(0, 0, 44, 59, 999, 999));
  EXPECT_EQ(b - a, -TimeSpan(0, 0, 44, 59, 999, 999));
  TimeSpan c = a;
  c -= a;
  EXPECT_EQ(c, TimeSpan());
  EXPECT_LT(-a, b);

  // The smallest hours have no negation: they give the largest.
  const TimeSpan smallest = TimeSpan(CTimeSpan(int64_t{std::numeric_limits<int32_t>::min()} * 3600));
  // Negating -2147483648 hours would need 2147483648, one more than a 32-bit int holds.
  EXPECT_DOUBLE_EQ((-smallest).GetTotalHours(), std::numeric_limits<int32_t>::max());
}

TEST(TimeSpanTest, OverflowThrowsAndKeepsTheValue) {
  const TimeSpan start(1, 2, 3, 4, 5, 6);
  const char16_t* kOverflow = u"MorLib::TimeSpan Overflow";
  ExpectOverflow(
      start, [](TimeSpan& s) { s.SetSpanTime(89'425'001, 0, 0, 0, 0, 0); }, kOverflow);
  // The limit applies to the normalized sum, not to the days argument alone: 24 hours, or -1440
  // minutes below, add the one day that is too many.
  ExpectOverflow(
      start, [](TimeSpan& s) { s.SetSpanTime(89'425'000, 24, 0, 0, 0, 0); }, kOverflow);
  ExpectOverflow(
      start, [](TimeSpan& s) { s.SetSpanTime(-89'425'000, 0, -1440, 0, 0, 0); }, kOverflow);
  ExpectOverflow(
      start, [](TimeSpan& s) { s += TimeSpan(89'425'000, 0, 0, 0, 0, 0); }, kOverflow);
  ExpectOverflow(
      start, [](TimeSpan& s) { s -= TimeSpan(-89'425'000, 0, 0, 0, 0, 0); }, kOverflow);
  EXPECT_NO_THROW(TimeSpan(89'425'000, 0, 0, 0, 0, 0));
}

TEST(TimeSpanTest, ConvertsToAndFromCTimeSpan) {
  EXPECT_EQ(TimeSpan(CTimeSpan(-1)), TimeSpan(0, 0, 0, -1, 0, 0));
  EXPECT_EQ(TimeSpan(CTimeSpan(90061)), TimeSpan(1, 1, 1, 1, 0, 0));
  EXPECT_EQ(static_cast<CTimeSpan>(TimeSpan(1, 1, 1, 1, 999, 0)).GetTotalSeconds(), 90061);
  // Fractions of a second are cut toward zero, so -1.5 s gives -1, not -2.
  EXPECT_EQ(static_cast<CTimeSpan>(TimeSpan(0, 0, 0, -1, -500, 0)).GetTotalSeconds(), -1);
  // 80,000,000 days fit in a TimeSpan but are about 6.9e12 seconds, so the converted value stops
  // at the 32-bit limit instead of throwing.
  EXPECT_EQ(static_cast<CTimeSpan>(TimeSpan(80'000'000, 0, 0, 0, 0, 0)).GetTotalSeconds(),
            std::numeric_limits<int32_t>::max());
  EXPECT_EQ(static_cast<CTimeSpan>(TimeSpan(-80'000'000, 0, 0, 0, 0, 0)).GetTotalSeconds(),
            std::numeric_limits<int32_t>::min());
  // This is 2^31 hours, one above the largest hour count. This direction throws, and with the
  // DateTime message.
  ExpectOverflow(
      TimeSpan(), [](TimeSpan& s) { s = CTimeSpan(int64_t{std::numeric_limits<int32_t>::max()} * 3600 + 3600); },
      u"MorLib::DateTime Overflow");
}

TEST(TimeSpanTest, ConvertsToAndFromOleSpans) {
  EXPECT_DOUBLE_EQ(static_cast<COleDateTimeSpan>(TimeSpan(1, 12, 0, 0, 0, 0)).GetTotalDays(), 1.5);
  EXPECT_EQ(TimeSpan(COleDateTimeSpan(1.5)), TimeSpan(1, 12, 0, 0, 0, 0));
  EXPECT_EQ(TimeSpan(COleDateTimeSpan(-0.25)), TimeSpan(0, -6, 0, 0, 0, 0));

  COleDateTimeSpan invalid(3.0);
  invalid.SetStatus(COleDateTimeSpan::invalid);
  EXPECT_EQ(TimeSpan(invalid), TimeSpan());
  EXPECT_EQ(TimeSpan(COleDateTimeSpan(std::nan(""))), TimeSpan());
  // 1e9 days are 2.4e10 hours, so OLE spans clamp to the hour range, while invalid status and NaN
  // give a zero span.
  EXPECT_DOUBLE_EQ(TimeSpan(COleDateTimeSpan(1e9)).GetTotalHours(), std::numeric_limits<int32_t>::max());
  EXPECT_DOUBLE_EQ(TimeSpan(COleDateTimeSpan(-1e9)).GetTotalHours(), std::numeric_limits<int32_t>::min());
}

}  // namespace
