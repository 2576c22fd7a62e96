// The two-day NAV lists and the NAV estimate page on the demo universe, and
// on served two-day files where a case needs figures of its own. Expected
// records come from the generator's lists; the golden figures were computed
// once by business/tests/nav2days_golden.py from the float inputs with exact
// fractions (single-precision steps rounded as the page rounds them).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TwoDayNavRecords.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/Utf16Bytes.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "widgets/grid/GridAdapterTable.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/TextConvert.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoRecordBlocks.h"
#include "services/FileStore.h"

namespace {

using Qn::Core::NOVALUE_DOUBLE;
using Qn::Core::NOVALUE_FLOAT;
using Qn::Core::Table_Display;
using Qn::Services::DemoSecurity;
using Qn::Services::EncodeRecordBlock;
using Qn::Services::EncodeSellStatus;
using Qn::Services::EncodeTwoDayNavFile;
using Qn::Services::FundGrowth;
using Qn::Services::TwoDayLayout;
using Qn::Services::TwoDayNav;
using Qn::Services::TwoDayNavFile;
using Qn::Services::WriteWholeFile;
using Qn::Services::kCloseDailyNavFileId;
using Qn::Services::kCloseWeeklyNavFileId;
using Qn::Services::kCurrencyNavFileId;
using Qn::Services::kFundGrowthBlockFile;
using Qn::Services::kFundGrowthHeadValues;
using Qn::Services::kOpenNavFileId;
using Qn::Services::kSellStatusFileId;
using Qn::Services::kSellStatusFolder;
using Qn::Services::kTwoDayNavFolder;

using StatWorld::kOpenFund;
using StatWorld::kMoneyFund;
using StatWorld::kClosedFund;
using StatWorld::kUnknown;

// Checks the pages that set a fund's NAVs of two days side by side, and the page that estimates a
// NAV from the growth feed. A test relies on the demo's files or first puts its own in place with
// ServeTwoDays; the fund object then fills the shared table, whose cells are compared by column
// and row. The table and dates are reused, so a check holds for the latest call. For the estimate
// tests the fixture also enters the feed's address in ServerList0.ini and reloads the settings,
// and takes it out again afterwards.
std::string CellText(const Table_Display& table, uint32_t col, uint32_t row) {
  return ToUtf8(Cell<CString>(table, col, row).GetString());
}

// Whether the cell holds its column type's no-value (text: empty).
bool TwoDayCellHasNoValue(const Table_Display& table, uint32_t col, uint32_t row) {
  // The column's type picks both the type the cell is read with and the mark it is compared with.
  // The marks are plain values, hence the exact ==. Types not named here are read as text, so
  // another numeric type needs a case of its own.
  switch (table.GetColType(col)) {
    case Qn::Core::dtype_float:
      return Cell<float>(table, col, row) == NOVALUE_FLOAT;
    case Qn::Core::dtype_double:
      return Cell<double>(table, col, row) == NOVALUE_DOUBLE;
    case Qn::Core::dtype_int4:
      return Cell<int32_t>(table, col, row) == INT_MIN;
    default:
      return Cell<CString>(table, col, row).IsEmpty();
  }
}

class Nav2DaysTest : public StatWorldTest {
 protected:
  // Counts back from the last trade date, which is 0. `fromEnd` has to stay below the number of
  // trade dates, or the unsigned subtraction wraps.
  int32_t TradeDate(size_t fromEnd) const { return universe.tradeDates[universe.tradeDates.size() - 1 - fromEnd]; }
  // Serves a two-day file of the given records whose first day is the
  // trade date `firstFromEnd` days before the last, its second the one before.
  void ServeTwoDays(int32_t fileId, std::vector<TwoDayNav> records, TwoDayLayout layout, size_t firstFromEnd = 0) {
    // With `firstFromEnd` 0 the file covers the last trade date and the one before; with 1 both
    // days move one trade day back. The layout has to be the one the page reads: Open36 for the
    // open-end file, Nav28 for the closed-end and money-market files.
    const TwoDayNavFile file{TradeDate(firstFromEnd), TradeDate(firstFromEnd + 1), std::move(records)};
    Serve(kTwoDayNavFolder, fileId, EncodeTwoDayNavFile(file, layout));
  }

