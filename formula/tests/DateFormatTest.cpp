// Dates written as yyyymmdd integers, reals and COleDateTime values in the
// four layouts, the Chinese numerals included.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "formula/format/DateFormat.h"
#include "platform/base/TextConvert.h"

namespace {

std::string DateFormatTestText(const CString& text) { return ToUtf8(text.View()); }

TEST(DateFormatTest, IntegersByLayout) {
  struct Case {
    int layout;
    const char16_t* separator;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {1, u"/", 20240105, "2024/01/05"},
      {1, u"/", 19000101, "1900/01/01"},
      {1, u"/", 19000100, ""},  // below the first date
      {1, u"/", -5, ""},
      {1, u"/", 20241301, "-"},  // month 13
      {1, u"/", 20230229, "-"},
      {1, u"/", INT_MAX, "-"},
      {1, u"-", 20240105, "2024-01-05"},
      {1, u"", 20240105, "20240105"},
      {0, u"/", 20240105, "20240105"},
      {2, u"/", 20240105, "2024年1月5日"},
      {3, u"/", 20240105, "二○二四年一月五日"},
      {3, u"/", 20081231, "二○○八年十二月三十一日"},
      {3, u"/", 20240211, "二○二四年二月十一日"},
      {3, u"/", 19991020, "一九九九年十月二十日"},
      {3, u"/", 20241130, "二○二四年十一月三十日"},
      {3, u"/", 20240229, "二○二四年二月二十九日"},
      {3, u"/", 20241301, "-"},
      {7, u"/", 20240105, ""},  // no such layout
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << " " << c.value);
    const DateFormat format(static_cast<DateFormat::tagDateFormatEnum>(c.layout), c.separator);
    EXPECT_EQ(DateFormatTestText(format.GetFormatString(c.value)), c.text);
  }
}

TEST(DateFormatTest, RealsAndDateValues) {
  const DateFormat format(DateFormat::kLayoutSeparated, u"/");
  const std::pair<double, const char*> reals[] = {
      {20240105.9, "2024/01/05"}, {NAN, ""}, {1e12, "-"}, {-1e12, ""}, {19000100.9, ""}};
  for (const auto& [value, text] : reals) {
    SCOPED_TRACE(value);
    EXPECT_EQ(DateFormatTestText(format.GetFormatString(value)), text);
  }

  EXPECT_EQ(DateFormatTestText(format.GetFormatString(COleDateTime(2024, 1, 5, 23, 59, 0))), "2024/01/05");
  EXPECT_EQ(DateFormatTestText(format.GetFormatString(COleDateTime(987, 6, 1, 0, 0, 0))), "987/06/01");
  EXPECT_EQ(DateFormatTestText(format.GetFormatString(COleDateTime(2024, 2, 30, 0, 0, 0))), "-");
  COleDateTime null(2024, 1, 5, 0, 0, 0);
  null.SetStatus(COleDateTime::null);
  EXPECT_EQ(DateFormatTestText(format.GetFormatString(null)), "-");
  const DateFormat chinese(DateFormat::kLayoutChineseNumerals, u"");
  EXPECT_EQ(DateFormatTestText(chinese.GetFormatString(COleDateTime(987, 6, 1, 0, 0, 0))), "○九八七年六月一日");
}

class DateFormatProbe : public DateFormat {
 public:
  DateFormatProbe() = default;
  using DateFormat::chinese_day;
  using DateFormat::chinese_month;
};

TEST(DateFormatTest, DefaultLayoutAndNumeralEdges) {
  EXPECT_EQ(DateFormatTestText(DateFormatProbe().GetFormatString(20240105)), "2024-01-05");
  const std::pair<int, const char*> months[] = {{9, "九月"}, {10, "十月"}, {12, "十二月"}, {13, ""}, {-1, ""}};
  for (const auto& [month, text] : months) {
    SCOPED_TRACE(month);
    EXPECT_EQ(DateFormatTestText(DateFormatProbe::chinese_month(month)), text);
  }
  const std::pair<int, const char*> days[] = {{10, "十日"},     {19, "十九日"}, {20, "二十日"},
                                              {31, "三十一日"}, {32, ""},       {-1, ""}};
  for (const auto& [day, text] : days) {
    SCOPED_TRACE(day);
    EXPECT_EQ(DateFormatTestText(DateFormatProbe::chinese_day(day)), text);
  }
}

}  // namespace
