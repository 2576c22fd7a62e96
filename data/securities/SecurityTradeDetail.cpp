#include "data/securities/SecurityTradeDetail.h"

#include <climits>

#include "core/table/NoValue.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Int32Read.h"
#include "data/securities/QuoteLog.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/status/DataStatus.h"
#include "driver/io/CLog.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;
using Drive::IO::CLog;

IMPLEMENT_DYNCREATE(SecurityTradeDetail, SecurityTrade)

SecurityTradeDetail::SecurityTradeDetail()
    : m_pDetail(std::make_shared<TradeDetail>()), m_pSecondDetail(std::make_shared<TradeDetail>()) {}

SecurityTradeDetail::~SecurityTradeDetail() = default;

TradeDetail* SecurityTradeDetail::Detail(bool second) const {
  return HeldForThread(second ? m_pSecondDetail : m_pDetail);
}

TradeDetail* SecurityTradeDetail::ReadyDetail(bool second) const {
  TradeDetail* detail = GetClearFlag() ? nullptr : Detail(second);
  return detail && detail->GetDealDetail() ? detail : nullptr;
}

TradeDetail* SecurityTradeDetail::GetTradeDetailPointer(bool second) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return GetClearFlag() ? nullptr : Detail(second);
}

int SecurityTradeDetail::GetTrdaeDetailDataCount(bool second) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  const TradeDetail* detail = ReadyDetail(second);
  return detail ? detail->GetTrdaeDetailDataCount() : 0;
}

TradeDetailData* SecurityTradeDetail::GetTrdaeDetailData(long index, bool second) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(second);
  return detail ? detail->GetTrdaeDetailData(index) : nullptr;
}

bool SecurityTradeDetail::GetTrdaeDetailData(long index, MorLib::Time& time, float& price, double& volume,
                                             double& amount, bool second) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(second);
  return detail && detail->GetTrdaeDetailData(index, time, price, volume, amount);
}

bool SecurityTradeDetail::GetDealDetail() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return m_pDetail && m_pDetail->GetDealDetail();
}

void SecurityTradeDetail::SetDealDetail(bool ready) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetDealDetail(ready);
}

bool SecurityTradeDetail::GetReload() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return m_pDetail && m_pDetail->GetReload();
}

void SecurityTradeDetail::SetReload(bool on) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetReload(on);
}

void SecurityTradeDetail::SetVolumeLatest(double volume) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetCurVolume(volume);
}

void SecurityTradeDetail::SetPre5DaysVolume(double volume) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetPre5DaysVolume(volume);
}

void SecurityTradeDetail::SetTradeQuotationPointer(TradeQuotation* book) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetTradeQuotationPointer(book);
}

void SecurityTradeDetail::SetAmountIO(double value, bool buySide) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetAmountIO(value, buySide);
}

void SecurityTradeDetail::SetTradeThread(SecurityData* thread) {
  if (!thread && gpSecurityDataMem && IsCN_Market())
    thread = gpSecurityDataMem->GetSecurityData(kBourseShangHai);
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (m_pDetail)
    m_pDetail->SetTradeThread(thread);
}

bool SecurityTradeDetail::AddRecord(MorLib::Time time, float price, double volume, double amount, bool second) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = GetClearFlag() ? nullptr : Detail(second);
  if (!detail)
    return false;
  detail->SetTradeDataPointer(GetTradeData());
  return detail->AddRecord(time, price, volume, amount);
}

double SecurityTradeDetail::GetVolumeLatest(bool inLots) {
  double volume = NOVALUE_DOUBLE;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    if (const TradeDetail* detail = ReadyDetail(false))
      volume = detail->GetCurVolume();
  }
  return GetBoardLotVolume(volume, inLots);
}

namespace {

// Open-end normal and QDII funds have no intraday trades (custom indices do).
template <class Security>
bool WithoutTrades(Security& security) {
  return !IsCustomIndexId(security.GetId()) && (security.IsFund_Open_Normal() || security.IsFund_QDII());
}

}  // namespace

double SecurityTradeDetail::GetBuyVolume(bool inLots) {
  if (!IsTrading() || WithoutTrades(*this))
    return NOVALUE_DOUBLE;
  double volume;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    const TradeDetail* detail = ReadyDetail(false);
    volume = detail ? detail->GetBuyVolume() : NOVALUE_DOUBLE;
  }
  return GetBoardLotVolume(volume, inLots);
}

double SecurityTradeDetail::GetSaleVolume(bool inLots) {
  if (!IsTrading() || WithoutTrades(*this))
    return NOVALUE_DOUBLE;
  double volume;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    const TradeDetail* detail = ReadyDetail(false);
    volume = detail ? detail->GetSaleVolume() : NOVALUE_DOUBLE;
  }
  return GetBoardLotVolume(volume, inLots);
}

