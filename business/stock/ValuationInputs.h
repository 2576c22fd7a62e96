#pragma once
// The pieces the valuation ratios are built from: the sample dates of the
// reference calendar, the report a sample date reads, one company's share
// counts as of a date and one company's reports by key. Each works on what
// the caller loaded and keeps nothing else.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "business/stat/FigureConstants.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Data {
class Security;
struct HisTradeData;
}

namespace Qn::Business::Valuation {

inline constexpr double kTinyEarnings = 0.000000001;  // a stock's own ratio divides by no less
// The report key variant of the figures as they stand now.
inline constexpr int32_t kCurrentVariant = 11;

// The sample dates from start to end on the calendar's trading days: Fridays
// (cycle 1), month ends (2), 31 December (3) or every day, and always the
// window's last day. Empty when the window is empty.
std::vector<int32_t> SampleDates(Data::Security& calendar, uint32_t start, uint32_t end, int cycle);

// The price of a bar: its close, or the day's average (amount / volume as a
// float); the close when nothing traded.
double BarPrice(const Data::HisTradeData& bar, bool useClosePrice);

// A company report: its year and period digit (1, 3, 5, 9; 0 for none).
struct Report {
  int32_t year = 0;
  int32_t period = 0;
};
// The latest report the mask allows (bit 0 first and third quarter, bit 1
// interim, bit 2 annual) whose period has ended by the date; a mask of 8 to
// 15 reads the fixed report (period digit fixedPeriod mod 4,004,000).
Report ReportAt(int32_t date, int reportMask, uint32_t fixedYear, uint32_t fixedPeriod);

// The company report key.
int64_t ReportKey(int32_t company, int32_t year, int32_t period, int32_t variant);

// Every company's share counts, W the weight and S the second count, as of
// a date: the latest record dated on or before it (of one date, the one with
// the greater W); 0 before the first record.
class ShareHistory {
 public:
  struct Counts {
    double weight = 0;
    double second = 0;
  };
  // The rows of the share table (company, date, counts...).
  ShareHistory(const Core::Table_Indicator& shares, uint32_t weightCol, uint32_t secondCol);
  Counts At(int32_t company, int32_t date) const;

 private:
  struct Record {
    int32_t date;
    Counts counts;
  };
  std::unordered_map<int32_t, std::vector<Record>> m_records;  // by date, then weight, ascending
};

// Every report value of a report table by key, in stored order, read once;
// a lookup sees only the keys of one company's year range.
class ReportValues {
 public:
  // The rows of a report table (key, value).
  explicit ReportValues(const Core::Table_Indicator& reports);

  // Keys of the company from (firstYear, period 1) to (lastYear, variant 11
  // of period 9).
  void Restrict(int32_t company, int32_t firstYear, int32_t lastYear);
  int32_t Company() const { return m_company; }
  // The value of the first or the last row of the key; 0 without one.
  double First(int64_t key) const;
  double Last(int64_t key) const;
  // The value when exactly one row carries the key, else 0.
  double Only(int64_t key) const;
  size_t Count(int64_t key) const;

 private:
  using Entry = std::pair<int64_t, double>;
  // The rows of the key inside the restriction.
  std::pair<const Entry*, const Entry*> Rows(int64_t key) const;
  std::vector<Entry> m_entries;  // by key, stored order within a key
  int32_t m_company = 0;
  int64_t m_low = 0;
  int64_t m_high = -1;
};

}  // namespace Qn::Business::Valuation
