#pragma once
// Today's intraday series of a security on top of its quote: the detail
// (one snapshot per quote change), a second detail for an auxiliary series,
// the market-wide recent change, the whole day's series downloaded from the
// quote service ("t=deals"; a custom index reads its local ".deal" file),
// and the one-minute bars of the day ("t=1MinKL", SecurityMinuteBars.cpp).
//
// Everything here is read and written under the security's quote lock. A
// detail handed out, with its records, stays valid for the reading thread
// until it lets go of its holds (platform/base/ThreadHolds.h), also when a
// reset puts a new one in place; while the clear flag is set the getters
// answer null, 0 or no value.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "data/records/HisTradeRecords.h"
#include "data/securities/SecurityTrade.h"
#include "data/securities/TradeDetail.h"

namespace Qn::Data {

class SecurityData;
class TradeQuotation;

// Raised with (security id, 0, inner bourse id) when a downloaded day's series was parsed.
inline constexpr uint32_t DATA_ASYNC_DOWNLOAD_PARSED = 104;

class SecurityTradeDetail : public SecurityTrade {
  DECLARE_DYNCREATE(SecurityTradeDetail)

 public:
  static constexpr int kMinuteSlots = 241;
  static constexpr int kDealHeaderSize = 24;

  SecurityTradeDetail();
  ~SecurityTradeDetail() override;

  TradeDetail* GetTradeDetailPointer(bool second = false);
  int GetTrdaeDetailDataCount(bool second = false);
  TradeDetailData* GetTrdaeDetailData(long index, bool second = false);
  bool GetTrdaeDetailData(long index, MorLib::Time& time, float& price, double& volume, double& amount,
                          bool second = false);
  bool GetDealDetail();
  void SetDealDetail(bool ready);
  bool GetReload();
  void SetReload(bool on);
  void SetVolumeLatest(double volume);
  void SetPre5DaysVolume(double volume);
  void SetTradeQuotationPointer(TradeQuotation* book);
  void SetAmountIO(double value, bool buySide);
  // Null: Shanghai's thread, for a mainland security while the map exists.
  void SetTradeThread(SecurityData* thread);
  // Points the detail at the quote, then appends; false without it or while clearing.
  bool AddRecord(MorLib::Time time, float price, double volume, double amount, bool second = false);

  double GetVolumeLatest(bool inLots);
  double GetBuyVolume(bool inLots);
  double GetSaleVolume(bool inLots);
  double GetBuyAmount();
  double GetSaleAmount();
  double GetVolumeRate();
  double GetPreTradeRaise(int) const { return m_dPreTradeRaise; }
  void SetPreTradeRaise(double raise) { m_dPreTradeRaise = raise; }
  double GetRepurchaseAvgPrice();
  // The close of the fund's indicative NAV entry; no value without one.
  double GetIOPV();

  // Today's detail, downloading the day's series when the morning open was
  // not seen (synchronously with `sync`). A past date's detail comes from
  // the intraday history, and so does the latest trade date's on a day the
  // market does not trade when `latest` (null without one).
  TradeDetail* GetTradeDetail(int date, bool sync, bool latest);
  bool DownloadTradeDetail();
  static unsigned DownloadTradeDetailfun(void* security);
  // Parses a "t=deals" reply (24-byte head, then 24-byte records) or, for a
  // custom index, a ".deal" file (records only) into a fresh detail. False
  // once the day was loaded, until the next reset.
  bool DealData(const unsigned char* data, int length);
  // A fresh detail (the old one stays with its readers) and no minute bars.
  void ResetTradeDetail(bool ready);
  int GetDetailDate() const { return m_nDetailDate; }

  bool GetTradePrice(std::vector<double>& out, double& high, double& low, int step, int kind);
  bool ModifyTradePrice(int kind, std::vector<double>& out, int count, int);
  bool ExportTradeDetail(bool second);

  // ---- One-minute bars of the day (SecurityMinuteBars.cpp) ----
  // Requests the slots of first..last not yet filled (last -1: up to now).
  bool Request241(bool async, int first, int last, int timeoutMs);
  // Stores a "t=1MinKL" reply of the slots first..last.
  bool Parse241(const unsigned char* data, int length, int first, int last);
  const HisTradeData* Get241TradeData(int slot);
  int Get241TradeDataCount();
  void Clear241();
  bool Export241();

 private:
  // Held for the calling thread.
  TradeDetail* Detail(bool second) const;
  // The detail when it may be read: not while clearing or not ready.
  TradeDetail* ReadyDetail(bool second) const;
  // Where the day's series comes from: the deals address, or the custom index's file.
  CString DealsUrl() const;
  CString CustomDealFile() const;
  bool ApplyDeals(const unsigned char* data, int length);
  void StartDealsDownload();
  bool GetKLineDataSync(const CString& url, int first, int last, int timeoutMs);
  void ClearMinuteBars();

  std::shared_ptr<TradeDetail> m_pDetail;
  std::shared_ptr<TradeDetail> m_pSecondDetail;
  int m_nDetailDate = 0;
  double m_dPreTradeRaise = 0;
  std::unique_ptr<std::array<HisTradeData, kMinuteSlots>> m_pMinuteBars;
  std::set<int> m_filledMinutes;
  std::atomic<bool> m_bMinuteParsing{false};
};

}  // namespace Qn::Data
