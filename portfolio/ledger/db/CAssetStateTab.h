#pragma once
// The asset-state table ("ATST_"): one row per processed asset event with the
// account's figures right after it, keyed by (F_DATE, F_TYPE). The newest row
// is the moment from which stored events are replayed; sums over it give the
// realised profit and the interest paid into cash.
#include <cstdint>
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

struct CAssetStateTabRow {
  int32_t securityId = 0;  // F_ID; 0 for cash events
  double costPrice = 0;    // F_COSTPRICE
  double storage = 0;      // F_STORAGE: shares held after the event
  double profit = 0;       // F_PROFIT; the interest paid for type 25
  double money = 0;        // F_MONEY: cash
  double usableCash = 0;   // F_USEABLE_CASH
  double stockValue = 0;   // F_STOCK_VALUE
  CString date;            // F_DATE
  int32_t type = 0;        // F_TYPE
  CString remark;          // F_REMARK
};

class CAssetStateTab : public CEventDataTab {
 public:
  // The types of the interest rows, which the realised profit leaves out.
  static constexpr int32_t kInterestCalculation = 24;
  static constexpr int32_t kInterestSettlement = 25;

  explicit CAssetStateTab(const CString& tableName = CString()) : CEventDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"ATST_"; }

  // Refused without a date. Amounts are stored at full precision.
  bool Insert(const CAssetStateTabRow& row);
  // Rewrites the row(s) at the row's stamp; refused without a date.
  bool Update(const CAssetStateTabRow& row);
  bool DeleteAt(const CString& dateTime);
  // Deletes the row at the stamp only when it is the security's.
  bool DeleteAtFor(const CString& dateTime, int32_t securityId);
  // Whether the stamp holds a row of another security (or of the cash);
  // false when the query fails.
  bool HoldsOtherAt(const CString& dateTime, int32_t securityId) const;
  // Empties the row, then fills it from the newest row; false (row empty)
  // unless exactly one row came back.
  bool SelectLast(CAssetStateTabRow& row) const;
  // True only when the query ran and found no row: an account with no saved
  // state yet.
  bool HoldsNoRow() const;
  // As SelectLast, for the row at the stamp.
  bool SelectAt(const CString& dateTime, CAssetStateTabRow& row) const;
  // Appends the rows strictly after the stamp, in time order.
  bool SelectAfter(const CString& dateTime, std::vector<CAssetStateTabRow>& rows) const;
  // The sum of F_PROFIT over every type but 24 (interest calculation) and 25
  // (interest settlement); 0 when unbound or empty.
  double SumRealizedProfit() const;
  // The sum of F_PROFIT over type 25.
  double SumInterestToCash() const;

 private:
  // Empties the row, then takes the single row of the query when exactly one
  // came back.
  bool SelectOne(const WCHAR* format, const std::vector<_variant_t>& values, CAssetStateTabRow& row) const;
};

}  // namespace Qn::AM::GL
