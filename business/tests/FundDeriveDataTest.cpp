// The fund derived data on the started data layer: growth rates from the
// stand-in's NAV growth service (its per-test rates, its demo figures and its
// faults), the dated indicator reader over the demo's fund NAV tables, the
// weighted growth, premiums and the locally computed growth over bars the
// test serves. Golden figures come from business/tests/golden_fund_derive.py.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveData.h"
#include "business/tests/StatWorld.h"
#include "data/tests/ServedPieceFiles.h"
#include "driver/engine/EngineInit.h"
#include "driver/mem/GLMem.h"
#include "core/table/NoValue.h"
#include "driver/tests/EngineHome.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoServerList.h"
#include "services/FundCalcService.h"
#include "services/KLineFiles.h"

namespace {

using Qn::Business::FundDeriveData;
using Qn::Business::NavGrowthPeriods;
using Qn::Core::IsNoValue;
using Qn::Services::FundCalcFault;

using StatWorld::kFund;        // open-end, dividends on days 200, 400 and the eighth last
using StatWorld::kPlainFund;   // open-end, no dividends
using StatWorld::kClosedFund;  // closed-end, a weekly NAV
using StatWorld::kUnknownFund;
// Used as the start of a period or as a lookup date, it makes the code meet a fund that has no NAV
// yet.
constexpr int kBeforeAll = 20191231;  // before the demo's first trade date

// Points the client at a server. The settings are held in memory, so Load has to follow the write
// or the data layer would keep using the address read before.
void WriteServerList(const std::string& server) {
  EngineHome().WriteFile("ServerList0.ini", Qn::Services::DemoServerList(server));
  Qn::Core::UserInfo::SysInfo()->Load();
}

// Adds the growth service's address and readers for table cells to the statistics fixture. The
// server list is rewritten for each test, so a test may point it elsewhere without putting it
// back.
class FundDeriveTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // The port is known once the base fixture has started the server, so this must come after its
    // SetUp.
    WriteServerList("http://127.0.0.1:" + std::to_string(server.Port()));
  }
  void TearDown() override {
    // The fault test writes a short timeout into this file, which must not reach later tests.
    // Removing a file that does not exist is no error.
    std::filesystem::remove(EngineHome().Linux("config.ini"));
    StatWorldTest::TearDown();
  }
  // Trade dates are addressed by index into the demo calendar. The bounds-checked access throws on
  // an index past its end instead of giving a stray date.
  int Day(size_t k) const { return universe.tradeDates.at(k); }
  static double Cell(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
    double value = 0;
    // The value starts at 0, so a read that writes nothing comes out as 0 and does not pass for
    // the no-value marker.
    table.GetCell(col, row, value);
    return value;
  }
  static int IdAt(const Qn::Core::Table& table, uint32_t row) {
    int id = 0;
    table.GetCell(0, row, id);
    return id;
  }
  // The ids in column 0 and no value in any other cell.
  static void ExpectNoValues(const Qn::Core::Table& table, const std::vector<int>& ids, uint32_t columns) {
    // The sizes are asserted before cells are read. A fatal assertion returns from this helper
    // alone, so the calling test goes on.
    ASSERT_EQ(table.GetRowCount(), ids.size());
    // The caller counts value columns, and the id column is added here.
    ASSERT_EQ(table.GetColCount(), columns + 1);
    for (uint32_t row = 0; row < ids.size(); ++row) {
      EXPECT_EQ(IdAt(table, row), ids[row]);
      for (uint32_t col = 1; col <= columns; ++col)
        EXPECT_TRUE(IsNoValue(Cell(table, col, row))) << "row " << row << " col " << col;
    }
  }

  // Members are built before SetUp runs, so this object exists by the time the base fixture's
  // SetUp does its work.
  ServedPieceFiles pieces{universe, Served()};
  FundDeriveData data;
};

