#pragma once
// What callers hold of the event manager: built on the stack over the
// current account for one caller's calls. It reads the account's stored
// records as events itself and hands the rebuilds to a CAssetEventManagerImp
// made for each call.
//
// A rebuild through the proxy is all or nothing: it runs in one database
// transaction from the backup of the account's state to the stored details,
// and any failure rolls the transaction back and puts the details in memory
// back as they were before the call. The progress window of a rebuild lets
// messages through, so a rebuild asked for while another runs (from any
// proxy) is refused with kResultMuddled.
//
// A net-value update that confirms a pending fund trade (12 or 15) rewrites
// its stored row as a priced one (11 or 14) on the trade's own day, and a
// pending reinvestment (32) is rewritten as booked (31) when its shares are.
// Before the rebuild that did so ends, the account is booked again from the
// snapshot before that record, as any later replay books the rewritten row:
// the states, payments and snapshots after it become those a replay writes,
// whichever way the ledger was booked.
#include "portfolio/ledger/model/CAssetEventManager.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CAssetEventManagerImp;

class CAssetEventManagerProxy : public CAssetEventManager {
 public:
  explicit CAssetEventManagerProxy(CAssetAccount* account) : m_account(account) {}

  bool LoadStoredEvents(AssetEventList& list, int date, int time) override;
  bool ReplayStoredTrades(AssetEventList& list, int date, int time) override;
  bool GenerateDailyInterestEvents(const CString& start, const CString& end, AssetEventList& list) override;
  bool GenerateInterestToCashEvents(const CString& start, const CString& end, AssetEventList& list) override;
  bool GenerateBonusAndRightEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                   AssetEventList& list) override;
  // The pending dividend reinvestments, whatever their date, and the booked
  // ones whose shares come after the start (a day after their row), then
  // the implementation's events.
  bool GenerateFundDividendEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                  AssetEventList& list) override;
  // The implementation's fund dividends, without reinvestments.
  bool GenerateListedFundDividendEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                        AssetEventList& list) override;
  bool GenerateCurrencyFundShareEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                       AssetEventList& list) override;
  bool GenerateDetailsSaveEvents(const CString& start, const CString& end, AssetEventList& list) override;

  // The implementation's answer; after kResultOk the account's details are
  // stored: kResultNullPointer without details, kResultSaveFailed when they
  // cannot be stored.
  int RecalculateFromLastState() override;
  int RecalculateFromModifyTime() override;
  int AddEvents(CCompositeAssetEvent& composite, int kind) override;
  int DeleteEvents(CCompositeAssetEvent& composite, int kind) override;
  int ReplaceEvents(CCompositeAssetEvent& oldComposite, CCompositeAssetEvent& newComposite, int kind) override;

  bool OrganizeTradeEvents(const std::vector<GL::CTradeTabRow>& tradeRows, CCompositeAssetEvent& composite,
                           std::vector<LeftOutTradeRow>* leftOut = nullptr) override;
  // Trade table (code 2): the rows after the stamp and not after the start of
  // the day after the server's today, so trades entered ahead are kept. Any
  // other code: the rows after the stamp. False for a code without a table.
  bool DeleteEventRecords(int code, const CString& stamp) override;
  // Deletes the rows of the code's table of that type at the stamp.
  bool DeleteEventTableRecord(int code, const CString& stamp);

  CAssetAccount* GetAccount() const { return m_account; }

  // Called by an event that rewrote a pending record at the stamp as
  // booked; the running rebuild books the account again from the snapshot
  // at or before the earliest such stamp. Outside a rebuild it does nothing.
  static void RebookFromBefore(const CQnAMDateTime& stamp);

 private:
  template <typename Operation>
  int RunRebuild(Operation operation);

  CAssetAccount* m_account;
};

}  // namespace Qn::AM::LC
