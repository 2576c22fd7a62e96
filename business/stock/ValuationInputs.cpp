/*
 * Turns dates and loaded tables into the inputs of a valuation ratio. A date window becomes a list
 * of sample dates, and a sample date with a report mask becomes a year and period, which ReportKey
 * packs into one sortable integer. Share counts and report values are sorted once on construction
 * and then found by binary search. Report lookups find nothing until Restrict has set the company
 * and years, and each new call replaces that range.
 */
#include "business/stock/ValuationInputs.h"

#include <algorithm>

#include "core/datetime/DateTime.h"
#include "core/table/NoValue.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/Security.h"

namespace Qn::Business::Valuation {

namespace {

constexpr int kDay = 0;

// Compares with the last calendar day of the month, leap years included: 20240229 passes and
// 20240228 does not. The month is checked first because it indexes the day table.
bool IsMonthEnd(int32_t date) {
  static constexpr int kLastDay[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int year = date / 10000;
  const int month = date / 100 % 100;
  const int day = date % 100;
  if (month < 1 || month > 12)
    return false;
  const int last = month == 2 && MorLib::DateTime::IsLeapYear(year) ? 29 : kLastDay[month - 1];
  return day == last;
}

bool IsSample(int32_t date, int cycle) {
  switch (cycle) {
    case 1:
      return MorLib::DateTime::GetDayOfWeek(date / 10000, static_cast<unsigned char>(date / 100 % 100),
                                            static_cast<unsigned char>(date % 100)) == 5;
    case 2:
      return IsMonthEnd(date);
    case 3:
      return date % 10000 == 1231;
    default:
      return true;
  }
}

// The period digits by the month-day their period ends, latest first.
struct PeriodEnd {
  int32_t period;
  int32_t monthDay;
  int bit;
};
// The order matters, since ReportAt takes the first entry that fits. Bit 1 stands in two entries,
// so a mask of 1 allows both the period ending 930 and the one ending 331.
constexpr PeriodEnd kPeriodEnds[] = {{9, 1231, 4}, {5, 930, 1}, {3, 630, 2}, {1, 331, 1}};

}  // namespace

std::vector<int32_t> SampleDates(Data::Security& calendar, uint32_t start, uint32_t end, int cycle) {
  calendar.LoadHisTrade(false);
  calendar.LoadTradeDate(true);
  const int startDate = static_cast<int>(start);
  const int endDate = static_cast<int>(end);
  int first = calendar.GetTradeDateIndex(startDate, 0, kDay, true);
  // A negative index means the start gave no position of its own, so the position of the offset
  // date is taken and stepped past. An index whose day lies before the start is also moved one on.
  if (first < 0)
    first = calendar.GetTradeDateIndex(calendar.GetTradeDateOffset(startDate, 0, kDay, true), 0, kDay, true) + 1;
  else if (calendar.GetTradeDateByIndex(first, kDay, true) < startDate)
    ++first;
  int last = calendar.GetTradeDateIndex(endDate, 0, kDay, true);
  if (last < 0)
    last = calendar.GetTradeDateIndex(calendar.GetTradeDateOffset(endDate, 0, kDay, true), 0, kDay, true);
  // If the end date still has no position, the window closes at the calendar's latest trading day.
  if (last < 0)
    last = calendar.GetTradeDateIndex(calendar.GetTradeDateLatest(), 0, kDay, true);
  std::vector<int32_t> dates;
  if (last < first)
    return dates;
  // The loop stops short of the last day, which is appended below whatever the cycle, so it cannot
  // appear twice.
  for (int index = first; index < last; ++index) {
    const int32_t date = calendar.GetTradeDateByIndex(index, kDay, true);
    if (IsSample(date, cycle))
      dates.push_back(date);
  }
  dates.push_back(calendar.GetTradeDateByIndex(last, kDay, true));
  return dates;
}

double BarPrice(const Data::HisTradeData& bar, bool useClosePrice) {
  // The volume test also keeps the division below from dividing by zero.
  if (useClosePrice || bar.volume == 0)
    return static_cast<double>(bar.close);
  return static_cast<double>(static_cast<float>(bar.amount / bar.volume));
}

// With mask 7, 20240815 gives {2024, 3}, because 630 is the latest period end not after 815. With
// mask 4 nothing has ended yet that year, and the result is {2023, 9}.
Report ReportAt(int32_t date, int reportMask, uint32_t fixedYear, uint32_t fixedPeriod) {
  if (reportMask >> 3 == 1)
    return {static_cast<int32_t>(fixedYear), static_cast<int32_t>(fixedPeriod % 4'004'000)};
  const int32_t year = date / 10000;
  const int32_t monthDay = date % 10000;
  for (const PeriodEnd& end : kPeriodEnds)
    if ((reportMask & end.bit) && end.monthDay <= monthDay)
      return {year, end.period};
  // Every period of the previous year has ended, so the latest one allowed is taken without
  // looking at the date.
  for (const PeriodEnd& end : kPeriodEnds)
    if (reportMask & end.bit)
      return {year - 1, end.period};
  return {year, 0};
}

// Company 12, year 2023, period 9 and variant 11 give 122023911. Keys sort by company, year,
// period and variant as long as the year stays below 10000, the period below 10 and the variant
// below 100. The company is widened first so that the product is computed in 64 bits.
int64_t ReportKey(int32_t company, int32_t year, int32_t period, int32_t variant) {
  return int64_t{company} * 10'000'000 + int64_t{year} * 1'000 + period * 100 + variant;
}

ShareHistory::ShareHistory(const Core::Table_Indicator& shares, uint32_t weightCol, uint32_t secondCol) {
  for (uint32_t row = 0; row < shares.GetRowCount(); ++row) {
    int32_t company = Core::NOVALUE_INT4;
    Record record{Core::NOVALUE_INT4, {}};
    shares.GetCell(0, row, company);
    shares.GetCell(1, row, record.date);
    shares.GetCell(weightCol, row, record.counts.weight);
    shares.GetCell(secondCol, row, record.counts.second);
    m_records[company].push_back(record);
  }
  // At relies on this order: among records of one date the greatest weight comes last, and that is
  // the one it picks.
  for (auto& [company, records] : m_records)
    std::stable_sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
      return a.date != b.date ? a.date < b.date : a.counts.weight < b.counts.weight;
    });
}