double SecurityTradeDetail::GetBuyAmount() {
  double amount;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    const TradeDetail* detail = ReadyDetail(false);
    amount = detail ? detail->GetBuyAmount() : 0;
  }
  return amount > 0 && IsBoardLot() ? amount * BoardLot() : amount;
}

double SecurityTradeDetail::GetSaleAmount() {
  double amount;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    const TradeDetail* detail = ReadyDetail(false);
    amount = detail ? detail->GetSaleAmount() : 0;
  }
  return amount > 0 && IsBoardLot() ? amount * BoardLot() : amount;
}

double SecurityTradeDetail::GetVolumeRate() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(false);
  return detail ? detail->GetVolumeRate() : NOVALUE_DOUBLE;
}

double SecurityTradeDetail::GetRepurchaseAvgPrice() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  TradeDetail* detail = ReadyDetail(false);
  return detail ? detail->GetRepurchaseAvgPrice() : NOVALUE_DOUBLE;
}

double SecurityTradeDetail::GetIOPV() {
  const int iopv = GetIOPV_Id();
  if (iopv == INT_MIN || !gpSecurityDataMem)
    return NOVALUE_DOUBLE;
  SecurityTrade* entry = gpSecurityDataMem->FindSecurity(iopv);
  const float close = entry ? entry->GetClosePrice(false) : 0;
  return close > 0 ? close : NOVALUE_DOUBLE;
}

void SecurityTradeDetail::ResetTradeDetail(bool ready) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  SetClearFlag(true);
  double carried = NOVALUE_DOUBLE;
  if (m_pDetail) {
    m_pDetail->SetAmountIO(0, true);
    m_pDetail->SetAmountIO(0, false);
    carried = m_pDetail->GetPre5DaysVolume();
    const int32_t market = GetRequestMarket();
    const DataStatus& status = *DataStatus::GetInstance();
    if (status.GetTodayTradeStatus(market) && !status.GetResetStatus(market) &&
        status.GetStatusInt(tag_TradeStatusInt{0}, market) == kBefore)
      carried = NOVALUE_DOUBLE;
  }
  m_pDetail = std::make_shared<TradeDetail>(ready, carried);
  ClearMinuteBars();
  SetClearFlag(false);
}

bool SecurityTradeDetail::DealData(const unsigned char* data, int length) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return ApplyDeals(data, length);
}

bool SecurityTradeDetail::ApplyDeals(const unsigned char* data, int length) {
  if (m_pDetail && m_pDetail->GetReload())
    return false;
  const int32_t market = GetInnerBourseId();
  const ServerStamp stamp = ServerStampOf(market);
  if (!data || length <= 0) {
    CLog::Write(u"[%d-%d][%d]解析分时数据失败：数据内容为空[%s-%s-%d]", stamp.date, stamp.time, market, GetName(),
                GetCode(true), GetId());
    return false;
  }
  const bool custom = IsCustomIndexId(GetId());
  int64_t count;
  const unsigned char* records = data;
  if (!custom) {
    if (length < kDealHeaderSize)
      return false;
    count = ReadInt32(data + 4);
    // The count must fit the reply exactly, reckoned without overflow.
    if (count < 0 || int64_t{length} != count * kDealRecordSize + kDealHeaderSize)
      return false;
    if (count == 0) {
      CLog::Write(u"[%d-%d][%d]解析分时数据失败：数据记录数无效[%s-%s-%d] count=%d", stamp.date, stamp.time, market,
                  GetName(), GetCode(true), GetId(), 0);
      return false;
    }
    records += kDealHeaderSize;
  } else {
    count = length / kDealRecordSize;
    if (count == 0) {
      CLog::Write(u"[%d-%d][%d]解析分时数据失败[自定义指数]：数据记录数无效[%s-%s-%d] count=%d", stamp.date,
                  stamp.time, market, GetName(), GetCode(true), GetId(), 0);
      return false;
    }
  }
  ResetTradeDetail(false);
  if (!custom)
    m_pDetail->SetAmountFlag(!IsIndex());
  SecurityData* thread =
      gpSecurityDataMem ? gpSecurityDataMem->GetSecurityData(custom ? kBourseShangHai : market) : nullptr;
  m_pDetail->SetTradeThread(thread);
  m_pDetail->SetTradeDataPointer(GetTradeData());
  AppendDealRecords(*m_pDetail, records, static_cast<size_t>(count));
  m_pDetail->SetDealDetail(true);
  m_pDetail->SetReload(true);
  return true;
}

}  // namespace Qn::Data
