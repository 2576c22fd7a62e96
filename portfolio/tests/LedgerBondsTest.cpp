// Bond facts of the demo: basic information, coupon rates in force, the
// net-price rule, last coupon dates and accrued interest.
#include "portfolio/ledger/model/LedgerBonds.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM {
namespace {

using namespace LedgerMarketWorld;

using LedgerBondsTest = LedgerMarketTest;

TEST_F(LedgerBondsTest, BondInfoOfTheDemo) {
  BondInfo info;
  ASSERT_TRUE(GetBondInfo(info, kEnterpriseBond));
  EXPECT_EQ(info.securityId, kEnterpriseBond);
  EXPECT_EQ(info.interestKind, 1);
  EXPECT_EQ(info.valueDate, 20200831);
  EXPECT_EQ(info.maturityDate, 20250831);
  EXPECT_EQ(info.couponMonths, 6);
  EXPECT_DOUBLE_EQ(info.parValue, 100);
  EXPECT_DOUBLE_EQ(info.issuePrice, 100);

  ASSERT_TRUE(GetBondInfo(info, kConvertibleBond));
  EXPECT_EQ(info.interestKind, kDiscountInterestKind);
  EXPECT_EQ(info.couponMonths, 0);
  EXPECT_DOUBLE_EQ(info.issuePrice, 97.5);

  EXPECT_FALSE(GetBondInfo(info, kStock));
  EXPECT_FALSE(GetBondInfo(info, kAbsent));
}

TEST_F(LedgerBondsTest, BondCouponRateAndNetPrice) {
  // 3.0 % over 2020-2022, 3.5 % from 2022 (the earlier period wins where both
  // cover), and a 9.9 % period that is not in force.
  EXPECT_EQ(GetBondCouponRate(kGovernmentBond, 20191231), 0);
  EXPECT_DOUBLE_EQ(GetBondCouponRate(kGovernmentBond, 20200101), 3.0);
  EXPECT_DOUBLE_EQ(GetBondCouponRate(kGovernmentBond, 20221231), 3.0);
  EXPECT_DOUBLE_EQ(GetBondCouponRate(kGovernmentBond, 20230101), 3.5);
  EXPECT_EQ(GetBondCouponRate(kStock, 20230101), 0);
  EXPECT_EQ(GetBondCouponRate(kAbsent, 20230101), 0);

  EXPECT_TRUE(IsBondNetPriceOn(kAbsent, 20240701));
  EXPECT_TRUE(IsBondNetPriceOn(kGovernmentBond, 20240701));
  EXPECT_FALSE(IsBondNetPriceOn(kGovernmentBond, 20021231));
}

TEST_F(LedgerBondsTest, LastCouponDateAndAccruedInterest) {
  struct Row {
    int id, date, lastCoupon;
    double accrued;
  };
  // Golden figures printed by portfolio/tests/ledger_bond_golden.py, which
  // works them out on its own with Python's datetime.
  const Row rows[] = {
      // 12-month coupons from 15 March: before the value date, before the
      // first coupon, on a coupon date, both rate periods (the first wins),
      // on maturity and after it (nothing accrues).
      {3000001, 20200101, 20200315, 0.0},
      {3000001, 20200601, 20200315, 0.6493150684931508},
      {3000001, 20210315, 20200315, 3.008219178082192},
      {3000001, 20210316, 20210315, 0.016438356164383564},
      {3000001, 20220601, 20220315, 0.6493150684931508},
      {3000001, 20230601, 20230315, 0.7575342465753424},
      {3000001, 20300315, 20290315, 3.50958904109589},
      {3000001, 20300316, 20200315, 0.0},
      // 6-month coupons on the 31st: "31 February" counts as 28 or 29 February.
      {3000002, 20201130, 20200831, 0.756164383561644},
      {3000002, 20210228, 20200831, 1.4958904109589042},
      {3000002, 20210301, 20210231, 0.016438356164383564},
      {3000002, 20240229, 20230831, 1.754794520547945},
      {3000002, 20240301, 20240231, 0.01917808219178082},
      {3000002, 20240831, 20240231, 1.7739726027397258},
      {3000002, 20250831, 20250231, 1.7739726027397258},
      {3000002, 20250901, 20200831, 0.0},
      // A discount bond without coupons accrues its discount from the value date.
      {3000003, 20231231, 20240101, 0.0},
      {3000003, 20240101, 20240101, 0.006849315068493151},
      {3000003, 20240701, 20240101, 1.2534246575342467},
      {3000003, 20241231, 20240101, 2.5068493150684934},
      {3000003, 20250101, 20240101, 0.0},
      // No bond record.
      {1000001, 20240701, 0, 0.0},
      {1999999, 20240701, 0, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.id << " on " << row.date);
    EXPECT_EQ(GetLastCouponDate(row.id, row.date), row.lastCoupon);
    EXPECT_NEAR(GetAccruedInterest(row.date, row.id), row.accrued, 1e-9);
  }
}

}  // namespace
}  // namespace Qn::AM
