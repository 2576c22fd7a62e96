// The NAV growth pages on the demo universe: growth over the standard
// periods from the global growth records, and beside it the NAVs of the
// closed-end and open-end two-day files, demo or served where a case needs
// its own dates. Expected figures are the generator's records.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TwoDayNavRecords.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/TextConvert.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundRecords.h"

namespace {

using Qn::Core::IsNoValue;
using Qn::Core::Table_Display;
using Qn::Services::EncodeTwoDayNavFile;
using Qn::Services::TwoDayLayout;
using Qn::Services::TwoDayNav;
using Qn::Services::kCloseWeeklyNavFileId;
using Qn::Services::kOpenNavFileId;
using Qn::Services::kTwoDayNavFolder;

using StatWorld::kOpenFund;
using StatWorld::kMoneyFund;
using StatWorld::kClosedFund;
using StatWorld::kStock;
using StatWorld::kUnknown;

// Checks three pages that show a fund's growth over the standard periods: one for securities of
// whatever kind, one for closed-end and one for open-end funds. The growth comes from the growth
// records, while the last two pages add a unit and an accumulated NAV from a two-day file. The
// tests serve such files with chosen dates, or broken ones, to show which day's NAV is picked and
// that growth stays when the NAV is missing. A file has to be served before the page call that
// reads it.
std::vector<std::string> Utf8Titles(const Table_Display& table) {
  std::vector<std::string> titles;
  for (uint32_t col = 0; col < table.GetColCount(); ++col)
    titles.push_back(ToUtf8(table.GetTitle(col).GetString()));
  return titles;
}

class NavGrowthPagesTest : public StatWorldTest {
 protected:
  // The object looks up the calendar's index securities when made: after the layer starts.
  void SetUp() override {
    StatWorldTest::SetUp();
    fund.emplace();
  }
  int32_t Last() const { return universe.tradeDates.back(); }
  // Growth from period `first` on, in the columns from `col` on.
  void ExpectGrowth(uint32_t row, uint32_t col, int32_t id, size_t first) {
    // The demo's growth record of the fund, last day first.
    const auto growth = Qn::Services::DemoNavRaiseRates(universe, id);
    // Period and column advance together. The general page starts with period 0 in column 4 and
    // the open-end page with period 0 in column 5; the closed-end page has no one-day column and
    // starts with period 1 in column 5. The figures reach the cells unchanged, so the comparison
    // is exact.
    for (size_t period = first; period < growth.size(); ++period, ++col)
      EXPECT_EQ(Cell<double>(table, col, row), growth[period]) << "column " << col;
  }
  void ExpectNoGrowth(uint32_t row, uint32_t col, uint32_t end) {
    for (; col < end; ++col)
      EXPECT_TRUE(IsNoValue(Cell<double>(table, col, row))) << "column " << col;
  }
  // Fits the closed-end and open-end pages; on the general page column 3 is the date and growth
  // starts in column 4.
  void ExpectNavs(uint32_t row, float unit, double accumulated) {
    EXPECT_EQ(Cell<float>(table, 3, row), unit);
    EXPECT_EQ(Cell<double>(table, 4, row), accumulated);
  }
  void ExpectNoNavs(uint32_t row) {
    EXPECT_TRUE(IsNoValue(Cell<float>(table, 3, row)));
    EXPECT_TRUE(IsNoValue(Cell<double>(table, 4, row)));
  }
  // Takes the dates as they are, so a test can use days outside the demo's calendar.
  void ServeFile(int32_t fileId, int32_t firstDate, int32_t secondDate, std::vector<TwoDayNav> records,
                 TwoDayLayout layout) {
    Serve(kTwoDayNavFolder, fileId, EncodeTwoDayNavFile({firstDate, secondDate, std::move(records)}, layout));
  }

