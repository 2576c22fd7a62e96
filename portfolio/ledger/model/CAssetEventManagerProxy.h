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
#include "portfolio/ledger/model/CAssetEventManager.h"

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
  // The pending dividend reinvestments, then the implementation's events.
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

 private:
  template <typename Operation>
  int RunRebuild(Operation operation);

  CAssetAccount* m_account;
};

}  // namespace Qn::AM::LC
