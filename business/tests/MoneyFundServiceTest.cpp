// The money-market fund service's client on the stand-in: the request bytes
// of both types, the figures in the caller's order, the column-date map, the
// demo's figures (those of its income files) and every fault of the service.
#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <string>
#include <vector>

#include "business/fund/MoneyFundService.h"
#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TableCells.h"
#include "core/table/NoValue.h"
#include "driver/tests/EngineHome.h"
#include "services/FundCalcService.h"

namespace {

using namespace TableCells;
using Qn::Core::IsNoValue;
using Qn::Services::FundCalcFault;

using StatWorld::kMoneyFund;  // the demo's money-market fund
using StatWorld::kStockFund;

std::string Words(const std::vector<int32_t>& words) {
  std::string bytes;
  for (const int32_t word : words)
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((static_cast<uint32_t>(word) >> shift) & 0xFF);
  return bytes;
}

class MoneyFundTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    UseHost("http://127.0.0.1:" + std::to_string(server.Port()) + "/");
  }
  void TearDown() override {
    std::filesystem::remove(EngineHome().Linux("config.ini"));
    StatWorldTest::TearDown();
  }
  static void UseHost(const std::string& host) {
    EngineHome().WriteFile("config.ini", "[MMFService]\r\nHost=" + host + "\r\nTimeout=1\r\n");
  }
  int Day(size_t k) const { return universe.tradeDates.at(k); }

  Qn::Business::VaZero vaZero;
};

// Two funds and three dates: 32 bytes of type 3, 44 of type 4 ending in 12 zeros.
TEST_F(MoneyFundTest, RequestBytes) {
  const std::vector<int> funds = {kStockFund, kMoneyFund};
  const std::vector<int> dates = {20240105, 20240102, 20240103};
  Qn::Core::Table_Indicator table;
  ASSERT_TRUE(vaZero.GetMmfFundNvr(funds, dates, &table));
  ASSERT_TRUE(vaZero.GetMmfFundAcuNvr(funds, dates, &table));
  const auto requests = RequestsFor(Qn::Services::kMoneyFundPath);
  ASSERT_EQ(requests.size(), 2u);
  const std::vector<int32_t> words = {2, kStockFund, kMoneyFund, 3, 20240105, 20240102, 20240103};
  std::vector<int32_t> income = {3}, yield = {4};
  income.insert(income.end(), words.begin(), words.end());
  yield.insert(yield.end(), words.begin(), words.end());
  yield.insert(yield.end(), {0, 0, 0});
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, Words(income));
  EXPECT_EQ(requests[0].body.size(), 32u);
  EXPECT_EQ(requests[1].body, Words(yield));
  EXPECT_EQ(requests[1].body.size(), 44u);
}

// The caller's order of funds and dates, -FLT_MAX as no value, 0 as 0, and
// the column-date map of the income call alone.
TEST_F(MoneyFundTest, FiguresInTheCallersOrder) {
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240105, 0.65f);
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240102, -FLT_MAX);
  server.FundCalc().SetMoneyFigure(3, kMoneyFund, 20240103, 0.0f);
  server.FundCalc().SetMoneyFigure(3, kStockFund, 20240105, 1.25f);
  server.FundCalc().SetMoneyFigure(4, kMoneyFund, 20240102, 2.5f);
  const std::vector<int> dates = {20240105, 20240102, 20240103};
  Qn::Core::Table_Indicator table;
  ASSERT_TRUE(vaZero.GetMmfFundNvr({kMoneyFund, kStockFund}, dates, &table));
  ASSERT_EQ(table.GetColCount(), 4u);
  ASSERT_EQ(table.GetRowCount(), 2u);
  EXPECT_EQ(table.GetColType(0), Qn::Core::dtype_int4);
  EXPECT_EQ(table.GetColType(1), Qn::Core::dtype_double);
  EXPECT_EQ(IntAt(table, 0, 0), kMoneyFund);
  EXPECT_EQ(IntAt(table, 0, 1), kStockFund);
  EXPECT_DOUBLE_EQ(Cell(table, 1, 0), 0.65f);
  EXPECT_TRUE(IsNoValue(Cell(table, 2, 0)));
  EXPECT_EQ(Cell(table, 3, 0), 0.0);
  EXPECT_EQ(Cell(table, 1, 1), 1.25);
  EXPECT_TRUE(IsNoValue(Cell(table, 2, 1)));  // a fund that is no money-market fund
  const std::map<int32_t, int32_t> columns = {{1, 20240105}, {2, 20240102}, {3, 20240103}};
  EXPECT_EQ(vaZero.GetMoneyColumnDates(), columns);

  ASSERT_TRUE(vaZero.GetMmfFundAcuNvr({kMoneyFund}, {20240102}, &table));
  ASSERT_EQ(table.GetColCount(), 2u);
  ASSERT_EQ(table.GetRowCount(), 1u);
  EXPECT_EQ(Cell(table, 1, 0), 2.5);
  EXPECT_EQ(vaZero.GetMoneyColumnDates(), columns);  // left alone
}

