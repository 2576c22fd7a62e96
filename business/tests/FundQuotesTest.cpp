// The fund object's market pages on the started data layer: the premium of
// a fund's price over its NAV (as the derived data has it), the fund
// columns of the sector analysis, the closed-end quote page and the period
// returns. The closed-end fund trades on bars and today's quotes the test
// sets; its NAVs, shares, basic facts and returns are the demo's. Golden
// premiums: golden_fund_quotes.py.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <vector>

#include "business/fund/FundDeriveData.h"
#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "core/table/NoValue.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/Trade.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFundRecords.h"
#include "services/KLineFiles.h"
#include "widgets/grid/GridAdapterTable.h"

namespace {

using Qn::Business::VaZero;
using Qn::Core::IsNoValue;
using Qn::Core::Table_Display;

constexpr int32_t kOpenEnd = 2000001;    // an ordinary open-end fund
constexpr int32_t kClosedEnd = 2000009;  // the demo's closed-end fund
// 1.25 is exact in a float, so the products with the share counts below can be compared for
// equality.
constexpr float kLatestClose = 1.25f;

// The served files are declared before the fund object, so they are built before it and outlive
// it. The bars follow in SetUp, once the base fixture is ready.
class FundQuotesTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // Closes at trade days 10 and 20, and a day without a price at 30.
    std::vector<Qn::Services::KLineBar> bars;
    // The closes are chosen against NAVs of 0.91 and 0.92: 1.001 / 0.91 is 1.1, a premium of 10
    // percent, and 0.828 / 0.92 is 0.9, a discount of 10 percent. The small remainders in the
    // expected figures come from the closes being floats.
    for (const auto& [day, close] : {std::pair{10, 1.001f}, {20, 0.828f}, {30, 0.0f}})
      bars.push_back({Day(day), 1.0f, 1.0f, 1.3f, 0.9f, close, 1e5, 1e5});
    ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), kClosedEnd, 1, bars));
  }
  // Today's quote of a fund, from the previous close to the close.
  void Quote(int32_t id, float previous, float close) {
    // The id must be one the data layer knows, because the security is used before anything is
    // checked. The quote is written into the security's own trade object, where the pages read it;
    // high and low are left alone.
    Qn::Data::Trade* trade = fund.GetSecurityNow(id)->GetTradePointer();
    ASSERT_NE(trade, nullptr);
    trade->SetPreClosePrice(previous);
    trade->SetOpenPrice(previous);
    trade->SetClosePrice(close);
    trade->SetVolume(1e5);
  }
  // Counts from the start of the calendar, without a range check.
  int32_t Day(int index) const { return universe.tradeDates[static_cast<size_t>(index)]; }
  const Qn::Services::FundInfo& Info(int32_t id) const {
    // The list is built once, from the universe of the first test that asks, and shared by later
    // tests. This holds as long as each test has the same demo universe. The returned references
    // stay valid because the list is static.
    static const auto infos = Qn::Services::DemoFundInfos(universe);
    for (const auto& info : infos)
      if (info.securityId == id)
        return info;
    // ADD_FAILURE does not end the function, so a record still has to be returned; the first one
    // keeps the reference valid.
    ADD_FAILURE() << id;
    return infos.front();
  }

  ServedPieceFiles pieces{universe, Served()};  // the derived data's NAV table
  VaZero fund;
  GridAdapterTable_Display adapter;
};

