#pragma once
// A report period: a year and a kind, with its Chinese name, its text and
// its first and last day. Kinds 1 to 4 run from 1 January to the end of the
// first quarter, the half year, the third quarter and the year; kinds 5 to 8
// are the single quarters. Dates are int32 yyyymmdd.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

class CQNReportNo {
 public:
  // The latest period ended by today's local date (a period counts from its
  // own last day on); year -1 and kind 0 when today has no calendar date.
  CQNReportNo();
  // From a period's last day: 0630 gives kind 2, 0930 kind 3, 1231 kind 4,
  // any other day kind 1.
  explicit CQNReportNo(int32_t date);
  CQNReportNo(int32_t year, int32_t kind) : m_nYear(year), m_nKind(kind) {}
  CQNReportNo(const CQNReportNo&) = default;
  CQNReportNo& operator=(const CQNReportNo&) = default;
  virtual ~CQNReportNo() = default;

  int32_t GetYear() const { return m_nYear; }
  int32_t GetKind() const { return m_nKind; }

  // "一季报" .. "第四季报"; empty for a kind outside 1 to 8.
  CString GetReportName() const;
  // The year and the name ("2014年报"); the year alone for another kind.
  CString GetText() const;
  // The first and last day; for a kind outside 1 to 8 neither is set.
  void GetDate(int32_t& first, int32_t& last) const;
  // 0 for a kind outside 1 to 8: such a period has no days.
  int32_t GetBeginDate() const;
  int32_t GetEndDate() const;

 private:
  int32_t m_nYear = -1;
  int32_t m_nKind = 0;
};

}  // namespace Qn::Data