  Qn::Business::VaZero fund;
  Table_Display table;
  GridAdapterTable_Display adapter;
  int first = 0, second = 0;
};

TEST_F(Nav2DaysTest, ClosedEndFundsDailyAndWeekly) {
  for (const bool weekly : {false, true}) {
    SCOPED_TRACE(weekly ? "weekly" : "daily");
    // The closed-end fund stands first and last, with two ids between that get no row. The cells
    // checked below are those of row 1, the duplicate, which shows that a repeated id is filled in
    // full.
    std::vector<int> ids{kClosedFund, kOpenFund, kUnknown, kClosedFund};
    first = second = 0;
    ASSERT_TRUE(fund.GetCloseFundNav2Days(ids, table, adapter, first, second, weekly));
    ASSERT_EQ(table.GetColCount(), 15u);
    EXPECT_EQ(ToUtf8(table.GetTitle(7).GetString()), weekly ? "周涨跌值" : "日涨跌值");
    EXPECT_EQ(ToUtf8(table.GetTitle(10).GetString()), weekly ? "折溢价率%" : "日折溢价率%");
    EXPECT_EQ(table.GetPrecise(3), 4);
    EXPECT_EQ(table.GetFormatStyle(11), Qn::Core::FORMAT_STYLE_DATE);
    ASSERT_EQ(table.GetRowCount(), 2u) << "only closed-end funds, duplicates kept";
    EXPECT_EQ(first, TradeDate(0));
    // The weekly file's second day lies five trade days before its first, the daily file's one, so
    // the date also tells which file was read.
    EXPECT_EQ(second, TradeDate(weekly ? 5 : 1));
    const TwoDayNav demo = RecordOf(DemoCloseNav2Days(universe, weekly), kClosedFund);
    EXPECT_EQ(Cell<int32_t>(table, 0, 1), kClosedFund);
    EXPECT_EQ(Cell<float>(table, 3, 1), demo.firstNav);
    EXPECT_EQ(Cell<double>(table, 4, 1), demo.firstAccumulated);
    EXPECT_EQ(Cell<float>(table, 5, 1), demo.secondNav);
    EXPECT_EQ(Cell<double>(table, 6, 1), demo.secondAccumulated);
    EXPECT_EQ(Cell<double>(table, 7, 1), static_cast<double>(demo.firstNav) - demo.secondNav);
    EXPECT_EQ(Cell<int32_t>(table, 11, 1), 20301231) << "the demo's maturity date";
    EXPECT_EQ(CellText(table, 12, 1), "王芳");
    EXPECT_EQ(CellText(table, 13, 1), "演示基金管理有限公司");
    EXPECT_EQ(CellText(table, 14, 1), "--");
  }
}

TEST_F(Nav2DaysTest, MoneyMarketFunds) {
  // The open-end fund comes first in the list, so finding the money-market fund in row 0 shows
  // that a left-out id takes up no row.
  std::vector<int> ids{kOpenFund, kMoneyFund};
  ASSERT_TRUE(fund.GetFundCurrency2Days(ids, table, adapter, first, second));
  ASSERT_EQ(table.GetColCount(), 11u);
  EXPECT_EQ(table.GetPrecise(3), 5);
  ASSERT_EQ(table.GetRowCount(), 1u);
  const TwoDayNav demo = RecordOf(DemoCurrencyNav2Days(universe), kMoneyFund);
  EXPECT_EQ(Cell<float>(table, 3, 0), demo.firstNav);
  EXPECT_EQ(Cell<double>(table, 4, 0), demo.firstAccumulated);
  EXPECT_EQ(Cell<double>(table, 6, 0), demo.secondAccumulated);
  EXPECT_EQ(Cell<int32_t>(table, 7, 0), universe.tradeDates.front()) << "the founding date";
  EXPECT_EQ(first, TradeDate(0));
}

TEST_F(Nav2DaysTest, OpenEndFundsWithTheirStatus) {
  std::vector<int> ids{kMoneyFund, kClosedFund, kOpenFund};
  ASSERT_TRUE(fund.GetOpenFundNav2Days(ids, table, adapter, first, second));
  ASSERT_EQ(table.GetColCount(), 15u);
  ASSERT_EQ(table.GetRowCount(), 1u) << "neither money-market nor closed-end funds";
  const TwoDayNav demo = RecordOf(DemoOpenNav2Days(universe), kOpenFund);
  EXPECT_EQ(Cell<float>(table, 3, 0), demo.firstNav);
  EXPECT_EQ(Cell<double>(table, 6, 0), demo.secondAccumulated);
  EXPECT_EQ(CellText(table, 9, 0), "开放申购");
  EXPECT_EQ(CellText(table, 10, 0), "开放赎回");
  EXPECT_EQ(CellText(table, 11, 0), "单日申购上限100万元");
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(TradeDate(0), TradeDate(1)));
}