  // Optional so that its construction can wait for SetUp; a plain member would be made together
  // with the fixture, before SetUp runs.
  std::optional<Qn::Business::VaZero> fund;
  Table_Display table;
};

TEST_F(NavGrowthPagesTest, GrowthOfEveryKnownSecurity) {
  std::vector<int> none;
  // An empty list succeeds here and still sets up the titles, whereas the open-end page returns
  // false for one and leaves no columns.
  ASSERT_TRUE(fund->GetFundNavRaise(none, 0, table, false));
  EXPECT_EQ(Utf8Titles(table), (std::vector<std::string>{"", "名称", "代码", "日期", "最近日净值增长率",
                                                     "最近一周净值增长率", "最近一个月净值增长率",
                                                     "最近三个月净值增长率", "最近六个月净值增长率",
                                                     "最近一年净值增长率", "最近二年净值增长率",
                                                     "今年以来净值增长率", "设立以来净值增长率"}));
  EXPECT_EQ(table.GetRowCount(), 0u) << "an empty list is a page without rows";
  EXPECT_EQ(table.GetFormatStyle(3), Qn::Core::FORMAT_STYLE_DATE);

  const int32_t requested = universe.tradeDates[20];
  std::vector<int> ids{kOpenFund, kUnknown, kStock, kClosedFund};
  ASSERT_TRUE(fund->GetFundNavRaise(ids, requested, table, false));
  ASSERT_EQ(table.GetRowCount(), 3u) << "no filter by kind; the unknown id has no row";
  const int32_t rows[] = {kOpenFund, kStock, kClosedFund};
  for (uint32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(rows[row]);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), rows[row]);
    EXPECT_EQ(Cell<int32_t>(table, 3, row), requested) << "a trade day stands";
  }
  ExpectGrowth(0, 4, kOpenFund, 0);
  // The stock has a row but no growth record, so its nine period columns, 4 to 12, hold the
  // no-value mark.
  ExpectNoGrowth(1, 4, 13);
  ExpectGrowth(2, 4, kClosedFund, 0);
}

TEST_F(NavGrowthPagesTest, ClosedEndGrowthBesideTheLaterDaysNavs) {
  int date = 0;
  std::vector<int> ids{kClosedFund, kOpenFund, kClosedFund};
  ASSERT_TRUE(fund->GetCloseFundNavRaise(ids, table, date, false));
  EXPECT_EQ(Utf8Titles(table), (std::vector<std::string>{"", "名称", "代码", "单位净值", "累计净值", "最近一周",
                                                     "最近一个月", "最近三个月", "最近六个月", "最近一年",
                                                     "最近二年", "今年以来", "设立以来"}));
  EXPECT_EQ(table.GetPrecise(3), 4);
  EXPECT_EQ(table.GetPrecise(4), 4);
  ASSERT_EQ(table.GetRowCount(), 2u) << "closed-end funds only";
  // This date belongs to the growth, not to the NAVs beside it, which come from the closed-end
  // funds' weekly file.
  EXPECT_EQ(date, Last()) << "the growth date";
  const TwoDayNav demo = RecordOf(DemoCloseNav2Days(universe, true), kClosedFund);
  for (uint32_t row = 0; row < 2; ++row) {
    ExpectNavs(row, demo.firstNav, demo.firstAccumulated);
    ExpectGrowth(row, 5, kClosedFund, 1);
  }

  // A trailer whose first date is the earlier shows the second day; equal dates the first.
  const TwoDayNav served{kClosedFund, 1.5f, 2.25, 1.25f, 2.5};
  // From the first day to the second the unit NAV falls from 1.5 to 1.25 while the accumulated one
  // rises from 2.25 to 2.5. Picking the larger figure instead of the later day would therefore
  // fail in one of the two columns.
  for (const auto& [firstDate, secondDate, unit, accumulated] :
       {std::tuple{20240102, 20240103, 1.25f, 2.5}, {20240103, 20240103, 1.5f, 2.25}}) {
    SCOPED_TRACE(firstDate);
    ServeFile(kCloseWeeklyNavFileId, firstDate, secondDate, {served}, TwoDayLayout::Nav28);
    ASSERT_TRUE(fund->GetCloseFundNavRaise(ids, table, date, false));
    ExpectNavs(0, unit, accumulated);
  }
}

// A two-day file that does not load (a body too short for its head) left
// the rows' NAV and growth cells at 0, which the pages showed as a NAV of
// 0.0000; the NAVs hold the no-value mark, as for a fund the file lacks,
// and the growth comes from the growth records as before.
TEST_F(NavGrowthPagesTest, ATwoDayFileThatDoesNotLoadLeavesNoNavs) {
  Serve(kTwoDayNavFolder, kCloseWeeklyNavFileId, "x");
  Serve(kTwoDayNavFolder, kOpenNavFileId, "x");
  int date = 0;
  std::vector<int> closed{kClosedFund};
  // The page still succeeds and keeps its row: a NAV file that cannot be read costs the two NAV
  // cells, not the page.
  ASSERT_TRUE(fund->GetCloseFundNavRaise(closed, table, date, false));
  ASSERT_EQ(table.GetRowCount(), 1u);
  ExpectNoNavs(0);
  ExpectGrowth(0, 5, kClosedFund, 1);
  std::vector<int> open{kOpenFund};
  ASSERT_TRUE(fund->GetOpenFundNavRaise(open, table, date, false));
  ASSERT_EQ(table.GetRowCount(), 1u);
  ExpectNoNavs(0);
  ExpectGrowth(0, 5, kOpenFund, 0);
}

