// A year of an account entered day by day as its windows enter it, on the
// demo's market data with the server's clock moving along with the entries,
// then replayed whole from its start: every table the account owns and its
// figures come out the same each way. The year-end figures are checked
// against those scripted_year_golden.py (beside this file) computes from the
// same entries by hand.
#include <gtest/gtest.h>

#include <string>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/ScriptedYear.h"

namespace Qn::AM::ScriptedYearTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetDetails;
using LC::CAssetEventManagerProxy;
using ScriptedYear::Dump;
using ScriptedYear::Figures;
using ScriptedYear::FirstDifference;
using ScriptedYear::kEntryCount;

// The demo's data layer with the server's clock at 10:00 of the year's first
// day, and a ledger with the account created before it; the clock moves on
// with the entries.
class ScriptedYearTest : public Testing::LedgerMarketDbTest {
 protected:
  ScriptedYearTest() : LedgerMarketDbTest(ScriptedYear::kFirstDay) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, ScriptedYear::kCreateTime));
    ASSERT_TRUE(account.CheckLoad());
  }

  CAssetAccount account{Testing::kAccountName};
};

TEST_F(ScriptedYearTest, EnteredDayByDayAndReplayedWholeAgree) {
  for (size_t n = 0; n < kEntryCount; ++n) {
    SCOPED_TRACE(n);
    ScriptedYear::AdvanceClockTo(clock, ScriptedYear::EnteredAt(n));
    ASSERT_EQ(ScriptedYear::EnterEntry(account, n), kResultOk) << Figures(*account.GetDetails());
  }
  // The user logs on at the year's end: the account is rebuilt to then.
  ScriptedYear::AdvanceClockTo(clock, ScriptedYear::EnteredAt(kEntryCount));
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromLastState(), kResultOk);
  const std::string entered = Dump(account);

  for (int replay = 1; replay <= 2; ++replay) {
    SCOPED_TRACE(replay);
    ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromModifyTime(), kResultOk);
    const std::string replayed = Dump(account);
    EXPECT_TRUE(replayed == entered) << FirstDifference(entered, replayed);
  }

  // The year's end by the second route (scripted_year_golden.py).
  const CAssetDetails& d = *account.GetDetails();
  EXPECT_NEAR(d.F_TOTALCASH, 664994.203856, 1e-5);
  EXPECT_NEAR(d.F_USEABLECASH, 614494.203856, 1e-5) << "the pending purchase's money set aside";
  EXPECT_NEAR(d.F_ASSETSHARES, 1067584.451674, 1e-5);
  EXPECT_NEAR(d.F_CASHINTEREST, 233.258187, 1e-5) << "accrued since the December pay day";
  EXPECT_NEAR(d.GetInterestIncome(), 6613.602610, 1e-5);
  EXPECT_NEAR(d.GetRealizedProfit(), 83051.830101, 1e-5);
  const struct {
    int id;
    double number, saleable;
  } holdings[] = {
      {ScriptedYear::kOpenFund, 400034.025102, 380034.025102},  // a redemption waits for its net value
      {ScriptedYear::kOtherFund, 147031.190843, 147031.190843},  // a purchase waits for its net value
      {ScriptedYear::kMoneyFund, 60000, 80000},                  // a redemption waits for its confirmation
  };
  ASSERT_EQ(d.GetHoldingCount(), 3);
  for (const auto& expected : holdings) {
    SCOPED_TRACE(expected.id);
    const int index = d.FindHolding(expected.id);
    ASSERT_GE(index, 0);
    const LC::CInvestItemRow& row = d.holdings[static_cast<size_t>(index)];
    EXPECT_NEAR(row.F_NUMBER, expected.number, 1e-5);
    EXPECT_NEAR(row.F_SALEABLE_NUMBER, expected.saleable, 1e-5);
  }
}

// A purchase entered before its net value is out: once the net value is
// known the shares are the holding's to redeem, in an account entered day
// by day as in one replayed whole.
TEST_F(ScriptedYearTest, APendingPurchaseIsSaleableOnceItsNetValueIsOut) {
  using ScriptedYear::Cash;
  using ScriptedYear::Enter;
  using ScriptedYear::Fund;
  using ScriptedYear::kOtherFund;
  ASSERT_EQ(Enter(account, Cash(0, 20200102, 100000, 500000)), kResultOk);
  ScriptedYear::AdvanceClockTo(clock, SYSTEMTIME{2020, 1, 0, 21, 14, 1, 0, 0});
  ASSERT_EQ(Enter(account, Fund(12, 20200121, 140000, kOtherFund, 100000, 1, 1000)), kResultOk);
  // The net value of the 21st is out at 14:00 of the 22nd; the user logs on the 23rd.
  ScriptedYear::AdvanceClockTo(clock, SYSTEMTIME{2020, 1, 0, 23, 10, 0, 0, 0});
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromLastState(), kResultOk);
  const CAssetDetails& d = *account.GetDetails();
  ASSERT_EQ(d.GetHoldingCount(), 1);
  const double shares = 100000 / 1.073;  // the net value of the 21st
  EXPECT_NEAR(d.holdings[0].F_NUMBER, shares, 1e-6);
  EXPECT_NEAR(d.holdings[0].F_SALEABLE_NUMBER, shares, 1e-6);
  EXPECT_NEAR(d.F_TOTALCASH, 399000, 1e-6);
  EXPECT_NEAR(d.F_USEABLECASH, 399000, 1e-6);

  // The confirmation books the account again from the trade's day, as one
  // replayed whole books the purchase: priced on that day. Before, the
  // day-by-day account kept the pending day's state rows and snapshot and a
  // replay wrote others.
  ASSERT_EQ(Enter(account, Fund(14, 20200123, 100000, kOtherFund, 50000, 1, 100)), kResultOk);
  const std::string entered = Dump(account);
  ASSERT_EQ(CAssetEventManagerProxy(&account).RecalculateFromModifyTime(), kResultOk);
  const std::string replayed = Dump(account);
  EXPECT_TRUE(replayed == entered) << FirstDifference(entered, replayed);
}

}  // namespace
}  // namespace Qn::AM::ScriptedYearTest