TEST_F(Nav2DaysTest, EmptyListsAndFilteredLists) {
  std::vector<int> none;
  // One column put in by hand tells a table left alone (1 column) from a cleared one (0).
  table.AddCol(Qn::Core::dtype_int4, false);
  EXPECT_FALSE(fund.GetCloseFundNav2Days(none, table, adapter, first, second, false));
  EXPECT_FALSE(fund.GetFundCurrency2Days(none, table, adapter, first, second));
  EXPECT_FALSE(fund.GetFundNav2Days(none, table, adapter));
  EXPECT_EQ(table.GetColCount(), 1u) << "left as it was";
  EXPECT_FALSE(fund.GetOpenFundNav2Days(none, table, adapter, first, second));
  EXPECT_EQ(table.GetColCount(), 0u) << "the open-end page clears it";

  std::vector<int> noClosedFund{kOpenFund, kUnknown};
  // -1 is no date, so finding it again shows that the page did not write the dates. Unlike the
  // empty list above, a list whose ids are all filtered out succeeds and sets up the columns.
  first = second = -1;
  ASSERT_TRUE(fund.GetCloseFundNav2Days(noClosedFund, table, adapter, first, second, false));
  EXPECT_EQ(table.GetColCount(), 15u);
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_EQ(std::make_pair(first, second), std::make_pair(-1, -1)) << "no row, no dates";
}

