/*
 * Copies each indicator's id and pinyin initials into a list once, at construction, and serves the
 * pop-up by position from that list, while names are looked up in the manager by id at each
 * request.
 */
#include "formula/indicator/IndDict.h"

#include "formula/indicator/IndInfoManager.h"
#include "formula/pinyin/HZPY.h"

IMPLEMENT_DYNAMIC(IndDict, QFindDictionary)

IndDict* IndDict::GetInstance() {
  // The manager is complete before this object's construction starts, so at process exit it is
  // destroyed after it, as m_manager requires.
  static IndDict instance(*IndInfoManager::GetInstance());
  return &instance;
}

IndDict::IndDict(const IndInfoManager& manager) : m_manager(&manager) {
  const IndInfoManager::Indicators& indicators = manager.GetIndicators();
  m_entries.reserve(indicators.size());
  // The map iterates by ascending key, which gives m_entries its order without a sort.
  for (const auto& [id, info] : indicators) m_entries.push_back({id, HZPY::GetPinYin(info->GetName())});
}

int IndDict::GetCount(const CString&) const { return static_cast<int>(m_entries.size()); }

bool IndDict::GetItem(int index, CString& text, ULONG& value, const CString&) const {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
  text = m_entries[index].initials;
  value = m_entries[index].id;
  return true;
}

CString IndDict::GetDisplayText(ULONG value) { return NameOf(value); }

CString IndDict::GetListText(ULONG value) { return NameOf(value); }

CString IndDict::NameOf(ULONG id) const {
  const IndicatorInfo* info = m_manager->GetIndicatorInfo(static_cast<int>(id));
  return info ? info->GetName() : CString();
}
