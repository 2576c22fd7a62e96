#pragma once
// An account's annual interest rates on cash, one row per date from which a
// rate applies. Rates are stored in percent (0.72 is 0.72 % a year); a new
// table starts with the benchmark deposit rates.
#include <cstdint>
#include <vector>

#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

struct CInterestRateTabRow {
  int32_t date = 0;  // yyyymmdd
  double rate = 0;   // percent a year, as stored
  CString remark;
};

class CInterestRateTab : public CDataTab {
 public:
  CInterestRateTab() = default;
  explicit CInterestRateTab(const CString& tableName) : CDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"IRate_"; }
  // One row per benchmark rate, in the benchmark data's order, remarked
  // "Added by default"; a failed insert empties the table again and answers
  // false. No benchmark rates leave the table empty (true).
  bool InsertDefaultRows() override;

  // Refused for a date of 0 or less.
  bool Insert(const CInterestRateTabRow& row);
  // The rate of the latest row dated on or before `date` as a fraction a year
  // (F_RATE / 100); 0 without such a row, for a date of 0 or less or unbound.
  double GetRateOn(int32_t date) const;
  // Appends the rows dated after 19700101, newest first.
  bool SelectAll(std::vector<CInterestRateTabRow>& rows) const;
};

}  // namespace Qn::AM::GL
