/*
 * Turns a report period, held as a year and a kind, into a name and a pair of yyyymmdd dates. The
 * constructors derive year and kind from today or from a given date, and the other methods look
 * the kind up in one table. Kinds 1 to 4 run from 1 January, while 5 to 8 cover single quarters. A
 * kind outside 1 to 8 has an empty name and no dates.
 */
#include "data/dictionary/CQNReportNo.h"

#include "platform/base/COleDateTime.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

namespace {

struct Period {
  const char16_t* name;
  int32_t first;  // mmdd
  int32_t last;   // mmdd
};

// The order is part of the meaning: PeriodOf reads kind k at position k - 1.
constexpr Period kPeriods[] = {
    {u"一季报", 101, 331},   {u"中报", 101, 630},     {u"三季报", 101, 930},   {u"年报", 101, 1231},
    {u"第一季报", 101, 331}, {u"第二季报", 401, 630}, {u"第三季报", 701, 930}, {u"第四季报", 1001, 1231},
};

const Period* PeriodOf(int32_t kind) { return kind >= 1 && kind <= 8 ? &kPeriods[kind - 1] : nullptr; }

// A year beyond what yyyymmdd can hold wraps rather than overflows.
int32_t DayOf(int32_t year, int32_t monthDay) {
  // For year 2023 and 930 this gives 20230000 + 930 = 20230930. The product is formed in 64 bits
  // so that it cannot overflow.
  return static_cast<int32_t>(static_cast<int64_t>(year) * 10000 + monthDay);
}

}  // namespace

CQNReportNo::CQNReportNo() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const COleDateTime today(now.wYear, now.wMonth, now.wDay, 0, 0, 0);
  if (today.GetStatus() != COleDateTime::valid) return;
  const int32_t year = now.wYear;
  const int32_t month = now.wMonth;
  // The cumulative period whose last day is the latest one not after today.
  const bool quarterEnded = (month == 3 && now.wDay == 31) || (month == 6 && now.wDay == 30) ||
                            (month == 9 && now.wDay == 30) || (month == 12 && now.wDay == 31);
  // On 15 August (8 - 1) / 3 = 2 gives the half-year report; on 30 September 2 + 1 = 3 gives the
  // third. On 10 January the count is 0, which selects the annual report of the year before.
  const int32_t quarters = (month - 1) / 3 + (quarterEnded ? 1 : 0);  // quarters ended this year
  m_nYear = quarters == 0 ? year - 1 : year;
  m_nKind = quarters == 0 ? 4 : quarters;
}

CQNReportNo::CQNReportNo(int32_t date) : m_nYear(date / 10000) {
  // Month and day choose the kind: 20230630 gives year 2023 and kind 2. Any day not listed, 331
  // included, falls to kind 1, and the single-quarter kinds never result.
  switch (date % 10000) {
    case 630: m_nKind = 2; break;
    case 930: m_nKind = 3; break;
    case 1231: m_nKind = 4; break;
    default: m_nKind = 1;
  }
}

CString CQNReportNo::GetReportName() const {
  const Period* period = PeriodOf(m_nKind);
  return period ? CString(period->name) : CString();
}

CString CQNReportNo::GetText() const {
  CString text;
  text.Format(u"%d%s", m_nYear, GetReportName());
  return text;
}

void CQNReportNo::GetDate(int32_t& first, int32_t& last) const {
  const Period* period = PeriodOf(m_nKind);
  // Leaves both arguments untouched for an unknown kind, which is why GetBeginDate and GetEndDate
  // start theirs at 0.
  if (!period) return;
  first = DayOf(m_nYear, period->first);
  last = DayOf(m_nYear, period->last);
}

int32_t CQNReportNo::GetBeginDate() const {
  int32_t first = 0, last = 0;
  GetDate(first, last);
  return first;
}

int32_t CQNReportNo::GetEndDate() const {
  int32_t first = 0, last = 0;
  GetDate(first, last);
  return last;
}

}  // namespace Qn::Data
