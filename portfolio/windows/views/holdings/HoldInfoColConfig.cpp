#include "portfolio/windows/views/holdings/HoldInfoColConfig.h"

#include <vector>

#include "platform/base/NumberParse.h"
#include "platform/base/PrivateProfile.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/views/CAdapterTab_AM.h"

namespace Qn::AM::UI {

namespace holdinfocolconfig {

constexpr const char16_t* kSection = u"HoldInfo";
constexpr DWORD kValueSize = 201;  // the longest list kept, 200 characters
constexpr int kNoSortColumn = -1;  // written and read when there is no sort rule

// A number that does not convert reads as 0.
int ReadNumber(const CString& text) { return ParseDecimalLong(text.View()); }

CString ReadValue(const char16_t* key, const CString& path) {
  WCHAR buffer[kValueSize] = {};
  GetPrivateProfileString(kSection, key, u"", buffer, kValueSize, path);
  return CString(buffer);
}

// The key's list without "," at either end; false when nothing is left.
bool ReadList(const char16_t* key, const CString& path, std::vector<int>& list) {
  CString text = ReadValue(key, path);
  text.Trim(u',');
  if (text.IsEmpty()) return false;
  int start = 0;
  while (start >= 0) {
    const int comma = text.Find(u',', start);
    list.push_back(ReadNumber(comma < 0 ? text.Mid(start) : text.Mid(start, comma - start)));
    start = comma < 0 ? -1 : comma + 1;
  }
  return true;
}

CString ListText(const std::vector<int>& list) {
  CString text;
  for (size_t i = 0; i < list.size(); ++i) text += FormatString(i == 0 ? u"%d" : u",%d", list[i]);
  return text;
}

void WriteValue(const char16_t* key, const CString& value, const CString& path) {
  WritePrivateProfileString(kSection, key, value, path);
}

}  // namespace holdinfocolconfig

CString HoldInfoColConfigPath() {
  const CString folder = GetAssetDirPath();
  return folder.IsEmpty() ? CString() : folder + u"ColConfig.ini";
}

void ReadHoldInfoColConfig(CAdapterTab_AM& adapter, const CString& path) {
  using namespace holdinfocolconfig;
  if (path.IsEmpty()) return;
  std::vector<int> hidden;
  const bool hasHidden = ReadList(u"HideCol", path, hidden);
  adapter.SetHiddenCols(hidden);
  if (!hasHidden) return;
  std::vector<int> order;
  const bool hasOrder = ReadList(u"OrderCol", path, order);
  adapter.SetColOrder(order);
  if (!hasOrder) return;
  // Column 0 is the code, a column like any other; only a missing value or a
  // negative one is no sort.
  const CString sortText = ReadValue(u"SortCol", path);
  const int sortCol = sortText.IsEmpty() ? kNoSortColumn : ReadNumber(sortText);
  adapter.SetSortRule(sortCol >= 0 ? sortCol : kNoSortColumn, ReadNumber(ReadValue(u"SortColAsc", path)) > 0);
}

void WriteHoldInfoColConfig(const CAdapterTab_AM& adapter, const CString& path, bool sortOnly) {
  using namespace holdinfocolconfig;
  if (path.IsEmpty()) return;
  if (!sortOnly) {
    WriteValue(u"HideCol", ListText(adapter.GetHiddenCols()), path);
    WriteValue(u"OrderCol", ListText(adapter.GetColOrder()), path);
  }
  const auto& rules = adapter.GetSortKeys();
  WriteValue(u"SortCol", FormatString(u"%d", rules.empty() ? kNoSortColumn : rules.front().col), path);
  WriteValue(u"SortColAsc", FormatString(u"%d", !rules.empty() && rules.front().ascending ? 1 : 0), path);
}

}  // namespace Qn::AM::UI
