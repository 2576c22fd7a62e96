/*
 * Packs records into byte strings whose layout is set purely by the order of the appends. Each
 * field lands directly behind the previous one without alignment gaps, and runs of zeros hold the
 * place of fields that carry no data. Changing a width or swapping two lines therefore moves the
 * offsets that follow. The functions share no state, and each returns one complete record.
 */
#include "services/SecurityRecords.h"

#include <bit>
#include <cassert>

#include "services/RecordFields.h"

namespace Qn::Services {

std::string EncodeDatedRecord(int32_t date, size_t size) {
  // The subtraction below is unsigned and would wrap for a smaller size. A size of 4 gives the
  // date alone, 12 gives the date and 8 zeros.
  assert(size >= 4);
  std::string bytes;
  AppendLittleEndian(bytes, date);
  AppendZeros(bytes, size - 4);
  return bytes;
}

std::string EncodeMoneyFlow(const MoneyFlowRecord& record) {
  std::string bytes;
  AppendLittleEndian(bytes, record.key);
  // The four doubles start at offsets 4, 12, 20 and 28, which makes 36 bytes with the key.
  for (const double value : {record.buying, record.selling, record.cumulativeBuying, record.cumulativeSelling})
    AppendDouble(bytes, value);
  return bytes;
}

std::string EncodeCookie(const CookieRecord& record) {
  std::string bytes;
  AppendLittleEndian(bytes, record.date);
  // This zero field puts the item id at 8; the 8 zeros after the id put the title at 20, and its
  // 300 bytes end the record at 320.
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, record.itemId);
  AppendZeros(bytes, 8);
  AppendText(bytes, record.title, 300);
  return bytes;
}

std::string EncodeLatestTradeDate(int32_t securityId, int32_t date) {
  std::string bytes;
  AppendLittleEndian(bytes, securityId);
  AppendLittleEndian(bytes, date);
  return bytes;
}

std::string EncodeExdividendEvent(const ExdividendEvent& event) {
  std::string bytes;
  AppendLittleEndian(bytes, event.date);
  AppendDouble(bytes, event.priceBefore);
  AppendDouble(bytes, event.referencePrice);
  return bytes;
}

std::string EncodeExdividendHint(const ExdividendHint& hint) {
  std::string bytes;
  AppendLittleEndian(bytes, hint.date);
  // Appended as a single byte, so the description starts at 5 and the total is 4 + 1 + 128 = 133.
  bytes += static_cast<char>(hint.mark);
  AppendText(bytes, hint.description, 128);
  return bytes;
}

std::string EncodeStockBonus(const StockBonus& bonus) {
  std::string bytes;
  // The ex-rights date sits at 4 behind this zero field. The record date follows at 24, the share
  // bases at 28 and 52, the bonus at 76, the cash at 84 and the period at 92.
  AppendLittleEndian(bytes, int32_t{0});
  AppendLittleEndian(bytes, bonus.exRightsDate);
  AppendZeros(bytes, 16);
  AppendLittleEndian(bytes, bonus.recordDate);
  AppendDouble(bytes, bonus.firstShareBase);
  AppendZeros(bytes, 16);
  AppendDouble(bytes, bonus.secondShareBase);
  AppendZeros(bytes, 16);
  AppendDouble(bytes, bonus.bonusPerShare);
  AppendDouble(bytes, bonus.cashPerShare);
  AppendLittleEndian(bytes, bonus.period);
  return bytes;
}

std::string EncodeRightsIssue(const RightsIssue& issue) {
  std::string bytes;
  AppendLittleEndian(bytes, issue.recordDate);
  // The key of this record is at 4, not 0. The price follows at 24, the kind at 32 and the shares
  // at 68, and the closing zeros fill 76 to 111.
  AppendLittleEndian(bytes, issue.exRightsDate);
  AppendZeros(bytes, 16);
  AppendDouble(bytes, issue.price);
  AppendText(bytes, issue.kind, 36);
  AppendDouble(bytes, issue.sharesPerShare);
  AppendZeros(bytes, 36);
  return bytes;
}

std::string EncodeShareCapital(const ShareTotals& shares) {
  std::string bytes;
  AppendLittleEndian(bytes, shares.date);
  AppendDouble(bytes, shares.total);
  AppendDouble(bytes, shares.tradable);
  AppendZeros(bytes, 16);
  return bytes;
}

std::string EncodeIndexShares(const ShareTotals& shares) {
  std::string bytes;
  AppendLittleEndian(bytes, shares.date);
  // The zeros stand before the totals here and behind them in EncodeShareCapital. Both records
  // have 36 bytes, so their length does not tell them apart.
  AppendZeros(bytes, 16);
  AppendDouble(bytes, shares.total);
  AppendDouble(bytes, shares.tradable);
  return bytes;
}

std::string EncodeBondPeriod(const BondPeriod& period) {
  std::string bytes;
  AppendDouble(bytes, period.couponRate);
  // Puts the first day at 32 and the last at 36. The validity dates follow at 52 and 56, the
  // one-byte state at 60, and 8 zeros complete the 69 bytes.
  AppendZeros(bytes, 24);
  AppendLittleEndian(bytes, period.firstDay);
  AppendLittleEndian(bytes, period.lastDay);
  AppendZeros(bytes, 12);
  AppendLittleEndian(bytes, period.validFrom);
  AppendLittleEndian(bytes, period.validTo);
  bytes += static_cast<char>(period.inForce);
  AppendZeros(bytes, 8);
  return bytes;
}

std::string EncodeConstituent(int32_t securityId) {
  std::string bytes(8, '\0');
  AppendLittleEndian(bytes, securityId);
  AppendZeros(bytes, 17);
  return bytes;
}

std::string EncodeSampleChange(int32_t key) {
  std::string bytes(4, '\0');
  AppendLittleEndian(bytes, key);
  AppendZeros(bytes, 5);
  return bytes;
}

std::string EncodeDayQuote(const DayQuote& quote) {
  std::string bytes;
  AppendLittleEndian(bytes, quote.securityId);
  for (const float price : {quote.previousClose, quote.open, quote.high, quote.low, quote.close, quote.adjustedClose})
    AppendLittleEndian(bytes, std::bit_cast<uint32_t>(price));
  AppendLittleEndian(bytes, quote.tradeDays);
  // The doubles fill 32 to 95. Tradable shares come before total shares, the reverse of the share
  // capital records.
  for (const double value : {quote.volume, quote.amount, quote.runningVolume, quote.runningAmount,
                             quote.tradableShares, quote.totalShares, quote.runningTurnover, quote.turnover})
    AppendDouble(bytes, value);
  return bytes;
}

}  // namespace Qn::Services
