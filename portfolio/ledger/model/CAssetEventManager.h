#pragma once
// The event manager of a ledger account: the event sources a rebuild gathers
// (slots 1-9, 15) and the operations that change an account and rebuild it
// from a saved point (slots 10-14). Callers use it through a
// CAssetEventManagerProxy over the current account; the proxy hands each
// rebuild to a CAssetEventManagerImp made for the call.
//
// Stamps are "yyyy-mm-dd hh:mm:ss" texts. `kind` says what the events of a
// passed composite are: kCashEvents (kept in the cash table), kTradeEvents
// (kept in the trade table); of any other kind they take no part.
//
// AddEvents, DeleteEvents and ReplaceEvents take the events out of the
// composites they are given and delete them when the rebuild ends; when the
// operation fails before that (no details, a snapshot that cannot be
// restored) the events stay in the caller's composite.
#include <cstddef>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/model/AssetEventList.h"

namespace Qn::AM::GL {
struct CTradeTabRow;
}

namespace Qn::AM::LC {

class CAssetAccount;
class CCompositeAssetEvent;

// A trade row that OrganizeTradeEvents makes no event of: its place in the
// rows given, and why.
struct LeftOutTradeRow {
  enum Reason { kRefusedByFundTradeMode, kDatedAfterToday };
  size_t index = 0;
  Reason reason = kRefusedByFundTradeMode;
  bool operator==(const LeftOutTradeRow&) const = default;
};

class CAssetEventManager {
 public:
  static constexpr int kCashEvents = 0;
  static constexpr int kTradeEvents = 1;

  virtual ~CAssetEventManager() = default;

  // Event sources; each puts its events into the list in time order and
  // answers true on success.
  virtual bool LoadStoredEvents(AssetEventList& list, int date, int time) = 0;
  virtual bool ReplayStoredTrades(AssetEventList& list, int date, int time) = 0;
  virtual bool GenerateDailyInterestEvents(const CString& start, const CString& end, AssetEventList& list) = 0;
  virtual bool GenerateInterestToCashEvents(const CString& start, const CString& end, AssetEventList& list) = 0;
  virtual bool GenerateBonusAndRightEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                           AssetEventList& list) = 0;
  virtual bool GenerateFundDividendEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                          AssetEventList& list) = 0;
  virtual bool GenerateListedFundDividendEvents(const CString& start, const CString& end,
                                                const std::vector<int>& ids, AssetEventList& list) = 0;
  virtual bool GenerateCurrencyFundShareEvents(const CString& start, const CString& end,
                                               const std::vector<int>& ids, AssetEventList& list) = 0;
  virtual bool GenerateDetailsSaveEvents(const CString& start, const CString& end, AssetEventList& list) = 0;

  // Rebuilds; ledger result codes.
  virtual int RecalculateFromLastState() = 0;
  virtual int RecalculateFromModifyTime() = 0;
  virtual int AddEvents(CCompositeAssetEvent& composite, int kind) = 0;
  virtual int DeleteEvents(CCompositeAssetEvent& composite, int kind) = 0;
  virtual int ReplaceEvents(CCompositeAssetEvent& oldComposite, CCompositeAssetEvent& newComposite, int kind) = 0;

  // The events of trade rows, into the composite, row by row. A row the
  // account's fund trade mode refuses (FixFundTradeMode) or one dated after
  // the server's today makes no event, and is listed in `leftOut` when one
  // is given; the rows after it are still made. Each row taken fixes the
  // account's fund trade mode in memory, so a caller that hands the
  // composite to a change holds a FundTradeModeGuard over both. False
  // without account or details.
  virtual bool OrganizeTradeEvents(const std::vector<GL::CTradeTabRow>& tradeRows, CCompositeAssetEvent& composite,
                                   std::vector<LeftOutTradeRow>* leftOut = nullptr) = 0;
  // Deletes the stored records of the event code's table after the stamp.
  virtual bool DeleteEventRecords(int code, const CString& stamp) = 0;

  // The stamp an account is rebuilt from: its newest asset-state row's, or
  // the server's now when that row is dated after today. kResultMuddled
  // without account, details or asset-state table; kResultDatabaseError when
  // there is no row or it cannot be read.
  static int GetLastStateTime(CString& stamp, const CAssetAccount* account);
  // DeleteEventRecords of the cash, trade, interest-payment, bonus and rights
  // tables (codes 0, 2, 25, 26, 27) after the stamp; false at the first
  // failure.
  static bool DeleteEventRecordsAfter(CAssetEventManager& manager, int date, int time);
};

}  // namespace Qn::AM::LC
