#include "data/securities/TradeDetail.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/table/NoValue.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/Trade.h"
#include "data/status/DataStatus.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;

IMPLEMENT_DYNCREATE(TradeDetail, CObject)

namespace {

bool InSessionPhase(int phase) { return phase == 0 || phase == 2 || phase == 3 || phase == 4; }

// The session of a record's time by the market's configured times, the ones
// its slot is counted from; but a record between a server's earlier open and
// the configured one is in the morning, before the minute slot 0 counts from.
int RecordPhase(const SecurityData& thread, const MorLib::Time& time) {
  const MarketSettings& s = thread.Settings();
  const int32_t t = time.GetInt();
  if (t < s.open1 && t >= thread.GetSessionTimes().open1)
    return kMorning;
  return SessionStateOf(t, {s.before, s.before0, s.open1, s.close1, s.open2, s.close2, s.last});
}

}  // namespace

TradeDetail::TradeDetail() : m_dCurVolume(NOVALUE_DOUBLE), m_dPre5DaysVolume(NOVALUE_DOUBLE) {}

TradeDetail::TradeDetail(bool ready, double previousFiveDaysVolume)
    : m_bDealDetail(ready),
      m_dBuyVolume(NOVALUE_DOUBLE),
      m_dSaleVolume(NOVALUE_DOUBLE),
      m_dCurVolume(NOVALUE_DOUBLE),
      m_dPre5DaysVolume(previousFiveDaysVolume) {}

bool TradeDetail::AddRecord(MorLib::Time time, float price, double volume, double amount) {
  if (m_nCount > 0 && Record(m_nCount - 1).time.GetInt() >= time.GetInt())
    return false;
  return AddRecord(TradeDetailData{time, price, volume, amount});
}

bool TradeDetail::AddRecord(const TradeDetailData& record) {
  if (m_nCount == GetCapacity() && !AddRecordBuffer())
    return false;
  Record(m_nCount) = record;
  ++m_nCount;
  Cacl1MinutesData();
  CaclSaleBuyVolume(record);
  return true;
}