// The demo's figures: the income of the fund's income file and the mean of
// seven days of it over a year; none before the seventh day or off the calendar.
TEST_F(MoneyFundTest, DemoFigures) {
  const std::vector<int> dates = {Day(5), Day(7), Day(13), 20000101};
  Qn::Core::Table_Indicator income, yield;
  ASSERT_TRUE(vaZero.GetMmfFundNvr({kMoneyFund}, dates, &income));
  ASSERT_TRUE(vaZero.GetMmfFundAcuNvr({kMoneyFund}, dates, &yield));
  EXPECT_DOUBLE_EQ(Cell(income, 1, 0), 0.65f);
  EXPECT_DOUBLE_EQ(Cell(income, 2, 0), 0.6f);
  EXPECT_DOUBLE_EQ(Cell(income, 3, 0), 0.66f);
  EXPECT_TRUE(IsNoValue(Cell(income, 4, 0)));
  EXPECT_TRUE(IsNoValue(Cell(yield, 1, 0)));
  // Any seven days of 0.60 .. 0.66: 4.41 / 7 * 365 / 100.
  EXPECT_NEAR(Cell(yield, 2, 0), 2.2995, 1e-6);
  EXPECT_NEAR(Cell(yield, 3, 0), 2.2995, 1e-6);
  EXPECT_TRUE(IsNoValue(Cell(yield, 4, 0)));
}

TEST_F(MoneyFundTest, RefusedCalls) {
  Qn::Core::Table_Indicator table;
  EXPECT_FALSE(vaZero.GetMmfFundNvr({kMoneyFund}, {Day(6)}, nullptr));
  ASSERT_TRUE(vaZero.GetMmfFundNvr({kMoneyFund}, {Day(6)}, &table));
  EXPECT_FALSE(vaZero.GetMmfFundNvr({}, {Day(6)}, &table));
  EXPECT_EQ(table.GetColCount(), 0u);
  EXPECT_TRUE(vaZero.GetMoneyColumnDates().empty());
  EXPECT_FALSE(vaZero.GetMmfFundAcuNvr({kMoneyFund}, {}, &table));
  EXPECT_TRUE(RequestsFor(Qn::Services::kMoneyFundPath).size() == 1u);
}

// Every broken exchange of either type fails with no values.
TEST_F(MoneyFundTest, FaultsFailCleanly) {
  const std::pair<const char*, FundCalcFault> faults[] = {
      {"status", FundCalcFault::kStatus}, {"empty", FundCalcFault::kEmpty},     {"short", FundCalcFault::kShort},
      {"long_u", FundCalcFault::kLongU},  {"short_u", FundCalcFault::kShortU}, {"corrupt", FundCalcFault::kCorrupt},
      {"delay", FundCalcFault::kDelay},   {"drop", FundCalcFault::kDrop}};
  const std::vector<int> funds = {kMoneyFund, kStockFund};
  const std::vector<int> dates = {Day(6), Day(7)};
  for (const int32_t type : {Qn::Business::kMoneyIncomeRequestType, Qn::Business::kMoneyYieldRequestType})
    for (const auto& [name, fault] : faults) {
      SCOPED_TRACE(std::string(name) + " type " + std::to_string(type));
      // libcurl sends a request once more when a kept-alive connection closes
      // without an answer, so each fault stands for two tries and goes after the call.
      server.FundCalc().SetFault(fault, 2, type);
      Qn::Core::Table_Indicator table;
      const bool done = type == 3 ? vaZero.GetMmfFundNvr(funds, dates, &table)
                                  : vaZero.GetMmfFundAcuNvr(funds, dates, &table);
      server.FundCalc().SetFault(FundCalcFault::kNone, 0, type);
      EXPECT_FALSE(done);
      ExpectIdsWithoutValues(table, funds, 2);
    }
  Qn::Core::Table_Indicator table;
  EXPECT_TRUE(vaZero.GetMmfFundNvr(funds, dates, &table));  // no fault stands

  Qn::Services::StandInServer gone;
  const int port = gone.Start();
  gone.Stop();
  UseHost("http://127.0.0.1:" + std::to_string(port));
  EXPECT_FALSE(vaZero.GetMmfFundNvr(funds, dates, &table));
  ExpectIdsWithoutValues(table, funds, 2);
}

// A reply of fewer figures than asked is refused, never read past its end.
TEST(MoneyFundReply, CountsMustMatch) {
  const std::string reply = Qn::Services::EncodeNavGrowthReply({0.5f, -FLT_MAX, 0.0f});
  const auto* bytes = reinterpret_cast<const uint8_t*>(reply.data());
  std::vector<double> values;
  ASSERT_TRUE(Qn::Business::DecodeMoneyFundReply(bytes, reply.size(), 1, 3, values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], 0.5);
  EXPECT_TRUE(IsNoValue(values[1]));
  EXPECT_EQ(values[2], 0.0);
  EXPECT_FALSE(Qn::Business::DecodeMoneyFundReply(bytes, reply.size(), 2, 2, values));
  EXPECT_TRUE(values.empty());
}

}  // namespace
