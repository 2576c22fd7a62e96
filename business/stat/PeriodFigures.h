#pragma once
// The period performance of one security from its quotes of the period's
// first and last day ("阶段行情统计"): the change in percent and in price,
// the prices, and the volume, amount, turnover and trade days of the period
// with their daily averages. The prices are adjusted first as the caller
// chooses (ex-dividend factors, adjusted closes, accrued interest).
#include <cstdint>

#include "business/stat/DayQuoteFiles.h"

namespace Qn::Business {

struct PeriodInputs {
  DayQuoteFields start = DayQuoteFields::Empty();
  DayQuoteFields end = DayQuoteFields::Empty();
  // The listing day's close as base (first-day flag, listed within the period).
  bool baseFromListingClose = false;
  // 0 none; 1 start prices times `aheadScale`; 2 end price times
  // `behindScale` (and the start prices too when `startFromNextDay`); 3 the
  // adjusted closes.
  int adjustment = 0;
  double aheadScale = 1, behindScale = 1;
  bool startFromNextDay = false;
  // Accrued interest: +1 added, -1 subtracted, 0 none.
  int interestSign = 0;
  double firstInterest = 0, lastInterest = 0;
  // Calendar days of the period, and a trade day of today still to come.
  int calendarDays = 0;
  bool addToday = false;
};

struct PeriodFigures {
  double changePercent, change;
  float previousClose, open, endPrice;
  double volume, amount, turnover;
  int32_t tradeDays;
  double averageTurnover, averagePrice, averageVolume, averageAmount;
};

// Every figure that arithmetic cannot give is the no-value marker.
PeriodFigures ComputePeriodFigures(const PeriodInputs& in);

}  // namespace Qn::Business