// The bytes of N = 2, P = 3 as the service received them.
TEST_F(FundDeriveTest, RequestBytes) {
  const std::vector<int> funds = {kPlainFund, kFund};
  // The periods are written out of order on purpose. They are sent sorted by start and then by
  // end, while the funds keep the order given.
  const NavGrowthPeriods periods = {{20240301, 20240331}, {20240101, 20240630}, {20240101, 20240331}};
  // The layout is a zero word, the fund count and the ids, then the period count with all starts
  // and the same count again with all ends. Start k and end k form one period: the first pair is
  // 20240101 to 20240331.
  const std::vector<int32_t> words = {0,        2,        kPlainFund, kFund,    3,        20240101, 20240101, 20240301,
                                      3,        20240331, 20240630,   20240331};
  std::string expected;
  // The words are written low byte first by shifting, which does not depend on the host's byte
  // order: 3 becomes 03 00 00 00.
  for (const int32_t word : words)
    for (int shift = 0; shift < 32; shift += 8)
      expected += static_cast<char>((static_cast<uint32_t>(word) >> shift) & 0xFF);
  // Four fixed words, two ids and three pairs of dates: 16 + 8 + 24 = 48 bytes, the twelve words
  // above.
  ASSERT_EQ(expected.size(), 16u + 4 * 2 + 8 * 3);

  Qn::Core::Table result;
  ASSERT_TRUE(data.CalcFundNvr(result, funds, periods));
  const auto requests = RequestsFor(Qn::Services::kFundCalcPath);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, expected);
}

TEST_F(FundDeriveTest, RatesFillTheTableFundMajor) {
  // The rates are sums of powers of two, so they survive the step from float to double unchanged
  // and can be compared exactly.
  server.FundCalc().SetGrowth(kFund, 20240101, 20240331, 0.125f);
  server.FundCalc().SetGrowth(kFund, 20240101, 20240630, -FLT_MAX);
  server.FundCalc().SetGrowth(kPlainFund, 20240101, 20240331, -0.5f);
  server.FundCalc().SetGrowth(kPlainFund, 20240101, 20240630, 0.0625f);
  Qn::Core::Table result;
  // A fund listed twice keeps both rows, and each gets the full set of rates.
  ASSERT_TRUE(data.CalcFundNvr(result, {kFund, kPlainFund, kFund}, {{20240101, 20240630}, {20240101, 20240331}}));
  ASSERT_EQ(result.GetRowCount(), 3u);
  ASSERT_EQ(result.GetColCount(), 3u);
  EXPECT_EQ(IdAt(result, 2), kFund);
  // Columns in period order: (20240101, 20240331), then (20240101, 20240630).
  EXPECT_EQ(Cell(result, 1, 0), 0.125);
  // The marker needs a translation: -FLT_MAX widened to double is still far from -DBL_MAX, so
  // passing it through would look like a huge loss.
  EXPECT_TRUE(IsNoValue(Cell(result, 2, 0)));  // the service's -FLT_MAX
  EXPECT_EQ(Cell(result, 1, 1), -0.5);
  EXPECT_EQ(Cell(result, 2, 1), 0.0625);
  EXPECT_EQ(Cell(result, 1, 2), 0.125);

  EXPECT_EQ(data.CalcFundNvr_OneFund(kPlainFund, 20240101, 20240331, 0), -0.5);
  EXPECT_TRUE(IsNoValue(data.CalcFundNvr_OneFund(kFund, 20240101, 20240630, 0)));
  std::vector<double> series = {7.0};  // kept: the lists are appended to
  // The series call below needs this rate because it chains its dates. Sorted, they give 20240101
  // to 20240331 and 20240331 to 20240630, not two periods from the same start.
  server.FundCalc().SetGrowth(kFund, 20240331, 20240630, 0.25f);
  ASSERT_TRUE(data.CalcFundNvr_OneFund(series, kFund, {20240630, 20240331}, 20240101));
  EXPECT_EQ(series, (std::vector<double>{7.0, 0.125, 0.25}));
  // The end date comes first.
  std::vector<double> funds;
  // Results come in the order of the funds passed, not by id or by the order the rates were set.
  ASSERT_TRUE(data.CalcFundNvr_Funds(funds, {kPlainFund, kFund}, 20240331, 20240101));
  EXPECT_EQ(funds, (std::vector<double>{-0.5, 0.125}));
}

