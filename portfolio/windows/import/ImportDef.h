#pragma once
// An import definition: how the record import cuts a line of text into
// columns and what each column holds, and its XML file in the portfolio
// folder ("TradeImportDef.xml", "ComboImportDef.xml", "CashImportDef.xml").
// A definition file is outside input: a file that does not read exactly as
// the writer writes it is refused as a whole, and the caller falls back to
// its built-in definition.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::UI::DLG {

// One column: its role (an index into the role names of the definition's
// kind), its data type (0 整数, 1 浮点数, 2 字符串) and the sample format
// chosen for it.
struct CImportDefItem {
  CImportDefItem() = default;
  CImportDefItem(int role, int dataType, const CString& format) : role(role), dataType(dataType), format(format) {}

  int role = 0;
  int dataType = 0;
  CString format;
};

struct CImportDef {
  CString separator = u"\t";  // "\t", " ", ";" or ","
  int autoCalcFee = 0;        // 1: the import computes each trade's fee
  std::vector<CImportDefItem> items;
};

// Roles of trade and combo definitions, and of cash definitions.
enum TradeRole { kRoleDate = 0, kRoleTime, kRoleType, kRoleCode, kRoleName, kRolePrice, kRoleVolume, kRoleCharge };
enum CashRole { kCashRoleAmount = 3 };
inline constexpr const WCHAR* kTradeRoleNames[] = {u"日期", u"时间", u"类型", u"代码",
                                                   u"名称", u"价格", u"数量", u"费用"};
inline constexpr const WCHAR* kCashRoleNames[] = {u"日期", u"时间", u"类型", u"金额"};
enum DataType { kTypeInteger = 0, kTypeFloat = 1, kTypeText = 2 };
inline constexpr const WCHAR* kDataTypeNames[] = {u"整数", u"浮点数", u"字符串"};
// The separators by the index the file stores, and the names the dialogs show.
inline constexpr const WCHAR* kSeparators[] = {u"\t", u" ", u";", u","};
inline constexpr const WCHAR* kSeparatorNames[] = {u"TAB键", u"空格", u"分号", u"逗号"};

inline constexpr const WCHAR* kTradeImportDefName = u"TradeImportDef";
inline constexpr const WCHAR* kComboImportDefName = u"ComboImportDef";
inline constexpr const WCHAR* kCashImportDefName = u"CashImportDef";

// The separator's index among kSeparators; -1 when it is none of them.
int SeparatorIndex(const CString& separator);
// A role's name in the trade (cash = false) or cash role table; empty out of range.
CString RoleName(int role, bool cash);

// Reads "<folder><name>.xml" into `def`: 1 when read, else 0. The file's
// items are appended; its separator and flag overwrite `def`'s as soon as
// they are read, so a refused file may leave them changed.
int LoadImportDef(const CString& folder, const CString& name, CImportDef& def);
// Writes `def` to "<folder><name>.xml" in GB2312: 1 after writing; 0, writing
// nothing, when the folder or the name is empty.
int SaveImportDef(const CString& name, const CString& folder, const CImportDef& def);
// 1 and "OK" when acceptable; 0 and "类型必须排在代码前面！" when a role-3
// column comes before a role-2 column.
int CheckImportDef(const CImportDef& def, CString& message);

}  // namespace Qn::AM::UI::DLG
