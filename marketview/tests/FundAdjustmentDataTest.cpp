// The adjustment's inputs read from the data layer on the demo universe: a
// fund's ex-dividend records with their hints (the first of which has no
// second value and so gives no factor), and the close prices of an index's daily
// bars, bars without a price left out.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "data/records/CorporateActionRecords.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/shared/FundAdjustment.h"
#include "services/DataFormats.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoMarket.h"
#include "services/KLineFiles.h"

namespace {

using namespace Qn::MarketView;

class FundAdjustmentDataTest : public StartedDataLayerTest {};

TEST_F(FundAdjustmentDataTest, TheFundsExdividendRecordsAndTheirFactors) {
  ASSERT_TRUE(StartAndWait());
  const int32_t fund = Qn::Services::kDemoZeroReferenceFund;
  const auto events = Qn::Services::DemoFundExdividendEvents(universe, fund);
  ASSERT_GE(events.size(), 2u);
  ASSERT_EQ(events.front().referencePrice, 0) << "the demo's record without a second value";

  std::vector<ExdividendItem> list;
  LoadExdividendList(list, fund);
  ASSERT_EQ(list.size(), events.size());
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].date, events[i].date);
    EXPECT_DOUBLE_EQ(list[i].first, events[i].priceBefore);
    EXPECT_DOUBLE_EQ(list[i].second, events[i].referencePrice);
  }
  // Each item carries its record's hint as the data layer holds it, converted from CP936.
  Qn::Data::Security* security = GetSecurity(fund);
  for (size_t i = 0; i < list.size(); ++i) {
    const Qn::Data::ExdividendData* record = security->GetExdividendDataByIndex(static_cast<int>(i));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(list[i].mark, record->mark);
    EXPECT_EQ(list[i].hint, FromAnsi(std::string_view(record->description, strnlen(record->description, 128))));
  }

  std::vector<AdjustFactor> factors;
  BuildAdjustFactors(factors, list, universe.tradeDates.back());
  ASSERT_EQ(factors.size(), events.size() - 1) << "no factor from the record without a second value";
  EXPECT_EQ(factors.front().date, events[1].date);
  EXPECT_DOUBLE_EQ(factors.front().factor, events[1].priceBefore / events[1].referencePrice);

  LoadExdividendList(list, 0);
  EXPECT_TRUE(list.empty());
  LoadExdividendList(list, 2999999);
  EXPECT_TRUE(list.empty()) << "no such security";
}

TEST_F(FundAdjustmentDataTest, ClosePricesOfTheDailyBars) {
  const int32_t index = 4000001;
  std::vector<Qn::Services::KLineBar> bars = Qn::Services::DemoBars(index, universe.tradeDates);
  ASSERT_GE(bars.size(), 10u);
  bars[3].close = 0.00005f;  // near 0
  bars[5].close = -1.0f;
  ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), index, 7, bars));
  ASSERT_TRUE(StartKLines());
  std::vector<NavPoint> points;
  LoadPriceSeries(points, index);
  ASSERT_EQ(points.size(), bars.size() - 2);
  EXPECT_EQ(points[2].date, bars[2].date);
  EXPECT_EQ(points[3].date, bars[4].date);
  EXPECT_EQ(points[4].date, bars[6].date);
  EXPECT_DOUBLE_EQ(points.back().value, bars.back().close);
}

}  // namespace
