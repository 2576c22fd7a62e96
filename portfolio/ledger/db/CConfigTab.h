#pragma once
// An account's numbered option values (F_ID the key), each written with the
// setting's name as its description.
#include <cstdint>

#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

// A whole-number setting: its id, the value it has while it has no row, and
// the values the settings dialogs store.
struct IntSetting {
  int32_t id;
  int fallback;
  int least;
  int most;
};

// The settings the holdings and cash interest views share with their
// settings dialogs.
inline constexpr IntSetting kAutoRefreshSetting{1, 1, 0, 1};          // 1: the holdings view refreshes itself
inline constexpr IntSetting kAutoRefreshSecondsSetting{2, 30, 5, 300};
inline constexpr IntSetting kInterestRecentOnlySetting{3, 0, 0, 1};   // 1: only the most recent months
inline constexpr IntSetting kInterestMonthsSetting{4, 6, 1, 36};
inline constexpr IntSetting kInterestStepDaysSetting{5, 5, 1, 30};    // one record every this many days

struct CConfigTabRow {
  // Id 0, type 0, value "0", empty description and remark.
  CConfigTabRow() = default;
  // Type 0, value "0", empty remark; the description is the id's setting name
  // (empty for an id outside 0-5).
  explicit CConfigTabRow(int32_t settingId);
  CConfigTabRow(int32_t settingId, int32_t settingType, const CString& settingValue, const CString& settingRemark);

  CString GetValue() const { return value; }
  CString GetRemark() const { return remark; }

  int32_t id = 0;
  int32_t type = 0;
  CString value = u"0";
  CString description;
  CString remark;
};

class CConfigTab : public CDataTab {
 public:
  CConfigTab() = default;
  explicit CConfigTab(const CString& tableName) : CDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"Config_"; }

  // Both refused for a negative id.
  bool Insert(const CConfigTabRow& row);
  bool Delete(int32_t id);
  // Fills `row` from the setting's row and answers true; false, leaving `row`
  // as it was, unless exactly one row comes back.
  bool Select(int32_t id, CConfigTabRow& row) const;
};

}  // namespace Qn::AM::GL
