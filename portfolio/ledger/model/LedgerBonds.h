#pragma once
// Bond facts the ledger reads: the basic information, the coupon rate in
// force, the net-price rule, the coupon dates and the accrued interest.
#include <cstdint>

namespace Qn::AM {

// The figures of a bond's basic-information record the ledger uses.
struct BondInfo {
  int32_t securityId = 0;
  int32_t interestKind = 0;  // 5: issued at a discount
  int32_t valueDate = 0;
  int32_t maturityDate = 0;
  int32_t couponMonths = 0;  // not above 0: no coupons
  double parValue = 0;
  double issuePrice = 0;
};

inline constexpr int kDiscountInterestKind = 5;

// False when the security has no basic-information record (or is absent).
bool GetBondInfo(BondInfo& info, int securityId);
// The annual coupon rate in percent in force on the date; 0 without one.
double GetBondCouponRate(int securityId, int date);
// Whether the bond trades without accrued interest on the date; true when absent.
bool IsBondNetPriceOn(int securityId, int date);
// The last coupon date strictly before the date, or the value date when the
// first coupon falls on or after the date or the bond pays no coupons.
int GetLastCouponDate(int securityId, int date);
// Par value x daily rate x the days from the last coupon date to the day
// after the date; a discount bond accrues its discount evenly to maturity.
double GetAccruedInterest(int date, int securityId);

}  // namespace Qn::AM
