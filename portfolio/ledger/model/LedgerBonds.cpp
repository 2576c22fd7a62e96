/*
 * Reads bond records and works out coupon dates and accrued interest from them. GetAccruedInterest
 * joins the parts: it picks a daily rate by the kind of interest, asks GetLastCouponDate where the
 * period starts and multiplies by the days. Missing securities or records end in default answers
 * instead of errors.
 */
#include "portfolio/ledger/model/LedgerBonds.h"

#include "data/records/BondIndexRecords.h"
#include "data/records/IssueInfoRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM {

namespace {

// A daily rate that spreads a discount bond's discount evenly from its value
// date to maturity; 0 when the bond's figures leave nothing to spread over.
double DiscountDailyRate(const BondInfo& info) {
  // Par 100, issue price 96.35 and 365 days give 3.65 / 100 / 365 = 0.0001 a day. The test below
  // keeps a zero par value or a maturity not after the value date out of the division.
  const int days = CQnAMDateTime(info.maturityDate, 0).DaysSince(info.valueDate);
  if (info.parValue == 0 || days <= 0)
    return 0;
  return (info.parValue - info.issuePrice) / info.parValue / days;
}

}  // namespace

bool GetBondInfo(BondInfo& info, int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  const Data::BondNewInfo* record = security ? security->GetBondNewInfo() : nullptr;
  if (!record)
    return false;
  info.securityId = record->securityId;
  info.interestKind = record->interestKind;
  info.valueDate = record->valueDate;
  info.maturityDate = record->maturityDate;
  info.couponMonths = record->couponMonths;
  info.parValue = record->parValue;
  info.issuePrice = record->issuePrice;
  return true;
}

double GetBondCouponRate(int securityId, int date) {
  Data::Security* security = ::GetSecurity(securityId);
  const Data::BondCashFlowData* period = security ? security->GetBondCashFlowDataByDate(date) : nullptr;
  return period && period->couponRate >= 1e-8 ? period->couponRate : 0;
}

bool IsBondNetPriceOn(int securityId, int date) {
  Data::Security* security = ::GetSecurity(securityId);
  return !security || security->IsBondNetPrice(date);
}

int GetLastCouponDate(int securityId, int date) {
  BondInfo info;
  // The result can be ignored: without a record the figures stay 0 and the next test answers 0.
  GetBondInfo(info, securityId);
  if (info.couponMonths <= 0)
    return info.valueDate;
  const CQnAMDateTime target(date, 0);
  const CQnAMDateTime maturity(info.maturityDate, 0);
  CQnAMDateTime coupon(info.valueDate, 0);
  for (;;) {
    // Stops the walk at maturity. A date after the last coupon gets the value date back.
    if (maturity <= coupon) {
      if (target <= coupon)
        break;
      return info.valueDate;
    }
    coupon.AddMonths(info.couponMonths);
    if (target <= coupon)
      break;
  }
  // The loop stops at the first coupon on or after the date, so one step back is the last before
  // it. With value date 20200115 and 6 months, both 20200801 and 20210115 give 20200715.
  coupon.AddMonths(-info.couponMonths);
  return coupon.GetDate();
}

double GetAccruedInterest(int date, int securityId) {
  BondInfo info;
  if (!GetBondInfo(info, securityId))
    return 0;
  // A bond past its maturity has been redeemed and accrues nothing.
  if (info.maturityDate > 0 && date > info.maturityDate)
    return 0;
  // The coupon rate is a yearly percentage, so 36500 turns it into a daily fraction: 3.65 becomes
  // 0.0001.
  const double dailyRate = info.interestKind == kDiscountInterestKind ? DiscountDailyRate(info)
                                                                       : GetBondCouponRate(securityId, date) / 36500;
  const int lastCoupon = GetLastCouponDate(securityId, date);
  // Without a usable value date there is no start to count from.
  if (lastCoupon < info.valueDate || lastCoupon <= 19700101)
    return 0;
  // Adding a day makes the date itself count: from 20200715 to 20200716 is 2 days.
  const int days = CQnAMDateTime(AddOneDay(date), 0).DaysSince(lastCoupon);
  return days > 0 ? info.parValue * dailyRate * days : 0;
}

}  // namespace Qn::AM
