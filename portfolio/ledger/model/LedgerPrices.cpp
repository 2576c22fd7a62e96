#include "portfolio/ledger/model/LedgerPrices.h"

#include <optional>

#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityTrade.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerBonds.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM {

namespace {

constexpr double kMissingHigh = 10000;
constexpr int kPrevTradingDayTries = 10;

double NotNegative(double price) { return price < 0 ? 0 : price; }

int DayBeforeToday() { return SubtractOneDay(GetServerDate()); }

// The fund steps of the valuation rule: an open-end fund at its net value,
// a money-market fund at 1, an ETF or LOF at its net value when asked;
// nothing when the market price applies.
template <class Nav>
std::optional<double> FundValue(Data::Security* security, bool navForListed, Nav nav) {
  if (IsOpenNonCurrencyFund(security))
    return nav();
  if (IsOpenCurrencyFund(security))
    return 1.0;
  if (navForListed && security && (security->IsFund_ETF() || security->IsFund_LOF()))
    return nav();
  return std::nullopt;
}

// The bond step: a bond without a price is at 100 (with `hundredOnlyAtNet`
// only when it trades at net price), and one at net price carries the
// interest accrued by the bond date.
template <class BondDate>
double WithBondRule(Data::Security* security, int securityId, double price, BondDate bondDate,
                    bool hundredOnlyAtNet) {
  if (GetAssetKind(security) != kBondAsset)
    return price;
  const int date = bondDate();
  const bool atNet = IsBondNetPriceOn(securityId, date);
  if (price < 0.0001 && (atNet || !hundredOnlyAtNet))
    price = 100;
  return atNet ? price + GetAccruedInterest(date, securityId) : price;
}

// The last day before today the security could trade, looking ten days
// further back at most.
int LastTradingDayBeforeToday(int securityId) {
  CQnAMDateTime day(DayBeforeToday(), 0);
  for (int tries = 0; tries < kPrevTradingDayTries && !CanTradeOnDate(day.GetDate(), securityId); ++tries)
    day.AddDays(-1);
  return day.GetDate();
}

}  // namespace

double GetFundNavOnDate(int securityId, int date) {
  Data::Security* security = ::GetSecurity(securityId);
  return security ? NotNegative(security->GetFundNAV(date)) : 0;
}

double GetCurrentFundNav(int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  return security ? NotNegative(security->GetFundNAV()) : 0;
}

double GetMoneyFundIncome(int date, int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return 0;
  const int index = security->GetDataIntValue(Data::tag_DataFile_type{3}, date, Data::DataFileReturn_IndexByDate);
  const Data::FundGainData* gain = security->GetFundGainDataByIndex(index);
  return gain && gain->date == date ? gain->incomePer10000Units / 10000 : 0;
}

double GetClosePriceOnDate(ExRateLoadDates& rateDates, int date, int securityId, int today) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  if (!security)
    return 0;
  if (date > today)
    return 0;
  const double price = date == today ? security->GetClosePrice(true) : security->GetClosePrice(date, false);
  return price < 0 ? 0 : ToYuan(*security, price, rateDates, date);
}

double GetLatestPriceInYuan(int securityId, ExRateLoadDates& rateDates) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  if (!security)
    return 0;
  const double price = security->GetClosePrice(true);
  return price < 0 ? 0 : ToYuan(*security, price, rateDates, GetServerDate());
}

double GetPreClosePriceInYuan(ExRateLoadDates& rateDates, int securityId) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  if (!security)
    return 0;
  const double price = security->GetPreClosePrice();
  return price < 0 ? 0 : ToYuan(*security, price, rateDates, DayBeforeToday());
}

double GetAvgPriceOnDate(int securityId, int date) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  return security ? security->GetAvgPrice(date) : 0;
}

double GetHighPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  if (!security)
    return kMissingHigh;
  const double high = security->GetHighPrice(date);
  return high < 0.001 ? kMissingHigh : ToYuan(*security, high, rateDates, date);
}

double GetLowPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId) {
  Data::SecurityTrade* security = GetTradeSecurity(securityId);
  if (!security)
    return 0;
  const double low = security->GetLowPrice(date);
  return low > 10000.001 ? 0 : ToYuan(*security, low, rateDates, date);
}

double GetPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId, bool noAccrued, bool navForListed,
                      int today) {
  Data::Security* security = ::GetSecurity(securityId);
  if (const auto value = FundValue(security, navForListed, [&] { return GetFundNavOnDate(securityId, date); }))
    return *value;
  const double price = GetClosePriceOnDate(rateDates, date, securityId, today);
  return noAccrued ? price : WithBondRule(security, securityId, price, [date] { return date; }, false);
}

double GetAvgValuationPrice(int securityId, int date, bool navForListed) {
  Data::Security* security = ::GetSecurity(securityId);
  if (const auto value = FundValue(security, navForListed, [&] { return GetFundNavOnDate(securityId, date); }))
    return *value;
  return WithBondRule(security, securityId, GetAvgPriceOnDate(securityId, date), [date] { return date; }, false);
}

double GetCurrentValuationPrice(int securityId, ExRateLoadDates& rateDates, bool navForListed) {
  Data::Security* security = ::GetSecurity(securityId);
  if (const auto value = FundValue(security, navForListed, [&] { return GetCurrentFundNav(securityId); }))
    return *value;
  return WithBondRule(security, securityId, GetLatestPriceInYuan(securityId, rateDates), GetServerDate, false);
}

double GetPrevValuationPrice(int securityId, ExRateLoadDates& rateDates, bool navForListed) {
  Data::Security* security = ::GetSecurity(securityId);
  if (const auto value = FundValue(security, navForListed, [&] { return GetCurrentFundNav(securityId); }))
    return *value;
  return WithBondRule(
      security, securityId, GetPreClosePriceInYuan(rateDates, securityId),
      [securityId] { return LastTradingDayBeforeToday(securityId); }, true);
}

}  // namespace Qn::AM
