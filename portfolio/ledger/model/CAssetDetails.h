#pragma once
// The loaded state of a ledger account: its cash figures, the interest
// accrued, its units and its holdings (one CInvestItemRow per security, in
// the order loaded or added), with the names of its holdings and history
// tables. Asset events change it in memory; the event manager stores it and
// puts an older copy back when a run fails. It knows its account (not owned)
// for the account's table names and fund trade mode.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/model/CInvestItemRow.h"

namespace Qn::AM::LC {

class CAssetAccount;

class CAssetDetails {
 public:
  // The numbers 0, the table names empty, no holdings, no account.
  explicit CAssetDetails(const CString& name);
  // Name, numbers, holdings, account link and table names.
  CAssetDetails(const CAssetDetails& other) = default;
  CAssetDetails& operator=(const CAssetDetails& other) = default;
  virtual ~CAssetDetails() = default;

  // Reads the SysAccountDetail row of the name (its numbers are taken at
  // once, zeros when there is no row), then the holdings. False when a table
  // name is missing or the holdings cannot be read.
  bool Load();
  // SaveSummary and SaveHoldings, both run; true when both succeed.
  bool Save();
  // Rewrites the SysAccountDetail row with the numbers and table names.
  bool SaveSummary();
  // Refills the holdings table in one transaction, each row stamped with the
  // server's now. A failed emptying, a refused row or a failed commit rolls
  // the whole refill back (the stored holdings stay) and answers false.
  bool SaveHoldings();

  // Sets the state to the snapshot stamped exactly at (date, time): 1 without
  // both history table names; no snapshot at that stamp: zeros and no
  // holdings, 0; a snapshot whose holdings cannot be read: 13 with its numbers
  // already taken; otherwise 0.
  int RestoreAt(int date, int time);
  // The stamp of the newest snapshot at or before (date, time); the account's
  // modify time text when there is none or no outline table.
  CString GetSnapshotTimeAtOrBefore(int date, int time) const;

  // Add the signed amount; a result below 0 changes nothing and answers false.
  bool AddUsableCash(double amount);
  bool AddTotalCash(double amount);

  // -1 when the security is not held.
  int FindHolding(int securityId) const;
  // Null for an index outside 0 to count-1.
  CInvestItemRow* GetHolding(int index);
  // False for an index outside the range.
  bool RemoveHolding(int index);
  int GetHoldingCount() const { return static_cast<int>(holdings.size()); }
  // The vector is emptied, then receives the ids in holding order (of the
  // holdings whose GetHoldingCategory is `kind`).
  void GetHoldingIds(std::vector<int>& ids) const;
  void GetHoldingIdsOfKind(std::vector<int>& ids, int kind) const;

  // Valuations: the sum of F_NUMBER x the valuation price, an ETF or LOF at
  // its net value when the account trades them as open-end funds (mode 2).
  // CalcStockValue (current price) and CalcStockValueOn (the date's price)
  // store the sum as the securities value; CalcFundValue (funds only, current
  // price) stores nothing.
  double CalcStockValue();
  double CalcStockValueOn(int date);
  double CalcFundValue() const;

  // Sums over the account's asset-state table; 0 without an account.
  double GetRealizedProfit() const;
  double GetInterestIncome() const;
  // Whether the account's trade table holds a row of the security stamped
  // before the text; false without an account.
  bool HasTradeBefore(const CString& dateText, int securityId) const;

  const CString& GetName() const { return m_name; }
  CString GetInvestItemTableName() const { return m_investItems; }
  CString GetHisDetailTableName() const { return m_hisDetail; }
  CString GetHisOutlineTableName() const { return m_hisOutline; }

  // The working state the events change, named by their history-outline
  // columns.
  double F_TOTALCASH = 0;
  double F_USEABLECASH = 0;
  double F_STOCKVALUE = 0;
  double F_CASHINTEREST = 0;
  double F_ASSETSHARES = 0;
  CAssetAccount* account = nullptr;
  std::vector<CInvestItemRow> holdings;

 private:
  bool NavForListed() const;

  CString m_name;
  CString m_investItems;  // F_INVESTMENTITEMS
  CString m_hisDetail;    // F_ASSETHISDETAIL
  CString m_hisOutline;   // F_ASSETHISOUTLINE
};

}  // namespace Qn::AM::LC
