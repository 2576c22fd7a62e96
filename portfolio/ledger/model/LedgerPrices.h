#pragma once
// Prices and net values the ledger values holdings with. Every price is a
// double in yuan: a B share's is converted at the rate of the day it belongs
// to. An absent security prices at 0 unless a function says otherwise.
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerExRates.h"

namespace Qn::AM {

// A fund's net value on the date (at or before it), or its latest; 0 when
// negative or absent.
double GetFundNavOnDate(int securityId, int date);
double GetCurrentFundNav(int securityId);
// A money-market fund's income per unit of the date; 0 without a record of
// exactly that date.
double GetMoneyFundIncome(int date, int securityId);

// The server date's latest price (the previous close before the first
// trade), an earlier date's close, 0 for a later date or a negative price.
// A caller pricing many holdings reads the server's date once and passes it.
double GetClosePriceOnDate(ExRateLoadDates& rateDates, int date, int securityId, int today = GetServerDate());
// The latest price, the previous close before the first trade; 0 when negative.
double GetLatestPriceInYuan(int securityId, ExRateLoadDates& rateDates);
// The previous close, converted at the rate of the day before the server's now.
double GetPreClosePriceInYuan(ExRateLoadDates& rateDates, int securityId);
// The day's average price as the data layer gives it (never converted).
double GetAvgPriceOnDate(int securityId, int date);
// The day's high; 10000 when below 0.001 or absent.
double GetHighPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId);
// The day's low; 0 when above 10000.001 or absent. A missing low keeps the
// data layer's no-value value.
double GetLowPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId);

// The valuation prices share one rule: an open-end fund that is not a
// money-market fund at its net value, a money-market fund at 1, an ETF or
// LOF at its net value when `navForListed` is set, anything else at the
// variant's market price, where a bond without a price is at 100 and one
// traded at net price carries its accrued interest.
double GetPriceOnDate(ExRateLoadDates& rateDates, int date, int securityId, bool noAccrued, bool navForListed,
                      int today = GetServerDate());
double GetAvgValuationPrice(int securityId, int date, bool navForListed);
double GetCurrentValuationPrice(int securityId, ExRateLoadDates& rateDates, bool navForListed);
// At the previous close; a bond's interest is that of its last trading day
// before today (ten days back at most), and only a bond at net price without
// a price is at 100.
double GetPrevValuationPrice(int securityId, ExRateLoadDates& rateDates, bool navForListed);

}  // namespace Qn::AM
