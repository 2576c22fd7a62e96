#pragma once
// Report periods of listed companies and funds: their names, their place in
// the year and the report-period codes of the data files (40040001 to
// 40040009). Periods 1 to 4 are cumulative from January, 5 to 8 single
// quarters, 9 the second half (from April, as the data files count it) and
// 10 the latest twelve months. Any other value has the empty name and 0 in
// every column.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Business {

// The report-period code of the interim (half-year) reports.
inline constexpr int32_t kInterimCode = 40040003;

enum tagEnumFiscalNo : int32_t {
  FISCAL_UNKNOWN = 0,
  FISCAL_Q1_REPORT = 1,
  FISCAL_HALF_REPORT = 2,
  FISCAL_Q3_REPORT = 3,
  FISCAL_ANNUAL_REPORT = 4,
  FISCAL_QUARTER1 = 5,
  FISCAL_QUARTER2 = 6,
  FISCAL_QUARTER3 = 7,
  FISCAL_QUARTER4 = 8,
  FISCAL_SECOND_HALF = 9,
  FISCAL_LAST_12_MONTHS = 10,
};

class FiscalNo {
 public:
  FiscalNo() = delete;

  static CString Name(int period);
  // The report-period code of the data files (Id and Enum2ID agree).
  static int Id(int period);
  static int Enum2ID(int period);
  // The code's last digit.
  static int Enum2Index(int period);
  static int StartMonth(int period);
  static int EndMonth(int period);
  static bool IsQuarterly(int period);
  // The period for 1 to 10, else FISCAL_UNKNOWN.
  static tagEnumFiscalNo Int2Enum(int period);
};

}  // namespace Qn::Business
