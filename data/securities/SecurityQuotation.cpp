#include "data/securities/SecurityQuotation.h"

#include <cstring>

#include "core/table/NoValue.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/QuoteRecord.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "driver/io/CLog.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Data {

using Drive::IO::CLog;

IMPLEMENT_DYNCREATE(SecurityQuotation, SecurityTradeDetail)

SecurityQuotation::SecurityQuotation()
    : m_pBook(std::make_shared<TradeQuotation>()), m_dDelegateRate(Core::NOVALUE_DOUBLE) {}

SecurityQuotation::~SecurityQuotation() = default;

TradeQuotation* SecurityQuotation::GetTradeQuotationPointer() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return GetClearFlag() ? nullptr : HeldForThread(m_pBook);
}

bool SecurityQuotation::GetBookLevel(int16_t level, bool bid, TradeQuotationData& data) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  const TradeQuotationData* found =
      GetClearFlag() || !m_pBook ? nullptr : bid ? m_pBook->GetBuyData(level) : m_pBook->GetSaleData(level);
  if (found)
    data = *found;
  return found != nullptr;
}

void SecurityQuotation::ResetQuotation() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  // The book handed out before stays with its readers.
  m_pBook = std::make_shared<TradeQuotation>();
}

double SecurityQuotation::GetDelegateTradeRate() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return m_pBook ? m_pBook->GetDelegateTradeRate() : Core::NOVALUE_DOUBLE;
}

// The exchanges' own price limits apply to mainland stocks; without the
// security tables only a Shenzhen listing is known from the base information.
int SecurityQuotation::HighStatus() {
  const bool mainland = gpTableDataManager ? IsShanghai() || IsShenzhen() : GetBourseId() == kBourseShenZhen;
  if (!mainland || !IsStock())
    return 0;
  // A stock has no price limit on its listing day.
  if (GetIPOListedDate() == GetCurDataDate())
    return 0;
  return GetStoredHighStatus();
}

bool SecurityQuotation::ApplyQuoteRecord(const QuoteRecord& record) {
  const int dataDate = GetDataDateTime().GetDate().GetInt();
  if (record.MonthDay() != dataDate % 10000) {
    CLog::Write(u"[%s-%s-%d]行情数据： 当日行情日期[%d],当前记录日期[%d]，日期错误，不解析", GetName(), GetCode(true),
                GetId(), dataDate, record.MonthDay());
    return false;
  }
  // Asked before the lock: these take locks of their own.
  bool volumeTells = false;
  if (IsKLine(u"") && !IsIOPV())
    volumeTells = !(GetInnerBourseId() == kBourseQingHe && (InXfIndexBlock() || InZxIndexBlock()));
  const MorLib::Time time(record.TimeOfDay());

  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (!GetClearFlag() && m_pBook) {
    if (m_pBook->GetTradeQuotationDataCount() < 2 * kBookLevels)
      m_pBook->SetQuotation(kBookLevels);
    for (int16_t level = 1; level <= kBookLevels; ++level) {
      m_pBook->SetBuyData(level, time, record.bidPrices[level - 1], record.bidVolumes[level - 1]);
      m_pBook->SetSaleData(level, time, record.askPrices[level - 1], record.askVolumes[level - 1]);
    }
  } else {
    CLog::Write(u"[%s-%s-%d]行情数据： 系统异常，无法解析，买卖盘数据指针无效", GetName(), GetCode(true), GetId());
  }
  double previousVolume = 0;
  float previousClose = 0;
  const bool written = WriteQuote([&](Trade& trade) {
    TradeData& quote = *trade.GetTradeData();
    previousVolume = quote.volume > 0 ? quote.volume : 0;
    previousClose = quote.close > 0 ? quote.close : 0;
    quote.dateTime.SetTime(static_cast<unsigned short>(time.GetHour()), static_cast<unsigned short>(time.GetMinute()),
                           static_cast<unsigned short>(time.GetSecond()));
    quote.preClose = record.preClose;
    quote.open = record.open;
    quote.high = record.high;
    quote.low = record.low;
    quote.close = record.close;
    quote.volume = record.volume;
    quote.amount = record.amount;
  });
  if (!written)
    CLog::Write(u"[%s-%s-%d]行情数据： 系统异常，无法解析，行情数据指针无效", GetName(), GetCode(true), GetId());
  const bool changed = volumeTells ? record.volume > previousVolume : record.close != previousClose;
  if (written && record.close > 0 && changed) {
    if (TradeDetail* detail = GetTradeDetailPointer()) {
      detail->SetTradeQuotationPointer(m_pBook.get());
      AddRecord(time, record.close, record.volume, record.amount);
    }
  }
  return true;
}

bool SecurityQuotation::ApplyBookReply(const unsigned char* data, int length) {
  if (!data || length <= 0) {
    CLog::Write(u"[%s-%s-%d]买卖盘数据无效 pMmp=NULL ", GetName(), GetCode(true), GetId());
    return false;
  }
  if (length != kBookReplySize) {
    CLog::Write(u"[%s-%s-%d]买卖盘数据长度[%d]和数据结构[%d]不一致", GetName(), GetCode(true), GetId(), length,
                kBookReplySize);
    return false;
  }
  const MorLib::DateTime now(gpSecurityDataMem ? MorLib::DateTime(gpSecurityDataMem->GetServerCurDateTime(
                                                     GetInnerBourseId()))
                                               : MorLib::DateTime::getCurrentTime());
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (GetClearFlag() || !m_pBook) {
    CLog::Write(u"[%s-%s-%d]买卖盘数据： 系统异常，无法解析", GetName(), GetCode(true), GetId());
    return false;
  }
  if (m_pBook->GetTradeQuotationDataCount() <= 0)
    m_pBook->SetQuotation(kBookLevels);
  const int16_t levels = static_cast<int16_t>(std::min<int>(m_pBook->GetTradeQuotationDataCount() / 2, kBookLevels));
  for (int16_t level = 1; level <= levels; ++level) {
    float bidPrice, askPrice;
    uint32_t bidVolume, askVolume;
    std::memcpy(&bidPrice, data + 4 * (level - 1), 4);
    std::memcpy(&askPrice, data + 20 + 4 * (level - 1), 4);
    std::memcpy(&bidVolume, data + 40 + 4 * (level - 1), 4);
    std::memcpy(&askVolume, data + 60 + 4 * (level - 1), 4);
    m_pBook->SetBuyData(level, now.GetTime(), bidPrice, bidVolume);
    m_pBook->SetSaleData(level, now.GetTime(), askPrice, askVolume);
  }
  return true;
}

}  // namespace Qn::Data