TEST_F(FundDeriveTest, EmptyListsStillAsk) {
  Qn::Core::Table result;
  // An empty list is not short-cut: both calls reach the service, and the table keeps its shape
  // with no rows in one case and the id column alone in the other.
  ASSERT_TRUE(data.CalcFundNvr(result, {}, {{20240101, 20240331}}));
  EXPECT_EQ(result.GetRowCount(), 0u);
  ASSERT_TRUE(data.CalcFundNvr(result, {kFund}, {}));
  EXPECT_EQ(result.GetColCount(), 1u);
  EXPECT_EQ(RequestsFor(Qn::Services::kFundCalcPath).size(), 2u);
}

// The service's own figures: the demo NAVs with the dividends of the period.
TEST_F(FundDeriveTest, DemoGrowth) {
  Qn::Core::Table result;
  // The unknown fund does not fail the call for the others. It keeps its row with no value.
  ASSERT_TRUE(
      data.CalcFundNvr(result, {kFund, kPlainFund, kUnknownFund}, {{Day(100), Day(300)}, {Day(300), Day(800)}}));
  // The first row belongs to the fund with dividends: day 200 falls in the first period and day
  // 400 in the second, so its NAVs alone would not give these figures.
  const double golden[2][2] = {{0.18406337371854614, 0.4039861558658551}, {0.17857142857142858, 0.3787878787878788}};
  for (uint32_t row = 0; row < 2; ++row)
    for (uint32_t col = 1; col <= 2; ++col)
      EXPECT_NEAR(Cell(result, col, row), golden[row][col - 1], 1e-7) << row << " " << col;
  EXPECT_TRUE(IsNoValue(Cell(result, 1, 2)));
}

// Every broken exchange is a failure with no values, never 0 % growth.
TEST_F(FundDeriveTest, FaultsFailCleanly) {
  // Shortens the wait for an answer, so that the delayed one counts as a failure.
  EngineHome().WriteFile("config.ini", "[File]\r\nFundNavRaiseRateTimeout=1\r\n");
  const std::pair<const char*, FundCalcFault> faults[] = {
      {"status", FundCalcFault::kStatus}, {"empty", FundCalcFault::kEmpty},     {"short", FundCalcFault::kShort},
      {"long_u", FundCalcFault::kLongU},  {"short_u", FundCalcFault::kShortU}, {"corrupt", FundCalcFault::kCorrupt},
      {"delay", FundCalcFault::kDelay},   {"drop", FundCalcFault::kDrop}};
  const std::vector<int> funds = {kFund, kPlainFund};
  for (const auto& [name, fault] : faults) {
    SCOPED_TRACE(name);
    // The fault is set for one exchange, so each round of the loop starts from a working service.
    server.FundCalc().SetFault(fault, 1);
    Qn::Core::Table result;
    EXPECT_FALSE(data.CalcFundNvr(result, funds, {{Day(100), Day(300)}, {Day(300), Day(800)}}));
    // A failed call still shapes the table, with the ids and one no-value cell per period, so
    // pages can show it without a special case.
    ExpectNoValues(result, funds, 2);
  }
  EXPECT_FALSE(IsNoValue(data.CalcFundNvr_OneFund(kFund, Day(100), Day(300), 0)));  // the faults are spent

  // Starting and stopping a second server yields a port on which nothing listens any more, so the
  // connection itself fails.
  Qn::Services::StandInServer gone;
  const int port = gone.Start();
  gone.Stop();
  WriteServerList("http://127.0.0.1:" + std::to_string(port));
  Qn::Core::Table result;
  EXPECT_FALSE(data.CalcFundNvr(result, funds, {{Day(100), Day(300)}}));
  ExpectNoValues(result, funds, 1);
  EXPECT_TRUE(IsNoValue(data.CalcFundNvr_OneFund(kFund, Day(100), Day(300), 0)));

  // Here the list names no server at all. The outcome has to be the same as for an unreachable
  // one.
  EngineHome().WriteFile("ServerList0.ini", "[File]\r\n");
  Qn::Core::UserInfo::SysInfo()->Load();
  EXPECT_FALSE(data.CalcFundNvr(result, funds, {{Day(100), Day(300)}}));
  ExpectNoValues(result, funds, 1);
}

