/*
 * Answers calendar questions from security data and the server's date. CanTradeOnDate wraps a
 * TradeDayCheck made for a single date, and GetNextTradingDay uses it for days up to today and the
 * weekday and closing-day rules for later ones. The fund questions read the fund's issue record
 * and answer no, or -1, without one.
 */
#include "portfolio/ledger/model/LedgerCalendar.h"

#include <algorithm>
#include <iterator>

#include "core/datetime/Date.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/SecurityTrade.h"
#include "platform/base/Clock.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM {

namespace {

// Days the market was known to close beyond weekends, for days the
// reference index has no calendar for yet. Ascending.
constexpr int kClosingDays[] = {20091001, 20091002, 20091003, 20091004, 20091005, 20091006,
                                20091007, 20091008, 20100101, 20100102, 20100103, 20100213,
                                20100214, 20100215, 20100216, 20100217, 20100218, 20100219};

bool IsWeekday(unsigned dayOfWeek) { return dayOfWeek >= 1 && dayOfWeek <= 5; }

// 0 Sunday to 6 Saturday, as the clock's weekday.
unsigned DayOfWeek(int date) { return MorLib::Date(date).GetDayOfWeek() - 1u; }

// The binary search relies on the list staying in ascending order.
bool IsClosingDay(int date) { return std::binary_search(std::begin(kClosingDays), std::end(kClosingDays), date); }

const Data::FundOpenIssueInfo* OpenIssueOf(int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  return security ? security->GetFundOpenIssueInfo() : nullptr;
}

}  // namespace

bool IsTradingTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Packs the clock into HHMMSS, so 09:15:00 becomes 91500 and compares as a plain number.
  const int time = now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
  return IsWeekday(now.wDayOfWeek) && time >= 91500 && time <= 163000;
}

bool CanTradeOnDate(int date, int securityId) { return TradeDayCheck(securityId).CanTradeOn(date); }

// Without a security the server's date is not asked for; CanTradeOn then answers false before it
// looks at today.
TradeDayCheck::TradeDayCheck(int securityId)
    : m_security(GetTradeSecurity(securityId)), m_today(m_security ? GetServerDate() : 0) {}

bool TradeDayCheck::CanTradeOn(int date) const {
  if (!m_security)
    return false;
  if (date == m_today) {
    if (!m_security->IsTodayTradeDate() || !m_security->IsNormal())
      return false;
    return !m_security->IsHalt() || m_security->GetVolume(true) > 0.0001;
  }
  // Later dates pass without a weekday check, so callers asking about the future must test
  // weekends themselves, as GetNextTradingDay does.
  return date > m_today || m_security->IsTradeDate(date);
}

int GetNextTradingDay(int date) {
  // The last second of today, so that today at midnight still falls on the side checked against
  // real trading days.
  const CQnAMDateTime lastOfToday(GetServerDate(), 235959);
  CQnAMDateTime day(date, 0);
  day.AddDays(1);
  for (int tries = 0; tries < 7; ++tries) {
    const bool taken = lastOfToday < day ? IsWeekday(DayOfWeek(day.GetDate())) && !IsClosingDay(day.GetDate())
                                         : CanTradeOnDate(day.GetDate(), kReferenceSecurityId);
    if (taken)
      return day.GetDate();
    day.AddDays(1);
  }
  // Reached after seven misses, with the eighth day after the date, which has not been checked.
  return day.GetDate();
}

bool IsNavKnownForTrade(int date, int time) {
  // These are calendar days, not trading days. An order on the 5th at 15:00:00 is known on the 6th
  // at 15:00:00; one second later it is known on the 7th at 15:00:01.
  CQnAMDateTime known(time > 150000 ? AddOneDay(date) : date, time);
  known.AddDays(1);
  return known <= CQnAMDateTime(GetServerNowText());
}

bool IsInSubscriptionPeriod(int date, int securityId) {
  const Data::FundOpenIssueInfo* issue = OpenIssueOf(securityId);
  return issue && issue->subscriptionFirstDay < date && date < issue->subscriptionLastDay;
}

bool IsFundOpenOn(int securityId, int date) {
  const Data::FundOpenIssueInfo* issue = OpenIssueOf(securityId);
  return issue && issue->purchaseFirstDay >= 0 && date >= issue->purchaseFirstDay;
}

int GetFundOpenIssueDate(int securityId) {
  const Data::FundOpenIssueInfo* issue = OpenIssueOf(securityId);
  // An opening day of 0 or any other value too small to be a real date gives -1.
  return issue && issue->purchaseFirstDay > 19800100 ? issue->purchaseFirstDay : -1;
}

}  // namespace Qn::AM
