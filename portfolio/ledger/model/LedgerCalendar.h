#pragma once
// The trading calendar as the ledger asks it. "Today" is the data server's
// Shanghai date (GetServerDate); only IsTradingTime reads the local clock.
// Days up to today follow the real trading days of the reference index;
// later days are assumed to trade on weekdays outside a fixed list of
// closing days.
namespace Qn::Data {
class SecurityTrade;
}  // namespace Qn::Data

namespace Qn::AM {

// The reference security whose trading days stand for the market's.
inline constexpr int kReferenceSecurityId = 4000208;

// Monday to Friday, 09:15:00 to 16:30:00 of the local clock, both ends included.
bool IsTradingTime();
// Absent: false. Today: the security trades today with a normal status, and
// when halted only with some volume. Earlier: it traded that day. Later: true.
bool CanTradeOnDate(int date, int securityId);

// CanTradeOnDate for many dates of one security: the security and today are
// looked up once, when it is made, so that a long series is checked at the
// cost of the dates alone. Meant for one pass, not to be kept across days.
class TradeDayCheck {
 public:
  explicit TradeDayCheck(int securityId);
  bool CanTradeOn(int date) const;

 private:
  Data::SecurityTrade* m_security;
  int m_today;
};

// The first trading day after the date, trying at most seven days.
int GetNextTradingDay(int date);
// Whether the net value of a fund order placed at (date, time) is known by
// the server's now: an order after 15:00:00 counts from the next day, and the
// value is known one day after that.
bool IsNavKnownForTrade(int date, int time);
// Subscription start < date < subscription end, both strict.
bool IsInSubscriptionPeriod(int date, int securityId);
// The fund has an opening date and the date is on or after it.
bool IsFundOpenOn(int securityId, int date);
// The opening date when above 19800100; -1 otherwise or without a record.
int GetFundOpenIssueDate(int securityId);

}  // namespace Qn::AM