TEST_F(FundDeriveTest, IndicatorAtDates) {
  // The two parameter columns hold the id and the date. The indicator refers to them by index, so
  // the array below must match the order in which they are added.
  Qn::Core::Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  const uint32_t parameters[] = {0, 1};
  table.AddIndicatorColumn(FundDeriveData::kUnitNavIndicator, Qn::Core::dtype_double, parameters, 2);
  // The dates are neither sorted nor all trade days with a NAV, since the reader has to answer
  // them in the order given.
  const std::vector<int> dates = {kBeforeAll, Day(1002), Day(1001), 20991231};
  // Without ids or without dates there is nothing to fill: the answer is false and the table gets
  // no rows.
  EXPECT_FALSE(Qn::Business::FillIndicatorAtDates(table, {}, dates, 1));
  EXPECT_FALSE(Qn::Business::FillIndicatorAtDates(table, {kClosedFund}, {}, 1));
  EXPECT_EQ(table.GetRowCount(), 0u);

  ASSERT_TRUE(Qn::Business::FillIndicatorAtDates(table, {kClosedFund, kUnknownFund, kClosedFund}, dates, 1));
  // Three ids times four dates, grouped by id: the row is the id's index times 4 plus the date's
  // index. The repeated fund therefore fills rows 0 to 3 and again 8 to 11.
  ASSERT_EQ(table.GetRowCount(), 12u);
  const auto dateAt = [&table](uint32_t row) {
    int date = 0;
    table.GetCell(1, row, date);
    return date;
  };
  for (const uint32_t block : {0u, 8u}) {
    EXPECT_EQ(IdAt(table, block), kClosedFund);
    // Before the first row: no row, no values.
    EXPECT_EQ(dateAt(block), Qn::Core::NOVALUE_INT4);
    EXPECT_TRUE(IsNoValue(Cell(table, 2, block)));
    // Between the weekly rows of days 1000 and 1005: the earlier, twice.
    EXPECT_EQ(dateAt(block + 1), Day(1000));
    EXPECT_EQ(dateAt(block + 2), Day(1000));
    EXPECT_DOUBLE_EQ(Cell(table, 2, block + 1), 1.9);  // 0.9 + 1000 days of 0.001
    // After the last row: the last row.
    const size_t last = (universe.tradeDates.size() - 1) / 5 * 5;
    // The NAV lies on each fifth day, and integer division rounds down to the last of them: with
    // 1204 days, 1203 / 5 * 5 = 1200.
    EXPECT_EQ(dateAt(block + 3), Day(last));
  }
  // This differs from a date before the first row: date and value are plain zeros here, not the
  // no-value markers.
  for (uint32_t row = 4; row < 8; ++row) {  // no rows at all: the id alone
    EXPECT_EQ(IdAt(table, row), kUnknownFund);
    EXPECT_EQ(dateAt(row), 0);
    EXPECT_EQ(Cell(table, 2, row), 0.0);
  }
}

