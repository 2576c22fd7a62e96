#pragma once
// Today's intraday series of one security: one TradeDetailData snapshot per
// quote change (cumulative volume and amount), a minute index over it (slot k
// = the record that opened minute k of the trading day, 241 slots for a
// 09:30-11:30, 13:00-15:00 market) and the split of volume and amount into
// active buying and selling.
//
// Records live in chunks of kChunkRecords that never move, so a record's
// address stays valid until the detail is destroyed. The class takes no
// lock: its owner (SecurityTradeDetail) appends and reads under the
// security's quote lock. The ready flag tells readers whether the records
// may be read: while it is false they see none.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/datetime/Time.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class SecurityData;
class TradeQuotation;
struct TradeData;

struct TradeDetailData {
  MorLib::Time time;
  float price;
  double volume;  // cumulative since the open
  double amount;  // cumulative since the open
};

class TradeDetail : public CObject {
  DECLARE_DYNCREATE(TradeDetail)

 public:
  static constexpr int kChunkRecords = 1024;

  // Ready, active volumes 0.
  TradeDetail();
  // Active volumes no value, not reloaded.
  TradeDetail(bool ready, double previousFiveDaysVolume);
  TradeDetail(const TradeDetail&) = delete;
  TradeDetail& operator=(const TradeDetail&) = delete;

  // Appends a snapshot; false when it is not later than the last one (as
  // hhmmss) or memory runs out. Then updates the minute index and the split.
  bool AddRecord(MorLib::Time time, float price, double volume, double amount);
  // Frees the records and the minute index.
  void Clear();

  // Null (false) while not ready or out of range.
  TradeDetailData* GetTrdaeDetailData(long index);
  bool GetTrdaeDetailData(long index, MorLib::Time& time, float& price, double& volume, double& amount);
  int GetTrdaeDetailDataCount() const { return m_bDealDetail ? m_nCount : 0; }
  // The capacity of the records' storage.
  int GetCapacity() const { return static_cast<int>(m_chunks.size()) * kChunkRecords; }
  int GetMinuteCount() const { return static_cast<int>(m_minuteIndex.size()); }
  // The record index that opened a minute slot; -1 out of range.
  int GetMinuteRecordIndex(int slot) const;
  // Slots taken every `step` (below 1: 1), rounded up; 0 while not ready.
  int GetTradeDataCount(int step) const;
  // The record of slot i × step, clamped to the last slot.
  TradeDetailData* GetTradeData(int i, int step);
  // Kind 0 the price, kind 1 amount / volume; no value otherwise.
  double GetPrice(const TradeDetailData* record, int kind) const;

  double GetBuyVolume() const { return m_dBuyVolume; }
  double GetSaleVolume() const { return m_dSaleVolume; }
  double GetBuyAmount() const { return m_dBuyAmount; }
  double GetSaleAmount() const { return m_dSaleAmount; }
  double GetCurVolume() const { return m_dCurVolume; }
  void SetCurVolume(double volume) { m_dCurVolume = volume; }
  double GetPre5DaysVolume() const { return m_dPre5DaysVolume; }
  void SetPre5DaysVolume(double volume) { m_dPre5DaysVolume = volume; }
  // Sets one active amount and makes buying the last direction.
  void SetAmountIO(double value, bool buySide);
  void SetAmountFlag(bool on) { m_bAmountFlag = on; }
  bool GetDealDetail() const { return m_bDealDetail; }
  void SetDealDetail(bool ready) { m_bDealDetail = ready; }
  bool GetReload() const { return m_bReload; }
  void SetReload(bool on) { m_bReload = on; }
  int GetPhase() const { return m_nPhase; }

  void SetTradeThread(SecurityData* thread) { m_pTradeThread = thread; }
  SecurityData* GetTradeThread() const { return m_pTradeThread; }
  void SetTradeDataPointer(TradeData* data) { m_pTradeData = data; }
  void SetTradeQuotationPointer(TradeQuotation* book) { m_pTradeQuotation = book; }

  // For a time of day: seconds since the morning open, minutes of both
  // sessions and of the noon break; false without a trade thread.
  bool CaclMarketDateTime(int secondsOfDay, int& secondsSinceOpen, int& sessionMinutes, int& breakMinutes) const;
  // Today's volume against the five previous days' pace; no value without either.
  double GetVolumeRate();
  // Change in percent over the last `minutes` slots; 0 without slots.
  double GetPreTradeRaise(int minutes);
  // Volume-weighted price of the day.
  double GetRepurchaseAvgPrice();
  // The chart's series: one point per `step` slots from the morning open,
  // filled to 11:30 and 15:00 once those sessions are over; false without
  // slots or a trade thread.
  bool GetTradePrice(float preClose, std::vector<double>& out, int step, int kind);
  static int ComparePrice(float a, float b) { return a > b ? 1 : a < b ? -1 : 0; }
  // "<code>_TradeDetail.txt" and "<code>_TradeDetail1m.txt" in the system
  // data folder; only letters, digits, "." and "_" of the code are kept.
  bool ExportTradeDetail(const CString& code);

 private:
  TradeDetailData& Record(int index) { return m_chunks[index / kChunkRecords][index % kChunkRecords]; }
  bool Ready() const { return m_bDealDetail; }
  bool AddRecord(const TradeDetailData& record);
  bool AddRecordBuffer();
  void Cacl1MinutesData();
  void CaclSaleBuyVolume(const TradeDetailData& record);

  std::vector<std::unique_ptr<TradeDetailData[]>> m_chunks;
  int m_nCount = 0;
  bool m_bDealDetail = true;
  bool m_bReload = false;
  double m_dBuyVolume = 0;
  double m_dSaleVolume = 0;
  bool m_bLastDirection = true;
  double m_dBuyAmount = 0;
  double m_dSaleAmount = 0;
  bool m_bAmountFlag = true;
  TradeData* m_pTradeData = nullptr;             // not owned
  TradeQuotation* m_pTradeQuotation = nullptr;   // not owned
  std::vector<int> m_minuteIndex;
  int m_nLastMinute = 0;
  int m_nPhase = 0;
  SecurityData* m_pTradeThread = nullptr;        // not owned
  double m_dCurVolume;
  double m_dPre5DaysVolume;
};

// The deal record of the "t=deals" replies and the ".deal" files (24 bytes,
// little-endian: int32 hhmmss, float price, double cumulative volume and
// amount).
inline constexpr int kDealRecordSize = 24;
// The close of the morning session, hhmmss, where the charts break.
inline constexpr int kMorningClose = 113000;
// Appends `count` deal records; those not later than the one before are dropped.
void AppendDealRecords(TradeDetail& detail, const unsigned char* records, size_t count);

}  // namespace Qn::Data
