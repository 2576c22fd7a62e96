#pragma once
// The object the security map holds for every security: the quote and
// intraday series of its bases plus the five-level bid/ask book ("t=mmp" and
// the quote records), the best bid and ask the quote thread writes, the
// market-wide delegate ratio ("t=cp2") and the stored price-limit status.
// Its requests: the quote of this security ("t=curReals"), its book, and the
// delegate ratios of its whole market.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/securities/SecurityTradeDetail.h"
#include "data/securities/TradeQuotation.h"

namespace Qn::Data {

struct QuoteRecord;

// Raised with (security id, 0, inner bourse id) after a single security's quote reply was applied.
inline constexpr uint32_t DATA_TICK = 40;
// Raised with (security id, 0, 0) after a book reply was applied.
inline constexpr uint32_t DATA_ORDER_BOOK_DOWNLOADED = 205;

class SecurityQuotation : public SecurityTradeDetail {
  DECLARE_DYNCREATE(SecurityQuotation)

 public:
  static constexpr int16_t kBookLevels = 5;
  static constexpr int kBookReplySize = 80;
  static constexpr int kRatioRecordSize = 20;

  SecurityQuotation();
  ~SecurityQuotation() override;

  // Null while the clear flag is set; held for the calling thread.
  TradeQuotation* GetTradeQuotationPointer();
  TradeQuotation* GetFirstTradeQuotationPointer() { return &m_firstBook; }
  // A copy of one level of the book under the lock; false without it.
  bool GetBookLevel(int16_t level, bool bid, TradeQuotationData& data);
  // An empty book (the old one stays with its readers).
  void ResetQuotation();
  double GetDelegateTradeRate();
  double GetDelegateTradeRateNew() const { return m_dDelegateRate; }
  void SetDelegateTradeRate(double rate) { m_dDelegateRate = rate; }
  void SetHighStatus(int status) { SetStoredHighStatus(status); }
  bool GetParsingQuotation() const { return false; }
  // The stored price-limit status of a Shanghai or Shenzhen stock (without
  // the security tables a Shenzhen one) but on its listing day, else 0.
  int HighStatus();

  // The book of this security, asynchronously; true when asked or already being asked.
  bool RequestQuotation();
  // The delegate ratios and recent changes of the whole market, synchronously.
  bool RequestDelegateTradeRate();
  // The quote of this security, asynchronously; raises DATA_TICK when applied.
  bool RequestCurSecurityTradeData();

  // Applies one quote record of this security (book, quote, a snapshot of
  // the series) as one write under the lock. False when its day is not the
  // security's data day (nothing is applied then).
  bool ApplyQuoteRecord(const QuoteRecord& record);
  // Applies an 80-byte book reply; false (nothing applied) for another size.
  bool ApplyBookReply(const unsigned char* data, int length);
  // Applies a "t=cp2" reply (the unpacked length, then a zlib stream of
  // 20-byte records) to every security it names. A length that the stream
  // cannot make or above 64 MiB is refused before anything is allocated.
  bool ApplyRatioReply(const unsigned char* body, int64_t size);

 private:
  std::shared_ptr<TradeQuotation> m_pBook;  // held by its readers
  std::atomic<double> m_dDelegateRate;
  TradeQuotation m_firstBook{1};
};

}  // namespace Qn::Data