// A pool that cannot take the NAV file makes the engine throw; the dated
// reader answers false instead of passing the exception to its caller.
class FundDeriveFullPoolTest : public FundDeriveTest {
 protected:
  // The limit has to be set before the engine starts. At 0 the pool cannot grow beyond its first
  // block, which is what lets FillPool come to an end.
  void BeforeStart() override { Qn::Drive::Engine::CEngineInit::SetMemoryLimitMB(0); }
  void TearDown() override {
    // The buffers go back before the base fixture tears down. The limit is global to the process,
    // so the default is restored for the tests that follow.
    for (uint8_t* buffer : m_taken)
      Qn::Drive::Mem::GLMem::ReBuf(buffer);
    Qn::Drive::Engine::CEngineInit::SetMemoryLimitMB(Qn::Drive::Engine::CEngineInit::kDefaultMemoryLimitMB);
    FundDeriveTest::TearDown();
  }
  // Takes every free byte of the pool, which keeps to its first block.
  void FillPool() {
    // Large pieces are taken first, from 1 MiB, and the size is halved each time the pool refuses.
    // The small sizes use up the gaps, down to single bytes, and halving 1 gives 0 and ends the
    // loop.
    for (unsigned size = 1u << 20; size > 0; size /= 2)
      while (uint8_t* buffer = Qn::Drive::Mem::GLMem::GetBuf(size))
        m_taken.push_back(buffer);
  }

 private:
  std::vector<uint8_t*> m_taken;
};

TEST_F(FundDeriveFullPoolTest, AFileThePoolCannotTakeIsAFailedRead) {
  Qn::Core::Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  const uint32_t parameters[] = {0, 1};
  table.AddIndicatorColumn(FundDeriveData::kUnitNavIndicator, Qn::Core::dtype_double, parameters, 2);
  FillPool();
  Qn::Core::Table_Indicator rows;
  // The plain reader and the dated one are both checked, as an exception escaping from either
  // would fail the test.
  EXPECT_FALSE(Qn::Business::ReadIndicatorRows(rows, table, {kClosedFund}));
  EXPECT_FALSE(Qn::Business::FillIndicatorAtDates(table, {kClosedFund}, {Day(1000)}, 1));
}

TEST(FillIndicatorAtDatesFromTest, RowsOutOfDateOrderAndRowsOfOneDate) {
  // Rows as a table may hold them: not in date order, and two rows of one
  // date, of which the first in table order counts.
  const struct {
    int id, date;
    double value;
  } rows[] = {{7, 20240103, 3.0}, {8, 20240101, 10.0}, {7, 20240101, 1.0}, {7, 20240102, 2.0}, {7, 20240102, 2.5}};
  // Source and target need the same columns, so both come from one function.
  const auto columns = [] {
    Qn::Core::Table_Indicator table;
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
    const uint32_t parameters[] = {0, 1};
    table.AddIndicatorColumn(FundDeriveData::kUnitNavIndicator, Qn::Core::dtype_double, parameters, 2);
    return table;
  };
  Qn::Core::Table_Indicator source = columns();
  // The rows have to exist before their cells are set.
  source.AddRow(static_cast<uint32_t>(std::size(rows)));
  for (uint32_t row = 0; row < std::size(rows); ++row) {
    source.SetCell(0, row, rows[row].id);
    source.SetCell(1, row, rows[row].date);
    source.SetCell(2, row, rows[row].value);
  }
  Qn::Core::Table_Indicator table = columns();
  // Fund 7 has no row for 20240104 and takes 3.0 from 20240103, although that row stands first in
  // the table. For 20240102 it takes 2.0 and not the later 2.5. Fund 8 has one row, which answers
  // the three dates from 20240101 on.
  ASSERT_TRUE(Qn::Business::FillIndicatorAtDatesFrom(table, source, {7, 8}, {20240101, 20240102, 20240104, 20231231}, 1));
  const double expected[] = {1.0, 2.0, 3.0, Qn::Core::NOVALUE_DOUBLE, 10.0, 10.0, 10.0, Qn::Core::NOVALUE_DOUBLE};
  ASSERT_EQ(table.GetRowCount(), std::size(expected));
  for (uint32_t row = 0; row < std::size(expected); ++row) {
    double value = 0;
    table.GetCell(2, row, value);
    EXPECT_EQ(value, expected[row]) << row;
  }
}

