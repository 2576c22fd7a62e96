#pragma once
// An account's charge rates, one row per trade kind: the trade-charge
// computation looks a row up by trading class * 2 + (1 for a sale), so the
// table holds kinds 0-3 (Shanghai fund purchase and sale, then Shenzhen).
// Rates stay single precision (REAL), as the fee figures are stored.
#include <cstdint>
#include <vector>

#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

struct CChargeRateTabRow {
  int32_t type = 0;  // trade kind 0-3
  float rateOfCommission = 0;
  float lowLimitCommission = 0;
  float rateOfTransfer = 0;
  float lowLimitTransfer = 0;
  float highLimitTransfer = 0;
  float rateOfStampTax = 0;
  float rateOfHandling = 0;
  float lowLimitHandling = 0;
};

inline constexpr int32_t kChargeKindCount = 4;
// The F_NAME of the kind; empty for a kind outside 0-3.
const char16_t* ChargeKindName(int32_t type);

class CChargeRateTab : public CDataTab {
 public:
  CChargeRateTab() = default;
  explicit CChargeRateTab(const CString& tableName) : CDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"CRate_"; }
  // Four rows, kinds 0-3, commission 0.003 with a minimum of 5 and nothing
  // else; a failed insert empties the table again and answers false.
  bool InsertDefaultRows() override;

  // F_NAME is the kind's name. Refused for a kind outside 0-3, which has none.
  bool Insert(const CChargeRateTabRow& row);
  bool Update(const CChargeRateTabRow& row);
  // Appends the rows by kind.
  bool SelectAll(std::vector<CChargeRateTabRow>& rows) const;
};

}  // namespace Qn::AM::GL