ShareHistory::Counts ShareHistory::At(int32_t company, int32_t date) const {
  const auto found = m_records.find(company);
  if (found == m_records.end())
    return {};
  const auto& records = found->second;
  // Finds the first record later than the date and steps back one, so a record dated on the day
  // itself counts.
  const auto after =
      std::upper_bound(records.begin(), records.end(), date, [](int32_t d, const Record& r) { return d < r.date; });
  return after == records.begin() ? Counts{} : std::prev(after)->counts;
}

ReportValues::ReportValues(const Core::Table_Indicator& reports) {
  m_entries.reserve(reports.GetRowCount());
  for (uint32_t row = 0; row < reports.GetRowCount(); ++row) {
    Entry entry{Core::NOVALUE_INT8, 0.0};
    reports.GetCell(0, row, entry.first);
    reports.GetCell(1, row, entry.second);
    m_entries.push_back(entry);
  }
  // The stable sort keeps the table's row order within a key, which gives First and Last their
  // meaning.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const Entry& a, const Entry& b) { return a.first < b.first; });
}

// For company 12 and the years 2021 to 2023 the bounds are 122021100 and 122023911, both included.
void ReportValues::Restrict(int32_t company, int32_t firstYear, int32_t lastYear) {
  m_company = company;
  m_low = ReportKey(company, firstYear, 1, 0);
  m_high = ReportKey(company, lastYear, 9, 11);
}

std::pair<const ReportValues::Entry*, const ReportValues::Entry*> ReportValues::Rows(int64_t key) const {
  // Two null pointers make an empty range, so callers treat a key outside the restriction like one
  // without rows.
  if (key < m_low || key > m_high)
    return {nullptr, nullptr};
  // The 0.0 is a filler, since the comparison looks at keys alone.
  const auto range = std::equal_range(m_entries.begin(), m_entries.end(), Entry{key, 0.0},
                                      [](const Entry& a, const Entry& b) { return a.first < b.first; });
  return {std::to_address(range.first), std::to_address(range.second)};
}

double ReportValues::First(int64_t key) const {
  const auto [first, end] = Rows(key);
  return first == end ? 0.0 : first->second;
}

double ReportValues::Last(int64_t key) const {
  const auto [first, end] = Rows(key);
  return first == end ? 0.0 : (end - 1)->second;
}

double ReportValues::Only(int64_t key) const {
  const auto [first, end] = Rows(key);
  return end - first == 1 ? first->second : 0.0;
}

// Tells a key without rows from one whose stored value is 0, which the value lookups cannot do.
size_t ReportValues::Count(int64_t key) const {
  const auto [first, end] = Rows(key);
  return static_cast<size_t>(end - first);
}

}  // namespace Qn::Business::Valuation