TEST_F(FundDeriveTest, WeightedGrowth) {
  const NavGrowthPeriods periods = {{Day(100), Day(300)}, {Day(300), Day(700)}};
  server.FundCalc().SetGrowth(kFund, Day(100), Day(300), 0.125f);
  server.FundCalc().SetGrowth(kFund, Day(300), Day(700), -0.25f);
  server.FundCalc().SetGrowth(kPlainFund, Day(100), Day(300), 0.5f);
  server.FundCalc().SetGrowth(kPlainFund, Day(300), Day(700), 0.0625f);
  Qn::Core::Table growth;
  const std::vector<int> funds = {kFund, kPlainFund};
  ASSERT_TRUE(data.CalcFundNvr(growth, funds, periods));
  std::vector<double> sums;
  // The weights are not an argument. In the first period they are 0.2 and 0.3: 0.2 * 0.125 + 0.3 *
  // 0.5 = 0.175. The same weights would give -0.03125 for the second period, so weights belong to
  // a period.
  ASSERT_TRUE(data.CalcWeightedFundNvr(sums, growth, funds, periods));
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_NEAR(sums[0], 0.175, 1e-12);
  EXPECT_NEAR(sums[1], -0.040625, 1e-12);

  // A fund without growth adds nothing (not -DBL_MAX times its weight).
  server.FundCalc().SetGrowth(kPlainFund, Day(100), Day(300), -FLT_MAX);
  ASSERT_TRUE(data.CalcFundNvr(growth, funds, periods));
  // Cleared so that index 0 is the figure of this call and not one left from the call before.
  sums.clear();
  ASSERT_TRUE(data.CalcWeightedFundNvr(sums, growth, funds, periods));
  // The remaining weight is not scaled up: the fund with a rate contributes its 0.2 share and the
  // sum stays at 0.025.
  EXPECT_NEAR(sums[0], 0.2 * 0.125, 1e-12);
  EXPECT_FALSE(data.CalcWeightedFundNvr(sums, growth, {}, periods));
}

// Gives the closed-end fund three daily bars, on days 1000, 1001 and 1005. The gap and the few
// bars let the tests ask for dates before, between and after them.
class FundPriceTest : public FundDeriveTest {
 protected:
  void SetUp() override {
    FundDeriveTest::SetUp();
    std::vector<Qn::Services::KLineBar> bars;
    float previous = 1.0f;
    for (const auto& [k, close] : {std::pair{1000, 1.0f}, {1001, 0.875f}, {1005, 0.9f}}) {
      // Each bar opens at the previous close, and high and low are taken from the two, so the bars
      // are consistent in themselves.
      bars.push_back({Day(k), previous, previous, std::max(previous, close), std::min(previous, close), close, 1e4,
                      1e4 * close});
      previous = close;
    }
    ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), kClosedFund, 1, bars));
  }
};

