// The hot-focus quote table on the started data layer: one row per
// security that trades today, in list order, with today's quote figures.
#include <gtest/gtest.h>

#include <optional>

#include "business/stat/QnBusiness.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "data/securities/SecurityQuotation.h"

namespace {

using Qn::Business::QnBusiness;

class HotFocusTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    business.emplace();
  }
  // Today's quote: traded from `open` to `close` with the volume and amount.
  void Trade(int id, float previous, float open, float close, double volume, double amount) {
    auto* security = static_cast<Qn::Data::SecurityQuotation*>(GetSecurity(id));
    ASSERT_NE(security, nullptr);
    Qn::Data::Trade* trade = security->GetTradePointer();
    ASSERT_NE(trade, nullptr);
    trade->SetPreClosePrice(previous);
    trade->SetOpenPrice(open);
    trade->SetHighPrice(std::max(open, close));
    trade->SetLowPrice(std::min(open, close));
    trade->SetClosePrice(close);
    trade->SetVolume(volume);
    trade->SetAmount(amount);
  }
  std::optional<QnBusiness> business;
};

TEST_F(HotFocusTest, OneRowPerTradingSecurityInListOrder) {
  Trade(1000002, 10, 10, 11, 6e6, 6.3e7);
  Trade(1000001, 20, 20, 19, 1e6, 1.95e7);
  Qn::Core::Table table;
  ASSERT_TRUE(business->BlockHotFocus(table, {1000002, 1000003, 4999998, 1000001}));
  ASSERT_EQ(table.GetColCount(), 11u);
  ASSERT_EQ(table.GetRowCount(), 2u) << "the untraded and the unknown security have no row";
  const struct {
    int id;
    double price, raise, turnover;
    int flag;
  } rows[] = {
      // Turnover: the volume over the demo's tradable shares (0.6 of 2e9 and of 1e9), in percent.
      {1000002, 11, 10, 0.5, 1},
      {1000001, 19, -5, 1e6 / 6e8 * 100, -1},
  };
  for (uint32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(rows[row].id);
    int32_t id = 0, flag = 0;
    double price = 0, raise = 0, turnover = 0, amount = 0;
    table.GetCell(0, row, id);
    table.GetCell(1, row, price);
    table.GetCell(2, row, raise);
    table.GetCell(5, row, turnover);
    table.GetCell(8, row, amount);
    table.GetCell(10, row, flag);
    EXPECT_EQ(id, rows[row].id);
    EXPECT_DOUBLE_EQ(price, rows[row].price);
    EXPECT_NEAR(raise, rows[row].raise, 1e-9);
    EXPECT_NEAR(turnover, rows[row].turnover, 1e-12);
    EXPECT_GT(amount, 0);
    EXPECT_EQ(flag, rows[row].flag);
  }
}

TEST_F(HotFocusTest, AnEmptyListGivesTheColumnsOnly) {
  Qn::Core::Table table;
  ASSERT_TRUE(business->BlockHotFocus(table, {}));
  EXPECT_EQ(table.GetColCount(), 11u);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

}  // namespace
