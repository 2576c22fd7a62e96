// Period performance from the day quote files of both markets, on the
// started data layer: the demo's window of day quotes around the first
// ex-dividend date, with the files of three of its dates served by the test
// (nice prices; the halted stock does not trade on the first day). The
// golden figures come from business/tests/golden_figures.py (periods).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/stat/QnBusiness.h"
#include "business/tests/MessageRecorder.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "platform/base/TextConvert.h"
#include "services/DemoDayQuotes.h"
#include "services/DemoHalts.h"
#include "services/DemoSecurityRecords.h"

namespace {

using Qn::Business::QnBusiness;
using Qn::Services::DayQuote;

using StatWorld::kStock;
// This stock has a quote with open price 0 in the first file and its first trade in the second.
constexpr int kHalted = Qn::Services::kDemoHaltedStock;

// Columns 3 to 15 of the period table.
struct Row {
  // A row is found by adjustment mode and security id together; each mode has one row per
  // security.
  int adjustment, id;
  // Entry i is table column 3 + i. For 1000001 unadjusted, the base 12.5, first open 12.75 and
  // last close 12.25 fill columns 5 to 7, so column 4 is 12.25 - 12.5 = -0.25 and column 3 is
  // -0.25 / 12.5 = -2 percent. The last four entries are averages: 2.5 / 6 = 0.4167 turnover per
  // day, 112750 / 9000 = 12.528 per share, then volume and amount per day.
  double values[13];
};

// golden_figures.py, periods.
const Row kRows[] = {
    {0, 1000001, {-2.0, -0.25, 12.5, 12.75, 12.25, 0.9, 11.275, 2.5, 6, 0.4166666666666667, 12.527777777777779, 0.15, 1.8791666666666667}},
    {0, 1000003, {-4.838709677419355, -0.75, 15.5, 15.25, 14.75, 1.0, 15.0, 2.0, 5, 0.4, 15.0, 0.2, 3.0}},
    {1, 1000001, {1.060964780641371, 0.12860374518556333, 12.121396254814437, 12.363824179910726, 12.25, 0.9, 11.275, 2.5, 6, 0.4166666666666667, 12.527777777777779, 0.15, 1.8791666666666667}},
    {1, 1000003, {-1.9520239786487519, -0.29365576785388386, 15.043655767853885, 14.80101615869495, 14.75, 1.0, 15.0, 2.0, 5, 0.4, 15.0, 0.2, 3.0}},
    {2, 1000001, {1.060964780641371, 0.13262059758017136, 12.5, 12.75, 12.632620597580171, 0.9, 11.275, 2.5, 6, 0.4166666666666667, 12.527777777777779, 0.15, 1.8791666666666667}},
    {2, 1000003, {-4.838709677419355, -0.7727509974564124, 15.970187280765856, 15.712603614947051, 15.197436283309443, 1.0, 15.0, 2.0, 5, 0.4, 15.0, 0.2, 3.0}},
    {3, 1000001, {0.0, 0.25, 12.5, 12.75, 12.75, 0.9, 11.275, 2.5, 6, 0.4166666666666667, 12.527777777777779, 0.15, 1.8791666666666667}},
    {3, 1000003, {1.6666666666666667, -0.25, 15.5, 15.25, 15.25, 1.0, 15.0, 2.0, 5, 0.4, 15.0, 0.2, 3.0}},
};

// Builds one day's record from the fields the tests vary; the running figures are totals up to and
// including that day.
DayQuote Quote(int32_t id, float previous, float open, float close, float adjusted, int32_t days, double volume,
               double amount, double runningVolume, double runningAmount, double runningTurnover, double turnover) {
  // High and low follow from open and close. An open of 0 stands for a day without trade: the high
  // is then the close and the low 0.
  return {id, previous, open, std::max(open, close), open > 0 ? std::min(open, close) : 0, close, adjusted, days,
          volume, amount, runningVolume, runningAmount, 6e8, 1e9, runningTurnover, turnover};
}

// Serves three hand-made day files, runs the period statistic between the first and the last of
// them and compares the table with kRows.
class PeriodsTest : public StatWorldTest {
 protected:
  // The order matters: the base starts the layer that supplies the universe, the files are put in
  // place next, and the statistics object comes last.
  void SetUp() override {
    StatWorldTest::SetUp();
    window = Qn::Services::DemoDayQuoteDates(universe);
    // The tests use indices 0 to 6. Dates 0, 1 and 5 get their files below, the others keep the
    // demo's own.
    window.resize(7);
    // The period's volume is the difference of the running totals plus the first day itself:
    // 108000 - 100000 + 1000 = 9000 shares, shown as 0.9 in ten thousands. Days go the same way:
    // 105 - 100 + 1 = 6.
    ServeQuotes(window[0], {Quote(kStock, 12.5f, 12.75f, 12.75f, 12.75f, 100, 1000, 12750, 100000, 1250000, 20, 0.5),
                            Quote(kHalted, 15.5f, 0, 15.5f, 15.5f, 99, 0, 0, 50000, 750000, 10, 0)});
    // The halted stock resumes here, so its open of 15.25 becomes the period's first price. Volume
    // from this day is 60000 - 53000 + 3000 = 10000, the 1.0 of its golden rows.
    ServeQuotes(window[1], {Quote(kHalted, 15.5f, 15.25f, 15, 15, 100, 3000, 45000, 53000, 795000, 10.5, 0.5)});
    // The adjusted closes drive mode 3: 1000001 stays at 12.75, a change of 0, although its plain
    // close falls to 12.25. The other goes from 15 on its first trading day to 15.25, which is
    // 1.6667 percent.
    ServeQuotes(window[5], {Quote(kStock, 12, 12.125f, 12.25f, 12.75f, 105, 2000, 24500, 108000, 1350000, 22, 0.25),
                            Quote(kHalted, 14.25f, 14.5f, 14.75f, 15.25f, 104, 1000, 14750, 60000, 900000, 12, 0.25)});
    business.emplace();
  }
  // Joins the encoded records without a separator and serves them as the day quote file of that
  // date.
  void ServeQuotes(int32_t date, const std::vector<DayQuote>& quotes) {
    std::string body;
    for (const DayQuote& quote : quotes)
      body += Qn::Services::EncodeDayQuote(quote);
    Serve(Qn::Services::kDayQuoteFolder, date, body);
  }
  // Reads a number in the type its column declares and widens it, so one comparison serves float,
  // integer and double columns.
  static double Cell(Qn::Core::Table_Indicator& table, uint32_t col, uint32_t row) {
    const Qn::Core::tagDataType type = table.GetColType(col);
    if (type == Qn::Core::dtype_float) {
      float value = 0;
      table.GetCell(col, row, value);
      return value;
    }
    if (type == Qn::Core::dtype_int4) {
      int32_t value = 0;
      table.GetCell(col, row, value);
      return value;
    }
    double value = 0;
    table.GetCell(col, row, value);
    return value;
  }

