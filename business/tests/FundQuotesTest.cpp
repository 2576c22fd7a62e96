// The fund object's market pages on the started data layer: the premium of
// a fund's price over its NAV and the fund columns of the sector analysis.
// The closed-end fund trades on bars the test serves; its NAVs, shares and
// basic facts are the demo's. Golden premiums: golden_fund_quotes.py.
#include <gtest/gtest.h>

#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/Trade.h"
#include "services/DemoFundRecords.h"
#include "services/KLineFiles.h"

namespace {

using Qn::Business::VaZero;
using Qn::Core::IsNoValue;
using Qn::Core::Table_Display;

constexpr int32_t kOpenEnd = 2000001;    // an ordinary open-end fund
constexpr int32_t kClosedEnd = 2000009;  // the demo's closed-end fund
constexpr float kLatestClose = 1.25f;

template <class T>
T Cell(const Table_Display& table, uint32_t col, uint32_t row, T value = T{}) {
  table.GetCell(col, row, value);
  return value;
}

class FundQuotesTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // Closes at trade days 10 and 20, and a day without a price at 30.
    std::vector<Qn::Services::KLineBar> bars;
    for (const auto& [day, close] : {std::pair{10, 1.21f}, {20, 0.999f}, {30, 0.0f}})
      bars.push_back({Day(day), 1.0f, 1.0f, 1.3f, 0.9f, close, 1e5, 1e5});
    ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), kClosedEnd, 1, bars));
  }
  // Today's quote of a fund, from the previous close to the close.
  void Quote(int32_t id, float previous, float close) {
    Qn::Data::Trade* trade = fund.GetSecurityNow(id)->GetTradePointer();
    ASSERT_NE(trade, nullptr);
    trade->SetPreClosePrice(previous);
    trade->SetOpenPrice(previous);
    trade->SetClosePrice(close);
  }
  int32_t Day(int index) const { return universe.tradeDates[static_cast<size_t>(index)]; }
  const Qn::Services::FundInfo& Info(int32_t id) const {
    static const auto infos = Qn::Services::DemoFundInfos(universe);
    for (const auto& info : infos)
      if (info.securityId == id)
        return info;
    ADD_FAILURE() << id;
    return infos.front();
  }

  VaZero fund;
};

TEST_F(FundQuotesTest, ThePremiumOfAPriceOverTheNav) {
  const struct {
    const char* name;
    int32_t id;
    int day;
    double expected;  // golden_fund_quotes.py; no value as -DBL_MAX
  } rows[] = {
      {"above the NAV", kClosedEnd, 10, 0.10000003467906605},
      {"below the NAV", kClosedEnd, 20, -0.09999998840125832},
      {"no price", kClosedEnd, 30, Qn::Core::NOVALUE_DOUBLE},
      {"an ordinary open-end fund", kOpenEnd, 10, Qn::Core::NOVALUE_DOUBLE},
      {"unknown", 2999999, 10, Qn::Core::NOVALUE_DOUBLE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NEAR(fund.GetOverflowValueRate(row.id, Day(row.day)), row.expected, 1e-12);
  }
  EXPECT_EQ(fund.GetCurrentSecurity(), nullptr) << "the last lookup";
}

TEST_F(FundQuotesTest, SectorAnalysisShowsTheNavBeforeTheShares) {
  Quote(kClosedEnd, 1.2f, kLatestClose);
  Table_Display table;
  int fixed = 0;
  ASSERT_TRUE(fund.GetBlockAnalysis(table, {kOpenEnd, kClosedEnd}, fixed, 0, false));
  ASSERT_EQ(table.GetColCount(), 17u);
  EXPECT_EQ(table.GetTitle(12), CString(u"净值"));
  EXPECT_EQ(table.GetColType(12), Qn::Core::dtype_double);
  EXPECT_EQ(table.GetFormatStyle(12), Qn::Core::FORMAT_STYLE_MONEY);
  EXPECT_EQ(table.GetPrecise(12), 4);
  EXPECT_EQ(table.GetPrecise(5), 3);
  EXPECT_EQ(table.GetPrecise(6), 3);
  EXPECT_EQ(table.GetTitle(13), CString(u"流通股本(万股)")) << "the shares follow";

  ASSERT_EQ(table.GetRowCount(), 2u);
  for (uint32_t row = 0; row < 2; ++row) {
    const int32_t id = row == 0 ? kOpenEnd : kClosedEnd;
    SCOPED_TRACE(id);
    const auto& info = Info(id);
    EXPECT_EQ(Cell<double>(table, 12, row), info.unitNav);
    EXPECT_EQ(Cell<double>(table, 13, row), info.tradableShare);
    EXPECT_EQ(Cell<double>(table, 14, row), info.totalShare);
  }
  // Off the exchange the NAV prices the shares; on it the close of the data date.
  EXPECT_EQ(Cell<double>(table, 15, 0), Info(kOpenEnd).unitNav * Info(kOpenEnd).tradableShare);
  EXPECT_EQ(Cell<double>(table, 16, 0), Info(kOpenEnd).unitNav * Info(kOpenEnd).totalShare);
  EXPECT_EQ(Cell<double>(table, 15, 1), kLatestClose * Info(kClosedEnd).tradableShare);
  EXPECT_EQ(Cell<double>(table, 16, 1), kLatestClose * Info(kClosedEnd).totalShare);

  int col = 12;
  EXPECT_FALSE(fund.SetBlockAnalysisCol(table, nullptr, col, 0));
  EXPECT_EQ(col, 12);
}

}  // namespace
