#pragma once
// The rebuilds of the event manager, made by the proxy for one call over the
// account. Before a rebuild it takes the account's asset-state rows after
// the starting stamp out of the table and keeps them, with the snapshot rows
// after the stamp and a copy of the details; a failed rebuild puts all of
// them back.
#include <vector>

#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CAssetEventManager.h"
#include "portfolio/ledger/model/CInvestItemRow.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CRecalculateEvent;

class CAssetEventManagerImp : public CAssetEventManager {
 public:
  explicit CAssetEventManagerImp(CAssetAccount* account) : m_account(account) {}
  ~CAssetEventManagerImp() override;

  bool LoadStoredEvents(AssetEventList& list, int date, int time) override;
  bool ReplayStoredTrades(AssetEventList& list, int date, int time) override;
  bool GenerateDailyInterestEvents(const CString& start, const CString& end, AssetEventList& list) override;
  bool GenerateInterestToCashEvents(const CString& start, const CString& end, AssetEventList& list) override;
  bool GenerateBonusAndRightEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                   AssetEventList& list) override;
  bool GenerateFundDividendEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                  AssetEventList& list) override;
  bool GenerateListedFundDividendEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                        AssetEventList& list) override;
  bool GenerateCurrencyFundShareEvents(const CString& start, const CString& end, const std::vector<int>& ids,
                                       AssetEventList& list) override;
  bool GenerateDetailsSaveEvents(const CString& start, const CString& end, AssetEventList& list) override;

  int RecalculateFromLastState() override;
  int RecalculateFromModifyTime() override;
  int AddEvents(CCompositeAssetEvent& composite, int kind) override;
  int DeleteEvents(CCompositeAssetEvent& composite, int kind) override;
  int ReplaceEvents(CCompositeAssetEvent& oldComposite, CCompositeAssetEvent& newComposite, int kind) override;

  // Books the account again, as a replay does, from the newest snapshot at
  // or before the moment, with the stored records as they are. The details
  // backed up by the call's first rebuild stay the ones a failure restores.
  int RebookFrom(const CQnAMDateTime& moment);

  bool OrganizeTradeEvents(const std::vector<GL::CTradeTabRow>& tradeRows, CCompositeAssetEvent& composite,
                           std::vector<LeftOutTradeRow>* leftOut = nullptr) override;
  // Through a proxy over the account.
  bool DeleteEventRecords(int code, const CString& stamp) override;

  // Keeps (and takes out of the table) the asset-state rows after the stamp,
  // keeps the snapshot rows after it, and backs up the details (kKeep: the
  // backup taken before stays). Only the details with an empty stamp. False
  // when a table is missing or a read fails.
  enum class DetailsBackup { kTake, kKeep };
  bool BackupAfter(const CString& stamp, DetailsBackup details = DetailsBackup::kTake);
  // Puts the kept rows back after the stamp and makes the backed-up details
  // current. False, with nothing changed, when a table is missing or an old
  // snapshot row cannot be deleted.
  bool RestoreAfter(const CString& stamp);

 private:
  // Execute then Save of a prepared rebuild from `stamp`: a failed run
  // restores and answers its code; a failed save answers
  // kResultDatabaseError. The rebuild's events are deleted either way.
  int RunRebuild(CRecalculateEvent& rebuild, const CString& stamp);
  // A rebuild from the newest snapshot at or before `moment` that takes the
  // composites' events as its removals and additions of the kind.
  int RebuildFromSnapshot(const CQnAMDateTime& moment, CCompositeAssetEvent& oldComposite,
                          CCompositeAssetEvent& newComposite, int kind, DetailsBackup details);

  CAssetAccount* m_account;
  std::vector<GL::CAssetStateTabRow> m_stateRows;
  std::vector<CInvestItemRow> m_detailRows;
  std::vector<GL::CAssetHisOutlineTabRow> m_outlineRows;
};

}  // namespace Qn::AM::LC