TEST_F(FundQuotesTest, ThePremiumOfAPriceOverTheNav) {
  const struct {
    const char* name;
    int32_t id;
    int day;
    double expected;  // golden_fund_quotes.py; no value as -DBL_MAX
  } rows[] = {
      {"above the NAV", kClosedEnd, 10, 0.10000005135169396},
      {"below the NAV", kClosedEnd, 20, -0.09999999015227608},
      {"no price", kClosedEnd, 30, Qn::Core::NOVALUE_DOUBLE},
      {"an ordinary open-end fund", kOpenEnd, 10, Qn::Core::NOVALUE_DOUBLE},
      {"unknown", 2999999, 10, Qn::Core::NOVALUE_DOUBLE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The no-value is a finite number, so two of them differ by 0 and one comparison serves rows
    // with and without a premium.
    EXPECT_NEAR(fund.GetOverflowValueRate(row.id, Day(row.day)), row.expected, 1e-12);
  }
  // This depends on the order of the cases: the unknown id comes last, and a failed lookup leaves
  // no current security behind.
  EXPECT_EQ(fund.GetCurrentSecurity(), nullptr) << "the last lookup";

  // The derived data's premium in percent, from its own NAV table and bars.
  Qn::Business::FundDeriveData derived;
  Qn::Core::Table premiums;
  ASSERT_TRUE(derived.CalcFundPremium(premiums, {kClosedEnd}, {Day(10), Day(20)}));
  // Each requested day has its own column from 1 on, so day / 10 gives 1 for day 10 and 2 for day
  // 20. The derived figure is in percent, the fund object's a fraction, hence the factor of 100.
  for (const int day : {10, 20})
    EXPECT_NEAR(Cell<double>(premiums, day / 10, 0), fund.GetOverflowValueRate(kClosedEnd, Day(day)) * 100, 1e-9)
        << day;
}

TEST_F(FundQuotesTest, SectorAnalysisShowsTheNavBeforeTheShares) {
  // Only the closed-end fund gets a quote, so the two rows take the two ways of pricing the
  // shares.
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

  // Without a security the call fails and leaves the column counter where it was, so the caller
  // cannot count on it having moved past the five fund columns.
  int col = 12;
  EXPECT_FALSE(fund.SetBlockAnalysisCol(table, nullptr, col, 0));
  EXPECT_EQ(col, 12);
}

TEST_F(FundQuotesTest, ANavNotAboveZeroPricesNoShares) {
  // Without intraday data the NAV prices the shares: a NAV of 0 or without
  // value gives no market value, not 0 or a product with the no-value.
  Qn::Data::SecurityQuotation* security = fund.GetSecurityNow(kOpenEnd);
  // With intraday data the close would price the shares and the NAV would not matter, so the cases
  // below would prove nothing.
  ASSERT_FALSE(security->HaveDetailData());
  Table_Display table;
  int fixed = 0;
  // The columns and the row are made by hand here, so that SetBlockAnalysisCol can be called on
  // its own for each NAV. It fills columns 12 to 16 and moves the counter to 17.
  ASSERT_TRUE(fund.GetBlockAnalysisCol(table, fixed));
  table.AddRow(1);
  for (const double nav : {0.0, -1.0, Qn::Core::NOVALUE_DOUBLE}) {
    SCOPED_TRACE(nav);
    // This changes the record the security holds, not a copy, and the next call reads it. The
    // shares stay as they were, so only the NAV can empty the market values.
    security->GetFundNewInfo()->unitNav = nav;
    int col = 12;
    ASSERT_TRUE(fund.SetBlockAnalysisCol(table, security, col, 0));
    EXPECT_EQ(col, 17);
    EXPECT_EQ(Cell<double>(table, 12, 0), nav) << "the NAV as it stands";
    EXPECT_EQ(Cell<double>(table, 13, 0), Info(kOpenEnd).tradableShare);
    EXPECT_EQ(Cell<double>(table, 14, 0), Info(kOpenEnd).totalShare);
    EXPECT_TRUE(IsNoValue(Cell<double>(table, 15, 0)));
    EXPECT_TRUE(IsNoValue(Cell<double>(table, 16, 0)));
  }
}

TEST_F(FundQuotesTest, TheClosedEndQuotePage) {
  Table_Display table;
  std::vector<int> none;
  EXPECT_FALSE(fund.GetCloseFundQuotePrice(none, Day(10), table, adapter));
  EXPECT_EQ(table.GetColCount(), 0u) << "an empty list leaves the table";

  // A falling day with a quote that comes negative.
  Quote(kClosedEnd, 1.2f, 1.1f);
  fund.GetSecurityNow(kClosedEnd)->GetTradePointer()->SetHighPrice(-1.0f);
  // The open-end fund and the unknown id are passed over without failing the call, and the
  // repeated id gets a second row.
  std::vector<int> funds{kOpenEnd, kClosedEnd, 2999999, kClosedEnd};
  ASSERT_TRUE(fund.GetCloseFundQuotePrice(funds, Day(10), table, adapter));
  const char16_t* titles[] = {u"",       u"名称",         u"代码",     u"现价",     u"日涨幅%",  u"日涨跌",
                              u"换手率%", u"现量(手)",     u"成交量(手)", u"净值",     u"总份额(亿份)", u"最高",
                              u"最低",   u"昨收",         u"开盘",     u"折价率%",  u"成交金额(万元)"};
  ASSERT_EQ(table.GetColCount(), std::size(titles));
  for (uint32_t col = 0; col < std::size(titles); ++col)
    EXPECT_EQ(table.GetTitle(col), CString(titles[col])) << col;
  // The cells keep full units and the ratio carries the unit of the title: 亿 is 100000000 and 万 is
  // 10000. Column 10 below therefore equals the plain share count.
  EXPECT_EQ(table.GetOutputItemRatio(10), 100000000.0);
  EXPECT_EQ(table.GetOutputItemRatio(16), 10000.0);
  EXPECT_EQ(table.GetPrecise(7), 0);
  EXPECT_EQ(table.GetFormatStyle(7), Qn::Core::FORMAT_STYLE_MONEY);

  ASSERT_EQ(table.GetRowCount(), 2u) << "the closed-end fund, twice";
  for (uint32_t row = 0; row < 2; ++row) {
    EXPECT_EQ(Cell<int32_t>(table, 0, row), kClosedEnd);
    EXPECT_EQ(Cell<double>(table, 9, row), Info(kClosedEnd).unitNav);
    EXPECT_EQ(Cell<double>(table, 10, row), Info(kClosedEnd).totalShare);
    // golden_fund_quotes.py, in percent.
    EXPECT_NEAR(Cell<double>(table, 15, row), 10.000005135169396, 1e-10);
    EXPECT_EQ(Cell<float>(table, 3, row), 1.1f);
    // From 1.2 to 1.1 is a change of -0.1, or about -8.3 percent. Only prices lose a negative
    // value, as the high does below; changes keep their sign.
    EXPECT_LT(Cell<double>(table, 4, row), 0) << "a fall shows as it is";
    EXPECT_LT(Cell<double>(table, 5, row), 0);
    EXPECT_TRUE(IsNoValue(Cell<float>(table, 11, row))) << "a negative high";
    EXPECT_EQ(Cell<float>(table, 13, row), 1.2f);
  }
  // The same table is passed again, and the bar of day 30 has a close of 0, so no premium can be
  // formed.
  ASSERT_TRUE(fund.GetCloseFundQuotePrice(funds, Day(30), table, adapter));
  EXPECT_TRUE(IsNoValue(Cell<double>(table, 15, 0))) << "no price that day";
}

TEST_F(FundQuotesTest, PeriodReturnsFollowTheFileOrder) {
  Qn::Core::Table_Indicator table;
  std::vector<int> none;
  EXPECT_FALSE(fund.FundPhaseMarket(none, table));
  EXPECT_EQ(table.GetColCount(), 0u);

  const auto records = Qn::Services::DemoFundCycleRates(universe);
  const int32_t twice = records.front().first;  // the demo's fund with two records
  // The ids are deliberately not in file order, and two of them have no return record. The
  // expected rows are filtered from the records instead, which gives their order and both rows of
  // the doubled fund.
  std::vector<int> funds{kClosedEnd, 2999999, 1000001, twice};
  ASSERT_TRUE(fund.FundPhaseMarket(funds, table));
  ASSERT_EQ(table.GetColCount(), 14u);
  std::vector<std::pair<int32_t, std::array<float, 7>>> expected;
  for (const auto& record : records)
    if (record.first == kClosedEnd || record.first == twice)
      expected.push_back(record);
  ASSERT_EQ(table.GetRowCount(), expected.size());
  // One record of the closed-end fund and two of the other; without this check the test could pass
  // with no repeated record in the data.
  ASSERT_EQ(expected.size(), 3u);
  std::map<int, CString> companies;
  Qn::Data::TypeMapManage::GetInstance()->GetTypeMap(51, companies);
  for (uint32_t row = 0; row < expected.size(); ++row) {
    const int32_t id = expected[row].first;
    SCOPED_TRACE(id);
    EXPECT_EQ(Cell<int32_t>(table, 0, row), id);
    // The seven returns sit in columns 5 to 11, between the quote columns and the founding date in
    // 12.
    for (uint32_t period = 0; period < 7; ++period)
      EXPECT_EQ(Cell<float>(table, 5 + period, row), expected[row].second[period]) << period;
    Qn::Data::SecurityQuotation* security = fund.GetSecurityNow(id);
    EXPECT_EQ(Cell<CString>(table, 1, row), security->GetName());
    EXPECT_EQ(Cell<CString>(table, 2, row), security->GetCode(false));
    EXPECT_EQ(Cell<int32_t>(table, 12, row), Info(id).establishDate);
    EXPECT_EQ(Cell<CString>(table, 13, row), companies[security->GetInstitutionId()]);
    const double close = Cell<double>(table, 3, row);
    const double change = Cell<double>(table, 4, row);
    // The daily change needs a close and a previous close above 0; with either one missing the
    // cell must be without value, not 0.
    if (close > 0 && security->GetPreClosePrice() > 0)
      EXPECT_DOUBLE_EQ(change, (close - security->GetPreClosePrice()) / security->GetPreClosePrice() * 100);
    else
      EXPECT_TRUE(IsNoValue(change));
  }
}

TEST_F(FundQuotesTest, PeriodReturnsFailWithTheirFile) {
  // Five bytes in place of the returns file make the load fail. The table then has 8 columns
  // instead of 14, since the name, code, price, change, date and company are added only after a
  // successful load.
  Serve(30007, Qn::Services::kFundCycleRateFileId, std::string(5, '\x01'));
  Qn::Core::Table_Indicator table;
  std::vector<int> funds{kClosedEnd};
  EXPECT_FALSE(fund.FundPhaseMarket(funds, table));
  EXPECT_EQ(table.GetColCount(), 8u) << "the id and the seven returns";
  EXPECT_EQ(table.GetRowCount(), 0u);
}

}  // namespace