// Change and percent by the rules of each page: both NAVs above 0, and a
// percent within 100 (closed-end) or 10 (open-end) in absolute value.
TEST_F(Nav2DaysTest, ChangesAndTheirPlausibilityLimits) {
  // Open-end funds of the demo, each with a case of its own.
  const struct {
    // `change` is expected in column 7 and `percent`, the change over the second NAV, in column 8.
    // For 1.375 and 1.25 both inputs and their difference of 0.125 are exact in binary, so that
    // case meets the limit of 10 without an input error.
    int32_t id;
    float a, b;
    double change, percent;  // the open-end page's
  } cases[] = {
      {2000001, 1.2345f, 1.2288f, 0.0056999921798706055, 0.4638665290637628},  // golden
      {2000002, 1.12f, 1.0f, 0.12000000476837158, NOVALUE_DOUBLE},              // 12 %: beyond 10
      {2000003, 0.0f, 1.0f, NOVALUE_DOUBLE, NOVALUE_DOUBLE},                    // first NAV 0
      {2000005, 1.375f, 1.25f, 0.125, 10.0},                                    // exactly 10 %: shown
      {2000006, 1.08f, 1.0f, 0.08000004291534424, 8.000004291534424},           // 8 %
      {2000007, 1.0f, -1.0f, NOVALUE_DOUBLE, NOVALUE_DOUBLE},                   // a negative NAV
  };
  std::vector<TwoDayNav> records;
  std::vector<int> ids;
  for (const auto& row : cases) {
    // The accumulated NAVs are the unit NAVs plus 1, so taking them by mistake gives another
    // percent: 1.375 over 1.25 is 10 %, 2.375 over 2.25 about 5.6 %.
    records.push_back({row.id, row.a, row.a + 1.0, row.b, row.b + 1.0, 0});
    ids.push_back(row.id);
  }
  ServeTwoDays(kOpenNavFileId, records, TwoDayLayout::Open36);
  // The closed-end fund: 150 % in the daily file, exactly 100 % in the weekly one.
  ServeTwoDays(kCloseDailyNavFileId, {{kClosedFund, 2.5f, 3.5, 1.0f, 2.0}}, TwoDayLayout::Nav28);
  ServeTwoDays(kCloseWeeklyNavFileId, {{kClosedFund, 3.0f, 4.0, 1.5f, 2.5}}, TwoDayLayout::Nav28);

  ASSERT_TRUE(fund.GetOpenFundNav2Days(ids, table, adapter, first, second));
  ASSERT_EQ(table.GetRowCount(), std::size(cases));
  for (uint32_t row = 0; row < std::size(cases); ++row) {
    SCOPED_TRACE(cases[row].id);
    // Rows follow the list, so the row number is also the case number. Where both sides are the
    // no-value mark, their difference is 0.
    EXPECT_NEAR(Cell<double>(table, 7, row), cases[row].change, 1e-15);
    EXPECT_NEAR(Cell<double>(table, 8, row), cases[row].percent, 1e-12);
  }

  std::vector<int> closed{kClosedFund};
  ASSERT_TRUE(fund.GetCloseFundNav2Days(closed, table, adapter, first, second, false));
  // The limit drops the percent alone; the change stays.
  EXPECT_EQ(Cell<double>(table, 7, 0), 1.5);
  EXPECT_EQ(Cell<double>(table, 8, 0), NOVALUE_DOUBLE) << "150 % is beyond 100";
  ASSERT_TRUE(fund.GetCloseFundNav2Days(closed, table, adapter, first, second, true));
  EXPECT_EQ(Cell<double>(table, 8, 0), 100.0) << "exactly 100 % is shown";

  // The mixed page applies no limit.
  ASSERT_TRUE(fund.GetFundNav2Days(ids, table, adapter));
  EXPECT_NEAR(Cell<double>(table, 8, 1), 12.000000476837158, 1e-12);
}

// A listed fund without a record in its file kept 0 in every figure; its
// cells have no value.
TEST_F(Nav2DaysTest, RowsWithoutARecordHaveNoValues) {
  const TwoDayNav other{kOpenFund, 1.5f, 2.5, 1.25f, 2.25, 0};
  for (const int32_t fileId : {kCloseDailyNavFileId, kCloseWeeklyNavFileId, kCurrencyNavFileId})
    ServeTwoDays(fileId, {other}, TwoDayLayout::Nav28);
  // Checks the columns from `first` up to but not including `end`. The calls start at 3, since
  // columns 0 to 2 identify the fund and hold no NAV.
  const auto expectNoValues = [this](const char* page, uint32_t row, uint32_t first, uint32_t end) {
    for (uint32_t col = first; col < end; ++col)
      EXPECT_TRUE(TwoDayCellHasNoValue(table, col, row)) << page << ", row " << row << ", column " << col;
  };

  std::vector<int> closed{kClosedFund};
  ASSERT_TRUE(fund.GetCloseFundNav2Days(closed, table, adapter, first, second, false));
  ASSERT_EQ(table.GetRowCount(), 1u);
  expectNoValues("closed-end", 0, 3, table.GetColCount());

  std::vector<int> moneyMarket{kMoneyFund};
  ASSERT_TRUE(fund.GetFundCurrency2Days(moneyMarket, table, adapter, first, second));
  ASSERT_EQ(table.GetRowCount(), 1u);
  expectNoValues("money-market", 0, 3, table.GetColCount());

  std::vector<int> mixed{kClosedFund, kOpenFund};
  ASSERT_TRUE(fund.GetFundNav2Days(mixed, table, adapter));
  ASSERT_EQ(table.GetRowCount(), 2u);
  expectNoValues("mixed", 0, 3, table.GetColCount());
  EXPECT_EQ(Cell<float>(table, 3, 1), RecordOf(DemoOpenNav2Days(universe), kOpenFund).firstNav) << "from its record";
}

