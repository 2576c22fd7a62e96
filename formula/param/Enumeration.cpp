/*
 * Keeps a registry of code-to-text lists and passes each lookup on to the list registered under
 * the id. The constructor fills in the built-in lists, so they are there before a caller can
 * register its own. The registry owns what it holds: registering hands an enumeration over, and
 * unregistering destroys it.
 */
#include "formula/param/Enumeration.h"

IMPLEMENT_DYNCREATE(EnumerationDataType, CObject)
IMPLEMENT_DYNCREATE(EnumerationDataTypeString, EnumerationDataType)

bool EnumerationDataTypeString::GetEnumValue(int code, CString& text) const {
  const auto found = m_items.find(code);
  if (found == m_items.end()) return false;
  text = found->second;
  return true;
}

bool EnumerationDataTypeString::GetEnumValue(int code, int& value) const {
  value = 0;
  return false;
}

EnumerationManager* EnumerationManager::GetInstance() {
  static EnumerationManager instance;
  return &instance;
}

EnumerationManager::EnumerationManager() {
  // List 3 uses the same codes as the t of kReportPeriodWords, and list 4 those of kQuarterWords,
  // which is why both have gaps.
  const std::map<unsigned short, std::map<int, CString>> builtIn = {
      {1, {{1, u"是"}, {2, u"否"}}},
      {2, {{1, u"合并报表"}, {2, u"母公司报表"}, {3, u"合并报表(调整后)"}, {4, u"母公司报表(调整后)"}}},
      {3, {{1, u"一季报"}, {3, u"中报"}, {5, u"三季报"}, {9, u"年报"}}},
      {4, {{1, u"第一季报"}, {2, u"第二季报"}, {4, u"第三季报"}, {6, u"第四季报"}}},
  };
  for (const auto& [id, items] : builtIn) m_enumerations.emplace(id, std::make_unique<EnumerationDataTypeString>(items));
}

const EnumerationDataType* EnumerationManager::Find(unsigned short id) const {
  const auto found = m_enumerations.find(id);
  return found == m_enumerations.end() ? nullptr : found->second.get();
}

int EnumerationManager::GetItemCount(unsigned short id) const {
  const EnumerationDataType* enumeration = Find(id);
  return enumeration ? enumeration->GetItemCount() : -1;
}

bool EnumerationManager::GetEnumValue(unsigned short id, int code, CString& text) const {
  const EnumerationDataType* enumeration = Find(id);
  return enumeration && enumeration->GetEnumValue(code, text);
}

bool EnumerationManager::GetEnumValue(unsigned short id, int code, int& value) const {
  const EnumerationDataType* enumeration = Find(id);
  return enumeration && enumeration->GetEnumValue(code, value);
}

bool EnumerationManager::RegEnumerationDataType(unsigned short id, EnumerationDataType* enumeration) {
  // This test must come before emplace, which may wrap the pointer in its owner before it finds
  // the id taken, and would then delete an enumeration the caller still holds.
  if (m_enumerations.count(id)) return false;
  m_enumerations.emplace(id, enumeration);
  return true;
}

bool EnumerationManager::UnRegEnumerationDataType(unsigned short id, EnumerationDataType* enumeration) {
  // Built-in ids can be removed too, and the id is then free to register again.
  m_enumerations.erase(id);
  return true;
}