  // The two rows of the adjustment against golden_figures.py's.
  static void ExpectGoldenRows(Qn::Core::Table_Indicator& table, int adjustment) {
    // A fatal assertion leaves just this helper, not the calling test, so a loop over the
    // adjustments goes on with the next one.
    ASSERT_EQ(table.GetColCount(), 16u);
    ASSERT_EQ(table.GetRowCount(), 2u);
    for (const Row& expected : kRows) {
      if (expected.adjustment != adjustment)
        continue;
      // Rows come in ascending id order, which puts kStock first.
      const uint32_t row = expected.id == kStock ? 0 : 1;
      EXPECT_EQ(Cell(table, 0, row), expected.id);
      for (uint32_t i = 0; i < 13; ++i) {
        const double want = expected.values[i];
        // Columns 5 to 7 hold floats.
        const double tolerance = (i >= 2 && i <= 4 ? 1e-6 : 1e-12) * std::max(1.0, std::fabs(want));
        // The tolerance is relative for figures above 1 and absolute below: 12.25 in a float
        // column may be off by 1.225e-5, while 0.15 in a double column may be off by 1e-12.
        EXPECT_NEAR(Cell(table, 3 + i, row), want, tolerance) << expected.id << " column " << 3 + i;
      }
    }
  }

  std::vector<int32_t> window;
  // Records from the creation of the fixture on, so a test that compares the texts also notices a
  // message shown during SetUp.
  MessageRecorder boxes;
  // Made once the layer runs: it looks up the index securities.
  std::optional<QnBusiness> business;
};

TEST_F(PeriodsTest, EachAdjustmentAcrossAnExdividendDayAndAFirstDayWithoutTrade) {
  std::set<int> securities{kStock, kHalted};
  for (int adjustment = 0; adjustment <= 3; ++adjustment) {
    SCOPED_TRACE(adjustment);
    Qn::Core::Table_Indicator table;
    // The last argument chooses the full form, which fills all 16 columns; the adjustment runs
    // through its four modes on the same two securities and dates.
    ASSERT_TRUE(business->BlockCycleRateAdv(securities, window[0], window[5], false, adjustment, table, 0, 0, false));
    ExpectGoldenRows(table, adjustment);
  }
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(PeriodsTest, TheFundStatisticsCycleRateIsTheFullForm) {
  std::set<int> securities{kStock, kHalted};
  // Created inside the test because the data layer runs by then; it goes through its own entry
  // point and must give the same rows as the direct call.
  Qn::Business::VaZero funds;
  Qn::Core::Table_Indicator table;
  ASSERT_TRUE(funds.StatCycleRate(table, securities, window[0], window[5], false, 1));
  ExpectGoldenRows(table, 1);
}

TEST_F(PeriodsTest, TheShortFormFillsTheChangesOnly) {
  // Unsorted and with a duplicate on purpose, since this overload takes a vector, which unlike a
  // set keeps both.
  std::vector<int> securities{kHalted, kStock, kStock};
  Qn::Core::Table_Indicator table;
  ASSERT_TRUE(business->BlockCycleRateAdv(securities, window[0], window[5], false, 0, table, 0, 0, true));
  ASSERT_EQ(table.GetRowCount(), 2u) << "one row per distinct id, ascending";
  EXPECT_EQ(Cell(table, 0, 0), kStock);
  // The same changes as in the full form: -0.25 on 12.5 is -2 percent for kStock, and 14.75 - 15.5
  // is -0.75 for the halted stock.
  EXPECT_NEAR(Cell(table, 3, 0), -2.0, 1e-12);
  EXPECT_NEAR(Cell(table, 4, 1), -0.75, 1e-12);
  EXPECT_EQ(Cell(table, 7, 0), 0) << "no end price in the short form";
}

TEST_F(PeriodsTest, AStartOnAWeekendTakesTheNextTradeDay) {
  // The first calendar day of the window that is no trade day, and the trade day after it.
  int32_t weekend = 0, next = 0;
  for (size_t i = 1; i < 7 && !weekend; ++i) {
    // Dates are numbers like 20240105, so adding 1 is valid just inside a month. From the 28th on
    // the step could leave the month, and such dates are passed over.
    const int32_t day = window[i - 1] % 100 < 28 ? window[i - 1] + 1 : 0;
    // If the day after one trade day is not the next trade day, it lies in a gap and the following
    // window entry is where the period must begin.
    if (day && day != window[i]) {
      weekend = day;
      next = window[i];
    }
  }
  // Stops here if the window has no usable gap; otherwise the call would start from date 0.
  ASSERT_NE(weekend, 0);
  std::set<int> securities{kStock};
  Qn::Core::Table_Indicator table;
  ASSERT_TRUE(business->BlockCycleRateAdv(securities, weekend, window[6], false, 0, table, 0, 0, false));
  ASSERT_EQ(table.GetRowCount(), 1u);
  // The expected base comes from the demo's own quotes, not from those built in SetUp. A change to
  // the window or the served dates must keep both in agreement for this day, with kStock as its
  // first quote.
  const auto quotes = Qn::Services::DemoDayQuotes(universe).at(next);
  EXPECT_FLOAT_EQ(static_cast<float>(Cell(table, 5, 0)), quotes[0].previousClose) << "the base of the next trade day";
}

TEST_F(PeriodsTest, BadInputIsRefusedWithItsMessage) {
  // The second id belongs to no security. It does not disturb the refusals and matters for the
  // last call, where it must add no row.
  std::set<int> none, securities{kStock, 4999998};
  Qn::Core::Table_Indicator table;
  EXPECT_FALSE(business->BlockCycleRateAdv(none, window[0], window[5], false, 0, table, 0, 0, false));
  EXPECT_EQ(table.GetColCount(), 16u) << "the columns are built first";
  // Start and end are swapped while the sample is good, so the date order is what gets refused.
  EXPECT_FALSE(business->BlockCycleRateAdv(securities, window[5], window[0], false, 0, table, 0, 0, false));
  EXPECT_FALSE(business->BlockCycleRateAdv(securities, 20190101, 20190110, false, 0, table, 0, 0, false))
      << "before the calendar: the first day's file is missing";
  // One message per refused call, in the order of the calls above.
  const std::vector<std::string> expected = {"样本不能为空！", "终止日期应该大于等于起始日期！",
                                             "加载起始日期的数据失败[文件不存在或者数据格式错误]！"};
  EXPECT_EQ(boxes.texts, expected);
  ASSERT_TRUE(business->BlockCycleRateAdv(securities, window[0], window[5], false, 0, table, 0, 0, false));
  EXPECT_EQ(table.GetRowCount(), 1u) << "an unknown id adds no row";
}

}  // namespace
