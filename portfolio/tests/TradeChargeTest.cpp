// The trade charge from the charge rates of the account open in the login
// session, over the demo's securities: the default rows' fees of A-shares and
// listed funds of both markets, the 1 % of every other security and of a
// session without an account, and the limits of the transfer fee.
#include <gtest/gtest.h>

#include <vector>

#include "data/tests/TypeIdBits.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "services/DemoUniverse.h"

namespace Qn::AM::TradeChargeTest {
namespace {

using namespace LedgerMarketWorld;

constexpr int kShenzhenStock = 1000921;
constexpr int kShanghaiB = 1000922;

// The account "Growth" open in the session, with the default charge rows
// (kinds 0-3: commission 0.003, at least 5, nothing else).
class TradeChargeTest : public Testing::LedgerMarketAccountTest {
 protected:
  void SetUp() override {
    LedgerMarketAccountTest::SetUp();
    ASSERT_NE(AddFixture(kShenzhenStock, kStockType, Services::kShenzhenBourse), nullptr);
    ASSERT_NE(AddFixture(kShanghaiB, Type(0, 0, 1), Services::kShanghaiBourse), nullptr);
    ASSERT_EQ(Session()->LoadAccount(Testing::kAccountName, u"QnUser"), 1);
  }
  // The session is process-wide: nothing stays open for the next test.
  void TearDown() override {
    Session()->UnloadAccount();
    Session()->Logout();
    LedgerMarketAccountTest::TearDown();
  }

  static CLoginSession* Session() { return CLoginSession::GetInstance(); }
  // Edits the open account's charge rows with `change` and stores them.
  template <typename Change>
  static void ChangeRates(Change change) {
    const auto hold = Session()->Hold();
    LC::CAccountSettingManagerProxy proxy(Session()->GetCurrentAccount());
    std::vector<GL::CChargeRateTabRow> rows;
    proxy.LoadChargeRates(rows);
    ASSERT_EQ(rows.size(), 4u);
    change(rows);
    ASSERT_TRUE(proxy.UpdateChargeRates(rows));
  }
};

TEST_F(TradeChargeTest, DefaultRowsByMarketAndKind) {
  // Fees by hand from the default rows; the rates are single precision, so
  // 0.003 is 0.003f and the figures are near, not exact.
  const struct {
    const char* name;
    int id;
    int marketClass;
    bool sell;
    double price, volume;
    double fee;
  } cases[] = {
      {"Shanghai A-share buy: commission 3 raised to 5", kStock, 0, false, 10.0, 100, 5},
      {"Shenzhen A-share sale: 0.3 % of 10000", kShenzhenStock, 1, true, 10.0, 1000, 30},
      {"Shanghai ETF buy: Shanghai's row, not 1 % (100)", kEtf, 4, false, 1.0, 10000, 30},
      {"Shenzhen LOF sale: Shenzhen's row, minimum 5, not 1 % (2)", kLof, 5, true, 2.0, 100, 5},
      {"Shenzhen closed-end fund buy", kClosedFund, 5, false, 1.0, 20000, 60},
      {"Shanghai B share: 1 %", kShanghaiB, 2, true, 2.0, 1000, 20},
      {"bond: 1 %", kGovernmentBond, 6, false, 100.0, 10, 10},
      {"unknown security: Shanghai A-share's row", kAbsent, 0, false, 10.0, 100, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(GetMarketClass(c.id), c.marketClass);
    EXPECT_NEAR(CalcTradeCharge(c.id, c.sell, c.price, c.volume), c.fee, 1e-5);
  }
}

TEST_F(TradeChargeTest, StampTaxCommissionAndTransferFeeLimits) {
  // Kind 1 (Shanghai sale) carries each case's rates; a sale of kStock at
  // 10.00 reads it.
  const struct {
    const char* name;
    float commission, lowCommission, transfer, lowTransfer, highTransfer, stampTax;
    double volume;
    double fee;
  } cases[] = {
      {"transfer 0.001 a share, low 1, high 0: 50 on 50000 shares", 0, 0, 0.001f, 1, 0, 0, 50000, 50},
      {"transfer raised to its low limit", 0, 0, 0.001f, 1, 0, 0, 500, 1},
      {"transfer cut to a high limit above the low", 0, 0, 0.001f, 1, 30, 0, 50000, 30},
      {"high limit below the low one is ignored", 0, 0, 0.001f, 40, 30, 0, 50000, 50},
      {"stamp tax on the amount", 0, 0, 0, 0, 0, 0.001f, 1000, 10},
      {"all three", 0.003f, 5, 0.001f, 1, 0, 0.001f, 1000, 30 + 1 + 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeRates([&c](std::vector<GL::CChargeRateTabRow>& rows) {
      GL::CChargeRateTabRow& sale = rows[1];
      sale = {sale.type, c.commission, c.lowCommission, c.transfer, c.lowTransfer, c.highTransfer, c.stampTax, 9, 9};
    });
    EXPECT_NEAR(CalcTradeCharge(kStock, true, 10.0, c.volume), c.fee, 1e-5);
  }
  // The purchase row is untouched.
  EXPECT_NEAR(CalcTradeCharge(kStock, false, 10.0, 100), 5, 1e-9);
}

TEST_F(TradeChargeTest, OnePercentWithoutAnAccountOrItsRow) {
  {
    const auto hold = Session()->Hold();
    const CString table = Session()->GetCurrentAccount()->GetSettingTableName(LC::CAssetAccount::kChargeRateTable);
    ASSERT_EQ(CDBConnection::Execute(u"delete from " + table + u" where F_TYPE=3"), 1);
  }
  EXPECT_NEAR(CalcTradeCharge(kShenzhenStock, false, 10.0, 100), 5, 1e-9) << "its buy row is there";
  EXPECT_DOUBLE_EQ(CalcTradeCharge(kShenzhenStock, true, 10.0, 100), 10) << "no sale row";

  ASSERT_EQ(Session()->UnloadAccount(), 1);
  EXPECT_DOUBLE_EQ(CalcTradeCharge(kStock, false, 20.0, 100), 20);
  EXPECT_DOUBLE_EQ(CalcTradeCharge(kLof, true, 20.0, 100), 20);
}

}  // namespace
}  // namespace Qn::AM::TradeChargeTest
