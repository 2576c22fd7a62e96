// The cycle dates of a trade calendar (`GetDate` with an output vector). Cycle
// numbers here are their own: 0, 7 and 8 every trade date; 1 weekly, 2
// monthly, 3 quarterly, 4 yearly (the last trade date of each period); 5 the
// range's ends; 6 half-yearly (whole half-years only); 10 monthly
// anniversaries. A step of 1 or more replaces the cycle by calendar steps.
#include <algorithm>

#include "core/datetime/Date.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/securities/TradeDateArithmetic.h"

namespace Qn::Data {

namespace {

// The end of the period after the one ending at `end`; 0 when there is none.
int NextPeriodEnd(int end, int cycle) {
  switch (cycle) {
    case 1:
      return TradeDates::AddDays(end, 7);
    case 2:
      return MorLib::Date::CalculateDateOffsetMonths(end, 1);
    case 3:
      return MorLib::Date::CalculateDateOffsetMonths(end, 3);
    default:
      return MorLib::Date::CalculateDateOffsetYears(end, 1);
  }
}

}  // namespace

bool SecurityTradeDate::GetDate(int from, int to, int cycle, std::vector<int>& out, int step) const {
  const int count = DayCount();
  if (!m_loaded || count <= 0)
    return false;
  from = std::max(from, GetDate(0));
  to = std::min(to, GetDate(count - 1));
  if (step >= 1) {
    StepCycle(from, to, step, out);
    return true;
  }
  switch (cycle) {
    case 0:
    case 7:
    case 8: {
      int index = OnOrBefore(from);
      if (index < 0 || GetDate(index) < from)
        ++index;
      for (; index < count && GetDate(index) <= to; ++index)
        out.push_back(GetDate(index));
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
      PeriodEndCycle(from, to, cycle, out);
      break;
    case 5: {
      const int last = LastIn(from, to);
      if (last > 0)
        out.push_back(last);
      const int index = OnOrBefore(from);
      const int first = index < 0 ? -1 : GetDate(index);
      if (first > 0 && std::find(out.begin(), out.end(), first) == out.end())
        out.insert(out.begin(), first);
      break;
    }
    case 6:
      HalfYearCycle(from, to, out);
      break;
    case 10:
      AnniversaryCycle(from, to, out);
      break;
    default:
      break;
  }
  return true;
}

void SecurityTradeDate::PeriodEndCycle(int from, int to, int cycle, std::vector<int>& out) const {
  int end = CalcEndDate(from, cycle);
  if (to < end) {
    if (const int date = LastIn(from, to))
      out.push_back(date);
    return;
  }
  const size_t before = out.size();
  int lastEnd = end;
  while (end > 0 && end <= to) {
    if (const int date = IsTradeDate(end) ? end : LastIn(from, end))
      out.push_back(date);
    lastEnd = end;
    from = TradeDates::AddDays(end, cycle == 1 ? 3 : 1);
    const int next = NextPeriodEnd(end, cycle);
    if (next <= end)
      break;
    end = next;
  }
  if (to <= lastEnd)
    return;
  if (IsTradeDate(to)) {
    out.push_back(to);
    return;
  }
  const int lower = out.size() > before ? TradeDates::AddDays(out.back(), 1) : from;
  if (const int date = LastIn(lower, to))
    out.push_back(date);
}

void SecurityTradeDate::HalfYearCycle(int from, int to, std::vector<int>& out) const {
  int end = CalcEndDate(from, kHalfYear);
  while (end > 0 && end <= to) {
    if (const int date = IsTradeDate(end) ? end : LastIn(TradeDates::AddDays(from, -1), end))
      out.push_back(date);
    from = TradeDates::AddDays(end, 1);
    const int next = MorLib::Date::CalculateDateOffsetMonths(end, 6);
    if (next <= end)
      break;
    end = next;
  }
}

void SecurityTradeDate::AnniversaryCycle(int from, int to, std::vector<int>& out) const {
  const int first = MorLib::Date::CalculateDateOffsetMonths(from, 1);
  if (!out.empty() && !IsTradeDate(out.front())) {
    const int former = out.front();
    out.clear();
    if (const int date = NextBefore(former, first))
      out.push_back(date);
  }
  int previous = 0;
  for (int months = 0;; ++months) {
    const int x = MorLib::Date::CalculateDateOffsetMonths(first, months);
    if (x <= previous || x >= to)
      break;
    if (const int date = IsTradeDate(x) ? x : NextBefore(x, to))
      out.push_back(date);
    previous = x;
  }
}

void SecurityTradeDate::StepCycle(int from, int to, int step, std::vector<int>& out) const {
  const size_t before = out.size();
  // A start that is no trade date stands for the next trade date, which a
  // later step or the range's end may reach again: a date goes in once.
  const auto append = [&](int date) {
    if (date > 0 && (out.size() == before || date > out.back()))
      out.push_back(date);
  };
  int previous = 0;
  for (int x = from; x > 0 && x <= to; x = TradeDates::AddDays(x, step)) {
    int date = x;
    if (!IsTradeDate(x))
      date = previous == 0 ? NextBefore(x, TradeDates::AddDays(to, 1)) : LastIn(TradeDates::AddDays(previous, 1), x);
    append(date);
    previous = x;
  }
  if (to > previous && previous > 0) {
    if (IsTradeDate(to)) {
      append(to);
    } else {
      const int lower = out.size() > before ? TradeDates::AddDays(out.back(), 1) : from;
      append(LastIn(lower, to));
    }
  }
  if (out.size() > before) {
    const int index = GetIndex(out[before], -step);
    if (index >= 0)
      out.insert(out.begin(), GetDate(index));
  }
}

}  // namespace Qn::Data