TEST_F(NavGrowthPagesTest, OpenEndNavsOfTheGrowthDate) {
  int date = 0;
  std::vector<int> none;
  EXPECT_FALSE(fund->GetOpenFundNavRaise(none, table, date, false));
  EXPECT_EQ(table.GetColCount(), 0u);

  std::vector<int> ids{kMoneyFund, kClosedFund, kOpenFund};
  ASSERT_TRUE(fund->GetOpenFundNavRaise(ids, table, date, false));
  ASSERT_EQ(table.GetColCount(), 14u);
  EXPECT_EQ(Utf8Titles(table)[5], "最近一日");
  EXPECT_EQ(table.GetPrecise(5), 2);
  ASSERT_EQ(table.GetRowCount(), 1u) << "neither money-market nor closed-end funds";
  EXPECT_EQ(Cell<int32_t>(table, 0, 0), kOpenFund);
  EXPECT_EQ(date, Last());
  const TwoDayNav demo = RecordOf(DemoOpenNav2Days(universe), kOpenFund);
  ExpectNavs(0, demo.firstNav, demo.firstAccumulated);
  ExpectGrowth(0, 5, kOpenFund, 0);
}

TEST_F(NavGrowthPagesTest, OpenEndNavsFollowTheDayTheGrowthIsOf) {
  const TwoDayNav served{kOpenFund, 1.5f, 2.25, 1.25f, 2.5, 0.01f};
  const struct {
    const char* name;
    int32_t firstDate, secondDate;
    bool navs;
    float unit;
    double accumulated;
  } cases[] = {
      {"the second day", 20991231, 0, true, 1.25f, 2.5},
      {"neither day", 20991231, 20991230, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A `secondDate` of 0 stands for the growth date. The open-end page takes the day equal to
    // that date, not the later one: in the first case 20991231 is later, yet the second day's 1.25
    // is shown. The closed-end page's rule would give 1.5. With neither day equal, there is no
    // NAV.
    ServeFile(kOpenNavFileId, c.firstDate, c.secondDate ? c.secondDate : Last(), {served}, TwoDayLayout::Open36);
    int date = 0;
    std::vector<int> ids{kOpenFund};
    ASSERT_TRUE(fund->GetOpenFundNavRaise(ids, table, date, false));
    ASSERT_EQ(table.GetRowCount(), 1u);
    if (c.navs)
      ExpectNavs(0, c.unit, c.accumulated);
    else
      ExpectNoNavs(0);
    ExpectGrowth(0, 5, kOpenFund, 0);
  }
}

TEST_F(NavGrowthPagesTest, AnOpenEndFundWithoutTwoDayRecordIsReported) {
  // The file loads and its first day is the growth date, so the one thing missing is a record for
  // the fund asked for.
  ServeFile(kOpenNavFileId, Last(), universe.tradeDates[universe.tradeDates.size() - 2],
            {{2000002, 1.5f, 2.25, 1.25f, 2.5, 0.01f}}, TwoDayLayout::Open36);
  std::vector<std::string> lines;
  const DebugOutputHook previous =
      SetDebugOutputHook([&lines](const CString& text) { lines.push_back(ToUtf8(text.GetString())); });
  int date = 0;
  std::vector<int> ids{kOpenFund};
  const bool built = fund->GetOpenFundNavRaise(ids, table, date, false);
  // The hook holds a reference to the local `lines`, so the former hook goes back before the
  // result is asserted. A failing assertion would otherwise leave the test with the hook still
  // pointing at a vector that is gone.
  SetDebugOutputHook(previous);
  ASSERT_TRUE(built);
  ASSERT_EQ(table.GetRowCount(), 1u);
  ExpectNoNavs(0);
  ExpectGrowth(0, 5, kOpenFund, 0);
  ASSERT_EQ(lines.size(), 1u);
  // The report is a line break and the fund's name, without its id.
  EXPECT_EQ(lines[0], "\r\n" + ToUtf8(fund->GetSecurityNow(kOpenFund)->GetName().GetString()));
}

}  // namespace