TEST_F(Nav2DaysTest, StatusTextsEndAtTheirFieldsLastByte) {
  // The first two texts start out empty, so the copy below decides what they hold. The purchase
  // field is bytes 4 to 18 and the next starts at 19: A to O fill the first, P to T run on into
  // the second.
  std::string statuses = EncodeSellStatus({kOpenFund, "", "", "无限制"});
  // A purchase text of 20 characters runs over its 15-byte field into the next.
  std::memcpy(statuses.data() + 4, "ABCDEFGHIJKLMNOPQRST", 20);
  Serve(kSellStatusFolder, kSellStatusFileId, statuses);
  std::vector<int> ids{kOpenFund, 2000002};
  ASSERT_TRUE(fund.GetOpenFundNav2Days(ids, table, adapter, first, second));
  ASSERT_EQ(table.GetRowCount(), 2u);
  // The O in the 15th byte gives way to the terminator. Read as a plain C string, the text would
  // have run on to the T.
  EXPECT_EQ(CellText(table, 9, 0), "ABCDEFGHIJKLMN") << "its first 14 characters";
  EXPECT_EQ(CellText(table, 10, 0), "PQRST") << "the next field starts at its own offset";
  EXPECT_EQ(CellText(table, 11, 0), "无限制");
  EXPECT_EQ(CellText(table, 9, 1), "--") << "a fund without a status";
}

// The mixed page read the open-end file with the 28-byte layout of the
// other two files, which either failed the record-size check or misread
// every field; it reads it with its own 36-byte layout.
TEST_F(Nav2DaysTest, MixedFundsReadEachKindsFileInItsLayout) {
  // The two kinds come from two files, yet the rows keep the list's order: the closed-end fund
  // stays in row 1, between the two open-end funds.
  std::vector<int> ids{kOpenFund, kClosedFund, kUnknown, 2000002};
  ASSERT_TRUE(fund.GetFundNav2Days(ids, table, adapter));
  ASSERT_EQ(table.GetColCount(), 9u);
  EXPECT_EQ(table.GetPrecise(3), 2) << "settings at their defaults";
  ASSERT_EQ(table.GetRowCount(), 3u);
  const TwoDayNav open = RecordOf(DemoOpenNav2Days(universe), kOpenFund);
  EXPECT_EQ(Cell<float>(table, 3, 0), open.firstNav);
  EXPECT_EQ(Cell<double>(table, 4, 0), open.firstAccumulated);
  EXPECT_EQ(Cell<float>(table, 5, 0), open.secondNav);
  EXPECT_EQ(Cell<double>(table, 6, 0), open.secondAccumulated);
  const TwoDayNav closed = RecordOf(DemoCloseNav2Days(universe, true), kClosedFund);
  EXPECT_EQ(Cell<float>(table, 3, 1), closed.firstNav) << "the closed-end funds' weekly file";
  EXPECT_EQ(Cell<float>(table, 3, 2), RecordOf(DemoOpenNav2Days(universe), 2000002).firstNav);
}