bool TradeDetail::AddRecordBuffer() {
  try {
    // Records are written before they are counted, so the chunk needs no zeroing.
    m_chunks.push_back(std::make_unique_for_overwrite<TradeDetailData[]>(kChunkRecords));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TradeDetail::Clear() {
  m_chunks.clear();
  m_nCount = 0;
  m_minuteIndex.clear();
  m_nLastMinute = 0;
}

TradeDetailData* TradeDetail::GetTrdaeDetailData(long index) {
  if (!Ready() || index < 0 || index >= m_nCount)
    return nullptr;
  return &Record(static_cast<int>(index));
}

bool TradeDetail::GetTrdaeDetailData(long index, MorLib::Time& time, float& price, double& volume, double& amount) {
  const TradeDetailData* record = GetTrdaeDetailData(index);
  if (!record)
    return false;
  time = record->time;
  price = record->price;
  volume = record->volume;
  amount = record->amount;
  return true;
}

int TradeDetail::GetMinuteRecordIndex(int slot) const {
  return slot >= 0 && slot < GetMinuteCount() ? m_minuteIndex[slot] : -1;
}

int TradeDetail::GetTradeDataCount(int step) const {
  if (!Ready())
    return 0;
  step = std::max(step, 1);
  return (GetMinuteCount() + step - 1) / step;
}

TradeDetailData* TradeDetail::GetTradeData(int i, int step) {
  if (!Ready() || m_minuteIndex.empty() || i < 0)
    return nullptr;
  const int64_t slot = std::min<int64_t>(int64_t{i} * std::max(step, 1), GetMinuteCount() - 1);
  return GetTrdaeDetailData(m_minuteIndex[static_cast<size_t>(slot)]);
}

double TradeDetail::GetPrice(const TradeDetailData* record, int kind) const {
  if (!record || !Ready())
    return NOVALUE_DOUBLE;
  if (kind == 0)
    return record->price;
  if (kind == 1 && record->amount > 0 && record->volume > 0)
    return record->amount / record->volume;
  return NOVALUE_DOUBLE;
}

void TradeDetail::SetAmountIO(double value, bool buySide) {
  (buySide ? m_dBuyAmount : m_dSaleAmount) = value;
  m_bLastDirection = true;
}

bool TradeDetail::CaclMarketDateTime(int secondsOfDay, int& secondsSinceOpen, int& sessionMinutes,
                                     int& breakMinutes) const {
  if (!m_pTradeThread)
    return false;
  const MarketSettings& s = m_pTradeThread->Settings();
  const auto seconds = [](int hhmmss) { return MorLib::Time(hhmmss).GetTotalSec(); };
  sessionMinutes = (seconds(s.close1) - seconds(s.open1)) / 60 + (seconds(s.close2) - seconds(s.open2)) / 60;
  breakMinutes = (seconds(s.open2) - seconds(s.close1)) / 60;
  secondsSinceOpen = secondsOfDay - seconds(s.open1);
  return true;
}

void TradeDetail::Cacl1MinutesData() {
  if (!m_pTradeThread || m_nCount == 0)
    return;
  const int latest = m_nCount - 1;
  // The record's session, not the market's now: a day loaded before the open,
  // at noon or after the close is indexed as one followed live.
  m_nPhase = RecordPhase(*m_pTradeThread, Record(latest).time);
  if (!InSessionPhase(m_nPhase))
    return;
  int sinceOpen = 0, sessionMinutes = 0, breakMinutes = 0;
  if (!CaclMarketDateTime(Record(latest).time.GetTotalSec(), sinceOpen, sessionMinutes, breakMinutes))
    return;
  int minute = sinceOpen / 60;
  if (m_nPhase != 0)
    minute -= breakMinutes;
  minute = std::max(minute, 0);
  if (m_minuteIndex.empty()) {
    m_minuteIndex.push_back(latest);
  } else {
    // Each minute the series skipped gets the record that closed the gap;
    // after the close the last slot follows the latest record.
    for (int c = m_nLastMinute; c < minute; ++c) {
      if (minute <= sessionMinutes)
        m_minuteIndex.push_back(latest);
      else
        m_minuteIndex.back() = latest;
    }
  }
  m_nLastMinute = std::max(m_nLastMinute, minute);
}

void TradeDetail::CaclSaleBuyVolume(const TradeDetailData& r) {
  if (m_nCount == 1) {
    m_dBuyVolume = r.volume * 0.5;
    m_dSaleVolume = r.volume - m_dBuyVolume;
    const int32_t market = m_pTradeThread ? m_pTradeThread->GetBourseId() : kBourseShangHai;
    const DataStatus& status = *DataStatus::GetInstance();
    if (status.GetTodayTradeStatus(market) && !status.GetResetStatus(market) &&
        status.GetStatusInt(tag_TradeStatusInt{0}, market) == kDeal)
      m_dCurVolume = r.volume;
    const bool inSession = m_pTradeThread && InSessionPhase(m_pTradeThread->GetPhase());
    if (!m_bAmountFlag || !m_pTradeData || !(m_pTradeData->open > 0) || !(m_pTradeData->preClose > 0) ||
        !(inSession || (!(m_dBuyAmount > 0) && !(m_dSaleAmount > 0))))
      return;
    int side = ComparePrice(r.price, m_pTradeData->open);
    if (side == 0)
      side = ComparePrice(r.price, m_pTradeData->preClose);
    m_bLastDirection = side >= 0;
    if (side > 0)
      m_dBuyAmount = r.amount;
    else if (side < 0)
      m_dSaleAmount = r.amount;
    else
      m_dBuyAmount = m_dSaleAmount = r.amount / 2;
    return;
  }
  const TradeDetailData& p = Record(m_nCount - 2);
  m_dCurVolume = r.volume - p.volume;
  (p.price <= r.price ? m_dBuyVolume : m_dSaleVolume) += m_dCurVolume;
  if (!m_bAmountFlag)
    return;
  if (r.price != p.price)
    m_bLastDirection = r.price > p.price;
  (m_bLastDirection ? m_dBuyAmount : m_dSaleAmount) += r.amount - p.amount;
}

void AppendDealRecords(TradeDetail& detail, const unsigned char* records, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* r = records + i * kDealRecordSize;
    int32_t time;
    float price;
    double volume, amount;
    std::memcpy(&time, r, sizeof time);
    std::memcpy(&price, r + 4, sizeof price);
    std::memcpy(&volume, r + 8, sizeof volume);
    std::memcpy(&amount, r + 16, sizeof amount);
    detail.AddRecord(MorLib::Time(time), price, volume, amount);
  }
}

}  // namespace Qn::Data
