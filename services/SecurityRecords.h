#pragma once
// Encoders of the per-security market, corporate-action, bond and index
// records and of the day quotes, as the data services write them:
// little-endian, packed, texts in CP936 zero-padded to their field. Fields
// the terminal does not read are written as zeros. Well-formed bytes only.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Qn::Services {

// Records keyed by a date at offset 0 and nothing read after it: a
// repurchase price (12 bytes), a bond's amount (20) or general data (44),
// an earnings estimate (20), an information date (4).
std::string EncodeDatedRecord(int32_t date, size_t size);

// Money flow of a day (36 bytes); the key is a date or a security id.
struct MoneyFlowRecord {
  int32_t key = 0;
  double buying = 0;
  double selling = 0;
  double cumulativeBuying = 0;
  double cumulativeSelling = 0;
};
std::string EncodeMoneyFlow(const MoneyFlowRecord& record);

// An information item (320 bytes): date (-1: none), item id, title.
struct CookieRecord {
  int32_t date = 0;
  int32_t itemId = 0;
  std::string title;  // UTF-8
};
std::string EncodeCookie(const CookieRecord& record);

// The latest trade date of a security (8 bytes).
std::string EncodeLatestTradeDate(int32_t securityId, int32_t date);

// An ex-dividend event as delivered (20 bytes).
struct ExdividendEvent {
  int32_t date = 0;
  double priceBefore = 0;
  double referencePrice = 0;
};
std::string EncodeExdividendEvent(const ExdividendEvent& event);

// The text of an ex-dividend event (133 bytes).
struct ExdividendHint {
  int32_t date = 0;
  uint8_t mark = 0;
  std::string description;  // UTF-8
};
std::string EncodeExdividendHint(const ExdividendHint& hint);

// A distribution (96 bytes), keyed by its ex-rights date.
struct StockBonus {
  int32_t exRightsDate = 0;
  int32_t recordDate = 0;
  double firstShareBase = 0;
  double secondShareBase = 0;
  double bonusPerShare = 0;
  double cashPerShare = 0;
  int32_t period = 0;
};
std::string EncodeStockBonus(const StockBonus& bonus);

// A rights issue (112 bytes), keyed by its ex-rights date.
struct RightsIssue {
  int32_t recordDate = 0;
  int32_t exRightsDate = 0;
  double price = 0;
  std::string kind;  // UTF-8
  double sharesPerShare = 0;
};
std::string EncodeRightsIssue(const RightsIssue& issue);

// Share totals from a date on: a security's capital (36 bytes, totals at 4
// and 12) or an index's (36 bytes, totals at 20 and 28).
struct ShareTotals {
  int32_t date = 0;
  double total = 0;
  double tradable = 0;
};
std::string EncodeShareCapital(const ShareTotals& shares);
std::string EncodeIndexShares(const ShareTotals& shares);

// An interest period of a bond (69 bytes), keyed by its first day.
struct BondPeriod {
  double couponRate = 0;
  int32_t firstDay = 0;
  int32_t lastDay = 0;  // 0: open
  int32_t validFrom = 0;
  int32_t validTo = 0;  // 0: open
  uint8_t inForce = 1;
};
std::string EncodeBondPeriod(const BondPeriod& period);

// An index constituent (29 bytes, security id at 8) and a sample change
// (13 bytes, key at 4).
std::string EncodeConstituent(int32_t securityId);
std::string EncodeSampleChange(int32_t key);

// A security's quote of one day (96 bytes): id, five float prices and the
// adjusted close, the running count of its trade days, then doubles: volume,
// amount, their running sums, tradable and total shares, the running
// turnover and the day's turnover (both in percent).
struct DayQuote {
  int32_t securityId = 0;
  float previousClose = 0, open = 0, high = 0, low = 0, close = 0, adjustedClose = 0;
  int32_t tradeDays = 0;
  double volume = 0, amount = 0, runningVolume = 0, runningAmount = 0;
  double tradableShares = 0, totalShares = 0, runningTurnover = 0, turnover = 0;
};
std::string EncodeDayQuote(const DayQuote& quote);

}  // namespace Qn::Services
