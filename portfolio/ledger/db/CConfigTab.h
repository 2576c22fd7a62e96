#pragma once
// An account's numbered option values (F_ID the key), each written with the
// setting's name as its description.
#include <cstdint>

#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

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
