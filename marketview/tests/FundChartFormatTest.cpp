// The chart module's small formatting functions and its no-value tests.
#include "marketview/shared/FundChartFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::MarketView;

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), text.GetLength())); }

TEST(FundChartFormatTest, Dates) {
  // Weekdays from a printed calendar: 2024-03-05 a Tuesday, 2024-03-03 a
  // Sunday, 2000-02-29 a Tuesday, 2023-12-30 a Saturday.
  const struct {
    int32_t date;
    const char* shortText;
    const char* slashText;
    const char* weekdayText;
  } rows[] = {
      {20240305, "24-03-05", "2024/03/05", "2024-03-05 [二]"},
      {20240303, "24-03-03", "2024/03/03", "2024-03-03 [日]"},
      {20000229, "00-02-29", "2000/02/29", "2000-02-29 [二]"},
      {20231230, "23-12-30", "2023/12/30", "2023-12-30 [六]"},
      {19991101, "99-11-01", "1999/11/01", "1999-11-01 [一]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    EXPECT_EQ(Utf8(FormatShortDate(row.date)), row.shortText);
    EXPECT_EQ(Utf8(FormatSlashDate(row.date)), row.slashText);
    EXPECT_EQ(Utf8(FormatDateWithWeekday(row.date)), row.weekdayText);
  }
  // A date that names no day is still printed, with some weekday.
  EXPECT_EQ(Utf8(FormatDateWithWeekday(20241399)).substr(0, 11), "2024-13-99 ");
  EXPECT_EQ(Utf8(FormatDateWithWeekday(0)).substr(0, 9), "0-00-00 [");
}

TEST(FundChartFormatTest, ShareCountsAboveTheirUnitOnly) {
  const struct {
    double value;
    const char* text;
  } rows[] = {
      {987654321, "9.877亿"}, {100000000, "10000.000万"}, {100000001, "1.000亿"}, {23456, "2.346万"},
      {10000, "10000"},       {10000.4, "1.000万"},       {0, "0"},               {-5e8, "-500000000"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(Utf8(FormatShareCount(row.value)), row.text);
  }
}

TEST(FundChartFormatTest, ValuesAndTheSentinel) {
  EXPECT_EQ(Utf8(FormatValue(u"%.4f", kNoValue)), "-");
  EXPECT_EQ(Utf8(FormatValue(u"%.4f", 1.23456)), "1.2346");
  EXPECT_EQ(Utf8(FormatValue(u"%.2f%%", -3.5)), "-3.50%");
  EXPECT_EQ(Utf8(FormatValue(u"%.4f", 0)), "0.0000");

  EXPECT_TRUE(IsNoValue(-DBL_MAX));
  EXPECT_FALSE(IsNoValue(DBL_MAX));
  EXPECT_FALSE(IsNoValue(-FLT_MAX));
  EXPECT_TRUE(IsNearZero(0.00009));
  EXPECT_TRUE(IsNearZero(-0.00009));
  EXPECT_FALSE(IsNearZero(0.0001));
  EXPECT_FALSE(IsNearZero(-0.0001));
}

TEST(FundChartFormatTest, FiguresArithmeticCannotGivePrintAsNoValue) {
  // An annualised return of a fund with too short a history or of a zero
  // period comes out NaN or infinite; printf wrote it "nan%" or "inf%".
  const double figures[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (const double figure : figures) {
    SCOPED_TRACE(figure);
    EXPECT_EQ(Utf8(FormatValue(u"%.2f%%", figure)), "-");
  }
}

}  // namespace
