/*
 * Keeps an account's options as rows of id, type, text value, description and remark. The row
 * constructors look the description up from the id, and Insert stores what the row carries without
 * checking it against the id.
 */
#include "portfolio/ledger/db/CConfigTab.h"

#include <iterator>

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

// The description written with a setting, by id.
CString ConfigSettingName(int32_t id) {
  // The position in this array is the setting id, so id 5 yields the sixth name. New names belong
  // at the end; inserting one earlier would shift the descriptions of later ids.
  static const char16_t* const kSettingNames[] = {u"资金充足时配股率", u"是否自动更新持仓情况", u"自动更新间隔",
                                           u"利息显示阶段限制", u"利息显示时限",         u"利息显示间隔"};
  if (id < 0 || id >= static_cast<int32_t>(std::size(kSettingNames))) return CString();
  return kSettingNames[id];
}

}  // namespace

// Type and value keep their member defaults, 0 and the text "0".
CConfigTabRow::CConfigTabRow(int32_t settingId) : id(settingId), description(ConfigSettingName(settingId)) {}

CConfigTabRow::CConfigTabRow(int32_t settingId, int32_t settingType, const CString& settingValue,
                             const CString& settingRemark)
    : id(settingId),
      type(settingType),
      value(settingValue),
      description(ConfigSettingName(settingId)),
      remark(settingRemark) {}

void CConfigTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(5);
  def.columns[0].Set(u"F_ID", kColInteger, 4);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_VALUE", kColVarChar, 64);
  def.columns[3].Set(u"F_DESCRIPTION", kColVarChar, 255);
  def.columns[4].Set(u"F_REMARK", kColVarChar, 255);
}

bool CConfigTab::Insert(const CConfigTabRow& row) {
  if (row.id < 0) return false;
  return ExecuteOnTable(
      u"Insert Into %s (F_ID,F_TYPE, F_VALUE,F_DESCRIPTION,F_REMARK) Values \t\t\t\t\t (?,?,?,?,?)",
      {row.id, row.type, row.value, row.description, row.remark});
}

bool CConfigTab::Delete(int32_t id) {
  if (id < 0) return false;
  return ExecuteOnTable(u"Delete From %s Where F_ID=?", {id});
}

bool CConfigTab::Select(int32_t id, CConfigTabRow& row) const {
  CQnAMRecordSet result;
  // A failed query leaves an empty result, so it ends here just like a missing setting. The row is
  // written after this check, which lets a caller preload it with defaults and keep them on false.
  if (!QueryOnTable(u"select * from %s Where F_ID=?", {id}, result) || result.GetRowCount() != 1) return false;
  row.id = ParseDecimalLong(result.GetValue(u"F_ID", 0).View());
  row.type = ParseDecimalLong(result.GetValue(u"F_TYPE", 0).View());
  row.value = result.GetValue(u"F_VALUE", 0);
  row.description = result.GetValue(u"F_DESCRIPTION", 0);
  row.remark = result.GetValue(u"F_REMARK", 0);
  return true;
}

}  // namespace Qn::AM::GL
