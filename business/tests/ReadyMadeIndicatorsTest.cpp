// The period performance and risk figures the data engine delivers
// ready-made (BlockCycleRate, BlockRiskIndicator) on the started data layer,
// read from the demo's table of them (services/DemoReadyMadeTable.h), and
// their refusal when the dictionary lacks one of the indicators.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>

#include "business/stat/QnBusiness.h"
#include "business/tests/CellValues.h"
#include "business/tests/StatWorld.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoReadyMadeTable.h"
#include "services/DemoHalts.h"

namespace {

using Qn::Business::QnBusiness;
using Qn::Core::Table_Indicator;

using StatWorld::kStock;
using StatWorld::kSkippingFund;
using StatWorld::kUnknown;
constexpr uint32_t kFirstIndicatorCol = 3, kPriceCol = 4;

struct Statistic {
  const char* name;
  std::vector<int32_t> indicators;
  bool (*run)(QnBusiness&, std::set<int>&, Table_Indicator&, bool withPrice);
  bool emptySetResult;  // the period figures need data; the risk table of nothing is complete
};

const Statistic kStatistics[] = {
    {"period", Qn::Services::DemoPeriodIndicators(),
     [](QnBusiness& business, std::set<int>& ids, Table_Indicator& table, bool withPrice) {
       return business.BlockCycleRate(ids, 0, table, withPrice);
     },
     false},
    {"risk", Qn::Services::DemoRiskIndicators(),
     [](QnBusiness& business, std::set<int>& ids, Table_Indicator& table, bool withPrice) {
       return business.BlockRiskIndicator(0, ids, 0, table, withPrice);
     },
     true},
};

class ReadyMadeTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    business.emplace();
  }

  ServedPieceFiles pieces{universe, Served()};
  // Made once the layer runs: it looks up the index securities.
  std::optional<QnBusiness> business;
};

TEST_F(ReadyMadeTest, EachSecurityGetsItsFiguresNameCodeAndPrice) {
  for (const Statistic& statistic : kStatistics)
    for (const bool withPrice : {false, true}) {
      SCOPED_TRACE(testing::Message() << statistic.name << (withPrice ? " with price" : ""));
      std::set<int> ids{kSkippingFund, kStock, kUnknown};
      Table_Indicator table;
      ASSERT_TRUE(statistic.run(*business, ids, table, withPrice));
      ASSERT_EQ(table.GetColCount(), kFirstIndicatorCol + statistic.indicators.size() + (withPrice ? 1 : 0));
      ASSERT_EQ(table.GetRowCount(), 3u) << "a row per id, unknown ones included";
      uint32_t row = 0;
      for (const int id : ids) {
        SCOPED_TRACE(id);
        const uint32_t r = row++;
        EXPECT_EQ(IndicatorCell<int32_t>(table, 2, r), id) << "ascending ids";
        Qn::Data::SecurityQuotation* security = business->GetSecurityNow(id);
        if (!security) {
          EXPECT_EQ(IndicatorCell<CString>(table, 0, r), CString()) << "an unknown id is not named";
          continue;
        }
        EXPECT_EQ(IndicatorCell<CString>(table, 0, r), security->GetName());
        EXPECT_EQ(IndicatorCell<CString>(table, 1, r), security->GetCode(false));
        if (withPrice) {
          EXPECT_EQ(IndicatorCell<float>(table, kPriceCol, r), security->GetClosePrice(true));
        }
        for (size_t k = 0; k < statistic.indicators.size(); ++k) {
          // The price column stands between the first indicator and the others.
          const auto col = static_cast<uint32_t>(kFirstIndicatorCol + k + (withPrice && k > 0 ? 1 : 0));
          EXPECT_EQ(table.GetIID(col), static_cast<uint32_t>(statistic.indicators[k])) << k;
          EXPECT_DOUBLE_EQ(IndicatorCell<double>(table, col, r),
                           Qn::Services::DemoReadyMadeValue(id, statistic.indicators[k]))
              << k;
        }
      }
    }
}

TEST_F(ReadyMadeTest, AnEmptySetGivesNoRowsAndNoData) {
  for (const Statistic& statistic : kStatistics) {
    SCOPED_TRACE(statistic.name);
    std::set<int> none;
    Table_Indicator table;
    EXPECT_EQ(statistic.run(*business, none, table, false), statistic.emptySetResult);
    EXPECT_EQ(table.GetRowCount(), 0u);
    EXPECT_EQ(table.GetColCount(), kFirstIndicatorCol + statistic.indicators.size()) << "the columns are added";
  }
}

// The dictionary of this world lacks the fourth indicator of each list: the
// statistics stop adding there and answer false, the ids already written.
class ReadyMadeWithoutTest : public ReadyMadeTest {
 protected:
  bool Keeps(int32_t id) const override {
    for (const Statistic& statistic : kStatistics)
      if (id == statistic.indicators[3])
        return false;
    return true;
  }
};

TEST_F(ReadyMadeWithoutTest, AMissingIndicatorEndsTheStatistic) {
  for (const Statistic& statistic : kStatistics) {
    SCOPED_TRACE(statistic.name);
    std::set<int> ids{kStock};
    Table_Indicator table;
    EXPECT_FALSE(statistic.run(*business, ids, table, true));
    EXPECT_EQ(table.GetColCount(), kFirstIndicatorCol + 3) << "the three indicators before the missing one";
    ASSERT_EQ(table.GetRowCount(), 1u);
    EXPECT_EQ(IndicatorCell<int32_t>(table, 2, 0), kStock);
    EXPECT_EQ(IndicatorCell<CString>(table, 0, 0), CString()) << "no names without data";
  }
}

}  // namespace