// The estimates of the feed on served NAVs; golden figures from
// nav2days_golden.py. The demo feed (scale 10000) gives 2000002 an estimate
// of 25 / 10000 at 14:30:22 (id % 60 seconds); its NAVs here: first 1.25,
// second 1.23, estimated growth for the first day 1.5 %.
class NavEstimateTest : public Nav2DaysTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because Url gives an address in the world it serves. The reload
    // comes last, so that the settings take up the new ini file.
    Nav2DaysTest::SetUp();
    const std::u16string feed(Url(std::string("/") + kFundGrowthBlockFile).GetString());
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u"[File]\r\nFund_Inc_data=" + feed + u"\r\n"));
    Qn::Core::UserInfo::SysInfo()->Load();
  }
  // Empties the ini file and loads it again, so that tests run later in this process do not keep
  // the address of this test's feed.
  void TearDown() override {
    EngineHome().WriteFile("ServerList0.ini", Utf16File(u""));
    Qn::Core::UserInfo::SysInfo()->Load();
    Nav2DaysTest::TearDown();
  }
  // Puts a feed in place of the demo's. Of the four head values the first is the feed's date and
  // the third the scale that divides each growth. A failed assertion leaves this helper alone; the
  // calling test goes on.
  void ServeFeed(int32_t date, const std::vector<FundGrowth>& entries, int32_t scale = 10000) {
    std::string records;
    for (const FundGrowth& entry : entries)
      records += EncodeFundGrowth(entry);
    const std::string block = EncodeRecordBlock(static_cast<int32_t>(entries.size()), {date, 0, scale, 0}, records);
    ASSERT_TRUE(WriteWholeFile(std::filesystem::path(Served()) / kFundGrowthBlockFile, block));
  }
  std::string CodeOf(int32_t id) const {
    for (const DemoSecurity& security : universe.securities)
      if (security.id == id)
        return security.code;
    return {};
  }
  // `firstFromEnd` shifts the file's days against the feed's date, and `fromSecond` says which NAV
  // the estimate starts from. Both tests arrive at the same base date, the last trade date but
  // one: with 0 it is the file's second day, with 1 its first.
  void Check(size_t firstFromEnd, bool fromSecond, float estimate) {
    // The figures below rest on this value: 25 / 10000 is the 0.25 % of column 5.
    ASSERT_EQ(DemoFundGrowth(universe)[1].valueB, 25);
    ServeTwoDays(kOpenNavFileId, {{2000002, 1.25f, 2.25, 1.23f, 2.23, 0.015f}}, TwoDayLayout::Open36, firstFromEnd);
    std::vector<int> ids{kMoneyFund, kClosedFund, 2000002};
    ASSERT_TRUE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
    EXPECT_EQ(estimateDate, kFundGrowthHeadValues[0]);
    EXPECT_EQ(baseDate, TradeDate(fromSecond ? firstFromEnd + 1 : firstFromEnd));
    ASSERT_EQ(table.GetColCount(), 10u);
    ASSERT_EQ(table.GetRowCount(), 1u) << "the money-market fund has no NAV record, the closed-end fund no row";
    EXPECT_EQ(CellText(table, 3, 0), "14:30:22");
    // From the second NAV this is 1.23 * 1.0025 = 1.233075, from the first 1.25 * 1.0025 =
    // 1.253125. Columns 5 to 9 do not depend on that choice, so their figures are fixed here.
    EXPECT_EQ(Cell<float>(table, 4, 0), estimate);
    EXPECT_EQ(Cell<float>(table, 5, 0), 0.25f);
    EXPECT_EQ(Cell<float>(table, 6, 0), 1.25f);
    EXPECT_EQ(Cell<float>(table, 7, 0), 1.6260147094726562f);
    EXPECT_EQ(Cell<float>(table, 8, 0), 1.2484500408172607f);
    // The estimate for the first day, 1.23 * 1.015 = 1.24845, against its NAV of 1.25 is -0.124 %.
    // Subtracting two such close floats brings the rounding error up to the sixth decimal, so the
    // expected value depends on the single-precision steps.
    EXPECT_EQ(Cell<float>(table, 9, 0), -0.12399672716856003f);
  }

  int estimateDate = 0, baseDate = 0;
};

// The file's first day is the feed's own day, so its NAV already contains the growth being
// estimated. Growing that NAV would count the day twice, hence the second one as base.
TEST_F(NavEstimateTest, OnTheEstimatedDaysNavTheEstimateGrowsFromTheDayBefore) {
  Check(0, true, 1.2330751419067383f);
}

// The file ends one trade day before the feed's day, so its first NAV is the latest known and does
// not contain the growth yet.
TEST_F(NavEstimateTest, BeforeTheEstimatedDaysNavTheEstimateGrowsFromTheLastNav) {
  Check(1, false, 1.2531250715255737f);
}