// Each date takes the last close on or before it, none before the first bar
// (dates before the first bar and after the last took the first bar's close).
TEST_F(FundPriceTest, Premium) {
  constexpr double kNone = Qn::Core::NOVALUE_DOUBLE;
  // The premium is close / NAV - 1 in percent, both taken as of the date. Day 1000 gives 1.0 / 1.9
  // - 1 = -47.37 %. Day 1001 has a new close but still the weekly NAV of day 1000: 0.875 / 1.9 - 1
  // = -53.95 %. Day 1005 gives 0.9 / 1.905 - 1 = -52.76 %.
  const struct {
    const char* name;
    int date;
    double expected;  // golden_fund_derive.py
  } cases[] = {
      {"a bar of the day", Day(1000), -47.36842105263158},
      {"the next bar", Day(1001), -53.94736842105263},
      {"between bars: the last close before", Day(1003), -53.94736842105263},
      {"the last bar", Day(1005), -52.75590676335212},
      {"after the last bar: its close", Day(1008), -52.75590676335212},
      {"before the first bar: no close yet", Day(999), kNone},
      {"no NAV yet: no premium (not one over 1.0)", kBeforeAll, kNone},
  };
  std::vector<int> dates;
  for (const auto& row : cases)
    dates.push_back(row.date);
  Qn::Core::Table result;
  ASSERT_TRUE(data.CalcFundPremium(result, {kClosedFund, kUnknownFund}, dates));
  // The dates become columns after the id, in the order given, which is why case k is read from
  // column k + 1.
  ASSERT_EQ(result.GetColCount(), std::size(cases) + 1);
  for (uint32_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    if (IsNoValue(cases[k].expected))
      EXPECT_TRUE(IsNoValue(Cell(result, k + 1, 0))) << Cell(result, k + 1, 0);
    else
      EXPECT_NEAR(Cell(result, k + 1, 0), cases[k].expected, 1e-9);
    EXPECT_TRUE(IsNoValue(Cell(result, k + 1, 1))) << "a fund the data layer does not know";
  }
}

TEST_F(FundPriceTest, CloseFundNav) {
  const NavGrowthPeriods periods = {{kBeforeAll, Day(10)}, {Day(100), Day(300)}, {Day(400), Day(800)}};
  const std::vector<int> funds = {kFund, kPlainFund, kUnknownFund};
  // Indexed by fund, by period from the second on, and by kind of growth: simple first, then
  // logarithmic. The second is the natural logarithm of one plus the first, as ln(1.28169) =
  // 0.24818.
  const double golden[2][2][2] = {{{0.24984467225846535, 0.22301928139979596}, {0.3007518796992481, 0.26294246627602513}},
                                  {{0.26785714285714285, 0.23732818630616606}, {0.28169014084507044, 0.24817962947553468}}};
  for (const bool simple : {true, false}) {
    SCOPED_TRACE(simple ? "simple" : "logarithmic");
    Qn::Core::Table result;
    ASSERT_TRUE(data.CalCloseFundNav(result, funds, periods, false, simple));
    ASSERT_EQ(result.GetRowCount(), 3u);
    for (uint32_t row = 0; row < 2; ++row) {
      EXPECT_TRUE(IsNoValue(Cell(result, 1, row)));  // no NAV at the start
      // Column 1 has no figure to compare, so the loop starts at column 2 and the golden index is
      // the column less 2.
      for (uint32_t p = 2; p <= 3; ++p)
        EXPECT_NEAR(Cell(result, p, row), golden[row][p - 2][simple ? 0 : 1], 1e-12) << row << " " << p;
    }
    EXPECT_EQ(IdAt(result, 2), kUnknownFund);
    EXPECT_TRUE(IsNoValue(Cell(result, 2, 2)));

    // The closed-end fund takes its prices; with every fund on NAVs, its weekly NAV.
    ASSERT_TRUE(data.CalCloseFundNav(result, {kClosedFund}, {{Day(1000), Day(1005)}}, false, simple));
    // The closes are stored as floats, so 0.9 / 1.0 - 1 carries the float error of 0.9 and the
    // expected figure is not exactly -0.1.
    EXPECT_NEAR(Cell(result, 1, 0), simple ? -0.10000002384185791 : -0.10536054214877988, 1e-12);
    ASSERT_TRUE(data.CalCloseFundNav(result, {kClosedFund}, {{Day(1000), Day(1005)}}, true, simple));
    // On NAVs the same days give 1.905 / 1.9 - 1 = 0.00263: a small gain where the price shows a
    // loss of ten percent, so a mix-up of the two sources cannot pass.
    EXPECT_NEAR(Cell(result, 1, 0), simple ? 0.002631578947368421 : 0.0026281224062696396, 1e-12);
  }
}

}  // namespace
