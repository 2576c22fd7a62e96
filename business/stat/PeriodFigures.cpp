#include "business/stat/PeriodFigures.h"

#include "business/stat/FigureConstants.h"
#include "core/table/NoValue.h"

namespace Qn::Business {

namespace {

// A positive price, or none (as a double for the arithmetic).
double Price(float value) { return value > 0 ? value : kNone; }
bool Has(double value) { return value > 0; }
void Scale(double& price, double factor) {
  if (Has(price))
    price *= factor;
}
void Shift(double& price, double amount) {
  if (Has(price))
    price += amount;
}
float AsFloat(double price) { return Has(price) ? static_cast<float>(price) : Core::NOVALUE_FLOAT; }

// The period's total of a running figure: the end's running value less the
// start's, plus the start day's own (both running values positive).
double PeriodTotal(double endRunning, double startRunning, double startDay) {
  if (endRunning <= 0 || startRunning <= 0)
    return kNone;
  return endRunning - startRunning + startDay;
}

double PerDay(double total, int32_t days) { return total > kNone && days >= 1 ? total / days : kNone; }

}  // namespace

PeriodFigures ComputePeriodFigures(const PeriodInputs& in) {
  double previous = Price(in.start.previousClose);
  double base = in.baseFromListingClose ? Price(in.start.close) : previous;
  double open = Price(in.start.open);
  double end = Price(in.end.close);
  switch (in.adjustment) {
    case 1:
      Scale(base, in.aheadScale);
      Scale(open, in.aheadScale);
      Scale(previous, in.aheadScale);
      break;
    case 2:
      Scale(end, in.behindScale);
      if (in.startFromNextDay) {
        Scale(base, in.behindScale);
        Scale(open, in.behindScale);
        Scale(previous, in.behindScale);
      }
      break;
    case 3: {
      base = Price(in.start.adjustedClose);
      end = Price(in.end.adjustedClose);
      const double ratio = in.start.close > 0 ? in.start.adjustedClose / in.start.close : 1;
      Scale(previous, ratio);
      Scale(open, ratio);
      break;
    }
    default:
      break;
  }
  if (in.interestSign != 0) {
    Shift(base, in.interestSign * in.firstInterest);
    Shift(open, in.interestSign * in.firstInterest);
    Shift(end, in.interestSign * in.lastInterest);
    Shift(previous, in.interestSign * in.lastInterest);
  }

  PeriodFigures out{};
  out.changePercent = Has(end) && Has(base) ? (end - base) / base * 100 : kNone;
  out.change = Has(end) && Has(previous) ? end - previous : kNone;
  out.previousClose = AsFloat(previous);
  out.open = AsFloat(open);
  out.endPrice = AsFloat(end);
  out.volume = PeriodTotal(in.end.runningVolume, in.start.runningVolume, in.start.volume);
  if (out.volume <= 0)
    out.volume = kNone;
  out.amount = PeriodTotal(in.end.runningAmount, in.start.runningAmount, in.start.amount);
  if (out.amount <= 0)
    out.amount = kNone;
  out.turnover = PeriodTotal(in.end.runningTurnover, in.start.runningTurnover, in.start.turnover);
  int32_t days = Core::NOVALUE_INT4;
  if (in.end.tradeDays > 0 && in.start.tradeDays > 0)
    days = in.end.tradeDays - in.start.tradeDays + 1 + (in.addToday ? 1 : 0);
  if (days != Core::NOVALUE_INT4 && (days <= 0 || days > in.calendarDays))
    days = Core::NOVALUE_INT4;
  out.tradeDays = days;
  out.averageTurnover = PerDay(out.turnover, days);
  out.averagePrice = Has(out.amount) && Has(out.volume) ? out.amount / out.volume : kNone;
  out.averageVolume = PerDay(out.volume, days);
  out.averageAmount = PerDay(out.amount, days);
  return out;
}

}  // namespace Qn::Business