TEST_F(NavEstimateTest, EachEstimateOfAFundIsARow) {
  // 123 of 10000 over a base NAV of 1.5: 1.2300 % and 1.5185 (shown with 4 decimals).
  ServeFeed(TradeDate(0), {{CodeOf(2000002), 93005, 123}, {CodeOf(2000002), 0, 123}});
  // The file is one trade day behind the feed, so the base is the first NAV and the second NAV of
  // 0 does not touch the estimate.
  ServeTwoDays(kOpenNavFileId, {{2000002, 1.5f, 2.5, 0.0f, 1.0, 0.0f}}, TwoDayLayout::Open36, 1);
  std::vector<int> ids{2000002};
  ASSERT_TRUE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
  ASSERT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(CellText(table, 3, 0), "09:30:05");
  // A time of 0 counts as no time, whereas 93005 is split into hours, minutes and seconds. The row
  // without a time still gets its estimate.
  EXPECT_EQ(CellText(table, 3, 1), "--");
  EXPECT_EQ(Cell<float>(table, 5, 0), 1.2300000190734863f);
  EXPECT_EQ(Cell<float>(table, 4, 1), 1.5184500217437744f);
  EXPECT_EQ(Cell<float>(table, 6, 0), 1.5f);
  EXPECT_EQ(Cell<float>(table, 7, 0), NOVALUE_FLOAT) << "no growth over a second NAV of 0";
}

TEST_F(NavEstimateTest, AFirstNavOf0LeavesOnlyTheEstimate) {
  ServeTwoDays(kOpenNavFileId, {{2000002, 0.0f, 1.0, 1.23f, 2.23, 0.015f}}, TwoDayLayout::Open36);
  std::vector<int> ids{2000002};
  ASSERT_TRUE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
  ASSERT_EQ(table.GetRowCount(), 1u);
  EXPECT_NE(Cell<float>(table, 4, 0), NOVALUE_FLOAT) << "the estimate grows from the second NAV";
  // Column 8 is left without a value too, although it could be worked out from the second NAV and
  // the 1.5 %: a first NAV of 0 empties its whole group of columns.
  for (uint32_t col = 6; col <= 9; ++col)
    EXPECT_EQ(Cell<float>(table, col, 0), NOVALUE_FLOAT) << col;
}

// A feed without a scale would divide by 0: its estimates have no growth.
TEST_F(NavEstimateTest, AFeedWithoutScaleGivesNoGrowth) {
  ServeFeed(TradeDate(0), {{CodeOf(2000002), 93005, 123}}, 0);
  std::vector<int> ids{2000002};
  ASSERT_TRUE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
  ASSERT_EQ(table.GetRowCount(), 1u);
  EXPECT_EQ(Cell<float>(table, 4, 0), NOVALUE_FLOAT);
  EXPECT_EQ(Cell<float>(table, 5, 0), NOVALUE_FLOAT);
}

TEST_F(NavEstimateTest, FailuresAndFundsWithoutNavRecords) {
  std::vector<std::string> lines;
  const DebugOutputHook previous = SetDebugOutputHook([&lines](const CString& text) {
    lines.push_back(ToUtf8(text.GetString()));
  });
  std::vector<int> ids{kMoneyFund, kOpenFund};
  ASSERT_TRUE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
  SetDebugOutputHook(previous);
  ASSERT_EQ(lines.size(), 1u);
  // rfind at position 0 tests for a prefix, so what follows the id is left open. The id is the
  // money-market fund's: it is reported and skipped, and the fund after it still gets its row.
  EXPECT_EQ(lines[0].rfind("\r\npOpenFundNav2DayDate == NULL-----2000004,", 0), 0u) << lines[0];
  ASSERT_EQ(table.GetRowCount(), 1u);
  EXPECT_EQ(Cell<int32_t>(table, 0, 0), kOpenFund);

  std::vector<int> none;
  // Both failures below return false but leave the table in different states: the empty list
  // clears it, while the empty feed leaves the ten columns set up. False therefore does not mean
  // an empty table.
  EXPECT_FALSE(fund.GetOpenFundInc(none, table, estimateDate, baseDate));
  EXPECT_EQ(table.GetColCount(), 0u) << "an empty list clears the table";
  ServeFeed(TradeDate(0), {});
  EXPECT_FALSE(fund.GetOpenFundInc(ids, table, estimateDate, baseDate));
  EXPECT_EQ(table.GetColCount(), 10u) << "an empty feed leaves the columns";
}

}  // namespace
