// Distribution adjustment: the backward and forward walks over the factors,
// and the factors and notes taken from a security's ex-dividend records.
#include "marketview/shared/FundAdjustment.h"

#include <gtest/gtest.h>

#include <vector>

#include "marketview/shared/FundChartFormat.h"

namespace {

using namespace Qn::MarketView;

// With a value of 1 at every date, the adjusted value is the multiplier itself and can be compared
// directly with products of factors.
std::vector<NavPoint> OnesOn(const std::vector<int32_t>& dates) {
  std::vector<NavPoint> points;
  for (const int32_t date : dates) points.push_back({date, 1.0});
  return points;
}

std::vector<double> ValuesOf(const std::vector<NavPoint>& points) {
  std::vector<double> values;
  for (const NavPoint& point : points) values.push_back(point.value);
  return values;
}

// In the three-factor rows, backward gives 2 * 3 = 6 on 20240108 and reaches 6 * 5 = 30 only on
// 20240109. Forward divides 20240104 by 3 * 5 = 15, not by 30. With factors among the points, a
// factor counts from its own date: backward, 20240103 is already 2, and forward, 20240106 is
// already 1.
TEST(FundAdjustmentTest, WalksTakeInAtMostOneFactorPerPoint) {
  // Expected figures by hand from the walks' rules. A full adjustment would
  // give 20240108 the product of every factor before it; the walks take in
  // one factor per point, so the third factor of the last rows reaches
  // 20240108 one point late backward, and 20240104 never forward.
  const struct {
    const char* what;
    int mode;
    std::vector<AdjustFactor> factors;
    std::vector<int32_t> dates;
    // One value for each entry of dates, in the same order.
    std::vector<double> expected;
  } rows[] = {
      {"one factor, backward", kAdjustBackward, {{20240105, 2}}, {20240104, 20240105, 20240108}, {1, 2, 2}},
      {"one factor, forward", kAdjustForward, {{20240105, 2}}, {20240104, 20240105, 20240108}, {0.5, 1, 1}},
      {"no adjustment", kAdjustNone, {{20240105, 2}}, {20240104, 20240105}, {1, 1}},
      {"no factors", kAdjustBackward, {}, {20240104, 20240105}, {1, 1}},
      {"two factors between two points, backward", kAdjustBackward, {{20240105, 2}, {20240106, 3}},
       {20240104, 20240108, 20240109}, {1, 6, 6}},
      {"two factors between two points, forward", kAdjustForward, {{20240105, 2}, {20240106, 3}},
       {20240104, 20240108, 20240109}, {1.0 / 6, 1, 1}},
      {"three factors between two points, backward", kAdjustBackward, {{20240105, 2}, {20240106, 3}, {20240107, 5}},
       {20240104, 20240108, 20240109}, {1, 6, 30}},
      {"three factors between two points, forward", kAdjustForward, {{20240105, 2}, {20240106, 3}, {20240107, 5}},
       {20240104, 20240108, 20240109}, {1.0 / 15, 1, 1}},
      {"factors among the points, backward", kAdjustBackward, {{20240103, 2}, {20240106, 3}},
       {20240102, 20240103, 20240104, 20240106, 20240108}, {1, 2, 2, 6, 6}},
      {"factors among the points, forward", kAdjustForward, {{20240103, 2}, {20240106, 3}},
       {20240102, 20240103, 20240104, 20240106, 20240108}, {1.0 / 6, 1.0 / 3, 1.0 / 3, 1, 1}},
      {"points past the end marker, backward", kAdjustBackward, {{20240105, 2}}, {20240104, 21001231, 21001232},
       {1, 2, 2}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<NavPoint> points = OnesOn(row.dates);
    // The points are adjusted in place; their number and their dates must come out unchanged,
    // which the checks below confirm.
    ApplyAdjustment(row.mode, points, row.factors);
    const std::vector<double> values = ValuesOf(points);
    ASSERT_EQ(values.size(), row.expected.size());
    for (size_t i = 0; i < values.size(); ++i) {
      // EXPECT_DOUBLE_EQ allows a few units in the last place, so 1.0 / 6 matches whether the walk
      // divides once or in two steps.
      EXPECT_DOUBLE_EQ(values[i], row.expected[i]) << "point " << row.dates[i];
      EXPECT_EQ(points[i].date, row.dates[i]);
    }
  }
}

TEST(FundAdjustmentTest, FactorsAndNotesUpToToday) {
  // Each item is date, first value, second value, mark and hint, and a factor is the first value
  // over the second.
  const std::vector<ExdividendItem> list = {
      {-1, 2, 1, 0, u"negative date"}, {0, 3, 1, 0, u"dated 0"},   {20240105, 10, 8, 1, u"每10份派2.49元"},
      {20240106, 5, 0, 0, u"no second value"}, {20240107, 5, kNoValue, 0, u"a missing second value"},
      {20240108, 0, 4, 0, u"no first value"},
      {20240110, 9, 3, 0, u"today"}, {20240111, 4, 2, 0, u"after today"},  // the walk stops here
      {20240109, 6, 2, 0, u"dated before today but after the stop"},
  };
  std::vector<AdjustFactor> factors;
  BuildAdjustFactors(factors, list, 20240110);
  // The factors are 3 / 1 = 3, 10 / 8 = 1.25 and 9 / 3 = 3, so date 0 counts and so does today.
  // The record of 20240109 would give 6 / 2 = 3 but comes after the one that stops the walk; a
  // filter by date alone would let it in.
  const std::vector<AdjustFactor> expected = {{0, 3}, {20240105, 1.25}, {20240110, 3}};
  ASSERT_EQ(factors.size(), expected.size());
  for (size_t i = 0; i < factors.size(); ++i) {
    EXPECT_EQ(factors[i].date, expected[i].date);
    EXPECT_DOUBLE_EQ(factors[i].factor, expected[i].factor);
  }

  std::vector<DividendNote> notes;
  BuildDividendNotes(notes, list, 20240110);
  // Notes need no usable values, so 20240106 to 20240108 appear here though they gave no factor.
  // Of nine records, three drop out: the one with a negative date, the one after today and the one
  // behind it.
  const std::vector<int32_t> noteDates = {0, 20240105, 20240106, 20240107, 20240108, 20240110};
  ASSERT_EQ(notes.size(), noteDates.size());
  for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i].date, noteDates[i]);
  EXPECT_EQ(notes[1].text, CString(u"每10份派2.49元"));

  // The vector still holds three factors from the first call; a size of 1 shows that the function
  // replaces its output and does not append. The walk now stops at 20240105, already past the
  // given day.
  BuildAdjustFactors(factors, list, 20231231);
  EXPECT_EQ(factors.size(), 1u) << "only the record dated 0";
  // An empty list must also clear what the previous call left behind.
  BuildAdjustFactors(factors, {}, 20240110);
  EXPECT_TRUE(factors.empty());
}

}  // namespace
